/*
 * Checks how paths written with the PROJECT_DIR placeholder are moved when a project changes
 * directory, both for a single path via updateProjectDirRelativePath and for a whole project via
 * ZorProject's updateProjectPaths and write. Such paths are rewritten relative to the new
 * directory so that they still name the same file. Other placeholders and absolute paths stay as
 * they are. When no relative form exists, the path becomes absolute and warnings name it. The
 * write tests copy a wall project, save it to other folders, read each saved file back and check
 * that the materials and climate file are found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/project/WallProject.h"
#include "arx/MessageHandler.h"
#include "model/project/ProjectDirPaths.h"
#include "model/project/ZorProject.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using testing_support::CaptureMessages;
using testing_support::fileBytes;
using testing_support::thrown;
using testing_support::WallProjectCopy;
using ZORIVAN::MaterialDescription;
using ZORIVAN::updateProjectDirRelativePath;
using ZORIVAN::ZorClimateCond;
using ZORIVAN::ZorProject;

namespace {

// Only type, name, kind and file are set. The kind decides whether updateProjectPaths moves the
// file.
ZorClimateCond climateCondition(const std::string& name, ZorClimateCond::kind_t kind, const std::string& file) {
	ZorClimateCond c;
	c.m_type = ZorClimateCond::CC_TEMPER;
	c.m_name = name;
	c.m_kind = kind;
	c.m_filename = file;
	return c;
}

} // namespace

// Worked example for the first case: the file is /data/wall/materials/brick_12.m6. Seen from
// /data/wall/variants it is ../materials/brick_12.m6, so the placeholder path gains "../".
TEST(ProjectDirPaths, PathsBelowTheProjectDirectoryAreReBased) {
	CaptureMessages quiet;
	const struct {
		const char* what;
		const char* path;
		const char* oldDir;
		const char* newDir;
		const char* expected;
	} cases[] = {
	    {"into a sub-folder", "$(PROJECT_DIR)/materials/brick_12.m6", "/data/wall", "/data/wall/variants",
	     "$(PROJECT_DIR)/../materials/brick_12.m6"},
	    {"curly brackets come back round", "${PROJECT_DIR}/climate/outdoor.ccd", "/data/wall", "/data/wall/variants",
	     "$(PROJECT_DIR)/../climate/outdoor.ccd"},
	    {"into the parent folder", "$(PROJECT_DIR)/brick.m6", "/data/wall/variants", "/data/wall",
	     "$(PROJECT_DIR)/variants/brick.m6"},
	    {"into a sibling folder", "$(PROJECT_DIR)/m/brick.m6", "/data/a", "/data/b", "$(PROJECT_DIR)/../a/m/brick.m6"},
	    {"another data directory stays", "$(MATERIALS_DIR)/brick_12.m6", "/data/wall", "/data/wall/variants",
	     "$(MATERIALS_DIR)/brick_12.m6"},
	    {"an absolute path stays", "/db/brick_12.m6", "/data/wall", "/data/wall/variants", "/db/brick_12.m6"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		ARX::Path path(c.path);
		// The call reports true also for the cases it leaves unchanged.
		EXPECT_TRUE(updateProjectDirRelativePath(path, ARX::Path(c.oldDir), ARX::Path(c.newDir)));
		EXPECT_EQ(path.str(), c.expected);
	}
}

TEST(ProjectDirPaths, WithoutARelativeFormThePathBecomesAbsolute) {
	CaptureMessages capture;
	ARX::Path path("$(PROJECT_DIR)/materials/brick_12.m6");
	// No relative path leads from /data/wall to C:/wall. The call returns false and resolves the
	// path against the old directory, so it becomes absolute.
	EXPECT_FALSE(updateProjectDirRelativePath(path, ARX::Path("/data/wall"), ARX::Path("C:/wall")));
	EXPECT_EQ(path.str(), "/data/wall/materials/brick_12.m6");
	EXPECT_EQ(capture.texts(ARX::MSG_WARNING),
	          std::vector<std::string>{
	              "Cannot create relative path while updating project internal directories.\nDifferent drives."});
	EXPECT_EQ(capture.ofType(ARX::MSG_WARNING).at(0).location, "[updateProjectDirRelativePath]");

	// without an old directory there is nothing to re-base from
	ARX::Path unresolvable("$(PROJECT_DIR)/materials/brick_12.m6");
	// With an empty old directory the placeholder cannot be resolved, and the call throws.
	thrown([&] { updateProjectDirRelativePath(unresolvable, ARX::Path(), ARX::Path("/data/wall")); });
}

TEST(ProjectDirPaths, WrittenIntoASubFolderTheCopyFindsItsFiles) {
	CaptureMessages quiet;
	WallProjectCopy copy;
	ZorProject project;
	std::string error;
	// read returns 0 on success and otherwise puts its reason into error.
	ASSERT_EQ(project.read(copy.wall(), error), 0) << error;
	ASSERT_TRUE(ARX::Path::makePath(copy / "variants"));

	const ARX::Path moved = copy / "variants/wall.prj";
	// write re-bases the project-relative paths from the directory the project was read from to
	// the target's folder.
	project.write(moved);
	const std::string text = fileBytes(moved);
	EXPECT_NE(text.find("= $(PROJECT_DIR)/../materials/brick_12.m6\n"), std::string::npos) << text;
	EXPECT_NE(text.find("= $(PROJECT_DIR)/../materials/lime_plaster_14.m6\n"), std::string::npos);
	EXPECT_NE(text.find("= $(PROJECT_DIR)/../climate/outdoor_temperature.ccd\n"), std::string::npos);
	// After writing, the placeholders point at the new folder. That is what lets a later write
	// re-base from there, as the next test relies on.
	EXPECT_EQ(project.m_placeholders.projectDir(), copy / "variants");

	ZorProject back;
	CaptureMessages capture;
	// Reading the moved file resolves the "../" paths. An empty warning list means every
	// referenced file was found.
	ASSERT_EQ(back.read(moved, error), 0) << capture.joined(ARX::MSG_ERROR);
	EXPECT_EQ(capture.texts(ARX::MSG_WARNING), std::vector<std::string>());
	ASSERT_EQ(back.m_materials.m_materials.size(), 2u);
	// The material ids 12 and 14 show that the two files read back are the original brick and
	// plaster, in their original order.
	EXPECT_EQ(back.m_materials.m_materials[0].material().m_id, 12u);
	EXPECT_EQ(back.m_materials.m_materials[1].material().m_id, 14u);
	EXPECT_EQ(back.m_materials.m_materials[0].material().m_identification.m_name.string("en", false),
	          "Clay brick, wall test");
	const ARX::Path climateFile =
	    back.m_conditions.m_climateConds.front().m_filename.withReplacedPlaceholders(back.m_placeholders.placeholderMap());
	EXPECT_TRUE(climateFile.isFile()) << climateFile.str();
}

TEST(ProjectDirPaths, EveryLaterWriteReBasesFromTheLastLocation) {
	CaptureMessages quiet;
	WallProjectCopy copy;
	ZorProject project;
	std::string error;
	ASSERT_EQ(project.read(copy.wall(), error), 0) << error;
	ASSERT_TRUE(ARX::Path::makePath(copy / "variants"));
	ASSERT_TRUE(ARX::Path::makePath(copy / "other/deeper"));

	// Saved again to the same place, then elsewhere, then back home: each
	// copy names the files of the original folder.
	const struct {
		const char* target;
		const char* brick;
	} writes[] = {
	    {"variants/wall.prj", "$(PROJECT_DIR)/../materials/brick_12.m6"},
	    {"variants/wall.prj", "$(PROJECT_DIR)/../materials/brick_12.m6"},
	    {"other/deeper/wall.prj", "$(PROJECT_DIR)/../../materials/brick_12.m6"},
	    {"home.prj", "$(PROJECT_DIR)/materials/brick_12.m6"},
	};
	// Each write re-bases from where the previous one went. The same folder twice gives the same
	// text, two levels down gives "../../", and the top folder gives no "../" at all.
	for (const auto& w : writes) {
		SCOPED_TRACE(w.target);
		const ARX::Path target = copy / w.target;
		project.write(target);
		const std::string text = fileBytes(target);
		EXPECT_NE(text.find(std::string("= ") + w.brick + "\n"), std::string::npos) << text;

		ZorProject back;
		CaptureMessages capture;
		ASSERT_EQ(back.read(target, error), 0) << capture.joined(ARX::MSG_ERROR);
		EXPECT_EQ(capture.texts(ARX::MSG_WARNING), std::vector<std::string>());
		EXPECT_EQ(back.m_materials.m_materials.at(0).material().m_id, 12u);
		const ARX::Path climateFile = back.m_conditions.m_climateConds.front().m_filename.withReplacedPlaceholders(
		    back.m_placeholders.placeholderMap());
		EXPECT_TRUE(climateFile.isFile()) << climateFile.str();
	}
}

// A project built in memory, never read or written, so updateProjectPaths is called directly with
// both directories.
TEST(ProjectDirPaths, OnlyProjectRelativeFilesOfDataConditionsAndExternalMaterialsMove) {
	ZorProject project;
	project.m_conditions.m_climateConds.push_back(
	    climateCondition("data", ZorClimateCond::CK_DATLINEAR, "$(PROJECT_DIR)/climate/t.ccd"));
	project.m_conditions.m_climateConds.push_back(
	    climateCondition("constant", ZorClimateCond::CK_CONSTANT, "$(PROJECT_DIR)/climate/t.ccd"));
	project.m_conditions.m_climateConds.push_back(
	    climateCondition("absolute data", ZorClimateCond::CK_DATLINEAR, "/db/t.ccd"));

	MaterialDescription other;
	other.setFilename(ARX::Path("$(MATERIALS_DIR)/brick_12.m6"));
	MaterialDescription absolute;
	absolute.setFilename(ARX::Path("/db/brick_12.m6"));
	MaterialDescription moving;
	moving.setFilename(ARX::Path("$(PROJECT_DIR)/materials/brick_12.m6"));
	// an embedded material keeps its own name and colour
	MaterialDescription embedded(MM::Material(), "Embedded plaster", ARX::Color(10, 20, 30, 255));
	embedded.setInternalReference();
	embedded.material().m_identification.m_name.setEncodedString("en:Own name");
	embedded.material().m_identification.m_color = ARX::Color(1, 2, 3, 255);
	project.m_materials.m_materials = {other, absolute, moving, embedded};

	auto climateFiles = [&] {
		std::vector<std::string> files;
		for (const ZorClimateCond& c : project.m_conditions.m_climateConds)
			files.push_back(c.m_filename.str());
		return files;
	};
	auto materialFiles = [&] {
		std::vector<std::string> files;
		for (const MaterialDescription& m : project.m_materials.m_materials)
			files.push_back(m.filename().str());
		return files;
	};

	{
		SCOPED_TRACE("the same directory touches nothing");
		CaptureMessages capture;
		// Equal directories: the call succeeds, emits no message and changes no path.
		EXPECT_TRUE(project.updateProjectPaths(ARX::Path("/data/wall"), ARX::Path("/data/wall")));
		EXPECT_TRUE(capture.messages().empty());
		EXPECT_EQ(climateFiles(), (std::vector<std::string>{"$(PROJECT_DIR)/climate/t.ccd",
		                                                    "$(PROJECT_DIR)/climate/t.ccd", "/db/t.ccd"}));
	}
	{
		SCOPED_TRACE("into a sub-folder");
		// Only the DATLINEAR condition and the PROJECT_DIR material move. The CONSTANT condition
		// keeps its project-relative text, and the other placeholder and the absolute paths stay
		// as they were.
		EXPECT_TRUE(project.updateProjectPaths(ARX::Path("/data/wall"), ARX::Path("/data/wall/variants")));
		EXPECT_EQ(climateFiles(), (std::vector<std::string>{"$(PROJECT_DIR)/../climate/t.ccd",
		                                                    "$(PROJECT_DIR)/climate/t.ccd", "/db/t.ccd"}));
		EXPECT_EQ(materialFiles(), (std::vector<std::string>{"$(MATERIALS_DIR)/brick_12.m6", "/db/brick_12.m6",
		                                                     "$(PROJECT_DIR)/../materials/brick_12.m6", ""}));
		const MaterialDescription& kept = project.m_materials.m_materials[3];
		EXPECT_EQ(kept.referenceState(), MaterialDescription::REF_EMBEDDED);
		EXPECT_EQ(kept.material().m_identification.m_name.string("en", false), "Own name");
		EXPECT_EQ(kept.material().m_identification.m_color.toTColor(), ARX::Color(1, 2, 3, 255).toTColor());
	}
	{
		SCOPED_TRACE("no relative form: absolute paths and warnings");
		// The previous step rewrote these two paths, so they are reset to the form relative to
		// /data/wall before the drive change.
		project.m_conditions.m_climateConds.front().m_filename = "$(PROJECT_DIR)/climate/t.ccd";
		project.m_materials.m_materials[2].setFilename(ARX::Path("$(PROJECT_DIR)/materials/brick_12.m6"));
		CaptureMessages capture;
		// The call still returns true. Each path that cannot be made relative yields two warnings:
		// the general one from updateProjectDirRelativePath, then one from updateProjectPaths
		// naming the absolute path.
		EXPECT_TRUE(project.updateProjectPaths(ARX::Path("/data/wall"), ARX::Path("C:/wall")));
		EXPECT_EQ(climateFiles()[0], "/data/wall/climate/t.ccd");
		EXPECT_EQ(materialFiles()[2], "/data/wall/materials/brick_12.m6");
		// Becoming absolute does not turn the material into an embedded one.
		EXPECT_EQ(project.m_materials.m_materials[2].referenceState(), MaterialDescription::REF_EXTERNAL);
		const std::string cannot =
		    "Cannot create relative path while updating project internal directories.\nDifferent drives.";
		EXPECT_EQ(capture.texts(ARX::MSG_WARNING),
		          (std::vector<std::string>{
		              cannot, "Cannot update realative path for climate directory:\n/data/wall/climate/t.ccd\nAbsolut path used",
		              cannot, "Cannot update realtive path for material directory:\n/data/wall/materials/brick_12.m6"}));
		EXPECT_EQ(capture.ofType(ARX::MSG_WARNING).at(1).location, "[ZorProject::updateProjectPaths]");
	}
}

TEST(ProjectDirPaths, AProjectWithoutFileIsWrittenWithAWarning) {
	testing_support::TempDir dir;
	ZorProject project;
	project.m_materials.m_materials.resize(1);
	project.m_materials.m_materials[0].setFilename(ARX::Path("$(PROJECT_DIR)/materials/brick_12.m6"));
	CaptureMessages capture;
	const ARX::Path file = dir / "new.prj";
	// The project was never read, so there is no old directory to re-base from. write still
	// succeeds, reports the failed update as its only warning and leaves the material path
	// untouched.
	EXPECT_TRUE(project.write(file));
	ASSERT_EQ(capture.ofType(ARX::MSG_WARNING).size(), 1u);
	// rfind(prefix, 0) == 0 checks that the warning starts with this text. What follows "While: "
	// is not compared.
	EXPECT_EQ(capture.ofType(ARX::MSG_WARNING)[0].text.rfind("Error while update internal project directories to new "
	                                                         "location '" +
	                                                             file.str() + "' !\n While: ",
	                                                         0),
	          0u);
	EXPECT_EQ(capture.ofType(ARX::MSG_WARNING)[0].location, "[ZorProject::write]");
	EXPECT_EQ(project.m_materials.m_materials[0].filename().str(), "$(PROJECT_DIR)/materials/brick_12.m6");
	// The file is written despite the warning.
	EXPECT_NE(fileBytes(file).find("[MATERIALS]"), std::string::npos);
}

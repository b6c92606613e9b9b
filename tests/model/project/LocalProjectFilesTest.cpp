/*
 * Tests the helpers that place copies of materials and climate data files into a project folder,
 * built as base directory, sub-directory and file name. localFileName makes one safe path
 * component from a name. createNewLocalMaterial writes a material, and copyClimateDataFile copies
 * a climate file. Both create missing folders and report a progress message. Repeating the same
 * content is accepted silently, while different content under an existing name throws and leaves
 * the file as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/model/project/WallProject.h"
#include "mm/MM_Material.h"
#include "model/project/LocalProjectFiles.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using testing_support::CaptureMessages;
using testing_support::fileBytes;
using testing_support::TempDir;
using testing_support::thrown;
using namespace ZORIVAN;

namespace {

// Reads a material from the test data "materials" folder.
MM::Material fixtureMaterial(const std::string& file) {
	MM::Material m;
	m.read(ARX::Path(std::string(ZORIVAN_TEST_DATA_DIR) + "/materials/" + file));
	return m;
}

/// Progress texts of one location.
std::vector<std::string> progressTexts(const CaptureMessages& capture, const std::string& location) {
	// Keeps only MSG_PROGRESS texts from one location, so another function's progress messages
	// cannot disturb the comparison.
	std::vector<std::string> texts;
	for (const auto& m : capture.ofType(ARX::MSG_PROGRESS))
		if (m.location == location)
			texts.push_back(m.text);
	return texts;
}

} // namespace

TEST(LocalProjectFiles, FileNamesOfOneComponent) {
	// Space, "/", "\", tab and DEL each become "_", while dots, hyphens and parentheses stay; the
	// split literal keeps "\x7f" from swallowing the "d".
	const std::vector<std::pair<std::string, std::string>> cases = {
	    {"Clay Brick_7.m6", "Clay_Brick_7.m6"},
	    {"../../x_1.m6", ".._.._x_1.m6"},
	    {"a\\b\tc\x7f" "d", "a_b_c_d"},
	    {"Ziegel-Mauerwerk (alt)", "Ziegel-Mauerwerk_(alt)"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.first);
		EXPECT_EQ(localFileName(c.first), c.second);
	}
}

TEST(LocalProjectFiles, MaterialWrittenIntoNewFolder) {
	TempDir dir;
	CaptureMessages capture;
	MM::Material brick = fixtureMaterial("solid_brick_1001.m6");
	brick.m_id = 16777216;
	// Missing folders "data/materials" below the base directory are created; reading the file back
	// must give the same ID, name and density (1750).
	createNewLocalMaterial(brick, ARX::Path("Solid_brick_16777216.m6"), dir.path(), ARX::Path("data/materials"));

	const ARX::Path file = dir.path() / "data/materials/Solid_brick_16777216.m6";
	ASSERT_TRUE(file.isFile());
	MM::Material back;
	back.read(file);
	EXPECT_EQ(back.m_id, 16777216u);
	EXPECT_EQ(back.m_identification.m_name.string("en", false), "Solid clay brick");
	EXPECT_NEAR(back.m_paraStorage[MM::Material::MP_RHO].value, 1750, 1e-9);
	EXPECT_EQ(progressTexts(capture, "[createNewLocalMaterial]"),
	          std::vector<std::string>{"Writing material: " + file.str() + "\n"});

	// converting again writes the same bytes: accepted, the file stays
	const std::string bytes = fileBytes(file);
	createNewLocalMaterial(brick, ARX::Path("Solid_brick_16777216.m6"), dir.path(), ARX::Path("data/materials"));
	EXPECT_EQ(fileBytes(file), bytes);

	// another material under that name is refused, the file kept
	MM::Material wool = fixtureMaterial("mineral_wool_1002.m6");
	// A different material under an existing name throws; the message names the existing target
	// and the file the material was read from.
	const ARX::Exception ex = thrown([&] {
		createNewLocalMaterial(wool, ARX::Path("Solid_brick_16777216.m6"), dir.path(), ARX::Path("data/materials"));
	});
	EXPECT_EQ(std::string(ex.what()),
	          "Material file '" + file.str() + "' exists already with other content; the material from '" +
	              std::string(ZORIVAN_TEST_DATA_DIR) + "/materials/mineral_wool_1002.m6' does not replace it.");
	EXPECT_EQ(ex.location(), "[createNewLocalMaterial]");
	EXPECT_EQ(fileBytes(file), bytes);
	// no trial file is left behind
	const auto entries = std::filesystem::directory_iterator((dir.path() / "data/materials").str());
	EXPECT_EQ(std::distance(std::filesystem::begin(entries), std::filesystem::end(entries)), 1);
}

TEST(LocalProjectFiles, MaterialFileNameMustBePlain) {
	TempDir dir;
	CaptureMessages quiet;
	const MM::Material brick = fixtureMaterial("solid_brick_1001.m6");
	// The name must be one plain component: a parent step, a sub-folder, ".." and the empty name
	// are each refused before anything is written.
	for (const std::string name : {"../brick_1.m6", "sub/brick_1.m6", "..", ""}) {
		SCOPED_TRACE(name);
		const ARX::Exception ex =
		    thrown([&] { createNewLocalMaterial(brick, ARX::Path(name), dir.path(), ARX::Path("materials")); });
		EXPECT_EQ(std::string(ex.what()), "Material file name '" + ARX::Path(name).str() +
		                                      "' is not a plain file name.");
		EXPECT_EQ(ex.location(), "[createNewLocalMaterial]");
	}
	EXPECT_FALSE((dir.path() / "brick_1.m6").exists());
}

TEST(LocalProjectFiles, TargetFolderFailures) {
	TempDir dir;
	CaptureMessages quiet;
	dir.write("taken", "a file, not a folder\n");
	dir.write("source.ccd", "TEMPER   C\n\n  0  0:00:00  1.0\n");
	const MM::Material brick = fixtureMaterial("solid_brick_1001.m6");
	const std::string taken = (dir.path() / "taken").str();
	const std::string below = (dir.path() / "taken/sub").str();
	struct Case {
		const char* subDir;
		bool material;
		std::string message;
		const char* location;
	};
	const std::vector<Case> cases = {
	    {"taken", true, "Target directory '" + taken + "' for local material files exists and is a file.",
	     "[createNewLocalMaterial]"},
	    {"taken/sub", true, "Cannot create target directory '" + below + "' for local material files.",
	     "[createNewLocalMaterial]"},
	    {"taken", false, "Target directory '" + taken + "' for local climate data files exists and is a file.",
	     "[copyClimateDataFile]"},
	    {"taken/sub", false, "Cannot create target directory '" + below + "' for local climate data files.",
	     "[copyClimateDataFile]"},
	};
	// A sub-directory that is a file, or that lies below a file, fails with a message naming the
	// kind of data, material or climate, and the function that failed.
	for (const Case& c : cases) {
		SCOPED_TRACE(c.message);
		const ARX::Exception ex = thrown([&] {
			if (c.material)
				createNewLocalMaterial(brick, ARX::Path("brick_1.m6"), dir.path(), ARX::Path(c.subDir));
			else
				copyClimateDataFile(dir.path() / "source.ccd", dir.path(), ARX::Path(c.subDir));
		});
		EXPECT_EQ(std::string(ex.what()), c.message);
		EXPECT_EQ(ex.location(), c.location);
	}
}

TEST(LocalProjectFiles, ClimateFileCopiedUnderItsName) {
	TempDir dir;
	CaptureMessages capture;
	const std::string data = "TEMPER   C\n\n  0  0:00:00  1.0\n  0  6:00:00  3.5\n";
	const ARX::Path source = dir.write("outdoor air.ccd", data);
	// The copy keeps the source's own name, space included; it is not passed through
	// localFileName.
	copyClimateDataFile(source, dir.path(), ARX::Path("project/climate"));

	const ARX::Path target = dir.path() / "project/climate/outdoor air.ccd";
	EXPECT_EQ(fileBytes(target), data);
	EXPECT_EQ(progressTexts(capture, "[copyClimateDataFile]"),
	          std::vector<std::string>{"Copying cc file: " + target.str() + "\n"});

	// the same file again, and the copy itself as source: nothing to do
	copyClimateDataFile(source, dir.path(), ARX::Path("project/climate"));
	copyClimateDataFile(target, dir.path(), ARX::Path("project/climate"));
	EXPECT_EQ(fileBytes(target), data);

	// another file of that name elsewhere must not replace it
	ARX::Path::makePath(dir.path() / "other");
	const ARX::Path other = dir.write("other/outdoor air.ccd", "TEMPER   C\n\n  0  0:00:00  -4.0\n");
	// A different file with the same name throws, and the existing copy keeps its bytes.
	ARX::Exception ex = thrown([&] { copyClimateDataFile(other, dir.path(), ARX::Path("project/climate")); });
	EXPECT_EQ(std::string(ex.what()), "Climate data file '" + target.str() + "' exists already with other content than '" +
	                                      other.str() + "'; it is not replaced.");
	EXPECT_EQ(ex.location(), "[copyClimateDataFile]");
	EXPECT_EQ(fileBytes(target), data);

	// a source that does not exist is a failure, not a silent success
	const ARX::Path missing = dir.path() / "missing.ccd";
	// The failure message names the target that the missing source would have been copied to.
	ex = thrown([&] { copyClimateDataFile(missing, dir.path(), ARX::Path("project/climate")); });
	EXPECT_EQ(std::string(ex.what()), "Cannot copy climate data file '" + missing.str() + "' to '" +
	                                      (dir.path() / "project/climate/missing.ccd").str() + "'.");
}

/*
 * Tests ZorMaterials: parsing a section string of [MATERIAL] blocks into m_materials, loading
 * external material files through path placeholders, writing the section back as text or XML, and
 * matching entries with FindMaterialByName. The fixture creates a materials directory and a
 * project directory under a temporary directory and binds the MATERIALS and PROJECT placeholders
 * to them. Its readAll helper calls read and then readExternalMaterials, the order every
 * file-based test depends on. CaptureMessages collects the progress and warning messages, which
 * tests filter by type and location. Failures arrive as ARX::Exception, whose stacked texts the
 * tests compare line by line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "arx/Path.h"
#include "model/basics/PathPlaceholders.h"
#include "model/basics/ZorMaterials.h"
#include "tests/mm/MaterialTestSupport.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using ARX::Path;
using testing_support::CaptureMessages;
using ZORIVAN::MaterialDescription;
using ZORIVAN::PathPlaceholders;
using ZORIVAN::ZorMaterials;

namespace {

// Location tag the external reader attaches to its messages and exceptions; externalWarnings and
// the progress filter compare against it exactly.
const char* const EXTERNAL_LOCATION = "[ZorMaterials::readExternalMaterials]";

/// A materials directory and a project directory in a fresh temporary
/// directory, with the placeholders pointing to them.
class ZorMaterialsFiles : public ::testing::Test {
protected:
	// The directories exist before any test copies fixtures in, so $(MATERIALS_DIR) and
	// $(PROJECT_DIR) in section text resolve to db() and project() of this temporary tree.
	ZorMaterialsFiles() {
		Path::makePath(db());
		Path::makePath(project());
		placeholders.setPlaceholder(PathPlaceholders::MATERIALS, db());
		placeholders.setPlaceholder(PathPlaceholders::PROJECT, project());
	}

	Path db() const { return tmp / "db"; }
	Path project() const { return tmp / "project"; }
	/// Copies a material file of the test data under a new name.
	void copyFixture(const std::string& fixture, const Path& target) {
		// In gtest an ASSERT inside a void helper returns only from the helper, so the calling
		// test keeps running; the target path is printed to show which copy failed.
		ASSERT_TRUE(Path::copy(material_test::fixture(fixture), target)) << target.str();
	}

	/// Reads the section and then the external files.
	void readAll(ZorMaterials& materials, const std::string& section) {
		materials.read(section);
		// The tests never inspect this map, so each call passes a fresh empty one.
		std::map<std::string, std::string> unused;
		materials.readExternalMaterials(unused, placeholders);
	}

	// Owns the temporary tree that db() and project() are built from, for the lifetime of the
	// test.
	testing_support::TempDir tmp;
	PathPlaceholders placeholders;
};

/// The warnings of the external material reader.
std::vector<testing_support::CapturedMessage> externalWarnings(const CaptureMessages& messages) {
	// Only warnings tagged with the external reader's location are kept, so warnings from other
	// sources cannot change the counts the tests assert.
	std::vector<testing_support::CapturedMessage> warnings;
	for (const auto& w : messages.ofType(ARX::MSG_WARNING))
		if (w.location == EXTERNAL_LOCATION)
			warnings.push_back(w);
	return warnings;
}

double porosity(const MaterialDescription& entry) {
	// Porosity comes from the MP_THETA_POR storage parameter; the concrete fixture gives 0.15 and
	// the embedded PLASTER text gives 0.3.
	return entry.material().m_paraStorage[MM::Material::MP_THETA_POR].value;
}

} // namespace

TEST(ZorMaterials, BlocksOfTheSection) {
	CaptureMessages messages;
	ZorMaterials materials;
	// Only a comment line, an empty line and a line of blanks, so no block is parsed and the list
	// stays empty.
	materials.read("; materials of the wall\n\n   \n");
	EXPECT_TRUE(materials.m_materials.empty());
	// The first progress message announces the read at verbosity level 2 and carries the location
	// of read.
	const auto progress = messages.ofType(ARX::MSG_PROGRESS);
	ASSERT_FALSE(progress.empty());
	EXPECT_EQ(progress[0].text, "Reading embedded materials and material references\n");
	EXPECT_EQ(progress[0].location, "[ZorMaterials::read]");
	EXPECT_EQ(progress[0].verbosityLevel, 2);

	// a header with or without brackets; ";" cuts every line
	materials.read("MATERIAL ; first\n  EXTERNAL = a_1.m6 ; the file\n  NAME = Brick;x\n"
	               "[MATERIAL]\n  NAME = Wool\n  EXTERNAL = b_2.m6\n  COLOUR = #ff010203\n");
	// Two blocks: the bare MATERIAL header is accepted like [MATERIAL], and "Brick;x" is cut at
	// the semicolon to "Brick".
	ASSERT_EQ(materials.m_materials.size(), 2u);
	EXPECT_EQ(materials.m_materials[0].filename(), Path("a_1.m6"));
	EXPECT_EQ(materials.m_materials[0].name(), "Brick");
	EXPECT_EQ(materials.m_materials[1].name(), "Wool");
	EXPECT_EQ(materials.m_materials[1].color().toHtmlString(), "#ff010203");
	// Without a language in the section text, m_language is "en" after read.
	EXPECT_EQ(materials.m_language, "en");

	// reading again replaces the list
	materials.read("[MATERIAL]\n  EXTERNAL = c_3.m6\n  NAME = C\n");
	// The second read leaves one entry, not three, so read clears the earlier list first.
	ASSERT_EQ(materials.m_materials.size(), 1u);
	EXPECT_EQ(materials.m_materials[0].name(), "C");
}

TEST(ZorMaterials, SectionErrors) {
	CaptureMessages quiet;
	const std::string beforeHeader = "  NAME = Brick\n[MATERIAL]\n  EXTERNAL = a.m6\n  NAME = A\n";
	ZorMaterials materials;
	// A key line before the first header throws; the inner text quotes the whole input followed by
	// a newline, and the outer text wraps it as a section error.
	ARX::Exception ex = testing_support::thrown([&] { materials.read(beforeHeader); });
	EXPECT_EQ(testing_support::stack(ex),
	          (std::vector<std::string>{"Expected [MATERIAL] section header while reading material data block from "
	                                    "string:\n" + beforeHeader + "\n",
	                                    "Error reading material data section:\n" + beforeHeader}));
	EXPECT_EQ(ex.location(), "[ZorMaterials::read]");

	// the second block is a reference without name
	const std::string noName = "[MATERIAL]\n  EXTERNAL = a_1.m6\n  NAME = A\n[MATERIAL]\n  EXTERNAL = b_2.m6\n";
	// The failing block is counted from one, so the second block gives "entry 2"; the innermost
	// stack entry carries the [read_range] location.
	ex = testing_support::thrown([&] { materials.read(noName); });
	EXPECT_EQ(testing_support::stack(ex),
	          (std::vector<std::string>{"Error reading entry 2!", "Error reading material data section:\n" + noName}));
	EXPECT_EQ(ex.entries().front().location, "[read_range]");
	// The entry parsed before the failing block stays in m_materials after the exception.
	ASSERT_EQ(materials.m_materials.size(), 1u);
	EXPECT_EQ(materials.m_materials[0].name(), "A");

	// an embedded material that does not parse
	const std::string bad = "[MATERIAL]\n[IDENTIFICATION]\n  NAME = X\n[STORAGE_BASE_PARAMETERS]\n  RHO = lots kg/m3\n";
	// RHO is not a number, which raises description errors at two levels before the section error;
	// only the last three stack texts are fixed.
	ex = testing_support::thrown([&] { materials.read(bad); });
	const std::vector<std::string> texts = testing_support::stack(ex);
	ASSERT_GE(texts.size(), 4u);
	EXPECT_EQ(texts[texts.size() - 3], "Error reading material description!");
	EXPECT_EQ(texts[texts.size() - 2], "Error reading material description!");
	EXPECT_EQ(texts.back(), "Error reading material data section:\n" + bad);
}

TEST_F(ZorMaterialsFiles, ExternalFilesNamesAndColours) {
	copyFixture("concrete_1003.m6", db() / "concrete_1003.m6");
	copyFixture("mineral_wool_1002.m6", db() / "mineral_wool_1002.m6");
	// a project that still names a file by an older extension
	copyFixture("mineral_wool_1002.m6", project() / "insulation.m6");

	// Five blocks: two files in the materials directory, a .mat file in the project directory of
	// which only the .m6 twin exists, a missing file, and one embedded material.
	const std::string section = "[MATERIAL]\n  EXTERNAL = $(MATERIALS_DIR)/concrete_1003.m6\n  NAME = Project concrete\n"
	                            "  COLOUR = #ff112233\n"
	                            "[MATERIAL]\n  EXTERNAL = $(MATERIALS_DIR)/mineral_wool_1002.m6\n  NAME = Wool\n"
	                            "[MATERIAL]\n  EXTERNAL = $(PROJECT_DIR)/insulation.mat\n  NAME = Insulation\n"
	                            "[MATERIAL]\n  EXTERNAL = $(MATERIALS_DIR)/missing_9.m6\n  NAME = Missing\n"
	                            "[MATERIAL]\n" +
	                            std::string(material_test::PLASTER);
	CaptureMessages messages;
	ZorMaterials materials;
	readAll(materials, section);
	ASSERT_EQ(materials.m_materials.size(), 5u);
	const std::vector<MaterialDescription>& m = materials.m_materials;

	// the project's name and colour win over the file's
	EXPECT_EQ(m[0].name(), "Project concrete");
	// Name and colour come from the section lines, while porosity and the id 1003 come from the
	// file.
	EXPECT_EQ(m[0].color().toHtmlString(), "#ff112233");
	EXPECT_NEAR(porosity(m[0]), 0.15, 1e-12);
	EXPECT_EQ(m[0].material().m_id, 1003u);
	// a reference without colour line keeps the default colour
	EXPECT_EQ(m[1].name(), "Wool");
	// With no COLOUR line the entry keeps the default colour #ff00ff00.
	EXPECT_EQ(m[1].color().toHtmlString(), "#ff00ff00");
	EXPECT_EQ(m[1].material().m_id, 1002u);
	// the .m6 twin of a missing file is read and becomes the entry's path
	EXPECT_EQ(m[2].filename(), project() / "insulation.m6");
	EXPECT_EQ(m[2].name(), "Insulation");
	EXPECT_GT(porosity(m[2]), 0);
	// a missing file without replacement leaves the material empty
	EXPECT_EQ(m[3].filename(), Path("$(MATERIALS_DIR)/missing_9.m6"));
	// An empty parameter name means no material data was loaded.
	EXPECT_FALSE(m[3].material().m_paraStorage[MM::Material::MP_THETA_POR].name.size() > 0);
	EXPECT_EQ(m[3].name(), "Missing");
	// embedded materials are not touched
	EXPECT_EQ(m[4].referenceState(), MaterialDescription::REF_EMBEDDED);
	EXPECT_NEAR(porosity(m[4]), 0.3, 1e-12);

	// Only the missing file warns; falling back to the .m6 twin sends no warning from this
	// location.
	const auto warnings = externalWarnings(messages);
	ASSERT_EQ(warnings.size(), 1u) << messages.joined(ARX::MSG_WARNING);
	const auto missing = warnings.begin();
	EXPECT_EQ(missing->text,
	          "Cannot find material file '" + (db() / "missing_9.m6").str() + "' and cannot find name substition.");
	EXPECT_EQ(missing->verbosityLevel, 1);

	// Progress shows one header line and then one line per reference in block order, including the
	// missing one; for the twin it names the requested .mat path.
	std::vector<std::string> progress;
	for (const auto& p : messages.ofType(ARX::MSG_PROGRESS))
		if (p.location == EXTERNAL_LOCATION)
			progress.push_back(p.text);
	EXPECT_EQ(progress, (std::vector<std::string>{
	                        "Reading referenced material files\n",
	                        "Reading material file '" + (db() / "concrete_1003.m6").str() + "'\n",
	                        "Reading material file '" + (db() / "mineral_wool_1002.m6").str() + "'\n",
	                        "Reading material file '" + (project() / "insulation.mat").str() + "'\n",
	                        "Reading material file '" + (db() / "missing_9.m6").str() + "'\n",
	                    }));
}

TEST_F(ZorMaterialsFiles, WritesPathsWithPlaceholders) {
	copyFixture("concrete_1003.m6", db() / "concrete_1003.m6");
	copyFixture("mineral_wool_1002.m6", project() / "wool_1002.m6");
	CaptureMessages quiet;
	ZorMaterials materials;
	// The section uses absolute paths inside the temporary tree.
	readAll(materials, "[MATERIAL]\n  EXTERNAL = " + (db() / "concrete_1003.m6").str() +
	                       "\n  NAME = Concrete\n[MATERIAL]\n  EXTERNAL = " + (project() / "wool_1002.m6").str() +
	                       "\n  NAME = Wool\n");
	std::ostringstream out;
	// On writing, paths under a placeholder directory are replaced by $(MATERIALS_DIR) or
	// $(PROJECT_DIR).
	materials.write(out, placeholders);
	const std::string text = out.str();
	// Output starts with the [MATERIALS] header, a blank line and the first block indented by two
	// spaces.
	EXPECT_EQ(text.find("[MATERIALS]\n\n  [MATERIAL]\n"), 0u) << text;
	EXPECT_NE(text.find("\n    EXTERNAL                 = $(MATERIALS_DIR)/concrete_1003.m6\n"), std::string::npos)
	    << text;
	EXPECT_NE(text.find("\n    EXTERNAL                 = $(PROJECT_DIR)/wool_1002.m6\n"), std::string::npos) << text;
	// The UNIQUE_ID of the loaded file is nested deeper, inside the written block.
	EXPECT_NE(text.find("\n      UNIQUE_ID                = 1003\n"), std::string::npos) << text;
	// Output ends with a comment line of 78 asterisks and then blank lines.
	const std::string closing = "\n; " + std::string(78, '*') + "\n\n\n";
	EXPECT_EQ(text.compare(text.size() - closing.size(), closing.size(), closing), 0) << text;

	// read back: the same entries
	ZorMaterials again;
	// Parsing starts at the first block and skips the [MATERIALS] header line.
	readAll(again, text.substr(text.find("  [MATERIAL]")));
	ASSERT_EQ(again.m_materials.size(), 2u);
	// Read back, the filename keeps its placeholder form, and readAll loads the file again to give
	// id 1002.
	EXPECT_EQ(again.m_materials[0].filename(), Path("$(MATERIALS_DIR)/concrete_1003.m6"));
	EXPECT_EQ(again.m_materials[0].name(), "Concrete");
	EXPECT_EQ(again.m_materials[1].material().m_id, 1002u);

	std::ostringstream none;
	// An object with no entries writes nothing at all, not even the header.
	ZorMaterials().write(none, placeholders);
	EXPECT_EQ(none.str(), "");
}

TEST_F(ZorMaterialsFiles, FilesOfOlderMaterialDatabases) {
	// the name tables beside the test program map "Legacy Test Brick.mat" (first
	// table) and "Legacy Test Plaster.mat" (second table) to current names
	copyFixture("concrete_1003.m6", project() / "Legacy Test Brick.mat");
	// The replacement carries id 1102 in its name and lives in the materials directory.
	copyFixture("concrete_1003.m6", db() / "LegacyTestPlaster_1102.m6");
	CaptureMessages messages;
	ZorMaterials materials;
	readAll(materials, "[MATERIAL]\n  EXTERNAL = $(PROJECT_DIR)/Legacy Test Brick.mat\n  NAME = Old brick\n"
	                   "[MATERIAL]\n  EXTERNAL = $(PROJECT_DIR)/legacy test plaster.mat\n  NAME = Old plaster\n");
	const std::vector<MaterialDescription>& m = materials.m_materials;
	ASSERT_EQ(m.size(), 2u);
	// the old file still exists: it is read, and the newer one named
	EXPECT_EQ(m[0].filename(), Path("$(PROJECT_DIR)/Legacy Test Brick.mat"));
	EXPECT_NEAR(porosity(m[0]), 0.15, 1e-12);
	EXPECT_TRUE(messages.contains("A newer material file 'LegacyTestBrick_1101.m6' that replaces '" +
	                                  (project() / "Legacy Test Brick.mat").str() +
	                                  "' is available. Since the old file still exists, the solver will use the old "
	                                  "file.\n",
	                              ARX::MSG_WARNING))
	    << messages.joined(ARX::MSG_WARNING);
	// the old file is gone: the current file of the materials directory
	// replaces it (letter case of the old name does not matter)
	EXPECT_EQ(m[1].filename(), Path("$(MATERIALS_DIR)/LegacyTestPlaster_1102.m6"));
	EXPECT_EQ(m[1].material().m_id, 1102u);
	EXPECT_EQ(m[1].name(), "Old plaster");
	// The section sets the name, and with no COLOUR line the default colour remains.
	EXPECT_EQ(m[1].color().toHtmlString(), "#ff00ff00");
}

TEST_F(ZorMaterialsFiles, MissingReplacementIsReported) {
	copyFixture("concrete_1003.m6", db() / "concrete_1003.m6");
	CaptureMessages messages;
	ZorMaterials materials;
	// The table maps the old name to a file with id 1103, which is never created here.
	readAll(materials, "[MATERIAL]\n  EXTERNAL = $(PROJECT_DIR)/Legacy Gone Brick.mat\n  NAME = Gone\n"
	                   "[MATERIAL]\n  EXTERNAL = $(MATERIALS_DIR)/concrete_1003.m6\n  NAME = Concrete\n");
	const std::vector<MaterialDescription>& m = materials.m_materials;
	ASSERT_EQ(m.size(), 2u);
	// neither the old file nor its replacement: empty, and the read goes on
	EXPECT_TRUE(m[0].material().m_paraStorage[MM::Material::MP_THETA_POR].name.empty());
	EXPECT_EQ(m[0].name(), "Gone");
	EXPECT_NEAR(porosity(m[1]), 0.15, 1e-12);
	const auto warnings = externalWarnings(messages);
	ASSERT_EQ(warnings.size(), 1u) << messages.joined(ARX::MSG_WARNING);
	const auto report = warnings.begin();
	// A single warning names both the old path and the expected replacement path.
	EXPECT_EQ(report->text, "Cannot find material file '" + (project() / "Legacy Gone Brick.mat").str() +
	                            "', nor the newer file '" + (db() / "LegacyGoneBrick_1103.m6").str() +
	                            "' that replaces it.");
	EXPECT_EQ(report->verbosityLevel, 1);
}

TEST_F(ZorMaterialsFiles, UnreadableFileEndsTheRead) {
	// The file has a material header but a non-numeric RHO, so parsing it fails.
	tmp.write("db/broken_7.m6", "Z6MARLZ! 006.001\n[IDENTIFICATION]\n  NAME = x\n"
	                            "[STORAGE_BASE_PARAMETERS]\n  RHO = lots kg/m3\n");
	CaptureMessages quiet;
	ZorMaterials materials;
	const ARX::Exception ex = testing_support::thrown(
	    [&] { readAll(materials, "[MATERIAL]\n  EXTERNAL = $(MATERIALS_DIR)/broken_7.m6\n  NAME = Broken\n"); });
	// The message quotes the path as written and, after the arrow, the resolved path.
	EXPECT_EQ(std::string(ex.what()),
	          "Error reading material file '$(MATERIALS_DIR)/broken_7.m6' (-> '" + (db() / "broken_7.m6").str() + "')");
	EXPECT_EQ(ex.location(), EXTERNAL_LOCATION);
	// More than one entry means the inner parse errors stay under the outer message.
	EXPECT_GT(ex.entries().size(), 1u);

	// a placeholder without entry ends the read as well
	EXPECT_THROW(readAll(materials, "[MATERIAL]\n  EXTERNAL = $(NO_SUCH_DIR)/a_1.m6\n  NAME = A\n"), ARX::Exception);
}

TEST(ZorMaterials, FindByExactName) {
	std::vector<MaterialDescription> list(3);
	list[0].setName("brick");
	list[1].setName("Brick");
	list[2].setName("Brick ");
	// Matching is exact: letter case and a trailing blank both make a name differ, so only index 1
	// matches.
	const auto it = std::find_if(list.begin(), list.end(), ZORIVAN::FindMaterialByName("Brick"));
	EXPECT_EQ(it - list.begin(), 1);
	EXPECT_EQ(std::find_if(list.begin(), list.end(), ZORIVAN::FindMaterialByName("BRICK")), list.end());
	const ARX::MultiLanguageString name("de:Ziegel|en:Brick");
	// With a language given, the text for that language ("Brick" under en) is compared.
	EXPECT_TRUE(ZORIVAN::FindMaterialByName(name, "en")(list[1]));
	// A string without a language prefix still matches when "en" is requested.
	EXPECT_TRUE(ZORIVAN::FindMaterialByName(ARX::MultiLanguageString("brick"), "en")(list[0]));
}

TEST(ZorMaterials, XmlListsExternalReferences) {
	ZorMaterials materials;
	TiXmlElement empty("ZorivanProject");
	// No entries add nothing to the element, not even the comment.
	materials.writeXML(&empty);
	EXPECT_EQ(empty.FirstChild(), nullptr);

	CaptureMessages quiet;
	// Three blocks with an embedded material between two references.
	materials.read("[MATERIAL]\n  EXTERNAL = $(MATERIALS_DIR)/a_1.m6\n  NAME = A\n[MATERIAL]\n" +
	               std::string(material_test::PLASTER) + "[MATERIAL]\n  EXTERNAL = /db/b_2.m6\n  NAME = B\n");
	TiXmlElement root("ZorivanProject");
	materials.writeXML(&root);
	const TiXmlNode* comment = root.FirstChild();
	ASSERT_NE(comment, nullptr);
	ASSERT_NE(comment->ToComment(), nullptr);
	EXPECT_STREQ(comment->Value(), "List of all materials used in this construction");
	const TiXmlElement* list = comment->NextSiblingElement();
	ASSERT_NE(list, nullptr);
	EXPECT_STREQ(list->Value(), "Materials");
	std::vector<std::string> refs;
	// Only the two references are listed, in order, named by their NAME and holding the filename
	// as stored; the embedded block gets no element.
	for (const TiXmlElement* e = list->FirstChildElement(); e; e = e->NextSiblingElement())
		refs.push_back(std::string(e->Value()) + " " + e->Attribute("name") + " " + e->GetText());
	EXPECT_EQ(refs, (std::vector<std::string>{"MaterialReference A $(MATERIALS_DIR)/a_1.m6",
	                                          "MaterialReference B /db/b_2.m6"}));
	// A closing comment follows the list and is the last child of the root.
	const TiXmlNode* separator = list->NextSibling();
	ASSERT_NE(separator, nullptr);
	EXPECT_NE(separator->ToComment(), nullptr);
	EXPECT_EQ(separator->NextSibling(), nullptr);
}

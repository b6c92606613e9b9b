/*
 * Checks MaterialDescription, a material list entry that either references an external material
 * file by path or embeds the material data. Entries are read from a text section by
 * readFromSection, which sets the reference state, name and colour. The tests then write them
 * back, rewrite paths with directory placeholders, switch between embedded and external, and load
 * or save material files and XML references. The helper kw reproduces the padded keyword lines the
 * writer emits, and ownName reads the embedded material's own name. Each test builds its own
 * entries, and the file tests work in a temporary directory.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "arx/FileUtils.h"
#include "arx/Path.h"
#include "model/basics/MaterialDescription.h"
#include "model/basics/PathPlaceholders.h"
#include "tests/mm/MaterialTestSupport.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using ARX::Path;
using testing_support::CaptureMessages;
using ZORIVAN::MaterialDescription;
using ZORIVAN::PathPlaceholders;

namespace {

// The keyword is left-aligned in a 24-character column, then " = " follows; for example, "NAME"
// gets 20 spaces. Every keyword passed here is shorter than 24 characters.
std::string kw(const std::string& indent, const std::string& keyword) {
	return indent + keyword + std::string(24 - keyword.size(), ' ') + " = ";
}

/// Text of the "all" entry of the material's own name.
std::string ownName(const MaterialDescription& d) {
	// The map from language identifier to text of the material's name.
	const auto& texts = d.material().m_identification.m_name.langStrings();
	const auto it = texts.find("all");
	// Empty when the name has no "all" text.
	return it == texts.end() ? std::string() : it->second;
}

} // namespace

// A default entry has no name, no file and no reference state, and is not marked as used.
TEST(MaterialDescription, Defaults) {
	const MaterialDescription d;
	EXPECT_EQ(d.name(), "");
	EXPECT_FALSE(d.filename().isValid());
	EXPECT_FALSE(d.isUsed());
	// Stays unset until a section is read or a reference state is set.
	EXPECT_EQ(d.referenceState(), MaterialDescription::REF_UNSET);
	// no colour: all four channels 0, unlike a default ARX::Color
	EXPECT_EQ(d.color().m_red, 0);
	EXPECT_EQ(d.color().m_green, 0);
	EXPECT_EQ(d.color().m_blue, 0);
	EXPECT_EQ(d.color().m_alpha, 0);
	EXPECT_EQ(d.color().m_text, "");
}

// Each block names an external file and yields the entry's name and colour.
TEST(MaterialDescription, ExternalReferenceBlocks) {
	struct Case {
		const char* name;
		std::string block;
		std::string entryName;
		std::string color;
	};
	// The first block shows that only the first NAME and COLOUR lines count, so the later invalid
	// colour raises no error. The others fall back to opaque green when no usable colour is given,
	// including a COLOR line with an empty value.
	const Case cases[] = {
	    {"external, name and colour; lines after them are not read",
	     "[MATERIAL]\n  EXTERNAL = $(MATERIALS_DIR)/Brick_1.m6\n  NAME = Brick\n  COLOUR = #ff804020\n"
	     "  NAME = Other\n  COLOUR = nonsense\n",
	     "Brick", "#ff804020"},
	    {"name only: opaque green", "[MATERIAL]\n  NAME = Brick\n  EXTERNAL = $(MATERIALS_DIR)/Brick_1.m6\n", "Brick",
	     "#ff00ff00"},
	    {"an empty value is no line", "[MATERIAL]\n  EXTERNAL = $(MATERIALS_DIR)/Brick_1.m6\n  NAME = Brick\n  COLOR =\n",
	     "Brick", "#ff00ff00"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		MaterialDescription d;
		// Reading succeeds and switches the entry to an external reference.
		EXPECT_TRUE(d.readFromSection(c.block));
		EXPECT_EQ(d.referenceState(), MaterialDescription::REF_EXTERNAL);
		EXPECT_EQ(d.filename(), Path("$(MATERIALS_DIR)/Brick_1.m6"));
		EXPECT_EQ(d.name(), c.entryName);
		EXPECT_EQ(d.color().toHtmlString(), c.color);
	}
	MaterialDescription noName;
	// Without a NAME line the block is rejected, even when it has a file and a colour.
	EXPECT_FALSE(noName.readFromSection("[MATERIAL]\n  EXTERNAL = $(MATERIALS_DIR)/Brick_1.m6\n  COLOUR = #ff804020\n"));
}

// An entry's name is the English part of a multi-language value, or the value unchanged when it is
// not multi-language or has no English part.
TEST(MaterialDescription, NameTakesTheEnglishText) {
	struct Case {
		std::string value;
		std::string name;
	};
	// "EN:Brick" counts as multi-language even without a "|", but "en:Brick" does not, so it is
	// kept whole.
	const Case cases[] = {
	    {"DE:Ziegel|EN:Brick", "Brick"},
	    {"EN:Brick", "Brick"},
	    {"de:Ziegel|en:Brick", "Brick"},
	    // a lower-case identifier without "|" is no multi-language text
	    {"en:Brick", "en:Brick"},
	    {"Brick", "Brick"},
	    {"DE:Ziegel", "DE:Ziegel"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.value);
		EXPECT_EQ(ZORIVAN::getLanguageString(c.value), c.name);
		MaterialDescription d;
		ASSERT_TRUE(d.readFromSection("[MATERIAL]\n  EXTERNAL = a.m6\n  NAME = " + c.value + "\n"));
		EXPECT_EQ(d.name(), c.name);
	}
	// A "|" alone makes a value multi-language.
	EXPECT_TRUE(ZORIVAN::checkMultiLanguageString("a|b"));
	EXPECT_FALSE(ZORIVAN::checkMultiLanguageString("en:Brick"));
}

TEST(MaterialDescription, BadColourNamesLineAndKeyword) {
	MaterialDescription d;
	const std::string line = "  COLOUR = #zzzzzz";
	// The helper returns the exception thrown by the call.
	const ARX::Exception ex =
	    testing_support::thrown([&] { d.readFromSection("[MATERIAL]\n  EXTERNAL = a.m6\n" + line + "\n"); });
	// The message quotes the whole line, indentation included, and names the keyword as COLOR even
	// though the line spells it COLOUR.
	EXPECT_EQ(std::string(ex.what()), "Invalid parameter value '" + line + "' for keyword 'COLOR'!");
	EXPECT_EQ(ex.location(), "[MaterialDescription::readFromSection]");
	// chained to the colour reader's failure
	EXPECT_GT(ex.entries().size(), 1u);
}

// An embedded material follows the [MATERIAL] header and switches the entry to the embedded state
// with no file.
TEST(MaterialDescription, EmbeddedCurrentMaterial) {
	CaptureMessages quiet;
	MaterialDescription d;
	ASSERT_TRUE(d.readFromSection(std::string("  [MATERIAL]\n") + material_test::PLASTER));
	EXPECT_EQ(d.referenceState(), MaterialDescription::REF_EMBEDDED);
	EXPECT_FALSE(d.filename().isValid());
	// "en:Test plaster" is not multi-language, so the entry's name keeps the prefix.
	EXPECT_EQ(d.name(), "en:Test plaster");
	EXPECT_EQ(d.color().toHtmlString(), "#ff808080");
	EXPECT_NEAR(d.material().m_paraStorage[MM::Material::MP_THETA_POR].value, 0.3, 1e-12);
	EXPECT_NEAR(d.material().m_paraTransport[MM::Material::MP_LAMBDA].value, 0.5, 1e-12);

	// the entry is named by the English text of the material's own name
	std::string brick = material_test::PLASTER;
	// 15 is the length of "en:Test plaster", so the whole name is replaced by a multi-language
	// value.
	brick.replace(brick.find("en:Test plaster"), 15, "DE:Ziegel|EN:Brick");
	MaterialDescription named;
	ASSERT_TRUE(named.readFromSection("[MATERIAL]\n" + brick));
	EXPECT_EQ(named.name(), "Brick");
	// The material keeps every language of its name, while the entry takes only the English text.
	EXPECT_EQ(named.material().m_identification.m_name.string("de", false), "Ziegel");

	// written and read back
	std::ostringstream out;
	d.write(out);
	// The writer indents [MATERIAL] by two spaces and its nested sections by four.
	EXPECT_EQ(out.str().find("  [MATERIAL]\n"), 0u) << out.str();
	EXPECT_NE(out.str().find("\n    [IDENTIFICATION]\n"), std::string::npos) << out.str();
	MaterialDescription again;
	// Reading the written text back gives an embedded entry with the same name and parameters.
	ASSERT_TRUE(again.readFromSection(out.str()));
	EXPECT_EQ(again.referenceState(), MaterialDescription::REF_EMBEDDED);
	EXPECT_EQ(again.name(), d.name());
	EXPECT_NEAR(again.material().m_paraStorage[MM::Material::MP_RHO].value, 1500, 1e-9);
}

TEST(MaterialDescription, EmbeddedVersion5Material) {
	CaptureMessages quiet;
	// no [STORAGE_BASE_PARAMETERS]: the older section layout
	MaterialDescription d;
	// A block with only an identification section and the MATERIAL_NAME keyword still reads as an
	// embedded material.
	ASSERT_TRUE(d.readFromSection("[MATERIAL]\n  [IDENTIFICATION]\n    MATERIAL_NAME = Old brick\n"));
	EXPECT_EQ(d.referenceState(), MaterialDescription::REF_EMBEDDED);
	EXPECT_EQ(ownName(d), "Old brick");

	// [GENERAL] before [STORAGE_BASE_PARAMETERS] decides for the older layout too
	MaterialDescription lime;
	std::string text = ARX::file2String(material_test::fixture("lime_plaster_1006.mat"));
	// A [STORAGE_BASE_PARAMETERS] line appended after the file's [GENERAL] section does not switch
	// to the current layout.
	ASSERT_TRUE(lime.readFromSection(text + "\n; [STORAGE_BASE_PARAMETERS]\n"));
	EXPECT_EQ(ownName(lime), "Lime plaster");
	EXPECT_NEAR(lime.material().m_paraStorage[MM::Material::MP_THETA_POR].value, 0.3, 1e-12);
	// The entry's colour is taken from the material data.
	EXPECT_EQ(lime.color().toHtmlString(), "#ffd8d0b8");
}

TEST(MaterialDescription, EmbeddedMaterialThatDoesNotParse) {
	MaterialDescription d;
	CaptureMessages messages;
	const ARX::Exception ex = testing_support::thrown([&] {
		// "lots" is not a number, so parsing the density fails.
		d.readFromSection("[MATERIAL]\n[IDENTIFICATION]\n  NAME = X\n[STORAGE_BASE_PARAMETERS]\n  RHO = lots kg/m3\n");
	});
	std::vector<std::string> texts = testing_support::stack(ex);
	ASSERT_GE(texts.size(), 3u);
	// The last two entries of the chain carry the same text; the last is located in read_range and
	// the one before it in readFromSection.
	EXPECT_EQ(texts[texts.size() - 2], "Error reading material description!");
	EXPECT_EQ(texts.back(), "Error reading material description!");
	auto entry = ex.entries().rbegin();
	EXPECT_EQ(entry->location, "[read_range]");
	EXPECT_EQ((++entry)->location, "[MaterialDescription::readFromSection]");
}

// An external entry writes its path, a blank line, then an identification section with name,
// colour (default green here) and a unique id of 0.
TEST(MaterialDescription, WritesExternalReference) {
	MaterialDescription d;
	ASSERT_TRUE(d.readFromSection("[MATERIAL]\n  EXTERNAL = $(MATERIALS_DIR)/Brick_1.m6\n  NAME = Brick\n"));
	std::ostringstream out;
	d.write(out);
	const std::string expected = "  [MATERIAL]\n" + kw("    ", "EXTERNAL") + "$(MATERIALS_DIR)/Brick_1.m6\n\n" +
	                             "    [IDENTIFICATION]\n" + kw("      ", "NAME") + "Brick\n" + kw("      ", "COLOUR") +
	                             "#ff00ff00\n" + kw("      ", "UNIQUE_ID") + "0\n\n\n";
	EXPECT_EQ(out.str(), expected);
	MaterialDescription again;
	// The written text reads back to the same path, name and colour.
	ASSERT_TRUE(again.readFromSection(out.str()));
	EXPECT_EQ(again.filename(), d.filename());
	EXPECT_EQ(again.name(), "Brick");
	EXPECT_EQ(again.color().toHtmlString(), "#ff00ff00");
}

// checkPlaceholderAvailability rewrites an absolute path with the first placeholder whose
// directory fits, or leaves it unchanged.
TEST(MaterialDescription, PlaceholderWhereOneFits) {
	PathPlaceholders p;
	p.setPlaceholder(PathPlaceholders::MATERIALS, Path("/db/materials"));
	p.setPlaceholder(PathPlaceholders::USER_MATERIALS, Path("/home/u/materials"));
	p.setPlaceholder(PathPlaceholders::PROJECT, Path("/p"));
	struct Case {
		std::string path;
		std::string expected;
	};
	// Material directories fit only files directly inside them. The project directory fits two
	// subdirectory levels below it and one ".." above it, but not three levels down.
	const Case cases[] = {
	    {"/db/materials/Brick_1.m6", "$(MATERIALS_DIR)/Brick_1.m6"},
	    {"/home/u/materials/Mine_2048.m6", "$(USER_MATERIALS_DIR)/Mine_2048.m6"},
	    // below the materials directory, but not directly
	    {"/db/materials/old/Brick_1.m6", "/db/materials/old/Brick_1.m6"},
	    {"/p/a/b/Brick_1.m6", "$(PROJECT_DIR)/a/b/Brick_1.m6"},
	    {"/p/a/b/c/Brick_1.m6", "/p/a/b/c/Brick_1.m6"},
	    {"/x/Brick_1.m6", "$(PROJECT_DIR)/../x/Brick_1.m6"},
	    // a path with a placeholder stays as written
	    {"$(USER_MATERIALS_DIR)/../materials/Brick_1.m6", "$(USER_MATERIALS_DIR)/../materials/Brick_1.m6"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.path);
		MaterialDescription d;
		ASSERT_TRUE(d.readFromSection("[MATERIAL]\n  EXTERNAL = " + c.path + "\n  NAME = Brick\n"));
		// Rewrites the entry's filename in place.
		d.checkPlaceholderAvailability(p);
		EXPECT_EQ(d.filename().str(), c.expected);
	}
	// an embedded material has no path to change
	MaterialDescription embedded;
	embedded.setName("Brick");
	// Switches to embedded without giving a file, so there is no path to rewrite.
	embedded.setInternalReference();
	embedded.checkPlaceholderAvailability(p);
	EXPECT_FALSE(embedded.filename().isValid());
}

TEST(MaterialDescription, SwitchingBetweenEmbeddedAndExternal) {
	MaterialDescription d;
	ASSERT_TRUE(d.readFromSection("[MATERIAL]\n  EXTERNAL = /db/Brick_1.m6\n  NAME = Brick\n  COLOUR = #ff102030\n"));
	// An empty path switches the entry to embedded and drops the file.
	d.setFilename(Path());
	EXPECT_EQ(d.referenceState(), MaterialDescription::REF_EMBEDDED);
	EXPECT_FALSE(d.filename().isValid());
	// the empty material takes the entry's name and colour
	EXPECT_EQ(ownName(d), "Brick");
	EXPECT_EQ(d.material().m_identification.m_color.toHtmlString(), "#ff102030");

	// A non-empty path switches it back to external.
	d.setFilename(Path("/db/Other_2.m6"));
	EXPECT_EQ(d.referenceState(), MaterialDescription::REF_EXTERNAL);
	EXPECT_EQ(d.filename(), Path("/db/Other_2.m6"));

	// a material with a name of its own keeps it
	MM::Material m;
	m.m_identification.m_name.setEncodedString("en:Concrete|de:Beton");
	// Constructing from a material, name and colour leaves the reference state unset.
	MaterialDescription named(m, "Entry", ARX::Color(1, 2, 3, 255));
	EXPECT_EQ(named.referenceState(), MaterialDescription::REF_UNSET);
	// On switching to embedded, the material keeps its own name but takes the entry's colour.
	named.setInternalReference();
	EXPECT_EQ(named.material().m_identification.m_name.string("en", false), "Concrete");
	EXPECT_EQ(named.material().m_identification.m_color.m_red, 1);

	// clear keeps the used flag and the state
	named.setUsed(true);
	// clear empties the name, the colour and the material's name, but keeps the used flag and the
	// state.
	named.clear();
	EXPECT_TRUE(named.isUsed());
	EXPECT_EQ(named.referenceState(), MaterialDescription::REF_EMBEDDED);
	EXPECT_EQ(named.name(), "");
	EXPECT_EQ(named.color().m_alpha, 0);
	EXPECT_EQ(ownName(named), "");
}

TEST(MaterialDescription, ReadsAndWritesMaterialFiles) {
	CaptureMessages quiet;
	testing_support::TempDir tmp;
	ASSERT_TRUE(Path::copy(material_test::fixture("concrete_1003.m6"), tmp / "concrete_1003.m6"));
	// Maps a placeholder name to the directory it stands for when paths are resolved.
	const std::map<std::string, Path> placeholders = {{"MATERIALS_DIR", tmp.path()}};

	MaterialDescription d;
	ASSERT_TRUE(d.readFromSection("[MATERIAL]\n  EXTERNAL = $(MATERIALS_DIR)/concrete_1003.m6\n  NAME = C\n"));
	// Loading the file replaces the entry's name with the material's name in the requested
	// language and its colour with the file's colour; the path and state stay.
	EXPECT_TRUE(d.readMaterialFromFile(placeholders, "de"));
	EXPECT_EQ(d.name(), "Beton C30/37");
	EXPECT_EQ(d.color().toHtmlString(), "#ff8c8c8c");
	EXPECT_EQ(d.material().m_id, 1003u);
	EXPECT_NEAR(d.material().m_paraStorage[MM::Material::MP_THETA_POR].value, 0.15, 1e-12);
	EXPECT_EQ(d.filename(), Path("$(MATERIALS_DIR)/concrete_1003.m6"));
	EXPECT_EQ(d.referenceState(), MaterialDescription::REF_EXTERNAL);
	// a language the name lacks falls back to the whole text
	EXPECT_TRUE(d.readMaterialFromFile(placeholders, "fr"));
	EXPECT_EQ(d.name(), "en:Concrete C30/37|de:Beton C30/37");

	MaterialDescription missing;
	ASSERT_TRUE(missing.readFromSection("[MATERIAL]\n  EXTERNAL = $(MATERIALS_DIR)/none_1.m6\n  NAME = N\n"));
	// A file that does not exist gives false and leaves the entry's name and colour as they were.
	EXPECT_FALSE(missing.readMaterialFromFile(placeholders, "en"));
	EXPECT_EQ(missing.name(), "N");
	EXPECT_EQ(missing.color().toHtmlString(), "#ff00ff00");

	// an embedded material written out becomes a reference to the file
	MaterialDescription embedded;
	ASSERT_TRUE(embedded.readFromSection(std::string("[MATERIAL]\n") + material_test::PLASTER));
	// Name and colour are reset to the defaults so that writing the reference fills them from the
	// material, using its English name.
	embedded.setName("");
	embedded.setColor(MaterialDescription().color());
	// Saves the material to the resolved path and turns the entry into a reference to that file.
	embedded.writeMaterialAsExternalReference(Path("$(MATERIALS_DIR)/plaster_1200.m6"), placeholders, "en");
	EXPECT_TRUE((tmp / "plaster_1200.m6").isFile());
	EXPECT_EQ(embedded.filename(), Path("$(MATERIALS_DIR)/plaster_1200.m6"));
	EXPECT_EQ(embedded.referenceState(), MaterialDescription::REF_EXTERNAL);
	EXPECT_EQ(embedded.name(), "Test plaster");
	EXPECT_EQ(embedded.color().toHtmlString(), "#ff808080");

	// the file-level XML operations need an existing path
	MaterialDescription x;
	// Reading through a path that resolves to no file fails.
	EXPECT_FALSE(x.readXML(Path("$(MATERIALS_DIR)/none_1.m6"), placeholders));
	EXPECT_TRUE(x.readXML(Path("$(MATERIALS_DIR)/plaster_1200.m6"), placeholders));
	EXPECT_EQ(x.filename(), Path("$(MATERIALS_DIR)/plaster_1200.m6"));
	EXPECT_NEAR(x.material().m_paraStorage[MM::Material::MP_RHO].value, 1500, 1e-9);
	// Writing to a file that does not exist yet fails and creates nothing.
	EXPECT_FALSE(x.writeXML(tmp / "new_1201.m6"));
	EXPECT_FALSE((tmp / "new_1201.m6").exists());
	// Overwrites the existing concrete file with the plaster data, which is why the density read
	// back is 1500.
	EXPECT_TRUE(x.writeXML(Path("$(MATERIALS_DIR)/concrete_1003.m6"), placeholders));
	MM::Material back;
	back.read(tmp / "concrete_1003.m6");
	EXPECT_NEAR(back.m_paraStorage[MM::Material::MP_RHO].value, 1500, 1e-9);
}

// Only an external entry adds a MaterialReference element, with the entry's name as attribute and
// its path as text; an embedded entry returns false and adds nothing.
TEST(MaterialDescription, XmlReferenceOfExternalEntriesOnly) {
	CaptureMessages quiet;
	TiXmlElement parent("Materials");
	MaterialDescription external;
	ASSERT_TRUE(external.readFromSection("[MATERIAL]\n  EXTERNAL = $(MATERIALS_DIR)/Brick_1.m6\n  NAME = Brick\n"));
	EXPECT_TRUE(external.writeXML(&parent));
	MaterialDescription embedded;
	ASSERT_TRUE(embedded.readFromSection(std::string("[MATERIAL]\n") + material_test::PLASTER));
	EXPECT_FALSE(embedded.writeXML(&parent));

	const TiXmlElement* ref = parent.FirstChildElement();
	ASSERT_NE(ref, nullptr);
	EXPECT_STREQ(ref->Value(), "MaterialReference");
	ASSERT_NE(ref->Attribute("name"), nullptr);
	EXPECT_STREQ(ref->Attribute("name"), "Brick");
	ASSERT_NE(ref->GetText(), nullptr);
	EXPECT_STREQ(ref->GetText(), "$(MATERIALS_DIR)/Brick_1.m6");
	// The single child shows that the embedded entry added no element.
	EXPECT_EQ(ref->NextSiblingElement(), nullptr);
}

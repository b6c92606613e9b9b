/*
 * Checks how materials are read from and written to files in the current form with a header line,
 * in the older form without one, and as text embedded in a project. Each test reads fixtures or
 * writes small files into a TempDir, then compares the results with materialDifference or byte for
 * byte. Errors are caught with thrown(), and texts() turns them into a list of messages that tests
 * compare with exact expected stacks, whose last entry is the outermost wrapper. CaptureMessages
 * collects warnings and progress messages so tests can check that they did or did not appear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <unistd.h>

#include "../support/CaptureMessages.h"
#include "../support/Thrown.h"
#include "MaterialTestSupport.h"
#include "arx/Exception.h"
#include "arx/MessageHandler.h"
#include "mm/MM_Material.h"
#include "mm/MM_MaterialComparison.h"
#include "mm/MM_MaterialFile.h"

using material_test::fileBytes;
using material_test::fixture;
using material_test::PLASTER;
using material_test::FIXTURES;
using material_test::TempDir;
using material_test::writeBytes;
using MM::Material;
using testing_support::CaptureMessages;

namespace {

// Sixteen header characters and a line feed make 17 bytes, which is why the tests below cut the
// body off with substr(17).
const std::string HEADER = std::string("Z6MARLZ! 006.001") + '\n';

/// Texts of the exception's entries, oldest first.
std::vector<std::string> texts(const ARX::Exception& ex) {
	// The tests below expect the innermost cause first and the outermost "Error reading material
	// from file" entry last, so the stored order is kept as it is.
	std::vector<std::string> t;
	for (const ARX::Exception::MsgInfo& e : ex.entries())
		t.push_back(e.what);
	return t;
}

/// A header group from its four characters, first character lowest.
unsigned int group(const char* chars) {
	// For group(" 006"), the space goes into bits 0 to 7, the two '0' characters into bits 8 to
	// 23, and '6' into bits 24 to 31. Each char is cast to unsigned char first so that a byte
	// above 127 cannot sign-extend into the higher bytes.
	unsigned int g = 0;
	for (int i = 0; i < 4; ++i)
		g |= static_cast<unsigned int>(static_cast<unsigned char>(chars[i])) << (8 * i);
	return g;
}

/// A small complete material in the current form, without its header line.
const std::string SMALL_MATERIAL = std::string(PLASTER) + R"([MOISTURE_STORAGE]
  FUNCTION                 = Theta_l(pC)_de
    0     4     6     8     12
    0.25  0.2   0.1   0.02  0
)";

} // namespace

// The major version comes from the first group and the minor from the second, packed as major *
// 256 + minor, so 6.1 gives 0x601 and 123.045 gives 31533.
TEST(MaterialFile, VersionEncoding) {
	EXPECT_EQ(MM::fromASCIIEncoding(group(" 006"), group(".001")), 0x601u);
	EXPECT_EQ(MM::fromASCIIEncoding(group(" 123"), group(".045")), 123u * 256 + 45);
	// the leading byte of each group is not looked at
	EXPECT_EQ(MM::fromASCIIEncoding(group("x006"), group("y001")), 0x601u);
	unsigned int first = 0;
	unsigned int second = 0;
	MM::toASCIIEncoding(0x0500, first, second);
	EXPECT_EQ(first, group(" 005"));
	EXPECT_EQ(second, group(".000"));
	// A round trip through the version constant shows that written headers carry 6.1, which the
	// round-trip tests expect when they read files back.
	MM::toASCIIEncoding(MM::MATERIAL_FILE_VERSION, first, second);
	EXPECT_EQ(MM::fromASCIIEncoding(first, second), 0x601u);
}

// A written file must be exactly HEADER followed by the unindented section text from toString(0,
// false).
TEST(MaterialFile, WrittenFileStartsWithTheHeaderLine) {
	CaptureMessages capture;
	TempDir dir;
	Material m;
	m.read(fixture("solid_brick_1001.m6"));
	m.write(dir / "solid_brick_1001.m6", false, false);
	const std::string bytes = fileBytes(dir / "solid_brick_1001.m6");
	// substr(17) throws out_of_range on a shorter string, so this guard turns a truncated file
	// into a test failure instead.
	ASSERT_GE(bytes.size(), 17u);
	EXPECT_EQ(bytes.substr(0, 17), HEADER);
	// the rest of the file is the section text of the project embedding
	EXPECT_EQ(bytes.substr(17), m.toString(0, false));
}

TEST(MaterialFile, EveryFixtureSurvivesTextAndFileRoundTrips) {
	CaptureMessages capture;
	TempDir dir;
	for (const char* name : FIXTURES) {
		SCOPED_TRACE(name);
		Material read;
		read.read(fixture(name));

		// embedded in a project: section text without header
		Material embedded;
		// Indentation 4 gives the embedded form, and fromString must read it back. Only content is
		// compared because the text carries neither file name nor ID, as the next two checks
		// confirm.
		embedded.fromString(read.toString(4, false), false);
		EXPECT_EQ(MM::materialDifference(read, embedded, MM::MCS_CONTENT), "");
		EXPECT_TRUE(embedded.m_filename.str().empty());
		EXPECT_EQ(embedded.m_id, 0u);

		// written and read again; the file keeps the fixture's name
		const ARX::Path target = dir / ARX::Path(name).withoutExtension().filename().str();
		read.write(target, false, false);
		Material reread;
		reread.read(read.m_filename);
		// A .mat fixture is read as version 5.6 but written back as 6.1, so for those only content
		// is compared; .m6 fixtures must match in every field.
		const bool olderForm = ARX::Path(name).extension() == "mat";
		EXPECT_EQ(MM::materialDifference(read, reread, olderForm ? MM::MCS_CONTENT : MM::MCS_ALL), "");
		EXPECT_EQ(reread.m_versionMajor, 6u);
		EXPECT_EQ(reread.m_versionMinor, 1u);

		// a second pass writes the same file
		const std::string first = fileBytes(read.m_filename);
		reread.write(reread.m_filename, false, false);
		EXPECT_EQ(fileBytes(reread.m_filename), first);
	}
}

TEST(MaterialFile, FixturesReadAsWritten) {
	CaptureMessages capture;
	Material brick;
	brick.read(fixture("solid_brick_1001.m6"));
	EXPECT_EQ(brick.m_id, 1001u);
	EXPECT_EQ(brick.m_versionMajor, 6u);
	EXPECT_EQ(brick.m_versionMinor, 1u);
	EXPECT_EQ(brick.m_anisotropy, MM::MD_U);
	EXPECT_EQ(brick.m_identification.m_name.string("de", false), "Vollziegel");
	EXPECT_DOUBLE_EQ(brick.m_paraStorage[Material::MP_RHO].value, 1750);
	EXPECT_DOUBLE_EQ(brick.m_paraMechanical[Material::MP_ALPHA].value, 5e-6); // 0.005 mm/mK in 1/K
	ASSERT_EQ(brick.m_moistureStorage.m_modelData.count("GAUSS"), 1u);
	EXPECT_EQ(brick.m_moistureStorage.m_modelData.at("GAUSS").strings("GAUSS_Wi"), "0.8 0.2");
	// a comment line with ";" inside the storage section and one with "#"
	// inside the heat transport section are passed over
	EXPECT_EQ(brick.m_thermalTransport[MM::MD_U].m_functions[MM::ThermalTransport::F_lambda_Theta_l].size(),
	          4u);
	// The brick's conductivity table keeps all 9 points even though comment lines sit between the
	// sections.
	EXPECT_EQ(brick.m_moistureTransport[MM::MD_U].m_functions[MM::MoistureTransport::F_lgKl].size(), 9u);

	Material wool;
	wool.read(fixture("mineral_wool_1002.m6"));
	EXPECT_EQ(wool.m_anisotropy, MM::MD_V);
	EXPECT_EQ(wool.m_thermalTransport[MM::MD_V].m_functions[MM::ThermalTransport::F_lambda_T].size(), 5u);
	// An exact comparison, so no flag other than WATER_TIGHT may be set.
	EXPECT_EQ(wool.m_identification.m_flags, unsigned(MM::MaterialIdentification::WATER_TIGHT));

	Material foil;
	foil.read(fixture("vapour_retarder_1004.m6"));
	EXPECT_EQ(
	    foil.m_vaporContactResistanceModel.m_functions[MM::VaporContactResistanceModel::F_sd_neg].size(), 5u);
	EXPECT_DOUBLE_EQ(
	    foil.m_vaporContactResistanceModel.m_para[MM::VaporContactResistanceModel::P_SCALING_B_POS], -0.4);
}

TEST(MaterialFile, OlderFormWithoutHeader) {
	CaptureMessages capture;
	Material m;
	// The .mat file has no header line, yet a version of 5.6 is still reported. The ID comes from
	// the "_1006" suffix, and the name-format warning is not raised for the older extension.
	m.read(fixture("lime_plaster_1006.mat"));
	EXPECT_EQ(m.m_versionMajor, 5u);
	EXPECT_EQ(m.m_versionMinor, 6u);
	EXPECT_EQ(m.m_id, 1006u);
	EXPECT_FALSE(capture.contains("Invalid format for material file", ARX::MSG_WARNING));
	EXPECT_EQ(m.m_identification.m_name.langStrings().at("all"), "Lime plaster");
	EXPECT_EQ(m.m_identification.m_hatching, 9); // from the category PLASTER
	// older keywords of the base parameters
	EXPECT_DOUBLE_EQ(m.m_paraStorage[Material::MP_CE].value, 850);
	EXPECT_EQ(m.m_paraStorage[Material::MP_THETA_POR].name, "THETA_POR");
	EXPECT_EQ(m.m_paraTransport[Material::MP_KG].name, "KG");
	// The deprecated keyword still fills the current parameter, which was checked just above, and
	// also causes a warning.
	EXPECT_TRUE(capture.contains("Keyword 'CET' is deprecated (new -> 'CE').", ARX::MSG_WARNING));
	EXPECT_EQ(m.m_moistureStorage.m_storageType, MM::MoistureStorage::MST_PC_SPLINE);
	EXPECT_EQ(m.m_moistureTransport[MM::MD_U].m_liquidModel, MM::MoistureTransport::LM_KL);

	// blank lines and comments in front of "[MATERIAL]" are passed over
	TempDir dir;
	// The same body is written three times, bare, after blank and comment lines with an indented
	// "[MATERIAL]" line, and after a comment only. All three must give the same content.
	const std::string body =
	    "[IDENTIFICATION]\n  MATERIAL_NAME = X\n  COLOR = #ff101010\n[GENERAL]\n  RHO = 1000 kg/m3\n";
	writeBytes(dir / "a_1.mat", body);
	writeBytes(dir / "b_1.mat", "\n; older file\n   \n  [MATERIAL]\n" + body);
	writeBytes(dir / "c_1.mat", "; a comment\n\n" + body);
	Material a, b, c;
	a.read(dir / "a_1.mat");
	b.read(dir / "b_1.mat");
	c.read(dir / "c_1.mat");
	EXPECT_EQ(MM::materialDifference(a, b, MM::MCS_CONTENT), "");
	EXPECT_EQ(MM::materialDifference(a, c, MM::MCS_CONTENT), "");
	EXPECT_DOUBLE_EQ(b.m_paraStorage[Material::MP_RHO].value, 1000);

	// A file of only comments and blank lines gives exactly two entries: the inner "Bad header"
	// and the outer wrapper naming the path.
	writeBytes(dir / "d_1.mat", "; only comments\n\n;; and blank lines, more than sixteen bytes\n\n");
	const ARX::Exception ex = testing_support::thrown([&] { Material().read(dir / "d_1.mat"); });
	EXPECT_EQ(texts(ex),
	          (std::vector<std::string>{"Bad header in material file.", "Error reading material from file '" +
	                                                                        (dir / "d_1.mat").str() + "'."}));
}

// A trailing "_<number>" in the name becomes the ID. An .m6 name without one leaves the ID at 0
// and warns, while a .mat name without one gives no warning.
TEST(MaterialFile, IdFromTheFileName) {
	CaptureMessages capture;
	TempDir dir;
	const std::string text = fileBytes(fixture("air_layer_1005.m6"));
	struct Case {
		const char* name;
		unsigned int id;
		bool warned;
	};
	const Case cases[] = {
	    {"brick_123.m6", 123, false},
	    {"air.m6", 0, true},
	    {"air_x.m6", 0, true},
	    {"air.mat", 0, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// The messages are cleared for each case so that contains() only sees the warnings from
		// this case's read.
		capture.clear();
		writeBytes(dir / c.name, text);
		Material m;
		m.read(dir / c.name);
		EXPECT_EQ(m.m_id, c.id);
		// The path that was given is kept as m_filename whatever the name format.
		EXPECT_EQ(m.m_filename, dir / c.name);
		EXPECT_EQ(
		    capture.contains("Invalid format for material file, '<name>_xxx.m6' expected, with xxx as ID "
		                     "number. Filename was '" +
		                         (dir / c.name).str() + "'.",
		                     ARX::MSG_WARNING),
		    c.warned);
	}
}

TEST(MaterialFile, HeaderVariants) {
	CaptureMessages capture;
	TempDir dir;
	// The fixture's 17-byte header is cut off so that each case can put its own header in front of
	// an unchanged body.
	const std::string body = fileBytes(fixture("air_layer_1005.m6")).substr(17);

	// only the digit positions of the version count
	writeBytes(dir / "a_1.m6", "Z6MARLZ!x007y002\n" + body);
	Material a;
	a.read(dir / "a_1.m6");
	EXPECT_EQ(a.m_versionMajor, 7u);
	EXPECT_EQ(a.m_versionMinor, 2u);

	// A change in the eighth magic character alone is enough to be refused, with a two-entry
	// stack.
	writeBytes(dir / "b_1.m6", "Z6MARLZ? 006.001\n" + body);
	EXPECT_EQ(
	    texts(testing_support::thrown([&] { Material().read(dir / "b_1.m6"); })),
	    (std::vector<std::string>{"Wrong second magic number in V6 - ASCII material file!",
	                              "Error reading material from file '" + (dir / "b_1.m6").str() + "'."}));

	// shorter than the header, also in the older form
	writeBytes(dir / "c_1.m6", "[GENERAL]\n");
	// The inner entries for a file this short are not pinned down. Only the outer wrapper is
	// compared, and at least one inner entry is required.
	const std::vector<std::string> shortFile =
	    texts(testing_support::thrown([&] { Material().read(dir / "c_1.m6"); }));
	ASSERT_GE(shortFile.size(), 2u);
	EXPECT_EQ(shortFile.back(), "Error reading material from file '" + (dir / "c_1.m6").str() + "'.");

	// a missing file is reported without the reader's entry
	EXPECT_EQ(texts(testing_support::thrown([&] { Material().read(dir / "missing_1.m6"); })),
	          (std::vector<std::string>{"Cannot open file: '" + (dir / "missing_1.m6").str() + "'"}));
}

// Writing in binary form replaces the extension with ".m6b" and stores only a 16-byte header:
// eight magic characters and eight further bytes, with no material data. Unlike a missing file,
// reading it gives the "Cannot open file" entry together with the reader's wrapper.
TEST(MaterialFile, BinaryKindIsWrittenAsHeaderAndRefusedWhenRead) {
	CaptureMessages capture;
	TempDir dir;
	Material m;
	m.read(fixture("air_layer_1005.m6"));
	m.write(dir / "air_layer_1005.m6", true, false);
	EXPECT_EQ(m.m_filename, dir / "air_layer_1005.m6b");
	const std::string expected = std::string("Z6MBRLZ!") + std::string("\x06\x01\0\0\0\0\0\0", 8);
	EXPECT_EQ(fileBytes(dir / "air_layer_1005.m6b"), expected);
	EXPECT_EQ(texts(testing_support::thrown([&] { Material().read(dir / "air_layer_1005.m6b"); })),
	          (std::vector<std::string>{"Cannot open file: '" + (dir / "air_layer_1005.m6b").str() + "'",
	                                    "Error reading material from file '" +
	                                        (dir / "air_layer_1005.m6b").str() + "'."}));
	// the older reader tries it as a headerless file and finds no sections
	EXPECT_THROW(Material().readOld(dir / "air_layer_1005.m6b"), ARX::Exception);
}

// write() changes a ".mat" target to ".m6" and never creates the .mat file. The progress message
// names the previous m_filename, here the fixture path, and not the target that was passed in.
TEST(MaterialFile, WritingRenamesToTheMaterialExtension) {
	CaptureMessages capture;
	TempDir dir;
	Material m;
	m.read(fixture("lime_plaster_1006.mat"));
	// The messages from reading are cleared so that only the write's progress message is looked
	// for.
	capture.clear();
	m.write(dir / "lime_plaster_1006.mat", false, false);
	EXPECT_EQ(m.m_filename, dir / "lime_plaster_1006.m6");
	EXPECT_TRUE((dir / "lime_plaster_1006.m6").isFile());
	EXPECT_FALSE((dir / "lime_plaster_1006.mat").exists());
	EXPECT_TRUE(capture.contains("Renaming material file name '" + fixture("lime_plaster_1006.mat").str() +
	                                 "' to '" + (dir / "lime_plaster_1006.m6").str() + "'.\n",
	                             ARX::MSG_PROGRESS));

	// the right extension already: no message
	capture.clear();
	m.write(dir / "lime_plaster_1006.m6", false, false);
	EXPECT_FALSE(capture.contains("Renaming", ARX::MSG_PROGRESS));

	// writeXML keeps the name it was given
	m.writeXML(dir / "lime_plaster_1006.xml");
	EXPECT_EQ(m.m_filename, dir / "lime_plaster_1006.xml");
	EXPECT_TRUE((dir / "lime_plaster_1006.m6").isFile());
}

// An empty path fails with a single entry, and so does a directory that does not exist. Neither is
// wrapped.
TEST(MaterialFile, WriteFailures) {
	CaptureMessages capture;
	TempDir dir;
	Material m;
	m.read(fixture("concrete_1003.m6"));

	EXPECT_EQ(texts(testing_support::thrown([&] { m.write(ARX::Path(), false, false); })),
	          (std::vector<std::string>{"No filename given."}));

	const ARX::Path noDirectory = dir / "missing" / "concrete_1003.m6";
	EXPECT_EQ(texts(testing_support::thrown([&] { m.write(noDirectory, false, false); })),
	          (std::vector<std::string>{"Couldn't write material file '" + noDirectory.str() + "'."}));

	// the file opens, but the data cannot be stored: a full device
	if (ARX::Path("/dev/full").exists()) {
		const ARX::Path full = dir / "full_1.m6";
		// symlink is POSIX. Writing through the link opens /dev/full, where the open succeeds but
		// storing the data fails, so the writer must check the stream after writing and not only
		// after opening.
		ASSERT_EQ(symlink("/dev/full", full.str().c_str()), 0);
		EXPECT_EQ(texts(testing_support::thrown([&] { m.write(full, false, false); })),
		          (std::vector<std::string>{"Couldn't write material file '" + full.str() + "'."}));
	}
}

// Anisotropy is derived from the direction suffixes of the sections that are present: a "_V"
// section alone gives MD_V.
TEST(MaterialFile, AnisotropyFromTheSectionsPresent) {
	CaptureMessages capture;
	const std::string base = SMALL_MATERIAL;

	Material v;
	v.fromString(base + "[HEAT_TRANSPORT_V]\n  FUNCTION = lambda(T)\n    0 20\n    0.5 0.52\n", false);
	EXPECT_EQ(v.m_anisotropy, MM::MD_V);

	TempDir dir;
	// The W case is read from a file so that the wrapper entries, which name the path, can be
	// checked. There are two of them, from the file reader and from read().
	writeBytes(dir / "w_1.m6",
	           HEADER + base + "[HEAT_TRANSPORT_W]\n  FUNCTION = lambda(T)\n    0 20\n    0.5 0.52\n");
	const std::string path = (dir / "w_1.m6").str();
	EXPECT_EQ(
	    texts(testing_support::thrown([&] { Material().read(dir / "w_1.m6"); })),
	    (std::vector<std::string>{"Found W-direction parameters but no V-direction parameters are given. "
	                              "Invalid anisotropic material format!",
	                              "Error reading material file '" + path + "'.",
	                              "Error reading material from file '" + path + "'."}));
}

TEST(MaterialFile, FailureDeepInsideASectionCarriesTheWholePath) {
	CaptureMessages capture;
	TempDir dir;
	const std::string path = (dir / "bad_1.m6").str();

	// a table with more x than y values
	writeBytes(dir / "bad_1.m6",
	           HEADER + SMALL_MATERIAL +
	               "[MOISTURE_TRANSPORT]\n  FUNCTION = lgKl(Theta_l)\n    0 0.1 0.25\n    -15 -9\n");
	// The number of inner entries is not fixed. The last three are pinned, and the function name
	// must appear somewhere in the stack.
	const std::vector<std::string> reading =
	    texts(testing_support::thrown([&] { Material().read(dir / "bad_1.m6"); }));
	ASSERT_GE(reading.size(), 4u);
	EXPECT_EQ(reading[reading.size() - 1], "Error reading material from file '" + path + "'.");
	EXPECT_EQ(reading[reading.size() - 2], "Error reading material file '" + path + "'.");
	EXPECT_EQ(reading[reading.size() - 3], "Error reading moisture transport material data!");
	EXPECT_NE(std::find_if(reading.begin(), reading.end(),
	                       [](const std::string& t) { return t.find("lgKl(Theta_l)") != std::string::npos; }),
	          reading.end());

	// a relative table whose base parameter is missing fails in the preparation
	writeBytes(dir / "bad_1.m6",
	           HEADER + SMALL_MATERIAL +
	               "[MOISTURE_TRANSPORT]\n  FUNCTION = lgKl(Theta_l)\n    0 0.5 1\n    -8 -3 0\n");
	EXPECT_EQ(
	    texts(testing_support::thrown([&] { Material().read(dir / "bad_1.m6"); })),
	    (std::vector<std::string>{"Require KLEFF parameter for denormalization of Kl_Thetal spline.",
	                              "Error initializing moisture transport functionality for calculation.",
	                              "Error initializing material 'Test plaster'.",
	                              "Error reading material file '" + path + "'.",
	                              "Error reading material from file '" + path + "'."}));

	// the indentation of the messages is back where it was
	EXPECT_EQ(capture.m_indentation, 0);
}

TEST(MaterialFile, FromStringNamesTheMaterialWhenThereIsNoFile) {
	CaptureMessages capture;
	// The heat transport table has an x row but no y row.
	const std::string bad =
	    std::string(SMALL_MATERIAL) + "[HEAT_TRANSPORT]\n  FUNCTION = lambda(T)\n    0 20\n";
	const std::vector<std::string> stack =
	    texts(testing_support::thrown([&] { Material().fromString(bad, false); }));
	ASSERT_FALSE(stack.empty());
	// With no file name, the outer entry names the material by its IDENTIFICATION name.
	EXPECT_EQ(stack.back(), "Error reading material 'Test plaster'.");

	// fromString keeps file name, ID and version as they were
	Material m;
	// The file name and ID are set by hand. fromString leaves them alone, and the version stays 0
	// because the text has no header line.
	m.m_filename = ARX::Path("/data/plaster_77.m6");
	m.m_id = 77;
	m.fromString(SMALL_MATERIAL, false);
	EXPECT_EQ(m.m_filename, ARX::Path("/data/plaster_77.m6"));
	EXPECT_EQ(m.m_id, 77u);
	EXPECT_EQ(m.m_versionMajor, 0u);
	EXPECT_DOUBLE_EQ(m.m_paraStorage[Material::MP_RHO].value, 1500);

	const std::vector<std::string> named = texts(testing_support::thrown([&] { m.fromString(bad, false); }));
	// Once a file name is set, the outer entry names the file instead of the material.
	EXPECT_EQ(named.back(), "Error reading material file '/data/plaster_77.m6'.");
}

TEST(MaterialFile, OlderReaderGivesTheSameMaterial) {
	CaptureMessages capture;
	for (const char* name : FIXTURES) {
		SCOPED_TRACE(name);
		Material a, b;
		a.read(fixture(name));
		b.readOld(fixture(name));
		EXPECT_EQ(MM::materialDifference(a, b, MM::MCS_ALL), "");
	}
	// readOld reports a missing file with a single entry, as read does.
	EXPECT_EQ(texts(testing_support::thrown([] { Material().readOld(fixture("missing_1.m6")); })),
	          (std::vector<std::string>{"Cannot open file: '" + fixture("missing_1.m6").str() + "'"}));
}

TEST(MaterialFile, WriteAllWritesEverySection) {
	CaptureMessages capture;
	Material m;
	m.read(fixture("air_layer_1005.m6"));
	const std::string all = m.toString(0, true);
	for (const char* section :
	     {"[IDENTIFICATION]", "[STORAGE_BASE_PARAMETERS]", "[TRANSPORT_BASE_PARAMETERS]",
	      "[MECHANICAL_BASE_PARAMETERS]", "[THERMAL_STORAGE]", "[MOISTURE_STORAGE]", "[MOISTURE_TRANSPORT]",
	      "[HEAT_TRANSPORT]", "[AIR_TRANSPORT]", "[VAPOR_CONTACT_RESISTANCE]"}) {
		SCOPED_TRACE(section);
		EXPECT_NE(all.find(section), std::string::npos);
	}
	// The air layer is isotropic, so even writeAll emits no "_V" sections, and MEASURED_DATA is
	// not written either way.
	EXPECT_EQ(all.find("_V]"), std::string::npos);
	EXPECT_EQ(all.find("[MEASURED_DATA]"), std::string::npos);
	// without writeAll only what the air layer has
	const std::string some = m.toString(0, false);
	EXPECT_EQ(some.find("[MOISTURE_STORAGE]"), std::string::npos);
	EXPECT_EQ(some.find("[VAPOR_CONTACT_RESISTANCE]"), std::string::npos);
	// embedded text is indented
	EXPECT_EQ(m.toString(4, false).substr(0, 21), "\n    [IDENTIFICATION]");
}

TEST(MaterialFile, ControlByteInAModelKeywordIsRefused) {
	CaptureMessages capture;
	TempDir dir;
	const ARX::Path file = dir / "plaster_1.m6";
	writeBytes(file, HEADER + std::string(PLASTER) + R"([HEAT_TRANSPORT]
  FUNCTION = lambda(Theta_l)
    0 0.1 0.25
    0.5 0.9 1.6
  [MODEL]
    TYPE = LINEAR
    SLOPE = 4.4
)");
	// The first read and write turn the hand-written text into the writer's own layout, and from
	// then on a read and a write must reproduce it exactly.
	Material first;
	first.read(file);
	first.write(file, false, false);
	const std::string written = fileBytes(file);

	// a material as we write it reads and writes back byte for byte
	Material again;
	again.read(file);
	again.write(file, false, false);
	EXPECT_EQ(fileBytes(file), written);

	// the same with a zero byte ending a keyword of the model block: kept, it
	// would be written back as a FUNCTION line, and the material would no
	// longer read
	const std::string slope = "    SLOPE                    = 4.4\n";
	// The SLOPE line is looked for in the writer's padded layout so that the bad line can be put
	// inside the model block.
	const std::size_t at = written.find(slope);
	ASSERT_NE(at, std::string::npos);
	// The length of 19 is given explicitly so that the zero byte after "FUNCTION" is kept; as a C
	// string the literal would stop there.
	const std::string badLine("    FUNCTION\0 = abc", 19);
	writeBytes(file, written.substr(0, at) + badLine + "\n" + written.substr(at));
	const std::vector<std::string> reading = texts(testing_support::thrown([&] { Material().read(file); }));
	ASSERT_GE(reading.size(), 3u);
	// The innermost entry quotes the whole line, zero byte included.
	EXPECT_EQ(reading.front(), "Expected keyword, got '" + badLine + "'!");
	EXPECT_EQ(reading.back(), "Error reading material from file '" + file.str() + "'.");
}

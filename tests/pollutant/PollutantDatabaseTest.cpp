/*
 * Checks how the pollutant database text format is read and written. The checks cover splitting
 * text into entries at a keyword line, the table reader, PollutantLibrary::readDatabase on fixture
 * and temporary files, and writeDatabase with its round trip. readFixture reports a failed read as
 * a test failure but still returns the library, so later checks run on whatever was read. Expected
 * error texts are built with vocEntry and entryFailure, so each case states the exact message: the
 * entry reader's reason and entry, then the table reader's line naming the table. Standard error
 * and the message handler are captured where warnings or errors are checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/CaptureMessages.h"
#include "../support/TempDir.h"
#include "PollutantTestSupport.h"
#include "arx/MessageHandler.h"
#include "pollutant/PollutantDatabase.h"
#include "pollutant/PollutantLibrary.h"

using POLLUTANT_LIB::PollutantLibrary;
using POLLUTANT_LIB::VocData;
using POLLUTANT_LIB::VocMaterialData;
using pollutant_test::CaptureStderr;
using pollutant_test::fileBytes;
using pollutant_test::fixture;
using testing_support::CaptureMessages;
using testing_support::TempDir;

namespace {

/// A VOC_DATA entry as the broken fixture files hold it (undefined texts).
std::string vocEntry(const std::string& name, const std::string& M, const std::string& rhoLiquid,
                     const std::string& rhosatT, const std::string& rhosat, const std::string& dairT,
                     const std::string& dair) {
	// The identifier follows the keyword after two blanks, and both texts are written as
	// 'undefined', which the entry reader reads as an empty text.
	std::string entry = "ENTITY  " + name + "\n        undefined\n        undefined\n";
	// Empty arguments are left out entirely, so a case can build an entry with lines missing; for
	// example, tolueneEntry with dairT and dair empty ends right after the saturation table.
	for (const std::string* line : {&M, &rhoLiquid, &rhosatT, &rhosat, &dairT, &dair})
		if (!line->empty())
			entry += "        " + *line + "\n";
	return entry;
}

// Name and a valid two-point saturation table are fixed, so a case varies only the molar mass, the
// liquid density and the diffusion table.
std::string tolueneEntry(const std::string& M, const std::string& rhoLiquid, const std::string& dairT,
                         const std::string& dair) {
	return vocEntry("Toluene", M, rhoLiquid, "273.15  313.15", "0.036  0.279", dairT, dair);
}

/// The message of a failing entry: the entry reader's text, then the table reader's.
std::string entryFailure(const std::string& reason, const std::string& entry, const std::string& table) {
	// The entry appears twice: once after the reason and once after 'Entry was:'. The reasons end
	// in a line feed and two blanks, so the first copy starts indented by two.
	return reason + entry +
	       "\n\n[POLLUTANT_LIB::read_table]  Error reading entry from in data base table: '" + table +
	       "'. Entry was:\n" + entry + "\n";
}

// Points are compared exactly, not within a tolerance, because the round trip through the writer
// is expected to give back the very values that were read.
void expectSameSpline(const ARX::LinearSpline& a, const ARX::LinearSpline& b) {
	EXPECT_EQ(a.m_x, b.m_x);
	EXPECT_EQ(a.m_y, b.m_y);
}

// Sizes are asserted before each loop, so b is never indexed past its end; records are compared in
// order, and material names as a set.
void expectSameRecords(const PollutantLibrary& a, const PollutantLibrary& b) {
	ASSERT_EQ(a.vocData().size(), b.vocData().size());
	for (std::size_t i = 0; i < a.vocData().size(); ++i) {
		const VocData& x = a.vocData()[i];
		const VocData& y = b.vocData()[i];
		SCOPED_TRACE(x.m_name);
		EXPECT_EQ(x.m_name, y.m_name);
		EXPECT_EQ(x.m_text1, y.m_text1);
		EXPECT_EQ(x.m_text2, y.m_text2);
		EXPECT_EQ(x.m_M, y.m_M);
		EXPECT_EQ(x.m_rhoLiquid, y.m_rhoLiquid);
		expectSameSpline(x.m_rhosat, y.m_rhosat);
		expectSameSpline(x.m_Dair, y.m_Dair);
	}
	ASSERT_EQ(a.vocMaterialData().size(), b.vocMaterialData().size());
	for (std::size_t i = 0; i < a.vocMaterialData().size(); ++i) {
		const VocMaterialData& x = a.vocMaterialData()[i];
		const VocMaterialData& y = b.vocMaterialData()[i];
		SCOPED_TRACE(x.m_vocName + ", " + x.m_materialName);
		EXPECT_EQ(x.m_vocName, y.m_vocName);
		EXPECT_EQ(x.m_materialName, y.m_materialName);
		EXPECT_EQ(x.m_muFactor, y.m_muFactor);
		EXPECT_EQ(x.m_partCoeff, y.m_partCoeff);
	}
	EXPECT_EQ(a.dbMaterialNames(), b.dbMaterialNames());
}

PollutantLibrary readFixture(const std::string& name) {
	PollutantLibrary lib;
	std::string errmsg;
	EXPECT_TRUE(lib.readDatabase(fixture(name), errmsg)) << errmsg;
	return lib;
}

} // namespace

// Lines starting with '#' in the first column are dropped wherever they are, and any line holding
// the keyword starts a new entry, even one like 'x ENTITY b' that does not begin with it.
TEST(PollutantDatabase, ExplodeCutsEntriesAtTheDelimiterLines) {
	struct Case {
		std::string text;
		bool success;
		std::vector<std::string> entries;
	};
	const Case cases[] = {
	    {"", true, {}},
	    {"ENTITY a\nx\n", true, {"ENTITY a\nx\n"}},
	    {"#c\nENTITY a\n#c2\ny\nx ENTITY b\n", true, {"ENTITY a\ny\n", "x ENTITY b\n"}},
	    // a last line without line feed gets one
	    {"ENTITY a\n\nz", true, {"ENTITY a\n\nz\n"}},
	    // anything but a '#' line before the first entry fails
	    {"x\nENTITY\n", false, {}},
	    {"\nENTITY\n", false, {}},
	    {" #indented\nENTITY\n", false, {}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		// Seeded with a stale element, so a successful call is seen to replace the vector's
		// content rather than append to it.
		std::vector<std::string> entries = {"left over"};
		EXPECT_EQ(POLLUTANT_LIB::explode(c.text, entries, "ENTITY"), c.success);
		// After a failed call the vector's content is not checked.
		if (c.success) {
			EXPECT_EQ(entries, c.entries);
		}
	}
}

// With empty text the call succeeds and empties the two preset records. Text whose first line is
// not the keyword fails with a message naming table and keyword, and the two records stay.
TEST(PollutantDatabase, ReadTableEmptiesTheRecordsAndNamesAMissingKeyword) {
	std::vector<VocMaterialData> records(2);
	std::string errmsg;
	EXPECT_TRUE(POLLUTANT_LIB::read_table("", records, "VOC_MATERIAL_DATA", errmsg));
	EXPECT_TRUE(records.empty());

	records.resize(2);
	EXPECT_FALSE(POLLUTANT_LIB::read_table("   Toluene\nENTITY\n", records, "VOC_MATERIAL_DATA", errmsg));
	EXPECT_EQ(errmsg, "[POLLUTANT_LIB::read_table]  Error in data base table: 'VOC_MATERIAL_DATA', missing "
	                  "keyword 'ENTITY'.\n");
	EXPECT_EQ(records.size(), 2u);

	// the records before a failing entry stay
	errmsg.clear();
	// The second entry has three data lines and lacks the partition coefficient; the first entry
	// has all four.
	const std::string bad = "ENTITY\n   Xylene\n   Gypsum Board\n   1.3\n";
	EXPECT_FALSE(POLLUTANT_LIB::read_table("ENTITY\n   Toluene\n   Gypsum Board\n   1.2\n   350\n" + bad,
	                                       records, "VOC_MATERIAL_DATA", errmsg));
	// One record, not three: the two preset records are gone, and only the complete Toluene entry
	// got in.
	ASSERT_EQ(records.size(), 1u);
	EXPECT_EQ(records[0].m_vocName, "Toluene");
	EXPECT_EQ(errmsg, entryFailure("[VocMatData::read]  Missing data in VOC-Material-Data entry: \n  ", bad,
	                               "VOC_MATERIAL_DATA"));
}

// The fixture has comment lines and CR LF line ends, yet numbers compare exactly and texts carry
// no trailing CR.
TEST(PollutantDatabase, ReadsTheFixtureWithCommentsAndCrLfLines) {
	const PollutantLibrary lib = readFixture("voc_database_crlf.txt");
	ASSERT_EQ(lib.vocData().size(), 3u);
	const VocData& toluene = lib.vocData()[0];
	EXPECT_EQ(toluene.m_name, "Toluene");
	EXPECT_EQ(toluene.m_text1, "Methylbenzene");
	EXPECT_EQ(toluene.m_text2, "aromatic solvent of paints and adhesives");
	EXPECT_EQ(toluene.m_M, 0.092);
	EXPECT_EQ(toluene.m_rhoLiquid, 867);
	EXPECT_EQ(toluene.m_rhosat.m_x, (std::vector<double>{273.15, 283.15, 293.15, 303.15, 313.15}));
	EXPECT_EQ(toluene.m_rhosat.m_y, (std::vector<double>{0.03605, 0.06526, 0.10984, 0.17848, 0.27879}));
	EXPECT_EQ(toluene.m_Dair.m_y, (std::vector<double>{7.2e-06, 8.2e-06, 9.3e-06}));
	EXPECT_EQ(lib.vocData()[1].m_name, "Xylene");
	EXPECT_EQ(lib.vocData()[1].m_text2, "");
	EXPECT_EQ(lib.vocData()[2].m_name, "Hexanal");
	// Hexanal's saturation table holds a single point.
	EXPECT_EQ(lib.vocData()[2].m_rhosat.size(), 1u);

	ASSERT_EQ(lib.vocMaterialData().size(), 6u);
	EXPECT_EQ(lib.vocMaterialData()[1].m_vocName, "Toluene");
	EXPECT_EQ(lib.vocMaterialData()[1].m_materialName, "Mineral Wool");
	EXPECT_EQ(lib.vocMaterialData()[1].m_muFactor, 1);
	EXPECT_EQ(lib.vocMaterialData()[1].m_partCoeff, 12);
	// Six material records give only two names, because the names are gathered in lower case into
	// a set.
	EXPECT_EQ(lib.dbMaterialNames(), (std::set<std::string>{"gypsum board", "mineral wool"}));
	// nothing is selected yet
	EXPECT_TRUE(lib.vocIds().empty());
	// M throws because init has selected nothing yet, even though three VOCs are in the database.
	EXPECT_THROW(lib.M(0), std::runtime_error);
}

TEST(PollutantDatabase, FileWithoutTablesReadsAsEmpty) {
	TempDir dir;
	// A line with blanks and a tab before '#' and a line holding only a CR are accepted here,
	// whereas explode fails on an indented '#' line before the first entry.
	dir.write("comments.txt", "# only comments\n\n###\n \t#\t\n\r\n");
	PollutantLibrary lib = readFixture("voc_database_crlf.txt");
	// Preset so that the check below shows a successful read clears the message.
	std::string errmsg = "old";
	// The read succeeds and also drops the three VOCs read before, leaving every table empty.
	EXPECT_TRUE(lib.readDatabase(dir / "comments.txt", errmsg));
	EXPECT_EQ(errmsg, "");
	EXPECT_TRUE(lib.vocData().empty());
	EXPECT_TRUE(lib.vocMaterialData().empty());
	EXPECT_TRUE(lib.dbMaterialNames().empty());
}

// Each fixture holds one defect. A spline failure puts the spline reader's own line before the
// entry reader's reason.
TEST(PollutantDatabase, ReadFailuresNameTableEntryAndReason) {
	const std::string noId =
	    vocEntry("", "0.092", "867", "273.15  313.15", "0.036  0.279", "293.15", "8.2e-06");
	const std::string badMass = tolueneEntry("unknown", "867", "293.15", "8.2e-06");
	const std::string badDensity = tolueneEntry("0.092", "liquid", "293.15", "8.2e-06");
	const std::string badSat =
	    vocEntry("Toluene", "0.092", "867", "273.15  293.15  313.15", "0.036  0.279", "293.15", "8.2e-06");
	// Decreasing temperatures: the spline reports that x is not strictly increasing at position 0.
	const std::string badDair = tolueneEntry("0.092", "867", "313.15  273.15", "9.3e-06  7.2e-06");
	// With no diffusion lines at all, the entry ends after the saturation table and reports
	// missing data.
	const std::string missing = tolueneEntry("0.092", "867", "", "");
	// Shared start of the VOC-material cases; only the two numeric lines after it differ.
	const std::string materialHead = "ENTITY\n   Toluene\n   Gypsum Board\n";
	struct Case {
		const char* file;
		std::string message;
	};
	const Case cases[] = {
	    {"data_before_table.txt",
	     "[PollutantLibrary::readDatabase]  Expected table keyword 'TABLE', got line 'ENTITY  Toluene'!\n"},
	    {"missing_entity_keyword.txt", "[POLLUTANT_LIB::read_table]  Error in data base table: "
	                                   "'VOC_MATERIAL_DATA', missing keyword 'ENTITY'.\n"},
	    {"entity_without_identifier.txt",
	     entryFailure("[VocData::read]  Undefined or invalid VOC entry: \n  ", noId, "VOC_DATA")},
	    {"bad_molar_mass.txt",
	     entryFailure("[VocData::read]  Error reading molar mass in VOC entry: \n  ", badMass, "VOC_DATA")},
	    {"bad_liquid_density.txt",
	     entryFailure("[VocData::read]  Error reading liquid density in VOC entry: \n  ", badDensity,
	                  "VOC_DATA")},
	    {"bad_saturation_density_table.txt",
	     entryFailure("Number of x [3] and y [2] values differs!\n"
	                  "[VocData::read]  Error reading saturation density rhosat(T) of VOC entry: \n  ",
	                  badSat, "VOC_DATA")},
	    {"bad_diffusion_table.txt",
	     entryFailure("X values are not strictly monotonic increasing (at position/index 0).\n"
	                  "[VocData::read]  Error reading diffusion coefficient Dair(T) of VOC entry: \n  ",
	                  badDair, "VOC_DATA")},
	    {"missing_voc_data.txt",
	     entryFailure("[VocData::read]  Missing data in VOC entry: \n  ", missing, "VOC_DATA")},
	    {"bad_correction_factor.txt",
	     entryFailure("[VocMatData::read]  Error reading diffusion resistance correction factor in "
	                  "VOC-Material-Data entry: \n  ",
	                  materialHead + "   high\n   350\n", "VOC_MATERIAL_DATA")},
	    {"bad_partition_coefficient.txt",
	     entryFailure(
	         "[VocMatData::read]  Error reading partition coefficient in VOC-Material-Data entry: \n  ",
	         materialHead + "   1.2\n   K=350\n", "VOC_MATERIAL_DATA")},
	    {"missing_voc_material_data.txt",
	     entryFailure("[VocMatData::read]  Missing data in VOC-Material-Data entry: \n  ",
	                  materialHead + "   1.2\n", "VOC_MATERIAL_DATA")},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.file);
		// A fresh library for each case, so no earlier read leaves records behind.
		PollutantLibrary lib;
		std::string errmsg;
		EXPECT_FALSE(lib.readDatabase(fixture(c.file), errmsg));
		EXPECT_EQ(errmsg, c.message);
	}
}

// A file that cannot be opened fails before anything is cleared, so the three VOC and six material
// records from the earlier read remain.
TEST(PollutantDatabase, UnopenableFileKeepsTheFormerContent) {
	PollutantLibrary lib = readFixture("voc_database_crlf.txt");
	const ARX::Path missing = fixture("no_such_database.txt");
	std::string errmsg;
	EXPECT_FALSE(lib.readDatabase(missing, errmsg));
	// Unlike the parse messages, this message has no closing line feed.
	EXPECT_EQ(errmsg, "[PollutantLibrary::readDatabase]  Couldn't open database '" + missing.str() + "'!");
	EXPECT_EQ(lib.vocData().size(), 3u);
	EXPECT_EQ(lib.vocMaterialData().size(), 6u);
}

TEST(PollutantDatabase, UnreadableFileIsNoEmptyDatabase) {
	// a folder opens as a stream but cannot be read
	TempDir dir;
	ARX::Path folder = dir / "folder";
	// makePath creates the folder on disk, so the path exists but is not a regular file.
	ASSERT_TRUE(ARX::Path::makePath(folder));
	PollutantLibrary lib;
	std::string errmsg;
	EXPECT_FALSE(lib.readDatabase(folder, errmsg));
	// 'read', not 'open', is reported, so a read failure is not taken for an empty database.
	EXPECT_EQ(errmsg, "[PollutantLibrary::readDatabase]  Couldn't read database '" + folder.str() + "'!");
}

// The header is 'TABLE', then exactly one character cut as separator, then the identifier with
// blanks, tabs and a trailing CR trimmed. So 'TABLEVOC_DATA' loses its 'V' and yields 'OC_DATA'.
// Identifiers match case-sensitively. An unknown table is skipped with a warning on standard
// error, and the read still succeeds.
TEST(PollutantDatabase, TableIdentifierFollowsTheKeywordAndOneSeparator) {
	struct Case {
		const char* header;
		std::size_t vocRecords;
		const char* warning;
	};
	const Case cases[] = {
	    {"TABLE: VOC_DATA", 1, ""},
	    {"TABLE VOC_DATA", 1, ""},
	    {"TABLE:VOC_DATA", 1, ""},
	    {"  TABLE:  VOC_DATA \t", 1, ""},
	    {"TABLE: VOC_DATA\r", 1, ""},
	    {"TABLEVOC_DATA", 0, "Unknown table id 'OC_DATA'! Ignoring table...\n"},
	    {"TABLE: voc_data", 0, "Unknown table id 'voc_data'! Ignoring table...\n"},
	    // no identifier at all: an unknown table, nothing read past the line
	    {"TABLE", 0, "Unknown table id ''! Ignoring table...\n"},
	    {"TABLE:", 0, "Unknown table id ''! Ignoring table...\n"},
	};
	TempDir dir;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.header);
		// The same file name in one directory is rewritten for each case.
		dir.write("db.txt", std::string(c.header) + "\n" + tolueneEntry("0.092", "867", "293.15", "8.2e-06"));
		PollutantLibrary lib;
		std::string errmsg;
		// The warning goes to std::cerr, not to errmsg, so it is captured here.
		CaptureStderr err;
		EXPECT_TRUE(lib.readDatabase(dir / "db.txt", errmsg)) << errmsg;
		EXPECT_EQ(lib.vocData().size(), c.vocRecords);
		EXPECT_EQ(err.text(), c.warning);
	}
}

TEST(PollutantDatabase, UnknownTablesAreSkippedWithAWarning) {
	// In table_keyword_at_end.txt a table keyword with nothing after it is treated as an unknown
	// table with an empty identifier.
	for (const char* file : {"unknown_table.txt", "table_keyword_at_end.txt"}) {
		SCOPED_TRACE(file);
		PollutantLibrary lib;
		std::string errmsg;
		CaptureStderr err;
		EXPECT_TRUE(lib.readDatabase(fixture(file), errmsg)) << errmsg;
		// the unknown table holds Benzene, which is read nowhere
		ASSERT_EQ(lib.vocData().size(), 1u);
		EXPECT_EQ(lib.vocData()[0].m_name, "Toluene");
		EXPECT_EQ(err.text(), std::string("Unknown table id '") +
		                          (file == std::string("unknown_table.txt") ? "VOC_PROPERTIES" : "") +
		                          "'! Ignoring table...\n");
	}
}

// A second VOC_DATA table appends its records after those of the first, in file order, rather than
// replacing them.
TEST(PollutantDatabase, SecondTableOfAKindAddsItsRecords) {
	const PollutantLibrary lib = readFixture("two_voc_tables.txt");
	ASSERT_EQ(lib.vocData().size(), 2u);
	EXPECT_EQ(lib.vocData()[0].m_name, "Toluene");
	EXPECT_EQ(lib.vocData()[1].m_name, "Xylene");
	EXPECT_EQ(lib.vocMaterialData().size(), 1u);
}

// The written file starts with the table header, a blank line and the first entry. Material
// entries are indented by three blanks, and each is followed by a blank line. No '#' is written,
// so the fixture's comments do not survive.
TEST(PollutantDatabase, WrittenDatabaseReadsBackToTheSameRecords) {
	const PollutantLibrary original = readFixture("voc_database_crlf.txt");
	TempDir dir;
	ASSERT_TRUE(original.writeDatabase(dir / "first.txt"));
	const std::string bytes = fileBytes(dir / "first.txt");
	const std::string start = "TABLE: VOC_DATA\n\nENTITY  Toluene\n";
	EXPECT_EQ(bytes.substr(0, start.size()), start);
	EXPECT_NE(
	    bytes.find(
	        "\n\n\nTABLE: VOC_MATERIAL_DATA\n\nENTITY\n   Toluene\n   Gypsum Board\n   1.2\n   350\n\n"),
	    std::string::npos);
	EXPECT_EQ(bytes.find('#'), std::string::npos);

	PollutantLibrary reread;
	std::string errmsg;
	ASSERT_TRUE(reread.readDatabase(dir / "first.txt", errmsg)) << errmsg;
	expectSameRecords(original, reread);
	// a second round changes nothing: the indentation does not pile up
	ASSERT_TRUE(reread.writeDatabase(dir / "second.txt"));
	// Compared byte by byte, not record by record.
	EXPECT_EQ(fileBytes(dir / "second.txt"), bytes);
}

// Values are written with twelve significant digits: 0.0921381234567891 rounds to 0.0921381234568.
// With an empty material table, the header of that table is not written.
TEST(PollutantDatabase, WriterKeepsTwelveDigitsAndLeavesOutEmptyTables) {
	PollutantLibrary lib = readFixture("voc_database_crlf.txt");
	std::vector<VocData> vocs = lib.vocData();
	vocs[0].m_M = 0.0921381234567891;
	lib.setRecords(vocs, {});
	TempDir dir;
	ASSERT_TRUE(lib.writeDatabase(dir / "db.txt"));
	const std::string bytes = fileBytes(dir / "db.txt");
	EXPECT_NE(bytes.find("\n        0.0921381234568\n"), std::string::npos);
	EXPECT_EQ(bytes.find("VOC_MATERIAL_DATA"), std::string::npos);
	// With only the VOC table written, the file ends in four line feeds.
	EXPECT_EQ(bytes.substr(bytes.size() - 4), "\n\n\n\n");

	// A cleared library writes an empty file, not empty table headers.
	lib.clear();
	ASSERT_TRUE(lib.writeDatabase(dir / "empty.txt"));
	EXPECT_EQ(fileBytes(dir / "empty.txt"), "");
}

// Each case spoils one field of the second VOC record or the third material record. The cases
// cover empty or blank-holding identifiers, texts with a line break or keyword, empty spline
// tables, non-finite numbers, and names the reader would take for a keyword or a comment.
// writeDatabase must refuse, leave no file behind and report exactly one error through the message
// handler.
TEST(PollutantDatabase, WriterRefusesRecordsThatWouldNotReadBack) {
	const PollutantLibrary fixtureLib = readFixture("voc_database_crlf.txt");
	struct Case {
		const char* what;
		// A plain function pointer works because the lambdas below capture nothing.
		void (*spoil)(VocData&, VocMaterialData&);
	};
	const Case cases[] = {
	    {"empty identifier", [](VocData& v, VocMaterialData&) { v.m_name.clear(); }},
	    {"identifier with blank", [](VocData& v, VocMaterialData&) { v.m_name = "Toluene 2"; }},
	    {"text with line break", [](VocData& v, VocMaterialData&) { v.m_text1 = "two\nlines"; }},
	    {"text with carriage return", [](VocData& v, VocMaterialData&) { v.m_text2 = "two\rlines"; }},
	    {"text with table keyword", [](VocData& v, VocMaterialData&) { v.m_text2 = "see TABLE 3"; }},
	    {"text with entry keyword", [](VocData& v, VocMaterialData&) { v.m_text1 = "ENTITY"; }},
	    {"empty saturation table", [](VocData& v, VocMaterialData&) { v.m_rhosat.clear(); }},
	    {"empty diffusion table", [](VocData& v, VocMaterialData&) { v.m_Dair.clear(); }},
	    {"molar mass not a number", [](VocData& v, VocMaterialData&) { v.m_M = std::nan(""); }},
	    {"empty material name", [](VocData&, VocMaterialData& m) { m.m_materialName.clear(); }},
	    {"material name with entry keyword",
	     [](VocData&, VocMaterialData& m) { m.m_materialName = "ENTITY board"; }},
	    {"material name read as comment", [](VocData&, VocMaterialData& m) { m.m_materialName = "#"; }},
	    {"VOC identifier with table keyword", [](VocData&, VocMaterialData& m) { m.m_vocName = "TABLE"; }},
	    {"infinite partition coefficient", [](VocData&, VocMaterialData& m) { m.m_partCoeff = HUGE_VAL; }},
	};
	TempDir dir;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		std::vector<VocData> vocs = fixtureLib.vocData();
		std::vector<VocMaterialData> materials = fixtureLib.vocMaterialData();
		// Indices 1 and 2 lie within the fixture's three VOC and six material records.
		c.spoil(vocs[1], materials[2]);
		PollutantLibrary lib;
		lib.setRecords(vocs, materials);
		CaptureMessages messages;
		EXPECT_FALSE(lib.writeDatabase(dir / "db.txt"));
		// No file at all is left, not even a partial one.
		EXPECT_FALSE((dir / "db.txt").exists());
		EXPECT_EQ(messages.ofType(ARX::MSG_ERROR).size(), 1u) << messages.joined(ARX::MSG_ERROR);
	}
}

// An open failure and a write failure get different messages. /dev/full opens but fails every
// write, and the check is skipped where it is absent.
TEST(PollutantDatabase, WriterReportsAFailingStream) {
	const PollutantLibrary lib = readFixture("voc_database_crlf.txt");
	CaptureMessages messages;
	TempDir dir;
	EXPECT_FALSE(lib.writeDatabase(dir / "no_such_folder/db.txt"));
	EXPECT_TRUE(messages.contains("Couldn't open database", ARX::MSG_ERROR));
	// a full disk
	if (!ARX::Path("/dev/full").exists())
		GTEST_SKIP() << "no /dev/full";
	EXPECT_FALSE(lib.writeDatabase(ARX::Path("/dev/full")));
	EXPECT_TRUE(messages.contains("Couldn't write database '/dev/full'.", ARX::MSG_ERROR));
}

/*
 * Tests ZorConditions, which reads the body of a CONDITIONS section into lists of walls, climate,
 * boundary, initial, field and contact conditions, solution definitions and two default
 * conditions, then writes it back in a fixed layout or as XML. The helpers in the anonymous
 * namespace build inputs and expected texts and run reads the way the project does: clear once,
 * then read. Further reads append to the lists, and only clear() sets the default conditions.
 * readFailure gathers the captured error messages and the runtime error a failing read ends with.
 * The tests cover the round trip, when the defaults are written, list parsing, failures,
 * accessors, name generation and XML output.
 */
#include <gtest/gtest.h>

#include "tests/model/basics/SectionTexts.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/xml/XmlPrinter.h"
#include "model/conditions/ZorConditions.h"

using testing_support::CaptureMessages;
using testing_support::sectionBody;
using testing_support::thrown;
using testing_support::written;
using ZORIVAN::ZorConditions;

namespace {

// Written after "; " as the closing rule of every written CONDITIONS section, so 80 characters in
// all.
const std::string STARS(78, '*');

/// A section with one block of every kind, comments, indented list
/// keywords and block headers with and without brackets.
const char* const FULL_SECTION = "; a wall facing south\n"
                                 "    WALLS ; unbracketed and indented\n"
                                 "    [WALL_DATA]\n"
                                 "      NAME = South wall\n"
                                 "      ORIENTATION = 180 Deg ; due south\n"
                                 "      INCLINATION = 90 Deg\n"
                                 "      LATITUDE = 51 Deg\n"
                                 "\n"
                                 "[CLIMATE_CONDITIONS]\n"
                                 "  CLIMATE_COND\n"
                                 "    TYPE = TEMPER\n"
                                 "    NAME = Outdoor air\n"
                                 "    KIND = CONSTANT\n"
                                 "    CONSTVALUE = 5 C\n"
                                 "  [BOUNDARY_CONDITIONS]\n"
                                 "    [BOUND_COND]\n"
                                 "      TYPE = HEATCOND\n"
                                 "      NAME = Outside\n"
                                 "      KIND = EXCHANGE\n"
                                 "      EXCOEFF = 25 W/m2K\n"
                                 "      TEMPER = Outdoor air\n"
                                 "  [INITIAL_CONDITIONS]\n"
                                 "\t[INIT_COND]\n"
                                 "\t\tNAME = Warm\n"
                                 "\t\tTYPE = TEMPER\n"
                                 "\t\tVALUE = 20 C\n"
                                 "  [FIELD_CONDITIONS]\n"
                                 "    [FIELD_COND]\n"
                                 "      TYPE = WATSOURCE\n"
                                 "      NAME = src\n"
                                 "      MAX_WATCONT = 0.2 m3/m3\n"
                                 "      TEMPER = outside\n"
                                 "  [CONTACT_CONDITIONS]\n"
                                 "    [CONTACT_COND]\n"
                                 "      TYPE = ADDITIONAL_RESISTANCE\n"
                                 "      NAME = R\n"
                                 "      HEATCONDRES = 0.1 m2K/W\n"
                                 "  [SOLUTION_DEFINITIONS]\n"
                                 "    [SOLUTION_DEFINITION]\n"
                                 "      NAME = Sea salt\n"
                                 "      CONCENTRATION_TYPE = MASSFRAC\n"
                                 "      SPECIES_NAMES = Na Cl\n"
                                 "      SPECIES_CONCENTRATIONS = 0.1 0.2\n"
                                 "  [DEFAULT_CONDITIONS]\n"
                                 "      DEFAULT_TEMPERATURE = 18 C   ; a cool start\n"
                                 "      DEFAULT_RELHUM = 60 %\r\n";

// Expected output for FULL_SECTION. Every keyword is bracketed, input comments and the CRLF are
// dropped, and each level indents two spaces. Keywords are padded to 25 characters before "= "
// (NAME plus 21 spaces). Values keep their input units. Species lists end with a space. Each list
// is followed by three empty lines, with a fourth before [DEFAULT_CONDITIONS], whose entries sit
// at four spaces instead of six.
const std::string FULL_SECTION_WRITTEN = "[CONDITIONS]\n"
                                         "\n"
                                         "  [WALLS]\n"
                                         "\n"
                                         "    [WALL_DATA]\n"
                                         "      NAME                     = South wall\n"
                                         "      ORIENTATION              = 180 Deg\n"
                                         "      INCLINATION              = 90 Deg\n"
                                         "      LATITUDE                 = 51 Deg\n"
                                         "\n"
                                         "\n"
                                         "\n"
                                         "  [CLIMATE_CONDITIONS]\n"
                                         "\n"
                                         "    [CLIMATE_COND]\n"
                                         "      TYPE                     = TEMPER\n"
                                         "      NAME                     = Outdoor air\n"
                                         "      KIND                     = CONSTANT\n"
                                         "      CONSTVALUE               = 5 C\n"
                                         "\n"
                                         "\n"
                                         "\n"
                                         "  [BOUNDARY_CONDITIONS]\n"
                                         "\n"
                                         "    [BOUND_COND]\n"
                                         "      TYPE                     = HEATCOND\n"
                                         "      NAME                     = Outside\n"
                                         "      KIND                     = EXCHANGE\n"
                                         "      EXCOEFF                  = 25 W/m2K\n"
                                         "      TEMPER                   = Outdoor air\n"
                                         "\n"
                                         "\n"
                                         "\n"
                                         "  [INITIAL_CONDITIONS]\n"
                                         "\n"
                                         "    [INIT_COND]\n"
                                         "      NAME                     = Warm\n"
                                         "      TYPE                     = TEMPER\n"
                                         "      VALUE                    = 20 C\n"
                                         "\n"
                                         "\n"
                                         "\n"
                                         "  [FIELD_CONDITIONS]\n"
                                         "\n"
                                         "    [FIELD_COND]\n"
                                         "      TYPE                     = WATSOURCE\n"
                                         "      NAME                     = src\n"
                                         "      MAX_WATCONT              = 0.2 m3/m3\n"
                                         "      TEMPER                   = outside\n"
                                         "\n"
                                         "\n"
                                         "\n"
                                         "  [CONTACT_CONDITIONS]\n"
                                         "\n"
                                         "    [CONTACT_COND]\n"
                                         "      TYPE                     = ADDITIONAL_RESISTANCE\n"
                                         "      NAME                     = R\n"
                                         "      HEATCONDRES              = 0.1 m2K/W\n"
                                         "\n"
                                         "\n"
                                         "\n"
                                         "  [SOLUTION_DEFINITIONS]\n"
                                         "\n"
                                         "    [SOLUTION_DEFINITION]\n"
                                         "      NAME                     = Sea salt\n"
                                         "      CONCENTRATION_TYPE       = MASSFRAC\n"
                                         "      SPECIES_NAMES            = Na Cl \n"
                                         "      SPECIES_CONCENTRATIONS   = 0.1 0.2 \n"
                                         "\n"
                                         "\n"
                                         "\n"
                                         "\n"
                                         "  [DEFAULT_CONDITIONS]\n"
                                         "\n"
                                         "    DEFAULT_TEMPERATURE      = 18 C\n"
                                         "    DEFAULT_RELHUM           = 60 %\n"
                                         "\n"
                                         "; " +
                                         STARS +
                                         "\n"
                                         "\n"
                                         "\n";

/// The default section: nothing but the default conditions.
std::string defaultsSection(const std::string& temperature, const std::string& relhum) {
	// Expected text when only the defaults are written: with no list before it,
	// [DEFAULT_CONDITIONS] follows [CONDITIONS] after two empty lines. Each value is given with
	// its unit, for example "15 C" or "0.65 ---".
	return "[CONDITIONS]\n\n\n  [DEFAULT_CONDITIONS]\n\n"
	       "    DEFAULT_TEMPERATURE      = " +
	       temperature +
	       "\n"
	       "    DEFAULT_RELHUM           = " +
	       relhum + "\n\n; " + STARS + "\n\n\n";
}

/// A container as the project holds it: cleared once, then read.
ZorConditions readSection(const std::string& section) {
	// clear() must run before read: a container that was never cleared has default parameters with
	// empty names (see ClearRestores…) and writes nothing.
	ZorConditions c;
	c.clear();
	c.read(section);
	return c;
}

/// What a failing read leaves behind.
struct Failure {
	// errors and locations run in parallel, in the order the messages were captured, so index i of
	// each describes the same message.
	std::vector<std::string> errors;
	std::vector<std::string> locations;
	std::string what;
};

// Does not clear the container, so a test can read into one that already holds entries and check
// what survives.
Failure readFailure(ZorConditions& c, const std::string& section) {
	CaptureMessages capture;
	Failure f;
	try {
		c.read(section);
		ADD_FAILURE() << "no exception";
	}
	catch (ARX::Exception&) {
		// A read is expected to end in a std::runtime_error. This handler comes first so that an
		// ARX::Exception escaping read is reported as a failure before the runtime_error handler
		// could take it.
		ADD_FAILURE() << "the project reader expects a standard runtime error";
	}
	catch (std::runtime_error& ex) {
		f.what = ex.what();
	}
	// Only MSG_ERROR messages are kept. Warnings from the same read are ignored here.
	for (const auto& m : capture.ofType(ARX::MSG_ERROR)) {
		f.errors.push_back(m.text);
		f.locations.push_back(m.location);
	}
	return f;
}

// One bracketed BOUND_COND block with a fixed EXCOEFF. The kind argument lets ReadFailures put in
// an unknown KIND such as NO_SUCH_KIND.
std::string boundaryBlock(const std::string& name, const std::string& kind) {
	return "    [BOUND_COND]\n      TYPE = HEATCOND\n      NAME = " + name + "\n      KIND = " + kind +
	       "\n      EXCOEFF = 8 W/m2K\n";
}

} // namespace

// One block of each kind, read from mixed indentation, tabs, comments and unbracketed keywords,
// must give one entry per list and then the exact text in FULL_SECTION_WRITTEN.
TEST(ZorConditions, FullSectionReadsAndWritesBackInLayout) {
	ZorConditions c = readSection(FULL_SECTION);
	EXPECT_EQ(c.m_wallData.size(), 1u);
	EXPECT_EQ(c.m_climateConds.size(), 1u);
	EXPECT_EQ(c.m_boundaryConds.size(), 1u);
	EXPECT_EQ(c.m_initialConds.size(), 1u);
	EXPECT_EQ(c.m_fieldConds.size(), 1u);
	EXPECT_EQ(c.m_contactConds.size(), 1u);
	EXPECT_EQ(c.m_solutionDefs.size(), 1u);
	EXPECT_EQ(c.m_wallData.front().name, "South wall");
	EXPECT_EQ(c.m_climateConds.front().m_name, "Outdoor air");
	EXPECT_EQ(c.m_boundaryConds.front().m_name, "Outside");
	// Values are held in base units: 20 C becomes 293.15 K, 18 C becomes 291.15 K, and 60 %
	// becomes 0.6. The % unit is kept as IO_unit for writing.
	EXPECT_NEAR(c.m_initialConds.front().value.value, 293.15, 1e-12);
	EXPECT_NEAR(c.m_defaultConds[ZorConditions::DEFAULT_TEMPERATURE].value, 291.15, 1e-12);
	EXPECT_NEAR(c.m_defaultConds[ZorConditions::DEFAULT_RELHUM].value, 0.6, 1e-12);
	EXPECT_EQ(c.m_defaultConds[ZorConditions::DEFAULT_RELHUM].IO_unit.name(), "%");

	const std::string text = written(c);
	EXPECT_EQ(text, FULL_SECTION_WRITTEN);

	// as the project reader hands the written section over, it reads back to the same text
	ZorConditions back = readSection(sectionBody(text, "CONDITIONS"));
	EXPECT_EQ(written(back), text);
}

// The defaults (20 C and 80 %) write nothing on their own unless one of them differs.
TEST(ZorConditions, DefaultConditionsAloneAreWrittenOnlyWhenChanged) {
	struct Case {
		const char* lines;
		std::string expected;
	};
	const Case cases[] = {
	    {"[DEFAULT_CONDITIONS]\n  DEFAULT_TEMPERATURE = 20 C\n  DEFAULT_RELHUM = 80 %", ""},
	    {"[DEFAULT_CONDITIONS]", ""},
	    {"[DEFAULT_CONDITIONS]\n  DEFAULT_TEMPERATURE = 293.15 K", ""}, // the same value
	    {"[DEFAULT_CONDITIONS]\n  DEFAULT_TEMPERATURE = 15 C", defaultsSection("15 C", "80 %")},
	    {"[DEFAULT_CONDITIONS]\n  DEFAULT_RELHUM = 0.65 ---", defaultsSection("20 C", "0.65 ---")},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.lines);
		ZorConditions c = readSection(k.lines);
		// Each case starts from a fresh cleared container, so earlier cases cannot leak into later
		// ones.
		EXPECT_EQ(written(c), k.expected);
	}

	// the 15 C survive a write and a read
	ZorConditions c = readSection("  [DEFAULT_CONDITIONS]\n    DEFAULT_TEMPERATURE = 15 C\n");
	EXPECT_TRUE(c.m_wallData.empty() && c.m_solutionDefs.empty());
	// The relative humidity was not given and keeps the 0.8 set by clear().
	EXPECT_NEAR(c.m_defaultConds[ZorConditions::DEFAULT_TEMPERATURE].value, 288.15, 1e-12);
	EXPECT_NEAR(c.m_defaultConds[ZorConditions::DEFAULT_RELHUM].value, 0.8, 1e-12);
	ZorConditions back = readSection(sectionBody(written(c), "CONDITIONS"));
	EXPECT_NEAR(back.m_defaultConds[ZorConditions::DEFAULT_TEMPERATURE].value, 288.15, 1e-12);
	// The input unit C is kept through write and read, rather than turned into K.
	EXPECT_EQ(back.m_defaultConds[ZorConditions::DEFAULT_TEMPERATURE].IO_unit.name(), "C");

	// a container never cleared has no default conditions to write
	ZorConditions bare;
	EXPECT_EQ(written(bare), "");
}

// A single solution definition forces the whole section out, default conditions included, even
// though they are unchanged. The missing CONCENTRATION_TYPE is written as MOLALITY.
TEST(ZorConditions, SolutionDefinitionsAloneWriteTheSection) {
	ZorConditions c = readSection("SOLUTION_DEFINITIONS\nSOLUTION_DEFINITION\nNAME = Brine\n");
	EXPECT_EQ(written(c), "[CONDITIONS]\n\n"
	                      "  [SOLUTION_DEFINITIONS]\n\n"
	                      "    [SOLUTION_DEFINITION]\n"
	                      "      NAME                     = Brine\n"
	                      "      CONCENTRATION_TYPE       = MOLALITY\n"
	                      "\n\n\n"
	                      "\n  [DEFAULT_CONDITIONS]\n\n"
	                      "    DEFAULT_TEMPERATURE      = 20 C\n"
	                      "    DEFAULT_RELHUM           = 80 %\n"
	                      "\n; " +
	                          STARS + "\n\n\n");
}

// The input mixes lists: a second [BOUNDARY_CONDITIONS] header, list headers with no blocks, a
// comment after a bracketed list keyword, and two INIT_COND headers in a row.
TEST(ZorConditions, ListsAndBlocks) {
	// a list given twice continues; comments after bracketed keywords; empty lists
	ZorConditions c = readSection("[BOUNDARY_CONDITIONS]\n" + boundaryBlock("First", "EXCHANGE") +
	                              "[WALLS] ; walls of the north side\n"
	                              "[CONTACT_CONDITIONS]\n"
	                              "[BOUNDARY_CONDITIONS]\n" +
	                              boundaryBlock("Second", "EXCHANGE") +
	                              "[FIELD_CONDITIONS]\n"
	                              "  [INITIAL_CONDITIONS]\n"
	                              "    [INIT_COND]\n"
	                              "    [INIT_COND]\n"
	                              "      NAME = After an empty block\n");
	// The second BOUNDARY_CONDITIONS header continues the same list rather than replacing it:
	// First is followed by Second.
	ASSERT_EQ(c.m_boundaryConds.size(), 2u);
	EXPECT_EQ(c.m_boundaryConds.front().m_name, "First");
	EXPECT_EQ(c.m_boundaryConds.back().m_name, "Second");
	EXPECT_TRUE(c.m_wallData.empty());
	EXPECT_TRUE(c.m_contactConds.empty());
	EXPECT_TRUE(c.m_fieldConds.empty());
	// two headers in a row: the empty block is read as an entry of its own
	ASSERT_EQ(c.m_initialConds.size(), 2u);
	EXPECT_TRUE(c.m_initialConds.front().name.empty());
	EXPECT_EQ(c.m_initialConds.back().name, "After an empty block");

	// read appends to what is held
	c.read("WALLS\nWALL_DATA\nNAME = W\nBOUNDARY_CONDITIONS\n" + boundaryBlock("Third", "EXCHANGE"));
	EXPECT_EQ(c.m_boundaryConds.size(), 3u);
	EXPECT_EQ(c.m_boundaryConds.back().m_name, "Third");
	EXPECT_EQ(c.m_wallData.size(), 1u);
}

// explodeList replaces the vector's contents with one text per block, so "old" disappears.
TEST(ZorConditions, ExplodeList) {
	std::vector<std::string> blocks{"old"};
	// Traced: the comment line before the first header is dropped; "NAME = A ; first" loses its
	// comment but keeps the space before ';'; the empty line is dropped. The unbracketed INIT_COND
	// has no body and gives "". The last block keeps its CRLF.
	ZorConditions::explodeList(ZorConditions::CL_INITIAL_CONDITIONS,
	                           "  ; comment\n  [INIT_COND]\n    NAME = A ; first\n\n"
	                           "  INIT_COND\n  [INIT_COND]\n    NAME = C\r\n    TYPE = TEMPER\n",
	                           blocks);
	EXPECT_EQ(blocks,
	          (std::vector<std::string>{"    NAME = A \n", "", "    NAME = C\r\n    TYPE = TEMPER\n"}));

	// Empty text gives no blocks and still clears what the vector held.
	ZorConditions::explodeList(ZorConditions::CL_WALLS, "", blocks);
	EXPECT_TRUE(blocks.empty());

	// A first line that is not the expected block header throws, quoting the line with its
	// indentation. The header match is case sensitive, so "[Walls]" does not count as the header.
	ARX::Exception ex = thrown(
	    [&] { ZorConditions::explodeList(ZorConditions::CL_WALLS, "  [Walls]\n  [WALL_DATA]\n", blocks); });
	EXPECT_STREQ(ex.what(), "Expected condition 'WALL_DATA' but got '  [Walls]'!");
	EXPECT_EQ(ex.location(), "[ZorConditions::explodeList]  ");
}

// Every failing read ends in the runtime error "Error reading conditions!". Just before it comes a
// more specific error message, and both are located at ZorConditions::read.
TEST(ZorConditions, ReadFailures) {
	struct Case {
		const char* what;
		std::string section;
		std::string cause; // the last message before "Error reading conditions!"
	};
	const std::string boundaries = "[BOUNDARY_CONDITIONS]\n" + boundaryBlock("A", "EXCHANGE") +
	                               boundaryBlock("B", "EXCHANGE") + boundaryBlock("C", "NO_SUCH_KIND");
	const Case cases[] = {
	    {"third boundary block", boundaries, "Error reading entry 3!"},
	    {"before any list", "; remark\n[Walls]\n[WALLS]\n",
	     "Expected keyword indicating a new condition list, got '[Walls]'!"},
	    {"inside a list before its first block", "[WALLS]\n[Walls]\n[WALL_DATA]\n",
	     "Expected condition 'WALL_DATA' but got '[Walls]'!"},
	    {"default without unit", "[DEFAULT_CONDITIONS]\n      DEFAULT_RELHUM = 65   ; no unit\n",
	     "Invalid parameter value '65' for keyword 'DEFAULT_RELHUM'!"},
	    {"default line without '='", "[DEFAULT_CONDITIONS]\n  DEFAULT_RELHUM 65 %\n",
	     "Expected keyword, got '  DEFAULT_RELHUM 65 %'!"},
	    {"default of an unknown unit", "[DEFAULT_CONDITIONS]\n  DEFAULT_RELHUM = 65 percent\n",
	     "Invalid parameter value '65 percent' for keyword 'DEFAULT_RELHUM'!"},
	    {"a contact reader's runtime error",
	     "[CONTACT_CONDITIONS]\n[CONTACT_COND]\nTYPE = FOIL\nTHICKNESS = 1 mm\n",
	     "Error reading contact condition data!"},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.what);
		ZorConditions c;
		c.clear();
		Failure f = readFailure(c, k.section);
		EXPECT_EQ(f.what, "Error reading conditions!");
		// Checked with ASSERT so that the indexing below never runs past the start of a shorter
		// vector.
		ASSERT_GE(f.errors.size(), 2u);
		EXPECT_EQ(f.errors[f.errors.size() - 2], k.cause);
		EXPECT_EQ(f.errors.back(), "Error reading conditions!");
		EXPECT_EQ(f.locations.back(), "[ZorConditions::read]");
		EXPECT_EQ(f.locations[f.locations.size() - 2], "[ZorConditions::read]");
	}

	// with two entries already in the list the failing third block is entry 5;
	// what was read before the failure stays
	ZorConditions c = readSection("[BOUNDARY_CONDITIONS]\n" + boundaryBlock("X", "EXCHANGE") +
	                              boundaryBlock("Y", "EXCHANGE"));
	Failure f = readFailure(c, boundaries);
	ASSERT_GE(f.errors.size(), 2u);
	EXPECT_EQ(f.errors[f.errors.size() - 2], "Error reading entry 5!");
	EXPECT_EQ(c.m_boundaryConds.size(), 4u);
}

// Unknown or wrongly cased keywords in [DEFAULT_CONDITIONS] only warn, and reading goes on. The
// lowercase temperature line is therefore ignored, and the temperature keeps its 20 C (293.15 K)
// default.
TEST(ZorConditions, DefaultConditionLines) {
	CaptureMessages capture;
	ZorConditions c = readSection("[DEFAULT_CONDITIONS]\n"
	                              "      DEFAULT_RELHUM = 65 %   ; measured\n"
	                              "  DEFAULT_PRESSURE = 1 bar\n"
	                              "  default_temperature = 30 C\n");
	EXPECT_NEAR(c.m_defaultConds[ZorConditions::DEFAULT_RELHUM].value, 0.65, 1e-12);
	EXPECT_NEAR(c.m_defaultConds[ZorConditions::DEFAULT_TEMPERATURE].value, 293.15, 1e-12);
	const auto warnings = capture.ofType(ARX::MSG_WARNING);
	// Two warnings, at verbosity level 1 and in line order, and no error.
	ASSERT_EQ(warnings.size(), 2u);
	EXPECT_EQ(warnings[0].text, "Invalid or deprecated keyword 'DEFAULT_PRESSURE' in this section! (section [DEFAULT_CONDITIONS])");
	EXPECT_EQ(warnings[1].text, "Invalid or deprecated keyword 'default_temperature' in this section! (section [DEFAULT_CONDITIONS])");
	EXPECT_EQ(warnings[0].location, "[ZorConditions::read]");
	EXPECT_EQ(warnings[0].verbosityLevel, 1);
	EXPECT_TRUE(capture.ofType(ARX::MSG_ERROR).empty());
}

// FULL_SECTION is valid, but the extra INIT_COND lacks a TYPE. Writing must throw on that entry
// and put nothing on the stream, not even the lists written before it.
TEST(ZorConditions, WriteFailureLeavesNoHalfSection) {
	// an initial condition without type cannot be written
	ZorConditions c =
	    readSection(std::string(FULL_SECTION) + "[INITIAL_CONDITIONS]\n[INIT_COND]\nNAME = Loose\n");
	std::ostringstream out;
	ARX::Exception ex = thrown([&] { c.write(out); });
	EXPECT_STREQ(ex.what(), "Error writing initial condition 'Loose'!");
	EXPECT_EQ(out.str(), "");
}

// A container that was never read has empty lists, so index 0 is already out of range. The
// location names the accessor that was called.
TEST(ZorConditions, Accessors) {
	ZorConditions c;
	ARX::Exception ex = thrown([&] { c.WD(0); });
	EXPECT_STREQ(ex.what(), "Index out of range!");
	EXPECT_EQ(ex.location(), "[ZorConditions::WD]");

	struct Case {
		const char* location;
		void (*access)(ZorConditions&);
	};
	const Case cases[] = {
	    {"[ZorConditions::CC]", [](ZorConditions& k) { k.CC(1); }},
	    {"[ZorConditions::BC]", [](ZorConditions& k) { k.BC(1); }},
	    {"[ZorConditions::IC]", [](ZorConditions& k) { k.IC(1); }},
	    {"[ZorConditions::FC]", [](ZorConditions& k) { k.FC(1); }},
	    {"[ZorConditions::KC]", [](ZorConditions& k) { k.KC(1); }},
	    {"[ZorConditions::SolDef]", [](ZorConditions& k) { k.SolDef(1); }},
	    {"[ZorConditions::WD]", [](ZorConditions& k) { k.WD(1); }},
	};
	// With one entry per list, index 1 is past the end of every list, and index 0 must return that
	// entry.
	ZorConditions one = readSection(FULL_SECTION); // one entry in every list
	for (const Case& k : cases) {
		SCOPED_TRACE(k.location);
		ARX::Exception e = thrown([&] { k.access(one); });
		EXPECT_STREQ(e.what(), "Index out of range!");
		EXPECT_EQ(e.location(), k.location);
	}
	EXPECT_EQ(one.CC(0)->m_name, "Outdoor air");
	EXPECT_EQ(one.BC(0)->m_name, "Outside");
	EXPECT_EQ(one.IC(0)->name, "Warm");
	EXPECT_EQ(one.FC(0)->m_name, "src");
	EXPECT_EQ(one.KC(0)->m_name, "R");
	EXPECT_EQ(one.WD(0)->name, "South wall");

	ZorConditions defs = readSection("SOLUTION_DEFINITIONS\n"
	                                 "SOLUTION_DEFINITION\nNAME = a\n"
	                                 "SOLUTION_DEFINITION\nNAME = b\n"
	                                 "SOLUTION_DEFINITION\nNAME = c\n");
	// SolDef returns a position in m_solutionDefs, which can be compared with end() and passed to
	// erase.
	auto last = defs.SolDef(2);
	EXPECT_EQ(last->name, "c");
	EXPECT_EQ(std::next(last), defs.m_solutionDefs.end());
	// positions stay valid while other entries are added and erased
	auto second = defs.SolDef(1);
	defs.read("SOLUTION_DEFINITIONS\nSOLUTION_DEFINITION\nNAME = d\n");
	defs.m_solutionDefs.erase(defs.SolDef(0));
	EXPECT_EQ(second->name, "b");
	EXPECT_EQ(defs.SolDef(0), second);
}

// The generated name is the prefix plus "_" and the smallest number from 1 that the list does not
// yet use. For example, {Wall_1, Wall_3} gives Wall_2.
TEST(ZorConditions, NewNames) {
	struct Case {
		std::vector<std::string> names;
		const char* expected;
	};
	const Case cases[] = {
	    {{}, "Wall_1"},
	    {{"Wall_2", "Wall_1"}, "Wall_3"},
	    {{"Wall"}, "Wall_1"},
	    {{"Wall_1", "Wall_3"}, "Wall_2"},
	    {{"Wall_3", "Wall_2", "Wall_1", "wall_4"}, "Wall_4"},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.expected);
		ZorConditions c;
		for (const std::string& n : k.names) {
			c.m_boundaryConds.emplace_back();
			c.m_boundaryConds.back().m_name = n;
			c.m_climateConds.emplace_back();
			c.m_climateConds.back().m_name = n;
		}
		EXPECT_EQ(c.getNewBoundaryName("Wall"), k.expected);
		EXPECT_EQ(c.getNewClimateName("Wall"), k.expected);
	}
	// each list answers for itself
	ZorConditions c;
	c.m_boundaryConds.emplace_back();
	c.m_boundaryConds.back().m_name = "Air_1";
	EXPECT_EQ(c.getNewBoundaryName("Air"), "Air_2");
	EXPECT_EQ(c.getNewClimateName("Air"), "Air_1");
}

// Wall data alone produce no XML at all, so root stays empty and the second writeXML below adds
// the only children.
TEST(ZorConditions, XmlOfAClimateCondition) {
	ZorConditions c = readSection("WALLS\nWALL_DATA\nNAME = W\nORIENTATION = 0 Deg\n");
	TiXmlElement root("ZorivanProject");
	c.writeXML(&root);
	EXPECT_EQ(root.FirstChild(), nullptr); // wall data alone are not written

	c.read(
	    "CLIMATE_CONDITIONS\nCLIMATE_COND\nTYPE = TEMPER\nNAME = Air\nKIND = CONSTANT\nCONSTVALUE = 5 C\n");
	c.writeXML(&root);
	std::vector<const TiXmlNode*> children;
	for (const TiXmlNode* n = root.FirstChild(); n != nullptr; n = n->NextSibling())
		children.push_back(n);
	// Expected children: a heading comment, the Conditions element, and a closing comment of 100
	// tildes between newlines.
	ASSERT_EQ(children.size(), 3u);
	ASSERT_NE(children[0]->ToComment(), nullptr);
	EXPECT_STREQ(children[0]->Value(),
	             "Conditions data, specifies how construction interacts with environment");
	ASSERT_NE(children[2]->ToComment(), nullptr);
	EXPECT_EQ(std::string(children[2]->Value()), "\n" + std::string(100, '~') + "\n");
	// File keywords become XML names: TEMPER becomes Temperature, CONSTANT becomes Constant, and
	// CONSTVALUE becomes a ConstantValue parameter with its unit C and value 5.
	EXPECT_EQ(ARX::XML::printToString(children[1], 0),
	          // an empty comment prints as an empty line
	          "<Conditions>\n"
	          "\n"
	          "\t<ClimateConditions>\n"
	          "\n"
	          "\t\t<ClimateCondition name=\"Air\" type=\"Temperature\" kind=\"Constant\">\n"
	          "\t\t\t<ARX:Parameter name=\"ConstantValue\" unit=\"C\">5</ARX:Parameter>\n"
	          "\t\t</ClimateCondition>\n"
	          "\t</ClimateConditions>\n"
	          "</Conditions>");
}

// Interfaces and Schedules, which exist only in XML, come first and have no leading empty comment.
// Wall data and default conditions never appear. Each list holds one element here.
TEST(ZorConditions, XmlListsInOrder) {
	ZorConditions c = readSection(FULL_SECTION);
	c.m_interfaces.emplace_back();
	c.m_schedules.emplace_back();
	TiXmlElement root("ZorivanProject");
	c.writeXML(&root);
	const TiXmlElement* conditions = root.FirstChildElement("Conditions");
	ASSERT_NE(conditions, nullptr);
	std::vector<std::string> names;
	for (const TiXmlElement* e = conditions->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
		names.push_back(e->Value());
		// one entry each, after an empty comment
		ASSERT_NE(e->FirstChild(), nullptr);
		const bool commented = e->FirstChild()->ToComment() != nullptr;
		const bool isXmlOnly = names.back() == "Interfaces" || names.back() == "Schedules";
		EXPECT_EQ(commented, !isXmlOnly) << names.back();
		EXPECT_EQ(e->FirstChildElement()->NextSiblingElement(), nullptr) << names.back();
	}
	EXPECT_EQ(names, (std::vector<std::string>{"Interfaces", "Schedules", "ClimateConditions",
	                                           "BoundaryConditions", "InitialConditions", "FieldConditions",
	                                           "ContactConditions", "SolutionDefinitions"}));

	// an entry that cannot be given in XML leaves the parent as it was
	c.m_climateConds.front().m_type = ZORIVAN::ZorClimateCond::NUM_CC;
	TiXmlElement untouched("ZorivanProject");
	EXPECT_THROW(c.writeXML(&untouched), ARX::Exception);
	EXPECT_EQ(untouched.FirstChild(), nullptr);
}

// Walls, default conditions and NUM_NCL have no XML list name, and asking for one throws.
TEST(ZorConditions, XmlListNames) {
	struct Case {
		ZorConditions::newConditionList_t list;
		const char* name; // nullptr: refused
	};
	const Case cases[] = {
	    {ZorConditions::NCL_WALLS, nullptr},
	    {ZorConditions::NCL_CLIMATE_CONDITIONS, "ClimateConditions"},
	    {ZorConditions::NCL_BOUNDARY_CONDITIONS, "BoundaryConditions"},
	    {ZorConditions::NCL_INITIAL_CONDITIONS, "InitialConditions"},
	    {ZorConditions::NCL_FIELD_CONDITIONS, "FieldConditions"},
	    {ZorConditions::NCL_CONTACT_CONDITIONS, "ContactConditions"},
	    {ZorConditions::NCL_SOLUTION_DEFINITIONS, "SolutionDefinitions"},
	    {ZorConditions::NCL_DEFAULT_CONDITIONS, nullptr},
	    {ZorConditions::NCL_SCHEDULES, "Schedules"},
	    {ZorConditions::NCL_INTERFACES, "Interfaces"},
	    {ZorConditions::NUM_NCL, nullptr},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(static_cast<int>(k.list));
		if (k.name != nullptr) {
			EXPECT_EQ(ZorConditions::conditionList2Z6String(k.list), k.name);
			continue;
		}
		ARX::Exception ex = thrown([&] { ZorConditions::conditionList2Z6String(k.list); });
		EXPECT_STREQ(ex.what(), "Implement condition list!!!");
		EXPECT_EQ(ex.location(), "[ZorConditions::conditionList2Z6String]");
	}
}

// clear() empties every list read from the file but keeps interfaces and schedules. It sets the
// defaults to 20 C (293.15 K) and 80 % (0.8), keeping C and % as the units to write.
TEST(ZorConditions, ClearRestoresTheDefaultsAndKeepsInterfacesAndSchedules) {
	ZorConditions c;
	EXPECT_TRUE(c.m_defaultConds[ZorConditions::DEFAULT_TEMPERATURE].name.empty());
	c.clear();
	c.read(FULL_SECTION);
	c.m_interfaces.emplace_back();
	c.m_schedules.emplace_back();
	c.clear();
	EXPECT_TRUE(c.m_wallData.empty() && c.m_climateConds.empty() && c.m_boundaryConds.empty() &&
	            c.m_initialConds.empty() && c.m_fieldConds.empty() && c.m_contactConds.empty() &&
	            c.m_solutionDefs.empty());
	EXPECT_EQ(c.m_interfaces.size(), 1u);
	EXPECT_EQ(c.m_schedules.size(), 1u);
	const ARX::Parameter& t = c.m_defaultConds[ZorConditions::DEFAULT_TEMPERATURE];
	const ARX::Parameter& rh = c.m_defaultConds[ZorConditions::DEFAULT_RELHUM];
	EXPECT_EQ(t.name, "DEFAULT_TEMPERATURE");
	EXPECT_NEAR(t.value, 293.15, 1e-12);
	EXPECT_EQ(t.IO_unit.name(), "C");
	EXPECT_EQ(rh.name, "DEFAULT_RELHUM");
	EXPECT_NEAR(rh.value, 0.8, 1e-12);
	EXPECT_EQ(rh.IO_unit.name(), "%");
}

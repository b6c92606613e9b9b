/*
 * Tests ZorInit, which reads and writes the [INIT] section with its subsections [GENERAL],
 * [SALT_SETTINGS] and [SOLVER_SETTINGS], and also writes an XML form. Most tests read keyword
 * text, write the record, read the written section body back through sectionBody and compare the
 * two records with expectSameRecord. Failures are gathered with readFailure: the error messages
 * with their locations, innermost first, and the one exception ZorInit::read throws. Several tests
 * pin exact text, so the column padding, the default values and the closing lines must stay as
 * they are written.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>
#include <unistd.h>

#include "arx/StringUtils.h"
#include "arx/xml/XmlPrinter.h"
#include "model/basics/ZorInit.h"
#include "tests/model/basics/ReadFailure.h"
#include "tests/model/basics/SectionTexts.h"
#include "tests/support/CaptureMessages.h"

using testing_support::CaptureMessages;
using testing_support::SALT_SETTINGS_DEFAULTS;
using testing_support::sectionBody;
using testing_support::SOLVER_SETTINGS_DEFAULTS;
using testing_support::written;
using ZORIVAN::ZorInit;

namespace {

// The [GENERAL] lines a record writes after any BALANCE_EQUATIONS line when nothing else was read;
// keywords are padded to a fixed column, and one longer than that column gets a single blank
// before the sign.
const std::string GENERAL_DEFAULTS = "    USE_KIRCHHOFF            = yes\n"
                                     "    USE_GRAVITY              = no\n"
                                     "    USE_BUOYANCY             = no\n"
                                     "    USE_HYDROSTATIC          = no\n"
                                     "    PRESSURE_UPDATE_INTERVAL = 10 min\n"
                                     "    EXTERNAL_MODEL_UPDATE_INTERVAL = 10 min\n"
                                     "    START_YEAR               = 2000\n"
                                     "    START_TIME               = 0\n"
                                     "    DURATION                 = 10 d\n"
                                     "    ISOTHERMAL_T_REF         = 20 C\n";

// The [INIT] section ends with a blank line, a comment line of 78 stars and two empty lines.
const std::string CLOSING = "\n\n; " + std::string(78, '*') + "\n\n\n";

// Two parameters match when name, value and the unit they are read and written in agree; the value
// may differ by a few units in the last place.
void expectSameParameter(const ARX::Parameter& a, const ARX::Parameter& b) {
	EXPECT_EQ(a.name, b.name);
	EXPECT_DOUBLE_EQ(a.value, b.value);
	EXPECT_EQ(a.IO_unit, b.IO_unit);
}

/// Every field that the text form carries.
void expectSameRecord(const ZorInit& a, const ZorInit& b) {
	// Only fields the text form carries are compared; XML-only ones such as m_longitude are not,
	// so records may differ there and still pass.
	EXPECT_EQ(a.m_balanceEquationSet, b.m_balanceEquationSet);
	EXPECT_EQ(a.m_useKirchhoff, b.m_useKirchhoff);
	EXPECT_EQ(a.m_useGravity, b.m_useGravity);
	EXPECT_EQ(a.m_useBuoyancy, b.m_useBuoyancy);
	EXPECT_EQ(a.m_useHydrostatic, b.m_useHydrostatic);
	expectSameParameter(a.m_pressureUpdateInterval, b.m_pressureUpdateInterval);
	expectSameParameter(a.m_externalModelUpdateInterval, b.m_externalModelUpdateInterval);
	expectSameParameter(a.m_duration, b.m_duration);
	EXPECT_EQ(a.m_startYear, b.m_startYear);
	EXPECT_EQ(a.m_startTime, b.m_startTime);
	expectSameParameter(a.m_isothermalTRef, b.m_isothermalTRef);
	EXPECT_EQ(a.m_vocDatabase.str(), b.m_vocDatabase.str());
	EXPECT_EQ(a.m_vocIDs, b.m_vocIDs);
	EXPECT_EQ(a.m_saltSettings.m_useDensity, b.m_saltSettings.m_useDensity);
	EXPECT_EQ(a.m_saltSettings.m_flowResistanceFactor, b.m_saltSettings.m_flowResistanceFactor);
	// Every CVODE parameter up to NUM_SP is compared, so an added parameter is covered without
	// changing this loop.
	for (int i = 0; i < ZORIVAN::ZorSolverCVODESettings::NUM_SP; ++i)
		expectSameParameter(a.m_solverSettings.m_para[i], b.m_solverSettings.m_para[i]);
	EXPECT_EQ(a.m_solverSettings.m_relTol, b.m_solverSettings.m_relTol);
	EXPECT_EQ(a.m_solverSettings.m_maxSteps, b.m_solverSettings.m_maxSteps);
	EXPECT_EQ(a.m_solverSettings.m_preventOverfilling, b.m_solverSettings.m_preventOverfilling);
}

// read refuses any keyword line before a subsection header, so the header is put in front here.
ZorInit readGeneral(const std::string& lines) {
	ZorInit init;
	init.read("[GENERAL]\n" + lines);
	return init;
}

} // namespace

TEST(ZorInit, DefaultsWithHeatAndMoistureAreWrittenAsTheyShouldBeAndReadBack) {
	ZorInit init;
	EXPECT_EQ(init.m_balanceEquationSet.to_ulong(), 0u);
	// ENERGY and MOISTURE are bits 0 and 1, hence 3 after reading back; the written line ends each
	// name with a blank.
	init.m_balanceEquationSet.set(ZorInit::BE_ENERGY);
	init.m_balanceEquationSet.set(ZorInit::BE_MOISTURE);
	const std::string text = written(init);
	EXPECT_EQ(text, "[INIT]\n"
	                "\n"
	                "  [GENERAL]\n"
	                "    BALANCE_EQUATIONS        = ENERGY MOISTURE \n" +
	                    GENERAL_DEFAULTS + SALT_SETTINGS_DEFAULTS + SOLVER_SETTINGS_DEFAULTS + CLOSING);

	// Reading the section body back must give the same record and the same text byte for byte.
	ZorInit back;
	back.read(sectionBody(text, "INIT"));
	EXPECT_EQ(back.m_balanceEquationSet.to_ulong(), 3u);
	expectSameRecord(init, back);
	EXPECT_EQ(written(back), text);
}

// An update interval of 0 updates before every step: it reads, writes and
// reads back without a word.
TEST(ZorInit, UpdateIntervalsOfZeroAreTaken) {
	CaptureMessages messages;
	const ZorInit init =
	    readGeneral("PRESSURE_UPDATE_INTERVAL = 0 min\nEXTERNAL_MODEL_UPDATE_INTERVAL = 0 s\n");
	EXPECT_EQ(init.m_pressureUpdateInterval.value, 0);
	EXPECT_EQ(init.m_externalModelUpdateInterval.value, 0);
	EXPECT_TRUE(messages.messages().empty());
	const std::string text = written(init);
	// A zero interval keeps its unit when written.
	EXPECT_NE(text.find("    PRESSURE_UPDATE_INTERVAL = 0 min\n"), std::string::npos) << text;
	ZorInit back;
	back.read(sectionBody(text, "INIT"));
	expectSameRecord(init, back);
}

TEST(ZorInit, EverySettingReadsBack) {
	ZorInit init;
	init.read("[GENERAL]\n"
	          "BALANCE_EQUATIONS = POLLUTANT SALT ICE AIR MOISTURE ENERGY\n"
	          "USE_KIRCHHOFF = no\nUSE_GRAVITY = yes\nUSE_BUOYANCY = Yes\nUSE_HYDROSTATIC = YES\n"
	          "PRESSURE_UPDATE_INTERVAL = 2 h\nEXTERNAL_MODEL_UPDATE_INTERVAL = 30 s\n"
	          "DURATION = 2 a\nSTART_YEAR = 2017\nSTART_TIME = 86400\nISOTHERMAL_T_REF = 283.15 K\n"
	          "VOC_DATABASE = /data/voc/pollutants.txt\nVOC_IDS = 12 7\t3\n"
	          "[SALT_SETTINGS]\nUSE_DENSITY = no\n"
	          "[SOLVER_SETTINGS]\n[CVODE_SOLVER_SETTINGS]\nREL_TOL = 1e-4\n");
	// All six names set bits 0 to 5, hence 63, in whatever order they are read; yes is taken as
	// "yes", "Yes" and "YES".
	EXPECT_EQ(init.m_balanceEquationSet.to_ulong(), 63u);
	EXPECT_FALSE(init.m_useKirchhoff);
	EXPECT_TRUE(init.m_useGravity && init.m_useBuoyancy && init.m_useHydrostatic);
	// Intervals are held in seconds: 2 h becomes 7200.
	EXPECT_DOUBLE_EQ(init.m_pressureUpdateInterval.value, 7200);
	EXPECT_DOUBLE_EQ(init.m_externalModelUpdateInterval.value, 30);
	EXPECT_EQ(init.m_startYear, 2017u);
	EXPECT_EQ(init.m_startTime, 86400u);
	EXPECT_DOUBLE_EQ(init.m_isothermalTRef.value, 283.15);
	// VOC_IDS is kept as the raw text, tab included.
	EXPECT_EQ(init.m_vocIDs, "12 7\t3");
	EXPECT_FALSE(init.m_saltSettings.m_useDensity);
	EXPECT_DOUBLE_EQ(init.m_solverSettings.m_relTol, 1e-4);

	const std::string text = written(init);
	// Names are written in a fixed order, ENERGY MOISTURE AIR ICE SALT POLLUTANT, not the order
	// they were read in.
	EXPECT_NE(text.find("    BALANCE_EQUATIONS        = ENERGY MOISTURE AIR ICE SALT POLLUTANT \n"),
	          std::string::npos);
	EXPECT_NE(text.find("    ISOTHERMAL_T_REF         = 283.15 K\n"), std::string::npos);
	EXPECT_NE(text.find("    VOC_DATABASE             = /data/voc/pollutants.txt\n"), std::string::npos);
	ZorInit back;
	back.read(sectionBody(text, "INIT"));
	expectSameRecord(init, back);

	// After clear every field the text form carries equals that of a new record.
	init.clear();
	expectSameRecord(init, ZorInit());
}

TEST(ZorInit, RelativePollutantDatabaseComesBackAbsolute) {
	const ZorInit init = readGeneral("VOC_DATABASE = voc/pollutants.txt\n");
	// The path is held as read; only writing turns it into an absolute path on the working
	// directory, so the expected line depends on where the test runs.
	EXPECT_EQ(init.m_vocDatabase.str(), "voc/pollutants.txt");
	char cwd[4096];
	ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
	EXPECT_NE(
	    written(init).find("    VOC_DATABASE             = " + std::string(cwd) + "/voc/pollutants.txt\n"),
	    std::string::npos);
}

TEST(ZorInit, EmptySetWritesNoBalanceEquationLine) {
	const ZorInit init;
	// With an empty set the BALANCE_EQUATIONS line is left out entirely; the remaining lines are
	// the same as with a set.
	EXPECT_EQ(written(init), "[INIT]\n\n  [GENERAL]\n" + GENERAL_DEFAULTS + SALT_SETTINGS_DEFAULTS +
	                             SOLVER_SETTINGS_DEFAULTS + CLOSING);
}

TEST(ZorInit, SubsectionHeaders) {
	// a header given twice continues its subsection; later lines win; no brackets needed
	ZorInit init;
	// A second header reopens GENERAL after SALT_SETTINGS, and the text from the semicolon on is
	// dropped as a comment.
	init.read("[GENERAL]\nSTART_YEAR = 2001\n[SALT_SETTINGS]\nUSE_DENSITY = no\n"
	          "GENERAL\nSTART_YEAR = 2002 ; the latest\nSTART_TIME = 60\n");
	EXPECT_EQ(init.m_startYear, 2002u);
	EXPECT_EQ(init.m_startTime, 60u);
	EXPECT_FALSE(init.m_saltSettings.m_useDensity);

	// a subsection that is not there changes nothing
	init.read("[SALT_SETTINGS]\nUSE_DENSITY = yes\n");
	EXPECT_EQ(init.m_startYear, 2002u);
	EXPECT_TRUE(init.m_saltSettings.m_useDensity);
}

TEST(ZorInit, RetiredKeywordsWarnAndStillTakeEffect) {
	struct Case {
		const char* lines;
		const char* retired;
		unsigned long balance;
		bool kirchhoff, gravity, buoyancy;
		bool notAFlag = false; // the value is warned about as well
	};
	// ENERGY is 1 and AIR is 8. An air-flow keyword adds AIR only with a recognised yes after
	// BALANCE_EQUATIONS, which otherwise replaces the whole set; FORCE_KL = yes turns Kirchhoff
	// off; GRAVITY sets gravity and buoyancy together; the mixed-case Use_Kirchhoff only warns and
	// leaves the default.
	const Case cases[] = {
	    // the air-flow keyword before BALANCE_EQUATIONS is overruled by it, after it adds AIR
	    {"INCLUDE_AIR_FLOW = yes\nBALANCE_EQUATIONS = ENERGY", "INCLUDE_AIR_FLOW", 1, true, false, false},
	    {"BALANCE_EQUATIONS = ENERGY\nINCLUDE_AIR_FLOW = yes", "INCLUDE_AIR_FLOW", 1 | 8, true, false, false},
	    {"BALANCE_EQUATIONS = ENERGY\nUSE_AIR_FLOW = YES", "USE_AIR_FLOW", 1 | 8, true, false, false},
	    {"BALANCE_EQUATIONS = ENERGY\nUSE_AIR_FLOW = on", "USE_AIR_FLOW", 1, true, false, false, true},
	    {"FORCE_KL = no", "FORCE_KL", 0, true, false, false},
	    {"FORCE_KL = yes", "FORCE_KL", 0, false, false, false},
	    {"GRAVITY = yes", "GRAVITY", 0, true, true, true},
	    {"USE_BUOYANCY = yes\nGRAVITY = no", "GRAVITY", 0, true, false, false},
	    {"Use_Kirchhoff = no", "Use_Kirchhoff", 0, true, false, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.lines);
		CaptureMessages messages;
		const ZorInit init = readGeneral(c.lines);
		EXPECT_EQ(init.m_balanceEquationSet.to_ulong(), c.balance);
		EXPECT_EQ(init.m_useKirchhoff, c.kirchhoff);
		EXPECT_EQ(init.m_useGravity, c.gravity);
		EXPECT_EQ(init.m_useBuoyancy, c.buoyancy);
		// The retired-keyword warning comes first; a value that is no flag adds a second message
		// after it.
		ASSERT_EQ(messages.messages().size(), c.notAFlag ? 2u : 1u);
		const testing_support::CapturedMessage& m = messages.messages()[0];
		EXPECT_EQ(m.text, "Invalid or deprecated keyword '" + std::string(c.retired) + "' in this section! (section [GENERAL])");
		EXPECT_EQ(m.type, ARX::MSG_WARNING);
		// The warning gives readGeneralParameters, not read, as its location.
		EXPECT_EQ(m.location, "[ZorInit::readGeneralParameters]");
		EXPECT_EQ(m.verbosityLevel, 1);
	}
}

TEST(ZorInit, IntegratorErrorPassesThroughEveryLevel) {
	ZorInit init;
	const testing_support::ReadFailure f = testing_support::readFailure([&] {
		// MAX_DT without a unit is refused inside the CVODE subsection; ZorInit::read adds its own
		// error after the inner one and throws one exception.
		init.read("[GENERAL]\nSTART_YEAR = 1999\n[SOLVER_SETTINGS]\n[CVODE_SOLVER_SETTINGS]\nMAX_DT = 30\n");
	});
	EXPECT_EQ(f.errors, (std::vector<std::string>{"Invalid parameter value '30' for keyword 'MAX_DT'!",
	                                              "Error reading CVODE solver settings!"}));
	EXPECT_EQ(f.errorLocations,
	          (std::vector<std::string>{"[ZorSolverCVODESettings::read]", "[ZorInit::read]"}));
	EXPECT_STREQ(f.exception.what(), "Error reading modeling/simulation (init) data!");
	EXPECT_EQ(f.exception.location(), "[ZorInit::read]");
	EXPECT_EQ(f.exception.entries().size(), 1u);
	EXPECT_EQ(init.m_startYear, 1999u); // read before the failure
}

TEST(ZorInit, KeyLineBeforeAnySubsectionHeader) {
	ZorInit init;
	const testing_support::ReadFailure f =
	    testing_support::readFailure([&] { init.read("START_YEAR = 1999 ; too early\n[GENERAL]\n"); });
	// The quoted line stops at the semicolon, and the location is part of the message text itself.
	EXPECT_EQ(f.errors, std::vector<std::string>{
	                        "Expected subsection header, got: 'START_YEAR = 1999 '![ZorInit::read]"});
	EXPECT_EQ(f.errorLocations, std::vector<std::string>{"[ZorInit::read]"});
	EXPECT_STREQ(f.exception.what(), "Error reading modeling/simulation (init) data!");
	// Reading stops at the first line, so START_YEAR keeps its default of 2000.
	EXPECT_EQ(init.m_startYear, 2000u);
}

TEST(ZorInit, GeneralParameterErrors) {
	struct Case {
		const char* line;
		std::vector<std::string> errors; // before the summary
	};
	// A unit or range message, when there is one, comes before the invalid-value message for the
	// keyword; a value lacking a needed unit, or not parsed at all, gets only the latter.
	const Case cases[] = {
	    {"PRESSURE_UPDATE_INTERVAL = 10",
	     {"Invalid parameter value '10' for keyword 'PRESSURE_UPDATE_INTERVAL'!"}},
	    {"DURATION = 10 lightyears",
	     {"Unit 'lightyears' not found.", "Invalid parameter value '10 lightyears' for keyword 'DURATION'!"}},
	    {"START_YEAR = -1", {"Invalid parameter value '-1' for keyword 'START_YEAR'!"}},
	    {"START_TIME = -3600",
	     {"Without a unit a start time is a count of seconds in decimal digits; give other numbers with a "
	      "unit of time, such as '180 d'.",
	      "Invalid parameter value '-3600' for keyword 'START_TIME'!"}},
	    {"START_TIME = noon",
	     {"Without a unit a start time is a count of seconds in decimal digits; give other numbers with a "
	      "unit of time, such as '180 d'.",
	      "Invalid parameter value 'noon' for keyword 'START_TIME'!"}},
	    // text after the number would be dropped: a decimal comma read as the number before it
	    {"START_YEAR = 2024,5", {"Invalid parameter value '2024,5' for keyword 'START_YEAR'!"}},
	    {"START_TIME = 0,5",
	     {"Without a unit a start time is a count of seconds in decimal digits; give other numbers with a "
	      "unit of time, such as '180 d'.",
	      "Invalid parameter value '0,5' for keyword 'START_TIME'!"}},
	    {"START_TIME = 1.5",
	     {"Without a unit a start time is a count of seconds in decimal digits; give other numbers with a "
	      "unit of time, such as '180 d'.",
	      "Invalid parameter value '1.5' for keyword 'START_TIME'!"}},
	    {"START_TIME = 60 120", {"Unit '120' not found.", "Invalid parameter value '60 120' for keyword 'START_TIME'!"}},
	    {"BALANCE_EQUATIONS = ENERGY HEAT",
	     {"Cannot determine enumeration value for enumeration type 'ZorInit::balance_equations_t' and "
	      "keyword 'HEAT'.",
	      "Invalid parameter value 'ENERGY HEAT' for keyword 'BALANCE_EQUATIONS'!"}},
	    {"USE_GRAVITY", {"Expected keyword, got 'USE_GRAVITY'!"}},
	    {"VOC_IDS =", {"Missing value for keyword 'VOC_IDS'!"}},
	    // a unit of another kind would be taken in that kind's base unit
	    {"DURATION = 365 kg",
	     {"Unit 'kg' is not a unit of the kind of 's'.",
	      "Invalid parameter value '365 kg' for keyword 'DURATION'!"}},
	    {"ISOTHERMAL_T_REF = 20 m",
	     {"Unit 'm' is not a unit of the kind of 'K'.",
	      "Invalid parameter value '20 m' for keyword 'ISOTHERMAL_T_REF'!"}},
	    // values physics does not allow
	    {"DURATION = -1 d",
	     {"A duration must be greater than zero.", "Invalid parameter value '-1 d' for keyword 'DURATION'!"}},
	    {"DURATION = 0 d",
	     {"A duration must be greater than zero.", "Invalid parameter value '0 d' for keyword 'DURATION'!"}},
	    // an update interval of 0 updates before every step; below it means nothing
	    {"PRESSURE_UPDATE_INTERVAL = -1 min",
	     {"An update interval cannot be negative.",
	      "Invalid parameter value '-1 min' for keyword 'PRESSURE_UPDATE_INTERVAL'!"}},
	    {"EXTERNAL_MODEL_UPDATE_INTERVAL = -0.5 h",
	     {"An update interval cannot be negative.",
	      "Invalid parameter value '-0.5 h' for keyword 'EXTERNAL_MODEL_UPDATE_INTERVAL'!"}},
	    {"ISOTHERMAL_T_REF = -300 C",
	     {"A temperature cannot lie below absolute zero.",
	      "Invalid parameter value '-300 C' for keyword 'ISOTHERMAL_T_REF'!"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.line);
		ZorInit init;
		// Every case starts with a valid START_YEAR, which must survive the failure of the line
		// after it.
		const std::string general = std::string("START_YEAR = 1999\n") + c.line + "\n";
		const testing_support::ReadFailure f =
		    testing_support::readFailure([&] { init.read("[GENERAL]\n" + general); });
		std::vector<std::string> expected = c.errors;
		// ZorInit::read quotes the whole [GENERAL] body it handed on between dashed lines; the
		// body's own final line break leaves an empty line before the closing dashes.
		const std::string summary =
		    "Error reading simulation settings from string:\n-----\n" + general + "\n-----\n";
		expected.push_back(summary); // as [ZorInit::read] reports what it caught
		EXPECT_EQ(f.errors, expected);
		// Every case has at least one error, so at() is in range; the last case error comes from
		// readGeneralParameters, the summary after it from ZorInit::read.
		EXPECT_EQ(f.errorLocations.at(c.errors.size() - 1), "[ZorInit::readGeneralParameters]");
		EXPECT_EQ(f.errorLocations.back(), "[ZorInit::read]");
		EXPECT_STREQ(f.exception.what(), "Error reading modeling/simulation (init) data!");
		EXPECT_EQ(init.m_startYear, 1999u);
	}
}

TEST(ZorInit, ClearKeepsTheParametersOfTheXmlForm) {
	ZorInit init;
	init.m_longitude = ARX::Parameter("Longitude", 13, "Deg");
	init.m_balanceEquationSet.set(ZorInit::BE_ICE);
	init.m_vocIDs = "1";
	// After clear m_longitude still carries its name and the solver type is INTERNAL_CVODE_SOLVER,
	// while the balance set and VOC_IDS are emptied.
	init.clear();
	EXPECT_EQ(init.m_longitude.name, "Longitude");
	EXPECT_TRUE(init.m_balanceEquationSet.none());
	EXPECT_TRUE(init.m_vocIDs.empty());
	EXPECT_EQ(init.m_solverType, ZorInit::INTERNAL_CVODE_SOLVER);
}

TEST(ZorInit, XmlForm) {
	ZorInit init;
	init.read("[GENERAL]\nBALANCE_EQUATIONS = MOISTURE ICE POLLUTANT ENERGY AIR\nSTART_TIME = 3600\n"
	          "DURATION = 3 a\nUSE_GRAVITY = yes\n");
	init.m_longitude = ARX::Parameter("Longitude", 13, "Deg");
	init.m_height = ARX::Parameter("Height", 100, "m");
	init.m_defaultInitialConds[1] = ARX::Parameter("RelativeHumidity", 0.5, "---");
	TiXmlElement parent("ZorivanProject");
	init.writeXML(&parent);
	// The five balance equations appear as one module name, START_TIME as a Start parameter in s,
	// DURATION in the unit it was read in, and USE_GRAVITY = yes as UseBouyancyLiquid true; the
	// solver parameters follow at their defaults.
	EXPECT_EQ(ARX::XML::printToString(&parent),
	          "<ZorivanProject>\n"
	          "\t<!--Model data, solver settings, general parameters-->\n"
	          "\t<Init>\n"
	          "\t\t<SimulationParameter>\n"
	          "\t\t\t<BalanceEquationModule>BEHeatAirMoisture</BalanceEquationModule>\n"
	          "\t\t\t<Interval>\n"
	          "\t\t\t\t<ARX:Parameter name=\"Start\" unit=\"s\">3600</ARX:Parameter>\n"
	          "\t\t\t\t<ARX:Parameter name=\"Duration\" unit=\"a\">3</ARX:Parameter>\n"
	          "\t\t\t</Interval>\n"
	          "\t\t\t<ARX:Parameter name=\"IsothermalTRef\" unit=\"C\">20</ARX:Parameter>\n"
	          "\t\t\t<ARX:Flag name=\"UseKirchhoffPotential\">true</ARX:Flag>\n"
	          "\t\t\t<ARX:Flag name=\"UseBouyancyLiquid\">true</ARX:Flag>\n"
	          "\t\t\t<ARX:Flag name=\"UseBouyancyGas\">false</ARX:Flag>\n"
	          "\t\t\t<ARX:Parameter name=\"Longitude\" unit=\"Deg\">13</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"Height\" unit=\"m\">100</ARX:Parameter>\n"
	          "\t\t\t<DefaultInitialCondition name=\"RelativeHumidity\" "
	          "unit=\"---\">0.5</DefaultInitialCondition>\n"
	          "\t\t</SimulationParameter>\n"
	          "\t\t<SolverParameter>\n"
	          "\t\t\t<ARX:Parameter name=\"MaxTimeStep\" unit=\"min\">30</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"MinTimeStep\" unit=\"s\">1e-09</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"InitialTimeStep\" unit=\"s\">0.01</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"MaxOrder\" unit=\"---\">5</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"RelTol\" unit=\"---\">1e-05</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"AbsTolEnergy\" unit=\"---\">1</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"AbsTolMoisture\" unit=\"---\">1e-06</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"AbsTolAir\" unit=\"---\">1e-06</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"AbsTolPollutant\" unit=\"---\">1e-12</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"AbsTolSalt\" unit=\"---\">1e-10</ARX:Parameter>\n"
	          "\t\t</SolverParameter>\n"
	          "\t</Init>\n"
	          "\n"
	          "\t<!--" +
	              std::string(100, '~') +
	              "-->\n"
	              "\n"
	              "</ZorivanProject>");
}

// START_TIME is read whole: a count of seconds in decimal digits, or a
// number and a unit of time (a blank between them or not) giving whole seconds. What versions before read
// (the leading integer) is kept for continued runs.
TEST(ZorInit, StartTimeIsReadWhole) {
	struct Accepted {
		const char* value;
		unsigned int seconds;
		// The leading integer of the value alone: for 1.5 d it is 1, while the whole reading gives
		// 1.5 × 86400 = 129600 s.
		unsigned int earlier; // the leading integer
	};
	// 4294967295 is the largest start time accepted; 1 a counts as 365 d, 31536000 s; 0.1 h gives
	// 360 s and 1.5e7 s gives 15000000.
	const Accepted accepted[] = {
	    {"15552000", 15552000u, 15552000u},
	    {"0", 0u, 0u},
	    {"000120", 120u, 120u},
	    {"4294967295", 4294967295u, 4294967295u},
	    {"180 d", 15552000u, 180u},
	    {"180d", 15552000u, 180u},
	    {"4320h", 15552000u, 4320u},
	    {"1.5 d", 129600u, 1u},
	    {"1.5e7 s", 15000000u, 1u},
	    {"0.1 h", 360u, 0u},
	    {"90 min", 5400u, 90u},
	    {"1 a", 31536000u, 1u},
	    {"0 d", 0u, 0u},
	};
	for (const Accepted& a : accepted) {
		SCOPED_TRACE(a.value);
		CaptureMessages messages;
		const ZorInit init = readGeneral(std::string("START_TIME = ") + a.value + "\n");
		EXPECT_EQ(init.m_startTime, a.seconds);
		EXPECT_EQ(init.m_startTimeEarlierReading, a.earlier);
		EXPECT_TRUE(messages.messages().empty());
		// written back in seconds, read back as the same count
		const std::string text = written(init);
		EXPECT_NE(text.find("    START_TIME               = " + std::to_string(a.seconds) + "\n"),
		          std::string::npos)
		    << text;
		ZorInit back;
		back.read(sectionBody(text, "INIT"));
		EXPECT_EQ(back.m_startTime, a.seconds);
		// Written text holds only seconds, so after reading back the leading integer equals the
		// full count.
		EXPECT_EQ(back.m_startTimeEarlierReading, a.seconds);
	}

	// A value without a unit must be plain decimal digits, leading zeros allowed, so fractions,
	// exponents, hex and signs are refused even where they would give whole seconds.
	const std::string digitsOnly = "Without a unit a start time is a count of seconds in decimal digits; give "
	                               "other numbers with a unit of time, such as '180 d'.";
	struct Refused {
		const char* value;
		std::string reason;
	};
	// 50000 d is 4320000000 s, above the 4294967295 s limit, as is 1e300 d; a sign gets its own
	// message only when a unit follows, while without a unit it fails the digits rule first.
	const Refused refused[] = {
	    {"1.5e7", digitsOnly},
	    {"12.5", digitsOnly},
	    {"0x10", digitsOnly},
	    {"-1", digitsOnly},
	    {"+60", digitsOnly},
	    {"1e300", digitsOnly},
	    {"180dx", digitsOnly},
	    {"180 kg", "Unit 'kg' is not a unit of the kind of 's'."},
	    {"5 sec", "Unit 'sec' not found."},
	    {"-1 d", "A start time takes no sign."},
	    {"+1 d", "A start time takes no sign."},
	    {"0x10 s", "'0x10' is no number."},
	    {"nan s", "'nan' is no number."},
	    {"12abc s", "'12abc' is no number."},
	    {"1e999 s", "'1e999' is no number."},
	    {"12.5 s", "A start time is a whole number of seconds, not 12.5 s."},
	    {"180 d later", "A start time is a count of seconds or a number and a unit of time, such as '180 d'."},
	    {"4294967296", "A start time lies between 0 and 4294967295 s."},
	    {"99999999999999999999999", "A start time lies between 0 and 4294967295 s."},
	    {"1e300 d", "A start time lies between 0 and 4294967295 s."},
	    {"50000 d", "A start time lies between 0 and 4294967295 s."},
	};
	for (const Refused& r : refused) {
		SCOPED_TRACE(r.value);
		ZorInit init;
		const testing_support::ReadFailure f =
		    testing_support::readFailure([&] { init.read(std::string("[GENERAL]\nSTART_TIME = ") + r.value + "\n"); });
		// The reason comes first and the invalid-value message for START_TIME second; further
		// messages may follow.
		ASSERT_GE(f.errors.size(), 2u);
		EXPECT_EQ(f.errors[0], r.reason);
		EXPECT_EQ(f.errors[1], std::string("Invalid parameter value '") + r.value + "' for keyword 'START_TIME'!");
		// A refused start time leaves the default of 0.
		EXPECT_EQ(init.m_startTime, 0u);
	}
}

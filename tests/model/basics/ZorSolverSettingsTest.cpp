/*
 * Tests the solver settings, which read a project section made of blocks and keep the integrator
 * (CVODE) values in the fields checked here. Time steps are read as a value plus a unit, held in
 * seconds and written back in the unit they were given; tolerances and counts may be plain
 * numbers. expectSameSettings compares every integrator field, so it serves both the round trips
 * and clear(). A bad line logs one or two messages, then throws one exception after earlier lines
 * have taken effect, while an unknown or repeated keyword only warns.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "arx/xml/XmlPrinter.h"
#include "model/basics/ZorSolverSettings.h"
#include "tests/model/basics/ReadFailure.h"
#include "tests/model/basics/SectionTexts.h"
#include "tests/support/CaptureMessages.h"

using testing_support::CaptureMessages;
using testing_support::sectionBody;
using testing_support::SOLVER_SETTINGS_DEFAULTS;
using testing_support::written;
using ZORIVAN::ZorSolverCVODESettings;
using ZORIVAN::ZorSolverSettings;

namespace {

void expectSameSettings(const ZorSolverCVODESettings& a, const ZorSolverCVODESettings& b) {
	// Each entry of m_para is compared by name, value and the unit it is written in.
	for (int i = 0; i < ZorSolverCVODESettings::NUM_SP; ++i) {
		SCOPED_TRACE(i);
		EXPECT_EQ(a.m_para[i].name, b.m_para[i].name);
		EXPECT_DOUBLE_EQ(a.m_para[i].value, b.m_para[i].value);
		EXPECT_EQ(a.m_para[i].IO_unit, b.m_para[i].IO_unit);
	}
	EXPECT_DOUBLE_EQ(a.m_relTol, b.m_relTol);
	EXPECT_DOUBLE_EQ(a.m_absTolEnergy, b.m_absTolEnergy);
	EXPECT_DOUBLE_EQ(a.m_absTolMoisture, b.m_absTolMoisture);
	EXPECT_DOUBLE_EQ(a.m_absTolAir, b.m_absTolAir);
	EXPECT_DOUBLE_EQ(a.m_absTolSalt, b.m_absTolSalt);
	EXPECT_DOUBLE_EQ(a.m_absTolPollutant, b.m_absTolPollutant);
	EXPECT_EQ(a.m_useAutoRecover, b.m_useAutoRecover);
	EXPECT_EQ(a.m_maxOrder, b.m_maxOrder);
	EXPECT_EQ(a.m_maxSteps, b.m_maxSteps);
	EXPECT_EQ(a.m_useMonitorsFile, b.m_useMonitorsFile);
	EXPECT_EQ(a.m_useOneStepMonitors, b.m_useOneStepMonitors);
	EXPECT_EQ(a.m_preventOverfilling, b.m_preventOverfilling);
	EXPECT_EQ(a.m_useStrictRangeChecking, b.m_useStrictRangeChecking);
}

} // namespace

TEST(ZorSolverSettings, Defaults) {
	const ZorSolverSettings s;
	EXPECT_EQ(written(s, 2u), SOLVER_SETTINGS_DEFAULTS);
	EXPECT_DOUBLE_EQ(s.m_para[ZorSolverCVODESettings::SP_INITIAL_DT].value, 0.01);
	// Values are held in seconds: MAX_DT is 1800 s, yet its written unit is minutes.
	EXPECT_DOUBLE_EQ(s.m_para[ZorSolverCVODESettings::SP_MAX_DT].value, 1800);
	EXPECT_DOUBLE_EQ(s.m_para[ZorSolverCVODESettings::SP_MIN_DT].value, 1e-9);
	EXPECT_EQ(s.m_para[ZorSolverCVODESettings::SP_MAX_DT].IO_unit.name(), "min");
	EXPECT_EQ(s.m_para[ZorSolverCVODESettings::SP_MAX_DT].name, "MAX_DT");
}

TEST(ZorSolverSettings, EveryFieldReadsBack) {
	ZorSolverSettings s;
	// A text may start with the [CVODE_SOLVER_SETTINGS] header, but later tests read lines without
	// any header into the same block.
	s.read("[CVODE_SOLVER_SETTINGS]\n"
	       "INITIAL_DT = 1 ms\nMAX_DT = 2 h\nMIN_DT = 1e-6 s\n"
	       "REL_TOL = 2e-4\nABS_TOL_ENERGY = 10\nABS_TOL_MOISTURE = 3e-7\nABS_TOL_AIR = 4e-5\n"
	       "ABS_TOL_SALT = 5e-9\nABS_TOL_POLLUTANT = 6e-13\nUSE_AUTO_RECOVER = no\nMAX_ORDER = 3\n"
	       "MAX_STEPS = 5000\nUSE_MONITORS_FILE = YES\nUSE_ONE_STEP_MONITORS = yes\n"
	       "PREVENT_OVERFILLING = no\nUSE_STRICT_RANGE_CHECKING = Yes\n");
	EXPECT_DOUBLE_EQ(s.m_para[ZorSolverCVODESettings::SP_INITIAL_DT].value, 1e-3);
	// 2 h is held as 7200 s, while the unit "h" is kept for writing, so the text shows "2 h".
	EXPECT_DOUBLE_EQ(s.m_para[ZorSolverCVODESettings::SP_MAX_DT].value, 7200);
	EXPECT_DOUBLE_EQ(s.m_relTol, 2e-4);
	EXPECT_EQ(s.m_maxSteps, 5000);
	EXPECT_TRUE(s.m_useMonitorsFile);
	EXPECT_TRUE(s.m_useStrictRangeChecking);
	EXPECT_FALSE(s.m_useAutoRecover);
	const std::string text = written(s, 2u);
	// At a section indent of 2, the keyword lines of the nested block are indented by 6.
	EXPECT_NE(text.find("      MAX_DT                   = 2 h\n"), std::string::npos);
	EXPECT_NE(text.find("      INITIAL_DT               = 1 ms\n"), std::string::npos);

	ZorSolverSettings back;
	// The body of the written SOLVER_SETTINGS section reads back to equal settings and to
	// identical text.
	back.read(sectionBody(text, "SOLVER_SETTINGS"));
	expectSameSettings(s, back);
	EXPECT_EQ(written(back, 2u), text);

	s.clear();
	// clear() returns every integrator field to the values of a newly built object.
	expectSameSettings(s, ZorSolverSettings());
}

TEST(ZorSolverSettings, BlocksOfOlderProjects) {
	ZorSolverSettings s;
	// lines before any block header belong to the integrator block
	s.read("MAX_ORDER = 4\n"
	       "  [GENERAL_SOLVER_OPTIONS]\n"
	       "MAX_ORDER = 1\n"
	       "SOLVER_KIND = dense\n"
	       "[COEFFICIENT_AVERAGING]\n"
	       "LAMBDA = harmonic\n"
	       "[CVODE_SOLVER_SETTINGS]\n"
	       "MAX_STEPS = 77\n");
	// MAX_ORDER 4 comes from the line before any header, and the 1 under the indented
	// [GENERAL_SOLVER_OPTIONS] header is not applied. MAX_STEPS under the CVODE header is applied.
	EXPECT_EQ(s.m_maxOrder, 4);
	EXPECT_EQ(s.m_maxSteps, 77);
}

TEST(ZorSolverSettings, UnknownKeywordOnlyWarns) {
	CaptureMessages messages;
	ZorSolverSettings s;
	s.read("ABS_TOL = 1e-3\nMAX_ORDER = 2");
	EXPECT_EQ(s.m_maxOrder, 2);
	// The expected object is a default one with only MAX_ORDER changed, so the unknown line
	// altered nothing.
	expectSameSettings(s, [] {
		ZorSolverSettings d;
		d.m_maxOrder = 2;
		return d;
	}());
	ASSERT_EQ(messages.messages().size(), 1u);
	// The warning names [CVODE_SOLVER_SETTINGS] as its section and comes from the integrator
	// reader, not from the outer settings.
	EXPECT_EQ(messages.messages()[0].text, "Invalid or deprecated keyword 'ABS_TOL' in this section! (section [CVODE_SOLVER_SETTINGS])");
	EXPECT_EQ(messages.messages()[0].type, ARX::MSG_WARNING);
	EXPECT_EQ(messages.messages()[0].location, "[ZorSolverCVODESettings::read]");
	EXPECT_EQ(messages.messages()[0].verbosityLevel, 1);
}

TEST(ZorSolverSettings, ReadErrors) {
	struct Case {
		const char* text;
		std::vector<std::string> errors;
	};
	// MAX_DT needs a unit, so a bare "30" fails, whereas REL_TOL accepts a plain number.
	// Out-of-range counts, non-whole orders and units of another kind log a specific message
	// before the error for the line.
	const Case cases[] = {
	    {"MAX_ORDER = 3\nMAX_DT = 30", {"Invalid parameter value '30' for keyword 'MAX_DT'!"}},
	    {"MAX_ORDER = 3\nREL_TOL = abc", {"Invalid parameter value 'abc' for keyword 'REL_TOL'!"}},
	    {"MAX_ORDER = 3\nMAX_STEPS = many", {"Invalid parameter value 'many' for keyword 'MAX_STEPS'!"}},
	    {"MAX_ORDER = 3\nMAX_STEPS = 99999999999",
	     {"MAX_STEPS is a whole number from -2147483648 to 2147483647, not 99999999999.",
	      "Invalid parameter value '99999999999' for keyword 'MAX_STEPS'!"}},
	    {"MAX_ORDER = 3\nMAX_ORDER = 5.5",
	     {"MAX_ORDER is a whole number, not 5.5.", "Invalid parameter value '5.5' for keyword 'MAX_ORDER'!"}},
	    {"MAX_ORDER = 3\nREL_TOL = 1e-05 %",
	     {"REL_TOL is given in - or --- or as a plain number, not in '%'.",
	      "Invalid parameter value '1e-05 %' for keyword 'REL_TOL'!"}},
	    {"MAX_ORDER = 3\nABS_TOL_AIR = 1e-6 kg/m2",
	     {"ABS_TOL_AIR is given in kg/m3 or as a plain number, not in 'kg/m2'.",
	      "Invalid parameter value '1e-6 kg/m2' for keyword 'ABS_TOL_AIR'!"}},
	    {"MAX_ORDER = 3\nMIN_DT = 1 parsec",
	     {"Unit 'parsec' not found.", "Invalid parameter value '1 parsec' for keyword 'MIN_DT'!"}},
	    {"MAX_ORDER = 3\nREL_TOL", {"Expected keyword, got 'REL_TOL'!"}},
	    {"MAX_ORDER = 3\nREL_TOL = ", {"Missing value for keyword 'REL_TOL'!"}},
	    // text after the number: the reader would take the number before a
	    // decimal comma, and only the mantissa of an exponent form of a count
	    {"MAX_ORDER = 3\nMAX_DT = 1,5 h", {"Unit ',5' not found.", "Invalid parameter value '1,5 h' for keyword 'MAX_DT'!"}},
	    {"MAX_ORDER = 3\nMAX_DT = 1 h 30 min", {"Invalid parameter value '1 h 30 min' for keyword 'MAX_DT'!"}},
	    {"MAX_ORDER = 3\nREL_TOL = 1,5e-05", {"Invalid parameter value '1,5e-05' for keyword 'REL_TOL'!"}},
	    {"MAX_ORDER = 3\nABS_TOL_ENERGY = 0,5", {"Invalid parameter value '0,5' for keyword 'ABS_TOL_ENERGY'!"}},
	    {"MAX_ORDER = 3\nMAX_STEPS = 1e6", {"Invalid parameter value '1e6' for keyword 'MAX_STEPS'!"}},
	    {"MAX_ORDER = 3\nMAX_STEPS = 5,5", {"Invalid parameter value '5,5' for keyword 'MAX_STEPS'!"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		ZorSolverSettings s;
		const testing_support::ReadFailure f = testing_support::readFailure([&] { s.read(c.text); });
		// Every logged error carries the integrator reader's location, so the locations list has
		// one entry per error.
		EXPECT_EQ(f.errors, c.errors);
		EXPECT_EQ(f.errorLocations,
		          std::vector<std::string>(c.errors.size(), "[ZorSolverCVODESettings::read]"));
		EXPECT_STREQ(f.exception.what(), "Error reading CVODE solver settings!");
		EXPECT_EQ(f.exception.location(), "[ZorSolverCVODESettings::read]");
		EXPECT_EQ(f.exception.entries().size(), 1u);
		EXPECT_EQ(s.m_maxOrder, 3); // the line before the failure took effect
		// A failing MAX_DT line leaves the default of 1800 s in place.
		EXPECT_DOUBLE_EQ(s.m_para[ZorSolverCVODESettings::SP_MAX_DT].value, 1800);
	}
}

TEST(ZorSolverSettings, ValuesOfAnotherKindOrBeyondPhysicsAreRefused) {
	struct Case {
		const char* line;
		std::vector<std::string> errors;
	};
	// A unit must be of the same kind as seconds, and time steps and tolerances must be above
	// zero. NaN or infinite texts fail with only the error for the line.
	const Case cases[] = {
	    {"MAX_DT = 1 m", {"Unit 'm' is not a unit of the kind of 's'.", "Invalid parameter value '1 m' for keyword 'MAX_DT'!"}},
	    {"INITIAL_DT = 0 s",
	     {"A time step must be greater than zero.", "Invalid parameter value '0 s' for keyword 'INITIAL_DT'!"}},
	    {"MIN_DT = -1 s",
	     {"A time step must be greater than zero.", "Invalid parameter value '-1 s' for keyword 'MIN_DT'!"}},
	    {"REL_TOL = 1.#QNAN", {"Invalid parameter value '1.#QNAN' for keyword 'REL_TOL'!"}},
	    {"REL_TOL = nan", {"Invalid parameter value 'nan' for keyword 'REL_TOL'!"}},
	    {"ABS_TOL_ENERGY = 1.#QNAN", {"Invalid parameter value '1.#QNAN' for keyword 'ABS_TOL_ENERGY'!"}},
	    {"ABS_TOL_MOISTURE = inf", {"Invalid parameter value 'inf' for keyword 'ABS_TOL_MOISTURE'!"}},
	    {"REL_TOL = 0",
	     {"A tolerance must be greater than zero.", "Invalid parameter value '0' for keyword 'REL_TOL'!"}},
	    {"ABS_TOL_POLLUTANT = -1e-12",
	     {"A tolerance must be greater than zero.",
	      "Invalid parameter value '-1e-12' for keyword 'ABS_TOL_POLLUTANT'!"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.line);
		ZorSolverSettings s;
		const testing_support::ReadFailure f = testing_support::readFailure([&] { s.read(c.line); });
		EXPECT_EQ(f.errors, c.errors);
		EXPECT_STREQ(f.exception.what(), "Error reading CVODE solver settings!");
	}
	// units of the same kind convert as before
	ZorSolverSettings s;
	s.read("MAX_DT = 0.5 h\nINITIAL_DT = 100 ms\nREL_TOL = 1e-4");
	// 0.5 h is 1800 s and 100 ms is 0.1 s.
	EXPECT_DOUBLE_EQ(s.m_para[ZorSolverCVODESettings::SP_MAX_DT].value, 1800);
	EXPECT_DOUBLE_EQ(s.m_para[ZorSolverCVODESettings::SP_INITIAL_DT].value, 0.1);
	EXPECT_DOUBLE_EQ(s.m_relTol, 1e-4);
}

TEST(ZorSolverSettings, RepeatedKeywordWarnsAndTheLastValueCounts) {
	CaptureMessages messages;
	ZorSolverSettings s;
	s.read("MAX_ORDER = 2\nMAX_STEPS = 10\nMAX_ORDER = 4");
	// The second MAX_ORDER line replaces the first, with one warning and no error.
	EXPECT_EQ(s.m_maxOrder, 4);
	ASSERT_EQ(messages.messages().size(), 1u);
	EXPECT_EQ(messages.messages()[0].text,
	          "Keyword 'MAX_ORDER' given twice in this section, the last value is used! (section "
	          "[CVODE_SOLVER_SETTINGS])");
	EXPECT_EQ(messages.messages()[0].type, ARX::MSG_WARNING);
	EXPECT_EQ(messages.messages()[0].verbosityLevel, 1);
}

TEST(ZorSolverSettings, XmlForm) {
	ZorSolverSettings s;
	s.read("MAX_DT = 2 h");
	TiXmlElement parent("Init");
	s.writeXML(&parent);
	// The XML uses its own parameter names and order: the three time steps, then MaxOrder, then
	// the tolerances with salt last. MaxTimeStep keeps the unit "h" from the read, the other steps
	// use "s", and counts and tolerances use "---".
	EXPECT_EQ(ARX::XML::printToString(&parent),
	          "<Init>\n"
	          "\t<SolverParameter>\n"
	          "\t\t<ARX:Parameter name=\"MaxTimeStep\" unit=\"h\">2</ARX:Parameter>\n"
	          "\t\t<ARX:Parameter name=\"MinTimeStep\" unit=\"s\">1e-09</ARX:Parameter>\n"
	          "\t\t<ARX:Parameter name=\"InitialTimeStep\" unit=\"s\">0.01</ARX:Parameter>\n"
	          "\t\t<ARX:Parameter name=\"MaxOrder\" unit=\"---\">5</ARX:Parameter>\n"
	          "\t\t<ARX:Parameter name=\"RelTol\" unit=\"---\">1e-05</ARX:Parameter>\n"
	          "\t\t<ARX:Parameter name=\"AbsTolEnergy\" unit=\"---\">1</ARX:Parameter>\n"
	          "\t\t<ARX:Parameter name=\"AbsTolMoisture\" unit=\"---\">1e-06</ARX:Parameter>\n"
	          "\t\t<ARX:Parameter name=\"AbsTolAir\" unit=\"---\">1e-06</ARX:Parameter>\n"
	          "\t\t<ARX:Parameter name=\"AbsTolPollutant\" unit=\"---\">1e-12</ARX:Parameter>\n"
	          "\t\t<ARX:Parameter name=\"AbsTolSalt\" unit=\"---\">1e-10</ARX:Parameter>\n"
	          "\t</SolverParameter>\n"
	          "</Init>");
}

/*
 * Tests how a climate condition read from a keyword block becomes a value in base units at a
 * simulation time. A block is parsed by readCond, then prepareCalculation converts and checks the
 * parameters, reads any data file and throws an ARX::Exception with a message stack when something
 * does not fit. Only after that does calcCurrentValue write the value at a time into
 * m_currentValue; a data condition evaluated before preparation throws. With cyclic data, positive
 * times are folded into one 365-day year before evaluation, and the stretch of data a run needs is
 * found by dataTimes and tested by holdsDataTimes.
 */
#include <gtest/gtest.h>

#include "tests/model/conditions/BlockText.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

#include <cmath>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "model/basics/PathPlaceholders.h"
#include "model/conditions/ZorClimateCond.h"

using testing_support::CaptureMessages;
using testing_support::stack;
using testing_support::TempDir;
using testing_support::thrown;
using ZORIVAN::PathPlaceholders;
using ZORIVAN::ZorClimateCond;

namespace {

// Pi computed as acos(-1), which gives it to double precision without a platform macro.
const double PI = std::acos(-1.0);
// 365 × 86400 s; the cyclic fold and the year-long sine period both use this length.
const double Y = 31536000; // seconds of a 365-day year

const std::string DATA_DIR = std::string(ZORIVAN_TEST_DATA_DIR) + "/climate";
// Holds four points with the last at 10800 s. Its values are in Celsius, so 10 C is read back as
// 283.15 K.
const std::string TEMPERATURE_FILE = DATA_DIR + "/temperature_celsius_four_hours.ccd";
// Its header declares RELHUM, which is why QuantityOfTheFileMustFit refuses it for a TEMPER
// condition.
const std::string RELHUM_FILE = DATA_DIR + "/relative_humidity_percent_four_hours.ccd";

// Parsing only: units are not converted and files are not read until prepareCalculation runs.
const auto readCond = testing_support::readBlock<ZorClimateCond>;

/// A condition read from the block and prepared without placeholders.
ZorClimateCond prepared(const std::string& block) {
	ZorClimateCond c = readCond(block);
	// Empty placeholders, so FILENAME must be a plain path here.
	c.prepareCalculation(PathPlaceholders());
	return c;
}

// calcCurrentValue returns nothing and stores its result in m_currentValue, so the field is read
// back. A throwing evaluation leaves the field untouched, as DataThatMayNotBeExtended checks.
double valueAt(ZorClimateCond& c, double t) {
	c.calcCurrentValue(t);
	return c.m_currentValue;
}

// Builds a DATLINEAR condition named D. Extra keyword lines are joined after a newline only when
// given, so dataBlock("TEMPER", f, "EXTEND_DATA = no") ends in "FILENAME = f\nEXTEND_DATA = no".
std::string dataBlock(const std::string& type, const std::string& file, const std::string& extra = "") {
	return "TYPE = " + type + "\nNAME = D\nKIND = DATLINEAR\nFILENAME = " + file +
	       (extra.empty() ? "" : "\n") + extra;
}

// Mean 10 C = 283.15 K, amplitude 10 K and period one year Y, so the value ranges from 273.15 to
// 293.15 K.
const char* const SINUS_BLOCK = "TYPE = TEMPER\nNAME = S\nKIND = SINUS\nMEANVALUE = 10 C\nAMPLITUDE1 = 10 K\n"
                                "OSCPERIOD1 = 365 d\nPHASESHIFT1 = 0 s";

} // namespace

TEST(ClimateCondEvaluation, ConstantValue) {
	// The SHIFTVALUE of 5 K leaves the constant at 20 C = 293.15 K, and the extend and cyclic
	// switches have no effect on it.
	ZorClimateCond c = prepared("TYPE = TEMPER\nNAME = C\nKIND = CONSTANT\nCONSTVALUE = 20 C\n"
	                            "SHIFTVALUE = 5 K\nEXTEND_DATA = no\nCYCLIC_DATA = no");
	// A constant gets its value during preparation already, before any calcCurrentValue call.
	EXPECT_DOUBLE_EQ(c.m_currentValue, 293.15);
	// Negative, huge and multi-year times all give the same constant.
	for (double t : {0.0, -5.0, 1e9, 3 * Y + 0.5})
		EXPECT_DOUBLE_EQ(valueAt(c, t), 293.15);
}

TEST(ClimateCondEvaluation, SineWave) {
	ZorClimateCond c = prepared(SINUS_BLOCK);
	// The 365 d period converts to Y seconds, so omega is 2π/Y.
	EXPECT_DOUBLE_EQ(c.m_omega1, 2 * PI / Y);
	// At t = 0, sin 0 = 0 gives the mean; at a quarter year (91.25 d) the sine is 1 and gives
	// 293.15; at three quarters it is -1 and gives 273.15.
	EXPECT_NEAR(valueAt(c, 0), 283.15, 1e-9);
	EXPECT_NEAR(valueAt(c, 91.25 * 86400), 293.15, 1e-9);
	EXPECT_NEAR(valueAt(c, 273.75 * 86400), 273.15, 1e-9);

	// the phase shift is a time added to the simulation time
	ZorClimateCond shifted = prepared(std::string(SINUS_BLOCK) + "\nPHASESHIFT1 = 91.25 d");
	// The block now holds PHASESHIFT1 twice, and the later 91.25 d takes effect: sin(ω·(0 + 91.25
	// d)) = 1 gives the crest at t = 0.
	EXPECT_NEAR(valueAt(shifted, 0), 293.15, 1e-9);
}

TEST(ClimateCondEvaluation, DoubleSineWave) {
	ZorClimateCond c =
	    prepared("TYPE = RELHUM\nNAME = Two\nKIND = 2SINUS\nMEANVALUE = 50 %\nAMPLITUDE1 = 10 %\n"
	             "OSCPERIOD1 = 365 d\nPHASESHIFT1 = 0 s\nAMPLITUDE2 = 5 %\nOSCPERIOD2 = 1 d\n"
	             "PHASESHIFT2 = 3 h");
	// The second period of 1 d becomes 86400 s.
	EXPECT_DOUBLE_EQ(c.m_omega2, 2 * PI / 86400);
	for (double t : {0.0, 3600.0, 1e6, 2.5e7}) {
		SCOPED_TRACE(t);
		// Percent converts to a fraction (50 % → 0.5). Each sine term uses its own period and
		// shift, with PHASESHIFT2 = 3 h = 10800 s added to t, and both terms are summed onto the
		// mean.
		const double expected =
		    0.5 + 0.1 * std::sin(2 * PI * t / Y) + 0.05 * std::sin(2 * PI * (t + 10800) / 86400);
		EXPECT_NEAR(valueAt(c, t), expected, 1e-12);
	}
}

TEST(ClimateCondEvaluation, ParameterChecks) {
	struct Case {
		const char* block;
		const char* text;
	};
	// The second case has both amplitude and period at zero but reports the period, and the fourth
	// reports OSCPERIOD2 while AMPLITUDE1 is zero; so the periods are checked before the
	// amplitudes. A missing phase shift, or a MEANVALUE given for a CONSTANT in place of
	// CONSTVALUE, counts as a missing parameter. A block without KIND gets its own message.
	const Case cases[] = {
	    {"TYPE = TEMPER\nNAME = S\nKIND = SINUS\nMEANVALUE = 10 C\nAMPLITUDE1 = 0 K\nOSCPERIOD1 = 365 d\n"
	     "PHASESHIFT1 = 0 s",
	     "Parameter CP_AMPLITUDE1 in climate condition S must not be negative or zero!"},
	    {"TYPE = TEMPER\nNAME = S\nKIND = SINUS\nMEANVALUE = 10 C\nAMPLITUDE1 = 0 K\nOSCPERIOD1 = 0 d\n"
	     "PHASESHIFT1 = 0 s",
	     "Parameter OSCPERIOD1 in climate condition S must not be negative or zero!"},
	    {"TYPE = TEMPER\nNAME = S\nKIND = SINUS\nMEANVALUE = 10 C\nAMPLITUDE1 = 10 K\nOSCPERIOD1 = 365 d",
	     "Missing parameter in 'climate condition' with name 'S'!"},
	    {"TYPE = TEMPER\nNAME = Two\nKIND = 2SINUS\nMEANVALUE = 10 C\nAMPLITUDE1 = 0 K\nOSCPERIOD1 = 1 d\n"
	     "PHASESHIFT1 = 0 s\nAMPLITUDE2 = 1 K\nOSCPERIOD2 = -1 d\nPHASESHIFT2 = 0 s",
	     "Parameter OSCPERIOD2 in climate condition Two must not be negative or zero!"},
	    {"TYPE = TEMPER\nNAME = Two\nKIND = 2SINUS\nMEANVALUE = 10 C\nAMPLITUDE1 = 1 K\nOSCPERIOD1 = 1 d\n"
	     "PHASESHIFT1 = 0 s\nAMPLITUDE2 = -1 K\nOSCPERIOD2 = 1 d\nPHASESHIFT2 = 0 s",
	     "Parameter CP_AMPLITUDE2 in climate condition Two must not be negative or zero!"},
	    {"TYPE = TEMPER\nNAME = Two\nKIND = 2SINUS\nMEANVALUE = 10 C\nAMPLITUDE1 = 1 K\nOSCPERIOD1 = 1 d\n"
	     "PHASESHIFT1 = 0 s\nAMPLITUDE2 = 1 K\nOSCPERIOD2 = 1 d",
	     "Missing parameter in 'climate condition' with name 'Two'!"},
	    {"TYPE = TEMPER\nNAME = C\nKIND = CONSTANT\nMEANVALUE = 10 C",
	     "Missing parameter in 'climate condition' with name 'C'!"},
	    {"TYPE = TEMPER\nNAME = K\nCONSTVALUE = 10 C",
	     "Missing kind type in 'climate condition' with name 'K'!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.block);
		ZorClimateCond cond = readCond(c.block);
		// The failure comes from preparation, not from reading the block.
		ARX::Exception ex = thrown([&] { cond.prepareCalculation(PathPlaceholders()); });
		EXPECT_STREQ(ex.what(), c.text);
		// The location carries two trailing spaces and is compared exactly.
		EXPECT_EQ(ex.location(), "[ZorClimateCond::prepareCalculation]  ");
	}
}

TEST(ClimateCondEvaluation, TemperatureFileDrivesTemperatureConditionsInKelvin) {
	// All three temperature quantities accept the same temperature file.
	for (const char* type : {"TEMPER", "GRNDTEMP", "SKYTEMP"}) {
		SCOPED_TRACE(type);
		ZorClimateCond c = prepared(dataBlock(type, TEMPERATURE_FILE));
		ASSERT_EQ(c.m_data.size(), 4u);
		// m_x holds the data times in seconds: the fourth point lies at 3 h = 10800 s.
		EXPECT_EQ(c.m_data.m_x[3], 10800);
		EXPECT_NEAR(valueAt(c, 0), 283.15, 1e-12);
		// Linear interpolation: halfway between 283.15 at 0 s and 285.15 at 3600 s gives 284.15 at
		// 1800 s.
		EXPECT_NEAR(valueAt(c, 1800), 284.15, 1e-12);
		EXPECT_NEAR(valueAt(c, 3600), 285.15, 1e-12);
		// beyond the data the end values hold
		EXPECT_NEAR(valueAt(c, -100), 283.15, 1e-12);
		// 20000 s is below Y, so it is not folded; it lies past the last point at 10800 s, and the
		// last value is kept.
		EXPECT_NEAR(valueAt(c, 20000), 282.15, 1e-12);
	}
}

TEST(ClimateCondEvaluation, QuantityOfTheFileMustFit) {
	// Collects the messages emitted while it lives, so the logged errors can be checked alongside
	// the exception.
	CaptureMessages capture;
	ZorClimateCond c = readCond(dataBlock("TEMPER", RELHUM_FILE));
	ARX::Exception ex = thrown([&] { c.prepareCalculation(PathPlaceholders()); });
	const std::string mismatch = "Mismatch of condition type 'RELHUM' in CC file '" + RELHUM_FILE +
	                             " and condition type set in CC 'D'!";
	EXPECT_STREQ(ex.what(), "Reading of climate data file failed!");
	EXPECT_EQ(ex.location(), "[ZorClimateCond::prepareCalculation]  ");
	// The inner cause comes first in the stack, and the summary thrown by prepareCalculation comes
	// last.
	EXPECT_EQ(stack(ex), (std::vector<std::string>{mismatch, "Reading of climate data file failed!"}));
	// the stack, then the text once more
	const auto errors = capture.ofType(ARX::MSG_ERROR);
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_EQ(errors[0].text, mismatch);
	EXPECT_EQ(errors[1].text, mismatch);
	// Only the second logged copy carries the prepareCalculation location.
	EXPECT_EQ(errors[1].location, "[ZorClimateCond::prepareCalculation]  ");
}

TEST(ClimateCondEvaluation, UnitOfTheFileMustBeOfTheQuantitysKind) {
	struct Row {
		const char* header;
		const char* type;
		bool accepted;
		std::string kinds;
	};
	// Each header names a file quantity and a unit. A condition type may differ from the file
	// quantity when the two are equivalent (C for GRNDTEMP, HORRAIN for NORRAIN). kinds is the
	// unit kind the refusal message names, and stays empty for accepted rows.
	const Row rows[] = {
	    {"TEMPER   kg", "TEMPER", false, "K"},       {"TEMPER   K", "TEMPER", true, ""},
	    {"TEMPER   C", "GRNDTEMP", true, ""},        {"RELHUM   Pa", "RELHUM", false, "---"},
	    {"RELHUM   ---", "RELHUM", true, ""},        {"HORRAIN   mm/h", "HORRAIN", true, ""},
	    {"HORRAIN   kg/m2h", "NORRAIN", true, ""},   {"HORRAIN   m/s", "HORRAIN", false, "l/m2s or kg/m2s"},
	    {"DIRRAD   W/m2", "DIRRAD", true, ""},       {"DIRRAD   C", "DIRRAD", false, "W/m2"},
	    {"WINDDIR   Deg", "WINDDIR", true, ""},      {"WINDVEL   m", "WINDVEL", false, "m/s"},
	};
	TempDir dir;
	for (const Row& r : rows) {
		SCOPED_TRACE(r.header);
		// Every row overwrites the same file. A blank line between header and data is accepted.
		const std::string file =
		    dir.write("data.ccd", std::string(r.header) + "\n\n0 0:00:00 0.5\n0 1:00:00 0.6\n");
		// A fresh capture per row keeps messages of earlier rows out.
		CaptureMessages capture;
		ZorClimateCond c = readCond(dataBlock(r.type, file));
		if (r.accepted) {
			EXPECT_NO_THROW(c.prepareCalculation(PathPlaceholders()));
			continue;
		}
		const ARX::Exception ex = thrown([&] { c.prepareCalculation(PathPlaceholders()); });
		EXPECT_STREQ(ex.what(), "Reading of climate data file failed!");
		// The quantity runs to the first space and the unit starts after the last one, so the
		// padding in "WINDVEL   m" yields "WINDVEL" and "m".
		const std::string quantity = std::string(r.header).substr(0, std::string(r.header).find(' '));
		const std::string unit = std::string(r.header).substr(std::string(r.header).rfind(' ') + 1);
		EXPECT_EQ(stack(ex).at(0), "Unit '" + unit + "' of quantity '" + quantity + "' in climate data file '" + file +
		                                "' is not a unit of the kind of '" + r.kinds + "'!");
	}
}

TEST(ClimateCondEvaluation, ParametersOfAnotherKindAndTemperaturesBelowAbsoluteZero) {
	struct Row {
		std::string block;
		const char* error;
	};
	// Parameter units are checked against the kind their keyword needs: K for a temperature value,
	// s for a period. -300 C = -26.85 K is refused while the parameter is read. The data check
	// runs after the shift: the file's Kelvin values minus 400 K fall below zero.
	const Row rows[] = {
	    {"TYPE = TEMPER\nNAME = C\nKIND = CONSTANT\nCONSTVALUE = 20 kg",
	     "Invalid parameter value '20 kg' for keyword 'CONSTVALUE'! Expected a unit of the kind of 'K' in climate "
	     "condition 'C'."},
	    {"TYPE = RELHUM\nNAME = C\nKIND = SINUS\nMEANVALUE = 50 %\nAMPLITUDE1 = 10 %\nOSCPERIOD1 = 1 m\n"
	     "PHASESHIFT1 = 0 s",
	     "Invalid parameter value '1 m' for keyword 'OSCPERIOD1'! Expected a unit of the kind of 's' in climate "
	     "condition 'C'."},
	    {"TYPE = TEMPER\nNAME = C\nKIND = CONSTANT\nCONSTVALUE = -300 C",
	     "Invalid parameter value '-300 C' for keyword 'CONSTVALUE'! A temperature cannot lie below absolute zero."},
	    {"TYPE = SKYTEMP\nNAME = D\nKIND = DATLINEAR\nFILENAME = " + TEMPERATURE_FILE + "\nSHIFTVALUE = -400 K",
	     "Climate data for condition 'D' fall below absolute zero. Please check the unit and the shifting value of "
	     "the data!"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.block);
		CaptureMessages capture;
		ZorClimateCond c = readCond(r.block);
		const ARX::Exception ex = thrown([&] { c.prepareCalculation(PathPlaceholders()); });
		// Only the text is compared here, not the location or the stack.
		EXPECT_STREQ(ex.what(), r.error);
	}
}

TEST(ClimateCondEvaluation, EquivalentQuantities) {
	using ZORIVAN::equivalentClimates;
	const auto T = ZorClimateCond::CC_TEMPER, SKY = ZorClimateCond::CC_SKYTEMP,
	           GR = ZorClimateCond::CC_GRNDTEMP, NR = ZorClimateCond::CC_NORRAIN,
	           HR = ZorClimateCond::CC_HORRAIN, RH = ZorClimateCond::CC_RELHUM,
	           GE = ZorClimateCond::CC_GRNDEMISS;
	// The three temperatures are mutually equivalent, and so are the two rains.
	for (auto a : {T, SKY, GR})
		for (auto b : {T, SKY, GR})
			EXPECT_TRUE(equivalentClimates(a, b));
	for (auto a : {NR, HR})
		for (auto b : {NR, HR})
			EXPECT_TRUE(equivalentClimates(a, b));
	// Equivalence is reflexive for relative humidity but never crosses groups in either order, and
	// GRNDEMISS is not a temperature.
	EXPECT_TRUE(equivalentClimates(RH, RH));
	EXPECT_FALSE(equivalentClimates(RH, T));
	EXPECT_FALSE(equivalentClimates(T, RH));
	EXPECT_FALSE(equivalentClimates(T, GE));
	EXPECT_FALSE(equivalentClimates(NR, T));
	EXPECT_FALSE(equivalentClimates(T, NR));

	// a file of rain on the horizontal drives a condition of rain normal to the wall
	TempDir dir;
	// Here the data follow the header with no blank line.
	const std::string file = dir.write("rain.ccd", "HORRAIN l/m2h\n0 0:00:00 3.6\n0 1:00:00 0\n");
	ZorClimateCond c = prepared(dataBlock("NORRAIN", file));
	// 3.6 l/m2h divided by 3600 s/h gives 1e-3 per second in the base unit, even though the file
	// quantity is HORRAIN.
	EXPECT_NEAR(valueAt(c, 0), 1e-3, 1e-15);
}

TEST(ClimateCondEvaluation, DataThatMayNotBeExtended) {
	ZorClimateCond c = prepared(dataBlock("TEMPER", TEMPERATURE_FILE, "EXTEND_DATA = no"));
	// A time 1e-5 s outside the data still gets the end value, so the range test has a small
	// tolerance.
	EXPECT_NEAR(valueAt(c, 10800 + 1e-5), 282.15, 1e-12);
	EXPECT_NEAR(valueAt(c, -1e-5), 283.15, 1e-12);
	// A value no evaluation produces, used to detect any write made by a failed call.
	c.m_currentValue = -1;
	struct Case {
		double t;
		const char* text;
	};
	// The message shows the folded time: Y + 20000 folds to 20000, which is still past 10800.
	const Case cases[] = {
	    {10801,
	     "Time point 10801 out of range 0..10800 of climatic data for climate condition condition 'D': "},
	    {-1, "Time point -1 out of range 0..10800 of climatic data for climate condition condition 'D': "},
	    // folded into the year first
	    {Y + 20000,
	     "Time point 20000 out of range 0..10800 of climatic data for climate condition condition 'D': "},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.t);
		ARX::Exception ex = thrown([&] { c.calcCurrentValue(k.t); });
		EXPECT_STREQ(ex.what(), k.text);
		// Unlike the prepareCalculation location, this one has no trailing spaces.
		EXPECT_EQ(ex.location(), "[ZorClimateCond::calcCurrentValue]");
		EXPECT_EQ(c.m_currentValue, -1); // a failed evaluation keeps the previous value
	}
}

TEST(ClimateCondEvaluation, SteppedData) {
	// Without interpolation each point's value holds until the next point.
	ZorClimateCond c = prepared(dataBlock("TEMPER", TEMPERATURE_FILE, "USE_INTERPOLATION = no"));
	// 1800 s and 3599.9 s still take the value of the point at 0 s, and 3600 s takes its own. At
	// 7300 s the point at 7200 s applies.
	EXPECT_NEAR(valueAt(c, 1800), 283.15, 1e-12);
	EXPECT_NEAR(valueAt(c, 3600), 285.15, 1e-12);
	EXPECT_NEAR(valueAt(c, 3599.9), 283.15, 1e-12);
	EXPECT_NEAR(valueAt(c, 7300), 284.15, 1e-12);
}

TEST(ClimateCondEvaluation, ShiftIsAddedInTheBaseUnit) {
	// A Kelvin shift adds 2 K: 283.15 becomes 285.15.
	ZorClimateCond kelvin = prepared(dataBlock("TEMPER", TEMPERATURE_FILE, "SHIFTVALUE = 2 K"));
	EXPECT_NEAR(valueAt(kelvin, 0), 285.15, 1e-12);
	EXPECT_NEAR(valueAt(kelvin, 1800), 286.15, 1e-12);
	ZorClimateCond celsius = prepared(dataBlock("TEMPER", TEMPERATURE_FILE, "SHIFTVALUE = 2 C"));
	// A Celsius shift is converted as a temperature, 2 C → 275.15 K, and that whole amount is
	// added, not a 2 K difference.
	EXPECT_NEAR(valueAt(celsius, 0), 283.15 + 275.15, 1e-9);
}

TEST(ClimateCondEvaluation, CyclicFold) {
	// data over the whole year with distinct values at its start, at 1 s and at its end
	TempDir dir;
	// Points at 0 s, 1 s, day 182 and day 365 = Y, each with a different value, so the value shows
	// which folded time was used.
	const std::string file = dir.write("year.ccd", "TEMPER K\n"
	                                               "0 0:00:00 250\n"
	                                               "0 0:00:01 260\n"
	                                               "182 0:00:00 300\n"
	                                               "365 0:00:00 280\n");
	// Extension is off, so each case must fold to a time inside 0..Y to succeed.
	ZorClimateCond data = prepared(dataBlock("TEMPER", file, "EXTEND_DATA = no"));
	ZorClimateCond sine = prepared(SINUS_BLOCK);
	// a period that does not divide the year shows the fold as a phase jump
	ZorClimateCond daily =
	    prepared("TYPE = TEMPER\nNAME = S\nKIND = SINUS\nMEANVALUE = 0 C\nAMPLITUDE1 = 1 K\n"
	             "OSCPERIOD1 = 7 h\nPHASESHIFT1 = 0 s");
	struct Case {
		double t;
		double folded;
		double data;
	};
	// The fold maps t > 0 into (0, Y]: Y and 3Y stay at Y and its value 280, not 0. 2Y + 0.5 folds
	// to 0.5, halfway from 250 to 260. 1000Y + 7 folds to 7, which is 6 s into the 40 K rise
	// spanning 182 d − 1 s.
	const Case cases[] = {
	    {Y, Y, 280},
	    {Y + 1, 1, 260},
	    {3 * Y, Y, 280},
	    {2 * Y + 0.5, 0.5, 255},
	    {1000 * Y + 7, 7, 260 + 40 * 6 / (182 * 86400.0 - 1)},
	    {0, 0, 250},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.t);
		EXPECT_NEAR(valueAt(data, k.t), k.data, 1e-9);
		EXPECT_NEAR(valueAt(sine, k.t), 283.15 + 10 * std::sin(2 * PI * k.folded / Y), 1e-9);
		EXPECT_NEAR(valueAt(daily, k.t), 273.15 + std::sin(2 * PI * k.folded / 25200), 1e-6);
	}
	// times at or below zero stay as they are
	EXPECT_NEAR(valueAt(sine, -Y / 4), 273.15, 1e-9);
	// without folding the data end holds, or is refused when it may not be extended
	ZorClimateCond straight = prepared(dataBlock("TEMPER", file, "CYCLIC_DATA = no"));
	// With CYCLIC_DATA off, Y + 1 lies past the last point at Y, and extension keeps its value of
	// 280.
	EXPECT_NEAR(valueAt(straight, Y + 1), 280, 1e-12);
	ZorClimateCond strict = prepared(dataBlock("TEMPER", file, "CYCLIC_DATA = no\nEXTEND_DATA = no"));
	EXPECT_THROW(strict.calcCurrentValue(Y + 1), ARX::Exception);
}

// The stretch of the data that a run from `from` to `to` asks for, as the
// start check of a run takes it: every time evaluated in the span lies in
// it, and data over it let every evaluation succeed where they may not be
// extended.
TEST(ClimateCondEvaluation, DataTimesOfASpanFoldAsTheEvaluation) {
	// four hours of data from 0 to 10800 s
	struct Case {
		// The case text, used as the trace label.
		const char* name;
		bool cyclic;
		double from, to;
		double first, last; // expected stretch of the data
		bool held;          // by the four hours
	};
	// With folding, both ends are folded, and a span that passes a year turn needs the whole year
	// 0..Y. Because the fold maps Y to Y, a span starting at Y already crosses a turn. Without
	// folding, the ends are taken as they are.
	const Case cases[] = {
	    {"within the data", true, 0, 10800, 0, 10800, true},
	    {"beyond their end", true, 0, 10801, 0, 10801, false},
	    {"before their start", false, -1, 3600, -1, 3600, false},
	    {"a later year, folded", true, Y + 1, Y + 10800, 1, 10800, true},
	    {"a later year, not folded", false, Y + 1, Y + 10800, Y + 1, Y + 10800, false},
	    {"the end of a year is no start", true, Y, Y + 3600, 0, Y, false},
	    {"across the turn of a year", true, Y - 3600, Y + 3600, 0, Y, false},
	    {"across later turns", true, 5 * Y + 10, 6 * Y + 10, 0, Y, false},
	    {"up to a year's end", true, 2 * Y + 1, 3 * Y, 1, Y, false},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.name);
		ZorClimateCond c = prepared(dataBlock("TEMPER", TEMPERATURE_FILE,
		                                      std::string("EXTEND_DATA = no\nCYCLIC_DATA = ") +
		                                          (k.cyclic ? "yes" : "no")));
		double first = 0, last = 0;
		// first and last come back through the reference arguments.
		c.dataTimes(k.from, k.to, first, last);
		EXPECT_DOUBLE_EQ(first, k.first);
		EXPECT_DOUBLE_EQ(last, k.last);
		// True only when the stretch lies within the data's 0..10800 s.
		EXPECT_EQ(c.holdsDataTimes(first, last), k.held);
		// the evaluations of the span meet an end of the data exactly when
		// the stretch is not held
		bool failed = false;
		// Samples 1001 evenly spaced times, both ends included.
		for (int i = 0; i <= 1000; ++i) {
			const double t = k.from + (k.to - k.from) * i / 1000.0;
			// dataTime gives the time that the evaluation itself uses, so the stretch can be
			// checked to cover it.
			const double folded = c.dataTime(t);
			// The 1e-6 slack absorbs rounding in the sampled times.
			EXPECT_TRUE(folded >= first - 1e-6 && folded <= last + 1e-6) << t;
			// Failures are caught so that every sample is still checked against the stretch.
			try {
				c.calcCurrentValue(t);
			}
			catch (ARX::Exception&) {
				failed = true;
			}
		}
		// Only one direction is asserted: a held stretch lets every sample evaluate.
		if (k.held) {
			EXPECT_FALSE(failed);
		}
	}
	// no data hold nothing
	ZorClimateCond empty = readCond(dataBlock("TEMPER", TEMPERATURE_FILE));
	// Read but not prepared, the condition has no data.
	EXPECT_FALSE(empty.holdsDataTimes(0, 0));
}

TEST(ClimateCondEvaluation, RelativeHumidityChecksAndClipping) {
	TempDir dir;
	// 0.5 % and 100.000005 %, just above the upper limit.
	const std::string low = dir.write("low.ccd", "RELHUM %\n0 0:00:00 0.5\n0 1:00:00 100.000005\n");
	// without a shift nothing is clipped
	ZorClimateCond plain = prepared(dataBlock("RELHUM", low));
	// Without a shift, 0.5 % becomes 0.005 unclipped, and 100.000005 % passes within the slack.
	EXPECT_NEAR(valueAt(plain, 0), 0.005, 1e-15);
	EXPECT_NEAR(valueAt(plain, 3600), 1.00000005, 1e-15);
	// with a shift, even of 0 %, the value is clipped to [0.01, 1]
	ZorClimateCond shifted = prepared(dataBlock("RELHUM", low, "SHIFTVALUE = 0 %"));
	// 0.005 is raised to 0.01, and 1.00000005 is lowered to 1.
	EXPECT_EQ(valueAt(shifted, 0), 0.01);
	EXPECT_EQ(valueAt(shifted, 3600), 1);
	// Clipping acts on the interpolated value: the raw midpoint (0.005 + 1.00000005) / 2 ≈ 0.5025.
	// Clipped end points would give 0.505.
	EXPECT_NEAR(valueAt(shifted, 1800), 0.5025, 1e-6);

	const std::string file = RELHUM_FILE; // 60 % to 95 %
	struct Case {
		const char* type;
		const char* shift;
		const char* text; // nullptr: passes
	};
	// Shifting 95 % by +5 % reaches exactly 100 % and passes, while +5.0001 % exceeds it. Shifting
	// 60 % by -60 % reaches 0 and passes, while -61 % goes negative. The texts end with a space
	// that is compared too.
	const Case cases[] = {
	    {"RELHUM", "SHIFTVALUE = 5 %", nullptr},
	    {"RELHUM", "SHIFTVALUE = 5.0001 %",
	     "Climate data for condition 'D' exceeds 100% relative humidity, likely due to a value shift. Please "
	     "check the shifting value you have entered! "},
	    {"RELHUM", "SHIFTVALUE = -60 %", nullptr},
	    {"RELHUM", "SHIFTVALUE = -61 %",
	     "Climate data for condition 'D' has negative values, most likely due to a value shift. Please check "
	     "the shifting value you have entered! "},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.shift);
		ZorClimateCond c = readCond(dataBlock(k.type, file, k.shift));
		if (k.text == nullptr) {
			EXPECT_NO_THROW(c.prepareCalculation(PathPlaceholders()));
			continue;
		}
		ARX::Exception ex = thrown([&] { c.prepareCalculation(PathPlaceholders()); });
		EXPECT_STREQ(ex.what(), k.text);
		EXPECT_EQ(ex.location(), "[ZorClimateCond::prepareCalculation]  ");
		// A single stack entry: this error is not wrapped in the file-reading summary.
		EXPECT_EQ(stack(ex).size(), 1u);
	}
}

TEST(ClimateCondEvaluation, NegativeValuesOfNonNegativeQuantities) {
	TempDir dir;
	struct Case {
		const char* type;
		const char* header;
		bool refused;
	};
	// Wind speed, rain, gas pressure and cloud cover refuse -0.5. Temperature, wind direction and
	// long-wave radiation accept it.
	const Case cases[] = {
	    {"WINDVEL", "WINDVEL m/s", true},  {"NORRAIN", "NORRAIN l/m2h", true},
	    {"GASPRESS", "GASPRESS Pa", true}, {"CLOUDCOV", "CLOUDCOV ---", true},
	    {"TEMPER", "TEMPER C", false},     {"WINDDIR", "WINDDIR Deg", false},
	    {"LOWRAD", "LOWRAD W/m2", false},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.type);
		// Each case overwrites the same file name.
		const std::string file =
		    dir.write("negative.ccd", std::string(k.header) + "\n0 0:00:00 1\n0 1:00:00 -0.5\n");
		ZorClimateCond c = readCond(dataBlock(k.type, file));
		if (k.refused) {
			ARX::Exception ex = thrown([&] { c.prepareCalculation(PathPlaceholders()); });
			// Only the phrase is checked, because the rest of the text varies with the quantity.
			EXPECT_NE(std::string(ex.what()).find("has negative values"), std::string::npos) << ex.what();
		}
		else {
			EXPECT_NO_THROW(c.prepareCalculation(PathPlaceholders()));
		}
	}
}

TEST(ClimateCondEvaluation, PlaceholdersOfTheDataFile) {
	PathPlaceholders placeholders;
	// The CLIMATE placeholder is written as $(CLIMATE_DIR) in the file name and resolves to the
	// test data directory.
	placeholders.setPlaceholder(PathPlaceholders::CLIMATE, ARX::Path(DATA_DIR));
	ZorClimateCond c = readCond(dataBlock("TEMPER", "$(CLIMATE_DIR)/temperature_celsius_four_hours.ccd"));
	c.prepareCalculation(placeholders);
	EXPECT_NEAR(valueAt(c, 0), 283.15, 1e-12);
	// the copy holds the placeholders and the data
	ZorClimateCond copy = c;
	EXPECT_EQ(copy.m_data.size(), 4u);
	EXPECT_EQ(copy.m_pathPlaceholders.path(PathPlaceholders::CLIMATE),
	          placeholders.path(PathPlaceholders::CLIMATE));

	// a placeholder without entry: its error, then the summary chained to it
	CaptureMessages capture;
	// NOWHERE_DIR has no entry in the placeholders.
	ZorClimateCond missing = readCond(dataBlock("TEMPER", "$(NOWHERE_DIR)/x.ccd"));
	ARX::Exception ex = thrown([&] { missing.prepareCalculation(placeholders); });
	EXPECT_STREQ(ex.what(), "Reading of climate data file failed!");
	// At least two entries: the placeholder error naming NOWHERE_DIR first, then the summary.
	ASSERT_GE(stack(ex).size(), 2u);
	EXPECT_NE(stack(ex).front().find("NOWHERE_DIR"), std::string::npos) << ex.msgStack();
	EXPECT_FALSE(capture.ofType(ARX::MSG_ERROR).empty());
}

TEST(ClimateCondEvaluation, UnreadableFiles) {
	TempDir dir;
	struct Case {
		const char* name;
		const char* content; // nullptr: no file
		std::string cause;   // first error reported
		bool fileError;      // "Error reading climate data file" follows
	};
	// An empty cause is found at position 0 of any text, so for a file without data only the
	// presence of an error counts. A null content leaves the file unwritten. For an unknown
	// quantity, the file-error wrapping is not checked.
	const Case cases[] = {
	    {"unknown_unit.ccd", "TEMPER furlong\n0 0:00:00 1\n", "Unrecognized unit 'furlong' in climate file!",
	     true},
	    {"no_data.ccd", "TEMPER C\n", "", true},
	    {"missing.ccd", nullptr, "Could not open CCD file '", true},
	    {"unknown_quantity.ccd", "SUNSHINE h\n0 0:00:00 1\n",
	     "Invalid or unknown condition type 'SUNSHINE' in CC file '", false},
	    {"no_extension", "TEMPER C\n0 0:00:00 1\n", "File extension required", true},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.name);
		// dir.path only forms the name; no file is created.
		const std::string path = k.content != nullptr ? dir.write(k.name, k.content) : dir.path(k.name);
		CaptureMessages capture;
		ZorClimateCond c = readCond(dataBlock("TEMPER", path));
		ARX::Exception ex = thrown([&] { c.prepareCalculation(PathPlaceholders()); });
		EXPECT_STREQ(ex.what(), "Reading of climate data file failed!");
		const auto errors = capture.ofType(ARX::MSG_ERROR);
		ASSERT_FALSE(errors.empty());
		// The first logged error must contain the cause, and all logged errors are printed when it
		// does not.
		EXPECT_NE(errors.front().text.find(k.cause), std::string::npos) << capture.joined(ARX::MSG_ERROR);
		if (k.fileError) {
			const std::string fileError = "Error reading climate data file '" + path + "'!";
			// The first logged error comes from readClimateData, and the stack holds the file
			// error followed by the summary.
			EXPECT_EQ(errors.front().location, "[ZorClimateCond::readClimateData]  ");
			EXPECT_EQ(stack(ex),
			          (std::vector<std::string>{fileError, "Reading of climate data file failed!"}));
		}
	}
}

TEST(ClimateCondEvaluation, DataConditionWithoutData) {
	// Without prepareCalculation the spline is empty, so evaluation throws instead of returning a
	// value.
	ZorClimateCond c = readCond(dataBlock("TEMPER", TEMPERATURE_FILE));
	ARX::Exception ex = thrown([&] { c.calcCurrentValue(0); });
	EXPECT_STREQ(ex.what(), "Missing climatic data in linear spline for climatic condition 'D'.");
	EXPECT_EQ(ex.location(), "[ZorClimateCond::calcCurrentValue]");
}

// A relative humidity given as a constant or as the mean of a sine lies from
// 0 to 100 %, compared in the base unit with the slack the data files get.
TEST(ClimateCondEvaluation, RelativeHumidityParametersLieFrom0To100Percent) {
	// Appended only for SINUS kinds so that their block is complete.
	const std::string sineRest = "\nAMPLITUDE1 = 5 %\nOSCPERIOD1 = 1 d\nPHASESHIFT1 = 0 s";
	struct Case {
		const char* kind;
		const char* value;
		const char* refused; // the keyword and value named, nullptr: taken
	};
	// 100.00001 % lies within the slack and passes, but 100.0001 % does not. "1 ---" is the
	// fraction 1 = 100 %, while 1.5 --- is refused. Values are echoed in the message exactly as
	// written.
	const Case cases[] = {
	    {"CONSTANT", "CONSTVALUE = 100 %", nullptr},
	    {"CONSTANT", "CONSTVALUE = 0 %", nullptr},
	    {"CONSTANT", "CONSTVALUE = 100.00001 %", nullptr},
	    {"CONSTANT", "CONSTVALUE = 1 ---", nullptr},
	    {"CONSTANT", "CONSTVALUE = 100.0001 %", "'100.0001 %' for keyword 'CONSTVALUE'"},
	    {"CONSTANT", "CONSTVALUE = 250 %", "'250 %' for keyword 'CONSTVALUE'"},
	    {"CONSTANT", "CONSTVALUE = -5 %", "'-5 %' for keyword 'CONSTVALUE'"},
	    {"CONSTANT", "CONSTVALUE = 1.5 ---", "'1.5 ---' for keyword 'CONSTVALUE'"},
	    {"SINUS", "MEANVALUE = 60 %", nullptr},
	    {"SINUS", "MEANVALUE = 101 %", "'101 %' for keyword 'MEANVALUE'"},
	    {"SINUS", "MEANVALUE = -0.1 %", "'-0.1 %' for keyword 'MEANVALUE'"},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.value);
		// The name contains a space, and the message quotes it whole.
		ZorClimateCond c = readCond(std::string("TYPE = RELHUM\nNAME = Indoor humidity\nKIND = ") + k.kind +
		                            "\n" + k.value + (std::string(k.kind) == "SINUS" ? sineRest : ""));
		if (k.refused == nullptr) {
			EXPECT_NO_THROW(c.prepareCalculation(PathPlaceholders()));
			continue;
		}
		ARX::Exception ex = thrown([&] { c.prepareCalculation(PathPlaceholders()); });
		EXPECT_EQ(std::string(ex.what()), std::string("Invalid parameter value ") + k.refused +
		                                      "! A relative humidity lies from 0 to 100 % (climate condition "
		                                      "'Indoor humidity').");
		EXPECT_EQ(ex.location(), "[ZorClimateCond::prepareCalculation]  ");
	}
	// other quantities keep their own ranges
	EXPECT_NO_THROW(prepared("TYPE = TEMPER\nNAME = T\nKIND = CONSTANT\nCONSTVALUE = 250 C"));
}

/*
 * Checks that ZorWallData reads a wall block into named parameters converted to base units
 * (radians for angles, seconds for time). It also covers read errors and unknown-keyword warnings,
 * the range and required-value checks of checkParameters, writing with read-back, and clear. read
 * reports each error and then throws one summary exception. checkParameters is a separate step run
 * on an already read wall, and it reports its own errors.
 */
#include <gtest/gtest.h>

#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

#include <cmath>
#include <sstream>
#include <string>

#include "arx/Exception.h"
#include "model/conditions/ZorWallData.h"

using testing_support::CaptureMessages;
using testing_support::thrown;
using ZORIVAN::ZorWallData;

namespace {

// the unit table converts degrees with a factor of about six digits
const double PI = std::acos(-1.0);

// Base block for the tests. RangeCheck appends one more line, and a repeated keyword replaces the
// value read earlier: "INCLINATION = 100 Deg" overrides the 90 given here.
const char* const SOUTH_WALL = "NAME = South wall\n"
                               "ORIENTATION = 180 Deg\n"
                               "INCLINATION = 90 Deg\n"
                               "LATITUDE = 51 Deg\n"
                               "WALLAREA = 0 m2";

// Starts from a default wall, so parameters not in the block stay unset with empty names.
ZorWallData readWall(const std::string& block) {
	ZorWallData w;
	w.read(block);
	return w;
}

} // namespace

TEST(ZorWallData, ReadsNameAndParametersInBaseUnits) {
	ZorWallData w = readWall(SOUTH_WALL);
	EXPECT_EQ(w.name, "South wall");
	EXPECT_NEAR(w.para[ZorWallData::ORIENTATION].value, PI, 1e-5);
	EXPECT_NEAR(w.para[ZorWallData::INCLINATION].value, PI / 2, 1e-5);
	EXPECT_NEAR(w.para[ZorWallData::LATITUDE].value, 51 * PI / 180, 1e-5);
	EXPECT_EQ(w.para[ZorWallData::WALLAREA].value, 0);
	// Only parameters present in the block get their keyword name. LONGITUDE was not given, so its
	// empty name marks it as unset.
	EXPECT_EQ(w.para[ZorWallData::INCLINATION].name, "INCLINATION");
	EXPECT_TRUE(w.para[ZorWallData::LONGITUDE].name.empty());
	// Reading never sets the used marker.
	EXPECT_FALSE(w.used);
	EXPECT_NO_THROW(w.checkParameters());

	ZorWallData tz = readWall("TIMEZONE = 1 h\nLONGITUDE = 13.4 Deg");
	// Time is stored in seconds: 1 h becomes 3600.
	EXPECT_EQ(tz.para[ZorWallData::TIMEZONE].value, 3600);
}

TEST(ZorWallData, ReadFailuresAreReportedThenSummarised) {
	struct Case {
		const char* block;
		const char* cause; // the last error reported
	};
	// A number without a unit, a non-number and an unknown unit are each rejected as an invalid
	// value.
	const Case cases[] = {
	    {"NAME = W\nORIENTATION 180 Deg", "Expected keyword, got 'ORIENTATION 180 Deg'!"},
	    {"NAME = W\nLATITUDE = ", "Missing value for keyword 'LATITUDE'!"},
	    {"LATITUDE = north Deg", "Invalid parameter value 'north Deg' for keyword 'LATITUDE'!"},
	    {"LATITUDE = 51", "Invalid parameter value '51' for keyword 'LATITUDE'!"},
	    {"LATITUDE = 51 furlong", "Invalid parameter value '51 furlong' for keyword 'LATITUDE'!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.block);
		CaptureMessages capture;
		ZorWallData w;
		// Errors are reported at verbosity -1 with the read location, then the summary exception
		// is thrown.
		ARX::Exception ex = thrown([&] { w.read(c.block); });
		EXPECT_STREQ(ex.what(), "Error reading wall definition data!");
		EXPECT_EQ(ex.location(), "[ZorWallData::read]");
		EXPECT_EQ(testing_support::stack(ex).size(), 1u);
		const auto errors = capture.ofType(ARX::MSG_ERROR);
		ASSERT_FALSE(errors.empty());
		// Only the last error text is fixed; earlier ones may precede it.
		EXPECT_EQ(errors.back().text, c.cause);
		for (const auto& e : errors) {
			EXPECT_EQ(e.location, "[ZorWallData::read]");
			EXPECT_EQ(e.verbosityLevel, -1);
		}
	}
	// lines before the failing one keep their values
	ZorWallData w;
	CaptureMessages capture;
	// Reading stops at the bad third line and throws, but the first two lines have already been
	// applied.
	EXPECT_THROW(w.read("NAME = W\nORIENTATION = 90 Deg\nINCLINATION"), ARX::Exception);
	EXPECT_EQ(w.name, "W");
	EXPECT_NEAR(w.para[ZorWallData::ORIENTATION].value, PI / 2, 1e-5);
}

TEST(ZorWallData, UnknownKeywordWarnsAndReadingGoesOn) {
	CaptureMessages capture;
	// Keywords are case-sensitive: 'latitude' only warns and is not applied, so LATITUDE keeps 10
	// Deg. The unknown HEIGHT does not stop reading either.
	ZorWallData w = readWall("NAME = W\nHEIGHT = 3 m\nLATITUDE = 10 Deg\nlatitude = 20 Deg");
	EXPECT_NEAR(w.para[ZorWallData::LATITUDE].value, 10 * PI / 180, 1e-5);
	const auto warnings = capture.ofType(ARX::MSG_WARNING);
	ASSERT_EQ(warnings.size(), 2u);
	EXPECT_EQ(warnings[0].text, "Invalid or deprecated keyword 'HEIGHT' in this section! (section [WALL_DATA])");
	EXPECT_EQ(warnings[1].text, "Invalid or deprecated keyword 'latitude' in this section! (section [WALL_DATA])");
	EXPECT_EQ(warnings[0].location, "[ZorWallData::read]");
	EXPECT_EQ(warnings[0].verbosityLevel, 1);
}

TEST(ZorWallData, RangeCheck) {
	struct Case {
		const char* extra; // replaces or adds lines to the south wall
		const char* cause; // nullptr: passes
	};
	// The bounds are inclusive: INCLINATION 0 to pi/2, ORIENTATION up to 2 pi, LATITUDE and
	// LONGITUDE down to -pi/2 and -pi, TIMEZONE -12 h to 12 h. Angle limits are printed in Rad
	// with six digits. -780 min is -13 h, and its message still states the limit in h. A negative
	// WALLAREA passes.
	const Case cases[] = {
	    {"", nullptr},
	    {"INCLINATION = 100 Deg", "Parameter 'INCLINATION' out of range (must be <= 1.5708 Rad)."},
	    {"INCLINATION = -1 Deg", "Parameter 'INCLINATION' out of range (must be >= 0 Rad)."},
	    {"INCLINATION = 0 Deg", nullptr},
	    {"ORIENTATION = 360 Deg", nullptr},
	    {"ORIENTATION = 361 Deg", "Parameter 'ORIENTATION' out of range (must be <= 6.28319 Rad)."},
	    {"LATITUDE = -90 Deg", nullptr},
	    {"LATITUDE = -91 Deg", "Parameter 'LATITUDE' out of range (must be >= -1.5708 Rad)."},
	    {"TIMEZONE = 13 h", "Parameter 'TIMEZONE' out of range (must be <= 12 h)."},
	    {"TIMEZONE = 12 h", nullptr},
	    {"TIMEZONE = -12 h", nullptr},
	    {"TIMEZONE = -780 min", "Parameter 'TIMEZONE' out of range (must be >= -12 h)."},
	    {"LONGITUDE = 180 Deg", nullptr},
	    {"LONGITUDE = -181 Deg", "Parameter 'LONGITUDE' out of range (must be >= -3.14159 Rad)."},
	    {"ORIENTATION = 3 m",
	     "Invalid or unrecognized unit in parameter 'ORIENTATION' (must be convertible into Rad)"},
	    {"WALLAREA = -5 m2", nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.extra);
		// An empty extra just adds a blank line after the base block.
		ZorWallData w = readWall(std::string(SOUTH_WALL) + "\n" + c.extra);
		// Capture starts after reading, so only messages from checkParameters are counted.
		CaptureMessages capture;
		if (c.cause == nullptr) {
			EXPECT_NO_THROW(w.checkParameters());
			// A passing check reports nothing at all, not even warnings.
			EXPECT_TRUE(capture.messages().empty());
			continue;
		}
		ARX::Exception ex = thrown([&] { w.checkParameters(); });
		EXPECT_STREQ(ex.what(), "Error in wall definition 'South wall'");
		EXPECT_EQ(ex.location(), "[ZorWallData::checkParameters]");
		const auto errors = capture.ofType(ARX::MSG_ERROR);
		// Each failing case reports exactly one error, with the checkParameters location.
		ASSERT_EQ(errors.size(), 1u);
		EXPECT_EQ(errors[0].text, c.cause);
		EXPECT_EQ(errors[0].location, "[ZorWallData::checkParameters]");
	}
}

TEST(ZorWallData, RequiredParameters) {
	struct Case {
		ZorWallData::para_t index;
		const char* keyword;
	};
	const Case cases[] = {{ZorWallData::ORIENTATION, "ORIENTATION"},
	                      {ZorWallData::INCLINATION, "INCLINATION"},
	                      {ZorWallData::LATITUDE, "LATITUDE"}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.keyword);
		ZorWallData w = readWall(SOUTH_WALL);
		// Clearing one of these three parameters makes the check fail with "<KEYWORD> is
		// required".
		w.para[c.index].clear();
		CaptureMessages capture;
		EXPECT_THROW(w.checkParameters(), ARX::Exception);
		const auto errors = capture.ofType(ARX::MSG_ERROR);
		ASSERT_EQ(errors.size(), 1u);
		EXPECT_EQ(errors[0].text, std::string(c.keyword) + " is required");
	}
}

TEST(ZorWallData, WritesBlockAndReadsItBack) {
	ZorWallData w = readWall(std::string(SOUTH_WALL) + "\nTIMEZONE = 1 h");
	std::ostringstream out;
	// Values are written back in the units they were read in (Deg, m2, h), not in base units.
	w.write(out, 2);
	EXPECT_EQ(out.str(), "  [WALL_DATA]\n"
	                     "    NAME                     = South wall\n"
	                     "    ORIENTATION              = 180 Deg\n"
	                     "    INCLINATION              = 90 Deg\n"
	                     "    LATITUDE                 = 51 Deg\n"
	                     "    WALLAREA                 = 0 m2\n"
	                     "    TIMEZONE                 = 1 h\n"
	                     "\n");

	// the block without its header line reads back to the same entry
	std::string body = out.str();
	// Drops the header line.
	body = body.substr(body.find('\n') + 1);
	// Drops the final "\n\n", so the last value line ends without a newline.
	body = body.substr(0, body.size() - 2);
	ZorWallData back = readWall(body);
	EXPECT_EQ(back.name, w.name);
	// Also compares the unset parameters, whose names must stay empty after the round trip.
	for (int i = 0; i < ZorWallData::NUM_WP; ++i) {
		SCOPED_TRACE(i);
		EXPECT_EQ(back.para[i].name, w.para[i].name);
		EXPECT_NEAR(back.para[i].value, w.para[i].value, 1e-12);
		EXPECT_EQ(back.para[i].IO_unit, w.para[i].IO_unit);
	}
}

TEST(ZorWallData, ClearKeepsTheUsedMarker) {
	ZorWallData w = readWall(SOUTH_WALL);
	w.used = true;
	// clear resets the name and every parameter but leaves used untouched.
	w.clear();
	EXPECT_TRUE(w.name.empty());
	for (const ARX::Parameter& p : w.para)
		EXPECT_TRUE(p.name.empty());
	EXPECT_TRUE(w.used);
}

#include <gtest/gtest.h>

#include "tests/support/Thrown.h"

#include <bitset>
#include <sstream>
#include <string>

#include "arx/Exception.h"
#include "arx/Parameter.h"
#include "model/basics/KeywordLines.h"
#include "tests/model/basics/ReadFailure.h"

using testing_support::thrown;

namespace {

const char* const NAMES[] = {"First", nullptr, "Third"};

} // namespace

TEST(KeywordLines, FlagKeywordsInIndexOrderEachWithABlank) {
	const struct {
		unsigned long bits;
		const char* words;
	} cases[] = {{0, ""}, {1, "USE_VAPOR_PRESSURE "}, {5, "USE_VAPOR_PRESSURE INCLUDE_GROUND "},
	             {6, "INCLUDE_RH_CLOUD INCLUDE_GROUND "}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.bits);
		EXPECT_EQ(ZORIVAN::flag_keywords("ZorBoundaryCond::flag_t", std::bitset<3>(c.bits)), c.words);
	}
}

TEST(KeywordLines, KeywordLineIsPaddedTo24Characters) {
	std::ostringstream out;
	ZORIVAN::write_keyword_line(out, 2, "NAME", "Outside");
	ZORIVAN::write_keyword_line(out, 0, "USE_STRICT_RANGE_CHECKING", "no");
	EXPECT_EQ(out.str(), "  NAME                     = Outside\nUSE_STRICT_RANGE_CHECKING = no\n");
}

TEST(KeywordLines, XmlTableNameRefusesValuesWithoutName) {
	EXPECT_EQ(ZORIVAN::xml_table_name(NAMES, 3, 2, "Unsupported: %1", "[here]"), "Third");
	for (int value : {-1, 1, 3}) {
		SCOPED_TRACE(value);
		const ARX::Exception ex =
		    thrown([&] { ZORIVAN::xml_table_name(NAMES, 3, value, "Unsupported: %1", "[here]"); });
		EXPECT_EQ(std::string(ex.what()), "Unsupported: " + std::to_string(value));
	}
}

// Values with units as users write them: with or without a blank before the
// unit, in exponent form, in any unit of the keyword's kind. Each reads to
// the same number in the base unit.
TEST(KeywordLines, ValuesWithUnitsAsUsersWriteThemRead) {
	const struct {
		const char* value;
		const char* unitOfKind;
		double base;
	} rows[] = {
	    {"7.7 W/m2K", "W/m2K", 7.7},     {"7.7W/m2K", "W/m2K", 7.7},    {"  7.7   W/m2K  ", "W/m2K", 7.7},
	    {"1.2e-07 s/m", "s/m", 1.2e-7},  {"1.2E-7s/m", "s/m", 1.2e-7},  {"-5 C", "C", 268.15},
	    {"268.15 K", "C", 268.15},       {"20C", "C", 293.15},          {"1.5 h", "s", 5400},
	    {"90 min", "s", 5400},           {"0.25 d", "s", 21600},        {"65 %", "%", 0.65},
	    {".5 -", "-", 0.5},              {"1e3 mm", "m", 1},            {"+2.5 m", "m", 2.5},
	};
	for (const auto& r : rows) {
		SCOPED_TRACE(r.value);
		ARX::Parameter p;
		ZORIVAN::read_parameter(p, "KEY", r.value, r.unitOfKind, "[here]");
		EXPECT_NEAR(p.value, r.base, 1e-12 * r.base);
		EXPECT_EQ(p.name, "KEY");
	}
	// plain numbers read as well with blanks around them, with the unit they
	// are defined in, one of factor 1 to it, or a comment after them
	const struct {
		const char* value;
		const char* units;
		double number;
	} plain[] = {
	    {" 1e-05 ", "- ---", 1e-5},     {"2.5E-3", "- ---", 2.5e-3},   {"1e-05 ---", "- ---", 1e-5},
	    {"1e-05 -", "- ---", 1e-5},     {"1e-05---", "- ---", 1e-5},   {"1e-05 1", "- ---", 1e-5},
	    {"1e-05 ; x", "- ---", 1e-5},   {"1e-05 kg/m3", "kg/m3", 1e-5}, {"1e-05 g/dm3", "kg/m3", 1e-5},
	    {"1 J/m3", "J/m3", 1},          {"1 Ws/m3", "J/m3", 1},        {"0 Deg", "Deg", 0},
	    {"360Deg", "Deg", 360},         {"15", "Deg", 15},
	};
	for (const auto& r : plain) {
		SCOPED_TRACE(r.value);
		EXPECT_EQ(ZORIVAN::read_finite("KEY", r.value, r.units, "[here]"), r.number);
	}
	const struct {
		const char* value;
		int number;
	} whole[] = {{"500000 ", 500000}, {"-3", -3},       {"5.0", 5},   {"5.", 5},
	             {"500.0 ---", 500},  {"+7 -", 7},      {"007", 7},   {"2147483647", 2147483647},
	             {"-2147483648.0", -2147483647 - 1}};
	for (const auto& r : whole) {
		SCOPED_TRACE(r.value);
		EXPECT_EQ(ZORIVAN::read_integer("MAX_STEPS", r.value, "- ---", "[here]"), r.number);
	}
	EXPECT_EQ(ZORIVAN::read_whole("START_YEAR", "2024.0", nullptr, 0, 4294967295.0, "[here]"), 2024);
}

// A number followed by anything but one unit of the keyword's kind is
// refused naming keyword and value: a decimal comma would otherwise leave
// ",7" as the unit, or the number before the comma as the value.
TEST(KeywordLines, TextAfterTheNumberThatIsNoUnitIsRefusedNamingKeywordAndValue) {
	const struct {
		const char* value;
		const char* reason; // reported before the refusal, empty: none
	} rows[] = {
	    {"7,7 W/m2K", "Unit ',7' not found."},
	    {"7,7W/m2K", "Unit ',7W/m2K' not found."},
	    {"7.7 W/m2K extra", ""},
	    {"7.7 W/m2K 3", ""},
	    {"7 7 W/m2K", "Unit '7' not found."},
	    {"7.7 furlong", "Unit 'furlong' not found."},
	    {"7.7 m", "Unit 'm' is not a unit of the kind of 'W/m2K'."},
	};
	for (const auto& r : rows) {
		SCOPED_TRACE(r.value);
		ARX::Parameter p("KEY", 1, "W/m2K");
		const testing_support::ReadFailure f = testing_support::readFailure(
		    [&] { ZORIVAN::read_parameter(p, "EXCOEFF", r.value, "W/m2K", "[here]"); });
		const std::string refusal = std::string("Invalid parameter value '") + r.value + "' for keyword 'EXCOEFF'!";
		EXPECT_EQ(std::string(f.exception.what()), refusal);
		EXPECT_EQ(f.errors, *r.reason == '\0' ? std::vector<std::string>{} : std::vector<std::string>{r.reason});
		EXPECT_EQ(p.value, 1); // unchanged
	}
	// plain settings: any unit but those they are defined in is refused naming
	// these; a unit of the kind is not converted (0.5 rad read as 0.5 Deg before)
	const struct {
		const char* keyword;
		const char* value;
		const char* units;
		const char* reason; // reported before the refusal, empty: none
	} settings[] = {
	    {"REL_TOL", "1,5e-05", "- ---", ""},
	    {"REL_TOL", "0,5", "- ---", ""},
	    {"REL_TOL", "1.#QNAN", "- ---", ""},
	    {"REL_TOL", "nan", "- ---", ""},
	    {"REL_TOL", "1 2", "- ---", ""},
	    {"REL_TOL", "1e-05 s", "- ---", "REL_TOL is given in - or --- or as a plain number, not in 's'."},
	    {"REL_TOL", "1e-03 %", "- ---", "REL_TOL is given in - or --- or as a plain number, not in '%'."},
	    {"REL_TOL", "1e-05 --- x", "- ---", ""},
	    {"THETA_Z", "0.5 rad", "Deg", "THETA_Z is given in Deg or as a plain number, not in 'rad'."},
	    {"THETA_Z", "0.5 Rad", "Deg", "THETA_Z is given in Deg or as a plain number, not in 'Rad'."},
	    {"THETA_Z", "0 kg", "Deg", "THETA_Z is given in Deg or as a plain number, not in 'kg'."},
	    {"ABS_TOL_MOISTURE", "1e-05 g/m3", "kg/m3",
	     "ABS_TOL_MOISTURE is given in kg/m3 or as a plain number, not in 'g/m3'."},
	    {"ABS_TOL_ENERGY", "1 kJ/m3", "J/m3", "ABS_TOL_ENERGY is given in J/m3 or as a plain number, not in 'kJ/m3'."},
	};
	for (const auto& r : settings) {
		SCOPED_TRACE(r.value);
		const testing_support::ReadFailure f =
		    testing_support::readFailure([&] { ZORIVAN::read_finite(r.keyword, r.value, r.units, "[here]"); });
		EXPECT_EQ(std::string(f.exception.what()),
		          std::string("Invalid parameter value '") + r.value + "' for keyword '" + r.keyword + "'!");
		EXPECT_EQ(f.errors, *r.reason == '\0' ? std::vector<std::string>{} : std::vector<std::string>{r.reason});
	}
	const struct {
		const char* value;
		const char* reason;
	} counts[] = {
	    {"1e6", ""},
	    {"5,5", ""},
	    {"many", ""},
	    {"12.7", "MAX_STEPS is a whole number, not 12.7."},
	    {"5.5", "MAX_STEPS is a whole number, not 5.5."},
	    {"5 steps", "MAX_STEPS is given in - or --- or as a plain number, not in 'steps'."},
	    {"2147483648", "MAX_STEPS is a whole number from -2147483648 to 2147483647, not 2147483648."},
	    {"-99999999999.0", "MAX_STEPS is a whole number from -2147483648 to 2147483647, not -99999999999.0."},
	};
	for (const auto& r : counts) {
		SCOPED_TRACE(r.value);
		const testing_support::ReadFailure f =
		    testing_support::readFailure([&] { ZORIVAN::read_integer("MAX_STEPS", r.value, "- ---", "[here]"); });
		EXPECT_EQ(std::string(f.exception.what()), std::string("Invalid parameter value '") + r.value + "' for keyword 'MAX_STEPS'!");
		EXPECT_EQ(f.errors, *r.reason == '\0' ? std::vector<std::string>{} : std::vector<std::string>{r.reason});
	}
	// a setting without unit takes none
	const testing_support::ReadFailure year =
	    testing_support::readFailure([&] { ZORIVAN::read_whole("START_YEAR", "2024 a", nullptr, 0, 1e9, "[here]"); });
	EXPECT_EQ(year.errors, std::vector<std::string>{"START_YEAR is a plain number without unit, not one in 'a'."});
	// a reader of leading numbers only (kept where its section says so) takes the number
	EXPECT_EQ(ZORIVAN::read_leading_finite("FLOW_RESISTANCE_FACTOR", "7 (dimensionless)", "[here]"), 7);
}

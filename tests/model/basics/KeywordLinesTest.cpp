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
	// plain numbers read as well with blanks around them
	EXPECT_EQ(ZORIVAN::read_finite("REL_TOL", " 1e-05 ", "[here]"), 1e-5);
	EXPECT_EQ(ZORIVAN::read_finite("REL_TOL", "2.5E-3", "[here]"), 2.5e-3);
	EXPECT_EQ(ZORIVAN::read_integer("MAX_STEPS", "500000 ", "[here]"), 500000);
	EXPECT_EQ(ZORIVAN::read_integer("MAX_ORDER", "-3", "[here]"), -3);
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
	for (const char* value : {"1,5e-05", "0,5", "1e-05 s", "1.#QNAN", "nan", "1 2"}) {
		SCOPED_TRACE(value);
		const ARX::Exception ex = thrown([&] { ZORIVAN::read_finite("REL_TOL", value, "[here]"); });
		EXPECT_EQ(std::string(ex.what()), std::string("Invalid parameter value '") + value + "' for keyword 'REL_TOL'!");
	}
	for (const char* value : {"1e6", "5,5", "12.7", "5 steps", "many"}) {
		SCOPED_TRACE(value);
		const ARX::Exception ex = thrown([&] { ZORIVAN::read_integer("MAX_STEPS", value, "[here]"); });
		EXPECT_EQ(std::string(ex.what()), std::string("Invalid parameter value '") + value + "' for keyword 'MAX_STEPS'!");
	}
	// a reader of leading numbers only (kept where its section says so) takes the number
	EXPECT_EQ(ZORIVAN::read_finite("FLOW_RESISTANCE_FACTOR", "7 (dimensionless)", "[here]", true), 7);
}

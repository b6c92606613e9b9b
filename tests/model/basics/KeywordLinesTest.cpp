#include <gtest/gtest.h>

#include "tests/support/Thrown.h"

#include <bitset>
#include <sstream>
#include <string>

#include "arx/Exception.h"
#include "model/basics/KeywordLines.h"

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

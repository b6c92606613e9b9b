/*
 * Tests a keyword table built at compile time from two categories. Shapes has dense indices 0 to
 * 2, and Flags gives its entries explicit values 2, 8 and 32. The tests cover lookup by value,
 * alias splitting, the description fallback in each mode, error texts with the owner's location,
 * and exact matching of category names. TABLE and TEXT_TABLE share the same arrays and differ only
 * in their description mode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "arx/Exception.h"
#include "arx/KeywordTable.h"
#include "tests/support/Thrown.h"

using ARX::KeywordEntry;
using ARX::KeywordTable;
using testing_support::thrown;

namespace {

// A small vocabulary: a dense category and one with bit values, whose
// alias texts use every kind of whitespace the engine splits on.
const KeywordEntry SHAPES[] = {
	{"SQUARE", "SQUARE", "Four equal sides", "m2"},
	{"CIRCLE", "CIRCLE\nROUND\r\vDISC\f", nullptr, ""},
	{"TRIANGLE", " TRIANGLE\tTRIGON ", nullptr, "-"},
};

// HOT and WET both list WARM as a second word, so WARM is a keyword that two values share.
const KeywordEntry FLAGS[] = {
	{"HOT", "HOT WARM", "Above the set point", ""},
	{"WET", "WET WARM", nullptr, ""},
	{"LOUD", "LOUD", nullptr, "dB"},
};
// Pairs with FLAGS by position: HOT is 2, WET is 8 and LOUD is 32.
constexpr int FLAG_VALUES[] = {2, 8, 32};

const char* const NAMES[] = {"Shapes", "Flags"};
constexpr ARX::KeywordCategory CATEGORIES[] = {
	ARX::keywordCategory(SHAPES),
	ARX::keywordCategory(FLAGS, FLAG_VALUES),
};

// In MD_KEYWORD mode an entry without a description falls back to its keyword.
constexpr KeywordTable TABLE("Vocabulary", NAMES, CATEGORIES, 2, KeywordTable::MD_KEYWORD);
// In MD_KEYWORD_TEXT mode the fallback is the entry's whole alias text, whitespace included.
constexpr KeywordTable TEXT_TABLE("Vocabulary", NAMES, CATEGORIES, 2, KeywordTable::MD_KEYWORD_TEXT);

} // namespace

TEST(KeywordTable, SparseValuesMapToTheirEntries) {
	EXPECT_EQ(TABLE.count("Flags"), 3);
	// For a sparse category maxIndex is the highest value (32). For a dense one it is count minus
	// one (3 entries give 2).
	EXPECT_EQ(TABLE.maxIndex("Flags"), 32);
	EXPECT_EQ(TABLE.maxIndex("Shapes"), 2);
	struct Row {
		int value;
		const char* keyword; // null: no such value
	};
	// The missing values lie between the given ones, below them, above them and below zero, and
	// every one of them must miss.
	const Row rows[] = {{2, "HOT"}, {8, "WET"}, {32, "LOUD"}, {0, nullptr}, {1, nullptr},
						{3, nullptr}, {31, nullptr}, {64, nullptr}, {-2, nullptr}};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.value);
		// entry takes the category's position (1 is Flags), not its name.
		const KeywordEntry* e = TABLE.entry(1, row.value);
		if (row.keyword == nullptr) {
			EXPECT_EQ(e, nullptr);
			EXPECT_THROW(TABLE.keyword("Flags", row.value), ARX::Exception);
			continue;
		}
		ASSERT_NE(e, nullptr);
		EXPECT_STREQ(e->keyword, row.keyword);
		EXPECT_STREQ(TABLE.keyword("Flags", row.value), row.keyword);
		EXPECT_EQ(TABLE.enumeration("Flags", row.keyword, nullptr), row.value);
	}
	// A keyword two values share goes to the lower value.
	bool deprecated = false;
	// WARM is a later word in both HOT (2) and WET (8). The lookup returns the lower value and
	// flags WARM as deprecated because it is not an entry's first word.
	EXPECT_EQ(TABLE.enumeration("Flags", "WARM", &deprecated), 2);
	EXPECT_TRUE(deprecated);
	// Category positions outside 0 and 1 give null instead of throwing.
	EXPECT_EQ(TABLE.entry(2, 0), nullptr);
	EXPECT_EQ(TABLE.entry(-1, 0), nullptr);
}

TEST(KeywordTable, AliasesSplitAtAnyWhitespace) {
	struct Row {
		const char* keyword;
		int value;
		bool alias;
	};
	const Row rows[] = {{"CIRCLE", 1, false}, {"ROUND", 1, true}, {"DISC", 1, true},
						{"TRIANGLE", 2, false}, {"TRIGON", 2, true}};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.keyword);
		// The flag starts opposite to the expected result, so the check proves that enumeration
		// writes it in both cases.
		bool deprecated = !row.alias;
		EXPECT_EQ(TABLE.enumeration("Shapes", row.keyword, &deprecated), row.value);
		EXPECT_EQ(deprecated, row.alias);
	}
	// A leftover whitespace character, the unsplit text, an empty word, a prefix and lower case
	// all fail. Matching is therefore on whole, case-sensitive words.
	for (const char* kw : {"ROUND\r", "CIRCLE\nROUND", "", "\f", "TRI", "disc"}) {
		SCOPED_TRACE(kw);
		EXPECT_FALSE(TABLE.keywordExists("Shapes", kw));
	}
}

TEST(KeywordTable, MissingDescriptionChoice) {
	bool none = false;
	// CIRCLE has a null description, so this mode returns the keyword and sets none.
	EXPECT_STREQ(TABLE.description("Shapes", 1, &none), "CIRCLE");
	EXPECT_TRUE(none);
	EXPECT_STREQ(TEXT_TABLE.description("Shapes", 1, &none), "CIRCLE\nROUND\r\vDISC\f");
	EXPECT_TRUE(none);
	// A null flag pointer is accepted.
	EXPECT_STREQ(TEXT_TABLE.description("Flags", 8, nullptr), "WET WARM");
	EXPECT_STREQ(TEXT_TABLE.description("Flags", 2, &none), "Above the set point");
	EXPECT_FALSE(none);
	EXPECT_STREQ(TABLE.unit("Flags", 32), "dB");
	// No entry carries a colour, and the result is white.
	EXPECT_STREQ(TABLE.color("Flags", 32), "#FFFFFF");
	// With no default given, the default value is NaN.
	EXPECT_TRUE(std::isnan(TABLE.defaultValue("Shapes", 0)));
}

// The locations name the owner the table was made for.
TEST(KeywordTable, ErrorsCarryTheOwnersLocation) {
	struct Row {
		std::function<void()> call;
		const char* message;
		const char* location;
	};
	// An unknown category in enumeration and keywordExists reports the MaxIndex location, which
	// shows that both go through maxIndex's check. count reports its own location.
	const Row rows[] = {
		{[] { TABLE.keyword("Flags", 4); }, "Cannot determine keyword for enumeration type 'Flags' and index '4'.",
		 "[Vocabulary::Keyword]"},
		{[] { TABLE.description("Shapes", 3, nullptr); },
		 "Cannot determine description for enumeration type 'Shapes' and index '3'.", "[Vocabulary::Description]"},
		{[] { TABLE.unit("Colours", 0); }, "Cannot determine default unit for enumeration type 'Colours' and index '0'.",
		 "[Vocabulary::Unit]"},
		{[] { TABLE.color("Flags", 0); }, "Cannot determine color for enumeration type 'Flags' and index '0'.",
		 "[Vocabulary::Color]"},
		{[] { TABLE.defaultValue("Flags", -8); },
		 "Cannot determine default value for enumeration type 'Flags' and index '-8'.", "[Vocabulary::DefaultValue]"},
		{[] { TABLE.enumeration("Flags", "COLD", nullptr); },
		 "Cannot determine enumeration value for enumeration type 'Flags' and keyword 'COLD'.",
		 "[Vocabulary::Enumeration]"},
		{[] { TABLE.enumeration("Colours", "RED", nullptr); }, "Invalid enumeration type 'Colours'.",
		 "[Vocabulary::MaxIndex]"},
		{[] { TABLE.keywordExists("Colours", "RED"); }, "Invalid enumeration type 'Colours'.",
		 "[Vocabulary::MaxIndex]"},
		{[] { TABLE.count("Colours"); }, "Invalid enumeration type 'Colours'.", "[Vocabulary::Count]"},
		{[] { TABLE.maxIndex("Colours"); }, "Invalid enumeration type 'Colours'.", "[Vocabulary::MaxIndex]"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.message);
		// thrown runs the call and hands back the ARX::Exception it raised.
		ARX::Exception ex = thrown(row.call);
		EXPECT_STREQ(ex.what(), row.message);
		EXPECT_EQ(ex.location(), row.location);
		EXPECT_EQ(ex.entries().size(), 1u);
	}
}

TEST(KeywordTable, CategoryNamesMatchExactly) {
	EXPECT_EQ(TABLE.categoryIndex("Flags"), 1);
	EXPECT_EQ(TABLE.categoryIndex(std::string("Flags")), 1);
	EXPECT_EQ(TABLE.categoryIndex("flags"), -1);
	EXPECT_EQ(TABLE.categoryIndex("Flag"), -1);
	EXPECT_EQ(TABLE.categoryIndex(""), -1);
	// The whole string counts, an embedded NUL included.
	EXPECT_EQ(TABLE.categoryIndex(std::string("Flags\0s", 7)), -1);
}

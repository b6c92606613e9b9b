/*
 * Tests ARX text helpers by tables: shortening text around an ellipsis, plain and substring
 * Levenshtein distances, random strings from character classes, and splitting a message into its
 * leading location and wrapped lines.
 */
#include <gtest/gtest.h>

#include <limits>

#include "arx/StringUtils.h"
#include "arx/TextAlgorithms.h"

TEST(TextAlgorithms, ShortenString) {
	const std::string abc = "abcdefghijklmnopqrstuvwxyz";
	struct Row { std::string text; unsigned int maximum; const char* expected; };
	// Text up to maximum + 3 long stays whole. Longer text keeps maximum - 3 characters around
	// "...", with the larger half in front: 10 gives 4 + 3 + 3, 22 gives 10 + 3 + 9.
	const Row rows[] = {
		{abc, 10, "abcd...xyz"},
		{abc, 11, "abcd...wxyz"},
		{abc, 3, "..."},
		{abc, 4, "a..."},
		{abc, 23, "abcdefghijklmnopqrstuvwxyz"}, // maximum + 3: unchanged
		{abc, 22, "abcdefghij...rstuvwxyz"},
		{abc, 2, "ab"},                          // below 3: cut to the maximum
		{abc, 0, ""},
		{"abc", 0, "abc"},                       // not longer than maximum + 3
		{abc, std::numeric_limits<unsigned int>::max(), "abcdefghijklmnopqrstuvwxyz"},
		{"", 5, ""},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.maximum);
		std::string s = ARX::shorten_string(r.text, r.maximum);
		EXPECT_EQ(s, r.expected);
	}
}

TEST(TextAlgorithms, LevenshteinDistance) {
	struct Row { const char* a; const char* b; unsigned int distance; };
	// Insertions, deletions and substitutions cost one each, there is no swap step, and case
	// matters.
	const Row rows[] = {
		{"kitten", "sitting", 3},
		{"abcd", "abdc", 1},
		{"ab", "ba", 2},   // a swap at the start is two edits
		{"xab", "xba", 1},
		{"", "abc", 3},
		{"abc", "", 3},
		{"", "", 0},
		{"same", "same", 0},
		{"Case", "case", 1},
		{"flaw", "lawn", 2},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(std::string(r.a) + " / " + r.b);
		EXPECT_EQ(ARX::levenshtein_distance(r.a, r.b), r.distance);
	}
}

TEST(TextAlgorithms, LevenshteinDistanceMin) {
	struct Row { const char* a; const char* b; unsigned int distance; };
	// Gives the distance of the shorter text to the closest part of the longer one, whichever
	// argument that is: "Wrld" is one insertion away from "World" in "Hello World".
	const Row rows[] = {
		{"abc", "xxabcxx", 0},
		{"xxabcxx", "abc", 0},
		{"abd", "xxabcxx", 1},
		{"Hello World", "Wrld", 1},
		{"", "", 0},
		{"", "abc", 0},
		{"abc", "abd", 1},
		{"xyz", "abcdef", 3},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(std::string(r.a) + " / " + r.b);
		EXPECT_EQ(ARX::levenshtein_distance_min(r.a, r.b), r.distance);
	}
}

TEST(TextAlgorithms, RandomString) {
	struct Row { unsigned int classes; const char* allowed; };
	// The class bits, as the rows show, are 1 lower case, 2 upper case, 4 digits and 8
	// punctuation.
	const Row rows[] = {
		{4, "0123456789"},
		{1, "abcdefghijklmnopqrstuvwxyz"},
		{2 | 4, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
		// punctuation is drawn from '!' to the back quote only
		{8, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.classes);
		std::string s = ARX::random_string(200, r.classes);
		ASSERT_EQ(s.size(), 200u);
		EXPECT_EQ(s.find_first_not_of(r.allowed), std::string::npos) << s;
	}
	// No class gives an empty string, and a bit outside the four classes fills the length with NUL
	// bytes.
	EXPECT_EQ(ARX::random_string(8, 0), "");
	EXPECT_EQ(ARX::random_string(0, 4), "");
	EXPECT_EQ(ARX::random_string(8, 16), std::string(8, '\0'));
}

TEST(TextAlgorithms, ParseMessageString) {
	std::string prefix;
	std::vector<std::string> lines;
	// The prefix is the leading "[...]" with the blanks after it. With the last argument false,
	// the lines hold only the wrapped message.
	ARX::parse_msg_string("[Solver::run]  Step failed", prefix, lines, 40, false);
	EXPECT_EQ(prefix, "[Solver::run]  ");
	EXPECT_EQ(lines, std::vector<std::string>({"Step failed "}));

	// With true, each line starts with the prefix plus two more blanks.
	ARX::parse_msg_string("[Solver::run]  Step failed", prefix, lines, 40, true);
	EXPECT_EQ(lines, std::vector<std::string>({"[Solver::run]    Step failed "}));

	// the wrap width is at least the prefix length + 20 (here 26)
	ARX::parse_msg_string("[Loc] aaaaaaaaaa bbbbbbbbbb cccccccccc", prefix, lines, 10, true);
	EXPECT_EQ(prefix, "[Loc] ");
	// The body fits 26 characters per line ("aaaaaaaaaa bbbbbbbbbb " is 22), so the prefix is not
	// counted against the width.
	EXPECT_EQ(lines, std::vector<std::string>({"[Loc]   aaaaaaaaaa bbbbbbbbbb ", "[Loc]   cccccccccc "}));

	// an empty last line (after a final newline) is not prefixed
	ARX::parse_msg_string("[Loc] a\n", prefix, lines, 80, true);
	EXPECT_EQ(lines, std::vector<std::string>({"[Loc]   a", ""}));

	// without a leading location the whole message wraps at the width
	ARX::parse_msg_string("aa bb cc", prefix, lines, 6, true);
	EXPECT_EQ(prefix, "");
	EXPECT_EQ(lines, std::vector<std::string>({"aa bb ", "cc "}));

	// nothing behind the location: no prefix
	ARX::parse_msg_string("[Loc]   ", prefix, lines, 80, true);
	EXPECT_EQ(prefix, "");
	std::vector<std::string> whole;
	ARX::break_string("[Loc]   ", whole, 80);
	EXPECT_EQ(lines, whole);
}

#include <gtest/gtest.h>

#include <limits>

#include "arx/TextAlgorithms.h"

TEST(TextAlgorithms, ShortenString) {
	const std::string abc = "abcdefghijklmnopqrstuvwxyz";
	struct Row { std::string text; unsigned int maximum; const char* expected; };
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

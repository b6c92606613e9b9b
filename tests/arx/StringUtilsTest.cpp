/*
 * Checks the ARX string helpers one function per test, mostly with tables of input and expected
 * result run under SCOPED_TRACE. The helpers cover trimming, keyword and comment handling,
 * case-insensitive comparison and search, case conversion, replacement, character classes, hex
 * digits, UTF-8 checks, token counting, printable excerpts and skipping a byte-order mark.
 * Functions that change their argument are called on a copy. The test checks the new content and,
 * where a reference is returned, that it refers to that same string.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "arx/StringUtils.h"

using namespace ARX;

namespace {

// Shorthand for the not-found result of string_nocase_find.
const std::size_t NPOS = std::string::npos;

} // namespace

TEST(StringUtils, TrimRemovesOnlyBlankTabAndCarriageReturn) {
	struct Row {
		std::string in, out;
	};
	// Only leading and trailing characters are removed; "a b" keeps its inner blank.
	const Row rows[] = {
		{"", ""},
		{" \t\r \r", ""},
		{" a b ", "a b"},
		{"\t x\t\r", "x"},
		{"\na\n", "\na\n"}, // a newline is not in the default set
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.in + "'");
		std::string s = r.in;
		trim(s);
		EXPECT_EQ(s, r.out);
		EXPECT_EQ(trim_copy(r.in), r.out);
	}
	// trim_copy must leave its argument untouched.
	std::string arg = "  x  ";
	EXPECT_EQ(trim_copy(arg), "x");
	EXPECT_EQ(arg, "  x  ");
	std::string s = "  x  ";
	// An empty set removes nothing. A given set replaces the default, so " x" strips every
	// character of "  x  ".
	trim(s, "");
	EXPECT_EQ(s, "  x  ");
	trim(s, " x");
	EXPECT_EQ(s, "");
}

TEST(StringUtils, TrimKeywordGivesTitle) {
	struct Row {
		std::string in, out;
	};
	// Brackets and the '=' of a "TITLE=" line are stripped, so "[KEY=]" and "KEY=" both give
	// "KEY", while in "[KEY]=" the ']' before '=' stays. The text is not trimmed first, so " [A] "
	// is left as it is.
	const Row rows[] = {
		{"", ""},		   {"[MATERIAL]", "MATERIAL"}, {"MATERIAL", "MATERIAL"}, {"[KEY=]", "KEY"},
		{"KEY=", "KEY"},   {"[KEY", "KEY"},			   {"[KEY]=", "KEY]"},		 {"[", ""},
		{"=", ""},		   {" [A] ", " [A] "},
		// A lone closing bracket gives an empty title instead of failing, so a
		// stray "]" line reaches the readers' own error handling.
		{"]", ""},		   {"[]", ""},				   {"[=]", ""},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.in + "'");
		std::string s = r.in;
		std::string* ret = nullptr;
		// No row may throw, and the returned reference must be the string passed in.
		EXPECT_NO_THROW(ret = &trim_keyword(s));
		EXPECT_EQ(ret, &s);
		EXPECT_EQ(s, r.out);
	}
}

TEST(StringUtils, RemoveCommentCutsAtFirstSemicolonOnly) {
	struct Row {
		std::string in, out;
	};
	// Only ';' starts a comment. The text before it is not trimmed, so "KEY = 5 " keeps its blank.
	const Row rows[] = {
		{"KEY = 5 ; note", "KEY = 5 "}, {"; all", ""}, {"A # B", "A # B"}, {"a;b;c", "a"}, {"", ""},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.in + "'");
		std::string s = r.in;
		EXPECT_EQ(&remove_comment(s), &s);
		EXPECT_EQ(s, r.out);
	}
}

TEST(StringUtils, ExtractKeywordSplitsAtFirstEquals) {
	struct Row {
		std::string line, keyword, value;
		bool ok;
	};
	// extract_keyword splits at the first '=' and trims both sides, leaving later '=' and ';' in
	// the value. Without '=' it returns false, clears the keyword and puts the whole untrimmed
	// line into the value. In both cases it overwrites the "old" contents.
	const Row rows[] = {
		{"  KEY  =  value  ", "KEY", "value", true},
		{"A=B=C", "A", "B=C", true},
		{" = 5", "", "5", true},
		{"NAME = a ; b", "NAME", "a ; b", true},
		{"KEY=", "KEY", "", true},
		{"  no equals here ", "", "  no equals here ", false},
		{"", "", "", false},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.line + "'");
		std::string kw = "old", val = "old";
		EXPECT_EQ(extract_keyword(r.line, kw, val), r.ok);
		EXPECT_EQ(kw, r.keyword);
		EXPECT_EQ(val, r.value);
	}
}

TEST(StringUtils, NoCaseCompareAndLess) {
	// string_nocase_compare tests equality ignoring case; a difference in length makes it false.
	EXPECT_TRUE(string_nocase_compare("Abc", "aBC"));
	EXPECT_FALSE(string_nocase_compare("abc", "abcd"));
	EXPECT_TRUE(string_nocase_compare("", ""));
	EXPECT_FALSE(string_nocase_compare("ab", "ac"));

	struct Row {
		std::string a, b;
		bool less;
	};
	// string_nocase_less orders by lower-cased bytes, and a proper prefix sorts first ("ab" before
	// "abc"). Texts that differ only in case are not less either way. A NUL byte is an ordinary
	// character, so "a" sorts before "a\0".
	const Row rows[] = {
		{"abc", "ABD", true},
		{"ABD", "abc", false},
		{"ab", "abc", true},
		{"abc", "ab", false},
		{"abc", "ABC", false},
		{"ABC", "abc", false},
		{"", "", false},
		{"", "a", true},
		{"ab\xC3", "ab", true}, // a byte >= 0x80 sorts before the end of text
		{"ab", "ab\xC3", false},
		{"\xC3", "a", true},
		{"Z", "a", false}, // 'z' > 'a' after lower-casing
		{std::string("a\0", 2), "a", false},
		{"a", std::string("a\0", 2), true},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.a + "' < '" + r.b + "'");
		EXPECT_EQ(string_nocase_less(r.a, r.b), r.less);
	}
}

TEST(StringUtils, NoCaseFind) {
	struct Row {
		std::string str, pattern;
		std::size_t pos;
	};
	// An empty pattern is found at 0 in a non-empty string but not in an empty one. "AAB" in
	// "aaab" must be found at 1, so the partial match starting at 0 must not hide it.
	const Row rows[] = {
		{"Hello World", "WORLD", 6}, {"", "", NPOS},	 {"", "a", NPOS},	 {"abc", "", 0},
		{"abc", "abcd", NPOS},		 {"abcABC", "cA", 2}, {"aaab", "AAB", 1}, {"abc", "d", NPOS},
		{"abc", "BC", 1},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.pattern + "' in '" + r.str + "'");
		EXPECT_EQ(string_nocase_find(r.str, r.pattern), r.pos);
	}
}

TEST(StringUtils, CaseConversionChangesAsciiLettersOnly) {
	// Only ASCII letters change. The bytes from 0x80 here stay, and so do the characters just
	// outside the letter ranges ('@', '[', '`', '{').
	EXPECT_EQ(tolower_string("\xC3\x84" "B"), "\xC3\x84" "b");
	EXPECT_EQ(toupper_string("\xC3\xA4" "b"), "\xC3\xA4" "B");
	EXPECT_EQ(tolower_string("MiXeD 1-Z@["), "mixed 1-z@[");
	EXPECT_EQ(toupper_string("mixed 1-z`{"), "MIXED 1-Z`{");
}

TEST(StringUtils, DeleteChars) {
	// Every occurrence of any character in the set is removed; an empty set changes nothing.
	EXPECT_EQ(delete_chars("a-b_c", "-_"), "abc");
	EXPECT_EQ(delete_chars("a-b_c", ""), "a-b_c");
	EXPECT_EQ(delete_chars("", "abc"), "");
	EXPECT_EQ(delete_chars("aaa", "a"), "");
}

TEST(StringUtils, ReadUntilCharCut) {
	struct Row {
		std::string in, head, rest;
	};
	// read_until_char_cut returns the text before the first delimiter and leaves only what follows
	// it. Without a delimiter it returns "" and leaves the string whole.
	const Row rows[] = {
		{"key:value", "key", "value"}, {"abc", "", "abc"}, {"abc:", "abc", ""},
		{":x", "", "x"},			   {"a:b:c", "a", "b:c"}, {"", "", ""},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.in + "'");
		std::string s = r.in;
		EXPECT_EQ(read_until_char_cut(s, ':'), r.head);
		EXPECT_EQ(s, r.rest);
	}
}

TEST(StringUtils, ReplaceString) {
	struct Row {
		std::string str, oldStr, newStr;
		int kind;
		std::string out;
	};
	// Kind 1 replaces every occurrence, 2 only the first and 3 only the last; 0 and 7 leave the
	// text as it is. Replacing a text by itself, or a text that does not occur, also returns the
	// input unchanged.
	const Row rows[] = {
		{"x-y-z", "-", "+", 1, "x+y+z"},
		{"x-y-z", "-", "+", 2, "x+y-z"},
		{"x-y-z", "-", "+", 3, "x-y+z"},
		{"x-y-z", "-", "+", 0, "x-y-z"},
		{"x-y-z", "-", "+", 7, "x-y-z"},
		{"aaa", "a", "aa", 1, "aaaaaa"}, // inserted text is not searched again
		{"aaa", "aa", "b", 1, "ba"},	 // left to right, no overlap
		{"aaa", "aa", "b", 3, "ab"},	 // last occurrence starts at 1
		{"abab", "ab", "ab", 1, "abab"},
		{"abab", "ab", "ab", 2, "abab"},
		{"abab", "ab", "ab", 3, "abab"},
		{"abc", "x", "y", 1, "abc"},
		{"abc", "x", "y", 3, "abc"},
		{"a--b", "-", "", 1, "ab"},
		{"${Project Directory}/m/${Project Directory}", "${Project Directory}", "$(PROJECT_DIR)", 1,
		 "$(PROJECT_DIR)/m/$(PROJECT_DIR)"},
		{"abc", "", "x", 1, "abc"}, // never passed by callers; must end
		{"", "", "", 1, ""},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.str + "' '" + r.oldStr + "'->'" + r.newStr + "' mode " + std::to_string(r.kind));
		// The int column is cast to StringReplaceKind, which lets the rows pass values outside the
		// named kinds.
		EXPECT_EQ(replace_string(r.str, r.oldStr, r.newStr, static_cast<StringReplaceKind>(r.kind)), r.out);
	}
}

TEST(StringUtils, IsInCharType) {
	EXPECT_TRUE(isInCharType('_', CHARTYPE_PUNCT));
	EXPECT_TRUE(isInCharType('~', CHARTYPE_PUNCT));
	EXPECT_FALSE(isInCharType(' ', 15));
	EXPECT_FALSE(isInCharType('5', CHARTYPE_LOWER | CHARTYPE_UPPER));
	EXPECT_TRUE(isInCharType('5', CHARTYPE_DIGIT));
	EXPECT_FALSE(isInCharType('a', 0));
	EXPECT_FALSE(isInCharType('a', 16 | 32)); // bits above 8 have no effect
	EXPECT_TRUE(isInCharType('a', 16 | CHARTYPE_LOWER));
	EXPECT_FALSE(isInCharType('\xC3', 15));
	EXPECT_FALSE(isInCharType('\x7F', 15));
	// All 32 ASCII punctuation characters and nothing else.
	int punct = 0;
	// Each of the 256 byte values is checked, so DEL and bytes from 0x80 must fall outside the
	// letter and digit classes. The punctuation count then catches any extra member.
	for (int c = 0; c < 256; ++c) {
		char ch = static_cast<char>(c);
		if (isInCharType(ch, CHARTYPE_PUNCT))
			++punct;
		EXPECT_EQ(isInCharType(ch, CHARTYPE_LOWER), c >= 'a' && c <= 'z') << c;
		EXPECT_EQ(isInCharType(ch, CHARTYPE_UPPER), c >= 'A' && c <= 'Z') << c;
		EXPECT_EQ(isInCharType(ch, CHARTYPE_DIGIT), c >= '0' && c <= '9') << c;
	}
	EXPECT_EQ(punct, 32);
}

TEST(StringUtils, HexDigits) {
	EXPECT_EQ(HexToShort('f'), 15);
	EXPECT_EQ(HexToShort('F'), 15);
	EXPECT_EQ(HexToShort('0'), 0);
	EXPECT_EQ(HexToShort('9'), 9);
	EXPECT_EQ(HexToShort('a'), 10);
	// Hex2DToShort combines a high and a low digit: '1','0' gives 1*16+0 = 16 and 'F','F' gives
	// 15*16+15 = 255.
	EXPECT_EQ(Hex2DToShort('0', 'A'), 10);
	EXPECT_EQ(Hex2DToShort('F', 'F'), 255);
	EXPECT_EQ(Hex2DToShort('1', '0'), 16);
	// The bad characters border the accepted ranges: '/' and ':' around the digits, '@' and 'G'
	// around the upper-case letters, '`' and 'g' around the lower-case ones.
	for (char bad : {'G', 'g', ' ', '/', ':', '@', '`'}) {
		SCOPED_TRACE(std::string(1, bad));
		try {
			HexToShort(bad);
			FAIL() << "no exception";
		}
		catch (Exception& ex) {
			EXPECT_STREQ(ex.what(), "Given char does not name a hex!");
			EXPECT_EQ(ex.location(), "[HexToShort]");
		}
	}
	// A bad digit in either position throws.
	EXPECT_THROW(Hex2DToShort('A', 'x'), Exception);
	EXPECT_THROW(Hex2DToShort('x', 'A'), Exception);
}

TEST(StringUtils, ValidUtf8) {
	struct Row {
		std::string bytes;
		bool valid;
		const char* what;
	};
	// Besides truncated and malformed sequences, the rows expect rejection of overlong forms,
	// surrogates, U+FFFE, U+FFFF and anything above U+10FFFF, while NUL and U+FFFD pass.
	const Row rows[] = {
		{"", true, "empty"},
		{"plain ASCII", true, "ascii"},
		{"\xC3\xA4", true, "a umlaut"},
		{"\xF0\x9F\x98\x80", true, "U+1F600"},
		{std::string("a\0b", 3), true, "NUL"},
		{"\xEF\xBF\xBD", true, "U+FFFD"},
		{"\xF4\x8F\xBF\xBF", true, "U+10FFFF"},
		{"\xED\x9F\xBF", true, "U+D7FF"},
		{"\xC0\x80", false, "overlong 2"},
		{"\xE0\x9F\xBF", false, "overlong 3"},
		{"\xF0\x8F\xBF\xBF", false, "overlong 4"},
		{"\xED\xA0\x80", false, "surrogate"},
		{"\xEF\xBF\xBE", false, "U+FFFE"},
		{"\xEF\xBF\xBF", false, "U+FFFF"},
		{"\xF4\x90\x80\x80", false, "above U+10FFFF"},
		{"\x80", false, "continuation as lead"},
		{"\xC3", false, "truncated"},
		{"a\xE2\x82", false, "truncated 3"},
		{"\xC3\x28", false, "bad continuation"},
		{"\xF8\x88\x80\x80\x80", false, "5-byte lead"},
		{"\xFF", false, "FF"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.what);
		EXPECT_EQ(is_valid_utf8_string(r.bytes), r.valid);
	}
}

TEST(StringUtils, CountTokens) {
	// Tokens are runs between whitespace, and all six standard whitespace characters separate. ','
	// and ';' do not, so "x,y;z" is one token.
	EXPECT_EQ(count_tokens("  a  b\tc\n"), 3u);
	EXPECT_EQ(count_tokens(""), 0u);
	EXPECT_EQ(count_tokens(" \t\n\v\f\r"), 0u);
	EXPECT_EQ(count_tokens("one"), 1u);
	EXPECT_EQ(count_tokens("a\vb\fc\rd"), 4u);
	EXPECT_EQ(count_tokens("x,y;z"), 1u);
}

TEST(StringUtils, PrintableExcerptEscapesWhatShowsNothingAndCutsLongText) {
	struct Row {
		std::string in, out;
	};
	// Control bytes, DEL, the byte-order mark and bytes that do not form valid UTF-8 become
	// lower-case "\xNN" escapes; a tab and well-formed UTF-8 stay. The default limit is 80, after
	// which "..." is added.
	const Row rows[] = {
		{"DURATION = 10 d", "DURATION = 10 d"},
		{"tab\tkept", "tab\tkept"},
		{"\xEF\xBB\xBF[INIT]", "\\xef\\xbb\\xbf[INIT]"},          // the byte-order mark is invisible
		{"a\x01" "b\x7F", "a\\x01b\\x7f"},                         // control bytes
		{"\x1B[31mred", "\\x1b[31mred"},                             // an escape code
		{"\xFF\xFE", "\\xff\\xfe"},                                // no UTF-8
		{"Ziegel gr\xC3\xBCn", "Ziegel gr\xC3\xBCn"},                 // well-formed UTF-8 stays
		{"cut \xC3", "cut \\xc3"},                                   // a sequence cut short
		{std::string(80, 'x'), std::string(80, 'x')},
		{std::string(81, 'x'), std::string(80, 'x') + "..."},
		{std::string(79, 'x') + "\x01\x02", std::string(79, 'x') + "\\x01..."},
	};
	// In the last row the limit counts input bytes, not output characters: 79 'x' plus the escaped
	// 80th byte come out, then "..." replaces the rest.
	for (const Row& r : rows) {
		SCOPED_TRACE(r.in);
		EXPECT_EQ(printable_excerpt(r.in), r.out);
	}
	// An explicit limit of 3 keeps "abc" and marks the cut.
	EXPECT_EQ(printable_excerpt("abcdef", 3), "abc...");
}

TEST(StringUtils, ByteOrderMarkIsSkippedAndAnythingElseLeftUnread) {
	struct Row {
		std::string in;
		bool skipped;
		std::string rest;
	};
	// Only a complete three-byte mark is consumed and gives true. A partial mark or any other text
	// is left unread, so getline still sees it from its start.
	const Row rows[] = {
		{"\xEF\xBB\xBF[INIT]\n", true, "[INIT]"},
		{"[INIT]\n", false, "[INIT]"},
		{"\xEF\xBB[INIT]\n", false, "\xEF\xBB[INIT]"},
		{"\xEF", false, "\xEF"},
		{"", false, ""},
	};
	for (const Row& r : rows) {
		// The trace uses printable_excerpt so the raw bytes show as escapes.
		SCOPED_TRACE(printable_excerpt(r.in));
		std::istringstream in(r.in);
		EXPECT_EQ(skip_utf8_bom(in), r.skipped);
		std::string line;
		std::getline(in, line);
		EXPECT_EQ(line, r.rest);
	}
}

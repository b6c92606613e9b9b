/*
 * Checks by example tables how the ARX splitting functions cut text into tokens, key/value halves,
 * CSV fields, wrapped lines and titled sections, and how read_range turns a range of blocks into
 * objects. Most tests run a table of rows through one function under SCOPED_TRACE, which names the
 * failing row. Each output container is first filled with a "stale" entry, so a function that
 * appends instead of replacing its output fails. The section tests share SECTION_LINES and TITLES.
 * The read_range tests use Block, whose read fails on chosen inputs, to check how errors are
 * numbered and wrapped.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "arx/StringUtils.h"

using namespace ARX;

namespace {

using Strings = std::vector<std::string>;

// Copies a list into a vector so the list overloads are checked against the same Strings rows as
// the vector overloads.
Strings toVector(const std::list<std::string>& l) {
	return Strings(l.begin(), l.end());
}

} // namespace

TEST(StringSplit, ExplodeAtCharacter) {
	struct Row {
		std::string in;
		bool trimTokens;
		Strings out;
	};
	// In this character overload a token is tested for emptiness before trimming, so ", ," gives
	// an empty token when trimming is on while ",," gives none. Trimming here leaves a newline in
	// place.
	const Row rows[] = {
		{",a,,b,", false, {"a", "b"}},
		{"", false, {}},
		{",,,", true, {}},
		{"a , b ", true, {"a", "b"}},
		{"a , b ", false, {"a ", " b "}},
		{"a, ,b", true, {"a", "", "b"}}, // trimmed after the emptiness test
		{"a,\t\r,b", false, {"a", "\t\r", "b"}},
		{"a\n,b", true, {"a\n", "b"}}, // a newline is not trimmed here
		{"single", false, {"single"}},
		{" ", true, {""}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.in + "' trim " + std::to_string(r.trimTokens));
		Strings vec = {"stale"};
		std::list<std::string> lst = {"stale"};
		// The return value is the number of tokens stored, checked for the vector and the list
		// overload alike.
		EXPECT_EQ(explode(r.in, vec, ',', r.trimTokens), r.out.size());
		EXPECT_EQ(vec, r.out);
		EXPECT_EQ(explode(r.in, lst, ',', r.trimTokens), r.out.size());
		EXPECT_EQ(toVector(lst), r.out);
	}
}

TEST(StringSplit, ExplodeAtSeparatorSetWithFlags) {
	const int T = EXPLODE_TRIM, K = EXPLODE_KEEP_EMPTY;
	struct Row {
		std::string in;
		int flags;
		Strings out;
	};
	// Here flags decide. Without EXPLODE_KEEP_EMPTY empty tokens are dropped. With EXPLODE_TRIM
	// the emptiness test comes after trimming, so " " counts as empty, and unlike the character
	// overload the newline and carriage return go too (" a\n" becomes "a"). With keep-empty, an
	// empty input gives one empty token and a trailing separator adds one more.
	const Row rows[] = {
		{"a,,b", 0, {"a", "b"}},
		{"a,,b", K, {"a", "", "b"}},
		{"a, ,b,", T | K, {"a", "", "b", ""}},
		{"a, ,b", T, {"a", "b"}}, // trimmed before the emptiness test
		{"", K, {""}},
		{"", 0, {}},
		{"", T, {}},
		{" a\n;b ,c\r", T, {"a", "b", "c"}},
		{"a;b,c", 0, {"a", "b", "c"}},
		{"a, ", 0, {"a", " "}},
		{"a, ", T, {"a"}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.in + "' flags " + std::to_string(r.flags));
		Strings vec = {"stale"};
		// Every character of ",;" separates on its own, as the "a;b,c" row shows.
		EXPECT_EQ(explode(r.in, vec, std::string(",;"), r.flags), r.out.size());
		EXPECT_EQ(vec, r.out);
	}
}

TEST(StringSplit, RecordingExplode) {
	std::list<std::string> tokens = {"stale"};
	std::string record = "stale";
	// The recording overload also fills record with one character per token: the separator that
	// ended it, and a blank for the last token, which the end of the text ends. So "ab cd\nef"
	// records ' ', '\n', ' '.
	EXPECT_EQ(explode("ab cd\nef", tokens, record, " \n"), 3u);
	EXPECT_EQ(toVector(tokens), (Strings{"ab", "cd", "ef"}));
	EXPECT_EQ(record, " \n ");

	// Empty tokens between two separators are kept here ("a  b" gives a middle ""), and each
	// records its separator, so three tokens give three recorded characters.
	explode("a  b", tokens, record, " \n");
	EXPECT_EQ(toVector(tokens), (Strings{"a", "", "b"}));
	EXPECT_EQ(record, "   ");

	// A trailing separator does not produce a final empty token: "a b " gives two tokens.
	explode("a b ", tokens, record, " ");
	EXPECT_EQ(toVector(tokens), (Strings{"a", "b"}));

	// Empty text clears both outputs, including what the previous call left in them.
	explode("", tokens, record, " ");
	EXPECT_TRUE(tokens.empty());
	EXPECT_TRUE(record.empty());
}

TEST(StringSplit, RecordingExplodeHasNoSeparatorLimit) {
	// Every separator ends a token, however many there are.
	std::list<std::string> tokens;
	std::string record;
	// 600 blanks give 600 empty tokens and 600 recorded blanks; no extra token follows the last
	// separator.
	EXPECT_EQ(explode(std::string(600, ' '), tokens, record, " "), 600u);
	EXPECT_EQ(record, std::string(600, ' '));

	std::string text;
	// Builds 700 words where every seventh (i % 7 == 6) ends with a newline instead of a blank,
	// then appends "last" with no separator.
	for (int i = 0; i < 700; ++i)
		text += "w" + std::to_string(i) + (i % 7 == 6 ? "\n" : " ");
	text += "last";
	// 700 separators plus the unterminated "last" make 701 tokens. record[6] is the newline after
	// w6, and record[700] is the blank recorded for "last".
	EXPECT_EQ(explode(text, tokens, record, " \n"), 701u);
	EXPECT_EQ(tokens.back(), "last");
	EXPECT_EQ(record.size(), 701u);
	EXPECT_EQ(record[6], '\n');
	EXPECT_EQ(record[700], ' ');
}

TEST(StringSplit, ExplodeIn2) {
	struct Row {
		std::string in;
		Strings out;
	};
	// explode_in2 splits only at the first separator, so the rest stays whole ("value=x"). Without
	// a separator there is one part, an empty input still gives one empty part, and nothing is
	// trimmed.
	const Row rows[] = {
		{"key=value=x", {"key", "value=x"}}, {"key", {"key"}}, {"=x", {"", "x"}},
		{"key=", {"key", ""}},				 {"", {""}},	   {" a = b ", {" a ", " b "}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.in + "'");
		Strings vec = {"stale"};
		EXPECT_EQ(explode_in2(r.in, vec, '='), r.out.size());
		EXPECT_EQ(vec, r.out);
	}
	Strings vec;
	// With a separator set, the first character found from the set wins, here ':' before '='.
	EXPECT_EQ(explode_in2("a:b=c", vec, std::string("=:")), 2u);
	EXPECT_EQ(vec, (Strings{"a", "b=c"}));
	EXPECT_EQ(explode_in2("abc", vec, std::string("=:")), 1u);
	EXPECT_EQ(vec, (Strings{"abc"}));
}

TEST(StringSplit, ExplodeCsv) {
	struct Row {
		std::string in;
		Strings out;
	};
	// Commas inside double quotes do not split, and the quotes stay in the field. A leading comma
	// gives an empty first field, a trailing one adds no field, and blanks are kept.
	const Row rows[] = {
		{"a,b,", {"a", "b"}},
		{",a", {"", "a"}},
		{"", {}},
		{"a,,\"b,c\",d,", {"a", "", "\"b,c\"", "d"}},
		{"\"x\"y\",z", {"\"x\"y\",z"}}, // no escape rule: the third quote reopens
		{" a , b", {" a ", " b"}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.in + "'");
		Strings vec = {"stale"};
		explode_csv(r.in, vec);
		EXPECT_EQ(vec, r.out);
		std::list<std::string> lst = {"stale"};
		explode_csv(r.in, lst);
		EXPECT_EQ(toVector(lst), r.out);
	}
}

TEST(StringSplit, BreakString) {
	struct Row {
		std::string in;
		int width;
		Strings out;
	};
	// break_string puts a blank after every word and starts a new line when the next word would
	// pass the width: "aa " plus "bb " fills 6, and adding "cc " would make 9. With width 2 the
	// first word does not fit, so the still-empty first line is pushed before it. A newline ends a
	// line without an added blank, and empty text gives one empty line.
	const Row rows[] = {
		{"aa bb cc", 6, {"aa bb ", "cc "}},
		{"aa bb cc", 2, {"", "aa ", "bb ", "cc "}},
		{"aa\nbb", 10, {"aa", "bb "}},
		{"", 10, {""}},
		{"aa bb", -1, {"aa bb "}}, // width taken as unsigned: no limit
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.in + "' width " + std::to_string(r.width));
		Strings lines = {"stale"};
		break_string(r.in, lines, r.width);
		EXPECT_EQ(lines, r.out);
	}
}

TEST(StringSplit, BreakStringKeepsEveryWordOfALongText) {
	std::string text;
	for (int i = 0; i < 800; ++i)
		text += "w" + std::to_string(i) + " ";
	Strings lines;
	// Every line must stay within 80 characters, and the lines joined must equal the text, so no
	// word or blank is lost or added on the way.
	break_string(text, lines, 80);
	std::string joined;
	for (const std::string& l : lines) {
		EXPECT_LE(l.size(), 80u);
		joined += l;
	}
	EXPECT_EQ(joined, text);
	ASSERT_GE(lines.back().size(), 5u);
	EXPECT_EQ(lines.back().substr(lines.back().size() - 5), "w799 ");
}

namespace {

// Mixes a ';' comment, a '#' comment, a blank line and an [UNKNOWN] header. [UNKNOWN] is not in
// TITLES, so it stays as body text of MATERIAL.
const Strings SECTION_LINES = {"; comment", "[MATERIAL]", "NAME = x", "",		   "# note",
							   "[UNKNOWN]", "A = 1",	  "[STORAGE]", "B = 2"};
const Strings TITLES = {"MATERIAL", "STORAGE"};

// Ends every line with a newline, the last one included.
std::string joinLines(const Strings& lines) {
	std::string s;
	for (const std::string& l : lines)
		s += l + "\n";
	return s;
}

} // namespace

TEST(StringSplit, ExplodeSectionsCutsTextIntoBodies) {
	Strings bodies = {"stale"};
	// Bodies come out in TITLES order, one per title. Comment and blank lines are dropped, and
	// every kept line gets a newline. The text overload without comment characters also drops the
	// '#' line, matching the stream overload given ";#".
	explode_sections(joinLines(SECTION_LINES), TITLES, bodies);
	EXPECT_EQ(bodies, (Strings{"NAME = x\n[UNKNOWN]\nA = 1\n", "B = 2\n"}));

	std::istringstream in(joinLines(SECTION_LINES));
	explode_sections(in, TITLES, bodies, ";#");
	EXPECT_EQ(bodies, (Strings{"NAME = x\n[UNKNOWN]\nA = 1\n", "B = 2\n"}));

	std::vector<Strings> lineBodies;
	// The line overload gives each section as its list of lines, without added newlines.
	explode_sections(SECTION_LINES, TITLES, lineBodies, ";#");
	ASSERT_EQ(lineBodies.size(), 2u);
	EXPECT_EQ(lineBodies[0], (Strings{"NAME = x", "[UNKNOWN]", "A = 1"}));
	EXPECT_EQ(lineBodies[1], (Strings{"B = 2"}));
}

TEST(StringSplit, ExplodeSectionsHeaderForms) {
	Strings bodies;
	// Repeated header joins; blanks around brackets; "TITLE=" starts a section;
	// body lines are kept as read; a comment after data stays.
	explode_sections("[STORAGE]\nX\n  [MATERIAL] \t\n  a ; c\r\nSTORAGE=\nY\n", TITLES, bodies);
	EXPECT_EQ(bodies, (Strings{"  a ; c\r\n", "X\nY\n"}));

	// Titles are compared with exact case; missing sections stay empty; the
	// last line needs no newline.
	explode_sections("[STORAGE]\n[material]\n\t\r\n\t; indented comment\nZ", TITLES, bodies);
	EXPECT_EQ(bodies, (Strings{"", "[material]\nZ\n"}));

	// Empty text still yields one empty body per title.
	explode_sections("", TITLES, bodies);
	EXPECT_EQ(bodies, (Strings{"", ""}));
}

TEST(StringSplit, ExplodeSectionsContentBeforeHeaderThrows) {
	Strings bodies;
	try {
		// Comment lines before the first header are skipped. The indented "NAME = x" is content
		// outside any section, so the call throws and quotes that line as read, blanks included.
		explode_sections("; c\n  NAME = x\n[MATERIAL]\n", TITLES, bodies);
		FAIL() << "no exception";
	}
	catch (Exception& ex) {
		EXPECT_STREQ(ex.what(), "Expected section header in first non-empty line:\n'  NAME = x'");
		EXPECT_EQ(ex.location(), "[ARX::explode_sections]");
	}
	// The bodies already hold one empty entry per title when the error is thrown.
	EXPECT_EQ(bodies, (Strings{"", ""}));

	std::vector<Strings> lineBodies;
	try {
		// In the line overload, a header whose title is not in TITLES is not accepted as the first
		// non-empty line.
		explode_sections(Strings{"[UNKNOWN]", "[MATERIAL]"}, TITLES, lineBodies, ";#");
		FAIL() << "no exception";
	}
	catch (Exception& ex) {
		EXPECT_STREQ(ex.what(), "Expected section header in first non-empty line:\n'[UNKNOWN]'");
		EXPECT_EQ(ex.location(), "[ARX::explode_sections]");
	}
	// A stray "]" line is an ordinary content line, reported by the splitter.
	EXPECT_THROW(explode_sections("]\n[MATERIAL]\n", TITLES, bodies), Exception);
}

TEST(StringSplit, ExplodeSectionOnText) {
	Strings entries = {"stale"};
	// Each occurrence of the title starts a new entry, even when repeated. In this text overload,
	// lines lose their ';' comments and surrounding blanks, and blank lines are dropped.
	explode_section("[FUNCTION]\n1 2 ; a\n\n[FUNCTION]\n3 4", "FUNCTION", entries);
	EXPECT_EQ(entries, (Strings{"1 2\n", "3 4\n"}));

	// "FUNCTION=" with a comment behind it counts as a header. A header with nothing after it
	// yields an empty entry, and "\t5\t6 \r" is trimmed to "5\t6".
	explode_section("  FUNCTION= ; key\n\t5\t6 \r\n[FUNCTION]\n", "FUNCTION", entries);
	EXPECT_EQ(entries, (Strings{"5\t6\n", ""}));

	// With no header at all there are no entries.
	explode_section("", "FUNCTION", entries);
	EXPECT_TRUE(entries.empty());

	try {
		// Content before the first header throws, with a message and location that differ from
		// explode_sections.
		explode_section("; c\n1 2\n[FUNCTION]\n", "FUNCTION", entries);
		FAIL() << "no exception";
	}
	catch (Exception& ex) {
		EXPECT_STREQ(ex.what(), "Expected keyword/section title!");
		EXPECT_EQ(ex.location(), "[explode_section]");
	}
}

TEST(StringSplit, ExplodeSectionOnLines) {
	std::vector<Strings> entries;
	// The line overload keeps lines exactly as read, comment included. It skips blank lines and
	// accepts "[FUNCTION] " and the bare "FUNCTION" as headers.
	explode_section(Strings{" ", "[FUNCTION] ", " 1 2 ; a", "", "FUNCTION", "3 4"}, "FUNCTION", entries);
	ASSERT_EQ(entries.size(), 2u);
	EXPECT_EQ(entries[0], (Strings{" 1 2 ; a"}));
	EXPECT_EQ(entries[1], (Strings{"3 4"}));

	try {
		// Here a comment line is not skipped, so it is the first non-empty line and makes the call
		// throw.
		explode_section(Strings{"\t", "; comment", "[FUNCTION]"}, "FUNCTION", entries);
		FAIL() << "no exception";
	}
	catch (Exception& ex) {
		EXPECT_STREQ(ex.what(), "Expected section header in first non-empty line:\n'; comment'");
		EXPECT_EQ(ex.location(), "[ARX::explode_section]");
	}
}

namespace {

/// A block reader for read_range: "fail" throws a two-entry exception,
/// "std" a standard exception, anything else is stored.
struct Block {
	std::string text;
	void read(const std::string& block) {
		// This Exception is built on an inner one, so the caught exception already holds two
		// entries before read_range adds its own.
		if (block == "fail") {
			Exception inner("Bad value 'fail'.", "[Block::value]");
			throw Exception(inner, "Error reading block.", "[Block::read]");
		}
		if (block == "std")
			throw std::runtime_error("other");
		text = block;
	}
};

} // namespace

TEST(StringSplit, ReadRangeNumbersTheFailingEntry) {
	const Strings blocks = {"one", "fail", "three"};
	struct Row {
		std::size_t initial;
		unsigned int number;
	};
	// read_range appends one default object per block and calls read on it. The failing entry is
	// numbered by its place in the list: "fail", the second block, is entry 2 in an empty list and
	// entry 6 after four existing objects.
	for (const Row& r : {Row{0, 2}, Row{4, 6}}) {
		SCOPED_TRACE(r.initial);
		std::list<Block> objects(r.initial);
		try {
			read_range(blocks.begin(), blocks.end(), objects);
			FAIL() << "no exception";
		}
		catch (Exception& ex) {
			// The wrapper keeps both entries of the thrown exception and adds a third with its own
			// message and location.
			ASSERT_EQ(ex.entries().size(), 3u);
			EXPECT_EQ(ex.entries().front().what, "Bad value 'fail'.");
			EXPECT_EQ(std::next(ex.entries().begin())->what, "Error reading block.");
			EXPECT_EQ(ex.what(), "Error reading entry " + std::to_string(r.number) + "!");
			EXPECT_EQ(ex.location(), "[read_range]");
		}
		// The object for "one" stays, and the one whose read failed is taken out again, so the
		// list grows by exactly one.
		ASSERT_EQ(objects.size(), r.initial + 1);
		EXPECT_EQ(objects.back().text, "one");
	}
}

TEST(StringSplit, ReadRangeAppendsAndPassesOtherExceptions) {
	const Strings blocks = {"a", "b"};
	std::list<Block> objects(1);
	// Existing objects are kept and new ones appended after them, so one object plus two blocks
	// gives three.
	read_range(blocks.cbegin(), blocks.cend(), objects);
	ASSERT_EQ(objects.size(), 3u);
	EXPECT_EQ(objects.back().text, "b");

	const Strings bad = {"std"};
	// Other exception types pass through unwrapped, and the object appended for the failing block
	// is removed again.
	EXPECT_THROW(read_range(bad.begin(), bad.end(), objects), std::runtime_error);
	EXPECT_EQ(objects.size(), 3u);
}

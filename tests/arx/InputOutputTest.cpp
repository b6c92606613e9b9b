/*
 * Tests for ARX::InputOutput. The binary forms store strings and vectors of doubles after a 4-byte
 * count, low byte first in these tests. The binary readers check that count against a caller's
 * maximum before reading, and leave the target as it was when they throw. The text writers and
 * read_vector handle rows of numbers. The chunked line readers start at the stream's current
 * position, read blocks of LINE_READER_CHUNK_SIZE bytes and stop after the first line that begins
 * with a given prefix. expectThrow checks an Exception's message and location together.
 */
#include <gtest/gtest.h>

#include "tests/support/Thrown.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/InputOutput.h"

using testing_support::expectThrow;
using namespace ARX;

namespace {

// Builds a string from raw byte values, keeping NULs that a string literal would cut off.
std::string bytes(std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); }

// Gives the exact bytes that write_string_binary produces for s.
std::string binaryOf(const std::string& s) {
	std::ostringstream out(std::ios_base::binary);
	write_string_binary(out, s);
	return out.str();
}

class RecordingHandler : public NotificationHandler {
public:
	void notify(double fraction) override { fractions.push_back(fraction); }
	std::vector<double> fractions;
};

} // namespace

// ---- binary strings ----

TEST(BinaryString, LayoutOfPlainAndTerminatedForms) {
	// The count covers only the characters, so an empty string becomes four zero bytes.
	EXPECT_EQ(binaryOf("abc"), bytes({0x03, 0, 0, 0, 'a', 'b', 'c'}));
	EXPECT_EQ(binaryOf(""), bytes({0, 0, 0, 0}));
	std::ostringstream out;
	write_string_binary_with_termination_character(out, "abc");
	// The terminated form adds a NUL and counts it, so "abc" is stored with a count of 4.
	EXPECT_EQ(out.str(), bytes({0x04, 0, 0, 0, 'a', 'b', 'c', 0}));
}

TEST(BinaryString, RoundTripOfSeveralStrings) {
	const std::vector<std::string> texts = {"", "a", std::string("z\0y", 3), "Ziegel \xc2\xb5m",
	                                        std::string(BINARY_READ_LIMIT, 'x')};
	std::stringstream s;
	for (const std::string& t : texts) {
		write_string_binary(s, t);
		write_string_binary_with_termination_character(s, t);
	}
	for (const std::string& t : texts) {
		// Both targets start as "old", so a read that left them unchanged would show.
		std::string a = "old", b = "old";
		read_string_binary(s, a, BINARY_READ_LIMIT);
		read_string_binary_with_termination_character(s, b, BINARY_READ_LIMIT + 1);
		EXPECT_EQ(a, t);
		EXPECT_EQ(b, t);
	}
}

TEST(BinaryString, LengthAboveMaximumThrowsAndKeepsOldText) {
	std::string data = binaryOf(std::string(10001, 'q'));
	std::istringstream in(data);
	std::string s = "kept";
	// The count is checked against the maximum before any characters are read.
	expectThrow([&] { read_string_binary(in, s, 10000); }, "String length exceeds given maximum!",
	            "[read_string_binary]");
	EXPECT_EQ(s, "kept");
	std::istringstream in2(binaryOf(std::string(10000, 'q')));
	read_string_binary(in2, s, 10000);
	// A count equal to the maximum is accepted.
	EXPECT_EQ(s.size(), 10000u);
}

TEST(BinaryString, TruncatedStreamsFailCleanly) {
	// Each case ends before its count or its characters are complete, and a failed read must leave
	// s as it was.
	const std::vector<std::string> cases = {bytes({}), bytes({3, 0}), bytes({3, 0, 0, 0, 'a', 'b'}),
	                                        // a hostile length that would mean a 4 GiB allocation
	                                        bytes({0xff, 0xff, 0xff, 0xff, 'a'})};
	for (const std::string& data : cases) {
		SCOPED_TRACE(data.size());
		std::istringstream in(data);
		std::string s = "kept";
		EXPECT_THROW(read_string_binary(in, s, BINARY_READ_LIMIT), Exception);
		EXPECT_EQ(s, "kept");
	}
	std::istringstream in(bytes({3, 0, 0, 0, 'a'}));
	std::string s;
	// A count of 3 with only one character gives the stream-read message.
	expectThrow([&] { read_string_binary(in, s, BINARY_READ_LIMIT); }, "Error reading from input stream!",
	            "[read_string_binary]");
}

TEST(BinaryString, TerminatedFormErrors) {
	const std::string loc = "[read_string_binary_with_termination_character]";
	struct Case {
		std::string data;
		std::string error; // empty: reads ""
	};
	// The count must be at least 1 to hold the NUL. A count of 1 followed by the NUL reads as an
	// empty string. A missing NUL at the end, or data cut short, gives the termination error.
	const std::vector<Case> cases = {
	    {bytes({0, 0, 0, 0}), "Invalid string length, must be > 0!"},
	    {bytes({}), "Invalid string length, must be > 0!"},
	    {bytes({1, 0, 0, 0, 0}), ""},
	    {bytes({2, 0, 0, 0, 'a', 'b'}), "Invalid string format, missing termination character!"},
	    {bytes({3, 0, 0, 0, 'a'}), "Invalid string format, missing termination character!"},
	    {bytes({0x11, 0x27, 0, 0}), "String length exceeds given maximum!"}, // 10001
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.error);
		std::istringstream in(c.data);
		std::string s = "old";
		if (c.error.empty()) {
			read_string_binary_with_termination_character(in, s, BINARY_READ_LIMIT);
			EXPECT_EQ(s, "");
		}
		else
			expectThrow([&] { read_string_binary_with_termination_character(in, s, BINARY_READ_LIMIT); },
			            c.error, loc);
	}
}

// ---- binary vectors ----

TEST(BinaryVector, RoundTripKeepsEveryBit) {
	const std::vector<std::vector<double>> cases = {
	    {}, {1.5}, {-0.0, 1e-300, 6.02214076e23, std::numeric_limits<double>::infinity()}};
	for (const auto& v : cases) {
		SCOPED_TRACE(v.size());
		std::stringstream s;
		write_vector_binary(s, v);
		// Each double takes 8 bytes after the 4-byte count.
		EXPECT_EQ(s.str().size(), 4 + 8 * v.size());
		// r starts with one value, to show that the read replaces its contents instead of adding
		// to them.
		std::vector<double> r = {42};
		read_vector_binary(s, r, BINARY_READ_LIMIT);
		ASSERT_EQ(r.size(), v.size());
		if (!v.empty()) { // memcmp must not see the null data of an empty vector
			// memcmp compares bit patterns, so it tells -0.0 apart from 0.0, which == would not.
			EXPECT_EQ(std::memcmp(r.data(), v.data(), 8 * v.size()), 0);
		}
	}
	std::stringstream s;
	write_vector_binary(s, {2.0});
	EXPECT_EQ(s.str(), bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40}));
}

TEST(BinaryVector, TruncatedOrHostileDataFailsAndKeepsContents) {
	const std::string loc = "[read_vector_binary]";
	std::stringstream full;
	write_vector_binary(full, {1, 2, 3});
	struct Case {
		std::string data;
		std::string error;
	};
	// Data cut short gives the stream error. A count above the maximum is refused before any
	// element is read.
	const std::vector<Case> cases = {
	    {full.str().substr(0, full.str().size() - 1), "Error reading from input stream!"},
	    {full.str().substr(0, 2), "Error reading from input stream!"},
	    {"", "Error reading from input stream!"},
	    {bytes({0xff, 0xff, 0xff, 0xff}), "Vector length exceeds given maximum!"},
	    {bytes({0x11, 0x27, 0, 0}), "Vector length exceeds given maximum!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.data.size());
		std::istringstream in(c.data);
		std::vector<double> v = {7};
		expectThrow([&] { read_vector_binary(in, v, BINARY_READ_LIMIT); }, c.error, loc);
		// After every failure v still holds its single 7.
		EXPECT_EQ(v, std::vector<double>{7});
	}
}

// ---- text forms ----

TEST(TextVector, WritersLayout) {
	const double v[] = {1, 2.5};
	std::ostringstream a;
	write_vector(a, 2, v, 5);
	// Each value is right-aligned in the given width and the row ends with a newline, so width 5
	// gives "    1" and "  2.5".
	EXPECT_EQ(a.str(), "    1  2.5\n");
	std::ostringstream b;
	write_vector(b, "T", 2, v, 4);
	// The name form writes the name and a tab before the values.
	EXPECT_EQ(b.str(), "T\t   1 2.5\n");
	std::ostringstream c;
	write_vector(c, std::string("rh"), std::vector<double>{0.5, 80});
	// The string and vector form separates values with tabs, puts a tab after the last value, and
	// writes no newline.
	EXPECT_EQ(c.str(), "rh\t0.5\t80\t");
	std::ostringstream d;
	dump_vector(d, "v", 2, v, 4);
	// dump_vector writes the name with a colon, then each value in brackets on a line of its own.
	EXPECT_EQ(d.str(), "v:\n[    1 ]\n[  2.5 ]\n");
}

TEST(TextVector, NullNameWritesNothingAndSetsBadState) {
	const double v[] = {1};
	std::ostringstream a;
	write_vector(a, nullptr, 1, v, 3);
	// A null name sets badbit and writes nothing.
	EXPECT_TRUE(a.bad());
	EXPECT_EQ(a.str(), "");
	std::ostringstream b;
	dump_vector(b, nullptr, 1, v, 3);
	EXPECT_TRUE(b.bad());
	EXPECT_EQ(b.str(), "");
}

TEST(TextVector, ReadVectorResultsAndMessages) {
	struct Case {
		std::string text;
		bool ok;
		std::vector<double> values;
		std::string error;
	};
	const std::string shortMsg = "Couldn't read a vector from string '%1'.";
	// Success needs at least two numbers, but the values parsed so far are kept either way, and
	// the 99 is always replaced. Text that is not a number stops parsing and adds "string contains
	// invalid data" to the message.
	const std::vector<Case> cases = {
	    {"1 2 3", true, {1, 2, 3}, ""},
	    {"  -1.5e2\t4  ", true, {-150, 4}, ""},
	    {"5", false, {5}, "Couldn't read a vector from string '5'."},
	    {"", false, {}, "Couldn't read a vector from string ''."},
	    {"1 x 3", false, {1}, "Couldn't read a vector from string '1 x 3': string contains invalid data."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		std::vector<double> values = {99};
		std::string err;
		EXPECT_EQ(read_vector(c.text, values, &err), c.ok);
		EXPECT_EQ(values, c.values);
		EXPECT_EQ(err, c.error);
		// A null error pointer is accepted and gives the same result.
		EXPECT_EQ(read_vector(c.text, values, nullptr), c.ok);
	}
}

// ---- chunked line readers ----

TEST(LineReaders, StopPrefixEndsReadingBehindThatLine) {
	std::istringstream in("a\r\nEND x\nrest\n", std::ios_base::binary);
	std::vector<std::string> lines = {"before"};
	// Lines are added after the existing ones, and CR LF ends a line like LF does. The "END x"
	// line is kept and reading stops right after it, so the stream is left at "rest".
	read_string_vector_binary(in, {"STOP", "END"}, lines, nullptr);
	EXPECT_EQ(lines, (std::vector<std::string>{"before", "a", "END x"}));
	std::string rest;
	std::getline(in, rest);
	EXPECT_EQ(rest, "rest");
}

TEST(LineReaders, BothFormsGiveTheSameLinesIncludingAnUnendedLastLine) {
	// The length 21 keeps the NUL in the data. The line holding it gives only "thr", the text
	// before the NUL. The last line has no line end and is still returned.
	const std::string data = std::string("one\n\ntwo\r\nthr\0ee\nlast", 21);
	std::istringstream a(data), b(data);
	std::vector<std::string> v;
	std::list<std::string> l;
	read_string_vector_binary(a, {}, v, nullptr);
	read_string_list_binary(b, {}, l, nullptr);
	const std::vector<std::string> expected = {"one", "", "two", "thr", "last"};
	EXPECT_EQ(v, expected);
	EXPECT_EQ(std::vector<std::string>(l.begin(), l.end()), expected);
}

TEST(LineReaders, StartAtCurrentPositionAndNothingLeft) {
	std::istringstream in("skip\nx\n");
	// Reading starts at byte 5, just after "skip\n".
	in.seekg(5);
	std::vector<std::string> lines;
	read_string_vector_binary(in, {}, lines, nullptr);
	EXPECT_EQ(lines, std::vector<std::string>{"x"});
	// At the end of the stream nothing is added and nothing is thrown.
	read_string_vector_binary(in, {}, lines, nullptr); // at the end: nothing more
	EXPECT_EQ(lines.size(), 1u);
}

TEST(LineReaders, LinesSpanningChunksAndProgress) {
	// a line longer than one chunk, with its CR LF split across the chunk border
	const std::size_t chunk = LINE_READER_CHUNK_SIZE;
	// A line of chunk - 1 bytes puts its CR as the last byte of the first chunk and its LF at the
	// start of the second.
	std::string longLine(chunk - 1, 'L');
	std::string data = longLine + "\r\nshort\n" + std::string(chunk, 'M') + "\nEND";
	std::istringstream in(data);
	std::vector<std::string> lines;
	RecordingHandler handler;
	// "NONE" matches no line, so reading runs to the end and the last line "END" is kept without a
	// line end.
	read_string_vector_binary(in, {"NONE"}, lines, &handler);
	ASSERT_EQ(lines.size(), 4u);
	EXPECT_EQ(lines[0], longLine);
	EXPECT_EQ(lines[1], "short");
	EXPECT_EQ(lines[2], std::string(chunk, 'M'));
	EXPECT_EQ(lines[3], "END");
	// 2 * chunk + 11 bytes: three chunks, total 3
	ASSERT_EQ(handler.fractions.size(), 3u);
	// Progress is reported once per chunk as chunks read over the total number of chunks, so the
	// first report is 1/3.
	EXPECT_DOUBLE_EQ(handler.fractions[0], 1.0 / 3);
	EXPECT_DOUBLE_EQ(handler.fractions[2], 1.0);
}

TEST(LineReaders, FailedStreamThrows) {
	std::istringstream in("a\nb\n");
	in.setstate(std::ios_base::failbit);
	std::vector<std::string> lines;
	// A stream that has already failed throws before any line is read.
	expectThrow([&] { read_string_vector_binary(in, {}, lines, nullptr); },
	            "Couldn't read string something is wrong.", "[read_string_list_binary]");
}

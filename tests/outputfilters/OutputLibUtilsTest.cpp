/*
 * Checks the binary field helpers of the output library: length-prefixed strings, counted vectors
 * of doubles, the text of a creation time, and the grid-line builder. A string field is a 4-byte
 * count that includes the closing zero byte, followed by the characters and that zero. Damaged
 * fields must throw std::runtime_error with one fixed text. read_path gives the same text as
 * read_string, because it reads through the string reader.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "arx/Path.h"
#include "outputfilters/zorivan_output_lib_utils.h"

using namespace ZORIVAN5_OUTPUT_FILE_FILTERS;

namespace {

// Builds the data from literal byte values, including zero bytes that a C string would stop at.
std::string bytes(std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); }

/// The text of the std::runtime_error that f throws.
template <typename F> std::string runtimeError(F f) {
	// Any other exception type is not caught here, so it escapes and fails the test.
	try {
		f();
	}
	catch (std::runtime_error& ex) {
		return ex.what();
	}
	// Returned when f finishes normally, so a missing throw shows up as a mismatched text.
	return "no std::runtime_error";
}

} // namespace

TEST(OutputLibUtils, TextFieldLayoutAndRoundTrip) {
	std::stringstream s;
	write_string(s, "HDR_END");
	// The count 8 is the seven letters plus the closing zero byte.
	EXPECT_EQ(s.str(), bytes({8, 0, 0, 0, 'H', 'D', 'R', '_', 'E', 'N', 'D', 0}));
	// An empty text must still read back, although a count of 0 is refused in the next test.
	write_string(s, "");
	std::string a = "x", b = "x";
	// Both fields are read in order from the same stream; a and b start as "x" so an overwrite is
	// visible.
	read_string(s, a);
	read_string(s, b);
	EXPECT_EQ(a, "HDR_END");
	EXPECT_EQ(b, "");
}

TEST(OutputLibUtils, DamagedTextFieldsThrowOneText) {
	struct Row {
		const char* name;
		std::string data;
	};
	// The rows are: a count of 0, a count above MAX_BINARY_COUNT, fewer bytes than the count, a
	// last byte that is not zero, and fewer than four bytes for the count itself.
	const Row rows[] = {
	    {"length 0", bytes({0, 0, 0, 0, 'a', 0})},
	    {"length above the limit", bytes({0xA1, 0x86, 0x01, 0, 'a', 0})}, // 100001
	    {"cut short", bytes({5, 0, 0, 0, 'a', 'b'})},
	    {"no zero byte", bytes({2, 0, 0, 0, 'a', 'b'})},
	    {"no length", bytes({2, 0})},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		std::istringstream in(row.data);
		std::string text;
		EXPECT_EQ(runtimeError([&] { read_string(in, text); }), "[read_string]  Currupt string data!");
		std::istringstream again(row.data);
		ARX::Path path;
		EXPECT_EQ(runtimeError([&] { read_path(again, path); }), "[read_string]  Currupt string data!");
	}
}

TEST(OutputLibUtils, LongestTextIsAccepted) {
	std::stringstream s;
	// MAX_BINARY_COUNT - 1 letters plus the zero byte give a count exactly at MAX_BINARY_COUNT,
	// which is still accepted.
	write_string(s, std::string(MAX_BINARY_COUNT - 1, 'a'));
	std::string text;
	read_string(s, text);
	EXPECT_EQ(text.size(), MAX_BINARY_COUNT - 1);
}

TEST(OutputLibUtils, VectorFieldLimit) {
	std::stringstream ok;
	std::vector<double> v(3, 1.25);
	std::uint32_t n = 3;
	// A vector field is a 4-byte count followed by that many 8-byte doubles; 3 values take 24
	// bytes.
	ok.write(reinterpret_cast<const char*>(&n), 4);
	ok.write(reinterpret_cast<const char*>(v.data()), 24);
	std::vector<double> read;
	read_vector(ok, read);
	EXPECT_EQ(read, v);

	// Only 8 bytes of values follow each count. One count lies above the limit; the other, 2,
	// needs 16 bytes.
	for (std::uint32_t count : {std::uint32_t(MAX_BINARY_COUNT + 1), std::uint32_t(2)}) {
		SCOPED_TRACE(count);
		std::stringstream bad; // count above the limit, or too few values
		bad.write(reinterpret_cast<const char*>(&count), 4);
		bad.write(reinterpret_cast<const char*>(v.data()), 8);
		EXPECT_EQ(runtimeError([&] { read_vector(bad, read); }), "[read_vector]  Currupt binary data!");
	}
}

TEST(OutputLibUtils, CreatedTimeText) {
	// 2001-09-09 01:46:40 UTC lies in September 2001 in every time zone
	std::string text = created_time_text(1000000000);
	// The text has the asctime layout: 24 characters and a line feed, with the month at offset 4
	// and the year at offset 20.
	ASSERT_EQ(text.size(), 25u) << text;
	EXPECT_EQ(text.substr(4, 3), "Sep");
	EXPECT_EQ(text.substr(20), "2001\n");
	// a time whose year does not fit the calendar cannot be formatted
	EXPECT_EQ(created_time_text(std::numeric_limits<std::time_t>::max()), "unknown\n");
}

TEST(OutputLibUtils, GridLines) {
	std::vector<double> lines, centres;
	// Lines start at 0 and add each width; each centre lies halfway between its two lines, so 0.1
	// gives 0.05 and 0.2 gives 0.1 + 0.1.
	grid_lines({0.1, 0.2}, false, lines, &centres);
	EXPECT_EQ(lines, (std::vector<double>{0, 0.1, 0.1 + 0.2}));
	EXPECT_EQ(centres, (std::vector<double>{0.05, 0.1 + 0.1}));

	// 0.3 - 0.1 - 0.1 - 0.1 leaves a rounding residue: the bottom line is exactly 0
	grid_lines({0.1, 0.1, 0.1}, true, lines, &centres);
	// With the second argument true, the lines run downward from the total, so three widths give
	// four lines, top first.
	ASSERT_EQ(lines.size(), 4u);
	EXPECT_DOUBLE_EQ(lines[0], 0.3);
	EXPECT_DOUBLE_EQ(lines[1], 0.2);
	EXPECT_DOUBLE_EQ(lines[2], 0.1);
	EXPECT_EQ(lines[3], 0.0);
	ASSERT_EQ(centres.size(), 3u);
	EXPECT_DOUBLE_EQ(centres[0], 0.25);
	EXPECT_DOUBLE_EQ(centres[2], 0.05);

	grid_lines({}, true, lines, nullptr);
	EXPECT_EQ(lines, std::vector<double>{0});
}

/*
 * Tests read_CCD and read_CCD_header on files written into a temporary folder and on a stored
 * hourly file. A CCD file holds "#" comment lines, one line with quantity and unit, then data
 * lines of day, time and value. The tests pin how these fields are summed into seconds, which
 * lines are skipped, which line each error message names, and what the output arguments hold after
 * success or failure. readCCD wraps one call, so each case starts from fresh outputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ClimateTestFiles.h"
#include "climate/cc_ccd.h"

using climate_test::TempDir;

namespace {

/// Result of one read_CCD call.
struct CCDRead {
	bool ok = false;
	std::vector<double> t, v;
	// type and unit start as "unset" so the failure tests can show that a failed read leaves them
	// unchanged.
	std::string type = "unset", unit = "unset", comment, msg;
};

CCDRead readCCD(const std::string& path) {
	CCDRead r;
	r.ok = CC_LIB::read_CCD(path, r.t, r.v, r.type, r.unit, r.comment, r.msg);
	return r;
}

} // namespace

TEST(CCDReader, DataLineForms) {
	struct Row {
		const char* line;
		double t;
		double value;
	};
	// The seconds are day*86400 + h*3600 + min*60 + s. For example, "0 0:01:75" is 60 + 75 = 135 s
	// and "2 0:00:00" is 172800 s. Colons and blanks are interchangeable, and "#" starts a
	// trailing comment even with no blank before it.
	const Row rows[] = {
		{"0 1:00:00 5.5", 3600, 5.5},
		{"0 1 0 0 5.5", 3600, 5.5},
		{"0 0:01:75 1", 135, 1},			// fields have no range limits
		{"0 25:00:00 1", 90000, 1},
		{"0:1:00:00 5.5", 3600, 5.5},		// a colon may stand for any blank
		{"2  0:00:00  -3.25e1", 172800, -32.5},
		{" \t0 1:00:00 5.5\r", 3600, 5.5},	// indented, carriage return
		{"0 1:00:00 5.5 # read at noon", 3600, 5.5},
		{"0 1:00:00 5.5#no blank", 3600, 5.5},
		{"+1 0 0 0 +2", 86400, 2},
		// 1193047 h pass 2^32 s: summed in 64 bits, not wrapped
		{"0 1193047:00:00 1", 4294969200.0, 1},
		{"0 0:00:9007199254740992 1", 9007199254740992.0, 1}, // the largest time point
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.line);
		TempDir dir;
		// Each row gets a fresh file with a header line, so its single data line must give exactly
		// one point and leave msg empty.
		CCDRead r = readCCD(dir.write("line.ccd", std::string("TEMPER C\n") + row.line + "\n"));
		ASSERT_TRUE(r.ok) << r.msg;
		ASSERT_EQ(r.t.size(), 1u);
		ASSERT_EQ(r.v.size(), 1u);
		EXPECT_EQ(r.t[0], row.t);
		EXPECT_EQ(r.v[0], row.value);
		EXPECT_TRUE(r.msg.empty());
	}
}

TEST(CCDReader, HeaderQuantityUnitAndComment) {
	TempDir dir;
	std::string path = dir.write("header.ccd", "#abc\n"
											   "# abc\n"
											   "#  abc\n"
											   "\n"
											   "#\n"
											   " \t\r\n"
											   "RELHUM   %   ignored tokens\n"
											   "# after the header: not part of the comment\n"
											   "0 0:00:00 80\n");
	CCDRead r;
	// The comment argument is appended to, not replaced. As the expected text shows, one blank
	// after "#" is dropped, so "#  abc" keeps one. Blank and whitespace-only lines are skipped,
	// tokens after the unit are ignored, and a "#" line after the header is not added.
	r.comment = "kept|";
	r.ok = CC_LIB::read_CCD(path, r.t, r.v, r.type, r.unit, r.comment, r.msg);
	ASSERT_TRUE(r.ok) << r.msg;
	EXPECT_EQ(r.type, "RELHUM");
	EXPECT_EQ(r.unit, "%");
	EXPECT_EQ(r.comment, "kept|abc\nabc\n abc\n");
	EXPECT_EQ(r.t, std::vector<double>{0});
	EXPECT_EQ(r.v, std::vector<double>{80});
}

TEST(CCDReader, IndentedCommentIsTheTypeLine) {
	TempDir dir;
	// Only a line whose first character is "#" counts as a header comment. An indented "#" line is
	// read as the type line, giving type "#" and unit "site".
	CCDRead r = readCCD(dir.write("indented.ccd", " # site roof\n0 0:00:00 1\n"));
	ASSERT_TRUE(r.ok) << r.msg;
	EXPECT_EQ(r.type, "#");
	EXPECT_EQ(r.unit, "site");
	EXPECT_EQ(r.comment, "");
}

TEST(CCDReader, SeriesLayoutDetails) {
	TempDir dir;
	// equal times are both kept, a comment in the data part (indented or not) is
	// skipped, the last line has no line feed
	std::string path = dir.write("series.ccd", "TEMPER C\r\n"
											   "0 0:00:00 1\r\n"
											   "\n"
											   "   # indented comment\n"
											   "0 0:00:00 2\n"
											   "#  0 0:00:01 99\n"
											   "\t1 0:00:00 3");
	CCDRead r = readCCD(path);
	ASSERT_TRUE(r.ok) << r.msg;
	// The unit comes out as "C", without the carriage return of the CRLF header line.
	EXPECT_EQ(r.unit, "C");
	EXPECT_EQ(r.t, (std::vector<double>{0, 0, 86400}));
	EXPECT_EQ(r.v, (std::vector<double>{1, 2, 3}));
}

TEST(CCDReader, Failures) {
	struct Row {
		const char* content;
		const char* message;
		std::size_t pointsKept;
	};
	// Line numbers count every physical line from 1. Reading stops at the first bad line and keeps
	// the points before it. A value must be a finite number with nothing attached, and any extra
	// token fails the line. Messages quote the line as written, except the order error, which
	// quotes it after leading blanks, the comment and the carriage return are removed and colons
	// turned into blanks.
	const Row rows[] = {
		{"TEMPER\n0 0:00:00 1\n", "Could not read climate component type and unit in line #1, line data was 'TEMPER'!",
		 0},
		// every line counts, blank and comment lines included
		{"# one\n# two\n\nTEMPER C\n0 1:00 x\n", "Error reading data entry in line #5, line data was '0 1:00 x'!", 0},
		{"TEMPER C\n0 0:00:00 1\n0 1:00:00 5.5 6 # six\n",
		 "Error reading data entry in line #3, line data was '0 1:00:00 5.5 6 # six'!", 1},
		{"TEMPER C\n0 1:00:00\n", "Error reading data entry in line #2, line data was '0 1:00:00'!", 0},
		{"TEMPER C\n0 1:00:00 5.5x\n", "Error reading data entry in line #2, line data was '0 1:00:00 5.5x'!", 0},
		{"TEMPER C\n0 1.5:00:00 5\n", "Error reading data entry in line #2, line data was '0 1.5:00:00 5'!", 0},
		{"TEMPER C\n0 1:00:00 +-5\n", "Error reading data entry in line #2, line data was '0 1:00:00 +-5'!", 0},
		{"TEMPER C\n0 1:00:00 nan\n", "Error reading data entry in line #2, line data was '0 1:00:00 nan'!", 0},
		{"TEMPER C\n0 1:00:00 1e999\n", "Error reading data entry in line #2, line data was '0 1:00:00 1e999'!", 0},
		// negative fields are rejected, never wrapped
		{"TEMPER C\n0 -1:00:00 5\n", "Error reading data entry in line #2, line data was '0 -1:00:00 5'!", 0},
		{"TEMPER C\n-1 1:00:00 5\n", "Error reading data entry in line #2, line data was '-1 1:00:00 5'!", 0},
		// times beyond 2^53 s, or fields beyond 64 bits
		{"TEMPER C\n0 0:00:9007199254740993 1\n",
		 "Error reading data entry in line #2, line data was '0 0:00:9007199254740993 1'!", 0},
		{"TEMPER C\n213503982334602 0:00:00 1\n",
		 "Error reading data entry in line #2, line data was '213503982334602 0:00:00 1'!", 0},
		{"TEMPER C\n99999999999999999999 0:00:00 1\n",
		 "Error reading data entry in line #2, line data was '99999999999999999999 0:00:00 1'!", 0},
		// the order message quotes the prepared line
		{"TEMPER C\n0 1:00:00 1\n  0 0:30:00 2 # late\r\n",
		 "Time point in line #3 lies before the previous time point, line data was '0 0 30 00 2'!", 1},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.content);
		TempDir dir;
		CCDRead r = readCCD(dir.write("bad.ccd", row.content));
		EXPECT_FALSE(r.ok);
		EXPECT_EQ(r.msg, row.message);
		EXPECT_EQ(r.t.size(), row.pointsKept);
		EXPECT_EQ(r.v.size(), row.pointsKept);
	}
}

TEST(CCDReader, FileWithoutTypeLineFails) {
	// None of the three contents has a type line: one is only comments, one is empty and one is
	// blank lines. The preset points show that this failure clears the vectors, while type and
	// unit keep "unset".
	const char* contents[] = {"# only a comment\n\n# and another\n", "", "\n\n"};
	for (const char* content : contents) {
		SCOPED_TRACE(content);
		TempDir dir;
		std::string path = dir.write("comments.ccd", content);
		CCDRead r;
		r.t = {1, 2};
		r.v = {3, 4};
		r.ok = CC_LIB::read_CCD(path, r.t, r.v, r.type, r.unit, r.comment, r.msg);
		EXPECT_FALSE(r.ok);
		EXPECT_EQ(r.msg, "Missing climate component type and unit line in CCD file '" + path + "'!");
		EXPECT_TRUE(r.t.empty());
		EXPECT_TRUE(r.v.empty());
		EXPECT_EQ(r.type, "unset");
		EXPECT_EQ(r.unit, "unset");
	}
}

TEST(CCDReader, MissingFile) {
	TempDir dir;
	// dir.path only builds a name inside the folder and writes no file, so the open fails.
	std::string path = dir.path("missing.ccd");
	CCDRead r = readCCD(path);
	EXPECT_FALSE(r.ok);
	EXPECT_EQ(r.msg, "Could not open CCD file '" + path + "'!");
}

TEST(CCDReader, HourlyTemperatureFile) {
	// Two days of a daily sine: 8 C +- 6 K, warmest at 15:00, written with two decimals.
	CCDRead r = readCCD(climate_test::dataFile("outdoor_temperature.ccd"));
	ASSERT_TRUE(r.ok) << r.msg;
	EXPECT_EQ(r.type, "TEMPER");
	EXPECT_EQ(r.unit, "C");
	EXPECT_EQ(r.comment, "Outdoor air temperature, invented test site\nhourly values, daily sine around 8 C");
	ASSERT_EQ(r.t.size(), 48u);
	ASSERT_EQ(r.v.size(), 48u);
	// Times must be exact multiples of 3600 s. The tolerance of 0.0051 allows the error from
	// rounding to two decimals plus a little slack.
	const double pi = std::acos(-1.0);
	for (std::size_t i = 0; i < r.t.size(); ++i) {
		SCOPED_TRACE(i);
		EXPECT_EQ(r.t[i], 3600.0 * i);
		double hours = r.t[i] / 3600;
		EXPECT_NEAR(r.v[i], 8 + 6 * std::sin(2 * pi * (hours - 9) / 24), 0.0051);
	}
}

TEST(CCDHeaderReader, ReadsHeaderOnly) {
	TempDir dir;
	std::string path = dir.write("header.ccd", "# site A\n# roof\nTEMPER   C\nnot a data line\n");
	std::string type, unit, comment = ">", msg;
	// The line after the type line is not data but causes no failure, because the header reader
	// stops at the type line. The comment lines are appended to ">" and joined without a final
	// line feed.
	ASSERT_TRUE(CC_LIB::read_CCD_header(path, type, unit, comment, msg)) << msg;
	EXPECT_EQ(type, "TEMPER");
	EXPECT_EQ(unit, "C");
	EXPECT_EQ(comment, ">site A\nroof");
	EXPECT_TRUE(msg.empty());
}

TEST(CCDHeaderReader, Failures) {
	TempDir dir;
	std::string type = "unset", unit = "unset", comment, msg;

	std::string missing = dir.path("missing.ccd");
	EXPECT_FALSE(CC_LIB::read_CCD_header(missing, type, unit, comment, msg));
	EXPECT_EQ(msg, "[read_CCD_header]  Could not open CCD file '" + missing + "'!");

	// no line number here, and the comment keeps its line feed
	std::string bad = dir.write("bad.ccd", "# c\nTEMPER\r\n");
	// The quoted line keeps its carriage return.
	EXPECT_FALSE(CC_LIB::read_CCD_header(bad, type, unit, comment, msg));
	EXPECT_EQ(msg, "[read_CCD_header]  Could not read climate component type and unit in line 'TEMPER\r'!");
	EXPECT_EQ(comment, "c\n");

	// comment is cleared because the reader appends to it. type and unit still hold "unset", since
	// none of the three calls found a valid type line.
	comment.clear();
	std::string onlyComments = dir.write("comments.ccd", "# c\n\n");
	EXPECT_FALSE(CC_LIB::read_CCD_header(onlyComments, type, unit, comment, msg));
	EXPECT_EQ(msg, "[read_CCD_header]  Missing climate component type and unit line in CCD file '" +
					   onlyComments + "'!");
	EXPECT_EQ(type, "unset");
	EXPECT_EQ(unit, "unset");
}

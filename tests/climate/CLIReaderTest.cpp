/*
 * Tests read_CLI, read_CLI_header and the per-format data readers. A CLI file gives its quantity,
 * unit, time format and usage after keywords, may carry a comment, and starts its data after
 * "Data=". Each data line then holds a time in the format's units and a value. The tests pin the
 * conversion to seconds, which header fault is reported first, which data lines are skipped or
 * rejected, and which outputs stay as the caller left them. cliFile writes a full header for one
 * time format, so a case supplies only its data lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ClimateTestFiles.h"
#include "climate/cc_cli.h"

using climate_test::TempDir;

namespace {

/// Result of one read_CLI call.
struct CLIRead {
	bool ok = false;
	std::vector<double> t, v;
	// comment and msg are preset, so the tests can show that a file without a comment keeps the
	// caller's comment and that a successful read leaves msg untouched.
	std::string type, unit, usage, comment = "unchanged", msg = "untouched";
};

CLIRead readCLI(const std::string& path) {
	CLIRead r;
	r.ok = CC_LIB::read_CLI(path, r.t, r.v, r.type, r.unit, r.usage, r.comment, r.msg);
	return r;
}

std::string cliFile(const std::string& timeFormat, const std::string& data) {
	return "ClimaCond TEMPER\nIO_Unit C\nTimeFormat " + timeFormat + "\nUsage outdoor\nData= 99 99\n" + data;
}

} // namespace

TEST(CLIReader, TimeFormats) {
	struct Row {
		const char* format;
		const char* time;
		double seconds;
	};
	// FULL lines give year, day, hour, minute and second, with 365-day years. For example, "0 1 2
	// 3 4" is 86400 + 7200 + 180 + 4 = 93784 s, and minutes may pass 59 (90 min is 5400 s). The
	// other formats scale a single number, so 1.5 MIN is 90 s.
	const Row rows[] = {
		{"SEC", "12.5", 12.5},
		{"MIN", "1.5", 90},
		{"HOURS", "0.25", 900},
		{"DAYS", "1", 86400},
		{"DAYS", "0.5", 43200},
		{"FULL", "1 0 0 0 0", 31536000},
		{"FULL", "0 1 2 3 4", 93784},
		{"FULL", "0 0 0 90 0", 5400},
		// hour * 3600 passes 2^32: summed in 64 bits, not wrapped
		{"FULL", "0 0 1193047 0 0", 4294969200.0},
		{"FULL", "2 364 23 59 59", 2 * 31536000.0 + 31535999},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(std::string(row.format) + " " + row.time);
		TempDir dir;
		// the numbers on the "Data=" line are not read; tokens after the value are ignored
		CLIRead r = readCLI(dir.write("f.cli", cliFile(row.format, std::string(row.time) + "  5.5 extra 7\n")));
		ASSERT_TRUE(r.ok) << r.msg;
		EXPECT_EQ(r.msg, "untouched");
		ASSERT_EQ(r.t.size(), 1u);
		// EXPECT_DOUBLE_EQ allows a few units in the last place from the unit conversion.
		EXPECT_DOUBLE_EQ(r.t[0], row.seconds);
		EXPECT_EQ(r.v, std::vector<double>{5.5});
	}
}

TEST(CLIReader, HeaderKeywords) {
	TempDir dir;
	// keywords in any order and anywhere in a line, the value is the second token;
	// the last line has no line feed and later searches still start at the top
	std::string path = dir.write("h.cli", "Usage indoor extra\n"
										  "#ClimaCond: TEMPER\n"
										  "TimeFormat SEC\n"
										  "Data=\n"
										  "0 20\n"
										  "IO_Unit C");
	CLIRead r = readCLI(path);
	ASSERT_TRUE(r.ok) << r.msg;
	EXPECT_EQ(r.type, "TEMPER");
	EXPECT_EQ(r.unit, "C");
	EXPECT_EQ(r.usage, "indoor");
	EXPECT_EQ(r.comment, "unchanged");
	// the "IO_Unit" line comes after "Data=": it is no number, so it is skipped
	EXPECT_EQ(r.t, std::vector<double>{0});
	EXPECT_EQ(r.v, std::vector<double>{20});
}

TEST(CLIReader, FirstOccurrenceOfKeywordWins) {
	TempDir dir;
	// The keyword's value is the second token of its line, not the token after the keyword.
	// "Comment:" is the first token, so "ClimaCond" on that line yields "measured".
	std::string path = dir.write("c.cli", "Comment: measured ClimaCond REL_HUM\n"
										  "Data\n"
										  "ClimaCond TEMPER\nIO_Unit C\nTimeFormat SEC\nUsage u\n");
	CLIRead r = readCLI(path);
	ASSERT_TRUE(r.ok) << r.msg;
	EXPECT_EQ(r.type, "measured");
	EXPECT_EQ(r.comment, "measured ClimaCond REL_HUM");
	EXPECT_TRUE(r.t.empty()); // "Data" without "Data=": no data, no failure
}

TEST(CLIReader, Comment) {
	TempDir dir;
	// The comment runs from after "Comment:" up to "Data=". Continuation lines lose leading blanks
	// but keep a leading tab, and a line of only blanks is kept as it stands.
	std::string path = dir.write("c.cli", "ClimaCond TEMPER\nIO_Unit C\nTimeFormat SEC\nUsage u\n"
										  "Comment:   first line\n"
										  "    second line\n"
										  "\tindented by a tab\n"
										  "   \n"
										  "Data=\n"
										  "0 1\n");
	CLIRead r = readCLI(path);
	ASSERT_TRUE(r.ok) << r.msg;
	EXPECT_EQ(r.comment, "first line\nsecond line\n\tindented by a tab\n   ");

	// Without a colon, the comment is the whole line with its leading blanks removed, keyword
	// included.
	std::string noColon = dir.write("n.cli", "ClimaCond TEMPER\nIO_Unit C\nTimeFormat SEC\nUsage u\n"
											 "  Comment without colon\nData=\n");
	r = readCLI(noColon);
	ASSERT_TRUE(r.ok) << r.msg;
	EXPECT_EQ(r.comment, "Comment without colon");
}

TEST(CLIReader, HeaderFailures) {
	struct Row {
		const char* content;
		const char* keyword;
	};
	// Each row lacks one keyword. The message names the first one missing in the order ClimaCond,
	// IO_Unit, TimeFormat, Usage, Data. A comment running to the end of the file still leaves Data
	// missing. Both readers report the same fault, each with its own prefix.
	const Row rows[] = {
		{"IO_Unit C\nTimeFormat SEC\nUsage u\nData=\n", "ClimaCond"},
		{"ClimaCond T\nTimeFormat SEC\nUsage u\nData=\n", "IO_Unit"},
		{"ClimaCond T\nIO_Unit C\nUsage u\nData=\n", "TimeFormat"},
		{"ClimaCond T\nIO_Unit C\nTimeFormat SEC\nData=\n", "Usage"},
		{"ClimaCond T\nIO_Unit C\nTimeFormat SEC\nUsage u\n", "Data"},
		{"ClimaCond T\nIO_Unit C\nTimeFormat SEC\nUsage u\nComment: runs to the end\nmore\n", "Data"},
		// the header is read whole before the time format is examined
		{"ClimaCond T\nIO_Unit C\nTimeFormat WEEKS\nUsage u\n", "Data"},
		// the first missing keyword is reported
		{"Data=\n", "ClimaCond"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.content);
		TempDir dir;
		std::string path = dir.write("h.cli", row.content);
		CLIRead r = readCLI(path);
		EXPECT_FALSE(r.ok);
		EXPECT_EQ(r.msg, std::string("[read_CLI]  Keyword '") + row.keyword + "' not found in CLI-file '" + path + "'!");

		std::string type, unit, usage, comment, msg;
		EXPECT_FALSE(CC_LIB::read_CLI_header(path, type, unit, usage, comment, msg));
		EXPECT_EQ(msg,
				  std::string("[read_CLI_header]  Keyword '") + row.keyword + "' not found in CLI-file '" + path + "'!");
	}
}

TEST(CLIReader, UnsupportedTimeFormat) {
	struct Row {
		const char* line;
		const char* format;
	};
	// The format match is case-sensitive, so "sec" fails. A "TimeFormat" line without a value
	// counts as found but gives an empty format. The preset points show that this failure clears
	// the vectors.
	const Row rows[] = {{"TimeFormat", ""}, {"TimeFormat sec", "sec"}, {"TimeFormat WEEKS", "WEEKS"}};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.line);
		TempDir dir;
		CLIRead r;
		r.t = {1};
		r.v = {2};
		std::string path =
			dir.write("t.cli", std::string("ClimaCond T\nIO_Unit C\n") + row.line + "\nUsage u\nData=\n0 1\n");
		r.ok = CC_LIB::read_CLI(path, r.t, r.v, r.type, r.unit, r.usage, r.comment, r.msg);
		EXPECT_FALSE(r.ok);
		EXPECT_EQ(r.msg, std::string("[read_CLI]  Time format '") + row.format + "' not supported (yet)!");
		EXPECT_TRUE(r.t.empty());
		EXPECT_TRUE(r.v.empty());
	}
}

TEST(CLIReader, DataBlock) {
	TempDir dir;
	// blank and text lines are skipped; order and equal times are kept as they come
	CLIRead r = readCLI(dir.write("d.cli", cliFile("SEC", "10 1\n\nno number here\n5 2\n5 3\n\t+7\t-4e-1\r\n")));
	ASSERT_TRUE(r.ok) << r.msg;
	EXPECT_EQ(r.t, (std::vector<double>{10, 5, 5, 7}));
	EXPECT_EQ(r.v, (std::vector<double>{1, 2, 3, -0.4}));

	// a time without value ends the read with a message naming the line; earlier points kept
	r = readCLI(dir.write("e.cli", cliFile("SEC", "10 1\n20\n30 3\n")));
	EXPECT_FALSE(r.ok);
	EXPECT_NE(r.msg.find("[read_CLI]  Missing or invalid value in line #"), std::string::npos) << r.msg;
	EXPECT_NE(r.msg.find("line data was '20'!"), std::string::npos) << r.msg;
	EXPECT_EQ(r.t, std::vector<double>{10});
}

TEST(CLIReader, InvalidTimesAreRejected) {
	struct Row {
		const char* format;
		const char* line;
	};
	const Row rows[] = {
		{"SEC", "-1 5"},
		{"HOURS", "-0.5 5"},
		{"SEC", "1e999 5"},
		{"DAYS", "1e300 5"},
		{"SEC", "9007199254740994 5"},
		{"FULL", "0 -1 0 0 0 5"},
		{"FULL", "285616415 0 0 0 0 5"},	// about 2^53 s in 365-day years
		{"FULL", "0 0 0 0 18446744073709551616 5"}, // 2^64
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(std::string(row.format) + ": " + row.line);
		TempDir dir;
		std::string path = dir.write("i.cli", cliFile(row.format, std::string("0 1 0 0 0 1\n") + row.line + "\n"));
		CLIRead r = readCLI(path);
		EXPECT_FALSE(r.ok);
		EXPECT_EQ(r.msg, "[read_CLI]  Invalid time point (negative or too large) in line #7 of CLI file '" + path +
							 "', line data was '" + row.line + "'!");
		EXPECT_EQ(r.t.size(), 1u);
	}
}

TEST(CLIReader, MissingFile) {
	TempDir dir;
	std::string path = dir.path("missing.cli");
	CLIRead r = readCLI(path);
	EXPECT_FALSE(r.ok);
	EXPECT_EQ(r.msg, "[read_CLI]  Could not open CLI file '" + path + "'!");

	std::string type, unit, usage, comment, msg;
	EXPECT_FALSE(CC_LIB::read_CLI_header(path, type, unit, usage, comment, msg));
	EXPECT_EQ(msg, "[read_CLI_header]  Could not open CLI file '" + path + "'!");
}

TEST(CLIDataReaders, ReadOnTheirOwn) {
	using Reader = bool (*)(const std::string&, std::vector<double>&, std::vector<double>&, std::string*);
	struct Row {
		const char* name;
		Reader reader;
		const char* line;
		double seconds;
	};
	const Row rows[] = {
		{"read_CLI_SEC", CC_LIB::read_CLI_SEC, "2 8.5", 2},
		{"read_CLI_MIN", CC_LIB::read_CLI_MIN, "2 8.5", 120},
		{"read_CLI_HOURS", CC_LIB::read_CLI_HOURS, "2 8.5", 7200},
		{"read_CLI_DAYS", CC_LIB::read_CLI_DAYS, "2 8.5", 172800},
		{"read_CLI_FULL", CC_LIB::read_CLI_FULL, "2 0 0 0 0 8.5", 2 * 31536000.0},
	};
	TempDir dir;
	std::string missing = dir.path("missing.cli");
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		std::string withData = dir.write("d.cli", std::string("Data=\n") + row.line + "\n");
		// the lists are appended to, not emptied
		std::vector<double> t{-1}, v{-1};
		// The file holds only a "Data=" line and one data line, and these readers need no further
		// header.
		EXPECT_TRUE(row.reader(withData, t, v, nullptr));
		EXPECT_EQ(t, (std::vector<double>{-1, row.seconds}));
		EXPECT_EQ(v, (std::vector<double>{-1, 8.5}));

		// a file that cannot be opened is a failure, not an empty series
		std::string msg;
		EXPECT_FALSE(row.reader(missing, t, v, &msg));
		EXPECT_EQ(msg, std::string("[") + row.name + "]  Could not open CLI file '" + missing + "'!");
		// With a null message pointer the failure still shows in the return value, and no failed
		// call added to t.
		EXPECT_FALSE(row.reader(missing, t, v, nullptr));
		EXPECT_EQ(t.size(), 2u);
	}
}

TEST(CLIReader, HumidityFile) {
	// One day of hourly relative humidity: 75 % -+ 15 %, lowest at 15:00, one decimal.
	CLIRead r = readCLI(climate_test::dataFile("relative_humidity.cli"));
	ASSERT_TRUE(r.ok) << r.msg;
	EXPECT_EQ(r.type, "REL_HUM");
	EXPECT_EQ(r.unit, "%");
	EXPECT_EQ(r.usage, "outdoor");
	EXPECT_EQ(r.comment, "relative humidity of the outdoor air,\ninvented test site");
	ASSERT_EQ(r.t.size(), 24u);
	ASSERT_EQ(r.v.size(), 24u);
	const double pi = std::acos(-1.0);
	for (std::size_t i = 0; i < r.t.size(); ++i) {
		SCOPED_TRACE(i);
		EXPECT_EQ(r.t[i], 3600.0 * i);
		// The values follow 75 - 15 sin(2π(h-9)/24), and the tolerance of 0.051 covers rounding to
		// one decimal.
		EXPECT_NEAR(r.v[i], 75 - 15 * std::sin(2 * pi * (r.t[i] / 3600 - 9) / 24), 0.051);
	}
}

TEST(CLIHeaderReader, ReadsHeaderOnly) {
	TempDir dir;
	std::string path = dir.write("h.cli", "ClimaCond TEMPER\nIO_Unit C\nTimeFormat unknown\nUsage u\n"
										  "Comment: c\nData=\nnot data at all\n");
	std::string type, unit, usage, comment, msg = "untouched";
	// The header reader accepts the unknown time format and ignores the non-data line after
	// "Data=", and it leaves msg untouched on success.
	ASSERT_TRUE(CC_LIB::read_CLI_header(path, type, unit, usage, comment, msg));
	EXPECT_EQ(type, "TEMPER");
	EXPECT_EQ(unit, "C");
	EXPECT_EQ(usage, "u");
	EXPECT_EQ(comment, "c");
	EXPECT_EQ(msg, "untouched");
}

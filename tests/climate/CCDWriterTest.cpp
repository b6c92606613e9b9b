/*
 * Tests write_CCD: the exact file layout, comment wrapping, cutting times to whole seconds, number
 * notation under any global locale, rejected input, and reading back through read_CCD. Invalid
 * data and an unwritable path throw std::runtime_error with a fixed message, and invalid data
 * leaves no file behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClimateTestFiles.h"
#include "climate/cc_ccd.h"

using climate_test::readFile;
using climate_test::TempDir;

TEST(CCDWriter, LayoutAndReadBack) {
	TempDir dir;
	std::string path = dir.path("out.ccd");
	const double t = 86400 + 2 * 3600 + 3 * 60 + 4; // 1 d 2 h 3 min 4 s
	CC_LIB::write_CCD(path, {t}, {5.5}, "TEMPER", "C", "");
	// With no comment, the file starts with quantity and unit three blanks apart, then an empty
	// line. Each point follows as the day right-aligned in at least six characters, two blanks,
	// the time as h:mm:ss, two blanks and the value.
	EXPECT_EQ(readFile(path), "TEMPER   C\n\n     1  2:03:04  5.5\n");

	std::vector<double> times, values;
	std::string type, unit, comment, msg;
	ASSERT_TRUE(CC_LIB::read_CCD(path, times, values, type, unit, comment, msg)) << msg;
	EXPECT_EQ(type, "TEMPER");
	EXPECT_EQ(unit, "C");
	EXPECT_EQ(times, std::vector<double>{t});
	EXPECT_EQ(values, std::vector<double>{5.5});
	EXPECT_EQ(comment, "");
}

TEST(CCDWriter, CommentWrapping) {
	const std::string word80(80, 'w');
	const std::string word40a(40, 'a'), word40b(40, 'b');
	struct Row {
		std::string comment;
		std::string block;
	};
	// A line feed in the comment starts a new "# " line, and a trailing one adds an empty "# "
	// line. A tab becomes one blank while two blanks stay. A word too long for a line follows an
	// empty "# " line. The block always ends with an empty line before the type line.
	const Row rows[] = {
		{"site", "# site\n\n"},
		{"two\nlines", "# two\n# lines\n\n"},
		{"ends in a line feed\n", "# ends in a line feed\n# \n\n"},
		{word80 + " tail", "# \n# " + word80 + "\n# tail\n\n"},
		{"two  blanks", "# two  blanks\n\n"},
		{"tab\tseparated", "# tab separated\n\n"},
		// 40 + 40 characters pass 76: the second word starts a new line
		{word40a + " " + word40b, "# " + word40a + "\n# " + word40b + "\n\n"},
		{std::string(38, 'a') + " " + std::string(38, 'b'),
		 "# " + std::string(38, 'a') + " " + std::string(38, 'b') + "\n\n"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.comment);
		TempDir dir;
		std::string path = dir.path("c.ccd");
		CC_LIB::write_CCD(path, {0}, {1}, "TEMPER", "C", row.comment);
		EXPECT_EQ(readFile(path), row.block + "TEMPER   C\n\n     0  0:00:00  1\n");
	}
}

TEST(CCDWriter, OnePointPerWholeSecond) {
	TempDir dir;
	std::string path = dir.path("s.ccd");
	// Times are cut to whole seconds. 10.2 and 10.9 both become 10 s, and only the first of them,
	// value 1, is written. 90061.9 becomes 90061 s = 1 d 1:01:01, and 90062 is the next second.
	CC_LIB::write_CCD(path, {10.2, 10.9, 90061.9, 90062}, {1, 2, 3, 4}, "TEMPER", "C", "");
	EXPECT_EQ(readFile(path), "TEMPER   C\n\n"
							  "     0  0:00:10  1\n"
							  "     1  1:01:01  3\n"
							  "     1  1:01:02  4\n");
}

TEST(CCDWriter, ValueNotation) {
	struct Row {
		double value;
		const char* text;
	};
	// Values use six significant digits without trailing zeros and switch to exponent form for
	// large or small magnitudes. 123456 still fits in six digits.
	const Row rows[] = {
		{0.1, "0.1"}, {-2.5, "-2.5"}, {2.5e6, "2.5e+06"}, {1.0 / 3, "0.333333"}, {1e-5, "1e-05"}, {123456, "123456"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.text);
		TempDir dir;
		std::string path = dir.path("v.ccd");
		CC_LIB::write_CCD(path, {0}, {row.value}, "TEMPER", "C", "");
		EXPECT_EQ(readFile(path), std::string("TEMPER   C\n\n     0  0:00:00  ") + row.text + "\n");
	}
}

namespace {

/// A locale that writes numbers with a decimal comma.
struct CommaPunct : std::numpunct<char> {
	char do_decimal_point() const override { return ','; }
};

} // namespace

TEST(CCDWriter, NumbersInClassicLocale) {
	// The new global locale writes a decimal comma, yet the file must contain "2.5". The previous
	// locale is restored before the check so that a failed expectation does not leave the comma
	// locale in place for later tests.
	std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
	TempDir dir;
	std::string path = dir.path("l.ccd");
	CC_LIB::write_CCD(path, {0}, {2.5}, "TEMPER", "C", "");
	std::locale::global(previous);
	EXPECT_EQ(readFile(path), "TEMPER   C\n\n     0  0:00:00  2.5\n");
}

TEST(CCDWriter, InvalidData) {
	const double nan = std::numeric_limits<double>::quiet_NaN();
	const double inf = std::numeric_limits<double>::infinity();
	struct Row {
		const char* what;
		std::vector<double> t, v;
		std::string type, unit;
	};
	// Each row breaks one rule: empty or unequal-length vectors, an empty unit or quantity, or a
	// time that is negative, NaN, infinite or beyond 2^53 s.
	const Row rows[] = {
		{"no times", {}, {1}, "TEMPER", "C"},
		{"no values", {0}, {}, "TEMPER", "C"},
		{"lengths differ", {0, 1}, {1}, "TEMPER", "C"},
		{"no unit", {0}, {1}, "TEMPER", ""},
		{"no quantity", {0}, {1}, "", "C"},
		{"negative time", {0, -1}, {1, 2}, "TEMPER", "C"},
		{"NaN time", {0, nan}, {1, 2}, "TEMPER", "C"},
		{"infinite time", {0, inf}, {1, 2}, "TEMPER", "C"},
		{"time beyond 2^53 s", {0, 9007199254740994.0}, {1, 2}, "TEMPER", "C"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.what);
		TempDir dir;
		std::string path = dir.path("bad.ccd");
		try {
			CC_LIB::write_CCD(path, row.t, row.v, row.type, row.unit, "comment");
			// ADD_FAILURE, unlike FAIL, lets the loop go on to the file check and the remaining
			// rows.
			ADD_FAILURE() << "no exception";
		}
		catch (const std::runtime_error& e) {
			EXPECT_EQ(std::string(e.what()), "[write_CCD]  Invalid data for writing CCD file '" + path + "'!");
		}
		EXPECT_FALSE(std::filesystem::exists(path));
	}
}

TEST(CCDWriter, LargestTimeIsWritten) {
	TempDir dir;
	std::string path = dir.path("big.ccd");
	// 2^53 s = 104249991374 d 7:36:32 (day term beyond 32 bits)
	CC_LIB::write_CCD(path, {9007199254740992.0}, {1}, "TEMPER", "C", "");
	// 2^53 s is 104249991374 days and 27392 s, which is 7:36:32. The day column grows past six
	// characters instead of being cut, and reading back gives the exact time.
	EXPECT_EQ(readFile(path), "TEMPER   C\n\n104249991374  7:36:32  1\n");
	std::vector<double> t, v;
	std::string type, unit, comment, msg;
	ASSERT_TRUE(CC_LIB::read_CCD(path, t, v, type, unit, comment, msg)) << msg;
	EXPECT_EQ(t, std::vector<double>{9007199254740992.0});
}

TEST(CCDWriter, UnwritableFile) {
	TempDir dir;
	// The subfolder is never created, so opening the file fails.
	std::string path = dir.path("no_such_folder/out.ccd");
	try {
		CC_LIB::write_CCD(path, {0}, {1}, "TEMPER", "C", "");
		FAIL() << "no exception";
	}
	catch (const std::runtime_error& e) {
		EXPECT_EQ(std::string(e.what()), "[write_CCD]  Could not write CCD file '" + path + "'!");
	}
}

TEST(CCDWriter, RoundTripOfHourlySeries) {
	// Three days of hourly temperatures with a few extra points inside a second;
	// the comment is long enough to be wrapped.
	std::vector<double> t, v;
	const double pi = std::acos(-1.0);
	for (int h = 0; h < 72; ++h) {
		t.push_back(3600.0 * h);
		v.push_back(8 + 6 * std::sin(2 * pi * (h - 9) / 24.0));
		// Every tenth hour gets an extra point half a second later, so the read-back must hold
		// only the 72 hourly points and no -99.
		if (h % 10 == 0) {
			t.push_back(3600.0 * h + 0.5); // same whole second: dropped
			v.push_back(-99);
		}
	}
	const std::string comment = "Outdoor air temperature of an invented test site on a south facing slope "
								"at 600 m above sea level, hourly values.\nSecond paragraph.";
	TempDir dir;
	std::string path = dir.path("rt.ccd");
	CC_LIB::write_CCD(path, t, v, "TEMPER", "C", comment);

	std::vector<double> t2, v2;
	std::string type, unit, comment2, msg;
	ASSERT_TRUE(CC_LIB::read_CCD(path, t2, v2, type, unit, comment2, msg)) << msg;
	EXPECT_EQ(type, "TEMPER");
	EXPECT_EQ(unit, "C");
	// The writer breaks the line before "600", and the comment's own line feed comes back as a
	// separate break.
	EXPECT_EQ(comment2, "Outdoor air temperature of an invented test site on a south facing slope at\n"
						"600 m above sea level, hourly values.\n"
						"Second paragraph.");
	ASSERT_EQ(t2.size(), 72u);
	ASSERT_EQ(v2.size(), 72u);
	for (int h = 0; h < 72; ++h) {
		SCOPED_TRACE(h);
		EXPECT_EQ(t2[h], 3600.0 * h);
		double expected = 8 + 6 * std::sin(2 * pi * (h - 9) / 24.0);
		// The tolerance is relative, 5e-6 of the magnitude, and an absolute 5e-6 for values below
		// 1, matching the six significant digits written.
		EXPECT_NEAR(v2[h], expected, 5e-6 * std::max(1.0, std::fabs(expected)));
	}
}

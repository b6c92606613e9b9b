/*
 * Tests the ARX string helpers. string2val reads the leading value of a text and ignores what
 * follows; it throws an Exception with one entry when no value can be read or the value overflows,
 * and it treats the whole text "1.#QNAN" as NaN, which val2string writes back. Further tests cover
 * format_double, string2valueVector, decode_version_number and extractFromParenthesis. One test
 * checks that a global locale with a decimal comma changes none of the reads and writes.
 */
#include <gtest/gtest.h>

#include "tests/support/CommaLocale.h"

#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <utility>
#include <vector>

#include "arx/StringUtils.h"

using namespace ARX;

namespace {

/// Expects string2val<T> to throw the conversion error for `text`.
template <typename T>
void expectConversionError(const std::string& text) {
	// The trace names the text, so a failure shows which input did not throw.
	SCOPED_TRACE("'" + text + "'");
	try {
		string2val<T>(text);
		ADD_FAILURE() << "no exception";
	}
	catch (Exception& ex) {
		EXPECT_EQ(ex.what(), "Could not convert '" + text + "' into value.");
		EXPECT_EQ(ex.location(), "[string2val]");
		EXPECT_EQ(ex.entries().size(), 1u);
	}
}

} // namespace

TEST(StringConversion, StringToDouble) {
	struct Row {
		std::string text;
		double value;
	};
	// Reading stops at the first character that cannot continue the number: "1,5" gives 1 and
	// "0x1p3" gives 0. "1e-400" underflows to 0 and is accepted, while "1e400" throws.
	const Row rows[] = {
		{" 1.#QNAN", 1}, // only the whole text is the NaN text
		{"2.5e3", 2500},  {"-0.5", -0.5}, {"3.5 m", 3.5},	{"1,5", 1},		{"  7", 7},
		{"+4E-1", 0.4},	  {"12abc", 12},  {"1e-400", 0.0}, {".5", 0.5},		{"0x1p3", 0},
		{"1.#QNAN ", 1},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.text + "'");
		EXPECT_DOUBLE_EQ(string2val<double>(r.text), r.value);
	}
	EXPECT_TRUE(std::isnan(string2val<double>("1.#QNAN")));
	// The empty text, only spaces, the words inf and nan, and overflow all throw.
	for (const char* bad : {"", "   ", "abc", "1e400", "-1e400", "inf", "nan"})
		expectConversionError<double>(bad);
}

TEST(StringConversion, StringToIntegers) {
	EXPECT_EQ(string2val<int>("-2147483648"), std::numeric_limits<int>::min());
	EXPECT_EQ(string2val<int>("2147483647"), 2147483647);
	// "12.7" gives 12, and the whole NaN text gives 0 for integers, not 1.
	EXPECT_EQ(string2val<int>("12.7"), 12);
	EXPECT_EQ(string2val<int>("1.#QNAN"), 0);
	EXPECT_EQ(string2val<int>(" +5x"), 5);
	for (const char* bad : {"2147483648", "-2147483649", "99999999999999999999", "", "x1", "- 1"})
		expectConversionError<int>(bad);

	EXPECT_EQ(string2val<unsigned int>("4294967295"), 4294967295u);
	// A minus sign wraps modulo 2^32: "-1" gives 4294967295 and "-4294967295" gives 1; a magnitude
	// beyond 2^32 - 1 throws in either sign.
	EXPECT_EQ(string2val<unsigned int>("-1"), 4294967295u);
	EXPECT_EQ(string2val<unsigned int>("-4294967295"), 1u);
	EXPECT_EQ(string2val<unsigned int>("1.#QNAN"), 0u);
	EXPECT_EQ(string2val<unsigned int>("17 kg"), 17u);
	for (const char* bad : {"4294967296", "-4294967296", "", "abc"})
		expectConversionError<unsigned int>(bad);
}

TEST(StringConversion, StringToBool) {
	EXPECT_TRUE(string2val<bool>("1"));
	EXPECT_FALSE(string2val<bool>("0"));
	// Only 0 and 1 are accepted as the leading number, and the NaN text reads as false.
	EXPECT_FALSE(string2val<bool>("1.#QNAN"));
	EXPECT_TRUE(string2val<bool>(" 1 yes"));
	for (const char* bad : {"2", "-1", "true", "false", ""})
		expectConversionError<bool>(bad);
}

// A value and the words after it, as keyword readers check them: a number
// with its unit, or a number alone. Text the stream would skip (a decimal
// comma's decimals, a second number or word) makes the count differ.
TEST(StringConversion, ValueToString) {
	struct Row {
		double value;
		std::string text;
	};
	// Six significant digits, with exponent form for large and small values; NaN of either sign is
	// written as the text that string2val reads back as NaN.
	const Row rows[] = {
		{0.1, "0.1"},
		{1e-5, "1e-05"},
		{1e6, "1e+06"},
		{123456789, "1.23457e+08"},
		{100000, "100000"},
		{std::numeric_limits<double>::infinity(), "inf"},
		{-std::numeric_limits<double>::infinity(), "-inf"},
		{-0.0, "-0"},
		{std::numeric_limits<double>::quiet_NaN(), "1.#QNAN"},
		{-std::numeric_limits<double>::quiet_NaN(), "1.#QNAN"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		EXPECT_EQ(val2string(r.value), r.text);
	}
	EXPECT_TRUE(std::isnan(string2val<double>(val2string(std::nan("")))));
	EXPECT_EQ(val2string(true), "1");
	EXPECT_EQ(val2string(false), "0");
	EXPECT_EQ(val2string(-42), "-42");
	EXPECT_EQ(val2string(4294967295u), "4294967295");
}

TEST(StringConversion, ClassicLocaleWhateverTheGlobalLocale) {
	// std::locale::global returns the old locale, which is restored at the end; only EXPECTs come
	// between, so the restore is always reached.
	const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new testing_support::CommaPunct));
	EXPECT_EQ(val2string(2.5), "2.5");
	EXPECT_EQ(val2string(1234567), "1234567");
	EXPECT_DOUBLE_EQ(string2val<double>("2.5"), 2.5);
	EXPECT_EQ(string2val<int>("1.234"), 1);
	EXPECT_EQ(format_double(3.25, 3, std::ios_base::fixed, 0), "3.250");
	std::vector<double> v;
	// The comma is no decimal sign here: after 1.5 and 2 reading stops at ",5".
	string2valueVector("1.5 2,5", v);
	EXPECT_EQ(v, (std::vector<double>{1.5, 2}));
	std::locale::global(previous);
}

TEST(StringConversion, FormatDouble) {
	EXPECT_EQ(format_double(3.14159, 3, std::ios_base::fixed, 8), "   3.142");
	EXPECT_EQ(format_double(3.14159, 3, std::ios_base::fmtflags(), 0), "3.14");
	EXPECT_EQ(format_double(1234.5, 2, std::ios_base::scientific, 0), "1.23e+03");
	EXPECT_EQ(format_double(2, 3, std::ios_base::showpoint, 0), "2.00");
	EXPECT_EQ(format_double(7, 6, std::ios_base::left, 4), "7   ");
	const std::string nan = format_double(std::nan(""), 6, std::ios_base::fmtflags(), 0);
	EXPECT_TRUE(nan == "nan" || nan == "-nan") << nan;
}

TEST(StringConversion, StringToValueVector) {
	// Values are appended to what v holds; reading stops at the first non-number, so the 4 after
	// "x" is never read, and an empty text adds nothing.
	std::vector<double> v = {9};
	string2valueVector("1 2.5 x 4", v);
	EXPECT_EQ(v, (std::vector<double>{9, 1, 2.5}));
	string2valueVector("", v);
	EXPECT_EQ(v.size(), 3u);
	string2valueVector("\t-1e2\n3 ", v);
	EXPECT_EQ(v, (std::vector<double>{9, 1, 2.5, -100, 3}));
}

TEST(StringConversion, DecodeVersionNumber) {
	struct Row {
		std::string text;
		unsigned int major, minor, patch;
	};
	// Missing parts become 0, empty parts between points are skipped ("1..2" gives 1.2.0), parts
	// beyond three are ignored, and each part is read by its leading value ("2beta" gives 2).
	const Row rows[] = {
		{"6.2", 6, 2, 0},	  {" 5 . 9 . 6 ", 5, 9, 6}, {"1..2", 1, 2, 0}, {"7", 7, 0, 0},
		{"", 0, 0, 0},		  {"1.2.3.4", 1, 2, 3},		{".3.", 3, 0, 0},	{"6.2beta", 6, 2, 0},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.text + "'");
		unsigned int a = 99, b = 99, c = 99;
		decode_version_number(r.text, a, b, c);
		EXPECT_EQ(a, r.major);
		EXPECT_EQ(b, r.minor);
		EXPECT_EQ(c, r.patch);
	}
	// A part that is not a number throws, even one holding only a space, as in "1. .2".
	for (const char* bad : {"a.b", "1. .2", "1.2.x"}) {
		SCOPED_TRACE(bad);
		try {
			unsigned int a = 99, b = 99, c = 99;
			decode_version_number(bad, a, b, c);
			ADD_FAILURE() << "no exception";
		}
		catch (Exception& ex) {
			EXPECT_EQ(ex.what(), std::string("Cannot parse version string '") + bad + "'");
			EXPECT_EQ(ex.location(), "[decode_version_number]");
			EXPECT_EQ(ex.entries().size(), 1u); // not chained to the conversion error
		}
	}
	// Parts are read last to first; outputs assigned before the failure keep them.
	unsigned int a = 99, b = 99, c = 99;
	EXPECT_THROW(decode_version_number("x.2.3", a, b, c), Exception);
	EXPECT_EQ(a, 99u);
	EXPECT_EQ(b, 2u);
	EXPECT_EQ(c, 3u);
}

TEST(StringConversion, ExtractFromParenthesis) {
	struct Row {
		std::string text;
		unsigned int value;
	};
	// The first "(...)" pair is read by its leading number; missing, reversed, unclosed or empty
	// parentheses, or no number inside, fall back to the default 3.
	const Row rows[] = {
		{"grid (12)", 12}, {"grid (x)", 3}, {"grid 12", 3},	 {"grid )12(", 3},
		{"grid (12", 3},   {"()", 3},		{"a(4)(5)", 4}, {"a( 7 m)", 7},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE("'" + r.text + "'");
		EXPECT_EQ(extractFromParenthesis(r.text, 3u), r.value);
	}

	using Pair = std::pair<unsigned int, double>;
	const Pair def(1, -1.5);
	struct PairRow {
		std::string text;
		Pair value;
	};
	// Two comma-separated values: a single value takes the default second (-1.5); three values, or
	// a part that is not a number, give the whole default; empty parts at the edges are skipped,
	// as in "f(,5,)".
	const PairRow pairRows[] = {
		{"f(5, 0.25)", {5, 0.25}}, {"f(5)", {5, -1.5}},	   {"f(5,x)", def},	 {"f(1,2,3)", def},
		{"f(x)", def},			   {"f,5,2", def},		   {"f(,5,)", {5, -1.5}}, {"f(x,2)", def},
		{"f()", def},			   {"f(2,1.#QNAN)", {2, std::numeric_limits<double>::quiet_NaN()}},
	};
	for (const PairRow& r : pairRows) {
		SCOPED_TRACE("'" + r.text + "'");
		Pair p = extractFromParenthesis(r.text, def);
		EXPECT_EQ(p.first, r.value.first);
		// NaN never equals itself, so the NaN row is checked with isnan.
		if (std::isnan(r.value.second))
			EXPECT_TRUE(std::isnan(p.second));
		else
			EXPECT_DOUBLE_EQ(p.second, r.value.second);
	}
}

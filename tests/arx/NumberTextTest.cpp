/*
 * Checks that ARX::formatNumber and ARX::appendFixed produce the same digits as a classic-locale
 * stream in fixed, scientific and general notation. The values include signed zero, a subnormal,
 * decimal fractions that cannot be held exactly, very large and very small magnitudes, and
 * precisions from 0 to 15. A second test fixes fixed-notation results for extreme magnitudes,
 * including the largest double.
 */
#include "arx/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// What a stream in the "C" locale writes with the float field and precision.
std::string streamed(double v, std::ios_base::fmtflags floatfield, int precision) {
	std::ostringstream s;
	// The classic locale makes the reference always use '.' and no digit grouping, whatever the
	// global locale is.
	s.imbue(std::locale::classic());
	// The floatfield mask clears any earlier notation; empty flags select general notation.
	s.setf(floatfield, std::ios_base::floatfield);
	s << std::setprecision(precision) << v;
	return s.str();
}

} // namespace

TEST(NumberText, DigitsEqualThoseOfTheStream) {
	const std::vector<double> values = {
	    0.0,      -0.0,      1.0,       -2.5,     0.125,  1e-9,   123456789.123456789,
	    2.675,    1.005,     -1e-300,   1e300,    5e-324, 0.5e-8, 3600,
	    99.99995, 1.0 / 3.0, 0.1 + 0.2, -7.25e-5, 2e22,   1.5e-5, 873.6450000001};
	struct Format {
		const char* name;
		std::ios_base::fmtflags floatfield;
	};
	const std::vector<Format> formats = {{"fixed", std::ios_base::fixed},
	                                     {"scientific", std::ios_base::scientific},
	                                     {"general", std::ios_base::fmtflags()}};
	for (const Format& f : formats)
		for (int precision : {0, 2, 3, 6, 8, 15})
			for (double v : values) {
				SCOPED_TRACE(std::string(f.name) + " " + std::to_string(precision) + " " +
				             streamed(v, {}, 17));
				// 512 bytes hold the longest case: 1e300 in fixed notation with 15 decimals, about
				// 317 characters.
				char buffer[512];
				const char* end =
				    ARX::formatNumber(buffer, buffer + sizeof(buffer), v, f.floatfield, precision);
				EXPECT_EQ(std::string(static_cast<const char*>(buffer), end),
				          streamed(v, f.floatfield, precision));
				if (f.floatfield == std::ios_base::fixed) {
					std::string text = "x";
					// appendFixed appends after the existing text instead of replacing it.
					ARX::appendFixed(text, v, precision);
					EXPECT_EQ(text, "x" + streamed(v, std::ios_base::fixed, precision));
				}
			}
}

TEST(NumberText, FixedKeepsTheDecimalsWhateverTheMagnitude) {
	struct Row {
		double v;
		int decimals;
		const char* text;
	};
	const std::vector<Row> rows = {
	    {3600, 3, "3600.000"},
	    {2.5e6, 2, "2500000.00"},
	    {1e-12, 8, "0.00000000"},
	    {-0.000000005, 8, "-0.00000001"},
	    {123.456789012345, 8, "123.45678901"},
	    {std::numeric_limits<double>::max(), 2, nullptr}, // 309 digits and two decimals: fits
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.v);
		std::string text;
		ARX::appendFixed(text, r.v, r.decimals);
		if (r.text != nullptr)
			EXPECT_EQ(text, r.text);
		else
			EXPECT_EQ(text.size(), 309u + 3u);
	}
}

/*
 * Tests the checked math wrappers, which throw ARX::Exception with a message and a location on a
 * bad argument instead of returning an infinite or NaN result. The file also tests the smooth-step
 * scale functions, an error-function approximation and min_max_values.
 */
#include <gtest/gtest.h>

#include "tests/support/Thrown.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/math.h"

namespace {

using testing_support::thrown;

} // namespace

TEST(CheckedFunctions, Results) {
	// An exponent of 50 is still allowed, so 2^50 is exact.
	EXPECT_EQ(ARX::f_pow(2, 50), std::ldexp(1.0, 50));
	EXPECT_EQ(ARX::f_pow(2.0, 50.0), std::ldexp(1.0, 50));
	// A zero base takes any exponent, even a fractional one.
	EXPECT_EQ(ARX::f_pow(0, 0.5), 0);
	EXPECT_EQ(ARX::f_pow(-0.0, 2), 0); // a base of exactly 0 passes
	EXPECT_DOUBLE_EQ(ARX::f_pow10(50), 1e50);
	EXPECT_DOUBLE_EQ(ARX::f_pow10(-3), 1e-3);
	EXPECT_DOUBLE_EQ(ARX::f_log(std::exp(2.0)), 2);
	EXPECT_DOUBLE_EQ(ARX::f_log10(1000), 3);
	EXPECT_EQ(ARX::f_sqrt(0), 0);
	EXPECT_EQ(ARX::f_sqrt(2.25), 1.5);
	EXPECT_DOUBLE_EQ(ARX::f_exp(1), std::exp(1.0));
}

TEST(CheckedFunctions, Failures) {
	struct Row {
		std::function<void()> call;
		const char* text;
		const char* location;
	};
	// Some texts end with a period and others do not, depending on the call's argument types, so
	// each row pins the exact text.
	const Row rows[] = {
	    {[] { ARX::f_pow(2, 50.5); }, "Exponent too large in power function, exponent = 50.5",
	     "[ARX::f_pow]"},
	    {[] { ARX::f_pow(2, 51); }, "Exponent too large in power function, exponent = 51.", "[ARX::f_pow]"},
	    {[] { ARX::f_pow(-1, 2); }, "Negative base in power function, base = -1.", "[ARX::f_pow]"},
	    {[] { ARX::f_pow(-8, 1.0 / 3); }, "Negative base in power function, base = -8", "[ARX::f_pow]"},
	    // the base is checked first
	    {[] { ARX::f_pow(-1, 60.0); }, "Negative base in power function, base = -1", "[ARX::f_pow]"},
	    {[] { ARX::f_pow10(50.1); }, "Exponent too large in power function, exponent = 50.1",
	     "[ARX::f_pow10]"},
	    {[] { ARX::f_log(0); }, "Negative or zero value in log function, x = 0", "[ARX::f_log]"},
	    {[] { ARX::f_log10(-1); }, "Negative or zero value in log function, x = -1", "[ARX::f_log10]"},
	    {[] { ARX::f_sqrt(-0.1); }, "Negative value in sqrt function, x = -0.1", "[ARX::f_sqrt]"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		ARX::Exception ex = thrown(r.call);
		EXPECT_STREQ(ex.what(), r.text);
		EXPECT_EQ(ex.location(), r.location);
	}
}

TEST(SmoothSteps, Values) {
	struct Row {
		double x;
		double expected;
	};
	// The values match 3x²-2x³, for example 0.25 gives 0.1875-0.03125=0.15625. Outside [0,1] scale
	// is not clamped: 2 gives 12-16=-4.
	for (const Row& r : {Row{0, 0}, Row{0.5, 0.5}, Row{1, 1}, Row{2, -4}, Row{0.25, 0.15625}}) {
		SCOPED_TRACE(r.x);
		EXPECT_DOUBLE_EQ(ARX::scale(r.x), r.expected);
	}
	// scale2(x, 2) is 0 at or below 0, 1 at or above 2, and 0.5 halfway.
	EXPECT_EQ(ARX::scale2(-1, 2), 0);
	EXPECT_EQ(ARX::scale2(0, 2), 0);
	EXPECT_DOUBLE_EQ(ARX::scale2(1, 2), 0.5);
	EXPECT_EQ(ARX::scale2(2, 2), 1);
	EXPECT_EQ(ARX::scale2(3, 2), 1);
	// zero slope at both ends
	const double h = 1e-6;
	// The one-sided difference quotients at 0 and 1 must be near zero.
	EXPECT_NEAR((ARX::scale(h) - ARX::scale(0)) / h, 0, 1e-5);
	EXPECT_NEAR((ARX::scale(1) - ARX::scale(1 - h)) / h, 0, 1e-5);
}

TEST(ErrorFunction, AgainstLibrary) {
	EXPECT_EQ(ARX::error_function(0), 0);
	EXPECT_NEAR(ARX::error_function(1), 0.8427168, 1e-7);
	EXPECT_EQ(ARX::error_function(-1), -ARX::error_function(1));
	for (double x = -4; x <= 4; x += 0.125) {
		SCOPED_TRACE(x);
		// The approximation is allowed to be off by up to 2.5e-5 from std::erf.
		EXPECT_NEAR(ARX::error_function(x), std::erf(x), 2.5e-5);
	}
}

TEST(MinMaxValues, Extremes) {
	double lo = 0, hi = 0;
	ARX::min_max_values({-3, -1}, lo, hi);
	EXPECT_EQ(lo, -3);
	// With all-negative input the maximum stays 0. With empty input the minimum is the largest
	// double.
	EXPECT_EQ(hi, 0); // the maximum starts at 0
	ARX::min_max_values({2, 7, 5}, lo, hi);
	EXPECT_EQ(lo, 2);
	EXPECT_EQ(hi, 7);
	ARX::min_max_values({}, lo, hi);
	EXPECT_EQ(lo, std::numeric_limits<double>::max());
	EXPECT_EQ(hi, 0);
}

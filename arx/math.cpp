/*
 * Holds out-of-line throw helpers for the power, logarithm and square-root checks, an error
 * function computed in closed form, and a one-pass minimum and maximum scan.
 */
#include "arx/math.h"

#include <limits>

#include "arx/Exception.h"
#include "arx/FormatString.h"

namespace ARX {

namespace detail {

void throw_negative_base(double base, bool integerExponent) {
	// The two messages differ only by a final period, chosen by integerExponent.
	const char* text = integerExponent ? "Negative base in power function, base = %1."
	                                   : "Negative base in power function, base = %1";
	throw Exception(FormatString(text).arg(base), "[ARX::f_pow]");
}

void throw_exponent_too_large(double exponent, bool integerExponent, const char* location) {
	const char* text = integerExponent ? "Exponent too large in power function, exponent = %1."
	                                   : "Exponent too large in power function, exponent = %1";
	throw Exception(FormatString(text).arg(exponent), location);
}

void throw_log_argument(double x, const char* location) {
	throw Exception(FormatString("Negative or zero value in log function, x = %1").arg(x), location);
}

void throw_sqrt_argument(double x) {
	throw Exception(FormatString("Negative value in sqrt function, x = %1").arg(x), "[ARX::f_sqrt]");
}

} // namespace detail

double error_function(double x) {
	// Abramowitz and Stegun 7.1.25
	const double a = std::fabs(x);
	// The formula works on |x| and the sign is restored afterwards, so the result is odd in x.
	const double t = 1 / (1 + 0.47047 * a);
	const double p = (0.3480242 - (0.0958798 - 0.7478556 * t) * t) * t;
	const double y = 1 - std::exp(-a * a) * p;
	// Exactly 0 is returned at 0, and also for NaN, because both comparisons are false.
	return x < 0 ? -y : (x > 0 ? y : 0);
}

void min_max_values(const std::vector<double>& values, double& minVal, double& maxVal) {
	minVal = std::numeric_limits<double>::max();
	maxVal = 0;
	// NaN entries fail both comparisons and never become minVal or maxVal.
	for (double v : values) {
		if (v < minVal)
			minVal = v;
		if (v > maxVal)
			maxVal = v;
	}
}

} // namespace ARX

#ifndef ARX_mathH
#define ARX_mathH

#include <cmath>
#include <vector>

namespace ARX {

// Checked versions of the elementary functions: input data that would give
// an infinite or undefined result throw ARX::Exception naming the value.
// The checks are inline; the messages are built only on the failure path.

namespace detail {
[[noreturn]] void throw_negative_base(double base, bool integerExponent);
[[noreturn]] void throw_exponent_too_large(double exponent, bool integerExponent, const char* location);
[[noreturn]] void throw_log_argument(double x, const char* location);
[[noreturn]] void throw_sqrt_argument(double x);
} // namespace detail

inline double f_exp(double x) { return std::exp(x); }

/// base^exponent; throws for base < 0 or exponent > 50.
inline double f_pow(double base, double exponent) {
	if (base < 0)
		detail::throw_negative_base(base, false);
	if (exponent > 50)
		detail::throw_exponent_too_large(exponent, false, "[ARX::f_pow]");
	return std::pow(base, exponent);
}

/// base^exponent; throws for base < 0 or exponent > 50.
inline double f_pow(double base, int exponent) {
	if (base < 0)
		detail::throw_negative_base(base, true);
	if (exponent > 50)
		detail::throw_exponent_too_large(exponent, true, "[ARX::f_pow]");
	return std::pow(base, exponent);
}

/// 10^x; throws for x > 50.
inline double f_pow10(double x) {
	if (x > 50)
		detail::throw_exponent_too_large(x, false, "[ARX::f_pow10]");
	return std::pow(10.0, x);
}

/// Natural logarithm; throws for x <= 0.
inline double f_log(double x) {
	if (x <= 0)
		detail::throw_log_argument(x, "[ARX::f_log]");
	return std::log(x);
}

/// Decimal logarithm; throws for x <= 0.
inline double f_log10(double x) {
	if (x <= 0)
		detail::throw_log_argument(x, "[ARX::f_log10]");
	return std::log10(x);
}

/// Square root; throws for x < 0.
inline double f_sqrt(double x) {
	if (x < 0)
		detail::throw_sqrt_argument(x);
	return std::sqrt(x);
}

/// Smooth step 3x^2 - 2x^3: 0 at 0, 1 at 1, zero slope at both ends; the
/// cubic continues outside [0, 1].
inline double scale(double x) {
	const double t = 1 - x;
	return 1 + t * t * (2 * t - 3);
}

/// Smooth step of a over [0, b], clamped to 0 below and 1 above.
inline double scale2(double a, double b) {
	if (a <= 0)
		return 0;
	if (a >= b)
		return 1;
	const double t = 1 - a / b;
	return 1 + t * t * (2 * t - 3);
}

/// Bracket of a root for regula falsi with the Illinois modification: f > 0
/// at xPositive, f < 0 at xNegative. The end that stays twice in a row has
/// its value halved, so the bracket closes from both sides on a curved
/// function instead of creeping in from one. The caller evaluates f at
/// next(), hands the result to take() and decides when it is close enough.
struct IllinoisBracket {
	double xPositive, fPositive, xNegative, fNegative;
	int lastSide = 0;

	double next() const { return xNegative - fNegative * (xNegative - xPositive) / (fNegative - fPositive); }
	void take(double x, double f) {
		if (f > 0) {
			xPositive = x;
			fPositive = f;
			if (lastSide == 1)
				fNegative *= 0.5;
			lastSide = 1;
		}
		else {
			xNegative = x;
			fNegative = f;
			if (lastSide == -1)
				fPositive *= 0.5;
			lastSide = -1;
		}
	}
};

/// Error function, rational approximation with an absolute error below 2.5e-5.
double error_function(double x);

/// Smallest and largest value. The maximum starts at 0 and the minimum at the
/// largest double, so an empty vector gives those and all-negative values a
/// maximum of 0.
void min_max_values(const std::vector<double>& values, double& minVal, double& maxVal);

} // namespace ARX

#endif // ARX_mathH

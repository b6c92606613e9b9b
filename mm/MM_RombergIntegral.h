#ifndef MM_RombergIntegralH
#define MM_RombergIntegralH

namespace ARX {
class ScalarFunction;
}

namespace MM {

/// Integral of f over [a, b] by Romberg extrapolation of the trapezoidal rule
/// after the substitution x = a + (b-a)/2 (1 + t (3 - t^2)/2), t in [-1, 1],
/// which crowds the samples toward both ends. Stops when two successive
/// estimates agree within the relative tolerance eps (times 16), at the
/// latest after 20 levels (2^20 - 1 evaluations of f).
double romberg_integral(const ARX::ScalarFunction& f, double a, double b, double eps);

} // namespace MM

#endif // MM_RombergIntegralH

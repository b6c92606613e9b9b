#include "arx/ScalarFunction.h"

#include <cmath>

namespace ARX {

double ScalarFunction::df(double x) const {
	double h = std::fabs(x) * 1e-8;
	if (h == 0)
		h = 1e-8;
	const double x2 = x - h;
	// The divisor is the difference of the arguments as actually rounded,
	// which is not exactly -h.
	return ((*this)(x2) - (*this)(x)) / (x2 - x);
}

} // namespace ARX

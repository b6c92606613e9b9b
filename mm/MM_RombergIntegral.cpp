#include "mm/MM_RombergIntegral.h"

#include <cmath>

#include "arx/ScalarFunction.h"

namespace MM {

double romberg_integral(const ARX::ScalarFunction& f, double a, double b, double eps) {
	const unsigned int MAX_LEVELS = 20;
	const double L = b - a;
	// integrand in t: dx/dt = 3L/4 (1 - t^2); the factor 3L/4 is applied at the end
	auto g = [&](double t) {
		const double x = a + 0.5 * L * (1 + 0.5 * t * (3 - t * t));
		return (1 - t * t) * f(x);
	};

	// Romberg rows of the previous and the current level; level 0 is all zero
	double rowPrev[MAX_LEVELS + 1] = {0};
	double row[MAX_LEVELS + 1] = {0};
	double T = 0;    // trapezoidal estimate; g vanishes at t = -1 and t = 1
	double h = 2;    // spacing of the previous level
	double last = 0; // newest extrapolated value of the previous level
	unsigned int newPoints = 1;
	for (unsigned int level = 1; level <= MAX_LEVELS; ++level) {
		double sum = 0;
		for (unsigned int i = 0; i < newPoints; ++i)
			sum += g(-1 + h * (i + 0.5));
		T = (T + h * sum) / 2;
		h /= 2;
		newPoints *= 2;

		row[0] = T;
		double p4 = 1;
		for (unsigned int k = 1; k <= level; ++k) {
			p4 *= 4;
			row[k] = (p4 * row[k - 1] - rowPrev[k - 1]) / (p4 - 1);
		}
		const double R = row[level];
		const bool converged = std::fabs(R - last) < 16 * eps * std::fabs(R);
		last = R;
		if (converged)
			break;
		for (unsigned int k = 0; k <= level; ++k)
			rowPrev[k] = row[k];
	}
	return last * 0.75 * L;
}

} // namespace MM

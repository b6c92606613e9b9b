#include "mm/MM_CubicMRCTransferFunction.h"

#include <cmath>

#include "arx/LinearSpline.h"

namespace MM {

namespace {

/// True for a point strictly inside the bridge interval (-100 Pa, 0 Pa).
bool insideBridge(double pl) { return pl > -100 && pl < 0; }

/// True when the derivative A pl^2 + B pl + C has a simple root strictly
/// inside the bridge. The roots are taken in the form that neither divides
/// by zero nor cancels: a vanishing A leaves the single root of the line.
bool hasTurningPoint(double A, double B, double C) {
	if (A == 0)
		return B != 0 && insideBridge(-C / B);
	const double disc = B * B - 4 * A * C;
	if (!(disc > 0))
		return false;
	// q is not 0 here: disc > 0 means B and sqrt(disc) cannot both vanish
	const double q = -0.5 * (B + std::copysign(std::sqrt(disc), B));
	return insideBridge(q / A) || insideBridge(C / q);
}

} // namespace

void CubicMRCTransferFunction::init(const ARX::LinearSpline& spline, double s, double t) {
	// water content and its slope over pl at pl = -100 Pa, the slope from
	// pC = 105.9 Pa and 94.406 Pa
	const double c = spline.value(2);
	const double d = (spline.value(std::log10(105.9)) - spline.value(std::log10(94.406))) / (-11.494);

	m_a0 = (151 * c + 500000 * t + 5050 * (101 * s + d)) / 500151;
	m_a1 = s;
	m_a2 = ((333333 * d + 656667 * s) / 200 + 50 * (c - t)) / 166717;
	m_a3 = ((9799 * s + 10001 * d) / 200 + (c - t)) / 500151;

	// A refit decides the form afresh: a quadratic left from an earlier fit
	// (a storage cleared and read again keeps its bridge) belongs to another curve.
	m_useCubic = true;

	// derivative a1 + 2 a2 pl + 3 a3 pl^2
	if (hasTurningPoint(3 * m_a3, 2 * m_a2, m_a1)) {
		// quadratic with value c and slope d at -100 Pa, through t at -1 Pa
		m_b2 = ((t - c) / 99 - d) / 99;
		m_b1 = (200 * (t - c) / 99 - 101 * d) / 99;
		m_b0 = ((10000 * t - 199 * c) / 99 - 100 * d) / 99;
		m_useCubic = false;
	}
}

} // namespace MM

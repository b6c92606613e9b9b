#include "model/conditions/SolarGeometry.h"

#include <cmath>

#include "arx/Constants.h"

namespace ZORIVAN {

namespace {

constexpr double Pi2 = 2 * ARX::PI;
constexpr double Pi_180 = ARX::PI / 180;
constexpr double Pi2_365 = Pi2 / 365;
/// Amplitude of the declination [rad]; negative, since day 0 lies in winter.
constexpr double Fakt2 = Pi_180 * -23.5;
/// Amplitude of the declination's rate of change [rad/day].
constexpr double Fakt3 = Fakt2 * Pi2_365;
/// Phase of the declination sine: (t + 101.25) * 2 pi / 365 reaches pi at the
/// spring equinox, day 81.25.
constexpr double DAY_OFFSET = 101.25;
/// Upper bound of the direct-radiation factor: near sunrise and sunset sin h
/// tends to 0 and the ratio grows without bound, while the radiation it
/// multiplies vanishes.
constexpr double MAX_DIR_RAD_FACTOR = 5.0;

/// Horizontal components of the sun's unit vector (east and north); its
/// vertical component is sin h. Hour angle 2 pi t - pi, declination delta.
struct SunHorizontal {
	double east;
	double north;
};

SunHorizontal sunHorizontal(double phi, double t) {
	const double delta = f_sinK1(t);
	const double cw = std::cos(Pi2 * t);
	SunHorizontal s;
	s.east = std::cos(delta) * std::sin(Pi2 * t);
	s.north = std::cos(phi) * std::sin(delta) + std::sin(phi) * std::cos(delta) * cw;
	return s;
}

} // namespace

double f_deltG(double t) { return -23.5 * std::sin((t + DAY_OFFSET) * Pi2_365); }

double f_delta(double t) { return f_deltG(t) * Pi_180; }

double f_sin_h(double phi, double t) {
	const double delta = Fakt2 * std::sin((t + DAY_OFFSET) * Pi2_365);
	double s = std::sin(phi) * std::sin(delta) - std::cos(phi) * std::cos(delta) * std::cos(Pi2 * t);
	// rounding may carry the sine just past +-1 at the zenith or nadir, where
	// the square roots and the arcsine below would turn it into NaN
	if (s > 1)
		s = 1;
	else if (s < -1)
		s = -1;
	return s;
}

double f_cos_h(double phi, double t) {
	const double s = f_sin_h(phi, t);
	return std::sqrt(1 - s * s);
}

double f_h_t(double phi, double t) { return std::asin(f_sin_h(phi, t)); }

double f_D_t(double s) {
	// a NaN altitude fails the comparison and counts as night
	return std::asin(s) >= 0 ? 1 : 0;
}

double f_sin_a(double phi, double t) { return std::cos(f_delta(t)) * std::sin(Pi2 * t) / f_cos_h(phi, t); }

double f_sinK1(double t) { return Fakt2 * std::sin((t + DAY_OFFSET) * Pi2_365); }

double f_cosK1(double t) { return Fakt3 * std::cos((t + DAY_OFFSET) * Pi2_365); }

double f_csKt(double t) { return std::cos(f_sinK1(t)); }

double f_ssKt(double t) { return std::sin(f_sinK1(t)); }

double f_dsin_a(double phi, double t) {
	const double sp = std::sin(phi);
	const double cp = std::cos(phi);
	const double sw = std::sin(Pi2 * t);
	const double cw = std::cos(Pi2 * t);
	const double sd = f_ssKt(t);
	const double cd = f_csKt(t);
	const double dd = f_cosK1(t);
	const double s = sp * sd - cw * cp * cd;
	const double c = std::sqrt(1 - s * s);
	return Pi2 * cw * cd / c - sd * dd * sw / c +
	       (sp * cd * cp * sd * cw * dd + Pi2 * cp * cd * sw) * s * (cd * sw / c / c);
}

double f_a1(double phi, double t) {
	const double sa = f_sin_a(phi, t);
	return f_dsin_a(phi, t) >= 0 ? -sa : sa;
}

double f_B2(double s, double beta, double phi, double t) {
	// cos(a - beta) cos h = sin(beta) cos(h) sin(a) + cos(beta) cos(h) cos(a),
	// and cos(h) sin(a), cos(h) cos(a) are the east and north components of the
	// sun's unit vector. Taking them from the vector keeps the sun on its true
	// side of the east-west line and stays finite at the zenith (where cos h = 0).
	const SunHorizontal sun = sunHorizontal(phi, t);
	return (std::sin(beta) * sun.east + std::cos(beta) * sun.north) / s;
}

double f_S(double D, double B, double gamma) {
	const double cg = std::cos(gamma);
	if (D == 0 || cg == 1)
		return cg > 0 ? 1 : 0;
	return std::sin(gamma) * B * D + cg > 0 ? 1 : 0;
}

double f_DirRadfact(double gamma, double beta, double phi, double t) {
	const double s = f_sin_h(phi, t);
	const double D = f_D_t(s);
	if (D == 0)
		return 0; // night
	const double B = f_B2(s, beta, phi, t);
	const double S = f_S(D, B, gamma);
	if (S == 0)
		return 0; // the sun is behind the surface
	// r = cos(theta) / sin(h); a horizontal surface gets exactly 1, also with
	// the sun on the horizon, where B is not finite
	const double sg = std::sin(gamma);
	const double slopeTerm = sg == 0 ? 0.0 : B * sg;
	const double r = (slopeTerm + std::cos(gamma)) * D * S;
	if (r < 0)
		return 0;
	return r > MAX_DIR_RAD_FACTOR ? MAX_DIR_RAD_FACTOR : r;
}

} // namespace ZORIVAN

#ifndef ZORIVAN_SolarGeometryH
#define ZORIVAN_SolarGeometryH

// Position of the sun and direct radiation on an inclined surface.
//
// Time t is counted in days from 1 January, 0:00 solar time (the fraction is
// the time of day), angles are in radians, phi is the geographical latitude.
// Azimuths (of the sun and of a surface) are counted from north over east:
// north 0, east pi/2, south pi, west 3/2 pi. Inclination gamma is the tilt of
// a surface against the horizontal (0 horizontal, pi/2 vertical).
//
// The declination follows the simple yearly sine
//     delta(t) = -23.5 deg * sin((t + 101.25) * 2 pi / 365),
// which passes zero at the spring equinox (day 81.25) and has its extremes at
// the solstices; the hour angle is 2 pi t, so the sun culminates at t = k + 0.5.
// With the sun's unit vector s and the surface normal n, the angle of
// incidence theta follows from cos(theta) = n . s; the ratio of direct
// radiation on the surface to that on the horizontal is cos(theta) / sin(h).

namespace ZORIVAN {

/// Declination of the sun [deg].
double f_deltG(double t);
/// Declination of the sun [rad].
double f_delta(double t);
/// Sine of the solar altitude h, kept within [-1, 1].
double f_sin_h(double phi, double t);
/// Cosine of the solar altitude.
double f_cos_h(double phi, double t);
/// Solar altitude [rad].
double f_h_t(double phi, double t);
/// 1 when the sun is at or above the horizon (s = sin h), else 0 (also for NaN).
double f_D_t(double s);
/// Sine of the solar azimuth.
double f_sin_a(double phi, double t);
/// Declination [rad] from the day of the year.
double f_sinK1(double t);
/// Rate of change of the declination [rad/day].
double f_cosK1(double t);
/// cos(f_sinK1(t)).
double f_csKt(double t);
/// sin(f_sinK1(t)).
double f_ssKt(double t);
/// A rate-of-change estimate of the azimuth sine. It is no exact derivative
/// of f_sin_a, so its sign does not tell reliably on which side of the
/// east-west line the sun stands; f_B2 does not use it.
double f_dsin_a(double phi, double t);
/// -f_sin_a when f_dsin_a is not negative, else f_sin_a.
double f_a1(double phi, double t);
/// cos(a - beta) * cos(h) / sin(h) for the surface azimuth beta, the sun's
/// azimuth a taken from its true position; s = sin h.
double f_B2(double s, double beta, double phi, double t);
/// 1 when the sun (D from f_D_t, B from f_B2) is in front of a surface of
/// inclination gamma, else 0.
double f_S(double D, double B, double gamma);
/// Ratio of direct radiation on a surface of inclination gamma and azimuth
/// beta to direct radiation on the horizontal: cos(theta) / sin(h), 0 at
/// night and when the sun is behind the surface, at most 5.
double f_DirRadfact(double gamma, double beta, double phi, double t);

} // namespace ZORIVAN

#endif // ZORIVAN_SolarGeometryH

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "model/conditions/SolarGeometry.h"

using namespace ZORIVAN;

namespace {

const double PI = std::acos(-1.0);
const double DEG = PI / 180;

/// A vector in local horizon coordinates: east, north, up.
struct Vec {
	double e, n, u;
};

double dot(const Vec& a, const Vec& b) { return a.e * b.e + a.n * b.n + a.u * b.u; }

/// Declination of the yearly sine model [rad]: -23.5 deg at phase 0 of
/// (t + 101.25) * 2 pi / 365.
double declination(double t) { return -23.5 * DEG * std::sin((t + 101.25) * 2 * PI / 365); }

/// The sun's unit vector at latitude phi and day t, built from the
/// equatorial frame: the sun sits at declination delta and hour angle omega
/// (0 at noon, t = k + 0.5, growing westwards). The frame's axes seen from
/// the horizon: east; the meridian's point on the celestial equator, at
/// altitude 90 deg - phi towards south; the celestial pole, at altitude phi
/// towards north.
Vec sun(double phi, double t) {
	const double delta = declination(t);
	const double omega = 2 * PI * (t - 0.5);
	const Vec eastAxis{1, 0, 0};
	const Vec equatorAxis{0, -std::sin(phi), std::cos(phi)};
	const Vec poleAxis{0, std::cos(phi), std::sin(phi)};
	const double ce = -std::cos(delta) * std::sin(omega);
	const double cq = std::cos(delta) * std::cos(omega);
	const double cp = std::sin(delta);
	return Vec{ce * eastAxis.e + cq * equatorAxis.e + cp * poleAxis.e,
	           ce * eastAxis.n + cq * equatorAxis.n + cp * poleAxis.n,
	           ce * eastAxis.u + cq * equatorAxis.u + cp * poleAxis.u};
}

/// Outward normal of a surface of inclination gamma whose azimuth beta is
/// counted from north over east.
Vec normal(double gamma, double beta) {
	return Vec{std::sin(gamma) * std::sin(beta), std::sin(gamma) * std::cos(beta), std::cos(gamma)};
}

/// cos(theta) / sin(h), 0 at night or with the sun behind the surface, at most 5.
double expectedFactor(double gamma, double beta, double phi, double t) {
	const Vec s = sun(phi, t);
	if (s.u < 0)
		return 0;
	const double c = dot(normal(gamma, beta), s);
	if (c <= 0)
		return 0;
	return std::min(c / s.u, 5.0);
}

} // namespace

TEST(SolarGeometry, Declination) {
	EXPECT_NEAR(f_deltG(0), -23.5 * std::sin(101.25 * 2 * PI / 365), 1e-12);
	EXPECT_NEAR(f_deltG(0), -23.15, 0.01);
	EXPECT_NEAR(f_deltG(81.25), 0, 1e-12);
	// summer solstice: (t + 101.25) 2 pi / 365 = 3/2 pi
	EXPECT_NEAR(f_deltG(172.5), 23.5, 1e-12);
	for (double t : {0.0, 40.3, 172.5, 300.75}) {
		SCOPED_TRACE(t);
		EXPECT_NEAR(f_delta(t), f_deltG(t) * DEG, 1e-15);
		EXPECT_NEAR(f_sinK1(t), f_delta(t), 1e-15);
		EXPECT_NEAR(f_csKt(t), std::cos(f_delta(t)), 1e-15);
		EXPECT_NEAR(f_ssKt(t), std::sin(f_delta(t)), 1e-15);
		// rate of change per day: numerical derivative of the declination
		const double h = 1e-4;
		EXPECT_NEAR(f_cosK1(t), (f_delta(t + h) - f_delta(t - h)) / (2 * h), 1e-9);
	}
}

TEST(SolarGeometry, AltitudeAtNoonAndMidnight) {
	for (double phiDeg : {51.0, -35.0, 0.0, 80.0}) {
		for (double day : {0.0, 100.0, 172.0, 300.0}) {
			SCOPED_TRACE("latitude " + std::to_string(phiDeg) + ", day " + std::to_string(day));
			const double phi = phiDeg * DEG;
			const double noon = day + 0.5;
			EXPECT_NEAR(f_sin_h(phi, noon), std::cos(phi - declination(noon)), 1e-12);
			EXPECT_NEAR(f_sin_h(phi, day), -std::cos(phi + declination(day)), 1e-12);
			EXPECT_NEAR(f_h_t(phi, noon), PI / 2 - std::fabs(phi - declination(noon)), 1e-7);
			EXPECT_NEAR(f_cos_h(phi, noon), std::fabs(std::sin(phi - declination(noon))), 1e-7);
			EXPECT_EQ(f_D_t(f_sin_h(phi, noon)), std::cos(phi - declination(noon)) >= 0 ? 1 : 0);
		}
	}
}

TEST(SolarGeometry, SineOfAltitudeStaysWithinOne) {
	// at the subsolar point the sun stands in the zenith; rounding must not
	// push the sine past 1 and turn the factors into NaN
	for (double day = 0; day < 365; day += 0.37) {
		const double noon = std::floor(day) + 0.5;
		const double phi = declination(noon);
		const double s = f_sin_h(phi, noon);
		ASSERT_LE(s, 1.0);
		ASSERT_FALSE(std::isnan(f_cos_h(phi, noon)));
		// at the zenith cos(theta) / sin(h) is cos(gamma)
		EXPECT_NEAR(f_DirRadfact(0.5, 2.0, phi, noon), std::cos(0.5), 1e-6);
	}
}

TEST(SolarGeometry, NightAndHorizonFlag) {
	EXPECT_EQ(f_D_t(0.0), 1);
	EXPECT_EQ(f_D_t(0.3), 1);
	EXPECT_EQ(f_D_t(-1e-12), 0);
	EXPECT_EQ(f_D_t(std::nan("")), 0);
	EXPECT_EQ(f_D_t(1.5), 0); // no altitude at all
	// midnight at 51 deg north: every surface gets 0
	for (double gamma : {0.0, 0.5, PI / 2})
		EXPECT_EQ(f_DirRadfact(gamma, PI, 51 * DEG, 10.0), 0);
}

TEST(SolarGeometry, SunInFrontTest) {
	EXPECT_EQ(f_S(0, 3, 0.0), 1); // night, horizontal surface: cos gamma > 0
	EXPECT_EQ(f_S(0, 3, PI / 2 + 0.1), 0);
	EXPECT_EQ(f_S(1, -100, 0.0), 1); // horizontal: the sun is always in front
	EXPECT_EQ(f_S(1, 2, PI / 2), 1);
	EXPECT_EQ(f_S(1, -2, PI / 2), 0);
	EXPECT_EQ(f_S(1, -1.1, PI / 4), 0);
	EXPECT_EQ(f_S(1, -0.9, PI / 4), 1);
}

TEST(SolarGeometry, HorizontalSurfaceGetsOneWhileTheSunIsUp) {
	for (double phiDeg : {51.0, -35.0}) {
		for (double t = 0; t < 365; t += 0.0417) {
			const double phi = phiDeg * DEG;
			const double expected = f_sin_h(phi, t) >= 0 ? 1 : 0;
			ASSERT_EQ(f_DirRadfact(0, 1.0, phi, t), expected) << "latitude " << phiDeg << ", t " << t;
		}
	}
}

TEST(SolarGeometry, VerticalWallAtNoonClosedForm) {
	// at noon the sun stands in the meridian at altitude 90 deg - |phi - delta|:
	// a vertical wall facing it gets cot(h) = tan|phi - delta|, one facing away 0
	const double noon = 81.5;
	const double delta = declination(noon);
	{
		const double phi = 45 * DEG; // sun in the south
		EXPECT_NEAR(f_DirRadfact(PI / 2, PI, phi, noon), std::tan(phi - delta), 1e-9);
		EXPECT_EQ(f_DirRadfact(PI / 2, 0, phi, noon), 0);
	}
	{
		const double phi = -35 * DEG; // sun in the north
		EXPECT_NEAR(f_DirRadfact(PI / 2, 0, phi, noon), std::tan(delta - phi), 1e-9);
		EXPECT_EQ(f_DirRadfact(PI / 2, PI, phi, noon), 0);
	}
}

TEST(SolarGeometry, DirectRadiationFactorMatchesSunVector) {
	// every hour of selected days, both hemispheres, surfaces of all
	// orientations: the factor is cos(theta) / sin(h) of the sun's position
	const double latitudes[] = {51 * DEG, -35 * DEG, 5 * DEG, -60 * DEG};
	const double inclinations[] = {0.3, PI / 4, PI / 2};
	const double days[] = {0, 45, 81, 120, 172, 230, 266, 300, 355};
	int compared = 0;
	for (double phi : latitudes)
		for (double gamma : inclinations)
			for (int o = 0; o < 8; ++o) {
				const double beta = o * PI / 4;
				for (double day : days)
					for (int hour = 0; hour < 24; ++hour) {
						const double t = day + (hour + 0.25) / 24;
						const double expected = expectedFactor(gamma, beta, phi, t);
						const double f = f_DirRadfact(gamma, beta, phi, t);
						ASSERT_NEAR(f, expected, 1e-9 * std::max(1.0, expected))
						    << "phi " << phi / DEG << ", gamma " << gamma / DEG << ", beta " << beta / DEG
						    << ", t " << t;
						if (expected > 0 && expected < 5)
							++compared;
					}
			}
	EXPECT_GT(compared, 1000);
}

TEST(SolarGeometry, NorthWallGetsMorningSunInSummer) {
	// at 51 deg north in June the sun rises north of east: a north-facing
	// wall is lit in the early morning and evening, and dark at noon
	const double phi = 51 * DEG;
	const double day = 172;
	const double morning = day + 5.5 / 24;
	EXPECT_GT(sun(phi, morning).n, 0);
	EXPECT_GT(sun(phi, morning).u, 0);
	EXPECT_NEAR(f_DirRadfact(PI / 2, 0, phi, morning), expectedFactor(PI / 2, 0, phi, morning), 1e-9);
	EXPECT_GT(f_DirRadfact(PI / 2, 0, phi, morning), 0);
	EXPECT_EQ(f_DirRadfact(PI / 2, PI, phi, morning), 0);
	EXPECT_EQ(f_DirRadfact(PI / 2, 0, phi, day + 0.5), 0);
}

TEST(SolarGeometry, FactorIsCappedAtFive) {
	// near sunrise sin h tends to 0 while a wall facing the sun still sees it
	const double phi = 51 * DEG;
	double largest = 0;
	for (double t = 100.2; t < 100.35; t += 1e-5) {
		const double f = f_DirRadfact(PI / 2, PI / 2, phi, t);
		ASSERT_FALSE(std::isnan(f));
		ASSERT_LE(f, 5.0);
		largest = std::max(largest, f);
	}
	EXPECT_EQ(largest, 5.0);
}

TEST(SolarGeometry, AzimuthSine) {
	// sin(a) = east component / cos(h)
	for (double t : {100.3, 172.7, 10.45}) {
		SCOPED_TRACE(t);
		const double phi = 51 * DEG;
		const Vec s = sun(phi, t);
		EXPECT_NEAR(f_sin_a(phi, t), s.e / std::sqrt(1 - s.u * s.u), 1e-9);
		const double a1 = f_a1(phi, t);
		EXPECT_NEAR(std::fabs(a1), std::fabs(f_sin_a(phi, t)), 1e-15);
	}
}

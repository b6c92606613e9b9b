#include <gtest/gtest.h>

#include <cmath>

#include "arx/Constants.h"
#include "arx/physics.h"

TEST(SaturationPressure, ReferenceValues) {
	// over water at 0 C the fit's constant term alone
	EXPECT_NEAR(ARX::f_psat(273.15), 610.7799961, 1e-7);
	EXPECT_NEAR(ARX::f_psat(293.15), 2337.1156, 1e-3);
	EXPECT_EQ(ARX::f_psat(129.9), 1.35e-15);
	EXPECT_EQ(ARX::f_psat(373.5), 109347);
	EXPECT_NEAR(ARX::f_psat(373), 102076.09, 0.01); // the jump at 373 K
	// published tables: 1228 Pa at 10 C, 7384 Pa at 40 C, 103 Pa over ice at -20 C
	EXPECT_NEAR(ARX::f_psat(283.15), 1228, 5);
	EXPECT_NEAR(ARX::f_psat(313.15), 7384, 20);
	EXPECT_NEAR(ARX::f_psat(253.15), 103.3, 1);
}

TEST(SaturationPressure, IceBelowSwitchTemperature) {
	// 273.12 K uses the ice fit: 100 * (6.109177956 + theta * 0.503469897 + ...), theta = -0.03
	const double theta = -0.03;
	const double ice = 100 * (6.109177956 + theta * (0.503469897 + theta * 0.01886013408));
	EXPECT_NEAR(ARX::f_psat(273.12), ice, 1e-4);
	const double water = 100 * (6.107799961 + theta * (0.4436518521 + theta * 0.01428945805));
	EXPECT_GT(std::fabs(ARX::f_psat(273.12) - water), 0.03);
}

TEST(PhysicalConstants, Consistency) {
	EXPECT_NEAR(ARX::KELVIN_FACTOR, 1 / (1000.0 * 462 * 293.15), 1e-22);
	EXPECT_NEAR(ARX::H_FREEZE + (ARX::C_WATER - ARX::C_ICE) * 273.15, 333549.8, 1e-6);
	EXPECT_NEAR(ARX::MIN_PC_T, ARX::RHO_W * ARX::R_VAPOR * std::log(ARX::MIN_RH), 1e-3);
	EXPECT_NEAR(ARX::DEG2RAD, ARX::PI / 180, 1e-11);
	unsigned int year = 0;
	for (unsigned int s : ARX::SECONDS_PER_MONTH)
		year += s;
	EXPECT_EQ(year, ARX::SECONDS_PER_YEAR);
	EXPECT_EQ(ARX::SECONDS_PER_YEAR, 365 * ARX::SECONDS_PER_DAY);
	EXPECT_STREQ(ARX::MONTH_NAMES[0], "Jan");
	EXPECT_STREQ(ARX::MONTH_NAMES[11], "Dec");
}

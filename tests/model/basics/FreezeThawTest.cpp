#include <gtest/gtest.h>

#include <cmath>

#include "arx/Parameter.h"
#include "mm/MM_Material.h"
#include "model/basics/FreezeThaw.h"
#include "tests/support/Thrown.h"

using ZORIVAN::FreezeThaw;

namespace {

/// A record that froze with an ice volume ratio of 1 (pore volume 0.5,
/// 458.35 kg/m3 ice = 0.5 m3/m3 at 916.7 kg/m3).
FreezeThaw frozenRecord() {
	FreezeThaw f;
	f.poreVolume = 0.5;
	f.set(458.35, 270, 1.0, 0);
	return f;
}

} // namespace

TEST(FreezeThaw, Defaults) {
	const FreezeThaw f;
	EXPECT_FALSE(f.frozen);
	EXPECT_EQ(f.material, nullptr);
	EXPECT_EQ(f.poreVolume, 1.0);
	EXPECT_EQ(f.cycles, 0);
	EXPECT_EQ(f.iceVolumeRatio, 0);
}

TEST(FreezeThaw, FreezesWhenIceFillsThresholdOfPores) {
	struct Case {
		double threshold;
		bool frozen;
	};
	for (const Case& c : {Case{1.0, true}, Case{1.01, false}, Case{0.5, true}}) {
		SCOPED_TRACE(c.threshold);
		FreezeThaw f;
		f.poreVolume = 0.5;
		f.set(458.35, 263.15, c.threshold, 0);
		EXPECT_NEAR(f.iceVolumeRatio, 1.0, 1e-12);
		EXPECT_EQ(f.frozen, c.frozen);
		// freezing completes no cycle
		EXPECT_EQ(f.cycles, 0);
	}
}

TEST(FreezeThaw, ThawByTemperatureCountsACycle) {
	FreezeThaw f = frozenRecord();
	ASSERT_TRUE(f.frozen);
	// exactly at the freezing point the ice is still there
	f.set(458.35, 273.15, 1.0, 0);
	EXPECT_TRUE(f.frozen);
	EXPECT_EQ(f.cycles, 0);
	f.set(458.35, 273.16, 1.0, 0);
	EXPECT_FALSE(f.frozen);
	EXPECT_EQ(f.cycles, 1);
	// freezing again and thawing again closes a second cycle
	f.set(458.35, 270, 1.0, 0);
	f.set(0, 274, 1.0, 0);
	EXPECT_EQ(f.cycles, 2);
	EXPECT_EQ(f.iceVolumeRatio, 0);
}

TEST(FreezeThaw, ThawByIceVolumeRatio) {
	FreezeThaw f = frozenRecord();
	// a ratio equal to the threshold keeps it frozen, also when warm
	f.set(458.35, 280, 1.0, 1);
	EXPECT_TRUE(f.frozen);
	f.set(400, 260, 1.0, 1);
	EXPECT_FALSE(f.frozen);
	EXPECT_EQ(f.cycles, 1);
}

TEST(FreezeThaw, OtherKindThawsWithoutCounting) {
	FreezeThaw f = frozenRecord();
	f.set(458.35, 250, 1.0, 2);
	EXPECT_FALSE(f.frozen);
	EXPECT_EQ(f.cycles, 0);
}

TEST(FreezeThaw, PoreVolumeFromMaterialInBaseUnit) {
	struct Case {
		const char* name;
		double por;     // Vol%, 0 for not given
		double eff;     // Vol%, 0 for not given
		bool porGiven;
		bool effGiven;
		double expected;
		bool keepsMaterial;
	};
	const Case cases[] = {
	    {"porosity given in Vol%", 30, 25, true, true, 0.3, true},
	    {"effective saturation when no porosity", 0, 25, false, true, 0.25, true},
	    {"zero porosity does not count", 0, 25, true, true, 0.25, true},
	    {"neither given", 0, 0, false, false, 1.0, false},
	    {"both zero", 0, 0, true, true, 1.0, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		MM::Material m;
		if (c.porGiven)
			m.m_paraStorage[MM::Material::MP_THETA_POR] = ARX::Parameter("THETA_POR", c.por, "Vol%");
		if (c.effGiven)
			m.m_paraStorage[MM::Material::MP_THETA_EFF] = ARX::Parameter("THETA_EFF", c.eff, "Vol%");
		FreezeThaw f;
		f.setMaterial(&m);
		EXPECT_NEAR(f.poreVolume, c.expected, 1e-12);
		EXPECT_EQ(f.material, c.keepsMaterial ? &m : nullptr);
		// 0.25 m3/m3 ice volume
		f.set(0.25 * 916.7, 260, 0.5, 0);
		EXPECT_TRUE(std::isfinite(f.iceVolumeRatio));
	}
}

TEST(FreezeThaw, NullMaterialThrows) {
	FreezeThaw f;
	const ARX::Exception ex = testing_support::thrown([&] { f.setMaterial(nullptr); });
	EXPECT_EQ(testing_support::stack(ex), std::vector<std::string>{"NULL pointer passed to FreezeThaw setMaterial()."});
	EXPECT_EQ(ex.location(), "[FreezeThaw::setMaterial]");
}

TEST(FreezeThaw, CapillaryPressureOfFreezingPoreWater) {
	// published values of the freezing-point depression relation
	struct Case {
		double T;
		double pc;
		double tolerance;
	};
	for (const Case& c : {Case{273.15, 0, 1e-6}, Case{272.15, -1.217e6, 1e3}, Case{263.15, -1.182e7, 1e4}}) {
		SCOPED_TRACE(c.T);
		EXPECT_NEAR(ZORIVAN::f_PcFreeze_T(c.T), c.pc, c.tolerance);
	}
	// near the freezing point the slope is rho_w * L / T0 (Clapeyron)
	const double slope = (ZORIVAN::f_PcFreeze_T(273.15) - ZORIVAN::f_PcFreeze_T(273.149)) / 0.001;
	EXPECT_NEAR(slope, 1000 * 333500 / 273.15, 1e3);
}

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../support/CaptureMessages.h"
#include "MaterialTestSupport.h"
#include "mm/MM_MaterialChecks.h"

using material_test::fixture;
using MM::Material;
using testing_support::CaptureMessages;

namespace {

const double LARGEST = std::numeric_limits<double>::max();

Material readFixture(const char* name) {
	Material m;
	m.read(fixture(name));
	return m;
}

/// A plaster with every parameter the distances look at and a retention
/// table given by its water contents at log10 pC = 0, 2, 4, 6, 7 and 12.
Material plaster(double rho, const std::string& waterContents) {
	const std::string text = R"([IDENTIFICATION]
  NAME                     = en:Test plaster
  DATE                     = 01.02.24
  COLOUR                   = #ff808080
  CATEGORY                 = PLASTER
[STORAGE_BASE_PARAMETERS]
  RHO                      = )" +
	                         std::to_string(rho) +
	                         R"( kg/m3
  THETA_POR                = 0.3 m3/m3
  THETA_EFF                = 0.25 m3/m3
  THETA_80                 = 0.01 m3/m3
[TRANSPORT_BASE_PARAMETERS]
  LAMBDA                   = 0.5 W/mK
  AW                       = 0.1 kg/m2s05
  MEW                      = 10 -
  KG                       = 1e-08 s
[MOISTURE_STORAGE]
  FUNCTION                 = Theta_l(pC)_de
    0     2     4     6     7     12
    )" + waterContents + R"(
[MOISTURE_TRANSPORT]
  FUNCTION                 = lgKl(Theta_l)
    0     0.1   0.25
    -18   -12   -8
)";
	Material m;
	m.fromString(text, false);
	return m;
}

} // namespace

TEST(MaterialChecks, Readiness) {
	CaptureMessages capture;
	struct Case {
		const char* name;
		bool velk;
		bool roomModel;
		bool zorivan;
		bool kl;
		bool dl;
		bool rh;
	};
	const Case cases[] = {
	    {"solid_brick_1001.m6", true, true, true, true, false, false},
	    {"mineral_wool_1002.m6", true, true, true, false, false, true},
	    {"concrete_1003.m6", true, true, true, false, true, false},
	    // no AW: not for the other program, but complete for this one
	    {"vapour_retarder_1004.m6", false, true, true, false, false, true},
	    {"air_layer_1005.m6", false, true, false, false, false, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		const Material m = readFixture(c.name);
		EXPECT_EQ(MM::isVELKReady(m, false), c.velk);
		EXPECT_EQ(MM::isVELKReady(m, true), c.velk); // all have a category
		EXPECT_EQ(MM::isRoomModelReady(m), c.roomModel);
		EXPECT_EQ(MM::isZORIVANReady(m), c.zorivan);
		EXPECT_EQ(MM::hasKl_Thetal(m, true), c.kl);
		EXPECT_EQ(MM::hasDl_Thetal(m, true), c.dl);
		EXPECT_EQ(MM::hasThetal_RH(m), c.rh);
	}

	Material m = readFixture("solid_brick_1001.m6");
	m.m_identification.m_category.m_first = MM::MaterialCategory::INVALID;
	EXPECT_TRUE(MM::isVELKReady(m, false));
	EXPECT_FALSE(MM::isVELKReady(m, true));
	m.m_paraStorage[Material::MP_THETA_80].value = 0.32; // not below THETA_EFF
	EXPECT_FALSE(MM::isVELKReady(m, false));

	// a falling interval in the conductivity table
	m = readFixture("solid_brick_1001.m6");
	m.m_moistureTransport[MM::MD_U].m_functions[MM::MoistureTransport::F_lgKl].read("0 0.1 0.2 0.32",
	                                                                                "-20 -12 -13 -8");
	EXPECT_TRUE(MM::hasKl_Thetal(m, false));
	EXPECT_FALSE(MM::hasKl_Thetal(m, true));
	m.m_identification.m_flags |= MM::MaterialIdentification::WATER_TIGHT;
	EXPECT_FALSE(MM::hasKl_Thetal(m, false));
}

TEST(MaterialChecks, DistanceToReferenceValues) {
	CaptureMessages capture;
	Material m = readFixture("concrete_1003.m6");
	m.m_paraStorage[Material::MP_RHO].value = 2000;
	MM::BaseParameter reference;
	EXPECT_EQ(MM::materialDistance(m, reference, 0), LARGEST);
	EXPECT_EQ(MM::materialDistance(m, reference, MM::UPD_RHO), LARGEST); // no reference given
	reference.rho = 1800;
	EXPECT_DOUBLE_EQ(MM::materialDistance(m, reference, 0), LARGEST);
	EXPECT_DOUBLE_EQ(MM::materialDistance(m, reference, MM::UPD_RHO | MM::UPD_MRC), 0.1);
	// mean over the compared quantities: (0.1 + |1.6 - 2| / 1.6) / 2
	reference.lambda = 2;
	EXPECT_DOUBLE_EQ(MM::materialDistance(m, reference, MM::UPD_RHO | MM::UPD_LAMBDA), (0.1 + 0.25) / 2);
	// a material without water uptake still compares: 1e-10 stands in for it
	reference = MM::BaseParameter();
	reference.aw = 1e-10;
	m.m_paraTransport[Material::MP_AW].value = 0;
	EXPECT_DOUBLE_EQ(MM::materialDistance(m, reference, MM::UPD_AW), 0);
	// porosities: a reference of 0 means "not given"
	reference = MM::BaseParameter();
	reference.thetaPor = 0.12;
	EXPECT_DOUBLE_EQ(MM::materialDistance(m, reference, MM::UPD_THETA_POR | MM::UPD_THETA_EFF), 0.2);
}

TEST(MaterialChecks, DistanceBetweenMaterials) {
	CaptureMessages capture;
	const Material brick = readFixture("solid_brick_1001.m6");
	const Material concrete = readFixture("concrete_1003.m6");
	const MM::UsedParameterForDistance rho = MM::UPD_RHO;
	EXPECT_EQ(MM::materialDistance(brick, brick, rho), 0);
	EXPECT_EQ(MM::materialDistance(brick, brick, MM::UsedParameterForDistance(MM::UPD_RHO | MM::UPD_MRC)), 0);
	EXPECT_DOUBLE_EQ(MM::materialDistance(brick, concrete, rho), (2300.0 - 1750) / 1750);
	// the largest deviation counts: lambda 1.6 against 0.6
	EXPECT_DOUBLE_EQ(
	    MM::materialDistance(brick, concrete, MM::UsedParameterForDistance(MM::UPD_RHO | MM::UPD_LAMBDA)),
	    1.0 / 0.6);
	// nothing compared, or a material that is not complete enough
	EXPECT_EQ(MM::materialDistance(brick, concrete, MM::UsedParameterForDistance(0)), LARGEST);
	EXPECT_EQ(MM::materialDistance(brick, readFixture("air_layer_1005.m6"), rho), LARGEST);
	// the retention curves are compared only when both are complete
	Material noLiquid = concrete;
	noLiquid.m_capabilities &= ~unsigned(Material::CAP_LIQUID_TRANSPORT);
	EXPECT_EQ(MM::materialDistance(brick, noLiquid, MM::UsedParameterForDistance(MM::UPD_RHO | MM::UPD_MRC)),
	          LARGEST);
	EXPECT_DOUBLE_EQ(
	    MM::materialDistance(noLiquid, brick, MM::UsedParameterForDistance(MM::UPD_RHO | MM::UPD_MRC)),
	    (1750.0 - 2300) / -2300);
}

TEST(MaterialChecks, RetentionDistanceWhereTheCurveHoldsNoWater) {
	CaptureMessages capture;
	// dry from pC = 1e7 Pa on: 100 sample points reach up to 1e8 Pa
	const Material a = plaster(1500, "0.25  0.24  0.2   0.05  0     0");
	const Material b = plaster(1500, "0.25  0.24  0.2   0.05  0     0");
	const MM::UsedParameterForDistance used = MM::UsedParameterForDistance(MM::UPD_RHO | MM::UPD_MRC);
	ASSERT_TRUE(MM::isZORIVANReady(a));
	ASSERT_EQ(a.m_moistureStorage.Thetal_pl(-1e8, 293.15), 0);
	EXPECT_EQ(MM::materialDistance(a, b, used), 0);

	// 10 % more water wherever there is any: the dry points deviate by nothing
	const Material wetter = plaster(1500, "0.25  0.264 0.22  0.055 0     0");
	const double d = MM::materialDistance(a, wetter, used);
	EXPECT_TRUE(std::isfinite(d));
	EXPECT_GT(d, 0);
	EXPECT_LT(d, 0.1);

	// water where the first material has none counts as a full deviation
	const Material notDry = plaster(1500, "0.25  0.24  0.2   0.05  0.01  0");
	const double e = MM::materialDistance(a, notDry, used);
	EXPECT_TRUE(std::isfinite(e));
	EXPECT_GT(e, 0.1);
	EXPECT_LE(e, 1);
}

/*
 * Tests a Material record's default state, clearing, and copying. filledMaterial() sets a member
 * in each part, so that clear() and copying are exercised across all parts. materialDifference
 * with MCS_ALL is the equality check: an empty string means no member differs. The only exception
 * is the identification colour, which differs between a new record and a cleared one.
 */
#include <gtest/gtest.h>

#include "mm/MM_Material.h"
#include "mm/MM_MaterialComparison.h"

namespace {

/// Every member equal.
void expectSame(const MM::Material& a, const MM::Material& b) {
	// An empty difference text under MCS_ALL means every compared member is equal.
	EXPECT_EQ(MM::materialDifference(a, b, MM::MCS_ALL), "");
}

/// A record with something in every part.
MM::Material filledMaterial() {
	MM::Material m;
	m.m_filename = ARX::Path("/data/brick_12.m6");
	m.m_anisotropy = MM::MD_V;
	m.m_id = 12;
	m.m_identification.m_flags = MM::MaterialIdentification::AIR_TIGHT;
	m.m_identification.m_aquisitionID = 7;
	m.m_paraStorage[MM::Material::MP_RHO].set("RHO", 1800, ARX::Unit("kg/m3"));
	m.m_paraTransport[MM::Material::MP_LAMBDA_W].set("LAMBDA_W", 0.6, ARX::Unit("W/mK"));
	m.m_thermalStorage.m_functions[MM::ThermalStorage::F_u_T].read("273.15 293.15", "0 100");
	m.m_moistureStorage.m_storageType = MM::MoistureStorage::MST_PC_SPLINE;
	m.m_moistureStorage.readModelsASCII("1 0.5 1 6", "GAUSS");
	m.m_moistureTransport[MM::MD_W].m_functions[0].read("0 0.3", "-12 -8");
	m.m_moistureTransport[MM::MD_U].m_liquidModel = MM::MoistureTransport::LM_KL;
	m.m_thermalTransport[MM::MD_V].m_lambdaModel = MM::ThermalTransport::TM_STANDARD;
	m.m_airTransport[MM::MD_U].m_modelKind = MM::AirTransport::AM_STANDARD;
	m.m_vaporContactResistanceModel.m_functions[0].read("0 1", "2 20");
	m.m_vaporContactResistanceModel.m_para[MM::VaporContactResistanceModel::P_SCALING_B_NEG] = 0.5;
	m.m_versionMajor = 6;
	m.m_versionMinor = 1;
	// The copy test expects these two flags together to read 9.
	m.m_capabilities = MM::Material::CAP_HEAT_TRANSPORT | MM::Material::CAP_AIR_TRANSPORT;
	return m;
}

} // namespace

TEST(Material, NewAndClearedRecordsAreEmptyAndEqual) {
	const MM::Material fresh;
	EXPECT_EQ(fresh.capabilities(), 0u);
	EXPECT_EQ(fresh.m_anisotropy, MM::MD_NONE);
	EXPECT_TRUE(fresh.m_filename.str().empty());
	EXPECT_EQ(fresh.m_identification.m_aquisitionID, -1);
	EXPECT_EQ(fresh.m_identification.m_hatching, 13);
	EXPECT_EQ(fresh.m_moistureStorage.m_storageType, MM::MoistureStorage::MST_NONE);
	for (int d = 0; d < 3; ++d) {
		EXPECT_EQ(fresh.m_moistureTransport[d].m_liquidModel, MM::MoistureTransport::LM_NONE);
		EXPECT_EQ(fresh.m_moistureTransport[d].m_vaporModel, MM::MoistureTransport::VM_NONE);
		EXPECT_EQ(fresh.m_thermalTransport[d].m_lambdaModel, MM::ThermalTransport::TM_NONE);
		EXPECT_EQ(fresh.m_airTransport[d].m_modelKind, MM::AirTransport::AM_NONE);
	}
	EXPECT_EQ(
	    fresh.m_vaporContactResistanceModel.m_para[MM::VaporContactResistanceModel::P_WEIGHT_FACTOR_NEG], 1);
	// The strict-checking switch is static, so it is shared by all records and is off by default.
	EXPECT_FALSE(MM::Material::m_useStrictConsistencyChecking);

	MM::Material m = filledMaterial();
	m.clear();
	// every new identification takes the next palette colour, and clearing
	// keeps the colour: the only member in which the two may differ
	EXPECT_NE(m.m_identification.m_color.toQRgb(), fresh.m_identification.m_color.toQRgb());
	// Aligning the colour leaves every other member to be compared.
	m.m_identification.m_color = fresh.m_identification.m_color;
	expectSame(m, fresh);
	EXPECT_EQ(m.capabilities(), 0u);
	EXPECT_TRUE(m.m_moistureStorage.m_modelData.empty());
	EXPECT_EQ(m.m_paraStorage[MM::Material::MP_RHO].value, 0);
}

TEST(Material, CopiesAreIndependentValues) {
	const MM::Material original = filledMaterial();
	MM::Material copy(original);
	expectSame(copy, original);
	MM::Material assigned;
	assigned = original;
	expectSame(assigned, original);

	// Changing a table value and a model-data string in the copy must leave the original with the
	// values filledMaterial gave it. This shows that function tables and model data are not shared
	// between copies.
	copy.m_moistureTransport[MM::MD_W].m_functions[0].m_y[0] = -11;
	copy.m_moistureStorage.m_modelData["GAUSS"].m_strings["GAUSS_Si"] = "7";
	EXPECT_EQ(original.m_moistureTransport[MM::MD_W].m_functions[0].m_y[0], -12);
	EXPECT_EQ(original.m_moistureStorage.m_modelData.at("GAUSS").strings("GAUSS_Si"), "6");
	EXPECT_EQ(original.m_capabilities, 9u);
}

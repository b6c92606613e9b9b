/*
 * Tests what a Material goes through after reading. It checks the capability bits derived from
 * identification flags and the functions present, THETA_80 from the retention curve at 80 %
 * relative humidity, and completeness checks per transport direction. It also checks the order of
 * initialization messages, how prepareCalculation wraps a failure, rereading into the same object
 * and whether copies evaluate the same. Materials come from fixture files or from the PLASTER text
 * joined with the STORAGE and LIQUID_TABLE sections, and CaptureMessages collects the progress and
 * warning messages the checks inspect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../support/CaptureMessages.h"
#include "../support/Thrown.h"
#include "MaterialTestSupport.h"
#include "mm/MM_Material.h"
#include "mm/MM_MaterialComparison.h"

using material_test::fixture;
using material_test::PLASTER;
using MM::Material;
using testing_support::CaptureMessages;

namespace {

// Short names for the four capability bits, combined with | in the expected values.
const unsigned int HEAT = Material::CAP_HEAT_TRANSPORT;
const unsigned int VAPOR = Material::CAP_VAPOR_TRANSPORT;
const unsigned int LIQUID = Material::CAP_LIQUID_TRANSPORT;
const unsigned int AIRFLOW = Material::CAP_AIR_TRANSPORT;

/// Liquid pressure [Pa] in equilibrium with 80 % RH at 293.15 K (Kelvin's law).
const double PL_80 = std::log(0.8) * 1000 * 461.89 * 293.15;


// A retention curve as a table, with the argument values in the first row and water contents
// falling from 0.25 to 0 in the second.
const char* const STORAGE = R"([MOISTURE_STORAGE]
  FUNCTION                 = Theta_l(pC)_de
    0     4     6     8     12
    0.25  0.2   0.1   0.02  0
)";

// A liquid conductivity table in log form over water content. With STORAGE it lets the liquid bit
// be granted, and without it the bit is not.
const char* const LIQUID_TABLE = R"([MOISTURE_TRANSPORT]
  FUNCTION                 = lgKl(Theta_l)
    0     0.1   0.25
    -18   -12   -8
)";

// Builds a material from section text in memory, so tests can combine sections without a fixture
// file.
Material fromText(const std::string& text) {
	Material m;
	m.fromString(text, false);
	return m;
}

/// Standard normal distribution function.
double Phi(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

} // namespace

TEST(MaterialPreparation, CapabilitiesOfTheFixtures) {
	CaptureMessages capture;
	struct Case {
		const char* name;
		unsigned int capabilities;
	};
	const Case cases[] = {
	    {"solid_brick_1001.m6", HEAT | VAPOR | LIQUID | AIRFLOW},
	    {"mineral_wool_1002.m6", HEAT | VAPOR | AIRFLOW}, // water-tight
	    {"concrete_1003.m6", HEAT | VAPOR | LIQUID | AIRFLOW},
	    {"vapour_retarder_1004.m6", HEAT | VAPOR},     // air-tight and water-tight
	    {"air_layer_1005.m6", HEAT | VAPOR | AIRFLOW}, // air: no liquid water
	    {"lime_plaster_1006.mat", HEAT | VAPOR | LIQUID | AIRFLOW},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Material m;
		m.read(fixture(c.name));
		// capabilities() and getCapabilities() must agree after reading, though on a record that
		// was never read they differ.
		EXPECT_EQ(m.capabilities(), c.capabilities);
		EXPECT_EQ(m.getCapabilities(), c.capabilities);
	}
}

TEST(MaterialPreparation, ClearedRecordCapabilities) {
	Material m;
	EXPECT_EQ(m.capabilities(), 0u);
	// no direction in question, no storage, no flags
	EXPECT_EQ(m.getCapabilities(), HEAT | AIRFLOW);
	m.m_identification.m_flags = MM::MaterialIdentification::AIR;
	// AIR grants vapour transport even without a storage function.
	EXPECT_EQ(m.getCapabilities(), HEAT | AIRFLOW | VAPOR);
	m.m_identification.m_flags |=
	    MM::MaterialIdentification::AIR_TIGHT | MM::MaterialIdentification::VAPOR_TIGHT;
	// The tight flags override AIR, removing air flow and vapour and leaving only heat.
	EXPECT_EQ(m.getCapabilities(), HEAT);
}

TEST(MaterialPreparation, Theta80FromTheRetentionCurve) {
	CaptureMessages capture;
	Material brick;
	brick.read(fixture("solid_brick_1001.m6"));
	// ln(0.8)·1000·461.89·293.15 gives about -3.0214e7 Pa, and this check guards the constant the
	// rest of the test uses.
	EXPECT_NEAR(PL_80, -30214318.2, 0.1);
	const ARX::Parameter& theta80 = brick.m_paraStorage[Material::MP_THETA_80];
	EXPECT_EQ(theta80.name, "THETA_80");
	EXPECT_EQ(theta80.IO_unit.name(), "m3/m3");
	// THETA_80 is filled with the storage function's own value at PL_80 and 293.15 K.
	EXPECT_DOUBLE_EQ(theta80.value, brick.m_moistureStorage.Thetal_pl(PL_80, 293.15));

	// the brick's bimodal GAUSS curve at pC = 3.0214e7 Pa, integrated here
	// in closed form: theta = THETA_EFF * (1 - sum w_i (Phi((x - c_i)/s_i) - Phi(-c_i/s_i)))
	const double w[2] = {0.8, 0.2};
	const double r[2] = {2e-6, 5e-8};
	const double s[2] = {0.5, 0.7};
	const double x = std::log10(-PL_80);
	double drained = 0;
	for (int i = 0; i < 2; ++i) {
		// The centre of each mode is log10(0.152 / r). For r = 2e-6 that is log10(76000) ≈ 4.88,
		// and for 5e-8 it is about 6.48.
		const double c = std::log10(0.152 / r[i]);
		// Subtracting Phi(-c/s) makes each mode's drained share zero at x = 0.
		drained += w[i] * (Phi((x - c) / s[i]) - Phi(-c / s[i]));
	}
	EXPECT_NEAR(theta80.value, 0.32 * (1 - drained), 2e-5);

	// a material that gives THETA_80 keeps it
	Material concrete;
	concrete.read(fixture("concrete_1003.m6"));
	// Preparation does not overwrite a THETA_80 given in the file.
	EXPECT_DOUBLE_EQ(concrete.m_paraStorage[Material::MP_THETA_80].value, 0.062);

	// air has no storage function: THETA_80 stays unset
	Material air;
	air.read(fixture("air_layer_1005.m6"));
	// An unset parameter is recognised by its empty name.
	EXPECT_TRUE(air.m_paraStorage[Material::MP_THETA_80].name.empty());
	EXPECT_EQ(air.m_moistureStorage.m_storageType, MM::MoistureStorage::MST_NONE);
	// the air flow model gave the air its pore volume
	EXPECT_DOUBLE_EQ(air.m_paraStorage[Material::MP_THETA_POR].value, 1);
}

TEST(MaterialPreparation, MoistureBitsNeedAStorageFunction) {
	CaptureMessages capture;
	const Material withStorage = fromText(std::string(PLASTER) + STORAGE + LIQUID_TABLE);
	EXPECT_EQ(withStorage.capabilities(), HEAT | VAPOR | LIQUID | AIRFLOW);

	// the same transport data without a retention curve
	const Material without = fromText(std::string(PLASTER) + LIQUID_TABLE);
	EXPECT_EQ(without.m_moistureStorage.m_storageType, MM::MoistureStorage::MST_NONE);
	EXPECT_EQ(without.capabilities(), HEAT | AIRFLOW);
	EXPECT_TRUE(without.m_paraStorage[Material::MP_THETA_80].name.empty());
}

TEST(MaterialPreparation, EveryDirectionMustBeComplete) {
	CaptureMessages capture;
	// A V-direction heat table alone switches the material to anisotropy V. Without the V base
	// parameters, V's lambda model stays TM_NONE while U's is standard.
	const std::string v = "[HEAT_TRANSPORT_V]\n  FUNCTION = lambda(T)\n    0 20\n    0.5 0.52\n";
	// V sections but no LAMBDA_V, MEW_V, KG_V
	const Material m = fromText(std::string(PLASTER) + STORAGE + LIQUID_TABLE + v);
	EXPECT_EQ(m.m_anisotropy, MM::MD_V);
	EXPECT_EQ(m.m_thermalTransport[MM::MD_U].m_lambdaModel, MM::ThermalTransport::TM_STANDARD);
	EXPECT_EQ(m.m_thermalTransport[MM::MD_V].m_lambdaModel, MM::ThermalTransport::TM_NONE);
	// One incomplete direction removes the heat bit for the whole material, although U is
	// complete.
	EXPECT_EQ(m.capabilities() & HEAT, 0u);
	// a missing KG_V makes the whole material air-tight
	EXPECT_NE(m.m_identification.m_flags & MM::MaterialIdentification::AIR_TIGHT, 0u);
	EXPECT_EQ(m.capabilities() & AIRFLOW, 0u);
	EXPECT_TRUE(capture.contains("No KG in base parameter section given. Material is set to air tight.",
	                             ARX::MSG_WARNING));
}

TEST(MaterialPreparation, GroupsArePreparedInOrder) {
	CaptureMessages capture;
	Material m;
	m.read(fixture("mineral_wool_1002.m6"));
	std::vector<std::string> steps;
	// Only messages starting with these texts are kept, so other progress output does not disturb
	// the list.
	for (const testing_support::CapturedMessage& msg : capture.ofType(ARX::MSG_PROGRESS))
		if (msg.text.find("Preparing material") == 0 || msg.text.find("Initializing") == 0)
			steps.push_back(msg.text);
	// The material is announced first and moisture storage is initialized once. Then the air,
	// thermal and moisture transport group runs twice, in the same order each time.
	const std::vector<std::string> expected = {
	    "Preparing material 'Mineral wool lamella board' ID: 1002 for calculation.\n",
	    "Initializing moisture storage functions.\n",
	    "Initializing air transport functions.\n",
	    "Initializing thermal transport functions.\n",
	    "Initializing moisture transport functions.\n",
	    "Initializing air transport functions.\n",
	    "Initializing thermal transport functions.\n",
	    "Initializing moisture transport functions.\n",
	};
	EXPECT_EQ(steps, expected);
}

TEST(MaterialPreparation, NameWithoutLanguageIsShown) {
	// the older form gives the name without a language identifier
	CaptureMessages capture;
	Material m;
	m.read(fixture("lime_plaster_1006.mat"));
	EXPECT_TRUE(capture.contains("Preparing material 'Lime plaster' ID: 1006 for calculation.\n",
	                             ARX::MSG_PROGRESS))
	    << capture.joined(ARX::MSG_PROGRESS);
}

TEST(MaterialPreparation, FailureKeepsTheCauseAndTheStoredCapabilities) {
	CaptureMessages capture;
	Material m = fromText(std::string(PLASTER) + STORAGE + LIQUID_TABLE);
	const unsigned int before = m.capabilities();
	// a relative conductivity table without KLEFF cannot be scaled
	m.m_moistureTransport[MM::MD_U].m_functions[MM::MoistureTransport::F_lgKl].read("0 0.5 1", "-8 -3 0");
	// The capture's indentation is noted to check that a failing preparation restores it.
	const int indentation = capture.m_indentation;
	const ARX::Exception ex = testing_support::thrown([&] { m.prepareCalculation(); });
	std::vector<std::string> stack;
	for (const ARX::Exception::MsgInfo& e : ex.entries())
		stack.push_back(e.what);
	ASSERT_GE(stack.size(), 2u);
	EXPECT_EQ(stack.front(), "Require KLEFF parameter for denormalization of Kl_Thetal spline.");
	EXPECT_EQ(stack.back(), "Error initializing material 'Test plaster'.");
	EXPECT_EQ(ex.location(), "[Material::prepareCalculation]");
	// A failed preparation leaves the capabilities the earlier successful one stored.
	EXPECT_EQ(m.capabilities(), before);
	EXPECT_EQ(capture.m_indentation, indentation);
}

TEST(MaterialPreparation, RereadingLeavesNothingOfTheEarlierMaterial) {
	CaptureMessages capture;
	Material m;
	m.read(fixture("concrete_1003.m6"));
	// A second read into the same object must reset every group, or the concrete's functions,
	// models and ALPHA would remain beside the foil's data.
	m.read(fixture("vapour_retarder_1004.m6"));
	// groups that the foil does not have keep nothing of the concrete
	EXPECT_EQ(m.m_thermalStorage.m_functions[MM::ThermalStorage::F_u_T].size(), 0u);
	EXPECT_EQ(m.m_thermalStorage.m_functions[MM::ThermalStorage::F_T_u].size(), 0u);
	EXPECT_EQ(m.m_moistureStorage.m_functions[MM::MoistureStorage::F_Theta_l_pC_de].size(), 0u);
	EXPECT_EQ(m.m_moistureTransport[MM::MD_U].m_functions[MM::MoistureTransport::F_lgDl].size(), 0u);
	EXPECT_EQ(m.m_moistureTransport[MM::MD_U].m_liquidModel, MM::MoistureTransport::LM_NONE);
	EXPECT_EQ(m.m_paraMechanical[Material::MP_ALPHA].name, "");
	EXPECT_EQ(m.m_identification.m_category.m_first, MM::MaterialCategory::FOILS);

	m.read(fixture("air_layer_1005.m6"));
	// Reading the air layer afterwards leaves the vapour contact resistance model constant.
	EXPECT_TRUE(m.m_vaporContactResistanceModel.isConstant());
}

TEST(MaterialPreparation, CopyEvaluatesLikeTheOriginal) {
	CaptureMessages capture;
	Material original;
	original.read(fixture("solid_brick_1001.m6"));
	const Material copy(original);
	EXPECT_EQ(copy, original);
	// EXPECT_EQ without a tolerance demands identical doubles from the copy for pressures from
	// -1e9 to -10 Pa.
	for (double pl : {-1e9, -3e7, -1e5, -1e3, -10.0}) {
		SCOPED_TRACE(pl);
		const double theta = original.m_moistureStorage.Thetal_pl(pl, 293.15);
		EXPECT_EQ(copy.m_moistureStorage.Thetal_pl(pl, 293.15), theta);
		// Each transport function is evaluated at the water content the storage function gave for
		// that pressure.
		EXPECT_EQ(copy.m_moistureTransport[MM::MD_U].Kl_Thetal(theta),
		          original.m_moistureTransport[MM::MD_U].Kl_Thetal(theta));
		EXPECT_EQ(copy.m_moistureTransport[MM::MD_U].Psi_Thetal(theta),
		          original.m_moistureTransport[MM::MD_U].Psi_Thetal(theta));
		EXPECT_EQ(copy.m_thermalTransport[MM::MD_U].lambda(theta, 283.15, 0),
		          original.m_thermalTransport[MM::MD_U].lambda(theta, 283.15, 0));
		EXPECT_EQ(copy.m_airTransport[MM::MD_U].Kg_Thetal(theta),
		          original.m_airTransport[MM::MD_U].Kg_Thetal(theta));
	}
}

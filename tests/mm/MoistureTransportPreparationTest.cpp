// Preparation of the moisture transport functions: denormalisation, choice of
// the liquid and vapour models, limit and monotony checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/MessageHandler.h"
#include "mm/MM_Material.h"
#include "tests/support/CaptureMessages.h"

using MM::Material;
using MM::MaterialIdentification;
using MM::MoistureTransport;
using testing_support::CaptureMessages;

namespace {

std::vector<std::string> stack(const ARX::Exception& ex) {
	std::vector<std::string> texts;
	for (const auto& e : ex.entries())
		texts.push_back(e.what);
	return texts;
}

double stillAirKv(double mew) { return 2.662e-05 / (mew * 461.89 * 296.15); }

/// A material with porosity 0.4, effective saturation 0.3 and the
/// transport base parameters KLEFF 1e-9 s, DLEFF 1e-7 m2/s, MEW 5.
Material baseMaterial() {
	Material m;
	m.m_paraStorage[Material::MP_THETA_POR].set("THETA_POR", 0.4);
	m.m_paraStorage[Material::MP_THETA_EFF].set("THETA_EFF", 0.3);
	m.m_paraTransport[Material::MP_KLEFF].set("KLEFF", 1e-9);
	m.m_paraTransport[Material::MP_DLEFF].set("DLEFF", 1e-7);
	m.m_paraTransport[Material::MP_MEW].set("MEW", 5);
	return m;
}

MoistureTransport& transport(Material& m, MM::MaterialDirection d = MM::MD_U) {
	return m.m_moistureTransport[d];
}

int indentation() { return ARX::MessageHandlerRegistry::instance().msgHandler()->m_indentation; }

} // namespace

// ---- denormalisation ----

TEST(MoistureTransportPreparation, NormalisedTablesBecomeAbsolute) {
	Material m = baseMaterial();
	MoistureTransport& t = transport(m);
	t.m_functions[MoistureTransport::F_lgKl].read("0 0.5 1", "-8 -3 0");
	t.m_functions[MoistureTransport::F_lgDl].read("0.0005 1.0005", "-6 0.0005");
	t.m_functions[MoistureTransport::F_lgKv].read("0 1", "0 -6");
	CaptureMessages messages;
	t.denormalize(&m);

	const auto& kl = t.m_functions[MoistureTransport::F_lgKl];
	EXPECT_EQ(kl.m_x, (std::vector<double>{0, 0.15, 0.3})); // x THETA_EFF
	ASSERT_EQ(kl.m_y.size(), 3u);
	EXPECT_NEAR(kl.m_y[0], -17, 1e-12); // + log10(KLEFF)
	EXPECT_NEAR(kl.m_y[1], -12, 1e-12);
	EXPECT_NEAR(kl.m_y[2], -9, 1e-12);
	EXPECT_NEAR(t.Kl_Thetal(0.3), 1e-9, 1e-21); // KLEFF at effective saturation

	const auto& dl = t.m_functions[MoistureTransport::F_lgDl];
	EXPECT_NEAR(dl.m_x[1], 0.3 * 1.0005, 1e-15);
	EXPECT_NEAR(dl.m_y[0], -13, 1e-12);

	const auto& kv = t.m_functions[MoistureTransport::F_lgKv];
	EXPECT_EQ(kv.m_x, (std::vector<double>{0, 0.4})); // x THETA_POR
	EXPECT_NEAR(kv.m_y[0], std::log10(stillAirKv(5)), 1e-12);
	EXPECT_NEAR(kv.m_y[1], std::log10(stillAirKv(5)) - 6, 1e-12);

	const auto progress = messages.ofType(ARX::MSG_PROGRESS);
	ASSERT_EQ(progress.size(), 3u);
	EXPECT_EQ(progress[0].text, "Denormalizing Kl(Theta_l) spline.\n");
	EXPECT_EQ(progress[1].text, "Denormalizing Dl(Theta_l) spline.\n");
	EXPECT_EQ(progress[2].text, "Denormalizing Kv(Theta_l) spline.\n");
	EXPECT_EQ(progress[0].location, "[MoistureTransport::denormalize]");

	// a second run leaves the absolute tables alone
	const std::vector<double> before = kl.m_y;
	t.denormalize(&m);
	EXPECT_EQ(kl.m_y, before);
}

TEST(MoistureTransportPreparation, TablesThatFailTheNormalisedTestsAreLeftAlone) {
	struct Row {
		int f;
		const char* x;
		const char* y;
	} rows[] = {
	    {MoistureTransport::F_lgKl, "0 1", "-4.9 0"},      // first y above -5
	    {MoistureTransport::F_lgKl, "0 1", "-8 0.002"},    // does not end at 0
	    {MoistureTransport::F_lgKl, "0.002 1", "-8 0"},    // does not start at 0
	    {MoistureTransport::F_lgDl, "0 0.995", "-8 0"},    // does not end at 1
	    {MoistureTransport::F_lgKv, "0 1", "0 -4.9"},      // last y above -5
	    {MoistureTransport::F_lgKv, "0 1", "-6 0"},        // the conductivity form
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(std::string(r.x) + " / " + r.y);
		Material m; // no base parameters at all: any attempt would throw
		MoistureTransport& t = transport(m);
		t.m_functions[r.f].read(r.x, r.y);
		const ARX::LinearSpline before = t.m_functions[r.f];
		t.denormalize(&m);
		EXPECT_EQ(t.m_functions[r.f].m_x, before.m_x);
		EXPECT_EQ(t.m_functions[r.f].m_y, before.m_y);
	}
}

TEST(MoistureTransportPreparation, NormalisedTableWithoutUsableBaseParameterFails) {
	struct Row {
		int f;
		const char* y;
		Material::ParaTransport para;
		bool set;
		double value;
		const char* text;
	} rows[] = {
	    {MoistureTransport::F_lgKl, "-8 0", Material::MP_KLEFF, false, 0,
	     "Require KLEFF parameter for denormalization of Kl_Thetal spline."},
	    {MoistureTransport::F_lgKl, "-8 0", Material::MP_KLEFF, true, -1e-9,
	     "Invalid KLEFF value (-1e-09 s) for denormalization of Kl_Thetal spline, must be > 0 s."},
	    {MoistureTransport::F_lgDl, "-8 0", Material::MP_DLEFF, false, 0,
	     "Require DLEFF parameter for denormalization of Dl_Thetal spline."},
	    {MoistureTransport::F_lgDl, "-8 0", Material::MP_DLEFF, true, 0,
	     "Invalid DLEFF value (0 m2/s) for denormalization of Dl_Thetal spline, must be > 0 m2/s."},
	    {MoistureTransport::F_lgKv, "0 -8", Material::MP_MEW, false, 0,
	     "Require MEW parameter for denormalization of Kv_Thetal spline."},
	    {MoistureTransport::F_lgKv, "0 -8", Material::MP_MEW, true, -2,
	     "Invalid MEW value (-2 -) for denormalization of Kv_Thetal spline, must be > 0."},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		Material m = baseMaterial();
		m.m_paraTransport[r.para].clear();
		if (r.set)
			m.m_paraTransport[r.para].set("X", r.value);
		MoistureTransport& t = transport(m);
		t.m_functions[r.f].read("0 1", r.y);
		const int level = indentation();
		try {
			t.prepareCalculation(&m, MM::MD_U);
			FAIL() << "no exception";
		}
		catch (ARX::Exception& ex) {
			EXPECT_EQ(stack(ex), (std::vector<std::string>{
			                         r.text, "Error initializing moisture transport functionality for calculation."}));
			EXPECT_EQ(ex.entries().front().location, "[MoistureTransport::denormalize]");
			EXPECT_EQ(ex.location(), "[MoistureTransport::prepareCalculation]");
		}
		EXPECT_EQ(indentation(), level);
	}
}

// ---- choice of the models ----

TEST(MoistureTransportPreparation, VaporModelFollowsFlagsTablesAndParameters) {
	struct Row {
		const char* name;
		std::uint32_t flags;
		bool lgKv, mewRH;
		MM::MaterialDirection direction;
		std::int32_t liquid, vapor;
		double thetaPor;
	} rows[] = {
	    {"air with mew(RH)", MaterialIdentification::AIR, false, true, MM::MD_U, MoistureTransport::LM_NONE,
	     MoistureTransport::VM_MEW_RH, 1},
	    {"vapour tight", MaterialIdentification::VAPOR_TIGHT | MaterialIdentification::WATER_TIGHT, true, true,
	     MM::MD_U, MoistureTransport::LM_NONE, MoistureTransport::VM_NONE, 0},
	    {"lgKv before mew(RH)", MaterialIdentification::WATER_TIGHT, true, true, MM::MD_U,
	     MoistureTransport::LM_NONE, MoistureTransport::VM_KV_SPLINE, 0.4},
	    {"constant mew", MaterialIdentification::WATER_TIGHT, false, false, MM::MD_U, MoistureTransport::LM_NONE,
	     MoistureTransport::VM_MEW_CONST, 0.4},
	    {"no liquid table: nothing at all", 0, true, true, MM::MD_U, MoistureTransport::LM_NONE,
	     MoistureTransport::VM_NONE, 0},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		Material m = baseMaterial();
		m.m_identification.m_flags = r.flags;
		MoistureTransport& t = transport(m, r.direction);
		if (r.lgKv)
			t.m_functions[MoistureTransport::F_lgKv].read("0 0.4", "-10 -12");
		if (r.mewRH)
			t.m_functions[MoistureTransport::F_mew_RH].read("0 1", "10 5");
		t.m_thetaPor = 0;
		CaptureMessages messages;
		t.prepareCalculation(&m, r.direction);
		EXPECT_EQ(t.m_liquidModel, r.liquid);
		EXPECT_EQ(t.m_vaporModel, r.vapor);
		EXPECT_EQ(t.m_thetaPor, r.thetaPor);
		EXPECT_TRUE(messages.ofType(ARX::MSG_WARNING).empty()) << messages.joined(ARX::MSG_WARNING);
		ASSERT_FALSE(messages.messages().empty());
		EXPECT_EQ(messages.messages()[0].text, "Initializing moisture transport functions.\n");
		EXPECT_EQ(messages.messages()[0].verbosityLevel, 3);
	}
}

TEST(MoistureTransportPreparation, AirNeedsNoPorosity) {
	Material m; // no base parameters
	m.m_identification.m_flags = MaterialIdentification::AIR;
	MoistureTransport& t = transport(m);
	t.m_functions[MoistureTransport::F_mew_RH].read("0 1", "1 1");
	t.prepareCalculation(&m, MM::MD_U);
	EXPECT_EQ(t.m_vaporModel, MoistureTransport::VM_MEW_RH);
	EXPECT_EQ(t.m_thetaPor, 1.0);
	EXPECT_NEAR(t.Kv_Thetal(0, 0.5), stillAirKv(1), 1e-12 * stillAirKv(1));
}

TEST(MoistureTransportPreparation, ConstantMewIsTakenPerDirection) {
	Material m = baseMaterial();
	m.m_identification.m_flags = MaterialIdentification::WATER_TIGHT;
	m.m_paraTransport[Material::MP_MEW_V].set("MEW_V", 20);
	m.m_paraTransport[Material::MP_MEW_W].set("MEW_W", 40);
	const double expected[] = {5, 20, 40};
	for (int d = MM::MD_U; d <= MM::MD_W; ++d) {
		SCOPED_TRACE(d);
		MoistureTransport& t = transport(m, MM::MaterialDirection(d));
		t.prepareCalculation(&m, MM::MaterialDirection(d));
		EXPECT_EQ(t.m_vaporModel, MoistureTransport::VM_MEW_CONST);
		EXPECT_EQ(t.m_mew, expected[d]);
		EXPECT_NEAR(t.Kv_Thetal(0, 0.5), stillAirKv(expected[d]), 1e-12 * stillAirKv(expected[d]));
	}

	// a missing MEW_V: warned about, no vapour transport in that direction
	m.m_paraTransport[Material::MP_MEW_V].clear();
	CaptureMessages messages;
	transport(m, MM::MD_V).prepareCalculation(&m, MM::MD_V);
	EXPECT_EQ(transport(m, MM::MD_V).m_vaporModel, MoistureTransport::VM_NONE);
	EXPECT_TRUE(messages.contains("Parameter MEW_V missing for standard vapor diffusion model.", ARX::MSG_WARNING))
	    << messages.joined(ARX::MSG_WARNING);

	// a porosity out of range: the same
	Material noPor = baseMaterial();
	noPor.m_identification.m_flags = MaterialIdentification::WATER_TIGHT;
	noPor.m_paraStorage[Material::MP_THETA_POR].set("THETA_POR", 0);
	messages.clear();
	transport(noPor).prepareCalculation(&noPor, MM::MD_U);
	EXPECT_EQ(transport(noPor).m_vaporModel, MoistureTransport::VM_NONE);
	EXPECT_EQ(messages.ofType(ARX::MSG_WARNING).size(), 1u);

	// constant mew outside the three directions
	try {
		transport(m).prepareCalculation(&m, MM::MD_NONE);
		FAIL() << "no exception";
	}
	catch (ARX::Exception& ex) {
		EXPECT_EQ(stack(ex), (std::vector<std::string>{"Invalid value for material direction.",
		                                               "Error initializing moisture transport functionality for "
		                                               "calculation."}));
	}
}

TEST(MoistureTransportPreparation, NonPositiveMewIsRejected) {
	struct Row {
		const char* y;
		const char* text;
	} rows[] = {
	    {"10 0", "Invalid vapor diffusion resistance factor 0 at RH = 1 in function 'mew(RH)', must be > 0."},
	    {"-3 5", "Invalid vapor diffusion resistance factor -3 at RH = 0 in function 'mew(RH)', must be > 0."},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.y);
		Material m = baseMaterial();
		m.m_identification.m_flags = MaterialIdentification::WATER_TIGHT;
		MoistureTransport& t = transport(m);
		t.m_functions[MoistureTransport::F_mew_RH].read("0 1", r.y);
		try {
			t.prepareCalculation(&m, MM::MD_U);
			FAIL() << "no exception";
		}
		catch (ARX::Exception& ex) {
			EXPECT_EQ(stack(ex), (std::vector<std::string>{
			                         r.text, "Error initializing moisture transport functionality for calculation."}));
			EXPECT_EQ(ex.entries().front().location, "[MoistureTransport::checkLimits]");
		}
	}

	// a constant mew that slipped through is caught as well
	MoistureTransport t;
	t.m_vaporModel = MoistureTransport::VM_MEW_CONST;
	t.m_mew = 0;
	EXPECT_THROW(t.checkLimits(nullptr), ARX::Exception);
	t.m_mew = 1e-3;
	EXPECT_TRUE(t.checkLimits(nullptr));
}

// ---- monotony of the liquid function ----

TEST(MoistureTransportPreparation, FallingLiquidFunctionIsReportedOnce) {
	Material m = baseMaterial();
	m.m_filename = ARX::Path("/data/materials/Brick_17.m6");
	MoistureTransport& t = transport(m);
	// flat interval 1 passes; intervals 2 and 4 fall, only the first is named
	t.m_functions[MoistureTransport::F_lgKl].read("0 0.1 0.2 0.3 0.4 0.5", "-12 -11 -11 -11.5 -10 -10.5");
	t.m_functions[MoistureTransport::F_lgDl] = t.m_functions[MoistureTransport::F_lgKl];
	struct Row {
		std::int32_t model;
		const char* text;
	} rows[] = {
	    {MoistureTransport::LM_KL, "Invalid spline data for lgKl(Thetal), found negative slope in interval #2."},
	    {MoistureTransport::LM_DL, "Invalid spline data for lgDl(Thetal), found negative slope in interval #2."},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		t.m_liquidModel = r.model;
		CaptureMessages messages;
		t.checkLiquidFunctionMonotony(&m);
		const auto warnings = messages.ofType(ARX::MSG_WARNING);
		ASSERT_EQ(warnings.size(), 1u);
		EXPECT_EQ(warnings[0].text.rfind("Check for monotonic liquid conductivity function failed for material '", 0),
		          0u);
		EXPECT_NE(warnings[0].text.find(r.text), std::string::npos) << warnings[0].text;
		EXPECT_EQ(warnings[0].verbosityLevel, 1);
		EXPECT_EQ(warnings[0].location, "[MoistureTransport::checkLiquidFunctionMonotony]");
		if (r.model == MoistureTransport::LM_DL) {
			EXPECT_NE(warnings[0].text.find("'Brick_17.m6'"), std::string::npos) << warnings[0].text;
		}

		Material::m_useStrictConsistencyChecking = true;
		EXPECT_THROW(t.checkLiquidFunctionMonotony(&m), ARX::Exception);
		Material::m_useStrictConsistencyChecking = false;
	}

	// a material embedded in a project has no file name: no failure
	m.m_filename = ARX::Path();
	CaptureMessages messages;
	EXPECT_NO_THROW(t.checkLiquidFunctionMonotony(&m));
	EXPECT_EQ(messages.ofType(ARX::MSG_WARNING).size(), 1u);

	// rising and flat tables pass
	t.m_functions[MoistureTransport::F_lgDl].read("0 0.1 0.2", "-12 -12 -8");
	messages.clear();
	t.checkLiquidFunctionMonotony(&m);
	EXPECT_TRUE(messages.ofType(ARX::MSG_WARNING).empty());
}

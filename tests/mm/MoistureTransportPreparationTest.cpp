// Preparation of the moisture transport functions: denormalisation, choice of
// the liquid and vapour models, limit and monotony checks.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/MessageHandler.h"
#include "mm/MM_Material.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using MM::Material;
using MM::MaterialIdentification;
using MM::MoistureTransport;
using testing_support::CaptureMessages;
using testing_support::stack;

namespace {

// Returns the vapour conductivity that the tests expect for a constant resistance factor mew. It
// divides a fixed constant by mew · 461.89 · 296.15, so the result falls inversely with mew: mew 5
// gives one fifth of the value for mew 1. Denormalised lgKv tables are compared against its log10,
// and Kv_Thetal results against the value itself.
double stillAirKv(double mew) { return 2.662e-05 / (mew * 461.89 * 296.15); }

/// A material with porosity 0.4, effective saturation 0.3 and the
/// transport base parameters KLEFF 1e-9 s, DLEFF 1e-7 m2/s, MEW 5.
Material baseMaterial() {
	// Each parameter is set under its own keyword. Tests that need a missing or invalid parameter
	// clear it afterwards, or overwrite it, on their own copy.
	Material m;
	m.m_paraStorage[Material::MP_THETA_POR].set("THETA_POR", 0.4);
	m.m_paraStorage[Material::MP_THETA_EFF].set("THETA_EFF", 0.3);
	m.m_paraTransport[Material::MP_KLEFF].set("KLEFF", 1e-9);
	m.m_paraTransport[Material::MP_DLEFF].set("DLEFF", 1e-7);
	m.m_paraTransport[Material::MP_MEW].set("MEW", 5);
	return m;
}

// Returns a reference into the material's per-direction array, so reading tables and preparing act
// on the material's own transport object and not on a copy.
MoistureTransport& transport(Material& m, MM::MaterialDirection d = MM::MD_U) {
	return m.m_moistureTransport[d];
}

// Failure tests compare this before and after a throw to show that an exception thrown out of
// preparation leaves the message handler's indentation where it was.
int indentation() { return ARX::MessageHandlerRegistry::instance().msgHandler()->m_indentation; }

} // namespace

// ---- denormalisation ----

TEST(MoistureTransportPreparation, NormalisedTablesBecomeAbsolute) {
	Material m = baseMaterial();
	MoistureTransport& t = transport(m);
	// A normalised Kl table: x runs from 0 to 1 and y ends at 0. Denormalising multiplies x by
	// THETA_EFF 0.3 and adds log10(KLEFF) = -9, so the middle point (0.5, -3) becomes (0.15, -12).
	t.m_functions[MoistureTransport::F_lgKl].read("0 0.5 1", "-8 -3 0");
	// x starts at 0.0005 and ends at 1.0005, and the last y is 0.0005. All lie inside the 0.001
	// tolerance, so the table still counts as normalised. Its first y, -6, plus log10(DLEFF) = -7
	// gives -13.
	t.m_functions[MoistureTransport::F_lgDl].read("0.0005 1.0005", "-6 0.0005");
	// The normalised Kv form starts at y 0 and falls below -5. x is scaled by THETA_POR 0.4 and y
	// is shifted by log10(stillAirKv(MEW = 5)).
	t.m_functions[MoistureTransport::F_lgKv].read("0 1", "0 -6");
	CaptureMessages messages;
	t.denormalize(&m);

	const auto& kl = t.m_functions[MoistureTransport::F_lgKl];
	EXPECT_EQ(kl.m_x, (std::vector<double>{0, 0.15, 0.3})); // x THETA_EFF
	ASSERT_EQ(kl.m_y.size(), 3u);
	EXPECT_NEAR(kl.m_y[0], -17, 1e-12); // + log10(KLEFF)
	EXPECT_NEAR(kl.m_y[1], -12, 1e-12);
	EXPECT_NEAR(kl.m_y[2], -9, 1e-12);
	// At the effective saturation the table's y is 0 - 9, so Kl_Thetal gives 10^-9, which is KLEFF
	// itself.
	EXPECT_NEAR(t.Kl_Thetal(0.3), 1e-9, 1e-21); // KLEFF at effective saturation

	const auto& dl = t.m_functions[MoistureTransport::F_lgDl];
	// The tolerated end 1.0005 is scaled as it stands (0.3 · 1.0005 = 0.30015) and is not first
	// rounded to 1.
	EXPECT_NEAR(dl.m_x[1], 0.3 * 1.0005, 1e-15);
	EXPECT_NEAR(dl.m_y[0], -13, 1e-12);

	const auto& kv = t.m_functions[MoistureTransport::F_lgKv];
	EXPECT_EQ(kv.m_x, (std::vector<double>{0, 0.4})); // x THETA_POR
	EXPECT_NEAR(kv.m_y[0], std::log10(stillAirKv(5)), 1e-12);
	EXPECT_NEAR(kv.m_y[1], std::log10(stillAirKv(5)) - 6, 1e-12);

	// Exactly one progress line per denormalised table, in the order Kl, Dl, Kv.
	const auto progress = messages.ofType(ARX::MSG_PROGRESS);
	ASSERT_EQ(progress.size(), 3u);
	EXPECT_EQ(progress[0].text, "Denormalizing Kl(Theta_l) spline.\n");
	EXPECT_EQ(progress[1].text, "Denormalizing Dl(Theta_l) spline.\n");
	EXPECT_EQ(progress[2].text, "Denormalizing Kv(Theta_l) spline.\n");
	EXPECT_EQ(progress[0].location, "[MoistureTransport::denormalize]");

	// a second run leaves the absolute tables alone
	const std::vector<double> before = kl.m_y;
	// After the first run the Kl table ends at y = -9, not 0, so it no longer passes the
	// normalised test and is left unchanged.
	t.denormalize(&m);
	EXPECT_EQ(kl.m_y, before);
}

TEST(MoistureTransportPreparation, TablesThatFailTheNormalisedTestsAreLeftAlone) {
	// f selects the function slot; x and y are the whitespace-separated values read into it.
	struct Row {
		int f;
		const char* x;
		const char* y;
	} rows[] = {
	    {MoistureTransport::F_lgKl, "0 1", "-4.9 0"},   // first y above -5
	    {MoistureTransport::F_lgKl, "0 1", "-8 0.002"}, // does not end at 0
	    {MoistureTransport::F_lgKl, "0.002 1", "-8 0"}, // does not start at 0
	    {MoistureTransport::F_lgDl, "0 0.995", "-8 0"}, // does not end at 1
	    {MoistureTransport::F_lgKv, "0 1", "0 -4.9"},   // last y above -5
	    {MoistureTransport::F_lgKv, "0 1", "-6 0"},     // the conductivity form
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(std::string(r.x) + " / " + r.y);
		// If denormalize treated the table as normalised it would look for a missing parameter and
		// throw. So an unchanged table without an exception shows that the table was rejected by
		// the normalised tests.
		Material m; // no base parameters at all: any attempt would throw
		MoistureTransport& t = transport(m);
		t.m_functions[r.f].read(r.x, r.y);
		// A full copy of the spline, so that the comparison below does not read the object that
		// denormalize may have changed.
		const ARX::LinearSpline before = t.m_functions[r.f];
		t.denormalize(&m);
		EXPECT_EQ(t.m_functions[r.f].m_x, before.m_x);
		EXPECT_EQ(t.m_functions[r.f].m_y, before.m_y);
	}
}

TEST(MoistureTransportPreparation, TablesOnTheToleranceOfTheNormalisedTestsAreNormalised) {
	// "within 0.001" includes 0.001 itself
	struct Row {
		// Each row sits exactly on the 0.001 bound in one place: Kl's first x, Dl's last y, and
		// both Kv's first x and first y.
		int f;
		const char* x;
		const char* y;
	} rows[] = {
	    {MoistureTransport::F_lgKl, "0.001 1", "-8 0"},
	    {MoistureTransport::F_lgDl, "0 1", "-8 -0.001"},
	    {MoistureTransport::F_lgKv, "-0.001 1", "0.001 -8"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(std::string(r.x) + " / " + r.y);
		Material m = baseMaterial();
		MoistureTransport& t = transport(m);
		t.m_functions[r.f].read(r.x, r.y);
		CaptureMessages messages;
		t.denormalize(&m);
		// A single progress message shows that this table, and only this one, was denormalised.
		EXPECT_EQ(messages.ofType(ARX::MSG_PROGRESS).size(), 1u);
		// A denormalised last x is 1 multiplied by THETA_EFF (0.3) or THETA_POR (0.4), so it can
		// no longer be 1.
		EXPECT_NE(t.m_functions[r.f].m_x.back(), 1);
	}
}

TEST(MoistureTransportPreparation, NormalisedTableWithoutUsableBaseParameterFails) {
	// para is the parameter that is cleared. When set is true it is then stored again under the
	// key "X" with value. text is the innermost message expected from denormalize.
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
		// Clearing first and optionally re-setting separates the two failure kinds: a parameter
		// that is absent, and one that is present but not positive.
		m.m_paraTransport[r.para].clear();
		if (r.set)
			m.m_paraTransport[r.para].set("X", r.value);
		MoistureTransport& t = transport(m);
		t.m_functions[r.f].read("0 1", r.y);
		const int level = indentation();
		// denormalize runs inside prepareCalculation. Its error is wrapped by prepareCalculation's
		// own message, and stack lists the inner message first.
		const ARX::Exception ex = testing_support::thrown([&] { t.prepareCalculation(&m, MM::MD_U); });
		EXPECT_EQ(stack(ex),
		          (std::vector<std::string>{
		              r.text, "Error initializing moisture transport functionality for calculation."}));
		EXPECT_EQ(ex.entries().front().location, "[MoistureTransport::denormalize]");
		EXPECT_EQ(ex.location(), "[MoistureTransport::prepareCalculation]");
		// The indentation must be back at its starting level even though the exception left
		// prepareCalculation early.
		EXPECT_EQ(indentation(), level);
	}
}

// ---- choice of the models ----

TEST(MoistureTransportPreparation, VaporModelFollowsFlagsTablesAndParameters) {
	struct Row {
		// flags are the identification flags. lgKv and mewRH say which vapour tables are read.
		// liquid and vapor are the expected models. thetaPor is the m_thetaPor that preparation
		// should leave.
		const char* name;
		std::uint32_t flags;
		bool lgKv, mewRH;
		MM::MaterialDirection direction;
		std::int32_t liquid, vapor;
		double thetaPor;
	} rows[] = {
	    {"air with mew(RH)", MaterialIdentification::AIR, false, true, MM::MD_U, MoistureTransport::LM_NONE,
	     MoistureTransport::VM_MEW_RH, 1},
	    {"vapour tight", MaterialIdentification::VAPOR_TIGHT | MaterialIdentification::WATER_TIGHT, true,
	     true, MM::MD_U, MoistureTransport::LM_NONE, MoistureTransport::VM_NONE, 0},
	    {"lgKv before mew(RH)", MaterialIdentification::WATER_TIGHT, true, true, MM::MD_U,
	     MoistureTransport::LM_NONE, MoistureTransport::VM_KV_SPLINE, 0.4},
	    {"constant mew", MaterialIdentification::WATER_TIGHT, false, false, MM::MD_U,
	     MoistureTransport::LM_NONE, MoistureTransport::VM_MEW_CONST, 0.4},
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
		// Reset before each run, so the expected value shows what preparation itself stored: 1 for
		// air, THETA_POR 0.4 for the Kv spline and for constant mew, and 0 when vapour transport
		// is off.
		t.m_thetaPor = 0;
		CaptureMessages messages;
		t.prepareCalculation(&m, r.direction);
		EXPECT_EQ(t.m_liquidModel, r.liquid);
		EXPECT_EQ(t.m_vaporModel, r.vapor);
		EXPECT_EQ(t.m_thetaPor, r.thetaPor);
		// No row warns, so the row with flags 0 and no liquid table ends with VM_NONE silently,
		// even though both vapour tables are present.
		EXPECT_TRUE(messages.ofType(ARX::MSG_WARNING).empty()) << messages.joined(ARX::MSG_WARNING);
		ASSERT_FALSE(messages.messages().empty());
		// Preparation always starts by emitting this progress message at verbosity level 3.
		EXPECT_EQ(messages.messages()[0].text, "Initializing moisture transport functions.\n");
		EXPECT_EQ(messages.messages()[0].verbosityLevel, 3);
	}
}

TEST(MoistureTransportPreparation, AirNeedsNoPorosity) {
	// Air takes its porosity as 1 without reading THETA_POR, so preparation succeeds without any
	// storage parameters.
	Material m; // no base parameters
	m.m_identification.m_flags = MaterialIdentification::AIR;
	MoistureTransport& t = transport(m);
	t.m_functions[MoistureTransport::F_mew_RH].read("0 1", "1 1");
	t.prepareCalculation(&m, MM::MD_U);
	EXPECT_EQ(t.m_vaporModel, MoistureTransport::VM_MEW_RH);
	EXPECT_EQ(t.m_thetaPor, 1.0);
	// mew(RH) is 1 at every RH, so the vapour conductivity equals the still-air value for mew 1,
	// whatever the water content.
	EXPECT_NEAR(t.Kv_Thetal(0, 0.5), stillAirKv(1), 1e-12 * stillAirKv(1));
}

TEST(MoistureTransportPreparation, ConstantMewIsTakenPerDirection) {
	Material m = baseMaterial();
	m.m_identification.m_flags = MaterialIdentification::WATER_TIGHT;
	m.m_paraTransport[Material::MP_MEW_V].set("MEW_V", 20);
	m.m_paraTransport[Material::MP_MEW_W].set("MEW_W", 40);
	// Indexed by the direction value itself, so this relies on MD_U, MD_V and MD_W being 0, 1 and
	// 2. U reads MEW from baseMaterial, while V and W read MEW_V and MEW_W.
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
	// Without MEW_V the V direction falls back to VM_NONE with a warning and does not throw.
	transport(m, MM::MD_V).prepareCalculation(&m, MM::MD_V);
	EXPECT_EQ(transport(m, MM::MD_V).m_vaporModel, MoistureTransport::VM_NONE);
	EXPECT_TRUE(
	    messages.contains("Parameter MEW_V missing for standard vapor diffusion model.", ARX::MSG_WARNING))
	    << messages.joined(ARX::MSG_WARNING);

	// a porosity out of range: the same
	Material noPor = baseMaterial();
	noPor.m_identification.m_flags = MaterialIdentification::WATER_TIGHT;
	// A porosity of 0 is outside the accepted range. Constant mew is then dropped in the same way:
	// one warning and no vapour model.
	noPor.m_paraStorage[Material::MP_THETA_POR].set("THETA_POR", 0);
	messages.clear();
	transport(noPor).prepareCalculation(&noPor, MM::MD_U);
	EXPECT_EQ(transport(noPor).m_vaporModel, MoistureTransport::VM_NONE);
	EXPECT_EQ(messages.ofType(ARX::MSG_WARNING).size(), 1u);

	// constant mew outside the three directions
	const ARX::Exception ex =
	    testing_support::thrown([&] { transport(m).prepareCalculation(&m, MM::MD_NONE); });
	EXPECT_EQ(stack(ex), (std::vector<std::string>{"Invalid value for material direction.",
	                                               "Error initializing moisture transport functionality for "
	                                               "calculation."}));
}

TEST(MoistureTransportPreparation, NonPositiveMewIsRejected) {
	struct Row {
		const char* y;
		const char* text;
	} rows[] = {
	    {"10 0", "Invalid vapor diffusion resistance factor 0 at RH = 1 in function 'mew(RH)', must be > 0."},
	    {"-3 5",
	     "Invalid vapor diffusion resistance factor -3 at RH = 0 in function 'mew(RH)', must be > 0."},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.y);
		Material m = baseMaterial();
		m.m_identification.m_flags = MaterialIdentification::WATER_TIGHT;
		MoistureTransport& t = transport(m);
		t.m_functions[MoistureTransport::F_mew_RH].read("0 1", r.y);
		const ARX::Exception ex = testing_support::thrown([&] { t.prepareCalculation(&m, MM::MD_U); });
		EXPECT_EQ(stack(ex),
		          (std::vector<std::string>{
		              r.text, "Error initializing moisture transport functionality for calculation."}));
		EXPECT_EQ(ex.entries().front().location, "[MoistureTransport::checkLimits]");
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
	// Only the English part of the encoded name, "Solid brick", is expected in the message.
	m.m_identification.m_name.setEncodedString("de:Vollziegel|en:Solid brick");
	MoistureTransport& t = transport(m);
	// flat interval 1 passes; intervals 2 and 4 fall, only the first is named
	t.m_functions[MoistureTransport::F_lgKl].read("0 0.1 0.2 0.3 0.4 0.5", "-12 -11 -11 -11.5 -10 -10.5");
	// Dl gets identical data, so both rows differ only in which table the liquid model selects for
	// checking.
	t.m_functions[MoistureTransport::F_lgDl] = t.m_functions[MoistureTransport::F_lgKl];
	struct Row {
		std::int32_t model;
		const char* text;
	} rows[] = {
	    {MoistureTransport::LM_KL,
	     "Invalid spline data for lgKl(Thetal), found negative slope in interval #2."},
	    {MoistureTransport::LM_DL,
	     "Invalid spline data for lgDl(Thetal), found negative slope in interval #2."},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		// The liquid model decides which table is checked, so it is set directly here without
		// running preparation.
		t.m_liquidModel = r.model;
		CaptureMessages messages;
		t.checkLiquidFunctionMonotony(&m);
		const auto warnings = messages.ofType(ARX::MSG_WARNING);
		ASSERT_EQ(warnings.size(), 1u);
		// rfind with start position 0 works as a starts-with test on the warning text.
		EXPECT_EQ(warnings[0].text.rfind(
		              "Check for monotonic liquid conductivity function failed for material '", 0),
		          0u);
		EXPECT_NE(warnings[0].text.find(r.text), std::string::npos) << warnings[0].text;
		if (r.model == MoistureTransport::LM_KL) {
			EXPECT_EQ(warnings[0].text,
			          "Check for monotonic liquid conductivity function failed for material 'Solid "
			          "brick'. Invalid spline data for lgKl(Thetal), found negative slope in "
			          "interval #2.");
		}
		EXPECT_EQ(warnings[0].verbosityLevel, 1);
		EXPECT_EQ(warnings[0].location, "[MoistureTransport::checkLiquidFunctionMonotony]");
		if (r.model == MoistureTransport::LM_DL) {
			EXPECT_NE(warnings[0].text.find("'Brick_17.m6'"), std::string::npos) << warnings[0].text;
		}

		// The flag is static and shared by all materials. It is switched on only around the
		// throwing call and reset at once, so later checks and tests run non-strict.
		Material::m_useStrictConsistencyChecking = true;
		EXPECT_THROW(t.checkLiquidFunctionMonotony(&m), ARX::Exception);
		Material::m_useStrictConsistencyChecking = false;
	}

	// a material embedded in a project has no file name: its name stands in
	m.m_filename = ARX::Path();
	CaptureMessages messages;
	// Strict checking is off again here, so the same fault only warns.
	EXPECT_NO_THROW(t.checkLiquidFunctionMonotony(&m));
	ASSERT_EQ(messages.ofType(ARX::MSG_WARNING).size(), 1u);
	EXPECT_NE(messages.ofType(ARX::MSG_WARNING)[0].text.find("'Solid brick'"), std::string::npos);

	// rising and flat tables pass
	t.m_functions[MoistureTransport::F_lgDl].read("0 0.1 0.2", "-12 -12 -8");
	messages.clear();
	t.checkLiquidFunctionMonotony(&m);
	EXPECT_TRUE(messages.ofType(ARX::MSG_WARNING).empty());
}

// ---- Kirchhoff potential ----

namespace {

/// Gas constant of vapour times water density times 293.15 K [Pa]: the
/// Kelvin relation RH = exp(pl / C_KELVIN).
const double C_KELVIN = 1000 * 461.89 * 293.15;

/// A prepared storage with the sorption isotherm Theta_l = thetaSat * RH and
/// effective saturation 0.3, so that Theta_l(pl) = thetaSat exp(pl / C_KELVIN)
/// below saturation and 0.3 + 1e-7 pl above it.
void linearIsotherm(Material& m, double thetaSat = 0.3) {
	MM::MoistureStorage& s = m.m_moistureStorage;
	// The two-point RH table makes Theta_l proportional to RH, with thetaSat at RH 1.
	s.m_functions[MM::MoistureStorage::F_Theta_l_RH].read("0 1", "0 " + std::to_string(thetaSat));
	// The storage fields are set directly instead of through the storage's own preparation, so
	// Thetal_pl has a retention curve to use.
	s.m_storageType = MM::MoistureStorage::MST_RH_SPLINE;
	s.m_thetaEff = 0.3;
	s.m_thetaRef = 0.3;
	s.m_plRef = 0;
}

} // namespace

TEST(MoistureTransportPreparation, PotentialOfTheDiffusivityIsTheTrapezoidIntegral) {
	Material m = baseMaterial();
	linearIsotherm(m);
	MoistureTransport& t = transport(m);
	// Dl is 1e-9, 1e-8 and 1e-7 m2/s at 0, 0.1 and 0.2. The last y is not 0, so the table is used
	// as absolute data.
	t.m_functions[MoistureTransport::F_lgDl].read("0 0.1 0.2", "-9 -8 -7");
	CaptureMessages messages;
	t.prepareCalculation(&m, MM::MD_U);
	EXPECT_EQ(t.m_liquidModel, MoistureTransport::LM_DL);
	EXPECT_EQ(t.m_vaporModel, MoistureTransport::VM_MEW_CONST);

	// Psi = 1000 * integral of Dl; the first point's value plays no part
	const ARX::LinearSpline& psi = t.m_kirchhoffPotential;
	ASSERT_EQ(psi.size(), 4u);
	const double thetaEnd = 0.3 + 1e-7 * 1000; // retention at +1000 Pa
	const double x[] = {0, 0.1, 0.2, thetaEnd};
	// Trapezoids of 1000 · Dl, with the first point counted as 0: 1000 · 0.1 · (0 + 1e-8) / 2 =
	// 5e-7, then 5e-7 + 1000 · 0.1 · (1e-8 + 1e-7) / 2 = 6e-6. The last Dl, 1e-7, is then extended
	// up to thetaEnd.
	const double y[] = {0, 5e-7, 6e-6, 6e-6 + 1e-4 * (thetaEnd - 0.2)};
	for (int i = 0; i < 4; ++i) {
		SCOPED_TRACE(i);
		EXPECT_NEAR(psi.m_x[i], x[i], 1e-15);
		EXPECT_NEAR(psi.m_y[i], y[i], 1e-12 * y[3]);
	}
	EXPECT_TRUE(messages.contains("Generating Kirchhoff potential functions.\n", ARX::MSG_PROGRESS));
	EXPECT_TRUE(messages.contains("Converting: Dl -> Psi\n", ARX::MSG_PROGRESS));
	EXPECT_TRUE(messages.ofType(ARX::MSG_WARNING).empty()) << messages.joined(ARX::MSG_WARNING);
}

TEST(MoistureTransportPreparation, PotentialOfAConstantConductivityIsLinearInThePressure) {
	// Psi = integral of Kl dpl from -1e10 Pa: with Kl = 1e-10 s exactly
	// 1e-10 (pl + 1e10) at every point, also where steps that do not raise
	// the water content (a flat part of the isotherm) are bridged.
	struct Row {
		const char* name;
		const char* isothermX;
		const char* isothermY;
	} rows[] = {
	    {"rising isotherm", "0 1", "0 0.3"},
	    {"flat between 50 and 90 % RH", "0 0.5 0.9 1", "0 0.1 0.1 0.3"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		Material m = baseMaterial();
		linearIsotherm(m);
		// The row's isotherm replaces the two-point one, while the effective and reference values
		// from linearIsotherm stay.
		m.m_moistureStorage.m_functions[MM::MoistureStorage::F_Theta_l_RH].read(r.isothermX, r.isothermY);
		MoistureTransport& t = transport(m);
		t.m_functions[MoistureTransport::F_lgKl].read("0 0.3", "-10 -10");
		CaptureMessages messages;
		t.prepareCalculation(&m, MM::MD_U);
		ASSERT_EQ(t.m_liquidModel, MoistureTransport::LM_KL);
		EXPECT_TRUE(messages.contains("Converting: Kl -> Psi\n", ARX::MSG_PROGRESS));

		const ARX::LinearSpline& psi = t.m_kirchhoffPotential;
		ASSERT_GT(psi.size(), 100u);
		// (0, 0), 1000 pressure steps, the point above saturation; steps on
		// the flat part add nothing
		if (std::string(r.isothermX) == "0 1") {
			EXPECT_EQ(psi.size(), 1002u);
		}
		else {
			EXPECT_LT(psi.size(), 1000u);
		}
		// every inner point lies on the line; its pressure from the isotherm
		for (unsigned int i = 1; i + 1 < psi.size(); ++i) {
			const double theta = psi.m_x[i];
			if (theta == 0.1)
				continue; // somewhere on the flat part: its pressure is not known here
			// Inverts the row's isotherm. The straight one gives RH = Theta / 0.3. The stepped one
			// gives Theta / 0.2 below 0.1, and above it maps 0.1 to 0.3 onto RH 0.9 to 1.
			const double rh =
			    m.m_moistureStorage.m_functions[MM::MoistureStorage::F_Theta_l_RH].m_x.size() == 2
			        ? theta / 0.3
			        : (theta < 0.1 ? theta / 0.2 : 0.9 + (theta - 0.1) / 2);
			const double pl = C_KELVIN * std::log(rh);
			// Relative tolerance 1e-9, plus a small absolute term for points near zero.
			ASSERT_NEAR(psi.m_y[i], 1e-10 * (pl + 1e10), 1e-9 * 1e-10 * (pl + 1e10) + 1e-12) << i;
		}
		// last: above saturation at +200000 Pa, reached with the last conductivity
		EXPECT_NEAR(psi.m_x.back(), 0.32, 1e-15);
		EXPECT_NEAR(psi.m_y.back(), 1e-10 * (1e10 - 1 + 200000), 1e-10);
	}
}

TEST(MoistureTransportPreparation, PotentialIsClosedAtTheEffectiveSaturation) {
	// the isotherm ends at 0.25, the material's THETA_EFF is 0.3: the rest up
	// to saturation is a rectangle from -1 Pa to 0 Pa
	Material m = baseMaterial();
	linearIsotherm(m, 0.25);
	MoistureTransport& t = transport(m);
	t.m_functions[MoistureTransport::F_lgKl].read("0 0.3", "-10 -10");
	t.prepareCalculation(&m, MM::MD_U);
	const ARX::LinearSpline& psi = t.m_kirchhoffPotential;
	ASSERT_GE(psi.size(), 3u);
	const unsigned int n = psi.size();
	// Counting back from the end: the isotherm's last point (-1 Pa), the closing point at
	// THETA_EFF 0.3 (0 Pa), and the point above saturation. Each adds 1e-10 times its pressure
	// difference.
	EXPECT_NEAR(psi.m_y[n - 3], 1e-10 * (1e10 - 1), 1e-9);
	EXPECT_EQ(psi.m_x[n - 2], 0.3);
	EXPECT_NEAR(psi.m_y[n - 2], 1e-10 * 1e10, 1e-9);
	EXPECT_NEAR(psi.m_x[n - 1], 0.32, 1e-15);
	EXPECT_NEAR(psi.m_y[n - 1], 1e-10 * (1e10 + 200000), 1e-9);
}

TEST(MoistureTransportPreparation, ConductivityOfAStateFromTheDiffusivityPotential) {
	// constant Dl = 1e-8 m2/s: Psi = 1000 Dl Theta_l (less half the first
	// interval), so dPsi/dpl = 1e-5 dTheta_l/dpl = 1e-5 Theta_l / C_KELVIN
	Material m = baseMaterial();
	linearIsotherm(m);
	MoistureTransport& t = transport(m);
	std::string x, y;
	// 31 points 0.01 apart, from 0 to 0.3, all with lgDl -8.
	for (int i = 0; i <= 30; ++i) {
		x += std::to_string(0.01 * i) + " ";
		y += "-8 ";
	}
	t.m_functions[MoistureTransport::F_lgDl].read(x, y);
	t.prepareCalculation(&m, MM::MD_U);
	ASSERT_EQ(t.m_liquidModel, MoistureTransport::LM_DL);
	for (double pl : {-1e7, -1e6, -3e5}) {
		SCOPED_TRACE(pl);
		// The same 293.15 K that is built into C_KELVIN, so the expected slope matches the Kelvin
		// relation.
		const double theta = m.m_moistureStorage.Thetal_pl(pl, 293.15);
		const double expected = 1e-5 * theta / C_KELVIN;
		const double kl = t.Kl_Thetal(theta, pl, t.Psi_Thetal(theta), &m);
		EXPECT_NEAR(kl, expected, 1e-5 * expected);
		// The conductivity comes from the pressure and the Psi value that is passed in. The
		// water-content argument does not change it.
		EXPECT_EQ(t.Kl_Thetal(0.0, pl, t.Psi_Thetal(theta), &m), kl); // Theta_l is not used
	}
}

TEST(MoistureTransportPreparation, FailuresWhileIntegratingAreChained) {
	const char* const PSI = "Error while generating Psi spline!";
	const char* const OUTER = "Error initializing moisture transport functionality for calculation.";
	// a conductivity beyond the power's range
	{
		Material m = baseMaterial();
		linearIsotherm(m);
		// lgKl jumps to 60, so integrating the potential fails and prepareCalculation wraps the
		// failure.
		transport(m).m_functions[MoistureTransport::F_lgKl].read("0 0.3", "-10 60");
		const int level = indentation();
		const ARX::Exception ex =
		    testing_support::thrown([&] { transport(m).prepareCalculation(&m, MM::MD_U); });
		const std::vector<std::string> texts = stack(ex);
		// Three messages: the integration's own message (not checked), then PSI from
		// prepareKichhoffPotential, then OUTER from prepareCalculation.
		ASSERT_EQ(texts.size(), 3u) << ex.msgStack();
		EXPECT_EQ(texts[1], PSI);
		EXPECT_EQ(ex.entries().back().location, "[MoistureTransport::prepareCalculation]");
		EXPECT_EQ(std::next(ex.entries().begin())->location, "[MoistureTransport::prepareKichhoffPotential]");
		EXPECT_EQ(texts[2], OUTER);
		EXPECT_EQ(indentation(), level);
	}
	// THETA_EFF above the retention at +200000 Pa: water contents not increasing
	{
		Material m = baseMaterial();
		linearIsotherm(m);
		// 0.35 lies above the 0.32 that the retention reaches at +200000 Pa, so the water contents
		// along the integration stop increasing.
		m.m_paraStorage[Material::MP_THETA_EFF].set("THETA_EFF", 0.35);
		transport(m).m_functions[MoistureTransport::F_lgKl].read("0 0.35", "-10 -10");
		CaptureMessages messages;
		const ARX::Exception ex =
		    testing_support::thrown([&] { transport(m).prepareCalculation(&m, MM::MD_U); });
		EXPECT_EQ(stack(ex), (std::vector<std::string>{PSI, OUTER}));
	}
}

TEST(MoistureTransportPreparation, LiquidDataWithoutUsableStorageSwitchesLiquidTransportOff) {
	for (int table : {MoistureTransport::F_lgKl, MoistureTransport::F_lgDl}) {
		SCOPED_TRACE(table);
		// Without linearIsotherm the storage has no retention function, so preparation turns
		// liquid transport off with one warning and does not throw.
		Material m = baseMaterial(); // moisture storage never prepared
		m.m_identification.m_name.setEncodedString("en:Gypsum board");
		MoistureTransport& t = transport(m);
		t.m_functions[table].read("0 0.3", "-12 -8");
		CaptureMessages messages;
		ASSERT_NO_THROW(t.prepareCalculation(&m, MM::MD_U));
		EXPECT_EQ(t.m_liquidModel, MoistureTransport::LM_NONE);
		EXPECT_EQ(t.m_kirchhoffPotential.size(), 0u);
		// the vapour transport is still there
		EXPECT_EQ(t.m_vaporModel, MoistureTransport::VM_MEW_CONST);
		const auto warnings = messages.ofType(ARX::MSG_WARNING);
		ASSERT_EQ(warnings.size(), 1u);
		EXPECT_EQ(warnings[0].text,
		          "Material 'Gypsum board' has liquid transport data but no usable moisture "
		          "storage function, liquid transport is switched off.");
		EXPECT_EQ(warnings[0].location, "[MoistureTransport::prepareCalculation]");
		// and the state conductivity does not ask the missing retention curve
		EXPECT_EQ(t.Kl_Thetal(0.1, -1e5, 0.0, &m), 0.0);
	}
}

TEST(MoistureTransportPreparation, PreparedTwiceGivesTheSameResult) {
	Material m = baseMaterial();
	linearIsotherm(m);
	MoistureTransport& t = transport(m);
	t.m_functions[MoistureTransport::F_lgKl].read("0 0.5 1", "-8 -3 0"); // normalised
	t.prepareCalculation(&m, MM::MD_U);
	// A full copy of the prepared state, so the second preparation can be compared against it.
	const MoistureTransport first = t;
	// The table is absolute after the first preparation, so it is not denormalised a second time.
	// The potential is rebuilt from the same data.
	t.prepareCalculation(&m, MM::MD_U);
	EXPECT_EQ(t.m_functions[MoistureTransport::F_lgKl].m_y, first.m_functions[MoistureTransport::F_lgKl].m_y);
	EXPECT_EQ(t.m_kirchhoffPotential.m_y, first.m_kirchhoffPotential.m_y);
	EXPECT_EQ(t.m_liquidModel, MoistureTransport::LM_KL);
}

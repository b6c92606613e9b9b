// Single material properties as functions of one variable, checked against
// the direct evaluations of the prepared material and against the Kelvin
// relation rho_w R_v T ln(RH) = pl at 293.15 K.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/Unit.h"
#include "mm/MM_Material.h"
#include "mm/MM_MaterialPropertyFunctors.h"
#include "tests/support/CaptureMessages.h"

using MM::Material;
using MM::MaterialIdentification;
using MM::MoistureStorage;
using MM::MoistureTransport;

namespace {

const double T_D = 293.15;
/// rho_w R_v T at 293.15 K [Pa]
const double C = 135403053.5;

/// An invented brick: THETA_EFF 0.3, porosity 0.35, lambda 0.6 W/mK, mew 10,
/// Kg 1e-10 s; retention curve and its inverse over log10 pC; liquid
/// transport as lgKl (liquidAsDl false) or as lgDl.
Material brick(bool liquidAsDl = false) {
	Material m;
	m.m_identification.m_flags = 0;
	m.m_paraStorage[Material::MP_THETA_EFF].set("THETA_EFF", 0.3, ARX::Unit("m3/m3"));
	m.m_paraStorage[Material::MP_THETA_POR].set("THETA_POR", 0.35, ARX::Unit("m3/m3"));
	m.m_paraTransport[Material::MP_LAMBDA].set("LAMBDA", 0.6, ARX::Unit("W/mK"));
	m.m_paraTransport[Material::MP_MEW].set("MEW", 10);
	m.m_paraTransport[Material::MP_KG].set("KG", 1e-10, ARX::Unit("s"));
	MoistureStorage& s = m.m_moistureStorage;
	s.m_functions[MoistureStorage::F_Theta_l_pC_de].read("0 3 5 7 9 12", "0.3 0.28 0.15 0.05 0.01 0");
	s.m_functions[MoistureStorage::F_pC_Theta_l_de].read("0 0.01 0.05 0.15 0.28 0.3", "12 9 7 5 3 0");
	MoistureTransport& t = m.m_moistureTransport[MM::MD_U];
	if (liquidAsDl)
		t.m_functions[MoistureTransport::F_lgDl].read("0 0.1 0.2 0.3", "-12 -10 -9 -8");
	else
		t.m_functions[MoistureTransport::F_lgKl].read("0 0.1 0.2 0.3", "-16 -13 -10 -8");
	testing_support::CaptureMessages quiet;
	s.prepareCalculation(&m);
	t.prepareCalculation(&m, MM::MD_U);
	m.m_thermalTransport[MM::MD_U].prepareCalculation(&m, MM::MD_U);
	m.m_airTransport[MM::MD_U].prepareCalculation(&m, MM::MD_U);
	m.m_capabilities = Material::CAP_HEAT_TRANSPORT | Material::CAP_VAPOR_TRANSPORT |
	                   Material::CAP_LIQUID_TRANSPORT | Material::CAP_AIR_TRANSPORT;
	return m;
}

/// Air: no storage data, vapour by mew(RH) = 1.
Material air() {
	Material m;
	m.m_identification.m_flags = MaterialIdentification::AIR;
	m.m_moistureTransport[MM::MD_U].m_functions[MoistureTransport::F_mew_RH].read("0 1", "1 1");
	testing_support::CaptureMessages quiet;
	m.m_moistureStorage.prepareCalculation(&m);
	m.m_moistureTransport[MM::MD_U].prepareCalculation(&m, MM::MD_U);
	m.m_capabilities = Material::CAP_VAPOR_TRANSPORT;
	return m;
}

} // namespace

TEST(MaterialPropertyFunctors, AirHoldsWaterAsVapour) {
	const Material m = air();
	// saturated vapour at 20 C as liquid water: about 1.7260e-5 m3/m3
	const MM::RHFromThetal rh(&m);
	EXPECT_NEAR(rh.m_thetaMax, 1.7260e-5, 1e-9);
	const double tMax = rh.m_thetaMax;
	EXPECT_DOUBLE_EQ(rh(0.5 * tMax), 0.5);
	EXPECT_EQ(rh(tMax), 1);
	EXPECT_EQ(rh(2 * tMax), 1);

	const MM::ThetalFromRH theta(&m);
	EXPECT_DOUBLE_EQ(theta(0.25), 0.25 * tMax);
	EXPECT_EQ(theta(1), tMax);

	// dry air: the largest capillary pressure, log10(10635410.2860577 * 293.15)
	const MM::pCFromThetal pC(&m);
	EXPECT_NEAR(pC(0), 9.4938, 1e-4);
	EXPECT_DOUBLE_EQ(pC(0), std::log10(10635410.2860577 * 293.15));
	EXPECT_EQ(pC(tMax), 0); // saturation: pl = -1 Pa
	EXPECT_NEAR(pC(0.5 * tMax), std::log10(std::log(2.0) * C), 1e-9);

	const MM::pcFromThetal pl(&m, false);
	const MM::pcFromThetal pc(&m, true);
	EXPECT_NEAR(pl(0.5 * tMax), std::log(0.5) * C, 1e-6 * C);
	EXPECT_EQ(pc(0.5 * tMax), -pl(0.5 * tMax));
	EXPECT_DOUBLE_EQ(pl(0), -10635410.2860577 * 293.15);
	EXPECT_EQ(pl(tMax), -1);

	// Kelvin relation backwards: pC = C gives RH = 1/e
	const MM::ThetalFrompC fromPC(&m);
	EXPECT_NEAR(fromPC(std::log10(C)), std::exp(-1.0) * tMax, 1e-12 * tMax);

	// sampled at 0, 0.01, ...: pl jumps from the dry limit to -1 Pa in the first step
	const MM::DpcFromDThetal dpc(&m);
	ASSERT_EQ(dpc.m_plFromThetal.size(), 100u);
	EXPECT_NEAR(dpc(0.005), (-1 + 10635410.2860577 * 293.15) / 0.01, 1e-3);
	EXPECT_EQ(dpc(0.5), 0);

	// air passes no liquid; vapour in still air: mew = 1 at the 23 C
	// reference, reduced by the fraction of the pores filled with water
	EXPECT_EQ(MM::KlFromThetal(&m)(0), 0);
	EXPECT_EQ(MM::PsiFromThetal(&m)(0), 0);
	EXPECT_EQ(MM::DlFromThetal(&m)(0), 0);
	EXPECT_EQ(MM::KlFrompC(&m)(5), 0);
	EXPECT_NEAR(MM::DvFromThetal(&m)(0.5 * tMax), 2.662e-05 * 293.15 / 296.15 * (1 - 0.5 * tMax), 1e-15);
}

TEST(MaterialPropertyFunctors, AgreeWithDirectEvaluations) {
	const Material m = brick();
	ASSERT_EQ(m.m_moistureStorage.m_storageType, MoistureStorage::MST_PC_SPLINE);
	ASSERT_EQ(m.m_moistureTransport[MM::MD_U].m_liquidModel, MoistureTransport::LM_KL);
	ASSERT_EQ(m.m_moistureTransport[MM::MD_U].m_vaporModel, MoistureTransport::VM_MEW_CONST);
	const MoistureStorage& s = m.m_moistureStorage;
	const MoistureTransport& t = m.m_moistureTransport[MM::MD_U];

	const MM::RHFromThetal rh(&m);
	const MM::ThetalFromRH theta(&m);
	const MM::pcFromThetal pl(&m, false);
	const MM::pCFromThetal pC(&m);
	const MM::ThetalFrompC fromPC(&m);
	const MM::LamdaFromThetal lambda(&m);
	const MM::KvFromThetal kv(&m);
	const MM::DvFromThetal dv(&m);
	const MM::KlFromThetal kl(&m);
	const MM::PsiFromThetal psi(&m);
	const MM::KgFromThetal kg(&m);
	const MM::KlFrompC klFromPC(&m);
	EXPECT_EQ(rh.m_thetaMax, 0.3);

	for (double x : {0.005, 0.03, 0.1, 0.2, 0.29}) {
		SCOPED_TRACE(x);
		const double plx = s.pl_Thetal(x, T_D, -100);
		EXPECT_EQ(pl(x), plx);
		EXPECT_EQ(pC(x), std::log10(-plx));
		// the inverse table: pC = 10^5 Pa at 0.15 and 10^7 at 0.05
		EXPECT_DOUBLE_EQ(rh(x), std::exp(plx / C));
		EXPECT_EQ(lambda(x), m.m_thermalTransport[MM::MD_U].lambda(x, T_D, 0));
		EXPECT_EQ(kv(x), t.Kv_Thetal(x, rh(x)));
		EXPECT_DOUBLE_EQ(dv(x), t.Kv_Thetal(x, rh(x)) * 461.89 * T_D);
		EXPECT_EQ(kl(x), t.Kl_Thetal(x));
		EXPECT_EQ(psi(x), t.Psi_Thetal(x));
		EXPECT_EQ(kg(x), m.m_airTransport[MM::MD_U].Kg_Thetal(x));
	}
	EXPECT_DOUBLE_EQ(pC(0.1), 6); // midway in log10 pC between 0.05 and 0.15
	for (double lgpC : {1.0, 3.5, 6.0, 8.0, 11.0}) {
		SCOPED_TRACE(lgpC);
		EXPECT_EQ(fromPC(lgpC), s.Thetal_pl(-std::pow(10.0, lgpC), T_D));
		EXPECT_EQ(klFromPC(lgpC), t.Kl_Thetal(fromPC(lgpC)));
	}
	for (double RH : {1e-12, 0.3, 0.8, 0.99, 1 - 1e-10}) {
		SCOPED_TRACE(RH);
		double expected;
		if (RH < 1e-10)
			expected = s.Thetal_pl(-10635410.2860577 * T_D, T_D);
		else if (RH >= std::exp(-1 / C))
			expected = s.Thetal_pl(-1, T_D);
		else
			expected = s.Thetal_pl(std::log(RH) * C, T_D);
		EXPECT_EQ(theta(RH), expected);
	}
	EXPECT_EQ(theta(1), 0.3);
	// a constant factor of 10 given for the 23 C reference, read at 20 C and
	// raised by the water in the pores (porosity 0.35)
	const double theta50 = theta(0.5);
	EXPECT_DOUBLE_EQ(MM::MewFromRH(&m)(0.5), 10 * 296.15 / 293.15 * 0.35 / (0.35 - theta50));
	// dry material at 20 C: the dry conductivity of the standard model
	EXPECT_DOUBLE_EQ(MM::LamdaFromT(&m)(20), 0.6);
	EXPECT_EQ(MM::LamdaFromT(&m)(20), m.m_thermalTransport[MM::MD_U].lambda(0, 293.15, 0));
}

TEST(MaterialPropertyFunctors, SlopesOfTheLiquidPressure) {
	const Material m = brick();
	// pl = -10^7 Pa at 0.05 and -10^5 Pa at 0.15
	const double slope = (-1e5 + 1e7) / 0.1;
	const MM::DpcFromDThetal dpc(&m);
	EXPECT_EQ(dpc.m_plFromThetal.m_x, m.m_moistureStorage.m_functions[MoistureStorage::F_pC_Theta_l_de].m_x);
	EXPECT_NEAR(dpc(0.1), slope, 1e-6 * slope);
	// Dl = Kl dpl/dTheta_l / rho_w with Kl(0.1) = 1e-13 s
	const MM::DlFromThetal dl(&m);
	EXPECT_FALSE(dl.m_diffusivityModel);
	EXPECT_NEAR(dl(0.1), slope * 1e-13 / 1000, 1e-6 * slope * 1e-13 / 1000);
	EXPECT_EQ(dl.xRange(), MM::FunctorRange(0, 0.3));

	// a sorption isotherm gives the sampling points when there is no inverse curve
	Material iso;
	iso.m_paraStorage[Material::MP_THETA_EFF].set("THETA_EFF", 0.2, ARX::Unit("m3/m3"));
	iso.m_moistureStorage.m_functions[MoistureStorage::F_Theta_l_RH].read("0 0.5 0.9 1", "0 0.01 0.04 0.2");
	{
		testing_support::CaptureMessages quiet;
		iso.m_moistureStorage.prepareCalculation(&iso);
	}
	const MM::DpcFromDThetal fromIsotherm(&iso);
	EXPECT_EQ(fromIsotherm.m_plFromThetal.m_x, (std::vector<double>{0, 0.01, 0.04, 0.2}));
	EXPECT_DOUBLE_EQ(fromIsotherm.m_plFromThetal.m_y[2], std::log(0.9) * C);

	// nothing to sample at: 0
	Material none;
	const MM::DpcFromDThetal empty(&none);
	EXPECT_EQ(empty.m_plFromThetal.size(), 0u);
	EXPECT_EQ(empty(0.1), 0);
	EXPECT_EQ(MM::DlFromThetal(&none)(0.1), 0);
}

TEST(MaterialPropertyFunctors, LiquidGivenAsDiffusivity) {
	const Material m = brick(true);
	const MoistureTransport& t = m.m_moistureTransport[MM::MD_U];
	ASSERT_EQ(t.m_liquidModel, MoistureTransport::LM_DL);
	ASSERT_NE(t.m_kirchhoffPotential.size(), 0u);
	const MM::KlFromThetal kl(&m);
	const MM::DlFromThetal dl(&m);
	const MM::PsiFromThetal psi(&m);
	EXPECT_TRUE(kl.m_diffusivityModel);
	EXPECT_EQ(dl.m_plFromThetal.size(), 0u);
	for (double x : {0.05, 0.15, 0.25}) {
		SCOPED_TRACE(x);
		const double pl = m.m_moistureStorage.pl_Thetal(x, T_D, -100);
		EXPECT_EQ(kl(x), t.Kl_Thetal(x, pl, t.Psi_Thetal(x), &m));
		EXPECT_GT(kl(x), 0);
		EXPECT_EQ(dl(x), t.Dl_Thetal(x));
		EXPECT_EQ(psi(x), t.Psi_Thetal(x));
	}
	// Dl(0.2) = 10^-9 m2/s from the table
	EXPECT_NEAR(dl(0.2), 1e-9, 1e-21);
}

TEST(MaterialPropertyFunctors, FlagsSwitchPropertiesOff) {
	struct Row {
		const char* name;
		std::uint32_t flags;
		bool storage, vapour, liquid, air;
	} rows[] = {
	    {"none", 0, true, true, true, true},
	    {"vapour and water tight", MaterialIdentification::VAPOR_TIGHT | MaterialIdentification::WATER_TIGHT,
	     false, false, false, true},
	    {"vapour tight", MaterialIdentification::VAPOR_TIGHT, true, false, true, true},
	    {"water tight", MaterialIdentification::WATER_TIGHT, true, true, false, true},
	    {"air tight", MaterialIdentification::AIR_TIGHT, true, true, true, false},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		Material m = brick();
		m.m_identification.m_flags = r.flags;
		const double x = 0.1;
		const std::vector<double> storage = {
		    MM::RHFromThetal(&m)(x), MM::ThetalFromRH(&m)(0.5), MM::pcFromThetal(&m, true)(x),
		    MM::pCFromThetal(&m)(x), MM::ThetalFrompC(&m)(6),   MM::DpcFromDThetal(&m)(x),
		};
		for (double v : storage)
			EXPECT_EQ(v != 0, r.storage);
		for (double v : {MM::KvFromThetal(&m)(x), MM::DvFromThetal(&m)(x), MM::MewFromRH(&m)(0.5)})
			EXPECT_EQ(v != 0, r.vapour);
		for (double v : {MM::KlFromThetal(&m)(x), MM::PsiFromThetal(&m)(x), MM::DlFromThetal(&m)(x),
		                 MM::KlFrompC(&m)(6)})
			EXPECT_EQ(v != 0, r.liquid);
		EXPECT_EQ(MM::KgFromThetal(&m)(x) != 0, r.air);
		EXPECT_NE(MM::LamdaFromThetal(&m)(x), 0);
	}
}

TEST(MaterialPropertyFunctors, FailedEvaluations) {
	// retention curve given but never prepared: the storage evaluation throws
	Material m = brick();
	m.m_moistureStorage.m_storageType = MoistureStorage::MST_NONE;
	EXPECT_EQ(MM::KvFromThetal(&m)(0.1), -1);
	EXPECT_EQ(MM::DvFromThetal(&m)(0.1), -1);
	const MM::MewFromRH mew(&m);
	EXPECT_THROW(mew(0.5), ARX::Exception);
	const MM::RHFromThetal rh(&m);
	EXPECT_THROW(rh(0.1), ARX::Exception);
	// RH = 1 needs no storage
	EXPECT_EQ(MM::ThetalFromRH(&m)(1), 0.3);
}

TEST(MaterialPropertyFunctors, ValidityAndRanges) {
	Material m = brick();
	EXPECT_TRUE(MM::MaterialFunctorBase(&m).valid());
	EXPECT_FALSE(MM::MaterialFunctorBase(nullptr).valid());
	m.m_capabilities = 0;
	EXPECT_FALSE(MM::RHFromThetal(&m).valid());
	// a set top bit is negative as a signed number
	m.m_capabilities = 0x80000001u;
	EXPECT_FALSE(MM::RHFromThetal(&m).valid());

	const Material a = air();
	const double tMax = MM::RHFromThetal(&a).m_thetaMax;
	struct Row {
		const char* name;
		MM::FunctorRange range, expected;
	} rows[] = {
	    {"RH", MM::RHFromThetal(&m).xRange(), {0, 0.3}},
	    {"Theta_l(RH)", MM::ThetalFromRH(&m).xRange(), {0, 1}},
	    {"pc", MM::pcFromThetal(&m, true).xRange(), {0, 0.3}},
	    {"pC", MM::pCFromThetal(&a).xRange(), {0, tMax}},
	    {"Theta_l(pC)", MM::ThetalFrompC(&m).xRange(), {0, 12}},
	    {"dpc", MM::DpcFromDThetal(&m).xRange(), {0, 0.3}},
	    {"lambda(Theta_l)", MM::LamdaFromThetal(&a).xRange(), {0, tMax}},
	    {"lambda(T)", MM::LamdaFromT(&m).xRange(), {-40, 100}},
	    {"Kv", MM::KvFromThetal(&m).xRange(), {0, 0.3}},
	    {"Dv", MM::DvFromThetal(&a).xRange(), {0, tMax}},
	    {"mew", MM::MewFromRH(&m).xRange(), {0, 1}},
	    {"Dl", MM::DlFromThetal(&m).xRange(), {0, 0.3}},
	    {"Kg", MM::KgFromThetal(&a).xRange(), {0, tMax}},
	    {"Kl(pC)", MM::KlFrompC(&m).xRange(), {0, 12}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		EXPECT_EQ(r.range, r.expected);
	}
}

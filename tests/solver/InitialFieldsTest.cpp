#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "arx/MultiLanguageString.h"
#include "tests/solver/ProjectModel.h"
#include "tests/solver/SolverTestModel.h"
#include "tests/support/CaptureMessages.h"

using solver_test::ProjectModel;
using testing_support::CaptureMessages;

namespace {

const char* const SET_IC = "[ZorivanCvodeSolver::setInitialConditions]";

/// Liquid pressure [Pa] in equilibrium with relative humidity phi at T [K]
/// (Kelvin relation).
double kelvinPressure(double phi, double T) { return std::log(phi) * 1000 * 461.89 * T; }

} // namespace

// One brick cell per case of the project initial_fields.prj.
TEST(InitialFields, ChoiceAndCorrectionOfTheConditions) {
	CaptureMessages messages;
	ProjectModel m("initial_fields.prj");
	ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver& s = m.s;
	const std::vector<double> y = m.initialState();

	const MM::Material& brick = *m.element(0, 0).material;
	const double rhoCe = 1800 * 860;
	const double T20 = 293.15;
	const double NONE = std::nan("");
	struct Row {
		const char* what;
		int column;
		double T;     // [K]
		double pc;    // [Pa]; the moisture content follows from the retention curve
		double theta; // [m3/m3] where the condition gives it, else NONE
		const char* warning;
	};
	const Row rows[] = {
	    {"no conditions: 20 C and 80 %", 0, T20, kelvinPressure(0.8, T20), NONE, nullptr},
	    {"of two TEMPER the last assigned", 1, 303.15, kelvinPressure(0.8, 303.15), NONE, nullptr},
	    {"RELHUM before MSTCONT: MSTCONT", 2, T20, -100, 0.05, nullptr},
	    {"RELHUM 0.5 % becomes 1 %", 3, T20, kelvinPressure(0.01, T20), NONE,
	     "Initial relative humidity below 1%. It was automatically corrected to 1% RH!"},
	    {"CAPPRESS -2e10 Pa becomes -1e10 Pa", 4, T20, -1e10, NONE,
	     "Initial capillary pressure too small. It was automatically corrected to -1e10 Pa!"},
	    {"RELHUM 101 % becomes 100 %", 6, T20, -1, NONE,
	     "Initial relative humidity above 100%. It was automatically corrected to 100% RH!"},
	    {"MSTMASS above saturation becomes saturation", 7, T20, -100, 0.29,
	     "Initial moisture mass density too large. It was automatically corrected to effective saturation!"},
	    {"CAPPRESS above 0 becomes 0", 8, T20, 0, NONE,
	     "Initial capillary pressure too large (must be negative!). It was automatically corrected to 0 Pa!"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.what);
		const unsigned int e = static_cast<unsigned int>(m.element(r.column, 0).number);
		const double theta = std::isnan(r.theta) ? std::max(brick.m_moistureStorage.Thetal_pl(r.pc, r.T), 1e-10)
		                                         : r.theta;
		EXPECT_DOUBLE_EQ(s.m_T[e], r.T);
		EXPECT_NEAR(s.m_pc[e], r.pc, 1e-9 * std::fabs(r.pc));
		EXPECT_DOUBLE_EQ(s.m_thetaL[e], theta);
		EXPECT_DOUBLE_EQ(s.m_moistureDensity[e], 1000 * theta);
		// the state vector holds U = (m c_w + rho c) T and m
		EXPECT_DOUBLE_EQ(y[2 * e], (1000 * theta * 4180 + rhoCe) * r.T);
		EXPECT_DOUBLE_EQ(y[2 * e + 1], 1000 * theta);
		// the first decomposition must see every element changed
		EXPECT_EQ(s.m_energyDensity[e], 0);
		if (r.warning != nullptr) {
			bool found = false;
			for (const testing_support::CapturedMessage& msg : messages.ofType(ARX::MSG_WARNING))
				if (msg.text == r.warning) {
					found = true;
					EXPECT_EQ(msg.location, SET_IC);
					EXPECT_EQ(msg.verbosityLevel, -1);
				}
			EXPECT_TRUE(found) << messages.joined(ARX::MSG_WARNING);
		}
	}
	EXPECT_EQ(messages.ofType(ARX::MSG_WARNING).size(), 5u) << messages.joined(ARX::MSG_WARNING);

	// VOCMASS -1 kg/m3: corrected to 0, and the pollutant starts sorbed.
	messages.clear();
	const unsigned int e = static_cast<unsigned int>(m.element(5, 0).number);
	s.m_vocGasDensity[e] = 7;
	s.initialConditionsHMP(e);
	EXPECT_EQ(s.m_vocSorbedDensity[e], 0);
	EXPECT_EQ(s.m_vocGasDensity[e], 0);
	ASSERT_EQ(messages.ofType(ARX::MSG_WARNING).size(), 1u);
	EXPECT_EQ(messages.ofType(ARX::MSG_WARNING)[0].text,
	          "WARNING: Initial VOC mass density below 0 kg/m3. It was automatically corrected to 0 kg/m3!\n");
	EXPECT_EQ(messages.ofType(ARX::MSG_WARNING)[0].location, "[ZorivanCvodeSolver::initialConditionsHMP]");
	messages.clear();
	s.initialConditionsHP(e);
	EXPECT_EQ(messages.texts(ARX::MSG_WARNING),
	          std::vector<std::string>{
	              "Initial VOC mass density below 0 kg/m3. It was automatically corrected to 0 kg/m3!\n"});
}

// The corrections name the material in the language of the run.
TEST(InitialFields, CapillaryPressureOnAirNamesTheMaterialInTheRunLanguage) {
	CaptureMessages messages;
	ProjectModel m("initial_fields.prj");
	const unsigned int e = static_cast<unsigned int>(m.element(4, 0).number); // CAPPRESS -2e10 Pa
	m.element(4, 0).material = &solver_test::material(solver_test::AIR_LAYER);
	struct LanguageGuard {
		std::string saved = ARX::MultiLanguageString::m_language;
		~LanguageGuard() { ARX::MultiLanguageString::m_language = saved; }
	} guard;
	for (const char* language : {"en", "de"}) {
		SCOPED_TRACE(language);
		ARX::MultiLanguageString::m_language = language;
		messages.clear();
		m.s.setInitialConditionHM(e);
		EXPECT_EQ(m.s.m_moistureDensity[e], 0);
		const std::string name = std::string(language) == "de" ? "Luftschicht 20 mm" : "Air layer 20 mm";
		EXPECT_EQ(messages.texts(ARX::MSG_WARNING),
		          std::vector<std::string>{"Capillary pressure IC not applicable to AIR materials '" + name +
		                                   "', using 0 kg/m3 as moisture content.\n"});
	}
}

TEST(InitialFields, ElementWithoutMaterialIsRefused) {
	CaptureMessages messages;
	ProjectModel m("initial_fields.prj");
	m.element(3, 0).material = nullptr;
	std::vector<double> y(2 * m.s.m_nElements);
	try {
		m.s.setInitialFields(y.data());
		FAIL() << "no exception";
	}
	catch (std::runtime_error& ex) {
		EXPECT_STREQ(ex.what(), "[ZorivanCvodeSolver::setInitialFields]  No material assigned to element [3,0]!");
	}
}

// Heat alone keeps the stored energy density: the heat-only decomposition
// needs no change detection. The moisture still sets the heat capacity.
TEST(InitialFields, HeatAloneKeepsTheEnergyDensityAndTheMoisture) {
	CaptureMessages messages;
	ProjectModel m("initial_fields.prj");
	ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver& s = m.s;
	s.m_init.m_balanceEquationSet.reset();
	s.m_init.m_balanceEquationSet.set(ZORIVAN::ZorInit::BE_ENERGY);
	s.initSolutionVector();
	const std::vector<double> y = m.initialState();
	const unsigned int e = static_cast<unsigned int>(m.element(2, 0).number);
	EXPECT_EQ(s.m_nEq, 1u);
	EXPECT_DOUBLE_EQ(y[e], (50 * 4180 + 1800 * 860) * 293.15);
	EXPECT_DOUBLE_EQ(s.m_energyDensity[e], y[e]);
	EXPECT_DOUBLE_EQ(s.m_moistureDensity[e], 50);
}

// With ice, a wet element below 0 C starts at its initial temperature with the
// ice that the freezing curve gives there, as the first output shows it (the
// decomposition of the initial state). One above 0 C, or too dry to freeze,
// starts as without ice.
TEST(InitialFields, FrozenStartKeepsTheInitialTemperatureWithTheIceOfTheFreezingCurve) {
	CaptureMessages messages;
	ProjectModel m("frozen_start.prj");
	ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver& s = m.s;
	ASSERT_EQ(s.m_balanceEquationId, ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver::ID_HMI);
	const std::vector<double> y = m.initialState();
	ASSERT_EQ(s.updateVariables(y.data(), 0), 0);

	const MM::Material& brick = *m.element(0, 0).material;
	const double rhoCe = 1800 * 860;
	// Pore water in equilibrium with ice at T [K]: the liquid pressure of the
	// Clapeyron equation integrated from 0 C with the latent heat of
	// 333.5 kJ/kg, which falls with the heat capacity difference of water
	// (4180 J/kgK) and ice (2108 J/kgK) below 0 C.
	auto plIce = [](double T) {
		const double T0 = 273.15;
		return 1000 * ((4180 - 2108) * (T * std::log(T / T0) - (T - T0)) + 333500 / T0 * (T - T0));
	};
	const double Tfrost = 263.15;
	const double ice = 200 - 1000 * brick.m_moistureStorage.Thetal_pl(plIce(Tfrost), Tfrost);
	ASSERT_GT(ice, 1); // the curve does freeze a good part of the water at -10 C
	const double dryMoisture = 1000 * brick.m_moistureStorage.Thetal_pl(kelvinPressure(0.5, Tfrost), Tfrost);
	struct Row {
		const char* what;
		int column;
		double T;  // [K]
		double m;  // [kg/m3]
		double ice; // [kg/m3]
	};
	const Row rows[] = {{"wet at -10 C", 0, Tfrost, 200, ice},
	                    {"wet at +5 C", 1, 278.15, 200, 0},
	                    {"dry at -10 C", 2, Tfrost, dryMoisture, 0}};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.what);
		const unsigned int e = static_cast<unsigned int>(m.element(r.column, 0).number);
		EXPECT_NEAR(s.m_T[e], r.T, 1e-6);
		EXPECT_NEAR(s.m_iceDensity[e], r.ice, 1e-4);
		EXPECT_NEAR(y[2 * e + 1], r.m, 1e-9 * r.m);
		// the frozen water holds less energy by its latent heat at T, the
		// difference of the heat capacities included (to 100 J/kg: published
		// latent heats at 0 C differ by some 0.1 kJ/kg)
		const double latent = 333500 + (4180 - 2108) * (r.T - 273.15);
		EXPECT_NEAR(y[2 * e], (r.m * 4180 + rhoCe) * r.T - r.ice * latent, 100 * r.ice + 1e-9 * y[2 * e]);
		if (r.ice == 0) {
			// exactly as without ice
			EXPECT_DOUBLE_EQ(y[2 * e], (r.m * 4180 + rhoCe) * r.T);
		}
	}
	EXPECT_TRUE(messages.texts(ARX::MSG_ERROR).empty()) << messages.joined(ARX::MSG_ERROR);
}

/*
 * Tests how extractStateVariables turns a state vector into derived element fields for each
 * supported balance-equation set (heat and moisture, moisture alone, heat alone, with ice, with a
 * pollutant). Each test builds a small row with buildRow and fills y with the conserved quantities
 * of known temperatures and moisture contents. It checks the return code: 0 on success, 1 for a
 * NaN moisture, -1 for a material that lacks the data required. It then compares the derived
 * fields with values recomputed from the physics. An element whose slice of y is unchanged since
 * the last call is not decomposed again, so tests that reuse a state build a fresh solver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "arx/physics.h"
#include "solver/ZorivanCvodeSolver.h"
#include "tests/solver/SolverTestModel.h"
#include "tests/support/CaptureMessages.h"

using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;
using testing_support::CaptureMessages;
using namespace solver_test;

namespace {

// The project's balance-equation bits (ZorInit order).
const unsigned long E = 1, M = 2, ICE = 4;

// Water density, heat capacities of water and ice, the latent-heat term and the vapour gas
// constant, used only to recompute the expected values.
const double RHO_W = 1000, C_W = 4180, C_ICE = 2108, H_F = -232417, R_V = 461.89;

/// Heat-and-moisture states y of the elements, each at T [K] with the
/// moisture content theta [m3/m3].
std::vector<double> hmStates(const ZorivanCvodeSolver& s, const std::vector<double>& T,
                             const std::vector<double>& theta) {
	// The states interleave per element as U0, m0, U1, m1, ..., so y[2k] is the energy and y[2k+1]
	// the moisture of element k.
	std::vector<double> y;
	for (unsigned int e = 0; e < s.m_nElements; ++e) {
		double U, m;
		heatMoistureState(s, e, T[e], theta[e], U, m);
		y.push_back(U);
		y.push_back(m);
	}
	return y;
}

/// Pore water pressure [Pa] in equilibrium with ice at T [K]: the Clausius-
/// Clapeyron relation with the latent heat 333500 J/kg at 273.15 K falling by
/// c_w - c_ice = 2072 J/kgK.
double plIce(double T) {
	const double T0 = 273.15;
	// At T = T0 both brackets vanish and the pressure is 0. At 263.15 K the first term is about
	// 2072 * 0.185 = 384 and the second about -12209, giving roughly -1.18e7 Pa; the factor 1000
	// turns J/kg into Pa.
	return 1000 * (2072 * (T * std::log(T / T0) - (T - T0)) + 333500 / T0 * (T - T0));
}

} // namespace

TEST(StateDecomposition, HeatAndMoistureOfBrick) {
	ZorivanCvodeSolver s;
	CaptureMessages quiet;
	buildRow(s, {BRICK}, {0}, E | M);
	const std::vector<double> y = hmStates(s, {293.15}, {0.05});
	// Zero means every element was decomposed; later checks read the fields it wrote.
	ASSERT_EQ(s.extractStateVariables(y.data()), 0);

	EXPECT_NEAR(s.m_T[0], 293.15, 1e-9);
	EXPECT_DOUBLE_EQ(s.m_thetaL[0], 0.05);
	const double T = s.m_T[0];
	const double pl = s.m_pc[0];
	EXPECT_LT(pl, 0);
	// the pressure lies on the retention curve and gives the humidity by Kelvin's law
	EXPECT_NEAR(material(BRICK).m_moistureStorage.Thetal_pl(pl, T), 0.05, 1e-6);
	EXPECT_NEAR(s.m_RH[0], std::exp(pl / (RHO_W * R_V * T)), 1e-12);
	EXPECT_EQ(s.m_pcRH[0], pl);
	EXPECT_NEAR(s.m_pv[0], ARX::f_psat(T) * s.m_RH[0], 1e-9);
	// The expected air content is 0.35 minus the liquid content 0.05.
	EXPECT_NEAR(s.m_thetaAir[0], 0.35 - 0.05, 1e-15);
	EXPECT_NEAR(s.m_vapourDensity[0], 0.30 * s.m_pv[0] / (R_V * T), 1e-15);
	// The 50 kg/m3 of moisture (1000 * 0.05) is split between vapour and liquid, so the liquid
	// density is the rest.
	EXPECT_NEAR(s.m_liquidDensity[0], 50 - s.m_vapourDensity[0], 1e-12);
	EXPECT_EQ(s.m_iceDensity[0], 0);
	EXPECT_GT(s.m_Kl[0], 0);
	EXPECT_GT(s.m_Kv[0], 0);
	// lambda(Theta_l) of the file: 0.6 at 0, 0.82 at 0.1
	EXPECT_NEAR(s.m_lambda[0], 0.71, 1e-12);
}

TEST(StateDecomposition, MoistureInertMaterialIsDry) {
	ZorivanCvodeSolver s;
	CaptureMessages quiet;
	buildRow(s, {STEEL_SHEET}, {0}, E | M);
	// Both a dry and a slightly moist state must give the same fixed dry result for this material.
	for (double theta : {0.0, 0.001}) {
		SCOPED_TRACE(theta);
		const std::vector<double> y = hmStates(s, {283.15}, {theta});
		ASSERT_EQ(s.extractStateVariables(y.data()), 0);
		EXPECT_EQ(s.m_RH[0], 1e-10);
		// Kelvin's law at the fixed RH of 1e-10: ln(1e-10) * 1000 * 461.89 = -10635410.29 Pa per
		// kelvin, times T.
		EXPECT_NEAR(s.m_pc[0], 283.15 * -10635410.2860577, 1e-3);
		EXPECT_EQ(s.m_pcRH[0], s.m_pc[0]);
		EXPECT_EQ(s.m_Kl[0], 0);
		EXPECT_EQ(s.m_Kv[0], 0);
		EXPECT_DOUBLE_EQ(s.m_lambda[0], 50);
	}
}

TEST(StateDecomposition, AboveEffectiveSaturationIsSaturatedAir) {
	// under hydrostatic pressure up to THETA_EFF + 0.02 is allowed
	ZorivanCvodeSolver s;
	buildRow(s, {BRICK}, {0}, E | M);
	CaptureMessages messages;
	// Without this raised limit a content above effective saturation would not be accepted.
	s.m_overfillLimit = ZORIVAN_SOLVER_LIB::HYDROSTATIC_DELTA_OL_LIMIT;
	const std::vector<double> y = hmStates(s, {293.15}, {0.33});
	ASSERT_EQ(s.extractStateVariables(y.data()), 0);
	EXPECT_DOUBLE_EQ(s.m_thetaL[0], 0.33);
	EXPECT_EQ(s.m_RH[0], 1);
	// With RH pinned at 1, the humidity pressure holds the marker -1 instead of the liquid
	// pressure.
	EXPECT_EQ(s.m_pcRH[0], -1);
	// the liquid pressure continues the retention curve into overpressure
	EXPECT_GT(s.m_pc[0], 0);
	EXPECT_NEAR(material(BRICK).m_moistureStorage.Thetal_pl(s.m_pc[0], 293.15), 0.33, 1e-9);
	EXPECT_NEAR(s.m_pv[0], ARX::f_psat(293.15), 1e-9);
	EXPECT_TRUE(messages.messages().empty());
}

TEST(StateDecomposition, GravityEntersLiquidPressureOnly) {
	struct Case {
		double thetaZ; // deg
		double factor; // cos(thetaZ)
	};
	// A solver without gravity gives the reference fields for the same state.
	ZorivanCvodeSolver plain;
	CaptureMessages quiet;
	buildRow(plain, {BRICK}, {0}, E | M);
	const std::vector<double> y = hmStates(plain, {293.15}, {0.1});
	ASSERT_EQ(plain.extractStateVariables(y.data()), 0);

	for (const Case& c : {Case{0, 1}, Case{60, 0.5}}) {
		SCOPED_TRACE(c.thetaZ);
		// A fresh solver per case, since a solver that already holds this y would skip the
		// element.
		ZorivanCvodeSolver s;
		buildRow(s, {BRICK}, {0}, E | M);
		s.m_init.m_useGravity = true;
		s.m_disc.thetaZ = c.thetaZ;
		s.m_disc.totalHeight = 3;
		// With totalHeight 3 and the centre at 0.5 m the water column is 2.5 m.
		s.m_elements[0].yCenter = 0.5;
		ASSERT_EQ(s.extractStateVariables(y.data()), 0);
		// the water column above the element centre: 2.5 m
		EXPECT_NEAR(s.m_pc[0], plain.m_pc[0] - c.factor * 1000 * 9.807 * 2.5, 1e-6);
		EXPECT_EQ(s.m_RH[0], plain.m_RH[0]);
		EXPECT_EQ(s.m_pv[0], plain.m_pv[0]);
		EXPECT_EQ(s.m_pcRH[0], plain.m_pcRH[0]);
	}
}

TEST(StateDecomposition, KirchhoffPotentialWithGravityFromCorrectedPressure) {
	ZorivanCvodeSolver s;
	CaptureMessages quiet;
	buildRow(s, {BRICK}, {0}, E | M);
	s.m_init.m_useKirchhoff = true;
	s.m_init.m_useGravity = true;
	// With buildRow's centre height of 0.5 m this gives a head of 1.5 m.
	s.m_disc.totalHeight = 2;
	const std::vector<double> y = hmStates(s, {293.15}, {0.1});
	ASSERT_EQ(s.extractStateVariables(y.data()), 0);
	const MM::Material& brick = material(BRICK);
	const double theta = brick.m_moistureStorage.Thetal_pl(s.m_pc[0], 293.15);
	EXPECT_LT(theta, 0.1); // drier with the head of 1.5 m
	EXPECT_EQ(s.m_kirchhoffPotential[0], brick.m_moistureTransport[MM::MD_U].Psi_Thetal(theta));
}

TEST(StateDecomposition, MoistureAloneKeepsInitialTemperature) {
	ZorivanCvodeSolver s;
	CaptureMessages quiet;
	buildRow(s, {BRICK}, {0}, M);
	// Moisture alone maps to id 2, and y holds one value per element: the moisture mass.
	ASSERT_EQ(s.m_balanceEquationId, 2);
	// the temperature as the initial fields leave it
	s.m_T[0] = 278.15;
	for (double theta : {0.02, 0.08, 0.15}) {
		SCOPED_TRACE(theta);
		// 1000 * theta, e.g. 20 kg/m3 for theta 0.02.
		const double y[] = {1000 * theta};
		ASSERT_EQ(s.extractStateVariables(y), 0);
		EXPECT_EQ(s.m_T[0], 278.15);
		EXPECT_NEAR(s.m_RH[0], std::exp(s.m_pc[0] / (RHO_W * R_V * 278.15)), 1e-12);
	}
}

TEST(StateDecomposition, UnchangedElementNotDecomposedAgain) {
	ZorivanCvodeSolver s;
	CaptureMessages quiet;
	buildRow(s, {BRICK}, {0, 0, 0}, E | M);
	std::vector<double> y = hmStates(s, {293.15, 283.15, 273.15 + 5}, {0.05, 0.1, 0.02});
	ASSERT_EQ(s.extractStateVariables(y.data()), 0);
	// mark the derived states; a decomposition would overwrite the marks
	for (unsigned int e = 0; e < 3; ++e) {
		s.m_T[e] = -1;
		s.m_RH[e] = -1;
	}
	ASSERT_EQ(s.extractStateVariables(y.data()), 0);
	for (unsigned int e = 0; e < 3; ++e) {
		EXPECT_EQ(s.m_T[e], -1);
		EXPECT_EQ(s.m_RH[e], -1);
	}
	// energy of element 1 and moisture of element 2 change
	y[2] *= 1.001;
	y[5] += 1e-9;
	ASSERT_EQ(s.extractStateVariables(y.data()), 0);
	EXPECT_EQ(s.m_T[0], -1);
	// The moisture is unchanged, so T = U / (m * C_W + rhoCeDry) scales with U by the same 1.001.
	EXPECT_NEAR(s.m_T[1], 283.15 * 1.001, 1e-9);
	// 273.15 + 5 = 278.15; the added 1e-9 kg/m3 barely moves it.
	EXPECT_NEAR(s.m_T[2], 278.15, 1e-6);
	EXPECT_GT(s.m_RH[1], 0);
	EXPECT_GT(s.m_RH[2], 0);
	EXPECT_EQ(s.m_energyDensity[1], y[2]);
	EXPECT_EQ(s.m_moistureDensity[2], y[5]);
}

TEST(StateDecomposition, NegativeMoistureStoredAsZero) {
	ZorivanCvodeSolver s;
	CaptureMessages quiet;
	buildRow(s, {BRICK}, {0}, E | M);
	const double U = s.m_rhoCeDry[0] * 293.15;
	// An energy that holds the dry material alone at 293.15 K, paired with a negative moisture.
	const double y[] = {U, -0.5};
	ASSERT_EQ(s.extractStateVariables(y), 0);
	EXPECT_EQ(s.m_moistureDensity[0], 0);
	EXPECT_EQ(s.m_thetaL[0], 0);
	// the temperature with the moisture clipped first: the dry material's
	EXPECT_NEAR(s.m_T[0], 293.15, 1e-9);
}

TEST(StateDecomposition, MoistureThatIsNoNumberRefused) {
	ZorivanCvodeSolver s;
	CaptureMessages messages;
	buildRow(s, {BRICK}, {0, 0}, E | M);
	std::vector<double> y = hmStates(s, {293.15, 293.15}, {0.05, 0.05});
	y[1] = std::numeric_limits<double>::quiet_NaN();
	// A NaN moisture is a recoverable error, code 1, which asks for a smaller time step.
	EXPECT_EQ(s.extractStateVariables(y.data()), 1);
	EXPECT_TRUE(messages.contains("Ol out of range, reattempting integration with smaller time steps.",
	                              ARX::MSG_WARNING));
	// The coordinates are element 0's centre: x = 0.01 * 0.5 = 0.005, y = 0.5.
	EXPECT_TRUE(messages.contains(
	    "Decomposition algorithm reported recoverable error: 1 (time step too large?) in element 0 (coordinates: "
	    "0.005, 0.5)!\n",
	    ARX::MSG_PROGRESS));
	// the second element was not reached
	EXPECT_EQ(s.m_T[1], 0);
}

TEST(StateDecomposition, AirLayerHoldsVapourUpToSaturation) {
	ZorivanCvodeSolver s;
	CaptureMessages messages;
	buildRow(s, {AIR_LAYER}, {0, 0}, E | M);
	// 0.01 kg/m3 of vapour at 20 C, and more than saturated air can hold
	const std::vector<double> y = hmStates(s, {293.15, 293.15}, {1e-5, 1e-4});
	ASSERT_EQ(s.extractStateVariables(y.data()), 0) << messages.joined(ARX::MSG_WARNING);
	const double T = s.m_T[0];
	const double psat = ARX::f_psat(T);
	// The whole moisture is vapour, so the ideal-gas law gives pv = rho_v * R_V * T.
	EXPECT_NEAR(s.m_pv[0], 0.01 * R_V * T, 1e-9);
	EXPECT_NEAR(s.m_RH[0], 0.01 * R_V * T / psat, 1e-12);
	EXPECT_NEAR(s.m_pc[0], std::log(s.m_RH[0]) * RHO_W * R_V * T, 1e-6);
	EXPECT_EQ(s.m_pcRH[0], s.m_pc[0]);
	EXPECT_EQ(s.m_Kl[0], 0);
	EXPECT_GT(s.m_Kv[0], 0);
	// The second element's vapour exceeds saturation, so RH is capped at 1 and pc holds the marker
	// -1.
	EXPECT_EQ(s.m_RH[1], 1);
	EXPECT_EQ(s.m_pv[1], ARX::f_psat(s.m_T[1]));
	EXPECT_EQ(s.m_pc[1], -1);
}

TEST(StateDecomposition, WetBrickBelowFreezingFormsIce) {
	ZorivanCvodeSolver s;
	CaptureMessages messages;
	buildRow(s, {BRICK}, {0, 0}, E | M | ICE);
	// Adding the ice bit gives id 35.
	ASSERT_EQ(s.m_balanceEquationId, 35);
	const unsigned long passesBefore = ZORIVAN_SOLVER_LIB::GLOBAL_ITERATIONS;
	// the energy of liquid water at -10 C and -3 C
	const std::vector<double> y = hmStates(s, {263.15, 270.15}, {0.2, 0.25});
	ASSERT_EQ(s.extractStateVariables(y.data()), 0) << messages.joined(ARX::MSG_WARNING);
	// The counter must rise, so the ice case went through passes of an iteration.
	EXPECT_GT(ZORIVAN_SOLVER_LIB::GLOBAL_ITERATIONS, passesBefore);

	// The dry heat capacity per volume that these expectations take for the brick.
	const double rhoC = 1750.0 * 850;
	for (unsigned int e = 0; e < 2; ++e) {
		SCOPED_TRACE(e);
		const double U = y[2 * e];
		const double m = y[2 * e + 1];
		const double x = s.m_iceDensity[e];
		const double T = s.m_T[e];
		EXPECT_GT(x, 0);
		EXPECT_LT(x, m);
		// freezing released latent heat: warmer than all-liquid, still below 0 C
		EXPECT_GT(T, y[2 * e] / (m * C_W + rhoC));
		EXPECT_LT(T, 273.15);
		// energy balance with the ice, and the unfrozen rest in equilibrium with it
		EXPECT_NEAR(T, (U + H_F * x) / (rhoC + C_W * (m - x) + C_ICE * x), 1e-9);
		// The ice mass is the moisture minus the liquid that the retention curve holds at the ice
		// pressure plIce(T).
		EXPECT_NEAR(x, m - RHO_W * material(BRICK).m_moistureStorage.Thetal_pl(plIce(T), T), 1e-6);
		// the ice raises the conductivity: lambda(theta) + 2.33 theta_ice
		EXPECT_NEAR(s.m_lambda[e], material(BRICK).m_thermalTransport[MM::MD_U].lambda(m / 1000, T, 0) + 2.33 * x / 1000,
		            1e-12);
		EXPECT_NEAR(s.m_liquidDensity[e], m - x - s.m_vapourDensity[e], 1e-12);
	}
}

TEST(StateDecomposition, MaterialWithoutLiquidTransportFails) {
	ZorivanCvodeSolver s;
	buildRow(s, {BRICK, GYPSUM_NO_LIQUID}, {0, 1, 0}, E | M);
	CaptureMessages messages;
	const std::vector<double> y = hmStates(s, {293.15, 293.15, 293.15}, {0.05, 0.05, 0.05});
	// A missing liquid conductivity is not recoverable: code -1.
	EXPECT_EQ(s.extractStateVariables(y.data()), -1);

	const std::vector<testing_support::CapturedMessage> warnings = messages.ofType(ARX::MSG_WARNING);
	ASSERT_EQ(warnings.size(), 2u);
	EXPECT_EQ(warnings[0].text, "Liquid conductivity required for material 'Gypsum board, no liquid data', because "
	                            "either Kirchhoff potential use is disabled or gravity is included.");
	EXPECT_EQ(warnings[0].location, "[ZorivanCvodeSolver::decomposeHM]");
	EXPECT_EQ(warnings[0].verbosityLevel, 1);
	EXPECT_EQ(warnings[1].text, "Error while calculating element 1, with material = 'Gypsum board, no liquid data', "
	                            "input vars: U = " +
	                                ARX::FormatString("%1").arg(y[2]).str() + " J/m3 and m_wv = 50 kg/m3!");
	EXPECT_EQ(warnings[1].location, "[ZorivanCvodeSolver::decomposeHM]");
	EXPECT_EQ(warnings[1].verbosityLevel, 1);

	const std::vector<testing_support::CapturedMessage> progress = messages.ofType(ARX::MSG_PROGRESS);
	ASSERT_EQ(progress.size(), 1u);
	EXPECT_EQ(progress[0].text, "Decomposition algorithm reported recoverable error: -1 (time step too large?) in "
	                            "element 1 (coordinates: 0.015, 0.5)!\n");
	EXPECT_EQ(progress[0].location, "[ZorivanCvodeSolver::extractStateVariables]");
	EXPECT_EQ(progress[0].verbosityLevel, 1);
	// the dispatch stopped at element 1
	EXPECT_GT(s.m_T[0], 0);
	// Element 2 is never decomposed, so its temperature keeps the 0 that the fields were sized
	// with.
	EXPECT_EQ(s.m_T[2], 0);
}

TEST(StateDecomposition, DiffusivityOnlyNeedsKirchhoffPotential) {
	struct Case {
		bool kirchhoff;
		int result;
	};
	// Without the Kirchhoff potential the diffusivity-only file fails with -1; with it
	// decomposition succeeds.
	for (const Case& c : {Case{false, -1}, Case{true, 0}}) {
		SCOPED_TRACE(c.kirchhoff);
		ZorivanCvodeSolver s;
		CaptureMessages messages;
		buildRow(s, {RENDER_DL_ONLY}, {0}, E | M);
		s.m_init.m_useKirchhoff = c.kirchhoff;
		const std::vector<double> y = hmStates(s, {293.15}, {0.1});
		EXPECT_EQ(s.extractStateVariables(y.data()), c.result);
		if (c.result != 0) {
			EXPECT_TRUE(messages.contains("Liquid conductivity required for material 'Lime render, diffusivity only', "
			                              "because Kirchhoff potential use is disabled and only moisture diffusivity "
			                              "is given.",
			                              ARX::MSG_WARNING));
			continue;
		}
		// lgDl(Theta_l) of the file: -8.6 at 0.1
		EXPECT_NEAR(s.m_Dl[0], std::pow(10, -8.6), 1e-20);
		// Only the diffusivity is given, so the liquid conductivity stays 0.
		EXPECT_EQ(s.m_Kl[0], 0);
		EXPECT_EQ(s.m_kirchhoffPotential[0], material(RENDER_DL_ONLY).m_moistureTransport[MM::MD_U].Psi_Thetal(0.1));
	}
}

TEST(StateDecomposition, HeatAloneUsesInitialMoisture) {
	ZorivanCvodeSolver s;
	CaptureMessages quiet;
	buildRow(s, {BRICK}, {0}, E);
	// moisture as the initial conditions leave it
	s.m_moistureDensity[0] = 100;
	s.m_thetaL[0] = 0.1;
	// T = U / (100 * C_W + 1750 * 850), so this U gives back 300 K.
	const double y[] = {(100 * C_W + 1750.0 * 850) * 300};
	ASSERT_EQ(s.extractStateVariables(y), 0);
	EXPECT_NEAR(s.m_T[0], 300, 1e-9);
	EXPECT_NEAR(s.m_lambda[0], 0.82, 1e-12);
}

TEST(StateDecomposition, UnsupportedCombinationThrows) {
	ZorivanCvodeSolver s;
	CaptureMessages quiet;
	buildRow(s, {BRICK}, {0}, E | M);
	// Forces an id that extractStateVariables has no decomposition for.
	s.m_balanceEquationId = 11;
	const double y[] = {0, 0};
	try {
		s.extractStateVariables(y);
		FAIL() << "no exception";
	}
	catch (std::runtime_error& ex) {
		EXPECT_EQ(std::string(ex.what()), "[ZorivanCvodeSolver::extractStateVariables]  Implementation of "
		                                  "decomposition algorithm for this balance equation combination is missing!");
	}
}

TEST(StateDecomposition, PollutantInPoreGas) {
	// The pollutant bit; E|P maps to id 17 and E|M|P to id 19.
	const unsigned long P = 32;
	struct Case {
		unsigned long bits;
		int id;
	};
	for (const Case& c : {Case{E | P, 17}, Case{E | M | P, 19}}) {
		SCOPED_TRACE(c.id);
		ZorivanCvodeSolver s;
		CaptureMessages quiet;
		// the brick is the second material of the list
		buildRow(s, {STEEL_SHEET, BRICK}, {1}, c.bits);
		ASSERT_EQ(s.m_balanceEquationId, c.id);
		std::string error;
		ASSERT_TRUE(s.m_pollutantLib.readDatabase(
		    ARX::Path(std::string(ZORIVAN_TEST_DATA_DIR) + "/pollutant/value_ranges.txt"), error))
		    << error;
		ASSERT_TRUE(s.m_pollutantLib.init({"Toluene"}, {"Factor Small", "Partition One"}, {1e5, 12}, {0.01, 0.35},
		                                  error))
		    << error;
		// In the E|P case y holds no moisture, so the moisture must already be in the fields.
		s.m_moistureDensity[0] = 50;
		s.m_thetaL[0] = 0.05;
		double U, m;
		heatMoistureState(s, 0, 293.15, 0.05, U, m);
		// The order in y is energy, moisture if balanced, gas mass, sorbed mass.
		std::vector<double> y = {U};
		if (c.bits & M)
			y.push_back(m);
		y.push_back(2e-6);  // in the pore gas
		y.push_back(-1e-7); // sorbed, slightly negative
		CaptureMessages messages;
		ASSERT_EQ(s.extractStateVariables(y.data()), 0);
		// The negative sorbed mass is stored as 0 and reported by a warning.
		EXPECT_EQ(s.m_vocSorbedDensity[0], 0);
		EXPECT_TRUE(messages.contains("mVOC = -1e-07 < 0 in element 0", ARX::MSG_WARNING));
		// the gas fills the open pores; ideal gas of molar mass 0.092 kg/mol
		const double concentration = 2e-6 / 0.35;
		EXPECT_NEAR(s.m_vocConcentration[0], concentration, 1e-18);
		EXPECT_NEAR(s.m_vocPartialPressure[0], concentration * 8.314472 / 0.092 * s.m_T[0], 1e-12);
		EXPECT_NEAR(s.m_T[0], 293.15, 1e-9);
		EXPECT_EQ(s.m_KVOC[0], s.m_pollutantLib.KVOC(0, 1, s.m_T[0], 0.05));
		EXPECT_GT(s.m_KVOC[0], 0);
	}
}

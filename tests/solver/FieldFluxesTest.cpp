/*
 * Checks the field fluxes across the side shared by two neighbouring elements against closed
 * forms: heat conduction, vapour diffusion and convection, liquid flow, pollutant diffusion and
 * the enthalpy each mass flow carries. TwoElements builds a two-element grid, fills the solver's
 * state vectors by hand and exposes the shared side's flux vectors. Its fluxHM runs the moisture
 * flux before the energy flux, because the energy flux multiplies moisture fluxes by enthalpies.
 * Each test then changes materials, contact resistances, contact conditions or air fluxes and
 * compares single flux components with formulas built from W1, W2, F_INV and AREA.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "model/conditions/ZorContactCond.h"
#include "tests/solver/FluxTestModel.h"
#include "tests/solver/SolverTestModel.h"
#include "tests/support/Thrown.h"

using flux_test::GridModel;
using testing_support::thrown;
using ZORIVAN::ZorContactCond;
using ZORIVAN::ZorSide;
using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;

namespace {

// Balance equation ids handed to the grid model and later set as m_balanceEquationId; only ID_HMA
// lets side air fluxes act, and ID_HP/ID_HMP select the pollutant flux routines.
const int ID_HM = 3;
const int ID_HMA = 7;
const int ID_HP = 17;
const int ID_HMP = 19;

/// Two elements side by side, 0.1 m and 0.3 m wide and 0.5 m high: across the
/// inner side the weights are 1/4 and 3/4, the inverse centre distance
/// 1/0.2 m and the area 0.5 m2.
const double W1 = 0.25, W2 = 0.75, F_INV = 5, AREA = 0.5;

// Owns the grid and its solver; every state vector holds the left element's value first, so the
// left element is the warmer and moister one.
class TwoElements {
public:
	TwoElements(const MM::Material* left, const MM::Material* right, int id)
	    : m({0.1, 0.3}, {0.5}, id, left) {
		m.s.m_elements[1].material = right;
		ZorivanCvodeSolver& s = m.s;
		s.m_T = {293.15, 283.15};
		s.m_pv = {1200, 800};
		s.m_RH = {0.5, 0.65};
		s.m_pc = {-3e6, -8e6};
		s.m_lambda = {0.9, 0.3};
		s.m_Kv = {2e-11, 6e-11};
		s.m_Kl = {4e-12, 1e-13};
		s.m_pGas = {101325, 101325};
		// Without Kirchhoff potentials the liquid flux is driven by m_pc: a difference of -3e6 -
		// (-8e6) = 5e6 Pa from left to right.
		s.m_init.m_useKirchhoff = false;
	}
	// Index 1 is the side between the two elements; the flux vectors are indexed per side.
	ZORIVAN::ZorSide& side() { return m.s.m_sides[1]; }
	std::vector<double>& heat() { return m.s.m_heatFluxes[1]; }
	std::vector<double>& moisture() { return m.s.m_moistureFluxes[1]; }
	std::vector<double>& voc() { return m.s.m_vocFluxes[1]; }
	double& contactParameter(ZorContactCond::para_t p) { return m.s.m_contactParameters[1][p]; }
	/// Moisture, then energy, on zeroed components: the heat-and-moisture field flux.
	void fluxHM() {
		// Zeroed so that components a call does not write cannot keep values from an earlier call
		// and pass a check by accident.
		std::fill(heat().begin(), heat().end(), 0.0);
		std::fill(moisture().begin(), moisture().end(), 0.0);
		// Must come before fieldFluxEnergy: heat components 4, 5 and 8 are the moisture fluxes
		// times their enthalpies.
		m.s.fieldFluxMoisture(side());
		m.s.fieldFluxEnergy(side());
	}

	GridModel m;
};

// Builds a contact condition with only EXCOEFF set; callers add slope and exponent for the
// velocity kind.
ZorContactCond contact(ZorContactCond::condition_t type, ZorContactCond::kind_t kind, double exchange) {
	ZorContactCond c;
	c.m_name = "surface";
	c.m_type = type;
	c.m_kind = kind;
	c.m_para[ZorContactCond::EXCOEFF].set("EXCOEFF", exchange);
	return c;
}

class FieldFluxes : public ::testing::Test {
protected:
	const MM::Material* brick = &solver_test::material(solver_test::BRICK);
	const MM::Material* concrete = &solver_test::material("concrete_1003.m6");
	const MM::Material* air = &solver_test::material(solver_test::AIR_LAYER);
	/// Vapour- and water-tight.
	const MM::Material* steel = &solver_test::material(solver_test::STEEL_SHEET);
};

} // namespace

TEST_F(FieldFluxes, OneMaterialGivesWeightedMeanConductances) {
	TwoElements two(brick, brick, ID_HM);
	two.fluxHM();
	// exactly the weighted mean with the side's own weights, area and distance
	const ZorSide& sd = two.side();
	// Exact equality ties the flux to the side's own weights, area and inverse distance; the next
	// check recomputes them from the geometry.
	EXPECT_EQ(two.moisture()[1],
	          (2e-11 * sd.firstWeight + 6e-11 * sd.secondWeight) * sd.area * (1200 - 800) * sd.invDistance);
	const double Kv = 2e-11 * W1 + 6e-11 * W2;
	EXPECT_DOUBLE_EQ(two.moisture()[1], Kv * AREA * (1200 - 800) * F_INV);
	const double Kl = 4e-12 * W1 + 1e-13 * W2;
	EXPECT_DOUBLE_EQ(two.moisture()[3], Kl * AREA * (-3e6 + 8e6) * F_INV);
	const double lambda = 0.9 * W1 + 0.3 * W2;
	// Worked: lambda = 0.9*0.25 + 0.3*0.75 = 0.45 W/mK, so the flux is 0.45 * 0.5 * 10 K * 5 =
	// 11.25 W.
	EXPECT_DOUBLE_EQ(two.heat()[1], lambda * AREA * 10 * F_INV);
	EXPECT_EQ(two.moisture()[2], 0); // no air flow

	// contact resistances add in series to the half distances
	two.contactParameter(ZorContactCond::HEATCONDRES) = 0.5;
	two.contactParameter(ZorContactCond::VAPDIFFRES) = 2e9;
	two.contactParameter(ZorContactCond::WATCONDRES) = 1e10;
	two.fluxHM();
	// Worked: 1/(0.45*5) = 0.444 plus 0.5 gives 0.944, so the flux drops from 11.25 W to 5/0.944 =
	// 5.29 W.
	EXPECT_DOUBLE_EQ(two.heat()[1], 10 * AREA / (1 / (lambda * F_INV) + 0.5));
	EXPECT_DOUBLE_EQ(two.moisture()[1], 400 * AREA / (1 / (Kv * F_INV) + 2e9));
	EXPECT_DOUBLE_EQ(two.moisture()[3], 5e6 * AREA / (1 / (Kl * F_INV) + 1e10));
}

TEST_F(FieldFluxes, TightResistanceBlocksOnlyItsPath) {
	TwoElements two(brick, brick, ID_HMA);
	// Positive air flux runs left to right and would convect vapour; the huge vapour resistance
	// must zero the convected part too.
	two.m.s.m_sideAirFlux[1] = 1e-4;
	two.contactParameter(ZorContactCond::VAPDIFFRES) = 1e20;
	two.fluxHM();
	EXPECT_EQ(two.moisture()[1], 0);
	EXPECT_EQ(two.moisture()[2], 0);
	EXPECT_DOUBLE_EQ(two.moisture()[3], (4e-12 * W1 + 1e-13 * W2) * AREA * 5e6 * F_INV);

	// Resetting to zero restores the plain path, so only the water resistance acts in the second
	// run.
	two.contactParameter(ZorContactCond::VAPDIFFRES) = 0;
	two.contactParameter(ZorContactCond::WATCONDRES) = 2e20;
	two.fluxHM();
	EXPECT_GT(two.moisture()[1], 0);
	EXPECT_EQ(two.moisture()[3], 0);
}

TEST_F(FieldFluxes, TightMaterialsStopTheirTransport) {
	MM::Material vapourTight = *brick;
	vapourTight.m_identification.m_flags |= MM::MaterialIdentification::VAPOR_TIGHT;
	MM::Material waterTight = *brick;
	waterTight.m_identification.m_flags |= MM::MaterialIdentification::WATER_TIGHT;
	struct Row {
		const char* name;
		const MM::Material* material;
		bool vapour;
		bool liquid;
	};
	for (const Row& r :
	     {Row{"VAPOR_TIGHT", &vapourTight, false, true}, Row{"WATER_TIGHT", &waterTight, true, false},
	      Row{"steel sheet", steel, false, false}}) {
		// Both orders, so the tightness holds whichever element of the side carries it.
		for (bool tightFirst : {true, false}) {
			SCOPED_TRACE(std::string(r.name) + (tightFirst ? " first" : " second"));
			TwoElements two(tightFirst ? r.material : brick, tightFirst ? brick : r.material, ID_HMA);
			two.m.s.m_sideAirFlux[1] = -1e-4;
			two.fluxHM();
			EXPECT_EQ(two.moisture()[1] != 0, r.vapour);
			EXPECT_EQ(two.moisture()[2] != 0, r.vapour);
			EXPECT_EQ(two.moisture()[3] != 0, r.liquid);
			// Tight materials leave heat conduction untouched.
			EXPECT_DOUBLE_EQ(two.heat()[1], (0.9 * W1 + 0.3 * W2) * AREA * 10 * F_INV);
		}
	}
}

TEST_F(FieldFluxes, KirchhoffPotentialJumpAtEqualLiquidPressureCarriesNoWater) {
	TwoElements two(brick, concrete, ID_HM);
	ZorivanCvodeSolver& s = two.m.s;
	s.m_init.m_useKirchhoff = true;
	s.m_T = {288.15, 288.15};
	const MM::Material* materials[] = {brick, concrete};
	// Three pressures, from nearly wet to dry, each applied to both elements.
	for (double pl : {-1e5, -5e6, -3e7}) {
		SCOPED_TRACE(pl);
		for (unsigned int e = 0; e < 2; ++e) {
			s.m_pc[e] = pl;
			// Each element's potential follows from its own material at the shared pressure, so
			// the potentials differ while the pressures match.
			const double theta = materials[e]->m_moistureStorage.Thetal_pl(pl, 288.15);
			s.m_kirchhoffPotential[e] = materials[e]->m_moistureTransport[0].Psi_Thetal(theta);
		}
		// the potentials differ, the liquid pressures do not
		ASSERT_NE(s.m_kirchhoffPotential[0], s.m_kirchhoffPotential[1]);
		two.fluxHM();
		// Tolerance relative to the potential jump: a flux driven by that jump would fail by many
		// orders.
		EXPECT_NEAR(two.moisture()[3], 0,
		            1e-12 * std::fabs(s.m_kirchhoffPotential[0] - s.m_kirchhoffPotential[1]) * AREA * F_INV);
	}
	// air has no potential: towards it the liquid pressure drives the flow
	TwoElements withAir(brick, air, ID_HM);
	withAir.m.s.m_init.m_useKirchhoff = true;
	withAir.m.s.m_Kl = {4e-12, 0};
	withAir.fluxHM();
	// The air's zero liquid conductivity drops out of the weighted mean, leaving only the brick's
	// quarter share times the 5e6 Pa difference.
	EXPECT_DOUBLE_EQ(withAir.moisture()[3], 4e-12 * W1 * AREA * 5e6 * F_INV);
	// within one material the potential difference drives the flow directly
	TwoElements same(brick, brick, ID_HM);
	same.m.s.m_init.m_useKirchhoff = true;
	same.m.s.m_kirchhoffPotential = {3e-6, 1e-6};
	same.fluxHM();
	// Here the flux has no conductivity factor: 2e-6 * 0.5 * 5 = 5e-6.
	EXPECT_DOUBLE_EQ(same.moisture()[3], 2e-6 * AREA * F_INV);
}

TEST_F(FieldFluxes, AirToMaterialContactExchange) {
	TwoElements two(air, brick, ID_HM);
	// no contact condition: ordinary conduction
	two.fluxHM();
	EXPECT_DOUBLE_EQ(two.heat()[1], (0.9 * W1 + 0.3 * W2) * AREA * 10 * F_INV);

	ZorContactCond heat = contact(ZorContactCond::AIR_MAT_HEATCOND, ZorContactCond::EXCHANGE, 2.5);
	ZorContactCond vapour = contact(ZorContactCond::AIR_MAT_VAPDIFF, ZorContactCond::EXCHANGE, 1.8e-8);
	two.side().contactConds = {&heat, &vapour};
	two.fluxHM();
	// The exchange coefficient replaces conduction: 10 K * 0.5 m2 * 2.5 W/m2K = 12.5 W.
	EXPECT_DOUBLE_EQ(two.heat()[1], 10 * AREA * 2.5);
	EXPECT_DOUBLE_EQ(two.moisture()[1], 400 * AREA * 1.8e-8);

	// with air flowing through the air element the coefficients grow with
	// its velocity; without the air balance they stay constant
	ZorContactCond heatVel = contact(ZorContactCond::AIR_MAT_HEATCOND, ZorContactCond::EXCHANGE_VEL, 2.5);
	heatVel.m_para[ZorContactCond::EXCH_SLOPE].set("EXCH_SLOPE", 4);
	heatVel.m_para[ZorContactCond::EXCH_EXP].set("EXCH_EXP", 1);
	ZorContactCond vapourVel = contact(ZorContactCond::AIR_MAT_VAPDIFF, ZorContactCond::EXCHANGE_VEL, 1.8e-8);
	vapourVel.m_para[ZorContactCond::EXCH_SLOPE].set("EXCH_SLOPE", 1e-8);
	vapourVel.m_para[ZorContactCond::EXCH_EXP].set("EXCH_EXP", 0.5);
	two.side().contactConds = {&heat, &heatVel, &vapourVel};
	two.fluxHM();
	// Under ID_HM no air balance runs, so the velocity terms add nothing.
	EXPECT_DOUBLE_EQ(two.heat()[1], 10 * AREA * 2.5);
	EXPECT_DOUBLE_EQ(two.moisture()[1], 400 * AREA * 1.8e-8);

	ZorivanCvodeSolver& s = two.m.s;
	// Switching to the air balance makes the side air fluxes of the air element count.
	s.m_balanceEquationId = ID_HMA;
	const ZORIVAN::ZorElement& a = s.m_elements[0];
	s.m_sideAirFlux[a.sideLeft->number] = 3e-4;
	s.m_sideAirFlux[a.sideRight->number] = 1e-4;
	s.m_sideAirFlux[a.sideTop->number] = -6e-4;
	two.fluxHM();
	// Dry air density at the air element's 293.15 K, about 1.204 kg/m3, turns mass fluxes into
	// velocities.
	const double rho = 101325 / (287.1 * 293.15);
	// Worked: 6e-4 / (1.204 * 0.5) is about 1.0e-3 m/s, so the heat coefficient grows by about
	// 0.004.
	const double vMax = 6e-4 / (rho * AREA);               // fastest stream through the air element
	const double vMean = (3e-4 + 1e-4) / 2 / (rho * AREA); // mean stream along the vertical side
	// With both heat conditions listed, the result follows the velocity-dependent one.
	EXPECT_DOUBLE_EQ(two.heat()[1], 10 * AREA * (2.5 + 4 * vMax));
	EXPECT_DOUBLE_EQ(two.moisture()[1], 400 * AREA * (1.8e-8 + 1e-8 * std::sqrt(vMean)));
}

TEST_F(FieldFluxes, UnsupportedAirContactKindFails) {
	for (auto type : {ZorContactCond::AIR_MAT_HEATCOND, ZorContactCond::AIR_MAT_VAPDIFF}) {
		SCOPED_TRACE(type);
		TwoElements two(brick, air, ID_HM);
		// DIRECTION_DEPENDENT is not accepted between air and a non-air material for either type.
		ZorContactCond odd = contact(type, ZorContactCond::DIRECTION_DEPENDENT, 3);
		odd.m_name = "Cavity surface";
		two.side().contactConds = {&odd};
		const ARX::Exception ex = thrown([&] { two.fluxHM(); });
		EXPECT_EQ(std::string(ex.what()),
		          "Invalid/unsupported model type for contact condition 'Cavity surface' "
		          "between air and non-air material!");
		// The message is shared; only the location tells which flux routine refused the condition.
		EXPECT_EQ(ex.location(), type == ZorContactCond::AIR_MAT_HEATCOND
		                             ? "[ZorivanCvodeSolver::fieldFluxEnergy]"
		                             : "[ZorivanCvodeSolver::fieldFluxMoisture]");
	}
}

TEST_F(FieldFluxes, MovingWaterAndAirCarryUpwindEnthalpy) {
	TwoElements two(brick, brick, ID_HMA);
	ZorivanCvodeSolver& s = two.m.s;
	// Negative air flux runs right to left, so the upwind state for convection is the right
	// element's.
	s.m_sideAirFlux[1] = -2e-4; // air moving leftwards, from the colder element
	two.fluxHM();
	const std::vector<double>& m = two.moisture();
	ASSERT_GT(m[1], 0);
	ASSERT_GT(m[3], 0);
	ASSERT_LT(m[2], 0);
	// Vapour diffusing rightwards leaves the left element and carries its temperature, with the
	// latent part 3080000 J/kg added.
	EXPECT_DOUBLE_EQ(two.heat()[4], (2050 * 293.15 + 3080000) * m[1]);
	EXPECT_DOUBLE_EQ(two.heat()[8], 4180 * 293.15 * m[3]);
	EXPECT_DOUBLE_EQ(two.heat()[5], (2050 * 283.15 + 3080000) * m[2]);
	// The air enthalpy term uses the upwind 283.15 K and the signed air mass flux.
	EXPECT_DOUBLE_EQ(two.heat()[7], 1006 * 283.15 * -2e-4);
	// convected vapour: vapour mass per air mass of the right element
	EXPECT_DOUBLE_EQ(m[2], 800 / 101325.0 * (287.1 / 461.89) * -2e-4);

	// no flow, no enthalpy
	s.m_pv = {900, 900};
	s.m_pc = {-5e6, -5e6};
	s.m_sideAirFlux[1] = 0;
	two.fluxHM();
	for (int k : {4, 5, 7, 8})
		EXPECT_EQ(two.heat()[k], 0) << k;
}

TEST_F(FieldFluxes, PollutantDiffusionMeans) {
	TwoElements two(brick, brick, ID_HP);
	ZorivanCvodeSolver& s = two.m.s;
	s.m_KVOC = {4e-9, 1e-9};
	s.m_vocPartialPressure = {0.02, 0.005};
	// The HP routine is called directly; it uses the arithmetic weighted mean of the pollutant
	// conductivities.
	s.calculateFieldFluxHP(two.side());
	EXPECT_DOUBLE_EQ(two.voc()[1], (4e-9 * W1 + 1e-9 * W2) * AREA * F_INV * 0.015);
	EXPECT_DOUBLE_EQ(two.heat()[1], (0.9 * W1 + 0.3 * W2) * AREA * 10 * F_INV);
	EXPECT_EQ(two.voc()[2], 0);

	// The balance id is set before the HMP routine is used.
	s.m_balanceEquationId = ID_HMP;
	s.calculateFieldFluxHMP(two.side());
	// harmonic mean: the two half distances in series
	const double harmonic = 1 / (W1 / 4e-9 + W2 / 1e-9);
	// Worked: 1 / (0.25/4e-9 + 0.75/1e-9) = 1.23e-9, below the arithmetic 1.75e-9 used above.
	EXPECT_DOUBLE_EQ(two.voc()[1], harmonic * AREA * F_INV * 0.015);
	EXPECT_GT(two.moisture()[1], 0);

	// one or two tight elements close the path, without 0/0
	for (auto K : {std::vector<double>{0, 1e-9}, std::vector<double>{0, 0}}) {
		// A zero conductivity in either element, or both, must give exactly zero rather than NaN
		// from the harmonic formula.
		s.m_KVOC = K;
		s.calculateFieldFluxHMP(two.side());
		EXPECT_EQ(two.voc()[1], 0);
	}
}

TEST_F(FieldFluxes, AdaptiveFoilSetsTheVapourResistanceFromBothHumidities) {
	TwoElements two(brick, brick, ID_HM);
	ZorContactCond foilA;
	foilA.read("TYPE = FOIL_ADAPTIVE\nNAME = Foil A\nKIND = DIRECTION_INDEPENDENT\n"
	           "FUNCTION = sd+(rh)\n0 0.6 1\n5 2 0.2\n");
	// prepareCalculation follows each read; the copy is prepared again after its function is
	// replaced.
	foilA.prepareCalculation();
	ZorContactCond foilB = foilA;
	foilB.read("FUNCTION = sd+(rh)\n0 1\n10 10\n");
	foilB.prepareCalculation();
	// a resistance of the set-up that would block the vapour is replaced
	two.contactParameter(ZorContactCond::VAPDIFFRES) = 1e20;
	// Both foils on one side; the expected flux follows foilA's curve.
	two.side().contactConds = {&foilB, &foilA};
	two.fluxHM();
	// sd at the higher humidity (0.65): 2 m - 0.05/0.4 * 1.8 m = 1.775 m, as
	// a resistance R_v T / D_air per metre of still air
	const double R = 1.775 * 461.89 * 293.15 / 2.662e-5;
	const double Kv = 2e-11 * W1 + 6e-11 * W2;
	EXPECT_NEAR(two.moisture()[1], 400 * AREA / (1 / (Kv * F_INV) + R), 1e-9 * two.moisture()[1]);
}

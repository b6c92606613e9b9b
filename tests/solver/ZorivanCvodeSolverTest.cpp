/*
 * Unit tests that drive ZorivanCvodeSolver's setup steps on its members directly, without a full
 * run. The helper size() fills a project's init block, copies it into the solver and calls
 * resizeFields, initSolutionVector and initTolerances in that order. The tests check how
 * balance-equation sets map to an id, an equation count and per-element tolerances, how fields are
 * sized per element, side and output grid, what material data each element gets, and that clear()
 * resets the members a test has set.
 */
#include "solver/ZorivanCvodeSolver.h"

#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <type_traits>
#include <vector>

#include "model/project/ZorProject.h"
#include "tests/solver/SolverTestModel.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;
using testing_support::CaptureMessages;

namespace {

// The project's balance-equation bits (ZorInit order).
const unsigned long E = 1, M = 2, ICE = 4, AIR = 8, SALT = 16, P = 32;

const char* const INVALID = "This combination of balance equations is invalid or not supported in this solver!";

/// A solver with n elements and no model, sized for the balance equations
/// of a project with distinct absolute tolerances.
void size(ZorivanCvodeSolver& s, unsigned int n, unsigned long balanceEquations) {
	// Each tolerance gets a distinct value so every slot of m_absTol shows which equation it came
	// from; air (7) and salt (9) appear in no expected list, so either one reaching m_absTol fails
	// a case.
	ZORIVAN::ZorProject project;
	project.m_init.m_balanceEquationSet = std::bitset<ZORIVAN::ZorInit::NUM_BE>(balanceEquations);
	project.m_init.m_solverSettings.m_absTolEnergy = 0.5;
	project.m_init.m_solverSettings.m_absTolMoisture = 2e-6;
	project.m_init.m_solverSettings.m_absTolPollutant = 3e-12;
	project.m_init.m_solverSettings.m_absTolAir = 7;
	project.m_init.m_solverSettings.m_absTolSalt = 9;
	// m_init must be set before initSolutionVector, which checks the balance-equation set and
	// throws for empty or unsupported ones; resizeFields sizes by m_nElements, so that is set
	// first.
	s.m_init = project.m_init;
	s.m_nElements = n;
	s.resizeFields();
	s.initSolutionVector();
	s.initTolerances(project);
}

} // namespace

// The model points into the solver, so a copied or moved solver would leave those pointers aimed
// at the old object.
static_assert(!std::is_copy_constructible<ZorivanCvodeSolver>::value, "the model points into the solver");
static_assert(!std::is_move_constructible<ZorivanCvodeSolver>::value, "the model points into the solver");

TEST(ZorivanCvodeSolver, BalanceCombinationsGiveIdLayoutAndTolerances) {
	const double En = 0.5, Mo = 2e-6, Po = 3e-12;
	struct Case {
		unsigned long bits;
		int id;
		unsigned int nEq;
		std::vector<double> tolerances; // of one element, in state order
		std::string error;
	};
	// E | ICE gives the same id and layout as E alone while M | ICE is rejected; a pollutant (P)
	// adds two equations with the pollutant tolerance, and AIR changes the id without adding an
	// equation.
	const std::vector<Case> cases = {
	    {E | M | P, 19, 4, {En, Mo, Po, Po}, ""},
	    {E | ICE, 1, 1, {En}, ""},
	    {E, 1, 1, {En}, ""},
	    {M, 2, 1, {Mo}, ""},
	    {E | M, 3, 2, {En, Mo}, ""},
	    {E | AIR, 5, 1, {En}, ""},
	    {E | M | AIR, 7, 2, {En, Mo}, ""},
	    {E | P, 17, 3, {En, Po, Po}, ""},
	    {E | AIR | P, 21, 3, {En, Po, Po}, ""},
	    {E | M | AIR | P, 23, 4, {En, Mo, Po, Po}, ""},
	    {E | M | ICE, 35, 2, {En, Mo}, ""},
	    {0, 0, 0, {}, "At least one balance equation has to be specified!"},
	    {AIR, 4, 0, {}, INVALID},
	    {M | ICE, 34, 1, {}, INVALID},
	    {E | M | SALT, 11, 2, {}, INVALID},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.bits);
		ZorivanCvodeSolver s;
		CaptureMessages messages;
		const unsigned int n = 3;
		if (!c.error.empty()) {
			const ARX::Exception ex = testing_support::thrown([&] { size(s, n, c.bits); });
			EXPECT_EQ(std::string(ex.what()), c.error);
			EXPECT_EQ(ex.location(), "[ZorivanCvodeSolver::initSolutionVector]");
			continue;
		}
		size(s, n, c.bits);
		EXPECT_EQ(s.m_balanceEquationId, c.id);
		EXPECT_EQ(s.m_nEq, c.nEq);
		// m_absTol repeats one element's tolerances per element: for E | M and n = 3 it is {0.5,
		// 2e-6, 0.5, 2e-6, 0.5, 2e-6}.
		std::vector<double> expected;
		for (unsigned int e = 0; e < n; ++e)
			expected.insert(expected.end(), c.tolerances.begin(), c.tolerances.end());
		EXPECT_EQ(s.m_absTol, expected);
		// Sizing emits exactly one message, a progress report of the equation count at verbosity
		// 2.
		ASSERT_EQ(messages.messages().size(), 1u);
		const testing_support::CapturedMessage& m = messages.messages()[0];
		EXPECT_EQ(m.text, "Number of balance equations per element: " + std::to_string(c.nEq) + "\n");
		EXPECT_EQ(m.type, ARX::MSG_PROGRESS);
		EXPECT_EQ(m.verbosityLevel, 2);
		EXPECT_EQ(m.location, "[ZorivanCvodeSolver::initSolutionVector]");
	}
}

TEST(ZorivanCvodeSolver, IntegratorVectorsHoldNEqValuesPerElement) {
	ZorivanCvodeSolver s;
	CaptureMessages quiet;
	size(s, 100, E | M);
	// Each integrator vector holds nEq values per element: 100 elements × 2 equations (E | M) =
	// 200.
	for (const std::vector<double>* v : {&s.m_yStates, &s.m_yOutput, &s.m_absTol, &s.m_errWeights, &s.m_localErrors})
		EXPECT_EQ(v->size(), 200u);
}

TEST(ZorivanCvodeSolver, ResizeFieldsSizesElementAndSideVectors) {
	ZorivanCvodeSolver s;
	// No model is built here; resizeFields alone sizes element vectors by m_nElements, side
	// vectors by m_nSides and the due flags by the number of output grids.
	s.m_nElements = 4;
	s.m_nSides = 5;
	s.m_outputGrids.resize(2);
	s.resizeFields();

	for (const std::vector<double>* v : {&s.m_T, &s.m_thetaL, &s.m_pc, &s.m_RH, &s.m_energyDensity,
	                                     &s.m_moistureDensity, &s.m_lambda, &s.m_KVOC, &s.m_rhoCeDry})
		EXPECT_EQ(*v, std::vector<double>(4, 0.0));
	// Gas pressure starts at 101325 rather than zero, unlike the other element fields.
	EXPECT_EQ(s.m_pGas, std::vector<double>(4, 101325.0));
	EXPECT_EQ(s.m_freezeThaw.size(), 4u);

	struct Components {
		const std::vector<std::vector<double>>* v;
		unsigned int count;
		unsigned int each;
	};
	// Each flux vector and its integral have the same component count, so they have the same
	// shape.
	for (const Components& c : {Components{&s.m_energySources, 4, 3}, Components{&s.m_moistureSources, 4, 3},
	                            Components{&s.m_vocGasSources, 4, 4}, Components{&s.m_vocSorbedSources, 4, 3},
	                            Components{&s.m_heatFluxes, 5, 10}, Components{&s.m_moistureFluxes, 5, 7},
	                            Components{&s.m_vocFluxes, 5, 3}, Components{&s.m_rainFluxes, 5, 7},
	                            Components{&s.m_heatFluxIntegrals, 5, 10}, Components{&s.m_moistureFluxIntegrals, 5, 7},
	                            Components{&s.m_vocFluxIntegrals, 5, 3}, Components{&s.m_rainFluxIntegrals, 5, 7}}) {
		SCOPED_TRACE(c.each);
		ASSERT_EQ(c.v->size(), c.count);
		for (const std::vector<double>& comp : *c.v)
			EXPECT_EQ(comp, std::vector<double>(c.each, 0.0));
	}
	EXPECT_EQ(s.m_sideAirFlux, std::vector<double>(5, 0.0));
	EXPECT_EQ(s.m_gridDue, std::vector<bool>(2, false));
}

TEST(ZorivanCvodeSolver, ElementMaterialsGiveDryHeatCapacityAndIndex) {
	ZorivanCvodeSolver s;
	CaptureMessages quiet;
	// Three elements in a row using materials 0, 1, 0 of the list, so element 2 gets the same
	// brick data as element 0.
	solver_test::buildRow(s, {solver_test::BRICK, solver_test::STEEL_SHEET}, {0, 1, 0}, E | M);
	// RHO * CE of the material files
	EXPECT_DOUBLE_EQ(s.m_rhoCeDry[0], 1750.0 * 850);
	EXPECT_DOUBLE_EQ(s.m_rhoCeDry[1], 7850.0 * 460);
	EXPECT_DOUBLE_EQ(s.m_rhoCeDry[2], 1750.0 * 850);
	// positions in the material list, for the pollutant-material data
	EXPECT_EQ(s.m_materialIndex, (std::vector<unsigned int>{0, 1, 0}));
}

TEST(ZorivanCvodeSolver, ClearReturnsToConstructedState) {
	ZorivanCvodeSolver s;
	CaptureMessages quiet;
	solver_test::buildRow(s, {solver_test::BRICK}, {0, 0}, E | M);
	s.m_verbosity = 3;
	s.m_initialized = true;
	s.m_integrateFluxes = true;
	s.m_t = 10;
	s.m_tEnd = 20;
	s.m_nextOutputTime = 5;
	s.m_overfillLimit = 0.02;
	s.m_feedbackCounter = 17;
	s.m_outputStreams.add(new std::ofstream);
	s.m_boundaryConditions.resize(1);
	s.m_fieldConditions.resize(2);

	// After clear(), verbosity and the feedback counter return to 1 and the update times to -1,
	// not zero, so these are the values a fresh solver starts with.
	s.clear();
	EXPECT_FALSE(s.m_initialized);
	EXPECT_EQ(s.m_verbosity, 1);
	EXPECT_FALSE(s.m_integrateFluxes);
	EXPECT_EQ(s.m_t, 0);
	EXPECT_EQ(s.m_tEnd, 0);
	EXPECT_EQ(s.m_nextOutputTime, 0);
	EXPECT_EQ(s.m_overfillLimit, 0);
	EXPECT_EQ(s.m_feedbackCounter, 1);
	EXPECT_EQ(s.m_nextAirModelUpdate, -1);
	EXPECT_EQ(s.m_nextExternalModelUpdate, -1);
	EXPECT_TRUE(s.m_outputStreams.empty());
	EXPECT_TRUE(s.m_elements.empty());
	EXPECT_TRUE(s.m_materials.empty());
	EXPECT_TRUE(s.m_boundaryConditions.empty());
	EXPECT_TRUE(s.m_fieldConditions.empty());
	EXPECT_TRUE(s.m_yStates.empty());
	EXPECT_TRUE(s.m_absTol.empty());
	EXPECT_TRUE(s.m_T.empty());
	EXPECT_TRUE(s.m_heatFluxes.empty());
	EXPECT_EQ(s.m_init.m_balanceEquationSet.to_ulong(), 0u);
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/solver/ProjectModel.h"
#include "tests/support/CaptureMessages.h"

using solver_test::ProjectModel;
using solver_test::setStateHM;
using testing_support::CaptureMessages;
using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;

namespace {

/// Different admissible heat-and-moisture states in every element of the
/// grid: temperatures from -2 C to 28 C, moisture contents from 0.4 % to 16 %.
std::vector<double> variedStates(const ZorivanCvodeSolver& s) {
	std::vector<double> y(2 * s.m_nElements);
	for (unsigned int e = 0; e < s.m_nElements; ++e) {
		const ZORIVAN::ZorElement& el = s.m_elements[e];
		const double T = 271.15 + 6 * el.gridPos.x + 5 * ((el.gridPos.y * 7 + el.gridPos.x) % 3);
		const double theta = 0.004 + 0.03 * ((3 * e + 1) % 6);
		setStateHM(s, y, e, T, theta);
	}
	return y;
}

/// Sums of V ydot over all elements for energy [W] and moisture [kg/s], and
/// the sums of their magnitudes (the scale of the rounding).
struct Totals {
	double energy = 0, moisture = 0, energyScale = 0, moistureScale = 0;
};

Totals totals(const ZorivanCvodeSolver& s, const std::vector<double>& ydot) {
	Totals t;
	for (unsigned int e = 0; e < s.m_nElements; ++e) {
		const double V = s.m_elements[e].volume;
		t.energy += V * ydot[2 * e];
		t.moisture += V * ydot[2 * e + 1];
		t.energyScale += std::fabs(V * ydot[2 * e]);
		t.moistureScale += std::fabs(V * ydot[2 * e + 1]);
	}
	return t;
}

/// The side that carries the project's boundary conditions.
const ZORIVAN::ZorSide& boundarySide(const ZorivanCvodeSolver& s) {
	for (const ZORIVAN::ZorSide& side : s.m_sides)
		if (!side.boundaryConds.empty())
			return side;
	ADD_FAILURE() << "no boundary side";
	return s.m_sides.front();
}

} // namespace

// Inner flows leave one element and enter the next: without boundary flows
// the construction neither gains nor loses energy or moisture.
TEST(RightHandSide, InnerFlowsConserveEnergyAndMoisture) {
	CaptureMessages messages;
	ProjectModel m("two_materials_grid.prj");
	for (ZORIVAN::ZorSide& side : m.s.m_sides)
		side.boundaryConds.clear();
	const std::vector<double> y = variedStates(m.s);
	std::vector<double> ydot(y.size(), 0.0);
	ASSERT_EQ(m.s.calculateDivergences(0, y.data(), ydot.data()), 0);

	const Totals t = totals(m.s, ydot);
	ASSERT_GT(t.energyScale, 1);
	ASSERT_GT(t.moistureScale, 1e-9);
	EXPECT_NEAR(t.energy, 0, 1e-12 * t.energyScale);
	EXPECT_NEAR(t.moisture, 0, 1e-12 * t.moistureScale);
}

// With one exchange side the construction gains exactly what flows in there.
TEST(RightHandSide, BoundaryFlowIsTheOnlyNetGain) {
	CaptureMessages messages;
	ProjectModel m("two_materials_grid.prj");
	const std::vector<double> y = variedStates(m.s);
	std::vector<double> ydot(y.size(), 0.0);
	ASSERT_EQ(m.s.calculateDivergences(0, y.data(), ydot.data()), 0);

	const ZORIVAN::ZorSide& side = boundarySide(m.s);
	ASSERT_EQ(side.firstElement, nullptr); // a left face: inflow counts positive
	const double heatIn = m.s.m_heatFluxes[side.number][0];
	const double moistureIn = m.s.m_moistureFluxes[side.number][0];
	// -5 C outside, a warmer and moister wall: heat and moisture leave
	EXPECT_LT(heatIn, 0);
	EXPECT_LT(moistureIn, 0);
	const Totals t = totals(m.s, ydot);
	EXPECT_NEAR(t.energy, heatIn, 1e-12 * t.energyScale);
	EXPECT_NEAR(t.moisture, moistureIn, 1e-12 * t.moistureScale);
}

// Element numbers run along the shorter grid extent, so an element couples
// only to states within nEq (band width + 1) - 1 positions of its own.
TEST(RightHandSide, JacobianStaysInsideTheBand) {
	CaptureMessages messages;
	ProjectModel m("two_materials_grid.prj");
	ZorivanCvodeSolver& s = m.s;
	ASSERT_EQ(s.m_nElements, 15u);
	ASSERT_EQ(m.bandWidth(), 3u);
	const int halfBand = static_cast<int>(s.m_nEq * (m.bandWidth() + 1) - 1);

	std::vector<double> y = variedStates(s);
	const std::size_t n = y.size();
	std::vector<double> f0(n), f1(n);
	int widest = 0;
	for (std::size_t j = 0; j < n; ++j) {
		// The base state is evaluated again for every column: an element
		// decomposed anew may differ in the last digits, since the retention
		// curve inversion starts from the element's previous pressure.
		ASSERT_EQ(s.calculateDivergences(0, y.data(), f0.data()), 0);
		const double yj = y[j];
		const double h = 1e-6 * std::fabs(yj) + 1e-9;
		y[j] = yj + h;
		ASSERT_EQ(s.calculateDivergences(0, y.data(), f1.data()), 0);
		y[j] = yj;
		for (std::size_t i = 0; i < n; ++i) {
			if (f1[i] == f0[i])
				continue;
			const int distance = std::abs(static_cast<int>(i) - static_cast<int>(j));
			widest = std::max(widest, distance);
			EXPECT_LE(distance, halfBand) << "d f[" << i << "] / d y[" << j << "]";
		}
	}
	// neighbours across the columns use the band in full
	EXPECT_EQ(widest, halfBand);
}

// A condition's window is widened by 1e-10 s at either end.
TEST(RightHandSide, BoundaryConditionActsUntilJustAfterItsEnd) {
	CaptureMessages messages;
	ProjectModel m("two_materials_grid.prj");
	const std::vector<double> y = variedStates(m.s);
	std::vector<double> ydot(y.size());
	const ZORIVAN::ZorSide& side = boundarySide(m.s);
	const double t = 3600;
	const struct {
		double endBefore;
		bool acts;
	} cases[] = {{5e-11, true}, {1e-9, false}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.endBefore);
		for (ZORIVAN::ZorBoundaryCond& bc : m.s.m_boundaryConditions)
			bc.m_calcEnd = t - c.endBefore;
		ASSERT_EQ(m.s.calculateDivergences(t, y.data(), ydot.data()), 0);
		EXPECT_EQ(m.s.m_heatFluxes[side.number][0] != 0, c.acts);
		EXPECT_EQ(m.s.m_heatFluxes[side.number][1] != 0, c.acts);
		EXPECT_EQ(m.s.m_moistureFluxes[side.number][1] != 0, c.acts);
	}
}

// A state that a smaller step may avoid: the integrator is told so and the
// derivatives stay as they were.
TEST(RightHandSide, RecoverableDecompositionFailureLeavesTheDerivativesUntouched) {
	CaptureMessages messages;
	ProjectModel m("two_materials_grid.prj");
	m.s.m_init.m_solverSettings.m_useStrictRangeChecking = true;
	std::vector<double> y = variedStates(m.s);
	// far above the effective saturation of the brick (0.29 m3/m3)
	setStateHM(m.s, y, static_cast<unsigned int>(m.element(1, 1).number), 290, 0.5);
	std::vector<double> ydot(y.size(), 12345.0);
	EXPECT_EQ(m.s.calculateDivergences(0, y.data(), ydot.data()), 1);
	EXPECT_TRUE(std::all_of(ydot.begin(), ydot.end(), [](double v) { return v == 12345.0; }));
}

// A boundary condition on inner sides changes nothing; the set-up names the
// assignment, so the solver reports it once per run, not per side or at
// every evaluation.
TEST(RightHandSide, BoundaryConditionOnInnerSidesIsReportedOnceAndIgnored) {
	CaptureMessages messages;
	ProjectModel m("two_materials_grid.prj");
	const std::vector<double> y = variedStates(m.s);
	std::vector<double> expected(y.size()), ydot(y.size());
	ASSERT_EQ(m.s.calculateDivergences(0, y.data(), expected.data()), 0);

	std::size_t inner = 0;
	for (ZORIVAN::ZorSide& side : m.s.m_sides)
		if (side.firstElement != nullptr && side.secondElement != nullptr) {
			side.boundaryConds.push_back(&m.s.m_boundaryConditions.front());
			++inner;
		}
	ASSERT_GT(inner, 1u);
	messages.clear();
	for (int k = 0; k < 3; ++k) {
		ASSERT_EQ(m.s.calculateDivergences(0, y.data(), ydot.data()), 0);
		EXPECT_EQ(ydot, expected);
	}
	EXPECT_EQ(messages.texts(ARX::MSG_WARNING), std::vector<std::string>{"Boundary condition assigned to internal side!"});
}

namespace {

/// An integrator that only reports the size of its next step.
class StepSizeOnly : public ZORIVAN_SOLVER_LIB::IntegratorInterface {
public:
	int step(double, double&) override { return SUCCESS; }
	int interpolate(double, double*) override { return SUCCESS; }
	int integrals(double, double*) override { return NO_QUAD; }
	void errorWeights(double*) override {}
	void localErrors(double*) override {}
	Statistics statistics() override {
		Statistics s;
		s.currentStep = 12.5;
		return s;
	}
	int reinit(double, const double*, const double*, double) override { return SUCCESS; }
	void setStopTime(double) override {}
};

} // namespace

// At the highest verbosity every evaluation reports its time and the step size.
TEST(RightHandSide, HighestVerbosityReportsEveryEvaluation) {
	CaptureMessages messages;
	ProjectModel m("two_materials_grid.prj");
	const std::vector<double> y = variedStates(m.s);
	std::vector<double> ydot(y.size());
	messages.clear();
	ASSERT_EQ(m.s.calculateDivergences(3600, y.data(), ydot.data()), 0);
	EXPECT_TRUE(messages.ofType(ARX::MSG_PROGRESS).empty());

	m.s.m_verbosity = 4;
	m.s.m_cvodeMem.reset(new StepSizeOnly);
	ASSERT_EQ(m.s.calculateDivergences(1.0 / 3, y.data(), ydot.data()), 0);
	const std::vector<testing_support::CapturedMessage> progress = messages.ofType(ARX::MSG_PROGRESS);
	ASSERT_EQ(progress.size(), 1u);
	EXPECT_EQ(progress[0].text, "t = 0.33333333333333 s, dt = 12.5 s\n");
	EXPECT_EQ(progress[0].location, "[ZorivanCvodeSolver::calculate]");
	EXPECT_EQ(progress[0].verbosityLevel, 4);
}

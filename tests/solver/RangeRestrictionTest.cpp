/*
 * Exercises the solver's range limiters and its flux throttle on small hand-built models. Each
 * limiter test sets the solver's time, and for some the strict-checking switch, then calls one
 * limiter with values passed by reference. It checks the corrected values and the one warning
 * captured by CaptureMessages: its text, verbosity level and location. The overfilling tests join
 * two elements by one side and fill the receiving one to a chosen distance below its limit. After
 * setting the flux vectors, they check which components preventOverUnderfilling scales and that
 * the total in component 0 follows them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "solver/ZorivanCvodeSolver.h"
#include "tests/solver/SolverTestModel.h"
#include "tests/support/CaptureMessages.h"

using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;
using testing_support::CaptureMessages;

namespace {

// Refusal text that restrictMoistureRange reports, shared by every table row that expects a
// refusal.
const char* const REFUSED = "Ol out of range, reattempting integration with smaller time steps.";
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

} // namespace

TEST(RangeRestriction, MoistureContentClippedWarnedOrRefused) {
	const double tMax = 0.32;
	// One call of restrictMoistureRange: the input content, the strict switch, the expected
	// return, the content expected after the call, and the expected warning with its verbosity
	// level; an empty warning means no message at all.
	struct Case {
		double theta;
		bool strict;
		bool accepted;
		double thetaAfter; // NaN: unchanged
		std::string warning;
		int level;
	};
	// Taken in pairs, the rows mark three zones. An overshoot of 0.5 % above or below is clipped
	// silently. One of 20 % above or 10 % below is clipped with a level-3 warning. One of 50 %
	// above or 30 % below is refused under strict checking, and clipped with a warning otherwise.
	// NaN and both infinities are refused whatever the switch, with a level-1 message.
	const std::vector<Case> cases = {
	    {1.2 * tMax, true, true, tMax, "Ol = 0.384 > Ol_max in element 3 at t = 12.5, limiting Ol to 0.32 m3/m3", 3},
	    {1.5 * tMax, true, false, NaN, REFUSED, 1},
	    {1.5 * tMax, false, true, tMax, "Ol = 0.48 > Ol_max in element 3 at t = 12.5, limiting Ol to 0.32 m3/m3", 3},
	    {1.005 * tMax, true, true, tMax, "", 0},
	    {-0.005 * tMax, true, true, 0, "", 0},
	    {-0.1 * tMax, true, true, 0, "Ol = -0.032 < 0 in element 3 at t = 12.5, limiting mw to 0 kg/m3", 3},
	    {-0.3 * tMax, true, false, NaN, REFUSED, 1},
	    {-0.3 * tMax, false, true, 0, "Ol = -0.096 < 0 in element 3 at t = 12.5, limiting mw to 0 kg/m3", 3},
	    {0.2, true, true, 0.2, "", 0},
	    {NaN, false, false, NaN, REFUSED, 1},
	    {NaN, true, false, NaN, REFUSED, 1},
	    {INF, false, false, NaN, REFUSED, 1},
	    {-INF, false, false, NaN, REFUSED, 1},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::to_string(c.theta) + (c.strict ? " strict" : ""));
		ZorivanCvodeSolver s;
		s.m_init.m_solverSettings.m_useStrictRangeChecking = c.strict;
		s.m_t = 12.5;
		double theta = c.theta;
		// The mass density starts at 1000 times the content so the test can see it clipped along
		// with it: 0.384 clipped to 0.32 must leave m at 320.
		double m = 1000 * c.theta;
		CaptureMessages messages;
		EXPECT_EQ(s.restrictMoistureRange(3, tMax, theta, m), c.accepted);
		// A NaN in thetaAfter marks rows where nothing may change; since NaN never compares equal,
		// the checks also accept a NaN input that stayed NaN.
		if (std::isnan(c.thetaAfter)) {
			// left as it was
			EXPECT_TRUE(theta == c.theta || (std::isnan(theta) && std::isnan(c.theta)));
			EXPECT_TRUE(m == 1000 * c.theta || (std::isnan(m) && std::isnan(c.theta)));
		}
		else {
			EXPECT_DOUBLE_EQ(theta, c.thetaAfter);
			// the mass density follows the clipped content
			EXPECT_DOUBLE_EQ(m, 1000 * c.thetaAfter);
		}
		if (c.warning.empty()) {
			EXPECT_TRUE(messages.messages().empty());
			continue;
		}
		// ASSERT ends this row when the count is wrong, so message 0 below is never read from an
		// empty list.
		ASSERT_EQ(messages.messages().size(), 1u);
		const testing_support::CapturedMessage& w = messages.messages()[0];
		EXPECT_EQ(w.text, c.warning);
		EXPECT_EQ(w.type, ARX::MSG_WARNING);
		EXPECT_EQ(w.verbosityLevel, c.level);
		EXPECT_EQ(w.location, "[ZorivanCvodeSolver::restrictMoistureRange]");
	}
}

TEST(RangeRestriction, NegativePollutantSetToZero) {
	struct Case {
		double q;
		bool warned;
	};
	// -1e-7 is warned about while -5e-9 is cleared silently; every negative value ends at 0, and
	// all four calls return true.
	for (const Case& c : {Case{-1e-7, true}, Case{-5e-9, false}, Case{0, false}, Case{2e-6, false}}) {
		SCOPED_TRACE(c.q);
		ZorivanCvodeSolver s;
		s.m_t = 60;
		double q = c.q;
		CaptureMessages messages;
		EXPECT_TRUE(s.restrictVOCRange(1, q));
		EXPECT_EQ(q, std::max(c.q, 0.0));
		if (!c.warned) {
			EXPECT_TRUE(messages.messages().empty());
			continue;
		}
		ASSERT_EQ(messages.messages().size(), 1u);
		EXPECT_EQ(messages.messages()[0].text, "mVOC = -1e-07 < 0 in element 1 at t = 60, limiting mVOC to 0 mg/m3");
		EXPECT_EQ(messages.messages()[0].verbosityLevel, 3);
		EXPECT_EQ(messages.messages()[0].location, "[ZorivanCvodeSolver::restrictVOCRange]");
	}
}

TEST(RangeRestriction, TemperatureAndLiquidLimiters) {
	ZorivanCvodeSolver s;
	s.m_t = 5;
	CaptureMessages messages;

	// 233.15 K is -40 C: a shortfall of 2 K is lifted without a message, one of 8 K (225.15 K, -48
	// C) with one.
	double T = 231.15; // below -40 C but not by much: lifted silently
	EXPECT_TRUE(s.restrictTemperatureRange(0, T));
	EXPECT_EQ(T, 233.15);
	EXPECT_TRUE(messages.messages().empty());
	T = 225.15;
	EXPECT_TRUE(s.restrictTemperatureRange(0, T));
	EXPECT_EQ(T, 233.15);
	ASSERT_EQ(messages.messages().size(), 1u);
	EXPECT_EQ(messages.messages()[0].text, "T = -48 C < -40 C in element 0 at t = 5, limiting T to -40 C");
	// Under strict checking 220 K is refused, left as it was and reported; 250 K lies inside the
	// range and stays.
	s.m_init.m_solverSettings.m_useStrictRangeChecking = true;
	T = 220;
	EXPECT_FALSE(s.restrictTemperatureRange(0, T));
	EXPECT_EQ(T, 220);
	EXPECT_EQ(messages.messages().back().text, "T out of range, reattempting integration with smaller time step.");
	T = 250;
	EXPECT_TRUE(s.restrictTemperatureRange(0, T));
	EXPECT_EQ(T, 250);

	// liquid: density factor and a smallest content of 1e-10
	s.m_init.m_solverSettings.m_useStrictRangeChecking = false;
	// Drops the temperature messages so the count below sees only the liquid warning.
	messages.clear();
	double theta = 0.3, m = 300;
	// The last argument is the density factor: the content 0.3 clipped to 0.25 gives m = 0.25 *
	// 1000 = 250.
	EXPECT_TRUE(s.restrictLiquidRange(2, 0.25, theta, m, 1000));
	EXPECT_EQ(theta, 0.25);
	EXPECT_EQ(m, 250);
	ASSERT_EQ(messages.messages().size(), 1u);
	EXPECT_EQ(messages.messages()[0].text,
	          "Ol = 0.3 > Ol_max = 0.25 in element 2 at t = 5, limiting Ol to 0.25 m3/m3");
	theta = 0;
	m = 0;
	// A zero content is raised to 1e-10, and m follows with the factor 900: 1e-10 * 900 = 9e-8.
	EXPECT_TRUE(s.restrictLiquidRange(2, 0.25, theta, m, 900));
	EXPECT_EQ(theta, 1e-10);
	EXPECT_DOUBLE_EQ(m, 9e-8);
}

namespace {

/// Two brick elements joined by one vertical side; the second one holds
/// `room` kg/m3 less than its limit THETA_EFF * 1000.
struct Overfilling {
	ZorivanCvodeSolver s;
	// Takes the scenario's warnings while the fixture lives; no test inspects them.
	CaptureMessages quiet;

	explicit Overfilling(double room) {
		// Two elements of the brick material, balance-equation bits 3; the side below makes
		// element 0 the first and element 1 the second element.
		solver_test::buildRow(s, {solver_test::BRICK}, {0, 0}, 3);
		s.m_sides.resize(1);
		ZORIVAN::ZorSide& side = s.m_sides[0];
		side.number = 0;
		side.firstElement = &s.m_elements[0];
		side.secondElement = &s.m_elements[1];
		s.m_nSides = 1;
		// Called after m_nSides is set, so the per-side flux vectors exist for side 0.
		s.resizeFields();
		s.m_moistureDensity[0] = 100;
		// The receiving element holds 320 - room kg/m3, that is room kg/m3 short of its limit.
		s.m_moistureDensity[1] = 320 - room;
	}

	/// Vapour diffusion and liquid flow into the second element, vapour
	/// convection out of it, with their enthalpies.
	void setFlows() {
		std::vector<double>& M = s.m_moistureFluxes[0];
		std::vector<double>& E = s.m_heatFluxes[0];
		// Components 1 and 3 flow into the second element and 2 flows out of it; component 0 is
		// their total, here 2e-6 - 1e-6 + 4e-6 = 5e-6.
		M = {0, 2e-6, -1e-6, 4e-6, 0, 0, 0};
		M[0] = M[1] + M[2] + M[3];
		// Each heat entry holds its own index except 4, 5, 7 and 8. That shows exactly which
		// entries change: 4 and 8 scale with the inflows, while 5 and 7 stay.
		E = {0, 1, 2, 3, 40, -50, 6, -70, 80, 9};
	}
};

} // namespace

TEST(RangeRestriction, InflowsIntoNearlyFullElementScaled) {
	struct Case {
		double room; // kg/m3
		double f;
	};
	// f = 1 + t^2 (2t - 3), t = 1 - room / 0.08
	for (const Case& c : {Case{0.04, 0.5}, Case{0, 0}, Case{-1, 0}, Case{0.02, 0.15625}, Case{0.08, 1}, Case{5, 1}}) {
		SCOPED_TRACE(c.room);
		Overfilling o(c.room);
		o.setFlows();
		o.s.preventOverUnderfilling(o.s.m_sides[0]);
		const std::vector<double>& M = o.s.m_moistureFluxes[0];
		const std::vector<double>& E = o.s.m_heatFluxes[0];
		// THETA_EFF * 1000 is 320 only to rounding
		EXPECT_NEAR(M[1], 2e-6 * c.f, 1e-15);
		EXPECT_NEAR(M[3], 4e-6 * c.f, 1e-15);
		EXPECT_NEAR(E[4], 40 * c.f, 1e-9);
		EXPECT_NEAR(E[8], 80 * c.f, 1e-9);
		// the outflow of the same side stays
		EXPECT_EQ(M[2], -1e-6);
		EXPECT_EQ(E[5], -50);
		EXPECT_EQ(E[7], -70);
		// The total follows the scaled parts: with f = 0.5 it is 2e-6 * 0.5 + 4e-6 * 0.5 - 1e-6 =
		// 2e-6.
		EXPECT_NEAR(M[0], 6e-6 * c.f - 1e-6, 1e-15);
		// These entries were set to their own index and must come out unscaled.
		for (unsigned int i : {0u, 1u, 2u, 3u, 6u, 9u})
			EXPECT_EQ(E[i], i);
	}
}

TEST(RangeRestriction, FlowOutOfConstructionNeverScaled) {
	// a boundary side with only a first element: a positive flow leaves
	Overfilling o(0);
	o.s.m_sides[0].firstElement = &o.s.m_elements[1];
	o.s.m_sides[0].secondElement = nullptr;
	o.setFlows();
	const std::vector<double> before = o.s.m_moistureFluxes[0];
	o.s.preventOverUnderfilling(o.s.m_sides[0]);
	// The whole vector is compared: no component changes, the total included.
	EXPECT_EQ(o.s.m_moistureFluxes[0], before);

	// flowing the other way the first element receives: full, so blocked
	for (double& v : o.s.m_moistureFluxes[0])
		v = -v;
	// After negation components 1 and 3 (-2e-6 and -4e-6) flow into the full element and drop to
	// 0. Component 2 (+1e-6) leaves it and stays, so the total becomes 1e-6.
	o.s.preventOverUnderfilling(o.s.m_sides[0]);
	const std::vector<double>& M = o.s.m_moistureFluxes[0];
	EXPECT_EQ(M[1], 0);
	EXPECT_EQ(M[3], 0);
	EXPECT_EQ(M[2], 1e-6);
	EXPECT_DOUBLE_EQ(M[0], 1e-6);
}

TEST(RangeRestriction, AirLayerReceivesVapour) {
	// air materials give no THETA_EFF: an air-filled element is full only
	// when water fills it, so its vapour inflow is not throttled
	ZorivanCvodeSolver s;
	CaptureMessages quiet;
	solver_test::buildRow(s, {solver_test::BRICK, solver_test::AIR_LAYER}, {0, 1}, 3);
	s.m_sides.resize(1);
	s.m_sides[0].number = 0;
	s.m_sides[0].firstElement = &s.m_elements[0];
	s.m_sides[0].secondElement = &s.m_elements[1];
	s.m_nSides = 1;
	s.resizeFields();
	// 0.01 kg/m3 lies far below the air element's 1000 kg/m3, so the inflow passes whole.
	s.m_moistureDensity[1] = 0.01;
	std::vector<double>& M = s.m_moistureFluxes[0];
	M = {3e-7, 3e-7, 0, 0, 0, 0, 0};
	s.preventOverUnderfilling(s.m_sides[0]);
	EXPECT_EQ(M[1], 3e-7);
	EXPECT_EQ(M[0], 3e-7);
	// a cell filled with water up to 0.04 kg/m3 below full: halved
	s.m_moistureDensity[1] = 1000 - 0.04;
	s.preventOverUnderfilling(s.m_sides[0]);
	// 1000 - 0.04 leaves room 0.04, which gives f = 0.5 as in the scaling table: 3e-7 becomes
	// 1.5e-7.
	EXPECT_NEAR(M[1], 1.5e-7, 1e-18);
}

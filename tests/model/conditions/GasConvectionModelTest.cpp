/*
 * Tests GasConvectionModel. prepare finds the air cavity of a selection and, for each cavity row
 * or column, the pair of material elements on its two sides together with the width. calculate
 * turns the temperatures of those pairs into one effective conductivity m_lambda, which setLambda
 * writes into the cavity elements, and clear resets everything. Expected conductivities are
 * recomputed independently from the gas data. Further tests cover the gas property table, the
 * direction correction for one-dimensional constructions, rejected selections and the rule that a
 * condition is prepared only once.
 */
#include <gtest/gtest.h>

#include "tests/model/conditions/TestGrid.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "arx/Exception.h"
#include "model/conditions/GasConvectionModel.h"
#include "model/conditions/ZorFieldCond.h"

using testing_support::CaptureMessages;
using testing_support::fieldSelection;
using testing_support::TestGrid;
using testing_support::thrown;
using ZORIVAN::GasConvectionModel;
using ZORIVAN::ZorFieldCond;

namespace {

// Element index pairs of the two material sides. Elements are numbered row by row, so in
// "MAM","MAM" the cavity elements 1 and 4 lie between 0/2 and 3/5.
typedef std::vector<std::pair<unsigned int, unsigned int>> Pairs;

// Like radiation() above; "gap" is the name the error texts quote.
ZorFieldCond gap(const std::string& lines) {
	ZorFieldCond c;
	c.read("TYPE = GAS_CONVECTION\nNAME = gap\n" + lines);
	return c;
}

// Gas type 0 with no proportion of another gas is plain air, and 90 Deg makes the cavity vertical.
const char* const AIR_GAP = "GC_GASTYPE = 0 -\nGC_GASPROPORTION = 0 %\nGC_INCLINATION = 90 Deg\n";

/// Effective conductivity of a vertical cavity (C = 0.035, n = 0.38) of
/// width d between surfaces at T1 and T2, from the gas data directly.
double verticalCavity(double lambda, double mu, double rho, double cp, double d, double T1, double T2) {
	// The expansion coefficient is taken as 1 / mean temperature. For d = 0.02 m and 10 K around
	// 288.15 K with air data, Gr is about 13300 and Pr is about 0.711.
	const double Gr = 9.807 * d * d * d * std::fabs(T1 - T2) * rho * rho / (0.5 * (T1 + T2) * mu * mu);
	const double Pr = cp * mu / lambda;
	const double Nu = 0.035 * std::pow(Gr * Pr, 0.38);
	// Below Nu = 1 the cavity conducts like still gas. For the 0.02 m air gap above, Nu = 0.035 *
	// 9477^0.38 ≈ 1.135, which gives about 0.0283.
	return Nu >= 1 ? Nu * lambda : lambda;
}

/// A vertical air gap of 0.02 m between two 0.1 m layers, two rows high.
class VerticalGap : public ::testing::Test {
protected:
	// Column widths are 0.1, 0.02 and 0.1 m with two rows of 0.5 m; the air column is x = 1.
	VerticalGap() : grid({0.1, 0.02, 0.1}, {0.5, 0.5}, {"MAM", "MAM"}) {}

	/// Prepares the condition on the air column and computes with the left
	/// layer at T1 and the right one at T2.
	double lambda(ZorFieldCond& c, double T1, double T2) {
		c.m_gasConvectionModel.prepare(c, fieldSelection(1, 0, 1, 1, "gap"), grid.cells, grid.elements);
		// Temperatures are indexed by element: left layer, cavity at the mean, right layer, for
		// each of the two rows.
		const std::vector<double> T = {T1, 0.5 * (T1 + T2), T2, T1, 0.5 * (T1 + T2), T2};
		c.m_gasConvectionModel.calculate(c, grid.elements, T, std::vector<double>(6, 0.0));
		return c.m_gasConvectionModel.m_lambda;
	}

	TestGrid grid;
};

} // namespace

// Each gas type maps to fixed lambda, viscosity, density and heat capacity; NUM_GT, which is no
// gas, falls back to the air values.
TEST(GasConvectionModel, GasProperties) {
	struct Case {
		GasConvectionModel::gasType_t gas;
		double lambda, viscosity, density, heatCapacity;
	};
	const Case cases[] = {
		{GasConvectionModel::AIR_FILLING, 0.02496, 1.761e-5, 1.232, 1008},
		{GasConvectionModel::ARGON_FILLING, 0.01772, 2.28e-5, 1.784, 522},
		{GasConvectionModel::KRYPTON_FILLING, 0.00949, 2.4e-5, 3.56, 245},
		{GasConvectionModel::XENON_FILLING, 0.00555, 2.3e-5, 5.898, 158},
		{GasConvectionModel::NUM_GT, 0.02496, 1.761e-5, 1.232, 1008},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.gas);
		const GasConvectionModel::GasProperties g = GasConvectionModel::gasParameters(c.gas);
		EXPECT_EQ(g.lambda, c.lambda);
		EXPECT_EQ(g.viscosity, c.viscosity);
		EXPECT_EQ(g.density, c.density);
		EXPECT_EQ(g.heatCapacity, c.heatCapacity);
	}
}

TEST_F(VerticalGap, FindsTheCavityBetweenTheLayers) {
	ZorFieldCond c = gap(std::string(AIR_GAP) + "FLAGS = CONVECTION_X");
	GasConvectionModel& m = c.m_gasConvectionModel;
	// Only the air column is selected; prepare widens it by one cell on each side to reach the
	// layers.
	m.prepare(c, fieldSelection(1, 0, 1, 1, "gap"), grid.cells, grid.elements);
	EXPECT_EQ(m.m_pairs, (Pairs{{0, 2}, {3, 5}}));
	EXPECT_EQ(m.m_cavityElements, (std::vector<unsigned int>{1, 4}));
	EXPECT_NEAR(m.m_width, 0.02, 1e-12);

	// a range that already holds both layers is taken as it is
	ZorFieldCond whole = gap(std::string(AIR_GAP) + "FLAGS = CONVECTION_X");
	whole.m_gasConvectionModel.prepare(whole, fieldSelection(0, 0, 2, 1, "gap"), grid.cells, grid.elements);
	EXPECT_EQ(whole.m_gasConvectionModel.m_pairs, m.m_pairs);
	EXPECT_EQ(whole.m_gasConvectionModel.m_cavityElements, m.m_cavityElements);

	std::vector<double> conductivities(6, 1.0);
	m.m_lambda = 0.03;
	// setLambda overwrites only the cavity elements 1 and 4 and leaves the layers at 1.0.
	m.setLambda(conductivities);
	EXPECT_EQ(conductivities, (std::vector<double>{1.0, 0.03, 1.0, 1.0, 0.03, 1.0}));
}

TEST_F(VerticalGap, AirCavityWithTenKelvinDifference) {
	ZorFieldCond c = gap(std::string(AIR_GAP) + "FLAGS = CONVECTION_X");
	const double l = lambda(c, 293.15, 283.15);
	EXPECT_NEAR(l, 0.0283, 5e-5);
	// Matches the reference formula to 1e-9, so calculate uses the same C = 0.035, n = 0.38 and
	// mean-temperature reference.
	EXPECT_NEAR(l, verticalCavity(0.02496, 1.761e-5, 1.232, 1008, 0.02, 293.15, 283.15), 1e-9);
	// the direction of the difference does not matter in a vertical cavity
	ZorFieldCond reverse = gap(std::string(AIR_GAP) + "FLAGS = CONVECTION_X");
	// The temperature difference enters through its absolute value, so swapping the sides gives
	// the same result.
	EXPECT_NEAR(lambda(reverse, 283.15, 293.15), l, 1e-12);
}

TEST_F(VerticalGap, ConductionOnlyWithoutTemperatureDifference) {
	ZorFieldCond c = gap(std::string(AIR_GAP) + "FLAGS = CONVECTION_X");
	// With no difference Gr is 0, Nu is 0 and thus below 1, and the plain gas conductivity is
	// returned.
	EXPECT_DOUBLE_EQ(lambda(c, 288.15, 288.15), 0.02496);
}

TEST_F(VerticalGap, ArgonFillings) {
	struct Case {
		const char* proportion;
		double p;
	};
	for (const Case& k : {Case{"100 %", 1.0}, Case{"50 %", 0.5}}) {
		SCOPED_TRACE(k.proportion);
		ZorFieldCond c = gap(std::string("GC_GASTYPE = 1 -\nGC_INCLINATION = 90 Deg\nFLAGS = CONVECTION_X\n"
										 "GC_GASPROPORTION = ") +
							 k.proportion);
		// Each property of the filling is the linear mix of argon and air by the argon share; 50 %
		// gives lambda = 0.02134.
		auto mix = [&](double argon, double air) { return k.p * argon + (1 - k.p) * air; };
		const double lambdaMix = mix(0.01772, 0.02496);
		EXPECT_NEAR(lambda(c, 288.15, 288.15), lambdaMix, 1e-15);
		// Without clear the second prepare would throw, as a condition may be assigned only once.
		c.m_gasConvectionModel.clear();
		EXPECT_NEAR(lambda(c, 293.15, 283.15),
					verticalCavity(lambdaMix, mix(2.28e-5, 1.761e-5), mix(1.784, 1.232), mix(522, 1008), 0.02, 293.15,
								   283.15),
					1e-9);
	}
}

TEST(GasConvectionModel, NarrowCavityNeverConductsLessThanTheGas) {
	// A 0.002 m gap makes Gr 1000 times smaller, so Nu ≈ 0.035 * 9.48^0.38 ≈ 0.08 < 1 and
	// conduction alone remains.
	TestGrid grid({0.1, 0.002, 0.1}, {0.5}, {"MAM"});
	ZorFieldCond c = gap(std::string(AIR_GAP) + "FLAGS = CONVECTION_X");
	c.m_gasConvectionModel.prepare(c, fieldSelection(1, 0, 1, 0, "gap"), grid.cells, grid.elements);
	c.m_gasConvectionModel.calculate(c, grid.elements, {293.15, 288.15, 283.15}, {0, 0, 0});
	EXPECT_DOUBLE_EQ(c.m_gasConvectionModel.m_lambda, 0.02496);
}

TEST(GasConvectionModel, HorizontalCavityConvectsOnlyWhenHeatedFromBelow) {
	// an air layer of 0.02 m between two 0.1 m slabs, two columns wide
	TestGrid grid({0.5, 0.5}, {0.1, 0.02, 0.1}, {"MM", "AA", "MM"});
	struct Case {
		double top, bottom;
		double inclination;
	};
	for (const Case& k : {Case{293.15, 283.15, 0}, Case{283.15, 293.15, 0}, Case{283.15, 293.15, 30}}) {
		SCOPED_TRACE(testing::Message() << k.top << " over " << k.bottom << " at " << k.inclination);
		ZorFieldCond c = gap("GC_GASTYPE = 0 -\nGC_GASPROPORTION = 0 %\nGC_INCLINATION = " +
							 std::to_string(k.inclination) + " Deg");
		GasConvectionModel& m = c.m_gasConvectionModel;
		m.prepare(c, fieldSelection(0, 1, 1, 1, "gap"), grid.cells, grid.elements);
		EXPECT_EQ(m.m_pairs, (Pairs{{0, 4}, {1, 5}}));
		EXPECT_EQ(m.m_cavityElements, (std::vector<unsigned int>{2, 3}));
		EXPECT_NEAR(m.m_width, 0.02, 1e-12);
		// Elements 0 and 1 are the top slab, 2 and 3 the air layer and 4 and 5 the bottom slab.
		m.calculate(c, grid.elements, {k.top, k.top, 288.15, 288.15, k.bottom, k.bottom}, std::vector<double>(6, 0));
		// A warmer top slab gives no convection at any inclination, so the plain gas value must
		// come back exactly.
		if (k.top > k.bottom) {
			EXPECT_EQ(m.m_lambda, 0.02496); // stably stratified
			continue;
		}
		// C and n of the inclination, from 0.1 and 0.28 at 0 Deg towards 0.1 and 0.31 at 45 Deg
		const double C = k.inclination == 0 ? 0.1 : 0.16 - 0.06 * k.inclination / 45;
		const double n = k.inclination == 0 ? 0.28 : 0.28 + 0.03 * k.inclination / 45;
		// Same Gr and Pr as the vertical 0.02 m air gap; at 0 Deg, 0.1 * 9477^0.28 ≈ 1.30, so
		// lambda is about 0.0324.
		const double Gr = 9.807 * 8e-6 * 10 * 1.232 * 1.232 / (288.15 * 1.761e-5 * 1.761e-5);
		const double Pr = 1008 * 1.761e-5 / 0.02496;
		EXPECT_NEAR(m.m_lambda, C * std::pow(Gr * Pr, n) * 0.02496, 1e-9);
	}
}

// A one-row grid can only bridge in x and a one-column grid only in y. prepare reports a wrong
// flag as an error message instead of throwing, corrects the flag on the condition and still
// builds the pair.
TEST(GasConvectionModel, OneDimensionalConstructionsGetTheirOnlyDirection) {
	struct Case {
		const char* what;
		std::vector<double> widths, heights;
		std::vector<std::string> map;
		const char* flags;
		int x1, y1, x2, y2;
		const char* message;
		bool bridgedInX;
	};
	const Case cases[] = {
		{"one row", {0.1, 0.02, 0.1}, {1}, {"MAM"}, "USE_FLOWRATE", 1, 0, 1, 0,
		 "Gas convection flow is set to x-diection but construction is 1D and y-direction!Flow direction will be "
		 "corrected",
		 true},
		{"one column", {1}, {0.1, 0.02, 0.1}, {"M", "A", "M"}, "CONVECTION_X", 0, 1, 0, 1,
		 "Gas convection flow is set to y-diection but construction is 1D and x-direction!Flow direction will be "
		 "corrected",
		 false},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.what);
		TestGrid grid(k.widths, k.heights, k.map);
		ZorFieldCond c = gap(std::string(AIR_GAP) + "FLAGS = " + k.flags);
		CaptureMessages messages;
		c.m_gasConvectionModel.prepare(c, fieldSelection(k.x1, k.y1, k.x2, k.y2, "gap"), grid.cells, grid.elements);
		// ASSERT stops the case before the message list is indexed when no message or several were
		// reported.
		ASSERT_EQ(messages.ofType(ARX::MSG_ERROR).size(), 1u);
		EXPECT_EQ(messages.ofType(ARX::MSG_ERROR)[0].text, k.message);
		EXPECT_EQ(messages.ofType(ARX::MSG_ERROR)[0].location, "[GasConvectionModel::prepare]");
		EXPECT_EQ(c.hasFlag(ZorFieldCond::CONVECTION_X), k.bridgedInX);
		EXPECT_EQ(c.m_gasConvectionModel.m_pairs, (Pairs{{0, 2}}));
		EXPECT_NEAR(c.m_gasConvectionModel.m_width, 0.02, 1e-12);
	}
}

TEST(GasConvectionModel, RangesWithoutProperCavityFail) {
	struct Case {
		const char* what;
		std::vector<double> widths;
		std::vector<std::string> map;
		const char* flags;
		int x1, y1, x2, y2;
		const char* text;
	};
	// A selection of only the air column is widened by one cell on each side, and the errors name
	// the widened cell when it holds no element or holds air. Material on all sides of an air-free
	// inner part is reported as no air, while material beside air inside the cavity is named by
	// x:y.
	const Case cases[] = {
		{"two material columns", {0.1, 0.1, 0.1}, {"MMM", "MMM"}, "CONVECTION_X", 0, 0, 1, 1,
		 "Assignment needs at least 3 elements in x-direction for 'gap'"},
		{"material inside the cavity", {0.1, 0.02, 0.02, 0.1}, {"MAMM", "MAAM"}, "CONVECTION_X", 0, 0, 3, 1,
		 "Material of inner area must be air for 'gap' for element 2:0"},
		{"air at the grid edge", {0.02, 0.1}, {"AM", "AM"}, "CONVECTION_X", 0, 0, 0, 1,
		 "Air as boundary is not valid for 'gap' for element 0:0"},
		{"cell without element", {0.1, 0.02, 0.1}, {"M.M", "MAM"}, "CONVECTION_X", 1, 0, 1, 1,
		 "Element without material found in assignment x=1, y=0 for 'gap'"},
		{"widened onto a cell without element", {0.1, 0.02, 0.1}, {".AM", "MAM"}, "CONVECTION_X", 1, 0, 1, 1,
		 "Element without material found in assignment x=0, y=0 for 'gap'"},
		{"widened onto air", {0.1, 0.02, 0.1}, {"AAM", "MAM"}, "CONVECTION_X", 1, 0, 1, 1,
		 "Material of left boundary area must not be air for 'gap' for element 0:0"},
		{"trimmed to nothing", {0.1, 0.02, 0.1}, {"MMM", "MMM", "MAM"}, "CONVECTION_X", 0, 0, 2, 1,
		 "No air in selected area for 'gap'"},
		{"two material rows", {0.1, 0.1}, {"MM", "MM", "MM"}, "", 0, 0, 1, 1,
		 "Assignment needs at least 3 elements in y-direction for 'gap'"},
		{"widened onto air below", {0.1, 0.1}, {"MM", "AA", "AA"}, "", 0, 1, 1, 1,
		 "Material of bottom boundary area must not be air for 'gap' for element 0:2"},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.what);
		// One height of 0.5 m for each map row.
		std::vector<double> heights(k.map.size(), 0.5);
		TestGrid grid(k.widths, heights, k.map);
		// An empty flag text writes no FLAGS line, so the cavity is searched in y.
		ZorFieldCond c = gap(std::string(AIR_GAP) + (*k.flags ? std::string("FLAGS = ") + k.flags : ""));
		const ARX::Exception ex = thrown([&] {
			c.m_gasConvectionModel.prepare(c, fieldSelection(k.x1, k.y1, k.x2, k.y2, "gap"), grid.cells,
										   grid.elements);
		});
		EXPECT_STREQ(ex.what(), k.text);
		EXPECT_EQ(ex.location(), "[GasConvectionModel::prepare]");
		// A failed prepare leaves no pairs behind.
		EXPECT_TRUE(c.m_gasConvectionModel.m_pairs.empty());
	}
}

TEST_F(VerticalGap, AConditionIsAssignedOnlyOnce) {
	ZorFieldCond c = gap(std::string(AIR_GAP) + "FLAGS = CONVECTION_X");
	c.m_gasConvectionModel.prepare(c, fieldSelection(1, 0, 1, 0, "gap"), grid.cells, grid.elements);
	const ARX::Exception ex = thrown(
		[&] { c.m_gasConvectionModel.prepare(c, fieldSelection(1, 1, 1, 1, "gap"), grid.cells, grid.elements); });
	EXPECT_STREQ(ex.what(), "Field condition 'gap' is already used. This field condition can only be assigned once. "
							"Please create a new field condition.");
	// clear() empties the pairs and cavity elements and zeroes the width and conductivity, so the
	// condition can be prepared again.
	c.m_gasConvectionModel.clear();
	EXPECT_TRUE(c.m_gasConvectionModel.m_pairs.empty());
	EXPECT_TRUE(c.m_gasConvectionModel.m_cavityElements.empty());
	EXPECT_EQ(c.m_gasConvectionModel.m_width, 0);
	EXPECT_EQ(c.m_gasConvectionModel.m_lambda, 0);
}

#include <gtest/gtest.h>

#include "tests/support/Thrown.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/basics/ZorElement.h"
#include "model/basics/ZorSide.h"

using testing_support::thrown;
using ZORIVAN::ZorBoundaryCond;
using ZORIVAN::ZorClimateCond;
using ZORIVAN::ZorElement;
using ZORIVAN::ZorSide;

namespace {

/// A rectangular grid of elements with a mask of empty cells, linked by
/// inner sides only (as the calculation set-up links them).
struct Grid {
	std::vector<ZorElement> elements;
	std::vector<ZorSide> sides;
	std::vector<std::vector<int>> number; ///< [row][column], -1 for an empty cell

	/// cells[row][column]: '#' element, '.' empty.
	Grid(const std::vector<double>& widths, const std::vector<double>& heights,
	     const std::vector<std::string>& cells) {
		const int nx = static_cast<int>(widths.size());
		const int ny = static_cast<int>(heights.size());
		double H = 0;
		for (double h : heights)
			H += h;
		number.assign(ny, std::vector<int>(nx, -1));
		double top = H;
		for (int j = 0; j < ny; ++j) {
			double left = 0;
			for (int i = 0; i < nx; ++i) {
				if (cells[j][i] == '#') {
					ZorElement e;
					e.gridPos = ARX::point2D<int>(i, j);
					e.number = static_cast<int>(elements.size());
					e.dx = widths[i];
					e.dy = heights[j];
					e.dz = 1;
					e.xCenter = left + widths[i] / 2;
					e.yCenter = top - heights[j] / 2;
					e.volume = e.dx * e.dy;
					number[j][i] = e.number;
					elements.push_back(e);
				}
				left += widths[i];
			}
			top -= heights[j];
		}
		// inner sides: horizontal (element above / below), then vertical
		sides.reserve(2 * elements.size());
		for (int j = 1; j < ny; ++j)
			for (int i = 0; i < nx; ++i)
				link(number[j - 1][i], number[j][i], true);
		for (int j = 0; j < ny; ++j)
			for (int i = 1; i < nx; ++i)
				link(number[j][i - 1], number[j][i], false);
	}

	void link(int first, int second, bool horizontal) {
		if (first < 0 || second < 0)
			return;
		ZorSide s;
		s.number = static_cast<int>(sides.size());
		s.horizontal = horizontal;
		s.firstElement = &elements[first];
		s.secondElement = &elements[second];
		sides.push_back(s);
		ZorSide* p = &sides.back();
		if (horizontal) {
			elements[first].sideBottom = p;
			elements[second].sideTop = p;
		}
		else {
			elements[first].sideRight = p;
			elements[second].sideLeft = p;
		}
	}

	/// Element numbers of the cells, in the order given, as the calculation
	/// set-up appends them, with their summed volume.
	void assign(ZorBoundaryCond& bc, const std::vector<std::pair<int, int>>& cells) const {
		for (const auto& c : cells) {
			const int n = number[c.second][c.first];
			bc.m_elementIndices.push_back(static_cast<unsigned int>(n));
			bc.m_totalVolume += elements[n].volume;
		}
	}
};

ZorBoundaryCond heatPipe(const std::string& extra = std::string()) {
	ZorBoundaryCond bc;
	bc.read("TYPE = HEATCOND\nNAME = HP1\nKIND = HEATPIPE\nHP_RADIUS = 0.01 m\nHP_LENGTH = 10 m\n"
	        "HP_CAPACITY = 4180 J/kgK\nHP_TRANSFER = 100 W/m2K\n" +
	        extra);
	bc.setParameters();
	return bc;
}

ZorClimateCond climate(ZorClimateCond::condition_t type, double value) {
	ZorClimateCond c;
	c.m_type = type;
	c.m_currentValue = value;
	return c;
}

/// A heat pipe around one element of volume 1 m3 at the given temperature.
struct PipeRun {
	ZorBoundaryCond bc;
	std::vector<ZorElement> elements{ZorElement()};
	ZORIVAN::math_vector<double> temperatures{293.15};
	ZORIVAN::math_vector<double> moisture{0.0};

	explicit PipeRun(ZorBoundaryCond pipe) : bc(pipe) {
		elements[0].number = 0;
		elements[0].volume = 1;
		bc.m_elementIndices = {0};
		bc.m_totalVolume = 1;
	}
	void step(double T) {
		temperatures[0] = T;
		bc.prepareFluxes(elements, moisture, temperatures);
	}
};

} // namespace

TEST(ZorBoundaryCondPreparation, ActiveWindow) {
	ZorBoundaryCond c;
	c.read("TYPE = HEATCOND\nKIND = EXCHANGE\n");
	c.prepareCalculation(86400);
	EXPECT_EQ(c.m_calcStart, 0);
	EXPECT_EQ(c.m_calcEnd, 96400);

	c.read("START_TIME = 2 d\nEND_TIME = 36 h\n");
	c.prepareCalculation(86400);
	EXPECT_EQ(c.m_calcStart, 172800);
	EXPECT_EQ(c.m_calcEnd, 129600);
}

TEST(ZorBoundaryCondPreparation, HeatPipeParameters) {
	ZorBoundaryCond hp = heatPipe();
	EXPECT_NEAR(hp.m_hpArea, 3.14e-4, 1e-18); // 3.14, not pi
	EXPECT_DOUBLE_EQ(hp.m_hpRadius, 0.01);
	EXPECT_DOUBLE_EQ(hp.m_hpLength, 10);
	EXPECT_DOUBLE_EQ(hp.m_hpCapacity, 4180);
	EXPECT_DOUBLE_EQ(hp.m_hpTransfer, 100);
	EXPECT_DOUBLE_EQ(hp.m_hpSupplyTemp, 293.15);
	EXPECT_DOUBLE_EQ(hp.m_hpReturnTemp, 293.15);
	EXPECT_FALSE(hp.m_hpUpperLimitSet);
	EXPECT_FALSE(hp.m_hpLowerLimitSet);
	EXPECT_EQ(hp.m_hpUpperHyst, 2.0);
	EXPECT_EQ(hp.m_hpLowerHyst, 2.0);

	ZorBoundaryCond limited = heatPipe("HP_TEMPER_UPPER_LIMIT = 50 C\nHP_TEMPER_LOWER_HYST = 3 K\n");
	EXPECT_TRUE(limited.m_hpUpperLimitSet);
	EXPECT_DOUBLE_EQ(limited.m_hpUpperLimit, 323.15);
	EXPECT_EQ(limited.m_hpLowerHyst, 3.0);

	// other conditions keep their placeholders
	ZorBoundaryCond other;
	other.read("TYPE = HEATCOND\nKIND = EXCHANGE\nHP_RADIUS = 0.01 m\n");
	other.setParameters();
	EXPECT_EQ(other.m_hpArea, 0);
	EXPECT_EQ(other.m_hpReturnTemp, -1000.0);
	EXPECT_EQ(other.m_hpUpperLimit, 473.0);
}

TEST(ZorBoundaryCondPreparation, TemperatureModeFollowsTheExponentialProfile) {
	const ZorClimateCond mdot = climate(ZorClimateCond::CC_MASSFLUXDENS, 0.5);
	const ZorClimateCond supply = climate(ZorClimateCond::CC_TEMPER, 313.15);
	PipeRun run(heatPipe());
	run.bc.m_ccPtr[ZorClimateCond::CC_MASSFLUXDENS] = &mdot;
	run.bc.m_ccPtr[ZorClimateCond::CC_TEMPER] = &supply;
	run.step(293.15);
	// C = 0.5 * 4180 * 3.14e-4 W/K; exp(-1000/C) vanishes: the fluid gives
	// all of C * 20 K to the wall and leaves at the wall temperature.
	const double C = 0.5 * 4180 * 3.14e-4;
	EXPECT_NEAR(C, 0.65626, 1e-12);
	EXPECT_NEAR(run.bc.m_hpHeatFlow, C * 20, 1e-9);
	EXPECT_NEAR(run.bc.m_hpHeatFlow, 13.13, 0.01);
	EXPECT_NEAR(run.bc.m_hpReturnTemp, 293.15, 1e-9);
	EXPECT_DOUBLE_EQ(run.bc.m_hpSupplyTemp, 313.15);
	EXPECT_DOUBLE_EQ(run.bc.m_hpMeanTemp, 293.15);

	// a short pipe: the energy balance C (Ts - Tr) is the heat given to the wall
	PipeRun shortPipe(heatPipe());
	shortPipe.bc.m_hpLength = 0.005;
	shortPipe.bc.m_ccPtr[ZorClimateCond::CC_MASSFLUXDENS] = &mdot;
	shortPipe.bc.m_ccPtr[ZorClimateCond::CC_TEMPER] = &supply;
	shortPipe.step(293.15);
	const ZorBoundaryCond& b = shortPipe.bc;
	EXPECT_NEAR(b.m_hpReturnTemp, 293.15 + 20 * std::exp(-0.5 / C), 1e-9);
	EXPECT_NEAR(b.m_hpHeatFlow, C * (b.m_hpSupplyTemp - b.m_hpReturnTemp), 1e-9);
}

TEST(ZorBoundaryCondPreparation, HeatFlowMode) {
	const ZorClimateCond mdot = climate(ZorClimateCond::CC_MASSFLUXDENS, 0.5);
	const ZorClimateCond q = climate(ZorClimateCond::CC_HEATFLOW, 5);
	PipeRun run(heatPipe());
	run.bc.m_hpLength = 0.005;
	run.bc.m_ccPtr[ZorClimateCond::CC_MASSFLUXDENS] = &mdot;
	run.bc.m_ccPtr[ZorClimateCond::CC_HEATFLOW] = &q;
	run.step(290);
	const ZorBoundaryCond& b = run.bc;
	EXPECT_DOUBLE_EQ(b.m_hpHeatFlow, 5);
	// the fluid temperatures that carry exactly that heat flow
	const double C = 0.5 * 4180 * 3.14e-4;
	EXPECT_NEAR(C * (b.m_hpSupplyTemp - b.m_hpReturnTemp), 5, 1e-9);
	EXPECT_NEAR(b.m_hpReturnTemp - 290, (b.m_hpSupplyTemp - 290) * std::exp(-0.5 / C), 1e-9);

	// no heat flow: the pipe is off
	const ZorClimateCond zero = climate(ZorClimateCond::CC_HEATFLOW, 0);
	run.bc.m_ccPtr[ZorClimateCond::CC_HEATFLOW] = &zero;
	run.step(290);
	EXPECT_EQ(b.m_hpHeatFlow, 0);
	EXPECT_EQ(b.m_hpSupplyTemp, 290);
	EXPECT_EQ(b.m_hpReturnTemp, 290);
}

TEST(ZorBoundaryCondPreparation, SwitchingWithHysteresis) {
	const ZorClimateCond mdot = climate(ZorClimateCond::CC_MASSFLUXDENS, 0.5);
	const ZorClimateCond still = climate(ZorClimateCond::CC_MASSFLUXDENS, 0);
	const ZorClimateCond supply = climate(ZorClimateCond::CC_TEMPER, 343.15);
	PipeRun run(heatPipe("HP_TEMPER_UPPER_LIMIT = 50 C\nHP_TEMPER_UPPER_HYST = 2 K\n"
	                     "HP_TEMPER_LOWER_LIMIT = 5 C\n"));
	run.bc.m_ccPtr[ZorClimateCond::CC_MASSFLUXDENS] = &mdot;
	run.bc.m_ccPtr[ZorClimateCond::CC_TEMPER] = &supply;
	struct Row {
		double celsius;
		const ZorClimateCond* flow;
		bool upperOff;
		bool lowerOff;
		bool heating;
	};
	const Row rows[] = {
	    {45, &mdot, false, false, true},   {50.1, &mdot, true, false, false},
	    {49, &mdot, true, false, false},   {49, &still, true, false, false}, // no flow: states untouched
	    {47.9, &mdot, false, false, true}, {4, &mdot, false, true, false},
	    {6.5, &mdot, false, true, false}, // below 5 C + 2 K
	    {7.1, &mdot, false, false, true},  {4, &still, false, false, false},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.celsius);
		run.bc.m_ccPtr[ZorClimateCond::CC_MASSFLUXDENS] = r.flow;
		run.step(r.celsius + 273.15);
		EXPECT_EQ(run.bc.m_hpUpperOff, r.upperOff);
		EXPECT_EQ(run.bc.m_hpLowerOff, r.lowerOff);
		EXPECT_EQ(run.bc.m_hpHeatFlow > 0, r.heating);
		if (!r.heating) {
			EXPECT_EQ(run.bc.m_hpHeatFlow, 0);
			EXPECT_EQ(run.bc.m_hpSupplyTemp, run.bc.m_hpMeanTemp);
			EXPECT_EQ(run.bc.m_hpReturnTemp, run.bc.m_hpMeanTemp);
		}
	}
}

TEST(ZorBoundaryCondPreparation, MissingClimateSlots) {
	const ZorClimateCond mdot = climate(ZorClimateCond::CC_MASSFLUXDENS, 0.5);
	PipeRun run(heatPipe());
	try {
		run.step(290);
		FAIL() << "nothing thrown";
	}
	catch (std::runtime_error& ex) {
		EXPECT_NE(std::string(ex.what()).find("'Mass flux density' needs to be specified"),
		          std::string::npos);
	}
	run.bc.m_ccPtr[ZorClimateCond::CC_MASSFLUXDENS] = &mdot;
	try {
		run.step(290);
		FAIL() << "nothing thrown";
	}
	catch (std::runtime_error& ex) {
		EXPECT_NE(std::string(ex.what()).find("'Heat flow' needs to be specified"), std::string::npos);
	}

	// other conditions do nothing, even without any slot
	ZorBoundaryCond exchange;
	exchange.read("TYPE = HEATCOND\nKIND = EXCHANGE\n");
	PipeRun other(exchange);
	EXPECT_NO_THROW(other.step(290));
}

TEST(ZorBoundaryCondPreparation, MeanTemperatureIsVolumeWeighted) {
	const ZorClimateCond mdot = climate(ZorClimateCond::CC_MASSFLUXDENS, 0);
	const ZorClimateCond supply = climate(ZorClimateCond::CC_TEMPER, 300);
	Grid g({0.1, 0.3}, {1}, {"##"});
	ZorBoundaryCond bc = heatPipe();
	g.assign(bc, {{0, 0}, {1, 0}});
	bc.m_ccPtr[ZorClimateCond::CC_MASSFLUXDENS] = &mdot;
	bc.m_ccPtr[ZorClimateCond::CC_TEMPER] = &supply;
	bc.prepareFluxes(g.elements, {0, 0}, {280, 300});
	EXPECT_DOUBLE_EQ(bc.m_hpMeanTemp, (280 * 0.1 + 300 * 0.3) / 0.4);
}

TEST(ZorBoundaryCondPreparation, AngleRatiosAroundTheHole) {
	// a square hole in the middle of a 5 x 5 grid
	const std::vector<std::string> holed = {"#####", "#####", "##.##", "#####", "#####"};
	{
		Grid g({0.1, 0.1, 0.1, 0.1, 0.1}, {0.1, 0.1, 0.1, 0.1, 0.1}, holed);
		ZorBoundaryCond bc = heatPipe();
		g.assign(bc, {{1, 2}, {3, 2}, {2, 1}, {2, 3}});
		bc.setGeometryParameters(g.elements);
		ASSERT_EQ(bc.m_hpAngleRatio.size(), 4u);
		for (const auto& r : bc.m_hpAngleRatio)
			EXPECT_NEAR(r.second, 0.25, 1e-12);
	}
	{
		// a range with the corner cells around the hole: they face no hole
		// and neither widen it nor take a share
		Grid g({0.1, 0.1, 0.1, 0.1, 0.1}, {0.1, 0.1, 0.1, 0.1, 0.1}, holed);
		ZorBoundaryCond bc = heatPipe();
		g.assign(bc, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}});
		bc.setGeometryParameters(g.elements);
		ASSERT_EQ(bc.m_hpAngleRatio.size(), 4u);
		for (const auto& r : bc.m_hpAngleRatio)
			EXPECT_NEAR(r.second, 0.25, 1e-12);
	}
	{
		// a wide hole: the short edges are seen under 2 atan(h/w), the long
		// ones under 2 atan(w/h), together the full circle
		Grid g({0.1, 0.1, 0.3, 0.1, 0.1}, {0.1, 0.1, 0.1, 0.1, 0.1}, holed);
		ZorBoundaryCond bc = heatPipe();
		g.assign(bc, {{1, 2}, {3, 2}, {2, 1}, {2, 3}});
		bc.setGeometryParameters(g.elements);
		const double side = 2 * std::atan(0.1 / 0.3) / (2 * ARX::PI);
		const double longSide = 2 * std::atan(0.3 / 0.1) / (2 * ARX::PI);
		EXPECT_NEAR(bc.m_hpAngleRatio.at(g.number[2][1]), side, 1e-12);
		EXPECT_NEAR(bc.m_hpAngleRatio.at(g.number[2][3]), side, 1e-12);
		EXPECT_NEAR(bc.m_hpAngleRatio.at(g.number[1][2]), longSide, 1e-12);
		EXPECT_NEAR(bc.m_hpAngleRatio.at(g.number[3][2]), longSide, 1e-12);
		double sum = 0;
		for (const auto& r : bc.m_hpAngleRatio)
			sum += r.second;
		EXPECT_NEAR(sum, 1, 1e-12);
	}
	{
		// a hole two cells high: each cell beside it sees its edge under
		// atan(2), the cells above and below under 2 atan(1/2)
		Grid g({0.1, 0.1, 0.1, 0.1, 0.1}, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1},
		       {"#####", "#####", "##.##", "##.##", "#####", "#####"});
		ZorBoundaryCond bc = heatPipe();
		g.assign(bc, {{1, 2}, {1, 3}, {3, 2}, {3, 3}, {2, 1}, {2, 4}});
		bc.setGeometryParameters(g.elements);
		ASSERT_EQ(bc.m_hpAngleRatio.size(), 6u);
		double sum = 0;
		for (const auto& r : bc.m_hpAngleRatio)
			sum += r.second;
		EXPECT_NEAR(sum, 1, 1e-12);
		EXPECT_NEAR(bc.m_hpAngleRatio.at(g.number[2][1]), std::atan(2.0) / (2 * ARX::PI), 1e-12);
		EXPECT_NEAR(bc.m_hpAngleRatio.at(g.number[3][3]), std::atan(2.0) / (2 * ARX::PI), 1e-12);
		EXPECT_NEAR(bc.m_hpAngleRatio.at(g.number[1][2]), 2 * std::atan(0.5) / (2 * ARX::PI), 1e-12);
	}
}

TEST(ZorBoundaryCondPreparation, AngleRatioIsTheAngleTimesHalfOverPi) {
	// The ratio of a cell beside the hole, to the last digit: the angle of
	// its edge seen from the pipe axis (law of cosines), times 0.5, over pi.
	// For this hole angle * (0.5 / pi) would round differently.
	Grid g({0.1, 0.1, 0.07, 0.1, 0.1}, {0.1, 0.1, 0.13, 0.1, 0.1},
	       {"#####", "#####", "##.##", "#####", "#####"});
	ZorBoundaryCond bc = heatPipe();
	g.assign(bc, {{1, 2}, {3, 2}, {2, 1}, {2, 3}});
	bc.setGeometryParameters(g.elements);
	const ZorElement& left = g.elements[static_cast<std::size_t>(g.number[2][1])];
	const ZorElement& above = g.elements[static_cast<std::size_t>(g.number[1][2])];
	const double H = left.dy, W = above.dx;
	const double y0 = left.yCenter - left.dy / 2;
	const double y1 = left.yCenter - left.dy / 2 - y0, y2 = left.yCenter + left.dy / 2 - y0;
	const double a = std::sqrt((H / 2 - y1) * (H / 2 - y1) + (W / 2) * (W / 2));
	const double b = std::sqrt((H / 2 - y2) * (H / 2 - y2) + (W / 2) * (W / 2));
	const double angle = std::acos((a * a + b * b - left.dy * left.dy) / (2 * a * b));
	EXPECT_EQ(bc.m_hpAngleRatio.at(g.number[2][1]), angle * 0.5 / ARX::PI);
	EXPECT_EQ(bc.m_hpAngleRatio.at(g.number[2][3]), angle * 0.5 / ARX::PI);
}

TEST(ZorBoundaryCondPreparation, EdgeOnElementsSeeNoAngle) {
	// a slot through the whole grid: nothing above or below it, so the pipe
	// axis lies in the plane of the cells beside it; the outer cells are seen
	// edge-on (angle 0, where rounding puts the cosine just past 1), the
	// middle ones under a straight angle (acos is ill-conditioned there)
	Grid g({0.1, 0.1, 0.1, 0.1}, {0.01, 0.01, 0.01}, {"##.#", "##.#", "##.#"});
	ZorBoundaryCond bc = heatPipe();
	g.assign(bc, {{1, 0}, {1, 1}, {1, 2}, {3, 0}, {3, 1}, {3, 2}});
	bc.setGeometryParameters(g.elements);
	ASSERT_EQ(bc.m_hpAngleRatio.size(), 6u);
	for (int row : {0, 2})
		for (int col : {1, 3}) {
			SCOPED_TRACE(row * 10 + col);
			EXPECT_EQ(bc.m_hpAngleRatio.at(g.number[row][col]), 0);
		}
	EXPECT_NEAR(bc.m_hpAngleRatio.at(g.number[1][1]), 0.5, 1e-7);
	EXPECT_NEAR(bc.m_hpAngleRatio.at(g.number[1][3]), 0.5, 1e-7);
}

TEST(ZorBoundaryCondPreparation, HeatPipeWithoutElementsOrVolumeIsRefused) {
	Grid g({0.1}, {0.1}, {"#"});
	ZorBoundaryCond bc = heatPipe();
	ARX::Exception ex = thrown([&] { bc.setGeometryParameters(g.elements); });
	EXPECT_STREQ(ex.what(), "Heat pipe boundary condition 'HP1' is not assigned to any element!");
	EXPECT_EQ(ex.location(), "[ZorBoundaryCond::setGeometryParameters]");

	bc.m_elementIndices = {0};
	bc.m_totalVolume = 0;
	ex = thrown([&] { bc.setGeometryParameters(g.elements); });
	EXPECT_STREQ(ex.what(),
	             "Heat pipe boundary condition 'HP1': the elements around the pipe have no volume!");

	// other conditions need no elements
	ZorBoundaryCond exchange;
	exchange.read("TYPE = HEATCOND\nKIND = EXCHANGE\n");
	EXPECT_NO_THROW(exchange.setGeometryParameters(g.elements));
	EXPECT_TRUE(exchange.m_hpAngleRatio.empty());
}

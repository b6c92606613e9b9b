// Conditions that move heat or water between parts of a closed construction,
// or into it from a pipe, must conserve what they move: with no boundary
// exchange, what the construction stores changes by exactly what the
// conditions report as given, and by nothing where they only move it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/basics/ZorElement.h"
#include "model/basics/ZorSide.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "tests/solver/ClosedProject.h"

using solver_test::ClosedProject;
using solver_test::ClosedRun;
using ZORIVAN::ZorBoundaryCond;
using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;

namespace {

const std::string CONSTANT = "      KIND = CONSTANT\n      CONSTVALUE = ";

std::string climate(const std::string& type, const std::string& name, const std::string& value) {
	return "    [CLIMATE_COND]\n      TYPE = " + type + "\n      NAME = " + name + "\n" + CONSTANT + value + "\n";
}

std::string initial(const std::string& name, const std::string& type, const std::string& value) {
	return "    [INIT_COND]\n      NAME = " + name + "\n      TYPE = " + type + "\n      VALUE = " + value + "\n";
}

/// A rectangular hole of columns hx1..hx2 and rows hy1..hy2 in brick, with a
/// heat pipe on the faces around it; `corners` widens the pipe's ranges by
/// the corner cells around the hole. Brick left of the hole starts at 10 C,
/// the rest at 30 C.
ClosedProject heatPipeBlock(const std::vector<double>& widths, const std::vector<double>& heights,
                            unsigned int hx1, unsigned int hy1, unsigned int hx2, unsigned int hy2,
                            const std::string& mode, bool corners) {
	ClosedProject p;
	p.widths = widths;
	p.heights = heights;
	const unsigned int nx = static_cast<unsigned int>(widths.size());
	const unsigned int ny = static_cast<unsigned int>(heights.size());
	p.climate = climate("MASSFLUXDENS", "Pipe flow", mode == "off" ? "0 kg/m2s" : "0.5 kg/m2s") +
	            climate("HEATFLOW", "Pipe heat", "100 W") + climate("TEMPER", "Supply", "40 C");
	p.boundary = "    [BOUND_COND]\n      TYPE = HEATCOND\n      NAME = Pipe\n      KIND = HEATPIPE\n"
	             "      HP_RADIUS = 0.01 m\n      HP_LENGTH = 1 m\n      HP_CAPACITY = 4180 J/kgK\n"
	             "      HP_TRANSFER = 100 W/m2K\n      MASSFLUXDENS = Pipe flow\n" +
	             std::string(mode == "temperature" ? "      TEMPER = Supply\n" : "      HEATFLOW = Pipe heat\n");
	p.initial = initial("Cold", "TEMPER", "10 C") + initial("Warm", "TEMPER", "30 C") +
	            initial("Humidity", "RELHUM", "50 %");
	typedef ClosedProject P;
	// brick around the hole
	if (hy1 > 0)
		p.assignments += P::selection("MATERIAL", 0, 0, nx - 1, hy1 - 1, "Brick");
	if (hy2 + 1 < ny)
		p.assignments += P::selection("MATERIAL", 0, hy2 + 1, nx - 1, ny - 1, "Brick");
	p.assignments += P::selection("MATERIAL", 0, hy1, hx1 - 1, hy2, "Brick");
	p.assignments += P::selection("MATERIAL", hx2 + 1, hy1, nx - 1, hy2, "Brick");
	p.assignments += P::selection("INITIALCOND", 0, 0, nx - 1, ny - 1, "Warm");
	p.assignments += P::selection("INITIALCOND", 0, 0, hx1 - 1, ny - 1, "Cold");
	p.assignments += P::selection("INITIALCOND", 0, 0, nx - 1, ny - 1, "Humidity");
	const unsigned int c = corners ? 1 : 0;
	p.assignments += P::selection("BOUNDARYCOND", hx1 - 1, hy1 - c, hx1 - 1, hy2 + c, "Pipe", "RIGHT");
	p.assignments += P::selection("BOUNDARYCOND", hx2 + 1, hy1 - c, hx2 + 1, hy2 + c, "Pipe", "LEFT");
	p.assignments += P::selection("BOUNDARYCOND", hx1 - c, hy1 - 1, hx2 + c, hy1 - 1, "Pipe", "BOTTOM");
	p.assignments += P::selection("BOUNDARYCOND", hx1 - c, hy2 + 1, hx2 + c, hy2 + 1, "Pipe", "TOP");
	return p;
}

struct PipeCase {
	const char* name;
	std::vector<double> widths, heights;
	unsigned int hx1, hy1, hx2, hy2;
	const char* mode; ///< "heat flow", "temperature" or "off"
	bool corners;
};

const std::vector<double> TENTHS5 = {0.1, 0.1, 0.1, 0.1, 0.1};
const std::vector<double> TENTHS6 = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1};

const PipeCase PIPE_CASES[] = {
    {"one-cell hole, heat flow", TENTHS5, TENTHS5, 2, 2, 2, 2, "heat flow", false},
    {"one-cell hole, temperature", TENTHS5, TENTHS5, 2, 2, 2, 2, "temperature", false},
    {"2x2 hole, heat flow", TENTHS6, TENTHS6, 2, 2, 3, 3, "heat flow", false},
    {"2x2 hole, temperature", TENTHS6, TENTHS6, 2, 2, 3, 3, "temperature", false},
    {"1x2 hole, unequal cells, heat flow", {0.1, 0.08, 0.05, 0.12, 0.1}, {0.1, 0.09, 0.07, 0.13, 0.11, 0.1},
     2, 2, 2, 3, "heat flow", false},
    {"1x2 hole, unequal cells, temperature", {0.1, 0.08, 0.05, 0.12, 0.1}, {0.1, 0.09, 0.07, 0.13, 0.11, 0.1},
     2, 2, 2, 3, "temperature", false},
    {"range with the corner cells, heat flow", TENTHS5, TENTHS5, 2, 2, 2, 2, "heat flow", true},
    {"range with the corner cells, temperature", TENTHS5, TENTHS5, 2, 2, 2, 2, "temperature", true},
    {"pipe off, unequal temperatures around it", TENTHS5, TENTHS5, 2, 2, 2, 2, "off", true},
};

const ZorBoundaryCond& pipeOf(const ZorivanCvodeSolver& s) {
	for (const ZorBoundaryCond& bc : s.m_boundaryConditions)
		if (bc.m_kind == ZorBoundaryCond::HEATPIPE)
			return bc;
	throw std::logic_error("no heat pipe");
}

} // namespace

// The wall stores what the pipe reports as given (the time integral of its
// heat flow, sampled every minute), whatever the hole and the range.
TEST(ConditionBalance, HeatPipeGivesTheWallItsHeatFlowOnce) {
	for (const PipeCase& k : PIPE_CASES) {
		SCOPED_TRACE(k.name);
		ClosedRun run(heatPipeBlock(k.widths, k.heights, k.hx1, k.hy1, k.hx2, k.hy2, k.mode, k.corners));
		const double E0 = run.stored(0);
		double given = 0;
		double last = 0;
		bool first = true;
		const double dt = 60;
		run.run(dt, [&](const ZorivanCvodeSolver& s) {
			const double Q = pipeOf(s).m_hpHeatFlow;
			if (!first)
				given += (last + Q) / 2 * dt;
			first = false;
			last = Q;
		});
		const double change = run.stored(0) - E0;
		if (std::string(k.mode) == "off") {
			EXPECT_EQ(given, 0);
			EXPECT_NEAR(change, 0, 1e-8 * E0);
		}
		else {
			EXPECT_GT(given, 1e4);
			EXPECT_NEAR(change, given, 1e-3 * given);
		}
	}
}

// At any state the sides around the pipe together take its heat flow: the
// shares add up to the whole, the exchange around the ring to nothing.
TEST(ConditionBalance, HeatPipeSidesShareItsHeatFlow) {
	for (const PipeCase& k : PIPE_CASES) {
		SCOPED_TRACE(k.name);
		ClosedRun run(heatPipeBlock(k.widths, k.heights, k.hx1, k.hy1, k.hx2, k.hy2, k.mode, k.corners));
		ZorivanCvodeSolver& s = run.solver;
		ASSERT_EQ(s.updateVariables(s.m_yStates.data(), 0), 0);
		const ZorBoundaryCond& pipe = pipeOf(s);
		double intoWall = 0;
		unsigned int sides = 0;
		for (const ZORIVAN::ZorSide& side : s.m_sides) {
			if (side.firstElement != nullptr && side.secondElement != nullptr)
				continue;
			if (std::find(side.boundaryConds.begin(), side.boundaryConds.end(), &pipe) == side.boundaryConds.end())
				continue;
			++sides;
			// positive from the first to the second element
			intoWall += (side.firstElement != nullptr ? -1 : 1) * s.m_heatFluxes[side.number][1];
		}
		EXPECT_EQ(sides, pipe.m_hpSides.size());
		EXPECT_NEAR(intoWall, pipe.m_hpHeatFlow, 1e-9 * (1 + std::fabs(pipe.m_hpHeatFlow)));
	}
}

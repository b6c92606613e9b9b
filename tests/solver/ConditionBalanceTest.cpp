// Conditions that move heat or water between parts of a closed construction,
// or into it from a pipe, must conserve what they move: with no boundary
// exchange, what the construction stores changes by exactly what the
// conditions report as given, and by nothing where they only move it.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "arx/FileUtils.h"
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
	return "    [CLIMATE_COND]\n      TYPE = " + type + "\n      NAME = " + name + "\n" + CONSTANT + value +
	       "\n";
}

std::string initial(const std::string& name, const std::string& type, const std::string& value) {
	return "    [INIT_COND]\n      NAME = " + name + "\n      TYPE = " + type + "\n      VALUE = " + value +
	       "\n";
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
	p.boundary =
	    "    [BOUND_COND]\n      TYPE = HEATCOND\n      NAME = Pipe\n      KIND = HEATPIPE\n"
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
	// a hole in column 0 lies at the domain edge: nothing on its left
	if (hx1 > 0)
		p.assignments += P::selection("MATERIAL", 0, hy1, hx1 - 1, hy2, "Brick");
	p.assignments += P::selection("MATERIAL", hx2 + 1, hy1, nx - 1, hy2, "Brick");
	p.assignments += P::selection("INITIALCOND", 0, 0, nx - 1, ny - 1, "Warm");
	p.assignments += P::selection("INITIALCOND", 0, 0, hx1 > 0 ? hx1 - 1 : 0, ny - 1, "Cold");
	p.assignments += P::selection("INITIALCOND", 0, 0, nx - 1, ny - 1, "Humidity");
	const unsigned int c = corners ? 1 : 0;
	if (hx1 > 0)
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
	const char* window = ""; ///< time window lines of the pipe's condition
};

const std::vector<double> TENTHS5 = {0.1, 0.1, 0.1, 0.1, 0.1};
const std::vector<double> TENTHS6 = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1};

const PipeCase PIPE_CASES[] = {
    {"one-cell hole, heat flow", TENTHS5, TENTHS5, 2, 2, 2, 2, "heat flow", false},
    {"one-cell hole, temperature", TENTHS5, TENTHS5, 2, 2, 2, 2, "temperature", false},
    {"2x2 hole, heat flow", TENTHS6, TENTHS6, 2, 2, 3, 3, "heat flow", false},
    {"2x2 hole, temperature", TENTHS6, TENTHS6, 2, 2, 3, 3, "temperature", false},
    {"1x2 hole, unequal cells, heat flow",
     {0.1, 0.08, 0.05, 0.12, 0.1},
     {0.1, 0.09, 0.07, 0.13, 0.11, 0.1},
     2,
     2,
     2,
     3,
     "heat flow",
     false},
    {"1x2 hole, unequal cells, temperature",
     {0.1, 0.08, 0.05, 0.12, 0.1},
     {0.1, 0.09, 0.07, 0.13, 0.11, 0.1},
     2,
     2,
     2,
     3,
     "temperature",
     false},
    {"range with the corner cells, heat flow", TENTHS5, TENTHS5, 2, 2, 2, 2, "heat flow", true},
    {"range with the corner cells, temperature", TENTHS5, TENTHS5, 2, 2, 2, 2, "temperature", true},
    {"pipe off, unequal temperatures around it", TENTHS5, TENTHS5, 2, 2, 2, 2, "off", true},
    {"hole at the domain edge, heat flow", TENTHS5, TENTHS5, 0, 2, 0, 2, "heat flow", false},
    {"hole at the domain edge, temperature", TENTHS5, TENTHS5, 0, 2, 0, 2, "temperature", false},
    {"pipe ending mid-way between samples", TENTHS5, TENTHS5, 2, 2, 2, 2, "heat flow", false,
     "      END_TIME = 3630 s\n"},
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
		ClosedProject p = heatPipeBlock(k.widths, k.heights, k.hx1, k.hy1, k.hx2, k.hy2, k.mode, k.corners);
		p.boundary += k.window;
		ClosedRun run(p);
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
			if (std::find(side.boundaryConds.begin(), side.boundaryConds.end(), &pipe) ==
			    side.boundaryConds.end())
				continue;
			++sides;
			// positive from the first to the second element
			intoWall += (side.firstElement != nullptr ? -1 : 1) * s.m_heatFluxes[side.number][1];
		}
		EXPECT_EQ(sides, pipe.m_hpSides.size());
		EXPECT_NEAR(intoWall, pipe.m_hpHeatFlow, 1e-9 * (1 + std::fabs(pipe.m_hpHeatFlow)));
	}
}

namespace {

/// A closed row of five 0.1 m brick cells, heat only, with a pair of field
/// conditions: group A on cells a1..a2, group B on cells b1..b2; cells
/// before b1 start at `tempA`, the others at `tempB`. Cell `gap` is a hole
/// when `gap` is below 5, so that only the pair connects the two sides.
ClosedProject pairRow(const std::string& conditions, unsigned int a1, unsigned int a2, unsigned int b1,
                      unsigned int b2, const std::string& tempA, const std::string& tempB, unsigned int gap) {
	typedef ClosedProject P;
	ClosedProject p;
	p.widths = {0.1, 0.1, 0.1, 0.1, 0.1};
	p.heights = {0.1};
	p.duration = "2 h";
	p.climate = climate("VOLFLUIDFLUX", "Fluid flow", "1e-05 m3/s");
	p.field = conditions;
	p.initial =
	    initial("A", "TEMPER", tempA) + initial("B", "TEMPER", tempB) + initial("Humidity", "RELHUM", "50 %");
	if (gap < 5) {
		if (gap > 0)
			p.assignments += P::selection("MATERIAL", 0, 0, gap - 1, 0, "Brick");
		if (gap < 4)
			p.assignments += P::selection("MATERIAL", gap + 1, 0, 4, 0, "Brick");
	}
	else
		p.assignments += P::selection("MATERIAL", 0, 0, 4, 0, "Brick");
	p.assignments += P::selection("INITIALCOND", 0, 0, 4, 0, "B");
	p.assignments += P::selection("INITIALCOND", 0, 0, b1 - 1, 0, "A");
	p.assignments += P::selection("INITIALCOND", 0, 0, 4, 0, "Humidity");
	p.assignments += P::selection("FIELDCOND", a1, 0, a2, 0, "A side");
	p.assignments += P::selection("FIELDCOND", b1, 0, b2, 0, "B side");
	return p;
}

std::string fieldCond(const std::string& type, const std::string& name, const std::string& remote,
                      const std::string& extra) {
	return "    [FIELD_COND]\n      TYPE = " + type + "\n      NAME = " + name +
	       "\n      REMOTE_COND = " + remote + "\n" + extra;
}

const std::string PCM_STORE = fieldCond("PCMENESOUR", "A side", "B side",
                                        "      ENETRANSFCOEFF = 20 J/s\n      PCM_MELT_TEMP = 25 C\n"
                                        "      PCM_DEL_TEMP = 4 K\n") +
                              fieldCond("PCMENESINK", "B side", "A side", "");
const std::string REMOTE_SOURCE =
    fieldCond("REMENESOUR", "A side", "B side",
              "      FLUID_CAPACITY = 4180000 J/m3K\n      VOLFLUIDFLUX = Fluid flow\n");

struct PairCase {
	const char* name;
	std::string conditions;
	unsigned int a1, a2, b1, b2;
	const char* tempA;
	const char* tempB;
	unsigned int gap;
};

} // namespace

// A pair only moves heat between its groups: the row keeps its energy, also
// where a switch acts at a range end or a limit, and where one member's time
// window closes before the other's.
TEST(ConditionBalance, EnergyPairsKeepTheEnergyOfAClosedRow) {
	const PairCase cases[] = {
	    {"PCM pair at the top of its range, one-cell groups", PCM_STORE, 0, 0, 4, 4, "26.5 C", "40 C", 5},
	    {"PCM pair at the bottom of its range, three-cell groups", PCM_STORE, 0, 2, 3, 4, "23.5 C", "5 C", 5},
	    {"remote pair held at the sink's limit",
	     REMOTE_SOURCE + fieldCond("REMENESINK", "B side", "A side", "      LIM_SNK_TEMPERATURE = 29 C\n"), 0,
	     1, 3, 4, "10 C", "30 C", 2},
	    {"sink ending before its source",
	     REMOTE_SOURCE + fieldCond("REMENESINK", "B side", "A side",
	                               "      LIM_SNK_TEMPERATURE = 0 C\n      END_TIME = 1 h\n"),
	     0, 1, 3, 4, "10 C", "30 C", 2},
	};
	for (const PairCase& k : cases) {
		SCOPED_TRACE(k.name);
		ClosedRun run(pairRow(k.conditions, k.a1, k.a2, k.b1, k.b2, k.tempA, k.tempB, k.gap));
		const double E0 = run.stored(0);
		double TA0 = 0;
		run.run(600, [&TA0](const ZorivanCvodeSolver& s) {
			if (TA0 == 0)
				TA0 = s.m_T[0];
		});
		// the pair did move heat
		EXPECT_GT(std::fabs(run.solver.m_T[0] - TA0), 0.1);
		EXPECT_NEAR(run.stored(0), E0, 1e-6 * E0);
	}
}

// A remote water pair moves one flow of water with its enthalpy between two
// groups separated by a hole: the row keeps its water, also when the source
// group is saturated and weighs nothing, and the groups keep the temperature
// they share.
TEST(ConditionBalance, RemoteWaterPairKeepsWaterAndHeat) {
	struct WaterCase {
		const char* name;
		const char* sourceMoisture; ///< initial condition of the source group
		const char* sourceLimit;
		const char* sinkMoisture; ///< initial condition of the sink group
		const char* sinkLimit;
	};
	const WaterCase cases[] = {
	    {"saturated source group", "TYPE = MSTCONT\n      VALUE = 0.29 m3/m3", "0.1", "0.2", "0"},
	    {"dry source group, wet sink group", "TYPE = RELHUM\n      VALUE = 50 %", "0", "0.2", "0"},
	    // both groups below their limits: the flow leaves the nearly dry
	    // sink group, which gives only the water it holds
	    {"nearly dry sink group giving", "TYPE = MSTCONT\n      VALUE = 0.2 m3/m3", "0.5", "0.0005", "0.3"},
	};
	for (const WaterCase& k : cases) {
		SCOPED_TRACE(k.name);
		ClosedProject p =
		    pairRow(fieldCond("REMWATSOUR", "A side", "B side",
		                      std::string("      WATTRANSFCOEFF = 2e-05 kg/s\n      LIM_SATDEGREE = ") +
		                          k.sourceLimit + " -\n      WATTRANS_EXPONENT = 1 -\n") +
		                fieldCond("REMWATSINK", "B side", "A side",
		                          std::string("      LIM_SATDEGREE = ") + k.sinkLimit +
		                              " -\n      WATTRANS_EXPONENT = 1 -\n"),
		            0, 1, 3, 4, "20 C", "20 C", 2);
		p.balances = "ENERGY MOISTURE";
		p.duration = "2 d";
		p.maxStep = "1 h";
		p.initial +=
		    "    [INIT_COND]\n      NAME = Source moisture\n      " + std::string(k.sourceMoisture) +
		    "\n    [INIT_COND]\n      NAME = Wet\n      TYPE = MSTCONT\n      VALUE = " + k.sinkMoisture +
		    " m3/m3\n";
		p.assignments += ClosedProject::selection("INITIALCOND", 0, 0, 1, 0, "Source moisture") +
		                 ClosedProject::selection("INITIALCOND", 3, 0, 4, 0, "Wet");
		ClosedRun run(p);
		const double M0 = run.stored(1);
		double theta0 = -1;
		double lowest = 1;
		run.run(3600, [&theta0, &lowest](const ZorivanCvodeSolver& s) {
			if (theta0 < 0)
				theta0 = s.m_thetaL[s.m_elements.size() - 1];
			// the moisture state [kg/m3], not the water content taken from it
			for (const ZORIVAN::ZorElement& e : s.m_elements)
				if (e.material != nullptr)
					lowest = std::min(lowest, s.m_yStates[e.number * s.m_nEq + 1]);
		});
		// no group gives water it does not hold (a nearly empty group drains
		// exponentially; the integrator may step past zero by its tolerance)
		EXPECT_GE(lowest, -1e-6);
		const ZorivanCvodeSolver& s = run.solver;
		// water did move
		EXPECT_GT(std::fabs(s.m_thetaL[s.m_elements.size() - 1] - theta0), std::min(1e-3, 0.5 * theta0));
		EXPECT_NEAR(run.stored(1), M0, 1e-6);
		for (const ZORIVAN::ZorElement& e : s.m_elements)
			EXPECT_NEAR(s.m_T[e.number], 293.15, 1) << "element " << e.number;
	}
}

// At states on and around the ends of the melting range, and of the
// partner's offsets from them, the two groups of a PCM pair exchange sources
// that add up to nothing.
TEST(ConditionBalance, PcmPairSourcesCancelAtTheRangeEnds) {
	ClosedRun run(pairRow(PCM_STORE, 0, 2, 3, 4, "20 C", "20 C", 5));
	ZorivanCvodeSolver& s = run.solver;
	const double lo = 273.15 + 23, hi = 273.15 + 27;
	const double near[] = {-1e-3, -1e-5, -5e-6, 0, 5e-6, 1e-5, 1e-3};
	double moved = 0;
	for (double storeEnd : {lo, hi})
		for (double partnerEnd : {lo, hi})
			for (double ds : near)
				for (double dp : near) {
					// uneven temperatures within each group, around its mean
					const double T[] = {storeEnd + ds - 0.2, storeEnd + ds + 0.3, storeEnd + ds - 0.1,
					                    partnerEnd + dp + 0.05, partnerEnd + dp - 0.05};
					for (unsigned int e = 0; e < 5; ++e)
						s.m_yStates[e] = (s.m_moistureDensity[e] * 4180 + s.m_rhoCeDry[e]) * T[e];
					ASSERT_EQ(s.updateVariables(s.m_yStates.data(), 0), 0);
					double sum = 0, store = 0;
					for (const ZORIVAN::ZorElement& e : s.m_elements) {
						sum += e.volume * s.m_energySources[e.number][0];
						if (e.number < 3)
							store += e.volume * s.m_energySources[e.number][0];
					}
					EXPECT_NEAR(sum, 0, 1e-12) << storeEnd << ' ' << ds << ' ' << partnerEnd << ' ' << dp;
					moved += std::fabs(store);
				}
	EXPECT_GT(moved, 1); // some states do move heat
}

// Every element whose state changes a balance through a group mean (the two
// groups of a pair, the ring around a heat pipe) is in the sparse Jacobian
// pattern: a dense Jacobian of difference quotients has no entry outside it.
TEST(ConditionBalance, JacobianPatternHoldsTheGroupCouplings) {
	struct PatternCase {
		const char* name;
		ClosedProject project;
	};
	ClosedProject water = pairRow(fieldCond("REMWATSOUR", "A side", "B side",
	                                        "      WATTRANSFCOEFF = 2e-05 kg/s\n      LIM_SATDEGREE = 0 -\n"
	                                        "      WATTRANS_EXPONENT = 2 -\n") +
	                                  fieldCond("REMWATSINK", "B side", "A side",
	                                            "      LIM_SATDEGREE = 0 -\n      WATTRANS_EXPONENT = 1 -\n"),
	                              0, 1, 3, 4, "15 C", "25 C", 2);
	water.balances = "ENERGY MOISTURE";
	const PatternCase cases[] = {
	    {"heat pipe, range with the corner cells",
	     heatPipeBlock(TENTHS5, TENTHS5, 2, 2, 2, 2, "temperature", true)},
	    {"PCM pair across a row", pairRow(PCM_STORE, 0, 1, 3, 4, "24 C", "26 C", 5)},
	    {"remote energy pair across a hole",
	     pairRow(REMOTE_SOURCE +
	                 fieldCond("REMENESINK", "B side", "A side", "      LIM_SNK_TEMPERATURE = 0 C\n"),
	             0, 1, 3, 4, "10 C", "30 C", 2)},
	    {"remote water pair across a hole", water},
	};
	for (const PatternCase& k : cases) {
		SCOPED_TRACE(k.name);
		ClosedRun run(k.project);
		ZorivanCvodeSolver& s = run.solver;
		const unsigned int nEq = s.m_nEq;
		std::vector<double> y = s.m_yStates;
		for (unsigned int e = 0; e < s.m_nElements; ++e)
			for (unsigned int i = 0; i < nEq; ++i)
				y[e * nEq + i] *= 1 + 0.001 * ((3 * e + i) % 5);
		const long n = static_cast<long>(y.size());
		std::vector<double> fy(n), f(n);
		ASSERT_EQ(s.calculateDivergences(0, y.data(), fy.data()), 0);
		std::vector<std::vector<double>> change(n, std::vector<double>(n));
		std::vector<double> rowScale(n, 0.0);
		for (long j = 0; j < n; ++j) {
			std::vector<double> yj = y;
			yj[j] += 1e-6 * std::fabs(y[j]);
			ASSERT_EQ(s.calculateDivergences(0, yj.data(), f.data()), 0);
			for (long row = 0; row < n; ++row) {
				change[row][j] = std::fabs(f[row] - fy[row]);
				rowScale[row] = std::max(rowScale[row], change[row][j]);
			}
		}
		const ZORIVAN_SOLVER_LIB::JacobianPattern pattern = s.jacobianPattern();
		long outside = 0;
		for (long row = 0; row < n; ++row)
			for (long j = 0; j < n; ++j)
				if (change[row][j] > 1e-6 * rowScale[row] && !pattern.contains(row, j)) {
					++outside;
					ADD_FAILURE() << "entry outside the pattern: row " << row << ", column " << j;
				}
		EXPECT_EQ(outside, 0);
	}
}

namespace {

/// The solver of a project file, for a fresh or a continued run.
struct PipeRunOf {
	testing_support::CaptureMessages quiet;
	ZORIVAN::ZorProject project;
	ZorivanCvodeSolver solver;
	PipeRunOf(const std::string& file, bool restart) {
		std::string error;
		if (project.read(ARX::Path(file), error) != 0)
			throw std::runtime_error("cannot read the project: " + error);
		project.m_solverFlags.restart = restart;
		ZORIVAN::Project = &project;
		if (!solver.init(project))
			throw std::runtime_error("cannot initialise the project");
		solver.initStep();
	}
	~PipeRunOf() { ZORIVAN::Project = nullptr; }
	double stored() const {
		double sum = 0;
		for (const ZORIVAN::ZorElement& e : solver.m_elements)
			sum += e.volume * solver.m_yStates[static_cast<std::size_t>(e.number) * solver.m_nEq];
		return sum;
	}
	/// Runs to time t [s]; true when the pipe gives heat then.
	bool runTo(double t) {
		solver.runStep(t, false);
		solver.updateVariables(solver.m_yStates.data(), solver.m_t);
		return pipeOf(solver).m_hpHeatFlow != 0;
	}
};

} // namespace

// A pipe switched off by its upper limit stays off while the wall around it
// cools through the hysteresis band, also across a stop and "-r": the
// restart file keeps the limit flags.
TEST(ConditionBalance, HeatPipeSwitchedOffInsideItsHysteresisStaysOffWhenContinued) {
	const std::vector<double> CELLS(5, 0.02);
	ClosedProject p = heatPipeBlock(CELLS, CELLS, 2, 2, 2, 2, "temperature", false);
	p.boundary += "      HP_TEMPER_UPPER_LIMIT = 22 C\n      HP_TEMPER_UPPER_HYST = 2 K\n";
	p.initial = initial("Cold", "TEMPER", "10 C") + initial("Warm", "TEMPER", "21 C") +
	            initial("Humidity", "RELHUM", "50 %");
	const double MINUTE = 60, END = 120 * MINUTE;
	testing_support::TempDir whole;
	const std::string wholeFile = whole.write("pipe.prj", p.text());
	std::vector<bool> on;
	std::vector<double> meanTemp;
	double E0 = 0, E1 = 0;
	{
		PipeRunOf run(wholeFile, false);
		E0 = run.stored();
		for (double t = MINUTE; t <= END; t += MINUTE) {
			on.push_back(run.runTo(t));
			meanTemp.push_back(pipeOf(run.solver).m_hpMeanTemp - 273.15);
		}
		E1 = run.stored();
	}
	// off from minute 78 on, inside the band from 20 C to 22 C at minute 90
	const std::size_t STOP = 90;
	ASSERT_TRUE(on[0]);
	ASSERT_FALSE(on[STOP - 1]);
	ASSERT_GT(meanTemp[STOP - 1], 20.1);
	ASSERT_LT(meanTemp[STOP - 1], 21.9);

	testing_support::TempDir stopped;
	const std::string stoppedFile = stopped.write("pipe.prj", p.text());
	double E0stopped = 0;
	{
		PipeRunOf run(stoppedFile, false);
		E0stopped = run.stored();
		for (std::size_t m = 1; m <= STOP; ++m)
			run.runTo(static_cast<double>(m) * MINUTE);
	}
	const std::string restart = ARX::file2String(stopped.path("pipe.results/restart.txt"));
	EXPECT_NE(std::string::npos, restart.find("\nHEAT_PIPE_OFF 1 0 Pipe\n")) << restart;
	PipeRunOf continued(stoppedFile, true);
	ASSERT_EQ(static_cast<double>(STOP) * MINUTE, continued.solver.m_t);
	for (std::size_t m = STOP + 1; m <= on.size(); ++m)
		EXPECT_EQ(on[m - 1], continued.runTo(static_cast<double>(m) * MINUTE)) << "minute " << m;
	const double change = E1 - E0;
	const double continuedChange = continued.stored() - E0stopped;
	std::cout << "Stored energy change over 2 h: " << change << " J uninterrupted, " << continuedChange
	          << " J continued at minute 90 (" << 100 * (continuedChange / change - 1) << " %)\n";
	EXPECT_NEAR(change, continuedChange, 1e-3 * std::fabs(change));
}

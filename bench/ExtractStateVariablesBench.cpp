// The state decomposition of a heat-and-moisture wall of 2,500 solid brick
// elements: the work of every right-hand-side evaluation before any flux is
// computed. Every call sees every element changed, as after an integrator
// step; heap allocations inside the calls are counted.
#include <benchmark/benchmark.h>

#include <bitset>
#include <cmath>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "arx/Color.h"
#include "arx/MessageHandler.h"
#include "mm/MM_Material.h"
#include "model/basics/MaterialDescription.h"
#include "solver/ZorivanCvodeSolver.h"

namespace {

using bench::g_allocations;

class Silent : public ARX::MessageHandler {
public:
	void msg(const std::string&, ARX::msg_type_t, const char*, int) override {}
};

const unsigned int N_ELEMENTS = 2500;

/// A 50 x 50 brick wall, 1 cm cells, heat and moisture.
void buildWall(ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver& s) {
	MM::Material brick;
	brick.read(ARX::Path(std::string(ZORIVAN_TEST_DATA_DIR) + "/materials/solid_brick_1001.m6"));
	s.m_materials.emplace_back(brick, "brick", ARX::Color());
	s.m_elements.resize(N_ELEMENTS);
	for (unsigned int i = 0; i < N_ELEMENTS; ++i) {
		ZORIVAN::ZorElement& el = s.m_elements[i];
		el.number = static_cast<int>(i);
		el.gridPos = ARX::point2D<int>(static_cast<int>(i % 50), static_cast<int>(i / 50));
		el.material = &s.m_materials[0].material();
		el.dx = el.dy = 0.01;
		el.dz = 1;
		el.xCenter = 0.01 * (i % 50 + 0.5);
		el.yCenter = 0.5 - 0.01 * (i / 50 + 0.5);
		el.volume = 1e-4;
	}
	s.m_disc.totalHeight = 0.5;
	s.m_nElements = N_ELEMENTS;
	s.m_init.m_balanceEquationSet = std::bitset<ZORIVAN::ZorInit::NUM_BE>(3); // energy and moisture
	s.resizeFields();
	s.initElementMaterials();
	s.initSolutionVector();
	for (double& pc : s.m_pc)
		pc = -100;
}

/// States across the wall from warm and moist to cool and dry; `shift`
/// moves all of them a little, as one integrator step does.
std::vector<double> wallStates(const ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver& s, double shift) {
	std::vector<double> y(2 * N_ELEMENTS);
	for (unsigned int i = 0; i < N_ELEMENTS; ++i) {
		const double x = (i % 50) / 49.0;
		const double T = 293.15 - 15 * x + shift;
		const double m = 1000 * (0.002 + 0.15 * (1 - x) * (1 - x)) * (1 + 1e-3 * shift);
		y[2 * i] = (m * 4180 + s.m_rhoCeDry[i]) * T;
		y[2 * i + 1] = m;
	}
	return y;
}

void BM_ExtractStateVariables_HM_2500(benchmark::State& state) {
	Silent silent;
	ARX::MessageHandlerRegistry::instance().setMessageHandler(&silent);
	ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver s;
	buildWall(s);
	const std::vector<double> y[2] = {wallStates(s, 0), wallStates(s, 0.01)};
	s.extractStateVariables(y[0].data());

	unsigned int k = 1;
	const unsigned long allocationsBefore = g_allocations;
	for (auto _ : state) {
		benchmark::DoNotOptimize(s.extractStateVariables(y[k].data()));
		k ^= 1;
	}
	state.counters["allocs/call"] =
	    benchmark::Counter(double(g_allocations - allocationsBefore) / double(state.iterations()));
	state.counters["elements/s"] = benchmark::Counter(double(N_ELEMENTS) * double(state.iterations()),
	                                                  benchmark::Counter::kIsRate);
	ARX::MessageHandlerRegistry::instance().setDefaultMsgHandler();
}

} // namespace

BENCHMARK(BM_ExtractStateVariables_HM_2500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// One right-hand-side evaluation of a heat-and-moisture brick wall of 50 x 50
// elements with outdoor air on the left and room air on the right: climate
// values, state decomposition of every element, flows across all 5,050
// sides, sources and derivatives. Every call sees every element changed, as
// after an integrator step; heap allocations inside the calls are counted.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "arx/MessageHandler.h"
#include "solver/ZorivanCvodeSolver.h"
#include "tests/solver/ProjectSetup.h"

namespace {

using bench::g_allocations;

class Silent : public ARX::MessageHandler {
public:
	void msg(const std::string&, ARX::msg_type_t, const char*, int) override {}
};

/// States across the wall from cold and moist outside to warm and drier
/// inside; `shift` moves all of them a little, as one integrator step does.
std::vector<double> wallStates(const ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver& s, double shift) {
	std::vector<double> y(2 * s.m_nElements);
	for (unsigned int e = 0; e < s.m_nElements; ++e) {
		const double x = s.m_elements[e].gridPos.x / 49.0;
		const double T = 270.15 + 21 * x + shift;
		const double m = 1000 * (0.01 + 0.12 * (1 - x) * (1 - x)) * (1 + 1e-3 * shift);
		y[2 * e] = (m * 4180 + s.m_rhoCeDry[e]) * T;
		y[2 * e + 1] = m;
	}
	return y;
}

void BM_CalculateDivergences_HM_50x50(benchmark::State& state) {
	Silent silent;
	ARX::MessageHandlerRegistry::instance().setMessageHandler(&silent);
	char pattern[] = "/tmp/zorivan_bench_XXXXXX";
	const ARX::Path results(mkdtemp(pattern));
	{
		ZORIVAN::ZorProject project;
		ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver s;
		solver_test::setupFromProject("brick_wall_50x50.prj", project, s, results);
		const std::vector<double> y[2] = {wallStates(s, 0), wallStates(s, 0.01)};
		std::vector<double> ydot(y[0].size());
		s.calculateDivergences(0, y[0].data(), ydot.data());

		unsigned int k = 1;
		double t = 0;
		const unsigned long allocationsBefore = g_allocations;
		for (auto _ : state) {
			t += 1;
			benchmark::DoNotOptimize(s.calculateDivergences(t, y[k].data(), ydot.data()));
			k ^= 1;
		}
		state.counters["allocs/call"] =
		    benchmark::Counter(double(g_allocations - allocationsBefore) / double(state.iterations()));
		state.counters["elements"] = s.m_nElements;
		state.counters["sides"] = s.m_nSides;
	}
	ARX::Path::remove(results);
	ARX::MessageHandlerRegistry::instance().setDefaultMsgHandler();
}

} // namespace

BENCHMARK(BM_CalculateDivergences_HM_50x50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// Cost of ZorOutputGrid::nextOutputTime, asked by the time loop after every
// output: it must not grow with the simulated time.
#include <benchmark/benchmark.h>

#include <string>

#include "model/outputs/ZorOutputGrid.h"

namespace {

ZORIVAN::ZorOutputGrid makeGrid(const std::string& intervals, double tEnd) {
	ZORIVAN::ZorOutputGrid g;
	g.read("NAME = bench\n" + intervals);
	g.prepareCalculation(tEnd);
	return g;
}

/// Calls from the time last returned (the time loop's pattern), starting
/// about ten years into a run.
void advance(benchmark::State& state, ZORIVAN::ZorOutputGrid& g, double tStart, double tEnd) {
	double t = tStart;
	for (auto _ : state) {
		t = g.nextOutputTime(t);
		if (t >= tEnd) {
			g.m_nextOutputTime = 0;
			t = tStart;
		}
		benchmark::DoNotOptimize(t);
	}
	state.SetItemsProcessed(state.iterations());
}

/// One-minute outputs late in a long run.
void BM_NextOutputTimeMinuteGridLateInRun(benchmark::State& state) {
	ZORIVAN::ZorOutputGrid g = makeGrid("INTERVAL = 0 d 1 min\n", 4e8);
	advance(state, g, 3e8, 4e8);
}
BENCHMARK(BM_NextOutputTimeMinuteGridLateInRun);

/// The same in the last of twelve intervals (eleven months of hourly
/// outputs, then minutes), so the interval search walks the whole list.
void BM_NextOutputTimeTwelveIntervals(benchmark::State& state) {
	std::string intervals;
	for (int i = 0; i < 11; ++i)
		intervals += "INTERVAL = 30 d 1 h\n";
	intervals += "INTERVAL = 0 d 1 min\n";
	ZORIVAN::ZorOutputGrid g = makeGrid(intervals, 4e8);
	advance(state, g, 3e8, 4e8);
}
BENCHMARK(BM_NextOutputTimeTwelveIntervals);

} // namespace

BENCHMARK_MAIN();

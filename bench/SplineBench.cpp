// Evaluation speed of LinearSpline::value, the lookup behind every climate
// value and tabulated material function in the solver.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "arx/LinearSpline.h"

namespace {

/// A table with uneven spacing on [0, 100], like a retention curve sampled densely where it bends.
ARX::LinearSpline makeTable(int n) {
	std::vector<double> x, y;
	for (int i = 0; i < n; ++i) {
		const double t = double(i) / (n - 1);
		x.push_back(100 * t * t);
		y.push_back(std::exp(-x.back() / 30));
	}
	ARX::LinearSpline s;
	s.setValues(x, y);
	return s;
}

constexpr std::size_t SAMPLES = 4096; // power of two: index by mask

/// Arguments anywhere in the table (and a little beyond it).
void BM_ValueRandomX(benchmark::State& state) {
	const ARX::LinearSpline s = makeTable(static_cast<int>(state.range(0)));
	std::mt19937 gen(42);
	std::uniform_real_distribution<double> dist(-1, 101);
	std::vector<double> xs(SAMPLES);
	for (double& x : xs)
		x = dist(gen);
	std::size_t k = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(s.value(xs[k]));
		k = (k + 1) & (SAMPLES - 1);
	}
	state.SetItemsProcessed(state.iterations());
}

/// Arguments that move forward in small steps, as time does in a climate series.
void BM_ValueSlowlyIncreasingX(benchmark::State& state) {
	const int n = static_cast<int>(state.range(0));
	const ARX::LinearSpline s = makeTable(n);
	// about ten evaluations per interval on average
	const double dx = 100.0 / (10.0 * n);
	double x = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(s.value(x));
		x += dx;
		if (x > 100)
			x = 0;
	}
	state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_ValueRandomX)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_ValueSlowlyIncreasingX)->Arg(10)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();

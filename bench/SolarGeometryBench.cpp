// The direct-radiation factor of an inclined surface, computed for every
// short-wave radiation boundary at every right-hand-side evaluation.

#include <benchmark/benchmark.h>

#include "model/conditions/SolarGeometry.h"

namespace {

void BM_DirRadfact(benchmark::State& state) {
	// a south-west wall at 51 deg north, over the year in steps of about 97 s
	const double gamma = 1.5707963267948966;
	const double beta = 3.9269908169872414;
	const double phi = 0.8901179185171081;
	const double dt = 97.3 / 86400;
	double t = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(ZORIVAN::f_DirRadfact(gamma, beta, phi, t));
		t += dt;
		if (t >= 365)
			t = 0;
	}
	state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirRadfact);

} // namespace

BENCHMARK_MAIN();

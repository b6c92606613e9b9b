// Speed of the pollutant properties that the solver evaluates per element at
// every right-hand side: the gas-phase transport coefficient KVOC and the
// saturation vapour density rhoSat.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "arx/Path.h"
#include "pollutant/PollutantLibrary.h"

namespace {

constexpr unsigned int ELEMENTS = 10000;

/// Toluene in gypsum board and mineral wool from the test database.
POLLUTANT_LIB::PollutantLibrary makeLibrary() {
	POLLUTANT_LIB::PollutantLibrary lib;
	std::string errmsg;
	if (!lib.readDatabase(ARX::Path(std::string(ZORIVAN_TEST_DATA_DIR) + "/pollutant/voc_database_crlf.txt"),
	                      errmsg) ||
	    !lib.init({"Toluene"}, {"Gypsum Board", "Mineral Wool"}, {8, 1.3}, {0.65, 0.95}, errmsg)) {
		std::cerr << errmsg << std::endl;
		std::abort();
	}
	return lib;
}

/// A wall of two layers with a temperature profile from 5 C to 25 C across
/// it; each pass warms it by a little, as a time step would.
struct Wall {
	Wall() : T(ELEMENTS), thetaL(ELEMENTS), material(ELEMENTS) {
		for (unsigned int i = 0; i < ELEMENTS; ++i) {
			T[i] = 278.15 + 20.0 * i / ELEMENTS;
			thetaL[i] = 0.01 + 0.02 * std::sin(0.001 * i);
			material[i] = i < ELEMENTS / 2 ? 0 : 1;
		}
	}
	void step(double& drift) {
		drift += 1e-3;
		if (drift > 10)
			drift = 0;
	}
	std::vector<double> T;
	std::vector<double> thetaL;
	std::vector<unsigned int> material;
};

/// Items are property calls: nanoseconds per call = 1e9 / items_per_second.
void setCounters(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * ELEMENTS); }

void BM_KVOC(benchmark::State& state) {
	const POLLUTANT_LIB::PollutantLibrary lib = makeLibrary();
	Wall wall;
	double drift = 0;
	for (auto _ : state) {
		for (unsigned int i = 0; i < ELEMENTS; ++i)
			benchmark::DoNotOptimize(lib.KVOC(0, wall.material[i], wall.T[i] + drift, wall.thetaL[i]));
		wall.step(drift);
	}
	setCounters(state);
}

void BM_rhoSat(benchmark::State& state) {
	const POLLUTANT_LIB::PollutantLibrary lib = makeLibrary();
	Wall wall;
	double drift = 0;
	for (auto _ : state) {
		for (unsigned int i = 0; i < ELEMENTS; ++i)
			benchmark::DoNotOptimize(lib.rhoSat(0, wall.T[i] + drift));
		wall.step(drift);
	}
	setCounters(state);
}

} // namespace

BENCHMARK(BM_KVOC);
BENCHMARK(BM_rhoSat);

BENCHMARK_MAIN();

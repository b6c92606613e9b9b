// Evaluation speed of the moisture retention functions, which the solver
// calls for every element in every right-hand-side evaluation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "arx/MessageHandler.h"
#include "mm/MM_Material.h"

namespace {

class Silent : public ARX::MessageHandler {
public:
	void msg(const std::string&, ARX::msg_type_t, const char*, int) override {}
};

/// Solid brick, retention curve generated from a two-mode GAUSS model
/// (no inverse table: pl_Thetal iterates).
const MM::Material& brick() {
	static const MM::Material m = [] {
		MM::Material b;
		b.m_paraStorage[MM::Material::MP_THETA_EFF].set("THETA_EFF", 0.22, ARX::Unit("m3/m3"));
		b.m_moistureStorage.read(std::string("[MODEL]\nTYPE = GAUSS\nGAUSS_Wi = 0.85 0.15\n"
		                                     "GAUSS_Ri = 1.2e-6 5e-8\nGAUSS_Si = 0.3 0.6\n"));
		b.m_moistureStorage.prepareCalculation(&b);
		return b;
	}();
	return m;
}

constexpr std::size_t SAMPLES = 4096; // power of two: index by mask
const double T = 293.15;

/// Liquid pressures log-uniform between -10^2.1 and -10^7.5 Pa.
std::vector<double> randomPressures() {
	std::mt19937 gen(7);
	std::uniform_real_distribution<double> dist(2.1, 7.5);
	std::vector<double> pl(SAMPLES);
	for (double& p : pl)
		p = -std::pow(10.0, dist(gen));
	return pl;
}

/// A slow drying path, as one element sees it over successive steps.
std::vector<double> slowPressures() {
	std::vector<double> pl(SAMPLES);
	for (std::size_t i = 0; i < SAMPLES; ++i)
		pl[i] = -std::pow(10.0, 4.5 + 1.5 * std::sin(6.283185 * double(i) / SAMPLES));
	return pl;
}

void BM_Thetal_pl(benchmark::State& state, std::vector<double> (*pressures)()) {
	const MM::MoistureStorage& s = brick().m_moistureStorage;
	const std::vector<double> pl = pressures();
	std::size_t k = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(s.Thetal_pl(pl[k], T));
		k = (k + 1) & (SAMPLES - 1);
	}
}
BENCHMARK_CAPTURE(BM_Thetal_pl, random, randomPressures);
BENCHMARK_CAPTURE(BM_Thetal_pl, slow, slowPressures);

/// pl_Thetal with the start value the solver gives (the previous pressure,
/// here 1 % off the answer) or a cold start at -100 Pa.
void BM_pl_Thetal(benchmark::State& state, std::vector<double> (*pressures)(), bool solverStart) {
	const MM::MoistureStorage& s = brick().m_moistureStorage;
	const std::vector<double> pl = pressures();
	std::vector<double> theta(SAMPLES), start(SAMPLES);
	for (std::size_t i = 0; i < SAMPLES; ++i) {
		theta[i] = s.Thetal_pl(pl[i], T);
		start[i] = solverStart ? 1.01 * pl[i] : -100;
	}
	const std::uint64_t passesBefore = MM::MoistureStorage::GLOBAL_MRC_ITERATIONS;
	std::size_t k = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(s.pl_Thetal(theta[k], T, start[k]));
		k = (k + 1) & (SAMPLES - 1);
	}
	state.counters["passes/call"] =
	    benchmark::Counter(double(MM::MoistureStorage::GLOBAL_MRC_ITERATIONS - passesBefore),
	                       benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_pl_Thetal, random_solver_start, randomPressures, true);
BENCHMARK_CAPTURE(BM_pl_Thetal, slow_solver_start, slowPressures, true);
BENCHMARK_CAPTURE(BM_pl_Thetal, slow_cold_start, slowPressures, false);

} // namespace

int main(int argc, char** argv) {
	// preparation messages and the warnings of unconverged cold starts would
	// flood the output
	Silent silent;
	ARX::MessageHandlerRegistry::instance().setMessageHandler(&silent);
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	ARX::MessageHandlerRegistry::instance().setDefaultMsgHandler();
	return 0;
}

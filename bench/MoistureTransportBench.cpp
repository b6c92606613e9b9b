// Evaluation speed of the moisture transport functions that the solver calls
// for every element and side in every right-hand-side evaluation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "mm/MM_MoistureTransport.h"

namespace {

constexpr std::size_t SAMPLES = 4096; // power of two: index by mask
const double THETA_POR = 0.35;

/// A transport object with a typical lgKl table (n points up to 0.3 m3/m3)
/// and the vapour model given.
MM::MoistureTransport makeTransport(int n, std::int32_t vaporModel) {
	MM::MoistureTransport t;
	std::vector<double> x, kl, kv;
	for (int i = 0; i < n; ++i) {
		const double s = double(i) / (n - 1);
		x.push_back(0.3 * s);
		kl.push_back(-16 + 8 * s * (2 - s));
		kv.push_back(-10.5 - 2 * s * s * s);
	}
	t.m_functions[MM::MoistureTransport::F_lgKl].setValues(x, kl);
	t.m_functions[MM::MoistureTransport::F_lgKv].setValues(x, kv);
	t.m_functions[MM::MoistureTransport::F_mew_RH].setValues({0, 0.5, 0.8, 1}, {12, 10, 7, 5});
	t.m_liquidModel = MM::MoistureTransport::LM_KL;
	t.m_vaporModel = vaporModel;
	t.m_mew = 8;
	t.m_thetaPor = THETA_POR;
	return t;
}

/// Water contents of the elements of a construction: anywhere in the range.
std::vector<double> randomThetas() {
	std::mt19937 gen(7);
	std::uniform_real_distribution<double> dist(0, 0.32);
	std::vector<double> v(SAMPLES);
	for (double& x : v)
		x = dist(gen);
	return v;
}

void BM_Kl_Thetal(benchmark::State& state) {
	const MM::MoistureTransport t =
	    makeTransport(static_cast<int>(state.range(0)), MM::MoistureTransport::VM_NONE);
	const std::vector<double> thetas = randomThetas();
	std::size_t k = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(t.Kl_Thetal(thetas[k]));
		k = (k + 1) & (SAMPLES - 1);
	}
	state.SetItemsProcessed(state.iterations());
}

void BM_Kv_Thetal(benchmark::State& state) {
	const MM::MoistureTransport t =
	    makeTransport(static_cast<int>(state.range(1)), static_cast<std::int32_t>(state.range(0)));
	const std::vector<double> thetas = randomThetas();
	std::size_t k = 0;
	for (auto _ : state) {
		const double theta = thetas[k];
		benchmark::DoNotOptimize(t.Kv_Thetal(theta, theta / THETA_POR));
		k = (k + 1) & (SAMPLES - 1);
	}
	state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_Kl_Thetal)->Arg(20)->Arg(200);
// first argument: vapour model (0 lgKv table, 1 mew(RH), 2 constant mew)
BENCHMARK(BM_Kv_Thetal)->Args({0, 20})->Args({1, 20})->Args({2, 20});

BENCHMARK_MAIN();

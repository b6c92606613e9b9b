// Factorisation and solve of the air-pressure band matrix at the size of a
// 50 x 50 grid numbered row by row (n = 2500, half-bandwidths 50).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "airflow/BandMatrix.h"

namespace {

const unsigned int N = 2500, MU = 50, ML = 50, SMU = 100;

/// A diagonally weighted random band matrix, assembled like the pressure field's.
std::vector<double> assembled() {
	ARXMK::BandMatrix A;
	A.resize(N, MU, ML, SMU);
	std::mt19937 gen(3);
	std::uniform_real_distribution<double> dist(-1.0, 1.0);
	for (unsigned int j = 0; j < N; ++j)
		for (unsigned int i = (j > MU ? j - MU : 0); i <= std::min(N - 1, j + ML); ++i)
			A(i, j) = i == j ? 4.0 + dist(gen) : dist(gen) * 0.05;
	return A.m_data;
}

void BM_BandLu(benchmark::State& state) {
	const std::vector<double> data = assembled();
	ARXMK::BandMatrix A;
	A.resize(N, MU, ML, SMU);
	for (auto _ : state) {
		state.PauseTiming();
		std::copy(data.begin(), data.end(), A.m_data.begin()); // keeps the column pointers
		state.ResumeTiming();
		benchmark::DoNotOptimize(A.lu());
	}
}
BENCHMARK(BM_BandLu)->Unit(benchmark::kMillisecond);

void BM_BandBacksolve(benchmark::State& state) {
	ARXMK::BandMatrix A;
	A.resize(N, MU, ML, SMU);
	const std::vector<double> data = assembled();
	std::copy(data.begin(), data.end(), A.m_data.begin());
	A.lu();
	std::vector<double> b(N, 1.0);
	for (auto _ : state) {
		A.backsolve(b.data());
		benchmark::DoNotOptimize(b.data());
	}
}
BENCHMARK(BM_BandBacksolve)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

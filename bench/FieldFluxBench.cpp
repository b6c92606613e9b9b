// Speed of the inner-side fluxes, the innermost loop of every right-hand-side
// evaluation: moisture and then energy flux across each of the 4,900 inner
// sides of a 50 x 50 heat-and-moisture grid of solid brick. Counts the heap
// allocations made inside the sweep too (there must be none).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/AllocationCounter.h"
#include "arx/Path.h"
#include "mm/MM_Material.h"
#include "model/conditions/ZorContactCond.h"
#include "solver/ZorivanCvodeSolver.h"

namespace {

using ZORIVAN::ZorElement;
using ZORIVAN::ZorSide;
using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;

const unsigned int N = 50;

/// 50 x 50 elements of 2 cm x 5 cm with their inner sides only, and a
/// random but plausible moist state (temperatures, pressures and transport
/// coefficients as the decomposition would leave them).
void buildGrid(ZorivanCvodeSolver& s, const MM::Material* brick, int balanceEquationId, bool kirchhoff) {
	s.m_elements.resize(N * N);
	for (unsigned int e = 0; e < N * N; ++e) {
		ZorElement& el = s.m_elements[e];
		el.number = static_cast<int>(e);
		el.gridPos = {static_cast<int>(e % N), static_cast<int>(e / N)};
		el.material = brick;
		el.dx = 0.02;
		el.dy = 0.05;
		el.dz = 1;
	}
	s.m_sides.reserve(2 * N * (N - 1));
	for (unsigned int j = 0; j < N; ++j)
		for (unsigned int i = 0; i < N; ++i)
			for (bool horizontal : {false, true}) {
				if ((horizontal ? j : i) + 1 == N)
					continue;
				ZorElement& a = s.m_elements[j * N + i];
				ZorElement& b = s.m_elements[horizontal ? (j + 1) * N + i : j * N + i + 1];
				s.m_sides.emplace_back();
				ZorSide& sd = s.m_sides.back();
				sd.number = static_cast<int>(s.m_sides.size() - 1);
				sd.horizontal = horizontal;
				sd.firstElement = &a;
				sd.secondElement = &b;
				sd.firstWeight = sd.secondWeight = 0.5;
				sd.invDistance = 1 / (horizontal ? a.dy : a.dx);
				sd.area = horizontal ? a.dx : a.dy;
				(horizontal ? a.sideBottom : a.sideRight) = &sd;
				(horizontal ? b.sideTop : b.sideLeft) = &sd;
			}
	s.m_nElements = N * N;
	s.m_nSides = static_cast<unsigned int>(s.m_sides.size());
	s.m_balanceEquationId = balanceEquationId;
	s.m_init.m_useKirchhoff = kirchhoff;
	s.resizeFields();
	s.m_contactParameters.assign(s.m_nSides, std::vector<double>(ZORIVAN::ZorContactCond::NUM_CP, 0.0));

	std::mt19937 gen(11);
	std::uniform_real_distribution<double> u(0, 1);
	for (unsigned int e = 0; e < N * N; ++e) {
		s.m_T[e] = 273.15 + 20 * u(gen);
		s.m_RH[e] = 0.4 + 0.5 * u(gen);
		s.m_pv[e] = 2000 * s.m_RH[e];
		s.m_pc[e] = -1e7 * u(gen);
		s.m_kirchhoffPotential[e] = 1e-5 * u(gen);
		s.m_lambda[e] = 0.6 + 0.5 * u(gen);
		s.m_Kv[e] = 1e-11 * (1 + u(gen));
		s.m_Kl[e] = 1e-14 * (1 + 100 * u(gen));
	}
	for (double& F : s.m_sideAirFlux)
		F = 1e-5 * (u(gen) - 0.5);
}

/// One sweep as the heat-and-moisture field flux runs it per side.
void sweep(ZorivanCvodeSolver& s) {
	for (const ZorSide& side : s.m_sides) {
		s.fieldFluxMoisture(side);
		s.fieldFluxEnergy(side);
	}
}

void BM_FieldFluxSweep(benchmark::State& state) {
	static const MM::Material brick = [] {
		MM::Material m;
		m.read(ARX::Path(std::string(ZORIVAN_TEST_DATA_DIR) + "/materials/solid_brick_1001.m6"));
		return m;
	}();
	ZorivanCvodeSolver s;
	buildGrid(s, &brick, static_cast<int>(state.range(0)), state.range(1) != 0);
	sweep(s); // warm up
	const unsigned long before = bench::g_allocations;
	for (auto _ : state) {
		sweep(s);
		benchmark::ClobberMemory();
	}
	state.counters["allocs"] = static_cast<double>(bench::g_allocations - before);
	state.counters["sides"] = s.m_nSides;
	state.SetItemsProcessed(state.iterations() * s.m_nSides);
}

} // namespace

// balance combination (3 heat and moisture, 7 with air flow), Kirchhoff potential off/on
BENCHMARK(BM_FieldFluxSweep)
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({7, 0})
    ->ArgNames({"id", "kirchhoff"})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

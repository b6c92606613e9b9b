// Evaluation speed of the thermal conductivity and the air permeability,
// which the solver and the air flow model call per element at every step.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "arx/MessageHandler.h"
#include "arx/Unit.h"
#include "mm/MM_Material.h"

namespace {

constexpr std::size_t SAMPLES = 4096; // power of two: index by mask

/// Water contents over the hygroscopic and the over-hygroscopic range.
std::vector<double> waterContents() {
	std::mt19937 gen(7);
	std::uniform_real_distribution<double> d(0, 0.4);
	std::vector<double> v(SAMPLES);
	for (double& x : v)
		x = d(gen);
	return v;
}

MM::Material material() {
	// preparation messages would drown the results
	ARX::MessageHandlerRegistry::instance().msgHandler()->setConsoleVerbosityLevel(0);
	MM::Material m;
	m.m_paraTransport[MM::Material::MP_LAMBDA].set("LAMBDA", 0.8, ARX::Unit("W/mK"));
	m.m_paraTransport[MM::Material::MP_KG].set("KG", 2e-6, ARX::Unit("s"));
	m.m_paraStorage[MM::Material::MP_THETA_POR].set("THETA_POR", 0.4, ARX::Unit("m3/m3"));
	return m;
}

/// range(0): 0 standard model, 1 product of two 20-point tables.
void BM_Lambda(benchmark::State& state) {
	MM::Material m = material();
	MM::ThermalTransport& t = m.m_thermalTransport[MM::MD_U];
	if (state.range(0) == 1) {
		std::vector<double> x, f, T, g;
		for (int i = 0; i < 20; ++i) {
			x.push_back(0.02 * i);
			f.push_back(1 + 2 * x.back());
			T.push_back(-20 + 4 * i);
			g.push_back(1 + 0.002 * (T.back() - 23));
		}
		t.m_functions[MM::ThermalTransport::F_lambda_Theta_l].setValues(x, f);
		t.m_functions[MM::ThermalTransport::F_lambda_T].setValues(T, g);
	}
	t.prepareCalculation(&m, MM::MD_U);
	const std::vector<double> theta = waterContents();
	std::size_t i = 0;
	for (auto _ : state) {
		const double th = theta[i++ & (SAMPLES - 1)];
		benchmark::DoNotOptimize(t.lambda(th, 283.15 + 50 * th, 0.1 * th));
	}
}
BENCHMARK(BM_Lambda)->Arg(0)->Arg(1);

void BM_KgStandardModel(benchmark::State& state) {
	MM::Material m = material();
	MM::AirTransport& a = m.m_airTransport[MM::MD_U];
	a.prepareCalculation(&m, MM::MD_U);
	const std::vector<double> theta = waterContents();
	std::size_t i = 0;
	for (auto _ : state)
		benchmark::DoNotOptimize(a.Kg_Thetal(theta[i++ & (SAMPLES - 1)]));
}
BENCHMARK(BM_KgStandardModel);

} // namespace

BENCHMARK_MAIN();

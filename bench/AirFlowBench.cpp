// One update of the steady air-pressure field on a 50 x 50 grid (two
// materials side by side, outdoor air left and right), by the linear method:
// exchange boundaries alone (one factorisation), with buoyancy (densities
// iterated) and with orifice boundaries on the left (secant iteration).
#include <benchmark/benchmark.h>

#include "airflow/AirFlowLibrary.h"
#include "arx/MessageHandler.h"
#include "tests/airflow/AirFlowTestModel.h"

using namespace airflow_test;
using AIRFLOW_LIB::AirFlowLibrary;
using ZORIVAN::ZorBoundaryCond;

namespace {

/// Swallows the progress messages of the updates.
class Silent : public ARX::MessageHandler {
public:
	void msg(const std::string&, ARX::msg_type_t, const char*, int) override {}
};

void BM_PressureFieldUpdate(benchmark::State& state) {
	const bool buoyancy = state.range(0) != 0;
	const bool orifices = state.range(1) != 0;
	const unsigned int N = 50;
	const MM::Material a = material(1e-5), b = material(3e-9);
	Outdoors out;
	Model m;
	m.dx.assign(N, 0.01);
	m.dy.assign(N, 0.05);
	for (unsigned int r = 0; r < N; ++r)
		for (unsigned int c = 0; c < N; ++c)
			m.cells.push_back(c < N / 2 ? &a : &b);
	for (unsigned int r = 0; r < N; ++r) {
		const double pa = P_REF + (r < N / 2 ? 10 : 0);
		m.faces[{LEFT, static_cast<int>(r)}] = {orifices ? out.air(ZorBoundaryCond::FLOWCOEFF, pa, 1e-4)
														 : out.air(ZorBoundaryCond::EXCHANGE, pa, 1e-3)};
		m.faces[{RIGHT, static_cast<int>(r)}] = {out.air(ZorBoundaryCond::EXCHANGE, P_REF, 1e-3)};
	}
	m.build();
	Silent silent;
	ARX::MessageHandlerRegistry::instance().setMessageHandler(&silent);
	AirFlowLibrary air;
	air.init(AirFlowLibrary::LINEAR, m.elements, m.sides, N, buoyancy);
	air.m_temperatures = &m.T;
	air.m_moistureContents = &m.thetaL;
	for (auto _ : state) {
		state.PauseTiming();
		std::fill(m.pressures.begin(), m.pressures.end(), P_REF);
		state.ResumeTiming();
		air.updatePressureField(0, m.pressures, m.fluxes);
		benchmark::DoNotOptimize(m.fluxes.data());
	}
	ARX::MessageHandlerRegistry::instance().setDefaultMsgHandler();
}
BENCHMARK(BM_PressureFieldUpdate)
	->ArgNames({"buoyancy", "orifices"})
	->Args({0, 0})
	->Args({1, 0})
	->Args({0, 1})
	->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

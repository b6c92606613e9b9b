// Evaluating climate conditions as the solver does at every right-hand-side
// evaluation: an hourly one-year data series (8760 points) and a sine wave,
// at times that advance in small steps over several years (cyclic fold).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "arx/Path.h"
#include "climate/cc_ccd.h"
#include "model/basics/PathPlaceholders.h"
#include "model/conditions/ZorClimateCond.h"

namespace {

/// An hourly temperature year written once into a directory of its own.
class HourlyYear {
public:
	HourlyYear() {
		char pattern[] = "/tmp/zorivan_climate_cond_bench_XXXXXX";
		const char* made = mkdtemp(pattern);
		m_dir = made != nullptr ? made : "";
		m_path = m_dir + "/year.ccd";
		const double pi = std::acos(-1.0);
		std::vector<double> t, v;
		for (int h = 0; h < 8760; ++h) {
			t.push_back(3600.0 * h);
			v.push_back(9 - 10 * std::cos(2 * pi * (h / 24.0 - 15) / 365) +
			            5 * std::sin(2 * pi * (h % 24 - 9) / 24.0));
		}
		CC_LIB::write_CCD(m_path, t, v, "TEMPER", "C", "Invented hourly outdoor temperature, one year.");
	}
	~HourlyYear() {
		if (!m_dir.empty())
			ARX::Path::remove(ARX::Path(m_dir));
	}
	const std::string& path() const { return m_path; }

private:
	std::string m_dir;
	std::string m_path;
};

const HourlyYear& file() {
	static HourlyYear f;
	return f;
}

ZORIVAN::ZorClimateCond prepared(const std::string& block) {
	ZORIVAN::ZorClimateCond c;
	c.read(block);
	c.prepareCalculation(ZORIVAN::PathPlaceholders());
	return c;
}

void evaluate(benchmark::State& state, ZORIVAN::ZorClimateCond& c) {
	// 3 years in steps of about 97 s, then again from the start
	const double dt = 97.3;
	const double end = 3 * 31536000.0;
	double t = 0;
	for (auto _ : state) {
		c.calcCurrentValue(t);
		benchmark::DoNotOptimize(c.m_currentValue);
		t += dt;
		if (t > end)
			t = 0;
	}
	state.SetItemsProcessed(state.iterations());
}

void BM_DataConditionValue(benchmark::State& state) {
	ZORIVAN::ZorClimateCond c =
	    prepared("TYPE = TEMPER\nNAME = Outdoor\nKIND = DATLINEAR\nFILENAME = " + file().path());
	evaluate(state, c);
}
BENCHMARK(BM_DataConditionValue);

void BM_SineConditionValue(benchmark::State& state) {
	ZORIVAN::ZorClimateCond c = prepared("TYPE = TEMPER\nNAME = S\nKIND = 2SINUS\nMEANVALUE = 10 C\n"
	                                     "AMPLITUDE1 = 10 K\nOSCPERIOD1 = 365 d\nPHASESHIFT1 = 0 s\n"
	                                     "AMPLITUDE2 = 4 K\nOSCPERIOD2 = 1 d\nPHASESHIFT2 = 6 h");
	evaluate(state, c);
}
BENCHMARK(BM_SineConditionValue);

void BM_PrepareHourlyYear(benchmark::State& state) {
	const std::string block =
	    "TYPE = TEMPER\nNAME = Outdoor\nKIND = DATLINEAR\nFILENAME = " + file().path() + "\nSHIFTVALUE = 1 K";
	for (auto _ : state) {
		ZORIVAN::ZorClimateCond c = prepared(block);
		benchmark::DoNotOptimize(c.m_data.m_y.data());
	}
	state.SetItemsProcessed(state.iterations() * 8760);
}
BENCHMARK(BM_PrepareHourlyYear)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Reading climate data files: an hourly ten-year CCD file (87600 lines), as a
// climate condition reads it at the start of every simulation.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "climate/cc_ccd.h"
#include "climate/cc_lib.h"

namespace {

/// Writes the file once into a directory of its own, removed at exit.
class HourlyTenYears {
public:
	HourlyTenYears() {
		m_dir = std::filesystem::temp_directory_path() / ("zorivan_climate_bench_" + std::to_string(::getpid()));
		std::filesystem::create_directories(m_dir);
		m_path = (m_dir / "ten_years.ccd").string();
		const double pi = std::acos(-1.0);
		std::vector<double> t, v;
		for (int h = 0; h < 87600; ++h) {
			t.push_back(3600.0 * h);
			// yearly swing of +-10 K around 9 C with a daily swing of +-5 K
			double day = h / 24.0;
			v.push_back(9 - 10 * std::cos(2 * pi * (day - 15) / 365) + 5 * std::sin(2 * pi * (h % 24 - 9) / 24.0));
		}
		CC_LIB::write_CCD(m_path, t, v, "TEMPER", "C", "Invented hourly outdoor temperature, ten years.");
	}
	~HourlyTenYears() {
		std::error_code ec;
		std::filesystem::remove_all(m_dir, ec);
	}
	const std::string& path() const { return m_path; }

private:
	std::filesystem::path m_dir;
	std::string m_path;
};

const HourlyTenYears& file() {
	static HourlyTenYears f;
	return f;
}

void BM_ReadHourlyTenYearCCD(benchmark::State& state) {
	const std::string& path = file().path();
	std::vector<double> t, v;
	std::string type, unit, msg;
	for (auto _ : state) {
		if (!CC_LIB::read_climate_file(path, t, v, type, unit, msg) || t.size() != 87600) {
			state.SkipWithError(msg.c_str());
			break;
		}
		benchmark::DoNotOptimize(t.data());
	}
	state.SetItemsProcessed(state.iterations() * 87600);
}
BENCHMARK(BM_ReadHourlyTenYearCCD)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Whole simulations through init and run, as the program does them: a
// clay-brick wall of 100 heat-and-moisture elements and a 50 x 50 corner
// detail, each over one year of hourly outdoor climate (invented: an annual
// and a daily sine with a weekly disturbance), results every hour.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "arx/MessageHandler.h"
#include "model/project/ZorProject.h"
#include "solver/ZorivanCvodeSolver.h"
#include "tests/solver/WallProject.h"
#include "tests/support/TempDir.h"

namespace {

const int HOURS_PER_YEAR = 8760;

/// A climate data file of one year and one hour of hourly values.
std::string writeClimate(const testing_support::TempDir& dir, const std::string& name,
                         const std::string& quantity, double mean, double annual, double daily) {
	std::ostringstream ccd;
	ccd << quantity << "\n\n";
	for (int h = 0; h <= HOURS_PER_YEAR; ++h) {
		const double v = mean - annual * std::cos(2 * M_PI * h / HOURS_PER_YEAR) -
		                 daily * std::cos(2 * M_PI * (h - 3) / 24) +
		                 0.3 * annual * std::sin(2 * M_PI * h / 168.0);
		ccd << h / 24 << ' ' << h % 24 << ":00:00 " << v << "\n";
	}
	return dir.write(name, ccd.str());
}

/// Hides the progress lines of the runs.
class QuietHandler : public ARX::MessageHandler {
public:
	QuietHandler() : m_previous(ARX::MessageHandlerRegistry::instance().msgHandler()) {
		ARX::MessageHandlerRegistry::instance().setMessageHandler(this);
	}
	~QuietHandler() override { ARX::MessageHandlerRegistry::instance().setMessageHandler(m_previous); }
	void msg(const std::string& text, ARX::msg_type_t type, const char*, int) override {
		if (type == ARX::MSG_ERROR)
			std::cerr << text << '\n';
		if (type == ARX::MSG_WARNING)
			++warnings;
	}

	/// Warnings of the runs: tolerance adjustments, range corrections.
	int warnings = 0;

private:
	ARX::MessageHandler* m_previous;
};

void runDays(benchmark::State& state, unsigned int nx, unsigned int ny, double dx, double dy, bool corner,
             bool hourlyClimate = true) {
	testing_support::TempDir dir;
	solver_test::WallProject wall;
	wall.nx = nx;
	wall.ny = ny;
	wall.dx = dx;
	wall.dy = dy;
	wall.roomBelow = corner;
	wall.duration = std::to_string(state.range(0)) + " d";
	wall.outputStep = "1 h";
	wall.initialMoisture = "80 %";
	if (hourlyClimate) {
		wall.outdoorTemperature =
		    "      TYPE = TEMPER\n      NAME = Outdoor temperature\n      KIND = DATLINEAR\n"
		    "      FILENAME = " +
		    writeClimate(dir, "temperature.ccd", "TEMPER   C", 9, 9, 4) + "\n";
		wall.outdoorHumidity = "      TYPE = RELHUM\n      NAME = Outdoor humidity\n      KIND = DATLINEAR\n"
		                       "      FILENAME = " +
		                       writeClimate(dir, "humidity.ccd", "RELHUM   %", 78, -8, 7) + "\n";
	}
	const std::string file = dir.write("wall.prj", wall.text());
	QuietHandler quiet;
	ZORIVAN_SOLVER_LIB::IntegratorInterface::Statistics stats;
	for (auto _ : state) {
		ZORIVAN::ZorProject project;
		std::string error;
		if (project.read(ARX::Path(file), error) != 0) {
			state.SkipWithError(error.c_str());
			return;
		}
		ZORIVAN::Project = &project;
		ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver solver;
		if (!solver.init(project)) {
			state.SkipWithError("init failed");
			return;
		}
		try {
			solver.run();
		}
		catch (std::exception& ex) {
			state.SkipWithError(ex.what());
			return;
		}
		stats = solver.m_cvodeMem->statistics();
		ZORIVAN::Project = nullptr;
	}
	state.counters["steps"] = static_cast<double>(stats.steps);
	state.counters["rhsEvals"] = static_cast<double>(stats.rhsEvals);
	state.counters["jacEvals"] = static_cast<double>(stats.jacEvals);
	state.counters["newtonIters"] = static_cast<double>(stats.nonlinIters);
	state.counters["errTestFails"] = static_cast<double>(stats.errTestFails);
	state.counters["convFails"] = static_cast<double>(stats.nonlinConvFails);
	state.counters["warnings"] = quiet.warnings;
}

/// 100 elements of 3.65 mm: a 365 mm wall, over a year.
void BM_Wall1D_100Elements(benchmark::State& state) { runDays(state, 100, 1, 0.00365, 1, false); }
BENCHMARK(BM_Wall1D_100Elements)->ArgName("days")->Arg(365)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The same wall under daily sine climates, smooth in time.
void BM_Wall1D_100Elements_SineClimate(benchmark::State& state) {
	runDays(state, 100, 1, 0.00365, 1, false, false);
}
BENCHMARK(BM_Wall1D_100Elements_SineClimate)
    ->ArgName("days")
    ->Arg(365)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

/// 50 x 50 elements of 1 cm: outdoor air on the left, room air on the
/// right and below.
/// A year; three days and a month for first figures.
void BM_Detail2D_50x50(benchmark::State& state) { runDays(state, 50, 50, 0.01, 0.01, true); }
BENCHMARK(BM_Detail2D_50x50)
    ->ArgName("days")
    ->Arg(3)
    ->Arg(30)
    ->Arg(365)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();

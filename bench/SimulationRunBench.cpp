// Whole simulations through init and run, as the program does them: a
// clay-brick wall of 100 heat-and-moisture elements and a 50 x 50 corner
// detail, each over one year of hourly outdoor climate (invented: an annual
// and a daily sine with a weekly disturbance), results every hour. The 2D
// detail also runs side by side with the banded and the sparse linear
// solver, and a 200 x 200 detail shows the peak memory of its start.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "arx/MessageHandler.h"
#include "model/project/ZorProject.h"
#include "outputfilters/Zorivan5OutputData.h"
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

typedef ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver::linear_solver_t LinearSolver;

/// The wall project of a run, its climate files in dir.
std::string writeProject(const testing_support::TempDir& dir, unsigned int nx, unsigned int ny, double dx,
                         double dy, bool corner, const std::string& duration, bool hourlyClimate = true) {
	solver_test::WallProject wall;
	wall.nx = nx;
	wall.ny = ny;
	wall.dx = dx;
	wall.dy = dy;
	wall.roomBelow = corner;
	wall.duration = duration;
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
	return dir.write("wall.prj", wall.text());
}

/// Processor time of the process [s].
double cpuTime() {
	timespec ts;
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
	return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

/// One whole run of a project with the given linear solver.
struct Run {
	double seconds = 0;
	/// Processor time of the run [s]: the fairer figure on a shared machine.
	double cpuSeconds = 0;
	ZORIVAN_SOLVER_LIB::IntegratorInterface::Statistics stats;
	ARX::Path results;
	std::string error;
};

Run runProject(const std::string& file, LinearSolver linearSolver, bool groupCouplings = true) {
	Run r;
	ZORIVAN::ZorProject project;
	if (project.read(ARX::Path(file), r.error) != 0)
		return r;
	ZORIVAN::Project = &project;
	const auto start = std::chrono::steady_clock::now();
	const double cpuStart = cpuTime();
	{
		ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver solver;
		solver.m_linearSolver = linearSolver;
		solver.m_groupCouplingsInPattern = groupCouplings;
		if (!solver.init(project))
			r.error = "init failed";
		else {
			try {
				solver.run();
			}
			catch (std::exception& ex) {
				r.error = ex.what();
			}
			r.stats = solver.m_cvodeMem->statistics();
			r.results = solver.m_outputDir;
		}
	}
	r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	r.cpuSeconds = cpuTime() - cpuStart;
	ZORIVAN::Project = nullptr;
	return r;
}

void runDays(benchmark::State& state, unsigned int nx, unsigned int ny, double dx, double dy, bool corner,
             bool hourlyClimate = true) {
	testing_support::TempDir dir;
	const std::string file =
	    writeProject(dir, nx, ny, dx, dy, corner, std::to_string(state.range(0)) + " d", hourlyClimate);
	QuietHandler quiet;
	ZORIVAN_SOLVER_LIB::IntegratorInterface::Statistics stats;
	for (auto _ : state) {
		const Run r = runProject(file, ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver::LINEAR_SOLVER_SPARSE);
		if (!r.error.empty()) {
			state.SkipWithError(r.error.c_str());
			return;
		}
		stats = r.stats;
	}
	state.counters["steps"] = static_cast<double>(stats.steps);
	state.counters["rhsEvals"] = static_cast<double>(stats.rhsEvals);
	state.counters["jacEvals"] = static_cast<double>(stats.jacEvals);
	state.counters["linSolvSetups"] = static_cast<double>(stats.linSolvSetups);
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

/// The values of a result file, record by record; none when it cannot be
/// read.
std::vector<std::vector<double>> readResults(const ARX::Path& file) {
	ZORIVAN5_OUTPUT_FILE_FILTERS::Zorivan5OutputData data;
	std::string error;
	if (!data.read(file, false, error, false, nullptr, false))
		return {};
	return data.m_values;
}

/// Largest difference between two result files' values; infinity when
/// their shapes differ.
double maxDifference(const ARX::Path& a, const ARX::Path& b) {
	const std::vector<std::vector<double>> ra = readResults(a), rb = readResults(b);
	if (ra.size() != rb.size() || ra.empty())
		return HUGE_VAL;
	double d = 0;
	for (std::size_t i = 0; i < ra.size(); ++i) {
		if (ra[i].size() != rb[i].size())
			return HUGE_VAL;
		for (std::size_t k = 0; k < ra[i].size(); ++k)
			d = std::max(d, std::fabs(ra[i][k] - rb[i][k]));
	}
	return d;
}

/// The figures of two runs of one project as counters named by each run's
/// prefix (as "band" and "sparse"); false, with the state skipped, when
/// either failed.
bool countBoth(benchmark::State& state, const std::string& a, const Run& ra, const std::string& b,
               const Run& rb) {
	if (!ra.error.empty() || !rb.error.empty()) {
		state.SkipWithError((ra.error + " " + rb.error).c_str());
		return false;
	}
	for (const auto& run : {std::make_pair(a, &ra), std::make_pair(b, &rb)}) {
		state.counters[run.first + "Seconds"] = run.second->seconds;
		state.counters[run.first + "CpuSeconds"] = run.second->cpuSeconds;
		state.counters[run.first + "Steps"] = static_cast<double>(run.second->stats.steps);
		state.counters[run.first + "JacEvals"] = static_cast<double>(run.second->stats.jacEvals);
	}
	return true;
}

/// A wall or detail with the banded and then the sparse linear solver in
/// one process: times, the speed-up, and the largest differences of every
/// hourly temperature [K], relative humidity [%] and heat flux [W/m2] of
/// the result files.
void bandVsSparse(benchmark::State& state, unsigned int nx, unsigned int ny, double dx, double dy,
                  bool corner) {
	testing_support::TempDir bandDir, sparseDir;
	const std::string duration = std::to_string(state.range(0)) + " d";
	const std::string bandFile = writeProject(bandDir, nx, ny, dx, dy, corner, duration);
	const std::string sparseFile = writeProject(sparseDir, nx, ny, dx, dy, corner, duration);
	QuietHandler quiet;
	for (auto _ : state) {
		const Run band = runProject(bandFile, ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver::LINEAR_SOLVER_BAND);
		const Run sparse =
		    runProject(sparseFile, ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver::LINEAR_SOLVER_SPARSE);
		if (!countBoth(state, "band", band, "sparse", sparse))
			return;
		state.counters["speedUp"] = band.seconds / sparse.seconds;
		state.counters["cpuSpeedUp"] = band.cpuSeconds / sparse.cpuSeconds;
		state.counters["bandSetups"] = static_cast<double>(band.stats.linSolvSetups);
		state.counters["sparseSetups"] = static_cast<double>(sparse.stats.linSolvSetups);
		state.counters["maxDiffT_K"] =
		    maxDifference(band.results / "temperature.out", sparse.results / "temperature.out");
		state.counters["maxDiffRH_pct"] =
		    maxDifference(band.results / "humidity.out", sparse.results / "humidity.out");
		state.counters["maxDiffHeatFlux"] = std::max(
		    maxDifference(band.results / "heat_flux_inside.out", sparse.results / "heat_flux_inside.out"),
		    maxDifference(band.results / "heat_flux_middle.out", sparse.results / "heat_flux_middle.out"));
	}
}
void BM_Detail2D_50x50_BandVsSparse(benchmark::State& state) {
	bandVsSparse(state, 50, 50, 0.01, 0.01, true);
}
BENCHMARK(BM_Detail2D_50x50_BandVsSparse)
    ->ArgName("days")
    ->Arg(10)
    ->Arg(365)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

/// The 100-element wall, whose band is narrow: the sparse solver is still a
/// little faster.
void BM_Wall1D_100Elements_BandVsSparse(benchmark::State& state) {
	bandVsSparse(state, 100, 1, 0.00365, 1, false);
}
BENCHMARK(BM_Wall1D_100Elements_BandVsSparse)
    ->ArgName("days")
    ->Arg(365)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

/// The 50 x 50 detail with a remote energy pair: a square group of n x n
/// elements near the outdoor corner gives its heat through a fluid to a
/// group of the same size near the room, both ways of the sparse pattern in
/// one process: with the couplings through the group means (every member of
/// both groups with every other) and without them.
/// `both` false: the run with the couplings only.
void pairPattern(benchmark::State& state, unsigned int n, bool both) {
	testing_support::TempDir withDir, withoutDir;
	const std::string duration = std::to_string(state.range(0)) + " d";
	auto addPair = [n](const std::string& text) {
		std::string t = text;
		const std::string flow = "    [CLIMATE_COND]\n      TYPE = VOLFLUIDFLUX\n      NAME = Fluid flow\n"
		                         "      KIND = CONSTANT\n      CONSTVALUE = 1e-06 m3/s\n";
		t.insert(t.find("  [BOUNDARY_CONDITIONS]"), flow);
		const std::string pair =
		    "  [FIELD_CONDITIONS]\n    [FIELD_COND]\n      TYPE = REMENESOUR\n      NAME = Cold side\n"
		    "      REMOTE_COND = Warm side\n      FLUID_CAPACITY = 4180000 J/m3K\n      VOLFLUIDFLUX = Fluid "
		    "flow\n"
		    "    [FIELD_COND]\n      TYPE = REMENESINK\n      NAME = Warm side\n      REMOTE_COND = Cold "
		    "side\n"
		    "      LIM_SNK_TEMPERATURE = 19 C\n";
		t.insert(t.find("  [INITIAL_CONDITIONS]"), pair);
		std::ostringstream s;
		s << "  [SELECTION]\n    TYPE = FIELDCOND\n    RANGE = 1 1 " << n << ' ' << n
		  << "\n    NAME = Cold side\n"
		  << "  [SELECTION]\n    TYPE = FIELDCOND\n    RANGE = " << 48 - n << ' ' << 48 - n << " 47 47\n"
		  << "    NAME = Warm side\n";
		return t + s.str();
	};
	solver_test::WallProject wall;
	wall.nx = wall.ny = 50;
	wall.dx = wall.dy = 0.01;
	wall.roomBelow = true;
	wall.duration = duration;
	wall.outputStep = "1 h";
	wall.initialMoisture = "80 %";
	const std::string text = addPair(wall.text());
	const std::string withFile = withDir.write("wall.prj", text);
	const std::string withoutFile = withoutDir.write("wall.prj", text);
	QuietHandler quiet;
	for (auto _ : state) {
		const Run with =
		    runProject(withFile, ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver::LINEAR_SOLVER_SPARSE, true);
		std::cerr << "with the couplings: " << with.seconds << " s, " << with.stats.steps << " steps" << std::endl;
		if (!both) {
			if (!with.error.empty()) {
				state.SkipWithError(with.error.c_str());
				return;
			}
			state.counters["withSeconds"] = with.seconds;
			state.counters["withSteps"] = static_cast<double>(with.stats.steps);
			continue;
		}
		const Run without =
		    runProject(withoutFile, ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver::LINEAR_SOLVER_SPARSE, false);
		if (!countBoth(state, "with", with, "without", without))
			return;
		state.counters["withRhsEvals"] = static_cast<double>(with.stats.rhsEvals);
		state.counters["withoutRhsEvals"] = static_cast<double>(without.stats.rhsEvals);
		state.counters["maxDiffT_K"] =
		    maxDifference(with.results / "temperature.out", without.results / "temperature.out");
	}
}
/// Groups of 3 x 3 and of 10 x 10 elements, over 10 days; both ways
/// (withoutToo 1) or with the couplings only.
void BM_Detail2D_50x50_PairPattern(benchmark::State& state) {
	pairPattern(state, state.range(1), state.range(2) != 0);
}
BENCHMARK(BM_Detail2D_50x50_PairPattern)
    ->ArgNames({"days", "groupSide", "withoutToo"})
    ->Args({10, 3, 1})
    ->Args({10, 10, 1})
    ->Args({10, 10, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

/// A 200 x 200 detail of 5 mm cells: initialisation and its first simulated
/// minute with the sparse solver; the peak memory of the process
/// [MB]. Run it alone (--benchmark_filter), as the peak is the process's.
void BM_Detail2D_200x200_FirstMinute(benchmark::State& state) {
	testing_support::TempDir dir;
	const std::string file = writeProject(dir, 200, 200, 0.005, 0.005, true, "60 s");
	QuietHandler quiet;
	for (auto _ : state) {
		const Run r = runProject(file, ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver::LINEAR_SOLVER_SPARSE);
		if (!r.error.empty()) {
			state.SkipWithError(r.error.c_str());
			return;
		}
		state.counters["steps"] = static_cast<double>(r.stats.steps);
	}
	struct rusage usage;
	getrusage(RUSAGE_SELF, &usage);
	state.counters["peakMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Detail2D_200x200_FirstMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();

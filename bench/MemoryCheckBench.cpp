// The memory check before the model is built: how long the refusal of a
// grid far beyond the memory takes and how much memory the program has taken
// by then (a 10000 x 10000 wall, whose model needs terabytes), and what the
// check costs a run that fits (a 50 x 50 detail). And the estimate against
// the measured peak of square and thin details: each runs its first ten
// simulated minutes (the sparse factorisation at its largest) in a process
// of its own, whose peak resident memory the kernel reports.
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "arx/MessageHandler.h"
#include "model/project/ZorProject.h"
#include "solver/MemoryEstimate.h"
#include "solver/ZorivanCvodeSolver.h"
#include "tests/solver/WallProject.h"
#include "tests/support/TempDir.h"

namespace {

/// Keeps the texts of the runs off the console, errors counted.
class QuietHandler : public ARX::MessageHandler {
public:
	QuietHandler() : m_previous(ARX::MessageHandlerRegistry::instance().msgHandler()) {
		ARX::MessageHandlerRegistry::instance().setMessageHandler(this);
	}
	~QuietHandler() override { ARX::MessageHandlerRegistry::instance().setMessageHandler(m_previous); }
	void msg(const std::string& text, ARX::msg_type_t type, const char*, int) override {
		if (type == ARX::MSG_ERROR && text.find("needs about") != std::string::npos)
			refusal = text;
	}
	std::string refusal;

private:
	ARX::MessageHandler* m_previous;
};

/// Peak resident memory of the process so far [MB].
double peakMB() {
	rusage usage;
	getrusage(RUSAGE_SELF, &usage);
	return static_cast<double>(usage.ru_maxrss) / 1024;
}

std::string wallFile(const testing_support::TempDir& dir, unsigned int n, double size) {
	solver_test::WallProject wall;
	wall.nx = wall.ny = n;
	wall.dx = wall.dy = size;
	return dir.write("wall.prj", wall.text());
}

/// Reads the project; false, the benchmark skipped with the reader's text,
/// when it cannot.
bool readProject(benchmark::State& state, const std::string& file, ZORIVAN::ZorProject& project) {
	std::string error;
	if (project.read(ARX::Path(file), error) == 0)
		return true;
	state.SkipWithError(error.c_str());
	return false;
}

/// Read and initialisation of the 10000 x 10000 wall up to the refusal.
void BM_RefuseGrid10000x10000(benchmark::State& state) {
	testing_support::TempDir dir;
	const std::string file = wallFile(dir, 10000, 0.001);
	QuietHandler quiet;
	for (auto _ : state) {
		ZORIVAN::ZorProject project;
		if (!readProject(state, file, project))
			return;
		ZORIVAN::Project = &project;
		ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver solver;
		if (solver.init(project) || quiet.refusal.empty()) {
			state.SkipWithError("the grid was not refused");
			return;
		}
		ZORIVAN::Project = nullptr;
	}
	state.counters["peakRSS_MB"] = peakMB();
	std::cerr << quiet.refusal << '\n';
}
BENCHMARK(BM_RefuseGrid10000x10000)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The check alone on a project that fits.
void BM_CheckDetail50x50(benchmark::State& state) {
	testing_support::TempDir dir;
	const std::string file = wallFile(dir, 50, 0.01);
	QuietHandler quiet;
	ZORIVAN::ZorProject project;
	if (!readProject(state, file, project))
		return;
	for (auto _ : state)
		ZORIVAN_SOLVER_LIB::check_memory(project, 2, ZORIVAN_SOLVER_LIB::JacobianKind::BAND);
}
BENCHMARK(BM_CheckDetail50x50)->Unit(benchmark::kMicrosecond);

/// Estimate and measured peak [MB] of a detail of nx x ny cells of 5 mm
/// with the room on two faces (two-dimensional flows).
void BM_EstimateCoversThePeak(benchmark::State& state) {
	const unsigned int nx = static_cast<unsigned int>(state.range(0));
	const unsigned int ny = static_cast<unsigned int>(state.range(1));
	testing_support::TempDir dir;
	solver_test::WallProject wall;
	wall.nx = nx;
	wall.ny = ny;
	wall.dx = wall.dy = 0.005;
	wall.roomBelow = true;
	wall.duration = "10 min";
	wall.outputStep = "10 min";
	const std::string file = dir.write("detail.prj", wall.text());
	QuietHandler quiet;
	double estimate = 0, peak = 0;
	for (auto _ : state) {
		ZORIVAN::ZorProject project;
		if (!readProject(state, file, project))
			return;
		estimate =
		    static_cast<double>(ZORIVAN_SOLVER_LIB::model_bytes(ZORIVAN_SOLVER_LIB::model_size(project, 2),
		                                                        ZORIVAN_SOLVER_LIB::JacobianKind::SPARSE)) /
		    (1024 * 1024);
		const pid_t pid = fork();
		if (pid == 0) {
			ZORIVAN::Project = &project;
			ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver solver;
			if (!solver.init(project))
				_exit(1);
			try {
				solver.run();
			}
			catch (std::exception&) {
				_exit(2);
			}
			_exit(0);
		}
		int status = 0;
		rusage usage;
		if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
		    WEXITSTATUS(status) != 0) {
			state.SkipWithError("the run failed");
			return;
		}
		peak = static_cast<double>(usage.ru_maxrss) / 1024;
	}
	state.counters["estimate_MB"] = estimate;
	state.counters["peakRSS_MB"] = peak;
	state.counters["covered"] = estimate >= peak ? 1 : 0;
}
BENCHMARK(BM_EstimateCoversThePeak)
    ->ArgNames({"nx", "ny"})
    ->Args({100, 100})
    ->Args({200, 200})
    ->Args({400, 400})
    ->Args({20, 2000})
    ->Args({2000, 20})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();

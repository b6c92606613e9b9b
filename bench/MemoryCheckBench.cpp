// The memory check before the model is built: how long the refusal of a
// grid far beyond the memory takes and how much memory the program has taken
// by then (a 10000 x 10000 wall, whose model needs terabytes), and what the
// check costs a run that fits (a 50 x 50 detail).
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

#include <sys/resource.h>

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

/// Read and initialisation of the 10000 x 10000 wall up to the refusal.
void BM_RefuseGrid10000x10000(benchmark::State& state) {
	testing_support::TempDir dir;
	const std::string file = wallFile(dir, 10000, 0.001);
	QuietHandler quiet;
	for (auto _ : state) {
		ZORIVAN::ZorProject project;
		std::string error;
		if (project.read(ARX::Path(file), error) != 0) {
			state.SkipWithError(error.c_str());
			return;
		}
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
	std::string error;
	if (project.read(ARX::Path(file), error) != 0) {
		state.SkipWithError(error.c_str());
		return;
	}
	for (auto _ : state)
		ZORIVAN_SOLVER_LIB::check_memory(project, 2, ZORIVAN_SOLVER_LIB::JacobianKind::BAND);
}
BENCHMARK(BM_CheckDetail50x50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

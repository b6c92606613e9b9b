// The restart file reader on arbitrary files, for a row of three elements
// whose run ends at 1e7 s (so that restart times below it pass and the
// element, flux-integral and keyword lines are reached). The first byte
// chooses the balance equations (heat, moisture, both, both with ice, both
// with air flow, or heat with pollutant); the rest is "restart.txt". The
// model has a heat pipe, so that its limit-flag lines are acted on. The
// reader documents ARX::Exception only; after a successful read the kept
// lines must be as a run writes them: each result file once, a time mean
// at most twice per file and at two times, each at or before the restart
// time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "arx/Exception.h"
#include "arx/Parameter.h"
#include "fuzz/FuzzSupport.h"
#include "tests/solver/SolverTestModel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	fuzz_support::silenceMessages();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
	if (size == 0)
		return 0;
	// Balance-equation bits of the project: heat 1, moisture 2, ice 4, pollutant 32.
	static const unsigned long COMBINATIONS[] = {1, 2, 3, 7, 11, 33};
	const unsigned long balanceEquations = COMBINATIONS[data[0] % 6];
	fuzz_support::writeInput("restart.txt", data + 1, size - 1);

	ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver s;
	solver_test::buildRow(s, {solver_test::BRICK}, {0, 0, 0}, balanceEquations);
	s.m_defaultTemperature = ARX::Parameter("DEFAULT_TEMPERATURE", 288.15, "K");
	s.m_defaultRelHum = ARX::Parameter("DEFAULT_RELHUM", 60, "%");
	s.m_outputDir = ARX::Path(fuzz_support::workDir());
	s.m_tEnd = 1e7;
	ZORIVAN::ZorBoundaryCond pipe;
	pipe.m_type = ZORIVAN::ZorBoundaryCond::HEATCOND;
	pipe.m_kind = ZORIVAN::ZorBoundaryCond::HEATPIPE;
	pipe.m_name = "Pipe in wall";
	s.m_boundaryConditions.push_back(pipe);
	try {
		s.setRestartFields(s.m_yStates.data());
	}
	catch (ARX::Exception&) {
		return 0;
	}
	std::set<std::string> files;
	for (const auto& f : s.m_restartResultFiles)
		if (!files.insert(f.first).second || f.second.empty() || f.second.front() > s.m_t + 1e-3)
			std::abort();
	std::map<std::string, std::set<double>> means;
	for (const auto& m : s.m_restartTimeMeans) {
		std::set<double>& times = means[m.name];
		if (!times.insert(m.history.m_lastOutputTime).second || times.size() > 2 ||
		    m.history.m_lastOutputTime > s.m_t + 1e-3 || m.history.m_lastOutputTime < 0)
			std::abort();
	}
	if (s.m_restartResultFiles.size() != s.m_restartResultFileLines.size())
		std::abort();
	return 0;
}

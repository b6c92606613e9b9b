// The restart file reader on arbitrary files, for a row of three elements
// whose run ends at 1e7 s (so that restart times below it pass and the
// element, flux-integral and keyword lines are reached). The first byte
// chooses the balance equations (heat, moisture, both, both with ice, or
// heat with pollutant); the rest is "restart.txt". The reader documents
// ARX::Exception only.
#include <cstddef>
#include <cstdint>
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
	static const unsigned long COMBINATIONS[] = {1, 2, 3, 7, 33};
	const unsigned long balanceEquations = COMBINATIONS[data[0] % 5];
	fuzz_support::writeInput("restart.txt", data + 1, size - 1);

	ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver s;
	solver_test::buildRow(s, {solver_test::BRICK}, {0, 0, 0}, balanceEquations);
	s.m_defaultTemperature = ARX::Parameter("DEFAULT_TEMPERATURE", 288.15, "K");
	s.m_defaultRelHum = ARX::Parameter("DEFAULT_RELHUM", 60, "%");
	s.m_outputDir = ARX::Path(fuzz_support::workDir());
	s.m_tEnd = 1e7;
	try {
		s.setRestartFields(s.m_yStates.data());
	}
	catch (ARX::Exception&) {
	}
	return 0;
}

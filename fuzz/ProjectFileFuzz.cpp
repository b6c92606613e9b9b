// The project file reader on arbitrary text. It reports every failure by its
// result (0 read, 1 failed, 2 missing) and throws nothing, so nothing is
// caught here: any exception is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "arx/Path.h"
#include "fuzz/FuzzSupport.h"
#include "model/project/ZorProject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	fuzz_support::silenceMessages();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
	const std::string path = fuzz_support::writeInput("fuzz.prj", data, size);
	ZORIVAN::ZorProject project;
	std::string error;
	project.read(ARX::Path(path), error);
	return 0;
}

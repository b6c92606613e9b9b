// The pollutant database reader on arbitrary files. It reports failures by
// its result and throws nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "arx/Path.h"
#include "fuzz/FuzzSupport.h"
#include "pollutant/PollutantLibrary.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	fuzz_support::silenceMessages();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
	const std::string path = fuzz_support::writeInput("fuzz.voc", data, size);
	POLLUTANT_LIB::PollutantLibrary library;
	std::string errmsg;
	library.readDatabase(ARX::Path(path), errmsg);
	return 0;
}

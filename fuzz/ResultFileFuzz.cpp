// The result file readers on arbitrary files: text (through a stream or a C
// file), binary (chosen by the file's own magic) and CCD (chosen by the
// name), header and data, with the post-processing data derived from what
// reads. The first byte chooses the way; the readers never throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "arx/Path.h"
#include "fuzz/FuzzSupport.h"
#include "outputfilters/Zorivan5OutputData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	fuzz_support::silenceMessages();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
	if (size == 0)
		return 0;
	const std::uint8_t way = data[0];
	const std::string name = (way & 4) ? "fuzz.ccd" : "fuzz.d6o";
	const std::string path = fuzz_support::writeInput(name, data + 1, size - 1);
	ZORIVAN5_OUTPUT_FILE_FILTERS::Zorivan5OutputData result;
	std::string errmsg;
	result.read(ARX::Path(path), (way & 1) != 0, errmsg, true, nullptr, (way & 2) != 0);
	return 0;
}

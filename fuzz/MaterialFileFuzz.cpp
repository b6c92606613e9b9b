// The material file reader on arbitrary files, with and without the
// version header: it reads, checks and prepares every function group, and
// reports every failure as ARX::Exception. Any other exception is a finding.
// A material that reads is written back as text, as a project that embeds
// it would be.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "arx/Exception.h"
#include "arx/Path.h"
#include "fuzz/FuzzSupport.h"
#include "mm/MM_Material.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	fuzz_support::silenceMessages();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
	const std::string path = fuzz_support::writeInput("fuzz.m6", data, size);
	MM::Material material;
	try {
		material.read(ARX::Path(path));
		material.toString(2, true);
	}
	catch (ARX::Exception&) {
		return 0;
	}
	return 0;
}

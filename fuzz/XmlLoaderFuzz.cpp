// The XML loader on arbitrary text: parsed from memory and loaded from a
// file (with its line-end conversion), and printed again in our layout when
// it parses. Failures are results; nothing throws.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "arx/xml/Document.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	fuzz_support::silenceMessages();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
	static std::FILE* const sink = std::fopen("/dev/null", "w");
	ARX::XML::Document fromMemory;
	if (fromMemory.parse(reinterpret_cast<const char*>(data), size) && sink)
		fromMemory.Print(sink);
	const std::string path = fuzz_support::writeInput("fuzz.xml", data, size);
	ARX::XML::Document fromFile;
	if (fromFile.LoadFile(path) && sink)
		fromFile.Print(sink);
	return 0;
}

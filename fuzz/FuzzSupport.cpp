/*
 * Helpers shared by the fuzz harnesses: one silences reader messages for the whole process, and
 * the others write each input as a file in one per-process temporary directory, for readers that
 * only take a path.
 */
#include "fuzz/FuzzSupport.h"

#include <fstream>
#include <stdexcept>

#include "tests/support/TempDir.h"

namespace fuzz_support {

void silenceMessages() {
	// Static, so the installed handler outlives this call.
	static SilentMessages silent;
	ARX::MessageHandlerRegistry::instance().setMessageHandler(&silent);
}

const std::string& workDir() {
	// removed with its files when the process exits
	static const testing_support::TempDir dir;
	static const std::string path = dir.path().str();
	return path;
}

std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
	const std::string path = workDir() + "/" + name;
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
	out.close();
	// Checked after close(), so a failure while flushing also throws.
	if (!out)
		throw std::runtime_error("cannot write the fuzz input " + path);
	return path;
}

} // namespace fuzz_support

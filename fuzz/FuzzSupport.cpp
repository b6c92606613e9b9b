#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "arx/Path.h"

namespace fuzz_support {

void silenceMessages() {
	static SilentMessages silent;
	ARX::MessageHandlerRegistry::instance().setMessageHandler(&silent);
}

namespace {

std::string makeWorkDir() {
	const char* tmp = std::getenv("TMPDIR");
	std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zorivan-fuzz-XXXXXX";
	if (mkdtemp(&pattern[0]) == nullptr)
		throw std::runtime_error("cannot make a directory for the fuzz inputs");
	return pattern;
}

} // namespace

const std::string& workDir() {
	static const std::string dir = makeWorkDir();
	static bool removalRegistered = false;
	if (!removalRegistered) {
		removalRegistered = true;
		std::atexit([] { ARX::Path::remove(ARX::Path(workDir())); });
	}
	return dir;
}

std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
	const std::string path = workDir() + "/" + name;
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
	out.close();
	if (!out)
		throw std::runtime_error("cannot write the fuzz input " + path);
	return path;
}

} // namespace fuzz_support

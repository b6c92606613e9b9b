#ifndef FUZZ_FuzzSupportH
#define FUZZ_FuzzSupportH

#include <cstddef>
#include <cstdint>
#include <string>

#include "arx/MessageHandler.h"

namespace fuzz_support {

/// Swallows every message: the readers report each damaged input, and a
/// fuzzer feeds them millions.
using SilentMessages = ARX::SilentMessageHandler;

/// Installs a SilentMessages handler for the rest of the process.
void silenceMessages();

/// A directory of this process under /tmp, made on first use and removed
/// with everything in it at exit. Readers that
/// only take a path get their input as a file in there.
const std::string& workDir();

/// Writes the bytes as the file `name` in workDir() and returns its path.
std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size);

} // namespace fuzz_support

#endif // FUZZ_FuzzSupportH

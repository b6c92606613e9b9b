// The command-line parser on arbitrary arguments: the input is cut at its
// zero bytes into the arguments after the program name. The parser never
// throws; a wrong command line only sets its error flag.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "model/basics/SolverFlags.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	fuzz_support::silenceMessages();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
	std::vector<std::string> args{"solver"};
	args.emplace_back();
	for (std::size_t i = 0; i < size; ++i) {
		if (data[i] == 0)
			args.emplace_back();
		else
			args.back() += static_cast<char>(data[i]);
	}
	std::vector<char*> argv;
	for (std::string& a : args)
		argv.push_back(&a[0]);
	argv.push_back(nullptr);
	ZORIVAN::SolverFlags flags;
	flags.readParams(static_cast<int>(args.size()), argv.data());
	return 0;
}

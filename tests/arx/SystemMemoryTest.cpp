#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "arx/system.h"

namespace {

const std::uint64_t UNKNOWN = std::numeric_limits<std::uint64_t>::max();

/// Present size of this process's address space in bytes.
std::uint64_t addressSpaceSize() {
	std::ifstream statm("/proc/self/statm");
	std::uint64_t pages = 0;
	statm >> pages;
	return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

} // namespace

TEST(SystemMemory, MemAvailableIsReadInKibibytes) {
	struct Row {
		const char* text;
		std::uint64_t bytes;
	};
	const Row rows[] = {
	    {"MemTotal:       16318312 kB\nMemFree:         1042280 kB\nMemAvailable:    9876543 kB\n",
	     9876543ull * 1024},
	    {"MemAvailable: 0 kB\n", 0},
	    {"MemTotal:       16318312 kB\nMemFree:         1042280 kB\n", UNKNOWN}, // older kernels
	    {"", UNKNOWN},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		EXPECT_EQ(ARX::memAvailableBytes(r.text), r.bytes);
	}
}

TEST(SystemMemory, AvailableMemoryIsTheSmallestOfTheLimits) {
	const ARX::MemoryLimits limits = ARX::getMemoryLimits();
	// a Linux system reports its available memory
	EXPECT_NE(limits.systemAvailable, UNKNOWN);
	EXPECT_GT(limits.systemAvailable, 0u);
	// one reading: the system's available memory changes from one to the next
	const std::uint64_t available = limits.smallest();
	EXPECT_LE(available, limits.systemAvailable);
	EXPECT_LE(available, limits.addressSpaceLeft);
	EXPECT_LE(available, limits.controlGroupLeft);
}

TEST(SystemMemory, AddressSpaceLimitLowersTheAvailableMemory) {
	// In a child process: 256 MB of address space beyond the present size
	// leave at most those 256 MB (and not much less).
	const std::uint64_t room = 256ull * 1024 * 1024;
	const pid_t pid = fork();
	ASSERT_GE(pid, 0);
	if (pid == 0) {
		const rlim_t limit = static_cast<rlim_t>(addressSpaceSize() + room);
		const rlimit as{limit, limit};
		if (setrlimit(RLIMIT_AS, &as) != 0)
			_exit(2);
		const ARX::MemoryLimits limits = ARX::getMemoryLimits();
		const std::uint64_t available = ARX::getAvailableMemory();
		const bool ok = limits.addressSpaceLeft <= room && limits.addressSpaceLeft > room / 2 &&
		                available <= limits.addressSpaceLeft;
		_exit(ok ? 0 : 1);
	}
	int status = 0;
	waitpid(pid, &status, 0);
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0);
}

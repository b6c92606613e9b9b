/*
 * Tests the ARX memory queries: MemAvailable parsed from meminfo text, the live limits of the
 * running process, an address-space limit set with setrlimit in a forked child, and control-group
 * limits read from a made-up proc and cgroup tree. UNKNOWN is the result expected wherever no
 * figure can be read. MemoryLimits::smallest combines the system, address-space and control-group
 * figures. SystemTree writes the fake tree file by file into a temporary directory and hands its
 * two roots to controlGroupMemoryLeft and getMemoryLimits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "arx/system.h"
#include "tests/support/TempDir.h"

namespace {

// Expected where a figure cannot be read or no limit exists.
const std::uint64_t UNKNOWN = std::numeric_limits<std::uint64_t>::max();

/// Present size of this process's address space in bytes.
std::uint64_t addressSpaceSize() {
	// The first field of /proc/self/statm is the process size in pages, and multiplying by the
	// page size gives bytes. A failed read leaves pages at 0.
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
	// MemAvailable is given in kB and returned multiplied by 1024. Without that line, or with
	// empty text, the result is UNKNOWN.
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
	// This reads the real system, so only relations between the figures are checked, not exact
	// values.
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
	// The limit is set in a child so the test process keeps its own address space. The child
	// reports through its exit code (2 if setrlimit failed, 1 if a check failed) and leaves with
	// _exit, so no exit handlers run in it.
	const pid_t pid = fork();
	ASSERT_GE(pid, 0);
	if (pid == 0) {
		const rlim_t limit = static_cast<rlim_t>(addressSpaceSize() + room);
		const rlimit as{limit, limit};
		if (setrlimit(RLIMIT_AS, &as) != 0)
			_exit(2);
		const ARX::MemoryLimits limits = ARX::getMemoryLimits();
		const std::uint64_t available = ARX::getAvailableMemory();
		// the process may have given back a few pages (buffers of the
		// measurement) since its size was taken: allow a megabyte above
		const bool ok = limits.addressSpaceLeft <= room + 1024 * 1024 && limits.addressSpaceLeft > room / 2 &&
		                available <= limits.addressSpaceLeft;
		_exit(ok ? 0 : 1);
	}
	int status = 0;
	waitpid(pid, &status, 0);
	// The child must end normally with code 0.
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0);
}

namespace {

/// A made-up /proc and control-group tree: files with their text.
struct SystemTree {
	testing_support::TempDir dir;
	// Gives the fake proc and cgroup folders inside the temporary directory.
	ARX::SystemRoots roots() const { return ARX::SystemRoots{dir.path("proc"), dir.path("cgroup")}; }
	void file(const std::string& path, const std::string& text) const {
		// Creates the parent folders first, since paths such as cgroup/memory/batch/job7 are
		// several levels deep.
		std::filesystem::create_directories(std::filesystem::path(dir.path(path)).parent_path());
		dir.write(path, text);
	}
};

const std::uint64_t MB = 1024 * 1024;
// The limit text a v1 group holds when unlimited; the "no limit anywhere" row expects UNKNOWN for
// it.
const std::string NO_LIMIT_V1 = "9223372036854771712\n";

} // namespace

TEST(SystemMemory, ControlGroupsLeaveTheLeastOverTheOwnGroupAndItsParents) {
	struct Row {
		const char* what;
		std::vector<std::pair<std::string, std::string>> files;
		std::uint64_t left;
	};
	// Every group on the path from the root to the process's own group counts, each leaving its
	// limit minus its usage, and the smallest wins. In the first row only job7 is limited: 250 MB
	// - 40 MB = 210 MB. In the parent row, jobs leaves 400 MB - 350 MB = 50 MB, below the
	// unlimited own group. A v1 group lies under a folder named by its controller list, a v2 group
	// directly under cgroup or under cgroup/unified. Usage above the limit gives 0.
	const Row rows[] = {
	    {"v1: a limit on the own group below the root",
	     {{"proc/self/cgroup", "5:devices:/\n4:memory:/batch/job7\n1:cpu,cpuacct:/\n0::/\n"},
	      {"cgroup/memory/memory.limit_in_bytes", NO_LIMIT_V1},
	      {"cgroup/memory/memory.usage_in_bytes", std::to_string(6000 * MB)},
	      {"cgroup/memory/batch/memory.limit_in_bytes", NO_LIMIT_V1},
	      {"cgroup/memory/batch/memory.usage_in_bytes", std::to_string(900 * MB)},
	      {"cgroup/memory/batch/job7/memory.limit_in_bytes", std::to_string(250 * MB)},
	      {"cgroup/memory/batch/job7/memory.usage_in_bytes", std::to_string(40 * MB)}},
	     210 * MB},
	    {"v1: the memory controller mounted with another one",
	     {{"proc/self/cgroup", "3:cpu,memory:/job\n"},
	      {"cgroup/cpu,memory/job/memory.limit_in_bytes", std::to_string(100 * MB)},
	      {"cgroup/cpu,memory/job/memory.usage_in_bytes", std::to_string(30 * MB)}},
	     70 * MB},
	    {"v2: a limit on the own group",
	     {{"proc/self/cgroup", "0::/user.slice/run-1.scope\n"},
	      {"cgroup/user.slice/memory.max", "max\n"},
	      {"cgroup/user.slice/memory.current", std::to_string(3000 * MB)},
	      {"cgroup/user.slice/run-1.scope/memory.max", std::to_string(512 * MB)},
	      {"cgroup/user.slice/run-1.scope/memory.current", std::to_string(12 * MB)}},
	     500 * MB},
	    {"v2: a limit on a parent group, none on the own",
	     {{"proc/self/cgroup", "0::/jobs/a/b\n"},
	      {"cgroup/jobs/memory.max", std::to_string(400 * MB)},
	      {"cgroup/jobs/memory.current", std::to_string(350 * MB)},
	      {"cgroup/jobs/a/memory.max", "max\n"},
	      {"cgroup/jobs/a/memory.current", std::to_string(100 * MB)},
	      {"cgroup/jobs/a/b/memory.max", "max\n"},
	      {"cgroup/jobs/a/b/memory.current", std::to_string(20 * MB)}},
	     50 * MB},
	    {"v2 beside v1 hierarchies, in a folder of its own",
	     {{"proc/self/cgroup", "4:memory:/\n0::/job\n"},
	      {"cgroup/memory/memory.limit_in_bytes", NO_LIMIT_V1},
	      {"cgroup/memory/memory.usage_in_bytes", std::to_string(10 * MB)},
	      {"cgroup/unified/job/memory.max", std::to_string(64 * MB)},
	      {"cgroup/unified/job/memory.current", std::to_string(4 * MB)}},
	     60 * MB},
	    {"a group above its limit leaves nothing",
	     {{"proc/self/cgroup", "0::/full\n"},
	      {"cgroup/full/memory.max", std::to_string(64 * MB)},
	      {"cgroup/full/memory.current", std::to_string(65 * MB)}},
	     0},
	    {"no limit anywhere",
	     {{"proc/self/cgroup", "4:memory:/a\n0::/b\n"},
	      {"cgroup/memory/a/memory.limit_in_bytes", NO_LIMIT_V1},
	      {"cgroup/b/memory.max", "max\n"}},
	     UNKNOWN},
	    {"no control groups at all", {}, UNKNOWN},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.what);
		// A fresh tree for each row keeps one row's files out of the next.
		SystemTree tree;
		for (const auto& f : r.files)
			tree.file(f.first, f.second);
		EXPECT_EQ(ARX::controlGroupMemoryLeft(tree.roots()), r.left);
	}
}

TEST(SystemMemory, TheLimitsOfAMadeUpSystemCombine) {
	SystemTree tree;
	tree.file("proc/meminfo", "MemTotal: 8000000 kB\nMemAvailable: 300000 kB\n");
	tree.file("proc/self/cgroup", "0::/job\n");
	tree.file("cgroup/job/memory.max", std::to_string(200 * MB));
	tree.file("cgroup/job/memory.current", std::to_string(100 * MB));
	// 300000 kB is 307200000 bytes, more than the group leaves (200 MB - 100 MB = 104857600
	// bytes). So smallest() reduces to the lesser of that and the real address-space figure.
	const ARX::MemoryLimits limits = ARX::getMemoryLimits(tree.roots());
	EXPECT_EQ(limits.systemAvailable, 300000ull * 1024);
	EXPECT_EQ(limits.controlGroupLeft, 100 * MB);
	EXPECT_EQ(limits.smallest(), std::min(100 * MB, limits.addressSpaceLeft));
}

#include "arx/system.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "arx/Path.h"

namespace ARX {

std::string errno_suffix(int error) { return error != 0 ? std::string(": ") + std::strerror(error) : std::string(); }

std::uint64_t diskSpaceKiB(std::uint64_t blockSize, std::uint64_t freeBlocks) {
	// split the block count so that the product cannot overflow
	return (freeBlocks / 1024) * blockSize + (freeBlocks % 1024) * blockSize / 1024;
}

unsigned int saturateToUInt32(std::uint64_t value) {
	const std::uint64_t maxU = std::numeric_limits<unsigned int>::max();
	return static_cast<unsigned int>(value > maxU ? maxU : value);
}

std::uint64_t getFreeDiskSpace64(const Path& path) {
	struct statvfs info;
	if (::statvfs(path.absolutePath().str().c_str(), &info) != 0)
		return 0;
	// what an ordinary user may fill: the blocks reserved for the superuser
	// are not counted (f_bfree would count them)
	return diskSpaceKiB(info.f_frsize != 0 ? info.f_frsize : info.f_bsize, info.f_bavail);
}

unsigned int getFreeDiskSpace(const Path& path) { return saturateToUInt32(getFreeDiskSpace64(path)); }

namespace {

const std::uint64_t UNKNOWN = std::numeric_limits<std::uint64_t>::max();

std::string readText(const std::string& fileName) {
	std::ifstream in(fileName);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

/// The first number of a file ("max" and anything else that is no number: UNKNOWN).
std::uint64_t readNumber(const std::string& fileName) {
	std::ifstream in(fileName);
	std::uint64_t value = 0;
	return (in >> value) ? value : UNKNOWN;
}

/// limit - used, or UNKNOWN when the limit is unknown or unset (cgroup v1
/// writes a number close to the largest one for "no limit").
std::uint64_t leftBelow(std::uint64_t limit, std::uint64_t used) {
	if (limit == UNKNOWN || limit >= (std::uint64_t(1) << 60))
		return UNKNOWN;
	if (used == UNKNOWN)
		used = 0;
	return limit > used ? limit - used : 0;
}

/// The control group of the process (cgroup v2 "0::/path"), "" for the root.
std::string controlGroupPath() {
	std::istringstream lines(readText("/proc/self/cgroup"));
	std::string line;
	while (std::getline(lines, line))
		if (line.compare(0, 3, "0::") == 0)
			return line.substr(3) == "/" ? std::string() : line.substr(3);
	return std::string();
}

} // namespace

std::uint64_t memAvailableBytes(const std::string& meminfo) {
	std::istringstream lines(meminfo);
	std::string line;
	while (std::getline(lines, line)) {
		if (line.compare(0, 13, "MemAvailable:") != 0)
			continue;
		std::istringstream fields(line.substr(13));
		std::uint64_t kiB = 0;
		if (fields >> kiB)
			return kiB * 1024;
	}
	return UNKNOWN;
}

MemoryLimits getMemoryLimits() {
	MemoryLimits limits{UNKNOWN, UNKNOWN, UNKNOWN};
	limits.systemAvailable = memAvailableBytes(readText("/proc/meminfo"));

	struct rlimit addressSpace;
	if (::getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY) {
		// the first field of statm is the present size in pages
		const std::uint64_t pages = readNumber("/proc/self/statm");
		const long pageSize = ::sysconf(_SC_PAGESIZE);
		const std::uint64_t size = pages == UNKNOWN || pageSize <= 0 ? 0 : pages * static_cast<std::uint64_t>(pageSize);
		limits.addressSpaceLeft = leftBelow(addressSpace.rlim_cur, size);
	}

	// cgroup v2, the process's own group first, then v1
	const std::string group = "/sys/fs/cgroup" + controlGroupPath();
	std::uint64_t left = leftBelow(readNumber(group + "/memory.max"), readNumber(group + "/memory.current"));
	if (left == UNKNOWN)
		left = leftBelow(readNumber("/sys/fs/cgroup/memory.max"), readNumber("/sys/fs/cgroup/memory.current"));
	if (left == UNKNOWN)
		left = leftBelow(readNumber("/sys/fs/cgroup/memory/memory.limit_in_bytes"),
		                 readNumber("/sys/fs/cgroup/memory/memory.usage_in_bytes"));
	limits.controlGroupLeft = left;
	return limits;
}

std::uint64_t MemoryLimits::smallest() const {
	return std::min(systemAvailable, std::min(addressSpaceLeft, controlGroupLeft));
}

std::uint64_t getAvailableMemory() { return getMemoryLimits().smallest(); }

} // namespace ARX

#include "arx/system.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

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

/// "/a/b" and its parents "/a" and "" (the root of the hierarchy).
std::vector<std::string> groupAndParents(std::string group) {
	std::vector<std::string> groups;
	while (!group.empty() && group.back() == '/')
		group.pop_back();
	while (true) {
		groups.push_back(group);
		if (group.empty())
			break;
		const std::string::size_type slash = group.rfind('/');
		group = slash == std::string::npos ? std::string() : group.substr(0, slash);
	}
	return groups;
}

/// The least of limit - usage over the groups of one hierarchy below the
/// folder where it is mounted, from the process's group up to the root.
std::uint64_t leastLeft(const std::string& mount, const std::string& group, const char* limitFile,
                        const char* usageFile) {
	std::uint64_t least = UNKNOWN;
	for (const std::string& g : groupAndParents(group))
		least = std::min(least, leftBelow(readNumber(mount + g + "/" + limitFile),
		                                  readNumber(mount + g + "/" + usageFile)));
	return least;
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

std::uint64_t controlGroupMemoryLeft(const SystemRoots& roots) {
	// One line per hierarchy: "0::/path" for the unified one (v2), "N:<its
	// controllers>:/path" for a v1 hierarchy, mounted under the names of its
	// controllers. A limit anywhere from the process's group up to the root
	// bounds it; what a group uses counts its children.
	std::istringstream lines(readText(roots.proc + "/self/cgroup"));
	std::string line;
	std::uint64_t least = UNKNOWN;
	while (std::getline(lines, line)) {
		const std::string::size_type first = line.find(':');
		const std::string::size_type second = first == std::string::npos ? first : line.find(':', first + 1);
		if (second == std::string::npos)
			continue;
		const std::string controllers = line.substr(first + 1, second - first - 1);
		const std::string group = line.substr(second + 1);
		if (controllers.empty()) {
			// alone, or beside v1 hierarchies in a folder of its own
			for (const std::string& mount : {roots.cgroup, roots.cgroup + "/unified"})
				least = std::min(least, leastLeft(mount, group, "memory.max", "memory.current"));
		}
		else if (("," + controllers + ",").find(",memory,") != std::string::npos)
			least = std::min(least, leastLeft(roots.cgroup + "/" + controllers, group,
			                                  "memory.limit_in_bytes", "memory.usage_in_bytes"));
	}
	return least;
}

MemoryLimits getMemoryLimits(const SystemRoots& roots) {
	MemoryLimits limits{UNKNOWN, UNKNOWN, UNKNOWN};
	limits.systemAvailable = memAvailableBytes(readText(roots.proc + "/meminfo"));

	struct rlimit addressSpace;
	if (::getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY) {
		// the first field of statm is the present size in pages
		const std::uint64_t pages = readNumber(roots.proc + "/self/statm");
		const long pageSize = ::sysconf(_SC_PAGESIZE);
		const std::uint64_t size = pages == UNKNOWN || pageSize <= 0 ? 0 : pages * static_cast<std::uint64_t>(pageSize);
		limits.addressSpaceLeft = leftBelow(addressSpace.rlim_cur, size);
	}
	limits.controlGroupLeft = controlGroupMemoryLeft(roots);
	return limits;
}

std::uint64_t MemoryLimits::smallest() const {
	return std::min(systemAvailable, std::min(addressSpaceLeft, controlGroupLeft));
}

std::uint64_t getAvailableMemory() { return getMemoryLimits().smallest(); }

namespace {

/// The soft limit of a resource; the largest value when unlimited or unknown.
std::uint64_t softLimit(decltype(RLIMIT_NOFILE) resource) {
	rlimit limit;
	if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
		return std::numeric_limits<std::uint64_t>::max();
	return static_cast<std::uint64_t>(limit.rlim_cur);
}

} // namespace

std::uint64_t open_file_limit() { return softLimit(RLIMIT_NOFILE); }

std::uint64_t file_size_limit() { return softLimit(RLIMIT_FSIZE); }

} // namespace ARX

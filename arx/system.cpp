#include "arx/system.h"

#include <limits>

#include <sys/statvfs.h>

#include "arx/Path.h"

namespace ARX {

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
	return diskSpaceKiB(info.f_bsize, info.f_bfree);
}

unsigned int getFreeDiskSpace(const Path& path) { return saturateToUInt32(getFreeDiskSpace64(path)); }

} // namespace ARX

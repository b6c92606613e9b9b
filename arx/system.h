#ifndef ARX_systemH
#define ARX_systemH

#include <cstdint>

namespace ARX {

class Path;

/// Free space in KiB of the file system that holds the path (blocks
/// reserved for the superuser included); 0 when it cannot be examined.
std::uint64_t getFreeDiskSpace64(const Path& path);
/// The same as a 32-bit count, saturated at its largest value (4 TiB and
/// more of free space reads as 4294967295 KiB instead of wrapping).
unsigned int getFreeDiskSpace(const Path& path);

/// blockSize * freeBlocks / 1024 without overflow of the product.
std::uint64_t diskSpaceKiB(std::uint64_t blockSize, std::uint64_t freeBlocks);
/// A 64-bit count clamped to the range of a 32-bit one.
unsigned int saturateToUInt32(std::uint64_t value);

} // namespace ARX

#endif // ARX_systemH

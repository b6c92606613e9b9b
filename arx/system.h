#ifndef ARX_systemH
#define ARX_systemH

#include <cstdint>
#include <string>

namespace ARX {

class Path;

/// ": " and the system's text of an errno value ("No space left on device"),
/// empty for 0: the reason appended to a message about a failed file operation.
std::string errno_suffix(int error);

/// Free space in KiB of the file system that holds the path, as far as an
/// ordinary user may use it (statvfs f_bavail: the blocks reserved for the
/// superuser left out); 0 when it cannot be examined.
std::uint64_t getFreeDiskSpace64(const Path& path);
/// The same as a 32-bit count, saturated at its largest value (4 TiB and
/// more of free space reads as 4294967295 KiB instead of wrapping).
unsigned int getFreeDiskSpace(const Path& path);

/// blockSize * freeBlocks / 1024 without overflow of the product.
std::uint64_t diskSpaceKiB(std::uint64_t blockSize, std::uint64_t freeBlocks);
/// A 64-bit count clamped to the range of a 32-bit one.
unsigned int saturateToUInt32(std::uint64_t value);

/// Memory in bytes that the process can still take: the smallest of the
/// system's available memory (MemAvailable of /proc/meminfo), what the
/// address-space limit leaves beside the process's present size, and what the
/// memory limits of its control group and its parents leave (see
/// controlGroupMemoryLeft). A source
/// that cannot be read, or a limit that is not set, does not count; with none
/// the largest value.
std::uint64_t getAvailableMemory();

/// The number of files the process may hold open at once (the soft limit of
/// RLIMIT_NOFILE); the largest value when unlimited or unknown.
std::uint64_t open_file_limit();

/// The largest file in bytes the process may write (the soft limit of
/// RLIMIT_FSIZE, ulimit -f); the largest value when unlimited or unknown.
std::uint64_t file_size_limit();

/// Where the process's system files are found: the root of /proc and the
/// folder where the control-group file system is mounted (a test points
/// them at a tree of its own).
struct SystemRoots {
	std::string proc = "/proc";
	std::string cgroup = "/sys/fs/cgroup";
};

/// The least memory in bytes that the control groups leave the process:
/// limit minus usage over its own group and every parent, in the unified
/// hierarchy (memory.max, memory.current) and in a v1 memory hierarchy
/// (memory.limit_in_bytes, memory.usage_in_bytes); the largest value
/// without any limit.
std::uint64_t controlGroupMemoryLeft(const SystemRoots& roots = SystemRoots());

/// The memory figures that getAvailableMemory combines, each the largest
/// value when unknown or unlimited.
struct MemoryLimits {
	std::uint64_t systemAvailable;
	std::uint64_t addressSpaceLeft;
	std::uint64_t controlGroupLeft;

	/// The smallest of them: what the process can still take.
	std::uint64_t smallest() const;
};
MemoryLimits getMemoryLimits(const SystemRoots& roots = SystemRoots());

/// MemAvailable in bytes from the text of /proc/meminfo; the largest value
/// when the text does not hold it.
std::uint64_t memAvailableBytes(const std::string& meminfo);

} // namespace ARX

#endif // ARX_systemH

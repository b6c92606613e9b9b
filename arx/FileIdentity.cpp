#include "arx/FileIdentity.h"

#include <limits.h>
#include <linux/magic.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <cerrno>
#include <cstring>

#include "arx/Path.h"

namespace ARX {

std::string resolved_path(const Path& path) {
	const std::string text = path.absolutePath().str();
	// the longest leading part that exists is resolved by the system
	std::string head = text;
	std::string tail;
	while (!head.empty()) {
		char buffer[PATH_MAX];
		if (::realpath(head.c_str(), buffer) != nullptr) {
			std::string resolved(buffer);
			if (!tail.empty())
				resolved += (resolved == "/" ? "" : "/") + tail;
			return resolved;
		}
		const std::string::size_type slash = head.rfind('/');
		if (slash == std::string::npos)
			break;
		const std::string name = head.substr(slash + 1);
		tail = tail.empty() ? name : name + "/" + tail;
		head = slash == 0 ? "/" : head.substr(0, slash);
		if (slash == 0 && name.empty())
			break;
	}
	return text;
}

bool same_file(const Path& a, const Path& b) {
	struct stat sa, sb;
	const bool aExists = ::stat(a.absolutePath().str().c_str(), &sa) == 0;
	const bool bExists = ::stat(b.absolutePath().str().c_str(), &sb) == 0;
	if (aExists && bExists)
		return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
	if (aExists != bExists)
		return false;
	return resolved_path(a) == resolved_path(b);
}

namespace {

/// The kernel's own file system of a statfs type, or null.
const char* kernelFileSystem(const struct statfs& fs) {
	if (fs.f_type == PROC_SUPER_MAGIC)
		return "the process file system (procfs)";
	if (fs.f_type == SYSFS_MAGIC)
		return "the kernel's system file system (sysfs)";
	return nullptr;
}

/// What is refused of a file by its kind alone: empty for a regular file.
std::string kindRefusal(const struct stat& st) {
	if (S_ISDIR(st.st_mode))
		return std::strerror(EISDIR);
	// a pipe or device would block the open, or feed it without end
	if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
		return "it is a device";
	if (!S_ISREG(st.st_mode))
		return "it is no regular file";
	return std::string();
}

} // namespace

const char* kernel_file_system(const std::string& name) {
	struct statfs fs;
	return ::statfs(name.c_str(), &fs) == 0 ? kernelFileSystem(fs) : nullptr;
}

std::string file_kind_refusal(const std::string& name, const struct stat& st) {
	const std::string kind = kindRefusal(st);
	if (!kind.empty())
		return kind;
	if (const char* kernel = kernel_file_system(name))
		return std::string("it is a file of ") + kernel;
	return std::string();
}

std::string file_kind_refusal(int fd) {
	struct stat st;
	if (::fstat(fd, &st) != 0)
		return std::strerror(errno);
	const std::string kind = kindRefusal(st);
	if (!kind.empty())
		return kind;
	struct statfs fs;
	if (::fstatfs(fd, &fs) == 0)
		if (const char* kernel = kernelFileSystem(fs))
			return std::string("it is a file of ") + kernel;
	return std::string();
}

} // namespace ARX

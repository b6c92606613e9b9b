#include "arx/FileLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "arx/DirectoryLock.h"

namespace ARX {

namespace {

/// Attempts to open a file that another process may create or remove at
/// the same time.
const int OPEN_ATTEMPTS = 10;

} // namespace

bool FileLock::lock(const Path& file, bool& held, std::string& reason) {
	unlock();
	held = false;
	reason.clear();
	const std::string path = file.absolutePath().str();
	for (int attempt = 0; attempt < OPEN_ATTEMPTS; ++attempt) {
		// a file that is not there is created, one that is stays untouched
		bool created = true;
		int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
		if (fd < 0 && errno == EEXIST) {
			created = false;
			fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
			if (fd < 0 && errno == ENOENT)
				continue; // removed in between
		}
		if (fd < 0) {
			reason = std::strerror(errno);
			return false;
		}
		if (!lock_descriptor(fd, held, reason)) {
			// A file created here goes again, unless another process
			// opened and locked it first: then it is that process's file.
			if (created && !held)
				::unlink(path.c_str());
			::close(fd);
			return false;
		}
		// The holder before may have removed the file after this open: the
		// lock must lie on the file that the path names now.
		struct stat opened, named;
		if (::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
		    opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
			m_fd = fd;
			return true;
		}
		::close(fd);
	}
	reason = "the file is removed and created again all the time";
	return false;
}

} // namespace ARX

/*
 * Takes an exclusive, non-blocking flock on a directory and keeps the descriptor open for as long
 * as the lock should last. On failure, held reports whether another holder has the lock and reason
 * gives the system error text; unlock, which the destructor also runs, closes the descriptor.
 */
#include "arx/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ARX {

DescriptorLock::~DescriptorLock() { unlock(); }

bool DirectoryLock::lock(const Path& directory, bool& held, std::string& reason) {
	unlock();
	held = false;
	reason.clear();
	const int fd = ::open(directory.absolutePath().str().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0) {
		reason = std::strerror(errno);
		return false;
	}
	if (!lock_descriptor(fd, held, reason)) {
		::close(fd);
		return false;
	}
	m_fd = fd;
	return true;
}

bool lock_descriptor(int fd, bool& held, std::string& reason) {
	held = false;
	reason.clear();
	int result;
	// A call interrupted by a signal is retried.
	do
		result = ::flock(fd, LOCK_EX | LOCK_NB);
	while (result != 0 && errno == EINTR);
	if (result == 0)
		return true;
	const int error = errno;
	// EWOULDBLOCK means another holder has the lock; any other error is some other failure.
	held = error == EWOULDBLOCK;
	reason = std::strerror(error);
	return false;
}

void DescriptorLock::unlock() {
	if (m_fd < 0)
		return;
	// closing the last descriptor releases the lock
	::close(m_fd);
	m_fd = -1;
}

} // namespace ARX

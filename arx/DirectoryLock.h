#ifndef ARX_DirectoryLockH
#define ARX_DirectoryLockH

#include <string>

#include "arx/Path.h"

namespace ARX {

/// The open descriptor that an advisory lock (flock) lies on: closing it
/// releases the lock. Shared by the locks on directories and on files.
class DescriptorLock {
public:
	DescriptorLock() = default;
	~DescriptorLock();
	DescriptorLock(const DescriptorLock&) = delete;
	DescriptorLock& operator=(const DescriptorLock&) = delete;

	/// Gives the lock up; nothing when none is held.
	void unlock();
	bool locked() const { return m_fd >= 0; }

protected:
	int m_fd = -1;
};

/// An exclusive advisory lock on a directory, held from a successful lock()
/// until the object goes (or the process ends, also when it is killed). Two
/// processes that lock the same directory this way never both hold it.
/// Nothing is written into the directory: the lock lies on the directory
/// itself (flock on an open descriptor of it).
class DirectoryLock : public DescriptorLock {
public:
	/// Takes the lock without waiting. False when another holder has it
	/// (held set) or the directory cannot be opened (reason set to the
	/// system's text).
	bool lock(const Path& directory, bool& held, std::string& reason);
};

/// Takes an exclusive advisory lock (flock) on an open descriptor without
/// waiting. False when another holder has it (held set) or the system
/// refuses (reason set to its text); the descriptor stays open either way.
bool lock_descriptor(int fd, bool& held, std::string& reason);

} // namespace ARX

#endif // ARX_DirectoryLockH

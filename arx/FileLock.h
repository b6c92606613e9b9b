#ifndef ARX_FileLockH
#define ARX_FileLockH

#include <string>

#include "arx/DirectoryLock.h"
#include "arx/Path.h"

namespace ARX {

/// An exclusive advisory lock on a file, held from a successful lock() until
/// unlock() or the object goes (or the process ends, also when it is
/// killed). The file is created when missing but never truncated or written:
/// whoever holds the lock decides what becomes of the file. Two processes
/// that lock one file this way never both hold it.
class FileLock : public DescriptorLock {
public:
	/// Takes the lock without waiting. False when another holder has it
	/// (held set) or the file cannot be opened or created (reason set to
	/// the system's text); a file that it created then goes again, unless
	/// another process locked it first.
	bool lock(const Path& file, bool& held, std::string& reason);
};

} // namespace ARX

#endif // ARX_FileLockH

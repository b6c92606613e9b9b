#include "arx/FileIdentity.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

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

} // namespace ARX

#ifndef ARX_FileIdentityH
#define ARX_FileIdentityH

#include <cstdint>
#include <string>

#include <sys/stat.h>

namespace ARX {

class Path;

/// True when the two paths name one file: the same device and inode where
/// both exist, else the same path once symbolic links and "." and ".." are
/// resolved (a file not there yet is resolved through its folder).
bool same_file(const Path& a, const Path& b);

/// The path with links and "." and ".." resolved as far as it exists; the
/// part that does not exist yet is appended as written.
std::string resolved_path(const Path& path);

/// The kernel's own file system that holds `name` (procfs, sysfs) as a
/// message names it, or null. Their files show as regular files; they are
/// interfaces of the kernel, and only the file system tells them apart.
const char* kernel_file_system(const std::string& name);

/// Why the file that `st` describes (found at `name`, a link followed) is no
/// file of a disk that a run may read or write: a folder, a device, a pipe
/// or socket, a file of procfs or sysfs. Empty for a regular file of a disk.
std::string file_kind_refusal(const std::string& name, const struct stat& st);
/// The same of the file opened as `fd`: what was opened, whatever the name
/// names by now.
std::string file_kind_refusal(int fd);

} // namespace ARX

#endif // ARX_FileIdentityH

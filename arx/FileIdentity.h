#ifndef ARX_FileIdentityH
#define ARX_FileIdentityH

#include <cstdint>
#include <string>

namespace ARX {

class Path;

/// True when the two paths name one file: the same device and inode where
/// both exist, else the same path once symbolic links and "." and ".." are
/// resolved (a file not there yet is resolved through its folder).
bool same_file(const Path& a, const Path& b);

/// The path with links and "." and ".." resolved as far as it exists; the
/// part that does not exist yet is appended as written.
std::string resolved_path(const Path& path);

} // namespace ARX

#endif // ARX_FileIdentityH

#ifndef ARX_FileUtilsH
#define ARX_FileUtilsH

#include <string>
#include <vector>

#include "arx/Path.h"

namespace ARX {

/// At most the first n bytes of a file; on failure an empty vector and
/// errmsg "Cannot open file".
std::vector<unsigned char> read_some_bytes(const Path& path, unsigned int n, std::string& errmsg);
/// The first line of a file up to its first LF (a CR before it is kept).
/// Throws when no line can be read.
std::string read_one_line(const Path& path);
/// The whole content of a file; empty when it does not open.
std::string file2String(const Path& path);
/// Home directory of the process's user; empty when unknown.
Path userDirectory();
/// The number after the last "_" of the file name without its extension
/// ("/data/brick_123.m6" gives 123); 0 without one. Directory names never count.
unsigned int extract_ID_from_filename(const Path& path);
/// The path with the number of its file name replaced by (or given) id;
/// the directory stays. Empty when the file name has no extension.
Path replace_ID_in_filename(const Path& path, unsigned int id);
/// Splits a number suffix "?n" off the extension ("out.dat?3" gives
/// "out.dat" and 3); false, with the path unchanged, without one.
bool extract_number_suffix(const Path& path, Path& pathWithoutNumber, int& number);

} // namespace ARX

#endif // ARX_FileUtilsH

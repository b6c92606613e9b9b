#ifndef ZORIVAN_LocalProjectFilesH
#define ZORIVAN_LocalProjectFilesH

#include <string>

#include "arx/Path.h"

namespace MM {
class Material;
}

namespace ZORIVAN {

// Copies of the data files a project needs, kept in folders below the
// project directory so that the project can be moved as a whole. A file of
// the same name that already exists there is never replaced by different
// content: two sources that would land on one name are an error.

/// Writes material as the text material file baseDir/subDir/fileName,
/// creating the folder. fileName must be one plain file name. Throws
/// ARX::Exception when the folder cannot be made, the name is not plain, a
/// different file of that name exists or the file cannot be written.
void createNewLocalMaterial(const MM::Material& material, const ARX::Path& fileName, const ARX::Path& baseDir,
                            const ARX::Path& subDir);

/// Copies source into baseDir/subDir under its own file name, creating the
/// folder. Throws ARX::Exception when the folder cannot be made, a different
/// file of that name exists or the copy fails.
void copyClimateDataFile(const ARX::Path& source, const ARX::Path& baseDir, const ARX::Path& subDir);

/// A material or file name turned into a name of one path component:
/// blanks, "/", "\" and control characters become "_".
std::string localFileName(const std::string& name);

} // namespace ZORIVAN

#endif // ZORIVAN_LocalProjectFilesH

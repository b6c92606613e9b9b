#ifndef ZORIVAN_ProjectDirPathsH
#define ZORIVAN_ProjectDirPathsH

#include "arx/Path.h"

namespace ZORIVAN {

/// Re-bases a path that begins with $(PROJECT_DIR) when the project moves
/// from the absolute directory oldDir to newDir, so that it names the same
/// file: the result is $(PROJECT_DIR) joined with the path of that file
/// relative to newDir. Other paths stay as they are. When no relative path
/// exists the path becomes absolute and the result is false; otherwise true.
/// Throws ARX::Exception when $(PROJECT_DIR) cannot be replaced by oldDir.
bool updateProjectDirRelativePath(ARX::Path& path, const ARX::Path& oldDir, const ARX::Path& newDir);

} // namespace ZORIVAN

#endif // ZORIVAN_ProjectDirPathsH

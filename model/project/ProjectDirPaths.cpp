/*
 * Re-bases a path that starts with the PROJECT placeholder: the placeholder is resolved against
 * oldDir, and the resulting absolute file is expressed relative to newDir behind the placeholder
 * again.
 */
#include "model/project/ProjectDirPaths.h"

#include <map>
#include <string>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "model/basics/PathPlaceholders.h"
#include "model/basics/PathStrings.h"

namespace ZORIVAN {

bool updateProjectDirRelativePath(ARX::Path& path, const ARX::Path& oldDir, const ARX::Path& newDir) {
	const char* const FUNC_ID = "[updateProjectDirRelativePath]";
	const std::string projectDirName = pathStrings().name(PathPlaceholders::PROJECT);
	// Only the placeholder's name is compared, so paths with another placeholder or none pass
	// unchanged and still return true.
	if (path.placeholderString() != projectDirName) {
		ARX::ARX_Message("No placeholder PROJECT_DIR in path", ARX::MSG_PROGRESS, FUNC_ID, 3);
		return true;
	}
	// the file the path names from the old project directory; a failure here
	// (no old directory) is the caller's to handle
	const std::map<std::string, ARX::Path> oldPlaceholders{{projectDirName, oldDir}};
	const ARX::Path absolute = path.withReplacedPlaceholders(oldPlaceholders);
	try {
		const ARX::Path relative = absolute.relativePath(newDir);
		path = ARX::Path(PathPlaceholders::placeholder(PathPlaceholders::PROJECT, PathPlaceholders::ROUND_BRACKETS)) /
		       relative;
		return true;
	}
	catch (ARX::Exception& ex) {
		ARX::ARX_Message(
		    ARX::FormatString("Cannot create relative path while updating project internal directories.\n%1")
		        .arg(ex.what()),
		    ARX::MSG_WARNING, FUNC_ID, 2);
		// The resolved absolute path still names the same file but no longer moves with the
		// project; false lets the caller warn.
		path = absolute;
		return false;
	}
}

} // namespace ZORIVAN

/*
 * Loads the project's table that maps old material file names to current ones, located by
 * MM::findLegacyNameTable among the given data directories. Any failure yields an empty table, so
 * callers simply map nothing.
 */
#include "model/project/LegacyProjectMaterialNames.h"

#include <sstream>

#include "arx/FileUtils.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"

namespace ZORIVAN {

const char* const PROJECT_LEGACY_TABLE_Z5_6 = "z5_6_project_material_names.txt";

MM::LegacyNameTable readProjectLegacyNameTable(const std::vector<ARX::Path>& dataDirectories) {
	try {
		const ARX::Path file = MM::findLegacyNameTable(PROJECT_LEGACY_TABLE_Z5_6, dataDirectories);
		if (!file.isValid()) {
			ARX::ARX_Message(ARX::FormatString("Legacy material name table '%1' not found; old material file "
			                                   "names of projects are not mapped.")
			                     .arg(std::string(PROJECT_LEGACY_TABLE_Z5_6)),
			                 ARX::MSG_WARNING, "[readProjectLegacyNameTable]", 1);
			return MM::LegacyNameTable();
		}
		std::istringstream in(ARX::file2String(file));
		return MM::readLegacyNameTable(in, file.str());
	}
	catch (...) {
		// the look-up never throws: without a table nothing is mapped
		return MM::LegacyNameTable();
	}
}

const MM::LegacyNameTable& projectLegacyNameTable() {
	// The function-local static is read on the first call only, so later changes to the program
	// data directories are not seen.
	static const MM::LegacyNameTable table = readProjectLegacyNameTable(MM::programDataDirectories());
	return table;
}

} // namespace ZORIVAN

/*
 * Keeps the two-way table between the data-directory values and their placeholder names (MATERIALS
 * -> "MATERIALS_DIR"). pathStrings() holds the one static instance and runs init on the first call
 * that finds it empty; name looks a value up by key, type searches the names.
 */
#include "model/basics/PathStrings.h"

namespace ZORIVAN {

void PathStrings::init() {
	m_names[PathPlaceholders::MATERIALS] = "MATERIALS_DIR";
	m_names[PathPlaceholders::USER_MATERIALS] = "USER_MATERIALS_DIR";
	m_names[PathPlaceholders::CLIMATE] = "CLIMATE_DIR";
	m_names[PathPlaceholders::SALT] = "SALT_DIR";
	m_names[PathPlaceholders::VOC] = "VOC_DIR";
	m_names[PathPlaceholders::USER_CLIMATE] = "USER_CLIMATE_DIR";
	m_names[PathPlaceholders::PROJECT] = "PROJECT_DIR";
	m_names[PathPlaceholders::INSTALL] = "INSTALL_DIR";
	// the project file is a file, not a directory: no "_DIR"
	m_names[PathPlaceholders::PROJECT_FILE] = "PROJECT_FILE";
	m_names[PathPlaceholders::EXAMPLES] = "EXAMPLES_DIR";
}

std::string PathStrings::name(PathPlaceholders::data_directories_t dir) const {
	const auto it = m_names.find(dir);
	return it == m_names.end() ? std::string() : it->second;
}

// A linear scan with exact, case-sensitive comparison, so "materials_dir" or "$(MATERIALS_DIR)"
// gives NUM_DATA_DIRECTORIES.
PathPlaceholders::data_directories_t PathStrings::type(const std::string& text) const {
	for (const auto& entry : m_names)
		if (entry.second == text)
			return entry.first;
	return PathPlaceholders::NUM_DATA_DIRECTORIES;
}

PathStrings& pathStrings() {
	static PathStrings strings;
	if (strings.empty())
		strings.init();
	return strings;
}

} // namespace ZORIVAN

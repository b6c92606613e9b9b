/*
 * Implements the edition filter: the standard edition matches every entry, and any other edition
 * matches only materials whose DBTYPE list contains it.
 */
#include "mm/MM_MaterialFinderByDBType.h"

#include <algorithm>

namespace MM {

bool MaterialFinderByDBType::operator()(const std::pair<ARX::Path, Material>& entry) const {
	if (m_dbType == DB_STANDARD)
		return true;
	const std::vector<MaterialDBType>& types = entry.second.m_identification.m_dbTypes;
	return std::find(types.begin(), types.end(), m_dbType) != types.end();
}

} // namespace MM

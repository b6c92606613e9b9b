#ifndef MM_MaterialFinderByDBTypeH
#define MM_MaterialFinderByDBTypeH

#include <utility>

#include "arx/Path.h"
#include "mm/MM_Material.h"

namespace MM {

/// Selects the entries of a material file list (file path and material)
/// that belong to a database edition, for use with the standard find and
/// filter algorithms.
class MaterialFinderByDBType {
public:
	/// The general standard edition, which holds every material.
	static const MaterialDBType DB_STANDARD = 1;

	explicit MaterialFinderByDBType(MaterialDBType dbType) : m_dbType(dbType) {}

	/// True for every entry when looking for the standard edition, else
	/// when the material's DBTYPE list holds the edition.
	bool operator()(const std::pair<ARX::Path, Material>& entry) const;

	/// The edition looked for.
	MaterialDBType m_dbType;
};

} // namespace MM

#endif // MM_MaterialFinderByDBTypeH

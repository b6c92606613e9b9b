#ifndef MM_MaterialSorterH
#define MM_MaterialSorterH

#include <cstdint>
#include <string>
#include <utility>

#include "arx/Path.h"
#include "mm/MM_Material.h"

namespace MM {

/// Orders entries of a material file list (file path and material) by one
/// of eight keys, for use with the standard sorting algorithms. Equal keys
/// fall back to the material name and then to the density, so that a
/// sorted list does not depend on the order it came in.
class MaterialSorter {
public:
	/// What is compared; any other number compares like SK_FILENAME.
	enum SortKey {
		SK_FILENAME = 0,   ///< file path, byte-wise
		SK_NAME = 1,       ///< NAME, letter case ignored
		SK_CATEGORY = 2,   ///< category names
		SK_LABORATORY = 3, ///< LABORATORY, letter case ignored
		SK_PRODUCER = 4,   ///< PRODUCER, letter case ignored
		SK_DENSITY = 5,    ///< RHO [kg/m3]
		SK_LAMBDA = 6,     ///< LAMBDA [W/mK]
		SK_MEW = 7         ///< MEW in its own unit
	};

	typedef std::pair<ARX::Path, Material> Entry;

	MaterialSorter(std::int32_t sortKey = SK_FILENAME, const std::string& langId = "en")
	    : m_sortKey(sortKey), m_langId(langId) {}

	/// True when a comes before b; false for equivalent entries. Throws
	/// when a base parameter cannot be converted into the compared unit or
	/// the language is "all".
	bool operator()(const Entry& a, const Entry& b) const;

	/// A SortKey value.
	std::int32_t m_sortKey;
	/// Language of the compared names.
	std::string m_langId;
};

} // namespace MM

#endif // MM_MaterialSorterH

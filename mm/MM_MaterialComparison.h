#ifndef MM_MaterialComparisonH
#define MM_MaterialComparisonH

#include <string>

#include "mm/MM_Material.h"

namespace MM {

/// What a comparison of two material records looks at.
enum MaterialComparisonScope {
	/// Every member.
	MCS_ALL,
	/// Every member but the file name, the ID and the file format version,
	/// which tell where a material came from, not what it is.
	MCS_CONTENT
};

/// Compares two records member by member, the state built by the
/// preparation included; numbers must be equal exactly (NaN equals NaN).
/// Returns the empty text when they are equal, otherwise the name of the
/// first member that differs, e.g. "m_moistureTransport[0].m_functions[0].m_y".
std::string materialDifference(const Material& a, const Material& b, MaterialComparisonScope scope);

/// Every member equal (materialDifference with MCS_ALL).
bool operator==(const Material& a, const Material& b);
inline bool operator!=(const Material& a, const Material& b) { return !(a == b); }

} // namespace MM

#endif // MM_MaterialComparisonH

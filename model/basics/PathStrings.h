#ifndef ZORIVAN_PathStringsH
#define ZORIVAN_PathStringsH

#include <map>
#include <string>

#include "model/basics/PathPlaceholders.h"

namespace ZORIVAN {

/// The fixed table of placeholder names of the data directories
/// (MATERIALS -> "MATERIALS_DIR", ..., PROJECT_FILE -> "PROJECT_FILE").
/// One instance, reached through pathStrings().
class PathStrings {
public:
	/// Stores the ten names.
	void init();
	bool empty() const { return m_names.empty(); }
	/// Placeholder name of the directory; empty for a value without one.
	std::string name(PathPlaceholders::data_directories_t dir) const;
	/// The directory whose name equals text exactly; NUM_DATA_DIRECTORIES for none.
	PathPlaceholders::data_directories_t type(const std::string& text) const;

private:
	std::map<PathPlaceholders::data_directories_t, std::string> m_names;
};

/// The table, filled on first use.
PathStrings& pathStrings();

} // namespace ZORIVAN

#endif // ZORIVAN_PathStringsH

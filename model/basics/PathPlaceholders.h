#ifndef ZORIVAN_PathPlaceholdersH
#define ZORIVAN_PathPlaceholdersH

#include <iosfwd>
#include <map>
#include <string>

#include "arx/Path.h"

namespace ZORIVAN {

/// The named data directories of a project. Paths in a project may begin with
/// a placeholder such as $(MATERIALS_DIR) or $(PROJECT_DIR); this table maps
/// each placeholder name (without brackets) to a real directory. It reads and
/// writes the [DIRECTORIES] section, fills in defaults below the install and
/// the home directory, resolves placeholders and re-expresses absolute paths
/// with a placeholder for writing.
class PathPlaceholders {
public:
	/// The data directories, in the order of the keyword category
	/// "PathPlaceholders::data_directories_t"; 0 to 5 are the databases.
	enum data_directories_t : int {
		MATERIALS,
		USER_MATERIALS,
		CLIMATE,
		SALT,
		VOC,
		USER_CLIMATE,
		PROJECT,
		INSTALL,
		PROJECT_FILE,
		EXAMPLES,
		/// No data directory.
		NUM_DATA_DIRECTORIES
	};

	/// Form of a placeholder text.
	enum PlaceholderFormat {
		ROUND_BRACKETS, ///< $(MATERIALS_DIR)
		CURLY_BRACKETS  ///< {MATERIALS_DIR}
	};

	/// An empty table with the entries INSTALL_DIR, PROJECT_DIR and PROJECT_FILE.
	explicit PathPlaceholders(PlaceholderFormat format = ROUND_BRACKETS);

	/// The path with its placeholders replaced; throws ARX::Exception for a
	/// placeholder without entry or with an empty path.
	ARX::Path resolvePath(const ARX::Path& path) const;

	const ARX::Path& installDir() const;
	const ARX::Path& projectDir() const;
	/// installDir()/examples.
	ARX::Path examplesDir() const;
	/// Placeholder name -> directory, as ARX::Path::withReplacedPlaceholders takes it.
	const std::map<std::string, ARX::Path>& placeholderMap() const { return m_placeholders; }

	/// Empties every path; the entries stay.
	void clear();

	/// Placeholder text of a directory ("$(MATERIALS_DIR)" or "{MATERIALS_DIR}").
	static std::string placeholder(data_directories_t dir, PlaceholderFormat format);
	/// Copy of the directory's path; empty when it has no entry.
	ARX::Path path(data_directories_t dir) const;
	/// Creates or overwrites the directory's entry; INSTALL also sets
	/// EXAMPLES_DIR to path/examples.
	void setPlaceholder(data_directories_t dir, const ARX::Path& path);

	/// Reads the body of the [DIRECTORIES] section: one line "KEYWORD = path"
	/// per directory. $(INSTALL_DIR), $(PROJECT_DIR) and $(EXAMPLES_DIR) are
	/// expanded (against installDir and projectDir, which may be references to
	/// this table's own entries), other placeholders stay. Database directories
	/// that do not exist get their defaults when the install directory exists.
	/// Returns true; throws ARX::Exception for a line without "=".
	bool readFromString(const std::string& text, const ARX::Path& installDir, const ARX::Path& projectDir);
	/// Writes the [DIRECTORIES] section with the database directories (nothing
	/// when all are empty). Failures are reported, not thrown.
	void writeDataDirectories(std::ostream& out) const;

	/// The path re-expressed below the placeholder of dir ("$(MATERIALS_DIR)/x.m6",
	/// ".." components where needed); *ok tells whether that worked, else the
	/// resolved path is returned. Throws when path cannot be resolved.
	ARX::Path createPlaceholderRelativePath(const ARX::Path& path, data_directories_t dir, bool* ok = nullptr) const;
	/// Number of components of the path relative to dir (1: directly inside);
	/// -1 when no relative path can be formed.
	int placeholderRelativePathRank(const ARX::Path& path, data_directories_t dir) const;

	/// The directory whose stored path is exactly path; NUM_DATA_DIRECTORIES
	/// for none and for a path that names an existing file.
	data_directories_t directoryType(const ARX::Path& path) const;
	/// The directory whose placeholder ("$(NAME)" or "{NAME}") the text
	/// holds; NUM_DATA_DIRECTORIES for none.
	static data_directories_t stringType(std::string text);

private:
	PlaceholderFormat m_placeholderFormat;
	/// Placeholder name (without brackets) -> directory (a file for PROJECT_FILE).
	std::map<std::string, ARX::Path> m_placeholders;
};

} // namespace ZORIVAN

#endif // ZORIVAN_PathPlaceholdersH

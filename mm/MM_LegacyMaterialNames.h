#ifndef MM_LegacyMaterialNamesH
#define MM_LegacyMaterialNamesH

#include <iosfwd>
#include <string>
#include <vector>

#include "arx/Path.h"

namespace MM {

/// Projects written for the material databases of versions 5.6 and 5.7
/// refer to material files by old names ("Brick (old).mat"). The current
/// database names a file "Name_ID.m6". The tables that translate one into
/// the other are data files shipped with the program (one per database
/// version, in "legacy/" below the program's data directory), loaded on
/// first use.

/// One row of a legacy name table.
struct LegacyNameRow {
	/// Old material file name, ".mat" included.
	std::string legacyName;
	/// Current file name: material name without blanks, "_", ID, ".m6".
	std::string currentName;
};

/// Rows in lookup order: a row whose legacy name contains another row's
/// legacy name stands before it, so that the longer name wins.
typedef std::vector<LegacyNameRow> LegacyNameTable;

/// File names of the two tables inside the "legacy" data folder.
extern const char* const LEGACY_TABLE_Z5_6;
extern const char* const LEGACY_TABLE_Z5_7;

/// Current file name for a text (as a rule an absolute path) that refers to
/// a material file of the version 5.6 database; empty when the text holds
/// none of the table's old names. Never throws.
std::string currentNameFromZ5_6Name(const std::string& text);
/// The same with the table of the version 5.7 database.
std::string currentNameFromZ5_7Name(const std::string& text);

/// The matching rule: the current name of the first row whose legacy name
/// occurs anywhere in text, letter case ignored; empty when none occurs.
std::string currentNameFromLegacyTable(const std::string& text, const LegacyNameTable& table);

/// Reads a table: one row per line, the legacy name, a tab and the current
/// name, each trimmed of blanks and carriage returns; blank lines and lines
/// beginning with "#" are skipped. A faulty line, and a row that an earlier
/// row always shadows, is warned about (naming sourceName and the line) and
/// left out. Never throws.
LegacyNameTable readLegacyNameTable(std::istream& in, const std::string& sourceName);

/// Directories that may hold the program's data files, in search order:
/// "data" beside the executable, "share/zorivan/data" of the install prefix
/// (executable in "<prefix>/bin"), and the source tree's "data" folder, so
/// that programs run from the build tree find the files too.
std::vector<ARX::Path> programDataDirectories();

/// The first of the directories that holds "legacy/<fileName>" as a file,
/// joined with it; the empty path when none does.
ARX::Path findLegacyNameTable(const std::string& fileName, const std::vector<ARX::Path>& dataDirectories);

} // namespace MM

#endif // MM_LegacyMaterialNamesH

#ifndef ZORIVAN_LegacyProjectMaterialNamesH
#define ZORIVAN_LegacyProjectMaterialNamesH

#include <vector>

#include "arx/Path.h"
#include "mm/MM_LegacyMaterialNames.h"

namespace ZORIVAN {

/// Projects of the earlier program generation name the material files of the
/// version 5.6 database by their old names ("Brick (old).mat"); the project
/// keeps its own table of the current names ("Brick_7.m6"), a data file in
/// "legacy/" below the program's data directory like the material model's
/// tables. It is matched by the material model's rule: the first row whose
/// old name occurs in the text, letter case ignored, wins.

/// File name of the table inside the "legacy" data folder.
extern const char* const PROJECT_LEGACY_TABLE_Z5_6;

/// Reads the table from the first of the directories that holds it; an empty
/// table (with a warning) when none does. Never throws.
MM::LegacyNameTable readProjectLegacyNameTable(const std::vector<ARX::Path>& dataDirectories);

/// The table of the program's data directories, read on first use.
const MM::LegacyNameTable& projectLegacyNameTable();

} // namespace ZORIVAN

#endif // ZORIVAN_LegacyProjectMaterialNamesH

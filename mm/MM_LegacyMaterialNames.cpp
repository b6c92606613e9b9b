#include "mm/MM_LegacyMaterialNames.h"

#include <unistd.h>

#include <fstream>
#include <istream>

#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"

namespace MM {

const char* const LEGACY_TABLE_Z5_6 = "z5_6_material_names.txt";
const char* const LEGACY_TABLE_Z5_7 = "z5_7_material_names.txt";

namespace {

const char* const LOCATION = "[readLegacyNameTable]";

/// Directory of the running program; empty when the system does not tell.
ARX::Path executableDirectory() {
	char buffer[4096];
	// readlink appends no terminator, so the string is built from the returned length n, with one
	// byte of the buffer kept free. A failure (-1) or an empty result gives the empty path, which
	// programDataDirectories skips.
	const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
	if (n <= 0)
		return ARX::Path();
	return ARX::Path(std::string(buffer, static_cast<std::size_t>(n))).parentPath();
}

/// Loads a table once; a missing file leaves the old names unmapped.
LegacyNameTable loadTable(const char* fileName) {
	// Any exception from finding, opening or parsing the file ends in the catch below, so the
	// static initialisers that call this never throw.
	try {
		const ARX::Path file = findLegacyNameTable(fileName, programDataDirectories());
		if (!file.isValid()) {
			ARX::ARX_Message(ARX::FormatString("Legacy material name table '%1' not found; old material "
			                                   "file names are not mapped.")
			                     .arg(std::string(fileName)),
			                 ARX::MSG_WARNING, "[loadTable]", 1);
			return LegacyNameTable();
		}
		// Carriage returns of CRLF files are trimmed by the reader, so reading in binary mode does
		// no harm.
		std::ifstream in(file.osStr().c_str(), std::ios::binary);
		return readLegacyNameTable(in, file.str());
	}
	catch (...) {
		// the lookups never throw: without a table nothing is mapped
		return LegacyNameTable();
	}
}

} // namespace

std::string currentNameFromLegacyTable(const std::string& text, const LegacyNameTable& table) {
	// The first matching row wins. For example, the text "C:/db/BRICK (OLD).MAT" matches a row
	// "Brick (old).mat" because letter case is ignored.
	for (const LegacyNameRow& row : table) {
		// an empty name would match every text
		if (!row.legacyName.empty() && ARX::string_nocase_find(text, row.legacyName) != std::string::npos)
			return row.currentName;
	}
	return std::string();
}

std::string currentNameFromZ5_6Name(const std::string& text) {
	// Initialised once, on the first call, and safely under concurrent first calls since C++11. A
	// table that failed to load stays empty for the rest of the run.
	static const LegacyNameTable table = loadTable(LEGACY_TABLE_Z5_6);
	return currentNameFromLegacyTable(text, table);
}

std::string currentNameFromZ5_7Name(const std::string& text) {
	static const LegacyNameTable table = loadTable(LEGACY_TABLE_Z5_7);
	return currentNameFromLegacyTable(text, table);
}

LegacyNameTable readLegacyNameTable(std::istream& in, const std::string& sourceName) {
	LegacyNameTable table;
	std::string line;
	unsigned int lineNumber = 0;
	while (std::getline(in, line)) {
		++lineNumber;
		const std::string trimmed = ARX::trim_copy(line, " \t\r");
		if (trimmed.empty() || trimmed[0] == '#')
			continue;
		// Only the first tab splits the line. A line without a tab leaves both names empty and is
		// rejected below, as is one whose current name holds a second tab.
		const std::size_t tab = trimmed.find('\t');
		LegacyNameRow row;
		if (tab != std::string::npos) {
			row.legacyName = ARX::trim_copy(trimmed.substr(0, tab), " \r");
			row.currentName = ARX::trim_copy(trimmed.substr(tab + 1), " \r");
		}
		if (row.legacyName.empty() || row.currentName.empty() ||
		    row.currentName.find('\t') != std::string::npos) {
			ARX::ARX_Message(ARX::FormatString("Line %1 of legacy material name table '%2' skipped: expected "
			                                   "the old name, a tab and the current name.")
			                     .arg(lineNumber)
			                     .arg(sourceName),
			                 ARX::MSG_WARNING, LOCATION, 1);
			continue;
		}
		// Every text that holds this row's name also holds an earlier
		// name found inside it: the row could never be chosen.
		const LegacyNameRow* shadow = nullptr;
		// Example: after a row "Brick.mat", a later row "Old Brick.mat" is dropped, since every
		// text holding it also holds "Brick.mat". In the reverse order both rows are kept.
		for (const LegacyNameRow& earlier : table)
			if (ARX::string_nocase_find(row.legacyName, earlier.legacyName) != std::string::npos) {
				shadow = &earlier;
				break;
			}
		if (shadow != nullptr) {
			ARX::ARX_Message(ARX::FormatString("Line %1 of legacy material name table '%2' skipped: '%3' is "
			                                   "always matched first by the earlier row '%4'.")
			                     .arg(lineNumber)
			                     .arg(sourceName)
			                     .arg(row.legacyName)
			                     .arg(shadow->legacyName),
			                 ARX::MSG_WARNING, LOCATION, 1);
			continue;
		}
		table.push_back(row);
	}
	return table;
}

std::vector<ARX::Path> programDataDirectories() {
	std::vector<ARX::Path> dirs;
	const ARX::Path exeDir = executableDirectory();
	if (exeDir.isValid()) {
		dirs.push_back(exeDir / "data");
		// This is the install layout, with the executable in <prefix>/bin.
		dirs.push_back(exeDir.parentPath() / "share/zorivan/data");
	}
#ifdef ZORIVAN_SOURCE_DATA_DIR
	dirs.push_back(ARX::Path(ZORIVAN_SOURCE_DATA_DIR));
#endif
	return dirs;
}

ARX::Path findLegacyNameTable(const std::string& fileName, const std::vector<ARX::Path>& dataDirectories) {
	for (const ARX::Path& dir : dataDirectories) {
		if (!dir.isValid())
			continue;
		ARX::Path candidate = dir;
		candidate /= "legacy";
		candidate /= fileName;
		// isFile rejects a directory of that name, so the search goes on to the next directory.
		if (candidate.isFile())
			return candidate;
	}
	return ARX::Path();
}

} // namespace MM

/*
 * Keeps the table of path placeholders that project paths may begin with (install, project and
 * data directories) and converts paths between plain and placeholder form. readFromString fills
 * the table from the directory lines of a project, resolving each value against the install and
 * project directories. It then gives defaults below the install or home directory to database
 * directories that do not exist. writeDataDirectories writes the table back, putting paths below
 * the install directory into placeholder form. Conversions and ranks resolve a path through the
 * table and then measure it against one directory.
 */
#include "model/basics/PathPlaceholders.h"

#include <exception>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "model/basics/KeywordList.h"
#include "model/basics/PathStrings.h"
#include "model/basics/PathUtils.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

namespace {

// Keyword-list category whose keywords name the directory placeholders; the keywords of project
// lines are checked against it.
const char* const DIRECTORIES_CATEGORY = "PathPlaceholders::data_directories_t";

/// Default of a database directory: below the install or the home directory.
struct DefaultDirectory {
	PathPlaceholders::data_directories_t dir;
	// When true, the default lies below userDirectory(); otherwise it lies below the install
	// directory.
	bool belowHome;
	const char* subPath;
	// Progress message in which %1 is replaced by the chosen path.
	const char* message;
};

/// In the order in which the defaults are set and reported.
const DefaultDirectory DEFAULT_DIRECTORIES[] = {
    {PathPlaceholders::MATERIALS, false, "DB_material_data", "Setting path placeholder MATERIALS = %1\n"},
    {PathPlaceholders::USER_MATERIALS, true, "ARX/material_data", "Setting path placeholder USER_MATERIALS = %1\n"},
    {PathPlaceholders::CLIMATE, false, "DB_climate_data", "Setting path placeholder CLIMATE = %1\n"},
    {PathPlaceholders::USER_CLIMATE, true, "ARX/climate_data", "Setting path placeholder USER_CLIMATE = %1\n"},
    {PathPlaceholders::SALT, false, "DB_salt_data", "Setting path placeholder SALT = %1\n"},
    {PathPlaceholders::VOC, false, "DB_VOC_data", "Setting path placeholder VOC = %1\n"},
};

// Only space, tab and carriage return count as blank, and an empty string counts as blank too.
bool isBlankLine(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

} // namespace

// The three base entries exist from construction on with empty paths. installDir() and
// projectDir() dereference their find results relying on this, and clear() empties values but
// keeps the keys.
PathPlaceholders::PathPlaceholders(PlaceholderFormat format) : m_placeholderFormat(format) {
	m_placeholders[pathStrings().name(INSTALL)] = ARX::Path();
	m_placeholders[pathStrings().name(PROJECT)] = ARX::Path();
	m_placeholders[pathStrings().name(PROJECT_FILE)] = ARX::Path();
}

ARX::Path PathPlaceholders::resolvePath(const ARX::Path& path) const {
	return path.withReplacedPlaceholders(m_placeholders);
}

const ARX::Path& PathPlaceholders::installDir() const {
	// the constructor made the entry and nothing removes entries
	return m_placeholders.find(pathStrings().name(INSTALL))->second;
}

const ARX::Path& PathPlaceholders::projectDir() const {
	return m_placeholders.find(pathStrings().name(PROJECT))->second;
}

ARX::Path PathPlaceholders::examplesDir() const { return installDir() / "examples"; }

void PathPlaceholders::clear() {
	for (auto& entry : m_placeholders)
		entry.second.clear();
}

std::string PathPlaceholders::placeholder(data_directories_t dir, PlaceholderFormat format) {
	const std::string name = pathStrings().name(dir);
	// For a name N this gives "{N}" in the curly form and "$(N)" otherwise.
	if (format == CURLY_BRACKETS)
		return "{" + name + "}";
	return "$(" + name + ")";
}

ARX::Path PathPlaceholders::path(data_directories_t dir) const {
	const std::string name = pathStrings().name(dir);
	// An unnamed directory and a name missing from the table both give an empty path, not an
	// error.
	if (name.empty())
		return ARX::Path();
	const auto it = m_placeholders.find(name);
	return it == m_placeholders.end() ? ARX::Path() : it->second;
}

void PathPlaceholders::setPlaceholder(data_directories_t dir, const ARX::Path& path) {
	const std::string name = pathStrings().name(dir);
	if (name.empty())
		return;
	// copy first: path may be one of our own entries
	const ARX::Path newPath(path);
	m_placeholders[name] = newPath;
	// EXAMPLES follows INSTALL: each new install path also sets EXAMPLES to its "examples"
	// subdirectory, matching examplesDir().
	if (dir == INSTALL)
		m_placeholders[pathStrings().name(EXAMPLES)] = newPath / "examples";
}

bool PathPlaceholders::readFromString(const std::string& text, const ARX::Path& installDir,
                                      const ARX::Path& projectDir) {
	const char* const loc = "[PathPlaceholders::readFromString()]";
	// INSTALL and PROJECT are set before the lines are read so that the values can be resolved
	// against them.
	setPlaceholder(INSTALL, installDir);
	setPlaceholder(PROJECT, projectDir);

	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line)) {
		// Lines starting with ';' are comments. A line that is not "keyword = value" throws, while
		// an unknown keyword only warns and is skipped.
		if (line.empty() || line[0] == ';' || isBlankLine(line))
			continue;
		std::string keyword, value;
		if (!ARX::extract_keyword(line, keyword, value))
			throw ARX::Exception(ARX::FormatString(MSG_UNEXPECTED_DATA).arg(line), loc);
		ARX::trim_keyword(keyword);
		if (!KeywordList::KeywordExists(DIRECTORIES_CATEGORY, keyword)) {
			ARX::ARX_Message(ARX::FormatString(MSG_INVALID_KEYWORD).arg(keyword), ARX::MSG_WARNING, loc, 3);
			continue;
		}
		const data_directories_t dir =
		    static_cast<data_directories_t>(KeywordList::Enumeration(DIRECTORIES_CATEGORY, keyword));
		// installDir may be our own INSTALL_DIR entry: a line for INSTALL
		// then moves the base of the lines after it
		replacePlaceholders(value, installDir, projectDir);
		setPlaceholder(dir, ARX::Path(value).absolutePath());
	}

	// Defaults only make sense for an installed program.
	if (!this->installDir().isDirectory())
		return true;
	const ARX::Path home = userDirectory();
	for (const DefaultDirectory& d : DEFAULT_DIRECTORIES) {
		if (path(d.dir).isDirectory())
			continue;
		// E.g. with the install directory /opt/x, MATERIALS defaults to /opt/x/DB_material_data,
		// while USER_MATERIALS goes to ARX/material_data below the home directory.
		const ARX::Path dir = (d.belowHome ? home : this->installDir()) / d.subPath;
		setPlaceholder(d.dir, dir);
		ARX::ARX_Message(ARX::FormatString(d.message).arg(dir), ARX::MSG_PROGRESS, loc, 2);
	}
	return true;
}

void PathPlaceholders::writeDataDirectories(std::ostream& out) const {
	bool anySet = false;
	// Only the range MATERIALS to USER_CLIMATE of the enumeration is written, and even the section
	// header is left out when none of them holds a valid path.
	for (int i = MATERIALS; i <= USER_CLIMATE; ++i)
		anySet = anySet || path(static_cast<data_directories_t>(i)).isValid();
	if (!anySet)
		return;
	try {
		out << "[" << KeywordList::Keyword("ZorProject::projectParts_t", 1) << "]\n\n";
		for (int i = MATERIALS; i <= USER_CLIMATE; ++i) {
			const data_directories_t dir = static_cast<data_directories_t>(i);
			ARX::Path value = path(dir);
			// User directories keep their absolute path. The others are written relative to the
			// install directory whenever createPlaceholderRelativePath succeeds.
			if (dir != USER_MATERIALS && dir != USER_CLIMATE) {
				bool ok = false;
				const ARX::Path relative = createPlaceholderRelativePath(value, INSTALL, &ok);
				if (ok)
					value = relative;
			}
			if (!value.isValid())
				continue;
			out << "  " << std::left << std::setw(MAX_KW_LEN) << KeywordList::Keyword(DIRECTORIES_CATEGORY, dir)
			    << " = " << value.str() << "\n";
		}
		out << "\n\n; " << std::string(78, '*') << "\n\n"
		    << "\n";
		out.flush();
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "[PathPlaceholders::writeDataDirectories]", -1);
	}
}

ARX::Path PathPlaceholders::createPlaceholderRelativePath(const ARX::Path& path, data_directories_t dir,
                                                          bool* ok) const {
	if (ok)
		*ok = false;
	// The input is resolved first, so a path already in placeholder form is accepted. On failure
	// the resolved path, not the input, is returned and *ok stays false.
	const ARX::Path resolved = resolvePath(path);
	try {
		const ARX::Path relative = resolved.relativePath(this->path(dir));
		// E.g. with MATERIALS at /data/mat, the path /data/mat/brick.m6 becomes the MATERIALS
		// placeholder followed by brick.m6.
		const ARX::Path result = ARX::Path(placeholder(dir, m_placeholderFormat)) / relative;
		if (ok)
			*ok = true;
		return result;
	}
	catch (ARX::Exception&) {
		return resolved;
	}
}

int PathPlaceholders::placeholderRelativePathRank(const ARX::Path& path, data_directories_t dir) const {
	try {
		// The rank is the part count of the relative path. When relativePath throws, -1 is
		// returned.
		return static_cast<int>(resolvePath(path).relativePath(this->path(dir)).branchCount());
	}
	catch (ARX::Exception&) {
		return -1;
	}
}

PathPlaceholders::data_directories_t PathPlaceholders::directoryType(const ARX::Path& path) const {
	// Existing files never match. Directories are compared by exact string equality, so a trailing
	// separator or another spelling of the same directory gives no match.
	if (path.isFile())
		return NUM_DATA_DIRECTORIES;
	for (int i = MATERIALS; i < NUM_DATA_DIRECTORIES; ++i) {
		const data_directories_t dir = static_cast<data_directories_t>(i);
		const auto it = m_placeholders.find(pathStrings().name(dir));
		// The search stops at the first directory without a table entry, so the directories after
		// it are not checked.
		if (it == m_placeholders.end())
			return NUM_DATA_DIRECTORIES;
		if (it->second.str() == path.str())
			return dir;
	}
	return NUM_DATA_DIRECTORIES;
}

PathPlaceholders::data_directories_t PathPlaceholders::stringType(std::string text) {
	// E.g. "$(N)/file" is cut down to "N". The brace step then runs on that result, and text
	// without brackets is looked up whole.
	std::string::size_type open = text.find("$(");
	if (open != std::string::npos) {
		const std::string::size_type close = text.find(')', open + 2);
		if (close != std::string::npos)
			text = text.substr(open + 2, close - open - 2);
	}
	open = text.find('{');
	if (open != std::string::npos) {
		const std::string::size_type close = text.find('}', open + 1);
		if (close != std::string::npos)
			text = text.substr(open + 1, close - open - 1);
	}
	return pathStrings().type(text);
}

} // namespace ZORIVAN

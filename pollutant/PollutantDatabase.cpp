/*
 * Reads and writes the pollutant database text format. A file is cut into tables at lines holding
 * the table keyword, and each table body is cut into entries at lines holding the entity keyword.
 * Each entry is parsed by its record type's read(). writeDatabase checks every record with
 * isWritable before writing the same layout. What the reader skips and what the writer refuses
 * must therefore stay in step.
 */
#include "pollutant/PollutantDatabase.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <locale>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/Path.h"
#include "arx/StringUtils.h"
#include "pollutant/PollutantLibrary.h"

namespace POLLUTANT_LIB {

const char* const POLLUTANT_LIB_VERSION = "1.1.2";
const char* const ID_ENTITY = "ENTITY";
const char* const ID_UNDEFINED = "undefined";
const char* const ID_TABLE = "TABLE";
const char* const ID_VOC_DATA = "VOC_DATA";
const char* const ID_VOC_MATERIAL_DATA = "VOC_MATERIAL_DATA";

// Example: "ENTITY A\n  1\nENTITY B\n" gives the entries "ENTITY A\n  1\n" and "ENTITY B\n". The
// delimiter may stand anywhere in a line. An empty text gives no entries and true.
bool explode(const std::string& text, std::vector<std::string>& entries, const std::string& delimiter) {
	entries.clear();
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line)) {
		if (!line.empty() && line[0] == '#')
			continue;
		if (line.find(delimiter) != std::string::npos) {
			entries.push_back(line + "\n");
			continue;
		}
		// A body line before any delimiter line has no entry to join, so the whole table is
		// rejected.
		if (entries.empty())
			return false;
		entries.back() += line + "\n";
	}
	return true;
}

bool isSkippedLine(const std::string& line) {
	// The last test alone also covers the empty line: "  # \t" is skipped, while "  #x" is not.
	return line.empty() || line[0] == '#' || line.find_first_not_of("# \t") == std::string::npos;
}

std::vector<std::string> entryLines(const std::string& entry) {
	std::vector<std::string> lines;
	std::istringstream in(entry);
	std::string line;
	while (std::getline(in, line))
		lines.push_back(line);
	return lines;
}

bool readNumber(const std::string& line, double& value) {
	try {
		value = ARX::string2val<double>(line);
	}
	catch (ARX::Exception&) {
		return false;
	}
	return true;
}

bool isWritableText(const std::string& text, bool mayBeEmpty, std::string& reason) {
	if (text.empty()) {
		// reason is set only when the empty text is refused; with mayBeEmpty the caller's reason
		// stays untouched.
		if (!mayBeEmpty)
			reason = "empty text";
		return mayBeEmpty;
	}
	// Each check guards a reader rule. A line break would split the text, a table keyword anywhere
	// in a line opens a new table, an entity keyword opens a new entry, and the reader trims free
	// texts.
	if (text.find_first_of("\r\n") != std::string::npos)
		reason = "line break in '" + text + "'";
	else if (text.find(ID_TABLE) != std::string::npos || text.find(ID_ENTITY) != std::string::npos)
		reason = "keyword '" + std::string(ID_TABLE) + "' or '" + ID_ENTITY + "' in '" + text + "'";
	else if (ARX::trim_copy(text) != text)
		reason = "blanks at the ends of '" + text + "'";
	// written behind blanks, a text of '#' only makes a line the reader skips
	else if (isSkippedLine(" " + text))
		reason = "text '" + text + "' reads as a comment line";
	else
		return true;
	return false;
}

namespace {

/// Reads a table body and adds its records to `records`, also those read
/// before a failing entry, so that a second table of the same kind adds to
/// the first.
template <typename T>
bool appendTable(const std::string& body, std::vector<T>& records, const char* tableId, std::string& errmsg) {
	// read_table empties the vector it fills, so it reads into this local one and the result is
	// appended.
	std::vector<T> table;
	const bool success = read_table(body, table, tableId, errmsg);
	records.insert(records.end(), table.begin(), table.end());
	return success;
}

} // namespace

bool PollutantLibrary::readDatabase(const ARX::Path& fileName, std::string& errmsg) {
	const std::string loc = "[PollutantLibrary::readDatabase]  ";
	std::ifstream in(fileName.str());
	if (!in) {
		errmsg = loc + "Couldn't open database '" + fileName.str() + "'!";
		return false;
	}
	// Because clearing comes after the open check, an unopenable file leaves the library
	// untouched. A later failure leaves the records read up to that point and no material names.
	clear();
	errmsg.clear();

	// Split the file into tables first; the bodies hold their lines without
	// skipped lines.
	std::vector<std::string> tableIds;
	std::vector<std::string> bodies;
	std::string line;
	while (std::getline(in, line)) {
		// CR LF files read like LF files
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		if (isSkippedLine(line))
			continue;
		const std::size_t keyword = line.find(ID_TABLE);
		if (keyword != std::string::npos) {
			// the keyword, one separator character, then the identifier
			const std::size_t idStart = keyword + std::strlen(ID_TABLE) + 1;
			// Example: "TABLE: VOC_DATA" puts idStart at 6 and yields "VOC_DATA". A bare "TABLE"
			// gives an empty id, which the dispatch below ignores as unknown.
			tableIds.push_back(idStart < line.size() ? ARX::trim_copy(line.substr(idStart)) : std::string());
			bodies.emplace_back();
			continue;
		}
		if (bodies.empty()) {
			errmsg = loc + "Expected table keyword 'TABLE', got line '" + line + "'!\n";
			return false;
		}
		bodies.back() += line + "\n";
	}
	// End of file sets failbit as well, so only badbit tells a read error from the normal end.
	if (in.bad()) {
		errmsg = loc + "Couldn't read database '" + fileName.str() + "'!";
		return false;
	}

	// Tables are handled in file order, and the first failing table stops the read.
	for (std::size_t i = 0; i < tableIds.size(); ++i) {
		if (tableIds[i] == ID_VOC_DATA) {
			if (!appendTable(bodies[i], m_vocData, ID_VOC_DATA, errmsg))
				return false;
		}
		else if (tableIds[i] == ID_VOC_MATERIAL_DATA) {
			if (!appendTable(bodies[i], m_vocMaterialData, ID_VOC_MATERIAL_DATA, errmsg))
				return false;
		}
		else
			std::cerr << "Unknown table id '" << tableIds[i] << "'! Ignoring table..." << std::endl;
	}
	// Names are lower-cased so that init can match material names without regard to case.
	for (const VocMaterialData& record : m_vocMaterialData)
		m_dbMaterialNames.insert(ARX::tolower_string(record.m_materialName));
	return true;
}

bool PollutantLibrary::writeDatabase(const ARX::Path& fileName) const {
	const char* const loc = "[PollutantLibrary::writeDatabase]";
	// a record that would not read back stops the writer before the file is touched
	std::string reason;
	for (const VocData& record : m_vocData)
		if (!record.isWritable(reason)) {
			ARX::ARX_Message(
			    ARX::FormatString("Cannot write VOC entry '%1': %2.").arg(record.m_name).arg(reason),
			    ARX::MSG_ERROR, loc, 1);
			return false;
		}
	for (const VocMaterialData& record : m_vocMaterialData)
		if (!record.isWritable(reason)) {
			ARX::ARX_Message(ARX::FormatString("Cannot write VOC-material entry '%1', '%2': %3.")
			                     .arg(record.m_vocName)
			                     .arg(record.m_materialName)
			                     .arg(reason),
			                 ARX::MSG_ERROR, loc, 1);
			return false;
		}

	std::ofstream out(fileName.str());
	if (!out) {
		ARX::ARX_Message(ARX::FormatString("Couldn't open database '%1' for writing.").arg(fileName),
		                 ARX::MSG_ERROR, loc, 1);
		return false;
	}
	// The classic locale keeps '.' as the decimal point whatever the global locale is; 12
	// significant digits are written.
	out.imbue(std::locale::classic());
	out.precision(12);
	if (!m_vocData.empty()) {
		// readDatabase parses this header back as keyword, one separator character, then the
		// trimmed identifier. Empty tables are not written.
		out << ID_TABLE << ": " << ID_VOC_DATA << "\n\n";
		for (const VocData& record : m_vocData)
			record.write(out);
		out << "\n\n";
	}
	if (!m_vocMaterialData.empty()) {
		out << ID_TABLE << ": " << ID_VOC_MATERIAL_DATA << "\n\n";
		for (const VocMaterialData& record : m_vocMaterialData)
			record.write(out);
		out << "\n\n";
	}
	// a full disk shows as a failed stream, at the latest when closing
	out.close();
	if (out.fail()) {
		ARX::ARX_Message(ARX::FormatString("Couldn't write database '%1'.").arg(fileName), ARX::MSG_ERROR,
		                 loc, 1);
		return false;
	}
	return true;
}

} // namespace POLLUTANT_LIB

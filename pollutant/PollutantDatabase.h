#ifndef POLLUTANT_PollutantDatabaseH
#define POLLUTANT_PollutantDatabaseH

#include <string>
#include <vector>

namespace POLLUTANT_LIB {

/// Version of the pollutant library; the database file itself carries none.
extern const char* const POLLUTANT_LIB_VERSION;
/// Keyword that starts every entry of a database table.
extern const char* const ID_ENTITY;
/// Written for an empty free text and read back as empty.
extern const char* const ID_UNDEFINED;
/// Keyword that starts a table of the database.
extern const char* const ID_TABLE;
/// Identifiers of the two tables the reader knows.
extern const char* const ID_VOC_DATA;
extern const char* const ID_VOC_MATERIAL_DATA;

/// Cuts a table body into entries: each line holding `delimiter` starts a new
/// entry, every other line (with its line feed) belongs to the latest entry.
/// Lines starting with '#' are dropped. False when a line comes before the
/// first entry.
bool explode(const std::string& text, std::vector<std::string>& entries, const std::string& delimiter);

/// Reads one table body into `records` (emptied first), one record per entry
/// through T::clear() and T::read(entry, errmsg). On failure errmsg names the
/// table and the failing entry; the records read before it stay.
template <typename T>
bool read_table(const std::string& tableText, std::vector<T>& records, const char* tableId,
                std::string& errmsg) {
	const std::string loc = "[POLLUTANT_LIB::read_table]  ";
	std::vector<std::string> entries;
	if (!explode(tableText, entries, ID_ENTITY)) {
		errmsg = loc + "Error in data base table: '" + tableId + "', missing keyword '" + ID_ENTITY + "'.\n";
		return false;
	}
	records.clear();
	for (const std::string& entry : entries) {
		T record;
		record.clear();
		if (!record.read(entry, errmsg)) {
			errmsg += "\n" + loc + "Error reading entry from in data base table: '" + tableId +
			          "'. Entry was:\n" + entry + "\n";
			return false;
		}
		records.push_back(record);
	}
	return true;
}

// --- Helpers shared by the entry readers and writers ----------------------

/// Whether the database reader passes over a line: empty, starting with '#',
/// or made of '#', blanks and tabs only.
bool isSkippedLine(const std::string& line);
/// The lines of an entry text, without their line feeds.
std::vector<std::string> entryLines(const std::string& entry);
/// The number at the start of a line (leading blanks skipped, the rest
/// ignored); false when the line does not start with a number.
bool readNumber(const std::string& line, double& value);
/// Whether a text written on a line of its own reads back unchanged: no line
/// break, no table or entry keyword, no blanks at its ends, and not a line the
/// reader would skip. The empty text is allowed when `mayBeEmpty` is set.
bool isWritableText(const std::string& text, bool mayBeEmpty, std::string& reason);

} // namespace POLLUTANT_LIB

#endif // POLLUTANT_PollutantDatabaseH

/*
 * Parses CLI climate files: a header of keyword lines, then, after a line holding "Data=", one
 * time/value pair per line. read_CLI and read_CLI_header share readHeader, which rewinds the
 * stream and searches the whole file for each keyword, so the order of the header lines does not
 * matter. read_CLI then rewinds again and passes the same stream to readData. The
 * read_CLI_<format> readers skip the header and open their own stream through readDataFile with a
 * fixed time format.
 */
#include "climate/cc_cli.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "climate/cc_parse.h"

namespace CC_LIB {

namespace {

// Units of the time column: FULL is five integer fields, and each other format is one real that
// readTime scales to seconds.
enum class TimeFormat { FULL, SEC, MIN, HOURS, DAYS };

/// Second whitespace-separated token of a line; empty when there is none.
std::string secondToken(const std::string& line) {
	// For "ClimaCond TEMPER extra" this gives "TEMPER"; a line with one token gives an empty
	// string, which readHeader stores without complaint.
	std::istringstream tokens(line);
	std::string first, second;
	tokens >> first >> second;
	return second;
}

/// The text without leading blanks (tabs stay); a text of blanks alone stays as it is.
std::string withoutLeadingBlanks(const std::string& text) {
	// Only spaces are stripped: "  wall" gives "wall", while "\twall" keeps its tab.
	std::size_t first = text.find_first_not_of(' ');
	return first == std::string::npos ? text : text.substr(first);
}

/// Searches from the start of the file for the first line containing `keyword`.
bool findLine(std::istream& in, const std::string& keyword, std::string& line) {
	// clear must come before seekg: a search that ran to the end leaves failbit set, and a failed
	// stream ignores the seek.
	in.clear();
	in.seekg(0);
	// The first match wins, even inside a longer word, so an earlier line mentioning the keyword
	// shadows the real header line.
	while (std::getline(in, line))
		if (line.find(keyword) != std::string::npos)
			return true;
	return false;
}

std::string keywordMissing(const std::string& location, const std::string& keyword, const std::string& fname) {
	return location + "  Keyword '" + keyword + "' not found in CLI-file '" + fname + "'!";
}

/// Reads the header keywords and the optional comment, up to the line holding "Data".
bool readHeader(std::istream& in, const std::string& fname, const std::string& location, std::string& type,
				std::string& unit, std::string& timeFormat, std::string& usage, std::string& comment,
				std::string& errmsg) {
	// Binds each keyword to the output string it fills, so one loop serves all four; the first
	// keyword missing stops the read and is named in errmsg.
	struct KeywordTarget {
		const char* keyword;
		std::string& target;
	};
	const KeywordTarget keywords[] = {
		{"ClimaCond", type}, {"IO_Unit", unit}, {"TimeFormat", timeFormat}, {"Usage", usage}};
	std::string line;
	for (const KeywordTarget& k : keywords) {
		if (!findLine(in, k.keyword, line)) {
			errmsg = keywordMissing(location, k.keyword, fname);
			return false;
		}
		k.target = secondToken(line);
	}

	// Second pass from the start: whichever of "Comment" or "Data" appears first decides, and if
	// "Data" comes first the caller's comment is left as it was.
	in.clear();
	in.seekg(0);
	bool found = false;
	while (!found && std::getline(in, line))
		found = line.find("Comment") != std::string::npos || line.find("Data") != std::string::npos;
	if (!found) {
		errmsg = keywordMissing(location, "Data", fname);
		return false;
	}
	if (line.find("Comment") != std::string::npos) {
		std::size_t colon = line.find(':');
		// "Comment:  north wall" gives "north wall"; without a colon the whole line is kept.
		comment = withoutLeadingBlanks(colon == std::string::npos ? line : line.substr(colon + 1));
		found = false;
		while (std::getline(in, line)) {
			if (line.find("Data") != std::string::npos) {
				found = true;
				break;
			}
			// Each later line up to the one holding "Data" is appended after a newline.
			comment += '\n';
			comment += withoutLeadingBlanks(line);
		}
		if (!found) {
			errmsg = keywordMissing(location, "Data", fname);
			return false;
		}
	}
	return true;
}

/// Reads the time fields at the start of a data line and converts them to
/// seconds. The sum of the "FULL" fields is formed in 64-bit integers, so a
/// large time is rejected, never wrapped.
NumberRead readTime(const char*& pos, const char* end, TimeFormat format, double& t) {
	// "1 2 3 4 5" is 31536000 + 2*86400 + 3*3600 + 4*60 + 5 = 31719845 s.
	if (format == TimeFormat::FULL) {
		std::uint64_t fields[5]; // year (365 days), day, hour, minute, second
		for (std::uint64_t& f : fields) {
			// A missing later field gives UNREADABLE, so readData skips a line holding only some
			// of the five fields.
			NumberRead res = read_unsigned(pos, end, f);
			if (res != NumberRead::OK)
				return res;
		}
		std::uint64_t sum = 0;
		// add_seconds keeps the sum at or below MAX_TIME_SECONDS, so the cast to double is exact.
		if (!add_seconds(sum, fields[0], 31536000) || !add_seconds(sum, fields[1], 86400) ||
			!add_seconds(sum, fields[2], 3600) || !add_seconds(sum, fields[3], 60) ||
			!add_seconds(sum, fields[4], 1))
			return NumberRead::INVALID;
		t = static_cast<double>(sum);
		return NumberRead::OK;
	}
	double x;
	NumberRead res = read_real(pos, end, x);
	if (res != NumberRead::OK)
		return res;
	switch (format) {
	case TimeFormat::SEC: t = x; break;
	case TimeFormat::MIN: t = 60 * x; break;
	case TimeFormat::HOURS: t = 3600 * x; break;
	// DAYS: 1.5 gives 3600*1.5*24 = 129600 s.
	default: t = (3600 * x) * 24; break;
	}
	// Checked after scaling, since the scaled time can pass the limit when x alone does not.
	if (!(x >= 0) || !(t <= static_cast<double>(MAX_TIME_SECONDS)))
		return NumberRead::INVALID;
	return NumberRead::OK;
}

/// Appends the points of the lines after the "Data=" line. Lines without a
/// readable time are skipped.
bool readData(std::istream& in, TimeFormat format, const std::string& fname, const std::string& location,
			  std::vector<double>& timepoints, std::vector<double>& values, std::string* errmsg) {
	std::string line;
	unsigned long lineNumber = 0;
	bool found = false;
	// Both callers start at the file's beginning, so lineNumber matches the 1-based line numbers
	// of the file.
	while (!found && std::getline(in, line)) {
		++lineNumber;
		found = line.find("Data=") != std::string::npos;
	}
	// No "Data=" line is not an error: the lists stay unchanged.
	if (!found)
		return true;
	while (std::getline(in, line)) {
		++lineNumber;
		const char* pos = line.data();
		const char* end = pos + line.size();
		double t;
		NumberRead res = readTime(pos, end, format, t);
		// Blank lines, text and incomplete time fields are passed over silently.
		if (res == NumberRead::UNREADABLE)
			continue;
		if (res == NumberRead::INVALID) {
			if (errmsg)
				*errmsg = location + "  Invalid time point (negative or too large) in line #" +
						  std::to_string(lineNumber) + " of CLI file '" + fname + "', line data was '" + line +
						  "'!";
			return false;
		}
		double value;
		// Anything after the value on the line is ignored.
		if (read_real(pos, end, value) != NumberRead::OK) {
			// a time without a value: report it, so a caller never sees a bare failure
			if (errmsg)
				*errmsg = location + "  Missing or invalid value in line #" + std::to_string(lineNumber) +
						  " of CLI file '" + fname + "', line data was '" + line + "'!";
			return false;
		}
		// Both lists grow together in file order, with no sorting or duplicate check.
		timepoints.push_back(t);
		values.push_back(value);
	}
	return true;
}

bool readDataFile(const std::string& fname, TimeFormat format, const std::string& location,
				  std::vector<double>& timepoints, std::vector<double>& values, std::string* errmsg) {
	// The header is never read here, so the caller's format is used, not the file's TimeFormat
	// line.
	std::ifstream in(fname);
	if (!in) {
		if (errmsg)
			*errmsg = location + "  Could not open CLI file '" + fname + "'!";
		return false;
	}
	return readData(in, format, fname, location, timepoints, values, errmsg);
}

} // namespace

bool read_CLI(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
			  std::string& type, std::string& unit, std::string& usage, std::string& comment,
			  std::string& errmsg) {
	const std::string location = "[read_CLI]";
	std::ifstream in(fname);
	if (!in) {
		errmsg = location + "  Could not open CLI file '" + fname + "'!";
		return false;
	}
	std::string timeFormat;
	if (!readHeader(in, fname, location, type, unit, timeFormat, usage, comment, errmsg))
		return false;

	// Cleared only after the header has been read, so a header failure leaves the caller's lists
	// untouched.
	timepoints.clear();
	values.clear();
	TimeFormat format;
	// Format names are matched exactly, letter case included.
	if (timeFormat == "FULL")
		format = TimeFormat::FULL;
	else if (timeFormat == "SEC")
		format = TimeFormat::SEC;
	else if (timeFormat == "MIN")
		format = TimeFormat::MIN;
	else if (timeFormat == "HOURS")
		format = TimeFormat::HOURS;
	else if (timeFormat == "DAYS")
		format = TimeFormat::DAYS;
	else {
		errmsg = location + "  Time format '" + timeFormat + "' not supported (yet)!";
		return false;
	}
	// the data are read from the file already open, so they cannot go missing in between
	in.clear();
	// readHeader leaves the stream at or past the "Data" line, and readData searches for "Data="
	// from the beginning.
	in.seekg(0);
	if (!in) {
		errmsg = location + "  Could not read data of CLI file '" + fname + "'!";
		return false;
	}
	return readData(in, format, fname, location, timepoints, values, &errmsg);
}

bool read_CLI_header(const std::string& fname, std::string& type, std::string& unit, std::string& usage,
					 std::string& comment, std::string& errmsg) {
	const std::string location = "[read_CLI_header]";
	std::ifstream in(fname);
	if (!in) {
		errmsg = location + "  Could not open CLI file '" + fname + "'!";
		return false;
	}
	std::string timeFormat;
	// TimeFormat must be present for readHeader to succeed, but its value is discarded.
	return readHeader(in, fname, location, type, unit, timeFormat, usage, comment, errmsg);
}

bool read_CLI_SEC(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
				  std::string* errmsg) {
	// These readers append to the lists instead of clearing them.
	return readDataFile(fname, TimeFormat::SEC, "[read_CLI_SEC]", timepoints, values, errmsg);
}

bool read_CLI_MIN(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
				  std::string* errmsg) {
	return readDataFile(fname, TimeFormat::MIN, "[read_CLI_MIN]", timepoints, values, errmsg);
}

bool read_CLI_HOURS(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
					std::string* errmsg) {
	return readDataFile(fname, TimeFormat::HOURS, "[read_CLI_HOURS]", timepoints, values, errmsg);
}

bool read_CLI_DAYS(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
				   std::string* errmsg) {
	return readDataFile(fname, TimeFormat::DAYS, "[read_CLI_DAYS]", timepoints, values, errmsg);
}

bool read_CLI_FULL(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
				   std::string* errmsg) {
	return readDataFile(fname, TimeFormat::FULL, "[read_CLI_FULL]", timepoints, values, errmsg);
}

} // namespace CC_LIB

/*
 * Reads and writes CCD climate files. read_CCD and read_CCD_header open the file, skip a UTF-8
 * byte order mark and let readHeader collect "#" lines up to the type-and-unit line. read_CCD then
 * strips trailing "#" comments from each data line, turns colons into blanks, parses it with
 * parseDataLine and requires the time points not to decrease. write_CCD checks its input, then
 * writes the wrapped comment, the type line and one line per whole second, in the form read_CCD
 * expects.
 */
#include "climate/cc_ccd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "arx/StringUtils.h"
#include "climate/cc_parse.h"

namespace CC_LIB {

namespace {

// getline has already removed the '\n', so a line holding only these characters counts as blank.
const char* const TRIM_CHARS = " \t\r";

enum class HeaderRead { FOUND, BAD_TYPE_LINE, NO_TYPE_LINE };

/// Reads comment and blank lines up to and including the type-and-unit line.
/// `lineNumber` counts every line read; `line` holds the last one.
HeaderRead readHeader(std::istream& in, std::string& type, std::string& unit, std::string& comment,
					  unsigned long& lineNumber, std::string& line) {
	while (std::getline(in, line)) {
		++lineNumber;
		if (line.find_first_not_of(TRIM_CHARS) == std::string::npos)
			continue;
		if (line[0] == '#') {
			// Only a '#' in the first column marks a comment; "# wall" adds "wall\n" and "#wall"
			// also adds "wall\n".
			comment += line.substr((line.size() > 1 && line[1] == ' ') ? 2 : 1);
			comment += '\n';
			continue;
		}
		std::istringstream tokens(line);
		std::string first, second;
		// Words after the second are ignored; a line with fewer than two words ends the header
		// with BAD_TYPE_LINE.
		if (!(tokens >> first >> second))
			return HeaderRead::BAD_TYPE_LINE;
		type = first;
		unit = second;
		return HeaderRead::FOUND;
	}
	return HeaderRead::NO_TYPE_LINE;
}

void removeTrailingLineFeed(std::string& comment) {
	// Each collected comment line ends in '\n'; only the last one is dropped, so "a\nb\n" becomes
	// "a\nb".
	if (!comment.empty() && comment.back() == '\n')
		comment.pop_back();
}

/// Reads "day hours minutes seconds value" (colons already made blanks) with
/// nothing after the value. The time is summed in 64 bits and must not pass
/// MAX_TIME_SECONDS.
bool parseDataLine(const std::string& text, double& t, double& value) {
	const char* pos = text.data();
	const char* end = pos + text.size();
	std::uint64_t day, hours, minutes, seconds;
	if (read_unsigned(pos, end, day) != NumberRead::OK || read_unsigned(pos, end, hours) != NumberRead::OK ||
		read_unsigned(pos, end, minutes) != NumberRead::OK ||
		read_unsigned(pos, end, seconds) != NumberRead::OK || read_real(pos, end, value) != NumberRead::OK ||
		!only_blanks_left(pos, end))
		return false;
	// For "12 6 30 00 21.5" the sum is 12*86400 + 6*3600 + 30*60 = 1060200 s.
	std::uint64_t sum = 0;
	if (!add_seconds(sum, day, 86400) || !add_seconds(sum, hours, 3600) || !add_seconds(sum, minutes, 60) ||
		!add_seconds(sum, seconds, 1))
		return false;
	t = static_cast<double>(sum);
	return true;
}

} // namespace

bool read_CCD(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
			  std::string& type, std::string& unit, std::string& comment, std::string& errmsg) {
	std::ifstream in(fname);
	if (!in) {
		errmsg = "Could not open CCD file '" + fname + "'!";
		return false;
	}
	ARX::skip_utf8_bom(in);
	unsigned long lineNumber = 0;
	std::string line;
	HeaderRead header = readHeader(in, type, unit, comment, lineNumber, line);
	// On a bad type line the function returns before the time points and values are cleared, so
	// they keep what the caller passed in.
	if (header == HeaderRead::BAD_TYPE_LINE) {
		errmsg = "Could not read climate component type and unit in line #" + std::to_string(lineNumber) +
				 ", line data was '" + line + "'!";
		return false;
	}
	removeTrailingLineFeed(comment);
	timepoints.clear();
	values.clear();
	// A file of comments alone names no quantity: the caller could not tell
	// what the (empty) series means.
	if (header == HeaderRead::NO_TYPE_LINE) {
		errmsg = "Missing climate component type and unit line in CCD file '" + fname + "'!";
		return false;
	}

	// Starting at -1 lets the first time point through, since it is at least 0. Equal time points
	// pass; only one earlier than its predecessor is rejected.
	double previous = -1;
	std::string prepared;
	while (std::getline(in, line)) {
		++lineNumber;
		prepared = line;
		ARX::trim(prepared, TRIM_CHARS);
		if (prepared.empty() || prepared[0] == '#')
			continue;
		// A trailing comment is cut off, so "0 1:00:00 5 # x" is read as "0 1:00:00 5".
		std::size_t hash = prepared.find('#');
		if (hash != std::string::npos) {
			prepared.erase(hash);
			ARX::trim(prepared, TRIM_CHARS);
			if (prepared.empty())
				continue;
		}
		// After this, "12 6:30:00 21.5" holds four unsigned fields and a value. A line already
		// written with blanks in place of colons is accepted the same way.
		std::replace(prepared.begin(), prepared.end(), ':', ' ');
		double t, value;
		if (!parseDataLine(prepared, t, value)) {
			errmsg = "Error reading data entry in line #" + std::to_string(lineNumber) + ", line data was '" +
					 line + "'!";
			return false;
		}
		if (previous > t) {
			errmsg = "Time point in line #" + std::to_string(lineNumber) +
					 " lies before the previous time point, line data was '" + prepared + "'!";
			return false;
		}
		timepoints.push_back(t);
		values.push_back(value);
		previous = t;
	}
	return true;
}

bool read_CCD_header(const std::string& fname, std::string& type, std::string& unit, std::string& comment,
					 std::string& errmsg) {
	std::ifstream in(fname);
	if (!in) {
		errmsg = "[read_CCD_header]  Could not open CCD file '" + fname + "'!";
		return false;
	}
	ARX::skip_utf8_bom(in);
	unsigned long lineNumber = 0;
	std::string line;
	HeaderRead header = readHeader(in, type, unit, comment, lineNumber, line);
	if (header == HeaderRead::BAD_TYPE_LINE) {
		errmsg = "[read_CCD_header]  Could not read climate component type and unit in line '" + line + "'!";
		return false;
	}
	removeTrailingLineFeed(comment);
	if (header == HeaderRead::NO_TYPE_LINE) {
		errmsg = "[read_CCD_header]  Missing climate component type and unit line in CCD file '" + fname + "'!";
		return false;
	}
	return true;
}

namespace {

/// Re-wraps a comment into "# " lines of about 76 characters; tabs, blanks and
/// line feeds end words, a line feed also ends the line. Ends with an empty line.
void writeCommentBlock(std::ostream& out, const std::string& comment) {
	const std::size_t WRAP = 76;
	std::string word, line;
	// A word goes on a new line when the word plus the line would pass WRAP; the blank between
	// them is not counted. A single word longer than WRAP still stays whole on its own line.
	auto endWord = [&]() {
		if (word.size() + line.size() > WRAP) {
			out << "# " << line << '\n';
			line.clear();
		}
		if (!line.empty())
			line += ' ';
	};
	for (char c : comment) {
		if (c == '\t' || c == '\n' || c == ' ') {
			endWord();
			line += word;
			word.clear();
			if (c == '\n') {
				out << "# " << line << '\n';
				line.clear();
			}
		}
		else
			word += c;
	}
	endWord();
	// The closing blank line separates the comment from the type line; readHeader skips it when
	// the file is read.
	out << "# " << line << word << "\n\n";
}

} // namespace

void write_CCD(const std::string& fname, const std::vector<double>& timepoints,
			   const std::vector<double>& values, const std::string& type, const std::string& unit,
			   const std::string& comment) {
	const double maxTime = static_cast<double>(MAX_TIME_SECONDS);
	// !(t >= 0) also catches NaN
	bool timesValid = std::all_of(timepoints.begin(), timepoints.end(),
								  [maxTime](double t) { return t >= 0 && t <= maxTime; });
	if (timepoints.empty() || values.empty() || timepoints.size() != values.size() || unit.empty() ||
		type.empty() || !timesValid)
		throw std::runtime_error("[write_CCD]  Invalid data for writing CCD file '" + fname + "'!");

	std::ofstream out(fname, std::ios::out | std::ios::trunc);
	if (!out)
		throw std::runtime_error("[write_CCD]  Could not write CCD file '" + fname + "'!");
	// With the classic locale, numbers are written with '.' as the decimal point and no digit
	// grouping, whatever the global locale is.
	out.imbue(std::locale::classic());

	if (!comment.empty())
		writeCommentBlock(out, comment);
	out << type << "   " << unit << "\n\n";

	std::int64_t previousSecond = -1;
	for (std::size_t i = 0; i < timepoints.size(); ++i) {
		// Truncation maps 3600.4 and 3600.9 to 3600, so the second is skipped. Only neighbouring
		// duplicates are caught.
		std::int64_t second = static_cast<std::int64_t>(timepoints[i]);
		if (second == previousSecond)
			continue;
		previousSecond = second;
		std::int64_t day = second / 86400;
		std::int64_t r = second % 86400;
		// For 1060200 s, day is 12 and r is 23400, so the line reads "    12  6:30:00  21.5".
		out << std::setw(6) << day << std::setw(3) << r / 3600 << ':' << std::setfill('0') << std::setw(2)
			<< (r % 3600) / 60 << ':' << std::setw(2) << r % 60 << std::setfill(' ') << "  " << values[i]
			<< '\n';
	}
	// Flushing first makes buffered write errors show in the stream state that is checked next.
	out.flush();
	if (!out)
		throw std::runtime_error("[write_CCD]  Error writing CCD file '" + fname + "'!");
}

} // namespace CC_LIB

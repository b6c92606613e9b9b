// A continued run ("-r") appends to the result files of the run it
// continues. Before anything is cut, every file is read back and checked:
// its header must be the one this run would write, and its rows up to the
// restart time must be those the writer produced at the output times of the
// file's grid, each complete and in order. Only then is each file cut after
// its last row at or before the restart time; what follows (later rows, a
// row cut short, zero bytes left by a stopped run) goes without a message.
#include "model/outputs/ZorOutputs.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/NumberText.h"
#include "arx/RegularFileStream.h"
#include "arx/StringUtils.h"
#include "arx/Unit.h"
#include "arx/UnitList.h"
#include "arx/system.h"
#include "outputfilters/Zorivan5OutputData.h"

namespace ZORIVAN {

namespace OUT = ZORIVAN5_OUTPUT_FILE_FILTERS;

namespace {

const char* const CONTINUED_LENGTH = "[ZorOutputs::continuedLength]";

/// The time loop writes a grid's rows at its output times within this [s]
/// (a restart file gives its time with 3 decimals).
const double OUTPUT_TIME_TOLERANCE = 1e-3;

ARX::Exception failure(const ARX::Path& path, const std::string& reason) {
	return ARX::Exception("Output file '" + path.str() + "' cannot be continued: " + reason,
	                      CONTINUED_LENGTH);
}

/// Half a unit of the sixth significant digit relative to the number, at
/// least: the coarsest time stamps ever written (by earlier versions). A text
/// such as "1e+01" stands for no wider range than that.
const double SIX_DIGITS = 5e-6;

/// A line of the file as a message shows it: at most 40 characters, control
/// bytes escaped ("\x1b"), so that the file's text cannot steer the terminal.
std::string shown(const std::string& line) { return ARX::printable_excerpt(line, 40); }

/// Two lines that differ as a message shows them: from a little before their
/// first difference on, so that the two texts shown differ too.
std::pair<std::string, std::string> differingParts(const std::string& a, const std::string& b) {
	std::size_t first = 0;
	while (first < a.size() && first < b.size() && a[first] == b[first])
		++first;
	// some of what is equal, from the first byte of a character on
	std::size_t from = first > 10 ? first - 10 : 0;
	while (from > 0 && (static_cast<unsigned char>(a[from]) & 0xC0) == 0x80)
		--from;
	const auto part = [from](const std::string& line) {
		return from > 0 ? "..." + shown(line.substr(from)) : shown(line);
	};
	return {part(a), part(b)};
}

std::string number(double v) { return ARX::shortestText(v); }

/// Half a unit of the last digit of a number's text: the text stands for
/// every number closer than that to its value ("100.001" for 100.0007).
double halfLastDigit(const std::string& word) {
	std::size_t e = word.find_first_of("eE");
	const std::string mantissa = word.substr(0, e);
	// an exponent beyond any double is clamped: it stands for 0 or infinity
	// either way, and an int must not overflow on it
	long exponent = 0;
	if (e != std::string::npos) {
		exponent = std::strtol(word.c_str() + e + 1, nullptr, 10);
		exponent = std::max(-100000L, std::min(100000L, exponent));
	}
	const std::size_t point = mantissa.find('.');
	const long decimals = point == std::string::npos
	                          ? 0
	                          : static_cast<long>(std::min<std::size_t>(mantissa.size() - point - 1, 100000));
	return 0.5 * std::pow(10.0, static_cast<double>(exponent - decimals));
}

/// A whole word read as a number.
bool toNumber(const char* begin, const char* end, double& v) {
	if (begin == end)
		return false;
	const std::string word(begin, end);
	char* stop = nullptr;
	v = std::strtod(word.c_str(), &stop);
	return stop == word.c_str() + word.size();
}

/// A time stamp read as a number: a whole word, finite and within the range
/// of a double (an exponent that under- or overflows is no time the writer
/// gives).
bool toTime(const char* begin, const char* end, double& t) {
	errno = 0;
	return toNumber(begin, end, t) && errno != ERANGE && std::isfinite(t);
}

/// One header field that must be as this run writes it.
void checkField(const ARX::Path& path, const char* field, const std::string& found,
                const std::string& expected) {
	if (found != expected)
		throw failure(path, ARX::FormatString("its header holds %1 '%2', this run writes '%3'!")
		                        .arg(field)
		                        .arg(ARX::printable_excerpt(found))
		                        .arg(expected)
		                        .str());
}

template <typename T> std::string text(const T& value) {
	std::ostringstream s;
	s << value;
	return s.str();
}

std::string numberList(const std::vector<std::int32_t>& nums) {
	std::string list;
	for (std::size_t k = 0; k < nums.size() && k < 12; ++k)
		list += (k > 0 ? " " : "") + std::to_string(nums[k]);
	return nums.size() > 12 ? list + " ... (" + std::to_string(nums.size()) + " numbers)" : list;
}

/// The geometry tables as the header writer gives them, the materials
/// without colour and name.
std::vector<std::string> geometryLines(const OUT::Zorivan5OutputData& data) {
	OUT::Zorivan5OutputData tables;
	for (const OUT::MaterialDef& m : data.m_materials) {
		OUT::MaterialDef numberOnly;
		numberOnly.m_id = m.m_id;
		tables.m_materials.push_back(numberOnly);
	}
	tables.m_grid = data.m_grid;
	tables.m_elementGeometry = data.m_elementGeometry;
	tables.m_sidesGeometry = data.m_sidesGeometry;
	std::ostringstream out;
	tables.writeGeometryData(out);
	std::vector<std::string> lines;
	std::istringstream in(out.str());
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

/// The geometry tables of a header read back against those this run
/// writes: the state of a continued run lies on the same cells, of the same
/// materials. The colours are left out; a material named otherwise (in the
/// project or its file) is the same material.
void checkGeometry(const ARX::Path& path, const OUT::Zorivan5OutputData& found,
                   const OUT::Zorivan5OutputData& expected) {
	if (found.m_materials.size() != expected.m_materials.size())
		throw failure(path, ARX::FormatString("its header lists %1 materials, this run has %2!")
		                        .arg(static_cast<unsigned long>(found.m_materials.size()))
		                        .arg(static_cast<unsigned long>(expected.m_materials.size()))
		                        .str());
	for (std::size_t m = 0; m < found.m_materials.size(); ++m) {
		const OUT::MaterialDef& f = found.m_materials[m];
		const OUT::MaterialDef& e = expected.m_materials[m];
		if (f.m_id != e.m_id)
			throw failure(path, ARX::FormatString("its header lists material %1 as number %2, this run "
			                                      "writes %3!")
			                        .arg(static_cast<unsigned long>(m + 1))
			                        .arg(static_cast<unsigned long>(f.m_id))
			                        .arg(static_cast<unsigned long>(e.m_id))
			                        .str());
		// the text reader keeps the blank after the last word of a name
		std::string foundName = f.m_name, expectedName = e.m_name;
		ARX::trim(foundName, " \t\r");
		ARX::trim(expectedName, " \t\r");
		if (foundName != expectedName)
			ARX::ARX_Message(ARX::FormatString("Output file '%1' names material %2 '%3', this run '%4'.\n")
			                     .arg(path)
			                     .arg(static_cast<unsigned long>(e.m_id))
			                     .arg(ARX::printable_excerpt(foundName))
			                     .arg(expectedName)
			                     .str(),
			                 ARX::MSG_WARNING, CONTINUED_LENGTH, 1);
	}
	std::vector<std::string> foundLines;
	try {
		foundLines = geometryLines(found);
	}
	catch (std::exception& ex) {
		throw failure(path, std::string("its geometry tables are incomplete! ") + ex.what());
	}
	const std::vector<std::string> expectedLines = geometryLines(expected);
	std::string table;
	for (std::size_t k = 0; k < std::max(foundLines.size(), expectedLines.size()); ++k) {
		const std::string* f = k < foundLines.size() ? &foundLines[k] : nullptr;
		const std::string* e = k < expectedLines.size() ? &expectedLines[k] : nullptr;
		if (e != nullptr && OUT::Zorivan5OutputData::isTableLine(*e))
			table = e->substr(e->find_first_not_of(' ', 5));
		if (f != nullptr && e != nullptr && *f == *e)
			continue;
		const std::pair<std::string, std::string> parts =
		    f != nullptr && e != nullptr ? differingParts(*f, *e)
		                                 : std::make_pair(f != nullptr ? shown(*f) : std::string("no more lines"),
		                                                  e != nullptr ? shown(*e) : std::string("no more lines"));
		throw failure(path, ARX::FormatString("its geometry (table %1) differs from this run's: it holds '%2' "
		                                      "where this run writes '%3'!")
		                        .arg(table)
		                        .arg(parts.first)
		                        .arg(parts.second)
		                        .str());
	}
}

/// The header read back against the one this run writes. The text form of
/// a header without geometry lists no numbers ("0"). Earlier versions named
/// an integral by the format's VALUE_UNIT (l/m2s for litres per m2), the
/// numbers being the same: `formerValueUnit`, when not empty, is taken too.
void checkHeader(const ARX::Path& path, const OUT::Zorivan5OutputData& found,
                 const OUT::Zorivan5OutputData& expected, bool withGeometry,
                 const std::string& formerValueUnit) {
	checkField(path, "TYPE", text(found.m_type), text(expected.m_type));
	checkField(path, "QUANTITY", found.m_quantity, expected.m_quantity);
	checkField(path, "SPACE_TYPE", text(found.m_spaceType), text(expected.m_spaceType));
	checkField(path, "TIME_TYPE", text(found.m_timeType), text(expected.m_timeType));
	if (formerValueUnit.empty() || found.m_valueUnit != formerValueUnit)
		checkField(path, "VALUE_UNIT", found.m_valueUnit, expected.m_valueUnit);
	checkField(path, "TIME_UNIT", found.m_timeUnit, expected.m_timeUnit);
	// a project moved together with its results still continues them
	checkField(path, "PROJECT_FILE", found.m_projectFile.filename().str(),
	           expected.m_projectFile.filename().str());
	const std::vector<std::int32_t> nums =
	    withGeometry || expected.m_binary ? expected.m_nums : std::vector<std::int32_t>{0};
	checkField(path, expected.m_type == OUT::type_t::FLUX ? "SIDES" : "ELEMENTS", numberList(found.m_nums),
	           numberList(nums));
	// a header written by this run's writer carries its geometry tables
	if (withGeometry && !expected.m_grid.m_dx.empty())
		checkGeometry(path, found, expected);
}

/// Reads lines of a file and tells whether each ended with a line end and
/// where the next begins; the last line read can be given back once.
class LineReader {
public:
	explicit LineReader(std::istream& in) : m_in(in) {}
	/// False at the end of the file.
	bool next(std::string& line, bool& ended) {
		if (!m_givenBack) {
			if (!std::getline(m_in, m_line))
				return false;
			m_ended = !m_in.eof();
		}
		m_givenBack = false;
		line = m_line;
		ended = m_ended;
		m_offset += m_line.size() + (m_ended ? 1 : 0);
		++m_number;
		return true;
	}
	void giveBack() {
		m_givenBack = true;
		m_offset -= m_line.size() + (m_ended ? 1 : 0);
		--m_number;
	}
	std::uint64_t offset() const { return m_offset; }
	std::uint64_t number() const { return m_number; }

private:
	std::istream& m_in;
	std::string m_line;
	bool m_ended = false;
	bool m_givenBack = false;
	std::uint64_t m_offset = 0;
	std::uint64_t m_number = 0;
};

/// Reads a text file's header into `found`; the reader then stands at the
/// first row. `echo` lets the header reader write a bad grid line to the
/// error stream, as it does for a file read by hand; a check that reads the
/// file ahead of the one that reports it keeps it back, so that the line is
/// shown once.
void readTextHeader(const ARX::Path& path, LineReader& lines, OUT::Zorivan5OutputData& found, bool echo) {
	std::string header, line;
	bool ended = false;
	while (lines.next(line, ended)) {
		if (!ended)
			throw failure(path, "its header ends without its last line end!");
		header += line + '\n';
		if (OUT::Zorivan5OutputData::isNumberLine(line)) {
			std::istringstream in(header);
			std::string errmsg, first, geometry;
			const bool read = echo ? found.readHeader(in, path, errmsg, false, nullptr)
			                       : std::getline(in, first) && found.parseHeader(in, geometry, errmsg, nullptr) &&
			                             found.parseGeometryData(geometry, errmsg, nullptr);
			if (!read)
				throw failure(path, "its header cannot be read! " + errmsg);
			// the empty lines after the number line belong to the header
			while (lines.next(line, ended))
				if (!line.empty() || !ended) {
					lines.giveBack();
					break;
				}
			return;
		}
	}
	throw failure(path, "its header ends before its ELEMENTS or SIDES line!");
}

/// A time read back against its output time: closer than the tolerance (0
/// for the exact binary times), or equal but for rounding.
bool sameTime(double found, double expected, double tolerance) {
	return std::fabs(found - expected) < tolerance ||
	       std::fabs(found - expected) <= 1e-12 * std::fabs(expected);
}

} // namespace

std::vector<double> ZorOutputs::rowTimes(const ZorOutputFile& outputFile, RowTimes rows, double restartTime,
                                         double fromTime) {
	std::vector<double> times = rowSeconds(outputFile, rows, restartTime, fromTime);
	const ARX::Unit unit = outputFile.fmt().m_timeUnit;
	static const ARX::Unit SECONDS("s");
	for (double& t : times)
		ARX::UnitList::instance().convert(SECONDS, unit, t);
	return times;
}

std::vector<double> ZorOutputs::rowSeconds(const ZorOutputFile& outputFile, RowTimes rows, double restartTime,
                                           double fromTime) {
	std::vector<double> times;
	if (rows == ROWS_NEVER)
		return times;
	ZorOutputGrid grid = outputFile.grid();
	grid.m_nextOutputTime = 0;
	const double last = restartTime + OUTPUT_TIME_TOLERANCE;
	// the start, then every output time of the grid up to the restart time;
	// a file created by a continued run holds the rows after its start
	for (double t = 0, previous = -1; t <= last && t > previous; previous = t, t = grid.nextOutputTime(t))
		if (fromTime > 0 ? t > fromTime + OUTPUT_TIME_TOLERANCE : t > 0 || rows == ROWS_FROM_START)
			times.push_back(t);
	return times;
}

bool ZorOutputs::rowTimeSpan(const ARX::Path& path, RowSpan& span) {
	ARX::RegularFileStream in(path.str());
	std::string first;
	if (!in || !std::getline(in, first) || first.compare(0, 23, "# Zorivan 5 Output file") != 0)
		return false;
	const bool binary = first.find("Zorivan 5 Output file - binary") != std::string::npos;
	in.clear();
	in.seekg(0);
	OUT::Zorivan5OutputData found;
	// the stamps of the first and the last complete row
	std::size_t rows = 0;
	double firstStamp = 0, lastStamp = 0;
	double lastPrecision = 0;
	try {
		if (binary) {
			std::string errmsg;
			if (!found.readBinaryHeader(in, path, errmsg, false, nullptr) || !in)
				return false;
			const std::size_t values =
			    found.m_spaceType == OUT::spaceType_t::SINGLE ? found.m_nums.size() : std::size_t(1);
			std::vector<double> record(values + 1);
			const std::streamsize size = static_cast<std::streamsize>(record.size() * sizeof(double));
			while (in.read(reinterpret_cast<char*>(record.data()), size) && in.gcount() == size) {
				if (!std::isfinite(record[0]))
					break;
				lastStamp = record[0];
				if (rows++ == 0)
					firstStamp = lastStamp;
			}
		}
		else {
			LineReader lines(in);
			readTextHeader(path, lines, found, false);
			std::string line;
			bool ended = false;
			// only rows that the writer completed: a line end closes them
			while (lines.next(line, ended) && ended) {
				const std::size_t begin = line.find_first_not_of(" \t");
				if (begin == std::string::npos)
					break;
				const std::size_t end = std::min(line.find_first_of(" \t", begin), line.size());
				double t = 0;
				if (!toTime(line.data() + begin, line.data() + end, t))
					break;
				lastStamp = t;
				if (rows++ == 0)
					firstStamp = lastStamp;
				lastPrecision = std::min(halfLastDigit(line.substr(begin, end - begin)), SIX_DIGITS * std::fabs(t));
			}
		}
	}
	catch (std::exception&) {
		return false;
	}
	if (rows == 0)
		return false;
	static const ARX::Unit SECONDS("s");
	try {
		const ARX::Unit unit(found.m_timeUnit);
		span.first = firstStamp;
		span.last = lastStamp;
		ARX::UnitList::instance().convert(unit, SECONDS, span.first);
		ARX::UnitList::instance().convert(unit, SECONDS, span.last);
		double precision = lastPrecision;
		ARX::UnitList::instance().convert(unit, SECONDS, precision);
		span.lastTolerance = std::max(OUTPUT_TIME_TOLERANCE, precision);
	}
	catch (std::exception&) {
		return false;
	}
	return true;
}

std::uint64_t ZorOutputs::continuedLength(const ARX::Path& path, const OUT::Zorivan5OutputData& expected,
                                          bool withGeometry, const std::vector<double>& times,
                                          const std::string& formerValueUnit) {
	ARX::RegularFileStream in(path.str());
	if (!in.is_open())
		throw failure(path, "it cannot be read: " + in.refusal() + "!");
	std::string first;
	std::getline(in, first);
	if (first.compare(0, 23, "# Zorivan 5 Output file") != 0)
		throw failure(path, "it is no result file (its first line is '" + shown(first) + "')!");
	const bool binary = first.find("Zorivan 5 Output file - binary") != std::string::npos;
	if (binary != expected.m_binary)
		throw failure(path, binary ? "it holds binary records, this run writes text!"
		                           : "it holds text records, this run writes binary ones!");
	in.clear();
	in.seekg(0);

	OUT::Zorivan5OutputData found;
	const std::size_t values =
	    expected.m_spaceType == OUT::spaceType_t::SINGLE ? expected.m_nums.size() : std::size_t(1);
	if (binary) {
		std::string errmsg;
		bool header = false;
		try {
			header = found.readBinaryHeader(in, path, errmsg, false, nullptr);
		}
		catch (std::exception& ex) {
			errmsg = ex.what();
		}
		const std::streamoff end = header && in ? std::streamoff(in.tellg()) : std::streamoff(-1);
		if (end < 0)
			throw failure(path, "its header cannot be read! " + errmsg);
		checkHeader(path, found, expected, withGeometry, formerValueUnit);
		std::vector<double> record(values + 1);
		const std::streamsize size = static_cast<std::streamsize>(record.size() * sizeof(double));
		std::uint64_t kept = static_cast<std::uint64_t>(end);
		for (std::size_t k = 0; k < times.size(); ++k) {
			if (!in.read(reinterpret_cast<char*>(record.data()), size) || in.gcount() != size)
				throw failure(path, ARX::FormatString("it ends at record %1, before the output time %2 %3!")
				                        .arg(static_cast<unsigned long>(k + 1))
				                        .arg(number(times[k]))
				                        .arg(expected.m_timeUnit)
				                        .str());
			if (!sameTime(record[0], times[k], 0))
				throw failure(path,
				              ARX::FormatString("record %1 holds the time %2 %3 where the output time %4 %3 "
				                                "is expected!")
				                  .arg(static_cast<unsigned long>(k + 1))
				                  .arg(number(record[0]))
				                  .arg(expected.m_timeUnit)
				                  .arg(number(times[k]))
				                  .str());
			kept += static_cast<std::uint64_t>(size);
		}
		return kept;
	}

	LineReader lines(in);
	readTextHeader(path, lines, found, !ARX::SilenceGuard::active());
	checkHeader(path, found, expected, withGeometry, formerValueUnit);
	std::uint64_t kept = lines.offset();
	std::string line;
	for (std::size_t k = 0; k < times.size(); ++k) {
		bool ended = true;
		if (!lines.next(line, ended))
			throw failure(path, ARX::FormatString("it ends at line %1, before the output time %2 %3!")
			                        .arg(static_cast<unsigned long>(lines.number() + 1))
			                        .arg(number(times[k]))
			                        .arg(expected.m_timeUnit)
			                        .str());
		const unsigned long n = static_cast<unsigned long>(lines.number());
		// the time, then the values, separated by blanks and tabs
		std::vector<std::pair<const char*, const char*>> words;
		const char* p = line.data();
		const char* const stop = p + line.size();
		while (p < stop) {
			while (p < stop && (*p == ' ' || *p == '\t'))
				++p;
			const char* begin = p;
			while (p < stop && *p != ' ' && *p != '\t')
				++p;
			if (begin < p)
				words.emplace_back(begin, p);
		}
		bool complete = ended && words.size() == values + 1;
		double t = 0, v = 0;
		for (std::size_t w = 0; complete && w < words.size(); ++w)
			complete = w == 0 ? toTime(words[w].first, words[w].second, t)
			                  : toNumber(words[w].first, words[w].second, v);
		if (!complete)
			throw failure(path, ARX::FormatString("line %1 ('%2') is no complete row of the time and %3 "
			                                      "value(s), as expected at the output time %4 %5!")
			                        .arg(n)
			                        .arg(shown(line))
			                        .arg(static_cast<unsigned long>(values))
			                        .arg(number(times[k]))
			                        .arg(expected.m_timeUnit)
			                        .str());
		const std::string timeText(words[0].first, words[0].second);
		if (!sameTime(t, times[k], std::min(halfLastDigit(timeText), SIX_DIGITS * std::fabs(t))))
			throw failure(path,
			              ARX::FormatString("line %1 holds the time %2 %3 where the output time %4 %3 is "
			                                "expected!")
			                  .arg(n)
			                  .arg(timeText)
			                  .arg(expected.m_timeUnit)
			                  .arg(number(times[k]))
			                  .str());
		kept = lines.offset();
	}
	return kept;
}

std::vector<ZorOutputs::ContinuedFile>
ZorOutputs::continuedFiles(const std::vector<ZorOutputFile>& outputFiles, const std::vector<RowTimes>& rows,
                           const ARX::Path& projectFile, const BalanceEquations& balanceEquations,
                           const ZorDisc& disc, const std::vector<MaterialDescription>& materials,
                           const std::vector<ZorElement>& elements, const std::vector<ZorSide>& sides,
                           double restartTime, const std::vector<double>& fromTimes) {
	const char* const FUNC_ID = "[ZorOutputs::continuedFiles]";
	std::vector<ContinuedFile> continued(outputFiles.size());
	for (std::size_t k = 0; k < outputFiles.size(); ++k) {
		const ZorOutputFile& outputFile = outputFiles[k];
		if (!createsFile(outputFile.fmt(), balanceEquations))
			continue;
		const ARX::Path path = outputFile.m_filePath.absolutePath();
		// something that is no regular file is there all the same: refused
		// when it is read back
		const ARX::RegularFileStream probe(path.str());
		continued[k].exists = probe.is_open() || probe.error() == 0;
		if (!continued[k].exists) {
			ARX::ARX_Message(
			    "Output file '" + path.str() +
			        "' does not exist: it is created and holds the rows of the output times after the "
			        "restart time.\n",
			    ARX::MSG_WARNING, FUNC_ID, 1);
			continue;
		}
		OUT::Zorivan5OutputData expected;
		const bool withGeometry = headerData(expected, outputFile, projectFile);
		if (withGeometry)
			fillGeometry(expected, disc, materials, elements, sides, FUNC_ID);
		const RowTimes r = k < rows.size() ? rows[k] : defaultRowTimes(outputFile.fmt());
		try {
			// an integral's header named the format's unit before it named the integral's
			const std::string& formerValueUnit = outputFile.fmt().m_valueUnit.name();
			continued[k].keep =
			    continuedLength(path, expected, withGeometry,
			                    rowTimes(outputFile, r, restartTime, k < fromTimes.size() ? fromTimes[k] : 0),
			                    integrates(outputFile.fmt()) ? formerValueUnit : std::string());
		}
		catch (ARX::Exception& ex) {
			throw ARX::Exception(ex, "Cannot continue output file '" + path.str() + "'!", FUNC_ID);
		}
	}
	return continued;
}

ZorOutputs::RowTimes ZorOutputs::defaultRowTimes(const ZorOutputFormat& format) {
	const bool field = format.m_type == ZorOutputFormat::FIELD;
	switch (format.m_timeType) {
	case ZorOutputFormat::TIME_NONE:
		return field ? ROWS_FROM_START : ROWS_AFTER_START;
	case ZorOutputFormat::TIME_INTEGRAL:
		return field ? ROWS_NEVER : ROWS_FROM_START;
	case ZorOutputFormat::TIME_MEAN:
		return field ? ROWS_NEVER : ROWS_AFTER_START;
	default:
		return ROWS_NEVER;
	}
}

} // namespace ZORIVAN

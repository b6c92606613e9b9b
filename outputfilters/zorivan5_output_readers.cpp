/*
 * Reads result files back. read() opens and measures the file, then chooses the CCD path from the
 * name, or the binary, C-file text or stream text path from the first line. Both text paths feed
 * their lines to HeaderParser, which collects the key values, the geometry text and the number
 * list; the geometry text is then parsed table by table in parseGeometryLines. The binary path
 * decodes fixed layouts, with counts checked against limits. Text and binary paths can run
 * generatePostprocInfo after the header, then read the records and finish in checkDataRead; read()
 * catches any exception and returns false with its message.
 */
#include "outputfilters/Zorivan5OutputData.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "arx/StringUtils.h"
#include "outputfilters/zorivan_output_lib_utils.h"

namespace ZORIVAN5_OUTPUT_FILE_FILTERS {

namespace {

// The text magic is part of the binary marker, so binary files pass the first check too and are
// told apart by the longer marker.
const char* const TEXT_MAGIC = "Zorivan 5 Output file";
const char* const BINARY_MARKER = "Zorivan 5 Output file - binary";

// A null notification object is allowed in all three helpers; nothing is reported then.
void notifyStr(ReadNotification* notify, const std::string& text) {
	if (notify != nullptr)
		notify->notify_str(text);
}

void notifyProgress(ReadNotification* notify, int value) {
	if (notify != nullptr)
		notify->notify_progress(value);
}

void notifyPlain(ReadNotification* notify) {
	if (notify != nullptr)
		notify->notify();
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

/// Reads a plain binary value; the caller tests the stream afterwards.
template <typename T> void readPod(std::istream& in, T& value) {
	// No check here: callers test the stream after one or several reads.
	in.read(reinterpret_cast<char*>(&value), sizeof(T));
}

/// A 32-bit count of a binary table, limited like every binary vector.
std::uint32_t readCount(std::istream& in) {
	// On a short read it returns 0 and leaves the stream failed, so the caller's next stream test
	// reports it. A count above MAX_BINARY_COUNT throws, and read() catches the exception.
	std::uint32_t n = 0;
	readPod(in, n);
	if (!in)
		return 0;
	if (n > MAX_BINARY_COUNT)
		throw std::runtime_error("[read_vector]  Currupt binary data!");
	return n;
}

/// Reads n records of GEOMETRY_RECORD_SIZE bytes; false when the stream ends early.
bool readRecords(std::istream& in, std::uint32_t n, std::vector<char>& bytes) {
	// Because counts are limited by readCount, the allocation here stays bounded.
	bytes.resize(static_cast<std::size_t>(n) * GEOMETRY_RECORD_SIZE);
	if (n > 0)
		in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
	return static_cast<bool>(in);
}

/// Decodes the common part of a 40-byte geometry record (padding ignored).
template <typename Record> void decodeRecord(const char* record, Record& r) {
	// The offsets mirror writeGeometryRecord: number at 0, x at 8, y at 16, column at 24, row at
	// 28. The caller decodes the tail at 32.
	std::memcpy(&r.m_n, record, 4);
	std::memcpy(&r.m_x, record + 8, 8);
	std::memcpy(&r.m_y, record + 16, 8);
	std::memcpy(&r.m_i, record + 24, 4);
	std::memcpy(&r.m_j, record + 28, 4);
}

/// One line of a C file of any length, without its line feed; false at the
/// end of the file when nothing was read.
bool readLine(std::FILE* file, std::string& line) {
	line.clear();
	char chunk[5000];
	// Lines longer than the chunk are joined from several fgets calls. A last line without a line
	// feed still counts as a line.
	while (std::fgets(chunk, sizeof(chunk), file) != nullptr) {
		line += chunk;
		if (!line.empty() && line.back() == '\n') {
			line.pop_back();
			return true;
		}
	}
	return !line.empty();
}

/// Whole word read as a number (the file-handle reader skips other words).
bool wordToNumber(const std::string& word, double& value) {
	const char* begin = word.c_str();
	char* end = nullptr;
	value = std::strtod(begin, &end);
	// The whole word must be a number: "1.5x" is rejected, and so is an empty word.
	return end != begin && *end == '\0';
}

/// State of the text header parser, shared by the stream and C-file readers.
class HeaderParser {
public:
	// The quantity and units are cleared so that complete() reports only what this header named.
	HeaderParser(Zorivan5OutputData& data, std::string& geometry) : m_data(data), m_geometry(geometry) {
		m_data.m_quantity.clear();
		m_data.m_valueUnit.clear();
		m_data.m_timeUnit.clear();
	}

	/// Handles one non-empty line; true when the number line ended the header.
	bool line(const std::string& line) {
		const bool numberLine = Zorivan5OutputData::isNumberLine(line);
		if (m_inGeometry && !numberLine) {
			m_geometry += line;
			m_geometry += '\n';
			return false;
		}
		if (!m_inGeometry && line[0] == '#') {
			keyLine(line);
			return false;
		}
		if (!numberLine && Zorivan5OutputData::isTableLine(line)) {
			m_inGeometry = true;
			m_geometry += line;
			m_geometry += '\n';
			return false;
		}
		if (numberLine) {
			readNumbers(line);
			return true;
		}
		return false;
	}

	bool inGeometry() const { return m_inGeometry; }

	/// True when the header named its quantity and value unit.
	bool complete() const { return !m_data.m_quantity.empty() && !m_data.m_valueUnit.empty(); }

private:
	void keyLine(const std::string& line) {
		std::size_t eq = line.find('=');
		std::string value;
		// The value starts two characters after '=', skipping the "= " written by writeKey. "#
		// QUANTITY      = Temperature" gives "Temperature".
		if (eq != std::string::npos && eq + 2 <= line.size())
			value = line.substr(eq + 2);
		if (contains(line, "PROJECT_FILE"))
			m_data.m_projectFile = value;
		else if (contains(line, "QUANTITY"))
			m_data.m_quantity = value;
		else if (contains(line, "SPACE_TYPE"))
			m_data.m_spaceType = string2spaceType(value);
		else if (contains(line, "TIME_TYPE"))
			m_data.m_timeType = string2timeType(value);
		else if (contains(line, "TYPE"))
			m_data.m_type = string2type(value);
		else if (contains(line, "VALUE_UNIT"))
			m_data.m_valueUnit = value;
		else if (contains(line, "TIME_UNIT"))
			m_data.m_timeUnit = value;
	}

	void readNumbers(const std::string& line) {
		m_data.m_nums.clear();
		std::size_t eq = line.find('=');
		// The number line always holds '=', since it begins with "ELEMENTS =" or "SIDES =".
		if (eq + 2 > line.size())
			return;
		std::istringstream numbers(line.substr(eq + 2));
		numbers.imbue(std::locale::classic());
		std::int32_t n;
		// Reading stops at the first word that is not a number. "ELEMENTS = 0 1 2 " gives {0, 1,
		// 2}.
		while (numbers >> n)
			m_data.m_nums.push_back(n);
	}

	Zorivan5OutputData& m_data;
	std::string& m_geometry;
	bool m_inGeometry = false;
};

} // namespace

bool Zorivan5OutputData::read(const ARX::Path& fname, bool headerOnly, std::string& errmsg, bool postproc,
                              ReadNotification* notify, bool useFileHandle) {
	// Every member is reset first, so nothing from an earlier file survives a failed read.
	clear();
	const std::string readError = "\nError reading output file '" + fname.str() + "'!";
	// The file is opened in binary mode so that the binary magic and records are read unchanged.
	// The size is measured once and kept in m_fileSize.
	std::ifstream in(fname.str(), std::ios_base::in | std::ios_base::binary);
	if (!in) {
		errmsg = "Can't open output file '" + fname.str() + "'!";
		return false;
	}
	in.seekg(0, std::ios_base::end);
	const std::streamoff size = in.tellg();
	m_fileSize = size > 0 ? static_cast<std::uint64_t>(size) : 0;
	in.seekg(0);

	// a damaged file must not take down the program that displays it: the
	// binary readers throw on impossible counts, so everything is caught here
	try {
		std::string lowerName = ARX::tolower_string(ARX::trim_copy(fname.str(), " \t"));
		// The name is trimmed and lowercased first, so "Climate.CCD " is read as CCD too.
		if (lowerName.size() >= 3 && lowerName.compare(lowerName.size() - 3, 3, "ccd") == 0) {
			if (!readCCD(in, headerOnly, errmsg)) {
				errmsg += readError;
				return false;
			}
			m_filename = fname;
			return true;
		}

		std::string firstLine;
		if (!std::getline(in, firstLine)) {
			errmsg = "Failed to read first line in output file!" + readError;
			return false;
		}
		if (!contains(firstLine, TEXT_MAGIC)) {
			errmsg = "Not a valid Zorivan output file!" + readError;
			return false;
		}
		std::size_t marker = firstLine.find(BINARY_MARKER);
		m_binary = marker != std::string::npos;
		if (m_binary) {
			// the line runs into the zero bytes of the magic and the header behind it
			std::string rest = firstLine.substr(marker + std::strlen(BINARY_MARKER));
			// The version is cut at the first zero byte and read as one word; "binary 5.0" gives
			// "5.0".
			rest = rest.substr(0, rest.find('\0'));
			std::istringstream(rest) >> m_binaryVersion;
		}

		if (m_binary) {
			// getline may have reached the end of the file, so the state is cleared before
			// rewinding. Both stream readers expect to stand at the first line or the magic.
			in.clear();
			in.seekg(0);
			if (!readBinaryHeader(in, fname, errmsg, postproc, notify) ||
			    (!headerOnly && !readData(in, errmsg, notify))) {
				errmsg += readError;
				return false;
			}
		}
		else if (useFileHandle) {
			notifyStr(notify, "\nReading output file in C-Style");
			// The C-file path opens the file a second time; the unique_ptr closes it on every
			// return.
			std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fname.str().c_str(), "rb"),
			                                                     &std::fclose);
			if (!file) {
				errmsg = "Can't open output file '" + fname.str() + "'!" + readError;
				return false;
			}
			if (!readHeader(file.get(), fname, errmsg, postproc, notify)) {
				errmsg += readError + "\n";
				return false;
			}
			if (!headerOnly && !readData(file.get(), errmsg, notify)) {
				errmsg += readError;
				return false;
			}
		}
		else {
			in.clear();
			in.seekg(0);
			if (!readHeader(in, fname, errmsg, postproc, notify) ||
			    (!headerOnly && !readData(in, errmsg, notify))) {
				errmsg += readError;
				return false;
			}
		}
	}
	catch (std::exception& ex) {
		errmsg = ex.what() + readError;
		return false;
	}
	// The path is stored only after a successful read.
	m_filename = fname;
	return true;
}

bool Zorivan5OutputData::readCCD(std::istream& in, bool headerOnly, std::string& errmsg) {
	std::string line;
	bool headerFound = false;
	// The first line that is neither empty nor a comment is the header, whatever it holds. Its
	// first word is dropped, and a missing second word leaves the value unit empty.
	while (!headerFound && std::getline(in, line)) {
		std::size_t first = line.find_first_not_of(" \t\r");
		if (first == std::string::npos || line[first] == '#')
			continue;
		std::istringstream words(line);
		std::string quantity;
		words >> quantity >> m_valueUnit;
		headerFound = true;
	}
	if (!headerFound) {
		errmsg += "Invalid input file format!\n";
		return false;
	}
	m_projectFile = "---";
	m_quantity = "---";
	m_type = type_t::FIELD;
	m_spaceType = spaceType_t::SINGLE;
	m_timeType = timeType_t::NONE;
	m_postProcType = 0;
	m_timeUnit = "d";
	// A header-only read stops here with no records. A full read of a file without data lines also
	// returns true with none, since checkDataRead is not called on this path.
	if (headerOnly)
		return true;

	while (std::getline(in, line)) {
		// comment lines are part of the CCD form anywhere in the file
		std::size_t first = line.find_first_not_of(" \t\r");
		if (first == std::string::npos || line[first] == '#')
			continue;
		std::string fields = line;
		// Colons become spaces, so "12 06:30:00 3.5" reads as day 12, hour 6, minute 30, second 0
		// and value 3.5.
		std::replace(fields.begin(), fields.end(), ':', ' ');
		std::istringstream words(fields);
		words.imbue(std::locale::classic());
		double day, hour, minute, second, value;
		if (!(words >> day >> hour >> minute >> second >> value)) {
			errmsg += "Invalid input file format!\n";
			errmsg += "Error in line: '" + line + "'\n";
			return false;
		}
		// Example: 12 + 6/24 + 30/1440 + 0 = 12.2708333 days.
		m_timePoints.push_back(day + hour / 24 + minute / 1440 + second / 86400);
		m_values.push_back(std::vector<double>(1, value));
	}
	return true;
}

bool Zorivan5OutputData::readHeader(std::istream& in, const ARX::Path& /*fname*/, std::string& errmsg,
                                    bool postproc, ReadNotification* notify) {
	std::string firstLine;
	// The first line is consumed here; the header parser starts at the second line.
	std::getline(in, firstLine);
	if (m_binary || contains(firstLine, BINARY_MARKER)) {
		errmsg = "Cannot read binary output files with this function. Call readBinaryHeader() instead!";
		return false;
	}
	std::string geometry;
	if (!parseHeader(in, geometry, errmsg, notify)) {
		errmsg += "\nFailed to parse header and geometry section!";
		return false;
	}
	// The geometry text collected by the header parser is parsed from a string stream.
	std::istringstream geometryText(geometry);
	if (!parseGeometryData(geometryText, errmsg, notify)) {
		errmsg += "\nError parsing geometry section in output file!";
		return false;
	}
	if (postproc)
		return generatePostprocInfo(errmsg);
	return true;
}

bool Zorivan5OutputData::readHeader(std::FILE* file, const ARX::Path& /*fname*/, std::string& errmsg,
                                    bool postproc, ReadNotification* notify) {
	const std::string location = "[Zorivan5OutputData::readHeader]";
	try {
		std::string firstLine;
		readLine(file, firstLine);
		if (m_binary || contains(firstLine, BINARY_MARKER)) {
			errmsg =
			    location +
			    "    Cannot read binary output files with this function. Call readBinaryHeader() instead!";
			return false;
		}
		// the geometry text cannot be longer than the file
		long here = std::ftell(file);
		std::uint64_t size = m_fileSize;
		if (here >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
			long end = std::ftell(file);
			if (end > 0)
				size = static_cast<std::uint64_t>(end);
			std::fseek(file, here, SEEK_SET);
		}
		// The extra byte holds the terminating zero.
		std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
		if (!parseHeader(file, buffer.data(), buffer.size(), notify)) {
			errmsg = location + "  Failed to parse header and geometry section!";
			return false;
		}
		notifyProgress(notify, 110);
		// The string stops at the first zero byte, which is the terminator written by parseHeader.
		if (!parseGeometryData(std::string(buffer.data()), errmsg, notify)) {
			errmsg += "\n" + location + "  Error parsing geometry section in output file!";
			return false;
		}
		notifyProgress(notify, 600);
		if (postproc && !generatePostprocInfo(errmsg))
			return false;
		notifyPlain(notify);
		return true;
	}
	catch (std::exception& ex) {
		errmsg = location + "  Failed to parse header and geometry section!\n" + ex.what();
		return false;
	}
}

bool Zorivan5OutputData::isNumberLine(const std::string& line) {
	// The prefix must start in the first column, so an indented "ELEMENTS =" does not end the
	// header.
	return line.compare(0, 10, "ELEMENTS =") == 0 || line.compare(0, 7, "SIDES =") == 0;
}

bool Zorivan5OutputData::isTableLine(const std::string& line) { return line.compare(0, 5, "TABLE") == 0; }

bool Zorivan5OutputData::parseHeader(std::istream& in, std::string& geometry, std::string& /*errmsg*/,
                                     ReadNotification* notify) {
	HeaderParser parser(*this, geometry);
	std::string line;
	unsigned int lines = 0;
	while (std::getline(in, line)) {
		// HeaderParser reads line[0], so empty lines must not reach it.
		if (line.empty())
			continue;
		if (++lines % 50 == 0)
			notifyPlain(notify);
		// Reaching the number line is not enough: the result is false unless the quantity and
		// value unit were also found. The end of the stream before the number line gives false
		// too.
		if (parser.line(line))
			return parser.complete();
	}
	return false;
}

bool Zorivan5OutputData::parseHeader(std::FILE* file, char* buffer, std::size_t bufferSize,
                                     ReadNotification* notify) {
	notifyStr(notify, "\n[Zorivan5OutputData::parseHeader]");
	std::string geometry;
	HeaderParser parser(*this, geometry);
	std::string line;
	bool done = false;
	while (!done && readLine(file, line)) {
		if (line.empty())
			continue;
		const bool wasInGeometry = parser.inGeometry();
		done = parser.line(line);
		if (!wasInGeometry && parser.inGeometry())
			notifyProgress(notify, 110);
		if (Zorivan5OutputData::isTableLine(line) && contains(line, "SIDES_GEOMETRY"))
			notifyProgress(notify, 200);
		// The check runs after each line, once that line has been added to the geometry text,
		// counting the terminating zero.
		if (geometry.size() + 1 > bufferSize)
			throw std::out_of_range("Too many data");
	}
	if (bufferSize > 0) {
		// The copy includes the terminating zero.
		std::memcpy(buffer, geometry.c_str(), geometry.size() + 1);
	}
	return done && parser.complete();
}

namespace {

/// Reads the text geometry tables line by line, up to the number line.
/// echoGridError also writes the offending line of a bad thickness to the
/// error stream (the stream reader's diagnostic for hand-edited files).
bool parseGeometryLines(Zorivan5OutputData& data, std::istream& in, std::string& errmsg,
                        ReadNotification* notify, bool echoGridError) {
	const std::string location = "[Zorivan5OutputData::parseGeometryData]  ";
	enum class Table { NONE, MATERIALS, GRID, ELEMENTS, SIDES };
	Table table = Table::NONE;
	unsigned int gridLine = 0;
	Grid& grid = data.m_grid;
	std::string line;
	while (std::getline(in, line)) {
		if (line.empty() || line[0] == '#')
			continue;
		if (Zorivan5OutputData::isNumberLine(line))
			break;
		if (Zorivan5OutputData::isTableLine(line)) {
			if (contains(line, "MATERIALS")) {
				table = Table::MATERIALS;
				data.m_materials.clear();
			}
			else if (contains(line, "GRID")) {
				table = Table::GRID;
				gridLine = 0;
				grid.clear();
			}
			else if (contains(line, "ELEMENT_GEOMETRY")) {
				table = Table::ELEMENTS;
				data.m_elementGeometry.clear();
			}
			else if (contains(line, "SIDES_GEOMETRY")) {
				table = Table::SIDES;
				data.m_sidesGeometry.clear();
			}
			else
				table = Table::NONE;
			notifyPlain(notify);
			continue;
		}
		std::istringstream row(line);
		row.imbue(std::locale::classic());
		switch (table) {
		case Table::NONE:
			break;
		case Table::MATERIALS: {
			MaterialDef m;
			std::uint32_t color = 0;
			// Every word after the id and colour becomes part of the name, each followed by a
			// space: "Brick wall" is stored as "Brick wall ".
			row >> m.m_id >> color;
			m.m_color = ARX::Color::fromTColor(static_cast<int>(color));
			std::string word;
			while (row >> word)
				m.m_name += word + ' ';
			data.m_materials.push_back(m);
			break;
		}
		case Table::GRID: {
			if (gridLine < 2) {
				const bool x = gridLine == 0;
				std::vector<double>& widths = x ? grid.m_dx : grid.m_dy;
				double w;
				// Widths are read up to the first word that is not a number. A zero width is
				// rejected; a line without widths is an error too.
				while (row >> w) {
					if (w == 0) {
						errmsg = location + (x ? "Zero element width in x direction"
						                       : "Zero element width in y direction");
						return false;
					}
					widths.push_back(w);
				}
				if (widths.empty()) {
					errmsg = location + (x ? "Missing element widths in x direction!"
					                       : "Missing element widths in y direction!");
					return false;
				}
			}
			else if (gridLine == 2) {
				double dz;
				if (!(row >> dz)) {
					errmsg = location + "Error reading grid data!";
					if (echoGridError)
						std::cerr << "last line was '" << ARX::printable_excerpt(line) << "'" << std::endl;
					return false;
				}
				grid.m_dz.assign(1, dz);
			}
			++gridLine;
			break;
		}
		case Table::ELEMENTS: {
			ElementGeometry e;
			// Rows must be numbered 0, 1, 2, … in order, since each number must equal the count
			// read so far. The generatePostprocInfo lookups rely on this.
			if (!(row >> e.m_n >> e.m_x >> e.m_y >> e.m_i >> e.m_j >> e.m_matNum) ||
			    e.m_n != data.m_elementGeometry.size()) {
				errmsg = location + "Currupt element table!";
				return false;
			}
			data.m_elementGeometry.push_back(e);
			break;
		}
		case Table::SIDES: {
			SidesGeometry s;
			if (!(row >> s.m_n >> s.m_x >> s.m_y >> s.m_i >> s.m_j >> s.m_direction) ||
			    s.m_n != data.m_sidesGeometry.size()) {
				errmsg = location + "Currupt sides table!";
				return false;
			}
			data.m_sidesGeometry.push_back(s);
			break;
		}
		}
	}
	// Line positions and centre coordinates are derived only after all tables are read, and only
	// for the axes that have widths.
	if (!grid.m_dx.empty())
		grid_lines(grid.m_dx, false, grid.m_xLines, &grid.m_xCoords);
	if (!grid.m_dy.empty())
		grid_lines(grid.m_dy, true, grid.m_yLines, &grid.m_yCoords);
	return true;
}

} // namespace

bool Zorivan5OutputData::parseGeometryData(std::istream& in, std::string& errmsg, ReadNotification* notify) {
	notifyStr(notify, "\n[Zorivan5OutputData::parseGeometryData]");
	// The stream variant also echoes a bad thickness line to std::cerr; the string variant does
	// not.
	if (!parseGeometryLines(*this, in, errmsg, notify, true))
		return false;
	setGeometryType();
	return true;
}

bool Zorivan5OutputData::parseGeometryData(const std::string& text, std::string& errmsg,
                                           ReadNotification* notify) {
	notifyStr(notify, "\n[Zorivan5OutputData::parseGeometryData]");
	std::istringstream in(text);
	if (!parseGeometryLines(*this, in, errmsg, notify, false))
		return false;
	setGeometryType();
	return true;
}

void Zorivan5OutputData::setGeometryType() {
	const Grid& g = m_grid;
	// A last thickness of 0 gives type 2. Otherwise, fewer than two columns or rows give 0, and
	// anything else gives 1. Without a grid the type is 0.
	if (!g.m_dz.empty() && g.m_dz.back() == 0)
		m_grid.m_geometryType = 2;
	else if (g.m_dx.size() < 2 || g.m_dy.size() < 2)
		m_grid.m_geometryType = 0;
	else
		m_grid.m_geometryType = 1;
}

bool Zorivan5OutputData::readBinaryHeader(std::istream& in, const ARX::Path& /*fname*/, std::string& errmsg,
                                          bool postproc, ReadNotification* notify) {
	const std::string location = "[Zorivan5OutputData::readBinaryHeader]  ";
	if (!in)
		return false;
	char magic[BINARY_MAGIC_SIZE];
	in.read(magic, BINARY_MAGIC_SIZE);
	// The fields are read in the order writeBinaryHeader writes them. The creation time is read
	// and then dropped.
	std::int32_t type = 0;
	readPod(in, type);
	m_type = static_cast<type_t>(type);
	read_path(in, m_projectFile);
	std::uint32_t created = 0;
	readPod(in, created);
	read_string(in, m_quantity);
	std::int32_t spaceType = 0;
	std::int32_t timeType = 0;
	readPod(in, spaceType);
	readPod(in, timeType);
	m_spaceType = static_cast<spaceType_t>(spaceType);
	m_timeType = static_cast<timeType_t>(timeType);
	read_string(in, m_valueUnit);
	read_string(in, m_timeUnit);
	std::uint32_t geometrySize = 0;
	readPod(in, geometrySize);
	// One stream test covers all the fixed fields read before it.
	if (!in) {
		errmsg = location + "Binary header data corrupt!";
		return false;
	}

	// The start lies behind the size slot, which matches the writer's size that excludes the slot.
	const std::streampos geometryStart = in.tellg();
	// files written without geometry (the library's own write does that for
	// integrals and single values) hold no block at all
	if (geometrySize == 0)
		setGeometryType();
	else if (!readBinaryGeometryData(in, errmsg, notify)) {
		if (errmsg.empty())
			errmsg = location + "Binary header data corrupt!";
		return false;
	}
	notifyPlain(notify);
	// The block must end exactly at start plus size. A stored size of 1000 requires the reader to
	// stand 1000 bytes behind the start.
	if (in.tellg() != geometryStart + std::streamoff(geometrySize)) {
		errmsg = location + "Size mismatch in geometry section!";
		return false;
	}

	const std::uint32_t count = readCount(in);
	m_nums.assign(count, 0);
	// The numbers are read raw, and readCount limits their count.
	if (count > 0)
		in.read(reinterpret_cast<char*>(m_nums.data()),
		        static_cast<std::streamsize>(count * sizeof(std::int32_t)));
	std::string end;
	if (!in) {
		errmsg = location + "Binary header data corrupt!";
		return false;
	}
	read_string(in, end);
	if (end != "HDR_END") {
		errmsg = location + "Binary header data corrupt!";
		return false;
	}
	// m_binary is set here so that readData reads binary records even when this method was called
	// directly.
	m_binary = true;
	if (postproc)
		return generatePostprocInfo(errmsg);
	return true;
}

bool Zorivan5OutputData::readBinaryGeometryData(std::istream& in, std::string& errmsg,
                                                ReadNotification* /*notify*/) {
	const std::string location = "[Zorivan5OutputData::readBinaryGeometryData]  ";
	std::uint32_t materials = 0;
	readPod(in, materials);
	if (!in)
		return false;
	// Materials have their own limit, MAX_BINARY_MATERIALS, lower than the general count limit.
	if (materials > MAX_BINARY_MATERIALS) {
		errmsg = "Number of materials in materials table > 1000, binary file probably corrupt!";
		return false;
	}
	m_materials.clear();
	for (std::uint32_t k = 0; k < materials; ++k) {
		MaterialDef m;
		std::uint32_t color = 0;
		readPod(in, m.m_id);
		readPod(in, color);
		m.m_color = ARX::Color::fromTColor(static_cast<int>(color));
		read_string(in, m.m_name);
		m_materials.push_back(m);
	}

	m_grid.clear();
	read_vector(in, m_grid.m_dx);
	read_vector(in, m_grid.m_dy);
	read_vector(in, m_grid.m_dz);
	// The binary reader rejects negative widths as well as zero.
	for (double w : m_grid.m_dx)
		if (w <= 0) {
			errmsg = location + "Zero or negative element width in x direction";
			return false;
		}
	for (double h : m_grid.m_dy)
		if (h <= 0) {
			errmsg = location + "Zero or negative element width in y direction";
			return false;
		}
	if (!m_grid.m_dx.empty())
		grid_lines(m_grid.m_dx, false, m_grid.m_xLines, &m_grid.m_xCoords);
	if (!m_grid.m_dy.empty())
		grid_lines(m_grid.m_dy, true, m_grid.m_yLines, &m_grid.m_yCoords);
	setGeometryType();

	std::vector<char> bytes;
	const std::uint32_t elements = readCount(in);
	// All records of a table are read as one block and then decoded.
	if (!readRecords(in, elements, bytes))
		return false;
	m_elementGeometry.assign(elements, ElementGeometry());
	for (std::uint32_t k = 0; k < elements; ++k) {
		const char* record = bytes.data() + k * GEOMETRY_RECORD_SIZE;
		decodeRecord(record, m_elementGeometry[k]);
		// The material number takes the 4 tail bytes.
		std::memcpy(&m_elementGeometry[k].m_matNum, record + 32, 4);
	}

	const std::uint32_t sides = readCount(in);
	if (!readRecords(in, sides, bytes))
		return false;
	m_sidesGeometry.assign(sides, SidesGeometry());
	for (std::uint32_t k = 0; k < sides; ++k) {
		const char* record = bytes.data() + k * GEOMETRY_RECORD_SIZE;
		decodeRecord(record, m_sidesGeometry[k]);
		// Any nonzero tail byte means true.
		m_sidesGeometry[k].m_direction = record[32] != 0;
	}
	// The stream state is the result; a block cut short gives false.
	return static_cast<bool>(in);
}

bool Zorivan5OutputData::readData(std::istream& in, std::string& errmsg, ReadNotification* notify) {
	// Records from an earlier call are dropped, so the result holds only this stream's records.
	m_timePoints.clear();
	m_values.clear();
	if (m_binary) {
		if (!readBinaryData(in, errmsg, notify))
			return false;
	}
	else if (!readTextData(in, errmsg, notify))
		return false;
	return checkDataRead(errmsg);
}

bool Zorivan5OutputData::readBinaryData(std::istream& in, std::string& errmsg, ReadNotification* notify) {
	// Each record is one time and one double per number: with 3 numbers, 32 bytes.
	const std::size_t n = m_nums.size();
	std::vector<double> row(n);
	for (;;) {
		notifyPlain(notify);
		double t;
		in.read(reinterpret_cast<char*>(&t), sizeof(t));
		// The data ends cleanly only when the time read gets no bytes at the end of the file.
		if (in.gcount() == 0 && in.eof())
			break;
		if (in)
			in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(n * sizeof(double)));
		// a record cut anywhere, also inside its time, is damaged data
		if (!in) {
			errmsg = "Corrupt binary data! Got enough data for " + std::to_string(m_timePoints.size()) +
			         " time points but not enough for the next one!";
			return false;
		}
		m_timePoints.push_back(t);
		// push_back copies row, so the one buffer is reused for every record.
		m_values.push_back(row);
	}
	return true;
}

bool Zorivan5OutputData::readTextData(std::istream& in, std::string& errmsg, ReadNotification* notify) {
	std::string line;
	int lines = 0;
	// Progress is reported only after lines that held more than one value, so files with one value
	// per line report their first line only. An abort request is checked at the same points.
	std::size_t previousValues = 2; // so that the first line is announced
	while (std::getline(in, line)) {
		if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#')
			continue;
		++lines;
		if (notify != nullptr && previousValues > 1) {
			notify->notify_progress(lines);
			if (notify->m_abort) {
				errmsg = "Reading aborted...";
				return false;
			}
		}
		std::istringstream words(line);
		std::string word;
		words >> word;
		// Words that are not numbers become 0 here. A line holding only a time fails with "Missing
		// values!".
		const double t = std::strtod(word.c_str(), nullptr);
		std::vector<double> row;
		while (words >> word)
			row.push_back(std::strtod(word.c_str(), nullptr));
		if (row.empty()) {
			errmsg = "Missing values!";
			return false;
		}
		previousValues = row.size();
		m_timePoints.push_back(t);
		m_values.push_back(row);
	}
	return true;
}

bool Zorivan5OutputData::readData(std::FILE* file, std::string& errmsg, ReadNotification* notify) {
	notifyStr(notify, "\n[Zorivan5OutputData::readData]");
	notifyStr(notify, "readData begin");
	m_timePoints.clear();
	m_values.clear();
	std::string line;
	while (readLine(file, line)) {
		std::istringstream words(line);
		std::string word;
		double t;
		// Lines whose first word is not a number are skipped. Words that are not numbers inside a
		// row are dropped, where the stream reader turns them into 0.
		if (words >> word && wordToNumber(word, t)) {
			std::vector<double> row;
			double v;
			while (words >> word)
				if (wordToNumber(word, v))
					row.push_back(v);
			// a time without values is dropped with its line, so that times
			// and value rows stay paired
			if (!row.empty()) {
				m_timePoints.push_back(t);
				m_values.push_back(row);
			}
		}
		notifyPlain(notify);
	}
	// A read error gives false with errmsg unchanged; read() then adds its own message.
	if (std::ferror(file))
		return false;
	notifyStr(notify, "\nreadData data read");
	return checkDataRead(errmsg);
}

bool Zorivan5OutputData::checkDataRead(std::string& errmsg) const {
	// A data section without any record is an error on every path that calls this check.
	if (m_timePoints.empty()) {
		errmsg = "Error reading data section!";
		return false;
	}
	// Only the first record is checked: for SINGLE data it must hold one value per number. With 3
	// numbers, a first row of 2 values fails.
	if (m_spaceType == spaceType_t::SINGLE && m_values.front().size() != m_nums.size()) {
		errmsg = "Output data size mismatch!";
		return false;
	}
	return true;
}

} // namespace ZORIVAN5_OUTPUT_FILE_FILTERS

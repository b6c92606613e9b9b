/*
 * Writes a result set in its text or binary file form. write() decides whether the geometry goes
 * along and then writes the records; writeHeader() checks the output type and hands over to the
 * text or binary header writer, and both of these call the matching geometry writer. Each geometry
 * writer checks a table just before writing it, so a missing table throws after the earlier tables
 * are already in the stream. The binary header reserves a 32-bit size slot, writes the geometry
 * and seeks back to fill it in. FormatGuard puts the caller's flags and fill character back after
 * the left-aligned, padded columns.
 */
#include "outputfilters/Zorivan5OutputData.h"

#include <cstring>
#include <ctime>
#include <iomanip>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "arx/InputOutput.h"
#include "outputfilters/zorivan_output_lib_utils.h"

namespace ZORIVAN5_OUTPUT_FILE_FILTERS {

namespace {

/// First line of a binary file; 36 characters, padded with zero bytes to 40.
const char* const BINARY_MAGIC = "# Zorivan 5 Output file - binary 5.0";

// Prefixes of the runtime_error texts from checkGeometry, so the message names the form that was
// being written.
const char* const TEXT_GEOMETRY_LOCATION = "[Zorivan5OutputData::writeGeometryData]  ";
const char* const BINARY_GEOMETRY_LOCATION = "[Zorivan5OutputData::writeBinaryGeometryData]  ";

/// Keeps the caller's number format: the tables align with std::left.
class FormatGuard {
public:
	// The flags and fill are saved here and restored by the destructor, so they come back even
	// when a geometry check throws out of the scope. Precision is not saved.
	explicit FormatGuard(std::ostream& out) : m_out(out), m_flags(out.flags()), m_fill(out.fill()) {}
	~FormatGuard() {
		m_out.flags(m_flags);
		m_out.fill(m_fill);
	}
	FormatGuard(const FormatGuard&) = delete;
	FormatGuard& operator=(const FormatGuard&) = delete;

private:
	std::ostream& m_out;
	std::ios_base::fmtflags m_flags;
	char m_fill;
};

/// "# " and the key left-aligned in 14 characters, then "= ".
void writeKey(std::ostream& out, const char* key) {
	// Only the key is padded, because setw applies to the next output alone. "TYPE" gives "# TYPE
	// = ". std::left stays set on the stream until a FormatGuard restores it.
	out << "# " << std::left << std::setw(14) << key << "= ";
}

/// The material colour as 0x00BBGGRR.
std::uint32_t colorValue(const MaterialDef& m) { return static_cast<std::uint32_t>(m.m_color.toTColor()); }

/// x and y of a centre with 12 significant digits, padded to 20 characters.
std::string coordinateField(double x, double y) {
	// The classic locale keeps '.' as the decimal mark whatever the global locale is. Without
	// std::fixed, precision 12 means 12 significant digits.
	std::ostringstream field;
	field.imbue(std::locale::classic());
	field.precision(12);
	// Example: x = 0.5, y = 1.25 gives "0.5      " (9 characters), a space and "1.25", 14
	// characters in all, which the padding below brings to 20. Longer texts are kept whole.
	field << std::left << std::setw(9) << x << ' ' << y;
	std::string text = field.str();
	if (text.size() < 20)
		text.resize(20, ' ');
	return text;
}

// Each caller sets one flag, for the table it is about to write. The grid counts as missing when
// any of dx, dy or dz is empty.
void checkGeometry(const Zorivan5OutputData& data, const char* location, bool materials, bool grid,
                   bool elements, bool sides) {
	const char* missing = nullptr;
	if (materials && data.m_materials.empty())
		missing = "Missing data in materials table!";
	else if (grid && (data.m_grid.m_dx.empty() || data.m_grid.m_dy.empty() || data.m_grid.m_dz.empty()))
		missing = "Missing or invalid grid data!";
	else if (elements && data.m_elementGeometry.empty())
		missing = "Missing element geometry data!";
	else if (sides && data.m_sidesGeometry.empty())
		missing = "Missing side geometry data!";
	if (missing != nullptr)
		throw std::runtime_error(std::string(location) + missing);
}

/// One 40-byte record: number, 4 bytes padding, x, y, column, row, then the
/// 8 bytes given by tail (material number or direction, zero padded).
void writeGeometryRecord(std::ostream& out, std::uint32_t n, double x, double y, std::uint32_t i,
                         std::uint32_t j, const void* tail, std::size_t tailSize) {
	// The record starts zeroed, so the padding bytes 4 to 7 and any unused tail bytes are written
	// as zeros.
	char record[GEOMETRY_RECORD_SIZE] = {};
	std::memcpy(record, &n, 4);
	std::memcpy(record + 8, &x, 8);
	std::memcpy(record + 16, &y, 8);
	std::memcpy(record + 24, &i, 4);
	std::memcpy(record + 28, &j, 4);
	std::memcpy(record + 32, tail, tailSize);
	out.write(record, GEOMETRY_RECORD_SIZE);
}

} // namespace

void Zorivan5OutputData::clear() {
	m_filename.clear();
	m_type = type_t::UNDEFINED;
	m_projectFile.clear();
	m_quantity.clear();
	m_spaceType = spaceType_t::UNDEFINED;
	m_timeType = timeType_t::UNDEFINED;
	m_valueUnit.clear();
	m_timeUnit.clear();
	m_binary = false;
	m_materials.clear();
	m_grid.clear();
	m_elementGeometry.clear();
	m_sidesGeometry.clear();
	m_nums.clear();
	m_timePoints.clear();
	m_values.clear();

	// 4 means the kind of data set is not determined; generatePostprocInfo sets the real value.
	m_postProcType = 4;
	m_elementMatrix.clear();
	m_numsMatrix.clear();
	m_iMin = m_jMin = m_iMax = m_jMax = 0;
	m_xLeft = m_yTop = m_xRight = m_yBottom = 0;
	m_constructionLines.clear();
	m_boundaryLines.clear();

	m_fileSize = 0;
	m_binaryVersion.clear();
}

bool Zorivan5OutputData::writeHeader(std::ostream& out, bool withGeometry, std::string& errmsg) const {
	// The number line keyword ("ELEMENTS" or "SIDES") and the post-processing both depend on the
	// type, so only FIELD and FLUX are accepted.
	if (m_type != type_t::FIELD && m_type != type_t::FLUX) {
		errmsg = "Output type (field or flux output) not specified.";
		return false;
	}
	if (m_binary)
		writeBinaryHeader(out, withGeometry);
	else
		writeTextHeader(out, withGeometry);
	// a full disk shows only when the buffer is flushed: never report a
	// header as written that is not in the file
	if (!out) {
		errmsg = "Error writing output file header!";
		return false;
	}
	return true;
}

void Zorivan5OutputData::writeTextHeader(std::ostream& out, bool withGeometry) const {
	{
		// The guard sits in its own block, so the key lines' formatting is undone before the
		// geometry writer and the number line run.
		FormatGuard guard(out);
		out << "# Zorivan 5 Output file\n";
		writeKey(out, "TYPE");
		out << m_type << '\n';
		writeKey(out, "PROJECT_FILE");
		out << m_projectFile.str() << '\n';
		writeKey(out, "CREATED");
		out << created_time_text(std::time(nullptr));
		writeKey(out, "QUANTITY");
		out << m_quantity << '\n';
		writeKey(out, "SPACE_TYPE");
		out << m_spaceType << '\n';
		writeKey(out, "TIME_TYPE");
		out << m_timeType << '\n';
		writeKey(out, "VALUE_UNIT");
		out << m_valueUnit << '\n';
		writeKey(out, "TIME_UNIT");
		out << m_timeUnit << '\n';
		// The empty line ends the key block. The text parsers skip empty lines, so it is not
		// needed for reading.
		out << '\n';
		out.flush();
	}
	if (withGeometry)
		writeGeometryData(out);
	// Without geometry the list is written as the single number 0 instead of m_nums, and the text
	// reader then reads m_nums as {0}.
	out << (m_type == type_t::FIELD ? "ELEMENTS = " : "SIDES = ");
	if (withGeometry) {
		for (std::int32_t n : m_nums)
			out << n << ' ';
		out << "\n\n";
	}
	else
		out << "0\n\n\n";
	out.flush();
}

void Zorivan5OutputData::writeGeometryData(std::ostream& out) const {
	FormatGuard guard(out);
	out << std::left;

	checkGeometry(*this, TEXT_GEOMETRY_LOCATION, true, false, false, false);
	out << "TABLE  MATERIALS\n";
	for (const MaterialDef& m : m_materials)
		out << std::setw(10) << m.m_id << ' ' << std::setw(10) << colorValue(m) << ' ' << m.m_name << '\n';
	out << '\n';

	checkGeometry(*this, TEXT_GEOMETRY_LOCATION, false, true, false, false);
	out << "TABLE  GRID\n";
	for (double dx : m_grid.m_dx)
		out << dx << ' ';
	out << '\n';
	for (double dy : m_grid.m_dy)
		out << dy << ' ';
	out << '\n';
	// Only the first thickness is written, and the text reader stores it as the only m_dz entry.
	out << m_grid.m_dz.front() << '\n';

	checkGeometry(*this, TEXT_GEOMETRY_LOCATION, false, false, true, false);
	out << "\nTABLE  ELEMENT_GEOMETRY\n";
	for (const ElementGeometry& e : m_elementGeometry)
		out << std::setw(8) << e.m_n << ' ' << coordinateField(e.m_x, e.m_y) << "\t " << std::setw(5) << e.m_i
		    << ' ' << std::setw(5) << e.m_j << ' ' << e.m_matNum << '\n';

	checkGeometry(*this, TEXT_GEOMETRY_LOCATION, false, false, false, true);
	out << "\nTABLE  SIDES_GEOMETRY\n";
	for (const SidesGeometry& s : m_sidesGeometry)
		out << std::setw(8) << s.m_n << ' ' << coordinateField(s.m_x, s.m_y) << "\t " << std::setw(6) << s.m_i
		    << ' ' << std::setw(6) << s.m_j << ' ' << std::setw(5) << (s.m_direction ? "1" : "0") << '\n';
	out << '\n';
	out.flush();
}

void Zorivan5OutputData::writeBinaryHeader(std::ostream& out, bool withGeometry) const {
	char magic[BINARY_MAGIC_SIZE] = {};
	// The magic is copied into a zeroed BINARY_MAGIC_SIZE buffer, so the bytes after its text are
	// zeros.
	std::memcpy(magic, BINARY_MAGIC, std::strlen(BINARY_MAGIC));
	out.write(magic, BINARY_MAGIC_SIZE);
	ARX::write_binary(out, static_cast<std::int32_t>(m_type));
	// The project path is always stored absolute in the binary form. The creation time is
	// truncated to 32 bits.
	write_string(out, m_projectFile.absolutePath().str());
	ARX::write_binary(out, static_cast<std::uint32_t>(std::time(nullptr)));
	write_string(out, m_quantity);
	ARX::write_binary(out, static_cast<std::int32_t>(m_spaceType));
	ARX::write_binary(out, static_cast<std::int32_t>(m_timeType));
	write_string(out, m_valueUnit);
	write_string(out, m_timeUnit);

	// the size of the geometry block is known only after writing it
	const std::streampos sizePos = out.tellp();
	ARX::write_binary(out, std::uint32_t(0));
	if (withGeometry) {
		writeBinaryGeometryData(out);
		const std::streampos endPos = out.tellp();
		// A stream whose positions cannot be told is marked failed, so writeHeader reports an
		// error instead of leaving a wrong size.
		if (sizePos == std::streampos(-1) || endPos == std::streampos(-1))
			out.setstate(std::ios_base::failbit);
		else {
			out.seekp(sizePos);
			// The size excludes the 4-byte slot itself. A 1000-byte block gives endPos = sizePos +
			// 1004 and stores 1000, which matches the reader, whose start position lies behind the
			// slot. Without geometry the slot stays 0, and the reader takes 0 to mean there is no
			// block.
			ARX::write_binary(out, static_cast<std::uint32_t>(endPos - sizePos - 4));
			out.seekp(endPos);
		}
	}

	ARX::write_binary(out, static_cast<std::uint32_t>(m_nums.size()));
	for (std::int32_t n : m_nums)
		ARX::write_binary(out, n);
	// The reader requires this terminator and reports a corrupt header when it differs.
	write_string(out, "HDR_END");
	out.flush();
}

void Zorivan5OutputData::writeBinaryGeometryData(std::ostream& out) const {
	checkGeometry(*this, BINARY_GEOMETRY_LOCATION, true, false, false, false);
	ARX::write_binary(out, static_cast<std::uint32_t>(m_materials.size()));
	for (const MaterialDef& m : m_materials) {
		ARX::write_binary(out, m.m_id);
		ARX::write_binary(out, colorValue(m));
		write_string(out, m.m_name);
	}

	checkGeometry(*this, BINARY_GEOMETRY_LOCATION, false, true, false, false);
	ARX::write_vector_binary(out, m_grid.m_dx);
	ARX::write_vector_binary(out, m_grid.m_dy);
	ARX::write_vector_binary(out, m_grid.m_dz);

	checkGeometry(*this, BINARY_GEOMETRY_LOCATION, false, false, true, false);
	ARX::write_binary(out, static_cast<std::uint32_t>(m_elementGeometry.size()));
	for (const ElementGeometry& e : m_elementGeometry)
		writeGeometryRecord(out, e.m_n, e.m_x, e.m_y, e.m_i, e.m_j, &e.m_matNum, sizeof(e.m_matNum));

	checkGeometry(*this, BINARY_GEOMETRY_LOCATION, false, false, false, true);
	ARX::write_binary(out, static_cast<std::uint32_t>(m_sidesGeometry.size()));
	for (const SidesGeometry& s : m_sidesGeometry) {
		// The direction takes one byte; the other 7 tail bytes stay zero.
		const unsigned char direction = s.m_direction ? 1 : 0;
		writeGeometryRecord(out, s.m_n, s.m_x, s.m_y, s.m_i, s.m_j, &direction, 1);
	}
}

bool Zorivan5OutputData::write(std::ostream& out, std::string& errmsg) const {
	// Integral results and a single number carry no geometry, and the header then holds the 0
	// number line or an empty geometry slot.
	const bool withGeometry = !(m_spaceType == spaceType_t::INTEGRAL || m_nums.size() == 1);
	if (!writeHeader(out, withGeometry, errmsg))
		return false;
	FormatGuard guard(out);
	for (std::size_t i = 0; i < m_timePoints.size(); ++i) {
		static const std::vector<double> noValues;
		// A time without a matching value row is written alone, with no values.
		const std::vector<double>& row = i < m_values.size() ? m_values[i] : noValues;
		if (m_binary) {
			ARX::write_binary(out, m_timePoints[i]);
			// Binary record: the time, then the raw doubles of the row, with no count; the reader
			// takes the record length from m_nums.size().
			out.write(reinterpret_cast<const char*>(row.data()),
			          static_cast<std::streamsize>(row.size() * sizeof(double)));
		}
		else {
			// Text record: the time left-aligned in 12 characters, " \t", then each value in 15
			// characters and a space.
			out << std::left << std::setw(12) << m_timePoints[i] << " \t";
			for (double v : row)
				out << std::setw(15) << v << ' ';
			out << '\n';
			out.flush();
		}
	}
	out.flush();
	if (!out) {
		errmsg = "Error writing output data records!";
		return false;
	}
	return true;
}

} // namespace ZORIVAN5_OUTPUT_FILE_FILTERS

/*
 * Keeps a material's specimen geometries and measured sample series in two maps keyed by name,
 * filled from geometry text or from a binary stream. writeBinary and readBinary share one layout:
 * a geometry count and its records, then an experiment count and, for each experiment, its
 * samples, each with a tag, x values and a count-prefixed series. Both must list the geometry
 * arrays in the same order: widths, heights, then lengths. readBinary parses into local maps and
 * merges only after the whole stream has been read, while readGeometry writes into m_geometries
 * after every line.
 */
#include "mm/MM_MeasuredData.h"

#include <istream>
#include <ostream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/InputOutput.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "mm/MM_KeywordList.h"

namespace MM {

void MeasuredData::clear() {
	MaterialFunctionBase::clear();
	m_experiments.clear();
	m_geometries.clear();
}

void MeasuredData::writeBinary(std::ostream& out) const {
	// The count comes first as a 64-bit number, so the reader can check it against the limit
	// before reading any record.
	ARX::write_binary(out, static_cast<std::uint64_t>(m_geometries.size()));
	for (const auto& g : m_geometries) {
		ARX::write_string_binary(out, g.first);
		// The flag takes one byte, 1 for cylindric and 0 otherwise; readBinary treats any non-zero
		// byte as cylindric.
		ARX::write_binary(out, static_cast<std::uint8_t>(g.second.cylindric ? 1 : 0));
		// The three fixed arrays of four doubles carry no count, and their order here (widths,
		// heights, lengths) differs from the field order of GeometryData, so readBinary must
		// follow this order.
		for (double v : g.second.widths)
			ARX::write_binary(out, v);
		for (double v : g.second.heights)
			ARX::write_binary(out, v);
		for (double v : g.second.lengths)
			ARX::write_binary(out, v);
	}
	ARX::write_binary(out, static_cast<std::uint64_t>(m_experiments.size()));
	for (const auto& e : m_experiments) {
		ARX::write_string_binary(out, e.first);
		ARX::write_binary(out, static_cast<std::uint64_t>(e.second.size()));
		for (const DataSample& s : e.second) {
			ARX::write_binary(out, s.tag);
			s.x.writeBinary(out);
			// The series gets its own count, so the samples of one experiment may hold series of
			// different lengths.
			ARX::write_binary(out, static_cast<std::uint64_t>(s.series.size()));
			for (const ARX::UnitVector& v : s.series)
				v.writeBinary(out);
		}
	}
}

namespace {

/// Reads a count and refuses one beyond the binary read limit, so that a
/// corrupt file cannot make the reader allocate or loop without end.
std::uint64_t readCount(std::istream& in, const char* location) {
	std::uint64_t count = 0;
	ARX::read_binary(in, count, location);
	// Any count above the limit throws before anything is sized from it, such as a count read from
	// garbage bytes.
	if (count > ARX::BINARY_READ_LIMIT)
		throw ARX::Exception(ARX::FormatString("Count %1 exceeds the limit of %2 entries.")
		                         .arg(static_cast<unsigned long>(count))
		                         .arg(ARX::BINARY_READ_LIMIT),
		                     location);
	return count;
}

} // namespace

void MeasuredData::readBinary(std::istream& in) {
	const char* const location = "[MeasuredData::readBinary]";
	// read everything first: a truncated stream changes nothing
	std::map<std::string, GeometryData> geometries;
	std::map<std::string, std::vector<DataSample>> experiments;
	// Each geometry record has a fixed size after its name, so only this count needs a check.
	std::uint64_t count = readCount(in, location);
	for (std::uint64_t i = 0; i < count; ++i) {
		std::string name;
		ARX::read_string_binary(in, name, ARX::BINARY_READ_LIMIT);
		GeometryData g;
		std::uint8_t cylindric = 0;
		ARX::read_binary(in, cylindric, location);
		g.cylindric = cylindric != 0;
		for (double& v : g.widths)
			ARX::read_binary(in, v, location);
		for (double& v : g.heights)
			ARX::read_binary(in, v, location);
		for (double& v : g.lengths)
			ARX::read_binary(in, v, location);
		// A name repeated within the stream keeps its last record.
		geometries[name] = g;
	}
	count = readCount(in, location);
	for (std::uint64_t i = 0; i < count; ++i) {
		std::string name;
		ARX::read_string_binary(in, name, ARX::BINARY_READ_LIMIT);
		const std::uint64_t sampleCount = readCount(in, location);
		// The samples are allocated up front from the checked count, so at most BINARY_READ_LIMIT
		// default samples are created before any of them is read.
		std::vector<DataSample> samples(static_cast<std::size_t>(sampleCount));
		for (DataSample& s : samples) {
			ARX::read_binary(in, s.tag, location);
			s.x.readBinary(in);
			// Each series is sized from its own checked count before its vectors are read.
			s.series.resize(static_cast<std::size_t>(readCount(in, location)));
			for (ARX::UnitVector& v : s.series)
				v.readBinary(in);
		}
		// The swap moves the read list into the local map without a copy; a repeated experiment
		// name keeps the later list.
		experiments[name].swap(samples);
	}
	// Only now do the members change: names absent from the stream stay as they were, and
	// same-named geometries are overwritten.
	for (auto& g : geometries)
		m_geometries[g.first] = g.second;
	// The swap empties the local vectors, which are discarded anyway.
	for (auto& e : experiments)
		m_experiments[e.first].swap(e.second);
}

void MeasuredData::readGeometry(const std::string& text) {
	const char* const location = "[MeasuredData::readGeometry]  ";
	std::string specimen;
	GeometryData g;
	try {
		std::vector<std::string> lines;
		ARX::explode(text, lines, '\n');
		for (const std::string& line : lines) {
			std::string keyword, value;
			// A line that extract_keyword cannot split aborts the whole text; entries already
			// stored stay.
			if (!ARX::extract_keyword(line, keyword, value))
				throw ARX::Exception(ARX::FormatString("Expected keyword, got '%1'!").arg(line), location);
			if (!KeywordList::KeywordExists("MeasuredData::GeometryKeys", keyword)) {
				ARX::ARX_Message(
				    ARX::FormatString("Invalid Keyword found in geometry section : %1").arg(keyword),
				    ARX::MSG_WARNING, location, 2);
				continue;
			}
			// Blanks, tabs and carriage returns are trimmed, so text with CRLF line ends parses
			// the same.
			ARX::trim(value, " \t\r");
			const int key = KeywordList::Enumeration("MeasuredData::GeometryKeys", keyword);
			// keyword values: 0 SPECIMEN, 1 CYLINDRIC, 2-5 WIDTH_i, 6-9 LENGTH_i, 10-13 HEIGHT_i
			if (key == 0) {
				// When a new SPECIMEN line comes, the current record is stored under the old name;
				// g is not reset, so the new specimen inherits every value not set again.
				if (!specimen.empty())
					m_geometries[specimen] = g;
				specimen = value;
			}
			else if (key == 1)
				g.cylindric = ARX::string2val<bool>(value);
			else if (key >= 2 && key <= 5)
				g.widths[key - 2] = ARX::string2val<double>(value);
			else if (key >= 6 && key <= 9)
				g.lengths[key - 6] = ARX::string2val<double>(value);
			else if (key >= 10 && key <= 13)
				g.heights[key - 10] = ARX::string2val<double>(value);
			// Storing after every line keeps the last specimen without a closing keyword. Values
			// given before the first SPECIMEN line collect in g and go to that first specimen,
			// e.g. a width line followed by "SPECIMEN = A" gives A that width.
			if (!specimen.empty())
				m_geometries[specimen] = g;
		}
	}
	catch (ARX::Exception& ex) {
		// The inner exception is kept and the message adds the section context.
		throw ARX::Exception(
		    ex, ARX::FormatString("Error reading material geometry section!\n%1").arg(ex.what()), location);
	}
	catch (std::exception& ex) {
		// Any other std::exception becomes an ARX::Exception with the same text.
		throw ARX::Exception(ex.what(), location);
	}
}

} // namespace MM

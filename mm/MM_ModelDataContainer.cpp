/*
 * Parses one [MODEL] block into a model type, a keyword-to-text parameter map and named linear
 * splines, and writes the block back in the same keyword layout. Both read overloads split each
 * line at its first '=' through splitKeywordLine. A FUNCTION line takes the next two lines as the
 * spline's x and y data, and every other keyword goes to setValue. Reading adds to what the maps
 * already hold, replaces same-named entries with a progress message, and rethrows any failure
 * wrapped as a model data error. write emits nothing while empty() holds.
 */
#include "mm/MM_ModelDataContainer.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "mm/MM_SectionWriting.h"

namespace MM {

namespace {

const char* const READ_LOCATION = "[ModelDataContainer::read]";

/// True when the text holds a control byte (below 32, or 127).
bool holdsControlByte(const std::string& text) {
	// A tab (9) counts as a control byte as well, so a keyword with an inner tab is refused.
	return std::any_of(text.begin(), text.end(), [](char c) {
		// The cast to unsigned char keeps bytes 128 to 255 from turning negative and passing as
		// control bytes.
		const unsigned char u = static_cast<unsigned char>(c);
		return u < 32 || u == 127;
	});
}

/// Splits a keyword line at its first "="; throws when there is none, the
/// keyword holds a control byte or the value is empty. A keyword becomes a
/// key of the block and is written back; a control byte would not survive
/// that: a zero byte ends the keyword early and turns "FUNCTION\0" into a
/// function header.
void splitKeywordLine(const std::string& line, std::string& keyword, std::string& value) {
	if (!ARX::extract_keyword(line, keyword, value) || holdsControlByte(keyword))
		throw ARX::Exception(ARX::FormatString("Expected keyword, got '%1'!").arg(line), READ_LOCATION);
	// The value is trimmed before the test, so "KEY =   " counts as empty and throws.
	ARX::trim(value, " \t\r");
	if (value.empty())
		throw ARX::Exception(ARX::FormatString("Missing value for keyword '%1'!").arg(keyword),
		                     READ_LOCATION);
}

} // namespace

void ModelDataContainer::setValue(const std::string& keyword, const std::string& value) {
	// TYPE never enters m_strings, and a repeated TYPE replaces the old one without a message.
	if (keyword == "TYPE") {
		m_type = value;
		return;
	}
	// A duplicate is only reported at progress level; the later value wins.
	if (m_strings.find(keyword) != m_strings.end())
		ARX::ARX_Message(ARX::FormatString("Duplicate definition of parameter '%1' within model data block. "
		                                   "Overwriting previous definition.\n")
		                     .arg(keyword),
		                 ARX::MSG_PROGRESS, READ_LOCATION, 2);
	m_strings[keyword] = value;
}

void ModelDataContainer::readFunction(const std::string& name, const std::string& xLine,
                                      const std::string& yLine) {
	if (m_functions.find(name) != m_functions.end())
		ARX::ARX_Message(ARX::FormatString("Duplicate definition of function '%1' within model data block. "
		                                   "Overwriting previous definition.\n")
		                     .arg(name),
		                 ARX::MSG_PROGRESS, READ_LOCATION, 2);
	try {
		// operator[] creates the entry for a new name; for a known name the existing spline is
		// read over in place.
		m_functions[name].read(xLine, yLine);
	}
	catch (ARX::Exception& ex) {
		// The inner exception is kept and the function name is added, so a bad data line can be
		// traced.
		throw ARX::Exception(ex, ARX::FormatString("Error reading data for function '%1'.").arg(name),
		                     READ_LOCATION);
	}
}

void ModelDataContainer::read(const std::vector<std::string>& lines) {
	try {
		for (std::size_t i = 0; i < lines.size(); ++i) {
			const std::string& line = lines[i];
			// This is a substring test, so any line containing "[MODEL]" is skipped, even with
			// other text around it.
			if (line.find("[MODEL]") != std::string::npos)
				continue;
			std::string keyword, value;
			splitKeywordLine(line, keyword, value);
			if (keyword == "FUNCTION") {
				if (i + 2 >= lines.size())
					throw ARX::Exception(
					    ARX::FormatString("Error reading data for function '%1'.").arg(value), READ_LOCATION);
				readFunction(value, lines[i + 1], lines[i + 2]);
				// Together with the loop's ++i, this skips both data lines.
				i += 2;
			}
			else
				setValue(keyword, value);
		}
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading model data!", READ_LOCATION);
	}
}

void ModelDataContainer::read(const std::string& text) {
	std::istringstream in(text);
	std::string line;
	try {
		// No line is skipped here: every line, including a header line, goes to splitKeywordLine.
		while (std::getline(in, line)) {
			std::string keyword, value;
			splitKeywordLine(line, keyword, value);
			if (keyword == "FUNCTION") {
				// missing lines read as empty text and fail in the spline reader
				std::string xLine, yLine;
				// At the end of the text, getline leaves these strings empty.
				std::getline(in, xLine);
				std::getline(in, yLine);
				readFunction(value, xLine, yLine);
			}
			else
				setValue(keyword, value);
		}
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading model data!", READ_LOCATION);
	}
}

void ModelDataContainer::write(std::ostream& out, unsigned int indent) const {
	if (empty())
		return;
	const std::string I(indent, ' ');
	const std::string J(indent + 2, ' ');
	out << I << "[MODEL]\n";
	// The output order is TYPE, then the parameters sorted by keyword, then the functions sorted
	// by name, which may differ from the order read.
	if (!m_type.empty())
		write_keyword(out, J, 24, "TYPE") << m_type << std::endl;
	for (const auto& entry : m_strings) {
		// An entry with an empty name is not written.
		if (entry.first.empty())
			continue;
		write_keyword(out, J, 24, entry.first.c_str()) << entry.second << '\n';
	}
	for (const auto& entry : m_functions) {
		if (entry.first.empty())
			continue;
		write_spline(out, J, 24, entry.second, entry.first);
	}
}

std::string ModelDataContainer::strings(const std::string& keyword) const {
	const auto it = m_strings.find(keyword);
	return it == m_strings.end() ? std::string() : it->second;
}

bool ModelDataContainer::empty() const {
	// A block with TYPE "GAUSS" but no parameters or functions counts as empty, and so does one
	// with parameters but no TYPE; write drops both.
	return m_type.empty() || (m_strings.empty() && m_functions.empty());
}

void ModelDataContainer::clear() {
	m_type.clear();
	m_strings.clear();
	m_functions.clear();
}

bool operator==(const ModelDataContainer& a, const ModelDataContainer& b) {
	// Checking the size first lets the loop walk both sorted maps in step without running past the
	// end of b.
	if (a.m_type != b.m_type || a.m_strings != b.m_strings || a.m_functions.size() != b.m_functions.size())
		return false;
	for (auto ia = a.m_functions.begin(), ib = b.m_functions.begin(); ia != a.m_functions.end(); ++ia, ++ib) {
		// Splines are compared by their points only.
		if (ia->first != ib->first || ia->second.m_x != ib->second.m_x || ia->second.m_y != ib->second.m_y)
			return false;
	}
	return true;
}

} // namespace MM

/*
 * Holds one VOC record: an identifier, two free texts, molar mass, liquid density, and temperature
 * tables for saturation density and diffusion coefficient in air. read() takes an entry's lines by
 * position and write() emits the same layout; isWritable() checks that a record survives this
 * round trip. rhosat() and Dair() treat a one-point table as a constant and interpolate otherwise.
 */
#include "pollutant/VocData.h"

#include <cmath>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "arx/StringUtils.h"
#include "pollutant/PollutantDatabase.h"

namespace POLLUTANT_LIB {

namespace {

/// A free text line: trimmed, and empty where the database says "undefined".
std::string freeText(const std::string& line) {
	std::string text = ARX::trim_copy(line);
	// The reverse of write(), which stores an empty text as this keyword.
	return text == ID_UNDEFINED ? std::string() : text;
}

/// Whether a table written by LinearSpline::write reads back: at least one
/// point, finite numbers, strictly increasing temperatures.
bool tableReadsBack(const ARX::LinearSpline& table) {
	const std::vector<double>& x = table.m_x;
	const std::vector<double>& y = table.m_y;
	if (x.empty() || x.size() != y.size())
		return false;
	for (std::size_t i = 0; i < x.size(); ++i) {
		if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
			return false;
		// Example: temperatures {283, 293} pass, while {293, 293} fail because equal neighbours
		// are not strictly increasing.
		if (i > 0 && !(x[i - 1] < x[i]))
			return false;
	}
	return true;
}

} // namespace

void VocData::clear() {
	m_name.clear();
	m_text1.clear();
	m_text2.clear();
	// A tiny negative value marks an unset number, so init's M > 0 check rejects a record whose
	// molar mass was never read.
	m_M = -1e-100;
	m_rhoLiquid = -1e-100;
	m_rhosat.clear();
	m_Dair.clear();
}

bool VocData::init() {
	std::string errmsg;
	// Both splines are built even when the first fails; their messages are dropped and only the
	// combined result is returned.
	const bool rhosatValid = m_rhosat.makeSpline(errmsg);
	const bool dairValid = m_Dair.makeSpline(errmsg);
	return rhosatValid && dairValid;
}

double VocData::rhosat(double T) const {
	if (m_rhosat.m_x.empty())
		throw std::runtime_error("[VocData::rhosat]  Missing saturation density spline data!");
	// a single point is a constant property
	if (m_rhosat.size() == 1)
		return m_rhosat.m_y[0];
	return m_rhosat.value(T);
}

double VocData::Dair(double T) const {
	if (m_Dair.m_x.empty())
		throw std::runtime_error("[VocData::Dair]  Missing diffusion coefficient spline data!");
	if (m_Dair.size() == 1)
		return m_Dair.m_y[0];
	return m_Dair.value(T);
}

bool VocData::read(const std::string& entry, std::string& errmsg) {
	// Layout, one item per line: keyword and identifier, two free texts, molar mass, liquid
	// density, then two lines for each table, nine lines in all. Each size check comes before the
	// lines it reads, and on failure the fields read so far keep their values.
	const std::vector<std::string> lines = entryLines(entry);
	auto fail = [&](const char* description) {
		// Appended rather than assigned, so earlier text in errmsg stays and read_table adds its
		// own context after it.
		errmsg += std::string("[VocData::read]  ") + description + " \n  " + entry + "\n";
		return false;
	};
	auto readTable = [&](std::size_t first, ARX::LinearSpline& table, const char* readError,
	                     const char* invalidError) {
		std::string message;
		if (!table.read(lines[first], lines[first + 1], &message)) {
			errmsg += message + "\n";
			return fail(readError);
		}
		// A one-point table needs no spline, since rhosat() and Dair() return its value directly.
		if (table.size() > 1 && !table.makeSpline(message)) {
			errmsg += message + "\n";
			return fail(invalidError);
		}
		return true;
	};

	// line 1: the keyword, then the identifier (the first word after it)
	std::istringstream words(lines.empty() ? std::string() : lines[0]);
	std::string keyword;
	// The first word is not compared with the keyword; explode already started the entry at a line
	// holding it.
	if (!(words >> keyword >> m_name))
		return fail("Undefined or invalid VOC entry:");
	if (lines.size() < 3)
		return fail("Missing data in VOC entry:");
	m_text1 = freeText(lines[1]);
	m_text2 = freeText(lines[2]);
	if (lines.size() < 4)
		return fail("Missing data in VOC entry:");
	if (!readNumber(lines[3], m_M))
		return fail("Error reading molar mass in VOC entry:");
	if (lines.size() < 5)
		return fail("Missing data in VOC entry:");
	if (!readNumber(lines[4], m_rhoLiquid))
		return fail("Error reading liquid density in VOC entry:");
	if (lines.size() < 7)
		return fail("Missing data in VOC entry:");
	if (!readTable(5, m_rhosat, "Error reading saturation density rhosat(T) of VOC entry:",
	               "Invalid saturation density rhosat(T) spline of VOC entry:"))
		return false;
	if (lines.size() < 9)
		return fail("Missing data in VOC entry:");
	return readTable(7, m_Dair, "Error reading diffusion coefficient Dair(T) of VOC entry:",
	                 "Invalid diffusion coefficient Dair(T) spline of VOC entry:");
}

void VocData::write(std::ostream& out) const {
	// value lines line up under the identifier: the keyword and two blanks
	const std::string indent(8, ' ');
	out << ID_ENTITY << "  " << m_name << '\n';
	out << indent << (m_text1.empty() ? ID_UNDEFINED : m_text1) << '\n';
	out << indent << (m_text2.empty() ? ID_UNDEFINED : m_text2) << '\n';
	out << indent << m_M << '\n';
	out << indent << m_rhoLiquid << '\n';
	// Table lines get the same 8-blank indent as the value lines.
	m_rhosat.write(out, 8);
	m_Dair.write(out, 8);
	// The blank line between entries is skipped by the reader.
	out << '\n';
}

bool VocData::isWritable(std::string& reason) const {
	if (!isWritableText(m_name, false, reason))
		reason = "identifier: " + reason;
	else if (m_name.find_first_of(" \t") != std::string::npos)
		reason = "identifier '" + m_name + "' holds a blank";
	else if (!isWritableText(m_text1, true, reason) || !isWritableText(m_text2, true, reason))
		reason = "free text: " + reason;
	else if (m_text1 == ID_UNDEFINED || m_text2 == ID_UNDEFINED)
		reason = std::string("free text '") + ID_UNDEFINED + "' reads back as an empty text";
	else if (!std::isfinite(m_M) || !std::isfinite(m_rhoLiquid))
		reason = "molar mass or liquid density is not a finite number";
	else if (!tableReadsBack(m_rhosat))
		reason = "saturation density table empty, not increasing in temperature or not finite";
	else if (!tableReadsBack(m_Dair))
		reason = "diffusion coefficient table empty, not increasing in temperature or not finite";
	else
		return true;
	return false;
}

} // namespace POLLUTANT_LIB

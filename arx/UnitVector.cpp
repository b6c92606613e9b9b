/*
 * Stores a vector of values and converts, prints, parses and serializes it through the
 * process-wide UnitList. A conversion uses the single (factor, kind) step from Unit::relate_to
 * where one exists. Otherwise each element goes through its base value, with special units
 * recognized by cached identifiers. Text output converts from the base unit, text input converts
 * into it, and the binary form holds only the name and values.
 */
#include "arx/UnitVector.h"

#include <cmath>
#include <cstdint>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/InputOutput.h"
#include "arx/MessageHandler.h"
#include "arx/UnitData.h"
#include "arx/UnitList.h"
#include "arx/math.h"

namespace ARX {

namespace {

/// Identifiers of the special units, looked up once.
struct SpecialUnits {
	unsigned int logKg, logG, logMg, logMicroG, sqrtS, sqrtH;
	SpecialUnits()
	    : logKg(Unit("log(kg/m3)").id()), logG(Unit("log(g/m3)").id()), logMg(Unit("log(mg/m3)").id()),
	      logMicroG(Unit("log(µg/m3)").id()), sqrtS(Unit("sqrt(s)").id()), sqrtH(Unit("sqrt(h)").id()) {}

	/// Scale of a logarithmic unit's concentration relative to kg/m3, or 0.
	double logScale(unsigned int id) const {
		// Every scale is positive, so 0 serves as the answer for a unit that is not logarithmic.
		if (id == logKg)
			return 1;
		if (id == logG)
			return 1e3;
		if (id == logMg)
			return 1e6;
		if (id == logMicroG)
			return 1e9;
		return 0;
	}
};

const SpecialUnits& special_units() {
	// Built on first use. Unit(name) throws if any special name is missing from the table at that
	// moment.
	static const SpecialUnits units;
	return units;
}

} // namespace

void UnitVector::clear() {
	m_data.clear();
	m_unit = Unit();
}

void UnitVector::set(unsigned int n, double value, const std::string& unitName) {
	m_data.assign(n, value);
	m_unit.set(unitName);
}

bool UnitVector::operator!=(const UnitVector& other) const {
	if (m_unit != other.m_unit || m_data.size() != other.m_data.size())
		return true;
	for (std::size_t i = 0; i < m_data.size(); ++i)
		if (!(m_data[i] == other.m_data[i]))
			return true;
	return false;
}

void UnitVector::convert(Unit target) {
	if (target == m_unit)
		return;
	double factor;
	unsigned int kind;
	m_unit.relate_to(target, factor, kind);
	if (kind == UnitData::OP_ADD) {
		for (double& v : m_data)
			v += factor;
	}
	else if (kind == UnitData::OP_MULTIPLY) {
		for (double& v : m_data)
			v *= factor;
	}
	else if (kind == UnitData::OP_SPECIAL) {
		// convert a copy, so that a failure leaves the vector as it was
		std::vector<double> converted(m_data);
		for (double& v : converted)
			convert_special(target, v);
		m_data.swap(converted);
	}
	// Also reached with kind OP_NONE, where the values stay and only the unit changes. relate_to
	// throws earlier for units of another group, before anything changes.
	m_unit = target;
}

void UnitVector::convert_special(Unit target, double& value) {
	const SpecialUnits& sp = special_units();
	const Unit base(m_unit.base_id());
	UnitList& list = UnitList::instance();

	// source to base value t
	double t;
	const double sourceScale = sp.logScale(m_unit.id());
	// Log values at or below -50 become a floor concentration of 1e-50. For example, log(mg/m3)
	// value 3 gives t = 1000 / 1e6 = 1e-3, which is log10(1e-3 * 1e3) = 0 in log(g/m3).
	if (sourceScale != 0)
		t = value <= -50 ? 1e-50 : f_pow10(value) / sourceScale;
	else if (m_unit.id() == sp.sqrtS)
		t = value * value;
	else if (m_unit.id() == sp.sqrtH)
		t = value * value * 3600;
	else {
		t = value;
		list.convert(m_unit, base, t);
	}

	// base value to target
	const double targetScale = sp.logScale(target.id());
	if (targetScale != 0)
		value = t <= 1e-50 ? -50 : f_log10(t * targetScale);
	else if (target.id() == sp.sqrtS || target.id() == sp.sqrtH) {
		if (t < 0)
			throw Exception("Conversion error (square-root of negative number)!",
			                "[UnitVector::convert_special]");
		value = target.id() == sp.sqrtS ? std::sqrt(t) : std::sqrt(t / 3600);
	}
	else {
		list.convert(base, target, t);
		value = t;
	}
}

void UnitVector::write(std::ostream& out, unsigned int indent, bool writeUnit) const {
	try {
		UnitVector copy(*this);
		// The stored values are taken as base-unit values and converted into m_unit on a copy, so
		// the object itself does not change.
		copy.m_unit = Unit(m_unit.base_id());
		copy.convert(m_unit);
		out << std::string(indent, ' ');
		for (double v : copy.m_data)
			out << v << ' ';
		if (writeUnit)
			out << m_unit.name();
	}
	catch (std::exception& ex) {
		// The failure is logged with its own text, then replaced by one generic Exception.
		ARX_Message(ex.what(), MSG_ERROR, "[UnitVector::write]", 1);
		throw Exception("Error writing unit vector!", "[UnitVector::write]");
	}
}

std::string UnitVector::toString(bool writeUnit) const {
	std::ostringstream strm;
	strm.imbue(std::locale::classic());
	write(strm, 0, writeUnit);
	return strm.str();
}

void UnitVector::read(const std::string& data, bool convertToBase) {
	const char* const LOCATION = "[UnitVector::read]";
	std::istringstream in(data);
	in.imbue(std::locale::classic());
	m_data.clear();
	double v;
	// Reads numbers up to the first token that is not one. in.clear() below resets the failbit so
	// that this token can be read as the unit.
	while (in >> v)
		m_data.push_back(v);
	if (m_data.empty())
		throw Exception("Error reading vector data. String was empty or did not contain any values (started "
		                "with string or similar)!",
		                LOCATION);
	in.clear();
	std::string token;
	in >> token;
	// With no unit token the values stay as read and m_unit keeps its previous unit.
	if (token.empty())
		return;
	if (!convertToBase) {
		m_unit = Unit();
		return;
	}
	try {
		m_unit = Unit(token);
	}
	catch (...) {
		throw Exception(FormatString("Invalid vector unit '%1'!").arg(token), LOCATION);
	}
	// Converts into the base unit, which is the state write() expects.
	convert(Unit(m_unit.base_id()));
}

void UnitVector::writeBinary(std::ostream& out) const {
	write_string_binary(out, m_name);
	// The count is written as a fixed 64-bit integer, then the doubles as raw bytes in the
	// machine's own layout.
	write_binary(out, static_cast<uint64_t>(m_data.size()));
	if (!m_data.empty())
		out.write(reinterpret_cast<const char*>(m_data.data()),
		          static_cast<std::streamsize>(m_data.size() * sizeof(double)));
}

void UnitVector::readBinary(std::istream& in) {
	const char* const LOCATION = "[UnitVector::readBinary]";
	std::string name;
	read_string_binary(in, name, BINARY_READ_LIMIT);
	uint64_t n = 0;
	read_binary(in, n, LOCATION);
	// The limit is checked before the allocation, so a corrupt count cannot request a huge buffer.
	if (n > BINARY_READ_LIMIT)
		throw Exception(FormatString("Vector size %1 exceeds the limit of %2 values.")
		                    .arg(static_cast<unsigned long>(n))
		                    .arg(BINARY_READ_LIMIT),
		                LOCATION);
	std::vector<double> values(static_cast<std::size_t>(n));
	if (n > 0)
		in.read(reinterpret_cast<char*>(values.data()), static_cast<std::streamsize>(n * sizeof(double)));
	if (!in)
		throw Exception("Error reading from input stream!", LOCATION);
	// Name and values are swapped in only after the stream checks good, so a failed read leaves
	// the object unchanged. The unit is never touched.
	m_name.swap(name);
	m_data.swap(values);
}

} // namespace ARX

/*
 * Keeps a named value in the base unit of its unit group and converts through the UnitList
 * singleton. The set overloads convert first and assign only after success, so a failure leaves
 * the object as it was. get_value, the text writers and test work from the base value, text and
 * binary read/write round-trip name, value and IO_unit, and the check methods throw an Exception
 * naming the parameter.
 */
#include "arx/Parameter.h"

#include <cmath>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/InputOutput.h"
#include "arx/NumberText.h"
#include "arx/UnitList.h"

namespace ARX {

Parameter::Parameter(const std::string& name_, double value_, Unit unit)
    : name(name_), value(value_), IO_unit(unit) {
	// Unlike set, this constructor lets a failing conversion propagate as an exception.
	if (unit.id() != 0)
		UnitList::instance().convert(unit, Unit(unit.base_id()), value);
}

Parameter::Parameter(const std::string& name_, double value_, const std::string& unitName)
    : Parameter(name_, value_, Unit(unitName)) {}

bool Parameter::set(double value_, Unit unit, std::string* errmsg) {
	// Conversion works on a copy, so on failure value and IO_unit keep their old contents.
	double converted = value_;
	try {
		UnitList::instance().convert(unit, Unit(unit.base_id()), converted);
	}
	catch (Exception& ex) {
		if (errmsg != nullptr)
			*errmsg = ex.what();
		return false;
	}
	value = converted;
	IO_unit = unit;
	return true;
}

bool Parameter::set(const std::string& name_, double value_, Unit unit, std::string* errmsg) {
	if (!set(value_, unit, errmsg))
		return false;
	name = name_;
	return true;
}

void Parameter::set(const std::string& name_, double value_) {
	name = name_;
	value = value_;
	IO_unit = Unit();
}

bool Parameter::set(const std::string& name_, const std::string& text, std::string* errmsg) {
	std::istringstream in(text);
	in.imbue(std::locale::classic());
	double number = 0;
	std::string unitName;
	in >> number >> unitName;
	// fail catches a missing or unreadable number; the empty unitName catches a number without a
	// unit, such as "5".
	if (in.fail() || unitName.empty()) {
		if (errmsg != nullptr)
			*errmsg = FormatString("Error reading parameter from string '%1'.").arg(text).str();
		return false;
	}
	Parameter read;
	// Unit(unitName) throws for an unknown name before set runs; a failed conversion returns false
	// with set's own message.
	if (!read.set(name_, number, Unit(unitName), errmsg))
		return false;
	// a value beyond the range of numbers (1e308 a in seconds) is no value
	if (!std::isfinite(read.value)) {
		if (errmsg != nullptr)
			*errmsg = FormatString("Error reading parameter from string '%1'.").arg(text).str();
		return false;
	}
	*this = read;
	return true;
}

void Parameter::clear() { *this = Parameter(); }

double Parameter::get_value(Unit unit) const {
	double v = value;
	try {
		// value is held in the base unit, so the conversion starts from the base of IO_unit;
		// errors are rethrown with the parameter's name.
		UnitList::instance().convert(Unit(IO_unit.base_id()), unit, v);
	}
	catch (Exception& ex) {
		throw Exception(ex, FormatString("Error converting unit in parameter '%1'.").arg(name),
		                "[Parameter::get_value]");
	}
	return v;
}

double Parameter::get_value_or_default(Unit unit, double defaultValue) const {
	return name.empty() ? defaultValue : get_value(unit);
}

Unit Parameter::unit() const { return Unit(IO_unit.base_id()); }

std::string Parameter::toString(bool withoutName) const { return toString(IO_unit, withoutName); }

std::string Parameter::toString(const Unit& unit, bool withoutName) const {
	std::ostringstream strm;
	strm.imbue(std::locale::classic());
	if (!withoutName)
		strm << name << " = ";
	// The stream's default precision gives six significant digits, so 1.0000001 prints as "1"; the
	// classic locale keeps '.' as the decimal point.
	strm << get_value(unit) << ' ' << unit.name();
	return strm.str();
}

std::string Parameter::valueText(int digits) const {
	char text[40];
	// Empty fmtflags select general format with `digits` significant digits: 1.0000001 with 8
	// digits stays "1.0000001".
	const char* end = formatNumber(text, text + sizeof(text), get_value(IO_unit), std::ios_base::fmtflags(), digits);
	return std::string(text, static_cast<std::size_t>(end - text)) + " " + IO_unit.name();
}

void Parameter::write(std::ostream& out, unsigned int indent, unsigned int nameWidth, bool writeName) const {
	const double v = get_value(IO_unit);
	out << std::string(indent, ' ');
	if (writeName && !name.empty()) {
		out << name;
		if (name.size() < nameWidth)
			out << std::string(nameWidth - name.size(), ' ');
		out << " = ";
	}
	// Unlike toString, this uses out's own precision and locale, and std::endl flushes out after
	// each line.
	out << v << ' ' << IO_unit.name() << std::endl;
}

void Parameter::read(std::istream& in, bool withoutName) {
	const char* const LOCATION = "[Parameter::read]";
	std::string readName, equals, unitName;
	double number = 0;
	if (!withoutName)
		in >> readName >> equals;
	in >> number >> unitName;
	// One check after all reads: any failed word or number throws here.
	if (in.fail())
		throw Exception("Error reading parameter.", LOCATION);
	const Unit unit(unitName);
	std::string errmsg;
	if (!set(number, unit, &errmsg))
		throw Exception(errmsg, LOCATION);
	// The name is taken only after the value converted, so a failed read keeps the old name.
	if (!withoutName)
		name = readName;
}

void Parameter::writeBinary(std::ostream& out) const {
	// Layout: int32 name length, raw name bytes, double value in the base unit, uint32 unit id;
	// readBinary reads the same order.
	const int32_t n = static_cast<int32_t>(name.size());
	write_binary(out, n);
	if (n > 0)
		out.write(name.data(), n);
	write_binary(out, value);
	write_binary(out, static_cast<uint32_t>(IO_unit.id()));
}

void Parameter::readBinary(std::istream& in) {
	const char* const LOCATION = "[Parameter::readBinary]";
	int32_t n = 0;
	read_binary(in, n, LOCATION);
	// Negative or oversized lengths are rejected before the buffer is allocated.
	if (n < 0)
		throw Exception("Error reading name size.", LOCATION);
	if (n > static_cast<int32_t>(BINARY_READ_LIMIT))
		throw Exception(
		    FormatString("Name size %1 exceeds the limit of %2 bytes.").arg(n).arg(BINARY_READ_LIMIT),
		    LOCATION);
	std::string buffer(static_cast<std::size_t>(n) + 1, '\0');
	in.read(&buffer[0], n);
	if (!in)
		throw Exception("Error reading from input stream!", LOCATION);
	double v = 0;
	uint32_t id = 0;
	read_binary(in, v, LOCATION);
	read_binary(in, id, LOCATION);
	Unit unit;
	unit.set(id);
	// c_str() stops at the first NUL byte, so a stored name with an embedded NUL is cut there;
	// members are assigned only after all reads.
	name = buffer.c_str();
	value = v;
	IO_unit = unit;
}

void Parameter::test(const Parameter& limit, oper_t op) const {
	// Indexed by op, so the texts follow the enum order LESS to GREATER.
	static const char* const TEXTS[] = {
	    "Parameter '%1' out of range (must be < %2 %3).", "Parameter '%1' out of range (must be <= %2 %3).",
	    "Parameter '%1' out of range (must be >= %2 %3).", "Parameter '%1' out of range (must be > %2 %3)."};
	bool passed = true;
	switch (op) {
	case LESS:
		passed = value < limit.value;
		break;
	case LESS_OR_EQUAL:
		passed = value <= limit.value;
		break;
	case GREATER_OR_EQUAL:
		passed = value >= limit.value;
		break;
	case GREATER:
		passed = value > limit.value;
		break;
	default:
		return;
	}
	if (!passed)
		throw Exception(
		    FormatString(TEXTS[op]).arg(name).arg(limit.get_value(limit.IO_unit)).arg(limit.IO_unit.name()),
		    "[Parameter::test]");
}

void Parameter::checkComparable(const Parameter& limit, const char* location) const {
	// Both names must be set and equal and both units of one base, so the base values in test
	// compare directly.
	if (name.empty() || name != limit.name)
		throw Exception(limit.name + " is required", location);
	if (IO_unit.base_id() != limit.IO_unit.base_id())
		throw Exception("Invalid or unrecognized unit in parameter '" + limit.name +
		                    "' (must be convertible into " + limit.unit().name() + ")",
		                location);
}

void Parameter::checkIfValueIsLowerBound(const Parameter& limit, bool inclusive) const {
	checkComparable(limit, "[Parameter::checkIfValueIsLowerBound]");
	// As lower bound the value must lie below the limit: 2 against 3 passes, 3 against 3 passes
	// only when inclusive.
	test(limit, inclusive ? LESS_OR_EQUAL : LESS);
}

void Parameter::checkIfValueIsUpperBound(const Parameter& limit, bool inclusive) const {
	checkComparable(limit, "[Parameter::checkIfValueIsUpperBound]");
	test(limit, inclusive ? GREATER_OR_EQUAL : GREATER);
}

} // namespace ARX

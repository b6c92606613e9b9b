/*
 * Builds, reads, writes and queries the unit table, and converts values between units of one
 * group. Every text source passes through TableBuilder, which only appends entries, so each
 * identifier equals the entry's position; both retrieve overloads and write() depend on this.
 * relate_units reduces a pair of units to one additive or multiplicative step through the group's
 * base unit, and convert applies that step. convert_special handles square-root and logarithmic
 * units by passing through the base value. The integral-unit helpers work only on the text of base
 * unit names.
 */
#include "arx/UnitList.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <locale>
#include <set>
#include <sstream>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/Path.h"
#include "arx/StringUtils.h"
#include "arx/math.h"

namespace ARX {

namespace {

// Maps a definition character to an Operation. Any other character, such as the '|' that write()
// puts before a step-less entry, becomes OP_NONE.
unsigned int operation_code(char c) {
	switch (c) {
	case '%':
		return UnitData::OP_SPECIAL;
	case '*':
		return UnitData::OP_MULTIPLY;
	case '+':
		return UnitData::OP_ADD;
	case '-':
		return UnitData::OP_SUBTRACT;
	case '/':
		return UnitData::OP_DIVIDE;
	default:
		return UnitData::OP_NONE;
	}
}

/// Appends the entries of a unit list text to a table, one group at a time,
/// and refuses names defined twice.
class TableBuilder {
public:
	TableBuilder(UnitList& list, const char* location) : m_list(list), m_location(location) {}

	/// Starts a group. A name defined before is a duplicate, unless it is a
	/// base unit and `reopens` is set: then the group adds to that unit's group.
	void beginGroup(const std::string& name, bool reopens) {
		// A known base unit followed by unit definitions reopens its group, and the later units
		// get fresh identifiers at the end of the table. A repeated non-base name, or a repeated
		// base name with no units after it, throws.
		if (m_names.count(name) != 0) {
			const UnitData* existing = m_list.retrieve(name);
			if (reopens && existing != nullptr && existing->m_id == existing->m_baseUnit) {
				m_base = existing->m_id;
				return;
			}
			throwDuplicate(name);
		}
		m_names.insert(name);
		m_base = nextId();
		m_list.add(new UnitData(m_base, name, m_base, 1, UnitData::OP_NONE));
	}

	/// Adds a unit of the current group; with `rejectZero` a zero factor of
	/// a non-special unit is reported and the unit left out (its name stays taken).
	void addUnit(char op, double factor, const std::string& name, bool rejectZero) {
		if (m_names.count(name) != 0)
			throwDuplicate(name);
		m_names.insert(name);
		const unsigned int operation = operation_code(op);
		if (rejectZero && factor == 0 && operation != UnitData::OP_SPECIAL) {
			ARX_Message("Invalid unit definition: factor = 0, but not a special unit conversion!",
			            MSG_WARNING, "UnitList::read_default", 3);
			// Nothing is added, so the skipped unit uses no identifier and the next unit takes
			// that position.
			return;
		}
		m_list.add(new UnitData(nextId(), name, m_base, factor, operation));
	}

private:
	// Identifiers are handed out by table size, which keeps identifier and position equal as long
	// as entries are only appended.
	unsigned int nextId() const { return static_cast<unsigned int>(m_list.size()); }

	[[noreturn]] void throwDuplicate(const std::string& name) const {
		throw Exception(FormatString("Duplicate unit '%1' defined.").arg(name), m_location);
	}

	UnitList& m_list;
	const char* m_location;
	std::set<std::string> m_names;
	unsigned int m_base = 0;
};

/// Tokens of a group of the built-in text; only blanks and tabs separate.
std::vector<std::string> group_tokens(const std::string& group) {
	std::vector<std::string> tokens;
	std::string::size_type pos = 0;
	while (true) {
		pos = group.find_first_not_of(" \t", pos);
		if (pos == std::string::npos)
			break;
		std::string::size_type end = group.find_first_of(" \t", pos);
		if (end == std::string::npos)
			end = group.size();
		tokens.push_back(group.substr(pos, end - pos));
		pos = end;
	}
	return tokens;
}

/// True when a further unit definition (operation, number, name) follows
/// the first token of a unit list line.
bool line_defines_unit(const std::string& line) {
	std::istringstream probe(line);
	probe.imbue(std::locale::classic());
	std::string head, name;
	char op;
	double factor;
	// Mirrors the loop in read(). A line may reopen a group only if at least one full (operation,
	// number, name) definition follows the head, as in "a * 2 b" but not "a" alone.
	probe >> head >> op >> factor >> name;
	return !probe.fail();
}

bool ends_with(const std::string& s, const char* suffix) {
	const std::string::size_type n = std::char_traits<char>::length(suffix);
	// a bare suffix is no match: a name must stand before it
	return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
}

std::string drop(const std::string& s, std::string::size_type n) { return s.substr(0, s.size() - n); }

} // namespace

// Constructed on the first call. The constructor runs read_default(), so a duplicate name in
// DEFAULT_UNITS surfaces as an exception from this call.
UnitList& UnitList::instance() {
	static UnitList theList;
	return theList;
}

UnitList::UnitList() { read_default(); }

bool UnitList::read_default() {
	clear();
	TableBuilder builder(*this, "[UnitList::read_default]");
	const std::string text(DEFAULT_UNITS);
	std::string::size_type start = 0;
	while (start < text.size()) {
		std::string::size_type end = text.find(';', start);
		if (end == std::string::npos)
			end = text.size();
		const std::vector<std::string> tokens = group_tokens(text.substr(start, end - start));
		// Steps past the ';' itself. A trailing ';' leaves an empty group with no tokens, which is
		// skipped.
		start = end + 1;
		if (tokens.empty())
			continue;
		// Four tokens are the head plus one complete triple, the same test that line_defines_unit
		// applies to lines given to read().
		builder.beginGroup(tokens[0], tokens.size() >= 4);
		// (operation, number, name) triples; an incomplete one ends the group
		for (std::size_t i = 1; i + 2 < tokens.size(); i += 3) {
			const double factor = string2val<double>(tokens[i + 1]);
			// tokens[i][0] is the first character of the operation token. Zero factors are refused
			// only here, not in read().
			builder.addUnit(tokens[i][0], factor, tokens[i + 2], true);
		}
	}
	return true;
}

UnitData* UnitList::retrieve(const std::string& name) const {
	for (UnitData* data : *this)
		if (data->m_name == name)
			return data;
	return nullptr;
}

UnitData* UnitList::retrieve(unsigned int id) const {
	if (id >= size())
		throw Exception("[UnitList::retrieve]  Unit index " + std::to_string(id) + " out of range 0.." +
		                    std::to_string(static_cast<long>(size()) - 1) + "!",
		                "[UnitList::retrieve]");
	// Relies on identifier equal to position; the range check above keeps std::next inside the
	// list.
	return *std::next(begin(), id);
}

void UnitList::all_units(std::vector<Unit>& units) const {
	units.clear();
	for (const UnitData* data : *this)
		if (data->m_name != "undefined")
			units.push_back(Unit(data->m_id));
}

bool UnitList::base_units(std::vector<Unit>& units) const {
	if (empty())
		return false;
	units.clear();
	for (const UnitData* data : *this)
		if (data->m_id == data->m_baseUnit)
			units.push_back(Unit(data->m_id));
	return true;
}

bool UnitList::convertible_units(std::vector<Unit>& units, const Unit& unit, bool excludeSelf) const {
	units.clear();
	if (empty())
		return false;
	// retrieve throws when the unit's identifier lies beyond the table. A default Unit has
	// identifier 0 and so lists the first group.
	const unsigned int base = retrieve(unit.id())->m_baseUnit;
	for (const UnitData* data : *this) {
		if (data->m_baseUnit != base || (excludeSelf && data->m_id == unit.id()))
			continue;
		units.push_back(Unit(data->m_id));
	}
	return !units.empty();
}

bool UnitList::read(std::istream& in, bool overwrite) {
	// With overwrite false, a filled table is kept and reported as success without reading the
	// stream.
	if (!overwrite && !empty())
		return true;
	if (in.fail())
		return false;
	clear();
	TableBuilder builder(*this, "[UnitList::read]");
	std::string line;
	// getline still returns a last line that has no newline and sets eof, so that line is
	// processed before the loop stops.
	while (in.good()) {
		std::getline(in, line);
		std::istringstream strm(line);
		strm.imbue(std::locale::classic());
		std::string name;
		if (!(strm >> name))
			continue;
		builder.beginGroup(name, line_defines_unit(line));
		// a ';' as written by write() is an operation without a number
		while (true) {
			char op;
			double factor;
			if (!(strm >> op >> factor >> name))
				break;
			// Zero factors are accepted here. relate_units later throws for such a unit when it is
			// a multiplying source or a dividing target.
			builder.addUnit(op, factor, name, false);
		}
	}
	// Input without any definitions leaves the table empty and returns false.
	return !empty();
}

bool UnitList::read(const std::string& text, bool overwrite) {
	std::string copy(text);
	// Every ';' becomes a line end, including one inside a name, so each group is parsed as a line
	// of its own.
	for (char& c : copy)
		if (c == ';')
			c = '\n';
	std::istringstream in(copy);
	return read(in, overwrite);
}

bool UnitList::read_file(const std::string& filename, bool overwrite) {
	// Same early exit as read(), tested first so that the file is not opened when it would go
	// unread.
	if (!overwrite && !empty())
		return true;
	std::ifstream in(Path(filename).str().c_str());
	return read(in, overwrite);
}

bool UnitList::write(const std::string& filename) const {
	if (empty())
		return false;
	std::ofstream out(filename.c_str(), std::ios::trunc);
	out.imbue(std::locale::classic());
	unsigned int group = front()->m_baseUnit;
	// Each line holds the head name padded to 10 columns, then every unit as "<op> <factor> <name>
	// " padded to 20, e.g. "* 1000 b ". Each line ends in ';', which read() takes as the end of
	// the line's units.
	out << std::left << std::setw(10) << front()->m_name << "   ";
	for (auto it = std::next(begin()); it != end(); ++it) {
		const UnitData* data = *it;
		if (data->m_baseUnit != group) {
			// a unit after other groups is written under a repeated head
			// of its own group, which read() adds to that group
			const std::string& head =
			    data->m_id == data->m_baseUnit ? data->m_name : retrieve(data->m_baseUnit)->m_name;
			out << ";\n" << std::setw(10) << head << "   ";
			group = data->m_baseUnit;
			// A base unit is already written as the head and gets no definition of its own.
			if (data->m_id == data->m_baseUnit)
				continue;
		}
		static const char* const OPS[] = {"| ", "+ ", "- ", "* ", "/ ", "% "};
		std::ostringstream def;
		def.imbue(std::locale::classic());
		// Operation codes above 5 are written as '|', which read() maps back to OP_NONE.
		def << (data->m_operation <= 5 ? OPS[data->m_operation] : OPS[0]) << data->m_factor << ' '
		    << data->m_name << ' ';
		out << std::setw(20) << def.str();
	}
	out << ";\n";
	out.close();
	// A failed open, write or close each leaves failbit set on the stream.
	return !out.fail();
}

void UnitList::relate_units(const UnitData* from, const UnitData* to, double& factor,
                            unsigned int& kind) const {
	const char* const LOCATION = "[UnitList::relate_units]";
	// Units relate only through a common base unit. Any other pair throws before factor and kind
	// are set.
	if (from->m_baseUnit != to->m_baseUnit)
		throw Exception("Can't relate unit [" + from->m_name + "] to [" + to->m_name + "]!", LOCATION);
	const unsigned int oA = from->m_operation;
	const unsigned int oB = to->m_operation;
	// No single step reaches or leaves a special unit. Kind OP_SPECIAL tells the caller to use
	// convert_special, and factor is just 1.
	if (oA == UnitData::OP_SPECIAL || oB == UnitData::OP_SPECIAL) {
		factor = 1;
		kind = UnitData::OP_SPECIAL;
		return;
	}
	// the pair text is built only when a conversion fails
	auto pair = [from, to]() {
		return "(tried to convert [" + from->m_name + "] to [" + to->m_name + "] )!";
	};
	const double fA = from->m_factor;
	const double fB = to->m_factor;
	const bool additiveA = oA == UnitData::OP_ADD || oA == UnitData::OP_SUBTRACT;
	const bool additiveB = oB == UnitData::OP_ADD || oB == UnitData::OP_SUBTRACT;
	const bool multiplicativeA = oA == UnitData::OP_MULTIPLY || oA == UnitData::OP_DIVIDE;
	const bool multiplicativeB = oB == UnitData::OP_MULTIPLY || oB == UnitData::OP_DIVIDE;
	// Further down, a multiplying source gives back = 1/fA and a dividing target divides by fB, so
	// both zero cases throw first. Additive and multiplicative units cannot be mixed, because one
	// step cannot do both.
	if (oA == UnitData::OP_MULTIPLY && fA == 0)
		throw Exception("Div by zero! " + pair(), LOCATION);
	if (additiveA && multiplicativeB)
		throw Exception("* and / operations not allowed when using + and - operations! " + pair(), LOCATION);
	if (multiplicativeA && additiveB)
		throw Exception("+ and - operations not allowed when using * and / operations! " + pair(), LOCATION);
	if (oB == UnitData::OP_DIVIDE && fB == 0)
		throw Exception("Div by zero! " + pair(), LOCATION);

	// way back from A to the base unit
	double back = 1;
	// back undoes the source's step, turning a value in A into the base value. OP_ADD with fA
	// 273.15 gives back -273.15; OP_MULTIPLY with fA 1000 gives back 0.001.
	if (oA == UnitData::OP_ADD)
		back = -fA;
	else if (oA == UnitData::OP_SUBTRACT)
		back = fA;
	else if (oA == UnitData::OP_MULTIPLY)
		back = 1 / fA;
	else if (oA == UnitData::OP_DIVIDE)
		back = fA;

	// A source without a step is treated as the base value, so the result is B's own step.
	// Subtract turns into adding -fB, and divide into multiplying by 1/fB.
	if (oA == UnitData::OP_NONE) {
		switch (oB) {
		case UnitData::OP_NONE:
			factor = 1;
			kind = UnitData::OP_NONE;
			return;
		case UnitData::OP_ADD:
			factor = fB;
			kind = UnitData::OP_ADD;
			return;
		case UnitData::OP_SUBTRACT:
			factor = -fB;
			kind = UnitData::OP_ADD;
			return;
		case UnitData::OP_MULTIPLY:
			factor = fB;
			kind = UnitData::OP_MULTIPLY;
			return;
		default:
			factor = 1 / fB;
			kind = UnitData::OP_MULTIPLY;
			return;
		}
	}
	if (additiveA) {
		// With an additive source the offsets add. fA 273.15 with OP_ADD and B the base gives
		// factor -273.15; a B with OP_ADD 10 gives -263.15.
		factor = oB == UnitData::OP_ADD ? back + fB : (oB == UnitData::OP_SUBTRACT ? back - fB : back);
		kind = UnitData::OP_ADD;
		return;
	}
	// multiplicative A
	factor = oB == UnitData::OP_MULTIPLY ? back * fB : (oB == UnitData::OP_DIVIDE ? back / fB : back);
	// With a multiplicative source the scales multiply. fA 1000 and fB 100, both OP_MULTIPLY, give
	// 0.001 * 100 = 0.1, so 50 in A becomes 5 in B.
	kind = UnitData::OP_MULTIPLY;
}

void UnitList::convert(const UnitData* from, const UnitData* to, double& value) {
	double factor;
	unsigned int kind;
	relate_units(from, to, factor, kind);
	switch (kind) {
	case UnitData::OP_ADD:
		value += factor;
		break;
	case UnitData::OP_MULTIPLY:
		value *= factor;
		break;
	case UnitData::OP_SPECIAL:
		convert_special(from, to, value);
		break;
	// OP_NONE leaves value unchanged.
	default:
		break;
	}
}

void UnitList::convert(Unit from, Unit to, double& value) {
	convert(retrieve(from.id()), retrieve(to.id()), value);
}

void UnitList::convert_special(const UnitData* from, const UnitData* to, double& value) {
	const char* const LOCATION = "[UnitList::convert_special]";
	const UnitData* base = retrieve(from->m_baseUnit);
	// from the source unit to the base value t
	double t = value;
	// For example, sqrt(h) with value 2 gives t = 4 * 3600 = 14400, which is 120 in sqrt(s).
	// log(g/m3) with value 2 gives t = 100 / 1e3 = 0.1, which is log10(0.1 * 1e6) = 5 in
	// log(mg/m3).
	if (from->m_operation == UnitData::OP_SPECIAL) {
		const std::string& n = from->m_name;
		if (n == "sqrt(s)")
			t = value * value;
		else if (n == "sqrt(h)")
			t = value * value * 3600;
		else if (n == "log(kg/m3)")
			t = f_pow10(value);
		else if (n == "log(g/m3)")
			t = f_pow10(value) / 1e3;
		else if (n == "log(mg/m3)")
			t = f_pow10(value) / 1e6;
		else if (n == "log(µg/m3)")
			t = f_pow10(value) / 1e9;
	}
	else
		convert(from, base, t);

	// from t to the target unit
	if (to->m_operation == UnitData::OP_SPECIAL) {
		const std::string& n = to->m_name;
		const bool isSqrt = n == "sqrt(s)" || n == "sqrt(h)";
		const bool isLog = n == "log(kg/m3)" || n == "log(g/m3)" || n == "log(mg/m3)" || n == "log(µg/m3)";
		// These checks run before any formula, so a failing target leaves value unchanged.
		if (isSqrt && t < 0)
			throw Exception("Trying to take square root of negative number!", LOCATION);
		if (isLog && t <= 0)
			throw Exception("Trying to take logarithm of zero or negative number!", LOCATION);
		if (n == "sqrt(s)")
			value = std::sqrt(t);
		else if (n == "sqrt(h)")
			value = std::sqrt(t / 3600);
		else if (n == "log(kg/m3)")
			value = f_log10(t);
		else if (n == "log(g/m3)")
			value = f_log10(t * 1e3);
		else if (n == "log(mg/m3)")
			value = f_log10(t * 1e6);
		else if (n == "log(µg/m3)")
			value = f_log10(t * 1e9);
	}
	else {
		// Here the base has OP_NONE and the target is not special, so this convert takes the plain
		// factor path and cannot come back into convert_special.
		convert(base, to, t);
		value = t;
	}
}

Unit UnitList::integralQuantity(const Unit& unit, bool spaceIntegral, bool timeIntegral) {
	if (!spaceIntegral && !timeIntegral)
		return unit;
	// The rules act only on the base unit's name. ends_with needs text before the suffix, so a
	// name that is just "/s" matches nothing.
	const std::string s = Unit(unit.base_id()).name();
	std::string result;
	bool found = true;
	if (spaceIntegral && timeIntegral) {
		// Space and time together drop the whole denominator, e.g. "x/m3s" becomes "x".
		if (ends_with(s, "/m3s") || ends_with(s, "/m2s"))
			result = drop(s, 4);
		else if (ends_with(s, "/ms"))
			result = drop(s, 3);
		else
			found = false;
	}
	else if (spaceIntegral) {
		// Space alone drops the length part and keeps or adds "/s", e.g. "x/m2s" becomes "x/s" and
		// "x/m3" becomes "x".
		if (ends_with(s, "/m3s") || ends_with(s, "/m2s"))
			result = drop(s, 4) + "/s";
		else if (ends_with(s, "/ms"))
			result = drop(s, 3) + "/s";
		else if (ends_with(s, "/m3") || ends_with(s, "/m2"))
			result = drop(s, 3);
		else
			found = false;
	}
	else {
		// The longer suffixes are tested before "/s" because "x/m2s" also ends in "/s". It must
		// lose only its final 's' and become "x/m2", not "x/m".
		if (ends_with(s, "/m2s") || ends_with(s, "/m3s") || ends_with(s, "/ms"))
			result = drop(s, 1);
		else if (ends_with(s, "/s"))
			result = drop(s, 2);
		else
			found = false;
	}
	if (!found)
		throw Exception(FormatString("Cannot obtain integral unit for base unit %1.").arg(s),
		                "[UnitList::integralQuantity]");
	// The built name must exist in the table; otherwise Unit(result) throws.
	return Unit(result);
}

std::string UnitList::replaceUnitWithIntegralUnit(const std::string& text) {
	const char* const LOCATION = "[UnitList::replaceUnitWithIntegralUnit]";
	// Only the first '[' and the first ']' are used.
	const std::string::size_type open = text.find('[');
	const std::string::size_type close = text.find(']');
	if (open == std::string::npos || close == std::string::npos || close < open)
		throw Exception(FormatString("Malformed string '%1', expected [<unit>] within string.").arg(text),
		                LOCATION);
	Unit integral;
	try {
		// Only the time integral is taken. An unknown bracketed name and a name with no integral
		// unit are both rethrown with the whole text added.
		integral = integralQuantity(Unit(text.substr(open + 1, close - open - 1)), false, true);
	}
	catch (Exception& ex) {
		throw Exception(
		    ex,
		    FormatString("Unknown/invalid unit in string '%1', cannot determine time integral unit.")
		        .arg(text),
		    LOCATION);
	}
	// The brackets are kept, so "q [x/s]" becomes "q [x]".
	return text.substr(0, open + 1) + integral.name() + text.substr(close);
}

} // namespace ARX

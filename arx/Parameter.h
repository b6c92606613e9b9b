#ifndef ARX_ParameterH
#define ARX_ParameterH

#include <iosfwd>
#include <string>

#include "arx/Unit.h"

namespace ARX {

/// A named physical value. The value is always held in the base unit of the
/// group of IO_unit, so that all computations work in base units; IO_unit is
/// the unit it was given in and is written back in. An empty name means
/// "not set". Text form: 'LAMBDA = 1.6 W/mK'.
class Parameter {
public:
	/// Comparison of test(): the test passes when value <op> limit value.
	enum oper_t : int { LESS, LESS_OR_EQUAL, GREATER_OR_EQUAL, GREATER };

	Parameter() = default;
	/// Converts value from unit into its base unit (unit 0: taken as it is).
	Parameter(const std::string& name, double value, Unit unit);
	Parameter(const std::string& name, double value, const std::string& unitName);

	/// Takes value in unit and stores it in the base unit. On a failed
	/// conversion returns false (text in errmsg when given) and leaves the
	/// parameter unchanged.
	bool set(double value, Unit unit, std::string* errmsg = nullptr);
	bool set(const std::string& name, double value, Unit unit, std::string* errmsg = nullptr);
	/// Value without unit ("undefined"), stored as it is.
	void set(const std::string& name, double value);
	/// Reads "<number> <unit>" from text; false (parameter unchanged) when
	/// either is missing, the conversion fails or its result is not finite;
	/// an unknown unit throws.
	bool set(const std::string& name, const std::string& text, std::string* errmsg = nullptr);
	void clear();

	/// Value converted into unit; throws for a unit of another group.
	double get_value(Unit unit) const;
	/// defaultValue for an unset parameter, otherwise get_value(unit).
	double get_value_or_default(Unit unit, double defaultValue) const;
	/// The base unit, in which value is held.
	Unit unit() const;

	/// "<name> = <value> <IO unit>" with 6 significant digits.
	std::string toString(bool withoutName = false) const;
	/// As above with the value in unit.
	std::string toString(const Unit& unit, bool withoutName = false) const;
	/// "<value> <IO unit>" with `digits` significant digits: for messages about
	/// a limit, which must tell 1.0000001 from 1.
	std::string valueText(int digits) const;

	/// One line: indentation, name padded to nameWidth and " = " (when
	/// writeName and the name is set), value in IO_unit, blank, unit name.
	void write(std::ostream& out, unsigned int indent = 0, unsigned int nameWidth = 0,
	           bool writeName = true) const;
	/// Reads "<name> = <number> <unit>" (or "<number> <unit>"); throws on errors.
	void read(std::istream& in, bool withoutName = false);

	void writeBinary(std::ostream& out) const;
	void readBinary(std::istream& in);

	/// Throws when value <op> limit.value fails (a NaN always fails).
	void test(const Parameter& limit, oper_t op) const;
	/// Requires this parameter to be set, named like limit, of limit's unit
	/// group and below (inclusive: at most) the limit.
	void checkIfValueIsLowerBound(const Parameter& limit, bool inclusive) const;
	/// As checkIfValueIsLowerBound, requiring the value to stay above the limit.
	void checkIfValueIsUpperBound(const Parameter& limit, bool inclusive) const;

	std::string name;
	/// Value in the base unit of IO_unit.
	double value = 0;
	Unit IO_unit;

private:
	void checkComparable(const Parameter& limit, const char* location) const;
};

} // namespace ARX

#endif // ARX_ParameterH

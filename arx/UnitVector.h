#ifndef ARX_UnitVectorH
#define ARX_UnitVectorH

#include <iosfwd>
#include <string>
#include <vector>

#include "arx/Unit.h"

namespace ARX {

/// A named vector of values that share one unit. Text form: the values
/// followed by the unit name, "0.1 0.2 0.3 mm". For conversion and reading
/// the values are in m_unit; write() takes them as base-unit values and
/// writes them in m_unit (both agree when m_unit is a base unit, the state
/// that read() with conversion produces).
class UnitVector {
public:
	/// Removes all values and sets the unit to "undefined"; keeps the name.
	void clear();
	/// n values equal to value, then the unit by name (unknown names throw).
	void set(unsigned int n, double value, const std::string& unitName);

	/// Different units, sizes or values (NaN never equal); names not compared.
	bool operator!=(const UnitVector& other) const;

	/// Converts all values into target and makes it the unit; units of
	/// different groups throw and leave the vector unchanged.
	void convert(Unit target);
	/// Converts one value from m_unit into target when one of them is a
	/// square-root or logarithmic unit. Logarithms never fail: concentrations
	/// at or below 1e-50 and logarithms at or below -50 map onto each other.
	void convert_special(Unit target, double& value);

	/// Values (each followed by a blank) in the stream's number format,
	/// then the unit name when writeUnit is set.
	void write(std::ostream& out, unsigned int indent = 0, bool writeUnit = true) const;
	std::string toString(bool writeUnit = true) const;
	/// Parses "<numbers> [unit]"; with convertToBase the values end up in
	/// the base unit of the given unit, otherwise unconverted with unit "undefined".
	void read(const std::string& data, bool convertToBase = true);

	/// Name and values; the unit is not part of the binary form.
	void writeBinary(std::ostream& out) const;
	void readBinary(std::istream& in);

	std::string m_name;
	Unit m_unit;
	std::vector<double> m_data;
};

} // namespace ARX

#endif // ARX_UnitVectorH

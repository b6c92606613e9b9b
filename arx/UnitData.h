#ifndef ARX_UnitDataH
#define ARX_UnitDataH

#include <string>

namespace ARX {

/// One entry of the unit table: a unit and how a value in the base unit of
/// its group becomes a value in this unit.
class UnitData {
public:
	/// How a base-unit value v becomes a value in this unit.
	enum Operation {
		OP_NONE = 0,     ///< base unit (or unknown operation): v
		OP_ADD = 1,      ///< v + factor
		OP_SUBTRACT = 2, ///< v - factor
		OP_MULTIPLY = 3, ///< v * factor
		OP_DIVIDE = 4,   ///< v / factor
		OP_SPECIAL = 5   ///< own formula (square roots, logarithms)
	};

	UnitData() = default;
	UnitData(unsigned int id, const std::string& name, unsigned int baseUnit, double factor,
	         unsigned int operation)
	    : m_id(id), m_name(name), m_baseUnit(baseUnit), m_factor(factor), m_operation(operation) {}

	/// Position in the table, counted from 0.
	unsigned int m_id = 0;
	/// Unit name, matched exactly.
	std::string m_name;
	/// Identifier of the group's base unit (m_id for a base unit).
	unsigned int m_baseUnit = 0;
	double m_factor = 1;
	/// One of Operation.
	unsigned int m_operation = OP_NONE;
};

} // namespace ARX

#endif // ARX_UnitDataH

#ifndef ARX_UnitH
#define ARX_UnitH

#include <iosfwd>
#include <string>

namespace ARX {

/// Handle of one entry of the process-wide unit table (UnitList), held as
/// the entry's identifier; cheap to copy. Identifier 0 is "undefined".
class Unit {
public:
	Unit() = default;
	/// Throws when id is not in the table.
	explicit Unit(unsigned int id);
	/// Throws "Unit '<name>' not found." for an unknown name.
	explicit Unit(const std::string& name);

	void set(unsigned int id);
	void set(const std::string& name);

	unsigned int id() const { return m_id; }
	const std::string& name() const;
	/// Identifier of the base unit of this unit's group.
	unsigned int base_id() const;

	/// Relation (factor, kind) that turns a value in this unit into one in the
	/// other unit; kind is an operation code (0 none, 1 add, 3 multiply,
	/// 5 special). Equal identifiers give (1, 3).
	void relate_to(unsigned int id, double& factor, unsigned int& kind) const;
	void relate_to(const std::string& name, double& factor, unsigned int& kind) const;
	void relate_to(Unit unit, double& factor, unsigned int& kind) const;

	bool operator==(const Unit& other) const { return m_id == other.m_id; }
	bool operator!=(const Unit& other) const { return m_id != other.m_id; }

private:
	unsigned int m_id = 0;
};

/// Writes the unit's name.
std::ostream& operator<<(std::ostream& out, const Unit& unit);
/// Reads one blank-delimited unit name; a failed read leaves the unit
/// unchanged, an unknown name throws.
std::istream& operator>>(std::istream& in, Unit& unit);

} // namespace ARX

#endif // ARX_UnitH

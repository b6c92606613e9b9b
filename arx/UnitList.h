#ifndef ARX_UnitListH
#define ARX_UnitListH

#include <iosfwd>
#include <string>
#include <vector>

#include "arx/Unit.h"
#include "arx/UnitData.h"
#include "arx/ptr_list.h"

namespace ARX {

/// The process-wide unit table, built on first use from DEFAULT_UNITS.
/// Entries are held in identifier order: the entry with identifier n is the
/// (n+1)-th element, and every lookup by identifier relies on this.
///
/// Unit list text: one group per line (or per ';' in a single text), the
/// base unit's name first, then for each further unit an operation
/// character (+ - * / %), a number and the name. A group that starts with
/// an existing base unit and defines further units adds them to that
/// group; this lets a table grow without moving any identifier.
class UnitList : public ptr_list<UnitData> {
public:
	/// The process-wide table.
	static UnitList& instance();

	/// A table built from DEFAULT_UNITS (instance() holds the one the
	/// program uses).
	UnitList();

	/// Builds the table from DEFAULT_UNITS; throws on a duplicate name.
	bool read_default();

	/// First entry with exactly this name, or nullptr.
	UnitData* retrieve(const std::string& name) const;
	/// Entry with this identifier; throws when out of range.
	UnitData* retrieve(unsigned int id) const;

	/// Every unit except "undefined", in table order.
	void all_units(std::vector<Unit>& units) const;
	/// Every base unit ("undefined" included); false on an empty table.
	bool base_units(std::vector<Unit>& units) const;
	/// Units of the group of `unit`; false when none.
	bool convertible_units(std::vector<Unit>& units, const Unit& unit, bool excludeSelf) const;

	/// Replaces the table by a unit list text (unless overwrite is false and
	/// the table is not empty). False when the stream failed or the result is empty.
	bool read(std::istream& in, bool overwrite);
	/// As above; ';' separates groups like a line end.
	bool read(const std::string& text, bool overwrite);
	bool read_file(const std::string& filename, bool overwrite);
	/// Writes the table as a unit list file; false on an empty table or a write error.
	bool write(const std::string& filename) const;

	/// Relation (factor, kind) from one unit to another of the same group.
	void relate_units(const UnitData* from, const UnitData* to, double& factor, unsigned int& kind) const;
	/// Converts value in place; throws for units of different groups.
	void convert(const UnitData* from, const UnitData* to, double& value);
	void convert(Unit from, Unit to, double& value);
	/// Conversions to and from the square-root and logarithmic units.
	void convert_special(const UnitData* from, const UnitData* to, double& value);

	/// Unit of the integral over space and/or time of a quantity in `unit`
	/// (g/m2h integrated over time gives kg/m2).
	static Unit integralQuantity(const Unit& unit, bool spaceIntegral, bool timeIntegral);
	/// Replaces the unit in "[...]" of text by the unit of its time integral.
	static std::string replaceUnitWithIntegralUnit(const std::string& text);
};

} // namespace ARX

#endif // ARX_UnitListH

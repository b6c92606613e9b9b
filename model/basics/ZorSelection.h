#ifndef ZORIVAN_ZorSelectionH
#define ZORIVAN_ZorSelectionH

#include <bitset>
#include <cstddef>
#include <iosfwd>
#include <string>

#include "arx/rectangle.h"

class TiXmlElement;

namespace ZORIVAN {

/// One assignment of a project: a named item (material, condition, output or
/// interface) applied to a rectangular range of grid cells, or to the left,
/// right, top or bottom edges of that range. The assignments section holds
/// one [SELECTION] block per record.
class ZorSelection {
public:
	/// Kind of the assigned item.
	enum assignment_t : int {
		MATERIAL,
		BOUNDARYCOND,
		INITIALCOND,
		FIELDCOND,
		CONTACTCOND,
		FIELDOUTPUT,
		FLUXOUTPUT,
		INTERFACE,
		NUM_ASSIGNMENT_TYPES ///< not set
	};
	/// Location of the assignment; the value is the bit index in `location`.
	enum location_t : int { ELEMENT, LEFT, RIGHT, TOP, BOTTOM, NUM_LOCATIONS };

	/// Parses one [SELECTION] block (without its header). Lines before a
	/// failing one keep their effect; failures are reported and end in
	/// "Error reading selection/assignment definition!".
	void read(const std::string& data);
	/// Writes the block, every line indented by indent blanks. Only the
	/// keyword's field width is set: the stream's alignment applies. Never throws.
	void write(std::ostream& out, unsigned int indent) const;
	/// Appends a comment and an "Assignment" element; boundary-condition
	/// selections have no XML form and append nothing.
	void writeXML(TiXmlElement* parent) const;

	/// "x1,y1 - x2,y2", followed by " : Left" etc. for every side bit unless
	/// the ELEMENT bit is set; for messages.
	std::string rangeAsString() const;
	/// Warns (default verbosity) that the assigned item, of the kind named by
	/// itemKind ("Boundary condition"), reaches no element or side through
	/// this assignment: its range holds only empty cells, so it has no effect.
	void warnNothingReached(const char* itemKind, const char* location) const;
	/// Warns (default verbosity) that innerSides of the sides this assignment
	/// gives the item lie between two elements: a boundary condition there
	/// has no effect, most often a range placed one row or column off.
	void warnInnerSides(const char* itemKind, std::size_t innerSides, std::size_t sides,
	                    const char* location) const;
	/// Sets the index and the name of the assigned item; index -1 means no
	/// item and names it "VOID".
	void setName(unsigned int index, const std::string& itemName);

	/// The names of kinds and locations in the XML form. Values outside the
	/// enumeration throw std::runtime_error.
	static std::string assignment2Z6String(assignment_t t);
	static std::string location2Z6String(location_t l);

	assignment_t type = NUM_ASSIGNMENT_TYPES;
	/// Bit n set for location_t n: ELEMENT 1, LEFT 2, RIGHT 4, TOP 8, BOTTOM 16.
	std::bitset<NUM_LOCATIONS> location;
	/// Columns left..right and rows top..bottom, inclusive, counted from 0
	/// (row 0 at the top).
	ARX::rectangle<int> range{-1, -1, -1, -1};
	/// Name of the assigned item; "VOID" for none.
	std::string name;
	/// Free text of boundary-, initial- and field-condition assignments; kept, not used.
	std::string conditionType;
	/// Index of the assigned item; set by setName only (not part of the
	/// text or XML form), -1 until then.
	unsigned int id = static_cast<unsigned int>(-1);
};

/// Equal kind, location bits, range, name and condition type; the index is not compared.
bool operator==(const ZorSelection& a, const ZorSelection& b);
inline bool operator!=(const ZorSelection& a, const ZorSelection& b) { return !(a == b); }

} // namespace ZORIVAN

#endif // ZORIVAN_ZorSelectionH

#ifndef ZORIVAN_ZorAssignmentsH
#define ZORIVAN_ZorAssignmentsH

#include <iosfwd>
#include <list>
#include <string>

#include "model/basics/ZorSelection.h"

class TiXmlElement;

namespace ZORIVAN {

/// Orders selections by their assignment kind only (for a stable sort).
struct lesser_type {
	bool operator()(const ZorSelection& a, const ZorSelection& b) const { return a.type < b.type; }
};

/// The project's assignments: which material, condition or output applies to
/// which range of grid cells or to which of their sides, in file order (the
/// ASSIGNMENTS section).
class ZorAssignments {
public:
	/// Appends one selection per SELECTION block of the section text. Throws
	/// ARX::Exception after reporting the cause; the selections read before
	/// a failing block stay.
	void read(const std::string& sectionText);
	/// Writes the section, selections grouped by kind (materials first);
	/// nothing for an empty list. Reports failures, never throws.
	void write(std::ostream& out) const;
	/// Appends a comment and the Assignments element in list order; nothing
	/// for an empty list.
	void writeXML(TiXmlElement* parent) const;

	std::list<ZorSelection> m_selections;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorAssignmentsH

/*
 * Converts one assignment record between its [SELECTION] keyword-block text, its XML Assignment
 * element and message text. read fills the kind, range, name, condition type and location bits
 * from keyword lines. write emits them back and adds CONDITION_TYPE for the condition kinds.
 * writeXML maps the kind and location to their XML names through assignment2Z6String and
 * location2Z6String. rangeAsString feeds both warning methods, and setName alone sets the item
 * index.
 */
#include "model/basics/ZorSelection.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "arx/xml/XmlWriters.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

namespace {

// Keyword categories used by enumeration_or_throw when reading and by KeywordList::Keyword when
// writing; they map enumeration values to keyword text and back.
const char* const TYPE_CATEGORY = "ZorSelection::assignment_t";
const char* const LOCATION_CATEGORY = "ZorSelection::location_t";

} // namespace

void ZorSelection::read(const std::string& data) {
	const char* const FUNC_ID = "[ZorSelection::read]";
	auto readLine = [&](const std::string& keyword, const std::string& value) {
		// The writer gives every condition selection a CONDITION_TYPE line,
		// empty when none was read; it must read back.
		if (value.empty() && keyword != KW_CONDITION_TYPE)
			throw ARX::Exception(ARX::FormatString(MSG_MISSING_VALUE).arg(keyword), FUNC_ID);

		// An unknown kind name throws the assignment-type error instead of a generic
		// invalid-parameter one.
		if (keyword == KW_TYPE)
			type = static_cast<assignment_t>(enumeration_or_throw(
			    TYPE_CATEGORY, value, FUNC_ID, ARX::Exception(MSG_ASSIGNMENT_TYPE_ERROR, FUNC_ID)));
		else if (keyword == KW_RANGE) {
			std::istringstream in(value);
			in.imbue(std::locale::classic());
			int x1, y1, x2, y2;
			// All four integers must parse or the whole value is refused; any text after the
			// fourth number is ignored.
			if (!(in >> x1 >> y1 >> x2 >> y2))
				throw ARX::Exception(ARX::FormatString(MSG_SELECTION_RANGE_ERROR).arg(value), FUNC_ID);
			// Coordinates are stored as given, with no ordering of x1/x2 or y1/y2 enforced;
			// writeXML orders the rows later.
			range.set(x1, y1, x2, y2);
		}
		else if (keyword == KW_NAME)
			name = value;
		else if (keyword == KW_CONDITION_TYPE)
			conditionType = value;
		else if (keyword == KW_LOCATION) {
			std::istringstream words(value);
			std::string word;
			// Each blank-separated word sets one bit, and bits are never reset here, so they
			// accumulate over several LOCATION lines. For example, words naming LEFT and TOP set
			// bits 1 and 3, giving the value 10.
			while (words >> word)
				location.set(enumeration_or_throw(LOCATION_CATEGORY, word, FUNC_ID,
				                                  invalid_parameter(value, keyword, FUNC_ID)));
		}
		else
			ARX::ARX_Message(FUNC_ID + ARX::FormatString(MSG_DEPRECATED_KEYWORD).arg(keyword).str() +
			                     ARX::FormatString(MSG_IN_SECTION).arg("[SELECTION]").str(),
			                 ARX::MSG_WARNING, FUNC_ID, 1);
	};
	read_keyword_block(data, FUNC_ID, "Error reading selection/assignment definition!", readLine, true);
}

void ZorSelection::write(std::ostream& out, unsigned int indent) const {
	try {
		const std::string ind(indent, ' ');
		const std::string keyIndent = ind + "  ";
		out << ind << '[' << KW_SELECTION << "]\n";
		out << keyIndent << std::setw(MAX_KW_LEN) << KW_TYPE << " = "
		    << KeywordList::Keyword(TYPE_CATEGORY, type) << '\n';
		out << keyIndent << std::setw(MAX_KW_LEN) << KW_RANGE << " = " << range.left << ' ' << range.top
		    << ' ' << range.right << ' ' << range.bottom << '\n';
		out << keyIndent << std::setw(MAX_KW_LEN) << KW_NAME << " = " << name << '\n';
		// The LOCATION line is left out when no bit is set, and read then leaves the bits as they
		// were.
		if (location.any()) {
			out << keyIndent << std::setw(MAX_KW_LEN) << KW_LOCATION << " = ";
			for (int l = 0; l < NUM_LOCATIONS; ++l)
				if (location.test(l))
					out << KeywordList::Keyword(LOCATION_CATEGORY, l) << ' ';
			out << '\n';
		}
		// Boundary, initial and field conditions always get this line, even with an empty
		// conditionType; other kinds never do.
		if (type == BOUNDARYCOND || type == INITIALCOND || type == FIELDCOND)
			out << keyIndent << std::setw(MAX_KW_LEN) << KW_CONDITION_TYPE << " = " << conditionType << '\n';
		out << std::endl;
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "[ZorSelection::write]", -1);
	}
}

void ZorSelection::writeXML(TiXmlElement* parent) const {
	if (type == BOUNDARYCOND)
		return;
	const std::string typeName = assignment2Z6String(type);
	ARX::XML::addComment(parent, "");
	TiXmlElement* assignment =
	    ARX::XML::appendSingleAttributeElement(parent, "Assignment", "type", typeName, "");
	// the attribute names only the last location bit set
	for (int l = 0; l < NUM_LOCATIONS; ++l)
		if (location.test(l))
			assignment->SetAttribute("location", location2Z6String(static_cast<location_t>(l)));
	ARX::XML::appendSingleAttributeElement(assignment, "Reference", nullptr, "", name);
	// rows ordered as unsigned numbers: an unset -1 sorts last
	const unsigned int y1 = static_cast<unsigned int>(range.top);
	const unsigned int y2 = static_cast<unsigned int>(range.bottom);
	std::ostringstream text;
	// Example: top 5 and bottom 2 give "left 2 right 5". An unset top of -1 becomes 4294967295 as
	// unsigned, so with bottom 3 the rows come out as 3 and 4294967295.
	text << range.left << ' ' << std::min(y1, y2) << ' ' << range.right << ' ' << std::max(y1, y2);
	ARX::XML::appendSingleAttributeElement(assignment, "Range", nullptr, "", text.str());
}

std::string ZorSelection::rangeAsString() const {
	std::ostringstream text;
	text << range.left << ',' << range.top << " - " << range.right << ',' << range.bottom;
	// Side names are added only when the ELEMENT bit is clear, always in the order LEFT, RIGHT,
	// TOP, BOTTOM. For example, range 0,0 to 4,2 with the LEFT and TOP bits gives "0,0 - 4,2 :
	// Left : Top".
	if (!location.test(ELEMENT)) {
		for (location_t l : {LEFT, RIGHT, TOP, BOTTOM})
			if (location.test(l))
				text << " : " << location2Z6String(l);
	}
	return text.str();
}

void ZorSelection::warnNothingReached(const char* itemKind, const char* location) const {
	ARX::ARX_Message(ARX::FormatString("%1 '%2' assigned to %3 reaches no element or side and has no effect!")
	                     .arg(itemKind)
	                     .arg(name)
	                     .arg(rangeAsString())
	                     .str(),
	                 ARX::MSG_WARNING, location, 1);
}

void ZorSelection::warnInnerSides(const char* itemKind, std::size_t innerSides, std::size_t sides,
                                  const char* location) const {
	ARX::ARX_Message(ARX::FormatString("%1 '%2' assigned to %3: %4 of its %5 sides are inner sides (between two "
	                                   "elements), where it has no effect!")
	                     .arg(itemKind)
	                     .arg(name)
	                     .arg(rangeAsString())
	                     .arg(static_cast<unsigned long>(innerSides))
	                     .arg(static_cast<unsigned long>(sides))
	                     .str(),
	                 ARX::MSG_WARNING, location, 1);
}

void ZorSelection::setName(unsigned int index, const std::string& itemName) {
	id = index;
	// For index -1 (the largest unsigned value), itemName is ignored, and id still becomes that
	// value.
	name = index == static_cast<unsigned int>(-1) ? std::string("VOID") : itemName;
}

std::string ZorSelection::assignment2Z6String(assignment_t t) {
	switch (t) {
	case MATERIAL:
		return "Material";
	case BOUNDARYCOND:
		// Boundary conditions have no XML name; writeXML returns before it would call this for
		// them.
		return "";
	case INITIALCOND:
		return "InitialCondition";
	case FIELDCOND:
		return "FieldCondition";
	case CONTACTCOND:
		return "ContactCondition";
	case FIELDOUTPUT:
	// Both output kinds share one XML assignment type name.
	case FLUXOUTPUT:
		return "Output";
	case INTERFACE:
		return "Interface";
	default:
		// This is reached by NUM_ASSIGNMENT_TYPES, the value of a type that was never set.
		throw std::runtime_error("Implement selection assignment type!!!");
	}
}

std::string ZorSelection::location2Z6String(location_t l) {
	switch (l) {
	case ELEMENT:
		return "Element";
	case LEFT:
		return "Left";
	case RIGHT:
		return "Right";
	case TOP:
		return "Top";
	case BOTTOM:
		return "Bottom";
	default:
		throw std::runtime_error("Implement selection location type!!!");
	}
}

bool operator==(const ZorSelection& a, const ZorSelection& b) {
	return a.type == b.type && a.location == b.location && a.range.left == b.range.left &&
	       a.range.top == b.range.top && a.range.right == b.range.right && a.range.bottom == b.range.bottom &&
	       a.name == b.name && a.conditionType == b.conditionType;
}

} // namespace ZORIVAN

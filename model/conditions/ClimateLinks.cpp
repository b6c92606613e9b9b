/*
 * Helpers for the climate references of conditions, indexed by quantity. They resolve names into
 * pointers into the given climate conditions, report link failures, build the missing-climate
 * message, and write the names as keyword lines or XML references. The array loops run over
 * quantities 0 to NUM_CC-1, so output follows quantity order and empty names are skipped.
 */
#include "model/conditions/ClimateLinks.h"

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/xml/XmlWriters.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

const ZorClimateCond* find_climate_cond(const std::vector<ZorClimateCond>& climateConds, const std::string& name,
                                        ZorClimateCond::condition_t quantity, const std::string& slotKeyword,
                                        const char* location) {
	for (const ZorClimateCond& cc : climateConds) {
		// The search is linear and in vector order, and the first entry with the name decides. A
		// later entry of the right type with the same name is never reached.
		if (cc.m_name != name)
			continue;
		// Strict: a sky temperature cannot stand in for the air temperature.
		if (cc.m_type != quantity)
			throw ARX::Exception(
				ARX::FormatString("Invalid climate condition assignment with name '%1', should be of type '%2'")
					.arg(name)
					.arg(KeywordList::Keyword("ZorClimateCond::condition_t", quantity)),
				location);
		// The pointer points into climateConds and stays valid only while that vector is neither
		// resized nor destroyed.
		return &cc;
	}
	throw ARX::Exception(ARX::FormatString(MSG_CLIMATE_COND_NOT_FOUND).arg(slotKeyword).arg(name), location);
}

void link_climate_slots(const std::vector<ZorClimateCond>& climateConds,
                        const std::string (&names)[ZorClimateCond::NUM_CC],
                        const ZorClimateCond* (&slots)[ZorClimateCond::NUM_CC], const char* location) {
	for (int i = 0; i < ZorClimateCond::NUM_CC; ++i) {
		// An unnamed slot keeps its previous pointer. On a throw, the slots of lower quantities
		// are already set.
		if (names[i].empty())
			continue;
		// The index i doubles as the quantity required of the match.
		slots[i] = find_climate_cond(climateConds, names[i], static_cast<ZorClimateCond::condition_t>(i),
		                             KeywordList::Keyword("ZorClimateCond::condition_t", i), location);
	}
}

void fail_climate_link(const std::exception& cause, const char* location) {
	report_and_fail(cause, location, MSG_ASSIGN_CLIMATE_ERROR, location);
}

std::string missing_climate_text(const char* condition, const std::string& name, const char* type,
                                 const char* quantity) {
	// The condition word is part of the pattern, so that only the name, type
	// and quantity are substituted, as in every other message of a condition.
	return ARX::FormatString(std::string("Error in ") + condition +
							 " '%1' with type '%2'.\nClimate condition of type '%3' needs to be specified!")
		.arg(name)
		.arg(type)
		.arg(quantity)
		.str();
}

void write_climate_names(std::ostream& out, unsigned int indent, const std::string (&names)[ZorClimateCond::NUM_CC]) {
	for (int i = 0; i < ZorClimateCond::NUM_CC; ++i)
		if (!names[i].empty())
			write_keyword_line(out, indent, KeywordList::Keyword("ZorClimateCond::condition_t", i), names[i]);
}

void append_climate_references(TiXmlElement* parent, const std::string (&names)[ZorClimateCond::NUM_CC]) {
	for (int i = 0; i < ZorClimateCond::NUM_CC; ++i)
		if (!names[i].empty())
			ARX::XML::appendSingleAttributeElement(
				parent, "CCReference", "type",
				ZorClimateCond::condition2Z6String(static_cast<ZorClimateCond::condition_t>(i)), names[i]);
}

} // namespace ZORIVAN

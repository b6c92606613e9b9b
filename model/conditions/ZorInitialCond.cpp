/*
 * Reads, checks and writes the initial-condition record in three forms: the [INIT_COND] keyword
 * block, that block written back, and an XML element. read passes each keyword line to a handler
 * that fills the fields. Only after the whole block is read does it check the value against the
 * type, because TYPE may come after VALUE. checkValue needs type and value.IO_unit to be set and
 * can also be called on its own. write and writeXML only read the fields.
 */
#include "model/conditions/ZorInitialCond.h"

#include <exception>
#include <ostream>
#include <sstream>

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/xml/XmlWriters.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/conditions/ZorConditions.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

namespace {

// Keyword category through which TYPE text becomes a condition_t and through which the type is
// written back.
const char* const TYPE_CATEGORY = "ZorInitialCond::condition_t";
const char* const KW_REFERENCED_NAME = "REFERENCED_NAME";
/// Highest initial temperature accepted, in K (1000 C).
const double MAX_INITIAL_TEMPERATURE = 1273.15;

// XML type names indexed by condition_t, so their order must follow the enum, as the order of
// defaultUnits must.
const char* const XML_NAMES[ZorInitialCond::NUM_IC] = {
    "Temperature", "MoistureContent", "MoistureMass", "RelativeHumidity", "CapillaryPressure",
    "GasPressure", "VOCMass",         "SolutionMass", "SolutionContent",  "SaltMass"};

} // namespace

const char* const ZorInitialCond::defaultUnits[NUM_IC] = {"C",  "m3/m3", "kg/m3", "%",     "Pa",
                                                          "Pa", "mg/m3", "kg/m3", "m3/m3", "kg/m3"};

void ZorInitialCond::clear() {
	// NUM_IC stands for "no type"; checkValue and writeXML then skip all type-dependent work.
	type = NUM_IC;
	name.clear();
	referencedName.clear();
	value.clear();
	used = false;
}

void ZorInitialCond::read(const std::string& data) {
	const char* const LOCATION = "[ZorInitialCond::read]";
	// Kept so the value can be checked once the block has ended; it stays empty when no VALUE line
	// was read, and then no check runs.
	std::string valueText;
	read_keyword_block(data, LOCATION, "Error reading initial condition data!",
	                   [&](const std::string& kw, const std::string& text) {
		                   if (kw == KW_TYPE)
			                   type = static_cast<condition_t>(
			                       enumeration_or_throw(TYPE_CATEGORY, text, LOCATION,
			                                            ARX::Exception(MSG_CONDITION_TYPE_ERROR, LOCATION)));
		                   else if (kw == KW_NAME)
			                   name = text;
		                   else if (kw == KW_REFERENCED_NAME)
			                   referencedName = text;
		                   else if (kw == KW_VALUE) {
			                   // Parsed here without any unit check (nullptr); whether the unit's
			                   // kind fits the type is checked after the block.
			                   read_parameter(value, kw, text, nullptr, LOCATION);
			                   valueText = text;
		                   }
		                   else
			                   warn_unknown_keyword(kw, LOCATION, "[INIT_COND]");
	                   }, false, "[INIT_COND]");
	// TYPE may follow VALUE in the block, so the value is checked against it at the end
	try {
		if (!valueText.empty())
			checkValue(valueText, LOCATION);
	}
	catch (std::exception& ex) {
		// The cause is reported and then replaced by the general read error, so callers get the
		// same message as for a parse failure.
		report_and_replace(ex, LOCATION, "Error reading initial condition data!");
	}
}

void ZorInitialCond::checkValue(const std::string& text, const char* location) const {
	// Without a valid type there is no usual unit to compare with, so nothing is refused.
	if (type < 0 || type >= NUM_IC)
		return;
	const std::string keyword = KW_VALUE;
	// a value of another kind would be taken in that kind's base unit: "10 kg" as 10 K
	if (!same_unit_kind(value.IO_unit, defaultUnits[type]))
		refuse_value(text, keyword,
		             ARX::FormatString("Unit '%1' is not a unit of the kind of '%2' for an initial %3.")
		                 .arg(value.IO_unit.name())
		                 .arg(defaultUnits[type])
		                 .arg(KeywordList::Keyword(TYPE_CATEGORY, type))
		                 .str(),
		             location);
	if (type == TEMPER) {
		// value holds the base SI unit, so "-300 C" arrives as -26.85 K and is refused here, while
		// "20 C" arrives as 293.15 K and passes.
		if (value.value < 0)
			refuse_value(text, keyword, "A temperature cannot lie below absolute zero.", location);
		// far above what any building material survives
		if (value.value > MAX_INITIAL_TEMPERATURE)
			refuse_value(text, keyword, "An initial temperature must not exceed 1000 C.", location);
	}
}

void ZorInitialCond::write(std::ostream& out, unsigned int indent) const {
	write_condition_block(out, indent, ZorConditions::CT_INIT_COND, "[ZorInitialCond::write]",
	                      ARX::FormatString("Error writing initial condition '%1'!").arg(name),
	                      [this](std::ostream& block, unsigned int j) {
		                      write_keyword(block, j, KW_NAME) << name << "\n";
		                      write_keyword(block, j, KW_TYPE)
		                          << KeywordList::Keyword(TYPE_CATEGORY, type) << "\n";
		                      // VALUE is written only when it was named at read time; a parameter
		                      // without a name counts as not given.
		                      if (!value.name.empty())
			                      value.write(block, j, MAX_KW_LEN);
		                      if (!referencedName.empty())
			                      write_keyword(block, j, KW_REFERENCED_NAME) << referencedName << "\n";
	                      });
}

void ZorInitialCond::writeXML(TiXmlElement* parent) const {
	// The number is taken in the unit it was read in, which is the same unit whose name is written
	// beside it.
	const double v = value.get_value(value.IO_unit);
	ARX::XML::addComment(parent, "");
	TiXmlElement* e = ARX::XML::appendSingleAttributeElement(parent, "InitialCondition", "name", name, "");
	// A record without type gets no type attribute, which avoids indexing XML_NAMES at NUM_IC.
	if (type >= 0 && type < NUM_IC)
		e->SetAttribute("type", XML_NAMES[type]);
	if (!referencedName.empty())
		ARX::XML::appendSingleAttributeElement(e, "ReferencedName", nullptr, "", referencedName);
	ARX::XML::appendARXParameterElement(e, value.name, value.IO_unit.name(), v);
}

} // namespace ZORIVAN

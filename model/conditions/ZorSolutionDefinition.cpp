/*
 * Reads and writes a salt solution definition as a [SOLUTION_DEFINITION] keyword block and lists
 * its name in the XML form. read passes each keyword line to a handler. Species names and
 * concentrations are split on whitespace and appended, so two SPECIES_NAMES lines collect the
 * names of both. write emits the fields in a fixed order, and writeXML carries the name only. A
 * name and its concentration are linked only by their positions in the two vectors.
 */
#include "model/conditions/ZorSolutionDefinition.h"

#include <exception>
#include <locale>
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

// Keyword category used both to parse CONCENTRATION_TYPE text and to write the type back.
const char* const CONCENTRATION_CATEGORY = "ZorSolutionDefinition::concentration_t";
const char* const KW_CONCENTRATION_TYPE = "CONCENTRATION_TYPE";
const char* const KW_SPECIES_NAMES = "SPECIES_NAMES";
const char* const KW_SPECIES_CONCENTRATIONS = "SPECIES_CONCENTRATIONS";
const char* const KW_PERCENTAGE = "PERCENTAGE";

} // namespace

void ZorSolutionDefinition::clear() {
	name.clear();
	// MOLALITY is the type a block without a CONCENTRATION_TYPE line keeps.
	concentrationType = MOLALITY;
	speciesNames.clear();
	speciesConcentrations.clear();
	percentage.clear();
}

void ZorSolutionDefinition::read(const std::string& data) {
	const char* const LOCATION = "[ZorSolutionDefinition::read]";
	read_keyword_block(data, LOCATION, "Error reading salt solution definition data!",
	                   [&](const std::string& kw, const std::string& value) {
		                   if (kw == KW_NAME)
			                   name = value;
		                   else if (kw == KW_CONCENTRATION_TYPE)
			                   concentrationType = static_cast<concentration_t>(
			                       enumeration_or_throw(CONCENTRATION_CATEGORY, value, LOCATION,
			                                            invalid_parameter(value, kw, LOCATION)));
		                   else if (kw == KW_SPECIES_NAMES) {
			                   std::istringstream in(value);
			                   std::string species;
			                   // Whitespace separates names, so "NaCl KCl" gives two entries and
			                   // no name can contain a space.
			                   while (in >> species)
				                   speciesNames.push_back(species);
		                   }
		                   else if (kw == KW_SPECIES_CONCENTRATIONS) {
			                   // the numbers up to the first word that is none
			                   std::istringstream in(value);
			                   // The classic locale makes '.' the decimal point whatever the
			                   // global locale is, so "0.5" always reads as one half.
			                   in.imbue(std::locale::classic());
			                   double c;
			                   // "1.0 2.5 x 3" appends 1.0 and 2.5 only; the 3 after the word is
			                   // never reached.
			                   while (in >> c)
				                   speciesConcentrations.push_back(c);
		                   }
		                   else if (kw == KW_PERCENTAGE)
			                   percentage = value;
		                   else
			                   warn_unknown_keyword(kw, LOCATION, "[SOLUTION_DEFINITION]");
	                   });
}

void ZorSolutionDefinition::write(std::ostream& out, unsigned int indent) const {
	write_condition_block(out, indent, ZorConditions::CT_SOLUTION_DEFINITION, "[ZorSolutionDefinition::write]",
	                      ARX::FormatString("Error writing salt solution definition '%1'!").arg(name),
	                      [this](std::ostream& block, unsigned int j) {
		                      write_keyword(block, j, KW_NAME) << name << "\n";
		                      write_keyword(block, j, KW_CONCENTRATION_TYPE)
		                          << KeywordList::Keyword(CONCENTRATION_CATEGORY, concentrationType) << "\n";
		                      // Both species lines hang on the names: without names neither line
		                      // is written, even when concentrations were read.
		                      if (!speciesNames.empty()) {
			                      write_keyword(block, j, KW_SPECIES_NAMES);
			                      for (const std::string& species : speciesNames)
				                      block << species << ' ';
			                      block << "\n";
			                      write_keyword(block, j, KW_SPECIES_CONCENTRATIONS);
			                      for (double c : speciesConcentrations)
				                      block << c << ' ';
			                      block << "\n";
		                      }
		                      if (!percentage.empty())
			                      write_keyword(block, j, KW_PERCENTAGE) << percentage << "\n";
	                      });
}

void ZorSolutionDefinition::writeXML(TiXmlElement* parent) const {
	ARX::XML::addComment(parent, "");
	// Only the name goes into XML; the type, species, concentrations and percentage are left out.
	ARX::XML::appendSingleAttributeElement(parent, "SolutionDefinition", "name", name, "");
}

} // namespace ZORIVAN

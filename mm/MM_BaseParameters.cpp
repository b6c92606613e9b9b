// Reading and writing the scalar base parameters of a material: the
// sections STORAGE_BASE_PARAMETERS, TRANSPORT_BASE_PARAMETERS and
// MECHANICAL_BASE_PARAMETERS, and the parameter section of the older form.

#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/NumberValue.h"
#include "arx/StringUtils.h"
#include "arx/Unit.h"
#include "mm/MM_KeywordList.h"
#include "mm/MM_Material.h"
#include "mm/MM_SectionWriting.h"

namespace MM {

namespace {

/// The comment characters of a material file: a line's end may hold a
/// comment after the number and unit of a parameter.
const char* const MATERIAL_COMMENT = ";#";

/// The unit group of a unit, the dimensionless groups taken as one: a
/// porosity in m3/m3, in --- or in % (of its group) holds the same number.
std::string unitKind(const ARX::Unit& unit) {
	const std::string base = ARX::Unit(unit.base_id()).name();
	return base == "-" || base == "---" || base == "m3/m3" ? std::string("---") : base;
}

} // namespace

void Material::readASCIIParameterFromLine(const std::string& line) {
	const char* const loc = "[Material::readASCIIParameterFromLine]";
	try {
		std::string keyword, value;
		if (!ARX::extract_keyword(line, keyword, value))
			throw ARX::Exception(ARX::FormatString("Expected keyword, got '%1'!").arg(line), loc);
		if (value.empty())
			throw ARX::Exception(ARX::FormatString("Missing value to parameter %1.").arg(keyword), loc);

		// the older file form keeps name and flags among the parameters
		if (keyword == "NAME") {
			m_identification.m_name.setString(value, "en");
			return;
		}
		if (keyword == "FLAGS") {
			m_identification.setFlagsPreV6(value);
			return;
		}

		// the section a line stands in does not matter, only its keyword
		struct Group {
			const char* category;
			ARX::Parameter* parameters;
		};
		const Group groups[] = {{"Material::ParaTransport", m_paraTransport},
		                        {"Material::ParaStorage", m_paraStorage},
		                        {"Material::ParaMechanical", m_paraMechanical}};
		for (const Group& g : groups) {
			if (!KeywordList::KeywordExists(g.category, keyword))
				continue;
			bool deprecated = false;
			const int index = KeywordList::Enumeration(g.category, keyword, &deprecated);
			const std::string canonical = KeywordList::Keyword(g.category, index);
			if (deprecated)
				ARX::ARX_Message(ARX::FormatString("Keyword '%1' is deprecated (new -> '%2').")
				                     .arg(keyword)
				                     .arg(canonical),
				                 ARX::MSG_WARNING, loc, 2);
			// a number and its unit, then nothing or a comment: of "0.6 W/mK 5"
			// the 5 would be lost, and "0,6 W/mK" would read as 0
			ARX::Parameter parameter;
			std::string reason;
			if (!ARX::NumberValue::read(value, MATERIAL_COMMENT).setParameter(parameter, canonical, reason))
				throw ARX::Exception(ARX::FormatString("Invalid format of argument '%2' to keyword '%1'.")
				                         .arg(keyword)
				                         .arg(value),
				                     loc);
			// a value in a unit of another kind would be taken as a number of
			// the keyword's own (RHO = 1750 m as 1750 kg/m3)
			const char* unit = KeywordList::Unit(g.category, index);
			if (unit != nullptr && *unit != '\0' && unitKind(parameter.IO_unit) != unitKind(ARX::Unit(unit)))
				throw ARX::Exception(
				    ARX::FormatString("Invalid unit '%1' of parameter %2 = %3, expected a unit "
				                      "convertible to %4.")
				        .arg(parameter.IO_unit.name())
				        .arg(canonical)
				        .arg(value)
				        .arg(unit),
				    loc);
			g.parameters[index] = parameter;
			return;
		}
		ARX::ARX_Message(ARX::FormatString("Invalid or deprecated keyword '%1'.").arg(keyword),
		                 ARX::MSG_WARNING, loc, 3);
	}
	catch (const ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading material base parameter section!", loc);
	}
}

namespace {

/// Refuses a porosity or effective saturation outside 0 to 1 (0 stands for
/// "not given"): no more water fits into a volume than the volume itself.
void checkPoreVolumes(const ARX::Parameter* storage) {
	for (int p : {Material::MP_THETA_POR, Material::MP_THETA_EFF}) {
		const ARX::Parameter& theta = storage[p];
		if (!theta.name.empty() && !(theta.value >= 0 && theta.value <= 1))
			throw ARX::Exception(ARX::FormatString("Invalid parameter value '%1' for keyword '%2'! A volume "
			                                       "fraction of the material lies from 0 to 1 m3/m3.")
			                         .arg(theta.valueText(10))
			                         .arg(theta.name),
			                     "[Material::readASCIIParameters]");
	}
}

} // namespace

void Material::readASCIIParameters(const std::vector<std::string>& lines) {
	for (const std::string& line : lines)
		readASCIIParameterFromLine(line);
	checkPoreVolumes(m_paraStorage);
}

void Material::readASCIIParameters(const std::string& text) {
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line))
		readASCIIParameterFromLine(line);
	checkPoreVolumes(m_paraStorage);
}

void Material::writeASCIIParameters(std::ostream& out, unsigned int indent, bool writeAll) const {
	struct Group {
		Sections section;
		const char* category;
		const ARX::Parameter* parameters;
		int count;
	};
	const Group groups[] = {
	    {STORAGE_BASE_PARAMETERS, "Material::ParaStorage", m_paraStorage, NUM_STORAGE_PARAMETERS},
	    {TRANSPORT_BASE_PARAMETERS, "Material::ParaTransport", m_paraTransport, NUM_TRANSPORT_PARAMETERS},
	    {MECHANICAL_BASE_PARAMETERS, "Material::ParaMechanical", m_paraMechanical,
	     NUM_MECHANICAL_PARAMETERS}};
	try {
		const std::string ind(indent + 2, ' ');
		for (const Group& g : groups) {
			bool anySet = false;
			for (int i = 0; i < g.count; ++i)
				anySet = anySet || !g.parameters[i].name.empty();
			if (!anySet && !writeAll)
				continue;
			out << '\n'
			    << std::string(indent, ' ') << '[' << KeywordList::Keyword("Material::Sections", g.section)
			    << "]\n";
			for (int i = 0; i < g.count; ++i) {
				if (!g.parameters[i].name.empty())
					g.parameters[i].write(out, indent + 2, 24, true);
				else if (writeAll)
					write_keyword(out, ind, 24, KeywordList::Keyword(g.category, i)) << '\n';
			}
			out << '\n';
		}
	}
	catch (const std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "[Material::writeASCIIParameters]", 1);
	}
}

} // namespace MM

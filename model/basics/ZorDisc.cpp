#include "model/basics/ZorDisc.h"

#include <cmath>
#include <locale>
#include <numeric>
#include <ostream>
#include <sstream>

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

const char* const GEOMETRY_CATEGORY = "ZorDisc::geometry_t";

/// The unit name that follows the numbers of a step list, or "" without one.
/// Parses as ARX::UnitVector::read does.
std::string unitOfStepList(const std::string& value) {
	std::istringstream in(value);
	in.imbue(std::locale::classic());
	double number;
	while (in >> number) {
	}
	in.clear();
	std::string unitName;
	in >> unitName;
	return unitName;
}

/// Reads a step list "<numbers> [unit]": the values end up in the base unit
/// (m), the vector names the unit written so that it writes back in it.
void readSteps(ARX::UnitVector& steps, const std::string& keyword, const std::string& value,
               const char* location) {
	ARX::UnitVector read;
	try {
		read.read(value, true);
	}
	catch (ARX::Exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, location, -1);
		throw invalid_parameter(value, keyword, location);
	}
	const std::string unitName = unitOfStepList(value);
	if (!unitName.empty()) {
		read.m_unit = ARX::Unit(unitName);
		// widths in seconds or kilograms would be taken as metres
		if (!same_unit_kind(read.m_unit, "m"))
			refuse_value(value, keyword,
			             ARX::FormatString("Unit '%1' is not a unit of the kind of 'm'.").arg(unitName).str(),
			             location);
	}
	for (double width : read.m_data)
		if (!std::isfinite(width))
			throw invalid_parameter(value, keyword, location);
	read.m_name = steps.m_name;
	steps = read;
}

double sum(const ARX::UnitVector& steps) {
	return std::accumulate(steps.m_data.begin(), steps.m_data.end(), 0.0);
}

/// Appends a step element with the values in the base unit.
void appendSteps(TiXmlElement* parent, const char* name, const ARX::UnitVector& steps) {
	ARX::XML::appendARXUnitVectorElement(parent, name, ARX::Unit(steps.m_unit.base_id()).name(), steps.m_data,
	                                     true);
}

/// Y and Z steps are written when they say more than the default single 1 m.
bool isNotDefault(const ARX::UnitVector& steps) {
	return steps.m_data.size() > 1 || (steps.m_data.size() == 1 && steps.m_data[0] != 1);
}

} // namespace

void ZorDisc::clear() {
	geometry = NUM_GEOMETRY_TYPES;
	xSteps.clear();
	ySteps.clear();
	zSteps.clear();
	thetaZ = 0;
	pieSliceAngle = 360;
	totalWidth = 0;
	totalHeight = 0;
}

void ZorDisc::read(const std::string& data) {
	const char* const FUNC_ID = "[ZorDisc::read]";
	read_keyword_block(data, FUNC_ID, "Error reading discretization data!",
	                   [&](const std::string& keyword, const std::string& value) {
		                   if (keyword == KW_GEOMETRY)
			                   geometry = static_cast<geometry_t>(
			                       enumeration_or_throw(GEOMETRY_CATEGORY, value, FUNC_ID,
			                                            ARX::Exception(MSG_GEOMETRY_TYPE_ERROR, FUNC_ID)));
		                   else if (keyword == KW_X_STEPS) {
			                   readSteps(xSteps, keyword, value, FUNC_ID);
			                   totalWidth = sum(xSteps);
		                   }
		                   else if (keyword == KW_Y_STEPS) {
			                   readSteps(ySteps, keyword, value, FUNC_ID);
			                   totalHeight = sum(ySteps);
		                   }
		                   else if (keyword == KW_Z_STEPS)
			                   readSteps(zSteps, keyword, value, FUNC_ID);
		                   else if (keyword == "THETA_Z" || keyword == "PIE_SLICE_ANGLE") {
			                   // angles are held in degrees, as every other angle of a project is given
			                   (keyword == "THETA_Z" ? thetaZ : pieSliceAngle) = read_finite(keyword, value, "Deg", FUNC_ID);
		                   }
		                   else
			                   warn_unknown_keyword(keyword, FUNC_ID, "[DISCRETISATION]");
	                   }, false, "[DISCRETISATION]");
}

void ZorDisc::write(std::ostream& out) const {
	if (geometry == NUM_GEOMETRY_TYPES)
		return;
	try {
		// the section's keyword is value 5 of the project's section list
		out << '[' << KeywordList::Keyword("ZorProject::projectParts_t", 5) << "]\n\n";
		write_keyword(out, 2, KW_GEOMETRY) << KeywordList::Keyword(GEOMETRY_CATEGORY, geometry) << '\n';
		// An empty list would be written as a unit alone, which reads back as an error.
		const struct {
			const char* keyword;
			const ARX::UnitVector& steps;
		} lists[] = {{KW_X_STEPS, xSteps}, {KW_Y_STEPS, ySteps}, {KW_Z_STEPS, zSteps}};
		for (const auto& l : lists)
			if (!l.steps.m_data.empty())
				write_keyword(out, 2, l.keyword) << l.steps.toString(true) << std::endl;
		write_keyword(out, 2, "THETA_Z") << thetaZ << std::endl;
		write_keyword(out, 2, "PIE_SLICE_ANGLE") << pieSliceAngle << std::endl;
		out << "\n; " << std::string(78, '*') << "\n\n" << std::endl;
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "ZorDisc::write", -1);
	}
}

void ZorDisc::writeXML(TiXmlElement* parent) const {
	ARX::XML::addComment(parent, "Discretization data (grid and sketches)");
	TiXmlElement* disc = new TiXmlElement("Discretization");
	parent->LinkEndChild(disc);
	if (!xSteps.m_data.empty())
		appendSteps(disc, "XSteps", xSteps);
	if (isNotDefault(ySteps))
		appendSteps(disc, "YSteps", ySteps);
	if (isNotDefault(zSteps))
		appendSteps(disc, "ZSteps", zSteps);
	if (!(thetaZ == 0))
		ARX::XML::appendARXParameterElement(disc, "ThetaZ", "", thetaZ);
	ARX::XML::addSeparatorComment(parent);
}

} // namespace ZORIVAN

/*
 * Implements the convective moisture source: keyword and XML input and output, linking of climate
 * references, collection of the range's elements and the per-step computation of air flow and
 * moisture source. The calls build on each other in order: read fills the reference names and
 * m_para, assignClimateCond turns the names into the three climate pointers, prepare fills
 * m_elements and m_thickness, and calculate combines all of these with the current temperatures.
 * Results stay in m_airFlow and m_moistureSource until the next calculate.
 */
#include "model/conditions/WTAConvectionModel.h"

#include <algorithm>
#include <exception>
#include <istream>
#include <limits>
#include <ostream>
#include <stdexcept>

#include <tinyxml.h>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "arx/physics.h"
#include "arx/xml/XmlWriters.h"
#include "model/conditions/ClimateLinks.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/basics/ZorConstants.h"
#include "model/basics/ZorElement.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/basics/ZorSelection.h"

namespace ZORIVAN {

namespace {

// Keyword-list categories used to look up, write and describe the climate references and the
// parameters.
const char* const CLIMATE_CATEGORY = "WTAConvectionModel::convectionModelClimate_t";
const char* const PARA_CATEGORY = "WTAConvectionModel::convectionModelParam_t";

/// Reference density of air in the stack-effect pressure [kg/m3].
const double RHO_AIR_REF = 1.3;
/// q50 [m3/m2s] divided by this gives the flow coefficient [m3/(m2 s Pa)].
const double Q50_TO_FLOW_COEFFICIENT = 750;

} // namespace

// Every field starts in the reset state of clear.
WTAConvectionModel::WTAConvectionModel() { clear(); }

void WTAConvectionModel::clear() {
	m_outdoorTempName.clear();
	m_indoorTempName.clear();
	m_indoorRelHumName.clear();
	m_outdoorTemp = nullptr;
	m_indoorTemp = nullptr;
	m_indoorRelHum = nullptr;
	for (ARX::Parameter& p : m_para)
		p.clear();
	m_thickness = 0;
	m_flowCoefficient = 0;
	m_minTemp = 0;
	m_satVapourDensity = 0;
	m_moistureSource = 0;
	m_airFlow = 0;
	m_flowInX = false;
	m_fcName.clear();
	m_elements.clear();
}

// Shares the switch of the const overload; the returned reference is to a member of this non-const
// object, so writing through it is allowed.
std::string& WTAConvectionModel::referenceName(convectionModelClimate_t reference) {
	return const_cast<std::string&>(static_cast<const WTAConvectionModel*>(this)->referenceName(reference));
}

const std::string& WTAConvectionModel::referenceName(convectionModelClimate_t reference) const {
	switch (reference) {
	case CMC_INDOOR_TEMPER: return m_indoorTempName;
	case CMC_OUTDOOR_TEMPER: return m_outdoorTempName;
	// Covers CMC_INDOOR_RELHUM and any other value, including NUM_CMC.
	default: return m_indoorRelHumName;
	}
}

// Reads lines until the stream ends and skips empty ones. Any exception from a line is reported
// together with the condition's name and then replaced by a generic ARX::Exception, so callers see
// only the generic text.
void WTAConvectionModel::read(ZorFieldCond& condition, std::istream& in) {
	const char* const LOCATION = "[WTAConvectionModel::read]";
	try {
		for (std::string line; std::getline(in, line);) {
			if (line.empty())
				continue;
			std::string keyword, value;
			split_keyword_line(line, keyword, value, LOCATION);
			readKeyword(condition, keyword, value);
		}
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(std::string(ex.what()) + "\nin '" + condition.m_name + "'", ARX::MSG_ERROR, LOCATION, -1);
		throw ARX::Exception("Error reading field condition data!", LOCATION);
	}
}

void WTAConvectionModel::readKeyword(ZorFieldCond& condition, const std::string& keyword, const std::string& value) {
	const char* const LOCATION = "[WTAConvectionModel::read]";
	// The order of checks decides where a keyword lands: common condition keywords first, then
	// parameters, then climate references. m_fcName is refreshed on every common keyword, so after
	// a NAME line it holds that name for later messages.
	if (condition.readCommonKeyword(keyword, value, LOCATION)) {
		m_fcName = condition.m_name;
	}
	else if (const int i = read_keyword_parameter(PARA_CATEGORY, keyword, value, m_para, LOCATION); i >= 0) {
		// The flow coefficient is derived only when the Q50 line itself is read; other parameters
		// never change it.
		if (i == CMP_Q50)
			m_flowCoefficient = m_para[CMP_Q50].get_value(ARX::Unit("m3/m2s")) / Q50_TO_FLOW_COEFFICIENT;
	}
	else if (KeywordList::KeywordExists(CLIMATE_CATEGORY, keyword)) {
		referenceName(static_cast<convectionModelClimate_t>(KeywordList::Enumeration(CLIMATE_CATEGORY, keyword))) =
			value;
	}
	else {
		// A keyword that matches none of the three groups ends reading through the catch in read.
		throw ARX::Exception(ARX::FormatString(MSG_INVALID_KEYWORD).arg(keyword), LOCATION);
	}
}

void WTAConvectionModel::write(std::ostream& out, unsigned int indent) const {
	const unsigned int kwIndent = indent + 2;
	// Only parameters that were read are written; climate references follow in enum order and are
	// skipped when their name is empty.
	for (const ARX::Parameter& p : m_para)
		if (!p.name.empty())
			p.write(out, kwIndent, MAX_KW_LEN);
	for (int i = 0; i < NUM_CMC; ++i) {
		const std::string& name = referenceName(static_cast<convectionModelClimate_t>(i));
		if (!name.empty())
			write_keyword(out, kwIndent, KeywordList::Keyword(CLIMATE_CATEGORY, i)) << name << '\n';
	}
}

void WTAConvectionModel::writeXML(TiXmlElement* element) const {
	// All three parameters are written whether set or not, and all three CCReference elements are
	// appended whatever their names; FlowDirection is 0 for flow along x and 2 otherwise.
	const char* const names[NUM_CMP] = {"ConvectiveSourceQ50Value", "ConvectiveSourceHeight",
										"ConvectiveSourcePressure"};
	for (int i = 0; i < NUM_CMP; ++i)
		ARX::XML::appendARXParameterElement(element, names[i], m_para[i].IO_unit.name(),
											m_para[i].get_value(m_para[i].IO_unit));
	ARX::XML::appendARXParameterElement(element, "FlowDirection", "-", m_flowInX ? 0 : 2);
	ARX::XML::appendSingleAttributeElement(element, "CCReference", "type", "AmbientTemperature", m_outdoorTempName);
	ARX::XML::appendSingleAttributeElement(element, "CCReference", "type", "Temperature", m_indoorTempName);
	ARX::XML::appendSingleAttributeElement(element, "CCReference", "type", "RelativeHumidity", m_indoorRelHumName);
}

void WTAConvectionModel::assignClimateCond(const std::vector<ZorClimateCond>& climateConds) {
	const char* const LOCATION = "[WTAConvectionModel::assignClimateCond]";
	// Binds each reference to its expected quantity and to the pointer member itself, so the loop
	// assigns the members directly.
	struct Link {
		convectionModelClimate_t reference;
		ZorClimateCond::condition_t quantity;
		const ZorClimateCond*& target;
	};
	const Link links[] = {{CMC_OUTDOOR_TEMPER, ZorClimateCond::CC_TEMPER, m_outdoorTemp},
						  {CMC_INDOOR_TEMPER, ZorClimateCond::CC_TEMPER, m_indoorTemp},
						  {CMC_INDOOR_RELHUM, ZorClimateCond::CC_RELHUM, m_indoorRelHum}};
	try {
		for (const Link& link : links) {
			const std::string& name = referenceName(link.reference);
			// An empty name leaves the pointer null; calculate then stops with missing_cc instead
			// of failing here.
			link.target = name.empty() ? nullptr
									   : find_climate_cond(climateConds, name, link.quantity,
														   KeywordList::Keyword(CLIMATE_CATEGORY, link.reference),
														   LOCATION);
		}
	}
	catch (std::exception& ex) {
		// Errors from find_climate_cond, such as an unknown name or a wrong quantity, are passed
		// on to fail_climate_link.
		fail_climate_link(ex, LOCATION);
	}
}

void WTAConvectionModel::prepare(ZorFieldCond& condition, const ZorSelection& selection,
								 const matrix<int>& cellToElement, std::vector<ZorElement>& elements) {
	const char* const LOCATION = "[WTAConvectionModel::prepare]";
	const int x1 = selection.range.left, y1 = selection.range.top;
	const int x2 = selection.range.right, y2 = selection.range.bottom;
	// A cell without material, and a range without cells, leave the leakage
	// without a construction to act on.
	auto noMaterial = [&]() {
		return ARX::Exception(ARX::FormatString("Invalid field condition assignment of type "
												"FC_CONVECTIVE_SOURCE, no material assigned for '%1'.")
								  .arg(condition.m_name),
							  LOCATION);
	};
	m_elements.clear();
	// Rows are the outer loop, so m_elements is row-major: the element of row r and column c sits
	// at r * cols + c. That layout is what the thickness lookups below rely on.
	for (int y = y1; y <= y2; ++y) {
		for (int x = x1; x <= x2; ++x) {
			const int e = cellToElement.at(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
			// Every cell must map to an existing element with a material; the first one that does
			// not aborts the whole assignment.
			if (e < 0 || static_cast<std::size_t>(e) >= elements.size() || elements[e].material == nullptr)
				throw noMaterial();
			m_elements.push_back(static_cast<unsigned int>(e));
		}
	}
	// Only reached when the range holds no cells, e.g. right < left.
	if (m_elements.empty())
		throw noMaterial();
	// Extent of the range in the flow direction: from the outer face of the
	// first to the outer face of the last element of the first row (column).
	const unsigned int cols = static_cast<unsigned int>(x2 - x1 + 1);
	const ZorElement& first = elements[m_elements.front()];
	if (m_flowInX) {
		// Last element of the first row. Example: dx 0.1 for both, x centres 0.05 and 0.25, gives
		// 0.1 + 0.2 = 0.3 m.
		const ZorElement& last = elements[m_elements[cols - 1]];
		m_thickness = (first.dx + last.dx) / 2 + (last.xCenter - first.xCenter);
	}
	else {
		// First element of the last row. Example: dy 0.02 for both, y centres 0.29 and 0.01, gives
		// 0.02 + 0.28 = 0.30 m.
		const ZorElement& last = elements[m_elements[m_elements.size() - cols]];
		m_thickness = (first.dy + last.dy) / 2 + (first.yCenter - last.yCenter);
	}
}

void WTAConvectionModel::calculate(const ZorFieldCond&, const std::vector<ZorElement>&,
								   const math_vector<double>& temperatures, const math_vector<double>&) {
	const char* const LOCATION = "[WTAConvectionModel::calculate]";
	// The leaking air is cooled most at the coldest element of the layer.
	double minTemp = std::numeric_limits<double>::max();
	// The minimum and the saturation vapour density psat / (Rv T) are stored before the reference
	// checks, so they are updated even when a check then throws.
	for (unsigned int e : m_elements)
		minTemp = std::min(minTemp, temperatures[e]);
	m_minTemp = minTemp;
	m_satVapourDensity = ARX::f_psat(m_minTemp) / (ARX::R_VAPOR * m_minTemp);

	if (m_outdoorTemp == nullptr)
		missing_cc(CMC_OUTDOOR_TEMPER, LOCATION);
	if (m_indoorTemp == nullptr)
		missing_cc(CMC_INDOOR_TEMPER, LOCATION);
	if (m_indoorRelHum == nullptr)
		missing_cc(CMC_INDOOR_RELHUM, LOCATION);

	// Both results are reset so that they stay 0 whenever no air leaks outwards.
	m_airFlow = 0;
	m_moistureSource = 0;
	const double Ti = m_indoorTemp->m_currentValue;
	const double Te = m_outdoorTemp->m_currentValue;
	const double phi = m_indoorRelHum->m_currentValue;
	// Stack effect with the neutral plane at half the height, plus the
	// mechanical overpressure; unset parameters hold 0.
	const double dp = ARX::GRAVITY * m_para[CMP_HEIGHT].value * 0.5 * RHO_AIR_REF * (Ti - Te) / Ti +
					  m_para[CMP_DIFFPRESSURE_MECH].value;
	if (dp > 0) {
		m_airFlow = dp * m_flowCoefficient;
		// Indoor vapour density minus saturation at the coldest element; only a positive surplus
		// condenses, so a colder indoor climate or a warmer layer yields no source.
		const double drho = ARX::f_psat(Ti) * phi / (ARX::R_VAPOR * Ti) - m_satVapourDensity;
		if (drho > 0)
			m_moistureSource = m_airFlow * drho / m_thickness;
	}
}

// Composes the message from the condition's name, the description of the CONVECTIVE_SOURCE type
// and that of the reference, and never returns.
void WTAConvectionModel::missing_cc(convectionModelClimate_t reference, const char* location) const {
	throw ARX::Exception(
		missing_climate_text("in field condition", m_fcName,
							 KeywordList::Description("ZorFieldCond::condition_t", ZorFieldCond::CONVECTIVE_SOURCE),
							 KeywordList::Description(CLIMATE_CATEGORY, reference)),
		location);
}

} // namespace ZORIVAN

/*
 * Writes a room interface into its XML form and resets it. The name tables map enum values to XML
 * names by position, so their order must follow the enums in Interface.h. writeXML() indexes the
 * tables with the stored values and leaves an element out whenever the value is a NUM_ sentinel or
 * otherwise outside its table.
 */
#include "model/conditions/Interface.h"

#include <stdexcept>

#include <tinyxml.h>

#include "arx/xml/XmlWriters.h"

namespace ZORIVAN {

namespace {

const char* const TYPE_XML_NAMES[Interface::NUM_TYPES] = {"Standard", "Detailed", "External"};

const char* const CLIMATE_TYPE_XML_NAMES[Interface::NUM_CLIMATE_TYPES] = {
    "IndoorConstant", "IndoorDIN4108", "OutdoorDIN4108",
    "OutdoorStation", "OutdoorTRY",    "OutdoorUserDefined"};

const char* const TRY_XML_NAMES[Interface::NUM_TRY] = {"Normal", "ExtremeSummer", "ExtremeWinter",
                                                       "ExtremeYear"};

const char* const PARA_XML_NAMES[Interface::NUM_P] = {
    "Orientation", "Inclination", "Area", "Alpha", "Beta", "AdsorptionCoefficient", "EmissionCoefficient"};

} // namespace

void Interface::clear() {
	m_name.clear();
	m_type = DETAILED;
	for (ARX::Parameter& p : m_para)
		p.clear();
	// NUM_CLIMATE_TYPES and NUM_TRY mark no climate and no test reference year, which writeXML()
	// then omits.
	m_climateType = NUM_CLIMATE_TYPES;
	m_climateId.clear();
	m_trySpecification = NUM_TRY;
}

void Interface::writeXML(TiXmlElement* parent) const {
	TiXmlElement* e = ARX::XML::appendSingleAttributeElement(parent, "Interface", "name", m_name, "");
	if (m_type >= 0 && m_type < NUM_TYPES)
		e->SetAttribute("type", TYPE_XML_NAMES[m_type]);
	for (const std::string& bc : m_bcReferences)
		ARX::XML::appendSingleAttributeElement(e, "BCReference", nullptr, "", bc);
	if (m_trySpecification >= 0 && m_trySpecification < NUM_TRY)
		ARX::XML::appendSingleAttributeElement(e, "TRYSpecification", nullptr, "",
		                                       TRY_XML_NAMES[m_trySpecification]);
	if (m_climateType >= 0 && m_climateType < NUM_CLIMATE_TYPES)
		ARX::XML::appendSingleAttributeElement(e, "ClimateType", nullptr, "",
		                                       CLIMATE_TYPE_XML_NAMES[m_climateType]);
	for (int i = 0; i < NUM_P; ++i) {
		const ARX::Parameter& p = m_para[i];
		// Only parameters with a name are written, with the value converted into their IO unit.
		if (!p.name.empty())
			ARX::XML::appendARXParameterElement(e, para2Z6String(static_cast<para_t>(i)), p.IO_unit.name(),
			                                    p.get_value(p.IO_unit));
	}
	if (!m_climateId.empty())
		ARX::XML::appendSingleAttributeElement(e, "ClimateId", nullptr, "", m_climateId);
}

std::string Interface::para2Z6String(para_t p) {
	// The range check keeps a bad value from indexing past PARA_XML_NAMES.
	if (p < 0 || p >= NUM_P)
		throw std::runtime_error("Implement boundary condition parameter!!!");
	return PARA_XML_NAMES[p];
}

} // namespace ZORIVAN

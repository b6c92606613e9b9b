#include "model/outputs/ZorOutputFormat.h"

#include <ostream>
#include <vector>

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

const char* const KW_PRECISION = "PRECISION";
const char* const KW_WIDTH = "WIDTH";
const char* const KW_FORMAT = "FORMAT";
const char* const KW_BINARY = "BINARY";

/// Names of the field quantities in the XML project form; null where that
/// form has no such quantity.
const char* const FIELD_XML_NAMES[ZorOutputFormat::NUM_FIELD_QUANTITIES] = {
	"Temperature",
	"EnergyDensity",
	"MoistureMassDensity",
	"WaterMassDensity",
	"VaporMassDensity",
	"LiquidContent",
	"MoistureContentByMass",
	"OverhygroscopicMoistureContent",
	"OverhygroscopicWaterMassDensity",
	"RelativeHumidity",
	"GasPressure",
	"GasPressureOffset",
	nullptr, // LIQUIDPRESS
	nullptr, // CAPILLARYPRESS
	"VaporPressure",
	"Salt",
	"SaltMolality",
	"SaltMolNumber",
	"Solution",
	"VOCGaseous",
	nullptr, // VOCS
	"VOCPressure",
	"VOCDensityGaseous",
	"ThermalExpansion",
	"HygricExpansion",
	"TotalExpansion",
	"EnergySource",
	"MoistureSource",
	"VOCSource",
	nullptr, // LOCALERROR_U
	nullptr, // LOCALERROR_MWV
	nullptr, // FREEZE_THAW
	nullptr, // RHO_ICE
	nullptr, // ICE_VOLUME_RATIO
	nullptr, // HP_FLOW_TEMPERATURE
	nullptr, // HP_RETURN_FLOW_TEMPERATURE
	"SaturationDegree",
	"ConvectiveMoistureSource",
	"AirFlowWTAModel",
	"HeatFluxMean",
	"AirFluxMean",
	"AirFluxMaxX",
	"AirFluxMaxY",
	"AirEnthalpyFluxMean",
	"AirFlowEnthalpyIn",
	"AirFlowEnthalpyOut",
	nullptr, // HP_HEAT_FLUX
	"DewPointTemperature",
};

const char* const FLUX_XML_NAMES[ZorOutputFormat::NUM_FLUX_QUANTITIES] = {
	"FluxHeatConduction",
	"FluxTotalMoisture",
	"FluxWaterContact",
	"FluxVaporDiffusion",
	"FluxVaporConvection",
	"FluxAirFlowRate",
	"FluxVOC",
	"FluxVOCDiffusion",
	"FluxVOCConvection",
	"FluxNormalRain",
	"FluxShortWaveRadiation",
	"FluxLongWaveRadiation",
	"FluxAirEnthalpy",
	"FluxRainRunoff",
	"FluxRainRunoffEnthalpy",
	"FluxWaterEnthalpy",
};

/// Texts of the time and space reductions in the XML form (same order in both).
const char* const REDUCTION_XML_NAMES[3] = {"None", "Mean", "Integral"};
const char* const SPACE_XML_NAMES[3] = {"Single", "Mean", "Integral"};

/// The XML name of a quantity, or null when the form has none.
const char* quantityXmlName(ZorOutputFormat::type_t type, int quantity) {
	if (type == ZorOutputFormat::FIELD && quantity >= 0 && quantity < ZorOutputFormat::NUM_FIELD_QUANTITIES)
		return FIELD_XML_NAMES[quantity];
	if (type == ZorOutputFormat::FLUX && quantity >= 0 && quantity < ZorOutputFormat::NUM_FLUX_QUANTITIES)
		return FLUX_XML_NAMES[quantity];
	return nullptr;
}

/// An unsigned number of PRECISION or WIDTH. A leading minus sign is refused:
/// stream input would wrap it to a count near 2^32.
unsigned int readCount(const std::string& value, const char* location) {
	if (!value.empty() && value[0] == '-')
		throw ARX::Exception(ARX::FormatString("Could not convert '%1' into value.").arg(value), location);
	return ARX::string2val<unsigned int>(value);
}

} // namespace

ZorOutputFormat::ZorOutputFormat(const std::string& name, type_t type, int quantity, space_type_t spaceType,
                                 time_type_t timeType)
    : m_name(name), m_type(type), m_quantity(quantity), m_spaceType(spaceType), m_timeType(timeType),
      m_timeUnit("d") {}

bool ZorOutputFormat::isValid() const {
	if (m_type == FIELD) {
		if (static_cast<unsigned int>(m_quantity) >= NUM_FIELD_QUANTITIES)
			return false;
	}
	else if (m_type == FLUX) {
		if (static_cast<unsigned int>(m_quantity) >= NUM_FLUX_QUANTITIES)
			return false;
	}
	else
		return false;
	return static_cast<unsigned int>(m_spaceType) < NUM_SPACE_TYPES &&
	       static_cast<unsigned int>(m_timeType) < NUM_TIME_TYPES;
}

bool ZorOutputFormat::deprecatedOutput(const std::string& keyword, const std::string& value) {
	return keyword == KW_FIELD_TYPE && value.find("ICEPROB") != std::string::npos;
}

void ZorOutputFormat::read(const std::string& block) {
	const char* const FUNC_ID = "[ZorOutputFormat::read]";
	try {
		// own line loop: the deprecation warning quotes the whole line
		std::vector<std::string> lines;
		ARX::explode(block, lines, '\n');
		for (const std::string& line : lines) {
			std::string keyword, value;
			split_keyword_line(line, keyword, value, FUNC_ID);

			if (keyword == KW_NAME)
				m_name = value;
			else if (keyword == KW_TYPE)
				m_type = static_cast<type_t>(enumeration_or_throw("ZorOutputFormat::type_t", value, FUNC_ID,
				                                                  ARX::Exception(MSG_OUTPUT_TYPE_ERROR, FUNC_ID)));
			else if (keyword == KW_FIELD_TYPE && deprecatedOutput(keyword, value)) {
				ARX::ARX_Message(ARX::FormatString("Deprecated keyword '%1' found").arg(line), ARX::MSG_WARNING,
				                 FUNC_ID, -1);
				m_quantity = DEPRECATED_QUANTITY;
			}
			else if (keyword == KW_FORMAT) {
				if (ARX::string_nocase_compare(value, "FIXED"))
					m_numberFormat = FORMAT_FIXED;
				else if (ARX::string_nocase_compare(value, "SCIENTIFIC"))
					m_numberFormat = FORMAT_SCIENTIFIC;
				else {
					if (!ARX::string_nocase_compare(value, "DEFAULT"))
						ARX::ARX_Message(
							ARX::FormatString("Invalid number format '%1', using default format!\n").arg(value),
							ARX::MSG_WARNING, FUNC_ID, -1);
					m_numberFormat = FORMAT_DEFAULT;
				}
			}
			else if (keyword == KW_BINARY)
				m_binary = read_flag(keyword, value, FUNC_ID);
			else
				readValue(keyword, value);
		}
	}
	catch (std::exception& ex) {
		report_and_replace(ex, FUNC_ID, "Error reading output format data!");
	}
}

void ZorOutputFormat::readValue(const std::string& keyword, const std::string& value) {
	const char* const FUNC_ID = "[ZorOutputFormat::read]";
	// a failed lookup or conversion is reported before the value is refused
	try {
		if (keyword == KW_FIELD_TYPE)
			m_quantity = KeywordList::Enumeration("ZorOutputFormat::field_t", value);
		else if (keyword == KW_FLUX_TYPE)
			m_quantity = KeywordList::Enumeration("ZorOutputFormat::flux_t", value);
		else if (keyword == KW_SPACE_TYPE)
			m_spaceType = static_cast<space_type_t>(KeywordList::Enumeration("ZorOutputFormat::space_type_t", value));
		else if (keyword == KW_TIME_TYPE)
			m_timeType = static_cast<time_type_t>(KeywordList::Enumeration("ZorOutputFormat::time_type_t", value));
		else if (keyword == KW_TIME_UNIT)
			m_timeUnit = ARX::Unit(value);
		else if (keyword == KW_VALUE_UNIT)
			m_valueUnit = ARX::Unit(value);
		else if (keyword == KW_PRECISION)
			m_precision = readCount(value, FUNC_ID);
		else if (keyword == KW_WIDTH)
			m_width = readCount(value, FUNC_ID);
		else
			warn_unknown_keyword(keyword, FUNC_ID, "[OUTPUT_FORMAT]");
	}
	catch (ARX::Exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, FUNC_ID, -1);
		throw invalid_parameter(value, keyword, FUNC_ID);
	}
}

void ZorOutputFormat::write(std::ostream& out, unsigned int indent) const {
	if (!isValid())
		return;
	try {
		const unsigned int kwInd = indent + 2;
		out << std::string(indent, ' ') << "[" << KW_OUTPUT_FORMAT << "]\n";
		write_keyword(out, kwInd, KW_NAME) << m_name << '\n';
		write_keyword(out, kwInd, KW_TYPE)
			<< KeywordList::Keyword("ZorOutputFormat::type_t", m_type) << '\n';
		if (m_type == FIELD)
			write_keyword(out, kwInd, KW_FIELD_TYPE)
				<< KeywordList::Keyword("ZorOutputFormat::field_t", m_quantity) << '\n';
		else
			write_keyword(out, kwInd, KW_FLUX_TYPE)
				<< KeywordList::Keyword("ZorOutputFormat::flux_t", m_quantity) << '\n';
		write_keyword(out, kwInd, KW_SPACE_TYPE)
			<< KeywordList::Keyword("ZorOutputFormat::space_type_t", m_spaceType) << '\n';
		write_keyword(out, kwInd, KW_TIME_TYPE)
			<< KeywordList::Keyword("ZorOutputFormat::time_type_t", m_timeType) << '\n';
		write_keyword(out, kwInd, KW_TIME_UNIT) << m_timeUnit.name() << '\n';
		write_keyword(out, kwInd, KW_VALUE_UNIT) << m_valueUnit.name() << '\n';
		write_keyword(out, kwInd, KW_PRECISION) << m_precision << '\n';
		write_keyword(out, kwInd, KW_WIDTH) << m_width << '\n';
		const char* format = "DEFAULT";
		if (m_numberFormat == FORMAT_FIXED)
			format = "FIXED";
		else if (m_numberFormat == FORMAT_SCIENTIFIC)
			format = "SCIENTIFIC";
		write_keyword(out, kwInd, KW_FORMAT) << format << '\n';
		write_keyword(out, kwInd, KW_BINARY) << yes_no(m_binary) << '\n';
		out << '\n';
		out.flush();
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_PROGRESS, nullptr, -1);
	}
}

void ZorOutputFormat::writeXML(TiXmlElement* outputFile) const {
	if (const char* quantity = quantityXmlName(m_type, m_quantity))
		ARX::XML::appendSingleAttributeElement(outputFile, "Quantity", "unit", m_valueUnit.name(), quantity);
	if (static_cast<unsigned int>(m_timeType) < NUM_TIME_TYPES)
		ARX::XML::appendSingleAttributeElement(outputFile, "TimeType", nullptr, "",
		                                       REDUCTION_XML_NAMES[m_timeType]);
	if (static_cast<unsigned int>(m_spaceType) < NUM_SPACE_TYPES)
		ARX::XML::appendSingleAttributeElement(outputFile, "SpaceType", nullptr, "", SPACE_XML_NAMES[m_spaceType]);
}

std::ios_base::fmtflags ZorOutputFormat::floatFlags() const {
	switch (m_numberFormat) {
		case FORMAT_FIXED: return std::ios_base::fixed;
		case FORMAT_SCIENTIFIC: return std::ios_base::scientific;
		default: return std::ios_base::fmtflags();
	}
}

} // namespace ZORIVAN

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
#include "model/outputs/ZorOutputs.h"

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

/// The unit groups of a quantity, by the base unit of each group. The solver
/// computes every value in its base SI unit and converts it within the
/// group of the format's value unit; a unit of another group would leave
/// the numbers unconverted under a wrong name. The dimensionless groups
/// ("---" with %, "m3/m3" with Vol%, "-") hold the same number for a
/// fraction; a litre of water weighs a kilogram, so water and rain fluxes
/// may be given in l/m2s as well.
struct UnitKinds {
	const char* kinds[4];
	/// Values written as they are (counts): only the base units themselves.
	bool unconverted;
};

#define FRACTION {"---", "m3/m3", "-", nullptr}, false
#define KIND(unit) {unit, nullptr, nullptr, nullptr}, false
#define WATER_FLUX {"kg/m2s", "l/m2s", nullptr, nullptr}, false

const UnitKinds FIELD_UNIT_KINDS[ZorOutputFormat::NUM_FIELD_QUANTITIES] = {
    {KIND("K")},                             // TEMPER
    {KIND("J/m3")},                          // ENERGY
    {KIND("kg/m3")},                         // MOISTURE
    {KIND("kg/m3")},                         // WATERMASS
    {KIND("kg/m3")},                         // VAPORMASS
    {FRACTION},                              // THETAL
    {{"kg/kg", "---", "m3/m3", "-"}, false}, // ULIQU
    {FRACTION},                              // OVHWATCONT
    {KIND("kg/m3")},                         // OVHWATMASS
    {FRACTION},                              // RELHUM
    {KIND("Pa")},                            // GASPRESS
    {KIND("Pa")},                            // GASPRESS_DIFF
    {KIND("Pa")},                            // LIQUIDPRESS
    {KIND("Pa")},                            // CAPILLARYPRESS
    {KIND("Pa")},                            // VAPPRESS
    {KIND("kg/m3")},                         // SALT
    {KIND("mol/kg")},                        // SALTMOLAL
    {KIND("mol")},                           // SALTMOLNUM
    {KIND("kg/m3")},                         // SOLUTION
    {KIND("kg/m3")},                         // VOCG
    {KIND("kg/m3")},                         // VOCS
    {KIND("Pa")},                            // VOCPRESS
    {KIND("kg/m3")},                         // VOCDENSG
    {FRACTION},                              // THERMAL_EXPANSION (a strain)
    {FRACTION},                              // HYGRIC_EXPANSION
    {FRACTION},                              // TOTAL_EXPANSION
    {KIND("J/m3s")},                         // HEATSOURCE
    {KIND("kg/m3s")},                        // MOISTSOURCE
    {KIND("kg/m3s")},                        // VOCSOURCE
    {KIND("J/m3")},                          // LOCALERROR_U
    {KIND("kg/m3")},                         // LOCALERROR_MWV
    {{"---", "-", nullptr, nullptr}, true},  // FREEZE_THAW (cycle counts)
    {KIND("kg/m3")},                         // RHO_ICE
    {FRACTION},                              // ICE_VOLUME_RATIO
    {KIND("K")},                             // HP_FLOW_TEMPERATURE
    {KIND("K")},                             // HP_RETURN_FLOW_TEMPERATURE
    {FRACTION},                              // SATDEGREE
    {KIND("kg/m3s")},                        // CONVECTIVE_MOISTURE_SOURCE
    {KIND("m3/m2s")},                        // CONVECTIVE_AIR_FLOW
    {KIND("J/m2s")},                         // HEATFLUXMEAN
    {KIND("kg/m2s")},                        // AIRFLUXMEAN
    {KIND("kg/m2s")},                        // AIRFLUXMAX_X
    {KIND("kg/m2s")},                        // AIRFLUXMAX_Y
    {KIND("J/m2s")},                         // AIRENTHALPYFLUX
    {KIND("J/m2s")},                         // AIRFLOWENTHALPY_IN
    {KIND("J/m2s")},                         // AIRFLOWENTHALPY_OUT
    {KIND("J/s")},                           // HP_HEAT_FLUX
    {KIND("K")},                             // DEW_POINT
};

/// Flux values are flows per side area (the data lines divide by it).
const UnitKinds FLUX_UNIT_KINDS[ZorOutputFormat::NUM_FLUX_QUANTITIES] = {
    {KIND("J/m2s")},  // HEATFLUX
    {KIND("kg/m2s")}, // MOISTFLUX
    {WATER_FLUX},     // WATFLUX
    {KIND("kg/m2s")}, // VAPDIFF
    {KIND("kg/m2s")}, // VAPCONV
    {KIND("kg/m2s")}, // AIRFLUX
    {KIND("kg/m2s")}, // VOCFLUX
    {KIND("kg/m2s")}, // VOCDIFF
    {KIND("kg/m2s")}, // VOCCONV
    {WATER_FLUX},     // NORMRAIN
    {KIND("J/m2s")},  // SHWRAD
    {KIND("J/m2s")},  // LWRAD
    {KIND("J/m2s")},  // AIRENTH
    {WATER_FLUX},     // RAINRUNOFF
    {KIND("J/m2s")},  // RAINRUNOFFENTH
    {KIND("J/m2s")},  // WATENTH
};

#undef FRACTION
#undef KIND
#undef WATER_FLUX

const UnitKinds* unitKinds(ZorOutputFormat::type_t type, int quantity) {
	if (type == ZorOutputFormat::FIELD && quantity >= 0 && quantity < ZorOutputFormat::NUM_FIELD_QUANTITIES)
		return &FIELD_UNIT_KINDS[quantity];
	if (type == ZorOutputFormat::FLUX && quantity >= 0 && quantity < ZorOutputFormat::NUM_FLUX_QUANTITIES)
		return &FLUX_UNIT_KINDS[quantity];
	return nullptr;
}

/// "a", "a or b", "a, b or c".
std::string alternatives(const std::vector<std::string>& names) {
	std::string text;
	for (std::size_t i = 0; i < names.size(); ++i) {
		if (i > 0)
			text += i + 1 == names.size() ? " or " : ", ";
		text += names[i];
	}
	return text;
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

std::vector<std::string> ZorOutputFormat::valueUnitKinds(type_t type, int quantity) {
	std::vector<std::string> kinds;
	if (const UnitKinds* k = unitKinds(type, quantity))
		for (const char* kind : k->kinds)
			if (kind != nullptr)
				kinds.push_back(kind);
	return kinds;
}

void ZorOutputFormat::checkUnits() const {
	const char* const FUNC_ID = "[ZorOutputFormat::checkUnits]";
	// a format without TIME_UNIT keeps the undefined unit of its default
	if (m_timeUnit.id() != 0 && !same_unit_kind(m_timeUnit, "s"))
		throw ARX::Exception(
		    ARX::FormatString("Output format '%1': TIME_UNIT = %2 is not a unit of time (ms, s, "
		                      "min, h, d, a, sqrt(s), sqrt(h))!")
		        .arg(m_name)
		        .arg(m_timeUnit.name()),
		    FUNC_ID);
	const UnitKinds* kinds = unitKinds(m_type, m_quantity);
	if (m_valueUnit.id() == 0 || kinds == nullptr || !isValid())
		return;
	const std::string base = ARX::Unit(m_valueUnit.base_id()).name();
	bool fits = false;
	for (const char* kind : kinds->kinds)
		fits =
		    fits || (kind != nullptr && base == kind && (!kinds->unconverted || m_valueUnit.name() == kind));
	const char* category = m_type == FIELD ? "ZorOutputFormat::field_t" : "ZorOutputFormat::flux_t";
	if (!ZorOutputs::integrates(*this)) {
		if (!fits)
			throw ARX::Exception(
			    ARX::FormatString("Output format '%1': VALUE_UNIT = %2 does not fit the quantity %3 "
			                      "(%4): expected a unit convertible to %5!")
			        .arg(m_name)
			        .arg(m_valueUnit.name())
			        .arg(KeywordList::Keyword(category, m_quantity))
			        .arg(KeywordList::Description(category, m_quantity))
			        .arg(alternatives(valueUnitKinds(m_type, m_quantity))),
			    FUNC_ID);
		return;
	}
	// An integral is written either in a unit of the integrated quantity or
	// in the rate or density, whose integral the header names. The rates are
	// summed over seconds: a rate per hour would come out 3600 times too
	// large, and a rate whose integral the table has no unit for would be
	// written under a wrong name.
	std::string unit;
	fits = fits || ZorOutputs::isIntegralUnit(*this);
	if (fits && ZorOutputs::fileValueUnit(*this, unit))
		return;
	const bool space = m_spaceType == SPACE_INTEGRAL;
	const bool time = m_type == FLUX && m_timeType == TIME_INTEGRAL;
	const char* integral = space && time ? "in space and time (SPACE_TYPE and TIME_TYPE = INTEGRAL)"
	                       : space       ? "in space (SPACE_TYPE = INTEGRAL)"
	                                     : "in time (TIME_TYPE = INTEGRAL)";
	std::vector<std::string> rates, integrals;
	ZorOutputs::integralValueUnits(*this, rates, integrals);
	std::string accepted;
	if (!rates.empty())
		accepted = "give " + alternatives(rates) + (integrals.empty() ? "" : ", or ");
	else if (!integrals.empty())
		accepted = "give ";
	if (!integrals.empty())
		accepted += "the unit of the integral: " + alternatives(integrals);
	if (accepted.empty())
		accepted = std::string("the unit table has no unit of its integral; give ") +
		           (space ? "SPACE_TYPE = SINGLE or MEAN" : "TIME_TYPE = NONE or MEAN");
	// a unit of another quantity is told so; a rate without integral unit is told why
	const std::string refused = fits ? "cannot be integrated"
	                                 : std::string("does not fit the quantity ") +
	                                       KeywordList::Keyword(category, m_quantity) + " (" +
	                                       KeywordList::Description(category, m_quantity) + ") integrated";
	throw ARX::Exception(ARX::FormatString("Output format '%1': VALUE_UNIT = %2 %3 %4: %5!")
	                         .arg(m_name)
	                         .arg(m_valueUnit.name())
	                         .arg(refused)
	                         .arg(integral)
	                         .arg(accepted),
	                     FUNC_ID);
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
				m_binary = read_flag(keyword, value, FUNC_ID, named_block("[OUTPUT_FORMAT]", m_name));
			else
				readValue(keyword, value);
		}
		// the whole block first: the quantity may follow its units
		checkUnits();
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

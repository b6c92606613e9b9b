/*
 * Holds one boundary condition as read from a [BOUND_COND] keyword block and writes it back either
 * as a keyword block or as an XML element. Reading fills type, kind, flags, time window,
 * parameters, ID names and climate-reference names; the other members are only reset here by
 * clear. checkParameters validates just the parameters that the combination of type and kind uses.
 * The four static *2Z6String functions translate enum values into XML names through tables indexed
 * by those values.
 */
#include "model/conditions/ZorBoundaryCond.h"

#include <exception>
#include <ostream>

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "arx/xml/XmlWriters.h"
#include "model/conditions/ClimateLinks.h"
#include "model/conditions/ConditionXml.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/conditions/ParameterChecks.h"
#include "model/conditions/ZorConditions.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

namespace {

// Keyword-list categories used for reading, writing and describing the condition's keywords.
const char* const TYPE_CATEGORY = "ZorBoundaryCond::condition_t";
const char* const KIND_CATEGORY = "ZorBoundaryCond::kind_t";
const char* const PARA_CATEGORY = "ZorBoundaryCond::para_t";
const char* const ID_CATEGORY = "ZorBoundaryCond::id_name_t";
const char* const FLAG_CATEGORY = "ZorBoundaryCond::flag_t";
const char* const CC_CATEGORY = "ZorClimateCond::condition_t";

// Keywords of older projects that are still honoured after the warning.
const char* const OLD_KW_INCL_RH_CLOUD = "INCL_RH_CL";
// Only recognised after the unknown-keyword warning in readKeyword.
const char* const OLD_KW_INCL_GROUND = "INCL_GROUND";

// Indexed by condition_t; the count comes from the array itself, so the length of this table sets
// which types condition2Z6String accepts.
const char* const CONDITION_XML_NAMES[] = {"HeatConduction",     "VaporDiffusion",    "WindDrivenRain",
                                           "ShortWaveRadiation", "LongWaveRadiation", "WaterContact",
                                           "AirConvection",      "VOCDiffusion",      "Solution contact"};
const int NUM_CONDITION_XML_NAMES = sizeof(CONDITION_XML_NAMES) / sizeof(CONDITION_XML_NAMES[0]);

// Indexed by kind_t; the array size is fixed to NUM_BK, so any missing trailing entries would be
// null.
const char* const KIND_XML_NAMES[ZorBoundaryCond::NUM_BK] = {
    "SurfaceValue",           "ImposedFlux",        "Exchange",
    "ExchangeVelocity",       "HeatPipeModel",      "StandardRainModel",
    "StandardRadiationModel", "LongWaveComponents", "SolarCollector",
    "LongWaveBoltzmann",      "HydrostaticProfile", "Default",
    "FlowCoefficientModel"};

// Indexed by flag_t, sized to NUM_BF.
const char* const FLAG_XML_NAMES[ZorBoundaryCond::NUM_BF] = {"UseVaporPressure", "IncludeRHandClouds",
                                                             "IncludeGround"};

/// XML names of the parameters; null where the XML form has no parameter
/// (the heat-pipe supply temperature and the heat-pump data), an empty text
/// where the parameter is silently left out.
const char* const PARA_XML_NAMES[ZorBoundaryCond::NUM_BP] = {"ExchangeCoefficient",
                                                             "ExchangeSlope",
                                                             "ExchangeExponent",
                                                             "ExposureCoefficient",
                                                             "MinRainTemperature",
                                                             "",
                                                             "SurfaceAbsorptionCoefficient",
                                                             "GroundReflectance",
                                                             "SurfaceEmissionCoefficient",
                                                             "GroundEmissionCoefficient",
                                                             "SolarEta0",
                                                             "SolarK0",
                                                             "SolarK1",
                                                             "SDValue",
                                                             "HeatPipeRadius",
                                                             "HeatPipeLength",
                                                             "HeatPipeFluidHeatCapacity",
                                                             "HeatPipeTransferCoefficient",
                                                             nullptr,
                                                             nullptr,
                                                             nullptr,
                                                             nullptr,
                                                             nullptr,
                                                             nullptr,
                                                             nullptr,
                                                             nullptr,
                                                             nullptr,
                                                             nullptr,
                                                             nullptr,
                                                             nullptr,
                                                             "FlowCoefficient"};

// Rules of the parameter check: the parameter compared with a limit of its
// own name in the given unit (which its unit must convert into).

typedef ARX::Parameter ParameterSet[ZorBoundaryCond::NUM_BP];

// Looks up the parameter's keyword for the message and leaves the comparison and the unit
// conversion to require_limit, which throws on failure.
void require(const ParameterSet& para, ZorBoundaryCond::para_t p, Limit op, double limit, const char* unit) {
	require_limit(para[p], KeywordList::Keyword(PARA_CATEGORY, p), op, limit, unit);
}

/// Value at least `low`.
void requireAtLeast(const ParameterSet& para, ZorBoundaryCond::para_t p, double low, const char* unit) {
	require(para, p, Limit::AT_LEAST, low, unit);
}

/// Value above `low`.
void requireAbove(const ParameterSet& para, ZorBoundaryCond::para_t p, double low, const char* unit) {
	// Strict: a value equal to low fails, so it is used where 0 itself must be rejected, as for
	// heat-pipe radius and length.
	require(para, p, Limit::ABOVE, low, unit);
}

/// Value at most `high`.
void requireAtMost(const ParameterSet& para, ZorBoundaryCond::para_t p, double high, const char* unit) {
	require(para, p, Limit::AT_MOST, high, unit);
}

/// A coefficient between 0 and 1.
void requireFraction(const ParameterSet& para, ZorBoundaryCond::para_t p) {
	// Bounds 0 and 1 are both allowed, in the unit "-".
	require_range(para[p], KeywordList::Keyword(PARA_CATEGORY, p), 0, 1, "-");
}

} // namespace

// The heat-pipe limits are set in the initialiser list and then set again to the same values by
// clear.
ZorBoundaryCond::ZorBoundaryCond()
    : m_hpUpperLimit(473.0), m_hpUpperHyst(1.0), m_hpLowerLimit(73.0), m_hpLowerHyst(1.0) {
	clear();
}

void ZorBoundaryCond::clear() {
	// Type and kind are set to their counts, one past the last enumerator, so a block without TYPE
	// or KIND keeps a value outside the XML tables.
	m_type = NUM_BC;
	m_kind = NUM_BK;
	m_name.clear();
	m_startTime.clear();
	m_endTime.clear();
	for (ARX::Parameter& p : m_para)
		p.clear();
	for (std::string& s : m_idNames)
		s.clear();
	m_flags.reset();
	for (int i = 0; i < ZorClimateCond::NUM_CC; ++i) {
		m_ccNames[i].clear();
		m_ccPtr[i] = nullptr;
	}
	m_wallData = nullptr;
	m_roomInterface = nullptr;
	m_calcStart = 0;
	m_calcEnd = 0;
	m_totalVolume = 0;
	m_hpAngleRatio.clear();
	m_hpSides.clear();
	m_hpShareSum = 0;
	m_hpSideMeanTemp = 0;
	m_hpRadius = 0;
	m_hpLength = 0;
	m_hpCapacity = 0;
	m_hpTransfer = 0;
	m_hpArea = 0;
	m_hpMeanTemp = 0;
	m_hpHeatFlow = 0;
	m_hpSupplyTemp = 0;
	// All heat-pipe state, including limits and hysteresis, returns to the constructor's values,
	// so a cleared condition can be read again.
	m_hpReturnTemp = -1000.0;
	m_hpUpperLimitSet = false;
	m_hpLowerLimitSet = false;
	m_hpUpperLimit = 473.0;
	m_hpUpperHyst = 1.0;
	m_hpLowerLimit = 73.0;
	m_hpLowerHyst = 1.0;
	m_hpUpperOff = false;
	m_hpLowerOff = false;
	m_schedule.clear();
	m_used = false;
}

void ZorBoundaryCond::read(const std::string& data) {
	const char* const LOCATION = "[ZorBoundaryCond::read]";
	// The block parser splits the text and passes each keyword and value to readKeyword; its error
	// text names boundary condition data.
	read_keyword_block(data, LOCATION, "Error reading boundary condition data!",
	                   [this, LOCATION](const std::string& keyword, const std::string& value) {
		                   readKeyword(keyword, value, LOCATION);
	                   }, false, "[BOUND_COND]");
}

void ZorBoundaryCond::readKeyword(const std::string& keyword, const std::string& value,
                                  const char* location) {
	// The order of tests matters: fixed keywords, time window, parameters, ID names and climate
	// names come before the unknown-keyword fallback.
	if (keyword == KW_TYPE) {
		m_type = static_cast<condition_t>(enumeration_or_throw(
		    TYPE_CATEGORY, value, location, ARX::Exception(MSG_CONDITION_TYPE_ERROR, location)));
	}
	else if (keyword == KW_NAME) {
		m_name = value;
	}
	else if (keyword == KW_KIND) {
		m_kind = static_cast<kind_t>(enumeration_or_throw(KIND_CATEGORY, value, location,
		                                                  ARX::Exception(MSG_BOUNDARY_KIND_ERROR, location)));
	}
	else if (keyword == KW_FLAGS) {
		// Flags are cleared first, so a second FLAGS line replaces the first rather than adding to
		// it.
		m_flags.reset();
		read_flag_words(FLAG_CATEGORY, value, location,
		                [this](int flag) { m_flags.set(static_cast<std::size_t>(flag)); });
	}
	else if (read_time_window(keyword, value, m_startTime, m_endTime, location) ||
	         read_keyword_parameter(PARA_CATEGORY, keyword, value, m_para, location) >= 0) {
		// a line of the time window or a parameter, read
	}
	else if (KeywordList::KeywordExists(ID_CATEGORY, keyword)) {
		// The enumeration value of the keyword indexes the name slot directly.
		m_idNames[KeywordList::Enumeration(ID_CATEGORY, keyword)] = value;
	}
	else if (KeywordList::KeywordExists(CC_CATEGORY, keyword)) {
		// Climate names are stored by ZorClimateCond quantity, one slot per quantity.
		m_ccNames[KeywordList::Enumeration(CC_CATEGORY, keyword)] = value;
	}
	else {
		warn_unknown_keyword(keyword, location, "[BOUND_COND]");
		// Old projects switched these two flags with 0 or 1; any other value
		// leaves the flags as they are.
		if (keyword == OLD_KW_INCL_RH_CLOUD || keyword == OLD_KW_INCL_GROUND) {
			// A value that does not parse as bool counts as off; the old keywords can only set a
			// flag, never clear one.
			bool on = false;
			try {
				on = ARX::string2val<bool>(value);
			}
			catch (std::exception&) {
				on = false;
			}
			if (on)
				m_flags.set(keyword == OLD_KW_INCL_GROUND ? INCLUDE_GROUND : INCLUDE_RH_CLOUD);
		}
	}
}

void ZorBoundaryCond::write(std::ostream& out, unsigned int indent) const {
	write_condition_block(
	    out, indent, ZorConditions::CT_BOUND_COND, "[ZorBoundaryCond::write]",
	    ARX::FormatString("Error writing boundary condition '%1'!").arg(m_name),
	    [this](std::ostream& block, unsigned int kwIndent) {
		// Block layout: TYPE, NAME, KIND, time window, FLAGS only when one is set, set parameters,
		// non-empty ID names, then the climate names.
		write_keyword_line(block, kwIndent, KW_TYPE, KeywordList::Keyword(TYPE_CATEGORY, m_type));
		write_keyword_line(block, kwIndent, KW_NAME, m_name);
		write_keyword_line(block, kwIndent, KW_KIND, KeywordList::Keyword(KIND_CATEGORY, m_kind));
		write_time_window(block, kwIndent, m_startTime, m_endTime);
		if (m_flags.any())
			write_keyword_line(block, kwIndent, KW_FLAGS, flag_keywords(FLAG_CATEGORY, m_flags));
		for (const ARX::Parameter& p : m_para)
			if (!p.name.empty())
				p.write(block, kwIndent, MAX_KW_LEN);
		for (int i = 0; i < NUM_ID; ++i)
			if (!m_idNames[i].empty())
				write_keyword_line(block, kwIndent, KeywordList::Keyword(ID_CATEGORY, i), m_idNames[i]);
		write_climate_names(block, kwIndent, m_ccNames);
	    });
}

void ZorBoundaryCond::writeXML(TiXmlElement* parent) const {
	// Type and kind go through the XML tables, so a type or kind outside them is handled by
	// xml_table_name.
	TiXmlElement* e = append_condition_element(parent, "BoundaryCondition", m_name, condition2Z6String(m_type));
	e->SetAttribute("kind", kind2Z6String(m_kind));
	for (int i = 0; i < NUM_BP; ++i) {
		const ARX::Parameter& p = m_para[i];
		// Parameters that were not read are skipped, as are those whose XML name is empty.
		if (p.name.empty())
			continue;
		const std::string xmlName = para2Z6String(static_cast<para_t>(i));
		if (xmlName.empty())
			continue;
		ARX::XML::appendARXParameterElement(e, xmlName, p.IO_unit.name(), p.get_value(p.IO_unit));
	}
	// Only set flags are written, each as an ARX:Flag element with the text "true".
	for (int i = 0; i < NUM_BF; ++i)
		if (m_flags.test(static_cast<std::size_t>(i)))
			ARX::XML::appendSingleAttributeElement(e, "ARX:Flag", "name",
			                                       flag2Z6String(static_cast<flag_t>(i)), "true");
	append_climate_references(e, m_ccNames);
	// The schedule element is appended only when a schedule name is present.
	if (!m_schedule.empty())
		ARX::XML::appendSingleAttributeElement(e, "Schedule", nullptr, std::string(), m_schedule);
}

// Each require call throws on its first failing parameter; the catch reports the cause and the
// condition's name and type, then returns false. Combinations of type and kind that are not listed
// pass unchecked. Example: RAIN with kind STDRAIN and MINRTEMP 280 K fails at most 273.15 K.
bool ZorBoundaryCond::checkParameters() const {
	try {
		switch (m_type) {
		case HEATCOND:
			if (m_kind == EXCHANGE) {
				requireAtLeast(m_para, EXCOEFF, 0, "W/m2K");
			}
			else if (m_kind == EXCHANGE_VEL) {
				requireAtLeast(m_para, EXCH_SLOPE, 0, "J/m3K");
				requireAtLeast(m_para, EXCOEFF, 0, "W/m2K");
			}
			else if (m_kind == HEATPIPE) {
				requireAbove(m_para, HP_RADIUS, 0, "m");
				requireAbove(m_para, HP_LENGTH, 0, "m");
				requireAbove(m_para, HP_CAPACITY, 0, "J/kgK");
				requireAbove(m_para, HP_TRANSFER, 0, "W/m2K");
			}
			break;
		case VAPDIFF:
			if (m_kind == EXCHANGE || m_kind == EXCHANGE_VEL) {
				if (m_kind == EXCHANGE_VEL)
					requireAtLeast(m_para, EXCH_SLOPE, 0, "s2/m2");
				requireAtLeast(m_para, EXCOEFF, 0, "s/m");
				// The SD value is optional: it is checked only when it was read.
				if (!m_para[SD_VALUE].name.empty())
					requireAtLeast(m_para, SD_VALUE, 0, "m");
			}
			break;
		case RAIN:
			if (m_kind == IMPFLUX || m_kind == STDRAIN) {
				requireAtLeast(m_para, EXPCOEFF, 0, "-");
				requireAtMost(m_para, MINRTEMP, 273.15, "K");
				requireAtLeast(m_para, MINRFLUX, 0, "l/m2s");
			}
			break;
		case SHWRAD:
			if (m_kind == IMPFLUX) {
				requireFraction(m_para, SURABSOR);
			}
			else if (m_kind == SUNRADM) {
				requireFraction(m_para, GRDREFLE);
				requireFraction(m_para, SURABSOR);
			}
			else if (m_kind == SOLARCOLL) {
				requireFraction(m_para, SOLAR_ETA0);
				requireAtLeast(m_para, SOLAR_K0, 0, "W/m2K");
				requireAtLeast(m_para, SOLAR_K1, 0, "W/m2K2");
			}
			break;
		case LOWRAD:
			if (m_kind == IMPFLUX) {
				requireFraction(m_para, SUREMISS);
			}
			else if (m_kind == LRADCOMP || m_kind == BOLTZMAN) {
				// The ground emission coefficient is needed only when the ground is included.
				if (m_flags.test(INCLUDE_GROUND))
					requireFraction(m_para, GRDEMISS);
				requireFraction(m_para, SUREMISS);
			}
			break;
		case AIRPRESS:
			if (m_kind == EXCHANGE)
				requireAtLeast(m_para, EXCOEFF, 0, "s/m");
			else if (m_kind == FLOWCOEFF)
				requireFraction(m_para, AP_FLOWCOEFF);
			break;
		case VOCDIFF:
			if (m_kind == EXCHANGE)
				requireAtLeast(m_para, EXCOEFF, 0, "m/s");
			break;
		default:
			break;
		}
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "ZorBoundaryCond::checkParameters", -1);
		ARX::ARX_Message("Error in boundary condition '" + m_name + "' with type '" +
		                     KeywordList::Description(TYPE_CATEGORY, m_type) + "'",
		                 ARX::MSG_ERROR, "[ZorBoundaryCond::checkParameters]", -1);
		return false;
	}
	return true;
}

std::string ZorBoundaryCond::condition2Z6String(condition_t type) {
	// Maps the enum value to its entry in the table; xml_table_name reports values outside the
	// table using the message given.
	return xml_table_name(CONDITION_XML_NAMES, NUM_CONDITION_XML_NAMES, type,
	                 "Unsupported boundary condition type: %1", "[ZorBoundaryCond::condition2Z6String]");
}

std::string ZorBoundaryCond::kind2Z6String(kind_t kind) {
	return xml_table_name(KIND_XML_NAMES, NUM_BK, kind, "Unsupported boundary condition kind: %1",
	                 "[ZorBoundaryCond::kind2Z6String]");
}

std::string ZorBoundaryCond::flag2Z6String(flag_t flag) {
	return xml_table_name(FLAG_XML_NAMES, NUM_BF, flag, "Unsupported boundary condition flag: %1",
	                 "[ZorBoundaryCond::flag2Z6String]");
}

std::string ZorBoundaryCond::para2Z6String(para_t para) {
	return xml_table_name(PARA_XML_NAMES, NUM_BP, para, "Unsupported boundary condition parameter: %1",
	                 "[ZorBoundaryCond::para2Z6String]");
}

} // namespace ZORIVAN

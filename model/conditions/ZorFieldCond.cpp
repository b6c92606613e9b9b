/*
 * Reads, writes and checks one field condition record. read finds the TYPE line first, because the
 * type decides the parser. For most types, the remaining lines go through readKeyword: common
 * keywords, then parameters, then REMOTE_COND, then climate slots. For CONVECTIVE_SOURCE, the
 * remaining lines are handed to the leakage model instead. write and writeXML emit only the
 * parameters that are set, plus the climate slots and the remote name, except that a convective
 * source delegates to its model. checkParameters applies per-type limit rules. setFlag and
 * clearFlags keep the leakage model's flow direction in step with CONVECTION_X.
 */
#include "model/conditions/ZorFieldCond.h"

#include <exception>
#include <ostream>
#include <sstream>
#include <stdexcept>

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

// Keyword list categories. They turn enum values into keywords and descriptions, and keywords back
// into values.
const char* const TYPE_CATEGORY = "ZorFieldCond::condition_t";
const char* const PARA_CATEGORY = "ZorFieldCond::para_t";
const char* const FLAG_CATEGORY = "ZorFieldCond::flag_t";
const char* const CC_CATEGORY = "ZorClimateCond::condition_t";
const char* const CM_PARA_CATEGORY = "WTAConvectionModel::convectionModelParam_t";

const char* const MSG_READ_ERROR = "Error reading field condition data!";

// Entry i is the XML name of condition_t value i, so the order must follow the enum.
const char* const CONDITION_XML_NAMES[ZorFieldCond::NUM_FC] = {
	"WaterSource",        "VOCSource",         "EnergySource",     "LongWaveRadiation", "RemoteWaterSource",
	"RemoteWaterSink",    "RemoteEnergySource", "RemoteEnergySink", "PCMEnergySource",   "PCMEnergySink",
	"AirChange",          "WaterFlow",         "VOCAdsorption",    "VOCSorption",       "GasConvection",
	"ConvectiveSource",   "AmbientRadiation",  "ImpressedAirFlow", "ImpressedMediaFlow"};

// Entry i is the XML name of para_t value i; the order must follow the enum.
const char* const PARA_XML_NAMES[ZorFieldCond::NUM_FP] = {"WaterTransferCoefficient",
                                                          "ENETRANSFCOEFF",
                                                          "PCM_MELT_TEMP",
                                                          "PCM_DEL_TEMP",
                                                          "FLUID_CAPACITY",
                                                          "LimitingSaturation",
                                                          "LIM_SNK_TEMPERATURE",
                                                          "WaterTransferExponent",
                                                          "LeftEmissionCoefficient",
                                                          "RightEmissionCoefficient",
                                                          "TopEmissionCoefficient",
                                                          "BottomEmissionCoefficient",
                                                          "GAS2SOLID_TRANSFER_COEFF",
                                                          "CHEMISORPTION_CONST",
                                                          "GasConvectionGastype",
                                                          "GasConvectionProportion",
                                                          "GasConvectionInclination",
                                                          "MaxWaterContent",
                                                          "MinWaterContent",
                                                          "FlowDirection"};

// Entry i is the XML name of flag_t value i.
const char* const FLAG_XML_NAMES[ZorFieldCond::NUM_FF] = {"UseFlowRate", "LongWaveRadiationX", "LongWaveRadiationY",
                                                          "ConvectionSourceFlowDirection"};

/// One rule of the parameter check: the parameter compared with a limit of
/// the same name in the given unit (compared in base units).
struct Rule {
	// Index into m_para, as a para_t value.
	int para;
	Limit op;
	// Given in unit. For example, -273.15 with "C" is checked against the parameter held in K.
	double limit;
	const char* unit;
};

// The parameter's keyword is looked up only so that a failure message can name it.
void apply(const ARX::Parameter (&para)[ZorFieldCond::NUM_FP], const Rule& r) {
	require_limit(para[r.para], KeywordList::Keyword(PARA_CATEGORY, r.para), r.op, r.limit, r.unit);
}

/// An emission coefficient between 0 and 1.
void checkEmission(const ARX::Parameter (&para)[ZorFieldCond::NUM_FP], ZorFieldCond::para_t p) {
	require_range(para[p], KeywordList::Keyword(PARA_CATEGORY, p), 0, 1, "-");
}

} // namespace

// Starts empty and stays empty until initCCDependencies fills it.
std::vector<std::set<ZorClimateCond::condition_t>> ZorFieldCond::m_ccDependency;

// Delegates to clear so every member starts at its cleared value. m_elementIndices is not touched
// by clear, so it is simply default-constructed empty.
ZorFieldCond::ZorFieldCond() { clear(); }

ZorFieldCond::ZorFieldCond(const std::string& name, condition_t type) {
	clear();
	m_name = name;
	m_type = type;
}

void ZorFieldCond::clear() {
	// NUM_FC marks "no type"; write, writeXML and the XML name lookup all refuse it.
	m_type = NUM_FC;
	m_name.clear();
	m_startTime.clear();
	m_endTime.clear();
	for (ARX::Parameter& p : m_para)
		p.clear();
	for (int i = 0; i < ZorClimateCond::NUM_CC; ++i) {
		m_ccNames[i].clear();
		m_ccPtr[i] = nullptr;
	}
	m_remoteCondName.clear();
	m_remoteCond = nullptr;
	m_calcStart = 0;
	m_calcEnd = 0;
	m_totalVolume = 0;
	m_waterWeight = 0;
	m_waterContent = 0;
	m_meanTemperature = 0;
	m_remoteValid = false;
	m_convectionModel.clear();
	m_gasConvectionModel.clear();
	m_ambientRadiationModel.clear();
	m_schedule.clear();
	m_flags.reset();
	m_used = false;
}

void ZorFieldCond::read(const std::string& data) {
	const char* const LOCATION = "[ZorFieldCond::read]";
	std::vector<std::string> lines;
	ARX::explode(data, lines, '\n');
	// Reset so that a failing search leaves no type behind from an earlier read into the same
	// record.
	m_type = NUM_FC;
	try {
		// The type decides how the other lines are read, so it is looked for
		// first; the lines around it are then read in their order.
		std::size_t typeLine = lines.size();
		// Stops at the first TYPE line. Any later TYPE line stays in lines and is passed on with
		// the rest.
		for (std::size_t i = 0; i < lines.size() && typeLine == lines.size(); ++i) {
			std::string keyword, value;
			split_keyword_line(lines[i], keyword, value, LOCATION);
			if (keyword == KW_TYPE) {
				m_type = static_cast<condition_t>(enumeration_or_throw(
					TYPE_CATEGORY, value, LOCATION, ARX::Exception(MSG_CONDITION_TYPE_ERROR, LOCATION)));
				typeLine = i;
			}
		}
		// Without a TYPE line, the error is reported and thrown; the catch below replaces it with
		// the general read error.
		if (typeLine == lines.size()) {
			ARX::ARX_Message(MSG_CONDITION_TYPE_ERROR, ARX::MSG_ERROR, LOCATION, -1);
			throw ARX::Exception("No condition found", LOCATION);
		}
		// Removed so that neither the keyword loop nor the leakage model sees the TYPE line again.
		lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(typeLine));
		if (m_type != CONVECTIVE_SOURCE) {
			for (const std::string& line : lines) {
				std::string keyword, value;
				split_keyword_line(line, keyword, value, LOCATION);
				readKeyword(keyword, value);
			}
			// Returning inside the try means errors from readKeyword are caught and replaced as
			// well.
			return;
		}
	}
	catch (std::exception& ex) {
		// Only a convective source gets past this point, because every other type returns inside
		// the try.
		report_and_replace(ex, LOCATION, MSG_READ_ERROR);
	}
	// The leakage model reads the rest of its block itself.
	std::ostringstream rest;
	for (const std::string& line : lines)
		rest << line << '\n';
	std::istringstream in(rest.str());
	m_convectionModel.read(*this, in);
}

void ZorFieldCond::readKeyword(const std::string& keyword, const std::string& value) {
	const char* const LOCATION = "[ZorFieldCond::read]";
	// Order of precedence: NAME, FLAGS and time window first, then parameter keywords, then
	// REMOTE_COND. Anything left over must name a climate quantity.
	if (readCommonKeyword(keyword, value, LOCATION))
		return;
	// A non-negative result is the index of the parameter that was read; a negative one means the
	// keyword is no parameter.
	if (read_keyword_parameter(PARA_CATEGORY, keyword, value, m_para, LOCATION) >= 0)
		return;
	if (keyword == KW_REMOTE_COND) {
		m_remoteCondName = value;
	}
	else {
		// Every other keyword names the climate condition of a quantity; a
		// second TYPE line ends up here as well.
		const int quantity = enumeration_or_throw(
			CC_CATEGORY, keyword, LOCATION,
			ARX::Exception(ARX::FormatString(MSG_INVALID_KEYWORD).arg(keyword), LOCATION));
		// A second line for the same quantity overwrites the first name.
		m_ccNames[quantity] = value;
	}
}

bool ZorFieldCond::readCommonKeyword(const std::string& keyword, const std::string& value, const char* location) {
	if (keyword == KW_NAME) {
		m_name = value;
	}
	else if (keyword == KW_FLAGS) {
		// Flags are cleared first, so with two FLAGS lines only the last one's flags remain set.
		clearFlags();
		read_flag_words(FLAG_CATEGORY, value, location,
						[this](int flag) { setFlag(static_cast<flag_t>(flag), true); });
	}
	else {
		// Returns whether the keyword was START_TIME or END_TIME; false sends readKeyword on to
		// the next lookup.
		return read_time_window(keyword, value, m_startTime, m_endTime, location);
	}
	return true;
}

void ZorFieldCond::write(std::ostream& out, unsigned int indent) const {
	// The lambda fills the block body. The message names the condition when the block cannot be
	// written.
	write_condition_block(
		out, indent, ZorConditions::CT_FIELD_COND, "[ZorFieldCond::write]",
		ARX::FormatString("Error writing field condition '%1'!").arg(m_name),
		[this, indent](std::ostream& block, unsigned int kwIndent) {
		write_keyword_line(block, kwIndent, KW_TYPE, KeywordList::Keyword(TYPE_CATEGORY, m_type));
		write_keyword_line(block, kwIndent, KW_NAME, m_name);
		write_time_window(block, kwIndent, m_startTime, m_endTime);
		// The FLAGS line is written only when at least one flag is set.
		if (m_flags.any())
			write_keyword_line(block, kwIndent, KW_FLAGS, flag_keywords(FLAG_CATEGORY, m_flags));
		// For a convective source, the model writes its own lines, and the record's m_para and
		// climate slots are not written.
		if (m_type == CONVECTIVE_SOURCE) {
			m_convectionModel.write(block, indent);
		}
		else {
			// Parameters with a non-empty name are the ones that are set; they are written in enum
			// order.
			for (const ARX::Parameter& p : m_para)
				if (!p.name.empty())
					p.write(block, kwIndent, MAX_KW_LEN);
			write_climate_names(block, kwIndent, m_ccNames);
			if (!m_remoteCondName.empty())
				write_keyword_line(block, kwIndent, KW_REMOTE_COND, m_remoteCondName);
		}
		});
}

void ZorFieldCond::writeXML(TiXmlElement* parent) const {
	// A condition without XML name for its type leaves the parent unchanged.
	const std::string typeName = condition2Z6String(m_type);
	TiXmlElement* e = append_condition_element(parent, "FieldCondition", m_name, typeName);
	if (!m_schedule.empty())
		ARX::XML::appendSingleAttributeElement(e, "Schedule", nullptr, std::string(), m_schedule);
	if (m_type == CONVECTIVE_SOURCE) {
		m_convectionModel.writeXML(e);
		return;
	}
	// Unlike the block form, the XML form writes every flag, each as "true" or "false".
	for (int i = 0; i < NUM_FF; ++i)
		ARX::XML::appendSingleAttributeElement(e, "ARX:Flag", "name", flag2Z6String(static_cast<flag_t>(i)),
											   m_flags.test(static_cast<std::size_t>(i)) ? "true" : "false");
	for (int i = 0; i < NUM_FP; ++i) {
		const ARX::Parameter& p = m_para[i];
		if (!p.name.empty())
			ARX::XML::appendARXParameterElement(e, para2Z6String(static_cast<para_t>(i)), p.IO_unit.name(),
												p.get_value(p.IO_unit));
	}
	append_climate_references(e, m_ccNames);
	if (!m_remoteCondName.empty())
		ARX::XML::appendSingleAttributeElement(e, "FCReference", nullptr, std::string(), m_remoteCondName);
}

void ZorFieldCond::checkParameters() const {
	try {
		// Types without a case here (VOCSOURCE, ENESOURCE, PCMENESINK, AIRCHANGE and others) pass
		// without checks.
		switch (m_type) {
		case WATSOURCE:
			// The water content limits are optional, so each is checked only when it is given.
			if (!m_para[MAX_WATCONT].name.empty())
				apply(m_para, Rule{MAX_WATCONT, Limit::AT_LEAST, 0, "m3/m3"});
			if (!m_para[MIN_WATCONT].name.empty())
				apply(m_para, Rule{MIN_WATCONT, Limit::AT_LEAST, 0, "m3/m3"});
			break;
		case LW_RADIATION:
			// Only the directions whose flag is set are checked. For example, LW_RADIATION_X alone
			// checks the left and right coefficients and ignores top and bottom.
			if (hasFlag(LW_RADIATION_X)) {
				checkEmission(m_para, LEFT_EMISS_COEFF);
				checkEmission(m_para, RIGHT_EMISS_COEFF);
			}
			if (hasFlag(LW_RADIATION_Y)) {
				checkEmission(m_para, TOP_EMISS_COEFF);
				checkEmission(m_para, BOTTOM_EMISS_COEFF);
			}
			break;
		case REMWATSOUR:
		case REMWATSINK:
			// Only the source needs a transfer coefficient. Source and sink both need a saturation
			// in [0, 1] and a positive exponent.
			if (m_type == REMWATSOUR)
				apply(m_para, Rule{WATTRANSFCOEFF, Limit::AT_LEAST, 0, "kg/s"});
			apply(m_para, Rule{LIM_SATDEGREE, Limit::AT_LEAST, 0, "-"});
			apply(m_para, Rule{LIM_SATDEGREE, Limit::AT_MOST, 1, "-"});
			apply(m_para, Rule{WATTRANS_EXPONENT, Limit::ABOVE, 0, "-"});
			break;
		case REMENESOUR: apply(m_para, Rule{FLUID_CAPACITY, Limit::AT_LEAST, 0, "J/m3K"}); break;
		// -273.15 C is 0 K, so the limit temperature must not lie below absolute zero.
		case REMENESINK: apply(m_para, Rule{LIM_SNK_TEMPERATURE, Limit::AT_LEAST, -273.15, "C"}); break;
		case PCMENESOUR:
			apply(m_para, Rule{ENETRANSFCOEFF, Limit::AT_LEAST, 0, "J/s"});
			apply(m_para, Rule{PCM_MELT_TEMP, Limit::ABOVE, -273.15, "C"});
			apply(m_para, Rule{PCM_DEL_TEMP, Limit::ABOVE, 0, "K"});
			break;
		case GAS_CONVECTION:
			// The gas type must be an integer code from 0 to 3, since 4 is excluded by BELOW.
			apply(m_para, Rule{GC_GASTYPE, Limit::AT_LEAST, 0, "-"});
			apply(m_para, Rule{GC_GASTYPE, Limit::BELOW, 4, "-"});
			apply(m_para, Rule{GC_GASPROPORTION, Limit::AT_LEAST, 0, "%"});
			apply(m_para, Rule{GC_GASPROPORTION, Limit::AT_MOST, 100, "%"});
			apply(m_para, Rule{GC_INCLINATION, Limit::AT_LEAST, 0, "Deg"});
			apply(m_para, Rule{GC_INCLINATION, Limit::AT_MOST, 90, "Deg"});
			break;
		// The leakage model's own parameters are checked here; m_para is not used for this type.
		case CONVECTIVE_SOURCE: {
			typedef WTAConvectionModel M;
			const ARX::Parameter(&cp)[M::NUM_CMP] = m_convectionModel.m_para;
			require_limit(cp[M::CMP_Q50], KeywordList::Keyword(CM_PARA_CATEGORY, M::CMP_Q50), Limit::AT_LEAST, 0,
						  "m3/m2s");
			require_limit(cp[M::CMP_HEIGHT], KeywordList::Keyword(CM_PARA_CATEGORY, M::CMP_HEIGHT), Limit::ABOVE, 0,
						  "m");
			require_limit(cp[M::CMP_DIFFPRESSURE_MECH],
						  KeywordList::Keyword(CM_PARA_CATEGORY, M::CMP_DIFFPRESSURE_MECH), Limit::AT_LEAST, 0, "Pa");
			break;
		}
		case AMBIENTRADIATION:
			// Only the coefficients that are given are checked, each against the range from 0 to
			// 1.
			for (para_t p : {LEFT_EMISS_COEFF, RIGHT_EMISS_COEFF, TOP_EMISS_COEFF, BOTTOM_EMISS_COEFF})
				if (!m_para[p].name.empty())
					checkEmission(m_para, p);
			break;
		case AIRFLOW:
		case MEDIAFLOW:
			// the flow enters through one of the four sides; without the
			// line it comes from the right
			if (!m_para[FLOW_DIRECTION].name.empty()) {
				apply(m_para, Rule{FLOW_DIRECTION, Limit::AT_LEAST, 0, "-"});
				apply(m_para, Rule{FLOW_DIRECTION, Limit::BELOW, 4, "-"});
			}
			break;
		default: break;
		}
	}
	catch (std::exception& ex) {
		// Reports the cause and the named message, then throws std::runtime_error carrying the
		// latter.
		report_and_fail(ex, "ZorFieldCond::checkParameters",
						"Error in field condition '" + m_name + "' with type '" +
							KeywordList::Description(TYPE_CATEGORY, m_type) + "'",
						"[ZorFieldCond::checkParameters]");
	}
}

void ZorFieldCond::setFlag(flag_t flag, bool value) {
	// std::bitset::set throws std::out_of_range for an index of NUM_FF or above, before the model
	// is touched.
	m_flags.set(flag, value);
	// The leakage model keeps its own copy of the flow direction.
	m_convectionModel.m_flowInX = m_flags.test(CONVECTION_X);
}

void ZorFieldCond::clearFlags() {
	m_flags.reset();
	// Keeps the model's copy equal to the now-cleared CONVECTION_X.
	m_convectionModel.m_flowInX = false;
}

bool ZorFieldCond::hasClimate(const std::string& name) const {
	const WTAConvectionModel& cm = m_convectionModel;
	// The leakage model's three references are checked for every type, not only for
	// CONVECTIVE_SOURCE.
	for (const std::string* ref : {&cm.m_outdoorTempName, &cm.m_indoorTempName, &cm.m_indoorRelHumName})
		if (name.empty() ? !ref->empty() : *ref == name)
			return true;
	for (const std::string& slot : m_ccNames)
		if (name.empty() ? !slot.empty() : slot == name)
			return true;
	return false;
}

std::string ZorFieldCond::condition2Z6String(condition_t type) {
	// The bounds check comes before the table lookup, so NUM_FC and negative values throw instead
	// of reading outside the table.
	if (type < 0 || type >= NUM_FC)
		throw std::runtime_error("Implement field condition type!!!");
	return CONDITION_XML_NAMES[type];
}

std::string ZorFieldCond::para2Z6String(para_t para) {
	if (para < 0 || para >= NUM_FP)
		throw std::runtime_error("Implement field condition parameter!!!");
	return PARA_XML_NAMES[para];
}

std::string ZorFieldCond::flag2Z6String(flag_t flag) {
	if (flag < 0 || flag >= NUM_FF)
		throw std::runtime_error("Implement field condition flag!!!");
	return FLAG_XML_NAMES[flag];
}

} // namespace ZORIVAN

/*
 * Reads a contact condition from its keyword block, writes it back as text and as an XML element,
 * checks its parameters by type, prepares them for calculation and gives the vapour diffusion
 * resistance between two humidities. The expected order is read(), checkParameters(),
 * prepareCalculation(), then vapDifResistance(). prepareCalculation() turns sd-values into
 * resistances in m/s and gives foils very large liquid, air and salt resistances.
 * vapDifResistance() returns VAPDIFFRES as stored for every type but the adaptive foil, so it
 * relies on that conversion. All objects share the static table of allowed kinds, which the first
 * constructor call fills.
 */
#include "model/conditions/ZorContactCond.h"

#include <cmath>
#include <exception>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <tinyxml.h>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "arx/Unit.h"
#include "arx/xml/XmlWriters.h"
#include "model/conditions/ConditionXml.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/conditions/ParameterChecks.h"
#include "model/conditions/ZorConditions.h"
#include "model/basics/ZorConstants.h"
#include "model/basics/ZorSide.h"

namespace ZORIVAN {

// Allowed kinds per condition type. FOIL and ADDITIONAL_RESISTANCE get empty sets; these are also
// the two types for which write() leaves KIND out.
std::map<ZorContactCond::condition_t, std::set<ZorContactCond::kind_t>> ZorContactCond::KCDependencies;

namespace {

// KeywordList categories used to turn type, kind, parameter and function values into keywords and
// back.
const char* const TYPE_CATEGORY = "ZorContactCond::condition_t";
const char* const KIND_CATEGORY = "ZorContactCond::kind_t";
const char* const PARA_CATEGORY = "ZorContactCond::para_t";
const char* const FUNCTION_CATEGORY = "ZorContactCond::function_t";

const char* const KW_SD_POSITIVE_DIRECTION = "SD_POSITIVE_DIRECTION";
const char* const KW_FOIL_NAME = "FOIL_NAME";

/// Vapour diffusion resistance [m/s] of an sd-value [m] times factor: the
/// resistance of an air layer of that thickness, sd / (D_air / (R_v T)).
double sdResistance(double sd, double factor) {
	// The result is linear in both arguments: doubling sd or factor doubles the resistance.
	return sd * factor * ARX::T_DEFAULT * ARX::R_VAPOR / ARX::DV_AIR;
}

/// Resistance of a foil to liquid water, air and salt: no transport at all.
const char* const NO_TRANSPORT = "1e50 m/s";
// The salt variant carries its own unit, because salt diffusion is not measured in m/s.
const char* const NO_SALT_TRANSPORT = "1e50 m2/s";

// The XML name tables are indexed by the enum values, so their order must follow the enumerations
// entry for entry.
const char* const CONDITION_XML_NAMES[ZorContactCond::NUM_CT] = {
    "AirMaterialHeatConduction", "AirMaterialVaporDiffusion", "Foil", "FoilAdaptive", "AdditionalResistance"};
const char* const KIND_XML_NAMES[ZorContactCond::NUM_CK] = {"Exchange", "ExchangeVelocityDependent",
                                                            "DirectionDependent", "DirectionIndependent"};
const char* const FUNCTION_XML_NAMES[ZorContactCond::NUM_CF] = {"sd+(rh)", "sd-(rh)"};
// Indexed by para_t. For AIR_MAT_HEATCOND, para2Z6String replaces the three exchange entries with
// HEAT_EXCHANGE_XML_NAMES.
const char* const PARA_XML_NAMES[ZorContactCond::NUM_CP] = {"HeatConductionResistance",
                                                            "VaporDiffusionResistance",
                                                            "WaterConductionResistance",
                                                            "AirConvectionResistance",
                                                            "SaltDiffusionResistance",
                                                            "VaporExchangeCoefficient",
                                                            "VaporExchangeSlope",
                                                            "VaporExchangeExponent",
                                                            "WEIGHT_FACTOR_POS",
                                                            "WEIGHT_FACTOR_NEG",
                                                            "SCALING_A_POS",
                                                            "SCALING_B_POS",
                                                            "SCALING_C_POS",
                                                            "SCALING_A_NEG",
                                                            "SCALING_B_NEG",
                                                            "SCALING_C_NEG"};
// Used in place of the vapour exchange names at EXCOEFF, EXCH_SLOPE and EXCH_EXP when the type is
// AIR_MAT_HEATCOND.
const char* const HEAT_EXCHANGE_XML_NAMES[] = {"HeatExchangeCoefficient", "HeatExchangeSlope",
                                               "HeatExchangeExponent"};

/// The two triples of the quadratic sd-value scaling.
const ZorContactCond::para_t SCALING_POS[3] = {ZorContactCond::SCALING_A_POS, ZorContactCond::SCALING_B_POS,
                                               ZorContactCond::SCALING_C_POS};
const ZorContactCond::para_t SCALING_NEG[3] = {ZorContactCond::SCALING_A_NEG, ZorContactCond::SCALING_B_NEG,
                                               ZorContactCond::SCALING_C_NEG};

// Text keyword of a parameter, used to name the parameters this file creates itself.
const char* paraKeyword(int para) { return KeywordList::Keyword(PARA_CATEGORY, para); }

// A parameter counts as given only by its name; the value of an unnamed parameter is ignored
// everywhere here.
bool isSet(const ARX::Parameter& p) { return !p.name.empty(); }

/// True when the parameter's unit belongs to the group of unitName.
bool convertsTo(const ARX::Parameter& p, const char* unitName) {
	// Compares base units, so any unit of the same group passes, not just unitName itself.
	return p.IO_unit.base_id() == ARX::Unit(unitName).base_id();
}

/// The parameter must exceed 0 (or, inclusive, not fall below it) in unit.
void checkPositive(const ARX::Parameter& p, int para, const char* unit, bool inclusive) {
	// inclusive selects AT_LEAST, which allows 0; otherwise ABOVE requires a value strictly
	// greater than 0.
	require_limit(p, paraKeyword(para), inclusive ? Limit::AT_LEAST : Limit::ABOVE, 0, unit);
}

/// The triple's a, b, c; unset ones count 0.
void scalingCoefficients(const ARX::Parameter* para, const ZorContactCond::para_t (&triple)[3], double& a,
                         double& b, double& c) {
	// Unset coefficients count as 0, so with the whole triple unset the scaling factor a + b d + c
	// d² + 1 is 1.
	a = isSet(para[triple[0]]) ? para[triple[0]].value : 0;
	b = isSet(para[triple[1]]) ? para[triple[1]].value : 0;
	c = isSet(para[triple[2]]) ? para[triple[2]].value : 0;
}

} // namespace

ZorContactCond::ZorContactCond() {
	clear();
	// Only the first object fills the table; later objects reuse it.
	if (KCDependencies.empty()) {
		KCDependencies[AIR_MAT_HEATCOND] = {EXCHANGE, EXCHANGE_VEL};
		KCDependencies[AIR_MAT_VAPDIFF] = {EXCHANGE, EXCHANGE_VEL};
		KCDependencies[FOIL] = {};
		KCDependencies[FOIL_ADAPTIVE] = {DIRECTION_DEPENDENT, DIRECTION_INDEPENDENT};
		KCDependencies[ADDITIONAL_RESISTANCE] = {};
	}
}

void ZorContactCond::clear() {
	m_name.clear();
	// NUM_CK stands for "no kind"; writeXML() tests for it to leave out the kind attribute.
	m_type = ADDITIONAL_RESISTANCE;
	m_kind = NUM_CK;
	for (ARX::Parameter& p : m_para)
		p.clear();
	m_foilName.clear();
	for (ARX::LinearSpline& f : m_functions)
		f.clear();
	m_sdPositiveDirection = true;
	m_used = false;
}

void ZorContactCond::read(const std::string& data) {
	const char* const LOCATION = "[ZorContactCond::read]";
	try {
		// The block is split into lines first so that a FUNCTION keyword can consume the two table
		// lines after it.
		std::vector<std::string> lines;
		std::istringstream in(data);
		for (std::string line; std::getline(in, line);)
			lines.push_back(line);

		for (std::size_t i = 0; i < lines.size(); ++i) {
			std::string keyword, value;
			split_keyword_line(lines[i], keyword, value, LOCATION);
			if (keyword == KW_TYPE) {
				m_type = static_cast<condition_t>(enumeration_or_throw(
				    TYPE_CATEGORY, value, LOCATION, ARX::Exception(MSG_CONDITION_TYPE_ERROR, LOCATION)));
			}
			else if (keyword == KW_NAME) {
				m_name = value;
			}
			else if (keyword == KW_KIND) {
				m_kind = static_cast<kind_t>(enumeration_or_throw(
				    KIND_CATEGORY, value, LOCATION, ARX::Exception(MSG_BOUNDARY_KIND_ERROR, LOCATION)));
			}
			else if (read_keyword_parameter(PARA_CATEGORY, keyword, value, m_para, LOCATION) >= 0) {
				// a resistance or exchange parameter, read
			}
			else if (keyword == KW_FUNCTION) {
				const int f = KeywordList::Enumeration(FUNCTION_CATEGORY, value);
				// The table follows on the next two lines: humidities, then sd-values.
				const std::string xText = i + 1 < lines.size() ? lines[i + 1] : std::string();
				const std::string yText = i + 2 < lines.size() ? lines[i + 2] : std::string();
				// Skips the two table lines; the loop's ++i then moves on to the next keyword.
				// Example: FUNCTION at i = 4, tables at 5 and 6, next keyword at 7.
				i += 2;
				try {
					m_functions[f].read(xText, yText);
				}
				catch (ARX::Exception& ex) {
					// Wraps the spline's error with the keyword, so the report names where reading
					// failed.
					throw ARX::Exception(
					    ex, ARX::FormatString("Invalid spline value keyword '%1'!").arg(keyword), LOCATION);
				}
			}
			else if (keyword == KW_SD_POSITIVE_DIRECTION) {
				// The block name passed along lets read_flag name this condition in its message.
				m_sdPositiveDirection = read_flag(keyword, value, LOCATION, named_block("[CONTACT_COND]", m_name));
			}
			else if (keyword == KW_FOIL_NAME) {
				m_foilName = value;
			}
			else {
				// Unlike most blocks, a contact condition refuses what it does
				// not know: a misspelt resistance would silently vanish.
				throw ARX::Exception(ARX::FormatString(MSG_INVALID_KEYWORD).arg(keyword), LOCATION);
			}
		}
	}
	catch (std::exception& ex) {
		// Reports the cause, then the summary, then throws only the summary. Fields read before
		// the failure keep their new values.
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, LOCATION, -1);
		const std::string summary = "Error reading contact condition data!";
		ARX::ARX_Message(summary, ARX::MSG_ERROR, LOCATION, -1);
		throw std::runtime_error(summary);
	}
}

void ZorContactCond::write(std::ostream& out, unsigned int indent) const {
	// write_condition_block writes the block header and handles errors with the given message; the
	// lambda writes the keyword lines.
	write_condition_block(
	    out, indent, ZorConditions::CT_CONTACT_COND, "[ZorContactCond::write]",
	    ARX::FormatString("Error writing contact condition '%1'!").arg(m_name),
	    [this, indent](std::ostream& block, unsigned int kwIndent) {
		write_keyword(block, kwIndent, KW_TYPE) << KeywordList::Keyword(TYPE_CATEGORY, m_type) << '\n';
		write_keyword(block, kwIndent, KW_NAME) << m_name << '\n';
		// Only the two types with kinds in KCDependencies write KIND.
		if (m_type != FOIL && m_type != ADDITIONAL_RESISTANCE)
			write_keyword(block, kwIndent, KW_KIND) << KeywordList::Keyword(KIND_CATEGORY, m_kind) << '\n';

		// Foils write only the sd-value, the weights and the scaling triples. The very large
		// resistances that prepareCalculation() adds are therefore never written.
		if (m_type == FOIL || m_type == FOIL_ADAPTIVE) {
			for (para_t p : {VAPDIFFRES, WEIGHT_FACTOR_POS, WEIGHT_FACTOR_NEG})
				if (isSet(m_para[p]))
					m_para[p].write(block, kwIndent, MAX_KW_LEN);
			// A scaling is written as a whole triple, so that it reads back
			// with the same meaning.
			for (const auto* triple : {&SCALING_POS, &SCALING_NEG}) {
				const para_t* t = *triple;
				if (!isSet(m_para[t[0]]) && !isSet(m_para[t[1]]) && !isSet(m_para[t[2]]))
					continue;
				// Unset members of a started triple are written as 0 with unit "-". Example: with
				// only SCALING_B_POS = 2 set, A = 0, B = 2 and C = 0 are written.
				for (int k = 0; k < 3; ++k) {
					if (isSet(m_para[t[k]]))
						m_para[t[k]].write(block, kwIndent, MAX_KW_LEN);
					else
						ARX::Parameter(paraKeyword(t[k]), 0, "-").write(block, kwIndent, MAX_KW_LEN);
				}
			}
		}
		else {
			// Every other type writes each set parameter, in para_t order.
			for (const ARX::Parameter& p : m_para)
				if (isSet(p))
					p.write(block, kwIndent, MAX_KW_LEN);
		}

		for (int f = 0; f < NUM_CF; ++f) {
			if (m_functions[f].size() == 0)
				continue;
			write_keyword(block, kwIndent, KW_FUNCTION) << KeywordList::Keyword(FUNCTION_CATEGORY, f) << '\n';
			// The two table lines are indented deeper than the keyword lines.
			m_functions[f].write(block, indent + 6);
		}
		// The direction flag applies only to adaptive foils, so it is written only for them.
		if (m_type == FOIL_ADAPTIVE)
			write_keyword(block, kwIndent, KW_SD_POSITIVE_DIRECTION) << yes_no(m_sdPositiveDirection) << '\n';
		if (!m_foilName.empty())
			write_keyword(block, kwIndent, KW_FOIL_NAME) << m_foilName << '\n';
	    });
}

void ZorContactCond::writeXML(TiXmlElement* parent) const {
	// Creates the ContactCondition element carrying the name and the type's XML name.
	TiXmlElement* e = append_condition_element(parent, "ContactCondition", m_name, condition2Z6String(m_type));
	if (m_kind != NUM_CK)
		e->SetAttribute("kind", kind2Z6String(m_kind));
	for (int i = 0; i < NUM_CP; ++i) {
		const ARX::Parameter& p = m_para[i];
		if (!isSet(p))
			continue;
		// A VAPDIFFRES given as an sd-value in a length unit gets the name VaporDiffusionSD; a
		// resistance in m/s keeps the table name.
		const std::string name = (i == VAPDIFFRES && convertsTo(p, "m"))
		                             ? std::string("VaporDiffusionSD")
		                             : para2Z6String(m_type, static_cast<para_t>(i));
		// The value is written in the parameter's own IO unit, not in a fixed unit.
		ARX::XML::appendARXParameterElement(e, name, p.IO_unit.name(), p.get_value(p.IO_unit));
	}
	for (int f = 0; f < NUM_CF; ++f)
		if (m_functions[f].size() != 0)
			ARX::XML::appendARXLinearSplineElement(e, function2Z6String(static_cast<function_t>(f)), "linear",
			                                       "---", m_functions[f].m_x, "m", m_functions[f].m_y);
	if (m_type == FOIL_ADAPTIVE)
		ARX::XML::appendSingleAttributeElement(e, "ARX:Flag", "name", "SDPositiveDirection",
		                                       m_sdPositiveDirection ? "true" : "false");
	if (!m_foilName.empty())
		ARX::XML::appendSingleAttributeElement(e, "FoilName", nullptr, std::string(), m_foilName);
}

namespace {

/// Checks one sd-value table of an adaptive foil: present, spanning the
/// relative humidities 0 to 1 and with positive sd-values only.
void checkFoilFunction(const ARX::LinearSpline& f, const char* keyword, const char* location) {
	if (f.size() == 0)
		throw ARX::Exception(ARX::FormatString("Missing FUNCTION '%1'.").arg(keyword), location);
	// Exact comparisons: the first humidity must be exactly 0 and the last exactly 1.
	if (f.m_x.front() != 0 || f.m_x.back() != 1)
		throw ARX::Exception(
		    ARX::FormatString("Invalid foil data for rh-value range in FUNCTION '%1'.").arg(keyword),
		    location);
	// Every sd-value must be strictly positive; 0 is refused.
	for (double sd : f.m_y)
		if (sd <= 0)
			throw ARX::Exception(ARX::FormatString("Invalid foil data for sd-value '%1' in FUNCTION '%2'.")
			                         .arg(sd)
			                         .arg(keyword),
			                     location);
}

} // namespace

void ZorContactCond::checkParameters() const {
	const char* const LOCATION = "[ZorContactCond::checkParameters]";
	try {
		// Types and kinds not covered here pass without checks. For example, an air-material
		// condition whose kind is neither exchange kind is not checked.
		switch (m_type) {
		case AIR_MAT_HEATCOND:
		case AIR_MAT_VAPDIFF: {
			const bool heat = m_type == AIR_MAT_HEATCOND;
			if (m_kind == EXCHANGE || m_kind == EXCHANGE_VEL)
				checkPositive(m_para[EXCOEFF], EXCOEFF, heat ? "W/m2K" : "s/m", true);
			if (m_kind == EXCHANGE_VEL)
				checkPositive(m_para[EXCH_SLOPE], EXCH_SLOPE, heat ? "J/m3K" : "s2/m2", true);
			break;
		}
		case FOIL: {
			const ARX::Parameter& sd = m_para[VAPDIFFRES];
			if (m_foilName.empty())
				throw ARX::Exception("Missing FOIL_NAME parameter.", LOCATION);
			if (!isSet(sd))
				throw ARX::Exception("Parameter VAPDIFFRES is required.", LOCATION);
			if (!convertsTo(sd, "m"))
				throw ARX::Exception("Parameter VAPDIFFRES must be an sd-value in m.", LOCATION);
			// A plain foil needs its sd-value strictly above 0 m.
			checkPositive(sd, VAPDIFFRES, "m", false);
			break;
		}
		case FOIL_ADAPTIVE: {
			const char* posKeyword = KeywordList::Keyword(FUNCTION_CATEGORY, SD_POS);
			if (m_foilName.empty())
				throw ARX::Exception("Missing FOIL_NAME parameter.", LOCATION);
			if (m_functions[SD_POS].size() == 0)
				throw ARX::Exception(ARX::FormatString("Missing FUNCTION '%1'.").arg(posKeyword), LOCATION);
			// Only the two foil kinds are accepted; NUM_CK, left by clear(), fails here.
			if (m_kind != DIRECTION_DEPENDENT && m_kind != DIRECTION_INDEPENDENT)
				throw ARX::Exception("Missing or invalid KIND parameter.", LOCATION);
			checkFoilFunction(m_functions[SD_POS], posKeyword, LOCATION);
			// The negative-direction table is needed only when the direction matters.
			if (m_kind == DIRECTION_DEPENDENT)
				checkFoilFunction(m_functions[SD_NEG], KeywordList::Keyword(FUNCTION_CATEGORY, SD_NEG),
				                  LOCATION);
			break;
		}
		case ADDITIONAL_RESISTANCE:
			// Each resistance is optional, but when given it must exceed 0.
			if (isSet(m_para[HEATCONDRES]))
				checkPositive(m_para[HEATCONDRES], HEATCONDRES, "m2K/W", false);
			if (isSet(m_para[VAPDIFFRES]))
				checkPositive(m_para[VAPDIFFRES], VAPDIFFRES,
				              convertsTo(m_para[VAPDIFFRES], "m") ? "m" : "m/s", false);
			if (isSet(m_para[WATCONDRES]))
				checkPositive(m_para[WATCONDRES], WATCONDRES, "m/s", false);
			if (isSet(m_para[AIRCONVRES]))
				checkPositive(m_para[AIRCONVRES], AIRCONVRES, "m/s", false);
			if (isSet(m_para[SALDIFFRES]))
				checkPositive(m_para[SALDIFFRES], SALDIFFRES, "m2s/kg", false);
			break;
		default:
			break;
		}
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, LOCATION, -1);
		const std::string summary = "Error in contact condition '" + m_name + "'!";
		ARX::ARX_Message(summary, ARX::MSG_ERROR, LOCATION, -1);
		throw std::runtime_error(summary);
	}
}

void ZorContactCond::prepareCalculation() {
	// The sd-value becomes the resistance of an equally thick air layer:
	// sd times the factor R_v T / D_air, formed first, so that the prepared
	// value is the same to the last digit wherever it is computed.
	auto sdToResistance = [this]() {
		// Same factor as sdResistance(), so both paths yield the same resistance for the same sd.
		const double K = ARX::T_DEFAULT * ARX::R_VAPOR / ARX::DV_AIR;
		ARX::Parameter& p = m_para[VAPDIFFRES];
		p.name = "Vapour diffusion resistance value";
		p.IO_unit = ARX::Unit("m/s");
		// The stored value is taken in metres and becomes m/s; name and unit change with it.
		p.value = p.value * K;
	};
	switch (m_type) {
	case FOIL:
	case FOIL_ADAPTIVE:
		// Foils pass only vapour: liquid water, air and salt get resistances large enough to block
		// them.
		m_para[WATCONDRES].set(paraKeyword(WATCONDRES), NO_TRANSPORT);
		m_para[AIRCONVRES].set(paraKeyword(AIRCONVRES), NO_TRANSPORT);
		m_para[SALDIFFRES].set(paraKeyword(SALDIFFRES), NO_SALT_TRANSPORT);
		sdToResistance();
		// Incomplete triples are completed with zeros, the same way write() does it.
		for (const auto* triple : {&SCALING_POS, &SCALING_NEG}) {
			const para_t* t = *triple;
			if (!isSet(m_para[t[0]]) && !isSet(m_para[t[1]]) && !isSet(m_para[t[2]]))
				continue;
			for (int k = 0; k < 3; ++k)
				if (!isSet(m_para[t[k]]))
					m_para[t[k]] = ARX::Parameter(paraKeyword(t[k]), 0, "-");
		}
		break;
	case ADDITIONAL_RESISTANCE:
		// Only an sd-valued resistance is converted; a value already in m/s stays as it is.
		if (m_para[VAPDIFFRES].IO_unit == ARX::Unit("m"))
			sdToResistance();
		break;
	default:
		break;
	}
}

double ZorContactCond::vapDifResistance(double rh1, double rh2, const ZorSide& side) const {
	const double lo = std::min(rh1, rh2);
	const double hi = std::max(rh1, rh2);
	// Difference in percent points: humidities 0.8 and 0.5 give d = 30.
	const double d = std::fabs(rh1 - rh2) * 100;

	// Per direction: the weight of the higher humidity in the humidity at
	// which the sd-value is taken, and a quadratic scaling of the sd-value
	// over the humidity difference (only together with a weight).
	double wP = 1, fP = 1, wN = 1, fN = 1;
	double a, b, c;
	if (isSet(m_para[WEIGHT_FACTOR_POS])) {
		wP = m_para[WEIGHT_FACTOR_POS].value;
		scalingCoefficients(m_para, SCALING_POS, a, b, c);
		// Example: a = 0, b = 0.01, c = 0 and d = 30 give fP = 1.3. Without a weight, both weight
		// and factor stay 1, so the sd is taken at the higher humidity and is not scaled.
		fP = ((b * d + a) + c * d * d) + 1;
	}
	if (isSet(m_para[WEIGHT_FACTOR_NEG])) {
		wN = m_para[WEIGHT_FACTOR_NEG].value;
		scalingCoefficients(m_para, SCALING_NEG, a, b, c);
		fN = ((b * d + a) + c * d * d) + 1;
	}

	// For every type but the adaptive foil, the value is returned as stored, so an sd-value must
	// already have been converted by prepareCalculation().
	if (m_type != FOIL_ADAPTIVE)
		return m_para[VAPDIFFRES].value;

	if (m_kind == DIRECTION_INDEPENDENT)
		return sdResistance(m_functions[SD_POS].value((1 - wP) * lo + wP * hi), 1);

	// rh1 belongs to the element left of or above the side: flow towards
	// +x counts positive on a vertical side, upward flow on a horizontal one.
	bool dir = rh1 > rh2;
	// On a horizontal side the sign is reversed, so that upward flow counts as positive.
	if (side.horizontal)
		dir = !dir;
	// Flow in the configured positive direction uses SD_POS with its weight and factor; the
	// opposite direction uses SD_NEG with its own.
	if (dir == m_sdPositiveDirection)
		return sdResistance(m_functions[SD_POS].value((1 - wP) * lo + wP * hi), fP);
	return sdResistance(m_functions[SD_NEG].value((1 - wN) * lo + wN * hi), fN);
}

std::string ZorContactCond::condition2Z6String(condition_t type) {
	// Looks the value up in the name table, with the given message for values the table does not
	// cover.
	return xml_table_name(CONDITION_XML_NAMES, NUM_CT, type, "Unsupported contact condition type: %1",
	                 "[ZorContactCond::condition2Z6String]");
}

std::string ZorContactCond::kind2Z6String(kind_t kind) {
	return xml_table_name(KIND_XML_NAMES, NUM_CK, kind, "Unsupported contact condition kind: %1",
	                 "[ZorContactCond::kind2Z6String]");
}

std::string ZorContactCond::function2Z6String(function_t function) {
	return xml_table_name(FUNCTION_XML_NAMES, NUM_CF, function, "Unsupported contact condition function ID: %1",
	                 "[ZorContactCond::function2Z6String]");
}

std::string ZorContactCond::para2Z6String(condition_t type, para_t para) {
	// Relies on EXCOEFF to EXCH_EXP being consecutive: para - EXCOEFF then runs 0 to 2 over the
	// heat names.
	if (type == AIR_MAT_HEATCOND && para >= EXCOEFF && para <= EXCH_EXP)
		return HEAT_EXCHANGE_XML_NAMES[para - EXCOEFF];
	return xml_table_name(PARA_XML_NAMES, NUM_CP, para, "Unsupported contact condition parameter: %1",
	                 "[ZorContactCond::para2Z6String]");
}

} // namespace ZORIVAN

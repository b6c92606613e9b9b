#include "model/basics/ZorInit.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/NumberValue.h"
#include "arx/Parameter.h"
#include "arx/StringUtils.h"
#include "arx/xml/XmlWriters.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

namespace {

const char* const BALANCE_CATEGORY = "ZorInit::balance_equations_t";

/// A start year: a whole number of 0 or more (read_whole). A minus sign is
/// refused as it was before: "-1" is no year.
unsigned int readUnsigned(const std::string& keyword, const std::string& value, const char* location) {
	if (!value.empty() && value[0] == '-')
		throw invalid_parameter(value, keyword, location);
	return static_cast<unsigned int>(
	    read_whole(keyword, value, nullptr, 0, std::numeric_limits<unsigned int>::max(), location));
}

/// Rounding of a unit conversion that still counts as a whole second [s].
const double WHOLE_SECOND_TOLERANCE = 1e-6;

/// START_TIME: the seconds from the beginning of the start year, an
/// unsigned 32-bit count. Without a unit the value is decimal digits only;
/// with a unit of time, a blank before it or not, it is any finite number
/// whose value is whole seconds ("180 d", "180d", "1.5e7 s"). Everything
/// else is refused: a text read only up to its first non-digit would start a
/// July run in January.
unsigned int readStartTime(const std::string& value, const char* location) {
	const ARX::NumberValue v = ARX::NumberValue::read(value, PROJECT_COMMENT);
	// a word that starts with a number but is none ("0x10", "12abc"): only a
	// count of seconds stands without unit
	const bool noNumber = v.status == ARX::NumberValue::NO_NUMBER ||
	                      (v.status == ARX::NumberValue::UNKNOWN_UNIT && v.glued);
	const std::string digitsOnly = "Without a unit a start time is a count of seconds in decimal digits; "
	                               "give other numbers with a unit of time, such as '180 d'.";
	const std::string countOrUnit = "A start time is a count of seconds or a number and a unit of time, such as "
	                                "'180 d'.";
	double seconds = 0;
	if (noNumber) {
		std::istringstream words(value);
		std::string first;
		words >> first;
		refuse_value(value, KW_START_TIME,
		             v.words == 1 ? digitsOnly : v.words == 2 ? "'" + first + "' is no number." : countOrUnit,
		             location);
	}
	else if (v.status == ARX::NumberValue::MORE_WORDS)
		refuse_value(value, KW_START_TIME, countOrUnit, location);
	else if (v.unitName.empty()) {
		if (v.numberText.find_first_not_of("0123456789") != std::string::npos)
			refuse_value(value, KW_START_TIME, digitsOnly, location);
		seconds = v.number;
	}
	else {
		if (v.numberText[0] == '-' || v.numberText[0] == '+')
			refuse_value(value, KW_START_TIME, "A start time takes no sign.", location);
		if (!std::isfinite(v.number))
			refuse_value(value, KW_START_TIME, "'" + v.numberText + "' is no number.", location);
		// a unit the table does not hold ("5 sec") is refused with its reason
		ARX::Parameter start;
		read_parameter(start, KW_START_TIME, value, "s", location);
		seconds = start.value;
	}
	if (!(seconds <= std::numeric_limits<unsigned int>::max() + WHOLE_SECOND_TOLERANCE))
		refuse_value(value, KW_START_TIME,
		             ARX::FormatString("A start time lies between 0 and %1 s.")
		                 .arg(static_cast<unsigned long>(std::numeric_limits<unsigned int>::max()))
		                 .str(),
		             location);
	const double whole = std::round(seconds);
	if (std::fabs(seconds - whole) > WHOLE_SECOND_TOLERANCE)
		refuse_value(value, KW_START_TIME,
		             ARX::FormatString("A start time is a whole number of seconds, not %1 s.").arg(seconds).str(),
		             location);
	return static_cast<unsigned int>(whole);
}

/// The start time as versions before the strict reading took the value: its
/// leading integer, whatever followed ("180 d" gave 180 s). A value they
/// refused gives `now`: they wrote no results from it.
unsigned int earlierStartTimeReading(const std::string& value, unsigned int now) {
	try {
		return ARX::string2val<unsigned int>(value);
	}
	catch (ARX::Exception&) {
		return now;
	}
}

} // namespace

ZorInit::ZorInit() {
	// the salt and solver settings have set their own defaults
	clear();
}

void ZorInit::clear() {
	m_balanceEquationSet.reset();
	m_useKirchhoff = true;
	m_useGravity = false;
	m_useBuoyancy = false;
	m_useHydrostatic = false;
	m_pressureUpdateInterval.set("PRESSURE_UPDATE_INTERVAL", "10 min");
	m_externalModelUpdateInterval.set("EXTERNAL_MODEL_UPDATE_INTERVAL", "10 min");
	m_solverType = INTERNAL_CVODE_SOLVER;
	m_duration.set(KW_DURATION, "10 d");
	m_startYear = 2000;
	m_startTime = 0;
	m_startTimeEarlierReading = 0;
	m_isothermalTRef.set("ISOTHERMAL_T_REF", "20 C");
	m_saltSettings.clear();
	m_solverSettings.clear();
	m_vocDatabase.clear();
	m_vocIDs.clear();
}

void ZorInit::read(const std::string& data) {
	const char* const FUNC_ID = "[ZorInit::read]";
	try {
		// Collect the lines of each subsection; a header met twice continues its text.
		std::string subsections[NUM_SEC];
		int current = -1;
		bool seen[NUM_SEC] = {};
		std::vector<std::string> lines;
		ARX::explode(data, lines, '\n');
		for (std::string& line : lines) {
			ARX::remove_comment(line);
			std::string title = ARX::trim_copy(line);
			ARX::trim_keyword(title);
			if (!line.empty() && KeywordList::KeywordExists("ZorInit::sections_t", title)) {
				current = KeywordList::Enumeration("ZorInit::sections_t", title);
				if (seen[current])
					ARX::ARX_Message(ARX::FormatString(MSG_REPEATED_SECTION).arg(title), ARX::MSG_WARNING, FUNC_ID, 1);
				seen[current] = true;
				continue;
			}
			if (current == -1)
				throw std::runtime_error(ARX::FormatString(MSG_MISSING_SUBSECTION_HEADER).arg(ARX::printable_excerpt(line)) +
				                         FUNC_ID);
			subsections[current] += line + '\n';
		}
		readGeneralParameters(subsections[SEC_GENERAL]);
		m_saltSettings.read(subsections[SEC_SALT_SETTINGS]);
		m_solverSettings.read(subsections[SEC_SOLVER_SETTINGS]);
	}
	catch (std::exception& ex) {
		report_and_replace(ex, FUNC_ID, "Error reading modeling/simulation (init) data!");
	}
}

void ZorInit::readGeneralParameters(const std::string& data) {
	const char* const FUNC_ID = "[ZorInit::readGeneralParameters]";
	const std::string summary =
	    ARX::FormatString(MSG_DATA_READ_ERROR).arg(MSG_SIMULATION_SETTINGS).arg(data).str();
	read_keyword_block(data, FUNC_ID, summary, [&](const std::string& keyword, const std::string& value) {
		if (keyword == KW_BALANCE_EQUATIONS) {
			m_balanceEquationSet.reset();
			std::istringstream tokens(value);
			std::string token;
			while (tokens >> token)
				m_balanceEquationSet.set(enumeration_or_throw(BALANCE_CATEGORY, token, FUNC_ID,
				                                              invalid_parameter(value, keyword, FUNC_ID)));
		}
		else if (keyword == "USE_KIRCHHOFF")
			m_useKirchhoff = read_flag(keyword, value, FUNC_ID, "[GENERAL]");
		else if (keyword == KW_USE_GRAVITY)
			m_useGravity = read_flag(keyword, value, FUNC_ID, "[GENERAL]");
		else if (keyword == "USE_BUOYANCY")
			m_useBuoyancy = read_flag(keyword, value, FUNC_ID, "[GENERAL]");
		else if (keyword == "USE_HYDROSTATIC")
			m_useHydrostatic = read_flag(keyword, value, FUNC_ID, "[GENERAL]");
		else if (keyword == "PRESSURE_UPDATE_INTERVAL" || keyword == "EXTERNAL_MODEL_UPDATE_INTERVAL" ||
		         keyword == KW_DURATION) {
			ARX::Parameter& period = keyword == KW_DURATION ? m_duration
			                         : keyword == "PRESSURE_UPDATE_INTERVAL" ? m_pressureUpdateInterval
			                                                                   : m_externalModelUpdateInterval;
			read_parameter(period, keyword, value, "s", FUNC_ID);
			// a run that does not advance in time has no meaning; an update interval
			// of 0 asks for an update before every step
			if (keyword == KW_DURATION ? !(period.value > 0) : !(period.value >= 0))
				refuse_value(value, keyword,
				             keyword == KW_DURATION ? "A duration must be greater than zero."
				                                    : "An update interval cannot be negative.",
				             FUNC_ID);
		}
		else if (keyword == "ISOTHERMAL_T_REF") {
			read_parameter(m_isothermalTRef, keyword, value, "K", FUNC_ID);
			if (m_isothermalTRef.value < 0)
				refuse_value(value, keyword, "A temperature cannot lie below absolute zero.", FUNC_ID);
		}
		else if (keyword == KW_START_YEAR)
			m_startYear = readUnsigned(keyword, value, FUNC_ID);
		else if (keyword == KW_START_TIME) {
			m_startTime = readStartTime(value, FUNC_ID);
			m_startTimeEarlierReading = earlierStartTimeReading(value, m_startTime);
		}
		else if (keyword == KW_VOC_DATABASE)
			m_vocDatabase = value;
		else if (keyword == KW_VOC_IDS)
			m_vocIDs = value;
		else {
			warn_unknown_keyword(keyword, FUNC_ID, "[GENERAL]");
			// retired keywords of older projects that still take effect
			if (keyword == "INCLUDE_AIR_FLOW" || keyword == "USE_AIR_FLOW") {
				if (read_flag(keyword, value, FUNC_ID, "[GENERAL]"))
					m_balanceEquationSet.set(BE_AIR);
			}
			else if (keyword == "FORCE_KL")
				m_useKirchhoff = !read_flag(keyword, value, FUNC_ID, "[GENERAL]");
			else if (keyword == "GRAVITY") {
				m_useGravity = read_flag(keyword, value, FUNC_ID, "[GENERAL]");
				m_useBuoyancy = m_useGravity;
			}
		}
	}, false, "[GENERAL]");
}

void ZorInit::write(std::ostream& out) const {
	// the section's keyword is value 2 of the project's section list
	out << '[' << KeywordList::Keyword("ZorProject::projectParts_t", 2) << "]\n";
	writeGeneralParameters(out, 2);
	m_saltSettings.write(out, 2);
	m_solverSettings.write(out, 2);
	out << "\n\n; " << std::string(78, '*') << "\n\n" << std::endl;
}

void ZorInit::writeGeneralParameters(std::ostream& out, unsigned int indent) const {
	try {
		const unsigned int keyIndent = indent + 2;
		out << '\n'
		    << std::string(indent, ' ') << '[' << KeywordList::Keyword("ZorInit::sections_t", SEC_GENERAL)
		    << "]\n";
		if (m_balanceEquationSet.any()) {
			write_keyword(out, keyIndent, KW_BALANCE_EQUATIONS);
			// AIR before ICE, as the equations have always been listed
			for (balance_equations_t be : {BE_ENERGY, BE_MOISTURE, BE_AIR, BE_ICE, BE_SALT, BE_POLLUTANT})
				if (m_balanceEquationSet.test(be))
					out << KeywordList::Keyword(BALANCE_CATEGORY, be) << ' ';
			out << '\n';
		}
		write_keyword(out, keyIndent, "USE_KIRCHHOFF") << yes_no(m_useKirchhoff) << '\n';
		write_keyword(out, keyIndent, KW_USE_GRAVITY) << yes_no(m_useGravity) << '\n';
		write_keyword(out, keyIndent, "USE_BUOYANCY") << yes_no(m_useBuoyancy) << '\n';
		write_keyword(out, keyIndent, "USE_HYDROSTATIC") << yes_no(m_useHydrostatic) << '\n';
		m_pressureUpdateInterval.write(out, keyIndent, MAX_KW_LEN, true);
		m_externalModelUpdateInterval.write(out, keyIndent, MAX_KW_LEN, true);
		write_keyword(out, keyIndent, KW_START_YEAR) << m_startYear << '\n';
		write_keyword(out, keyIndent, KW_START_TIME) << m_startTime << '\n';
		m_duration.write(out, keyIndent, MAX_KW_LEN, true);
		m_isothermalTRef.write(out, keyIndent, MAX_KW_LEN, true);
		if (m_vocDatabase.isValid())
			write_keyword(out, keyIndent, KW_VOC_DATABASE) << m_vocDatabase.absolutePath().str() << '\n';
		if (!m_vocIDs.empty())
			write_keyword(out, keyIndent, KW_VOC_IDS) << m_vocIDs << '\n';
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "ZorInit::writeGeneralParameters", -1);
	}
}

void ZorInit::writeXML(TiXmlElement* parent) const {
	ARX::XML::addComment(parent, "Model data, solver settings, general parameters");
	TiXmlElement* init = new TiXmlElement("Init");
	parent->LinkEndChild(init);
	writeGeneralParametersXML(init);
	m_solverSettings.writeXML(init);
	ARX::XML::addSeparatorComment(parent);
}

void ZorInit::writeGeneralParametersXML(TiXmlElement* parent) const {
	TiXmlElement* simulation = new TiXmlElement("SimulationParameter");
	parent->LinkEndChild(simulation);

	// ice and pollutant have no word in this form
	std::string module = "BE";
	if (m_balanceEquationSet.test(BE_ENERGY))
		module += "Heat";
	if (m_balanceEquationSet.test(BE_AIR))
		module += "Air";
	if (m_balanceEquationSet.test(BE_MOISTURE))
		module += "Moisture";
	if (m_balanceEquationSet.test(BE_SALT))
		module += "Salt";
	ARX::XML::appendSingleAttributeElement(simulation, "BalanceEquationModule", nullptr, "", module);

	TiXmlElement* interval = ARX::XML::appendSingleAttributeElement(simulation, "Interval", nullptr, "", "");
	ARX::XML::appendARXParameterElement(interval, "Start", "s", m_startTime);
	auto appendParameter = [](TiXmlElement* element, const std::string& name, const ARX::Parameter& p) {
		ARX::XML::appendARXParameterElement(element, name, p.IO_unit.name(), p.get_value(p.IO_unit));
	};
	appendParameter(interval, "Duration", m_duration);
	appendParameter(simulation, "IsothermalTRef", m_isothermalTRef);

	const struct {
		const char* name;
		bool value;
	} flags[] = {{"UseKirchhoffPotential", m_useKirchhoff},
	             {"UseBouyancyLiquid", m_useGravity},
	             {"UseBouyancyGas", m_useBuoyancy}};
	for (const auto& f : flags)
		ARX::XML::appendSingleAttributeElement(simulation, "ARX:Flag", "name", f.name,
		                                       f.value ? "true" : "false");

	if (!m_latitude.name.empty())
		appendParameter(simulation, "Latitude", m_latitude);
	if (!m_longitude.name.empty())
		appendParameter(simulation, "Longitude", m_longitude);
	appendParameter(simulation, "Height", m_height);

	for (const ARX::Parameter& p : m_defaultInitialConds) {
		if (p.name.empty())
			continue;
		TiXmlElement* element = ARX::XML::appendSingleAttributeElement(
		    simulation, "DefaultInitialCondition", "name", p.name, ARX::val2string(p.get_value(p.IO_unit)));
		element->SetAttribute("unit", p.IO_unit.name());
	}
}

} // namespace ZORIVAN

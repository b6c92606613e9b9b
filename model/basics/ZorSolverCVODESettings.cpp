/*
 * Holds the integrator settings and their defaults, reads them from the CVODE_SOLVER_SETTINGS
 * keyword block and writes them back in a fixed order. The three step limits are kept in m_para as
 * named ARX::Parameter objects and are read in seconds through read_keyword_parameter. Every other
 * keyword is routed to a pointer of the matching field type and parsed as a flag, a positive
 * tolerance or an integer. Without a constructor, the plain fields get values only from clear;
 * read overwrites only what the block names.
 */
#include "model/basics/ZorSolverCVODESettings.h"

#include <ostream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

namespace {

// Keyword category whose keyword order matches solver_para_t; it supplies the names of the step
// parameters.
const char* const PARA_CATEGORY = "ZorSolverCVODESettings::solver_para_t";

} // namespace

void ZorSolverCVODESettings::clear() {
	// If the keyword lookup or a unit throws, all three parameters are cleared instead of being
	// left half set; the scalar defaults below are set in either case.
	try {
		m_para[SP_INITIAL_DT].set(KeywordList::Keyword(PARA_CATEGORY, SP_INITIAL_DT), 0.01, ARX::Unit("s"));
		m_para[SP_MAX_DT].set(KeywordList::Keyword(PARA_CATEGORY, SP_MAX_DT), 30, ARX::Unit("min"));
		m_para[SP_MIN_DT].set(KeywordList::Keyword(PARA_CATEGORY, SP_MIN_DT), 1e-9, ARX::Unit("s"));
	}
	catch (std::exception&) {
		for (ARX::Parameter& p : m_para)
			p.clear();
	}
	// Relative tolerance 1e-5, with absolute tolerances per conserved quantity ranging from 1 J/m3
	// for energy down to 1e-12 kg/m3 for pollutants.
	m_relTol = 1e-5;
	m_absTolEnergy = 1;
	m_absTolMoisture = 1e-6;
	m_absTolAir = 1e-6;
	m_absTolSalt = 1e-10;
	m_absTolPollutant = 1e-12;
	m_useAutoRecover = true;
	m_maxOrder = 5;
	m_maxSteps = 1000000;
	m_useMonitorsFile = false;
	m_useOneStepMonitors = false;
	m_preventOverfilling = true;
	m_useStrictRangeChecking = false;
}

void ZorSolverCVODESettings::read(const std::string& data) {
	const char* const FUNC_ID = "[ZorSolverCVODESettings::read]";
	read_keyword_block(data, FUNC_ID, "Error reading CVODE solver settings!",
	                   [&](const std::string& keyword, const std::string& value) {
		                   // step sizes are times, and a step that does not advance has no meaning
		                   if (const int p = read_keyword_parameter(PARA_CATEGORY, keyword, value, m_para, FUNC_ID, "s");
		                       p >= 0) {
			                   // Writing !(value > 0) also refuses NaN, which a plain value <= 0
			                   // test would let through.
			                   if (!(m_para[p].value > 0))
				                   refuse_value(value, keyword, "A time step must be greater than zero.", FUNC_ID);
			                   return;
		                   }

		                   // each plain number takes the unit it is defined in: the tolerances
		                   // are errors of the conserved quantities (energy in J/m3, masses in
		                   // kg/m3), the relative tolerance and the counts are dimensionless
		                   const char* const DIMENSIONLESS = "- ---";
		                   // One pointer per field type lets a single keyword dispatch feed the
		                   // three parsing branches below.
		                   double* real = nullptr;
		                   int* integer = nullptr;
		                   bool* flag = nullptr;
		                   // Units default to dimensionless; only the absolute tolerances override
		                   // them.
		                   const char* units = DIMENSIONLESS;
		                   if (keyword == KW_REL_TOL)
			                   real = &m_relTol;
		                   else if (keyword == "ABS_TOL_ENERGY") {
			                   real = &m_absTolEnergy;
			                   units = "J/m3";
		                   }
		                   else if (keyword == "ABS_TOL_MOISTURE") {
			                   real = &m_absTolMoisture;
			                   units = "kg/m3";
		                   }
		                   else if (keyword == "ABS_TOL_AIR") {
			                   real = &m_absTolAir;
			                   units = "kg/m3";
		                   }
		                   else if (keyword == "ABS_TOL_SALT") {
			                   real = &m_absTolSalt;
			                   units = "kg/m3";
		                   }
		                   else if (keyword == "ABS_TOL_POLLUTANT") {
			                   real = &m_absTolPollutant;
			                   units = "kg/m3";
		                   }
		                   else if (keyword == "USE_AUTO_RECOVER")
			                   flag = &m_useAutoRecover;
		                   else if (keyword == "MAX_ORDER")
			                   integer = &m_maxOrder;
		                   else if (keyword == KW_MAX_STEPS)
			                   integer = &m_maxSteps;
		                   else if (keyword == "USE_MONITORS_FILE")
			                   flag = &m_useMonitorsFile;
		                   else if (keyword == "USE_ONE_STEP_MONITORS")
			                   flag = &m_useOneStepMonitors;
		                   else if (keyword == "PREVENT_OVERFILLING")
			                   flag = &m_preventOverfilling;
		                   else if (keyword == "USE_STRICT_RANGE_CHECKING")
			                   flag = &m_useStrictRangeChecking;
		                   else {
			                   // An unknown keyword leaves every field unchanged and does not fail
			                   // the block.
			                   warn_unknown_keyword(keyword, FUNC_ID, "[CVODE_SOLVER_SETTINGS]");
			                   return;
		                   }

		                   // At this point exactly one of flag, real or integer is non-null,
		                   // because each known keyword above sets one pointer.
		                   if (flag != nullptr) {
			                   *flag = read_flag(keyword, value, FUNC_ID, "[CVODE_SOLVER_SETTINGS]");
			                   return;
		                   }
		                   if (real != nullptr) {
			                   // every real here is a tolerance: an error weight of zero or less,
			                   // or NaN, leaves the integrator without a measure of its error
			                   const double tolerance = read_finite(keyword, value, units, FUNC_ID);
			                   // For example, ABS_TOL_ENERGY = 0 is refused, while 1e-3 is stored.
			                   if (!(tolerance > 0))
				                   refuse_value(value, keyword, "A tolerance must be greater than zero.", FUNC_ID);
			                   *real = tolerance;
			                   return;
		                   }
		                   *integer = read_integer(keyword, value, units, FUNC_ID);
	                   }, false, "[CVODE_SOLVER_SETTINGS]");
}

void ZorSolverCVODESettings::write(std::ostream& out, unsigned int indent) const {
	try {
		const unsigned int keyIndent = indent + 2;
		out << std::string(indent, ' ') << "[CVODE_SOLVER_SETTINGS]\n";
		// The step parameters come first, in solver_para_t order.
		for (const ARX::Parameter& p : m_para)
			if (!p.name.empty())
				p.write(out, keyIndent, MAX_KW_LEN, true);
		// Every scalar is written even when it holds its default, so the block states the full
		// settings.
		write_keyword(out, keyIndent, KW_REL_TOL) << m_relTol << '\n';
		write_keyword(out, keyIndent, "ABS_TOL_ENERGY") << m_absTolEnergy << '\n';
		write_keyword(out, keyIndent, "ABS_TOL_MOISTURE") << m_absTolMoisture << '\n';
		write_keyword(out, keyIndent, "ABS_TOL_AIR") << m_absTolAir << '\n';
		write_keyword(out, keyIndent, "ABS_TOL_SALT") << m_absTolSalt << '\n';
		write_keyword(out, keyIndent, "ABS_TOL_POLLUTANT") << m_absTolPollutant << '\n';
		write_keyword(out, keyIndent, "USE_AUTO_RECOVER") << yes_no(m_useAutoRecover) << '\n';
		write_keyword(out, keyIndent, "MAX_ORDER") << m_maxOrder << '\n';
		write_keyword(out, keyIndent, KW_MAX_STEPS) << m_maxSteps << '\n';
		write_keyword(out, keyIndent, "USE_MONITORS_FILE") << yes_no(m_useMonitorsFile) << '\n';
		write_keyword(out, keyIndent, "USE_ONE_STEP_MONITORS") << yes_no(m_useOneStepMonitors) << '\n';
		write_keyword(out, keyIndent, "PREVENT_OVERFILLING") << yes_no(m_preventOverfilling) << '\n';
		write_keyword(out, keyIndent, "USE_STRICT_RANGE_CHECKING")
		    << yes_no(m_useStrictRangeChecking) << '\n';
		// std::endl ends the block with an empty line and flushes the stream.
		out << std::endl;
	}
	catch (std::exception& ex) {
		// A std::exception while writing is reported as an error instead of propagating.
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "[ZorSolverCVODESettings::write]", -1);
	}
}

} // namespace ZORIVAN

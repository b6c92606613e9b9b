/*
 * Holds the SOLVER_SETTINGS subsection in the integrator settings of its base class. read sorts
 * the subsection's lines into blocks by header lines and passes only the integrator block to the
 * base. write wraps the base's output in a bracketed section header. writeXML emits the step
 * limits, order and tolerances as parameter elements.
 */
#include "model/basics/ZorSolverSettings.h"

#include <ostream>
#include <vector>

#include <tinyxml.h>

#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "arx/xml/XmlWriters.h"
#include "model/basics/KeywordList.h"
#include "model/basics/ZorInit.h"

namespace ZORIVAN {

void ZorSolverSettings::read(const std::string& data) {
	// Older projects carry two more blocks; their lines are dropped.
	enum { CVODE_BLOCK, GENERAL_OPTIONS, COEFFICIENT_AVERAGING, NUM_BLOCKS };
	// Each block collects its lines, each ended by a newline; header lines themselves go into no
	// block.
	std::string blocks[NUM_BLOCKS];
	// Lines before any header count as integrator lines. A header is found by substring, in the
	// order tested below, so a keyword anywhere in a line switches the block.
	int current = CVODE_BLOCK;
	std::vector<std::string> lines;
	ARX::explode(data, lines, '\n');
	for (const std::string& line : lines) {
		if (line.find("CVODE_SOLVER_SETTINGS") != std::string::npos)
			current = CVODE_BLOCK;
		else if (line.find("GENERAL_SOLVER_OPTIONS") != std::string::npos)
			current = GENERAL_OPTIONS;
		else if (line.find("COEFFICIENT_AVERAGING") != std::string::npos)
			current = COEFFICIENT_AVERAGING;
		else
			blocks[current] += line + '\n';
	}
	// Only the integrator block reaches the base reader; the other two are collected and
	// discarded.
	ZorSolverCVODESettings::read(blocks[CVODE_BLOCK]);
}

void ZorSolverSettings::write(std::ostream& out, unsigned int indent) const {
	try {
		out << '\n'
		    << std::string(indent, ' ') << '['
		    << KeywordList::Keyword("ZorInit::sections_t", ZorInit::SEC_SOLVER_SETTINGS) << "]\n\n";
		ZorSolverCVODESettings::write(out, indent + 2);
		out << std::endl;
	}
	catch (std::exception& ex) {
		// Only std::exception is caught; whatever was already written stays in out.
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "[ZorSolverSettings::write]", -1);
	}
}

void ZorSolverSettings::writeXML(TiXmlElement* parent) const {
	TiXmlElement* solver = new TiXmlElement("SolverParameter");
	// LinkEndChild hands ownership of solver to parent, which must not be null.
	parent->LinkEndChild(solver);
	const struct {
		const char* name;
		solver_para_t para;
	} steps[] = {{"MaxTimeStep", SP_MAX_DT}, {"MinTimeStep", SP_MIN_DT}, {"InitialTimeStep", SP_INITIAL_DT}};
	for (const auto& s : steps) {
		const ARX::Parameter& p = m_para[s.para];
		// Step limits are written in their IO unit; the values below carry the unit "---".
		ARX::XML::appendARXParameterElement(solver, s.name, p.IO_unit.name(), p.get_value(p.IO_unit));
	}
	const char* const NO_UNIT = "---";
	ARX::XML::appendARXParameterElement(solver, "MaxOrder", NO_UNIT, m_maxOrder);
	ARX::XML::appendARXParameterElement(solver, "RelTol", NO_UNIT, m_relTol);
	ARX::XML::appendARXParameterElement(solver, "AbsTolEnergy", NO_UNIT, m_absTolEnergy);
	ARX::XML::appendARXParameterElement(solver, "AbsTolMoisture", NO_UNIT, m_absTolMoisture);
	ARX::XML::appendARXParameterElement(solver, "AbsTolAir", NO_UNIT, m_absTolAir);
	ARX::XML::appendARXParameterElement(solver, "AbsTolPollutant", NO_UNIT, m_absTolPollutant);
	ARX::XML::appendARXParameterElement(solver, "AbsTolSalt", NO_UNIT, m_absTolSalt);
}

} // namespace ZORIVAN

#ifndef TESTS_SOLVER_ProjectSetupH
#define TESTS_SOLVER_ProjectSetupH

#include <string>

#include "arx/Exception.h"
#include "arx/Path.h"
#include "model/conditions/ZorConditions.h"
#include "model/project/ZorProject.h"
#include "model/project/zorivan_solver_setup.h"
#include "solver/ZorivanCvodeSolver.h"

namespace solver_test {

/// Reads a project of tests/data/projects and turns it into the solver's
/// calculation model the way the solver's initialisation does: calculation
/// set-up, climate data and material checks, sizing, element materials,
/// state layout, tolerances, default conditions and the active windows of the
/// conditions. Results would go to `results`. Returns the band width of the
/// element numbering; throws ARX::Exception when the project cannot be read.
inline unsigned int setupFromProject(const std::string& projectFile, ZORIVAN::ZorProject& project,
                                     ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver& s, const ARX::Path& results) {
	std::string error;
	const ARX::Path path(std::string(ZORIVAN_TEST_DATA_DIR) + "/projects/" + projectFile);
	if (project.read(path, error) != 0)
		throw ARX::Exception(error, "[setupFromProject]");
	project.m_outputs.m_outputFolder = results;
	unsigned int bandWidth = 0;
	project.setup_calculation(s.m_materials, s.m_wallData, s.m_climateConditions, s.m_boundaryConditions,
	                          s.m_initialConditions, s.m_fieldConditions, s.m_contactConditions, s.m_outputFormats,
	                          s.m_outputFiles, s.m_outputGrids, s.m_elements, s.m_sides, s.m_contactParameters,
	                          bandWidth, s.m_outputDir);
	s.m_init = project.m_init;
	s.m_disc = project.m_disc;
	ZORIVAN::prepare_calculation(s.m_init.m_balanceEquationSet, s.m_materials, s.m_climateConditions,
	                             project.m_placeholders);
	s.m_nElements = static_cast<unsigned int>(s.m_elements.size());
	s.m_nSides = static_cast<unsigned int>(s.m_sides.size());
	s.m_defaultTemperature = project.m_conditions.m_defaultConds[ZORIVAN::ZorConditions::DEFAULT_TEMPERATURE];
	s.m_defaultRelHum = project.m_conditions.m_defaultConds[ZORIVAN::ZorConditions::DEFAULT_RELHUM];
	s.m_tEnd = s.m_init.m_duration.value;
	s.resizeFields();
	s.initElementMaterials();
	s.initSolutionVector();
	s.initTolerances(project);
	for (ZORIVAN::ZorBoundaryCond& bc : s.m_boundaryConditions)
		bc.prepareCalculation(s.m_tEnd);
	for (ZORIVAN::ZorFieldCond& fc : s.m_fieldConditions)
		fc.prepareCalculation(s.m_tEnd);
	return bandWidth;
}

} // namespace solver_test

#endif // TESTS_SOLVER_ProjectSetupH

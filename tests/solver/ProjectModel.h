#ifndef TESTS_SOLVER_ProjectModelH
#define TESTS_SOLVER_ProjectModelH

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arx/Path.h"
#include "model/ZorConditions.h"
#include "model/ZorProject.h"
#include "model/zorivan_solver_setup.h"
#include "solver/ZorivanCvodeSolver.h"
#include "tests/support/TempDir.h"

namespace solver_test {

/// A project of tests/data/projects turned into the solver's calculation
/// model the way the solver's initialisation does it: calculation set-up,
/// climate data and material checks, sizing, element materials, state
/// layout, default conditions and the active windows of the conditions.
/// Results would go to a folder of its own.
class ProjectModel {
public:
	explicit ProjectModel(const std::string& projectFile) {
		std::string error;
		const ARX::Path path(std::string(ZORIVAN_TEST_DATA_DIR) + "/projects/" + projectFile);
		EXPECT_EQ(project.read(path, error), 0) << error;
		project.m_outputs.m_outputFolder = m_results.path();
		unsigned int bandWidth = 0;
		project.setup_calculation(s.m_materials, s.m_wallData, s.m_climateConditions, s.m_boundaryConditions,
		                          s.m_initialConditions, s.m_fieldConditions, s.m_contactConditions,
		                          s.m_outputFormats, s.m_outputFiles, s.m_outputGrids, s.m_elements, s.m_sides,
		                          s.m_contactParameters, bandWidth, s.m_outputDir);
		m_bandWidth = bandWidth;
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
	}

	/// The element of a grid cell.
	ZORIVAN::ZorElement& element(int column, int row) {
		for (ZORIVAN::ZorElement& e : s.m_elements)
			if (e.gridPos.x == column && e.gridPos.y == row)
				return e;
		ADD_FAILURE() << "no element in cell " << column << ", " << row;
		return s.m_elements.front();
	}

	/// The initial state of the project (its initial conditions).
	std::vector<double> initialState() {
		std::vector<double> y(static_cast<std::size_t>(s.m_nEq) * s.m_nElements);
		s.setInitialFields(y.data());
		return y;
	}

	unsigned int bandWidth() const { return m_bandWidth; }

	ZORIVAN::ZorProject project;
	ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver s;

private:
	testing_support::TempDir m_results;
	unsigned int m_bandWidth = 0;
};

/// Heat-and-moisture state of element e at temperature T [K] and moisture
/// content theta [m3/m3], written into y at the element's position.
inline void setStateHM(const ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver& s, std::vector<double>& y, unsigned int e,
                       double T, double theta) {
	const double m = 1000 * theta;
	y[2 * e] = (m * 4180 + s.m_rhoCeDry[e]) * T;
	y[2 * e + 1] = m;
}

} // namespace solver_test

#endif // TESTS_SOLVER_ProjectModelH

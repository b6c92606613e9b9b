#ifndef TESTS_SOLVER_ProjectModelH
#define TESTS_SOLVER_ProjectModelH

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/ZorivanCvodeSolver.h"
#include "tests/solver/ProjectSetup.h"
#include "tests/support/TempDir.h"

namespace solver_test {

/// A project of tests/data/projects turned into the solver's calculation
/// model (setupFromProject), with a results folder of its own.
class ProjectModel {
public:
	explicit ProjectModel(const std::string& projectFile) {
		try {
			m_bandWidth = setupFromProject(projectFile, project, s, m_results.path());
		}
		catch (ARX::Exception& ex) {
			ADD_FAILURE() << ex.what();
		}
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

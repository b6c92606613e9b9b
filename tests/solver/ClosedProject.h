#ifndef TESTS_SOLVER_ClosedProjectH
#define TESTS_SOLVER_ClosedProjectH

#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/project/ZorProject.h"
#include "solver/ZorivanCvodeSolver.h"
#include "tests/solver/WallProject.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"

namespace solver_test {

/// The text of an invented closed construction: clay brick on the cells the
/// material selections name (the rest are holes), no boundary exchange
/// except what the condition blocks add, no result files. What the
/// construction stores can change only through its conditions.
struct ClosedProject {
	std::vector<double> widths;  ///< column widths [m]
	std::vector<double> heights; ///< row heights [m]
	std::string balances = "ENERGY";
	std::string duration = "2 h";
	std::string maxStep = "10 min";
	std::string relTol = "1e-07";
	/// [CLIMATE_COND], [BOUND_COND], [FIELD_COND] and [INIT_COND] blocks.
	std::string climate, boundary, field, initial;
	/// [SELECTION] blocks, see selection().
	std::string assignments;

	/// One assignment block, as in the wall project.
	static std::string selection(const std::string& type, unsigned int x1, unsigned int y1, unsigned int x2,
	                             unsigned int y2, const std::string& name, const std::string& location = "") {
		return WallProject::selection(type, x1, y1, x2, y2, name, location);
	}

	std::string text() const {
		const std::string materials = std::string(ZORIVAN_TEST_DATA_DIR) + "/projects/materials/";
		std::ostringstream p;
		p << "[PROJECT_INFO]\n  FILE_VERSION = 5.9.6\n\n"
		  << "[INIT]\n  [GENERAL]\n    BALANCE_EQUATIONS = " << balances << "\n    DURATION = " << duration
		  << "\n  [SOLVER_SETTINGS]\n    [CVODE_SOLVER_SETTINGS]\n      INITIAL_DT = 0.1 s\n      MAX_DT = "
		  << maxStep << "\n      REL_TOL = " << relTol
		  << "\n      ABS_TOL_ENERGY = 0.01\n      ABS_TOL_MOISTURE = 1e-08\n\n"
		  << "[MATERIALS]\n  [MATERIAL]\n    EXTERNAL = " << materials << "brick_12.m6\n    NAME = Brick\n\n"
		  << "[CONDITIONS]\n  [CLIMATE_CONDITIONS]\n"
		  << climate << "  [BOUNDARY_CONDITIONS]\n"
		  << boundary << "  [FIELD_CONDITIONS]\n"
		  << field << "  [INITIAL_CONDITIONS]\n"
		  << initial << "\n[DISCRETISATION]\n  GEOMETRY = PLANE2D\n  X_STEPS = " << steps(widths)
		  << "\n  Y_STEPS = " << steps(heights) << "\n  Z_STEPS = 1 m\n\n"
		  << "[ASSIGNMENTS]\n"
		  << assignments;
		return p.str();
	}

private:
	static std::string steps(const std::vector<double>& sizes) {
		std::ostringstream s;
		for (double size : sizes)
			s << size * 1000 << ' ';
		s << "mm";
		return s.str();
	}
};

/// A closed project read, initialised and run to its end in steps of
/// `sampleStep` seconds; after each step `sample` sees the solver with its
/// quantities brought to the reached time.
class ClosedRun {
	/// The set-up's progress texts stay out of the test output.
	testing_support::CaptureMessages m_quiet;
	testing_support::TempDir m_dir;

public:
	ZORIVAN::ZorProject project;
	ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver solver;

	/// `groupCouplings`: whether the sparse Jacobian pattern holds the
	/// couplings through group means.
	explicit ClosedRun(const ClosedProject& closed, bool groupCouplings = true) {
		const std::string file = m_dir.write("closed.prj", closed.text());
		std::string error;
		if (project.read(ARX::Path(file), error) != 0)
			throw std::runtime_error("cannot read the closed project: " + error);
		ZORIVAN::Project = &project;
		solver.m_groupCouplingsInPattern = groupCouplings;
		if (!solver.init(project))
			throw std::runtime_error("cannot initialise the closed project");
	}
	~ClosedRun() { ZORIVAN::Project = nullptr; }

	/// Energy [J] (equation 0) or moisture [kg] (equation 1 with heat)
	/// held by all elements.
	double stored(unsigned int equation) const {
		double sum = 0;
		for (const ZORIVAN::ZorElement& e : solver.m_elements)
			sum += e.volume * solver.m_yStates[static_cast<std::size_t>(e.number) * solver.m_nEq + equation];
		return sum;
	}

	void run(double sampleStep,
	         const std::function<void(const ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver&)>& sample = nullptr) {
		solver.initStep();
		const double end = solver.m_init.m_duration.value;
		if (sample)
			sample(solver);
		for (double t = sampleStep; t < end + sampleStep / 2; t += sampleStep) {
			solver.runStep(std::min(t, end), false);
			if (sample) {
				solver.updateVariables(solver.m_yStates.data(), solver.m_t);
				sample(solver);
			}
		}
	}
};

} // namespace solver_test

#endif // TESTS_SOLVER_ClosedProjectH

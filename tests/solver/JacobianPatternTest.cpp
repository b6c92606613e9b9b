#include "solver/JacobianPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Path.h"
#include "model/project/ZorProject.h"
#include "solver/ZorivanCvodeSolver.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"

using testing_support::CaptureMessages;
using testing_support::TempDir;
using ZORIVAN_SOLVER_LIB::JacobianPattern;
using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;

namespace {

typedef std::vector<std::pair<unsigned int, unsigned int>> Couplings;

/// True when no row holds entries of two columns of the same colour: then
/// one evaluation per colour separates all its columns.
bool coloursSeparateColumns(const JacobianPattern& p) {
	const long n = p.size();
	std::vector<std::vector<bool>> colourInRow(p.colours(), std::vector<bool>(n, false));
	for (long j = 0; j < n; ++j)
		for (long k = p.columnStarts()[j]; k < p.columnStarts()[j + 1]; ++k) {
			std::vector<bool>::reference seen = colourInRow[p.colourOf()[j]][p.rowIndices()[k]];
			if (seen)
				return false;
			seen = true;
		}
	return true;
}

} // namespace

TEST(JacobianPattern, BlocksOfCoupledElementsAndAValidColouring) {
	struct Row {
		const char* what;
		unsigned int nElements, nEq;
		Couplings couplings;
		long nonZeros, halfBandwidth;
		unsigned int colours;
	};
	const std::vector<Row> rows = {
	    {"single element", 1, 2, {}, 4, 1, 2},
	    {"chain of four, heat alone", 4, 1, {{0, 1}, {1, 2}, {2, 3}}, 10, 1, 3},
	    {"chain of four, heat and moisture", 4, 2, {{1, 0}, {1, 2}, {2, 3}}, 40, 3, 6},
	    {"repeated and self pairs count once", 3, 1, {{0, 1}, {1, 0}, {1, 1}, {0, 1}}, 5, 1, 2},
	    {"radiation partner across the chain", 5, 2, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 4}}, 60, 9, 10},
	    {"2 x 2 block, every element a neighbour of two", 4, 1, {{0, 1}, {2, 3}, {0, 2}, {1, 3}}, 12, 2, 4},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.what);
		const JacobianPattern p(r.nElements, r.nEq, r.couplings);
		EXPECT_EQ(p.size(), static_cast<long>(r.nElements * r.nEq));
		EXPECT_EQ(p.nonZeros(), r.nonZeros);
		EXPECT_EQ(p.halfBandwidth(), r.halfBandwidth);
		EXPECT_EQ(p.colours(), r.colours);
		EXPECT_TRUE(coloursSeparateColumns(p));
		// every coupling fills its full block both ways, the diagonal blocks too
		for (unsigned int e = 0; e < r.nElements; ++e)
			for (unsigned int i = 0; i < r.nEq; ++i)
				for (unsigned int k = 0; k < r.nEq; ++k)
					EXPECT_TRUE(p.contains(e * r.nEq + i, e * r.nEq + k));
		for (const std::pair<unsigned int, unsigned int>& c : r.couplings)
			for (unsigned int i = 0; i < r.nEq; ++i)
				for (unsigned int k = 0; k < r.nEq; ++k) {
					EXPECT_TRUE(p.contains(c.first * r.nEq + i, c.second * r.nEq + k));
					EXPECT_TRUE(p.contains(c.second * r.nEq + i, c.first * r.nEq + k));
				}
	}
	// a pair that is not declared is not in the pattern: its entries would
	// be missing from the Jacobian, which slows Newton but changes no result
	const JacobianPattern chain(4, 1, {{0, 1}, {1, 2}, {2, 3}});
	EXPECT_FALSE(chain.contains(0, 2));
	EXPECT_FALSE(chain.contains(3, 1));
}

TEST(JacobianPattern, GridNeedsTheLeastPossibleFiveColoursPerEquationWhateverItsSize) {
	for (unsigned int n : {5u, 20u, 60u}) {
		SCOPED_TRACE(n);
		Couplings c;
		for (unsigned int j = 0; j < n; ++j)
			for (unsigned int i = 0; i < n; ++i) {
				if (i + 1 < n)
					c.emplace_back(j * n + i, j * n + i + 1);
				if (j + 1 < n)
					c.emplace_back(j * n + i, (j + 1) * n + i);
			}
		const JacobianPattern p(n * n, 2, c);
		// An element and its four neighbours are pairwise within distance
		// two, so no colouring has fewer than five; greedy colouring in
		// element order takes seven. The band of the same grid needs
		// 2 (2 (n + 1) - 1) + 1 evaluations.
		EXPECT_EQ(p.colours(), 2u * 5u);
		EXPECT_TRUE(coloursSeparateColumns(p));
		EXPECT_EQ(p.nonZeros(), 4L * (n * n + 2 * 2 * n * (n - 1)));
	}
}

namespace {

/// A 3 x 3 construction of 4 cm brick cells (named as the pollutant
/// database names its material), outdoor air on the left, with the
/// balance equations of the row; with air flow, a pressure difference
/// drives air from the left face to the right one.
std::string projectText(const std::string& balances, const std::string& dataDir) {
	const bool air = balances.find("AIR") != std::string::npos;
	const bool pollutant = balances.find("POLLUTANT") != std::string::npos;
	std::ostringstream airConditions, airClimate, airSelections;
	if (air) {
		airClimate << "    [CLIMATE_COND]\n      TYPE = RELHUM\n      NAME = Outdoor humidity\n      KIND = "
		              "CONSTANT\n"
		           << "      CONSTVALUE = 80 %\n"
		           << "    [CLIMATE_COND]\n      TYPE = GASPRESS\n      NAME = Wind pressure\n      KIND = "
		              "CONSTANT\n"
		           << "      CONSTVALUE = 101345 Pa\n"
		           << "    [CLIMATE_COND]\n      TYPE = GASPRESS\n      NAME = Room pressure\n      KIND = "
		              "CONSTANT\n"
		           << "      CONSTVALUE = 101325 Pa\n";
		if (pollutant)
			airClimate << "    [CLIMATE_COND]\n      TYPE = VOCDENSG\n      NAME = Outdoor pollutant\n"
			           << "      KIND = CONSTANT\n      CONSTVALUE = 2e-06 kg/m3\n";
		for (const char* side : {"Wind", "Room"}) {
			airConditions
			    << "    [BOUND_COND]\n      TYPE = AIRPRESS\n      NAME = " << side
			    << " air\n      KIND = EXCHANGE\n      EXCOEFF = 1e-05 s/m\n      TEMPER = Outdoor air\n"
			    << "      RELHUM = Outdoor humidity\n      GASPRESS = " << side << " pressure\n";
			if (pollutant)
				airConditions << "      VOCDENSG = Outdoor pollutant\n";
		}
		airSelections << "  [SELECTION]\n    TYPE = BOUNDARYCOND\n    RANGE = 0 0 0 2\n    NAME = Wind air\n"
		              << "    LOCATION = LEFT\n"
		              << "  [SELECTION]\n    TYPE = BOUNDARYCOND\n    RANGE = 2 0 2 2\n    NAME = Room air\n"
		              << "    LOCATION = RIGHT\n";
	}
	std::ostringstream t;
	t << "[DIRECTORIES]\n  MATERIALS = " << dataDir << "/projects/materials\n\n"
	  << "[PROJECT_INFO]\n  FILE_VERSION = 5.9.6\n\n"
	  << "[INIT]\n  [GENERAL]\n    BALANCE_EQUATIONS = " << balances << "\n    DURATION = 1 d\n"
	  << "    VOC_DATABASE = $(PROJECT_DIR)/voc.db\n    VOC_IDS = Toluene\n"
	  << "  [SOLVER_SETTINGS]\n    [CVODE_SOLVER_SETTINGS]\n      INITIAL_DT = 0.1 s\n"
	  << "      MAX_DT = 30 min\n      REL_TOL = 1e-05\n      ABS_TOL_ENERGY = 1\n"
	  << "      ABS_TOL_MOISTURE = 1e-06\n      ABS_TOL_POLLUTANT = 1e-10\n\n"
	  << "[MATERIALS]\n  [MATERIAL]\n    EXTERNAL = $(MATERIALS_DIR)/brick_12.m6\n    NAME = Gypsum Board\n\n"
	  << "[CONDITIONS]\n  [CLIMATE_CONDITIONS]\n"
	  << "    [CLIMATE_COND]\n      TYPE = TEMPER\n      NAME = Outdoor air\n      KIND = CONSTANT\n"
	  << "      CONSTVALUE = -3 C\n"
	  << airClimate.str() << "  [BOUNDARY_CONDITIONS]\n"
	  << airConditions.str()
	  << "    [BOUND_COND]\n      TYPE = HEATCOND\n      NAME = Outside\n      KIND = EXCHANGE\n"
	  << "      EXCOEFF = 25 W/m2K\n      TEMPER = Outdoor air\n"
	  << "  [INITIAL_CONDITIONS]\n"
	  << "    [INIT_COND]\n      NAME = Warm\n      TYPE = TEMPER\n      VALUE = 15 C\n"
	  << "    [INIT_COND]\n      NAME = Damp\n      TYPE = RELHUM\n      VALUE = 70 %\n\n"
	  << "[DISCRETISATION]\n  GEOMETRY = PLANE2D\n  X_STEPS = 0.04 0.04 0.04 m\n"
	  << "  Y_STEPS = 0.04 0.04 0.04 m\n  Z_STEPS = 1 m\n\n"
	  << "[OUTPUTS]\n  [GENERAL]\n    OUTPUT_FOLDER = $(PROJECT_DIR)/results\n\n"
	  << "[ASSIGNMENTS]\n"
	  << "  [SELECTION]\n    TYPE = MATERIAL\n    RANGE = 0 0 2 2\n    NAME = Gypsum Board\n"
	  << "  [SELECTION]\n    TYPE = BOUNDARYCOND\n    RANGE = 0 0 0 2\n    NAME = Outside\n    LOCATION = "
	     "LEFT\n"
	  << "  [SELECTION]\n    TYPE = INITIALCOND\n    RANGE = 0 0 2 2\n    NAME = Warm\n"
	  << "  [SELECTION]\n    TYPE = INITIALCOND\n    RANGE = 0 0 2 2\n    NAME = Damp\n"
	  << airSelections.str();
	return t.str();
}

int divergences(double t, const double* y, double* ydot, void* data) {
	return static_cast<ZorivanCvodeSolver*>(data)->calculateDivergences(t, y, ydot);
}

} // namespace

// The coloured difference quotients give the same Jacobian as one right-hand
// side per column (the dense difference quotients) in every balance
// combination: each perturbed column changes only rows of its own pattern
// column, and the pattern holds every entry that is not zero. The model has
// no condition that averages over element groups; the couplings of remote
// and phase-change pairs and of heat pipes are checked with the conditions'
// balances. Gas-cavity and convective-source models stay out of the pattern.
TEST(JacobianPattern, ColouredJacobianEqualsDenseDifferenceQuotientsOfTheModel) {
	const std::string dataDir = ZORIVAN_TEST_DATA_DIR;
	for (const char* balances : {"ENERGY", "MOISTURE", "ENERGY MOISTURE", "ENERGY AIR", "ENERGY MOISTURE AIR",
	                             "ENERGY POLLUTANT", "ENERGY MOISTURE POLLUTANT", "ENERGY AIR POLLUTANT",
	                             "ENERGY MOISTURE AIR POLLUTANT", "ENERGY MOISTURE ICE"}) {
		SCOPED_TRACE(balances);
		TempDir dir;
		dir.write("wall.prj", projectText(balances, dataDir));
		ASSERT_TRUE(ARX::Path::copy(ARX::Path(dataDir + "/pollutant/voc_database_crlf.txt"), dir / "voc.db"));
		CaptureMessages messages;
		ZORIVAN::ZorProject project;
		std::string error;
		ASSERT_EQ(project.read(dir / "wall.prj", error), 0) << error;
		ZorivanCvodeSolver s;
		ASSERT_TRUE(s.init(project)) << messages.joined(ARX::MSG_ERROR);
		s.initStep();

		// A state that differs from element to element, so that every
		// exchange carries something.
		const unsigned int nEq = s.m_nEq;
		std::vector<double> y = s.m_yStates;
		for (unsigned int e = 0; e < s.m_nElements; ++e)
			for (unsigned int i = 0; i < nEq; ++i)
				y[e * nEq + i] *= 1 + 0.01 * ((3 * e + i) % 5);
		const long n = static_cast<long>(y.size());
		const double t = 3600;
		std::vector<double> fy(n), fWork(n), yWork(n), increments(n);
		ASSERT_EQ(s.calculateDivergences(t, y.data(), fy.data()), 0);
		for (long j = 0; j < n; ++j)
			increments[j] = std::max(1e-7 * std::fabs(y[j]), 1e-10);

		const JacobianPattern pattern = s.jacobianPattern();
		std::vector<double> coloured(pattern.nonZeros());
		ASSERT_EQ(pattern.differenceQuotients(divergences, &s, t, y.data(), fy.data(), increments.data(),
		                                      yWork.data(), fWork.data(), coloured.data()),
		          0);
		EXPECT_LT(pattern.colours(), static_cast<unsigned int>(n));

		// The dense Jacobian, one right-hand side per column.
		std::vector<std::vector<double>> dense(n, std::vector<double>(n));
		for (long j = 0; j < n; ++j) {
			yWork = y;
			yWork[j] += increments[j];
			ASSERT_EQ(s.calculateDivergences(t, yWork.data(), fWork.data()), 0);
			for (long row = 0; row < n; ++row)
				dense[row][j] = (fWork[row] - fy[row]) / (yWork[j] - y[j]);
		}
		// Rounding: the moisture states come from iterations that start at
		// the previous evaluation's state and stop at a relative accuracy, so
		// f carries noise of a small fraction of its changes; an entry's is
		// that noise divided by its column's increment.
		std::vector<double> changeScale(n, 0.0);
		for (long row = 0; row < n; ++row)
			for (long j = 0; j < n; ++j)
				changeScale[row] = std::max(changeScale[row], std::fabs(dense[row][j] * increments[j]));
		auto roundingOf = [&](long row, long j) { return 1e-6 * changeScale[row] / increments[j]; };
		long nonZeroEntries = 0;
		for (long j = 0; j < n; ++j) {
			long k = pattern.columnStarts()[j];
			for (long row = 0; row < n; ++row) {
				const double rounding = roundingOf(row, j);
				if (k < pattern.columnStarts()[j + 1] && pattern.rowIndices()[k] == row) {
					EXPECT_NEAR(coloured[k], dense[row][j], rounding) << "row " << row << ", column " << j;
					++k;
				}
				else
					EXPECT_LE(std::fabs(dense[row][j]), rounding)
					    << "entry outside the pattern: row " << row << ", column " << j;
				nonZeroEntries += std::fabs(dense[row][j]) > rounding;
			}
		}
		// Every side between two elements shows in the Jacobian: the first
		// balance of each element depends on the first quantity of the other.
		for (const ZORIVAN::ZorSide& side : s.m_sides) {
			if (side.firstElement == nullptr || side.secondElement == nullptr)
				continue;
			const long a = side.firstElement->number * static_cast<long>(nEq);
			const long b = side.secondElement->number * static_cast<long>(nEq);
			EXPECT_GT(std::fabs(dense[a][b]), roundingOf(a, b)) << a << ", " << b;
			EXPECT_GT(std::fabs(dense[b][a]), roundingOf(b, a)) << b << ", " << a;
		}
		EXPECT_GT(nonZeroEntries, 0);
	}
}

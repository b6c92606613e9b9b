#include <gtest/gtest.h>

#include <string>

#include "arx/Exception.h"
#include "arx/system.h"
#include "model/project/ZorProject.h"
#include "solver/MemoryEstimate.h"
#include "tests/support/Thrown.h"

using ZORIVAN_SOLVER_LIB::JacobianKind;
using ZORIVAN_SOLVER_LIB::ModelSize;

namespace {

/// A project of columns x rows cells with the material selections given as
/// (left, top, right, bottom, name).
struct Selection {
	int left, top, right, bottom;
	const char* name;
};

void makeGrid(ZORIVAN::ZorProject& project, unsigned int columns, unsigned int rows,
              std::initializer_list<Selection> materials) {
	project.m_disc.xSteps.m_data.assign(columns, 0.01);
	project.m_disc.ySteps.m_data.assign(rows, 0.01);
	for (const Selection& m : materials) {
		ZORIVAN::ZorSelection s;
		s.type = ZORIVAN::ZorSelection::MATERIAL;
		s.range.set(m.left, m.top, m.right, m.bottom);
		s.name = m.name;
		project.m_assignments.m_selections.push_back(s);
	}
	// a condition selection covers no element
	ZORIVAN::ZorSelection bc;
	bc.type = ZORIVAN::ZorSelection::BOUNDARYCOND;
	bc.range.set(0, 0, static_cast<int>(columns) - 1, static_cast<int>(rows) - 1);
	bc.name = "Outside";
	project.m_assignments.m_selections.push_back(bc);
}

} // namespace

TEST(MemoryEstimate, ModelSizeCountsTheCellsUnderMaterialsAndTheirShorterExtent) {
	struct Row {
		const char* what;
		unsigned int columns, rows;
		std::initializer_list<Selection> materials;
		std::uint64_t elements, bandWidth;
	};
	const Row rows[] = {
	    {"one layer over the grid", 30, 4, {{0, 0, 29, 3, "Brick"}}, 120, 4},
	    {"two layers side by side", 30, 4, {{0, 0, 9, 3, "Brick"}, {10, 0, 29, 3, "Plaster"}}, 120, 4},
	    {"tall grid: numbered across the columns", 5, 200, {{0, 0, 4, 199, "Brick"}}, 1000, 5},
	    {"void cells and an empty border do not count", 40, 40,
	     {{2, 2, 21, 11, "Brick"}, {0, 0, 39, 39, "VOID"}}, 200, 10},
	    {"a range beyond the grid is clipped", 10, 10, {{5, 5, 50, 50, "Brick"}}, 25, 5},
	    {"overlapping ranges: never more than the grid", 10, 10, {{0, 0, 9, 9, "A"}, {0, 0, 9, 9, "B"}}, 100, 10},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.what);
		ZORIVAN::ZorProject project;
		makeGrid(project, r.columns, r.rows, r.materials);
		const ModelSize size = ZORIVAN_SOLVER_LIB::model_size(project, 2);
		EXPECT_EQ(size.columns, r.columns);
		EXPECT_EQ(size.rows, r.rows);
		EXPECT_EQ(size.elements, r.elements);
		EXPECT_EQ(size.bandWidth, r.bandWidth);
		EXPECT_EQ(size.equations, 2u);
	}
}

TEST(MemoryEstimate, BandJacobianTakesTheIntegratorsStorageTwiceWithPivots) {
	// A band matrix of N columns with half-bandwidths mu = ml stores
	// ldim = (mu + ml) + ml + 1 values per column (room for the LU fill-in)
	// plus a column pointer; the integrator keeps a saved copy, and the
	// factorisation one pivot index per unknown. 100 elements of two
	// unknowns with a band width of 10 give N = 200 and mu = ml = 21.
	const std::uint64_t ldim = 21 + 21 + 21 + 1;
	const std::uint64_t expected = 2 * 200 * (ldim * 8 + 8) + 200 * 8;
	EXPECT_EQ(ZORIVAN_SOLVER_LIB::jacobian_bytes(JacobianKind::BAND, 200, 21, 10), expected);
	// a band wider than the matrix holds the full columns with their fill-in room
	EXPECT_EQ(ZORIVAN_SOLVER_LIB::jacobian_bytes(JacobianKind::BAND, 4, 10, 10), 2 * 4 * (14 * 8 + 8) + 4 * 8);
	// compressed columns: a value and a row index per entry, column starts;
	// the factors: entries times (log2 of the unknowns + 4), at most twice
	// the band's profile (here the smaller one: 2 200 (2 21 + 1))
	EXPECT_EQ(ZORIVAN_SOLVER_LIB::jacobian_bytes(JacobianKind::SPARSE, 200, 21, 10),
	          2 * (200 * 10 * 16 + 201 * 8) + 2 * 200 * 43 * 16);
	// a wide band: 200 * 10 (8 + 4) factor entries
	EXPECT_EQ(ZORIVAN_SOLVER_LIB::jacobian_bytes(JacobianKind::SPARSE, 200, 101, 10),
	          2 * (200 * 10 * 16 + 201 * 8) + 200 * 10 * 12 * 16);
}

TEST(MemoryEstimate, GrowsWithTheGridAndSaturatesInsteadOfWrapping) {
	ModelSize small;
	small.columns = 100;
	small.rows = 100;
	small.elements = 10000;
	small.bandWidth = 100;
	small.equations = 2;
	ModelSize large = small;
	large.columns = large.rows = large.bandWidth = 1000;
	large.elements = 1000000;
	const std::uint64_t a = ZORIVAN_SOLVER_LIB::model_bytes(small, JacobianKind::BAND);
	const std::uint64_t b = ZORIVAN_SOLVER_LIB::model_bytes(large, JacobianKind::BAND);
	// the band dominates: a hundred times the unknowns, ten times the band width
	EXPECT_GT(b, 800 * a);
	EXPECT_LT(b, 1000 * a);
	// the Jacobian of the small model alone: 20000 unknowns, half-bandwidth 201
	EXPECT_GT(a, ZORIVAN_SOLVER_LIB::jacobian_bytes(JacobianKind::BAND, 20000, 201, 10));

	ModelSize huge = small;
	huge.columns = huge.rows = huge.bandWidth = 4000000000u;
	huge.elements = huge.columns * huge.rows;
	EXPECT_EQ(ZORIVAN_SOLVER_LIB::model_bytes(huge, JacobianKind::BAND), ~std::uint64_t(0));
}

TEST(MemoryEstimate, AGridBeyondTheMemoryIsRefusedNamingBothFigures) {
	ZORIVAN::ZorProject project;
	makeGrid(project, 10000, 10000, {{0, 0, 9999, 9999, "Brick"}});
	const ARX::Exception ex =
	    testing_support::thrown([&] { ZORIVAN_SOLVER_LIB::check_memory(project, 2, JacobianKind::BAND); });
	const std::string text = ex.what();
	const std::string needed = std::to_string(
	    ZORIVAN_SOLVER_LIB::model_bytes(ZORIVAN_SOLVER_LIB::model_size(project, 2), JacobianKind::BAND) /
	    (1024 * 1024));
	EXPECT_NE(text.find("The model of 10000 x 10000 grid cells (100000000 elements, 2 equations each, band "
	                    "width 10000) needs about " +
	                    needed + " MB of memory, but only "),
	          std::string::npos)
	    << text;
	EXPECT_NE(text.find(" MB are available!"), std::string::npos) << text;

	// a wall of a few hundred elements passes
	ZORIVAN::ZorProject wall;
	makeGrid(wall, 100, 3, {{0, 0, 99, 2, "Brick"}});
	EXPECT_NO_THROW(ZORIVAN_SOLVER_LIB::check_memory(wall, 2, JacobianKind::BAND));
}

// A group coupled through its mean is a dense block of the sparse Jacobian:
// its entries, the saved copy and the factors that fill it are counted.
TEST(MemoryEstimate, CoupledGroupsAddTheirDenseBlocks) {
	ModelSize size;
	size.columns = size.rows = size.bandWidth = 50;
	size.elements = 2500;
	size.equations = 2;
	const std::uint64_t plain = ZORIVAN_SOLVER_LIB::model_bytes(size, JacobianKind::SPARSE);
	size.coupledGroupSquares = 400 * 400;
	const std::uint64_t coupled = ZORIVAN_SOLVER_LIB::model_bytes(size, JacobianKind::SPARSE);
	// 800 x 800 entries, each a value and an index, three times
	EXPECT_EQ(coupled - plain, 800ull * 800 * 16 * 3);
	// the band holds what it holds, whatever the pattern
	EXPECT_EQ(ZORIVAN_SOLVER_LIB::model_bytes(size, JacobianKind::BAND),
	          ZORIVAN_SOLVER_LIB::model_bytes(ModelSize{50, 50, 2500, 50, 2, 0}, JacobianKind::BAND));
}

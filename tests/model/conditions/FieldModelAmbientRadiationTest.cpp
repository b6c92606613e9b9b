/*
 * Tests how FieldModelAmbientRadiation::prepare picks the radiating side of a one-cell-wide
 * selection on a small grid, and which selections it rejects. Each case reads a condition through
 * radiation() with only the emission coefficient lines, then prepares it on a fieldSelection over
 * the RoomCorner grid. The case then checks either the chosen m_side, the exception text and
 * location, or the table range error when the neighbour to check lies outside the grid. clear()
 * must set the side back to NONE.
 */
#include <gtest/gtest.h>

#include "tests/model/conditions/TestGrid.h"
#include "tests/support/Thrown.h"

#include <string>
#include <vector>

#include "arx/Exception.h"
#include "model/conditions/FieldModelAmbientRadiation.h"
#include "model/conditions/ZorFieldCond.h"

using testing_support::fieldSelection;
using testing_support::TestGrid;
using testing_support::thrown;
using ZORIVAN::FieldModelAmbientRadiation;
using ZORIVAN::ZorFieldCond;

namespace {

// Prepends the type and the name, so each case supplies only coefficient lines; the name "rad" is
// the one every error text quotes.
ZorFieldCond radiation(const std::string& lines) {
	ZorFieldCond c;
	c.read("TYPE = AMBIENTRADIATION\nNAME = rad\n" + lines);
	return c;
}

/// A grid of 3 columns and 4 rows: an air column on the left, an air row on
/// top, material elsewhere, with a hole in the bottom right corner.
///     A A A
///     A M M
///     A M M
///     A M .
class RoomCorner : public ::testing::Test {
protected:
	// The first list holds the column widths and the second the row heights, and the map rows run
	// from the top. Positions are x:y with y = 0 on the top row, so the top neighbour of (1,2) is
	// the material cell (1,1).
	RoomCorner() : grid({0.1, 0.1, 0.1}, {0.1, 0.1, 0.1, 0.1}, {"AAA", "AMM", "AMM", "AM."}) {}
	TestGrid grid;
};

} // namespace

TEST_F(RoomCorner, RadiatingSideFromTheEmissionCoefficients) {
	struct Case {
		const char* coefficients;
		int x1, y1, x2, y2;
		int side;
	};
	// A selection with one x value takes TOP or BOTTOM, and one with one y value takes LEFT or
	// RIGHT. A single cell takes LEFT or RIGHT, since the failure cases reject BOTTOM and TOP on a
	// single cell. In the last case RIGHT wins over LEFT, and the left neighbour at x = -1 is
	// never read, which would otherwise raise the range error shown below.
	const Case cases[] = {
		{"TOP_EMISS_COEFF = 0.9 -", 1, 1, 1, 2, FieldModelAmbientRadiation::TOP},
		{"LEFT_EMISS_COEFF = 0.9 -", 1, 1, 2, 1, FieldModelAmbientRadiation::LEFT},
		{"LEFT_EMISS_COEFF = 0.9 -", 1, 3, 1, 3, FieldModelAmbientRadiation::LEFT}, // a single cell is a row
		{"BOTTOM_EMISS_COEFF = 0.9 -", 0, 0, 0, 1, FieldModelAmbientRadiation::BOTTOM},
		{"RIGHT_EMISS_COEFF = 0.9 -\nLEFT_EMISS_COEFF = 0.9 -", 0, 0, 1, 0, FieldModelAmbientRadiation::RIGHT},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.coefficients);
		ZorFieldCond c = radiation(k.coefficients);
		c.m_ambientRadiationModel.prepare(c, fieldSelection(k.x1, k.y1, k.x2, k.y2, "rad"), grid.cells,
										  grid.elements);
		EXPECT_EQ(c.m_ambientRadiationModel.m_side, k.side);
		// clear() must leave no side behind, so the next case starts from NONE.
		c.m_ambientRadiationModel.clear();
		EXPECT_EQ(c.m_ambientRadiationModel.m_side, FieldModelAmbientRadiation::NONE);
	}
}

TEST_F(RoomCorner, RangesThatCannotRadiateFail) {
	struct Case {
		const char* coefficients;
		int x1, y1, x2, y2;
		const char* text;
	};
	// Shape is checked before the coefficients, so a 2x2 block fails on shape even with TOP set.
	// An empty coefficient text on a one-y selection fails like a wrong coefficient. Cell (2,3)
	// holds no element, so a selection over it or a neighbour at it is reported with its
	// coordinates.
	const Case cases[] = {
		{"TOP_EMISS_COEFF = 0.9 -", 1, 1, 2, 2, "Assignment must consist in only one row or one column 'rad'"},
		{"LEFT_EMISS_COEFF = 0.9 -", 1, 1, 1, 2,
		 "Emision coefficient for top or bottom must be set for row selection 'rad'"},
		{"BOTTOM_EMISS_COEFF = 0.9 -", 1, 1, 1, 1,
		 "Emision coefficient for left or right must be set for column selection 'rad'"},
		{"TOP_EMISS_COEFF = 0.9 -", 2, 1, 2, 1,
		 "Emision coefficient for left or right must be set for column selection 'rad'"},
		{"", 1, 1, 2, 1, "Emision coefficient for left or right must be set for column selection 'rad'"},
		{"TOP_EMISS_COEFF = 0.9 -", 1, 3, 2, 3, "Element without material found in assignment x=2, y=3 for 'rad'"},
		{"LEFT_EMISS_COEFF = 0.9 -", 2, 1, 2, 1, "Material of left boundary must be air for 'rad' for element 2:1"},
		{"RIGHT_EMISS_COEFF = 0.9 -", 1, 3, 1, 3,
		 "Element without material found on right boundary of assignment y=3 for 'rad'"},
		{"RIGHT_EMISS_COEFF = 0.9 -", 0, 1, 0, 1, "Material of right boundary must be air for 'rad' for element 0:1"},
		{"BOTTOM_EMISS_COEFF = 0.9 -", 2, 1, 2, 2,
		 "Element without material found on bottom boundary of assignment x=2 for 'rad'"},
		// the position named is the top cell of the column
		{"BOTTOM_EMISS_COEFF = 0.9 -", 1, 0, 1, 1, "Material of bottom boundary must be air for 'rad' for element 1:0"},
		{"TOP_EMISS_COEFF = 0.9 -", 1, 2, 1, 3, "Material of top boundary must be air for 'rad' for element 1:2"},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(testing::Message() << k.coefficients << " " << k.x1 << "," << k.y1 << " - " << k.x2 << ","
										<< k.y2);
		ZorFieldCond c = radiation(k.coefficients);
		const ARX::Exception ex = thrown([&] {
			c.m_ambientRadiationModel.prepare(c, fieldSelection(k.x1, k.y1, k.x2, k.y2, "rad"), grid.cells,
											  grid.elements);
		});
		EXPECT_STREQ(ex.what(), k.text);
		// Every rejection in this table is thrown by prepare itself, not by a helper it calls.
		EXPECT_EQ(ex.location(), "[FieldModelAmbientRadiation::prepare]");
	}
}

// The neighbour index is computed without a bounds check, so the table's own range error surfaces.
// An index one before 0 shows as the unsigned wrap of -1, and one past the last column shows as 3.
// The dimensions are printed as [columns,rows].
TEST_F(RoomCorner, NeighbourOutsideTheGridFailsWithTheTableRangeError) {
	struct Case {
		const char* coefficients;
		int x1, y1, x2, y2;
		const char* index;
	};
	const Case cases[] = {
		{"LEFT_EMISS_COEFF = 0.9 -", 0, 1, 1, 1, "[4294967295,1]"},
		{"RIGHT_EMISS_COEFF = 0.9 -", 1, 1, 2, 1, "[3,1]"},
		{"TOP_EMISS_COEFF = 0.9 -", 0, 0, 0, 2, "[0,4294967295]"},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.coefficients);
		ZorFieldCond c = radiation(k.coefficients);
		const ARX::Exception ex = thrown([&] {
			c.m_ambientRadiationModel.prepare(c, fieldSelection(k.x1, k.y1, k.x2, k.y2, "rad"), grid.cells,
											  grid.elements);
		});
		EXPECT_EQ(std::string(ex.what()),
				  std::string("Matrix index ") + k.index + " out of range! Matrix dimensions are [3,4].");
	}
}

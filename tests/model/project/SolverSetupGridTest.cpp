/*
 * Exercises the grid phase of the solver setup through the Grid helper, which takes a
 * discretisation text and a selection text. Tests run elementsOnly, build, or faces followed by
 * finish. Between faces and finish they attach boundary or contact conditions to grid lines
 * through vertical(line, row) and horizontal(column, line). Results are checked in three places:
 * the cell table, where -1 marks an unused cell; the element vector, indexed by element number;
 * and the side vector, whose sides name a first (left or upper) and a second (right or lower)
 * element.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/CaptureMessages.h"
#include "arx/Constants.h"
#include "tests/support/Thrown.h"
#include "tests/model/project/SetupGrid.h"
#include "model/outputs/ZorAssignments.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorContactCond.h"
#include "model/basics/ZorDisc.h"
#include "model/basics/ZorElement.h"
#include "model/basics/ZorSide.h"
#include "model/basics/simple_matrix.h"
#include "model/project/zorivan_solver_setup.h"

using testing_support::CaptureMessages;
using testing_support::stack;
using testing_support::thrown;
using namespace ZORIVAN;
using testing_support::Grid;
using testing_support::selection;

namespace {

// Exact pi, so that volumes and areas can be compared with both ARX::PI and the 12-digit value.
const double PI_EXACT = 3.14159265358979323846;

// Three columns 0.1, 0.3 and 0.2 m wide in one 1 m row; tests that use it either fill the third
// column or leave it empty.
const char* const PLANE_3x1 = "GEOMETRY = PLANE2D\nX_STEPS = 0.1 0.3 0.2 m\nY_STEPS = 1 m\n";

} // namespace

// The used rectangle is numbered along its shorter extent, and the band width equals that extent.
// In the 3 wide, 5 high case, numbering runs row by row, so cell (1,2) gets 2*3+1 = 7. In the 5
// wide, 3 high case, it runs column by column, so cell (1,2) gets 1*3+2 = 5. A square is numbered
// column by column.
TEST(SolverSetupGrid, NumbersAlongTheShorterExtentOfTheUsedCells) {
	struct Case {
		const char* what;
		int nx, ny;         // grid
		int x1, y1, x2, y2; // used cells (all others VOID)
		bool rowByRow;
		unsigned int band;
	} cases[] = {
	    {"3 wide, 5 high", 3, 5, 0, 0, 2, 4, true, 3},
	    {"5 wide, 3 high", 5, 3, 0, 0, 4, 2, false, 3},
	    {"square", 4, 4, 0, 0, 3, 3, false, 4},
	    {"3 by 5 between empty border columns", 7, 5, 2, 0, 4, 4, true, 3},
	    {"5 by 3 below an empty top row", 5, 4, 0, 1, 4, 3, false, 3},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		std::string x, y;
		for (int i = 0; i < c.nx; ++i)
			x += "0.1 ";
		for (int i = 0; i < c.ny; ++i)
			y += "0.1 ";
		// Every cell starts as VOID, and the later Brick selection overrides the used rectangle,
		// so only that rectangle becomes elements.
		Grid g("GEOMETRY = PLANE2D\nX_STEPS = " + x + "m\nY_STEPS = " + y + "m\n",
		       selection("MATERIAL", 0, 0, c.nx - 1, c.ny - 1, "VOID") +
		           selection("MATERIAL", c.x1, c.y1, c.x2, c.y2, "Brick"));
		CaptureMessages messages;
		g.elementsOnly();
		EXPECT_EQ(g.bandWidth, c.band);
		const int w = c.x2 - c.x1 + 1, h = c.y2 - c.y1 + 1;
		ASSERT_EQ(g.elements.size(), static_cast<std::size_t>(w * h));
		for (int row = 0; row < c.ny; ++row)
			for (int col = 0; col < c.nx; ++col) {
				bool used = col >= c.x1 && col <= c.x2 && row >= c.y1 && row <= c.y2;
				// Offsets count from the rectangle's corner, so empty border rows and columns do
				// not shift the numbers.
				int expected = !used        ? -1
				               : c.rowByRow ? (row - c.y1) * w + (col - c.x1)
				                            : (col - c.x1) * h + (row - c.y1);
				EXPECT_EQ(g.cells.at(col, row), expected) << "cell " << col << "," << row;
			}
		// Element i carries number i, and its grid position maps back to that same number in the
		// cell table.
		for (std::size_t i = 0; i < g.elements.size(); ++i) {
			const ZorElement& e = g.elements[i];
			EXPECT_EQ(e.number, static_cast<int>(i));
			EXPECT_EQ(g.cells.at(e.gridPos.x, e.gridPos.y), e.number);
		}
		EXPECT_TRUE(messages.contains(
		    "Elements numbered, number of elements: " + std::to_string(w * h) + "\n", ARX::MSG_PROGRESS));
	}
}

TEST(SolverSetupGrid, WeightsAndInverseDistancesFollowTheWidths) {
	CaptureMessages messages;
	Grid g(PLANE_3x1, selection("MATERIAL", 0, 0, 1, 0, "Brick"));
	g.faces();
	// A boundary condition on the left face of the first element.
	ZorBoundaryCond bc;
	g.vertical(0, 0).boundaryConds.push_back(&bc);
	g.finish();

	// This is the face between the 0.1 m and 0.3 m elements. Each weight is an element's share of
	// the summed widths: 0.1/0.4 = 0.25 and 0.3/0.4 = 0.75. invDistance is 1/(0.05 + 0.15) = 5,
	// the inverse distance between the centres. The face lies at x = 0.1, half way up the row.
	const ZorSide& inner = *g.at(0, 0).sideRight;
	EXPECT_DOUBLE_EQ(inner.firstWeight, 0.25);
	EXPECT_DOUBLE_EQ(inner.secondWeight, 0.75);
	EXPECT_DOUBLE_EQ(inner.invDistance, 5.0);
	EXPECT_DOUBLE_EQ(inner.area, 1.0); // dz is 1 m without Z step
	EXPECT_DOUBLE_EQ(inner.xCenter, 0.1);
	EXPECT_DOUBLE_EQ(inner.yCenter, 0.5);

	// This side exists only because a condition sits on the left face. The element is its second
	// element, and invDistance 10 is 1/0.1, the inverse of the full element width.
	const ZorSide* boundary = g.at(0, 0).sideLeft;
	ASSERT_NE(boundary, nullptr);
	EXPECT_EQ(boundary->firstElement, nullptr);
	EXPECT_EQ(boundary->secondElement, &g.at(0, 0));
	EXPECT_DOUBLE_EQ(boundary->invDistance, 10.0);
	// Weights of -1 mark a side that has only one element.
	EXPECT_EQ(boundary->firstWeight, -1);
	EXPECT_EQ(boundary->secondWeight, -1);
	// A boundary side does not make a neighbour, so left() stays null.
	EXPECT_EQ(g.at(0, 0).left(), nullptr);

	// No boundary condition: the outer faces and the face towards the empty
	// third column have no side.
	EXPECT_EQ(g.at(0, 0).sideTop, nullptr);
	EXPECT_EQ(g.at(1, 0).sideRight, nullptr);
	EXPECT_EQ(g.at(1, 0).sideBottom, nullptr);
	// Only the inner face and the face carrying the condition become sides.
	EXPECT_EQ(g.sides.size(), 2u);
}

TEST(SolverSetupGrid, ElementGeometryOfAPlaneGrid) {
	CaptureMessages messages;
	Grid g("GEOMETRY = PLANE2D\nX_STEPS = 0.1 0.3 0.2 m\nY_STEPS = 0.5 1.5 m\nZ_STEPS = 0.4 m\n",
	       selection("MATERIAL", 0, 0, 2, 1, "Brick") + selection("MATERIAL", 0, 0, 0, 1, "VOID"));
	g.build();
	const ZorElement& e = g.at(2, 0);
	EXPECT_EQ(e.gridPos.x, 2);
	EXPECT_EQ(e.gridPos.y, 0);
	EXPECT_DOUBLE_EQ(e.dx, 0.2);
	EXPECT_DOUBLE_EQ(e.dy, 0.5);
	EXPECT_DOUBLE_EQ(e.dz, 0.4);
	// Measured over the empty first column too.
	EXPECT_DOUBLE_EQ(e.xCenter, 0.1 + 0.3 + 0.1);
	// y is measured from the bottom of the 2 m high grid, so the centre of the top row lies at 2.0
	// - 0.5/2.
	EXPECT_DOUBLE_EQ(e.yCenter, 2.0 - 0.25);
	EXPECT_DOUBLE_EQ(e.volume, 0.2 * 0.5 * 0.4);
	// This face is shared with the row 1 element of column 2. Its area is dx*dz = 0.08, and it
	// lies at y = 2.0 - 0.5 = 1.5. The first weight is 0.5/(0.5+1.5) = 0.25, and invDistance is
	// 1/(0.25+0.75) = 1.
	const ZorSide& below = *e.sideBottom;
	EXPECT_TRUE(below.horizontal);
	EXPECT_DOUBLE_EQ(below.area, 0.2 * 0.4);
	EXPECT_DOUBLE_EQ(below.yCenter, 1.5);
	EXPECT_DOUBLE_EQ(below.firstWeight, 0.25);
	EXPECT_DOUBLE_EQ(below.invDistance, 1.0);
}

TEST(SolverSetupGrid, RotationSymmetricRing) {
	CaptureMessages messages;
	// In RSYM geometry x is the radius, so column 0 is a solid cylinder of radius 0.1 m and column
	// 1 is a ring around it.
	Grid g("GEOMETRY = RSYM\nX_STEPS = 0.1 0.1 m\nY_STEPS = 1 m\n",
	       selection("MATERIAL", 0, 0, 1, 0, "Brick"));
	g.faces();
	ZorBoundaryCond bc;
	// Conditions on the axis face and on the top of the core give those two faces sides that can
	// be checked.
	g.vertical(0, 0).boundaryConds.push_back(&bc); // on the axis
	g.horizontal(0, 0).boundaryConds.push_back(&bc);
	g.finish();

	const ZorElement& core = g.at(0, 0);
	// The volume is pi*r^2*dy with r = 0.1 and dy = 1 m.
	EXPECT_DOUBLE_EQ(core.volume, PI_EXACT * 0.01);
	EXPECT_DOUBLE_EQ(core.xCenter, 0.05);
	// The ring outside it: r from 0.1 to 0.2.
	EXPECT_DOUBLE_EQ(g.at(1, 0).volume, PI_EXACT * (0.04 - 0.01));
	// Side areas use pi to 12 digits.
	EXPECT_NEAR(core.sideTop->area, PI_EXACT * 0.01, 1e-12);
	// Checks that the two values really differ, not only that they are close.
	EXPECT_NE(core.sideTop->area, PI_EXACT * 0.01);
	// The outer face of the core is a cylinder mantle, 2*pi*r*dy with r = 0.1 and dy = 1.
	EXPECT_NEAR(core.sideRight->area, 2 * PI_EXACT * 0.1, 1e-11);
	// The face on the axis has radius 0 and so area 0, yet it exists because it carries a
	// condition.
	EXPECT_EQ(core.sideLeft->area, 0.0);
}

TEST(SolverSetupGrid, RingRadiiFromTheCentreAndTheLeftEdge) {
	// Volumes with r1 = xCenter - dx/2 and r2 = r1 + dx, annuli with r1 the
	// column's left edge and r2 = r1 + dx, to the last digit: for columns 2
	// and 4 of these widths r1 = r2 - dx would round differently.
	CaptureMessages messages;
	const std::vector<double> widths = {0.1, 0.1, 0.1, 0.1, 0.3, 0.07};
	Grid g("GEOMETRY = RSYM\nX_STEPS = 0.1 0.1 0.1 0.1 0.3 0.07 m\nY_STEPS = 0.5 m\n",
	       selection("MATERIAL", 0, 0, 5, 0, "Brick"));
	g.faces();
	ZorBoundaryCond bc;
	// A condition on every top line gives each element a top side whose annulus area is checked.
	for (unsigned int m = 0; m < widths.size(); ++m)
		g.horizontal(m, 0).boundaryConds.push_back(&bc);
	g.finish();
	// left accumulates the widths in column order and gives each column's left edge.
	double left = 0;
	for (unsigned int m = 0; m < widths.size(); ++m) {
		SCOPED_TRACE(m);
		const ZorElement& e = g.at(m, 0);
		const double r1 = e.xCenter - e.dx / 2, r2 = r1 + e.dx;
		// Compared exactly, so the volume must be formed with r1 taken from the centre, with
		// ARX::PI, and with dy = 0.5.
		EXPECT_EQ(e.volume, ARX::PI * (r2 * r2 - r1 * r1) * 0.5);
		const double s1 = left, s2 = s1 + widths[m];
		// The top side area has no height factor and uses the 12-digit pi literal.
		EXPECT_EQ(e.sideTop->area, 3.14159265359 * (s2 * s2 - s1 * s1));
		left += widths[m];
	}
}

TEST(SolverSetupGrid, SideVectorOrderAndLinks) {
	CaptureMessages messages;
	// 3 by 2 cells with the bottom right one empty, boundary conditions on
	// every outer face of the used cells.
	Grid g("GEOMETRY = PLANE2D\nX_STEPS = 0.1 0.2 0.3 m\nY_STEPS = 0.4 0.5 m\n",
	       selection("MATERIAL", 0, 0, 2, 1, "Brick") + selection("MATERIAL", 2, 1, 2, 1, "VOID"));
	g.faces();
	ZorBoundaryCond bc;
	g.horizontal(0, 0).boundaryConds.push_back(&bc);
	g.horizontal(2, 1).boundaryConds.push_back(&bc); // towards the empty cell
	g.vertical(3, 0).boundaryConds.push_back(&bc);
	g.finish();

	// horizontal: line 0 col 0; line 1 cols 0 1 2; then vertical: row 0
	// lines 1 2 3; row 1 line 1.
	ASSERT_EQ(g.sides.size(), 8u);
	// Each row is {horizontal, x, y}. Horizontal sides come first, ordered by line and then by
	// column; vertical sides follow, ordered by row and then by line.
	const int expected[8][3] = {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1},
	                            {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 1, 1}};
	for (std::size_t i = 0; i < g.sides.size(); ++i) {
		SCOPED_TRACE(i);
		const ZorSide& s = g.sides[i];
		EXPECT_EQ(s.number, static_cast<int>(i));
		EXPECT_EQ(s.horizontal, expected[i][0] == 1);
		EXPECT_EQ(s.gridPos.x, expected[i][1]);
		EXPECT_EQ(s.gridPos.y, expected[i][2]);
		// Every side has at least one element, and a one-sided side appears only where a boundary
		// condition was attached.
		EXPECT_TRUE(s.firstElement || s.secondElement);
		if (!(s.firstElement && s.secondElement)) {
			EXPECT_FALSE(s.boundaryConds.empty());
		}
	}
	// The face below (2,0), towards the empty cell, is side 3 and keeps only its upper element.
	EXPECT_EQ(g.at(2, 0).sideBottom, &g.sides[3]);
	EXPECT_EQ(g.sides[3].secondElement, nullptr);
	EXPECT_EQ(g.at(1, 1).sideRight, nullptr); // empty cell, no condition

	for (const ZorElement& e : g.elements) {
		SCOPED_TRACE(e.number);
		// Reference neighbour: null outside the 3 by 2 grid or on an unused cell.
		auto neighbour = [&](int col, int row) -> const ZorElement* {
			if (col < 0 || row < 0 || col >= 3 || row >= 2 || g.cells.at(col, row) == -1)
				return nullptr;
			return &g.at(col, row);
		};
		EXPECT_EQ(e.left(), neighbour(e.gridPos.x - 1, e.gridPos.y));
		EXPECT_EQ(e.right(), neighbour(e.gridPos.x + 1, e.gridPos.y));
		EXPECT_EQ(e.top(), neighbour(e.gridPos.x, e.gridPos.y - 1));
		EXPECT_EQ(e.bottom(), neighbour(e.gridPos.x, e.gridPos.y + 1));
		// An element is the second element of its left and top sides and the first element of its
		// right and bottom sides.
		for (const ZorSide* s : {e.sideLeft, e.sideTop}) {
			if (s) {
				EXPECT_EQ(s->secondElement, &e);
			}
		}
		for (const ZorSide* s : {e.sideRight, e.sideBottom}) {
			if (s) {
				EXPECT_EQ(s->firstElement, &e);
			}
		}
	}
}

TEST(SolverSetupGrid, ContactTableHoldsTheLastConditionOfASide) {
	CaptureMessages messages;
	Grid g(PLANE_3x1, selection("MATERIAL", 0, 0, 2, 0, "Brick"));
	g.faces();
	ZorContactCond first, second;
	// Each parameter of the two conditions gets a distinct value, so the table shows which
	// condition was copied.
	for (unsigned int p = 0; p < ZorContactCond::NUM_CP; ++p) {
		first.m_para[p].value = 100 + p;
		second.m_para[p].value = 200 + p;
	}
	// The face between columns 0 and 1 gets one condition; the face between columns 1 and 2 gets
	// two.
	g.vertical(1, 0).contactConds = {&first};
	g.vertical(2, 0).contactConds = {&first, &second};
	g.finish();
	// There is one row per side, in side order, and each row holds 16 values. A side without
	// contact conditions gets zeros; a side with several gets the values of the last one.
	ASSERT_EQ(g.contactTable.size(), g.sides.size());
	for (std::size_t i = 0; i < g.sides.size(); ++i) {
		SCOPED_TRACE(i);
		ASSERT_EQ(g.contactTable[i].size(), 16u);
		const ZorSide& s = g.sides[i];
		for (unsigned int p = 0; p < 16; ++p) {
			double expected = s.contactConds.empty()       ? 0.0
			                  : s.contactConds.size() == 1 ? 100.0 + p
			                                               : 200.0 + p;
			EXPECT_EQ(g.contactTable[i][p], expected);
		}
	}
}

TEST(SolverSetupGrid, ContactConditionOnABoundaryFaceFails) {
	CaptureMessages messages;
	Grid g(PLANE_3x1, selection("MATERIAL", 0, 0, 1, 0, "Brick"));
	g.faces();
	ZorContactCond gap;
	gap.m_name = "Gap";
	g.vertical(2, 0).contactConds = {&gap}; // next to the empty third column
	// finish raises the error because the side here has one element only.
	ARX::Exception ex = thrown([&] { g.finish(); });
	EXPECT_STREQ(ex.what(),
	             "Error while assigning contact condition 'Gap'. Reason : On side is at boundary! Contact "
	             "condition must be between material layers!");
}

// Each case must make elementsOnly throw the given text. A range reaching column 4 of a 4-column
// grid fails, as does a negative column. A negative step fails even in an empty column, while a
// zero step fails only in a used one. Elements in messages are named as column,row.
TEST(SolverSetupGrid, GridFailures) {
	struct Case {
		const char* what;
		const char* disc;
		std::string assignments;
		const char* text;
	} cases[] = {
	    {"last column equals nx", "GEOMETRY = PLANE2D\nX_STEPS = 1 1 1 1 m\nY_STEPS = 1 1 m\n",
	     selection("MATERIAL", 0, 0, 4, 1, "Brick"), "Invalid range in assignment, range was: 0 0 4 1!"},
	    {"negative first column", "GEOMETRY = PLANE2D\nX_STEPS = 1 1 m\nY_STEPS = 1 1 m\n",
	     selection("MATERIAL", 0, 0, 1, 1, "Brick") + selection("INITIALCOND", -1, 0, 0, 0, "Warm"),
	     "Invalid range in assignment, range was: -1 0 0 0!"},
	    {"only VOID", "GEOMETRY = PLANE2D\nX_STEPS = 1 1 m\nY_STEPS = 1 m\n",
	     selection("MATERIAL", 0, 0, 1, 0, "VOID"), "No materials assigned to the construction grid!"},
	    {"one cell", "GEOMETRY = PLANE2D\nX_STEPS = 1 1 m\nY_STEPS = 1 m\n",
	     selection("MATERIAL", 1, 0, 1, 0, "Brick"), "Just one element specified. Discretization missing?"},
	    {"negative step of an empty column", "GEOMETRY = PLANE2D\nX_STEPS = -0.1 0.2 0.2 m\nY_STEPS = 1 m\n",
	     selection("MATERIAL", 1, 0, 2, 0, "Brick"), "Invalid discretization data in x-direction!"},
	    {"negative row in an RSYM grid", "GEOMETRY = RSYM\nX_STEPS = 0.2 0.2 m\nY_STEPS = 1 -0.5 m\n",
	     selection("MATERIAL", 0, 0, 1, 0, "Brick"), "Invalid discretization data in y-direction!"},
	    {"zero thickness", "GEOMETRY = PLANE2D\nX_STEPS = 0.2 0.2 m\nY_STEPS = 1 m\nZ_STEPS = 0 m\n",
	     selection("MATERIAL", 0, 0, 1, 0, "Brick"), "Invalid discretization data in z-direction!"},
	    {"zero width of a used column", "GEOMETRY = PLANE2D\nX_STEPS = 0.2 0 0.2 m\nY_STEPS = 1 m\n",
	     selection("MATERIAL", 0, 0, 2, 0, "Brick"), "Invalid dimensions for element 1,0 !"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		CaptureMessages messages;
		Grid g(c.disc, c.assignments);
		ARX::Exception ex = thrown([&] { g.elementsOnly(); });
		EXPECT_STREQ(ex.what(), c.text);
	}
}

TEST(SolverSetupGrid, OneElementIsReportedBeforeItFails) {
	Grid g("GEOMETRY = PLANE2D\nX_STEPS = 1 1 m\nY_STEPS = 1 m\n",
	       selection("MATERIAL", 0, 0, 0, 0, "Brick"));
	// Created after the Grid, so only the messages of elementsOnly are caught.
	CaptureMessages messages;
	thrown([&] { g.elementsOnly(); });
	ASSERT_FALSE(messages.messages().empty());
	// The count is the last message before the error, so it is reported before the single element
	// is refused.
	EXPECT_EQ(messages.messages().back().text, "Elements numbered, number of elements: 1\n");
	EXPECT_EQ(messages.messages().back().verbosityLevel, 2);
}

TEST(SolverSetupGrid, ZeroStepOfAnEmptyColumnIsAllowed) {
	CaptureMessages messages;
	// Column 0 has zero width but is empty, so the grid is accepted. Element (1,0) has its centre
	// at 0 + 0.2/2 = 0.1, and the only side is the inner face between columns 1 and 2.
	Grid g("GEOMETRY = PLANE2D\nX_STEPS = 0 0.2 0.2 m\nY_STEPS = 1 m\n",
	       selection("MATERIAL", 1, 0, 2, 0, "Brick"));
	g.build();
	EXPECT_DOUBLE_EQ(g.at(1, 0).xCenter, 0.1);
	EXPECT_EQ(g.sides.size(), 1u);
}

TEST(SolverSetupGrid, ProgressTextsOfTheGridPhases) {
	Grid g("GEOMETRY = RSYM\nX_STEPS = 0.1 0.1 m\nY_STEPS = 0.5 0.25 m\n",
	       selection("MATERIAL", 0, 0, 1, 1, "Brick"));
	CaptureMessages messages;
	g.build();
	std::vector<std::string> texts;
	for (const auto& m : messages.messages())
		texts.push_back(m.text);
	// The width is 0.1+0.1 = 0.2 m and the height 0.5+0.25 = 0.75 m. The four sides are the two
	// inner horizontal and the two inner vertical faces of the 2 by 2 grid; outer faces carry no
	// conditions.
	const std::vector<std::string> expected = {"Numbering elements and creating vector with used elements\n",
	                                           "Elements numbered, number of elements: 4\n",
	                                           "Calculating element geometry\n",
	                                           "Grid width  (x-dim, radius) = 0.2 m\n",
	                                           "Grid height (y-dim, height) = 0.75 m\n",
	                                           "Setting up horizontal sides matrix\n",
	                                           "Setting up vertical sides matrix\n",
	                                           "Renumbering sides and creating final sides vector\n",
	                                           "Side vector created, number of sides: 4\n",
	                                           "Linking elements to sides\n"};
	EXPECT_EQ(texts, expected);
}

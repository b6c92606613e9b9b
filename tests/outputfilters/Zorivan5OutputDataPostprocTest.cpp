/*
 * Checks generatePostprocInfo and the line builders of Zorivan5OutputData, using the small wall
 * from sampleField and a hand-written file. generatePostprocInfo turns the selection in m_nums
 * into m_postProcType. The tests show 1 for one row or column of elements, 2 for a block, 3 for
 * side values, 0 for a single element or for spatial means and integrals, and 4 after a failure.
 * It also fills m_elementMatrix and m_numsMatrix with one inner vector per column, and sets the
 * index range and bounding box. constructionLines and boundaryLines are derived from these
 * matrices afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OutputTestSupport.h"
#include "outputfilters/Zorivan5OutputData.h"

using namespace output_test;

namespace {

using Matrix = std::vector<std::vector<std::int32_t>>;

// Coordinates built by summing widths carry rounding error, so ends are compared within 1e-12.
// Direction matters: a line does not match its reverse.
bool sameLine(const LineData& a, const LineData& b) {
	const double eps = 1e-12;
	auto near = [eps](double x, double y) { return std::abs(x - y) < eps; };
	return near(a.m_x1, b.m_x1) && near(a.m_y1, b.m_y1) && near(a.m_x2, b.m_x2) && near(a.m_y2, b.m_y2);
}

// True if any line of the list matches, wherever it stands in the list.
bool holds(const std::vector<LineData>& lines, const LineData& line) {
	return std::any_of(lines.begin(), lines.end(), [&](const LineData& l) { return sameLine(l, line); });
}

} // namespace

TEST(Zorivan5OutputDataPostproc, KindOfDataSet) {
	struct Row {
		const char* name;
		type_t type;
		spaceType_t space;
		std::vector<std::int32_t> nums;
		int postProcType;
		std::size_t columns;
	};
	// {0, 1} is the top row and {3, 1} the right column. For FLUX the numbers are sides, and no
	// element matrix is built. A single element, a spatial mean and a spatial integral all give
	// type 0 with empty matrices.
	const Row rows[] = {
	    {"one row of elements", type_t::FIELD, spaceType_t::SINGLE, {0, 1}, 1, 2},
	    {"one column of elements", type_t::FIELD, spaceType_t::SINGLE, {3, 1}, 1, 1},
	    {"two by two block", type_t::FIELD, spaceType_t::SINGLE, {0, 1, 2, 3}, 2, 2},
	    {"side values", type_t::FLUX, spaceType_t::SINGLE, {0, 1}, 3, 0},
	    {"written without geometry", type_t::FIELD, spaceType_t::SINGLE, {0}, 0, 0},
	    {"spatial mean", type_t::FIELD, spaceType_t::MEAN, {0, 1}, 0, 0},
	    {"spatial integral of sides", type_t::FLUX, spaceType_t::INTEGRAL, {0, 1}, 0, 0},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		Zorivan5OutputData d = sampleField();
		d.m_type = row.type;
		d.m_spaceType = row.space;
		d.m_nums = row.nums;
		std::string errmsg;
		ASSERT_TRUE(d.generatePostprocInfo(errmsg)) << errmsg;
		EXPECT_EQ(d.m_postProcType, row.postProcType);
		EXPECT_EQ(d.m_elementMatrix.size(), row.columns);
		EXPECT_EQ(d.m_numsMatrix.size(), row.columns);
	}
}

TEST(Zorivan5OutputDataPostproc, Failures) {
	const std::string gridTooSmall =
	    "The grid selection obtained from the element geometry is larger than the specified grid ";
	struct Row {
		const char* name;
		type_t type;
		std::vector<std::int32_t> nums;
		std::size_t columns;
		std::size_t rows;
		std::string message;
	};
	// Each row breaks one input: the data type unset, an empty selection or one starting with -1,
	// a number outside the elements 0 to 3, or dx or dy cut below what the selection spans. {0, 2}
	// spans both rows, so a single row height is too few.
	const Row rows[] = {
	    {"type not set", type_t::UNDEFINED, {0, 1}, 2, 2, "Need either field or flux output data type!"},
	    {"no numbers", type_t::FIELD, {}, 2, 2, "Missing data in elements/sides selection vector!"},
	    {"numbers start with -1",
	     type_t::FIELD,
	     {-1},
	     2,
	     2,
	     "Missing data in elements/sides selection vector!"},
	    {"element beyond the table",
	     type_t::FIELD,
	     {0, 4},
	     2,
	     2,
	     "Can't create element matrix, element number 4 in element selection list (NUMS vector) does not "
	     "exist in the grid!"},
	    {"negative element number",
	     type_t::FIELD,
	     {0, -3},
	     2,
	     2,
	     "Can't create element matrix, element number -3 in element selection list (NUMS vector) does not "
	     "exist in the grid!"},
	    {"fewer column widths", type_t::FIELD, {0, 1}, 1, 2, gridTooSmall + "x-widths vector."},
	    {"fewer row heights", type_t::FIELD, {0, 2}, 2, 1, gridTooSmall + "y-widths vector."},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		Zorivan5OutputData d = sampleField();
		d.m_type = row.type;
		d.m_nums = row.nums;
		d.m_grid.m_dx.resize(row.columns);
		d.m_grid.m_dy.resize(row.rows);
		std::string errmsg;
		EXPECT_FALSE(d.generatePostprocInfo(errmsg));
		EXPECT_EQ(errmsg, row.message);
		// Every failure leaves m_postProcType at 4.
		EXPECT_EQ(d.m_postProcType, 4);
	}
}

TEST(Zorivan5OutputDataPostproc, MatricesAndBoundingBox) {
	Zorivan5OutputData d = sampleField();
	d.m_nums = {3, 1}; // the first number lies in the last column and row
	std::string errmsg;
	ASSERT_TRUE(d.generatePostprocInfo(errmsg)) << errmsg;
	// Element 3 lies in column 1, row 1, and element 1 in column 1, row 0. So i spans only 1 and j
	// spans 0 to 1. The column lists them by row, not in the order of m_nums.
	EXPECT_EQ(d.m_iMin, 1u);
	EXPECT_EQ(d.m_iMax, 1u);
	EXPECT_EQ(d.m_jMin, 0u);
	EXPECT_EQ(d.m_jMax, 1u);
	EXPECT_EQ(d.m_elementMatrix, (Matrix{{1, 3}}));
	EXPECT_EQ(d.m_numsMatrix, (Matrix{{1, 3}}));
	// column 1 spans 0.1 .. 0.3 m; rows span the whole height 0.2 m
	EXPECT_DOUBLE_EQ(d.m_xLeft, 0.1);
	EXPECT_DOUBLE_EQ(d.m_xRight, 0.3);
	// 0.2 is the sum of the row heights 0.05 + 0.15, because rows are counted from the top.
	EXPECT_DOUBLE_EQ(d.m_yTop, 0.2);
	EXPECT_EQ(d.m_yBottom, 0.0);

	// a gap in the selection stays -1
	d.m_nums = {0, 3};
	ASSERT_TRUE(d.generatePostprocInfo(errmsg)) << errmsg;
	// Elements 0 (column 0, row 0) and 3 (column 1, row 1) span both columns and rows. The two
	// unselected cells stay -1, and the box now starts at x = 0.
	EXPECT_EQ(d.m_elementMatrix, (Matrix{{0, -1}, {-1, 3}}));
	EXPECT_EQ(d.m_xLeft, 0.0);
}

TEST(Zorivan5OutputDataPostproc, MaterialInterfaceIsAConstructionLineOnly) {
	// brick in column 0, mineral wool in column 1, interface at x = 0.1 m
	Zorivan5OutputData d = sampleField();
	d.m_nums = {0, 1, 2, 3};
	std::string errmsg;
	ASSERT_TRUE(d.generatePostprocInfo(errmsg)) << errmsg;
	const std::vector<LineData> construction = d.constructionLines();
	const std::vector<LineData>& boundary = d.boundaryLines();
	EXPECT_EQ(boundary.size(), 8u); // two segments per edge of the rectangle
	// 10 is the 8 boundary segments plus the two interface segments at x = 0.1.
	EXPECT_EQ(construction.size(), 10u);
	// The interface runs down from y = 0.2 through the row line at 0.15 to 0, one segment per
	// element side.
	for (const LineData& interface : {LineData{0.1, 0.2, 0.1, 0.15}, LineData{0.1, 0.15, 0.1, 0}}) {
		EXPECT_TRUE(holds(construction, interface));
		EXPECT_FALSE(holds(boundary, interface));
	}
	EXPECT_TRUE(holds(boundary, LineData{0, 0.2, 0, 0.15}));
	EXPECT_TRUE(holds(boundary, LineData{0.1, 0.2, 0.3, 0.2}));
	EXPECT_TRUE(holds(boundary, LineData{0.3, 0.15, 0.3, 0}));
	EXPECT_TRUE(holds(boundary, LineData{0, 0, 0.1, 0}));
	// the rows hold the same materials: no line between them
	EXPECT_FALSE(holds(construction, LineData{0, 0.15, 0.1, 0.15}));

	// same material everywhere: construction lines are the boundary
	d.m_elementGeometry[1].m_matNum = 1;
	d.m_elementGeometry[3].m_matNum = 1;
	d.generateConstructionLines();
	EXPECT_EQ(d.m_constructionLines.size(), 8u);
}

TEST(Zorivan5OutputDataPostproc, SelectionIsOutlinedWhereItLies) {
	// elements 1 2 4 5 of a wall of three columns: columns 1 and 2, from x = 0.015 m
	Zorivan5OutputData d;
	std::string errmsg;
	// The arguments are: not header only, an error text, post-processing on, no notification, and
	// the stream reader. With post-processing on, read fills the matrices itself.
	ASSERT_TRUE(d.read(dataFile("relative_humidity_with_geometry.txt"), true, errmsg, true, nullptr, false))
	    << errmsg;
	EXPECT_EQ(d.m_postProcType, 2);
	// The box starts at the left edge of column 1, not at 0, because coordinates are those of the
	// whole wall.
	EXPECT_NEAR(d.m_xLeft, 0.015, 1e-12);
	EXPECT_NEAR(d.m_xRight, 0.495, 1e-12);
	const std::vector<LineData>& boundary = d.boundaryLines();
	ASSERT_EQ(boundary.size(), 8u);
	EXPECT_TRUE(holds(boundary, LineData{0.015, 1, 0.015, 0.5}));
	EXPECT_TRUE(holds(boundary, LineData{0.015, 0.5, 0.015, 0}));
	EXPECT_TRUE(holds(boundary, LineData{0.255, 1, 0.495, 1}));
	EXPECT_TRUE(holds(boundary, LineData{0.495, 0.5, 0.495, 0}));
	// No boundary segment reaches outside the two selected columns.
	for (const LineData& l : boundary) {
		EXPECT_GE(std::min(l.m_x1, l.m_x2), 0.015 - 1e-12);
		EXPECT_LE(std::max(l.m_x1, l.m_x2), 0.495 + 1e-12);
	}
	EXPECT_EQ(d.constructionLines().size(), 8u); // one material: no interfaces
}

TEST(Zorivan5OutputDataPostproc, NoLinesWithoutATwoDimensionalField) {
	for (type_t type : {type_t::FIELD, type_t::FLUX}) {
		SCOPED_TRACE(static_cast<int>(type));
		Zorivan5OutputData d = sampleField();
		d.m_type = type;
		d.m_nums = {0, 1}; // one row for a field
		std::string errmsg;
		ASSERT_TRUE(d.generatePostprocInfo(errmsg)) << errmsg;
		// The stale line shows that generateConstructionLines clears the list before it finds
		// nothing to draw.
		d.m_constructionLines.push_back(LineData{1, 1, 2, 2}); // emptied first
		d.generateConstructionLines();
		EXPECT_TRUE(d.m_constructionLines.empty());
		// Neither a single row of elements nor side values produce boundary lines.
		EXPECT_TRUE(d.boundaryLines().empty());
	}
}

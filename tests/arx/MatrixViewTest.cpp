/*
 * A matrix_view built from columns, rows and a pointer maps view(c, r) to array element c +
 * r*cols, so (2,1) in a 3×2 view is element 5. Writes through the view change the array.
 */
#include <gtest/gtest.h>

#include <vector>

#include "arx/matrix_view.h"

TEST(MatrixView, CellsLieRowByRowInTheArray) {
	std::vector<int> cells(3 * 2);
	for (unsigned int i = 0; i < cells.size(); ++i)
		cells[i] = static_cast<int>(i);
	ARX::matrix_view<int> view(3, 2, cells.data());
	EXPECT_EQ(view.cols(), 3u);
	EXPECT_EQ(view.rows(), 2u);
	EXPECT_EQ(view(0, 0), 0);
	EXPECT_EQ(view(2, 0), 2);
	EXPECT_EQ(view(0, 1), 3);
	EXPECT_EQ(view(2, 1), 5);
	// Writes go into the array itself.
	view(1, 1) = 42;
	EXPECT_EQ(cells[4], 42);
}

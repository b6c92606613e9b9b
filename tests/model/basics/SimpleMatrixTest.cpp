/*
 * Tests simple_matrix. Its constructor takes columns, then rows, then a fill value. at(col, row)
 * checks bounds and throws an ARX::Exception naming the index and the dimensions. operator[]
 * indexes row first, then column. resize keeps the overlapping corner, and copies hold their own
 * cells.
 */
#include <gtest/gtest.h>

#include <string>

#include "arx/Exception.h"
#include "model/basics/simple_matrix.h"
#include "tests/support/Thrown.h"

using ZORIVAN::simple_matrix;
using testing_support::thrown;

TEST(SimpleMatrix, ColumnsFirstThenRows) {
	simple_matrix<int> m(3, 2, -1);
	EXPECT_EQ(m.cols(), 3u);
	EXPECT_EQ(m.rows(), 2u);
	EXPECT_EQ(m.at(2, 1), -1);
	m.at(1, 1) = 7;
	const ZORIVAN::matrix<int>& cm = m;
	EXPECT_EQ(cm.at(1, 1), 7);
	// operator[] takes the row first: m[0][2] is row 0, column 2, which is valid with 3 columns.
	EXPECT_EQ(m[1][1], 7);
	EXPECT_EQ(m[0][2], -1);
}

TEST(SimpleMatrix, OutOfRangeAccessThrows) {
	simple_matrix<int> m(3, 2, -1);
	const simple_matrix<int>& cm = m;
	struct Row {
		unsigned int col, row;
		const char* message;
	};
	const Row rows[] = {
		{3, 0, "Matrix index [3,0] out of range! Matrix dimensions are [3,2]."},
		{0, 2, "Matrix index [0,2] out of range! Matrix dimensions are [3,2]."},
		{static_cast<unsigned int>(-1), 0,
		 "Matrix index [4294967295,0] out of range! Matrix dimensions are [3,2]."},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.message);
		ARX::Exception ex = thrown([&] { m.at(r.col, r.row); });
		EXPECT_STREQ(ex.what(), r.message);
		// The const and non-const overloads report different locations but the same message.
		EXPECT_EQ(ex.location(), "[ARX::simple_matrix::at() ]");
		ex = thrown([&] { cm.at(r.col, r.row); });
		EXPECT_STREQ(ex.what(), r.message);
		EXPECT_EQ(ex.location(), "[ARX::simple_matrix::at() const]");
	}
}

TEST(SimpleMatrix, NoColumnsMeansNoCells) {
	// Zero columns with two rows still reports two rows, yet every cell access throws.
	simple_matrix<int> m(0, 2, 5);
	EXPECT_EQ(m.rows(), 2u);
	EXPECT_THROW(m.at(0, 0), ARX::Exception);
	simple_matrix<int> empty(0, 0, 5);
	EXPECT_THROW(empty.at(0, 0), ARX::Exception);
}

TEST(SimpleMatrix, ResizeKeepsTheOverlappingCorner) {
	int a = 1, b = 2, c = 3, d = 4, e = 5;
	// Pointer cells make newly added cells visible as nullptr, distinct from the fill value &e.
	// Going from 3x2 to 2x4 keeps the cells with column < 2 and row < 2.
	simple_matrix<const int*> m(3, 2, &e);
	m.at(0, 0) = &a;
	m.at(1, 0) = &b;
	m.at(0, 1) = &c;
	m.at(1, 1) = &d;
	m.resize(2, 4);
	EXPECT_EQ(m.cols(), 2u);
	EXPECT_EQ(m.rows(), 4u);
	EXPECT_EQ(m.at(0, 0), &a);
	EXPECT_EQ(m.at(1, 0), &b);
	EXPECT_EQ(m.at(0, 1), &c);
	EXPECT_EQ(m.at(1, 1), &d);
	for (unsigned int row = 2; row < 4; ++row)
		for (unsigned int col = 0; col < 2; ++col)
			EXPECT_EQ(m.at(col, row), nullptr);
	EXPECT_THROW(m.at(2, 0), ARX::Exception);
	// Growing again brings back value-initialised cells, not the dropped ones.
	m.resize(3, 1);
	EXPECT_EQ(m.at(2, 0), nullptr);
	EXPECT_EQ(m.at(1, 0), &b);
	EXPECT_THROW(m.at(0, 1), ARX::Exception);
}

TEST(SimpleMatrix, CopiesOwnTheirCells) {
	simple_matrix<int> m(2, 2, 0);
	simple_matrix<int> copy = m;
	copy.at(0, 0) = 9;
	EXPECT_EQ(m.at(0, 0), 0);
	// math_vector is built from a size and a fill value.
	ZORIVAN::math_vector<double> v(3, 1.5);
	EXPECT_EQ(v.size(), 3u);
}

#include <gtest/gtest.h>

#include <vector>

#include "model/basics/ZorElement.h"
#include "model/basics/ZorSide.h"

using ZORIVAN::ZorElement;
using ZORIVAN::ZorSide;

TEST(ZorElement, DefaultsMarkEverythingUnset) {
	const ZorElement e;
	EXPECT_EQ(e.gridPos.x, -1);
	EXPECT_EQ(e.gridPos.y, -1);
	EXPECT_EQ(e.number, -1);
	for (int partner : {e.lwPartnerLeft, e.lwPartnerRight, e.lwPartnerTop, e.lwPartnerBottom})
		EXPECT_EQ(partner, -1);
	for (const ZorSide* side : {e.sideLeft, e.sideRight, e.sideTop, e.sideBottom})
		EXPECT_EQ(side, nullptr);
	EXPECT_EQ(e.material, nullptr);
	for (double v : {e.dx, e.dy, e.dz, e.xCenter, e.yCenter, e.volume})
		EXPECT_EQ(v, -1);
	EXPECT_TRUE(e.initialConds.empty());
	EXPECT_TRUE(e.fieldConds.empty());
	EXPECT_TRUE(e.boundaryConds.empty());
	EXPECT_EQ(e.left(), nullptr);
	EXPECT_EQ(e.right(), nullptr);
	EXPECT_EQ(e.top(), nullptr);
	EXPECT_EQ(e.bottom(), nullptr);
}

TEST(ZorSide, DefaultsMarkEverythingUnset) {
	const ZorSide s;
	EXPECT_EQ(s.gridPos.x, -1);
	EXPECT_EQ(s.gridPos.y, -1);
	EXPECT_EQ(s.number, -1);
	EXPECT_FALSE(s.horizontal);
	EXPECT_EQ(s.firstElement, nullptr);
	EXPECT_EQ(s.secondElement, nullptr);
	for (double v : {s.xCenter, s.yCenter, s.firstWeight, s.secondWeight, s.invDistance, s.area})
		EXPECT_EQ(v, -1);
	EXPECT_TRUE(s.boundaryConds.empty());
	EXPECT_TRUE(s.contactConds.empty());
}

namespace {

/// A grid of 2 columns and 2 rows, all four cells used, linked the way the
/// calculation set-up links them: the outer faces of the left column and of
/// the top row carry boundary sides, the right and bottom outer faces none.
///
///   line 0   s0  s1        (boundary sides above row 0)
///        e0 | e1           s4: line 0, row 0 (boundary); s5: e0|e1
///   line 1   s2  s3        (inner horizontal sides)
///        e2 | e3           s6: line 0, row 1 (boundary); s7: e2|e3
struct LinkedGrid {
	std::vector<ZorElement> elements = std::vector<ZorElement>(4);
	std::vector<ZorSide> sides = std::vector<ZorSide>(8);

	LinkedGrid() {
		for (int i = 0; i < 4; ++i) {
			elements[i].number = i;
			elements[i].gridPos = ARX::point2D<int>(i % 2, i / 2);
		}
		// horizontal sides: first element above, second below
		link(0, true, nullptr, &elements[0]);
		link(1, true, nullptr, &elements[1]);
		link(2, true, &elements[0], &elements[2]);
		link(3, true, &elements[1], &elements[3]);
		// vertical sides: first element left, second right
		link(4, false, nullptr, &elements[0]);
		link(5, false, &elements[0], &elements[1]);
		link(6, false, nullptr, &elements[2]);
		link(7, false, &elements[2], &elements[3]);
	}

	void link(int n, bool horizontal, ZorElement* first, ZorElement* second) {
		ZorSide& s = sides[n];
		s.number = n;
		s.horizontal = horizontal;
		s.firstElement = first;
		s.secondElement = second;
		if (first)
			(horizontal ? first->sideBottom : first->sideRight) = &s;
		if (second)
			(horizontal ? second->sideTop : second->sideLeft) = &s;
	}
};

} // namespace

TEST(ZorElement, NeighboursAcrossLinkedSides) {
	LinkedGrid g;
	ZorElement* e = g.elements.data();
	struct Case {
		int element;
		ZorElement* left;
		ZorElement* right;
		ZorElement* top;
		ZorElement* bottom;
	};
	// boundary sides on the left and top give null, missing sides on the
	// right and bottom too
	const Case cases[] = {
	    {0, nullptr, &e[1], nullptr, &e[2]},
	    {1, &e[0], nullptr, nullptr, &e[3]},
	    {2, nullptr, &e[3], &e[0], nullptr},
	    {3, &e[2], nullptr, &e[1], nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.element);
		const ZorElement& el = e[c.element];
		EXPECT_EQ(el.left(), c.left);
		EXPECT_EQ(el.right(), c.right);
		EXPECT_EQ(el.top(), c.top);
		EXPECT_EQ(el.bottom(), c.bottom);
	}
	// the corner element has boundary sides on its left and top faces
	ASSERT_NE(e[0].sideLeft, nullptr);
	ASSERT_NE(e[0].sideTop, nullptr);
	EXPECT_EQ(e[0].sideLeft->secondElement, &e[0]);
	EXPECT_EQ(e[0].sideTop->secondElement, &e[0]);
	// no side on the outer right face of the right column
	EXPECT_EQ(e[1].sideRight, nullptr);
}

TEST(ZorElement, RemoveSidesUnlinksOnlyTheSides) {
	LinkedGrid g;
	ZorElement& e = g.elements[0];
	e.dx = 0.1;
	e.lwPartnerRight = 1;
	e.removeSides();
	for (const ZorSide* side : {e.sideLeft, e.sideRight, e.sideTop, e.sideBottom})
		EXPECT_EQ(side, nullptr);
	EXPECT_EQ(e.right(), nullptr);
	EXPECT_EQ(e.bottom(), nullptr);
	EXPECT_EQ(e.dx, 0.1);
	EXPECT_EQ(e.lwPartnerRight, 1);
	EXPECT_EQ(e.number, 0);
	// the neighbours still know the element through their own sides
	EXPECT_EQ(g.elements[1].left(), &e);
}

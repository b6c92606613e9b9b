/*
 * Tests for the point2D and rectangle templates. rectangle::output writes left, top, right and
 * bottom separated by single spaces, using the stream's current format, and returns that stream.
 * set stores the four values in that order without sorting them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "arx/point2D.h"
#include "arx/rectangle.h"

using ARX::point2D;
using ARX::rectangle;

TEST(Geometry, RectangleOutput) {
	rectangle<int> ri;
	ri.set(-1, 0, 5, 7);
	std::ostringstream si;
	// Returning the same stream lets output be chained with other writes.
	EXPECT_EQ(&ri.output(si), &si);
	EXPECT_EQ(si.str(), "-1 0 5 7");

	rectangle<double> rd;
	rd.set(0.5, 1, 2.25, 3);
	std::ostringstream sd;
	rd.output(sd);
	EXPECT_EQ(sd.str(), "0.5 1 2.25 3");

	// Real coordinates follow the stream's current settings.
	std::ostringstream sf;
	sf.setf(std::ios_base::fixed);
	sf.precision(1);
	rd.output(sf);
	EXPECT_EQ(sf.str(), "0.5 1.0 2.2 3.0");

	rectangle<unsigned int> ru;
	std::ostringstream su;
	ru.output(su);
	// A default rectangle has all four coordinates at zero.
	EXPECT_EQ(su.str(), "0 0 0 0");
}

TEST(Geometry, RectangleKeepsCoordinatesAsGiven) {
	rectangle<int> r;
	r.set(9, 8, 1, 2); // no ordering is imposed
	EXPECT_EQ(r.left, 9);
	EXPECT_EQ(r.top, 8);
	EXPECT_EQ(r.right, 1);
	EXPECT_EQ(r.bottom, 2);
	rectangle<int> copy(r);
	EXPECT_EQ(copy.left, 9);
	EXPECT_EQ(copy.bottom, 2);
}

TEST(Geometry, Point2D) {
	point2D<int> p;
	// A default point lies at the origin.
	EXPECT_EQ(p.x, 0);
	EXPECT_EQ(p.y, 0);
	point2D<int> q(3, -4);
	EXPECT_EQ(q.x, 3);
	EXPECT_EQ(q.y, -4);
}

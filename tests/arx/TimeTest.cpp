/*
 * Checks the arithmetic rules of ARX::Time: how constructors and setters normalise or reject a
 * year and seconds, how adding and subtracting move whole years, and how a Time splits into date
 * or clock parts. A year counts 31536000 s throughout. An invalid Time has year -1000000 and
 * seconds 0, which expectInvalid checks together with isValid. Constructors turn bad input into
 * that state, while the date and seconds setters throw and leave the object unchanged.
 */
#include <gtest/gtest.h>

#include "tests/support/Thrown.h"

#include <cmath>
#include <limits>

#include "arx/Exception.h"
#include "arx/Time.h"

using testing_support::expectThrow;
using ARX::Time;

namespace {

const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

void expectInvalid(const Time& t) {
	EXPECT_EQ(t.m_year, -1000000);
	EXPECT_EQ(t.m_seconds, 0);
	EXPECT_FALSE(t.isValid());
}

} // namespace

TEST(Time, DefaultIsInvalidAndYearAloneDecidesValidity) {
	expectInvalid(Time());
	Time t(0, 12345.0);
	EXPECT_TRUE(t.isValid());
	t.m_year = -1000000;
	EXPECT_FALSE(t.isValid());
}

TEST(Time, TwoPartConstructorBorrowsWholeYears) {
	struct Row { int year; double seconds; int expYear; double expSeconds; };
	// Negative seconds borrow whole years until they are no longer negative: -31536001 s on 2000
	// borrow two years, leaving 63072000 - 31536001 = 31535999 s in 1998. Fractions are kept, so
	// -0.25 s leaves 31535999.75.
	const Row rows[] = {
		{2000, -1.0, 1999, 31535999},
		{2000, -31536001.0, 1998, 31535999},
		{2000, -31536000.0, 1999, 0},
		{2000, -0.25, 1999, 31535999.75},
		{2000, 40000000.0, 2000, 40000000}, // a year or more is kept as it is
		{0, 0.0, 0, 0},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.seconds);
		Time t(r.year, r.seconds);
		EXPECT_EQ(t.m_year, r.expYear);
		EXPECT_DOUBLE_EQ(t.m_seconds, r.expSeconds);
	}
}

TEST(Time, NonFiniteOrHugeSecondsGiveInvalidTime) {
	// Each listed value, down to a magnitude of 1e17, makes the Time invalid both in the
	// constructor and through +=.
	const double values[] = {NaN, INF, -INF, 1e300, -1e300, 1e17, -1e17};
	for (double v : values) {
		SCOPED_TRACE(v);
		expectInvalid(Time(2000, v));
		Time t(2000, 10.0);
		t += v;
		expectInvalid(t);
	}
	// the years borrowed must stay within the range of the year
	expectInvalid(Time(std::numeric_limits<int>::min(), -1.0));
	// From the highest year, a full year of seconds is rejected while one second less is accepted.
	expectInvalid(Time(std::numeric_limits<int>::max(), 31536000.0));
	EXPECT_TRUE(Time(std::numeric_limits<int>::max(), 31535999.0).isValid());
}

TEST(Time, ClockConstructorAndSetter) {
	// The parts are summed into year 0: 23 * 3600 + 59 * 60 + 59 = 86399.
	Time t(23u, 59u, 59u);
	EXPECT_EQ(t.m_year, 0);
	EXPECT_EQ(t.m_seconds, 86399);
	expectInvalid(Time(24u, 0u, 0u));

	Time s(2000, 500.0);
	s.set(24u, 0u, 0u);
	EXPECT_FALSE(s.isValid());
	EXPECT_EQ(s.m_seconds, 500); // rejected values keep the seconds
	// The rejected set left the year invalid, so the year is restored before the next calls are
	// checked.
	s.m_year = 2000;
	s.set(0u, 60u, 0u);
	EXPECT_FALSE(s.isValid());
	s.set(0u, 0u, 60u);
	EXPECT_FALSE(s.isValid());
	EXPECT_EQ(s.m_seconds, 500);
}

TEST(Time, FourPartConstructor) {
	struct Row { int year; unsigned month, day; double seconds; double expSeconds; };
	// Months and days are indexes from zero, and the days of earlier months are added: month 11,
	// day 30 is day 334 + 30 = 364, so 364 * 86400 + 86399.5 = 31535999.5 s.
	const Row rows[] = {
		{2001, 11, 30, 86399.5, 31535999.5},
		{2001, 0, 0, 0.0, 0},
		{2001, 1, 31, 0.0, 5356800}, // day index 31 of February lands on 4 March
		{2001, 1, 30, 0.0, 5270400},
		{2001, 0, 0, -10.0, -10}, // negative seconds of the day are accepted
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.expSeconds);
		Time t(r.year, r.month, r.day, r.seconds);
		EXPECT_EQ(t.m_year, r.year);
		EXPECT_DOUBLE_EQ(t.m_seconds, r.expSeconds);
	}
	int year;
	unsigned month, day;
	double sec;
	// January's 31 days plus day index 31 make day 62 of 2001, which decomposes to month index 2
	// with day index 3.
	Time(2001, 1, 31, 0.0).decomposeDate(year, month, day, sec);
	EXPECT_EQ(month, 2u);
	EXPECT_EQ(day, 3u);
}

TEST(Time, FourPartSetterChecksEverythingBeforeChanging) {
	struct Row { unsigned month, day; double seconds; const char* what; };
	// Month 12 or more, day index 32 or more, and seconds outside one day or not finite each
	// throw, and the message names the first check that fails.
	const Row rows[] = {
		{12, 0, 0.0, "Invalid month"},
		{12, 32, 1e6, "Invalid month"}, // the first failing test reports
		{0, 32, 0.0, "Invalid day"},
		{0, 0, 86400.0, "Invalid seconds"},
		{0, 0, NaN, "Invalid seconds"},
		{0, 0, -INF, "Invalid seconds"},
		{0, 0, -1e300, "Invalid seconds"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.what);
		expectInvalid(Time(2001, r.month, r.day, r.seconds)); // the constructor never throws
		Time t(1990, 77.0);
		expectThrow([&] { t.set(2001, r.month, r.day, r.seconds); }, r.what, "[Time::set]");
		EXPECT_EQ(t.m_year, 1990); // not even the year is taken
		EXPECT_EQ(t.m_seconds, 77);
	}
}

TEST(Time, SimpleSettersRejectNegativeAndNonFiniteSeconds) {
	// Each overload names itself in the exception location, and no rejected call changes the Time.
	Time t(1990, 77.0);
	expectThrow([&] { t.set(-1.0); }, "Seconds cannot be negative.", "[Time::set(double seconds)]");
	expectThrow([&] { t.set(2000, -1.0); }, "Seconds cannot be negative.", "[Time::set(int year, double sec)]");
	expectThrow([&] { t.set(NaN); }, "Invalid seconds", "[Time::set(double seconds)]");
	expectThrow([&] { t.set(2000, INF); }, "Invalid seconds", "[Time::set(int year, double sec)]");
	expectThrow([&] { t.set(2000, 1e300); }, "Invalid seconds", "[Time::set(int year, double sec)]");
	EXPECT_EQ(t.m_year, 1990);
	EXPECT_EQ(t.m_seconds, 77);

	t.set(2000, 40000000.0); // stored without normalisation
	EXPECT_EQ(t.m_year, 2000);
	EXPECT_EQ(t.m_seconds, 40000000);
	// The one-argument set also resets the year to 0.
	t.set(5.5);
	EXPECT_EQ(t.m_year, 0);
	EXPECT_EQ(t.m_seconds, 5.5);
}

TEST(Time, AddingSeconds) {
	Time t(2000, 100.0);
	t += 31536000.0; // no upward carry
	EXPECT_EQ(t.m_year, 2000);
	EXPECT_EQ(t.m_seconds, 31536100);
	// 31536100 - 31536200 = -100 s, which borrows a year and is stored as 31535900 s of 1999.
	t += -31536200.0;
	EXPECT_EQ(t.m_year, 1999);
	EXPECT_EQ(t.m_seconds, 31535900);
}

TEST(Time, Differences) {
	struct Row { int y1; double s1; int y2; double s2; int expYear; double expSeconds; };
	// The result comes from the total seconds between both Times. In these rows a remainder of a
	// whole year stays in the seconds, so exactly two years give 1 year and 31536000 s, while two
	// years and 5 s give 2 years and 5 s.
	const Row rows[] = {
		{2001, 10, 2000, 31535990, 0, 20},
		{2001, 0, 2000, 0, 0, 31536000},     // exactly one year stays 0 years
		{2002, 0, 2000, 0, 1, 31536000},
		{2002, 5, 2000, 0, 2, 5},
		{2000, 31536005, 2001, 0, 0, 5},    // seconds beyond a year count
		{2003, 100, 2001, 31535900, 1, 200},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.expSeconds);
		Time a, b;
		a.m_year = r.y1;
		a.m_seconds = r.s1;
		b.m_year = r.y2;
		b.m_seconds = r.s2;
		a -= b;
		EXPECT_EQ(a.m_year, r.expYear);
		EXPECT_DOUBLE_EQ(a.m_seconds, r.expSeconds);
	}
	// Subtracting a later Time leaves a negative difference, which makes the result invalid.
	Time early(2000, 31535990.0);
	early -= Time(2001, 10.0);
	expectInvalid(early);

	// secondsUntil counts from this Time to the argument and may be negative: 1999 lies 31536000 +
	// 10 s before second 10 of 2000.
	EXPECT_EQ(Time(2000, 10.0).secondsUntil(Time(1999, 0.0)), -31536010);
	EXPECT_EQ(Time(1999, 0.0).secondsUntil(Time(2001, 5.0)), 2 * 31536000.0 + 5);
	// year difference of the extreme years does not overflow
	Time lo(std::numeric_limits<int>::min(), 0.0), hi(std::numeric_limits<int>::max(), 0.0);
	EXPECT_DOUBLE_EQ(lo.secondsUntil(hi), 4294967295.0 * 31536000);
	hi -= lo;
	expectInvalid(hi); // 2^32 - 1 years do not fit the year
}

TEST(Time, DecomposeDate) {
	struct Row { int year; double seconds; int expYear; unsigned month, day; double expSeconds; };
	// The parts are normalised: 31536000 s on year 5 are 1 January of year 6, 2678399.25 s are 30
	// full January days plus 86399.25 s, and -1 s falls on 31 December of year 4.
	const Row rows[] = {
		{5, 31536000, 6, 0, 0, 0},
		{5, 2678399.25, 5, 0, 30, 86399.25},
		{5, 2678400, 5, 1, 0, 0},
		{5, 31535999.5, 5, 11, 30, 86399.5},
		{5, 3 * 31536000.0 + 86400, 8, 0, 1, 0},
		{5, -1, 4, 11, 30, 86399}, // negative seconds lie in the year before
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.seconds);
		Time t;
		t.m_year = r.year;
		t.m_seconds = r.seconds;
		int year;
		unsigned month, day;
		double sec;
		t.decomposeDate(year, month, day, sec);
		EXPECT_EQ(year, r.expYear);
		EXPECT_EQ(month, r.month);
		EXPECT_EQ(day, r.day);
		EXPECT_DOUBLE_EQ(sec, r.expSeconds);
	}
}

TEST(Time, TimeOfDayParts) {
	struct Row { double seconds; unsigned day, hour, minute, second; };
	// Days count from zero without wrapping at a year, and fractions are truncated, so 5e9 s are
	// 57870 days and 32000 s, or 8 h 53 min 20 s. The single-part accessors must agree with
	// decomposeTOY.
	const Row rows[] = {
		{90061.7, 1, 1, 1, 1},
		{0, 0, 0, 0, 0},
		{86399.99, 0, 23, 59, 59},
		{31536000.0 + 3600, 365, 1, 0, 0}, // days are not limited to one year
		{5e9, 57870, 8, 53, 20},           // beyond 2^32 s: no wrap-around
		{-1, 364, 23, 59, 59},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.seconds);
		Time t;
		t.m_year = 0;
		t.m_seconds = r.seconds;
		unsigned d, h, m, s;
		t.decomposeTOY(d, h, m, s);
		EXPECT_EQ(d, r.day);
		EXPECT_EQ(h, r.hour);
		EXPECT_EQ(m, r.minute);
		EXPECT_EQ(s, r.second);
		EXPECT_EQ(t.hour(), r.hour);
		EXPECT_EQ(t.minute(), r.minute);
		EXPECT_EQ(t.seconds(), r.second);
	}
}

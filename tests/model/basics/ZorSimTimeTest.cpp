/*
 * Tests the simulation time. set() turns a year plus a zero-based month, day and seconds into
 * seconds since the start of that year, and decompose() and the text forms turn them back. Years
 * have 365 days, and a day index past the month's end runs on into later months.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/basics/ZorSimTime.h"

using ZORIVAN::ZorSimTime;

namespace {

struct Parts {
	unsigned int year, month, day, seconds;
};

Parts decomposed(const ZorSimTime& t) {
	Parts p{};
	t.decompose(p.year, p.month, p.day, p.seconds);
	return p;
}

} // namespace

TEST(ZorSimTime, SetFromCalendarDate) {
	ZorSimTime t;
	t.set(2000, 0, 0, 0);
	EXPECT_EQ(t.m_year, 2000);
	EXPECT_EQ(t.m_seconds, 0.0);
	t.set(2000, 11, 30, 86399);
	// 365 × 86400 = 31536000, so the last second of day index 30 in month 11 is one less.
	EXPECT_EQ(t.m_seconds, 31536000.0 - 1);
	// Day index 30 of February: 31 + 30 days, which is 3 March.
	t.set(2000, 1, 30, 0);
	EXPECT_EQ(t.m_seconds, 61 * 86400.0);
	Parts p = decomposed(t);
	EXPECT_EQ(p.year, 2000u);
	EXPECT_EQ(p.month, 2u);
	EXPECT_EQ(p.day, 2u);
	EXPECT_EQ(p.seconds, 0u);
}

TEST(ZorSimTime, MonthOutOfRangeThrowsAndChangesNothing) {
	// The constructor takes the year and the seconds directly.
	ZorSimTime t(5, 100);
	try {
		t.set(2000, 12, 0, 0);
		ADD_FAILURE() << "no exception";
	}
	catch (const std::out_of_range& ex) {
		// The month is checked before anything is stored, so year and seconds keep 5 and 100.
		EXPECT_STREQ(ex.what(), "[ZorSimTime::set]  Month out of range!");
	}
	EXPECT_EQ(t.m_year, 5);
	EXPECT_EQ(t.m_seconds, 100.0);
}

TEST(ZorSimTime, LargeDayIndexDoesNotWrap) {
	// 49711 days * 86400 s exceed 2^32.
	ZorSimTime t;
	t.set(0, 0, 49711, 0);
	EXPECT_EQ(t.m_seconds, 49711.0 * 86400.0);
	Parts p = decomposed(t);
	// 49711 days = 136 years of 365 days and 71 days (13 March).
	EXPECT_EQ(p.year, 136u);
	EXPECT_EQ(p.month, 2u);
	// 49711 − 136 × 365 = 71 days, and 71 − 31 − 28 = 12 leaves day index 12 of month index 2.
	EXPECT_EQ(p.day, 12u);
}

TEST(ZorSimTime, Decompose) {
	struct Row {
		double seconds;
		Parts expected;
	};
	// Fractions of a second are truncated: 3661.5 seconds into the day gives 3661.
	const Row rows[] = {
		{31536000.0, {1, 0, 0, 0}},
		{86400 + 3600 + 60 + 1.5, {0, 0, 1, 3661}},
		// December takes whatever remains of the year.
		{31536000.0 - 0.5, {0, 11, 30, 86399}},
		{(31 + 28) * 86400.0, {0, 2, 0, 0}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.seconds);
		Parts p = decomposed(ZorSimTime(0, r.seconds));
		EXPECT_EQ(p.year, r.expected.year);
		EXPECT_EQ(p.month, r.expected.month);
		EXPECT_EQ(p.day, r.expected.day);
		EXPECT_EQ(p.seconds, r.expected.seconds);
	}
}

TEST(ZorSimTime, Texts) {
	ZorSimTime t(0, 86400 + 3600 + 60 + 1.5);
	// Day and month are printed one-based, so day index 1 of month 0 shows as "02.01", and year 0
	// shows as "00".
	EXPECT_EQ(t.shortString(), "02.01.00  1:01:01");
	EXPECT_EQ(ZorSimTime(0, 0).fullString(), " 1 Jan 0   0:00:00");
	ZorSimTime march;
	march.set(2000, 1, 30, 12 * 3600);
	EXPECT_EQ(march.fullString(), " 3 Mar 2000  12:00:00");
}

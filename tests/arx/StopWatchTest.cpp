/*
 * Tests StopWatch, which measures milliseconds from its start stamp to the clock's current stamp
 * or, once stopped, to its stop stamp. The fixture injects a clock lambda, so each test sets the
 * time by hand. The interval checks, the elapsed texts of diff_str and the unit choices of Time
 * are compared against rows of expected results.
 */
#include <gtest/gtest.h>

#include "arx/Exception.h"
#include "arx/StopWatch.h"
#include "arx/Time.h"

using ARX::StopWatch;
using ARX::Time;

namespace {

/// A stop watch on a hand-driven clock: set `now` to where the time should be.
class StopWatchTest : public ::testing::Test {
protected:
	// Declared before watch, so it is already set when the watch reads its start stamp at
	// construction.
	StopWatch::TimeStamp now{1700000000, 250000};
	StopWatch watch{[this] { return now; }};

	/// Moves the clock back to the first stamp and restarts the watch there.
	void restart() {
		now = StopWatch::TimeStamp{1700000000, 250000};
		watch.start();
	}
	/// Moves the clock to `ms` milliseconds after the first stamp.
	void elapse(double ms) {
		// Counting in whole microseconds keeps the split exact: 1234.567 ms adds 1234567 µs,
		// giving one more second and 484567 µs.
		long long us = 1700000000LL * 1000000 + 250000 + static_cast<long long>(ms * 1000);
		now = StopWatch::TimeStamp{us / 1000000, us % 1000000};
	}
};

} // namespace

TEST_F(StopWatchTest, DifferenceRunningAndStopped) {
	elapse(1234.567);
	EXPECT_DOUBLE_EQ(watch.difference(), 1234.567);
	elapse(2000);
	EXPECT_DOUBLE_EQ(watch.stop(), 2000);
	elapse(5000);
	// Once stopped, difference measures to the stop stamp; a further stop takes a new stamp.
	EXPECT_DOUBLE_EQ(watch.difference(), 2000); // stopped: the stop stamp counts
	EXPECT_DOUBLE_EQ(watch.stop(), 5000);       // a new stop stamp
	restart();
	EXPECT_DOUBLE_EQ(watch.difference(), 0);
	now.seconds += 3;
	EXPECT_DOUBLE_EQ(watch.difference(), 3000);
}

TEST_F(StopWatchTest, IntervalsAdvanceOnePerTrueResult) {
	struct Step { double seconds; bool expected; };
	// The results fit an interval of 15 s. Each true moves the next boundary on by one interval,
	// not up to now, so at 100 s the watch answers true four times (past 45, 60, 75 and 90) and
	// then false, since the boundary is 105.
	const Step steps[] = {{14, false}, {16, true}, {20, false}, {31, true},
						  {100, true}, {100, true}, {100, true}, {100, true}, {100, false}};
	for (const Step& s : steps) {
		SCOPED_TRACE(s.seconds);
		elapse(s.seconds * 1000);
		EXPECT_EQ(watch.intervalCompleted(), s.expected);
	}
	// start() restarts the bookkeeping, the length stays
	watch.setIntervalLength(10);
	restart();
	elapse(10000);
	EXPECT_FALSE(watch.intervalCompleted()); // strictly more than one interval
	elapse(10001);
	EXPECT_TRUE(watch.intervalCompleted());
}

TEST_F(StopWatchTest, ZeroIntervalIsCompletedWheneverTimeHasPassed) {
	watch.setIntervalLength(0);
	// With length 0, no elapsed time means not completed; once time has passed every call is true,
	// because the boundary does not move.
	EXPECT_FALSE(watch.intervalCompleted());
	elapse(1);
	EXPECT_TRUE(watch.intervalCompleted());
	EXPECT_TRUE(watch.intervalCompleted());
}

TEST_F(StopWatchTest, ElapsedTexts) {
	struct Row { double ms; const char* text; const char* width10; };
	// Below one second whole milliseconds are cut down (999.6 gives 999); minutes and hours carry
	// six decimals, but only three when a width is given; a negative time stays in ms.
	const Row rows[] = {
		{250, "250 ms", "    250 ms"},
		{999.6, "999 ms", "    999 ms"},
		{1000, "1.000 s", "   1.000 s"},
		{12345, "12.345 s", "  12.345 s"},
		{60000, "1.000000 min", " 1.000 min"},
		{75000, "1.250000 min", " 1.250 min"},
		{150000, "2.500000 min", " 2.500 min"},
		{3600000, "1.000000 h", "   1.000 h"},
		{4500000, "1.250000 h", "   1.250 h"},
		{-5000, "-5000 ms", "  -5000 ms"}, // clock set back
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		elapse(r.ms);
		watch.stop();
		EXPECT_EQ(watch.diff_str(), r.text);
		EXPECT_EQ(watch.diff_str(10), r.width10);
		restart();
	}
	elapse(250);
	// A width smaller than the text neither pads nor cuts it.
	EXPECT_EQ(watch.diff_str(2), "250 ms"); // no room: no padding
	EXPECT_EQ(watch.diff_str(4), "250 ms");
}

TEST(StopWatch, SystemClockRuns) {
	StopWatch w;
	EXPECT_GE(w.difference(), 0);
	StopWatch::TimeStamp a = StopWatch::systemClock();
	EXPECT_GT(a.seconds, 0);
	EXPECT_GE(a.microseconds, 0);
	EXPECT_LT(a.microseconds, 1000000);
}

TEST(TimeDifference, LargestFittingUnit) {
	struct Row { double seconds; const char* text; };
	// 59.9996 s rounds to "60.000 s" without switching to minutes, and 63072000 s is two years of
	// 365 days.
	const Row rows[] = {
		{5, " 5.000 s"},        {30, "30.000 s"},        {59.9996, "60.000 s"}, {60, " 1.000 min"},
		{90, " 1.500 min"},     {7200, " 2.000 h"},      {172800, " 2.000 d"},  {63072000, " 2.000 a"},
		{1e9, "31.710 a"},      {-5, "-5.000 s"},        {0.0005, " 0.001 s"},  {1e12, "31709.792 a"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		EXPECT_EQ(Time::format_time_difference(r.seconds), r.text);
	}
}

TEST(TimeDifference, SuitableUnits) {
	struct Row { double seconds; const char* unit; const char* speed; };
	// The rows bracket the switches: 1 s still gives ms, 180 s gives s but 181 s gives min, 1801 s
	// h, 43201 s d, and 15552000 s d but one second more a; negative times fall to ms.
	const Row rows[] = {
		{1.0, "ms", "s/s"},        {1.5, "s", "s/s"},         {100.0, "s", "s/s"},
		{180.0, "s", "s/s"},       {181.0, "min", "min/s"},   {1801.0, "h", "h/s"},
		{43201.0, "d", "d/s"},     {15552000.0, "d", "d/s"},  {15552001.0, "a", "a/s"},
		{-3.0, "ms", "s/s"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.seconds);
		EXPECT_STREQ(Time::suitableTimeUnit(r.seconds), r.unit);
		EXPECT_STREQ(Time::suitableSpeedUnit(r.seconds), r.speed);
	}
}

TEST(TimeDifference, NamedUnit) {
	struct Row { double seconds; const char* unit; const char* text; };
	const Row rows[] = {
		{90, "min", " 1.500 min"},
		{90, "s", "90.000 s   "},
		{7200, "h", " 2.000 h   "},
		{172800, "d", " 2.000 d   "},
		{1.5, "ms", "1500.000 ms  "},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		// The flag does not change these texts, and a short unit name is followed by spaces.
		EXPECT_EQ(Time::format_time_difference(r.seconds, r.unit, false), r.text);
		EXPECT_EQ(Time::format_time_difference(r.seconds, r.unit, true), r.text);
	}
	try {
		Time::format_time_difference(90, "xyz", false);
		ADD_FAILURE() << "no exception";
	}
	catch (ARX::Exception& ex) {
		EXPECT_STREQ(ex.what(), "Unit 'xyz' not found.");
	}
	// a unit of another quantity cannot be related to seconds
	EXPECT_THROW(Time::format_time_difference(90, "m", false), ARX::Exception);
}

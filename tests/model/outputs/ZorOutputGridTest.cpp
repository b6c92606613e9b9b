/*
 * Checks ZorOutputGrid from its text block to the output times a solver asks for. A grid is read
 * from NAME and INTERVAL lines, where each interval is a duration and a step size with units.
 * prepareCalculation must then run: it refuses inconsistent intervals and turns the durations into
 * interval end times. Only after that does nextOutputTime answer. It takes the time it last
 * returned, or any integrator time, and yields the next output ahead of it, stopping at the last
 * interval end. Writing back as text or XML, clearing, and counting the outputs in a time span are
 * checked as well.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"
#include "arx/xml/XmlPrinter.h"
#include "model/outputs/ZorOutputGrid.h"

using testing_support::CaptureMessages;
using testing_support::thrown;
using ZORIVAN::ZorOutputGrid;

namespace {

// Times are in seconds, the base unit the grid stores its values in.
const double HOUR = 3600;
const double DAY = 86400;

// NAME = g is prepended so that every refusal names grid 'g'. read has to come before
// prepareCalculation, which fixes the end times from the durations and tEnd.
ZorOutputGrid grid(const std::string& intervals, double tEnd) {
	ZorOutputGrid g;
	g.read("NAME = g\n" + intervals);
	g.prepareCalculation(tEnd);
	return g;
}

/// The output times as the solver asks for them: first from one second
/// before the start, then each time from the time last returned.
std::vector<double> outputTimes(ZorOutputGrid& g, unsigned int count) {
	std::vector<double> times;
	// Starting below zero makes the first call return the output at time 0 itself.
	double t = -1;
	for (unsigned int i = 0; i < count; ++i) {
		t = g.nextOutputTime(t);
		times.push_back(t);
	}
	return times;
}

} // namespace

// Each INTERVAL value holds the duration first, then the step size. Both are stored in seconds (1
// h as 3600, 25 min as 1500, 0.5 d as 43200), while IO_unit keeps the unit as written. The name is
// the rest of its line, inner blanks included.
TEST(ZorOutputGrid, ReadsIntervalsInBaseUnits) {
	ZorOutputGrid g;
	g.read("  NAME = hourly then daily\n"
	       "  INTERVAL = 1 h 25 min\n"
	       "  INTERVAL = 0.5 d   1 h  trailing words are ignored\n");
	EXPECT_EQ(g.m_name, "hourly then daily");
	ASSERT_EQ(g.m_intervalDurations.size(), 2u);
	ASSERT_EQ(g.m_intervalStepSizes.size(), 2u);
	EXPECT_DOUBLE_EQ(g.m_intervalDurations[0].value, 3600);
	EXPECT_DOUBLE_EQ(g.m_intervalStepSizes[0].value, 1500);
	EXPECT_DOUBLE_EQ(g.m_intervalDurations[1].value, 43200);
	EXPECT_EQ(g.m_intervalDurations[1].IO_unit.name(), "d");
	EXPECT_EQ(g.m_intervalStepSizes[0].IO_unit.name(), "min");
	EXPECT_EQ(g.m_intervalDurations[0].name, "");
}

TEST(ZorOutputGrid, OutputTimesAcrossTwoIntervals) {
	// A zero duration in the last interval stretches it to tEnd, so the end times are the start 0,
	// then 1 h, then 4 h.
	ZorOutputGrid g = grid("INTERVAL = 1 h 25 min\nINTERVAL = 0 d 1 h\n", 4 * HOUR);
	EXPECT_EQ(g.m_intervalEndTimes, (std::vector<double>{0, HOUR, 4 * HOUR}));
	// Steps restart at each interval start: 0, 1500 and 3000 s come first. The end of the first
	// interval, 3600 s, follows even though 3000 + 1500 lies beyond it. Then the outputs run
	// hourly to 14400 s, and once the end is reached every further call returns it again.
	EXPECT_EQ(outputTimes(g, 9), (std::vector<double>{0, 1500, 3000, 3600, 7200, 10800, 14400, 14400, 14400}));
	EXPECT_EQ(g.m_nextOutputTime, 14400);
	// A time far past the end still yields the last output, not a later one.
	EXPECT_EQ(g.nextOutputTime(1e6), 14400);
}

TEST(ZorOutputGrid, OutputTimesOfTheIntervalShapes) {
	struct Case {
		const char* name;
		const char* intervals;
		double tEnd;
		std::vector<double> times;
	};
	// Each case lists the outputs in order, with the last one repeated to show the grid stops
	// there. With tEnd 0 the last interval's own duration ends the grid; tEnd counts only when
	// that duration is zero. A last interval ending at 3 h still ends the outputs at 3 h against a
	// tEnd of 10 h. A zero step in a middle interval gives only its end, 7 h. A step that is
	// longer than its interval, or does not divide it, is cut at the interval end: 50 min in 20
	// min steps gives 1200, 2400 and 3000 s.
	const Case cases[] = {
		{"zero last duration lasts until the end", "INTERVAL = 0 h 1 h\n", 10.5 * HOUR,
		 {0, 1 * HOUR, 2 * HOUR, 3 * HOUR, 4 * HOUR, 5 * HOUR, 6 * HOUR, 7 * HOUR, 8 * HOUR, 9 * HOUR, 10 * HOUR,
		  10.5 * HOUR, 10.5 * HOUR}},
		{"daily, then hourly", "INTERVAL = 2 d 1 d\nINTERVAL = 0 d 1 h\n", 2 * DAY + 3 * HOUR,
		 {0, DAY, 2 * DAY, 2 * DAY + HOUR, 2 * DAY + 2 * HOUR, 2 * DAY + 3 * HOUR, 2 * DAY + 3 * HOUR}},
		{"zero step in a middle interval", "INTERVAL = 2 h 1 h\nINTERVAL = 5 h 0 h\nINTERVAL = 2 h 1 h\n", 0,
		 {0, HOUR, 2 * HOUR, 7 * HOUR, 8 * HOUR, 9 * HOUR, 9 * HOUR}},
		{"step longer than its interval", "INTERVAL = 30 min 1 h\nINTERVAL = 1 h 1 h\n", 0,
		 {0, 0.5 * HOUR, 1.5 * HOUR, 1.5 * HOUR}},
		{"step that does not divide the interval", "INTERVAL = 50 min 20 min\nINTERVAL = 20 min 20 min\n", 0,
		 {0, 1200, 2400, 3000, 4200, 4200}},
		{"last interval ends before the simulation", "INTERVAL = 3 h 1 h\n", 10 * HOUR,
		 {0, HOUR, 2 * HOUR, 3 * HOUR, 3 * HOUR}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ZorOutputGrid g = grid(c.intervals, c.tEnd);
		const std::vector<double> times = outputTimes(g, static_cast<unsigned int>(c.times.size()));
		ASSERT_EQ(times.size(), c.times.size());
		for (std::size_t i = 0; i < times.size(); ++i)
			EXPECT_NEAR(times[i], c.times[i], 1e-9 * c.times[i]) << "output " << i;
	}
}

// Covers integrator times that fall between output times, near them, or behind the output already
// handed out.
TEST(ZorOutputGrid, ReachedTimeIsNotReturnedAgain) {
	ZorOutputGrid g = grid("INTERVAL = 0 d 1 h\n", 10 * DAY);
	EXPECT_EQ(g.nextOutputTime(-1), 0);
	// an integrator time a rounding error below an output time counts as reached
	EXPECT_EQ(g.nextOutputTime(HOUR * (1 - 1e-9)), 2 * HOUR);
	// A time exactly on an output counts as reached, so the following output, 3 h, comes back.
	EXPECT_EQ(g.nextOutputTime(2 * HOUR), 3 * HOUR);
	// a stored output time still ahead is returned unchanged
	EXPECT_EQ(g.nextOutputTime(2.5 * HOUR), 3 * HOUR);
	// an earlier time after a later output keeps the later output
	EXPECT_EQ(g.nextOutputTime(0.2 * HOUR), 3 * HOUR);
	// Once the stored 3 h lies behind the integrator, the next step on the grid, 4 h, is returned.
	EXPECT_EQ(g.nextOutputTime(3.9 * HOUR), 4 * HOUR);
}

TEST(ZorOutputGrid, NoDriftOverLongRunsOfSmallSteps) {
	// 1e8 steps of 0.1 s summed one by one end about 0.02 s off 1e7 s
	ZorOutputGrid g = grid("INTERVAL = 0 s 0.1 s\n", 2e7);
	// The output must land within 1e-9 s of 1e7 s, closer than a running sum of 0.1 s steps could
	// get.
	EXPECT_NEAR(g.nextOutputTime(1e7 - 0.05), 1e7, 1e-9);
	// The following output lies exactly one step of 0.1 s later.
	EXPECT_NEAR(g.nextOutputTime(1e7), 1e7 + 0.1, 1e-8);
}

TEST(ZorOutputGrid, FineGridKeepsEveryOutputLateInALongRun) {
	// Ten years on a one-minute grid: a tolerance of 1e-6 of the time (300 s)
	// would skip five outputs out of six.
	ZorOutputGrid g = grid("INTERVAL = 0 a 1 min\n", 3.2e8);
	// Five calls in a row must each return the next whole minute after 3e8 s. So the tolerance for
	// counting an output as reached must stay well below the 60 s step at this size of time.
	double t = 3e8; // a whole number of minutes
	for (int i = 1; i <= 5; ++i) {
		t = g.nextOutputTime(t);
		EXPECT_EQ(t, 3e8 + 60 * i);
	}
}

// Every case passes read and is refused only by prepareCalculation, with the exact text listed. A
// zero step is refused in the last interval whatever its duration, but allowed in a middle
// interval, as the shapes test shows.
TEST(ZorOutputGrid, PrepareCalculationRefusals) {
	struct Case {
		const char* intervals;
		const char* message;
	};
	const Case cases[] = {
		{"", "Output duration not specified. Error in output grid 'g'!"},
		{"INTERVAL = -1 h 1 h\n", "Negative interval duration in output grid 'g'!"},
		{"INTERVAL = 0 h 1 h\nINTERVAL = 1 h 1 h\n",
		 "Zero interval duration only allowed for last output interval in grid. Error in output grid 'g'!"},
		{"INTERVAL = 1 h -1 min\n", "Negative output step size in output grid 'g'!"},
		{"INTERVAL = 1 h 1 min\nINTERVAL = 2 h 0 min\n",
		 "Can't have infinity time step in last interval with infinite length. Error in output grid 'g'!"},
		{"INTERVAL = 0 h 0 min\n",
		 "Can't have infinity time step in last interval with infinite length. Error in output grid 'g'!"},
		// the first offending interval decides
		{"INTERVAL = 1 h -1 min\nINTERVAL = -1 h 1 h\n", "Negative output step size in output grid 'g'!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.intervals);
		ZorOutputGrid g;
		g.read(std::string("NAME = g\n") + c.intervals);
		// The exception raised inside the lambda is taken for its message and its location.
		ARX::Exception ex = thrown([&] { g.prepareCalculation(1e6); });
		EXPECT_EQ(std::string(ex.what()), c.message);
		EXPECT_EQ(ex.location(), "[ZorOutputGrid::prepareCalculation]");
	}

	// The vectors are sized by hand, two durations against one step, to reach the size check. That
	// message names grid 'u'.
	ZorOutputGrid uneven;
	uneven.m_name = "u";
	uneven.m_intervalDurations.resize(2);
	uneven.m_intervalStepSizes.resize(1);
	EXPECT_EQ(std::string(thrown([&] { uneven.prepareCalculation(1); }).what()),
	          "Output duration and time step vectors mismatch in size. Error in output grid 'u'!");
}

// Without prepareCalculation there are no end times, and nextOutputTime throws instead of
// answering.
TEST(ZorOutputGrid, NextOutputTimeNeedsPreparation) {
	ZorOutputGrid g;
	g.read("NAME = g\nINTERVAL = 1 h 1 min\n");
	ARX::Exception ex = thrown([&] { g.nextOutputTime(0); });
	EXPECT_EQ(ex.location(), "[ZorOutputGrid::nextOutputTime]");
}

// Each malformed line is first reported as an error through the message handler at
// ZorOutputGrid::read. read then throws one exception carrying the general text. The expected list
// holds the reported errors in order, followed by that text.
TEST(ZorOutputGrid, ReadErrors) {
	struct Case {
		const char* line;
		std::vector<std::string> errors;
	};
	const Case cases[] = {
		{"INTERVAL 1 h 1 h", {"Expected keyword, got 'INTERVAL 1 h 1 h'!", "Error reading output grid data!"}},
		{"  ", {"Expected keyword, got '  '!", "Error reading output grid data!"}},
		{"INTERVAL =", {"Missing value for keyword 'INTERVAL'!", "Error reading output grid data!"}},
		{"INTERVAL = 1 h", {"Invalid parameter value '1 h' for keyword 'INTERVAL'!", "Error reading output grid data!"}},
		{"INTERVAL = h 1 h 1",
		 {"Invalid parameter value 'h 1 h 1' for keyword 'INTERVAL'!", "Error reading output grid data!"}},
		{"INTERVAL = 1 h 1 hours",
		 {"Unit 'hours' not found.", "Invalid parameter value '1 h 1 hours' for keyword 'INTERVAL'!",
		  "Error reading output grid data!"}},
		// a decimal comma leaves its decimals where the unit stands
		{"INTERVAL = 0 d 1,5 h",
		 {"Unit ',5' not found.", "Invalid parameter value '0 d 1,5 h' for keyword 'INTERVAL'!",
		  "Error reading output grid data!"}},
		// metres are no time: the interval must not silently mean 30 s
		{"INTERVAL = 30 m 5 min",
		 {"Invalid parameter value '30 m 5 min' for keyword 'INTERVAL'!", "Error reading output grid data!"}},
		{"INTERVAL = 1 d 5 %",
		 {"Invalid parameter value '1 d 5 %' for keyword 'INTERVAL'!", "Error reading output grid data!"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.line);
		// Collects the messages sent while the case runs, so the reported errors can be compared
		// in order.
		CaptureMessages capture;
		ZorOutputGrid g;
		ARX::Exception ex = thrown([&] { g.read(std::string("NAME = g\n") + c.line + "\n"); });
		EXPECT_EQ(std::string(ex.what()), "Error reading output grid data!");
		EXPECT_EQ(ex.entries().size(), 1u);
		std::vector<std::string> reported;
		for (const auto& m : capture.ofType(ARX::MSG_ERROR)) {
			reported.push_back(m.text);
			EXPECT_EQ(m.location, "[ZorOutputGrid::read]");
		}
		reported.push_back(ex.what());
		EXPECT_EQ(reported, c.errors);
	}
}

// An unknown keyword only raises a warning at verbosity level 1, and the INTERVAL line after it is
// still read.
TEST(ZorOutputGrid, UnknownKeywordWarnsAndIsSkipped) {
	CaptureMessages capture;
	ZorOutputGrid g;
	g.read("NAME = g\nSTEP = 1 h\nINTERVAL = 1 d 1 h\n");
	ASSERT_EQ(capture.messages().size(), 1u);
	EXPECT_EQ(capture.messages()[0].text, "Invalid or deprecated keyword 'STEP' in this section! (section [OUTPUT_GRID])");
	EXPECT_EQ(capture.messages()[0].verbosityLevel, 1);
	EXPECT_EQ(g.m_intervalDurations.size(), 1u);
}

// write indents the section header by the given 4 columns and its lines by two more. It pads each
// keyword into a fixed column and each value into 15 characters, keeping the units as read (0 a,
// 0.25 d). A blank line closes the block.
TEST(ZorOutputGrid, WritesBlockWithPaddedIntervals) {
	ZorOutputGrid g;
	g.read("NAME = early hourly\nINTERVAL = 10 d 1 h\nINTERVAL = 0 a 0.25 d\n");
	std::ostringstream out;
	g.write(out, 4);
	EXPECT_EQ(out.str(), "    [OUTPUT_GRID]\n"
	                     "      NAME                     = early hourly\n"
	                     "      INTERVAL                 = 10 d           1 h            \n"
	                     "      INTERVAL                 = 0 a            0.25 d         \n"
	                     "\n");

	std::ostringstream none;
	// A grid without a name writes nothing at all.
	ZorOutputGrid unnamed;
	unnamed.read("INTERVAL = 10 d 1 h\n");
	unnamed.write(none, 4);
	EXPECT_EQ(none.str(), "");
}

// writeXML adds one OutputGrid element with one Interval per duration, and needs no
// prepareCalculation. Each start is the sum of the durations before it: 2 d = 172800 s and 2 d +
// 12 h = 216000 s, written in seconds. The first start, 0, carries the unit of its duration.
// Durations and steps keep their units.
TEST(ZorOutputGrid, XmlIntervalsWithStartTimes) {
	ZorOutputGrid g;
	g.read("NAME = g1\nINTERVAL = 2 d 1 h\nINTERVAL = 12 h 15 min\nINTERVAL = 0 d 1 d\n");
	TiXmlElement parent("P");
	g.writeXML(&parent);
	EXPECT_EQ(ARX::XML::printToString(&parent),
	          "<P>\n"
	          "\n"
	          "\t<OutputGrid name=\"g1\">\n"
	          "\t\t<Interval>\n"
	          "\t\t\t<ARX:Parameter name=\"Start\" unit=\"d\">0</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"Duration\" unit=\"d\">2</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"StepSize\" unit=\"h\">1</ARX:Parameter>\n"
	          "\t\t</Interval>\n"
	          "\t\t<Interval>\n"
	          "\t\t\t<ARX:Parameter name=\"Start\" unit=\"s\">172800</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"Duration\" unit=\"h\">12</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"StepSize\" unit=\"min\">15</ARX:Parameter>\n"
	          "\t\t</Interval>\n"
	          "\t\t<Interval>\n"
	          "\t\t\t<ARX:Parameter name=\"Start\" unit=\"s\">216000</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"Duration\" unit=\"d\">0</ARX:Parameter>\n"
	          "\t\t\t<ARX:Parameter name=\"StepSize\" unit=\"d\">1</ARX:Parameter>\n"
	          "\t\t</Interval>\n"
	          "\t</OutputGrid>\n"
	          "</P>");
}

// clear resets what prepareCalculation and nextOutputTime filled in, as well as what read filled
// in.
TEST(ZorOutputGrid, ClearEmptiesEverything) {
	ZorOutputGrid g = grid("INTERVAL = 1 d 1 h\n", 0);
	g.nextOutputTime(5);
	g.clear();
	EXPECT_EQ(g.m_name, "");
	EXPECT_TRUE(g.m_intervalDurations.empty());
	EXPECT_TRUE(g.m_intervalStepSizes.empty());
	EXPECT_TRUE(g.m_intervalEndTimes.empty());
	EXPECT_EQ(g.m_nextOutputTime, 0);
}

// outputCount counts the outputs after tStart up to and including tEnd, and returns the count as a
// double.
TEST(ZorOutputGrid, OutputCountFromTheIntervals) {
	struct Row {
		const char* intervals;
		double tStart;
		double tEnd;
		double count;
	};
	// Two days of hourly outputs give 48, because the output at 0 is not counted. From 47 h only
	// 48 h remains, and from 1.5 h the outputs 2 h to 48 h give 47. The last row holds 2.4e301
	// outputs, 24 per day over 1e300 days, far beyond any integer type.
	const Row rows[] = {
	    {"INTERVAL = 0 d 1 h", 0, 2 * DAY, 48},
	    {"INTERVAL = 0 d 1 h", 47 * HOUR, 2 * DAY, 1},
	    {"INTERVAL = 0 d 1 h", 1.5 * HOUR, 2 * DAY, 47},
	    // 24 hourly outputs, then every 10 h up to 3 d: 10, 20, 30, 40 h past the day and its end
	    {"INTERVAL = 1 d 1 h\nINTERVAL = 0 d 10 h", 0, 3 * DAY, 24 + 5},
	    {"INTERVAL = 0 d 1 h", 0, 1e300 * DAY, 2.4e301},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(testing::Message() << r.intervals << " from " << r.tStart << " to " << r.tEnd);
		const ZorOutputGrid g = grid(r.intervals, r.tEnd);
		EXPECT_DOUBLE_EQ(r.count, g.outputCount(r.tStart, r.tEnd));
	}
}

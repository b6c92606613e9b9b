/*
 * Checks the solver's CVODE monitor file and its progress feedback by calling the writing methods
 * directly on a default-built ZorivanCvodeSolver. StatisticsOnly is placed in m_cvodeMem so that
 * writeMonitorVariables reads fixed integrator statistics without any stepping. monitored() points
 * m_monitorStream at a file in a temporary directory, and writeMonitorHeader is called before any
 * variable lines. The feedback tests capture MSG_PROGRESS messages from writeFeedback, then
 * inspect its header countdown, its history of (wall-clock ms, simulation time) pairs and its
 * speed estimates.
 */
#include "solver/ZorivanCvodeSolver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "arx/FileUtils.h"
#include "arx/Time.h"
#include "model/basics/ZorSimTime.h"
#include "solver/IntegratorInterface.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"

using ZORIVAN_SOLVER_LIB::IntegratorInterface;
using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;
using testing_support::CaptureMessages;
using testing_support::TempDir;

namespace {

/// Reports the statistics it is given; steps nothing.
class StatisticsOnly : public IntegratorInterface {
public:
	explicit StatisticsOnly(const Statistics& s) : m_s(s) {}
	// The integration calls only return error codes; the tests read nothing but statistics().
	int step(double, double&) override { return ILL_INPUT; }
	int interpolate(double, double*) override { return BAD_T; }
	int integrals(double, double*) override { return NO_QUAD; }
	void errorWeights(double*) override {}
	void localErrors(double*) override {}
	Statistics statistics() override { return m_s; }
	int reinit(double, const double*, const double*, double) override { return ILL_INPUT; }
	void setStopTime(double) override {}

private:
	Statistics m_s;
};

// Only the step count and step size vary. The other counters are fixed to match the expected
// lines: 40 rhs evaluations, 3 Jacobian evaluations, 30 nonlinear iterations, 1 convergence
// failure, 2 error-test failures, order 3, at 3600.5 s.
IntegratorInterface::Statistics statistics(long steps, double h) {
	IntegratorInterface::Statistics s;
	s.steps = steps;
	s.rhsEvals = 40;
	s.jacEvals = 3;
	s.nonlinIters = 30;
	s.nonlinConvFails = 1;
	s.errTestFails = 2;
	s.currentOrder = 3;
	s.currentStep = h;
	s.currentTime = 3600.5;
	return s;
}

/// A solver writing its monitor file into dir, for the combination id.
void monitored(ZorivanCvodeSolver& s, const TempDir& dir, int balanceEquationId) {
	// The header's project line prints this path, and the monitor file name read back below is
	// this path with .cvode_monitors appended.
	s.m_projectFile = dir / "wall.prj";
	s.m_balanceEquationId = balanceEquationId;
	s.m_relTol = 1e-5;
	// The solver owns the stream through reset. Its path must match both the file the tests read
	// back and the file the failure message names.
	s.m_monitorStream.reset(new std::ofstream(dir.path("wall.prj.cvode_monitors")));
}

} // namespace

TEST(MonitorFile, HeaderAndLinesInTheirColumns) {
	// titles left-aligned in 7, 25, 8, 8, 8, 8, 9, 5, 12 and 10 characters
	const std::string titles = "Steps   " + std::string(13, ' ') + "Time" + std::string(9, ' ') +
	                           "RhsEvals JacEvals NNiters  NNfails  NErrfails Order StepSize     RelTol    ";
	struct Case {
		const char* name;
		int id;
		double h;
		std::string titles;
		std::string line;
	};
	// A step of 3e-6 is printed in scientific notation and a step of 60 in fixed notation, both in
	// the same column. ID_HMA adds a PressFieldUpdates column that shows m_airFlow.m_updateCount,
	// which is 17 here.
	const std::vector<Case> cases = {
	    {"small step", ZorivanCvodeSolver::ID_HM, 3e-6, titles,
	     "     12 " + std::string(10, ' ') + "3600.5000000000 40       3        30       1        2         3     3.00000000e-06 "
	     "1.0000e-05"},
	    {"large step", ZorivanCvodeSolver::ID_HM, 60, titles,
	     "     12 " + std::string(10, ' ') + "3600.5000000000 40       3        30       1        2         3        60.000000 "
	     "1.0000e-05"},
	    {"air flow", ZorivanCvodeSolver::ID_HMA, 60, titles + " PressFieldUpdates",
	     "     12 " + std::string(10, ' ') + "3600.5000000000 40       3        30       1        2         3        60.000000 "
	     "1.0000e-05 17      "},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		TempDir dir;
		ZorivanCvodeSolver s;
		monitored(s, dir, c.id);
		s.m_airFlow.m_updateCount = 17;
		// The header is written once, before any statistics exist.
		s.writeMonitorHeader();
		// no line before the first step
		s.m_cvodeMem.reset(new StatisticsOnly(statistics(0, c.h)));
		s.writeMonitorVariables();
		// After the stub is replaced, the second call sees 12 steps. This call alone produces the
		// single data line compared below.
		s.m_cvodeMem.reset(new StatisticsOnly(statistics(12, c.h)));
		s.writeMonitorVariables();
		const std::string text = ARX::file2String(dir.path("wall.prj.cvode_monitors"));
		// the first line ends with the date and time of the start
		const std::string start = "CVODE monitor variables, starting solver at: ";
		EXPECT_EQ(text.substr(0, start.size()), start);
		// The first line carries the start time, which differs on every run, so only its fixed
		// prefix is compared and the rest is checked from the first newline on.
		const std::size_t end = text.find('\n');
		ASSERT_NE(end, std::string::npos);
		EXPECT_EQ(text.substr(end + 1),
		          "\nProject: " + dir.path("wall.prj") + "\n\n" + c.titles + "\n" + c.line + "\n");
	}
}

TEST(MonitorFile, NothingWithoutMonitorFile) {
	ZorivanCvodeSolver s;
	s.m_cvodeMem.reset(new StatisticsOnly(statistics(12, 1)));
	s.writeMonitorHeader();
	s.writeMonitorVariables();
	// Without a monitor stream, both calls write nothing and no stream is created.
	EXPECT_EQ(s.m_monitorStream, nullptr);
}

TEST(MonitorFile, FailedWriteNamesTheFile) {
	TempDir dir;
	ZorivanCvodeSolver s;
	monitored(s, dir, ZorivanCvodeSolver::ID_HM);
	s.m_cvodeMem.reset(new StatisticsOnly(statistics(12, 1)));
	// badbit makes the next write fail, and the exception text must name the monitor file's full
	// path.
	s.m_monitorStream->setstate(std::ios_base::badbit);
	try {
		s.writeMonitorVariables();
		ADD_FAILURE() << "no exception";
	}
	catch (ARX::Exception& ex) {
		EXPECT_EQ(std::string(ex.what()), "Cannot write monitor file '" + dir.path("wall.prj.cvode_monitors") + "'!");
	}
}

TEST(Feedback, ProgressLinesWithHeadersEveryFortyLines) {
	struct Case {
		const char* name;
		bool disableHeaders;
	};
	// The test runs once with headers and once with disableHeaders set, the -d case.
	for (const Case& c : {Case{"headers", false}, Case{"-d", true}}) {
		SCOPED_TRACE(c.name);
		ZorivanCvodeSolver s;
		s.m_projectFile = ARX::Path("/home/someone/wall.prj");
		s.m_flags.disableHeaders = c.disableHeaders;
		// The end time is ten days and the climate offset one day. The offset is added to the
		// simulated date, giving 86400 + 3600·i s for line i.
		s.m_tEndFeedback = 86400 * 10;
		s.m_climateTimeOffset = 86400;
		CaptureMessages messages;
		for (int i = 1; i <= 42; ++i)
			s.writeFeedback(3600.0 * i, i == 2 ? " *" : "");
		const std::vector<testing_support::CapturedMessage> shown = messages.ofType(ARX::MSG_PROGRESS);
		ASSERT_EQ(shown.size(), 42u);
		const std::string header = "Simtime     Simdate           Realtime    MeanSp       CurrentSp    ETC\n";
		const std::string path = "/home/someone/wall.prj\n";
		for (int i = 1; i <= 42; ++i) {
			SCOPED_TRACE(i);
			const testing_support::CapturedMessage& m = shown[i - 1];
			EXPECT_EQ(m.verbosityLevel, -1);
			EXPECT_EQ(m.location, "");
			std::string expectedStart;
			if (!c.disableHeaders && (i == 1 || i == 41))
				expectedStart = header;
			else if (!c.disableHeaders && i == 21)
				expectedStart = path;
			// time, simulated date (start time added), then wall-clock time
			std::string time = ARX::Time::format_time_difference(3600.0 * i);
			// The elapsed time is padded with spaces to at least 11 characters before the
			// separating space and the date.
			time.resize(std::max<std::size_t>(time.size(), 11), ' ');
			expectedStart += time + " " + ZORIVAN::ZorSimTime(0, 3600.0 * i + 86400).shortString() + " ";
			EXPECT_EQ(m.text.substr(0, expectedStart.size()), expectedStart);
			EXPECT_EQ(m.text.back(), '\n');
			if (i == 2) {
				EXPECT_EQ(m.text.substr(m.text.size() - 3), " *\n");
			}
		}
		// nothing measured at the first line: no estimate
		EXPECT_EQ(shown[0].text.substr(shown[0].text.size() - 4), "---\n");
		// After each call the next feedback is scheduled 15 s of wall-clock time ahead. The
		// stopwatch counts milliseconds, hence the division by 1000, and the check allows one
		// second of slack.
		EXPECT_NEAR(s.m_nextFeedbackWallTime, s.m_stopWatch.difference() / 1000 + 15, 1);
	}
}

TEST(Feedback, VerbosityZeroShowsOneMarkPerCall) {
	ZorivanCvodeSolver s;
	s.m_verbosity = 0;
	CaptureMessages messages;
	s.writeFeedback(3600, "");
	s.writeFeedback(7200, " *");
	// Both calls, with or without the " *" mark, show a lone "*" with no newline, yet both are
	// still appended to m_feedbackHistory.
	const std::vector<testing_support::CapturedMessage> shown = messages.ofType(ARX::MSG_PROGRESS);
	ASSERT_EQ(shown.size(), 2u);
	for (const testing_support::CapturedMessage& m : shown) {
		EXPECT_EQ(m.text, "*");
		EXPECT_EQ(m.verbosityLevel, -1);
	}
	EXPECT_EQ(s.m_feedbackCounter, 1); // no header countdown
	EXPECT_EQ(s.m_feedbackHistory.size(), 2u);
}

TEST(Feedback, CurrentSpeedOverTheLast28Minutes) {
	ZorivanCvodeSolver s;
	s.m_verbosity = 0;
	s.m_tEndFeedback = 100000;
	CaptureMessages messages;
	// earlier entries (wall-clock ms, simulation time s), relative to a
	// freshly started watch
	s.m_feedbackHistory = {{-3600000, 0}, {-1800000, 1000}, {-60000, 2000}};
	// The watch is started after the history is filled, so the stored wall-clock times lie 60, 30
	// and 1 minute in the past, in milliseconds.
	s.m_stopWatch.start();
	s.writeFeedback(3000, "");
	// d is the wall-clock time of the entry just appended, close to 0. The 30-minute-old entry at
	// 1000 s is then the reference, and 2000 s simulated over about 1800 s of wall-clock time
	// gives a speed near 1.11.
	const double d = s.m_feedbackHistory.back().first;
	// measured from the most recent entry at least 28.8 min old
	EXPECT_DOUBLE_EQ(s.m_currentSpeed, (3000 - 1000) * 1000 / (d + 1800000));
	// The remaining time, 100000 − 3000 = 97000 s, divided by a speed of about 1.11 gives roughly
	// 87300 s.
	EXPECT_DOUBLE_EQ(s.m_etc, (100000 - 3000) / s.m_currentSpeed);
	// older entries are dropped
	ASSERT_EQ(s.m_feedbackHistory.size(), 3u);
	// The 60-minute-old entry is gone, the 30-minute-old one stays at the front, and the new entry
	// is appended, leaving three.
	EXPECT_EQ(s.m_feedbackHistory.front().second, 1000);

	// None old enough: from the oldest one.
	s.m_feedbackHistory = {{-60000, 2000}, {-30000, 2500}};
	s.writeFeedback(3000, "");
	const double d2 = s.m_feedbackHistory.back().first;
	// Neither entry is 28.8 min old, so the oldest is used: 1000 s simulated over about 60 s of
	// wall-clock time gives a speed near 16.7.
	EXPECT_DOUBLE_EQ(s.m_currentSpeed, (3000 - 2000) * 1000 / (d2 + 60000));
	// Nothing is dropped here: two entries plus the new one make three.
	EXPECT_EQ(s.m_feedbackHistory.size(), 3u);
}

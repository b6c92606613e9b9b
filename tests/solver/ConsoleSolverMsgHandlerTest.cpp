/*
 * Tests how ConsoleSolverMsgHandler routes texts by type and verbosity to stdout, stderr and a log
 * file named after the project path plus ".output". Each test builds a handler from a verbosity
 * and a logging flag, opens the log with createLogFile, sends texts through msg() inside capture,
 * then calls closeLogFile and compares both console streams and the file read back. The log stream
 * and its status are static members (output_logfile, logFileGood, logFileName), so they are shared
 * by every handler in the process. Escape codes are checked against the ARX terminal code table,
 * with a ForcedColours object alive wherever codes are expected.
 */
#include "solver/ConsoleSolverMsgHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "arx/messages.h"
#include "tests/support/ForcedColours.h"

using ZORIVAN_SOLVER::ConsoleSolverMsgHandler;

namespace {

// Streams the whole file in binary mode; if it cannot be opened nothing is inserted and the result
// is an empty string.
std::string readFile(const std::string& path) {
	std::ifstream in(path.c_str(), std::ios::binary);
	std::stringstream s;
	s << in.rdbuf();
	return s.str();
}

/// A temporary project path whose log file the handler writes.
class LogDir {
public:
	// mkdtemp fills in the XXXXXX of the local array and returns it, so m_dir must copy it before
	// tmpl goes out of scope; the project file itself is never created.
	LogDir() {
		char tmpl[] = "/tmp/zorivan_handler_XXXXXX";
		m_dir = mkdtemp(tmpl);
		m_project = m_dir + "/wall.prj";
	}
	// The log goes first because rmdir removes only an empty directory.
	~LogDir() {
		std::remove((m_project + ".output").c_str());
		rmdir(m_dir.c_str());
	}
	const std::string& project() const { return m_project; }
	std::string log() const { return readFile(m_project + ".output"); }

private:
	std::string m_dir;
	std::string m_project;
};

struct Output {
	std::string out;
	std::string err;
};

// Both captures start before f runs and are read back after it, so one call collects text sent to
// either stream.
template <typename F>
Output capture(F f) {
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	f();
	Output o;
	o.out = testing::internal::GetCapturedStdout();
	o.err = testing::internal::GetCapturedStderr();
	return o;
}

const std::string CYAN = ARX::TERMINAL_CODES[ARX::CC_BRIGHT_CYAN];
const std::string YELLOW = ARX::TERMINAL_CODES[ARX::CC_BRIGHT_YELLOW];
const std::string RED = ARX::TERMINAL_CODES[ARX::CC_BRIGHT_RED];
const std::string WHITE = ARX::TERMINAL_CODES[ARX::CC_WHITE];
} // namespace

TEST(ConsoleSolverMsgHandler, VerbosityGatesConsoleAndLogAlike) {
	struct Row {
		int verbosity;
		ARX::msg_type_t type;
		int level;
		bool shown;
	};
	// Verbosity 1 shows level 1 progress but not level 2; level -1 shows even at verbosity 0; an
	// error at level 3 shows at verbosity 0, while a warning at level 3 needs verbosity 3.
	const Row rows[] = {
		{1, ARX::MSG_PROGRESS, 2, false},
		{1, ARX::MSG_PROGRESS, 1, true},
		{0, ARX::MSG_PROGRESS, -1, true},
		{0, ARX::MSG_PROGRESS, 1, false},
		{0, ARX::MSG_ERROR, 3, true},
		{1, ARX::MSG_WARNING, 3, false},
		{3, ARX::MSG_WARNING, 3, true},
		{0, ARX::MSG_CONTINUED, 1, false},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(testing::Message() << "verbosity " << r.verbosity << " type " << r.type << " level " << r.level);
		LogDir dir;
		{
			// The handler lives in an inner block so that the log is closed and the handler gone
			// before dir.log() reads the file.
			ConsoleSolverMsgHandler h(r.verbosity, true);
			h.createLogFile(dir.project(), false);
			Output o = capture([&] { h.msg("Hello", r.type, nullptr, r.level); });
			h.closeLogFile();
			EXPECT_EQ(r.shown, (o.out + o.err).find("Hello") != std::string::npos);
		}
		EXPECT_EQ(r.shown, dir.log().find("Hello") != std::string::npos);
	}
}

TEST(ConsoleSolverMsgHandler, LayoutOfEachTypeOnConsoleAndInLog) {
	testing_support::ForcedColours colours;
	LogDir dir;
	ConsoleSolverMsgHandler h(1, true);
	h.createLogFile(dir.project(), false);
	Output o = capture([&] {
		h.msg("Text\n", ARX::MSG_WARNING, "[X::y]", 1);
		h.msg("Text", ARX::MSG_WARNING, "[X::y]", 1);
		h.msg("Broken", ARX::MSG_ERROR, "[main]", -1);
		h.msg("Plain", ARX::MSG_ERROR, nullptr, -1);
		h.msg("step ", ARX::MSG_PROGRESS, nullptr, 1);
		h.msg("*", ARX::MSG_CONTINUED, nullptr, 1);
	});
	h.closeLogFile();
	// A warning ending its own line is cyan, one without is yellow; both end with one line end.
	EXPECT_NE(std::string::npos, o.out.find(CYAN + "Text\n" + WHITE));
	EXPECT_NE(std::string::npos, o.out.find(YELLOW + "Text\n" + WHITE));
	EXPECT_NE(std::string::npos, o.err.find(RED + "Broken\n" + WHITE));
	// each colour goes to the stream of its text
	EXPECT_EQ(std::string::npos, o.out.find(RED));
	EXPECT_EQ(std::string::npos, o.err.find(YELLOW));
	EXPECT_NE(std::string::npos, o.out.find("step *"));
	// The log has no escape codes: the first warning is followed by an empty line, an error with a
	// location gets a padded "[main]: " prefix, one without gets none, and progress and continued
	// texts join with no break.
	EXPECT_EQ("Text\n\n"
			  "Text\n" +
				  std::string(24, ' ') + "[main]: Broken\n"
										 "Plain\n"
										 "step *",
			  dir.log());
}

TEST(ConsoleSolverMsgHandler, IndentationOnConsoleAndWhereTheLogCarriesIt) {
	testing_support::ForcedColours colours;
	LogDir dir;
	ConsoleSolverMsgHandler h(1, true);
	h.createLogFile(dir.project(), false);
	// Set directly; each indentation level adds two spaces on the console.
	h.m_indentation = 1;
	Output o = capture([&] {
		h.msg("Progress\n", ARX::MSG_PROGRESS, nullptr, 1);
		h.msg("Warn", ARX::MSG_WARNING, nullptr, 1);
		h.msg("Err", ARX::MSG_ERROR, "[ZorProject::read]", -1);
	});
	h.closeLogFile();
	EXPECT_NE(std::string::npos, o.out.find("  Progress\n"));
	EXPECT_NE(std::string::npos, o.out.find(YELLOW + "  Warn\n"));
	EXPECT_NE(std::string::npos, o.err.find(RED + "  Err\n"));
	// The location ends in the same column either way: 6 characters of "[main]" plus 24 spaces, or
	// 18 of "[ZorProject::read]" plus 12, both make 30.
	EXPECT_EQ("  Progress\n"
			  "Warn\n" +
				  std::string(12, ' ') + "[ZorProject::read]:   Err\n",
			  dir.log());
}

TEST(ConsoleSolverMsgHandler, OutputThatIsNoTerminalCarriesNoEscapeCodes) {
	// the captured streams are files, as when the output is piped
	ConsoleSolverMsgHandler h(4, false);
	Output o = capture([&] {
		h.msg("Careful\n", ARX::MSG_WARNING, "[X::y]", 1);
		h.msg("Broken", ARX::MSG_ERROR, "[main]", -1);
		h.msg("Details", ARX::MSG_DEBUG, "[X::y]", 1);
	});
	EXPECT_EQ(o.out, "Careful\n");
	EXPECT_EQ(o.err, "Broken\nDetails  [X::y]\n");
}

TEST(ConsoleSolverMsgHandler, RestartAppendsAfterTheContinuedMarker) {
	LogDir dir;
	{
		ConsoleSolverMsgHandler h(1, true);
		h.createLogFile(dir.project(), false);
		capture([&] { h.msg("first\n", ARX::MSG_PROGRESS, nullptr, 1); });
	}
	{
		ConsoleSolverMsgHandler h(1, true);
		h.createLogFile(dir.project(), true);
		capture([&] { h.msg("second\n", ARX::MSG_PROGRESS, nullptr, 1); });
		h.closeLogFile();
	}
	// Passing true to createLogFile appends after a "continued" marker instead of replacing the
	// earlier log.
	EXPECT_EQ("first\n\n----------- continued -------------\n\nsecond\n", dir.log());
}

TEST(ConsoleSolverMsgHandler, NoLogFileWithoutLogging) {
	LogDir dir;
	ConsoleSolverMsgHandler h(1, false);
	h.createLogFile(dir.project(), false);
	// Without logging no stream is created, and logFileGood still reports true.
	EXPECT_EQ(nullptr, ConsoleSolverMsgHandler::output_logfile);
	EXPECT_TRUE(ConsoleSolverMsgHandler::logFileGood());
	EXPECT_FALSE(std::ifstream((dir.project() + ".output").c_str()).good());
}

TEST(ConsoleSolverMsgHandler, FailedLogWritesAreReportedNotThrown) {
	// A project path in a missing directory: the log cannot be created.
	{
		ConsoleSolverMsgHandler h(1, true);
		h.createLogFile("/nonexistent_dir_of_zorivan/wall.prj", false);
		EXPECT_EQ("/nonexistent_dir_of_zorivan/wall.prj.output", ConsoleSolverMsgHandler::logFileName());
		EXPECT_FALSE(ConsoleSolverMsgHandler::logFileGood());
		// The failure surfaces only through logFileGood and closeLogFile returning false;
		// afterwards logFileGood is true again.
		capture([&] { EXPECT_NO_THROW(h.msg("x", ARX::MSG_ERROR, "[main]", -1)); });
		EXPECT_FALSE(h.closeLogFile());
		EXPECT_TRUE(ConsoleSolverMsgHandler::logFileGood());
	}
	// A full disk: progress texts are not flushed by themselves, so the
	// check must flush to see that they are lost.
	if (std::ofstream("/dev/full").good()) {
		ConsoleSolverMsgHandler full(1, true);
		// Assigned directly, bypassing createLogFile; /dev/full opens but fails every write, and
		// closeLogFile takes over this stream.
		ConsoleSolverMsgHandler::output_logfile = new std::ofstream("/dev/full");
		capture([&] { EXPECT_NO_THROW(full.msg("lost\n", ARX::MSG_PROGRESS, nullptr, 1)); });
		EXPECT_FALSE(ConsoleSolverMsgHandler::logFileGood());
		EXPECT_FALSE(full.closeLogFile());
	}
	// A log that took everything closes cleanly.
	LogDir dir;
	ConsoleSolverMsgHandler h(1, true);
	h.createLogFile(dir.project(), false);
	capture([&] { h.msg("kept\n", ARX::MSG_PROGRESS, nullptr, 1); });
	EXPECT_TRUE(ConsoleSolverMsgHandler::logFileGood());
	EXPECT_TRUE(h.closeLogFile());
	EXPECT_EQ("kept\n", dir.log());
}

TEST(ConsoleSolverMsgHandler, TextsBeforeTheLogIsOpenedGoIntoItFirst) {
	testing_support::ForcedColours colours;
	LogDir dir;
	{
		ConsoleSolverMsgHandler h(1, true);
		h.createLogFile(dir.project(), false);
		capture([&] { h.msg("first run\n", ARX::MSG_PROGRESS, nullptr, 1); });
	}
	// No log is open yet: texts appear on the console at once and reach the file only after
	// createLogFile, following the marker and before later texts.
	ConsoleSolverMsgHandler h(1, true);
	const Output o = capture([&] {
		h.msg("banner\n", ARX::MSG_PROGRESS, nullptr, 1);
		h.msg("bad value", ARX::MSG_ERROR, "[main]", -1);
	});
	// shown at once, but the log of the earlier run is still untouched
	EXPECT_EQ("banner\n", o.out);
	EXPECT_EQ(RED + "bad value\n" + WHITE, o.err);
	EXPECT_EQ("first run\n", dir.log());
	h.createLogFile(dir.project(), true);
	capture([&] { h.msg("after\n", ARX::MSG_PROGRESS, nullptr, 1); });
	h.closeLogFile();
	EXPECT_EQ("first run\n\n----------- continued -------------\n\nbanner\n" + std::string(24, ' ') +
	              "[main]: bad value\nafter\n",
	          dir.log());
}

/*
 * Tests MessageHandler routing: errors go to stderr and other types to stdout, each wrapped in
 * colour codes when ForcedColours is active. Log lines carry an optional timestamp, a type tag, a
 * location padded to 40 characters and indented text. The tests also cover the verbosity gates and
 * log-file opening. For MessageHandlerRegistry, they check that a destroyed handler is uninstalled
 * and that IndentationGuard and SilenceGuard are undone on scope exit. Each test uses its own
 * temporary log file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "arx/MessageHandler.h"
#include "arx/messages.h"
#include "tests/support/ForcedColours.h"

using namespace ARX;

namespace {

std::string readFile(const std::string& fname) {
	std::ifstream in(fname);
	std::stringstream s;
	s << in.rdbuf();
	return s.str();
}

// The process id keeps test processes that run at the same time from sharing a file.
std::string tempName(const char* tag) {
	return testing::TempDir() + "arx_msg_" + tag + "_" + std::to_string(::getpid()) + ".log";
}

const std::string RED = std::string(TERMINAL_CODES[CC_BRIGHT_RED]);
const std::string YELLOW = std::string(TERMINAL_CODES[CC_BRIGHT_YELLOW]);
const std::string WHITE = std::string(TERMINAL_CODES[CC_WHITE]);

} // namespace

TEST(MessageHandler, ErrorGoesToStderrInColourAndToLog) {
	testing_support::ForcedColours colours;
	MessageHandler h;
	// An empty timestamp format drops the date column, so whole log lines can be compared.
	h.setTimeStampFormat("");
	std::string err;
	std::string fname = tempName("err");
	ASSERT_TRUE(h.openLogFile(fname, false, err));
	testing::internal::CaptureStderr();
	testing::internal::CaptureStdout();
	h.msg("bad thing", MSG_ERROR, "[A::b]", -1);
	std::string out = testing::internal::GetCapturedStdout();
	std::string errText = testing::internal::GetCapturedStderr();
	EXPECT_EQ(errText, RED + "bad thing\n" + WHITE);
	// the colour goes with its text, nothing to the other stream
	EXPECT_EQ(out, "");
	h.closeLogFile();
	// "[A::b]" is 6 characters, padded with 34 spaces to the 40-character location column.
	EXPECT_EQ(readFile(fname), "[Error   ]\t[A::b]" + std::string(34, ' ') + "\tbad thing\n");
	// a location longer than the column is written whole
	const std::string longLocation(50, 'L');
	ASSERT_TRUE(h.openLogFile(fname, false, err));
	testing::internal::CaptureStderr();
	testing::internal::CaptureStdout();
	h.msg("x", MSG_ERROR, longLocation.c_str(), -1);
	testing::internal::GetCapturedStdout();
	testing::internal::GetCapturedStderr();
	h.closeLogFile();
	EXPECT_EQ(readFile(fname), "[Error   ]\t" + longLocation + "\tx\n");
	std::remove(fname.c_str());
}

TEST(MessageHandler, WarningLogLineLayoutAndMultiLineHeaders) {
	testing_support::ForcedColours colours;
	MessageHandler h;
	// An indentation of 1 adds two spaces before the first console line only, but before every
	// line in the log.
	h.m_indentation = 1;
	std::string err;
	std::string fname = tempName("warn");
	ASSERT_TRUE(h.openLogFile(fname, false, err));
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	h.msg("line one\nline two", MSG_WARNING, nullptr, -1);
	std::string out = testing::internal::GetCapturedStdout();
	testing::internal::GetCapturedStderr();
	EXPECT_EQ(out, YELLOW + "  line one\nline two\n" + WHITE);
	h.closeLogFile();
	std::string log = readFile(fname);
	std::istringstream lines(log);
	std::string line;
	int count = 0;
	while (std::getline(lines, line)) {
		++count;
		// "YYYY-mm-dd HH:MM:SS" \t "[Warning ]" \t location(40) \t indentation text
		ASSERT_GE(line.size(), 20u);
		// A 19-character timestamp comes first, then a tab.
		EXPECT_EQ(line[19], '\t');
		EXPECT_EQ(line.substr(20, 11), "[Warning ]\t");
		EXPECT_EQ(line.substr(31, 41), std::string(40, ' ') + "\t");
		EXPECT_EQ(line.substr(72), count == 1 ? "  line one" : "  line two");
	}
	EXPECT_EQ(count, 2);
	std::remove(fname.c_str());
}

TEST(MessageHandler, VerbosityGates) {
	testing_support::ForcedColours colours;
	MessageHandler h; // console 4, log 2
	h.setTimeStampFormat("");
	std::string err;
	std::string fname = tempName("gate");
	ASSERT_TRUE(h.openLogFile(fname, false, err));
	testing::internal::CaptureStdout();
	h.msg("p3", MSG_PROGRESS, "", 3);   // console only
	h.msg("p5", MSG_PROGRESS, "", 5);   // nowhere
	h.msg("w0", MSG_WARNING, "", 0);    // console only: level 0 never logs
	h.msg("c", MSG_CONTINUED, "", 1);   // both, bare text
	h.setConsoleVerbosityLevel(-5);
	h.setLogfileVerbosityLevel(-5);
	// At level -5 debug output still appears, while the error below is suppressed on both outputs.
	h.msg("dbg", MSG_DEBUG, "", 9);     // debug passes every gate
	h.msg("e", MSG_ERROR, "", 1);       // errors obey the gate
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, "p3" + YELLOW + "w0\n" + WHITE + "c" +
				   std::string(TERMINAL_CODES[CC_BRIGHT_MAGENTA]) + "dbg\n" + WHITE);
	h.closeLogFile();
	// The continued text is written bare, with no tag or newline, so the next log line starts
	// right after it.
	EXPECT_EQ(readFile(fname), "c[Debug   ]\t" + std::string(40, ' ') + "\tdbg\n");
	std::remove(fname.c_str());
}

TEST(MessageHandler, OpenLogFileAppendAndErrors) {
	MessageHandler h;
	std::string err;
	std::string fname = tempName("append");
	{
		std::ofstream f(fname);
		f << "old\n";
	}
	// Opening in append mode keeps the old text and adds a continued marker.
	ASSERT_TRUE(h.openLogFile(fname, true, err));
	h.closeLogFile();
	h.closeLogFile(); // harmless
	EXPECT_EQ(readFile(fname), "old\n\n----------- continued -------------\n\n");
	// An empty file name succeeds without opening a log.
	EXPECT_TRUE(h.openLogFile("", false, err));
	EXPECT_EQ(h.m_logfile, nullptr);
	EXPECT_FALSE(h.openLogFile("/nonexistent_dir_xyz/log.txt", false, err));
	EXPECT_EQ(err, "Cannot open/create logfile '/nonexistent_dir_xyz/log.txt'.");
	EXPECT_EQ(h.m_logfile, nullptr);
	std::remove(fname.c_str());
}

TEST(MessageHandlerRegistry, DestroyedHandlerIsUninstalledAndGuardIndents) {
	// The registry is a shared singleton, so the previous handler is saved and put back at the
	// end.
	MessageHandlerRegistry& reg = MessageHandlerRegistry::instance();
	MessageHandler* before = reg.msgHandler();
	reg.setDefaultMsgHandler();
	MessageHandler* defaultHandler = reg.msgHandler();
	{
		MessageHandler h;
		reg.setMessageHandler(&h);
		EXPECT_EQ(reg.msgHandler(), &h);
		try {
			// The guard raises the current handler's indentation and restores it when an exception
			// unwinds the scope.
			IndentationGuard guard;
			EXPECT_EQ(h.m_indentation, 1);
			throw 1;
		}
		catch (int) {
		}
		EXPECT_EQ(h.m_indentation, 0);
	}
	// Destroying the registered handler returns the registry to the default handler.
	EXPECT_EQ(reg.msgHandler(), defaultHandler);
	reg.setMessageHandler(before);
}

TEST(MessageHandlerRegistry, SilenceGuardHoldsBackMessagesAndPutsTheHandlerBack) {
	MessageHandlerRegistry& reg = MessageHandlerRegistry::instance();
	MessageHandler* before = reg.msgHandler();
	MessageHandler h;
	reg.setMessageHandler(&h);
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	{
		// Messages sent while the guard lives reach neither stream.
		SilenceGuard quiet;
		ARX_Message("held back", MSG_WARNING, "", -1);
		ARX_Message("held back too", MSG_ERROR, "[A::b]", -1);
	}
	try {
		SilenceGuard quiet;
		throw 1;
	}
	catch (int) {
	}
	EXPECT_EQ(reg.msgHandler(), &h);
	ARX_Message("given", MSG_WARNING, "", -1);
	// Without ForcedColours the captured stream gets plain text with no colour codes.
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "given\n");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	reg.setMessageHandler(before);
}

TEST(MessageHandler, NoEscapeCodesWhereTheOutputIsNoTerminal) {
	// the captured streams are files, as when the output is piped
	MessageHandler h;
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	h.msg("careful", MSG_WARNING, "", 1);
	h.msg("broken", MSG_ERROR, "[A::b]", -1);
	h.msg("details", MSG_DEBUG, "", 1);
	const std::string out = testing::internal::GetCapturedStdout();
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ(out, "careful\ndetails\n");
	EXPECT_EQ(err, "broken\n");

	std::ostringstream text;
	// A string stream is no terminal, so auto mode shows no colours. CCM_ALWAYS and CCM_NEVER
	// override that for any stream, and the mode is reset to auto afterwards.
	EXPECT_FALSE(console_colors_shown(text));
	set_console_color_mode(CCM_ALWAYS);
	EXPECT_TRUE(console_colors_shown(text));
	set_console_color_mode(CCM_NEVER);
	EXPECT_FALSE(console_colors_shown(std::cout));
	set_console_color_mode(CCM_AUTO);
}

/*
 * Tests for ARX::Exception, which keeps a stack of entries, each with a text and a location. A
 * chaining constructor takes an earlier Exception or a std::exception and pushes one new entry on
 * top. what() and location() report the newest entry. msgStack() joins all texts oldest first.
 * writeMsgStackToError() sends each entry to the registered message handler as an error, and
 * CaptureMessages collects those sends while it is in scope.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "tests/support/CaptureMessages.h"

using ARX::Exception;
using ARX::FormatString;

TEST(Exception, EmptyStackGivesEmptyTextsAndSendsNothing) {
	testing_support::CaptureMessages capture;
	Exception ex;
	EXPECT_STREQ(ex.what(), "");
	EXPECT_EQ(ex.location(), "");
	EXPECT_EQ(ex.msgStack(), "");
	// With no entries there is nothing to send, so the capture stays empty.
	ex.writeMsgStackToError();
	EXPECT_TRUE(capture.messages().empty());
}

TEST(Exception, ChainingKeepsOldestFirst) {
	Exception inner("Unit 'x' not found.", "[Unit::set]");
	Exception c1(inner, FormatString("Error reading entry %1!").arg(2), "[read_range]");
	Exception c2(c1, "second", "[B::f]");
	Exception c3(c2, FormatString("third"), "[C::g]");
	ASSERT_EQ(c3.entries().size(), 4u);
	EXPECT_STREQ(c3.what(), "third");
	EXPECT_EQ(c3.location(), "[C::g]");
	// Texts are joined by a space and a newline, oldest first, with no separator after the last
	// text.
	EXPECT_EQ(c3.msgStack(), "Unit 'x' not found. \nError reading entry 2! \nsecond \nthird");

	testing_support::CaptureMessages capture;
	c3.writeMsgStackToError();
	ASSERT_EQ(capture.messages().size(), 4u);
	EXPECT_EQ(capture.messages()[0].text, "Unit 'x' not found.");
	EXPECT_EQ(capture.messages()[0].location, "[Unit::set]");
	EXPECT_EQ(capture.messages()[0].type, ARX::MSG_ERROR);
	// Each entry is sent as MSG_ERROR at verbosity level 1, and the oldest entry is sent first.
	EXPECT_EQ(capture.messages()[0].verbosityLevel, 1);
	EXPECT_EQ(capture.messages()[3].location, "[C::g]");
}

TEST(Exception, FromStandardExceptionSharesNewLocation) {
	std::runtime_error std_ex("[X::y]  boom");
	Exception ex(std_ex, FormatString("while %1").arg("reading"), "[Z::z]");
	ASSERT_EQ(ex.entries().size(), 2u);
	// The std::exception's text becomes the first entry, but it takes the new location, not the
	// bracketed one written inside the text.
	EXPECT_EQ(ex.entries().front().what, "[X::y]  boom");
	EXPECT_EQ(ex.entries().front().location, "[Z::z]");
	EXPECT_EQ(ex.msgStack(), "[X::y]  boom \nwhile reading");
}

TEST(Exception, StandardExceptionConstructorTakesOnlyNewestOfArxException) {
	Exception two(Exception("a", "[A]"), "b", "[B]");
	Exception ex(static_cast<const std::exception&>(two), FormatString("c"), "[C]");
	// Seen only as a std::exception, the two-entry Exception gives just its what(), the newest
	// text "b", so "a" does not reach the new stack.
	EXPECT_EQ(ex.msgStack(), "b \nc");
}

TEST(Exception, WriteMsgStackObeysTheHandlerGate) {
	ARX::MessageHandlerRegistry& reg = ARX::MessageHandlerRegistry::instance();
	ARX::MessageHandler* before = reg.msgHandler();
	ARX::MessageHandler quiet;
	quiet.setConsoleVerbosityLevel(0);
	quiet.setLogfileVerbosityLevel(0);
	// With both verbosity levels at 0 this handler writes nothing to the console or the log. The
	// previous handler is saved so it can be put back for later tests.
	reg.setMessageHandler(&quiet);
	testing::internal::CaptureStderr();
	testing::internal::CaptureStdout();
	Exception(Exception("inner", "[A::a]"), "outer", "[B::b]").writeMsgStackToError();
	const std::string out = testing::internal::GetCapturedStdout();
	const std::string err = testing::internal::GetCapturedStderr();
	reg.setMessageHandler(before);
	EXPECT_EQ(err, "");
	EXPECT_EQ(out, "");
}

/*
 * Tests for ARX::FormatString, which fills numbered placeholders %1, %2 and so on with arguments
 * given through arg(). Each arg() fills the lowest placeholder still open, at every place it
 * occurs, so "%1%1" with "x" gives "xx". The template is split into tokens when it is set. "%%"
 * gives one literal percent sign, and a "%" not followed by a placeholder number stays as written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"

using ARX::FormatString;

TEST(FormatString, Placeholders) {
	struct Row { const char* tmpl; std::vector<std::string> args; const char* expected; };
	// A placeholder that gets no argument prints as "%" and its number, so "%03" prints "%3". "%0"
	// is not a placeholder.
	const Row rows[] = {
		{"%1 of %2", {"a", "b"}, "a of b"},
		{"%2 %1", {"a", "b"}, "b a"},
		{"%1%1", {"x"}, "xx"},
		{"value %1 unit %2", {"5"}, "value 5 unit %2"},
		{"%03", {}, "%3"},
		{"%0", {"a"}, "%0"},
		{"100%%", {}, "100%"},
		{"50%", {}, "50%"},
		{"%%1", {"a"}, "%1"},
		{"%%%1", {"x"}, "%x"},
		{"%a % b", {}, "%a % b"},
		{"", {"a"}, ""},
		{"50%% done", {}, "50% done"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.tmpl);
		FormatString f{std::string(r.tmpl)};
		for (const std::string& a : r.args)
			f.arg(a);
		EXPECT_EQ(f.str(), r.expected);
	}
}

TEST(FormatString, LiteralPercentDoesNotSplitTokens) {
	FormatString f(std::string("50%% done"));
	// The literal percent from "%%" becomes the start of the next token's text instead of starting
	// a token of its own.
	ASSERT_EQ(f.tokens().size(), 2u);
	EXPECT_EQ(f.tokens()[0].text, "50");
	EXPECT_EQ(f.tokens()[1].text, "% done");
}

TEST(FormatString, ArgumentFormatting) {
	// The width pads on the left with spaces and never cuts a longer argument.
	EXPECT_EQ(FormatString("%1").arg("ab", 5).str(), "   ab");
	EXPECT_EQ(FormatString("%1").arg("abcdef", 3).str(), "abcdef");
	EXPECT_EQ(FormatString("%1").arg(-5, 4).str(), "  -5");
	EXPECT_EQ(FormatString("%1").arg(4000000000u).str(), "4000000000");
	EXPECT_EQ(FormatString("%1").arg(18000000000000000000ul).str(), "18000000000000000000");
	EXPECT_EQ(FormatString("%1").arg(3.5, 8, 'f', 2, '0').str(), "00003.50");
	EXPECT_EQ(FormatString("%1").arg(1.0, 0, 'E', 3).str(), "1.000e+00");
	EXPECT_EQ(FormatString("%1").arg(1234567.0).str(), "1.23457e+06");
	EXPECT_EQ(FormatString("%1").arg(0.1).str(), "0.1");
	EXPECT_EQ(FormatString("%1").arg(1e-7).str(), "1e-07");
	// width, precision and fill are ignored for the default format
	EXPECT_EQ(FormatString("%1").arg(2.5, 10, 'g', 2, '0').str(), "2.5");
	const double nan = std::numeric_limits<double>::quiet_NaN();
	EXPECT_EQ(FormatString("%1").arg(nan).str(), "1.#QNAN");
	std::ostringstream s;
	s << std::fixed << nan;
	// With 'f', a NaN prints as the standard stream prints it in fixed format.
	EXPECT_EQ(FormatString("%1").arg(nan, 0, 'f').str(), s.str());
}

TEST(FormatString, AppendAndSet) {
	FormatString f(std::string("a %1"));
	f.arg("x");
	// += adds more template, and its %1 is filled with the argument already given, "x".
	f += " b %1";
	EXPECT_EQ(f.str(), "a x b x");
	// set replaces the template and drops the earlier arguments, so %1 is left open.
	f.set(" b %1");
	EXPECT_EQ(f.str(), " b %1");
	EXPECT_EQ(std::string("[read_range]") + FormatString("x %1").arg(1), "[read_range]x 1");
	std::ostringstream out;
	// The filled text can be added to a std::string or written to a stream.
	out << FormatString("n=%1").arg(3);
	EXPECT_EQ(out.str(), "n=3");
}

TEST(FormatString, HugePlaceholderThrows) {
	try {
		// The number after "%" is converted while the template is parsed, so a number that is too
		// large throws from the constructor.
		FormatString f(std::string("%99999999999"));
		FAIL() << "no exception";
	}
	catch (ARX::Exception& ex) {
		EXPECT_STREQ(ex.what(), "Could not convert '99999999999' into value.");
		EXPECT_EQ(ex.location(), "[string2val]");
	}
}

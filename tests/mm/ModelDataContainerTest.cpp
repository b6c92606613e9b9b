/*
 * Tests for MM::ModelDataContainer, a block holding a TYPE, string parameters and named functions,
 * read from either a list of lines or one text. The checks cover the parsed contents, when the
 * block counts as empty, the exact write layout, duplicate keywords, the error stacks of bad input
 * and operator==. Reads add to what the container already holds.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "arx/Exception.h"
#include "mm/MM_ModelDataContainer.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using testing_support::CaptureMessages;
using testing_support::stack;

// The line list starts with "[MODEL]" and is still accepted. The text form is built from the same
// lines without that header.
TEST(ModelDataContainer, ReadsTypeParametersAndFunctionsFromLinesAndText) {
	const std::vector<std::string> lines = {
	    "[MODEL]", "TYPE = GAUSS", "GAUSS_MODALITY = 2", "GAUSS_Wi = 0.6\t0.4", "FUNCTION = f",
	    "1 2 3",   "4 5 6"};
	std::string text;
	for (std::size_t i = 1; i < lines.size(); ++i)
		text += lines[i] + "\n";
	// The same expectations run for both read overloads, so they must parse identically.
	for (int form = 0; form < 2; ++form) {
		SCOPED_TRACE(form == 0 ? "lines" : "text");
		MM::ModelDataContainer c;
		if (form == 0)
			c.read(lines);
		else
			c.read(text);
		EXPECT_EQ(c.m_type, "GAUSS");
		// strings() gives "" for an absent key without inserting it, as the count of 0 shows.
		EXPECT_EQ(c.strings("GAUSS_MODALITY"), "2");
		EXPECT_EQ(c.strings("GAUSS_Wi"), "0.6\t0.4"); // inner tab kept
		EXPECT_EQ(c.strings("GAUSS_Si"), "");
		EXPECT_EQ(c.m_strings.count("GAUSS_Si"), 0u);
		ASSERT_EQ(c.m_functions.count("f"), 1u);
		// The first data line after FUNCTION holds x and the second holds y, so m_y is 4 5 6.
		EXPECT_EQ(c.m_functions["f"].m_y, (std::vector<double>{4, 5, 6}));
		EXPECT_FALSE(c.empty());
	}
}

// TYPE alone counts as empty, and so do parameters without a TYPE. Writing an empty block produces
// no output at all, not even the header.
TEST(ModelDataContainer, EmptinessAndWriteLayout) {
	MM::ModelDataContainer c;
	c.read(std::string("TYPE = GAUSS\n"));
	EXPECT_TRUE(c.empty());
	std::ostringstream none;
	c.write(none, 2);
	EXPECT_EQ(none.str(), "");

	MM::ModelDataContainer noType;
	noType.read(std::string("GAUSS_Si = 6\n"));
	EXPECT_TRUE(noType.empty());

	// This second read adds to c, so TYPE = GAUSS from the first read stays. In the expected
	// output the header is indented by the given 2 and keywords by 4, padded to 25 columns.
	// Function values are indented by 8 and each padded to 17 characters.
	c.read(std::string("GAUSS_Si = 6\t4\nFUNCTION = g\n1 2\n3 4\n"));
	std::ostringstream out;
	c.write(out, 2);
	EXPECT_EQ(out.str(), std::string("  [MODEL]\n"
	                                 "    TYPE                     = GAUSS\n"
	                                 "    GAUSS_Si                 = 6\t4\n") +
	                         "    FUNCTION = " + std::string(13, ' ') + "g\n" +
	                         "        1                2                \n"
	                         "        3                4                \n");
}

// Only the repeated parameter is reported; the repeated TYPE just takes the later value silently.
// The single message is a progress message at verbosity 2.
TEST(ModelDataContainer, DuplicatesKeepTheLaterValueWithOneProgressMessage) {
	CaptureMessages messages;
	MM::ModelDataContainer c;
	c.read(std::vector<std::string>{"TYPE = A", "TYPE = GAUSS", "GAUSS_Si = 6", "GAUSS_Si = 4"});
	EXPECT_EQ(c.m_type, "GAUSS");
	EXPECT_EQ(c.strings("GAUSS_Si"), "4");
	ASSERT_EQ(messages.messages().size(), 1u);
	EXPECT_EQ(messages.messages()[0].text,
	          "Duplicate definition of parameter 'GAUSS_Si' within model data block. "
	          "Overwriting previous definition.\n");
	EXPECT_EQ(messages.messages()[0].type, ARX::MSG_PROGRESS);
	EXPECT_EQ(messages.messages()[0].verbosityLevel, 2);
}

// Each case gives the exception stack innermost first, with the outer location fixed to read. The
// cases are a missing '=', a blank value, a function with only its x line, an empty line in the
// text form, and NUL, ESC and DEL bytes in a keyword. The lengths 15 and 40 keep the embedded NUL
// inside the strings.
TEST(ModelDataContainer, ReadErrors) {
	struct Case {
		std::vector<std::string> lines;
		bool asText;
		std::vector<std::string> expected; // innermost first
	};
	const std::vector<Case> cases = {
	    {{"TYPE GAUSS"}, false, {"Expected keyword, got 'TYPE GAUSS'!", "Error reading model data!"}},
	    {{"GAUSS_Si =  \t"}, true, {"Missing value for keyword 'GAUSS_Si'!", "Error reading model data!"}},
	    {{"TYPE = A", "FUNCTION = f", "1 2"},
	     false,
	     {"Error reading data for function 'f'.", "Error reading model data!"}},
	    {{"TYPE = A", "", "B = 1"}, true, {"Expected keyword, got ''!", "Error reading model data!"}},
	    // a control byte in a keyword, which the writer could not give back
	    {{"TYPE = A", std::string("FUNCTION\0 = abc", 15)},
	     false,
	     {std::string("Expected keyword, got 'FUNCTION\0 = abc'!", 40), "Error reading model data!"}},
	    {{"TYPE = A", std::string("FUNCTION\0 = abc", 15)},
	     true,
	     {std::string("Expected keyword, got 'FUNCTION\0 = abc'!", 40), "Error reading model data!"}},
	    {{"GAUSS\x1bSi = 6"}, true, {"Expected keyword, got 'GAUSS\x1bSi = 6'!", "Error reading model data!"}},
	    {{"GAUSS_Si\x7f = 6"}, false, {"Expected keyword, got 'GAUSS_Si\x7f = 6'!", "Error reading model data!"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.expected.front());
		MM::ModelDataContainer block;
		try {
			if (c.asText) {
				std::string text;
				for (const auto& l : c.lines)
					text += l + "\n";
				block.read(text);
			}
			else
				block.read(c.lines);
			FAIL() << "no exception";
		}
		catch (ARX::Exception& ex) {
			EXPECT_EQ(stack(ex), c.expected);
			EXPECT_EQ(ex.location(), "[ModelDataContainer::read]");
		}
	}
	// text form: the missing y line reaches the spline reader, whose failure is wrapped
	MM::ModelDataContainer block;
	try {
		block.read(std::string("TYPE = A\nFUNCTION = f\n1 2\n"));
		FAIL() << "no exception";
	}
	catch (ARX::Exception& ex) {
		const auto texts = stack(ex);
		ASSERT_GE(texts.size(), 3u);
		EXPECT_EQ(texts[texts.size() - 2], "Error reading data for function 'f'.");
		EXPECT_EQ(texts.back(), "Error reading model data!");
	}
}

// Copies compare equal. Changing the type, a parameter value, a single function value, or adding a
// function each breaks equality, so == compares contents and not identity.
TEST(ModelDataContainer, ComparisonLooksAtTheContents) {
	MM::ModelDataContainer a;
	a.read(std::string("TYPE = GAUSS\nGAUSS_Si = 6\nFUNCTION = f\n1 2\n3 4\n"));
	const MM::ModelDataContainer b = a;
	EXPECT_TRUE(a == a);
	EXPECT_TRUE(a == b);
	MM::ModelDataContainer c = a;
	c.m_type = "VAN_GENUCHTEN";
	EXPECT_FALSE(a == c);
	c = a;
	c.m_strings["GAUSS_Si"] = "7";
	EXPECT_FALSE(a == c);
	c = a;
	c.m_functions["f"].m_y[1] = 5;
	EXPECT_FALSE(a == c);
	c = a;
	c.m_functions["g"] = a.m_functions["f"];
	EXPECT_TRUE(a != c);
}

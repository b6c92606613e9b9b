/*
 * Tests the current identification format of MaterialIdentification: the text writer and reader
 * (write, read, readLine), the binary pair, equality, the colour cycle of new records, language
 * collection and the mapping from category to hatching. The helpers build the padded keyword
 * prefix the writer uses, capture write output as a string, strip the header from the full fixture
 * and collect the texts of a thrown ARX::Exception. Most tests check a round trip in which written
 * text reads back to an equal record. Read failures carry a cause entry followed by the
 * section-level entry "Error reading material identification section!".
 */
#include <gtest/gtest.h>

#include <sstream>

#include "arx/Exception.h"
#include "mm/MM_MaterialIdentification.h"
#include "tests/mm/IdentificationTestSupport.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using identification_test::FixedClock;
using MM::MaterialIdentification;
using testing_support::CaptureMessages;

namespace {

/// "  KEYWORD<padding> = " as the writer starts a line at indent 0.
std::string key(const std::string& keyword) {
	// The keyword is padded to 24 columns, so NAME gets 20 blanks. A keyword of 24 or more
	// characters gets no padding, and the check keeps the unsigned subtraction from wrapping.
	return "  " + keyword + std::string(keyword.size() < 24 ? 24 - keyword.size() : 0, ' ') + " = ";
}

// indent 0 with writeAll false is the mode in which a cleared record writes only its fixed lines.
std::string written(const MaterialIdentification& id, unsigned int indent = 0, bool writeAll = false) {
	std::ostringstream out;
	id.write(out, indent, writeAll);
	return out.str();
}

/// The section lines of the full fixture, without the blank line and the header.
std::vector<std::string> fullSectionLines() {
	std::vector<std::string> lines = identification_test::fixtureLines("full_identification.txt");
	lines.erase(lines.begin(), lines.begin() + 2);
	return lines;
}

/// Reads a text that must fail and gives the exception's texts, oldest first.
std::vector<std::string> readFailure(MaterialIdentification& id, const std::string& text) {
	const ARX::Exception ex = testing_support::thrown([&] { id.read(text); });
	std::vector<std::string> texts;
	// Only the what texts are kept and the locations are dropped, so callers compare causes alone.
	for (const ARX::Exception::MsgInfo& m : ex.entries())
		texts.push_back(m.what);
	return texts;
}

} // namespace

TEST(MaterialIdentification, ClearedWritesOnlyTheFixedLines) {
	FixedClock clock;
	MaterialIdentification id;
	// These fields are set before clear and must not survive into the written text.
	id.m_color = ARX::Color(64, 144, 32);
	id.m_name.setEncodedString("something");
	id.m_flags = 3;
	id.clear();
	// A cleared record still writes four lines: AQUISITION_ID -1, the DATE taken from FixedClock,
	// the colour as #ff followed by hex red, green and blue (64, 144, 32 giving 409020), and
	// HATCHING 13.
	EXPECT_EQ(written(id), "\n[IDENTIFICATION]\n" + key("AQUISITION_ID") + "-1\n" + key("DATE") +
	                           "13.12.26\n" + key("COLOUR") + "#ff409020\n" + key("HATCHING") + "13\n");
	// the date is kept, so a second write gives the same date
	EXPECT_EQ(id.m_date, "13.12.26");
	// a deeper indent moves the header by indent and the lines by indent + 2
	const std::string deeper = written(id, 4);
	// 22 characters cover the newline, 4 blanks, the 16-character header and its newline, and
	// keyword lines get 6 blanks with the same 24-column padding.
	EXPECT_EQ(deeper.substr(0, 22), "\n    [IDENTIFICATION]\n");
	EXPECT_NE(deeper.find("\n      HATCHING                 = 13\n"), std::string::npos);
}

TEST(MaterialIdentification, FullSectionWritesBackExactly) {
	MaterialIdentification id;
	id.read(fullSectionLines());
	// every field is written in the form its reader takes, so the file comes back unchanged
	EXPECT_EQ(written(id), identification_test::fixtureText("full_identification.txt"));

	EXPECT_EQ(id.m_name.string("en", false), "Solid brick");
	EXPECT_EQ(id.m_aquisitionID, 4711);
	EXPECT_EQ(id.m_samplingMethod, MaterialIdentification::S_CAST_CUT_ARX);
	EXPECT_EQ(id.m_color.m_red, 0x80);
	EXPECT_EQ(id.m_color.m_green, 0x40);
	EXPECT_EQ(id.m_color.m_blue, 0xc0);
	EXPECT_EQ(id.m_flags, unsigned(MaterialIdentification::AIR_TIGHT | MaterialIdentification::WOOD_BASED));
	EXPECT_EQ(id.m_useInstead, 512);
	EXPECT_EQ(id.m_category.m_first, MM::MaterialCategory::BRICK);
	EXPECT_EQ(id.m_category.m_second, MM::MaterialCategory::INSULATION);
	EXPECT_EQ(id.m_category.m_third, MM::MaterialCategory::SOIL);
	EXPECT_EQ(id.m_dbTypes, (std::vector<MM::MaterialDBType>{1, 7, 22}));
	EXPECT_EQ(id.m_qualityFlags, 26u);
	EXPECT_EQ(id.m_hatching, MaterialIdentification::Masonry);

	MaterialIdentification back;
	// The 18 skipped characters are the leading newline, the header and its newline, so read gets
	// only keyword lines.
	back.read(written(id).substr(std::string("\n[IDENTIFICATION]\n").size()));
	// The acquisition id is checked on its own because == ignores m_aquisitionID, as
	// EqualityIgnoresAcquisitionAndCategoryText shows.
	EXPECT_TRUE(back == id);
	EXPECT_EQ(back.m_aquisitionID, id.m_aquisitionID);
	EXPECT_EQ(back.m_name.string("de", false), "Vollziegel");
	EXPECT_EQ(back.m_comments.string("de", false), "Gebrannter Lochziegel");
}

TEST(MaterialIdentification, WriteAllWritesEmptyKeywordsThatDoNotReadBack) {
	FixedClock clock;
	MaterialIdentification id;
	// writeAll true writes every keyword in the fixed order listed below, even with empty values.
	const std::string text = written(id, 0, true);
	std::vector<std::string> expectedKeys = {"NAME",
	                                         "AQUISITION_ID",
	                                         "PRODUCER",
	                                         "PRODUCT_ID",
	                                         "INVESTIGATOR",
	                                         "LABORATORY",
	                                         "DATE",
	                                         "SAMPLING_DATE",
	                                         "PRODUCTION_DATE",
	                                         "SAMPLE_ID",
	                                         "COUNTRY",
	                                         "COLOUR",
	                                         "USE_INSTEAD",
	                                         "COPYRIGHT",
	                                         "CATEGORY",
	                                         "COMMENTS",
	                                         "DBTYPE",
	                                         "U_DIRECTION",
	                                         "V_DIRECTION",
	                                         "W_DIRECTION",
	                                         "SIGNATURE_SOURCE",
	                                         "DATA_SHEET_SOURCE",
	                                         "HATCHING"};
	std::istringstream in(text);
	std::string line;
	// The first getline takes the empty line before the header, and the second takes the header
	// itself.
	std::getline(in, line);
	std::getline(in, line);
	EXPECT_EQ(line, "[IDENTIFICATION]");
	for (const std::string& k : expectedKeys) {
		SCOPED_TRACE(k);
		ASSERT_TRUE(std::getline(in, line));
		EXPECT_EQ(line.substr(0, key(k).size()), key(k));
	}
	// No line may follow HATCHING.
	EXPECT_FALSE(std::getline(in, line));
	// An empty name is written as the bare prefix, and USE_INSTEAD as 0.
	EXPECT_NE(text.find(key("NAME") + "\n"), std::string::npos);
	EXPECT_NE(text.find(key("USE_INSTEAD") + "0\n"), std::string::npos);

	MaterialIdentification back;
	// Such output does not read back, because the empty NAME value on the first line fails with a
	// missing-value cause.
	EXPECT_EQ(readFailure(back, text.substr(18)),
	          (std::vector<std::string>{"Missing value for keyword 'NAME'!",
	                                    "Error reading material identification section!"}));
}

TEST(MaterialIdentification, FlagsAddUpAndStopAtAnUnknownWord) {
	CaptureMessages messages;
	MaterialIdentification id;
	id.readLine("FLAGS = AIR WOOD");
	EXPECT_EQ(id.m_flags, 17u);
	// Unlike the older reader, each FLAGS line adds to the bits already set, so FOILS lifts 17 to
	// 81.
	id.readLine("FLAGS = FOILS");
	EXPECT_EQ(id.m_flags, 81u);

	MaterialIdentification other;
	// An unknown word throws, but AIR before it is already applied, giving m_flags 1. An error
	// naming the word is also logged from setFlags at verbosity 1.
	EXPECT_EQ(readFailure(other, "FLAGS = AIR TIMBER"),
	          (std::vector<std::string>{"Invalid parameter value 'TIMBER' for keyword 'FLAGS'!",
	                                    "Error reading material identification section!"}));
	EXPECT_EQ(other.m_flags, 1u);
	ASSERT_EQ(messages.ofType(ARX::MSG_ERROR).size(), 1u);
	const testing_support::CapturedMessage m = messages.ofType(ARX::MSG_ERROR)[0];
	EXPECT_NE(m.text.find("TIMBER"), std::string::npos);
	EXPECT_EQ(m.location, "[MaterialIdentification::setFlags]  ");
	EXPECT_EQ(m.verbosityLevel, 1);

	MaterialIdentification seventeen;
	seventeen.m_flags = 17;
	// The writer puts a blank after each flag word, and the reader accepts that trailing blank, so
	// 17 survives the round trip.
	EXPECT_NE(written(seventeen).find(key("FLAGS") + "AIR WOOD \n"), std::string::npos);
	MaterialIdentification back;
	back.readLine(key("FLAGS") + "AIR WOOD ");
	EXPECT_EQ(back.m_flags, 17u);
}

TEST(MaterialIdentification, FieldValuesFromLines) {
	struct Case {
		std::vector<std::string> lines;
		std::string what;
		std::string expected;
	};
	auto dbTypes = [](const MaterialIdentification& id) {
		std::string s;
		for (MM::MaterialDBType t : id.m_dbTypes)
			s += std::to_string(t) + ";";
		return s;
	};
	// These cases cover values the reader changes. A hatching of 20 or -1 falls back to 13, an
	// empty entry between commas is skipped, and a later DBTYPE or DATE line replaces the earlier
	// one, with blanks and the carriage return trimmed. SOURCE fills m_laboratory, COLOR is
	// accepted beside COLOUR, and S_CAST_PRODUCER reads as 2.
	const std::vector<Case> cases = {
	    {{"HATCHING = 12"}, "hatching", "12"},
	    {{"HATCHING = 0"}, "hatching", "0"},
	    {{"HATCHING = 20"}, "hatching", "13"},
	    {{"HATCHING = -1"}, "hatching", "13"},
	    {{"DBTYPE = 3,,8"}, "dbtype", "3;8;"},
	    {{"DBTYPE = 3,8", "DBTYPE = 5"}, "dbtype", "5;"},
	    {{"SOURCE = Lab A"}, "laboratory", "Lab A"},
	    {{"COLOR = #ff010203"}, "colour", "1,2,3"},
	    {{"SAMPLING_METHOD = S_CAST_PRODUCER"}, "sampling", "2"},
	    {{"QUALITY_FLAGS = 4096"}, "quality", "4096"},
	    {{"USE_INSTEAD = 17", "AQUISITION_ID = 33"}, "numbers", "17/33"},
	    {{"DATE = 1.1.20", "DATE =  2.2.20 \r"}, "date", "2.2.20"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.lines[0]);
		MaterialIdentification id;
		id.read(c.lines);
		std::string got;
		// The what tag picks which field is rendered as text, so one table can cover fields of
		// different types.
		if (c.what == "hatching")
			got = std::to_string(id.m_hatching);
		else if (c.what == "dbtype")
			got = dbTypes(id);
		else if (c.what == "laboratory")
			got = id.m_laboratory.langStrings().at("all");
		else if (c.what == "colour")
			got = std::to_string(id.m_color.m_red) + "," + std::to_string(id.m_color.m_green) + "," +
			      std::to_string(id.m_color.m_blue);
		else if (c.what == "sampling")
			got = std::to_string(id.m_samplingMethod);
		else if (c.what == "quality")
			got = std::to_string(id.m_qualityFlags);
		else if (c.what == "numbers")
			got = std::to_string(id.m_useInstead) + "/" + std::to_string(id.m_aquisitionID);
		else if (c.what == "date")
			got = id.m_date;
		EXPECT_EQ(got, c.expected);
	}
}

TEST(MaterialIdentification, LineErrors) {
	struct Case {
		std::string line;
		std::string cause;
	};
	// Each cause is followed by exactly one section entry. "3, ,8" fails while "3,,8" reads, so an
	// entry holding only a blank is converted and rejected, unlike a fully empty one. A numeric
	// SAMPLING_METHOD fails because the reader looks the value up as an enumeration keyword.
	const std::vector<Case> cases = {
	    {"NAME Brick", "Expected keyword, got 'NAME Brick'!"},
	    {"NAME =  \t", "Missing value for keyword 'NAME'!"},
	    {"DBTYPE = 3, ,8", "Could not convert '' into value."},
	    {"HATCHING = many", "Could not convert 'many' into value."},
	    {"SAMPLING_METHOD = 2", "Cannot determine enumeration value for enumeration type "
	                            "'MaterialIdentification::SamplingMethods' and "
	                            "keyword '2'."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.line);
		MaterialIdentification id;
		const std::vector<std::string> stack = readFailure(id, c.line);
		ASSERT_EQ(stack.size(), 2u);
		EXPECT_EQ(stack[0], c.cause);
		EXPECT_EQ(stack[1], "Error reading material identification section!");
	}
	// an unreadable colour keeps the colour reader's entries under its own
	MaterialIdentification id;
	const ARX::Color before = id.m_color;
	// The colour reader adds entries of its own, so only the count and the second-to-last entry
	// are fixed, and the colour stays unchanged.
	const std::vector<std::string> stack = readFailure(id, "COLOUR = red");
	ASSERT_GE(stack.size(), 3u);
	EXPECT_EQ(stack[stack.size() - 2], "Invalid parameter value 'red' for keyword 'COLOUR'!");
	EXPECT_EQ(id.m_color.toQRgb(), before.toQRgb());
}

TEST(MaterialIdentification, ReadKeepsFieldsWithoutLineAndIgnoresUnknownKeywords) {
	CaptureMessages messages;
	MaterialIdentification id;
	id.m_color = ARX::Color(1, 2, 3);
	id.m_country = "Norway";
	// Keywords are case sensitive, so 'name' draws one warning and is skipped before NAME sets the
	// value. Fields with no line keep their earlier values.
	id.read("name = X\nNAME = Y\n");
	EXPECT_EQ(id.m_name.langStrings().at("all"), "Y");
	EXPECT_EQ(id.m_country, "Norway");
	EXPECT_EQ(id.m_color.toQRgb(), ARX::Color(1, 2, 3).toQRgb());
	ASSERT_EQ(messages.messages().size(), 1u);
	EXPECT_EQ(messages.messages()[0].text, "Invalid keyword found in identification section 'name'.");
	EXPECT_EQ(messages.messages()[0].type, ARX::MSG_WARNING);
	EXPECT_EQ(messages.messages()[0].verbosityLevel, 2);
	EXPECT_EQ(messages.messages()[0].location, "[MaterialIdentification::readLine]");

	// lines before a failing one stay read
	MaterialIdentification partly;
	readFailure(partly, "COUNTRY = Chile\nHATCHING = x\nCOPYRIGHT = none");
	EXPECT_EQ(partly.m_country, "Chile");
	EXPECT_EQ(partly.m_copyright, "");
}

TEST(MaterialIdentification, ColourCycleOfNewIdentifications) {
	// m_newColorIndex is static and shared by all instances, so it is reset to make the sequence
	// independent of earlier tests.
	MaterialIdentification::m_newColorIndex = 0;
	MaterialIdentification first;
	EXPECT_EQ(first.m_color.toQRgb(), 0xff409020u);
	first.clear();
	EXPECT_EQ(first.m_color.toQRgb(), 0xff409020u);
	const MaterialIdentification copy(first);
	// Only the first default construction moved the index from 0 to 1; clear and copy construction
	// left it alone.
	EXPECT_EQ(MaterialIdentification::m_newColorIndex, 1u);
	const unsigned int expected[] = {0xff5020a0u, 0xff10f0f0u, 0xffff1010u, 0xff404060u, 0xff409020u};
	// The next five records take the following colours in turn, and the fifth repeats the first
	// colour, so the cycle holds five colours.
	for (unsigned int e : expected) {
		MaterialIdentification next;
		EXPECT_EQ(next.m_color.toQRgb(), e);
		EXPECT_EQ(next.m_color.m_alpha, 255);
	}
}

TEST(MaterialIdentification, CategoryWithoutKeywordIsReportedAndTheRestWritten) {
	FixedClock clock;
	CaptureMessages messages;
	MaterialIdentification id;
	// A category of 99 has no keyword, so write logs one warning, leaves out the CATEGORY line and
	// still writes the lines after it.
	id.m_category.set("99");
	id.m_comments.setEncodedString("after the category");
	const std::string text = written(id);
	EXPECT_EQ(text.find(key("CATEGORY")), std::string::npos);
	EXPECT_NE(text.find(key("COMMENTS") + "after the category\n"), std::string::npos);
	EXPECT_NE(text.find(key("HATCHING") + "13\n"), std::string::npos);
	ASSERT_EQ(messages.ofType(ARX::MSG_WARNING).size(), 1u);
	EXPECT_EQ(messages.ofType(ARX::MSG_WARNING)[0].location, "[MaterialIdentification::write]");
}

TEST(MaterialIdentification, WriteFailureEndsTheSectionWithAMessage) {
	FixedClock clock;
	CaptureMessages messages;
	MaterialIdentification id;
	id.m_flags = 128; // no flag keyword for this bit
	// The unwritable flag bit stops write. Earlier lines such as COLOUR stay in the stream,
	// HATCHING is missing, no exception escapes, and one progress message with an empty location
	// is logged.
	const std::string text = written(id);
	EXPECT_EQ(text.find(key("HATCHING")), std::string::npos);
	EXPECT_NE(text.find(key("COLOUR")), std::string::npos);
	ASSERT_EQ(messages.messages().size(), 1u);
	EXPECT_EQ(messages.messages()[0].type, ARX::MSG_PROGRESS);
	EXPECT_EQ(messages.messages()[0].location, "");
	EXPECT_EQ(messages.messages()[0].verbosityLevel, -1);
}

TEST(MaterialIdentification, BinaryFormReadsBack) {
	MaterialIdentification id;
	id.read(fullSectionLines());
	std::stringstream buffer;
	id.writeBinary(buffer);
	MaterialIdentification back;
	back.readBinary(buffer);
	// == ignores the acquisition id, so the binary copy compares equal even though it holds -1.
	EXPECT_TRUE(back == id);
	EXPECT_EQ(back.m_name.string("en", false), "Solid brick");
	EXPECT_EQ(back.m_aquisitionID, -1); // not part of the binary form
}

TEST(MaterialIdentification, EqualityIgnoresAcquisitionAndCategoryText) {
	MaterialIdentification a;
	a.read(fullSectionLines());
	MaterialIdentification b(a);
	b.m_aquisitionID = 1;
	// Changing only the acquisition id and the category's free text keeps the records equal, while
	// the edition list and the colour's alpha are compared.
	b.m_category.m_freeText = "brick insulation soil";
	EXPECT_TRUE(a == b);
	b.m_dbTypes.push_back(2);
	EXPECT_FALSE(a == b);
	b = a;
	b.m_color.m_alpha = 254;
	EXPECT_TRUE(a != b);
}

TEST(MaterialIdentification, LanguagesAndObsoleteKeys) {
	MaterialIdentification id;
	id.read(fullSectionLines());
	std::set<std::string> ids = {"fr"};
	// languages fills the set with the language ids of the record's texts and returns their count.
	// The earlier 'fr' is gone afterwards, so the set's old contents are dropped.
	EXPECT_EQ(id.languages(ids), 2u);
	EXPECT_EQ(ids, (std::set<std::string>{"de", "en"}));

	for (int k = -1; k <= 26; ++k) {
		SCOPED_TRACE(k);
		// obsoleteKeys is true for negative indices, for 7 and above 24, and false for the rest of
		// 0 to 24.
		EXPECT_EQ(MaterialIdentification::obsoleteKeys(k), k < 0 || k == 7 || k > 24);
	}
}

TEST(MaterialIdentification, HatchingFromCategory) {
	typedef MM::MaterialCategory C;
	typedef MaterialIdentification I;
	const std::vector<std::pair<int, int>> cases = {
	    {C::INVALID, I::None},
	    {C::COATING, I::SealingFoil},
	    {C::PLASTER, I::MortarPlaster},
	    {C::BRICK, I::Masonry},
	    {C::NATURAL_STONES, I::ConcreteNotReinforced},
	    {C::CONCRETE, I::ConcreteNotReinforced},
	    {C::INSULATION, I::Insulation},
	    {C::BUILDING_BOARDS, I::MortarPlaster},
	    {C::TIMBER, I::WoodTransverseToFibre},
	    {C::NATURAL_MATERIALS, I::None},
	    {C::SOIL, I::Ground},
	    {C::CLADDING, I::Sealant},
	    {C::FOILS, I::SealingFoil},
	    {C::MISC, I::Metal},
	    {14, I::None},
	    {-3, I::None},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.first);
		// Values outside the named categories, 14 and -3, map to None like INVALID.
		EXPECT_EQ(MM::hatchingFromCategory(MM::MaterialCategory(static_cast<C::CategoryID>(c.first))),
		          c.second);
	}
	// only the first category counts
	EXPECT_EQ(MM::hatchingFromCategory(MM::MaterialCategory(C::INVALID, C::BRICK)), I::None);
}

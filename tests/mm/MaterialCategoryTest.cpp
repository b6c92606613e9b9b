/*
 * Checks MaterialCategory, which holds up to three category numbers in m_first, m_second and
 * m_third, plus the raw text m_freeText and a default language. set reads keywords or numbers
 * separated by commas or spaces; stream output writes the keywords back; toUInt and fromUInt pack
 * the numbers into one byte each. Static helpers give English names and parse keywords.
 * CaptureMessages records the warnings and errors that set emits, so each test checks both the
 * stored numbers and the messages.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "mm/MM_MaterialCategory.h"
#include "tests/support/CaptureMessages.h"

using MM::MaterialCategory;
using testing_support::CaptureMessages;

namespace {

// Text form as written by operator<<; it throws for a number that has no keyword.
std::string textForm(const MaterialCategory& c) {
	std::ostringstream out;
	out << c;
	return out.str();
}

void expectNumbers(const MaterialCategory& c, int first, int second, int third) {
	EXPECT_EQ(c.m_first, first);
	EXPECT_EQ(c.m_second, second);
	EXPECT_EQ(c.m_third, third);
}

} // namespace

// Keywords are read regardless of case and numbers are taken as they stand. A "-" ends the list,
// so "BRICK, -, SOIL" gives 3, 0, 0, and a fourth piece is ignored. m_freeText keeps the input
// unchanged.
TEST(MaterialCategory, SetReadsKeywordsAndNumbers) {
	struct Case {
		const char* text;
		int first, second, third;
		const char* textForm;
	};
	const Case cases[] = {
	    {"BRICK", 3, 0, 0, "BRICK"},
	    {"brick, insulation", 3, 6, 0, "BRICK INSULATION"},
	    {"BRICK INSULATION SOIL", 3, 6, 10, "BRICK INSULATION SOIL"},
	    {"BRICK SOIL", 3, 10, 0, "BRICK SOIL"},
	    {"BRICK, SOIL", 3, 10, 0, "BRICK SOIL"},
	    {"3, 6", 3, 6, 0, "BRICK INSULATION"},
	    {" 13 ,timber", 13, 8, 0, "MISC TIMBER"},
	    {"BRICK -", 3, 0, 0, "BRICK"},
	    {"BRICK, -, SOIL", 3, 0, 0, "BRICK"},
	    {"COATING, PLASTER, BRICK, SOIL", 1, 2, 3, "COATING PLASTER BRICK"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		CaptureMessages capture;
		MaterialCategory cat;
		cat.set(c.text);
		expectNumbers(cat, c.first, c.second, c.third);
		EXPECT_EQ(cat.m_freeText, c.text);
		EXPECT_TRUE(capture.messages().empty()) << capture.joined(ARX::MSG_WARNING);
		EXPECT_EQ(textForm(cat), c.textForm);
		// the text form reads back to the same numbers
		MaterialCategory again;
		// Reading the text form back must give the same numbers.
		again.set(textForm(cat));
		expectNumbers(again, c.first, c.second, c.third);
	}
}

// A bad 2nd or 3rd piece gives one warning, leaves its place at 0, and reading goes on: "BRICK,
// WOOD, SOIL" still sets the third place to 10. "0" is refused as a keyword.
TEST(MaterialCategory, WrongSecondOrThirdCategoryWarnsAndReadingGoesOn) {
	struct Case {
		const char* text;
		int first, second, third;
		const char* warning;
	};
	const Case cases[] = {
	    {"BRICK, WOOD, SOIL", 3, 0, 10,
	     "Couldn't parse 2nd category. Cannot determine enumeration value for enumeration type "
	     "'MaterialCategory::CategoryID' and keyword 'WOOD'."},
	    {"BRICK, SOIL, WOOD", 3, 10, 0,
	     "Couldn't parse 3rd category. Cannot determine enumeration value for enumeration type "
	     "'MaterialCategory::CategoryID' and keyword 'WOOD'."},
	    {"BRICK, WOOD", 3, 0, 0,
	     "Couldn't parse 2nd category. Cannot determine enumeration value for enumeration type "
	     "'MaterialCategory::CategoryID' and keyword 'WOOD'."},
	    {"BRICK, 0", 3, 0, 0,
	     "Couldn't parse 2nd category. Cannot determine enumeration value for enumeration type "
	     "'MaterialCategory::CategoryID' and keyword '0'."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		CaptureMessages capture;
		MaterialCategory cat;
		cat.set(c.text);
		expectNumbers(cat, c.first, c.second, c.third);
		ASSERT_EQ(capture.messages().size(), 1u);
		const auto& m = capture.messages()[0];
		EXPECT_EQ(m.text, c.warning);
		EXPECT_EQ(m.type, ARX::MSG_WARNING);
		// Warnings come at verbosity -1, with a location tag that ends in two spaces.
		EXPECT_EQ(m.verbosityLevel, -1);
		EXPECT_EQ(m.location, "[MaterialCategory::set]  ");
	}
}

// A bad first piece logs one error at verbosity 1 and then throws. m_first becomes INVALID even
// though the object was built as SOIL, and the free text is still stored. The piece appears
// upper-cased in the message, e.g. 'WOOD' for "wood".
TEST(MaterialCategory, UnreadableFirstCategoryThrows) {
	struct Case {
		const char* text;
		const char* cause; // the error message reported before the throw
	};
	const Case cases[] = {
	    {"WOOD", "Cannot determine enumeration value for enumeration type 'MaterialCategory::CategoryID' and "
	             "keyword 'WOOD'."},
	    {"wood, BRICK",
	     "Cannot determine enumeration value for enumeration type 'MaterialCategory::CategoryID' "
	     "and keyword 'WOOD'."},
	    {"0, BRICK", "Cannot determine enumeration value for enumeration type 'MaterialCategory::CategoryID' "
	                 "and keyword '0'."},
	    // texts without any piece are refused clearly
	    {",", "Missing category."},
	    {" ", "Missing category."},
	    // blank pieces are pieces: the empty first one is no keyword
	    {" , ,", "Cannot determine enumeration value for enumeration type 'MaterialCategory::CategoryID' "
	             "and keyword ''."},
	    {"", "Missing category."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string("'") + c.text + "'");
		CaptureMessages capture;
		MaterialCategory cat(MaterialCategory::SOIL);
		try {
			cat.set(c.text);
			ADD_FAILURE() << "no exception";
		}
		catch (const ARX::Exception& ex) {
			EXPECT_EQ(std::string(ex.what()),
			          std::string("Invalid parameter value '") + c.text + "' for keyword 'CATEGORY'!");
			EXPECT_EQ(ex.location(), "[MaterialCategory::set]  ");
		}
		EXPECT_EQ(cat.m_freeText, c.text);
		EXPECT_EQ(cat.m_first, MaterialCategory::INVALID);
		ASSERT_EQ(capture.messages().size(), 1u);
		EXPECT_EQ(capture.messages()[0].text, c.cause);
		EXPECT_EQ(capture.messages()[0].type, ARX::MSG_ERROR);
		EXPECT_EQ(capture.messages()[0].verbosityLevel, 1);
	}
	CaptureMessages capture;
	// The text constructor throws in the same way.
	EXPECT_THROW(MaterialCategory("WOOD"), ARX::Exception);
}

TEST(MaterialCategory, NumberWithoutKeywordIsKeptButHasNoTextForm) {
	CaptureMessages capture;
	MaterialCategory cat;
	// The number 99 is stored without a message although it has no keyword, so the text form
	// throws and firstString returns "".
	cat.set("99");
	expectNumbers(cat, 99, 0, 0);
	EXPECT_TRUE(capture.messages().empty());
	EXPECT_THROW(textForm(cat), ARX::Exception);
	EXPECT_EQ(cat.firstString("en"), "");
}

TEST(MaterialCategory, TextFormShowsFreeTextWithoutFirstCategory) {
	MaterialCategory cat;
	cat.m_freeText = "Lehm";
	EXPECT_EQ(textForm(cat), "Lehm");
	// a gap ends the list: third is not written without second
	MaterialCategory gap(MaterialCategory::BRICK, MaterialCategory::INVALID, MaterialCategory::SOIL);
	// The gap left by INVALID in the second place also stops SOIL in the third place from being
	// written.
	EXPECT_EQ(textForm(gap), "BRICK");
}

TEST(MaterialCategory, PackedForm) {
	MaterialCategory cat(MaterialCategory::BRICK, MaterialCategory::INSULATION, MaterialCategory::SOIL);
	// m_first goes in the lowest byte: 3 | 6 << 8 | 10 << 16 = 0x0A0603.
	EXPECT_EQ(cat.toUInt(), 0x0A0603u);
	MaterialCategory back;
	back.fromUInt(0x0A0603u);
	expectNumbers(back, 3, 6, 10);
	EXPECT_EQ(back.toUInt(), 0x0A0603u);

	// bytes that are no category leave their place alone; bits 24-31 are ignored
	MaterialCategory partly(MaterialCategory::COATING, MaterialCategory::TIMBER, MaterialCategory::MISC);
	partly.m_freeText = "kept";
	// 0xFF00FF03 sets first from 03 to BRICK (3), leaves TIMBER (8) because byte FF is no
	// category, sets third from 00 to 0, and ignores the top byte.
	partly.fromUInt(0xFF00FF03u);
	expectNumbers(partly, 3, 8, 0);
	EXPECT_EQ(partly.m_freeText, "kept");

	// every category number survives the round trip in every place
	for (int id = 0; id < MaterialCategory::NUM_CATEGORIES; ++id) {
		SCOPED_TRACE(id);
		// 13 - id keeps the second number within 0..13 as well.
		MaterialCategory c(MaterialCategory::CategoryID(id), MaterialCategory::CategoryID(13 - id),
		                   MaterialCategory::CategoryID(id));
		MaterialCategory r;
		r.fromUInt(c.toUInt());
		expectNumbers(r, id, 13 - id, id);
	}
}

TEST(MaterialCategory, NamesPerLanguage) {
	EXPECT_EQ(MaterialCategory::size(), 14u);
	std::vector<std::string> langs = {"xx"};
	// languages replaces the list's contents instead of appending to them.
	MaterialCategory::languages(langs);
	EXPECT_EQ(langs, std::vector<std::string>{"en"});

	// Language codes are matched regardless of case; an unknown language or an out-of-range number
	// gives "".
	EXPECT_EQ(MaterialCategory::toString(MaterialCategory::BRICK, "EN"), "Building brick");
	EXPECT_EQ(MaterialCategory::toString(MaterialCategory::CLADDING, "en"),
	          "Cladding panels and ceramic tiles");
	EXPECT_EQ(MaterialCategory::toString(MaterialCategory::BRICK, "de"), "");
	EXPECT_EQ(MaterialCategory::toString(MaterialCategory::INVALID, "en"), "");
	EXPECT_EQ(MaterialCategory::toString(MaterialCategory::CategoryID(14), "en"), "");
	EXPECT_EQ(MaterialCategory::toString(MaterialCategory::CategoryID(-1), "en"), "");

	MaterialCategory cat(MaterialCategory::TIMBER, MaterialCategory::SOIL, MaterialCategory::MISC);
	EXPECT_EQ(cat.firstString("en"), "Timber");
	EXPECT_EQ(cat.secondString("en"), "Soil");
	EXPECT_EQ(cat.thirdString("EN"), "Miscellaneous");

	EXPECT_EQ(MaterialCategory::fromString("NATURAL_STONES"), MaterialCategory::NATURAL_STONES);
	// fromString is case-sensitive, unlike set.
	EXPECT_THROW(MaterialCategory::fromString("natural_stones"), ARX::Exception);
}

TEST(MaterialCategory, FirstStringFallsBackToFreeText) {
	CaptureMessages capture;
	MaterialCategory cat;
	// The unknown keyword text throws but m_freeText is kept. firstString then picks the
	// "lang:text" piece for the requested language, ignoring case, and returns the whole free text
	// when no piece matches.
	EXPECT_THROW(cat.set("de:Ziegel|en:Brick"), ARX::Exception);
	EXPECT_EQ(cat.m_first, MaterialCategory::INVALID);
	EXPECT_EQ(cat.firstString("en"), "Brick");
	EXPECT_EQ(cat.firstString("DE"), "Ziegel");
	EXPECT_EQ(cat.firstString("fr"), "de:Ziegel|en:Brick");
	cat.m_freeText = "Lehm";
	EXPECT_EQ(cat.firstString("en"), "Lehm");
}

// addCategory fills the first empty place. Adding a number already present returns true without
// changes; once all three places are full, a new number returns false.
TEST(MaterialCategory, AddCategoryFillsFirstFreePlace) {
	MaterialCategory cat(MaterialCategory::BRICK);
	EXPECT_TRUE(cat.addCategory(MaterialCategory::INSULATION));
	expectNumbers(cat, 3, 6, 0);
	EXPECT_TRUE(cat.addCategory(MaterialCategory::INSULATION));
	expectNumbers(cat, 3, 6, 0);
	EXPECT_TRUE(cat.addCategory(MaterialCategory::SOIL));
	expectNumbers(cat, 3, 6, 10);
	EXPECT_FALSE(cat.addCategory(MaterialCategory::TIMBER));
	expectNumbers(cat, 3, 6, 10);
	EXPECT_TRUE(cat.addCategory(MaterialCategory::INSULATION));
}

TEST(MaterialCategory, ConstructionClearAndLanguage) {
	MaterialCategory cat;
	expectNumbers(cat, 0, 0, 0);
	EXPECT_EQ(cat.m_freeText, "");
	EXPECT_EQ(cat.m_defaultLanguage, "de");
	// Only "en" is accepted among these codes; "EN", "fr" and "" leave the language as it was.
	cat.setDefaultLanguage("en");
	EXPECT_EQ(cat.m_defaultLanguage, "en");
	for (const char* ignored : {"EN", "fr", ""}) {
		cat.setDefaultLanguage(ignored);
		EXPECT_EQ(cat.m_defaultLanguage, "en");
	}

	MaterialCategory fromText("brick insulation");
	expectNumbers(fromText, 3, 6, 0);
	EXPECT_EQ(fromText.m_freeText, "brick insulation");
	// The text constructor leaves the language empty, unlike the default constructor; clear resets
	// the numbers, the text and the language "de".
	EXPECT_EQ(fromText.m_defaultLanguage, "");

	fromText.clear();
	expectNumbers(fromText, 0, 0, 0);
	EXPECT_EQ(fromText.m_freeText, "");
	EXPECT_EQ(fromText.m_defaultLanguage, "de");
}

/*
 * Tests the selection block: reading TYPE, RANGE, NAME, LOCATION and CONDITION_TYPE lines, writing
 * them back as a [SELECTION] block, emitting an Assignment XML element and comparing selections.
 * The helpers in the anonymous namespace read a fresh selection, render the text form with left
 * alignment, and print the XML appended below an empty element. LOCATION is a bit set with one bit
 * per location value, and later LOCATION lines add bits rather than replace them. A read error
 * logs messages, then throws a single exception, and keeps whatever earlier lines set.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "arx/xml/XmlPrinter.h"
#include "model/basics/ZorSelection.h"
#include "tests/model/basics/ReadFailure.h"
#include "tests/support/CaptureMessages.h"

using testing_support::CaptureMessages;
using ZORIVAN::ZorSelection;

namespace {

ZorSelection readSelection(const std::string& block) {
	ZorSelection s;
	s.read(block);
	return s;
}

/// The block as the assignments writer puts it: indented by 2, keywords left-aligned.
std::string written(const ZorSelection& s) {
	std::ostringstream out;
	// The stream is set to left alignment before writing, so keyword fields are padded on the
	// right, as the expected texts show.
	out << std::left;
	s.write(out, 2);
	return out.str();
}

/// The XML that writeXML appends below an empty element.
std::string xml(const ZorSelection& s) {
	// The parent only gives writeXML a place to append to; its tag is the outer element of every
	// expected string.
	TiXmlElement parent("Assignments");
	s.writeXML(&parent);
	return ARX::XML::printToString(&parent);
}

} // namespace

TEST(ZorSelection, DefaultIsUnsetAndEmpty) {
	const ZorSelection s;
	EXPECT_EQ(s.type, ZorSelection::NUM_ASSIGNMENT_TYPES);
	// The unset type equals the number of assignment types, 8, which is one past the last valid
	// type.
	EXPECT_EQ(s.type, 8);
	EXPECT_TRUE(s.location.none());
	// An unset range keeps -1 in all four corners, printed as "left,top - right,bottom".
	EXPECT_EQ(s.rangeAsString(), "-1,-1 - -1,-1");
	EXPECT_TRUE(s.name.empty());
	EXPECT_TRUE(s.conditionType.empty());
}

TEST(ZorSelection, MaterialBlockWritesBackItsThreeLines) {
	const ZorSelection s = readSelection("TYPE = MATERIAL\nRANGE = 0 0 9 4\nNAME = brick\n");
	EXPECT_EQ(s.type, ZorSelection::MATERIAL);
	EXPECT_EQ(s.range.left, 0);
	EXPECT_EQ(s.range.top, 0);
	EXPECT_EQ(s.range.right, 9);
	EXPECT_EQ(s.range.bottom, 4);
	EXPECT_EQ(s.name, "brick");
	EXPECT_EQ(written(s), "  [SELECTION]\n"
	                      "    TYPE                     = MATERIAL\n"
	                      "    RANGE                    = 0 0 9 4\n"
	                      "    NAME                     = brick\n"
	                      "\n");
	EXPECT_EQ(xml(s), "<Assignments>\n"
	                  "\n" // the empty comment prints as an empty line
	                  "\t<Assignment type=\"Material\">\n"
	                  "\t\t<Reference>brick</Reference>\n"
	                  "\t\t<Range>0 0 9 4</Range>\n"
	                  "\t</Assignment>\n"
	                  "</Assignments>");
}

TEST(ZorSelection, LeftAndTopSides) {
	const ZorSelection s =
	    readSelection("TYPE = CONTACTCOND\nRANGE = 0 0 9 4\nNAME = joint\nLOCATION = LEFT TOP\n");
	// Bits follow the location order Element, Left, Right, Top, Bottom, so LEFT is bit 1 (value 2)
	// and TOP is bit 3 (value 8).
	EXPECT_EQ(s.location.to_ulong(), 2u | 8u);
	EXPECT_EQ(s.rangeAsString(), "0,0 - 9,4 : Left : Top");
	// Each side name in LOCATION is written followed by a space, hence the trailing blank.
	EXPECT_EQ(written(s), "  [SELECTION]\n"
	                      "    TYPE                     = CONTACTCOND\n"
	                      "    RANGE                    = 0 0 9 4\n"
	                      "    NAME                     = joint\n"
	                      "    LOCATION                 = LEFT TOP \n"
	                      "\n");
	// the attribute keeps the name of the last side only
	EXPECT_EQ(xml(s), "<Assignments>\n"
	                  "\n" // the empty comment prints as an empty line
	                  "\t<Assignment type=\"ContactCondition\" location=\"Top\">\n"
	                  "\t\t<Reference>joint</Reference>\n"
	                  "\t\t<Range>0 0 9 4</Range>\n"
	                  "\t</Assignment>\n"
	                  "</Assignments>");
}

TEST(ZorSelection, LocationLinesAddUpAndElementHidesTheSides) {
	ZorSelection s = readSelection("LOCATION = BOTTOM\nLOCATION = RIGHT\nRANGE = 2 3 4 5");
	// Both LOCATION lines add to the set: RIGHT gives 4 and BOTTOM gives 16. The range text lists
	// the sides in bit order, not in read order.
	EXPECT_EQ(s.location.to_ulong(), 4u | 16u);
	EXPECT_EQ(s.rangeAsString(), "2,3 - 4,5 : Right : Bottom");
	s.read("LOCATION = ELEMENT");
	// ELEMENT adds bit 0 to the sides already set, and while it is set the range text shows no
	// side names.
	EXPECT_EQ(s.location.to_ulong(), 1u | 4u | 16u);
	EXPECT_EQ(s.rangeAsString(), "2,3 - 4,5");
}

TEST(ZorSelection, OutputAliasReadsAsFieldOutputAndIsWrittenCanonically) {
	// "OUTPUT" is accepted as another name for FIELDOUTPUT, and words after the four RANGE numbers
	// are ignored.
	const ZorSelection s = readSelection("TYPE = OUTPUT\nRANGE = 1 1 1 1 trailing words\nNAME = T-profile");
	EXPECT_EQ(s.type, ZorSelection::FIELDOUTPUT);
	EXPECT_EQ(s.rangeAsString(), "1,1 - 1,1");
	EXPECT_NE(written(s).find("TYPE                     = FIELDOUTPUT\n"), std::string::npos);
}

TEST(ZorSelection, ConditionSelectionsRoundTripWithAnEmptyConditionType) {
	const ZorSelection::assignment_t types[] = {ZorSelection::BOUNDARYCOND, ZorSelection::INITIALCOND,
	                                            ZorSelection::FIELDCOND};
	for (ZorSelection::assignment_t type : types) {
		SCOPED_TRACE(type);
		ZorSelection s;
		s.type = type;
		s.range.set(0, 1, 2, 3);
		s.name = "outside";
		const std::string text = written(s);
		// Condition types write a CONDITION_TYPE line even when it is empty, and reading that
		// empty value back does not fail the way an empty NAME does.
		EXPECT_NE(text.find("    CONDITION_TYPE           = \n"), std::string::npos);
		ZorSelection back;
		// Skipping the first line drops the "[SELECTION]" header, so read sees only keyword lines.
		back.read(text.substr(text.find('\n') + 1));
		EXPECT_TRUE(back == s);

		s.conditionType = "Dirichlet";
		// The header line has the same length in both texts, so the offset taken from the first
		// text still fits.
		back.read(written(s).substr(text.find('\n') + 1));
		EXPECT_EQ(back.conditionType, "Dirichlet");
	}
}

TEST(ZorSelection, BoundaryConditionSelectionHasNoXml) {
	const ZorSelection s =
	    readSelection("TYPE = BOUNDARYCOND\nRANGE = 0 0 0 3\nNAME = outside\nLOCATION = LEFT");
	// A boundary condition selection appends nothing, leaving the parent empty.
	EXPECT_EQ(xml(s), "<Assignments />");
}

TEST(ZorSelection, XmlRangeOrdersTheRowsAsUnsignedNumbers) {
	struct Case {
		int x1, y1, x2, y2;
		const char* text;
	};
	// Worked cases: in {0,5,3,1} the rows 5 and 1 are swapped to give "0 1 3 5". In {-1,-1,-1,2}
	// the rows compare as unsigned, where -1 is 4294967295, so 2 comes first.
	const Case cases[] = {
	    {0, 5, 3, 1, "0 1 3 5"},
	    {2, 1, 4, 6, "2 1 4 6"},
	    {-1, -1, -1, 2, "-1 2 -1 4294967295"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		ZorSelection s;
		s.type = ZorSelection::FIELDOUTPUT;
		s.range.set(c.x1, c.y1, c.x2, c.y2);
		TiXmlElement parent("Assignments");
		s.writeXML(&parent);
		const TiXmlElement* range = parent.FirstChildElement("Assignment")->FirstChildElement("Range");
		ASSERT_NE(range, nullptr);
		EXPECT_STREQ(range->GetText(), c.text);
	}
}

TEST(ZorSelection, XmlNames) {
	// Index 1 maps to an empty name, and two indices share "Output"; the table is indexed in
	// assignment_t order.
	const char* const types[] = {"Material",         "",       "InitialCondition", "FieldCondition",
	                             "ContactCondition", "Output", "Output",           "Interface"};
	for (int t = 0; t < ZorSelection::NUM_ASSIGNMENT_TYPES; ++t)
		EXPECT_EQ(ZorSelection::assignment2Z6String(static_cast<ZorSelection::assignment_t>(t)), types[t]);
	const char* const locations[] = {"Element", "Left", "Right", "Top", "Bottom"};
	for (int l = 0; l < ZorSelection::NUM_LOCATIONS; ++l)
		EXPECT_EQ(ZorSelection::location2Z6String(static_cast<ZorSelection::location_t>(l)), locations[l]);

	try {
		// Both converters throw std::runtime_error for the count value, which is not a real type
		// or location.
		ZorSelection::assignment2Z6String(ZorSelection::NUM_ASSIGNMENT_TYPES);
		ADD_FAILURE() << "no exception";
	}
	catch (std::runtime_error& ex) {
		EXPECT_STREQ(ex.what(), "Implement selection assignment type!!!");
	}
	try {
		ZorSelection::location2Z6String(ZorSelection::NUM_LOCATIONS);
		ADD_FAILURE() << "no exception";
	}
	catch (std::runtime_error& ex) {
		EXPECT_STREQ(ex.what(), "Implement selection location type!!!");
	}
}

TEST(ZorSelection, SetNameAndEquality) {
	ZorSelection a = readSelection("TYPE = MATERIAL\nRANGE = 0 0 9 4\nNAME = brick");
	ZorSelection b = a;
	a.setName(3, "plaster");
	EXPECT_EQ(a.id, 3u);
	EXPECT_EQ(a.name, "plaster");
	// An id of -1 cast to unsigned makes setName store "VOID" instead of the given name.
	b.setName(static_cast<unsigned int>(-1), "plaster");
	EXPECT_EQ(b.name, "VOID");
	b.setName(7, "plaster");
	// Equality ignores id, while the loop below shows that a change to type, location, range, name
	// or conditionType each breaks it.
	EXPECT_TRUE(a == b); // only the index differs

	const std::vector<void (*)(ZorSelection&)> changes = {
	    [](ZorSelection& s) { s.type = ZorSelection::INITIALCOND; },
	    [](ZorSelection& s) { s.location.set(ZorSelection::TOP); },
	    [](ZorSelection& s) { s.range.bottom = 5; },
	    [](ZorSelection& s) { s.name = "brick"; },
	    [](ZorSelection& s) { s.conditionType = "x"; },
	};
	for (std::size_t i = 0; i < changes.size(); ++i) {
		SCOPED_TRACE(i);
		// Each change starts from a fresh copy, so only one field differs from a.
		ZorSelection c = a;
		changes[i](c);
		EXPECT_FALSE(a == c);
	}
}

TEST(ZorSelection, UnknownKeywordWarnsAndIsSkipped) {
	CaptureMessages messages;
	const ZorSelection s = readSelection("TYPE = MATERIAL\nCOLOR = red\nNAME = brick");
	EXPECT_EQ(s.name, "brick");
	ASSERT_EQ(messages.messages().size(), 1u);
	const testing_support::CapturedMessage& m = messages.messages()[0];
	// Here the message text itself begins with the reader's location, which is also stored as the
	// message location.
	EXPECT_EQ(m.text, "[ZorSelection::read]Invalid or deprecated keyword 'COLOR' in this section! (section [SELECTION])");
	EXPECT_EQ(m.type, ARX::MSG_WARNING);
	EXPECT_EQ(m.location, "[ZorSelection::read]");
	EXPECT_EQ(m.verbosityLevel, 1);
}

TEST(ZorSelection, ReadErrors) {
	struct Case {
		const char* block;
		std::vector<std::string> errors; // reported before the exception
	};
	// Type keywords are matched case-sensitively, so "material" fails just like "WALL". Failed
	// enumeration lookups log two messages: the lookup error, then the error for the line.
	const Case cases[] = {
	    {"RANGE = 1 2 3", {"Error reading selection range from string '1 2 3'!"}},
	    {"RANGE = 1 2 three 4", {"Error reading selection range from string '1 2 three 4'!"}},
	    {"NAME = brick\nbrick", {"Expected keyword, got 'brick'!"}},
	    {"NAME =  ", {"Missing value for keyword 'NAME'!"}},
	    {"TYPE = WALL",
	     {"Cannot determine enumeration value for enumeration type 'ZorSelection::assignment_t' and keyword "
	      "'WALL'.",
	      "Error reading assignment type!"}},
	    {"TYPE = material",
	     {"Cannot determine enumeration value for enumeration type 'ZorSelection::assignment_t' and keyword "
	      "'material'.",
	      "Error reading assignment type!"}},
	    {"LOCATION = LEFT SIDE",
	     {"Cannot determine enumeration value for enumeration type 'ZorSelection::location_t' and keyword "
	      "'SIDE'.",
	      "Invalid parameter value 'LEFT SIDE' for keyword 'LOCATION'!"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.block);
		ZorSelection s;
		// Setting a known range before the read lets the last check see whether a refused RANGE
		// line overwrote it.
		s.range.set(5, 6, 7, 8);
		const testing_support::ReadFailure f = testing_support::readFailure([&] { s.read(c.block); });
		EXPECT_EQ(f.errors, c.errors);
		for (const std::string& location : f.errorLocations)
			EXPECT_EQ(location, "[ZorSelection::read]");
		EXPECT_STREQ(f.exception.what(), "Error reading selection/assignment definition!");
		EXPECT_EQ(f.exception.location(), "[ZorSelection::read]");
		EXPECT_EQ(f.exception.entries().size(), 1u);
		EXPECT_EQ(s.rangeAsString().substr(0, 9), "5,6 - 7,8"); // a refused range keeps the old one
	}
}

TEST(ZorSelection, LinesBeforeAFailureKeepTheirEffect) {
	ZorSelection s;
	// "RANGE = 1" fails after the NAME and LOCATION lines were applied, and the helper catches the
	// exception.
	testing_support::readFailure([&] { s.read("NAME = brick\nLOCATION = TOP\nRANGE = 1"); });
	EXPECT_EQ(s.name, "brick");
	EXPECT_TRUE(s.location.test(ZorSelection::TOP));
}

TEST(ZorSelection, WriterReportsAnUnsetTypeInsteadOfThrowing) {
	CaptureMessages messages;
	const ZorSelection s;
	std::ostringstream out;
	// With the type unset, write logs an error at verbosity level -1 instead of throwing.
	EXPECT_NO_THROW(s.write(out, 0));
	ASSERT_EQ(messages.ofType(ARX::MSG_ERROR).size(), 1u);
	EXPECT_EQ(messages.ofType(ARX::MSG_ERROR)[0].location, "[ZorSelection::write]");
	EXPECT_EQ(messages.ofType(ARX::MSG_ERROR)[0].verbosityLevel, -1);
}

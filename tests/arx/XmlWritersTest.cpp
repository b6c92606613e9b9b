/*
 * Tests the functions that append comments and ARX elements to a parent, and the escaping of
 * outside text into element names and comment text. The fixture keeps one root element. Each
 * append adds a new last child, which lastChild prints alone at depth 0 and lastText reads back,
 * so several appends in one test are checked one after another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arx/xml/Document.h"
#include "arx/xml/XmlPrinter.h"
#include "arx/xml/XmlWriters.h"

using namespace ARX::XML;

namespace {

/// A parent element printed at depth 0, so the written elements sit at depth 1.
class XmlWritersTest : public ::testing::Test {
protected:
	TiXmlElement root{"R"};

	/// The printed form of the last child written.
	std::string lastChild() const { return printToString(root.LastChild(), 0); }
	/// The text of the last child written (empty when it has none).
	std::string lastText() const {
		// ToElement is used without a null check, so lastText may only follow an append that
		// produced an element.
		const TiXmlElement* e = root.LastChild()->ToElement();
		return e->GetText() != nullptr ? e->GetText() : "";
	}
};

} // namespace

TEST_F(XmlWritersTest, SeparatorCommentIsTildesFramedByLineBreaks) {
	addSeparatorComment(&root);
	const std::string text = root.LastChild()->Value();
	// 100 tildes plus a line feed before and after make 102 characters.
	ASSERT_EQ(text.size(), 102u);
	EXPECT_EQ(text, "\n" + std::string(100, '~') + "\n");
}

TEST_F(XmlWritersTest, CommentKeepsItsText) {
	addComment(&root, "Model data, solver settings -- <all>");
	ASSERT_NE(root.LastChild()->ToComment(), nullptr);
	EXPECT_EQ(std::string(root.LastChild()->Value()), "Model data, solver settings -- <all>");
}

TEST_F(XmlWritersTest, SingleAttributeElements) {
	struct Case {
		const char* attribute;
		const char* value;
		const char* text;
		const char* printed;
	};
	// A null attribute name drops the attribute and ignores its value. A named attribute is
	// written even when its value is empty. Empty text gives a self-closing element.
	const Case cases[] = {
		{nullptr, "ignored", "", "<E />"},
		{"name", "", "", "<E name=\"\" />"},
		{nullptr, "", "t", "<E>t</E>"},
		{"name", "Windows", "true", "<E name=\"Windows\">true</E>"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.printed);
		TiXmlElement* e = appendSingleAttributeElement(&root, "E", c.attribute, c.value, c.text);
		EXPECT_EQ(e, root.LastChild());
		EXPECT_EQ(lastChild(), c.printed);
	}
}

TEST_F(XmlWritersTest, RealParameterHasTenSignificantDigits) {
	struct Case {
		double value;
		const char* text;
	};
	// Ten significant digits round 2/3 to 0.6666666667. Trailing zeros are dropped, so 20 prints
	// as 20 and 0.1 as 0.1.
	const Case cases[] = {
		{0.1, "0.1"}, {2.0 / 3.0, "0.6666666667"}, {1.0 / 3.0, "0.3333333333"},
		{1e-12, "1e-12"}, {2.5e10, "2.5e+10"}, {-293.15, "-293.15"}, {20, "20"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		appendARXParameterElement(&root, "P", "C", c.value);
		EXPECT_EQ(lastText(), c.text);
	}
}

TEST_F(XmlWritersTest, ParameterPrintsOnOneLine) {
	appendARXParameterElement(&root, "Temperature", "C", 20.5);
	EXPECT_EQ(printToString(&root, 0),
			  "<R>\n\t<ARX:Parameter name=\"Temperature\" unit=\"C\">20.5</ARX:Parameter>\n</R>");
}

TEST_F(XmlWritersTest, ParameterUnitAttribute) {
	// An empty unit is written for a double value but left out for the int and unsigned values.
	// The non-empty unit "-" is written for the int 2.
	appendARXParameterElement(&root, "T", "", 1.5);
	EXPECT_EQ(lastChild(), "<ARX:Parameter name=\"T\" unit=\"\">1.5</ARX:Parameter>");
	appendARXParameterElement(&root, "N", "", -3);
	EXPECT_EQ(lastChild(), "<ARX:Parameter name=\"N\">-3</ARX:Parameter>");
	appendARXParameterElement(&root, "N", "", 4000000000u);
	EXPECT_EQ(lastChild(), "<ARX:Parameter name=\"N\">4000000000</ARX:Parameter>");
	appendARXParameterElement(&root, "FlowDirection", "-", 2);
	EXPECT_EQ(lastChild(), "<ARX:Parameter name=\"FlowDirection\" unit=\"-\">2</ARX:Parameter>");
}

TEST_F(XmlWritersTest, ParameterWithNameAsTag) {
	// With the last argument true, the name becomes the tag and no name attribute is written.
	appendARXParameterElement(&root, "Temperature", "C", 20.0, true);
	EXPECT_EQ(lastChild(), "<Temperature unit=\"C\">20</Temperature>");
	appendARXParameterElement(&root, "Count", "", 7u, true);
	EXPECT_EQ(lastChild(), "<Count>7</Count>");
}

TEST_F(XmlWritersTest, UnitVector) {
	// Each value is followed by one blank, so non-empty content ends in a blank. An empty vector
	// gives an open and close tag, not a self-closing element.
	appendARXUnitVectorElement(&root, "V", "m", {1, 2.5, 1e-7});
	EXPECT_EQ(lastChild(), "<ARX:UnitVector name=\"V\" unit=\"m\">1 2.5 1e-07 </ARX:UnitVector>");
	appendARXUnitVectorElement(&root, "V", "", {});
	EXPECT_EQ(lastChild(), "<ARX:UnitVector name=\"V\" unit=\"\"></ARX:UnitVector>");
	appendARXUnitVectorElement(&root, "X", "s", {3600}, true);
	EXPECT_EQ(lastChild(), "<X unit=\"s\">3600 </X>");
}

TEST_F(XmlWritersTest, LinearSplinePrintsFourLines) {
	// Inside the root, the X and Y children sit one tab deeper than the spline. The interpolation
	// attribute appears only when its text is non-empty.
	appendARXLinearSplineElement(&root, "S", "", "s", {0, 3600}, "C", {1, 2});
	EXPECT_EQ(printToString(&root, 0), "<R>\n"
									   "\t<ARX:LinearSpline name=\"S\">\n"
									   "\t\t<X unit=\"s\">0 3600 </X>\n"
									   "\t\t<Y unit=\"C\">1 2 </Y>\n"
									   "\t</ARX:LinearSpline>\n"
									   "</R>");
	appendARXLinearSplineElement(&root, "S", "linear", "---", {}, "m", {});
	EXPECT_EQ(lastChild(), "<ARX:LinearSpline name=\"S\" interpolation=\"linear\">\n"
						   "\t<X unit=\"---\"></X>\n"
						   "\t<Y unit=\"m\"></Y>\n"
						   "</ARX:LinearSpline>");
}

TEST_F(XmlWritersTest, Vectors) {
	// Vectors of double use six significant digits, so 1/3 prints as 0.333333 and 2.5e6 as
	// 2.5e+06, unlike the ten digits of a parameter.
	appendARXVectorElement(&root, "D", std::vector<double>{0.1, 293.15, 2.5e6, 1.0 / 3.0});
	EXPECT_EQ(lastChild(), "<D>0.1 293.15 2.5e+06 0.333333 </D>");
	appendARXVectorElement(&root, "U", std::vector<unsigned int>{0, 4000000000u});
	EXPECT_EQ(lastChild(), "<U>0 4000000000 </U>");
	appendARXVectorElement(&root, "I", std::vector<int>{-3, 4});
	EXPECT_EQ(lastChild(), "<I>-3 4 </I>");
	appendARXVectorElement(&root, "E", std::vector<double>{});
	EXPECT_EQ(lastChild(), "<E></E>");
}

TEST_F(XmlWritersTest, Point3D) {
	appendARXPoint3DElement(&root, 0, "", 1, 2.5, -3e-7);
	EXPECT_EQ(lastChild(), "<ARX:Point3D>1 2.5 -3e-07</ARX:Point3D>");
	appendARXPoint3DElement(&root, 12, "corner", 0, 0, 0);
	EXPECT_EQ(lastChild(), "<ARX:Point3D id=\"12\" hint=\"corner\">0 0 0</ARX:Point3D>");
}

TEST_F(XmlWritersTest, Date) {
	appendARXDateElement(&root, "Start", "", "");
	EXPECT_EQ(lastChild(), "<ARX:Date name=\"Start\"></ARX:Date>");
	appendARXDateElement(&root, "Start", "en", "01.01. 00:00:00");
	EXPECT_EQ(lastChild(), "<ARX:Date name=\"Start\" languageFormat=\"en\">01.01. 00:00:00</ARX:Date>");
	appendARXDateElement(&root, "Start", "", "02.03.", true);
	EXPECT_EQ(lastChild(), "<Start>02.03.</Start>");
}

TEST_F(XmlWritersTest, RotationMatrix) {
	const std::vector<std::vector<double>> identity{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
	// A null parent makes the call do nothing. An id of 0 leaves out elementID while -2 is
	// written, and the rows are flattened in order.
	appendARXRotationMatrixElement(nullptr, "M", 3, identity); // no parent: nothing happens
	appendARXRotationMatrixElement(&root, "M", 0, identity);
	EXPECT_EQ(lastChild(), "<M>1 0 0 0 1 0 0 0 1 </M>");
	appendARXRotationMatrixElement(&root, "M", -2, {{0.5, -0.25}});
	EXPECT_EQ(lastChild(), "<M elementID=\"-2\">0.5 -0.25 </M>");
}

TEST(XmlEscapeTest, OutsideTextMadeSafe) {
	struct Case {
		const char* text;
		const char* name;
		const char* comment;
	};
	const Case cases[] = {
		{"Wall_1", "Wall_1", "Wall_1"},
		{"3 a<b>", "_3_a_b_", "3 a<b>"},
		{"", "_", ""},
		{"x--->y", "x---_y", "x- - ->y"},
		{"end-", "end-", "end- "},
		{"ARX:Flag", "ARX:Flag", "ARX:Flag"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(escapeElementName(c.text), c.name);
		EXPECT_EQ(escapeCommentText(c.text), c.comment);
	}

	// whatever the outside text, the document reads back with the same structure
	TiXmlElement root("R");
	// Reading the printed root back gives exactly one element followed by one comment. So neither
	// the escaped name nor the "-->" and "<!--" inside the comment text changed the markup.
	appendSingleAttributeElement(&root, escapeElementName("a b<c>\"d").c_str(), nullptr, "", "t");
	addComment(&root, escapeCommentText("--> <E/> <!--"));
	Document parsed;
	parsed.parse(printToString(&root, 0));
	ASSERT_FALSE(parsed.Error()) << parsed.ErrorDesc();
	const TiXmlNode* first = parsed.RootElement()->FirstChild();
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(std::string(first->Value()), "a_b_c__d");
	ASSERT_NE(first->NextSibling(), nullptr);
	EXPECT_NE(first->NextSibling()->ToComment(), nullptr);
	EXPECT_EQ(first->NextSibling()->NextSibling(), nullptr);
}

/*
 * Checks the readers that turn ARX XML elements back into strings, numbers and vectors. Most tests
 * build elements with the writers, print them with printToString and parse them again, so each
 * reader is checked against what its writer produces. The fixture parses text into its own
 * Document and returns the root. errorOf turns a thrown std::runtime_error into its text, so error
 * cases can be compared as strings. Error messages name the line of the element the reader was
 * given, and several tests check which outputs a reader keeps or overwrites when it fails or finds
 * optional parts missing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "arx/xml/Document.h"
#include "arx/xml/XmlPrinter.h"
#include "arx/xml/XmlReaders.h"
#include "arx/xml/XmlWriters.h"

using namespace ARX::XML;

namespace {

/// Parses XML text; the root element is the subject of the reads.
class XmlReadersTest : public ::testing::Test {
protected:
	// Owns the parsed tree, so the element pointers it hands out stay valid until the next parse
	// replaces it.
	Document doc;

	const TiXmlElement* parse(const std::string& text) {
		doc.parse(text);
		// A parse error is reported as a test failure, but the root, which may then be null, is
		// still returned.
		EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
		return doc.RootElement();
	}

	/// Prints the written tree in our layout and parses it back.
	const TiXmlElement* roundTrip(const TiXmlElement& written) {
		return parse(printToString(&written, 0));
	}
};

/// Runs the read and returns the runtime_error's text ("" when none was thrown).
template <typename F>
std::string errorOf(F read) {
	// Only std::runtime_error is caught; any other exception leaves errorOf and fails the test.
	try {
		read();
	}
	catch (const std::runtime_error& e) {
		return e.what();
	}
	return "";
}

} // namespace

TEST_F(XmlReadersTest, EveryFormRoundTrips) {
	TiXmlElement root("R");
	// One element of each writer form. They are read back below in the same order by walking from
	// sibling to sibling.
	appendSingleAttributeElement(&root, "ARX:Flag", "name", "Windows", "true");
	appendARXParameterElement(&root, "Temperature", "C", 20.5);
	appendARXParameterElement(&root, "Tiny", "", 1e-12);
	appendARXUnitVectorElement(&root, "V", "m", {1, 2.5, 1e-7});
	appendARXLinearSplineElement(&root, "S", "linear", "s", {0, 3600}, "C", {1, -2.25});
	appendARXVectorElement(&root, "D", std::vector<double>{0.1, 293.15, 2.5e6});
	// 4000000000 lies above the int range, so this checks that unsigned values beyond it come back
	// intact.
	appendARXVectorElement(&root, "U", std::vector<unsigned int>{0, 4000000000u});
	appendARXVectorElement(&root, "I", std::vector<int>{-3, 4});
	appendARXPoint3DElement(&root, 12, "corner", 1, 2.5, -3e-7);
	appendARXDateElement(&root, "Start", "en", "01.02. 12:00:00");
	appendARXRotationMatrixElement(&root, "M", 7, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}});

	const TiXmlElement* r = roundTrip(root);
	ASSERT_NE(r, nullptr);
	const TiXmlElement* e = r->FirstChildElement();

	std::string attr, text;
	readSingleAttributeElement(e, "name", attr, text);
	EXPECT_EQ(attr, "Windows");
	EXPECT_EQ(text, "true");

	std::string name, unit;
	double value = 0;
	e = e->NextSiblingElement();
	readARXParameterElement(e, name, unit, value);
	EXPECT_EQ(name, "Temperature");
	EXPECT_EQ(unit, "C");
	// Exact equality holds, so the written text keeps these values at full precision.
	EXPECT_EQ(value, 20.5);
	e = e->NextSiblingElement();
	readARXParameterElement(e, name, unit, value);
	EXPECT_EQ(name, "Tiny");
	EXPECT_EQ(unit, "");
	EXPECT_EQ(value, 1e-12);

	std::vector<double> values;
	e = e->NextSiblingElement();
	readARXUnitVectorElement(e, name, unit, values);
	EXPECT_EQ(name, "V");
	EXPECT_EQ(unit, "m");
	EXPECT_EQ(values, (std::vector<double>{1, 2.5, 1e-7}));

	std::string interpolation, xUnit, yUnit;
	std::vector<double> x, y;
	e = e->NextSiblingElement();
	readARXLinearSplineElement(e, name, interpolation, xUnit, x, yUnit, y);
	EXPECT_EQ(name, "S");
	EXPECT_EQ(interpolation, "linear");
	EXPECT_EQ(xUnit, "s");
	EXPECT_EQ(x, (std::vector<double>{0, 3600}));
	EXPECT_EQ(yUnit, "C");
	EXPECT_EQ(y, (std::vector<double>{1, -2.25}));

	e = e->NextSiblingElement();
	readARXVectorElement(e, values);
	EXPECT_EQ(values, (std::vector<double>{0.1, 293.15, 2.5e6}));
	std::vector<unsigned int> uvalues;
	e = e->NextSiblingElement();
	readARXVectorElement(e, uvalues);
	EXPECT_EQ(uvalues, (std::vector<unsigned int>{0, 4000000000u}));
	std::vector<int> ivalues;
	e = e->NextSiblingElement();
	readARXVectorElement(e, ivalues);
	EXPECT_EQ(ivalues, (std::vector<int>{-3, 4}));

	unsigned int id = 0;
	std::string hint;
	double px = 0, py = 0, pz = 0;
	e = e->NextSiblingElement();
	readARXPoint3DElement(e, id, hint, px, py, pz);
	EXPECT_EQ(id, 12u);
	EXPECT_EQ(hint, "corner");
	EXPECT_EQ(px, 1);
	EXPECT_EQ(py, 2.5);
	EXPECT_EQ(pz, -3e-7);

	std::string languageFormat, date;
	e = e->NextSiblingElement();
	readARXDateElement(e, name, languageFormat, date);
	EXPECT_EQ(name, "Start");
	EXPECT_EQ(languageFormat, "en");
	EXPECT_EQ(date, "01.02. 12:00:00");

	int elementID = 0;
	std::vector<std::vector<double>> matrix;
	e = e->NextSiblingElement();
	readARXRotationMatrixElement(e, elementID, matrix);
	EXPECT_EQ(elementID, 7);
	EXPECT_EQ(matrix, (std::vector<std::vector<double>>{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}));

	// Nothing beyond the listed elements was written.
	EXPECT_EQ(e->NextSiblingElement(), nullptr);
}

TEST_F(XmlReadersTest, NameAsTagFormsRoundTrip) {
	TiXmlElement root("R");
	// With the trailing true, the name is written as the tag itself, so reading in this form
	// leaves the name output unchanged.
	appendARXUnitVectorElement(&root, "Heights", "m", {0.5, 2}, true);
	appendARXDateElement(&root, "Start", "", "", true);
	const TiXmlElement* r = roundTrip(root);

	std::string name = "kept", unit;
	std::vector<double> values;
	readARXUnitVectorElement(r->FirstChildElement(), name, unit, values, true);
	EXPECT_EQ(name, "kept");
	EXPECT_EQ(unit, "m");
	EXPECT_EQ(values, (std::vector<double>{0.5, 2}));

	std::string languageFormat = "kept", date = "x";
	name = "kept";
	// In this form languageFormat is left alone, while date is set to the element's empty text.
	readARXDateElement(r->FirstChildElement("Start"), name, languageFormat, date, true);
	EXPECT_EQ(name, "kept");
	EXPECT_EQ(languageFormat, "kept");
	EXPECT_EQ(date, "");
}

TEST_F(XmlReadersTest, ErrorsNameTheLine) {
	struct Case {
		const char* xml;
		std::string (*read)(const TiXmlElement*);
		const char* message;
	};
	// These are static because the case lambdas capture nothing, which they need in order to
	// convert to plain function pointers.
	static std::string name, unit, interpolation, xUnit, yUnit, hint, languageFormat, date, attr, text;
	static double value, px, py, pz;
	static std::vector<double> values, x, y;
	static std::vector<unsigned int> uvalues;
	static std::vector<int> ivalues;
	static unsigned int id;
	static int elementID;
	static std::vector<std::vector<double>> matrix;
	const Case cases[] = {
		{"<R>\n<E/>\n</R>",
		 [](const TiXmlElement* e) {
			 return errorOf([&] { readSingleAttributeElement(e->FirstChildElement(), "name", attr, text); });
		 },
		 "Error in XML file, line 2: Missing 'name' attribute in element."},
		{"<R>\n<E/>\n</R>",
		 [](const TiXmlElement* e) { return errorOf([&] { readSingleAttributeElement(e, "C", "a", attr, text); }); },
		 "Error in XML file, line 1: Missing child element 'C'."},
		{"<R>\n\n<ARX:Date/></R>",
		 [](const TiXmlElement* e) {
			 return errorOf([&] { readARXDateElement(e->FirstChildElement(), name, languageFormat, date); });
		 },
		 "Error in XML file, line 3: Missing 'name' attribute in ARX:Date element."},
		{"<ARX:Parameter unit='C'>1</ARX:Parameter>",
		 [](const TiXmlElement* e) { return errorOf([&] { readARXParameterElement(e, name, unit, value); }); },
		 "Error in XML file, line 1: Missing 'name' attribute in ARX:Parameter element."},
		{"<R>\n\n<ARX:Parameter name='T'>20</ARX:Parameter></R>",
		 [](const TiXmlElement* e) {
			 return errorOf([&] { readARXParameterElement(e->FirstChildElement(), name, unit, value); });
		 },
		 "Error in XML file, line 3: Missing 'unit' attribute in ARX:Parameter element."},
		{"<ARX:Parameter name='T' unit='C'></ARX:Parameter>",
		 [](const TiXmlElement* e) { return errorOf([&] { readARXParameterElement(e, name, unit, value); }); },
		 "Error in XML file, line 1: Cannot read value in ARX:Parameter element."},
		{"<ARX:Parameter name='T' unit='C'>warm</ARX:Parameter>",
		 [](const TiXmlElement* e) { return errorOf([&] { readARXParameterElement(e, name, unit, value); }); },
		 "Error in XML file, line 1: Cannot read value in ARX:Parameter element."},
		{"<ARX:Point3D id='x1'>1 2 3</ARX:Point3D>",
		 [](const TiXmlElement* e) { return errorOf([&] { readARXPoint3DElement(e, id, hint, px, py, pz); }); },
		 "Error in XML file, line 1: Invalid integer value 'x1' for 'id' attribute in ARX:Point3D element."},
		{"<ARX:Point3D>1 2</ARX:Point3D>",
		 [](const TiXmlElement* e) { return errorOf([&] { readARXPoint3DElement(e, id, hint, px, py, pz); }); },
		 "Error in XML file, line 1: Invalid value/encoding '1 2' of ARX:Point3D value."},
		{"<V>1 abc 3</V>", [](const TiXmlElement* e) { return errorOf([&] { readARXVectorElement(e, values); }); },
		 "Error in XML file, line 1: Invalid floating point value 'abc' in vector."},
		{"<V>1 x2</V>", [](const TiXmlElement* e) { return errorOf([&] { readARXVectorElement(e, uvalues); }); },
		 "Error in XML file, line 1: Invalid unsigned integer value 'x2' in vector."},
		{"<V>1 .</V>", [](const TiXmlElement* e) { return errorOf([&] { readARXVectorElement(e, ivalues); }); },
		 "Error in XML file, line 1: Invalid unsigned integer value '.' in vector."},
		{"<ARX:UnitVector unit='m'>1</ARX:UnitVector>",
		 [](const TiXmlElement* e) { return errorOf([&] { readARXUnitVectorElement(e, name, unit, values); }); },
		 "Error in XML file, line 1: Missing 'name' attribute in ARX:UnitVector element."},
		{"<ARX:UnitVector name='V'>1</ARX:UnitVector>",
		 [](const TiXmlElement* e) { return errorOf([&] { readARXUnitVectorElement(e, name, unit, values); }); },
		 "Error in XML file, line 1: Missing 'unit' attribute in ARX:UnitVector element."},
		{"<ARX:UnitVector name='V' unit='m'>1\n2 y</ARX:UnitVector>",
		 [](const TiXmlElement* e) { return errorOf([&] { readARXUnitVectorElement(e, name, unit, values); }); },
		 "Error in XML file, line 1: Invalid floating point value 'y' in ARX:UnitVector."},
		{"<ARX:LinearSpline><X unit='s'/></ARX:LinearSpline>",
		 [](const TiXmlElement* e) {
			 return errorOf([&] { readARXLinearSplineElement(e, name, interpolation, xUnit, x, yUnit, y); });
		 },
		 "Error in XML file, line 1: Missing 'name' attribute in ARX:LinearSpline element."},
		{"<ARX:LinearSpline name='S'>\n\t<X unit='s'>0 1</X>\n\t<Z unit='C'>1 2</Z>\n</ARX:LinearSpline>",
		 [](const TiXmlElement* e) {
			 // Any child other than X or Y is rejected, and the message names that child's own
			 // line.
			 return errorOf([&] { readARXLinearSplineElement(e, name, interpolation, xUnit, x, yUnit, y); });
		 },
		 "Error in XML file, line 3: Undefined child element 'Z' in ARX:LinearSpline element, should be either X "
		 "or Y."},
		{"<ARX:LinearSpline name='S'>\n\t<X>0 1</X>\n</ARX:LinearSpline>",
		 [](const TiXmlElement* e) {
			 return errorOf([&] { readARXLinearSplineElement(e, name, interpolation, xUnit, x, yUnit, y); });
		 },
		 "Error in XML file, line 2: Missing 'unit' attribute in ARX:UnitVector element."},
		{"<M elementID='1'>1 0 0 0 1 0 0 0</M>",
		 [](const TiXmlElement* e) { return errorOf([&] { readARXRotationMatrixElement(e, elementID, matrix); }); },
		 "Error in XML file, line 1: Expected 9 values in ARX:RotationMatrix element, found 8."},
		{"<M elementID='one'>1 0 0 0 1 0 0 0 1</M>",
		 [](const TiXmlElement* e) { return errorOf([&] { readARXRotationMatrixElement(e, elementID, matrix); }); },
		 "Error in XML file, line 1: Invalid integer value 'one' for 'elementID' attribute in "
		 "ARX:RotationMatrix element."},
	};
	// SCOPED_TRACE shows which XML text a failing comparison belongs to.
	for (const Case& c : cases) {
		SCOPED_TRACE(c.xml);
		EXPECT_EQ(c.read(parse(c.xml)), c.message);
	}
}

TEST_F(XmlReadersTest, MissingUnitAfterNameWasStored) {
	TiXmlElement root("R");
	appendARXParameterElement(&root, "Count", "", 3); // an int parameter without unit has no unit attribute
	const TiXmlElement* r = roundTrip(root);
	std::string name, unit = "kept";
	double value = -1;
	// The reader stores the name before it checks the unit, so name becomes Count while unit and
	// value keep their old contents.
	EXPECT_EQ(errorOf([&] { readARXParameterElement(r->FirstChildElement(), name, unit, value); }),
			  "Error in XML file, line 2: Missing 'unit' attribute in ARX:Parameter element.");
	EXPECT_EQ(name, "Count");
	EXPECT_EQ(unit, "kept");
	EXPECT_EQ(value, -1);
}

TEST_F(XmlReadersTest, NumbersAreReadAsFarAsTheyGo) {
	std::string name, unit;
	double value = 0;
	// Reading stops at the first character that is not part of a number, so " 2.5 C" gives 2.5.
	readARXParameterElement(parse("<P name='T' unit='C'> 2.5 C</P>"), name, unit, value);
	EXPECT_EQ(value, 2.5);

	std::vector<double> values{9, 9};
	// A token such as 2.5x yields its numeric prefix, tabs and line feeds separate values, and the
	// old contents are replaced.
	readARXVectorElement(parse("<V>1 2.5x\t\n3</V>"), values);
	EXPECT_EQ(values, (std::vector<double>{1, 2.5, 3}));

	// a failure keeps what was read before the bad token
	EXPECT_NE(errorOf([&] { readARXVectorElement(parse("<V>1 abc 3</V>"), values); }), "");
	EXPECT_EQ(values, (std::vector<double>{1}));

	std::vector<int> ivalues;
	// Integer reading stops at the decimal point, so 7.9 becomes 7 with no rounding.
	readARXVectorElement(parse("<V>-4 7.9</V>"), ivalues);
	EXPECT_EQ(ivalues, (std::vector<int>{-4, 7}));
}

TEST_F(XmlReadersTest, ElementWithoutText) {
	const TiXmlElement* e = parse("<E a='1'/>");
	std::vector<double> values{1};
	// An element without text clears the vector instead of failing.
	readARXVectorElement(e, values);
	EXPECT_TRUE(values.empty());

	std::string name, languageFormat, date = "x";
	readARXDateElement(parse("<ARX:Date name='D'/>"), name, languageFormat, date);
	EXPECT_EQ(date, "");

	std::string attr, text = "x";
	readSingleAttributeElement(parse("<E a='1'/>"), "a", attr, text);
	EXPECT_EQ(attr, "1");
	EXPECT_EQ(text, "");
}

TEST_F(XmlReadersTest, SingleAttributeElementOptionsAndChildren) {
	std::string attr = "kept", text;
	// The trailing true makes the attribute optional, so a missing one leaves attr as it was.
	readSingleAttributeElement(parse("<E>t</E>"), "a", attr, text, true);
	EXPECT_EQ(attr, "kept");
	EXPECT_EQ(text, "t");
	// A null attribute name reads only the text.
	readSingleAttributeElement(parse("<E>u</E>"), nullptr, attr, text);
	EXPECT_EQ(text, "u");

	const TiXmlElement* parent = parse("<R><C>first</C><C type='x'>second</C></R>");
	attr = "kept";
	// Only the first child named C is read. A missing attribute there yields an empty string,
	// whereas the direct form without the optional flag throws.
	readSingleAttributeElement(parent, "C", "type", attr, text);
	EXPECT_EQ(attr, ""); // the first C has no such attribute
	EXPECT_EQ(text, "first");
}

TEST_F(XmlReadersTest, PointDefaultsAndSignedId) {
	unsigned int id = 5;
	std::string hint = "kept";
	double x = 0, y = 0, z = 0;
	// Without id and hint, id becomes 0 and hint becomes empty. Values after the third are
	// ignored.
	readARXPoint3DElement(parse("<ARX:Point3D>1 2 3 4</ARX:Point3D>"), id, hint, x, y, z);
	EXPECT_EQ(id, 0u);
	EXPECT_EQ(hint, "");
	EXPECT_EQ(z, 3);

	// the writer stores the id with TinyXML's signed setter; large ids still come back
	TiXmlElement root("R");
	appendARXPoint3DElement(&root, 4000000000u, "", 0, 0, 0);
	readARXPoint3DElement(roundTrip(root)->FirstChildElement(), id, hint, x, y, z);
	EXPECT_EQ(id, 4000000000u);
}

TEST_F(XmlReadersTest, LinearSplineChildren) {
	std::string name, interpolation = "kept", xUnit = "keptX", yUnit, dummy;
	std::vector<double> x{7}, y;
	// The comment child is skipped without error. The missing interpolation attribute sets
	// interpolation to empty rather than keeping "kept".
	readARXLinearSplineElement(
		parse("<S name='S'><Y unit='C'>1</Y><Y unit='K'>2 3</Y><!--c--></S>"), name, interpolation, xUnit, x,
		yUnit, y);
	EXPECT_EQ(interpolation, "");
	EXPECT_EQ(xUnit, "keptX"); // no X: its outputs stay
	EXPECT_EQ(x, (std::vector<double>{7}));
	EXPECT_EQ(yUnit, "K"); // the last Y counts
	EXPECT_EQ(y, (std::vector<double>{2, 3}));
}

TEST_F(XmlReadersTest, RotationMatrixWithoutElementId) {
	int elementID = 4;
	std::vector<std::vector<double>> matrix;
	// A null element is accepted and changes neither output.
	readARXRotationMatrixElement(nullptr, elementID, matrix);
	EXPECT_EQ(elementID, 4);
	EXPECT_TRUE(matrix.empty());

	TiXmlElement root("R");
	// Element id 0 survives the round trip, and the nine values come back row by row as a 3x3
	// matrix.
	appendARXRotationMatrixElement(&root, "M", 0, {{1, 0, 0}, {0, 0.5, 0}, {0, 0, 1}});
	readARXRotationMatrixElement(roundTrip(root)->FirstChildElement(), elementID, matrix);
	EXPECT_EQ(elementID, 0);
	EXPECT_EQ(matrix, (std::vector<std::vector<double>>{{1, 0, 0}, {0, 0.5, 0}, {0, 0, 1}}));
}

TEST(XmlTextAccessTest, TextAndAttributes) {
	TiXmlElement e("E");
	// When no text child comes first, getText returns an empty string and getTextUnsafe returns
	// null.
	EXPECT_STREQ(getText(&e), "");
	EXPECT_EQ(getTextUnsafe(&e), nullptr);
	e.LinkEndChild(new TiXmlElement("C"));
	e.LinkEndChild(new TiXmlText("late"));
	EXPECT_STREQ(getText(&e), ""); // the first child is no text
	EXPECT_EQ(getTextUnsafe(&e), nullptr);

	TiXmlElement t("T");
	t.LinkEndChild(new TiXmlText("v"));
	EXPECT_STREQ(getText(&t), "v");
	EXPECT_STREQ(getTextUnsafe(&t), "v");

	t.SetAttribute("unit", "C");
	t.SetAttribute("Name", "n");
	// A null element gives null instead of failing.
	EXPECT_EQ(attributeByName(nullptr, "unit"), nullptr);
	EXPECT_EQ(attributeByName(&t, "name"), nullptr); // exact case
	ASSERT_NE(attributeByName(&t, "unit"), nullptr);
	EXPECT_STREQ(attributeByName(&t, "unit")->Value(), "C");
}

TEST(XmlTextAccessTest, ElementBuiltInMemoryHasLineZero) {
	TiXmlElement e("ARX:Parameter");
	std::string name, unit;
	double value;
	EXPECT_EQ(errorOf([&] { readARXParameterElement(&e, name, unit, value); }),
			  "Error in XML file, line 0: Missing 'name' attribute in ARX:Parameter element.");
}

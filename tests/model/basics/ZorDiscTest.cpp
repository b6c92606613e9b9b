/*
 * Tests ZorDisc, which holds a geometry type, step widths in x, y and z, two angles and the total
 * width and height derived from the steps: reading keyword lines, writing the text section,
 * writing the XML form and clearing. Written text is read back through sectionBody to show that it
 * survives the round trip. Read failures are gathered by readFailure into the error messages,
 * their locations and the exception thrown by ZorDisc::read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "arx/xml/XmlPrinter.h"
#include "model/basics/ZorDisc.h"
#include "tests/model/basics/ReadFailure.h"
#include "tests/model/basics/SectionTexts.h"
#include "tests/support/CaptureMessages.h"

using testing_support::CaptureMessages;
using testing_support::sectionBody;
using testing_support::written;
using ZORIVAN::ZorDisc;

namespace {

// The written section ends with a blank line, a comment line of 78 stars and two empty lines.
const std::string CLOSING = "\n; " + std::string(78, '*') + "\n\n\n";

// writeXML appends to a parent element, so the disc is written under a root and the whole document
// is printed.
std::string xml(const ZorDisc& disc) {
	TiXmlElement parent("ZorivanProject");
	disc.writeXML(&parent);
	return ARX::XML::printToString(&parent);
}

} // namespace

TEST(ZorDisc, Defaults) {
	const ZorDisc disc;
	// The count of geometry types, 2, marks the geometry as unset; with it nothing at all is
	// written.
	EXPECT_EQ(disc.geometry, ZorDisc::NUM_GEOMETRY_TYPES);
	EXPECT_EQ(disc.geometry, 2);
	EXPECT_TRUE(disc.xSteps.m_data.empty());
	EXPECT_EQ(disc.xSteps.m_unit.name(), "undefined");
	EXPECT_EQ(disc.thetaZ, 0);
	EXPECT_EQ(disc.pieSliceAngle, 360);
	EXPECT_EQ(disc.totalWidth, 0);
	EXPECT_EQ(disc.totalHeight, 0);
	// without a geometry nothing at all is written
	EXPECT_EQ(written(disc), "");
}

// Steps are held in metres but written in the unit they were read in.
TEST(ZorDisc, StepsAreHeldInMetresAndWrittenInTheUnitRead) {
	ZorDisc disc;
	disc.read("GEOMETRY = PLANE2D\nX_STEPS = 10 20 mm\nY_STEPS = 0.5 1.5 2 cm\nZ_STEPS = 0.3 m\n"
	          "THETA_Z = 15\nPIE_SLICE_ANGLE = 90\n");
	EXPECT_EQ(disc.geometry, ZorDisc::PLANE2D);
	ASSERT_EQ(disc.xSteps.m_data.size(), 2u);
	EXPECT_DOUBLE_EQ(disc.xSteps.m_data[0], 0.01);
	EXPECT_DOUBLE_EQ(disc.xSteps.m_data[1], 0.02);
	// 10 mm + 20 mm gives 0.03 m; the Y steps 0.5 + 1.5 + 2 cm give 0.04 m of height.
	EXPECT_DOUBLE_EQ(disc.totalWidth, 0.03);
	EXPECT_DOUBLE_EQ(disc.totalHeight, 0.04);
	EXPECT_DOUBLE_EQ(disc.zSteps.m_data.at(0), 0.3);
	EXPECT_EQ(disc.thetaZ, 15);
	EXPECT_EQ(disc.pieSliceAngle, 90);

	const std::string text = written(disc);
	EXPECT_EQ(text, "[DISCRETISATION]\n"
	                "\n"
	                "  GEOMETRY                 = PLANE2D\n"
	                "  X_STEPS                  = 10 20 mm\n"
	                "  Y_STEPS                  = 0.5 1.5 2 cm\n"
	                "  Z_STEPS                  = 0.3 m\n"
	                "  THETA_Z                  = 15\n"
	                "  PIE_SLICE_ANGLE          = 90\n" +
	                    CLOSING);

	ZorDisc back;
	back.read(sectionBody(text, "DISCRETISATION"));
	EXPECT_EQ(written(back), text);
	EXPECT_FALSE(back.xSteps != disc.xSteps);
	EXPECT_DOUBLE_EQ(back.totalHeight, disc.totalHeight);
}

TEST(ZorDisc, ARepeatedKeywordOverwritesAndUpdatesTheTotal) {
	ZorDisc disc;
	disc.read("X_STEPS = 1 2 3 m\nX_STEPS = 5 dm");
	EXPECT_DOUBLE_EQ(disc.totalWidth, 0.5);
	EXPECT_EQ(disc.xSteps.m_data.size(), 1u);
	// what the text does not name keeps its value
	disc.read("GEOMETRY = RSYM");
	EXPECT_DOUBLE_EQ(disc.totalWidth, 0.5);
	EXPECT_EQ(disc.geometry, ZorDisc::RSYM);
}

// An empty Z list writes no Z_STEPS line, and reading that text back leaves the list empty.
TEST(ZorDisc, EmptyStepListsWriteNoLineAndTheSectionReadsBack) {
	ZorDisc disc;
	disc.read("GEOMETRY = RSYM\nX_STEPS = 0.1 0.2 m\nY_STEPS = 1 m");
	const std::string text = written(disc);
	EXPECT_EQ(text.find("Z_STEPS"), std::string::npos);
	ZorDisc back;
	back.read(sectionBody(text, "DISCRETISATION"));
	EXPECT_EQ(written(back), text);
	EXPECT_TRUE(back.zSteps.m_data.empty());
}

// The unknown keyword gives one warning at verbosity 1, and reading goes on to THETA_Z.
TEST(ZorDisc, UnknownKeywordOnlyWarns) {
	CaptureMessages messages;
	ZorDisc disc;
	disc.read("SKETCH = front.png\nTHETA_Z = 30");
	EXPECT_EQ(disc.thetaZ, 30);
	ASSERT_EQ(messages.messages().size(), 1u);
	EXPECT_EQ(messages.messages()[0].text, "Invalid or deprecated keyword 'SKETCH' in this section! (section [DISCRETISATION])");
	EXPECT_EQ(messages.messages()[0].type, ARX::MSG_WARNING);
	EXPECT_EQ(messages.messages()[0].location, "[ZorDisc::read]");
	EXPECT_EQ(messages.messages()[0].verbosityLevel, 1);
}

// Each case prepends a valid THETA_Z line; a wrong value, an unknown enumeration name, a unit of
// another kind than metres, NaN or infinity each make read throw one exception after its own error
// messages.
TEST(ZorDisc, ReadErrors) {
	struct Case {
		const char* line;
		std::vector<std::string> errors; // before the summary
	};
	const Case cases[] = {
	    {"THETA_Z = steep", {"Invalid parameter value 'steep' for keyword 'THETA_Z'!"}},
	    {"PIE_SLICE_ANGLE = full", {"Invalid parameter value 'full' for keyword 'PIE_SLICE_ANGLE'!"}},
	    {"GEOMETRY = CUBE",
	     {"Cannot determine enumeration value for enumeration type 'ZorDisc::geometry_t' and keyword 'CUBE'.",
	      "Error reading geometry type!"}},
	    {"X_STEPS = 1 2 furlong",
	     {"Invalid vector unit 'furlong'!", "Invalid parameter value '1 2 furlong' for keyword 'X_STEPS'!"}},
	    {"Y_STEPS = mm",
	     {"Error reading vector data. String was empty or did not contain any values (started with string or "
	      "similar)!",
	      "Invalid parameter value 'mm' for keyword 'Y_STEPS'!"}},
	    {"X_STEPS", {"Expected keyword, got 'X_STEPS'!"}},
	    {"GEOMETRY = ", {"Missing value for keyword 'GEOMETRY'!"}},
	    // widths in seconds would be taken as metres
	    {"X_STEPS = 10 20 s",
	     {"Unit 's' is not a unit of the kind of 'm'.", "Invalid parameter value '10 20 s' for keyword 'X_STEPS'!"}},
	    {"Z_STEPS = 1 kg",
	     {"Unit 'kg' is not a unit of the kind of 'm'.", "Invalid parameter value '1 kg' for keyword 'Z_STEPS'!"}},
	    {"THETA_Z = 1.#QNAN", {"Invalid parameter value '1.#QNAN' for keyword 'THETA_Z'!"}},
	    {"PIE_SLICE_ANGLE = inf", {"Invalid parameter value 'inf' for keyword 'PIE_SLICE_ANGLE'!"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.line);
		ZorDisc disc;
		const testing_support::ReadFailure f =
		    testing_support::readFailure([&] { disc.read(std::string("THETA_Z = 5\n") + c.line); });
		EXPECT_EQ(f.errors, c.errors);
		for (const std::string& location : f.errorLocations)
			EXPECT_EQ(location, "[ZorDisc::read]");
		EXPECT_STREQ(f.exception.what(), "Error reading discretization data!");
		EXPECT_EQ(f.exception.location(), "[ZorDisc::read]");
		EXPECT_EQ(f.exception.entries().size(), 1u);
		EXPECT_EQ(disc.thetaZ, 5); // the line before the failure took effect
	}
}

// Steps are written in metres whatever unit they were read in, 10 mm as 0.01 and 100 cm as 1; the
// single 1 m Y step, GEOMETRY and PIE_SLICE_ANGLE do not appear, and THETA_Z is written with an
// empty unit.
TEST(ZorDisc, XmlForm) {
	ZorDisc disc;
	disc.read("GEOMETRY = PLANE2D\nX_STEPS = 10 20 mm\nY_STEPS = 1 m\nZ_STEPS = 100 100 cm\nTHETA_Z = 12.5");
	EXPECT_EQ(xml(disc), "<ZorivanProject>\n"
	                     "\t<!--Discretization data (grid and sketches)-->\n"
	                     "\t<Discretization>\n"
	                     "\t\t<XSteps unit=\"m\">0.01 0.02 </XSteps>\n"
	                     "\t\t<ZSteps unit=\"m\">1 1 </ZSteps>\n"
	                     "\t\t<ARX:Parameter name=\"ThetaZ\" unit=\"\">12.5</ARX:Parameter>\n"
	                     "\t</Discretization>\n"
	                     "\n"
	                     "\t<!--" +
	                         std::string(100, '~') +
	                         "-->\n"
	                         "\n"
	                         "</ZorivanProject>");
}

TEST(ZorDisc, XmlLeavesOutDefaultsOnly) {
	struct Case {
		const char* text;
		bool ySteps, thetaZ;
	};
	// A Y list is left out only when it is a single step of 1 m, however written; THETA_Z only
	// when exactly 0. No case reads X_STEPS, so XSteps never appears.
	const Case cases[] = {
	    {"Y_STEPS = 1 m", false, false}, {"Y_STEPS = 1 1 m", true, false}, {"Y_STEPS = 100 cm", false, false},
	    {"Y_STEPS = 2 m", true, false},  {"THETA_Z = 0", false, false},    {"THETA_Z = 2.5", false, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		ZorDisc disc;
		disc.read(c.text);
		TiXmlElement parent("ZorivanProject");
		disc.writeXML(&parent);
		const TiXmlElement* element = parent.FirstChildElement("Discretization");
		ASSERT_NE(element, nullptr);
		EXPECT_EQ(element->FirstChildElement("XSteps"), nullptr);
		EXPECT_EQ(element->FirstChildElement("YSteps") != nullptr, c.ySteps);
		EXPECT_EQ(element->FirstChildElement("ARX:Parameter") != nullptr, c.thetaZ);
	}
	// NaN, which the reader refuses, counts as not 0
	ZorDisc disc;
	disc.thetaZ = std::nan("");
	TiXmlElement parent("ZorivanProject");
	disc.writeXML(&parent);
	EXPECT_NE(parent.FirstChildElement("Discretization")->FirstChildElement("ARX:Parameter"), nullptr);
}

// clear sets every field read here back to the value of a new record, the units of the step lists
// included.
TEST(ZorDisc, ClearRestoresTheDefaults) {
	ZorDisc disc;
	disc.read("GEOMETRY = RSYM\nX_STEPS = 1 m\nY_STEPS = 2 m\nTHETA_Z = 3\nPIE_SLICE_ANGLE = 4");
	disc.clear();
	EXPECT_EQ(disc.geometry, ZorDisc::NUM_GEOMETRY_TYPES);
	EXPECT_TRUE(disc.xSteps.m_data.empty() && disc.ySteps.m_data.empty());
	EXPECT_EQ(disc.ySteps.m_unit.id(), 0u);
	EXPECT_EQ(disc.thetaZ, 0);
	EXPECT_EQ(disc.pieSliceAngle, 360);
	EXPECT_EQ(disc.totalWidth, 0);
	EXPECT_EQ(disc.totalHeight, 0);
}

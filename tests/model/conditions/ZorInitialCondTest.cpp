/*
 * Tests for ZorInitialCond covering reading INIT_COND blocks, converting values to base SI units,
 * writing text and XML, and error reporting. A value is held in its base unit while its IO unit is
 * kept for writing. The unit kind is checked against the condition type, wherever TYPE stands in
 * the block. Read failures report one or more messages and then throw a single summary exception;
 * lines before the failure keep their values.
 */
#include <gtest/gtest.h>

#include "tests/model/conditions/BlockText.h"
#include "tests/model/basics/ReadFailure.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/xml/XmlPrinter.h"
#include "model/conditions/ZorInitialCond.h"

using testing_support::CaptureMessages;
using testing_support::readFailure;
using testing_support::stack;
using testing_support::thrown;
using testing_support::written;
using ZORIVAN::ZorInitialCond;

namespace {

// Shared test helper instantiated for ZorInitialCond; it is called with block text and yields the
// condition read from it.
const auto readCond = testing_support::readBlock<ZorInitialCond>;

} // namespace

// NUM_IC (10) is the "no type" sentinel. clear resets every field, including used.
TEST(ZorInitialCond, DefaultsAfterConstructionAndClear) {
	ZorInitialCond c;
	EXPECT_EQ(c.type, ZorInitialCond::NUM_IC);
	EXPECT_EQ(static_cast<int>(ZorInitialCond::NUM_IC), 10);
	EXPECT_TRUE(c.name.empty());
	EXPECT_TRUE(c.referencedName.empty());
	EXPECT_TRUE(c.value.name.empty());
	EXPECT_EQ(c.value.value, 0);
	EXPECT_FALSE(c.used);

	c = readCond("NAME = Warm\nTYPE = TEMPER\nVALUE = 20 C\nREFERENCED_NAME = Room");
	c.used = true;
	c.clear();
	EXPECT_EQ(c.type, ZorInitialCond::NUM_IC);
	EXPECT_TRUE(c.name.empty());
	EXPECT_TRUE(c.referencedName.empty());
	EXPECT_TRUE(c.value.name.empty());
	EXPECT_FALSE(c.used);
}

// 20 C is stored as 293.15 K but written back as 20 C because the IO unit is kept. Leading blanks
// before a keyword are accepted. At indent 4 the entries are indented two more.
TEST(ZorInitialCond, TemperatureHeldInKelvinAndWrittenInCelsius) {
	ZorInitialCond c = readCond("NAME = Warm start\n  TYPE = TEMPER\nVALUE = 20 C");
	EXPECT_EQ(c.name, "Warm start");
	EXPECT_EQ(c.type, ZorInitialCond::TEMPER);
	EXPECT_EQ(c.value.name, "VALUE");
	EXPECT_NEAR(c.value.value, 293.15, 1e-12);
	EXPECT_EQ(written(c, 4), "    [INIT_COND]\n"
	                         "      NAME                     = Warm start\n"
	                         "      TYPE                     = TEMPER\n"
	                         "      VALUE                    = 20 C\n"
	                         "\n");
}

// Each type's expected IO unit is its defaultUnits entry. Examples: 65 % becomes 0.65, and 250
// mg/m3 becomes 2.5e-4 kg/m3. The tolerance is relative to the magnitude.
TEST(ZorInitialCond, QuantitiesInTheirUsualUnits) {
	struct Case {
		const char* type;
		ZorInitialCond::condition_t expected;
		const char* value;
		double base; // value in the base SI unit
	};
	const Case cases[] = {
	    {"TEMPER", ZorInitialCond::TEMPER, "-5 C", 268.15},
	    {"MSTCONT", ZorInitialCond::MSTCONT, "0.05 m3/m3", 0.05},
	    {"MSTMASS", ZorInitialCond::MSTMASS, "12 kg/m3", 12},
	    {"RELHUM", ZorInitialCond::RELHUM, "65 %", 0.65},
	    {"CAPPRESS", ZorInitialCond::CAPPRESS, "-1e6 Pa", -1e6},
	    {"GASPRESS", ZorInitialCond::GASPRESS, "101325 Pa", 101325},
	    {"VOCMASS", ZorInitialCond::VOCMASS, "250 mg/m3", 2.5e-4},
	    {"SOLMASS", ZorInitialCond::SOLMASS, "3 kg/m3", 3},
	    {"SOLCONT", ZorInitialCond::SOLCONT, "0.01 m3/m3", 0.01},
	    {"SALTMASS", ZorInitialCond::SALTMASS, "0.4 kg/m3", 0.4},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.type);
		ZorInitialCond ic = readCond(std::string("TYPE = ") + c.type + "\nVALUE = " + c.value);
		EXPECT_EQ(ic.type, c.expected);
		EXPECT_NEAR(ic.value.value, c.base, 1e-9 * (1 + std::abs(c.base)));
		EXPECT_EQ(ic.value.IO_unit.name(), ZorInitialCond::defaultUnits[c.expected]);
	}
}

// Other units of the same kind convert. The limits are inclusive: 0 K and 1000 C are accepted.
// With no TYPE, any unit is taken as is, so 10 kg stays 10.
TEST(ZorInitialCond, UnitsOfTheSameKindConvertUpToThePhysicalLimits) {
	struct Case {
		const char* block;
		double base;
	};
	const Case cases[] = {
	    {"TYPE = TEMPER\nVALUE = 283.15 K", 283.15}, {"VALUE = 0 K\nTYPE = TEMPER", 0},
	    {"TYPE = TEMPER\nVALUE = 1000 C", 1273.15}, {"TYPE = RELHUM\nVALUE = 0.8 ---", 0.8},
	    {"TYPE = VOCMASS\nVALUE = 1 g/m3", 1e-3},    {"VALUE = 10 kg", 10}, // no type: nothing to compare
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.block);
		ZorInitialCond ic = readCond(c.block);
		EXPECT_NEAR(ic.value.value, c.base, 1e-9 * (1 + c.base));
	}
}

// Output order is NAME, TYPE, VALUE, REFERENCED_NAME, whatever order was read. Skipping the header
// line and reading back gives the same value and IO unit.
TEST(ZorInitialCond, WritesOptionalLinesAndReadsBack) {
	ZorInitialCond c = readCond("REFERENCED_NAME = Brick wall\nVALUE = 0.65 ---\nNAME = Damp\nTYPE = RELHUM");
	const std::string text = written(c);
	EXPECT_EQ(text, "[INIT_COND]\n"
	                "  NAME                     = Damp\n"
	                "  TYPE                     = RELHUM\n"
	                "  VALUE                    = 0.65 ---\n"
	                "  REFERENCED_NAME          = Brick wall\n"
	                "\n");
	ZorInitialCond back = readCond(text.substr(text.find('\n') + 1));
	EXPECT_EQ(back.name, c.name);
	EXPECT_EQ(back.type, c.type);
	EXPECT_EQ(back.referencedName, c.referencedName);
	EXPECT_EQ(back.value.value, c.value.value);
	EXPECT_EQ(back.value.IO_unit, c.value.IO_unit);

	// without VALUE no value line
	EXPECT_EQ(written(readCond("NAME = X\nTYPE = GASPRESS")), "[INIT_COND]\n"
	                                                          "  NAME                     = X\n"
	                                                          "  TYPE                     = GASPRESS\n"
	                                                          "\n");
}

// The writer uses the stream's precision as set by the caller. At 9 digits, 0.123456789 survives
// unrounded.
TEST(ZorInitialCond, WriterKeepsTheCallersNumberFormat) {
	ZorInitialCond c = readCond("NAME = X\nTYPE = MSTCONT\nVALUE = 0.123456789 m3/m3");
	std::ostringstream out;
	out << std::setprecision(9);
	c.write(out, 0);
	EXPECT_NE(out.str().find("= 0.123456789 m3/m3\n"), std::string::npos) << out.str();
}

// Without a type, write throws with a two-entry stack and emits nothing.
TEST(ZorInitialCond, WithoutTypeNothingIsWrittenAndTheWriterThrows) {
	ZorInitialCond c = readCond("NAME = Loose\nVALUE = 20 C");
	std::ostringstream out;
	ARX::Exception ex = thrown([&] { c.write(out, 4); });
	EXPECT_STREQ(ex.what(), "Error writing initial condition 'Loose'!");
	EXPECT_EQ(ex.location(), "[ZorInitialCond::write]");
	EXPECT_EQ(stack(ex).size(), 2u);
	EXPECT_EQ(out.str(), "");
}

// Each case lists the messages reported, in order. An empty expected string means that message's
// text is not compared. Every failure ends in the same summary exception with a single stack
// entry.
TEST(ZorInitialCond, ReadFailuresAreReportedThenSummarised) {
	struct Case {
		const char* block;
		std::vector<std::string> errors; // the messages reported, in order
	};
	const Case cases[] = {
	    {"NAME = X\nTYPE TEMPER", {"Expected keyword, got 'TYPE TEMPER'!"}},
	    {"NAME = X\nVALUE = ", {"Missing value for keyword 'VALUE'!"}},
	    {"VALUE = 20", {"Invalid parameter value '20' for keyword 'VALUE'!"}},
	    {"VALUE = warm C", {"Invalid parameter value 'warm C' for keyword 'VALUE'!"}},
	    {"VALUE = 20 Celsius",
	     {"Unit 'Celsius' not found.", "Invalid parameter value '20 Celsius' for keyword 'VALUE'!"}},
	    {"TYPE = HEAT", {"", "Error reading condition type!"}}, // the keyword list's own text first
	    {"TYPE = temper", {"", "Error reading condition type!"}},
	    // a unit of another kind, checked against TYPE wherever it stands
	    {"TYPE = TEMPER\nVALUE = 10 kg",
	     {"Unit 'kg' is not a unit of the kind of 'C' for an initial TEMPER.",
	      "Invalid parameter value '10 kg' for keyword 'VALUE'!"}},
	    {"VALUE = 80 kg\nTYPE = RELHUM",
	     {"Unit 'kg' is not a unit of the kind of '%' for an initial RELHUM.",
	      "Invalid parameter value '80 kg' for keyword 'VALUE'!"}},
	    // temperatures physics does not allow
	    {"TYPE = TEMPER\nVALUE = -300 C",
	     {"A temperature cannot lie below absolute zero.", "Invalid parameter value '-300 C' for keyword 'VALUE'!"}},
	    {"TYPE = TEMPER\nVALUE = 1e300 C",
	     {"An initial temperature must not exceed 1000 C.", "Invalid parameter value '1e300 C' for keyword 'VALUE'!"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.block);
		ZorInitialCond ic;
		testing_support::ReadFailure f = readFailure([&] { ic.read(c.block); });
		EXPECT_STREQ(f.exception.what(), "Error reading initial condition data!");
		EXPECT_EQ(f.exception.location(), "[ZorInitialCond::read]");
		EXPECT_EQ(stack(f.exception).size(), 1u);
		ASSERT_EQ(f.errors.size(), c.errors.size());
		for (std::size_t i = 0; i < c.errors.size(); ++i) {
			// Empty strings stand for messages whose text comes from the keyword list and is not
			// pinned here; their location is still checked.
			if (!c.errors[i].empty()) {
				EXPECT_EQ(f.errors[i], c.errors[i]);
			}
			EXPECT_EQ(f.errorLocations[i], "[ZorInitialCond::read]");
		}
	}
	// lines before the failing one keep their values
	ZorInitialCond ic;
	CaptureMessages capture;
	EXPECT_THROW(ic.read("NAME = Kept\nVALUE = 10 C\nTYPE = nothing"), ARX::Exception);
	EXPECT_EQ(ic.name, "Kept");
	EXPECT_NEAR(ic.value.value, 283.15, 1e-12);
}

// An unknown keyword produces a warning at verbosity 1, no error, and reading continues to TYPE.
TEST(ZorInitialCond, UnknownKeywordWarnsAndReadingGoesOn) {
	CaptureMessages capture;
	ZorInitialCond c = readCond("NAME = X\nUNIT = C\nTYPE = TEMPER");
	EXPECT_EQ(c.type, ZorInitialCond::TEMPER);
	const auto warnings = capture.ofType(ARX::MSG_WARNING);
	ASSERT_EQ(warnings.size(), 1u);
	EXPECT_EQ(warnings[0].text, "Invalid or deprecated keyword 'UNIT' in this section! (section [INIT_COND])");
	EXPECT_EQ(warnings[0].location, "[ZorInitialCond::read]");
	EXPECT_EQ(warnings[0].verbosityLevel, 1);
	EXPECT_TRUE(capture.ofType(ARX::MSG_ERROR).empty());
}

// An empty comment node comes first, then the element. The value is written in its IO unit (20 in
// C), and ReferencedName comes before the parameter.
TEST(ZorInitialCond, XmlElement) {
	TiXmlElement root("InitialConditions");
	readCond("NAME = Warm\nTYPE = TEMPER\nVALUE = 20 C\nREFERENCED_NAME = Room").writeXML(&root);
	const TiXmlNode* comment = root.FirstChild();
	ASSERT_NE(comment, nullptr);
	ASSERT_NE(comment->ToComment(), nullptr);
	EXPECT_EQ(std::string(comment->Value()), "");
	EXPECT_EQ(ARX::XML::printToString(root.LastChild(), 0),
	          "<InitialCondition name=\"Warm\" type=\"Temperature\">\n"
	          "\t<ReferencedName>Room</ReferencedName>\n"
	          "\t<ARX:Parameter name=\"VALUE\" unit=\"C\">20</ARX:Parameter>\n"
	          "</InitialCondition>");

	struct Case {
		const char* type;
		const char* xmlName;
	};
	const Case cases[] = {
	    {"MSTCONT", "MoistureContent"},    {"MSTMASS", "MoistureMass"},    {"RELHUM", "RelativeHumidity"},
	    {"CAPPRESS", "CapillaryPressure"}, {"GASPRESS", "GasPressure"},    {"VOCMASS", "VOCMass"},
	    {"SOLMASS", "SolutionMass"},       {"SOLCONT", "SolutionContent"}, {"SALTMASS", "SaltMass"}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.type);
		TiXmlElement parent("InitialConditions");
		readCond(std::string("TYPE = ") + c.type).writeXML(&parent);
		EXPECT_STREQ(parent.LastChild()->ToElement()->Attribute("type"), c.xmlName);
	}

	// no type, no value: no type attribute and an empty parameter
	TiXmlElement bare("InitialConditions");
	readCond("NAME = Bare").writeXML(&bare);
	const TiXmlElement* e = bare.LastChild()->ToElement();
	EXPECT_EQ(e->Attribute("type"), nullptr);
	const TiXmlElement* p = e->FirstChildElement("ARX:Parameter");
	ASSERT_NE(p, nullptr);
	EXPECT_STREQ(p->Attribute("name"), "");
	EXPECT_STREQ(p->GetText(), "0");
	EXPECT_EQ(p->NextSiblingElement(), nullptr);
}

/*
 * Checks ZorClimateCond's block reader and writer, its XML element and name converters, and what
 * clear resets. Blocks go through readCond and are compared as text via written. The written form
 * is read back with body to show that the canonical output reads in again unchanged. Read errors
 * are expected as logged messages at location [ZorClimateCond::read], followed by one summary
 * exception, and values read before a failing line are kept.
 */
#include <gtest/gtest.h>

#include "tests/model/conditions/BlockText.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/xml/XmlPrinter.h"
#include "model/conditions/ZorClimateCond.h"

using testing_support::CaptureMessages;
using testing_support::body;
using testing_support::stack;
using testing_support::thrown;
using testing_support::written;
using ZORIVAN::ZorClimateCond;

namespace {

// Mixed-case type, upper-case YES, 0 for a flag and no trailing line break; the writer normalises
// all of these in DATA_BLOCK_WRITTEN.
const char* const DATA_BLOCK = "TYPE = Temper\n"
                               "NAME = Outdoor temperature\n"
                               "KIND = DATLINEAR\n"
                               "FILENAME = $(CLIMATE_DIR)/Outdoor.ccd\n"
                               "USE_INTERPOLATION = YES\n"
                               "EXTEND_DATA = no\n"
                               "CYCLIC_DATA = 0\n"
                               "SPECIES = none\n"
                               "SHIFTVALUE = 2 K";

// Canonical form: TYPE in capitals and the flags as lowercase yes or no.
const char* const DATA_BLOCK_WRITTEN = "[CLIMATE_COND]\n"
                                       "  TYPE                     = TEMPER\n"
                                       "  NAME                     = Outdoor temperature\n"
                                       "  KIND                     = DATLINEAR\n"
                                       "  FILENAME                 = $(CLIMATE_DIR)/Outdoor.ccd\n"
                                       "  USE_INTERPOLATION        = yes\n"
                                       "  EXTEND_DATA              = no\n"
                                       "  CYCLIC_DATA              = no\n"
                                       "  SPECIES                  = none\n"
                                       "  SHIFTVALUE               = 2 K\n"
                                       "\n";

const auto readCond = testing_support::readBlock<ZorClimateCond>;

} // namespace

TEST(ZorClimateCond, DefaultsAfterConstruction) {
	ZorClimateCond c;
	EXPECT_EQ(c.m_type, ZorClimateCond::NUM_CC);
	EXPECT_EQ(static_cast<int>(ZorClimateCond::NUM_CC), 31);
	EXPECT_EQ(c.m_kind, ZorClimateCond::NUM_CK);
	EXPECT_EQ(static_cast<int>(ZorClimateCond::NUM_CK), 4);
	EXPECT_TRUE(c.m_name.empty());
	// The three file flags default to true, and every m_para entry starts unnamed, which marks a
	// parameter as not given.
	EXPECT_TRUE(c.m_useInterpolation);
	EXPECT_TRUE(c.m_extendData);
	EXPECT_TRUE(c.m_cyclicData);
	EXPECT_FALSE(c.m_used);
	EXPECT_EQ(c.m_data.size(), 0u);
	EXPECT_EQ(c.m_currentValue, 0);
	EXPECT_EQ(c.m_omega1, 0);
	EXPECT_EQ(c.m_omega2, 0);
	for (const ARX::Parameter& p : c.m_para)
		EXPECT_TRUE(p.name.empty());
	// DEFAULT_CC_UNITS is indexed by condition type, and a type may have an empty unit string, as
	// CC_PERCENTAGE shows.
	EXPECT_STREQ(ZorClimateCond::DEFAULT_CC_UNITS[ZorClimateCond::CC_TEMPER], "C");
	EXPECT_STREQ(ZorClimateCond::DEFAULT_CC_UNITS[ZorClimateCond::CC_WATFLUXDENS], "kg/m2s");
	EXPECT_STREQ(ZorClimateCond::DEFAULT_CC_UNITS[ZorClimateCond::CC_PERCENTAGE], "");
	EXPECT_STREQ(ZorClimateCond::DEFAULT_CC_UNITS[ZorClimateCond::CC_CLOUDCOV], "-");
}

TEST(ZorClimateCond, ReadsBlockAndWritesItBackCanonically) {
	ZorClimateCond c = readCond(DATA_BLOCK);
	EXPECT_EQ(c.m_type, ZorClimateCond::CC_TEMPER);
	EXPECT_EQ(c.m_name, "Outdoor temperature");
	EXPECT_EQ(c.m_kind, ZorClimateCond::CK_DATLINEAR);
	EXPECT_EQ(c.m_filename.str(), "$(CLIMATE_DIR)/Outdoor.ccd");
	EXPECT_TRUE(c.m_useInterpolation);
	EXPECT_FALSE(c.m_extendData);
	EXPECT_FALSE(c.m_cyclicData);
	EXPECT_EQ(c.m_species, "none");
	EXPECT_EQ(c.m_para[ZorClimateCond::CP_SHIFTVALUE].name, "SHIFTVALUE");
	EXPECT_DOUBLE_EQ(c.m_para[ZorClimateCond::CP_SHIFTVALUE].value, 2);

	EXPECT_EQ(written(c), DATA_BLOCK_WRITTEN);
	// reading the written block reproduces it
	EXPECT_EQ(written(readCond(body(DATA_BLOCK_WRITTEN))), DATA_BLOCK_WRITTEN);
}

TEST(ZorClimateCond, WritesWithIndentationAndAllParameters) {
	// The parameters are given out of order. The writer uses its own order, starting with
	// CONSTVALUE, with MEANVALUE before the amplitudes.
	ZorClimateCond c = readCond("TYPE = RELHUM\nNAME = Indoor\nKIND = 2SINUS\nPHASESHIFT2 = 6 h\n"
	                            "MEANVALUE = 50 %\nAMPLITUDE1 = 10 %\nOSCPERIOD1 = 365 d\nPHASESHIFT1 = 0 s\n"
	                            "AMPLITUDE2 = 5 %\nOSCPERIOD2 = 1 d\nCONSTVALUE = 0.5 ---");
	EXPECT_EQ(written(c, 4), "    [CLIMATE_COND]\n"
	                         "      TYPE                     = RELHUM\n"
	                         "      NAME                     = Indoor\n"
	                         "      KIND                     = 2SINUS\n"
	                         "      CONSTVALUE               = 0.5 ---\n"
	                         "      MEANVALUE                = 50 %\n"
	                         "      AMPLITUDE1               = 10 %\n"
	                         "      OSCPERIOD1               = 365 d\n"
	                         "      PHASESHIFT1              = 0 s\n"
	                         "      AMPLITUDE2               = 5 %\n"
	                         "      OSCPERIOD2               = 1 d\n"
	                         "      PHASESHIFT2              = 6 h\n"
	                         "\n");
	// Values are stored in base units while the written line keeps the input unit: 365 d becomes
	// 365 × 86400 = 31536000 s, and 50 % becomes 0.5.
	EXPECT_DOUBLE_EQ(c.m_para[ZorClimateCond::CP_OSCPERIOD1].value, 365 * 86400.0);
	EXPECT_DOUBLE_EQ(c.m_para[ZorClimateCond::CP_MEANVALUE].value, 0.5);
}

TEST(ZorClimateCond, FlagsWithoutFileAreNotWritten) {
	// All three flags are set to no, yet with no FILENAME none of them is written.
	ZorClimateCond c = readCond("TYPE = TEMPER\nNAME = Room\nKIND = CONSTANT\nCONSTVALUE = 20 C\n"
	                            "USE_INTERPOLATION = no\nEXTEND_DATA = NO\nCYCLIC_DATA = No");
	EXPECT_FALSE(c.m_useInterpolation);
	EXPECT_FALSE(c.m_extendData);
	EXPECT_FALSE(c.m_cyclicData);
	EXPECT_EQ(written(c), "[CLIMATE_COND]\n"
	                      "  TYPE                     = TEMPER\n"
	                      "  NAME                     = Room\n"
	                      "  KIND                     = CONSTANT\n"
	                      "  CONSTVALUE               = 20 C\n"
	                      "\n");
}

TEST(ZorClimateCond, FlagValues) {
	struct Case {
		const char* value;
		bool flag;
	};
	const Case cases[] = {{"yes", true}, {"YES", true}, {"yEs", true}, {"1", true},
	                      {"no", false}, {"NO", false}, {"0", false}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.value);
		ZorClimateCond cond;
		// The flag starts opposite to the expected value, so each case proves that read changed
		// it.
		cond.m_extendData = !c.flag;
		// yes and no match regardless of case, and 1 and 0 are also accepted; true and 2 fail, as
		// the next test shows.
		cond.read(std::string("EXTEND_DATA = ") + c.value);
		EXPECT_EQ(cond.m_extendData, c.flag);
	}
}

TEST(ZorClimateCond, ReadFailuresAreReportedThenSummarised) {
	struct Case {
		const char* block;
		std::vector<std::string> errors; // reported before the summary
	};
	// A line of only spaces is reported as a missing keyword, and a value of only blanks counts as
	// missing. An unknown unit gives its own error before the value error. An extra token after
	// the unit, as in "20 C 5", fails the value.
	const Case cases[] = {
	    {"NAME = A\nUSE_INTERPOLATION = true",
	     {"Invalid parameter value 'true' for keyword 'USE_INTERPOLATION'!"}},
	    {"CYCLIC_DATA = 2", {"Invalid parameter value '2' for keyword 'CYCLIC_DATA'!"}},
	    {"NAME = A\nKIND CONSTANT", {"Expected keyword, got 'KIND CONSTANT'!"}},
	    {"NAME = A\n  \nKIND = CONSTANT", {"Expected keyword, got '  '!"}},
	    {"NAME =  \t", {"Missing value for keyword 'NAME'!"}},
	    {"TYPE = temper",
	     {"Cannot determine enumeration value for enumeration type 'ZorClimateCond::condition_t' and keyword "
	      "'temper'.",
	      "Error reading condition type!"}},
	    {"KIND = SINE",
	     {"Cannot determine enumeration value for enumeration type 'ZorClimateCond::kind_t' and keyword "
	      "'SINE'.",
	      "Error reading kind of climate condition function!"}},
	    {"CONSTVALUE = warm C", {"Invalid parameter value 'warm C' for keyword 'CONSTVALUE'!"}},
	    {"CONSTVALUE = 20", {"Invalid parameter value '20' for keyword 'CONSTVALUE'!"}},
	    {"CONSTVALUE = 20 furlong",
	     {"Unit 'furlong' not found.", "Invalid parameter value '20 furlong' for keyword 'CONSTVALUE'!"}},
	    // a decimal comma leaves ",5" where the unit stands
	    {"CONSTVALUE = 20,5 C",
	     {"Unit ',5' not found.", "Invalid parameter value '20,5 C' for keyword 'CONSTVALUE'!"}},
	    {"CONSTVALUE = 20 C 5", {"Invalid parameter value '20 C 5' for keyword 'CONSTVALUE'!"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.block);
		CaptureMessages capture;
		ZorClimateCond cond;
		// Each error is checked for text, location and verbosity -1, while the summary exception
		// carries a single stack entry.
		ARX::Exception ex = thrown([&] { cond.read(c.block); });
		EXPECT_STREQ(ex.what(), "Error reading climate condition data!");
		EXPECT_EQ(ex.location(), "[ZorClimateCond::read]");
		EXPECT_EQ(stack(ex).size(), 1u);
		const auto errors = capture.ofType(ARX::MSG_ERROR);
		ASSERT_EQ(errors.size(), c.errors.size()) << capture.joined(ARX::MSG_ERROR);
		for (std::size_t i = 0; i < errors.size(); ++i) {
			EXPECT_EQ(errors[i].text, c.errors[i]);
			EXPECT_EQ(errors[i].location, "[ZorClimateCond::read]");
			EXPECT_EQ(errors[i].verbosityLevel, -1);
		}
	}
	// what was read before the failing line stays
	CaptureMessages capture;
	ZorClimateCond cond;
	// Reading stops at the failing TYPE line, and NAME and KIND read before it stay set.
	EXPECT_THROW(cond.read("NAME = Kept\nKIND = SINUS\nTYPE = nothing"), ARX::Exception);
	EXPECT_EQ(cond.m_name, "Kept");
	EXPECT_EQ(cond.m_kind, ZorClimateCond::CK_SINUS);
}

TEST(ZorClimateCond, UnknownKeywordWarnsAndRepeatedKeywordOverwrites) {
	CaptureMessages capture;
	// Keywords are case-sensitive, so lowercase kind counts as unknown and KIND appears only once,
	// with no duplicate warning. NAME given twice warns and keeps the last value.
	ZorClimateCond c = readCond("NAME = First\nCOLOUR = red\nNAME = Second\nkind = SINUS\nKIND = SINUS");
	EXPECT_EQ(c.m_name, "Second");
	EXPECT_EQ(c.m_kind, ZorClimateCond::CK_SINUS);
	const auto warnings = capture.ofType(ARX::MSG_WARNING);
	ASSERT_EQ(warnings.size(), 3u);
	EXPECT_EQ(warnings[0].text, "Invalid or deprecated keyword 'COLOUR' in this section! (section [CLIMATE_COND])");
	EXPECT_EQ(warnings[1].text,
	          "Keyword 'NAME' given twice in this section, the last value is used! (section [CLIMATE_COND])");
	EXPECT_EQ(warnings[2].text, "Invalid or deprecated keyword 'kind' in this section! (section [CLIMATE_COND])");
	EXPECT_EQ(warnings[0].location, "[ZorClimateCond::read]");
	EXPECT_EQ(warnings[0].verbosityLevel, 1);
	// Unknown and repeated keywords only warn; reading does not fail.
	EXPECT_TRUE(capture.ofType(ARX::MSG_ERROR).empty());
}

TEST(ZorClimateCond, TypeAliasesAreWrittenCanonically) {
	struct Case {
		const char* alias;
		const char* keyword;
	};
	// Each alias is read as a type and written under its canonical keyword, e.g. VertRain as
	// HORRAIN and SkyRad as SKYEMISS.
	const Case cases[] = {{"Temper", "TEMPER"},       {"RelHum", "RELHUM"},   {"VertRain", "HORRAIN"},
	                      {"WATFLUX", "WATFLUXDENS"}, {"SkyRad", "SKYEMISS"}, {"AIRCHANGE", "AIRCHANGERATE"}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.alias);
		ZorClimateCond cond = readCond(std::string("TYPE = ") + c.alias + "\nKIND = CONSTANT");
		EXPECT_NE(written(cond).find(std::string("  TYPE                     = ") + c.keyword + "\n"),
		          std::string::npos);
	}
}

TEST(ZorClimateCond, WriteRefusesRecordWithoutTypeOrKind) {
	ZorClimateCond noType = readCond("NAME = Half\nKIND = CONSTANT");
	ZorClimateCond noKind = readCond("NAME = Half\nTYPE = TEMPER");
	for (const ZorClimateCond* c : {&noType, &noKind}) {
		std::ostringstream out;
		ARX::Exception ex = thrown([&] { c->write(out, 0); });
		EXPECT_STREQ(ex.what(), "Error writing climate condition 'Half'!");
		EXPECT_EQ(ex.location(), "[ZorClimateCond::write]");
		// The stack holds the enumeration error and the write summary, and the stream stays empty,
		// so no half block is written.
		ASSERT_EQ(stack(ex).size(), 2u);
		EXPECT_NE(stack(ex)[0].find("Cannot determine keyword for enumeration type"), std::string::npos);
		EXPECT_EQ(out.str(), ""); // no half block
	}
}

TEST(ZorClimateCond, XmlElement) {
	ZorClimateCond c = readCond(std::string(DATA_BLOCK) + "\nMEANVALUE = 20 C");
	TiXmlElement root("Conditions");
	// writeXML puts an empty comment before the element, which is therefore the last child.
	c.writeXML(&root);
	const TiXmlNode* comment = root.FirstChild();
	ASSERT_NE(comment, nullptr);
	ASSERT_NE(comment->ToComment(), nullptr);
	EXPECT_EQ(std::string(comment->Value()), "");
	const TiXmlElement* e = comment->NextSiblingElement();
	ASSERT_NE(e, nullptr);
	EXPECT_EQ(e, root.LastChild());
	// Only filename, species and parameters appear, with MEANVALUE before SHIFTVALUE; the three
	// file flags from DATA_BLOCK are absent.
	EXPECT_EQ(ARX::XML::printToString(e, 0),
	          "<ClimateCondition name=\"Outdoor temperature\" type=\"Temperature\" "
	          "kind=\"TabulatedData\">\n"
	          "\t<Filename>$(CLIMATE_DIR)/Outdoor.ccd</Filename>\n"
	          "\t<Species>none</Species>\n"
	          "\t<ARX:Parameter name=\"MeanValue\" unit=\"C\">20</ARX:Parameter>\n"
	          "\t<ARX:Parameter name=\"ShiftValue\" unit=\"K\">2</ARX:Parameter>\n"
	          "</ClimateCondition>");

	// a constant condition: no file, no species
	TiXmlElement root2("Conditions");
	// A constant condition without filename or species gets only its parameter child.
	readCond("TYPE = WINDVEL\nNAME = Calm\nKIND = CONSTANT\nCONSTVALUE = 0.5 m/s").writeXML(&root2);
	EXPECT_EQ(ARX::XML::printToString(root2.LastChild(), 0),
	          "<ClimateCondition name=\"Calm\" type=\"WindVelocity\" kind=\"Constant\">\n"
	          "\t<ARX:Parameter name=\"ConstantValue\" unit=\"m/s\">0.5</ARX:Parameter>\n"
	          "</ClimateCondition>");
}

TEST(ZorClimateCond, XmlNames) {
	EXPECT_EQ(ZorClimateCond::condition2Z6String(ZorClimateCond::CC_TEMPER), "Temperature");
	EXPECT_EQ(ZorClimateCond::condition2Z6String(ZorClimateCond::CC_GRNDEMISS), "LWRadiationGroundEmission");
	EXPECT_EQ(ZorClimateCond::condition2Z6String(ZorClimateCond::CC_VOLFLUIDFLUX), "VolumeFluidFlux");
	EXPECT_EQ(ZorClimateCond::condition2Z6String(ZorClimateCond::CC_PERCENTAGE), "Percentage");
	EXPECT_EQ(ZorClimateCond::kind2Z6String(ZorClimateCond::CK_2SINUS), "DoubleSinus");
	EXPECT_EQ(ZorClimateCond::kind2Z6String(ZorClimateCond::CK_DATLINEAR), "TabulatedData");
	EXPECT_EQ(ZorClimateCond::para2Z6String(ZorClimateCond::CP_CONSTVALUE), "ConstantValue");
	EXPECT_EQ(ZorClimateCond::para2Z6String(ZorClimateCond::CP_SHIFTVALUE), "ShiftValue");

	// Out-of-range IDs throw with the numeric value in the message and the converter's name as
	// location; -1 is forced in through a cast.
	ARX::Exception ex = thrown([] { ZorClimateCond::condition2Z6String(ZorClimateCond::NUM_CC); });
	EXPECT_STREQ(ex.what(), "Unsupported climate condition ID: 31");
	EXPECT_EQ(ex.location(), "[ZorClimateCond::condition2Z6String]");
	ex = thrown([] { ZorClimateCond::kind2Z6String(ZorClimateCond::NUM_CK); });
	EXPECT_STREQ(ex.what(), "Unsupported climate condition kind ID: 4");
	EXPECT_EQ(ex.location(), "[ZorClimateCond::kind2Z6String]");
	ex = thrown([] { ZorClimateCond::para2Z6String(static_cast<ZorClimateCond::para_t>(-1)); });
	EXPECT_STREQ(ex.what(), "Unsupported climate condition parameter ID: -1");
	EXPECT_EQ(ex.location(), "[ZorClimateCond::para2Z6String]");

	// a record without type cannot be given in XML; the parent stays as it was
	TiXmlElement root("Conditions");
	// Without a type the conversion throws before anything is added, so not even the comment is
	// left in root.
	EXPECT_THROW(readCond("NAME = X\nKIND = CONSTANT").writeXML(&root), ARX::Exception);
	EXPECT_EQ(root.FirstChild(), nullptr);
}

TEST(ZorClimateCond, ClearKeepsEvaluationState) {
	ZorClimateCond c = readCond(DATA_BLOCK);
	// m_used, m_currentValue, m_omega1 and m_data are set here to show which of them clear
	// touches.
	c.m_used = true;
	c.m_currentValue = 7;
	c.m_omega1 = 3;
	c.m_data.setValues({0, 1}, {2, 3});
	// clear resets the read data, the used mark and the table data, and sets the flags back to
	// true. It leaves m_currentValue and m_omega1 as they were.
	c.clear();
	EXPECT_EQ(c.m_type, ZorClimateCond::NUM_CC);
	EXPECT_EQ(c.m_kind, ZorClimateCond::NUM_CK);
	EXPECT_TRUE(c.m_name.empty());
	EXPECT_FALSE(c.m_filename.isValid());
	EXPECT_TRUE(c.m_species.empty());
	EXPECT_TRUE(c.m_para[ZorClimateCond::CP_SHIFTVALUE].name.empty());
	EXPECT_TRUE(c.m_extendData);
	EXPECT_TRUE(c.m_cyclicData);
	EXPECT_FALSE(c.m_used);
	EXPECT_EQ(c.m_data.size(), 0u);
	EXPECT_EQ(c.m_currentValue, 7);
	EXPECT_EQ(c.m_omega1, 3);
}

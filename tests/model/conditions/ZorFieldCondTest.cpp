/*
 * Tests for ZorFieldCond covering reading keyword blocks, writing them back as text and XML,
 * checking parameters, flags and climate lookups. Most tests build a condition from block text
 * through readCond. They then compare what write, writeXML or checkParameters produce against
 * fixed expected text. Round-trip tests write a condition, read the body of that text again and
 * require identical output. A CONVECTIVE_SOURCE condition passes its CMP_ and CMC_ keywords to its
 * WTAConvectionModel member, so several tests look at that model instead of the condition's own
 * slots.
 */
#include <gtest/gtest.h>

#include "tests/model/conditions/BlockText.h"
#include "tests/model/basics/ReadFailure.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

#include <functional>
#include <list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/StringUtils.h"
#include "arx/xml/XmlPrinter.h"
#include "model/basics/KeywordList.h"
#include "model/conditions/ZorFieldCond.h"

using testing_support::CaptureMessages;
using testing_support::ReadFailure;
using testing_support::body;
using testing_support::readFailure;
using testing_support::stack;
using testing_support::thrown;
using testing_support::written;
using ZORIVAN::WTAConvectionModel;
using ZORIVAN::ZorClimateCond;
using ZORIVAN::ZorFieldCond;

namespace {

// Shared test helper instantiated for ZorFieldCond; it is called with block text and yields the
// condition read from it.
const auto readCond = testing_support::readBlock<ZorFieldCond>;

// writeXML puts an empty comment node before the element (see the XmlElement test), so LastChild,
// not FirstChild, is the FieldCondition element printed here.
std::string xml(const ZorFieldCond& c) {
	TiXmlElement root("Conditions");
	c.writeXML(&root);
	return ARX::XML::printToString(root.LastChild(), 0);
}

/// The failure of checkParameters: its reported errors and the exception text.
struct CheckFailure {
	// Parallel to locations: index i of both comes from the same captured error message.
	std::vector<std::string> errors;
	std::vector<std::string> locations;
	// Exception text; stays empty when checkParameters does not throw.
	std::string what;
	// Set only when checkParameters threw std::runtime_error; other exception types are not caught
	// and reach the test.
	bool failed = false;
};

// The capture is created before the call so error messages reported during checkParameters are
// collected; messages of other types are dropped.
CheckFailure checkFailure(const ZorFieldCond& c) {
	CaptureMessages messages;
	CheckFailure f;
	try {
		c.checkParameters();
	}
	catch (std::runtime_error& ex) {
		f.failed = true;
		f.what = ex.what();
	}
	// Collected after the try block, so errors reported just before a throw are still kept in
	// order.
	for (const testing_support::CapturedMessage& m : messages.ofType(ARX::MSG_ERROR)) {
		f.errors.push_back(m.text);
		f.locations.push_back(m.location);
	}
	return f;
}

// Exact writer output for a WATSOURCE block: a header, keywords padded to a fixed column,
// two-space indent at level 0, and a blank line closing the block. Also read back through body.
const char* const WATSOURCE_WRITTEN = "[FIELD_COND]\n"
                                      "  TYPE                     = WATSOURCE\n"
                                      "  NAME                     = src\n"
                                      "  MAX_WATCONT              = 0.2 m3/m3\n"
                                      "  TEMPER                   = outside\n"
                                      "\n";

// Keyword order here differs from LEAKAGE_WRITTEN, which shows that the writer uses its own fixed
// order and not the order read.
const char* const LEAKAGE_BLOCK = "TYPE = CONVECTIVE_SOURCE\n"
                                  "NAME = leak\n"
                                  "FLAGS = CONVECTION_X\n"
                                  "CMP_HEIGHT = 2.5 m\n"
                                  "CMP_Q50 = 0.0015 m3/m2s\n"
                                  "CMC_INDOOR_RELHUM = Indoor RH\n"
                                  "CMC_OUTDOOR_TEMPER = Outdoor\n"
                                  "CMC_INDOOR_TEMPER = Indoor\n";

// The FLAGS line ends in a blank because each flag word is written followed by a space.
const char* const LEAKAGE_WRITTEN = "[FIELD_COND]\n"
                                    "  TYPE                     = CONVECTIVE_SOURCE\n"
                                    "  NAME                     = leak\n"
                                    "  FLAGS                    = CONVECTION_X \n"
                                    "  CMP_Q50                  = 0.0015 m3/m2s\n"
                                    "  CMP_HEIGHT               = 2.5 m\n"
                                    "  CMC_INDOOR_TEMPER        = Indoor\n"
                                    "  CMC_OUTDOOR_TEMPER       = Outdoor\n"
                                    "  CMC_INDOOR_RELHUM        = Indoor RH\n"
                                    "\n";

} // namespace

// NUM_FC is the "no type" sentinel. The enum sizes are pinned so that adding a type, parameter or
// flag makes this test fail and draws attention to the tables that depend on them.
TEST(ZorFieldCond, DefaultsAfterConstruction) {
	const ZorFieldCond c;
	EXPECT_EQ(c.m_type, ZorFieldCond::NUM_FC);
	EXPECT_EQ(static_cast<int>(ZorFieldCond::NUM_FC), 19);
	EXPECT_EQ(static_cast<int>(ZorFieldCond::NUM_FP), 20);
	EXPECT_EQ(static_cast<int>(ZorFieldCond::NUM_FF), 4);
	EXPECT_TRUE(c.m_name.empty());
	EXPECT_TRUE(c.m_startTime.name.empty());
	EXPECT_TRUE(c.m_endTime.name.empty());
	for (const ARX::Parameter& p : c.m_para)
		EXPECT_TRUE(p.name.empty());
	for (int i = 0; i < ZorClimateCond::NUM_CC; ++i) {
		EXPECT_TRUE(c.m_ccNames[i].empty());
		EXPECT_EQ(c.m_ccPtr[i], nullptr);
	}
	EXPECT_EQ(c.m_remoteCond, nullptr);
	for (double v : {c.m_calcStart, c.m_calcEnd, c.m_totalVolume, c.m_waterWeight, c.m_waterContent,
					 c.m_meanTemperature})
		EXPECT_EQ(v, 0);
	EXPECT_FALSE(c.m_remoteValid);
	EXPECT_TRUE(c.m_elementIndices.empty());
	EXPECT_TRUE(c.m_flags.none());
	EXPECT_FALSE(c.m_used);
	// The ambient radiation model starts with side 4, not 0, unlike the other numeric defaults.
	EXPECT_EQ(c.m_ambientRadiationModel.m_side, 4);
	EXPECT_TRUE(c.m_gasConvectionModel.m_pairs.empty());
	EXPECT_EQ(c.m_convectionModel.m_outdoorTemp, nullptr);
	EXPECT_FALSE(c.m_convectionModel.m_flowInX);

	// The named constructor sets name and type. Comparing with a string matches the name exactly,
	// case included.
	const ZorFieldCond named("Heater", ZorFieldCond::ENESOURCE);
	EXPECT_EQ(named.m_name, "Heater");
	EXPECT_EQ(named.m_type, ZorFieldCond::ENESOURCE);
	EXPECT_TRUE(named == "Heater");
	EXPECT_FALSE(named == "heater");
}

// clear resets type, name, flags, counters and both models, but leaves the element index list {3,
// 4} in place.
TEST(ZorFieldCond, ClearKeepsTheElementList) {
	ZorFieldCond c = readCond(LEAKAGE_BLOCK);
	c.m_elementIndices = {3, 4};
	c.m_totalVolume = 2;
	c.m_used = true;
	c.m_gasConvectionModel.m_cavityElements = {1};
	c.clear();
	EXPECT_EQ(c.m_type, ZorFieldCond::NUM_FC);
	EXPECT_TRUE(c.m_name.empty());
	EXPECT_TRUE(c.m_flags.none());
	EXPECT_EQ(c.m_totalVolume, 0);
	EXPECT_FALSE(c.m_used);
	EXPECT_TRUE(c.m_convectionModel.m_indoorTempName.empty());
	EXPECT_FALSE(c.m_convectionModel.m_flowInX);
	EXPECT_TRUE(c.m_gasConvectionModel.m_cavityElements.empty());
	EXPECT_EQ(c.m_elementIndices, (std::vector<unsigned int>{3, 4}));
}

// Reading stores MAX_WATCONT under its keyword name and the TEMPER climate name in its slot.
// Writing the re-read body must give the same text, so the reader and writer are inverses for this
// block.
TEST(ZorFieldCond, WaterSourceBlockRoundTrip) {
	const ZorFieldCond c = readCond("TYPE = WATSOURCE\nNAME = src\nMAX_WATCONT = 0.2 m3/m3\nTEMPER = outside\n");
	EXPECT_EQ(c.m_type, ZorFieldCond::WATSOURCE);
	EXPECT_EQ(c.m_name, "src");
	EXPECT_EQ(c.m_para[ZorFieldCond::MAX_WATCONT].name, "MAX_WATCONT");
	EXPECT_DOUBLE_EQ(c.m_para[ZorFieldCond::MAX_WATCONT].value, 0.2);
	EXPECT_EQ(c.m_ccNames[ZorClimateCond::CC_TEMPER], "outside");
	EXPECT_EQ(written(c), WATSOURCE_WRITTEN);
	EXPECT_EQ(written(readCond(body(WATSOURCE_WRITTEN))), WATSOURCE_WRITTEN);
}

// Keywords are given out of order and the FLAGS line has no trailing newline. VertRain is stored
// in the CC_HORRAIN slot and written as HORRAIN. 1 d is held as 86400 s and written back as 1 d.
// 1e-6 comes out as 1e-06, the stream's default form. Output order: TYPE, NAME, times, FLAGS,
// parameters, climate names, REMOTE_COND.
TEST(ZorFieldCond, WritesEverythingInItsOrder) {
	const ZorFieldCond c =
		readCond("TYPE = REMWATSOUR\nNAME = Wet zone\nREMOTE_COND = Dry zone\nWATTRANS_EXPONENT = 2 -\n"
				 "END_TIME = 30 d\nLIM_SATDEGREE = 0.8 -\nVertRain = Rain\nSTART_TIME = 1 d\nTEMPER = Air\n"
				 "WATTRANSFCOEFF = 1e-6 kg/s\nFLAGS = CONVECTION_X USE_FLOWRATE");
	EXPECT_EQ(c.m_ccNames[ZorClimateCond::CC_HORRAIN], "Rain");
	EXPECT_EQ(c.m_remoteCondName, "Dry zone");
	EXPECT_DOUBLE_EQ(c.m_startTime.value, 86400);
	EXPECT_EQ(written(c, 2), "  [FIELD_COND]\n"
							 "    TYPE                     = REMWATSOUR\n"
							 "    NAME                     = Wet zone\n"
							 "    START_TIME               = 1 d\n"
							 "    END_TIME                 = 30 d\n"
							 "    FLAGS                    = USE_FLOWRATE CONVECTION_X \n"
							 "    WATTRANSFCOEFF           = 1e-06 kg/s\n"
							 "    LIM_SATDEGREE            = 0.8 -\n"
							 "    WATTRANS_EXPONENT        = 2 -\n"
							 "    TEMPER                   = Air\n"
							 "    HORRAIN                  = Rain\n"
							 "    REMOTE_COND              = Dry zone\n"
							 "\n");
}

// Keywords before the TYPE line are kept, including START_TIME converted to seconds (2 d = 172800
// s).
TEST(ZorFieldCond, LinesBeforeTheTypeLineAreRead) {
	const ZorFieldCond c = readCond("NAME = src\nSTART_TIME = 2 d\nTYPE = ENESOURCE\nENESOURCE = heat\n");
	EXPECT_EQ(c.m_type, ZorFieldCond::ENESOURCE);
	EXPECT_EQ(c.m_name, "src");
	EXPECT_EQ(c.m_startTime.name, "START_TIME");
	EXPECT_DOUBLE_EQ(c.m_startTime.value, 2 * 86400);
	EXPECT_EQ(c.m_ccNames[ZorClimateCond::CC_ENESOURCE], "heat");

	// For a convective source, the name and CMP_HEIGHT given before TYPE still reach the
	// convection model, which takes m_fcName from the condition's name.
	const ZorFieldCond leak = readCond("NAME = leak\nCMP_HEIGHT = 3 m\nTYPE = CONVECTIVE_SOURCE\n");
	EXPECT_EQ(leak.m_name, "leak");
	EXPECT_EQ(leak.m_convectionModel.m_fcName, "leak");
	EXPECT_DOUBLE_EQ(leak.m_convectionModel.m_para[WTAConvectionModel::CMP_HEIGHT].value, 3);
}

// A later FLAGS line replaces the earlier one. With bits USE_FLOWRATE=1, LW_RADIATION_X=2,
// LW_RADIATION_Y=4, the result is 2+4=6 and USE_FLOWRATE is gone. Flags are written in bit order,
// X before Y, whatever order they were read in.
TEST(ZorFieldCond, FlagsReplaceEarlierFlagsAndEndInABlank) {
	const ZorFieldCond c =
		readCond("TYPE = LW_RADIATION\nFLAGS = USE_FLOWRATE\nNAME = gap\nFLAGS = LW_RADIATION_Y LW_RADIATION_X");
	EXPECT_EQ(c.m_flags.to_ulong(), 6u);
	EXPECT_NE(written(c).find("  FLAGS                    = LW_RADIATION_X LW_RADIATION_Y \n"), std::string::npos);
}

// read_range reads each block into the list. The second block has no TYPE, so the reader reports
// the type error and then "No condition found". The exception stack names the 1-based entry
// number. The failed entry is not appended, so only "first" remains.
TEST(ZorFieldCond, BlockWithoutTypeFailsTheListWithItsEntryNumber) {
	const std::vector<std::string> blocks = {"TYPE = WATSOURCE\nNAME = first", "NAME = second\nWATSOURCE = wet"};
	std::list<ZorFieldCond> conds;
	const ReadFailure f = readFailure([&] { ARX::read_range(blocks.begin(), blocks.end(), conds); });
	EXPECT_EQ(f.errors, (std::vector<std::string>{"Error reading condition type!", "No condition found"}));
	EXPECT_EQ(stack(f.exception),
			  (std::vector<std::string>{"Error reading field condition data!", "Error reading entry 2!"}));
	EXPECT_EQ(f.exception.entries().front().location, "[ZorFieldCond::read]");
	ASSERT_EQ(conds.size(), 1u);
	EXPECT_EQ(conds.front().m_name, "first");
}

// Each case gives the last error reported before the exception and where it came from. Errors
// raised inside the convection model get "\nin '<name>'" appended and carry
// WTAConvectionModel::read as their location. Repeating TYPE counts as an invalid keyword, and
// CONVECTION_Y is not an accepted flag for a convective source.
TEST(ZorFieldCond, BrokenBlocksReportTheCause) {
	struct Case {
		const char* block;
		const char* cause; // the last error message before the exception
		const char* location;
	};
	const Case cases[] = {
		{"TYPE = WATSOURCE\nNAME", "Expected keyword, got 'NAME'!", "[ZorFieldCond::read]"},
		{"NAME\nTYPE = WATSOURCE", "Expected keyword, got 'NAME'!", "[ZorFieldCond::read]"},
		{"TYPE = WATSOURCE\nNAME =", "Missing value for keyword 'NAME'!", "[ZorFieldCond::read]"},
		{"TYPE = RAINSOURCE", "Error reading condition type!", "[ZorFieldCond::read]"},
		{"TYPE = WATSOURCE\nSTART_TIME = soon", "Invalid parameter value 'soon' for keyword 'START_TIME'!",
		 "[ZorFieldCond::read]"},
		{"TYPE = WATSOURCE\nMAX_WATCONT = lots", "Invalid parameter value 'lots' for keyword 'MAX_WATCONT'!",
		 "[ZorFieldCond::read]"},
		{"TYPE = LW_RADIATION\nFLAGS = LW_RADIATION_X BOGUS",
		 "Invalid parameter value 'LW_RADIATION_X BOGUS' for keyword 'FLAGS'!", "[ZorFieldCond::read]"},
		{"TYPE = WATSOURCE\nBOGUS = 1\nNAME = late", "Invalid keyword 'BOGUS' in this section!",
		 "[ZorFieldCond::read]"},
		{"TYPE = WATSOURCE\nTYPE = ENESOURCE", "Invalid keyword 'TYPE' in this section!", "[ZorFieldCond::read]"},
		{"TYPE = CONVECTIVE_SOURCE\nNAME = leak\nWATSOURCE = wet\nCMP_HEIGHT = 2 m",
		 "Invalid keyword 'WATSOURCE' in this section!\nin 'leak'", "[WTAConvectionModel::read]"},
		{"TYPE = CONVECTIVE_SOURCE\nNAME = leak\nCMP_Q50 = much",
		 "Invalid parameter value 'much' for keyword 'CMP_Q50'!\nin 'leak'", "[WTAConvectionModel::read]"},
		{"TYPE = CONVECTIVE_SOURCE\nNAME = leak\nFLAGS = CONVECTION_Y",
		 "Invalid parameter value 'CONVECTION_Y' for keyword 'FLAGS'!\nin 'leak'", "[WTAConvectionModel::read]"},
		{"TYPE = CONVECTIVE_SOURCE\nNAME = leak\nCMP_HEIGHT", "Expected keyword, got 'CMP_HEIGHT'!\nin 'leak'",
		 "[WTAConvectionModel::read]"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.block);
		ZorFieldCond cond;
		// A fresh condition for each case, so fields read by one case cannot leak into the next.
		const ReadFailure f = readFailure([&] { cond.read(c.block); });
		ASSERT_FALSE(f.errors.empty());
		EXPECT_EQ(f.errors.back(), c.cause);
		EXPECT_EQ(f.errorLocations.back(), c.location);
		// Only one summary entry is on the stack, whichever reader raised the cause.
		EXPECT_EQ(stack(f.exception), std::vector<std::string>{"Error reading field condition data!"});
		EXPECT_EQ(f.exception.location(), c.location);
		// nothing after the failing line is read
		EXPECT_NE(cond.m_name, "late");
		// In every case CMP_HEIGHT is absent, after the failing line, or is the failing line
		// itself, so its parameter must stay unnamed.
		EXPECT_TRUE(cond.m_convectionModel.m_para[WTAConvectionModel::CMP_HEIGHT].name.empty());
	}
}

// The second FLAGS line first clears the earlier USE_FLOWRATE (1) and then sets LW_RADIATION_X (2)
// before reaching BOGUS. The result is 2: words before the bad one stay set.
TEST(ZorFieldCond, FailedFlagsKeepTheWordsBeforeTheBadOne) {
	ZorFieldCond c;
	readFailure([&] { c.read("TYPE = LW_RADIATION\nFLAGS = USE_FLOWRATE\nFLAGS = LW_RADIATION_X BOGUS"); });
	EXPECT_EQ(c.m_flags.to_ulong(), 2u);
}

// CONVECTION_X sets both the condition's flag and the model's m_flowInX. The CMC_ climate names go
// into the model, not into m_ccNames.
TEST(ZorFieldCond, LeakageBlockReadsAndWritesThroughItsModel) {
	const ZorFieldCond c = readCond(LEAKAGE_BLOCK);
	const WTAConvectionModel& m = c.m_convectionModel;
	EXPECT_EQ(c.m_type, ZorFieldCond::CONVECTIVE_SOURCE);
	EXPECT_EQ(c.m_name, "leak");
	EXPECT_EQ(m.m_fcName, "leak");
	EXPECT_TRUE(c.hasFlag(ZorFieldCond::CONVECTION_X));
	EXPECT_TRUE(m.m_flowInX);
	EXPECT_EQ(m.m_indoorTempName, "Indoor");
	EXPECT_EQ(m.m_outdoorTempName, "Outdoor");
	EXPECT_EQ(m.m_indoorRelHumName, "Indoor RH");
	EXPECT_DOUBLE_EQ(m.m_para[WTAConvectionModel::CMP_HEIGHT].value, 2.5);
	// the field condition's own slots stay empty
	EXPECT_TRUE(c.m_ccNames[ZorClimateCond::CC_TEMPER].empty());
	EXPECT_EQ(written(c), LEAKAGE_WRITTEN);
	EXPECT_EQ(written(readCond(body(LEAKAGE_WRITTEN))), LEAKAGE_WRITTEN);
}

// Without a type, write throws before emitting anything, so the stream stays empty.
TEST(ZorFieldCond, WriteRefusesAConditionWithoutType) {
	ZorFieldCond c;
	c.m_name = "nameless";
	std::ostringstream out;
	const ARX::Exception ex = thrown([&] { c.write(out, 0); });
	EXPECT_STREQ(ex.what(), "Error writing field condition 'nameless'!");
	EXPECT_EQ(ex.location(), "[ZorFieldCond::write]");
	EXPECT_EQ(out.str(), ""); // no half block
}

// The XML writes all four flags as true/false in bit order and the parameters under their XML
// names. The TEMPER climate becomes a Temperature CCReference and REMOTE_COND becomes an
// FCReference. START_TIME does not appear in this element.
TEST(ZorFieldCond, XmlElement) {
	ZorFieldCond c = readCond("TYPE = GAS_CONVECTION\nNAME = Gap\nFLAGS = CONVECTION_X\nGC_GASTYPE = 1 -\n"
							  "GC_GASPROPORTION = 90 %\nGC_INCLINATION = 90 Deg\nTEMPER = Air\nREMOTE_COND = Other\n"
							  "START_TIME = 1 d");
	c.m_schedule = "Winter";
	TiXmlElement root("Conditions");
	c.writeXML(&root);
	const TiXmlNode* comment = root.FirstChild();
	ASSERT_NE(comment, nullptr);
	ASSERT_NE(comment->ToComment(), nullptr);
	// The comment node is present but its text is empty.
	EXPECT_EQ(std::string(comment->Value()), "");
	EXPECT_EQ(comment->NextSibling(), root.LastChild());
	EXPECT_EQ(ARX::XML::printToString(root.LastChild(), 0),
			  "<FieldCondition name=\"Gap\" type=\"GasConvection\">\n"
			  "\t<Schedule>Winter</Schedule>\n"
			  "\t<ARX:Flag name=\"UseFlowRate\">false</ARX:Flag>\n"
			  "\t<ARX:Flag name=\"LongWaveRadiationX\">false</ARX:Flag>\n"
			  "\t<ARX:Flag name=\"LongWaveRadiationY\">false</ARX:Flag>\n"
			  "\t<ARX:Flag name=\"ConvectionSourceFlowDirection\">true</ARX:Flag>\n"
			  "\t<ARX:Parameter name=\"GasConvectionGastype\" unit=\"-\">1</ARX:Parameter>\n"
			  "\t<ARX:Parameter name=\"GasConvectionProportion\" unit=\"%\">90</ARX:Parameter>\n"
			  "\t<ARX:Parameter name=\"GasConvectionInclination\" unit=\"Deg\">90</ARX:Parameter>\n"
			  "\t<CCReference type=\"Temperature\">Air</CCReference>\n"
			  "\t<FCReference>Other</FCReference>\n"
			  "</FieldCondition>");
}

// For a convective source, the XML has no ARX:Flag elements even though USE_FLOWRATE is set. A
// FlowDirection parameter is derived from CONVECTION_X instead: 2 without the flag, 0 with it. An
// unset relative-humidity name is still written as an empty CCReference.
TEST(ZorFieldCond, LeakageXmlElement) {
	ZorFieldCond c = readCond("TYPE = CONVECTIVE_SOURCE\nNAME = leak\nCMP_Q50 = 0.0015 m3/m2s\n"
							  "CMP_HEIGHT = 2.5 m\nCMP_DIFFPRESSURE_MECH = 4 Pa\nCMC_INDOOR_TEMPER = Indoor\n"
							  "CMC_OUTDOOR_TEMPER = Outdoor\nFLAGS = USE_FLOWRATE");
	EXPECT_EQ(xml(c), "<FieldCondition name=\"leak\" type=\"ConvectiveSource\">\n"
					  "\t<ARX:Parameter name=\"ConvectiveSourceQ50Value\" unit=\"m3/m2s\">0.0015</ARX:Parameter>\n"
					  "\t<ARX:Parameter name=\"ConvectiveSourceHeight\" unit=\"m\">2.5</ARX:Parameter>\n"
					  "\t<ARX:Parameter name=\"ConvectiveSourcePressure\" unit=\"Pa\">4</ARX:Parameter>\n"
					  "\t<ARX:Parameter name=\"FlowDirection\" unit=\"-\">2</ARX:Parameter>\n"
					  "\t<CCReference type=\"AmbientTemperature\">Outdoor</CCReference>\n"
					  "\t<CCReference type=\"Temperature\">Indoor</CCReference>\n"
					  "\t<CCReference type=\"RelativeHumidity\" />\n"
					  "</FieldCondition>");
	c.setFlag(ZorFieldCond::CONVECTION_X, true);
	EXPECT_NE(xml(c).find("<ARX:Parameter name=\"FlowDirection\" unit=\"-\">0</ARX:Parameter>"), std::string::npos);
}

// Z6 names are the XML spellings. PCM_MELT_TEMP keeps its keyword spelling. Each converter throws
// std::runtime_error on its NUM_ sentinel.
TEST(ZorFieldCond, XmlNames) {
	EXPECT_EQ(ZorFieldCond::condition2Z6String(ZorFieldCond::WATSOURCE), "WaterSource");
	EXPECT_EQ(ZorFieldCond::condition2Z6String(ZorFieldCond::VOCCHEMISORPTION), "VOCSorption");
	EXPECT_EQ(ZorFieldCond::condition2Z6String(ZorFieldCond::MEDIAFLOW), "ImpressedMediaFlow");
	EXPECT_EQ(ZorFieldCond::para2Z6String(ZorFieldCond::WATTRANSFCOEFF), "WaterTransferCoefficient");
	EXPECT_EQ(ZorFieldCond::para2Z6String(ZorFieldCond::PCM_MELT_TEMP), "PCM_MELT_TEMP");
	EXPECT_EQ(ZorFieldCond::para2Z6String(ZorFieldCond::FLOW_DIRECTION), "FlowDirection");
	EXPECT_EQ(ZorFieldCond::flag2Z6String(ZorFieldCond::CONVECTION_X), "ConvectionSourceFlowDirection");

	struct Case {
		std::function<void()> call;
		const char* text;
	};
	const Case cases[] = {
		{[] { ZorFieldCond::condition2Z6String(ZorFieldCond::NUM_FC); }, "Implement field condition type!!!"},
		{[] { ZorFieldCond::para2Z6String(ZorFieldCond::NUM_FP); }, "Implement field condition parameter!!!"},
		{[] { ZorFieldCond::flag2Z6String(ZorFieldCond::NUM_FF); }, "Implement field condition flag!!!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		try {
			c.call();
			// Reached only when call returns normally, which the test treats as a failure.
			ADD_FAILURE() << "no exception";
		}
		catch (std::runtime_error& ex) {
			EXPECT_STREQ(ex.what(), c.text);
		}
	}

	// a condition without type cannot be written to XML; the parent stays as it was
	TiXmlElement root("Conditions");
	// The throw happens before anything is appended; not even the comment node is added to root.
	EXPECT_THROW(ZorFieldCond().writeXML(&root), std::runtime_error);
	EXPECT_EQ(root.FirstChild(), nullptr);
}

// Range checks are strict or inclusive per parameter. GC_GASTYPE 3.5 passes and 4 fails "< 4".
// FLOW_DIRECTION 3 passes, 4 fails and -1 fails ">= 0". GC_INCLINATION 95 fails "<= 90".
// REMWATSOUR without WATTRANSFCOEFF fails as a missing parameter.
TEST(ZorFieldCond, ParameterChecks) {
	struct Case {
		const char* block;
		const char* cause; // nullptr: the check passes
	};
	const Case cases[] = {
		{"TYPE = AIRCHANGE", nullptr},
		{"", nullptr}, // no type
		{"TYPE = WATSOURCE", nullptr},
		{"TYPE = WATSOURCE\nMIN_WATCONT = -0.1 m3/m3", "Parameter 'MIN_WATCONT' out of range (must be >= 0 m3/m3)."},
		{"TYPE = LW_RADIATION", nullptr},
		{"TYPE = LW_RADIATION\nFLAGS = LW_RADIATION_Y\nTOP_EMISS_COEFF = 0.9 -\nBOTTOM_EMISS_COEFF = 0.9 -", nullptr},
		{"TYPE = LW_RADIATION\nFLAGS = LW_RADIATION_X\nLEFT_EMISS_COEFF = 1.2 -\nRIGHT_EMISS_COEFF = 0.9 -",
		 "Parameter 'LEFT_EMISS_COEFF' out of range (must be <= 1 -)."},
		{"TYPE = REMWATSOUR\nLIM_SATDEGREE = 0.5 -\nWATTRANS_EXPONENT = 1 -", "WATTRANSFCOEFF is required"},
		{"TYPE = REMWATSINK\nLIM_SATDEGREE = 0.5 -\nWATTRANS_EXPONENT = 0 -",
		 "Parameter 'WATTRANS_EXPONENT' out of range (must be > 0 -)."},
		{"TYPE = REMENESINK\nLIM_SNK_TEMPERATURE = -273.15 C", nullptr},
		{"TYPE = PCMENESOUR\nENETRANSFCOEFF = 10 J/s\nPCM_MELT_TEMP = 25 C\nPCM_DEL_TEMP = 2 K", nullptr},
		{"TYPE = PCMENESOUR\nENETRANSFCOEFF = 10 J/s\nPCM_MELT_TEMP = 25 C\nPCM_DEL_TEMP = 0 K",
		 "Parameter 'PCM_DEL_TEMP' out of range (must be > 0 K)."},
		{"TYPE = GAS_CONVECTION\nGC_GASTYPE = 3.5 -\nGC_GASPROPORTION = 100 %\nGC_INCLINATION = 90 Deg", nullptr},
		{"TYPE = GAS_CONVECTION\nGC_GASTYPE = 4 -\nGC_GASPROPORTION = 100 %\nGC_INCLINATION = 90 Deg",
		 "Parameter 'GC_GASTYPE' out of range (must be < 4 -)."},
		{"TYPE = GAS_CONVECTION\nGC_GASTYPE = 0 -\nGC_GASPROPORTION = 0 %\nGC_INCLINATION = 95 Deg",
		 "Parameter 'GC_INCLINATION' out of range (must be <= 90 Deg)."},
		{"TYPE = CONVECTIVE_SOURCE\nCMP_Q50 = 0.0015 m3/m2s\nCMP_HEIGHT = 2.5 m\nCMP_DIFFPRESSURE_MECH = 0 Pa",
		 nullptr},
		{"TYPE = CONVECTIVE_SOURCE\nCMP_Q50 = 0.0015 m3/m2s\nCMP_HEIGHT = 0 m\nCMP_DIFFPRESSURE_MECH = 0 Pa",
		 "Parameter 'CMP_HEIGHT' out of range (must be > 0 m)."},
		{"TYPE = AMBIENTRADIATION\nTOP_EMISS_COEFF = 0.9 -", nullptr},
		{"TYPE = AMBIENTRADIATION\nBOTTOM_EMISS_COEFF = -0.1 -",
		 "Parameter 'BOTTOM_EMISS_COEFF' out of range (must be >= 0 -)."},
		{"TYPE = AIRFLOW", nullptr},
		{"TYPE = AIRFLOW\nFLOW_DIRECTION = 3 -", nullptr},
		{"TYPE = AIRFLOW\nFLOW_DIRECTION = 4 -", "Parameter 'FLOW_DIRECTION' out of range (must be < 4 -)."},
		{"TYPE = MEDIAFLOW\nFLOW_DIRECTION = -1 -", "Parameter 'FLOW_DIRECTION' out of range (must be >= 0 -)."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.block);
		// Starts typed NUM_FC and named c1, so the empty-block case checks a condition with no
		// type, and that check passes.
		ZorFieldCond cond("c1", ZorFieldCond::NUM_FC);
		// An empty block is not read at all. Other blocks get "NAME = c1" appended so the summary
		// message names c1.
		if (*c.block != '\0')
			cond.read(std::string(c.block) + "\nNAME = c1");
		const CheckFailure f = checkFailure(cond);
		if (c.cause == nullptr) {
			EXPECT_FALSE(f.failed) << f.what;
			EXPECT_TRUE(f.errors.empty());
			continue;
		}
		ASSERT_TRUE(f.failed);
		// A failing check reports exactly two errors: the specific cause, then a summary.
		ASSERT_EQ(f.errors.size(), 2u);
		EXPECT_EQ(f.errors[0], c.cause);
		// The cause carries its location without brackets, while the summary's location is
		// bracketed.
		EXPECT_EQ(f.locations[0], "ZorFieldCond::checkParameters");
		// The summary uses the keyword list's description of the type, and the exception text
		// equals this summary.
		const std::string summary = "Error in field condition 'c1' with type '" +
									std::string(ZORIVAN::KeywordList::Description("ZorFieldCond::condition_t",
																				   cond.m_type)) +
									"'";
		EXPECT_EQ(f.errors[1], summary);
		EXPECT_EQ(f.locations[1], "[ZorFieldCond::checkParameters]");
		EXPECT_EQ(f.what, summary);
	}
}

// A unit of the wrong kind is refused by the reader. A parameter assigned directly bypasses the
// reader, and checkParameters then rejects it as not convertible into K.
TEST(ZorFieldCond, ParameterOfAnotherKindIsRefusedByTheReaderAndTheCheck) {
	// the reader refuses a unit of another kind than the keyword list's
	ZorFieldCond read;
	const testing_support::ReadFailure f = testing_support::readFailure(
	    [&] { read.read("TYPE = REMENESINK\nNAME = c1\nLIM_SNK_TEMPERATURE = 5 kg"); });
	EXPECT_EQ(f.errors, (std::vector<std::string>{"Unit 'kg' is not a unit of the kind of 'C'.",
	                                              "Invalid parameter value '5 kg' for keyword 'LIM_SNK_TEMPERATURE'!"}));
	EXPECT_STREQ(f.exception.what(), "Error reading field condition data!");
	// and a value set otherwise still fails the check
	ZorFieldCond cond("c1", ZorFieldCond::NUM_FC);
	cond.read("TYPE = REMENESINK\nNAME = c1");
	cond.m_para[ZorFieldCond::LIM_SNK_TEMPERATURE] = ARX::Parameter("LIM_SNK_TEMPERATURE", 5, "kg");
	const CheckFailure c = checkFailure(cond);
	ASSERT_TRUE(c.failed);
	ASSERT_FALSE(c.errors.empty());
	EXPECT_EQ(c.errors[0], "Invalid or unrecognized unit in parameter 'LIM_SNK_TEMPERATURE' (must be convertible into K)");
}

// Bits used below: USE_FLOWRATE=1, CONVECTION_X=8. Only CONVECTION_X is mirrored into the
// convection model's m_flowInX; clearing USE_FLOWRATE leaves it set, and clearFlags resets it.
TEST(ZorFieldCond, Flags) {
	ZorFieldCond c;
	c.setFlag(ZorFieldCond::USE_FLOWRATE, true);
	EXPECT_TRUE(c.hasFlag(ZorFieldCond::USE_FLOWRATE));
	// the leakage model's direction follows CONVECTION_X alone
	EXPECT_FALSE(c.m_convectionModel.m_flowInX);
	c.setFlag(ZorFieldCond::CONVECTION_X, true);
	EXPECT_TRUE(c.m_convectionModel.m_flowInX);
	c.setFlag(ZorFieldCond::USE_FLOWRATE, false);
	EXPECT_TRUE(c.m_convectionModel.m_flowInX);
	EXPECT_EQ(c.m_flags.to_ulong(), 8u);
	c.clearFlags();
	EXPECT_TRUE(c.m_flags.none());
	EXPECT_FALSE(c.m_convectionModel.m_flowInX);

	// There are four flag bits; index 4 throws std::out_of_range on both read and write.
	EXPECT_THROW(c.hasFlag(static_cast<ZorFieldCond::flag_t>(4)), std::out_of_range);
	EXPECT_THROW(c.setFlag(static_cast<ZorFieldCond::flag_t>(4), true), std::out_of_range);
}

// An empty query is false when no climate is referenced and true once one is. The convection
// model's CMC_ names count as references. Names compare case-sensitively.
TEST(ZorFieldCond, HasClimate) {
	const ZorFieldCond none;
	EXPECT_FALSE(none.hasClimate(""));
	EXPECT_FALSE(none.hasClimate("Outdoor"));

	const ZorFieldCond slot = readCond("TYPE = AIRCHANGE\nRELHUM = Indoor RH");
	EXPECT_TRUE(slot.hasClimate(""));
	EXPECT_TRUE(slot.hasClimate("Indoor RH"));
	EXPECT_FALSE(slot.hasClimate("Indoor"));

	const ZorFieldCond leak = readCond(LEAKAGE_BLOCK);
	EXPECT_TRUE(leak.hasClimate(""));
	for (const char* name : {"Indoor", "Outdoor", "Indoor RH"})
		EXPECT_TRUE(leak.hasClimate(name)) << name;
	EXPECT_FALSE(leak.hasClimate("indoor"));
}

/*
 * Checks how ZorBoundaryCond turns a keyword block into its fields, writes that block back in a
 * fixed order, renders it as an XML element and checks its parameters by type and kind. Blocks are
 * parsed through readCond and output is compared as text via written. Messages raised while
 * reading or checking are collected by CaptureMessages, so their wording, location and verbosity
 * can be compared exactly. A read failure must report each error first and then throw one summary
 * exception. A write failure must leave the output stream empty.
 */
#include <gtest/gtest.h>

#include "tests/model/conditions/BlockText.h"
#include "tests/model/basics/ReadFailure.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/Unit.h"
#include "arx/xml/XmlPrinter.h"
#include "model/conditions/ZorBoundaryCond.h"

using testing_support::CaptureMessages;
using testing_support::readFailure;
using testing_support::thrown;
using testing_support::written;
using ZORIVAN::ZorBoundaryCond;
using ZORIVAN::ZorClimateCond;

namespace {

const char* const OUTSIDE_BLOCK = "TYPE = HEATCOND\n"
                                  "NAME = Outside\n"
                                  "KIND = EXCHANGE\n"
                                  "EXCOEFF = 25 W/m2K\n"
                                  "TEMPER = Outdoor air\n";

// Expected output: the section header, each keyword indented by two spaces and padded to a fixed
// column, then one closing blank line.
const char* const OUTSIDE_WRITTEN = "[BOUND_COND]\n"
                                    "  TYPE                     = HEATCOND\n"
                                    "  NAME                     = Outside\n"
                                    "  KIND                     = EXCHANGE\n"
                                    "  EXCOEFF                  = 25 W/m2K\n"
                                    "  TEMPER                   = Outdoor air\n"
                                    "\n";

// Reads a block body without section header into a fresh condition; every test below builds its
// objects through this.
const auto readCond = testing_support::readBlock<ZorBoundaryCond>;

/// The error texts of a checkParameters call, and its result.
struct CheckResult {
	// The value returned by checkParameters.
	bool ok;
	// Texts of MSG_ERROR messages only, in the order they were raised; warnings are dropped.
	std::vector<std::string> errors;
};

CheckResult check(const ZorBoundaryCond& c) {
	// The capture is created before checkParameters runs, so every error raised during the call is
	// collected before the capture leaves scope.
	CaptureMessages messages;
	CheckResult r{c.checkParameters(), {}};
	for (const auto& m : messages.ofType(ARX::MSG_ERROR))
		r.errors.push_back(m.text);
	return r;
}

} // namespace

TEST(ZorBoundaryCond, DefaultsAndClear) {
	ZorBoundaryCond c;
	EXPECT_EQ(c.m_type, ZorBoundaryCond::NUM_BC);
	// The enumeration counts are pinned so that the index-based checks below fail visibly if an
	// entry is added or removed.
	EXPECT_EQ(static_cast<int>(ZorBoundaryCond::NUM_BC), 10);
	EXPECT_EQ(c.m_kind, ZorBoundaryCond::NUM_BK);
	EXPECT_EQ(static_cast<int>(ZorBoundaryCond::NUM_BK), 13);
	EXPECT_EQ(static_cast<int>(ZorBoundaryCond::NUM_BP), 31);
	EXPECT_EQ(c.m_hpReturnTemp, -1000.0);
	EXPECT_EQ(c.m_hpUpperLimit, 473.0);
	EXPECT_EQ(c.m_hpLowerLimit, 73.0);
	EXPECT_EQ(c.m_hpUpperHyst, 1.0);
	EXPECT_EQ(c.m_hpLowerHyst, 1.0);
	EXPECT_TRUE(c.m_flags.none());
	// Every climate-condition slot starts unnamed and unresolved, for all NUM_CC types.
	for (int i = 0; i < ZorClimateCond::NUM_CC; ++i) {
		EXPECT_TRUE(c.m_ccNames[i].empty());
		EXPECT_EQ(c.m_ccPtr[i], nullptr);
	}

	// clear resets everything but the element list of the calculation model
	c = readCond(OUTSIDE_BLOCK);
	// Set after reading, so the checks below show that clear leaves the element list alone while
	// resetting the read data, the heat-pump switch and the used mark.
	c.m_elementIndices = {3, 4};
	c.m_hpUpperOff = true;
	c.m_used = true;
	c.clear();
	EXPECT_EQ(c.m_type, ZorBoundaryCond::NUM_BC);
	EXPECT_TRUE(c.m_name.empty());
	EXPECT_TRUE(c.m_para[ZorBoundaryCond::EXCOEFF].name.empty());
	EXPECT_TRUE(c.m_ccNames[ZorClimateCond::CC_TEMPER].empty());
	EXPECT_FALSE(c.m_hpUpperOff);
	EXPECT_FALSE(c.m_used);
	EXPECT_EQ(c.m_elementIndices, (std::vector<unsigned int>{3, 4}));
}

TEST(ZorBoundaryCond, ReadsAndWritesBackItsBlock) {
	ZorBoundaryCond c = readCond(OUTSIDE_BLOCK);
	EXPECT_EQ(c.m_type, ZorBoundaryCond::HEATCOND);
	EXPECT_EQ(c.m_kind, ZorBoundaryCond::EXCHANGE);
	EXPECT_EQ(c.m_name, "Outside");
	EXPECT_EQ(c.m_para[ZorBoundaryCond::EXCOEFF].name, "EXCOEFF");
	// 25 W/m2K is stored as the number 25.
	EXPECT_DOUBLE_EQ(c.m_para[ZorBoundaryCond::EXCOEFF].value, 25);
	EXPECT_EQ(c.m_ccNames[ZorClimateCond::CC_TEMPER], "Outdoor air");
	EXPECT_EQ(written(c), OUTSIDE_WRITTEN);

	// indentation of the header and of the lines
	const std::string indented = written(c, 4);
	// With indent 4 the header starts at column 4 and keyword lines at column 6. The 17 characters
	// of "    [BOUND_COND]\n" plus the 15 of "      TYPE     " make up the 32 compared.
	EXPECT_EQ(indented.substr(0, 32), "    [BOUND_COND]\n      TYPE     ");
}

TEST(ZorBoundaryCond, WritesEveryPartInItsOrder) {
	// The keywords are given in reverse of the written order, so the expected text proves the
	// writer follows its own fixed order rather than the input order.
	ZorBoundaryCond c = readCond("ROOM = Kitchen\n"
	                             "RELHUM = Indoor humidity\n"
	                             "TEMPER = Indoor air\n"
	                             "SOLUTION = Brine\n"
	                             "WALLDATA = South wall\n"
	                             "SUREMISS = 0.9 -\n"
	                             "EXCOEFF = 8 W/m2K\n"
	                             "FLAGS = INCLUDE_GROUND USE_VAPOR_PRESSURE\n"
	                             "END_TIME = 10 d\n"
	                             "START_TIME = 2 d\n"
	                             "KIND = LRADCOMP\n"
	                             "NAME = Inner surface\n"
	                             "TYPE = LOWRAD\n");
	EXPECT_TRUE(c.m_flags.test(ZorBoundaryCond::USE_VAPOR_PRESSURE));
	EXPECT_TRUE(c.m_flags.test(ZorBoundaryCond::INCLUDE_GROUND));
	EXPECT_FALSE(c.m_flags.test(ZorBoundaryCond::INCLUDE_RH_CLOUD));
	// START_TIME is kept in seconds (2 d gives 2 × 86400 = 172800), while the written line keeps
	// the unit as "2 d".
	EXPECT_DOUBLE_EQ(c.m_startTime.value, 2 * 86400.0);
	// Flags come out in a fixed order, each followed by a space, which leaves a trailing blank on
	// the FLAGS line.
	EXPECT_EQ(written(c), "[BOUND_COND]\n"
	                      "  TYPE                     = LOWRAD\n"
	                      "  NAME                     = Inner surface\n"
	                      "  KIND                     = LRADCOMP\n"
	                      "  START_TIME               = 2 d\n"
	                      "  END_TIME                 = 10 d\n"
	                      "  FLAGS                    = USE_VAPOR_PRESSURE INCLUDE_GROUND \n"
	                      "  EXCOEFF                  = 8 W/m2K\n"
	                      "  SUREMISS                 = 0.9 -\n"
	                      "  WALLDATA                 = South wall\n"
	                      "  SOLUTION                 = Brine\n"
	                      "  ROOM                     = Kitchen\n"
	                      "  TEMPER                   = Indoor air\n"
	                      "  RELHUM                   = Indoor humidity\n"
	                      "\n");

	// what is written reads back to the same block
	EXPECT_EQ(written(readCond(written(c).substr(13))), written(c));
}

TEST(ZorBoundaryCond, FlagsReplaceTheWholeSet) {
	// The second FLAGS line replaces the first set rather than adding to it, and INCL_RH_CL is
	// accepted as a flag name that sets INCLUDE_RH_CLOUD.
	ZorBoundaryCond c = readCond("FLAGS = INCLUDE_GROUND\nFLAGS = INCL_RH_CL\n");
	EXPECT_FALSE(c.m_flags.test(ZorBoundaryCond::INCLUDE_GROUND));
	EXPECT_TRUE(c.m_flags.test(ZorBoundaryCond::INCLUDE_RH_CLOUD));

	// One unknown flag name fails the whole line. It gives one error naming the bad token, one
	// naming the full value and keyword, then the summary exception.
	auto f = readFailure([] { readCond("FLAGS = INCLUDE_GROUND SNOW\n"); });
	ASSERT_EQ(f.errors.size(), 2u);
	EXPECT_NE(f.errors[0].find("'SNOW'"), std::string::npos);
	EXPECT_EQ(f.errors[1], "Invalid parameter value 'INCLUDE_GROUND SNOW' for keyword 'FLAGS'!");
	EXPECT_STREQ(f.exception.what(), "Error reading boundary condition data!");
}

TEST(ZorBoundaryCond, OldFlagKeywordsWarnAndStillSwitch) {
	struct Row {
		const char* line;
		bool rhCloud;
		bool ground;
	};
	// Through the old keywords only the value 1 switches a flag on, and "yes" leaves it off. Each
	// line still gives exactly one warning.
	const Row rows[] = {
	    {"INCL_GROUND = 1", false, true},
	    {"INCL_GROUND = yes", false, false},
	    {"INCL_RH_CL = 1", true, false},
	    {"INCL_RH_CL = 0", false, false},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.line);
		CaptureMessages messages;
		ZorBoundaryCond c = readCond(r.line);
		EXPECT_EQ(c.m_flags.test(ZorBoundaryCond::INCLUDE_RH_CLOUD), r.rhCloud);
		EXPECT_EQ(c.m_flags.test(ZorBoundaryCond::INCLUDE_GROUND), r.ground);
		const auto warnings = messages.ofType(ARX::MSG_WARNING);
		ASSERT_EQ(warnings.size(), 1u);
		// The keyword is the text before the first space, e.g. "INCL_GROUND" from "INCL_GROUND =
		// 1", used to build the expected warning.
		const std::string keyword = std::string(r.line).substr(0, std::string(r.line).find(' '));
		EXPECT_EQ(warnings[0].text, "Invalid or deprecated keyword '" + keyword + "' in this section! (section [BOUND_COND])");
		EXPECT_EQ(warnings[0].verbosityLevel, 1);
		EXPECT_EQ(warnings[0].location, "[ZorBoundaryCond::read]");
	}

	// an unknown keyword only warns
	CaptureMessages messages;
	// An unknown keyword is warned about and skipped; reading goes on and no field is set.
	ZorBoundaryCond c = readCond("COLOUR = blue\n");
	EXPECT_EQ(messages.ofType(ARX::MSG_WARNING).size(), 1u);
	EXPECT_TRUE(c.m_name.empty());
	EXPECT_TRUE(c.m_flags.none());
}

TEST(ZorBoundaryCond, ReadFailures) {
	struct Row {
		const char* block;
		std::vector<std::string> errors;
	};
	// Each row lists the errors that must be reported, in order, before the summary exception.
	// Enumeration failures add a second, section-specific line.
	const Row rows[] = {
	    {"TYPE = HEATCOND\nKIND = SUNSHINE\n",
	     {"Cannot determine enumeration value for enumeration type 'ZorBoundaryCond::kind_t' and keyword "
	      "'SUNSHINE'.",
	      "Error reading kind of boundary condition!"}},
	    {"TYPE = HEAT\n",
	     {"Cannot determine enumeration value for enumeration type 'ZorBoundaryCond::condition_t' and "
	      "keyword "
	      "'HEAT'.",
	      "Error reading condition type!"}},
	    {"EXCOEFF = high W/m2K\n", {"Invalid parameter value 'high W/m2K' for keyword 'EXCOEFF'!"}},
	    {"START_TIME = 5\n", {"Invalid parameter value '5' for keyword 'START_TIME'!"}},
	    {"NAME = A\nEXCOEFF\n", {"Expected keyword, got 'EXCOEFF'!"}},
	    {"NAME =\n", {"Missing value for keyword 'NAME'!"}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.block);
		auto f = readFailure([&] { readCond(r.block); });
		EXPECT_EQ(f.errors, r.errors);
		EXPECT_STREQ(f.exception.what(), "Error reading boundary condition data!");
		EXPECT_EQ(f.exception.location(), "[ZorBoundaryCond::read]");
		// The summary exception holds one entry; the detailed errors go to the message log
		// instead.
		EXPECT_EQ(f.exception.entries().size(), 1u);
	}
}

TEST(ZorBoundaryCond, WriteRefusesAnUnwritableConditionWithoutWritingAnything) {
	// One block lacks KIND and the other lacks TYPE; either one makes the write fail.
	for (const char* block : {"NAME = No kind\nTYPE = HEATCOND\n", "NAME = No type\nKIND = EXCHANGE\n"}) {
		SCOPED_TRACE(block);
		ZorBoundaryCond c = readCond(block);
		std::ostringstream out;
		ARX::Exception ex = thrown([&] { c.write(out, 0); });
		EXPECT_EQ(std::string(ex.what()), "Error writing boundary condition '" + c.m_name + "'!");
		EXPECT_EQ(ex.location(), "[ZorBoundaryCond::write]");
		// the cause stays in the stack
		EXPECT_NE(ex.msgStack().find("Cannot determine keyword"), std::string::npos);
		// Nothing reaches the stream, so a failed write leaves no partial block.
		EXPECT_EQ(out.str(), "");
	}
}

TEST(ZorBoundaryCond, XmlElement) {
	// Among the extra keywords, MINRFLUX, START_TIME and WALLDATA do not appear in the expected
	// element below.
	ZorBoundaryCond c = readCond(std::string(OUTSIDE_BLOCK) + "FLAGS = INCLUDE_GROUND USE_VAPOR_PRESSURE\n"
	                                                          "MINRFLUX = 0.001 l/m2s\n"
	                                                          "START_TIME = 2 d\n"
	                                                          "WALLDATA = South wall\n"
	                                                          "WINDVEL = Wind\n");
	c.m_schedule = "Heating period";
	TiXmlElement root("Conditions");
	c.writeXML(&root);
	// writeXML adds an empty comment before the element, so the element is the last child, not the
	// first.
	const TiXmlNode* comment = root.FirstChild();
	ASSERT_NE(comment, nullptr);
	ASSERT_NE(comment->ToComment(), nullptr);
	EXPECT_EQ(std::string(comment->Value()), "");
	// Parameters, flags, climate references and the schedule follow in that order. Flags come out
	// as true values, and each reference carries its climate type as an attribute.
	EXPECT_EQ(ARX::XML::printToString(root.LastChild(), 0),
	          "<BoundaryCondition name=\"Outside\" type=\"HeatConduction\" kind=\"Exchange\">\n"
	          "\t<ARX:Parameter name=\"ExchangeCoefficient\" unit=\"W/m2K\">25</ARX:Parameter>\n"
	          "\t<ARX:Flag name=\"UseVaporPressure\">true</ARX:Flag>\n"
	          "\t<ARX:Flag name=\"IncludeGround\">true</ARX:Flag>\n"
	          "\t<CCReference type=\"Temperature\">Outdoor air</CCReference>\n"
	          "\t<CCReference type=\"WindVelocity\">Wind</CCReference>\n"
	          "\t<Schedule>Heating period</Schedule>\n"
	          "</BoundaryCondition>");

	// the heat-pump data have no XML form
	ZorBoundaryCond hp = readCond("TYPE = HEATCOND\nNAME = HP1\nKIND = HEATPIPE\nHP_SUPPTEMP = 20 C\n");
	TiXmlElement root2("Conditions");
	// HP_SUPPTEMP has no XML name, so writeXML throws from para2Z6String with its enumeration
	// value 18.
	ARX::Exception ex = thrown([&] { hp.writeXML(&root2); });
	EXPECT_STREQ(ex.what(), "Unsupported boundary condition parameter: 18");
	EXPECT_EQ(ex.location(), "[ZorBoundaryCond::para2Z6String]");
}

TEST(ZorBoundaryCond, XmlNames) {
	EXPECT_EQ(ZorBoundaryCond::condition2Z6String(ZorBoundaryCond::HEATCOND), "HeatConduction");
	EXPECT_EQ(ZorBoundaryCond::condition2Z6String(ZorBoundaryCond::SOLCONTC), "Solution contact");
	EXPECT_EQ(ZorBoundaryCond::kind2Z6String(ZorBoundaryCond::HEATPIPE), "HeatPipeModel");
	EXPECT_EQ(ZorBoundaryCond::kind2Z6String(ZorBoundaryCond::FLOWCOEFF), "FlowCoefficientModel");
	EXPECT_EQ(ZorBoundaryCond::flag2Z6String(ZorBoundaryCond::INCLUDE_RH_CLOUD), "IncludeRHandClouds");
	// An empty name marks a parameter that is left out of XML without an error, unlike the values
	// below, which throw.
	EXPECT_EQ(ZorBoundaryCond::para2Z6String(ZorBoundaryCond::MINRFLUX), "");
	EXPECT_EQ(ZorBoundaryCond::para2Z6String(ZorBoundaryCond::HP_TRANSFER), "HeatPipeTransferCoefficient");
	EXPECT_EQ(ZorBoundaryCond::para2Z6String(ZorBoundaryCond::AP_FLOWCOEFF), "FlowCoefficient");

	struct Row {
		// Captureless lambdas convert to this plain function pointer, so each row holds one call
		// that must throw.
		std::string (*f)();
		const char* text;
	};
	// ROOM, the NUM_BK and NUM_BF end values and HP_TEMPER_LOWER_HYST are outside what the
	// converters accept. Each message carries the numeric value, e.g. 9 for ROOM.
	const Row rows[] = {
	    {[] { return ZorBoundaryCond::condition2Z6String(ZorBoundaryCond::ROOM); },
	     "Unsupported boundary condition type: 9"},
	    {[] { return ZorBoundaryCond::kind2Z6String(ZorBoundaryCond::NUM_BK); },
	     "Unsupported boundary condition kind: 13"},
	    {[] { return ZorBoundaryCond::flag2Z6String(ZorBoundaryCond::NUM_BF); },
	     "Unsupported boundary condition flag: 3"},
	    {[] { return ZorBoundaryCond::para2Z6String(ZorBoundaryCond::HP_TEMPER_LOWER_HYST); },
	     "Unsupported boundary condition parameter: 29"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		EXPECT_STREQ(thrown(r.f).what(), r.text);
	}
}

TEST(ZorBoundaryCond, ParameterChecksPassAndFailByTypeAndKind) {
	struct Row {
		const char* block;
		bool ok;
		const char* firstError; ///< null: not compared
	};
	// A failing row always yields two errors, the specific one and the summary naming the
	// condition. Worked example: MINRTEMP = 2 C is 275.15 K, above the 273.15 K limit, so it
	// fails, while 0 C is exactly 273.15 K and passes.
	const Row rows[] = {
	    {"TYPE = RAIN\nKIND = STDRAIN\nEXPCOEFF = 0.5 -\nMINRTEMP = 2 C\nMINRFLUX = 0 l/m2s\n", false,
	     "Parameter 'MINRTEMP' out of range (must be <= 273.15 K)."},
	    {"TYPE = RAIN\nKIND = STDRAIN\nEXPCOEFF = 0.5 -\nMINRTEMP = 0 C\nMINRFLUX = 0 l/m2s\n", true,
	     nullptr},
	    {"TYPE = RAIN\nKIND = IMPFLUX\nEXPCOEFF = 1 -\nMINRTEMP = 0 C\n", false, "MINRFLUX is required"},
	    {"TYPE = HEATCOND\nKIND = EXCHANGE\nEXCOEFF = -1 W/m2K\n", false,
	     "Parameter 'EXCOEFF' out of range (must be >= 0 W/m2K)."},
	    {"TYPE = HEATCOND\nKIND = EXCHANGE\nEXCOEFF = 8 s/m\n", false, nullptr},
	    {"TYPE = HEATCOND\nKIND = EXCHANGE_VEL\nEXCOEFF = 8 W/m2K\n", false, "EXCH_SLOPE is required"},
	    {"TYPE = HEATCOND\nKIND = SURFVAL\n", true, nullptr},
	    {"TYPE = HEATCOND\nKIND = HEATPIPE\nHP_RADIUS = 0 m\nHP_LENGTH = 1 m\nHP_CAPACITY = 4180 J/kgK\n"
	     "HP_TRANSFER = 100 W/m2K\n",
	     false, "Parameter 'HP_RADIUS' out of range (must be > 0 m)."},
	    {"TYPE = VAPDIFF\nKIND = EXCHANGE\nEXCOEFF = 3e-8 s/m\nSD_VALUE = -0.1 m\n", false, nullptr},
	    {"TYPE = VAPDIFF\nKIND = EXCHANGE\nEXCOEFF = 3e-8 s/m\n", true, nullptr},
	    {"TYPE = SHWRAD\nKIND = SUNRADM\nGRDREFLE = 0.2 -\nSURABSOR = 1.2 -\n", false,
	     "Parameter 'SURABSOR' out of range (must be <= 1 -)."},
	    {"TYPE = SHWRAD\nKIND = SOLARCOLL\nSOLAR_ETA0 = 0.8 -\nSOLAR_K0 = 3 W/m2K\nSOLAR_K1 = 0.01 W/m2K2\n",
	     true, nullptr},
	    {"TYPE = LOWRAD\nKIND = BOLTZMAN\nSUREMISS = 0.9 -\n", true, nullptr},
	    {"TYPE = LOWRAD\nKIND = BOLTZMAN\nSUREMISS = 0.9 -\nFLAGS = INCLUDE_GROUND\n", false,
	     "GRDEMISS is required"},
	    {"TYPE = AIRPRESS\nKIND = FLOWCOEFF\nAP_FLOWCOEFF = 0.6 -\n", true, nullptr},
	    {"TYPE = VOCDIFF\nKIND = EXCHANGE\nEXCOEFF = 0.01 s/m\n", false, nullptr},
	    {"TYPE = WATCONTC\nKIND = SURFVAL\n", true, nullptr},
	    {"TYPE = ROOM\n", true, nullptr},
	    {"NAME = nothing\n", true, nullptr},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.block);
		const CheckResult res = check(readCond(r.block));
		EXPECT_EQ(res.ok, r.ok);
		EXPECT_EQ(res.errors.size(), r.ok ? 0u : 2u);
		// Rows with a null firstError check only the verdict and the error count, e.g. EXCOEFF
		// given in s/m for a heat-conduction exchange.
		if (r.firstError != nullptr && !res.errors.empty()) {
			EXPECT_EQ(res.errors[0], r.firstError);
		}
	}
}

TEST(ZorBoundaryCond, MissingParameterNamesTheCondition) {
	CaptureMessages messages;
	// Without EXCOEFF the exchange kind fails. The first error has verbosity -1 and an unbracketed
	// location, and a second error names condition 'X' and the type's display text.
	ZorBoundaryCond c = readCond("TYPE = HEATCOND\nNAME = X\nKIND = EXCHANGE\n");
	EXPECT_FALSE(c.checkParameters());
	const auto errors = messages.ofType(ARX::MSG_ERROR);
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_EQ(errors[0].text, "EXCOEFF is required");
	EXPECT_EQ(errors[0].location, "ZorBoundaryCond::checkParameters");
	EXPECT_EQ(errors[0].verbosityLevel, -1);
	EXPECT_EQ(errors[1].text, "Error in boundary condition 'X' with type 'Heat conduction'");
	EXPECT_EQ(errors[1].location, "[ZorBoundaryCond::checkParameters]");
}

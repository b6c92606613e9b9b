/*
 * Tests ZorContactCond by turning keyword block texts into conditions and sending each through one
 * stage at a time: writing the block back, checking parameters, preparing calculation values,
 * evaluating the vapour diffusion resistance of foils, and writing XML. readCond parses a block
 * given without its [CONTACT_COND] header, and every later stage works on the values that read
 * stored. CaptureMessages collects the messages reported while it exists, so a test can compare
 * warnings and errors with the exception that ends a failing read or check. The helper failure
 * joins the reported errors and the thrown text into one list that the tests compare whole.
 */
#include <gtest/gtest.h>

#include "tests/model/conditions/BlockText.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/Unit.h"
#include "arx/xml/XmlPrinter.h"
#include "model/conditions/ZorContactCond.h"
#include "model/basics/ZorSide.h"

using testing_support::CaptureMessages;
using testing_support::thrown;
using testing_support::written;
using ZORIVAN::ZorContactCond;
using ZORIVAN::ZorSide;

namespace {

/// sd-value of an air layer [m] -> vapour diffusion resistance [m/s]:
/// R_v T / D_air with 461.89 J/kgK, 293.15 K and 2.662e-5 m2/s.
const double K = 461.89 * 293.15 / 2.662e-5;

// Input block for an adaptive foil; in the FUNCTION table the first row holds the rh values and
// the second the sd values, as the m_x and m_y checks in ReadsAndWritesBackItsBlock show.
const char* const ADAPTIVE_BLOCK = "TYPE = FOIL_ADAPTIVE\n"
                                   "NAME = Adaptive foil\n"
                                   "KIND = DIRECTION_INDEPENDENT\n"
                                   "FUNCTION = sd+(rh)\n"
                                   "0 0.6 1\n"
                                   "5 2 0.2\n"
                                   "SD_POSITIVE_DIRECTION = yes\n"
                                   "FOIL_NAME = Foil A\n";

// Exact text that writing ADAPTIVE_BLOCK must give: a header, keywords padded to one column,
// spline rows in fixed-width columns and a closing empty line. Any change to the writer's layout
// has to be made here too.
const char* const ADAPTIVE_WRITTEN = "[CONTACT_COND]\n"
                                     "  TYPE                     = FOIL_ADAPTIVE\n"
                                     "  NAME                     = Adaptive foil\n"
                                     "  KIND                     = DIRECTION_INDEPENDENT\n"
                                     "  FUNCTION                 = sd+(rh)\n"
                                     "      0                0.6              1                \n"
                                     "      5                2                0.2              \n"
                                     "  SD_POSITIVE_DIRECTION    = yes\n"
                                     "  FOIL_NAME                = Foil A\n"
                                     "\n";

// Parses block text that has no [CONTACT_COND] header line; ScalingIsWrittenAsAWholeTriple strips
// that header before reading written text back.
const auto readCond = testing_support::readBlock<ZorContactCond>;

/// Error texts reported by f, which must throw std::runtime_error; the
/// exception's text is appended last.
template <typename F> std::vector<std::string> failure(F f) {
	// Created before f runs so that the messages f reports are captured; capturing ends when the
	// function returns.
	CaptureMessages messages;
	std::vector<std::string> texts;
	try {
		f();
		// Reached only when f returns normally; the returned list then stays empty, so the
		// caller's comparison fails too.
		ADD_FAILURE() << "nothing thrown";
	}
	catch (ARX::Exception& ex) {
		// An ARX::Exception counts as a failure here: the reads and checks tested this way must
		// end with a standard runtime_error.
		ADD_FAILURE() << "ARX::Exception: " << ex.what();
	}
	catch (std::runtime_error& ex) {
		// Only error messages are kept, in the order they were reported; warnings are dropped.
		for (const auto& m : messages.ofType(ARX::MSG_ERROR))
			texts.push_back(m.text);
		// The "thrown: " prefix keeps the exception text apart from the reported messages, which
		// often have the same wording.
		texts.push_back(std::string("thrown: ") + ex.what());
	}
	return texts;
}

// A ZorSide that is default-built except for its orientation; vapDifResistance uses the
// orientation to pick the branch on a direction-dependent foil.
ZorSide side(bool horizontal) {
	ZorSide s;
	s.horizontal = horizontal;
	return s;
}

} // namespace

// A default condition is an additional resistance with no kind set (NUM_CK). KCDependencies holds
// one set of allowed kinds per type, and FOIL allows none.
TEST(ZorContactCond, DefaultsAndKindTable) {
	ZorContactCond c;
	EXPECT_EQ(c.m_type, ZorContactCond::ADDITIONAL_RESISTANCE);
	EXPECT_EQ(c.m_kind, ZorContactCond::NUM_CK);
	EXPECT_TRUE(c.m_sdPositiveDirection);
	EXPECT_FALSE(c.m_used);
	EXPECT_EQ(c.m_functions[ZorContactCond::SD_POS].size(), 0u);
	using CC = ZorContactCond;
	EXPECT_EQ(CC::KCDependencies.size(), 5u);
	EXPECT_EQ(CC::KCDependencies[CC::FOIL_ADAPTIVE],
	          (std::set<CC::kind_t>{CC::DIRECTION_DEPENDENT, CC::DIRECTION_INDEPENDENT}));
	EXPECT_EQ(CC::KCDependencies[CC::AIR_MAT_VAPDIFF],
	          (std::set<CC::kind_t>{CC::EXCHANGE, CC::EXCHANGE_VEL}));
	EXPECT_TRUE(CC::KCDependencies[CC::FOIL].empty());
}

TEST(ZorContactCond, ReadsAndWritesBackItsBlock) {
	// Round trip: reading fills type, kind, foil name and the sd+(rh) spline, and writing gives
	// back ADAPTIVE_WRITTEN.
	ZorContactCond c = readCond(ADAPTIVE_BLOCK);
	EXPECT_EQ(c.m_type, ZorContactCond::FOIL_ADAPTIVE);
	EXPECT_EQ(c.m_kind, ZorContactCond::DIRECTION_INDEPENDENT);
	EXPECT_EQ(c.m_foilName, "Foil A");
	EXPECT_EQ(c.m_functions[ZorContactCond::SD_POS].m_x, (std::vector<double>{0, 0.6, 1}));
	EXPECT_EQ(c.m_functions[ZorContactCond::SD_POS].m_y, (std::vector<double>{5, 2, 0.2}));
	EXPECT_EQ(written(c), ADAPTIVE_WRITTEN);

	// SD_POSITIVE_DIRECTION is a yes/no flag: 1 is no (with a warning)
	{
		CaptureMessages messages;
		// Only yes or no count as a flag value; anything else reads as false and reports a
		// warning.
		EXPECT_FALSE(readCond("SD_POSITIVE_DIRECTION = 1\n").m_sdPositiveDirection);
		EXPECT_TRUE(messages.contains("neither yes nor no", ARX::MSG_WARNING));
	}
	// Upper-case YES is accepted, so the flag is compared without regard to case.
	EXPECT_TRUE(readCond("SD_POSITIVE_DIRECTION = YES\n").m_sdPositiveDirection);
}

TEST(ZorContactCond, ScalingIsWrittenAsAWholeTriple) {
	// Only SCALING_A_POS of the positive scaling triple is given, and it comes before the weight
	// factor and VAPDIFFRES.
	ZorContactCond c = readCond("TYPE = FOIL_ADAPTIVE\nNAME = F\nKIND = DIRECTION_DEPENDENT\n"
	                            "SCALING_A_POS = 0.5 -\nWEIGHT_FACTOR_POS = 0.7 ---\nVAPDIFFRES = 2 m\n");
	const std::string text = written(c);
	// Parameters are written in a fixed order, not in input order. The missing B and C of the
	// triple are written as 0 -, and SD_POSITIVE_DIRECTION is written with its default although
	// the input had none.
	EXPECT_EQ(text, "[CONTACT_COND]\n"
	                "  TYPE                     = FOIL_ADAPTIVE\n"
	                "  NAME                     = F\n"
	                "  KIND                     = DIRECTION_DEPENDENT\n"
	                "  VAPDIFFRES               = 2 m\n"
	                "  WEIGHT_FACTOR_POS        = 0.7 ---\n"
	                "  SCALING_A_POS            = 0.5 -\n"
	                "  SCALING_B_POS            = 0 -\n"
	                "  SCALING_C_POS            = 0 -\n"
	                "  SD_POSITIVE_DIRECTION    = yes\n"
	                "\n");
	// the block's lines without header and closing empty line
	const std::size_t first = text.find('\n') + 1;
	// The text ends with two newlines; a length of size - 1 - first drops only the last one, so
	// the block still ends in a newline.
	ZorContactCond back = readCond(text.substr(first, text.size() - 1 - first));
	for (int i = 0; i < ZorContactCond::NUM_CP; ++i) {
		SCOPED_TRACE(i);
		// Reading the written text back sets B and C, which were written out; every other
		// parameter is set in back exactly when it is set in c.
		EXPECT_EQ(back.m_para[i].name.empty(), c.m_para[i].name.empty() &&
		                                           i != ZorContactCond::SCALING_B_POS &&
		                                           i != ZorContactCond::SCALING_C_POS);
		// Values must match for all parameters, so the unset B and C of c have to hold 0, the
		// value that was written for them.
		EXPECT_EQ(back.m_para[i].value, c.m_para[i].value);
	}

	// other types write every parameter they have, and no KIND for FOIL
	ZorContactCond res = readCond("TYPE = ADDITIONAL_RESISTANCE\nNAME = R\nSALDIFFRES = 3 m2s/kg\n"
	                              "HEATCONDRES = 0.1 m2K/W\n");
	// An additional resistance writes HEATCONDRES before SALDIFFRES although the input gave them
	// the other way round. It writes no KIND line and no SD_POSITIVE_DIRECTION.
	EXPECT_EQ(written(res), "[CONTACT_COND]\n"
	                        "  TYPE                     = ADDITIONAL_RESISTANCE\n"
	                        "  NAME                     = R\n"
	                        "  HEATCONDRES              = 0.1 m2K/W\n"
	                        "  SALDIFFRES               = 3 m2s/kg\n"
	                        "\n");
}

TEST(ZorContactCond, WriteRefusesAnUnwritableCondition) {
	// An adaptive foil without KIND, which ParameterChecks also rejects with "Missing or invalid
	// KIND parameter.".
	ZorContactCond c = readCond("TYPE = FOIL_ADAPTIVE\nNAME = No kind\n");
	std::ostringstream out;
	// write throws an ARX::Exception that names the condition. The empty stream afterwards shows
	// the refusal comes before any output.
	ARX::Exception ex = thrown([&] { c.write(out, 0); });
	EXPECT_STREQ(ex.what(), "Error writing contact condition 'No kind'!");
	EXPECT_EQ(out.str(), "");
}

// Each failing read reports its cause first, then the summary "Error reading contact condition
// data!", and throws that same summary. An unknown type also reports "Error reading condition
// type!" in between.
TEST(ZorContactCond, ReadFailuresReportTheCauseAndCarryTheSummary) {
	struct Row {
		const char* block;
		std::vector<std::string> texts;
	};
	// The third row gives three rh values but only two sd values, so the spline is rejected.
	const Row rows[] = {
	    {"NAME = F\nCOLOUR = red\n",
	     {"Invalid keyword 'COLOUR' in this section!", "Error reading contact condition data!",
	      "thrown: Error reading contact condition data!"}},
	    {"HEATCONDRES = much m2K/W\n",
	     {"Invalid parameter value 'much m2K/W' for keyword 'HEATCONDRES'!",
	      "Error reading contact condition data!", "thrown: Error reading contact condition data!"}},
	    {"FUNCTION = sd+(rh)\n0 0.5 1\n5 2\n",
	     {"Invalid spline value keyword 'FUNCTION'!", "Error reading contact condition data!",
	      "thrown: Error reading contact condition data!"}},
	    {"TYPE = FOIL_FIX\n",
	     {"Cannot determine enumeration value for enumeration type 'ZorContactCond::condition_t' and keyword "
	      "'FOIL_FIX'.",
	      "Error reading condition type!", "Error reading contact condition data!",
	      "thrown: Error reading contact condition data!"}},
	    {"NAME\n",
	     {"Expected keyword, got 'NAME'!", "Error reading contact condition data!",
	      "thrown: Error reading contact condition data!"}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.block);
		EXPECT_EQ(failure([&] { readCond(r.block); }), r.texts);
	}
}

// checkParameters reports one cause, then "Error in contact condition 'A'!", and throws that
// summary. A FOIL needs FOIL_NAME and a positive VAPDIFFRES in m. An adaptive foil needs a KIND
// and needs sd+(rh), plus sd-(rh) when direction dependent. Each curve's rh values must span 0 to
// 1 (0.95 and 0.8 at the end fail) and its sd values must be above 0.
TEST(ZorContactCond, ParameterChecks) {
	const std::string adaptive = "TYPE = FOIL_ADAPTIVE\nNAME = A\nFOIL_NAME = Foil A\n";
	struct Row {
		std::string block;
		const char* cause; ///< null: passes
	};
	// The last row fails on SALDIFFRES alone: for an additional resistance, VAPDIFFRES in m/s
	// passes.
	const Row rows[] = {
	    {"TYPE = FOIL\nNAME = A\nFOIL_NAME = Foil A\nVAPDIFFRES = 2 m\n", nullptr},
	    {"TYPE = FOIL\nNAME = A\nFOIL_NAME = Foil A\nVAPDIFFRES = 2e10 m/s\n",
	     "Parameter VAPDIFFRES must be an sd-value in m."},
	    {"TYPE = FOIL\nNAME = A\nVAPDIFFRES = 2 m\n", "Missing FOIL_NAME parameter."},
	    {"TYPE = FOIL\nNAME = A\nFOIL_NAME = Foil A\n", "Parameter VAPDIFFRES is required."},
	    {"TYPE = FOIL\nNAME = A\nFOIL_NAME = Foil A\nVAPDIFFRES = 0 m\n",
	     "Parameter 'VAPDIFFRES' out of range (must be > 0 m)."},
	    {adaptive + "KIND = DIRECTION_INDEPENDENT\n", "Missing FUNCTION 'sd+(rh)'."},
	    {adaptive + "FUNCTION = sd+(rh)\n0 1\n5 1\n", "Missing or invalid KIND parameter."},
	    {adaptive + "KIND = DIRECTION_INDEPENDENT\nFUNCTION = sd+(rh)\n0 0.5 0.95\n5 2 1\n",
	     "Invalid foil data for rh-value range in FUNCTION 'sd+(rh)'."},
	    {adaptive + "KIND = DIRECTION_INDEPENDENT\nFUNCTION = sd+(rh)\n0 0.5 1\n5 2 1\n", nullptr},
	    {adaptive + "KIND = DIRECTION_INDEPENDENT\nFUNCTION = sd+(rh)\n0 0.5 1\n5 0 1\n",
	     "Invalid foil data for sd-value '0' in FUNCTION 'sd+(rh)'."},
	    {adaptive + "KIND = DIRECTION_DEPENDENT\nFUNCTION = sd+(rh)\n0 1\n5 1\n",
	     "Missing FUNCTION 'sd-(rh)'."},
	    {adaptive +
	         "KIND = DIRECTION_DEPENDENT\nFUNCTION = sd+(rh)\n0 1\n5 1\nFUNCTION = sd-(rh)\n0 0.8\n5 1\n",
	     "Invalid foil data for rh-value range in FUNCTION 'sd-(rh)'."},
	    {"TYPE = AIR_MAT_HEATCOND\nNAME = A\nKIND = EXCHANGE_VEL\nEXCOEFF = 8 W/m2K\n",
	     "EXCH_SLOPE is required"},
	    {"TYPE = AIR_MAT_VAPDIFF\nNAME = A\nKIND = EXCHANGE\nEXCOEFF = 2e-8 s/m\n", nullptr},
	    {"NAME = A\nVAPDIFFRES = 0.5 m\nHEATCONDRES = 0.2 m2K/W\n", nullptr},
	    {"NAME = A\nVAPDIFFRES = 2e9 m/s\nSALDIFFRES = -1 m2s/kg\n",
	     "Parameter 'SALDIFFRES' out of range (must be > 0 m2s/kg)."},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.block);
		// Every block here reads without error; only checkParameters differs between the rows.
		const ZorContactCond c = readCond(r.block);
		if (r.cause == nullptr) {
			// Capturing also confirms that a passing check reports no error without throwing.
			CaptureMessages messages;
			EXPECT_NO_THROW(c.checkParameters());
			EXPECT_TRUE(messages.ofType(ARX::MSG_ERROR).empty());
		}
		else {
			EXPECT_EQ(failure([&] { c.checkParameters(); }),
			          (std::vector<std::string>{r.cause, "Error in contact condition 'A'!",
			                                    "thrown: Error in contact condition 'A'!"}));
		}
	}
}

// prepareCalculation turns a foil's sd-value into a resistance. 2 m becomes 2 * K, about 2 *
// 5.0865e9 = 1.0173e10 m/s, with unit m/s and a descriptive name. It also sets the liquid and air
// resistances to 1e50 and gives salt diffusion the unit m2/s.
TEST(ZorContactCond, PreparedFoilBlocksLiquidAirAndSalt) {
	ZorContactCond c = readCond("TYPE = FOIL\nNAME = PE foil\nFOIL_NAME = PE\nVAPDIFFRES = 2 m\n");
	c.prepareCalculation();
	const ARX::Parameter& vap = c.m_para[ZorContactCond::VAPDIFFRES];
	EXPECT_NEAR(vap.value, 2 * K, 2 * K * 1e-14);
	EXPECT_NEAR(vap.value, 1.0173e10, 1e6);
	EXPECT_EQ(vap.IO_unit, ARX::Unit("m/s"));
	EXPECT_EQ(vap.name, "Vapour diffusion resistance value");
	EXPECT_EQ(c.m_para[ZorContactCond::WATCONDRES].value, 1e50);
	EXPECT_EQ(c.m_para[ZorContactCond::WATCONDRES].IO_unit, ARX::Unit("m/s"));
	EXPECT_EQ(c.m_para[ZorContactCond::AIRCONVRES].value, 1e50);
	EXPECT_EQ(c.m_para[ZorContactCond::SALDIFFRES].IO_unit, ARX::Unit("m2/s"));

	// an sd-value of an additional resistance is converted too; one in m/s is kept
	ZorContactCond sd = readCond("NAME = R\nVAPDIFFRES = 50 cm\n");
	sd.prepareCalculation();
	// The value is converted, but the IO unit stays the cm it was read in.
	EXPECT_EQ(sd.m_para[ZorContactCond::VAPDIFFRES].IO_unit, ARX::Unit("cm"));
	ZorContactCond m = readCond("NAME = R\nVAPDIFFRES = 0.5 m\n");
	m.prepareCalculation();
	EXPECT_NEAR(m.m_para[ZorContactCond::VAPDIFFRES].value, 0.5 * K, K * 1e-14);
	// Only a FOIL gets the blocking WATCONDRES; an additional resistance leaves it unset.
	EXPECT_TRUE(m.m_para[ZorContactCond::WATCONDRES].name.empty());

	// an adaptive foil gets its scaling triple completed
	ZorContactCond a = readCond(std::string(ADAPTIVE_BLOCK) + "SCALING_C_NEG = 0.01 -\n");
	// Giving SCALING_C_NEG alone makes preparation name A_NEG and set B_NEG to 0. The positive
	// triple, with no member given, stays unset, and an adaptive foil keeps VAPDIFFRES at 0.
	a.prepareCalculation();
	EXPECT_EQ(a.m_para[ZorContactCond::SCALING_A_NEG].name, "SCALING_A_NEG");
	EXPECT_EQ(a.m_para[ZorContactCond::SCALING_B_NEG].value, 0);
	EXPECT_TRUE(a.m_para[ZorContactCond::SCALING_A_POS].name.empty());
	EXPECT_EQ(a.m_para[ZorContactCond::VAPDIFFRES].value, 0);
}

TEST(ZorContactCond, PreparedResistanceIsTheSdValueTimesTheAirLayerFactor) {
	// sd * K with K = T R / D formed first: to the last digit, for values
	// where sd * T * R / D rounds differently
	for (const char* sd : {"3", "7.3", "1.7", "0.02"}) {
		// EXPECT_EQ compares exactly, so the product must be sd times the precomputed K and not a
		// chain of four factors.
		SCOPED_TRACE(sd);
		const double v = std::stod(sd);
		ZorContactCond foil =
		    readCond(std::string("TYPE = FOIL\nNAME = F\nFOIL_NAME = F\nVAPDIFFRES = ") + sd + " m\n");
		foil.prepareCalculation();
		EXPECT_EQ(foil.m_para[ZorContactCond::VAPDIFFRES].value, v * K);
		ZorContactCond resistance = readCond(std::string("NAME = R\nVAPDIFFRES = ") + sd + " m\n");
		resistance.prepareCalculation();
		EXPECT_EQ(resistance.m_para[ZorContactCond::VAPDIFFRES].value, v * K);
	}
}

TEST(ZorContactCond, AdaptiveFoilResistance) {
	const std::string curves = "FUNCTION = sd+(rh)\n0 0.5 1\n5 3 1\nFUNCTION = sd-(rh)\n0 1\n10 2\n";
	// Linear interpolation of the sd+ table through (0, 5), (0.5, 3) and (1, 1); both segments
	// have slope -4. sdNeg follows (0, 10) to (1, 2).
	auto sdPos = [](double rh) { return rh <= 0.5 ? 5 - 4 * rh : 3 - 4 * (rh - 0.5); };
	auto sdNeg = [](double rh) { return 10 - 8 * rh; };

	// direction independent: the sd-value at the higher humidity
	ZorContactCond di = readCond("TYPE = FOIL_ADAPTIVE\nKIND = DIRECTION_INDEPENDENT\n" + curves);
	// The higher humidity is 0.8, so sd = 3 - 4 * 0.3 = 1.8 m whatever the order of the arguments
	// or the side's orientation.
	EXPECT_NEAR(di.vapDifResistance(0.8, 0.6, side(false)), sdPos(0.8) * K, 1e-3);
	EXPECT_NEAR(di.vapDifResistance(0.6, 0.8, side(true)), sdPos(0.8) * K, 1e-3);

	// weighted humidity and quadratic scaling on the positive branch
	ZorContactCond dd = readCond("TYPE = FOIL_ADAPTIVE\nKIND = DIRECTION_DEPENDENT\n"
	                             "WEIGHT_FACTOR_POS = 0.5 -\nSCALING_B_POS = 0.1 -\n" +
	                             curves);
	// x = 0.7, d = 20 percentage points, scaling 0.1 * 20 + 1 = 3
	EXPECT_NEAR(dd.vapDifResistance(0.8, 0.6, side(false)), sdPos(0.7) * 3 * K, 1e-3);
	// upward across a horizontal side (higher humidity below): negative branch,
	// unweighted and unscaled
	EXPECT_NEAR(dd.vapDifResistance(0.8, 0.6, side(true)), sdNeg(0.8) * K, 1e-3);
	// On a vertical side, the first humidity being lower selects the negative branch: sdNeg(0.8) =
	// 10 - 6.4 = 3.6 m.
	EXPECT_NEAR(dd.vapDifResistance(0.6, 0.8, side(false)), sdNeg(0.8) * K, 1e-3);
	// A horizontal side reverses the choice again, so this lands on the weighted, scaled positive
	// branch.
	EXPECT_NEAR(dd.vapDifResistance(0.6, 0.8, side(true)), sdPos(0.7) * 3 * K, 1e-3);

	// sd+(rh) assigned to the other direction
	dd.m_sdPositiveDirection = false;
	// With the flag false, the case that took the positive branch before now takes the negative
	// one.
	EXPECT_NEAR(dd.vapDifResistance(0.8, 0.6, side(false)), sdNeg(0.8) * K, 1e-3);

	// beyond the table the end values hold
	EXPECT_NEAR(di.vapDifResistance(1.2, 0.1, side(false)), 1 * K, 1e-3);

	// a plain foil answers its prepared resistance
	ZorContactCond foil = readCond("TYPE = FOIL\nFOIL_NAME = PE\nVAPDIFFRES = 2 m\n");
	foil.prepareCalculation();
	// A plain foil returns its prepared value whatever the humidities are.
	EXPECT_EQ(foil.vapDifResistance(0.8, 0.6, side(false)), foil.m_para[ZorContactCond::VAPDIFFRES].value);
}

// writeXML adds a comment and then a ContactCondition element to the parent. VAPDIFFRES appears as
// VaporDiffusionSD in its input unit m, WEIGHT_FACTOR_POS keeps its keyword name, and the spline
// carries units --- and m.
TEST(ZorContactCond, XmlElement) {
	ZorContactCond c =
	    readCond(std::string(ADAPTIVE_BLOCK) + "VAPDIFFRES = 2 m\nWEIGHT_FACTOR_POS = 0.5 -\n");
	TiXmlElement root("Conditions");
	c.writeXML(&root);
	// Stops the test before LastChild is printed if the comment child is missing.
	ASSERT_NE(root.FirstChild()->ToComment(), nullptr);
	EXPECT_EQ(
	    ARX::XML::printToString(root.LastChild(), 0),
	    "<ContactCondition name=\"Adaptive foil\" type=\"FoilAdaptive\" kind=\"DirectionIndependent\">\n"
	    "\t<ARX:Parameter name=\"VaporDiffusionSD\" unit=\"m\">2</ARX:Parameter>\n"
	    "\t<ARX:Parameter name=\"WEIGHT_FACTOR_POS\" unit=\"-\">0.5</ARX:Parameter>\n"
	    "\t<ARX:LinearSpline name=\"sd+(rh)\" interpolation=\"linear\">\n"
	    "\t\t<X unit=\"---\">0 0.6 1 </X>\n"
	    "\t\t<Y unit=\"m\">5 2 0.2 </Y>\n"
	    "\t</ARX:LinearSpline>\n"
	    "\t<ARX:Flag name=\"SDPositiveDirection\">true</ARX:Flag>\n"
	    "\t<FoilName>Foil A</FoilName>\n"
	    "</ContactCondition>");

	// exchange parameters are named for heat or vapour; no kind, no attribute
	ZorContactCond heat = readCond("TYPE = AIR_MAT_HEATCOND\nNAME = H\nEXCOEFF = 8 W/m2K\n");
	TiXmlElement root2("Conditions");
	heat.writeXML(&root2);
	EXPECT_EQ(ARX::XML::printToString(root2.LastChild(), 0),
	          "<ContactCondition name=\"H\" type=\"AirMaterialHeatConduction\">\n"
	          "\t<ARX:Parameter name=\"HeatExchangeCoefficient\" unit=\"W/m2K\">8</ARX:Parameter>\n"
	          "</ContactCondition>");
}

TEST(ZorContactCond, XmlNames) {
	using CC = ZorContactCond;
	// Exchange parameter names depend on the condition type; SALDIFFRES keeps one name even under
	// a heat type.
	EXPECT_EQ(CC::para2Z6String(CC::AIR_MAT_VAPDIFF, CC::EXCH_SLOPE), "VaporExchangeSlope");
	EXPECT_EQ(CC::para2Z6String(CC::AIR_MAT_HEATCOND, CC::EXCH_EXP), "HeatExchangeExponent");
	EXPECT_EQ(CC::para2Z6String(CC::AIR_MAT_HEATCOND, CC::SALDIFFRES), "SaltDiffusionResistance");
	EXPECT_EQ(CC::kind2Z6String(CC::EXCHANGE_VEL), "ExchangeVelocityDependent");
	EXPECT_EQ(CC::function2Z6String(CC::SD_NEG), "sd-(rh)");
	// An out-of-range enum value throws with that value in the text: 5, 4, 2 and 16 are the values
	// of the NUM_ end markers.
	EXPECT_STREQ(thrown([] { CC::condition2Z6String(CC::NUM_CT); }).what(),
	             "Unsupported contact condition type: 5");
	EXPECT_STREQ(thrown([] { CC::kind2Z6String(CC::NUM_CK); }).what(),
	             "Unsupported contact condition kind: 4");
	EXPECT_STREQ(thrown([] { CC::function2Z6String(CC::NUM_CF); }).what(),
	             "Unsupported contact condition function ID: 2");
	EXPECT_STREQ(thrown([] { CC::para2Z6String(CC::FOIL, CC::NUM_CP); }).what(),
	             "Unsupported contact condition parameter: 16");
}

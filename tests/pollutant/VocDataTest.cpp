/*
 * Checks VocData on its own. read parses one entry: identifier, two texts, molar mass, liquid
 * density, then a saturation table and a diffusion table, each as one x line and one y line.
 * rhosat, Dair and relrho evaluate these tables, clear resets the object to a not-read state, and
 * write emits the layout the reader takes back. Failures append a reason and the entry to whatever
 * errmsg already holds.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "PollutantTestSupport.h"
#include "pollutant/VocData.h"

using POLLUTANT_LIB::VocData;
using pollutant_test::runtimeError;

namespace {

/// A toluene entry as the database holds it.
const std::string TOLUENE = "ENTITY  Toluene\n"
                            "        Methylbenzene\n"
                            "        aromatic solvent\n"
                            "        0.092\n"
                            "        867\n"
                            "        273.15    293.15    313.15\n"
                            "        0.03605   0.10984   0.27879\n"
                            "        273.15    313.15\n"
                            "        7.2e-06   9.3e-06\n";

VocData readEntry(const std::string& entry) {
	VocData voc;
	// clear first, so each read starts from the not-read state.
	voc.clear();
	std::string errmsg;
	EXPECT_TRUE(voc.read(entry, errmsg)) << errmsg;
	return voc;
}

} // namespace

TEST(VocData, ReadsAnEntry) {
	const VocData voc = readEntry(TOLUENE);
	EXPECT_EQ(voc.m_name, "Toluene");
	EXPECT_EQ(voc.m_text1, "Methylbenzene");
	EXPECT_EQ(voc.m_text2, "aromatic solvent");
	EXPECT_DOUBLE_EQ(voc.m_M, 0.092);
	EXPECT_DOUBLE_EQ(voc.m_rhoLiquid, 867);
	ASSERT_EQ(voc.m_rhosat.size(), 3u);
	EXPECT_DOUBLE_EQ(voc.m_rhosat.m_x[2], 313.15);
	EXPECT_DOUBLE_EQ(voc.m_rhosat.m_y[1], 0.10984);
	ASSERT_EQ(voc.m_Dair.size(), 2u);
	EXPECT_DOUBLE_EQ(voc.m_Dair.m_y[1], 9.3e-06);
}

TEST(VocData, TextsAreTrimmedAndUndefinedIsEmpty) {
	// a second word after the identifier is ignored; carriage returns and
	// blanks around the texts go
	const VocData voc = readEntry("ENTITY\tXylene  mixed isomers\r\n"
	                              "  \t undefined \r\n"
	                              "\t o-, m- and p-xylene \r\n"
	                              "0.10616 kg/mol\r\n"
	                              "880\r\n"
	                              "293.15\r\n"
	                              "0.029182\r\n"
	                              "293.15\r\n"
	                              "7.3e-06\r\n");
	EXPECT_EQ(voc.m_name, "Xylene");
	EXPECT_EQ(voc.m_text1, "");
	EXPECT_EQ(voc.m_text2, "o-, m- and p-xylene");
	// A unit after the number on its line is ignored.
	EXPECT_DOUBLE_EQ(voc.m_M, 0.10616);
}

TEST(VocData, SaturationDensityAndDiffusionCoefficientFromTheTables) {
	const VocData voc = readEntry(TOLUENE);
	// linear between the points: a quarter of the way from 273.15 K to 293.15 K
	EXPECT_NEAR(voc.rhosat(278.15), 0.03605 + 0.25 * (0.10984 - 0.03605), 1e-15);
	EXPECT_DOUBLE_EQ(voc.rhosat(293.15), 0.10984);
	// outside the table the end values hold
	EXPECT_DOUBLE_EQ(voc.rhosat(330), 0.27879);
	EXPECT_DOUBLE_EQ(voc.rhosat(250), 0.03605);
	// 293.15 K lies midway between the 273.15 K and 313.15 K diffusion points.
	EXPECT_NEAR(voc.Dair(293.15), 0.5 * (7.2e-06 + 9.3e-06), 1e-20);
	EXPECT_DOUBLE_EQ(voc.Dair(400), 9.3e-06);
	// relative density: the vapour density over the saturation density
	EXPECT_DOUBLE_EQ(voc.relrho(0.05492, 293.15), 0.5);
}

// A one-point table is constant at every temperature, while an empty table throws a
// std::runtime_error naming the method.
TEST(VocData, OnePointTableIsConstantAndAnEmptyTableThrows) {
	VocData voc =
	    readEntry("ENTITY  Hexanal\nundefined\nundefined\n0.10016\n834\n298.15\n0.05374\n298.15\n7.4e-06\n");
	for (double T : {250.0, 298.15, 350.0}) {
		SCOPED_TRACE(T);
		EXPECT_EQ(voc.rhosat(T), 0.05374);
		EXPECT_EQ(voc.Dair(T), 7.4e-06);
	}
	voc.clear();
	EXPECT_EQ(runtimeError([&] { voc.rhosat(293.15); }),
	          "[VocData::rhosat]  Missing saturation density spline data!");
	EXPECT_EQ(runtimeError([&] { voc.Dair(293.15); }),
	          "[VocData::Dair]  Missing diffusion coefficient spline data!");
}

// clear sets both numbers to -1e-100 as a not-read mark; init reports false until a full entry has
// been read.
TEST(VocData, ClearMarksValuesAsNotRead) {
	VocData voc = readEntry(TOLUENE);
	voc.clear();
	EXPECT_EQ(voc.m_name, "");
	EXPECT_EQ(voc.m_text1, "");
	EXPECT_EQ(voc.m_text2, "");
	EXPECT_EQ(voc.m_M, -1e-100);
	EXPECT_EQ(voc.m_rhoLiquid, -1e-100);
	EXPECT_EQ(voc.m_rhosat.size(), 0u);
	EXPECT_EQ(voc.m_Dair.size(), 0u);
	EXPECT_FALSE(voc.init());
	EXPECT_TRUE(readEntry(TOLUENE).init());
}

// The 'earlier text' prefix shows that errmsg is appended to, not replaced. An empty line where a
// single number belongs fails that number; empty spline lines fail in the spline reader. An entry
// cut short after the texts, or before the diffusion y line, reports missing data.
TEST(VocData, ReadFailuresNameTheReasonAndTheEntry) {
	struct Case {
		std::string entry;
		std::string message; // before the entry text
	};
	const std::string head = "ENTITY  Toluene\nundefined\nundefined\n";
	const Case cases[] = {
	    {"ENTITY\nundefined\nundefined\n0.092\n", "[VocData::read]  Undefined or invalid VOC entry: \n  "},
	    {head + "unknown\n867\n293.15\n0.11\n293.15\n8.2e-06\n",
	     "[VocData::read]  Error reading molar mass in VOC entry: \n  "},
	    {head + "0.092\n\n293.15\n0.11\n293.15\n8.2e-06\n",
	     "[VocData::read]  Error reading liquid density in VOC entry: \n  "},
	    {head + "0.092\n867\n273.15 293.15 313.15\n0.036 0.11\n293.15\n8.2e-06\n",
	     "Number of x [3] and y [2] values differs!\n"
	     "[VocData::read]  Error reading saturation density rhosat(T) of VOC entry: \n  "},
	    {head + "0.092\n867\n293.15\n0.11\n\n\n",
	     "Missing data to read!\n"
	     "[VocData::read]  Error reading diffusion coefficient Dair(T) of VOC entry: \n  "},
	    {head + "0.092\n867\n293.15\n0.11\n313.15 273.15\n9.3e-06 7.2e-06\n",
	     "X values are not strictly monotonic increasing (at position/index 0).\n"
	     "[VocData::read]  Error reading diffusion coefficient Dair(T) of VOC entry: \n  "},
	    {"ENTITY  Toluene\nundefined\n", "[VocData::read]  Missing data in VOC entry: \n  "},
	    {head + "0.092\n867\n293.15\n0.11\n293.15\n", "[VocData::read]  Missing data in VOC entry: \n  "},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.entry);
		VocData voc;
		voc.clear();
		std::string errmsg = "earlier text\n";
		EXPECT_FALSE(voc.read(c.entry, errmsg));
		EXPECT_EQ(errmsg, "earlier text\n" + c.message + c.entry + "\n");
	}
}

TEST(VocData, WritesTheEntryLayout) {
	VocData voc = readEntry(TOLUENE);
	voc.m_text2.clear();
	voc.m_M = 0.0921381234567891;
	std::ostringstream out;
	// write takes the caller's stream precision, so with 12 the molar mass goes out as
	// 0.0921381234568.
	out.precision(12);
	voc.write(out);
	// An empty text is written as 'undefined'. Each spline value is left-aligned in a 17-character
	// field, and a blank line ends the entry.
	EXPECT_EQ(out.str(), "ENTITY  Toluene\n"
	                     "        Methylbenzene\n"
	                     "        undefined\n"
	                     "        0.0921381234568\n"
	                     "        867\n"
	                     "        273.15           293.15           313.15           \n"
	                     "        0.03605          0.10984          0.27879          \n"
	                     "        273.15           313.15           \n"
	                     "        7.2e-06          9.3e-06          \n"
	                     "\n");
}

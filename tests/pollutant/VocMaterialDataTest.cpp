/*
 * Checks that VocMaterialData parses, resets, matches and writes its entries. read takes an ENTITY
 * block of four lines (VOC name, material name, two numbers), trims them, and on failure appends a
 * located reason plus the entry to the caller's message. clear resets both names to empty and both
 * numbers to -1e-100. operator== compares against a (VOC, material) name pair. write emits the
 * same block with the stream's precision.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "pollutant/VocMaterialData.h"

using POLLUTANT_LIB::VocMaterialData;

TEST(VocMaterialData, ReadsAnEntryWithTrimmedNames) {
	VocMaterialData data;
	data.clear();
	std::string errmsg;
	// Text after ENTITY on the first line is ignored, CR/LF and tabs around each value are
	// trimmed, and a trailing " -" after the last number is accepted.
	ASSERT_TRUE(data.read(
	    "ENTITY whatever follows\r\n \tToluene \r\n   Gypsum Board\t\r\n   1.2\r\n   350 -\r\n", errmsg))
	    << errmsg;
	EXPECT_EQ(data.m_vocName, "Toluene");
	EXPECT_EQ(data.m_materialName, "Gypsum Board");
	EXPECT_DOUBLE_EQ(data.m_muFactor, 1.2);
	EXPECT_DOUBLE_EQ(data.m_partCoeff, 350);
	EXPECT_EQ(errmsg, "");
	data.clear();
	EXPECT_EQ(data.m_vocName, "");
	EXPECT_EQ(data.m_materialName, "");
	// Exact comparison is intended: clear stores this sentinel rather than zero.
	EXPECT_EQ(data.m_muFactor, -1e-100);
	EXPECT_EQ(data.m_partCoeff, -1e-100);
}

TEST(VocMaterialData, ReadFailuresNameTheReasonAndTheEntry) {
	const std::pair<std::string, std::string> cases[] = {
	    {"ENTITY\n   Toluene\n   Gypsum Board\n   high\n   350\n",
	     "[VocMatData::read]  Error reading diffusion resistance correction factor in VOC-Material-Data "
	     "entry: \n  "},
	    {"ENTITY\n   Toluene\n   Gypsum Board\n   1.2\n   K=350\n",
	     "[VocMatData::read]  Error reading partition coefficient in VOC-Material-Data entry: \n  "},
	    {"ENTITY\n   Toluene\n   Gypsum Board\n   1.2\n",
	     "[VocMatData::read]  Missing data in VOC-Material-Data entry: \n  "},
	    {"ENTITY\n   Toluene\n", "[VocMatData::read]  Missing data in VOC-Material-Data entry: \n  "},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.first);
		VocMaterialData data;
		data.clear();
		// Pre-filled so the check below proves read appends to errmsg instead of replacing it.
		std::string errmsg = "earlier text\n";
		EXPECT_FALSE(data.read(c.first, errmsg));
		// Expected layout: the earlier text, then the reason with its location tag, then the whole
		// failing entry, then a newline.
		EXPECT_EQ(errmsg, "earlier text\n" + c.second + c.first + "\n");
	}
}

TEST(VocMaterialData, MaterialNamesMatchInAnyLetterCaseVocIdentifiersExactly) {
	VocMaterialData data;
	data.m_vocName = "Toluene";
	data.m_materialName = "Gypsum Board";
	EXPECT_TRUE(data == std::make_pair(std::string("Toluene"), std::string("Gypsum Board")));
	EXPECT_TRUE(data == std::make_pair(std::string("Toluene"), std::string("GYPSUM board")));
	// The VOC name is case-sensitive, the material name is not, and neither is trimmed before
	// comparing.
	EXPECT_FALSE(data == std::make_pair(std::string("toluene"), std::string("Gypsum Board")));
	EXPECT_FALSE(data == std::make_pair(std::string("Toluene"), std::string("Gypsum Board ")));
}

TEST(VocMaterialData, WritesTheEntryLayout) {
	VocMaterialData data;
	data.m_vocName = "Toluene";
	data.m_materialName = "Gypsum Board";
	data.m_muFactor = 1.2;
	data.m_partCoeff = 1234.56789012345;
	std::ostringstream out;
	// Twelve significant digits turn 1234.56789012345 into 1234.56789012; write uses the caller's
	// precision.
	out.precision(12);
	data.write(out);
	EXPECT_EQ(out.str(), "ENTITY\n   Toluene\n   Gypsum Board\n   1.2\n   1234.56789012\n\n");
}

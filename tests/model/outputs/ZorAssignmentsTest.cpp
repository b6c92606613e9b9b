/*
 * Checks ZorAssignments, which reads a series of [SELECTION] blocks and appends one selection per
 * block to m_selections in file order. write groups the selections as materials, then boundary
 * conditions, then outputs, and ends with a closing comment line. writeXML keeps list order and
 * skips boundary conditions. Other tests cover a failing block, text before the first block,
 * comment-only input and repeated reads. Project texts come from the test data directory.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"
#include "tests/model/outputs/ProjectTexts.h"
#include "model/outputs/ZorAssignments.h"

using testing_support::CaptureMessages;
using testing_support::projectText;
using testing_support::thrown;
using ZORIVAN::ZorAssignments;
using ZORIVAN::ZorSelection;

namespace {

// Selection names in list order, for comparing whole lists at once.
std::vector<std::string> names(const ZorAssignments& a) {
	std::vector<std::string> result;
	for (const ZorSelection& s : a.m_selections)
		result.push_back(s.name);
	return result;
}

// The text write puts after the last block: a ';' comment line of 78 asterisks followed by two
// empty lines.
const std::string CLOSING = "\n; " + std::string(78, '*') + "\n\n\n";

} // namespace

TEST(ZorAssignments, ReadsBlocksInFileOrderAndWritesMaterialsFirst) {
	ZorAssignments a;
	// The data file has an output, a material, a boundary condition and another material, in that
	// order.
	a.read(projectText("assignments_four_kinds.txt"));
	EXPECT_EQ(names(a), (std::vector<std::string>{"heat_flux_inside.out", "Solid brick", "Outside climate",
	                                              "Mineral wool"}));

	std::ostringstream out; // a fresh stream: the writer aligns the keywords itself
	// The expected text shows materials first, then the boundary condition, then the output, each
	// group in file order.
	a.write(out);
	EXPECT_EQ(out.str(), "[ASSIGNMENTS]\n"
	                     "\n"
	                     "  [SELECTION]\n"
	                     "    TYPE                     = MATERIAL\n"
	                     "    RANGE                    = 0 0 2 1\n"
	                     "    NAME                     = Solid brick\n"
	                     "\n"
	                     "  [SELECTION]\n"
	                     "    TYPE                     = MATERIAL\n"
	                     "    RANGE                    = 1 0 1 0\n"
	                     "    NAME                     = Mineral wool\n"
	                     "\n"
	                     "  [SELECTION]\n"
	                     "    TYPE                     = BOUNDARYCOND\n"
	                     "    RANGE                    = 2 0 2 1\n"
	                     "    NAME                     = Outside climate\n"
	                     "    LOCATION                 = RIGHT \n"
	                     "    CONDITION_TYPE           = Heat conduction\n"
	                     "\n"
	                     "  [SELECTION]\n"
	                     "    TYPE                     = FLUXOUTPUT\n"
	                     "    RANGE                    = 0 0 0 1\n"
	                     "    NAME                     = heat_flux_inside.out\n"
	                     "    LOCATION                 = LEFT \n"
	                     "\n" + CLOSING);
	// the list itself keeps the file order
	EXPECT_EQ(names(a).front(), "heat_flux_inside.out");

	// written text reads back into the same list, grouped
	ZorAssignments again;
	std::string text = out.str();
	// Cutting at the first newline keeps that newline and drops only the [ASSIGNMENTS] header; the
	// closing comment line must read as nothing.
	again.read(text.substr(text.find('\n')));
	// After the round trip the list holds the grouped order that write produced.
	EXPECT_EQ(names(again), (std::vector<std::string>{"Solid brick", "Mineral wool", "Outside climate",
	                                                  "heat_flux_inside.out"}));
}

TEST(ZorAssignments, FailingThirdBlockKeepsTheFirstTwo) {
	CaptureMessages capture;
	ZorAssignments a;
	// The third block's RANGE has only three numbers. Entries are counted from 1 in the error
	// text, and the two blocks before it stay in the list.
	ARX::Exception ex = thrown([&] { a.read(projectText("assignments_bad_third_block.txt")); });
	EXPECT_EQ(std::string(ex.what()), "Error reading assigment data!");
	EXPECT_EQ(ex.location(), "[ZorAssignments::read]");
	EXPECT_EQ(ex.entries().size(), 1u);
	const auto errors = capture.ofType(ARX::MSG_ERROR);
	ASSERT_FALSE(errors.empty());
	EXPECT_EQ(errors.back().text, "Error reading entry 3!");
	EXPECT_EQ(errors.back().location, "[ZorAssignments::read]");
	EXPECT_EQ(errors.back().verbosityLevel, -1);
	EXPECT_TRUE(capture.contains("Error reading selection range from string '0 0 2'!", ARX::MSG_ERROR));
	EXPECT_EQ(names(a), (std::vector<std::string>{"Solid brick", "temperatures.out"}));
}

TEST(ZorAssignments, LineBeforeTheFirstBlockFails) {
	CaptureMessages capture;
	ZorAssignments a;
	// A keyword line before any [SELECTION] header fails. Blank and comment lines before it are
	// skipped, and the reported line keeps its leading spaces but loses its ';' comment.
	ARX::Exception ex = thrown([&] { a.read("; comment\n\n  TYPE = MATERIAL ; first\n[SELECTION]\n"); });
	EXPECT_EQ(std::string(ex.what()), "Error reading assigment data!");
	const auto errors = capture.ofType(ARX::MSG_ERROR);
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0].text, "Expected keyword, got '  TYPE = MATERIAL '!");
	EXPECT_TRUE(a.m_selections.empty());
}

TEST(ZorAssignments, CommentsOnlyGiveNothing) {
	ZorAssignments a;
	// Whitespace-only lines and a commented-out header yield no selection.
	a.read("; nothing assigned yet\n\n   \t\n;[SELECTION]\n");
	EXPECT_TRUE(a.m_selections.empty());

	std::ostringstream out;
	a.write(out);
	// With an empty list, write produces nothing, not even the [ASSIGNMENTS] header.
	EXPECT_EQ(out.str(), "");
	TiXmlElement parent("P");
	a.writeXML(&parent);
	EXPECT_EQ(parent.FirstChild(), nullptr);
}

TEST(ZorAssignments, ReadAppendsToTheList) {
	ZorAssignments a;
	// read does not clear the list, so the second call appends.
	a.read("[SELECTION]\nTYPE = MATERIAL\nRANGE = 0 0 0 0\nNAME = a\n");
	a.read("[SELECTION]\nTYPE = MATERIAL\nRANGE = 0 0 0 0\nNAME = b\n");
	EXPECT_EQ(names(a), (std::vector<std::string>{"a", "b"}));
}

TEST(ZorAssignments, XmlInListOrderBetweenCommentAndSeparator) {
	ZorAssignments a;
	a.read(projectText("assignments_four_kinds.txt"));
	TiXmlElement parent("P");
	// Expected children: a comment, the Assignments element, and a separator comment of 100
	// tildes.
	a.writeXML(&parent);

	const TiXmlNode* node = parent.FirstChild();
	ASSERT_NE(node, nullptr);
	ASSERT_NE(node->ToComment(), nullptr);
	EXPECT_EQ(std::string(node->Value()), "List of all assignments of materials and conditions");
	node = node->NextSibling();
	ASSERT_NE(node, nullptr);
	EXPECT_EQ(std::string(node->Value()), "Assignments");
	std::vector<std::string> types;
	// Collects the type attribute of each Assignment child in order.
	for (const TiXmlElement* e = node->FirstChildElement("Assignment"); e != nullptr;
	     e = e->NextSiblingElement("Assignment"))
		types.push_back(e->Attribute("type"));
	// the boundary condition has no XML form; no sorting here
	EXPECT_EQ(types, (std::vector<std::string>{"Output", "Material", "Material"}));
	node = node->NextSibling();
	ASSERT_NE(node, nullptr);
	ASSERT_NE(node->ToComment(), nullptr);
	EXPECT_EQ(std::string(node->Value()), "\n" + std::string(100, '~') + "\n");
	EXPECT_EQ(node->NextSibling(), nullptr);
}

/*
 * Checks the set-up steps that put materials, initial, boundary, contact and field conditions onto
 * a small grid built by Grid from DISC and selection blocks. Materials and initial conditions need
 * only the elements. Boundary and contact conditions go between the faces and finishing phases, so
 * sides and the contact table see them. The tests check which assignment wins and in what order
 * conditions are kept, which faces and elements a location reaches, the exceptions for names with
 * no definition and the warnings for conditions that reach nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"
#include "tests/model/project/SetupGrid.h"
#include "model/basics/MaterialDescription.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorContactCond.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/conditions/ZorInitialCond.h"

using testing_support::CaptureMessages;
using testing_support::Grid;
using testing_support::selection;
using testing_support::thrown;
using namespace ZORIVAN;

namespace {

/// Three columns 0.1, 0.2, 0.3 m wide and two rows 0.5 m high, thickness 1 m.
const char* const DISC = "GEOMETRY = PLANE2D\nX_STEPS = 0.1 0.2 0.3 m\nY_STEPS = 0.5 0.5 m\n";

// A named material with an empty filename. assign_materials accepts it without data, unlike a
// material whose file path is set but was never read.
MaterialDescription embedded(const std::string& name) {
	MaterialDescription m;
	m.setName(name);
	m.setFilename(ARX::Path());
	return m;
}

// Default entries that only have m_name set, since the assign functions look conditions up by that
// name.
template <typename T> std::vector<T> named(std::initializer_list<const char*> names) {
	std::vector<T> v;
	for (const char* n : names) {
		T entry;
		entry.m_name = n;
		v.push_back(entry);
	}
	return v;
}

} // namespace

// Brick covers all six cells, Wool replaces column 1 and VOID removes cell (2,1), which leaves 5
// elements. Elements keep pointers into materials, so the vector must not grow after assigning.
TEST(SolverSetupAssignment, LastMaterialAssignmentWins) {
	Grid g(DISC, selection("MATERIAL", 0, 0, 2, 1, "Brick") + selection("MATERIAL", 1, 0, 1, 1, "Wool") +
	                 selection("MATERIAL", 2, 1, 2, 1, "VOID"));
	CaptureMessages messages;
	g.elementsOnly();
	std::vector<MaterialDescription> materials = {embedded("Wool"), embedded("Brick")};
	assign_materials(g.assignments, materials, g.cells, g.elements);
	EXPECT_EQ(g.at(0, 0).material, &materials[1].material());
	EXPECT_EQ(g.at(1, 1).material, &materials[0].material());
	EXPECT_EQ(g.at(2, 0).material, &materials[1].material());
	EXPECT_EQ(g.elements.size(), 5u);
	EXPECT_TRUE(messages.contains("Assigning materials\n", ARX::MSG_PROGRESS));
}

TEST(SolverSetupAssignment, MaterialWhoseFileWasMissingIsRefused) {
	Grid g(DISC, selection("MATERIAL", 0, 0, 2, 1, "Brick"));
	CaptureMessages messages;
	g.elementsOnly();
	MaterialDescription lost;
	lost.setName("Brick");
	lost.setFilename(ARX::Path("$(PROJECT_DIR)/materials/lost_brick_1010.m6"));
	std::vector<MaterialDescription> materials = {lost};
	// The material has a file path but was never read, so assigning it throws with the unresolved
	// path text.
	ARX::Exception ex = thrown([&] { assign_materials(g.assignments, materials, g.cells, g.elements); });
	EXPECT_STREQ(
	    ex.what(),
	    "Material 'Brick' has no data, its file '$(PROJECT_DIR)/materials/lost_brick_1010.m6' was not read!");
}

TEST(SolverSetupAssignment, InitialConditionsKeepTheirAssignmentOrder) {
	Grid g(DISC, selection("MATERIAL", 0, 0, 2, 1, "Brick") + selection("INITIALCOND", 0, 0, 2, 1, "Wet") +
	                 selection("INITIALCOND", 1, 0, 2, 0, "Warm"));
	CaptureMessages messages;
	g.elementsOnly();
	std::vector<ZorInitialCond> conditions(2);
	conditions[0].name = "Warm";
	conditions[1].name = "Wet";
	// Wet covers all cells and Warm only (1,0)-(2,0). Cell (2,0) gets Wet then Warm, which is the
	// selection order, not the order of the conditions vector.
	assign_ic(g.assignments, conditions, g.cells, g.elements);
	const std::vector<const ZorInitialCond*> both = {&conditions[1], &conditions[0]};
	EXPECT_EQ(g.at(2, 0).initialConds, both);
	EXPECT_EQ(g.at(0, 0).initialConds.size(), 1u);

	// Removing Wet leaves a selection without a definition, and the second call fails. The failure
	// is caught as std::runtime_error.
	conditions.pop_back();
	try {
		assign_ic(g.assignments, conditions, g.cells, g.elements);
		ADD_FAILURE() << "no exception";
	}
	catch (std::runtime_error& ex) {
		EXPECT_STREQ(ex.what(), "Initial condition 'Wet' is not defined!");
	}
}

TEST(SolverSetupAssignment, BoundaryConditionsOnFacesAndElements) {
	// Column 0 is empty: a LEFT condition on columns 0..2 of row 0 sits on
	// the grid edge beside the empty cell and reaches no element there.
	Grid g(DISC, selection("MATERIAL", 1, 0, 2, 1, "Brick") +
	                 selection("BOUNDARYCOND", 0, 0, 2, 0, "Outside", "LEFT") +
	                 selection("BOUNDARYCOND", 0, 0, 0, 1, "Gap", "RIGHT") +
	                 selection("BOUNDARYCOND", 1, 1, 2, 1, "Inner", "TOP") +
	                 selection("BOUNDARYCOND", 2, 0, 2, 1, "Pipe", "ELEMENT"));
	CaptureMessages messages;
	g.faces();
	auto conditions = named<ZorBoundaryCond>({"Outside", "Gap", "Inner", "Pipe"});
	// Called after faces() and before finish(), so the conditions are on the faces when the side
	// vector is built.
	assign_bc(g.assignments, conditions, g.cells, g.elements, g.horizontal, g.vertical);
	g.finish();

	const ZorBoundaryCond& outside = conditions[0];
	const ZorBoundaryCond& gap = conditions[1];
	const ZorBoundaryCond& inner = conditions[2];
	const ZorBoundaryCond& pipe = conditions[3];
	// On the grid edge beside an empty cell: no element, no side.
	EXPECT_EQ(g.vertical(0, 0).boundaryConds.size(), 1u);
	// Right of the empty column: faces with only the element to their right.
	const ZorElement& e10 = g.at(1, 0);
	ASSERT_NE(e10.sideLeft, nullptr);
	EXPECT_EQ(e10.sideLeft->firstElement, nullptr);
	EXPECT_EQ(e10.sideLeft->boundaryConds, std::vector<const ZorBoundaryCond*>{&gap});
	// A LEFT or RIGHT location marks only the face at that end of the range. Outside, over columns
	// 0..2, lands on the grid edge, so e10's left face holds only Gap, which is RIGHT of column 0.
	EXPECT_EQ(g.at(1, 1).sideLeft->boundaryConds, std::vector<const ZorBoundaryCond*>{&gap});
	// TOP inside the construction: inner faces between rows 0 and 1.
	EXPECT_EQ(g.at(2, 1).sideTop->boundaryConds, std::vector<const ZorBoundaryCond*>{&inner});
	// A TOP location on row 1 is the face shared with row 0, and there the element of row 0 is the
	// first element.
	EXPECT_EQ(g.at(2, 1).sideTop->firstElement, &g.at(2, 0));

	// Every element of a range, whatever the location.
	EXPECT_EQ(outside.m_elementIndices,
	          (std::vector<unsigned int>{static_cast<unsigned int>(g.at(1, 0).number),
	                                     static_cast<unsigned int>(g.at(2, 0).number)}));
	// 0.25 in all, from the two Brick cells of row 0 with thickness 1. The empty column 0 adds
	// nothing.
	EXPECT_DOUBLE_EQ(outside.m_totalVolume, 0.2 * 0.5 + 0.3 * 0.5);
	EXPECT_TRUE(gap.m_elementIndices.empty());
	EXPECT_EQ(gap.m_totalVolume, 0.0);
	EXPECT_EQ(pipe.m_elementIndices.size(), 2u);
	// Two cells of column 2, each 0.3 × 0.5, give 0.3.
	EXPECT_DOUBLE_EQ(pipe.m_totalVolume, 0.3);
	const std::vector<const ZorBoundaryCond*> onCorner = {&outside, &pipe};
	EXPECT_EQ(g.at(2, 0).boundaryConds, onCorner);
	const std::vector<const ZorBoundaryCond*> below = {&inner, &pipe};
	EXPECT_EQ(g.at(2, 1).boundaryConds, below);

	// The element-only condition reaches no face: the right grid edge has no side.
	EXPECT_EQ(g.at(2, 0).sideRight, nullptr);

	// Removing Pipe leaves its selection without a definition, so the same assignments now throw.
	conditions.pop_back();
	ARX::Exception ex =
	    thrown([&] { assign_bc(g.assignments, conditions, g.cells, g.elements, g.horizontal, g.vertical); });
	EXPECT_STREQ(ex.what(), "Boundary condition 'Pipe' is not defined!");
	EXPECT_EQ(ex.location(), "[assign_bc]");
}

// All cells hold material, so each face of (1,0) exists. Its bottom face lists A before B, in
// selection order.
TEST(SolverSetupAssignment, FacesInTheOrderTopBottomLeftRight) {
	Grid g(DISC, selection("MATERIAL", 0, 0, 2, 1, "Brick") +
	                 selection("BOUNDARYCOND", 1, 0, 1, 0, "A", "LEFT RIGHT TOP BOTTOM") +
	                 selection("BOUNDARYCOND", 1, 0, 1, 0, "B", "BOTTOM"));
	CaptureMessages messages;
	g.faces();
	auto conditions = named<ZorBoundaryCond>({"A", "B"});
	assign_bc(g.assignments, conditions, g.cells, g.elements, g.horizontal, g.vertical);
	g.finish();
	const ZorElement& e = g.at(1, 0);
	const std::vector<const ZorBoundaryCond*> a = {&conditions[0]};
	const std::vector<const ZorBoundaryCond*> ab = {&conditions[0], &conditions[1]};
	EXPECT_EQ(e.sideTop->boundaryConds, a);
	EXPECT_EQ(e.sideBottom->boundaryConds, ab);
	EXPECT_EQ(e.sideLeft->boundaryConds, a);
	EXPECT_EQ(e.sideRight->boundaryConds, a);
}

TEST(SolverSetupAssignment, ContactConditionsOnInnerFaces) {
	Grid g(DISC, selection("MATERIAL", 0, 0, 2, 1, "Brick") +
	                 selection("CONTACTCOND", 1, 0, 1, 1, "Foil", "LEFT") +
	                 selection("CONTACTCOND", 1, 0, 1, 0, "Gap", "LEFT BOTTOM"));
	CaptureMessages messages;
	g.faces();
	auto conditions = named<ZorContactCond>({"Gap", "Foil"});
	// The parameters differ per condition, so the table shows which condition a side's row was
	// filled from: Gap gives 1 + p and Foil gives 0.5 p.
	for (unsigned int p = 0; p < ZorContactCond::NUM_CP; ++p) {
		conditions[0].m_para[p].value = 1 + p;
		conditions[1].m_para[p].value = 0.5 * p;
	}
	assign_kc(g.assignments, conditions, g.horizontal, g.vertical);
	g.finish();
	const ZorElement& e = g.at(1, 0);
	const std::vector<const ZorContactCond*> foilThenGap = {&conditions[1], &conditions[0]};
	// Foil's selection comes first, so it comes first on the shared left face, although Gap is
	// first in the vector.
	EXPECT_EQ(e.sideLeft->contactConds, foilThenGap);
	EXPECT_EQ(e.sideBottom->contactConds, std::vector<const ZorContactCond*>{&conditions[0]});
	// Elements get nothing; the table row of a side holds the last condition.
	for (unsigned int p = 0; p < 16; ++p) {
		// The left face of (1,0) carries Gap last, so its row holds Gap's values. The left face of
		// (1,1) has only Foil, and the right face has no condition, so its row is all zero.
		EXPECT_EQ(g.contactTable[static_cast<std::size_t>(e.sideLeft->number)][p], 1.0 + p);
		EXPECT_EQ(g.contactTable[static_cast<std::size_t>(g.at(1, 1).sideLeft->number)][p], 0.5 * p);
		EXPECT_EQ(g.contactTable[static_cast<std::size_t>(e.sideRight->number)][p], 0.0);
	}

	conditions.pop_back();
	ARX::Exception ex = thrown([&] { assign_kc(g.assignments, conditions, g.horizontal, g.vertical); });
	EXPECT_STREQ(ex.what(), "Contact condition 'Foil' is not defined!");
	// The location text is compared exactly, with the two trailing spaces.
	EXPECT_EQ(ex.location(), "[assign_kc]  ");
}

// Column 0 holds no material: a condition assigned to it alone reaches no
// element or side and is named with its range; one beside a used cell, on a
// face that touches it, is not. A boundary condition reaches the elements of
// its range only with the element location, and a contact condition only
// faces between two elements. Empty cells themselves are no fault.
TEST(SolverSetupAssignment, ConditionsThatReachNoElementOrSideAreNamed) {
	// Heater and Inside reach (1,0), and Beside is RIGHT of column 0 on the face of (1,0), so
	// these three give no warning. Wide's LEFT ends at column 0, and Joint's LEFT face has no
	// element on the void side, so both warn. Layer sits between (1,0) and (2,0).
	Grid g(DISC, selection("MATERIAL", 0, 0, 0, 1, "VOID") + selection("MATERIAL", 1, 0, 2, 1, "Brick") +
	                 selection("BOUNDARYCOND", 0, 0, 0, 1, "Outer", "LEFT") +
	                 selection("BOUNDARYCOND", 0, 0, 0, 0, "Beside", "RIGHT") +
	                 selection("BOUNDARYCOND", 0, 0, 1, 1, "Wide", "LEFT") +
	                 selection("BOUNDARYCOND", 0, 0, 1, 1, "Inside", "ELEMENT") +
	                 selection("CONTACTCOND", 0, 0, 0, 0, "Foil", "BOTTOM") +
	                 selection("CONTACTCOND", 1, 0, 1, 0, "Joint", "LEFT") +
	                 selection("CONTACTCOND", 2, 0, 2, 0, "Layer", "LEFT") +
	                 selection("FIELDCOND", 0, 1, 0, 1, "Source") +
	                 selection("FIELDCOND", 0, 0, 1, 0, "Heater"));
	CaptureMessages messages;
	g.faces();
	std::vector<MaterialDescription> materials = {embedded("Brick")};
	assign_materials(g.assignments, materials, g.cells, g.elements);
	auto fieldConds = named<ZorFieldCond>({"Source", "Heater"});
	assign_fc(g.assignments, fieldConds, g.cells, g.elements);
	auto boundaryConds = named<ZorBoundaryCond>({"Outer", "Beside", "Wide", "Inside"});
	assign_bc(g.assignments, boundaryConds, g.cells, g.elements, g.horizontal, g.vertical);
	auto contactConds = named<ZorContactCond>({"Foil", "Joint", "Layer"});
	assign_kc(g.assignments, contactConds, g.horizontal, g.vertical);

	// Warnings follow the call order of field, boundary and contact. A range is written as x1,y1 -
	// x2,y2, and face conditions add their location.
	const std::vector<std::string> expected = {
	    "Field condition 'Source' assigned to 0,1 - 0,1 reaches no element or side and has no effect!",
	    "Boundary condition 'Outer' assigned to 0,0 - 0,1 : Left reaches no element or side and has no "
	    "effect!",
	    "Boundary condition 'Wide' assigned to 0,0 - 1,1 : Left reaches no element or side and has no "
	    "effect!",
	    "Contact condition 'Foil' assigned to 0,0 - 0,0 : Bottom reaches no element or side and has no "
	    "effect!",
	    "Contact condition 'Joint' assigned to 1,0 - 1,0 : Left reaches no element or side and has no "
	    "effect!"};
	EXPECT_EQ(messages.texts(ARX::MSG_WARNING), expected);
	// Each of these warnings is sent at verbosity level 1.
	for (const auto& m : messages.ofType(ARX::MSG_WARNING))
		EXPECT_EQ(m.verbosityLevel, 1) << m.text;
}

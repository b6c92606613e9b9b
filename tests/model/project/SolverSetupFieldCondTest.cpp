/*
 * Tests the field-condition step of the solver set-up on a Grid built from discretisation text and
 * selection blocks. Materials are assigned first because the radiation checks read each cell's
 * material flags, then assign_fc is run. Most tests cover long-wave radiation across an air layer:
 * which elements are paired in X or Y, how ends beside solid or empty cells are handled, and the
 * exact text of each refusal. The last test checks that a gas convection condition takes its
 * cavity from the range and refuses a second range.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/CaptureMessages.h"
#include "tests/model/project/SetupGrid.h"
#include "model/basics/MaterialDescription.h"
#include "model/conditions/ZorFieldCond.h"

using testing_support::CaptureMessages;
using testing_support::Grid;
using testing_support::selection;
using namespace ZORIVAN;

namespace {

/// Brick, air, brick in three columns of 0.1, 0.02 and 0.1 m, four rows.
const char* const DISC = "GEOMETRY = PLANE2D\nX_STEPS = 0.1 0.02 0.1 m\nY_STEPS = 0.2 0.2 0.2 0.2 m\n";

// Only the name and identification flags are set; the AIR flag is what marks a cell as an air
// layer for radiation.
MaterialDescription material(const std::string& name, std::uint32_t flags) {
	MaterialDescription m;
	m.setName(name);
	m.setFilename(ARX::Path());
	m.material().m_identification.m_flags = flags;
	return m;
}

// inX and inY choose the directions radiation is exchanged in; the radiation tests set just one of
// them.
ZorFieldCond radiation(const std::string& name, bool inX, bool inY) {
	ZorFieldCond fc;
	fc.m_name = name;
	fc.m_type = ZorFieldCond::LW_RADIATION;
	fc.setFlag(ZorFieldCond::LW_RADIATION_X, inX);
	fc.setFlag(ZorFieldCond::LW_RADIATION_Y, inY);
	return fc;
}

/// Runs the material and field-condition assignments; returns the text of
/// the runtime error they throw, empty when none.
std::string assign(Grid& g, std::vector<MaterialDescription>& materials,
                   std::vector<ZorFieldCond>& conditions) {
	// Element creation and material assignment must come before assign_fc. Only std::runtime_error
	// is turned into the returned text; other exceptions escape to the test.
	g.elementsOnly();
	assign_materials(g.assignments, materials, g.cells, g.elements);
	try {
		assign_fc(g.assignments, conditions, g.cells, g.elements);
	}
	catch (std::runtime_error& ex) {
		return ex.what();
	}
	return "";
}

} // namespace

// Each end element lists the condition twice, and the air cell in between once. The left end is
// paired with the right end and has no left partner (-1).
TEST(SolverSetupFieldCond, RadiationPairsTheElementsAcrossAnAirLayer) {
	Grid g(DISC, selection("MATERIAL", 0, 0, 2, 3, "Brick") + selection("MATERIAL", 1, 0, 1, 3, "Air") +
	                 selection("FIELDCOND", 0, 0, 2, 3, "Gap radiation"));
	std::vector<MaterialDescription> materials = {material("Brick", 0),
	                                              material("Air", MM::MaterialIdentification::AIR)};
	std::vector<ZorFieldCond> conditions = {radiation("Gap radiation", true, false)};
	CaptureMessages messages;
	EXPECT_EQ(assign(g, materials, conditions), "");
	const ZorFieldCond* fc = &conditions[0];
	for (int row = 0; row < 4; ++row) {
		SCOPED_TRACE(row);
		const ZorElement& left = g.at(0, row);
		const ZorElement& right = g.at(2, row);
		EXPECT_EQ(left.lwPartnerRight, right.number);
		EXPECT_EQ(right.lwPartnerLeft, left.number);
		EXPECT_EQ(left.lwPartnerLeft, -1);
		EXPECT_EQ(left.fieldConds, (std::vector<const ZorFieldCond*>{fc, fc}));
		EXPECT_EQ(right.fieldConds, (std::vector<const ZorFieldCond*>{fc, fc}));
		EXPECT_EQ(g.at(1, row).fieldConds, std::vector<const ZorFieldCond*>{fc});
	}
	// Every one of the 3 × 4 cells is in the range; total volume is 0.22 × 0.8.
	EXPECT_EQ(conditions[0].m_elementIndices.size(), 12u);
	EXPECT_DOUBLE_EQ(conditions[0].m_totalVolume, 0.22 * 0.8);
}

// Brick in the middle column breaks the air layer in one row. In the first or last row that row is
// skipped and the others are still paired; in an inner row the range is refused.
TEST(SolverSetupFieldCond, SolidCellsBesideTheEnds) {
	struct Case {
		const char* what;
		int solidRow; // row of the middle column that holds brick
		const char* error;
	} cases[] = {
	    {"first row", 0, ""},
	    {"last row", 3, ""},
	    {"inner row", 2,
	     "Invalid field condition assignment of type LW_RADIATION, X-direction: Selection must enclose edges "
	     "of "
	     "materials with radiation exchange."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Grid g(DISC, selection("MATERIAL", 0, 0, 2, 3, "Brick") + selection("MATERIAL", 1, 0, 1, 3, "Air") +
		                 selection("MATERIAL", 1, c.solidRow, 1, c.solidRow, "Brick") +
		                 selection("FIELDCOND", 0, 0, 2, 3, "Gap radiation"));
		std::vector<MaterialDescription> materials = {material("Brick", 0),
		                                              material("Air", MM::MaterialIdentification::AIR)};
		std::vector<ZorFieldCond> conditions = {radiation("Gap radiation", true, false)};
		CaptureMessages messages;
		EXPECT_EQ(assign(g, materials, conditions), c.error);
		if (std::string(c.error).empty()) {
			// The row of the solid cell is skipped, the others are paired.
			EXPECT_EQ(g.at(0, c.solidRow).lwPartnerRight, -1);
			// An end in the skipped row keeps only the condition from its range, without a
			// partner.
			EXPECT_EQ(g.at(0, c.solidRow).fieldConds.size(), 1u);
			EXPECT_EQ(g.at(0, 1).lwPartnerRight, g.at(2, 1).number);
		}
	}
}

// Radiation needs at least 3 cells in each chosen direction, and a void at an end is refused. An
// undefined name is reported with its own text.
TEST(SolverSetupFieldCond, RadiationFailures) {
	struct Case {
		const char* what;
		std::string assignments;
		bool inX, inY;
		const char* error;
	} cases[] = {
	    {"two columns", selection("FIELDCOND", 0, 0, 1, 3, "R"), true, false,
	     "Invalid field condition assignment of type LW_RADIATION: Range must have at least 3 elements in "
	     "X-direction."},
	    {"two rows", selection("FIELDCOND", 0, 0, 2, 1, "R"), false, true,
	     "Invalid field condition assignment of type LW_RADIATION: Range must have at least 3 elements in "
	     "Y-direction."},
	    {"empty end", selection("MATERIAL", 2, 1, 2, 1, "VOID") + selection("FIELDCOND", 0, 0, 2, 3, "R"),
	     true, false,
	     "Invalid field condition assignment of type LW_RADIATION, X-direction: Selection encloses voids."},
	    // An empty cell beside an end is no air: skipped in the first row, refused inside.
	    {"empty inner neighbour",
	     selection("MATERIAL", 1, 1, 1, 1, "VOID") + selection("FIELDCOND", 0, 0, 2, 3, "R"), true, false,
	     "Invalid field condition assignment of type LW_RADIATION, X-direction: Selection must enclose edges "
	     "of "
	     "materials with radiation exchange."},
	    {"empty inner neighbour in the first row",
	     selection("MATERIAL", 1, 0, 1, 0, "VOID") + selection("FIELDCOND", 0, 0, 2, 3, "R"), true, false,
	     ""},
	    {"undefined", selection("FIELDCOND", 0, 0, 2, 3, "Heater"), true, false,
	     "Field condition 'Heater' is not defined!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Grid g(DISC, selection("MATERIAL", 0, 0, 2, 3, "Brick") + selection("MATERIAL", 1, 0, 1, 3, "Air") +
		                 c.assignments);
		std::vector<MaterialDescription> materials = {material("Brick", 0),
		                                              material("Air", MM::MaterialIdentification::AIR)};
		std::vector<ZorFieldCond> conditions = {radiation("R", c.inX, c.inY)};
		CaptureMessages messages;
		EXPECT_EQ(assign(g, materials, conditions), c.error);
	}
}

// Two air layers separated by brick lie between the ends, so the ends do not enclose a single air
// layer and the range is refused.
TEST(SolverSetupFieldCond, OnlyAirBetweenTheEnds) {
	// Brick, air, brick, air, brick: the middle brick interrupts the layer.
	Grid g("GEOMETRY = PLANE2D\nX_STEPS = 0.1 0.02 0.1 0.02 0.1 m\nY_STEPS = 0.2 m\n",
	       selection("MATERIAL", 0, 0, 4, 0, "Brick") + selection("MATERIAL", 1, 0, 1, 0, "Air") +
	           selection("MATERIAL", 3, 0, 3, 0, "Air") + selection("FIELDCOND", 0, 0, 4, 0, "R"));
	std::vector<MaterialDescription> materials = {material("Brick", 0),
	                                              material("Air", MM::MaterialIdentification::AIR)};
	std::vector<ZorFieldCond> conditions = {radiation("R", true, false)};
	CaptureMessages messages;
	EXPECT_EQ(assign(g, materials, conditions),
	          "Invalid field condition assignment of type LW_RADIATION, different internal materials used.");
}

// With Y exchange, rows 0 and 2 pair across the air row, column by column.
TEST(SolverSetupFieldCond, RadiationAcrossTheRows) {
	// A horizontal air layer in row 1 of a column of brick.
	Grid g("GEOMETRY = PLANE2D\nX_STEPS = 0.1 0.1 m\nY_STEPS = 0.1 0.02 0.1 m\n",
	       selection("MATERIAL", 0, 0, 1, 2, "Brick") + selection("MATERIAL", 0, 1, 1, 1, "Air") +
	           selection("FIELDCOND", 0, 0, 1, 2, "R"));
	std::vector<MaterialDescription> materials = {material("Brick", 0),
	                                              material("Air", MM::MaterialIdentification::AIR)};
	std::vector<ZorFieldCond> conditions = {radiation("R", false, true)};
	CaptureMessages messages;
	EXPECT_EQ(assign(g, materials, conditions), "");
	for (int col = 0; col < 2; ++col) {
		EXPECT_EQ(g.at(col, 0).lwPartnerBottom, g.at(col, 2).number);
		EXPECT_EQ(g.at(col, 2).lwPartnerTop, g.at(col, 0).number);
		EXPECT_EQ(g.at(col, 2).fieldConds.size(), 2u);
	}
}

// The gas convection condition takes its cavity from the range in the first call.
TEST(SolverSetupFieldCond, FieldModelsArePreparedFromTheirRange) {
	// The gas-cavity model takes its cavity from the range; a second range
	// for the same condition is refused by the model.
	Grid g(DISC, selection("MATERIAL", 0, 0, 2, 3, "Brick") + selection("MATERIAL", 1, 0, 1, 3, "Air") +
	                 selection("FIELDCOND", 0, 0, 2, 3, "Cavity"));
	std::vector<MaterialDescription> materials = {material("Brick", 0),
	                                              material("Air", MM::MaterialIdentification::AIR)};
	ZorFieldCond cavity;
	cavity.m_name = "Cavity";
	cavity.m_type = ZorFieldCond::GAS_CONVECTION;
	cavity.setFlag(ZorFieldCond::CONVECTION_X, true);
	std::vector<ZorFieldCond> conditions = {cavity};
	CaptureMessages messages;
	EXPECT_EQ(assign(g, materials, conditions), "");
	EXPECT_FALSE(conditions[0].m_gasConvectionModel.m_cavityElements.empty());

	// Repeating the last selection assigns Cavity a second time. Its model throws an
	// ARX::Exception, which assign would not catch, so assign_fc is called directly.
	g.assignments.m_selections.push_back(g.assignments.m_selections.back());
	try {
		assign_fc(g.assignments, conditions, g.cells, g.elements);
		ADD_FAILURE() << "no exception";
	}
	catch (ARX::Exception& ex) {
		EXPECT_NE(std::string(ex.what()).find("Field condition 'Cavity' is already used."), std::string::npos)
		    << ex.what();
	}
}

/*
 * Checks that ZorProject::setup_calculation turns a project read from a fixture file into a full
 * solver model. ProjectInTempDir writes the fixture text, with optional text replacements, into a
 * temporary folder and reads it back as a ZorProject. Model then passes its vectors to
 * setup_calculation in the order that call declares them. The tests then check several things:
 * which definitions are taken over and in what order, the pointer links between elements, sides
 * and conditions, the progress texts, and that a repeated set-up gives the same model. They also
 * cover the default and the failing output folder, and the exception stack each kind of bad input
 * ends with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"
#include "tests/model/outputs/ProjectTexts.h"
#include "model/basics/MaterialDescription.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/conditions/ZorContactCond.h"
#include "model/basics/ZorElement.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/conditions/ZorInitialCond.h"
#include "model/outputs/ZorOutputFile.h"
#include "model/outputs/ZorOutputFormat.h"
#include "model/outputs/ZorOutputGrid.h"
#include "model/project/ZorProject.h"
#include "model/basics/ZorSide.h"
#include "model/conditions/ZorWallData.h"

using testing_support::CaptureMessages;
using testing_support::projectText;
using testing_support::stack;
using testing_support::TempDir;
using testing_support::thrown;
using namespace ZORIVAN;

namespace {

// Root of the test data, set at build time; the materials directory of every fixture project is
// pointed below it.
const std::string DATA_DIR = ZORIVAN_TEST_DATA_DIR;

/// Everything the set-up fills.
struct Model {
	std::vector<MaterialDescription> materials;
	std::vector<ZorWallData> wallData;
	std::vector<ZorClimateCond> climateConds;
	std::vector<ZorBoundaryCond> boundaryConds;
	std::vector<ZorInitialCond> initialConds;
	std::vector<ZorFieldCond> fieldConds;
	std::vector<ZorContactCond> contactConds;
	std::vector<ZorOutputFormat> outputFormats;
	std::vector<ZorOutputFile> outputFiles;
	std::vector<ZorOutputGrid> outputGrids;
	std::vector<ZorElement> elements;
	std::vector<ZorSide> sides;
	// One row per side, indexed by the side's number; in the three-column fixture each row holds
	// 16 values.
	std::vector<std::vector<double>> contactTable;
	unsigned int bandWidth = 0;
	ARX::Path outputFolder;

	// Every member is handed over by reference, so a second call writes into vectors that are
	// already filled; SecondSetUpGivesTheSameModel relies on that.
	void setup(const ZorProject& project) {
		project.setup_calculation(materials, wallData, climateConds, boundaryConds, initialConds, fieldConds,
		                          contactConds, outputFormats, outputFiles, outputGrids, elements, sides,
		                          contactTable, bandWidth, outputFolder);
	}

	// Finds the element by its grid column and row with a linear search; a missing element is
	// recorded as a test failure.
	const ZorElement& at(int col, int row) const {
		auto it = std::find_if(elements.begin(), elements.end(),
		                       [&](const ZorElement& e) { return e.gridPos.x == col && e.gridPos.y == row; });
		EXPECT_NE(it, elements.end());
		return *it;
	}
};

/// A fixture project written into a temporary folder, with the materials
/// directory pointing at the test data and texts replaced as given.
struct ProjectInTempDir {
	TempDir dir;
	ZorProject project;

	// Each replacement changes only the first occurrence of its text. A text that is not found
	// fails the test and is skipped, so a stale replacement cannot silently leave the fixture
	// unchanged.
	ProjectInTempDir(const std::string& fixture,
	                 const std::vector<std::pair<std::string, std::string>>& replacements = {}) {
		std::string text = projectText(fixture);
		for (const auto& r : replacements) {
			std::size_t pos = text.find(r.first);
			EXPECT_NE(pos, std::string::npos) << r.first;
			if (pos != std::string::npos)
				text.replace(pos, r.first.size(), r.second);
		}
		// Prepended so the material files resolve from the test data wherever the test runs; the
		// file name wall.prj is what the default output folder wall.results is derived from.
		text = "[DIRECTORIES]\n  MATERIALS = " + DATA_DIR + "/materials\n" + text;
		dir.write("wall.prj", text);
		// Holds the messages of reading for this constructor only, so a capture made later by a
		// test sees just the set-up.
		CaptureMessages quiet;
		std::string error;
		// A non-zero return means the read failed; the error text is printed with the failure.
		EXPECT_EQ(project.read(dir / "wall.prj", error), 0) << error;
	}
};

// True only for a non-null pointer in the half-open range of the vector's storage; for a 3-element
// vector, data() + 3 is already outside, and an empty vector contains nothing.
template <typename T> bool pointsInto(const T* p, const std::vector<T>& v) {
	return p && !v.empty() && p >= v.data() && p < v.data() + v.size();
}

/// Null, or a pointer into the vector.
template <typename T> bool nullOrInto(const T* p, const std::vector<T>& v) { return !p || pointsInto(p, v); }

} // namespace

TEST(SolverSetupDriver, ThreeColumnWall) {
	ProjectInTempDir p("setup_three_columns.prj");
	Model m;
	CaptureMessages messages;
	m.setup(p.project);

	// Only what the assignments use, in project order.
	ASSERT_EQ(m.materials.size(), 2u);
	EXPECT_EQ(m.materials[0].name(), "Brick");
	EXPECT_EQ(m.materials[1].name(), "Wool");
	ASSERT_EQ(m.boundaryConds.size(), 3u);
	EXPECT_EQ(m.boundaryConds[0].m_name, "Outside");
	EXPECT_EQ(m.boundaryConds[1].m_name, "Solar");
	EXPECT_EQ(m.boundaryConds[2].m_name, "Inside");
	ASSERT_EQ(m.wallData.size(), 1u);
	EXPECT_EQ(m.wallData[0].name, "West wall");
	ASSERT_EQ(m.climateConds.size(), 4u);
	EXPECT_EQ(m.climateConds[0].m_name, "Outdoor air");
	EXPECT_EQ(m.climateConds[1].m_name, "Room");
	EXPECT_EQ(m.climateConds[2].m_name, "Sun");
	EXPECT_EQ(m.climateConds[3].m_name, "Salt share"); // named by a solution definition only
	ASSERT_EQ(m.initialConds.size(), 2u);
	EXPECT_EQ(m.initialConds[0].name, "Warm");
	EXPECT_EQ(m.initialConds[1].name, "Damp");
	ASSERT_EQ(m.contactConds.size(), 1u);
	EXPECT_EQ(m.contactConds[0].m_name, "Gap");

	// Without field conditions in the project: the automatic adsorption alone.
	ASSERT_EQ(m.fieldConds.size(), 1u);
	const ZorFieldCond& adsorption = m.fieldConds[0];
	EXPECT_EQ(adsorption.m_type, ZorFieldCond::VOCADSORPTION);
	EXPECT_EQ(adsorption.m_name, "");
	EXPECT_EQ(adsorption.m_para[ZorFieldCond::GAS2SOLID_TRANSFER_COEFF].name, "Automatic adsorption FC");
	EXPECT_DOUBLE_EQ(adsorption.m_para[ZorFieldCond::GAS2SOLID_TRANSFER_COEFF].value, 0.1);

	// Links between the conditions.
	EXPECT_EQ(m.boundaryConds[1].m_wallData, &m.wallData[0]);
	EXPECT_EQ(m.boundaryConds[0].m_ccPtr[ZorClimateCond::CC_TEMPER], &m.climateConds[0]);
	EXPECT_EQ(m.boundaryConds[2].m_ccPtr[ZorClimateCond::CC_TEMPER], &m.climateConds[1]);

	// Six elements of a region 3 wide and 2 high, numbered column by column.
	ASSERT_EQ(m.elements.size(), 6u);
	// Numbering runs column by column, two elements per column: column 0 gets 0 and 1, so (1,0)
	// gets 2. A horizontal neighbour is therefore 2 numbers away, which is the band width.
	EXPECT_EQ(m.bandWidth, 2u);
	EXPECT_EQ(m.at(1, 0).number, 2);
	EXPECT_EQ(m.at(0, 0).material, &m.materials[0].material());
	EXPECT_EQ(m.at(1, 1).material, &m.materials[1].material());
	EXPECT_EQ(m.at(2, 1).material, &m.materials[0].material());

	// The outside conditions sit on left faces without first element.
	const ZorBoundaryCond& outside = m.boundaryConds[0];
	const std::vector<const ZorBoundaryCond*> leftConds = {&outside, &m.boundaryConds[1]};
	for (int row = 0; row < 2; ++row) {
		const ZorElement& e = m.at(0, row);
		ASSERT_NE(e.sideLeft, nullptr);
		EXPECT_EQ(e.sideLeft->firstElement, nullptr);
		EXPECT_EQ(e.sideLeft->boundaryConds, leftConds);
	}
	EXPECT_EQ(outside.m_elementIndices, (std::vector<unsigned int>{0, 1}));
	// Two elements of 0.1 by 0.5 by 1.0, giving a total volume of 0.1.
	EXPECT_DOUBLE_EQ(outside.m_totalVolume, 2 * 0.1 * 0.5 * 1.0);

	// Both initial conditions, in assignment order.
	const std::vector<const ZorInitialCond*> ics = {&m.initialConds[0], &m.initialConds[1]};
	for (const ZorElement& e : m.elements)
		EXPECT_EQ(e.initialConds, ics);

	// The contact row of the face between wool and brick.
	const ZorSide& gap = *m.at(1, 0).sideRight;
	EXPECT_EQ(gap.contactConds, std::vector<const ZorContactCond*>{&m.contactConds[0]});
	std::vector<double> row(16, 0.0);
	row[ZorContactCond::HEATCONDRES] = 0.2;
	row[ZorContactCond::WATCONDRES] = 3e9;
	EXPECT_EQ(m.contactTable[static_cast<std::size_t>(gap.number)], row);
	EXPECT_EQ(m.contactTable[static_cast<std::size_t>(m.at(0, 0).sideRight->number)],
	          std::vector<double>(16, 0.0));

	// Outputs: the results folder is made, files keep their paths inside it.
	const std::string results = p.dir.path("results");
	EXPECT_EQ(m.outputFolder.str(), results);
	EXPECT_TRUE(m.outputFolder.isDirectory());
	EXPECT_TRUE(messages.contains("Creating output folder '" + results + "'\n", ARX::MSG_PROGRESS));
	ASSERT_EQ(m.outputFiles.size(), 2u);
	EXPECT_EQ(m.outputFiles[0].m_filePath.str(), results + "/temperature_wall.out");
	EXPECT_EQ(m.outputFiles[1].m_filePath.str(), results + "/heat_flux_inside.out");
	ASSERT_EQ(m.outputGrids.size(), 1u);
	EXPECT_EQ(m.outputGrids[0].m_name, "hourly");
	EXPECT_EQ(m.outputFiles[0].m_grid, &m.outputGrids[0]);
	EXPECT_EQ(m.outputFiles[1].m_grid, &m.outputGrids[0]);
	EXPECT_EQ(m.outputFormats.size(), 2u);
	// The first output file covers all six elements and the second covers two sides; both use the
	// single output grid.
	EXPECT_EQ(m.outputFiles[0].m_elements.size(), 6u);
	EXPECT_EQ(m.outputFiles[1].m_sides.size(), 2u);
}

// Only progress texts sent from setup_calculation itself are compared, in the order they are sent.
// The indentation level must be back at its starting value afterwards, so every indented step is
// closed again.
TEST(SolverSetupDriver, ProgressTextsIndentedAndInOrder) {
	ProjectInTempDir p("setup_three_columns.prj");
	Model m;
	CaptureMessages messages;
	const int before = messages.m_indentation;
	m.setup(p.project);
	EXPECT_EQ(messages.m_indentation, before);
	const std::vector<std::string> expected = {"Transferring materials and conditions\n",
	                                           "Creating element index matrix and selecting used elements\n",
	                                           "Numbering elements and creating vector with used elements\n",
	                                           "Elements numbered, number of elements: 6\n",
	                                           "Calculating element geometry\n",
	                                           "Grid width  (x-dimension) = 0.28 m\n",
	                                           "Grid height (y-dimension) = 1 m\n",
	                                           "Assigning materials\n",
	                                           "Assigning initial conditions\n",
	                                           "Assigning field conditions\n",
	                                           "Setting up horizontal sides matrix\n",
	                                           "Setting up vertical sides matrix\n",
	                                           "Assigning boundary conditions\n",
	                                           "Assigning contact conditions\n",
	                                           "Renumbering sides and creating final sides vector\n",
	                                           "Side vector created, number of sides: 11\n",
	                                           "Linking elements to sides\n",
	                                           "Creating output folder '" + p.dir.path("results") + "'\n",
	                                           "Setting up output grids\n",
	                                           "Assigning output ranges\n"};
	std::vector<std::string> progress;
	for (const auto& msg : messages.ofType(ARX::MSG_PROGRESS))
		if (msg.location == "[ZorProject::setup_calculation]")
			progress.push_back(msg.text);
	EXPECT_EQ(progress, expected);
}

// The third set-up runs on vectors filled by the second. The folder already exists, so it is not
// created again, and the automatic adsorption condition is not added a second time. Every vector
// must come out the same size as after a first set-up on empty vectors.
TEST(SolverSetupDriver, SecondSetUpGivesTheSameModel) {
	ProjectInTempDir p("setup_three_columns.prj");
	Model first, m;
	CaptureMessages messages;
	first.setup(p.project);
	m.setup(p.project);
	messages.clear();
	m.setup(p.project); // on filled vectors
	EXPECT_FALSE(messages.contains("Creating output folder", ARX::MSG_PROGRESS));
	EXPECT_EQ(m.materials.size(), first.materials.size());
	EXPECT_EQ(m.boundaryConds.size(), first.boundaryConds.size());
	EXPECT_EQ(m.fieldConds.size(), 1u);
	EXPECT_EQ(m.outputFiles.size(), first.outputFiles.size());
	EXPECT_EQ(m.outputGrids.size(), first.outputGrids.size());
	EXPECT_EQ(m.contactTable, first.contactTable);
	EXPECT_EQ(m.bandWidth, first.bandWidth);
	ASSERT_EQ(m.elements.size(), first.elements.size());
	ASSERT_EQ(m.sides.size(), first.sides.size());
	// Elements and sides are compared position by position, so the numbering order must also
	// repeat.
	for (std::size_t i = 0; i < m.elements.size(); ++i) {
		EXPECT_EQ(m.elements[i].gridPos.x, first.elements[i].gridPos.x);
		EXPECT_EQ(m.elements[i].gridPos.y, first.elements[i].gridPos.y);
		EXPECT_EQ(m.elements[i].volume, first.elements[i].volume);
		EXPECT_EQ(m.elements[i].initialConds.size(), first.elements[i].initialConds.size());
		EXPECT_EQ(m.elements[i].boundaryConds.size(), first.elements[i].boundaryConds.size());
	}
	for (std::size_t i = 0; i < m.sides.size(); ++i) {
		EXPECT_EQ(m.sides[i].gridPos.x, first.sides[i].gridPos.x);
		EXPECT_EQ(m.sides[i].area, first.sides[i].area);
		EXPECT_EQ(m.sides[i].boundaryConds.size(), first.sides[i].boundaryConds.size());
	}
	EXPECT_EQ(m.boundaryConds[0].m_elementIndices, first.boundaryConds[0].m_elementIndices);
}

// Every pointer held anywhere in the model must either be null (where that is allowed) or point
// into the model's own vectors. An element's and a side's number must equal its index.
TEST(SolverSetupDriver, EveryPointerOfTheModelPointsIntoItsVectors) {
	ProjectInTempDir p("setup_three_columns.prj");
	Model m;
	CaptureMessages messages;
	m.setup(p.project);
	for (std::size_t i = 0; i < m.elements.size(); ++i) {
		const ZorElement& e = m.elements[i];
		EXPECT_EQ(e.number, static_cast<int>(i));
		EXPECT_TRUE(std::any_of(m.materials.begin(), m.materials.end(),
		                        [&](const MaterialDescription& d) { return e.material == &d.material(); }));
		for (const ZorSide* s : {e.sideLeft, e.sideRight, e.sideTop, e.sideBottom})
			EXPECT_TRUE(nullOrInto(s, m.sides));
		for (const ZorInitialCond* c : e.initialConds)
			EXPECT_TRUE(pointsInto(c, m.initialConds));
		for (const ZorFieldCond* c : e.fieldConds)
			EXPECT_TRUE(pointsInto(c, m.fieldConds));
		for (const ZorBoundaryCond* c : e.boundaryConds)
			EXPECT_TRUE(pointsInto(c, m.boundaryConds));
	}
	for (std::size_t i = 0; i < m.sides.size(); ++i) {
		const ZorSide& s = m.sides[i];
		EXPECT_EQ(s.number, static_cast<int>(i));
		// A side without any element would belong to nothing.
		EXPECT_TRUE(s.firstElement || s.secondElement);
		for (const ZorElement* e : {s.firstElement, s.secondElement})
			EXPECT_TRUE(nullOrInto(e, m.elements));
		for (const ZorBoundaryCond* c : s.boundaryConds)
			EXPECT_TRUE(pointsInto(c, m.boundaryConds));
		for (const ZorContactCond* c : s.contactConds)
			EXPECT_TRUE(pointsInto(c, m.contactConds));
	}
	for (const ZorBoundaryCond& bc : m.boundaryConds) {
		EXPECT_TRUE(nullOrInto(bc.m_wallData, m.wallData));
		for (const ZorClimateCond* c : bc.m_ccPtr)
			EXPECT_TRUE(nullOrInto(c, m.climateConds));
	}
	for (const ZorFieldCond& fc : m.fieldConds) {
		// m_remoteCond is cast to a field condition pointer so it can be checked against the field
		// condition vector.
		EXPECT_TRUE(nullOrInto(static_cast<const ZorFieldCond*>(fc.m_remoteCond), m.fieldConds));
		for (const ZorClimateCond* c : fc.m_ccPtr)
			EXPECT_TRUE(nullOrInto(c, m.climateConds));
	}
	for (const ZorOutputFile& f : m.outputFiles) {
		EXPECT_TRUE(pointsInto(f.m_grid, m.outputGrids));
		EXPECT_TRUE(pointsInto(f.m_format, m.outputFormats));
		for (const ZorElement* e : f.m_elements)
			EXPECT_TRUE(pointsInto(e, m.elements));
		for (const ZorSide* s : f.m_sides)
			EXPECT_TRUE(pointsInto(s, m.sides));
	}
}

// Rotation-symmetric geometry. The used cells span columns 1 and 2 and rows 0 to 2, with empty
// columns on either side. Element volumes follow the radii: column 1 lies between 0.1 and 0.2 m,
// giving π(0.2² − 0.1²) = 0.03π, and column 2 lies between 0.2 and 0.3 m, giving 0.05π. The centre
// of column 1 is at 0.15 m, and its inner face has area 2π·0.1.
TEST(SolverSetupDriver, RotationSymmetricRingBetweenEmptyColumns) {
	ProjectInTempDir p("setup_rsym_ring.prj");
	Model m;
	CaptureMessages messages;
	m.setup(p.project);
	ASSERT_EQ(m.elements.size(), 6u);
	// 2 wide, 3 high: row by row, the empty border columns do not count.
	EXPECT_EQ(m.bandWidth, 2u);
	// Row-by-row numbering: row 0 holds columns 1 and 2 as 0 and 1, so the band width is the row
	// width of 2.
	EXPECT_EQ(m.at(2, 0).number, 1);
	const double pi = 3.14159265358979323846;
	EXPECT_DOUBLE_EQ(m.at(1, 0).volume, pi * (0.04 - 0.01));
	EXPECT_DOUBLE_EQ(m.at(2, 2).volume, pi * (0.09 - 0.04));
	EXPECT_DOUBLE_EQ(m.at(1, 1).xCenter, 0.15);
	// The inner face of the ring, on a cylinder of radius 0.1 m.
	EXPECT_NEAR(m.at(1, 0).sideLeft->area, 2 * pi * 0.1, 1e-10);
	// No side is made toward the empty border column.
	EXPECT_EQ(m.at(2, 0).sideRight, nullptr);
	EXPECT_EQ(m.outputFolder.str(), p.dir.path("ring results"));
	EXPECT_TRUE(m.outputFolder.isDirectory());
}

TEST(SolverSetupDriver, DefaultOutputFolderIsNamedAfterTheProject) {
	// Removing the OUTPUT_FOLDER line makes the set-up fall back to the project file name plus
	// ".results".
	ProjectInTempDir p("setup_three_columns.prj", {{"    OUTPUT_FOLDER = $(PROJECT_DIR)/results\n", ""}});
	Model m;
	CaptureMessages messages;
	m.setup(p.project);
	EXPECT_EQ(m.outputFolder.str(), p.dir.path("wall.results"));
	EXPECT_TRUE(m.outputFolder.isDirectory());
	EXPECT_EQ(m.outputFiles[0].m_filePath.str(), p.dir.path("wall.results/temperature_wall.out"));
}

// Each case edits the fixture and expects set-up to throw. The exception stack ends with the
// generic set-up text and its location is setup_calculation. The errors listed are those reported
// as messages before the throw, and the indentation must be restored even on failure.
TEST(SolverSetupDriver, FailuresEndInTheSetUpText) {
	const std::string wrapped = "Error during project setup for calculation!";
	struct Case {
		const char* what;
		std::vector<std::pair<std::string, std::string>> replacements;
		std::vector<std::string> stack;
		std::vector<std::string> errors; // reported before
	} cases[] = {
	    {"misspelt material",
	     {{"    RANGE = 0 0 2 1\n    NAME = Brick", "    RANGE = 0 0 2 1\n    NAME = Brik"}},
	     {"Error in material assignment!", wrapped},
	     {"[mark_used]  Invalid assignment 'Brik' with type 'MATERIAL'. Check the ID names of your "
	      "assignments!"}},
	    {"only VOID",
	     {{"    RANGE = 0 0 2 1\n    NAME = Brick", "    RANGE = 0 0 2 1\n    NAME = VOID"},
	      {"    RANGE = 1 0 1 1\n    NAME = Wool", "    RANGE = 1 0 1 1\n    NAME = VOID"}},
	     {"No materials assigned to the construction grid!", wrapped},
	     {}},
	    {"two used boundary conditions of one name",
	     {{"      NAME = Unused exchange  ; no exchange coefficient, never checked", "      NAME = Inside"}},
	     {"Error in boundary condition assignment!", wrapped},
	     {"[mark_used]  Ambiguous assignment 'Inside' with type 'BOUNDARYCOND'. Check whether there are "
	      "multiple "
	      "definitions (materials, conditions, etc.) of the same identification name!"}},
	    {"range outside the grid",
	     {{"    RANGE = 2 0 2 1\n    NAME = Inside", "    RANGE = 2 0 3 1\n    NAME = Inside"}},
	     {"Invalid range in assignment, range was: 2 0 3 1!", wrapped},
	     {}},
	    {"undefined output format",
	     {{"      OUTPUT_FORMAT = heat flux\n", "      OUTPUT_FORMAT = X\n"}},
	     {"Output format 'X' used by output file 'heat_flux_inside.out' is not defined!", wrapped},
	     {}},
	    {"contact condition at the grid edge",
	     {{"    RANGE = 1 0 1 1\n    NAME = Gap\n    LOCATION = RIGHT",
	       "    RANGE = 1 0 1 1\n    NAME = Gap\n    LOCATION = TOP"}},
	     {"Error while assigning contact condition 'Gap'. Reason : On side is at boundary! Contact condition "
	      "must be "
	      "between material layers!",
	      wrapped},
	     {}},
	    {"solution definition naming a temperature",
	     {{"      PERCENTAGE = Salt share", "      PERCENTAGE = Room"}},
	     {"Climate condition with name 'Room' should have type PERCENTAGE.",
	      "Wrong climate condition assignment in solution definition!", wrapped},
	     {}},
	    {"missing wall data",
	     {{"      WALLDATA = West wall", "      WALLDATA = East wall"}},
	     {"Wrong wall data assignment in boundary condition!", wrapped},
	     {"Wall data with id name 'East wall' referred from boundary condition 'Solar' does not exist!"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ProjectInTempDir p("setup_three_columns.prj", c.replacements);
		Model m;
		CaptureMessages messages;
		const int before = messages.m_indentation;
		// thrown runs the set-up and hands back the ARX::Exception it throws.
		ARX::Exception ex = thrown([&] { m.setup(p.project); });
		EXPECT_EQ(stack(ex), c.stack);
		EXPECT_EQ(ex.location(), "[ZorProject::setup_calculation]");
		EXPECT_EQ(messages.texts(ARX::MSG_ERROR), c.errors);
		EXPECT_EQ(messages.m_indentation, before);
	}
}

// A plain file at the output folder's path makes creating the folder fail, and the set-up wraps
// that failure in its own text.
TEST(SolverSetupDriver, OutputFolderThatIsAFile) {
	ProjectInTempDir p("setup_three_columns.prj");
	p.dir.write("results", "not a folder");
	Model m;
	CaptureMessages messages;
	ARX::Exception ex = thrown([&] { m.setup(p.project); });
	EXPECT_EQ(stack(ex),
	          (std::vector<std::string>{"Couldn't create output directory '" + p.dir.path("results") +
	                                        "'. A file with this path exists already.",
	                                    "Error during project setup for calculation!"}));
}

TEST(SolverSetupDriver, StandardExceptionsAreReportedAndReplaced) {
	// A used contact condition without its exchange coefficient: its check
	// throws a standard exception, whose text is reported, not stacked.
	ProjectInTempDir p("setup_three_columns.prj", {{"    RANGE = 1 0 1 1\n    NAME = Gap",
	                                                "    RANGE = 1 0 1 1\n    NAME = Unused contact"}});
	Model m;
	CaptureMessages messages;
	ARX::Exception ex = thrown([&] { m.setup(p.project); });
	// Only the generic text is stacked; the standard exception's text appears as the last error
	// message, reported from setup_calculation with verbosity level -1.
	EXPECT_EQ(stack(ex), std::vector<std::string>{"Error during project setup for calculation!"});
	std::vector<std::string> errors = messages.texts(ARX::MSG_ERROR);
	ASSERT_FALSE(errors.empty());
	EXPECT_EQ(messages.ofType(ARX::MSG_ERROR).back().location, "[ZorProject::setup_calculation]");
	EXPECT_EQ(messages.ofType(ARX::MSG_ERROR).back().verbosityLevel, -1);
}

TEST(SolverSetupDriver, RemoteEnergySourceWithoutRemoteConditionIsRefused) {
	// Defines a REMENESOUR field condition named Pipe with no REMOTE_COND, and assigns it to
	// column 0 ahead of all other selections. Only the key parts of the first stack text are
	// checked, not its exact wording.
	ProjectInTempDir p(
	    "setup_three_columns.prj",
	    {{"  [CONTACT_CONDITIONS]\n", "  [FIELD_CONDITIONS]\n    [FIELD_COND]\n      TYPE = REMENESOUR\n"
	                                  "      NAME = Pipe\n      FLUID_CAPACITY = 4.2e6 J/m3K\n"
	                                  "  [CONTACT_CONDITIONS]\n"},
	     {"[ASSIGNMENTS]\n", "[ASSIGNMENTS]\n  [SELECTION]\n    TYPE = FIELDCOND\n    RANGE = 0 0 0 1\n"
	                         "    NAME = Pipe\n"}});
	Model m;
	CaptureMessages messages;
	ARX::Exception ex = thrown([&] { m.setup(p.project); });
	std::vector<std::string> texts = stack(ex);
	ASSERT_EQ(texts.size(), 2u) << ex.msgStack();
	EXPECT_NE(texts[0].find("Field condition 'Pipe'"), std::string::npos) << texts[0];
	EXPECT_NE(texts[0].find("REMOTE_COND"), std::string::npos) << texts[0];
	EXPECT_EQ(texts[1], "Error during project setup for calculation!");
}

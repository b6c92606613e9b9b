/*
 * Checks that ZorProject::removeUnused drops materials, conditions and output entries that no
 * assignment uses, and keeps the rest in order. inventory turns the ten lists into one vector of
 * name strings, so a whole project state can be compared at once. readFixture loads a project from
 * the fixture folder, and removeAssignment deletes selections before a second pass. The tests
 * cover a fully used project that stays unchanged, unused entries of every kind being removed, and
 * a bad assignment making each phase throw while earlier phases keep what they removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/project/WallProject.h"
#include "model/project/ZorProject.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using testing_support::CaptureMessages;
using testing_support::thrown;
using namespace ZORIVAN;

namespace {

// Expected location of both the thrown exception and the logged error in the failure cases.
const char* const LOCATION = "[ZorProject::removeUnused]";

/// The names of every list that the removal works on, one line per list.
std::vector<std::string> inventory(const ZorProject& p) {
	// Each name is followed by ';', so an empty list gives "" and the materials Brick and Plaster
	// give "Brick;Plaster;".
	auto join = [](auto const& list, auto name) {
		std::string text;
		for (const auto& e : list)
			text += name(e) + ";";
		return text;
	};
	const ZorConditions& c = p.m_conditions;
	// The order here sets the indices the tests use: 0 materials, 2 climate, 3 boundary, 5 field,
	// 7 output files, 8 formats and 9 grids.
	return {
	    join(p.m_materials.m_materials, [](const MaterialDescription& m) { return m.name(); }),
	    join(c.m_wallData, [](const ZorWallData& w) { return w.name; }),
	    join(c.m_climateConds, [](const ZorClimateCond& e) { return e.m_name; }),
	    join(c.m_boundaryConds, [](const ZorBoundaryCond& e) { return e.m_name; }),
	    join(c.m_initialConds, [](const ZorInitialCond& e) { return e.name; }),
	    join(c.m_fieldConds, [](const ZorFieldCond& e) { return e.m_name; }),
	    join(c.m_contactConds, [](const ZorContactCond& e) { return e.m_name; }),
	    join(p.m_outputs.m_outputFiles, [](const ZorOutputFile& e) { return e.m_name; }),
	    join(p.m_outputs.m_outputFormats, [](const ZorOutputFormat& e) { return e.m_name; }),
	    join(p.m_outputs.m_outputGrids, [](const ZorOutputGrid& e) { return e.m_name; }),
	};
}

/// A project of the fixture folder, read.
void readFixture(ZorProject& project, const std::string& file) {
	// Keeps read's messages off the console and joins its errors into the failure text.
	CaptureMessages quiet;
	std::string error;
	// A fatal assertion in this void helper returns only from the helper, so the calling test
	// keeps running on a failed read.
	ASSERT_EQ(project.read(testing_support::projectFixtureDir() / file, error), 0)
	    << quiet.joined(ARX::MSG_ERROR);
}

// Removes every selection that matches both type and name, and none if nothing matches.
void removeAssignment(ZorProject& project, ZorSelection::assignment_t type, const std::string& name) {
	project.m_assignments.m_selections.remove_if(
	    [&](const ZorSelection& s) { return s.type == type && s.name == name; });
}

} // namespace

TEST(ZorProjectRemoveUnused, FullyUsedProjectKeepsEverythingInOrder) {
	ZorProject project;
	readFixture(project, "wall.prj");
	const std::vector<std::string> before = inventory(project);
	CaptureMessages capture;
	project.removeUnused();
	EXPECT_EQ(inventory(project), before);
	// Shows the snapshot holds real names, so the equality above is not two empty lists.
	EXPECT_EQ(before[0], "Clay brick;Lime plaster;");
	EXPECT_TRUE(capture.ofType(ARX::MSG_ERROR).empty());
}

TEST(ZorProjectRemoveUnused, UnusedEntriesOfEveryKindGo) {
	ZorProject project;
	readFixture(project, "unused_entries.prj");
	project.removeUnused();
	EXPECT_EQ(inventory(project), (std::vector<std::string>{
	                                  "Brick;Plaster;",
	                                  // named only by a removed boundary condition
	                                  "South wall;",
	                                  // Cellar and Pipe water went with their conditions; the
	                                  // solution definition keeps its percentage
	                                  "Outdoor air;Salt share;Room;",
	                                  "Outside;Inside;",
	                                  "Warm;",
	                                  "Rain leak;",
	                                  "Gap;",
	                                  "temperature.out;",
	                                  "temperature;",
	                                  // no file names UPDATE_GRID, yet it stays while a file does
	                                  "UPDATE_GRID;hourly;",
	                              }));
	// One solution definition is still present after the first pass.
	EXPECT_EQ(project.m_conditions.m_solutionDefs.size(), 1u);
	EXPECT_EQ(project.m_assignments.m_selections.size(), 8u);

	// a second call sees what changed since: flags of the first do not count
	removeAssignment(project, ZorSelection::FIELDCOND, "Rain leak");
	removeAssignment(project, ZorSelection::FIELDOUTPUT, "temperature.out");
	project.removeUnused();
	const std::vector<std::string> after = inventory(project);
	EXPECT_EQ(after[5], "");
	// Room stays for the inside boundary condition
	EXPECT_EQ(after[2], "Outdoor air;Salt share;Room;");
	// without any output file no format and no grid remain, UPDATE_GRID included
	EXPECT_EQ(after[7], "");
	EXPECT_EQ(after[8], "");
	EXPECT_EQ(after[9], "");
}

TEST(ZorProjectRemoveUnused, EachPhaseFailsOnItsOwnAssignments) {
	struct Case {
		ZorSelection::assignment_t type;
		std::string cause;
		std::string message;
		std::vector<std::string> remaining; ///< materials, boundary conditions, output files
	};
	// Each case adds an assignment named "Nowhere" of one type. The remaining lists show how far
	// pruning got before the throw: nothing for MATERIAL, unused materials for BOUNDARYCOND, and
	// unused conditions as well for FLUXOUTPUT, where Cellar side is gone.
	const std::vector<Case> cases = {
	    {ZorSelection::MATERIAL,
	     "[mark_used]  Invalid assignment 'Nowhere' with type 'MATERIAL'. Check the ID names of your assignments!",
	     "Error in material assignment!",
	     {"Unused brick;Brick;Plaster;", "Cellar side;Outside;Inside;", "humidity_daily.out;temperature.out;"}},
	    // the unused materials are gone already, the conditions untouched
	    {ZorSelection::BOUNDARYCOND,
	     "[mark_used]  Invalid assignment 'Nowhere' with type 'BOUNDARYCOND'. Check the ID names of your "
	     "assignments!",
	     "Error in condition assignments!",
	     {"Brick;Plaster;", "Cellar side;Outside;Inside;", "humidity_daily.out;temperature.out;"}},
	    {ZorSelection::FLUXOUTPUT,
	     "[mark_used]  Invalid assignment 'Nowhere' with type 'FLUXOUTPUT'. Check the ID names of your "
	     "assignments!",
	     "Error in output file assignments!",
	     {"Brick;Plaster;", "Outside;Inside;", "humidity_daily.out;temperature.out;"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.message);
		ZorProject project;
		readFixture(project, "unused_entries.prj");
		ZorSelection undefined;
		undefined.type = c.type;
		undefined.name = "Nowhere";
		// A range and a side are set, so the unknown name is what the phase reports.
		undefined.range = {0, 0, 0, 0};
		undefined.location.set(ZorSelection::LEFT);
		project.m_assignments.m_selections.push_back(undefined);

		CaptureMessages capture;
		const ARX::Exception ex = thrown([&] { project.removeUnused(); });
		// The exception carries only the phase's message, and the cause goes to the log as one
		// error at verbosity -1.
		EXPECT_EQ(testing_support::stack(ex), std::vector<std::string>{c.message});
		EXPECT_EQ(ex.location(), LOCATION);
		const std::vector<testing_support::CapturedMessage> errors = capture.ofType(ARX::MSG_ERROR);
		ASSERT_EQ(errors.size(), 1u);
		EXPECT_EQ(errors[0].text, c.cause);
		EXPECT_EQ(errors[0].location, LOCATION);
		EXPECT_EQ(errors[0].verbosityLevel, -1);
		const std::vector<std::string> now = inventory(project);
		EXPECT_EQ((std::vector<std::string>{now[0], now[3], now[7]}), c.remaining);
	}
}

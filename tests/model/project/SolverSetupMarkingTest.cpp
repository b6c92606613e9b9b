/*
 * Tests the mark_used family, which sets the used flag of materials, conditions, output files,
 * wall data and climate conditions named by assignments or by boundary conditions. Assignments are
 * built from text, one selection per kind and name, and the helpers give each object only a name.
 * The generic mark_used takes the selection type as a template argument and accepts vectors as
 * well as lists. An unknown name, or a used name defined twice, raises std::runtime_error. A
 * missing wall data or climate reference raises ARX::Exception with a location.
 */
#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/Thrown.h"
#include "model/basics/MaterialDescription.h"
#include "model/outputs/ZorAssignments.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/conditions/ZorInitialCond.h"
#include "model/outputs/ZorOutputFile.h"
#include "model/conditions/ZorWallData.h"
#include "model/project/zorivan_solver_setup.h"

using testing_support::thrown;
using namespace ZORIVAN;

namespace {

// Writes one [SELECTION] block per pair, all with the range 0 0 0 0, and reads them into a
// ZorAssignments.
ZorAssignments assignments(const std::vector<std::pair<std::string, std::string>>& kindAndName) {
	std::string text;
	for (const auto& a : kindAndName)
		text += "[SELECTION]\n  TYPE = " + a.first + "\n  RANGE = 0 0 0 0\n  NAME = " + a.second + "\n\n";
	ZorAssignments list;
	list.read(text);
	return list;
}

MaterialDescription material(const std::string& name) {
	MaterialDescription m;
	m.setName(name);
	return m;
}

ZorBoundaryCond boundaryCond(const std::string& name) {
	ZorBoundaryCond bc;
	bc.m_name = name;
	return bc;
}

ZorClimateCond climateCond(const std::string& name) {
	ZorClimateCond cc;
	cc.m_name = name;
	return cc;
}

/// Text of the std::runtime_error that f throws.
template <typename F> std::string runtimeError(F f) {
	// Exceptions of other types pass through. If nothing is thrown, the helper records a test
	// failure.
	try {
		f();
	}
	catch (std::runtime_error& ex) {
		return ex.what();
	}
	ADD_FAILURE() << "no std::runtime_error thrown";
	return "";
}

} // namespace

TEST(SolverSetupMarking, MaterialsNamedByAssignmentsAreMarked) {
	std::vector<MaterialDescription> materials = {material("Brick"), material("Wool"), material("Board")};
	// Only MATERIAL selections mark materials. The INITIALCOND selection named Brick leaves Brick
	// unmarked, and VOID raises no error.
	mark_used_mat(assignments({{"MATERIAL", "Wool"}, {"MATERIAL", "VOID"}, {"INITIALCOND", "Brick"}}),
	              materials);
	EXPECT_FALSE(materials[0].isUsed());
	EXPECT_TRUE(materials[1].isUsed());
	EXPECT_FALSE(materials[2].isUsed());
}

TEST(SolverSetupMarking, UnknownAndDoubledNamesFail) {
	std::vector<MaterialDescription> materials = {material("Brick")};
	EXPECT_EQ(runtimeError([&] {
		          mark_used_mat(assignments({{"MATERIAL", "Brik"}}), materials);
	          }),
	          "[mark_used]  Invalid assignment 'Brik' with type 'MATERIAL'. Check the ID names of your "
	          "assignments!");

	// The used name Outside appears twice, and finding its second entry raises the ambiguity
	// error.
	std::list<ZorBoundaryCond> conditions = {boundaryCond("Outside"), boundaryCond("Inside"),
	                                         boundaryCond("Outside")};
	auto used = assignments({{"BOUNDARYCOND", "Outside"}});
	EXPECT_EQ(runtimeError([&] { mark_used<ZorBoundaryCond, ZorSelection::BOUNDARYCOND>(used, conditions); }),
	          "[mark_used]  Ambiguous assignment 'Outside' with type 'BOUNDARYCOND'. Check whether there are "
	          "multiple "
	          "definitions (materials, conditions, etc.) of the same identification name!");
	// The first of the two is marked before the second is found.
	EXPECT_TRUE(conditions.front().m_used);

	// Doubled names that nothing uses are not looked at.
	std::vector<ZorBoundaryCond> copies(conditions.begin(), conditions.end());
	// The flags are reset because the copies carry the marks from the failed call above.
	for (ZorBoundaryCond& bc : copies)
		bc.m_used = false;
	mark_used<ZorBoundaryCond, ZorSelection::BOUNDARYCOND>(assignments({{"BOUNDARYCOND", "Inside"}}), copies);
	EXPECT_FALSE(copies[0].m_used);
	EXPECT_TRUE(copies[1].m_used);
	EXPECT_FALSE(copies[2].m_used);

	// "VOID" is a name like any other for conditions.
	EXPECT_EQ(runtimeError([&] {
		          mark_used<ZorBoundaryCond, ZorSelection::BOUNDARYCOND>(
		              assignments({{"BOUNDARYCOND", "VOID"}}), copies);
	          }),
	          "[mark_used]  Invalid assignment 'VOID' with type 'BOUNDARYCOND'. Check the ID names of your "
	          "assignments!");
}

TEST(SolverSetupMarking, OutputFilesAreMarkedByBothOutputKinds) {
	std::vector<ZorOutputFile> files(3);
	files[0].m_name = "t.out";
	files[1].m_name = "q.out";
	files[2].m_name = "unused.out";
	auto list = assignments({{"FIELDOUTPUT", "t.out"}, {"FLUXOUTPUT", "q.out"}});
	// Each pass marks only files named by selections of its own kind, so q.out, named by
	// FLUXOUTPUT, stays unmarked after the FIELDOUTPUT pass.
	mark_used<ZorOutputFile, ZorSelection::FIELDOUTPUT>(list, files);
	EXPECT_TRUE(files[0].m_used);
	EXPECT_FALSE(files[1].m_used);
	mark_used<ZorOutputFile, ZorSelection::FLUXOUTPUT>(list, files);
	EXPECT_TRUE(files[1].m_used);
	// unused.out is named by no selection.
	EXPECT_FALSE(files[2].m_used);
}

TEST(SolverSetupMarking, InitialConditionsInListForm) {
	std::list<ZorInitialCond> conditions(2);
	conditions.front().name = "Warm";
	conditions.back().name = "Wet";
	// ZorInitialCond keeps its name and flag in fields called name and used, and here it sits in a
	// std::list.
	mark_used<ZorInitialCond, ZorSelection::INITIALCOND>(assignments({{"INITIALCOND", "Wet"}}), conditions);
	EXPECT_FALSE(conditions.front().used);
	EXPECT_TRUE(conditions.back().used);
}

TEST(SolverSetupMarking, WallDataAndClimateByReference) {
	std::vector<ZorBoundaryCond> conditions = {boundaryCond("Outside"), boundaryCond("Inside")};
	conditions[0].m_idNames[ZorBoundaryCond::ID_WALLDATA] = "South wall";
	conditions[0].m_ccNames[ZorClimateCond::CC_TEMPER] = "Outdoor air";
	conditions[1].m_ccNames[ZorClimateCond::CC_TEMPER] = "Room";

	std::vector<ZorWallData> walls(2);
	walls[0].name = "North wall";
	walls[1].name = "South wall";
	// Wall data are found through the ID_WALLDATA entry of each boundary condition.
	mark_used_wd(conditions, walls);
	EXPECT_FALSE(walls[0].used);
	EXPECT_TRUE(walls[1].used);

	// Two climate conditions of one name: the first is marked, no error.
	std::vector<ZorClimateCond> climate = {climateCond("Room"), climateCond("Outdoor air"),
	                                       climateCond("Room"), climateCond("Spare")};
	// Climate conditions are found through the CC_TEMPER names of both boundary conditions. The
	// doubled Room is matched only at its first entry.
	mark_used_cc(conditions, climate);
	EXPECT_TRUE(climate[0].m_used);
	EXPECT_TRUE(climate[1].m_used);
	EXPECT_FALSE(climate[2].m_used);
	EXPECT_FALSE(climate[3].m_used);

	// With South wall removed, the reference from Outside cannot be resolved.
	walls.pop_back();
	ARX::Exception ex = thrown([&] { mark_used_wd(conditions, walls); });
	EXPECT_STREQ(ex.what(),
	             "Wall data with id name 'South wall' referred from boundary condition 'Outside' does not "
	             "exist!");
	EXPECT_EQ(ex.location(), "[mark_used_wd]");

	std::list<ZorBoundaryCond> listed(conditions.begin(), conditions.end());
	std::list<ZorClimateCond> outdoorOnly = {climateCond("Outdoor air")};
	// List forms of both containers are used. Outdoor air resolves, so the error names Room,
	// referred to from Inside.
	ex = thrown([&] { mark_used_cc(listed, outdoorOnly); });
	EXPECT_STREQ(ex.what(),
	             "Climate condition with id name 'Room' referred from boundary condition 'Inside' does not "
	             "exist!");
	EXPECT_EQ(ex.location(), "[mark_used_cc]");
}

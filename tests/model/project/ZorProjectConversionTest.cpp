/*
 * Tests Z5toZ6Conversion on a version-5 corner project read from a temporary copy of the fixture
 * folder. SetUp reads the project and clears the captured messages, so tests see only what the
 * conversion reports. convert sets the target folder, the materials and climate_data subfolders,
 * whether local copies are made and whether missing materials are ignored. Tests then check the
 * converted materials, assignments, discretisation, outputs, schedules, boundary names and
 * interfaces. The error tests also check that exceptions carry LOCATION.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/model/project/WallProject.h"
#include "mm/MM_Material.h"
#include "model/project/ZorProject.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using testing_support::CaptureMessages;
using testing_support::TempDir;
using testing_support::thrown;
using namespace ZORIVAN;

namespace {

// The location expected on the conversion's progress messages and exceptions.
const char* const LOCATION = "[Project::Z5toZ6Conversion]";

/// The version-5 corner project, copied into a temporary folder (the
/// converted project's folder) and read.
class CornerConversion : public ::testing::Test {
protected:
	void SetUp() override {
		ARX::Path::copy(testing_support::projectFixtureDir() / "version5", dir.path());
		std::string error;
		// read must return 0; on failure the captured error texts are printed.
		ASSERT_EQ(project.read(dir.path() / "corner_v5.prj", error), 0) << capture.joined(ARX::MSG_ERROR);
		// Drops the messages of reading, so each test sees only the conversion's messages.
		capture.clear();
	}

	void convert(bool copyLocalFiles, bool ignoreMissingMaterials = false) {
		// The converted project is written into the same folder it was read from.
		project.Z5toZ6Conversion(dir.path(), copyLocalFiles, ARX::Path("materials"), ARX::Path("climate_data"),
		                         ignoreMissingMaterials);
	}

	const MaterialDescription& material(unsigned int i) const { return project.m_materials.m_materials.at(i); }
	const ZorSelection& selection(unsigned int i) const {
		// Selections are reached by position with std::next.
		return *std::next(project.m_assignments.m_selections.begin(), i);
	}
	std::vector<std::string> boundaryNames() const {
		std::vector<std::string> names;
		for (const ZorBoundaryCond& bc : project.m_conditions.m_boundaryConds)
			names.push_back(bc.m_name);
		return names;
	}
	/// Progress texts of the conversion's own location.
	std::vector<std::string> progressTexts(const std::string& location) const {
		std::vector<std::string> texts;
		for (const auto& m : capture.ofType(ARX::MSG_PROGRESS))
			if (m.location == location)
				texts.push_back(m.text);
		return texts;
	}

	TempDir dir;
	CaptureMessages capture;
	ZorProject project;
};

} // namespace

TEST_F(CornerConversion, MaterialsBecomeNumberedLocalFiles) {
	// Without local copies, project and .mat materials are written as numbered .m6 files in
	// materials/, with IDs counting up from 16777216 in material order.
	convert(false);

	struct Expected {
		std::string reference;
		unsigned int id;
	};
	const std::vector<Expected> expected = {
	    {"${Project Directory}/materials/Clay_Brick_16777216.m6", 16777216},
	    {"${Project Directory}/materials/Lime_16777217.m6", 16777217},
	    // a database material with an ID stays in the database
	    {"${Material Database}/Brick_42.m6", 42},
	    // an older ".mat" file is always copied and numbered
	    {"${Project Directory}/materials/Lime_plaster_16777218.m6", 16777218},
	    // a name with directory parts stays inside the folder
	    {"${Project Directory}/materials/.._.._x_16777219.m6", 16777219},
	};
	ASSERT_EQ(project.m_materials.m_materials.size(), expected.size());
	for (unsigned int i = 0; i < expected.size(); ++i) {
		SCOPED_TRACE(expected[i].reference);
		EXPECT_EQ(material(i).filename().str(), expected[i].reference);
		EXPECT_EQ(material(i).referenceState(), MaterialDescription::REF_EXTERNAL);
		EXPECT_EQ(material(i).material().m_id, expected[i].id);
		// The database material keeps ID 42, and no local file is written for it.
		if (expected[i].id == 42)
			continue;
		// the written file carries the ID in its name and reads back
		const std::string fileName = ARX::Path(expected[i].reference).filename().str();
		const ARX::Path file = dir.path() / "materials" / fileName;
		ASSERT_TRUE(file.isFile());
		MM::Material back;
		back.read(file);
		EXPECT_EQ(back.m_id, expected[i].id);
	}
	EXPECT_FALSE((dir.path() / "materials/Brick_42.m6").exists());
	// The ../.. parts were folded into the file name, so nothing was written beside the folder.
	EXPECT_FALSE(ARX::Path(dir.path().parentPath() / "x_16777219.m6").exists());
	// The density of the converted .mat material, 1600, survives conversion.
	EXPECT_NEAR(material(3).material().m_paraStorage[MM::Material::MP_RHO].value, 1600, 1e-9);

	// Only the header and the database reference mapping are progress texts of LOCATION.
	EXPECT_EQ(progressTexts(LOCATION),
	          (std::vector<std::string>{".Z5 -> Z6 Conversion\n", "    .Material reference: '$(MATERIALS_DIR)/Brick_42.m6'\n"
	                                    "     --> '${Material Database}/Brick_42.m6'\n"}));

	// material assignments carry the IDs; "VOID" needs no material
	const std::vector<unsigned int> ids = {16777218, 16777216, 16777217, static_cast<unsigned int>(-1)};
	// The first four selections are the MATERIAL ones. VOID has id -1 cast to unsigned, the
	// largest unsigned value.
	for (unsigned int i = 0; i < ids.size(); ++i) {
		SCOPED_TRACE(selection(i).name);
		EXPECT_EQ(selection(i).type, ZorSelection::MATERIAL);
		EXPECT_EQ(selection(i).id, ids[i]);
	}
	EXPECT_EQ(selection(3).name, "VOID");

	// climate data stay where they are, referenced without placeholder
	EXPECT_EQ(project.m_conditions.m_climateConds.front().m_filename, dir.path() / "climate/outdoor.ccd");
	// No climate_data folder is made without local copies.
	EXPECT_FALSE((dir.path() / "climate_data").exists());
	EXPECT_EQ(project.m_placeholders.projectDir(), dir.path());
}

TEST_F(CornerConversion, LocalCopiesOfEveryFile) {
	// With local copies, the database material and the climate file are copied as well.
	convert(true);
	EXPECT_EQ(material(2).filename().str(), "${Project Directory}/materials/Brick_42.m6");
	EXPECT_EQ(material(2).material().m_id, 42u);
	MM::Material back;
	back.read(dir.path() / "materials/Brick_42.m6");
	EXPECT_EQ(back.m_id, 42u);
	// The copy keeps the material's English name as well as its ID.
	EXPECT_EQ(back.m_identification.m_name.string("en", false), "Solid brick");
	EXPECT_EQ(material(3).filename().str(), "${Project Directory}/materials/Lime_plaster_16777218.m6");

	EXPECT_EQ(project.m_conditions.m_climateConds.front().m_filename.str(),
	          "${Project Directory}/climate_data/outdoor.ccd");
	// The climate copy matches the original byte for byte.
	EXPECT_EQ(testing_support::fileBytes(dir.path() / "climate_data/outdoor.ccd"),
	          testing_support::fileBytes(dir.path() / "climate/outdoor.ccd"));
}

TEST_F(CornerConversion, SidesRowsOutputsCommentAndSettings) {
	convert(false);

	// LEFT RIGHT: LEFT in place, RIGHT at the end, before the interface assignments
	EXPECT_EQ(selection(4).location.to_ulong(), 2u);
	EXPECT_EQ(selection(5).location.to_ulong(), 2u);
	EXPECT_EQ(selection(10).location.to_ulong(), 4u);
	EXPECT_EQ(selection(11).location.to_ulong(), 4u);
	// The appended RIGHT selections keep their condition types: VAPDIFF first, then HEATCOND.
	EXPECT_EQ(selection(10).conditionType, "VAPDIFF");
	EXPECT_EQ(selection(11).conditionType, "HEATCOND");
	EXPECT_EQ(selection(10).range.left, 0);

	// rows count from the bottom now
	EXPECT_EQ(project.m_disc.ySteps.m_data, (std::vector<double>{0.4, 0.3, 0.2, 0.1}));
	// The expected top and bottom rows of the first six selections after the row order is flipped.
	const std::vector<std::pair<int, int>> rows = {{0, 3}, {0, 3}, {2, 3}, {0, 1}, {2, 3}, {2, 3}};
	for (unsigned int i = 0; i < rows.size(); ++i) {
		SCOPED_TRACE(i);
		EXPECT_EQ(selection(i).range.top, rows[i].first);
		EXPECT_EQ(selection(i).range.bottom, rows[i].second);
	}

	// output names without extension, in the assignments and the files alike
	EXPECT_EQ(selection(8).name, "corner_temperature");
	EXPECT_EQ(selection(9).name, "no_extension");
	EXPECT_EQ(project.m_outputs.m_outputFiles.front().m_name, "corner_temperature");
	EXPECT_EQ(project.m_outputs.m_outputFiles.back().m_name, "no_extension");

	// the copied directory settings leave the comment
	EXPECT_EQ(project.m_comment, "Outer wall corner, brick with lime plaster.\nChecked against the site survey.");

	// Init values keep their names and units after conversion: longitude 13 Deg, height 100 m,
	// default temperature 15 C with C as display unit, and default humidity 60 %.
	const ZorInit& init = project.m_init;
	EXPECT_EQ(init.m_longitude.name, "Longitude");
	EXPECT_NEAR(init.m_longitude.get_value(ARX::Unit("Deg")), 13, 1e-12);
	EXPECT_EQ(init.m_height.name, "Height");
	EXPECT_NEAR(init.m_height.get_value(ARX::Unit("m")), 100, 1e-12);
	EXPECT_EQ(init.m_defaultInitialConds[0].name, "DefaultTemperature");
	EXPECT_NEAR(init.m_defaultInitialConds[0].get_value(ARX::Unit("C")), 15, 1e-9);
	EXPECT_EQ(init.m_defaultInitialConds[0].IO_unit.name(), "C");
	EXPECT_EQ(init.m_defaultInitialConds[1].name, "DefaultRelativeHumidity");
	EXPECT_NEAR(init.m_defaultInitialConds[1].get_value(ARX::Unit("%")), 60, 1e-9);
}

TEST_F(CornerConversion, SchedulesAndUniqueBoundaryNames) {
	convert(false);

	// the two inside conditions share one window: one schedule
	const std::vector<Schedule>& schedules = project.m_conditions.m_schedules;
	// The three schedules are the shared window, the boundary condition without START_TIME, and
	// the field condition's.
	ASSERT_EQ(schedules.size(), 3u);
	EXPECT_EQ(schedules[0].m_name, "Schedule0");
	ASSERT_EQ(schedules[0].m_intervals.size(), 1u);
	const Interval& window = schedules[0].m_intervals[0];
	EXPECT_EQ(window.m_para[Interval::START].name, "Start");
	EXPECT_EQ(window.m_para[Interval::START].value, 1);
	EXPECT_EQ(window.m_para[Interval::START].IO_unit.name(), "d");
	EXPECT_EQ(window.m_para[Interval::END].name, "End");
	EXPECT_EQ(window.m_para[Interval::END].value, 36);
	EXPECT_EQ(window.m_para[Interval::END].IO_unit.name(), "h");
	// No duration parameter is set on the interval.
	EXPECT_TRUE(window.m_para[Interval::DURATION].name.empty());

	std::vector<std::string> scheduleNames;
	for (const ZorBoundaryCond& bc : project.m_conditions.m_boundaryConds)
		scheduleNames.push_back(bc.m_schedule);
	// Inside and Inside vapour share Schedule0, Night gets Schedule1, and the three Outside
	// conditions have none.
	EXPECT_EQ(scheduleNames, (std::vector<std::string>{"", "", "", "Schedule0", "Schedule0", "Schedule1"}));

	// without START_TIME the boundary condition's start takes the unit of
	// its end, the field condition's start has none: two schedules
	EXPECT_EQ(schedules[1].m_intervals[0].m_para[Interval::START].IO_unit.name(), "h");
	EXPECT_EQ(schedules[1].m_intervals[0].m_para[Interval::START].value, 0);
	EXPECT_EQ(schedules[1].m_intervals[0].m_para[Interval::END].value, 12);
	EXPECT_EQ(project.m_conditions.m_fieldConds.front().m_schedule, "Schedule2");
	ASSERT_EQ(schedules[2].m_intervals.size(), 1u);
	// Unit id 0: the field condition's start has no unit.
	EXPECT_EQ(schedules[2].m_intervals[0].m_para[Interval::START].IO_unit.id(), 0u);
	EXPECT_EQ(schedules[2].m_intervals[0].m_para[Interval::END].IO_unit.name(), "h");

	// HEATCOND, VAPDIFF, HEATCOND of one name: the last keeps it
	EXPECT_EQ(boundaryNames(), (std::vector<std::string>{"Outside [HEATCOND]", "Outside [VAPDIFF]", "Outside",
	                                                      "Inside", "Inside vapour", "Night"}));
	// The renames are reported under Project::read, not under LOCATION.
	std::vector<std::string> renames;
	for (const auto& m : capture.ofType(ARX::MSG_PROGRESS))
		if (m.location == "Project::read")
			renames.push_back(m.text);
	EXPECT_EQ(renames,
	          (std::vector<std::string>{"    .Renaming BC of type 'HEATCOND' with name 'Outside' to 'Outside [HEATCOND]'.\n",
	                                    "    .Renaming BC of type 'VAPDIFF' with name 'Outside' to 'Outside [VAPDIFF]'.\n"}));
	// assignments follow by their condition type
	EXPECT_EQ(selection(4).name, "Outside [VAPDIFF]");
	EXPECT_EQ(selection(5).name, "Outside [HEATCOND]");
	EXPECT_EQ(selection(10).name, "Outside [VAPDIFF]");
	EXPECT_EQ(selection(11).name, "Outside [HEATCOND]");
}

TEST_F(CornerConversion, SharedSidesBecomeInterfaces) {
	convert(false);

	// the LEFT and RIGHT groups of column 0 hold the same conditions: one interface, named
	// after the wall data of the first; the inside group has none
	const std::vector<Interface>& interfaces = project.m_conditions.m_interfaces;
	ASSERT_EQ(interfaces.size(), 2u);
	// The first interface is named after the wall data with the number 1. The second, which has no
	// wall data, becomes Interface 2.
	EXPECT_EQ(interfaces[0].m_name, "South wall 1");
	EXPECT_EQ(interfaces[0].m_bcReferences, (std::vector<std::string>{"Outside [VAPDIFF]", "Outside [HEATCOND]"}));
	EXPECT_EQ(interfaces[0].m_type, Interface::DETAILED);
	// The first interface faces 180 Deg and the second 0 Deg; both are inclined at 90 Deg.
	EXPECT_NEAR(interfaces[0].m_para[Interface::P_ORIENTATION].get_value(ARX::Unit("Deg")), 180, 1e-9);
	EXPECT_NEAR(interfaces[0].m_para[Interface::P_INCLINATION].get_value(ARX::Unit("Deg")), 90, 1e-9);
	EXPECT_EQ(interfaces[1].m_name, "Interface 2");
	EXPECT_EQ(interfaces[1].m_bcReferences, (std::vector<std::string>{"Inside", "Inside vapour"}));
	EXPECT_EQ(interfaces[1].m_para[Interface::P_ORIENTATION].name, "Orientation");
	EXPECT_NEAR(interfaces[1].m_para[Interface::P_ORIENTATION].get_value(ARX::Unit("Deg")), 0, 1e-12);
	EXPECT_EQ(interfaces[1].m_para[Interface::P_INCLINATION].name, "Inclination");
	EXPECT_NEAR(interfaces[1].m_para[Interface::P_INCLINATION].get_value(ARX::Unit("Deg")), 90, 1e-9);
	// the wall's latitude becomes the project's
	EXPECT_NEAR(project.m_init.m_latitude.get_value(ARX::Unit("Deg")), 48, 1e-9);

	// The three INTERFACE selections are appended after the twelve others, at positions 12 to 14.
	ASSERT_EQ(project.m_assignments.m_selections.size(), 15u);
	const std::vector<std::pair<std::string, unsigned long>> expected = {
	    {"South wall 1", 2}, {"Interface 2", 4}, {"South wall 1", 4}};
	for (unsigned int i = 0; i < expected.size(); ++i) {
		SCOPED_TRACE(i);
		const ZorSelection& s = selection(12 + i);
		EXPECT_EQ(s.type, ZorSelection::INTERFACE);
		EXPECT_EQ(s.name, expected[i].first);
		EXPECT_EQ(s.location.to_ulong(), expected[i].second);
	}
	// The second interface selection starts at column 2, row 2.
	EXPECT_EQ(selection(13).range.left, 2);
	EXPECT_EQ(selection(13).range.top, 2);
}

TEST_F(CornerConversion, MissingMaterials) {
	ARX::Path::remove(dir.path() / "old/Lime plaster.mat");
	// With the .mat file removed, converting with local copies fails on its placeholder path.
	ARX::Exception ex = thrown([&] { convert(true); });
	EXPECT_EQ(std::string(ex.what()), "Cannot resolve material filename with path placeholders "
	                                  "'$(PROJECT_DIR)/old/Lime plaster.mat', probably because path placeholders "
	                                  "are missing.");
	EXPECT_EQ(ex.location(), LOCATION);
	// what came before is converted already
	EXPECT_EQ(material(2).filename().str(), "${Project Directory}/materials/Brick_42.m6");
}

TEST_F(CornerConversion, MissingMaterialIgnored) {
	ARX::Path::remove(dir.path() / "old/Lime plaster.mat");
	// A missing material that is ignored keeps its old reference.
	convert(false, true);
	const MaterialDescription& skipped = material(3);
	EXPECT_EQ(skipped.filename().str(), "$(PROJECT_DIR)/old/Lime plaster.mat");
	// its assignment takes the next ID, one beyond the counter
	EXPECT_EQ(selection(0).id, 16777220u);
	EXPECT_EQ(skipped.material().m_id, 16777220u);
	const std::vector<std::string> texts = progressTexts(LOCATION);
	// There are four progress texts: the header, the database mapping, the ignore notice and the
	// new ID notice.
	ASSERT_EQ(texts.size(), 4u);
	EXPECT_EQ(texts[2], "Ignoring Material: " + (dir.path() / "old/Lime plaster.mat").str() + "\n");
	EXPECT_EQ(texts[3], "    .New ID 'USER_MAT_ID + 4' for material 'Old plaster'\n");
}

TEST_F(CornerConversion, UndefinedMaterial) {
	// Lime is removed while a selection still names it, so conversion fails.
	project.m_materials.m_materials.erase(project.m_materials.m_materials.begin() + 1);
	ARX::Exception ex = thrown([&] { convert(false); });
	EXPECT_EQ(std::string(ex.what()), "Material with ID name 'Lime' was assigned but not defined in the project.");
	EXPECT_EQ(ex.location(), LOCATION);
}

TEST_F(CornerConversion, ClimateConditionWithoutFile) {
	// The climate condition keeps its name but loses its file.
	project.m_conditions.m_climateConds.front().m_filename.clear();
	const ARX::Exception ex = thrown([&] { convert(false); });
	EXPECT_EQ(std::string(ex.what()), "Missing climate data filename for CC 'Outdoor air'.");
	EXPECT_EQ(ex.location(), LOCATION);
}

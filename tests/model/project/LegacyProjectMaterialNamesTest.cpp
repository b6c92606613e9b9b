/*
 * Checks ZorProject's helpers for old project data: the material ID taken from a material file
 * name, the renaming of version 5/6 placeholder names, and the lookup of old material file names.
 * That lookup uses a legacy name table that readProjectLegacyNameTable finds in given folders and
 * that MM::currentNameFromLegacyTable searches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mm/MM_LegacyMaterialNames.h"
#include "model/project/LegacyProjectMaterialNames.h"
#include "model/project/ZorProject.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"

using testing_support::CaptureMessages;
using testing_support::TempDir;
using namespace ZORIVAN;

// The ID is the run of digits between the last "_" of the final path component and ".m6"; any
// other shape gives 0, as does a negative or an 11-digit number. "Lime_Plaster_7_12.m6" gives 12.
TEST(ZorProjectNames, MaterialIDFromFileName) {
	const std::vector<std::pair<std::string, unsigned int>> cases = {
	    {"Brick_42.m6", 42},
	    {"Brick.m6", 0},
	    {"${Material Database}/Clay_Brick_16777216.m6", 16777216},
	    {"Lime_Plaster_7_12.m6", 12},
	    // the "_" must come after the last directory's, and the number end at ".m6"
	    {"db_3/Brick.m6", 0},
	    {"Brick_x2.m6", 0},
	    {"Brick_.m6", 0},
	    {"Brick_42.mat", 0},
	    {"Brick_-1.m6", 0},
	    {"Brick_99999999999.m6", 0},
	    {"", 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.first);
		EXPECT_EQ(ZorProject::extractMaterialID(c.first), c.second);
	}
}

TEST(ZorProjectNames, Version6PlaceholderNames) {
	// Only the exact uppercase names MATERIALS_DIR and USER_MATERIALS are renamed; any other name
	// comes back unchanged.
	EXPECT_EQ(ZorProject::currentPlaceholderFromZ5_6Name("MATERIALS_DIR"), "Material Database");
	EXPECT_EQ(ZorProject::currentPlaceholderFromZ5_6Name("USER_MATERIALS"), "User Materials");
	EXPECT_EQ(ZorProject::currentPlaceholderFromZ5_6Name("PROJECT_DIR"), "PROJECT_DIR");
	EXPECT_EQ(ZorProject::currentPlaceholderFromZ5_6Name("materials_dir"), "materials_dir");
}

TEST(ZorProjectNames, ShippedTableMapsNothing) {
	CaptureMessages quiet;
	// the source tree's table, as shipped
	const ARX::Path data = ARX::Path(std::string(ZORIVAN_TEST_DATA_DIR)).parentPath().parentPath() / "data";
	const ARX::Path file = MM::findLegacyNameTable(PROJECT_LEGACY_TABLE_Z5_6, {data});
	ASSERT_TRUE(file.isFile());
	EXPECT_TRUE(readProjectLegacyNameTable({data}).empty());
	// the material list's invented test table beside this program knows
	// this name; the project's own table is another one
	EXPECT_EQ(MM::currentNameFromZ5_6Name("Legacy Test Brick.mat"), "LegacyTestBrick_1101.m6");
	EXPECT_EQ(ZorProject::currentNameFromZ5_6Name("Legacy Test Brick.mat"), "");
	EXPECT_EQ(ZorProject::currentNameFromZ5_6Name(""), "");
}

// The "#" line is skipped. Lookup ignores case and matches a row's name anywhere in the input,
// including after a path, and the first row contained in the input wins. Any input holding "Lime
// Plaster.mat" also holds the earlier "Plaster.mat", so that row is dropped with one warning.
TEST(ZorProjectNames, InventedTableFirstContainedNameWins) {
	TempDir dir;
	ARX::Path::makePath(dir.path() / "legacy");
	dir.write(std::string("legacy/") + PROJECT_LEGACY_TABLE_Z5_6,
	          "# invented rows\n"
	          "Brick (old).mat\tBrickOld_1.m6\n"
	          "Brick (old)_1.mat\tBrickOldSecond_2.m6\n"
	          "Plaster.mat\tPlaster_3.m6\n"
	          "Lime Plaster.mat\tLimePlaster_4.m6\n");
	CaptureMessages capture;
	const MM::LegacyNameTable table = readProjectLegacyNameTable({dir.path()});
	// the last row holds the third one's name: it can never be chosen
	EXPECT_EQ(table.size(), 3u);
	EXPECT_EQ(capture.ofType(ARX::MSG_WARNING).size(), 1u);

	const std::vector<std::pair<std::string, std::string>> cases = {
	    {"Brick (old).mat", "BrickOld_1.m6"},
	    {"BRICK (OLD).MAT", "BrickOld_1.m6"},
	    {"/home/user/Zorivan/DB_material_data/Brick (old).mat", "BrickOld_1.m6"},
	    {"Brick (old)_1.mat", "BrickOldSecond_2.m6"},
	    {"Lime Plaster.mat", "Plaster_3.m6"},
	    {"Plaster.mat and Brick (old).mat", "BrickOld_1.m6"},
	    {"Brick (old)", ""},
	    {"Concrete.mat", ""},
	    {"", ""},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.first);
		EXPECT_EQ(MM::currentNameFromLegacyTable(c.first, table), c.second);
	}

	// a folder without the table gives an empty one and says so
	capture.clear();
	// A folder without the table gives an empty table and a single warning that names the table
	// file.
	TempDir empty;
	EXPECT_TRUE(readProjectLegacyNameTable({empty.path()}).empty());
	ASSERT_EQ(capture.ofType(ARX::MSG_WARNING).size(), 1u);
	EXPECT_EQ(capture.ofType(ARX::MSG_WARNING)[0].text,
	          "Legacy material name table 'z5_6_project_material_names.txt' not found; old material file names of "
	          "projects are not mapped.");
}

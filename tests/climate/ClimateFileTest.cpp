/*
 * Tests CC_LIB::read_climate_file, which picks a reader from the path's extension, fills a time
 * list and a value list plus the component type and unit, and reports failure through its bool
 * result and a message string. The cases cover CCD extensions in any letter case, a CLI file,
 * unrecognised extensions (the lists are emptied) against a missing extension (the lists are left
 * alone), and reader errors handed back unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClimateTestFiles.h"
#include "climate/cc_lib.h"

using climate_test::TempDir;

TEST(ClimateFile, CCDInAnyLetterCase) {
	const std::string content = climate_test::readFile(climate_test::dataFile("outdoor_temperature.ccd"));
	// The same content is written under three spellings of the extension, and each must parse
	// alike, so the extension check ignores letter case.
	for (const char* name : {"weather.ccd", "weather.CCD", "weather.Ccd"}) {
		SCOPED_TRACE(name);
		TempDir dir;
		// The lists start with three entries, so a size of 48 afterwards shows the reader replaces
		// their content rather than appending to it.
		std::vector<double> t{1, 2, 3}, v{4, 5, 6};
		std::string type, unit, msg;
		ASSERT_TRUE(CC_LIB::read_climate_file(dir.write(name, content), t, v, type, unit, msg)) << msg;
		EXPECT_EQ(type, "TEMPER");
		EXPECT_EQ(unit, "C");
		ASSERT_EQ(t.size(), 48u);
		// Times are in seconds: the 48th entry is hour 47, so 47 * 3600 = 169200.
		EXPECT_EQ(t[47], 47 * 3600.0);
		EXPECT_EQ(v[0], 3.76);
	}
}

TEST(ClimateFile, CLI) {
	std::vector<double> t, v;
	std::string type, unit, msg;
	ASSERT_TRUE(
		CC_LIB::read_climate_file(climate_test::dataFile("relative_humidity.cli"), t, v, type, unit, msg))
		<< msg;
	EXPECT_EQ(type, "REL_HUM");
	EXPECT_EQ(unit, "%");
	ASSERT_EQ(t.size(), 24u);
	EXPECT_EQ(t[1], 3600);
	EXPECT_EQ(v[1], 88.0);
}

TEST(ClimateFile, UnrecognisedExtensionEmptiesLists) {
	struct Row {
		const char* path;
		const char* extension;
	};
	// An unrecognised extension clears both lists even though the call fails, but it leaves type
	// as it was.
	const Row rows[] = {
		{"station/weather.dat", "dat"},
		{"station/weather.DAT", "dat"},
		{"station/weather.", ""},
		{"old.data/weather", "data/weather"}, // the last dot of the whole path counts
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.path);
		std::vector<double> t{1, 2}, v{3, 4};
		std::string type = "T", unit = "U", msg;
		EXPECT_FALSE(CC_LIB::read_climate_file(row.path, t, v, type, unit, msg));
		EXPECT_EQ(msg, std::string("[read_climate_file]  File extension '") + row.extension +
						   "' not recognized (only CCD and CLI supported)");
		EXPECT_TRUE(t.empty());
		EXPECT_TRUE(v.empty());
		EXPECT_EQ(type, "T");
	}
}

TEST(ClimateFile, NoExtensionLeavesListsAlone) {
	std::vector<double> t{1, 2}, v{3, 4};
	std::string type, unit, msg;
	// Without any dot the call fails before it touches the lists.
	EXPECT_FALSE(CC_LIB::read_climate_file("station/weather", t, v, type, unit, msg));
	EXPECT_EQ(msg, "[read_climate_file]  File extension required to determine type of climate data file!");
	EXPECT_EQ(t, (std::vector<double>{1, 2}));
	EXPECT_EQ(v, (std::vector<double>{3, 4}));
}

TEST(ClimateFile, ReaderMessagesPassUnchanged) {
	TempDir dir;
	std::vector<double> t, v;
	std::string type, unit, msg;
	std::string ccd = dir.path("missing.ccd");
	// msg is reused over three calls, and each expectation checks the whole string, so each
	// failing call overwrites msg rather than adding to it.
	EXPECT_FALSE(CC_LIB::read_climate_file(ccd, t, v, type, unit, msg));
	// The CCD open error carries no prefix and the CLI one carries its reader's prefix; both
	// arrive as the reader wrote them.
	EXPECT_EQ(msg, "Could not open CCD file '" + ccd + "'!");

	std::string cli = dir.path("missing.CLI");
	EXPECT_FALSE(CC_LIB::read_climate_file(cli, t, v, type, unit, msg));
	EXPECT_EQ(msg, "[read_CLI]  Could not open CLI file '" + cli + "'!");

	// A file holding only a comment line fails for lack of the type and unit line.
	std::string comments = dir.write("comments.ccd", "# nothing but a comment\n");
	EXPECT_FALSE(CC_LIB::read_climate_file(comments, t, v, type, unit, msg));
	EXPECT_EQ(msg, "Missing climate component type and unit line in CCD file '" + comments + "'!");
}

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include "mm/MM_LegacyMaterialNames.h"
#include "tests/support/CaptureMessages.h"

using testing_support::CaptureMessages;

namespace {

// Invented rows; "Lime plaster (fine).mat" holds "plaster (fine).mat", so it
// must stand first.
const MM::LegacyNameTable TABLE = {
    {"Lime plaster (fine).mat", "LimePlaster_12.m6"},
    {"plaster (fine).mat", "Plaster_7.m6"},
    {"Solid brick.mat", "SolidBrick_3.m6"},
    {"brick.mat", "Brick_4.m6"},
};

// nftw callback that removes each entry it visits. With FTW_DEPTH, the contents of a directory are
// visited before the directory itself, so std::remove only ever meets directories that are already
// empty.
int removeOne(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

} // namespace

// Each case shows a rule of the match: case-insensitive substring search over the whole text, not
// just the file name, and row order, not position in the text, decides between candidates.
TEST(LegacyMaterialNames, MatchingRule) {
	struct Case {
		std::string text;
		std::string expected;
	};
	const std::vector<Case> cases = {
	    {"/old/db/Solid brick.mat", "SolidBrick_3.m6"},
	    {"/OLD/DB/SOLID BRICK.MAT", "SolidBrick_3.m6"},
	    {"/old/db/solid brick.mat", "SolidBrick_3.m6"},
	    // inside a longer file name and inside a directory name
	    {"/old/db/My brick.mat", "Brick_4.m6"},
	    {"/old/brick.mat/copy.txt", "Brick_4.m6"},
	    // the longer name stands first and wins over the one inside it
	    {"C:/db/Lime Plaster (fine).mat", "LimePlaster_12.m6"},
	    {"C:/db/Cement plaster (fine).mat", "Plaster_7.m6"},
	    // two names in one path: the earlier row wins
	    {"/brick.mat/plaster (fine).mat", "Plaster_7.m6"},
	    // current names and texts without an old name are not recognised
	    {"/db/SolidBrick_3.m6", ""},
	    {"/db/brick.m6", ""},
	    {"", ""},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(MM::currentNameFromLegacyTable(c.text, TABLE), c.expected);
	}
	// An empty table matches nothing.
	EXPECT_EQ(MM::currentNameFromLegacyTable("/db/brick.mat", MM::LegacyNameTable()), "");
	// a row without an old name would match everything; it is passed over
	const MM::LegacyNameTable withEmpty = {{"", "Any_1.m6"}, {"brick.mat", "Brick_4.m6"}};
	// The empty old-name row is skipped, so "Brick.mat" still reaches the brick row, and an
	// unrelated name gives "".
	EXPECT_EQ(MM::currentNameFromLegacyTable("/db/Brick.mat", withEmpty), "Brick_4.m6");
	EXPECT_EQ(MM::currentNameFromLegacyTable("/db/x.mat", withEmpty), "");
}

TEST(LegacyMaterialNames, ReadingATable) {
	// The input mixes a comment, a blank line, CRLF, padded fields, a line without a tab, an empty
	// old name, two shadowed rows, and a last line without a newline.
	std::istringstream in("# comment\n"
	                      "\n"
	                      "Lime plaster (fine).mat\tLimePlaster_12.m6\r\n"
	                      "  plaster (fine).mat \t Plaster_7.m6 \n"
	                      "no tab here.mat Brick_4.m6\n"
	                      "\tNoName_5.m6\n"
	                      "Cement plaster (fine).mat\tShadowed_1.m6\n"
	                      "PLASTER (FINE).MAT\tTwice_2.m6\n"
	                      "brick.mat\tBrick_4.m6");
	CaptureMessages messages;
	const MM::LegacyNameTable table = MM::readLegacyNameTable(in, "names.txt");
	// Of the seven data lines, three survive: surrounding spaces and the trailing CR are trimmed
	// away, and the tab-less line, the nameless line and the two shadowed lines are dropped.
	ASSERT_EQ(table.size(), 3u);
	EXPECT_EQ(table[0].legacyName, "Lime plaster (fine).mat");
	EXPECT_EQ(table[0].currentName, "LimePlaster_12.m6");
	EXPECT_EQ(table[1].legacyName, "plaster (fine).mat");
	EXPECT_EQ(table[1].currentName, "Plaster_7.m6");
	EXPECT_EQ(table[2].legacyName, "brick.mat");
	EXPECT_EQ(table[2].currentName, "Brick_4.m6");

	const auto warnings = messages.ofType(ARX::MSG_WARNING);
	ASSERT_EQ(warnings.size(), 4u) << messages.joined(ARX::MSG_WARNING);
	const std::string faulty = "skipped: expected the old name, a tab and the current name.";
	EXPECT_EQ(warnings[0].text, "Line 5 of legacy material name table 'names.txt' " + faulty);
	EXPECT_EQ(warnings[1].text, "Line 6 of legacy material name table 'names.txt' " + faulty);
	// a row whose name repeats or contains an earlier name can never be chosen
	EXPECT_EQ(warnings[2].text,
	          "Line 7 of legacy material name table 'names.txt' skipped: 'Cement plaster "
	          "(fine).mat' is always matched first by the earlier row 'plaster (fine).mat'.");
	EXPECT_EQ(warnings[3].text,
	          "Line 8 of legacy material name table 'names.txt' skipped: 'PLASTER "
	          "(FINE).MAT' is always matched first by the earlier row 'plaster (fine).mat'.");
}

class LegacyTableFiles : public testing::Test {
protected:
	void SetUp() override {
		// mkdtemp rewrites the XXXXXX part in place, which is why it is given the string's own
		// buffer.
		std::string pattern = testing::TempDir() + "mm_legacy_XXXXXX";
		ASSERT_NE(::mkdtemp(&pattern[0]), nullptr);
		m_dir = pattern;
	}
	// FTW_PHYS makes the walk go through symbolic links without following them; 16 is the number
	// of directory handles nftw may keep open.
	void TearDown() override { ::nftw(m_dir.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS); }

	/// A data directory "<tmp>/name" holding legacy/<file> when file is given.
	ARX::Path dataDir(const std::string& name, const std::string& file) {
		const std::string dir = m_dir + "/" + name;
		::mkdir(dir.c_str(), 0700);
		::mkdir((dir + "/legacy").c_str(), 0700);
		if (!file.empty())
			std::ofstream(dir + "/legacy/" + file) << "# empty\n";
		return ARX::Path(dir);
	}

	std::string m_dir;
};

// The first directory in list order that holds legacy/t.txt wins; an empty Path and a directory
// without the file are passed over.
TEST_F(LegacyTableFiles, SearchOrder) {
	const ARX::Path without = dataDir("a", "");
	const ARX::Path first = dataDir("b", "t.txt");
	const ARX::Path second = dataDir("c", "t.txt");
	EXPECT_EQ(MM::findLegacyNameTable("t.txt", {ARX::Path(), without, first, second}).str(),
	          first.str() + "/legacy/t.txt");
	EXPECT_EQ(MM::findLegacyNameTable("t.txt", {second, first}).str(), second.str() + "/legacy/t.txt");
	EXPECT_FALSE(MM::findLegacyNameTable("t.txt", {without}).isValid());
	EXPECT_FALSE(MM::findLegacyNameTable("t.txt", {}).isValid());
	// a directory of that name is no table
	::mkdir((without.str() + "/legacy/t.txt").c_str(), 0700);
	EXPECT_FALSE(MM::findLegacyNameTable("t.txt", {without}).isValid());
}

// Three directories are expected, in this order: <exe dir>/data, <exe dir's
// parent>/share/zorivan/data, and the data directory two levels above ZORIVAN_TEST_DATA_DIR.
TEST(LegacyMaterialNames, DataDirectories) {
	const std::vector<ARX::Path> dirs = MM::programDataDirectories();
	ASSERT_EQ(dirs.size(), 3u);
	char buffer[4096];
	// readlink does not null-terminate its result, so only the first n bytes of buffer are used.
	const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
	ASSERT_GT(n, 0);
	const ARX::Path exeDir = ARX::Path(std::string(buffer, static_cast<std::size_t>(n))).parentPath();
	EXPECT_EQ(dirs[0].str(), exeDir.str() + "/data");
	EXPECT_EQ(dirs[1].str(), exeDir.parentPath().str() + "/share/zorivan/data");
	EXPECT_EQ(dirs[2].str(),
	          ARX::Path(std::string(ZORIVAN_TEST_DATA_DIR)).parentPath().parentPath().str() + "/data");
}

// Both shipped tables must be found, and must read without rows and without messages.
TEST(LegacyMaterialNames, ShippedTablesAreEmpty) {
	for (const char* name : {MM::LEGACY_TABLE_Z5_6, MM::LEGACY_TABLE_Z5_7}) {
		SCOPED_TRACE(name);
		const ARX::Path file = MM::findLegacyNameTable(name, MM::programDataDirectories());
		ASSERT_TRUE(file.isValid());
		std::ifstream in(file.str());
		CaptureMessages messages;
		EXPECT_TRUE(MM::readLegacyNameTable(in, file.str()).empty());
		EXPECT_TRUE(messages.messages().empty());
	}
	CaptureMessages messages;
	EXPECT_EQ(MM::currentNameFromZ5_6Name("/old/Solid brick.mat"), "");
	EXPECT_EQ(MM::currentNameFromZ5_7Name("/old/Solid brick.mat"), "");
	EXPECT_EQ(MM::currentNameFromZ5_6Name(""), "");
	EXPECT_EQ(MM::currentNameFromZ5_7Name("Brick_4.m6"), "");
	EXPECT_TRUE(messages.ofType(ARX::MSG_WARNING).empty()) << messages.joined(ARX::MSG_WARNING);
}

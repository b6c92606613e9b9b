/*
 * Tests for the helpers in arx/FileUtils.h: reading a few bytes, the first line or a whole file;
 * finding the user's home folder; reading or replacing a numeric ID in a file name; and splitting
 * a "?n" suffix off a path. The fixture makes a temporary folder for each test and removes it with
 * nftw. The ID and suffix tests only take paths apart and never touch the disk.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <ftw.h>
#include <pwd.h>
#include <unistd.h>

#include "arx/Exception.h"
#include "arx/FileUtils.h"

using namespace ARX;

namespace {

// FTW_DEPTH makes nftw visit a folder's contents before the folder, so every remove finds an empty
// folder.
int removeOne(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

} // namespace

class FileUtilsTest : public testing::Test {
protected:
	void SetUp() override {
		std::string pattern = testing::TempDir() + "arx_futil_XXXXXX";
		ASSERT_NE(::mkdtemp(&pattern[0]), nullptr);
		m_dir = pattern;
	}
	void TearDown() override { ::nftw(m_dir.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS); }

	Path file(const std::string& name, const std::string& content) {
		std::ofstream out(m_dir + "/" + name, std::ios_base::binary);
		out << content;
		return Path(m_dir + "/" + name);
	}

	std::string m_dir;
};

TEST_F(FileUtilsTest, ReadSomeBytes) {
	const Path p = file("ten", "0123456789");
	// err starts non-empty, to prove that a successful read clears it.
	std::string err = "old";
	// Asking for more bytes than the file holds gives what there is, with no error.
	std::vector<unsigned char> b = read_some_bytes(p, 100, err);
	EXPECT_EQ(std::string(b.begin(), b.end()), "0123456789");
	EXPECT_EQ(err, "");
	b = read_some_bytes(p, 3, err);
	EXPECT_EQ(std::string(b.begin(), b.end()), "012");
	b = read_some_bytes(Path(m_dir + "/missing"), 5, err);
	EXPECT_TRUE(b.empty());
	EXPECT_EQ(err, "Cannot open file");
}

TEST_F(FileUtilsTest, ReadOneLineAndWholeFile) {
	// Only LF ends the line, so a CR before it stays in the result.
	EXPECT_EQ(read_one_line(file("crlf", "abc\r\ndef")), "abc\r");
	EXPECT_EQ(read_one_line(file("single", "only")), "only");
	const Path empty = file("empty", "");
	try {
		// An empty file has no first line, so the call throws.
		read_one_line(empty);
		ADD_FAILURE();
	}
	catch (const Exception& ex) {
		EXPECT_EQ(std::string(ex.what()), "Error reading file '" + empty.str() + "'");
		EXPECT_EQ(ex.location(), "[ARX::readFirstLine]");
	}
	EXPECT_THROW(read_one_line(Path(m_dir + "/missing")), Exception);

	// The content holds a NUL byte, to check that file2String returns every byte and does not stop
	// at it.
	const std::string content("a\r\nb\0c\n", 7);
	EXPECT_EQ(file2String(file("whole", content)), content);
	EXPECT_EQ(file2String(empty), "");
	// A missing file gives an empty string instead of throwing.
	EXPECT_EQ(file2String(Path(m_dir + "/missing")), "");
}

TEST_F(FileUtilsTest, UserDirectory) {
	const struct passwd* pw = ::getpwuid(::getuid());
	ASSERT_NE(pw, nullptr);
	// The expected folder comes from the password database entry of the current user.
	EXPECT_EQ(userDirectory(), Path(pw->pw_dir));
}

TEST(FileUtils, IdFromFileNameOnly) {
	struct Case {
		std::string path;
		unsigned int id;
	};
	// The ID is the digits right after the last underscore of the file name, read up to the first
	// non-digit, so "12b" gives 12 and " 4" gives 4. No underscore, no digits, a minus sign or a
	// value too large for unsigned int gives 0. Underscores in folder names are ignored.
	const std::vector<Case> cases = {
	    {"/data/brick_123.m6", 123},
	    {"/data/brick_12b.m6", 12},
	    {"/data/brick.m6", 0},
	    {"/data/brick_x.m6", 0},
	    {"/data/set_5/brick.m6", 0},
	    {"/data/set_5/brick_9.m6", 9},
	    {"brick_7", 7},
	    {"/d/b_-3.m6", 0},
	    {"/d/b_99999999999.m6", 0},
	    {"/d/b_ 4.m6", 4},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.path);
		EXPECT_EQ(extract_ID_from_filename(Path(c.path)), c.id);
	}
}

TEST(FileUtils, ReplaceIdKeepsTheDirectory) {
	struct Case {
		std::string path;
		std::string out;
	};
	// The new ID goes before the extension as "_7" and replaces any existing "_n". A name with no
	// extension gives an empty path, even when a folder name has a dot. "a_b_3.tar.gz" gives
	// "a_b_7.gz", dropping ".tar".
	const std::vector<Case> cases = {
	    {"/data/brick_123.m6", "/data/brick_7.m6"},
	    {"/data/brick.m6", "/data/brick_7.m6"},
	    {"/data/brick", ""},
	    {"/data/set_5/brick.m6", "/data/set_5/brick_7.m6"},
	    {"/data/set_5/brick_1.m6", "/data/set_5/brick_7.m6"},
	    {"/data.v2/brick", ""},
	    {"a_b_3.tar.gz", "a_b_7.gz"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.path);
		EXPECT_EQ(replace_ID_in_filename(Path(c.path), 7).str(), c.out);
	}
}

TEST(FileUtils, NumberSuffix) {
	struct Case {
		std::string path;
		std::string without;
		bool ok;
		int number;
	};
	// A "?" followed by digits is split off and the digits become the number. Otherwise the result
	// is false, without gets the whole path, and number stays -1.
	const std::vector<Case> cases = {
	    {"out.dat?3", "out.dat", true, 3},
	    {"/r/out.dat?12", "/r/out.dat", true, 12},
	    {"out.dat", "out.dat", false, -1},
	    {"out.dat?x", "out.dat?x", false, -1},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.path);
		Path without("unchanged");
		int number = -1;
		EXPECT_EQ(extract_number_suffix(Path(c.path), without, number), c.ok);
		EXPECT_EQ(without.str(), c.without);
		EXPECT_EQ(number, c.number);
	}
}

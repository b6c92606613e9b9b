/*
 * Runs Path's file-system operations against real files: kind and size queries, file times,
 * directory creation, copying, moving, removal, the working directory and free disk space. Each
 * fixture test runs in its own temporary directory, which SetUp creates, resolves to its real path
 * and enters. Relative texts such as "f.txt" therefore land there, and absolute texts built from
 * m_dir compare equal to Path::current(). TearDown returns to the saved directory and deletes the
 * tree with nftw, without using Path. CaptureMessages collects reported messages so tests can
 * check their exact text, location and type.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include "arx/Path.h"
#include "arx/system.h"
#include "tests/support/CaptureMessages.h"

using namespace ARX;
using testing_support::CaptureMessages;

namespace {

// nftw callback. With FTW_DEPTH, children arrive before their directory, so std::remove finds each
// directory already empty. A nonzero return stops the walk.
int removeOne(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

// Binary mode keeps embedded NUL and CR LF bytes unchanged, and an empty string leaves an empty
// file.
void writeFile(const std::string& name, const std::string& content) {
	std::ofstream out(name, std::ios_base::binary);
	out << content;
}

// Returns the whole file as bytes, so binary contents can be compared exactly.
std::string readFile(const std::string& name) {
	std::ifstream in(name, std::ios_base::binary);
	std::stringstream s;
	s << in.rdbuf();
	return s.str();
}

// lstat examines the link itself rather than what it points to, and a missing name gives false.
bool isLink(const std::string& name) {
	struct stat st;
	return ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

/// Works in a fresh temporary directory that is the working directory
/// during the test and is removed afterwards (without the code under test).
class PathFileSystem : public testing::Test {
protected:
	// Saves the old working directory for TearDown, then creates, resolves and enters a fresh
	// directory. A failing ASSERT here ends SetUp, and gtest then skips the test body.
	void SetUp() override {
		char cwd[4096];
		ASSERT_NE(::getcwd(cwd, sizeof(cwd)), nullptr);
		m_oldCwd = cwd;
		std::string pattern = testing::TempDir() + "arx_path_XXXXXX";
		// mkdtemp rewrites the trailing XXXXXX in the string's own buffer and returns null on
		// failure, so afterwards pattern holds the created name.
		ASSERT_NE(::mkdtemp(&pattern[0]), nullptr);
		m_dir = pattern;
		// a temporary directory below a linked /tmp would spoil text comparisons
		char real[4096];
		ASSERT_NE(::realpath(m_dir.c_str(), real), nullptr);
		m_dir = real;
		ASSERT_EQ(::chdir(m_dir.c_str()), 0);
	}
	// Leaves the directory before deleting it. FTW_PHYS walks links as links, so targets outside
	// the tree (the link tests create some) are never entered. 16 is the most descriptors nftw
	// keeps open.
	void TearDown() override {
		ASSERT_EQ(::chdir(m_oldCwd.c_str()), 0);
		::nftw(m_dir.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
	}
	// Working directory before the test, restored by TearDown.
	std::string m_oldCwd;
	// Link-free absolute path of the test directory, compared textually against
	// Path::current().str().
	std::string m_dir;
};

// Kind queries and fileSize must report no message at all. A directory and a missing name both
// give -1 rather than a size.
TEST_F(PathFileSystem, KindsAndSizes) {
	CaptureMessages capture;
	writeFile("f.txt", "12345");
	writeFile("empty", "");
	ASSERT_EQ(::mkdir("d", 0755), 0);
	EXPECT_TRUE(Path("/").exists());
	EXPECT_TRUE(Path("/").isDirectory());
	// A trailing separator still names the directory.
	EXPECT_TRUE(Path("d/").isDirectory());
	EXPECT_FALSE(Path("d").isFile());
	EXPECT_TRUE(Path("f.txt").isFile());
	EXPECT_FALSE(Path("missing").exists());
	// For an empty text the test expects the value 2.
	EXPECT_EQ(Path().directoryExists(""), 2);
	EXPECT_EQ(Path("f.txt").fileSize(), 5);
	EXPECT_EQ(Path("empty").fileSize(), 0);
	EXPECT_EQ(Path("d").fileSize(), -1);
	EXPECT_EQ(Path("missing").fileSize(), -1);
	EXPECT_TRUE(capture.messages().empty());
}

// The argument order of setFileTime is hour, minute, second, day, month, year, as the tm fields
// below show: 12:30:15 on day 2 of month 3 of 2001.
TEST_F(PathFileSystem, FileTimes) {
	writeFile("f", "x");
	ASSERT_TRUE(Path::setFileTime(Path("f"), 12, 30, 15, 2, 3, 2001));
	std::tm t{};
	// tm_year counts from 1900 and tm_mon from 0, so 101 and 2 mean 2001 and the third month.
	// tm_isdst -1 lets mktime decide daylight saving, so the expected value is local time.
	t.tm_year = 101;
	t.tm_mon = 2;
	t.tm_mday = 2;
	t.tm_hour = 12;
	t.tm_min = 30;
	t.tm_sec = 15;
	t.tm_isdst = -1;
	EXPECT_EQ(Path("f").lastWriteTime(), std::mktime(&t));
	EXPECT_EQ(Path("f").fileTime(), Path("f").lastWriteTime());

	CaptureMessages capture;
	// A missing parent makes setFileTime fail with exactly one error message.
	EXPECT_FALSE(Path::setFileTime(Path("nothere/f"), 0, 0, 0, 1, 1, 2000));
	ASSERT_EQ(capture.messages().size(), 1u);
	EXPECT_EQ(capture.messages()[0].text,
	          "Cannot set file time to nothere/f, some component of the path doesn't exist!");
	EXPECT_EQ(capture.messages()[0].location, "[Path::setFileTime]");
	EXPECT_EQ(capture.messages()[0].type, MSG_ERROR);
}

// makePath creates every missing level and succeeds again for existing directories or an absolute
// text. It fails when the path or any component is a regular file, and for an empty Path.
TEST_F(PathFileSystem, MakePath) {
	EXPECT_TRUE(Path::makePath(Path("a/b/c")));
	EXPECT_TRUE(Path("a").isDirectory());
	EXPECT_TRUE(Path("a/b").isDirectory());
	EXPECT_TRUE(Path("a/b/c").isDirectory());
	EXPECT_TRUE(Path::makePath(Path("a/b")));
	EXPECT_TRUE(Path::makePath(Path(m_dir + "/x/y")));
	EXPECT_TRUE(Path("x/y").isDirectory());

	writeFile("file", "");
	EXPECT_FALSE(Path::makePath(Path("file")));
	EXPECT_FALSE(Path::makePath(Path("file/sub/deeper")));
	EXPECT_FALSE(Path::makePath(Path()));
}

// Mode 0555 removes write permission, so creating ro/x must fail with one access-denied message.
// The superuser ignores such modes, hence the skip.
TEST_F(PathFileSystem, MakePathReportsRefusedDirectory) {
	if (::geteuid() == 0)
		GTEST_SKIP() << "permissions do not bind the superuser";
	ASSERT_EQ(::mkdir("ro", 0555), 0);
	CaptureMessages capture;
	EXPECT_FALSE(Path::makePath(Path("ro/x")));
	ASSERT_EQ(capture.messages().size(), 1u);
	EXPECT_EQ(capture.messages()[0].text, "Cannot create directory ro/x, access denied!");
	EXPECT_EQ(capture.messages()[0].location, "[ARX_Path::makePath]");
	::chmod("ro", 0755);
}

// The nine-byte source includes a NUL and CR LF, so the comparison proves a byte-exact copy. The
// explicit length keeps the bytes after the NUL.
TEST_F(PathFileSystem, CopyFiles) {
	writeFile("src.txt", std::string("bin\0ary\r\n", 9));
	EXPECT_TRUE(Path::copy(Path("src.txt"), Path("dst.txt")));
	EXPECT_EQ(readFile("dst.txt"), std::string("bin\0ary\r\n", 9));

	// The old content is longer than the source, so any leftover tail would show after the copy.
	writeFile("dst.txt", "old and longer content");
	CaptureMessages capture;
	// Overwriting succeeds but reports exactly one warning naming the target.
	EXPECT_TRUE(Path::copy(Path("src.txt"), Path("dst.txt")));
	EXPECT_EQ(readFile("dst.txt"), std::string("bin\0ary\r\n", 9));
	ASSERT_EQ(capture.messages().size(), 1u);
	EXPECT_EQ(capture.messages()[0].text, "We will overwrite dst.txt");
	EXPECT_EQ(capture.messages()[0].type, MSG_WARNING);
	EXPECT_EQ(capture.messages()[0].location, "[Path::copy]");

	ASSERT_EQ(::mkdir("into", 0755), 0);
	// A directory target receives the file under its own name.
	EXPECT_TRUE(Path::copy(Path("src.txt"), Path("into")));
	EXPECT_TRUE(Path("into/src.txt").isFile());

	writeFile("zero", "");
	EXPECT_TRUE(Path::copy(Path("zero"), Path("zero2")));
	EXPECT_TRUE(Path("zero2").isFile());
	// A missing source fails, and so does a file copied onto itself.
	EXPECT_FALSE(Path::copy(Path("missing"), Path("x")));
	EXPECT_FALSE(Path::copy(Path("src.txt"), Path("src.txt")));
}

// Copies whole trees. A name beginning with a dash and holding both quote kinds must come through
// unchanged.
TEST_F(PathFileSystem, CopyDirectoryTree) {
	ASSERT_TRUE(Path::makePath(Path("a/d/sub")));
	writeFile("a/d/f1", "one");
	writeFile("a/d/sub/f2", "two");
	writeFile("a/d/-x 'q\"", "odd");
	ASSERT_EQ(::mkdir("b", 0755), 0);
	// b/n does not exist yet, so it becomes the root of the copied tree.
	EXPECT_TRUE(Path::copy(Path("a/d"), Path("b/n")));
	EXPECT_EQ(readFile("b/n/f1"), "one");
	EXPECT_EQ(readFile("b/n/sub/f2"), "two");
	EXPECT_EQ(readFile("b/n/-x 'q\""), "odd");
	// into an existing directory: its contents, not a directory of its name
	EXPECT_TRUE(Path::copy(Path("a/d"), Path("b")));
	EXPECT_TRUE(Path("b/f1").isFile());

	// never into itself or below itself, written relative or absolute
	EXPECT_FALSE(Path::copy(Path("a"), Path("a/d/new")));
	EXPECT_FALSE(Path::copy(Path(m_dir + "/a"), Path("a/inner")));
	EXPECT_FALSE(Path("a/inner").exists());
	EXPECT_FALSE(Path::copy(Path("a/d"), Path("a")));
	// a directory onto a file
	writeFile("plain", "");
	EXPECT_FALSE(Path::copy(Path("a/d"), Path("plain")));
}

// The copy must succeed and keep up as a link in the copy.
TEST_F(PathFileSystem, CopyKeepsDirectoryLinksAsLinks) {
	ASSERT_TRUE(Path::makePath(Path("tree/sub")));
	writeFile("tree/sub/f", "x");
	// a link back to the top of the tree would make a following copy endless
	ASSERT_EQ(::symlink("..", "tree/sub/up"), 0);
	EXPECT_TRUE(Path::copy(Path("tree"), Path("copy")));
	EXPECT_EQ(readFile("copy/sub/f"), "x");
	EXPECT_TRUE(isLink("copy/sub/up"));
}

// alias/t resolves to s/inner/t, inside the source. Copy is expected to report failure, with
// s/inner/t/f still written. The absent deeper level shows the copy stopped rather than descending
// into its own output.
TEST_F(PathFileSystem, CopyIntoItselfThroughALinkEnds) {
	ASSERT_TRUE(Path::makePath(Path("s/inner")));
	writeFile("s/f", "x");
	ASSERT_EQ(::symlink("s/inner", "alias"), 0);
	// the target lies inside the source, which the texts do not show
	EXPECT_FALSE(Path::copy(Path("s"), Path("alias/t")));
	EXPECT_EQ(readFile("s/inner/t/f"), "x");
	EXPECT_FALSE(Path("s/inner/t/inner/t/inner").exists());
}

// Mode 0 makes s/secret unreadable, so the copy as a whole fails, yet the readable sibling is
// still expected in the target. The mode is restored so TearDown can delete the file.
TEST_F(PathFileSystem, CopyReportsFailingChild) {
	if (::geteuid() == 0)
		GTEST_SKIP() << "permissions do not bind the superuser";
	ASSERT_TRUE(Path::makePath(Path("s")));
	writeFile("s/ok", "x");
	writeFile("s/secret", "y");
	::chmod("s/secret", 0);
	EXPECT_FALSE(Path::copy(Path("s"), Path("t")));
	EXPECT_EQ(readFile("t/ok"), "x");
	::chmod("s/secret", 0644);
}

// A successful move replaces an existing file and removes the source. Moving a directory onto a
// non-empty one fails, and both must stay intact, so the target must not be deleted before the
// rename.
TEST_F(PathFileSystem, MoveReplacesAtomicallyOrLeavesTargetAlone) {
	writeFile("from", "new");
	writeFile("to", "old");
	EXPECT_TRUE(Path::move(Path("from"), Path("to")));
	EXPECT_EQ(readFile("to"), "new");
	EXPECT_FALSE(Path("from").exists());

	// a failing rename must not have deleted the target before
	ASSERT_TRUE(Path::makePath(Path("full/inner")));
	ASSERT_TRUE(Path::makePath(Path("dir")));
	{
		CaptureMessages capture;
		EXPECT_FALSE(Path::move(Path("dir"), Path("full")));
		ASSERT_EQ(capture.messages().size(), 1u);
		// rfind starting at 0 can only match at the beginning, so this compares a prefix. The
		// system's reason text that follows varies.
		EXPECT_EQ(capture.messages()[0].text.rfind("Cannot move dir to full: ", 0), 0u)
		    << capture.messages()[0].text;
		EXPECT_EQ(capture.messages()[0].type, ARX::MSG_ERROR);
	}
	EXPECT_TRUE(Path("full/inner").isDirectory());
	EXPECT_TRUE(Path("dir").isDirectory());

	CaptureMessages capture;
	// A missing source fails, leaves the target's content untouched and reports one message under
	// the location [Path::move].
	EXPECT_FALSE(Path::move(Path("missing"), Path("to")));
	EXPECT_EQ(readFile("to"), "new");
	ASSERT_EQ(capture.messages().size(), 1u);
	EXPECT_EQ(capture.messages()[0].text, "Cannot move to to, some component of the path doesn't exist!");
	EXPECT_EQ(capture.messages()[0].location, "[Path::move]");
}

// A file below the working directory can move. The working directory itself, whether named "." or
// by absolute path, is refused and stays.
TEST_F(PathFileSystem, MoveRefusesTheWorkingDirectoryButNotFilesBelowIt) {
	writeFile("f", "x");
	EXPECT_TRUE(Path::move(Path("f"), Path("g")));
	EXPECT_TRUE(Path("g").isFile());
	CaptureMessages capture;
	EXPECT_FALSE(Path::move(Path("."), Path("elsewhere")));
	ASSERT_EQ(capture.messages().size(), 1u);
	EXPECT_EQ(capture.messages()[0].text, "Cannot move ., the working directory lies inside it!");
	EXPECT_FALSE(Path::move(Path(m_dir), Path(m_dir + "_moved")));
	EXPECT_TRUE(Path(m_dir).isDirectory());
}

// remove deletes a tree or a single file. A missing path counts as success, while an empty Path
// fails.
TEST_F(PathFileSystem, RemoveTrees) {
	ASSERT_TRUE(Path::makePath(Path("t/a/b")));
	writeFile("t/a/b/f", "x");
	writeFile("t/top", "y");
	EXPECT_TRUE(Path::remove(Path("t")));
	EXPECT_FALSE(Path("t").exists());
	EXPECT_TRUE(Path::remove(Path("missing")));
	writeFile("single", "");
	EXPECT_TRUE(Path::remove(Path("single")));
	EXPECT_FALSE(Path("single").exists());
	EXPECT_FALSE(Path::remove(Path()));
}

TEST_F(PathFileSystem, RemoveOddNames) {
	const std::vector<std::string> names = {"with blank", "-rf",     "it's", "say \"x\"",
	                                        "*",          "$(HOME)", "a;b",  "trail "};
	for (const std::string& n : names) {
		SCOPED_TRACE(n);
		ASSERT_EQ(::mkdir(n.c_str(), 0755), 0);
		writeFile(n + "/f", "x");
		// keep is rewritten each round and must survive, so a name like "*" or "a;b" removed
		// nothing else.
		writeFile("keep", "k");
		// Path trims blanks at the ends, so the odd name is reached inside a directory
		if (n.back() == ' ')
			continue;
		EXPECT_TRUE(Path::remove(Path(n)));
		struct stat st;
		EXPECT_NE(::lstat(n.c_str(), &st), 0);
		EXPECT_EQ(readFile("keep"), "k");
	}
	ASSERT_EQ(::mkdir("holder", 0755), 0);
	// The trailing-blank directory is moved into holder and removed as part of that tree.
	ASSERT_EQ(::rename("trail ", "holder/trail "), 0);
	EXPECT_TRUE(Path::remove(Path("holder")));
	EXPECT_FALSE(Path("holder").exists());
}

// An absolute directory link, a relative file link and a top-level link are each removed as links.
// Everything they point to must survive.
TEST_F(PathFileSystem, RemoveDeletesLinksNotTheirTargets) {
	ASSERT_TRUE(Path::makePath(Path("outside/deep")));
	writeFile("outside/deep/precious", "keep me");
	writeFile("outside/file", "keep me too");
	ASSERT_TRUE(Path::makePath(Path("tree/sub")));
	ASSERT_EQ(::symlink((m_dir + "/outside").c_str(), "tree/sub/dirlink"), 0);
	ASSERT_EQ(::symlink("../../outside/file", "tree/sub/filelink"), 0);
	ASSERT_EQ(::symlink((m_dir + "/outside").c_str(), "toplink"), 0);

	EXPECT_TRUE(Path::remove(Path("tree")));
	EXPECT_FALSE(Path("tree").exists());
	EXPECT_TRUE(Path::remove(Path("toplink")));
	EXPECT_FALSE(isLink("toplink"));
	EXPECT_EQ(readFile("outside/deep/precious"), "keep me");
	EXPECT_EQ(readFile("outside/file"), "keep me too");
}

// "/.." and "//" also name the root and are refused.
TEST_F(PathFileSystem, RemoveRefusesTheRoot) {
	EXPECT_FALSE(Path::remove(Path("/")));
	EXPECT_FALSE(Path::remove(Path("/..")));
	EXPECT_FALSE(Path::remove(Path("//")));
	EXPECT_TRUE(Path("/").isDirectory());
	// a link to the root is only a link
	ASSERT_EQ(::symlink("/", "rootlink"), 0);
	EXPECT_TRUE(Path::remove(Path("rootlink")));
	EXPECT_TRUE(Path("/").isDirectory());
}

// Removing "..", seen from work/inner, deletes work, which contains the working directory.
// Afterwards the working directory is expected to be m_dir, the parent of the removed tree.
TEST_F(PathFileSystem, RemoveLeavesWorkingDirectoryOnlyWhenInsideTheTree) {
	ASSERT_TRUE(Path::makePath(Path("work/inner")));
	ASSERT_TRUE(Path::makePath(Path("other")));
	// the removed tree lies below the working directory: stay
	EXPECT_TRUE(Path::remove(Path("other")));
	EXPECT_EQ(Path::current().str(), m_dir);

	// the working directory lies inside the removed tree: move to its parent
	ASSERT_TRUE(Path::setCurrent(Path("work/inner")));
	EXPECT_TRUE(Path::remove(Path("..")));
	EXPECT_EQ(Path::current().str(), m_dir);
	EXPECT_FALSE(Path("work").exists());
}

TEST_F(PathFileSystem, WorkingDirectory) {
	ASSERT_TRUE(Path::makePath(Path("w")));
	EXPECT_EQ(Path::current().str(), m_dir);
	EXPECT_TRUE(Path::setCurrent(Path("w")));
	EXPECT_EQ(Path::current().str(), m_dir + "/w");
	EXPECT_EQ(Path("../x").absolutePath().str(), m_dir + "/x");
	// x is first made absolute against the current m_dir/w, so relative to m_dir it becomes w/x.
	EXPECT_EQ(Path("x").relativePath(Path(m_dir)).str(), "w/x");
	EXPECT_FALSE(Path::setCurrent(Path("nothere")));
	EXPECT_FALSE(Path::setCurrent(Path()));
}

// getFreeDiskSpace returns 32 bits, so the 64-bit reading is saturated in the same way before the
// comparison.
TEST_F(PathFileSystem, FreeDiskSpace) {
	EXPECT_GT(getFreeDiskSpace64(Path(".")), 0u);
	// other processes write meanwhile: the two readings agree within 1 GiB
	EXPECT_NEAR(double(getFreeDiskSpace(Path("."))), double(saturateToUInt32(getFreeDiskSpace64(Path(".")))),
	            1024.0 * 1024.0);
	// A missing location yields 0 from both functions rather than an error.
	EXPECT_EQ(getFreeDiskSpace(Path("missing/dir")), 0u);
	EXPECT_EQ(getFreeDiskSpace64(Path("missing/dir")), 0u);
}

// diskSpaceKiB(block size, blocks) returns bytes divided by 1024. Here 4096 × 1342177280 = 5 TiB =
// 5·2^30 KiB, which exceeds 32 bits, so saturateToUInt32 clamps it to 4294967295 while 123 passes
// unchanged.
TEST(DiskSpace, NoWrapAboveFourTebibytes) {
	// 5 TiB in 4 KiB blocks
	const std::uint64_t blocks = 5ull * 1024 * 1024 * 1024 * 1024 / 4096;
	EXPECT_EQ(diskSpaceKiB(4096, blocks), 5ull * 1024 * 1024 * 1024);
	EXPECT_EQ(saturateToUInt32(diskSpaceKiB(4096, blocks)), 4294967295u);
	EXPECT_EQ(saturateToUInt32(123), 123u);
	// 512 × 3 = 1536 bytes, so the result truncates to 1 KiB.
	EXPECT_EQ(diskSpaceKiB(512, 3), 1u);
	// a product beyond 64 bits still divides correctly
	EXPECT_EQ(diskSpaceKiB(1ull << 20, 1ull << 50), 1ull << 60);
}

/*
 * Tests for ARX::FileLock, the path comparison ARX::same_file, and the process limit queries
 * open_file_limit and file_size_limit. FileLock::lock opens the file, creating it if needed, and
 * tries to take it alone. It returns true when it gets the lock. It returns false with held set
 * when someone else has the lock. It returns false with held cleared and the system's error text
 * in reason when the file cannot be opened. Each test works in a fresh TempDir, so its files and
 * links start empty and are removed afterwards.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "arx/FileIdentity.h"
#include "arx/FileUtils.h"
#include "arx/FileLock.h"
#include "arx/system.h"
#include "tests/support/TempDir.h"

using ARX::FileLock;
using testing_support::TempDir;

namespace {

// Reads the whole file back, so a test can confirm that locking left the bytes unchanged.
std::string content(const std::string& path) { return ARX::file2String(ARX::Path(path)); }

} // namespace

TEST(FileLock, OneHolderAtATimeAndTheFileUntouched) {
	TempDir dir;
	const std::string log = dir.write("project.prj.output", "earlier run\n");
	FileLock first, second;
	// held starts true, so the check after a successful lock proves that lock() cleared it.
	bool held = true;
	std::string reason;
	ASSERT_TRUE(first.lock(ARX::Path(log), held, reason)) << reason;
	EXPECT_FALSE(held);
	EXPECT_TRUE(first.locked());
	// another open of the file, as another process would make it
	EXPECT_FALSE(second.lock(ARX::Path(log), held, reason));
	// held true tells the caller the file is locked by someone else, as opposed to a file that
	// could not be opened.
	EXPECT_TRUE(held);
	EXPECT_FALSE(second.locked());
	// locking neither cuts nor writes
	EXPECT_EQ("earlier run\n", content(log));
	// Once first lets go, the same path can be locked by second.
	first.unlock();
	EXPECT_TRUE(second.lock(ARX::Path(log), held, reason)) << reason;
	EXPECT_EQ("earlier run\n", content(log));
}

TEST(FileLock, MissingFileIsCreatedAndAnUnreachableOneNamesTheReason) {
	TempDir dir;
	FileLock lock;
	bool held = true;
	std::string reason;
	// The file does not exist yet; lock creates it.
	ASSERT_TRUE(lock.lock(dir / "new.output", held, reason)) << reason;
	EXPECT_TRUE(std::filesystem::exists(dir.path("new.output")));
	lock.unlock();
	EXPECT_FALSE(lock.lock(dir / "gone/new.output", held, reason));
	EXPECT_FALSE(held);
	// The parent folder is missing, so the open fails. reason carries the system's text for that
	// failure, and held stays false because nobody holds the file.
	EXPECT_EQ("No such file or directory", reason);
}

TEST(FileLock, AFileRemovedByItsHolderIsCreatedAndLockedAnew) {
	// The holder removed the file: the next lock lies on the file that the
	// path names now, so a third locker meets it.
	TempDir dir;
	const std::string log = dir.write("p.output", "old");
	FileLock first, second, third;
	bool held = false;
	std::string reason;
	ASSERT_TRUE(first.lock(ARX::Path(log), held, reason)) << reason;
	// The path is removed while first still holds the lock on that file.
	ASSERT_EQ(0, ::unlink(log.c_str()));
	// second creates a new file under the same path, and its lock does not clash with first's lock
	// on the removed file.
	ASSERT_TRUE(second.lock(ARX::Path(log), held, reason)) << reason;
	// third opens the same new file as second, so it is refused with held true.
	EXPECT_FALSE(third.lock(ARX::Path(log), held, reason));
	EXPECT_TRUE(held);
}

// Paths count as one file when they reach the same file on disk, through a hard link, a linked
// folder or "..". Two paths that do not exist yet count as one when they resolve to the same
// place. Equal content alone never counts.
TEST(FileIdentity, SameFileByInodeOrResolvedPath) {
	TempDir dir;
	namespace fs = std::filesystem;
	const std::string project = dir.write("wall.prj", "x");
	const std::string other = dir.write("other.prj", "x");
	fs::create_directory(dir.path("results"));
	// results/up links back to the temp folder itself, so results/up/wall.prj names the same file
	// as wall.prj.
	fs::create_symlink(dir.path().str(), dir.path("results/up"));
	fs::create_hard_link(project, dir.path("hard.prj"));
	struct Row {
		const char* name;
		std::string a;
		std::string b;
		bool same;
	};
	const Row rows[] = {
	    {"one file", project, project, true},
	    {"two files of equal bytes", project, other, false},
	    {"through a linked folder", dir.path("results/up/wall.prj"), project, true},
	    {"through dot-dot", dir.path("results/../wall.prj"), project, true},
	    {"a hard link", dir.path("hard.prj"), project, true},
	    {"not there yet, through a linked folder", dir.path("results/up/new.out"), dir.path("new.out"), true},
	    {"not there yet, another name", dir.path("results/new.out"), dir.path("new.out"), false},
	    {"one there, one not", dir.path("results/wall.prj"), project, false},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		EXPECT_EQ(r.same, ARX::same_file(ARX::Path(r.a), ARX::Path(r.b)));
	}
}

TEST(FileIdentity, OpenFileLimitIsTheSoftLimit) {
	rlimit limit;
	ASSERT_EQ(0, ::getrlimit(RLIMIT_NOFILE, &limit));
	// With no soft limit there is no number to compare, so the test is skipped.
	if (limit.rlim_cur == RLIM_INFINITY)
		GTEST_SKIP() << "no open-file limit is set";
	EXPECT_EQ(static_cast<std::uint64_t>(limit.rlim_cur), ARX::open_file_limit());
}

TEST(FileIdentity, FileSizeLimitIsTheSoftLimit) {
	rlimit saved;
	ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
	if (saved.rlim_cur == RLIM_INFINITY) {
		// An unlimited soft limit is reported as the largest uint64_t.
		EXPECT_EQ(std::numeric_limits<std::uint64_t>::max(), ARX::file_size_limit());
	}
	// a soft limit below the hard one, put back afterwards
	const rlim_t soft = saved.rlim_max == RLIM_INFINITY ? 1 << 30 : saved.rlim_max / 2;
	rlimit lowered = saved;
	lowered.rlim_cur = soft;
	ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &lowered));
	const std::uint64_t seen = ARX::file_size_limit();
	// The saved limits are restored before the comparison, so the process does not keep the
	// lowered file size limit.
	ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &saved));
	EXPECT_EQ(static_cast<std::uint64_t>(soft), seen);
}

/*
 * Checks that `lock` gives a directory to one holder at a time. It reports through `held` whether
 * someone else holds the lock. When the path cannot be locked, it puts the system's error text in
 * `reason`.
 */
#include <gtest/gtest.h>

#include <string>

#include "arx/DirectoryLock.h"
#include "tests/support/TempDir.h"

using ARX::DirectoryLock;
using testing_support::TempDir;

TEST(DirectoryLock, OneHolderAtATime) {
	TempDir dir;
	DirectoryLock first, second;
	bool held = true;
	std::string reason;
	ASSERT_TRUE(first.lock(dir.path(), held, reason)) << reason;
	EXPECT_FALSE(held);
	EXPECT_TRUE(first.locked());
	// another open of the directory, as another process would make it
	EXPECT_FALSE(second.lock(dir.path(), held, reason));
	EXPECT_TRUE(held);
	EXPECT_FALSE(second.locked());
	first.unlock();
	EXPECT_TRUE(second.lock(dir.path(), held, reason)) << reason;
}

TEST(DirectoryLock, MissingDirectoryGivesTheSystemsReason) {
	TempDir dir;
	DirectoryLock lock;
	bool held = true;
	std::string reason;
	EXPECT_FALSE(lock.lock(dir / "gone", held, reason));
	EXPECT_FALSE(held);
	EXPECT_EQ("No such file or directory", reason);
	// A regular file in place of a directory gives "Not a directory".
	EXPECT_FALSE(lock.lock(ARX::Path(dir.write("file", "x")), held, reason));
	EXPECT_EQ("Not a directory", reason);
}

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "arx/FileIdentity.h"
#include "arx/RegularFileStream.h"
#include "tests/support/TempDir.h"

using ARX::RegularFileStream;
using testing_support::TempDir;

// What may stand in a file's place: each is refused at once, before a byte
// is read (a pipe without writer would block the open, a device would feed
// the read without end); a file, also through a link, is read.
TEST(RegularFileStream, RefusesWhatIsNoRegularFileOfADiskWithoutWaiting) {
	struct Row {
		const char* name;
		std::function<std::string(const TempDir&)> make; // the path to open
		const char* refusal;                              // null: it opens
		int error;
	};
	const Row rows[] = {
	    {"a file", [](const TempDir& dir) { return dir.write("a.out", "one\ntwo\n"); }, nullptr, 0},
	    {"a link to a file",
	     [](const TempDir& dir) {
		     const std::string link = dir.path("link.out");
		     std::filesystem::create_symlink(dir.write("a.out", "one\ntwo\n"), link);
		     return link;
	     },
	     nullptr, 0},
	    {"a pipe",
	     [](const TempDir& dir) {
		     const std::string path = dir.path("pipe.out");
		     EXPECT_EQ(0, ::mkfifo(path.c_str(), 0644)) << std::strerror(errno);
		     return path;
	     },
	     "it is no regular file", 0},
	    {"a device", [](const TempDir&) { return std::string("/dev/zero"); }, "it is a device", 0},
	    {"a link to a device",
	     [](const TempDir& dir) {
		     const std::string link = dir.path("zero.out");
		     std::filesystem::create_symlink("/dev/zero", link);
		     return link;
	     },
	     "it is a device", 0},
	    {"a folder", [](const TempDir& dir) { return dir.path().str(); }, "Is a directory", 0},
	    {"a file of procfs", [](const TempDir&) { return std::string("/proc/self/comm"); },
	     "it is a file of the process file system (procfs)", 0},
	    {"a missing file", [](const TempDir& dir) { return dir.path("missing.out"); }, "No such file or directory",
	     ENOENT},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		TempDir dir;
		const std::string path = r.make(dir);
		RegularFileStream in(path);
		if (r.refusal == nullptr) {
			ASSERT_TRUE(in.is_open()) << in.refusal();
			EXPECT_TRUE(in.refusal().empty());
			std::string line;
			EXPECT_TRUE(std::getline(in, line));
			EXPECT_EQ("one", line);
			continue;
		}
		EXPECT_FALSE(in.is_open());
		EXPECT_FALSE(in.good());
		EXPECT_EQ(r.refusal, in.refusal());
		EXPECT_EQ(r.error, in.error());
		struct stat st;
		if (r.error == 0 && ::stat(path.c_str(), &st) == 0) {
			EXPECT_EQ(r.refusal, ARX::file_kind_refusal(path, st));
		}
	}
}

// The readers of result files seek back to the start, tell where a header
// ends and read records past the buffer.
TEST(RegularFileStream, SeeksAndTellsAsAFileStreamDoes) {
	TempDir dir;
	std::string bytes;
	for (int i = 0; i < 100000; ++i)
		bytes += std::to_string(i) + '\n';
	RegularFileStream in(dir.write("rows.out", bytes));
	ASSERT_TRUE(in.is_open()) << in.refusal();
	std::string line;
	for (int i = 0; i < 50000; ++i)
		ASSERT_TRUE(std::getline(in, line));
	EXPECT_EQ("49999", line);
	const std::streamoff here = in.tellg();
	EXPECT_EQ(static_cast<std::streamoff>(bytes.find("50000\n")), here);
	in.seekg(0);
	ASSERT_TRUE(std::getline(in, line));
	EXPECT_EQ("0", line);
	in.seekg(here);
	ASSERT_TRUE(std::getline(in, line));
	EXPECT_EQ("50000", line);
	in.seekg(-6, std::ios_base::end);
	ASSERT_TRUE(std::getline(in, line));
	EXPECT_EQ("99999", line);
	EXPECT_FALSE(std::getline(in, line));
	EXPECT_TRUE(in.eof());
	in.clear();
	in.seekg(2);
	char two[2];
	EXPECT_TRUE(in.read(two, 2));
	EXPECT_EQ(std::string("1\n"), std::string(two, 2));
}

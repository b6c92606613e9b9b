/*
 * Tests PathPlaceholders, the table that maps each data-directory kind to a path and to a
 * "$(NAME)" or "{NAME}" placeholder text. Each test fills a table through readFromString,
 * setPlaceholder or clear. It then checks the stored paths, the messages captured by
 * CaptureMessages, and the text writeDataDirectories puts on a stream. TempDir supplies
 * directories that must exist on disk. The missing NO_INSTALL and NO_PROJECT paths keep
 * readFromString from filling in defaults. pathStrings is checked separately for the
 * keyword-to-kind mapping in both directions.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "arx/FileUtils.h"
#include "arx/Path.h"
#include "model/basics/PathPlaceholders.h"
#include "model/basics/PathStrings.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using ARX::Path;
using testing_support::CaptureMessages;
using ZORIVAN::PathPlaceholders;

namespace {

// Location that readFromString attaches to its progress messages, its warnings and the exception
// it throws; the tests compare captured locations against it.
const char* const READ_LOCATION = "[PathPlaceholders::readFromString()]";

// Left part of one line from writeDataDirectories: two spaces, the keyword padded with spaces to
// 24 characters, then " = ". For "SALT" that is two spaces, "SALT", 20 spaces and " = ". Expects a
// keyword of at most 24 characters.
std::string padded(const std::string& keyword) { return "  " + keyword + std::string(24 - keyword.size(), ' ') + " = "; }

// Tail that writeDataDirectories appends after the last directory line of a non-empty section: a
// blank line, a semicolon comment line of 78 asterisks, then three line breaks.
const std::string CLOSING = "\n\n; " + std::string(78, '*') + "\n\n\n";

/// An install directory that does not exist: no defaults are set.
const Path NO_INSTALL("/nonexistent/zorivan_install");
// A project directory that does not exist either; the tests pass it with NO_INSTALL to see
// $(PROJECT_DIR) expanded to it.
const Path NO_PROJECT("/nonexistent/zorivan_project");

} // namespace

// The enum values 0 to 9 must match this list position by position, because the loop casts the
// index straight to data_directories_t. NUM_DATA_DIRECTORIES acts as the "no directory" value in
// both directions.
TEST(PathStrings, NamesOfTheTenDirectories) {
	const std::vector<std::string> names = {"MATERIALS_DIR", "USER_MATERIALS_DIR", "CLIMATE_DIR", "SALT_DIR",
	                                        "VOC_DIR",       "USER_CLIMATE_DIR",   "PROJECT_DIR", "INSTALL_DIR",
	                                        "PROJECT_FILE",  "EXAMPLES_DIR"};
	for (int i = 0; i < 10; ++i) {
		const auto dir = static_cast<PathPlaceholders::data_directories_t>(i);
		SCOPED_TRACE(names[i]);
		EXPECT_EQ(ZORIVAN::pathStrings().name(dir), names[i]);
		EXPECT_EQ(ZORIVAN::pathStrings().type(names[i]), dir);
	}
	// Asking for the name of NUM_DATA_DIRECTORIES gives an empty string rather than throwing.
	EXPECT_EQ(ZORIVAN::pathStrings().name(PathPlaceholders::NUM_DATA_DIRECTORIES), "");
	// A keyword without its "_DIR" suffix is not found.
	EXPECT_EQ(ZORIVAN::pathStrings().type("MATERIALS"), PathPlaceholders::NUM_DATA_DIRECTORIES);
	// A lower-case spelling is not found either: lookup by name is case-sensitive.
	EXPECT_EQ(ZORIVAN::pathStrings().type("materials_dir"), PathPlaceholders::NUM_DATA_DIRECTORIES);
}

// placeholder() wraps the keyword name in the chosen brackets. The empty name of
// NUM_DATA_DIRECTORIES therefore yields "$()".
TEST(PathPlaceholders, PlaceholderTexts) {
	EXPECT_EQ(PathPlaceholders::placeholder(PathPlaceholders::MATERIALS, PathPlaceholders::ROUND_BRACKETS),
	          "$(MATERIALS_DIR)");
	EXPECT_EQ(PathPlaceholders::placeholder(PathPlaceholders::MATERIALS, PathPlaceholders::CURLY_BRACKETS),
	          "{MATERIALS_DIR}");
	EXPECT_EQ(PathPlaceholders::placeholder(PathPlaceholders::PROJECT_FILE, PathPlaceholders::ROUND_BRACKETS),
	          "$(PROJECT_FILE)");
	EXPECT_EQ(PathPlaceholders::placeholder(PathPlaceholders::NUM_DATA_DIRECTORIES, PathPlaceholders::ROUND_BRACKETS),
	          "$()");

	struct Case {
		std::string text;
		PathPlaceholders::data_directories_t expected;
	};
	// stringType recognises a placeholder in either bracket style at the start of the text, also
	// when a path follows it. A bare keyword, an unknown name or empty text gives
	// NUM_DATA_DIRECTORIES.
	const Case cases[] = {
	    {"$(CLIMATE_DIR)", PathPlaceholders::CLIMATE},
	    {"{CLIMATE_DIR}", PathPlaceholders::CLIMATE},
	    {"$(PROJECT_FILE)", PathPlaceholders::PROJECT_FILE},
	    {"$(CLIMATE_DIR)/Outdoor.ccd", PathPlaceholders::CLIMATE},
	    {"CLIMATE", PathPlaceholders::NUM_DATA_DIRECTORIES},
	    {"$(OTHER_DIR)", PathPlaceholders::NUM_DATA_DIRECTORIES},
	    {"", PathPlaceholders::NUM_DATA_DIRECTORIES},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(PathPlaceholders::stringType(c.text), c.expected);
	}
}

// A new table already holds three entries, INSTALL_DIR, PROJECT_DIR and PROJECT_FILE, each with an
// invalid path.
TEST(PathPlaceholders, FixedEntriesAlwaysThere) {
	PathPlaceholders p;
	EXPECT_EQ(p.placeholderMap().size(), 3u);
	EXPECT_EQ(p.placeholderMap().count("INSTALL_DIR"), 1u);
	EXPECT_EQ(p.placeholderMap().count("PROJECT_DIR"), 1u);
	EXPECT_EQ(p.placeholderMap().count("PROJECT_FILE"), 1u);
	EXPECT_FALSE(p.installDir().isValid());

	// Setting INSTALL also adds an EXAMPLES_DIR entry, the install path plus "examples". With
	// MATERIALS, the table then holds five entries.
	p.setPlaceholder(PathPlaceholders::INSTALL, Path("/opt/zorivan"));
	p.setPlaceholder(PathPlaceholders::MATERIALS, Path("/db/materials"));
	EXPECT_EQ(p.installDir(), Path("/opt/zorivan"));
	EXPECT_EQ(p.placeholderMap().at("EXAMPLES_DIR"), Path("/opt/zorivan/examples"));
	EXPECT_EQ(p.examplesDir(), Path("/opt/zorivan/examples"));
	EXPECT_EQ(p.path(PathPlaceholders::MATERIALS), Path("/db/materials"));
	// A kind that was never set gives an invalid path, not an exception.
	EXPECT_FALSE(p.path(PathPlaceholders::CLIMATE).isValid());
	// resolvePath replaces the leading $(MATERIALS_DIR) with the stored materials path and keeps
	// the rest.
	EXPECT_EQ(p.resolvePath(Path("$(MATERIALS_DIR)/Brick_1.m6")), Path("/db/materials/Brick_1.m6"));

	// clear() keeps every key that was present, here five, but leaves each path invalid.
	p.clear();
	EXPECT_EQ(p.placeholderMap().size(), 5u);
	for (const auto& entry : p.placeholderMap())
		EXPECT_FALSE(entry.second.isValid()) << entry.first;
	EXPECT_FALSE(p.installDir().isValid());
	EXPECT_FALSE(p.projectDir().isValid());
}

// With an existing install directory and empty text, readFromString gives six data directories a
// default. Four are DB_* folders below the install directory; the two user directories get ARX
// subfolders of the home directory. Each default yields one progress message at verbosity 2.
TEST(PathPlaceholders, DefaultsBelowInstallAndHomeDirectory) {
	testing_support::TempDir install;
	const Path project = install / "project";
	PathPlaceholders p;
	CaptureMessages messages;
	// Empty input is accepted and reported as success.
	EXPECT_TRUE(p.readFromString("", install.path(), project));

	const Path home = ARX::userDirectory();
	struct Expected {
		PathPlaceholders::data_directories_t dir;
		const char* keyword;
		Path path;
	};
	// reported in this order
	const Expected expected[] = {
	    {PathPlaceholders::MATERIALS, "MATERIALS", install / "DB_material_data"},
	    {PathPlaceholders::USER_MATERIALS, "USER_MATERIALS", home / "ARX/material_data"},
	    {PathPlaceholders::CLIMATE, "CLIMATE", install / "DB_climate_data"},
	    {PathPlaceholders::USER_CLIMATE, "USER_CLIMATE", home / "ARX/climate_data"},
	    {PathPlaceholders::SALT, "SALT", install / "DB_salt_data"},
	    {PathPlaceholders::VOC, "VOC", install / "DB_VOC_data"},
	};
	// Only progress messages are counted; the joined text is printed if the count differs.
	const auto progress = messages.ofType(ARX::MSG_PROGRESS);
	ASSERT_EQ(progress.size(), 6u) << messages.joined(ARX::MSG_PROGRESS);
	for (int i = 0; i < 6; ++i) {
		SCOPED_TRACE(expected[i].keyword);
		EXPECT_EQ(progress[i].text,
		          std::string("Setting path placeholder ") + expected[i].keyword + " = " + expected[i].path.str() + "\n");
		EXPECT_EQ(progress[i].location, READ_LOCATION);
		EXPECT_EQ(progress[i].verbosityLevel, 2);
		EXPECT_EQ(p.path(expected[i].dir), expected[i].path);
	}
	// The install and project directories come from the arguments, and EXAMPLES_DIR is derived
	// from the install directory.
	EXPECT_EQ(p.installDir(), install.path());
	EXPECT_EQ(p.projectDir(), project);
	EXPECT_EQ(p.placeholderMap().at("EXAMPLES_DIR"), install / "examples");

	std::ostringstream out;
	p.writeDataDirectories(out);
	// Paths below the install directory are written relative to $(INSTALL_DIR), while the two user
	// directories are written as full paths. The write order (MATERIALS, USER_MATERIALS, CLIMATE,
	// SALT, VOC, USER_CLIMATE) differs from the order of the progress messages.
	EXPECT_EQ(out.str(), "[DIRECTORIES]\n\n" + padded("MATERIALS") + "$(INSTALL_DIR)/DB_material_data\n" +
	                         padded("USER_MATERIALS") + (home / "ARX/material_data").str() + "\n" +
	                         padded("CLIMATE") + "$(INSTALL_DIR)/DB_climate_data\n" + padded("SALT") +
	                         "$(INSTALL_DIR)/DB_salt_data\n" + padded("VOC") + "$(INSTALL_DIR)/DB_VOC_data\n" +
	                         padded("USER_CLIMATE") + (home / "ARX/climate_data").str() + "\n" + CLOSING);
	// One line is spelled out literally so the padding is checked without relying on padded().
	EXPECT_NE(out.str().find("\n  MATERIALS                = $(INSTALL_DIR)/DB_material_data\n"), std::string::npos);

	// directoryType maps a stored directory back to its kind; a path stored for no kind gives
	// NUM_DATA_DIRECTORIES.
	EXPECT_EQ(p.directoryType(install / "DB_climate_data"), PathPlaceholders::CLIMATE);
	EXPECT_EQ(p.directoryType(Path("/elsewhere")), PathPlaceholders::NUM_DATA_DIRECTORIES);
}

TEST(PathPlaceholders, DefaultsOnlyForMissingDirectories) {
	testing_support::TempDir install;
	ASSERT_TRUE(Path::makePath(install / "own_materials"));
	PathPlaceholders p;
	CaptureMessages messages;
	// an existing directory is kept; a stored placeholder path names no
	// existing directory and gets the default too
	p.readFromString("MATERIALS = $(INSTALL_DIR)/own_materials\nCLIMATE = $(USER_CLIMATE_DIR)/x\n", install.path(),
	                 install / "project");
	EXPECT_EQ(p.path(PathPlaceholders::MATERIALS), install / "own_materials");
	EXPECT_EQ(p.path(PathPlaceholders::CLIMATE), install / "DB_climate_data");
	const auto progress = messages.ofType(ARX::MSG_PROGRESS);
	// Five defaults instead of six, because MATERIALS was kept. USER_MATERIALS therefore comes
	// first.
	ASSERT_EQ(progress.size(), 5u);
	EXPECT_EQ(progress[0].text.find("Setting path placeholder USER_MATERIALS = "), 0u);
	EXPECT_EQ(p.directoryType(install / "own_materials"), PathPlaceholders::MATERIALS);
	// a path that names an existing file is no data directory, even when stored as one
	install.write("file", "x");
	// SALT now stores the path of a plain file, which directoryType does not accept as a
	// directory.
	p.setPlaceholder(PathPlaceholders::SALT, install / "file");
	EXPECT_EQ(p.directoryType(install / "file"), PathPlaceholders::NUM_DATA_DIRECTORIES);
}

// Each case reads its text into a fresh table whose install and project directories do not exist.
// While reading, $(INSTALL_DIR), $(PROJECT_DIR) and $(EXAMPLES_DIR) are expanded from the
// arguments, and EXAMPLES_DIR becomes the install path plus "examples". Blanks, tabs and a
// trailing "\r" around keyword and value are trimmed. A keyword in square brackets is accepted as
// well.
TEST(PathPlaceholders, DirectoryLines) {
	// Taken before the loop so the relative-path case can be compared against the working
	// directory.
	const Path cwd = Path::current();
	struct Case {
		std::string line;
		PathPlaceholders::data_directories_t dir;
		Path expected;
	};
	const Case cases[] = {
	    {"MATERIALS = $(INSTALL_DIR)/my_materials", PathPlaceholders::MATERIALS, NO_INSTALL / "my_materials"},
	    {"MATERIALS = $(INSTALL_DIR)", PathPlaceholders::MATERIALS, NO_INSTALL},
	    {"CLIMATE = $(PROJECT_DIR)/climate", PathPlaceholders::CLIMATE, NO_PROJECT / "climate"},
	    {"VOC = $(EXAMPLES_DIR)/voc", PathPlaceholders::VOC, NO_INSTALL / "examples/voc"},
	    // relative to the working directory, not to the project
	    {"SALT = relative/dir", PathPlaceholders::SALT, cwd / "relative/dir"},
	    // other placeholders stay and are resolved when used
	    {"USER_MATERIALS = $(USER_MATERIALS_DIR)/x", PathPlaceholders::USER_MATERIALS,
	     Path("$(USER_MATERIALS_DIR)/x")},
	    {"\t USER_CLIMATE   =   /data/climate  \r", PathPlaceholders::USER_CLIMATE, Path("/data/climate")},
	    {"[EXAMPLES] = /data/examples", PathPlaceholders::EXAMPLES, Path("/data/examples")},
	    {"PROJECT_FILE = /p/wall.z6p", PathPlaceholders::PROJECT_FILE, Path("/p/wall.z6p")},
	    // a later line wins
	    {"MATERIALS = /a\nMATERIALS = /b", PathPlaceholders::MATERIALS, Path("/b")},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.line);
		PathPlaceholders p;
		CaptureMessages messages;
		// The return value is ignored here; only the stored path and the message count matter.
		p.readFromString(c.line, NO_INSTALL, NO_PROJECT);
		EXPECT_EQ(p.path(c.dir), c.expected);
		// without an install directory on disk nothing is defaulted
		EXPECT_TRUE(messages.messages().empty()) << messages.joined(ARX::MSG_PROGRESS);
	}
}

// readFromString expands $(INSTALL_DIR) with the install directory current at that line.
// MATERIALS, read before the INSTALL line, uses /old/install. CLIMATE, read after it, uses
// /new/install, and EXAMPLES_DIR follows the new install directory.
TEST(PathPlaceholders, InstallLineMovesLaterLines) {
	PathPlaceholders p;
	p.setPlaceholder(PathPlaceholders::INSTALL, Path("/old/install"));
	p.setPlaceholder(PathPlaceholders::PROJECT, Path("/p"));
	// the project reader passes the table's own entries
	p.readFromString("MATERIALS = $(INSTALL_DIR)/m\nINSTALL = /new/install\nCLIMATE = $(INSTALL_DIR)/c\n",
	                 p.installDir(), p.projectDir());
	EXPECT_EQ(p.path(PathPlaceholders::MATERIALS), Path("/old/install/m"));
	EXPECT_EQ(p.path(PathPlaceholders::CLIMATE), Path("/new/install/c"));
	EXPECT_EQ(p.placeholderMap().at("EXAMPLES_DIR"), Path("/new/install/examples"));
}

// A line is a comment only when ';' is its first character, so " ;SALT" is taken as the keyword
// ";SALT". Blank lines, including ones of tabs and "\r", are skipped. Unknown keywords give a
// warning and are skipped. A ';' after a value is kept as part of the value.
TEST(PathPlaceholders, CommentsUnknownKeywordsAndBadLines) {
	PathPlaceholders p;
	CaptureMessages messages;
	p.readFromString("; MATERIALS = /comment\n\n \t\r\nFOO = /x\n ;SALT = /y\nVOC = /v ; not a comment\n", NO_INSTALL,
	                 NO_PROJECT);
	EXPECT_FALSE(p.path(PathPlaceholders::MATERIALS).isValid());
	EXPECT_FALSE(p.path(PathPlaceholders::SALT).isValid());
	// Everything after '=' is the value, so the trailing "; not a comment" stays in the path.
	EXPECT_EQ(p.path(PathPlaceholders::VOC), Path("/v ; not a comment"));
	const auto warnings = messages.ofType(ARX::MSG_WARNING);
	ASSERT_EQ(warnings.size(), 2u);
	EXPECT_EQ(warnings[0].text, "Invalid keyword 'FOO' in this section!");
	EXPECT_EQ(warnings[1].text, "Invalid keyword ';SALT' in this section!");
	for (const auto& w : warnings) {
		EXPECT_EQ(w.location, READ_LOCATION);
		// Both warnings are reported at verbosity 3.
		EXPECT_EQ(w.verbosityLevel, 3);
	}
	// keywords are case-sensitive
	messages.clear();
	p.readFromString("materials = /m", NO_INSTALL, NO_PROJECT);
	EXPECT_TRUE(messages.contains("Invalid keyword 'materials' in this section!", ARX::MSG_WARNING));

	// A line without '=' throws an ARX::Exception carrying one message that quotes the line. This
	// includes a line whose ';' comes after a blank, since that is no comment. The MATERIALS line
	// before it is read normally.
	for (const std::string line : {"garbage", " ; comment after a blank"}) {
		SCOPED_TRACE(line);
		const ARX::Exception ex = testing_support::thrown(
		    [&] { p.readFromString("MATERIALS = /m\n" + line + "\n", NO_INSTALL, NO_PROJECT); });
		EXPECT_EQ(testing_support::stack(ex),
		          std::vector<std::string>{"Unexpected data in this section: '" + line + "'!"});
		EXPECT_EQ(ex.location(), READ_LOCATION);
	}
}

TEST(PathPlaceholders, WriterLeavesOutEmptyAndKeepsOtherPaths) {
	PathPlaceholders p;
	p.setPlaceholder(PathPlaceholders::INSTALL, Path("/opt/zorivan"));
	p.setPlaceholder(PathPlaceholders::PROJECT, Path("/p"));
	std::ostringstream none;
	p.writeDataDirectories(none);
	// With only INSTALL and PROJECT set, nothing is written, not even the header.
	EXPECT_EQ(none.str(), "");

	p.setPlaceholder(PathPlaceholders::MATERIALS, Path("/opt/materials"));
	p.setPlaceholder(PathPlaceholders::USER_MATERIALS, Path("/opt/zorivan/user"));
	p.setPlaceholder(PathPlaceholders::SALT, Path());
	p.setPlaceholder(PathPlaceholders::VOC, Path("$(PROJECT_DIR)/voc"));
	std::ostringstream out;
	// SALT, set to an empty path, is left out. /opt/materials becomes $(INSTALL_DIR)/../materials.
	// $(PROJECT_DIR)/voc is first resolved to /p/voc and then written as
	// $(INSTALL_DIR)/../../p/voc. USER_MATERIALS is written as stored although it lies below the
	// install directory.
	p.writeDataDirectories(out);
	// below the install directory, also with "..", except the user
	// directories, which are written as stored
	EXPECT_EQ(out.str(), "[DIRECTORIES]\n\n" + padded("MATERIALS") + "$(INSTALL_DIR)/../materials\n" +
	                         padded("USER_MATERIALS") + "/opt/zorivan/user\n" + padded("VOC") +
	                         "$(INSTALL_DIR)/../../p/voc\n" + CLOSING);

	// without install directory the stored path is written
	PathPlaceholders q;
	// q has no install directory, so no relative form can be built.
	q.setPlaceholder(PathPlaceholders::CLIMATE, Path("/data/climate"));
	std::ostringstream out2;
	q.writeDataDirectories(out2);
	EXPECT_EQ(out2.str(), "[DIRECTORIES]\n\n" + padded("CLIMATE") + "/data/climate\n" + CLOSING);
}

// A stored path with an unknown placeholder cannot be resolved. The writer reports one error at
// verbosity -1 naming the placeholder and stops. Lines written before it stay on the stream, and
// the closing tail is never written.
TEST(PathPlaceholders, WriterReportsUnresolvablePath) {
	PathPlaceholders p;
	p.setPlaceholder(PathPlaceholders::INSTALL, Path("/opt/zorivan"));
	p.setPlaceholder(PathPlaceholders::MATERIALS, Path("/opt/zorivan/m"));
	p.setPlaceholder(PathPlaceholders::CLIMATE, Path("$(NO_SUCH_DIR)/c"));
	CaptureMessages messages;
	std::ostringstream out;
	p.writeDataDirectories(out);
	// written up to the failing line, no closing line
	EXPECT_EQ(out.str(), "[DIRECTORIES]\n\n" + padded("MATERIALS") + "$(INSTALL_DIR)/m\n");
	const auto errors = messages.ofType(ARX::MSG_ERROR);
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_NE(errors[0].text.find("NO_SUCH_DIR"), std::string::npos) << errors[0].text;
	EXPECT_EQ(errors[0].location, "[PathPlaceholders::writeDataDirectories]");
	EXPECT_EQ(errors[0].verbosityLevel, -1);
}

// placeholderRelativePathRank gives 1 for a path directly inside the directory, whether it is
// given resolved or with its placeholder. It gives 2 for a path in a subfolder or one needing
// "..". It gives -1 when the path cannot be resolved or the directory is empty or has no entry.
TEST(PathPlaceholders, RelativePathsAndRanks) {
	PathPlaceholders p;
	p.setPlaceholder(PathPlaceholders::MATERIALS, Path("/db/materials"));
	p.setPlaceholder(PathPlaceholders::USER_MATERIALS, Path());
	struct Case {
		Path path;
		PathPlaceholders::data_directories_t dir;
		int rank;
	};
	const Case cases[] = {
	    {Path("/db/materials/Brick_1.m6"), PathPlaceholders::MATERIALS, 1},
	    {Path("$(MATERIALS_DIR)/Brick_1.m6"), PathPlaceholders::MATERIALS, 1},
	    {Path("/db/materials/old/Brick_1.m6"), PathPlaceholders::MATERIALS, 2},
	    {Path("/db/Brick_1.m6"), PathPlaceholders::MATERIALS, 2},
	    {Path("$(OTHER_DIR)/a.m6"), PathPlaceholders::MATERIALS, -1},
	    // a directory with an empty path, and one without entry
	    {Path("/db/materials/Brick_1.m6"), PathPlaceholders::USER_MATERIALS, -1},
	    {Path("/db/materials/Brick_1.m6"), PathPlaceholders::CLIMATE, -1},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.path.str());
		EXPECT_EQ(p.placeholderRelativePathRank(c.path, c.dir), c.rank);
	}

	bool ok = false;
	// The file lies directly in MATERIALS, so the result is the placeholder plus the file name and
	// ok is set to true.
	EXPECT_EQ(p.createPlaceholderRelativePath(Path("/db/materials/Brick_1.m6"), PathPlaceholders::MATERIALS, &ok),
	          Path("$(MATERIALS_DIR)/Brick_1.m6"));
	EXPECT_TRUE(ok);
	// A path outside the directory still gets a placeholder form, climbing out with "..".
	EXPECT_EQ(p.createPlaceholderRelativePath(Path("/db/Brick_1.m6"), PathPlaceholders::MATERIALS),
	          Path("$(MATERIALS_DIR)/../Brick_1.m6"));
	// no relative path: the resolved path comes back
	EXPECT_EQ(p.createPlaceholderRelativePath(Path("$(MATERIALS_DIR)/a.m6"), PathPlaceholders::USER_MATERIALS, &ok),
	          Path("/db/materials/a.m6"));
	// ok reports that no placeholder form was built for the empty USER_MATERIALS directory.
	EXPECT_FALSE(ok);
	// an unresolvable path is not caught
	EXPECT_THROW(p.createPlaceholderRelativePath(Path("$(OTHER_DIR)/a.m6"), PathPlaceholders::MATERIALS),
	             ARX::Exception);

	// A table built with CURLY_BRACKETS writes "{MATERIALS_DIR}" in the paths it creates.
	PathPlaceholders curly(PathPlaceholders::CURLY_BRACKETS);
	curly.setPlaceholder(PathPlaceholders::MATERIALS, Path("/db/materials"));
	EXPECT_EQ(curly.createPlaceholderRelativePath(Path("/db/materials/Brick_1.m6"), PathPlaceholders::MATERIALS),
	          Path("{MATERIALS_DIR}/Brick_1.m6"));
}

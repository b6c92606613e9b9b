/*
 * Tests the free functions of PathUtils. replacePlaceholders expands $(INSTALL_DIR),
 * $(PROJECT_DIR) and $(EXAMPLES_DIR) in a text line by line, in place. installDirectory derives a
 * folder from an executable path. Small helpers cover the home directory, path output, text
 * conversion and opening input streams.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "arx/FileUtils.h"
#include "arx/Path.h"
#include "model/basics/PathUtils.h"
#include "tests/support/TempDir.h"

using ARX::Path;

TEST(PathUtils, ReplacePlaceholdersFirstOccurrencePerLine) {
	const Path install("/opt/zorivan");
	const Path project("/home/u/projects/wall");
	struct Case {
		std::string text;
		std::string expected;
	};
	const Case cases[] = {
	    {"$(INSTALL_DIR)/DB_material_data", "/opt/zorivan/DB_material_data"},
	    {"$(INSTALL_DIR)", "/opt/zorivan"},
	    {"$(PROJECT_DIR)/climate/Outdoor.ccd", "/home/u/projects/wall/climate/Outdoor.ccd"},
	    {"$(EXAMPLES_DIR)/brick", "/opt/zorivan/examples/brick"},
	    {"$(EXAMPLES_DIR)", "/opt/zorivan/examples"},
	    // text in front of the placeholder stays as the leading part
	    {"base/$(INSTALL_DIR)/x", "base/opt/zorivan/x"},
	    // only the first occurrence of a placeholder in a line
	    {"$(PROJECT_DIR)/a;$(PROJECT_DIR)/b", "/home/u/projects/wall/a;$(PROJECT_DIR)/b"},
	    // other placeholders stay for later resolution
	    {"$(USER_MATERIALS_DIR)/x.m6", "$(USER_MATERIALS_DIR)/x.m6"},
	    {"no placeholder", "no placeholder"},
	    // every line on its own, joined again without a final line break
	    {"$(INSTALL_DIR)/a\n$(PROJECT_DIR)/b\n", "/opt/zorivan/a\n/home/u/projects/wall/b"},
	    {"", ""},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		// replacePlaceholders changes its argument, so each case works on a copy.
		std::string text = c.text;
		ZORIVAN::replacePlaceholders(text, install, project);
		EXPECT_EQ(text, c.expected);
	}
}

// Relative install and project directories are made absolute against the working directory before
// they are inserted.
TEST(PathUtils, ReplacePlaceholdersMakesDirectoriesAbsolute) {
	std::string text = "$(INSTALL_DIR)/db\n$(PROJECT_DIR)/p";
	ZORIVAN::replacePlaceholders(text, Path("inst"), Path("proj"));
	EXPECT_EQ(text, (Path::current() / "inst/db").str() + "\n" + (Path::current() / "proj/p").str());
}

// For an existing file, installDirectory returns its folder. For empty text it returns
// /usr/local/bin. For a text naming no file it returns the text unchanged.
TEST(PathUtils, InstallDirectory) {
	testing_support::TempDir tmp;
	const Path exe = tmp / "solver";
	tmp.write("solver", "#!/bin/sh\n");
	EXPECT_EQ(ZORIVAN::installDirectory(exe.str()), tmp.path());
	EXPECT_EQ(ZORIVAN::installDirectory(""), Path("/usr/local/bin"));
	// a text that names no file stays as it is, relative or not
	EXPECT_EQ(ZORIVAN::installDirectory("/nonexistent/zorivan/bin/solver"), Path("/nonexistent/zorivan/bin/solver"));
	EXPECT_EQ(ZORIVAN::installDirectory("bin/zorivan_no_such_solver"), Path("bin/zorivan_no_such_solver"));
}

TEST(PathUtils, SmallHelpers) {
	EXPECT_EQ(ZORIVAN::userDirectory(), ARX::userDirectory());
	// outputPathString keeps ".." segments as written rather than collapsing them.
	EXPECT_EQ(ZORIVAN::outputPathString(Path("/a/b/../c.m6")), Path("/a/b/../c.m6").str());
	// Both conversions leave this text unchanged here.
	EXPECT_EQ(ZORIVAN::UTF8ToAnsi("Wärmedämmung"), "Wärmedämmung");
	EXPECT_EQ(ZORIVAN::AnsiToUTF8("Wärmedämmung"), "Wärmedämmung");

	testing_support::TempDir tmp;
	tmp.write("a.txt", "x");
	std::ifstream in;
	// The stream starts with eofbit set. Expecting good() after a successful open shows that
	// open_ifstream leaves no earlier error state behind.
	in.setstate(std::ios::eofbit);
	ZORIVAN::open_ifstream(in, tmp / "a.txt");
	EXPECT_TRUE(in.good());
	std::ifstream missing;
	ZORIVAN::open_ifstream(missing, tmp / "missing.txt");
	// Opening a missing file sets failbit on the stream instead of throwing.
	EXPECT_TRUE(missing.fail());
}

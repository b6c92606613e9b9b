/*
 * Checks Path's text handling: normalisation, joining, extensions, filename and parent, branch
 * splitting, root-prefix tests, small helpers, placeholders and relative paths. Apart from reading
 * the current directory, nothing touches the file system. Most tests walk a table of input and
 * expected text under SCOPED_TRACE, so a failing row names its input. Thrown errors are checked
 * with expectThrow, given the expected message and location. Placeholder tests replace $(NAME) or
 * ${NAME} from a map of Paths, including chains, errors and self-references.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/Path.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using testing_support::expectThrow;
using namespace ARX;

namespace {

// One row: input text and the text expected from it.
struct TextCase {
	std::string in;
	std::string out;
};

} // namespace

TEST(Path, Normalisation) {
	const std::vector<TextCase> cases = {
	    {" C:\\data\\ ", "C:/data"},
	    {"a\\b\\", "a/b"},
	    {"a//", "a/"},
	    {"/", "/"},
	    {"./a", "a"},
	    {"./", "."},
	    {"././a", "./a"},
	    {"a/./b", "a/./b"},
	    {"/a/b/../c", "/a/c"},
	    {"a/b/../c", "a/b/../c"},
	    {"/p/$(X)/../c", "/p/$(X)/../c"},
	    {"/a/b/..", "/a/b/.."},
	    {"/a/b/../", "/a/b/.."},
	    {"/../x", ""},
	    {"/a/./../b", "/a/b"},
	    {"/a/../../x", ""},
	    {"C:/a/../b", "C:/b"},
	    {"c:/data", "C:/data"},
	    {"\t\r", ""},
	};
	for (const TextCase& c : cases) {
		SCOPED_TRACE(c.in);
		EXPECT_EQ(Path(c.in).str(), c.out);
	}
	Path p;
	// Assigning a plain text normalises it too.
	p = "x\\y\\";
	EXPECT_EQ(p.str(), "x/y");
	EXPECT_THROW(Path(static_cast<const char*>(nullptr)), std::logic_error);
}

// A drive with colon counts as absolute even without a separator, and drive() upper-cases it.
TEST(Path, AbsoluteAndDrive) {
	EXPECT_TRUE(Path("/a").isAbsolute());
	EXPECT_TRUE(Path("d:x").isAbsolute());
	EXPECT_FALSE(Path("a/b").isAbsolute());
	EXPECT_FALSE(Path().isAbsolute());
	EXPECT_EQ(Path("c:/x").drive(), "C:");
	EXPECT_EQ(Path("/x").drive(), "");
}

// operator/ with a Path, operator/ with a text, and addPath must all agree. An empty left side
// yields "/a". "." or "/" on the right adds nothing, and a leading separator on the right is
// dropped rather than restarting at the root.
TEST(Path, Joining) {
	struct Case {
		std::string left, right, out;
	};
	const std::vector<Case> cases = {
	    {"", "a", "/a"}, {"a", ".", "a"},         {"a", "/", "a"},      {"a", "/b", "a/b"},
	    {".", "a", "a"}, {"a", "../b", "a/../b"}, {"/", "usr", "/usr"}, {"/d", "e\\f\\", "/d/e/f"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.left + " / " + c.right);
		EXPECT_EQ((Path(c.left) / Path(c.right)).str(), c.out);
		EXPECT_EQ((Path(c.left) / c.right).str(), c.out);
		Path p(c.left);
		p.addPath(Path(c.right));
		EXPECT_EQ(p.str(), c.out);
	}
	EXPECT_EQ((Path("a") / std::string()).str(), "a");
	EXPECT_EQ(("/x" / Path("y")).str(), "/x/y");
	// operator+ trims blanks from the text before appending it to the last component.
	EXPECT_EQ((Path("/d/a") + " .bak").str(), "/d/a.bak");
}

TEST(Path, Extensions) {
	Path p("/d/a");
	p.addExtension("txt");
	EXPECT_EQ(p.str(), "/d/a.txt");
	Path q("/d/a");
	// Blanks and a leading dot are trimmed, while "." and "" are ignored.
	q.addExtension(" .txt ");
	EXPECT_EQ(q.str(), "/d/a.txt");
	q.addExtension(".");
	q.addExtension("");
	EXPECT_EQ(q.str(), "/d/a.txt");
	Path r("a");
	r.addExtension("x");
	EXPECT_EQ(r.str(), "a.x");

	EXPECT_EQ(Path("a.tar.gz").extension(), "gz");
	EXPECT_EQ(Path(".profile").extension(), "profile");
	// Only the filename is searched for a dot, so a dotted directory gives no extension.
	EXPECT_EQ(Path("/d.x/a").extension(), "");
	EXPECT_EQ(Path("/d/a.tar.gz").withoutExtension().str(), "/d/a.tar");
	// ".profile" counts as all extension, so removing it leaves "/d".
	EXPECT_EQ(Path("/d/.profile").withoutExtension().str(), "/d");
	EXPECT_EQ(Path("/d.x/a").withoutExtension().str(), "/d.x/a");
}

// The root, "." and a bare drive have empty filenames. A lone relative name has parent ".", "/a"
// has an empty parent, and "C:" throws.
TEST(Path, FilenameAndParent) {
	const std::vector<TextCase> names = {
	    {"/d/a.txt", "a.txt"}, {"/a", "a"}, {"a", "a"}, {"/", ""}, {".", ""}, {"C:", ""}};
	for (const TextCase& c : names) {
		SCOPED_TRACE(c.in);
		EXPECT_EQ(Path(c.in).filename().str(), c.out);
	}
	const std::vector<TextCase> parents = {
	    {"a", "."}, {"/a", ""}, {"/", ""}, {"/a/b", "/a"}, {"a/b/c", "a/b"}};
	for (const TextCase& c : parents) {
		SCOPED_TRACE(c.in);
		EXPECT_EQ(Path(c.in).parentPath().str(), c.out);
	}
	expectThrow([] { Path().filename(); }, "Invalid path: ''", "[Path::filename]");
	expectThrow([] { Path().parentPath(); }, "Invalid path: ''", "[Path::parentPath]");
	expectThrow([] { Path("C:").parentPath(); }, "No parent possible.", "[Path::parentPath]");
}

TEST(Path, BranchesAndSubBranches) {
	EXPECT_EQ(Path().branchCount(), 0u);
	EXPECT_EQ(Path("/").branchCount(), 1u);
	EXPECT_EQ(Path("/a").branchCount(), 2u);
	EXPECT_EQ(Path("a/b").branchCount(), 2u);
	EXPECT_EQ(Path("/a/b").branchCount(), 3u);

	// subBranch(start, count) treats count 0 as "to the end", and start 0 keeps the leading "/".
	// Example: subBranch(1, 2) of "/home/u/x" gives "home/u".
	const Path p("/home/u/x");
	EXPECT_EQ(p.subBranch(0, 0).str(), "/home/u/x");
	EXPECT_EQ(p.subBranch(1, 2).str(), "home/u");
	EXPECT_EQ(p.subBranch(2, 0).str(), "u/x");
	EXPECT_EQ(p.subBranch(1, 0).str(), "home/u/x");
	EXPECT_EQ(p.subBranch(0, 2).str(), "/home");

	const std::string loc = "[Path::subBranch]";
	expectThrow([] { Path().subBranch(1, 0); }, "Invalid path: ''", loc);
	// "/home/u/x" has four branches ("/", home, u, x). So count 5 is too many, start 4 is not
	// below 4, and 2 + 3 = 5 exceeds 4.
	expectThrow([&] { p.subBranch(0, 5); }, "Insufficient branches for given count.", loc);
	expectThrow([&] { p.subBranch(4, 0); }, "Illegal index for branch start.", loc);
	expectThrow([&] { p.subBranch(2, 3); }, "Start index or count too large.", loc);
	// doubled separators count as branches but are no components
	const Path d("/a//b");
	EXPECT_EQ(d.branchCount(), 4u);
	EXPECT_EQ(d.subBranch(1, 0).str(), "a/b");
	EXPECT_THROW(d.subBranch(3, 0), Exception);
	EXPECT_THROW(d.subBranch(1, 3), Exception);
}

// Each ".." cancels the component before it. A leading ".." with nothing to cancel empties the
// whole list, so {"..", "a"} becomes empty.
TEST(Path, RelativePartsOfComponentLists) {
	std::vector<std::string> c = {"a", "b", "..", "..", "c"};
	Path::removeRelativeParts(c);
	EXPECT_EQ(c, std::vector<std::string>{"c"});
	std::vector<std::string> d = {"..", "a"};
	Path::removeRelativeParts(d);
	EXPECT_TRUE(d.empty());
}

// Both argument orders are checked, so the test is symmetric. Prefixes must match whole components
// ("/a" vs "/ab" is false), and an empty path counts as a root of anything.
TEST(Path, IsRootPath) {
	struct Case {
		std::string a, b;
		bool result;
	};
	const std::vector<Case> cases = {{"/a/b", "/a", true},      {"/a", "/a/b/c", true},
	                                 {"/a", "", true},          {"/a/b", "/a/c", false},
	                                 {"home", "/home/u", true}, {"/a", "/ab", false}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.a + " | " + c.b);
		EXPECT_EQ(Path::isRootPath(Path(c.a), Path(c.b)), c.result);
		EXPECT_EQ(Path::isRootPath(Path(c.b), Path(c.a)), c.result);
	}
}

TEST(Path, SmallTextFunctions) {
	const Path p;
	// A single trailing separator is removed, but a lone "/" stays.
	EXPECT_EQ(p.remove_trailing_slash_copy("/"), "/");
	EXPECT_EQ(p.remove_trailing_slash_copy("a\\"), "a");
	EXPECT_EQ(p.remove_trailing_slash_copy("a//"), "a/");
	EXPECT_EQ(p.firstCharToUpperUtf8(""), "");
	EXPECT_EQ(p.firstCharToUpperUtf8("abc"), "Abc");
	// a byte outside ASCII that begins no character of the C locale stays
	EXPECT_EQ(p.firstCharToUpperUtf8("\xc3\xa4x"), "\xc3\xa4x");

	// ':', '?', '*' and '&' each become '_', the drive colon included.
	Path f("C:/a?b*c&d");
	f.makeFatCompatible();
	EXPECT_EQ(f.str(), "C_/a_b_c_d");

	// The file: scheme is removed in both forms, the slash before a drive goes, and percent
	// escapes stay undecoded.
	const std::vector<TextCase> uris = {{"file:///home/u/a.txt", "/home/u/a.txt"},
	                                    {"file:///C:/x", "C:/x"},
	                                    {"file:/tmp/x", "/tmp/x"},
	                                    {"file:///home/u/my%20file", "/home/u/my%20file"},
	                                    {"/plain/path", "/plain/path"}};
	for (const TextCase& c : uris) {
		SCOPED_TRACE(c.in);
		EXPECT_EQ(Path::fromURI(c.in).str(), c.out);
	}
	EXPECT_EQ(FormatString("in '%1'").arg(Path("/a/b")).str(), "in '/a/b'");
	std::ostringstream out;
	out << Path("x/y");
	EXPECT_EQ(out.str(), "x/y");
}

// ---- placeholders ----

TEST(PathPlaceholder, BracketsAndNames) {
	// Returns the bracket pair following '$', or two NUL characters when there is none.
	EXPECT_EQ(placeholderBrackets("$(A)/x"), std::make_pair('(', ')'));
	EXPECT_EQ(placeholderBrackets("${A}/x"), std::make_pair('{', '}'));
	EXPECT_EQ(placeholderBrackets("/a/b"), std::make_pair('\0', '\0'));
	EXPECT_TRUE(Path("${A}/x").hasPlaceholder());
	EXPECT_FALSE(Path("/a(b)").hasPlaceholder());
	EXPECT_EQ(Path("$(PROJECT_DIR)/a").placeholderString(), "PROJECT_DIR");
	EXPECT_EQ(Path("/a").placeholderString(), "");

	// On success, name gets the placeholder and rest the remaining path. Without a placeholder,
	// name is cleared and rest holds the whole path.
	std::string name;
	Path rest;
	EXPECT_TRUE(Path("${DB}/m/x.m6").extractPlaceholder(name, rest));
	EXPECT_EQ(name, "DB");
	EXPECT_EQ(rest.str(), "m/x.m6");
	EXPECT_TRUE(Path("${DB}").extractPlaceholder(name, rest));
	EXPECT_EQ(rest.str(), "");
	EXPECT_FALSE(Path("/a/b").extractPlaceholder(name, rest));
	EXPECT_EQ(name, "");
	EXPECT_EQ(rest.str(), "/a/b");

	// A leading directory is replaced by ${NAME}, always with braces, and only when it matches
	// whole components.
	Path p("/home/u/proj/climate/a.ccd");
	EXPECT_TRUE(p.insertPlaceholder("PROJECT_DIR", Path("/home/u/proj")));
	EXPECT_EQ(p.str(), "${PROJECT_DIR}/climate/a.ccd");
	Path q("/home/u/project2/a");
	EXPECT_FALSE(q.insertPlaceholder("P", Path("/home/u/project"))); // not a whole directory
	EXPECT_EQ(q.str(), "/home/u/project2/a");
	Path r("/home/u/proj");
	EXPECT_TRUE(r.insertPlaceholder("P", Path("/home/u/proj")));
	EXPECT_EQ(r.str(), "${P}");
}

TEST(PathPlaceholder, Replacement) {
	const std::map<std::string, Path> table = {{"A", Path("rel")}, {"B", Path("/abs")}};
	// "$(B)/./y" gives "/abs/y" because the absolute result is normalised, while "/a/./b" without
	// a placeholder stays. In "${B}/$(A)" only the parenthesised placeholder is replaced.
	const std::vector<TextCase> cases = {
	    {"$(A)/x", "rel/x"}, {"/base/$(A)", "/base/rel"}, {"$(B)/x", "/abs/x"},   {"${A}/x", "rel/x"},
	    {"{A}/x", "{A}/x"},  {"/a/./b", "/a/./b"},        {"$(B)/./y", "/abs/y"}, {"${B}/$(A)", "${B}/rel"},
	};
	for (const TextCase& c : cases) {
		SCOPED_TRACE(c.in);
		EXPECT_EQ(Path(c.in).withReplacedPlaceholders(table).str(), c.out);
	}
	// Values are replaced again, so A expands through B: "$(A)/x" becomes "/root/a/x".
	const std::map<std::string, Path> chained = {{"A", Path("$(B)/a")}, {"B", Path("/root")}};
	EXPECT_EQ(Path("$(A)/x").withReplacedPlaceholders(chained).str(), "/root/a/x");
}

// An absolute value after a leading part, an empty value, and an unknown name each throw. The
// unknown-name message lists every known placeholder with its value, one per line.
TEST(PathPlaceholder, ReplacementErrors) {
	const std::string loc = "[Path::withReplacedPlaceholders]";
	const std::map<std::string, Path> table = {{"A", Path("rel")}, {"B", Path("/abs")}, {"E", Path()}};
	expectThrow([&] { Path("/base/$(B)").withReplacedPlaceholders(table); },
	            "Cannot add absolute path '/abs' (from replacing placeholder '$(B)') to path part '/base'.",
	            loc);
	expectThrow([&] { Path("$(E)/x").withReplacedPlaceholders(table); }, "Path for placeholder 'E' is empty.",
	            loc);

	const std::map<std::string, Path> known = {{"A", Path("/p")}, {"B", Path("/q")}};
	expectThrow([&] { Path("$(C)/x").withReplacedPlaceholders(known); },
	            "Unknown or undefined path placeholder '$(C)'. Known placeholders are:\n$(A) = /p\n$(B) = /q",
	            "[Project::replacePlaceHolders]");
}

// A direct and a two-step cycle must each stop with an exception naming a placeholder, not recurse
// without end.
TEST(PathPlaceholder, SelfReferenceStopsWithNamedPlaceholder) {
	const std::string loc = "[Path::withReplacedPlaceholders]";
	const std::vector<std::map<std::string, Path>> tables = {
	    {{"A", Path("$(A)/x")}},
	    {{"A", Path("$(B)/a")}, {"B", Path("$(A)/b")}},
	};
	for (const auto& table : tables) {
		SCOPED_TRACE(table.size());
		try {
			Path("$(A)/y").withReplacedPlaceholders(table);
			ADD_FAILURE() << "no exception";
		}
		catch (const Exception& ex) {
			EXPECT_EQ(ex.location(), loc);
			EXPECT_NE(std::string(ex.what()).find("placeholder '$("), std::string::npos) << ex.what();
			EXPECT_NE(std::string(ex.what()).find("refers back to itself"), std::string::npos);
		}
	}
}

// ---- absolute and relative paths ----

TEST(PathRelative, AbsolutePathOfRelativeTexts) {
	// Relative texts are joined to the current directory. Placeholder paths are returned
	// untouched, absolute ones only normalised, and empty stays empty.
	const Path cwd = Path::current();
	ASSERT_TRUE(cwd.isAbsolute());
	EXPECT_EQ(Path(".").absolutePath(), cwd);
	EXPECT_EQ(Path("x/y").absolutePath(), cwd / "x/y");
	// At the root the parent is empty, so "../x" is then expected as "/x".
	EXPECT_EQ(Path("../x").absolutePath(), cwd.parentPath().isValid() ? cwd.parentPath() / "x" : Path("/x"));
	EXPECT_EQ(Path("$(A)/x").absolutePath().str(), "$(A)/x");
	EXPECT_EQ(Path("/a/b/../c").absolutePath().str(), "/a/c");
	EXPECT_EQ(Path().absolutePath().str(), "");
}

// Example: "/home/u/a/b" from "/home/u/c" steps up out of c and then down, giving "../a/b". Equal
// paths give ".".
TEST(PathRelative, RelativePaths) {
	struct Case {
		std::string path, base, out;
	};
	const std::vector<Case> cases = {
	    {"/home/u/p/x.txt", "/home/u/p", "x.txt"},
	    {"/home/u/a/b", "/home/u/c", "../a/b"},
	    {"/home/u", "/home/u/p/q", "../.."},
	    {"/home/u", "/home/u", "."},
	    {"/x.txt", "/", "x.txt"},
	    {"/", "/home", ".."},
	    {"C:/a/x", "C:/b", "../a/x"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.path + " from " + c.base);
		EXPECT_EQ(Path(c.path).relativePath(Path(c.base)).str(), c.out);
	}
}

// canCreateRelativePath returns false with a reason, and relativePath throws that same reason. On
// success the reason string is left untouched.
TEST(PathRelative, InvalidRelativePaths) {
	struct Case {
		std::string path, base, reason;
	};
	const std::vector<Case> cases = {
	    {"", "/a", "Empty/invalid path."},
	    {"/a", "", "Other path argument is an empty/invalid path."},
	    {"/../x", "/a", "Empty/invalid path."}, // normalises to the empty path
	    {"/x", "C:/y", "Different drives."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.path + " from " + c.base);
		std::string reason = "untouched";
		EXPECT_FALSE(Path(c.path).canCreateRelativePath(Path(c.base), reason));
		EXPECT_EQ(reason, c.reason);
		expectThrow([&] { Path(c.path).relativePath(Path(c.base)); }, c.reason, "[Path::relativePath]");
	}
	std::string reason = "untouched";
	EXPECT_TRUE(Path("/a").canCreateRelativePath(Path("/b"), reason));
	EXPECT_EQ(reason, "untouched");
}

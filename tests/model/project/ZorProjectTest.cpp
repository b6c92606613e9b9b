/*
 * Exercises ZorProject reading, writing, clearing and modified-flag notification. Files come from
 * fixture copies or temporary folders, and CaptureMessages collects messages by type so that their
 * text, location and verbosity can be checked. A read returns 0 on success, 1 for content or open
 * errors and 2 for a missing file, and fills the error string. Writing must reproduce its own
 * output byte for byte. Failed writes throw and leave the project marked modified.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "tests/model/project/WallProject.h"
#include "arx/MessageHandler.h"
#include "mm/MM_Material.h"
#include "model/project/ZorProject.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using testing_support::CaptureMessages;
using testing_support::fileBytes;
using testing_support::TempDir;
using testing_support::thrown;
using testing_support::WallProjectCopy;
using ZORIVAN::ZorProject;

namespace {

// Line that ends the project information block in written files: "; " followed by 78 asterisks.
const std::string SEPARATOR = "; " + std::string(78, '*');

/// Records every notification.
class RecordingObserver : public ZORIVAN::ProjectObserver {
public:
	// Appends every state it is told, in call order, including repeats.
	void projectModified(bool modified) override { states.push_back(modified); }
	std::vector<bool> states;
};

} // namespace

TEST(ZorProject, WallFixtureReadsWritesAndWritesBackTheSameBytes) {
	WallProjectCopy copy;
	ZorProject project;
	std::string error;
	CaptureMessages capture;
	ASSERT_EQ(project.read(copy.wall(), error), 0) << capture.joined(ARX::MSG_ERROR);
	EXPECT_EQ(error, "");
	EXPECT_FALSE(project.isModified());
	EXPECT_EQ(capture.texts(ARX::MSG_WARNING), std::vector<std::string>());

	// every section arrived with its owner
	EXPECT_EQ(project.m_projectFile, copy.wall());
	EXPECT_EQ(project.m_placeholders.projectDir(), copy.dir());
	EXPECT_EQ(project.m_fileVersion, "5.9.6");
	EXPECT_EQ(project.m_created, "Thu Sep 14 09:12:05 2023");
	EXPECT_EQ(project.m_lastEdited, "Fri Sep 15 16:40:31 2023");
	EXPECT_EQ(project.m_comment, "Two-layer wall: clay brick outside, lime plaster inside.\n\n"
	                             "Outdoor temperature from a climate file, the rest constant.");
	// The value 3 means the two lowest bits of the balance equation set are on.
	EXPECT_EQ(project.m_init.m_balanceEquationSet.to_ulong(), 3u);
	// Durations are held in seconds, so two days is 172800.
	EXPECT_DOUBLE_EQ(project.m_init.m_duration.value, 2 * 86400.0);
	ASSERT_EQ(project.m_materials.m_materials.size(), 2u);
	EXPECT_EQ(project.m_materials.m_materials[0].name(), "Clay brick");
	EXPECT_EQ(project.m_materials.m_materials[0].material().m_id, 12u);
	EXPECT_EQ(project.m_materials.m_materials[1].name(), "Lime plaster");
	EXPECT_EQ(project.m_materials.m_materials[1].material().m_id, 14u);
	EXPECT_EQ(project.m_conditions.m_climateConds.size(), 4u);
	EXPECT_EQ(project.m_conditions.m_boundaryConds.size(), 4u);
	EXPECT_EQ(project.m_conditions.m_initialConds.size(), 2u);
	EXPECT_EQ(project.m_disc.xSteps.m_data.size(), 13u);
	EXPECT_NEAR(project.m_disc.totalWidth, 0.255, 1e-12);
	EXPECT_EQ(project.m_outputs.m_outputFiles.size(), 3u);
	EXPECT_EQ(project.m_outputs.m_outputFolder.str(), "$(PROJECT_DIR)/wall.results");
	EXPECT_EQ(project.m_assignments.m_selections.size(), 11u);

	const ARX::Path first = copy / "wall_copy.prj";
	EXPECT_TRUE(project.write(first));
	const std::string written = fileBytes(first);
	const std::string head = "[PROJECT_INFO]\n"
	                         "\n"
	                         "  FILE_VERSION             = 5.9.6\n"
	                         "  CREATED                  = Thu Sep 14 09:12:05 2023\n"
	                         "  LAST_EDIT                = Fri Sep 15 16:40:31 2023\n"
	                         "\n"
	                         "COMMENTS:\n"
	                         "Two-layer wall: clay brick outside, lime plaster inside.\n"
	                         "\n"
	                         "Outdoor temperature from a climate file, the rest constant.\n"
	                         "\n" +
	                         SEPARATOR + "\n\n\n";
	// Only the head is compared exactly, because the later sections depend on the fixture's data.
	EXPECT_EQ(written.substr(0, head.size()), head);
	// the default output folder is named after the file that was read
	EXPECT_NE(written.find("$(PROJECT_DIR)/wall.results\n"), std::string::npos);

	ZorProject again;
	// Reading and writing the written file again must give the same bytes, which shows the written
	// layout reads back without change.
	ASSERT_EQ(again.read(first, error), 0) << capture.joined(ARX::MSG_ERROR);
	const ARX::Path second = copy / "wall_copy_2.prj";
	again.write(second);
	EXPECT_EQ(fileBytes(second), written);
}

TEST(ZorProject, SectionKeywordsWithOrWithoutBracketsStartSections) {
	CaptureMessages quiet;
	// Each case gives the file text and the expected dates and selection count.
	const struct {
		const char* what;
		std::string text;
		const char* created;
		const char* lastEdited;
		std::size_t selections;
	} cases[] = {
	    {"bracketed keyword, blanks and a comment", "[PROJECT_INFO]   ; the information\nCREATED = a\n", "a", "", 0},
	    {"bare keyword, indented", "   PROJECT_INFO\n  CREATED = a\n", "a", "", 0},
	    {"a keyword with a trailing =", "PROJECT_INFO=\nCREATED = a\n", "a", "", 0},
	    {"comments and empty lines before the first section", "; wall\n\n   ; more\n[PROJECT_INFO]\nCREATED = a\n", "a",
	     "", 0},
	    {"a section given twice is one section",
	     "[PROJECT_INFO]\nCREATED = a\n"
	     "[ASSIGNMENTS]\n[SELECTION]\n  TYPE = MATERIAL\n  RANGE = 0 0 0 0\n  NAME = first\n"
	     "[PROJECT_INFO]\nLAST_EDIT = b\n"
	     "ASSIGNMENTS\n[SELECTION]\n  TYPE = MATERIAL\n  RANGE = 1 0 1 0\n  NAME = second\n",
	     "a", "b", 2},
	};
	TempDir dir;
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		ZorProject project;
		std::string error;
		ASSERT_EQ(project.read(dir.write("p.prj", c.text), error), 0) << error;
		EXPECT_EQ(project.m_created, c.created);
		EXPECT_EQ(project.m_lastEdited, c.lastEdited);
		ASSERT_EQ(project.m_assignments.m_selections.size(), c.selections);
		// When a section appears twice, the selections of its second part follow those of the
		// first.
		if (c.selections == 2) {
			EXPECT_EQ(project.m_assignments.m_selections.front().name, "first");
			EXPECT_EQ(project.m_assignments.m_selections.back().name, "second");
		}
	}
}

TEST(ZorProject, ReadFailuresGiveTheirResultAndMessages) {
	CaptureMessages quiet;
	TempDir dir;
	{
		SCOPED_TRACE("a keyword in lower case is no keyword");
		const std::string path = dir.write("lower.prj", "; information first\nproject_info\nCREATED = a\n");
		ZorProject project;
		std::string error;
		CaptureMessages capture;
		EXPECT_EQ(project.read(path, error), 1);
		EXPECT_EQ(error, "Error reading project file '" + path + "'!");
		EXPECT_EQ(capture.texts(ARX::MSG_ERROR), std::vector<std::string>{"Expected keyword, got 'project_info'!"});
		EXPECT_EQ(capture.ofType(ARX::MSG_ERROR).at(0).location, "[ZorProject::read]");
	}
	{
		SCOPED_TRACE("a missing file");
		const std::string path = dir.path("missing.prj");
		ZorProject project;
		std::string error;
		// Only a missing file gives 2, and only its error text starts with the location.
		EXPECT_EQ(project.read(path, error), 2);
		EXPECT_EQ(error, "[ZorProject::read]Error reading project file '" + path + "'!");
		// After this failure the file and project folder stay invalid, while the install folder is
		// still set.
		EXPECT_FALSE(project.m_projectFile.isValid());
		EXPECT_TRUE(project.m_placeholders.installDir().isValid());
		EXPECT_FALSE(project.m_placeholders.projectDir().isValid());
	}
	{
		SCOPED_TRACE("the failing section's reader names the line; earlier sections keep what they read");
		// X_STEPS without values makes the discretisation reader fail, while PROJECT_INFO above it
		// has already been stored.
		const std::string path = dir.write("info.prj", "[PROJECT_INFO]\nCREATED = a\n[DISCRETISATION]\nX_STEPS\n");
		ZorProject project;
		std::string error;
		CaptureMessages capture;
		EXPECT_EQ(project.read(path, error), 1);
		EXPECT_EQ(error, "Error reading project file '" + path + "'!");
		EXPECT_EQ(project.m_created, "a");
		EXPECT_TRUE(capture.contains("Error reading discretization data!", ARX::MSG_ERROR));
	}
}

TEST(ZorProject, ByteOrderMarksOfProjectAndMaterialFilesAreSkipped) {
	WallProjectCopy original;
	WallProjectCopy marked;
	// editors that save UTF-8 may put the invisible mark before the text
	for (const char* name : {"wall.prj", "materials/brick_12.m6", "materials/lime_plaster_14.m6"}) {
		const std::string bytes = fileBytes(marked / name);
		// Rewrites the file with the mark placed before its old content.
		std::ofstream((marked / name).str(), std::ios::binary) << "\xEF\xBB\xBF" << bytes;
	}
	ZorProject a, b;
	std::string error;
	CaptureMessages capture;
	ASSERT_EQ(a.read(original.wall(), error), 0) << capture.joined(ARX::MSG_ERROR);
	ASSERT_EQ(b.read(marked.wall(), error), 0) << capture.joined(ARX::MSG_ERROR);
	// written beside themselves, so that the paths read the same
	a.write(original / "again.prj");
	b.write(marked / "again.prj");
	EXPECT_EQ(fileBytes(original / "again.prj"), fileBytes(marked / "again.prj"));
	ASSERT_EQ(b.m_materials.m_materials.size(), 2u);
	// Equal densities show the material files were also read past the mark.
	EXPECT_EQ(b.m_materials.m_materials[0].material().m_paraStorage[MM::Material::MP_RHO].value,
	          a.m_materials.m_materials[0].material().m_paraStorage[MM::Material::MP_RHO].value);
}

TEST(ZorProject, UnreadableBytesAreShownEscapedAndCut) {
	TempDir dir;
	struct Row {
		const char* what;
		std::string text;
		std::string error;
	};
	// Unprintable bytes appear as lowercase \x escapes. A 200-character line is cut to 80
	// characters followed by "...". The second row shows leading blanks removed and the closing
	// bracket dropped from the quoted word.
	const Row rows[] = {
	    {"binary bytes", std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00", 10) + "\n",
	     "Expected keyword, got '\\x7fELF\\x02\\x01\\x01\\x00\\x00\\x00'!"},
	    {"a mark within the line", "; x\n  \xEF\xBB\xBF[INIT]\n", "Expected keyword, got '\\xef\\xbb\\xbf[INIT'!"},
	    {"a long line", std::string(200, 'a') + "\n", "Expected keyword, got '" + std::string(80, 'a') + "...'!"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.what);
		ZorProject project;
		std::string error;
		CaptureMessages capture;
		EXPECT_EQ(project.read(dir.write("p.prj", r.text), error), 1);
		EXPECT_EQ(capture.texts(ARX::MSG_ERROR), std::vector<std::string>{r.error});
	}
}

TEST(ZorProject, ASectionGivenTwiceIsWarnedAbout) {
	TempDir dir;
	// INIT given twice also repeats its GENERAL subsection, so three sections are warned about,
	// along with the repeated keyword.
	const std::string path = dir.write("twice.prj", "[PROJECT_INFO]\nCREATED = a\n[INIT]\n[GENERAL]\nDURATION = 2 d\n"
	                                                "[PROJECT_INFO]\nLAST_EDIT = b\n"
	                                                "[INIT]\n[GENERAL]\nDURATION = 3 d\n");
	ZorProject project;
	std::string error;
	CaptureMessages capture;
	ASSERT_EQ(project.read(path, error), 0) << capture.joined(ARX::MSG_ERROR);
	// read as one section each, the later line winning
	EXPECT_EQ(project.m_created, "a");
	EXPECT_EQ(project.m_lastEdited, "b");
	// The later DURATION wins: 3 days is 259200 seconds.
	EXPECT_DOUBLE_EQ(project.m_init.m_duration.value, 3 * 86400.0);
	const std::vector<std::string> expected = {
	    "Section 'PROJECT_INFO' given twice, its parts are read as one section!",
	    "Section 'INIT' given twice, its parts are read as one section!",
	    "Section 'GENERAL' given twice, its parts are read as one section!",
	    "Keyword 'DURATION' given twice in this section, the last value is used! (section [GENERAL])"};
	EXPECT_EQ(capture.texts(ARX::MSG_WARNING), expected);
	for (const testing_support::CapturedMessage& m : capture.ofType(ARX::MSG_WARNING))
		EXPECT_EQ(m.verbosityLevel, 1);
}

TEST(ZorProject, AnExistingFileThatCannotBeOpenedIsAnError) {
	// a socket exists and is no directory, but cannot be opened as a file,
	// also not by a privileged user
	TempDir dir;
	const std::string path = dir.path("socket.prj");
	const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
	ASSERT_GE(fd, 0);
	// Zero-initialised, so the copied path stays terminated, since copy does not add a terminator.
	sockaddr_un address{};
	address.sun_family = AF_UNIX;
	// The path must fit in sun_path with room left for that terminator.
	ASSERT_LT(path.size(), sizeof(address.sun_path));
	path.copy(address.sun_path, path.size());
	ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

	ZorProject project;
	std::string error;
	CaptureMessages capture;
	EXPECT_EQ(project.read(path, error), 1);
	::close(fd);
	EXPECT_EQ(error, "Error reading project file '" + path + "'!");
	EXPECT_EQ(capture.texts(ARX::MSG_ERROR), std::vector<std::string>{"Cannot open project: '" + path + "'"});
	// A failed read leaves the project marked modified.
	EXPECT_TRUE(project.isModified());
}

// A default project writes the current version and "unknown" dates. With an empty comment there is
// no COMMENTS: block, only a blank line before the separator.
TEST(ZorProject, ProjectInformationIsWrittenInItsLayout) {
	CaptureMessages quiet;
	ZorProject project;
	std::ostringstream out;
	project.writeProjectInfo(out);
	EXPECT_EQ(out.str(), "[PROJECT_INFO]\n"
	                     "\n"
	                     "  FILE_VERSION             = 5.9.6\n"
	                     "  CREATED                  = unknown\n"
	                     "  LAST_EDIT                = unknown\n"
	                     "\n"
	                     "\n" +
	                         SEPARATOR + "\n\n\n");
}

TEST(ZorProject, ProjectInformationKeywordsAndComments) {
	ZorProject project;
	CaptureMessages capture;
	// The bracketed key sets the creation date, as the expectations show. Text after "COMMENTS:"
	// on its line is dropped, and the lines after it, even ones shaped like keys, become the
	// comment.
	project.readProjectInfo("FILE_VERSION = 4.0.1\n"
	                        "[THE_CREATED_DATE] = Monday\n"
	                        "LAST_EDIT= Tuesday\n"
	                        "AUTHOR = somebody\n"
	                        "\n"
	                        "COMMENTS: this text is dropped\n"
	                        "first line\n"
	                        "\n"
	                        "KEY = kept as comment\n"
	                        "\n"
	                        "\n");
	EXPECT_EQ(project.m_fileVersion, "4.0.1");
	EXPECT_EQ(project.m_created, "Monday");
	EXPECT_EQ(project.m_lastEdited, "Tuesday");
	EXPECT_EQ(project.m_comment, "first line\n\nKEY = kept as comment");
	// An unknown keyword produces only a progress message, not an error.
	ASSERT_EQ(capture.ofType(ARX::MSG_PROGRESS).size(), 1u);
	EXPECT_EQ(capture.ofType(ARX::MSG_PROGRESS)[0].text, "Invalid keyword 'AUTHOR' in this section!");
	EXPECT_EQ(capture.ofType(ARX::MSG_PROGRESS)[0].location, "[ZorProject::readProjectInfo]");

	ZorProject onlyBreaks;
	onlyBreaks.readProjectInfo("COMMENTS:\n\n\n");
	// A comment made only of empty lines keeps two line breaks.
	EXPECT_EQ(onlyBreaks.m_comment, "\n\n");

	// A line that is not a keyword and comes before COMMENTS: throws instead.
	const ARX::Exception ex = thrown([&] { project.readProjectInfo("CREATED = x\njust text\n"); });
	EXPECT_STREQ(ex.what(), "Unexpected data in this section: 'just text'!");
	EXPECT_EQ(ex.location(), "[ZorProject::readProjectInfo]");
}

TEST(ZorProject, CommentsAndUnknownDatesSurviveWritingAndReading) {
	CaptureMessages quiet;
	TempDir dir;
	ZorProject project;
	project.m_comment = "line one\n\n  indented line two\nlast";
	project.m_fileVersion = "4.0";
	const ARX::Path file = dir / "info.prj";
	// the project was never read: its paths cannot be re-based, which only warns
	EXPECT_TRUE(project.write(file));
	ZorProject back;
	std::string error;
	ASSERT_EQ(back.read(file, error), 0) << error;
	// lines are read trimmed, so the indentation goes
	EXPECT_EQ(back.m_comment, "line one\n\nindented line two\nlast");
	EXPECT_EQ(back.m_created, "unknown");
	EXPECT_EQ(back.m_lastEdited, "unknown");
	// Writing records the current version, not the one held in m_fileVersion.
	EXPECT_EQ(back.m_fileVersion, "5.9.6");
}

TEST(ZorProject, WriteFailuresThrow) {
	CaptureMessages quiet;
	WallProjectCopy copy;
	ZorProject project;
	std::string error;
	ASSERT_EQ(project.read(copy.wall(), error), 0) << error;
	project.setModified(true);

	// a directory cannot be opened as a file
	const ARX::Exception notOpened = thrown([&] { project.write(copy / "materials"); });
	EXPECT_STREQ(notOpened.what(), ("Error writing project data to file '" + (copy / "materials").str() + "'!").c_str());
	EXPECT_EQ(notOpened.location(), "[ZorProject::write]");

	// a disk that fills up while the sections are written
	const ARX::Path full = copy / "full.prj";
	// With SIGXFSZ ignored, going past the file-size limit makes the write fail instead of ending
	// the process.
	void (*previousHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
	rlimit previous{};
	ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
	rlimit capped = previous;
	// The 1000-byte cap is passed while the sections are written, as the expected message
	// requires.
	capped.rlim_cur = 1000;
	ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &capped), 0);
	std::string message;
	try {
		project.write(full);
	}
	catch (ARX::Exception& ex) {
		message = ex.what();
	}
	::setrlimit(RLIMIT_FSIZE, &previous);
	std::signal(SIGXFSZ, previousHandler);
	EXPECT_EQ(message, "Error writing project data to file '" + full.str() + "'!");
	// A failed write leaves the project marked modified.
	EXPECT_TRUE(project.isModified());
}

TEST(ZorProject, ModifiedFlagIsToldToTheObserver) {
	CaptureMessages quiet;
	WallProjectCopy copy;
	ZorProject project;
	RecordingObserver observer;
	project.m_observer = &observer;
	// A new project starts modified without telling the observer.
	EXPECT_TRUE(project.isModified());

	std::string error;
	ASSERT_EQ(project.read(copy.wall(), error), 0) << error;
	project.clear();
	project.setModified(true);
	project.write(copy / "cleared.prj");
	// One state per call: read gives false, clear gives true, setModified(true) gives true again
	// even though the state is unchanged, and the successful write gives false.
	EXPECT_EQ(observer.states, (std::vector<bool>{false, true, true, false}));
	EXPECT_FALSE(project.isModified());
}

TEST(ZorProject, ClearEmptiesTheSectionsButKeepsFileAndVersion) {
	CaptureMessages quiet;
	WallProjectCopy copy;
	ZorProject project;
	std::string error;
	ASSERT_EQ(project.read(copy.wall(), error), 0) << error;
	int dummyRoom = 0;
	// Set only to show that clear resets it to nullptr.
	project.m_roomInterfaceLeft = &dummyRoom;
	project.clear();

	EXPECT_TRUE(project.isModified());
	EXPECT_EQ(project.m_projectFile, copy.wall());
	EXPECT_EQ(project.m_fileVersion, "5.9.6");
	EXPECT_EQ(project.m_created, "");
	EXPECT_EQ(project.m_comment, "");
	EXPECT_EQ(project.m_roomInterfaceLeft, nullptr);
	EXPECT_FALSE(project.m_placeholders.projectDir().isValid());
	EXPECT_TRUE(project.m_materials.m_materials.empty());
	EXPECT_TRUE(project.m_conditions.m_climateConds.empty());
	EXPECT_TRUE(project.m_disc.xSteps.m_data.empty());
	EXPECT_TRUE(project.m_outputs.m_outputFiles.empty());
	EXPECT_TRUE(project.m_assignments.m_selections.empty());
	// Clearing also leaves the global ZORIVAN::Project null.
	EXPECT_EQ(ZORIVAN::Project, nullptr);
}

TEST(ZorProject, WallFixtureIsReadyForACalculation) {
	CaptureMessages quiet;
	WallProjectCopy copy;
	ZorProject project;
	std::string error;
	ASSERT_EQ(project.read(copy.wall(), error), 0) << error;

	// both layers conduct heat and transport vapour and liquid water
	for (const ZORIVAN::MaterialDescription& m : project.m_materials.m_materials) {
		SCOPED_TRACE(m.name());
		// Masks the three lowest capability bits, which the comment above ties to heat, vapour and
		// liquid transport.
		EXPECT_EQ(m.material().getCapabilities() & 7u, 7u);
	}
	for (const ZORIVAN::ZorBoundaryCond& b : project.m_conditions.m_boundaryConds) {
		SCOPED_TRACE(b.m_name);
		EXPECT_TRUE(b.checkParameters());
	}
	// the climate file covers the two simulated days: 9 C at 17:00 by its data
	const double startTime = project.m_init.m_startTime;
	for (ZORIVAN::ZorClimateCond& c : project.m_conditions.m_climateConds) {
		SCOPED_TRACE(c.m_name);
		c.prepareCalculation(project.m_placeholders);
		// Evaluates every climate condition 17 hours after the start time. Temperatures come out
		// in kelvin, so 9 C is 282.15.
		c.calcCurrentValue(startTime + 17 * 3600.0);
	}
	const auto& climate = project.m_conditions.m_climateConds;
	EXPECT_NEAR(climate.front().m_currentValue, 273.15 + 9.0, 1e-9);
	EXPECT_NEAR(std::next(climate.begin(), 2)->m_currentValue, 273.15 + 20.0, 1e-9);
	EXPECT_NEAR(climate.back().m_currentValue, 0.5, 1e-12);
	EXPECT_DOUBLE_EQ(project.m_init.m_duration.value, 2 * 86400.0);
}

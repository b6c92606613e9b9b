/*
 * Tests setup_output_files and create_output_folder. setup_output_files takes the read outputs,
 * the grid's assignments, elements and cells, and the output folder. It fills vectors of the
 * formats, files and grids that are used. The text helpers write OUTPUT_GRID, OUTPUT_FORMAT and
 * OUTPUT_FILE blocks, and Outputs reads them and hands a built Grid to the setup. Failures are
 * compared as the full message stack of the thrown exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"
#include "tests/model/project/SetupGrid.h"
#include "model/basics/PathPlaceholders.h"
#include "model/outputs/ZorOutputFile.h"
#include "model/outputs/ZorOutputFormat.h"
#include "model/outputs/ZorOutputGrid.h"
#include "model/outputs/ZorOutputs.h"

using testing_support::CaptureMessages;
using testing_support::Grid;
using testing_support::selection;
using testing_support::stack;
using testing_support::TempDir;
using testing_support::thrown;
using namespace ZORIVAN;

namespace {

// Two used columns, 0.1 and 0.2 m wide, in one row.
const char* const DISC = "GEOMETRY = PLANE2D\nX_STEPS = 0.1 0.2 m\nY_STEPS = 0.5 m\n";

std::string grid(const std::string& name) {
	return "  [OUTPUT_GRID]\n    NAME = " + name + "\n    INTERVAL = 0 d 1 h\n";
}

// A FIELD format gives temperature in C; any other type gives a heat flux in W/m2.
std::string format(const std::string& name, const std::string& type = "FIELD") {
	std::string block = "  [OUTPUT_FORMAT]\n    NAME = " + name + "\n    TYPE = " + type + "\n";
	block += type == "FIELD" ? "    FIELD_TYPE = TEMPER\n    VALUE_UNIT = C\n"
	                         : "    FLUX_TYPE = HEATFLUX\n    VALUE_UNIT = W/m2\n";
	return block + "    SPACE_TYPE = SINGLE\n    TIME_TYPE = NONE\n    TIME_UNIT = h\n";
}

std::string file(const std::string& name, const std::string& gridName, const std::string& formatName) {
	return "  [OUTPUT_FILE]\n    NAME = " + name + "\n    OUTPUT_GRID = " + gridName +
	       "\n    OUTPUT_FORMAT = " + formatName + "\n";
}

// Holds the read outputs and the vectors that setup fills. Files keep pointers into formats and
// grids, so these vectors must stay in place while the pointers are used.
struct Outputs {
	ZorOutputs outputs;
	std::vector<ZorOutputFormat> formats;
	std::vector<ZorOutputFile> files;
	std::vector<ZorOutputGrid> grids;

	explicit Outputs(const std::string& text) { outputs.read(text); }

	void setup(const Grid& g, const ARX::Path& folder) {
		setup_output_files(outputs, g.assignments, folder, g.elements, g.cells, formats, files, grids);
	}
};

} // namespace

TEST(SolverSetupOutput, UsedFilesShareTheirGridCopies) {
	Grid g(DISC, selection("MATERIAL", 0, 0, 1, 0, "Brick") + selection("FIELDOUTPUT", 0, 0, 1, 0, "t1.out") +
	                 selection("FIELDOUTPUT", 1, 0, 1, 0, "t2.out") +
	                 selection("FLUXOUTPUT", 0, 0, 0, 0, "q.out", "LEFT"));
	CaptureMessages messages;
	g.build();
	// Four files are defined, but only three are named by selections. never.out and the grid
	// unused are dropped, and definition order is kept. t1.out and t2.out both use hourly and
	// point to the same grid copy.
	Outputs o("[GRIDS]\n" + grid("unused") + grid("hourly") + grid("daily") + "[FORMATS]\n" + format("T") +
	          format("Q", "FLUX") + "[FILES]\n" + file("t1.out", "hourly", "T") +
	          file("never.out", "unused", "T") + file("t2.out", "hourly", "T") + file("q.out", "daily", "Q"));
	o.setup(g, ARX::Path("/tmp/results"));

	ASSERT_EQ(o.files.size(), 3u);
	EXPECT_EQ(o.files[0].m_name, "t1.out");
	EXPECT_EQ(o.files[1].m_name, "t2.out");
	EXPECT_EQ(o.files[2].m_name, "q.out");
	ASSERT_EQ(o.grids.size(), 2u);
	EXPECT_EQ(o.grids[0].m_name, "hourly");
	EXPECT_EQ(o.grids[1].m_name, "daily");
	EXPECT_EQ(o.formats.size(), 2u);
	EXPECT_EQ(o.files[0].m_grid, &o.grids[0]);
	EXPECT_EQ(o.files[1].m_grid, &o.grids[0]);
	EXPECT_EQ(o.files[2].m_grid, &o.grids[1]);
	EXPECT_EQ(o.files[2].m_format, &o.formats[1]);
	EXPECT_EQ(o.files[0].m_filePath.str(), "/tmp/results/t1.out");
	// t1.out covers both columns; t2.out covers only column 1.
	EXPECT_EQ(o.files[0].m_elements.size(), 2u);
	EXPECT_EQ(o.files[1].m_elements, std::vector<const ZorElement*>{&g.at(1, 0)});
	EXPECT_EQ(o.files[2].m_sides.size(), 0u); // the left face carries no flux
	EXPECT_TRUE(messages.contains("Setting up output grids\n", ARX::MSG_PROGRESS));
	EXPECT_TRUE(messages.contains("Assigning output ranges\n", ARX::MSG_PROGRESS));
}

TEST(SolverSetupOutput, Failures) {
	struct Case {
		const char* what;
		std::string outputs;
		std::string assignments;
		std::vector<std::string> stack;
	} cases[] = {
	    {"undefined format",
	     "[GRIDS]\n" + grid("h") + "[FORMATS]\n" + format("T") + "[FILES]\n" + file("Y", "h", "X"),
	     selection("FIELDOUTPUT", 0, 0, 0, 0, "Y"),
	     {"Output format 'X' used by output file 'Y' is not defined!"}},
	    {"undefined grid",
	     "[FORMATS]\n" + format("T") + "[FILES]\n" + file("Y", "h", "T"),
	     selection("FIELDOUTPUT", 0, 0, 0, 0, "Y"),
	     {"Output grid 'h' used by output file 'Y' is not defined!"}},
	    {"format twice",
	     "[GRIDS]\n" + grid("h") + "[FORMATS]\n" + format("T") + format("T") + "[FILES]\n" +
	         file("Y", "h", "T"),
	     selection("FIELDOUTPUT", 0, 0, 0, 0, "Y"),
	     {"Ambiguous assignment of output format with name 'T'!"}},
	    {"unknown file",
	     "[GRIDS]\n" + grid("h") + "[FORMATS]\n" + format("T"),
	     selection("FLUXOUTPUT", 0, 0, 0, 0, "Z"),
	     {"Error in output file assignment!"}},
	    {"file name with a folder",
	     "[GRIDS]\n" + grid("h") + "[FORMATS]\n" + format("T") + "[FILES]\n" + file("../t.out", "h", "T"),
	     selection("FIELDOUTPUT", 0, 0, 0, 0, "../t.out"),
	     {"Invalid output file name '../t.out': a result file must be written into the output folder!"}},
	    {"file name with a backslash",
	     "[GRIDS]\n" + grid("h") + "[FORMATS]\n" + format("T") + "[FILES]\n" + file("a\\t.out", "h", "T"),
	     selection("FIELDOUTPUT", 0, 0, 0, 0, "a\\t.out"),
	     {"Invalid output file name 'a\\t.out': a result file must be written into the output folder!"}},
	    {"file name ..",
	     "[GRIDS]\n" + grid("h") + "[FORMATS]\n" + format("T") + "[FILES]\n" + file("..", "h", "T"),
	     selection("FIELDOUTPUT", 0, 0, 0, 0, ".."),
	     {"Invalid output file name '..': a result file must be written into the output folder!"}},
	    {"file name of the construction outline",
	     "[GRIDS]\n" + grid("h") + "[FORMATS]\n" + format("T") + "[FILES]\n" + file("constr.txt", "h", "T"),
	     selection("FIELDOUTPUT", 0, 0, 0, 0, "constr.txt"),
	     {"Invalid output file name 'constr.txt': the run writes its own file 'constr.txt' into the output "
	      "folder!"}},
	    {"file name of the restart file",
	     "[GRIDS]\n" + grid("h") + "[FORMATS]\n" + format("T") + "[FILES]\n" + file("restart.txt", "h", "T"),
	     selection("FIELDOUTPUT", 0, 0, 0, 0, "restart.txt"),
	     {"Invalid output file name 'restart.txt': the run writes its own file 'restart.txt' into the output "
	      "folder!"}},
	};
	// Each case adds its output selections to a Brick grid, and setup must throw exactly the
	// listed message stack. The cases cover an undefined file, format or grid, a doubled format,
	// and refused names: folder parts, a backslash, .., or the run's own constr.txt and
	// restart.txt.
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		CaptureMessages messages;
		Grid g(DISC, selection("MATERIAL", 0, 0, 1, 0, "Brick") + c.assignments);
		g.build();
		Outputs o(c.outputs);
		ARX::Exception ex = thrown([&] { o.setup(g, ARX::Path("/tmp/results")); });
		EXPECT_EQ(stack(ex), c.stack);
	}
}

TEST(SolverSetupOutput, UnknownOutputFileIsReportedFirst) {
	CaptureMessages messages;
	Grid g(DISC, selection("MATERIAL", 0, 0, 1, 0, "Brick") + selection("FLUXOUTPUT", 0, 0, 0, 0, "Z"));
	g.build();
	Outputs o("[GRIDS]\n" + grid("h"));
	thrown([&] { o.setup(g, ARX::Path("/tmp/results")); });
	// The undefined file Z is reported once as an error from mark_used, at verbosity -1, before
	// setup throws.
	auto errors = messages.ofType(ARX::MSG_ERROR);
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0].text, "[mark_used]  Invalid assignment 'Z' with type 'FLUXOUTPUT'. Check the ID "
	                          "names of your assignments!");
	EXPECT_EQ(errors[0].verbosityLevel, -1);
}

TEST(SolverSetupOutput, OutputFolderIsCreatedOnce) {
	TempDir dir;
	PathPlaceholders placeholders;
	placeholders.setPlaceholder(PathPlaceholders::PROJECT, dir.path());
	CaptureMessages messages;
	// $(PROJECT_DIR) is replaced by the temporary folder, and both missing levels, results and
	// wall, are created and reported as progress.
	ARX::Path folder = create_output_folder(ARX::Path("$(PROJECT_DIR)/results/wall"), placeholders);
	EXPECT_EQ(folder.str(), (dir.path() / "results/wall").str());
	EXPECT_TRUE(folder.isDirectory());
	const std::string report = "Creating output folder '" + (dir.path() / "results/wall").str() + "'\n";
	EXPECT_TRUE(messages.contains(report, ARX::MSG_PROGRESS));

	// A second call on the existing folder creates nothing and reports nothing.
	messages.clear();
	create_output_folder(ARX::Path("$(PROJECT_DIR)/results/wall"), placeholders);
	EXPECT_FALSE(messages.contains("Creating output folder", ARX::MSG_PROGRESS));

	// A plain file named taken blocks a folder of that name. It also blocks any folder below it,
	// which fails with a different message.
	dir.write("taken", "");
	ARX::Exception ex =
	    thrown([&] { create_output_folder(ARX::Path("$(PROJECT_DIR)/taken"), placeholders); });
	EXPECT_EQ(std::string(ex.what()), "Couldn't create output directory '" + dir.path("taken") +
	                                      "'. A file with this path exists already.");

	ex = thrown([&] { create_output_folder(ARX::Path("$(PROJECT_DIR)/taken/below"), placeholders); });
	EXPECT_EQ(std::string(ex.what()),
	          "Couldn't create directory '" + dir.path("taken/below") + "' (access denied?)");
}

// End-to-end runs of the solver program: each test copies a project with
// its materials and climate files into a directory of its own, runs the
// executable there as a separate process and checks exit code, console,
// log and result files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include "arx/Color.h"
#include "arx/DirectoryLock.h"
#include "arx/FormatString.h"
#include "outputfilters/Zorivan5OutputData.h"
#include "tests/solver/SolverProgram.h"
#include "tests/solver/WallProject.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;
using ZORIVAN5_OUTPUT_FILE_FILTERS::Zorivan5OutputData;
using namespace solver_test::program;

namespace {

const std::string PROJECTS = ZORIVAN_TEST_DATA_DIR "/projects";

/// Puts the time of a finished run's restart file back to an earlier output
/// time, so that "-r" has something left to do.
void setRestartTime(const std::string& path, const std::string& time) {
	std::string restart = readFile(path);
	restart.replace(0, restart.find('\n'), time);
	std::ofstream(path, std::ios::trunc) << restart;
}

bool contains(const std::string& text, const std::string& part) {
	return text.find(part) != std::string::npos;
}

/// The number that follows `after` in a text; -1 without one.
double numberAfter(const std::string& text, const std::string& after) {
	const std::size_t at = text.find(after);
	return at == std::string::npos ? -1 : std::atof(text.c_str() + at + after.size());
}

/// Why `user` cannot start the solver program (a folder on its way that only
/// its owner may enter, as a clone in a private home folder), empty when it
/// can.
std::string unreachableExecutable(uid_t user) {
	const pid_t pid = fork();
	if (pid == 0) {
		if (setgid(user) != 0 || setuid(user) != 0)
			_exit(2);
		_exit(access(ZORIVAN_SOLVER_EXE, X_OK) == 0 ? 0 : 1);
	}
	int status = 0;
	waitpid(pid, &status, 0);
	if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
		return "";
	if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
		return "the test cannot take the user id " + std::to_string(user) + ".";
	return "user " + std::to_string(user) + " cannot reach the solver program '" + ZORIVAN_SOLVER_EXE +
	       "' (a folder on its way is closed to others).";
}

/// Copies a project of tests/data/projects with the material and climate
/// folders it refers to into `dir`.
void copyProject(const TempDir& dir, const std::string& project) {
	fs::copy(PROJECTS + "/" + project, dir.path(project));
	fs::copy(PROJECTS + "/materials", dir.path("materials"), fs::copy_options::recursive);
	fs::copy(PROJECTS + "/climate", dir.path("climate"), fs::copy_options::recursive);
}

/// The value of a single-value result file at its last output time.
double lastValue(const std::string& path) {
	Zorivan5OutputData data = readResult(path);
	if (data.m_values.empty() || data.m_values.back().size() != 1) {
		ADD_FAILURE() << path << " holds no single value per output time";
		return 0;
	}
	return data.m_values.back()[0];
}

/// Temperatures of the last output time by grid column and row.
std::vector<std::vector<double>> lastField(const std::string& path) {
	Zorivan5OutputData data = readResult(path);
	std::vector<std::vector<double>> field;
	if (data.m_values.empty())
		return field;
	const std::vector<double>& values = data.m_values.back();
	for (std::size_t k = 0; k < data.m_nums.size() && k < values.size(); ++k) {
		const auto& g = data.m_elementGeometry.at(static_cast<std::size_t>(data.m_nums[k]));
		if (field.size() <= g.m_i)
			field.resize(g.m_i + 1);
		if (field[g.m_i].size() <= g.m_j)
			field[g.m_i].resize(g.m_j + 1, NAN);
		field[g.m_i][g.m_j] = values[k];
	}
	return field;
}

bool hasLogFile(const TempDir& dir) {
	for (const auto& entry : fs::directory_iterator(dir.path().str()))
		if (entry.path().extension() == ".output")
			return true;
	return false;
}

} // namespace

TEST(SolverProgram, WrongCommandLineShowsTheSyntaxAndWritesNoLog) {
	const std::vector<std::vector<std::string>> commandLines = {
	    {},
	    {"no_such_project.prj"},
	    {"-v7", "steady_two_layer_wall.prj"},
	    {"--quiet", "steady_two_layer_wall.prj"},
	};
	for (const auto& args : commandLines) {
		std::string line;
		for (const std::string& a : args)
			line += a + " ";
		SCOPED_TRACE("solver " + line);
		TempDir dir;
		copyProject(dir, "steady_two_layer_wall.prj");
		const ProgramRun run = runSolver(dir, args);
		EXPECT_EQ(1, run.exitCode);
		EXPECT_TRUE(contains(run.out, "Syntax: solver [options] <projectfile>")) << run.out;
		EXPECT_TRUE(contains(run.err, "\nWrong or missing command line options!\n")) << run.err;
		EXPECT_FALSE(hasLogFile(dir));
	}
}

TEST(SolverProgram, TestInitStopsAfterCreatingTheResultFiles) {
	TempDir dir;
	copyProject(dir, "steady_two_layer_wall.prj");
	const ProgramRun run = runSolver(dir, {"-t", "steady_two_layer_wall.prj"});
	EXPECT_EQ(0, run.exitCode) << run.out << run.err;
	EXPECT_TRUE(contains(run.out, "Zorivan CVODE based solver\n--------------------------\n\n"
	                              "Zorivan model and solver version : 5.9.6\n"
	                              "ARX library version              : 4.2.4\n"))
	    << run.out;
	EXPECT_TRUE(contains(run.out, "Initialization complete!\n\nSolver halted after successful initialization!\n"))
	    << run.out;
	EXPECT_FALSE(contains(run.out, "Starting solver"));
	const std::string results = dir.path("steady_two_layer_wall.results");
	for (const char* name : {"heat_flux_outside.out", "heat_flux_interface.out", "heat_flux_inside.out",
	                         "temperature_profile.out"}) {
		SCOPED_TRACE(name);
		const std::string text = readFile(results + "/" + name);
		EXPECT_EQ(0u, text.find("# Zorivan 5 Output file\n")) << text;
	}
	// the console's texts are in the log as well
	const std::string log = readFile(dir.path("steady_two_layer_wall.prj.output"));
	EXPECT_TRUE(contains(log, "Solver halted after successful initialization!\n")) << log;
}

TEST(SolverProgram, FailuresEndWithExitCodeOneAndTheirReason) {
	struct Row {
		const char* project;
		const char* error;
	};
	const Row rows[] = {
	    {"not_a_project.prj", "Cannot read project file. Program aborted."},
	    {"missing_climate_file.prj", "Cannot initialize solver. Program aborted."},
	    // refused before the run: its climate data end before the run does
	    {"climate_ends_early.prj", "Cannot initialize solver. Program aborted."},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.project);
		TempDir dir;
		copyProject(dir, r.project);
		const ProgramRun run = runSolver(dir, {r.project});
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, std::string(r.error) + "\n")) << run.err;
		// errors of the program are logged behind their location
		const std::string log = readFile(dir.path(std::string(r.project) + ".output"));
		EXPECT_TRUE(contains(log, std::string(24, ' ') + "[main]: " + r.error + "\n")) << log;
	}
	TempDir dir;
	copyProject(dir, "climate_ends_early.prj");
	const ProgramRun run = runSolver(dir, {"climate_ends_early.prj"});
	EXPECT_TRUE(contains(run.err, "The climate data of climate condition 'Outdoor air' in '" +
	                                  dir.path("climate/one_day_temperature.ccd") +
	                                  "' run from 0 s (0 d) to 86400 s (1 d), but the run asks for them from 0 s "
	                                  "(0 d) to 172800 s (2 d)! Give data over the whole run or set "
	                                  "EXTEND_DATA = yes.\n"))
	    << run.err;
	EXPECT_FALSE(fs::exists(dir.path("climate_ends_early.results/temperature.out")));
}

TEST(SolverProgram, LostLogTextEndsTheRunWithExitCodeOne) {
	const std::string log = "steady_two_layer_wall.prj.output";
	{
		SCOPED_TRACE("a directory in the log's place: the log cannot be created");
		TempDir dir;
		copyProject(dir, "steady_two_layer_wall.prj");
		fs::create_directory(dir.path(log));
		const ProgramRun run = runSolver(dir, {"-t", "steady_two_layer_wall.prj"});
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		// reported once, and nothing else was done
		const std::string lost = "Cannot write log file 'steady_two_layer_wall.prj.output': Is a directory!\n";
		EXPECT_TRUE(contains(run.err, lost)) << run.err;
		EXPECT_EQ(run.err.find(lost), run.err.rfind(lost)) << run.err;
		EXPECT_FALSE(fs::exists(dir.path("steady_two_layer_wall.results")));
	}
	if (std::ofstream("/dev/full").good()) {
		SCOPED_TRACE("the log on a full device: its text is lost at the first check");
		TempDir dir;
		copyProject(dir, "steady_two_layer_wall.prj");
		fs::create_symlink("/dev/full", dir.path(log));
		const ProgramRun run = runSolver(dir, {"-t", "steady_two_layer_wall.prj"});
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, "Cannot write log file 'steady_two_layer_wall.prj.output': No space left on "
		                              "device!\n"))
		    << run.err;
	}
}

TEST(SolverProgram, ResultFilePastTheFileSizeLimitEndsTheRunWithExitCodeOne) {
	// The temperature profile grows to some 20 kB in the run; the flux files
	// and the log stay far below the limit. The estimate of its rows finds
	// it before the first row.
	TempDir dir;
	copyProject(dir, "steady_two_layer_wall.prj");
	const ProgramRun run = runSolver(dir, {"-v0", "steady_two_layer_wall.prj"}, 8192);
	EXPECT_EQ(1, run.exitCode) << run.out << run.err;
	const std::string file = dir.path("steady_two_layer_wall.results/temperature_profile.out");
	EXPECT_TRUE(contains(run.err, "The result file '" + file + "' of this run grows to at least ")) << run.err;
	EXPECT_TRUE(contains(run.err, " bytes, but the process may write files of only 8192 bytes (ulimit -f)!"))
	    << run.err;
	EXPECT_GT(numberAfter(run.err, "of this run grows to at least "), 8192);
	EXPECT_FALSE(fs::exists(file));
}

TEST(SolverProgram, RowPastTheFileSizeLimitWhileItIsWrittenNamesTheReason) {
	// A profile of 2000 elements whose temperatures are written with 20
	// digits, wider than their column: the check counts them at the
	// column's width, so a limit at its figure lets the run start, and the
	// file meets the limit while it is written. Its rows (some 40 kB)
	// outgrow the stream's buffer, so the write fails in the middle of a
	// row, not at the flush after the output time.
	TempDir dir;
	solver_test::WallProject wall;
	wall.nx = 2000;
	wall.dx = 0.0002;
	wall.duration = "2 h";
	wall.outputStep = "1 h";
	dir.write("wall.prj", wall.text());
	replaceInFile(dir.path("wall.prj"), "FIELD_TYPE = TEMPER\n", "FIELD_TYPE = TEMPER\n      PRECISION = 20\n");
	const ProgramRun refused = runSolver(dir, {"-v0", "wall.prj"}, 8192);
	ASSERT_EQ(1, refused.exitCode) << refused.out << refused.err;
	const double least = numberAfter(refused.err, "of this run grows to at least ");
	ASSERT_GT(least, 8192) << refused.err;
	const ProgramRun run = runSolver(dir, {"-v0", "wall.prj"}, static_cast<rlim_t>(least));
	EXPECT_EQ(1, run.exitCode) << run.out << run.err;
	EXPECT_TRUE(contains(run.err, "temperature.out': File too large!")) << run.err;
	EXPECT_TRUE(contains(run.err, "Simulation stopped!\n")) << run.err;
	const std::string log = readFile(dir.path("wall.prj.output"));
	EXPECT_TRUE(contains(log, std::string(24, ' ') + "[main]: Simulation stopped!\n")) << log;
}

TEST(SolverProgram, SteadyTwoLayerWallCarriesTheAnalyticHeatFlux) {
	// (Ti - Te) / (R_si + d1/lambda1 + d2/lambda2 + R_se)
	const double q = 20 / (1 / 7.7 + 0.15 / 0.8 + 0.05 / 0.2 + 1 / 25.0);
	TempDir dir;
	copyProject(dir, "steady_two_layer_wall.prj");
	const ProgramRun run = runSolver(dir, {"-v0", "steady_two_layer_wall.prj"});
	ASSERT_EQ(0, run.exitCode) << run.out << run.err;

	// at verbosity 0 the console shows one mark per output time and the run time
	const std::string finished = "\nSimulation finished after : ";
	const std::size_t end = run.out.find(finished);
	ASSERT_NE(std::string::npos, end) << run.out;
	EXPECT_EQ(std::string(48, '*'), run.out.substr(0, end)) << run.out;
	const std::string elapsed = run.out.substr(end + finished.size());
	EXPECT_EQ(elapsed.size() - 1, elapsed.find('\n')) << run.out;

	const std::string results = dir.path("steady_two_layer_wall.results");
	for (const char* name : {"heat_flux_outside.out", "heat_flux_interface.out", "heat_flux_inside.out"}) {
		SCOPED_TRACE(name);
		// heat flows from the room on the right to the outside on the left
		EXPECT_NEAR(-q, lastValue(results + "/" + name), 0.005 * q);
	}
}

TEST(SolverProgram, ClosedSampleExchangesMoistureAndKeepsItsTotal) {
	TempDir dir;
	copyProject(dir, "closed_moisture_exchange.prj");
	const ProgramRun run = runSolver(dir, {"closed_moisture_exchange.prj"});
	ASSERT_EQ(0, run.exitCode) << run.out << run.err;
	const std::string results = dir.path("closed_moisture_exchange.results");
	const Zorivan5OutputData total = readResult(results + "/moisture_total.out");
	const Zorivan5OutputData brick = readResult(results + "/moisture_brick.out");
	const Zorivan5OutputData plaster = readResult(results + "/moisture_plaster.out");
	ASSERT_EQ(241u, total.m_values.size());
	ASSERT_EQ(241u, brick.m_values.size());
	ASSERT_EQ(241u, plaster.m_values.size());
	EXPECT_EQ("kg", total.m_valueUnit);

	const double total0 = total.m_values.front()[0];
	const double brick0 = brick.m_values.front()[0];
	const double plaster0 = plaster.m_values.front()[0];
	EXPECT_NEAR(total0, brick0 + plaster0, 1e-9 * total0);
	// water has moved from the damp plaster into the dry brick
	const double moved = brick.m_values.back()[0] - brick0;
	EXPECT_GT(moved, 0.1 * (plaster0 - brick0) / 2) << "brick " << brick0 << " plaster " << plaster0;
	EXPECT_NEAR(moved, plaster0 - plaster.m_values.back()[0], 1e-4 * total0);
	// and none was made or lost on the way
	for (std::size_t k = 0; k < total.m_values.size(); ++k) {
		SCOPED_TRACE(testing::Message() << "hour " << total.m_timePoints[k]);
		EXPECT_NEAR(total0, total.m_values[k][0], 1e-4 * total0);
	}
}

TEST(SolverProgram, MirrorSymmetricConstructionsGiveMirroredTemperatures) {
	TempDir columns;
	copyProject(columns, "mirror_column_axis.prj");
	const ProgramRun columnRun = runSolver(columns, {"mirror_column_axis.prj"});
	ASSERT_EQ(0, columnRun.exitCode) << columnRun.out << columnRun.err;
	TempDir rows;
	copyProject(rows, "mirror_row_axis.prj");
	const ProgramRun rowRun = runSolver(rows, {"mirror_row_axis.prj"});
	ASSERT_EQ(0, rowRun.exitCode) << rowRun.out << rowRun.err;

	const auto a = lastField(columns.path("mirror_column_axis.results/temperature.out"));
	const auto b = lastField(rows.path("mirror_row_axis.results/temperature.out"));
	ASSERT_EQ(5u, a.size());
	ASSERT_EQ(4u, b.size());
	for (unsigned int i = 0; i < 5; ++i) {
		ASSERT_EQ(4u, a[i].size());
		for (unsigned int j = 0; j < 4; ++j) {
			SCOPED_TRACE(testing::Message() << "column " << i << " row " << j);
			// a: mirrored about the middle column; b: about the middle row
			EXPECT_NEAR(a[i][j], a[4 - i][j], 1e-6);
			EXPECT_NEAR(b[j][i], b[j][4 - i], 1e-6);
			// b is a transposed, so both hold the same field
			EXPECT_NEAR(a[i][j], b[j][i], 1e-4);
		}
	}
	// the field is two-dimensional: the board holds the warm side's heat back
	EXPECT_GT(std::fabs(a[2][1] - a[0][1]), 0.1);
}

TEST(SolverProgram, RestartAppendsToTheLogAfterTheContinuedMarker) {
	TempDir dir;
	copyProject(dir, "steady_two_layer_wall.prj");
	const ProgramRun first = runSolver(dir, {"steady_two_layer_wall.prj"});
	ASSERT_EQ(0, first.exitCode) << first.out << first.err;
	// heat alone: neither ice nor retention-curve iterations to count
	EXPECT_FALSE(contains(first.out, "Global count of")) << first.out;
	// continued from the output before the last (the last is the end)
	const std::string results = dir.path("steady_two_layer_wall.results");
	setRestartTime(results + "/restart.txt", "169200.000");
	const ProgramRun restart = runSolver(dir, {"-r", "steady_two_layer_wall.prj"});
	EXPECT_EQ(0, restart.exitCode) << restart.out << restart.err;
	const std::string log = readFile(dir.path("steady_two_layer_wall.prj.output"));
	const std::size_t marker = log.find("\n----------- continued -------------\n\n");
	ASSERT_NE(std::string::npos, marker) << log;
	EXPECT_TRUE(contains(log.substr(0, marker), "Simulation finished after : ")) << log;
	EXPECT_TRUE(contains(log.substr(marker), "Zorivan CVODE based solver\n")) << log;
}

TEST(SolverProgram, BrickWallExampleRunsThroughTheYear) {
	TempDir dir;
	fs::copy(ZORIVAN_EXAMPLES_DIR "/brick-wall", dir.path().str(), fs::copy_options::recursive);
	const ProgramRun run = runSolver(dir, {"-v0", "brick-wall.prj"});
	ASSERT_EQ(0, run.exitCode) << run.out << run.err;

	// at verbosity 0: one mark per hour of the year, then the run time
	const std::string finished = "\nSimulation finished after : ";
	const std::size_t end = run.out.find(finished);
	ASSERT_NE(std::string::npos, end) << run.out.substr(0, 2000);
	EXPECT_EQ(std::string(8760, '*'), run.out.substr(0, end));
	const std::string elapsed = run.out.substr(end + finished.size());
	EXPECT_EQ(elapsed.size() - 1, elapsed.find('\n')) << elapsed;

	// every result file holds the year hour by hour; fluxes begin after the
	// first hour, fields at the start
	struct Row {
		const char* file;
		std::size_t records;
	};
	const Row rows[] = {{"temperature_profile.out", 8761}, {"humidity_profile.out", 8761},
	                    {"moisture_content.out", 8761},    {"heat_flux_inside.out", 8760},
	                    {"driving_rain.out", 8760}};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.file);
		const Zorivan5OutputData data = readResult(dir.path(std::string("brick-wall.results/") + r.file));
		ASSERT_EQ(r.records, data.m_timePoints.size());
		EXPECT_DOUBLE_EQ(8760, data.m_timePoints.back());
		EXPECT_DOUBLE_EQ(static_cast<double>(8761 - r.records), data.m_timePoints.front());
	}
	// the wall takes up rain and dries again, within what its pores hold
	// (255 mm of masonry and plaster, at most some 80 kg/m2)
	const Zorivan5OutputData moisture = readResult(dir.path("brick-wall.results/moisture_content.out"));
	double lowest = 1e30, highest = 0;
	for (const auto& values : moisture.m_values) {
		lowest = std::min(lowest, values[0]);
		highest = std::max(highest, values[0]);
	}
	EXPECT_GT(lowest, 0);
	EXPECT_GT(highest, 2 * moisture.m_values.front()[0]);
	EXPECT_LT(highest, 80);
}

namespace {

/// A copy of the bundled example in `folder` with `from` (one line's text)
/// replaced by `to` in its project file.
void copyExampleWith(const std::string& folder, const std::string& from, const std::string& to) {
	fs::copy(ZORIVAN_EXAMPLES_DIR "/brick-wall", folder, fs::copy_options::recursive);
	replaceInFile(folder + "/brick-wall.prj", from, to);
}
void copyExampleWith(const TempDir& dir, const std::string& from, const std::string& to) {
	copyExampleWith(dir.path().str(), from, to);
}

/// The brick-wall example in `folder`, its duration shortened to `days`.
void copyBrickWall(const std::string& folder, const std::string& days) {
	copyExampleWith(folder, "DURATION                 = 365 d", "DURATION                 = " + days);
}
void copyBrickWall(const TempDir& dir, const std::string& days) { copyBrickWall(dir.path().str(), days); }

/// The example's results of the run in `whole` copied into `dir` with the
/// restart file of the shorter run in `part` in place, as a run stopped at
/// the end of `part` leaves them: rows after the restart time on disk.
/// Returns the result folder.
std::string resultsWithRestartOf(const TempDir& dir, const TempDir& whole, const TempDir& part) {
	fs::copy(whole.path().str(), dir.path().str(), fs::copy_options::recursive);
	const std::string results = dir.path("brick-wall.results");
	fs::copy_file(part.path("brick-wall.results/restart.txt"), results + "/restart.txt",
	              fs::copy_options::overwrite_existing);
	return results;
}

bool hasEscapeCode(const ProgramRun& run) {
	return contains(run.out, "\033[") || contains(run.err, "\033[");
}

} // namespace

TEST(SolverProgram, ValuesOfAnotherKindOrBeyondPhysicsEndTheTestRunNamingKeywordAndValue) {
	struct Row {
		const char* from;
		const char* to;
		const char* named; // in the error output
	};
	const Row rows[] = {
	    {"DURATION                 = 365 d", "DURATION = 365 kg", "'365 kg' for keyword 'DURATION'"},
	    {"MAX_DT                 = 1 h", "MAX_DT = 1 m", "'1 m' for keyword 'MAX_DT'"},
	    {"VALUE                  = 10 C", "VALUE = 10 kg", "'10 kg' for keyword 'VALUE'"},
	    {"3 3 3 2 1 mm", "3 3 3 2 1 s", "'2 3 5 8 12 20 30 40 40 30 20 12 8 5 3 2 1 2 3 3 3 2 1 s' for keyword 'X_STEPS'"},
	    {"VALUE                  = 10 C", "VALUE = -300 C", "'-300 C' for keyword 'VALUE'"},
	    {"VALUE                  = 10 C", "VALUE = 1e300 C", "'1e300 C' for keyword 'VALUE'"},
	    {"DURATION                 = 365 d", "DURATION = -1 d", "'-1 d' for keyword 'DURATION'"},
	    {"DURATION                 = 365 d", "DURATION = 0 d", "'0 d' for keyword 'DURATION'"},
	    {"REL_TOL                = 1e-05", "REL_TOL = 1.#QNAN", "'1.#QNAN' for keyword 'REL_TOL'"},
	    {"REL_TOL                = 1e-05", "REL_TOL = nan", "'nan' for keyword 'REL_TOL'"},
	    {"ABS_TOL_ENERGY         = 1", "ABS_TOL_ENERGY = 1.#QNAN", "'1.#QNAN' for keyword 'ABS_TOL_ENERGY'"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.to);
		TempDir dir;
		copyExampleWith(dir, r.from, r.to);
		const ProgramRun run = runSolver(dir, {"-t", "brick-wall.prj"});
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, std::string("Invalid parameter value ") + r.named + "!")) << run.err;
		EXPECT_TRUE(contains(run.err, "Cannot read project file. Program aborted.\n")) << run.err;
		// output to files carries no escape codes
		EXPECT_FALSE(hasEscapeCode(run));
	}
}

namespace {

/// One line of the example as a user writes it, and its plain form.
struct WrittenValue {
	const char* file; // below the example's folder
	const char* line; // as the example has it
	const char* written;
	const char* plain;
};

/// The example of two days with each line of `values` replaced by its
/// written (or plain) form.
void copyBrickWallWith(const TempDir& dir, const std::vector<WrittenValue>& values, bool written) {
	copyBrickWall(dir, "2 d");
	for (const WrittenValue& v : values)
		replaceInFile(dir.path(v.file), v.line, written ? v.written : v.plain);
}

} // namespace

// Values as users write them, in the example's project and material files:
// a comment after a material parameter, settings with the unit they are
// defined in, whole numbers with a decimal point, angles in Deg, a unit
// glued to its number, texts holding '#' and ';'. The run equals the one
// with the plain forms.
TEST(SolverProgram, ValuesAsUsersWriteThemRunAsTheirPlainForms) {
	const char* const PRJ = "brick-wall.prj";
	const char* const BRICK = "materials/solid_brick_101.m6";
	const char* const PLASTER = "materials/lime_plaster_102.m6";
	const std::vector<WrittenValue> values = {
	    {PRJ, "START_TIME               = 0", "START_TIME = 180d", "START_TIME = 15552000"},
	    {PRJ, "REL_TOL                = 1e-05", "REL_TOL = 1e-05 ---\n      MAX_STEPS = 500000.0 -",
	     "REL_TOL = 1e-05\n      MAX_STEPS = 500000"},
	    {PRJ, "ABS_TOL_ENERGY         = 1", "ABS_TOL_ENERGY = 1 J/m3\n      MAX_ORDER = 5.0",
	     "ABS_TOL_ENERGY = 1\n      MAX_ORDER = 5"},
	    {PRJ, "ABS_TOL_MOISTURE       = 1e-05", "ABS_TOL_MOISTURE = 1e-05 kg/m3", "ABS_TOL_MOISTURE = 1e-05"},
	    {PRJ, "Z_STEPS                    = 1 m", "Z_STEPS = 1 m\n  THETA_Z = 0 Deg\n  PIE_SLICE_ANGLE = 360 Deg",
	     "Z_STEPS = 1 m\n  THETA_Z = 0\n  PIE_SLICE_ANGLE = 360"},
	    {PRJ, "EXCOEFF                = 17 W/m2K", "EXCOEFF = 17W/m2K ; from the data sheet", "EXCOEFF = 17 W/m2K"},
	    {PRJ, "CONSTVALUE             = 20 C", "CONSTVALUE = 20C", "CONSTVALUE = 20 C"},
	    {BRICK, "LAMBDA                   = 0.6 W/mK", "LAMBDA = 0.6 W/mK   ; measured 2023", "LAMBDA = 0.6 W/mK"},
	    {BRICK, "ALPHA                    = 0.005 mm/mK", "ALPHA = 0.005 mm/mK ; x", "ALPHA = 0.005 mm/mK"},
	    {BRICK, "COLOUR                   = #ffb0603a", "COLOUR = #FF8000", "COLOUR = #FF8000"},
	    {BRICK, "NAME                     = en:Solid clay brick, example",
	     "NAME = en:Solid clay brick #2; north", "NAME = en:Solid clay brick #2; north"},
	    {PLASTER, "LAMBDA                   = 0.72 W/mK", "LAMBDA = 0.72 W/mK # x", "LAMBDA = 0.72 W/mK"},
	};
	TempDir written, plain;
	copyBrickWallWith(written, values, true);
	copyBrickWallWith(plain, values, false);
	const ProgramRun a = runSolver(written, {"-v0", PRJ});
	const ProgramRun b = runSolver(plain, {"-v0", PRJ});
	ASSERT_EQ(0, a.exitCode) << a.out << a.err;
	ASSERT_EQ(0, b.exitCode) << b.out << b.err;
	for (const char* name : {"temperature_profile.out", "humidity_profile.out", "moisture_content.out",
	                         "heat_flux_inside.out", "driving_rain.out"}) {
		SCOPED_TRACE(name);
		const Zorivan5OutputData x = readResult(written.path(std::string("brick-wall.results/") + name));
		const Zorivan5OutputData y = readResult(plain.path(std::string("brick-wall.results/") + name));
		ASSERT_FALSE(x.m_timePoints.empty());
		// two days from day 180 on: the plain run starts at 15552000 s
		EXPECT_EQ(x.m_timePoints, y.m_timePoints);
		EXPECT_EQ(x.m_values, y.m_values);
	}
	// the texts keep their '#' and ';'
	const Zorivan5OutputData profile = readResult(written.path("brick-wall.results/temperature_profile.out"));
	ASSERT_FALSE(profile.m_materials.empty());
	EXPECT_TRUE(contains(profile.m_materials.front().m_name, "Solid clay brick #2; north"))
	    << profile.m_materials.front().m_name;
	EXPECT_EQ(profile.m_materials.front().m_color.toQRgb(), ARX::Color(255, 128, 0).toQRgb());
}

// The values that stay refused, and those refused anew, each in the example:
// the test run ends with exit code 1 naming keyword and value.
TEST(SolverProgram, ValuesThatDoNotReadEndTheTestRunNamingKeywordAndValue) {
	const char* const PRJ = "brick-wall.prj";
	const char* const BRICK = "materials/solid_brick_101.m6";
	const struct {
		WrittenValue value;
		const char* named; // in the error output
	} rows[] = {
	    {{BRICK, "LAMBDA                   = 0.6 W/mK", "LAMBDA = 0,6 W/mK", ""},
	     "Invalid format of argument '0,6 W/mK' to keyword 'LAMBDA'."},
	    {{BRICK, "RHO                      = 1750 kg/m3", "RHO = 1800", ""},
	     "Invalid format of argument '1800' to keyword 'RHO'."},
	    {{PRJ, "REL_TOL                = 1e-05", "REL_TOL = 1,5e-05", ""},
	     "Invalid parameter value '1,5e-05' for keyword 'REL_TOL'!"},
	    {{PRJ, "ABS_TOL_ENERGY         = 1", "ABS_TOL_ENERGY = 1\n      MAX_ORDER = 5.5", ""},
	     "Invalid parameter value '5.5' for keyword 'MAX_ORDER'!"},
	    {{PRJ, "Z_STEPS                    = 1 m", "Z_STEPS = 1 m\n  THETA_Z = 0.5 rad", ""},
	     "THETA_Z is given in Deg or as a plain number, not in 'rad'."},
	    {{PRJ, "Z_STEPS                    = 1 m", "Z_STEPS = 1 m\n  THETA_Z = 0.5 rad", ""},
	     "Invalid parameter value '0.5 rad' for keyword 'THETA_Z'!"},
	    {{PRJ, "Z_STEPS                    = 1 m", "Z_STEPS = 1 m\n  THETA_Z = 0 kg", ""},
	     "Invalid parameter value '0 kg' for keyword 'THETA_Z'!"},
	    {{PRJ, "EXCOEFF                = 17 W/m2K", "EXCOEFF = 17 W/m2K (from the data sheet)", ""},
	     "Invalid parameter value '17 W/m2K (from the data sheet)' for keyword 'EXCOEFF'!"},
	    {{PRJ, "MAX_DT                 = 1 h", "MAX_DT = 30", ""}, "Invalid parameter value '30' for keyword 'MAX_DT'!"},
	};
	for (const auto& r : rows) {
		SCOPED_TRACE(r.value.written);
		TempDir dir;
		copyBrickWallWith(dir, {r.value}, true);
		const ProgramRun run = runSolver(dir, {"-t", PRJ});
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, r.named)) << run.err;
		EXPECT_TRUE(contains(run.err, "Cannot read project file. Program aborted.\n")) << run.err;
		EXPECT_FALSE(fs::exists(dir.path("brick-wall.results/temperature_profile.out")));
	}
}

TEST(SolverProgram, ClimateFileInAUnitOfAnotherKindEndsTheTestRun) {
	TempDir dir;
	copyBrickWall(dir, "365 d");
	replaceInFile(dir.path("climate/outdoor_temperature.ccd"), "TEMPER   C\n", "TEMPER   kg\n");
	const ProgramRun run = runSolver(dir, {"-t", "brick-wall.prj"});
	EXPECT_EQ(1, run.exitCode) << run.out << run.err;
	EXPECT_TRUE(contains(run.err, "Unit 'kg' of quantity 'TEMPER' in climate data file ")) << run.err;
	EXPECT_TRUE(contains(run.err, "Cannot initialize solver. Program aborted.\n")) << run.err;
}

TEST(SolverProgram, MisspeltAndRepeatedKeywordsAreNamedAtTheDefaultVerbosity) {
	TempDir dir;
	copyExampleWith(dir, "DURATION                 = 365 d", "DURATON = 365 d\n    START_YEAR = 2024");
	const ProgramRun run = runSolver(dir, {"-t", "brick-wall.prj"});
	EXPECT_EQ(0, run.exitCode) << run.out << run.err;
	EXPECT_TRUE(contains(run.out, "Invalid or deprecated keyword 'DURATON' in this section! (section [GENERAL])"))
	    << run.out;
	EXPECT_TRUE(contains(run.out, "Keyword 'START_YEAR' given twice in this section, the last value is used! "
	                              "(section [GENERAL])"))
	    << run.out;
	EXPECT_FALSE(hasEscapeCode(run));
}

TEST(SolverProgram, ByteOrderMarkedExampleRunsLikeTheOriginal) {
	// two days of the example, once as it is and once with the mark that
	// editors put before UTF-8 text
	TempDir plain, marked;
	copyBrickWall(plain, "2 d");
	copyBrickWall(marked, "2 d");
	const std::string file = marked.path("brick-wall.prj");
	const std::string text = readFile(file);
	std::ofstream(file, std::ios::binary | std::ios::trunc) << "\xEF\xBB\xBF" << text;

	const ProgramRun a = runSolver(plain, {"-v0", "brick-wall.prj"});
	const ProgramRun b = runSolver(marked, {"-v0", "brick-wall.prj"});
	ASSERT_EQ(0, a.exitCode) << a.out << a.err;
	ASSERT_EQ(0, b.exitCode) << b.out << b.err;
	for (const char* name : {"temperature_profile.out", "moisture_content.out", "heat_flux_inside.out"}) {
		SCOPED_TRACE(name);
		const Zorivan5OutputData x = readResult(plain.path(std::string("brick-wall.results/") + name));
		const Zorivan5OutputData y = readResult(marked.path(std::string("brick-wall.results/") + name));
		ASSERT_EQ(49u, x.m_values.size() + (x.m_timePoints.front() > 0 ? 1 : 0));
		EXPECT_EQ(x.m_timePoints, y.m_timePoints);
		EXPECT_EQ(x.m_values, y.m_values);
	}
}

TEST(SolverProgram, GridBeyondTheMemoryIsRefusedBeforeTheModelIsBuilt) {
#if defined(__SANITIZE_ADDRESS__)
	GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory; no address-space limit leaves room for it";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
	GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory; no address-space limit leaves room for it";
#endif
#endif
	// 10000 x 10000 cells of 1 mm under the brick: a project of some 50 kB
	// whose model would take terabytes
	std::string steps;
	for (int i = 0; i < 10000; ++i)
		steps += "1 ";
	TempDir dir;
	copyExampleWith(dir, "2 3 5 8 12 20 30 40 40 30 20 12 8 5 3 2 1 2 3 3 3 2 1 mm", steps + "mm");
	replaceInFile(dir.path("brick-wall.prj"), "Y_STEPS                    = 1 m", "Y_STEPS = " + steps + "mm");
	replaceInFile(dir.path("brick-wall.prj"), "RANGE                    = 0 0 15 0", "RANGE = 0 0 9999 9999");

	// An address-space limit of 1 GB: the set-up's first tables alone would
	// exceed it, so only a refusal before them ends with the estimate.
	const ProgramRun limited = finishSolver(dir, startSolver(dir, {"-t", "brick-wall.prj"}, 0, 0, "", 1024ul * 1024 * 1024));
	EXPECT_EQ(1, limited.exitCode) << limited.out << limited.err;
	EXPECT_TRUE(contains(limited.err, "The model of 10000 x 10000 grid cells (100000000 elements, 2 equations "
	                                  "each, band width 10000) needs about "))
	    << limited.err;
	const std::size_t figure = limited.err.find(", but only ");
	ASSERT_NE(std::string::npos, figure) << limited.err;
	EXPECT_LT(std::stod(limited.err.substr(figure + 11)), 1024); // MB, what the limit leaves
	EXPECT_TRUE(contains(limited.err, " MB are available!\n")) << limited.err;
	EXPECT_TRUE(contains(limited.err, "Cannot initialize solver. Program aborted.\n")) << limited.err;
	EXPECT_FALSE(hasEscapeCode(limited));

	// without a limit the figures are the system's
	const ProgramRun run = runSolver(dir, {"-t", "brick-wall.prj"});
	EXPECT_EQ(1, run.exitCode);
	const std::size_t at = run.err.find("needs about ");
	ASSERT_NE(std::string::npos, at) << run.err;
	const double needed = std::stod(run.err.substr(at + 12));
	EXPECT_GT(needed, 1e6); // terabytes, in MB
	EXPECT_FALSE(fs::exists(dir.path("brick-wall.results/temperature_profile.out")));
}

namespace {

bool hasNulByte(const std::string& text) { return text.find('\0') != std::string::npos; }

/// Whether the run started as `pid` still works (status set when it has
/// ended); says so when its overlap with a second run cannot be tested.
bool stillRuns(pid_t pid, int& status) {
	const bool running = waitpid(pid, &status, WNOHANG) == 0;
	if (!running)
		std::cout << "The first run ended before the second: the overlap is not tested.\n";
	return running;
}

} // namespace

TEST(SolverProgram, OneRunPerResultFolder) {
	{
		SCOPED_TRACE("the folder held by another process: nothing is touched");
		TempDir dir;
		copyProject(dir, "steady_two_layer_wall.prj");
		const std::string results = dir.path("steady_two_layer_wall.results");
		fs::create_directory(results);
		ARX::DirectoryLock other;
		bool held = false;
		std::string reason;
		ASSERT_TRUE(other.lock(ARX::Path(results), held, reason)) << reason;
		const ProgramRun run = runSolver(dir, {"steady_two_layer_wall.prj"});
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, "Result folder '" + results + "' is in use by another run of the solver."))
		    << run.err;
		EXPECT_FALSE(hasLogFile(dir));
		EXPECT_TRUE(fs::is_empty(results));
	}
	{
		SCOPED_TRACE("two runs of one project at once");
		TempDir dir;
		copyBrickWall(dir, "60 d");
		const pid_t first = startSolver(dir, {"-v0", "brick-wall.prj"}, 0, 0, ".first");
		// the log is opened once the run holds its folder
		const std::string log = dir.path("brick-wall.prj.output");
		for (int i = 0; i < 2000 && !fs::exists(log); ++i)
			usleep(5000);
		ASSERT_TRUE(fs::exists(log));
		const ProgramRun second = runSolver(dir, {"-v0", "brick-wall.prj"});
		// the first ran during the whole second run when it still runs now
		int status = 0;
		const bool firstStillRuns = stillRuns(first, status);
		if (firstStillRuns) {
			EXPECT_EQ(1, second.exitCode) << second.out << second.err;
			EXPECT_TRUE(contains(second.err, "Result folder '" + dir.path("brick-wall.results") + "' is in use"))
			    << second.err;
		}
		const ProgramRun run = finishSolver(dir, first, ".first", firstStillRuns ? nullptr : &status);
		EXPECT_EQ(0, run.exitCode) << run.out << run.err;
		const std::string logText = readFile(log);
		EXPECT_FALSE(hasNulByte(logText));
		EXPECT_TRUE(contains(logText, "Simulation finished after : ")) << logText;
		for (const char* name : {"temperature_profile.out", "humidity_profile.out", "moisture_content.out"}) {
			SCOPED_TRACE(name);
			const std::string path = dir.path(std::string("brick-wall.results/") + name);
			EXPECT_FALSE(hasNulByte(readFile(path)));
			EXPECT_EQ(60u * 24 + 1, readResult(path).m_timePoints.size());
		}
	}
}

TEST(SolverProgram, ContinuedRunEqualsTheUninterruptedOne) {
	// The example with a time-integrated heat flux and a time-mean liquid
	// water flux at the outer surface besides its own outputs.
	auto prepare = [](const TempDir& dir, const std::string& days) {
		copyBrickWall(dir, days);
		const std::string project = dir.path("brick-wall.prj");
		replaceInFile(project, "  [FILES]\n",
		              "    [OUTPUT_FORMAT]\n"
		              "      NAME                   = heat flux integral\n"
		              "      TYPE                   = FLUX\n"
		              "      FLUX_TYPE              = HEATFLUX\n"
		              "      SPACE_TYPE             = SINGLE\n"
		              "      TIME_TYPE              = INTEGRAL\n"
		              "      TIME_UNIT              = h\n"
		              "      VALUE_UNIT             = W/m2\n"
		              "    [OUTPUT_FORMAT]\n"
		              "      NAME                   = water flux mean\n"
		              "      TYPE                   = FLUX\n"
		              "      FLUX_TYPE              = WATFLUX\n"
		              "      SPACE_TYPE             = SINGLE\n"
		              "      TIME_TYPE              = MEAN\n"
		              "      TIME_UNIT              = h\n"
		              "      VALUE_UNIT             = kg/m2s\n"
		              "\n  [FILES]\n"
		              "    [OUTPUT_FILE]\n"
		              "      NAME                   = heat_integral_outside.out\n"
		              "      OUTPUT_GRID            = hourly\n"
		              "      OUTPUT_FORMAT          = heat flux integral\n"
		              "    [OUTPUT_FILE]\n"
		              "      NAME                   = water_mean_outside.out\n"
		              "      OUTPUT_GRID            = hourly\n"
		              "      OUTPUT_FORMAT          = water flux mean\n");
		std::ofstream(project, std::ios::app) << "\n  [SELECTION]\n"
		                                         "    TYPE                     = FLUXOUTPUT\n"
		                                         "    RANGE                    = 0 0 0 0\n"
		                                         "    NAME                     = heat_integral_outside.out\n"
		                                         "    LOCATION                 = LEFT\n"
		                                         "\n  [SELECTION]\n"
		                                         "    TYPE                     = FLUXOUTPUT\n"
		                                         "    RANGE                    = 0 0 0 0\n"
		                                         "    NAME                     = water_mean_outside.out\n"
		                                         "    LOCATION                 = LEFT\n";
	};
	const std::vector<std::string> files = {"temperature_profile.out", "humidity_profile.out",
	                                        "moisture_content.out",    "heat_flux_inside.out",
	                                        "driving_rain.out",        "heat_integral_outside.out",
	                                        "water_mean_outside.out"};

	// the uninterrupted year
	TempDir whole;
	prepare(whole, "365 d");
	const ProgramRun reference = runSolver(whole, {"-v0", "brick-wall.prj"});
	ASSERT_EQ(0, reference.exitCode) << reference.out << reference.err;
	// the restart file of hour 4368, half a year
	TempDir part;
	prepare(part, "182 d");
	const ProgramRun partRun = runSolver(part, {"-v0", "brick-wall.prj"});
	ASSERT_EQ(0, partRun.exitCode) << partRun.out << partRun.err;

	// The year's results with the restart file of hour 4368 in place: every
	// row after it must go, also a row cut short at the end.
	TempDir dir;
	const std::string results = resultsWithRestartOf(dir, whole, part);
	std::ofstream(results + "/temperature_profile.out", std::ios::app) << "8761        \t12.5 13";
	const ProgramRun continued = runSolver(dir, {"-v0", "-r", "brick-wall.prj"});
	ASSERT_EQ(0, continued.exitCode) << continued.out << continued.err;

	const double RESTART_HOUR = 182 * 24;
	for (const std::string& name : files) {
		SCOPED_TRACE(name);
		const Zorivan5OutputData a = readResult(whole.path("brick-wall.results/" + name));
		const Zorivan5OutputData b = readResult(results + "/" + name);
		// each output time once, as in the uninterrupted run
		ASSERT_EQ(a.m_timePoints, b.m_timePoints);
		ASSERT_EQ(a.m_values.size(), b.m_values.size());
		bool first = true;
		for (std::size_t k = 0; k < a.m_values.size(); ++k) {
			ASSERT_EQ(a.m_values[k].size(), b.m_values[k].size());
			const double hour = a.m_timePoints[k];
			if (hour <= RESTART_HOUR) {
				// rows up to the restart time are kept as they were
				EXPECT_EQ(a.m_values[k], b.m_values[k]) << "hour " << hour;
				continue;
			}
			for (std::size_t i = 0; i < a.m_values[k].size(); ++i) {
				const double x = a.m_values[k][i];
				const double y = b.m_values[k][i];
				double tolerance = 0;
				if (name == "temperature_profile.out")
					tolerance = first ? 0.01 : 0.25; // K
				else if (name == "humidity_profile.out")
					tolerance = 0.5; // % RH
				else if (name == "heat_integral_outside.out")
					// the integral goes on from where it stood: no jump of the
					// half year's heat
					tolerance = 1e-3 * std::fabs(x) + 2e3;
				else
					continue;
				ASSERT_NEAR(x, y, tolerance) << "hour " << hour << " value " << i;
			}
			first = false;
		}
	}
	// the time means go on from the integrals at the restart time as well
	const Zorivan5OutputData a = readResult(whole.path("brick-wall.results/water_mean_outside.out"));
	const Zorivan5OutputData b = readResult(results + "/water_mean_outside.out");
	ASSERT_EQ(a.m_timePoints.size(), b.m_timePoints.size());
	const std::size_t k = static_cast<std::size_t>(RESTART_HOUR); // row of the hour after it
	ASSERT_DOUBLE_EQ(RESTART_HOUR + 1, b.m_timePoints[k]);
	EXPECT_NEAR(a.m_values[k][0], b.m_values[k][0], 1e-3 * std::fabs(a.m_values[k][0]) + 1e-9);
}

TEST(SolverProgram, FailingRerunLeavesTheResultsAsTheyWere) {
	struct Row {
		const char* name;
		const char* from; // project text replaced, null for none
		const char* to;
		const char* restart; // restart file content, null: keep the run's own
		const char* message;
	};
	const Row rows[] = {
	    {"negative tolerance", "REL_TOL                = 1e-05", "REL_TOL                = -1", nullptr,
	     "Cannot read project file. Program aborted."},
	    {"missing material", "block_lambda08_201.m6", "no_such_block.m6", nullptr,
	     "Cannot initialize solver. Program aborted."},
	    {"broken restart file", nullptr, nullptr, "3600.000\n283 284\n0 0\n",
	     "Line 2 (energy densities) holds 2 values"},
	    {"restart past the end", nullptr, nullptr, "1e12\n",
	     "Restart time 1e+12 s lies outside the simulation"},
	    // with the digits that tell it from the end (six would show both as 172800)
	    {"restart just past the end", nullptr, nullptr, "172800.5\n",
	     "Restart time 172800.5 s lies outside the simulation, which runs from 0 s to its end at 172800 s!"},
	    {"negative restart time", nullptr, nullptr, "-3600\n",
	     "Restart time -3600 s lies outside the simulation"},
	    {"restart time not a number", nullptr, nullptr, "nan\n", "Restart time 1.#QNAN s lies outside"},
	    {"empty restart file", nullptr, nullptr, "", "restart.txt' is empty!"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		TempDir dir;
		copyProject(dir, "steady_two_layer_wall.prj");
		ASSERT_EQ(0, runSolver(dir, {"-v0", "steady_two_layer_wall.prj"}).exitCode);
		const std::string results = dir.path("steady_two_layer_wall.results");
		std::vector<std::string> args = {"steady_two_layer_wall.prj"};
		if (r.from != nullptr)
			replaceInFile(dir.path("steady_two_layer_wall.prj"), r.from, r.to);
		if (r.restart != nullptr) {
			std::ofstream(results + "/restart.txt", std::ios::trunc) << r.restart;
			args.insert(args.begin(), "-r");
		}
		const auto before = snapshot(results);
		const ProgramRun run = runSolver(dir, args);
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, r.message)) << run.err;
		EXPECT_TRUE(before == snapshot(results));
	}
	{
		SCOPED_TRACE("one element too many");
		TempDir dir;
		copyProject(dir, "steady_two_layer_wall.prj");
		ASSERT_EQ(0, runSolver(dir, {"-v0", "steady_two_layer_wall.prj"}).exitCode);
		const std::string results = dir.path("steady_two_layer_wall.results");
		setRestartTime(results + "/restart.txt", "169200.000");
		std::string restart = readFile(results + "/restart.txt");
		restart.insert(restart.find('\n', restart.find('\n') + 1), "300.00 ");
		std::ofstream(results + "/restart.txt", std::ios::trunc) << restart;
		const auto before = snapshot(results);
		const ProgramRun run = runSolver(dir, {"-r", "steady_two_layer_wall.prj"});
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, "Line 2 (energy densities) holds 33 values, the model needs 32.")) << run.err;
		EXPECT_TRUE(before == snapshot(results));
	}
}

TEST(SolverProgram, FreeSpaceIsWhatTheUserMayFillAndWhatTheReplacedFilesHold) {
	TempDir dir;
	struct statvfs space;
	ASSERT_EQ(0, statvfs(dir.path().str().c_str(), &space));
	const double MiB = 1024.0 * 1024.0;
	const double userFree = static_cast<double>(space.f_bavail) * space.f_frsize / MiB;
	const double allFree = static_cast<double>(space.f_bfree) * space.f_frsize / MiB;
	// others write to the disk meanwhile
	const double tolerance = 0.01 * userFree + 64;
	if (allFree - userFree < 3 * tolerance)
		GTEST_SKIP() << "The file system of " << dir.path().str() << " reserves no blocks for the superuser "
		             << "(f_bfree equals f_bavail): what the user may fill is all that is free.";

	// some 160 GB of hourly rows (the header of a refused run shows the figure)
	copyProject(dir, "steady_two_layer_wall.prj");
	setDuration(dir.path("steady_two_layer_wall.prj"), "2 d", "1e7 d");
	const ProgramRun refused = runSolver(dir, {"-t", "steady_two_layer_wall.prj"});
	ASSERT_EQ(1, refused.exitCode) << refused.out << refused.err;
	const double needed = numberAfter(refused.err, "The result files of this run need about ");
	const double free = numberAfter(refused.err, " MB, but only ");
	ASSERT_GT(needed, 0) << refused.err;
	EXPECT_NEAR(free, userFree, tolerance) << "f_bfree: " << allFree << " MB\n" << refused.err;
	if (allFree - userFree < 3 * tolerance + 1024)
		return; // the refusal shows no more than that

	// An earlier result file that a run replaces gains the room its blocks
	// take: a sparse one takes none.
	const std::string project = dir.path("steady_two_layer_wall.prj");
	const std::string results = dir.path("steady_two_layer_wall.results");
	fs::create_directories(results);
	const std::string earlier = results + "/temperature_profile.out";
	// the rows grow with the duration
	std::string duration = "1e7 d";
	const auto needing = [&](double megabytes) {
		const std::string days = std::to_string(1e7 * megabytes / needed) + " d";
		setDuration(project, duration, days);
		duration = days;
	};
	needing(free + 1024);
	const ProgramRun missing = runSolver(dir, {"-t", "steady_two_layer_wall.prj"});
	ASSERT_EQ(1, missing.exitCode) << missing.out << missing.err;
	const double gap = numberAfter(missing.err, "The result files of this run need about ") -
	                   numberAfter(missing.err, " MB, but only ");
	if (gap <= 0 || gap > 4096)
		GTEST_SKIP() << "Others write to the disk meanwhile: " << missing.err;
	const off_t length = static_cast<off_t>((gap + 2048) * MiB);
	std::ofstream(earlier).close();
	std::error_code error;
	fs::resize_file(earlier, static_cast<std::uintmax_t>(length), error);
	if (error)
		GTEST_SKIP() << "No sparse file of " << gap + 2048 << " MB here: " << error.message();
	const ProgramRun sparse = runSolver(dir, {"-t", "steady_two_layer_wall.prj"});
	EXPECT_EQ(1, sparse.exitCode) << sparse.out << sparse.err;
	EXPECT_TRUE(contains(sparse.err, "The result files of this run need about ")) << sparse.err;
	EXPECT_EQ(fs::file_size(earlier), static_cast<std::uintmax_t>(length));

	// A run that fits into what is free before the file takes its blocks,
	// not after: it is accepted only with them.
	needing((free - 1024) * (free + 1024) / (gap + free));
	const int fd = ::open(earlier.c_str(), O_WRONLY);
	ASSERT_GE(fd, 0);
	const int allocated = ::posix_fallocate(fd, 0, length);
	::close(fd);
	if (allocated != 0)
		GTEST_SKIP() << "No blocks for a file of " << gap + 2048 << " MB here: " << std::strerror(allocated);
	const ProgramRun accepted = runSolver(dir, {"-t", "steady_two_layer_wall.prj"});
	EXPECT_EQ(0, accepted.exitCode) << accepted.out << accepted.err;
	EXPECT_LT(fs::file_size(earlier), 1024u * 1024u);
}

TEST(SolverProgram, WriteFailuresAndTooLargeRunsNameTheirReason) {
	{
		SCOPED_TRACE("a run that cannot fit onto the disk is refused before its first row");
		TempDir dir;
		copyProject(dir, "steady_two_layer_wall.prj");
		setDuration(dir.path("steady_two_layer_wall.prj"), "2 d", "1e300 d");
		const ProgramRun run = runSolver(dir, {"steady_two_layer_wall.prj"});
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, "The result files of this run need about ")) << run.err;
		EXPECT_TRUE(contains(run.err, " MB are free in '" + dir.path("steady_two_layer_wall.results") + "'!"))
		    << run.err;
		EXPECT_TRUE(fs::is_empty(dir.path("steady_two_layer_wall.results")));
	}
	const std::string unreachable = geteuid() == 0 ? unreachableExecutable(65534) : "";
	if (geteuid() != 0)
		GTEST_SKIP() << "Not root: the run as another user is left out.";
	else if (!unreachable.empty())
		GTEST_SKIP() << "The run as another user is left out: " << unreachable;
	else {
		SCOPED_TRACE("a result folder without write permission, for another user");
		TempDir dir;
		copyProject(dir, "steady_two_layer_wall.prj");
		const std::string results = dir.path("steady_two_layer_wall.results");
		fs::create_directory(results);
		fs::permissions(dir.path().str(), fs::perms::all);
		fs::permissions(results, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
		                             fs::perms::others_read | fs::perms::others_exec);
		const ProgramRun run = runSolver(dir, {"steady_two_layer_wall.prj"}, 0, 65534);
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, "Cannot write the result file '" + results +
		                                  "/heat_flux_outside.out': "
		                                  "Permission denied!"))
		    << run.err;
	}
}

// The stored change of a conserved quantity in the wall equals what its two
// faces let in: the space integral over all elements at the end minus that at
// the start against the time-integrated flow through the outer face minus
// that through the inner face (flows count positive from left to right).
TEST(SolverProgram, BrickWallExampleBalancesStoredChangeAndIntegratedFaceFlows) {
	struct Row {
		const char* balance;
		const char* field;      // stored quantity, integrated over the wall
		const char* fieldUnit;
		const char* flux;       // flow through a face, integrated in time
		const char* fluxUnit;
		bool heatOnly;          // without sun, rain and moisture, from 20 C
	};
	// The heat-only wall starts at room temperature and cools: from the
	// example's 10 C the net change over the month nearly cancels (0.2 % of
	// the heat passing through), and any balance error, however small
	// against what passes, would be large against it. The balance holds as
	// well with both written in the unit of what they integrate.
	const Row rows[] = {{"moisture", "MOISTURE", "kg/m3", "MOISTFLUX", "kg/m2s", false},
	                    {"moisture in kg", "MOISTURE", "kg", "MOISTFLUX", "kg", false},
	                    {"energy", "ENERGY", "J/m3", "HEATFLUX", "W/m2", true}};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.balance);
		TempDir dir;
		copyBrickWall(dir, "30 d");
		const std::string project = dir.path("brick-wall.prj");
		if (row.heatOnly) {
			replaceInFile(project, "BALANCE_EQUATIONS        = ENERGY MOISTURE", "BALANCE_EQUATIONS        = ENERGY");
			replaceInFile(project, "VALUE                  = 10 C", "VALUE                  = 20 C");
			// without the assignments of sun, rain and vapour exchange
			std::string text = readFile(project);
			for (const char* name : {"Outside vapour exchange", "Sun on the facade", "Driving rain",
			                         "Inside vapour exchange"}) {
				const std::size_t at = text.find("    NAME                     = " + std::string(name) + "\n");
				ASSERT_NE(std::string::npos, at) << name;
				const std::size_t begin = text.rfind("  [SELECTION]", at);
				text.erase(begin, text.find("\n\n", at) + 2 - begin);
			}
			std::ofstream(project, std::ios::binary | std::ios::trunc) << text;
		}
		const std::string field = std::string(row.field), flux = std::string(row.flux);
		replaceInFile(project, "  [FILES]\n",
		              "    [OUTPUT_FORMAT]\n      NAME = stored\n      TYPE = FIELD\n      FIELD_TYPE = " + field +
		                  "\n      SPACE_TYPE = INTEGRAL\n      TIME_TYPE = NONE\n      TIME_UNIT = h\n"
		                  "      VALUE_UNIT = " + row.fieldUnit +
		                  "\n    [OUTPUT_FORMAT]\n      NAME = passed\n      TYPE = FLUX\n      FLUX_TYPE = " +
		                  flux +
		                  "\n      SPACE_TYPE = INTEGRAL\n      TIME_TYPE = INTEGRAL\n      TIME_UNIT = h\n"
		                  "      VALUE_UNIT = " + row.fluxUnit +
		                  "\n  [FILES]\n"
		                  "    [OUTPUT_FILE]\n      NAME = stored.out\n      OUTPUT_GRID = hourly\n"
		                  "      OUTPUT_FORMAT = stored\n"
		                  "    [OUTPUT_FILE]\n      NAME = outer_face.out\n      OUTPUT_GRID = hourly\n"
		                  "      OUTPUT_FORMAT = passed\n"
		                  "    [OUTPUT_FILE]\n      NAME = inner_face.out\n      OUTPUT_GRID = hourly\n"
		                  "      OUTPUT_FORMAT = passed\n");
		std::ofstream(project, std::ios::app)
		    << "\n  [SELECTION]\n    TYPE = FIELDOUTPUT\n    RANGE = 0 0 22 0\n    NAME = stored.out\n"
		       "\n  [SELECTION]\n    TYPE = FLUXOUTPUT\n    RANGE = 0 0 0 0\n    NAME = outer_face.out\n"
		       "    LOCATION = LEFT\n"
		       "\n  [SELECTION]\n    TYPE = FLUXOUTPUT\n    RANGE = 22 0 22 0\n    NAME = inner_face.out\n"
		       "    LOCATION = RIGHT\n";
		const ProgramRun run = runSolver(dir, {"-v0", "brick-wall.prj"});
		ASSERT_EQ(0, run.exitCode) << run.out << run.err;

		const std::string results = dir.path("brick-wall.results") + "/";
		const Zorivan5OutputData stored = readResult(results + "stored.out");
		const Zorivan5OutputData outer = readResult(results + "outer_face.out");
		const Zorivan5OutputData inner = readResult(results + "inner_face.out");
		// hourly over 30 days, the stored quantity from the start on
		ASSERT_EQ(721u, stored.m_values.size());
		ASSERT_EQ(outer.m_values.size(), inner.m_values.size());
		ASSERT_GE(outer.m_values.size(), 720u);
		ASSERT_DOUBLE_EQ(720, outer.m_timePoints.back());
		const double change = stored.m_values.back()[0] - stored.m_values.front()[0];
		const double passed = outer.m_values.back()[0] - inner.m_values.back()[0];
		// the wall does change: wetted by rain, or cooled from 20 C
		EXPECT_GT(std::fabs(change), 0.02 * std::fabs(stored.m_values.front()[0]));
		EXPECT_NEAR(passed, change, 1e-3 * std::fabs(change));
		// and so at every hour, the integrals being those up to the output time
		const std::size_t offset = stored.m_values.size() - outer.m_values.size();
		for (std::size_t k = 0; k < outer.m_values.size(); ++k) {
			SCOPED_TRACE(testing::Message() << "hour " << outer.m_timePoints[k]);
			ASSERT_DOUBLE_EQ(outer.m_timePoints[k], stored.m_timePoints[k + offset]);
			const double changed = stored.m_values[k + offset][0] - stored.m_values.front()[0];
			EXPECT_NEAR(outer.m_values[k][0] - inner.m_values[k][0], changed, 1e-3 * std::fabs(change));
		}
	}
}

namespace {

/// One output of the example added to its project: a format and a file of
/// the same name, over the whole wall (a field) or its outer face (a flux).
struct AddedOutput {
	const char* name;
	const char* quantity; // the FIELD_TYPE or FLUX_TYPE line
	const char* space;
	const char* time;
	const char* unit;
};

void addOutputs(const std::string& project, const std::vector<AddedOutput>& outputs) {
	std::string formats, files, selections;
	for (const AddedOutput& o : outputs) {
		const bool field = std::string(o.quantity).compare(0, 5, "FIELD") == 0;
		formats += std::string("    [OUTPUT_FORMAT]\n      NAME = ") + o.name +
		           "\n      TYPE = " + (field ? "FIELD" : "FLUX") + "\n      " + o.quantity +
		           "\n      SPACE_TYPE = " + o.space + "\n      TIME_TYPE = " + o.time +
		           "\n      TIME_UNIT = h\n      VALUE_UNIT = " + o.unit + "\n      PRECISION = 15\n";
		files += std::string("    [OUTPUT_FILE]\n      NAME = ") + o.name +
		         ".out\n      OUTPUT_GRID = hourly\n" + "      OUTPUT_FORMAT = " + o.name + "\n";
		selections += field ? std::string("\n  [SELECTION]\n    TYPE = FIELDOUTPUT\n    RANGE = 0 0 22 0\n"
		                                  "    NAME = ") +
		                          o.name + ".out\n"
		                    : std::string("\n  [SELECTION]\n    TYPE = FLUXOUTPUT\n    RANGE = 0 0 0 0\n"
		                                  "    NAME = ") +
		                          o.name + ".out\n    LOCATION = LEFT\n";
	}
	replaceInFile(project, "  [FILES]\n", formats + "\n  [FILES]\n" + files);
	std::ofstream(project, std::ios::app) << selections;
}

} // namespace

// An integral written in a unit of what it integrates, or in a rate whose
// integral the unit table has by the same factor, holds the numbers of the
// same output in the rate unit, converted into the unit its header names.
// Ten days of the example take a fraction of a second.
TEST(SolverProgram, IntegralOutputsInTheUnitOfTheIntegralEqualThoseInTheRateUnit) {
	// the outputs in the rate units as the format reference has them
	const std::vector<AddedOutput> rates = {
	    {"moisture_rate", "FIELD_TYPE = MOISTURE", "INTEGRAL", "NONE", "kg/m3"},
	    {"heat_space_rate", "FLUX_TYPE = HEATFLUX", "INTEGRAL", "NONE", "W/m2"},
	    {"heat_time_rate", "FLUX_TYPE = HEATFLUX", "SINGLE", "INTEGRAL", "W/m2"},
	    {"rain_time_rate", "FLUX_TYPE = NORMRAIN", "SINGLE", "INTEGRAL", "kg/m2s"},
	    {"heat_both_rate", "FLUX_TYPE = HEATFLUX", "INTEGRAL", "INTEGRAL", "W/m2"},
	    {"energy_rate", "FIELD_TYPE = ENERGY", "INTEGRAL", "NONE", "J/m3"},
	};
	struct Row {
		AddedOutput output;
		const char* rate;   // the same output in the rate unit
		double factor;      // from the numbers of that one
		const char* header; // the unit of the numbers
	};
	const Row rows[] = {
	    {{"moisture_kg", "FIELD_TYPE = MOISTURE", "INTEGRAL", "NONE", "kg"}, "moisture_rate", 1, "kg"},
	    {{"heat_space_W", "FLUX_TYPE = HEATFLUX", "INTEGRAL", "NONE", "W"}, "heat_space_rate", 1, "W"},
	    {{"heat_time_J", "FLUX_TYPE = HEATFLUX", "SINGLE", "INTEGRAL", "J/m2"}, "heat_time_rate", 1, "J/m2"},
	    {{"heat_time_kWh", "FLUX_TYPE = HEATFLUX", "SINGLE", "INTEGRAL", "kWh/m2"},
	     "heat_time_rate",
	     1 / 3.6e6,
	     "kWh/m2"},
	    {{"rain_time_kg", "FLUX_TYPE = NORMRAIN", "SINGLE", "INTEGRAL", "kg/m2"},
	     "rain_time_rate",
	     1,
	     "kg/m2"},
	    {{"heat_time_kW", "FLUX_TYPE = HEATFLUX", "SINGLE", "INTEGRAL", "kW/m2"},
	     "heat_time_rate",
	     1e-3,
	     "kJ/m2"},
	    {{"moisture_g", "FIELD_TYPE = MOISTURE", "INTEGRAL", "NONE", "g/m3"}, "moisture_rate", 1e3, "g"},
	    {{"moisture_grams", "FIELD_TYPE = MOISTURE", "INTEGRAL", "NONE", "g"}, "moisture_rate", 1e3, "g"},
	    // units equal to the base unit, named as the base unit's integral
	    {{"moisture_gdm3", "FIELD_TYPE = MOISTURE", "INTEGRAL", "NONE", "g/dm3"}, "moisture_rate", 1, "kg"},
	    {{"energy_Ws", "FIELD_TYPE = ENERGY", "INTEGRAL", "NONE", "Ws/m3"}, "energy_rate", 1, "J"},
	    // over space and time: the units of the whole integral, and those of
	    // one of its two integrals, all giving joules
	    {{"heat_both_J", "FLUX_TYPE = HEATFLUX", "INTEGRAL", "INTEGRAL", "J"}, "heat_both_rate", 1, "J"},
	    {{"heat_both_kWh", "FLUX_TYPE = HEATFLUX", "INTEGRAL", "INTEGRAL", "kWh"},
	     "heat_both_rate",
	     1 / 3.6e6,
	     "kWh"},
	    {{"heat_both_W", "FLUX_TYPE = HEATFLUX", "INTEGRAL", "INTEGRAL", "W"}, "heat_both_rate", 1, "J"},
	    {{"heat_both_Jm2", "FLUX_TYPE = HEATFLUX", "INTEGRAL", "INTEGRAL", "J/m2"},
	     "heat_both_rate",
	     1,
	     "J"},
	};
	TempDir dir;
	copyBrickWall(dir, "10 d");
	std::vector<AddedOutput> outputs = rates;
	for (const Row& r : rows)
		outputs.push_back(r.output);
	addOutputs(dir.path("brick-wall.prj"), outputs);
	const ProgramRun run = runSolver(dir, {"-v0", "brick-wall.prj"});
	ASSERT_EQ(0, run.exitCode) << run.out << run.err;

	const std::string results = dir.path("brick-wall.results") + "/";
	const std::map<std::string, std::string> rateHeaders = {{"moisture_rate", "kg"},
	                                                        {"heat_space_rate", "W"},
	                                                        {"heat_time_rate", "J/m2"},
	                                                        {"rain_time_rate", "kg/m2"},
	                                                        {"heat_both_rate", "J"},
	                                                        {"energy_rate", "J"}};
	for (const Row& r : rows) {
		SCOPED_TRACE(std::string(r.output.name) + " in " + r.output.unit);
		const Zorivan5OutputData rate = readResult(results + r.rate + ".out");
		const Zorivan5OutputData integral = readResult(results + r.output.name + ".out");
		EXPECT_EQ(rateHeaders.at(r.rate), rate.m_valueUnit);
		EXPECT_EQ(r.header, integral.m_valueUnit);
		// hourly over ten days
		ASSERT_GE(rate.m_timePoints.size(), 240u);
		ASSERT_EQ(rate.m_timePoints, integral.m_timePoints);
		ASSERT_EQ(rate.m_values.size(), integral.m_values.size());
		bool nonZero = false;
		for (std::size_t k = 0; k < rate.m_values.size(); ++k) {
			ASSERT_EQ(1u, rate.m_values[k].size());
			ASSERT_EQ(1u, integral.m_values[k].size());
			const double expected = r.factor * rate.m_values[k][0];
			nonZero = nonZero || expected != 0;
			ASSERT_NEAR(expected, integral.m_values[k][0],
			            expected == 0 ? 1e-12 : 1e-12 * std::fabs(expected))
			    << "hour " << rate.m_timePoints[k];
		}
		EXPECT_TRUE(nonZero); // the example wets and heats its wall
	}
}

// Time integrals of earlier versions name the format's value unit in their
// header (l/m2s for the litres per m2 this version names l/m2): -r
// continues them, each output time once.
TEST(SolverProgram, ContinuedRunTakesAnIntegralHeaderInTheFormatsUnit) {
	const std::vector<AddedOutput> rain = {
	    {"rain_sum", "FLUX_TYPE = NORMRAIN", "SINGLE", "INTEGRAL", "l/m2s"}};
	TempDir whole;
	copyBrickWall(whole, "10 d");
	addOutputs(whole.path("brick-wall.prj"), rain);
	const ProgramRun wholeRun = runSolver(whole, {"-v0", "brick-wall.prj"});
	ASSERT_EQ(0, wholeRun.exitCode) << wholeRun.out << wholeRun.err;
	TempDir part;
	copyBrickWall(part, "5 d");
	addOutputs(part.path("brick-wall.prj"), rain);
	const ProgramRun partRun = runSolver(part, {"-v0", "brick-wall.prj"});
	ASSERT_EQ(0, partRun.exitCode) << partRun.out << partRun.err;

	// the ten days' results as an earlier version wrote them, stopped at day 5
	TempDir dir;
	const std::string results = resultsWithRestartOf(dir, whole, part);
	const std::string sum = results + "/rain_sum.out";
	ASSERT_EQ("l/m2", readResult(sum).m_valueUnit);
	replaceInFile(sum, "# VALUE_UNIT    = l/m2\n", "# VALUE_UNIT    = l/m2s\n");
	const ProgramRun continued = runSolver(dir, {"-v0", "-r", "brick-wall.prj"});
	ASSERT_EQ(0, continued.exitCode) << continued.out << continued.err;

	const Zorivan5OutputData a = readResult(whole.path("brick-wall.results/rain_sum.out"));
	const Zorivan5OutputData b = readResult(sum);
	EXPECT_EQ("l/m2s", b.m_valueUnit); // the header stays as it was
	// each output time once
	ASSERT_EQ(a.m_timePoints, b.m_timePoints);
	ASSERT_EQ(a.m_values.size(), b.m_values.size());
	for (std::size_t k = 0; k < a.m_values.size(); ++k) {
		if (a.m_timePoints[k] <= 5 * 24) {
			EXPECT_EQ(a.m_values[k], b.m_values[k]) << "hour " << a.m_timePoints[k];
		}
	}
	// the sum goes on from where it stood
	ASSERT_FALSE(a.m_values.empty());
	EXPECT_GT(a.m_values.back()[0], 0);
	EXPECT_NEAR(a.m_values.back()[0], b.m_values.back()[0], 1e-3 * a.m_values.back()[0]);
}

// With air flow, a construction whose air nothing connects to an outdoor
// pressure is refused at the initialisation, which "-t" runs, with the cause
// named; with an air-pressure boundary on the outer face it runs.
namespace {

/// Adds an outdoor air pressure on the outer face of the example's project.
void addOutdoorAirPressure(const std::string& project) {
	replaceInFile(project, "  [BOUNDARY_CONDITIONS]\n",
	              "    [CLIMATE_COND]\n      TYPE = GASPRESS\n      NAME = Outdoor pressure\n"
	              "      KIND = CONSTANT\n      CONSTVALUE = 101335 Pa\n"
	              "  [BOUNDARY_CONDITIONS]\n"
	              "    [BOUND_COND]\n      TYPE = AIRPRESS\n      NAME = Outside air\n      KIND = EXCHANGE\n"
	              "      EXCOEFF = 1e-05 s/m\n      TEMPER = Outdoor temperature\n"
	              "      RELHUM = Outdoor humidity\n      GASPRESS = Outdoor pressure\n");
	std::ofstream(project, std::ios::app) << "\n  [SELECTION]\n    TYPE = BOUNDARYCOND\n    RANGE = 0 0 0 0\n"
	                                         "    NAME = Outside air\n    LOCATION = LEFT\n";
}

} // namespace

TEST(SolverProgram, AirFlowWithoutPressureBoundaryIsRefusedAtInitialisation) {
	for (bool pressureBoundary : {false, true}) {
		SCOPED_TRACE(pressureBoundary);
		TempDir dir;
		copyBrickWall(dir, "2 d");
		const std::string project = dir.path("brick-wall.prj");
		replaceInFile(project, "BALANCE_EQUATIONS        = ENERGY MOISTURE",
		              "BALANCE_EQUATIONS        = ENERGY MOISTURE AIR");
		if (pressureBoundary)
			addOutdoorAirPressure(project);
		const ProgramRun check = runSolver(dir, {"-t", "brick-wall.prj"});
		const std::string missing = "An air-pressure boundary condition is missing: the air-permeable region that "
		                            "contains grid cell [0,0] has no boundary side with an AIRPRESS condition of "
		                            "kind EXCHANGE or FLOWCOEFF, so its air pressure is undetermined!";
		if (!pressureBoundary) {
			EXPECT_EQ(1, check.exitCode) << check.out << check.err;
			EXPECT_TRUE(contains(check.err, missing)) << check.out << check.err;
			EXPECT_TRUE(contains(check.err, "Cannot initialize solver. Program aborted.") ||
			            contains(check.out, "Cannot initialize solver. Program aborted."))
			    << check.out << check.err;
			continue;
		}
		EXPECT_EQ(0, check.exitCode) << check.out << check.err;
		EXPECT_FALSE(contains(check.out + check.err, missing));
		const ProgramRun run = runSolver(dir, {"-v0", "brick-wall.prj"});
		ASSERT_EQ(0, run.exitCode) << run.out << run.err;
		const Zorivan5OutputData temperatures = readResult(dir.path("brick-wall.results/temperature_profile.out"));
		EXPECT_EQ(49u, temperatures.m_timePoints.size());
	}
}

namespace {

const std::string BRICK_WALL_RESULTS = "brick-wall.results";

/// The results of the example's project (`project`, relative to `dir`) as
/// a run stopped after the output time `upTo` leaves them, with the restart
/// file of that time: the project is run up to it, then given its DURATION
/// `duration` back. (The file-size limit no longer stops a run on its way:
/// the start check refuses a run whose result files would outgrow it.)
void runUpTo(const TempDir& dir, const std::string& upTo, const std::string& duration,
             const std::string& project = "brick-wall.prj") {
	setDuration(dir.path(project), duration, upTo);
	const ProgramRun run = runSolver(dir, {"-v0", project});
	ASSERT_EQ(0, run.exitCode) << run.out << run.err;
	setDuration(dir.path(project), upTo, duration);
	const std::string folder = project.substr(0, project.size() - std::string("brick-wall.prj").size());
	ASSERT_TRUE(fs::exists(dir.path(folder + BRICK_WALL_RESULTS + "/restart.txt")));
}

/// The example of `days`, stopped at hour 333.
void stoppedBrickWall(const TempDir& dir, const std::string& days) {
	copyBrickWall(dir, days);
	runUpTo(dir, "333 h", days);
}

} // namespace

TEST(SolverProgram, RunThatReplacesTheResultsLeavesNoRestartFileBehind) {
	enum How { TEST_INIT, FRESH_RUN_KILLED_EARLY, OTHER_PROJECT_IN_THE_FOLDER };
	for (How how : {TEST_INIT, FRESH_RUN_KILLED_EARLY, OTHER_PROJECT_IN_THE_FOLDER}) {
		SCOPED_TRACE(how);
		TempDir dir;
		stoppedBrickWall(dir, "60 d");
		const std::string results = dir.path(BRICK_WALL_RESULTS);
		// the backup of a longer run as well
		fs::copy_file(results + "/restart.txt", results + "/restart.txt.backup",
		              fs::copy_options::overwrite_existing);
		if (how == TEST_INIT)
			ASSERT_EQ(0, runSolver(dir, {"-v0", "-t", "brick-wall.prj"}).exitCode);
		else if (how == FRESH_RUN_KILLED_EARLY) {
			// killed as soon as its result files are there, long before the
			// first second of computing after which it writes a restart file
			const pid_t pid = startSolver(dir, {"-v0", "brick-wall.prj"});
			const std::string first = results + "/driving_rain.out";
			for (int i = 0; i < 100000 && (fs::exists(results + "/restart.txt") || !fs::exists(first)); ++i)
				usleep(200);
			kill(pid, SIGKILL);
			EXPECT_EQ(128 + SIGKILL, finishSolver(dir, pid).exitCode);
		}
		else {
			// another project with its results in the same folder
			std::string other = readFile(dir.path("brick-wall.prj"));
			other.replace(other.find("[OUTPUTS]\n"), 10,
			              "[OUTPUTS]\n  [GENERAL]\n    OUTPUT_FOLDER = $(PROJECT_DIR)/brick-wall.results\n");
			std::ofstream(dir.path("other.prj")) << other;
			ASSERT_EQ(0, runSolver(dir, {"-v0", "-t", "other.prj"}).exitCode);
		}
		for (const char* name : {"restart.txt", "restart.txt.backup"})
			EXPECT_FALSE(fs::exists(results + "/" + name)) << name;
		const ProgramRun continued = runSolver(dir, {"-v0", "-r", "brick-wall.prj"});
		EXPECT_EQ(1, continued.exitCode) << continued.out << continued.err;
		EXPECT_TRUE(contains(continued.err, "Restart file missing! ('" + results + "/restart.txt')"))
		    << continued.err;
	}
}

namespace {

/// The brick-wall example of 60 days with a binary temperature profile,
/// stopped at hour 333 while it wrote the rows of hour 334, as a write
/// error in humidity_profile.out leaves it: its restart file is of hour 333,
/// the binary temperature profile holds the whole record of hour 334, the
/// humidity profile ends inside its row.
void stoppedBrickWallWithBinaryProfile(const TempDir& dir) {
	copyBrickWall(dir, "60 d");
	replaceInFile(dir.path("brick-wall.prj"), "      VALUE_UNIT             = C\n",
	              "      VALUE_UNIT             = C\n      BINARY                 = yes\n");
	runUpTo(dir, "333 h", "60 d");
	std::vector<double> record(24, 12.5);
	record[0] = 334;
	std::ofstream(dir.path(BRICK_WALL_RESULTS + "/temperature_profile.out"), std::ios::app | std::ios::binary)
	    .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size() * 8));
	std::ofstream(dir.path(BRICK_WALL_RESULTS + "/humidity_profile.out"), std::ios::app | std::ios::binary)
	    << "334         \t     80.9187     81.0";
	ASSERT_EQ("1198800.000\n", readFile(dir.path(BRICK_WALL_RESULTS + "/restart.txt")).substr(0, 12));
}

/// Position and length (line end included) of the row of a text result file
/// whose time field is `time`.
std::pair<std::size_t, std::size_t> rowOf(const std::string& text, const std::string& time) {
	const std::size_t at = text.find("\n" + time + " ") + 1;
	return {at, text.find('\n', at) + 1 - at};
}

/// Applies `change` to the bytes of a file.
template <typename Change> void changeFile(const std::string& path, Change change) {
	std::string bytes = readFile(path);
	change(bytes);
	std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

TEST(SolverProgram, ContinuedRunRefusesChangedOrDamagedResultsAndCutsNothing) {
	TempDir stopped;
	stoppedBrickWallWithBinaryProfile(stopped);
	const std::string HUMIDITY = "humidity_profile.out";
	const std::string TEMPERATURE = "temperature_profile.out"; // binary
	const std::string HEAT = "heat_flux_inside.out";
	const char* const SIDES_DIFFER = "its elements or sides differ from those it was written with!";
	struct Row {
		const char* name;
		std::string file;   // named in the message
		const char* reason; // a part of the message
		std::function<void(const TempDir&, const std::string& results)> change;
		const char* project = "brick-wall.prj";
		// shown exactly once on the error stream, never a raw escape byte
		const char* once = nullptr;
	};
	auto project = [](const char* from, const char* to) {
		return [from, to](const TempDir& dir, const std::string&) {
			replaceInFile(dir.path("brick-wall.prj"), from, to);
		};
	};
	auto file = [](const std::string& name, std::function<void(std::string&)> change) {
		return [name, change](const TempDir&, const std::string& results) {
			changeFile(results + "/" + name, change);
		};
	};
	auto row100 = [](std::function<void(std::string&, std::size_t, std::size_t)> change) {
		return [change](std::string& text) {
			const auto row = rowOf(text, "100");
			change(text, row.first, row.second);
		};
	};
	const std::vector<Row> rows = {
	    {"element range", HUMIDITY, SIDES_DIFFER,
	     project(
	         "    RANGE                    = 0 0 22 0\n    NAME                     = humidity_profile.out",
	         "    RANGE                    = 0 0 21 0\n    NAME                     = humidity_profile.out")},
	    {"time unit", HEAT, "its header holds TIME_UNIT 'h', this run writes 'd'!",
	     project("      VALUE_UNIT             = W/m2\n",
	             "      VALUE_UNIT             = W/m2\n      TIME_UNIT = d\n")},
	    {"value unit", TEMPERATURE, "its header holds VALUE_UNIT 'C', this run writes 'K'!",
	     project("      VALUE_UNIT             = C\n", "      VALUE_UNIT             = K\n")},
	    {"another project's files", TEMPERATURE,
	     "its header holds PROJECT_FILE 'brick-wall.prj', this run writes 'other.prj'!",
	     [](const TempDir& dir, const std::string&) {
		     std::string other = readFile(dir.path("brick-wall.prj"));
		     other.replace(other.find("[OUTPUTS]\n"), 10,
		                   "[OUTPUTS]\n  [GENERAL]\n    OUTPUT_FOLDER = $(PROJECT_DIR)/brick-wall.results\n");
		     std::ofstream(dir.path("other.prj")) << other;
	     },
	     "other.prj"},
	    {"garbage line", HUMIDITY,
	     "line 173 ('garbage') is no complete row of the time and 23 value(s), as expected at the output "
	     "time 100 h!",
	     file(HUMIDITY,
	          row100([](std::string& t, std::size_t at, std::size_t n) { t.replace(at, n, "garbage\n"); }))},
	    {"half row", HUMIDITY, "line 173 ('100 ",
	     file(HUMIDITY,
	          row100([](std::string& t, std::size_t at, std::size_t n) { t.erase(at + n / 2, n / 2 - 1); }))},
	    {"two rows run together", HUMIDITY, "line 173 ('100 ",
	     file(HUMIDITY,
	          row100([](std::string& t, std::size_t at, std::size_t n) { t.erase(at + n - 1, 1); }))},
	    {"zero bytes before the restart time", HUMIDITY, "line 173 ('\\x00\\x00\\x00\\x00",
	     file(HUMIDITY, row100([](std::string& t, std::size_t at, std::size_t n) {
		          t.replace(at, n - 1, n - 1, '\0');
	          }))},
	    {"text file that ends early", HEAT, "it ends at line 214, before the output time 201 h!",
	     file(HEAT, [](std::string& t) { t.erase(rowOf(t, "201").first); })},
	    {"binary file cut before the restart time", TEMPERATURE,
	     "it ends at record 202, before the output time 201 h!",
	     file(TEMPERATURE, [](std::string& t) { t.erase(t.size() - (334 - 201) * 24 * 8 - 100); })},
	    {"header without its last line end", HEAT, "its header ends without its last line end!",
	     file(HEAT, [](std::string& t) { t.erase(t.find("SIDES = 0") + 9); })},
	    {"unreadable binary header", TEMPERATURE, "its header cannot be read!",
	     file(TEMPERATURE, [](std::string& t) { t.erase(60); })},
	    // the differing part is shown, not the first 40 characters of both
	    {"a cell width past the 40th character", HUMIDITY,
	     "its geometry (table GRID) differs from this run's: it holds '...0.003 0.004 0.003 0.002 0.001 ' "
	     "where this run writes '...0.003 0.003 0.003 0.002 0.001 '!",
	     file(HUMIDITY,
	          [](std::string& t) {
		          const std::string from = " 0.001 0.002 0.003 0.003 0.003 0.002 0.001 \n";
		          t.replace(t.find(from), from.size(), " 0.001 0.002 0.003 0.004 0.003 0.002 0.001 \n");
	          })},
	    // a thickness line that clears the terminal when echoed raw
	    {"a GRID line holding ESC[2J", HUMIDITY, "its header cannot be read!",
	     file(HUMIDITY,
	          [](std::string& t) {
		          std::size_t at = t.find("TABLE  GRID\n");
		          for (int line = 0; line < 3; ++line)
			          at = t.find('\n', at) + 1;
		          t.replace(at, t.find('\n', at) - at, "\x1b[2J");
	          }),
	     "brick-wall.prj", "last line was '\\x1b[2J'"},
	    // headers that list no numbers: one side, a spatial integral
	    {"flux over one side moved to the other", HEAT, SIDES_DIFFER,
	     project(
	         "    RANGE                    = 22 0 22 0\n    NAME                     = heat_flux_inside.out",
	         "    RANGE                    = 0 0 0 0\n    NAME                     = heat_flux_inside.out")},
	    {"integral over fewer elements", "moisture_content.out", SIDES_DIFFER,
	     project(
	         "    RANGE                    = 0 0 22 0\n    NAME                     = moisture_content.out",
	         "    RANGE                    = 0 0 3 0\n    NAME                     = moisture_content.out")},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		TempDir dir;
		fs::copy(stopped.path().str(), dir.path().str(), fs::copy_options::recursive);
		const std::string results = dir.path(BRICK_WALL_RESULTS);
		r.change(dir, results);
		const auto before = snapshot(results);
		const ProgramRun run = runSolver(dir, {"-v0", "-r", r.project});
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err,
		                     "Output file '" + results + "/" + r.file + "' cannot be continued: " + r.reason))
		    << run.err;
		if (r.once != nullptr) {
			const std::size_t first = run.err.find(r.once);
			EXPECT_NE(std::string::npos, first) << run.err;
			EXPECT_EQ(std::string::npos, run.err.find(r.once, first + 1)) << run.err;
			EXPECT_FALSE(contains(run.err, "\x1b")) << run.err;
		}
		EXPECT_TRUE(before == snapshot(results));
	}
}

TEST(SolverProgram, ContinuedRunCutsWhatFollowsTheRestartTimeAndMakesMissingFilesAnew) {
	TempDir dir;
	stoppedBrickWallWithBinaryProfile(dir);
	const std::string results = dir.path(BRICK_WALL_RESULTS);
	// the limit cut the humidity profile inside a row; zero bytes after the
	// restart time, as a stopped run on some file systems leaves them
	ASSERT_NE('\n', readFile(results + "/humidity_profile.out").back());
	std::ofstream(results + "/heat_flux_inside.out", std::ios::app | std::ios::binary)
	    << std::string(4096, '\0');
	fs::remove(results + "/driving_rain.out");
	const ProgramRun run = runSolver(dir, {"-r", "brick-wall.prj"});
	ASSERT_EQ(0, run.exitCode) << run.out << run.err;
	EXPECT_TRUE(
	    contains(run.out, "Output file '" + results +
	                          "/driving_rain.out' does not exist: it is created and holds the rows of the "
	                          "output times after the restart time."))
	    << run.out;
	struct Row {
		const char* file;
		double first; // [h]
	};
	for (const Row& r : {Row{"temperature_profile.out", 0}, Row{"humidity_profile.out", 0},
	                     Row{"heat_flux_inside.out", 1}, Row{"driving_rain.out", 334}}) {
		SCOPED_TRACE(r.file);
		if (std::string(r.file) != "temperature_profile.out") { // binary
			EXPECT_FALSE(hasNulByte(readFile(results + "/" + r.file)));
		}
		std::vector<double> hours;
		for (double h = r.first; h <= 60 * 24; ++h)
			hours.push_back(h);
		EXPECT_EQ(hours, readResult(results + "/" + r.file).m_timePoints);
	}
}

TEST(SolverProgram, FileMadeAnewByAContinuedRunIsContinuedAgain) {
	TempDir dir;
	stoppedBrickWallWithBinaryProfile(dir);
	const std::string results = dir.path(BRICK_WALL_RESULTS);
	const std::string restart = readFile(results + "/restart.txt");
	fs::remove(results + "/driving_rain.out");
	// stopped again at once, after the files are continued and made
	const ProgramRun again = runSolver(dir, {"-v0", "-r", "-t", "brick-wall.prj"});
	ASSERT_EQ(0, again.exitCode) << again.out << again.err;
	// the same state, and the new file's rows from the restart time on
	const std::string rewritten = readFile(results + "/restart.txt");
	EXPECT_EQ(restart.substr(0, restart.find("RESULT_FILE")),
	          rewritten.substr(0, rewritten.find("RESULT_FILE")));
	EXPECT_TRUE(contains(rewritten, "\nRESULT_FILE 1198800 1 0 driving_rain.out\n")) << rewritten;
	EXPECT_TRUE(contains(rewritten, "\nRESULT_FILE 0 23 0 1 2 ")) << rewritten;

	const ProgramRun continued = runSolver(dir, {"-v0", "-r", "brick-wall.prj"});
	ASSERT_EQ(0, continued.exitCode) << continued.out << continued.err;
	for (const auto& file :
	     {std::make_pair("humidity_profile.out", 0), std::make_pair("driving_rain.out", 334)}) {
		SCOPED_TRACE(file.first);
		std::vector<double> hours;
		for (double h = file.second; h <= 60 * 24; ++h)
			hours.push_back(h);
		EXPECT_EQ(hours, readResult(results + "/" + file.first).m_timePoints);
	}
}

namespace {

/// The brick-wall example on a grid of four columns (three of brick, one of
/// plaster), 167 days long, with the daily mean of the sun absorbed by the
/// facade beside its hourly outputs.
void smallBrickWallWithDailySunMean(const TempDir& dir) {
	copyBrickWall(dir, "167 d");
	const std::string project = dir.path("brick-wall.prj");
	replaceInFile(project,
	              "X_STEPS                    = 2 3 5 8 12 20 30 40 40 30 20 12 8 5 3 2 1 2 3 3 3 2 1 mm",
	              "X_STEPS                    = 10 110 120 15 mm");
	std::string text = readFile(project);
	for (const auto& range : std::vector<std::pair<std::string, std::string>>{{"0 0 15 0", "0 0 2 0"},
	                                                                          {"16 0 22 0", "3 0 3 0"},
	                                                                          {"22 0 22 0", "3 0 3 0"},
	                                                                          {"0 0 22 0", "0 0 3 0"}})
		for (std::size_t at = text.find("= " + range.first); at != std::string::npos;
		     at = text.find("= " + range.first, at))
			text.replace(at + 2, range.first.size(), range.second);
	std::ofstream(project, std::ios::trunc) << text;
	replaceInFile(
	    project, "  [FORMATS]\n",
	    "    [OUTPUT_GRID]\n      NAME = daily\n      INTERVAL = 0 d 1 d\n\n  [FORMATS]\n"
	    "    [OUTPUT_FORMAT]\n      NAME = sun mean\n      TYPE = FLUX\n      FLUX_TYPE = SHWRAD\n"
	    "      SPACE_TYPE = SINGLE\n      TIME_TYPE = MEAN\n      TIME_UNIT = h\n      VALUE_UNIT = W/m2\n");
	replaceInFile(project, "  [FILES]\n",
	              "  [FILES]\n    [OUTPUT_FILE]\n      NAME = sun_daily.out\n      OUTPUT_GRID = daily\n"
	              "      OUTPUT_FORMAT = sun mean\n");
	std::ofstream(project, std::ios::app) << "\n  [SELECTION]\n    TYPE = FLUXOUTPUT\n    RANGE = 0 0 0 0\n"
	                                         "    NAME = sun_daily.out\n    LOCATION = LEFT\n";
}

/// Removes the lines of a restart file that begin with the keyword.
void removeRestartLines(const std::string& path, const std::string& keyword) {
	std::istringstream in(readFile(path));
	std::string kept;
	for (std::string line; std::getline(in, line);)
		if (line.compare(0, keyword.size(), keyword) != 0)
			kept += line + '\n';
	std::ofstream(path, std::ios::trunc) << kept;
}

} // namespace

TEST(SolverProgram, DailyMeanContinuedInsideItsDayCoversTheWholeDay) {
	TempDir whole;
	smallBrickWallWithDailySunMean(whole);
	ASSERT_EQ(0, runSolver(whole, {"-v0", "brick-wall.prj"}).exitCode);
	const std::string wholeResults = whole.path(BRICK_WALL_RESULTS);
	const Zorivan5OutputData reference = readResult(wholeResults + "/sun_daily.out");
	ASSERT_EQ(167u, reference.m_timePoints.size());
	ASSERT_EQ(4008, reference.m_timePoints.back());
	const double dayMean = reference.m_values.back()[0]; // from hour 3984 to 4008
	std::cout << "Mean of the sun on the facade over the day ending at hour 4008: " << dayMean << " W/m2\n";
	EXPECT_GT(dayMean, 50); // a June day on a west facade

	// stopped at hour 4001, 7 hours before the day's end: the run up to
	// hour 4001 with the daily mean as it stood then, that of the run up to
	// the day's start (a run that ends writes a mean over its last part of a
	// day, a stopped one does not)
	TempDir stopped;
	smallBrickWallWithDailySunMean(stopped);
	runUpTo(stopped, "4001 h", "167 d");
	TempDir dayStart;
	smallBrickWallWithDailySunMean(dayStart);
	runUpTo(dayStart, "3984 h", "167 d");
	fs::copy_file(dayStart.path(BRICK_WALL_RESULTS + "/sun_daily.out"),
	              stopped.path(BRICK_WALL_RESULTS + "/sun_daily.out"), fs::copy_options::overwrite_existing);
	const auto timeMeanLine = [](const std::string& text) {
		const std::size_t at = text.find("\nTIME_MEAN ") + 1;
		return text.substr(at, text.find('\n', at) + 1 - at);
	};
	changeFile(stopped.path(BRICK_WALL_RESULTS + "/restart.txt"), [&](std::string& text) {
		const std::string line = timeMeanLine(text);
		text.replace(text.find(line), line.size(),
		             timeMeanLine(readFile(dayStart.path(BRICK_WALL_RESULTS + "/restart.txt"))));
	});
	const std::string restart = readFile(stopped.path(BRICK_WALL_RESULTS + "/restart.txt"));
	ASSERT_EQ("14403600.000\n", restart.substr(0, 13));
	// the time of the file's last row, day 166, and its integral then
	EXPECT_TRUE(contains(restart, "\nTIME_MEAN 14342400 1 ")) << restart;

	for (bool earlierRestartFile : {false, true}) {
		SCOPED_TRACE(earlierRestartFile ? "restart file without time means" : "restart file of this version");
		TempDir dir;
		fs::copy(stopped.path().str(), dir.path().str(), fs::copy_options::recursive);
		const std::string results = dir.path(BRICK_WALL_RESULTS);
		if (earlierRestartFile) {
			removeRestartLines(results + "/restart.txt", "TIME_MEAN");
			removeRestartLines(results + "/restart.txt", "RESULT_FILE");
		}
		const ProgramRun continued = runSolver(dir, {"-r", "brick-wall.prj"});
		ASSERT_EQ(0, continued.exitCode) << continued.out << continued.err;
		const Zorivan5OutputData means = readResult(results + "/sun_daily.out");
		ASSERT_EQ(reference.m_timePoints, means.m_timePoints);
		const double mean = means.m_values.back()[0];
		std::cout << (earlierRestartFile ? "Without the time-mean line: " : "Continued: ") << mean
		          << " W/m2 (" << 100 * (mean / dayMean - 1) << " %)\n";
		const std::string warning =
		    "Restart file holds no time-mean state of output file 'sun_daily.out': its "
		    "first mean after the restart time covers the time from there on.";
		EXPECT_EQ(earlierRestartFile, contains(continued.out, warning)) << continued.out;
		EXPECT_EQ(earlierRestartFile, contains(continued.out, "Restart file holds no element or side list of "
		                                                      "output file 'sun_daily.out'"))
		    << continued.out;
		if (!earlierRestartFile) {
			EXPECT_NEAR(dayMean, mean, 0.01 * dayMean);
		}
	}

	// the mean moved to the inside surface: its header lists no side
	TempDir moved;
	fs::copy(stopped.path().str(), moved.path().str(), fs::copy_options::recursive);
	const std::string results = moved.path(BRICK_WALL_RESULTS);
	replaceInFile(moved.path("brick-wall.prj"),
	              "RANGE = 0 0 0 0\n    NAME = sun_daily.out\n    LOCATION = LEFT",
	              "RANGE = 3 0 3 0\n    NAME = sun_daily.out\n    LOCATION = RIGHT");
	const auto before = snapshot(results);
	const ProgramRun refused = runSolver(moved, {"-v0", "-r", "brick-wall.prj"});
	EXPECT_EQ(1, refused.exitCode);
	EXPECT_TRUE(contains(refused.err, "Output file '" + results +
	                                      "/sun_daily.out' cannot be continued: its elements or sides differ "
	                                      "from those it was written with!"))
	    << refused.err;
	EXPECT_TRUE(before == snapshot(results));
}

TEST(SolverProgram, MinuteGridOverAYearContinuedKeepsEveryStampOnce) {
	// two brick elements cooling towards constant outdoor air, their mean
	// temperature every minute of a year, in days
	TempDir dir;
	std::ofstream(dir.path("minutes.prj"))
	    << "[PROJECT_INFO]\n  FILE_VERSION = 5.9.6\n\n"
	       "[INIT]\n  [GENERAL]\n    BALANCE_EQUATIONS = ENERGY\n    DURATION = 365 d\n"
	       "  [SOLVER_SETTINGS]\n    [CVODE_SOLVER_SETTINGS]\n      INITIAL_DT = 1 s\n      MAX_DT = 10 d\n"
	       "      REL_TOL = 1e-05\n      ABS_TOL_ENERGY = 1\n\n"
	       "[MATERIALS]\n  [MATERIAL]\n    EXTERNAL = " ZORIVAN_TEST_DATA_DIR
	       "/projects/materials/brick_12.m6\n"
	       "    NAME = Clay brick\n\n"
	       "[CONDITIONS]\n  [CLIMATE_CONDITIONS]\n    [CLIMATE_COND]\n      TYPE = TEMPER\n"
	       "      NAME = Outdoor temperature\n      KIND = CONSTANT\n      CONSTVALUE = 5 C\n"
	       "  [BOUNDARY_CONDITIONS]\n    [BOUND_COND]\n      TYPE = HEATCOND\n      NAME = Outside heat\n"
	       "      KIND = EXCHANGE\n      EXCOEFF = 25 W/m2K\n      TEMPER = Outdoor temperature\n"
	       "  [INITIAL_CONDITIONS]\n    [INIT_COND]\n      NAME = Initial temperature\n      TYPE = TEMPER\n"
	       "      VALUE = 15 C\n\n"
	       "[DISCRETISATION]\n  GEOMETRY = PLANE2D\n  X_STEPS = 50 50 mm\n  Y_STEPS = 1 m\n  Z_STEPS = 1 "
	       "m\n\n"
	       "[OUTPUTS]\n  [GRIDS]\n    [OUTPUT_GRID]\n      NAME = minutes\n      INTERVAL = 0 d 1 min\n"
	       "  [FORMATS]\n    [OUTPUT_FORMAT]\n      NAME = temperature\n      TYPE = FIELD\n      FIELD_TYPE "
	       "= TEMPER\n"
	       "      SPACE_TYPE = MEAN\n      TIME_TYPE = NONE\n      TIME_UNIT = d\n      VALUE_UNIT = C\n"
	       "  [FILES]\n    [OUTPUT_FILE]\n      NAME = temperature.out\n      OUTPUT_GRID = minutes\n"
	       "      OUTPUT_FORMAT = temperature\n\n"
	       "[ASSIGNMENTS]\n"
	       "  [SELECTION]\n    TYPE = MATERIAL\n    RANGE = 0 0 1 0\n    NAME = Clay brick\n"
	       "  [SELECTION]\n    TYPE = BOUNDARYCOND\n    RANGE = 0 0 0 0\n    NAME = Outside heat\n    "
	       "LOCATION = LEFT\n"
	       "  [SELECTION]\n    TYPE = INITIALCOND\n    RANGE = 0 0 1 0\n    NAME = Initial temperature\n"
	       "  [SELECTION]\n    TYPE = FIELDOUTPUT\n    RANGE = 0 0 1 0\n    NAME = temperature.out\n";
	ASSERT_EQ(0, runSolver(dir, {"-v0", "minutes.prj"}).exitCode);
	// the year's files with the restart file of day 145 in their place (the
	// state of the year's end: the wall is at the outdoor temperature by then)
	const std::string results = dir.path("minutes.results");
	setRestartTime(results + "/restart.txt", "12528000.000");
	const ProgramRun continued = runSolver(dir, {"-v0", "-r", "minutes.prj"});
	ASSERT_EQ(0, continued.exitCode) << continued.out << continued.err;

	const Zorivan5OutputData data = readResult(results + "/temperature.out");
	const std::size_t minutes = 365 * 24 * 60 + 1;
	ASSERT_EQ(minutes, data.m_timePoints.size());
	std::size_t distinct = 1, late = 0;
	for (std::size_t k = 1; k < minutes; ++k) {
		distinct += data.m_timePoints[k] != data.m_timePoints[k - 1] ? 1 : 0;
		// each stamp reads back as its minute
		late += std::fabs(data.m_timePoints[k] * 1440 - static_cast<double>(k)) > 1e-6 ? 1 : 0;
	}
	std::cout << data.m_timePoints.size() << " rows, " << distinct << " distinct stamps\n";
	EXPECT_EQ(minutes, distinct);
	EXPECT_EQ(0u, late);
}

namespace {

/// Every file below the folder but the log of the runs, by relative path.
std::map<std::string, std::string> everythingButTheLog(const TempDir& dir) {
	std::map<std::string, std::string> files = snapshot(dir.path().str());
	files.erase("brick-wall.prj.output");
	return files;
}

/// Writes the result folder of the example into the project folder, or
/// into the given folder below it.
const std::string RESULTS_BESIDE_THE_PROJECT = "[OUTPUTS]\n  [GENERAL]\n    OUTPUT_FOLDER = $(PROJECT_DIR)\n";
const std::string RESULTS_AMONG_THE_CLIMATE =
    "[OUTPUTS]\n  [GENERAL]\n    OUTPUT_FOLDER = $(PROJECT_DIR)/climate\n";

} // namespace

// A re-run that fails on its input leaves every file of the earlier run and
// every input as it was: the errors that only an evaluation of the model
// meets, result paths on top of inputs and more result files than the
// process may hold open are all found before the first file is touched.
TEST(SolverProgram, FailingRerunTouchesNeitherResultsNorInputs) {
	struct Edit {
		std::string from; // empty: append `to` to the project
		std::string to;
	};
	struct Row {
		const char* name;
		std::vector<Edit> edits;
		std::vector<std::string> args;
		rlim_t openFileLimit;
		std::string message;
		std::string folderInPlaceOf; // a file of the good run replaced by a folder
	};
	const std::string monitors = "      ABS_TOL_MOISTURE       = 1e-05\n";
	const std::string hourlyRain = "      TIME_UNIT              = h\n      VALUE_UNIT             = l/m2h";
	const Edit withMonitors = {monitors, monitors + "      USE_MONITORS_FILE      = yes\n"};
	const std::string missingTemperature =
	    "with type 'Heat conduction'.\nClimate condition of type 'Temperature' needs to be specified!";
	const std::string insideWithoutTemperature = "      EXCOEFF                = 8 W/m2K\n";
	// 60 more temperature profiles: 65 result files, with room to spare for
	// what the program and the sanitizers open besides
	std::string moreFiles = "  [FILES]\n";
	std::string moreSelections;
	for (int i = 0; i < 60; ++i) {
		const std::string name = "profile_" + std::to_string(i) + ".out";
		moreFiles += "    [OUTPUT_FILE]\n      NAME = " + name +
		             "\n      OUTPUT_GRID = hourly\n      OUTPUT_FORMAT = temperature profile\n";
		moreSelections +=
		    "\n  [SELECTION]\n    TYPE = FIELDOUTPUT\n    RANGE = 0 0 22 0\n    NAME = " + name + "\n";
	}
	const Row rows[] = {
	    {"a boundary condition without its climate reference",
	     {{insideWithoutTemperature + "      TEMPER                 = Indoor temperature\n",
	       insideWithoutTemperature}},
	     {"brick-wall.prj"},
	     0,
	     "Error in boundary condition 'Inside heat exchange' " + missingTemperature,
	     ""},
	    {"the same, initialisation only",
	     {{insideWithoutTemperature + "      TEMPER                 = Indoor temperature\n",
	       insideWithoutTemperature}},
	     {"-t", "brick-wall.prj"},
	     0,
	     "Error in boundary condition 'Inside heat exchange' " + missingTemperature,
	     ""},
	    {"a boundary condition that starts after the start",
	     {{"  [INITIAL_CONDITIONS]\n",
	       "    [BOUND_COND]\n      TYPE = HEATCOND\n      NAME = Late exchange\n"
	       "      KIND = EXCHANGE\n      EXCOEFF = 8 W/m2K\n      START_TIME = 12 h\n\n"
	       "  [INITIAL_CONDITIONS]\n"},
	      {"", "\n  [SELECTION]\n    TYPE = BOUNDARYCOND\n    RANGE = 22 0 22 0\n    NAME = Late exchange\n"
	           "    LOCATION = RIGHT\n"}},
	     {"brick-wall.prj"},
	     0,
	     "Error in boundary condition 'Late exchange' " + missingTemperature,
	     ""},
	    {"missing wall data",
	     {{"      WALLDATA               = West facade\n", ""}},
	     {"brick-wall.prj"},
	     0,
	     "Error in boundary condition 'Sun on the facade' with type",
	     ""},
	    {"a result file named like the project",
	     {{"[OUTPUTS]\n", RESULTS_BESIDE_THE_PROJECT},
	      {"= driving_rain.out", "= brick-wall.prj"},
	      {"= driving_rain.out", "= brick-wall.prj"}},
	     {"brick-wall.prj"},
	     0,
	     "' would replace the project file '",
	     ""},
	    {"a result file named like the log",
	     {{"[OUTPUTS]\n", RESULTS_BESIDE_THE_PROJECT},
	      {"= driving_rain.out", "= brick-wall.prj.output"},
	      {"= driving_rain.out", "= brick-wall.prj.output"}},
	     {"brick-wall.prj"},
	     0,
	     "' would replace the log file '",
	     ""},
	    {"a result file named like a climate file",
	     {{"[OUTPUTS]\n", RESULTS_AMONG_THE_CLIMATE},
	      {"= driving_rain.out", "= rain.ccd"},
	      {"= driving_rain.out", "= rain.ccd"}},
	     {"brick-wall.prj"},
	     0,
	     "' would replace the climate data file '",
	     ""},
	    {"more result files than open files allowed",
	     {{"  [FILES]\n", moreFiles}, {"", moreSelections}},
	     {"brick-wall.prj"},
	     64,
	     "The run needs 74 open files (65 result files and 9 more), but the process may hold only 64 open",
	     ""},
	    {"time in kilograms",
	     {{"TIME_UNIT              = h\n      VALUE_UNIT             = C",
	       "TIME_UNIT              = kg\n      VALUE_UNIT             = C"}},
	     {"brick-wall.prj"},
	     0,
	     "Output format 'temperature profile': TIME_UNIT = kg is not a unit of time (ms, s, min, h, d, a, "
	     "sqrt(s), sqrt(h))!",
	     ""},
	    {"temperature in kilograms",
	     {{"VALUE_UNIT             = C", "VALUE_UNIT             = kg"}},
	     {"brick-wall.prj"},
	     0,
	     "Output format 'temperature profile': VALUE_UNIT = kg does not fit the quantity TEMPER "
	     "(Temperature): expected a unit convertible to K!",
	     ""},
	    {"a rain sum of hourly rates",
	     {{"TIME_TYPE              = NONE\n" + hourlyRain,
	       "TIME_TYPE              = INTEGRAL\n" + hourlyRain}},
	     {"brick-wall.prj"},
	     0,
	     "Output format 'driving rain': VALUE_UNIT = l/m2h cannot be integrated in time",
	     ""},
	    {"a folder in place of a result file",
	     {},
	     {"brick-wall.prj"},
	     0,
	     "driving_rain.out': Is a directory!",
	     "brick-wall.results/driving_rain.out"},
	    {"a folder in place of the restart file",
	     {},
	     {"brick-wall.prj"},
	     0,
	     "restart.txt': Is a directory!",
	     "brick-wall.results/restart.txt"},
	    {"a folder in place of the monitor file",
	     {withMonitors},
	     {"brick-wall.prj"},
	     0,
	     "brick-wall.prj.cvode_monitors': Is a directory!",
	     "brick-wall.prj.cvode_monitors"},
	    {"the monitor file named like a result file",
	     {withMonitors,
	      {"[OUTPUTS]\n", RESULTS_BESIDE_THE_PROJECT},
	      {"= driving_rain.out", "= brick-wall.prj.cvode_monitors"},
	      {"= driving_rain.out", "= brick-wall.prj.cvode_monitors"}},
	     {"brick-wall.prj"},
	     0,
	     "brick-wall.prj.cvode_monitors' are one file!",
	     ""},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		TempDir dir;
		copyBrickWall(dir, "1 d");
		ASSERT_EQ(0, runSolver(dir, {"-v0", "brick-wall.prj"}).exitCode);
		for (const Edit& e : r.edits) {
			if (e.from.empty())
				std::ofstream(dir.path("brick-wall.prj"), std::ios::app) << e.to;
			else
				replaceInFile(dir.path("brick-wall.prj"), e.from, e.to);
		}
		if (!r.folderInPlaceOf.empty()) {
			fs::remove(dir.path(r.folderInPlaceOf));
			fs::create_directory(dir.path(r.folderInPlaceOf));
		}
		const auto before = everythingButTheLog(dir);
		const ProgramRun run = finishSolver(dir, startSolver(dir, r.args, 0, 0, "", 0, r.openFileLimit));
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, r.message)) << run.err;
		EXPECT_TRUE(before == everythingButTheLog(dir));
	}
}

// A second call of a running project is refused, however far it gets: the
// running run's log stays whole and ends with its own summary.
TEST(SolverProgram, SecondCallLeavesTheRunningRunsLogWhole) {
	struct Row {
		const char* name;
		std::string from;
		std::string to;
	};
	const Row rows[] = {
	    {"a project that cannot be read", "[OUTPUTS]\n", "[OUTPUTS]\n  NOT A KEYWORD LINE\n"},
	    {"another result folder", "[OUTPUTS]\n",
	     "[OUTPUTS]\n  [GENERAL]\n    OUTPUT_FOLDER = $(PROJECT_DIR)/other\n"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		TempDir dir;
		copyBrickWall(dir, "100 d");
		const std::string project = dir.path("brick-wall.prj");
		const std::string original = readFile(project);
		const pid_t first = startSolver(dir, {"-v0", "brick-wall.prj"}, 0, 0, ".first");
		const std::string log = dir.path("brick-wall.prj.output");
		for (int i = 0; i < 2000 && !fs::exists(log); ++i)
			usleep(5000);
		ASSERT_TRUE(fs::exists(log));
		// the project edited while the first run works
		replaceInFile(project, r.from, r.to);
		const ProgramRun second = runSolver(dir, {"brick-wall.prj"});
		std::ofstream(project, std::ios::binary | std::ios::trunc) << original;
		int status = 0;
		const bool firstStillRuns = stillRuns(first, status);
		if (firstStillRuns) {
			EXPECT_EQ(1, second.exitCode) << second.out << second.err;
			EXPECT_TRUE(contains(second.err, "Log file 'brick-wall.prj.output' is in use by another run"))
			    << second.err;
			EXPECT_FALSE(fs::exists(dir.path("other")));
		}
		const ProgramRun run = finishSolver(dir, first, ".first", firstStillRuns ? nullptr : &status);
		EXPECT_EQ(0, run.exitCode) << run.out << run.err;
		const std::string logText = readFile(log);
		EXPECT_FALSE(hasNulByte(logText));
		const std::string summary = "Simulation finished after : ";
		const std::size_t at = logText.rfind(summary);
		ASSERT_NE(std::string::npos, at) << logText;
		EXPECT_EQ(std::string::npos, logText.find('\n', logText.find('\n', at) + 1)) << logText.substr(at);
		EXPECT_FALSE(contains(logText, "Reading project")) << "the second call wrote into the log";
	}
}

// An air-pressure update interval of 0 recomputes the pressure field before
// every integrator step: the monitor file, written after every step, shows
// one more field update in each line.
TEST(SolverProgram, PressureUpdateIntervalZeroUpdatesTheFieldAtEveryStep) {
	TempDir dir;
	copyBrickWall(dir, "2 d");
	const std::string project = dir.path("brick-wall.prj");
	replaceInFile(project, "BALANCE_EQUATIONS        = ENERGY MOISTURE",
	              "BALANCE_EQUATIONS        = ENERGY MOISTURE AIR\n    PRESSURE_UPDATE_INTERVAL = 0 min");
	replaceInFile(project, "REL_TOL                = 1e-05",
	              "REL_TOL = 1e-05\n      USE_MONITORS_FILE = yes\n      USE_ONE_STEP_MONITORS = yes");
	addOutdoorAirPressure(project);
	const ProgramRun run = runSolver(dir, {"-v0", "brick-wall.prj"});
	ASSERT_EQ(0, run.exitCode) << run.out << run.err;

	std::istringstream monitor(readFile(dir.path("brick-wall.prj.cvode_monitors")));
	std::string line;
	while (std::getline(monitor, line) && line.compare(0, 5, "Steps") != 0) {
	}
	ASSERT_NE(std::string::npos, line.find("PressFieldUpdates")) << line;
	long previousSteps = -1, previousUpdates = -1, rows = 0;
	while (std::getline(monitor, line)) {
		std::istringstream columns(line);
		std::vector<std::string> words;
		for (std::string w; columns >> w;)
			words.push_back(w);
		ASSERT_EQ(11u, words.size()) << line;
		const long steps = std::stol(words.front());
		const long updates = std::stol(words.back());
		if (rows++ > 0) {
			EXPECT_EQ(steps, previousSteps + 1) << line;
			EXPECT_EQ(updates, previousUpdates + 1) << line;
		}
		previousSteps = steps;
		previousUpdates = updates;
	}
	// two days in more than a handful of steps, and the run went to its end
	EXPECT_GT(rows, 10);
	EXPECT_EQ(49u, readResult(dir.path("brick-wall.results/temperature_profile.out")).m_timePoints.size());
}

// Values that physics rules out end the run with exit code 1 naming keyword
// (or element) and value, and a rerun that fails so leaves the results of the
// earlier run as they were; the edge values are taken.
TEST(SolverProgram, ValuesPhysicsRulesOutEndTheRunBeforeAnyResultFileIsTouched) {
	struct Row {
		const char* file; // of the project copy
		const char* from;
		const char* to;
		const char* named; // in the error output; null: taken
	};
	const char* const PRJ = "brick-wall.prj";
	const char* const BRICK = "materials/solid_brick_101.m6";
	const Row rows[] = {
	    {PRJ, "CONSTVALUE             = 50 %", "CONSTVALUE = 250 %",
	     "Invalid parameter value '250 %' for keyword 'CONSTVALUE'! A relative humidity lies from 0 to 100 % "
	     "(climate condition 'Indoor humidity')."},
	    {PRJ, "CONSTVALUE             = 50 %", "CONSTVALUE = -5 %",
	     "Invalid parameter value '-5 %' for keyword 'CONSTVALUE'!"},
	    {BRICK, "THETA_POR                = 0.34 m3/m3", "THETA_POR = 1.5 m3/m3",
	     "Invalid parameter value '1.5 m3/m3' for keyword 'THETA_POR'!"},
	    {BRICK, "THETA_POR                = 0.34 m3/m3", "THETA_POR = -0.1 m3/m3",
	     "Invalid parameter value '-0.1 m3/m3' for keyword 'THETA_POR'!"},
	    {PRJ, "CONSTVALUE             = 50 %", "CONSTVALUE = 100 %", nullptr},
	    {BRICK, "THETA_POR                = 0.34 m3/m3", "THETA_POR = 0 m3/m3", nullptr},
	    {PRJ, "USE_KIRCHHOFF            = yes", "USE_KIRCHHOFF = YES", nullptr},
	    {PRJ, "USE_KIRCHHOFF            = yes", "USE_KIRCHHOFF = No", nullptr},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.to);
		TempDir dir;
		copyBrickWall(dir, "2 d");
		ASSERT_EQ(0, runSolver(dir, {"-v0", "brick-wall.prj"}).exitCode);
		const std::string results = dir.path("brick-wall.results");
		const auto before = snapshot(results);
		replaceInFile(dir.path(r.file), r.from, r.to);
		// a value that is taken need only pass the initialisation
		const ProgramRun run = r.named != nullptr ? runSolver(dir, {"brick-wall.prj"})
		                                          : runSolver(dir, {"-t", "brick-wall.prj"});
		if (r.named == nullptr) {
			EXPECT_EQ(0, run.exitCode) << run.out << run.err;
			EXPECT_FALSE(contains(run.out + run.err, "neither yes nor no")) << run.out;
			continue;
		}
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, r.named)) << run.err;
		EXPECT_TRUE(before == snapshot(results));
	}
	{
		SCOPED_TRACE("restart moisture beyond what the brick holds");
		TempDir dir;
		copyBrickWall(dir, "2 d");
		ASSERT_EQ(0, runSolver(dir, {"-v0", "brick-wall.prj"}).exitCode);
		const std::string results = dir.path("brick-wall.results");
		setRestartTime(results + "/restart.txt", "86400.000");
		// the first value of the moisture line (line 3): the outermost brick element
		std::string restart = readFile(results + "/restart.txt");
		const std::size_t line3 = restart.find('\n', restart.find('\n') + 1) + 1;
		restart.replace(line3, restart.find(' ', line3) - line3, "5000.00000000");
		std::ofstream(results + "/restart.txt", std::ios::trunc) << restart;
		const auto before = snapshot(results);
		const ProgramRun run = runSolver(dir, {"-r", "brick-wall.prj"});
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		// 1000 kg/m3 x THETA_EFF 0.32 m3/m3 of the example's brick
		EXPECT_TRUE(contains(run.err, "Line 3 (moisture densities): value 1 (5000 kg/m3) of element 0 exceeds what "
		                              "its material 'Solid clay brick, example' holds, 320 kg/m3."))
		    << run.err;
		EXPECT_TRUE(before == snapshot(results));
	}
}

// Flag values other than yes and no are named at the default verbosity and the
// run goes on with the flag off.
TEST(SolverProgram, FlagsThatAreNeitherYesNorNoAreNamedAndTheRunGoesOn) {
	struct Row {
		const char* from;
		const char* to;
		const char* named;
		const char* section; // where the flag stands
	};
	const Row rows[] = {
	    {"USE_KIRCHHOFF            = yes", "USE_KIRCHHOFF = true", "Value 'true' of flag 'USE_KIRCHHOFF'",
	     "[GENERAL]"},
	    {"USE_KIRCHHOFF            = yes", "USE_KIRCHHOFF = 1", "Value '1' of flag 'USE_KIRCHHOFF'", "[GENERAL]"},
	    {"USE_KIRCHHOFF            = yes", "USE_KIRCHHOFF = yse", "Value 'yse' of flag 'USE_KIRCHHOFF'",
	     "[GENERAL]"},
	    {"TIME_UNIT              = h\n      VALUE_UNIT             = W/m2",
	     "TIME_UNIT = h\n      VALUE_UNIT = W/m2\n      BINARY = true", "Value 'true' of flag 'BINARY'",
	     "[OUTPUT_FORMAT] 'heat flux'"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.to);
		TempDir dir;
		copyExampleWith(dir, "DURATION                 = 365 d", "DURATION = 2 d");
		replaceInFile(dir.path("brick-wall.prj"), r.from, r.to);
		const ProgramRun run = runSolver(dir, {"brick-wall.prj"});
		EXPECT_EQ(0, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.out, std::string(r.named) + " is neither yes nor no, it is taken as no! (section " +
		                                  r.section + ")"))
		    << run.out;
		EXPECT_EQ(49u, readResult(dir.path("brick-wall.results/temperature_profile.out")).m_timePoints.size());
	}
}

// Empty cells are part of a grid; conditions and outputs assigned only to them
// reach nothing, and are named with their range. A boundary condition reaches
// the elements of its range only through the element location, and a contact
// condition only a face between two elements. The run goes on.
TEST(SolverProgram, AssignmentsThatReachNoElementOrSideAreNamed) {
	const char* const INSIDE_RANGE = "RANGE                    = 22 0 22 0\n    NAME                     = Inside";
	const std::string contactConditions = "  [CONTACT_CONDITIONS]\n"
	                                      "    [CONTACT_COND]\n"
	                                      "      TYPE = ADDITIONAL_RESISTANCE\n"
	                                      "      NAME = Gap\n"
	                                      "      HEATCONDRES = 0.2 m2K/W\n"
	                                      "\n"
	                                      "  [INITIAL_CONDITIONS]";
	const auto contactAt = [](const char* range, const char* location) {
		return std::string("[ASSIGNMENTS]\n\n  [SELECTION]\n    TYPE = CONTACTCOND\n    RANGE = ") + range +
		       "\n    NAME = Gap\n    LOCATION = " + location + "\n";
	};
	struct Row {
		const char* what;
		std::vector<std::pair<std::string, std::string>> edits; // of the project file, each once
		std::vector<const char*> named;
	};
	const Row rows[] = {
	    {"inside conditions and output on the empty last column",
	     {},
	     {"Boundary condition 'Inside heat exchange' assigned to 22,0 - 22,0 : Right",
	      "Boundary condition 'Inside vapour exchange' assigned to 22,0 - 22,0 : Right",
	      "Output file 'heat_flux_inside.out' assigned to 22,0 - 22,0 : Right"}},
	    {"inside conditions whose range also covers a used cell",
	     {{INSIDE_RANGE, "RANGE                    = 21 0 22 0\n    NAME                     = Inside"},
	      {INSIDE_RANGE, "RANGE                    = 21 0 22 0\n    NAME                     = Inside"}},
	     {"Boundary condition 'Inside heat exchange' assigned to 21,0 - 22,0 : Right",
	      "Boundary condition 'Inside vapour exchange' assigned to 21,0 - 22,0 : Right"}},
	    {"contact condition between empty cells, and on the outer surface",
	     {{"  [INITIAL_CONDITIONS]", contactConditions},
	      {"[ASSIGNMENTS]\n", contactAt("22 0 22 0", "RIGHT")},
	      {"[ASSIGNMENTS]\n", contactAt("0 0 0 0", "LEFT")}},
	     {"Contact condition 'Gap' assigned to 22,0 - 22,0 : Right",
	      "Contact condition 'Gap' assigned to 0,0 - 0,0 : Left"}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.what);
		TempDir dir;
		copyExampleWith(dir, "RANGE                    = 16 0 22 0", "RANGE                    = 16 0 21 0");
		replaceInFile(dir.path("brick-wall.prj"), "DURATION                 = 365 d", "DURATION = 2 d");
		for (const auto& [from, to] : r.edits)
			replaceInFile(dir.path("brick-wall.prj"), from, to);
		const ProgramRun run = runSolver(dir, {"brick-wall.prj"});
		EXPECT_EQ(0, run.exitCode) << run.out << run.err;
		for (const char* named : r.named)
			EXPECT_TRUE(contains(run.out, std::string(named) + " reaches no element or side and has no effect!"))
			    << named << "\n"
			    << run.out;
	}
	// the complete example warns about none
	TempDir whole;
	copyBrickWall(whole, "2 d");
	const ProgramRun complete = runSolver(whole, {"-t", "brick-wall.prj"});
	EXPECT_EQ(0, complete.exitCode);
	EXPECT_FALSE(contains(complete.out, "reaches no element or side")) << complete.out;
}

namespace {

std::size_t occurrences(const std::string& text, const std::string& part) {
	std::size_t n = 0;
	for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
		++n;
	return n;
}

} // namespace

// A boundary condition placed on sides between two elements (a range one row
// off, row 0 taken for the bottom) exchanges with nothing. The set-up names
// each such assignment once, with its range, location and the count of inner
// sides; the solver's own warning comes at most once per run. The run goes on.
TEST(SolverProgram, BoundaryConditionOnInnerSidesIsNamedOnceWhereItIsAssigned) {
	const char* const HEAT = "RANGE                    = 0 1 0 1\n    NAME                     = Outside heat";
	const char* const VAPOUR = "RANGE                    = 0 1 0 1\n    NAME                     = Outside vapour";
	struct Row {
		const char* what;
		std::vector<std::pair<std::string, std::string>> edits; // of the project file, each once
		std::vector<std::string> named;
	};
	const Row rows[] = {
	    {"placed as it should be", {}, {}},
	    {"heat exchange on the bottom of the top row",
	     {{std::string(HEAT) + " exchange\n    LOCATION                 = LEFT",
	       "RANGE = 0 0 4 0\n    NAME = Outside heat exchange\n    LOCATION = BOTTOM"}},
	     {"Boundary condition 'Outside heat exchange' assigned to 0,0 - 4,0 : Bottom: 5 of its 5 sides"}},
	    {"both conditions on inner sides, one of them also on the left face",
	     {{std::string(HEAT) + " exchange\n    LOCATION                 = LEFT",
	       "RANGE = 0 0 4 0\n    NAME = Outside heat exchange\n    LOCATION = BOTTOM"},
	      {std::string(VAPOUR) + " exchange\n    LOCATION                 = LEFT",
	       "RANGE = 0 0 2 2\n    NAME = Outside vapour exchange\n    LOCATION = LEFT RIGHT"}},
	     {"Boundary condition 'Outside heat exchange' assigned to 0,0 - 4,0 : Bottom: 5 of its 5 sides",
	      "Boundary condition 'Outside vapour exchange' assigned to 0,0 - 2,2 : Left : Right: 3 of its 6 sides"}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.what);
		TempDir dir;
		copyProject(dir, "two_materials_grid.prj");
		replaceInFile(dir.path("two_materials_grid.prj"), "DURATION                 = 1 d", "DURATION = 2 h");
		for (const auto& [from, to] : r.edits)
			replaceInFile(dir.path("two_materials_grid.prj"), from, to);
		const ProgramRun run = runSolver(dir, {"two_materials_grid.prj"});
		EXPECT_EQ(0, run.exitCode) << run.out << run.err;
		for (const std::string& named : r.named)
			EXPECT_EQ(1u, occurrences(run.out, named + " are inner sides (between two elements), where it has no "
			                                          "effect!"))
			    << named << "\n"
			    << run.out;
		EXPECT_EQ(r.named.size(), occurrences(run.out, "are inner sides")) << run.out;
		EXPECT_EQ(r.named.empty() ? 0u : 1u, occurrences(run.out, "Boundary condition assigned to internal side!"))
		    << run.out;
	}
}

// A wall started at 200 C: the inverse retention curve fails to converge at
// evaluation after evaluation. The warning is given the first ten times of
// the run, and how often it came beyond those is reported once at the end,
// after a finished run and after one that gives up alike (its tolerance,
// raised at every failure at the smallest step allowed, passes 1e-2).
TEST(SolverProgram, WarningRepeatedAtEveryStepIsGivenTenTimesAndCountedOnce) {
	const std::string NOT_CONVERGED = "Error converging on rMRC calculation with given number of iteration. "
	                                  "Returning best bet so far (may lead to Newton convergence errors).";
	const std::string REPORT = "Warning '" + NOT_CONVERGED + "' repeated ";
	const std::string HOT = "VALUE                  = 200 C";
	struct Row {
		const char* what;
		std::vector<std::pair<std::string, std::string>> edits; // of wall.prj, each once
		int exitCode;
		const char* lastLine; // the line that follows the report
		bool repeated;
	};
	const Row rows[] = {
	    {"finished",
	     {{"VALUE                  = 15 C", HOT}, {"DURATION                 = 2 d", "DURATION = 30 s"}},
	     0,
	     "\nSimulation finished after : ",
	     true},
	    {"given up",
	     {{"VALUE                  = 15 C", HOT},
	      {"DURATION                 = 2 d", "DURATION = 2 min"},
	      {"REL_TOL                = 1e-05", "REL_TOL = 1e-03"},
	      {"ABS_TOL_MOISTURE       = 1e-06", "ABS_TOL_MOISTURE = 1e-06\n      MIN_DT = 1e-06 s"}},
	     1,
	     "Simulation of project 'wall.prj' aborted.\n",
	     true},
	    {"nothing repeated", {{"DURATION                 = 2 d", "DURATION = 30 s"}}, 0, "", false},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.what);
		TempDir dir;
		copyProject(dir, "wall.prj");
		for (const auto& [from, to] : r.edits)
			replaceInFile(dir.path("wall.prj"), from, to);
		const ProgramRun run = runSolver(dir, {"wall.prj"});
		EXPECT_EQ(r.exitCode, run.exitCode) << run.err;
		const std::string log = readFile(dir.path("wall.prj.output"));
		EXPECT_EQ(r.repeated ? 10u : 0u, occurrences(log, NOT_CONVERGED + "\n")) << log;
		EXPECT_EQ(r.repeated ? 10u : 0u, occurrences(run.out, NOT_CONVERGED + "\n"));
		EXPECT_EQ(r.repeated ? 1u : 0u, occurrences(log, REPORT)) << log;
		EXPECT_EQ(r.repeated ? 1u : 0u, occurrences(run.out, REPORT));
		if (!r.repeated)
			continue;
		EXPECT_GE(numberAfter(log, REPORT), 1) << log;
		EXPECT_TRUE(contains(log, "more times (not shown).\n" + std::string(r.lastLine))) << log;
		if (r.exitCode != 0) {
			EXPECT_TRUE(contains(log, "[main]: Simulation stopped!\n" + REPORT)) << log;
		}
	}
}

// A decimal comma leaves text after the number that is no unit; the value is
// refused naming its keyword, its value and where it stands, in the project
// and in a material file alike. What users write with a point still reads.
TEST(SolverProgram, CommaDecimalsAreRefusedNamingKeywordValueAndWhereTheyStand) {
	const char* const MATERIAL = "materials/lime_plaster_102.m6";
	struct Row {
		const char* file; // relative to the project folder
		const char* from;
		const char* to;
		std::vector<const char*> named; // in the error output; none: the value reads
	};
	const Row rows[] = {
	    {"brick-wall.prj", "EXCOEFF                = 17 W/m2K", "EXCOEFF = 7,7 W/m2K",
	     {"Invalid parameter value '7,7 W/m2K' for keyword 'EXCOEFF'!", "Error reading entry 1!",
	      "Error reading conditions!"}},
	    {"brick-wall.prj", "CONSTVALUE             = 20 C", "CONSTVALUE = 20,5 C",
	     {"Invalid parameter value '20,5 C' for keyword 'CONSTVALUE'!", "Error reading entry 8!",
	      "Error reading conditions!"}},
	    {"brick-wall.prj", "MAX_DT                 = 1 h", "MAX_DT = 0,5 h",
	     {"Invalid parameter value '0,5 h' for keyword 'MAX_DT'!", "Error reading CVODE solver settings!"}},
	    {"brick-wall.prj", "REL_TOL                = 1e-05", "REL_TOL = 1,5e-05",
	     {"Invalid parameter value '1,5e-05' for keyword 'REL_TOL'!", "Error reading CVODE solver settings!"}},
	    {MATERIAL, "LAMBDA                   = 0.72 W/mK", "LAMBDA = 0,72 W/mK",
	     {"Invalid format of argument '0,72 W/mK' to keyword 'LAMBDA'.", "Error reading material file '",
	      "lime_plaster_102.m6'"}},
	    // as users write them with a point
	    {"brick-wall.prj", "EXCOEFF                = 17 W/m2K", "EXCOEFF = 17W/m2K", {}},
	    {"brick-wall.prj", "EXCOEFF                = 1.2e-07 s/m", "EXCOEFF = 1.2E-7s/m", {}},
	    {"brick-wall.prj", "CONSTVALUE             = 20 C", "CONSTVALUE = 293.15 K", {}},
	    {"brick-wall.prj", "MAX_DT                 = 1 h", "MAX_DT = 60 min", {}},
	    {MATERIAL, "LAMBDA                   = 0.72 W/mK", "LAMBDA = 7.2e-1W/mK", {}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.to);
		TempDir dir;
		copyBrickWall(dir, "2 d");
		replaceInFile(dir.path(r.file), r.from, r.to);
		const ProgramRun run = runSolver(dir, {"-t", "brick-wall.prj"});
		if (r.named.empty()) {
			EXPECT_EQ(0, run.exitCode) << run.out << run.err;
			continue;
		}
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		for (const char* named : r.named)
			EXPECT_TRUE(contains(run.err, named)) << named << "\n" << run.err;
		EXPECT_TRUE(contains(run.err, "Cannot read project file. Program aborted.\n")) << run.err;
	}
}

// START_TIME is read whole: with a unit it is the same count of seconds as
// the digits alone, and the climate is taken from there.
TEST(SolverProgram, StartTimeWithAUnitRunsAsItsCountOfSeconds) {
	struct Pair {
		const char* withUnit;
		const char* seconds;
	};
	const Pair pairs[] = {{"180 d", "15552000"}, {"1.5e7 s", "15000000"}};
	const std::vector<std::string> files = {"temperature_profile.out", "humidity_profile.out",
	                                        "moisture_content.out", "heat_flux_inside.out", "driving_rain.out"};
	for (const Pair& p : pairs) {
		SCOPED_TRACE(p.withUnit);
		TempDir a, b;
		for (const auto& run : {std::make_pair(&a, p.withUnit), std::make_pair(&b, p.seconds)}) {
			copyBrickWall(*run.first, "1 d");
			replaceInFile(run.first->path("brick-wall.prj"), "START_TIME               = 0",
			              std::string("START_TIME               = ") + run.second);
			const ProgramRun r = runSolver(*run.first, {"-v0", "brick-wall.prj"});
			ASSERT_EQ(0, r.exitCode) << r.out << r.err;
		}
		for (const std::string& name : files) {
			SCOPED_TRACE(name);
			const Zorivan5OutputData x = readResult(a.path("brick-wall.results/" + name));
			const Zorivan5OutputData y = readResult(b.path("brick-wall.results/" + name));
			EXPECT_FALSE(x.m_values.empty());
			EXPECT_EQ(x.m_timePoints, y.m_timePoints);
			EXPECT_EQ(x.m_values, y.m_values);
		}
	}
	// the climate differs half a year later: the start time is not read as 180 s
	TempDir january;
	copyBrickWall(january, "1 d");
	replaceInFile(january.path("brick-wall.prj"), "START_TIME               = 0", "START_TIME               = 180");
	ASSERT_EQ(0, runSolver(january, {"-v0", "brick-wall.prj"}).exitCode);
	TempDir july;
	copyBrickWall(july, "1 d");
	replaceInFile(july.path("brick-wall.prj"), "START_TIME               = 0", "START_TIME               = 180 d");
	ASSERT_EQ(0, runSolver(july, {"-v0", "brick-wall.prj"}).exitCode);
	EXPECT_NE(readResult(january.path("brick-wall.results/heat_flux_inside.out")).m_values,
	          readResult(july.path("brick-wall.results/heat_flux_inside.out")).m_values);

	for (const char* refused : {"1.5e7", "0x10", "12.5", "-1", "180 kg"}) {
		SCOPED_TRACE(refused);
		TempDir dir;
		copyBrickWall(dir, "1 d");
		replaceInFile(dir.path("brick-wall.prj"), "START_TIME               = 0",
		              std::string("START_TIME               = ") + refused);
		const ProgramRun run = runSolver(dir, {"-t", "brick-wall.prj"});
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, std::string("Invalid parameter value '") + refused +
		                                  "' for keyword 'START_TIME'!"))
		    << run.err;
		EXPECT_TRUE(contains(run.err, "Cannot read project file. Program aborted.\n")) << run.err;
	}
}

namespace {

/// The project with outdoor air known for one day (0 to 86400 s, not
/// extended, not repeated) in `dir`, run once for that day: its results and
/// restart file are in place.
void goodOneDayRun(const TempDir& dir) {
	copyProject(dir, "climate_ends_early.prj");
	setDuration(dir.path("climate_ends_early.prj"), "2 d", "1 d");
	const ProgramRun run = runSolver(dir, {"-v0", "climate_ends_early.prj"});
	ASSERT_EQ(0, run.exitCode) << run.out << run.err;
	ASSERT_TRUE(fs::exists(dir.path("climate_ends_early.results/restart.txt")));
}

const std::string ONE_DAY_RESULTS = "climate_ends_early.results";

} // namespace

// A re-run that would fail later (climate data it lacks, a result path its
// creation cannot open, a file past the file-size limit) ends before any
// file is touched: the results of the good run, restart file included,
// stay byte for byte.
TEST(SolverProgram, RerunThatWouldFailLaterEndsBeforeAnyFileIsTouched) {
	struct Row {
		const char* name;
		std::function<void(const TempDir&)> change;
		std::vector<std::string> args;
		rlim_t fileSizeLimit;
		std::string message;
	};
	const std::string project = "climate_ends_early.prj";
	const auto setInProject = [&](const std::string& from, const std::string& to) {
		return [=](const TempDir& dir) { replaceInFile(dir.path(project), from, to); };
	};
	const auto linkInPlaceOf = [](const std::string& target) {
		return [=](const TempDir& dir) {
			const std::string result = dir.path(ONE_DAY_RESULTS + "/temperature.out");
			fs::remove(result);
			fs::create_symlink(target.empty() ? dir.path("no_such_folder/temperature.out") : target, result);
		};
	};
	const Row rows[] = {
	    {"climate file ending before the run",
	     setInProject("DURATION                 = 1 d", "DURATION                 = 2 d"),
	     {project},
	     0,
	     "The climate data of climate condition 'Outdoor air' in '"},
	    {"climate data beginning after the start",
	     [](const TempDir& dir) {
		     replaceInFile(dir.path("climate/one_day_temperature.ccd"), "  0  0:00:00  0.96\n", "");
	     },
	     {project},
	     0,
	     "run from 3600 s (0.0416667 d) to 86400 s (1 d), but the run asks for them from 0 s (0 d) to "
	     "86400 s (1 d)!"},
	    {"the end of a year is no start of the cyclic data",
	     [&](const TempDir& dir) {
		     replaceInFile(dir.path(project), "CYCLIC_DATA            = no", "CYCLIC_DATA            = yes");
		     replaceInFile(dir.path(project), "DURATION                 = 1 d",
		                   "DURATION                 = 1 d\n    START_TIME = 365 d");
	     },
	     {project},
	     0,
	     "folded into one year, CYCLIC_DATA"},
	    {"continued past the data",
	     [&](const TempDir& dir) {
		     setDuration(dir.path(project), "1 d", "2 d");
		     setRestartTime(dir.path(ONE_DAY_RESULTS + "/restart.txt"), "43200.000");
	     },
	     {"-r", project},
	     0,
	     "but the run asks for them from 43200 s (0.5 d) to 172800 s (2 d)!"},
	    // earlier versions read "1 d" as 1 s and recorded no start time: the
	    // results may come from them
	    {"continued with a start time that earlier versions read otherwise",
	     [&](const TempDir& dir) {
		     replaceInFile(dir.path(project), "EXTEND_DATA            = no", "EXTEND_DATA            = yes");
		     replaceInFile(dir.path(project), "DURATION                 = 1 d",
		                   "DURATION                 = 1 d\n    START_TIME = 1 d");
		     setRestartTime(dir.path(ONE_DAY_RESULTS + "/restart.txt"), "43200.000");
		     // a restart file of an earlier version: none of the lines that
		     // tell the model and start time its state belongs to
		     for (const char* keyword : {"MODEL_GEOMETRY", "CELL_WIDTHS_", "MATERIAL", "ELEMENT_MATERIALS",
		                                 "BALANCE_EQUATIONS", "START_TIME", "PROJECT_FILE", "RESULT_FOLDER"})
			     removeRestartLines(dir.path(ONE_DAY_RESULTS + "/restart.txt"), keyword);
	     },
	     {"-r", project},
	     0,
	     "START_TIME now starts the run at 86400 s, but versions before this one read it as 1 s, and the "
	     "results to be continued may come from them! Run the project anew without -r, or give START_TIME = 1 "
	     "to continue them."},
	    {"a dangling link whose folder does not exist", linkInPlaceOf(""), {project}, 0,
	     "temperature.out': it links to '"},
	    {"a dangling link, continued",
	     [&](const TempDir& dir) {
		     linkInPlaceOf("")(dir);
		     setRestartTime(dir.path(ONE_DAY_RESULTS + "/restart.txt"), "43200.000");
	     },
	     {"-r", project},
	     0,
	     "whose folder does not exist!"},
	    {"a link to a procfs file", linkInPlaceOf("/proc/self/comm"), {project}, 0,
	     "temperature.out': it is a file of the process file system (procfs)!"},
	    // rows each minute: some 80 kB in the temperature file, the log stays
	    // far below the limit
	    {"a dangling link into procfs", linkInPlaceOf("/proc/no_such_file"), {project}, 0,
	     "temperature.out': its folder '/proc' lies on the process file system (procfs)!"},
	    {"a link to a device", linkInPlaceOf("/dev/null"), {project}, 0, "temperature.out': it is a device!"},
	    {"results larger than the file-size limit",
	     setInProject("INTERVAL               = 0 d 1 h", "INTERVAL               = 0 d 1 min"),
	     {project},
	     32768,
	     "/temperature.out' of this run grows to at least "},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		TempDir dir;
		goodOneDayRun(dir);
		r.change(dir);
		const std::string results = dir.path(ONE_DAY_RESULTS);
		const auto before = snapshot(results);
		std::vector<std::pair<std::string, std::string>> links;
		for (const auto& entry : fs::directory_iterator(results))
			if (entry.is_symlink())
				links.emplace_back(entry.path().string(), fs::read_symlink(entry.path()).string());
		const ProgramRun run = runSolver(dir, r.args, r.fileSizeLimit);
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, r.message)) << run.err;
		EXPECT_TRUE(contains(run.err, "Cannot initialize solver. Program aborted.\n")) << run.err;
		EXPECT_TRUE(before == snapshot(results));
		EXPECT_TRUE(before.count("restart.txt") == 1);
		for (const auto& link : links) {
			EXPECT_TRUE(fs::is_symlink(link.first)) << link.first;
			EXPECT_EQ(link.second, fs::read_symlink(link.first).string());
		}
		EXPECT_FALSE(fs::exists(dir.path("no_such_folder")));
	}
}

// A continued run judges every path it reads (its result files, the
// restart file and its backup) before it opens any of them, as a fresh run
// judges what it writes: a pipe would block the read while the run holds the
// folder's lock, a device would feed it without end. The run ends at once,
// naming the path and the reason; the folder stays as it was and is free
// for the next run.
TEST(SolverProgram, ContinuedRunJudgesEveryPathBeforeItReadsIt) {
	struct Row {
		const char* name;
		const char* file; // in the result folder, put in place by `change`
		std::function<void(const std::string& path)> change;
		const char* reason; // null: the run continues
	};
	const auto pipe = [](const std::string& path) {
		fs::remove(path);
		ASSERT_EQ(0, ::mkfifo(path.c_str(), 0644)) << std::strerror(errno);
	};
	const auto linkTo = [](const std::string& target) {
		return [target](const std::string& path) {
			fs::remove(path);
			fs::create_symlink(target, path);
		};
	};
	const Row rows[] = {
	    {"a pipe in place of a result file", "temperature.out", pipe, "it is no regular file"},
	    {"a link to /dev/zero in place of a result file", "temperature.out", linkTo("/dev/zero"),
	     "it is a device"},
	    {"the restart file a pipe", "restart.txt", pipe, "it is no regular file"},
	    {"a pipe in place of the restart file's backup", "restart.txt.backup", pipe, "it is no regular file"},
	    {"a folder in place of a result file", "temperature.out",
	     [](const std::string& path) {
		     fs::remove(path);
		     fs::create_directory(path);
	     },
	     "Is a directory"},
	    // what users do: result files linked to where they keep them
	    {"a link to a regular file", "temperature.out",
	     [](const std::string& path) {
		     const std::string kept = path + ".kept";
		     fs::rename(path, kept);
		     fs::create_symlink(kept, path);
	     },
	     nullptr},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		TempDir dir;
		goodOneDayRun(dir);
		const std::string results = dir.path(ONE_DAY_RESULTS);
		setRestartTime(results + "/restart.txt", "43200.000");
		const std::string path = results + "/" + r.file;
		r.change(path);
		const auto before = snapshot(results);
		// far beyond the start of this run, far below the minutes a hang
		// or a read of a device takes
		const ProgramRun run = runSolverWithin(dir, {"-v0", "-r", "climate_ends_early.prj"}, 20);
		if (r.reason == nullptr) {
			EXPECT_EQ(0, run.exitCode) << run.out << run.err;
			EXPECT_TRUE(fs::is_symlink(path));
			EXPECT_EQ(25u, readResult(path).m_timePoints.size());
			continue;
		}
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, "Cannot write the result file '" + path + "': " + r.reason + "!")) << run.err;
		EXPECT_TRUE(before == snapshot(results));
		EXPECT_FALSE(fs::is_regular_file(path));
		ARX::DirectoryLock next;
		bool held = false;
		std::string reason;
		EXPECT_TRUE(next.lock(ARX::Path(results), held, reason)) << reason;
	}
}

// What the start checks accept: climate data that cover the run exactly,
// data extended beyond their end, data folded into the year, and a result
// file that is a link to a file yet to be made in a writable folder.
TEST(SolverProgram, ClimateDataThatServeTheRunAndLinksToNewFilesAreAccepted) {
	struct Row {
		const char* name;
		std::function<void(const TempDir&)> change;
	};
	const std::string project = "climate_ends_early.prj";
	const Row rows[] = {
	    {"data covering the run exactly", [](const TempDir&) {}},
	    {"data extended beyond their end",
	     [&](const TempDir& dir) {
		     replaceInFile(dir.path(project), "EXTEND_DATA            = no", "EXTEND_DATA            = yes");
		     setDuration(dir.path(project), "1 d", "2 d");
	     }},
	    {"data folded into the year, a year later",
	     [&](const TempDir& dir) {
		     replaceInFile(dir.path(project), "CYCLIC_DATA            = no", "CYCLIC_DATA            = yes");
		     replaceInFile(dir.path(project), "DURATION                 = 1 d",
		                   "DURATION                 = 23 h\n    START_TIME = 31536001");
	     }},
	    {"a dangling link into a writable folder",
	     [](const TempDir& dir) {
		     const std::string result = dir.path(ONE_DAY_RESULTS + "/temperature.out");
		     fs::create_directory(dir.path("elsewhere"));
		     fs::remove(result);
		     fs::create_symlink(dir.path("elsewhere/temperature.out"), result);
	     }},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		TempDir dir;
		goodOneDayRun(dir);
		r.change(dir);
		const ProgramRun run = runSolver(dir, {"-v0", project});
		EXPECT_EQ(0, run.exitCode) << run.out << run.err;
		const std::string result = dir.path(ONE_DAY_RESULTS + "/temperature.out");
		EXPECT_FALSE(readResult(result).m_values.empty());
	}
	// the file is made where the link points, and the link stays
	TempDir dir;
	goodOneDayRun(dir);
	rows[3].change(dir);
	ASSERT_EQ(0, runSolver(dir, {"-v0", project}).exitCode);
	EXPECT_TRUE(fs::is_symlink(dir.path(ONE_DAY_RESULTS + "/temperature.out")));
	EXPECT_EQ(25u, readResult(dir.path("elsewhere/temperature.out")).m_values.size());
}

// A run whose result files fit the file-size limit is not refused by it,
// fresh or continued: the check counts each row at its narrowest, and the
// limit here is the size the largest file really reaches. A continued run's
// check looks at the files ahead of their continuation, whose warnings
// come once.
TEST(SolverProgram, ResultsThatFitTheFileSizeLimitRun) {
	const std::string project = "climate_ends_early.prj";
	const std::string result = ONE_DAY_RESULTS + "/temperature.out";
	TempDir sized;
	copyProject(sized, project);
	// rows each minute: the temperature file outgrows the log
	replaceInFile(sized.path(project), "INTERVAL               = 0 d 1 h", "INTERVAL               = 0 d 1 min");
	setDuration(sized.path(project), "2 d", "1 d");
	ASSERT_EQ(0, runSolver(sized, {"-v0", project}).exitCode);
	const rlim_t limit = static_cast<rlim_t>(fs::file_size(sized.path(result)));
	ASSERT_GT(limit, 32768u);

	struct Row {
		const char* name;
		std::vector<std::string> args;
		bool missing; // a second result file, removed before the run
	};
	const Row rows[] = {{"fresh", {"-v0", project}, false},
	                    {"continued", {"-v0", "-r", project}, false},
	                    {"continued, a result file missing", {"-v1", "-r", project}, true}};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		TempDir dir;
		copyProject(dir, project);
		fs::copy_file(sized.path(project), dir.path(project), fs::copy_options::overwrite_existing);
		const std::string outer = ONE_DAY_RESULTS + "/outer.out";
		if (r.missing) {
			replaceInFile(dir.path(project), "[ASSIGNMENTS]\n",
			              "    [OUTPUT_FILE]\n"
			              "      NAME                   = outer.out\n"
			              "      OUTPUT_GRID            = hourly\n"
			              "      OUTPUT_FORMAT          = temperature\n\n[ASSIGNMENTS]\n");
			std::ofstream(dir.path(project), std::ios::app) << "  [SELECTION]\n"
			                                                    "    TYPE                     = FIELDOUTPUT\n"
			                                                    "    RANGE                    = 0 0 0 0\n"
			                                                    "    NAME                     = outer.out\n";
		}
		ASSERT_EQ(0, runSolver(dir, {"-v0", project}).exitCode);
		setRestartTime(dir.path(ONE_DAY_RESULTS + "/restart.txt"), "43200.000");
		if (r.missing)
			fs::remove(dir.path(outer));
		const ProgramRun run = runSolver(dir, r.args, limit);
		EXPECT_EQ(0, run.exitCode) << run.out << run.err;
		EXPECT_EQ(1441u, readResult(dir.path(result)).m_timePoints.size());
		if (r.missing) {
			EXPECT_EQ(1u, occurrences(run.out + run.err, "outer.out' does not exist: it is created"))
			    << run.out << run.err;
			EXPECT_TRUE(fs::exists(dir.path(outer)));
		}
	}
}

namespace {

/// The result file of a folder that is the largest, and its size.
std::pair<std::string, std::uintmax_t> largestResultFile(const std::string& folder) {
	std::pair<std::string, std::uintmax_t> largest("", 0);
	for (const auto& entry : fs::directory_iterator(folder))
		if (entry.path().extension() == ".out" && entry.file_size() > largest.second)
			largest = {entry.path().filename().string(), entry.file_size()};
	return largest;
}

/// Runs the project in `dir` under file-size limits just below the size
/// `size` of its largest result file `largest` (in `results`), each
/// refused before a file is touched with the file and both figures, then
/// under exactly that size, which the run fills: the file reaches it again.
/// `args` come before the project file.
void expectRefusedBelowAndRunAt(const TempDir& dir, const std::vector<std::string>& args,
                                const std::string& results, const std::string& largest, std::uintmax_t size) {
	const auto before = snapshot(results);
	// one byte less, and one block of "ulimit -f" (1024 bytes) less
	for (const rlim_t limit : {static_cast<rlim_t>(size - 1), static_cast<rlim_t>((size - 1) / 1024 * 1024)}) {
		SCOPED_TRACE(limit);
		const ProgramRun run = runSolver(dir, args, limit);
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, "The result file '" + results + "/" + largest + "' of this run grows to at least " +
		                                  std::to_string(size) + " bytes, but the process may write files of only " +
		                                  std::to_string(limit) + " bytes (ulimit -f)!\n"))
		    << run.err;
		EXPECT_TRUE(contains(run.err, "Cannot initialize solver. Program aborted.\n")) << run.err;
		EXPECT_TRUE(before == snapshot(results));
	}
	const ProgramRun run = runSolver(dir, args, static_cast<rlim_t>(size));
	EXPECT_EQ(0, run.exitCode) << run.out << run.err;
	EXPECT_EQ(size, fs::file_size(results + "/" + largest));
}

} // namespace

// The file-size check counts each file's header and its rows as the writer
// writes them, at their narrowest. The example's numbers all fit their
// columns, so its figure is the size the largest file of the year reaches:
// a limit one byte (or one block) below it is refused before any file is
// touched, and the year runs under a limit of exactly that size.
TEST(SolverProgram, ExampleYearRunsUnderTheSizeOfItsLargestResultFileAndNoLess) {
	TempDir dir;
	fs::copy(ZORIVAN_EXAMPLES_DIR "/brick-wall", dir.path().str(), fs::copy_options::recursive);
	ASSERT_EQ(0, runSolver(dir, {"-v0", "brick-wall.prj"}).exitCode);
	const std::string results = dir.path("brick-wall.results");
	const auto largest = largestResultFile(results);
	// a profile of 23 elements, hour by hour from the start
	ASSERT_EQ("humidity_profile.out", largest.first);
	ASSERT_GT(largest.second, 8761u * 23 * 16);
	expectRefusedBelowAndRunAt(dir, {"-v0", "brick-wall.prj"}, results, largest.first, largest.second);
}

// A flux file has no row at the start time: where it is the largest file,
// a limit of exactly its size lets the run through, fresh or continued
// (what a continued file keeps holds its header already), and one byte
// less is refused.
TEST(SolverProgram, FluxFileAsTheLargestResultFileRunsUnderExactlyItsSize) {
	TempDir dir;
	copyBrickWall(dir, "30 d");
	// the profiles as means over the wall: one number a row, no column
	for (const char* quantity : {"TEMPER", "RELHUM"})
		replaceInFile(dir.path("brick-wall.prj"),
		              std::string("FIELD_TYPE             = ") + quantity + "\n      SPACE_TYPE             = SINGLE",
		              std::string("FIELD_TYPE             = ") + quantity + "\n      SPACE_TYPE             = MEAN");
	ASSERT_EQ(0, runSolver(dir, {"-v0", "brick-wall.prj"}).exitCode);
	const std::string results = dir.path(BRICK_WALL_RESULTS);
	const auto largest = largestResultFile(results);
	ASSERT_EQ(0u, readFile(results + "/" + largest.first).find("# Zorivan 5 Output file\n# TYPE          = FLUX\n"))
	    << largest.first;
	EXPECT_EQ(30u * 24, readResult(results + "/" + largest.first).m_timePoints.size());
	{
		SCOPED_TRACE("fresh");
		expectRefusedBelowAndRunAt(dir, {"-v0", "brick-wall.prj"}, results, largest.first, largest.second);
	}
	{
		SCOPED_TRACE("continued from the middle");
		setRestartTime(results + "/restart.txt", "1296000.000");
		expectRefusedBelowAndRunAt(dir, {"-v0", "-r", "brick-wall.prj"}, results, largest.first, largest.second);
	}
}

// A run whose START_TIME has a unit is continued: the restart file records
// the start its state was computed from.
TEST(SolverProgram, RunStartingAtATimeWithAUnitIsContinued) {
	for (const char* start : {"1 d", "36 h", "86400"}) {
		SCOPED_TRACE(start);
		TempDir whole, stopped;
		for (const TempDir* dir : {&whole, &stopped}) {
			copyProject(*dir, "climate_ends_early.prj");
			replaceInFile(dir->path("climate_ends_early.prj"), "EXTEND_DATA            = no",
			              "EXTEND_DATA            = yes");
			replaceInFile(dir->path("climate_ends_early.prj"), "DURATION                 = 2 d",
			              std::string("DURATION                 = 2 d\n    START_TIME = ") + start);
		}
		ASSERT_EQ(0, runSolver(whole, {"-v0", "climate_ends_early.prj"}).exitCode);
		setDuration(stopped.path("climate_ends_early.prj"), "2 d", "1 d");
		ASSERT_EQ(0, runSolver(stopped, {"-v0", "climate_ends_early.prj"}).exitCode);
		setDuration(stopped.path("climate_ends_early.prj"), "1 d", "2 d");
		const std::string restart = readFile(stopped.path(ONE_DAY_RESULTS + "/restart.txt"));
		EXPECT_TRUE(contains(restart, std::string("\nSTART_TIME ") +
		                                  (std::string(start) == "36 h" ? "129600" : "86400") + "\n"))
		    << restart;
		const ProgramRun run = runSolver(stopped, {"-v0", "-r", "climate_ends_early.prj"});
		EXPECT_EQ(0, run.exitCode) << run.out << run.err;
		const Zorivan5OutputData a = readResult(whole.path(ONE_DAY_RESULTS + "/temperature.out"));
		const Zorivan5OutputData b = readResult(stopped.path(ONE_DAY_RESULTS + "/temperature.out"));
		EXPECT_EQ(a.m_timePoints, b.m_timePoints);
		ASSERT_EQ(a.m_values.size(), b.m_values.size());
		for (std::size_t i = 0; i < a.m_values.size(); ++i)
			for (std::size_t j = 0; j < a.m_values[i].size() && j < b.m_values[i].size(); ++j)
				EXPECT_NEAR(a.m_values[i][j], b.m_values[i][j], 0.01);
	}
}

namespace {

/// The brick-wall example of 2 days run to its end in `dir` (its results
/// and restart file of hour 48 in "brick-wall.results").
void finishedBrickWall(const TempDir& dir) {
	copyBrickWall(dir, "2 d");
	const ProgramRun run = runSolver(dir, {"-v0", "brick-wall.prj"});
	ASSERT_EQ(0, run.exitCode) << run.out << run.err;
}

/// Swaps the bytes of two files.
void swapFiles(const std::string& a, const std::string& b) {
	const std::string bytesA = readFile(a);
	std::ofstream(a, std::ios::binary | std::ios::trunc) << readFile(b);
	std::ofstream(b, std::ios::binary | std::ios::trunc) << bytesA;
}

/// The example with the hourly mean of the sun on the facade, run for
/// `duration`.
void brickWallWithHourlySunMean(const TempDir& dir, const std::string& duration) {
	copyBrickWall(dir, duration);
	const std::string project = dir.path("brick-wall.prj");
	replaceInFile(project, "  [FORMATS]\n",
	              "  [FORMATS]\n    [OUTPUT_FORMAT]\n      NAME = sun mean\n      TYPE = FLUX\n"
	              "      FLUX_TYPE = SHWRAD\n      SPACE_TYPE = SINGLE\n      TIME_TYPE = MEAN\n"
	              "      TIME_UNIT = h\n      VALUE_UNIT = W/m2\n");
	replaceInFile(project, "  [FILES]\n",
	              "  [FILES]\n    [OUTPUT_FILE]\n      NAME = sun_hourly.out\n      OUTPUT_GRID = hourly\n"
	              "      OUTPUT_FORMAT = sun mean\n");
	std::ofstream(project, std::ios::app) << "\n  [SELECTION]\n    TYPE = FLUXOUTPUT\n    RANGE = 0 0 0 0\n"
	                                         "    NAME = sun_hourly.out\n    LOCATION = LEFT\n";
}

/// Number (from 1) of the first line of the text that begins with `start`.
std::size_t lineNumberOf(const std::string& text, const std::string& start) {
	std::istringstream in(text);
	std::size_t n = 0;
	for (std::string line; std::getline(in, line);) {
		++n;
		if (line.compare(0, start.size(), start) == 0)
			return n;
	}
	return 0;
}

/// The line of the text that begins with `start`, without its line end.
std::string lineOf(const std::string& text, const std::string& start) {
	const std::size_t at = text.compare(0, start.size(), start) == 0 ? 0 : text.find("\n" + start) + 1;
	return text.substr(at, text.find('\n', at) - at);
}

/// A finished 15.5-hour run of the example with an hourly sun mean,
/// lengthened to 2 days: ready for "-r".
void lengthenedSunMeanRun(const TempDir& dir) {
	brickWallWithHourlySunMean(dir, "15.5 h");
	const ProgramRun run = runSolver(dir, {"-v0", "brick-wall.prj"});
	ASSERT_EQ(0, run.exitCode) << run.out << run.err;
	setDuration(dir.path("brick-wall.prj"), "15.5 h", "2 d");
}

} // namespace

// A continued run continues only its own state: laid onto other cells or
// materials, or carried into another project's result files, it gives
// plausible wrong numbers. Each refusal names what differs and cuts nothing.
TEST(SolverProgram, ContinuedRunRefusesTheStateOfAnotherModelOrProjectAndCutsNothing) {
	const std::string brick = "/materials/solid_brick_101.m6";
	const std::string plaster = "/materials/lime_plaster_102.m6";
	struct Row {
		const char* name;
		std::function<void(const std::string& folder)> change;
		std::function<std::string(const std::string& folder)> message;
	};
	const auto project = [](const std::string& from, const std::string& to) {
		return [from, to](const std::string& folder) { replaceInFile(folder + "/brick-wall.prj", from, to); };
	};
	const auto text = [](const std::string& message) {
		return [message](const std::string&) { return message; };
	};
	const std::vector<Row> rows = {
	    {"cell widths doubled",
	     project("X_STEPS                    = 2 3 5 8 12 20 30 40 40 30 20 12 8 5 3 2 1 2 3 3 3 2 1 mm",
	             "X_STEPS                    = 4 6 10 16 24 40 60 80 80 60 40 24 16 10 6 4 2 4 6 6 6 4 2 mm"),
	     text("the cell widths in x were 0.002 0.003 0.005 0.008 0.012 0.02 0.03 0.04 ... (23 cells) m, they "
	          "are 0.004 0.006 0.01 0.016 0.024 0.04 0.06 0.08 ... (23 cells) m")},
	    {"material files swapped",
	     [&](const std::string& folder) { swapFiles(folder + brick, folder + plaster); },
	     [&](const std::string& folder) {
		     return "the material file '" + folder + brick + "' (element 0) has changed since";
	     }},
	    {"material parameter changed in its file",
	     [&](const std::string& folder) {
		     replaceInFile(folder + brick, "RHO                      = 1750 kg/m3",
		                   "RHO                      = 1800 kg/m3");
	     },
	     [&](const std::string& folder) {
		     return "the material file '" + folder + brick + "' (element 0) has changed since";
	     }},
	    {"without MOISTURE", project("BALANCE_EQUATIONS        = ENERGY MOISTURE", "BALANCE_EQUATIONS        = ENERGY"),
	     text("the balance equations were ENERGY MOISTURE, they are ENERGY")},
	    {"with ICE", project("BALANCE_EQUATIONS        = ENERGY MOISTURE",
	                         "BALANCE_EQUATIONS        = ENERGY MOISTURE ICE"),
	     text("the balance equations were ENERGY MOISTURE, they are ENERGY MOISTURE ICE")},
	    {"START_TIME changed", project("START_TIME               = 0", "START_TIME               = 86400"),
	     text("START_TIME was 0 s, it is 86400 s")},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		TempDir dir;
		finishedBrickWall(dir);
		const std::string folder = dir.path().str();
		setDuration(folder + "/brick-wall.prj", "2 d", "4 d");
		r.change(folder);
		const std::string results = dir.path(BRICK_WALL_RESULTS);
		const auto before = snapshot(results);
		const ProgramRun run = runSolver(dir, {"-v0", "-r", "brick-wall.prj"});
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, "Restart file '" + results + "/restart.txt' holds the state of another "
		                                                           "model:"))
		    << run.err;
		EXPECT_TRUE(contains(run.err, r.message(folder))) << run.err;
		EXPECT_TRUE(before == snapshot(results));
	}

	// Two projects of one name in two folders with one result folder: B's
	// state is no state of A.
	TempDir dir;
	const std::string results = dir.path("shared.results");
	for (const char* name : {"a", "b"}) {
		copyBrickWall(dir.path(name), "2 d");
		const std::string prj = dir.path(name) + "/brick-wall.prj";
		replaceInFile(prj, "[OUTPUTS]\n", "[OUTPUTS]\n  [GENERAL]\n    OUTPUT_FOLDER = " + results + "\n");
	}
	const ProgramRun b = runSolver(dir, {"-v0", "b/brick-wall.prj"});
	ASSERT_EQ(0, b.exitCode) << b.out << b.err;
	setDuration(dir.path("a/brick-wall.prj"), "2 d", "4 d");
	const auto before = snapshot(results);
	const ProgramRun a = runSolver(dir, {"-v0", "-r", "a/brick-wall.prj"});
	EXPECT_EQ(1, a.exitCode) << a.out << a.err;
	EXPECT_TRUE(contains(a.err, "Restart file '" + results + "/restart.txt' holds the state of the project '" +
	                                dir.path("b") + "/brick-wall.prj', which writes into the same result folder '" +
	                                results + "'; this run's project is '" + dir.path("a") + "/brick-wall.prj'."))
	    << a.err;
	EXPECT_TRUE(before == snapshot(results));
}

TEST(SolverProgram, ContinuedRunGoesOnOverWhatMayChange) {
	struct Row {
		const char* name;
		std::function<void(const std::string& folder)> change;
		const char* warning; // empty: none of the restart checks
	};
	const auto project = [](const std::string& from, const std::string& to) {
		return [from, to](const std::string& folder) { replaceInFile(folder + "/brick-wall.prj", from, to); };
	};
	const std::vector<Row> rows = {
	    {"DURATION lengthened", [](const std::string&) {}, ""},
	    {"REL_TOL changed", project("REL_TOL                = 1e-05", "REL_TOL                = 1e-04"), ""},
	    {"boundary coefficient changed", project("EXCOEFF                = 17 W/m2K", "EXCOEFF                = 20 W/m2K"),
	     ""},
	    {"material renamed in the project",
	     [](const std::string& folder) {
		     for (int i = 0; i < 2; ++i)
			     replaceInFile(folder + "/brick-wall.prj", "= Solid clay brick\n", "= Brick\n");
	     },
	     "The material 'Solid clay brick' of the restart file is named 'Brick' in the project now."},
	    {"restart file of an earlier version",
	     [](const std::string& folder) {
		     changeFile(folder + "/" + BRICK_WALL_RESULTS + "/restart.txt", [](std::string& t) {
			     t.erase(t.find("MODEL_GEOMETRY"));
		     });
	     },
	     "is of an earlier version: that its state belongs to this run goes unchecked for the project and "
	     "result folder it belongs to, the geometry type, the cell widths, the materials of the elements, the "
	     "balance equations and START_TIME."},
	    // earlier versions read "0 d" as 0 s too: their state has this start
	    {"restart file of an earlier version, START_TIME with a unit read alike",
	     [](const std::string& folder) {
		     changeFile(folder + "/" + BRICK_WALL_RESULTS + "/restart.txt", [](std::string& t) {
			     t.erase(t.find("MODEL_GEOMETRY"));
		     });
		     replaceInFile(folder + "/brick-wall.prj", "START_TIME               = 0\n",
		                   "START_TIME               = 0 d\n");
	     },
	     "is of an earlier version: that its state belongs to this run goes unchecked for the project and "
	     "result folder it belongs to, the geometry type, the cell widths, the materials of the elements, the "
	     "balance equations and START_TIME."},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		TempDir dir;
		finishedBrickWall(dir);
		setDuration(dir.path("brick-wall.prj"), "2 d", "4 d");
		r.change(dir.path().str());
		const ProgramRun run = runSolver(dir, {"-r", "brick-wall.prj"});
		EXPECT_EQ(0, run.exitCode) << run.out << run.err;
		if (*r.warning != '\0')
			EXPECT_TRUE(contains(run.out + run.err, r.warning)) << run.out << run.err;
		else
			EXPECT_FALSE(contains(run.out + run.err, "was written by the project") ||
			             contains(run.out + run.err, "of an earlier version"))
			    << run.out << run.err;
		EXPECT_EQ(96u, readResult(dir.path(BRICK_WALL_RESULTS + "/temperature_profile.out")).m_timePoints.size() - 1);
	}

	// A project folder copied with its results continues in the copy, after
	// a warning naming both project files; through a link to its folder it
	// is the same project.
	TempDir finished;
	finishedBrickWall(finished);
	TempDir copy;
	fs::copy(finished.path().str(), copy.path("copied"), fs::copy_options::recursive);
	setDuration(copy.path("copied/brick-wall.prj"), "2 d", "4 d");
	const ProgramRun copied = runSolver(copy, {"-r", "copied/brick-wall.prj"});
	EXPECT_EQ(0, copied.exitCode) << copied.out << copied.err;
	EXPECT_TRUE(contains(copied.out + copied.err, "was written by the project '" + finished.path().str() +
	                                                  "/brick-wall.prj' (result folder '" + finished.path().str() +
	                                                  "/brick-wall.results'); this run's project is '" +
	                                                  copy.path("copied") + "/brick-wall.prj'"))
	    << copied.out << copied.err;
	fs::create_directory_symlink(copy.path("copied"), copy.path("link"));
	setDuration(copy.path("copied/brick-wall.prj"), "4 d", "5 d");
	const ProgramRun linked = runSolver(copy, {"-r", copy.path("link") + "/brick-wall.prj"});
	EXPECT_EQ(0, linked.exitCode) << linked.out << linked.err;
	EXPECT_FALSE(contains(linked.out + linked.err, "was written by the project")) << linked.out << linked.err;
}

// Names and paths in a result file's header are no part of its structure.
TEST(SolverProgram, StoppedRunWithHeaderWordsInNamesContinues) {
	TempDir dir;
	const std::string folder = dir.path("a SIDES = b");
	copyBrickWall(folder, "20 d");
	replaceInFile(folder + "/materials/solid_brick_101.m6", "NAME                     = en:Solid clay brick, example",
	              "NAME                     = en:Brick ELEMENTS = 7");
	const std::string results = folder + "/" + BRICK_WALL_RESULTS;
	runUpTo(dir, "333 h", "20 d", "a SIDES = b/brick-wall.prj");
	ASSERT_TRUE(contains(readFile(results + "/temperature_profile.out"), "Brick ELEMENTS = 7"));
	const ProgramRun continued = runSolver(dir, {"-v0", "-r", "a SIDES = b/brick-wall.prj"});
	EXPECT_EQ(0, continued.exitCode) << continued.out << continued.err;
	EXPECT_EQ(20u * 24, readResult(results + "/temperature_profile.out").m_timePoints.size() - 1);
}

// Short options combine: "-tr" is "-t -r", never a "-t" that replaces results.
TEST(SolverProgram, CombinedShortOptionsSetEachFlag) {
	// after a finished run: the restart time lies at the end
	TempDir finished;
	finishedBrickWall(finished);
	const std::string results = finished.path(BRICK_WALL_RESULTS);
	const auto before = snapshot(results);
	const ProgramRun atEnd = runSolver(finished, {"-v0", "-tr", "brick-wall.prj"});
	EXPECT_EQ(1, atEnd.exitCode) << atEnd.out << atEnd.err;
	EXPECT_TRUE(contains(atEnd.err, "Restart time 172800 s lies outside the simulation")) << atEnd.err;
	EXPECT_TRUE(before == snapshot(results));

	// after a stopped run: "-tr" cuts what "-t -r" cuts, and "-restart"
	// continues it
	TempDir stopped;
	stoppedBrickWall(stopped, "20 d");
	std::map<std::string, std::string> cut;
	for (const std::vector<std::string>& options :
	     {std::vector<std::string>{"-tr"}, {"-rt"}, {"-t", "-r"}}) {
		SCOPED_TRACE(options.front());
		TempDir dir;
		fs::copy(stopped.path().str(), dir.path().str(), fs::copy_options::recursive);
		std::vector<std::string> args = {"-v0"};
		args.insert(args.end(), options.begin(), options.end());
		args.push_back("brick-wall.prj");
		const ProgramRun run = runSolver(dir, args);
		EXPECT_EQ(0, run.exitCode) << run.out << run.err;
		const auto after = snapshot(dir.path(BRICK_WALL_RESULTS));
		EXPECT_TRUE(after.count("restart.txt") == 1);
		if (cut.empty())
			cut = after;
		else
			EXPECT_TRUE(cut == after);
	}
	const ProgramRun restart =
	    runSolver(stopped, {"-v0", "-restart", "-closeonexit", "-disableheaders", "brick-wall.prj"});
	EXPECT_EQ(0, restart.exitCode) << restart.out << restart.err;
	EXPECT_EQ(20u * 24, readResult(stopped.path(BRICK_WALL_RESULTS + "/temperature_profile.out")).m_timePoints.size() - 1);
}

// An argument of one minus and an option letter that says more than the
// letter is a wrong command line: taken by its letter it would cut ("-t")
// or replace ("-v0r" as "-v0") a stopped run's results. Nothing is read or
// touched, not even the log. What users write for the options still acts.
TEST(SolverProgram, OptionThatSaysMoreThanItsLetterEndsBeforeAnythingIsTouched) {
	TempDir stopped;
	stoppedBrickWall(stopped, "20 d");
	const std::string log = "brick-wall.prj.output";
	const std::vector<std::vector<std::string>> wrong = {
	    {"-trv0"}, {"-tR"},  {"-t-r"}, {"-trq"}, {"-tq"}, {"-v0r"},
	    {"-v0tr"}, {"-v3x"}, {"-tri"}, {"-rv0"}, {"-xyz"}, {"-r", "-tq"},
	};
	for (const std::vector<std::string>& options : wrong) {
		std::vector<std::string> args = options;
		args.push_back("brick-wall.prj");
		SCOPED_TRACE(options.back());
		TempDir dir;
		fs::copy(stopped.path().str(), dir.path().str(), fs::copy_options::recursive);
		const auto before = snapshot(dir.path(BRICK_WALL_RESULTS));
		const std::string logBefore = readFile(dir.path(log));
		const ProgramRun run = runSolver(dir, args);
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_EQ(0u, run.out.find("\nCommand line options generally supported by Zorivan solvers\n")) << run.out;
		EXPECT_TRUE(contains(run.out, "Syntax: solver [options] <projectfile>\n")) << run.out;
		EXPECT_TRUE(contains(run.err, "\nWrong or missing command line options!\n")) << run.err;
		EXPECT_TRUE(before == snapshot(dir.path(BRICK_WALL_RESULTS)));
		EXPECT_EQ(logBefore, readFile(dir.path(log)));
	}

	// the options as users write them act as they did
	enum Outcome { CUT_BACK, CONTINUED, RUN_ANEW };
	struct Row {
		std::vector<std::string> options;
		Outcome outcome;
	};
	const Row rows[] = {
	    {{"-tr"}, CUT_BACK},          {{"-rt"}, CUT_BACK},     {{"-t", "-r", "-v0"}, CUT_BACK},
	    {{"-restart"}, CONTINUED},    {{"--restart"}, CONTINUED}, {{"-v0", "-r"}, CONTINUED},
	    {{"-q", "-r"}, CONTINUED},    {{"-closeonexit"}, RUN_ANEW},
	};
	const std::string profile = BRICK_WALL_RESULTS + "/temperature_profile.out";
	const std::string stoppedProfile = readFile(stopped.path(profile));
	for (const Row& r : rows) {
		std::vector<std::string> args = r.options;
		args.push_back("brick-wall.prj");
		std::string line;
		for (const std::string& a : args)
			line += a + " ";
		SCOPED_TRACE(line);
		TempDir dir;
		fs::copy(stopped.path().str(), dir.path().str(), fs::copy_options::recursive);
		const ProgramRun run = runSolver(dir, args);
		EXPECT_EQ(0, run.exitCode) << run.out << run.err;
		const std::string text = readFile(dir.path(profile));
		const bool continuedLog = contains(readFile(dir.path(log)), "\n----------- continued -------------\n");
		switch (r.outcome) {
		case CUT_BACK:
			// checked and cut back to the restart time, which is its end,
			// and halted after the initialisation
			EXPECT_FALSE(contains(run.out, "Simulation finished after")) << run.out;
			EXPECT_EQ(stoppedProfile, text);
			EXPECT_TRUE(fs::exists(dir.path(BRICK_WALL_RESULTS + "/restart.txt")));
			EXPECT_TRUE(continuedLog);
			break;
		case CONTINUED:
			EXPECT_EQ(0u, text.find(stoppedProfile));
			EXPECT_EQ(20u * 24 + 1, readResult(dir.path(profile)).m_timePoints.size());
			EXPECT_TRUE(continuedLog);
			break;
		case RUN_ANEW:
			EXPECT_EQ(20u * 24 + 1, readResult(dir.path(profile)).m_timePoints.size());
			EXPECT_FALSE(continuedLog);
			break;
		}
	}
}

// The end of the 15.5-hour run lies between two hourly means: its row is cut
// by the longer run, which goes on from the state of the row at 15 h, so no
// half hour of the sun is lost.
TEST(SolverProgram, FinishedRunLengthenedOffTheGridOfATimeMeanLosesNoPartOfIt) {
	TempDir whole;
	brickWallWithHourlySunMean(whole, "2 d");
	ASSERT_EQ(0, runSolver(whole, {"-v0", "brick-wall.prj"}).exitCode);
	const Zorivan5OutputData reference = readResult(whole.path(BRICK_WALL_RESULTS + "/sun_hourly.out"));
	ASSERT_EQ(48u, reference.m_timePoints.size());

	TempDir dir;
	lengthenedSunMeanRun(dir);
	const std::string results = dir.path(BRICK_WALL_RESULTS);
	const std::string restart = readFile(results + "/restart.txt");
	// the state of the row at 15 h, then the one of the end at 15.5 h
	const std::size_t onGrid = lineNumberOf(restart, "TIME_MEAN 54000 1 ");
	const std::size_t end = lineNumberOf(restart, "TIME_MEAN 55800 1 ");
	EXPECT_GT(onGrid, 0u) << restart;
	EXPECT_EQ(onGrid + 1, end) << restart;

	const ProgramRun continued = runSolver(dir, {"-v0", "-r", "brick-wall.prj"});
	ASSERT_EQ(0, continued.exitCode) << continued.out << continued.err;
	const Zorivan5OutputData means = readResult(results + "/sun_hourly.out");
	ASSERT_EQ(reference.m_timePoints, means.m_timePoints);
	double peak = 0;
	for (const std::vector<double>& row : reference.m_values)
		peak = std::max(peak, std::fabs(row[0]));
	ASSERT_GT(peak, 50); // January days on a west facade
	double largest = 0;
	for (std::size_t k = 0; k < means.m_values.size(); ++k) {
		const double a = reference.m_values[k][0];
		const double b = means.m_values[k][0];
		if (std::fabs(a) > 1)
			largest = std::max(largest, std::fabs(b / a - 1));
		// at night the mean is the integrator's noise around 0, some mW/m2
		EXPECT_NEAR(a, b, 1e-3 * std::fabs(a) + 1e-4 * peak) << "hour " << means.m_timePoints[k];
	}
	std::cout << "Sun mean at hour 16: " << means.m_values[15][0] << " W/m2 continued, "
	          << reference.m_values[15][0] << " W/m2 uninterrupted; largest deviation of a row "
	          << 100 * largest << " %\n";
}

// A restart file holds only what a run writes: an edited one is refused
// naming its line, and nothing is cut; the file as the run wrote it
// continues.
TEST(SolverProgram, HandEditedRestartFilesAreRefusedNamingTheLine) {
	TempDir written;
	lengthenedSunMeanRun(written);
	const std::string restart = readFile(written.path(BRICK_WALL_RESULTS + "/restart.txt"));
	const std::string temperatureLine = lineOf(restart, "RESULT_FILE 0 ");
	const std::string meanLine = lineOf(restart, "TIME_MEAN 54000 1 ");
	ASSERT_FALSE(temperatureLine.empty());
	ASSERT_FALSE(meanLine.empty());
	auto replaced = [&restart](const std::string& from, const std::string& to) {
		std::string text = restart;
		text.replace(text.find(from), from.size(), to);
		return text;
	};
	const std::string meanNumbers = meanLine.substr(std::string("TIME_MEAN 54000 1 ").size());
	struct Row {
		const char* name;
		std::string text;
		std::string message; ///< empty: continues
	};
	const std::size_t meanAt = lineNumberOf(restart, "TIME_MEAN 54000 1 ");
	const std::size_t resultAt = lineNumberOf(restart, "RESULT_FILE 0 ");
	const std::size_t lines = lineNumberOf(restart + "END", "END");
	const std::string runEndLine = lineOf(restart, "RUN_END ");
	ASSERT_EQ("RUN_END 55800", runEndLine);
	const std::size_t runEndAt = lineNumberOf(restart, "RUN_END ");
	const std::vector<Row> rows = {
	    {"as the run wrote it", restart, ""},
	    // its end, where every file's last row lies, stands for the run's end
	    {"without the run's end, as earlier versions wrote it", replaced(runEndLine + "\n", ""), ""},
	    {"a run's end before any run's", replaced(runEndLine, "RUN_END -5"),
	     "Line " + std::to_string(runEndAt) + " (run end) holds the time -5 s"},
	    {"a keyword line twice", restart + temperatureLine + "\n",
	     "Line " + std::to_string(lines) + " repeats the RESULT_FILE line " + std::to_string(resultAt)},
	    {"a time mean between output times", replaced("TIME_MEAN 54000 1 ", "TIME_MEAN 52200 1 "),
	     "Line " + std::to_string(meanAt) + " (time mean) holds the time 52200 s"},
	    {"a restart time that is no output time", replaced("55800.000\n", "55800.500\n"),
	     "Line 1 holds the restart time 55800.5 s"},
	    {"a result file's time after its first rows", replaced(temperatureLine, "RESULT_FILE 36000 " +
	                                                                              temperatureLine.substr(14)),
	     "Line " + std::to_string(resultAt) + " (result file) holds the time 36000 s"},
	    {"a count of -1", replaced(meanLine, "TIME_MEAN 54000 -1 " + meanNumbers),
	     "Line " + std::to_string(meanAt) + " (time mean) holds the count '-1'"},
	    {"a fractional count", replaced(meanLine, "TIME_MEAN 54000 0.5 " + meanNumbers),
	     "Line " + std::to_string(meanAt) + " (time mean) holds the count '0.5'"},
	    {"a count beyond any model", replaced(meanLine, "TIME_MEAN 54000 99999999999999999999 " + meanNumbers),
	     "Line " + std::to_string(meanAt) +
	         " (time mean) holds the count '99999999999999999999', not a whole number from 0 to 999999999"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		TempDir dir;
		fs::copy(written.path().str(), dir.path().str(), fs::copy_options::recursive);
		const std::string results = dir.path(BRICK_WALL_RESULTS);
		std::ofstream(results + "/restart.txt", std::ios::trunc) << row.text;
		const auto before = snapshot(results);
		const ProgramRun run = runSolver(dir, {"-v0", "-r", "brick-wall.prj"});
		if (row.message.empty()) {
			EXPECT_EQ(0, run.exitCode) << run.out << run.err;
			continue;
		}
		EXPECT_EQ(1, run.exitCode) << run.out << run.err;
		EXPECT_TRUE(contains(run.err, "Error reading restart file! " + row.message)) << run.err;
		EXPECT_TRUE(before == snapshot(results));
	}
}

// The air model's field and its update times go on from the restart file:
// the field is not computed anew at the restart time, and its updates keep
// their times. The indoor air pressure swings by 200 Pa, so that the air
// flow through the wall carries moisture and a field of another time gives
// other flows until the next update. Without its air lines the file still
// continues, after a warning that the default verbosity shows.
namespace {

/// The example with air flow: the outdoor pressure constant, the indoor one
/// swinging by 200 Pa with a period of 3 h; the field updated every hour.
void brickWallWithSwingingIndoorPressure(const TempDir& dir, const std::string& days) {
	copyBrickWall(dir, days);
	const std::string project = dir.path("brick-wall.prj");
	replaceInFile(project, "BALANCE_EQUATIONS        = ENERGY MOISTURE",
	              "BALANCE_EQUATIONS        = ENERGY MOISTURE AIR\n    PRESSURE_UPDATE_INTERVAL = 1 h");
	addOutdoorAirPressure(project);
	replaceInFile(project, "  [BOUNDARY_CONDITIONS]\n",
	              "    [CLIMATE_COND]\n      TYPE = GASPRESS\n      NAME = Indoor pressure\n"
	              "      KIND = SINUS\n      MEANVALUE = 101335 Pa\n      AMPLITUDE1 = 200 Pa\n"
	              "      OSCPERIOD1 = 3 h\n      PHASESHIFT1 = 0 s\n"
	              "  [BOUNDARY_CONDITIONS]\n"
	              "    [BOUND_COND]\n      TYPE = AIRPRESS\n      NAME = Inside air\n      KIND = EXCHANGE\n"
	              "      EXCOEFF = 1e-05 s/m\n      TEMPER = Indoor temperature\n"
	              "      RELHUM = Indoor humidity\n      GASPRESS = Indoor pressure\n");
	std::ofstream(project, std::ios::app) << "\n  [SELECTION]\n    TYPE = BOUNDARYCOND\n    RANGE = 22 0 22 0\n"
	                                         "    NAME = Inside air\n    LOCATION = RIGHT\n";
}

/// The largest difference between the rows of two result files with the
/// same output times.
double largestDifference(const std::string& a, const std::string& b) {
	const Zorivan5OutputData x = readResult(a);
	const Zorivan5OutputData y = readResult(b);
	EXPECT_EQ(x.m_timePoints, y.m_timePoints) << a;
	if (x.m_values.size() != y.m_values.size())
		return 1e300;
	double largest = 0;
	for (std::size_t k = 0; k < x.m_values.size(); ++k)
		for (std::size_t i = 0; i < x.m_values[k].size() && i < y.m_values[k].size(); ++i)
			largest = std::max(largest, std::fabs(x.m_values[k][i] - y.m_values[k][i]));
	return largest;
}

} // namespace

TEST(SolverProgram, AirFlowRunStoppedAndContinuedEqualsTheUninterruptedOne) {
	TempDir whole;
	brickWallWithSwingingIndoorPressure(whole, "2 d");
	ASSERT_EQ(0, runSolver(whole, {"-v0", "brick-wall.prj"}).exitCode);
	const std::string wholeResults = whole.path(BRICK_WALL_RESULTS);
	// the air flow matters: the side flows of the last field are not all 0
	const std::string wholeRestart = readFile(wholeResults + "/restart.txt");
	std::istringstream flows(lineOf(wholeRestart, "SIDE_AIR_FLOW ").substr(14));
	double largestFlow = 0;
	for (double g = 0; flows >> g;)
		largestFlow = std::max(largestFlow, std::fabs(g));
	EXPECT_GT(largestFlow, 1e-7) << lineOf(wholeRestart, "SIDE_AIR_FLOW ");

	TempDir first;
	brickWallWithSwingingIndoorPressure(first, "1 d");
	ASSERT_EQ(0, runSolver(first, {"-v0", "brick-wall.prj"}).exitCode);
	setDuration(first.path("brick-wall.prj"), "1 d", "2 d");
	const std::string restart = readFile(first.path(BRICK_WALL_RESULTS + "/restart.txt"));
	const std::string update = lineOf(restart, "AIR_MODEL_UPDATE ");
	ASSERT_FALSE(update.empty()) << restart;
	// the next update after the last one before the end, not at the end
	EXPECT_GT(std::stod(update.substr(17)), 86400) << update;
	ASSERT_FALSE(lineOf(restart, "GAS_PRESSURE ").empty());
	ASSERT_FALSE(lineOf(restart, "SIDE_AIR_FLOW ").empty());
	std::string withoutAir = restart;
	for (const char* keyword : {"AIR_MODEL_UPDATE ", "GAS_PRESSURE ", "SIDE_AIR_FLOW "}) {
		const std::string line = lineOf(withoutAir, keyword);
		withoutAir.erase(withoutAir.find(line), line.size() + 1);
	}

	const std::string WARNING = "Restart file holds no state of the air model";
	struct Row {
		const char* name;
		std::string restart;
		bool warned;
		double bound; ///< [% RH], largest deviation of a humidity from the uninterrupted run
	};
	// Restored, the continued run follows the uninterrupted one to some
	// thousandths of a % RH (0.005); a field computed anew at the restart
	// time, and updates an hour apart from then on, sample the swing at
	// other times and leave some hundredths (0.05).
	const std::vector<Row> rows = {
	    {"as the run wrote it", restart, false, 0.02},
	    {"without the air lines", withoutAir, true, 1},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		TempDir dir;
		fs::copy(first.path().str(), dir.path().str(), fs::copy_options::recursive);
		const std::string results = dir.path(BRICK_WALL_RESULTS);
		std::ofstream(results + "/restart.txt", std::ios::binary | std::ios::trunc) << row.restart;
		// the default verbosity, which shows the warning
		const ProgramRun continued = runSolver(dir, {"-r", "brick-wall.prj"});
		ASSERT_EQ(0, continued.exitCode) << continued.out << continued.err;
		EXPECT_EQ(row.warned, contains(continued.out + continued.err, WARNING)) << continued.out << continued.err;

		const double temperature = largestDifference(wholeResults + "/temperature_profile.out",
		                                             results + "/temperature_profile.out");
		const double humidity =
		    largestDifference(wholeResults + "/humidity_profile.out", results + "/humidity_profile.out");
		std::cout << row.name << ": largest deviation from the uninterrupted run " << temperature << " K, "
		          << humidity << " % RH\n";
		EXPECT_LT(temperature, 0.02);
		EXPECT_LT(humidity, row.bound);
	}
}

namespace {

/// The example run for `duration`, with the sun on the facade as hourly,
/// 7-hourly and daily means, and three grids that give no row at an end off
/// the hourly grid: one that ends at 50 h, one whose first output is at
/// 20 h, and one whose 2-hourly first interval outlasts a day. With
/// `daily`, every output is daily and the sun's mean the daily one alone:
/// a run lengthened inside a day has no output time but its end.
void chainWall(const TempDir& dir, const std::string& duration, bool daily = false) {
	copyBrickWall(dir, duration);
	const std::string project = dir.path("brick-wall.prj");
	std::string grids = "    [OUTPUT_GRID]\n      NAME = daily\n      INTERVAL = 0 d 1 d\n";
	std::vector<std::string> files = {"sun_daily.out daily"};
	if (daily)
		replaceInFile(project, "INTERVAL               = 0 d 1 h", "INTERVAL               = 0 d 1 d");
	else {
		grids += "    [OUTPUT_GRID]\n      NAME = 7-hourly\n      INTERVAL = 0 d 7 h\n"
		         "    [OUTPUT_GRID]\n      NAME = ends\n      INTERVAL = 50 h 1 h\n"
		         "    [OUTPUT_GRID]\n      NAME = late\n      INTERVAL = 20 h 0 h\n      INTERVAL = 0 d 1 h\n"
		         "    [OUTPUT_GRID]\n      NAME = outlasting\n      INTERVAL = 1 d 2 h\n      INTERVAL = 0 d 1 d\n";
		files.insert(files.end(), {"sun_hourly.out hourly", "sun_7h.out 7-hourly", "sun_2h.out outlasting"});
	}
	replaceInFile(project, "  [FORMATS]\n",
	              grids + "\n  [FORMATS]\n    [OUTPUT_FORMAT]\n      NAME = sun mean\n      TYPE = FLUX\n"
	                      "      FLUX_TYPE = SHWRAD\n      SPACE_TYPE = SINGLE\n      TIME_TYPE = MEAN\n"
	                      "      TIME_UNIT = h\n      VALUE_UNIT = W/m2\n");
	std::string fileBlocks, selections;
	for (const std::string& file : files) {
		const std::string name = file.substr(0, file.find(' '));
		fileBlocks += "    [OUTPUT_FILE]\n      NAME = " + name + "\n      OUTPUT_GRID = " +
		              file.substr(file.find(' ') + 1) + "\n      OUTPUT_FORMAT = sun mean\n";
		selections += "\n  [SELECTION]\n    TYPE = FLUXOUTPUT\n    RANGE = 0 0 0 0\n    NAME = " + name +
		              "\n    LOCATION = LEFT\n";
	}
	if (!daily) {
		fileBlocks += "    [OUTPUT_FILE]\n      NAME = temperature_ends.out\n      OUTPUT_GRID = ends\n"
		              "      OUTPUT_FORMAT = temperature profile\n"
		              "    [OUTPUT_FILE]\n      NAME = heat_flux_late.out\n      OUTPUT_GRID = late\n"
		              "      OUTPUT_FORMAT = heat flux\n";
		selections += "\n  [SELECTION]\n    TYPE = FIELDOUTPUT\n    RANGE = 0 0 22 0\n    NAME = temperature_ends.out\n"
		              "\n  [SELECTION]\n    TYPE = FLUXOUTPUT\n    RANGE = 22 0 22 0\n    NAME = heat_flux_late.out\n"
		              "    LOCATION = RIGHT\n";
	}
	replaceInFile(project, "  [FILES]\n", "  [FILES]\n" + fileBlocks);
	std::ofstream(project, std::ios::app) << selections;
}


/// The largest difference of each value of each result file (by name)
/// between two result folders; the files must hold the same output times.
std::map<std::string, double> largestDifferences(const std::string& a, const std::string& b) {
	std::map<std::string, double> largest;
	for (const std::string& name : resultFileNames(a)) {
		largest[name] = largestDifference(a + "/" + name, b + "/" + name);
	}
	return largest;
}

/// An uninterrupted run of chainWall and, per result file, how far a
/// continued run's values may lie from it: five times the solver's own
/// spread, the largest difference from the same run with REL_TOL 1 % lower
/// (some W/m2 for an hourly mean of the sun, hundredths of a kelvin). A
/// mean from zeros (300 against 14 W/m2) or one that lost half an hour of
/// the sun (7 against 14) lies far outside.
struct UninterruptedRun {
	TempDir dir, lowerTolerance;
	std::map<std::string, double> bound;
	std::string results() const { return dir.path(BRICK_WALL_RESULTS); }
};

std::unique_ptr<UninterruptedRun> uninterruptedChainWall(const std::string& duration, bool daily) {
	std::unique_ptr<UninterruptedRun> run(new UninterruptedRun);
	chainWall(run->dir, duration, daily);
	chainWall(run->lowerTolerance, duration, daily);
	replaceInFile(run->lowerTolerance.path("brick-wall.prj"), "REL_TOL                = 1e-05",
	              "REL_TOL                = 0.99e-05");
	for (const TempDir* dir : {&run->dir, &run->lowerTolerance}) {
		const ProgramRun solved = runSolver(*dir, {"-v0", "brick-wall.prj"});
		EXPECT_EQ(0, solved.exitCode) << solved.out << solved.err;
	}
	run->bound = largestDifferences(run->results(), run->lowerTolerance.path(BRICK_WALL_RESULTS));
	for (auto& file : run->bound)
		file.second = std::max(5 * file.second, 1e-9);
	return run;
}

/// The result files of `results` against those of the uninterrupted run:
/// the same files, every output time once, and each value within the
/// file's bound.
void expectUninterrupted(const UninterruptedRun& reference, const std::string& results) {
	const std::vector<std::string> names = resultFileNames(reference.results());
	ASSERT_EQ(names, resultFileNames(results));
	for (const std::string& name : names) {
		SCOPED_TRACE(name);
		const Zorivan5OutputData a = readResult(reference.results() + "/" + name);
		const Zorivan5OutputData b = readResult(results + "/" + name);
		ASSERT_EQ(a.m_timePoints, b.m_timePoints);
		ASSERT_EQ(a.m_values.size(), b.m_values.size());
		const double bound = reference.bound.at(name);
		for (std::size_t k = 0; k < a.m_values.size(); ++k) {
			ASSERT_EQ(a.m_values[k].size(), b.m_values[k].size());
			for (std::size_t i = 0; i < a.m_values[k].size(); ++i)
				EXPECT_NEAR(a.m_values[k][i], b.m_values[k][i], bound)
				    << "at " << a.m_timePoints[k] << " h, value " << i + 1;
		}
	}
}

/// A text result file with the rows after `hours` removed.
void keepRowsUpTo(const std::string& path, double hours) {
	changeFile(path, [hours](std::string& bytes) {
		const std::size_t header = bytes.rfind("\n\n");
		ASSERT_NE(std::string::npos, header);
		std::size_t at = header + 2;
		while (at < bytes.size() && std::strtod(bytes.c_str() + at, nullptr) <= hours + 1e-9)
			at = bytes.find('\n', at) + 1;
		bytes.erase(at);
	});
}

/// The time [h] of a text result file's last row; -1 without rows.
double lastRowHours(const std::string& path) {
	const std::string bytes = readFile(path);
	const std::size_t header = bytes.rfind("\n\n");
	if (header == std::string::npos || header + 2 >= bytes.size())
		return -1;
	const std::size_t at = bytes.rfind('\n', bytes.size() - 2);
	return std::strtod(bytes.c_str() + (at == std::string::npos ? 0 : at + 1), nullptr);
}

/// A wall of wet clay brick frozen at -10 C that thaws from both faces:
/// heat, moisture and ice, with the ice volume ratio on the hourly grid.
std::string thawingWall(const std::string& duration) {
	solver_test::WallProject wall;
	wall.nx = 6;
	wall.dx = 0.03;
	wall.duration = duration;
	wall.outputStep = "1 h";
	wall.maxStep = "10 min";
	wall.initialMoistureType = "MSTCONT";
	wall.initialMoisture = "0.2 m3/m3";
	std::string text = wall.text();
	auto replace = [&text](const std::string& from, const std::string& to) {
		text.replace(text.find(from), from.size(), to);
	};
	replace("BALANCE_EQUATIONS = ENERGY MOISTURE", "BALANCE_EQUATIONS = ENERGY MOISTURE ICE");
	replace("TYPE = TEMPER\n      VALUE = 15 C", "TYPE = TEMPER\n      VALUE = -10 C");
	replace("  [FILES]\n", "    [OUTPUT_FORMAT]\n      NAME = ice\n      TYPE = FIELD\n"
	                       "      FIELD_TYPE = ICE_VOLUME_RATIO\n      SPACE_TYPE = SINGLE\n      TIME_TYPE = NONE\n"
	                       "      TIME_UNIT = h\n      VALUE_UNIT = ---\n  [FILES]\n"
	                       "    [OUTPUT_FILE]\n      NAME = ice.out\n      OUTPUT_GRID = grid\n"
	                       "      OUTPUT_FORMAT = ice\n");
	return text + solver_test::WallProject::selection("FIELDOUTPUT", 0, 0, 5, 0, "ice.out");
}

/// The restart file's line that begins with `keyword` with its first value
/// replaced.
std::string withFirstValue(const std::string& restart, const std::string& keyword, const std::string& value) {
	const std::size_t at = keyword.empty() ? restart.find('\n') + 1 : restart.find("\n" + keyword + " ") + 1;
	const std::size_t begin = keyword.empty() ? at : at + keyword.size() + 1;
	const std::size_t end = restart.find_first_of(" \n", begin);
	return restart.substr(0, begin) + value + restart.substr(end);
}

} // namespace

// Whatever chain of stops, lengthenings and continuations leads to the end,
// the results are those of the uninterrupted run: the state a run leaves
// (finished off the output grid, its rows cut, or with rows of a killed
// continuation after it) is continued as the first "-r" continued it, and a
// time mean goes on from what "-r" restored.
TEST(SolverProgram, EveryChainOfContinuationsEqualsTheUninterruptedRun) {
	std::map<std::string, std::unique_ptr<UninterruptedRun>> whole;
	const auto uninterrupted = [&whole](const std::string& duration, bool daily) -> const UninterruptedRun& {
		std::unique_ptr<UninterruptedRun>& run = whole[duration + (daily ? " daily" : "")];
		if (!run)
			run = uninterruptedChainWall(duration, daily);
		return *run;
	};
	const auto killedBetweenCuts = [](const std::string& results) {
		// the files are cut in their order: the first two lost the row at
		// the end of the finished run, the others still hold it
		for (const char* name : {"temperature_profile.out", "humidity_profile.out"}) {
			ASSERT_EQ(15.5, lastRowHours(results + "/" + name)) << name;
			keepRowsUpTo(results + "/" + name, 15);
		}
		ASSERT_EQ(15.5, lastRowHours(results + "/moisture_content.out"));
	};
	const auto killedInItsFirstSecond = [&uninterrupted](const std::string& results) {
		// every file cut at the restart time, then rows up to hour 30
		// appended; the restart file still the finished run's
		const std::string rows = uninterrupted("2 d", false).results();
		for (const std::string& name : resultFileNames(rows)) {
			fs::copy_file(rows + "/" + name, results + "/" + name, fs::copy_options::overwrite_existing);
			keepRowsUpTo(results + "/" + name, 30);
		}
	};
	struct Step {
		std::string duration;
		/// The command-line options; none: `state` lays out what a kill leaves.
		std::vector<std::string> options;
		std::function<void(const std::string& results)> state;
	};
	const std::vector<Step> NONE;
	struct Row {
		const char* name;
		std::vector<Step> steps; ///< the first a plain run
		std::string whole;       ///< DURATION of the uninterrupted run
		bool daily;              ///< chainWall's daily outputs
	};
	const std::vector<std::string> R = {"-r"};
	const std::vector<Row> rows = {
	    {"15 h, then -r to 15.5 h and to 2 d", {{"15 h", {}, {}}, {"15.5 h", R, {}}, {"2 d", R, {}}}, "2 d", false},
	    {"3 d, then -r to 3.5 d and to 6 d", {{"3 d", {}, {}}, {"3.5 d", R, {}}, {"6 d", R, {}}}, "6 d", true},
	    {"15.5 h lengthened, -t -r, then -r twice",
	     {{"15.5 h", {}, {}}, {"2 d", {"-t", "-r"}, {}}, {"1 d", R, {}}, {"2 d", R, {}}},
	     "2 d", false},
	    {"15.5 h lengthened, -tr, then -r", {{"15.5 h", {}, {}}, {"2 d", {"-tr"}, {}}, {"2 d", R, {}}}, "2 d", false},
	    {"15.5 h lengthened, -r killed between the cuts of two files, then -r",
	     {{"15.5 h", {}, {}}, {"2 d", {}, killedBetweenCuts}, {"2 d", R, {}}},
	     "2 d", false},
	    {"15.5 h lengthened, -r killed in its first second with rows up to hour 30, then -r",
	     {{"15.5 h", {}, {}}, {"2 d", {}, killedInItsFirstSecond}, {"2 d", R, {}}},
	     "2 d", false},
	    {"15.5 h with a grid that ends at 2 d 2 h, lengthened to 3 d", {{"15.5 h", {}, {}}, {"3 d", R, {}}},
	     "3 d", false},
	};
	// a row that fails ends itself, not the table
	const auto chain = [&uninterrupted](const Row& row) {
		TempDir dir;
		chainWall(dir, row.steps.front().duration, row.daily);
		const std::string results = dir.path(BRICK_WALL_RESULTS);
		std::string duration = row.steps.front().duration;
		for (const Step& step : row.steps) {
			SCOPED_TRACE(step.duration);
			setDuration(dir.path("brick-wall.prj"), duration, step.duration);
			duration = step.duration;
			if (step.state) {
				step.state(results);
				continue;
			}
			std::vector<std::string> args = {"-v0"};
			args.insert(args.end(), step.options.begin(), step.options.end());
			args.push_back("brick-wall.prj");
			const ProgramRun run = runSolver(dir, args);
			ASSERT_EQ(0, run.exitCode) << run.out << run.err;
		}
		expectUninterrupted(uninterrupted(row.whole, row.daily), results);
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		chain(row);
	}
}

// A kill at any point of the restart writer leaves a folder that "-r"
// continues, and that a fresh run or its test replaces. The writer makes the
// new file under a temporary name, links the old one as the backup (the two
// names are then one file) and renames the new one into place; where links
// fail, it copies the old file to the backup. Each row lays out what a kill
// leaves at one point of a run at hour 20, whose previous restart file was
// written at hour 15 and the one before at hour 10.
TEST(SolverProgram, EveryStateAKillLeavesInTheRestartWriterIsContinued) {
	const std::unique_ptr<UninterruptedRun> whole = uninterruptedChainWall("2 d", false);
	std::map<std::string, std::string> restart; // by hour
	for (const char* hours : {"10 h", "15 h", "20 h"}) {
		TempDir dir;
		chainWall(dir, hours);
		const ProgramRun run = runSolver(dir, {"-v0", "brick-wall.prj"});
		ASSERT_EQ(0, run.exitCode) << run.out << run.err;
		restart[hours] = readFile(dir.path(BRICK_WALL_RESULTS + "/restart.txt"));
	}
	const auto half = [](const std::string& text) { return text.substr(0, text.size() / 2); };
	struct Row {
		const char* name;
		std::string file, backup, temporary; ///< empty: none
		bool linked;                         ///< the backup another name of the file
	};
	const std::vector<Row> rows = {
	    {"new file half-written beside the old", restart["15 h"], restart["10 h"], half(restart["20 h"]), false},
	    {"new file complete beside the old", restart["15 h"], restart["10 h"], restart["20 h"], false},
	    {"backup removed", restart["15 h"], "", restart["20 h"], false},
	    {"restart.txt and its backup one file", restart["15 h"], "", restart["20 h"], true},
	    {"new file in place", restart["20 h"], restart["15 h"], "", false},
	    {"backup copied in part where links fail", restart["15 h"], half(restart["15 h"]), restart["20 h"], false},
	};
	const auto layOut = [&whole](const TempDir& dir, const Row& row) {
		chainWall(dir, "2 d");
		const std::string results = dir.path(BRICK_WALL_RESULTS);
		fs::copy(whole->results(), results);
		// the rows of hour 20 are on disk before its restart file is written
		for (const std::string& name : resultFileNames(results))
			keepRowsUpTo(results + "/" + name, 20);
		std::ofstream(results + "/restart.txt") << row.file;
		if (row.linked)
			fs::create_hard_link(results + "/restart.txt", results + "/restart.txt.backup");
		else if (!row.backup.empty())
			std::ofstream(results + "/restart.txt.backup") << row.backup;
		if (!row.temporary.empty())
			std::ofstream(results + "/restart.txt.tmp") << row.temporary;
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		for (const std::vector<std::string>& options : {std::vector<std::string>{"-r"}, {}, {"-t"}}) {
			SCOPED_TRACE(options.empty() ? "fresh run" : options.front());
			TempDir dir;
			layOut(dir, row);
			std::vector<std::string> args = {"-v0"};
			args.insert(args.end(), options.begin(), options.end());
			args.push_back("brick-wall.prj");
			const ProgramRun run = runSolver(dir, args);
			EXPECT_EQ(0, run.exitCode) << run.out << run.err;
			if (options.empty() || options.front() == "-r")
				expectUninterrupted(*whole, dir.path(BRICK_WALL_RESULTS));
		}
	}
}

// Restart values are held to what a run writes. A state no run reaches (a
// temperature far above 1000 C, a billion freeze-thaw cycles) ends the run
// naming the line and touches nothing; a time that would keep a state stale
// (the freeze-thaw counters updated next only after 50000 s, the air field
// never again) is taken as the latest a run writes, so the rows go on as in
// the uninterrupted run. The files runs write continue, also those of the
// version that wrote the largest local errors.
TEST(SolverProgram, RestartValuesAreHeldToWhatARunWrites) {
	// ice: the thawing wall stopped at 7 h and lengthened to 14 h
	TempDir wholeIce;
	std::ofstream(wholeIce.path("wall.prj")) << thawingWall("14 h");
	ASSERT_EQ(0, runSolver(wholeIce, {"-v0", "wall.prj"}).exitCode);
	TempDir stoppedIce;
	std::ofstream(stoppedIce.path("wall.prj")) << thawingWall("7 h");
	ASSERT_EQ(0, runSolver(stoppedIce, {"-v0", "wall.prj"}).exitCode);
	std::ofstream(stoppedIce.path("wall.prj"), std::ios::trunc) << thawingWall("14 h");
	const std::string iceRestart = readFile(stoppedIce.path("wall.results/restart.txt"));
	// the ice thaws during the continued part, by more than a stale ratio
	// could stay within the bound of the comparison below (0.02, twice the
	// spread of the continued run)
	{
		const Zorivan5OutputData ice = readResult(wholeIce.path("wall.results/ice.out"));
		ASSERT_EQ(15u, ice.m_values.size());
		EXPECT_GT(ice.m_values[7][3], 0.1);
		EXPECT_LT(ice.m_values[13][3], ice.m_values[7][3] - 0.05);
	}

	// air flow: the example with a driven field stopped at 1 d and lengthened
	// to 2 d; a field never updated after the restart drifts from it by
	// far more than the bound below
	TempDir wholeAir;
	brickWallWithSwingingIndoorPressure(wholeAir, "2 d");
	ASSERT_EQ(0, runSolver(wholeAir, {"-v0", "brick-wall.prj"}).exitCode);
	TempDir stoppedAir;
	brickWallWithSwingingIndoorPressure(stoppedAir, "1 d");
	ASSERT_EQ(0, runSolver(stoppedAir, {"-v0", "brick-wall.prj"}).exitCode);
	setDuration(stoppedAir.path("brick-wall.prj"), "1 d", "2 d");
	const std::string airRestart = readFile(stoppedAir.path(BRICK_WALL_RESULTS + "/restart.txt"));

	// the lines of the largest local errors as the version that wrote them
	// put them before the model lines
	std::string maxErrors;
	{
		const std::string energies = lineOf(iceRestart.substr(iceRestart.find('\n') + 1), "");
		const std::size_t n = static_cast<std::size_t>(std::count(energies.begin(), energies.end(), ' '));
		for (const char* keyword : {"MAX_ERROR_ENERGY ", "MAX_ERROR_MOISTURE "}) {
			maxErrors += keyword;
			for (std::size_t e = 0; e < n; ++e)
				maxErrors += "1.2345e-05 ";
			maxErrors += '\n';
		}
	}
	std::string iceWithMaxErrors = iceRestart;
	iceWithMaxErrors.insert(iceWithMaxErrors.find("\nMODEL_GEOMETRY ") + 1, maxErrors);
	const std::string firstEnergy = lineOf(iceRestart.substr(iceRestart.find('\n') + 1), "");
	const std::string thousandfold =
	    ARX::FormatString("%1").arg(1000 * std::stod(firstEnergy.substr(0, firstEnergy.find(' '))), 0, 'f', 2).str();

	struct Row {
		const char* name;
		bool ice;
		std::string restart;
		std::string refusal; ///< a part of the message; empty: continues
		/// [% RH], largest deviation of an air run's humidity from the
		/// uninterrupted run
		double airHumidity = 0.02;
	};
	const std::vector<Row> rows = {
	    {"ice run as written", true, iceRestart, ""},
	    {"air run as written", false, airRestart, ""},
	    {"with the largest local errors of the earlier version", true, iceWithMaxErrors, ""},
	    {"energy density times 1000", true, withFirstValue(iceRestart, "", thousandfold),
	     "Line 2 (energy densities): value 1 (" + ARX::FormatString("%1").arg(std::stod(thousandfold)).str() +
	         " J/m3) of element 0 gives a temperature of"},
	    {"a billion freeze-thaw cycles", true, withFirstValue(iceRestart, "FREEZE_THAW_CYCLES", "1000000000"),
	     "Line " + std::to_string(lineNumberOf(iceRestart, "FREEZE_THAW_CYCLES ")) +
	         " (freeze-thaw cycles): element 0 holds 1e+09 cycles"},
	    {"freeze-thaw update long after the restart time", true,
	     withFirstValue(iceRestart, "FREEZE_THAW_UPDATE", "50000"), ""},
	    // the written update lies 2200 s after the restart; taken one
	    // interval (1 h) after it, the field is 1400 s late once: 0.075 % RH,
	    // where a field never updated again drifts by 0.12 % RH
	    {"air model update never", false, withFirstValue(airRestart, "AIR_MODEL_UPDATE", "1e12"), "", 0.1},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		const TempDir& stopped = row.ice ? stoppedIce : stoppedAir;
		const TempDir& whole = row.ice ? wholeIce : wholeAir;
		const std::string project = row.ice ? "wall.prj" : "brick-wall.prj";
		const std::string folder = row.ice ? "wall.results" : BRICK_WALL_RESULTS;
		TempDir dir;
		fs::copy(stopped.path().str(), dir.path().str(), fs::copy_options::recursive);
		const std::string results = dir.path(folder);
		std::ofstream(results + "/restart.txt", std::ios::binary | std::ios::trunc) << row.restart;
		const auto before = snapshot(results);
		const ProgramRun run = runSolver(dir, {"-v0", "-r", project});
		if (!row.refusal.empty()) {
			EXPECT_EQ(1, run.exitCode) << run.out << run.err;
			EXPECT_TRUE(contains(run.err, "Error reading restart file! " + row.refusal)) << run.err;
			EXPECT_TRUE(before == snapshot(results));
			continue;
		}
		ASSERT_EQ(0, run.exitCode) << run.out << run.err;
		const std::vector<std::pair<std::string, double>> files =
		    row.ice ? std::vector<std::pair<std::string, double>>{{"temperature.out", 0.02},
		                                                          {"humidity.out", 0.2},
		                                                          {"ice.out", 0.02}}
		            : std::vector<std::pair<std::string, double>>{{"temperature_profile.out", 0.02},
		                                                          {"humidity_profile.out", row.airHumidity}};
		for (const auto& file : files) {
			const double largest =
			    largestDifference(whole.path(folder + "/" + file.first), results + "/" + file.first);
			EXPECT_LT(largest, file.second) << file.first;
		}
	}
}

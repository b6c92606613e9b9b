// Whole runs of invented projects through init and run, as the program does
// them, on a short clay-brick wall with a sine climate.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/FileUtils.h"
#include "model/project/ZorProject.h"
#include "solver/ZorivanCvodeSolver.h"
#include "tests/solver/WallProject.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using solver_test::WallProject;
using testing_support::CaptureMessages;
using testing_support::TempDir;
using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;

namespace {

/// Reads the project text and runs it: init, then run. False when init failed;
/// an exception of run passes on.
bool runProjectText(const TempDir& dir, const std::string& text, bool restart,
                    const std::function<void(ZorivanCvodeSolver&)>& afterInit = {}) {
	const std::string file = dir.write("wall.prj", text);
	ZORIVAN::ZorProject project;
	std::string error;
	EXPECT_EQ(project.read(ARX::Path(file), error), 0) << error;
	project.m_solverFlags.restart = restart;
	ZORIVAN::Project = &project;
	bool initialized = false;
	{
		ZorivanCvodeSolver solver;
		initialized = solver.init(project);
		if (initialized && afterInit)
			afterInit(solver);
		try {
			if (initialized)
				solver.run();
		}
		catch (...) {
			ZORIVAN::Project = nullptr;
			throw;
		}
	}
	ZORIVAN::Project = nullptr;
	return initialized;
}

/// The same with the text of the wall project.
bool runProject(const TempDir& dir, const WallProject& wall, bool restart) {
	return runProjectText(dir, wall.text(), restart);
}

/// The data lines of a text result file: the lines of numbers after the
/// header, which ends with the list of elements or sides.
std::vector<std::vector<double>> dataLines(const TempDir& dir, const std::string& name) {
	std::ifstream in(dir.path("wall.results/" + name));
	EXPECT_TRUE(in.good()) << name;
	std::vector<std::vector<double>> lines;
	std::string line;
	while (std::getline(in, line))
		if (line.rfind("ELEMENTS = ", 0) == 0 || line.rfind("SIDES = ", 0) == 0)
			break;
	while (std::getline(in, line)) {
		std::istringstream words(line);
		std::vector<double> numbers;
		std::string word;
		bool numeric = true;
		while (words >> word) {
			char* end = nullptr;
			const double v = std::strtod(word.c_str(), &end);
			if (end == word.c_str() || *end != '\0') {
				numeric = false;
				break;
			}
			numbers.push_back(v);
		}
		if (numeric && numbers.size() >= 2)
			lines.push_back(numbers);
	}
	return lines;
}

const char* const RESULT_FILES[] = {"temperature.out", "humidity.out", "heat_flux_middle.out",
                                    "heat_flux_inside.out", "water_flux_middle.out"};

} // namespace

TEST(SimulationRun, EveryResultFileEndsAtTheEndTime) {
	TempDir dir;
	WallProject wall;
	wall.duration = "50 h"; // no multiple of the 6 h output step
	CaptureMessages messages;
	ASSERT_TRUE(runProject(dir, wall, false)) << messages.joined(ARX::MSG_ERROR);
	for (const char* name : RESULT_FILES) {
		SCOPED_TRACE(name);
		const auto lines = dataLines(dir, name);
		ASSERT_FALSE(lines.empty());
		EXPECT_DOUBLE_EQ(lines.back()[0], 50);
		// instantaneous flows and fields start at 0, the means with the first interval
		const bool field = std::string(name) == "temperature.out" || std::string(name) == "humidity.out";
		EXPECT_DOUBLE_EQ(lines.front()[0], field ? 0 : 6);
		EXPECT_EQ(lines.size(), field ? 10u : 9u);
	}
	EXPECT_TRUE(messages.texts(ARX::MSG_ERROR).empty()) << messages.joined(ARX::MSG_ERROR);
}

TEST(SimulationRun, ARestartedRunContinuesTheUninterruptedOne) {
	WallProject wall;
	wall.relTol = "1e-06";
	// a wet wall: water moves to its faces as it dries out
	wall.initialMoistureType = "MSTCONT";
	wall.maxStep = "10 min";
	wall.initialMoisture = "0.2 m3/m3";
	TempDir whole;
	wall.duration = "20 d";
	ASSERT_TRUE(runProject(whole, wall, false));

	TempDir pieces;
	wall.duration = "7 d";
	ASSERT_TRUE(runProject(pieces, wall, false));
	wall.duration = "20 d";
	ASSERT_TRUE(runProject(pieces, wall, true));

	// The states of both runs carry local errors of the order of the relative
	// tolerance, 1e-6 (3e-4 K on 290 K, 1e-4 % on 100 %), which add up over
	// the steps; the restart also rounds the energy density to 0.01 J/m3.
	// The time means come from flows times step sizes, whose error grows
	// with the step (up to 10 min against a daily cycle, a few per cent)
	// and does not shrink with the tolerance.
	const std::map<std::string, double> bounds = {{"temperature.out", 1e-3},
	                                              {"humidity.out", 1e-2},
	                                              {"heat_flux_middle.out", 5e-3},
	                                              {"heat_flux_inside.out", 5e-3},
	                                              {"water_flux_middle.out", 4e-4}};
	for (const char* name : RESULT_FILES) {
		SCOPED_TRACE(name);
		const auto a = dataLines(whole, name);
		const auto b = dataLines(pieces, name);
		// 20 days of 6 h: 81 lines, the flows without the one at the start
		const bool field = std::string(name) == "temperature.out" || std::string(name) == "humidity.out";
		ASSERT_EQ(a.size(), field ? 81u : 80u);
		ASSERT_EQ(b.size(), a.size());
		for (std::size_t i = 0; i < a.size(); ++i) {
			SCOPED_TRACE(i);
			ASSERT_EQ(a[i].size(), b[i].size());
			EXPECT_NEAR(a[i][0], b[i][0], 1e-9); // same times: no line twice, none missing
			for (std::size_t j = 1; j < a[i].size(); ++j)
				EXPECT_NEAR(a[i][j], b[i][j], bounds.at(name));
		}
	}
}

TEST(SimulationRun, AClimateFileTooShortEndsTheRun) {
	TempDir dir;
	// two days of hourly outdoor temperatures for a run of three days
	std::ostringstream ccd;
	ccd << "TEMPER   C\n\n";
	for (int h = 0; h <= 48; ++h)
		ccd << "  " << h / 24 << "  " << h % 24 << ":00:00  " << 5 + 8 * std::sin(2 * M_PI * h / 24) << "\n";
	const std::string climate = dir.write("outdoor.ccd", ccd.str());
	WallProject wall;
	wall.duration = "3 d";
	wall.outdoorTemperature =
	    "      TYPE = TEMPER\n      NAME = Outdoor temperature\n      KIND = DATLINEAR\n"
	    "      FILENAME = " +
	    climate + "\n      EXTEND_DATA = no\n      CYCLIC_DATA = no\n";
	{
		// refused before any file is made
		CaptureMessages messages;
		EXPECT_FALSE(runProject(dir, wall, false));
		EXPECT_TRUE(messages.contains("but the run asks for them from 0 s (0 d) to 259200 s (3 d)!",
		                              ARX::MSG_ERROR))
		    << messages.joined(ARX::MSG_ERROR);
		EXPECT_FALSE(std::ifstream(dir.path("wall.results/temperature.out")).good());
	}
	// Data that fail only while the run goes on (here: extended at the
	// start check, no longer afterwards) end it as well.
	const std::string extended = "EXTEND_DATA = yes";
	std::string text = wall.text();
	text.replace(text.find("EXTEND_DATA = no"), 16, extended);
	CaptureMessages messages;
	const ARX::Exception ex = testing_support::thrown([&] {
		runProjectText(dir, text, false, [](ZorivanCvodeSolver& s) {
			for (ZORIVAN::ZorClimateCond& cc : s.m_climateConditions)
				cc.m_extendData = false;
		});
	});
	EXPECT_STREQ(ex.what(), "Simulation stopped!");
	const std::vector<std::string> errors = messages.texts(ARX::MSG_ERROR);
	ASSERT_GE(errors.size(), 3u);
	bool climateReported = false;
	for (std::size_t i = 0; i + 2 < errors.size(); ++i)
		climateReported = climateReported || errors[i].find("out of range") != std::string::npos;
	EXPECT_TRUE(climateReported) << messages.joined(ARX::MSG_ERROR);
	// the files end with the last output time reached; the next one is named
	const auto lines = dataLines(dir, "temperature.out");
	ASSERT_FALSE(lines.empty());
	EXPECT_LE(lines.back()[0], 48);
	EXPECT_EQ(errors[errors.size() - 2], "Simulation aborted before reaching next output time : " +
	                                         std::to_string(static_cast<int>((lines.back()[0] + 6) * 3600)) +
	                                         " s");
	EXPECT_EQ(errors.back(), "Solver aborted!");
	// A run this short writes no restart file on the way; the abort leaves
	// the one of the last output time, whose rows the result files hold.
	std::ifstream restart(dir.path("wall.results/restart.txt"));
	std::string restartTime;
	ASSERT_TRUE(std::getline(restart, restartTime));
	EXPECT_DOUBLE_EQ(std::stod(restartTime), lines.back()[0] * 3600);
}

TEST(SimulationRun, FreezeThawCountsGoOnAfterARestart) {
	// A wet wall in a cold spell: the outdoor air swings by 8 K around
	// -2 C every day, so the outer elements freeze and thaw daily.
	WallProject wall;
	wall.nx = 6;
	wall.initialMoistureType = "MSTCONT";
	wall.initialMoisture = "0.2 m3/m3";
	wall.maxStep = "10 min";
	wall.outdoorTemperature = "      TYPE = TEMPER\n      NAME = Outdoor temperature\n      KIND = SINUS\n"
	                          "      MEANVALUE = -2 C\n      AMPLITUDE1 = 8 K\n      OSCPERIOD1 = 1 d\n"
	                          "      PHASESHIFT1 = 0 s\n";
	auto text = [&wall](const std::string& duration) {
		wall.duration = duration;
		std::string t = wall.text();
		auto replace = [&t](const std::string& from, const std::string& to) {
			const std::size_t at = t.find(from);
			ASSERT_NE(std::string::npos, at) << from;
			t.replace(at, from.size(), to);
		};
		replace("BALANCE_EQUATIONS = ENERGY MOISTURE", "BALANCE_EQUATIONS = ENERGY MOISTURE ICE");
		replace("  [FILES]\n",
		        "    [OUTPUT_FORMAT]\n      NAME = cycles\n      TYPE = FIELD\n"
		        "      FIELD_TYPE = FREEZE_THAW\n      SPACE_TYPE = SINGLE\n      TIME_TYPE = NONE\n"
		        "      TIME_UNIT = h\n      VALUE_UNIT = ---\n  [FILES]\n    [OUTPUT_FILE]\n"
		        "      NAME = freeze_thaw.out\n      OUTPUT_GRID = grid\n      OUTPUT_FORMAT = cycles\n");
		t += "  [SELECTION]\n    TYPE = FIELDOUTPUT\n    RANGE = 0 0 5 0\n    NAME = freeze_thaw.out\n";
		return t;
	};
	TempDir whole;
	ASSERT_TRUE(runProjectText(whole, text("12 d"), false));
	// stopped in the middle of the cold spell, then continued
	TempDir pieces;
	ASSERT_TRUE(runProjectText(pieces, text("5 d"), false));
	EXPECT_NE(std::string::npos,
	          ARX::file2String(pieces.path("wall.results/restart.txt")).find("\nFREEZE_THAW_CYCLES "));
	ASSERT_TRUE(runProjectText(pieces, text("12 d"), true));

	const auto a = dataLines(whole, "freeze_thaw.out");
	const auto b = dataLines(pieces, "freeze_thaw.out");
	ASSERT_EQ(a.size(), b.size());
	ASSERT_EQ(49u, a.size());
	// a row: the time, then the cycles of each element, outer one first
	double counted = 0;
	std::cout << "Freeze-thaw cycles after 12 days, outer element first:";
	for (std::size_t i = 1; i < a.back().size(); ++i) {
		counted += a.back()[i];
		std::cout << ' ' << a.back()[i];
	}
	std::cout << "\n";
	EXPECT_GT(counted, 5);
	for (std::size_t k = 0; k < a.size(); ++k)
		EXPECT_EQ(a[k], b[k]) << "row " << k;
}

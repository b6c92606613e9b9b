// Chains of stops and continuations against the uninterrupted run: whatever
// a user does to a run (kills it at any moment or inside the restart writer
// or between the cuts of two result files, has a run refused, continues it
// with -r, lengthens DURATION to times on or off the output grids, runs
// "-t -r", changes REL_TOL), the finished result folder holds every output
// time of every file once, each row equals the uninterrupted run within the
// integrator's own spread, and every state a chain leaves is one that -r
// continues.
//
// A chain is drawn from a seed, so a failing one is replayed by its seed
// (scripts/chains.sh runs any number of seeds). The bound of each result file
// is five times the largest difference between the uninterrupted run and the
// same run with REL_TOL 1 % lower: what the integrator itself cannot tell
// apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "tests/solver/SolverProgram.h"
#include "tests/solver/WallProject.h"

namespace fs = std::filesystem;
using namespace solver_test::program;

namespace {

const double HOUR = 3600;
const double DAY = 24 * HOUR;

/// The library that kills the program at a chosen restart-file or cut call.
const std::string KILL_LIBRARY = ZORIVAN_KILL_AT_CALL_LIBRARY;

// --- the projects ---------------------------------------------------------

/// A project the chains run, written anew for each DURATION and REL_TOL.
struct ChainProject {
	std::string name;
	std::string file;    ///< project file name
	std::string results; ///< result folder name
	std::string relTol;  ///< REL_TOL of the uninterrupted run
	/// Copies what the project reads (materials, climate) into the folder.
	std::function<void(const std::string& folder)> prepare;
	/// The project text for a DURATION (as "15.5 h") and a REL_TOL.
	std::function<std::string(const std::string& duration, const std::string& relTol)> text;
	std::vector<double> ends;  ///< durations a drawn chain ends at [s]
	std::vector<double> grids; ///< steps of its output grids that a time may lie on [s]
};

/// Hours as the DURATION text, "15.5 h".
std::string durationText(double seconds) {
	std::ostringstream s;
	s << seconds / HOUR << " h";
	return s.str();
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
	std::size_t count = 0;
	for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
		text.replace(at, from.size(), to);
		++count;
	}
	if (count == 0)
		ADD_FAILURE() << "'" << from << "' not in the project";
}

std::string format(const std::string& name, const std::string& type, const std::string& quantity,
                   const std::string& space, const std::string& time, const std::string& timeUnit,
                   const std::string& unit) {
	return "    [OUTPUT_FORMAT]\n      NAME = " + name + "\n      TYPE = " + type + "\n      " + quantity +
	       "\n      SPACE_TYPE = " + space + "\n      TIME_TYPE = " + time +
	       "\n      TIME_UNIT = " + timeUnit + "\n      VALUE_UNIT = " + unit + "\n";
}

std::string outputFile(const std::string& name, const std::string& grid, const std::string& format) {
	return "    [OUTPUT_FILE]\n      NAME = " + name + "\n      OUTPUT_GRID = " + grid +
	       "\n      OUTPUT_FORMAT = " + format + "\n";
}

/// The result files added to the brick-wall example, by name: grid, format
/// and where it is assigned.
struct AddedFile {
	const char* name;
	const char* grid;
	const char* format;
	bool flux; ///< on the facade, else over the whole wall
};

const AddedFile ADDED_FILES[] = {
    {"sun_hourly_mean.out", "hourly", "sun mean", true},
    {"sun_7h_mean.out", "seven hours", "sun mean", true},
    {"sun_daily_mean.out", "daily", "sun mean", true},
    {"heat_integral_outside.out", "hourly", "heat integral", true},
    {"temperature_sqrt.out", "seven hours", "temperature sqrt", false},
    {"late_temperature.out", "late", "mean temperature", false},
    {"ending_humidity.out", "ends", "mean humidity", false},
};

/// The brick-wall example on four columns (three of brick, one of plaster)
/// with the added result files named, of these: time means of the sun on the
/// facade on grids of 1 h, 7 h and 1 d, a time integral of the heat flow
/// through the facade, a profile stamped in sqrt(h), a space mean on a grid
/// that starts late (one row at 10 h, then every 5 h) and one on a grid that
/// ends at 2 d 2 h. The example's own files hold a space integral.
std::string brickWallText(const std::string& duration, const std::string& relTol,
                          const std::vector<std::string>& added) {
	std::string t = readFile(ZORIVAN_EXAMPLES_DIR "/brick-wall/brick-wall.prj");
	replaceAll(t, "DURATION                 = 365 d", "DURATION                 = " + duration);
	replaceAll(t, "REL_TOL                = 1e-05", "REL_TOL                = " + relTol);
	replaceAll(t, "X_STEPS                    = 2 3 5 8 12 20 30 40 40 30 20 12 8 5 3 2 1 2 3 3 3 2 1 mm",
	           "X_STEPS                    = 10 110 120 15 mm");
	replaceAll(t, "RANGE                    = 0 0 15 0", "RANGE                    = 0 0 2 0");
	replaceAll(t, "RANGE                    = 16 0 22 0", "RANGE                    = 3 0 3 0");
	replaceAll(t, "RANGE                    = 22 0 22 0", "RANGE                    = 3 0 3 0");
	replaceAll(t, "RANGE                    = 0 0 22 0", "RANGE                    = 0 0 3 0");
	std::string grids, formats, files, selections;
	for (const AddedFile& file : ADDED_FILES) {
		if (std::find(added.begin(), added.end(), file.name) == added.end())
			continue;
		const std::string grid = file.grid, kind = file.format;
		if (grid == "seven hours" && grids.find(grid) == std::string::npos)
			grids += "    [OUTPUT_GRID]\n      NAME = seven hours\n      INTERVAL = 0 d 7 h\n";
		else if (grid == "daily")
			grids += "    [OUTPUT_GRID]\n      NAME = daily\n      INTERVAL = 0 d 1 d\n";
		else if (grid == "late")
			grids +=
			    "    [OUTPUT_GRID]\n      NAME = late\n      INTERVAL = 10 h 0 h\n      INTERVAL = 0 d 5 h\n";
		else if (grid == "ends")
			grids += "    [OUTPUT_GRID]\n      NAME = ends\n      INTERVAL = 50 h 1 h\n";
		if (formats.find("NAME = " + kind + "\n") == std::string::npos) {
			if (kind == "sun mean")
				formats += format(kind, "FLUX", "FLUX_TYPE = SHWRAD", "SINGLE", "MEAN", "h", "W/m2");
			else if (kind == "heat integral")
				formats += format(kind, "FLUX", "FLUX_TYPE = HEATFLUX", "SINGLE", "INTEGRAL", "h", "W/m2");
			else if (kind == "temperature sqrt")
				formats += format(kind, "FIELD", "FIELD_TYPE = TEMPER", "SINGLE", "NONE", "sqrt(h)", "C");
			else if (kind == "mean temperature")
				formats += format(kind, "FIELD", "FIELD_TYPE = TEMPER", "MEAN", "NONE", "h", "C");
			else if (kind == "mean humidity")
				formats += format(kind, "FIELD", "FIELD_TYPE = RELHUM", "MEAN", "NONE", "h", "%");
		}
		files += outputFile(file.name, grid, kind);
		selections += file.flux
		                  ? "\n  [SELECTION]\n    TYPE = FLUXOUTPUT\n    RANGE = 0 0 0 0\n    NAME = " +
		                        std::string(file.name) + "\n    LOCATION = LEFT\n"
		                  : "\n  [SELECTION]\n    TYPE = FIELDOUTPUT\n    RANGE = 0 0 3 0\n    NAME = " +
		                        std::string(file.name) + "\n";
	}
	replaceAll(t, "  [FORMATS]\n", grids + "\n  [FORMATS]\n" + formats);
	replaceAll(t, "  [FILES]\n", "  [FILES]\n" + files);
	return t + selections;
}

void copyBrickWallData(const std::string& folder) {
	for (const char* sub : {"climate", "materials"})
		fs::copy(std::string(ZORIVAN_EXAMPLES_DIR "/brick-wall/") + sub, folder + "/" + sub,
		         fs::copy_options::recursive);
}

/// The brick-wall example with the added files named.
ChainProject brickWall(const std::string& name, const std::vector<std::string>& added) {
	ChainProject p;
	p.name = name;
	p.file = "brick-wall.prj";
	p.results = "brick-wall.results";
	p.relTol = "1e-05";
	p.prepare = copyBrickWallData;
	p.text = [added](const std::string& duration, const std::string& relTol) {
		return brickWallText(duration, relTol, added);
	};
	p.ends = {2 * DAY, 50 * HOUR, 2.5 * DAY, 3 * DAY, 3.5 * DAY};
	p.grids = {HOUR, 7 * HOUR, DAY};
	return p;
}

/// The outdoor temperature of the brick-wall example: hourly data, whose
/// kinks the integrator steps through as it would through a real climate.
const std::string OUTDOOR_DATA =
    "      TYPE = TEMPER\n      NAME = Outdoor temperature\n      KIND = DATLINEAR\n"
    "      FILENAME = " ZORIVAN_EXAMPLES_DIR "/brick-wall/climate/outdoor_temperature.ccd\n";

/// A wet brick corner, 3 by 3 cells of 3 cm, from 1 C: the example's outdoor
/// air of its coldest days (from day 4, about -4 C) on its left face, an
/// unheated room at 2 C on its right and lower faces. The outer cells freeze.
std::string iceCornerText(const std::string& duration, const std::string& relTol) {
	solver_test::WallProject wall;
	wall.nx = 3;
	wall.ny = 3;
	wall.dx = 0.03;
	wall.dy = 0.03;
	wall.roomBelow = true;
	wall.duration = duration;
	wall.relTol = relTol;
	wall.outputStep = "1 h";
	wall.maxStep = "10 min";
	wall.initialMoistureType = "MSTCONT";
	wall.initialMoisture = "0.2 m3/m3";
	wall.outdoorTemperature = OUTDOOR_DATA;
	std::string t = wall.text();
	replaceAll(t, "BALANCE_EQUATIONS = ENERGY MOISTURE", "BALANCE_EQUATIONS = ENERGY MOISTURE ICE");
	replaceAll(t, "    DURATION = ", "    START_TIME = 4 d\n    DURATION = ");
	replaceAll(t, "VALUE = 15 C", "VALUE = 1 C");
	replaceAll(t, "CONSTVALUE = 20 C", "CONSTVALUE = 2 C");
	replaceAll(t, "  [FILES]\n",
	           format("ice", "FIELD", "FIELD_TYPE = ICE_VOLUME_RATIO", "SINGLE", "NONE", "h", "---") +
	               format("cycles", "FIELD", "FIELD_TYPE = FREEZE_THAW", "SINGLE", "NONE", "h", "---") +
	               "  [FILES]\n" + outputFile("ice.out", "grid", "ice") +
	               outputFile("freeze_thaw.out", "grid", "cycles"));
	t += solver_test::WallProject::selection("FIELDOUTPUT", 0, 0, 2, 2, "ice.out");
	t += solver_test::WallProject::selection("FIELDOUTPUT", 0, 0, 2, 2, "freeze_thaw.out");
	return t;
}

/// A brick block of 5 by 5 cells of 5 cm around a heat pipe in its middle
/// cell that feeds 40 W until the brick around it passes 22 C, and again
/// once it is back below 16 C (a cycle of a few hours); the example's outdoor air on the left, the
/// room on the right and below.
std::string heatPipeText(const std::string& duration, const std::string& relTol) {
	solver_test::WallProject wall;
	wall.nx = 5;
	wall.ny = 5;
	wall.dx = 0.05;
	wall.dy = 0.05;
	wall.roomBelow = true;
	wall.duration = duration;
	wall.relTol = relTol;
	wall.outputStep = "1 h";
	wall.maxStep = "30 min";
	wall.initialMoisture = "60 %";
	wall.outdoorTemperature = OUTDOOR_DATA;
	std::string t = wall.text();
	typedef solver_test::WallProject W;
	replaceAll(t, W::selection("MATERIAL", 0, 0, 4, 4, "Clay brick"),
	           W::selection("MATERIAL", 0, 0, 4, 1, "Clay brick") +
	               W::selection("MATERIAL", 0, 3, 4, 4, "Clay brick") +
	               W::selection("MATERIAL", 0, 2, 1, 2, "Clay brick") +
	               W::selection("MATERIAL", 3, 2, 4, 2, "Clay brick") +
	               W::selection("BOUNDARYCOND", 1, 2, 1, 2, "Pipe", "RIGHT") +
	               W::selection("BOUNDARYCOND", 3, 2, 3, 2, "Pipe", "LEFT") +
	               W::selection("BOUNDARYCOND", 2, 1, 2, 1, "Pipe", "BOTTOM") +
	               W::selection("BOUNDARYCOND", 2, 3, 2, 3, "Pipe", "TOP"));
	replaceAll(
	    t, "  [BOUNDARY_CONDITIONS]\n",
	    "    [CLIMATE_COND]\n      TYPE = MASSFLUXDENS\n      NAME = Pipe flow\n      KIND = CONSTANT\n"
	    "      CONSTVALUE = 0.5 kg/m2s\n"
	    "    [CLIMATE_COND]\n      TYPE = HEATFLOW\n      NAME = Pipe heat\n      KIND = CONSTANT\n"
	    "      CONSTVALUE = 40 W\n"
	    "  [BOUNDARY_CONDITIONS]\n"
	    "    [BOUND_COND]\n      TYPE = HEATCOND\n      NAME = Pipe\n      KIND = HEATPIPE\n"
	    "      HP_RADIUS = 0.01 m\n      HP_LENGTH = 1 m\n      HP_CAPACITY = 4180 J/kgK\n"
	    "      HP_TRANSFER = 100 W/m2K\n      HP_TEMPER_UPPER_LIMIT = 22 C\n"
	    "      HP_TEMPER_UPPER_HYST = 6 K\n      MASSFLUXDENS = Pipe flow\n      HEATFLOW = Pipe heat\n");
	replaceAll(t, "  [FILES]\n",
	           format("pipe heat", "FIELD", "FIELD_TYPE = HP_HEAT_FLUX", "SINGLE", "NONE", "h", "W") +
	               format("mean temperature", "FIELD", "FIELD_TYPE = TEMPER", "MEAN", "NONE", "h", "C") +
	               "  [FILES]\n" + outputFile("pipe_heat.out", "grid", "pipe heat") +
	               outputFile("block_temperature.out", "grid", "mean temperature"));
	t += W::selection("FIELDOUTPUT", 1, 2, 1, 2, "pipe_heat.out");
	t += W::selection("FIELDOUTPUT", 0, 0, 4, 4, "block_temperature.out");
	return t;
}

ChainProject detail(const std::string& name,
                    std::string (*text)(const std::string& duration, const std::string& relTol)) {
	ChainProject p;
	p.name = name;
	p.file = "wall.prj";
	p.results = "wall.results";
	p.relTol = "1e-05";
	p.prepare = [](const std::string&) {};
	p.text = text;
	p.ends = {12 * HOUR, 18.5 * HOUR, DAY};
	p.grids = {HOUR};
	return p;
}

/// The projects of the chains; the first three are those chains are drawn on.
const std::vector<ChainProject>& chainProjects() {
	std::vector<std::string> all;
	for (const AddedFile& file : ADDED_FILES)
		all.push_back(file.name);
	static const std::vector<ChainProject> projects = {
	    brickWall("wall", all),
	    detail("ice", iceCornerText),
	    detail("pipe", heatPipeText),
	    brickWall("wall with an hourly sun mean", {"sun_hourly_mean.out"}),
	    brickWall("wall with a daily sun mean", {"sun_daily_mean.out"}),
	    brickWall("wall with sun means of 1 h and 7 h", {"sun_hourly_mean.out", "sun_7h_mean.out"}),
	    brickWall("wall with a grid that ends at 2 d 2 h", {"ending_humidity.out"}),
	};
	return projects;
}

const ChainProject& chainProject(const std::string& name) {
	for (const ChainProject& p : chainProjects())
		if (p.name == name)
			return p;
	throw std::logic_error("no chain project " + name);
}

// --- the steps of a chain --------------------------------------------------

enum class Action {
	FRESH,         ///< a run from the start
	CONTINUE,      ///< -r
	TEST_CONTINUE, ///< -t -r
	TEST_CLUSTER,  ///< -tr
	REFUSED,       ///< -r of a project the reader refuses
};

enum class Kill {
	NONE,
	SIGNAL,       ///< a signal after a share of the run's time
	RESTART_CALL, ///< at the n-th call that replaces a restart file
	CUT,          ///< at the n-th cut of a result file
};

struct Step {
	Action action = Action::CONTINUE;
	double duration = 0; ///< DURATION set before the step [s]
	std::string relTol;  ///< REL_TOL set before the step; empty keeps it
	Kill kill = Kill::NONE;
	int signal = 0;   ///< with Kill::SIGNAL
	double share = 0; ///< with Kill::SIGNAL: of the uninterrupted run's wall-clock time
	int call = 0;     ///< with Kill::RESTART_CALL and Kill::CUT

	std::string text() const {
		static const char* const ACTIONS[] = {"run", "-r", "-t -r", "-tr", "refused -r"};
		std::ostringstream s;
		s << ACTIONS[static_cast<int>(action)] << ' ' << durationText(duration);
		if (!relTol.empty())
			s << " REL_TOL " << relTol;
		if (kill == Kill::SIGNAL)
			s << " killed by "
			  << (signal == SIGKILL   ? "SIGKILL"
			      : signal == SIGTERM ? "SIGTERM"
			                          : "SIGINT")
			  << " at " << static_cast<int>(share * 100 + 0.5) << " %";
		else if (kill == Kill::RESTART_CALL)
			s << " killed at restart call " << call;
		else if (kill == Kill::CUT)
			s << " killed at cut " << call;
		return s.str();
	}
};

Step step(Action action, double duration, Kill kill = Kill::NONE, int call = 0) {
	Step s;
	s.action = action;
	s.duration = duration;
	s.kill = kill;
	s.call = call;
	return s;
}

std::string chainText(const std::vector<Step>& steps) {
	std::string text;
	for (const Step& s : steps)
		text += (text.empty() ? "" : " | ") + s.text();
	return text;
}

// --- the uninterrupted run and its spread ----------------------------------

struct ResultFile {
	std::vector<double> times;
	std::vector<std::vector<double>> values;
};

/// Every result file of a folder, read back, by name.
std::map<std::string, ResultFile> resultFiles(const std::string& folder) {
	std::map<std::string, ResultFile> files;
	for (const std::string& name : resultFileNames(folder)) {
		Zorivan5OutputData data = readResult(folder + "/" + name);
		files[name] = {data.m_timePoints, data.m_values};
	}
	return files;
}

struct Reference {
	std::map<std::string, ResultFile> files;
	std::map<std::string, double> bounds; ///< per file
	double wallTime = 0;                  ///< of the uninterrupted run [s]
};

double seconds() {
	timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

std::string lowered(const std::string& relTol) {
	std::ostringstream s;
	s.precision(10);
	s << std::stod(relTol) * 0.99;
	return s.str();
}

/// The uninterrupted run of a project to `end`, and the bound of each of
/// its files, once per test process.
const Reference& reference(const ChainProject& project, double end) {
	static std::map<std::string, std::unique_ptr<Reference>> cache;
	const std::string key = project.name + " " + durationText(end);
	std::unique_ptr<Reference>& ref = cache[key];
	if (ref)
		return *ref;
	ref.reset(new Reference);
	std::map<std::string, ResultFile> lower;
	for (bool base : {true, false}) {
		TempDir dir;
		project.prepare(dir.path().str());
		const std::string relTol = base ? project.relTol : lowered(project.relTol);
		std::ofstream(dir.path(project.file)) << project.text(durationText(end), relTol);
		const double start = seconds();
		const ProgramRun run = runSolver(dir, {"-v0", project.file});
		if (base)
			ref->wallTime = seconds() - start;
		EXPECT_EQ(0, run.exitCode) << key << " REL_TOL " << relTol << ": " << run.out << run.err;
		(base ? ref->files : lower) = resultFiles(dir.path(project.results));
	}
	for (const auto& file : ref->files) {
		const ResultFile& a = file.second;
		const ResultFile& b = lower[file.first];
		EXPECT_EQ(a.times, b.times) << file.first;
		double spread = 0, largest = 0;
		for (std::size_t k = 0; k < a.values.size() && k < b.values.size(); ++k)
			for (std::size_t i = 0; i < a.values[k].size() && i < b.values[k].size(); ++i) {
				spread = std::max(spread, std::fabs(a.values[k][i] - b.values[k][i]));
				largest = std::max(largest, std::fabs(a.values[k][i]));
			}
		// five times the spread; at least the last digits a row is written
		// with, so that a quantity the tolerance does not move is not held to
		// exact equality
		ref->bounds[file.first] = std::max(5 * spread, 1e-6 * largest + 1e-12);
	}
	// The bound must still tell the faults that chains are known to bring
	// apart from the spread: a mean of 300.08 or 6.88 W/m2 (a lost half
	// hour) against 13.83, and 35.85 against 14.15 for a day.
	for (const char* mean : {"sun_hourly_mean.out", "sun_7h_mean.out", "sun_daily_mean.out"})
		if (ref->bounds.count(mean) != 0) {
			EXPECT_LT(ref->bounds[mean], 6.9) << key << ": the bound of " << mean << " is too wide";
			EXPECT_GT(ref->bounds[mean], 0) << key;
		}
	return *ref;
}

/// The first way in which a chain's result folder differs from the
/// uninterrupted run, empty when it holds every output time of every file
/// once, each value within its bound. `worst` receives the largest share of
/// its bound that a difference takes, and the file.
std::string firstDifference(const Reference& ref, const std::string& folder, std::string* worst = nullptr) {
	const std::map<std::string, ResultFile> files = resultFiles(folder);
	double largest = 0;
	std::string largestFile;
	for (const auto& file : ref.files) {
		const std::string& name = file.first;
		const ResultFile& a = file.second;
		const auto found = files.find(name);
		if (found == files.end())
			return name + " is missing";
		const ResultFile& b = found->second;
		for (std::size_t k = 0; k < std::max(a.times.size(), b.times.size()); ++k) {
			std::ostringstream s;
			if (k >= a.times.size())
				s << name << ": row " << k << " at " << b.times[k] << " more than the " << a.times.size()
				  << " rows of the uninterrupted run";
			else if (k >= b.times.size())
				s << name << ": " << b.times.size() << " rows, the uninterrupted run has " << a.times.size()
				  << " (the first missing at " << a.times[k] << ")";
			else if (a.times[k] != b.times[k])
				s << name << ": row " << k << " at " << b.times[k] << ", the uninterrupted run's at "
				  << a.times[k];
			else if (a.values[k].size() != b.values[k].size())
				s << name << ": row " << k << " at " << a.times[k] << " holds " << b.values[k].size()
				  << " values, the uninterrupted run's " << a.values[k].size();
			else
				for (std::size_t i = 0; i < a.values[k].size(); ++i) {
					const double share = std::fabs(a.values[k][i] - b.values[k][i]) / ref.bounds.at(name);
					if (share > largest) {
						largest = share;
						largestFile = name;
					}
					if (!(share <= 1)) {
						s << name << ": row " << k << " at " << a.times[k] << ", value " << i << ": "
						  << b.values[k][i] << " against " << a.values[k][i] << " (bound "
						  << ref.bounds.at(name) << ")";
						break;
					}
				}
			if (!s.str().empty())
				return s.str();
		}
	}
	for (const auto& file : files)
		if (ref.files.count(file.first) == 0)
			return file.first + " is not a file of the uninterrupted run";
	if (worst != nullptr) {
		std::ostringstream s;
		s.precision(2);
		s << largest << " of the bound (" << (largestFile.empty() ? "-" : largestFile) << ")";
		*worst = s.str();
	}
	return "";
}

// --- running a chain -------------------------------------------------------

/// The restart time of a result folder, -1 without a restart file.
double restartTime(const std::string& results) {
	std::ifstream in(results + "/restart.txt");
	std::string line;
	if (!std::getline(in, line))
		return -1;
	return std::atof(line.c_str());
}

/// Runs the chain's steps in a folder of its own and compares the result
/// with the uninterrupted run; returns the first failure, empty when none.
/// `done` receives the steps as they were run (a step the state makes
/// pointless, as -r of a state at its end, is left out).
std::string runChain(const ChainProject& project, const std::vector<Step>& steps, std::string* done = nullptr,
                     std::string* worst = nullptr) {
	const Reference& ref = reference(project, steps.back().duration);
	TempDir dir;
	project.prepare(dir.path().str());
	const std::string projectFile = dir.path(project.file);
	const std::string results = dir.path(project.results);
	std::string relTol = project.relTol;
	// a run from the start that was killed may leave no restart file
	bool freshKilled = false;
	std::string log;
	for (std::size_t n = 0; n < steps.size(); ++n) {
		Step s = steps[n];
		if (!s.relTol.empty())
			relTol = s.relTol;
		const bool continues = s.action != Action::FRESH;
		if (continues) {
			const double t = restartTime(results);
			if (t < 0) {
				if (!freshKilled)
					return "step " + std::to_string(n + 1) + " (" + s.text() +
					       "): the chain left no restart file";
				// nothing to continue: a user starts again
				s.action = Action::FRESH;
				s.kill = s.kill == Kill::CUT ? Kill::NONE : s.kill;
			}
			else if (t >= s.duration - 1e-3 && n + 1 < steps.size())
				continue; // the state is at its end already
		}
		log += (log.empty() ? "" : " | ") + s.text();
		const std::string where = "step " + std::to_string(n + 1) + " (" + s.text() + ")";

		std::ofstream(projectFile, std::ios::trunc)
		    << project.text(durationText(s.duration), s.action == Action::REFUSED ? "-1" : relTol);
		std::vector<std::string> args = {"-v0"};
		if (s.action == Action::CONTINUE || s.action == Action::REFUSED)
			args.push_back("-r");
		else if (s.action == Action::TEST_CONTINUE) {
			args.push_back("-t");
			args.push_back("-r");
		}
		else if (s.action == Action::TEST_CLUSTER)
			args.push_back("-tr");
		args.push_back(project.file);
		std::vector<std::string> environment;
		if (s.kill == Kill::RESTART_CALL || s.kill == Kill::CUT)
		{
			// under AddressSanitizer its runtime must come first unless told
			// that a preloaded library may precede it
			const char* asan = std::getenv("ASAN_OPTIONS");
			environment = {"LD_PRELOAD=" + KILL_LIBRARY,
			               (s.kill == Kill::CUT ? "KILL_AT_CUT=" : "KILL_AT_RESTART_CALL=") +
			                   std::to_string(s.call),
			               std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
			                   "verify_asan_link_order=0"};
		}

		std::map<std::string, std::string> before;
		if (s.action == Action::REFUSED)
			before = snapshot(results);
		const pid_t pid = startSolver(dir, args, 0, 0, "", 0, 0, environment);
		if (s.kill == Kill::SIGNAL) {
			usleep(static_cast<useconds_t>(s.share * ref.wallTime * 1e6));
			kill(pid, s.signal);
		}
		const ProgramRun run = finishSolver(dir, pid);
		if (done != nullptr)
			*done = log;

		if (s.action == Action::REFUSED) {
			if (run.exitCode != 1)
				return where + ": exit " + std::to_string(run.exitCode) + " where the project is refused";
			if (before != snapshot(results))
				return where + ": the refused run changed the result folder";
			continue;
		}
		const bool killed =
		    run.exitCode == 128 + SIGKILL || run.exitCode == 128 + SIGTERM || run.exitCode == 128 + SIGINT;
		if (killed && s.kill != Kill::NONE) {
			freshKilled = s.action == Action::FRESH;
			continue;
		}
		if (run.exitCode != 0) {
			std::string err = run.err;
			err.erase(std::remove(err.begin(), err.end(), '\n'), err.end());
			return where + ": exit " + std::to_string(run.exitCode) + ": " + err.substr(0, 400);
		}
		if (s.action == Action::FRESH)
			freshKilled = false;
	}
	return firstDifference(ref, results, worst);
}

// --- drawing a chain ------------------------------------------------------

/// A small generator of its own, so that a seed draws the same chain with
/// every standard library.
class Draw {
public:
	explicit Draw(std::uint64_t seed) : m_state(seed) {}
	std::uint64_t next() {
		std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
		z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
		z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
		return z ^ (z >> 31);
	}
	/// 0 .. n-1
	unsigned int pick(unsigned int n) { return static_cast<unsigned int>(next() % n); }
	double share() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

private:
	std::uint64_t m_state;
};

/// A time after `from` and before `to`: on one of the project's grids or,
/// half the time, half an hour off it; `from` when there is none.
double drawTime(Draw& draw, const ChainProject& project, double from, double to) {
	for (int attempt = 0; attempt < 20; ++attempt) {
		const double grid = project.grids[draw.pick(static_cast<unsigned int>(project.grids.size()))];
		const unsigned int first = static_cast<unsigned int>(std::floor(from / grid)) + 1;
		const unsigned int last = static_cast<unsigned int>(std::ceil(to / grid));
		if (last <= first)
			continue;
		double t = (first + draw.pick(last - first)) * grid;
		if (draw.pick(2) == 1)
			t += 0.5 * HOUR;
		if (t > from && t < to)
			return t;
	}
	return from;
}

/// The chain of a seed: the project, then 2 to 6 steps, the last a -r to the
/// chain's end that nothing stops.
std::vector<Step> drawChain(std::uint64_t seed, const ChainProject*& project) {
	Draw draw(seed);
	const std::vector<ChainProject>& projects = chainProjects();
	// the example with its seven grids twice as often as each detail
	const unsigned int p = draw.pick(4);
	project = &projects[p < 2 ? 0 : p - 1];
	const double end = project->ends[draw.pick(static_cast<unsigned int>(project->ends.size()))];
	const unsigned int count = 2 + draw.pick(5);
	std::vector<Step> steps;
	double duration = drawTime(draw, *project, 0, end);
	if (duration <= 0)
		duration = end / 2;
	steps.push_back(step(Action::FRESH, duration));
	bool stopped = false; // the step before was killed or refused
	auto killOrNot = [&](Step& s) {
		if (draw.pick(2) == 0)
			return;
		const unsigned int how = draw.pick(s.action == Action::FRESH ? 2 : 3);
		if (how == 0) {
			s.kill = Kill::SIGNAL;
			const int signals[] = {SIGKILL, SIGTERM, SIGINT};
			s.signal = signals[draw.pick(3)];
			s.share = 1.2 * draw.share();
		}
		else if (how == 1) {
			s.kill = Kill::RESTART_CALL;
			s.call = 1 + static_cast<int>(draw.pick(3));
		}
		else {
			s.kill = Kill::CUT;
			s.call = 1 + static_cast<int>(draw.pick(4));
		}
	};
	killOrNot(steps.back());
	stopped = steps.back().kill != Kill::NONE;
	while (steps.size() + 1 < count) {
		Step s;
		const unsigned int kind = draw.pick(6);
		const double later = drawTime(draw, *project, duration, end);
		const bool room = later > duration;
		if (kind == 0 && stopped)
			s = step(Action::CONTINUE, duration); // a second -r after a killed or refused one
		else if (kind == 1 && room)
			s = step(draw.pick(2) == 0 ? Action::TEST_CONTINUE : Action::TEST_CLUSTER, later);
		else if (kind == 2)
			s = step(Action::REFUSED, room ? later : duration);
		else if (kind == 3 && room) {
			s = step(Action::CONTINUE, later);
			const char* const tolerances[] = {"9.9e-06", "1.01e-05", "9.95e-06"};
			s.relTol = tolerances[draw.pick(3)];
		}
		else if (room)
			s = step(Action::CONTINUE, later);
		else
			s = step(Action::CONTINUE, duration);
		if (s.action == Action::CONTINUE || s.action == Action::TEST_CONTINUE ||
		    s.action == Action::TEST_CLUSTER)
			killOrNot(s);
		if (s.action == Action::TEST_CONTINUE || s.action == Action::TEST_CLUSTER) {
			// an initialisation writes no restart file: only its cuts
			if (s.kill != Kill::NONE && s.kill != Kill::CUT)
				s.kill = Kill::NONE;
		}
		if (s.action != Action::REFUSED)
			duration = s.duration;
		stopped = s.kill != Kill::NONE || s.action == Action::REFUSED;
		steps.push_back(s);
	}
	steps.push_back(step(Action::CONTINUE, end));
	return steps;
}

std::string replayText(std::uint64_t seed) {
	const ChainProject* project = nullptr;
	const std::vector<Step> steps = drawChain(seed, project);
	return "seed " + std::to_string(seed) + " (" + project->name + "): " + chainText(steps);
}

/// Runs the chain of a seed; the failure names seed, chain and difference.
std::string runSeed(std::uint64_t seed, std::string* worst = nullptr) {
	const ChainProject* project = nullptr;
	const std::vector<Step> steps = drawChain(seed, project);
	std::string done;
	const std::string failure = runChain(*project, steps, &done, worst);
	if (failure.empty())
		return "";
	return "seed " + std::to_string(seed) + " (" + project->name + "): " + done + " -> " + failure;
}

} // namespace

// --- the tests -------------------------------------------------------------

// Seeds of the CI run. Each stops only at calls, or by a signal whose moment
// cannot change what the chain must show: the wall (off-grid ends lengthened,
// refused runs, -t -r, -tr, kills at restart writes and cuts, REL_TOL
// changed, the daily mean lengthened twice off its grid), the ice corner and
// the heat pipe (SIGTERM and SIGINT kills too). scripts/chains.sh replays
// any chain by its seed.
const std::uint64_t CI_SEEDS[] = {9,    20, 28, 29, 33, 49, 63, 66, 115, 116, 182, 1173,
                                  2085, 68, 76, 12, 13, 44, 60, 70, 92,  94,  101};

class ChainSeed : public testing::TestWithParam<std::uint64_t> {};

TEST_P(ChainSeed, EqualsTheUninterruptedRun) {
	SCOPED_TRACE(replayText(GetParam()));
	const std::string failure = runSeed(GetParam());
	EXPECT_EQ("", failure);
}

INSTANTIATE_TEST_SUITE_P(Ci, ChainSeed, testing::ValuesIn(CI_SEEDS));

// Any number of seeds for scripts/chains.sh: CHAIN_SEEDS=first:count. Each
// failing chain is printed on a line of its own that begins with
// "CHAIN FAILED".
TEST(ChainCampaign, SeedsFromTheEnvironment) {
	const char* range = std::getenv("CHAIN_SEEDS");
	if (range == nullptr)
		GTEST_SKIP() << "CHAIN_SEEDS=first:count not set";
	const std::string text = range;
	const std::size_t colon = text.find(':');
	const std::uint64_t first = std::stoull(text.substr(0, colon));
	const std::uint64_t count = colon == std::string::npos ? 1 : std::stoull(text.substr(colon + 1));
	std::size_t failed = 0;
	for (std::uint64_t seed = first; seed < first + count; ++seed) {
		std::string worst;
		const std::string failure = runSeed(seed, &worst);
		if (!failure.empty()) {
			++failed;
			std::cout << "CHAIN FAILED " << failure << std::endl;
		}
		else
			std::cout << "CHAIN PASSED " << replayText(seed) << "; largest difference " << worst << std::endl;
	}
	EXPECT_EQ(0u, failed) << failed << " of " << count << " chains failed";
}

namespace {

/// A chain of the driver written out: the chains a user met, each a row.
struct NamedChain {
	const char* name;
	const char* project;
	std::vector<Step> steps;
};

void PrintTo(const NamedChain& chain, std::ostream* out) { *out << chain.name; }

std::vector<NamedChain> namedChains() {
	const Action RUN = Action::FRESH, R = Action::CONTINUE, TR = Action::TEST_CONTINUE,
	             CLUSTER = Action::TEST_CLUSTER, REFUSED = Action::REFUSED;
	const char* const HOURLY = "wall with an hourly sun mean";
	return {
	    {"15 h, 15.5 h, 2 d: the hourly sun mean",
	     HOURLY,
	     {step(RUN, 15 * HOUR), step(R, 15.5 * HOUR), step(R, 2 * DAY)}},
	    {"3 d, 3.5 d, 6 d: the daily sun mean",
	     "wall with a daily sun mean",
	     {step(RUN, 3 * DAY), step(R, 3.5 * DAY), step(R, 6 * DAY)}},
	    {"15 h, 15.5 h, 2 d: sun means of 1 h and 7 h",
	     "wall with sun means of 1 h and 7 h",
	     {step(RUN, 15 * HOUR), step(R, 15.5 * HOUR), step(R, 2 * DAY)}},
	    {"15.5 h lengthened to 2 d, -t -r, then -r twice",
	     HOURLY,
	     {step(RUN, 15.5 * HOUR), step(TR, 2 * DAY), step(R, 2 * DAY), step(R, 3 * DAY)}},
	    {"15.5 h lengthened to 2 d, -tr, then -r",
	     HOURLY,
	     {step(RUN, 15.5 * HOUR), step(CLUSTER, 2 * DAY), step(R, 2 * DAY)}},
	    {"15.5 h, -r to 2 d killed between the cuts of two files, then -r",
	     HOURLY,
	     {step(RUN, 15.5 * HOUR), step(R, 2 * DAY, Kill::CUT, 3), step(R, 2 * DAY)}},
	    {"15.5 h, -r to 30 d killed before its first restart write, then -r",
	     HOURLY,
	     {step(RUN, 15.5 * HOUR), step(R, 30 * DAY, Kill::RESTART_CALL, 1), step(R, 30 * DAY)}},
	    {"15 h, -r to 30 d killed before its first restart write, then -r",
	     HOURLY,
	     {step(RUN, 15 * HOUR), step(R, 30 * DAY, Kill::RESTART_CALL, 1), step(R, 30 * DAY)}},
	    {"15.5 h with a grid that ends at 2 d 2 h, lengthened to 3 d",
	     "wall with a grid that ends at 2 d 2 h",
	     {step(RUN, 15.5 * HOUR), step(R, 3 * DAY)}},
	    {"15 h, -r to 2 d killed at the second call of its restart writer, then -r",
	     HOURLY,
	     {step(RUN, 15 * HOUR), step(R, 2 * DAY, Kill::RESTART_CALL, 2), step(R, 2 * DAY)}},
	    {"15 h, a refused -r, then -r to 2 d",
	     HOURLY,
	     {step(RUN, 15 * HOUR), step(REFUSED, 2 * DAY), step(R, 2 * DAY)}},
	};
}

} // namespace

class NamedChainTest : public testing::TestWithParam<NamedChain> {};

TEST_P(NamedChainTest, EqualsTheUninterruptedRun) {
	const NamedChain& c = GetParam();
	SCOPED_TRACE(std::string(c.project) + ": " + chainText(c.steps));
	std::string done;
	EXPECT_EQ("", runChain(chainProject(c.project), c.steps, &done)) << done;
}

INSTANTIATE_TEST_SUITE_P(Rows, NamedChainTest, testing::ValuesIn(namedChains()),
                         [](const testing::TestParamInfo<NamedChain>& info) {
	                         std::string name;
	                         for (const char* c = info.param.name; *c != '\0'; ++c)
		                         name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
	                         return std::to_string(info.index) + "_" + name;
                         });

// The bounds the chains are held to, shown for the example with every added
// file: each far below the faults the chains are known to bring.
TEST(ChainBounds, AreTheIntegratorsSpreadAndTellTheKnownFaultsApart) {
	const Reference& ref = reference(chainProject("wall"), 3 * DAY);
	for (const auto& bound : ref.bounds)
		std::cout << bound.first << ": " << bound.second << "\n";
	EXPECT_EQ(12u, ref.bounds.size());
}

// The restart file reader on arbitrary files, in two settings chosen by the
// first byte; the rest is "restart.txt". The reader documents
// ARX::Exception only.
//
// Below 128: a row of three elements whose run ends at 1e7 s (so that
// restart times below it pass and the element, flux-integral and keyword
// lines are reached), with a heat pipe, so that its limit-flag lines are
// acted on. The byte chooses the balance equations (heat, moisture, both,
// both with ice, both with air flow, or heat with pollutant). After a
// successful read the kept lines must be as a run writes them: each result
// file once, a time mean at most twice per file and at two times, each at
// or before the restart time.
//
// From 128: a whole wall project with sides and result files on a 2-hour
// and an hourly grid, among them time means on both. It ran once for 15 h
// (its end off the 2-hour grid); each input is its restart file beside the
// results of that run, continued with the same duration or lengthened to
// 2 d: the whole file, or the run's own file with the bytes put in at a
// line or in place of it. A refused continuation leaves every result file byte for byte as it
// was; an accepted one keeps of each file its header and exactly the rows
// at output times of the continued run up to the restart time, the restart
// time is an output time or the end of the run that wrote the state (its
// RUN_END line), and a time mean goes on from its last kept row.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "arx/Exception.h"
#include "arx/FileUtils.h"
#include "arx/Parameter.h"
#include "fuzz/FuzzSupport.h"
#include "model/outputs/ZorOutputs.h"
#include "model/project/ZorProject.h"
#include "tests/solver/SolverTestModel.h"
#include "tests/solver/WallProject.h"

namespace {

/// The wall of the whole-project setting, run for `duration`.
std::string wallProject(const std::string& duration) {
	solver_test::WallProject wall;
	wall.nx = 4;
	wall.dx = 0.06;
	wall.duration = duration;
	wall.outputStep = "2 h";
	std::string text = wall.text();
	// a second grid, hourly, with a time mean of the heat flow inside
	const std::string grids = "  [FORMATS]\n";
	text.replace(text.find(grids), grids.size(),
	             "    [OUTPUT_GRID]\n      NAME = hourly\n      INTERVAL = 0 d 1 h\n" + grids +
	                 "    [OUTPUT_FORMAT]\n      NAME = mean heat flux\n      TYPE = FLUX\n"
	                 "      FLUX_TYPE = HEATFLUX\n      SPACE_TYPE = SINGLE\n      TIME_TYPE = MEAN\n"
	                 "      TIME_UNIT = h\n      VALUE_UNIT = W/m2\n");
	const std::string files = "  [FILES]\n";
	text.replace(text.find(files), files.size(),
	             files + "    [OUTPUT_FILE]\n      NAME = heat_mean_hourly.out\n      OUTPUT_GRID = hourly\n"
	                     "      OUTPUT_FORMAT = mean heat flux\n");
	text += solver_test::WallProject::selection("FLUXOUTPUT", 3, 0, 3, 0, "heat_mean_hourly.out", "RIGHT");
	return text;
}

const char* const RESULTS = "wall.results";
const double FIRST_END = 15 * 3600.0; // [s]

/// The files of the results folder of the first run, by name.
std::map<std::string, std::string>& firstResults() {
	static std::map<std::string, std::string> files;
	return files;
}

std::string readBytes(const std::string& path) { return ARX::file2String(ARX::Path(path)); }

std::vector<std::string> regularFiles(const std::string& dir) {
	std::vector<std::string> names;
	if (DIR* d = ::opendir(dir.c_str())) {
		while (const dirent* entry = ::readdir(d)) {
			struct stat st;
			const std::string name = entry->d_name;
			if (::stat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
				names.push_back(name);
		}
		::closedir(d);
	}
	return names;
}

/// Reads the project file and runs init; true when it accepted the run.
bool initWall(const std::string& file, bool restart, ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver& s) {
	ZORIVAN::ZorProject project;
	std::string error;
	if (project.read(ARX::Path(file), error) != 0)
		std::abort();
	project.m_solverFlags.restart = restart;
	ZORIVAN::Project = &project;
	const bool accepted = s.init(project);
	ZORIVAN::Project = nullptr;
	return accepted;
}

/// The first run: 15 h, its results kept as they are.
void runFirst() {
	const std::string dir = fuzz_support::workDir();
	const std::string file = dir + "/wall.prj";
	std::ofstream(file) << wallProject("15 h");
	{
		ZORIVAN::ZorProject project;
		std::string error;
		if (project.read(ARX::Path(file), error) != 0)
			std::abort();
		ZORIVAN::Project = &project;
		ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver s;
		if (!s.init(project))
			std::abort();
		s.run();
		ZORIVAN::Project = nullptr;
	}
	const std::string results = dir + "/" + RESULTS;
	for (const std::string& name : regularFiles(results))
		if (name != "restart.txt" && name.find(".out") != std::string::npos)
			firstResults()[name] = readBytes(results + "/" + name);
	if (firstResults().size() != 6)
		std::abort();
}

/// The grid step [h] of a result file of the wall.
double gridHours(const std::string& name) { return name == "heat_mean_hourly.out" ? 1 : 2; }

/// What a continued run keeps of a file of the first run: its header
/// (through its last empty line) and the rows at output times of its grid
/// up to the restart time t [s]. The time of its last kept row [s] (-1 for
/// none) goes to lastRow.
std::string keptPart(const std::string& name, const std::string& bytes, double t, double& lastRow) {
	const std::size_t header = bytes.rfind("\n\n");
	if (header == std::string::npos)
		std::abort();
	std::size_t at = header + 2;
	std::string kept = bytes.substr(0, at);
	lastRow = -1;
	while (at < bytes.size()) {
		const std::size_t end = bytes.find('\n', at);
		const std::string line = bytes.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
		at = end == std::string::npos ? bytes.size() : end + 1;
		const double hours = std::strtod(line.c_str(), nullptr);
		const double steps = hours / gridHours(name);
		if (hours * 3600 > t + 1e-3 || std::fabs(steps - std::round(steps)) > 1e-9)
			break;
		kept += line;
		lastRow = hours * 3600;
	}
	return kept;
}

/// The time [s] of a restart file's RUN_END line as the reader splits it
/// into words, -1 without one.
double runEndOf(const std::string& restart) {
	std::istringstream lines(restart);
	for (std::string line; std::getline(lines, line);) {
		std::istringstream words(line);
		std::string keyword;
		double t = -1;
		if (words >> keyword && keyword == "RUN_END" && words >> t)
			return t;
	}
	return -1;
}

/// The restart file of the first run.
std::string& firstRestart() {
	static std::string text;
	return text;
}

/// The wall continued from the restart file `restart`; lengthened to 2 d or
/// not. True when the continuation was accepted.
bool continueWall(bool lengthened, const std::string& restart) {
	const std::string dir = fuzz_support::workDir();
	const std::string results = dir + "/" + RESULTS;
	for (const std::string& name : regularFiles(results))
		::unlink((results + "/" + name).c_str());
	for (const auto& file : firstResults())
		std::ofstream(results + "/" + file.first, std::ios_base::binary) << file.second;
	std::ofstream(results + "/restart.txt", std::ios_base::binary) << restart;
	// a state that does not say where its run ended stands at the last
	// row of every file, within what the rows' stamps tell apart
	double lastRowsTolerance = 1e-3;
	for (const auto& result : firstResults()) {
		ZORIVAN::ZorOutputs::RowSpan span;
		if (ZORIVAN::ZorOutputs::rowTimeSpan(ARX::Path(results + "/" + result.first), span))
			lastRowsTolerance = std::max(lastRowsTolerance, span.lastTolerance);
	}
	const std::string file = dir + "/wall.prj";
	std::ofstream(file, std::ios_base::trunc) << wallProject(lengthened ? "2 d" : "15 h");

	bool accepted = false;
	double t = 0;
	std::vector<std::string> names;
	std::vector<double> meanTimes; // -1: no state of the restart file
	{
		ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver s;
		accepted = initWall(file, true, s);
		t = s.m_tStart;
		for (std::size_t k = 0; accepted && k < s.m_outputFiles.size(); ++k) {
			const std::string& name = s.m_outputFiles[k].m_name;
			names.push_back(name);
			bool kept = false;
			for (const auto& mean : s.m_restartRead.timeMeans)
				kept = kept || mean.name == name;
			meanTimes.push_back(kept && k < s.m_outputHistory.size() ? s.m_outputHistory[k].m_lastOutputTime
			                                                         : -1);
		}
	} // the result files closed
	if (!accepted) {
		// refused: nothing cut
		for (const auto& f : firstResults())
			if (readBytes(results + "/" + f.first) != f.second)
				std::abort();
		return false;
	}
	// the restart time: an output time of a file, or the end of the run
	// that wrote the state (the first run's, or as the file says)
	const double runEnd = runEndOf(restart);
	if (std::fabs(t - 3600 * std::round(t / 3600)) > 1e-3 && std::fabs(t - runEnd) > 1e-3 &&
	    std::fabs(t - FIRST_END) > (runEnd < 0 ? lastRowsTolerance : 1e-3))
		std::abort();
	for (std::size_t k = 0; k < names.size(); ++k) {
		double lastRow = -1;
		if (readBytes(results + "/" + names[k]) != keptPart(names[k], firstResults()[names[k]], t, lastRow))
			std::abort();
		// a time mean goes on from its last kept row
		if (meanTimes[k] >= 0 && lastRow >= 0 && std::fabs(meanTimes[k] - lastRow) > 1e-3)
			std::abort();
	}
	return true;
}

/// The first run's restart file with the bytes put in before its line
/// `line` (counted round), or in place of it.
std::string editedRestart(const std::uint8_t* data, std::size_t size, unsigned int line, bool replace) {
	const std::string& text = firstRestart();
	std::vector<std::size_t> starts(1, 0);
	for (std::size_t i = 0; i + 1 < text.size(); ++i)
		if (text[i] == '\n')
			starts.push_back(i + 1);
	const std::size_t k = line % starts.size();
	const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
	return text.substr(0, starts[k]) + std::string(reinterpret_cast<const char*>(data), size) +
	       text.substr(replace ? end : starts[k]);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	fuzz_support::silenceMessages();
	runFirst();
	// the run's own restart file continues, also when the run is lengthened
	firstRestart() = readBytes(fuzz_support::workDir() + "/" + RESULTS + "/restart.txt");
	if (continueWall(false, firstRestart()) || !continueWall(true, firstRestart()))
		std::abort();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
	if (size == 0)
		return 0;
	if (data[0] >= 128) {
		// bit 1: lengthened; bit 2: the bytes are the whole file, else an
		// edit of the first run's file at the line of the second byte
		const bool lengthened = (data[0] & 1) != 0;
		if ((data[0] & 2) != 0)
			continueWall(lengthened, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
		else if (size > 1)
			continueWall(lengthened, editedRestart(data + 2, size - 2, data[1], (data[0] & 4) != 0));
		return 0;
	}
	// Balance-equation bits of the project: heat 1, moisture 2, ice 4, pollutant 32.
	static const unsigned long COMBINATIONS[] = {1, 2, 3, 7, 11, 33};
	const unsigned long balanceEquations = COMBINATIONS[data[0] % 6];
	fuzz_support::writeInput("restart.txt", data + 1, size - 1);

	ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver s;
	solver_test::buildRow(s, {solver_test::BRICK}, {0, 0, 0}, balanceEquations);
	s.m_defaultTemperature = ARX::Parameter("DEFAULT_TEMPERATURE", 288.15, "K");
	s.m_defaultRelHum = ARX::Parameter("DEFAULT_RELHUM", 60, "%");
	s.m_outputDir = ARX::Path(fuzz_support::workDir());
	s.m_tEnd = 1e7;
	ZORIVAN::ZorBoundaryCond pipe;
	pipe.m_type = ZORIVAN::ZorBoundaryCond::HEATCOND;
	pipe.m_kind = ZORIVAN::ZorBoundaryCond::HEATPIPE;
	pipe.m_name = "Pipe in wall";
	s.m_boundaryConditions.push_back(pipe);
	try {
		s.setRestartFields(s.m_yStates.data());
	}
	catch (ARX::Exception&) {
		return 0;
	}
	std::set<std::string> files;
	for (const auto& f : s.m_restartRead.resultFiles)
		if (!files.insert(f.name).second || f.line == 0 || f.from > s.m_t + 1e-3)
			std::abort();
	std::map<std::string, std::set<double>> means;
	for (const auto& m : s.m_restartRead.timeMeans) {
		std::set<double>& times = means[m.name];
		if (!times.insert(m.history.m_lastOutputTime).second || times.size() > 2 ||
		    m.history.m_lastOutputTime > s.m_t + 1e-3 || m.history.m_lastOutputTime < 0)
			std::abort();
	}
	return 0;
}

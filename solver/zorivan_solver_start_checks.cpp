// Checks before the run touches a file of an earlier run.
//
// A run replaces the result files, the restart file and the monitor file of
// the run before it. Whatever can refuse the run must do so before the
// first of them is cut: the input errors that only an evaluation of the
// model meets, climate data that end before the run does, result paths that
// would overwrite an input of the run or that their creation cannot open,
// more result files than the process may hold open and result files that
// would outgrow the size it may write.

#include "solver/ZorivanCvodeSolver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <streambuf>
#include <string>
#include <utility>

#include "arx/Exception.h"
#include "arx/FileIdentity.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/NumberText.h"
#include "arx/system.h"
#include "model/basics/PathUtils.h"
#include "solver/ConsoleSolverMsgHandler.h"
#include "model/outputs/ZorOutputs.h"
#include "model/project/ZorProject.h"

namespace ZORIVAN_SOLVER_LIB {

namespace {

/// Files that the run holds open besides its result files: the three
/// standard streams, the log, the monitor file, the locks on the result
/// folder and on the log, and the restart file with its temporary.
const std::uint64_t RESERVED_FILES = 9;

/// Takes every character and keeps none: the rows of a run that must not
/// write yet.
class DiscardingBuffer : public std::streambuf {
protected:
	int overflow(int c) override { return traits_type::not_eof(c); }
	std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

/// Puts a member back to its value when the scope ends, however it ends.
template <class T> class Restored {
public:
	explicit Restored(T& member) : m_member(member), m_value(member) {}
	~Restored() { m_member = std::move(m_value); }
	Restored(const Restored&) = delete;
	Restored& operator=(const Restored&) = delete;

private:
	T& m_member;
	T m_value;
};

/// The system's text of an errno value: the reason where the system gives one.
std::string systemReason(int error) { return std::strerror(error); }

/// Why the run could not make a file in `name`, a folder that exists:
/// empty when it can.
std::string folderRefusal(const std::string& name) {
	if (const char* kernel = ARX::kernel_file_system(name))
		return "its folder '" + name + "' lies on " + kernel;
	return ::access(name.c_str(), W_OK | X_OK) != 0 ? systemReason(errno) : std::string();
}

/// Why the run could not write the file `name`, which exists (a link
/// followed): empty when it can.
std::string fileRefusal(const std::string& name, const struct stat& st) {
	const std::string kind = ARX::file_kind_refusal(name, st);
	if (!kind.empty())
		return kind;
	// a pipe put in its place meanwhile must not block the probe
	const int fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
	if (fd < 0)
		return systemReason(errno);
	::close(fd);
	return std::string();
}

/// Empty when the run can write a file at the path later, else why not,
/// judged as the run's open will find it: nothing is touched. An existing
/// file (a link by its target) is opened for writing without truncation
/// and closed again. A link whose target does not exist yet makes the file
/// there: its folder must exist and take new files. For a missing file the
/// nearest folder that exists must take new entries (the run makes the
/// folders below it).
std::string writeRefusal(const ARX::Path& path) {
	std::string name = path.absolutePath().str();
	struct stat st;
	if (::stat(name.c_str(), &st) == 0)
		return fileRefusal(name, st);
	if (errno != ENOENT)
		return systemReason(errno);
	// A dangling link: follow the chain to the name that the open creates.
	bool linked = false;
	for (int depth = 0; depth < 40 && ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++depth) {
		std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
		const ssize_t length = ::readlink(name.c_str(), &target[0], target.size());
		if (length < 0)
			return systemReason(errno);
		target.resize(static_cast<std::size_t>(length));
		if (target.empty() || target[0] != '/')
			target = name.substr(0, name.find_last_of('/') + 1) + target;
		name = target;
		linked = true;
	}
	if (linked) {
		const std::size_t slash = name.find_last_of('/');
		const std::string folder = slash == 0 ? std::string("/") : name.substr(0, slash);
		if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
			return "it links to '" + name + "', whose folder does not exist";
		return folderRefusal(folder);
	}
	for (;;) {
		const std::size_t slash = name.find_last_of('/');
		name = slash == 0 ? std::string("/") : name.substr(0, slash);
		if (::stat(name.c_str(), &st) == 0)
			return !S_ISDIR(st.st_mode) ? systemReason(ENOTDIR) : folderRefusal(name);
		if (errno != ENOENT || name == "/")
			return systemReason(errno);
	}
}

/// A time [s] as the climate messages show it: seconds and days.
std::string secondsAndDays(double t) {
	return ARX::FormatString("%1 s (%2 d)").arg(ARX::shortestText(t)).arg(t / 86400.0).str();
}

} // namespace

ARX::Path ZorivanCvodeSolver::monitorFilePath(const ARX::Path& projectFile) {
	return ARX::Path(projectFile.absolutePath().str() + ".cvode_monitors");
}

void ZorivanCvodeSolver::checkResultPaths(const ZORIVAN::ZorProject& project) const {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::checkResultPaths]";
	const std::map<std::string, ARX::Path> placeholders = project.m_placeholders.placeholderMap();

	std::vector<std::pair<std::string, ARX::Path>> inputs;
	inputs.emplace_back("project file", m_projectFile);
	inputs.emplace_back("log file",
	                    ARX::Path(ZORIVAN_SOLVER::ConsoleSolverMsgHandler::logFilePath(m_flags.projectFile)));
	for (const ZORIVAN::MaterialDescription& md : m_materials)
		if (md.material().m_filename.isValid())
			inputs.emplace_back("material file", md.material().m_filename);
	for (const ZORIVAN::ZorClimateCond& cc : m_climateConditions)
		if (cc.m_kind == ZORIVAN::ZorClimateCond::CK_DATLINEAR && cc.m_filename.isValid())
			inputs.emplace_back("climate data file", cc.m_filename.withReplacedPlaceholders(placeholders));

	std::vector<ARX::Path> results;
	for (const ZORIVAN::ZorOutputFile& file : m_outputFiles)
		if (fillsFile(file))
			results.push_back(file.m_filePath);
	const ARX::Path folder = project.m_outputs.m_outputFolder.withReplacedPlaceholders(placeholders);
	results.push_back(folder / "constr.txt");
	const std::size_t restartFile = results.size(); // its backup follows it
	for (const ARX::Path& restart : restartFilePaths())
		results.push_back(restart);
	if (m_init.m_solverSettings.m_useMonitorsFile)
		results.push_back(monitorFilePath(m_projectFile));

	// A run killed inside the restart writer, after the old file was linked
	// as the backup and before the new one took its name, leaves the two
	// names on one file: the writer's own state, which its next write ends.
	// Two hard links, not a symbolic link made by hand.
	const auto writersLink = [&results, restartFile](std::size_t i, std::size_t j) {
		struct stat sa, sb;
		return i == restartFile && j == restartFile + 1 && ::lstat(results[i].str().c_str(), &sa) == 0 &&
		       ::lstat(results[j].str().c_str(), &sb) == 0 && S_ISREG(sa.st_mode) && S_ISREG(sb.st_mode);
	};
	for (std::size_t i = 0; i < results.size(); ++i)
		for (std::size_t j = i + 1; j < results.size(); ++j)
			if (ARX::same_file(results[i], results[j]) && !writersLink(i, j))
				throw ARX::Exception(
				    ARX::FormatString("The result files '%1' and '%2' are one file! Give one "
				                      "of them another name.")
				        .arg(ZORIVAN::outputPathString(results[i].absolutePath()))
				        .arg(ZORIVAN::outputPathString(results[j].absolutePath())),
				    FUNC_ID);
	for (const ARX::Path& result : results)
		for (const auto& input : inputs)
			if (ARX::same_file(result, input.second))
				throw ARX::Exception(ARX::FormatString("The result file '%1' would replace the %2 '%3' of "
				                                       "this run! Give the result file another name or "
				                                       "the results another OUTPUT_FOLDER.")
				                         .arg(ZORIVAN::outputPathString(result.absolutePath()))
				                         .arg(input.first)
				                         .arg(ZORIVAN::outputPathString(input.second.absolutePath())),
				                     FUNC_ID);
	// found now rather than after the files before it were cut
	for (const ARX::Path& result : results) {
		const std::string refusal = writeRefusal(result);
		if (!refusal.empty())
			throw ARX::Exception(ARX::FormatString("Cannot write the result file '%1': %2!")
			                         .arg(ZORIVAN::outputPathString(result.absolutePath()))
			                         .arg(refusal),
			                     FUNC_ID);
	}
}

void ZorivanCvodeSolver::checkOpenFileLimit() const {
	std::uint64_t resultFiles = 0;
	for (const ZORIVAN::ZorOutputFile& file : m_outputFiles)
		if (fillsFile(file))
			++resultFiles;
	const std::uint64_t limit = ARX::open_file_limit();
	if (resultFiles + RESERVED_FILES > limit)
		throw ARX::Exception(
		    ARX::FormatString("The run needs %1 open files (%2 result files and %3 more), but "
		                      "the process may hold only %4 open (ulimit -n)!")
		        .arg(static_cast<unsigned long>(resultFiles + RESERVED_FILES))
		        .arg(static_cast<unsigned long>(resultFiles))
		        .arg(static_cast<unsigned long>(RESERVED_FILES))
		        .arg(static_cast<unsigned long>(limit)),
		    "[ZorivanCvodeSolver::checkOpenFileLimit]");
}

void ZorivanCvodeSolver::checkFileSizeLimit() const {
	const std::uint64_t limit = ARX::file_size_limit();
	if (limit == std::numeric_limits<std::uint64_t>::max())
		return;
	// the largest file that this run fills: its new rows after the bytes
	// kept[k] that it holds before them
	double largest = 0;
	const ZORIVAN::ZorOutputFile* largestFile = nullptr;
	std::vector<double> kept(m_outputFiles.size(), 0.0);
	// a file made anew begins with its header
	const auto headerBytes = [this](const ZORIVAN::ZorOutputFile& file) {
		try {
			return static_cast<double>(ZORIVAN::ZorOutputs::headerBytes(file, m_projectFile, m_disc, m_materials,
			                                                            m_elements, m_sides));
		}
		catch (std::exception&) {
			return 0.0; // the creation of the file names what is wrong with its header
		}
	};
	for (std::size_t k = 0; k < m_outputFiles.size(); ++k)
		if (fillsFile(m_outputFiles[k]))
			kept[k] = headerBytes(m_outputFiles[k]);
	const auto findLargest = [&]() {
		largest = 0;
		largestFile = nullptr;
		for (std::size_t k = 0; k < m_outputFiles.size(); ++k) {
			const double bytes = kept[k] + leastResultBytes(m_outputFiles[k]);
			if (fillsFile(m_outputFiles[k]) && bytes > largest) {
				largest = bytes;
				largestFile = &m_outputFiles[k];
			}
		}
	};
	// a continued run keeps what its file holds up to the restart time, at
	// most its present size, its header included
	if (m_flags.restart)
		for (std::size_t k = 0; k < m_outputFiles.size(); ++k) {
			struct stat st;
			if (fillsFile(m_outputFiles[k]) &&
			    ::stat(m_outputFiles[k].m_filePath.absolutePath().str().c_str(), &st) == 0 && S_ISREG(st.st_mode))
				kept[k] = static_cast<double>(st.st_size);
		}
	findLargest();
	if (largestFile == nullptr || largest <= static_cast<double>(limit))
		return;
	if (m_flags.restart) {
		// with its rows after the restart time cut off: what the continued
		// file really keeps. A file that cannot be continued is named by
		// the creation of the files, as before, which also gives its
		// warnings (a missing file, a renamed material) once.
		try {
			const ARX::SilenceGuard quiet;
			const std::vector<ZORIVAN::ZorOutputs::ContinuedFile> continued = ZORIVAN::ZorOutputs::continuedFiles(
			    m_outputFiles, outputRowTimes(), m_projectFile, m_init.m_balanceEquationSet, m_disc, m_materials,
			    m_elements, m_sides, m_tStart, m_resultFromTimes);
			for (std::size_t k = 0; k < m_outputFiles.size() && k < continued.size(); ++k)
				if (continued[k].exists)
					kept[k] = static_cast<double>(continued[k].keep);
			findLargest();
		}
		catch (std::exception&) {
			return;
		}
		if (largest <= static_cast<double>(limit))
			return;
	}
	throw ARX::Exception(
	    ARX::FormatString("The result file '%1' of this run grows to at least %2 bytes, but the process may "
	                      "write files of only %3 bytes (ulimit -f)!")
	        .arg(ZORIVAN::outputPathString(largestFile->m_filePath.absolutePath()))
	        .arg(static_cast<unsigned long>(std::ceil(largest)))
	        .arg(static_cast<unsigned long>(limit)),
	    "[ZorivanCvodeSolver::checkFileSizeLimit]");
}

void ZorivanCvodeSolver::checkClimateData() const {
	// the climate time axis: START_TIME added to the simulation time
	const double from = m_t + m_climateTimeOffset;
	const double to = m_tEnd + m_climateTimeOffset;
	for (const ZORIVAN::ZorClimateCond& cc : m_climateConditions) {
		if (cc.m_kind != ZORIVAN::ZorClimateCond::CK_DATLINEAR || cc.m_extendData)
			continue;
		double first = 0, last = 0;
		cc.dataTimes(from, to, first, last);
		if (cc.holdsDataTimes(first, last))
			continue;
		std::string file = cc.m_filename.str();
		try {
			file = ZORIVAN::outputPathString(cc.m_filename.withReplacedPlaceholders(cc.m_pathPlaceholders.placeholderMap()).absolutePath());
		}
		catch (std::exception&) {
		}
		const bool folded = cc.dataTime(from) != from || cc.dataTime(to) != to;
		throw ARX::Exception(
		    ARX::FormatString("The climate data of climate condition '%1' in '%2' run from %3 to %4, but the "
		                      "run asks for them from %5 to %6%7! Give data over the whole run or set "
		                      "EXTEND_DATA = yes.")
		        .arg(cc.m_name)
		        .arg(file)
		        .arg(cc.m_data.size() > 0 ? secondsAndDays(cc.m_data.m_x.front()) : std::string("-"))
		        .arg(cc.m_data.size() > 0 ? secondsAndDays(cc.m_data.m_x.back()) : std::string("-"))
		        .arg(secondsAndDays(first))
		        .arg(secondsAndDays(last))
		        .arg(folded ? ARX::FormatString(" (the run's times %1 to %2 folded into one year, CYCLIC_DATA)")
		                          .arg(secondsAndDays(from))
		                          .arg(secondsAndDays(to))
		                          .str()
		                    : std::string()),
		    "[ZorivanCvodeSolver::checkClimateData]");
	}
}

void ZorivanCvodeSolver::checkContinuedStartTime() const {
	if (m_init.m_startTimeEarlierReading == m_init.m_startTime)
		return;
	throw ARX::Exception(
	    ARX::FormatString("START_TIME now starts the run at %1 s, but versions before this one read it as "
	                      "%2 s, and the results to be continued may come from them! Run the project "
	                      "anew without -r, or give START_TIME = %3 to continue them.")
	        .arg(static_cast<unsigned long>(m_init.m_startTime))
	        .arg(static_cast<unsigned long>(m_init.m_startTimeEarlierReading))
	        .arg(static_cast<unsigned long>(m_init.m_startTimeEarlierReading)),
	    "[ZorivanCvodeSolver::checkContinuedStartTime]");
}

void ZorivanCvodeSolver::evaluateAtStart() {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::evaluateAtStart]";
	// What the evaluation moves on, put back for the first step; the
	// element states it leaves are recomputed from the state vector anyway.
	// the heat pipes' limit flags carry their hysteresis into the first step
	struct RestoredFlags {
		explicit RestoredFlags(ZorivanCvodeSolver& s) : solver(s), flags(s.heatPipeLimitFlags()) {}
		~RestoredFlags() { solver.setHeatPipeLimitFlags(flags); }
		ZorivanCvodeSolver& solver;
		std::vector<std::pair<bool, bool>> flags;
	} heatPipeFlags(*this);
	Restored<double> nextAirModelUpdate(m_nextAirModelUpdate);
	Restored<double> nextExternalModelUpdate(m_nextExternalModelUpdate);
	Restored<std::vector<double>> sideAirFlux(m_sideAirFlux);
	Restored<std::vector<double>> gasPressure(m_pGas);
	Restored<std::vector<ZorOutputHistory>> history(m_outputHistory);
	Restored<std::vector<double>> gridTimes(m_gridNextOutputTimes);
	const std::vector<double> y(m_yStates);

	if ((m_balanceEquationId & ID_AIR) && !m_airStateRestored) {
		// as the first step finds it: the pressure field of the start state
		std::fill(m_sideAirFlux.begin(), m_sideAirFlux.end(), 0.0);
		updateVariables(y.data(), m_t);
		updateAirModel(m_t);
	}
	// the divergences last, so that the flows of every side are current,
	// also of those the integrals skip
	std::vector<double> ydot(y.size());
	int res = 0;
	if (fluxIntegralCount() > 0) {
		std::vector<double> q(fluxIntegralCount());
		res = calculateFluxIntegrands(m_t, y.data(), q.data());
	}
	if (res == 0)
		res = calculateDivergences(m_t, y.data(), ydot.data());
	if (res != 0)
		throw ARX::Exception(
		    ARX::FormatString("The balance equations cannot be evaluated at the start time %1 s!")
		        .arg(ARX::shortestText(m_t)),
		    FUNC_ID);

	// Every file's row, as if all grids were due, into streams that keep
	// nothing; time means start here and have no row yet.
	DiscardingBuffer discard;
	struct SetAsideStreams {
		explicit SetAsideStreams(ARX::ptr_list<std::ofstream>& s) : streams(s) { kept.swap(streams); }
		~SetAsideStreams() {
			streams.clear();
			streams.swap(kept);
		}
		ARX::ptr_list<std::ofstream>& streams;
		ARX::ptr_list<std::ofstream> kept;
	} setAside(m_outputStreams);
	for (const ZORIVAN::ZorOutputFile& file : m_outputFiles) {
		std::ofstream* stream = nullptr;
		if (fillsFile(file)) {
			stream = new std::ofstream;
			stream->std::ios::rdbuf(&discard);
		}
		m_outputStreams.push_back(stream);
	}
	m_gridNextOutputTimes.assign(m_outputGrids.size(), m_t);
	for (ZorOutputHistory& h : m_outputHistory)
		h.m_lastOutputTime = -1;
	writeOutput(m_t);
}

} // namespace ZORIVAN_SOLVER_LIB

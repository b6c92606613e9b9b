// Checks before the run touches a file of an earlier run.
//
// A run replaces the result files, the restart file and the monitor file of
// the run before it. Whatever can refuse the run must do so before the
// first of them is cut: the input errors that only an evaluation of the
// model meets, result paths that would overwrite an input of the run, and
// more result files than the process may hold open.

#include "solver/ZorivanCvodeSolver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <streambuf>
#include <string>
#include <utility>

#include "arx/Exception.h"
#include "arx/FileIdentity.h"
#include "arx/FormatString.h"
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

/// 0 when the run can write a file at the path later, else the errno that
/// stops it. Nothing is touched: an existing file is opened for writing
/// without truncation and closed again; for a missing one the nearest folder
/// that exists must take new entries (the run makes the folders below it).
int writeError(const ARX::Path& path) {
	std::string name = path.absolutePath().str();
	struct stat st;
	if (::stat(name.c_str(), &st) == 0) {
		if (S_ISDIR(st.st_mode))
			return EISDIR;
		// a pipe or device would block the open or take no file
		if (!S_ISREG(st.st_mode))
			return EINVAL;
		const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
		if (fd < 0)
			return errno;
		::close(fd);
		return 0;
	}
	if (errno != ENOENT)
		return errno;
	for (;;) {
		const std::size_t slash = name.find_last_of('/');
		name = slash == 0 ? std::string("/") : name.substr(0, slash);
		if (::stat(name.c_str(), &st) == 0)
			return !S_ISDIR(st.st_mode) ? ENOTDIR : ::access(name.c_str(), W_OK | X_OK) != 0 ? errno : 0;
		if (errno != ENOENT || name == "/")
			return errno;
	}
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
	for (const ARX::Path& restart : restartFilePaths())
		results.push_back(restart);
	if (m_init.m_solverSettings.m_useMonitorsFile)
		results.push_back(monitorFilePath(m_projectFile));

	for (std::size_t i = 0; i < results.size(); ++i)
		for (std::size_t j = i + 1; j < results.size(); ++j)
			if (ARX::same_file(results[i], results[j]))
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
	for (const ARX::Path& result : results)
		if (const int error = writeError(result))
			throw ARX::Exception(ARX::FormatString("Cannot write the result file '%1'%2!")
			                         .arg(ZORIVAN::outputPathString(result.absolutePath()))
			                         .arg(ARX::errno_suffix(error)),
			                     FUNC_ID);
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
		    ARX::FormatString("The balance equations cannot be evaluated at the start time %1 s!").arg(m_t),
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

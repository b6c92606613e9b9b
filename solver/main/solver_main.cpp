// The solver program: command line, log file, project, solver, run.
//
//   solver [options] <projectfile>
//
// Exit code 0 after a finished simulation or a successful --testinit run, 1
// for a wrong command line, a project that cannot be read, a failed
// initialisation, an aborted run or a file that could not be written.

#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include <unistd.h>

#include "arx/Constants.h"
#include "arx/DirectoryLock.h"
#include "arx/Exception.h"
#include "arx/FileLock.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/Path.h"
#include "arx/RepeatedMessages.h"
#include "arx/StringUtils.h"
#include "arx/messages.h"
#include "mm/MM_MoistureStorage.h"
#include "model/basics/SolverFlags.h"
#include "model/basics/PathUtils.h"
#include "model/basics/ZorConstants.h"
#include "model/project/ZorProject.h"
#include "model/project/zorivan_solver_setup.h"
#include "solver/ConsoleSolverMsgHandler.h"
#include "solver/ZorivanCvodeSolver.h"

namespace {

const char* const LOCATION = "[main]";

void progress(const std::string& text, int level = 1) {
	ARX::ARX_Message(text, ARX::MSG_PROGRESS, LOCATION, level);
}

void error(const std::string& text) {
	ARX::ARX_Message(text, ARX::MSG_ERROR, LOCATION, -1);
}

/// Keeps the console handler installed for its lifetime: every way out of
/// the program, exceptions included, gets the default handler back and the
/// log closed before the handler goes. The log must hold every text the
/// console showed; a lost log is reported once and ends the run with 1.
class InstalledHandler {
public:
	explicit InstalledHandler(ZORIVAN_SOLVER::ConsoleSolverMsgHandler& handler) : m_handler(handler) {
		ARX::MessageHandlerRegistry::instance().setMessageHandler(&m_handler);
	}
	~InstalledHandler() { release(); }
	InstalledHandler(const InstalledHandler&) = delete;
	InstalledHandler& operator=(const InstalledHandler&) = delete;

	/// True when the log holds everything written so far.
	bool logFileGood() {
		if (ZORIVAN_SOLVER::ConsoleSolverMsgHandler::logFileGood())
			return true;
		reportLostLog();
		return false;
	}

	/// Closes the log (a failure is reported while the handler still shows
	/// errors) and reinstalls the default handler. False when the log lost
	/// text.
	bool release() {
		if (m_released)
			return !m_logLost;
		m_released = true;
		if (!m_handler.closeLogFile())
			reportLostLog();
		ARX::MessageHandlerRegistry::instance().setDefaultMsgHandler();
		return !m_logLost;
	}

private:
	void reportLostLog() {
		if (!m_logLost) {
			const std::string& reason = ZORIVAN_SOLVER::ConsoleSolverMsgHandler::logFileError();
			error("Cannot write log file '" + ZORIVAN_SOLVER::ConsoleSolverMsgHandler::logFileName() + "'" +
			      (reason.empty() ? "" : ": " + reason) + "!");
		}
		m_logLost = true;
	}

	ZORIVAN_SOLVER::ConsoleSolverMsgHandler& m_handler;
	bool m_released = false;
	bool m_logLost = false;
};

/// Publishes the project as the running one for its lifetime.
class PublishedProject {
public:
	PublishedProject() { ZORIVAN::Project = &m_project; }
	~PublishedProject() { ZORIVAN::Project = nullptr; }
	PublishedProject(const PublishedProject&) = delete;
	PublishedProject& operator=(const PublishedProject&) = delete;

	ZORIVAN::ZorProject& project() { return m_project; }

private:
	ZORIVAN::ZorProject m_project;
};

/// The result folder of the run, created when missing and locked until the
/// program ends, after the log is closed. A folder that this run created is
/// removed again when the run gives up before using it.
class ResultFolderClaim {
public:
	ResultFolderClaim() = default;
	ResultFolderClaim(const ResultFolderClaim&) = delete;
	ResultFolderClaim& operator=(const ResultFolderClaim&) = delete;

	/// False, after reporting why, when the folder cannot be made or another
	/// run holds it.
	bool lock(const ZORIVAN::ZorProject& project) {
		m_folder = project.m_outputs.m_outputFolder.withReplacedPlaceholders(project.m_placeholders.placeholderMap());
		m_created = !m_folder.exists();
		ZORIVAN::create_output_folder(project.m_outputs.m_outputFolder, project.m_placeholders);
		bool held = false;
		std::string reason;
		if (m_lock.lock(m_folder, held, reason))
			return true;
		const std::string name = ZORIVAN::outputPathString(m_folder.absolutePath());
		if (held)
			error("Result folder '" + name +
			      "' is in use by another run of the solver. Wait for it to end, or give this project another "
			      "output folder.");
		else
			error("Cannot lock result folder '" + name + "': " + reason + "!");
		return false;
	}

	/// Gives the folder up; one that this run created and left empty goes.
	void withdraw() {
		m_lock.unlock();
		if (m_created)
			::rmdir(m_folder.absolutePath().str().c_str());
	}

private:
	ARX::Path m_folder;
	bool m_created = false;
	ARX::DirectoryLock m_lock;
};

/// The log file of the run, locked (without being cut) before it is opened
/// and until the program ends, after the log is closed. The lock covers the
/// log and the monitor file, both beside the project: a second run of the
/// project, be it with another result folder or one that cannot read the
/// project, must neither cut nor write them.
class LogFileClaim {
public:
	LogFileClaim() = default;
	LogFileClaim(const LogFileClaim&) = delete;
	LogFileClaim& operator=(const LogFileClaim&) = delete;

	/// False, after reporting why, when another run holds the log or it
	/// cannot be locked.
	bool lock(const std::string& projectFile) {
		const std::string name = ZORIVAN_SOLVER::ConsoleSolverMsgHandler::logFilePath(projectFile);
		bool held = false;
		std::string reason;
		if (m_lock.lock(ARX::Path(name), held, reason))
			return true;
		if (held)
			error("Log file '" + name +
			      "' is in use by another run of the solver. Wait for it to end before running this project.");
		else
			error("Cannot lock log file '" + name + "': " + reason + "!");
		return false;
	}

private:
	ARX::FileLock m_lock;
};

/// Reads, initialises and runs the project; the exit code. Project and
/// solver live inside, so they are gone before the handler is released, and
/// before an exception that ends the run is reported.
int runProject(const ZORIVAN::SolverFlags& flags, ZORIVAN_SOLVER::ConsoleSolverMsgHandler& handler,
               InstalledHandler& installed, ResultFolderClaim& claim, LogFileClaim& logClaim) {
	try {
		PublishedProject published;
		ZORIVAN::ZorProject& project = published.project();
		project.m_solverFlags = flags;

		progress("Reading project '" + flags.projectFile + "'\n");
		std::string errorText;
		if (project.read(ARX::Path(flags.projectFile), errorText) != 0) {
			error(errorText);
			error("Cannot read project file. Program aborted.");
			// without a project there is no result folder to claim; the
			// log gets the texts held so far
			if (logClaim.lock(flags.projectFile)) {
				handler.createLogFile(flags.projectFile, flags.restart);
				installed.logFileGood();
			}
			return 1;
		}
		progress("Project read successfully!\n");

		// One run per result folder: a second run of the project (or of
		// another with the same folder) would write into the same files.
		// The lock is taken before any file of the run is touched, the log
		// included, and held until the run ends.
		if (!claim.lock(project))
			return 1;
		if (!logClaim.lock(flags.projectFile)) {
			claim.withdraw();
			return 1;
		}
		handler.createLogFile(flags.projectFile, flags.restart);
		if (!installed.logFileGood()) {
			claim.withdraw();
			return 1;
		}

		auto solver = std::make_unique<ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver>();
		progress("Initializating solver\n");
		if (!solver->init(project)) {
			ARX::RepeatedMessages::report();
			error("Cannot initialize solver. Program aborted.");
			return 1;
		}
		progress("Initialization complete!\n");
		if (!installed.logFileGood())
			return 1;

		if (flags.testInit) {
			// the initialisation evaluates the model once: its repeated
			// messages are counted as a run's
			ARX::RepeatedMessages::report();
			progress("\nSolver halted after successful initialization!\n");
			return 0;
		}

		progress("Starting solver\n\n");
		solver->m_stopWatch.start();
		solver->run();

		if (ZORIVAN_SOLVER_LIB::GLOBAL_ITERATIONS != 0)
			progress("\nGlobal count of Ice decomposition iterations : " +
			         ARX::val2string(ZORIVAN_SOLVER_LIB::GLOBAL_ITERATIONS) + "\n");
		if (MM::MoistureStorage::GLOBAL_MRC_ITERATIONS != 0)
			progress("\nGlobal count of MRC iterations : " +
			         ARX::val2string(MM::MoistureStorage::GLOBAL_MRC_ITERATIONS) + "\n");
		ARX::RepeatedMessages::report();
		progress("\nSimulation finished after : " + solver->m_stopWatch.diff_str() + "\n", -1);
		return 0;
	}
	catch (std::exception& ex) {
		error(ARX::failure_text(ex));
		ARX::RepeatedMessages::report();
		progress("Simulation of project '" + flags.projectFile + "' aborted.\n");
		return 1;
	}
}

} // namespace

int main(int argc, char* argv[]) {
	ZORIVAN::SolverFlags flags;
	flags.readParams(argc, argv);
	if (flags.error) {
		flags.showSyntax();
		ARX::set_console_text_color(ARX::CC_BRIGHT_RED, std::cerr);
		std::cerr << "\nWrong or missing command line options!\n";
		ARX::set_console_text_color(ARX::CC_WHITE, std::cerr);
		std::cerr << std::flush;
		return 1;
	}

	// A result file that outgrows the file-size limit must fail its write,
	// which the run reports, instead of killing the program without a word.
	std::signal(SIGXFSZ, SIG_IGN);

	// The log is opened once the run holds its result folder and its log;
	// the handler keeps the texts until then. Both are released last.
	ResultFolderClaim claim;
	LogFileClaim logClaim;
	ZORIVAN_SOLVER::ConsoleSolverMsgHandler handler(flags.verbosityLevel, true);
	InstalledHandler installed(handler);

	progress("Zorivan CVODE based solver\n");
	progress("--------------------------\n");
	progress("\n");
	progress(std::string("Zorivan model and solver version : ") + ZORIVAN::ZORIVAN_MODEL_VERSION + "\n");
	progress(std::string("ARX library version              : ") + ARX::VERSION + "\n");
	progress("\n");
	progress("\n");

	int exitCode = runProject(flags, handler, installed, claim, logClaim);
	// The closing check of the log: no exit code 0 after lost log text.
	if (!installed.release())
		exitCode = 1;
	return exitCode;
}

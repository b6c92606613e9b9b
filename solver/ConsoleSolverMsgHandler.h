#ifndef ZORIVAN_SOLVER_ConsoleSolverMsgHandlerH
#define ZORIVAN_SOLVER_ConsoleSolverMsgHandlerH

#include <iosfwd>
#include <sstream>
#include <string>

#include "arx/MessageHandler.h"

namespace ZORIVAN_SOLVER {

/// The solver program's message handler: filters texts by type and
/// verbosity, indents and colours them on the console and copies them to the
/// log file "<project file>.output". Writing never throws; the program asks
/// logFileGood() at its check points, so a lost log ends the run instead of
/// passing unnoticed.
class ConsoleSolverMsgHandler : public ARX::MessageHandler {
public:
	ConsoleSolverMsgHandler(int verbosity, bool writeLogFile);
	~ConsoleSolverMsgHandler() override;

	/// Opens "<projectFile>.output": appended after a marker line for a
	/// restarted run, created afresh otherwise; the texts shown before are
	/// written into it first. Nothing when logging is off.
	void createLogFile(const std::string& projectFile, bool restart);
	/// The log file of a project: beside it, ".output" appended.
	static std::string logFilePath(const std::string& projectFile) { return projectFile + ".output"; }
	/// Closes and releases the log stream (if any). False when a write to it
	/// or the close failed: the log lacks text that the console showed.
	bool closeLogFile();

	void msg(const std::string& text, ARX::msg_type_t type, const char* location, int level) override;

	/// True when no log file is open or every write to it so far succeeded;
	/// flushes the log first, so that buffered text is checked as well.
	static bool logFileGood();
	/// Name of the log file last opened (empty when none).
	static const std::string& logFileName() { return m_logFileName; }
	/// The system's reason of the first failure of the log (empty when none
	/// is known).
	static const std::string& logFileError() { return m_logError; }

	bool m_writeLogFile;
	int m_consoleVerbosity;
	/// The open log file, shared by all handler objects; null when none is open.
	static std::ofstream* output_logfile;

private:
	/// Notes the system's reason when the log stream has failed.
	static void noteLogError();

	static std::string m_logFileName;
	static std::string m_logError;
	/// Until the log is opened (the run may first have to wait for its
	/// result folder), its texts are kept here.
	std::ostringstream m_heldLogText;
	bool m_holdLogText;
};

} // namespace ZORIVAN_SOLVER

#endif // ZORIVAN_SOLVER_ConsoleSolverMsgHandlerH

/*
 * Shows the solver's messages on the console and copies them into one log file held in static
 * members, so every handler object writes to the same stream. Texts that come before
 * createLogFile() are kept in a buffer and written at the head of the log once it opens. Write
 * failures are noted rather than thrown: closeLogFile() and logFileGood() report whether the log
 * is complete.
 */
#include "solver/ConsoleSolverMsgHandler.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>

#include "arx/messages.h"

namespace ZORIVAN_SOLVER {

std::ofstream* ConsoleSolverMsgHandler::output_logfile = nullptr;
std::string ConsoleSolverMsgHandler::m_logFileName;
std::string ConsoleSolverMsgHandler::m_logError;

ConsoleSolverMsgHandler::ConsoleSolverMsgHandler(int verbosity, bool writeLogFile)
	: m_writeLogFile(writeLogFile), m_consoleVerbosity(verbosity), m_holdLogText(writeLogFile)
{
	output_logfile = nullptr;
	m_logError.clear();
}

void ConsoleSolverMsgHandler::noteLogError() {
	// Only the first reason is kept, and only when the failing call set errno; later failures
	// leave it unchanged.
	if (m_logError.empty() && errno != 0)
		m_logError = std::strerror(errno);
}

ConsoleSolverMsgHandler::~ConsoleSolverMsgHandler() {
	delete output_logfile;
	output_logfile = nullptr;
}

void ConsoleSolverMsgHandler::createLogFile(const std::string& projectFile, bool restart) {
	if (!m_writeLogFile)
		return;
	closeLogFile();
	m_logFileName = logFilePath(projectFile);
	// Cleared so that a stale errno from an earlier call is not taken as the reason for a failed
	// open.
	errno = 0;
	if (restart) {
		output_logfile = new std::ofstream(m_logFileName.c_str(), std::ios::app);
		*output_logfile << "\n----------- continued -------------\n" << std::endl;
	}
	else {
		output_logfile = new std::ofstream(m_logFileName.c_str(), std::ios::trunc);
	}
	if (!*output_logfile)
		noteLogError();
	*output_logfile << m_heldLogText.str();
	// The held text has been given to the stream even when opening failed. Holding ends here for
	// good, so later texts go only to the file.
	m_heldLogText.str("");
	m_holdLogText = false;
}

bool ConsoleSolverMsgHandler::closeLogFile() {
	if (output_logfile == nullptr)
		return true;
	// close() flushes; a failed write or close leaves the stream failed
	errno = 0;
	output_logfile->close();
	// The fail state persists, so this also reports any earlier write that failed, not only the
	// close.
	const bool written = !output_logfile->fail();
	if (!written)
		noteLogError();
	delete output_logfile;
	output_logfile = nullptr;
	return written;
}

bool ConsoleSolverMsgHandler::logFileGood() {
	if (output_logfile == nullptr)
		return true;
	errno = 0;
	output_logfile->flush();
	if (!output_logfile->good()) {
		noteLogError();
		return false;
	}
	return true;
}

void ConsoleSolverMsgHandler::msg(const std::string& text, ARX::msg_type_t type, const char* location, int level) {
	// Errors are always shown; everything else only up to the console verbosity.
	if (type != ARX::MSG_ERROR && level > m_consoleVerbosity)
		return;
	// Two spaces per indentation level, and none when the level is zero or negative: level 3 gives
	// six spaces.
	const std::string indent(m_indentation > 0 ? static_cast<std::size_t>(2 * m_indentation) : 0u, ' ');
	std::ostream* log = output_logfile;
	if (log == nullptr && m_holdLogText)
		log = &m_heldLogText;

	switch (type) {
		case ARX::MSG_PROGRESS:
			std::cout << indent << text << std::flush;
			if (log)
				*log << indent << text;
			break;
		case ARX::MSG_CONTINUED:
			std::cout << text << std::flush;
			if (log)
				*log << text;
			break;
		case ARX::MSG_WARNING: {
			// A warning ending in a newline is shown in cyan with that newline dropped, and any
			// other in yellow. The log gets the text plus one more newline either way.
			const bool endsLine = !text.empty() && text.back() == '\n';
			ARX::set_console_text_color(endsLine ? ARX::CC_BRIGHT_CYAN : ARX::CC_BRIGHT_YELLOW, std::cout);
			std::cout << indent << (endsLine ? text.substr(0, text.size() - 1) : text) << '\n';
			ARX::set_console_text_color(ARX::CC_WHITE, std::cout);
			std::cout << std::flush;
			if (log)
				*log << text << '\n' << std::flush;
			break;
		}
		case ARX::MSG_ERROR:
			ARX::set_console_text_color(ARX::CC_BRIGHT_RED, std::cerr);
			std::cerr << indent << text << '\n';
			ARX::set_console_text_color(ARX::CC_WHITE, std::cerr);
			std::cerr << std::flush;
			if (log) {
				if (location)
					*log << std::right << std::setw(30) << location << ": " << indent << text << '\n';
				else
					*log << text << '\n';
				log->flush();
			}
			break;
		case ARX::MSG_DEBUG:
			ARX::set_console_text_color(ARX::CC_BRIGHT_MAGENTA, std::clog);
			std::clog << text;
			if (location)
				std::clog << "  " << location;
			std::clog << '\n';
			ARX::set_console_text_color(ARX::CC_WHITE, std::clog);
			std::clog << std::flush;
			if (log)
				*log << text << '\n' << std::flush;
			break;
	}
}

} // namespace ZORIVAN_SOLVER

#include "solver/ConsoleSolverMsgHandler.h"

#include <fstream>
#include <iomanip>
#include <iostream>

#include "arx/messages.h"

namespace ZORIVAN_SOLVER {

std::ofstream* ConsoleSolverMsgHandler::output_logfile = nullptr;
std::string ConsoleSolverMsgHandler::m_logFileName;

ConsoleSolverMsgHandler::ConsoleSolverMsgHandler(int verbosity, bool writeLogFile)
	: m_writeLogFile(writeLogFile), m_consoleVerbosity(verbosity)
{
	output_logfile = nullptr;
}

ConsoleSolverMsgHandler::~ConsoleSolverMsgHandler() {
	delete output_logfile;
	output_logfile = nullptr;
}

void ConsoleSolverMsgHandler::createLogFile(const std::string& projectFile, bool restart) {
	if (!m_writeLogFile)
		return;
	closeLogFile();
	m_logFileName = projectFile + ".output";
	if (restart) {
		output_logfile = new std::ofstream(m_logFileName.c_str(), std::ios::app);
		*output_logfile << "\n----------- continued -------------\n" << std::endl;
	}
	else {
		output_logfile = new std::ofstream(m_logFileName.c_str(), std::ios::trunc);
	}
}

bool ConsoleSolverMsgHandler::closeLogFile() {
	if (output_logfile == nullptr)
		return true;
	// close() flushes; a failed write or close leaves the stream failed
	output_logfile->close();
	const bool written = !output_logfile->fail();
	delete output_logfile;
	output_logfile = nullptr;
	return written;
}

bool ConsoleSolverMsgHandler::logFileGood() {
	if (output_logfile == nullptr)
		return true;
	output_logfile->flush();
	return output_logfile->good();
}

void ConsoleSolverMsgHandler::msg(const std::string& text, ARX::msg_type_t type, const char* location, int level) {
	// Errors are always shown; everything else only up to the console verbosity.
	if (type != ARX::MSG_ERROR && level > m_consoleVerbosity)
		return;
	const std::string indent(m_indentation > 0 ? static_cast<std::size_t>(2 * m_indentation) : 0u, ' ');
	std::ostream* log = output_logfile;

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

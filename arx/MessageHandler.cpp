/*
 * Routes every message to the handler that the process-wide registry currently holds. The default
 * handler filters by verbosity, writes bare coloured text to the console and full lines to an
 * optional log file. Handlers can be swapped at run time: the registry tracks the handler it
 * points to through a file-level pointer, so a dying handler can hand control back to the default
 * one. The guards raise indentation or mute output only for their own scope.
 */
#include "arx/MessageHandler.h"

#include <ctime>
#include <fstream>
#include <iostream>
#include <vector>

#include "arx/FormatString.h"
#include "arx/messages.h"

namespace ARX {

namespace {

// The prefixes are padded to the same width so that the log columns line up.
const char* logPrefix(msg_type_t type) {
	switch (type) {
		case MSG_PROGRESS: return "[Progress]\t";
		case MSG_WARNING:  return "[Warning ]\t";
		case MSG_ERROR:    return "[Error   ]\t";
		case MSG_DEBUG:    return "[Debug   ]\t";
		default:           return "[Invalid ]\t";
	}
}

// The registry while it is alive; handlers destroyed during or after its
// destruction (other statics) must not reach back into it.
MessageHandlerRegistry* g_registry = nullptr;

} // namespace

MessageHandler::MessageHandler()
	: m_locationWidth(40),
	  m_consoleVerbosityLevel(4),
	  m_logfileVerbosityLevel(2),
	  m_logfile(nullptr),
	  m_timeStampFormat("%Y-%m-%d %H:%M:%S"),
	  m_indentation(0)
{
}

// If the registry still points at this handler, it is pointed back at its own default, so that
// later messages never reach a destroyed object. The check on g_registry skips this once the
// registry itself has been destroyed.
MessageHandler::~MessageHandler() {
	closeLogFile();
	if (g_registry && g_registry->msgHandler() == this)
		g_registry->setDefaultMsgHandler();
}

std::string MessageHandler::timeStamp() const {
	if (m_timeStampFormat.empty())
		return std::string();
	std::time_t now = std::time(nullptr);
	std::tm local{};
	localtime_r(&now, &local);
	// strftime returns 0 when the result does not fit the buffer; the stamp is then just the tab.
	std::vector<char> buf(m_timeStampFormat.size() + 500);
	std::size_t len = std::strftime(buf.data(), buf.size(), m_timeStampFormat.c_str(), &local);
	return std::string(buf.data(), len) + "\t";
}

void MessageHandler::msg(const std::string& text, msg_type_t type, const char* location, int verbosityLevel) {
	const int v = verbosityLevel;
	// Non-debug messages are dropped early when neither output would take them. For example, with
	// log level 2 and console level 4, a message of level 5 returns here, while level 3 continues
	// on to the console only.
	if (type != MSG_DEBUG && m_logfileVerbosityLevel < v && m_consoleVerbosityLevel < v)
		return;

	std::string indent(m_indentation > 0 ? static_cast<std::size_t>(2 * m_indentation) : 0u, ' ');
	const bool toLog = m_logfile != nullptr;
	// A message of level 0 never goes to the log for the types that check logAllowed. Errors and
	// debug messages ignore both level flags once they pass the early return.
	const bool logAllowed = v != 0 && m_logfileVerbosityLevel >= v;
	const bool consoleAllowed = m_consoleVerbosityLevel >= v;

	// Builds the log form of the text: the header is repeated after every line break except a
	// trailing one, so "a\nb" becomes header+"a\n"+header+"b".
	auto logText = [&]() {
		std::string loc = location ? std::string(location) : std::string();
		std::string header = timeStamp() + logPrefix(type) + loc;
		// Locations longer than the column width are written in full, without padding.
		if (static_cast<int>(loc.size()) < m_locationWidth)
			header += std::string(static_cast<std::size_t>(m_locationWidth) - loc.size(), ' ');
		header += "\t" + indent;
		std::string out = header;
		for (std::size_t i = 0; i < text.size(); ++i) {
			out += text[i];
			if (text[i] == '\n' && i + 1 < text.size())
				out += header;
		}
		return out;
	};

	switch (type) {
		case MSG_PROGRESS:
			if (toLog && logAllowed)
				*m_logfile << logText();
			if (consoleAllowed) {
				std::cout << indent << text;
				std::cout.flush();
			}
			break;
		// Continued text gets no header or indentation, so it extends the line that the previous
		// progress message left open.
		case MSG_CONTINUED:
			if (toLog && logAllowed)
				*m_logfile << text;
			if (consoleAllowed) {
				std::cout << text;
				std::cout.flush();
			}
			break;
		case MSG_WARNING:
			if (toLog && logAllowed) {
				*m_logfile << logText() << '\n';
				m_logfile->flush();
			}
			if (consoleAllowed) {
				set_console_text_color(CC_BRIGHT_YELLOW, std::cout);
				std::cout << indent << text << '\n';
				set_console_text_color(CC_WHITE, std::cout);
				std::cout.flush();
			}
			break;
		case MSG_ERROR:
			if (toLog) {
				*m_logfile << logText() << '\n';
				m_logfile->flush();
			}
			set_console_text_color(CC_BRIGHT_RED, std::cerr);
			std::cerr << indent << text << '\n';
			set_console_text_color(CC_WHITE, std::cerr);
			std::cerr.flush();
			break;
		case MSG_DEBUG:
			if (toLog) {
				*m_logfile << logText() << '\n';
				m_logfile->flush();
			}
			set_console_text_color(CC_BRIGHT_MAGENTA, std::cout);
			std::cout << indent << text << '\n';
			set_console_text_color(CC_WHITE, std::cout);
			std::cout.flush();
			break;
		default:
			break;
	}
	// Every path ends with a flush, so the log is current even when the process stops abruptly.
	if (m_logfile)
		m_logfile->flush();
}

bool MessageHandler::openLogFile(const std::string& logfile, bool append, std::string& errmsg) {
	// Any previous file is closed first, so an empty name leaves the handler without a log and
	// still reports success.
	closeLogFile();
	if (logfile.empty())
		return true;
	if (append) {
		m_logfile = new std::ofstream(logfile.c_str(), std::ios_base::out | std::ios_base::app);
		// The separator is written only when the file opened, marking where an appended run
		// begins.
		if (m_logfile->good()) {
			*m_logfile << "\n----------- continued -------------\n" << '\n';
			m_logfile->flush();
		}
	}
	else {
		m_logfile = new std::ofstream(logfile.c_str(), std::ios_base::out | std::ios_base::trunc);
	}
	// On failure the stream is deleted again, so m_logfile is null afterwards and msg skips the
	// log.
	if (!m_logfile->good()) {
		closeLogFile();
		errmsg = "Cannot open/create logfile '" + logfile + "'.";
		return false;
	}
	return true;
}

void MessageHandler::closeLogFile() {
	if (m_logfile) {
		if (m_logfile->is_open())
			m_logfile->close();
		delete m_logfile;
		m_logfile = nullptr;
	}
}

MessageHandlerRegistry::MessageHandlerRegistry()
	: m_msgHandler(&m_defaultMsgHandler)
{
	// Published here so that handler destructors can find the registry while it lives.
	g_registry = this;
}

MessageHandlerRegistry::~MessageHandlerRegistry() {
	m_msgHandler = &m_defaultMsgHandler;
	g_registry = nullptr;
}

MessageHandlerRegistry& MessageHandlerRegistry::instance() {
	// Function-local static, so the registry is built on first use, including use from other
	// statics' constructors.
	static MessageHandlerRegistry myMsgHandler;
	return myMsgHandler;
}

// The handler that was raised is kept, so the destructor lowers the same handler even if another
// one is installed meanwhile.
IndentationGuard::IndentationGuard()
	: m_handler(MessageHandlerRegistry::instance().msgHandler())
{
	++m_handler->m_indentation;
}

IndentationGuard::~IndentationGuard() {
	--m_handler->m_indentation;
}

SilenceGuard::SilenceGuard()
	: m_handler(MessageHandlerRegistry::instance().msgHandler())
{
	// The previous handler is stored before being replaced. Nested guards therefore restore in
	// reverse order as they go out of scope.
	MessageHandlerRegistry::instance().setMessageHandler(&m_silent);
}

SilenceGuard::~SilenceGuard() {
	MessageHandlerRegistry::instance().setMessageHandler(m_handler);
}

bool SilenceGuard::active() {
	// Also true for any SilentMessageHandler installed without a guard.
	return dynamic_cast<SilentMessageHandler*>(MessageHandlerRegistry::instance().msgHandler()) != nullptr;
}

void ARX_Message(const std::string& text, msg_type_t type, const char* location, int verbosityLevel) {
	MessageHandlerRegistry::instance().msgHandler()->msg(text, type, location, verbosityLevel);
}

void ARX_Message(const FormatString& text, msg_type_t type, const char* location, int verbosityLevel) {
	ARX_Message(text.str(), type, location, verbosityLevel);
}

} // namespace ARX

#ifndef ARX_MessageHandlerH
#define ARX_MessageHandlerH

#include <iosfwd>
#include <string>

namespace ARX {

class FormatString;

/// Message types (passed as plain integers).
enum msg_type_t {
	MSG_PROGRESS = 0,   ///< progress text; the caller ends the line itself
	MSG_CONTINUED = 1,  ///< continues the current line
	MSG_WARNING = 2,
	MSG_ERROR = 3,
	MSG_DEBUG = 4
};

/// The default message handler: bare coloured text on the console, lines
/// with time stamp, type prefix, location column and indentation in the log
/// file. A text reaches an output when that output's verbosity level is at
/// least the message's level. Derived handlers replace msg() as a whole.
class MessageHandler {
public:
	MessageHandler();
	virtual ~MessageHandler();

	MessageHandler(const MessageHandler&) = delete;
	MessageHandler& operator=(const MessageHandler&) = delete;

	virtual void msg(const std::string& text, msg_type_t type, const char* location, int verbosityLevel);
	/// Opens (or with append, continues) the log file; an empty name just
	/// closes the current one. On failure errmsg names the file.
	virtual bool openLogFile(const std::string& logfile, bool append, std::string& errmsg);
	void closeLogFile();

	void setConsoleVerbosityLevel(int level) { m_consoleVerbosityLevel = level; }
	void setLogfileVerbosityLevel(int level) { m_logfileVerbosityLevel = level; }
	void setTimeStampFormat(const std::string& format) { m_timeStampFormat = format; }
	int consoleVerbosityLevel() const { return m_consoleVerbosityLevel; }
	int logfileVerbosityLevel() const { return m_logfileVerbosityLevel; }
	/// Kept for interface compatibility; the console takes UTF-8 as it is.
	void setupUtf8Console() {}

	/// Width of the location column of log lines.
	int m_locationWidth;
	int m_consoleVerbosityLevel;
	int m_logfileVerbosityLevel;
	std::ofstream* m_logfile;
	std::string m_timeStampFormat;
	/// Indentation level (two blanks each); raised and lowered by callers.
	int m_indentation;

protected:
	/// Time stamp text (with trailing tab) or empty.
	std::string timeStamp() const;
};

/// The process-wide holder of the current message handler.
class MessageHandlerRegistry {
public:
	static MessageHandlerRegistry& instance();

	/// Installs a handler; the caller keeps ownership and keeps it alive.
	void setMessageHandler(MessageHandler* handler) { m_msgHandler = handler; }
	void setDefaultMsgHandler() { m_msgHandler = &m_defaultMsgHandler; }
	MessageHandler* msgHandler() const { return m_msgHandler; }

	~MessageHandlerRegistry();

private:
	MessageHandlerRegistry();

	MessageHandler m_defaultMsgHandler;
	MessageHandler* m_msgHandler;
};

/// Raises the indentation of the current handler for its lifetime, so that
/// the level falls again on every way out, exceptions included.
class IndentationGuard {
public:
	IndentationGuard();
	~IndentationGuard();
	IndentationGuard(const IndentationGuard&) = delete;
	IndentationGuard& operator=(const IndentationGuard&) = delete;

private:
	MessageHandler* m_handler;
};

/// Swallows every message.
class SilentMessageHandler : public MessageHandler {
public:
	void msg(const std::string&, msg_type_t, const char*, int) override {}
};

/// Holds back every message for its lifetime and puts the current handler
/// back on every way out, exceptions included: for a check that does ahead
/// of time what a later step does again, with the messages given there.
class SilenceGuard {
public:
	SilenceGuard();
	~SilenceGuard();
	SilenceGuard(const SilenceGuard&) = delete;
	SilenceGuard& operator=(const SilenceGuard&) = delete;
	/// True while a guard holds the messages back: a check done ahead of
	/// time then also keeps back what it would write to the error stream.
	static bool active();

private:
	SilentMessageHandler m_silent;
	MessageHandler* m_handler;
};

/// Reports a text through the current message handler. `location` may be null.
void ARX_Message(const std::string& text, msg_type_t type, const char* location, int verbosityLevel);
void ARX_Message(const FormatString& text, msg_type_t type, const char* location, int verbosityLevel);

} // namespace ARX

#endif // ARX_MessageHandlerH

/*
 * Builds and reads the program's exception, which keeps an ordered list of message entries. Each
 * wrapping constructor copies the caught exception's entries and appends its own, so the newest
 * entry is always last. what() and location() report only that last entry, while msgStack() and
 * writeMsgStackToError() walk every entry oldest first.
 */
#include "arx/Exception.h"

#include <new>

#include "arx/FormatString.h"
#include "arx/MessageHandler.h"

namespace ARX {

Exception::Exception(const std::string& what, const std::string& location) {
	m_msgStack.push_back(MsgInfo{what, location});
}

Exception::Exception(const FormatString& what, const std::string& location) {
	m_msgStack.push_back(MsgInfo{what.str(), location});
}

// The caught standard exception becomes the older entry, so what() of the new object reports the
// caller's message, not the original failure.
Exception::Exception(const std::exception& ex, const FormatString& what, const std::string& location) {
	m_msgStack.push_back(MsgInfo{failure_text(ex), location});
	m_msgStack.push_back(MsgInfo{what.str(), location});
}

Exception::Exception(const Exception& previous, const FormatString& what, const std::string& location)
	: m_msgStack(previous.m_msgStack)
{
	m_msgStack.push_back(MsgInfo{what.str(), location});
}

Exception::Exception(const Exception& previous, const std::string& what, const std::string& location)
	: m_msgStack(previous.m_msgStack)
{
	m_msgStack.push_back(MsgInfo{what, location});
}

const char* Exception::what() const noexcept {
	if (m_msgStack.empty())
		return "";
	return m_msgStack.back().what.c_str();
}

std::string Exception::location() const {
	if (m_msgStack.empty())
		return std::string();
	return m_msgStack.back().location;
}

std::string Exception::msgStack() const {
	std::string all;
	for (auto it = m_msgStack.begin(); it != m_msgStack.end(); ++it) {
		// The separator goes only between entries: the entries "a" and "b" give "a \nb", and a
		// single entry gives its text alone.
		if (it != m_msgStack.begin())
			all += " \n";
		all += it->what;
	}
	return all;
}

void Exception::writeMsgStackToError() const {
	MessageHandler* handler = MessageHandlerRegistry::instance().msgHandler();
	for (const MsgInfo& info : m_msgStack)
		handler->msg(info.what, MSG_ERROR, info.location.c_str(), 1);
}

const char* const OUT_OF_MEMORY_TEXT =
    "The run ran out of memory: the model needs more than the process may take!";

// The pointer cast also matches types derived from std::bad_alloc; any other exception passes its
// what() through unchanged.
std::string failure_text(const std::exception& ex) {
	if (dynamic_cast<const std::bad_alloc*>(&ex) != nullptr)
		return OUT_OF_MEMORY_TEXT;
	return ex.what();
}

} // namespace ARX

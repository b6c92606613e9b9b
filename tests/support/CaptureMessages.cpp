/*
 * Records every message sent through the ARX message handler registry while the object lives: the
 * constructor saves the current handler and installs itself, msg appends each message, and the
 * query methods filter the record by type.
 */
#include "tests/support/CaptureMessages.h"

namespace testing_support {

CaptureMessages::CaptureMessages()
	: m_previous(ARX::MessageHandlerRegistry::instance().msgHandler())
{
	ARX::MessageHandlerRegistry::instance().setMessageHandler(this);
}

CaptureMessages::~CaptureMessages() {
	ARX::MessageHandlerRegistry& reg = ARX::MessageHandlerRegistry::instance();
	// Restores the saved handler only if this one is still installed, so a handler set later by
	// other code is not replaced.
	if (reg.msgHandler() == this)
		reg.setMessageHandler(m_previous);
}

void CaptureMessages::msg(const std::string& text, ARX::msg_type_t type, const char* location,
						  int verbosityLevel) {
	// A null location is stored as an empty string.
	m_messages.push_back(CapturedMessage{text, type, location ? location : "", verbosityLevel});
}

std::vector<CapturedMessage> CaptureMessages::ofType(ARX::msg_type_t type) const {
	std::vector<CapturedMessage> result;
	for (const CapturedMessage& m : m_messages)
		if (m.type == type)
			result.push_back(m);
	return result;
}

std::vector<std::string> CaptureMessages::texts(ARX::msg_type_t type) const {
	std::vector<std::string> result;
	for (const CapturedMessage& m : m_messages)
		if (m.type == type)
			result.push_back(m.text);
	return result;
}

bool CaptureMessages::contains(const std::string& part, ARX::msg_type_t type) const {
	for (const CapturedMessage& m : m_messages)
		if (m.type == type && m.text.find(part) != std::string::npos)
			return true;
	return false;
}

std::string CaptureMessages::joined(ARX::msg_type_t type) const {
	std::string all;
	for (const CapturedMessage& m : m_messages)
		if (m.type == type)
			all += m.text + "\n";
	return all;
}

} // namespace testing_support

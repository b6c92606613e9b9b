#ifndef TESTS_CaptureMessagesH
#define TESTS_CaptureMessagesH

#include <string>
#include <vector>

#include "arx/MessageHandler.h"

namespace testing_support {

/// One reported message as the handler received it.
struct CapturedMessage {
	std::string text;
	ARX::msg_type_t type;
	std::string location;
	int verbosityLevel;
};

/// Installs itself as the current message handler and records every
/// message; restores the previous handler when destroyed.
class CaptureMessages : public ARX::MessageHandler {
public:
	CaptureMessages();
	~CaptureMessages() override;

	void msg(const std::string& text, ARX::msg_type_t type, const char* location,
			 int verbosityLevel) override;

	const std::vector<CapturedMessage>& messages() const { return m_messages; }
	/// Messages of one type only.
	std::vector<CapturedMessage> ofType(ARX::msg_type_t type) const;
	/// The texts of the messages of one type, in order.
	std::vector<std::string> texts(ARX::msg_type_t type) const;
	/// True when some message of the type contains `part`.
	bool contains(const std::string& part, ARX::msg_type_t type) const;
	/// All texts of one type joined (for failure output).
	std::string joined(ARX::msg_type_t type) const;
	void clear() { m_messages.clear(); }

private:
	ARX::MessageHandler* m_previous;
	std::vector<CapturedMessage> m_messages;
};

} // namespace testing_support

#endif // TESTS_CaptureMessagesH

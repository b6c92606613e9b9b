#ifndef ARX_ExceptionH
#define ARX_ExceptionH

#include <exception>
#include <list>
#include <string>

namespace ARX {

class FormatString;

/// The one exception type of the program. It carries a stack of messages:
/// the innermost failure adds the first entry and every catcher on the way
/// out may add what it was doing, so the user sees the whole path.
class Exception : public std::exception {
public:
	/// One entry of the stack: message text and the location that added it.
	struct MsgInfo {
		std::string what;
		std::string location;
	};

	Exception() = default;
	Exception(const std::string& what, const std::string& location);
	Exception(const FormatString& what, const std::string& location);
	/// Entries: {failure_text(ex), location}, then {what, location}.
	Exception(const std::exception& ex, const FormatString& what, const std::string& location);
	/// All entries of previous, then {what, location}.
	Exception(const Exception& previous, const FormatString& what, const std::string& location);
	Exception(const Exception& previous, const std::string& what, const std::string& location);

	~Exception() noexcept override = default;

	/// Text of the newest entry (empty for an empty stack).
	const char* what() const noexcept override;
	/// Location of the newest entry (empty for an empty stack).
	std::string location() const;
	/// All message texts, oldest first, joined by " \n".
	std::string msgStack() const;
	/// Sends every entry, oldest first, as an error message of level 1.
	void writeMsgStackToError() const;

	const std::list<MsgInfo>& entries() const { return m_msgStack; }

private:
	std::list<MsgInfo> m_msgStack;
};

/// The text under which a failure is reported: the exception's what(),
/// except for a failed allocation, whose own text ("std::bad_alloc") names
/// nothing the user can act on.
std::string failure_text(const std::exception& ex);

/// The report of a failed allocation.
extern const char* const OUT_OF_MEMORY_TEXT;

} // namespace ARX

#endif // ARX_ExceptionH

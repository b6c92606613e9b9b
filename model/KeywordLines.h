#ifndef ZORIVAN_KeywordLinesH
#define ZORIVAN_KeywordLinesH

#include <iosfwd>
#include <string>

namespace ZORIVAN {

// The line conventions shared by the keyword blocks of the project file:
// "KEYWORD = value" lines, keywords padded to MAX_KW_LEN when written.

/// Splits a block line at its first '=' into keyword and value, both trimmed.
/// A line without '=' throws "Expected keyword, got '<line>'!", an empty value
/// "Missing value for keyword '<keyword>'!" (unless allowEmptyValue), both as
/// ARX::Exception at location.
void split_keyword_line(const std::string& line, std::string& keyword, std::string& value,
						const char* location, bool allowEmptyValue = false);

/// Writes indent blanks, the keyword left-aligned in MAX_KW_LEN characters
/// (a longer keyword in full) and " = ". Leaves the stream's flags alone.
std::ostream& write_keyword(std::ostream& out, unsigned int indent, const std::string& keyword);

/// A flag is set exactly by "yes" in any letter case; anything else clears it.
bool is_yes(const std::string& value);
/// The text form of a flag.
const char* yes_no(bool flag);

} // namespace ZORIVAN

#endif // ZORIVAN_KeywordLinesH

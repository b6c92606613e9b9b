/*
 * Splits "KEYWORD = value" lines with ARX::extract_keyword, throwing ARX::Exception for a missing
 * '=' or an unwanted empty value, writes keyword lines padded to MAX_KW_LEN, and converts flags to
 * and from yes/no.
 */
#include "model/KeywordLines.h"

#include <ostream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/StringUtils.h"
#include "model/ZorConstants.h"

namespace ZORIVAN {

void split_keyword_line(const std::string& line, std::string& keyword, std::string& value,
						const char* location, bool allowEmptyValue) {
	if (!ARX::extract_keyword(line, keyword, value))
		throw ARX::Exception(ARX::FormatString(MSG_KEYWORD_EXPECTED).arg(line), location);
	if (value.empty() && !allowEmptyValue)
		throw ARX::Exception(ARX::FormatString(MSG_MISSING_VALUE).arg(keyword), location);
}

std::ostream& write_keyword(std::ostream& out, unsigned int indent, const std::string& keyword) {
	out << std::string(indent, ' ') << keyword;
	// A keyword of MAX_KW_LEN characters or more gets no padding, so its " = " moves to the right
	// of the usual column.
	if (keyword.size() < static_cast<std::size_t>(MAX_KW_LEN))
		out << std::string(MAX_KW_LEN - keyword.size(), ' ');
	return out << " = ";
}

bool is_yes(const std::string& value) { return ARX::string_nocase_compare(value, "yes"); }

const char* yes_no(bool flag) { return flag ? "yes" : "no"; }

} // namespace ZORIVAN

/*
 * Scanners for one number in a character range: each skips white space and checks that a number
 * starts there before calling from_chars. It maps the error to a NumberRead and moves pos only on
 * OK.
 */
#include "climate/cc_parse.h"

#include <charconv>
#include <cmath>

namespace CC_LIB {

namespace {

// White space as the classic locale sees it.
inline bool isBlank(char c) {
	return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

inline bool isDigit(char c) {
	return c >= '0' && c <= '9';
}

inline const char* skipBlanks(const char* pos, const char* end) {
	while (pos != end && isBlank(*pos))
		++pos;
	return pos;
}

} // namespace

NumberRead read_unsigned(const char*& pos, const char* end, std::uint64_t& val) {
	const char* p = skipBlanks(pos, end);
	// A sign counts only before a digit: "-5" is INVALID, "+7" reads 7, and a lone "-" is
	// UNREADABLE.
	if (p != end && (*p == '+' || *p == '-') && p + 1 != end && isDigit(p[1])) {
		if (*p == '-')
			return NumberRead::INVALID;
		++p;
	}
	if (p == end || !isDigit(*p))
		return NumberRead::UNREADABLE;
	std::from_chars_result res = std::from_chars(p, end, val);
	// Twenty nines pass 64 bits and give INVALID.
	if (res.ec == std::errc::result_out_of_range)
		return NumberRead::INVALID;
	if (res.ec != std::errc())
		return NumberRead::UNREADABLE;
	pos = res.ptr;
	return NumberRead::OK;
}

NumberRead read_real(const char*& pos, const char* end, double& val) {
	const char* p = skipBlanks(pos, end);
	// from_chars takes no '+' but stream input does
	const char* mantissa = p;
	// '+' is stepped over because from_chars rejects it, while '-' stays for from_chars; requiring
	// a digit or '.' next keeps "inf" and "nan" out.
	if (p != end && *p == '+')
		mantissa = ++p;
	else if (p != end && *p == '-')
		++mantissa;
	if (mantissa == end || !(isDigit(*mantissa) || *mantissa == '.'))
		return NumberRead::UNREADABLE;
	std::from_chars_result res = std::from_chars(p, end, val, std::chars_format::general);
	if (res.ec == std::errc::result_out_of_range)
		return NumberRead::INVALID;
	if (res.ec != std::errc() || !std::isfinite(val))
		return NumberRead::UNREADABLE;
	pos = res.ptr;
	return NumberRead::OK;
}

bool only_blanks_left(const char* pos, const char* end) {
	return skipBlanks(pos, end) == end;
}

} // namespace CC_LIB

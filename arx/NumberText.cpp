/*
 * Turns doubles into text with std::to_chars, which needs no stream or locale: formatNumber writes
 * into the caller's range and returns its end, and appendFixed and shortestText use stack buffers
 * sized for their longest result.
 */
#include "arx/NumberText.h"

#include <algorithm>
#include <charconv>

namespace ARX {

char* formatNumber(char* first, char* last, double v, std::ios_base::fmtflags floatfield, int precision) {
	std::chars_format fmt = std::chars_format::general;
	if (floatfield == std::ios_base::fixed)
		fmt = std::chars_format::fixed;
	else if (floatfield == std::ios_base::scientific)
		fmt = std::chars_format::scientific;
	return std::to_chars(first, last, v, fmt, precision).ptr;
}

void appendFixed(std::string& text, double v, int decimals) {
	const int MAX_DECIMALS = 64;
	// up to 309 integer digits, the sign, the point and the decimals
	char buffer[320 + MAX_DECIMALS];
	// decimals is clamped to 0..64, so -3 writes 2.4 as "2"; 309 digits, sign, point and 64
	// decimals then fit the buffer.
	const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer), v, std::chars_format::fixed,
	                                             std::clamp(decimals, 0, MAX_DECIMALS));
	text.append(buffer, r.ptr);
}

std::string shortestText(double v) {
	char buffer[32];
	return std::string(buffer, std::to_chars(buffer, buffer + sizeof(buffer), v).ptr);
}

} // namespace ARX

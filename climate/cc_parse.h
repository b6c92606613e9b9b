#ifndef CC_LIB_cc_parseH
#define CC_LIB_cc_parseH

#include <cstdint>

namespace CC_LIB {

/// Largest time point of a climate file in seconds (2^53, about 285 million
/// years): up to here every whole second is exact as a double.
constexpr std::uint64_t MAX_TIME_SECONDS = std::uint64_t(1) << 53;

/// Outcome of reading one number from a line.
enum class NumberRead {
	OK,
	/// No number at the position (text, end of line).
	UNREADABLE,
	/// A number that does not fit: negative where only non-negative ones are
	/// allowed, or beyond the range of the type.
	INVALID
};

/// Skips white space, then reads a non-negative decimal integer as stream
/// input would (an optional '+', digits; the rest stays). A minus sign or a
/// number beyond 64 bits gives INVALID, never a wrapped value. `pos` moves
/// past the number on success.
NumberRead read_unsigned(const char*& pos, const char* end, std::uint64_t& val);

/// Skips white space, then reads a real in decimal or exponent notation as
/// stream input would ("inf" and "nan" are no numbers). A number beyond the
/// range of double gives INVALID. `pos` moves past the number on success.
NumberRead read_real(const char*& pos, const char* end, double& val);

/// Skips white space; true when nothing else is left.
bool only_blanks_left(const char* pos, const char* end);

/// Adds field * factor to a time sum in seconds; false (sum unchanged) when
/// the result would pass MAX_TIME_SECONDS.
inline bool add_seconds(std::uint64_t& sum, std::uint64_t field, std::uint64_t factor) {
	if (field > (MAX_TIME_SECONDS - sum) / factor)
		return false;
	sum += field * factor;
	return true;
}

} // namespace CC_LIB

#endif // CC_LIB_cc_parseH

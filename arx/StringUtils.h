#ifndef ARX_StringUtilsH
#define ARX_StringUtilsH

#include <ios>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/FormatString.h"

namespace ARX {

/// The text that stands for a missing number (NaN), read and written.
extern const char* const NAN_STRING;

/// Removes leading and trailing characters of `chars` in place.
void trim(std::string& str, const std::string& chars = " \t\r");
/// Trimmed copy.
std::string trim_copy(const std::string& str, const std::string& chars = " \t\r");

/// Reads a value of type T from text as standard stream input does (leading
/// white space skipped, longest prefix taken, the rest ignored). "1.#QNAN"
/// (the whole text) is the quiet NaN of T (0 for integers, false for bool).
template <typename T>
T string2val(const std::string& str) {
	if (str == NAN_STRING)
		return std::numeric_limits<T>::quiet_NaN();
	std::istringstream in(str);
	in.imbue(std::locale::classic());
	T val;
	if (!(in >> val))
		throw Exception(FormatString("Could not convert '%1' into value.").arg(str), "[string2val]");
	return val;
}

template <> double string2val<double>(const std::string& str);
template <> int string2val<int>(const std::string& str);
template <> unsigned int string2val<unsigned int>(const std::string& str);
template <> bool string2val<bool>(const std::string& str);

/// Writes a value with default stream settings ("C" locale, 6 digits).
template <typename T>
std::string val2string(const T& val) {
	std::ostringstream out;
	out.imbue(std::locale::classic());
	out << val;
	return out.str();
}

template <> std::string val2string<double>(const double& val);
template <> std::string val2string<bool>(const bool& val);

/// Stream-formatted number with given precision, extra format flags and
/// field width (0: none).
std::string format_double(double val, int precision, std::ios_base::fmtflags flags, int width);

/// Appends every number that stream input reads from the text in turn.
void string2valueVector(const std::string& str, std::vector<double>& vec);

} // namespace ARX

#endif // ARX_StringUtilsH

#include "arx/StringUtils.h"

#include <cmath>

namespace ARX {

const char* const NAN_STRING = "1.#QNAN";

void trim(std::string& str, const std::string& chars) {
	std::size_t first = str.find_first_not_of(chars);
	if (first == std::string::npos) {
		str.clear();
		return;
	}
	std::size_t last = str.find_last_not_of(chars);
	str = str.substr(first, last - first + 1);
}

std::string trim_copy(const std::string& str, const std::string& chars) {
	std::string s(str);
	trim(s, chars);
	return s;
}

namespace {

[[noreturn]] void conversionError(const std::string& str) {
	throw Exception(FormatString("Could not convert '%1' into value.").arg(str), "[string2val]");
}

/// Reads a signed 64-bit integer prefix as stream input does.
long long readInteger(const std::string& str) {
	std::istringstream in(str);
	in.imbue(std::locale::classic());
	long long v;
	if (!(in >> v))
		conversionError(str);
	return v;
}

} // namespace

template <>
double string2val<double>(const std::string& str) {
	if (str == NAN_STRING)
		return std::numeric_limits<double>::quiet_NaN();
	std::istringstream in(str);
	in.imbue(std::locale::classic());
	double val;
	if (!(in >> val))
		conversionError(str);
	return val;
}

template <>
int string2val<int>(const std::string& str) {
	if (str == NAN_STRING)
		return 0;
	long long v = readInteger(str);
	if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
		conversionError(str);
	return static_cast<int>(v);
}

template <>
unsigned int string2val<unsigned int>(const std::string& str) {
	if (str == NAN_STRING)
		return 0;
	// Stream input accepts a leading '-' for unsigned types and negates the
	// value modulo 2^32; keep that rule so "-1" reads as 4294967295.
	long long v = readInteger(str);
	const long long maxU = std::numeric_limits<unsigned int>::max();
	if (v > maxU || v < -maxU)
		conversionError(str);
	return static_cast<unsigned int>(v);
}

template <>
bool string2val<bool>(const std::string& str) {
	if (str == NAN_STRING)
		return false;
	long long v = readInteger(str);
	if (v != 0 && v != 1)
		conversionError(str);
	return v == 1;
}

template <>
std::string val2string<double>(const double& val) {
	if (std::isnan(val))
		return NAN_STRING;
	std::ostringstream out;
	out.imbue(std::locale::classic());
	out << val;
	return out.str();
}

template <>
std::string val2string<bool>(const bool& val) {
	return val ? "1" : "0";
}

std::string format_double(double val, int precision, std::ios_base::fmtflags flags, int width) {
	std::ostringstream out;
	out.imbue(std::locale::classic());
	out.precision(precision);
	out.setf(flags);
	if (width != 0)
		out.width(width);
	out << val;
	return out.str();
}

void string2valueVector(const std::string& str, std::vector<double>& vec) {
	std::istringstream in(str);
	in.imbue(std::locale::classic());
	double v;
	while (in >> v)
		vec.push_back(v);
}

} // namespace ARX

#include "arx/InputOutput.h"

#include <cstdint>
#include <istream>
#include <ostream>

#include "arx/Exception.h"

namespace ARX {

void write_string_binary(std::ostream& out, const std::string& s) {
	std::uint32_t n = static_cast<std::uint32_t>(s.size());
	write_binary(out, n);
	if (n > 0)
		out.write(s.data(), n);
}

void read_string_binary(std::istream& in, std::string& s, unsigned int maxLength) {
	const char* const loc = "[read_string_binary]";
	std::uint32_t n = 0;
	read_binary(in, n, loc);
	if (n > maxLength)
		throw Exception("String length exceeds given maximum!", loc);
	if (n == 0) {
		s.clear();
		return;
	}
	std::string tmp(n, '\0');
	in.read(&tmp[0], n);
	if (!in)
		throw Exception("Error reading from input stream!", loc);
	s.swap(tmp);
}

void write_string_binary_with_termination_character(std::ostream& out, const std::string& s) {
	std::uint32_t n = static_cast<std::uint32_t>(s.size() + 1);
	write_binary(out, n);
	out.write(s.c_str(), n); // includes the terminating zero
}

void read_string_binary_with_termination_character(std::istream& in, std::string& s,
												   unsigned int maxLength) {
	const char* const loc = "[read_string_binary_with_termination_character]";
	std::uint32_t n = 0;
	in.read(reinterpret_cast<char*>(&n), sizeof(n));
	if (!in)
		n = 0; // a length that cannot be read counts as zero
	if (n > maxLength)
		throw Exception("String length exceeds given maximum!", loc);
	if (n == 0)
		throw Exception("Invalid string length, must be > 0!", loc);
	std::string tmp(n - 1, '\0');
	if (n > 1)
		in.read(&tmp[0], n - 1);
	char term = 1;
	in.read(&term, 1);
	if (!in || term != 0)
		throw Exception("Invalid string format, missing termination character!", loc);
	s.swap(tmp);
}

void write_vector_binary(std::ostream& out, const std::vector<double>& v) {
	std::uint32_t n = static_cast<std::uint32_t>(v.size());
	write_binary(out, n);
	if (n > 0)
		out.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(n * sizeof(double)));
}

void read_vector_binary(std::istream& in, std::vector<double>& v, unsigned int maxSize) {
	const char* const loc = "[read_vector_binary]";
	std::uint32_t n = 0;
	read_binary(in, n, loc);
	if (n > maxSize)
		throw Exception("Vector length exceeds given maximum!", loc);
	std::vector<double> tmp(n);
	if (n > 0) {
		in.read(reinterpret_cast<char*>(tmp.data()), static_cast<std::streamsize>(n * sizeof(double)));
		if (!in)
			throw Exception("Error reading from input stream!", loc);
	}
	v.swap(tmp);
}

} // namespace ARX

// Template definitions of InputOutput.h
#include <istream>
#include <ostream>

#include "arx/Exception.h"

namespace ARX {

template <typename T>
void write_binary(std::ostream& out, const T& val) {
	out.write(reinterpret_cast<const char*>(&val), sizeof(T));
}

template <typename T>
void read_binary(std::istream& in, T& val, const char* location) {
	T tmp;
	in.read(reinterpret_cast<char*>(&tmp), sizeof(T));
	if (!in)
		throw Exception("Error reading from input stream!", location);
	val = tmp;
}

} // namespace ARX

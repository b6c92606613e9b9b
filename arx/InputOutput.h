#ifndef ARX_InputOutputH
#define ARX_InputOutputH

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>
#include <vector>

namespace ARX {

/// Progress callback of the line readers and the buffered file reader.
class NotificationHandler {
public:
	virtual ~NotificationHandler() = default;
	/// Progress without a fraction.
	virtual void notify() {}
	/// Progress as a fraction between 0 and 1.
	virtual void notify(double /*fraction*/) { notify(); }
};

/// Largest string length and vector size the binary readers accept from
/// data; a count beyond it means a corrupt or hostile file.
const unsigned int BINARY_READ_LIMIT = 10000;

/// Writes a 32-bit unsigned length followed by the bytes of s.
void write_string_binary(std::ostream& out, const std::string& s);
/// Reads the form of write_string_binary. Throws when the length exceeds
/// maxLength or the stream ends early.
void read_string_binary(std::istream& in, std::string& s, unsigned int maxLength);
/// Writes length + 1, the bytes and a terminating zero byte.
void write_string_binary_with_termination_character(std::ostream& out, const std::string& s);
void read_string_binary_with_termination_character(std::istream& in, std::string& s,
												   unsigned int maxLength);

/// Writes a 32-bit unsigned count followed by the doubles.
void write_vector_binary(std::ostream& out, const std::vector<double>& v);
/// Reads the form of write_vector_binary; throws on a failed read or a count
/// beyond maxSize (v keeps its contents then).
void read_vector_binary(std::istream& in, std::vector<double>& v, unsigned int maxSize);

/// Plain binary image of a trivially copyable value (little-endian platforms).
template <typename T>
void write_binary(std::ostream& out, const T& val);
/// Reads a plain binary image; throws "Error reading from input stream!"
/// with the given location when the stream fails.
template <typename T>
void read_binary(std::istream& in, T& val, const char* location);

} // namespace ARX

#include "arx/InputOutput.tpp"

#endif // ARX_InputOutputH

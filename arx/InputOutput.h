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

/// Each of the n values right-aligned in a field of `width`, then a line end.
std::ostream& write_vector(std::ostream& out, unsigned int n, const double* values, unsigned int width);
/// The name, a tab, then the values as above. A null name writes nothing
/// and sets the stream's bad state.
std::ostream& write_vector(std::ostream& out, const char* name, unsigned int n, const double* values,
                           unsigned int width);
/// The name, a tab, then every value followed by a tab; no line end.
std::ostream& write_vector(std::ostream& out, const std::string& name, const std::vector<double>& values);
/// "name:" on one line, then one line "[ value ]" per value.
std::ostream& dump_vector(std::ostream& out, const char* name, unsigned int n, const double* values,
                          unsigned int width);

/// Reads white-space separated numbers from the text into values (emptied
/// first). True when the whole text was read and held at least two values;
/// otherwise false and, when errmsg is given, the reason.
bool read_vector(const std::string& text, std::vector<double>& values, std::string* errmsg);

/// Writes a 32-bit unsigned length followed by the bytes of s.
void write_string_binary(std::ostream& out, const std::string& s);
/// Reads the form of write_string_binary. Throws when the length exceeds
/// maxLength or the stream ends early.
void read_string_binary(std::istream& in, std::string& s, unsigned int maxLength);
/// Writes length + 1, the bytes and a terminating zero byte.
void write_string_binary_with_termination_character(std::ostream& out, const std::string& s);
void read_string_binary_with_termination_character(std::istream& in, std::string& s, unsigned int maxLength);

/// Writes a 32-bit unsigned count followed by the doubles.
void write_vector_binary(std::ostream& out, const std::vector<double>& v);
/// Reads the form of write_vector_binary; throws on a failed read or a count
/// beyond maxSize (v keeps its contents then).
void read_vector_binary(std::istream& in, std::vector<double>& v, unsigned int maxSize);

/// Line readers: read from the current position of a binary stream to its
/// end and append every line (without its "\n" and a "\r" before it) to
/// lines. They stop after the first line that begins with one of
/// stopPrefixes and leave the stream just behind that line. A last line
/// without a line end is delivered too. notify (may be null) hears the
/// fraction of the stream read after every chunk.
void read_string_list_binary(std::istream& in, const std::vector<std::string>& stopPrefixes,
                             std::list<std::string>& lines, NotificationHandler* notify);
void read_string_vector_binary(std::istream& in, const std::vector<std::string>& stopPrefixes,
                               std::vector<std::string>& lines, NotificationHandler* notify);

/// Chunk size of the line readers in bytes.
const unsigned int LINE_READER_CHUNK_SIZE = 262144;

/// Plain binary image of a trivially copyable value (little-endian platforms).
template <typename T> void write_binary(std::ostream& out, const T& val);
/// Reads a plain binary image; throws "Error reading from input stream!"
/// with the given location when the stream fails.
template <typename T> void read_binary(std::istream& in, T& val, const char* location);

} // namespace ARX

#include "arx/InputOutput.tpp"

#endif // ARX_InputOutputH

#ifndef ZORIVAN5_OUTPUT_FILE_FILTERS_zorivan_output_lib_utilsH
#define ZORIVAN5_OUTPUT_FILE_FILTERS_zorivan_output_lib_utilsH

#include <ctime>
#include <iosfwd>
#include <string>
#include <vector>

namespace ARX {
class Path;
}

/// Binary fields of result files and small helpers shared by the writer and
/// the readers.
namespace ZORIVAN5_OUTPUT_FILE_FILTERS {

/// Largest count a binary result file may give for a vector, a table of
/// elements or sides, the number list, or the length of a text. A larger
/// count means a damaged file, not data to allocate for.
const unsigned int MAX_BINARY_COUNT = 100000;
/// Largest number of materials a binary result file may list.
const unsigned int MAX_BINARY_MATERIALS = 1000;
/// The magic of the binary form fills this many bytes, zero padded.
const unsigned int BINARY_MAGIC_SIZE = 40;
/// Size of one element or side record of the binary geometry block.
const unsigned int GEOMETRY_RECORD_SIZE = 40;

/// Text field of the binary form: 32-bit length (characters + 1), the
/// characters and a zero byte.
void write_string(std::ostream& out, const std::string& text);

/// Vector field of the binary form (32-bit count, then the values). Throws
/// std::runtime_error "[read_vector]  Currupt binary data!" for a count above
/// MAX_BINARY_COUNT or data that ends early.
template <typename T> void read_vector(std::istream& in, std::vector<T>& vec);
template <> void read_vector<double>(std::istream& in, std::vector<double>& vec);

/// Text field of write_string. Throws std::runtime_error
/// "[read_string]  Currupt string data!" for a length of 0 or above
/// MAX_BINARY_COUNT, a missing zero byte or data that ends early.
void read_string(std::istream& in, std::string& text);
/// A path stored as a text field; fails as read_string.
void read_path(std::istream& in, ARX::Path& path);

/// The CREATED value of a text header: the local time in the calendar form of
/// ctime, line feed included; "unknown" and a line feed when the time cannot
/// be formatted, so the header stays complete.
std::string created_time_text(std::time_t t);

/// Grid line coordinates from cell widths [m]. Along x the lines run from 0
/// to the right; along y (downwards) from the total height down to exactly 0,
/// because rows are counted from the top while y grows upwards. centres gets
/// the middle of each cell when given. Widths are not checked.
void grid_lines(const std::vector<double>& widths, bool downwards, std::vector<double>& lines,
                std::vector<double>* centres);

} // namespace ZORIVAN5_OUTPUT_FILE_FILTERS

#endif // ZORIVAN5_OUTPUT_FILE_FILTERS_zorivan_output_lib_utilsH

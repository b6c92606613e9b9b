#ifndef ZORIVAN_SOLVER_LIB_RestartTextH
#define ZORIVAN_SOLVER_LIB_RestartTextH

// The text forms the restart file's reader and writer share: numbers of a
// line, keyword lines, and lines that name a file or condition last.

#include <cstddef>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/NumberText.h"
#include "arx/Path.h"

namespace ZORIVAN_SOLVER_LIB {
namespace restart_text {

extern const char* const SET_RESTART_FIELDS;

/// A failure of the restart reader, its text after the reader's location.
ARX::Exception restartFailure(const std::string& text);

/// A time [s] as the messages show it: with the digits that tell it apart
/// from any other, as the row stamps carry them (NaN as the system writes it).
std::string secondsText(double t);

/// A restart file cut short after line `lineNumber` (from 1), with what
/// shows it.
ARX::Exception cutShort(const ARX::Path& path, std::size_t lineNumber, const std::string& what);

/// Reads the numbers of line `lineNumber`: exactly n, each finite. Throws
/// naming the line and `what` it holds.
void readNumbers(const std::string& line, unsigned int lineNumber, std::size_t n, const char* what,
                 std::vector<double>& values);

/// Refuses the first value of line `lineNumber` that `valid` rejects,
/// naming its position (from 1), the value with its unit and what it fails.
template <typename Valid>
void requireEach(const std::vector<double>& values, unsigned int lineNumber, const char* what, const char* unit,
                 const char* failure, Valid valid) {
	for (std::size_t e = 0; e < values.size(); ++e)
		if (!valid(values[e]))
			throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (%2): value %3 (%4%5) %6.")
			                         .arg(lineNumber)
			                         .arg(what)
			                         .arg(static_cast<unsigned long>(e + 1))
			                         .arg(values[e])
			                         .arg(unit)
			                         .arg(failure)
			                         .str());
}

/// A line of the later form: its first word a keyword of capitals and
/// underscores.
bool isKeywordLine(const std::string& line);

/// Appends the values, each in the shortest text that reads back as it and
/// followed by a blank.
template <typename Values> void appendExact(std::string& text, const Values& values) {
	for (const auto& v : values) {
		text += ARX::shortestText(static_cast<double>(v));
		text += ' ';
	}
}

/// The fields of a line that names a file or condition last: the leading
/// words, then the name (it may hold blanks). With counted, the second word
/// is the number of further words before the name. False when the line
/// holds no such fields.
bool splitNamedLine(const std::string& rest, std::size_t leading, bool counted, std::vector<std::string>& words,
                    std::string& name);

} // namespace restart_text
} // namespace ZORIVAN_SOLVER_LIB

#endif // ZORIVAN_SOLVER_LIB_RestartTextH

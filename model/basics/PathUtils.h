#ifndef ZORIVAN_PathUtilsH
#define ZORIVAN_PathUtilsH

#include <fstream>
#include <string>

#include "arx/FileUtils.h"
#include "arx/Path.h"

namespace ZORIVAN {

/// Replaces the first "$(INSTALL_DIR)", "$(PROJECT_DIR)" and "$(EXAMPLES_DIR)"
/// of every line of text by the absolute install directory, project directory
/// and install directory/examples; other placeholders stay. Lines are joined
/// with "\n" again, without one after the last.
void replacePlaceholders(std::string& text, const ARX::Path& installDir, const ARX::Path& projectDir);

/// Home directory of the process's user from the user database; empty when
/// unknown.
using ARX::userDirectory;

/// Install directory of the program: the directory of the executable when
/// the text names an existing file, else the text itself; "/usr/local/bin"
/// for an empty text.
ARX::Path installDirectory(const std::string& executablePath);

/// The form in which paths appear in messages, the log and output files.
inline std::string outputPathString(const ARX::Path& path) { return path.str(); }

/// Opens the stream for reading; the stream's state tells the outcome.
void open_ifstream(std::ifstream& in, const ARX::Path& path);

/// Conversions between UTF-8 and the platform's 8-bit encoding, which on
/// this platform is UTF-8 as well: both return the text unchanged.
inline std::string UTF8ToAnsi(const std::string& text) { return text; }
inline std::string AnsiToUTF8(const std::string& text) { return text; }

} // namespace ZORIVAN

#endif // ZORIVAN_PathUtilsH

#ifndef ARX_messagesH
#define ARX_messagesH

#include <iosfwd>
#include <string>

namespace ARX {

/// Console colours: blue 1, green 2, red 4, plus 8 for high intensity.
enum ConsoleColor {
	CC_BLACK = 0,
	CC_BLUE,
	CC_GREEN,
	CC_CYAN,
	CC_RED,
	CC_MAGENTA,
	CC_YELLOW,
	CC_WHITE,
	CC_BRIGHT_BLACK,
	CC_BRIGHT_BLUE,
	CC_BRIGHT_GREEN,
	CC_BRIGHT_CYAN,
	CC_BRIGHT_RED,
	CC_BRIGHT_MAGENTA,
	CC_BRIGHT_YELLOW,
	CC_BRIGHT_WHITE
};

/// ANSI escape sequences of the 16 console colours.
extern const char* const TERMINAL_CODES[16];

/// When escape sequences are written: AUTO only to a stream that reaches a
/// terminal (so that output piped to a file or a program stays plain text),
/// ALWAYS and NEVER regardless.
enum ConsoleColorMode { CCM_AUTO, CCM_ALWAYS, CCM_NEVER };

/// Sets the process-wide colour mode (AUTO at start).
void set_console_color_mode(ConsoleColorMode mode);
/// True when set_console_text_color writes to out: out is standard output,
/// error or log and its file descriptor is a terminal (mode AUTO).
bool console_colors_shown(const std::ostream& out);

/// Writes the colour's escape sequence to out (no flush), the stream that
/// carries the text it colours, when console_colors_shown(out). Values
/// outside the table are ignored.
void set_console_text_color(ConsoleColor color, std::ostream& out);

/// Writes the text byte for byte to standard output and flushes.
void printUtf8(const std::string& text);
/// Writes the text byte for byte to standard error and flushes.
void printErrorUtf8(const std::string& text);

} // namespace ARX

#endif // ARX_messagesH

#ifndef ARX_messagesH
#define ARX_messagesH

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

/// Writes the colour's escape sequence to standard error, then standard
/// output (no flush). Values outside the table are ignored.
void set_console_text_color(ConsoleColor color);

/// Writes the text byte for byte to standard output and flushes.
void printUtf8(const std::string& text);
/// Writes the text byte for byte to standard error and flushes.
void printErrorUtf8(const std::string& text);

} // namespace ARX

#endif // ARX_messagesH

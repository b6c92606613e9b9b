/*
 * Writes plain and coloured text to the console. A process-wide mode, set by
 * set_console_color_mode, decides through console_colors_shown whether set_console_text_color
 * writes an escape sequence from TERMINAL_CODES. In AUTO mode only standard output, error or log
 * get them, and only when their file descriptor is a terminal.
 */
#include "arx/messages.h"

#include <iostream>

#include <unistd.h>

namespace ARX {

// Indexed by the ConsoleColor value, so the order of the entries must follow the enum.
const char* const TERMINAL_CODES[16] = {
	"\033[22;30m", "\033[22;34m", "\033[22;32m", "\033[22;36m",
	"\033[22;31m", "\033[22;35m", "\033[22;33m", "\033[22;37m",
	"\033[01;30m", "\033[01;34m", "\033[01;32m", "\033[01;36m",
	"\033[01;31m", "\033[01;35m", "\033[01;33m", "\033[01;37m"
};

namespace {

ConsoleColorMode colorMode = CCM_AUTO;

} // namespace

void set_console_color_mode(ConsoleColorMode mode) { colorMode = mode; }

bool console_colors_shown(const std::ostream& out) {
	if (colorMode != CCM_AUTO)
		return colorMode == CCM_ALWAYS;
	// Compares stream objects, not descriptors: another ostream writing to standard output is not
	// recognised and gets no colours.
	if (&out == &std::cout)
		return ::isatty(STDOUT_FILENO) == 1;
	if (&out == &std::cerr || &out == &std::clog)
		return ::isatty(STDERR_FILENO) == 1;
	return false;
}

void set_console_text_color(ConsoleColor color, std::ostream& out) {
	int c = static_cast<int>(color);
	// The range check comes first, so a value outside the enum never indexes the table.
	if (c < 0 || c > 15 || !console_colors_shown(out))
		return;
	out << TERMINAL_CODES[c];
}

void printUtf8(const std::string& text) {
	std::cout << text;
	std::cout.flush();
}

void printErrorUtf8(const std::string& text) {
	std::cerr << text;
	std::cerr.flush();
}

} // namespace ARX

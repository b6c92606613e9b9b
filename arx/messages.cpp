#include "arx/messages.h"

#include <iostream>

namespace ARX {

const char* const TERMINAL_CODES[16] = {
	"\033[22;30m", "\033[22;34m", "\033[22;32m", "\033[22;36m",
	"\033[22;31m", "\033[22;35m", "\033[22;33m", "\033[22;37m",
	"\033[01;30m", "\033[01;34m", "\033[01;32m", "\033[01;36m",
	"\033[01;31m", "\033[01;35m", "\033[01;33m", "\033[01;37m"
};

void set_console_text_color(ConsoleColor color) {
	int c = static_cast<int>(color);
	if (c < 0 || c > 15)
		return;
	std::cerr << TERMINAL_CODES[c];
	std::cout << TERMINAL_CODES[c];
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

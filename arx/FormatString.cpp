/*
 * Parses a "%n" template into a token list of literal pieces and placeholder numbers and collects
 * arguments in call order; str() then joins the tokens, putting argument n in place of each "%n".
 * Each arg overload turns its value into text at once, so later settings cannot change it. set()
 * and clear() drop tokens and arguments alike, while += only appends tokens and keeps the
 * arguments already given.
 */
#include "arx/FormatString.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"

namespace ARX {

// Nothing is cut: "ab" with width 5 becomes "   ab", "abcdef" with width 3 stays as it is, and a
// width of zero or less returns s unchanged.
std::string pad_left(const std::string& s, int width, char fill) {
	if (width <= 0 || static_cast<int>(s.size()) >= width)
		return s;
	return std::string(static_cast<std::size_t>(width) - s.size(), fill) + s;
}

FormatString::FormatString(const std::string& text) {
	operator+=(text);
}

// Literal text collects in `literal` and is flushed as one token before each placeholder; "%%" and
// a '%' before a non-digit stay literal, so "a%1b%%c" gives "a", placeholder 1, "b", "%c".
FormatString& FormatString::operator+=(const std::string& text) {
	std::string literal;
	std::size_t pos = 0;
	const std::size_t n = text.size();
	while (pos < n) {
		char c = text[pos];
		if (c != '%') {
			literal += c;
			++pos;
			continue;
		}
		if (!literal.empty()) {
			m_tokens.push_back(Token{literal, 0});
			literal.clear();
		}
		++pos; // skip the '%'
		if (pos >= n) {
			literal = "%";
		}
		else if (text[pos] == '%') {
			literal = "%";
			++pos;
		}
		else if (text[pos] >= '0' && text[pos] <= '9') {
			std::size_t start = pos;
			while (pos < n && text[pos] >= '0' && text[pos] <= '9')
				++pos;
			std::string digits = text.substr(start, pos - start);
			// Leading zeros are allowed; reject values beyond a signed 32-bit int.
			long long value = 0;
			// All following digits belong to the number, so "%12" is placeholder 12, never
			// argument 1 followed by "2"; "%01" is 1, and "%0" is placeholder 0, which no argument
			// can fill.
			for (char d : digits) {
				value = value * 10 + (d - '0');
				if (value > std::numeric_limits<int>::max())
					throw Exception(FormatString("Could not convert '%1' into value.").arg(digits),
									"[string2val]");
			}
			m_tokens.push_back(Token{std::string(), static_cast<int>(value)});
		}
		else {
			literal = "%"; // the following character is read again as literal text
		}
	}
	if (!literal.empty())
		m_tokens.push_back(Token{literal, 0});
	return *this;
}

FormatString& FormatString::set(const std::string& text) {
	clear();
	return operator+=(text);
}

void FormatString::clear() {
	m_tokens.clear();
	m_arguments.clear();
}

FormatString& FormatString::arg(const std::string& s, int width) {
	m_arguments.push_back(pad_left(s, width));
	return *this;
}

FormatString& FormatString::arg(int value, int width) {
	return arg(std::to_string(value), width);
}

FormatString& FormatString::arg(unsigned int value, int width) {
	return arg(std::to_string(value), width);
}

FormatString& FormatString::arg(unsigned long value, int width) {
	return arg(std::to_string(value), width);
}

FormatString& FormatString::arg(double value, int width, char format, int precision, const char& fill) {
	std::ostringstream strm;
	strm.imbue(std::locale::classic());
	// This branch returns before width, precision and fill are applied, so they have no effect
	// with 'g'.
	if (format == 'g') {
		if (std::isnan(value))
			m_arguments.push_back("1.#QNAN");
		else {
			strm << value;
			m_arguments.push_back(strm.str());
		}
		return *this;
	}
	if (format == 'f')
		strm << std::fixed;
	else if (format == 'e' || format == 'E')
		strm << std::scientific;
	strm << std::setprecision(precision < 0 ? 6 : precision);
	strm << std::setfill(fill) << std::setw(width) << std::right << value;
	m_arguments.push_back(strm.str());
	return *this;
}

std::string FormatString::str() const {
	std::string result;
	// Text tokens are never pushed empty, so empty text marks a placeholder; %2 takes
	// m_arguments[1], and a number without an argument, such as %3 with two arguments, is written
	// back as "%3".
	for (const Token& t : m_tokens) {
		if (!t.text.empty())
			result += t.text;
		else if (t.number >= 1 && static_cast<std::size_t>(t.number) <= m_arguments.size())
			result += m_arguments[static_cast<std::size_t>(t.number) - 1];
		else
			result += "%" + std::to_string(t.number);
	}
	return result;
}

std::string operator+(const std::string& s, const FormatString& f) {
	return s + f.str();
}

std::ostream& operator<<(std::ostream& out, const FormatString& f) {
	return out << f.str();
}

} // namespace ARX

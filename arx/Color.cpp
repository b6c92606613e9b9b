/*
 * Converts an RGBA colour between two packed integer layouts and text, and reads and writes it as
 * a COLOUR keyword line. fromHtml parses hexadecimal after '#' or a decimal number and passes the
 * value to fromQRgb or fromTColor. write emits toHtmlString(); read parses each COLOUR value with
 * fromHtml, so the last such line wins.
 */
#include "arx/Color.h"

#include <iomanip>
#include <locale>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/StringUtils.h"

namespace ARX {

// Alpha is dropped: 0x00332211 gives red 0x11, green 0x22, blue 0x33.
Color Color::fromTColor(int c) { return Color(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 255); }

Color Color::fromQRgb(unsigned int c) {
	return Color(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
	             static_cast<int>(c & 0xFF), static_cast<int>(c >> 24));
}

Color Color::fromHtml(const std::string& text) {
	const char* const loc = "[Color::fromHtml]";
	unsigned int c = 0;
	if (!text.empty() && text[0] == '#') {
		std::istringstream in(text.substr(1));
		in.imbue(std::locale::classic());
		if (!(in >> std::hex >> c))
			throw Exception("Cannot convert string into a color.", loc);
		// '#rrggbb' has no alpha byte: subtracting 0x1000000 (mod 2^32) sets it to 0xFF.
		if (trim_copy(text).size() <= 7)
			c -= 0x1000000u;
		// For example "#ff0000" reads as 0x00FF0000; it has 7 characters, so 0x1000000 is
		// subtracted, giving 0xFFFF0000, an opaque red.
		return fromQRgb(c);
	}
	std::istringstream in(text);
	in.imbue(std::locale::classic());
	if (!(in >> c))
		throw Exception("Cannot convert string into a color.", loc);
	// Negative numbers (as two's complement) carry an alpha byte.
	if (c >= 0x80000000u)
		return fromQRgb(c);
	// For example 255 gives pure red, opaque.
	return fromTColor(static_cast<int>(c));
}

unsigned int Color::toQRgb() const {
	return (static_cast<unsigned int>(m_alpha) << 24) + (static_cast<unsigned int>(m_red) << 16) +
	       (static_cast<unsigned int>(m_green) << 8) + static_cast<unsigned int>(m_blue);
}

// Alpha is dropped; red 0x11, green 0x22, blue 0x33 give 0x332211.
int Color::toTColor() const { return (m_blue << 16) + (m_green << 8) + m_red; }

std::string Color::toHtmlString() const {
	std::ostringstream out;
	out.imbue(std::locale::classic());
	// setw(6) pads with leading zeros.
	out << '#' << std::hex << std::nouppercase << std::setfill('0') << std::setw(6) << toQRgb();
	return out.str();
}

void Color::write(std::ostream& out, unsigned int indent) const {
	try {
		out << std::string(indent, ' ') << std::setw(24) << std::left << "COLOUR"
		    << " = " << toHtmlString() << '\n';
	}
	catch (const Exception& ex) {
		// Only ARX exceptions are wrapped; stream exceptions pass through unchanged.
		throw Exception(ex, "Error writing ARX::Color to output stream.", "[Color::write]");
	}
}

void Color::read(const std::string& data) {
	const char* const loc = "[Color::read]";
	try {
		std::istringstream in(data);
		std::string line;
		while (std::getline(in, line)) {
			std::string keyword, value;
			// Every line must be a keyword line; a single line that is not aborts the whole read.
			if (!extract_keyword(line, keyword, value))
				throw Exception("Keyword expected", loc);
			if (keyword != "COLOUR" && keyword != "COLOR")
				continue;
			Color c;
			try {
				c = fromHtml(value);
			}
			catch (const Exception&) {
				throw Exception("Invalid parameter for keyword COLOUR.", loc);
			}
			// a colour written without alpha byte is meant opaque
			if (c.m_alpha == 0)
				c.m_alpha = 255;
			*this = c;
		}
	}
	catch (const Exception& ex) {
		// The whole input text goes into the message.
		throw Exception(ex, "Error reading colour from data:\n" + data, loc);
	}
}

} // namespace ARX

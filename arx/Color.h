#ifndef ARX_ColorH
#define ARX_ColorH

#include <iosfwd>
#include <string>

namespace ARX {

/// An RGBA colour, e.g. of a material in the construction drawing, with the
/// packed forms 0xAARRGGBB (toQRgb) and 0x00BBGGRR (toTColor) and the text
/// '#aarrggbb' stored after the keyword COLOUR.
class Color {
public:
	Color() = default;
	Color(int red, int green, int blue, int alpha = 255)
	    : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) {}

	/// From 0x00BBGGRR; opaque.
	static Color fromTColor(int c);
	/// From 0xAARRGGBB.
	static Color fromQRgb(unsigned int c);
	/// From '#rrggbb' (opaque), '#aarrggbb' or a decimal packed number.
	static Color fromHtml(const std::string& text);

	unsigned int toQRgb() const;
	int toTColor() const;
	/// '#' and toQRgb() in lower-case hex, at least six digits.
	std::string toHtmlString() const;

	/// The keyword line "COLOUR = #aarrggbb".
	void write(std::ostream& out, unsigned int indent) const;
	/// Sets the colour from the COLOUR (or COLOR) lines of keyword text;
	/// other keywords are passed over.
	void read(const std::string& data);

	std::string m_text;
	/// Components 0..255; alpha 255 is opaque.
	int m_red = 0;
	int m_green = 0;
	int m_blue = 0;
	int m_alpha = 255;
};

} // namespace ARX

#endif // ARX_ColorH

#ifndef ARX_FormatStringH
#define ARX_FormatStringH

#include <iosfwd>
#include <string>
#include <vector>

namespace ARX {

class Path;
class Unit;
class MultiLanguageString;

/// A message template with numbered placeholders "%1", "%2", ... whose
/// arguments are added by a chain of arg() calls. The placeholder number,
/// not its position, selects the argument; an unfilled placeholder stays
/// visible in the text ("%3"), so a missing argument is easy to spot.
class FormatString {
public:
	/// One parsed piece of the template: literal text, or (empty text) the
	/// placeholder of argument `number`.
	struct Token {
		std::string text;
		int number = 0;
	};

	FormatString() = default;
	FormatString(const std::string& text);
	/// Template taken from the English ("en") text of a multi-language string.
	FormatString(const MultiLanguageString& text);

	FormatString& operator+=(const std::string& text);
	FormatString& set(const std::string& text);
	void clear();

	FormatString& arg(const std::string& s, int width = 0);
	FormatString& arg(const char* s, int width = 0) { return arg(std::string(s), width); }
	FormatString& arg(int value, int width = 0);
	FormatString& arg(unsigned int value, int width = 0);
	FormatString& arg(unsigned long value, int width = 0);
	/// Format 'g' (default) writes like a default stream, NaN as "1.#QNAN";
	/// 'f', 'e'/'E' and others honour width, precision and fill.
	FormatString& arg(double value, int width = 0, char format = 'g', int precision = -1,
					  const char& fill = ' ');
	FormatString& arg(const Path& path);
	FormatString& arg(const Unit& unit);
	FormatString& arg(const MultiLanguageString& text, int width = 0);

	/// The finished text.
	std::string str() const;
	std::string operator+(const std::string& s) const { return str() + s; }

	const std::vector<Token>& tokens() const { return m_tokens; }

private:
	std::vector<Token> m_tokens;
	std::vector<std::string> m_arguments;
};

std::string operator+(const std::string& s, const FormatString& f);
std::ostream& operator<<(std::ostream& out, const FormatString& f);

/// Right-aligns `s` in a field of `width` characters (never cuts it).
std::string pad_left(const std::string& s, int width, char fill = ' ');

} // namespace ARX

#endif // ARX_FormatStringH

#ifndef ARX_StringUtilsH
#define ARX_StringUtilsH

#include <cstddef>
#include <cstdint>
#include <ios>
#include <istream>
#include <limits>
#include <list>
#include <locale>
#include <sstream>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "arx/Exception.h"
#include "arx/FormatString.h"

namespace ARX {

/// The text that stands for a missing number (NaN), read and written.
extern const char* const NAN_STRING;

/// Removes leading and trailing characters of `chars` in place.
void trim(std::string& str, const std::string& chars = " \t\r");
/// Trimmed copy.
std::string trim_copy(const std::string& str, const std::string& chars = " \t\r");

// --- Keyword lines -------------------------------------------------------

/// Turns a section-title line into its title in place: drops one leading
/// "[", one trailing "]" and then one trailing "=". Callers trim first.
std::string& trim_keyword(std::string& str);
/// Cuts the text at its first ';' (only ';' is a comment here).
std::string& remove_comment(std::string& line);
/// Splits a keyword line at its first '=' into trimmed keyword and value.
/// Without '=' the keyword is empty, the value is the whole line, and the
/// result is false.
bool extract_keyword(const std::string& line, std::string& keyword, std::string& value);

// --- Case-insensitive comparison and case conversion (ASCII only) -------

/// Same length and equal after lower-casing.
bool string_nocase_compare(const std::string& lhs, const std::string& rhs);
/// Strict order after lower-casing; bytes compared as signed chars.
bool string_nocase_less(const std::string& lhs, const std::string& rhs);
/// Position of `pattern` in `str` ignoring case, or std::string::npos.
/// An empty `str` never matches; an empty pattern matches at 0.
std::size_t string_nocase_find(const std::string& str, const std::string& pattern);
std::string tolower_string(std::string str);
std::string toupper_string(std::string str);

// --- Editing -------------------------------------------------------------

/// Copy of `str` without any of the characters in `chars`.
std::string delete_chars(const std::string& str, const std::string& chars);
/// Returns the part before the first `c` and removes it and `c` from `str`;
/// without `c`, returns "" and leaves `str` unchanged.
std::string read_until_char_cut(std::string& str, char c);

/// Mode of replace_string().
enum StringReplaceKind : int {
	REPLACE_NONE = 0,
	REPLACE_ALL = 1,
	REPLACE_FIRST = 2,
	REPLACE_LAST = 3
};

/// Copy of `str` with `oldStr` replaced by `newStr` as `kind` says. Text
/// inserted by REPLACE_ALL is never searched again.
std::string replace_string(const std::string& str, const std::string& oldStr, const std::string& newStr,
						   StringReplaceKind kind);

// --- Characters and encodings -------------------------------------------

/// Character classes of isInCharType(), may be or-ed.
enum CharType {
	CHARTYPE_LOWER = 1,
	CHARTYPE_UPPER = 2,
	CHARTYPE_DIGIT = 4,
	CHARTYPE_PUNCT = 8
};

/// True when `c` is in one of the classes whose bits are set in `types`.
bool isInCharType(char c, unsigned int types);
/// Value of one hex digit; throws for any other character.
std::int16_t HexToShort(char c);
/// Value of two hex digits, high digit first ("FF" is 255).
std::int16_t Hex2DToShort(char high, char low);
/// Whether the bytes are well-formed UTF-8 (shortest form, no surrogates,
/// at most U+10FFFF, not U+FFFE/U+FFFF).
bool is_valid_utf8_string(const std::string& str);
/// Number of white-space separated words.
unsigned int count_tokens(const std::string& str);
/// The text as it may be quoted in a message: bytes that show nothing or
/// garble a terminal (control bytes, bytes outside well-formed UTF-8, the
/// invisible byte-order mark) written as "\xhh" ("\x1b" for ESC), and the
/// result cut after maxChars characters with "..." appended.
std::string printable_excerpt(const std::string& text, std::size_t maxChars = 80);
/// Skips a UTF-8 byte-order mark (EF BB BF) at the stream's current position;
/// true when one was skipped. Anything else is left unread.
bool skip_utf8_bom(std::istream& in);

// --- Splitting -----------------------------------------------------------

/// Flags of explode() with a separator set.
enum ExplodeFlags {
	/// Trim every token with " \t\r\n".
	EXPLODE_TRIM = 1,
	/// Keep empty tokens.
	EXPLODE_KEEP_EMPTY = 2
};

/// Splits at every `sep`; empty tokens are dropped; with `trimTokens` each
/// token is trimmed after the emptiness test (so "a, ,b" keeps an empty one).
/// Returns the number of tokens.
std::size_t explode(const std::string& str, std::vector<std::string>& tokens, char sep, bool trimTokens = false);
std::size_t explode(const std::string& str, std::list<std::string>& tokens, char sep, bool trimTokens = false);
/// Splits at every character of `seps` with ExplodeFlags.
std::size_t explode(const std::string& str, std::vector<std::string>& tokens, const std::string& seps,
					int flags = 0);
/// Splits at every character of `seps`, keeping empty tokens, and sets
/// `record` to one character per token: the separator that ended it, or a
/// blank for a last token ended by the end of the text.
std::size_t explode(const std::string& str, std::list<std::string>& tokens, std::string& record,
					const std::string& seps);
/// Splits into at most two parts at the first `sep`.
std::size_t explode_in2(const std::string& str, std::vector<std::string>& parts, char sep);
/// Splits into at most two parts at the first character of `seps`.
std::size_t explode_in2(const std::string& str, std::vector<std::string>& parts, const std::string& seps);

/// Comma-separated fields; double quotes protect commas and are kept.
/// A trailing empty field is dropped.
void explode_csv(const std::string& str, std::vector<std::string>& fields);
void explode_csv(const std::string& str, std::list<std::string>& fields);

/// Wraps a text at blanks and newlines into lines of at most `width`
/// characters where the words allow. Each line keeps the blank behind its
/// last word unless a newline ended it.
void break_string(const std::string& str, std::vector<std::string>& lines, int width);

/// Collects the body of every requested section title ("[TITLE]") of the
/// stream into `bodies` (one per title, lines joined with '\n'). Blank lines
/// and lines starting with one of `commentChars` are skipped; a content line
/// before the first requested header throws.
void explode_sections(std::istream& in, const std::vector<std::string>& titles, std::vector<std::string>& bodies,
					  const std::string& commentChars);
/// The same on the lines of a text, with comment characters ";#".
void explode_sections(const std::string& text, const std::vector<std::string>& titles,
					  std::vector<std::string>& bodies);
/// The same on a list of lines, each body kept as its list of lines.
void explode_sections(const std::vector<std::string>& lines, const std::vector<std::string>& titles,
					  std::vector<std::vector<std::string>>& bodies, const std::string& commentChars);

/// Cuts a text into entries, each begun by a line with `keyword`
/// ("[FUNCTION]"). Comments (';') are removed, lines trimmed and blank lines
/// skipped; keyword lines are not stored.
void explode_section(const std::string& text, const std::string& keyword, std::vector<std::string>& entries);
/// The same on a list of lines, lines kept as read.
void explode_section(const std::vector<std::string>& lines, const std::string& keyword,
					 std::vector<std::vector<std::string>>& entries);

/// Reads one object per text block of [first, last) with T::read() and
/// appends it to `objects` (which is not cleared). A failing block adds
/// "Error reading entry N!", N counted after the objects already held.
template <typename T, typename Iterator>
void read_range(Iterator first, Iterator last, std::list<T>& objects) {
	for (; first != last; ++first) {
		T obj;
		try {
			obj.read(*first);
		}
		catch (Exception& ex) {
			throw Exception(ex,
							FormatString("Error reading entry %1!").arg(static_cast<unsigned long>(objects.size() + 1)),
							"[read_range]");
		}
		objects.push_back(obj);
	}
}

/// Reads a value of type T from text as standard stream input does (leading
/// white space skipped, longest prefix taken, the rest ignored). "1.#QNAN"
/// (the whole text) is the quiet NaN of T (0 for integers, false for bool).
template <typename T>
T string2val(const std::string& str) {
	if (str == NAN_STRING)
		return std::numeric_limits<T>::quiet_NaN();
	std::istringstream in(str);
	in.imbue(std::locale::classic());
	T val;
	if (!(in >> val))
		throw Exception(FormatString("Could not convert '%1' into value.").arg(str), "[string2val]");
	return val;
}

template <> int string2val<int>(const std::string& str);
template <> unsigned int string2val<unsigned int>(const std::string& str);
template <> bool string2val<bool>(const std::string& str);

/// Writes a value with default stream settings ("C" locale, 6 digits).
template <typename T>
std::string val2string(const T& val) {
	std::ostringstream out;
	out.imbue(std::locale::classic());
	out << val;
	return out.str();
}

template <> std::string val2string<double>(const double& val);
template <> std::string val2string<bool>(const bool& val);

/// Stream-formatted number with given precision, extra format flags and
/// field width (0: none).
std::string format_double(double val, int precision, std::ios_base::fmtflags flags, int width);

/// Appends every number that stream input reads from the text in turn.
void string2valueVector(const std::string& str, std::vector<double>& vec);

/// Reads "major.minor.patch" (missing parts 0); throws for a part that is no
/// unsigned number.
void decode_version_number(const std::string& str, unsigned int& majorNumber, unsigned int& minorNumber,
						   unsigned int& patchNumber);

/// The unsigned number between the first "(" and the first ")", or `defaultValue`.
unsigned int extractFromParenthesis(const std::string& str, unsigned int defaultValue);
/// One or two comma-separated numbers "(n, x)" between the first "(" and the
/// first ")"; whatever cannot be read leaves the defaults.
std::pair<unsigned int, double> extractFromParenthesis(const std::string& str,
														std::pair<unsigned int, double> defaultValues);

} // namespace ARX

#endif // ARX_StringUtilsH

/*
 * Text helpers for keyword and section input: trimming and keyword-line parsing, ASCII-only case
 * handling, splitting into tokens, CSV fields, wrapped lines and sections, UTF-8 checks, and
 * stream conversion between text and numbers in the classic locale. break_string builds on the
 * record-keeping explode overload. The three explode_sections overloads share SectionSplitter,
 * which carries the index of the current section from line to line. Failed conversions throw
 * Exception with a FormatString message, and some callers catch it to fall back to defaults.
 */
#include "arx/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>

namespace ARX {

const char* const NAN_STRING = "1.#QNAN";

void trim(std::string& str, const std::string& chars) {
	// A text made only of `chars`, or an empty one, has no kept character and is cleared; " ab\t"
	// keeps positions 1 to 2, giving "ab".
	std::size_t first = str.find_first_not_of(chars);
	if (first == std::string::npos) {
		str.clear();
		return;
	}
	std::size_t last = str.find_last_not_of(chars);
	str = str.substr(first, last - first + 1);
}

std::string trim_copy(const std::string& str, const std::string& chars) {
	std::string s(str);
	trim(s, chars);
	return s;
}

std::string& trim_keyword(std::string& str) {
	if (str.empty())
		return str;
	if (str.front() == '[')
		str.erase(0, 1);
	// A lone "]" (or "[]") leaves an empty title; no character before the
	// bracket is read.
	if (!str.empty() && str.back() == ']')
		str.pop_back();
	// Only the very last character is checked, so "KEY =" becomes "KEY " with its blank kept.
	if (!str.empty() && str.back() == '=')
		str.pop_back();
	return str;
}

std::string& remove_comment(std::string& line) {
	// Quotes are not honoured: a ';' inside a quoted value cuts the line too.
	std::size_t pos = line.find(';');
	if (pos != std::string::npos)
		line.erase(pos);
	return line;
}

bool extract_keyword(const std::string& line, std::string& keyword, std::string& value) {
	// Only the first '=' splits, so "a = b = c" gives keyword "a" and value "b = c".
	std::size_t pos = line.find('=');
	if (pos == std::string::npos) {
		keyword.clear();
		value = line;
		return false;
	}
	keyword = trim_copy(line.substr(0, pos));
	value = trim_copy(line.substr(pos + 1));
	return true;
}

namespace {

// Case conversion of the "C" locale: only ASCII letters change, whatever
// locale the environment might have set.
inline char lowerC(char c) {
	return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char upperC(char c) {
	return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool string_nocase_compare(const std::string& lhs, const std::string& rhs) {
	// Different lengths never match, since lowerC maps each byte to exactly one byte.
	if (lhs.size() != rhs.size())
		return false;
	for (std::size_t i = 0; i < lhs.size(); ++i)
		if (lowerC(lhs[i]) != lowerC(rhs[i]))
			return false;
	return true;
}

bool string_nocase_less(const std::string& lhs, const std::string& rhs) {
	// The end of the shorter text counts as a character 0, so a byte >= 0x80
	// (negative as signed char) following a common prefix sorts first.
	std::size_t n = std::min(lhs.size(), rhs.size());
	for (std::size_t i = 0; i <= n; ++i) {
		signed char a = static_cast<signed char>(i < lhs.size() ? lowerC(lhs[i]) : 0);
		signed char b = static_cast<signed char>(i < rhs.size() ? lowerC(rhs[i]) : 0);
		if (a != b)
			return a < b;
	}
	// Reached when the texts are equal after lower-casing (false), or when the longer one has a
	// NUL byte at position n. "ab" against "abc" is decided inside the loop at i = 2, where 0 is
	// compared with 'c'.
	return lhs.size() < rhs.size();
}

std::size_t string_nocase_find(const std::string& str, const std::string& pattern) {
	// The empty-text test comes first, so an empty pattern in an empty text gives npos, not 0.
	if (str.empty())
		return std::string::npos;
	if (pattern.empty())
		return 0;
	if (pattern.size() > str.size())
		return std::string::npos;
	// Written so that nothing underflows; every start position is tried with a plain byte-by-byte
	// comparison.
	for (std::size_t start = 0; start + pattern.size() <= str.size(); ++start) {
		std::size_t i = 0;
		while (i < pattern.size() && lowerC(str[start + i]) == lowerC(pattern[i]))
			++i;
		if (i == pattern.size())
			return start;
	}
	return std::string::npos;
}

std::string tolower_string(std::string str) {
	for (char& c : str)
		c = lowerC(c);
	return str;
}

std::string toupper_string(std::string str) {
	for (char& c : str)
		c = upperC(c);
	return str;
}

std::string delete_chars(const std::string& str, const std::string& chars) {
	std::string res;
	res.reserve(str.size());
	for (char c : str)
		if (chars.find(c) == std::string::npos)
			res += c;
	return res;
}

std::string read_until_char_cut(std::string& str, char c) {
	std::size_t pos = str.find(c);
	if (pos == std::string::npos)
		return std::string();
	std::string head = str.substr(0, pos);
	// The separator itself is dropped: "key:val" with ':' returns "key" and leaves "val".
	str.erase(0, pos + 1);
	return head;
}

std::string replace_string(const std::string& str, const std::string& oldStr, const std::string& newStr,
						   StringReplaceKind kind) {
	// An empty old text has no occurrence to replace; this also guarantees
	// that the search below ends.
	if (oldStr == newStr || oldStr.empty())
		return str;
	std::string res(str);
	switch (kind) {
	case REPLACE_ALL: {
		std::size_t pos = res.find(oldStr);
		while (pos != std::string::npos) {
			res.replace(pos, oldStr.size(), newStr);
			// The search resumes behind the inserted text, so new text containing the old one
			// cannot loop: "aa" with "a" replaced by "aa" becomes "aaaa" after two replacements.
			pos = res.find(oldStr, pos + newStr.size());
		}
		break;
	}
	case REPLACE_FIRST: {
		std::size_t pos = res.find(oldStr);
		if (pos != std::string::npos)
			res.replace(pos, oldStr.size(), newStr);
		break;
	}
	case REPLACE_LAST: {
		std::size_t pos = res.rfind(oldStr);
		if (pos != std::string::npos)
			res.replace(pos, oldStr.size(), newStr);
		break;
	}
	// REPLACE_NONE and any unknown value return the unchanged copy.
	default:
		break;
	}
	return res;
}

bool isInCharType(char c, unsigned int types) {
	if ((types & CHARTYPE_LOWER) && c >= 'a' && c <= 'z')
		return true;
	if ((types & CHARTYPE_UPPER) && c >= 'A' && c <= 'Z')
		return true;
	if ((types & CHARTYPE_DIGIT) && c >= '0' && c <= '9')
		return true;
	if (types & CHARTYPE_PUNCT) {
		// These ranges are the printable ASCII characters that are neither letters nor digits; the
		// blank (0x20) and any byte outside 0x21..0x7E never count.
		if ((c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
			(c >= 0x7B && c <= 0x7E))
			return true;
	}
	return false;
}

std::int16_t HexToShort(char c) {
	if (c >= '0' && c <= '9')
		return static_cast<std::int16_t>(c - '0');
	if (c >= 'A' && c <= 'F')
		return static_cast<std::int16_t>(c - 'A' + 10);
	if (c >= 'a' && c <= 'f')
		return static_cast<std::int16_t>(c - 'a' + 10);
	throw Exception("Given char does not name a hex!", "[HexToShort]");
}

std::int16_t Hex2DToShort(char high, char low) {
	std::int16_t h = HexToShort(high);
	std::int16_t l = HexToShort(low);
	return static_cast<std::int16_t>(16 * h + l);
}

std::string printable_excerpt(const std::string& text, std::size_t maxChars) {
	static const char* const HEX = "0123456789abcdef";
	std::string out;
	std::size_t chars = 0;
	std::size_t i = 0;
	while (i < text.size()) {
		// Checked before the next character is read, so a text of exactly maxChars characters gets
		// no "...". A multi-byte UTF-8 sequence counts as one character, and so does a "\xhh"
		// escape.
		if (chars == maxChars)
			return out + "...";
		const unsigned char c = static_cast<unsigned char>(text[i]);
		std::size_t len = 1;
		if (c >= 0x80) {
			// The lead byte gives the sequence length. A continuation byte or 0xF8..0xFF keeps 1,
			// which the validity test below then rejects.
			len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
			// A sequence that runs past the end, is malformed, or is the byte-order mark gets len
			// 0. Only its first byte is escaped here; its remaining bytes are escaped one by one
			// in later rounds as lone continuation bytes.
			if (len > text.size() - i || !is_valid_utf8_string(text.substr(i, len)) ||
			    text.compare(i, len, "\xEF\xBB\xBF") == 0)
				len = 0;
		}
		else if ((c < 0x20 && c != '\t') || c == 0x7F)
			len = 0;
		// Control bytes other than tab, and DEL, are escaped too; ESC (0x1b) becomes "\x1b" from
		// its high and low nibble.
		if (len == 0) {
			out += "\\x";
			out += HEX[c >> 4];
			out += HEX[c & 0x0F];
			++i;
		}
		else {
			out.append(text, i, len);
			i += len;
		}
		++chars;
	}
	return out;
}

bool skip_utf8_bom(std::istream& in) {
	static const char BOM[] = "\xEF\xBB\xBF";
	const std::streampos start = in.tellg();
	char bytes[3] = {0, 0, 0};
	in.read(bytes, 3);
	// gcount() must be 3: a stream holding only "\xEF\xBB" is not a mark.
	if (in.gcount() == 3 && std::memcmp(bytes, BOM, 3) == 0)
		return true;
	// not a mark: go back to where reading started
	in.clear();
	// The clear() above is needed first, because a short read sets failbit and seekg does nothing
	// on a failed stream.
	in.seekg(start);
	return false;
}

bool is_valid_utf8_string(const std::string& str) {
	const std::size_t n = str.size();
	std::size_t i = 0;
	while (i < n) {
		unsigned char lead = static_cast<unsigned char>(str[i]);
		std::size_t len;
		std::uint32_t cp;
		std::uint32_t minCp;
		if (lead < 0x80) {
			++i;
			continue;
		}
		else if ((lead & 0xE0) == 0xC0) {
			len = 2;
			cp = lead & 0x1F;
			minCp = 0x80;
		}
		else if ((lead & 0xF0) == 0xE0) {
			len = 3;
			cp = lead & 0x0F;
			minCp = 0x800;
		}
		else if ((lead & 0xF8) == 0xF0) {
			len = 4;
			cp = lead & 0x07;
			minCp = 0x10000;
		}
		else
			return false; // continuation byte or 0xF8..0xFF as lead byte
		if (n - i < len)
			return false; // text ends inside the sequence
		for (std::size_t k = 1; k < len; ++k) {
			unsigned char b = static_cast<unsigned char>(str[i + k]);
			if ((b & 0xC0) != 0x80)
				return false;
			cp = (cp << 6) | (b & 0x3F);
		}
		// Overlong forms fall below minCp. "C0 80" decodes to 0 and fails, while "C3 A9" gives
		// (0x03 << 6) | 0x29 = 0xE9, which reaches 0x80 and passes.
		if (cp < minCp || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
			return false;
		i += len;
	}
	return true;
}

unsigned int count_tokens(const std::string& str) {
	// White space as stream input of a word sees it in the "C" locale.
	static const char* const WS = " \t\n\v\f\r";
	unsigned int count = 0;
	bool inWord = false;
	for (char c : str) {
		// strchr also matches the terminating NUL of WS, so '\0' is excluded first and counts as a
		// word character; "  a b\t" gives 2.
		bool ws = (c != '\0' && std::strchr(WS, c) != nullptr);
		if (!ws && !inWord)
			++count;
		inWord = !ws;
	}
	return count;
}

// --- Splitting -----------------------------------------------------------

namespace {

template <typename Container>
std::size_t explodeChar(const std::string& str, Container& tokens, char sep, bool trimTokens) {
	tokens.clear();
	std::string token;
	for (char c : str) {
		// Separators in a row or at either end add nothing: ",a,,b," with ',' gives "a" and "b".
		if (c != sep) {
			token += c;
		}
		else if (!token.empty()) {
			if (trimTokens)
				trim(token);
			tokens.push_back(token);
			token.clear();
		}
	}
	if (!token.empty()) {
		if (trimTokens)
			trim(token);
		tokens.push_back(token);
	}
	return tokens.size();
}

template <typename Container>
void explodeCsv(const std::string& str, Container& fields) {
	fields.clear();
	std::string field;
	bool quoted = false;
	for (char c : str) {
		if (c == '"') {
			field += c;
			// Each double quote toggles the protected state and stays in the field, so 'x,"1,2",'
			// gives x and "1,2" with its quotes. Empty fields between commas are kept.
			quoted = !quoted;
		}
		else if (c == ',' && !quoted) {
			fields.push_back(field);
			field.clear();
		}
		else
			field += c;
	}
	if (!field.empty())
		fields.push_back(field);
}

/// True for a line that is empty or holds blanks, tabs and carriage returns only.
inline bool isBlankLine(const std::string& line) {
	return line.find_first_not_of(" \t\r") == std::string::npos;
}

/// Shared line handler of the section splitters. Returns the index of the
/// body the line belongs to, or -1 when the line is skipped or a header.
class SectionSplitter {
public:
	SectionSplitter(const std::vector<std::string>& titles, const std::string& commentChars)
		: m_titles(titles), m_commentChars(commentChars) {}

	/// Index of the body that stores `line`, or -1 if it is not stored.
	int bodyOf(const std::string& line) {
		std::size_t first = line.find_first_not_of(" \t\r");
		if (first == std::string::npos)
			return -1;
		// Only the first non-blank character marks a comment. A header followed by a comment no
		// longer matches its title.
		if (m_commentChars.find(line[first]) != std::string::npos)
			return -1;
		std::string title = trim_copy(line);
		trim_keyword(title);
		for (std::size_t i = 0; i < m_titles.size(); ++i) {
			// Titles compare exactly and case-sensitively after trimming and trim_keyword, so
			// "TITLE", "[TITLE]" and "TITLE=" all select the same body.
			if (m_titles[i] == title) {
				m_current = static_cast<int>(i);
				return -1;
			}
		}
		// A header whose title was not requested is not recognised: it is stored as an ordinary
		// line of the current section, or it throws before the first requested header.
		if (m_current < 0)
			throw Exception(FormatString("Expected section header in first non-empty line:\n'%1'").arg(line),
							"[ARX::explode_sections]");
		return m_current;
	}

private:
	// These refer to the caller's arguments; each splitter lives only within the explode_sections
	// call that built it.
	const std::vector<std::string>& m_titles;
	const std::string& m_commentChars;
	int m_current = -1;
};

} // namespace

std::size_t explode(const std::string& str, std::vector<std::string>& tokens, char sep, bool trimTokens) {
	return explodeChar(str, tokens, sep, trimTokens);
}

std::size_t explode(const std::string& str, std::list<std::string>& tokens, char sep, bool trimTokens) {
	return explodeChar(str, tokens, sep, trimTokens);
}

std::size_t explode(const std::string& str, std::vector<std::string>& tokens, const std::string& seps, int flags) {
	const bool trimTokens = (flags & EXPLODE_TRIM) != 0;
	const bool keepEmpty = (flags & EXPLODE_KEEP_EMPTY) != 0;
	tokens.clear();
	std::string token;
	for (char c : str) {
		if (seps.find(c) != std::string::npos) {
			// Here trimming comes before the emptiness test. With "," and EXPLODE_TRIM, "a, ,b"
			// gives "a" and "b"; adding EXPLODE_KEEP_EMPTY gives "a", "" and "b".
			if (trimTokens)
				trim(token, " \t\r\n");
			if (!token.empty() || keepEmpty)
				tokens.push_back(token);
			token.clear();
		}
		else
			token += c;
	}
	if (trimTokens)
		trim(token, " \t\r\n");
	// With EXPLODE_KEEP_EMPTY, a text ending in a separator, or an empty text, ends with one empty
	// token.
	if (!token.empty() || keepEmpty)
		tokens.push_back(token);
	return tokens.size();
}

std::size_t explode(const std::string& str, std::list<std::string>& tokens, std::string& record,
					const std::string& seps) {
	// No limit on the number of separators: break_string relies on seeing
	// every word of the text.
	tokens.clear();
	record.clear();
	std::string token;
	for (char c : str) {
		if (seps.find(c) != std::string::npos) {
			// Every separator closes a token, even an empty one, so tokens and record grow
			// together: "a b\nc" with " \n" gives a, b, c and record " \n ".
			tokens.push_back(token);
			record += c;
			token.clear();
		}
		else
			token += c;
	}
	// A text ending with a separator adds no empty last token and no record character.
	if (!token.empty()) {
		tokens.push_back(token);
		record += ' ';
	}
	return tokens.size();
}

std::size_t explode_in2(const std::string& str, std::vector<std::string>& parts, char sep) {
	return explode_in2(str, parts, std::string(1, sep));
}

std::size_t explode_in2(const std::string& str, std::vector<std::string>& parts, const std::string& seps) {
	parts.clear();
	std::size_t pos = str.find_first_of(seps);
	if (pos == std::string::npos) {
		parts.push_back(str);
	}
	else {
		parts.push_back(str.substr(0, pos));
		// Everything after the first separator stays together: "a=b=c" gives "a" and "b=c", and
		// "a=" gives "a" and "".
		parts.push_back(str.substr(pos + 1));
	}
	return parts.size();
}

void explode_csv(const std::string& str, std::vector<std::string>& fields) {
	explodeCsv(str, fields);
}

void explode_csv(const std::string& str, std::list<std::string>& fields) {
	explodeCsv(str, fields);
}

void break_string(const std::string& str, std::vector<std::string>& lines, int width) {
	std::list<std::string> words;
	std::string record;
	explode(str, words, record, " \n");
	lines.clear();
	std::string line;
	std::size_t i = 0;
	for (const std::string& word : words) {
		// The test counts the word, the line with its trailing blank, and one more. With width 12,
		// "hello world again" gives "hello world " (5 + 6 + 1 = 12 does not exceed 12) and then
		// "again " (5 + 12 + 1 = 18 does).
		if (word.size() + line.size() + 1 > static_cast<unsigned int>(width)) {
			lines.push_back(line);
			line.clear();
		}
		line += word;
		// record[i] is the separator that followed word i, since explode gives one record
		// character per token; a newline closes the line at once.
		if (record[i] == '\n') {
			lines.push_back(line);
			line.clear();
		}
		else
			line += ' ';
		++i;
	}
	// The last line is always added, so an empty text gives one empty line.
	lines.push_back(line);
}

void explode_sections(std::istream& in, const std::vector<std::string>& titles, std::vector<std::string>& bodies,
					  const std::string& commentChars) {
	// One body per title in title order, so a title that never appears yields an empty body.
	bodies.assign(titles.size(), std::string());
	SectionSplitter splitter(titles, commentChars);
	std::string line;
	while (std::getline(in, line)) {
		int body = splitter.bodyOf(line);
		if (body >= 0)
			bodies[static_cast<std::size_t>(body)] += line + '\n';
	}
}

void explode_sections(const std::string& text, const std::vector<std::string>& titles,
					  std::vector<std::string>& bodies) {
	std::istringstream in(text);
	explode_sections(in, titles, bodies, ";#");
}

void explode_sections(const std::vector<std::string>& lines, const std::vector<std::string>& titles,
					  std::vector<std::vector<std::string>>& bodies, const std::string& commentChars) {
	bodies.assign(titles.size(), std::vector<std::string>());
	SectionSplitter splitter(titles, commentChars);
	for (const std::string& line : lines) {
		int body = splitter.bodyOf(line);
		if (body >= 0)
			bodies[static_cast<std::size_t>(body)].push_back(line);
	}
}

void explode_section(const std::string& text, const std::string& keyword, std::vector<std::string>& entries) {
	entries.clear();
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line)) {
		remove_comment(line);
		trim(line);
		if (line.empty())
			continue;
		std::string title(line);
		// Comments are removed before the keyword test, so "[FUNCTION] ; note" starts an entry;
		// each repeated keyword line starts a new, possibly empty, entry.
		if (trim_keyword(title) == keyword)
			entries.emplace_back();
		else if (entries.empty())
			throw Exception("Expected keyword/section title!", "[explode_section]");
		else
			entries.back() += line + '\n';
	}
}

void explode_section(const std::vector<std::string>& lines, const std::string& keyword,
					 std::vector<std::vector<std::string>>& entries) {
	entries.clear();
	for (const std::string& line : lines) {
		if (isBlankLine(line))
			continue;
		// No comments are removed here, so a line starting with ';' is stored as content. A
		// keyword line with a trailing comment is not recognised.
		std::string title = trim_copy(line);
		if (trim_keyword(title) == keyword)
			entries.emplace_back();
		else if (entries.empty())
			throw Exception(FormatString("Expected section header in first non-empty line:\n'%1'").arg(line),
							"[ARX::explode_section]");
		else
			entries.back().push_back(line);
	}
}

namespace {

[[noreturn]] void conversionError(const std::string& str) {
	throw Exception(FormatString("Could not convert '%1' into value.").arg(str), "[string2val]");
}

/// Reads a signed 64-bit integer prefix as stream input does.
long long readInteger(const std::string& str) {
	std::istringstream in(str);
	in.imbue(std::locale::classic());
	long long v;
	// A number outside the range of long long fails the read and throws as well.
	if (!(in >> v))
		conversionError(str);
	return v;
}

} // namespace

template <>
int string2val<int>(const std::string& str) {
	if (str == NAN_STRING)
		return 0;
	long long v = readInteger(str);
	// Reading through long long lets out-of-range text be caught: "3000000000" reads fine but
	// exceeds the int maximum and throws.
	if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
		conversionError(str);
	return static_cast<int>(v);
}

template <>
unsigned int string2val<unsigned int>(const std::string& str) {
	if (str == NAN_STRING)
		return 0;
	// Stream input accepts a leading '-' for unsigned types and negates the
	// value modulo 2^32; keep that rule so "-1" reads as 4294967295.
	long long v = readInteger(str);
	const long long maxU = std::numeric_limits<unsigned int>::max();
	// The bound is symmetric: values down to -4294967295 wrap through the cast below, and anything
	// beyond either bound throws.
	if (v > maxU || v < -maxU)
		conversionError(str);
	return static_cast<unsigned int>(v);
}

template <>
bool string2val<bool>(const std::string& str) {
	if (str == NAN_STRING)
		return false;
	// Any integer prefix is read, so "1abc" gives true, while "2" and "true" throw.
	long long v = readInteger(str);
	if (v != 0 && v != 1)
		conversionError(str);
	return v == 1;
}

template <>
std::string val2string<double>(const double& val) {
	// NaN is written as NAN_STRING, which the generic string2val<double> turns back into a quiet
	// NaN.
	if (std::isnan(val))
		return NAN_STRING;
	std::ostringstream out;
	out.imbue(std::locale::classic());
	out << val;
	return out.str();
}

template <>
std::string val2string<bool>(const bool& val) {
	return val ? "1" : "0";
}

std::string format_double(double val, int precision, std::ios_base::fmtflags flags, int width) {
	std::ostringstream out;
	out.imbue(std::locale::classic());
	out.precision(precision);
	// setf adds the flags without clearing others; with std::ios::fixed, precision 2 and width 6,
	// 3.14159 becomes "  3.14".
	out.setf(flags);
	if (width != 0)
		out.width(width);
	out << val;
	return out.str();
}

void string2valueVector(const std::string& str, std::vector<double>& vec) {
	std::istringstream in(str);
	in.imbue(std::locale::classic());
	double v;
	// Stops at the first text that is not a number and never clears vec: "1 2 x 3" appends 1 and
	// 2.
	while (in >> v)
		vec.push_back(v);
}

void decode_version_number(const std::string& str, unsigned int& majorNumber, unsigned int& minorNumber,
						   unsigned int& patchNumber) {
	std::vector<std::string> parts;
	// Empty parts are dropped and the rest trimmed, so "1..2" reads as major 1, minor 2; parts
	// after the third are ignored.
	explode(str, parts, '.', true);
	try {
		// Parts are read patch first, so when one fails, outputs assigned before it keep their new
		// values. Each part is read by prefix, so "1.2beta" gives minor 2.
		patchNumber = parts.size() >= 3 ? string2val<unsigned int>(parts[2]) : 0;
		minorNumber = parts.size() >= 2 ? string2val<unsigned int>(parts[1]) : 0;
		majorNumber = parts.size() >= 1 ? string2val<unsigned int>(parts[0]) : 0;
	}
	catch (Exception&) {
		throw Exception(FormatString("Cannot parse version string '%1'").arg(str), "[decode_version_number]");
	}
}

namespace {

/// Text between the first "(" and the first ")"; false unless both exist
/// in this order.
bool parenthesisContent(const std::string& str, std::string& content) {
	std::size_t open = str.find('(');
	std::size_t close = str.find(')');
	// ")(" has the close before the open and yields false, as does a missing parenthesis.
	if (open == std::string::npos || close == std::string::npos || close < open)
		return false;
	content = str.substr(open + 1, close - open - 1);
	return true;
}

} // namespace

unsigned int extractFromParenthesis(const std::string& str, unsigned int defaultValue) {
	std::string content;
	if (!parenthesisContent(str, content))
		return defaultValue;
	try {
		// Stream rules apply, so " 5 " gives 5 and "-1" wraps to 4294967295.
		return string2val<unsigned int>(content);
	}
	catch (std::exception&) {
		return defaultValue;
	}
}

std::pair<unsigned int, double> extractFromParenthesis(const std::string& str,
														std::pair<unsigned int, double> defaultValues) {
	std::string content;
	if (!parenthesisContent(str, content))
		return defaultValues;
	std::list<std::string> parts;
	// Empty parts are dropped: "(4, 0.5)" gives 4 and 0.5, and "(4,)" sets only the first value.
	// Three or more parts leave both defaults.
	explode(content, parts, ',', false);
	try {
		if (parts.size() == 1) {
			defaultValues.first = string2val<unsigned int>(parts.front());
		}
		else if (parts.size() == 2) {
			// Both values are read before either is stored, so a failure in one leaves both
			// defaults.
			double second = string2val<double>(parts.back());
			unsigned int first = string2val<unsigned int>(parts.front());
			defaultValues = std::make_pair(first, second);
		}
	}
	catch (std::exception&) {
	}
	return defaultValues;
}

} // namespace ARX

#ifndef ARX_MultiLanguageStringH
#define ARX_MultiLanguageStringH

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ARX {

/// One text in several languages, e.g. a material name, keyed by a language
/// identifier, plus the entry "all" that stands for the text as a whole.
/// The encoded form 'de:Ziegel|en:Brick' holds the languages in one line; a
/// text not in that form (a plain 'Brick') is kept whole under "all", so
/// every text of a data file can be read as a multi-language string.
class MultiLanguageString {
public:
	explicit MultiLanguageString(const std::string& encodedString = std::string());

	/// Parses the encoded form; "all" gets the whole text unchanged.
	void setEncodedString(const std::string& encodedString);
	/// Parses the encoded form into a map (emptied first); text that does not
	/// fit the form ends up whole under "all".
	static void explodeLangIDString(const std::string& encodedString,
	                                std::map<std::string, std::string>& langStrings);
	/// 'DE: Ziegel |EN: Brick' from the entries other than "all".
	static std::string composeLangIDString(const std::map<std::string, std::string>& langStrings);
	/// Stores the composed form under "all" unless it is empty.
	void createAllString();

	/// Sets the text of a language (a blank text removes it) and recomposes
	/// "all". Throws for the identifier "all".
	void setString(const std::string& text, const std::string& languageId);
	/// Text of a language; when missing, the text of "all" or an empty text.
	/// Throws for the identifier "all".
	std::string string(const std::string& languageId, bool useAllIfMissing) const;
	bool hasLanguage(const std::string& languageId) const;
	/// Adds every identifier but "all" to ids.
	void languages(std::set<std::string>& ids) const;
	std::vector<std::string> languages() const;
	/// Only "all" with an empty text remains.
	void clear();

	/// Count of entries (64-bit) and every identifier and text as binary strings.
	void writeBinary(std::ostream& out) const;
	/// Adds or replaces the entries read; "all" is not recomposed.
	void readBinary(std::istream& in);

	/// The entries, identifiers lower-cased; "all" always present.
	const std::map<std::string, std::string>& langStrings() const { return m_langStrings; }

	/// Language in which messages name materials and other texts.
	static std::string m_language;

private:
	std::map<std::string, std::string> m_langStrings;
};

/// Writes the text of "all".
std::ostream& operator<<(std::ostream& out, const MultiLanguageString& text);
/// Reads one line as the encoded form.
std::istream& operator>>(std::istream& in, MultiLanguageString& text);

} // namespace ARX

#endif // ARX_MultiLanguageStringH

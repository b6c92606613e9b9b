/*
 * Parses texts of the form "id:text|id:text" into a map from lower-cased two-letter identifiers to
 * texts, keeping the whole text under "all". setString edits one language and recomposes "all"
 * from the others, while readBinary and writeBinary move the map as it is. Messages always take
 * the English entry through the FormatString bridge.
 */
#include "arx/MultiLanguageString.h"

#include <cstdint>
#include <istream>
#include <ostream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/InputOutput.h"
#include "arx/StringUtils.h"

namespace ARX {

namespace {

const char* const ALL = "all";

/// Lower-cased identifier; "all" is reserved for the text as a whole.
std::string checkedLanguageId(const std::string& languageId, const char* location) {
	// Lower-casing first means "ALL" and "All" are rejected as well.
	std::string id = tolower_string(languageId);
	if (id == ALL)
		throw Exception("Cannot use 'all' as language ID for MultiLanguageString.", location);
	return id;
}

} // namespace

std::string MultiLanguageString::m_language = "en";

MultiLanguageString::MultiLanguageString(const std::string& encodedString) {
	setEncodedString(encodedString);
}

void MultiLanguageString::setEncodedString(const std::string& encodedString) {
	explodeLangIDString(encodedString, m_langStrings);
	// Overwrites whatever the parse put under "all", so "all" always holds the encoded text
	// exactly as given.
	m_langStrings[ALL] = encodedString;
}

void MultiLanguageString::explodeLangIDString(const std::string& encodedString,
                                              std::map<std::string, std::string>& langStrings) {
	langStrings.clear();
	if (encodedString.empty())
		return;
	std::vector<std::string> pieces;
	explode(encodedString, pieces, '|', true);
	bool plainText = false;
	// Example: "de:Ziegel|en:Brick" gives de→"Ziegel" and en→"Brick". "Size: large" has the
	// four-letter identifier "size", so it is kept whole under "all". The identifier is not
	// trimmed, so "de :x" counts as three letters.
	for (const std::string& piece : pieces) {
		// Short pieces and identifiers other than two letters mean the text
		// is an ordinary one that happens to contain '|' or ':'.
		if (piece.size() <= 2) {
			plainText = true;
			break;
		}
		const std::size_t pos = piece.find(':');
		// Pieces without a colon, or with nothing after it, are skipped without making the text
		// plain.
		if (pos == std::string::npos)
			continue;
		const std::string id = tolower_string(piece.substr(0, pos));
		const std::string text = trim_copy(piece.substr(pos + 1));
		if (text.empty())
			continue;
		if (id.size() != 2) {
			plainText = true;
			break;
		}
		langStrings[id] = text;
	}
	if (plainText) {
		langStrings.clear();
		langStrings[ALL] = encodedString;
	}
}

std::string MultiLanguageString::composeLangIDString(const std::map<std::string, std::string>& langStrings) {
	std::string composed;
	// The map is ordered, so identifiers appear alphabetically: {en:Brick, de:Ziegel} gives "DE:
	// Ziegel |EN: Brick".
	for (const auto& entry : langStrings) {
		if (entry.first == ALL)
			continue;
		if (!composed.empty())
			composed += " |";
		composed += toupper_string(entry.first) + ": " + entry.second;
	}
	return composed;
}

void MultiLanguageString::createAllString() {
	const std::string composed = composeLangIDString(m_langStrings);
	// When no language is left, "all" keeps its previous text rather than becoming empty.
	if (!composed.empty())
		m_langStrings[ALL] = composed;
}

void MultiLanguageString::setString(const std::string& text, const std::string& languageId) {
	const std::string id = checkedLanguageId(languageId, "[MultiLanguageString::setString]");
	// Blankness is judged on the trimmed text, but the untrimmed text is what gets stored.
	if (trim_copy(text).empty())
		m_langStrings.erase(id);
	else
		m_langStrings[id] = text;
	createAllString();
}

std::string MultiLanguageString::string(const std::string& languageId, bool useAllIfMissing) const {
	const std::string id = checkedLanguageId(languageId, "[MultiLanguageString::string]");
	auto it = m_langStrings.find(id);
	if (it != m_langStrings.end())
		return it->second;
	if (useAllIfMissing)
		return m_langStrings.at(ALL);
	return std::string();
}

bool MultiLanguageString::hasLanguage(const std::string& languageId) const {
	const std::string id = tolower_string(languageId);
	// Unlike string, this does not throw for "all"; it simply answers false.
	return id != ALL && m_langStrings.count(id) != 0;
}

void MultiLanguageString::languages(std::set<std::string>& ids) const {
	for (const auto& entry : m_langStrings)
		if (entry.first != ALL)
			ids.insert(entry.first);
}

std::vector<std::string> MultiLanguageString::languages() const {
	std::vector<std::string> ids;
	for (const auto& entry : m_langStrings)
		if (entry.first != ALL)
			ids.push_back(entry.first);
	return ids;
}

void MultiLanguageString::clear() {
	m_langStrings.clear();
	// "all" is kept so that operator<<, which uses at("all"), still finds an entry.
	m_langStrings[ALL] = std::string();
}

void MultiLanguageString::writeBinary(std::ostream& out) const {
	// The count includes the "all" entry, so it is written and read back like any other.
	const std::uint64_t n = m_langStrings.size();
	write_binary(out, n);
	for (const auto& entry : m_langStrings) {
		write_string_binary(out, entry.first);
		write_string_binary(out, entry.second);
	}
}

void MultiLanguageString::readBinary(std::istream& in) {
	const char* const loc = "[MultiLanguageString::readBinary]";
	std::uint64_t n = 0;
	read_binary(in, n, loc);
	// A count beyond the limit means a corrupt or hostile file.
	if (n > BINARY_READ_LIMIT)
		throw Exception(FormatString("Number of entries %1 exceeds the limit of %2.")
		                    .arg(static_cast<unsigned long>(n))
		                    .arg(BINARY_READ_LIMIT),
		                loc);
	for (std::uint64_t i = 0; i < n; ++i) {
		std::string id, text;
		read_string_binary(in, id, BINARY_READ_LIMIT);
		read_string_binary(in, text, BINARY_READ_LIMIT);
		// Identifiers are stored as read, without lower-casing. The map is not emptied first, so
		// entries that were there before and are not in the stream stay.
		m_langStrings[id] = text;
	}
}

std::ostream& operator<<(std::ostream& out, const MultiLanguageString& text) {
	return out << text.langStrings().at("all");
}

std::istream& operator>>(std::istream& in, MultiLanguageString& text) {
	std::string line;
	// If reading fails, the line stays empty and the string is reset to an empty "all".
	std::getline(in, line);
	text.setEncodedString(line);
	return in;
}

// Messages are written in English whatever the user's language, so format
// strings take the English text, without falling back to the whole text.
FormatString::FormatString(const MultiLanguageString& text) : FormatString(text.string("en", false)) {}

// Uses only the English entry; the argument is empty when there is none.
FormatString& FormatString::arg(const MultiLanguageString& text, int width) {
	return arg(text.string("en", false), width);
}

} // namespace ARX

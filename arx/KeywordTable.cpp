/*
 * Serves value-to-keyword and keyword-to-value lookups over a static table of categories without
 * copying its texts. A category name is found by a linear search, a value by direct indexing when
 * the category has no value array and by a scan of that array otherwise, and a keyword by
 * splitting each entry's keyword text at whitespace. The checked lookups build their exception
 * location from the owner name and the operation.
 */
#include "arx/KeywordTable.h"

#include <cstring>
#include <limits>

#include "arx/Exception.h"
#include "arx/FormatString.h"

namespace ARX {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

/// Position (0 = canonical keyword) of the word of `text` that equals kw, or
/// -1. Works on the static text itself, so nothing is copied per comparison.
int matchingWord(const char* text, const std::string& kw) {
	int word = 0;
	const char* p = text;
	for (;;) {
		while (*p != '\0' && isSpace(*p))
			++p;
		if (*p == '\0')
			return -1;
		const char* start = p;
		while (*p != '\0' && !isSpace(*p))
			++p;
		std::size_t len = static_cast<std::size_t>(p - start);
		// Lengths are compared first, so a keyword never matches as the prefix of a longer word:
		// "Red" does not match "Reddish".
		if (len == kw.size() && std::memcmp(start, kw.data(), len) == 0)
			return word;
		++word;
	}
}

} // namespace

int KeywordTable::categoryIndex(const char* name) const { return categoryIndex(name, std::strlen(name)); }

int KeywordTable::categoryIndex(const std::string& name) const { return categoryIndex(name.data(), name.size()); }

int KeywordTable::categoryIndex(const char* name, std::size_t length) const {
	// The length test stops a table name that merely begins with name from matching.
	for (int i = 0; i < m_count; ++i)
		if (std::strlen(m_names[i]) == length && std::memcmp(m_names[i], name, length) == 0)
			return i;
	return -1;
}

const KeywordEntry* KeywordTable::entry(int typenum, int t) const {
	// Compared as unsigned numbers, negative positions and values are never found.
	if (static_cast<unsigned int>(typenum) >= static_cast<unsigned int>(m_count))
		return nullptr;
	const KeywordCategory& cat = m_categories[typenum];
	// With values {1, 2, 4, 8} maxIndex is 8: t = 16 fails here at once, t = 4 is found at
	// position 2, and t = 3 scans the array and gets null.
	if (static_cast<unsigned int>(t) > static_cast<unsigned int>(cat.maxIndex))
		return nullptr;
	if (cat.values == nullptr)
		return &cat.entries[t];
	for (int i = 0; i < cat.count; ++i)
		if (cat.values[i] == t)
			return &cat.entries[i];
	return nullptr;
}

const char* KeywordTable::keyword(const char* category, int t) const {
	return entryOrThrow(category, t, "Cannot determine keyword for enumeration type '%1' and index '%2'.", "Keyword")
		.keyword;
}

int KeywordTable::enumeration(const char* category, const std::string& kw, bool* deprecated) const {
	bool aliasMatched = false;
	int v = findValue(category, kw, aliasMatched);
	// An unknown category has already thrown at "MaxIndex"; only an unknown keyword reaches this
	// message.
	if (v < 0)
		throw Exception(
			FormatString("Cannot determine enumeration value for enumeration type '%1' and keyword '%2'.")
				.arg(category)
				.arg(kw),
			location("Enumeration"));
	if (deprecated != nullptr)
		*deprecated = aliasMatched;
	return v;
}

bool KeywordTable::keywordExists(const char* category, const std::string& kw) const {
	bool aliasMatched = false;
	// An unknown category throws through findValue instead of returning false.
	return findValue(category, kw, aliasMatched) >= 0;
}

const char* KeywordTable::description(const char* category, int t, bool* noDescription) const {
	if (noDescription != nullptr)
		*noDescription = false;
	const KeywordEntry& e = entryOrThrow(
		category, t, "Cannot determine description for enumeration type '%1' and index '%2'.", "Description");
	if (e.description != nullptr)
		return e.description;
	if (noDescription != nullptr)
		*noDescription = true;
	return m_missingDescription == MD_KEYWORD ? e.keyword : e.keywordText;
}

const char* KeywordTable::unit(const char* category, int t) const {
	return entryOrThrow(category, t, "Cannot determine default unit for enumeration type '%1' and index '%2'.",
						"Unit")
		.unit;
}

const char* KeywordTable::color(const char* category, int t) const {
	// Only category and value are checked; the colour is the same fixed text for every value.
	entryOrThrow(category, t, "Cannot determine color for enumeration type '%1' and index '%2'.", "Color");
	return "#FFFFFF";
}

double KeywordTable::defaultValue(const char* category, int t) const {
	entryOrThrow(category, t, "Cannot determine default value for enumeration type '%1' and index '%2'.",
				 "DefaultValue");
	return std::numeric_limits<double>::quiet_NaN();
}

int KeywordTable::count(const char* category) const {
	return m_categories[categoryOrThrow(category, "Count")].count;
}

int KeywordTable::maxIndex(const char* category) const {
	return m_categories[categoryOrThrow(category, "MaxIndex")].maxIndex;
}

int KeywordTable::categoryOrThrow(const char* category, const char* operation) const {
	int typenum = categoryIndex(category);
	if (typenum < 0)
		throw Exception(FormatString("Invalid enumeration type '%1'.").arg(category), location(operation));
	return typenum;
}

const KeywordEntry& KeywordTable::entryOrThrow(const char* category, int t, const char* message,
											   const char* operation) const {
	// An unknown category yields -1, which entry() rejects, so it raises the same message as an
	// unknown value.
	const KeywordEntry* e = entry(categoryIndex(category), t);
	if (e == nullptr)
		throw Exception(FormatString(message).arg(category).arg(t), location(operation));
	return *e;
}

int KeywordTable::findValue(const char* category, const std::string& kw, bool& aliasMatched) const {
	// The search runs over the category up to its largest value, so an
	// unknown category is reported the way maxIndex() reports it.
	const KeywordCategory& cat = m_categories[categoryOrThrow(category, "MaxIndex")];
	for (int i = 0; i < cat.count; ++i) {
		// Entries are scanned in order, and with ascending values the first hit has the lowest
		// value; word 0 is the canonical keyword, any later word an alias.
		int word = matchingWord(cat.entries[i].keywordText, kw);
		if (word >= 0) {
			aliasMatched = word > 0;
			return cat.values != nullptr ? cat.values[i] : i;
		}
	}
	return -1;
}

std::string KeywordTable::location(const char* operation) const {
	return std::string("[") + m_owner + "::" + operation + "]";
}

} // namespace ARX

#ifndef ARX_KeywordTableH
#define ARX_KeywordTableH

#include <cstddef>
#include <string>

namespace ARX {

/// One value of a keyword category. `keywordText` is the canonical keyword
/// followed by its aliases, separated by whitespace; `description` is null
/// where the value has none.
struct KeywordEntry {
	const char* keyword;
	const char* keywordText;
	const char* description;
	const char* unit;
};

/// The values of one category. Without `values` an entry's value is its
/// position; otherwise `values` holds the value of each entry, ascending
/// (bit flags and numberings that do not start at 0).
struct KeywordCategory {
	const KeywordEntry* entries;
	const int* values;
	int count;
	int maxIndex;
};

/// Category whose values are 0 to N-1 in entry order.
template <int N>
constexpr KeywordCategory keywordCategory(const KeywordEntry (&entries)[N]) {
	return KeywordCategory{entries, nullptr, N, N - 1};
}

/// Category whose entries have the given values; they must ascend, so that
/// entry order is value order.
template <int N>
constexpr KeywordCategory keywordCategory(const KeywordEntry (&entries)[N], const int (&values)[N]) {
	for (int i = 1; i < N; ++i)
		if (values[i] <= values[i - 1])
			throw "keyword category values must ascend";
	return KeywordCategory{entries, values, N, values[N - 1]};
}

/// The lookup engine behind a keyword list: a compiled-in table of named
/// categories that maps values to keywords and back and serves each value's
/// description and unit. Older keywords stay readable as aliases and the
/// lookup tells when one matched. Category names are matched exactly, so are
/// keywords (case-sensitive, one alias at a time); when several values share
/// a keyword, the lowest value wins.
///
/// The checked lookups throw ARX::Exception at "[<owner>::<operation>]", the
/// owner being the list that serves the table; all returned texts are static.
/// Nothing allocates on a successful lookup.
class KeywordTable {
public:
	/// What Description() gives for a value without description.
	enum MissingDescription {
		MD_KEYWORD,      ///< the canonical keyword
		MD_KEYWORD_TEXT ///< the whole keyword text, aliases included
	};

	/// `names` and `categories` are parallel arrays of `count` elements.
	constexpr KeywordTable(const char* owner, const char* const* names, const KeywordCategory* categories, int count,
						   MissingDescription missingDescription)
		: m_owner(owner), m_names(names), m_categories(categories), m_count(count),
		  m_missingDescription(missingDescription) {}

	/// Position of the category called name (exact, case-sensitive), or -1.
	int categoryIndex(const char* name) const;
	int categoryIndex(const std::string& name) const;
	/// The entry of value t in the category at position typenum, or null.
	const KeywordEntry* entry(int typenum, int t) const;

	/// Canonical keyword of value t.
	const char* keyword(const char* category, int t) const;
	/// Value whose keyword or alias equals kw; *deprecated (if given) tells
	/// whether an alias matched and stays untouched when nothing matches.
	int enumeration(const char* category, const std::string& kw, bool* deprecated) const;
	/// True when kw is the keyword or an alias of some value of the category.
	bool keywordExists(const char* category, const std::string& kw) const;
	/// Description of value t; without one, what MissingDescription says and
	/// *noDescription (if given) set. The flag is cleared first, so a failed
	/// lookup leaves it false.
	const char* description(const char* category, int t, bool* noDescription) const;
	/// Unit name of value t (empty for none).
	const char* unit(const char* category, int t) const;
	/// Display colour of value t (always "#FFFFFF").
	const char* color(const char* category, int t) const;
	/// Default value of value t (always a quiet NaN).
	double defaultValue(const char* category, int t) const;
	/// Number of values of the category.
	int count(const char* category) const;
	/// Largest value of the category.
	int maxIndex(const char* category) const;

private:
	int categoryIndex(const char* name, std::size_t length) const;
	/// Index of a known category; an unknown one throws at the given operation.
	int categoryOrThrow(const char* category, const char* operation) const;
	/// The entry of value t, or an exception with the operation's own message.
	const KeywordEntry& entryOrThrow(const char* category, int t, const char* message,
									 const char* operation) const;
	/// Value of the first entry with a keyword or alias equal to kw, or -1
	/// (aliasMatched untouched). An unknown category throws.
	int findValue(const char* category, const std::string& kw, bool& aliasMatched) const;
	/// "[<owner>::<operation>]"
	std::string location(const char* operation) const;

	const char* m_owner;
	const char* const* m_names;
	const KeywordCategory* m_categories;
	int m_count;
	MissingDescription m_missingDescription;
};

} // namespace ARX

#endif // ARX_KeywordTableH

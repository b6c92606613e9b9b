#ifndef ZORIVAN_KeywordListH
#define ZORIVAN_KeywordListH

#include <string>

namespace ZORIVAN {

/// Number of enumeration categories of the project format.
constexpr int NUM_ENUM_TYPES = 47;

/// Category names ("Class::enumeration_t") in index order; a category's
/// index is its position here.
extern const char* const ENUM_TYPES[NUM_ENUM_TYPES];

/// Text that the raw lookups give for an unknown category or value.
extern const char* const KEYWORD_ERROR_STRING;

/// Position of the category in ENUM_TYPES (exact, case-sensitive), or -1.
int enum2index(const std::string& enumtype);
/// Canonical keyword of a value, or KEYWORD_ERROR_STRING.
const char* theKeyword(int typenum, int t);
/// Canonical keyword followed by its aliases (whitespace separated), or
/// KEYWORD_ERROR_STRING.
const char* allKeywords(int typenum, int t);

/// The vocabulary of the project file: maps the values of every enumeration
/// that occurs in a project to their keywords and back, and serves the
/// description and unit of each value. Older spellings are kept as aliases,
/// so old projects still read; writers always emit the canonical keyword.
/// A compiled-in table without state. Failures throw ARX::Exception; all
/// returned texts are static.
class KeywordList {
public:
	/// Canonical keyword of value t.
	static const char* Keyword(const char* enumtype, int t);
	/// Value whose keyword or alias equals kw (exact, case-sensitive); the
	/// first value in index order wins. *deprecated (if given) tells whether
	/// an alias matched.
	static int Enumeration(const char* enumtype, const std::string& kw, bool* deprecated = nullptr);
	/// True when kw is the keyword or an alias of some value of the category.
	static bool KeywordExists(const char* enumtype, const std::string& kw);
	/// Description of value t; in categories without descriptions the
	/// canonical keyword, with *no_description (if given) set.
	static const char* Description(const char* enumtype, int t, bool* no_description = nullptr);
	/// Name of the unit of value t (empty for none).
	static const char* Unit(const char* enumtype, int t);
	/// Display colour of value t (always "#FFFFFF").
	static const char* Color(const char* enumtype, int t);
	/// Default value of value t (always a quiet NaN).
	static double DefaultValue(const char* enumtype, int t);
	/// Number of values of the category.
	static int Count(const char* enumtype);
	/// Largest value index of the category (Count - 1).
	static int MaxIndex(const char* enumtype);
	/// True when the category is known.
	static bool CategoryExists(const char* enumtype);
};

} // namespace ZORIVAN

#endif // ZORIVAN_KeywordListH

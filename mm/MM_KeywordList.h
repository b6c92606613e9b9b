#ifndef MM_KeywordListH
#define MM_KeywordListH

#include <string>

namespace MM {

/// Number of enumeration categories known to the keyword list.
constexpr int NUM_ENUM_TYPES = 34;

/// Category names ("Class::Enumeration") in index order.
extern const char* const ENUM_TYPES[NUM_ENUM_TYPES];

/// Text that the table functions give for an unknown category or value.
extern const char* const KEYWORD_ERROR_STRING;

/// Position of the category in ENUM_TYPES (exact match), or -1.
int enum2index(const std::string& enumtype);
/// Canonical keyword of a value, or KEYWORD_ERROR_STRING.
const char* theKeyword(int typenum, int t);
/// Canonical keyword followed by its aliases (whitespace separated), or
/// KEYWORD_ERROR_STRING.
const char* allKeywords(int typenum, int t);

/// The vocabulary of the material file format and of the material model's
/// enumerations: maps enumeration values to keywords and back, and gives
/// description and default unit of each value. Older keywords are kept as
/// aliases so that old files still read; the lookup tells when one matched.
/// All texts returned are static. Failures throw ARX::Exception.
class KeywordList {
public:
	/// Canonical keyword of value t.
	static const char* Keyword(const char* enumtype, int t);
	/// Value whose keyword or alias equals kw (exact, case-sensitive);
	/// *deprecated (if given) tells whether an alias matched.
	static int Enumeration(const char* enumtype, const std::string& kw, bool* deprecated = nullptr);
	/// True when kw is the keyword or an alias of some value of the category.
	static bool KeywordExists(const char* enumtype, const std::string& kw);
	/// Description of value t; without one, the whole keyword text and
	/// *no_description (if given) set.
	static const char* Description(const char* enumtype, int t, bool* no_description = nullptr);
	/// Name of the default unit of value t (empty for none).
	static const char* Unit(const char* enumtype, int t);
	/// Display colour of value t (always "#FFFFFF").
	static const char* Color(const char* enumtype, int t);
	/// Default value of value t (always a quiet NaN).
	static double DefaultValue(const char* enumtype, int t);
	/// Number of values of the category.
	static int Count(const char* enumtype);
	/// Largest value of the category.
	static int MaxIndex(const char* enumtype);
	/// True when the category is known.
	static bool CategoryExists(const char* enumtype);
};

} // namespace MM

#endif // MM_KeywordListH

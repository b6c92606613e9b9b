#ifndef MM_MaterialCategoryH
#define MM_MaterialCategoryH

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace MM {

/// The kinds of building material a material belongs to: up to three of a
/// fixed list, in order of importance. Read from and written as the text of
/// the identification's CATEGORY line; packed into one number for sorting
/// and binary forms.
class MaterialCategory {
public:
	/// Category numbers; the keywords are those of "MaterialCategory::CategoryID".
	/// A set may also hold numbers outside this list when they come from a
	/// number in the text.
	enum CategoryID : int {
		INVALID, ///< no category
		COATING,
		PLASTER,
		BRICK,
		NATURAL_STONES,
		CONCRETE,
		INSULATION,
		BUILDING_BOARDS,
		TIMBER,
		NATURAL_MATERIALS,
		SOIL,
		CLADDING,
		FOILS,
		MISC,
		NUM_CATEGORIES
	};

	MaterialCategory(CategoryID first = INVALID, CategoryID second = INVALID, CategoryID third = INVALID);
	/// Reads the categories from the text (see set(); its errors pass on);
	/// the default language stays empty.
	explicit MaterialCategory(const std::string& text);

	/// No categories, no free text, default language "de".
	void clear();
	/// Stores the category in the first free place; true when it is (now)
	/// held, false when all three places are taken by others.
	bool addCategory(CategoryID id);
	/// Accepts "de" or "en" only; anything else is ignored.
	void setDefaultLanguage(const std::string& langId);
	/// Reads up to three categories, separated by commas or blanks, as
	/// keywords (any letter case) or numbers; keeps the text as free text.
	/// Throws ARX::Exception when the first category cannot be read.
	void set(const std::string& text);

	/// Packed form: first in bits 0-7, second in 8-15, third in 16-23.
	unsigned int toUInt() const;
	/// Unpacks toUInt()'s form; a byte that is no category leaves its place unchanged.
	void fromUInt(unsigned int packed);

	/// Name of the first category in the language, or (no first category)
	/// the free text's entry for that language, or the free text itself.
	std::string firstString(const std::string& langId) const;
	std::string secondString(const std::string& langId) const;
	std::string thirdString(const std::string& langId) const;

	/// Name of the category in the language; empty for INVALID, numbers
	/// without a name and languages not held.
	static std::string toString(CategoryID id, const std::string& langId);
	/// Category of a keyword (exact case); throws for an unknown keyword.
	static CategoryID fromString(const std::string& keyword);
	/// Fills the name table with the English names.
	static void initCategoryNames();
	/// Number of entries of the name table.
	static unsigned int size();
	/// Language ids of the name table, sorted.
	static void languages(std::vector<std::string>& langIds);

	CategoryID m_first;
	CategoryID m_second;
	CategoryID m_third;
	/// The last text given to set(), unchanged; shown when there is no first category.
	std::string m_freeText;
	/// Language of category names for sorting ("de" or "en").
	std::string m_defaultLanguage;

private:
	/// Per category number: language id -> name. Built on first use; the
	/// program is single-threaded where it is used.
	static std::vector<std::map<std::string, std::string>> m_categories;
};

/// Keywords of the categories separated by blanks, or the free text when
/// there is no first category. Throws for a number without keyword.
std::ostream& operator<<(std::ostream& out, const MaterialCategory& category);

} // namespace MM

#endif // MM_MaterialCategoryH

/*
 * Holds up to three category numbers and the raw text they were read from. It converts them to and
 * from text, a packed 24-bit number, per-language names and stream output. set() splits the text
 * and resolves keywords through KeywordList. The static name table m_categories is filled with
 * English descriptions the first time toString(), size() or languages() finds it empty.
 * firstString() falls back to the free text when there is no first category.
 */
#include "mm/MM_MaterialCategory.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/MultiLanguageString.h"
#include "arx/StringUtils.h"
#include "mm/MM_KeywordList.h"

namespace MM {

namespace {

// Keyword list type used by fromString() and initCategoryNames(); operator<< spells out the same
// string locally.
const char* const CATEGORY_TYPE = "MaterialCategory::CategoryID";

} // namespace

// Indexed by category number; element 0 belongs to INVALID, and its language keys are what
// languages() reports.
std::vector<std::map<std::string, std::string>> MaterialCategory::m_categories;

MaterialCategory::MaterialCategory(CategoryID first, CategoryID second, CategoryID third)
    : m_first(first), m_second(second), m_third(third), m_defaultLanguage("de") {}

// set() overwrites m_freeText with the same text; if set() throws, the object is never
// constructed.
MaterialCategory::MaterialCategory(const std::string& text)
    : m_first(INVALID), m_second(INVALID), m_third(INVALID), m_freeText(text) {
	set(text);
}

void MaterialCategory::clear() {
	m_first = m_second = m_third = INVALID;
	m_freeText.clear();
	m_defaultLanguage = "de";
}

// Example: first 3, others INVALID: addCategory(2) fills m_second and returns true; a second call
// finds 2 already held and changes nothing.
bool MaterialCategory::addCategory(CategoryID id) {
	if (m_first == id || m_second == id || m_third == id)
		return true;
	// Places are tried in order, so a gap in the second place is filled before the third.
	for (CategoryID* place : {&m_first, &m_second, &m_third}) {
		if (*place == INVALID) {
			*place = id;
			return true;
		}
	}
	return false;
}

void MaterialCategory::setDefaultLanguage(const std::string& langId) {
	if (langId == "de" || langId == "en")
		m_defaultLanguage = langId;
}

void MaterialCategory::set(const std::string& text) {
	const char* const FUNC_ID = "[MaterialCategory::set]  ";
	m_freeText = text;
	std::vector<std::string> pieces;
	// Set when any piece is "-"; the optional second and third keywords are then not looked up.
	bool onlyFirst = false;
	try {
		// Commas separate categories; a single piece may still be a
		// blank-separated list.
		if (ARX::explode(text, pieces, ',', true) == 1)
			ARX::explode(text, pieces, ' ', true);
		// Cleared after splitting, so on any failure below all three are INVALID while m_freeText
		// already holds the new text.
		m_first = m_second = m_third = INVALID;
		if (pieces.empty())
			throw ARX::Exception("Missing category.", FUNC_ID);
		CategoryID* places[3] = {&m_first, &m_second, &m_third};
		// A piece starting with a digit is taken as a number at once, e.g. "3,2" gives first 3 and
		// second 2. Such numbers may lie outside the enum, and later keyword lookups skip places
		// already set.
		for (std::size_t i = 0; i < pieces.size() && i < 3; ++i) {
			if (!pieces[i].empty() && std::isdigit(static_cast<unsigned char>(pieces[i][0])))
				*places[i] = static_cast<CategoryID>(ARX::string2val<int>(pieces[i]));
		}
		for (std::string& p : pieces) {
			// fromString() matches exact case, so upper-casing here lets keywords be written in
			// any letter case.
			p = ARX::toupper_string(p);
			if (p == "-")
				onlyFirst = true;
		}
		// Only the first category is mandatory: an unknown keyword throws here and is turned into
		// the CATEGORY error below.
		if (m_first == INVALID)
			m_first = fromString(pieces[0]);
	}
	catch (ARX::Exception& ex) {
		// The specific reason is logged as an error, then replaced by a message naming the whole
		// text.
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, FUNC_ID, 1);
		throw ARX::Exception(
		    ARX::FormatString("Invalid parameter value '%1' for keyword '%2'!").arg(text).arg("CATEGORY"),
		    FUNC_ID);
	}
	// Example: "3 -" gives first 3 and returns with second and third INVALID.
	if (onlyFirst)
		return;
	// Second and third are optional: a wrong one is reported and skipped.
	if (pieces.size() >= 2 && m_second == INVALID) {
		try {
			m_second = fromString(pieces[1]);
		}
		catch (ARX::Exception& ex) {
			ARX::ARX_Message(ARX::FormatString("Couldn't parse 2nd category. %1").arg(ex.what()),
			                 ARX::MSG_WARNING, FUNC_ID, -1);
		}
	}
	if (pieces.size() >= 3 && m_third == INVALID) {
		try {
			m_third = fromString(pieces[2]);
		}
		catch (ARX::Exception& ex) {
			ARX::ARX_Message(ARX::FormatString("Couldn't parse 3rd category. %1").arg(ex.what()),
			                 ARX::MSG_WARNING, FUNC_ID, -1);
		}
	}
}

unsigned int MaterialCategory::toUInt() const {
	// Each place keeps only its low 8 bits; e.g. first 3, second 2, third INVALID packs to
	// 0x000203 = 515.
	return (static_cast<unsigned int>(m_first) & 0xFFu) |
	       ((static_cast<unsigned int>(m_second) & 0xFFu) << 8) |
	       ((static_cast<unsigned int>(m_third) & 0xFFu) << 16);
}

void MaterialCategory::fromUInt(unsigned int packed) {
	CategoryID* places[3] = {&m_first, &m_second, &m_third};
	for (unsigned int i = 0; i < 3; ++i) {
		// Example: 0x00FF05 sets first to 5, keeps second (0xFF is not below NUM_CATEGORIES) and
		// sets third to 0, i.e. INVALID.
		unsigned int byte = (packed >> (8 * i)) & 0xFFu;
		if (byte < NUM_CATEGORIES)
			*places[i] = static_cast<CategoryID>(byte);
	}
}

std::string MaterialCategory::firstString(const std::string& langId) const {
	// Only positive numbers have names; a number past the table gives an empty string here, not
	// the free text.
	if (m_first > 0)
		return toString(m_first, langId);
	// Without a category the free text is shown, in the language asked for
	// when it holds one ("de:Ziegel|en:Brick").
	std::map<std::string, std::string> texts;
	ARX::MultiLanguageString::explodeLangIDString(m_freeText, texts);
	auto it = texts.find(ARX::tolower_string(langId));
	if (it != texts.end())
		return it->second;
	// Also reached when the free text has no entry for the language, so plain text is shown
	// unchanged.
	return m_freeText;
}

std::string MaterialCategory::secondString(const std::string& langId) const {
	return toString(m_second, langId);
}

std::string MaterialCategory::thirdString(const std::string& langId) const {
	return toString(m_third, langId);
}

std::string MaterialCategory::toString(CategoryID id, const std::string& langId) {
	if (m_categories.empty())
		initCategoryNames();
	if (id <= 0 || static_cast<std::size_t>(id) >= m_categories.size())
		return std::string();
	const std::map<std::string, std::string>& names = m_categories[static_cast<std::size_t>(id)];
	// initCategoryNames() fills only "en", so any other language yields an empty string.
	auto it = names.find(ARX::tolower_string(langId));
	return it != names.end() ? it->second : std::string();
}

MaterialCategory::CategoryID MaterialCategory::fromString(const std::string& keyword) {
	return static_cast<CategoryID>(KeywordList::Enumeration(CATEGORY_TYPE, keyword));
}

void MaterialCategory::initCategoryNames() {
	// Sized to NUM_CATEGORIES so that each index equals its category number.
	m_categories.resize(NUM_CATEGORIES);
	for (int i = 0; i < NUM_CATEGORIES; ++i)
		m_categories[static_cast<std::size_t>(i)]["en"] = KeywordList::Description(CATEGORY_TYPE, i);
}

unsigned int MaterialCategory::size() {
	if (m_categories.empty())
		initCategoryNames();
	return static_cast<unsigned int>(m_categories.size());
}

void MaterialCategory::languages(std::vector<std::string>& langIds) {
	if (m_categories.empty())
		initCategoryNames();
	langIds.clear();
	// Reads the keys of entry 0; initCategoryNames() gives every entry the same languages.
	for (const auto& entry : m_categories.front())
		langIds.push_back(entry.first);
	std::sort(langIds.begin(), langIds.end());
}

std::ostream& operator<<(std::ostream& out, const MaterialCategory& category) {
	const char* const type = "MaterialCategory::CategoryID";
	if (category.m_first == MaterialCategory::INVALID)
		return out << category.m_freeText;
	out << KeywordList::Keyword(type, category.m_first);
	// A third category is written only after a second one, so with a gap in the second place the
	// third is left out.
	if (category.m_second != MaterialCategory::INVALID) {
		out << ' ' << KeywordList::Keyword(type, category.m_second);
		if (category.m_third != MaterialCategory::INVALID)
			out << ' ' << KeywordList::Keyword(type, category.m_third);
	}
	return out;
}

} // namespace MM

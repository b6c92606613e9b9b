/*
 * Tests how MaterialSorter orders (path, material) entries under each sort key, and which entries
 * MaterialFinderByDBType accepts. The helpers build entries with an encoded name, a density and
 * fixed conductivity and mew, and can set a category. order() calls the sorter both ways and turns
 * the two results into one word, so each check also catches a comparator that claims both orders.
 * Most cases give the two entries names in the opposite order to the key under test, so the
 * expected word shows which key, or which tie-break, decided.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/Unit.h"
#include "mm/MM_MaterialFinderByDBType.h"
#include "mm/MM_MaterialSorter.h"
#include "tests/support/Thrown.h"

using MM::MaterialCategory;
using MM::MaterialSorter;
using Entry = MaterialSorter::Entry;

namespace {

/// An entry with an encoded NAME, a density [kg/m3] and the other compared
/// base parameters set.
Entry entry(const std::string& path, const std::string& name, double rho = 1000) {
	Entry e;
	e.first = ARX::Path(path);
	e.second.m_identification.m_name.setEncodedString(name);
	// Density is a parameter so the tie-break after an equal name or category can be tested;
	// lambda and mew are set so the numeric keys always compare defined values.
	e.second.m_paraStorage[MM::Material::MP_RHO].set("RHO", rho, ARX::Unit("kg/m3"));
	e.second.m_paraTransport[MM::Material::MP_LAMBDA].set("LAMBDA", 1, ARX::Unit("W/mK"));
	e.second.m_paraTransport[MM::Material::MP_MEW].set("MEW", 10);
	return e;
}

void setCategory(Entry& e, int first, int second, int third, const std::string& lang) {
	MaterialCategory& c = e.second.m_identification.m_category;
	// Clearing first drops the free text and IDs of an earlier call, so each call fully defines
	// the category; the default language set here decides which category names the sorter
	// compares.
	c.clear();
	c.m_first = MaterialCategory::CategoryID(first);
	c.m_second = MaterialCategory::CategoryID(second);
	c.m_third = MaterialCategory::CategoryID(third);
	c.setDefaultLanguage(lang);
}

/// "before", "after" or "equivalent" under the sorter, asked both ways.
std::string order(const MaterialSorter& s, const Entry& a, const Entry& b) {
	const bool ab = s(a, b);
	const bool ba = s(b, a);
	// A comparator that is a strict weak ordering never answers true both ways; both false means
	// neither entry goes first.
	if (ab && ba)
		return "inconsistent";
	return ab ? "before" : (ba ? "after" : "equivalent");
}

} // namespace

TEST(MaterialSorter, ByName) {
	// The paths run opposite to the names, so "before" shows that the name decided, not the path.
	const Entry beton = entry("/db/z.m6", "beton");
	const Entry ziegel = entry("/db/a.m6", "Ziegel");
	// letter case ignored: byte-wise "Z" would come before "b"
	EXPECT_EQ(order(MaterialSorter(MaterialSorter::SK_NAME), beton, ziegel), "before");

	// equal names: the lighter first
	EXPECT_EQ(order(MaterialSorter(MaterialSorter::SK_NAME), entry("/a", "Brick", 1800),
	                entry("/b", "Brick", 1600)),
	          "after");
	// Both densities are the default 1000, so no tie-break is left and the different paths do not
	// decide.
	EXPECT_EQ(order(MaterialSorter(MaterialSorter::SK_NAME), entry("/a", "Brick"), entry("/b", "Brick")),
	          "equivalent");

	// the sorter's language, falling back to the whole text
	const Entry brick = entry("/a", "de:Ziegel|en:Brick");
	const Entry concrete = entry("/b", "de:Beton|en:Concrete");
	// With "en" the names are Brick and Concrete; with "de" they are Ziegel and Beton, which
	// reverses the order.
	EXPECT_EQ(order(MaterialSorter(MaterialSorter::SK_NAME, "en"), brick, concrete), "before");
	EXPECT_EQ(order(MaterialSorter(MaterialSorter::SK_NAME, "de"), brick, concrete), "after");
	const Entry wood = entry("/c", "Holz");
	// Holz carries no language tags, so its whole text is compared with Ziegel.
	EXPECT_EQ(order(MaterialSorter(MaterialSorter::SK_NAME, "de"), wood, brick), "before");

	// a list sorted by name
	std::vector<Entry> list = {ziegel, entry("/x", "Kalk"), beton, entry("/y", "ANHYDRIT")};
	// The expected list puts ANHYDRIT first and beton before Kalk, so letter case is ignored here
	// too.
	std::sort(list.begin(), list.end(), MaterialSorter(MaterialSorter::SK_NAME));
	std::vector<std::string> names;
	for (const Entry& e : list)
		names.push_back(e.second.m_identification.m_name.string("en", true));
	EXPECT_EQ(names, (std::vector<std::string>{"ANHYDRIT", "beton", "Kalk", "Ziegel"}));

	// The language "all" makes the comparison throw ARX::Exception.
	EXPECT_THROW(MaterialSorter(MaterialSorter::SK_NAME, "all")(brick, concrete), ARX::Exception);
}

TEST(MaterialSorter, ByNumbers) {
	const double nan = std::numeric_limits<double>::quiet_NaN();
	struct Case {
		const char* name;
		int key;
		double a, b;
		std::string expected;
	};
	// Equal values fall back to the name, and Zement after Anhydrit gives "after". A NaN makes
	// both comparisons false and the name is not consulted, giving "equivalent".
	const std::vector<Case> cases = {
	    {"density", MaterialSorter::SK_DENSITY, 1600, 1800, "before"},
	    {"equal density: by name", MaterialSorter::SK_DENSITY, 1000, 1000, "after"},
	    {"density not a number", MaterialSorter::SK_DENSITY, nan, 1000, "equivalent"},
	    {"conductivity", MaterialSorter::SK_LAMBDA, 2, 0.5, "after"},
	    {"equal conductivity: by name", MaterialSorter::SK_LAMBDA, 0.5, 0.5, "after"},
	    {"mew", MaterialSorter::SK_MEW, 5, 50, "before"},
	    {"mew not a number", MaterialSorter::SK_MEW, 5, nan, "equivalent"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// names in the opposite order of a and b
		Entry a = entry("/a", "Zement");
		Entry b = entry("/b", "Anhydrit");
		MM::Material* m[] = {&a.second, &b.second};
		const double values[] = {c.a, c.b};
		for (int i = 0; i < 2; ++i) {
			// Only the parameter of the key under test is changed; the others keep entry()'s
			// values.
			if (c.key == MaterialSorter::SK_DENSITY)
				m[i]->m_paraStorage[MM::Material::MP_RHO].set("RHO", values[i], ARX::Unit("kg/m3"));
			else if (c.key == MaterialSorter::SK_LAMBDA)
				m[i]->m_paraTransport[MM::Material::MP_LAMBDA].set("LAMBDA", values[i], ARX::Unit("W/mK"));
			else
				m[i]->m_paraTransport[MM::Material::MP_MEW].set("MEW", values[i]);
		}
		EXPECT_EQ(order(MaterialSorter(c.key), a, b), c.expected);
	}

	// a conductivity given in another unit is compared in W/mK
	Entry a = entry("/a", "A");
	Entry b = entry("/b", "B");
	a.second.m_paraTransport[MM::Material::MP_LAMBDA].set("LAMBDA", 0.9, ARX::Unit("W/mK"));
	b.second.m_paraTransport[MM::Material::MP_LAMBDA].set("LAMBDA", 0.0011, ARX::Unit("kW/mK"));
	// 0.0011 kW/mK is 1.1 W/mK, more than a's 0.9, so a goes first; 0.0008 kW/mK is 0.8 W/mK, so b
	// goes first.
	EXPECT_EQ(order(MaterialSorter(MaterialSorter::SK_LAMBDA), a, b), "before");
	b.second.m_paraTransport[MM::Material::MP_LAMBDA].set("LAMBDA", 0.0008, ARX::Unit("kW/mK"));
	EXPECT_EQ(order(MaterialSorter(MaterialSorter::SK_LAMBDA), a, b), "after");

	// a density that cannot be given in kg/m3
	b.second.m_paraStorage[MM::Material::MP_RHO].set("RHO", 1.0, ARX::Unit("W/mK"));
	const ARX::Exception ex =
	    testing_support::thrown([&] { return MaterialSorter(MaterialSorter::SK_DENSITY)(a, b); });
	EXPECT_EQ(std::string(ex.what()), "Error converting unit in parameter 'RHO'.");
}

TEST(MaterialSorter, ByCategory) {
	const MaterialSorter s(MaterialSorter::SK_CATEGORY);
	Entry a = entry("/a", "Zement", 1000);
	Entry b = entry("/b", "Anhydrit", 1200);

	// equal categories: by name, then by density
	setCategory(a, 3, 0, 0, "en");
	setCategory(b, 3, 0, 0, "de");
	EXPECT_EQ(order(s, a, b), "after");
	// With both names now Zement, density decides: 1000 before 1200.
	b.second.m_identification.m_name.setEncodedString("Zement");
	EXPECT_EQ(order(s, a, b), "before");

	// "Building brick" before "Insulation materials"; only English names exist
	setCategory(a, 6, 0, 0, "en");
	setCategory(b, 3, 0, 0, "en");
	EXPECT_EQ(order(s, a, b), "after");
	setCategory(a, 6, 0, 0, "de");
	setCategory(b, 3, 0, 0, "de");
	// The category IDs still differ but neither has a German name, and the result is "equivalent".
	// Neither the name nor the density breaks the tie here, although the densities differ.
	EXPECT_EQ(order(s, a, b), "equivalent");

	// first categories equal: the second and third decide
	setCategory(a, 3, 8, 0, "en");
	setCategory(b, 3, 6, 0, "en");
	EXPECT_EQ(order(s, a, b), "after"); // "Timber" after "Insulation materials"
	setCategory(a, 3, 6, 1, "en");
	setCategory(b, 3, 6, 13, "en");
	EXPECT_EQ(order(s, a, b), "before"); // "Coating" before "Miscellaneous"

	// no first category: the free texts, byte-wise, whatever the others say
	setCategory(a, 0, 3, 0, "en");
	setCategory(b, 0, 6, 0, "en");
	a.second.m_identification.m_category.m_freeText = "b";
	b.second.m_identification.m_category.m_freeText = "C";
	// Byte-wise, "C" (0x43) precedes "b" (0x62), so a goes after, although the second IDs 3 and 6
	// would give the other order.
	EXPECT_EQ(order(s, a, b), "after");
	// all numbers equal (none at all): by name and density, not by free text
	setCategory(a, 0, 0, 0, "en");
	setCategory(b, 0, 0, 0, "en");
	a.second.m_identification.m_category.m_freeText = "b";
	b.second.m_identification.m_category.m_freeText = "C";
	// The free texts would put a after; the equal names and the densities 1000 and 1200 put it
	// before.
	EXPECT_EQ(order(s, a, b), "before");
}

TEST(MaterialSorter, ByLaboratoryAndProducer) {
	for (int key : {MaterialSorter::SK_LABORATORY, MaterialSorter::SK_PRODUCER}) {
		SCOPED_TRACE(key);
		Entry a = entry("/a", "Zement");
		Entry b = entry("/b", "Anhydrit");
		MM::MaterialIdentification& ia = a.second.m_identification;
		MM::MaterialIdentification& ib = b.second.m_identification;
		// The references pick the text under test, so the same checks cover both keys.
		ARX::MultiLanguageString& ta = key == MaterialSorter::SK_LABORATORY ? ia.m_laboratory : ia.m_producer;
		ARX::MultiLanguageString& tb = key == MaterialSorter::SK_LABORATORY ? ib.m_laboratory : ib.m_producer;
		ta.setEncodedString("en:lab north|de:Labor Nord");
		tb.setEncodedString("en:Lab South");
		// Compared case-insensitively, "lab north" precedes "Lab South".
		EXPECT_EQ(order(MaterialSorter(key, "en"), a, b), "before");
		// no fallback: a missing language is the empty text
		EXPECT_EQ(order(MaterialSorter(key, "de"), a, b), "after");
		EXPECT_EQ(order(MaterialSorter(key, "fr"), a, b), "after"); // both empty: by English name
		tb.setEncodedString("en:lab north");
		// Identical texts fall back to the name, and Zement goes after Anhydrit.
		EXPECT_EQ(order(MaterialSorter(key, "en"), a, b), "after");
		tb.setEncodedString("en:LAB NORTH");
		// Texts that differ only in letter case are expected to compare equivalent, with no
		// tie-break by name.
		EXPECT_EQ(order(MaterialSorter(key, "en"), a, b), "equivalent");
	}
}

TEST(MaterialSorter, ByPath) {
	const Entry a = entry("/db/B.m6", "a");
	const Entry b = entry("/db/a.m6", "b");
	// Keys 0, 8 and -1 are all expected to give the same result. "/db/B.m6" before "/db/a.m6"
	// matches both a byte-wise path order and the order of the names "a" and "b".
	for (int key : {0, 8, -1}) {
		SCOPED_TRACE(key);
		EXPECT_EQ(order(MaterialSorter(key), a, b), "before");
	}
}

TEST(MaterialFinderByDBType, Editions) {
	Entry none = entry("/a", "A");
	Entry nine = entry("/b", "B");
	nine.second.m_identification.m_dbTypes = {9, 9};
	Entry eight = entry("/c", "C");
	eight.second.m_identification.m_dbTypes = {3, 8};
	const MM::MaterialFinderByDBType standard(1);
	// Finder 1 accepts an entry with no DB types and one with types 3 and 8.
	EXPECT_TRUE(standard(none));
	EXPECT_TRUE(standard(eight));
	const MM::MaterialFinderByDBType nineFinder(9);
	EXPECT_TRUE(nineFinder(nine));
	EXPECT_FALSE(nineFinder(eight));
	// Finder 9 accepts only the entry whose types include 9.
	EXPECT_FALSE(nineFinder(none));

	const std::vector<Entry> list = {none, nine, eight};
	// Counted over all three entries: 8 matches only {3, 8}, 1 matches every entry including {9,
	// 9}, and 0 matches none.
	EXPECT_EQ(std::count_if(list.begin(), list.end(), MM::MaterialFinderByDBType(8)), 1);
	EXPECT_EQ(std::count_if(list.begin(), list.end(), MM::MaterialFinderByDBType(1)), 3);
	EXPECT_EQ(std::count_if(list.begin(), list.end(), MM::MaterialFinderByDBType(0)), 0);
}

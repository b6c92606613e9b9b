/*
 * Checks the keyword tables behind MM::KeywordList and the lower-level MM lookups ENUM_TYPES,
 * enum2index, allKeywords and theKeyword. CATEGORY_ROWS fixes each category's index, number of
 * defined values and largest value. The first two tests walk every category and every value up to
 * that largest one: each value either has a keyword text or yields KEYWORD_ERROR_STRING. In a
 * keyword text the first word is the canonical keyword and any further words are deprecated
 * aliases. Later tests pin sample rows, alias handling, lookups confined to one category, and the
 * exact message and location tag of each thrown ARX::Exception, checked through expectSingleThrow.
 */
#include <gtest/gtest.h>

#include "tests/support/Thrown.h"
#include "tests/support/Words.h"

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "mm/MM_KeywordList.h"

using testing_support::expectSingleThrow;
using testing_support::words;
using MM::KeywordList;

namespace {

// One row per category, in index order. count is the number of defined values and maxIndex the
// largest of them; the two differ where values are sparse, e.g. MaterialIdentification::Flags has
// 7 values but reaches 64, and MeasuredData::Experiments has 8 reaching 128.
struct CategoryRow {
	const char* name;
	int count;
	int maxIndex;
};

// Index order, counts and largest values as the file format defines them.
const CategoryRow CATEGORY_ROWS[] = {
	{"AirTransport::Functions", 1, 0},
	{"Foils::Ident", 4, 3},
	{"Foils::Param", 9, 8},
	{"Foils::Functions", 2, 1},
	{"MaterialIdentification::Ident", 26, 25},
	{"MaterialIdentification::Flags", 7, 64},
	{"MaterialIdentification::SamplingMethods", 4, 4},
	{"MaterialIdentification::FlagsPreV6", 7, 6},
	{"MaterialIdentification::HatchingType", 14, 13},
	{"Material::Sections", 17, 16},
	{"Material::SectionsPreV6", 9, 8},
	{"Material::ParaStorage", 7, 6},
	{"Material::ParaTransport", 22, 21},
	{"Material::ParaMechanical", 9, 8},
	{"MaterialCategory::CategoryID", 14, 13},
	{"MeasuredData::Sections", 2, 1},
	{"MeasuredData::WaterRetentionValues", 6, 5},
	{"MeasuredData::WaterVapourPermeabilityValues", 6, 5},
	{"MeasuredData::LiquidWaterConductivityValues", 3, 2},
	{"MeasuredData::WaterUptakeValues", 1, 0},
	{"MeasuredData::DryingValues0", 7, 6},
	{"MeasuredData::DryingValues1", 10, 9},
	{"MeasuredData::GeometryKeys", 14, 13},
	{"MeasuredData::ExperimentKeys", 30, 29},
	{"MeasuredData::Experiments", 8, 128},
	{"ModelHandler::ModelIdentifier", 2, 1},
	{"MoistureStorage::Functions", 6, 5},
	{"MoistureStorage::ModelTypes", 2, 1},
	{"MoistureTransport::Functions", 4, 3},
	{"MoistureTransport::ModelTypes", 1, 0},
	{"ThermalStorage::Functions", 1, 0},
	{"ThermalTransport::Functions", 2, 1},
	{"VaporContactResistanceModel::Param", 8, 7},
	{"VaporContactResistanceModel::Functions", 2, 1},
};

} // namespace

TEST(KeywordList, CategoriesInOrderWithCountAndMaxIndex) {
	// ASSERT rather than EXPECT, because the loop below indexes CATEGORY_ROWS by the category
	// index and would read past the array if it had fewer rows than NUM_ENUM_TYPES.
	ASSERT_EQ(std::size(CATEGORY_ROWS), static_cast<std::size_t>(MM::NUM_ENUM_TYPES));
	for (int i = 0; i < MM::NUM_ENUM_TYPES; ++i) {
		const CategoryRow& row = CATEGORY_ROWS[i];
		SCOPED_TRACE(row.name);
		EXPECT_STREQ(MM::ENUM_TYPES[i], row.name);
		// enum2index must be the exact inverse of a name's position in ENUM_TYPES.
		EXPECT_EQ(MM::enum2index(row.name), i);
		EXPECT_TRUE(KeywordList::CategoryExists(row.name));
		EXPECT_EQ(KeywordList::Count(row.name), row.count);
		EXPECT_EQ(KeywordList::MaxIndex(row.name), row.maxIndex);
	}
	// An unknown name gives -1. Category names are compared case-sensitively, and the empty name
	// matches no category.
	EXPECT_EQ(MM::enum2index("Material::Paras"), -1);
	EXPECT_FALSE(KeywordList::CategoryExists("material::parastorage"));
	EXPECT_FALSE(KeywordList::CategoryExists(""));
}

// Every keyword and alias of every category leads back to its own value, the
// canonical keyword unflagged and each alias flagged as deprecated; this also
// proves that no keyword occurs twice within a category.
TEST(KeywordList, EveryKeywordMapsBackToItsValue) {
	for (const CategoryRow& row : CATEGORY_ROWS) {
		SCOPED_TRACE(row.name);
		int typenum = MM::enum2index(row.name);
		int found = 0;
		// Every value from 0 to maxIndex is probed, gaps included; for Flags that is 65 probes of
		// which only 7 hit a defined value.
		for (int v = 0; v <= row.maxIndex; ++v) {
			std::string text = MM::allKeywords(typenum, v);
			// A gap yields the error string from both allKeywords and theKeyword and is not
			// counted in found.
			if (text == MM::KEYWORD_ERROR_STRING) {
				EXPECT_STREQ(MM::theKeyword(typenum, v), MM::KEYWORD_ERROR_STRING);
				continue;
			}
			SCOPED_TRACE(text);
			++found;
			// allKeywords returns the canonical keyword followed by its aliases, separated by
			// whitespace that may be tabs or several spaces; words splits them into tokens.
			std::vector<std::string> toks = words(text);
			ASSERT_FALSE(toks.empty());
			EXPECT_EQ(toks[0], KeywordList::Keyword(row.name, v));
			EXPECT_STREQ(MM::theKeyword(typenum, v), KeywordList::Keyword(row.name, v));
			for (std::size_t k = 0; k < toks.size(); ++k) {
				// The flag starts opposite to the expected result, true for the canonical keyword
				// and false for an alias, so the check below proves that Enumeration writes the
				// flag in both directions.
				bool deprecated = k == 0;
				EXPECT_EQ(KeywordList::Enumeration(row.name, toks[k], &deprecated), v);
				EXPECT_EQ(deprecated, k > 0);
				EXPECT_TRUE(KeywordList::KeywordExists(row.name, toks[k]));
			}
			// No value in any category carries its own color or default value: each one reports
			// "#FFFFFF" and NaN.
			EXPECT_STREQ(KeywordList::Color(row.name, v), "#FFFFFF");
			EXPECT_TRUE(std::isnan(KeywordList::DefaultValue(row.name, v)));
		}
		// Counting the non-gap values independently confirms what Count reported in the previous
		// test.
		EXPECT_EQ(found, row.count);
		// Values just outside 0..maxIndex give the error string instead of reading outside the
		// table.
		EXPECT_STREQ(MM::allKeywords(typenum, -1), MM::KEYWORD_ERROR_STRING);
		EXPECT_STREQ(MM::allKeywords(typenum, row.maxIndex + 1), MM::KEYWORD_ERROR_STRING);
	}
	// An invalid type index, below 0 or equal to NUM_ENUM_TYPES, gives this fixed text rather than
	// KEYWORD_ERROR_STRING.
	EXPECT_STREQ(MM::theKeyword(-1, 0), "KEYWORD_ERROR_STRING: Invalid type index");
	EXPECT_STREQ(MM::theKeyword(MM::NUM_ENUM_TYPES, 0), "KEYWORD_ERROR_STRING: Invalid type index");
}

TEST(KeywordList, SampleRowsOfTheTables) {
	struct Row {
		const char* category;
		int value;
		const char* keywordText; // canonical keyword and aliases
		const char* description; // null: none
		const char* unit;
	};
	// A null description means Description must report none and return the whole keyword text,
	// aliases included; an empty unit means the value has no unit.
	const Row rows[] = {
		{"AirTransport::Functions", 0, "Kg(Theta_l) Kg(Ol)", nullptr, ""},
		{"Foils::Ident", 1, "ID_PLUS", "Material ID for sd-value and/or sd+(rh)", ""},
		{"Foils::Param", 0, "SD_VALUE", "sd-value", "m"},
		{"Foils::Param", 8, "SCALING_C_NEG",
		 "Parameter c for square scaling function for adaptive foil model negative direction", "-"},
		{"Foils::Functions", 1, "sd-(rh)", nullptr, ""},
		{"MaterialIdentification::Ident", 4, "LABORATORY SOURCE", nullptr, ""},
		{"MaterialIdentification::Ident", 11, "COLOUR COLOR", nullptr, ""},
		{"MaterialIdentification::Ident", 25, "AQUISITION_ID", nullptr, ""},
		{"MaterialIdentification::Flags", 2, "AIR_TIGHT", "No gas transport through the material possible.", ""},
		{"MaterialIdentification::Flags", 64, "FOILS",
		 "Material is a foil or vapor retarder. See in comments for additional informations.", ""},
		{"MaterialIdentification::SamplingMethods", 1, "S_CAST_CUT_PRODUCER", "casted and cutted by producer", ""},
		{"MaterialIdentification::SamplingMethods", 4, "S_CAST_ARX", "casted by ARX", ""},
		{"MaterialIdentification::FlagsPreV6", 6, "ONLY_HYGROSCOPIC", nullptr, ""},
		{"MaterialIdentification::HatchingType", 0, "Ground", "code according DIN ISO 128-50 no, DIN 1356-1 8.1", ""},
		{"MaterialIdentification::HatchingType", 13, "None", nullptr, ""},
		{"Material::Sections", 0, "IDENTIFICATION", nullptr, ""},
		{"Material::Sections", 16, "VAPOR_CONTACT_RESISTANCE", nullptr, ""},
		{"Material::SectionsPreV6", 8, "PCMMATERIAL", nullptr, ""},
		{"Material::ParaStorage", 1, "CE\t\t\tCET", "Specific heat capacity of dry material", "J/kgK"},
		{"Material::ParaStorage", 5, "THETA_LIM_HYG",
		 "Maxiumum moisture content allowed (material must not get wet)", "m3/m3"},
		{"Material::ParaStorage", 6, "THETA_80 O80", "Hygroscopic sorption value at RH=80%", "m3/m3"},
		{"Material::ParaTransport", 1, "AW", "Water uptake coefficient", "kg/m2s05"},
		{"Material::ParaTransport", 6, "KG KGDRY", "Air permeability", "s"},
		{"Material::ParaTransport", 17, "SD_W", "Diffusiun equivalent air layer thickness in material direction w",
		 "m"},
		{"Material::ParaTransport", 21, "LAMBDA_DESIGN", "Design value of thermal conductivity", "W/mK"},
		{"Material::ParaMechanical", 4, "BETA_THETA_L_V",
		 "Hygric expansion coefficient (volumetric moisture content) in material direction v", "m3m/m3m"},
		{"MaterialCategory::CategoryID", 5, "CONCRETE", "Concrete containing building materials", ""},
		{"MeasuredData::Sections", 1, "EXPERIMENTS", nullptr, ""},
		{"MeasuredData::WaterRetentionValues", 0, "NON_LOG_PC", nullptr, "Pa"},
		{"MeasuredData::WaterVapourPermeabilityValues", 1, "PHI_OUTSIDE", nullptr, "%"},
		{"MeasuredData::LiquidWaterConductivityValues", 2, "MAXIMUM", nullptr, "s"},
		{"MeasuredData::WaterUptakeValues", 0, "MASS", "Mass", "Kg"},
		{"MeasuredData::DryingValues0", 6, "HEIGHT_1", nullptr, "m"},
		{"MeasuredData::DryingValues1", 3, "BC_RH_1", "Boundary  Relative Humidity", "%"},
		{"MeasuredData::GeometryKeys", 13, "HEIGHT_3", nullptr, ""},
		{"MeasuredData::ExperimentKeys", 2, "X_VALUES", nullptr, ""},
		{"MeasuredData::ExperimentKeys", 19, "DATE_BC", nullptr, "s"},
		{"MeasuredData::Experiments", 128, "DRYING_1", nullptr, ""},
		{"ModelHandler::ModelIdentifier", 1, "SERIAL_PARALLEL", nullptr, ""},
		{"MoistureStorage::Functions", 0, "Theta_l(pC)_de  Ol(pC)", nullptr, ""},
		{"MoistureStorage::Functions", 1, "pC(Theta_l)_de  pC(Ol)", nullptr, ""},
		{"MoistureStorage::Functions", 2, "Theta_l(RH)  Theta_l(RH)_de Ol(RH)", nullptr, ""},
		{"MoistureStorage::Functions", 5, "mwu(T)", nullptr, ""},
		{"MoistureStorage::ModelTypes", 1, "VAN_GENUCHTEN", "van Genuchten MRC-Model", ""},
		{"MoistureTransport::Functions", 3, "mew(RH) My(Phi)", nullptr, ""},
		{"MoistureTransport::ModelTypes", 0, "SERIAL_PARALLEL SP_MODEL", "Serial Parallel vapor transport model", ""},
		{"ThermalStorage::Functions", 0, "u(T)", nullptr, ""},
		{"ThermalTransport::Functions", 0, "lambda(Theta_l) lambda(Ol)", nullptr, ""},
		{"VaporContactResistanceModel::Param", 0, "WEIGHT_FACTOR_POS",
		 "Weighting factor for adaptive foil model positive direction", "-"},
		{"VaporContactResistanceModel::Functions", 0, "sd+(rh)", nullptr, ""},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(std::string(row.category) + " " + std::to_string(row.value));
		EXPECT_STREQ(MM::allKeywords(MM::enum2index(row.category), row.value), row.keywordText);
		// Keyword returns only the first word of the keyword text, e.g. "KG" for "KG KGDRY".
		EXPECT_EQ(KeywordList::Keyword(row.category, row.value), words(row.keywordText)[0]);
		// Starts false so that the EXPECT_TRUE below proves Description sets it.
		bool noDescription = false;
		const char* description = KeywordList::Description(row.category, row.value, &noDescription);
		if (row.description == nullptr) {
			EXPECT_TRUE(noDescription);
			EXPECT_STREQ(description, row.keywordText);
		}
		else {
			EXPECT_FALSE(noDescription);
			EXPECT_STREQ(description, row.description);
		}
		EXPECT_STREQ(KeywordList::Unit(row.category, row.value), row.unit);
	}
}

TEST(KeywordList, ImplementerChosenTexts) {
	// Exact unit and description texts the implementation chose for these values, pinned so that
	// changes to them are noticed.
	EXPECT_STREQ(KeywordList::Unit("MeasuredData::DryingValues0", 0), "kg");
	EXPECT_STREQ(KeywordList::Unit("MeasuredData::ExperimentKeys", 12), "kg");
	EXPECT_STREQ(KeywordList::Description("MeasuredData::Experiments", 1), "Wet cup test");
	EXPECT_STREQ(KeywordList::Description("MeasuredData::Experiments", 2), "Medium cup test");
	EXPECT_STREQ(KeywordList::Description("MeasuredData::Experiments", 4), "Dry cup test");
}

TEST(KeywordList, CanonicalKeywordAndDeprecatedAlias) {
	EXPECT_STREQ(KeywordList::Keyword("Material::ParaStorage", 1), "CE");
	bool deprecated = false;
	EXPECT_EQ(KeywordList::Enumeration("Material::ParaStorage", "CET", &deprecated), 1);
	EXPECT_TRUE(deprecated);
	EXPECT_EQ(KeywordList::Enumeration("Material::ParaStorage", "CE", &deprecated), 1);
	EXPECT_FALSE(deprecated);
	// Passing no flag pointer is allowed, and the lookup result is the same.
	EXPECT_EQ(KeywordList::Enumeration("Material::ParaStorage", "CET"), 1); // null flag allowed

	// "SOURCE" is the second word of "LABORATORY SOURCE", so it counts as a deprecated alias.
	EXPECT_EQ(KeywordList::Enumeration("MaterialIdentification::Ident", "SOURCE", &deprecated), 4);
	EXPECT_TRUE(deprecated);
	for (const char* alias : {"Ol(RH)", "Theta_l(RH)_de"}) {
		SCOPED_TRACE(alias);
		// Reset on each pass, so a true left over from the previous alias cannot let the check
		// pass.
		deprecated = false;
		EXPECT_EQ(KeywordList::Enumeration("MoistureStorage::Functions", alias, &deprecated), 2);
		EXPECT_TRUE(deprecated);
	}
	// A sparse value is returned as the value itself (64), not as its position among the defined
	// values.
	EXPECT_EQ(KeywordList::Enumeration("MaterialIdentification::Flags", "FOILS"), 64);
	EXPECT_STREQ(KeywordList::Keyword("MaterialIdentification::SamplingMethods", 4), "S_CAST_ARX");
}

// Each case must throw exactly once with the category and keyword inserted into the message, and
// must leave the flag untouched: it starts true and must still be true afterwards. The cases cover
// case sensitivity, multi-word text, the empty string, an untrimmed trailing space, another
// category's keyword, and a FlagsPreV6 keyword that Flags does not have.
TEST(KeywordList, UnmatchedKeywordsThrowAndLeaveFlag) {
	const char* message = "Cannot determine enumeration value for enumeration type '%1' and keyword '%2'.";
	struct Case {
		const char* category;
		const char* keyword;
	};
	const Case cases[] = {
		{"Material::ParaStorage", "ce"},                        // case-sensitive
		{"MaterialIdentification::Ident", "LABORATORY SOURCE"}, // the whole keyword text
		{"Material::ParaStorage", ""},
		{"Material::ParaStorage", "RHO "},
		{"Material::ParaStorage", "LAMBDA"},                    // a keyword of another category
		{"MaterialIdentification::Flags", "ONLY_HYGROSCOPIC"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.category) + " '" + c.keyword + "'");
		bool deprecated = true;
		std::string expected = std::string(message);
		// For example, category Material::ParaStorage and keyword ce expect "... type
		// 'Material::ParaStorage' and keyword 'ce'.".
		expected.replace(expected.find("%1"), 2, c.category);
		expected.replace(expected.find("%2"), 2, c.keyword);
		expectSingleThrow([&] { KeywordList::Enumeration(c.category, c.keyword, &deprecated); }, expected,
					 "[KeywordList::Enumeration]");
		EXPECT_TRUE(deprecated);
		EXPECT_FALSE(KeywordList::KeywordExists(c.category, c.keyword));
	}
	// The same message is expected when no flag pointer is given.
	expectSingleThrow([] { KeywordList::Enumeration("Material::ParaStorage", "ce"); },
				 "Cannot determine enumeration value for enumeration type 'Material::ParaStorage' and keyword 'ce'.",
				 "[KeywordList::Enumeration]");
}

// One keyword maps to different values in different categories, e.g. SERIAL_PARALLEL is 1 in
// ModelHandler::ModelIdentifier but 0 in MoistureTransport::ModelTypes, so each lookup must search
// only the named category.
TEST(KeywordList, LookupsNeverCrossCategories) {
	EXPECT_EQ(KeywordList::Enumeration("ModelHandler::ModelIdentifier", "GAUSS"), 0);
	EXPECT_EQ(KeywordList::Enumeration("MoistureStorage::ModelTypes", "GAUSS"), 0);
	EXPECT_EQ(KeywordList::Enumeration("ModelHandler::ModelIdentifier", "SERIAL_PARALLEL"), 1);
	EXPECT_EQ(KeywordList::Enumeration("MoistureTransport::ModelTypes", "SERIAL_PARALLEL"), 0);
	EXPECT_EQ(KeywordList::Enumeration("MeasuredData::LiquidWaterConductivityValues", "STD_DEVIATION"), 0);
	EXPECT_EQ(KeywordList::Enumeration("MeasuredData::ExperimentKeys", "STD_DEVIATION"), 11);
}

// The five per-value lookups must all throw for values outside the table, for gaps inside its
// range (Flags 0 and 3, SamplingMethods 0), and for an unknown category. Each has its own message
// prefix and location tag, but all share the same tail.
TEST(KeywordList, InvalidValuesThrowWithOperationMessage) {
	struct Case {
		const char* category;
		int value;
	};
	const Case cases[] = {
		{"Material::Sections", -1},
		{"Material::Sections", 17},
		{"MaterialIdentification::Flags", 3},
		{"MaterialIdentification::Flags", 0},
		{"MaterialIdentification::SamplingMethods", 0},
		{"MeasuredData::Experiments", 256},
		{"No::Such", 0}, // an unknown category is reported as an unknown value
	};
	for (const Case& c : cases) {
		// For {"Material::Sections", 17} the tail is " for enumeration type 'Material::Sections'
		// and index '17'.".
		std::string tail = std::string(" for enumeration type '") + c.category + "' and index '" +
						   std::to_string(c.value) + "'.";
		SCOPED_TRACE(tail);
		expectSingleThrow([&] { KeywordList::Keyword(c.category, c.value); }, "Cannot determine keyword" + tail,
					 "[KeywordList::Keyword]");
		expectSingleThrow([&] { KeywordList::Description(c.category, c.value); }, "Cannot determine description" + tail,
					 "[KeywordList::Description]");
		expectSingleThrow([&] { KeywordList::Unit(c.category, c.value); }, "Cannot determine default unit" + tail,
					 "[KeywordList::Unit]");
		expectSingleThrow([&] { KeywordList::Color(c.category, c.value); }, "Cannot determine color" + tail,
					 "[KeywordList::Color]");
		expectSingleThrow([&] { KeywordList::DefaultValue(c.category, c.value); },
					 "Cannot determine default value" + tail, "[KeywordList::DefaultValue]");
	}
}

// Operations that need a whole category throw "Invalid enumeration type" for an unknown one.
// Enumeration and KeywordExists are expected to report the MaxIndex location tag, not their own.
TEST(KeywordList, UnknownCategoryForWholeCategoryOperations) {
	const std::string message = "Invalid enumeration type 'Material::Storage'.";
	expectSingleThrow([] { KeywordList::Count("Material::Storage"); }, message, "[KeywordList::Count]");
	expectSingleThrow([] { KeywordList::MaxIndex("Material::Storage"); }, message, "[KeywordList::MaxIndex]");
	expectSingleThrow([] { KeywordList::Enumeration("Material::Storage", "RHO"); }, message, "[KeywordList::MaxIndex]");
	expectSingleThrow([] { KeywordList::KeywordExists("Material::Storage", "RHO"); }, message,
				 "[KeywordList::MaxIndex]");
}

TEST(KeywordList, DescriptionFlag) {
	bool noDescription = false;
	// A value without a description returns its keyword text and sets the flag.
	EXPECT_STREQ(KeywordList::Description("Material::Sections", 0, &noDescription), "IDENTIFICATION");
	EXPECT_TRUE(noDescription);
	// The keyword text is returned exactly, including the double space between the two words.
	EXPECT_STREQ(KeywordList::Description("MoistureStorage::Functions", 0, &noDescription),
				 "Theta_l(pC)_de  Ol(pC)");
	EXPECT_TRUE(noDescription);
	EXPECT_STREQ(KeywordList::Description("Material::ParaStorage", 0, &noDescription),
				 "Bulk density of dry material");
	EXPECT_FALSE(noDescription);
	// the flag is cleared before the lookup, also when that fails
	noDescription = true;
	EXPECT_THROW(KeywordList::Description("Material::Sections", 99, &noDescription), ARX::Exception);
	EXPECT_FALSE(noDescription);
	// Without a flag pointer, the whole multi-word keyword text is still returned.
	EXPECT_STREQ(KeywordList::Description("MaterialIdentification::Ident", 11), "COLOUR COLOR");
}

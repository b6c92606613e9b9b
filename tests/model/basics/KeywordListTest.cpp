/*
 * Checks the keyword tables that map each enumeration category's values to keywords, aliases,
 * descriptions, units, colours and default values. CATEGORY_ROWS is the reference list: a row's
 * position is its category index, so tests can pass a name to the static KeywordList calls and a
 * number from enum2index to the free functions allKeywords and theKeyword. The first test proves
 * that this order matches ZORIVAN::ENUM_TYPES, and later tests depend on it when they index
 * CATEGORY_ROWS by category number. Each test builds its own data and shares no mutable state, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include "tests/support/Thrown.h"
#include "tests/support/Words.h"

#include <cmath>
#include <algorithm>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "model/basics/KeywordList.h"

using testing_support::expectSingleThrow;
using testing_support::words;
using ZORIVAN::KeywordList;

namespace {

// One expected category: its fully qualified name and its number of values, with valid indices
// running from 0 to count - 1.
struct CategoryRow {
	const char* name;
	int count;
};

// Category order and value counts of the project format.
const CategoryRow CATEGORY_ROWS[] = {
	{"Interface::type_t", 3},
	{"Interface::climateType_t", 6},
	{"Interface::trySpecification_t", 4},
	{"Interface::para_t", 7},
	{"Interval::para_t", 4},
	{"GasConvectionModel::gasType_t", 4},
	{"PathPlaceholders::data_directories_t", 10},
	{"WTAConvectionModel::convectionModelClimate_t", 3},
	{"WTAConvectionModel::convectionModelParam_t", 3},
	{"ZorBoundaryCond::condition_t", 10},
	{"ZorBoundaryCond::kind_t", 13},
	{"ZorBoundaryCond::para_t", 31},
	{"ZorBoundaryCond::id_name_t", 3},
	{"ZorBoundaryCond::flag_t", 3},
	{"ZorClimateCond::condition_t", 31},
	{"ZorClimateCond::kind_t", 4},
	{"ZorClimateCond::para_t", 9},
	{"ZorConditions::conditionList_t", 8},
	{"ZorConditions::conditionType_t", 7},
	{"ZorConditions::defaultInitialCond_t", 2},
	{"ZorConditions::newConditionList_t", 10},
	{"ZorContactCond::condition_t", 5},
	{"ZorContactCond::kind_t", 4},
	{"ZorContactCond::para_t", 16},
	{"ZorContactCond::function_t", 2},
	{"ZorDisc::geometry_t", 2},
	{"ZorFieldCond::condition_t", 19},
	{"ZorFieldCond::para_t", 20},
	{"ZorFieldCond::flag_t", 4},
	{"ZorInit::sections_t", 3},
	{"ZorInit::balance_equations_t", 6},
	{"ZorInit::solver_type_t", 3},
	{"ZorInitialCond::condition_t", 10},
	{"ZorOutputFormat::type_t", 2},
	{"ZorOutputFormat::field_t", 48},
	{"ZorOutputFormat::flux_t", 16},
	{"ZorOutputFormat::space_type_t", 3},
	{"ZorOutputFormat::time_type_t", 3},
	{"ZorOutputs::outputSections_t", 4},
	{"ZorOutputs::ThawBeginKind", 2},
	{"ZorProject::projectParts_t", 8},
	{"ZorProject::data_directories_t", 6},
	{"ZorSelection::assignment_t", 8},
	{"ZorSelection::location_t", 5},
	{"ZorSolutionDefinition::concentration_t", 2},
	{"ZorSolverCVODESettings::solver_para_t", 3},
	{"ZorWallData::para_t", 6},
};

} // namespace

// Both the order of the names and their counts must agree with the library, since other tests
// index by position.
TEST(KeywordList, CategoriesInOrderWithTheirCounts) {
	// ASSERT rather than EXPECT, so that a length mismatch stops the test before the loop reads
	// past the end of either array.
	ASSERT_EQ(std::size(CATEGORY_ROWS), static_cast<std::size_t>(ZORIVAN::NUM_ENUM_TYPES));
	int total = 0;
	for (int i = 0; i < ZORIVAN::NUM_ENUM_TYPES; ++i) {
		const CategoryRow& row = CATEGORY_ROWS[i];
		// Names the category in any failure message from the checks below.
		SCOPED_TRACE(row.name);
		EXPECT_STREQ(ZORIVAN::ENUM_TYPES[i], row.name);
		EXPECT_EQ(ZORIVAN::enum2index(row.name), i);
		EXPECT_TRUE(KeywordList::CategoryExists(row.name));
		EXPECT_EQ(KeywordList::Count(row.name), row.count);
		// The largest valid index is one less than the count, for example 1 for
		// ZorDisc::geometry_t, which has 2 values.
		EXPECT_EQ(KeywordList::MaxIndex(row.name), row.count - 1);
		total += KeywordList::Count(row.name);
	}
	// The sum of all 47 counts; a row changed in both the table and the library still changes this
	// total, so it must be updated as well.
	EXPECT_EQ(total, 385);
	// Only the qualified name with its "::" suffix is a category; the class part alone is unknown
	// to both lookups.
	EXPECT_EQ(ZORIVAN::enum2index("ZorBoundaryCond"), -1);
	EXPECT_FALSE(KeywordList::CategoryExists("ZorBoundaryCond"));
	// Category names are matched case-sensitively.
	EXPECT_FALSE(KeywordList::CategoryExists("zorboundarycond::para_t"));
	EXPECT_FALSE(KeywordList::CategoryExists(""));
}

// Every keyword and alias of every category leads back to its own value: the
// canonical keyword unflagged, each alias flagged as deprecated. This also
// shows that no word occurs twice within a category, except "OUTPUT", which
// two assignment kinds share and the first one wins.
TEST(KeywordList, EveryKeywordMapsBackToItsValue) {
	// Walks every value of every category and checks each word of its stored keyword text.
	for (const CategoryRow& row : CATEGORY_ROWS) {
		SCOPED_TRACE(row.name);
		// The category number feeds the index-based free functions, which take no name.
		int typenum = ZORIVAN::enum2index(row.name);
		for (int v = 0; v < row.count; ++v) {
			// The stored text holds the canonical keyword first, then any aliases, separated by
			// white space.
			std::string text = ZORIVAN::allKeywords(typenum, v);
			SCOPED_TRACE(text);
			// Stops before the error text would be split and checked as if it were keywords.
			ASSERT_NE(text, ZORIVAN::KEYWORD_ERROR_STRING);
			std::vector<std::string> ws = words(text);
			ASSERT_FALSE(ws.empty());
			// The first word is the canonical keyword that Keyword returns.
			EXPECT_EQ(ws[0], KeywordList::Keyword(row.name, v));
			EXPECT_STREQ(ZORIVAN::theKeyword(typenum, v), KeywordList::Keyword(row.name, v));
			for (std::size_t k = 0; k < ws.size(); ++k) {
				// The flag is preset to the opposite of the expected result (true for the
				// canonical word, false for aliases), so the check below proves that Enumeration
				// writes it instead of leaving it alone.
				bool deprecated = k == 0;
				// "OUTPUT" is an alias of both values 5 and 6 of ZorSelection::assignment_t;
				// lookup returns 5, so for value 6 the expected result is 5, not 6.
				int expected = ws[k] == "OUTPUT" ? 5 : v;
				EXPECT_EQ(KeywordList::Enumeration(row.name, ws[k], &deprecated), expected);
				EXPECT_EQ(deprecated, k > 0);
				EXPECT_TRUE(KeywordList::KeywordExists(row.name, ws[k]));
				// Written back canonically.
				EXPECT_STREQ(KeywordList::Keyword(row.name, KeywordList::Enumeration(row.name, ws[k])),
							 KeywordList::Keyword(row.name, expected));
			}
			// These tables carry no colours or default values: each value reports white and NaN.
			EXPECT_STREQ(KeywordList::Color(row.name, v), "#FFFFFF");
			EXPECT_TRUE(std::isnan(KeywordList::DefaultValue(row.name, v)));
			// A description is returned even for categories that have none; see the no-description
			// flag test.
			EXPECT_NE(KeywordList::Description(row.name, v), nullptr);
		}
		// Value indices -1 and count fall outside 0..count-1 and yield the error string instead of
		// keywords.
		EXPECT_STREQ(ZORIVAN::allKeywords(typenum, -1), ZORIVAN::KEYWORD_ERROR_STRING);
		EXPECT_STREQ(ZORIVAN::allKeywords(typenum, row.count), ZORIVAN::KEYWORD_ERROR_STRING);
	}
	// Index 47 is one past the last category (0..46), and -1 is below the first.
	EXPECT_STREQ(ZORIVAN::theKeyword(47, 0), "KEYWORD_ERROR_STRING: Invalid type index");
	EXPECT_STREQ(ZORIVAN::theKeyword(-1, 0), "KEYWORD_ERROR_STRING: Invalid type index");
	// Category 9 has 10 values, so value 10 is out of range; this gives the same text as an
	// invalid category index.
	EXPECT_STREQ(ZORIVAN::allKeywords(9, 10), "KEYWORD_ERROR_STRING: Invalid type index");
}

// The canonical keyword, its alias and a third spelling differ only in letter case; only the first
// two resolve.
TEST(KeywordList, ClimateQuantityAliasesAreCaseSensitive) {
	// Preset to true so that the false result proves the flag was written.
	bool deprecated = true;
	EXPECT_EQ(KeywordList::Enumeration("ZorClimateCond::condition_t", "TEMPER", &deprecated), 0);
	EXPECT_FALSE(deprecated);
	deprecated = false;
	EXPECT_EQ(KeywordList::Enumeration("ZorClimateCond::condition_t", "Temper", &deprecated), 0);
	EXPECT_TRUE(deprecated);
	deprecated = false;
	// The call must throw with exactly this message and this location.
	expectSingleThrow([] { KeywordList::Enumeration("ZorClimateCond::condition_t", "temper"); },
				 "Cannot determine enumeration value for enumeration type 'ZorClimateCond::condition_t' and "
				 "keyword 'temper'.",
				 "[KeywordList::Enumeration]");
	// A failed lookup leaves the flag alone.
	try {
		// The flag is false beforehand and is still false after the throw.
		KeywordList::Enumeration("ZorClimateCond::condition_t", "temper", &deprecated);
	}
	catch (const ARX::Exception&) {
	}
	EXPECT_FALSE(deprecated);
	// The tab-separated alias texts split like any other.
	EXPECT_STREQ(ZORIVAN::allKeywords(14, 0), "TEMPER \t\tTemper");
	// An alias resolves to its value, and writing that value back gives the canonical keyword.
	EXPECT_EQ(KeywordList::Enumeration("ZorClimateCond::condition_t", "WATFLUX"), 17);
	EXPECT_STREQ(KeywordList::Keyword("ZorClimateCond::condition_t", 17), "WATFLUXDENS");
	// INCL_GROUND is not the first word of its value's text, yet it resolves to value 2 of the
	// three flags.
	EXPECT_EQ(KeywordList::Enumeration("ZorBoundaryCond::flag_t", "INCL_GROUND"), 2);
}

// When two values list the same alias, the lower value wins.
TEST(KeywordList, SharedAliasGoesToTheFirstValue) {
	bool deprecated = false;
	// The alias is flagged as deprecated, because "OUTPUT" is the canonical keyword of neither
	// value.
	EXPECT_EQ(KeywordList::Enumeration("ZorSelection::assignment_t", "OUTPUT", &deprecated), 5);
	EXPECT_TRUE(deprecated);
	EXPECT_STREQ(KeywordList::Keyword("ZorSelection::assignment_t", 5), "FIELDOUTPUT");
}

// Matching compares whole words exactly: no trimming, no case folding, and the full multi-word
// stored text is not itself a keyword.
TEST(KeywordList, KeywordsThatNeverMatch) {
	const char* cat = "ZorSelection::assignment_t";
	// Each const char* in the initialiser list is copied into a std::string for the trace and the
	// lookups.
	for (const std::string kw : {"", " ", "MATERIAL ", "FIELDOUTPUT OUTPUT", "INTERFACE", "material"}) {
		SCOPED_TRACE("'" + kw + "'");
		EXPECT_FALSE(KeywordList::KeywordExists(cat, kw));
		EXPECT_THROW(KeywordList::Enumeration(cat, kw), ARX::Exception);
	}
	// The canonical spelling "Interface" matches, while "INTERFACE" above does not.
	EXPECT_EQ(KeywordList::Enumeration(cat, "Interface"), 7);
	// Punctuation such as signs and parentheses is part of the keyword and must match as written.
	EXPECT_EQ(KeywordList::Enumeration("ZorContactCond::function_t", "sd-(rh)"), 1);
}

// Each category is searched on its own, so one word can map to different or equal values in
// different categories.
TEST(KeywordList, SameKeywordInDifferentCategories) {
	EXPECT_EQ(KeywordList::Enumeration("ZorBoundaryCond::kind_t", "EXCHANGE"), 2);
	EXPECT_EQ(KeywordList::Enumeration("ZorContactCond::kind_t", "EXCHANGE"), 0);
	EXPECT_EQ(KeywordList::Enumeration("ZorConditions::conditionList_t", "WALLS"), 0);
	EXPECT_EQ(KeywordList::Enumeration("ZorConditions::newConditionList_t", "WALLS"), 0);
	EXPECT_EQ(KeywordList::Enumeration("ZorOutputFormat::space_type_t", "MEAN"), 1);
	EXPECT_EQ(KeywordList::Enumeration("ZorOutputFormat::time_type_t", "MEAN"), 1);
}

TEST(KeywordList, ErrorTextsAndLocations) {
	// For an unknown category, Enumeration and KeywordExists raise the error inside MaxIndex, so
	// the location names MaxIndex and not the function that was called.
	expectSingleThrow([] { KeywordList::Enumeration("ZorBoundaryCond", "HEATCOND"); },
				 "Invalid enumeration type 'ZorBoundaryCond'.", "[KeywordList::MaxIndex]");
	expectSingleThrow([] { KeywordList::KeywordExists("ZorBoundaryCond", "HEATCOND"); },
				 "Invalid enumeration type 'ZorBoundaryCond'.", "[KeywordList::MaxIndex]");
	expectSingleThrow([] { KeywordList::MaxIndex("ZorBoundaryCond"); }, "Invalid enumeration type 'ZorBoundaryCond'.",
				 "[KeywordList::MaxIndex]");
	// Count reports under its own location.
	expectSingleThrow([] { KeywordList::Count("ZorBoundaryCond"); }, "Invalid enumeration type 'ZorBoundaryCond'.",
				 "[KeywordList::Count]");

	// One failing call with the message and location it must throw.
	struct Row {
		std::function<void()> call;
		const char* message;
		const char* location;
	};
	// Out-of-range indices are count (2, 31, 6) or -1; an unknown category passed to Keyword,
	// Color and so on gives the index message, not the invalid-type message.
	const Row rows[] = {
		{[] { KeywordList::Keyword("ZorDisc::geometry_t", 2); },
		 "Cannot determine keyword for enumeration type 'ZorDisc::geometry_t' and index '2'.", "[KeywordList::Keyword]"},
		{[] { KeywordList::Keyword("ZorDisc::geometry_t", -1); },
		 "Cannot determine keyword for enumeration type 'ZorDisc::geometry_t' and index '-1'.",
		 "[KeywordList::Keyword]"},
		{[] { KeywordList::Keyword("ZorBoundaryCond", 0); },
		 "Cannot determine keyword for enumeration type 'ZorBoundaryCond' and index '0'.", "[KeywordList::Keyword]"},
		{[] { KeywordList::Description("ZorDisc::geometry_t", 2); },
		 "Cannot determine description for enumeration type 'ZorDisc::geometry_t' and index '2'.",
		 "[KeywordList::Description]"},
		{[] { KeywordList::Unit("ZorBoundaryCond::para_t", 31); },
		 "Cannot determine default unit for enumeration type 'ZorBoundaryCond::para_t' and index '31'.",
		 "[KeywordList::Unit]"},
		{[] { KeywordList::Color("X", 0); }, "Cannot determine color for enumeration type 'X' and index '0'.",
		 "[KeywordList::Color]"},
		{[] { KeywordList::DefaultValue("ZorWallData::para_t", 6); },
		 "Cannot determine default value for enumeration type 'ZorWallData::para_t' and index '6'.",
		 "[KeywordList::DefaultValue]"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.message);
		// Each call must throw exactly one error with this text and location.
		expectSingleThrow(row.call, row.message, row.location);
	}
}

// Categories without descriptions return the keyword instead and set the optional flag.
TEST(KeywordList, DescriptionsAndTheNoDescriptionFlag) {
	bool flag = false;
	// balance_equations_t has no descriptions, so value 0 returns its keyword and the flag becomes
	// true.
	EXPECT_STREQ(KeywordList::Description("ZorInit::balance_equations_t", 0, &flag), "ENERGY");
	EXPECT_TRUE(flag);
	EXPECT_STREQ(KeywordList::Description("ZorBoundaryCond::condition_t", 0, &flag), "Heat conduction");
	EXPECT_FALSE(flag);
	EXPECT_STREQ(KeywordList::Description("ZorBoundaryCond::condition_t", 0), "Heat conduction");
	flag = true;
	// The flag starts true and ends false, so Description clears it before the index check fails,
	// unlike Enumeration, which leaves its flag untouched.
	EXPECT_THROW(KeywordList::Description("ZorBoundaryCond::condition_t", 10, &flag), ARX::Exception);
	EXPECT_FALSE(flag);

	// The eleven categories without descriptions.
	const int withoutDescriptions[] = {12, 17, 18, 19, 20, 29, 30, 38, 39, 40, 43};
	// Every value of a listed category must set the flag, and every value of any other category
	// must clear it.
	for (const CategoryRow& row : CATEGORY_ROWS) {
		int typenum = ZORIVAN::enum2index(row.name);
		bool expected = std::find(std::begin(withoutDescriptions), std::end(withoutDescriptions), typenum) !=
						std::end(withoutDescriptions);
		for (int v = 0; v < row.count; ++v) {
			SCOPED_TRACE(std::string(row.name) + " " + std::to_string(v));
			// The returned text is ignored; only the flag is checked.
			KeywordList::Description(row.name, v, &flag);
			EXPECT_EQ(flag, expected);
		}
	}
}

// Spot checks the stored keyword text, the description and the unit of selected values against
// exact strings.
TEST(KeywordList, SampleRowsOfTheTables) {
	struct Row {
		const char* category;
		int value;
		const char* keywordText; // canonical keyword and aliases as stored
		const char* description;
		const char* unit;
	};
	const Row rows[] = {
		{"Interface::type_t", 2, "External",
		 "Interface for quantity exchange to external simulation models, for example rooms.", ""},
		{"Interface::para_t", 6, "EmissionCoefficient", "Emission coefficient for long-wave radiation (for STANDARD model)",
		 ""},
		{"Interval::para_t", 0, "Start", "Start time point.", "d"},
		{"Interval::para_t", 3, "StepSize", "StepSize.", "h"},
		{"GasConvectionModel::gasType_t", 3, "XENON_FILLING", "Filling gas is Xenon", ""},
		{"PathPlaceholders::data_directories_t", 9, "EXAMPLES", "Path of ZORIVAN examples", ""},
		{"WTAConvectionModel::convectionModelClimate_t", 2, "CMC_INDOOR_RELHUM", "Indoor relative humidity", ""},
		{"WTAConvectionModel::convectionModelParam_t", 0, "CMP_Q50",
		 "Volume air flow through building envelope (q_50)", "m3/m2s"},
		{"WTAConvectionModel::convectionModelParam_t", 2, "CMP_DIFFPRESSURE_MECH",
		 "Pressure difference due to mechanical ventilation.", "Pa"},
		{"ZorBoundaryCond::condition_t", 9, "ROOM", "Room climate connection (internal only)", ""},
		{"ZorBoundaryCond::kind_t", 12, "FLOWCOEFF", "Flow coefficient model", ""},
		{"ZorBoundaryCond::para_t", 14, "HP_RADIUS", "Heat pipe: Radius", ""},
		{"ZorBoundaryCond::para_t", 30, "AP_FLOWCOEFF", "Flow coefficient for air inlet and outlet", ""},
		{"ZorBoundaryCond::id_name_t", 2, "ROOM", "ROOM", ""},
		{"ZorBoundaryCond::flag_t", 1, "INCLUDE_RH_CLOUD INCL_RH_CL",
		 "Account for influence of humidity and cloudiness on atmospheric counter radiation", ""},
		{"ZorClimateCond::condition_t", 1, "RELHUM \t\tRelHum", "Relative humidity", ""},
		{"ZorClimateCond::condition_t", 5, "WINDDIR \t\tWindDir", "Wind direction, North=0 Deg, East=90 Deg, ...", ""},
		{"ZorClimateCond::condition_t", 13, "CLOUDCOV \t\tCloudCover", "Cloud covering", ""},
		{"ZorClimateCond::condition_t", 27, "AIRCHANGERATE AIRCHANGE", "Air/gas change rate", ""},
		{"ZorClimateCond::condition_t", 30, "PERCENTAGE", "A percentage, that can be used to scale parameters.", ""},
		{"ZorClimateCond::kind_t", 2, "2SINUS", "Double sinus wave", ""},
		{"ZorClimateCond::para_t", 8, "SHIFTVALUE", "Shifting value", ""},
		{"ZorConditions::conditionList_t", 7, "DEFAULT_CONDITIONS", "DEFAULT_CONDITIONS", ""},
		{"ZorConditions::conditionType_t", 6, "SOLUTION_DEFINITION", "SOLUTION_DEFINITION", ""},
		{"ZorConditions::defaultInitialCond_t", 1, "DEFAULT_RELHUM", "DEFAULT_RELHUM", ""},
		{"ZorConditions::newConditionList_t", 9, "Interfaces", "Interfaces", ""},
		{"ZorContactCond::condition_t", 4, "ADDITIONAL_RESISTANCE", "Additional resistances between material layers",
		 ""},
		{"ZorContactCond::kind_t", 3, "DIRECTION_INDEPENDENT", "Resistance independent on flow direction.", ""},
		{"ZorContactCond::para_t", 9, "WEIGHT_FACTOR_NEG",
		 "Weighting factor for adaptive vapor retarder model negative direction", ""},
		{"ZorContactCond::para_t", 15, "SCALING_C_NEG",
		 "Parameter c for square scaling function for adaptive vapor retarder model negative direction", "-"},
		{"ZorContactCond::function_t", 0, "sd+(rh)",
		 "Relative humidity dependent sd-value (bidirectional/positive flow direction)", ""},
		{"ZorDisc::geometry_t", 1, "RSYM", "3D construction (rotation symmetric)", ""},
		{"ZorFieldCond::condition_t", 18, "MEDIAFLOW",
		 "Flow of a fluid given by material selection in one direction through the construction.", ""},
		{"ZorFieldCond::para_t", 13, "CHEMISORPTION_CONST", "Chemi-sorption reaction constant", "1/s"},
		{"ZorFieldCond::para_t", 16, "GC_INCLINATION", "Inclination of gap for gap convection", "Deg"},
		{"ZorFieldCond::para_t", 19, "FLOW_DIRECTION", "Direction of flow (0-left, 1-right, 2-top, 3-bottom)", "-"},
		{"ZorFieldCond::flag_t", 3, "CONVECTION_X", "Convection in x-direction", ""},
		{"ZorInit::sections_t", 2, "SALT_SETTINGS", "SALT_SETTINGS", ""},
		{"ZorInit::balance_equations_t", 5, "POLLUTANT", "POLLUTANT", ""},
		{"ZorInit::solver_type_t", 2, "H_SOLVER", "Fast heat transfer solver (external)", ""},
		{"ZorInitialCond::condition_t", 9, "SALTMASS", "Salt mass density", ""},
		{"ZorOutputFormat::type_t", 1, "FLUX", "Flux between elements or boundary flux", ""},
		{"ZorOutputFormat::field_t", 42, "AIRFLUXMAX_Y", "Max value of air flux in y directionfor element", ""},
		{"ZorOutputFormat::field_t", 47, "DEW_POINT", "Dew point temerature of the element", ""},
		{"ZorOutputFormat::flux_t", 15, "WATENTH", "Enthalpy flow due to liquid water flow", ""},
		{"ZorOutputFormat::space_type_t", 2, "INTEGRAL", "Integrated values in space", ""},
		{"ZorOutputFormat::time_type_t", 0, "NONE", "Write values as calculated at output times", ""},
		{"ZorOutputs::outputSections_t", 3, "FILES", "FILES", ""},
		{"ZorOutputs::ThawBeginKind", 1, "THAWICEVOLUMERATE", "THAWICEVOLUMERATE", ""},
		{"ZorProject::projectParts_t", 7, "ASSIGNMENTS", "ASSIGNMENTS", ""},
		{"ZorProject::data_directories_t", 5, "USER_CLIMATE", "User climate data directory", ""},
		{"ZorSelection::assignment_t", 6, "FLUXOUTPUT OUTPUT", "Flux output", ""},
		{"ZorSelection::assignment_t", 7, "Interface", "Construction Interface/Surface", ""},
		{"ZorSelection::location_t", 4, "BOTTOM", "BOTTOM", ""},
		{"ZorSolutionDefinition::concentration_t", 1, "MOLALITY", "Molality of the salt species", ""},
		{"ZorSolverCVODESettings::solver_para_t", 2, "MIN_DT", "Lower time step limit", ""},
		{"ZorWallData::para_t", 5, "TIMEZONE", "time zone of location", ""},
	};
	// Each row checks the raw keyword text through the numeric API and the description and unit
	// through the name-based API.
	for (const Row& row : rows) {
		SCOPED_TRACE(std::string(row.category) + " " + std::to_string(row.value));
		EXPECT_STREQ(ZORIVAN::allKeywords(ZORIVAN::enum2index(row.category), row.value), row.keywordText);
		EXPECT_STREQ(KeywordList::Description(row.category, row.value), row.description);
		// An empty string means the value has no unit.
		EXPECT_STREQ(KeywordList::Unit(row.category, row.value), row.unit);
	}
}

// Units are carried by four categories only.
TEST(KeywordList, OnlyFourCategoriesCarryUnits) {
	// Category indices of Interval::para_t, WTAConvectionModel::convectionModelParam_t,
	// ZorContactCond::para_t and ZorFieldCond::para_t.
	const int withUnits[] = {4, 8, 23, 27};
	for (const CategoryRow& row : CATEGORY_ROWS) {
		int typenum = ZORIVAN::enum2index(row.name);
		// The four unit categories are skipped here; every value of each other category must have
		// an empty unit.
		if (std::find(std::begin(withUnits), std::end(withUnits), typenum) != std::end(withUnits))
			continue;
		for (int v = 0; v < row.count; ++v) {
			SCOPED_TRACE(std::string(row.name) + " " + std::to_string(v));
			EXPECT_STREQ(KeywordList::Unit(row.name, v), "");
		}
	}
	// Counts the values in the four unit categories whose unit is not empty.
	int unitCount = 0;
	// Indexing CATEGORY_ROWS by category number relies on the order checked in the first test.
	for (int typenum : withUnits)
		for (int v = 0; v < CATEGORY_ROWS[typenum].count; ++v)
			unitCount += *KeywordList::Unit(CATEGORY_ROWS[typenum].name, v) != '\0';
	// 4 + 3 + 6 + 20: the first ten contact-condition resistances have none.
	EXPECT_EQ(unitCount, 33);
}

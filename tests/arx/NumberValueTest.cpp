#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "arx/Exception.h"
#include "arx/NumberValue.h"
#include "arx/Parameter.h"
#include "arx/StringUtils.h"
#include "arx/Unit.h"

using ARX::NumberValue;

// Values of one number as users write them, and what the reader makes of
// each: the number, the word after it, whether that is glued to it, and how
// the text reads. A comment character only counts after the number.
TEST(NumberValue, NumberUnitAndCommentAsUsersWriteThem) {
	const NumberValue::status_t READ = NumberValue::READ;
	const NumberValue::status_t NO_NUMBER = NumberValue::NO_NUMBER;
	const NumberValue::status_t UNKNOWN = NumberValue::UNKNOWN_UNIT;
	const NumberValue::status_t MORE = NumberValue::MORE_WORDS;
	const struct {
		const char* text;
		const char* comments;
		NumberValue::status_t status;
		double number;
		const char* numberText;
		const char* unit;
		bool glued;
		unsigned int words;
	} rows[] = {
	    {"7.7 W/m2K", "", READ, 7.7, "7.7", "W/m2K", false, 2},
	    {"7.7W/m2K", "", READ, 7.7, "7.7", "W/m2K", true, 1},
	    {"\t7.7\tW/m2K\t\r", "", READ, 7.7, "7.7", "W/m2K", false, 2},
	    {"180d", ";", READ, 180, "180", "d", true, 1},
	    {"4320h", ";", READ, 4320, "4320", "h", true, 1},
	    {"1e-05", ";", READ, 1e-5, "1e-05", "", false, 1},
	    {" 1e-05 \r", ";", READ, 1e-5, "1e-05", "", false, 1},
	    {"1e-05 ---", ";", READ, 1e-5, "1e-05", "---", false, 2},
	    {"1e-05 -", ";", READ, 1e-5, "1e-05", "-", false, 2},
	    {"5.0", ";", READ, 5, "5.0", "", false, 1},
	    {"-5 C", ";", READ, -5, "-5", "C", false, 2},
	    {".5 m", ";", READ, 0.5, ".5", "m", false, 2},
	    {"5. m", ";", READ, 5, "5.", "m", false, 2},
	    // comments after the number and its unit, with and without a blank
	    {"0.6 W/mK   ; measured 2023", ";#", READ, 0.6, "0.6", "W/mK", false, 2},
	    {"0.6 W/mK # x", ";#", READ, 0.6, "0.6", "W/mK", false, 2},
	    {"0.6 W/mK;x", ";#", READ, 0.6, "0.6", "W/mK", false, 2},
	    {"0.005 mm/mK ; x", ";#", READ, 0.005, "0.005", "mm/mK", false, 2},
	    {"1e-05 ; tighter", ";", READ, 1e-5, "1e-05", "", false, 1},
	    {"30;x", ";", READ, 30, "30", "", false, 1},
	    // a format without '#' comments: the '#' is a word that is no unit
	    {"0.6 W/mK # x", ";", MORE, 0.6, "0.6", "W/mK", false, 4},
	    {"0.6 W/mK ; x", "", MORE, 0.6, "0.6", "W/mK", false, 4},
	    // a decimal comma leaves the rest of the number where the unit stands
	    {"7,7 W/m2K", ";#", UNKNOWN, 7, "7", ",7", true, 2},
	    {"1,5e-05", ";", UNKNOWN, 1, "1", ",5e-05", true, 1},
	    {"7.7 furlong", ";", UNKNOWN, 7.7, "7.7", "furlong", false, 2},
	    {"0x10 s", ";", UNKNOWN, 0, "0", "x10", true, 2},
	    {"7 7 W/m2K", ";", UNKNOWN, 7, "7", "7", false, 3},
	    {"7.7 W/m2K 3", ";", MORE, 7.7, "7.7", "W/m2K", false, 3},
	    {"17 W/m2K (from the data sheet)", ";", MORE, 17, "17", "W/m2K", false, 6},
	    {"1 h 30 min", ";", MORE, 1, "1", "h", false, 4},
	    {"W/m2K", ";", NO_NUMBER, 0, "", "", false, 1},
	    {"nan s", ";", NO_NUMBER, 0, "", "", false, 2},
	    {"1e400", ";", NO_NUMBER, 0, "", "", false, 1},
	    {"", ";", NO_NUMBER, 0, "", "", false, 0},
	    {"; 5", ";", NO_NUMBER, 0, "", "", false, 0},
	};
	for (const auto& r : rows) {
		SCOPED_TRACE(std::string("'") + r.text + "' with comments '" + r.comments + "'");
		const NumberValue v = NumberValue::read(r.text, r.comments);
		EXPECT_EQ(v.status, r.status);
		EXPECT_EQ(v.number, r.number);
		EXPECT_EQ(v.numberText, r.numberText);
		EXPECT_EQ(v.unitName, r.unit);
		EXPECT_EQ(v.glued, r.glued);
		EXPECT_EQ(v.words, r.words);
		if (r.status == READ && *r.unit != '\0') {
			EXPECT_EQ(v.unit.name(), r.unit);
		}
		else {
			EXPECT_EQ(v.unit.id(), 0u);
		}
		if (r.status == UNKNOWN) {
			EXPECT_EQ(v.unitError, std::string("Unit '") + r.unit + "' not found.");
		}
	}
	// the missing number holds a '#' that starts no comment
	const NumberValue nan = NumberValue::read("1.#QNAN W/mK", ";#");
	EXPECT_EQ(nan.status, READ);
	EXPECT_TRUE(std::isnan(nan.number));
	EXPECT_EQ(nan.numberText, "1.#QNAN");
	EXPECT_EQ(nan.unitName, "W/mK");
}

TEST(NumberValue, ParameterNeedsAUnitAndAFiniteValue) {
	ARX::Parameter p("LAMBDA", 1, "W/mK");
	std::string reason;
	ASSERT_TRUE(NumberValue::read("0.6 W/mK ; measured", ";#").setParameter(p, "LAMBDA", reason));
	EXPECT_EQ(p.name, "LAMBDA");
	EXPECT_DOUBLE_EQ(p.value, 0.6);
	EXPECT_EQ(p.IO_unit.name(), "W/mK");
	ASSERT_TRUE(NumberValue::read("180d", ";").setParameter(p, "START", reason));
	EXPECT_DOUBLE_EQ(p.value, 180 * 86400.0);
	EXPECT_TRUE(reason.empty());

	const struct {
		const char* text;
		const char* reason;
	} refused[] = {
	    {"1800", ""},    {"0,6 W/mK", "Unit ',6' not found."}, {"0.6 W/mK 5", ""}, {"1.#QNAN W/mK", ""},
	    {"1e308 a", ""}, // beyond the range of numbers in seconds
	    {"abc m", ""},
	};
	for (const auto& r : refused) {
		SCOPED_TRACE(r.text);
		ARX::Parameter q("KEY", 2, "m");
		EXPECT_FALSE(NumberValue::read(r.text, ";#").setParameter(q, "KEY", reason));
		EXPECT_EQ(reason, r.reason);
		EXPECT_EQ(q.name, "KEY");
		EXPECT_EQ(q.value, 2);
	}
}

// The units whose numbers mean what they mean in the unit a setting is
// defined in: that unit, and those of its kind with the factor 1 to it.
TEST(NumberValue, SameScaleTakesTheUnitsOfFactorOne) {
	const struct {
		const char* unit;
		const char* units;
		bool same;
	} rows[] = {
	    {"Deg", "Deg", true},     {"Rad", "Deg", false},    {"kg", "Deg", false},
	    {"---", "- ---", true},   {"-", "- ---", true},     {"1", "- ---", true},
	    {"%", "- ---", false},    {"1/10", "- ---", false}, {"kg/m3", "kg/m3", true},
	    {"g/dm3", "kg/m3", true}, {"g/m3", "kg/m3", false}, {"log(kg/m3)", "kg/m3", false},
	    {"J/m3", "J/m3", true},   {"Ws/m3", "J/m3", true},  {"kJ/m3", "J/m3", false},
	    {"K", "C", false},        {"C", "C", true},         {"m3/m3", "- ---", false},
	};
	for (const auto& r : rows) {
		SCOPED_TRACE(std::string(r.unit) + " for " + r.units);
		EXPECT_EQ(NumberValue::sameScale(ARX::Unit(r.unit), r.units), r.same);
	}
}

namespace {

/// Words after the number that stream input reads from text, or -1 when it
/// reads none: how values of one number were read before comments and glued
/// units were taken.
int wordsAfterNumber(const std::string& text, double& number) {
	std::istringstream in(text);
	if (!(in >> number))
		return -1;
	int words = 0;
	for (std::string word; in >> word;)
		++words;
	return words;
}

/// True when Parameter::set reads the value: a number and a unit name.
bool readAsParameter(const std::string& keyword, const std::string& value) {
	try {
		return ARX::Parameter().set(keyword, value);
	}
	catch (ARX::Exception&) {
		return false; // a word that is no unit
	}
}

} // namespace

// Reading only widens: every keyword value of the test data and of the
// examples that read before as a number with its unit, or as a number alone,
// reads to the same number and unit.
TEST(NumberValue, ValuesOfTheDataFilesReadAsBefore) {
	const std::string data = ZORIVAN_TEST_DATA_DIR;
	unsigned int compared = 0;
	for (const std::string& folder : {data, data + "/../../examples"})
		for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
			const std::string ext = entry.path().extension().string();
			if (!entry.is_regular_file() || (ext != ".m6" && ext != ".prj" && ext != ".mat"))
				continue;
			std::ifstream in(entry.path());
			for (std::string line; std::getline(in, line);) {
				std::string keyword, value;
				if (!ARX::extract_keyword(line, keyword, value) || keyword.empty() || keyword[0] == ';' ||
				    keyword[0] == '#')
					continue;
				double before = 0;
				const int words = wordsAfterNumber(value, before);
				if (words < 0 || words > 1)
					continue;
				if (words == 1 && !readAsParameter(keyword, value))
					continue;
				SCOPED_TRACE(entry.path().string() + ": " + line);
				const NumberValue v = NumberValue::read(value, ext == ".prj" ? ";" : ";#");
				ASSERT_EQ(v.status, NumberValue::READ);
				EXPECT_EQ(v.number, before);
				std::istringstream unit(value);
				std::string number, unitName;
				unit >> number >> unitName;
				EXPECT_EQ(v.unitName, unitName);
				++compared;
			}
		}
	EXPECT_GT(compared, 300u); // every data file holds some
}

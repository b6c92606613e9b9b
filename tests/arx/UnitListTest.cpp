/*
 * Checks ARX::UnitList: reading unit tables from text, streams and files, writing them back,
 * converting values and deriving integral units. A newly built UnitList already holds the 253
 * built-in units, and some tests use the shared UnitList::instance() instead. Failures are caught
 * with thrown() and compared by message and location. TempFile gives a test a file name whose file
 * is deleted when the test ends.
 */
#include <gtest/gtest.h>

#include "tests/support/Thrown.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/Unit.h"
#include "arx/UnitList.h"

using ARX::Unit;
using ARX::UnitData;
using ARX::UnitList;

namespace {

using testing_support::thrown;

// convert changes the value in place, so the helper converts a copy through the shared table and
// returns it.
double converted(const char* from, const char* to, double value) {
	UnitList::instance().convert(Unit(from), Unit(to), value);
	return value;
}

std::string read_all(const std::string& path) {
	std::ifstream in(path);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// A file name in the build tree, removed at the end of the test.
class TempFile {
public:
	explicit TempFile(const std::string& name) : m_path(name) {}
	// The result of std::remove is ignored, so the destructor also passes when no file was ever
	// written.
	~TempFile() { std::remove(m_path.c_str()); }
	const std::string& path() const { return m_path; }

private:
	std::string m_path;
};

} // namespace

TEST(UnitListRead, OneGroup) {
	UnitList list;
	// The base unit "m" gets identifier 0, and "mm" records it as its base, with factor 1000 and
	// multiplication.
	ASSERT_TRUE(list.read(std::string("m   *  1000 mm"), true));
	ASSERT_EQ(list.size(), 2u);
	const UnitData* mm = list.retrieve(1u);
	EXPECT_EQ(list.retrieve(0u)->m_name, "m");
	EXPECT_EQ(mm->m_name, "mm");
	EXPECT_EQ(mm->m_baseUnit, 0u);
	EXPECT_EQ(mm->m_factor, 1000);
	EXPECT_EQ(mm->m_operation, UnitData::OP_MULTIPLY);
}

TEST(UnitListRead, LinesAndGroups) {
	struct Row {
		const char* text;
		std::size_t entries;
	};
	// A group ends at a semicolon or a line end, and after its base unit each definition is an
	// operator, a factor and a name.
	const Row rows[] = {
	    {"m", 1},                 // bare base unit, no trailing blank
	    {"m   \n", 1},            // blanks after it
	    {"m * 1000 mm * 100", 2}, // an incomplete definition is dropped
	    {"m ; s / 60 min;", 3},
	    {"\n\n  \nK - 273.15 C\n", 2}, // empty lines use no identifier
	    {"x * 0 y", 2},                // a zero factor is taken as it is
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		UnitList list;
		EXPECT_TRUE(list.read(std::string(r.text), true));
		EXPECT_EQ(list.size(), r.entries);
	}
	UnitList list;
	// Only blanks and separators give no unit, so the read returns false, yet the old table has
	// already been cleared.
	EXPECT_FALSE(list.read(std::string("  \n ; "), true));
	EXPECT_TRUE(list.empty());
}

TEST(UnitListRead, DuplicateKeepsEntriesBefore) {
	UnitList list;
	// A duplicate throws but keeps the units read before it: one after "m;m", and m, mm and s
	// after the second text, since each read with true starts from an empty table.
	ARX::Exception ex = thrown([&] { list.read(std::string("m;m"), true); });
	EXPECT_STREQ(ex.what(), "Duplicate unit 'm' defined.");
	EXPECT_EQ(ex.location(), "[UnitList::read]");
	EXPECT_EQ(list.size(), 1u);
	ex = thrown([&] { list.read(std::string("m * 1000 mm; s / 60 mm"), true); });
	EXPECT_STREQ(ex.what(), "Duplicate unit 'mm' defined.");
	EXPECT_EQ(list.size(), 3u);
	// a unit that is not a base unit cannot reopen a group
	ex = thrown([&] { list.read(std::string("m * 1000 mm; mm * 10 um"), true); });
	EXPECT_STREQ(ex.what(), "Duplicate unit 'mm' defined.");
}

TEST(UnitListRead, ReopenedGroupKeepsIdentifiers) {
	UnitList list;
	// Naming an existing base unit again extends its group, so cm takes the next free identifier 4
	// with base 0.
	ASSERT_TRUE(list.read(std::string("m * 1000 mm; s / 60 min; m * 100 cm"), true));
	ASSERT_EQ(list.size(), 5u);
	EXPECT_EQ(list.retrieve(4u)->m_name, "cm");
	EXPECT_EQ(list.retrieve(4u)->m_baseUnit, 0u);
}

TEST(UnitListRead, OverwriteAndFailedStreams) {
	UnitList list;
	// With false, a table that is not empty is kept and the call still returns true.
	EXPECT_TRUE(list.read(std::string("m"), false)); // table not empty: nothing read
	EXPECT_EQ(list.size(), 253u);
	std::istringstream failed("m");
	failed.setstate(std::ios::failbit);
	// The failed stream is detected before clearing, so a read with true leaves the table intact.
	EXPECT_FALSE(list.read(failed, true));
	EXPECT_EQ(list.size(), 253u);
	EXPECT_FALSE(list.read_file("no/such/dir/units.txt", true));
	EXPECT_EQ(list.size(), 253u);
	// With false the missing file does not matter, because the table already holds units.
	EXPECT_TRUE(list.read_file("no/such/dir/units.txt", false));
}

TEST(UnitListRead, FileNameIsTakenAsPath) {
	TempFile file("unitlist_path.txt");
	std::ofstream(file.path()) << "m * 1000 mm\n";
	// names as a user or an input file may write them
	for (const char* name : {" unitlist_path.txt\t", ".\\unitlist_path.txt"}) {
		SCOPED_TRACE(name);
		UnitList list;
		ASSERT_TRUE(list.read_file(name, true));
		EXPECT_EQ(list.size(), 2u);
	}
}

TEST(UnitListRead, BuiltInTextGivesTheSameTable) {
	UnitList list;
	// Parsing DEFAULT_UNITS must reproduce the shared table entry by entry, in the same order.
	ASSERT_TRUE(list.read(std::string(ARX::DEFAULT_UNITS), true));
	const UnitList& builtIn = UnitList::instance();
	ASSERT_EQ(list.size(), builtIn.size());
	for (unsigned int i = 0; i < list.size(); ++i) {
		SCOPED_TRACE(i);
		const UnitData* a = list.retrieve(i);
		const UnitData* b = builtIn.retrieve(i);
		EXPECT_EQ(a->m_name, b->m_name);
		EXPECT_EQ(a->m_baseUnit, b->m_baseUnit);
		EXPECT_EQ(a->m_factor, b->m_factor);
		EXPECT_EQ(a->m_operation, b->m_operation);
	}
}

TEST(UnitListWrite, RoundTrip) {
	TempFile file("unitlist_roundtrip.txt");
	ASSERT_TRUE(UnitList::instance().write(file.path()));
	const std::string text = read_all(file.path());
	// the group of m on one line: head in 10 characters and three blanks, fields of 20
	EXPECT_NE(text.find("\nm            * 1000 mm           * 100 cm            * 10 dm             ;\n"),
	          std::string::npos);
	// Factors such as 1e-05 are written in short form, so the read-back compares factors with a
	// relative tolerance of 1e-5.
	EXPECT_NE(text.find("\nPa           / 100 hPa           / 1000 kPa          * 1e-05 Bar         "
	                    "* 0.000145038 PSI   * 0.00750062 Torr   ;\n"),
	          std::string::npos);

	UnitList list;
	ASSERT_TRUE(list.read_file(file.path(), true));
	const UnitList& builtIn = UnitList::instance();
	ASSERT_EQ(list.size(), builtIn.size());
	for (unsigned int i = 0; i < list.size(); ++i) {
		const UnitData* a = list.retrieve(i);
		const UnitData* b = builtIn.retrieve(i);
		SCOPED_TRACE(b->m_name);
		// Identifiers follow the order of the file, which must be the built-in order.
		EXPECT_EQ(a->m_id, i);
		EXPECT_EQ(a->m_name, b->m_name);
		EXPECT_EQ(a->m_baseUnit, b->m_baseUnit);
		EXPECT_EQ(a->m_operation, b->m_operation);
		EXPECT_NEAR(a->m_factor, b->m_factor, 1e-5 * std::fabs(b->m_factor));
	}
}

TEST(UnitListWrite, EmptyTableWritesNothing) {
	UnitList list;
	// The new list starts with the built-in units, so it is emptied first, and writing an empty
	// table must fail without creating the file.
	list.clear();
	TempFile file("unitlist_empty.txt");
	EXPECT_FALSE(list.write(file.path()));
	EXPECT_FALSE(std::ifstream(file.path()).good());
}

TEST(UnitConversion, Values) {
	struct Row {
		const char* from;
		const char* to;
		double value;
		double expected;
	};
	// Each row converts through the base unit. 3600 g/m2h are 1 g/m2s, or 1e-3 kg/m2s. 2 sqrt(h)
	// square to 4 h = 14400 s. log(kg/m3) -2 is 0.01 kg/m3, or 10000 mg/m3, whose log is 4.
	const Row rows[] = {
	    {"C", "K", 20, 293.15},
	    {"K", "C", 293.15, 20},
	    {"h", "s", 1, 3600},
	    {"mm", "cm", 10, 1},
	    {"kPa", "Pa", 1, 1000},
	    {"g/m2h", "kg/m2s", 3600, 1e-3},
	    {"d", "min", 1, 1440},
	    {"kWh", "MJ", 1, 3.6},
	    {"m", "m", 7, 7},
	    {"sqrt(h)", "s", 2, 14400},
	    {"s", "sqrt(h)", 14400, 2},
	    {"sqrt(s)", "sqrt(h)", 60, 1},
	    {"min", "sqrt(s)", 1, std::sqrt(60.0)},
	    {"log(g/m3)", "kg/m3", 3, 1},
	    {"kg/m3", "log(g/m3)", 1, 3},
	    {"log(µg/m3)", "mg/m3", 3, 1},
	    {"log(kg/m3)", "log(mg/m3)", -2, 4},
	    {"sqrt(s)", "sqrt(s)", -2, 2}, // through the base unit s
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(std::string(r.from) + " -> " + r.to);
		EXPECT_NEAR(converted(r.from, r.to, r.value), r.expected, 1e-12 * std::fabs(r.expected) + 1e-15);
	}
}

TEST(UnitConversion, Failures) {
	struct Row {
		const char* from;
		const char* to;
		double value;
		const char* text;
		const char* location;
	};
	// Every failing conversion leaves the value untouched: unrelated groups, unknown names, a
	// logarithm of zero, a square root of a negative number and 10^60 each throw from their own
	// location.
	const Row rows[] = {
	    {"m", "s", 1, "Can't relate unit [m] to [s]!", "[UnitList::relate_units]"},
	    {"undefined", "m", 1, "Can't relate unit [undefined] to [m]!", "[UnitList::relate_units]"},
	    {"kg/m3", "log(kg/m3)", 0, "Trying to take logarithm of zero or negative number!",
	     "[UnitList::convert_special]"},
	    {"s", "sqrt(s)", -1, "Trying to take square root of negative number!", "[UnitList::convert_special]"},
	    {"log(kg/m3)", "kg/m3", 60, "Exponent too large in power function, exponent = 60", "[ARX::f_pow10]"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(std::string(r.from) + " -> " + r.to);
		double v = r.value;
		ARX::Exception ex = thrown([&] { UnitList::instance().convert(Unit(r.from), Unit(r.to), v); });
		EXPECT_STREQ(ex.what(), r.text);
		EXPECT_EQ(ex.location(), r.location);
		EXPECT_EQ(v, r.value);
	}
}

TEST(UnitConversion, RelationsOfReadTables) {
	// a table read from a file may mix additive and multiplicative units
	UnitList list;
	// The results imply p = b + 5, q = b - 2 and r = b * 3, so p to q adds -5 - 2 = -7 and r to b
	// divides by 3. Relating additive to multiplicative units throws, as does relating through the
	// zero factors of z and y.
	ASSERT_TRUE(list.read(std::string("b + 5 p - 2 q * 3 r / 0 z * 0 y"), true));
	struct Row {
		const char* from;
		const char* to;
		double factor;
		unsigned int kind;
		const char* error;
	};
	const Row rows[] = {
	    {"b", "b", 1, UnitData::OP_NONE, nullptr},
	    {"p", "q", -7, UnitData::OP_ADD, nullptr},
	    {"q", "p", 7, UnitData::OP_ADD, nullptr},
	    {"q", "b", 2, UnitData::OP_ADD, nullptr},
	    {"r", "b", 1.0 / 3, UnitData::OP_MULTIPLY, nullptr},
	    {"p", "r", 0, 0,
	     "* and / operations not allowed when using + and - operations! (tried to convert [p] to [r] )!"},
	    {"p", "z", 0, 0,
	     "* and / operations not allowed when using + and - operations! (tried to convert [p] to [z] )!"},
	    {"r", "q", 0, 0,
	     "+ and - operations not allowed when using * and / operations! (tried to convert [r] to [q] )!"},
	    {"y", "q", 0, 0, "Div by zero! (tried to convert [y] to [q] )!"},
	    {"b", "z", 0, 0, "Div by zero! (tried to convert [b] to [z] )!"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(std::string(r.from) + " -> " + r.to);
		// The outputs start at values that no relation yields, so a call that leaves them
		// untouched cannot pass.
		double factor = -99;
		unsigned int kind = 99;
		if (r.error == nullptr) {
			list.relate_units(list.retrieve(r.from), list.retrieve(r.to), factor, kind);
			EXPECT_DOUBLE_EQ(factor, r.factor);
			EXPECT_EQ(kind, r.kind);
		}
		else {
			ARX::Exception ex =
			    thrown([&] { list.relate_units(list.retrieve(r.from), list.retrieve(r.to), factor, kind); });
			EXPECT_STREQ(ex.what(), r.error);
			EXPECT_EQ(ex.location(), "[UnitList::relate_units]");
		}
	}
}

TEST(IntegralQuantity, Units) {
	struct Row {
		const char* unit;
		bool space;
		bool time;
		const char* expected;
	};
	// The unit is taken to its base, and then the divisor by length, area or volume and the
	// divisor by seconds are dropped as requested. For example, g/m2h has base kg/m2s, and its
	// time integral is kg/m2. With both flags false the unit comes back as given.
	const Row rows[] = {
	    {"g/m2h", false, true, "kg/m2"},
	    {"W/m2", true, false, "J/s"},
	    {"kg/m3s", true, true, "kg"},
	    {"kg/ms", true, false, "kg/s"},
	    {"s/s", false, true, "s"},
	    {"1/h", false, true, "1"},
	    {"g/m3", true, false, "kg"},
	    {"m3/m2s", true, true, "m3"},
	    {"W/m2s", false, true, "W/m2"},
	    {"g/m2h", false, false, "g/m2h"},
	    {"log(g/m3)", false, false, "log(g/m3)"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.unit);
		EXPECT_EQ(UnitList::integralQuantity(Unit(r.unit), r.space, r.time).name(), r.expected);
	}
	// If the stripped base has no matching divisor, or the stripped name is not a unit, the call
	// throws, as "l/m2" shows.
	ARX::Exception ex = thrown([] { UnitList::integralQuantity(Unit("m/s2"), false, true); });
	EXPECT_STREQ(ex.what(), "Cannot obtain integral unit for base unit m/s2.");
	EXPECT_EQ(ex.location(), "[UnitList::integralQuantity]");
	ex = thrown([] { UnitList::integralQuantity(Unit("l/m2h"), false, true); });
	EXPECT_STREQ(ex.what(), "Unit 'l/m2' not found.");
	ex = thrown([] { UnitList::integralQuantity(Unit("s2/m2"), true, false); });
	EXPECT_STREQ(ex.what(), "Unit 's2' not found.");
}

TEST(IntegralQuantity, ReplaceInText) {
	// Only the bracketed unit is replaced, and only its time integral is taken, so [W/m2] becomes
	// [J/m2].
	EXPECT_EQ(UnitList::replaceUnitWithIntegralUnit("Flux [g/m2h]"), "Flux [kg/m2]");
	EXPECT_EQ(UnitList::replaceUnitWithIntegralUnit("[W/m2] heat"), "[J/m2] heat");
	for (const char* text : {"Flux g/m2h", "Flux ]g/m2h[", "Flux [g/m2h"}) {
		SCOPED_TRACE(text);
		ARX::Exception ex = thrown([&] { UnitList::replaceUnitWithIntegralUnit(text); });
		EXPECT_EQ(std::string(ex.what()),
		          "Malformed string '" + std::string(text) + "', expected [<unit>] within string.");
		EXPECT_EQ(ex.location(), "[UnitList::replaceUnitWithIntegralUnit]");
	}
	// An unknown unit gives a nested exception whose first entry holds the lookup failure and
	// whose message quotes the whole text.
	ARX::Exception ex = thrown([] { UnitList::replaceUnitWithIntegralUnit("[xyz]"); });
	ASSERT_EQ(ex.entries().size(), 2u);
	EXPECT_EQ(ex.entries().front().what, "Unit 'xyz' not found.");
	EXPECT_STREQ(ex.what(), "Unknown/invalid unit in string '[xyz]', cannot determine time integral unit.");
	EXPECT_EQ(ex.location(), "[UnitList::replaceUnitWithIntegralUnit]");
}

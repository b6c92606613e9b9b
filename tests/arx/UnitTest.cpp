/*
 * Pins down the built-in unit table behind ARX::Unit and UnitList::instance(): every name, its
 * identifier, its group and chosen definitions, plus lookup, enumeration, streaming and relation
 * calls. EXPECTED_GROUPS lists the groups in table order. Identifiers run consecutively through
 * it, so each group starts at the identifier of its base unit, and inserting a unit would shift
 * every later one.
 */
#include <gtest/gtest.h>

#include "tests/support/Thrown.h"

#include <sstream>
#include <string>
#include <vector>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/Unit.h"
#include "arx/UnitList.h"

using ARX::Unit;
using ARX::UnitData;
using ARX::UnitList;

namespace {

using testing_support::thrown;

// A group holds its first identifier, which belongs to its base unit, followed by all its names in
// table order.
struct Group {
	unsigned int firstId;
	std::vector<std::string> names;
};

// Every group of the built-in table with the identifier of its base unit,
// kept apart from the table text on purpose.
const std::vector<Group> EXPECTED_GROUPS = {
    {0, {"undefined"}},
    {1, {"m", "mm", "cm", "dm"}},
    {5, {"m2", "mm2", "cm2", "dm2"}},
    {9, {"m3", "mm3", "cm3", "dm3"}},
    {13, {"s", "min", "h", "d", "a", "sqrt(s)", "sqrt(h)", "ms"}},
    {21, {"s/s", "min/s", "h/s", "d/s", "a/s"}},
    {26, {"m/s", "cm/s", "cm/h", "cm/d"}},
    {30, {"m2/s", "cm2/s", "m2/h", "cm2/h"}},
    {34, {"m/s2"}},
    {35, {"s/m", "kg/m2sPa"}},
    {37, {"s2/m2"}},
    {38, {"kg", "g", "mg"}},
    {41, {"kg/ms"}},
    {42, {"kg/s", "kg/h", "kg/d", "g/s", "g/h", "g/d", "g/a", "mg/s", "µg/s"}},
    {51, {"kg/m2", "kg/dm2", "g/dm2", "g/cm2", "mg/m2"}},
    {56, {"kg/m2s", "g/m2s", "g/m2h", "g/m2d", "kg/m2h", "mg/m2s", "µg/m2s", "mg/m2h", "µg/m2h"}},
    {65,
     {"kg/m3", "kg/dm3", "g/dm3", "g/cm3", "g/m3", "mg/m3", "µg/m3", "log(kg/m3)", "log(g/m3)", "log(mg/m3)",
      "log(µg/m3)"}},
    {76, {"kg/m3s", "g/m3s", "g/m3h", "kg/m3h", "mg/m3s", "µg/m3s", "mg/m3h", "µg/m3h"}},
    {84, {"kg/m", "g/m", "g/mm", "kg/mm"}},
    {88, {"kg/kg", "g/kg", "mg/kg"}},
    {91, {"J", "kJ", "MJ", "MWh", "kWh", "Wh"}},
    {97, {"J/m2", "kJ/m2", "MJ/m2", "GJ/m2", "J/dm2", "J/cm2", "kWh/m2"}},
    {104, {"J/m3", "Ws/m3", "kJ/m3", "MJ/m3", "GJ/m3", "J/dm3", "J/cm3", "kWh/m3"}},
    {112,
     {"J/m3s", "kJ/m3s", "MJ/m3s", "J/dm3s", "J/cm3s", "J/m3h", "W/m3", "kW/m3", "MW/m3", "W/dm3", "W/cm3",
      "W/mm3"}},
    {124, {"J/m3K", "kJ/m3K"}},
    {126, {"J/s", "J/h", "J/d", "kJ/d", "W", "kW", "MW", "Nm/s"}},
    {134, {"J/kg", "kJ/kg"}},
    {136, {"J/kgK", "kJ/kgK", "Ws/kgK", "J/gK", "Ws/gK"}},
    {141, {"J/K", "kJ/K"}},
    {143, {"J/m2s", "W/m2", "kW/m2", "MW/m2", "W/dm2", "W/cm2"}},
    {149, {"W/mK", "kW/mK"}},
    {151, {"W/m2K"}},
    {152, {"W/m2K2"}},
    {153, {"W/mK2"}},
    {154, {"l/m2s", "l/m2h", "l/m2d", "mm/d", "mm/h"}},
    {159, {"l/m3s", "l/m3h"}},
    {161, {"m3/m2s", "m3/m2h", "dm3/m2s", "dm3/m2h"}},
    {165, {"m3/m2sPa", "m3/m2hPa"}},
    {167, {"m3/s", "m3/h", "dm3/s", "dm3/h"}},
    {171, {"m3/m3", "Vol%"}},
    {173, {"m3/m3d", "Vol%/d"}},
    {175, {"---", "%", "1", "1/10", "1/8"}},
    {180, {"---/d", "%/d"}},
    {182, {"K", "C"}},
    {184, {"1/K"}},
    {185, {"K/m"}},
    {186, {"m2s/kg"}},
    {187, {"Pa", "hPa", "kPa", "Bar", "PSI", "Torr"}},
    {193, {"1/Pa"}},
    {194, {"Pa/m", "kPa/m"}},
    {196, {"Lux", "kLux"}},
    {198, {"Rad", "Deg"}},
    {200, {"m2/kg"}},
    {201, {"m2K/W"}},
    {202, {"1/m", "1/cm"}},
    {204, {"logcm"}},
    {205, {"logm"}},
    {206, {"logPa"}},
    {207, {"K/Pa"}},
    {208, {"mol/kg", "mol/g"}},
    {210, {"kg/mol", "g/mol"}},
    {212, {"J/mol", "kJ/mol"}},
    {214, {"kg/m2s05", "kg/m2h05"}},
    {216, {"1/logcm"}},
    {217, {"mol/m3", "mol/ltr", "mol/dm3", "mol/cm3"}},
    {221, {"mol", "mmol"}},
    {223, {"-"}},
    {224, {"mm/m"}},
    {225, {"m3m/m3m", "m3mm/m3m"}},
    {227, {"kg/m3sK", "g/m3sK", "g/m3hK", "kg/m3hK", "mg/m3sK", "µg/m3sK", "mg/m3hK", "µg/m3hK"}},
    {235, {"1/s", "1/min", "1/h"}},
    {238, {"W/m2s", "W/m2h", "kW/m2s", "MW/m2s", "W/dm2s", "W/cm2s"}},
    {244, {"Person/m2"}},
    {245, {"W/Person", "kW/Person"}},
    {247, {"W/K"}},
    {248, {"kWh/m2a"}},
    {249, {"kWh/a"}},
    {250, {"m2/m3"}},
    {251, {"Kh"}},
};

} // namespace

TEST(UnitTable, NamesIdentifiersAndGroupsOfAllUnits) {
	unsigned int id = 0;
	// Lookup is checked both ways, identifier to name and name to identifier, and each unit's base
	// must be the first identifier of its group. The final count of 252 covers identifiers 0 to
	// 251.
	for (const Group& g : EXPECTED_GROUPS) {
		ASSERT_EQ(g.firstId, id) << g.names[0];
		for (const std::string& name : g.names) {
			SCOPED_TRACE(name);
			const Unit u(id);
			EXPECT_EQ(u.name(), name);
			EXPECT_EQ(Unit(name).id(), id);
			EXPECT_EQ(u.base_id(), g.firstId);
			++id;
		}
	}
	EXPECT_EQ(id, 252u);
	// mm/mK (1000 mm/mK = 1 1/K) follows the original table, so no earlier identifier moves
	EXPECT_EQ(UnitList::instance().size(), 253u);
	const Unit mmPerMK("mm/mK");
	EXPECT_EQ(mmPerMK.id(), 252u);
	EXPECT_EQ(mmPerMK.base_id(), Unit("1/K").id());
	double v = 2e-5;
	UnitList::instance().convert(Unit("1/K"), mmPerMK, v);
	EXPECT_DOUBLE_EQ(v, 0.02);
}

TEST(UnitTable, Definitions) {
	struct Row {
		const char* name;
		double factor;
		unsigned int op;
	};
	// Factors are compared exactly as stored. C is defined by subtracting 273.15, '*' and '/'
	// scale against the base, and the sqrt and log units carry factor 0 with OP_SPECIAL.
	const Row rows[] = {
	    {"undefined", 1, UnitData::OP_NONE},      {"m", 1, UnitData::OP_NONE},
	    {"mm", 1e3, UnitData::OP_MULTIPLY},       {"min", 60, UnitData::OP_DIVIDE},
	    {"C", 273.15, UnitData::OP_SUBTRACT},     {"sqrt(h)", 0, UnitData::OP_SPECIAL},
	    {"log(µg/m3)", 0, UnitData::OP_SPECIAL},  {"g/a", 31536e6, UnitData::OP_MULTIPLY},
	    {"g/m2d", 86.4e6, UnitData::OP_MULTIPLY}, {"PSI", 0.000145038, UnitData::OP_MULTIPLY},
	    {"MW/m2s", 1e6, UnitData::OP_DIVIDE},     {"W/m2h", 3600, UnitData::OP_MULTIPLY},
	    {"Deg", 57.2958, UnitData::OP_MULTIPLY},  {"Kh", 1, UnitData::OP_NONE},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		const UnitData* d = UnitList::instance().retrieve(r.name);
		ASSERT_NE(d, nullptr);
		EXPECT_EQ(d->m_factor, r.factor);
		EXPECT_EQ(d->m_operation, r.op);
	}
}

TEST(UnitTable, TextIsAsciiExceptMicroSign) {
	// The text must end with the semicolon that closes the last group. Every byte must be
	// printable ASCII except the tested two-byte pair, which is skipped as one character.
	const std::string text(ARX::DEFAULT_UNITS);
	EXPECT_EQ(text.back(), ';');
	for (std::size_t i = 0; i < text.size(); ++i) {
		const unsigned char c = static_cast<unsigned char>(text[i]);
		if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xB5)
			++i;
		else
			ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << i;
	}
}

TEST(UnitTable, LastUnitAndIndexOutOfRange) {
	EXPECT_EQ(Unit(251).name(), "Kh");
	EXPECT_EQ(Unit(252).name(), "mm/mK");
	// Valid indexes run from 0 to 252. Each failing call names its own location, and a failed set
	// keeps the old identifier.
	ARX::Exception ex = thrown([] { Unit u(253); });
	EXPECT_STREQ(ex.what(), "Unit index 253 out of range 0..252.");
	EXPECT_EQ(ex.location(), "[Unit::Unit]");
	Unit u;
	ex = thrown([&] { u.set(253); });
	EXPECT_EQ(ex.location(), "[Unit::set]");
	EXPECT_EQ(u.id(), 0u);
	ex = thrown([] { UnitList::instance().retrieve(253u); });
	EXPECT_STREQ(ex.what(), "[UnitList::retrieve]  Unit index 253 out of range 0..252!");
	EXPECT_EQ(ex.location(), "[UnitList::retrieve]");
}

TEST(UnitTable, NamesMatchExactly) {
	// Names match byte for byte, with no case folding or trimming, and a similar-looking letter in
	// another encoding is a different name. A failed set keeps the old unit.
	EXPECT_NE(UnitList::instance().retrieve("kg"), nullptr);
	EXPECT_EQ(UnitList::instance().retrieve("KG"), nullptr);
	EXPECT_EQ(UnitList::instance().retrieve("kg "), nullptr);
	EXPECT_EQ(Unit("\xC2\xB5g/m3").id(), 71u);
	// Greek small letter mu looks the same but is another character
	EXPECT_EQ(UnitList::instance().retrieve("\xCE\xBCg/m3"), nullptr);
	EXPECT_EQ(Unit("-").id(), 223u);
	EXPECT_EQ(Unit("---").id(), 175u);
	ARX::Exception ex = thrown([] { Unit u("furlong"); });
	EXPECT_STREQ(ex.what(), "Unit 'furlong' not found.");
	EXPECT_EQ(ex.location(), "[Unit::Unit]");
	Unit u(Unit("m"));
	ex = thrown([&] { u.set("KG"); });
	EXPECT_EQ(ex.location(), "[Unit::set]");
	EXPECT_EQ(u.name(), "m");
}

TEST(UnitTable, Enumerations) {
	const UnitList& list = UnitList::instance();
	std::vector<Unit> units;
	// "undefined" is left out, so 252 of the 253 entries are listed, starting with "m".
	list.all_units(units);
	EXPECT_EQ(units.size(), 252u); // every unit but "undefined"
	EXPECT_EQ(units.front().name(), "m");
	// base_units is not const, hence the cast. It yields one unit per group, 79 in all, from
	// "undefined" to "Kh".
	ASSERT_TRUE(const_cast<UnitList&>(list).base_units(units));
	EXPECT_EQ(units.size(), 79u);
	EXPECT_EQ(units.front().name(), "undefined");
	EXPECT_EQ(units.back().name(), "Kh");

	// The list holds the group of the given unit, and with true the unit itself is left out. For
	// "undefined", alone in its group, nothing remains and the call returns false.
	EXPECT_TRUE(list.convertible_units(units, Unit("K"), false));
	ASSERT_EQ(units.size(), 2u);
	EXPECT_EQ(units[0].name(), "K");
	EXPECT_EQ(units[1].name(), "C");
	EXPECT_TRUE(list.convertible_units(units, Unit("K"), true));
	ASSERT_EQ(units.size(), 1u);
	EXPECT_EQ(units[0].name(), "C");
	EXPECT_FALSE(list.convertible_units(units, Unit(0), true));
	EXPECT_TRUE(units.empty());
	// mm/mK sits at the end of the table but still joins the group of 1/K.
	list.convertible_units(units, Unit("1/K"), false);
	ASSERT_EQ(units.size(), 2u);
	EXPECT_EQ(units[1].name(), "mm/mK");
	list.convertible_units(units, Unit("---"), true);
	ASSERT_EQ(units.size(), 4u);
	EXPECT_EQ(units[0].name(), "%");
	EXPECT_EQ(units[3].name(), "1/8");
}

TEST(UnitTable, SpecialUnitsBelongToTheirGroups) {
	// The special units share the groups of s and kg/m3, so their conversions pass through those
	// base units.
	for (const char* n : {"sqrt(s)", "sqrt(h)"}) {
		SCOPED_TRACE(n);
		EXPECT_EQ(Unit(n).base_id(), Unit("s").id());
	}
	for (const char* n : {"log(kg/m3)", "log(g/m3)", "log(mg/m3)", "log(µg/m3)"}) {
		SCOPED_TRACE(n);
		EXPECT_EQ(Unit(n).base_id(), Unit("kg/m3").id());
	}
	EXPECT_EQ(Unit("C").base_id(), 182u);
}

TEST(Unit, StreamsAndFormatString) {
	std::ostringstream out;
	out << Unit("W/mK");
	EXPECT_EQ(out.str(), "W/mK");
	EXPECT_EQ(ARX::FormatString("in %1!").arg(Unit("kg/m3")).str(), "in kg/m3!");

	// Each extraction skips leading blanks and reads one name. At the end of the stream the unit
	// stays as it was, and an unknown name throws without changing it.
	std::istringstream in("  kPa mm");
	Unit u;
	in >> u;
	EXPECT_EQ(u.name(), "kPa");
	in >> u;
	EXPECT_EQ(u.name(), "mm");
	in >> u; // nothing left: unchanged
	EXPECT_EQ(u.name(), "mm");
	std::istringstream bad("xyz");
	ARX::Exception ex = thrown([&] { bad >> u; });
	EXPECT_STREQ(ex.what(), "Unit 'xyz' not found.");
	EXPECT_EQ(u.name(), "mm");
}

TEST(Unit, RelateTo) {
	double factor = 0;
	unsigned int kind = 0;
	// The target may be a Unit, a name or an identifier. A unit related to itself gives factor 1
	// with multiplication, K to C adds -273.15, h to s multiplies by 3600, and a square-root
	// target reports only OP_SPECIAL.
	Unit("mm").relate_to(Unit("mm"), factor, kind);
	EXPECT_EQ(factor, 1);
	EXPECT_EQ(kind, UnitData::OP_MULTIPLY);
	Unit("K").relate_to("C", factor, kind);
	EXPECT_DOUBLE_EQ(factor, -273.15);
	EXPECT_EQ(kind, UnitData::OP_ADD);
	Unit("h").relate_to(Unit("s").id(), factor, kind);
	EXPECT_DOUBLE_EQ(factor, 3600);
	EXPECT_EQ(kind, UnitData::OP_MULTIPLY);
	Unit("s").relate_to("sqrt(h)", factor, kind);
	EXPECT_EQ(kind, UnitData::OP_SPECIAL);
	ARX::Exception ex = thrown([&] { Unit("m").relate_to("nounit", factor, kind); });
	EXPECT_STREQ(ex.what(), "Unit 'nounit' not found.");
	ex = thrown([&] { Unit("m").relate_to("s", factor, kind); });
	EXPECT_STREQ(ex.what(), "Can't relate unit [m] to [s]!");
}

/*
 * Checks ARX::Parameter, which holds a name, a value in the base unit of its unit group, and the
 * input/output unit it writes in. It covers formatting, setting from text with error reporting,
 * and conversions that throw. The binary form is a 32-bit name length, the name, an 8-byte double
 * and a 4-byte unit id. Range tests include NaN on either side. Across set, read and readBinary,
 * failing calls leave name, value and unit as they were, except where an exception escapes after
 * partial reading.
 */
#include <gtest/gtest.h>

#include "tests/support/Thrown.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

#include "arx/Exception.h"
#include "arx/Parameter.h"
#include "arx/Unit.h"

using ARX::Parameter;
using ARX::Unit;

namespace {

using testing_support::thrown;

// Compares the three fields that set and readBinary change, so a failed call can be shown to
// change nothing.
void expect_same(const Parameter& a, const Parameter& b) {
	EXPECT_EQ(a.name, b.name);
	EXPECT_EQ(a.value, b.value);
	EXPECT_EQ(a.IO_unit, b.IO_unit);
}

} // namespace

TEST(Parameter, HoldsBaseUnitWritesInputUnit) {
	const Parameter p("T", 20, Unit("C"));
	// 20 C is kept as 293.15 K and converted back on demand.
	EXPECT_DOUBLE_EQ(p.value, 293.15);
	EXPECT_DOUBLE_EQ(p.get_value(Unit("C")), 20);
	EXPECT_EQ(p.unit().name(), "K");
	EXPECT_EQ(p.IO_unit.name(), "C");
	std::ostringstream out;
	p.write(out, 2, 10, true);
	// Indent 2, then the name padded to width 10, then " = ", the value and the input unit.
	EXPECT_EQ(out.str(), "  T          = 20 C\n");
	EXPECT_EQ(p.toString(), "T = 20 C");
	EXPECT_EQ(p.toString(true), "20 C");
	EXPECT_EQ(p.toString(Unit("K"), false), "T = 293.15 K");

	std::ostringstream noName;
	p.write(noName, 1, 10, false);
	EXPECT_EQ(noName.str(), " 20 C\n");
	std::ostringstream longName;
	Parameter("LAMBDA", 1.6, "W/mK").write(longName, 0, 3, true);
	// A name longer than the width is written whole, not cut.
	EXPECT_EQ(longName.str(), "LAMBDA = 1.6 W/mK\n");

	const Parameter byName("D", 5, "mm");
	EXPECT_DOUBLE_EQ(byName.value, 0.005);
	// An unknown unit name throws at construction.
	EXPECT_STREQ(thrown([] { Parameter("D", 5, "furlong"); }).what(), "Unit 'furlong' not found.");
}

TEST(Parameter, ClearedAndUndefined) {
	Parameter p("X", 3, "m");
	p.clear();
	EXPECT_TRUE(p.name.empty());
	EXPECT_EQ(p.value, 0);
	EXPECT_EQ(p.IO_unit.id(), 0u);
	// A cleared parameter has unit id 0, which is written as "undefined".
	EXPECT_EQ(p.toString(false), " = 0 undefined");
	EXPECT_EQ(p.toString(true), "0 undefined");
	// With an undefined unit the default is returned.
	EXPECT_EQ(p.get_value_or_default(Unit("m"), 7), 7);
	p.set("N", 4.5);
	EXPECT_EQ(p.value, 4.5);
	EXPECT_EQ(p.IO_unit.id(), 0u);
	// Unit id 0 stores the value as given, with no conversion.
	EXPECT_EQ(Parameter("U", 9, Unit(0)).value, 9);
}

TEST(Parameter, SetFromText) {
	Parameter p;
	std::string err;
	EXPECT_TRUE(p.set("LAMBDA", "1.5 W/mK", &err));
	EXPECT_EQ(p.name, "LAMBDA");
	EXPECT_EQ(p.value, 1.5);
	EXPECT_EQ(p.IO_unit.name(), "W/mK");

	p = Parameter("RHO", 2000, "kg/m3");
	const Parameter before = p;
	// 1e308 years are beyond any number of seconds, 1e999 beyond any number
	for (const char* text : {"1.5", "abc m", "", "  ", "1e308 a", "1e999 s", "nan s"}) {
		SCOPED_TRACE(text);
		err.clear();
		EXPECT_FALSE(p.set("LAMBDA", text, &err));
		EXPECT_EQ(err, "Error reading parameter from string '" + std::string(text) + "'.");
		expect_same(p, before); // a failed set changes nothing
	}
	// A null error pointer is allowed; set still returns false.
	EXPECT_FALSE(p.set("LAMBDA", "1.5", nullptr));
	// An unknown unit throws even though an error string is given.
	ARX::Exception ex = thrown([&] { p.set("LAMBDA", "1.5 furlong", &err); });
	EXPECT_STREQ(ex.what(), "Unit 'furlong' not found.");
	expect_same(p, before);
	// a decimal comma leaves its decimals where the unit stands
	for (const auto& [text, unit] : {std::pair<const char*, const char*>{"0,6 W/mK", ",6"}, {"0,6W/mK", ",6W/mK"}}) {
		SCOPED_TRACE(text);
		const std::string written = text; // a structured binding cannot be captured
		ex = thrown([&] { p.set("LAMBDA", written, &err); });
		EXPECT_EQ(std::string(ex.what()), "Unit '" + std::string(unit) + "' not found.");
		expect_same(p, before);
	}
	// as users write them: with and without a blank before the unit, in
	// exponent form; what follows the unit is not looked at here (the
	// keyword readers refuse it)
	for (const auto& [text, base] : {std::pair<const char*, double>{"1.5W/mK", 1.5},
	                                 {" 1.5  W/mK ", 1.5},
	                                 {"1.5e-3 W/mK", 1.5e-3},
	                                 {"15E-1W/mK", 1.5},
	                                 {"1.5 W/mK 2", 1.5}}) {
		SCOPED_TRACE(text);
		// A unit glued to the number and a word after the unit are both accepted.
		EXPECT_TRUE(p.set("LAMBDA", text, &err)) << err;
		EXPECT_DOUBLE_EQ(p.value, base);
		EXPECT_EQ(p.IO_unit.name(), "W/mK");
	}
}

TEST(Parameter, FailedConversionLeavesParameterUnchanged) {
	// only the special units can fail inside their own group
	Parameter p("TIME", 4, "h");
	const Parameter before = p;
	std::string err;
	// Converting 60 into log(kg/m3) fails inside its own group. set returns false with the power
	// function's message and keeps the old state.
	EXPECT_FALSE(p.set("OTHER", 60, Unit("log(kg/m3)"), &err));
	EXPECT_EQ(err, "Exponent too large in power function, exponent = 60");
	expect_same(p, before);
	EXPECT_TRUE(p.set(2, Unit("sqrt(h)"), &err));
	// 2 in sqrt(h) is 4 h, 14400 s; set without a name keeps the name "TIME".
	EXPECT_DOUBLE_EQ(p.value, 14400);
	EXPECT_EQ(p.name, "TIME");
}

TEST(Parameter, GetValueIntoOtherGroupThrows) {
	const Parameter p("L", 2, "m");
	ARX::Exception ex = thrown([&] { p.get_value(Unit("s")); });
	// The error nests two entries: the unit conversion message first, then the outer message
	// naming the parameter.
	ASSERT_EQ(ex.entries().size(), 2u);
	EXPECT_EQ(ex.entries().front().what, "Can't relate unit [m] to [s]!");
	EXPECT_STREQ(ex.what(), "Error converting unit in parameter 'L'.");
	EXPECT_EQ(ex.location(), "[Parameter::get_value]");
	// Within the same group the conversion works: 2 m is 200 cm.
	EXPECT_DOUBLE_EQ(p.get_value(Unit("cm")), 200);
	EXPECT_DOUBLE_EQ(p.get_value_or_default(Unit("mm"), 7), 2000);
}

TEST(Parameter, ReadText) {
	Parameter p;
	std::istringstream in("KLEFF = 3.5 g/m2h\n 20 C");
	// With false, read takes "NAME = value unit"; with true it takes only value and unit and keeps
	// the name.
	p.read(in, false);
	EXPECT_EQ(p.name, "KLEFF");
	EXPECT_EQ(p.IO_unit.name(), "g/m2h");
	// 3.5 g/m2h is 3.5e-3 kg per 3600 s, that is 3.5/3.6e6 in base units.
	EXPECT_NEAR(p.value, 3.5 / 3.6e6, 1e-20);
	p.read(in, true);
	EXPECT_EQ(p.name, "KLEFF");
	EXPECT_DOUBLE_EQ(p.value, 293.15);

	std::istringstream broken("A = x m");
	ARX::Exception ex = thrown([&] { p.read(broken, false); });
	EXPECT_STREQ(ex.what(), "Error reading parameter.");
	EXPECT_EQ(ex.location(), "[Parameter::read]");
	std::istringstream unknown("A = 1 furlong");
	EXPECT_STREQ(thrown([&] { p.read(unknown, false); }).what(), "Unit 'furlong' not found.");
	std::istringstream bad("A = 60 log(kg/m3)");
	ex = thrown([&] { p.read(bad, false); });
	// A conversion error keeps its own message but is reported from Parameter::read.
	EXPECT_STREQ(ex.what(), "Exponent too large in power function, exponent = 60");
	EXPECT_EQ(ex.location(), "[Parameter::read]");
	// None of the failed reads changed the name.
	EXPECT_EQ(p.name, "KLEFF");
}

TEST(Parameter, BinaryForm) {
	const Parameter p("RHO", 2.5, "g/cm3");
	std::ostringstream out;
	p.writeBinary(out);
	const std::string bytes = out.str();
	// 4-byte length 3, the name "RHO", an 8-byte value and a 4-byte unit id make 19 bytes.
	ASSERT_EQ(bytes.size(), 4u + 3 + 8 + 4);
	EXPECT_EQ(bytes.substr(0, 7), std::string("\x03\x00\x00\x00RHO", 7));
	Parameter q;
	std::istringstream in(bytes);
	q.readBinary(in);
	expect_same(q, p);
	EXPECT_EQ(q.toString(), "RHO = 2.5 g/cm3");

	std::ostringstream unnamed;
	Parameter("", 1.25, "m").writeBinary(unnamed);
	const std::string u = unnamed.str();
	// An empty name still writes its 4-byte zero length: 4 + 8 + 4 = 16 bytes.
	ASSERT_EQ(u.size(), 16u);
	EXPECT_EQ(u.substr(0, 4), std::string(4, '\0'));
	double v;
	// The bytes are copied into host types, so this assumes the writer used the host's layout.
	std::memcpy(&v, u.data() + 4, 8);
	EXPECT_EQ(v, 1.25);
	unsigned int id;
	std::memcpy(&id, u.data() + 12, 4);
	EXPECT_EQ(id, Unit("m").id());
	std::istringstream unnamedIn(u);
	q.readBinary(unnamedIn);
	EXPECT_TRUE(q.name.empty());
	EXPECT_EQ(q.value, 1.25);
}

TEST(Parameter, BinaryFormErrors) {
	const Parameter before("KEEP", 1, "m");
	struct Row {
		std::string bytes;
		const char* text;
	};
	// The rows are: an unreadable name size, a length of 0x00012710 = 75536 over the 10000 limit,
	// a name cut short, and a unit index of 255 beyond 252. The last row is a value cut to 4 bytes
	// with no unit.
	const Row rows[] = {
	    {std::string("\xff\xff\xff\xff", 4), "Error reading name size."},
	    {std::string("\x10\x27\x01\x00", 4), "Name size 75536 exceeds the limit of 10000 bytes."},
	    {std::string("\x05\x00\x00\x00"
	                 "ab",
	                 6),
	     "Error reading from input stream!"},
	    {std::string("\x00\x00\x00\x00"
	                 "12345678"
	                 "\xff\x00\x00\x00",
	                 16),
	     "Unit index 255 out of range 0..252."},
	    {std::string("\x00\x00\x00\x00"
	                 "1234",
	                 8),
	     "Error reading from input stream!"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		Parameter p = before;
		std::istringstream in(r.bytes);
		EXPECT_STREQ(thrown([&] { p.readBinary(in); }).what(), r.text);
		// Whatever the failure, the parameter keeps all three fields.
		expect_same(p, before);
	}
}

TEST(Parameter, Test) {
	const Parameter five("X", 5, "m");
	const Parameter limit("X", 500, "cm");
	// The comparison converts units: 5 m equals 500 cm, so both inclusive tests pass.
	EXPECT_NO_THROW(five.test(limit, Parameter::GREATER_OR_EQUAL));
	EXPECT_NO_THROW(five.test(limit, Parameter::LESS_OR_EQUAL));
	ARX::Exception ex = thrown([&] { five.test(limit, Parameter::GREATER); });
	// The message gives the limit in its own input unit.
	EXPECT_STREQ(ex.what(), "Parameter 'X' out of range (must be > 500 cm).");
	EXPECT_EQ(ex.location(), "[Parameter::test]");
	EXPECT_STREQ(thrown([&] { five.test(limit, Parameter::LESS); }).what(),
	             "Parameter 'X' out of range (must be < 500 cm).");
	// An operator value outside the named ones checks nothing and does not throw.
	EXPECT_NO_THROW(five.test(limit, static_cast<Parameter::oper_t>(7)));

	// NaN is out of every range, on either side
	const double nan = std::numeric_limits<double>::quiet_NaN();
	const Parameter nanValue("X", nan, "m");
	const Parameter nanLimit("X", nan, "m");
	for (Parameter::oper_t op :
	     {Parameter::LESS, Parameter::LESS_OR_EQUAL, Parameter::GREATER_OR_EQUAL, Parameter::GREATER}) {
		SCOPED_TRACE(op);
		EXPECT_THROW(nanValue.test(limit, op), ARX::Exception);
		EXPECT_THROW(five.test(nanLimit, op), ARX::Exception);
		EXPECT_THROW(nanValue.checkIfValueIsLowerBound(nanLimit, true), ARX::Exception);
		EXPECT_THROW(nanValue.checkIfValueIsUpperBound(limit, true), ARX::Exception);
	}
	// A NaN limit is written as "1.#QNAN".
	EXPECT_STREQ(thrown([&] { five.test(nanLimit, Parameter::LESS); }).what(),
	             "Parameter 'X' out of range (must be < 1.#QNAN m).");
}

TEST(Parameter, BoundChecks) {
	const Parameter five("X", 5, "m");
	const Parameter limit("X", 5, "m");
	// The lower-bound check requires value < limit, or value <= limit when the flag is true. Its
	// message and location are those of test.
	ARX::Exception ex = thrown([&] { five.checkIfValueIsLowerBound(limit, false); });
	EXPECT_STREQ(ex.what(), "Parameter 'X' out of range (must be < 5 m).");
	EXPECT_EQ(ex.location(), "[Parameter::test]");
	EXPECT_NO_THROW(five.checkIfValueIsLowerBound(limit, true));
	EXPECT_NO_THROW(five.checkIfValueIsUpperBound(limit, true));
	EXPECT_STREQ(thrown([&] { five.checkIfValueIsUpperBound(limit, false); }).what(),
	             "Parameter 'X' out of range (must be > 5 m).");
	// 5 m is above 4999 mm = 4.999 m, so the strict upper check passes.
	EXPECT_NO_THROW(five.checkIfValueIsUpperBound(Parameter("X", 4999, "mm"), false));

	// A limit whose unit cannot be related throws with the bound check's own location.
	ex = thrown([&] { five.checkIfValueIsLowerBound(Parameter("X", 5, "s"), true); });
	EXPECT_STREQ(ex.what(), "Invalid or unrecognized unit in parameter 'X' (must be convertible into s)");
	EXPECT_EQ(ex.location(), "[Parameter::checkIfValueIsLowerBound]");
	ex = thrown([&] { Parameter().checkIfValueIsUpperBound(limit, true); });
	// A parameter whose name is empty, or differs from the limit's name as with "Y", is reported
	// as missing, using the limit's name.
	EXPECT_STREQ(ex.what(), "X is required");
	EXPECT_EQ(ex.location(), "[Parameter::checkIfValueIsUpperBound]");
	EXPECT_STREQ(thrown([&] { Parameter("Y", 5, "m").checkIfValueIsLowerBound(limit, true); }).what(),
	             "X is required");
}

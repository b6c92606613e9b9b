/*
 * Checks UnitVector's text reading and writing with conversion to and from base units, unit
 * conversion including log and sqrt forms, comparison, set and clear, and the binary round trip.
 * The helper vec fills the public m_data and m_unit fields directly, so each test starts from
 * known base-unit values without going through read. expect_values compares element by element
 * with a relative tolerance. Each error test checks the exception text and location, and also what
 * data and unit the vector still holds after the failure.
 */
#include <gtest/gtest.h>

#include "tests/support/Thrown.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/InputOutput.h"
#include "arx/UnitVector.h"
#include "tests/support/CaptureMessages.h"

using ARX::Unit;
using ARX::UnitVector;

namespace {

using testing_support::thrown;

// No conversion happens here, so the values count as already being in the base unit of the given
// unit; WriteInItsUnit relies on this.
UnitVector vec(const std::vector<double>& values, const char* unit) {
	UnitVector v;
	v.m_data = values;
	v.m_unit = Unit(unit);
	return v;
}

// ASSERT stops on a size mismatch before any indexing. The tolerance scales with the expected
// value, so an expected 0 needs an exact 0, as the -50 and 0 results of the log test do.
void expect_values(const std::vector<double>& actual, const std::vector<double>& expected) {
	ASSERT_EQ(actual.size(), expected.size());
	for (std::size_t i = 0; i < actual.size(); ++i)
		EXPECT_NEAR(actual[i], expected[i], 1e-12 * std::fabs(expected[i])) << "at " << i;
}

} // namespace

TEST(UnitVector, ReadConvertsToBaseUnitAndWritesBack) {
	UnitVector v;
	// With true, the text's unit converts the numbers to the base unit: 0.1 mm is stored as
	// 0.0001, and m_unit becomes m, not mm.
	v.read("0.1 0.2 0.3 mm", true);
	expect_values(v.m_data, {0.0001, 0.0002, 0.0003});
	EXPECT_EQ(v.m_unit.name(), "m");
	EXPECT_EQ(v.toString(true), "0.0001 0.0002 0.0003 m");
	EXPECT_EQ(v.toString(false), "0.0001 0.0002 0.0003 ");

	// With false, the numbers stay as written and the unit id is 0, so the mm in the text is
	// dropped.
	v.read("0.1 0.2 0.3 mm", false);
	expect_values(v.m_data, {0.1, 0.2, 0.3});
	EXPECT_EQ(v.m_unit.id(), 0u);

	// 20 C is stored as 293.15 K, an offset conversion rather than a pure factor.
	v.read("20 C", true);
	expect_values(v.m_data, {293.15});
	EXPECT_EQ(v.m_unit.name(), "K");
	v.read("1\t2\n3", true); // no unit: the previous one stays
	expect_values(v.m_data, {1, 2, 3});
	EXPECT_EQ(v.m_unit.name(), "K");
	// Only the first word after the numbers is read as the unit; the words after it are ignored.
	v.read("4 5 kg/m3 trailing words", true);
	EXPECT_EQ(v.m_unit.name(), "kg/m3");
}

TEST(UnitVector, WriteInItsUnit) {
	// values are held in the base unit and written in m_unit
	UnitVector v = vec({0.0001, 0.0002, 0.0003}, "m");
	// Changing only m_unit makes the writer convert the stored base values, so 0.0001 m is written
	// as 0.1 mm.
	v.m_unit = Unit("mm");
	EXPECT_EQ(v.toString(true), "0.1 0.2 0.3 mm");
	std::ostringstream out;
	// The width argument 3 shows up as three leading spaces.
	vec({0.01, 0.02, 0.5}, "m").write(out, 3, true);
	EXPECT_EQ(out.str(), "   0.01 0.02 0.5 m");
	// An empty vector writes only the unit name. Without the unit, every value is still followed
	// by a space.
	EXPECT_EQ(vec({}, "kg").toString(true), "kg");
	EXPECT_EQ(vec({1e-5}, "m").toString(false), "1e-05 ");
}

TEST(UnitVector, WriteFailureIsReported) {
	// Collects the messages logged during the test, so the error logged before the exception can
	// be checked.
	testing_support::CaptureMessages capture;
	// -1 s has no square root in sqrt(s)
	UnitVector v = vec({-1}, "s");
	v.m_unit = Unit("sqrt(s)");
	// The conversion failure is logged once at verbosity 1 under the writer's location, then
	// thrown as a generic write error.
	ARX::Exception ex = thrown([&] { v.toString(true); });
	EXPECT_STREQ(ex.what(), "Error writing unit vector!");
	EXPECT_EQ(ex.location(), "[UnitVector::write]");
	ASSERT_EQ(capture.ofType(ARX::MSG_ERROR).size(), 1u);
	EXPECT_EQ(capture.ofType(ARX::MSG_ERROR)[0].text, "Conversion error (square-root of negative number)!");
	EXPECT_EQ(capture.ofType(ARX::MSG_ERROR)[0].location, "[UnitVector::write]");
	EXPECT_EQ(capture.ofType(ARX::MSG_ERROR)[0].verbosityLevel, 1);
}

TEST(UnitVector, ReadErrors) {
	UnitVector v = vec({7}, "s");
	// Empty text, blank text and text that starts with a unit all fail the same way. The data is
	// cleared, but the unit keeps its previous value s.
	for (const char* text : {"", "   ", "mm 1 2"}) {
		SCOPED_TRACE(text);
		ARX::Exception ex = thrown([&] { v.read(text, true); });
		EXPECT_STREQ(ex.what(), "Error reading vector data. String was empty or did not contain any values "
		                        "(started with string or similar)!");
		EXPECT_EQ(ex.location(), "[UnitVector::read]");
		EXPECT_TRUE(v.m_data.empty());
		EXPECT_EQ(v.m_unit.name(), "s");
	}
	// An unknown unit word fails after the numbers were stored, so m_data holds 1 and 2 while the
	// unit stays s.
	ARX::Exception ex = thrown([&] { v.read("1 2 xyz", true); });
	EXPECT_STREQ(ex.what(), "Invalid vector unit 'xyz'!");
	EXPECT_EQ(ex.location(), "[UnitVector::read]");
	expect_values(v.m_data, {1, 2});
	EXPECT_EQ(v.m_unit.name(), "s");
}

TEST(UnitVector, Convert) {
	UnitVector v = vec({273.15, 293.15}, "K");
	// K to C subtracts 273.15. Converting to the unit already held leaves the values untouched.
	v.convert(Unit("C"));
	expect_values(v.m_data, {0, 20});
	EXPECT_EQ(v.m_unit.name(), "C");
	v.convert(Unit("C"));
	expect_values(v.m_data, {0, 20});

	UnitVector m = vec({1, 2}, "m");
	// Unrelated units throw before anything changes, leaving both data and unit as they were.
	ARX::Exception ex = thrown([&] { m.convert(Unit("s")); });
	EXPECT_STREQ(ex.what(), "Can't relate unit [m] to [s]!");
	expect_values(m.m_data, {1, 2});
	EXPECT_EQ(m.m_unit.name(), "m");

	// sqrt(h) values are squared and then scaled to minutes: 2 gives 4 h, which is 240 min, and 1
	// gives 60 min.
	UnitVector t = vec({2, 1}, "sqrt(h)");
	t.convert(Unit("min"));
	expect_values(t.m_data, {240, 60});
}

TEST(UnitVector, LogarithmsClampAtMinusFifty) {
	// Zero and anything below 1e-50 come out as -50, so 0 and 1e-60 both give -50; 1e-3 gives -3.
	UnitVector c = vec({0, 1e-60, 1, 1e-3}, "kg/m3");
	c.convert(Unit("log(kg/m3)"));
	expect_values(c.m_data, {-50, -50, 0, -3});

	// Log value 3 stands for 1000 g/m3 and comes out as 1 kg/m3. The two lowest inputs both give
	// 1e-50.
	UnitVector g = vec({-60, -50, 3}, "log(g/m3)");
	g.convert(Unit("kg/m3"));
	expect_values(g.m_data, {1e-50, 1e-50, 1});

	// µg to mg is a factor of 1000, so log 3 shifts to log 0.
	UnitVector micro = vec({3}, "log(µg/m3)");
	micro.convert(Unit("log(mg/m3)"));
	expect_values(micro.m_data, {0});

	UnitVector s = vec({4, -1}, "s");
	// A single negative entry makes the whole conversion fail with no partial result, so 4 is not
	// replaced by 2.
	ARX::Exception ex = thrown([&] { s.convert(Unit("sqrt(s)")); });
	EXPECT_STREQ(ex.what(), "Conversion error (square-root of negative number)!");
	EXPECT_EQ(ex.location(), "[UnitVector::convert_special]");
	expect_values(s.m_data, {4, -1});
	EXPECT_EQ(s.m_unit.name(), "s");
}

TEST(UnitVector, ComparisonAndSet) {
	UnitVector a = vec({1, 2}, "m");
	// The name takes no part in the != comparison; the unit, the length and each value do.
	UnitVector b = a;
	b.m_name = "other";
	EXPECT_FALSE(a != b);
	EXPECT_TRUE(a != vec({1, 2}, "mm"));
	EXPECT_TRUE(a != vec({1, 2, 3}, "m"));
	EXPECT_TRUE(a != vec({1, 2.5}, "m"));
	const double nan = std::numeric_limits<double>::quiet_NaN();
	// NaN never equals itself, so two vectors holding NaN at the same place compare unequal.
	EXPECT_TRUE(vec({nan}, "m") != vec({nan}, "m"));

	UnitVector v;
	v.m_name = "widths";
	// Fills the vector with count copies of the value, in the given unit.
	v.set(3, 0.5, "m");
	expect_values(v.m_data, {0.5, 0.5, 0.5});
	EXPECT_EQ(v.m_unit.name(), "m");
	v.set(0, 1, "m");
	EXPECT_TRUE(v.m_data.empty());
	// The unknown unit throws from Unit::set after the data was already resized to 2, and that
	// size remains.
	ARX::Exception ex = thrown([&] { v.set(2, 4, "furlong"); });
	EXPECT_STREQ(ex.what(), "Unit 'furlong' not found.");
	EXPECT_EQ(ex.location(), "[Unit::set]");
	EXPECT_EQ(v.m_data.size(), 2u);
	// clear empties the data and resets the unit id to 0, but keeps m_name.
	v.clear();
	EXPECT_TRUE(v.m_data.empty());
	EXPECT_EQ(v.m_unit.id(), 0u);
	EXPECT_EQ(v.m_name, "widths");
}

TEST(UnitVector, BinaryRoundTrip) {
	UnitVector v = vec({0.1, -2.5e-7, 1e300}, "m");
	v.m_name = "dx";
	std::ostringstream out;
	// The expected size pins the binary layout, so any change to the format fails here.
	v.writeBinary(out);
	EXPECT_EQ(out.str().size(), 4u + 2 + 8 + 3 * 8);
	// Reading into a vector with other contents shows that the name and data are replaced while
	// the unit kg survives.
	UnitVector r = vec({9}, "kg");
	std::istringstream in(out.str());
	r.readBinary(in);
	EXPECT_EQ(r.m_name, "dx");
	EXPECT_EQ(r.m_data, v.m_data);    // bit-exact
	EXPECT_EQ(r.m_unit.name(), "kg"); // the unit is not part of the binary form
}

TEST(UnitVector, BinaryReadErrorsKeepTheVector) {
	std::ostringstream head;
	ARX::write_string_binary(head, "n");
	const std::string name = head.str();
	struct Row {
		std::string bytes;
	};
	// Each row is a stream that ends too early or declares more values than it holds.
	const Row rows[] = {
	    {""},
	    {name + std::string("\x02\x00\x00\x00\x00\x00\x00\x00", 8) +
	     std::string(8, '\0')},                                      // one value missing
	    {name + std::string("\x11\x27\x00\x00\x00\x00\x00\x00", 8)}, // 10001 values
	    {name + std::string("\x00\x00", 2)},
	};
	// readBinary must throw and leave both name and data as they were, so a reader that assigns
	// before all bytes are read fails here.
	for (const Row& r : rows) {
		SCOPED_TRACE(r.bytes.size());
		UnitVector v = vec({1, 2}, "m");
		v.m_name = "keep";
		std::istringstream in(r.bytes);
		EXPECT_THROW(v.readBinary(in), ARX::Exception);
		EXPECT_EQ(v.m_name, "keep");
		expect_values(v.m_data, {1, 2});
	}
}

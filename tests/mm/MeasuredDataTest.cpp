/*
 * Tests for MM::MeasuredData, covering the text geometry reader with its warnings and errors, and
 * the binary form. Two helpers carry most checks: filled() builds a known container, and
 * expectSame compares two containers field by field with exact equality. The text tests show that
 * readGeometry carries values set before a SPECIMEN line into that specimen, and that a specimen
 * named again is replaced. The binary tests pin down the byte layout, round trips, merging into
 * existing content, and that truncated or oversized input throws without adding anything.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "arx/Exception.h"
#include "arx/InputOutput.h"
#include "mm/MM_MeasuredData.h"
#include "tests/support/CaptureMessages.h"

using testing_support::CaptureMessages;
using Geometry = MM::MeasuredData::GeometryData;

namespace {

// Compares with EXPECT_EQ rather than a tolerance, so the expected arrays must hold exactly the
// doubles the reader produced; SCOPED_TRACE(i) names the failing index.
void expectGeometry(const Geometry& g, bool cylindric, const double (&w)[4], const double (&l)[4],
                    const double (&h)[4]) {
	EXPECT_EQ(g.cylindric, cylindric);
	for (int i = 0; i < 4; ++i) {
		SCOPED_TRACE(i);
		EXPECT_EQ(g.widths[i], w[i]);
		EXPECT_EQ(g.lengths[i], l[i]);
		EXPECT_EQ(g.heights[i], h[i]);
	}
}

// Sets only the name and the data; any other UnitVector member keeps its default, and expectSame
// never compares it.
ARX::UnitVector vec(const std::string& name, std::vector<double> values) {
	ARX::UnitVector v;
	v.m_name = name;
	v.m_data = values;
	return v;
}

/// A container with one geometry and one experiment of two samples.
MM::MeasuredData filled() {
	// Widths, lengths and heights get distinct offsets (0.1, 0.2 and 0.3, plus the index), so the
	// binary layout test can tell the three arrays apart and find their order.
	MM::MeasuredData d;
	Geometry& g = d.m_geometries["P1"];
	g.cylindric = true;
	for (int i = 0; i < 4; ++i) {
		g.widths[i] = 0.1 + i;
		g.lengths[i] = 0.2 + i;
		g.heights[i] = 0.3 + i;
	}
	MM::MeasuredData::DataSample s;
	s.tag = -7;
	s.x = vec("time", {0, 3600, 7200});
	s.series = {vec("mass", {1.5, 1.4, 1.3}), vec("rh", {0.5, 0.6, 0.7})};
	d.m_experiments["drying"].push_back(s);
	// The second sample reuses s, so it keeps the "time" axis but has no series, which makes an
	// empty series list part of every round trip.
	s.tag = 2;
	s.series.clear();
	d.m_experiments["drying"].push_back(s);
	return d;
}

// Sizes and key counts are asserted before at() is called, so a missing key ends the comparison
// instead of throwing. Geometry records are compared by passing the other record's arrays to
// expectGeometry as the expected values.
void expectSame(const MM::MeasuredData& a, const MM::MeasuredData& b) {
	ASSERT_EQ(a.m_geometries.size(), b.m_geometries.size());
	for (const auto& g : a.m_geometries) {
		SCOPED_TRACE(g.first);
		ASSERT_EQ(b.m_geometries.count(g.first), 1u);
		const Geometry& o = b.m_geometries.at(g.first);
		expectGeometry(g.second, o.cylindric, o.widths, o.lengths, o.heights);
	}
	ASSERT_EQ(a.m_experiments.size(), b.m_experiments.size());
	for (const auto& e : a.m_experiments) {
		SCOPED_TRACE(e.first);
		ASSERT_EQ(b.m_experiments.count(e.first), 1u);
		const auto& other = b.m_experiments.at(e.first);
		ASSERT_EQ(e.second.size(), other.size());
		for (std::size_t i = 0; i < other.size(); ++i) {
			EXPECT_EQ(e.second[i].tag, other[i].tag);
			EXPECT_EQ(e.second[i].x.m_name, other[i].x.m_name);
			EXPECT_EQ(e.second[i].x.m_data, other[i].x.m_data);
			ASSERT_EQ(e.second[i].series.size(), other[i].series.size());
			for (std::size_t k = 0; k < other[i].series.size(); ++k) {
				EXPECT_EQ(e.second[i].series[k].m_name, other[i].series[k].m_name);
				EXPECT_EQ(e.second[i].series[k].m_data, other[i].series[k].m_data);
			}
		}
	}
}

} // namespace

// Both read overloads accept any text, even a line like "garbage", without throwing or changing
// anything. write emits nothing even with an indent and a flag, and only clear() empties the two
// maps.
TEST(MeasuredData, SectionTextIsReadOverAndNeverWritten) {
	MM::MeasuredData d = filled();
	d.read("SPECIMEN = X\nWIDTH_0 = 1\n");
	d.read(std::vector<std::string>{"SPECIMEN = X", "garbage"});
	expectSame(d, filled());
	std::ostringstream out;
	d.write(out, 2, MM::MD_NONE, true);
	EXPECT_EQ(out.str(), "");
	d.clear();
	EXPECT_TRUE(d.m_geometries.empty());
	EXPECT_TRUE(d.m_experiments.empty());
}

// A default record is all zero and not cylindric, which the later expectations rely on for every
// field they do not set.
TEST(MeasuredData, NewGeometryRecordIsZero) {
	const Geometry g;
	expectGeometry(g, false, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0});
}

// B starts from the values that were current when its SPECIMEN line came, so it inherits WIDTH_0 =
// 0.1. A does not get HEIGHT_1, because that line follows SPECIMEN = B.
TEST(MeasuredData, GeometrySpecimensTakeOverEarlierValues) {
	MM::MeasuredData d;
	d.readGeometry("SPECIMEN = A\nWIDTH_0 = 0.1\nSPECIMEN = B\nHEIGHT_1 = 2");
	ASSERT_EQ(d.m_geometries.size(), 2u);
	expectGeometry(d.m_geometries["A"], false, {0.1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0});
	expectGeometry(d.m_geometries["B"], false, {0.1, 0, 0, 0}, {0, 0, 0, 0}, {0, 2, 0, 0});
}

TEST(MeasuredData, GeometryKeywordsSetTheirFields) {
	MM::MeasuredData d;
	// lines before the first specimen go to the working record only
	d.readGeometry("CYLINDRIC = 1\n"
	               "WIDTH_0 = 1\nWIDTH_1 = 2\nWIDTH_2 = 3\nWIDTH_3 = 4\n"
	               "LENGTH_0 = 5\nLENGTH_1 = 6\nLENGTH_2 = 7\nLENGTH_3 = 8\n"
	               "HEIGHT_0 = 9\nHEIGHT_1 = 10\nHEIGHT_2 = 11\n");
	// With no SPECIMEN line, nothing reaches m_geometries.
	EXPECT_TRUE(d.m_geometries.empty());
	// The first call's values do not reappear here, so every call starts from a zero working
	// record. The name "  P 1 \t\r" is trimmed to "P 1", keeping its inner space. HEIGHT_3 after
	// the SPECIMEN line still lands in "P 1", and 12e-3 gives 0.012.
	d.readGeometry("CYLINDRIC = 1\nWIDTH_3 = 4\nLENGTH_2 = 7\n  SPECIMEN =  P 1 \t\r\nHEIGHT_3 = 12e-3\r");
	ASSERT_EQ(d.m_geometries.size(), 1u);
	expectGeometry(d.m_geometries["P 1"], true, {0, 0, 0, 4}, {0, 0, 7, 0}, {0, 0, 0, 0.012});

	// a second text updates its specimen, other entries stay
	d.m_experiments["x"];
	// Q starts from zero again. Naming "P 1" a second time replaces its whole record with the
	// working one, so its earlier cylindric flag, WIDTH_3 and LENGTH_2 are gone. The experiment
	// map is not touched.
	d.readGeometry("SPECIMEN = Q\nCYLINDRIC = 0\nSPECIMEN = P 1\nLENGTH_0 = 0.5");
	ASSERT_EQ(d.m_geometries.size(), 2u);
	expectGeometry(d.m_geometries["Q"], false, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0});
	expectGeometry(d.m_geometries["P 1"], false, {0, 0, 0, 0}, {0.5, 0, 0, 0}, {0, 0, 0, 0});
	EXPECT_EQ(d.m_experiments.size(), 1u);
}

// Keywords are matched case-sensitively, so "width_0" is warned about like "DEPTH". Reading goes
// on after each warning, so WIDTH_1 is still stored. The location string ends in two spaces, and
// the comparison is exact.
TEST(MeasuredData, UnknownGeometryKeywordIsWarnedAbout) {
	MM::MeasuredData d;
	CaptureMessages messages;
	d.readGeometry("SPECIMEN = A\nwidth_0 = 1\nDEPTH = 3\nWIDTH_1 = 2");
	const auto warnings = messages.ofType(ARX::MSG_WARNING);
	ASSERT_EQ(warnings.size(), 2u);
	EXPECT_EQ(warnings[0].text, "Invalid Keyword found in geometry section : width_0");
	EXPECT_EQ(warnings[0].location, "[MeasuredData::readGeometry]  ");
	EXPECT_EQ(warnings[0].verbosityLevel, 2);
	EXPECT_EQ(warnings[1].text, "Invalid Keyword found in geometry section : DEPTH");
	expectGeometry(d.m_geometries["A"], false, {0, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0});
}

// A line without '=' and a value that does not parse both throw. what() joins the outer and inner
// texts with a newline. entries() lists the inner message first and the outer location last. Lines
// after the failing one, such as WIDTH_2, are never applied.
TEST(MeasuredData, GeometryErrors) {
	struct Case {
		std::string text;
		std::string inner;
	};
	const std::vector<Case> cases = {
	    {"SPECIMEN = A\nWIDTH_0 = 0.1\nWIDTH_1 0.2\nWIDTH_2 = 3", "Expected keyword, got 'WIDTH_1 0.2'!"},
	    {"SPECIMEN = A\nWIDTH_0 = 0.1\nWIDTH_1 = abc\nWIDTH_2 = 3", "Could not convert 'abc' into value."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.inner);
		MM::MeasuredData d;
		try {
			d.readGeometry(c.text);
			ADD_FAILURE() << "no exception";
		}
		catch (const ARX::Exception& ex) {
			EXPECT_EQ(std::string(ex.what()), "Error reading material geometry section!\n" + c.inner);
			ASSERT_EQ(ex.entries().size(), 2u);
			EXPECT_EQ(ex.entries().front().what, c.inner);
			EXPECT_EQ(ex.entries().back().location, "[MeasuredData::readGeometry]  ");
		}
		// what was stored before the failure stays
		ASSERT_EQ(d.m_geometries.size(), 1u);
		expectGeometry(d.m_geometries["A"], false, {0.1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0});
	}
}

// An empty container writes 16 zero bytes: two 8-byte counts, one for geometries and one for
// experiments. Reading that form into a filled container changes nothing, so readBinary merges
// rather than replaces.
TEST(MeasuredData, EmptyBinaryForm) {
	MM::MeasuredData empty;
	std::ostringstream out;
	empty.writeBinary(out);
	EXPECT_EQ(out.str(), std::string(16, '\0'));
	MM::MeasuredData d = filled();
	std::istringstream in(out.str());
	d.readBinary(in);
	expectSame(d, filled());
}

// The byte offsets follow from the asserted layout: an 8-byte count (0 to 7), a 4-byte length (8
// to 11), the name at 12 and 13, the cylindric byte at 14, and 12 doubles from 15. The order of
// the doubles is widths, heights, lengths. memcpy reads host byte order, which is the order the
// writer used. The ASSERT_GT guards the memcpy bounds.
TEST(MeasuredData, BinaryLayoutAndRoundTrip) {
	const MM::MeasuredData d = filled();
	std::ostringstream out;
	d.writeBinary(out);
	const std::string bytes = out.str();
	// count, name "P1", cylindric byte, then widths, heights, lengths
	ASSERT_GT(bytes.size(), 8u + 4 + 2 + 1 + 12 * 8);
	std::uint64_t count = 0;
	std::memcpy(&count, bytes.data(), 8);
	EXPECT_EQ(count, 1u);
	EXPECT_EQ(bytes.substr(12, 2), "P1");
	EXPECT_EQ(bytes[14], '\1');
	double values[12];
	std::memcpy(values, bytes.data() + 15, sizeof(values));
	for (int i = 0; i < 4; ++i) {
		EXPECT_EQ(values[i], 0.1 + i);
		EXPECT_EQ(values[4 + i], 0.3 + i);
		EXPECT_EQ(values[8 + i], 0.2 + i);
	}

	MM::MeasuredData back;
	std::istringstream in(bytes);
	back.readBinary(in);
	expectSame(back, d);
}

// Entries with a key from the stream are replaced as a whole: P1's width becomes 0.1, and "drying"
// shrinks from 5 samples to 2. Entries without such a key, "other" and "uptake", stay as they
// were.
TEST(MeasuredData, BinaryReadMergesIntoTheContainer) {
	MM::MeasuredData d;
	d.m_geometries["other"].widths[0] = 9;
	d.m_geometries["P1"].widths[0] = 9;
	d.m_experiments["drying"].resize(5);
	d.m_experiments["uptake"].resize(1);
	std::ostringstream out;
	filled().writeBinary(out);
	std::istringstream in(out.str());
	d.readBinary(in);
	ASSERT_EQ(d.m_geometries.size(), 2u);
	EXPECT_EQ(d.m_geometries["other"].widths[0], 9);
	EXPECT_EQ(d.m_geometries["P1"].widths[0], 0.1);
	EXPECT_EQ(d.m_experiments["drying"].size(), 2u);
	EXPECT_EQ(d.m_experiments["uptake"].size(), 1u);
}

// Every proper prefix, the empty one included, must throw. The prepared "kept" entry survives and
// no partial geometry or experiment appears, so nothing is merged until the whole stream has been
// read.
TEST(MeasuredData, TruncatedBinaryFormChangesNothing) {
	std::ostringstream out;
	filled().writeBinary(out);
	const std::string bytes = out.str();
	for (std::size_t n = 0; n < bytes.size(); ++n) {
		SCOPED_TRACE(n);
		MM::MeasuredData d;
		d.m_geometries["kept"].heights[2] = 4;
		std::istringstream in(bytes.substr(0, n));
		EXPECT_THROW(d.readBinary(in), ARX::Exception);
		ASSERT_EQ(d.m_geometries.size(), 1u);
		EXPECT_EQ(d.m_geometries["kept"].heights[2], 4);
		EXPECT_TRUE(d.m_experiments.empty());
	}
}

// Each case is rejected: the geometry count, the experiment count, the sample count of experiment
// "e", and a 10001-byte name. The messages come out exactly as listed, and the container stays
// empty after each throw.
TEST(MeasuredData, BinaryCountsAreCapped) {
	struct Case {
		std::string bytes;
		std::string message;
	};
	// Writes the raw host bytes of the value, which matches how the reader takes counts in the
	// round-trip tests.
	auto u64 = [](std::uint64_t v) { return std::string(reinterpret_cast<const char*>(&v), 8); };
	auto name = [](const std::string& s) {
		std::ostringstream o;
		// The library's own string writer produces the length prefix, so the oversized name is
		// framed exactly as the reader expects.
		ARX::write_string_binary(o, s);
		return o.str();
	};
	const std::vector<Case> cases = {
	    {u64(10001), "Count 10001 exceeds the limit of 10000 entries."},
	    {u64(0) + u64(~std::uint64_t(0) >> 1),
	     "Count 9223372036854775807 exceeds the limit of 10000 entries."},
	    {u64(0) + u64(1) + name("e") + u64(20000), "Count 20000 exceeds the limit of 10000 entries."},
	    {u64(1) + name(std::string(10001, 'n')), "String length exceeds given maximum!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.message);
		MM::MeasuredData d;
		std::istringstream in(c.bytes);
		try {
			d.readBinary(in);
			ADD_FAILURE() << "no exception";
		}
		catch (const ARX::Exception& ex) {
			EXPECT_EQ(std::string(ex.what()), c.message);
		}
		EXPECT_TRUE(d.m_geometries.empty());
		EXPECT_TRUE(d.m_experiments.empty());
	}
}

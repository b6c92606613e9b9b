/*
 * Tests for writing Zorivan5OutputData: the text and binary headers, the geometry tables and whole
 * data sets with their records. Each test takes the sample from sampleField(), changes a few
 * fields, writes into a string stream, /dev/full or a limited buffer, and compares lines or byte
 * offsets with the expected layout. The helpers in the anonymous namespace build expected header
 * lines, drop the time-dependent CREATED line, read length-prefixed binary strings and supply a
 * buffer that fails after a byte limit. Failures are checked through the bool result with errmsg,
 * or through the runtime_error text from the geometry writers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "OutputTestSupport.h"
#include "outputfilters/Zorivan5OutputData.h"

using namespace output_test;

namespace {

/// The header lines up to and including the empty line after TIME_UNIT,
/// without the CREATED line (checked on its own).
std::vector<std::string> keyLines(const std::string& type, const std::string& space = "SINGLE") {
	// PROJECT_FILE follows TYPE directly here because the written header has CREATED between
	// PROJECT_FILE and QUANTITY, and headerLines removes it.
	return {
	    "# Zorivan 5 Output file",       "# TYPE          = " + type,  "# PROJECT_FILE  = project/wall.zor",
	    "# QUANTITY      = Temperature", "# SPACE_TYPE    = " + space, "# TIME_TYPE     = NONE",
	    "# VALUE_UNIT    = C",           "# TIME_UNIT     = h",        ""};
}

/// Splits a text header, checks and removes its CREATED line.
std::vector<std::string> headerLines(const std::string& text) {
	// CREATED is expected at index 3, after the title, TYPE and PROJECT_FILE lines; with fewer
	// than four lines the size check has already failed and the lines come back unchanged.
	std::vector<std::string> result = lines(text);
	EXPECT_GE(result.size(), 4u);
	if (result.size() < 4)
		return result;
	const std::string created = result[3];
	EXPECT_EQ(created.substr(0, 18), "# CREATED       = ");
	// ctime form: "Www Mmm dd hh:mm:ss yyyy"
	EXPECT_EQ(created.size(), 18u + 24u) << created;
	// After the 18-character prefix the ctime string has its first colon at offset 13 (hh at 11
	// and 12), so it sits at index 31 of a 42-character line.
	EXPECT_EQ(created.substr(18 + 13, 1), ":") << created;
	// Once the run-dependent date is gone, the rest can be compared with keyLines exactly.
	result.erase(result.begin() + 3);
	return result;
}

// Expected text tables for sampleField() with element 1's x set to 0.200000001. Each table ends
// with an empty line, and each grid line has every value followed by a space.
const std::vector<std::string> GEOMETRY_TABLES = {
    "TABLE  MATERIALS",
    "1          255        Brick",
    "2          16711680   Mineral wool",
    "",
    "TABLE  GRID",
    "0.1 0.2 ",
    "0.05 0.15 ",
    "1",
    "",
    "TABLE  ELEMENT_GEOMETRY",
    "0        0.05      0.175     \t 0     0     1",
    "1        0.200000001 0.175   \t 1     0     2",
    "2        0.05      0.075     \t 0     1     1",
    "3        0.2       0.075     \t 1     1     2",
    "",
    "TABLE  SIDES_GEOMETRY",
    "0        0.1       0.175     \t 1      0      1    ",
    "1        0.05      0.15      \t 0      1      0    ",
    "",
};

bool endsWith(const std::string& text, const std::string& end) {
	// The size check comes first because text.size() - end.size() would wrap around for a shorter
	// text.
	return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Returns what() of a std::runtime_error thrown by f, or a fixed marker when nothing is thrown;
// other exception types propagate and fail the test.
std::string runtimeError(const std::function<void()>& f) {
	try {
		f();
	}
	catch (std::runtime_error& ex) {
		return ex.what();
	}
	return "no std::runtime_error";
}

/// A stream buffer that takes a given number of bytes and then refuses;
/// it cannot seek.
class LimitedBuffer : public std::streambuf {
public:
	explicit LimitedBuffer(std::size_t limit) : m_limit(limit) {}

protected:
	// No put area is ever set, so every character reaches overflow; returning eof once m_limit
	// bytes are taken makes the ostream set badbit. The inherited seek functions are not
	// overridden, so tellp and seekp fail on this buffer.
	int_type overflow(int_type c) override {
		if (traits_type::eq_int_type(c, traits_type::eof()) || m_size >= m_limit)
			return traits_type::eof();
		++m_size;
		return c;
	}

private:
	std::size_t m_limit;
	// Number of bytes accepted so far; it persists across ostreams sharing the buffer.
	std::size_t m_size = 0;
};

std::string currentDirectory() {
	char buffer[4096];
	// If getcwd fails the result is empty, and the expected path becomes "/project/wall.zor", so
	// the test fails instead of crashing.
	return getcwd(buffer, sizeof(buffer)) ? buffer : "";
}

/// Reads the text field of the binary form at pos and moves pos behind it.
std::string binaryText(const std::string& bytes, std::size_t& pos) {
	// A binary text field is a uint32 length n that counts the trailing NUL, followed by n bytes;
	// "C" takes 4 + 2 = 6 bytes.
	std::uint32_t n = at<std::uint32_t>(bytes, pos);
	EXPECT_GT(n, 0u);
	// n - 1 leaves out the NUL; the guard keeps a zero length from wrapping.
	std::string text = bytes.substr(pos + 4, n > 0 ? n - 1 : 0);
	EXPECT_EQ(bytes[pos + 4 + n - 1], '\0');
	pos += 4 + n;
	return text;
}

} // namespace

// Without geometry the ELEMENTS line reads just 0 even though m_nums holds 0 and 1, and two empty
// lines follow it.
TEST(Zorivan5OutputDataWrite, TextHeaderWithoutGeometry) {
	Zorivan5OutputData d = sampleField();
	std::ostringstream out;
	std::string errmsg;
	ASSERT_TRUE(d.writeHeader(out, false, errmsg)) << errmsg;
	std::vector<std::string> expected = keyLines("FIELD");
	expected.push_back("ELEMENTS = 0");
	expected.push_back("");
	expected.push_back("");
	EXPECT_EQ(headerLines(out.str()), expected);
	EXPECT_TRUE(endsWith(out.str(), "\n\nELEMENTS = 0\n\n\n"));
}

TEST(Zorivan5OutputDataWrite, TextHeaderWithGeometry) {
	Zorivan5OutputData d = sampleField();
	d.m_elementGeometry[1].m_x = 0.200000001; // 12 digits in the table, 6 elsewhere
	std::ostringstream out;
	std::string errmsg;
	ASSERT_TRUE(d.writeHeader(out, true, errmsg)) << errmsg;
	std::vector<std::string> expected = keyLines("FIELD");
	expected.insert(expected.end(), GEOMETRY_TABLES.begin(), GEOMETRY_TABLES.end());
	// With geometry the real numbers are listed, each followed by a space, and only one empty line
	// follows.
	expected.push_back("ELEMENTS = 0 1 ");
	expected.push_back("");
	EXPECT_EQ(headerLines(out.str()), expected);
	EXPECT_TRUE(endsWith(out.str(), "\n\nELEMENTS = 0 1 \n\n"));
}

// FLUX changes the keyword to SIDES; an empty number list gives "SIDES = " with geometry, while
// without geometry it still reads 0.
TEST(Zorivan5OutputDataWrite, FluxHeaderAndEmptyNumberList) {
	Zorivan5OutputData d = sampleField();
	d.m_type = type_t::FLUX;
	d.m_nums.clear();
	std::ostringstream withGeometry, without;
	std::string errmsg;
	ASSERT_TRUE(d.writeHeader(withGeometry, true, errmsg)) << errmsg;
	ASSERT_TRUE(d.writeHeader(without, false, errmsg)) << errmsg;
	EXPECT_EQ(lines(withGeometry.str())[1], "# TYPE          = FLUX");
	EXPECT_TRUE(endsWith(withGeometry.str(), "\n\nSIDES = \n\n"));
	EXPECT_TRUE(endsWith(without.str(), "\n\nSIDES = 0\n\n\n"));
}

TEST(Zorivan5OutputDataWrite, CallersNumberFormatIsKept) {
	Zorivan5OutputData d = sampleField();
	std::ostringstream out;
	// Right alignment and a '*' fill are set so that the test can see whether the writer leaves
	// the caller's stream state as it was.
	out << std::right << std::setfill('*');
	const std::ios_base::fmtflags flags = out.flags();
	std::string errmsg;
	ASSERT_TRUE(d.writeHeader(out, true, errmsg)) << errmsg;
	EXPECT_EQ(out.flags(), flags);
	EXPECT_EQ(out.fill(), '*');
}

// An UNDEFINED type must be rejected before a single byte is written, in both the text and binary
// forms.
TEST(Zorivan5OutputDataWrite, TypeNotSetWritesNothing) {
	for (bool binary : {false, true}) {
		SCOPED_TRACE(binary);
		Zorivan5OutputData d = sampleField();
		d.m_type = type_t::UNDEFINED;
		d.m_binary = binary;
		std::ostringstream out;
		std::string errmsg;
		EXPECT_FALSE(d.writeHeader(out, true, errmsg));
		EXPECT_EQ(errmsg, "Output type (field or flux output) not specified.");
		EXPECT_TRUE(out.str().empty());
	}
}

// The tables are written in the order materials, grid, element geometry, sides geometry; each row
// empties one container and names the last table that must be complete before the throw.
TEST(Zorivan5OutputDataWrite, MissingGeometryThrowsInTableOrder) {
	struct Row {
		const char* message;
		std::function<void(Zorivan5OutputData&)> damage;
		const char* lastTableWritten; // text form; null: nothing written
	};
	const Row rows[] = {
	    {"Missing data in materials table!", [](Zorivan5OutputData& d) { d.m_materials.clear(); }, nullptr},
	    {"Missing or invalid grid data!", [](Zorivan5OutputData& d) { d.m_grid.m_dx.clear(); }, "MATERIALS"},
	    {"Missing or invalid grid data!", [](Zorivan5OutputData& d) { d.m_grid.m_dy.clear(); }, "MATERIALS"},
	    {"Missing or invalid grid data!", [](Zorivan5OutputData& d) { d.m_grid.m_dz.clear(); }, "MATERIALS"},
	    {"Missing element geometry data!", [](Zorivan5OutputData& d) { d.m_elementGeometry.clear(); },
	     "GRID"},
	    {"Missing side geometry data!", [](Zorivan5OutputData& d) { d.m_sidesGeometry.clear(); },
	     "ELEMENT_GEOMETRY"},
	    // an earlier gap is reported first
	    {"Missing data in materials table!",
	     [](Zorivan5OutputData& d) {
		     d.m_sidesGeometry.clear();
		     d.m_materials.clear();
	     },
	     nullptr},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.message);
		Zorivan5OutputData d = sampleField();
		row.damage(d);
		std::ostringstream text;
		// The message is the writer's name in brackets, two spaces, then the reason.
		EXPECT_EQ(runtimeError([&] { d.writeGeometryData(text); }),
		          std::string("[Zorivan5OutputData::writeGeometryData]  ") + row.message);
		// Comparing the last "TABLE  " heading with the last heading of the named table shows that
		// nothing of the failing table or later tables was written.
		if (row.lastTableWritten == nullptr)
			EXPECT_TRUE(text.str().empty());
		else
			EXPECT_EQ(text.str().rfind("TABLE  "),
			          text.str().rfind(std::string("TABLE  ") + row.lastTableWritten));
		std::ostringstream binary;
		EXPECT_EQ(runtimeError([&] { d.writeBinaryGeometryData(binary); }),
		          std::string("[Zorivan5OutputData::writeBinaryGeometryData]  ") + row.message);
	}

	// through the header writer, which does not catch
	Zorivan5OutputData d = sampleField();
	d.m_grid.m_dx.clear();
	std::ostringstream out;
	std::string errmsg;
	EXPECT_EQ(runtimeError([&] { d.writeHeader(out, true, errmsg); }),
	          "[Zorivan5OutputData::writeGeometryData]  Missing or invalid grid data!");
}

// Binary layout: a 40-byte NUL-padded title, int32 type, project path, uint32 creation time,
// quantity, int32 space and time types, value and time units, uint32 geometry size, geometry
// block, number list, and an "HDR_END" text field.
TEST(Zorivan5OutputDataWrite, BinaryHeaderLayout) {
	Zorivan5OutputData d = sampleField();
	d.m_binary = true;
	std::stringstream out;
	std::string errmsg;
	// The two clock readings bracket the call, so the stored creation time must lie between them.
	const std::uint32_t before = static_cast<std::uint32_t>(std::time(nullptr));
	ASSERT_TRUE(d.writeHeader(out, true, errmsg)) << errmsg;
	const std::uint32_t after = static_cast<std::uint32_t>(std::time(nullptr));
	const std::string b = out.str();

	EXPECT_EQ(b.substr(0, 40), std::string("# Zorivan 5 Output file - binary 5.0") + std::string(4, '\0'));
	EXPECT_EQ(at<std::int32_t>(b, 40), 0); // FIELD
	std::size_t pos = 44;
	// The binary form stores the project file as an absolute path built from the current
	// directory.
	EXPECT_EQ(binaryText(b, pos), currentDirectory() + "/project/wall.zor");
	const std::uint32_t created = at<std::uint32_t>(b, pos);
	EXPECT_TRUE(created >= before && created <= after) << created;
	pos += 4;
	EXPECT_EQ(binaryText(b, pos), "Temperature");
	EXPECT_EQ(at<std::int32_t>(b, pos), 0);     // SINGLE
	EXPECT_EQ(at<std::int32_t>(b, pos + 4), 0); // NONE
	pos += 8;
	EXPECT_EQ(binaryText(b, pos), "C");
	EXPECT_EQ(binaryText(b, pos), "h");
	const std::uint32_t geometrySize = at<std::uint32_t>(b, pos);
	pos += 4;
	const std::size_t geometryStart = pos;

	// geometry block
	EXPECT_EQ(at<std::uint32_t>(b, pos), 2u);
	EXPECT_EQ(at<std::uint32_t>(b, pos + 4), 1u);
	EXPECT_EQ(at<std::uint32_t>(b, pos + 8), 255u);
	pos += 12;
	EXPECT_EQ(binaryText(b, pos), "Brick");
	EXPECT_EQ(at<std::uint32_t>(b, pos), 2u);
	EXPECT_EQ(at<std::uint32_t>(b, pos + 4), 16711680u);
	pos += 8;
	EXPECT_EQ(binaryText(b, pos), "Mineral wool");
	// Each grid vector is a uint32 count followed by its doubles.
	for (const std::vector<double>* v : {&d.m_grid.m_dx, &d.m_grid.m_dy, &d.m_grid.m_dz}) {
		ASSERT_EQ(at<std::uint32_t>(b, pos), v->size());
		for (std::size_t k = 0; k < v->size(); ++k)
			EXPECT_EQ(at<double>(b, pos + 4 + 8 * k), (*v)[k]);
		pos += 4 + 8 * v->size();
	}
	// Element records are 40 bytes: a uint32 number at 0, doubles at 8 and 16, and three uint32
	// values at 24, 28 and 32; x is exactly 0.2 because this test keeps the sample value.
	ASSERT_EQ(at<std::uint32_t>(b, pos), 4u);
	pos += 4;
	const std::size_t element1 = pos + 40; // records of 40 bytes
	EXPECT_EQ(at<std::uint32_t>(b, element1), 1u);
	EXPECT_EQ(at<double>(b, element1 + 8), 0.2);
	EXPECT_EQ(at<double>(b, element1 + 16), 0.175);
	EXPECT_EQ(at<std::uint32_t>(b, element1 + 24), 1u);
	EXPECT_EQ(at<std::uint32_t>(b, element1 + 28), 0u);
	EXPECT_EQ(at<std::uint32_t>(b, element1 + 32), 2u);
	pos += 4 * 40;
	ASSERT_EQ(at<std::uint32_t>(b, pos), 2u);
	pos += 4;
	// Side records are also 40 bytes, with a single byte at offset 32.
	EXPECT_EQ(b[pos + 32], 1); // side 0 vertical
	EXPECT_EQ(b[pos + 40 + 32], 0);
	EXPECT_EQ(at<double>(b, pos + 40 + 16), 0.15);
	pos += 2 * 40;
	// The size field counts from its own end to the end of the sides table: 47 + 52 + 164 + 84 =
	// 347 bytes for this sample.
	EXPECT_EQ(geometrySize, pos - geometryStart);

	// The number list follows the geometry block: a uint32 count, then the int32 numbers, and
	// after it only the end marker.
	EXPECT_EQ(at<std::uint32_t>(b, pos), 2u);
	EXPECT_EQ(at<std::int32_t>(b, pos + 4), 0);
	EXPECT_EQ(at<std::int32_t>(b, pos + 8), 1);
	pos += 12;
	EXPECT_EQ(binaryText(b, pos), "HDR_END");
	EXPECT_EQ(pos, b.size());
}

// Without geometry the binary size field is 0, but the number list is still written in full,
// unlike the single 0 of the text form.
TEST(Zorivan5OutputDataWrite, BinaryHeaderWithoutGeometry) {
	Zorivan5OutputData d = sampleField();
	d.m_binary = true;
	d.m_type = type_t::FLUX;
	std::ostringstream out;
	std::string errmsg;
	ASSERT_TRUE(d.writeHeader(out, false, errmsg)) << errmsg;
	const std::string b = out.str();
	EXPECT_EQ(at<std::int32_t>(b, 40), 1); // FLUX
	// the size field comes right before the number count: 0, 2, 0, 1, "HDR_END"
	const std::size_t end = b.size() - 12;
	// The last 12 bytes are the end marker's field: length 8, then "HDR_END" and its NUL.
	EXPECT_EQ(b.substr(end), std::string("\x08\0\0\0HDR_END\0", 12));
	EXPECT_EQ(at<std::int32_t>(b, end - 4), 1);
	EXPECT_EQ(at<std::int32_t>(b, end - 8), 0);
	EXPECT_EQ(at<std::uint32_t>(b, end - 12), 2u);
	EXPECT_EQ(at<std::uint32_t>(b, end - 16), 0u);
}

TEST(Zorivan5OutputDataWrite, FailedStreamIsNoSuccess) {
	// /dev/full takes every write into the buffer and fails on the flush
	for (bool binary : {false, true}) {
		SCOPED_TRACE(binary);
		Zorivan5OutputData d = sampleField();
		d.m_binary = binary;
		std::string errmsg;
		{
			std::ofstream full("/dev/full", std::ios::binary);
			ASSERT_TRUE(full.is_open());
			// Both writeHeader and write must report a failed header, and write must stop there
			// with the header message.
			EXPECT_FALSE(d.writeHeader(full, true, errmsg));
			EXPECT_EQ(errmsg, "Error writing output file header!");
		}
		{
			errmsg.clear();
			std::ofstream full("/dev/full", std::ios::binary);
			EXPECT_FALSE(d.write(full, errmsg));
			EXPECT_EQ(errmsg, "Error writing output file header!");
		}
	}
}

TEST(Zorivan5OutputDataWrite, FailedRecordsAreNoSuccess) {
	Zorivan5OutputData d = sampleField();
	std::ostringstream header;
	std::string errmsg;
	// The text header of this sample, geometry included, gives the exact byte budget, because
	// write() also writes geometry for a SINGLE set with numbers.
	ASSERT_TRUE(d.writeHeader(header, true, errmsg));
	// room for the header, not for the records
	LimitedBuffer buffer(header.str().size());
	std::ostream out(&buffer);
	// The header fits exactly, so the first record byte is refused and write reports the records
	// error.
	EXPECT_FALSE(d.write(out, errmsg));
	EXPECT_EQ(errmsg, "Error writing output data records!");
}

TEST(Zorivan5OutputDataWrite, BinaryHeaderNeedsASeekableStream) {
	Zorivan5OutputData d = sampleField();
	d.m_binary = true;
	LimitedBuffer buffer(1 << 20);
	std::ostream out(&buffer);
	std::string errmsg;
	// With geometry, the binary writer needs to seek back in the stream, which LimitedBuffer
	// cannot do.
	EXPECT_FALSE(d.writeHeader(out, true, errmsg));
	EXPECT_EQ(errmsg, "Error writing output file header!");
	// without geometry there is nothing to seek back for
	std::ostream again(&buffer);
	EXPECT_TRUE(d.writeHeader(again, false, errmsg)) << errmsg;
}

TEST(Zorivan5OutputDataWrite, WholeDataSetAsText) {
	Zorivan5OutputData d = sampleField();
	std::ostringstream out;
	std::string errmsg;
	ASSERT_TRUE(d.write(out, errmsg)) << errmsg;
	std::vector<std::string> l = lines(out.str());
	ASSERT_GE(l.size(), 2u);
	// A record line is the time padded to 13 characters, a tab, then each value padded to 16
	// characters.
	EXPECT_EQ(l[l.size() - 2], "0            \t20              5               ");
	EXPECT_EQ(l[l.size() - 1], "1.5          \t19.5            4.25            ");
	EXPECT_NE(out.str().find("TABLE  MATERIALS"), std::string::npos);
}

TEST(Zorivan5OutputDataWrite, WholeDataSetGeometryRule) {
	struct Row {
		spaceType_t space;
		std::vector<std::int32_t> nums;
		bool geometry;
	};
	const Row rows[] = {
	    {spaceType_t::SINGLE, {0, 1}, true},    {spaceType_t::MEAN, {0, 1}, true},
	    {spaceType_t::INTEGRAL, {0, 1}, false}, {spaceType_t::SINGLE, {3}, false},
	    {spaceType_t::SINGLE, {}, true},
	};
	for (const Row& row : rows) {
		// The trace value is the space enum value times ten plus the number count, so a failing
		// row can be identified.
		SCOPED_TRACE(static_cast<int>(row.space) * 10 + static_cast<int>(row.nums.size()));
		Zorivan5OutputData d = sampleField();
		d.m_spaceType = row.space;
		d.m_nums = row.nums;
		// Without time points no records are written, so only the header decides whether "TABLE
		// MATERIALS" appears.
		d.m_timePoints.clear();
		std::ostringstream out;
		std::string errmsg;
		ASSERT_TRUE(d.write(out, errmsg)) << errmsg;
		EXPECT_EQ(out.str().find("TABLE  MATERIALS") != std::string::npos, row.geometry);
	}
}

TEST(Zorivan5OutputDataWrite, WholeDataSetAsBinary) {
	Zorivan5OutputData d = sampleField();
	d.m_binary = true;
	std::stringstream header, whole;
	std::string errmsg;
	ASSERT_TRUE(d.writeHeader(header, true, errmsg)) << errmsg;
	ASSERT_TRUE(d.write(whole, errmsg)) << errmsg;
	// Binary records follow the header directly, so the bytes after the header-only length are
	// exactly the records.
	const std::string records = whole.str().substr(header.str().size());
	// There are 2 time points, each with a time and 2 values, stored as 8-byte doubles: 48 bytes
	// with no separators.
	ASSERT_EQ(records.size(), 2u * 3u * 8u);
	const double expected[] = {0, 20, 5, 1.5, 19.5, 4.25};
	for (std::size_t k = 0; k < 6; ++k)
		EXPECT_EQ(at<double>(records, 8 * k), expected[k]) << k;
}

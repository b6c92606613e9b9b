/*
 * Checks how Zorivan5OutputData reads output files back. The files are text and binary files
 * written by the library's own write, binary files with damaged headers, text files with bad data
 * sections, hand-written files and a climate data file. Most text cases run through both readers,
 * the stream reader and the file-handle reader selected by read's last argument, because they
 * treat data lines and notifications differently. readFile wraps read so that a throw fails the
 * test instead of ending it. Offsets into a binary header are found by walking its fields in
 * order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "OutputTestSupport.h"
#include "outputfilters/Zorivan5OutputData.h"
#include "tests/support/TempDir.h"

using namespace output_test;
using testing_support::TempDir;

namespace {

/// Writes the data set with the library into a file of the directory.
std::string writeFile(const TempDir& dir, const std::string& name, const Zorivan5OutputData& d) {
	// Binary mode keeps the bytes as written, with no line-end translation for the text form.
	std::string path = dir.path(name);
	std::ofstream out(path, std::ios::binary);
	std::string errmsg;
	// write reports failure through its return value and errmsg; the path is returned even after a
	// failure.
	EXPECT_TRUE(d.write(out, errmsg)) << errmsg;
	return path;
}

/// Result of one read call; read itself must never throw.
struct Read {
	bool ok = false;
	std::string errmsg;
	Zorivan5OutputData data;
};

Read readFile(const std::string& path, bool useFileHandle = false, bool headerOnly = false,
              bool postproc = false, ReadNotification* notify = nullptr) {
	Read r;
	try {
		// read's arguments in order: path, header only, error text, post-processing, notification,
		// and whether to use the file-handle reader.
		r.ok = r.data.read(path, headerOnly, r.errmsg, postproc, notify, useFileHandle);
	}
	catch (std::exception& ex) {
		// The data read before the throw is still returned for further checks.
		ADD_FAILURE() << "read threw: " << ex.what();
	}
	return r;
}

// Once a file is open, read ends its error texts with this line, as the tests below expect.
std::string readError(const std::string& path) { return "\nError reading output file '" + path + "'!"; }

/// Header text of a MEAN temperature file without geometry, for data lines.
std::string meanHeader() {
	// With one number in m_nums, every data line following this header holds a time and one value.
	Zorivan5OutputData d = sampleField();
	d.m_spaceType = spaceType_t::MEAN;
	d.m_nums = {0};
	std::ostringstream out;
	std::string errmsg;
	EXPECT_TRUE(d.writeHeader(out, false, errmsg));
	return out.str();
}

/// Offset of the number count in a binary header: in front of the numbers and "HDR_END".
std::size_t numberCountOffset(const std::string& bytes, std::size_t numbers) {
	// The closing field is the count 8 followed by the seven letters. In front of it lie the
	// number count and the numbers, 4 bytes each, so with 2 numbers the count sits 12 bytes before
	// it.
	return bytes.find(std::string("\x08\0\0\0HDR_END", 11)) - 4 * numbers - 4;
}

/// Offset of the geometry size field of a binary header.
std::size_t geometrySizeOffset(const Zorivan5OutputData& d, const std::string& bytes) {
	// The project path's length field lies at byte 44, the same offset the damaged-header test
	// overwrites.
	std::size_t pos = 44;
	pos += 4 + at<std::uint32_t>(bytes, pos); // project path
	pos += 4;                                 // created
	pos += 4 + at<std::uint32_t>(bytes, pos); // quantity
	pos += 8;                                 // space and time type
	// The unit lengths are known from the data set, so each field is counted as 4 bytes of length,
	// the characters and the zero byte.
	pos += 4 + d.m_valueUnit.size() + 1;
	pos += 4 + d.m_timeUnit.size() + 1;
	return pos;
}

/// Kind, quantity, units, numbers and records as written.
void expectSameHeaderAndRecords(const Zorivan5OutputData& d, const Zorivan5OutputData& original) {
	EXPECT_EQ(d.m_type, original.m_type);
	EXPECT_EQ(d.m_quantity, original.m_quantity);
	EXPECT_EQ(d.m_spaceType, original.m_spaceType);
	EXPECT_EQ(d.m_timeType, original.m_timeType);
	EXPECT_EQ(d.m_valueUnit, original.m_valueUnit);
	EXPECT_EQ(d.m_timeUnit, original.m_timeUnit);
	EXPECT_EQ(d.m_nums, original.m_nums);
	EXPECT_EQ(d.m_timePoints, original.m_timePoints);
	EXPECT_EQ(d.m_values, original.m_values);
}

// Records every call so the tests can compare the sequence. The flag m_abort, which read checks in
// order to stop, is set once a progress value reaches abortAt.
class Recorder : public ReadNotification {
public:
	void notify() override { ++plain; }
	void notify_str(const std::string& text) override { texts.push_back(text); }
	void notify_progress(int value) override {
		progress.push_back(value);
		// An abortAt of 0 means the reader is never stopped.
		if (abortAt > 0 && value >= abortAt)
			m_abort = true;
	}
	int plain = 0;
	std::vector<std::string> texts;
	std::vector<int> progress;
	int abortAt = 0;
};

} // namespace

TEST(Zorivan5OutputDataRead, TextFileOfTheLibraryReadsBack) {
	TempDir dir;
	const Zorivan5OutputData original = sampleField();
	const std::string path = writeFile(dir, "temperature.txt", original);
	// Both readers must give the same data from the same file.
	for (bool fileHandle : {false, true}) {
		SCOPED_TRACE(fileHandle ? "file handle" : "stream");
		Read r = readFile(path, fileHandle);
		ASSERT_TRUE(r.ok) << r.errmsg;
		const Zorivan5OutputData& d = r.data;
		EXPECT_EQ(d.m_filename.str(), path);
		// m_fileSize is the size of the file on disk in bytes.
		EXPECT_EQ(d.m_fileSize, fileBytes(path).size());
		EXPECT_FALSE(d.m_binary);
		EXPECT_TRUE(d.m_binaryVersion.empty());
		EXPECT_EQ(d.m_projectFile.str(), "project/wall.zor");
		expectSameHeaderAndRecords(d, original);

		ASSERT_EQ(d.m_materials.size(), 2u);
		EXPECT_EQ(d.m_materials[0].m_name, "Brick "); // rebuilt word by word
		EXPECT_EQ(d.m_materials[1].m_name, "Mineral wool ");
		EXPECT_EQ(d.m_materials[1].m_id, 2u);
		EXPECT_EQ(d.m_materials[1].m_color.m_blue, 255);
		EXPECT_EQ(d.m_materials[1].m_color.m_red, 0);

		EXPECT_EQ(d.m_grid.m_dx, original.m_grid.m_dx);
		EXPECT_EQ(d.m_grid.m_dy, original.m_grid.m_dy);
		EXPECT_EQ(d.m_grid.m_dz, original.m_grid.m_dz);
		// The x lines start at 0 and add the widths: 0, 0.1, 0.3.
		ASSERT_EQ(d.m_grid.m_xLines.size(), 3u);
		EXPECT_EQ(d.m_grid.m_xLines[0], 0.0);
		EXPECT_DOUBLE_EQ(d.m_grid.m_xLines[2], 0.3);
		ASSERT_EQ(d.m_grid.m_yLines.size(), 3u);
		// The y lines run from the top down, 0.2, 0.15 and 0, and the last one is exactly 0.
		EXPECT_DOUBLE_EQ(d.m_grid.m_yLines[0], 0.2);
		EXPECT_DOUBLE_EQ(d.m_grid.m_yLines[1], 0.15);
		EXPECT_EQ(d.m_grid.m_yLines[2], 0.0);
		ASSERT_EQ(d.m_grid.m_yCoords.size(), 2u);
		EXPECT_DOUBLE_EQ(d.m_grid.m_yCoords[0], 0.175); // top row
		EXPECT_DOUBLE_EQ(d.m_grid.m_xCoords[1], 0.2);
		// Two columns, two rows and a thickness of 1 give type 1, as the GeometryType test below
		// shows.
		EXPECT_EQ(d.m_grid.m_geometryType, 1);

		ASSERT_EQ(d.m_elementGeometry.size(), 4u);
		// Short decimal values like these come back exactly from the text form.
		EXPECT_EQ(d.m_elementGeometry[3].m_x, 0.2);
		EXPECT_EQ(d.m_elementGeometry[3].m_y, 0.075);
		EXPECT_EQ(d.m_elementGeometry[3].m_i, 1u);
		EXPECT_EQ(d.m_elementGeometry[3].m_j, 1u);
		EXPECT_EQ(d.m_elementGeometry[3].m_matNum, 2u);
		ASSERT_EQ(d.m_sidesGeometry.size(), 2u);
		EXPECT_TRUE(d.m_sidesGeometry[0].m_direction);
		EXPECT_FALSE(d.m_sidesGeometry[1].m_direction);
		EXPECT_EQ(d.m_sidesGeometry[1].m_y, 0.15);
	}
}

// The number line ends the header by its start: material names and paths
// may hold its words, and "TABLE" too.
TEST(Zorivan5OutputDataRead, HeaderWordsInNamesAndPathsDoNotEndTheHeader) {
	TempDir dir;
	struct Row {
		const char* name;
		const char* projectFile;
		const char* material;
	};
	// Each row puts header words into a material name or the project path. The header must still
	// be read to its real end, with both tables at full size.
	const Row rows[] = {
	    {"plain", "project/wall.zor", "Brick"},
	    {"material ELEMENTS =", "project/wall.zor", "Brick ELEMENTS = 7"},
	    {"material SIDES = and TABLE", "project/wall.zor", "TABLE GRID SIDES = 1"},
	    {"project folder SIDES =", "a SIDES = b/wall.zor", "Brick"},
	    {"project folder ELEMENTS =", "ELEMENTS = 3/wall.zor", "Brick"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		Zorivan5OutputData original = sampleField();
		original.m_projectFile = row.projectFile;
		original.m_materials[0].m_name = row.material;
		const std::string path = writeFile(dir, "temperature.txt", original);
		for (bool fileHandle : {false, true}) {
			SCOPED_TRACE(fileHandle ? "file handle" : "stream");
			Read r = readFile(path, fileHandle);
			ASSERT_TRUE(r.ok) << r.errmsg;
			EXPECT_EQ(r.data.m_projectFile.str(), row.projectFile);
			expectSameHeaderAndRecords(r.data, original);
			ASSERT_EQ(r.data.m_materials.size(), 2u);
			// Text material names come back with one trailing space.
			EXPECT_EQ(r.data.m_materials[0].m_name, std::string(row.material) + " ");
			EXPECT_EQ(r.data.m_elementGeometry.size(), 4u);
			EXPECT_EQ(r.data.m_sidesGeometry.size(), 2u);
		}
	}
	// A number line starts with "ELEMENTS =" or "SIDES =" at the first character. A leading space,
	// a material row or a comment line that contains these words do not count.
	for (const char* line : {"ELEMENTS = 1 2", "SIDES = 0"})
		EXPECT_TRUE(Zorivan5OutputData::isNumberLine(line)) << line;
	for (const char* line : {"1 0 Brick ELEMENTS = 7", " ELEMENTS = 1", "# PROJECT_FILE  = a SIDES = b"})
		EXPECT_FALSE(Zorivan5OutputData::isNumberLine(line)) << line;
}

TEST(Zorivan5OutputDataRead, BinaryFileOfTheLibraryReadsBackEqual) {
	TempDir dir;
	Zorivan5OutputData original = sampleField();
	original.m_binary = true;
	original.m_elementGeometry[1].m_x = 0.2 + 1e-15; // binary keeps every digit
	const std::string path = writeFile(dir, "temperature.bin", original);
	Read r = readFile(path);
	ASSERT_TRUE(r.ok) << r.errmsg;
	const Zorivan5OutputData& d = r.data;
	EXPECT_TRUE(d.m_binary);
	// The binary form records its version, read back as "5.0".
	EXPECT_EQ(d.m_binaryVersion, "5.0");
	// The binary reader stores the project path as an absolute path, whereas the text reader keeps
	// it as written.
	EXPECT_EQ(d.m_projectFile.str(), original.m_projectFile.absolutePath().str());
	expectSameHeaderAndRecords(d, original);
	ASSERT_EQ(d.m_materials.size(), 2u);
	// Binary names have no trailing space, unlike names from the text form.
	EXPECT_EQ(d.m_materials[0].m_name, "Brick");
	EXPECT_EQ(d.m_materials[0].m_color.toTColor(), 255);
	EXPECT_EQ(d.m_grid.m_dx, original.m_grid.m_dx);
	EXPECT_EQ(d.m_grid.m_dy, original.m_grid.m_dy);
	EXPECT_EQ(d.m_grid.m_dz, original.m_grid.m_dz);
	EXPECT_EQ(d.m_grid.m_yLines.back(), 0.0);
	EXPECT_EQ(d.m_grid.m_geometryType, 1);
	ASSERT_EQ(d.m_elementGeometry.size(), 4u);
	EXPECT_EQ(d.m_elementGeometry[1].m_x, 0.2 + 1e-15);
	EXPECT_EQ(d.m_elementGeometry[1].m_matNum, 2u);
	ASSERT_EQ(d.m_sidesGeometry.size(), 2u);
	EXPECT_TRUE(d.m_sidesGeometry[0].m_direction);
	EXPECT_EQ(d.m_sidesGeometry[1].m_j, 1u);
}

TEST(Zorivan5OutputDataRead, BinaryFileWithoutGeometryBlock) {
	// the library's own write leaves the geometry out of integrals
	TempDir dir;
	Zorivan5OutputData original = sampleField();
	original.m_binary = true;
	original.m_spaceType = spaceType_t::INTEGRAL;
	const std::string path = writeFile(dir, "integral.bin", original);
	Read r = readFile(path);
	ASSERT_TRUE(r.ok) << r.errmsg;
	// Without the geometry block the material and grid tables stay empty, and the geometry type is
	// 0.
	EXPECT_TRUE(r.data.m_materials.empty());
	EXPECT_TRUE(r.data.m_grid.m_dx.empty());
	EXPECT_EQ(r.data.m_grid.m_geometryType, 0);
	expectSameHeaderAndRecords(r.data, original);
}

TEST(Zorivan5OutputDataRead, BinaryFileCutInsideARecord) {
	TempDir dir;
	Zorivan5OutputData original = sampleField();
	original.m_binary = true;
	const std::string whole = fileBytes(writeFile(dir, "whole.bin", original));
	// a record is the time and two values: 24 bytes
	for (std::size_t cut : {8u, 20u}) {
		SCOPED_TRACE(cut);
		const std::string path = dir.write("cut.bin", whole.substr(0, whole.size() - cut));
		Read r = readFile(path);
		EXPECT_FALSE(r.ok);
		EXPECT_EQ(r.errmsg, "Corrupt binary data! Got enough data for 1 time points but not enough for the "
		                    "next one!" +
		                        readError(path));
		// A partial record is dropped as a whole, so the times and value rows keep the same
		// length.
		EXPECT_EQ(r.data.m_timePoints.size(), r.data.m_values.size());
	}
}

TEST(Zorivan5OutputDataRead, DamagedBinaryHeadersAreRefusedWithoutThrowing) {
	TempDir dir;
	Zorivan5OutputData original = sampleField();
	original.m_binary = true;
	const std::string whole = fileBytes(writeFile(dir, "whole.bin", original));
	// From the size field on: the material count, then two materials of three 4-byte fields each
	// and a zero-terminated name (6 bytes for "Brick", 13 for "Mineral wool"), then the dx count
	// and its first double.
	const std::size_t sizeField = geometrySizeOffset(original, whole);
	const std::size_t materialCount = sizeField + 4;
	const std::size_t dxCount = materialCount + 4 + (4 + 4 + 4 + 6) + (4 + 4 + 4 + 13);
	const std::size_t dxFirst = dxCount + 4;

	const std::size_t numberCount = numberCountOffset(whole, 2);
	// Returns a damage step that overwrites one 32-bit word at a fixed offset.
	auto setWord = [](std::size_t offset, std::uint32_t value) {
		return [offset, value](std::string& b) { put<std::uint32_t>(b, offset, value); };
	};
	struct Row {
		const char* name;
		std::function<void(std::string&)> damage;
		const char* message;
	};
	// 100001 is one above what the read helpers accept, and 1001 is one above the material limit
	// named in the message. For the closing text, numberCount + 12 skips the count and two
	// numbers, and + 4 skips the field's length, so the seven letters are replaced.
	const Row rows[] = {
	    {"number count above the limit", setWord(numberCount, 100001), "[read_vector]  Currupt binary data!"},
	    {"project path of length 0", setWord(44, 0), "[read_string]  Currupt string data!"},
	    {"project path too long", setWord(44, 100001), "[read_string]  Currupt string data!"},
	    {"geometry size one too large", setWord(sizeField, at<std::uint32_t>(whole, sizeField) + 1),
	     "[Zorivan5OutputData::readBinaryHeader]  Size mismatch in geometry section!"},
	    {"geometry vector above the limit", setWord(dxCount, 100001), "[read_vector]  Currupt binary data!"},
	    {"too many materials", setWord(materialCount, 1001),
	     "Number of materials in materials table > 1000, binary file probably corrupt!"},
	    {"negative width", setWord(dxFirst + 4, 0xBFF00000u), // high word of a double near -1
	     "[Zorivan5OutputData::readBinaryGeometryData]  Zero or negative element width in x direction"},
	    {"closing text", [&](std::string& b) { b.replace(numberCount + 12 + 4, 7, "HDR_ENX"); },
	     "[Zorivan5OutputData::readBinaryHeader]  Binary header data corrupt!"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		std::string damaged = whole;
		row.damage(damaged);
		// the header alone: two records of 24 bytes cut off
		const std::string path = dir.write("damaged.bin", damaged.substr(0, whole.size() - 48));
		// Only the header is read, so every damage must be caught while reading the header.
		Read r = readFile(path, false, true);
		EXPECT_FALSE(r.ok);
		EXPECT_EQ(r.errmsg, row.message + readError(path));
	}
}

TEST(Zorivan5OutputDataRead, FirstLineDecidesTheForm) {
	TempDir dir;
	struct Row {
		const char* name;
		std::string content;
		const char* message;
	};
	// A first line without the expected opening text is refused, and an empty file fails already
	// on its first line.
	const Row rows[] = {
	    {"no magic", "# Some other result file\n# TYPE = FIELD\n", "Not a valid Zorivan output file!"},
	    {"empty file", "", "Failed to read first line in output file!"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		const std::string path = dir.write("result.txt", row.content);
		Read r = readFile(path);
		EXPECT_FALSE(r.ok);
		EXPECT_EQ(r.errmsg, row.message + readError(path));
	}
	const std::string missing = dir.path("missing.txt");
	Read r = readFile(missing);
	EXPECT_FALSE(r.ok);
	// A file that cannot be opened gets its own message, without readError's line.
	EXPECT_EQ(r.errmsg, "Can't open output file '" + missing + "'!");
}

TEST(Zorivan5OutputDataRead, DataLinesOfTheTwoTextReaders) {
	TempDir dir;
	const std::string path = dir.write("mean.txt", meanHeader() + "1.5 20 x\n"
	                                                              "# a remark\n"
	                                                              " \t\n"
	                                                              "2.5\t\n"
	                                                              "3.5 21\n");
	// The stream reader takes 1.5 as the time and two values from the first line. It stops with
	// "Missing values!" after that one record, at the line that has a time but no values.
	Read stream = readFile(path, false);
	EXPECT_FALSE(stream.ok);
	EXPECT_EQ(stream.errmsg, "Missing values!" + readError(path));
	ASSERT_EQ(stream.data.m_values.size(), 1u);
	EXPECT_EQ(stream.data.m_timePoints[0], 1.5);
	EXPECT_EQ(stream.data.m_values[0], (std::vector<double>{20, 0})); // a word that is no number gives 0

	// The file-handle reader accepts the same file.
	Read handle = readFile(path, true);
	ASSERT_TRUE(handle.ok) << handle.errmsg;
	// words that are no number are skipped, a time without values is dropped
	EXPECT_EQ(handle.data.m_timePoints, (std::vector<double>{1.5, 3.5}));
	EXPECT_EQ(handle.data.m_values, (std::vector<std::vector<double>>{{20}, {21}}));
}

TEST(Zorivan5OutputDataRead, DataSectionChecks) {
	TempDir dir;
	Zorivan5OutputData single = sampleField();
	// Without time points the written file holds the header only; the rows append data lines to
	// it.
	single.m_timePoints.clear();
	const std::string headerOnly = writeFile(dir, "header.txt", single);
	std::string header = fileBytes(headerOnly);
	struct Row {
		const char* name;
		std::string content;
		const char* message; // null: success
	};
	// No record at all is an error, and the first record must hold exactly as many values as
	// m_nums, which has two. The last row shows that a later shorter record is still accepted.
	const Row rows[] = {
	    {"no records", header, "Error reading data section!"},
	    {"fewer values than numbers", header + "0 20\n", "Output data size mismatch!"},
	    {"more values than numbers", header + "0 20 21 22\n", "Output data size mismatch!"},
	    {"later rows are not checked", header + "0 20 21\n1 20\n", nullptr},
	};
	for (const Row& row : rows) {
		for (bool fileHandle : {false, true}) {
			SCOPED_TRACE(std::string(row.name) + (fileHandle ? " (file handle)" : " (stream)"));
			const std::string path = dir.write("data.txt", row.content);
			Read r = readFile(path, fileHandle);
			if (row.message == nullptr)
				EXPECT_TRUE(r.ok) << r.errmsg;
			else {
				EXPECT_FALSE(r.ok);
				EXPECT_EQ(r.errmsg, row.message + readError(path));
			}
		}
	}
	// the header alone is fine when only the header is asked for
	Read r = readFile(headerOnly, false, true);
	EXPECT_TRUE(r.ok) << r.errmsg;
	EXPECT_EQ(r.data.m_nums, single.m_nums);
}

TEST(Zorivan5OutputDataRead, HandWrittenFiles) {
	struct Row {
		const char* file;
		type_t type;
		spaceType_t space;
		const char* quantity;
		std::vector<std::int32_t> nums;
		std::vector<double> times;
		std::size_t elements;
		std::size_t sides;
		int geometryType;
		double lastValue;
	};
	const Row rows[] = {
	    {"relative_humidity_with_geometry.txt",
	     type_t::FIELD,
	     spaceType_t::SINGLE,
	     "Relative humidity",
	     {1, 2, 4, 5},
	     {0, 1},
	     6,
	     7,
	     1,
	     63.75},
	    {"mean_moisture_without_geometry.txt",
	     type_t::FIELD,
	     spaceType_t::MEAN,
	     "Moisture mass density",
	     {0},
	     {0, 6, 12},
	     0,
	     0,
	     0,
	     12.875},
	    {"heat_flux_sides.txt",
	     type_t::FLUX,
	     spaceType_t::SINGLE,
	     "Heat flux density",
	     {0, 2},
	     {0, 1},
	     2,
	     3,
	     0,
	     3},
	};
	for (const Row& row : rows) {
		for (bool fileHandle : {false, true}) {
			SCOPED_TRACE(std::string(row.file) + (fileHandle ? " (file handle)" : " (stream)"));
			Read r = readFile(dataFile(row.file), fileHandle);
			ASSERT_TRUE(r.ok) << r.errmsg;
			EXPECT_EQ(r.data.m_type, row.type);
			EXPECT_EQ(r.data.m_spaceType, row.space);
			EXPECT_EQ(r.data.m_quantity, row.quantity);
			EXPECT_EQ(r.data.m_nums, row.nums);
			EXPECT_EQ(r.data.m_timePoints, row.times);
			EXPECT_EQ(r.data.m_elementGeometry.size(), row.elements);
			EXPECT_EQ(r.data.m_sidesGeometry.size(), row.sides);
			EXPECT_EQ(r.data.m_grid.m_geometryType, row.geometryType);
			// The last value of the last record shows that the data section was read to its end.
			EXPECT_EQ(r.data.m_values.back().back(), row.lastValue);
		}
	}
}

TEST(Zorivan5OutputDataRead, ClimateDataFile) {
	Read r = readFile(dataFile("climate.CCD"));
	ASSERT_TRUE(r.ok) << r.errmsg;
	const Zorivan5OutputData& d = r.data;
	EXPECT_EQ(d.m_type, type_t::FIELD);
	EXPECT_EQ(d.m_spaceType, spaceType_t::SINGLE);
	EXPECT_EQ(d.m_timeType, timeType_t::NONE);
	// The climate file names no quantity or project; both are read as "---".
	EXPECT_EQ(d.m_quantity, "---");
	EXPECT_EQ(d.m_projectFile.str(), "---");
	EXPECT_EQ(d.m_valueUnit, "C");
	EXPECT_EQ(d.m_timeUnit, "d");
	// With no geometry and no numbers there is nothing to post-process, so the type stays 0.
	EXPECT_EQ(d.m_postProcType, 0);
	EXPECT_TRUE(d.m_nums.empty());
	EXPECT_EQ(d.m_timePoints, (std::vector<double>{0, 0.25, 0.5, 1}));
	EXPECT_EQ(d.m_values, (std::vector<std::vector<double>>{{-2.5}, {-3}, {1.5}, {-1}}));

	Read header = readFile(dataFile("climate.CCD"), false, true);
	ASSERT_TRUE(header.ok) << header.errmsg;
	EXPECT_EQ(header.data.m_valueUnit, "C");
	EXPECT_TRUE(header.data.m_timePoints.empty());

	TempDir dir;
	// The second data line differs from the first only in its shorter time field. It is refused,
	// and the message quotes that line.
	const std::string path = dir.write("bad.ccd", "TEMPER C\n0 1:00:00 5\n0 2:00 6\n");
	Read bad = readFile(path);
	EXPECT_FALSE(bad.ok);
	EXPECT_EQ(bad.errmsg, "Invalid input file format!\nError in line: '0 2:00 6'\n" + readError(path));
}

TEST(Zorivan5OutputDataRead, GeometryTableErrors) {
	// The tables in the form the text writer uses: materials; the grid as a line of x widths, a
	// line of y heights and the thickness; then element and side rows of number, x, y, i, j and
	// material or direction.
	const std::string materials = "TABLE  MATERIALS\n1 255 Brick\n\n";
	const std::string grid = "TABLE  GRID\n0.1 0.2 \n0.05 0.15 \n1\n";
	const std::string elements = "\nTABLE  ELEMENT_GEOMETRY\n0 0.05 0.175 0 0 1\n1 0.2 0.175 1 0 1\n";
	struct Row {
		const char* name;
		std::string text;
		const char* message;
	};
	// A zero width or height fails, and so does a widths line without numbers or a thickness that
	// is no number. Element and side numbers must count up from 0, an element row needs all six
	// fields, and a side's direction must be 0 or 1.
	const Row rows[] = {
	    {"zero width", materials + "TABLE  GRID\n0.1 0 \n0.05 \n1\n", "Zero element width in x direction"},
	    {"zero height", materials + "TABLE  GRID\n0.1 \n0 \n1\n", "Zero element width in y direction"},
	    {"no widths", materials + "TABLE  GRID\nx\n0.05 \n1\n", "Missing element widths in x direction!"},
	    {"no heights", materials + "TABLE  GRID\n0.1 \nnone\n1\n", "Missing element widths in y direction!"},
	    {"no thickness", materials + "TABLE  GRID\n0.1 \n0.05 \nthick\n", "Error reading grid data!"},
	    {"element numbers skip",
	     materials + grid + "TABLE  ELEMENT_GEOMETRY\n0 0.05 0.175 0 0 1\n2 0.2 0.175 1 0 1\n",
	     "Currupt element table!"},
	    {"element row cut short", materials + grid + "TABLE  ELEMENT_GEOMETRY\n0 0.05 0.175 0\n",
	     "Currupt element table!"},
	    {"side numbers skip", materials + grid + elements + "TABLE  SIDES_GEOMETRY\n1 0.1 0.175 1 0 1\n",
	     "Currupt sides table!"},
	    {"side direction not 0 or 1",
	     materials + grid + elements + "TABLE  SIDES_GEOMETRY\n0 0.1 0.175 1 0 2\n", "Currupt sides table!"},
	};
	for (const Row& row : rows) {
		// parseGeometryData has a string overload and a stream overload, and both must give the
		// same message.
		for (bool asText : {false, true}) {
			SCOPED_TRACE(std::string(row.name) + (asText ? " (text)" : " (stream)"));
			Zorivan5OutputData d;
			std::string errmsg;
			bool ok;
			if (asText)
				ok = d.parseGeometryData(row.text, errmsg, nullptr);
			else {
				std::istringstream in(row.text);
				testing::internal::CaptureStderr(); // the stream reader echoes a bad thickness line
				ok = d.parseGeometryData(in, errmsg, nullptr);
				// The captured echo is discarded.
				testing::internal::GetCapturedStderr();
			}
			EXPECT_FALSE(ok);
			EXPECT_EQ(errmsg, std::string("[Zorivan5OutputData::parseGeometryData]  ") + row.message);
		}
	}
}

TEST(Zorivan5OutputDataRead, GeometryType) {
	struct Row {
		const char* grid;
		int type;
	};
	// More than one width is needed in each direction for a two-dimensional type; the thickness
	// line then selects type 1 or type 2.
	const Row rows[] = {
	    {"0.1 0.2 \n0.05 0.15 \n1\n", 1},  {"0.1 0.2 \n0.05 \n1\n", 0}, // one row
	    {"0.1 \n0.05 0.15 \n1\n", 0},                                   // one column
	    {"0.1 0.2 \n0.05 0.15 \n0\n", 2},                               // rotation-symmetric
	    {"-0.1 0.2 \n0.05 0.15 \n1\n", 1}, // negative widths are taken as they are
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.grid);
		Zorivan5OutputData d;
		std::string errmsg;
		ASSERT_TRUE(d.parseGeometryData(std::string("TABLE  GRID\n") + row.grid, errmsg, nullptr)) << errmsg;
		EXPECT_EQ(d.m_grid.m_geometryType, row.type);
	}
}

TEST(Zorivan5OutputDataRead, HeaderReadersRefuseBinaryFiles) {
	TempDir dir;
	Zorivan5OutputData binary = sampleField();
	binary.m_binary = true;
	const std::string path = writeFile(dir, "binary.bin", binary);
	Zorivan5OutputData d;
	std::string errmsg;
	std::ifstream in(path, std::ios::binary);
	// Both text header readers look at the file and refuse binary content. The stream overload's
	// message has no location prefix; the file-handle overload's message has one.
	EXPECT_FALSE(d.readHeader(in, path, errmsg, false, nullptr));
	EXPECT_EQ(errmsg, "Cannot read binary output files with this function. Call readBinaryHeader() instead!");
	std::FILE* file = std::fopen(path.c_str(), "rb");
	ASSERT_NE(file, nullptr);
	EXPECT_FALSE(d.readHeader(file, path, errmsg, false, nullptr));
	std::fclose(file);
	EXPECT_EQ(errmsg,
	          "[Zorivan5OutputData::readHeader]    Cannot read binary output files with this function. "
	          "Call readBinaryHeader() instead!");
}

TEST(Zorivan5OutputDataRead, FileHandleGeometryBufferLimit) {
	Zorivan5OutputData d;
	std::FILE* file = std::fopen(dataFile("relative_humidity_with_geometry.txt").c_str(), "rb");
	ASSERT_NE(file, nullptr);
	// 64 bytes cannot hold the geometry lines of this file, so parseHeader throws
	// std::out_of_range rather than returning a result.
	char buffer[64];
	bool threw = false;
	try {
		d.parseHeader(file, buffer, sizeof(buffer), nullptr);
	}
	catch (std::out_of_range& ex) {
		threw = true;
		EXPECT_STREQ(ex.what(), "Too many data");
	}
	// The file is closed after the try block, so it is released whether or not parseHeader threw.
	std::fclose(file);
	EXPECT_TRUE(threw);
}

TEST(Zorivan5OutputDataRead, NotificationsAndAbort) {
	TempDir dir;
	const std::string path = writeFile(dir, "temperature.txt", sampleField());
	Recorder recorder;
	Read r = readFile(path, false, false, false, &recorder);
	ASSERT_TRUE(r.ok) << r.errmsg;
	// two values per line: every data line is announced, counted from 1
	EXPECT_EQ(recorder.progress, (std::vector<int>{1, 2}));

	Recorder aborting;
	// The flag is set at the second data line, after the first record is stored, so read fails
	// holding one time point.
	aborting.abortAt = 2;
	r = readFile(path, false, false, false, &aborting);
	EXPECT_FALSE(r.ok);
	EXPECT_EQ(r.errmsg, "Reading aborted..." + readError(path));
	EXPECT_EQ(r.data.m_timePoints.size(), 1u);

	Recorder cStyle;
	r = readFile(path, true, false, false, &cStyle);
	ASSERT_TRUE(r.ok) << r.errmsg;
	ASSERT_FALSE(cStyle.texts.empty());
	EXPECT_EQ(cStyle.texts.front(), "\nReading output file in C-Style");
	EXPECT_EQ(cStyle.texts.back(), "\nreadData data read");
	// The file-handle reader reports these four progress values for this file, not one per data
	// line as the stream reader does.
	EXPECT_EQ(cStyle.progress, (std::vector<int>{110, 200, 110, 600}));
}

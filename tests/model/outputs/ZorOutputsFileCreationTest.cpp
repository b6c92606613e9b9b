/*
 * Checks how ZorOutputs creates result files. That covers each header, in text or binary, and the
 * settings of each output stream. It also covers skipping files whose quantity the enabled balance
 * equations cannot give, and continuing files when a run restarts. Headers are read back with the
 * result file library's Zorivan5OutputData to confirm they parse. initOutputFiles fills a stream
 * list with one entry per file and writes the construction outline constr.txt into the output
 * folder. On a restart, continuedLength decides how much of an existing file is kept before new
 * records are appended.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "arx/ptr_list.h"
#include "model/basics/MaterialDescription.h"
#include "model/outputs/ZorOutputs.h"
#include "model/project/ZorProject.h"
#include "outputfilters/Zorivan5OutputData.h"
#include "tests/model/outputs/ResultFileModel.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using result_files_test::format;
using result_files_test::Model;
using result_files_test::outputFile;
using testing_support::CaptureMessages;
using testing_support::TempDir;
using testing_support::thrown;
using ZORIVAN::ZorInit;
using ZORIVAN::ZorOutputFile;
using ZORIVAN::ZorOutputFormat;
using ZORIVAN::ZorOutputs;
namespace OUT = ZORIVAN5_OUTPUT_FILE_FILTERS;

namespace {

// Written into headers as PROJECT_FILE; the file itself is never opened.
const ARX::Path PROJECT("/home/planner/details/wall.zpr");

// Sets the listed balance equations; all others stay off.
ZorOutputs::BalanceEquations balances(std::initializer_list<ZorInit::balance_equations_t> on) {
	ZorOutputs::BalanceEquations be;
	for (auto b : on)
		be.set(b);
	return be;
}

// Energy and moisture, enough for most quantities used here.
const ZorOutputs::BalanceEquations HEAT_AND_MOISTURE = balances({ZorInit::BE_ENERGY, ZorInit::BE_MOISTURE});

/// Outputs every hour of a ten-hour run.
ZORIVAN::ZorOutputGrid hourlyGrid() {
	ZORIVAN::ZorOutputGrid grid;
	grid.m_name = "hourly";
	grid.m_intervalDurations = {ARX::Parameter("", 0, "h")};
	grid.m_intervalStepSizes = {ARX::Parameter("", 1, "h")};
	// A zero duration with 1 h steps lasts to the given end, 36000 s, so the outputs are 0, 1 h
	// and so on up to 10 h.
	grid.prepareCalculation(36000);
	return grid;
}

// Writes the header of one file into a string, which holds bytes when the format is binary.
std::string header(const ZorOutputFile& of, const Model& m) {
	std::ostringstream out;
	ZorOutputs::writeHeader(out, of, PROJECT, m.disc, m.materials, m.elements, m.sides);
	return out.str();
}

/// The header text without its CREATED line, which holds the clock.
std::string withoutCreated(const std::string& text) {
	// If the key is missing the text comes back unchanged; otherwise the line is cut up to and
	// including its newline.
	const std::string key = "# CREATED       = ";
	const std::size_t pos = text.find(key);
	if (pos == std::string::npos)
		return text;
	return text.substr(0, pos) + text.substr(text.find('\n', pos) + 1);
}

std::string fileText(const ARX::Path& path) {
	// Binary mode keeps every byte, so binary headers and records come back as written.
	std::ifstream in(path.str(), std::ios_base::binary);
	std::ostringstream s;
	s << in.rdbuf();
	return s.str();
}

/// The header as the result file library reads it back.
OUT::Zorivan5OutputData readBack(const std::string& text, bool binary) {
	OUT::Zorivan5OutputData data;
	std::istringstream in(text);
	std::string errmsg;
	// A failed parse fails the check with the library's message; the partly filled data is still
	// returned.
	const bool ok = binary ? data.readBinaryHeader(in, ARX::Path("r.out"), errmsg, false, nullptr)
	                       : data.readHeader(in, ARX::Path("r.out"), errmsg, false, nullptr);
	EXPECT_TRUE(ok) << errmsg;
	return data;
}

/// Creates the files of a run in the directory.
void init(const std::vector<ZorOutputFile>& files, const Model& m, const ZorOutputs::BalanceEquations& be,
          const ARX::Path& folder, ARX::ptr_list<std::ofstream>& streams, bool restart = false,
          double restartTime = 0) {
	// PROJECT serves as the project file of every file created through this helper.
	ZorOutputs::initOutputFiles(files, PROJECT, be, m.disc, folder, m.materials, m.elements, m.sides, streams,
	                            restart, restartTime);
}

std::vector<std::string> textsOf(const CaptureMessages& capture, ARX::msg_type_t type) {
	std::vector<std::string> texts;
	for (const auto& msg : capture.ofType(type))
		texts.push_back(msg.text);
	return texts;
}

} // namespace

// The key lines come first, then the MATERIALS table (number from 1, colour as an integer, name).
// GRID follows with the x steps, the y steps and the thickness, then ELEMENT_GEOMETRY and
// SIDES_GEOMETRY. ELEMENTS closes the header with the file's element numbers in the file's order.
// The CREATED line follows the project file line and is removed before the comparison.
TEST(ZorOutputsHeader, FieldHeaderWithGeometryOfTheWholeConstruction) {
	Model m;
	// 1/3 shows that element coordinates carry 12 significant digits.
	m.elements[1].yCenter = 1.0 / 3; // shows the 12 digits of the coordinates
	const ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
	                                 ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "C", "h");
	ZorOutputFile of = outputFile("temperature.out", "/tmp/t.out", f, m);
	// The file lists element 1 before element 0, and ELEMENTS keeps that order.
	of.m_elements = {&m.elements[1]};
	of.m_elements.push_back(&m.elements[0]);

	const std::string text = header(of, m);
	EXPECT_NE(text.find(".zpr\n# CREATED       = "), std::string::npos);
	EXPECT_EQ(withoutCreated(text), "# Zorivan 5 Output file\n"
	                                "# TYPE          = FIELD\n"
	                                "# PROJECT_FILE  = /home/planner/details/wall.zpr\n"
	                                "# QUANTITY      = Temperature\n"
	                                "# SPACE_TYPE    = SINGLE\n"
	                                "# TIME_TYPE     = NONE\n"
	                                "# VALUE_UNIT    = C\n"
	                                "# TIME_UNIT     = h\n"
	                                "\n"
	                                "TABLE  MATERIALS\n"
	                                "1          16711680   Brick\n"
	                                "2          255        Mortar\n"
	                                "\n"
	                                "TABLE  GRID\n"
	                                "0.1 0.2 \n"
	                                "0.5 \n"
	                                "1\n"
	                                "\n"
	                                "TABLE  ELEMENT_GEOMETRY\n"
	                                "0        0.05      0.25      \t 0     0     1\n"
	                                "1        0.2       0.333333333333\t 1     0     2\n"
	                                "\n"
	                                "TABLE  SIDES_GEOMETRY\n"
	                                "0        0         0.25      \t 0      0      1    \n"
	                                "1        0.1       0.25      \t 1      0      1    \n"
	                                "2        0.2       0.5       \t 1      0      0    \n"
	                                "\n"
	                                "ELEMENTS = 1 0 \n"
	                                "\n");
}

// A binary header starts with a 36-character text line, after which the library's binary reader
// must recover every field.
TEST(ZorOutputsHeader, FluxHeaderAsBinaryReadsBack) {
	Model m;
	ZorOutputFormat f = format(ZorOutputFormat::FLUX, ZorOutputFormat::MOISTFLUX,
	                           ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_MEAN, "kg/m2s", "d");
	f.m_binary = true;
	const ZorOutputFile of = outputFile("moisture.out", "/tmp/m.out", f, m);

	const std::string bytes = header(of, m);
	EXPECT_EQ(bytes.compare(0, 36, "# Zorivan 5 Output file - binary 5.0"), 0);
	const OUT::Zorivan5OutputData data = readBack(bytes, true);
	EXPECT_EQ(data.m_type, OUT::type_t::FLUX);
	EXPECT_EQ(data.m_projectFile.str(), PROJECT.str());
	EXPECT_EQ(data.m_quantity, "Total moisture flux");
	EXPECT_EQ(data.m_timeType, OUT::timeType_t::MEAN);
	EXPECT_EQ(data.m_valueUnit, "kg/m2s");
	EXPECT_EQ(data.m_timeUnit, "d");
	// For a flux file the numbers are those of the sides.
	EXPECT_EQ(data.m_nums, (std::vector<std::int32_t>{0, 1, 2}));
	ASSERT_EQ(data.m_materials.size(), 2u);
	EXPECT_EQ(data.m_materials[0].m_color.toTColor(), 16711680);
	EXPECT_EQ(data.m_materials[1].m_name, "Mortar");
	ASSERT_EQ(data.m_sidesGeometry.size(), 3u);
	EXPECT_TRUE(data.m_sidesGeometry[0].m_direction);
	EXPECT_FALSE(data.m_sidesGeometry[2].m_direction);
	EXPECT_EQ(data.m_sidesGeometry[2].m_i, 1u);
	EXPECT_DOUBLE_EQ(data.m_sidesGeometry[2].m_y, 0.5);
	ASSERT_EQ(data.m_elementGeometry.size(), 2u);
	EXPECT_EQ(data.m_elementGeometry[1].m_matNum, 2u);
}

// The space type and the number of entries decide whether a header is binary and has geometry.
// Only SINGLE over two or more entries is binary. SINGLE over one entry, and every mean or
// integral, is text without geometry and with the single number 0. SINGLE over no entries keeps
// the geometry and writes an empty ELEMENTS line.
TEST(ZorOutputsHeader, ReductionsAndSingleEntriesGetNoGeometry) {
	Model m;
	const struct {
		ZorOutputFormat::space_type_t space;
		unsigned int entries;
		bool binary;
		bool geometry;
	} rows[] = {
	    {ZorOutputFormat::SPACE_SINGLE, 2, true, true},     {ZorOutputFormat::SPACE_SINGLE, 1, false, false},
	    {ZorOutputFormat::SPACE_SINGLE, 0, false, true},    {ZorOutputFormat::SPACE_MEAN, 2, false, false},
	    {ZorOutputFormat::SPACE_INTEGRAL, 2, false, false},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(std::to_string(row.space) + " over " + std::to_string(row.entries));
		ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, row.space,
		                           ZorOutputFormat::TIME_NONE, "C", "h");
		f.m_binary = true;
		ZorOutputFile of = outputFile("t.out", "/tmp/t.out", f, m);
		// Resizing keeps the first entries, so a single entry is element 0.
		of.m_elements.resize(row.entries);
		const std::string text = header(of, m);
		// Every row asks for a binary format, so a text header here means the writer chose text.
		const bool binary = text.compare(0, 36, "# Zorivan 5 Output file - binary 5.0") == 0;
		EXPECT_EQ(binary, row.binary);
		const OUT::Zorivan5OutputData data = readBack(text, binary);
		EXPECT_EQ(data.m_elementGeometry.empty(), !row.geometry);
		// A text header without geometry carries one number, whatever the entry count.
		EXPECT_EQ(data.m_nums.size(), row.geometry || row.binary ? row.entries : 1u);
		if (!row.binary) {
			const std::string numbers = row.geometry
			                                ? "ELEMENTS = " + std::string(row.entries ? "0 " : "") + "\n\n"
			                                : "ELEMENTS = 0\n\n\n";
			EXPECT_EQ(text.substr(text.size() - numbers.size()), numbers);
		}
	}
}

// Where the table has no row for a rate of the quantity (HEATFLUX here), the
// header names the unit of the integral's group with the same factor.
TEST(ZorOutputsHeader, IntegralsAdaptTheValueUnit) {
	Model m;
	const auto S = ZorOutputFormat::SPACE_SINGLE;
	const auto SI = ZorOutputFormat::SPACE_INTEGRAL;
	const auto SM = ZorOutputFormat::SPACE_MEAN;
	const auto TN = ZorOutputFormat::TIME_NONE;
	const auto TI = ZorOutputFormat::TIME_INTEGRAL;
	const auto TM = ZorOutputFormat::TIME_MEAN;
	const auto FIELD = ZorOutputFormat::FIELD;
	const auto FLUX = ZorOutputFormat::FLUX;
	const struct {
		ZorOutputFormat::type_t type;
		ZorOutputFormat::space_type_t space;
		ZorOutputFormat::time_type_t time;
		const char* unit;
		const char* header;
	} rows[] = {
	    {FIELD, SI, TN, "kg/m3", "kg"},     {FIELD, SI, TN, "m3/m3", "m3"},
	    {FIELD, SI, TN, "J/m3", "J"},       {FIELD, SI, TN, "mol/m3", "mol"},
	    {FIELD, SI, TN, "kg/m3s", "kg/s"},  {FIELD, SI, TN, "m3/m2s", "m3/s"},
	    {FIELD, S, TI, "kg/s", "kg"},       {FIELD, S, TI, "m3/s", "m3"},
	    {FIELD, SI, TI, "kg/m3s", "kg"},    {FIELD, SI, TI, "m3/m2s", "m3"},
	    {FIELD, S, TI, "kg/m3s", "kg/m3s"}, {FIELD, SM, TM, "kg/m3", "kg/m3"},
	    {FLUX, SI, TN, "kg/m2s", "kg/s"},   {FLUX, SI, TN, "J/m2s", "J/s"},
	    {FLUX, SI, TN, "W/m2", "W"},        {FLUX, SI, TN, "m3/m2s", "m3/s"},
	    {FLUX, S, TI, "kg/m2s", "kg/m2"},   {FLUX, S, TI, "J/m2s", "J/m2"},
	    {FLUX, S, TI, "W/m2", "J/m2"},      {FLUX, S, TI, "kg/s", "kg"},
	    {FLUX, S, TI, "J/s", "J"},          {FLUX, S, TI, "W", "J"},
	    {FLUX, SI, TI, "W/m2", "J"},        {FLUX, SI, TI, "kg/m2s", "kg"},
	    {FLUX, SI, TI, "m3/m2s", "m3"},     {FLUX, S, TI, "m3/m2s", "m3/m2"},
	    {FLUX, S, TI, "l/m2s", "l/m2"},     {FLUX, SM, TI, "W/m2", "J/m2"},
	    {FLUX, SI, TN, "kg/m3", "kg/m3"},   {FIELD, SI, TN, "W/m2", "W/m2"},
	    {FLUX, S, TI, "kW/m2", "kJ/m2"},    {FLUX, SI, TN, "kW/m2", "kW"},
	    {FLUX, SI, TI, "kW/m2", "kJ"},      {FLUX, S, TI, "kWh/m2", "kWh/m2"},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(std::string(row.type == FIELD ? "FIELD " : "FLUX ") + row.unit + " space " +
		             std::to_string(row.space) + " time " + std::to_string(row.time));
		const ZorOutputFormat f = format(row.type, 0, row.space, row.time, row.unit, "h");
		ZorOutputFile of = outputFile("u.out", "/tmp/u.out", f, m);
		EXPECT_NE(header(of, m).find("# VALUE_UNIT    = " + std::string(row.header) + "\n"),
		          std::string::npos);
	}
	// units of the quantity: where no unit of the integral has the same
	// factor, one equal to its base unit is named as the base unit would be
	const struct {
		ZorOutputFormat::type_t type;
		int quantity;
		ZorOutputFormat::space_type_t space;
		ZorOutputFormat::time_type_t time;
		const char* unit;
		const char* header;
	} ofQuantity[] = {
	    {FIELD, ZorOutputFormat::MOISTURE, SI, TN, "g/dm3", "kg"},
	    {FIELD, ZorOutputFormat::MOISTURE, SI, TN, "kg/m3", "kg"},
	    {FIELD, ZorOutputFormat::MOISTURE, SI, TN, "g/m3", "g"},
	    {FIELD, ZorOutputFormat::ENERGY, SI, TN, "Ws/m3", "J"},
	    {FIELD, ZorOutputFormat::ENERGY, SI, TN, "J/m3", "J"},
	    {FIELD, ZorOutputFormat::ENERGY, SI, TN, "kJ/m3", "kJ"},
	    {FIELD, ZorOutputFormat::HEATSOURCE, SI, TN, "W/m3", "W"},
	    {FLUX, ZorOutputFormat::HEATFLUX, SI, TN, "W/m2", "W"},
	    {FLUX, ZorOutputFormat::HEATFLUX, SI, TI, "W/m2", "J"},
	};
	// fileValueUnit gives the same unit as the header. g/dm3 has the factor of kg/m3 and becomes
	// kg, while g/m3 becomes g and Ws/m3 becomes J.
	for (const auto& row : ofQuantity) {
		SCOPED_TRACE(std::string(row.unit) + " space " + std::to_string(row.space));
		const ZorOutputFormat f = format(row.type, row.quantity, row.space, row.time, row.unit, "h");
		std::string unit;
		EXPECT_TRUE(ZorOutputs::fileValueUnit(f, unit));
		EXPECT_EQ(unit, row.header);
		ZorOutputFile of = outputFile("u.out", "/tmp/u.out", f, m);
		EXPECT_NE(header(of, m).find("# VALUE_UNIT    = " + std::string(row.header) + "\n"), std::string::npos);
	}
}

// The GRID thickness is the first z step of a plane construction, or 1 when there is none; a
// rotation-symmetric construction gets 0.
TEST(ZorOutputsHeader, ThicknessOfTheGrid) {
	const struct {
		ZORIVAN::ZorDisc::geometry_t geometry;
		std::vector<double> z;
		double thickness;
	} rows[] = {
	    {ZORIVAN::ZorDisc::PLANE2D, {0.3, 0.4}, 0.3},
	    {ZORIVAN::ZorDisc::PLANE2D, {}, 1},
	    {ZORIVAN::ZorDisc::RSYM, {0.3}, 0},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.thickness);
		Model m;
		m.disc.geometry = row.geometry;
		m.disc.zSteps.m_data = row.z;
		const ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
		                                 ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "C", "h");
		const OUT::Zorivan5OutputData data =
		    readBack(header(outputFile("t.out", "/tmp/t.out", f, m), m), false);
		EXPECT_EQ(data.m_grid.m_dz, std::vector<double>{row.thickness});
	}
}

// A quantity out of range is written as UNKNOWN; LWRAD is named by its full text.
TEST(ZorOutputsHeader, QuantityTextAndUnsetType) {
	Model m;
	ZorOutputFormat f = format(ZorOutputFormat::FLUX, ZorOutputFormat::NUM_FLUX_QUANTITIES,
	                           ZorOutputFormat::SPACE_MEAN, ZorOutputFormat::TIME_NONE, "W/m2", "h");
	ZorOutputFile of = outputFile("q.out", "/tmp/q.out", f, m);
	EXPECT_NE(header(of, m).find("# QUANTITY      = UNKNOWN\n"), std::string::npos);
	f.m_quantity = ZorOutputFormat::LWRAD;
	EXPECT_NE(header(of, m).find("# QUANTITY      = Longwave radiation balance absorbed from the surface\n"),
	          std::string::npos);

	// An unset type makes writeHeader throw before any text reaches the stream.
	f.m_type = ZorOutputFormat::NUM_TYPES;
	std::ostringstream out;
	const ARX::Exception ex =
	    thrown([&] { ZorOutputs::writeHeader(out, of, PROJECT, m.disc, m.materials, m.elements, m.sides); });
	EXPECT_STREQ(ex.what(), "Output type (field or flux output) not specified.");
	EXPECT_EQ(ex.location(), "[ZorOutputs::writeHeader]");
	EXPECT_EQ(out.str(), "");
}

// Numbers count from 1, so an element whose material is not in the list gets the number one past
// the list: 3 for two materials.
TEST(ZorOutputsHeader, MaterialNumbersOfElements) {
	Model m;
	MM::Material other; // no entry of the material list
	m.elements[0].material = &other;
	const ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
	                                 ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "C", "h");
	const ZorOutputFile of = outputFile("t.out", "/tmp/t.out", f, m);
	const OUT::Zorivan5OutputData data = readBack(header(of, m), false);
	ASSERT_EQ(data.m_elementGeometry.size(), 2u);
	EXPECT_EQ(data.m_elementGeometry[0].m_matNum, 3u);
	EXPECT_EQ(data.m_elementGeometry[1].m_matNum, 2u);

	// past the largest material number a header can hold
	m.materials.resize(1000);
	m.elements[0].material = &m.materials[999].material();
	m.elements[1].material = &m.materials[0].material();
	EXPECT_EQ(readBack(header(of, m), false).m_elementGeometry[0].m_matNum, 1000u);
	m.elements[0].material = &other;
	std::ostringstream out;
	const ARX::Exception ex =
	    thrown([&] { ZorOutputs::writeHeader(out, of, PROJECT, m.disc, m.materials, m.elements, m.sides); });
	EXPECT_STREQ(ex.what(),
	             "Error while writing element definitions, maybe wrong or uninitialised materials vector?");
	EXPECT_EQ(ex.location(), "[ZorOutputs::writeHeader]");
}

// A failed header write throws under writeHeader's location, in text as in binary.
TEST(ZorOutputsHeader, FailedWriteThrows) {
	Model m;
	ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::SPACE_SINGLE,
	                           ZorOutputFormat::TIME_NONE, "C", "h");
	for (bool binary : {false, true}) {
		SCOPED_TRACE(binary);
		f.m_binary = binary;
		std::ofstream full("/dev/full", binary ? std::ios_base::binary : std::ios_base::out);
		ASSERT_TRUE(full.is_open());
		const ARX::Exception ex = thrown([&] {
			ZorOutputs::writeHeader(full, outputFile("t.out", "/dev/full", f, m), PROJECT, m.disc,
			                        m.materials, m.elements, m.sides);
		});
		EXPECT_EQ(ex.location(), "[ZorOutputs::writeHeader]");
	}
}

// initOutputFiles empties the stream list, then adds one stream per file. A text stream takes the
// format's precision and notation, while a binary one keeps the default 6. The first progress
// message goes out at verbosity 1 and the last created-file line at 2. The message indentation is
// back at 0 afterwards.
TEST(ZorOutputsCreation, FilesWithHeadersAndTheirNumberSettings) {
	TempDir dir;
	Model m;
	ZorOutputFormat temper = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
	                                ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "C", "h");
	temper.m_precision = 4;
	temper.m_numberFormat = ZorOutputFormat::FORMAT_SCIENTIFIC;
	ZorOutputFormat heat = format(ZorOutputFormat::FLUX, ZorOutputFormat::HEATFLUX,
	                              ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "W/m2", "h");
	heat.m_binary = true;
	const std::vector<ZorOutputFile> files{outputFile("temper.out", dir.path("temper.out"), temper, m),
	                                       outputFile("heat.out", dir.path("heat.out"), heat, m)};

	CaptureMessages capture;
	ARX::ptr_list<std::ofstream> streams;
	streams.add(new std::ofstream); // an earlier run's stream goes
	init(files, m, HEAT_AND_MOISTURE, dir.path(), streams);

	ASSERT_EQ(streams.size(), 2u);
	std::ofstream& text = *streams.front();
	std::ofstream& binary = *streams.back();
	EXPECT_EQ(text.precision(), 4);
	EXPECT_EQ(text.flags() & std::ios_base::floatfield, std::ios_base::scientific);
	EXPECT_EQ(binary.precision(), 6);
	EXPECT_EQ(textsOf(capture, ARX::MSG_PROGRESS),
	          (std::vector<std::string>{"Creating output files\n", "Creating file: temper.out (ASCII mode)\n",
	                                    "      .Created output file '" + dir.path("temper.out") + "'.\n",
	                                    "Creating file: heat.out (binary mode)\n",
	                                    "      .Created output file '" + dir.path("heat.out") + "'.\n"}));
	EXPECT_EQ(capture.messages().front().location, "[ZorOutputs::initOutputFiles]");
	EXPECT_EQ(capture.messages().front().verbosityLevel, 1);
	EXPECT_EQ(capture.messages().back().verbosityLevel, 2);
	EXPECT_EQ(ARX::MessageHandlerRegistry::instance().msgHandler()->m_indentation, 0);

	// the data records follow the headers directly
	ZorOutputs::writeFieldOuput(text, temper, 3600, {20, 21}, files[0].m_elements.begin(),
	                            files[0].m_elements.end());
	// The streams are released from the list before the files are read back.
	streams.clear();
	const std::string temperText = fileText(dir / "temper.out");
	// The record follows the ELEMENTS line and its blank line directly, with its values in
	// scientific notation at precision 4.
	EXPECT_EQ(temperText.substr(temperText.rfind("ELEMENTS")),
	          "ELEMENTS = 0 1 \n\n1            \t2.0000e+01      2.1000e+01      \n");
	EXPECT_EQ(readBack(fileText(dir / "heat.out"), true).m_nums, (std::vector<std::int32_t>{0, 1, 2}));
}

TEST(ZorOutputsCreation, PrecisionBeyondTheDigitsOfADoubleOnlyPadsZeros) {
	// 0.1 as a double is exactly 0.1000000000000000055511151231257827...
	// with 55 decimals; 2^-1074, the smallest double, has 1074. Beyond that a
	// precision adds nothing but zeros, and a huge one must not bring the
	// run down when the first record is formatted.
	TempDir dir;
	Model m;
	// Each case gives the format's precision and the precision the stream must get; anything above
	// 1074 is capped at 1074.
	const struct {
		unsigned int precision;
		ZorOutputFormat::numberFormat_t notation;
		std::streamsize streamPrecision;
	} cases[] = {
	    {9, ZorOutputFormat::FORMAT_FIXED, 9},
	    {1074, ZorOutputFormat::FORMAT_FIXED, 1074},
	    {100000000, ZorOutputFormat::FORMAT_FIXED, 1074},
	    {4294967295u, ZorOutputFormat::FORMAT_SCIENTIFIC, 1074},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.precision);
		ZorOutputFormat temper = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
		                                ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "C", "h");
		temper.m_precision = c.precision;
		temper.m_numberFormat = c.notation;
		const std::vector<ZorOutputFile> files{outputFile("temper.out", dir.path("temper.out"), temper, m)};
		CaptureMessages quiet;
		ARX::ptr_list<std::ofstream> streams;
		init(files, m, HEAT_AND_MOISTURE, dir.path(), streams);
		std::ofstream& text = *streams.front();
		EXPECT_EQ(text.precision(), c.streamPrecision);

		ZorOutputs::writeFieldOuput(text, temper, 0, {0.1, 0.1}, files[0].m_elements.begin(),
		                            files[0].m_elements.end());
		streams.clear();
		const std::string written = fileText(dir / "temper.out");
		// The first value comes after the tab and must read as the stream itself writes 0.1 at the
		// capped precision.
		const std::string record = written.substr(written.rfind('\t') + 1);
		const std::string value = record.substr(0, record.find(' '));
		std::ostringstream expected;
		expected.setf(temper.floatFlags(), std::ios_base::floatfield);
		expected.precision(c.streamPrecision);
		expected << 0.1;
		EXPECT_EQ(value, expected.str());
	}
}

// A file whose quantity needs a balance equation that is off is skipped. Usually a warning at
// verbosity -1 names the missing equation; some quantities are skipped without a word. A skipped
// file leaves a null entry in the stream list and no file on disk.
TEST(ZorOutputsCreation, FilesTheRunCannotFillAreSkipped) {
	TempDir dir;
	Model m;
	const struct {
		ZorOutputFormat::type_t type;
		int quantity;
		ZorOutputs::BalanceEquations balances;
		const char* reason; // null: created; empty: skipped silently
	} rows[] = {
	    {ZorOutputFormat::FIELD, ZorOutputFormat::RHO_ICE, HEAT_AND_MOISTURE,
	     "' because required ICE calculation is not enabled."},
	    {ZorOutputFormat::FIELD, ZorOutputFormat::FREEZE_THAW,
	     balances({ZorInit::BE_ENERGY, ZorInit::BE_ICE}),
	     "' because required ICE calculation is not enabled."},
	    {ZorOutputFormat::FIELD, ZorOutputFormat::ICE_VOLUME_RATIO,
	     balances({ZorInit::BE_ENERGY, ZorInit::BE_MOISTURE, ZorInit::BE_ICE}), nullptr},
	    {ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, balances({ZorInit::BE_MOISTURE}),
	     "' because required ENERGY balance equation is not enabled."},
	    {ZorOutputFormat::FIELD, ZorOutputFormat::RELHUM, balances({ZorInit::BE_ENERGY}),
	     "' because required MOISTURE balance equation is not enabled."},
	    {ZorOutputFormat::FIELD, ZorOutputFormat::GASPRESS, HEAT_AND_MOISTURE,
	     "' because required AIR balance equation is not enabled."},
	    {ZorOutputFormat::FIELD, ZorOutputFormat::SALTMOLAL, HEAT_AND_MOISTURE,
	     "' because required SALT balance equation is not enabled."},
	    {ZorOutputFormat::FIELD, ZorOutputFormat::VOCSOURCE, HEAT_AND_MOISTURE,
	     "' because required POLLUTANT balance equation is not enabled."},
	    {ZorOutputFormat::FIELD, ZorOutputFormat::TOTAL_EXPANSION, HEAT_AND_MOISTURE, ""},
	    {ZorOutputFormat::FIELD, ZorOutputFormat::LOCALERROR_MWV, HEAT_AND_MOISTURE, ""},
	    {ZorOutputFormat::FIELD, ZorOutputFormat::DEPRECATED_QUANTITY, HEAT_AND_MOISTURE, ""},
	    {ZorOutputFormat::FLUX, ZorOutputFormat::SHWRAD, balances({ZorInit::BE_MOISTURE}),
	     "' because required ENERGY balance equation is not enabled."},
	    {ZorOutputFormat::FLUX, ZorOutputFormat::WATENTH, balances({ZorInit::BE_ENERGY}),
	     "' because required MOISTURE balance equation is not enabled."},
	    {ZorOutputFormat::FLUX, ZorOutputFormat::AIRENTH, HEAT_AND_MOISTURE,
	     "' because required AIR balance equation is not enabled."},
	    {ZorOutputFormat::FLUX, ZorOutputFormat::VOCCONV, HEAT_AND_MOISTURE,
	     "' because required POLLUTANT balance equation is not enabled."},
	    {ZorOutputFormat::FLUX, ZorOutputFormat::VOCCONV,
	     balances({ZorInit::BE_ENERGY, ZorInit::BE_POLLUTANT}), nullptr},
	    {ZorOutputFormat::FLUX, ZorOutputFormat::NUM_FLUX_QUANTITIES, HEAT_AND_MOISTURE, ""},
	};
	// Ice counts as enabled only together with moisture: energy and ice alone still skip
	// FREEZE_THAW.
	for (const auto& row : rows) {
		SCOPED_TRACE(std::to_string(row.type) + " quantity " + std::to_string(row.quantity));
		const ZorOutputFormat f = format(row.type, row.quantity, ZorOutputFormat::SPACE_MEAN,
		                                 ZorOutputFormat::TIME_NONE, "---", "h");
		const std::string path = dir.path("q.out");
		::unlink(path.c_str());
		const std::vector<ZorOutputFile> files{outputFile("q.out", path, f, m)};
		CaptureMessages capture;
		ARX::ptr_list<std::ofstream> streams;
		init(files, m, row.balances, dir.path(), streams);
		ASSERT_EQ(streams.size(), 1u);
		EXPECT_EQ(streams.front() != nullptr, row.reason == nullptr);
		// Only a created stream leaves a file behind.
		EXPECT_EQ(ARX::Path(path).exists(), row.reason == nullptr);
		const std::vector<std::string> warnings = textsOf(capture, ARX::MSG_WARNING);
		if (row.reason == nullptr || *row.reason == '\0')
			EXPECT_TRUE(warnings.empty());
		else {
			EXPECT_EQ(warnings, std::vector<std::string>{"      .Skipped output file '" + path + row.reason});
			EXPECT_EQ(capture.ofType(ARX::MSG_WARNING).front().verbosityLevel, -1);
		}
	}
}

// A flux time integral in W/m2 heads its file with J/m2, and with a spatial integral on top with
// J.
TEST(ZorOutputsCreation, FluxIntegralsHeadTheIntegratedUnit) {
	TempDir dir;
	Model m;
	ZorOutputFormat timeIntegral =
	    format(ZorOutputFormat::FLUX, ZorOutputFormat::HEATFLUX, ZorOutputFormat::SPACE_SINGLE,
	           ZorOutputFormat::TIME_INTEGRAL, "W/m2", "h");
	ZorOutputFormat bothIntegrals = timeIntegral;
	bothIntegrals.m_spaceType = ZorOutputFormat::SPACE_INTEGRAL;
	const std::vector<ZorOutputFile> files{outputFile("a.out", dir.path("a.out"), timeIntegral, m),
	                                       outputFile("b.out", dir.path("b.out"), bothIntegrals, m)};
	CaptureMessages capture;
	ARX::ptr_list<std::ofstream> streams;
	init(files, m, HEAT_AND_MOISTURE, dir.path(), streams);
	streams.clear();
	// Both headers must parse, with the integrated unit as VALUE_UNIT.
	EXPECT_EQ(readBack(fileText(dir / "a.out"), false).m_valueUnit, "J/m2");
	EXPECT_EQ(readBack(fileText(dir / "b.out"), false).m_valueUnit, "J");
}

// On restart each existing file is cut back to the rows of the output times up to the restart
// time, then opened for appending. A missing file is created with its header and a warning.
TEST(ZorOutputsCreation, RestartCutsBackAppendsAndCreatesMissingFilesWithHeader) {
	TempDir dir;
	Model m;
	const ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
	                                 ZorOutputFormat::SPACE_MEAN, ZorOutputFormat::TIME_NONE, "C", "h");
	const std::string kept = dir.path("kept.out");
	std::vector<ZorOutputFile> files{outputFile("kept.out", kept, f, m),
	                                 outputFile("new.out", dir.path("new.out"), f, m)};
	// The grid tells which output times lie up to the restart time: 0 and 1 h for a restart at
	// 3600 s.
	const ZORIVAN::ZorOutputGrid hourly = hourlyGrid();
	for (ZorOutputFile& file : files)
		file.m_grid = &hourly;
	CaptureMessages capture;
	ARX::ptr_list<std::ofstream> streams;
	// the interrupted run: rows of hours 0, 1 and 2
	init(files, m, HEAT_AND_MOISTURE, dir.path(), streams);
	*streams.front() << "0           \t20\n1           \t21\n2           \t22\n";
	streams.clear();
	// Kept as the header both files share, before new.out is removed to stand for a missing file.
	const std::string header = fileText(dir / "new.out");
	std::remove(dir.path("new.out").c_str());
	capture.clear();

	// continued at hour 1
	init(files, m, HEAT_AND_MOISTURE, dir.path(), streams, true, 3600);
	// Both files get a stream, and on restart no Creating file lines appear.
	ASSERT_EQ(streams.size(), 2u);
	EXPECT_EQ(
	    textsOf(capture, ARX::MSG_PROGRESS),
	    (std::vector<std::string>{"Creating output files\n", "      .Created output file '" + kept + "'.\n",
	                              "      .Created output file '" + dir.path("new.out") + "'.\n"}));
	EXPECT_EQ(
	    textsOf(capture, ARX::MSG_WARNING),
	    (std::vector<std::string>{"Output file '" + dir.path("new.out") +
	                              "' does not exist: it is created and holds the rows of the output times "
	                              "after the restart time.\n"}));
	*streams.front() << "record\n";
	streams.clear();
	// The row for 2 h lies past the restart time and is cut, so the new record follows the row for
	// 1 h.
	EXPECT_EQ(fileText(dir / "kept.out"), header + "0           \t20\n1           \t21\nrecord\n");
	EXPECT_EQ(readBack(fileText(dir / "new.out"), false).m_quantity, "Temperature");

	// a file that is no result file is not continued, and nothing is cut
	dir.write("new.out", "earlier run\n");
	const std::string before = fileText(dir / "kept.out");
	// new.out is no result file, so the restart fails before kept.out is cut. kept.out thus shows
	// no cut even though its own rows lie past a restart at 0, and new.out stays as it was.
	EXPECT_THROW(init(files, m, HEAT_AND_MOISTURE, dir.path(), streams, true, 0), ARX::Exception);
	EXPECT_EQ(fileText(dir / "kept.out"), before);
	EXPECT_EQ(fileText(dir / "new.out"), "earlier run\n");
}

// A file in a missing folder throws with the system error text. The list still holds two entries,
// and the indentation is restored.
TEST(ZorOutputsCreation, FileThatCannotBeCreated) {
	TempDir dir;
	Model m;
	const ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
	                                 ZorOutputFormat::SPACE_MEAN, ZorOutputFormat::TIME_NONE, "C", "h");
	const std::vector<ZorOutputFile> files{outputFile("ok.out", dir.path("ok.out"), f, m),
	                                       outputFile("x.out", dir.path("missing/x.out"), f, m)};
	CaptureMessages capture;
	ARX::ptr_list<std::ofstream> streams;
	const ARX::Exception ex = thrown([&] { init(files, m, HEAT_AND_MOISTURE, dir.path(), streams); });
	EXPECT_EQ(std::string(ex.what()),
	          "Error creating output file '" + dir.path("missing/x.out") + "': No such file or directory!");
	EXPECT_EQ(ex.location(), "[ZorOutputs::initOutputFiles]");
	// the streams opened so far stay owned by the list
	EXPECT_EQ(streams.size(), 2u);
	EXPECT_EQ(ARX::MessageHandlerRegistry::instance().msgHandler()->m_indentation, 0);

	// a full disk while writing the header
	const std::vector<ZorOutputFile> full{outputFile("full.out", "/dev/full", f, m)};
	// A header write to a full disk fails under the create message, and the exception holds two
	// entries.
	const ARX::Exception fullEx = thrown([&] { init(full, m, HEAT_AND_MOISTURE, dir.path(), streams); });
	EXPECT_EQ(std::string(fullEx.what()), "Error creating output file '/dev/full': No space left on device!");
	EXPECT_EQ(fullEx.entries().size(), 2u);
}

// constr.txt is written even when no output files are asked for. With a single material the line
// of the interface between brick and mortar is left out.
TEST(ZorOutputsCreation, ConstructionOutline) {
	const struct {
		bool oneMaterial;
		const char* text;
	} rows[] = {
	    // the left edge, the interface between brick and mortar, the top of the mortar
	    {false, "0.5 0 0 1\n0.5 0 0.1 1\n0.1 0.3 0.5 0\n\n"},
	    // only the outer sides that carry a flux
	    {true, "0.5 0 0 1\n0.1 0.3 0.5 0\n\n"},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.oneMaterial);
		TempDir dir;
		Model m(row.oneMaterial);
		CaptureMessages capture;
		ARX::ptr_list<std::ofstream> streams;
		init({}, m, HEAT_AND_MOISTURE, dir.path(), streams);
		EXPECT_TRUE(streams.empty());
		EXPECT_EQ(fileText(dir / "constr.txt"), row.text);
	}
}

TEST(ZorOutputsCreation, ConstructionOutlineNeedsTheFolderAndAWritableFile) {
	TempDir dir;
	Model m;
	CaptureMessages capture;
	// A missing folder is neither created nor reported.
	ZorOutputs::writeConstructionOutline(dir / "missing", m.disc, m.sides);
	EXPECT_FALSE((dir / "missing").exists());
	EXPECT_TRUE(capture.messages().empty());

	// constr.txt as a link to /dev/full makes the outline write fail and throw with the system
	// error.
	ASSERT_EQ(::symlink("/dev/full", dir.path("constr.txt").c_str()), 0);
	const ARX::Exception ex =
	    thrown([&] { ZorOutputs::writeConstructionOutline(dir.path(), m.disc, m.sides); });
	EXPECT_EQ(std::string(ex.what()),
	          "Error writing construction outline file '" + dir.path("constr.txt") + "': No space left on device!");
}

// materialIndex finds the very record by its address. An equal copy, a null pointer or any
// material outside the list gives the list size, which is 0 for an empty list.
TEST(MaterialIndex, PositionOfTheSameRecord) {
	Model m;
	EXPECT_EQ(ZORIVAN::materialIndex(&m.materials[0].material(), m.materials), 0u);
	EXPECT_EQ(ZORIVAN::materialIndex(&m.materials[1].material(), m.materials), 1u);
	// an equal copy is another material
	const MM::Material copy = m.materials[1].material();
	EXPECT_EQ(ZORIVAN::materialIndex(&copy, m.materials), 2u);
	EXPECT_EQ(ZORIVAN::materialIndex(nullptr, m.materials), 2u);
	EXPECT_EQ(ZORIVAN::materialIndex(&copy, {}), 0u);
}

// A failure inside the library's geometry writer comes out as its own std::runtime_error, not as
// an ARX::Exception.
TEST(ZorOutputsHeader, MissingGeometryPassesTheLibrarysFailure) {
	Model m;
	m.disc.xSteps.m_data.clear();
	const ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
	                                 ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "C", "h");
	const ZorOutputFile of = outputFile("t.out", "/tmp/t.out", f, m);
	std::ostringstream out;
	try {
		ZorOutputs::writeHeader(out, of, PROJECT, m.disc, m.materials, m.elements, m.sides);
		ADD_FAILURE() << "no exception";
	}
	catch (ARX::Exception&) {
		ADD_FAILURE() << "wrapped";
	}
	catch (std::runtime_error& ex) {
		EXPECT_STREQ(ex.what(), "[Zorivan5OutputData::writeGeometryData]  Missing or invalid grid data!");
	}
}

// This overload takes from the project its file, its output folder with placeholders resolved, its
// balance equations and its discretisation.
TEST(ZorOutputsCreation, SettingsComeFromTheProject) {
	TempDir dir;
	ASSERT_TRUE(ARX::Path::makePath(dir / "results"));
	Model m;
	ZORIVAN::ZorProject project;
	project.m_projectFile = dir / "wall.zpr";
	// $(PROJECT_DIR)/results resolves to the results folder inside the temporary directory.
	project.m_placeholders.setPlaceholder(ZORIVAN::PathPlaceholders::PROJECT, dir.path());
	project.m_outputs.m_outputFolder = ARX::Path("$(PROJECT_DIR)/results");
	project.m_init.m_balanceEquationSet = balances({ZorInit::BE_ENERGY});
	project.m_disc = m.disc;
	project.m_disc.zSteps.m_data = {0.25};

	const ZorOutputFormat temper =
	    format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::SPACE_SINGLE,
	           ZorOutputFormat::TIME_NONE, "C", "h");
	const ZorOutputFormat moisture =
	    format(ZorOutputFormat::FIELD, ZorOutputFormat::MOISTURE, ZorOutputFormat::SPACE_MEAN,
	           ZorOutputFormat::TIME_NONE, "kg/m3", "h");
	const std::vector<ZorOutputFile> files{outputFile("t.out", dir.path("results/t.out"), temper, m),
	                                       outputFile("m.out", dir.path("results/m.out"), moisture, m)};
	CaptureMessages capture;
	ARX::ptr_list<std::ofstream> streams;
	ZorOutputs::initOutputFiles(files, project, m.materials, m.elements, m.sides, streams, false);
	ASSERT_EQ(streams.size(), 2u);
	// With energy only, the moisture file is skipped and leaves a null entry.
	EXPECT_EQ(streams.back(), nullptr); // no moisture balance
	streams.clear();

	const OUT::Zorivan5OutputData data = readBack(fileText(dir / "results/t.out"), false);
	EXPECT_EQ(data.m_projectFile.str(), dir.path("wall.zpr"));
	// The thickness comes from the project's z steps, not from the model's.
	EXPECT_EQ(data.m_grid.m_dz, std::vector<double>{0.25});
	// The outline goes into the resolved output folder.
	EXPECT_EQ(fileText(dir / "results/constr.txt"), "0.5 0 0 1\n0.5 0 0.1 1\n0.1 0.3 0.5 0\n\n");

	std::ostringstream out;
	// This overload of writeHeader gives the header written at creation, apart from the clock.
	ZorOutputs::writeHeader(out, files[0], project, m.materials, m.elements, m.sides);
	EXPECT_EQ(withoutCreated(out.str()), withoutCreated(fileText(dir / "results/t.out")));
}

// continuedLength returns the byte length a restarted run keeps: the header and the rows of the
// expected output times, each matched by its stamp and in order. Anything after the last expected
// row goes. A missing, cut or foreign row before it, or a header this run would not write, throws
// with the file and the reason.
TEST(ZorOutputs, ContinuedRunKeepsTheRowsOfTheOutputTimesUpToTheRestartTime) {
	TempDir dir;
	OUT::Zorivan5OutputData header;
	header.m_type = OUT::type_t::FIELD;
	header.m_projectFile = ARX::Path("/projects/wall.prj");
	header.m_quantity = "Temperature";
	header.m_spaceType = OUT::spaceType_t::SINGLE;
	header.m_timeType = OUT::timeType_t::NONE;
	header.m_valueUnit = "C";
	header.m_timeUnit = "h";
	header.m_nums = {0, 1};
	std::ostringstream text;
	std::string errmsg;
	ASSERT_TRUE(header.writeHeader(text, false, errmsg)) << errmsg;
	const std::string head = text.str();
	const std::string rows = "0           \t20 21 \n1           \t20.5 21.5 \n2           \t21 22 \n";
	// Byte offsets where the rows of 1 h and 2 h begin, so a kept length can end right before
	// them.
	const std::size_t row1 = rows.find("1    ");
	const std::size_t row2 = rows.find("2    ");
	struct Row {
		const char* name;
		std::string rows;
		std::vector<double> times; // [h] up to the restart time
		std::size_t kept;          // bytes of the rows kept
		const char* failure;       // a part of the message, null when kept
	};
	// Rows after the last expected time go, even when cut short or made of zero bytes. A stamp
	// with six significant digits, such as 100.001 for 100.0007, still matches. A stamp with more
	// digits must equal the output time in its shortest digits, and 1e+01 stands only for 10. The
	// messages count lines from the top of the file, header included.
	const Row cases[] = {
	    {"every row", rows, {0, 1, 2}, rows.size(), nullptr},
	    {"rows past the restart time go", rows, {0, 1}, row2, nullptr},
	    {"the start row only", rows, {0}, row1, nullptr},
	    {"no row expected", rows, {}, 0, nullptr},
	    {"a row cut short after the restart time goes",
	     rows + "3           \t21",
	     {0, 1, 2},
	     rows.size(),
	     nullptr},
	    {"zero bytes after the restart time go",
	     rows + std::string(64, '\0'),
	     {0, 1, 2},
	     rows.size(),
	     nullptr},
	    // six significant digits of older files: 100.001 stands for 100.0007
	    {"older rounded stamps", "100.001      \t1 2 \n", {100.0007}, 19, nullptr},
	    {"a row missing", rows, {0, 1, 2, 3}, 0, "it ends at line 17, before the output time 3 h!"},
	    {"a row cut short before the restart time",
	     rows + "3           \t21",
	     {0, 1, 2, 3},
	     0,
	     "line 17 ('3           \t21') is no complete row of the time and 2 value(s), as expected at the "
	     "output "
	     "time 3 h!"},
	    {"another time",
	     rows,
	     {0, 1.5},
	     0,
	     "line 15 holds the time 1 h where the output time 1.5 h is expected!"},
	    {"shortest digits tell apart",
	     "100.00069444444444 \t1 2 \n",
	     {100.0007},
	     0,
	     "line 14 holds the time 100.00069444444444 h where the output time 100.0007 h is expected!"},
	    {"no stamp stands for more than six digits",
	     "1e+01        \t1 2 \n",
	     {7},
	     0,
	     "line 14 holds the time 1e+01 h where the output time 7 h is expected!"},
	    {"a number that is none",
	     "0           \t20 x1 \n",
	     {0},
	     0,
	     "line 14 ('0           \t20 x1 ') is no complete row"},
	};
	for (const Row& c : cases) {
		SCOPED_TRACE(c.name);
		const std::string path = dir.write("t.out", head + c.rows);
		if (c.failure == nullptr) {
			EXPECT_EQ(head.size() + c.kept,
			          ZorOutputs::continuedLength(ARX::Path(path), header, false, c.times));
			continue;
		}
		const ARX::Exception ex =
		    thrown([&] { ZorOutputs::continuedLength(ARX::Path(path), header, false, c.times); });
		// The message must begin with the file and the reason.
		EXPECT_EQ(0u,
		          std::string(ex.what()).find("Output file '" + path + "' cannot be continued: " + c.failure))
		    << ex.what();
	}

	// the header as this run writes it
	OUT::Zorivan5OutputData other = header;
	// Only the name of the project file is compared, so the same name in another folder continues,
	// while another name is refused.
	other.m_projectFile = ARX::Path("/moved/wall.prj");
	const std::string path = dir.write("t.out", head + rows);
	EXPECT_EQ(head.size() + rows.size(),
	          ZorOutputs::continuedLength(ARX::Path(path), other, false, {0, 1, 2}));
	other.m_projectFile = ARX::Path("/projects/other.prj");
	EXPECT_EQ(
	    std::string(thrown([&] { ZorOutputs::continuedLength(ARX::Path(path), other, false, {}); }).what()),
	    "Output file '" + path +
	        "' cannot be continued: its header holds PROJECT_FILE 'wall.prj', this run writes 'other.prj'!");

	// an integral's header of an earlier version names the format's value
	// unit, this run the integral's; both hold the same numbers
	OUT::Zorivan5OutputData renamed = header;
	renamed.m_valueUnit = "J/m2";
	const std::string former = dir.write("former.out", head + rows);
	// The fifth argument names the value unit headers wrote before: given C, a header holding C
	// continues under this run's J/m2.
	EXPECT_EQ(head.size() + rows.size(),
	          ZorOutputs::continuedLength(ARX::Path(former), renamed, false, {0, 1, 2}, "C"));
	for (const char* formerUnit : {"", "W/m2"}) {
		// Without that unit, or with another one, the header's C is refused.
		SCOPED_TRACE(formerUnit);
		EXPECT_EQ(std::string(thrown([&] {
			          ZorOutputs::continuedLength(ARX::Path(former), renamed, false, {}, formerUnit);
		          }).what()),
		          "Output file '" + former +
		              "' cannot be continued: its header holds VALUE_UNIT 'C', this run writes 'J/m2'!");
	}

	// binary records: the time and one double per value
	header.m_binary = true;
	std::ostringstream binary;
	ASSERT_TRUE(header.writeHeader(binary, false, errmsg)) << errmsg;
	std::string bytes = binary.str();
	// Each binary record is 24 bytes: the time and two values.
	const std::size_t headerSize = bytes.size();
	for (double t : {0.0, 1.0, 2.0}) {
		const double record[3] = {t, 20 + t, 21 + t};
		bytes.append(reinterpret_cast<const char*>(record), sizeof(record));
	}
	bytes.append(8, '\0'); // the time of a record cut short
	const std::string binaryPath = dir.write("b.out", bytes);
	// Two output times keep the header and two records, 2 x 24 bytes; the 8 zero bytes of the cut
	// record drop out with the rest.
	EXPECT_EQ(headerSize + 2 * 24, ZorOutputs::continuedLength(ARX::Path(binaryPath), header, false, {0, 1}));
	EXPECT_EQ(headerSize + 3 * 24,
	          ZorOutputs::continuedLength(ARX::Path(binaryPath), header, false, {0, 1, 2}));
	// Records are counted from 1, so the missing time 3 h is record 4.
	EXPECT_EQ(std::string(thrown([&] {
		                      ZorOutputs::continuedLength(ARX::Path(binaryPath), header, false, {0, 1, 2, 3});
	                      }).what()),
	          "Output file '" + binaryPath +
	              "' cannot be continued: it ends at record 4, before the output time 3 h!");
	// a text file where this run writes binary records, and a missing file
	EXPECT_TRUE(
	    std::string(thrown([&] { ZorOutputs::continuedLength(ARX::Path(path), header, false, {}); }).what())
	        .find("it holds text records, this run writes binary ones!") != std::string::npos);
	// A missing file cannot be continued and throws.
	EXPECT_THROW(ZorOutputs::continuedLength(dir / "missing.out", header, false, {}), ARX::Exception);
}

// A continued run's state lies on the cells and materials its result files
// were written for: their geometry tables must be this run's, in the form
// the header writer gives the numbers. Colours do not count; a material
// named otherwise is the same material, after a warning.
TEST(ZorOutputsCreation, ContinuedFileKeepsTheGeometryOfItsHeader) {
	const ZORIVAN::ZorOutputGrid hourly = hourlyGrid();
	struct Row {
		const char* name;
		std::function<void(Model&)> change;
		const char* failure; // a part of the message, null when continued
		const char* warning; // a part of the warning, null for none
	};
	const Row rows[] = {
	    {"unchanged", [](Model&) {}, nullptr, nullptr},
	    {"colour", [](Model& m) { m.materials[0].material().m_identification.m_color = ARX::Color(1, 2, 3); },
	     nullptr, nullptr},
	    {"width beyond the header's digits", [](Model& m) { m.disc.xSteps.m_data[0] = 0.1 + 1e-9; }, nullptr,
	     nullptr},
	    {"material name",
	     [](Model& m) { m.materials[1].material().m_identification.m_name = ARX::MultiLanguageString("Lime"); },
	     nullptr, "names material 2 'Mortar', this run 'Lime'."},
	    {"cell width", [](Model& m) { m.disc.xSteps.m_data[0] = 0.2; },
	     "its geometry (table GRID) differs from this run's: it holds '0.1 0.2 ' where this run writes '0.2 0.2 '!",
	     nullptr},
	    {"material of an element", [](Model& m) { m.elements[1].material = &m.materials[0].material(); },
	     "its geometry (table ELEMENT_GEOMETRY) differs from this run's", nullptr},
	    {"element centre", [](Model& m) { m.elements[1].xCenter = 0.21; },
	     "its geometry (table ELEMENT_GEOMETRY) differs from this run's", nullptr},
	    {"side direction", [](Model& m) { m.sides[2].horizontal = false; },
	     "its geometry (table SIDES_GEOMETRY) differs from this run's", nullptr},
	    {"one material more",
	     [](Model& m) { m.materials.emplace_back(MM::Material(), "third", ARX::Color()); },
	     "its header lists 2 materials, this run has 3!", nullptr},
	};
	for (bool binary : {false, true}) {
		for (const Row& r : rows) {
			SCOPED_TRACE(std::string(r.name) + (binary ? ", binary" : ", text"));
			TempDir dir;
			const std::string path = dir.path("t.out");
			CaptureMessages capture;
			ARX::ptr_list<std::ofstream> streams;
			std::string written;
			{
				Model m;
				ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
				                           ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "C", "h");
				f.m_binary = binary;
				std::vector<ZorOutputFile> files{outputFile("t.out", path, f, m)};
				files[0].m_grid = &hourly;
				// The first run writes only the header, since no records follow it.
				init(files, m, HEAT_AND_MOISTURE, dir.path(), streams);
				streams.clear();
				written = fileText(ARX::Path(path));
			}
			Model m;
			// Only the second run sees the change.
			r.change(m);
			ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
			                           ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "C", "h");
			f.m_binary = binary;
			std::vector<ZorOutputFile> files{outputFile("t.out", path, f, m)};
			files[0].m_grid = &hourly;
			capture.clear();
			if (r.failure == nullptr) {
				// the restart time before the first row: the header alone is kept
				EXPECT_NO_THROW(ZorOutputs::initOutputFiles(files, PROJECT, HEAT_AND_MOISTURE, m.disc, dir.path(),
				                                            m.materials, m.elements, m.sides, streams, true, 0,
				                                            {ZorOutputs::ROWS_AFTER_START}));
				streams.clear();
				// The continued file must equal what the first run wrote, byte for byte.
				EXPECT_EQ(fileText(ARX::Path(path)), written);
				bool warned = false;
				for (const std::string& w : textsOf(capture, ARX::MSG_WARNING))
					warned = warned || (r.warning != nullptr && w.find(r.warning) != std::string::npos);
				// The expected warning must appear exactly when the row names one.
				EXPECT_EQ(r.warning != nullptr, warned);
				if (r.warning == nullptr) {
					EXPECT_TRUE(textsOf(capture, ARX::MSG_WARNING).empty());
				}
				continue;
			}
			const ARX::Exception ex = thrown([&] {
				ZorOutputs::initOutputFiles(files, PROJECT, HEAT_AND_MOISTURE, m.disc, dir.path(), m.materials,
				                            m.elements, m.sides, streams, true, 0, {ZorOutputs::ROWS_AFTER_START});
			});
			// The reason is looked for in the whole message stack, not only in the outer message.
			EXPECT_NE(ex.msgStack().find("Output file '" + path + "' cannot be continued: " + r.failure),
			          std::string::npos)
			    << ex.msgStack();
			// A refused continuation leaves the file as the first run wrote it.
			EXPECT_EQ(fileText(ARX::Path(path)), written);
		}
	}
}

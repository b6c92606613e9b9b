/*
 * Checks how writeOutput turns the solver's fields and side fluxes into result-file lines: unit
 * conversion, derived moisture, dew-point and expansion quantities, instantaneous, mean and
 * integrated fluxes, grid timing, unsupported combinations and write failures. OutputModel wraps a
 * flux_test::GridModel and keeps the solver's formats, files, streams and output history in
 * parallel vectors, with each file pointing into the format and grid vectors. A test adds grids,
 * then files on those grids, sets the solver state, and calls writeOutput(t). It then reads the
 * lines back through lines(), which flushes every stream first. Each line holds the time followed
 * by one value per element or side.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/Unit.h"
#include "model/basics/KeywordList.h"
#include "model/outputs/ZorOutputFile.h"
#include "model/outputs/ZorOutputFormat.h"
#include "model/outputs/ZorOutputGrid.h"
#include "tests/solver/FluxTestModel.h"
#include "tests/solver/SolverTestModel.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using flux_test::GridModel;
using testing_support::CaptureMessages;
using testing_support::TempDir;
using testing_support::thrown;
using ZORIVAN::ZorOutputFile;
using ZORIVAN::ZorOutputFormat;
using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;

namespace {

// Short names for the solver's balance-equation ids, passed on to GridModel as its id.
const int ID_H = ZorivanCvodeSolver::ID_H;
const int ID_HM = ZorivanCvodeSolver::ID_HM;
const int ID_HMA = ZorivanCvodeSolver::ID_HMA;
const int ID_HP = ZorivanCvodeSolver::ID_HP;

/// A grid model with result files in a directory of its own. Every file
/// gets its own format, written in seconds and in the given value unit.
class OutputModel {
public:
	// dx and dy give the column widths and row heights of the grid. s refers to the solver inside
	// m, which is bound after m is built because m is declared before s.
	OutputModel(const std::vector<double>& dx, const std::vector<double>& dy, int id, const MM::Material* mat)
	    : m(dx, dy, id, mat), s(m.s) {
		// the files point into these vectors: they must not move
		s.m_outputFormats.reserve(32);
		// With 32 formats and files and 8 grids reserved, a test may add up to that many before a
		// reallocation would leave the files' format and grid pointers dangling.
		s.m_outputFiles.reserve(32);
		s.m_outputGrids.reserve(8);
		// These are reference values read by the derived quantities. 0.95 sets the hygroscopic
		// limit used in the over-hygroscopic test, and 293.15 K is the expansion reference, so
		// 303.15 K and 283.15 K lie 10 K on either side.
		s.m_maxHygRelHum.value = 0.95;
		s.m_expRefTemperature.value = 293.15;
		s.m_expRefRelHum.value = 0.5;
	}

	/// A grid whose next output time is `next` [s]; returns its index.
	std::size_t addGrid(double next) {
		// Grids are named grid1, grid2 and so on by count. The next output time and due flag are
		// pushed alongside, so all three vectors share one index.
		s.m_outputGrids.emplace_back();
		s.m_outputGrids.back().m_name = "grid" + std::to_string(s.m_outputGrids.size());
		s.m_gridNextOutputTimes.push_back(next);
		s.m_gridDue.push_back(false);
		return s.m_outputGrids.size() - 1;
	}

	/// A result file over all elements (field) or the given sides (flux).
	std::size_t addFile(ZorOutputFormat::type_t type, int quantity, ZorOutputFormat::time_type_t timeType,
	                    const std::string& valueUnit, std::size_t grid,
	                    std::vector<unsigned int> sides = {}) {
		// k indexes the format, file, stream and history entry added here together. The Failures
		// test shows that writeOutput rejects a stream list whose length differs from the file
		// list.
		const std::size_t k = s.m_outputFiles.size();
		s.m_outputFormats.emplace_back("format" + std::to_string(k), type, quantity,
		                               ZorOutputFormat::SPACE_SINGLE, timeType);
		ZorOutputFormat& f = s.m_outputFormats.back();
		f.m_timeUnit = ARX::Unit("s");
		f.m_valueUnit = ARX::Unit(valueUnit);
		s.m_outputFiles.emplace_back();
		ZorOutputFile& file = s.m_outputFiles.back();
		file.m_name = "file" + std::to_string(k) + ".out";
		file.m_filePath = dir / file.m_name;
		// The file holds raw pointers into m_outputFormats and m_outputGrids, which is why the
		// constructor reserves both.
		file.m_format = &f;
		file.m_grid = &s.m_outputGrids[grid];
		// A field file lists every element. A flux file lists only the sides passed in, in that
		// order, so sides {1, 0} put side 1's value before side 0's.
		if (type == ZorOutputFormat::FIELD)
			for (const ZORIVAN::ZorElement& e : s.m_elements)
				file.m_elements.push_back(&e);
		for (unsigned int i : sides)
			file.m_sides.push_back(&s.m_sides[i]);
		// Each file gets its own stream, owned from then on by m_outputStreams. Seventeen
		// significant digits make the doubles read back equal the doubles written.
		std::ofstream* out = new std::ofstream(file.m_filePath.str());
		out->precision(17);
		s.m_outputStreams.add(out);
		// One empty history entry per file keeps the history in the same order as the files.
		s.m_outputHistory.emplace_back();
		return k;
	}

	/// The data lines of file k, each as its numbers (the time first).
	std::vector<std::vector<double>> lines(std::size_t k) {
		// The solver's streams buffer their writes, so each is flushed before the file is reopened
		// for reading. Null entries, which the Failures test adds, are skipped.
		for (std::ofstream* out : s.m_outputStreams)
			if (out != nullptr)
				out->flush();
		std::ifstream in(s.m_outputFiles[k].m_filePath.str());
		std::vector<std::vector<double>> result;
		std::string line;
		// Each line becomes the numbers it starts with. Reading stops at the first word that is
		// not a number, and an empty line yields an empty vector.
		while (std::getline(in, line)) {
			std::istringstream words(line);
			std::vector<double> numbers;
			double v;
			while (words >> v)
				numbers.push_back(v);
			result.push_back(numbers);
		}
		return result;
	}

	TempDir dir;
	GridModel m;
	ZorivanCvodeSolver& s;
};

// Brick is the default material of every element, and tests override single elements where needed.
const MM::Material* brick() { return &solver_test::material(solver_test::BRICK); }

} // namespace

TEST(OutputQuantities, FieldValuesAreConvertedIntoTheFormatUnit) {
	OutputModel o({0.1, 0.1}, {1}, ID_HM, brick());
	const std::size_t g = o.addGrid(3600);
	const std::size_t temperature =
	    o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::TIME_NONE, "C", g);
	const std::size_t rh =
	    o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::RELHUM, ZorOutputFormat::TIME_NONE, "%", g);
	// 293.15 K and 273.15 K become 20 °C and 0 °C, and relative humidities of 0.5 and 0.8 become
	// 50 % and 80 %.
	o.s.m_T = {293.15, 273.15};
	o.s.m_RH = {0.5, 0.8};
	// The grid's next output time is 3600 s, so both files on it are due. Each gets one line: the
	// time plus two element values.
	o.s.writeOutput(3600);
	const auto T = o.lines(temperature);
	ASSERT_EQ(T.size(), 1u);
	ASSERT_EQ(T[0].size(), 3u);
	EXPECT_DOUBLE_EQ(T[0][0], 3600);
	EXPECT_NEAR(T[0][1], 20, 1e-9);
	EXPECT_NEAR(T[0][2], 0, 1e-9);
	const auto phi = o.lines(rh);
	ASSERT_EQ(phi.size(), 1u);
	EXPECT_NEAR(phi[0][1], 50, 1e-9);
	EXPECT_NEAR(phi[0][2], 80, 1e-9);
}

TEST(OutputQuantities, DewPointFollowsTheMagnusRelation) {
	OutputModel o({0.1, 0.1, 0.1}, {1}, ID_HM, brick());
	const std::size_t g = o.addGrid(60);
	const std::size_t k =
	    o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::DEW_POINT, ZorOutputFormat::TIME_NONE, "C", g);
	// saturated air is at its dew point; 20 C at 50 % condenses at 9.3 C
	// and -10 C at 60 % (over ice) at -15.6 C (Magnus relations of the
	// saturation pressures over water and ice solved for the temperature)
	o.s.m_T = {285.15, 293.15, 263.15};
	o.s.m_RH = {1, 0.5, 0.6};
	o.s.writeOutput(60);
	const auto lines = o.lines(k);
	ASSERT_EQ(lines.size(), 1u);
	// Saturated air at 285.15 K has a dew point equal to its own temperature, 12 °C.
	EXPECT_NEAR(lines[0][1], 12, 1e-9);
	EXPECT_NEAR(lines[0][2], 9.3, 0.1);
	EXPECT_NEAR(lines[0][3], -15.6, 0.1);
}

TEST(OutputQuantities, MoistureQuantitiesByMaterialKind) {
	const MM::Material* air = &solver_test::material(solver_test::AIR_LAYER);
	const MM::Material* steel = &solver_test::material(solver_test::STEEL_SHEET);
	OutputModel o({0.1, 0.1, 0.1}, {1}, ID_HM, brick());
	// Element 0 stays brick, element 1 becomes an air layer and element 2 a steel sheet.
	o.s.m_elements[1].material = air;
	o.s.m_elements[2].material = steel;
	const std::size_t g = o.addGrid(60);
	const std::size_t ovh = o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::OVHWATCONT,
	                                  ZorOutputFormat::TIME_NONE, "m3/m3", g);
	const std::size_t uliqu =
	    o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::ULIQU, ZorOutputFormat::TIME_NONE, "kg/kg", g);
	const std::size_t sat =
	    o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::SATDEGREE, ZorOutputFormat::TIME_NONE, "---", g);
	const std::size_t water =
	    o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::WATERMASS, ZorOutputFormat::TIME_NONE, "kg/m3", g);
	o.s.m_T = {293.15, 293.15, 293.15};
	o.s.m_RH = {1, 1, 0.5};
	o.s.m_thetaL = {0.3, 0.02, 0.01};
	o.s.m_moistureDensity = {300, 20, 10};
	o.s.m_vapourDensity = {0.01, 0.02, 0};
	// the air element keeps the value it had before
	o.s.prepareOutputQuantities();
	// The 7 set here must reach the file unchanged, while the brick and steel values are computed
	// afresh by writeOutput.
	o.s.m_outputFields[ZorOutputFormat::ULIQU][1] = 7;
	o.s.writeOutput(60);

	const auto o1 = o.lines(ovh);
	ASSERT_EQ(o1.size(), 1u);
	// brick at 0.3 m3/m3: all above the hygroscopic content at 95 %
	const double thetaHyg =
	    brick()->m_moistureStorage.Thetal_pl(std::log(0.95) * 1000 * 461.89 * 293.15, 293.15);
	EXPECT_NEAR(o1[0][1], 0.3 - thetaHyg, 1e-9);
	EXPECT_NEAR(o1[0][2], 0.02, 1e-12); // air: all of it
	EXPECT_EQ(o1[0][3], 0);             // vapour- and water-tight
	const auto u = o.lines(uliqu);
	// 300 kg/m3 of liquid water over 1750 kg/m3 gives about 0.171 kg/kg for the brick; steel gives
	// 0.
	EXPECT_NEAR(u[0][1], 0.3 * 1000 / 1750, 1e-9);
	EXPECT_EQ(u[0][2], 7);
	EXPECT_EQ(u[0][3], 0);
	const auto sd = o.lines(sat);
	// 0.3 over 0.35 gives a saturation degree of about 0.857 for the brick.
	EXPECT_NEAR(sd[0][1], 0.3 / 0.35, 1e-9);
	// no open porosity given: no saturation degree rather than 0/0
	EXPECT_EQ(sd[0][3], 0);
	const auto w = o.lines(water);
	// The expected water mass is the moisture density less the vapour density: 300 − 0.01 = 299.99
	// and 20 − 0.02 = 19.98 kg/m3.
	EXPECT_NEAR(w[0][1], 299.99, 1e-9);
	EXPECT_NEAR(w[0][2], 19.98, 1e-9);
}

TEST(OutputQuantities, TotalExpansionOfAHeatOnlyRunIsTheThermalOne) {
	OutputModel o({0.1, 0.1}, {1}, ID_H, brick());
	const std::size_t g = o.addGrid(60);
	const std::size_t thermal = o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::THERMAL_EXPANSION,
	                                      ZorOutputFormat::TIME_NONE, "---", g);
	const std::size_t total = o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::TOTAL_EXPANSION,
	                                    ZorOutputFormat::TIME_NONE, "---", g);
	// a quantity of the moisture balance gets no line
	const std::size_t moisture =
	    o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::THETAL, ZorOutputFormat::TIME_NONE, "m3/m3", g);
	o.s.m_T = {303.15, 283.15};
	o.s.writeOutput(60);
	const auto a = o.lines(thermal);
	const auto b = o.lines(total);
	ASSERT_EQ(a.size(), 1u);
	ASSERT_EQ(b.size(), 1u);
	// A zero value here would make the symmetry check below meaningless.
	EXPECT_NE(a[0][1], 0);
	EXPECT_NEAR(a[0][1], -a[0][2], 1e-15); // +-10 K around the reference
	// Without a moisture balance, the total expansion equals the thermal expansion, value for
	// value.
	EXPECT_EQ(a[0], b[0]);
	EXPECT_TRUE(o.lines(moisture).empty());
}

TEST(OutputQuantities, LargestAirFlowOfAnElement) {
	// one column of three elements 1 m wide: horizontal sides of 1 m2
	OutputModel o({1}, {0.1, 0.1, 0.1}, ID_HMA, brick());
	ZorivanCvodeSolver& s = o.s;
	const std::size_t g = o.addGrid(60);
	const std::size_t maxY = o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::AIRFLUXMAX_Y,
	                                   ZorOutputFormat::TIME_NONE, "kg/m2s", g);
	const std::size_t mean = o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::AIRFLUXMEAN,
	                                   ZorOutputFormat::TIME_NONE, "kg/m2s", g);
	// element 1: -3 above, 2 below; element 2: 2 above and -2 below, the top winning the tie
	for (unsigned int e : {1u, 2u})
		ASSERT_NE(s.m_elements[e].sideTop, nullptr);
	// Element 1's bottom side also serves as element 2's top, which gives element 2 the value 2
	// from above.
	s.m_sideAirFlux[s.m_elements[1].sideTop->number] = -3;
	s.m_sideAirFlux[s.m_elements[1].sideBottom->number] = 2;
	s.m_sideAirFlux[s.m_elements[2].sideBottom->number] = -2;
	s.writeOutput(60);
	const auto y = o.lines(maxY);
	ASSERT_EQ(y.size(), 1u);
	// The largest magnitude wins and keeps its sign, so element 1 shows −3, not 3. Element 2 has a
	// tie between 2 and −2 and shows 2.
	EXPECT_EQ(y[0][2], -3);
	EXPECT_EQ(y[0][3], 2);
	// For element 1 the mean is (3 + 2) / 4 = 1.25 kg/m2s.
	const auto m = o.lines(mean);
	// mean magnitude over the element's four sides (left and right carry nothing)
	EXPECT_NEAR(m[0][2], (3 + 2) / 4.0, 1e-12);
}

TEST(OutputQuantities, VocSourceIsThePollutantSourceOfTheElement) {
	OutputModel o({0.1, 0.1}, {1}, ID_HP, brick());
	const std::size_t k = o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::VOCSOURCE,
	                                ZorOutputFormat::TIME_NONE, "kg/m3s", o.addGrid(60));
	// Only entry [1][1] is set. It appears as the second value column, and the first stays 0.
	o.s.m_vocGasSources[1][1] = 2e-9;
	o.s.writeOutput(60);
	const auto lines = o.lines(k);
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_EQ(lines[0][1], 0);
	EXPECT_DOUBLE_EQ(lines[0][2], 2e-9);
}

TEST(OutputQuantities, InstantaneousFluxIsNotWrittenAtTimeZero) {
	OutputModel o({0.5, 0.5}, {2}, ID_H, brick());
	ZorivanCvodeSolver& s = o.s;
	const std::size_t g = o.addGrid(0);
	// side 1 lies between the two elements, 2 m high
	const std::size_t k = o.addFile(ZorOutputFormat::FLUX, ZorOutputFormat::HEATFLUX,
	                                ZorOutputFormat::TIME_NONE, "W/m2", g, {1});
	// The side value of 30 divided by the side's area of 2 m2 gives the 15 W/m2 expected later.
	s.m_heatFluxes[1][1] = 30;
	// At t = 0 the grid is due, but no instantaneous flux line is written.
	s.writeOutput(0);
	EXPECT_TRUE(o.lines(k).empty());
	// writeOutput is called directly, so the test advances the grid's next output time itself.
	s.m_gridNextOutputTimes[g] = 600;
	s.writeOutput(600);
	const auto lines = o.lines(k);
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_EQ(lines[0], (std::vector<double>{600, 15}));
}

TEST(OutputQuantities, MeanFluxIsTheChangeOfTheIntegralOverTheInterval) {
	OutputModel o({0.5, 0.5}, {2}, ID_HM, brick());
	ZorivanCvodeSolver& s = o.s;
	const std::size_t g = o.addGrid(0);
	// Sides {1, 0} put side 1 in the first value column and side 0 in the second; both sides are 2
	// m2.
	const std::size_t k = o.addFile(ZorOutputFormat::FLUX, ZorOutputFormat::WATFLUX,
	                                ZorOutputFormat::TIME_MEAN, "kg/m2h", g, {1, 0});
	CaptureMessages messages;
	// the start of the run: no interval yet, no line and no warning
	s.writeOutput(0);
	EXPECT_TRUE(o.lines(k).empty());
	EXPECT_TRUE(messages.texts(ARX::MSG_WARNING).empty()) << messages.joined(ARX::MSG_WARNING);

	// 3.6 kg through the 2 m2 side in the first hour: 1.8 kg/m2h
	s.m_moistureFluxIntegrals[1][3] = 3.6;
	// −0.72 kg through side 0 in the first hour gives −0.36 kg/m2h.
	s.m_moistureFluxIntegrals[0][3] = -0.72;
	s.m_gridNextOutputTimes[g] = 3600;
	s.writeOutput(3600);
	// 1.44 kg more in the next two hours: 0.36 kg/m2h
	s.m_moistureFluxIntegrals[1][3] = 5.04;
	// Side 0's integral stays at −0.72, so its second mean is 0.
	s.m_gridNextOutputTimes[g] = 10800;
	s.writeOutput(10800);
	const auto lines = o.lines(k);
	ASSERT_EQ(lines.size(), 2u);
	ASSERT_EQ(lines[0].size(), 3u);
	EXPECT_DOUBLE_EQ(lines[0][0], 3600);
	EXPECT_NEAR(lines[0][1], 1.8, 1e-12);
	EXPECT_NEAR(lines[0][2], -0.36, 1e-12);
	EXPECT_NEAR(lines[1][1], 0.36, 1e-12);
	EXPECT_NEAR(lines[1][2], 0, 1e-12);

	// the same time once more: no interval
	s.writeOutput(10800);
	// No line is added, and this call raises the only warning of the whole test.
	EXPECT_EQ(o.lines(k).size(), 2u);
	EXPECT_EQ(messages.texts(ARX::MSG_WARNING),
	          std::vector<std::string>{
	              "Negative or zero time step encountered when calculating average outputs.\n"});
}

TEST(OutputQuantities, MeansOfARestartedRunBeginAtTheRestart) {
	OutputModel o({0.5, 0.5}, {2}, ID_HM, brick());
	ZorivanCvodeSolver& s = o.s;
	// The run restarts at 7200 s, so the first mean interval runs from 7200 s to 9000 s and lasts
	// 1800 s.
	s.m_tStart = 7200;
	const std::size_t g = o.addGrid(9000);
	const std::size_t k = o.addFile(ZorOutputFormat::FLUX, ZorOutputFormat::NORMRAIN,
	                                ZorOutputFormat::TIME_MEAN, "kg/m2s", g, {1});
	s.m_rainFluxIntegrals[1][5] = 0.36;
	s.writeOutput(9000);
	const auto lines = o.lines(k);
	ASSERT_EQ(lines.size(), 1u);
	// 0.36 over the 2 m2 side and 1800 s gives 1e-4 kg/m2s.
	EXPECT_NEAR(lines[0][1], 0.36 / 2 / 1800, 1e-15);
}

TEST(OutputQuantities, IntegralFluxIsTheRunningIntegral) {
	OutputModel o({0.5, 0.5}, {2}, ID_H, brick());
	ZorivanCvodeSolver& s = o.s;
	const std::size_t k = o.addFile(ZorOutputFormat::FLUX, ZorOutputFormat::SHWRAD,
	                                ZorOutputFormat::TIME_INTEGRAL, "kJ/m2", o.addGrid(3600), {1});
	// 5000 J through the 2 m2 side is 2500 J/m2, which is written as 2.5 kJ/m2.
	s.m_heatFluxIntegrals[1][2] = 5000;
	s.writeOutput(3600);
	const auto lines = o.lines(k);
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_NEAR(lines[0][1], 2.5, 1e-12);
}

// Each row is a field or flux combination that writeOutput does not handle. It must warn exactly
// once, from writeOutput at verbosity −1, and leave the file empty.
TEST(OutputQuantities, UnsupportedCombinationsWarnAndWriteNothing) {
	struct Row {
		ZorOutputFormat::type_t type;
		int quantity;
		ZorOutputFormat::time_type_t time;
		std::string warning;
	};
	const std::vector<Row> rows = {
	    {ZorOutputFormat::FIELD, ZorOutputFormat::SALT, ZorOutputFormat::TIME_NONE,
	     "Field output format '" +
	         std::string(
	             ZORIVAN::KeywordList::Description("ZorOutputFormat::field_t", ZorOutputFormat::SALT)) +
	         "' not yet implemented.\n"},
	    {ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::TIME_INTEGRAL,
	     "Time integrated field outputs not yet implemented.\n"},
	    {ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::TIME_MEAN,
	     "Time averaged field outputs temporarily disabled. Use post-processing to obtain time averaged "
	     "field "
	     "variables!\n"},
	    {ZorOutputFormat::FLUX, ZorOutputFormat::AIRENTH, ZorOutputFormat::TIME_INTEGRAL,
	     "Flux output format '" +
	         std::string(
	             ZORIVAN::KeywordList::Description("ZorOutputFormat::flux_t", ZorOutputFormat::AIRENTH)) +
	         "' not yet implemented for integrated flux outputs.\n"},
	    {ZorOutputFormat::FLUX, ZorOutputFormat::VAPDIFF, ZorOutputFormat::TIME_MEAN,
	     "Flux output format '" +
	         std::string(
	             ZORIVAN::KeywordList::Description("ZorOutputFormat::flux_t", ZorOutputFormat::VAPDIFF)) +
	         "' not yet implemented for averaged flux outputs.\n"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.warning);
		// A fresh model per row keeps one row's warning and file out of the next row.
		OutputModel o({0.5, 0.5}, {2}, ID_HMA, brick());
		const std::size_t k = o.addFile(row.type, row.quantity, row.time, "---", o.addGrid(60), {1});
		CaptureMessages messages;
		o.s.writeOutput(60);
		EXPECT_TRUE(o.lines(k).empty());
		const auto warnings = messages.ofType(ARX::MSG_WARNING);
		ASSERT_EQ(warnings.size(), 1u);
		EXPECT_EQ(warnings[0].text, row.warning);
		EXPECT_EQ(warnings[0].location, "[ZorivanCvodeSolver::writeOutput]");
		EXPECT_EQ(warnings[0].verbosityLevel, -1);
	}
}

TEST(OutputQuantities, AGridIsDueWithinAMillisecond) {
	OutputModel o({0.1}, {1}, ID_H, brick());
	// A grid counts as due when its next output time lies within a millisecond of t. 100.0005 is
	// 0.5 ms from 100 and is due; 100.002 is 2 ms away and is not.
	const std::size_t near = o.addGrid(100.0005);
	const std::size_t far = o.addGrid(100.002);
	const std::size_t a =
	    o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::TIME_NONE, "K", near);
	const std::size_t b =
	    o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::TIME_NONE, "K", far);
	const std::size_t c =
	    o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::ENERGY, ZorOutputFormat::TIME_NONE, "J/m3", near);
	// File c shares the near grid, so it is written too, and m_gridDue records the outcome for
	// each grid.
	o.s.writeOutput(100);
	EXPECT_EQ(o.lines(a).size(), 1u);
	EXPECT_TRUE(o.lines(b).empty());
	EXPECT_EQ(o.lines(c).size(), 1u);
	EXPECT_EQ(o.s.m_gridDue, (std::vector<bool>{true, false}));
}

TEST(OutputQuantities, Failures) {
	OutputModel o({0.5, 0.5}, {2}, ID_H, brick());
	ZorivanCvodeSolver& s = o.s;
	const std::size_t g = o.addGrid(60);
	o.addFile(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::TIME_NONE, "K", g);
	const ZorOutputFile& file = s.m_outputFiles[0];

	// writeSingleValueFlux rejects an empty vector. With nested data it also rejects index 10,
	// which lies outside m_heatFluxes, and an empty outer vector even at index 0.
	ARX::Exception ex = thrown([&] { s.writeSingleValueFlux(60, file, std::cout, std::vector<double>()); });
	EXPECT_STREQ(ex.what(), "Invalid input (empty data vector)!");
	EXPECT_EQ(ex.location(), "[ZorivanCvodeSolver::writeSingleValueFlux]");
	ex = thrown([&] { s.writeSingleValueFlux(60, file, std::cout, s.m_heatFluxes, 10); });
	EXPECT_STREQ(ex.what(), "Invalid input (empty data vector or index out of range)!");
	ex = thrown([&] { s.writeSingleValueFlux(60, file, std::cout, std::vector<std::vector<double>>(), 0); });
	EXPECT_STREQ(ex.what(), "Invalid input (empty data vector or index out of range)!");

	// a stream that failed: the run must not go on as if the line were written
	s.m_outputStreams.front()->setstate(std::ios::badbit);
	// writeOutput and checkOutputStreams each turn the failed stream into an exception naming the
	// file's path.
	ex = thrown([&] { s.writeOutput(60); });
	EXPECT_EQ(std::string(ex.what()), "Error writing output file '" + file.m_filePath.str() + "'!");
	ex = thrown([&] { s.checkOutputStreams(); });
	EXPECT_EQ(std::string(ex.what()), "Error writing output file '" + file.m_filePath.str() + "'!");

	// A second, null stream set against one file makes the two lists differ in length.
	s.m_outputStreams.add(nullptr);
	ex = thrown([&] { s.writeOutput(60); });
	EXPECT_STREQ(ex.what(), "Size mismatch between output file vector and output stream list!");
	EXPECT_EQ(ex.location(), "[ZorivanCvodeSolver::writeOutput]");
}

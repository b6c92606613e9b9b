// The per-evaluation work of field conditions: the effective conductivity of
// a gas cavity (calculate and setLambda), the saturation weight of a remote
// water source and the source of the leakage model, each over a construction
// of 200 rows.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "arx/Parameter.h"
#include "mm/MM_Material.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/basics/ZorElement.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/basics/ZorSelection.h"
#include "model/basics/simple_matrix.h"

namespace {

// Each of the 200 rows holds three elements, so the wall has 600 in all.
const int ROWS = 200;

/// A wall of 0.1 m material, 0.02 m air and 0.1 m material, 200 rows of
/// 0.01 m, elements numbered row by row.
class Wall {
public:
	// cells maps (column, row) to an element number; the loop below writes every one of its 3 x
	// 200 entries.
	Wall() : cells(3, ROWS, -1) {
		solid.m_paraStorage[MM::Material::MP_THETA_EFF] = ARX::Parameter("THETA_EFF", 0.4, "m3/m3");
		// Only the middle column uses this material, so it is the gas cavity that GasCavity
		// selects.
		air.m_identification.m_flags = MM::MaterialIdentification::AIR;
		const double widths[] = {0.1, 0.02, 0.1};
		for (int row = 0; row < ROWS; ++row) {
			double left = 0;
			for (int col = 0; col < 3; ++col) {
				ZORIVAN::ZorElement e;
				e.gridPos = ARX::point2D<int>(col, row);
				// Numbers follow push order, so an element's number is also its index into
				// temperatures and moisture, which gain three entries per row in the same column
				// order.
				e.number = static_cast<int>(elements.size());
				e.material = col == 1 ? &air : &solid;
				e.dx = widths[col];
				e.dy = 0.01;
				e.dz = 1;
				e.xCenter = left + widths[col] / 2;
				// Rows count down from the top: row 0 is centred at 1.995 m and row 199 at 0.005
				// m.
				e.yCenter = (ROWS - row - 0.5) * 0.01;
				// Area per unit depth, since dz is 1: a solid cell gives 0.1 x 0.01 = 1e-3, the
				// cavity cell 2e-4.
				e.volume = e.dx * e.dy;
				cells.at(static_cast<unsigned int>(col), static_cast<unsigned int>(row)) = e.number;
				elements.push_back(e);
				left += widths[col];
			}
			temperatures.insert(temperatures.end(), {293.15 - 0.01 * row, 288.15, 283.15 + 0.01 * row});
			moisture.insert(moisture.end(), {0.1 + 0.001 * row, 0, 0.05});
		}
	}

	ZORIVAN::ZorSelection selection(int col1, int col2) const {
		ZORIVAN::ZorSelection s;
		s.type = ZORIVAN::ZorSelection::FIELDCOND;
		// The range runs from column col1 to column col2 and covers every row.
		s.range.set(col1, 0, col2, ROWS - 1);
		return s;
	}

	MM::Material solid, air;
	std::vector<ZORIVAN::ZorElement> elements;
	ZORIVAN::simple_matrix<int> cells;
	std::vector<double> temperatures, moisture;
};

void GasCavity(benchmark::State& state) {
	Wall wall;
	ZORIVAN::ZorFieldCond c;
	c.read("TYPE = GAS_CONVECTION\nNAME = gap\nFLAGS = CONVECTION_X\nGC_GASTYPE = 1 -\nGC_GASPROPORTION = 90 %\n"
		   "GC_INCLINATION = 90 Deg");
	// Preparation runs once, outside the timed loop; only calculate and setLambda are measured.
	c.m_gasConvectionModel.prepare(c, wall.selection(1, 1), wall.cells, wall.elements);
	std::vector<double> conductivities(wall.elements.size(), 1.0);
	for (auto _ : state) {
		c.m_gasConvectionModel.calculate(c, wall.elements, wall.temperatures, wall.moisture);
		c.m_gasConvectionModel.setLambda(conductivities);
		benchmark::DoNotOptimize(conductivities.data());
	}
}
BENCHMARK(GasCavity);

void RemoteWaterSource(benchmark::State& state) {
	Wall wall;
	ZORIVAN::ZorFieldCond c;
	// state.range(0) is the exponent from Arg, 1 or 2.
	c.read("TYPE = REMWATSOUR\nNAME = wet\nWATTRANS_EXPONENT = " + std::to_string(state.range(0)) + " -");
	for (int row = 0; row < ROWS; ++row) {
		// Index 3 * row is the left solid element of each row, so the source spans 200 elements
		// with a total volume of 200 x 1e-3 = 0.2.
		c.m_elementIndices.push_back(static_cast<unsigned int>(3 * row));
		c.m_totalVolume += wall.elements[static_cast<std::size_t>(3 * row)].volume;
	}
	for (auto _ : state) {
		c.prepareSources(wall.elements, wall.moisture, wall.temperatures);
		benchmark::DoNotOptimize(c.m_waterWeight);
	}
}
BENCHMARK(RemoteWaterSource)->Arg(1)->Arg(2);

void LeakageSource(benchmark::State& state) {
	Wall wall;
	std::vector<ZORIVAN::ZorClimateCond> climate(3);
	const char* names[] = {"Indoor", "Outdoor", "Indoor RH"};
	const ZORIVAN::ZorClimateCond::condition_t types[] = {
		ZORIVAN::ZorClimateCond::CC_TEMPER, ZORIVAN::ZorClimateCond::CC_TEMPER, ZORIVAN::ZorClimateCond::CC_RELHUM};
	const double values[] = {293.15, 263.15, 0.5};
	for (int i = 0; i < 3; ++i) {
		// These names are the ones the CMC_ entries of the block below refer to.
		climate[i].m_name = names[i];
		climate[i].m_type = types[i];
		// The values are 20 C and -10 C in kelvin, then a relative humidity of 50 %.
		climate[i].m_currentValue = values[i];
	}
	ZORIVAN::ZorFieldCond c;
	c.read("TYPE = CONVECTIVE_SOURCE\nNAME = leak\nCMP_Q50 = 0.0015 m3/m2s\nCMP_HEIGHT = 2.5 m\n"
		   "CMC_INDOOR_TEMPER = Indoor\nCMC_OUTDOOR_TEMPER = Outdoor\nCMC_INDOOR_RELHUM = Indoor RH");
	// The climate conditions are assigned after read and before prepare, and prepare uses the
	// right solid column.
	c.assignClimateCond(climate);
	c.m_convectionModel.prepare(c, wall.selection(2, 2), wall.cells, wall.elements);
	for (auto _ : state) {
		c.prepareSources(wall.elements, wall.moisture, wall.temperatures);
		benchmark::DoNotOptimize(c.m_convectionModel.m_moistureSource);
	}
}
BENCHMARK(LeakageSource);

} // namespace

BENCHMARK_MAIN();

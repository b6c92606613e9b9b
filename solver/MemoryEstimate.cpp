#include "solver/MemoryEstimate.h"

#include <algorithm>
#include <vector>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/system.h"
#include "model/basics/FreezeThaw.h"
#include "model/basics/ZorElement.h"
#include "model/basics/ZorSelection.h"
#include "model/basics/ZorSide.h"
#include "model/project/ZorProject.h"
#include "solver/ZorivanCvodeSolver.h"

namespace ZORIVAN_SOLVER_LIB {

namespace {

const std::uint64_t MB = 1024 * 1024;
const std::uint64_t DOUBLE = sizeof(double);

/// Per-element fields of the solver held as plain doubles (states, material
/// functions, sources of the air model); counted from resizeFields.
const std::uint64_t ELEMENT_DOUBLES = 32;
/// A small vector of its own per element or side: its header and the
/// allocator's bookkeeping beside the values.
const std::uint64_t VECTOR_OVERHEAD = sizeof(std::vector<double>) + 16;
/// Integrator vectors of the full system: the solver's five (state, output
/// state, tolerances, weights, errors) and the integrator's history of six
/// orders, its nine work vectors and the linear solver's two.
const std::uint64_t SYSTEM_VECTORS = 5 + 6 + 9 + 2;

std::uint64_t componentBytes(unsigned int components) { return VECTOR_OVERHEAD + components * DOUBLE; }

/// a * b, saturated instead of wrapping: a grid far beyond any memory must
/// not come out small.
std::uint64_t times(std::uint64_t a, std::uint64_t b) {
	const std::uint64_t most = ~std::uint64_t(0);
	return (a != 0 && b > most / a) ? most : a * b;
}

std::uint64_t plus(std::uint64_t a, std::uint64_t b) {
	const std::uint64_t most = ~std::uint64_t(0);
	return b > most - a ? most : a + b;
}

} // namespace

ModelSize model_size(const ZORIVAN::ZorProject& project, unsigned int equations) {
	ModelSize size;
	size.columns = project.m_disc.xSteps.m_data.size();
	size.rows = project.m_disc.ySteps.m_data.size();
	size.equations = equations;
	if (size.columns == 0 || size.rows == 0)
		return size;
	// the cells under materials, clipped to the grid, and their bounding box
	const std::int64_t maxCol = static_cast<std::int64_t>(size.columns) - 1;
	const std::int64_t maxRow = static_cast<std::int64_t>(size.rows) - 1;
	std::int64_t left = maxCol, right = -1, top = maxRow, bottom = -1;
	std::uint64_t cells = 0;
	for (const ZORIVAN::ZorSelection& s : project.m_assignments.m_selections) {
		if (s.type != ZORIVAN::ZorSelection::MATERIAL || s.name == "VOID")
			continue;
		const std::int64_t l = std::max<std::int64_t>(0, s.range.left);
		const std::int64_t r = std::min<std::int64_t>(maxCol, s.range.right);
		const std::int64_t t = std::max<std::int64_t>(0, s.range.top);
		const std::int64_t b = std::min<std::int64_t>(maxRow, s.range.bottom);
		if (l > r || t > b)
			continue;
		cells = plus(cells, times(static_cast<std::uint64_t>(r - l + 1), static_cast<std::uint64_t>(b - t + 1)));
		left = std::min(left, l);
		right = std::max(right, r);
		top = std::min(top, t);
		bottom = std::max(bottom, b);
	}
	if (right < 0)
		return size;
	size.elements = std::min(cells, times(size.columns, size.rows));
	// the numbering runs across the shorter extent (see the set-up)
	size.bandWidth = static_cast<std::uint64_t>(std::min(right - left + 1, bottom - top + 1));
	return size;
}

std::uint64_t jacobian_bytes(JacobianKind kind, std::uint64_t unknowns, std::uint64_t halfBandwidth,
                             std::uint64_t nonZerosPerColumn) {
	switch (kind) {
	case JacobianKind::BAND: {
		// A column holds the band and room for the LU fill-in above it
		// (2 ml + mu + 1 values, at most the whole column); the integrator
		// keeps a saved copy beside the matrix it factorises, and one pivot
		// index per unknown.
		const std::uint64_t columnLength =
		    std::min(plus(times(3, halfBandwidth), 1), plus(unknowns, halfBandwidth));
		const std::uint64_t matrix = times(unknowns, plus(times(columnLength, DOUBLE), sizeof(double*)));
		return plus(times(2, matrix), times(unknowns, sizeof(std::int64_t)));
	}
	case JacobianKind::SPARSE: {
		// Compressed columns: a value and a row index per entry, one column
		// start per unknown; a saved copy as with the band.
		const std::uint64_t entries = times(unknowns, nonZerosPerColumn);
		const std::uint64_t matrix =
		    plus(times(entries, DOUBLE + sizeof(std::int64_t)), times(unknowns + 1, sizeof(std::int64_t)));
		// The sparse LU factors (a value and a row index per entry): the
		// fill-in of a minimum-degree ordering of a grid grows about with
		// the entries times log2 of the unknowns, taken generously; at most
		// twice the profile of the band: the factorisation grows its storage
		// by reallocation, the old block beside the new (measured on thin
		// grids of 20 x 2000 cells, where the band is the smaller figure).
		std::uint64_t log2Unknowns = 0;
		while ((std::uint64_t(1) << log2Unknowns) < unknowns && log2Unknowns < 63)
			++log2Unknowns;
		const std::uint64_t factorEntries = std::min(
		    times(entries, log2Unknowns + 4), times(2, times(unknowns, plus(times(2, halfBandwidth), 1))));
		return plus(times(2, matrix), times(factorEntries, DOUBLE + sizeof(std::int64_t)));
	}
	}
	return 0;
}

std::uint64_t model_bytes(const ModelSize& size, JacobianKind kind) {
	typedef ZorivanCvodeSolver S;
	const std::uint64_t n = size.elements;
	const std::uint64_t cells = times(size.columns, size.rows);
	// faces of the whole grid; those of elements become the sides
	const std::uint64_t faces = plus(times(size.columns, size.rows + 1), times(size.columns + 1, size.rows));
	const std::uint64_t sides = std::min(faces, plus(times(2, n), size.columns + size.rows));

	const std::uint64_t records = plus(times(n, sizeof(ZORIVAN::ZorElement)), times(sides, sizeof(ZORIVAN::ZorSide)));
	// the set-up's grid index and face tables, gone before the solver's fields
	const std::uint64_t setup = plus(times(cells, sizeof(int)), times(faces, sizeof(ZORIVAN::ZorSide)));

	const std::uint64_t perElement =
	    ELEMENT_DOUBLES * DOUBLE + sizeof(ZORIVAN::FreezeThaw) + sizeof(unsigned int) +
	    componentBytes(S::NUM_ENERGY_SOURCE_COMPONENTS) + componentBytes(S::NUM_MOISTURE_SOURCE_COMPONENTS) +
	    componentBytes(S::NUM_VOC_GAS_SOURCE_COMPONENTS) + componentBytes(S::NUM_VOC_SORBED_SOURCE_COMPONENTS);
	const std::uint64_t perSide =
	    DOUBLE + 1 +
	    2 * (componentBytes(S::NUM_HEAT_FLUX_COMPONENTS) + componentBytes(S::NUM_MOISTURE_FLUX_COMPONENTS) +
	         componentBytes(S::NUM_VOC_FLUX_COMPONENTS) + componentBytes(S::NUM_RAIN_FLUX_COMPONENTS));
	const std::uint64_t unknowns = times(n, size.equations);
	// neighbours up to bandWidth element numbers away, each with its unknowns
	const std::uint64_t halfBandwidth = times(size.equations, size.bandWidth + 1) - (size.equations > 0 ? 1 : 0);
	// an element couples to itself and its four neighbours, every unknown to every other
	const std::uint64_t perColumn = times(5, size.equations);
	std::uint64_t jacobian = jacobian_bytes(kind, unknowns, halfBandwidth, perColumn);
	if (kind == JacobianKind::SPARSE) {
		// A coupled group's dense block: a value and a row index per entry in
		// the matrix, its saved copy and the LU factors, which fill the block.
		const std::uint64_t block = times(size.coupledGroupSquares, times(size.equations, size.equations));
		jacobian = plus(jacobian, times(block, 3 * (DOUBLE + sizeof(std::int64_t))));
	}
	const std::uint64_t run = plus(plus(times(n, perElement), times(sides, perSide)),
	                               plus(times(unknowns, SYSTEM_VECTORS * DOUBLE), jacobian));
	return plus(records, std::max(setup, run));
}

void check_memory(const ZORIVAN::ZorProject& project, unsigned int equations, JacobianKind kind) {
	const ModelSize size = model_size(project, equations);
	const std::uint64_t needed = model_bytes(size, kind);
	const std::uint64_t available = ARX::getAvailableMemory();
	if (needed <= available)
		return;
	throw ARX::Exception(ARX::FormatString("The model of %1 x %2 grid cells (%3 elements, %4 equations each, "
	                                       "band width %5) needs about %6 MB of memory, but only %7 MB are "
	                                       "available!")
	                         .arg(size.columns)
	                         .arg(size.rows)
	                         .arg(size.elements)
	                         .arg(size.equations)
	                         .arg(size.bandWidth)
	                         .arg(needed / MB)
	                         .arg(available / MB),
	                     "[check_memory]");
}

} // namespace ZORIVAN_SOLVER_LIB

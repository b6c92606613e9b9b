/*
 * Prepares and runs the free-convection model of a gas-filled cavity. prepare() scans the assigned
 * range of the cell grid, widens it by bounding material where it starts or ends on air, and trims
 * material rows or columns that close the cavity. It then stores, per row or column, the two
 * bounding element numbers and the inner air element numbers, plus the cavity's clear width.
 * calculate() turns the bounding elements' mean temperatures and the gas mixture into one
 * effective conductivity, and setLambda() copies it into the cavity elements. prepare() must run
 * first; until then, or after clear(), calculate() yields only the mixture's conductivity.
 */
#include "model/conditions/GasConvectionModel.h"

#include <cmath>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/Unit.h"
#include "arx/math.h"
#include "mm/MM_Material.h"
#include "model/basics/ZorElement.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/basics/ZorSelection.h"

namespace ZORIVAN {

namespace {

// Location given with every exception and message of this file.
const char* const LOCATION = "[GasConvectionModel::prepare]";

// Callers reach this only through CellElements::at, which has already rejected an element without
// material.
bool isAir(const ZorElement& e) {
	return (e.material->m_identification.m_flags & MM::MaterialIdentification::AIR) != 0;
}

/// ARX::Exception at the preparation's location.
ARX::Exception failure(const char* text, const std::string& name) {
	return ARX::Exception(ARX::FormatString(text).arg(name), LOCATION);
}

ARX::Exception failure(const char* text, const std::string& name, int x, int y) {
	return ARX::Exception(ARX::FormatString(text).arg(name).arg(x).arg(y), LOCATION);
}

const char* const MSG_AIR_BOUNDARY = "Air as boundary is not valid for '%1' for element %2:%3";
const char* const MSG_NO_AIR = "No air in selected area for '%1'";
const char* const MSG_INNER_NOT_AIR = "Material of inner area must be air for '%1' for element %2:%3";

/// The element of a grid cell, which must exist and have a material.
class CellElements {
public:
	// Holds references only, so it must not outlive the grid, the element list or the name it was
	// built from.
	CellElements(const matrix<int>& cells, const std::vector<ZorElement>& elements, const std::string& name)
		: m_cells(cells), m_elements(elements), m_name(name) {}

	const ZorElement& at(int x, int y) const {
		const int e = m_cells.at(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
		// A negative entry (a cell without element), an index past the list or a null material all
		// throw, so every later use can rely on a material.
		if (e < 0 || static_cast<std::size_t>(e) >= m_elements.size() || m_elements[e].material == nullptr)
			throw ARX::Exception(ARX::FormatString("Element without material found in assignment x=%1, y=%2 for '%3'")
									 .arg(x)
									 .arg(y)
									 .arg(m_name),
								 LOCATION);
		return m_elements[e];
	}
	// The element number is recovered from the address that at() returned, as its offset from the
	// start of the element list.
	unsigned int number(int x, int y) const { return static_cast<unsigned int>(&at(x, y) - m_elements.data()); }
	bool air(int x, int y) const { return isAir(at(x, y)); }

private:
	const matrix<int>& m_cells;
	const std::vector<ZorElement>& m_elements;
	const std::string& m_name;
};

} // namespace

// Any value other than the three named gases, including AIR_FILLING and an unknown stored number,
// gets the air properties.
GasConvectionModel::GasProperties GasConvectionModel::gasParameters(gasType_t gas) {
	switch (gas) {
	case ARGON_FILLING: return GasProperties{0.01772, 2.28e-5, 1.784, 522};
	case KRYPTON_FILLING: return GasProperties{0.00949, 2.4e-5, 3.56, 245};
	case XENON_FILLING: return GasProperties{0.00555, 2.3e-5, 5.898, 158};
	default: return GasProperties{0.02496, 1.761e-5, 1.232, 1008};
	}
}

// Emptying pairs and cavity elements allows a new prepare(), which refuses to run while either is
// filled.
void GasConvectionModel::clear() {
	m_pairs.clear();
	m_cavityElements.clear();
	m_width = 0;
	m_lambda = 0;
}

void GasConvectionModel::prepare(ZorFieldCond& condition, const ZorSelection& selection,
								 const matrix<int>& cellToElement, std::vector<ZorElement>& elements) {
	const std::string& name = condition.m_name;
	// A filled model means this condition was prepared before; a second range would merge two
	// cavities into one set of pairs and one width.
	if (!m_pairs.empty() || !m_cavityElements.empty())
		throw failure("Field condition '%1' is already used. This field condition can only be assigned once. "
					  "Please create a new field condition.",
					  name);

	int x1 = selection.range.left, y1 = selection.range.top;
	int x2 = selection.range.right, y2 = selection.range.bottom;
	const int nx0 = x2 - x1 + 1, ny0 = y2 - y1 + 1;
	// An inverted range (right < left or bottom < top) holds no cell.
	if (nx0 < 1 || ny0 < 1)
		throw failure(MSG_NO_AIR, name);
	const CellElements cell(cellToElement, elements, name);
	// Every cell of the range must hold an element with a material; the
	// range itself is addressed locally, (0, 0) at its top left cell.
	for (int y = y1; y <= y2; ++y)
		for (int x = x1; x <= x2; ++x)
			cell.at(x, y);
	const int left0 = x1, top0 = y1;
	// airM addresses the original range locally, so it keeps pointing at the original edge columns
	// or rows even after x1..y2 are widened.
	auto airM = [&](int i, int j) { return cell.air(left0 + i, top0 + j); };

	// A construction of one row can only be bridged in x, one of one column
	// only in y.
	bool oneRow = !elements.empty(), oneColumn = !elements.empty();
	for (const ZorElement& e : elements) {
		oneRow = oneRow && e.gridPos.y == elements.front().gridPos.y;
		oneColumn = oneColumn && e.gridPos.x == elements.front().gridPos.x;
	}
	// An empty element list leaves both flags false, so it counts as neither one-dimensional nor
	// two-dimensional and no trimming happens.
	const bool twoDimensional = !elements.empty() && !oneRow && !oneColumn;
	// A single element is both one row and one column, so the flag stays as set.
	if (condition.hasFlag(ZorFieldCond::CONVECTION_X) && oneColumn && !oneRow) {
		ARX::ARX_Message("Gas convection flow is set to y-diection but construction is 1D and x-direction!"
						 "Flow direction will be corrected",
						 ARX::MSG_ERROR, LOCATION, -1);
		condition.setFlag(ZorFieldCond::CONVECTION_X, false);
	}
	else if (!condition.hasFlag(ZorFieldCond::CONVECTION_X) && oneRow && !oneColumn) {
		ARX::ARX_Message("Gas convection flow is set to x-diection but construction is 1D and y-direction!"
						 "Flow direction will be corrected",
						 ARX::MSG_ERROR, LOCATION, -1);
		condition.setFlag(ZorFieldCond::CONVECTION_X, true);
	}

	const int lastColumn = static_cast<int>(cellToElement.cols()) - 1;
	const int lastRow = static_cast<int>(cellToElement.rows()) - 1;
	// Results are built in locals and swapped into the members only after every check has passed,
	// so a throw leaves the model empty and a later prepare() possible.
	std::vector<std::pair<unsigned int, unsigned int>> pairs;
	std::vector<unsigned int> cavity;
	double width = 0;

	if (condition.hasFlag(ZorFieldCond::CONVECTION_X)) {
		// A range over the air alone is widened by the bounding column on
		// either side.
		int nx = nx0;
		bool leftExtended = false, rightExtended = false;
		for (int j = 0; j < ny0; ++j) {
			if (leftExtended) {
				if (airM(0, j))
					throw failure(MSG_AIR_BOUNDARY, name, 0, j);
			}
			else if (airM(0, j)) {
				// Widening to the left needs a column there; at the grid's edge the air itself
				// would bound the cavity.
				if (x1 == 0)
					throw failure(MSG_AIR_BOUNDARY, name, 0, j);
				--x1;
				++nx;
				leftExtended = true;
			}
			if (rightExtended) {
				if (airM(nx0 - 1, j))
					throw failure(MSG_AIR_BOUNDARY, name, nx0 - 1, j);
				// Once both sides are widened, no more rows need scanning; the per-row loop below
				// checks every row again.
				if (leftExtended)
					break;
			}
			else if (airM(nx0 - 1, j)) {
				if (x2 == lastColumn)
					throw failure(MSG_AIR_BOUNDARY, name, nx0 - 1, j);
				++x2;
				++nx;
				if (leftExtended)
					break;
				rightExtended = true;
			}
		}
		// Material rows closing the cavity at the top and bottom are not part of it.
		int ny = ny0;
		// Trimming tests the cell just inside the left bound: a range of rows 0 to 4 whose row 0
		// is material becomes rows 1 to 4, with ny 4.
		if (twoDimensional) {
			if (!cell.air(x1 + 1, y1)) {
				++y1;
				--ny;
			}
			if (!cell.air(x1 + 1, y2)) {
				--y2;
				--ny;
			}
		}
		if (ny < 0)
			throw failure(MSG_NO_AIR, name);
		// The left bound, at least one air element and the right bound need 3 columns at least.
		if (nx < 3)
			throw failure("Assignment needs at least 3 elements in x-direction for '%1'", name);
		// Trimmed down to nothing: no row would be left to hold the cavity.
		if (ny < 1)
			throw failure(MSG_NO_AIR, name);

		for (int y = y1; y <= y2; ++y) {
			if (cell.air(x1, y))
				throw failure("Material of left boundary area must not be air for '%1' for element %2:%3", name, x1,
							  y);
			if (cell.air(x2, y))
				throw failure("Material of right boundary area must not be air for '%1' for element %2:%3", name, x2,
							  y);
			// first is the left, second the right bounding element of the row; calculate() relies
			// on this order.
			pairs.emplace_back(cell.number(x1, y), cell.number(x2, y));
			for (int x = x1 + 1; x < x2; ++x) {
				if (!cell.air(x, y))
					throw failure(MSG_INNER_NOT_AIR, name, x, y);
				cavity.push_back(cell.number(x, y));
			}
		}
		const ZorElement& l = cell.at(x1, y1);
		const ZorElement& r = cell.at(x2, y1);
		// Clear width between the facing faces of the two bounds, taken from the first row:
		// centres 0.05 and 0.25 m with widths 0.1 m each give 0.25 - 0.05 - 0.1 = 0.1 m.
		width = r.xCenter - l.xCenter - (l.dx + r.dx) / 2;
	}
	else {
		// The same across the rows: widened by the bounding row above and below.
		int ny = ny0;
		bool topExtended = false, bottomExtended = false;
		for (int i = 0; i < nx0; ++i) {
			if (topExtended) {
				if (airM(i, 0))
					throw failure(MSG_AIR_BOUNDARY, name, i, 0);
			}
			else if (airM(i, 0)) {
				if (y1 == 0)
					throw failure(MSG_AIR_BOUNDARY, name, i, 0);
				--y1;
				++ny;
				topExtended = true;
			}
			if (bottomExtended) {
				if (airM(i, ny0 - 1))
					throw failure(MSG_AIR_BOUNDARY, name, i, ny0 - 1);
				if (topExtended)
					break;
			}
			else if (airM(i, ny0 - 1)) {
				if (y2 == lastRow)
					throw failure(MSG_AIR_BOUNDARY, name, i, ny0 - 1);
				++y2;
				++ny;
				if (topExtended)
					break;
				bottomExtended = true;
			}
		}
		// Material columns closing the cavity left and right are not part of it.
		int nx = nx0;
		if (twoDimensional) {
			if (!cell.air(x1, y1 + 1)) {
				++x1;
				--nx;
			}
			if (!cell.air(x2, y1 + 1)) {
				--x2;
				--nx;
			}
		}
		if (nx < 0)
			throw failure(MSG_NO_AIR, name);
		if (ny < 3)
			throw failure("Assignment needs at least 3 elements in y-direction for '%1'", name);
		if (nx < 1)
			throw failure(MSG_NO_AIR, name);

		for (int x = x1; x <= x2; ++x) {
			if (cell.air(x, y1))
				throw failure("Material of top boundary area must not be air for '%1' for element %2:%3", name, x, y1);
			if (cell.air(x, y2))
				throw failure("Material of bottom boundary area must not be air for '%1' for element %2:%3", name, x,
							  y2);
			// first is the top, second the bottom element of the column; calculate() uses this
			// order to detect heating from above.
			pairs.emplace_back(cell.number(x, y1), cell.number(x, y2));
			for (int y = y1 + 1; y < y2; ++y) {
				if (!cell.air(x, y))
					throw failure(MSG_INNER_NOT_AIR, name, x, y);
				cavity.push_back(cell.number(x, y));
			}
		}
		// y grows upward: the top element lies above the bottom one.
		const ZorElement& t = cell.at(x1, y1);
		const ZorElement& b = cell.at(x1, y2);
		width = t.yCenter - b.yCenter - (t.dy + b.dy) / 2;
	}
	// Swapping moves the results in without copying and leaves the locals empty.
	m_pairs.swap(pairs);
	m_cavityElements.swap(cavity);
	m_width = width;
}

void GasConvectionModel::calculate(const ZorFieldCond& condition, const std::vector<ZorElement>& elements,
								   const math_vector<double>& temperatures, const math_vector<double>&) {
	// The units are built once and shared by every call.
	static const ARX::Unit FRACTION("---");
	static const ARX::Unit DEGREE("Deg");
	const ARX::Parameter* para = condition.m_para;
	const double p = para[ZorFieldCond::GC_GASPROPORTION].get_value(FRACTION);
	// The gas type is stored as a floating value and truncated to int before the enum cast.
	const GasProperties g =
		gasParameters(static_cast<gasType_t>(static_cast<int>(para[ZorFieldCond::GC_GASTYPE].value)));
	const GasProperties a = gasParameters(AIR_FILLING);
	// Properties mix linearly by the share p: with 90 % argon, 0.9 * 0.01772 + 0.1 * 0.02496 =
	// 0.01844 W/mK.
	const double lambdaMix = p * g.lambda + (1 - p) * a.lambda;
	const bool bridgedInX = condition.hasFlag(ZorFieldCond::CONVECTION_X);

	// Width-weighted mean temperatures of the bounding elements on either side.
	double weight = 0, t1 = 0, t2 = 0;
	for (const std::pair<unsigned int, unsigned int>& pair : m_pairs) {
		const ZorElement& f = elements[pair.first];
		const ZorElement& s = elements[pair.second];
		// Each pair is weighted by its element's extent across the bridging direction: dy when
		// bridged in x, dx when bridged in y.
		const double wf = bridgedInX ? f.dy : f.dx;
		const double ws = bridgedInX ? s.dy : s.dx;
		weight += wf;
		t1 += temperatures[pair.first] * wf;
		t2 += temperatures[pair.second] * ws;
	}
	// Without pairs there is no weight to divide by, so the mixture conducts alone.
	if (m_pairs.empty()) {
		m_lambda = lambdaMix;
		return;
	}
	// T1 is the mean over the left or top bounds, T2 over the right or bottom bounds.
	const double T1 = t1 / weight;
	const double T2 = t2 / weight;
	// Heated from above, or no temperature difference: pure conduction.
	if ((!bridgedInX && T1 > T2) || (T1 + ARX::NEAR_ZERO >= T2 && T2 + ARX::NEAR_ZERO >= T1)) {
		m_lambda = lambdaMix;
		return;
	}

	// Nusselt correlation constants over the inclination (0 Deg horizontal).
	const double phi = para[ZorFieldCond::GC_INCLINATION].get_value(DEGREE);
	double C, n;
	// C and n run linearly between anchor values at 0, 45 and 90 Deg: at 30 Deg C = 0.16 - 0.04 =
	// 0.12 and n = 0.28 + 0.02 = 0.30; at 90 Deg C = 0.035 and n = 0.38. Exactly 0 Deg takes its
	// own pair per direction instead of the 0.16 and 0.28 the formula would give.
	if (phi == 0) {
		C = bridgedInX ? 0.035 : 0.1;
		n = bridgedInX ? 0.38 : 0.28;
	}
	else if (phi < 45) {
		C = 0.16 - 0.06 * phi / 45;
		n = 0.28 + 0.03 * phi / 45;
	}
	else {
		C = 0.1 - 0.065 * (phi / 45 - 1);
		n = 0.31 + 0.07 * (phi / 45 - 1);
	}

	const double rho = p * g.density + (1 - p) * a.density;
	const double mu = p * g.viscosity + (1 - p) * a.viscosity;
	const double cp = p * g.heatCapacity + (1 - p) * a.heatCapacity;
	const double d = m_width;
	// Tm is the arithmetic mean of T1 and T2, so the temperatures must be absolute [K].
	const double Gr = ARX::GRAVITY * d * d * d * std::fabs(T1 - T2) * rho * rho / (0.5 * (T1 + T2) * mu * mu);
	const double Pr = cp * mu / lambdaMix;
	const double Nu = C * ARX::f_pow(Gr * Pr, n);
	// A Nusselt number below 1 would make convection weaker than conduction, so conduction is the
	// floor.
	m_lambda = Nu >= 1 ? Nu * lambdaMix : lambdaMix;
}

// conductivities must be indexed by element number and cover every stored number; other elements
// keep their values.
void GasConvectionModel::setLambda(std::vector<double>& conductivities) const {
	for (unsigned int k : m_cavityElements)
		conductivities[k] = m_lambda;
}

} // namespace ZORIVAN

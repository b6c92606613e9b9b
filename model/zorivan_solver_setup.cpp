#include "model/zorivan_solver_setup.h"

#include <algorithm>
#include <cstddef>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "model/ZorAssignments.h"
#include "model/ZorDisc.h"
#include "model/ZorElement.h"
#include "model/ZorSide.h"

namespace ZORIVAN {

namespace {

const char* const SETUP_LOCATION = "[ZorProject::setup_calculation]";

/// Side areas use this value of pi while element volumes use ARX::PI; the
/// solver's results depend on both, so neither is unified with the other.
const double SIDE_PI = 3.14159265359;

void progress(const std::string& text) { ARX::ARX_Message(text, ARX::MSG_PROGRESS, SETUP_LOCATION, 2); }

/// The element of a cell, null for an empty cell.
ZorElement* elementAt(const matrix<int>& cellToElement, std::vector<ZorElement>& elements, unsigned int col,
                      unsigned int row) {
	int n = cellToElement.at(col, row);
	return n == -1 ? nullptr : &elements[static_cast<std::size_t>(n)];
}

/// starts[i] = v[0] + ... + v[i-1]; one more entry than v, the last the total.
std::vector<double> partialSums(const std::vector<double>& v) {
	std::vector<double> starts(v.size() + 1, 0.0);
	for (std::size_t i = 0; i < v.size(); ++i)
		starts[i + 1] = starts[i] + v[i];
	return starts;
}

/// Thickness of a plane grid: the first Z step, 1 m without one.
double thickness(const ZorDisc& disc) { return disc.zSteps.m_data.empty() ? 1.0 : disc.zSteps.m_data[0]; }

/// Weights and inverse distance of a face from the extents d1, d2 of its
/// elements across it (d < 0 for a missing element).
void setWeights(ZorSide& side, double d1, double d2) {
	if (side.firstElement && side.secondElement) {
		double s = d1 + d2;
		side.firstWeight = d1 / s;
		side.secondWeight = d2 / s;
		side.invDistance = 2 / s;
	}
	else if (side.firstElement)
		side.invDistance = 1 / d1;
	else if (side.secondElement)
		side.invDistance = 1 / d2;
}

} // namespace

// --- Element grid ------------------------------------------------------------

void check_ranges(unsigned int nx, unsigned int ny, const ZorAssignments& assignments) {
	for (const ZorSelection& s : assignments.m_selections) {
		const ARX::rectangle<int>& r = s.range;
		bool inside = 0 <= r.left && r.left <= r.right && r.right < static_cast<int>(nx) && 0 <= r.top &&
		              r.top <= r.bottom && r.bottom < static_cast<int>(ny);
		if (!inside)
			throw ARX::Exception(ARX::FormatString("Invalid range in assignment, range was: %1 %2 %3 %4!")
			                         .arg(r.left)
			                         .arg(r.top)
			                         .arg(r.right)
			                         .arg(r.bottom),
			                     "[check_ranges]");
	}
}

void select_used_elements(const ZorAssignments& assignments, matrix<int>& cellToElement) {
	for (const ZorSelection& s : assignments.m_selections) {
		if (s.type != ZorSelection::MATERIAL)
			continue;
		int value = s.name == "VOID" ? -1 : 1;
		for (int row = s.range.top; row <= s.range.bottom; ++row)
			for (int col = s.range.left; col <= s.range.right; ++col)
				cellToElement.at(col, row) = value;
	}
}

unsigned int number_elements(matrix<int>& cellToElement, std::vector<ZorElement>& elements) {
	progress("Numbering elements and creating vector with used elements\n");
	const unsigned int nx = cellToElement.cols();
	const unsigned int ny = cellToElement.rows();
	// Bounding box of the used cells only: empty border columns or rows must
	// not widen the band of the solver's Jacobian.
	int xmin = static_cast<int>(nx), xmax = -1, ymin = static_cast<int>(ny), ymax = -1;
	for (unsigned int row = 0; row < ny; ++row)
		for (unsigned int col = 0; col < nx; ++col)
			if (cellToElement.at(col, row) != -1) {
				xmin = std::min(xmin, static_cast<int>(col));
				xmax = std::max(xmax, static_cast<int>(col));
				ymin = std::min(ymin, static_cast<int>(row));
				ymax = std::max(ymax, static_cast<int>(row));
			}

	// Consecutive numbers advance across the shorter extent, so two
	// neighbours are never more than that extent apart in numbering.
	const bool rowByRow = xmax - xmin < ymax - ymin;
	const unsigned int bandWidth = static_cast<unsigned int>(rowByRow ? xmax - xmin + 1 : ymax - ymin + 1);
	auto number = [&](unsigned int col, unsigned int row) {
		int& cell = cellToElement.at(col, row);
		if (cell == -1)
			return;
		ZorElement e;
		e.number = static_cast<int>(elements.size());
		cell = e.number;
		elements.push_back(e);
	};
	if (rowByRow) {
		for (unsigned int row = 0; row < ny; ++row)
			for (unsigned int col = 0; col < nx; ++col)
				number(col, row);
	}
	else {
		for (unsigned int col = 0; col < nx; ++col)
			for (unsigned int row = 0; row < ny; ++row)
				number(col, row);
	}

	progress(ARX::FormatString("Elements numbered, number of elements: %1\n").arg(elements.size()).str());
	if (elements.empty())
		throw ARX::Exception("No materials assigned to the construction grid!", SETUP_LOCATION);
	if (elements.size() == 1)
		throw ARX::Exception("Just one element specified. Discretization missing?", SETUP_LOCATION);
	return bandWidth;
}

void calculate_element_geometry(const ZorDisc& disc, const matrix<int>& cellToElement,
                                std::vector<ZorElement>& elements) {
	progress("Calculating element geometry\n");
	const std::vector<double>& X = disc.xSteps.m_data;
	const std::vector<double>& Y = disc.ySteps.m_data;
	const std::vector<double> xStart = partialSums(X);
	const std::vector<double> yStart = partialSums(Y);
	const double W = xStart.back();
	const double H = yStart.back();
	const bool rsym = disc.geometry == ZorDisc::RSYM;
	const double dz = thickness(disc);

	// A negative step, even of an empty column, shifts every coordinate
	// behind it (and makes ring volumes negative); the solver divides by
	// volumes, so a plane grid needs a positive thickness.
	if (W <= 0 || std::any_of(X.begin(), X.end(), [](double v) { return v < 0; }))
		throw ARX::Exception("Invalid discretization data in x-direction!", SETUP_LOCATION);
	if (H <= 0 || std::any_of(Y.begin(), Y.end(), [](double v) { return v < 0; }))
		throw ARX::Exception("Invalid discretization data in y-direction!", SETUP_LOCATION);
	if (!rsym && dz <= 0)
		throw ARX::Exception("Invalid discretization data in z-direction!", SETUP_LOCATION);

	{
		ARX::IndentationGuard indent;
		if (rsym) {
			progress(ARX::FormatString("Grid width  (x-dim, radius) = %1 m\n").arg(W).str());
			progress(ARX::FormatString("Grid height (y-dim, height) = %1 m\n").arg(H).str());
		}
		else {
			progress(ARX::FormatString("Grid width  (x-dimension) = %1 m\n").arg(W).str());
			progress(ARX::FormatString("Grid height (y-dimension) = %1 m\n").arg(H).str());
		}
	}

	for (unsigned int k = 0; k < Y.size(); ++k) {
		for (unsigned int l = 0; l < X.size(); ++l) {
			ZorElement* e = elementAt(cellToElement, elements, l, k);
			if (!e)
				continue;
			if (X[l] <= 0 || Y[k] <= 0)
				throw ARX::Exception(ARX::FormatString("Invalid dimensions for element %1,%2 !").arg(l).arg(k),
				                     SETUP_LOCATION);
			e->gridPos = ARX::point2D<int>(static_cast<int>(l), static_cast<int>(k));
			e->dx = X[l];
			e->dy = Y[k];
			e->dz = dz;
			e->xCenter = xStart[l] + X[l] / 2;
			e->yCenter = H - yStart[k] - Y[k] / 2;
			if (rsym) {
				// A ring around the axis between the radii r1 and r2.
				double r2 = xStart[l + 1];
				double r1 = r2 - X[l];
				e->volume = ARX::PI * (r2 * r2 - r1 * r1) * Y[k];
			}
			else
				e->volume = X[l] * Y[k] * dz;
		}
	}
}

void setup_horizontal_sides(const ZorDisc& disc, const matrix<int>& cellToElement, std::vector<ZorElement>& elements,
                            ARX::matrix_view<ZorSide> faces) {
	progress("Setting up horizontal sides matrix\n");
	const std::vector<double>& X = disc.xSteps.m_data;
	const std::vector<double>& Y = disc.ySteps.m_data;
	const unsigned int nx = static_cast<unsigned int>(X.size());
	const unsigned int ny = static_cast<unsigned int>(Y.size());
	const std::vector<double> xStart = partialSums(X);
	const std::vector<double> yStart = partialSums(Y);
	const double H = yStart.back();
	const bool rsym = disc.geometry == ZorDisc::RSYM;
	const double dz = thickness(disc);

	for (unsigned int l = 0; l <= ny; ++l) {
		for (unsigned int m = 0; m < nx; ++m) {
			ZorSide& s = faces(m, l);
			s.horizontal = true;
			s.gridPos = ARX::point2D<int>(static_cast<int>(m), static_cast<int>(l));
			s.xCenter = xStart[m] + X[m] / 2;
			s.yCenter = H - yStart[l];
			s.firstElement = l > 0 ? elementAt(cellToElement, elements, m, l - 1) : nullptr;
			s.secondElement = l < ny ? elementAt(cellToElement, elements, m, l) : nullptr;
			setWeights(s, s.firstElement ? s.firstElement->dy : -1, s.secondElement ? s.secondElement->dy : -1);
			if (rsym) {
				// An annulus between the radii of the column's edges.
				double r2 = xStart[m + 1];
				double r1 = r2 - X[m];
				s.area = SIDE_PI * (r2 * r2 - r1 * r1);
			}
			else
				s.area = X[m] * dz;
		}
	}
}

void setup_vertical_sides(const ZorDisc& disc, const matrix<int>& cellToElement, std::vector<ZorElement>& elements,
                          ARX::matrix_view<ZorSide> faces) {
	progress("Setting up vertical sides matrix\n");
	const std::vector<double>& X = disc.xSteps.m_data;
	const std::vector<double>& Y = disc.ySteps.m_data;
	const unsigned int nx = static_cast<unsigned int>(X.size());
	const unsigned int ny = static_cast<unsigned int>(Y.size());
	const std::vector<double> xStart = partialSums(X);
	const std::vector<double> yStart = partialSums(Y);
	const double H = yStart.back();
	const bool rsym = disc.geometry == ZorDisc::RSYM;
	const double dz = thickness(disc);

	for (unsigned int l = 0; l < ny; ++l) {
		for (unsigned int m = 0; m <= nx; ++m) {
			ZorSide& s = faces(m, l);
			s.horizontal = false;
			s.gridPos = ARX::point2D<int>(static_cast<int>(m), static_cast<int>(l));
			s.xCenter = xStart[m];
			s.yCenter = H - yStart[l] - Y[l] / 2;
			s.firstElement = m > 0 ? elementAt(cellToElement, elements, m - 1, l) : nullptr;
			s.secondElement = m < nx ? elementAt(cellToElement, elements, m, l) : nullptr;
			setWeights(s, s.firstElement ? s.firstElement->dx : -1, s.secondElement ? s.secondElement->dx : -1);
			// A cylinder surface at the radius of the grid line; 0 on the axis.
			s.area = rsym ? 2 * SIDE_PI * s.xCenter * Y[l] : Y[l] * dz;
		}
	}
}

void link_elements_to_sides(std::vector<ZorSide>& sides) {
	progress("Linking elements to sides\n");
	for (ZorSide& s : sides) {
		if (s.horizontal) {
			if (s.firstElement)
				s.firstElement->sideBottom = &s;
			if (s.secondElement)
				s.secondElement->sideTop = &s;
		}
		else {
			if (s.firstElement)
				s.firstElement->sideRight = &s;
			if (s.secondElement)
				s.secondElement->sideLeft = &s;
		}
	}
}

} // namespace ZORIVAN

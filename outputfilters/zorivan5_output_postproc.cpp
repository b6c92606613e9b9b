/*
 * Turns a read header into drawing data. generatePostprocInfo sorts the data set into one of the
 * m_postProcType kinds and, for a field over selected elements, lays the elements out in two
 * matrices that start at the selection's first grid column and row, with their bounding box in
 * metres. generateConstructionLines walks the element matrix to produce cell edges as boundary and
 * material-interface lines. The line accessors generate the lines on demand, so they depend on
 * generatePostprocInfo having run.
 */
#include "outputfilters/Zorivan5OutputData.h"

#include <cmath>
#include <limits>

#include "outputfilters/zorivan_output_lib_utils.h"

namespace ZORIVAN5_OUTPUT_FILE_FILTERS {

bool Zorivan5OutputData::generatePostprocInfo(std::string& errmsg) {
	// When an error return follows, the type stays 4 (not determined).
	m_postProcType = 4;
	// A single selected number other than -1, or a reduced quantity (mean or integral), is one
	// value per record and needs no matrix.
	if (m_spaceType == spaceType_t::MEAN || m_spaceType == spaceType_t::INTEGRAL ||
	    (m_nums.size() == 1 && m_nums[0] != -1)) {
		m_elementMatrix.clear();
		m_numsMatrix.clear();
		m_postProcType = 0;
		return true;
	}
	if (m_type == type_t::FLUX) {
		m_postProcType = 3;
		return true;
	}
	if (m_type != type_t::FIELD) {
		errmsg = "Need either field or flux output data type!";
		return false;
	}
	if (m_nums.empty() || m_nums[0] == -1) {
		errmsg = "Missing data in elements/sides selection vector!";
		return false;
	}

	// span of the selection in grid columns and rows, with the centre
	// coordinates of the elements at its edges
	double xAtIMin = 0, xAtIMax = 0, yAtJMin = 0, yAtJMax = 0;
	// The first element sets all four limits; later ones widen them. For columns 3 and 5 and rows
	// 2 and 7, the result is iMin 3, iMax 5, jMin 2, jMax 7. The centre coordinate at each edge is
	// kept with its limit.
	for (std::size_t k = 0; k < m_nums.size(); ++k) {
		const std::int32_t n = m_nums[k];
		if (n < 0 || static_cast<std::size_t>(n) >= m_elementGeometry.size()) {
			errmsg = "Can't create element matrix, element number " + std::to_string(n) +
			         " in element selection list (NUMS vector) does not exist in the grid!";
			return false;
		}
		const ElementGeometry& e = m_elementGeometry[static_cast<std::size_t>(n)];
		if (k == 0 || e.m_i < m_iMin) {
			m_iMin = e.m_i;
			xAtIMin = e.m_x;
		}
		if (k == 0 || e.m_i > m_iMax) {
			m_iMax = e.m_i;
			xAtIMax = e.m_x;
		}
		if (k == 0 || e.m_j < m_jMin) {
			m_jMin = e.m_j;
			yAtJMin = e.m_y;
		}
		if (k == 0 || e.m_j > m_jMax) {
			m_jMax = e.m_j;
			yAtJMax = e.m_y;
		}
	}
	// The widths at the limits are indexed below, so the limits must lie inside the grid.
	if (m_iMin >= m_grid.m_dx.size() || m_iMax >= m_grid.m_dx.size()) {
		errmsg = "The grid selection obtained from the element geometry is larger than the specified grid "
		         "x-widths vector.";
		return false;
	}
	if (m_jMin >= m_grid.m_dy.size() || m_jMax >= m_grid.m_dy.size()) {
		errmsg = "The grid selection obtained from the element geometry is larger than the specified grid "
		         "y-widths vector.";
		return false;
	}

	// y grows upwards while rows count from the top: the smallest row is the top edge
	m_xLeft = xAtIMin - m_grid.m_dx[m_iMin] / 2;
	m_xRight = xAtIMax + m_grid.m_dx[m_iMax] / 2;
	m_yTop = yAtJMin + m_grid.m_dy[m_jMin] / 2;
	m_yBottom = yAtJMax - m_grid.m_dy[m_jMax] / 2;
	// Values within 1e-13 of zero are rounding left from the subtraction, so they are set to 0.
	if (std::fabs(m_xLeft) < 1e-13)
		m_xLeft = 0;
	if (std::fabs(m_yBottom) < 1e-13)
		m_yBottom = 0;

	// The limits are inclusive: columns 3 to 5 give 3 matrix columns and rows 2 to 7 give 6 matrix
	// rows.
	const std::size_t columns = m_iMax - m_iMin + 1;
	const std::size_t rows = m_jMax - m_jMin + 1;
	m_elementMatrix.assign(columns, std::vector<std::int32_t>(rows, -1));
	m_numsMatrix.assign(columns, std::vector<std::int32_t>(rows, -1));
	for (std::int32_t n : m_nums) {
		const ElementGeometry& e = m_elementGeometry[static_cast<std::size_t>(n)];
		const std::size_t c = e.m_i - m_iMin;
		const std::size_t r = e.m_j - m_jMin;
		if (c >= columns || r >= rows) {
			errmsg = "Somehow the selected grid region is smaller than the column/row indices of a selected "
			         "element. (?)";
			return false;
		}
		// m_elementMatrix takes the number stored in the geometry row, and m_numsMatrix takes the
		// number from m_nums.
		m_elementMatrix[c][r] = static_cast<std::int32_t>(e.m_n);
		m_numsMatrix[c][r] = n;
	}
	// A single column or row is a profile (1); otherwise it is a two-dimensional field (2).
	m_postProcType = (columns == 1 || rows == 1) ? 1 : 2;
	return true;
}

void Zorivan5OutputData::generateConstructionLines() {
	m_constructionLines.clear();
	m_boundaryLines.clear();
	// Both lists stay empty for profiles, single values and an empty matrix.
	if (m_postProcType < 2 || m_elementMatrix.empty() || m_elementMatrix.front().empty())
		return;

	std::vector<double> xLines, yLines;
	grid_lines(m_grid.m_dx, false, xLines, nullptr);
	grid_lines(m_grid.m_dy, true, yLines, nullptr);

	const std::size_t columns = m_elementMatrix.size();
	const std::size_t rows = m_elementMatrix.front().size();
	const std::uint32_t noMaterial = std::numeric_limits<std::uint32_t>::max();
	// Empty or unknown cells get the highest uint32 value as their material.
	auto material = [&](std::size_t c, std::size_t r) {
		const std::int32_t n = m_elementMatrix[c][r];
		if (n < 0 || static_cast<std::size_t>(n) >= m_elementGeometry.size())
			return noMaterial;
		return m_elementGeometry[static_cast<std::size_t>(n)].m_matNum;
	};
	// Every boundary line is also a construction line, so the construction list is the outline
	// plus the interfaces.
	auto add = [this](double x1, double y1, double x2, double y2, bool boundary) {
		m_constructionLines.push_back(LineData{x1, y1, x2, y2});
		if (boundary)
			m_boundaryLines.push_back(LineData{x1, y1, x2, y2});
	};

	// Each cell adds its left and top edges only as an outline. It adds its right and bottom edges
	// either as an outline or as an interface when the neighbour's material differs, so each inner
	// edge is added once. Two adjacent cells of materials 1 and 2 give 6 boundary lines and 1
	// interface line.
	for (std::size_t c = 0; c < columns; ++c) {
		for (std::size_t r = 0; r < rows; ++r) {
			if (m_elementMatrix[c][r] == -1)
				continue;
			// the matrix starts at the selection's first column and row
			const std::size_t col = m_iMin + c;
			const std::size_t row = m_jMin + r;
			// Cells whose edges fall outside the computed grid lines are skipped.
			if (col + 1 >= xLines.size() || row + 1 >= yLines.size())
				continue;
			const double xl = xLines[col], xr = xLines[col + 1];
			const double yt = yLines[row], yb = yLines[row + 1];
			const std::uint32_t own = material(c, r);

			if (c == 0 || m_elementMatrix[c - 1][r] == -1)
				add(xl, yt, xl, yb, true);
			if (r == 0 || m_elementMatrix[c][r - 1] == -1)
				add(xl, yt, xr, yt, true);
			if (c + 1 == columns || m_elementMatrix[c + 1][r] == -1)
				add(xr, yt, xr, yb, true);
			else if (material(c + 1, r) != own)
				add(xr, yt, xr, yb, false);
			if (r + 1 == rows || m_elementMatrix[c][r + 1] == -1)
				add(xl, yb, xr, yb, true);
			else if (material(c, r + 1) != own)
				add(xl, yb, xr, yb, false);
		}
	}
}

const std::vector<LineData>& Zorivan5OutputData::constructionLines() {
	// Generation is keyed on the construction list being empty. When nothing can be generated,
	// each call tries again.
	if (m_constructionLines.empty())
		generateConstructionLines();
	return m_constructionLines;
}

const std::vector<LineData>& Zorivan5OutputData::boundaryLines() {
	if (m_constructionLines.empty())
		generateConstructionLines();
	return m_boundaryLines;
}

} // namespace ZORIVAN5_OUTPUT_FILE_FILTERS

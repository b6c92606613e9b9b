#ifndef TESTS_MODEL_TestGridH
#define TESTS_MODEL_TestGridH

#include <string>
#include <vector>

#include "arx/Parameter.h"
#include "mm/MM_Material.h"
#include "model/basics/ZorElement.h"
#include "model/basics/ZorSelection.h"
#include "model/basics/simple_matrix.h"

namespace testing_support {

/// A small plane construction (thickness 1 m) built the way the calculation
/// set-up builds one, for the preparation of field conditions: column widths,
/// row heights and one text per row with a character per cell: 'M' a solid
/// material (effective saturation 0.4 m3/m3), 'A' air, '.' no element.
/// Elements are numbered row by row from the top left. Not copyable: the
/// elements point at the grid's own materials.
class TestGrid {
public:
	TestGrid(const std::vector<double>& widths, const std::vector<double>& heights,
			 const std::vector<std::string>& map)
		: cells(static_cast<unsigned int>(widths.size()), static_cast<unsigned int>(heights.size()), -1) {
		solid.m_paraStorage[MM::Material::MP_THETA_EFF] = ARX::Parameter("THETA_EFF", 0.4, "m3/m3");
		air.m_identification.m_flags = MM::MaterialIdentification::AIR;
		double height = 0;
		for (double h : heights)
			height += h;
		double top = height;
		for (std::size_t row = 0; row < heights.size(); ++row) {
			double left = 0;
			for (std::size_t col = 0; col < widths.size(); ++col) {
				const char c = map[row][col];
				if (c != '.') {
					ZORIVAN::ZorElement e;
					e.gridPos = ARX::point2D<int>(static_cast<int>(col), static_cast<int>(row));
					e.number = static_cast<int>(elements.size());
					e.material = c == 'A' ? &air : &solid;
					e.dx = widths[col];
					e.dy = heights[row];
					e.dz = 1;
					e.xCenter = left + widths[col] / 2;
					e.yCenter = top - heights[row] / 2;
					e.volume = e.dx * e.dy * e.dz;
					cells.at(static_cast<unsigned int>(col), static_cast<unsigned int>(row)) = e.number;
					elements.push_back(e);
				}
				left += widths[col];
			}
			top -= heights[row];
		}
	}
	TestGrid(const TestGrid&) = delete;
	TestGrid& operator=(const TestGrid&) = delete;

	/// The element of a cell.
	const ZORIVAN::ZorElement& at(int col, int row) const {
		return elements[static_cast<std::size_t>(cells.at(static_cast<unsigned int>(col), static_cast<unsigned int>(row)))];
	}
	/// Number of the element of a cell.
	unsigned int number(int col, int row) const { return static_cast<unsigned int>(at(col, row).number); }

	MM::Material solid;
	MM::Material air;
	std::vector<ZORIVAN::ZorElement> elements;
	ZORIVAN::simple_matrix<int> cells;
};

/// A field-condition assignment of the cells x1..x2, y1..y2.
inline ZORIVAN::ZorSelection fieldSelection(int x1, int y1, int x2, int y2, const std::string& name) {
	ZORIVAN::ZorSelection s;
	s.type = ZORIVAN::ZorSelection::FIELDCOND;
	s.range.set(x1, y1, x2, y2);
	s.name = name;
	return s;
}

} // namespace testing_support

#endif // TESTS_MODEL_TestGridH

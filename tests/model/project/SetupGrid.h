#ifndef TESTS_MODEL_SetupGridH
#define TESTS_MODEL_SetupGridH

// The grid phases of the calculation set-up run on a discretisation and
// assignments given as text, for the tests of the set-up's steps.

#include <string>
#include <vector>

#include "arx/matrix_view.h"
#include "model/outputs/ZorAssignments.h"
#include "model/basics/ZorDisc.h"
#include "model/basics/ZorElement.h"
#include "model/basics/ZorSide.h"
#include "model/basics/simple_matrix.h"
#include "model/project/zorivan_solver_setup.h"

namespace testing_support {

/// One [SELECTION] block: kind, range x1 y1 x2 y2, name and location words.
inline std::string selection(const std::string& type, int x1, int y1, int x2, int y2, const std::string& name,
                             const std::string& location = "") {
	std::string block = "[SELECTION]\n  TYPE = " + type + "\n  RANGE = " + std::to_string(x1) + " " +
	                    std::to_string(y1) + " " + std::to_string(x2) + " " + std::to_string(y2) +
	                    "\n  NAME = " + name + "\n";
	if (!location.empty())
		block += "  LOCATION = " + location + "\n";
	return block + "\n";
}

/// The grid phases of the set-up in its order. Between faces() and finish()
/// a test may put conditions on the faces, as the boundary and contact
/// assignments do.
struct Grid {
	using ZorElement = ZORIVAN::ZorElement;
	using ZorSide = ZORIVAN::ZorSide;

	ZORIVAN::ZorDisc disc;
	ZORIVAN::ZorAssignments assignments;
	ZORIVAN::simple_matrix<int> cells{0, 0, -1};
	std::vector<ZorElement> elements;
	std::vector<ZorSide> horizontalStore;
	std::vector<ZorSide> verticalStore;
	ARX::matrix_view<ZorSide> horizontal;
	ARX::matrix_view<ZorSide> vertical;
	std::vector<ZorSide> sides;
	std::vector<std::vector<double>> contactTable;
	unsigned int bandWidth = 0;

	Grid(const std::string& discText, const std::string& assignmentText) {
		disc.read(discText);
		assignments.read(assignmentText);
	}

	unsigned int nx() const { return static_cast<unsigned int>(disc.xSteps.m_data.size()); }
	unsigned int ny() const { return static_cast<unsigned int>(disc.ySteps.m_data.size()); }

	/// Up to the element geometry.
	void elementsOnly() {
		ZORIVAN::check_ranges(nx(), ny(), assignments);
		cells = ZORIVAN::simple_matrix<int>(nx(), ny(), -1);
		ZORIVAN::select_used_elements(assignments, cells);
		bandWidth = number_elements(cells, elements);
		ZORIVAN::calculate_element_geometry(disc, cells, elements);
	}

	/// The faces of the grid, before any condition is put on them.
	void faces() {
		elementsOnly();
		horizontalStore.assign(nx() * (ny() + 1), ZorSide());
		verticalStore.assign((nx() + 1) * ny(), ZorSide());
		horizontal = ARX::matrix_view<ZorSide>(nx(), ny() + 1, horizontalStore.data());
		vertical = ARX::matrix_view<ZorSide>(nx() + 1, ny(), verticalStore.data());
		ZORIVAN::setup_horizontal_sides(disc, cells, elements, horizontal);
		ZORIVAN::setup_vertical_sides(disc, cells, elements, vertical);
	}

	/// Side vector, contact table and links.
	void finish() {
		ZORIVAN::create_side_vector(horizontal, vertical, sides);
		ZORIVAN::fill_contact_table(sides, contactTable);
		ZORIVAN::link_elements_to_sides(sides);
	}

	void build() {
		faces();
		finish();
	}

	const ZorElement& at(int col, int row) const {
		return elements[static_cast<std::size_t>(cells.at(col, row))];
	}
};

} // namespace testing_support

#endif // TESTS_MODEL_SetupGridH

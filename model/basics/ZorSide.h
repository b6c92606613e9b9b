#ifndef ZORIVAN_ZorSideH
#define ZORIVAN_ZorSideH

#include <vector>

#include "arx/point2D.h"

namespace ZORIVAN {

class ZorElement;
class ZorBoundaryCond;
class ZorContactCond;

/// One face of the finite-volume model: between two elements (an inner side)
/// or between an element and the outside or an empty cell (a boundary side,
/// which exists only where a boundary condition acts). The calculation set-up
/// fills every field once; the solver then only reads them.
///
/// Orientation: a vertical side separates a left (first) from a right (second)
/// element, a horizontal side an upper (first) from a lower (second) one. A
/// flux across the side counts positive from the first to the second element,
/// i.e. towards +x, or downward along gravity.
class ZorSide {
public:
	/// Horizontal side: x = column, y = horizontal grid line (0 = top edge).
	/// Vertical side: x = vertical grid line (0 = left edge), y = row.
	ARX::point2D<int> gridPos{-1, -1};
	/// Index in the side vector; the solver's flux arrays use it.
	int number = -1;
	/// True between an element and the one above or below it.
	bool horizontal = false;
	/// Left (vertical side) or upper (horizontal side) element; null where none.
	ZorElement* firstElement = nullptr;
	/// Right (vertical side) or lower (horizontal side) element; null where none.
	ZorElement* secondElement = nullptr;
	/// Midpoint of the side [m]; y measured upward from the bottom grid edge.
	double xCenter = -1;
	double yCenter = -1;
	/// Shares d1/(d1+d2) and d2/(d1+d2) of the centre distance, d the
	/// element extents across the side; -1 on a boundary side.
	double firstWeight = -1;
	double secondWeight = -1;
	/// Inner side: 2/(d1+d2), the inverse centre distance [1/m]. Boundary
	/// side: 1/d of the only element (half the inverse centre-to-face distance).
	double invDistance = -1;
	/// Area of the face [m2].
	double area = -1;
	/// Boundary conditions acting on the side.
	std::vector<const ZorBoundaryCond*> boundaryConds;
	/// Contact conditions acting on the side.
	std::vector<const ZorContactCond*> contactConds;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorSideH

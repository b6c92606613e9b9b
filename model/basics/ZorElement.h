#ifndef ZORIVAN_ZorElementH
#define ZORIVAN_ZorElementH

#include <vector>

#include "arx/point2D.h"
#include "model/basics/ZorSide.h"

namespace MM {
class Material;
}

namespace ZORIVAN {

class ZorInitialCond;
class ZorFieldCond;
class ZorBoundaryCond;

/// One used cell of the discretisation grid: a control volume of the
/// finite-volume model. The calculation set-up fills every field once; the
/// solver reads them in its innermost loops, so all geometry is stored rather
/// than recomputed.
///
/// Columns count from the left grid edge, rows from the top edge; x grows to
/// the right, y upward from the bottom edge of the grid.
class ZorElement {
public:
	/// Neighbour across the left side; null on a boundary side or without side.
	ZorElement* left() const { return sideLeft ? sideLeft->firstElement : nullptr; }
	/// Neighbour across the right side; null on a boundary side or without side.
	ZorElement* right() const { return sideRight ? sideRight->secondElement : nullptr; }
	/// Neighbour above; null on a boundary side or without side.
	ZorElement* top() const { return sideTop ? sideTop->firstElement : nullptr; }
	/// Neighbour below; null on a boundary side or without side.
	ZorElement* bottom() const { return sideBottom ? sideBottom->secondElement : nullptr; }

	/// Unlinks the four sides; nothing else changes.
	void removeSides() {
		sideLeft = nullptr;
		sideRight = nullptr;
		sideTop = nullptr;
		sideBottom = nullptr;
	}

	/// x: column, y: row of the element's grid cell.
	ARX::point2D<int> gridPos{-1, -1};
	/// Index in the element vector and in the solver's state vectors.
	int number = -1;
	/// Number of the element across a long-wave radiating air layer in each
	/// direction; -1 for none.
	int lwPartnerLeft = -1;
	int lwPartnerRight = -1;
	int lwPartnerTop = -1;
	int lwPartnerBottom = -1;
	/// The element's sides; null for a face without side (no flux crosses it).
	ZorSide* sideLeft = nullptr;
	ZorSide* sideRight = nullptr;
	ZorSide* sideTop = nullptr;
	ZorSide* sideBottom = nullptr;
	/// The element's material, in the solver's copy of the material list.
	const MM::Material* material = nullptr;
	/// Width (X step of the column), height (Y step of the row) and
	/// thickness of the element [m].
	double dx = -1;
	double dy = -1;
	double dz = -1;
	/// Centre of the element [m]; y measured upward from the bottom grid edge.
	double xCenter = -1;
	double yCenter = -1;
	/// Volume [m3]; a ring around the axis in rotation-symmetric geometry.
	double volume = -1;
	/// Conditions assigned to the cell, in the order of the assignments.
	std::vector<const ZorInitialCond*> initialConds;
	std::vector<const ZorFieldCond*> fieldConds;
	std::vector<const ZorBoundaryCond*> boundaryConds;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorElementH

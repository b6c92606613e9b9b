/*
 * Checks that the assignment of a radiation field condition can radiate. prepare picks the
 * radiating side from the named emission coefficients and requires every cell of the range to hold
 * an element with material. It also requires the range to be a single row or column, and the
 * neighbour on the radiating side to be an air element. Any violation throws ARX::Exception.
 */
#include "model/conditions/FieldModelAmbientRadiation.h"

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "mm/MM_Material.h"
#include "model/basics/ZorElement.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/basics/ZorSelection.h"

namespace ZORIVAN {

namespace {

const char* const LOCATION = "[FieldModelAmbientRadiation::prepare]";

/// The element of a grid cell, or null for a cell without element (or
/// without material). A cell outside the table throws the table's range error.
const ZorElement* elementAt(const matrix<int>& cells, const std::vector<ZorElement>& elements, int x, int y) {
	// Negative x or y wrap to large unsigned values and so also fail the table's range check, as
	// for the left neighbour of a range that starts at column 0.
	const int e = cells.at(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
	if (e < 0 || static_cast<std::size_t>(e) >= elements.size() || elements[e].material == nullptr)
		return nullptr;
	return &elements[e];
}

bool isAir(const ZorElement& e) {
	// Callers pass only elements from elementAt, whose material is not null.
	return (e.material->m_identification.m_flags & MM::MaterialIdentification::AIR) != 0;
}

} // namespace

void FieldModelAmbientRadiation::prepare(ZorFieldCond& condition, const ZorSelection& selection,
										 const matrix<int>& cellToElement, std::vector<ZorElement>& elements) {
	const std::string& name = condition.m_name;
	const int x1 = selection.range.left, y1 = selection.range.top;
	const int x2 = selection.range.right, y2 = selection.range.bottom;
	// Bounds are inclusive: a range from x=3 to x=3 has nx = 1.
	const int nx = x2 - x1 + 1, ny = y2 - y1 + 1;

	// The last set coefficient in the order left, right, top, bottom decides.
	const ZorFieldCond::para_t coefficients[] = {ZorFieldCond::LEFT_EMISS_COEFF, ZorFieldCond::RIGHT_EMISS_COEFF,
												 ZorFieldCond::TOP_EMISS_COEFF, ZorFieldCond::BOTTOM_EMISS_COEFF};
	// side indexes coefficients, so LEFT to BOTTOM must be 0 to 3 in this order. If no coefficient
	// is named, m_side keeps the value it had before.
	for (int side = LEFT; side <= BOTTOM; ++side)
		if (!condition.m_para[coefficients[side]].name.empty())
			m_side = side;

	// Cells are scanned row by row; the first cell without a material element throws.
	for (int y = y1; y <= y2; ++y)
		for (int x = x1; x <= x2; ++x)
			if (elementAt(cellToElement, elements, x, y) == nullptr)
				throw ARX::Exception(
					ARX::FormatString("Element without material found in assignment x=%1, y=%2 for '%3'")
						.arg(x)
						.arg(y)
						.arg(name),
					LOCATION);

	// This runs after the cell scan, so a block with an empty cell reports the empty cell first.
	if (nx >= 2 && ny >= 2)
		throw ARX::Exception(ARX::FormatString("Assignment must consist in only one row or one column '%1'").arg(name),
							 LOCATION);

	// The radiating elements face an air space on the radiating side.
	auto requireAir = [&](const ZorElement* neighbour, const char* missing, int missingPos, const char* notAir,
						  int x, int y) {
		// A missing neighbour and a non-air neighbour are reported by their own messages, whose
		// arguments differ in order.
		if (neighbour == nullptr)
			throw ARX::Exception(ARX::FormatString(missing).arg(missingPos).arg(name), LOCATION);
		if (!isAir(*neighbour))
			throw ARX::Exception(ARX::FormatString(notAir).arg(name).arg(x).arg(y), LOCATION);
	};

	// The single row is tested first, so a 1x1 range takes this branch and needs a left or right
	// coefficient; top or bottom alone throws.
	if (ny == 1) {
		if (m_side == LEFT)
			requireAir(elementAt(cellToElement, elements, x1 - 1, y1),
					   "Element without material found in on left boundary of assignment y=%1 for '%2'", y1,
					   "Material of left boundary must be air for '%1' for element %2:%3", x1, y1);
		else if (m_side == RIGHT)
			requireAir(elementAt(cellToElement, elements, x2 + 1, y1),
					   "Element without material found on right boundary of assignment y=%1 for '%2'", y1,
					   "Material of right boundary must be air for '%1' for element %2:%3", x2, y1);
		else
			throw ARX::Exception(
				ARX::FormatString("Emision coefficient for left or right must be set for column selection '%1'")
					.arg(name),
				LOCATION);
	}
	else if (nx == 1) {
		// Reached only for a single column of at least two rows.
		if (m_side == TOP)
			requireAir(elementAt(cellToElement, elements, x1, y1 - 1),
					   "Element without material found on top boundary of assignment x=%1 for '%2'", x1,
					   "Material of top boundary must be air for '%1' for element %2:%3", x1, y1);
		else if (m_side == BOTTOM)
			requireAir(elementAt(cellToElement, elements, x1, y2 + 1),
					   "Element without material found on bottom boundary of assignment x=%1 for '%2'", x1,
					   "Material of bottom boundary must be air for '%1' for element %2:%3", x1, y1);
		else
			throw ARX::Exception(
				ARX::FormatString("Emision coefficient for top or bottom must be set for row selection '%1'")
					.arg(name),
				LOCATION);
	}
}

} // namespace ZORIVAN

/*
 * Builds solver fixtures for flux tests without reading a project. GridModel lays a rectangular
 * grid of elements into the solver's element vector, then adds the vertical sides row by row and
 * the horizontal sides boundary by boundary, linking each element to its four sides before sizing
 * the solver's fields and contact parameters. Climate owns constant climate conditions and gives
 * boundary conditions pointers to them, while boundaryCondition and setPara fill boundary
 * conditions by keyword.
 */
#include "tests/solver/FluxTestModel.h"

#include <gtest/gtest.h>

#include "model/basics/KeywordList.h"
#include "model/conditions/ZorContactCond.h"

using ZORIVAN::ZorBoundaryCond;
using ZORIVAN::ZorClimateCond;
using ZORIVAN::ZorElement;
using ZORIVAN::ZorSide;

namespace flux_test {

GridModel::GridModel(const std::vector<double>& dx, const std::vector<double>& dy, int balanceEquationId,
                     const MM::Material* material, double dz)
    : m_nx(static_cast<unsigned int>(dx.size())) {
	const unsigned int nx = m_nx;
	const unsigned int ny = static_cast<unsigned int>(dy.size());
	std::vector<ZorElement>& elements = s.m_elements;
	std::vector<ZorSide>& sides = s.m_sides;
	elements.resize(nx * ny);
	// y is measured upward from the bottom edge, rows downward from the top
	double height = 0;
	for (double h : dy)
		height += h;
	// Centres are placed downward from the total height, e.g. dy = {0.1, 0.3} puts row 0 at y =
	// 0.35 and row 1 at y = 0.15.
	double yTop = height;
	for (unsigned int j = 0; j < ny; ++j) {
		double x = 0;
		for (unsigned int i = 0; i < nx; ++i) {
			ZorElement& e = elements[j * nx + i];
			e.gridPos = {static_cast<int>(i), static_cast<int>(j)};
			e.number = static_cast<int>(j * nx + i);
			e.material = material;
			e.dx = dx[i];
			e.dy = dy[j];
			e.dz = dz;
			e.xCenter = x + dx[i] / 2;
			e.yCenter = yTop - dy[j] / 2;
			e.volume = dx[i] * dy[j] * dz;
			x += dx[i];
		}
		yTop -= dy[j];
	}
	// the side vector must not move once elements point into it
	sides.reserve((nx + 1) * ny + nx * (ny + 1));
	// d1 and d2 are the full widths of the two elements, so invDistance is one over the centre
	// distance (d1 = 0.02, d2 = 0.04 gives weights 1/3 and 2/3 and 2/0.06 ≈ 33.3). A boundary side
	// takes one over its single element's full width and leaves the weights unset.
	auto addSide = [&](bool horizontal, ZorElement* first, ZorElement* second, double d1, double d2,
	                   double length) {
		sides.emplace_back();
		ZorSide& sd = sides.back();
		sd.number = static_cast<int>(sides.size() - 1);
		sd.horizontal = horizontal;
		sd.firstElement = first;
		sd.secondElement = second;
		sd.area = length * dz;
		if (first != nullptr && second != nullptr) {
			sd.firstWeight = d1 / (d1 + d2);
			sd.secondWeight = d2 / (d1 + d2);
			sd.invDistance = 2 / (d1 + d2);
		}
		else {
			sd.invDistance = 1 / (first != nullptr ? d1 : d2);
		}
		if (first != nullptr)
			(horizontal ? first->sideBottom : first->sideRight) = &sd;
		if (second != nullptr)
			(horizontal ? second->sideTop : second->sideLeft) = &sd;
	};
	// Each row gets nx + 1 vertical sides, and the outer two have a null neighbour.
	for (unsigned int j = 0; j < ny; ++j)
		for (unsigned int i = 0; i <= nx; ++i)
			addSide(false, i > 0 ? &elements[j * nx + i - 1] : nullptr,
			        i < nx ? &elements[j * nx + i] : nullptr, i > 0 ? dx[i - 1] : 0, i < nx ? dx[i] : 0,
			        dy[j]);
	// Boundary j lies between rows j - 1 and j, so j = 0 is the top face and j = ny the bottom
	// face.
	for (unsigned int j = 0; j <= ny; ++j)
		for (unsigned int i = 0; i < nx; ++i)
			addSide(true, j > 0 ? &elements[(j - 1) * nx + i] : nullptr,
			        j < ny ? &elements[j * nx + i] : nullptr, j > 0 ? dy[j - 1] : 0, j < ny ? dy[j] : 0,
			        dx[i]);

	s.m_nElements = nx * ny;
	s.m_nSides = static_cast<unsigned int>(sides.size());
	s.m_balanceEquationId = balanceEquationId;
	s.resizeFields();
	s.m_contactParameters.assign(sides.size(), std::vector<double>(ZORIVAN::ZorContactCond::NUM_CP, 0.0));
}

Climate::Climate() = default;

void Climate::set(ZorBoundaryCond& bc, ZorClimateCond::condition_t q, double value) {
	// A deque keeps earlier conditions at fixed addresses as more are added, so the pointers
	// stored in bc stay valid while this Climate lives.
	m_conds.emplace_back();
	ZorClimateCond& cc = m_conds.back();
	cc.m_type = q;
	cc.m_kind = ZorClimateCond::CK_CONSTANT;
	cc.m_name = ZORIVAN::KeywordList::Keyword("ZorClimateCond::condition_t", q);
	cc.m_currentValue = value;
	bc.m_ccNames[q] = cc.m_name;
	bc.m_ccPtr[q] = &cc;
}

ZorBoundaryCond boundaryCondition(ZorBoundaryCond::condition_t type, ZorBoundaryCond::kind_t kind) {
	ZorBoundaryCond bc;
	bc.m_name = "bc";
	bc.m_type = type;
	bc.m_kind = kind;
	return bc;
}

void setPara(ZorBoundaryCond& bc, ZorBoundaryCond::para_t para, double value) {
	bc.m_para[para].set(ZORIVAN::KeywordList::Keyword("ZorBoundaryCond::para_t", para), value);
}

} // namespace flux_test

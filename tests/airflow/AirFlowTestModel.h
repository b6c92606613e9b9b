#ifndef TESTS_AirFlowTestModelH
#define TESTS_AirFlowTestModelH

#include <deque>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "arx/Constants.h"
#include "mm/MM_Material.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/basics/ZorElement.h"
#include "model/basics/ZorSide.h"

namespace airflow_test {

const double P_REF = ARX::GASPRESS_REF;

/// A material of constant air permeability Kg [s] while dry, or an air-tight one.
inline MM::Material material(double Kg, bool airTight = false) {
	MM::Material m;
	m.m_airTransport[0].m_modelKind = MM::AirTransport::AM_STANDARD;
	m.m_airTransport[0].m_kg0 = Kg;
	m.m_airTransport[0].m_thetaPor = 0.5;
	if (airTight)
		m.m_identification.m_flags |= MM::MaterialIdentification::AIR_TIGHT;
	return m;
}

/// Air-pressure boundary conditions with their climate conditions, at
/// stable addresses.
class Outdoors {
public:
	/// An active AIRPRESS condition of the kind (EXCHANGE: coefficient =
	/// EXCOEFF [s/m]; FLOWCOEFF: AP_FLOWCOEFF [-]) with outdoor pressure pa
	/// [Pa] and temperature Ta [K]; a negative pa or Ta leaves that climate
	/// condition out.
	const ZORIVAN::ZorBoundaryCond* air(ZORIVAN::ZorBoundaryCond::kind_t kind, double pa, double coefficient,
										double Ta = 283.15, const std::string& name = "Outdoor air") {
		ZORIVAN::ZorBoundaryCond& bc = condition(ZORIVAN::ZorBoundaryCond::AIRPRESS, kind, name);
		const auto para = kind == ZORIVAN::ZorBoundaryCond::FLOWCOEFF ? ZORIVAN::ZorBoundaryCond::AP_FLOWCOEFF
																	  : ZORIVAN::ZorBoundaryCond::EXCOEFF;
		bc.m_para[para].value = coefficient;
		if (pa >= 0)
			bc.m_ccPtr[ZORIVAN::ZorClimateCond::CC_GASPRESS] = &climate(ZORIVAN::ZorClimateCond::CC_GASPRESS, pa);
		if (Ta >= 0)
			bc.m_ccPtr[ZORIVAN::ZorClimateCond::CC_TEMPER] = &climate(ZORIVAN::ZorClimateCond::CC_TEMPER, Ta);
		return &bc;
	}

	/// A condition of any type and kind, active from 0 to 1e6 s.
	ZORIVAN::ZorBoundaryCond& condition(ZORIVAN::ZorBoundaryCond::condition_t type,
										ZORIVAN::ZorBoundaryCond::kind_t kind, const std::string& name) {
		m_conditions.emplace_back();
		ZORIVAN::ZorBoundaryCond& bc = m_conditions.back();
		bc.m_type = type;
		bc.m_kind = kind;
		bc.m_name = name;
		bc.prepareCalculation(1e6);
		return bc;
	}

	ZORIVAN::ZorClimateCond& climate(ZORIVAN::ZorClimateCond::condition_t type, double value) {
		m_climate.emplace_back();
		m_climate.back().m_type = type;
		m_climate.back().m_currentValue = value;
		return m_climate.back();
	}

private:
	std::deque<ZORIVAN::ZorClimateCond> m_climate;
	std::deque<ZORIVAN::ZorBoundaryCond> m_conditions;
};

/// Outer faces of the grid, for boundary conditions.
enum Face { LEFT, RIGHT, TOP, BOTTOM };

/// A rectangular grid of elements, numbered row by row from the top left,
/// with inner sides between neighbours and boundary sides on the outer
/// faces that carry conditions; thickness dz, all at one temperature, dry.
struct Model {
	std::vector<double> dx;     ///< column widths [m], left to right
	std::vector<double> dy;     ///< row heights [m], top to bottom
	double dz = 1;              ///< [m]
	std::vector<const MM::Material*> cells; ///< row by row
	/// Conditions of the outer faces: (face, row for LEFT/RIGHT or column for TOP/BOTTOM).
	std::map<std::pair<Face, int>, std::vector<const ZORIVAN::ZorBoundaryCond*>> faces;

	std::vector<ZORIVAN::ZorElement> elements;
	std::vector<ZORIVAN::ZorSide> sides;
	std::vector<double> T, RH, thetaL, pressures, fluxes;

	unsigned int cols() const { return static_cast<unsigned int>(dx.size()); }
	unsigned int rows() const { return static_cast<unsigned int>(dy.size()); }

	/// Builds elements and sides; sideOrder (when given) lists, for each
	/// final side number, the number the side would have in natural order.
	void build(double temperature = 293.15, const std::vector<unsigned int>& sideOrder = {}) {
		const unsigned int nx = cols(), ny = rows();
		const double height = std::accumulate(dy.begin(), dy.end(), 0.0);
		elements.assign(nx * ny, ZORIVAN::ZorElement());
		double top = height;
		for (unsigned int r = 0; r < ny; ++r) {
			double left = 0;
			for (unsigned int c = 0; c < nx; ++c) {
				ZORIVAN::ZorElement& e = elements[r * nx + c];
				e.number = static_cast<int>(r * nx + c);
				e.gridPos = ARX::point2D<int>(static_cast<int>(c), static_cast<int>(r));
				e.material = cells[r * nx + c];
				e.dx = dx[c];
				e.dy = dy[r];
				e.dz = dz;
				e.xCenter = left + dx[c] / 2;
				e.yCenter = top - dy[r] / 2;
				e.volume = dx[c] * dy[r] * dz;
				left += dx[c];
			}
			top -= dy[r];
		}

		// Sides in natural order: per row the left face, the inner vertical
		// sides and the right face; then per column the top face, the inner
		// horizontal sides and the bottom face.
		struct Draft {
			ZORIVAN::ZorSide side;
			int first, second;
		};
		std::vector<Draft> drafts;
		auto boundary = [&](Face face, int index) -> const std::vector<const ZORIVAN::ZorBoundaryCond*>* {
			auto it = faces.find(std::make_pair(face, index));
			return it == faces.end() ? nullptr : &it->second;
		};
		auto add = [&](bool horizontal, int first, int second, double d1, double d2, double area, double x,
					   double y, const std::vector<const ZORIVAN::ZorBoundaryCond*>* bcs) {
			Draft s;
			s.first = first;
			s.second = second;
			s.side.horizontal = horizontal;
			s.side.area = area;
			s.side.xCenter = x;
			s.side.yCenter = y;
			if (first >= 0 && second >= 0) {
				s.side.firstWeight = d1 / (d1 + d2);
				s.side.secondWeight = d2 / (d1 + d2);
				s.side.invDistance = 2 / (d1 + d2);
			}
			else {
				s.side.invDistance = 1 / d1;
			}
			if (bcs)
				s.side.boundaryConds = *bcs;
			drafts.push_back(s);
		};
		for (unsigned int r = 0; r < ny; ++r) {
			const double y = elements[r * nx].yCenter;
			const int row0 = static_cast<int>(r * nx);
			if (auto bcs = boundary(LEFT, static_cast<int>(r)))
				add(false, -1, row0, dx[0], 0, dy[r] * dz, 0, y, bcs);
			double x = 0;
			for (unsigned int c = 0; c + 1 < nx; ++c) {
				x += dx[c];
				add(false, row0 + static_cast<int>(c), row0 + static_cast<int>(c) + 1, dx[c], dx[c + 1],
					dy[r] * dz, x, y, nullptr);
			}
			if (auto bcs = boundary(RIGHT, static_cast<int>(r)))
				add(false, row0 + static_cast<int>(nx) - 1, -1, dx[nx - 1], 0, dy[r] * dz, x + dx[nx - 1], y, bcs);
		}
		for (unsigned int c = 0; c < nx; ++c) {
			const double x = elements[c].xCenter;
			double y = height;
			if (auto bcs = boundary(TOP, static_cast<int>(c)))
				add(true, -1, static_cast<int>(c), dy[0], 0, dx[c] * dz, x, y, bcs);
			for (unsigned int r = 0; r + 1 < ny; ++r) {
				y -= dy[r];
				add(true, static_cast<int>(r * nx + c), static_cast<int>((r + 1) * nx + c), dy[r], dy[r + 1],
					dx[c] * dz, x, y, nullptr);
			}
			if (auto bcs = boundary(BOTTOM, static_cast<int>(c)))
				add(true, static_cast<int>((ny - 1) * nx + c), -1, dy[ny - 1], 0, dx[c] * dz, x, y - dy[ny - 1],
					bcs);
		}

		std::vector<unsigned int> order = sideOrder;
		if (order.empty()) {
			order.resize(drafts.size());
			std::iota(order.begin(), order.end(), 0u);
		}
		sides.assign(drafts.size(), ZORIVAN::ZorSide());
		for (unsigned int k = 0; k < drafts.size(); ++k) {
			const Draft& s = drafts[order[k]];
			ZORIVAN::ZorSide& side = sides[k];
			side = s.side;
			side.number = static_cast<int>(k);
			side.firstElement = s.first >= 0 ? &elements[s.first] : nullptr;
			side.secondElement = s.second >= 0 ? &elements[s.second] : nullptr;
			// The element on the far side of the side's direction owns it as its left or top side.
			if (side.secondElement)
				(side.horizontal ? side.secondElement->sideTop : side.secondElement->sideLeft) = &side;
			if (side.firstElement)
				(side.horizontal ? side.firstElement->sideBottom : side.firstElement->sideRight) = &side;
		}

		T.assign(elements.size(), temperature);
		RH.assign(elements.size(), 0.5);
		thetaL.assign(elements.size(), 0.0);
		pressures.assign(elements.size(), P_REF);
		fluxes.assign(sides.size(), 0.0);
	}

	/// Net air inflow of element i over its sides [kg/s].
	double netInflow(unsigned int i) const {
		double sum = 0;
		for (const ZORIVAN::ZorSide& s : sides) {
			if (s.secondElement == &elements[i])
				sum += fluxes[s.number];
			if (s.firstElement == &elements[i])
				sum -= fluxes[s.number];
		}
		return sum;
	}
};

} // namespace airflow_test

#endif // TESTS_AirFlowTestModelH

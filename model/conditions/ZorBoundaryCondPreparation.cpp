// Run-time state of boundary conditions: the active time window and the
// heat-pipe model.
//
// Heat pipe. A fluid pipe runs perpendicular to the grid plane through a
// rectangular hole of the grid. The fluid (mass flux density mdot [kg/m2s]
// through the cross-section A, heat capacity c) enters with the supply
// temperature Ts and exchanges heat with the surrounding wall, taken at its
// volume-weighted mean temperature Tm, through the transfer coefficient k
// [W/m2K] over the pipe length L. Along the pipe the fluid temperature then
// relaxes exponentially towards Tm:
//
//   T(x) - Tm = (Ts - Tm) exp(-k x / C),   C = mdot c A  [W/K]
//
// so the return temperature is Tm + e (Ts - Tm) with e = exp(-k L / C) and
// the heat given to the wall is C (1 - e) (Ts - Tm). The wall shares that
// flow among the surrounding elements by the part of the pipe circumference
// that each of them faces: a side with share r_e takes r_e / R of it, R the
// sum of the shares of all sides the pipe acts on, so that the flow enters
// the wall exactly once whatever the shares add up to. Beside it the sides
// exchange heat through the pipe, HP_TRANSFER L r_e (Tr - T_e), against the
// share-weighted mean Tr = sum(r_e T_e) / R of their elements: that exchange
// only evens out the ring and nets to zero.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "model/basics/ZorElement.h"
#include "model/basics/ZorSide.h"
#include "model/conditions/ZorBoundaryCond.h"

namespace ZORIVAN {

namespace {

/// Angle [rad] under which a segment of length `len` is seen from a point,
/// `a` and `b` being the distances to its two ends (law of cosines).
double viewAngle(double a, double b, double len) {
	// Rounding can push the cosine a hair past +-1 for segments seen
	// edge-on or straight across; acos would then give NaN.
	const double c = std::max(-1.0, std::min(1.0, (a * a + b * b - len * len) / (2 * a * b)));
	return std::acos(c);
}

} // namespace

void ZorBoundaryCond::prepareCalculation(double endTime) {
	m_calcStart = m_startTime.name.empty() ? 0 : m_startTime.value;
	m_calcEnd = m_endTime.name.empty() ? endTime + 10000 : m_endTime.value;
}

void ZorBoundaryCond::setParameters() {
	if (m_type != HEATCOND || m_kind != HEATPIPE)
		return;
	m_hpSupplyTemp = 293.15;
	m_hpReturnTemp = 293.15;
	m_hpRadius = m_para[HP_RADIUS].value;
	m_hpTransfer = m_para[HP_TRANSFER].value;
	m_hpCapacity = m_para[HP_CAPACITY].value;
	m_hpLength = m_para[HP_LENGTH].value;
	// 3.14, not pi: existing projects keep their results.
	m_hpArea = 3.14 * m_hpRadius * m_hpRadius;

	const ARX::Parameter& upper = m_para[HP_TEMPER_UPPER_LIMIT];
	m_hpUpperLimitSet = !upper.name.empty();
	m_hpUpperLimit = m_hpUpperLimitSet ? upper.value : 0;
	const ARX::Parameter& lower = m_para[HP_TEMPER_LOWER_LIMIT];
	m_hpLowerLimitSet = !lower.name.empty();
	m_hpLowerLimit = m_hpLowerLimitSet ? lower.value : 0;
	m_hpUpperHyst = m_para[HP_TEMPER_UPPER_HYST].name.empty() ? 2.0 : m_para[HP_TEMPER_UPPER_HYST].value;
	m_hpLowerHyst = m_para[HP_TEMPER_LOWER_HYST].name.empty() ? 2.0 : m_para[HP_TEMPER_LOWER_HYST].value;
}

void ZorBoundaryCond::setGeometryParameters(const std::vector<ZorElement>& elements) {
	if (m_type != HEATCOND || m_kind != HEATPIPE)
		return;
	const char* const LOCATION = "[ZorBoundaryCond::setGeometryParameters]";
	// The mean wall temperature divides by the volume around the pipe.
	if (m_elementIndices.empty())
		throw ARX::Exception(
		    ARX::FormatString("Heat pipe boundary condition '%1' is not assigned to any element!")
		        .arg(m_name),
		    LOCATION);
	if (!(m_totalVolume > 0))
		throw ARX::Exception(
		    ARX::FormatString(
		        "Heat pipe boundary condition '%1': the elements around the pipe have no volume!")
		        .arg(m_name),
		    LOCATION);

	// Sort the elements by the side of the hole they face: left of it (A),
	// right of it (B), above (C) and below (D). An element with all four
	// neighbours (a corner cell of a range around the hole) faces no hole
	// and would only widen the hole's measures.
	std::vector<const ZorElement*> left, right, above, below;
	for (unsigned int idx : m_elementIndices) {
		assert(idx < elements.size());
		const ZorElement* e = &elements[idx];
		if (e->left() == nullptr)
			right.push_back(e);
		else if (e->right() == nullptr)
			left.push_back(e);
		else if (e->top() != nullptr && e->bottom() == nullptr)
			above.push_back(e);
		else if (e->top() == nullptr)
			below.push_back(e);
	}

	// Hole height from the column left of it, hole width from the row above.
	double H = 0;
	double y0 = 1e15;
	for (const ZorElement* e : left) {
		H += e->dy;
		y0 = std::min(y0, e->yCenter - e->dy / 2);
	}
	double W = 0;
	double x0 = 1e15;
	for (const ZorElement* e : above) {
		W += e->dx;
		x0 = std::min(x0, e->xCenter - e->dx / 2);
	}

	m_hpAngleRatio.clear();
	// share of the full circle: angle * 0.5 / pi, in this order
	auto toRatio = [](double angle) { return angle * 0.5 / ARX::PI; };
	// Elements beside the hole: their vertical edge seen from the pipe axis.
	for (const std::vector<const ZorElement*>* group : {&left, &right}) {
		for (const ZorElement* e : *group) {
			const double y1 = e->yCenter - e->dy / 2 - y0;
			const double y2 = e->yCenter + e->dy / 2 - y0;
			const double a = std::sqrt((H / 2 - y1) * (H / 2 - y1) + (W / 2) * (W / 2));
			const double b = std::sqrt((H / 2 - y2) * (H / 2 - y2) + (W / 2) * (W / 2));
			m_hpAngleRatio[static_cast<unsigned int>(e->number)] = toRatio(viewAngle(a, b, e->dy));
		}
	}
	// Elements above and below: their horizontal edge.
	for (const std::vector<const ZorElement*>* group : {&above, &below}) {
		for (const ZorElement* e : *group) {
			const double x1 = e->xCenter - e->dx / 2 - x0;
			const double x2 = e->xCenter + e->dx / 2 - x0;
			const double a = std::sqrt((W / 2 - x1) * (W / 2 - x1) + (H / 2) * (H / 2));
			const double b = std::sqrt((W / 2 - x2) * (W / 2 - x2) + (H / 2) * (H / 2));
			m_hpAngleRatio[static_cast<unsigned int>(e->number)] = toRatio(viewAngle(a, b, e->dx));
		}
	}

	// The boundary sides the pipe acts on, each with its element's share.
	m_hpSides.clear();
	m_hpShareSum = 0;
	std::vector<unsigned int> seen;
	std::map<unsigned int, double> sideLength;
	for (unsigned int idx : m_elementIndices) {
		if (std::find(seen.begin(), seen.end(), idx) != seen.end())
			continue;
		seen.push_back(idx);
		const ZorElement& e = elements[idx];
		const auto ratio = m_hpAngleRatio.find(idx);
		for (const ZorSide* s : {e.sideLeft, e.sideTop, e.sideRight, e.sideBottom}) {
			if (s == nullptr || (s->firstElement != nullptr && s->secondElement != nullptr) ||
			    std::find(s->boundaryConds.begin(), s->boundaryConds.end(), this) == s->boundaryConds.end())
				continue;
			// a side without share fails in the flux; here it takes none
			const double r = ratio != m_hpAngleRatio.end() ? ratio->second : 0;
			m_hpSides.emplace_back(idx, r);
			m_hpShareSum += r;
			sideLength[idx] += s->area;
		}
	}
	if (m_hpShareSum > 0 || m_hpSides.empty())
		return;
	// No side sees the pipe (a hole at the domain edge leaves the angles
	// without a hole height or width): share by side length instead, so the
	// pipe's heat still enters the wall once. An element with several sides
	// gives each the mean of its length.
	double totalLength = 0;
	for (const std::pair<const unsigned int, double>& l : sideLength)
		totalLength += l.second;
	std::map<unsigned int, unsigned int> sideCount;
	for (const std::pair<unsigned int, double>& s : m_hpSides)
		++sideCount[s.first];
	m_hpShareSum = 0;
	for (std::pair<unsigned int, double>& s : m_hpSides) {
		s.second = sideLength[s.first] / sideCount[s.first] / totalLength;
		m_hpAngleRatio[s.first] = s.second;
		m_hpShareSum += s.second;
	}
}

void ZorBoundaryCond::prepareFluxes(const std::vector<ZorElement>& elements,
                                    const math_vector<double>& /*moistureContents*/,
                                    const math_vector<double>& temperatures) {
	if (isHeatPipe())
		prepareHPFlux_exp2(elements, temperatures);
}

void ZorBoundaryCond::prepareHPFlux_exp2(const std::vector<ZorElement>& elements,
                                         const math_vector<double>& temperatures) {
	const ZorClimateCond* massFlux = m_ccPtr[ZorClimateCond::CC_MASSFLUXDENS];
	if (massFlux == nullptr)
		missing_cc(ZorClimateCond::CC_MASSFLUXDENS);
	const ZorClimateCond* supply = m_ccPtr[ZorClimateCond::CC_TEMPER];
	const ZorClimateCond* heatFlow = m_ccPtr[ZorClimateCond::CC_HEATFLOW];
	if (supply == nullptr && heatFlow == nullptr)
		missing_cc(ZorClimateCond::CC_HEATFLOW);
	const double mdot = massFlux->m_currentValue;

	m_hpHeatFlow = 0;
	double sum = 0;
	for (unsigned int idx : m_elementIndices)
		sum += temperatures[idx] * elements[idx].volume;
	m_hpMeanTemp = sum / m_totalVolume;
	double shared = 0;
	for (const std::pair<unsigned int, double>& s : m_hpSides)
		shared += s.second * temperatures[s.first];
	m_hpSideMeanTemp = m_hpShareSum > 0 ? shared / m_hpShareSum : m_hpMeanTemp;

	bool off = mdot <= 0;
	if (mdot > 0) {
		// Each limit switches the flow off when the wall passes it and on
		// again only after the wall has come back by the hysteresis.
		if (m_hpUpperLimitSet) {
			const double threshold = m_hpUpperLimit - (m_hpUpperOff ? m_hpUpperHyst : 0);
			m_hpUpperOff = m_hpMeanTemp > threshold;
			off = off || m_hpUpperOff;
		}
		if (m_hpLowerLimitSet) {
			const double threshold = m_hpLowerLimit + (m_hpLowerOff ? m_hpLowerHyst : 0);
			m_hpLowerOff = m_hpMeanTemp < threshold;
			off = off || m_hpLowerOff;
		}
	}
	if (supply != nullptr)
		off = off || supply->m_currentValue == m_hpMeanTemp;
	else
		off = off || heatFlow->m_currentValue == 0;

	if (off) {
		m_hpHeatFlow = 0;
		m_hpSupplyTemp = m_hpMeanTemp;
		m_hpReturnTemp = m_hpMeanTemp;
		return;
	}

	const double C = mdot * m_hpCapacity * m_hpArea;
	const double e = std::exp(-(m_hpTransfer * m_hpLength) / C);
	if (supply != nullptr) {
		const double Ts = supply->m_currentValue;
		const double dT = Ts - m_hpMeanTemp;
		m_hpSupplyTemp = Ts;
		m_hpHeatFlow = C * (1 - e) * dT;
		m_hpReturnTemp = m_hpMeanTemp + e * dT;
	}
	else {
		const double Q = heatFlow->m_currentValue;
		m_hpHeatFlow = Q;
		m_hpSupplyTemp = m_hpMeanTemp + Q / (C * (1 - e));
		m_hpReturnTemp = m_hpMeanTemp + e * Q / (C * (1 - e));
	}
}

} // namespace ZORIVAN

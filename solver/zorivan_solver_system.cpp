#include "solver/ZorivanCvodeSolver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/RepeatedMessages.h"
#include "arx/StringUtils.h"
#include "arx/math.h"
#include "model/conditions/ZorFieldCond.h"

namespace ZORIVAN_SOLVER_LIB {

namespace {

/// Stores the value of y in the conserved quantity; true when it differs
/// from the value stored before (NaN always differs).
inline bool take(double& stored, double value) {
	const bool changed = !(stored == value);
	stored = value;
	return changed;
}

// The messages below are raised inside right-hand-side evaluations, which a
// run repeats thousands of times on a state that keeps failing: each text is
// given the first times of a run and counted after that.
/// A moisture content out of range that a smaller step may avoid: false, to
/// let the integrator try one.
bool olOutOfRange(const char* location) {
	ARX::RepeatedMessages::give("Ol out of range, reattempting integration with smaller time steps.",
	                            ARX::MSG_WARNING, location, 1);
	return false;
}

} // namespace

int ZorivanCvodeSolver::extractStateVariables(const double* y) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::extractStateVariables]";
	for (unsigned int e = 0; e < m_nElements; ++e) {
		int res = 0;
		switch (m_balanceEquationId) {
		case ID_H:
		case ID_HA:
			m_energyDensity[e] = y[e];
			res = decomposeH(e);
			break;
		case ID_M:
			m_moistureDensity[e] = y[e];
			res = decomposeM(e);
			break;
		case ID_HM:
		case ID_HMA:
		case ID_HMI: {
			const double* v = y + 2 * e;
			// no short-cut: both values must be stored
			const bool changedU = take(m_energyDensity[e], v[0]);
			const bool changedM = take(m_moistureDensity[e], v[1]);
			if (changedU || changedM)
				res = decomposeHM(e);
			break;
		}
		case ID_HP:
		case ID_HAP: {
			const double* v = y + 3 * e;
			const bool changedU = take(m_energyDensity[e], v[0]);
			const bool changedG = take(m_vocGasDensity[e], v[1]);
			const bool changedS = take(m_vocSorbedDensity[e], v[2]);
			if (changedU || changedG || changedS)
				res = decomposeHP(e);
			break;
		}
		case ID_HMP:
		case ID_HMAP: {
			const double* v = y + 4 * e;
			const bool changedU = take(m_energyDensity[e], v[0]);
			const bool changedM = take(m_moistureDensity[e], v[1]);
			const bool changedG = take(m_vocGasDensity[e], v[2]);
			const bool changedS = take(m_vocSorbedDensity[e], v[3]);
			if (changedU || changedM || changedG || changedS)
				res = decomposeHMP(e);
			break;
		}
		default:
			throw std::runtime_error(std::string(FUNC_ID) +
			                         "  Implementation of decomposition algorithm for this balance equation "
			                         "combination is missing!");
		}
		if (res != 0) {
			const ZORIVAN::ZorElement& el = m_elements[e];
			ARX::RepeatedMessages::give("Decomposition algorithm reported recoverable error: %1 (time step too "
			                            "large?) in element %2 (coordinates: %3, %4)!\n",
			                            ARX::MSG_PROGRESS, FUNC_ID, 1, [&](ARX::FormatString& text) {
				                            text.arg(res).arg(e).arg(el.xCenter).arg(el.yCenter);
			                            });
			return res;
		}
	}
	return 0;
}

double ZorivanCvodeSolver::maxMoistureContent(unsigned int e) const {
	// air materials need not give THETA_EFF: water may fill the whole cell
	const MM::Material& mat = *m_elements[e].material;
	const double thetaFull = (mat.m_identification.m_flags & MM::MaterialIdentification::AIR)
	                             ? 1.0
	                             : mat.m_paraStorage[MM::Material::MP_THETA_EFF].value;
	return thetaFull + m_overfillLimit;
}

bool ZorivanCvodeSolver::restrictMoistureRange(unsigned int e, double thetaMax, double& theta, double& m) const {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::restrictMoistureRange]";
	const bool strict = m_init.m_solverSettings.m_useStrictRangeChecking;
	if (!std::isfinite(theta)) {
		// a diverging step: clipping would hide it, a smaller step may not
		return olOutOfRange(FUNC_ID);
	}
	if (theta > thetaMax) {
		if (strict && theta > 1.4 * thetaMax) {
			return olOutOfRange(FUNC_ID);
		}
		if (theta > 1.01 * thetaMax)
			ARX::RepeatedMessages::give("Ol = %1 > Ol_max in element %2 at t = %3, limiting Ol to %4 m3/m3",
			                            ARX::MSG_WARNING, FUNC_ID, 3, [&](ARX::FormatString& text) {
				                            text.arg(theta).arg(e).arg(m_t).arg(thetaMax);
			                            });
		theta = thetaMax;
		m = ARX::RHO_W * thetaMax;
	}
	else if (theta < 0) {
		if (strict && theta < -0.2 * thetaMax) {
			return olOutOfRange(FUNC_ID);
		}
		if (theta < -0.01 * thetaMax)
			ARX::RepeatedMessages::give("Ol = %1 < 0 in element %2 at t = %3, limiting mw to 0 kg/m3",
			                            ARX::MSG_WARNING, FUNC_ID, 3, [&](ARX::FormatString& text) {
				                            text.arg(theta).arg(e).arg(m_t);
			                            });
		theta = 0;
		m = 0;
	}
	return true;
}

bool ZorivanCvodeSolver::restrictVOCRange(unsigned int e, double& q) const {
	if (q < 0) {
		if (q < -1e-8)
			ARX::RepeatedMessages::give("mVOC = %1 < 0 in element %2 at t = %3, limiting mVOC to 0 mg/m3",
			                            ARX::MSG_WARNING, "[ZorivanCvodeSolver::restrictVOCRange]", 3,
			                            [&](ARX::FormatString& text) { text.arg(q).arg(e).arg(m_t); });
		q = 0;
	}
	return true;
}

bool ZorivanCvodeSolver::restrictTemperatureRange(unsigned int e, double& T) const {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::restrictTemperatureRange]";
	// -40 C is the lowest temperature the material data are meant for
	const double T_MIN = 233.15;
	if (!(T < T_MIN))
		return true;
	if (T < 223.15 && m_init.m_solverSettings.m_useStrictRangeChecking) {
		ARX::RepeatedMessages::give("T out of range, reattempting integration with smaller time step.",
		                            ARX::MSG_WARNING, FUNC_ID, 1);
		return false;
	}
	if (T < 230.15)
		ARX::RepeatedMessages::give("T = %1 C < -40 C in element %2 at t = %3, limiting T to -40 C",
		                            ARX::MSG_WARNING, FUNC_ID, 3,
		                            [&](ARX::FormatString& text) { text.arg(T - 273.15).arg(e).arg(m_t); });
	T = T_MIN;
	return true;
}

bool ZorivanCvodeSolver::restrictLiquidRange(unsigned int e, double thetaMax, double& theta, double& m,
                                             double rho) const {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::restrictLiquidRange]";
	const bool strict = m_init.m_solverSettings.m_useStrictRangeChecking;
	const double THETA_MIN = 1e-10;
	if (theta > thetaMax) {
		if (strict && theta > 1.4 * thetaMax) {
			return olOutOfRange(FUNC_ID);
		}
		if (theta > 1.01 * thetaMax)
			ARX::RepeatedMessages::give("Ol = %1 > Ol_max = %2 in element %3 at t = %4, limiting Ol to %5 m3/m3",
			                            ARX::MSG_WARNING, FUNC_ID, 3, [&](ARX::FormatString& text) {
				                            text.arg(theta).arg(thetaMax).arg(e).arg(m_t).arg(thetaMax);
			                            });
		theta = thetaMax;
		m = rho * thetaMax;
	}
	if (theta < THETA_MIN) {
		if (strict && theta < -0.2 * thetaMax) {
			return olOutOfRange(FUNC_ID);
		}
		if (theta < -0.01 * thetaMax)
			ARX::RepeatedMessages::give("Ol = %1 < 0 in element %2 at t = %3, limiting Ol to 1e-10 m3/m3",
			                            ARX::MSG_WARNING, FUNC_ID, 3,
			                            [&](ARX::FormatString& text) { text.arg(theta).arg(e).arg(m_t); });
		theta = THETA_MIN;
		m = THETA_MIN * rho;
	}
	return true;
}

void ZorivanCvodeSolver::preventOverUnderfilling(const ZORIVAN::ZorSide& side) {
	std::vector<double>& M = m_moistureFluxes[side.number];
	std::vector<double>& E = m_heatFluxes[side.number];
	const bool towardsSecond = M[0] > 0;
	const ZORIVAN::ZorElement* receiver = towardsSecond ? side.secondElement : side.firstElement;
	if (receiver == nullptr)
		return; // the flow leaves the construction

	// the element is full where its decomposition clips it
	const double room =
	    maxMoistureContent(receiver->number) * ARX::RHO_W - m_moistureDensity[receiver->number];
	if (!(room < MOIST_FLUX_LIMIT_MARGIN))
		return;
	const double f = ARX::scale(std::max(room / MOIST_FLUX_LIMIT_MARGIN, 0.0));
	if (f == 1)
		return;

	// Only what flows into the receiver is throttled, each flow together
	// with the enthalpy it carries; flows out of it stay.
	auto inflow = [towardsSecond](double v) { return towardsSecond ? v > 0 : v < 0; };
	if (inflow(M[1])) {
		M[1] *= f;
		E[4] *= f;
	}
	if (inflow(M[3])) {
		M[3] *= f;
		E[8] *= f;
	}
	if (inflow(M[2])) {
		M[2] *= f;
		E[5] *= f;
		E[7] *= f;
	}
	double total = 0;
	for (unsigned int i = 1; i < NUM_MOISTURE_FLUX_COMPONENTS; ++i)
		total += M[i];
	M[0] = total;
}

// --- Right-hand side ----------------------------------------------------------
//
// Per element and conserved quantity (energy density U, moisture mass
// density m, pollutant densities) the finite-volume balance
//
//   dy/dt = (F_left + F_top - F_right - F_bottom) / V + S,
//
// F the flows through the element's sides (positive from a side's first, left
// or upper, element to its second), V its volume and S the volume sources of
// the field conditions. Every evaluation recomputes states, flows and sources
// from (t, y) in full; nothing of an earlier evaluation is carried over.

int ZorivanCvodeSolver::calculateDivergences(double t, const double* y, double* ydot) {
	const int res = updateVariables(y, t);
	if (res != 0)
		return res;
	for (unsigned int e = 0; e < m_nElements; ++e)
		calculateDivergence(e, ydot);
	if (m_verbosity > 3) {
		// only when asked for: the text costs more than the evaluation
		const double dt = m_cvodeMem ? m_cvodeMem->statistics().currentStep : 0;
		ARX::ARX_Message(ARX::FormatString("t = %1 s, dt = %2 s\n")
		                     .arg(ARX::format_double(t, 14, std::ios_base::fmtflags(), 0))
		                     .arg(ARX::format_double(dt, 14, std::ios_base::fmtflags(), 0)),
		                 ARX::MSG_PROGRESS, "[ZorivanCvodeSolver::calculate]", 4);
	}
	return 0;
}

namespace {

/// Inside the active window [start, end] of a condition, by NEAR_ZERO at
/// either end, so that a window ending at an output time still covers it.
inline bool active(double t, double start, double end) {
	return !(t < start - ARX::NEAR_ZERO || t > end + ARX::NEAR_ZERO);
}

} // namespace

int ZorivanCvodeSolver::updateVariables(const double* y, double t, bool carriedSidesOnly) {
	for (ZORIVAN::ZorClimateCond& cc : m_climateConditions)
		cc.calcCurrentValue(t + m_climateTimeOffset);

	const int res = extractStateVariables(y);
	if (res != 0)
		return res;

	// Convection in gas-filled cavities replaces the conductivity of their
	// air elements before any flow uses it.
	for (ZORIVAN::ZorFieldCond& fc : m_fieldConditions)
		if (fc.m_type == ZORIVAN::ZorFieldCond::GAS_CONVECTION) {
			fc.m_gasConvectionModel.calculate(fc, m_elements, m_T, m_thetaL);
			fc.m_gasConvectionModel.setLambda(m_lambda);
		}

	for (ZORIVAN::ZorBoundaryCond& bc : m_boundaryConditions) {
		bc.prepareFluxes(m_elements, m_thetaL, m_T);
		// outside its window a heat pipe gives the wall nothing, and says so
		if (!active(t, bc.m_calcStart, bc.m_calcEnd))
			bc.m_hpHeatFlow = 0;
	}

	if (carriedSidesOnly)
		for (unsigned int s : m_integratedSides)
			calculateFlux(t, m_sides[s]);
	else
		for (const ZORIVAN::ZorSide& side : m_sides)
			calculateFlux(t, side);

	for (std::vector<std::vector<double>>* sources :
	     {&m_energySources, &m_moistureSources, &m_vocGasSources, &m_vocSorbedSources})
		for (std::vector<double>& components : *sources)
			std::fill(components.begin(), components.end(), 0.0);

	for (ZORIVAN::ZorFieldCond& fc : m_fieldConditions)
		fc.prepareSources(m_elements, m_thetaL, m_T);

	for (const ZORIVAN::ZorElement& element : m_elements)
		calculateSources(t, element);
	return 0;
}

namespace {

/// Component 0 of a flux or source vector: the sum of the others.
inline void formTotal(std::vector<double>& components) {
	double sum = 0;
	for (std::size_t i = 1; i < components.size(); ++i)
		sum += components[i];
	components[0] = sum;
}

} // namespace

void ZorivanCvodeSolver::calculateFlux(double t, const ZORIVAN::ZorSide& side) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::calculateFlux]";
	const unsigned int s = static_cast<unsigned int>(side.number);
	const int id = m_balanceEquationId;
	if (side.firstElement != nullptr && side.secondElement != nullptr) {
		// Reported once per run: the set-up has named every assignment that
		// does this, and a warning per side or evaluation would flood the log.
		if (!side.boundaryConds.empty() && !m_innerSideConditionReported) {
			m_innerSideConditionReported = true;
			ARX::ARX_Message("Boundary condition assigned to internal side!", ARX::MSG_WARNING, nullptr, -1);
		}
		switch (id) {
		case ID_H:
		case ID_HA: calculateFieldFluxH(side); break;
		case ID_M: calculateFieldFluxM(side); break;
		case ID_HM:
		case ID_HMA:
		case ID_HMI: calculateFieldFluxHM(side); break;
		case ID_HP:
		case ID_HAP: calculateFieldFluxHP(side); break;
		case ID_HMP:
		case ID_HMAP: calculateFieldFluxHMP(side); break;
		default: throw ARX::Exception("Missing BE implementation in field fluxes.", FUNC_ID);
		}
	}
	else {
		for (std::vector<std::vector<double>>* fluxes : {&m_heatFluxes, &m_moistureFluxes, &m_vocFluxes, &m_rainFluxes})
			std::fill((*fluxes)[s].begin(), (*fluxes)[s].end(), 0.0);
		const ZORIVAN::ZorElement& element = side.firstElement != nullptr ? *side.firstElement : *side.secondElement;
		// Conditions act in list order; of two of one type the later one's
		// components stand.
		for (const ZORIVAN::ZorBoundaryCond* bc : side.boundaryConds) {
			if (!active(t, bc->m_calcStart, bc->m_calcEnd))
				continue;
			switch (id) {
			case ID_H:
			case ID_HA: calculateBoundaryFluxH(side, element, *bc); break;
			case ID_M: calculateBoundaryFluxM(side, element, *bc); break;
			case ID_HM:
			case ID_HMA:
			case ID_HMI: calculateBoundaryFluxHM(side, element, *bc); break;
			case ID_HP:
			case ID_HAP: calculateBoundaryFluxHP(side, element, *bc); break;
			case ID_HMP:
			case ID_HMAP: calculateBoundaryFluxHMP(side, element, *bc); break;
			default: throw ARX::Exception("Missing BE implementation in BC fluxes.", FUNC_ID);
			}
		}
	}

	if (id & ID_MOISTURE) {
		std::vector<double>& moisture = m_moistureFluxes[s];
		formTotal(moisture);
		// the scaling keeps the total current
		if (m_init.m_solverSettings.m_preventOverfilling && moisture[0] != 0)
			preventOverUnderfilling(side);
	}
	if (id & ID_ENERGY)
		formTotal(m_heatFluxes[s]);
	if (id & ID_POLLUTANT)
		formTotal(m_vocFluxes[s]);
}

void ZorivanCvodeSolver::calculateDivergence(unsigned int e, double* ydot) const {
	const ZORIVAN::ZorElement& element = m_elements[e];
	const double V = element.volume;
	// net inflow through the element's sides, in the order left, top, right, bottom
	auto netInflow = [&element](const std::vector<std::vector<double>>& fluxes) {
		double sum = 0;
		if (element.sideLeft != nullptr)
			sum += fluxes[element.sideLeft->number][0];
		if (element.sideTop != nullptr)
			sum += fluxes[element.sideTop->number][0];
		if (element.sideRight != nullptr)
			sum -= fluxes[element.sideRight->number][0];
		if (element.sideBottom != nullptr)
			sum -= fluxes[element.sideBottom->number][0];
		return sum;
	};
	double* d = ydot + static_cast<std::size_t>(e) * m_nEq;
	if (m_balanceEquationId & ID_ENERGY)
		*d++ = netInflow(m_heatFluxes) / V + m_energySources[e][0];
	if (m_balanceEquationId & ID_MOISTURE)
		*d++ = netInflow(m_moistureFluxes) / V + m_moistureSources[e][0];
	if (m_balanceEquationId & ID_POLLUTANT) {
		*d++ = netInflow(m_vocFluxes) / V + m_vocGasSources[e][0];
		// the sorbed pollutant does not move
		*d++ = m_vocSorbedSources[e][0];
	}
}

// --- Field-condition sources ---------------------------------------------------

void ZorivanCvodeSolver::calculateSources(double t, const ZORIVAN::ZorElement& element) {
	const unsigned int e = static_cast<unsigned int>(element.number);
	const int id = m_balanceEquationId;
	const std::vector<const ZORIVAN::ZorFieldCond*>& conds = element.fieldConds;
	for (std::size_t i = 0; i < conds.size(); ++i) {
		const ZORIVAN::ZorFieldCond& fc = *conds[i];
		if (!active(t, fc.m_calcStart, fc.m_calcEnd))
			continue;
		// A pair moves one flow: only while both members act.
		if (fc.couplesRemoteGroup() && fc.m_remoteCond != nullptr &&
		    !active(t, fc.m_remoteCond->m_calcStart, fc.m_remoteCond->m_calcEnd))
			continue;
		// The set-up lists a radiating element under its own range and again
		// as a member of its pair: the exchange counts once.
		if (fc.m_type == ZORIVAN::ZorFieldCond::LW_RADIATION &&
		    std::find(conds.begin(), conds.begin() + i, conds[i]) != conds.begin() + i)
			continue;
		switch (id) {
		case ID_H:
		case ID_HA: calculateSourcesH(e, fc); break;
		case ID_M: calculateSourcesM(e, fc); break;
		case ID_HM:
		case ID_HMA:
		case ID_HMI: calculateSourcesHM(e, fc); break;
		case ID_HP:
		case ID_HAP: calculateSourcesHP(e, fc); break;
		case ID_HMP:
		case ID_HMAP: calculateSourcesHMP(e, fc); break;
		default:
			throw ARX::Exception("Implementation of field condition sources for this balance equation combination "
			                     "is missing!",
			                     "[ZorivanCvodeSolver::calculateSources]");
		}
	}
	if (id & ID_ENERGY)
		formTotal(m_energySources[e]);
	if (id & ID_MOISTURE)
		formTotal(m_moistureSources[e]);
	if (id & ID_POLLUTANT) {
		formTotal(m_vocGasSources[e]);
		formTotal(m_vocSorbedSources[e]);
	}
}

} // namespace ZORIVAN_SOLVER_LIB

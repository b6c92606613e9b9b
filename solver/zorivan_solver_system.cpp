#include "solver/ZorivanCvodeSolver.h"

#include <cmath>
#include <stdexcept>

#include "arx/Constants.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/math.h"

namespace ZORIVAN_SOLVER_LIB {

namespace {

/// Stores the value of y in the conserved quantity; true when it differs
/// from the value stored before (NaN always differs).
inline bool take(double& stored, double value) {
	const bool changed = !(stored == value);
	stored = value;
	return changed;
}

const char* const OL_OUT_OF_RANGE = "Ol out of range, reattempting integration with smaller time steps.";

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
			ARX::ARX_Message(ARX::FormatString("Decomposition algorithm reported recoverable error: %1 (time step "
			                                   "too large?) in element %2 (coordinates: %3, %4)!\n")
			                     .arg(res)
			                     .arg(e)
			                     .arg(el.xCenter)
			                     .arg(el.yCenter),
			                 ARX::MSG_PROGRESS, FUNC_ID, 1);
			return res;
		}
	}
	return 0;
}

bool ZorivanCvodeSolver::restrictMoistureRange(unsigned int e, double thetaMax, double& theta, double& m) const {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::restrictMoistureRange]";
	const bool strict = m_init.m_solverSettings.m_useStrictRangeChecking;
	if (!std::isfinite(theta)) {
		// a diverging step: clipping would hide it, a smaller step may not
		ARX::ARX_Message(OL_OUT_OF_RANGE, ARX::MSG_WARNING, FUNC_ID, 1);
		return false;
	}
	if (theta > thetaMax) {
		if (strict && theta > 1.4 * thetaMax) {
			ARX::ARX_Message(OL_OUT_OF_RANGE, ARX::MSG_WARNING, FUNC_ID, 1);
			return false;
		}
		if (theta > 1.01 * thetaMax)
			ARX::ARX_Message(ARX::FormatString("Ol = %1 > Ol_max in element %2 at t = %3, limiting Ol to %4 m3/m3")
			                     .arg(theta)
			                     .arg(e)
			                     .arg(m_t)
			                     .arg(thetaMax),
			                 ARX::MSG_WARNING, FUNC_ID, 3);
		theta = thetaMax;
		m = ARX::RHO_W * thetaMax;
	}
	else if (theta < 0) {
		if (strict && theta < -0.2 * thetaMax) {
			ARX::ARX_Message(OL_OUT_OF_RANGE, ARX::MSG_WARNING, FUNC_ID, 1);
			return false;
		}
		if (theta < -0.01 * thetaMax)
			ARX::ARX_Message(ARX::FormatString("Ol = %1 < 0 in element %2 at t = %3, limiting mw to 0 kg/m3")
			                     .arg(theta)
			                     .arg(e)
			                     .arg(m_t),
			                 ARX::MSG_WARNING, FUNC_ID, 3);
		theta = 0;
		m = 0;
	}
	return true;
}

bool ZorivanCvodeSolver::restrictVOCRange(unsigned int e, double& q) const {
	if (q < 0) {
		if (q < -1e-8)
			ARX::ARX_Message(ARX::FormatString("mVOC = %1 < 0 in element %2 at t = %3, limiting mVOC to 0 mg/m3")
			                     .arg(q)
			                     .arg(e)
			                     .arg(m_t),
			                 ARX::MSG_WARNING, "[ZorivanCvodeSolver::restrictVOCRange]", 3);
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
		ARX::ARX_Message("T out of range, reattempting integration with smaller time step.", ARX::MSG_WARNING,
		                 FUNC_ID, 1);
		return false;
	}
	if (T < 230.15)
		ARX::ARX_Message(ARX::FormatString("T = %1 C < -40 C in element %2 at t = %3, limiting T to -40 C")
		                     .arg(T - 273.15)
		                     .arg(e)
		                     .arg(m_t),
		                 ARX::MSG_WARNING, FUNC_ID, 3);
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
			ARX::ARX_Message(OL_OUT_OF_RANGE, ARX::MSG_WARNING, FUNC_ID, 1);
			return false;
		}
		if (theta > 1.01 * thetaMax)
			ARX::ARX_Message(
			    ARX::FormatString("Ol = %1 > Ol_max = %2 in element %3 at t = %4, limiting Ol to %5 m3/m3")
			        .arg(theta)
			        .arg(thetaMax)
			        .arg(e)
			        .arg(m_t)
			        .arg(thetaMax),
			    ARX::MSG_WARNING, FUNC_ID, 3);
		theta = thetaMax;
		m = rho * thetaMax;
	}
	if (theta < THETA_MIN) {
		if (strict && theta < -0.2 * thetaMax) {
			ARX::ARX_Message(OL_OUT_OF_RANGE, ARX::MSG_WARNING, FUNC_ID, 1);
			return false;
		}
		if (theta < -0.01 * thetaMax)
			ARX::ARX_Message(ARX::FormatString("Ol = %1 < 0 in element %2 at t = %3, limiting Ol to 1e-10 m3/m3")
			                     .arg(theta)
			                     .arg(e)
			                     .arg(m_t),
			                 ARX::MSG_WARNING, FUNC_ID, 3);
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

	// An air-filled element is full when water fills it completely, as its
	// decomposition clips it; air materials need not give THETA_EFF.
	const MM::Material& mat = *receiver->material;
	const double thetaFull = (mat.m_identification.m_flags & MM::MaterialIdentification::AIR)
	                             ? 1.0
	                             : mat.m_paraStorage[MM::Material::MP_THETA_EFF].value;
	const double room = (thetaFull + m_overfillLimit) * ARX::RHO_W - m_moistureDensity[receiver->number];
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

} // namespace ZORIVAN_SOLVER_LIB

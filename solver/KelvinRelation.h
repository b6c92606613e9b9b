#ifndef ZORIVAN_SOLVER_LIB_KelvinRelationH
#define ZORIVAN_SOLVER_LIB_KelvinRelationH

#include <cmath>

#include "arx/Constants.h"

namespace ZORIVAN_SOLVER_LIB {

/// Liquid pressure [Pa] of pore water in equilibrium with relative humidity
/// phi [-] at temperature T [K], by the Kelvin relation
/// phi = exp(pl / (rho_w R_v T)), limited to [T MIN_PC_T, -1 Pa] so that it
/// stays finite for dry and for saturated air.
inline double liquidPressureOfRH(double phi, double T) {
	if (phi < ARX::MIN_RH)
		return T * ARX::MIN_PC_T;
	const double rhoRT = ARX::RHO_W * ARX::R_VAPOR * T;
	if (phi >= std::exp(-1 / rhoRT))
		return -1;
	return std::log(phi) * rhoRT;
}

} // namespace ZORIVAN_SOLVER_LIB

#endif // ZORIVAN_SOLVER_LIB_KelvinRelationH

#include "solver/ZorivanCvodeSolver.h"

#include "arx/Constants.h"

namespace ZORIVAN_SOLVER_LIB {

int ZorivanCvodeSolver::decomposeH(unsigned int e) {
	// Heat alone: the moisture stays as the initial conditions left it and
	// only adds its heat capacity, U = (m c_w + rho c) T.
	const MM::Material& mat = *m_elements[e].material;
	const double T = m_energyDensity[e] / (m_moistureDensity[e] * ARX::C_WATER + m_rhoCeDry[e]);
	m_T[e] = T;
	m_lambda[e] = mat.m_thermalTransport[MM::MD_U].lambda(m_thetaL[e], T, 0);
	return 0;
}

} // namespace ZORIVAN_SOLVER_LIB

#include "solver/ZorivanCvodeSolver.h"

namespace ZORIVAN_SOLVER_LIB {

int ZorivanCvodeSolver::decomposeHP(unsigned int e) {
	const int res = decomposeH(e);
	if (res != 0)
		return res;
	decomposeVOC(e);
	return 0;
}

void ZorivanCvodeSolver::decomposeVOC(unsigned int e) {
	restrictVOCRange(e, m_vocGasDensity[e]);
	restrictVOCRange(e, m_vocSorbedDensity[e]);
	// The first pollutant of the project is the one simulated. Its gas
	// phase fills the open pores; the ideal gas law gives its partial pressure.
	const unsigned int VOC = 0;
	const MM::Material& mat = *m_elements[e].material;
	const double T = m_T[e];
	const double c = m_vocGasDensity[e] / mat.m_paraStorage[MM::Material::MP_THETA_POR].value;
	m_vocConcentration[e] = c;
	m_vocPartialPressure[e] = c * m_pollutantLib.RVOC(VOC) * T;
	m_KVOC[e] = m_pollutantLib.KVOC(VOC, m_materialIndex[e], T, m_thetaL[e]);
}

} // namespace ZORIVAN_SOLVER_LIB

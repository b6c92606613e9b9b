/*
 * Joins the heat-and-moisture routines with the pollutant ones: the VOC state is decomposed only
 * after decomposeHM returns 0, and VOCDIFF boundaries take the VOC flux instead of heat and
 * moisture.
 */
#include "solver/ZorivanCvodeSolver.h"

namespace ZORIVAN_SOLVER_LIB {

int ZorivanCvodeSolver::decomposeHMP(unsigned int e) {
	const int res = decomposeHM(e);
	if (res != 0)
		return res;
	// Must follow decomposeHM, since it reads the temperature and moisture content just set.
	decomposeVOC(e);
	return 0;
}

void ZorivanCvodeSolver::calculateBoundaryFluxHMP(const ZORIVAN::ZorSide& side, const ZORIVAN::ZorElement& element,
                                                  const ZORIVAN::ZorBoundaryCond& bc) {
	if (bc.m_type == ZORIVAN::ZorBoundaryCond::VOCDIFF)
		boundaryFluxVOCDiffusion(bc, side, element);
	else
		calculateBoundaryFluxHM(side, element, bc);
}

void ZorivanCvodeSolver::calculateSourcesHMP(unsigned int e, const ZORIVAN::ZorFieldCond& fc) {
	calculateSourcesHM(e, fc);
	calculateSourcesVOC(e, fc, "[ZorivanCvodeSolver::calculateSourcesHMP]");
}

} // namespace ZORIVAN_SOLVER_LIB

#include "solver/ZorivanCvodeSolver.h"

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "solver/SourceUtils.h"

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

void ZorivanCvodeSolver::calculateBoundaryFluxHP(const ZORIVAN::ZorSide& side, const ZORIVAN::ZorElement& element,
                                                 const ZORIVAN::ZorBoundaryCond& bc) {
	if (bc.m_type == ZORIVAN::ZorBoundaryCond::VOCDIFF)
		boundaryFluxVOCDiffusion(bc, side, element);
	else
		calculateBoundaryFluxH(side, element, bc);
}

void ZorivanCvodeSolver::calculateSourcesHP(unsigned int e, const ZORIVAN::ZorFieldCond& fc) {
	calculateSourcesH(e, fc);
	calculateSourcesVOC(e, fc, "[ZorivanCvodeSolver::calculateSourcesHP]");
}

// Pollutant sources [kg/m3s] of one field condition. Each type sets its own
// components, so of two conditions of a type on one element the later counts.
void ZorivanCvodeSolver::calculateSourcesVOC(unsigned int e, const ZORIVAN::ZorFieldCond& fc, const char* location) {
	typedef ZORIVAN::ZorClimateCond CC;
	typedef ZORIVAN::ZorFieldCond FC;
	// the first pollutant of the project is the one simulated
	const unsigned int VOC = 0;
	const double c = m_vocConcentration[e];
	const double qs = m_vocSorbedDensity[e];
	std::vector<double>& gas = m_vocGasSources[e];
	std::vector<double>& sorbed = m_vocSorbedSources[e];
	switch (fc.m_type) {
	case FC::VOCSOURCE: {
		const double s = climateValue(fc, CC::CC_VOCSOURCE, location);
		if (s < 0)
			throw ARX::Exception("Negative VOC sources are currently not supported.", location);
		gas[1] = s;
		break;
	}
	case FC::AIRCHANGE: {
		const double cOut = climateValue(fc, CC::CC_VOCDENSG, location);
		gas[2] = airChangeRate(fc, location) * (cOut - c);
		break;
	}
	case FC::VOCADSORPTION: {
		// Exchange towards the equilibrium q_s = K c; the partition
		// coefficient is measured at 23 C and scales with the inverse
		// saturation density.
		const double K = m_pollutantLib.partCoeff(VOC, m_materialIndex[e]) * m_pollutantLib.rhoSat(VOC, ARX::T_REF_23) /
		                 m_pollutantLib.rhoSat(VOC, m_T[e]);
		const double j = fc.m_para[FC::GAS2SOLID_TRANSFER_COEFF].value * (c - qs / K) / m_elements[e].volume;
		gas[3] = -j;
		sorbed[1] = j;
		break;
	}
	case FC::VOCCHEMISORPTION: {
		double r = fc.m_para[FC::CHEMISORPTION_CONST].value * qs;
		// a trace is consumed at once rather than decaying for ever
		if (r < 0 && qs <= 1e-12)
			r = -qs;
		sorbed[2] = r;
		break;
	}
	default: break;
	}
}

} // namespace ZORIVAN_SOLVER_LIB

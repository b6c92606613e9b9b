#include "solver/ZorivanCvodeSolver.h"

#include <algorithm>
#include <stdexcept>

#include "arx/Constants.h"
#include "solver/SourceUtils.h"

namespace ZORIVAN_SOLVER_LIB {

using ZORIVAN::ZorBoundaryCond;
using ZORIVAN::ZorClimateCond;
using ZORIVAN::ZorElement;
using ZORIVAN::ZorFieldCond;
using ZORIVAN::ZorSide;

namespace {

/// Volumetric heat capacities of air and liquid water [J/m3K].
const double RHO_C_AIR = ARX::RHO_AIR * ARX::C_AIR;
const double RHO_C_WATER = ARX::RHO_W * ARX::C_WATER;

inline double pow4(double T) {
	const double T2 = T * T;
	return T2 * T2;
}

} // namespace

int ZorivanCvodeSolver::decomposeH(unsigned int e) {
	// Heat alone: the moisture stays as the initial conditions left it and
	// only adds its heat capacity, U = (m c_w + rho c) T.
	const MM::Material& mat = *m_elements[e].material;
	const double T = m_energyDensity[e] / (m_moistureDensity[e] * ARX::C_WATER + m_rhoCeDry[e]);
	m_T[e] = T;
	m_lambda[e] = mat.m_thermalTransport[MM::MD_U].lambda(m_thetaL[e], T, 0);
	return 0;
}

void ZorivanCvodeSolver::calculateBoundaryFluxH(const ZorSide& side, const ZorElement& element,
                                                const ZorBoundaryCond& bc) {
	switch (bc.m_type) {
	case ZorBoundaryCond::HEATCOND: boundaryFluxHeatConduction(bc, side, element); break;
	case ZorBoundaryCond::SHWRAD: boundaryFluxShWRad(bc, side, element); break;
	case ZorBoundaryCond::LOWRAD: boundaryFluxLoWRad(bc, side, element); break;
	case ZorBoundaryCond::AIRPRESS:
		if (m_balanceEquationId & ID_AIR)
			boundaryFluxAirInfiltration(bc, side, element);
		break;
	default: break;
	}
}

void ZorivanCvodeSolver::calculateFieldFluxH(const ZorSide& side) {
	std::vector<double>& heat = m_heatFluxes[side.number];
	std::fill(heat.begin(), heat.end(), 0.0);
	fieldFluxEnergy(side);
}

// Heat sources [W/m3] of one field condition, added to component 1 of the
// element's energy sources. Flows through the material (AIRFLOW, MEDIAFLOW,
// WATERFLOW) carry the upstream temperature in: rho c v (T_up - T) / L.
void ZorivanCvodeSolver::calculateSourcesH(unsigned int e, const ZorFieldCond& fc) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::calculateSourcesH]";
	typedef ZorClimateCond CC;
	const ZorElement& element = m_elements[e];
	const double T = m_T[e];
	const double V = fc.m_totalVolume;
	double& source = m_energySources[e][1];

	switch (fc.m_type) {
	case ZorFieldCond::ENESOURCE: source += climateValue(fc, CC::CC_ENESOURCE, FUNC_ID); break;

	case ZorFieldCond::LW_RADIATION: longWaveRadiationSource(e, fc); break;

	case ZorFieldCond::REMENESOUR:
		// the fluid brings the sink group's heat, spread by volume
		source += remoteEnergyPairFlow(fc, remoteCond(fc, FUNC_ID), FUNC_ID) / V;
		break;

	case ZorFieldCond::REMENESINK:
		source -= remoteEnergyPairFlow(remoteCond(fc, FUNC_ID), fc, FUNC_ID) / V;
		break;

	case ZorFieldCond::PCMENESOUR:
		source += pcmPairFlow(fc, remoteCond(fc, FUNC_ID)) / V;
		break;

	case ZorFieldCond::PCMENESINK:
		source -= pcmPairFlow(remoteCond(fc, FUNC_ID), fc) / V;
		break;

	case ZorFieldCond::AIRCHANGE: {
		const double Tout = climateValue(fc, CC::CC_TEMPER, FUNC_ID);
		const double n = airChangeRate(fc, FUNC_ID);
		source += RHO_C_AIR * n * (Tout - T);
		break;
	}

	case ZorFieldCond::WATERFLOW: {
		const double v = climateValue(fc, CC::CC_FLUIDVELOCITY, FUNC_ID);
		if (v == 0)
			break;
		const double Tout = climateValue(fc, CC::CC_TEMPER, FUNC_ID);
		const ZorElement* up = v > 0 ? element.left() : element.right();
		const double Tup = up != nullptr ? m_T[up->number] : Tout;
		source += RHO_C_WATER * v * (Tup - T) / element.dx;
		break;
	}

	case ZorFieldCond::AMBIENTRADIATION: {
		// Long-wave balance of the element's surface facing an air space;
		// the side value only shows the exchange in the outputs.
		const double q = climateValue(fc, CC::CC_LOWRAD, FUNC_ID) - ARX::BOLTZMANN * pow4(T);
		ZorFieldCond::para_t coefficient;
		double length;
		const ZorSide* side;
		double sign;
		switch (fc.m_ambientRadiationModel.m_side) {
		case 0:
			coefficient = ZorFieldCond::LEFT_EMISS_COEFF, length = element.dx, side = element.sideLeft, sign = 1;
			break;
		case 1:
			coefficient = ZorFieldCond::RIGHT_EMISS_COEFF, length = element.dx, side = element.sideRight, sign = -1;
			break;
		case 2:
			coefficient = ZorFieldCond::TOP_EMISS_COEFF, length = element.dy, side = element.sideTop, sign = 1;
			break;
		case 3:
			coefficient = ZorFieldCond::BOTTOM_EMISS_COEFF, length = element.dy, side = element.sideBottom,
			sign = -1;
			break;
		default: return; // refused when the model was prepared
		}
		const double eps = fc.m_para[coefficient].value;
		source += q * eps / length;
		if (side != nullptr)
			m_heatFluxes[side->number][3] = q * eps * side->area * sign;
		break;
	}

	case ZorFieldCond::AIRFLOW:
	case ZorFieldCond::MEDIAFLOW: {
		const bool air = fc.m_type == ZorFieldCond::AIRFLOW;
		const double flow = climateValue(fc, air ? CC::CC_FLUIDVELOCITY : CC::CC_VOLFLUIDFLUX, FUNC_ID);
		if (flow == 0)
			break;
		const double Tout = climateValue(fc, CC::CC_TEMPER, FUNC_ID);
		const ZorElement* up = nullptr;
		double L = 0;
		if (!upstreamElement(element, fc, up, L))
			break; // refused by the parameter check
		const double Tup = up != nullptr ? m_T[up->number] : Tout;
		double c;
		if (air)
			c = RHO_C_AIR * flow;
		else {
			// a volume flow through the element's cross-section
			const MM::Material& mat = *element.material;
			c = mat.m_paraStorage[MM::Material::MP_RHO].value * mat.m_paraStorage[MM::Material::MP_CE].value *
			    flow / (element.volume / L);
		}
		m_airFlowEnthalpyIn[e] = c * Tup;
		m_airFlowEnthalpyOut[e] = c * T;
		source += c * (Tup - T) / L;
		break;
	}

	default: break;
	}
}

// Grey-body exchange between the two surfaces that bound an air layer:
//   q = sigma (T_p^4 - T_e^4) / (1/eps_1 + 1/eps_2 - 1)   [W/m2],
// taken up by element e and given off by its partner p over their widths
// (heights across a horizontal layer). Only the left or upper element of a
// pair has a partner to the right or below, so each pair counts once.
void ZorivanCvodeSolver::longWaveRadiationSource(unsigned int e, const ZorFieldCond& fc) {
	const ZorElement& element = m_elements[e];
	auto exchange = [&](int partner, ZorFieldCond::para_t first, ZorFieldCond::para_t second, double de,
	                    double dp) {
		const double eps1 = fc.m_para[first].value;
		const double eps2 = fc.m_para[second].value;
		if (eps1 == 0 || eps1 > 1 || eps2 == 0 || eps2 > 1)
			throw std::logic_error("Wrong emission coefficient in longwave radiatuion exchange");
		const double q =
		    ARX::BOLTZMANN * (pow4(m_T[partner]) - pow4(m_T[e])) / (1 / eps1 + 1 / eps2 - 1);
		m_energySources[e][1] += q / de;
		// The partner's total is kept current too: it may have been formed
		// already when the partner comes first in the element order.
		std::vector<double>& p = m_energySources[partner];
		p[1] -= q / dp;
		p[0] -= q / dp;
	};
	if (fc.hasFlag(ZorFieldCond::LW_RADIATION_X) && element.lwPartnerRight >= 0)
		exchange(element.lwPartnerRight, ZorFieldCond::RIGHT_EMISS_COEFF, ZorFieldCond::LEFT_EMISS_COEFF, element.dx,
		         m_elements[element.lwPartnerRight].dx);
	if (fc.hasFlag(ZorFieldCond::LW_RADIATION_Y) && element.lwPartnerBottom >= 0)
		exchange(element.lwPartnerBottom, ZorFieldCond::BOTTOM_EMISS_COEFF, ZorFieldCond::TOP_EMISS_COEFF,
		         element.dy, m_elements[element.lwPartnerBottom].dy);
}

} // namespace ZORIVAN_SOLVER_LIB

#include "solver/ZorivanCvodeSolver.h"

#include <algorithm>

#include "arx/Constants.h"
#include "arx/math.h"
#include "arx/physics.h"
#include "solver/SourceUtils.h"

namespace ZORIVAN_SOLVER_LIB {

using ZORIVAN::ZorBoundaryCond;
using ZORIVAN::ZorClimateCond;
using ZORIVAN::ZorElement;
using ZORIVAN::ZorFieldCond;
using ZORIVAN::ZorSide;

namespace {

/// Width of the moisture-content band [m3/m3] in which a water source or
/// sink fades out towards its limit.
const double WATSOURCE_FADE = 1e-6;

} // namespace

int ZorivanCvodeSolver::decomposeM(unsigned int e) {
	// Without the energy balance the temperature is that of the initial
	// conditions for the whole run; the heat-and-moisture routine leaves it.
	return decomposeHM(e);
}

void ZorivanCvodeSolver::calculateBoundaryFluxM(const ZorSide& side, const ZorElement& element,
                                                const ZorBoundaryCond& bc) {
	switch (bc.m_type) {
	case ZorBoundaryCond::VAPDIFF: boundaryFluxVapourDiffusion(bc, side, element); break;
	case ZorBoundaryCond::RAIN: boundaryFluxRain(bc, side, element); break;
	case ZorBoundaryCond::WATCONTC: boundaryFluxWaterContact(bc, side, element); break;
	// AIRPRESS: the air flow belongs to the heat table, since every
	// combination with the air balance has the energy balance.
	default: break;
	}
}

void ZorivanCvodeSolver::calculateFieldFluxM(const ZorSide& side) {
	std::vector<double>& moisture = m_moistureFluxes[side.number];
	std::fill(moisture.begin(), moisture.end(), 0.0);
	fieldFluxMoisture(side);
}

// Moisture sources [kg/m3s] of one field condition, added to component 1 of
// the element's moisture sources; with the energy balance the enthalpy they
// carry [W/m3] goes to component 2 of its energy sources.
void ZorivanCvodeSolver::calculateSourcesM(unsigned int e, const ZorFieldCond& fc) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::calculateSourcesM]";
	typedef ZorClimateCond CC;
	const ZorElement& element = m_elements[e];
	const MM::Material& mat = *element.material;
	const double T = m_T[e];
	const double theta = m_thetaL[e];
	const double thetaEff = mat.m_paraStorage[MM::Material::MP_THETA_EFF].value;

	double source = 0;
	double enthalpy = 0;
	switch (fc.m_type) {
	case ZorFieldCond::WATSOURCE: {
		// A source stops as the element fills up, a sink as it dries out; a
		// smooth step over the last micro-fraction keeps the integrator happy.
		const double s = climateValue(fc, CC::CC_WATSOURCE, FUNC_ID);
		const ARX::Parameter& maxTheta = fc.m_para[ZorFieldCond::MAX_WATCONT];
		const ARX::Parameter& minTheta = fc.m_para[ZorFieldCond::MIN_WATCONT];
		const double thetaHi = maxTheta.name.empty() ? thetaEff : std::min(thetaEff, maxTheta.value);
		const double thetaLo = (!minTheta.name.empty() && minTheta.value >= 0) ? minTheta.value : 0;
		if (theta < thetaLo + WATSOURCE_FADE && s < 0)
			source = s * ARX::scale2(theta - thetaLo, WATSOURCE_FADE);
		else if (theta > thetaHi - WATSOURCE_FADE && s > 0)
			source = theta >= thetaEff ? 0 : s * ARX::scale2(thetaHi - theta, WATSOURCE_FADE);
		else
			source = s;
		enthalpy = ARX::C_WATER * T * source;
		break;
	}

	case ZorFieldCond::REMWATSOUR:
	case ZorFieldCond::REMWATSINK: {
		// One flow per pair, from the sink group into the source group (or
		// back), the giving group spreading it by the water its elements
		// hold, the receiving one by its saturation weights; the water
		// carries the enthalpy of the group it leaves.
		const ZorFieldCond& r = remoteCond(fc, FUNC_ID);
		const bool sourceSide = fc.m_type == ZorFieldCond::REMWATSOUR;
		const ZorFieldCond& sourceGroup = sourceSide ? fc : r;
		const ZorFieldCond& sinkGroup = sourceSide ? r : fc;
		const double G = remoteWaterPairFlow(sourceGroup, sinkGroup);
		const bool giving = sourceSide ? G < 0 : G > 0;
		source = (sourceSide ? G : -G) * remoteWaterShare(fc, element, theta, giving);
		const double Tleaving = G > 0 ? sinkGroup.m_meanTemperature : sourceGroup.m_meanTemperature;
		enthalpy = ARX::C_WATER * Tleaving * source;
		break;
	}

	case ZorFieldCond::AIRCHANGE: {
		// outdoor air replaces the element's air with its vapour
		const double Tout = climateValue(fc, CC::CC_TEMPER, FUNC_ID);
		const double phiOut = climateValue(fc, CC::CC_RELHUM, FUNC_ID);
		const double n = airChangeRate(fc, FUNC_ID);
		const double rhoOut = phiOut * ARX::f_psat(Tout) / (ARX::R_VAPOR * Tout);
		const double rhoIn = m_pv[e] / (ARX::R_VAPOR * T);
		source = n * (rhoOut - rhoIn);
		enthalpy = n * (vapourEnthalpy(Tout) * rhoOut - vapourEnthalpy(T) * rhoIn);
		break;
	}

	case ZorFieldCond::CONVECTIVE_SOURCE:
		source = fc.m_convectionModel.m_moistureSource;
		m_convectiveMoistureSource[e] = source;
		m_convectiveAirFlow[e] = fc.m_convectionModel.m_airFlow;
		enthalpy = ARX::C_WATER * T * source;
		break;

	case ZorFieldCond::AIRFLOW: {
		const double v = climateValue(fc, CC::CC_FLUIDVELOCITY, FUNC_ID);
		if (v == 0)
			break;
		const double Tout = climateValue(fc, CC::CC_TEMPER, FUNC_ID);
		const double phiOut = climateValue(fc, CC::CC_RELHUM, FUNC_ID);
		const ZorElement* up = nullptr;
		double L = 0;
		if (!upstreamElement(element, fc, up, L))
			break; // refused by the parameter check
		const double pUp = up != nullptr ? m_pv[up->number] : phiOut * ARX::f_psat(Tout);
		const double Tup = up != nullptr ? m_T[up->number] : Tout;
		const double rhoUp = pUp / (ARX::R_VAPOR * Tup);
		const double rhoIn = m_pv[e] / (ARX::R_VAPOR * T);
		source = v * (rhoUp - rhoIn) / L;
		enthalpy = v * (vapourEnthalpy(Tup) * rhoUp - vapourEnthalpy(T) * rhoIn) / L;
		break;
	}

	// AMBIENTRADIATION is long-wave exchange only: no moisture.
	default: return;
	}

	m_moistureSources[e][1] += source;
	if (m_balanceEquationId & ID_ENERGY)
		m_energySources[e][2] += enthalpy;
}

} // namespace ZORIVAN_SOLVER_LIB

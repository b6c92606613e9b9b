// Fluxes across the inner sides, between two elements.
//
// Every flow counts positive from the side's first element (left or upper) to
// its second (right or lower). With the element centres a distance 1/f apart
// and the weights w1, w2 of the two half-distances, a transport coefficient K
// is averaged as K = K1 w1 + K2 w2 and a contact resistance R adds in series,
// K' = K / (R K f + 1); the flow is then K' A f (x1 - x2) for the driving
// potential x:
//   heat conduction      lambda, temperature T
//   vapour diffusion     Kv, vapour pressure pv
//   liquid water         Kl, liquid pressure pl (or the Kirchhoff potential)
// Vapour, liquid water and air carry their enthalpy, taken from the upwind
// element; the air flow of the air model also carries vapour and pollutant.
// Between an air-filled element and a solid material, a contact condition may
// replace conduction and diffusion by a surface exchange coefficient.
//
// These run for every inner side at every right-hand-side evaluation: no
// allocation, no lookup by name, direct indexing by element and side number.

#include <algorithm>
#include <cmath>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "mm/MM_Material.h"
#include "model/conditions/ZorContactCond.h"
#include "model/basics/ZorElement.h"
#include "model/basics/ZorSide.h"
#include "solver/FluxUtils.h"
#include "solver/ZorivanCvodeSolver.h"

using ZORIVAN::ZorContactCond;
using ZORIVAN::ZorElement;
using ZORIVAN::ZorSide;

namespace ZORIVAN_SOLVER_LIB {

namespace {

/// Resistances from this value on block a transport path completely.
const double TIGHT_RESISTANCE = 1e20;

inline unsigned int flagsOf(const ZorElement& e) { return e.material->m_identification.m_flags; }

/// The last contact condition of the type on the side, null when none.
const ZorContactCond* lastContact(const ZorSide& side, ZorContactCond::condition_t type) {
	const ZorContactCond* found = nullptr;
	for (const ZorContactCond* c : side.contactConds)
		if (c->m_type == type)
			found = c;
	return found;
}

/// Air mass flow [kg/s] across a side, 0 where the element has no side.
inline double airFlow(const std::vector<double>& sideAirFlux, const ZorSide* s) {
	return s != nullptr ? sideAirFlux[s->number] : 0;
}

/// Density of the pore air of element e [kg/m3].
inline double airDensity(const ZorivanCvodeSolver& solver, unsigned int e) {
	return solver.m_pGas[e] / (ARX::R_AIR * solver.m_T[e]);
}

/// The air-filled one of the two elements of an air/material contact.
inline const ZorElement& airElement(const ZorElement& e1, const ZorElement& e2) {
	return (flagsOf(e1) & MM::MaterialIdentification::AIR) ? e1 : e2;
}

/// Exchange coefficient of an air/material contact condition: EXCOEFF, under
/// EXCHANGE_VEL with the air balance on grown by the air speed that
/// `speed()` gives [m/s] (computed only then).
template <typename Speed>
double airContactCoefficient(const ZorContactCond& contact, bool air, const char* location, Speed speed) {
	double coefficient = contact.m_para[ZorContactCond::EXCOEFF].value;
	switch (contact.m_kind) {
	case ZorContactCond::EXCHANGE:
		break;
	case ZorContactCond::EXCHANGE_VEL:
		if (air)
			coefficient = exchangeCoefficient(coefficient, contact.m_para[ZorContactCond::EXCH_SLOPE].value,
			                                  contact.m_para[ZorContactCond::EXCH_EXP].value, speed());
		break;
	default:
		throw ARX::Exception(
		    ARX::FormatString(
		        "Invalid/unsupported model type for contact condition '%1' between air and non-air material!")
		        .arg(contact.m_name),
		    location);
	}
	return coefficient;
}

/// Pollutant diffusion and convection across an inner side. The harmonic
/// mean (heat-moisture-pollutant runs) lets a nearly tight layer limit the
/// flow, where the arithmetic mean (heat-pollutant runs) would not.
void pollutantFieldFlux(ZorivanCvodeSolver& solver, const ZorSide& side, bool harmonicMean) {
	const unsigned int n1 = side.firstElement->number;
	const unsigned int n2 = side.secondElement->number;
	const double w1 = side.firstWeight;
	const double w2 = side.secondWeight;
	const double K1 = solver.m_KVOC[n1];
	const double K2 = solver.m_KVOC[n2];
	double K;
	if (harmonicMean) {
		// one tight element (K = 0) closes the path; two of them too, without 0/0
		const double denominator = K1 * w2 + K2 * w1;
		K = denominator == 0 ? 0 : K1 * K2 / denominator;
	}
	else {
		K = K1 * w1 + K2 * w2;
	}
	std::vector<double>& voc = solver.m_vocFluxes[side.number];
	voc[1] = K * side.area * side.invDistance *
	         (solver.m_vocPartialPressure[n1] - solver.m_vocPartialPressure[n2]);
	voc[2] = 0;
	if (solver.m_balanceEquationId & ZorivanCvodeSolver::ID_AIR) {
		// pollutant mass per air mass of the upwind element, carried with the air
		const double F = solver.m_sideAirFlux[side.number];
		const unsigned int up = F > 0 ? n1 : n2;
		voc[2] = solver.m_vocPartialPressure[up] / solver.m_pollutantLib.RVOC(0) * ARX::R_AIR /
		         solver.m_pGas[up] * F;
	}
}

} // namespace

void ZorivanCvodeSolver::fieldFluxEnergy(const ZorSide& side) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::fieldFluxEnergy]";
	const ZorElement& e1 = *side.firstElement;
	const ZorElement& e2 = *side.secondElement;
	const unsigned int n1 = e1.number;
	const unsigned int n2 = e2.number;
	const double T1 = m_T[n1];
	const double T2 = m_T[n2];
	const double A = side.area;
	const double f = side.invDistance;
	const bool air = (m_balanceEquationId & ID_AIR) != 0;
	std::vector<double>& heat = m_heatFluxes[side.number];

	const ZorContactCond* contact = nullptr;
	if (e1.material != e2.material && ((flagsOf(e1) | flagsOf(e2)) & MM::MaterialIdentification::AIR))
		contact = lastContact(side, ZorContactCond::AIR_MAT_HEATCOND);
	if (contact != nullptr) {
		// surface heat transfer of the solid into the air-filled element; the
		// fastest air stream through that element stands for the velocity
		// along the surface
		const double alpha = airContactCoefficient(*contact, air, FUNC_ID, [&] {
			const ZorElement& a = airElement(e1, e2);
			double m = 0;
			for (const ZorSide* s : {a.sideTop, a.sideBottom, a.sideLeft, a.sideRight})
				m = std::max(m, std::fabs(airFlow(m_sideAirFlux, s)));
			return m / (airDensity(*this, a.number) * A);
		});
		heat[1] = (T1 - T2) * A * alpha;
	}
	else {
		double lambda = m_lambda[n1] * side.firstWeight + m_lambda[n2] * side.secondWeight;
		const double R = m_contactParameters[side.number][ZorContactCond::HEATCONDRES];
		if (R > 0)
			lambda = lambda / (R * lambda * f + 1);
		heat[1] = lambda * A * (T1 - T2) * f;
	}

	if (m_balanceEquationId & ID_MOISTURE) {
		// enthalpy of the moving water, from the upwind element (a zero flow
		// carries none, whichever temperature is taken)
		const std::vector<double>& moisture = m_moistureFluxes[side.number];
		const double Tliquid = moisture[3] > 0 ? T1 : T2;
		const double Tdiffusion = moisture[1] > 0 ? T1 : T2;
		const double Tconvection = moisture[2] > 0 ? T1 : T2;
		heat[8] = ARX::C_WATER * Tliquid * moisture[3];
		heat[4] = vapourEnthalpy(Tdiffusion) * moisture[1];
		heat[5] = vapourEnthalpy(Tconvection) * moisture[2];
	}
	else {
		heat[4] = heat[5] = heat[8] = 0;
	}

	heat[7] = 0;
	if (air) {
		const double F = m_sideAirFlux[side.number];
		heat[7] = ARX::C_AIR * (F > 0 ? T1 : T2) * F;
	}
}

void ZorivanCvodeSolver::fieldFluxMoisture(const ZorSide& side) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::fieldFluxMoisture]";
	const ZorElement& e1 = *side.firstElement;
	const ZorElement& e2 = *side.secondElement;
	const unsigned int n1 = e1.number;
	const unsigned int n2 = e2.number;
	const double A = side.area;
	const double f = side.invDistance;
	const double w1 = side.firstWeight;
	const double w2 = side.secondWeight;
	const bool air = (m_balanceEquationId & ID_AIR) != 0;
	const unsigned int flags = flagsOf(e1) | flagsOf(e2);
	const std::vector<double>& contactParameters = m_contactParameters[side.number];
	std::vector<double>& moisture = m_moistureFluxes[side.number];
	moisture[1] = moisture[2] = moisture[3] = 0;

	// an adaptive foil sets the vapour resistance from the humidities on both sides
	double Rv = contactParameters[ZorContactCond::VAPDIFFRES];
	for (const ZorContactCond* c : side.contactConds)
		if (c->m_type == ZorContactCond::FOIL_ADAPTIVE)
			Rv = c->vapDifResistance(m_RH[n1], m_RH[n2], side);

	if (!(flags & MM::MaterialIdentification::VAPOR_TIGHT) && Rv < TIGHT_RESISTANCE) {
		const ZorContactCond* contact = nullptr;
		if (e1.material != e2.material && (flags & MM::MaterialIdentification::AIR) &&
		    !side.contactConds.empty())
			contact = lastContact(side, ZorContactCond::AIR_MAT_VAPDIFF);
		if (contact != nullptr) {
			// vapour transfer between the solid surface and the air-filled
			// element, with the mean air stream through it along the side
			const double beta = airContactCoefficient(*contact, air, FUNC_ID, [&] {
				const ZorElement& a = airElement(e1, e2);
				const ZorSide* sa = side.horizontal ? a.sideTop : a.sideLeft;
				const ZorSide* sb = side.horizontal ? a.sideBottom : a.sideRight;
				return std::fabs((airFlow(m_sideAirFlux, sa) + airFlow(m_sideAirFlux, sb)) * 0.5) /
				       (airDensity(*this, a.number) * A);
			});
			moisture[1] = (m_pv[n1] - m_pv[n2]) * A * beta;
		}
		else {
			double K = m_Kv[n1] * w1 + m_Kv[n2] * w2;
			if (Rv > 0) {
				const double x = Rv * K * f;
				if (x == -1)
					throw ARX::Exception("Invalid parameter in Kv_res", FUNC_ID);
				K = K / (x + 1);
			}
			moisture[1] = K * A * (m_pv[n1] - m_pv[n2]) * f;
		}
		if (air) {
			// vapour mass per air mass of the upwind element, carried with the air
			const double F = m_sideAirFlux[side.number];
			if (F != 0) {
				const unsigned int up = F > 0 ? n1 : n2;
				moisture[2] = m_pv[up] / m_pGas[up] * (ARX::R_AIR / ARX::R_VAPOR) * F;
			}
		}
	}

	const double Rl = contactParameters[ZorContactCond::WATCONDRES];
	if (!(flags & MM::MaterialIdentification::WATER_TIGHT) && Rl < TIGHT_RESISTANCE) {
		// Air-filled elements have no retention curve and no Kirchhoff
		// potential: towards them the liquid pressure drives the flow.
		if (!m_init.m_useKirchhoff || Rl > 0 || (flags & MM::MaterialIdentification::AIR)) {
			double K = m_Kl[n1] * w1 + m_Kl[n2] * w2;
			if (Rl > 0)
				K = K / (Rl * K * f + 1);
			moisture[3] = K * A * (m_pc[n1] - m_pc[n2]) * f;
		}
		else {
			// The Kirchhoff potential jumps at a material interface even where
			// the liquid pressure is continuous; the jump at the mean state is
			// taken out so that equal liquid pressures give no flow.
			double jump = 0;
			if (e1.material != e2.material) {
				const double pl = w1 * m_pc[n1] + w2 * m_pc[n2];
				const double T = w1 * m_T[n1] + w2 * m_T[n2];
				const MM::Material& m1 = *e1.material;
				const MM::Material& m2 = *e2.material;
				const double theta1 = m1.m_moistureStorage.Thetal_pl(pl, T);
				const double theta2 = m2.m_moistureStorage.Thetal_pl(pl, T);
				jump = m1.m_moistureTransport[MM::MD_U].Psi_Thetal(theta1) -
				       m2.m_moistureTransport[MM::MD_U].Psi_Thetal(theta2);
			}
			moisture[3] = ((m_kirchhoffPotential[n1] - m_kirchhoffPotential[n2]) - jump) * A * f;
		}
	}
}

void ZorivanCvodeSolver::calculateFieldFluxHP(const ZorSide& side) {
	calculateFieldFluxH(side);
	pollutantFieldFlux(*this, side, false);
}

void ZorivanCvodeSolver::calculateFieldFluxHMP(const ZorSide& side) {
	calculateFieldFluxHM(side);
	pollutantFieldFlux(*this, side, true);
}

} // namespace ZORIVAN_SOLVER_LIB

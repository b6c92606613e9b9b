// Heat and moisture of one element from its conserved quantities.
//
// The integrator carries the energy density U [J/m3] and the moisture mass
// density m [kg/m3] of liquid water, vapour and ice together. Without ice
//
//   U = (m c_w + rho c) T,
//
// so T follows directly; the moisture content theta = m / rho_w gives the
// liquid pressure pl through the inverse moisture retention curve, and the
// Kelvin relation phi = exp(pl / (rho_w R_v T)) the relative humidity.
//
// Below 0 C part of the water freezes. The ice mass density x is fixed by
// the energy balance
//
//   T(x) = (U + h_f x) / (rho c + c_w (m - x) + c_ice x)
//
// together with the condition that the remaining liquid water is the amount
// that the pores hold at the liquid pressure in equilibrium with ice at T:
//
//   x = m - rho_w Theta_l(pl_ice(T), T).
//
// pl_ice(T) integrates the latent heat of freezing, which falls with the
// temperature by the difference of the heat capacities of water and ice.

#include "solver/ZorivanCvodeSolver.h"

#include <algorithm>
#include <cmath>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/RepeatedMessages.h"
#include "arx/math.h"
#include "arx/physics.h"
#include "solver/KelvinRelation.h"

namespace ZORIVAN_SOLVER_LIB {

namespace {

/// Freezing point of free water [K].
const double T_FREEZE = 273.15;
/// Latent heat of freezing at the freezing point divided by it [J/kgK].
const double H_FREEZE_OVER_T0 = 1220.940874977119;

/// Liquid pressure [Pa] of pore water in equilibrium with ice at T [K].
inline double plIce(double T) {
	return ARX::RHO_W * ((ARX::C_WATER - ARX::C_ICE) * (T * std::log(T / T_FREEZE) - (T - T_FREEZE)) +
	                     H_FREEZE_OVER_T0 * (T - T_FREEZE));
}

/// Name of a material for messages.
std::string materialName(const MM::Material& mat) {
	return mat.m_identification.m_name.string("en", true);
}

} // namespace

int ZorivanCvodeSolver::decomposeHM(unsigned int e) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::decomposeHM]";
	const ZORIVAN::ZorElement& element = m_elements[e];
	const MM::Material& mat = *element.material;
	const std::uint32_t flags = mat.m_identification.m_flags;
	const bool energy = (m_balanceEquationId & ID_ENERGY) != 0;
	const bool ice = (m_balanceEquationId & ID_ICE) != 0;

	double& m = m_moistureDensity[e];
	if (m < 0)
		m = 0;
	double& theta = m_thetaL[e];
	theta = m / ARX::RHO_W;
	// references: the ice iteration updates the temperature in place
	double& T = m_T[e];
	if (energy)
		T = m_energyDensity[e] / (m * ARX::C_WATER + m_rhoCeDry[e]);

	try {
		if (flags & MM::MaterialIdentification::AIR) {
			decomposeHM_air(e);
		}
		else {
			const double thetaEff = mat.m_paraStorage[MM::Material::MP_THETA_EFF].value;
			if (!restrictMoistureRange(e, maxMoistureContent(e), theta, m))
				return 1;

			const unsigned int INERT = MM::MaterialIdentification::VAPOR_TIGHT | MM::MaterialIdentification::WATER_TIGHT;
			if ((flags & INERT) == INERT) {
				// neither vapour nor liquid enters: the driest state there is
				m_RH[e] = ARX::MIN_RH;
				m_pc[e] = m_pcRH[e] = T * ARX::MIN_PC_T;
			}
			else {
				if (ice && T < T_FREEZE) {
					if (decomposeHM_ice(e) != 0)
						return 1;
				}
				else
					m_iceDensity[e] = 0;

				// the previous pressure seeds the inversion
				const double pl = mat.m_moistureStorage.pl_Thetal(theta, T, m_pc[e]);
				m_pc[e] = pl;
				if (theta > thetaEff) {
					// overfilled under hydrostatic pressure: saturated air
					m_pcRH[e] = -1;
					m_RH[e] = 1;
				}
				else {
					m_pcRH[e] = pl;
					m_RH[e] = relativeHumidityOfPl(pl, T);
				}
			}
			m_pv[e] = ARX::f_psat(T) * m_RH[e];
			m_thetaAir[e] = mat.m_paraStorage[MM::Material::MP_THETA_POR].value - theta;
			m_vapourDensity[e] = m_thetaAir[e] * m_pv[e] / (ARX::R_VAPOR * T);
			m_liquidDensity[e] = m - m_iceDensity[e] - m_vapourDensity[e];
		}

		// The liquid pressure drives the liquid flow and so carries the
		// hydrostatic head of the water column above the element; the
		// relative humidity belongs to the local capillary state and does not.
		if (m_init.m_useGravity)
			m_pc[e] -= std::cos(m_disc.thetaZ * ARX::PI / 180) * ARX::RHO_W * ARX::GRAVITY *
			           (m_disc.totalHeight - element.yCenter);

		// Air holds no liquid water and has no liquid transport functions,
		// whether or not it is flagged water tight.
		if (!(flags & (MM::MaterialIdentification::WATER_TIGHT | MM::MaterialIdentification::AIR))) {
			const MM::MoistureTransport& transport = mat.m_moistureTransport[MM::MD_U];
			switch (transport.m_liquidModel) {
			case MM::MoistureTransport::LM_KL:
				m_Kl[e] = transport.Kl_Thetal(m_liquidDensity[e] / ARX::RHO_W);
				break;
			case MM::MoistureTransport::LM_DL:
				if (!m_init.m_useKirchhoff)
					throw ARX::Exception(ARX::FormatString("Liquid conductivity required for material '%1', because "
					                                       "Kirchhoff potential use is disabled and only moisture "
					                                       "diffusivity is given.")
					                         .arg(materialName(mat)),
					                     FUNC_ID);
				m_Dl[e] = transport.Dl_Thetal(theta);
				break;
			default:
				throw ARX::Exception(ARX::FormatString("Liquid conductivity required for material '%1', because "
				                                       "either Kirchhoff potential use is disabled or gravity is "
				                                       "included.")
				                         .arg(materialName(mat)),
				                     FUNC_ID);
			}
			if (m_init.m_useKirchhoff) {
				if (m_init.m_useGravity)
					m_kirchhoffPotential[e] =
					    transport.Psi_Thetal(mat.m_moistureStorage.Thetal_pl(m_pc[e], ARX::T_DEFAULT));
				else
					m_kirchhoffPotential[e] = transport.Psi_Thetal(theta);
			}
		}

		if (!(flags & MM::MaterialIdentification::VAPOR_TIGHT))
			m_Kv[e] = mat.m_moistureTransport[MM::MD_U].Kv_Thetal(theta, m_RH[e]);

		if (energy)
			m_lambda[e] =
			    mat.m_thermalTransport[MM::MD_U].lambda(theta, T, ice ? m_iceDensity[e] / ARX::RHO_W : 0);
	}
	catch (ARX::Exception& ex) {
		// a state that fails here fails again at the next evaluations
		ARX::RepeatedMessages::giveFilled(ex.what(), ARX::MSG_WARNING, ex.location().c_str(), 1);
		ARX::RepeatedMessages::give("Error while calculating element %1, with material = '%2', input vars: U = %3 "
		                            "J/m3 and m_wv = %4 kg/m3!",
		                            ARX::MSG_WARNING, FUNC_ID, 1, [&](ARX::FormatString& text) {
			                            text.arg(e).arg(materialName(mat)).arg(m_energyDensity[e]).arg(m);
		                            });
		return -1;
	}
	return 0;
}

void ZorivanCvodeSolver::decomposeHM_air(unsigned int e) {
	const MM::Material& mat = *m_elements[e].material;
	double& m = m_moistureDensity[e];
	double theta = m / ARX::RHO_W;
	const double thetaMax = maxMoistureContent(e);
	if (theta > thetaMax) {
		theta = thetaMax;
		m = ARX::RHO_W * theta;
	}
	else if (theta < 0) {
		theta = 0;
		m = 0;
	}
	m_thetaL[e] = theta;

	const double T = m_T[e];
	const double psat = ARX::f_psat(T);
	if (theta >= 1) {
		// a cell full of water: saturated, and the excess raises the pressure
		// along the continuation of the retention curve above saturation
		m_pv[e] = psat;
		m_RH[e] = 1;
		m_pcRH[e] = -1;
		m_pc[e] = (theta - 1) / mat.m_moistureStorage.m_slopeAboveSaturation;
		m_thetaAir[e] = 0;
		m_vapourDensity[e] = 0;
	}
	else {
		// moisture in air is vapour up to saturation
		double pv = m * ARX::R_VAPOR * T;
		double phi;
		if (pv >= psat) {
			pv = psat;
			phi = 1;
		}
		else
			phi = pv / psat;
		const double pl = liquidPressureOfRH(phi, T);
		m_pv[e] = pv;
		m_RH[e] = phi;
		m_pc[e] = m_pcRH[e] = pl;
		m_thetaAir[e] = 1 - theta;
		m_vapourDensity[e] = m_thetaAir[e] * m;
	}
	m_liquidDensity[e] = m - m_vapourDensity[e];
	m_iceDensity[e] = 0;
}

int ZorivanCvodeSolver::decomposeHM_ice(unsigned int e) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::decomposeHM_ice]";
	const MM::MoistureStorage& storage = m_elements[e].material->m_moistureStorage;
	const double U = m_energyDensity[e];
	const double m = m_moistureDensity[e];
	const double rhoC = m_rhoCeDry[e];

	auto temperature = [=](double x) {
		return (U + ARX::H_FREEZE * x) / (rhoC + ARX::C_WATER * (m - x) + ARX::C_ICE * x);
	};
	// liquid water [kg/m3] that stays unfrozen at T
	auto unfrozen = [&storage](double T) { return ARX::RHO_W * storage.Thetal_pl(plIce(T), T); };
	auto residual = [&](double x) { return x - std::max(0.0, m - unfrozen(temperature(x))); };

	// Bracket: the ice density at which T reaches just below the freezing
	// point, and the one at which it would fall to 170 K.
	const double T1 = 273.1499999999;
	const double T_LOW = 170;
	double xMax = ((ARX::C_WATER * m + rhoC) * T1 - U) / (ARX::C_WATER * T1 - ARX::C_ICE * T1 + ARX::H_FREEZE);
	double xMin = std::max(0.0, ((ARX::C_WATER * m + rhoC) * T_LOW - U) /
	                                (T_LOW * ARX::C_WATER - T_LOW * ARX::C_ICE + ARX::H_FREEZE));
	double x = std::min(std::max(m_iceDensity[e], xMin), xMax);

	const int WARN_PASS = 20;
	const int MAX_PASSES = 200;
	for (int k = 1; k < MAX_PASSES; ++k) {
		++GLOBAL_ITERATIONS;
		if (GLOBAL_ITERATIONS % 1000000 == 0)
			ARX::ARX_Message(ARX::FormatString("  Total ICE-Decomposition Iterations = %1.").arg(GLOBAL_ITERATIONS),
			                 ARX::MSG_WARNING, nullptr, -1);
		if (k == WARN_PASS)
			ARX::RepeatedMessages::give("Convergence warning in ICE algorithm in element #%1.", ARX::MSG_WARNING,
			                            nullptr, -1, [e](ARX::FormatString& text) { text.arg(e); });

		const double T = temperature(x);
		if (T < T_LOW) {
			// far too much ice: step back towards less of it
			x = std::min(xMax, x + 1);
			if (x > m)
				throw ARX::Exception("Cannot compute valid rho_ice without dropping into invalid temperature range.",
				                     FUNC_ID);
			xMin = x;
			continue;
		}
		if (T >= T_FREEZE)
			throw ARX::Exception(
			    "Cannot compute valid rho_ice without dropping into invalid temperature range (T>=273.15).", FUNC_ID);

		const double liquid = unfrozen(T);
		if (m < liquid) {
			// all water may stay liquid at this temperature: less ice
			if (x < xMax) {
				if (x < 1e-8) {
					m_iceDensity[e] = 0;
					return 0;
				}
				xMax = x;
			}
			x = 0.7 * xMin + 0.3 * xMax;
			continue;
		}

		const double R = x - std::max(0.0, m - liquid);
		if (R < 0)
			xMin = std::max(x, xMin);
		else
			xMax = std::min(x, xMax);
		const double delta = x < 1e-10 ? 1e-10 : -1e-10;
		const double dx = -R * delta / (residual(x + delta) - R);
		if (std::fabs(dx) < 1e-8 || std::fabs(xMin - xMax) < 1e-8) {
			if (x < 1e-8)
				m_iceDensity[e] = 0;
			else {
				m_T[e] = temperature(x);
				m_iceDensity[e] = x;
			}
			return 0;
		}
		// Newton, kept inside the bracket
		const double xNew = x + dx;
		if (xNew < xMin)
			x = 0.4 * x + 0.6 * xMin;
		else if (xNew > xMax)
			x = 0.4 * x + 0.6 * xMax;
		else
			x = xNew;
	}
	ARX::RepeatedMessages::give("No convergence", ARX::MSG_ERROR, nullptr, -1);
	return 1;
}

void ZorivanCvodeSolver::calculateBoundaryFluxHM(const ZORIVAN::ZorSide& side, const ZORIVAN::ZorElement& element,
                                                 const ZORIVAN::ZorBoundaryCond& bc) {
	switch (bc.m_type) {
	case ZORIVAN::ZorBoundaryCond::ROOM: boundaryFluxRoomInterface(bc, side, element); break;
	default:
		// each of the two acts on its own types and ignores the other's
		calculateBoundaryFluxH(side, element, bc);
		calculateBoundaryFluxM(side, element, bc);
	}
}

void ZorivanCvodeSolver::calculateFieldFluxHM(const ZORIVAN::ZorSide& side) {
	std::vector<double>& heat = m_heatFluxes[side.number];
	std::vector<double>& moisture = m_moistureFluxes[side.number];
	std::fill(heat.begin(), heat.end(), 0.0);
	std::fill(moisture.begin(), moisture.end(), 0.0);
	// the energy flux carries the enthalpy of the moisture flows
	fieldFluxMoisture(side);
	fieldFluxEnergy(side);
}

void ZorivanCvodeSolver::calculateSourcesHM(unsigned int e, const ZORIVAN::ZorFieldCond& fc) {
	calculateSourcesH(e, fc);
	calculateSourcesM(e, fc);
}

} // namespace ZORIVAN_SOLVER_LIB

// Fluxes across the boundary sides of the construction.
//
// A boundary side has one element; its boundary conditions prescribe the
// exchange with the surroundings. Each operation forms a flux density q that
// is positive into the element and stores q*A under the side convention
// (positive from the side's first to its second element): q is negated when
// the element is the side's first element, i.e. when the boundary lies beyond
// the element's right or bottom face. Operations assign their components, so
// of two conditions of one type on a side the later one counts.
//
// Climate values come from the caches of the climate conditions, which the
// right-hand side brings up to date before any flux; the failure texts are
// built only when a failure is thrown.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/RepeatedMessages.h"
#include "arx/math.h"
#include "arx/physics.h"
#include "mm/MM_Material.h"
#include "model/conditions/ClimateLinks.h"
#include "model/conditions/ConditionRequirements.h"
#include "model/basics/KeywordList.h"
#include "model/conditions/SolarGeometry.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/basics/ZorElement.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/basics/ZorSide.h"
#include "model/conditions/ZorWallData.h"
#include "solver/FluxUtils.h"
#include "solver/RoomRecord.h"
#include "solver/ZorivanCvodeSolver.h"

using ZORIVAN::KeywordList;
using ZORIVAN::ZorBoundaryCond;
using ZORIVAN::ZorClimateCond;
using ZORIVAN::ZorElement;
using ZORIVAN::ZorSide;
using ZORIVAN::ZorWallData;

namespace ZORIVAN_SOLVER_LIB {

namespace {

/// Heat transfer coefficient that pins the surface to a prescribed temperature [W/m2K].
const double SURFACE_VALUE_COEFFICIENT = 10000;
/// Vapour permeability of still air at 20 C [s]: the permeance of a coating is
/// this over its sd-value.
const double DELTA_AIR = ARX::DV_AIR / (293.15 * ARX::R_VAPOR);
/// Gravity of the hydrostatic water pressure [m/s2].
const double GRAVITY_WATER_HEAD = 9.80665;
/// Ramp [s] over which a water contact is switched on smoothly.
const double WATER_CONTACT_RAMP = 2;

/// -1 when the element is the side's first element (the outside lies beyond
/// its right or bottom face), else +1: turns a density into the element into
/// a side flux.
inline double sideSign(const ZorSide& side, const ZorElement& element) {
	return side.firstElement == &element ? -1.0 : 1.0;
}

inline bool hasFlag(const ZorElement& element, unsigned int flag) {
	return (element.material->m_identification.m_flags & flag) != 0;
}

/// Wind speed of the condition, negative values clipped to 0 with a warning.
double windVelocity(const ZorBoundaryCond& bc, const char* location) {
	double v = climateValue(bc, ZorClimateCond::CC_WINDVEL, location);
	if (v < 0) {
		// a climate value, met again at every evaluation of its period
		ARX::RepeatedMessages::give("Wind velocity < 0 m/s. Value is clipped to 0.", ARX::MSG_WARNING, location,
		                            3);
		v = 0;
	}
	return v;
}

/// The wall definition of the condition; missing_wd when it has none.
inline const ZorWallData* requiredWallData(const ZorBoundaryCond& bc, const char* location) {
	if (bc.m_wallData == nullptr)
		missing_wd(bc, location);
	return bc.m_wallData;
}

/// Standard runtime failure of an unsupported kind: prefix, name, "'!".
[[noreturn]] void invalidKind(const char* prefix, const ZorBoundaryCond& bc) {
	throw std::runtime_error(std::string(prefix) + bc.m_name + "'!");
}

/// Sum of the liquid conductivities [s] at saturation and at the surface water
/// content thetaE: twice the mean conductivity of the layer between a wetted
/// surface and the element's centre. Throws when the material has no Kl(Thetal).
double wettedSurfaceConductivity(const MM::Material& mat, double thetaE, const char* location) {
	const MM::MoistureTransport& transport = mat.m_moistureTransport[MM::MD_U];
	if (transport.m_functions[MM::MoistureTransport::F_lgKl].size() == 0)
		throw ARX::Exception("Kl(Thetal) function not available!", location);
	const double thetaEff = mat.m_paraStorage[MM::Material::MP_THETA_EFF].value;
	return transport.Kl_Thetal(thetaEff) + transport.Kl_Thetal(thetaE);
}

/// ARX::Exception "Invalid kind type for <what> boundary condition '<name>'."
/// at location: the moisture operations' failure for an unsupported kind.
[[noreturn]] void unsupportedKind(const char* what, const ZorBoundaryCond& bc, const char* location) {
	throw ARX::Exception(
	    ARX::FormatString(std::string("Invalid kind type for ") + what + " boundary condition '%1'.").arg(bc.m_name),
	    location);
}

/// Moves t [s] back into the year by at most one year.
inline double wrapIntoYear(double t) {
	const double year = ARX::SECONDS_PER_YEAR;
	if (t < 0)
		t += year;
	else if (t > year)
		t -= year;
	return t;
}

/// Fractional, 0-based day of the year of t [s].
inline double dayOfYear(double t) {
	return t / ARX::SECONDS_PER_DAY - std::floor(t / ARX::SECONDS_PER_YEAR) * 365;
}

} // namespace

// --- shared helpers ------------------------------------------------------------

const ZorElement* neighbor(const ZorSide& side, const ZorElement& element) {
	if (&side == element.sideLeft)
		return element.sideRight ? element.sideRight->secondElement : nullptr;
	if (&side == element.sideRight)
		return element.sideLeft ? element.sideLeft->firstElement : nullptr;
	if (&side == element.sideTop)
		return element.sideBottom ? element.sideBottom->secondElement : nullptr;
	if (&side == element.sideBottom)
		return element.sideTop ? element.sideTop->firstElement : nullptr;
	return nullptr;
}

void missing_cc(ZorClimateCond::condition_t quantity, const ZorBoundaryCond& bc, const char* location) {
	throw ARX::Exception(ZORIVAN::missing_climate_text(
	                         "boundary condition", bc.m_name,
	                         KeywordList::Description("ZorBoundaryCond::condition_t", bc.m_type),
	                         KeywordList::Description("ZorClimateCond::condition_t", quantity)),
	                     location);
}

void missing_wd(const ZorBoundaryCond& bc, const char* location) {
	throw ARX::Exception(ZORIVAN::missing_walldata_text(bc), location);
}

void missing_cc(ZorClimateCond::condition_t quantity, const ZORIVAN::ZorFieldCond& fc, const char* location) {
	throw ARX::Exception(ZORIVAN::missing_climate_text(
	                         "in field condition", fc.m_name,
	                         KeywordList::Description("ZorFieldCond::condition_t", fc.m_type),
	                         KeywordList::Description("ZorClimateCond::condition_t", quantity)),
	                     location);
}

void missing_rfc(const ZORIVAN::ZorFieldCond& fc, const char* location) {
	throw ARX::Exception(
	    ARX::FormatString(
	        "Error in field condition '%1' with type '%2'.\nRemote field condition needs to be specified!")
	        .arg(fc.m_name)
	        .arg(KeywordList::Description("ZorFieldCond::condition_t", fc.m_type)),
	    location);
}

// --- heat and radiation ------------------------------------------------------

void ZorivanCvodeSolver::boundaryFluxHeatConduction(const ZorBoundaryCond& bc, const ZorSide& side,
                                                    const ZorElement& element) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::boundaryFluxHeatConduction]";
	const double sign = sideSign(side, element);
	double& flux = m_heatFluxes[side.number][1];
	const double Ts = extrapolateBCQuantity(side, element, m_T);
	double q = 0;
	switch (bc.m_kind) {
	case ZorBoundaryCond::SURFVAL:
		q = (climateValue(bc, ZorClimateCond::CC_TEMPER, FUNC_ID) - Ts) * SURFACE_VALUE_COEFFICIENT;
		break;
	case ZorBoundaryCond::IMPFLUX:
		q = climateValue(bc, ZorClimateCond::CC_HEATFLUXDENS, FUNC_ID);
		break;
	case ZorBoundaryCond::EXCHANGE:
		q = (climateValue(bc, ZorClimateCond::CC_TEMPER, FUNC_ID) - Ts) *
		    bc.m_para[ZorBoundaryCond::EXCOEFF].value;
		break;
	case ZorBoundaryCond::EXCHANGE_VEL: {
		const double Ta = climateValue(bc, ZorClimateCond::CC_TEMPER, FUNC_ID);
		const double v = windVelocity(bc, FUNC_ID);
		double alpha = bc.m_para[ZorBoundaryCond::EXCOEFF].value;
		const double slope = bc.m_para[ZorBoundaryCond::EXCH_SLOPE].value;
		if (slope > 0)
			alpha = exchangeCoefficient(alpha, slope, bc.m_para[ZorBoundaryCond::EXCH_EXP].value, v);
		q = (Ta - Ts) * alpha;
		break;
	}
	case ZorBoundaryCond::HEATPIPE: {
		// The pipe's share of this element is already a flow [W].
		const auto it = bc.m_hpAngleRatio.find(static_cast<unsigned int>(element.number));
		if (it == bc.m_hpAngleRatio.end())
			invalidKind(
			    "[ZorivanCvodeSolver::boundaryFluxHeatConduction]  angle ration map in heat pipemodel in "
			    "boundary condition '",
			    bc);
		// The side takes its share r_e / R of the pipe's heat flow, and
		// exchanges with the ring's share-weighted mean, which nets to zero
		// over the ring: the wall gains exactly what the pipe gives.
		const double r = it->second;
		const double share = bc.m_hpShareSum > 0 ? r / bc.m_hpShareSum : 0;
		const double flow = bc.m_para[ZorBoundaryCond::HP_TRANSFER].value * r *
		                        bc.m_para[ZorBoundaryCond::HP_LENGTH].value * (bc.m_hpSideMeanTemp - Ts) +
		                    share * bc.m_hpHeatFlow;
		flux = sign * flow;
		return;
	}
	default:
		invalidKind(
		    "[ZorivanCvodeSolver::boundaryFluxHeatConduction]  Invalid kind type of the boundary condition '",
		    bc);
	}
	flux = sign * q * side.area;
}

double ZorivanCvodeSolver::calculateGlobalRad(const ZorBoundaryCond& bc) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::calculateGlobalRad]";
	const double Idir = climateValue(bc, ZorClimateCond::CC_DIRRAD, FUNC_ID);
	const double Idif = climateValue(bc, ZorClimateCond::CC_DIFRAD, FUNC_ID);
	const ZorWallData* wall = requiredWallData(bc, FUNC_ID);
	const double beta = wall->para[ZorWallData::INCLINATION].value;
	if (beta == 0)
		return Idir + Idif;

	// Climate data run on local clock time; the sun on solar time. The shift
	// is the longitude's distance from the zone meridian (4 min per degree)
	// plus the equation of time.
	const double tc = m_t + m_climateTimeOffset;
	double t = tc;
	const ARX::Parameter& longitude = wall->para[ZorWallData::LONGITUDE];
	const ARX::Parameter& timezone = wall->para[ZorWallData::TIMEZONE];
	if (!longitude.name.empty() && !timezone.name.empty()) {
		const int h = static_cast<int>(timezone.value / 3600);
		double e = 15.0 * h - longitude.value / ARX::DEG2RAD;
		if (h == 12 || h == -12) {
			// zones at the date line: take the meridian on the site's side
			if (e >= 345)
				e -= 360;
			else if (e <= -345)
				e += 360;
		}
		t = wrapIntoYear(tc - 240 * e);
		const double B = (dayOfYear(t) - 81) * 2 * ARX::PI / 365;
		const double equationOfTime =
		    9.87 * std::sin(2 * B) - 7.53 * std::cos(B) - 1.5 * std::sin(B); // [min]
		t = wrapIntoYear(t + 60 * equationOfTime);
	}
	const double F = ZORIVAN::f_DirRadfact(beta, wall->para[ZorWallData::ORIENTATION].value,
	                                       wall->para[ZorWallData::LATITUDE].value, dayOfYear(t));
	const double s = std::sin(beta / 2);
	const double c = std::cos(beta / 2);
	return F * Idir + bc.m_para[ZorBoundaryCond::GRDREFLE].value * (Idir + Idif) * s * s + Idif * c * c;
}

void ZorivanCvodeSolver::boundaryFluxShWRad(const ZorBoundaryCond& bc, const ZorSide& side,
                                            const ZorElement& element) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::boundaryFluxShWRad]";
	double& flux = m_heatFluxes[side.number][2];
	const double absorption = bc.m_para[ZorBoundaryCond::SURABSOR].value;
	double q = 0;
	switch (bc.m_kind) {
	case ZorBoundaryCond::SUNRADM:
		if (absorption == 0) {
			flux = 0;
			return;
		}
		q = absorption * calculateGlobalRad(bc);
		break;
	case ZorBoundaryCond::IMPFLUX:
		if (absorption == 0) {
			flux = 0;
			return;
		}
		q = absorption * climateValue(bc, ZorClimateCond::CC_SHWRAD, FUNC_ID);
		break;
	case ZorBoundaryCond::SOLARCOLL: {
		// collector efficiency eta0 - k0 dT/G - k1 dT^2/G, as a density
		const double Ta = climateValue(bc, ZorClimateCond::CC_TEMPER, FUNC_ID);
		const double G = calculateGlobalRad(bc);
		const double dT = extrapolateBCQuantity(side, element, m_T) - Ta;
		q = bc.m_para[ZorBoundaryCond::SOLAR_ETA0].value * G -
		    (bc.m_para[ZorBoundaryCond::SOLAR_K0].value * dT +
		     bc.m_para[ZorBoundaryCond::SOLAR_K1].value * dT * dT);
		break;
	}
	default:
		invalidKind("[ZorivanCvodeSolver::boundaryFluxShWRad]  Invalid kind type of the boundary condition '",
		            bc);
	}
	flux = sideSign(side, element) * q * side.area;
}

void ZorivanCvodeSolver::boundaryFluxLoWRad(const ZorBoundaryCond& bc, const ZorSide& side,
                                            const ZorElement& element) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::boundaryFluxLoWRad]";
	double& flux = m_heatFluxes[side.number][3];
	const double eps = bc.m_para[ZorBoundaryCond::SUREMISS].value;
	if (eps == 0) {
		flux = 0;
		return;
	}
	double q = 0;
	if (bc.m_kind == ZorBoundaryCond::IMPFLUX) {
		q = eps * climateValue(bc, ZorClimateCond::CC_LOWRAD, FUNC_ID);
	}
	else {
		const ZorWallData* wall = requiredWallData(bc, FUNC_ID);
		// view factors of sky and ground for the tilted surface; the surface
		// and the ground exchange as two parallel grey planes
		const double beta = wall->para[ZorWallData::INCLINATION].value;
		const double s2 = std::sin(beta / 2) * std::sin(beta / 2);
		const double c2 = std::cos(beta / 2) * std::cos(beta / 2);
		const double skyFactor = eps * c2;
		const double groundEmiss = bc.m_para[ZorBoundaryCond::GRDEMISS].value;
		const double groundFactor = s2 * (groundEmiss > 0 ? 1 / (1 / eps + 1 / groundEmiss - 1) : 0);
		const bool ground = bc.m_flags.test(ZorBoundaryCond::INCLUDE_GROUND);
		const double Ts = extrapolateBCQuantity(side, element, m_T);
		const double Ts4 = Ts * Ts * Ts * Ts;
		switch (bc.m_kind) {
		case ZorBoundaryCond::LRADCOMP: {
			const double Esky = std::fabs(climateValue(bc, ZorClimateCond::CC_SKYEMISS, FUNC_ID));
			q = (Esky - ARX::BOLTZMANN * Ts4) * skyFactor;
			if (ground) {
				const double Egr = std::fabs(climateValue(bc, ZorClimateCond::CC_GRNDEMISS, FUNC_ID));
				q += (Egr - ARX::BOLTZMANN * Ts4) * groundFactor;
			}
			break;
		}
		case ZorBoundaryCond::BOLTZMAN: {
			double skyEmiss = 1;
			double cloudFactor = 1;
			if (bc.m_flags.test(ZorBoundaryCond::INCLUDE_RH_CLOUD)) {
				// clear-sky emissivity from the vapour pressure near the
				// ground, raised by the cloud cover
				const double Ta = climateValue(bc, ZorClimateCond::CC_TEMPER, FUNC_ID);
				const double pv = ARX::f_psat(Ta) * climateValue(bc, ZorClimateCond::CC_RELHUM, FUNC_ID);
				skyEmiss = 0.82 - 0.25 * ARX::f_pow10(-7.5006e-4 * pv);
				const double c = climateValue(bc, ZorClimateCond::CC_CLOUDCOV, FUNC_ID);
				cloudFactor = 1 + 0.2 * c * c;
			}
			const double Tsky = climateValue(bc, ZorClimateCond::CC_SKYTEMP, FUNC_ID);
			q = (skyEmiss * Tsky * Tsky * Tsky * Tsky * cloudFactor - Ts4) * skyFactor * ARX::BOLTZMANN;
			if (ground) {
				const double Tgr = climateValue(bc, ZorClimateCond::CC_GRNDTEMP, FUNC_ID);
				q += (Tgr * Tgr * Tgr * Tgr - Ts4) * ARX::BOLTZMANN * groundFactor;
			}
			break;
		}
		default:
			invalidKind(
			    "[ZorivanCvodeSolver::boundaryFluxLoWRad]  Invalid kind type of the boundary condition '",
			    bc);
		}
	}
	flux = sideSign(side, element) * q * side.area;
}

// --- moisture, rain, water contact ------------------------------------------

void ZorivanCvodeSolver::boundaryFluxVapourDiffusion(const ZorBoundaryCond& bc, const ZorSide& side,
                                                     const ZorElement& element) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::boundaryFluxVapourDiffusion]";
	if (hasFlag(element, MM::MaterialIdentification::VAPOR_TIGHT))
		return;
	const double Ta = climateValue(bc, ZorClimateCond::CC_TEMPER, FUNC_ID);
	const ZorClimateCond* vapPress = bc.m_ccPtr[ZorClimateCond::CC_VAPPRESS];
	const ZorClimateCond* relHum = bc.m_ccPtr[ZorClimateCond::CC_RELHUM];
	double pva;
	if (vapPress != nullptr && relHum != nullptr)
		throw ARX::Exception(
		    ARX::FormatString(
		        "Vapor pressure and relative humidity simultaneously assigned in boundary condition '%1'.")
		        .arg(bc.m_name),
		    FUNC_ID);
	if (vapPress != nullptr)
		pva = vapPress->m_currentValue;
	else
		pva = ARX::f_psat(Ta) * climateValue(bc, ZorClimateCond::CC_RELHUM, FUNC_ID);

	double beta = bc.m_para[ZorBoundaryCond::EXCOEFF].value;
	switch (bc.m_kind) {
	case ZorBoundaryCond::EXCHANGE:
	case ZorBoundaryCond::EXCHANGE_VEL:
		if (beta <= 0)
			throw ARX::Exception(
			    ARX::FormatString("Invalid beta value (=%1) for vapor diffusion boundary condition.")
			        .arg(beta),
			    FUNC_ID);
		if (bc.m_kind == ZorBoundaryCond::EXCHANGE_VEL) {
			const double v = windVelocity(bc, FUNC_ID);
			const double slope = bc.m_para[ZorBoundaryCond::EXCH_SLOPE].value;
			if (slope < 0)
				throw ARX::Exception(
				    ARX::FormatString("Invalid beta slope (=%1) for vapor diffusion boundary condition.")
				        .arg(slope),
				    FUNC_ID);
			if (slope > 0)
				beta = exchangeCoefficient(beta, slope, bc.m_para[ZorBoundaryCond::EXCH_EXP].value, v);
		}
		break;
	default:
		unsupportedKind("vapour diffusion", bc, FUNC_ID);
	}
	// a coating adds its air-layer resistance in series
	const ARX::Parameter& sd = bc.m_para[ZorBoundaryCond::SD_VALUE];
	if (!sd.name.empty())
		beta = 1 / (sd.value / DELTA_AIR + 1 / beta);

	const double Te = extrapolateBCQuantity(side, element, m_T);
	const double g = (pva - extrapolateBCQuantity(side, element, m_pv)) * beta;
	const double h = (g > 0 ? vapourEnthalpy(Ta) : vapourEnthalpy(Te)) * g;
	const double sa = sideSign(side, element) * side.area;
	m_moistureFluxes[side.number][1] = sa * g;
	m_heatFluxes[side.number][4] = sa * h;
}

void ZorivanCvodeSolver::boundaryFluxRain(const ZorBoundaryCond& bc, const ZorSide& side,
                                          const ZorElement& element) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::boundaryFluxRain]";
	std::vector<double>& moisture = m_moistureFluxes[side.number];
	std::vector<double>& heat = m_heatFluxes[side.number];
	std::vector<double>& rain = m_rainFluxes[side.number];
	moisture[3] = 0;
	heat[8] = 0;
	heat[9] = 0;
	rain[5] = 0;
	rain[6] = 0;

	const double Ta = climateValue(bc, ZorClimateCond::CC_TEMPER, FUNC_ID);
	if (Ta <= bc.m_para[ZorBoundaryCond::MINRTEMP].value)
		return; // snow, not rain

	double r = 0;
	switch (bc.m_kind) {
	case ZorBoundaryCond::IMPFLUX:
		r = climateValue(bc, ZorClimateCond::CC_NORRAIN, FUNC_ID);
		break;
	case ZorBoundaryCond::STDRAIN: {
		const double Rh = climateValue(bc, ZorClimateCond::CC_HORRAIN, FUNC_ID);
		const double v = climateValue(bc, ZorClimateCond::CC_WINDVEL, FUNC_ID);
		const double windDir = climateValue(bc, ZorClimateCond::CC_WINDDIR, FUNC_ID);
		const ZorWallData* wall = requiredWallData(bc, FUNC_ID);
		if (wall->para[ZorWallData::INCLINATION].value < ARX::PI / 4) {
			r = Rh; // a roof takes the rain as it falls
			break;
		}
		if (Rh <= 1e-10 || v <= 1e-10)
			return;
		// Driving rain on a wall: the share of the horizontal rain that the
		// wind carries onto the facade, from the drop-size distribution of
		// the rain intensity [mm/h] and the wind speed. Only wind against
		// the facade drives rain onto it.
		double delta = std::fabs(wall->para[ZorWallData::ORIENTATION].value - windDir);
		if (delta > ARX::PI)
			delta = 2 * ARX::PI - delta;
		double k = 0;
		if (delta < ARX::PI / 2) {
			const double intensity = 3600 * Rh;
			const double x = -12 / (5 * v * std::pow(intensity, 0.25));
			if (x >= -700)
				k = std::cos(delta) / std::sqrt(1 + 1142 * std::sqrt(intensity) / (v * v * v * v)) *
				    std::exp(x);
		}
		r = k * Rh;
		break;
	}
	default:
		unsupportedKind("wind driven rain", bc, FUNC_ID);
	}
	if (r <= bc.m_para[ZorBoundaryCond::MINRFLUX].value || r <= 0)
		return;
	const double arriving = r * bc.m_para[ZorBoundaryCond::EXPCOEFF].value;

	// The surface takes up at most what its liquid transport can carry away
	// from a saturated surface; the rest runs off.
	double absorbed = 0;
	double runOff = arriving;
	const MM::Material& mat = *element.material;
	if (!hasFlag(element, MM::MaterialIdentification::WATER_TIGHT)) {
		const MM::MoistureTransport& transport = mat.m_moistureTransport[MM::MD_U];
		const double thetaEff = mat.m_paraStorage[MM::Material::MP_THETA_EFF].value;
		const double thetaE = extrapolateBCQuantity(side, element, m_thetaL);
		double dPsi;
		if (m_init.m_useKirchhoff) {
			dPsi = transport.Psi_Thetal(thetaEff) - transport.Psi_Thetal(thetaE);
		}
		else {
			dPsi = -extrapolateBCQuantity(side, element, m_pc) *
			       (0.5 * wettedSurfaceConductivity(mat, thetaE, FUNC_ID));
		}
		const double capacity = std::max(0.0, 2 * dPsi * side.invDistance);
		if (arriving <= capacity) {
			absorbed = arriving;
			runOff = 0;
		}
		else {
			absorbed = capacity;
			runOff = arriving - capacity;
		}
	}
	// falling drops cool towards the wet-bulb temperature: the drier the air,
	// the colder the rain
	const double phi = climateValue(bc, ZorClimateCond::CC_RELHUM, FUNC_ID);
	const double Train = (Ta - 163.35) * std::pow(phi, 0.1247) + 163.35;
	const double Te = extrapolateBCQuantity(side, element, m_T);

	const double A = side.area;
	const double sa = sideSign(side, element) * A;
	rain[5] = arriving * A;
	rain[6] = runOff * A;
	moisture[3] = sa * absorbed;
	heat[8] = sa * ARX::C_WATER * absorbed * Train;
	heat[9] = sa * ARX::C_WATER * runOff * (Train - Te);
}

void ZorivanCvodeSolver::boundaryFluxWaterContact(const ZorBoundaryCond& bc, const ZorSide& side,
                                                  const ZorElement& element) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::boundaryFluxWaterContact]";
	if (hasFlag(element, MM::MaterialIdentification::WATER_TIGHT))
		return;
	const double Ta = climateValue(bc, ZorClimateCond::CC_TEMPER, FUNC_ID);
	const double Te = extrapolateBCQuantity(side, element, m_T);
	double g = 0;
	switch (bc.m_kind) {
	case ZorBoundaryCond::IMPFLUX:
		g = climateValue(bc, ZorClimateCond::CC_WATFLUXDENS, FUNC_ID);
		break;
	case ZorBoundaryCond::SURFVAL:
	case ZorBoundaryCond::HYDROSTATIC: {
		const double head = climateValue(bc, ZorClimateCond::CC_PREHEAD, FUNC_ID);
		const double rhoG = ARX::RHO_W * GRAVITY_WATER_HEAD;
		double p = rhoG * head;
		if (bc.m_kind == ZorBoundaryCond::HYDROSTATIC) {
			// water table given from the bottom of the grid
			p -= rhoG * element.yCenter;
			if (p < 0)
				return;
		}
		const MM::Material& mat = *element.material;
		const MM::MoistureTransport& transport = mat.m_moistureTransport[MM::MD_U];
		const double f = side.invDistance;
		if (!m_init.m_useKirchhoff) {
			const double thetaE = extrapolateBCQuantity(side, element, m_thetaL);
			g = (p - extrapolateBCQuantity(side, element, m_pc)) *
			    wettedSurfaceConductivity(mat, thetaE, FUNC_ID) * f;
		}
		else {
			const double thetaP = mat.m_moistureStorage.Thetal_pl(p, Te);
			g = 2 *
			    (transport.Psi_Thetal(thetaP) - extrapolateBCQuantity(side, element, m_kirchhoffPotential)) *
			    f;
		}
		// A sudden full contact would hit the integrator with a step in the
		// flux. The step time lags the evaluation time, so it may still lie
		// before the start while the condition already acts: no flow yet then
		// (the smooth step is an unclamped cubic and would grow without bound).
		const double sinceStart = std::max(0.0, m_t - bc.m_startTime.value);
		if (sinceStart < WATER_CONTACT_RAMP)
			g *= ARX::scale(sinceStart / WATER_CONTACT_RAMP);
		break;
	}
	default:
		unsupportedKind("water contact", bc, FUNC_ID);
	}
	const double h = ARX::C_WATER * (g > 0 ? Ta : Te) * g;
	const double sa = sideSign(side, element) * side.area;
	m_moistureFluxes[side.number][3] = sa * g;
	m_heatFluxes[side.number][8] = sa * h;
}

// --- air, pollutant, room ----------------------------------------------------

void ZorivanCvodeSolver::boundaryFluxAirInfiltration(const ZorBoundaryCond& bc, const ZorSide& side,
                                                     const ZorElement& element) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::boundaryFluxAirInfiltration]";
	if (hasFlag(element, MM::MaterialIdentification::AIR_TIGHT))
		return;
	// The flow itself comes from the air model in the side convention; here
	// only the state of the air it carries is chosen.
	const double F = m_sideAirFlux[side.number];
	const bool inflow = side.firstElement == &element ? F < 0 : F > 0;
	const double pa = climateValue(bc, ZorClimateCond::CC_GASPRESS, FUNC_ID);
	const unsigned int e = static_cast<unsigned int>(element.number);
	const bool energy = (m_balanceEquationId & ID_ENERGY) != 0;

	if (energy) {
		const double T = inflow ? climateValue(bc, ZorClimateCond::CC_TEMPER, FUNC_ID) : m_T[e];
		m_heatFluxes[side.number][7] = ARX::C_AIR * T * F;
	}
	if (m_balanceEquationId & ID_MOISTURE) {
		double g;
		double T;
		if (inflow) {
			const ZorClimateCond* relHum = bc.m_ccPtr[ZorClimateCond::CC_RELHUM];
			const ZorClimateCond* vapPress = bc.m_ccPtr[ZorClimateCond::CC_VAPPRESS];
			if (relHum == nullptr && vapPress == nullptr)
				missing_cc(ZorClimateCond::CC_RELHUM, bc, FUNC_ID);
			T = (relHum != nullptr || energy) ? climateValue(bc, ZorClimateCond::CC_TEMPER, FUNC_ID) : 0;
			const double pv =
			    relHum != nullptr ? ARX::f_psat(T) * relHum->m_currentValue : vapPress->m_currentValue;
			g = pv / ARX::R_VAPOR * ARX::R_AIR / pa * F;
		}
		else {
			T = m_T[e];
			g = m_pv[e] / ARX::R_VAPOR * ARX::R_AIR / m_pGas[e] * F;
		}
		m_moistureFluxes[side.number][2] = g;
		if (energy)
			m_heatFluxes[side.number][5] = g * vapourEnthalpy(T);
	}
	if (m_balanceEquationId & ID_POLLUTANT) {
		// pollutant mass per air mass, carried with the air
		if (inflow) {
			const double rhoVOC = climateValue(bc, ZorClimateCond::CC_VOCDENSG, FUNC_ID);
			const double Ta = climateValue(bc, ZorClimateCond::CC_TEMPER, FUNC_ID);
			m_vocFluxes[side.number][2] = rhoVOC / (pa / (ARX::R_AIR * Ta)) * F;
		}
		else {
			m_vocFluxes[side.number][2] = m_vocConcentration[e] / (m_pGas[e] / (ARX::R_AIR * m_T[e])) * F;
		}
	}
}

void ZorivanCvodeSolver::boundaryFluxVOCDiffusion(const ZorBoundaryCond& bc, const ZorSide& side,
                                                  const ZorElement& element) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::boundaryFluxVOCDiffusion]";
	if (bc.m_kind != ZorBoundaryCond::EXCHANGE)
		invalidKind(
		    "[ZorivanCvodeSolver::boundaryFluxVOCDiffusion]  Invalid kind type for VOC diffusion boundary "
		    "condition '",
		    bc);
	const double rhoA = climateValue(bc, ZorClimateCond::CC_VOCDENSG, FUNC_ID);
	const double g = (rhoA - extrapolateBCQuantity(side, element, m_vocConcentration)) *
	                 bc.m_para[ZorBoundaryCond::EXCOEFF].value;
	m_vocFluxes[side.number][1] = sideSign(side, element) * g * side.area;
}

void ZorivanCvodeSolver::boundaryFluxRoomInterface(const ZorBoundaryCond& bc, const ZorSide& side,
                                                   const ZorElement& element) {
	if (bc.m_roomInterface == nullptr)
		return;
	const RoomRecord& room = *static_cast<const RoomRecord*>(bc.m_roomInterface);
	if (room.mode != 0)
		return;
	const double Te = extrapolateBCQuantity(side, element, m_T);
	const double sa = sideSign(side, element) * side.area;
	const double q = (room.temperature - Te) * room.alpha;
	const double g = room.beta * (ARX::f_psat(room.temperature) * room.relHum -
	                              extrapolateBCQuantity(side, element, m_pv));
	m_heatFluxes[side.number][1] = sa * q;
	m_moistureFluxes[side.number][1] = sa * g;
	m_heatFluxes[side.number][4] = sa * vapourEnthalpy(g > 0 ? room.temperature : Te) * g;
	m_vocFluxes[side.number][1] =
	    sa * (room.vocConcentration - extrapolateBCQuantity(side, element, m_vocConcentration)) *
	    room.betaVOC;
}

} // namespace ZORIVAN_SOLVER_LIB

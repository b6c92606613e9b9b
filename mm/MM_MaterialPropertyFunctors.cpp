/*
 * Evaluates single moisture, heat and air properties of a prepared material at one variable. Each
 * functor is a small object built once from a Material pointer and then called for many sample
 * points. Anonymous helpers read the identification flags and pick the U-direction transport and
 * the storage; the tight, air-tight and AIR flags short-circuit many results to 0 or to
 * vapour-based formulas. Several functors are built from others: the vapour functors take relative
 * humidity from an RHFromThetal member, MewFromRH turns RH back into water content, KlFrompC
 * chains ThetalFrompC into KlFromThetal, and DpcFromDThetal samples pcFromThetal into a spline
 * whose slope it returns.
 */
#include "mm/MM_MaterialPropertyFunctors.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "arx/Constants.h"
#include "arx/physics.h"

namespace MM {

namespace {

const double T_D = ARX::T_DEFAULT;
/// rho_w R_v T at 293.15 K [Pa]: pl = ln(RH) * RHO_RT (Kelvin relation).
const double RHO_RT = ARX::RHO_W * ARX::R_VAPOR * ARX::T_DEFAULT;

std::uint32_t flags(const Material* m) { return m->m_identification.m_flags; }
bool hasFlag(const Material* m, std::uint32_t flag) { return (flags(m) & flag) != 0; }

/// Neither vapour nor liquid passes: storage-based properties are 0.
bool isTight(const Material* m) {
	// Both flags are needed; with only one of them set, the storage functors still evaluate the
	// retention curve.
	return hasFlag(m, MaterialIdentification::VAPOR_TIGHT) && hasFlag(m, MaterialIdentification::WATER_TIGHT);
}

bool isAir(const Material* m) { return hasFlag(m, MaterialIdentification::AIR); }

/// Largest water content [m3/m3]: for air the liquid equivalent of
/// saturated vapour at 293.15 K, otherwise THETA_EFF.
double thetaMax(const Material* m) {
	if (isAir(m))
		return ARX::f_psat(T_D) / RHO_RT;
	return m->m_paraStorage[Material::MP_THETA_EFF].value;
}

/// Liquid pressure [Pa] of air holding Theta_l as vapour (Kelvin relation),
/// limited to [MIN_PC_T T, -1 Pa].
double plOfAir(double Theta_l, double thetaMaxAir) {
	// Relative humidity grows in proportion to content and is capped at 1; for example Theta_l at
	// half of thetaMaxAir gives RH 0.5 and pl = ln(0.5) * RHO_RT.
	const double RH = Theta_l >= thetaMaxAir ? 1 : Theta_l / thetaMaxAir;
	if (RH < ARX::MIN_RH)
		return ARX::MIN_PC_T * T_D;
	// exp(-1/RHO_RT) is the humidity at which the Kelvin relation gives exactly -1 Pa; from there
	// up to saturation pl stays at -1 Pa, so log10(-pl) never drops below 0.
	if (RH >= std::exp(-1 / RHO_RT))
		return -1;
	return std::log(RH) * RHO_RT;
}

/// Liquid pressure [Pa] over Theta_l: tight 0, air by plOfAir, otherwise
/// the material's retention curve.
double plOfMaterial(const Material* m, double Theta_l, double thetaMaxValue) {
	if (isTight(m))
		return 0;
	if (isAir(m))
		return plOfAir(Theta_l, thetaMaxValue);
	return m->m_moistureStorage.pl_Thetal(Theta_l, T_D, -100);
}

// Every functor evaluates the U direction only, whatever the material's anisotropy.
const MoistureTransport& transport(const Material* m) { return m->m_moistureTransport[MD_U]; }
const MoistureStorage& storage(const Material* m) { return m->m_moistureStorage; }

bool isDiffusivityModel(const Material* m) { return transport(m).m_liquidModel == MoistureTransport::LM_DL; }

/// No liquid transport: air, or a water-tight material.
bool noLiquid(const Material* m) { return isAir(m) || hasFlag(m, MaterialIdentification::WATER_TIGHT); }

} // namespace

bool MaterialFunctorBase::valid() const {
	// A capability word of zero, or one that is negative when read as a signed 32-bit value, makes
	// the functor invalid.
	return m_material != nullptr && static_cast<std::int32_t>(m_material->capabilities()) > 0;
}

// ---- storage ----

RHFromThetal::RHFromThetal(const Material* material)
    : MaterialFunctorBase(material), m_thetaMax(thetaMax(material)) {}

// Ordinary materials use the Kelvin relation RH = exp(pl / RHO_RT), so pl = 0 gives RH 1; air
// skips the retention curve and uses its content as a share of saturation.
double RHFromThetal::operator()(double Theta_l) const {
	if (isTight(m_material))
		return 0;
	if (isAir(m_material))
		return Theta_l < m_thetaMax ? Theta_l / m_thetaMax : 1;
	return std::exp(storage(m_material).pl_Thetal(Theta_l, T_D, -100) / RHO_RT);
}

ThetalFromRH::ThetalFromRH(const Material* material)
    : MaterialFunctorBase(material), m_thetaMax(thetaMax(material)) {}

// RH at or above 1 returns the largest content before any curve is asked. For ordinary materials
// the humidity is turned into pl within the same bounds as plOfAir: below MIN_RH the pressure
// MIN_PC_T * T, near saturation -1 Pa.
double ThetalFromRH::operator()(double RH) const {
	if (isTight(m_material))
		return 0;
	if (RH >= 1)
		return m_thetaMax;
	if (isAir(m_material))
		return RH * m_thetaMax;
	const MoistureStorage& s = storage(m_material);
	if (RH < ARX::MIN_RH)
		return s.Thetal_pl(ARX::MIN_PC_T * T_D, T_D);
	if (RH >= std::exp(-1 / RHO_RT))
		return s.Thetal_pl(-1, T_D);
	return s.Thetal_pl(std::log(RH) * RHO_RT, T_D);
}

pcFromThetal::pcFromThetal(const Material* material, bool capillaryPressure)
    : MaterialFunctorBase(material), m_thetaMax(thetaMax(material)), m_capillaryPressure(capillaryPressure) {}

double pcFromThetal::operator()(double Theta_l) const {
	const double pl = plOfMaterial(m_material, Theta_l, m_thetaMax);
	// Only the sign differs between pl and pC; tight materials give 0 either way.
	return m_capillaryPressure ? -pl : pl;
}

pCFromThetal::pCFromThetal(const Material* material)
    : MaterialFunctorBase(material), m_thetaMax(thetaMax(material)) {}

double pCFromThetal::operator()(double Theta_l) const {
	// Tight materials return here, before plOfMaterial gives a pl of 0, which has no finite
	// logarithm.
	if (isTight(m_material))
		return 0;
	return std::log10(-plOfMaterial(m_material, Theta_l, m_thetaMax));
}

ThetalFrompC::ThetalFrompC(const Material* material)
    : MaterialFunctorBase(material), m_thetaMax(thetaMax(material)) {}

double ThetalFrompC::operator()(double log10pC) const {
	if (isTight(m_material))
		return 0;
	// Inverse of pCFromThetal: log10pC = 3 gives pC = 1000 Pa, that is pl = -1000 Pa; air maps it
	// back through the Kelvin relation to a share of m_thetaMax.
	const double pC = std::pow(10.0, log10pC);
	if (isAir(m_material))
		return std::exp(-pC / RHO_RT) * m_thetaMax;
	return storage(m_material).Thetal_pl(-pC, T_D);
}

DpcFromDThetal::DpcFromDThetal(const Material* material)
    : MaterialFunctorBase(material), m_thetaMax(thetaMax(material)) {
	// sample pl where the material's own tables have points
	const MoistureStorage& s = storage(material);
	std::vector<double> x;
	// Sample contents come from the x values of the inverse curve, else from the water contents (y
	// values) of the sorption table, else for air from 0 to 0.99 in steps of 0.01. With none of
	// these the spline stays empty and operator() gives 0.
	if (s.m_functions[MoistureStorage::F_pC_Theta_l_de].size() != 0)
		x = s.m_functions[MoistureStorage::F_pC_Theta_l_de].m_x;
	else if (s.m_functions[MoistureStorage::F_Theta_l_RH].size() != 0)
		x = s.m_functions[MoistureStorage::F_Theta_l_RH].m_y;
	else if (isAir(material))
		for (int i = 0; i < 100; ++i)
			x.push_back(i * 0.01);
	if (x.empty())
		return;
	// pl, not pC, is tabulated, so the spline's slope is dpl/dTheta_l.
	const pcFromThetal pl(material, false);
	std::vector<double> y;
	y.reserve(x.size());
	for (double xi : x)
		y.push_back(pl(xi));
	m_plFromThetal.setValues(x, y);
}

double DpcFromDThetal::operator()(double Theta_l) const {
	if (isTight(m_material) || m_plFromThetal.size() == 0)
		return 0;
	return m_plFromThetal.slope(Theta_l);
}

// ---- heat ----

double LamdaFromThetal::operator()(double Theta_l) const {
	return m_material->m_thermalTransport[MD_U].lambda(Theta_l, T_D, 0);
}

FunctorRange LamdaFromThetal::xRange() const { return FunctorRange(0, thetaMax(m_material)); }

double LamdaFromT::operator()(double T_C) const {
	return m_material->m_thermalTransport[MD_U].lambda(0, T_C + 273.15, 0);
}

// ---- vapour ----

double KvFromThetal::operator()(double Theta_l) const {
	// Vapor-tight is checked before any evaluation; any exception from the transport model becomes
	// -1, which callers must read as no value.
	if (hasFlag(m_material, MaterialIdentification::VAPOR_TIGHT))
		return 0;
	try {
		return transport(m_material).Kv_Thetal(Theta_l, m_RH(Theta_l));
	}
	catch (...) {
		return -1;
	}
}

FunctorRange KvFromThetal::xRange() const { return FunctorRange(0, thetaMax(m_material)); }

double DvFromThetal::operator()(double Theta_l) const {
	if (hasFlag(m_material, MaterialIdentification::VAPOR_TIGHT))
		return 0;
	try {
		// Diffusivity is permeability times R_v T at 293.15 K.
		return transport(m_material).Kv_Thetal(Theta_l, m_RH(Theta_l)) * ARX::R_VAPOR * T_D;
	}
	catch (...) {
		return -1;
	}
}

FunctorRange DvFromThetal::xRange() const { return FunctorRange(0, thetaMax(m_material)); }

double MewFromRH::operator()(double RH) const {
	if (hasFlag(m_material, MaterialIdentification::VAPOR_TIGHT))
		return 0;
	// RH is first turned into water content so the transport model gets both; the factor is the
	// air diffusivity over the material's vapour diffusivity. Exceptions are not caught here.
	return ARX::DV_AIR / (transport(m_material).Kv_Thetal(m_Thetal(RH), RH) * ARX::R_VAPOR * T_D);
}

// ---- liquid ----

KlFromThetal::KlFromThetal(const Material* material)
    : MaterialFunctorBase(material), m_diffusivityModel(isDiffusivityModel(material)) {}

// Conductivity models answer directly. Diffusivity models need the Kirchhoff potential table:
// without it the result is 0, otherwise Kl comes from Theta_l, pl and Psi together.
double KlFromThetal::operator()(double Theta_l) const {
	if (noLiquid(m_material))
		return 0;
	const MoistureTransport& t = transport(m_material);
	if (!m_diffusivityModel)
		return t.Kl_Thetal(Theta_l);
	const double pl = storage(m_material).pl_Thetal(Theta_l, T_D, -100);
	if (t.m_kirchhoffPotential.size() == 0)
		return 0;
	return t.Kl_Thetal(Theta_l, pl, t.Psi_Thetal(Theta_l), m_material);
}

PsiFromThetal::PsiFromThetal(const Material* material)
    : MaterialFunctorBase(material), m_diffusivityModel(isDiffusivityModel(material)) {}

double PsiFromThetal::operator()(double Theta_l) const {
	const MoistureTransport& t = transport(m_material);
	// 0 for air, for water-tight materials, and when no Kirchhoff table exists.
	if (noLiquid(m_material) || t.m_kirchhoffPotential.size() == 0)
		return 0;
	return t.Psi_Thetal(Theta_l);
}

DlFromThetal::DlFromThetal(const Material* material)
    : MaterialFunctorBase(material), m_diffusivityModel(isDiffusivityModel(material)) {
	const ARX::LinearSpline& inverse = storage(material).m_functions[MoistureStorage::F_pC_Theta_l_de];
	// The spline is built only for a conductivity model of a material that carries liquid and has
	// an inverse curve; otherwise it stays empty.
	if (m_diffusivityModel || noLiquid(material) || inverse.size() == 0)
		return;
	// the inverse curve holds log10 pC: pl = -10^y
	std::vector<double> pl;
	pl.reserve(inverse.m_y.size());
	// For example y = 3 gives pl = -1000 Pa.
	for (double y : inverse.m_y)
		pl.push_back(-std::pow(10.0, y));
	m_plFromThetal.setValues(inverse.m_x, pl);
}

double DlFromThetal::operator()(double Theta_l) const {
	if (noLiquid(m_material))
		return 0;
	const MoistureTransport& t = transport(m_material);
	// A diffusivity model answers directly; otherwise an empty spline gives 0.
	if (m_diffusivityModel)
		return t.Dl_Thetal(Theta_l);
	if (m_plFromThetal.size() == 0)
		return 0;
	// Dl = Kl dpl/dTheta_l / rho_w
	return m_plFromThetal.slope(Theta_l) * t.Kl_Thetal(Theta_l) / ARX::RHO_W;
}

FunctorRange DlFromThetal::xRange() const {
	// Ends at THETA_EFF even for air, unlike the ranges that use thetaMax.
	return FunctorRange(0, m_material->m_paraStorage[Material::MP_THETA_EFF].value);
}

// ---- air ----

double KgFromThetal::operator()(double Theta_l) const {
	// Air-tight materials give 0 without calling the air transport model.
	if (hasFlag(m_material, MaterialIdentification::AIR_TIGHT))
		return 0;
	return m_material->m_airTransport[MD_U].Kg_Thetal(Theta_l);
}

FunctorRange KgFromThetal::xRange() const { return FunctorRange(0, thetaMax(m_material)); }

double KlFrompC::operator()(double log10pC) const {
	if (noLiquid(m_material))
		return 0;
	// Chains the two members, log10pC to Theta_l and then Theta_l to Kl; the noLiquid check above
	// only saves work, since KlFromThetal returns 0 in the same case.
	return m_Kl(m_Thetal(log10pC));
}

} // namespace MM

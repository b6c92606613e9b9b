#include "model/basics/FreezeThaw.h"

#include <cmath>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "mm/MM_Material.h"

namespace ZORIVAN {

double FreezeThaw::m_tLastUpdate = 0;

namespace {

/// The parameter's value [m3/m3] when it is given and positive; a porosity of
/// zero would make every ratio infinite or NaN.
bool positivePoreVolume(const ARX::Parameter& para, double& value) {
	if (para.name.empty() || !(para.value > 0))
		return false;
	value = para.value;
	return true;
}

} // namespace

void FreezeThaw::setMaterial(const MM::Material* mat) {
	material = mat;
	if (mat == nullptr)
		throw ARX::Exception("NULL pointer passed to FreezeThaw setMaterial().", "[FreezeThaw::setMaterial]");
	if (!positivePoreVolume(mat->m_paraStorage[MM::Material::MP_THETA_POR], poreVolume) &&
	    !positivePoreVolume(mat->m_paraStorage[MM::Material::MP_THETA_EFF], poreVolume))
		material = nullptr;
}

void FreezeThaw::set(double iceMassDensity, double temperature, double freezeBegin, int thawBeginKind) {
	iceVolumeRatio = iceMassDensity / ARX::RHO_ICE / poreVolume;
	if (!frozen) {
		frozen = iceVolumeRatio >= freezeBegin;
		return;
	}
	switch (thawBeginKind) {
	case 0: // thaw above the freezing point
		if (temperature > FREEZING_POINT) {
			frozen = false;
			++cycles;
		}
		break;
	case 1: // thaw when the ice volume ratio falls below the threshold
		if (freezeBegin > iceVolumeRatio) {
			frozen = false;
			++cycles;
		}
		break;
	default:
		frozen = false;
		break;
	}
}

double f_PcFreeze_T(double T) {
	// 1220.941 J/kgK is the latent heat of freezing over the freezing point
	// (333.5 kJ/kg / 273.15 K), 2097 J/kgK the difference of the heat
	// capacities of water and ice that makes the latent heat depend on T;
	// 1000 kg/m3 the density of water.
	const double dT = T - FreezeThaw::FREEZING_POINT;
	return 1000 * (1220.941 * dT - 2097 * (dT - T * std::log(T / FreezeThaw::FREEZING_POINT)));
}

} // namespace ZORIVAN

/*
 * Converts between a GAUSS retention model and its stored parameters. setData fills the thetaMax
 * value and the mode density. norm_w integrates that density by Romberg from 0 to x and subtracts
 * the result from 1. setFrom_pC and convertTo_pC translate modes between the cumulative
 * capillary-pressure form and the density's per-mode weights.
 */
#include "mm/MM_MrcGAUSS.h"

#include <algorithm>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/math.h"
#include "mm/MM_ModelDataContainer.h"
#include "mm/MM_RombergIntegral.h"

namespace MM {

double MrcGAUSS::norm_w(double x) const {
	// The max keeps the result at 0 when the integral exceeds 1.
	return std::max(0.0, 1 - romberg_integral(m_density, 0, x, m_tolerance));
}

void MrcGAUSS::setData(double thetaMax, const std::string& w, const std::string& r, const std::string& s) {
	m_thetaMax = thetaMax;
	m_density.setData(w, r, s);
}

void MrcGAUSS::setData(double thetaMax, const ModelDataContainer& block) {
	const std::string w = block.strings("GAUSS_Wi");
	const std::string s = block.strings("GAUSS_Si");
	const std::string r = block.strings("GAUSS_Ri");
	if (w.empty() || s.empty() || r.empty())
		throw ARX::Exception("Mismatching or missing GAUSS model parameters.", "[MrcGAUSS::setData]");
	setData(thetaMax, w, r, s);
}

void MrcGAUSS::setDefault() { m_density.m_parameters = {0.7, 5e-5, 0.4, 0.3, 1e-7, 0.6}; }

void MrcGAUSS::setFrom_pC(const std::vector<double>& v, double thetaMax) {
	m_thetaMax = thetaMax;
	if (v.empty() || v.size() % 3 != 0)
		return;
	const std::size_t n = v.size() / 3;
	std::vector<double> modes(v.size());
	const double thetaTotal = v[0];
	for (std::size_t i = 0; i < n; ++i) {
		const double theta = v[3 * i];
		// The last mode keeps all that remains. For v = {0.3, 6, 0.5, 0.1, 4, 0.3}, the weights
		// are 0.2/0.3 and 0.1/0.3.
		const double thetaNext = i + 1 < n ? v[3 * (i + 1)] : 0;
		// one mode holds all of the water
		modes[3 * i] = n == 1 ? 1 : (theta - thetaNext) / thetaTotal;
		// The mode's log10 pC p becomes 2 SIGMA_W / 10^p; convertTo_pC inverts this.
		modes[3 * i + 1] = 2 * ARX::SIGMA_W / ARX::f_pow10(v[3 * i + 1]);
		modes[3 * i + 2] = v[3 * i + 2];
	}
	MrcGAUSS_dpC density;
	density.m_parameters.swap(modes);
	density.checkModes("[MrcGAUSS::setFrom_pC]");
	m_density = density;
}

void MrcGAUSS::convertTo_pC(std::vector<double>& v, double thetaMax) const {
	const std::vector<double>& p = m_density.m_parameters;
	if (p.empty() || p.size() % 3 != 0) {
		v.clear();
		return;
	}
	const std::size_t n = p.size() / 3;
	v.resize(p.size());
	double thetaBelow = 0; // water held by the modes after mode i
	// Runs from the last mode back, so each theta_i adds its own share to the share of the modes
	// after it.
	for (std::size_t i = n; i-- > 0;) {
		v[3 * i] = thetaMax * p[3 * i] + thetaBelow;
		v[3 * i + 1] = ARX::f_log10(2 * ARX::SIGMA_W / p[3 * i + 1]);
		v[3 * i + 2] = p[3 * i + 2];
		thetaBelow = v[3 * i];
	}
	// With one mode, its weight is ignored and it holds all of thetaMax.
	if (n == 1)
		v[0] = thetaMax;
}

} // namespace MM

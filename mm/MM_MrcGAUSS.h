#ifndef MM_MrcGAUSSH
#define MM_MrcGAUSSH

#include <string>
#include <vector>

#include "arx/ScalarFunction.h"
#include "mm/MM_MrcGAUSS_dpC.h"

namespace MM {

class ModelDataContainer;

/// GAUSS moisture retention model: water content over x = log10(pC / Pa),
///   Theta_l(x) = thetaMax (1 - integral from 0 to x of the mode density),
/// so the material is saturated at pC = 1 Pa and drains as the capillary
/// pressure passes the pore modes. Sampled into a table when a material is
/// prepared; never evaluated by the solver.
class MrcGAUSS : public ARX::ScalarFunction {
public:
	/// Water content [m3/m3] at x = log10(pC / Pa).
	double operator()(double x) const override { return m_thetaMax * norm_w(x); }
	/// Normalised water content [-] at x, never below 0.
	double norm_w(double x) const;

	/// Sets thetaMax [m3/m3] and reads the modes (see MrcGAUSS_dpC::setData).
	void setData(double thetaMax, const std::string& w, const std::string& r, const std::string& s);
	/// The same from the lists GAUSS_Wi, GAUSS_Ri, GAUSS_Si of a model block.
	void setData(double thetaMax, const ModelDataContainer& block);
	/// Two modes of a typical mineral material.
	void setDefault();

	/// Takes modes in capillary-pressure form (theta_i, p_i, s_i), where
	/// theta_i is the water content held by modes i to n and p_i the log10
	/// capillary pressure of the mode; thetaMax is always taken. A vector
	/// whose size is not a multiple of 3 changes nothing else.
	void setFrom_pC(const std::vector<double>& v, double thetaMax);
	/// The reverse of setFrom_pC with thetaMax as the total water content.
	void convertTo_pC(std::vector<double>& v, double thetaMax) const;

	/// Water content at full saturation [m3/m3].
	double m_thetaMax = 1;
	MrcGAUSS_dpC m_density;
	/// Relative tolerance of the integration.
	double m_tolerance = 1e-10;
};

} // namespace MM

#endif // MM_MrcGAUSSH

#ifndef MM_MoistureStorageH
#define MM_MoistureStorageH

#include <cmath>
#include <cstdint>

#include "arx/Constants.h"
#include "arx/LinearSpline.h"
#include "mm/MM_CubicMRCTransferFunction.h"
#include "mm/MM_MaterialFunctionBase.h"

namespace MM {

class Material;

/// Liquid pressure [Pa] of pore water in equilibrium with relative humidity
/// phi [-] at temperature T [K], by the Kelvin relation
/// phi = exp(pl / (rho_w R_v T)), limited to [T MIN_PC_T, -1 Pa] so that it
/// stays finite for dry and for saturated air.
inline double liquidPressureOfRH(double phi, double T) {
	if (phi < ARX::MIN_RH)
		return T * ARX::MIN_PC_T;
	const double rhoRT = ARX::RHO_W * ARX::R_VAPOR * T;
	if (phi >= std::exp(-1 / rhoRT))
		return -1;
	return std::log(phi) * rhoRT;
}

/// Relative humidity [-] in equilibrium with pore water at liquid pressure
/// pl [Pa] and temperature T [K], by the Kelvin relation.
inline double relativeHumidityOfPl(double pl, double T) { return std::exp(pl / (ARX::RHO_W * ARX::R_VAPOR * T)); }

/// Moisture retention of a material: the tabulated retention curves and
/// sorption isotherm of the MOISTURE_STORAGE section, retention models
/// (GAUSS) and the state prepared for the solver's evaluations.
///
/// The retention curve Theta_l(pl) is tabulated over x = log10(pC), pC = -pl,
/// which cannot reach saturation (pC = 0). Between -100 Pa and 0 Pa a
/// polynomial bridges to the effective saturation Theta_eff; above saturation
/// the water content rises linearly with a small slope, so that the inverse
/// pl(Theta_l) exists everywhere. A sorption isotherm Theta_l(RH) is linked
/// to pl by the Kelvin relation RH = exp(pl / (rho_w R_v T)).
class MoistureStorage : public MaterialFunctionBase {
public:
	/// Tabulated functions; x of the pC functions is log10(pC / Pa).
	enum Functions {
		F_Theta_l_pC_de, ///< "Theta_l(pC)_de": retention curve (desorption)
		F_pC_Theta_l_de, ///< "pC(Theta_l)_de": its inverse
		F_Theta_l_RH,    ///< "Theta_l(RH)": sorption isotherm
		F_Theta_l_pC_ad, ///< "Theta_l(pC)_ad": adsorption, carried along only
		F_pC_Theta_l_ad, ///< "pC(Theta_l)_ad": carried along only
		F_mwu_T,         ///< "mwu(T)"
		NUM_F
	};

	/// Form of retention curve used by the evaluations.
	enum StorageType { MST_PC_SPLINE = 0, MST_RH_SPLINE = 2, MST_NONE = 4 };

	/// Liquid water content [m3/m3] at liquid pressure pl [Pa] and
	/// temperature T [K]; T matters for a sorption isotherm only.
	double Thetal_pl(double pl, double T) const;
	/// Liquid pressure [Pa] at water content Theta_l [m3/m3] and temperature
	/// T [K]; plStart [Pa] (the previous pressure) seeds the iteration used
	/// when the curve has no inverse table.
	double pl_Thetal(double Theta_l, double T, double plStart) const;
	/// log10(pC / Pa) at which the retention curve holds Theta_l, by secant
	/// iteration from xStart [log10 Pa]; at most 49 passes, each counted in
	/// GLOBAL_MRC_ITERATIONS.
	double pC_Thetal_iterative(double Theta_l, double xStart) const;
	/// Root of the retention curve (x = log10 pC) inside a bracket whose
	/// wet end has f > 0 and dry end f < 0 (f = curve - Theta_l).
	double pC_bracketed(const ARX::LinearSpline& curve, double Theta_l, double xWet, double fWet, double xDry,
	                    double fDry) const;
	/// Value of the "mwu(T)" function at x.
	double mwu_T(double x) const { return m_functions[F_mwu_T].value(x); }

	/// Prepares the evaluations: chooses the curve, makes relative tables
	/// absolute, extends and bridges the retention curve, generates it from a
	/// GAUSS model, checks the tables. Throws when the data cannot be used.
	void prepareCalculation(const Material* material);
	/// Scales tables given relative to THETA_EFF to absolute water contents.
	void denormalize(const Material* material);
	/// Warns about prepared tables outside their limits.
	void checkLimits(const Material* material);
	/// Warns where the retention curve and its inverse table disagree.
	void doReverseCheck() const;

	void read(const std::string& text) override;
	void read(const std::vector<std::string>& lines) override;
	void readBinary(std::istream& in) override;
	void write(std::ostream& out, unsigned int indent, MaterialDirection direction,
	           bool writeAll) const override;
	void writeBinary(std::ostream& out) const override;
	/// Removes models and functions; the storage type becomes MST_NONE.
	void clear() override;

	ARX::LinearSpline m_functions[NUM_F];
	/// A StorageType value.
	std::int32_t m_storageType = MST_NONE;
	/// Effective saturation [m3/m3].
	double m_thetaEff = 0;
	/// Slope of Theta_l over pl above saturation [1/Pa].
	double m_slopeAboveSaturation = 1e-7;
	/// Water content [m3/m3] where the inverse switches to the linear continuation.
	double m_thetaRef = 0;
	/// Liquid pressure [Pa] at m_thetaRef.
	double m_plRef = 0;
	/// Inverse sorption isotherm: x Theta_l [m3/m3], y RH [-].
	ARX::LinearSpline m_rhFromThetal;
	/// Bridge of the retention curve between -100 Pa and saturation.
	CubicMRCTransferFunction m_transferFunction;

	/// Passes of the iterative inverse over the whole run; 64 bits, so that
	/// a long run cannot overflow it.
	static std::uint64_t GLOBAL_MRC_ITERATIONS;

private:
	/// Samples the retention curve of a GAUSS model block into "Theta_l(pC)_de".
	void generateFromGauss(const ModelDataContainer& block);
};

} // namespace MM

#endif // MM_MoistureStorageH

#ifndef MM_MoistureStorageH
#define MM_MoistureStorageH

#include <cstdint>

#include "arx/LinearSpline.h"
#include "mm/MM_CubicMRCTransferFunction.h"
#include "mm/MM_MaterialFunctionBase.h"

namespace MM {

/// Moisture retention of a material: the tabulated retention curves and
/// sorption isotherm of the MOISTURE_STORAGE section, retention models
/// (GAUSS) and the state prepared for the solver's evaluations.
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

	/// Passes of the iterative inverse over the whole run.
	static std::int32_t GLOBAL_MRC_ITERATIONS;
};

} // namespace MM

#endif // MM_MoistureStorageH

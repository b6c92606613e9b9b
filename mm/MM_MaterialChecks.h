#ifndef MM_MaterialChecksH
#define MM_MaterialChecksH

#include "mm/MM_Material.h"

namespace MM {

/// Reference values of base parameters in base SI units, for the distance
/// of a material to them. A value of -1 or less (0 for the two porosities)
/// means "not given"; the defaults give nothing.
struct BaseParameter {
	double rho = -1;     ///< RHO [kg/m3]
	double lambda = -1;  ///< LAMBDA [W/mK]
	double mew = -1;     ///< MEW [-]
	double aw = -1;      ///< AW [kg/m2s05]
	double theta80 = -1; ///< THETA_80 [m3/m3]
	double thetaPor = 0; ///< THETA_POR [m3/m3]
	double thetaEff = 0; ///< THETA_EFF [m3/m3]
};

/// Quantities compared by the material distances (bit set).
enum UsedParameterForDistance {
	UPD_MRC = 1, ///< retention curves (two-material form only)
	UPD_RHO = 2,
	UPD_LAMBDA = 4,
	UPD_MEW = 8,
	UPD_AW = 16,
	UPD_THETA_80 = 32,
	UPD_THETA_POR = 64, ///< porosity (two-material form: THETA_POR, else THETA_EFF)
	UPD_THETA_EFF = 128
};

/// RHO, LAMBDA, MEW, THETA_EFF and THETA_80 above 0, AW given and THETA_80
/// below THETA_EFF; with requireCategory also a valid first category.
bool isVELKReady(const Material& m, bool requireCategory);
/// The stored capabilities include heat transport.
bool isRoomModelReady(const Material& m);
/// Heat transport, and liquid and vapour transport unless the material is
/// water-tight or vapour-tight, in the stored capabilities.
bool isZORIVANReady(const Material& m);
/// Liquid transport by the conductivity table lgKl(Theta_l) in direction U;
/// with checkSlopes the table must not fall anywhere.
bool hasKl_Thetal(const Material& m, bool checkSlopes);
/// As hasKl_Thetal for the diffusivity table lgDl(Theta_l).
bool hasDl_Thetal(const Material& m, bool checkSlopes);
/// Moisture storage given as sorption isotherm Theta_l(RH).
bool hasThetal_RH(const Material& m);

/// Mean relative deviation of the selected base parameters (bits 2 to 128
/// of UsedParameterForDistance) from the reference values; the largest
/// double when nothing could be compared. Never throws.
double materialDistance(const Material& m, const BaseParameter& reference, int used);
/// Largest relative deviation between two materials over the selected
/// quantities, retention curves included with UPD_MRC; the largest double
/// when they cannot be compared. Never throws.
double materialDistance(const Material& a, const Material& b, UsedParameterForDistance used);

} // namespace MM

#endif // MM_MaterialChecksH

#ifndef MM_MoistureTransportH
#define MM_MoistureTransportH

#include <cstdint>

#include "arx/LinearSpline.h"
#include "mm/MM_MaterialFunctionBase.h"

namespace MM {

/// Liquid and vapour transport of a material in one direction: the tabulated
/// conductivities of the MOISTURE_TRANSPORT section, the transport models
/// chosen at preparation and the Kirchhoff potential built then.
class MoistureTransport : public MaterialFunctionBase {
public:
	/// Tabulated functions over the liquid water content (mew over RH).
	enum Functions {
		F_lgKl,   ///< "lgKl(Theta_l)": log10 liquid conductivity [log10 s]
		F_lgDl,   ///< "lgDl(Theta_l)": log10 liquid diffusivity [log10 m2/s]
		F_lgKv,   ///< "lgKv(Theta_l)": log10 vapour permeability [log10 s]
		F_mew_RH, ///< "mew(RH)": vapour diffusion resistance factor [-]
		NUM_F
	};

	enum LiquidModel { LM_KL = 0, LM_DL = 1, LM_NONE = 2 };
	enum VaporModel { VM_KV_SPLINE = 0, VM_MEW_RH = 1, VM_MEW_CONST = 2, VM_NONE = 3 };

	void read(const std::string& text) override;
	void read(const std::vector<std::string>& lines) override;
	void readBinary(std::istream& in) override;
	void write(std::ostream& out, unsigned int indent, MaterialDirection direction,
	           bool writeAll) const override;
	void writeBinary(std::ostream& out) const override;
	/// Removes models, functions and the potential; both models become "none".
	void clear() override;

	ARX::LinearSpline m_functions[NUM_F];
	/// Psi [kg/(m s)] over Theta_l [m3/m3].
	ARX::LinearSpline m_kirchhoffPotential;
	/// A LiquidModel value.
	std::int32_t m_liquidModel = LM_NONE;
	/// A VaporModel value.
	std::int32_t m_vaporModel = VM_NONE;
	/// Constant vapour diffusion resistance factor [-] of this direction.
	double m_mew = 0;
	/// Porosity [m3/m3] of the mew-based vapour models.
	double m_thetaPor = 0;
};

} // namespace MM

#endif // MM_MoistureTransportH

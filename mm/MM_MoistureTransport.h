#ifndef MM_MoistureTransportH
#define MM_MoistureTransportH

#include <cstdint>

#include "arx/Constants.h"
#include "arx/LinearSpline.h"
#include "arx/math.h"
#include "mm/MM_MaterialFunctionBase.h"

namespace MM {

class Material;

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

	/// Liquid conductivity Kl [s] at Theta_l [m3/m3] (model LM_KL); 0 without a table.
	inline double Kl_Thetal(double Theta_l) const;
	/// Liquid diffusivity Dl [m2/s] at Theta_l [m3/m3] (model LM_DL); 0 without a table.
	inline double Dl_Thetal(double Theta_l) const;
	/// Kirchhoff potential Psi [kg/(m s)] at Theta_l [m3/m3]; 0 before it is built.
	inline double Psi_Thetal(double Theta_l) const;
	/// Vapour permeability Kv [s] at Theta_l [m3/m3] and RH [-] by the prepared vapour model.
	inline double Kv_Thetal(double Theta_l, double RH) const;
	/// Kl [s] of a state given by Theta_l [m3/m3], pl [Pa] and its potential Psi:
	/// the table with LM_KL, otherwise the slope of the potential over pl.
	double Kl_Thetal(double Theta_l, double pl, double Psi, const Material* material) const;

	/// Makes the direction ready for evaluation: absolute functions, liquid and
	/// vapour model, Kirchhoff potential. Throws ARX::Exception.
	void prepareCalculation(const Material* material, MaterialDirection direction);
	/// Rejects vapour resistance factors that are not positive; true when the
	/// prepared functions are within their limits.
	bool checkLimits(const Material* material);
	/// Turns normalised lgKl, lgDl and lgKv tables into absolute ones.
	void denormalize(const Material* material);
	/// Reports the first falling interval of the liquid function of m_liquidModel.
	void checkLiquidFunctionMonotony(const Material* material);
	/// Integrates the Kirchhoff potential of m_liquidModel.
	void generateKichhoffPotential(const Material* material);

	void read(const std::string& text) override;
	void read(const std::vector<std::string>& lines) override;
	void readBinary(std::istream& in) override;
	void write(std::ostream& out, unsigned int indent, MaterialDirection direction,
	           bool writeAll) const override;
	void writeBinary(std::ostream& out) const override;
	/// Removes models, functions and the potential; both models become "none".
	void clear() override;

private:
	/// Porosity and vapour model of the direction; false when a parameter
	/// it needs is missing (warned about) and no vapour model is set.
	bool prepareVaporModel(const Material* material, MaterialDirection direction);

public:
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

// The evaluations run for every element and side in every right-hand-side
// evaluation: one lookup and at most one power of ten, nothing allocated.
// Empty tables are tested first, so an unprepared object gives 0 instead of
// reading outside its points.

inline double MoistureTransport::Kl_Thetal(double Theta_l) const {
	const ARX::LinearSpline& s = m_functions[F_lgKl];
	if (s.size() == 0)
		return 0;
	return ARX::f_pow10(s.value(Theta_l));
}

inline double MoistureTransport::Dl_Thetal(double Theta_l) const {
	const ARX::LinearSpline& s = m_functions[F_lgDl];
	if (s.size() == 0)
		return 0;
	return ARX::f_pow10(s.value(Theta_l));
}

inline double MoistureTransport::Psi_Thetal(double Theta_l) const {
	if (m_kirchhoffPotential.size() == 0)
		return 0;
	return m_kirchhoffPotential.value(Theta_l);
}

inline double MoistureTransport::Kv_Thetal(double Theta_l, double RH) const {
	double mew;
	switch (m_vaporModel) {
	case VM_KV_SPLINE: {
		const ARX::LinearSpline& s = m_functions[F_lgKv];
		if (s.size() == 0)
			return 0;
		return ARX::f_pow10(s.value(Theta_l));
	}
	case VM_MEW_RH: {
		const ARX::LinearSpline& s = m_functions[F_mew_RH];
		if (s.size() == 0)
			return 0;
		mew = s.value(RH);
		break;
	}
	case VM_MEW_CONST:
		mew = m_mew;
		break;
	default:
		return 0;
	}
	// Diffusion through still air in the pores, which the liquid water fills
	// up; at full pores a tiny permeability remains so that the vapour balance
	// stays solvable.
	const double k = ARX::DV_AIR / (mew * ARX::R_VAPOR * ARX::T_REF_23);
	const double Kv = k * (m_thetaPor - Theta_l) / m_thetaPor;
	return Kv < 1e-20 ? 1e-20 : Kv;
}

} // namespace MM

#endif // MM_MoistureTransportH

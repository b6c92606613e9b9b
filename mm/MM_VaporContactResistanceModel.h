#ifndef MM_VaporContactResistanceModelH
#define MM_VaporContactResistanceModelH

#include "arx/LinearSpline.h"
#include "mm/MM_MaterialFunctionBase.h"

namespace MM {

/// Vapour diffusion resistance of a foil or contact layer: sd over relative
/// humidity per flux direction, with the weighting and scaling parameters of
/// the adaptive foil model. Data only; it has no model blocks.
class VaporContactResistanceModel : public MaterialFunctionBase {
public:
	enum Functions {
		F_sd_pos, ///< "sd+(rh)": sd [m] over RH for the positive flux direction
		F_sd_neg, ///< "sd-(rh)": the same for the negative direction
		NUM_F
	};

	/// Dimensionless parameters of the adaptive foil model.
	enum Param {
		P_WEIGHT_FACTOR_POS,
		P_WEIGHT_FACTOR_NEG,
		P_SCALING_A_POS,
		P_SCALING_B_POS,
		P_SCALING_C_POS,
		P_SCALING_A_NEG,
		P_SCALING_B_NEG,
		P_SCALING_C_NEG,
		NUM_P
	};

	VaporContactResistanceModel() { clear(); }

	void read(const std::string& text) override;
	void read(const std::vector<std::string>& lines) override;
	void readBinary(std::istream& in) override;
	void write(std::ostream& out, unsigned int indent, MaterialDirection direction,
	           bool writeAll) const override;
	void writeBinary(std::ostream& out) const override;
	/// Empties both functions; parameters back to their defaults.
	void clear() override;

	/// True when "sd+(rh)" has no points.
	bool isConstant() const { return m_functions[F_sd_pos].size() == 0; }
	/// True when both directions have a function.
	bool isDirectionDependent() const {
		return m_functions[F_sd_pos].size() != 0 && m_functions[F_sd_neg].size() != 0;
	}

	ARX::LinearSpline m_functions[NUM_F];
	double m_para[NUM_P];

private:
	/// Reading rules of the section, parameters included.
	SectionReadRules readRules();
};

} // namespace MM

#endif // MM_VaporContactResistanceModelH

#ifndef MM_AirTransportH
#define MM_AirTransportH

#include <cstdint>

#include "arx/LinearSpline.h"
#include "arx/math.h"
#include "mm/MM_MaterialFunctionBase.h"

namespace MM {

class Material;

/// Air permeability of a material in one direction: a tabulated Kg(Theta_l)
/// from the AIR_TRANSPORT section, or the standard model from the base
/// parameter KG and the pore volume.
///
/// The standard model lets the gas-filled pore space shrink linearly with
/// the water content, Kg = Kg0 (Theta_por - Theta_l) / Theta_por, and closes
/// the last 0.001 m3/m3 before Theta_por with a smooth step, so that Kg
/// reaches 0 at saturation with zero slope instead of a kink.
class AirTransport : public MaterialFunctionBase {
public:
	enum Functions {
		F_Kg_Theta_l, ///< "Kg(Theta_l)": x Theta_l [m3/m3], y Kg [s]
		NUM_F
	};

	/// How Kg is obtained.
	enum ModelKind { AM_SPLINE = 0, AM_STANDARD = 1, AM_NONE = 2 };

	void read(const std::string& text) override;
	void read(const std::vector<std::string>& lines) override;
	void readBinary(std::istream& in) override;
	void write(std::ostream& out, unsigned int indent, MaterialDirection direction,
	           bool writeAll) const override;
	void writeBinary(std::ostream& out) const override;
	/// Removes models and the function; the model kind becomes AM_NONE.
	void clear() override;

	/// Air permeability Kg [s] at the liquid water content Theta_l [m3/m3].
	/// Evaluated per element at every step: no checks, no allocation.
	inline double Kg_Thetal(double Theta_l) const;

	/// Chooses the model of the direction from the function and the base
	/// parameters. A material without usable KG (of this direction) is made
	/// air-tight; THETA_POR and THETA_EFF of an AIR material without either
	/// are set to 1. Throws ARX::Exception.
	void prepareCalculation(Material* material, MaterialDirection direction);
	/// Checks the tabulated function against Kg0 and Theta_por. Throws ARX::Exception.
	void checkLimits(const Material* material) const;
	/// Turns a function given relative to THETA_POR and KG (x from 0 to 1,
	/// y from 1 to 0) into absolute values. Throws ARX::Exception.
	void denormalize(const Material* material);

	ARX::LinearSpline m_functions[NUM_F];
	/// A ModelKind value.
	std::int32_t m_modelKind = AM_NONE;
	/// Pore volume [m3/m3] of the standard model.
	double m_thetaPor = 0;
	/// Permeability of the dry material [s] of the standard model.
	double m_kg0 = 0;

	/// Width [m3/m3] of the smooth closing step of the standard model below Theta_por.
	static constexpr double SMOOTHING_RANGE = 0.001;
};

inline double AirTransport::Kg_Thetal(double Theta_l) const {
	switch (m_modelKind) {
	case AM_SPLINE:
		return m_functions[F_Kg_Theta_l].value(Theta_l);
	case AM_STANDARD: {
		const double P = m_thetaPor;
		const double K = m_kg0;
		// written as !(>) so that a NaN takes the linear branch
		if (!(Theta_l > P - SMOOTHING_RANGE))
			return ((P - Theta_l) * K) / P;
		if (Theta_l < P)
			return (K * SMOOTHING_RANGE / P) * ARX::scale2(P - Theta_l, SMOOTHING_RANGE);
		return 0;
	}
	default:
		return 0;
	}
}

} // namespace MM

#endif // MM_AirTransportH

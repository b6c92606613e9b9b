#ifndef MM_AirTransportH
#define MM_AirTransportH

#include <cstdint>

#include "arx/LinearSpline.h"
#include "mm/MM_MaterialFunctionBase.h"

namespace MM {

/// Air permeability of a material in one direction: a tabulated Kg(Theta_l)
/// from the AIR_TRANSPORT section, or the standard model from the base
/// parameter KG and the pore volume.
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

	ARX::LinearSpline m_functions[NUM_F];
	/// A ModelKind value.
	std::int32_t m_modelKind = AM_NONE;
	/// Pore volume [m3/m3] of the standard model.
	double m_thetaPor = 0;
	/// Permeability of the dry material [s] of the standard model.
	double m_kg0 = 0;
};

} // namespace MM

#endif // MM_AirTransportH

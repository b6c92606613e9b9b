#ifndef MM_ThermalTransportH
#define MM_ThermalTransportH

#include <cstdint>

#include "arx/LinearSpline.h"
#include "mm/MM_MaterialFunctionBase.h"

namespace MM {

/// Thermal conductivity of a material in one direction: the tabulated
/// functions of the HEAT_TRANSPORT section, the dry conductivity of the
/// direction and the conductivity model chosen at preparation.
class ThermalTransport : public MaterialFunctionBase {
public:
	enum Functions {
		F_lambda_Theta_l, ///< "lambda(Theta_l)": over liquid water content [m3/m3]
		F_lambda_T,       ///< "lambda(T)": over temperature [C]
		NUM_F
	};

	enum LambdaModel { TM_LAMBDA_THETA_L = 0, TM_LAMBDA_T = 1, TM_PRODUCT = 2, TM_STANDARD = 3, TM_NONE = 4 };

	void read(const std::string& text) override;
	void read(const std::vector<std::string>& lines) override;
	void readBinary(std::istream& in) override;
	void write(std::ostream& out, unsigned int indent, MaterialDirection direction,
	           bool writeAll) const override;
	void writeBinary(std::ostream& out) const override;
	/// Removes models and functions; the model becomes TM_NONE.
	void clear() override;

	ARX::LinearSpline m_functions[NUM_F];
	/// A LambdaModel value.
	std::int32_t m_lambdaModel = TM_NONE;
	/// Dry thermal conductivity of the direction [W/(m K)].
	double m_lambdaDry = 0;
};

} // namespace MM

#endif // MM_ThermalTransportH

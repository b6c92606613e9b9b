#ifndef MM_ThermalTransportH
#define MM_ThermalTransportH

#include <cstdint>

#include "arx/Constants.h"
#include "arx/LinearSpline.h"
#include "mm/MM_MaterialFunctionBase.h"

namespace MM {

class Material;

/// Thermal conductivity of a material in one direction: the tabulated
/// functions of the HEAT_TRANSPORT section, the dry conductivity of the
/// direction and the conductivity model chosen at preparation.
///
/// With f = lambda(Theta_l) and g = lambda(T) (tabulated over Celsius) the
/// models are
///   TM_LAMBDA_THETA_L  f(Theta_l) + lambda_ice * Theta_ice
///   TM_LAMBDA_T        g(T)
///   TM_PRODUCT         f(Theta_l) * g(T) * lambda_dry + lambda_ice * Theta_ice
///   TM_STANDARD        lambda_dry + 0.56 * Theta_l + lambda_ice * Theta_ice
///   TM_NONE            0
class ThermalTransport : public MaterialFunctionBase {
public:
	enum Functions {
		F_lambda_Theta_l, ///< "lambda(Theta_l)": over liquid water content [m3/m3]
		F_lambda_T,       ///< "lambda(T)": over temperature [C]
		NUM_F
	};

	enum LambdaModel { TM_LAMBDA_THETA_L = 0, TM_LAMBDA_T = 1, TM_PRODUCT = 2, TM_STANDARD = 3, TM_NONE = 4 };

	/// Conductivity increase per unit liquid water content of the standard
	/// model [W/(m K)].
	static constexpr double LAMBDA_WATER_STANDARD = 0.56;

	void read(const std::string& text) override;
	void read(const std::vector<std::string>& lines) override;
	void readBinary(std::istream& in) override;
	void write(std::ostream& out, unsigned int indent, MaterialDirection direction,
	           bool writeAll) const override;
	void writeBinary(std::ostream& out) const override;
	/// Removes models and functions; the model becomes TM_NONE. The dry
	/// conductivity is left as it is.
	void clear() override;

	/// Thermal conductivity [W/(m K)] from liquid water content Theta_l
	/// [m3/m3], temperature T [K] and ice content Theta_ice [m3/m3].
	/// Evaluated per element at every step: no checks, no allocation.
	inline double lambda(double Theta_l, double T, double Theta_ice) const;

	/// Denormalises the functions, takes the dry conductivity of the
	/// direction and chooses the model; TM_NONE when the direction has no
	/// usable LAMBDA. Throws ARX::Exception.
	void prepareCalculation(const Material* material, MaterialDirection direction);
	/// Turns a relative lambda(Theta_l) or lambda(T) into absolute values
	/// using the U-direction THETA_POR and LAMBDA. Throws ARX::Exception.
	void denormalize(const Material* material);
	/// Warns about functions that do not match the base parameters; throws
	/// for a dry conductivity <= 0 in the models that scale it.
	void checkLimits(const Material* material) const;

	ARX::LinearSpline m_functions[NUM_F];
	/// A LambdaModel value.
	std::int32_t m_lambdaModel = TM_NONE;
	/// Dry thermal conductivity of the direction [W/(m K)]; set by prepareCalculation.
	double m_lambdaDry = 0;
};

/// Equal models, function points and model blocks; the dry conductivity is
/// not compared.
bool operator==(const ThermalTransport& a, const ThermalTransport& b);
inline bool operator!=(const ThermalTransport& a, const ThermalTransport& b) { return !(a == b); }

inline double ThermalTransport::lambda(double Theta_l, double T, double Theta_ice) const {
	const double T_C = T - 273.15;
	switch (m_lambdaModel) {
	case TM_LAMBDA_THETA_L:
		return m_functions[F_lambda_Theta_l].value(Theta_l) + ARX::LAMBDA_ICE * Theta_ice;
	case TM_LAMBDA_T:
		// tabulated against temperature only: water and ice are in the table's data
		return m_functions[F_lambda_T].value(T_C);
	case TM_PRODUCT:
		return m_functions[F_lambda_Theta_l].value(Theta_l) *
		           (m_functions[F_lambda_T].value(T_C) * m_lambdaDry) +
		       ARX::LAMBDA_ICE * Theta_ice;
	case TM_STANDARD:
		return m_lambdaDry + LAMBDA_WATER_STANDARD * Theta_l + ARX::LAMBDA_ICE * Theta_ice;
	default:
		return 0;
	}
}

} // namespace MM

#endif // MM_ThermalTransportH

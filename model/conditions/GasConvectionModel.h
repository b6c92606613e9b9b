#ifndef ZORIVAN_GasConvectionModelH
#define ZORIVAN_GasConvectionModelH

#include <utility>
#include <vector>

#include "model/conditions/FieldConditionModelBase.h"

namespace ZORIVAN {

/// Free convection in a gas-filled cavity of the grid (model of GAS_CONVECTION
/// field conditions): an air layer, or a glazing gap filled with argon,
/// krypton or xenon mixed with air. The cavity elements keep their material,
/// but the solver replaces their thermal conductivity by the effective one
///     lambda_eff = max(Nu, 1) lambda_mix,   Nu = C (Gr Pr)^n,
///     Gr = g d^3 |T1 - T2| rho^2 / (Tm mu^2),   Pr = cp mu / lambda_mix,
/// with d the clear width of the cavity, T1 and T2 the mean temperatures of
/// the bounding elements on either side, Tm their mean, the gas properties
/// mixed linearly by the share of the filling gas, and C, n from the cavity's
/// inclination. A horizontal cavity heated from above (bridged in y with the
/// upper side warmer) is stably stratified and conducts only.
///
/// prepare() finds the cavity in the assigned range: in every row (bridged in
/// x, flag CONVECTION_X) or every column (bridged in y) the two bounding
/// material elements and the air elements between them.
class GasConvectionModel : public FieldConditionModelBase {
public:
	/// Filling gas ("GasConvectionModel::gasType_t").
	enum gasType_t : int { AIR_FILLING, ARGON_FILLING, KRYPTON_FILLING, XENON_FILLING, NUM_GT };

	/// Properties of a filling gas.
	struct GasProperties {
		double lambda;       ///< thermal conductivity [W/mK]
		double viscosity;    ///< dynamic viscosity [Pa s]
		double density;      ///< [kg/m3]
		double heatCapacity; ///< specific heat capacity [J/kgK]
	};

	GasConvectionModel() = default;

	/// The model has no lines of its own in the project file.
	void write(std::ostream&, unsigned int) const override {}
	void read(ZorFieldCond&, std::istream&) override {}
	/// The model has no climate references.
	void assignClimateCond(const std::vector<ZorClimateCond>&) override {}
	/// Finds the cavity in the assigned range (widened by the bounding
	/// elements where the range covers only air). May switch the condition's
	/// flag CONVECTION_X to the only possible direction of a one-dimensional
	/// construction. Throws ARX::Exception for a range that holds no proper
	/// cavity, and for a second assignment of the same condition.
	void prepare(ZorFieldCond& condition, const ZorSelection& selection, const matrix<int>& cellToElement,
	             std::vector<ZorElement>& elements) override;
	/// Sets m_lambda from the current temperatures [K]; the moisture contents
	/// are not used.
	void calculate(const ZorFieldCond& condition, const std::vector<ZorElement>& elements,
	               const math_vector<double>& temperatures, const math_vector<double>& moistureContents) override;
	void clear() override;

	/// Writes m_lambda into the conductivities [W/mK] of the cavity elements
	/// (indexed by element number).
	void setLambda(std::vector<double>& conductivities) const;

	/// Properties of a filling gas; air for any value not listed.
	static GasProperties gasParameters(gasType_t gas);

	/// Per row (or column) of the cavity: the element numbers of the left
	/// (top) and the right (bottom) bounding element.
	std::vector<std::pair<unsigned int, unsigned int>> m_pairs;
	/// Element numbers of the air elements of the cavity.
	std::vector<unsigned int> m_cavityElements;
	/// Clear width of the cavity across the bridging direction [m].
	double m_width = 0;
	/// Current effective thermal conductivity of the cavity [W/mK].
	double m_lambda = 0;
};

} // namespace ZORIVAN

#endif // ZORIVAN_GasConvectionModelH

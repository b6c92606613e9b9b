#ifndef ZORIVAN_SOLVER_LIB_FluxUtilsH
#define ZORIVAN_SOLVER_LIB_FluxUtilsH

// Helpers shared by the side fluxes and the field-condition sources: the
// element behind a boundary element, the surface value of an element
// quantity, climate access, the failures raised when a condition lacks the
// climate condition, wall definition or remote field condition it needs, and
// two small physics formulas of the flux code.

#include <vector>

#include "arx/Constants.h"
#include "arx/math.h"
#include "model/conditions/ZorClimateCond.h"

namespace ZORIVAN {
class ZorBoundaryCond;
class ZorFieldCond;
class ZorElement;
class ZorSide;
} // namespace ZORIVAN

namespace ZORIVAN_SOLVER_LIB {

/// The element behind `element` as seen from `side`: across the element's
/// opposite side. Null when that side is missing, lies on the boundary, or
/// `side` is none of the element's sides.
const ZORIVAN::ZorElement* neighbor(const ZORIVAN::ZorSide& side, const ZORIVAN::ZorElement& element);

/// Surface value at a boundary side of a quantity given per element (values
/// indexed by element number). The value of the element itself: the grid is
/// fine enough near surfaces that a gradient correction is not worth its risk
/// of overshooting (a negative moisture content, say).
inline double extrapolateBCQuantity(const ZORIVAN::ZorSide& /*side*/, const ZORIVAN::ZorElement& element,
                                    const std::vector<double>& values);

/// Throws ARX::Exception (with `location`): the boundary condition needs a
/// climate condition of quantity `quantity` and has none.
[[noreturn]] void missing_cc(ZORIVAN::ZorClimateCond::condition_t quantity,
                             const ZORIVAN::ZorBoundaryCond& bc, const char* location);

/// Throws ARX::Exception (with `location`): the boundary condition needs a
/// wall definition and has none.
[[noreturn]] void missing_wd(const ZORIVAN::ZorBoundaryCond& bc, const char* location);

/// Throws ARX::Exception (with `location`): the field condition needs a
/// climate condition of quantity `quantity` and has none.
[[noreturn]] void missing_cc(ZORIVAN::ZorClimateCond::condition_t quantity, const ZORIVAN::ZorFieldCond& fc,
                             const char* location);

/// Throws ARX::Exception (with `location`): the field condition couples to a
/// remote field condition and has none.
[[noreturn]] void missing_rfc(const ZORIVAN::ZorFieldCond& fc, const char* location);

/// Current value of a climate quantity of a boundary or field condition, read
/// from the climate condition's cache; missing_cc when the condition has none.
template <class Condition>
inline double climateValue(const Condition& condition, ZORIVAN::ZorClimateCond::condition_t quantity,
                           const char* location);

/// Specific enthalpy of water vapour [J/kg] at temperature T [K], counted from
/// liquid water at 0 K like the liquid enthalpy C_WATER * T.
inline double vapourEnthalpy(double T) { return ARX::C_VAPOR * T + ARX::H_EVAP; }

/// Surface exchange coefficient raised by air movement: alpha + slope * v^exponent
/// for the air speed v [m/s] >= 0; the power is skipped for the common linear law.
inline double exchangeCoefficient(double alpha, double slope, double exponent, double v) {
	return alpha + slope * (exponent == 1 ? v : ARX::f_pow(v, exponent));
}

} // namespace ZORIVAN_SOLVER_LIB

// --- inline definitions -------------------------------------------------------

#include "model/conditions/ZorBoundaryCond.h"
#include "model/basics/ZorElement.h"

namespace ZORIVAN_SOLVER_LIB {

inline double extrapolateBCQuantity(const ZORIVAN::ZorSide&, const ZORIVAN::ZorElement& element,
                                    const std::vector<double>& values) {
	return values[element.number];
}

template <class Condition>
inline double climateValue(const Condition& condition, ZORIVAN::ZorClimateCond::condition_t quantity,
                           const char* location) {
	const ZORIVAN::ZorClimateCond* cc = condition.m_ccPtr[quantity];
	if (cc == nullptr)
		missing_cc(quantity, condition, location);
	return cc->m_currentValue;
}

} // namespace ZORIVAN_SOLVER_LIB

#endif // ZORIVAN_SOLVER_LIB_FluxUtilsH

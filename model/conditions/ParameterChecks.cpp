/*
 * Turns the Limit kinds into the bound checks of ARX::Parameter.
 */
#include "model/conditions/ParameterChecks.h"

#include "arx/Parameter.h"

namespace ZORIVAN {

void require_limit(const ARX::Parameter& p, const char* keyword, Limit op, double limit, const char* unit) {
	// The limit becomes a parameter of its own in the given unit, so the value is compared in that
	// unit.
	const ARX::Parameter bound(keyword, limit, unit);
	switch (op) {
	case Limit::ABOVE: p.checkIfValueIsUpperBound(bound, false); break;
	// The flag is true for the inclusive kinds AT_LEAST and AT_MOST and false for the strict ones.
	case Limit::AT_LEAST: p.checkIfValueIsUpperBound(bound, true); break;
	case Limit::BELOW: p.checkIfValueIsLowerBound(bound, false); break;
	case Limit::AT_MOST: p.checkIfValueIsLowerBound(bound, true); break;
	}
}

void require_range(const ARX::Parameter& p, const char* keyword, double low, double high, const char* unit) {
	// Both ends are inclusive; the lower end is checked first.
	require_limit(p, keyword, Limit::AT_LEAST, low, unit);
	require_limit(p, keyword, Limit::AT_MOST, high, unit);
}

} // namespace ZORIVAN

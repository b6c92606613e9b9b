#ifndef ZORIVAN_SOLVER_LIB_SourceUtilsH
#define ZORIVAN_SOLVER_LIB_SourceUtilsH

// Helpers of the field-condition sources shared by the balance combinations:
// the remote condition of a coupling, the air-change rate and the upstream
// element of a directed flow (climate access is climateValue of FluxUtils.h).

#include "model/conditions/ZorClimateCond.h"
#include "model/basics/ZorElement.h"
#include "model/conditions/ZorFieldCond.h"
#include "solver/FluxUtils.h"

namespace ZORIVAN_SOLVER_LIB {

/// The field condition this one is coupled to; missing_rfc when there is none.
inline const ZORIVAN::ZorFieldCond& remoteCond(const ZORIVAN::ZorFieldCond& fc, const char* location) {
	if (fc.m_remoteCond == nullptr)
		missing_rfc(fc, location);
	return *fc.m_remoteCond;
}

/// Air changes per second of an air-change condition: the flow rate [m3/s]
/// over the condition's volume with USE_FLOWRATE, else the change rate [1/s].
inline double airChangeRate(const ZORIVAN::ZorFieldCond& fc, const char* location) {
	typedef ZORIVAN::ZorClimateCond CC;
	if (fc.hasFlag(ZORIVAN::ZorFieldCond::USE_FLOWRATE))
		return climateValue(fc, CC::CC_AIRFLOWRATE, location) / fc.m_totalVolume;
	return climateValue(fc, CC::CC_AIRCHANGERATE, location);
}

/// The element from which a directed flow (FLOW_DIRECTION: 0 leftward, 1
/// rightward, 2 upward, 3 downward) enters `element`, or null where the flow
/// comes from outside the construction; `length` becomes the element's
/// extent along the flow [m]. False for a direction outside 0 to 3, which the
/// parameter check refuses before a run.
inline bool upstreamElement(const ZORIVAN::ZorElement& element, const ZORIVAN::ZorFieldCond& fc,
                            const ZORIVAN::ZorElement*& upstream, double& length) {
	switch (static_cast<int>(fc.m_para[ZORIVAN::ZorFieldCond::FLOW_DIRECTION].value)) {
	case 0:
		upstream = element.right();
		length = element.dx;
		return true;
	case 1:
		upstream = element.left();
		length = element.dx;
		return true;
	case 2:
		upstream = element.bottom();
		length = element.dy;
		return true;
	case 3:
		upstream = element.top();
		length = element.dy;
		return true;
	default: return false;
	}
}

} // namespace ZORIVAN_SOLVER_LIB

#endif // ZORIVAN_SOLVER_LIB_SourceUtilsH

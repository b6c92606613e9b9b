#ifndef ZORIVAN_SOLVER_LIB_SourceUtilsH
#define ZORIVAN_SOLVER_LIB_SourceUtilsH

// Helpers of the field-condition sources shared by the balance combinations:
// the remote condition of a coupling, the air-change rate and the upstream
// element of a directed flow (climate access is climateValue of FluxUtils.h).

#include <algorithm>

#include "arx/math.h"
#include "model/basics/ZorElement.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/conditions/ZorFieldCond.h"
#include "solver/FluxUtils.h"

namespace ZORIVAN_SOLVER_LIB {

/// The field condition this one is coupled to; missing_rfc when there is none.
inline const ZORIVAN::ZorFieldCond& remoteCond(const ZORIVAN::ZorFieldCond& fc, const char* location) {
	if (fc.m_remoteCond == nullptr)
		missing_rfc(fc, location);
	return *fc.m_remoteCond;
}

// Pairs of groups. A remote or PCM pair moves one flow between its two
// groups: each member takes it from the pair's flow function with the roles
// of source and sink fixed, so the one group gains exactly what the other
// gives up, whatever the group means. Where a limit switches the flow, it is
// fully on wherever the rule says on, and fades out over PAIR_SWITCH_BAND
// beyond the limit instead of jumping: the flow stays as the rule has it,
// only the switch is smoothed for the integrator.

/// Temperature band [K] beyond a limit over which a pair's flow fades out.
const double PAIR_SWITCH_BAND = 1e-3;

/// Switch of a pair's flow: 1 where `margin` [K], the distance past the
/// limit into the on-region, is not negative, 0 from -PAIR_SWITCH_BAND down.
inline double pairSwitch(double margin) { return ARX::scale2(margin + PAIR_SWITCH_BAND, PAIR_SWITCH_BAND); }

/// Heat flow [W] of a remote energy pair from the sink group into the
/// source group: the fluid (FLUID_CAPACITY x VOLFLUIDFLUX of the source)
/// carries heat while the sink group is warmer than the source group and
/// above its LIM_SNK_TEMPERATURE.
inline double remoteEnergyPairFlow(const ZORIVAN::ZorFieldCond& source, const ZORIVAN::ZorFieldCond& sink,
                                   const char* location) {
	typedef ZORIVAN::ZorFieldCond FC;
	const double Tsource = source.m_meanTemperature;
	const double Tsink = sink.m_meanTemperature;
	if (!(Tsink > Tsource))
		return 0;
	const double on = pairSwitch(Tsink - sink.m_para[FC::LIM_SNK_TEMPERATURE].value);
	if (on == 0)
		return 0;
	const double flux = climateValue(source, ZORIVAN::ZorClimateCond::CC_VOLFLUIDFLUX, location);
	return on * source.m_para[FC::FLUID_CAPACITY].value * flux * (Tsink - Tsource);
}

/// Heat flow [W] into the phase-change group `pcm` from its partner group,
/// decided once from the two group means: heat goes in while the partner is
/// warmer and above the melting range's lower end and the material not yet
/// molten, out while the partner is colder and below the upper end and the
/// material not yet solid (melting range PCM_MELT_TEMP -+ PCM_DEL_TEMP/2,
/// coefficient ENETRANSFCOEFF of the PCM condition).
inline double pcmPairFlow(const ZORIVAN::ZorFieldCond& pcm, const ZORIVAN::ZorFieldCond& partner) {
	typedef ZORIVAN::ZorFieldCond FC;
	const double melt = pcm.m_para[FC::PCM_MELT_TEMP].value;
	const double halfRange = pcm.m_para[FC::PCM_DEL_TEMP].value / 2;
	const double lo = melt - halfRange;
	const double hi = melt + halfRange;
	const double k = pcm.m_para[FC::ENETRANSFCOEFF].value;
	const double Tpcm = pcm.m_meanTemperature;
	const double Tpartner = partner.m_meanTemperature;
	// the partner must lie 1e-5 K inside the range's end it comes from
	const double offset = 1e-5;
	if (Tpartner > Tpcm)
		return k * (Tpartner - Tpcm) * pairSwitch(Tpartner - (lo + offset)) * pairSwitch(hi - Tpcm);
	if (Tpcm > Tpartner)
		return -k * (Tpcm - Tpartner) * pairSwitch(hi - offset - Tpartner) * pairSwitch(Tpcm - lo);
	return 0;
}

/// Water flow [kg/s] of a remote water pair from the sink group into the
/// source group: WATTRANSFCOEFF of the source times the excess of either
/// group's saturation weight over its LIM_SATDEGREE; none while the group
/// that would give holds no water.
inline double remoteWaterPairFlow(const ZORIVAN::ZorFieldCond& source, const ZORIVAN::ZorFieldCond& sink) {
	typedef ZORIVAN::ZorFieldCond FC;
	const double G = source.m_para[FC::WATTRANSFCOEFF].value *
	                 (source.m_waterWeight - source.m_para[FC::LIM_SATDEGREE].value) *
	                 (sink.m_waterWeight - sink.m_para[FC::LIM_SATDEGREE].value);
	const ZORIVAN::ZorFieldCond& giving = G > 0 ? sink : source;
	return giving.m_waterContent > 0 ? G : 0;
}

/// Share [1/m3] of a remote water pair's flow that one element of the group
/// takes per volume; the group's shares add up to one. The giving group
/// spreads its loss by the water its elements hold, so none is taken where
/// there is none. The receiving group spreads its gain by the saturation
/// weights, by volume when no element weighs anything (all saturated or all
/// dry), so the flow is kept.
inline double remoteWaterShare(const ZORIVAN::ZorFieldCond& fc, const ZORIVAN::ZorElement& element,
                               double theta, bool giving) {
	if (giving)
		return fc.m_waterContent > 0 ? std::max(theta, 0.0) / fc.m_waterContent : 0;
	const double total = fc.m_waterWeight * fc.m_totalVolume;
	if (total > 0)
		return fc.elementWaterWeight(element, theta) / total;
	return fc.m_totalVolume > 0 ? 1 / fc.m_totalVolume : 0;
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

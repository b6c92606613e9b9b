// What the boundary and field conditions of a run need before it starts.
//
// The flux and source code reads a climate quantity only when it gets to
// it: a condition that lacks one fails at the first evaluation that uses
// it, which for a condition whose window opens late, or for rain that falls
// in March, is in the middle of the run. The check here walks the climate
// dependency tables of every condition the run evaluates instead, so that
// such input errors end the run before its first result file is touched.

#include "model/conditions/ConditionRequirements.h"

#include <algorithm>
#include <string>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "model/basics/KeywordList.h"
#include "model/conditions/ClimateLinks.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorFieldCond.h"

namespace ZORIVAN {

namespace {

const char* const LOCATION = "[check_condition_requirements]";

typedef ZorClimateCond CC;
typedef ZorBoundaryCond BC;
typedef ZorFieldCond FC;

/// The balance equations of the run, as the flux dispatch reads them.
struct Balances {
	explicit Balances(const std::bitset<ZorInit::NUM_BE>& be)
	    : energy(be[ZorInit::BE_ENERGY]), moisture(be[ZorInit::BE_MOISTURE]), air(be[ZorInit::BE_AIR]),
	      pollutant(be[ZorInit::BE_POLLUTANT]) {}
	bool energy;
	bool moisture;
	bool air;
	bool pollutant;
};

/// Whether the run evaluates boundary conditions of this type at all.
bool evaluated(BC::condition_t type, const Balances& b) {
	switch (type) {
	case BC::HEATCOND:
	case BC::SHWRAD:
	case BC::LOWRAD:
		return b.energy;
	case BC::VAPDIFF:
	case BC::RAIN:
	case BC::WATCONTC:
		return b.moisture;
	case BC::AIRPRESS:
		return b.air;
	case BC::VOCDIFF:
		return b.pollutant;
	// a room condition couples to no room model here, and solutions are not
	// simulated: neither reads a climate value
	default:
		return false;
	}
}

/// A radiation model whose surface coefficient is 0 reads nothing: the
/// surface reflects all short-wave or all long-wave radiation.
bool readsNothing(const BC& bc) {
	switch (bc.m_type) {
	case BC::SHWRAD:
		return (bc.m_kind == BC::SUNRADM || bc.m_kind == BC::IMPFLUX) && bc.m_para[BC::SURABSOR].value == 0;
	case BC::LOWRAD:
		return bc.m_para[BC::SUREMISS].value == 0;
	default:
		return false;
	}
}

/// Whether the model of the condition places the surface by its wall data
/// (solar geometry, sky and ground view, driving rain on a tilted face).
bool needsWallData(const BC& bc) {
	switch (bc.m_type) {
	case BC::SHWRAD:
		return bc.m_kind == BC::SUNRADM || bc.m_kind == BC::SOLARCOLL;
	case BC::LOWRAD:
		return bc.m_kind == BC::LRADCOMP || bc.m_kind == BC::BOLTZMAN;
	case BC::RAIN:
		return bc.m_kind == BC::STDRAIN;
	default:
		return false;
	}
}

/// Whether a dependency of the table applies to the condition in this run.
bool applies(const BC& bc, const ClimateDependency& dep, const Balances& b) {
	switch (dep.handling) {
	case ClimateDependency::CH_POLLUTANT:
		return b.pollutant;
	case ClimateDependency::CH_FIRST_FLAG:
	case ClimateDependency::CH_SECOND_FLAG:
	case ClimateDependency::CH_THIRD_FLAG:
		return dep.additionalFlag >= 0 && dep.additionalFlag < BC::NUM_BF &&
		       bc.m_flags.test(static_cast<std::size_t>(dep.additionalFlag));
	default:
		break;
	}
	// air entering through an air-pressure boundary brings its heat and
	// vapour only to the balances that are on
	if (bc.m_type == BC::AIRPRESS) {
		if (dep.condition == CC::CC_TEMPER)
			return b.energy;
		if (dep.condition == CC::CC_RELHUM)
			return b.moisture;
	}
	return true;
}

/// The quantities of which any one serves the model in place of the
/// dependency's own; the first is the one named when none is given (the
/// one the model asks for last).
std::vector<CC::condition_t> standIns(const BC& bc, const ClimateDependency& dep) {
	// vapour exchange and air inflow take the humidity either way
	if (dep.option == 1 || (bc.m_type == BC::AIRPRESS && dep.condition == CC::CC_RELHUM))
		return {CC::CC_RELHUM, CC::CC_VAPPRESS};
	// a heat pipe is driven by its supply temperature or by its heat flow
	if (bc.m_kind == BC::HEATPIPE && (dep.condition == CC::CC_TEMPER || dep.condition == CC::CC_HEATFLOW))
		return {CC::CC_HEATFLOW, CC::CC_TEMPER};
	return {};
}

[[noreturn]] void missingClimate(const BC& bc, CC::condition_t quantity) {
	throw ARX::Exception(
	    missing_climate_text("boundary condition", bc.m_name,
	                         KeywordList::Description("ZorBoundaryCond::condition_t", bc.m_type),
	                         KeywordList::Description("ZorClimateCond::condition_t", quantity)),
	    LOCATION);
}

[[noreturn]] void missingClimate(const FC& fc, CC::condition_t quantity) {
	throw ARX::Exception(
	    missing_climate_text("in field condition", fc.m_name,
	                         KeywordList::Description("ZorFieldCond::condition_t", fc.m_type),
	                         KeywordList::Description("ZorClimateCond::condition_t", quantity)),
	    LOCATION);
}

void checkBoundaryCond(const BC& bc, const Balances& b) {
	if (bc.m_type < 0 || bc.m_type >= BC::NUM_BC || !evaluated(bc.m_type, b))
		return;
	const std::vector<BC::kind_t> kinds = BC::getKinds(bc.m_type);
	if (std::find(kinds.begin(), kinds.end(), bc.m_kind) == kinds.end()) {
		const bool known = bc.m_kind >= 0 && bc.m_kind < BC::NUM_BK;
		throw ARX::Exception(
		    ARX::FormatString("Boundary condition '%1' with type '%2' cannot have the kind '%3'!")
		        .arg(bc.m_name)
		        .arg(KeywordList::Description("ZorBoundaryCond::condition_t", bc.m_type))
		        .arg(known ? KeywordList::Keyword("ZorBoundaryCond::kind_t", bc.m_kind) : "none"),
		    LOCATION);
	}
	if (readsNothing(bc))
		return;
	for (const ClimateDependency& dep : BC::m_ccDependency[bc.m_type][bc.m_kind]) {
		if (!applies(bc, dep, b) || bc.m_ccPtr[dep.condition] != nullptr)
			continue;
		const std::vector<CC::condition_t> alternatives = standIns(bc, dep);
		if (std::none_of(alternatives.begin(), alternatives.end(),
		                 [&bc](CC::condition_t q) { return bc.m_ccPtr[q] != nullptr; }))
			missingClimate(bc, alternatives.empty() ? dep.condition : alternatives.front());
	}
	if (needsWallData(bc) && bc.m_wallData == nullptr)
		throw ARX::Exception(missing_walldata_text(bc), LOCATION);
}

/// Whether the sources of the run read a quantity of the field condition's
/// dependency set.
bool fieldNeeds(const FC& fc, CC::condition_t quantity, const Balances& b) {
	switch (fc.m_type) {
	case FC::WATSOURCE:
		return b.moisture;
	case FC::VOCSOURCE:
		return b.pollutant;
	case FC::ENESOURCE:
	case FC::REMENESOUR:
	case FC::WATERFLOW:
	case FC::MEDIAFLOW:
		return b.energy;
	case FC::AIRFLOW:
		return quantity == CC::CC_RELHUM ? b.moisture : b.energy || b.moisture;
	case FC::AIRCHANGE:
		switch (quantity) {
		case CC::CC_TEMPER:
			return b.energy || b.moisture;
		case CC::CC_RELHUM:
			return b.moisture;
		case CC::CC_VOCDENSG:
			return b.pollutant;
		// the rate comes from one of the two, as USE_FLOWRATE says
		case CC::CC_AIRFLOWRATE:
			return fc.hasFlag(FC::USE_FLOWRATE);
		case CC::CC_AIRCHANGERATE:
			return !fc.hasFlag(FC::USE_FLOWRATE);
		default:
			return true;
		}
	default:
		return false;
	}
}

void checkFieldCond(const FC& fc, const Balances& b) {
	if (fc.m_type < 0 || static_cast<std::size_t>(fc.m_type) >= FC::m_ccDependency.size())
		return;
	for (CC::condition_t quantity : FC::m_ccDependency[fc.m_type])
		if (fc.m_ccPtr[quantity] == nullptr && fieldNeeds(fc, quantity, b))
			missingClimate(fc, quantity);
}

} // namespace

void check_condition_requirements(const std::vector<ZorBoundaryCond>& boundaryConds,
                                  const std::vector<ZorFieldCond>& fieldConds,
                                  const std::bitset<ZorInit::NUM_BE>& balanceEquations) {
	const Balances b(balanceEquations);
	for (const ZorBoundaryCond& bc : boundaryConds)
		checkBoundaryCond(bc, b);
	if (FC::m_ccDependency.empty())
		FC::initCCDependencies();
	for (const ZorFieldCond& fc : fieldConds)
		checkFieldCond(fc, b);
}

std::string missing_walldata_text(const ZorBoundaryCond& bc) {
	return ARX::FormatString(
	           "Error in boundary condition '%1' with type '%2'.\nWall definition needs to be specified!")
	    .arg(bc.m_name)
	    .arg(KeywordList::Description("ZorBoundaryCond::condition_t", bc.m_type))
	    .str();
}

} // namespace ZORIVAN

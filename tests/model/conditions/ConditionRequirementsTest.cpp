/*
 * Tests check_condition_requirements, which takes boundary conditions, field conditions and a
 * bitset of the run's balances and throws an ARX::Exception naming what a condition's model reads
 * but lacks. The failure helper reads at most one boundary condition "Surface" and one field
 * condition "Source" and links them to a wall "Facade" and to one climate condition per quantity.
 * Each climate condition is named by its quantity's keyword, so a line like "TEMPER = TEMPER"
 * refers to the temperature condition. The check's text is then returned, or "" on success, and
 * the expected texts are built from KeywordList descriptions.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <vector>

#include "tests/model/conditions/BlockText.h"
#include "tests/support/Thrown.h"

#include "arx/Exception.h"
#include "model/basics/KeywordList.h"
#include "model/conditions/ConditionRequirements.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/conditions/ZorWallData.h"

using ZORIVAN::ZorBoundaryCond;
using ZORIVAN::ZorClimateCond;
using ZORIVAN::ZorFieldCond;
using ZORIVAN::ZorInit;

namespace {

// One bit per balance equation; H is energy only, M moisture only, and the others add air or
// pollutant.
typedef std::bitset<ZorInit::NUM_BE> Balances;
const Balances H(1 << ZorInit::BE_ENERGY);
const Balances M(1 << ZorInit::BE_MOISTURE);
const Balances HM = H | M;
const Balances HA = H | Balances(1 << ZorInit::BE_AIR);
const Balances HMA = HM | Balances(1 << ZorInit::BE_AIR);
const Balances HMP = HM | Balances(1 << ZorInit::BE_POLLUTANT);

/// One climate condition per quantity, each named by its quantity's keyword.
const std::vector<ZorClimateCond>& climates() {
	// Built on the first call and reused by every later row, so the references assigned to the
	// conditions stay on the same objects.
	static std::vector<ZorClimateCond> all;
	if (all.empty())
		for (int q = 0; q < ZorClimateCond::NUM_CC; ++q) {
			ZorClimateCond c;
			// The loop index follows the order of the quantity enum up to NUM_CC.
			c.m_type = static_cast<ZorClimateCond::condition_t>(q);
			// Naming each condition by its keyword lets a block's reference resolve by that same
			// name.
			c.m_name = ZORIVAN::KeywordList::Keyword("ZorClimateCond::condition_t", q);
			all.push_back(c);
		}
	return all;
}

const std::vector<ZORIVAN::ZorWallData>& walls() {
	static std::vector<ZORIVAN::ZorWallData> all(1);
	// The one wall's name is set again on each call.
	all[0].name = "Facade";
	return all;
}

/// The failure text of the check, empty when the conditions pass.
std::string failure(const std::string& boundaryBlock, const std::string& fieldBlock, const Balances& be) {
	std::vector<ZorBoundaryCond> bcs;
	std::vector<ZorFieldCond> fcs;
	// An empty block means no condition of that category is passed to the check.
	if (!boundaryBlock.empty()) {
		bcs.push_back(testing_support::readBlock<ZorBoundaryCond>("NAME = Surface\n" + boundaryBlock));
		// The wall and the climate references are assigned before the check, which then sees what
		// resolved.
		bcs.back().assignWallData(walls());
		bcs.back().assignClimateCond(climates());
	}
	if (!fieldBlock.empty()) {
		fcs.push_back(testing_support::readBlock<ZorFieldCond>("NAME = Source\n" + fieldBlock));
		fcs.back().assignClimateCond(climates());
	}
	try {
		ZORIVAN::check_condition_requirements(bcs, fcs, be);
	}
	catch (ARX::Exception& ex) {
		return ex.what();
	}
	return "";
}

/// The flux code's text for a missing climate condition of the test's
/// boundary condition "Surface" or field condition "Source".
std::string missingClimate(const char* condition, const std::string& type, const std::string& quantity) {
	// Only the exact text "boundary condition" picks "Surface"; any other text, such as "in field
	// condition", picks "Source" and is pasted after "Error in " as given.
	const std::string name = std::string(condition) == "boundary condition" ? "Surface" : "Source";
	return std::string("Error in ") + condition + " '" + name + "' with type '" + type +
	       "'.\nClimate condition of type '" + quantity + "' needs to be specified!";
}

std::string description(const char* category, int value) {
	return ZORIVAN::KeywordList::Description(category, value);
}

} // namespace

// Every condition is checked against what its model reads in the run: a
// missing climate reference, wall definition or kind ends the run before it
// starts; what the run's balances or the condition's own switches leave
// unread is not asked for.
TEST(ConditionRequirements, WhatTheModelsReadMustBeGiven) {
	typedef ZorClimateCond CC;
	const std::string heat = description("ZorBoundaryCond::condition_t", ZorBoundaryCond::HEATCOND);
	const std::string vapour = description("ZorBoundaryCond::condition_t", ZorBoundaryCond::VAPDIFF);
	const std::string longWave = description("ZorBoundaryCond::condition_t", ZorBoundaryCond::LOWRAD);
	const std::string air = description("ZorBoundaryCond::condition_t", ZorBoundaryCond::AIRPRESS);
	const std::string voc = description("ZorBoundaryCond::condition_t", ZorBoundaryCond::VOCDIFF);
	const std::string airChange = description("ZorFieldCond::condition_t", ZorFieldCond::AIRCHANGE);
	auto quantity = [](CC::condition_t q) { return description("ZorClimateCond::condition_t", q); };
	// Expected text for a boundary condition of the given type that lacks climate quantity q.
	auto bcMissing = [&](const std::string& type, CC::condition_t q) {
		return missingClimate("boundary condition", type, quantity(q));
	};
	struct Row {
		const char* name;
		std::string boundary;
		std::string field;
		Balances balances;
		std::string message; // empty: passes
	};
	// Rows cover what each model reads. Heat exchange reads the air temperature even when it
	// starts late, but not in a moisture-only run. Vapour exchange given VAPPRESS needs no
	// humidity. Including the ground adds the ground temperature, and a surface emissivity of 0
	// reads nothing. A heat pipe needs its heat flow. Air inflow, VOC exchange and air change ask
	// for humidity or density only when the moisture or pollutant bit is set. A flow-rate flag
	// asks for the flow rate.
	const Row rows[] = {
	    {"heat exchange without its air temperature", "TYPE = HEATCOND\nKIND = EXCHANGE\nEXCOEFF = 8 W/m2K\n",
	     "", H, bcMissing(heat, CC::CC_TEMPER)},
	    {"the same, also when it starts late", "TYPE = HEATCOND\nKIND = EXCHANGE\nSTART_TIME = 30 d\n", "",
	     HM, bcMissing(heat, CC::CC_TEMPER)},
	    {"heat exchange in a moisture-only run is not evaluated", "TYPE = HEATCOND\nKIND = EXCHANGE\n", "", M,
	     ""},
	    {"vapour exchange by vapour pressure",
	     "TYPE = VAPDIFF\nKIND = EXCHANGE\nTEMPER = TEMPER\nVAPPRESS = VAPPRESS\n", "", HM, ""},
	    {"vapour exchange without humidity", "TYPE = VAPDIFF\nKIND = EXCHANGE\nTEMPER = TEMPER\n", "", HM,
	     bcMissing(vapour, CC::CC_RELHUM)},
	    {"long-wave balance with the ground",
	     "TYPE = LOWRAD\nKIND = BOLTZMAN\nSUREMISS = 0.9 -\nWALLDATA = Facade\n"
	     "FLAGS = INCLUDE_GROUND\nSKYTEMP = SKYTEMP\n",
	     "", H, bcMissing(longWave, CC::CC_GRNDTEMP)},
	    {"long-wave balance without the humidity correction",
	     "TYPE = LOWRAD\nKIND = BOLTZMAN\nSUREMISS = 0.9 -\nWALLDATA = Facade\nSKYTEMP = SKYTEMP\n", "", H,
	     ""},
	    {"long-wave balance without its wall",
	     "TYPE = LOWRAD\nKIND = BOLTZMAN\nSUREMISS = 0.9 -\nSKYTEMP = SKYTEMP\n", "", H,
	     "Error in boundary condition 'Surface' with type '" + longWave +
	         "'.\nWall definition needs to be specified!"},
	    {"a black surface reads no climate", "TYPE = LOWRAD\nKIND = BOLTZMAN\nSUREMISS = 0 -\n", "", H, ""},
	    {"sun on a wall without wall data",
	     "TYPE = SHWRAD\nKIND = SUNRADM\nSURABSOR = 0.6 -\nDIRRAD = DIRRAD\nDIFRAD = DIFRAD\n", "", H,
	     "Error in boundary condition 'Surface' with type '" +
	         description("ZorBoundaryCond::condition_t", ZorBoundaryCond::SHWRAD) +
	         "'.\nWall definition needs to be specified!"},
	    {"heat pipe driven by its heat flow",
	     "TYPE = HEATCOND\nKIND = HEATPIPE\nMASSFLUXDENS = MASSFLUXDENS\n"
	     "HEATFLOW = HEATFLOW\n",
	     "", H, ""},
	    {"heat pipe without a drive", "TYPE = HEATCOND\nKIND = HEATPIPE\nMASSFLUXDENS = MASSFLUXDENS\n", "",
	     H, bcMissing(heat, CC::CC_HEATFLOW)},
	    {"air inflow into a dry run needs no humidity",
	     "TYPE = AIRPRESS\nKIND = EXCHANGE\nTEMPER = TEMPER\nGASPRESS = GASPRESS\n", "", HA, ""},
	    {"air inflow into a moist run",
	     "TYPE = AIRPRESS\nKIND = EXCHANGE\nTEMPER = TEMPER\nGASPRESS = GASPRESS\n", "", HMA,
	     bcMissing(air, CC::CC_RELHUM)},
	    {"pollutant exchange without pollutant balance", "TYPE = VOCDIFF\nKIND = EXCHANGE\n", "", HM, ""},
	    {"pollutant exchange without its density", "TYPE = VOCDIFF\nKIND = EXCHANGE\n", "", HMP,
	     bcMissing(voc, CC::CC_VOCDENSG)},
	    {"a kind the type has no model for", "TYPE = HEATCOND\nKIND = BOLTZMAN\nTEMPER = TEMPER\n", "", H,
	     "Boundary condition 'Surface' with type '" + heat + "' cannot have the kind 'BOLTZMAN'!"},
	    {"air change in a heat run", "", "TYPE = AIRCHANGE\nTEMPER = TEMPER\nAIRCHANGERATE = AIRCHANGERATE\n",
	     H, ""},
	    {"air change in a moist run", "",
	     "TYPE = AIRCHANGE\nTEMPER = TEMPER\nAIRCHANGERATE = AIRCHANGERATE\n", HM,
	     missingClimate("in field condition", airChange, quantity(CC::CC_RELHUM))},
	    {"air change by flow rate", "",
	     "TYPE = AIRCHANGE\nFLAGS = USE_FLOWRATE\nTEMPER = TEMPER\nAIRCHANGERATE = AIRCHANGERATE\n", H,
	     missingClimate("in field condition", airChange, quantity(CC::CC_AIRFLOWRATE))},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		// The expected text is compared first, and an empty expectation means the check must not
		// throw.
		EXPECT_EQ(r.message, failure(r.boundary, r.field, r.balances));
	}
}

/*
 * Tests how boundary conditions deal with climate data: which kinds each condition type allows,
 * the static climate dependency table that getKinds fills, and how ClimateDependency sets order
 * and merge entries. It also covers additionalFlags and the error texts when a climate condition
 * is missing. Conditions are read from text blocks and then linked by assignClimateCond and
 * assignWallData against vectors of conditions and walls. The linking tests check the stored
 * pointers into those vectors and the errors that readFailure collects.
 */
#include <gtest/gtest.h>

#include "tests/model/conditions/BlockText.h"
#include "tests/model/basics/ReadFailure.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "model/conditions/ClimateDependency.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/conditions/ZorWallData.h"

using testing_support::readFailure;
using ZORIVAN::ClimateDependency;
using ZORIVAN::ZorBoundaryCond;
using ZORIVAN::ZorClimateCond;
using ZORIVAN::ZorWallData;

namespace {

// Linking looks at name and type only, so no value is set.
ZorClimateCond climate(const std::string& name, ZorClimateCond::condition_t type) {
	ZorClimateCond c;
	c.m_name = name;
	c.m_type = type;
	return c;
}

// An instantiation of the block reader, giving a condition read from a text block.
const auto boundary = testing_support::readBlock<ZorBoundaryCond>;

} // namespace

// Kinds are listed in a fixed order per type, and ROOM allows none.
TEST(ZorBoundaryCondClimate, KindsPerType) {
	using BC = ZorBoundaryCond;
	struct Row {
		BC::condition_t type;
		std::vector<BC::kind_t> kinds;
	};
	const Row rows[] = {
	    {BC::HEATCOND, {BC::SURFVAL, BC::IMPFLUX, BC::EXCHANGE, BC::EXCHANGE_VEL, BC::HEATPIPE}},
	    {BC::VAPDIFF, {BC::EXCHANGE, BC::EXCHANGE_VEL}},
	    {BC::RAIN, {BC::IMPFLUX, BC::STDRAIN}},
	    {BC::SHWRAD, {BC::IMPFLUX, BC::SUNRADM, BC::SOLARCOLL}},
	    {BC::LOWRAD, {BC::IMPFLUX, BC::LRADCOMP, BC::BOLTZMAN}},
	    {BC::WATCONTC, {BC::SURFVAL, BC::IMPFLUX, BC::HYDROSTATIC}},
	    {BC::AIRPRESS, {BC::EXCHANGE, BC::FLOWCOEFF}},
	    {BC::VOCDIFF, {BC::EXCHANGE}},
	    {BC::SOLCONTC, {BC::SURFVAL, BC::IMPFLUX}},
	    {BC::ROOM, {}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.type);
		EXPECT_EQ(BC::getKinds(r.type), r.kinds);
	}
}

// getKinds is called before the static table is inspected, as the table's content is read only
// after that call.
TEST(ZorBoundaryCondClimate, DependencyTableEntries) {
	using BC = ZorBoundaryCond;
	BC::getKinds(BC::HEATCOND);
	ASSERT_EQ(BC::m_ccDependency.size(), 10u);
	ASSERT_EQ(BC::m_ccDependency[BC::ROOM].size(), 13u);

	// vapour exchange: humidity from either slot, vapour pressure under its flag
	const std::set<ClimateDependency>& vap = BC::m_ccDependency[BC::VAPDIFF][BC::EXCHANGE_VEL];
	std::vector<ZorClimateCond::condition_t> quantities;
	for (const ClimateDependency& d : vap)
		quantities.push_back(d.condition);
	EXPECT_EQ(quantities, (std::vector<ZorClimateCond::condition_t>{
	                          ZorClimateCond::CC_TEMPER, ZorClimateCond::CC_RELHUM,
	                          ZorClimateCond::CC_VAPPRESS, ZorClimateCond::CC_WINDVEL}));
	// The probe has an empty description and default handling: a set lookup goes by quantity
	// alone, as the next test shows.
	const ClimateDependency& vp =
	    *vap.find(ClimateDependency(ZorClimateCond::CC_VAPPRESS, "", ClimateDependency::CH_DIRECT));
	EXPECT_EQ(vp.description, "Vapor Pressure");
	EXPECT_EQ(vp.option, 1u);
	EXPECT_EQ(vp.flag, BC::USE_VAPOR_PRESSURE);
	EXPECT_EQ(vp.additionalFlag, ClimateDependency::MAX_FLAG);

	const std::set<ClimateDependency>& hp = BC::m_ccDependency[BC::HEATCOND][BC::HEATPIPE];
	ASSERT_EQ(hp.size(), 3u);
	EXPECT_EQ(hp.begin()->description, "Supply Temperature");
	EXPECT_EQ(BC::m_ccDependency[BC::AIRPRESS][BC::FLOWCOEFF].rbegin()->handling,
	          ClimateDependency::CH_POLLUTANT);
}

// MAX_FLAG equals the largest 32-bit int and marks a flag that was not given. The set keeps one
// entry per quantity, so the second insert with the same quantity is dropped and the first entry's
// fields survive.
TEST(ZorBoundaryCondClimate, DependencySetsHoldOneEntryPerQuantity) {
	EXPECT_EQ(ClimateDependency::MAX_FLAG, 2147483647);
	std::set<ClimateDependency> s;
	s.insert(ClimateDependency(ZorClimateCond::CC_TEMPER, "Temperature", ClimateDependency::CH_DIRECT));
	s.insert(ClimateDependency(ZorClimateCond::CC_TEMPER, "Air Temperature", ClimateDependency::CH_FIRST_FLAG,
	                           1, 0, 2));
	ASSERT_EQ(s.size(), 1u);
	EXPECT_EQ(s.begin()->description, "Temperature");
	EXPECT_EQ(s.begin()->option, 0u);
	EXPECT_EQ(s.begin()->flag, ClimateDependency::MAX_FLAG);
}

// additionalFlags gives each additional flag once.
TEST(ZorBoundaryCondClimate, AdditionalFlags) {
	using BC = ZorBoundaryCond;
	BC::getKinds(BC::LOWRAD);
	// three entries carry INCLUDE_RH_CLOUD, but it counts once
	EXPECT_EQ(ZORIVAN::additionalFlags(BC::m_ccDependency[BC::LOWRAD][BC::BOLTZMAN]),
	          (std::vector<int>{BC::INCLUDE_RH_CLOUD, BC::INCLUDE_GROUND}));
	EXPECT_EQ(ZORIVAN::additionalFlags(BC::m_ccDependency[BC::LOWRAD][BC::LRADCOMP]),
	          (std::vector<int>{BC::INCLUDE_GROUND}));
	EXPECT_TRUE(ZORIVAN::additionalFlags(BC::m_ccDependency[BC::RAIN][BC::STDRAIN]).empty());

	// a third-flag entry needs two flags before it
	std::set<ClimateDependency> s{
	    ClimateDependency(ZorClimateCond::CC_TEMPER, "", ClimateDependency::CH_THIRD_FLAG, 0, 0, 7),
	    ClimateDependency(ZorClimateCond::CC_RELHUM, "", ClimateDependency::CH_FIRST_FLAG, 0, 0, 5),
	    ClimateDependency(ZorClimateCond::CC_VAPPRESS, "", ClimateDependency::CH_SECOND_FLAG, 0, 0, 6),
	    ClimateDependency(ZorClimateCond::CC_WINDVEL, "", ClimateDependency::CH_THIRD_FLAG, 0, 0, 8)};
	EXPECT_EQ(ZORIVAN::additionalFlags(s), (std::vector<int>{7, 6, 8}));
}

// The text combines the condition's name, its type description and the description of the missing
// quantity.
TEST(ZorBoundaryCondClimate, MissingClimateConditionText) {
	ZorBoundaryCond c = boundary("TYPE = HEATCOND\nNAME = HP1\nKIND = HEATPIPE\n");
	try {
		c.missing_cc(ZorClimateCond::CC_MASSFLUXDENS);
		FAIL() << "nothing thrown";
	}
	catch (std::runtime_error& ex) {
		EXPECT_STREQ(ex.what(), "Error in boundary condition 'HP1' with type 'Heat conduction'.\n"
		                        "Climate condition of type 'Mass flux density' needs to be specified!");
	}
}

// A name matches only in full and only with a condition of the slot's type. "Outdoor Air" is no
// match, and the RELHUM "Outdoor" is skipped for the TEMPER slot.
TEST(ZorBoundaryCondClimate, LinksSlotsByExactName) {
	const std::vector<ZorClimateCond> ccs = {
	    climate("Outdoor Air", ZorClimateCond::CC_TEMPER), climate("Outdoor", ZorClimateCond::CC_TEMPER),
	    climate("Outdoor", ZorClimateCond::CC_RELHUM), climate("Humid", ZorClimateCond::CC_RELHUM)};
	ZorBoundaryCond c = boundary("TEMPER = Outdoor\nRELHUM = Humid\n");
	c.assignClimateCond(ccs);
	EXPECT_EQ(c.m_ccPtr[ZorClimateCond::CC_TEMPER], &ccs[1]); // the first of that name
	EXPECT_EQ(c.m_ccPtr[ZorClimateCond::CC_RELHUM], &ccs[3]);
	// Starting at 2 relies on TEMPER and RELHUM being slots 0 and 1.
	for (int i = 2; i < ZorClimateCond::NUM_CC; ++i)
		EXPECT_EQ(c.m_ccPtr[i], nullptr);
}

// A name that exists with another type gives an invalid-assignment error, and a name differing
// only in case is not found. Each failure is logged once and then raised as one exception.
TEST(ZorBoundaryCondClimate, LinkingFailures) {
	const std::vector<ZorClimateCond> ccs = {climate("Outdoor", ZorClimateCond::CC_RELHUM),
	                                         climate("Sky", ZorClimateCond::CC_SKYTEMP),
	                                         climate("Wind", ZorClimateCond::CC_WINDVEL)};
	struct Row {
		const char* block;
		const char* cause;
	};
	const Row rows[] = {
	    {"TEMPER = Outdoor\n",
	     "Invalid climate condition assignment with name 'Outdoor', should be of type 'TEMPER'"},
	    {"TEMPER = Sky\n",
	     "Invalid climate condition assignment with name 'Sky', should be of type 'TEMPER'"},
	    {"TEMPER = outdoor\n", "Could not find climate condition with type 'TEMPER' and name 'outdoor'!"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.block);
		ZorBoundaryCond c = boundary(r.block);
		auto f = readFailure([&] { c.assignClimateCond(ccs); });
		EXPECT_EQ(f.errors, std::vector<std::string>{r.cause});
		EXPECT_EQ(f.errorLocations, std::vector<std::string>{"[ZorBoundaryCond::assignClimateCond]"});
		EXPECT_STREQ(f.exception.what(), "Error linking climate conditions to boundary condtions!");
		EXPECT_EQ(f.exception.location(), "[ZorBoundaryCond::assignClimateCond]");
	}

	// slots linked before the failing one stay linked
	ZorBoundaryCond c = boundary("WINDVEL = Wind\nHORRAIN = Rain\n");
	readFailure([&] { c.assignClimateCond(ccs); });
	EXPECT_EQ(c.m_ccPtr[ZorClimateCond::CC_WINDVEL], nullptr); // WINDVEL (6) comes after HORRAIN (4)
	c = boundary("WINDVEL = Wind\nSHWRAD = Sun\n");
	readFailure([&] { c.assignClimateCond(ccs); });
	EXPECT_EQ(c.m_ccPtr[ZorClimateCond::CC_WINDVEL], &ccs[2]);
}

// Without WALLDATA the pointer stays null, and a wall is found only by its exact name.
TEST(ZorBoundaryCondClimate, WallData) {
	std::vector<ZorWallData> walls(2);
	walls[0].name = "North";
	walls[1].name = "South";

	ZorBoundaryCond none = boundary("NAME = no wall\n");
	none.assignWallData(walls);
	EXPECT_EQ(none.m_wallData, nullptr);

	ZorBoundaryCond south = boundary("WALLDATA = South\n");
	south.assignWallData(walls);
	EXPECT_EQ(south.m_wallData, &walls[1]);

	ZorBoundaryCond missing = boundary("WALLDATA = south\n");
	auto f = readFailure([&] { missing.assignWallData(walls); });
	EXPECT_EQ(f.errors, std::vector<std::string>{"Could not find wall data with name 'south'!"});
	EXPECT_STREQ(f.exception.what(), "Error linking wall data to boundary condtions!");
	EXPECT_EQ(f.exception.location(), "[ZorBoundaryCond::assignWallData]");
}

/*
 * Tests how ZorFieldCond is made ready for a calculation. After a block is read, assignClimateCond
 * links climate conditions by name and type, and assignRemoteFieldCond links a partner field
 * condition by name. prepareCalculation sets the time window, and prepareSources computes the
 * water weight or mean temperature over the condition's elements. checkRemoteFieldCond compares a
 * source with its remote partner. The helper over gives a condition element indices and a total
 * volume, which prepareSources and checkRemoteFieldCond rely on.
 */
#include <gtest/gtest.h>

#include "tests/model/conditions/BlockText.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/Parameter.h"
#include "mm/MM_Material.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/basics/ZorElement.h"
#include "model/conditions/ZorFieldCond.h"

using testing_support::CaptureMessages;
using testing_support::thrown;
using ZORIVAN::ZorClimateCond;
using ZORIVAN::ZorElement;
using ZORIVAN::ZorFieldCond;

namespace {

// Parses a field condition block; the blocks here need no header line and no closing newline.
const auto readCond = testing_support::readBlock<ZorFieldCond>;

// A climate condition with only name, type and current value set, enough for linking by name and
// type and for the leakage model.
ZorClimateCond climate(const std::string& name, ZorClimateCond::condition_t type, double value = 0) {
	ZorClimateCond c;
	c.m_name = name;
	c.m_type = type;
	c.m_currentValue = value;
	return c;
}

/// A standard exception's text and the error messages reported before it.
struct RuntimeFailure {
	std::vector<std::string> errors;
	std::string what;
	// Set only when a runtime_error was caught, so a throw with an empty text is still told apart
	// from no throw.
	bool failed = false;
};

// Errors are collected whether or not f throws; exceptions not derived from runtime_error leave
// this helper uncaught.
template <typename F> RuntimeFailure runtimeFailure(F f) {
	CaptureMessages messages;
	RuntimeFailure r;
	try {
		f();
	}
	catch (std::runtime_error& ex) {
		r.failed = true;
		r.what = ex.what();
	}
	for (const testing_support::CapturedMessage& m : messages.ofType(ARX::MSG_ERROR))
		r.errors.push_back(m.text);
	return r;
}

/// Plain elements of the given volumes [m3], all of one material.
std::vector<ZorElement> elementsOf(const std::vector<double>& volumes, const MM::Material* material) {
	std::vector<ZorElement> elements(volumes.size());
	for (std::size_t i = 0; i < volumes.size(); ++i) {
		// The grid x equals the index and y is 0, so an error naming x=6 refers to element 6.
		elements[i].number = static_cast<int>(i);
		elements[i].gridPos = ARX::point2D<int>(static_cast<int>(i), 0);
		elements[i].volume = volumes[i];
		elements[i].material = material;
	}
	return elements;
}

/// A condition over the given elements, with their total volume, as the
/// calculation set-up leaves it.
ZorFieldCond over(ZorFieldCond c, const std::vector<ZorElement>& elements, const std::vector<unsigned int>& which) {
	// c is taken by value. Each listed element's volume is added to its total, so a repeated index
	// counts twice.
	c.m_elementIndices = which;
	for (unsigned int i : which)
		c.m_totalVolume += elements[i].volume;
	return c;
}

// The fixture material's THETA_EFF of 0.4 m3/m3 is the saturation that the remote water sources
// and sinks measure water content against.
class FieldCondSources : public ::testing::Test {
protected:
	FieldCondSources() { material.m_paraStorage[MM::Material::MP_THETA_EFF] = ARX::Parameter("THETA_EFF", 0.4, "m3/m3"); }
	MM::Material material;
};

} // namespace

TEST(FieldCondDependencies, TableOfClimateQuantities) {
	typedef ZorClimateCond CC;
	ZorFieldCond::initCCDependencies();
	ZorFieldCond::initCCDependencies(); // a second call builds the same table
	const auto& table = ZorFieldCond::m_ccDependency;
	// Nineteen sets; the types checked in the loop below need no climate quantity at all.
	ASSERT_EQ(table.size(), 19u);
	EXPECT_EQ(table[ZorFieldCond::WATSOURCE], (std::set<CC::condition_t>{CC::CC_WATSOURCE}));
	EXPECT_EQ(table[ZorFieldCond::REMENESOUR], (std::set<CC::condition_t>{CC::CC_VOLFLUIDFLUX}));
	EXPECT_EQ(table[ZorFieldCond::AIRCHANGE], (std::set<CC::condition_t>{CC::CC_TEMPER, CC::CC_RELHUM, CC::CC_VOCDENSG,
																		  CC::CC_AIRFLOWRATE, CC::CC_AIRCHANGERATE}));
	EXPECT_EQ(table[ZorFieldCond::AIRFLOW],
			  (std::set<CC::condition_t>{CC::CC_TEMPER, CC::CC_RELHUM, CC::CC_FLUIDVELOCITY}));
	EXPECT_EQ(table[ZorFieldCond::MEDIAFLOW], (std::set<CC::condition_t>{CC::CC_TEMPER, CC::CC_VOLFLUIDFLUX}));
	for (ZorFieldCond::condition_t t : {ZorFieldCond::LW_RADIATION, ZorFieldCond::GAS_CONVECTION,
										ZorFieldCond::CONVECTIVE_SOURCE, ZorFieldCond::REMWATSOUR})
		EXPECT_TRUE(table[t].empty()) << t;
}

TEST(FieldCondLinks, ClimateSlotsPointAtTheFirstConditionOfTheirName) {
	// "Air" names both a TEMPER and a RELHUM condition; each slot takes the one whose type matches
	// its own.
	const std::vector<ZorClimateCond> climate_ = {climate("Air", ZorClimateCond::CC_TEMPER),
												  climate("Air RH", ZorClimateCond::CC_RELHUM),
												  climate("Air", ZorClimateCond::CC_RELHUM),
												  climate("Indoor", ZorClimateCond::CC_TEMPER)};
	ZorFieldCond c = readCond("TYPE = AIRCHANGE\nTEMPER = Air\nRELHUM = Air RH");
	c.assignClimateCond(climate_);
	EXPECT_EQ(c.m_ccPtr[ZorClimateCond::CC_TEMPER], &climate_[0]);
	EXPECT_EQ(c.m_ccPtr[ZorClimateCond::CC_RELHUM], &climate_[1]);
	// Slots with no keyword in the block stay null.
	EXPECT_EQ(c.m_ccPtr[ZorClimateCond::CC_AIRCHANGERATE], nullptr);

	// The leakage model takes its climate pointers from the CMC_ keywords, not from m_ccPtr.
	ZorFieldCond leak = readCond("TYPE = CONVECTIVE_SOURCE\nCMC_INDOOR_TEMPER = Indoor\nCMC_OUTDOOR_TEMPER = Air\n"
								 "CMC_INDOOR_RELHUM = Air RH");
	leak.assignClimateCond(climate_);
	EXPECT_EQ(leak.m_convectionModel.m_indoorTemp, &climate_[3]);
	EXPECT_EQ(leak.m_convectionModel.m_outdoorTemp, &climate_[0]);
	EXPECT_EQ(leak.m_convectionModel.m_indoorRelHum, &climate_[1]);
}

TEST(FieldCondLinks, MissingOrMismatchedClimateConditionsFail) {
	// "Outdoor" is a RELHUM condition, so asking for it as TEMPER is a type mismatch. Lookup is
	// case-sensitive, so "outdoor air" is not found.
	const std::vector<ZorClimateCond> climate_ = {climate("Outdoor", ZorClimateCond::CC_RELHUM),
												  climate("Outdoor air", ZorClimateCond::CC_TEMPER)};
	struct Case {
		const char* block;
		const char* cause;
	};
	const Case cases[] = {
		{"TYPE = WATERFLOW\nTEMPER = Outdoor",
		 "Invalid climate condition assignment with name 'Outdoor', should be of type 'TEMPER'"},
		{"TYPE = WATERFLOW\nFLUIDVELOCITY = outdoor air",
		 "Could not find climate condition with type 'FLUIDVELOCITY' and name 'outdoor air'!"},
		{"TYPE = CONVECTIVE_SOURCE\nCMC_OUTDOOR_TEMPER = Outdoor",
		 "Invalid climate condition assignment with name 'Outdoor', should be of type 'TEMPER'"},
		{"TYPE = CONVECTIVE_SOURCE\nCMC_INDOOR_RELHUM = Indoor",
		 "Could not find climate condition with type 'CMC_INDOOR_RELHUM' and name 'Indoor'!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.block);
		ZorFieldCond cond = readCond(c.block);
		const RuntimeFailure f = runtimeFailure([&] { cond.assignClimateCond(climate_); });
		ASSERT_TRUE(f.failed);
		// The cause is followed by the summary, and the exception carries the same summary. For
		// the CMC keywords the message names the keyword, not the climate type.
		EXPECT_EQ(f.errors, (std::vector<std::string>{c.cause, "Error linking climate conditions to boundary condtions!"}));
		EXPECT_EQ(f.what, "Error linking climate conditions to boundary condtions!");
	}
}

// Linking matches names case-sensitively and allows a condition to name itself. On failure the
// pointer stays null. The pointers point into conds, so that vector must not grow after linking.
TEST(FieldCondLinks, RemoteCondition) {
	std::vector<ZorFieldCond> conds = {readCond("TYPE = REMENESOUR\nNAME = Source\nREMOTE_COND = Sink"),
									   readCond("TYPE = REMENESINK\nNAME = Sink"),
									   readCond("TYPE = PCMENESOUR\nNAME = Self\nREMOTE_COND = Self"),
									   readCond("TYPE = PCMENESOUR\nNAME = Lost\nREMOTE_COND = sink")};
	conds[0].assignRemoteFieldCond(conds);
	EXPECT_EQ(conds[0].m_remoteCond, &conds[1]);
	conds[1].assignRemoteFieldCond(conds); // no REMOTE_COND: nothing happens
	EXPECT_EQ(conds[1].m_remoteCond, nullptr);
	conds[2].assignRemoteFieldCond(conds);
	EXPECT_EQ(conds[2].m_remoteCond, &conds[2]);

	const RuntimeFailure f = runtimeFailure([&] { conds[3].assignRemoteFieldCond(conds); });
	ASSERT_TRUE(f.failed);
	EXPECT_EQ(f.errors, (std::vector<std::string>{"Could not find remote field condition with name 'sink'!",
												  "Error linking remote field condition to field condtions!"}));
	EXPECT_EQ(f.what, "Error linking remote field condition to field condtions!");
	EXPECT_EQ(conds[3].m_remoteCond, nullptr);
}

TEST(FieldCondTimeWindow, StartAndEndTime) {
	ZorFieldCond open = readCond("TYPE = ENESOURCE");
	// With no START_TIME or END_TIME the window starts at 0 and ends at 96400, past the 86400
	// given.
	open.prepareCalculation(86400);
	EXPECT_EQ(open.m_calcStart, 0);
	EXPECT_EQ(open.m_calcEnd, 96400);

	ZorFieldCond closed = readCond("TYPE = ENESOURCE\nSTART_TIME = 2 h\nEND_TIME = 0 s");
	closed.prepareCalculation(86400);
	// START_TIME 2 h is stored as 7200 s, and an explicit END_TIME of 0 s is kept as 0.
	EXPECT_EQ(closed.m_calcStart, 7200);
	EXPECT_EQ(closed.m_calcEnd, 0);
}

TEST_F(FieldCondSources, RemoteWaterSourceWeightsTheSaturationDeficit) {
	std::vector<ZorElement> elements = elementsOf({1, 1}, &material);
	const std::vector<double> theta = {0.1, 0.4}, temperatures = {293.15, 293.15};
	struct Case {
		const char* exponent;
		double weight;
	};
	// (0.4 - 0.1) / 0.4 = 0.75 from the first element; the saturated one adds nothing
	for (const Case& k : {Case{"1 -", 0.375}, Case{"2 -", 0.28125}}) {
		SCOPED_TRACE(k.exponent);
		ZorFieldCond c = over(readCond(std::string("TYPE = REMWATSOUR\nWATTRANS_EXPONENT = ") + k.exponent), elements,
							  {0, 1});
		c.prepareSources(elements, theta, temperatures);
		EXPECT_DOUBLE_EQ(c.m_waterWeight, k.weight);
		// every evaluation starts afresh
		c.prepareSources(elements, theta, temperatures);
		EXPECT_DOUBLE_EQ(c.m_waterWeight, k.weight);
	}

	ZorFieldCond steep = over(readCond("TYPE = REMWATSOUR\nWATTRANS_EXPONENT = 60 -"), elements, {0, 1});
	// An exponent of 60 is refused by ARX::f_pow, and its exception passes through prepareSources
	// unchanged.
	const ARX::Exception ex = thrown([&] { steep.prepareSources(elements, theta, temperatures); });
	EXPECT_STREQ(ex.what(), "Exponent too large in power function, exponent = 60");
	EXPECT_EQ(ex.location(), "[ARX::f_pow]");
}

TEST_F(FieldCondSources, RemoteWaterSinkWeightsTheDegreeOfSaturation) {
	std::vector<ZorElement> elements = elementsOf({1, 3}, &material);
	ZorFieldCond c = over(readCond("TYPE = REMWATSINK\nWATTRANS_EXPONENT = 1 -"), elements, {0, 1});
	// a practically dry element adds nothing, the other 0.2 / 0.4 with its 3 m3
	c.prepareSources(elements, {1e-11, 0.2}, {293.15, 293.15});
	// Sink weight: (0.2 / 0.4) * 3 m3 over the 4 m3 total gives 0.375.
	EXPECT_DOUBLE_EQ(c.m_waterWeight, 0.5 * 3 / 4);
}

TEST_F(FieldCondSources, EnergyConditionsGetTheVolumeMeanTemperature) {
	std::vector<ZorElement> elements = elementsOf({1, 3}, &material);
	for (ZorFieldCond::condition_t type :
		 {ZorFieldCond::REMENESOUR, ZorFieldCond::REMENESINK, ZorFieldCond::PCMENESOUR, ZorFieldCond::PCMENESINK}) {
		SCOPED_TRACE(type);
		ZorFieldCond c = over(ZorFieldCond("E", type), elements, {0, 1});
		// Volume-weighted mean: (290 * 1 + 300 * 3) / 4 = 297.5 K; energy types leave the water
		// weight at 0.
		c.prepareSources(elements, {0.1, 0.1}, {290, 300});
		EXPECT_DOUBLE_EQ(c.m_meanTemperature, 297.5);
		EXPECT_EQ(c.m_waterWeight, 0);
	}
	// other types change nothing
	ZorFieldCond plain = over(ZorFieldCond("W", ZorFieldCond::WATSOURCE), elements, {0, 1});
	plain.prepareSources(elements, {0.1, 0.1}, {290, 300});
	EXPECT_EQ(plain.m_meanTemperature, 0);
	EXPECT_EQ(plain.m_waterWeight, 0);
}

TEST_F(FieldCondSources, ConditionWithoutVolumeGetsNoMeans) {
	std::vector<ZorElement> elements = elementsOf({1}, &material);
	ZorFieldCond energy("E", ZorFieldCond::REMENESOUR);
	// No element indices and no volume, so no mean is formed and no division by zero happens.
	energy.prepareSources(elements, {0.1}, {290});
	EXPECT_EQ(energy.m_meanTemperature, 0);
	ZorFieldCond water = readCond("TYPE = REMWATSINK\nWATTRANS_EXPONENT = 1 -");
	water.prepareSources(elements, {0.1}, {290});
	EXPECT_EQ(water.m_waterWeight, 0);
}

TEST_F(FieldCondSources, LeakageConditionRunsItsModel) {
	const std::vector<ZorClimateCond> climate_ = {climate("Indoor", ZorClimateCond::CC_TEMPER, 293.15),
												  climate("Outdoor", ZorClimateCond::CC_TEMPER, 263.15),
												  climate("Indoor RH", ZorClimateCond::CC_RELHUM, 0.5)};
	std::vector<ZorElement> elements = elementsOf({1}, &material);
	ZorFieldCond c = readCond("TYPE = CONVECTIVE_SOURCE\nCMP_Q50 = 0.0015 m3/m2s\nCMP_HEIGHT = 2.5 m\n"
							  "CMC_INDOOR_TEMPER = Indoor\nCMC_OUTDOOR_TEMPER = Outdoor\nCMC_INDOOR_RELHUM = Indoor RH");
	// The model's climate pointers must be linked and its elements and thickness set before
	// prepareSources can run it.
	c.assignClimateCond(climate_);
	c.m_convectionModel.m_elements = {0};
	c.m_convectionModel.m_thickness = 0.1;
	c.prepareSources(elements, {0.1}, {268.15});
	EXPECT_GT(c.m_convectionModel.m_airFlow, 0);
	EXPECT_GT(c.m_convectionModel.m_moistureSource, 0);
	// m_minTemp takes the element temperature 268.15 K, not the colder outdoor 263.15 K.
	EXPECT_DOUBLE_EQ(c.m_convectionModel.m_minTemp, 268.15);
}

TEST_F(FieldCondSources, RemoteCheckComparesCountAndVolumes) {
	MM::Material air;
	air.m_identification.m_flags = MM::MaterialIdentification::AIR;
	// Elements 3 and 4 match 0 and 1 (5e-9 m3 off), element 5 differs by 1e-4 m3, and element 6 is
	// switched to an air material.
	std::vector<ZorElement> elements = elementsOf({1.0, 2.0, 1.0, 1.000000005, 2.0, 1.0001, 3.0}, &material);
	elements[6].material = &air;
	struct Case {
		const char* what;
		ZorFieldCond::condition_t type;
		std::vector<unsigned int> own, remote;
		bool valid;
	};
	const Case cases[] = {
		{"volumes within 1e-8 m3 count as equal", ZorFieldCond::REMENESOUR, {0, 1}, {3, 4}, true},
		{"same count, one pair differs", ZorFieldCond::PCMENESOUR, {0, 1}, {5, 4}, false},
		{"3 elements against 2", ZorFieldCond::REMENESOUR, {0, 1, 2}, {3, 4}, false},
		{"only sources are compared", ZorFieldCond::REMENESINK, {0, 1}, {3, 4}, false},
		{"no coupling at all", ZorFieldCond::ENESOURCE, {}, {}, false},
	};
	for (const Case& k : cases) {
		SCOPED_TRACE(k.what);
		std::vector<ZorFieldCond> conds = {over(ZorFieldCond("Own", k.type), elements, k.own),
										   over(ZorFieldCond("Remote", ZorFieldCond::REMENESINK), elements, k.remote)};
		conds[0].m_remoteCondName = "Remote";
		conds[0].assignRemoteFieldCond(conds);
		// Preset to the opposite of the expected result, so the assertion sees a value that the
		// check wrote.
		conds[0].m_remoteValid = !k.valid;
		conds[0].checkRemoteFieldCond(elements);
		EXPECT_EQ(conds[0].m_remoteValid, k.valid);
	}

	// what cannot work is refused
	struct Refusal {
		ZorFieldCond cond;
		const char* text;
	};
	// Remote energy and PCM sources need a partner. Remote sinks and water sources need elements.
	// A remote water sink refuses an element whose material (the air material, whose THETA_EFF was
	// never set) has no positive THETA_EFF.
	const Refusal refusals[] = {
		{over(ZorFieldCond("Pcm", ZorFieldCond::PCMENESOUR), elements, {0}),
		 "Field condition 'Pcm' with type 'PCM energy source' needs a remote field condition (REMOTE_COND)!"},
		{over(ZorFieldCond("Heat", ZorFieldCond::REMENESOUR), elements, {0}),
		 "Field condition 'Heat' with type 'Remote energy source' needs a remote field condition (REMOTE_COND)!"},
		{ZorFieldCond("Wet", ZorFieldCond::REMWATSOUR),
		 "Field condition 'Wet' with type 'Remote water source' has no elements (zero volume)!"},
		{ZorFieldCond("Cold", ZorFieldCond::REMENESINK),
		 "Field condition 'Cold' with type 'Remote energy sink' has no elements (zero volume)!"},
		{over(ZorFieldCond("Dry", ZorFieldCond::REMWATSINK), elements, {0, 6}),
		 "Field condition 'Dry': the material of element 6 (x=6, y=0) has no positive effective saturation "
		 "THETA_EFF!"},
	};
	for (const Refusal& r : refusals) {
		SCOPED_TRACE(r.text);
		ZorFieldCond c = r.cond;
		// These refusals throw ARX::Exception with the check's location, not runtime_error.
		const ARX::Exception ex = thrown([&] { c.checkRemoteFieldCond(elements); });
		EXPECT_STREQ(ex.what(), r.text);
		EXPECT_EQ(ex.location(), "[ZorFieldCond::checkRemoteFieldCond]");
	}
	// a remote water source over a proper material passes
	ZorFieldCond wet = over(ZorFieldCond("Wet", ZorFieldCond::REMWATSOUR), elements, {0, 1});
	// A remote water source with elements and a proper material passes, and m_remoteValid stays
	// false because it has no partner.
	wet.checkRemoteFieldCond(elements);
	EXPECT_FALSE(wet.m_remoteValid);
}

/*
 * Tests the WTA 6.2 convective moisture source model that each field condition carries: reading
 * Q50 into a flow coefficient, preparing it over a grid range, computing the air flow and the
 * vapour surplus it deposits, and its error and output texts. Each test uses the same order of
 * calls as the calculation: read builds the condition from key/value text, assignClimateCond links
 * the CMC_ references to climate conditions by name, prepare collects the elements and the layer
 * thickness from the selection and grid, and calculate works on element temperatures. The Leakage
 * helper bundles the first two steps with an indoor, outdoor and humidity condition.
 */
#include <gtest/gtest.h>

#include "tests/model/conditions/TestGrid.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "model/conditions/WTAConvectionModel.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/conditions/ZorFieldCond.h"

using testing_support::fieldSelection;
using testing_support::TestGrid;
using testing_support::thrown;
using ZORIVAN::WTAConvectionModel;
using ZORIVAN::ZorClimateCond;
using ZORIVAN::ZorFieldCond;

namespace {

// Only the name, type and current value are set, because the CMC_ lines find a condition by name
// and calculate reads its current value.
ZorClimateCond climate(const std::string& name, ZorClimateCond::condition_t type, double value) {
	ZorClimateCond c;
	c.m_name = name;
	c.m_type = type;
	c.m_currentValue = value;
	return c;
}

/// A leakage condition with the given extra lines, linked to indoor air at
/// Ti and phi and outdoor air at Te.
class Leakage {
public:
	// The three climate conditions are named to match the CMC_ lines below, so one instance
	// supplies every reference the model asks for.
	Leakage(const std::string& lines, double Ti, double Te, double phi)
		: climate_{climate("Indoor", ZorClimateCond::CC_TEMPER, Ti), climate("Outdoor", ZorClimateCond::CC_TEMPER, Te),
				   climate("Indoor RH", ZorClimateCond::CC_RELHUM, phi)} {
		// The fixed text ends in a newline so the caller's extra lines start on a line of their
		// own.
		cond.read("TYPE = CONVECTIVE_SOURCE\nNAME = leak\nCMC_INDOOR_TEMPER = Indoor\nCMC_OUTDOOR_TEMPER = Outdoor\n"
				  "CMC_INDOOR_RELHUM = Indoor RH\n" +
				  lines);
		cond.assignClimateCond(climate_);
	}
	// This is declared before cond, so it is built before the constructor body reads the text and
	// links the references.
	std::vector<ZorClimateCond> climate_;
	ZorFieldCond cond;
};

/// Saturation vapour pressures [Pa] of published tables, independent of the
/// program's polynomial.
const double PSAT_20C = 2339.0;     // over water at 20 C
// A published table value is used so the test does not repeat the program's own formula; the
// checks that rest on it allow a 1 % tolerance for that reason.
const double PSAT_MINUS5C = 401.7;  // over ice at -5 C

// Vapour density follows from p / (RV T), e.g. 401.7 / (461.89 × 268.15) ≈ 3.24e-3 kg/m3 at the
// coldest element below.
const double RV = 461.89; // gas constant of water vapour [J/kgK]

} // namespace

// A default model has no names, no linked humidity, zero numbers, flow across y and no elements.
TEST(WTAConvectionModel, DefaultsAfterConstruction) {
	const WTAConvectionModel m;
	EXPECT_TRUE(m.m_outdoorTempName.empty());
	EXPECT_EQ(m.m_indoorRelHum, nullptr);
	for (const ARX::Parameter& p : m.m_para)
		EXPECT_TRUE(p.name.empty());
	for (double v : {m.m_thickness, m.m_flowCoefficient, m.m_minTemp, m.m_moistureSource, m.m_airFlow})
		EXPECT_EQ(v, 0);
	EXPECT_FALSE(m.m_flowInX);
	EXPECT_TRUE(m.m_elements.empty());
}

TEST(WTAConvectionModel, FlowCoefficientIsQ50Over750) {
	struct Case {
		const char* lines;
		double coefficient;
	};
	const Case cases[] = {
		{"CMP_Q50 = 0.0015 m3/m2s", 2e-6},
		{"CMP_Q50 = 5.4 m3/m2h", 2e-6},
		{"CMP_Q50 = 0.003 m3/m2s\nCMP_Q50 = 0.0015 m3/m2s", 2e-6}, // a later line replaces it
		{"CMP_HEIGHT = 2 m", 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.lines);
		ZorFieldCond cond;
		cond.read(std::string("TYPE = CONVECTIVE_SOURCE\n") + c.lines);
		EXPECT_NEAR(cond.m_convectionModel.m_flowCoefficient, c.coefficient, 1e-18);
	}
}

// One 0.1 m cell at -5 C, indoor 20 C at 50 %, outdoor -10 C and a 2.5 m height, so the stack
// pressure is g × h × 0.5 × ρ × ΔT / Ti ≈ 1.63 Pa. The flow is that pressure times 2e-6. The
// source is flow × (indoor vapour density − saturation density at the coldest element) /
// thickness.
TEST(WTAConvectionModel, StackEffectDrivesTheLeakageAndDepositsTheSurplusVapour) {
	TestGrid grid({0.1}, {0.1}, {"M"});
	Leakage leak("CMP_Q50 = 0.0015 m3/m2s\nCMP_HEIGHT = 2.5 m", 293.15, 263.15, 0.5);
	WTAConvectionModel& m = leak.cond.m_convectionModel;
	// The index is set by hand here; the other tests leave it to prepare.
	leak.cond.m_elementIndices = {0};
	m.prepare(leak.cond, fieldSelection(0, 0, 0, 0, "leak"), grid.cells, grid.elements);
	m.calculate(leak.cond, grid.elements, {268.15}, {0.1});

	// 9.807 m/s2 x 2.5 m x 0.5 x 1.3 kg/m3 x 30 K / 293.15 K
	const double dp = 9.807 * 2.5 * 0.5 * 1.3 * 30 / 293.15;
	EXPECT_NEAR(dp, 1.63, 0.005);
	EXPECT_NEAR(m.m_airFlow, dp * 2e-6, 1e-15);
	EXPECT_DOUBLE_EQ(m.m_minTemp, 268.15);
	// indoor vapour density at 50 % minus saturation at the coldest element,
	// over the 0.1 m layer
	const double drho = 0.5 * PSAT_20C / (RV * 293.15) - PSAT_MINUS5C / (RV * 268.15);
	EXPECT_NEAR(m.m_satVapourDensity, PSAT_MINUS5C / (RV * 268.15), 0.01 * m.m_satVapourDensity);
	EXPECT_NEAR(m.m_moistureSource, dp * 2e-6 * drho / 0.1, 0.01 * m.m_moistureSource);
}

// A source needs an outward flow, from stack effect or mechanical overpressure, and a coldest
// element below the indoor dew point. In every other case the source is exactly 0, never negative.
// With no temperature difference, 5 Pa of overpressure alone still gives a flow of 5 × 2e-6.
TEST(WTAConvectionModel, NoSourceWithoutOutwardFlowOrBelowTheDewPoint) {
	TestGrid grid({0.1, 0.1}, {0.1}, {"MM"});
	struct Case {
		const char* what;
		const char* lines;
		double Ti, Te, coldest;
		// A negative entry only asks for a positive flow, because the stack value is worked out in
		// the test above.
		double airFlow; // < 0: some positive flow
		bool source;
	};
	const Case cases[] = {
		{"indoor colder than outdoor", "CMP_HEIGHT = 2.5 m", 283.15, 293.15, 268.15, 0, false},
		{"no temperature difference", "CMP_HEIGHT = 2.5 m", 293.15, 293.15, 268.15, 0, false},
		{"mechanical overpressure alone", "CMP_HEIGHT = 2.5 m\nCMP_DIFFPRESSURE_MECH = 5 Pa", 293.15, 293.15,
		 268.15, 5 * 2e-6, true},
		{"stack effect", "CMP_HEIGHT = 2.5 m", 293.15, 263.15, 268.15, -1, true},
		// the indoor dew point at 50 % and 20 C lies near 9.3 C
		{"coldest element above the dew point", "CMP_HEIGHT = 2.5 m", 293.15, 263.15, 284.15, -1, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Leakage leak(std::string("CMP_Q50 = 0.0015 m3/m2s\n") + c.lines, c.Ti, c.Te, 0.5);
		WTAConvectionModel& m = leak.cond.m_convectionModel;
		m.prepare(leak.cond, fieldSelection(0, 0, 1, 0, "leak"), grid.cells, grid.elements);
		// The first element is 5 K warmer, so the model has to take the minimum over the elements,
		// not the first one.
		m.calculate(leak.cond, grid.elements, {c.coldest + 5, c.coldest}, {0.1, 0.1});
		if (c.airFlow < 0)
			EXPECT_GT(m.m_airFlow, 0);
		else
			EXPECT_NEAR(m.m_airFlow, c.airFlow, 1e-15);
		EXPECT_EQ(m.m_moistureSource > 0, c.source);
		EXPECT_GE(m.m_moistureSource, 0);
	}
}

// The thickness sums the widths of the range's columns when the flow runs in x (0.1 + 0.2 = 0.3)
// and the heights of its rows otherwise (0.05 + 0.15 = 0.2). The elements are listed by number,
// row by row, so column 1 gives 1 and 3.
TEST(WTAConvectionModel, ThicknessIsTheExtentInTheFlowDirection) {
	// widths 0.1 and 0.2 m, heights 0.05 and 0.15 m
	TestGrid grid({0.1, 0.2}, {0.05, 0.15}, {"MM", "MM"});
	struct Case {
		bool flowInX;
		int x1, y1, x2, y2;
		double thickness;
		std::vector<unsigned int> elements;
	};
	const Case cases[] = {
		{true, 0, 0, 1, 0, 0.3, {0, 1}},
		{true, 1, 0, 1, 1, 0.2, {1, 3}},
		{false, 0, 0, 1, 1, 0.2, {0, 1, 2, 3}},
		{false, 1, 1, 1, 1, 0.15, {3}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
		ZorFieldCond cond("leak", ZorFieldCond::CONVECTIVE_SOURCE);
		cond.setFlag(ZorFieldCond::CONVECTION_X, c.flowInX);
		cond.m_convectionModel.prepare(cond, fieldSelection(c.x1, c.y1, c.x2, c.y2, "leak"), grid.cells,
									   grid.elements);
		EXPECT_NEAR(cond.m_convectionModel.m_thickness, c.thickness, 1e-12);
		EXPECT_EQ(cond.m_convectionModel.m_elements, c.elements);
	}
}

// The range also covers an empty cell, and prepare throws even though the other cell holds an
// element.
TEST(WTAConvectionModel, RangeWithoutElementFails) {
	TestGrid grid({0.1, 0.1}, {0.1}, {"M."});
	ZorFieldCond cond("leak", ZorFieldCond::CONVECTIVE_SOURCE);
	const ARX::Exception ex = thrown(
		[&] { cond.m_convectionModel.prepare(cond, fieldSelection(0, 0, 1, 0, "leak"), grid.cells, grid.elements); });
	EXPECT_STREQ(ex.what(),
				 "Invalid field condition assignment of type FC_CONVECTIVE_SOURCE, no material assigned for 'leak'.");
	EXPECT_EQ(ex.location(), "[WTAConvectionModel::prepare]");
}

// Each case leaves out one of the three references. prepare still succeeds, and calculate throws a
// message that names the missing kind of climate condition.
TEST(WTAConvectionModel, MissingClimateReferenceEndsTheCalculation) {
	TestGrid grid({0.1}, {0.1}, {"M"});
	struct Case {
		const char* lines;
		const char* missing;
	};
	const Case cases[] = {
		{"CMC_INDOOR_TEMPER = In\nCMC_INDOOR_RELHUM = RH", "Outdoor temperature"},
		{"CMC_OUTDOOR_TEMPER = Out", "Indoor temperature"},
		{"CMC_OUTDOOR_TEMPER = Out\nCMC_INDOOR_TEMPER = In", "Indoor relative humidity"},
	};
	const std::vector<ZorClimateCond> climate_ = {climate("In", ZorClimateCond::CC_TEMPER, 293.15),
												  climate("Out", ZorClimateCond::CC_TEMPER, 263.15),
												  climate("RH", ZorClimateCond::CC_RELHUM, 0.5)};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.lines);
		ZorFieldCond cond;
		cond.read(std::string("TYPE = CONVECTIVE_SOURCE\nNAME = leak\nCMP_HEIGHT = 2.5 m\n") + c.lines);
		cond.assignClimateCond(climate_);
		cond.m_convectionModel.prepare(cond, fieldSelection(0, 0, 0, 0, "leak"), grid.cells, grid.elements);
		const ARX::Exception ex =
			thrown([&] { cond.m_convectionModel.calculate(cond, grid.elements, {280}, {0.1}); });
		EXPECT_EQ(std::string(ex.what()),
				  "Error in in field condition 'leak' with type 'Moisture source due to air flow through leakages WTA "
				  "6.2'.\nClimate condition of type '" +
					  std::string(c.missing) + "' needs to be specified!");
		EXPECT_EQ(ex.location(), "[WTAConvectionModel::calculate]");
	}
}

// The parameters come first, height before mechanical pressure whatever order they were read in,
// then the climate references. Keys are padded to one column.
TEST(WTAConvectionModel, WritesParametersThenReferences) {
	ZorFieldCond cond;
	cond.read("TYPE = CONVECTIVE_SOURCE\nCMC_INDOOR_RELHUM = RH\nCMP_DIFFPRESSURE_MECH = 3 Pa\nCMP_HEIGHT = 2.5 m");
	std::ostringstream out;
	cond.m_convectionModel.write(out, 4);
	EXPECT_EQ(out.str(), "      CMP_HEIGHT               = 2.5 m\n"
						 "      CMP_DIFFPRESSURE_MECH    = 3 Pa\n"
						 "      CMC_INDOOR_RELHUM        = RH\n");
}

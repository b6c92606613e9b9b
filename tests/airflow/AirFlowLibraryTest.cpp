/*
 * Tests for AirFlowLibrary that build small rectangular grids with the Model helper, run
 * updatePressureField with the LINEAR or NON_LINEAR method, and compare the pressures and side
 * fluxes with hand-derived closed forms: series conductances, a buoyancy-driven stack and an
 * orifice power law. Other tests check the error paths: missing climate conditions, unset field
 * pointers, pressures that no boundary fixes, and the messages of checkPressureBoundaries. Each
 * test calls attach, which runs init and then sets the three field pointers that
 * updatePressureField needs. A fresh Outdoors owns the conditions, so their addresses stay valid
 * while the Model points to them.
 */
#include "airflow/AirFlowLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Constants.h"
#include "tests/airflow/AirFlowTestModel.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using AIRFLOW_LIB::AirFlowLibrary;
using ZORIVAN::ZorBoundaryCond;
using airflow_test::Face;
using airflow_test::material;
using airflow_test::Model;
using airflow_test::Outdoors;
using airflow_test::P_REF;
using testing_support::CaptureMessages;
using testing_support::TempDir;
using testing_support::thrown;

namespace {

// Gravitational acceleration, used for the hydrostatic terms in the buoyancy expectations.
const double G = ARX::GRAVITY;

// The library keeps pointers into the Model's T, RH and thetaL vectors, so the Model must outlive
// air. A halfBandwidth of 1 fits a single row or column, where each element couples only to its
// direct neighbours.
void attach(AirFlowLibrary& air, Model& m, AirFlowLibrary::calculation_method_t method, bool buoyancy,
			unsigned int halfBandwidth = 0) {
	air.init(method, m.elements, m.sides, halfBandwidth, buoyancy);
	air.m_temperatures = &m.T;
	air.m_relHumidities = &m.RH;
	air.m_moistureContents = &m.thetaL;
}

// Ideal-gas density rho = p / (R_AIR T). It is used to rebuild the densities the library should
// have taken from element or outdoor pressure and temperature.
double density(double p, double T) {
	return p / (ARX::R_AIR * T);
}

} // namespace

// Zero must map to exactly 0, and negative inputs keep their sign instead of producing NaN.
TEST(AirFlowLibrary, SignedSquareRoot) {
	EXPECT_EQ(3.0, AIRFLOW_LIB::signedSqrt(9));
	EXPECT_EQ(-2.0, AIRFLOW_LIB::signedSqrt(-4));
	EXPECT_EQ(0.0, AIRFLOW_LIB::signedSqrt(0));
}

// A row of three elements between two EXCHANGE boundaries is a chain of
// conductances in series: boundary A EXCOEFF, then per inner side
// A / (d1/(2 Kg1) + d2/(2 Kg2) + R).
TEST(AirFlowLibrary, ThreeElementsInSeries) {
	struct Row {
		bool buoyancy;
		double R; // side resistance of the side between elements 1 and 2
		bool airTightMiddle;
	};
	// The cases are: plain; buoyancy on (a single horizontal row has no horizontal sides, so the
	// expectations stay the same); an extra 5e4 side resistance; and an air-tight middle element.
	const Row rows[] = {{false, 0, false}, {true, 0, false}, {false, 5e4, false}, {true, 0, true}};
	for (const Row& row : rows) {
		SCOPED_TRACE(testing::Message() << "buoyancy " << row.buoyancy << " R " << row.R << " air-tight "
										<< row.airTightMiddle);
		const double Kg[3] = {2e-6, 5e-7, 1e-5};
		const MM::Material m0 = material(Kg[0]), m1 = material(Kg[1], row.airTightMiddle), m2 = material(Kg[2]);
		Outdoors out;
		const double paL = P_REF + 40, paR = P_REF - 10, hL = 3e-5, hR = 1e-4;
		// This condition ends at 50 s, before t = 100. Together with the DEFAULT-kind and
		// HEATCOND-type conditions on the same face, it must be ignored, leaving only the first
		// left condition in effect.
		ZorBoundaryCond& expired = out.condition(ZorBoundaryCond::AIRPRESS, ZorBoundaryCond::EXCHANGE, "Expired");
		expired.m_calcEnd = 50; // before t
		Model m;
		m.dx = {0.05, 0.1, 0.02};
		m.dy = {0.5};
		m.dz = 2;
		m.cells = {&m0, &m1, &m2};
		m.faces[{airflow_test::LEFT, 0}] = {
			out.air(ZorBoundaryCond::EXCHANGE, paL, hL),
			&out.condition(ZorBoundaryCond::AIRPRESS, ZorBoundaryCond::DEFAULT, "Ignored kind"),
			&out.condition(ZorBoundaryCond::HEATCOND, ZorBoundaryCond::EXCHANGE, "Ignored type"), &expired};
		m.faces[{airflow_test::RIGHT, 0}] = {out.air(ZorBoundaryCond::EXCHANGE, paR, hR)};
		m.build();
		AirFlowLibrary air;
		attach(air, m, AirFlowLibrary::LINEAR, row.buoyancy, 1);
		// In natural order side 0 is the left face, so index 2 is the inner side between elements
		// 1 and 2.
		air.m_sideResistances[2] = row.R; // sides: left face, 0|1, 1|2, right face

		CaptureMessages messages;
		air.updatePressureField(100, m.pressures, m.fluxes);
		// The linear method solves once: exactly one message at verbosity 2 and an update count of
		// 1.
		ASSERT_EQ(1u, messages.messages().size());
		EXPECT_EQ("Updating steady-state pressure field and air fluxes...\n", messages.messages()[0].text);
		EXPECT_EQ(2, messages.messages()[0].verbosityLevel);
		EXPECT_EQ(1, air.m_updateCount);

		// With the middle element air-tight, no air passes anywhere. Each outer element sees only
		// its own boundary and takes that outdoor pressure.
		if (row.airTightMiddle) {
			for (double F : m.fluxes)
				EXPECT_NEAR(0, F, 1e-30);
			EXPECT_NEAR(paL, m.pressures[0], 1e-9);
			EXPECT_NEAR(paR, m.pressures[2], 1e-9);
			continue;
		}
		// The side area is dy * dz = 0.5 * 2 = 1 m².
		const double A = 1;
		// Each element adds half its width over its Kg: 0.05/(2*2e-6) = 12500 and 0.1/(2*5e-7) =
		// 100000, so G01 = 1/112500.
		const double G01 = A / (0.05 / (2 * Kg[0]) + 0.1 / (2 * Kg[1]));
		const double G12 = A / (0.1 / (2 * Kg[1]) + 0.02 / (2 * Kg[2]) + row.R);
		// Resistances add in series. With R = 0: 1/hL ≈ 33333, 1/G01 = 112500, 1/G12 = 100000 +
		// 1000, 1/hR = 10000. The sum is about 256833, so F ≈ 50 / 256833 ≈ 1.95e-4.
		const double F = (paL - paR) / (1 / (A * hL) + 1 / G01 + 1 / G12 + 1 / (A * hR));
		// Without sources the same flux crosses every side. The tolerance is relative to F.
		for (double flux : m.fluxes)
			EXPECT_NEAR(F, flux, 1e-10 * F);
		// Pressures step down from the left by F over each resistance in turn. The right element
		// is checked from the right boundary.
		EXPECT_NEAR(paL - F / (A * hL), m.pressures[0], 1e-8);
		EXPECT_NEAR(m.pressures[0] - F / G01, m.pressures[1], 1e-8);
		EXPECT_NEAR(paR + F / (A * hR), m.pressures[2], 1e-8);
	}
}

// Two elements stacked between EXCHANGE boundaries of equal outdoor
// pressure: only buoyancy moves air, F = B / (1 + 2 G / Gb) with the
// driving flow B = Ks A rho g, G = Ks A f and Gb = A EXCOEFF.
TEST(AirFlowLibrary, StackedElementsBuoyancy) {
	// Without buoyancy, equal outdoor pressures on both faces give no flow at all.
	for (bool buoyancy : {false, true}) {
		SCOPED_TRACE(buoyancy);
		const double Kg = 1e-5, h = 2e-4, pa = P_REF + 3;
		const MM::Material mat = material(Kg);
		Outdoors out;
		Model m;
		m.dx = {0.2};
		m.dy = {0.1, 0.1};
		// The horizontal side area is dx * dz = 0.2 * 5 = 1 m².
		m.dz = 5;
		m.cells = {&mat, &mat};
		m.faces[{airflow_test::TOP, 0}] = {out.air(ZorBoundaryCond::EXCHANGE, pa, h)};
		m.faces[{airflow_test::BOTTOM, 0}] = {out.air(ZorBoundaryCond::EXCHANGE, pa, h)};
		// The model temperature matches the 283.15 K used for the densities below.
		m.build(283.15);
		AirFlowLibrary air;
		attach(air, m, AirFlowLibrary::LINEAR, buoyancy, 1);
		air.updatePressureField(0, m.pressures, m.fluxes);

		// sides: top face, inner, bottom face
		const double A = 1, Gside = Kg * A / 0.1, Gb = A * h;
		if (!buoyancy) {
			for (double F : m.fluxes)
				EXPECT_NEAR(0, F, 1e-20);
			EXPECT_NEAR(pa, m.pressures[0], 1e-9);
			EXPECT_NEAR(pa, m.pressures[1], 1e-9);
			continue;
		}
		// Both rows are 0.1 m tall, so the side's density weights d1/(d1+d2) are 0.5 each.
		const double rho = 0.5 * density(m.pressures[0], 283.15) + 0.5 * density(m.pressures[1], 283.15);
		const double F = Kg * A * rho * G / (1 + 2 * Gside / Gb);
		for (double flux : m.fluxes)
			EXPECT_NEAR(F, flux, 1e-10 * F);
		// Positive fluxes run from first to second element, here downward. The top element sits
		// below outdoor pressure by F/Gb, and the bottom one sits above it by the same amount.
		EXPECT_NEAR(pa - F / Gb, m.pressures[0], 1e-9);
		EXPECT_NEAR(pa + F / Gb, m.pressures[1], 1e-9);
	}
}

// An orifice boundary: F = C A sqrt(2 rho) sqrt(|pa - p|). One element
// between an orifice at pa and an EXCHANGE boundary at pb: with s the
// square root of the orifice drop, k s = Gb (pa - pb - s^2).
TEST(AirFlowLibrary, FlowCoefficientBoundarySolvesThePowerLaw) {
	// Leaks, not open faces: coefficients that leave drops of some pascals.
	const double Kg = 1e-5, C = 1e-3, h = 1e-3, Ta = 273.15;
	const MM::Material mat = material(Kg);
	{
		Outdoors out;
		const double pa = P_REF, pb = P_REF - 25; // no drop at the start pressures
		Model m;
		m.dx = {0.1};
		m.dy = {1};
		m.cells = {&mat};
		m.faces[{airflow_test::LEFT, 0}] = {out.air(ZorBoundaryCond::FLOWCOEFF, pa, C, Ta)};
		m.faces[{airflow_test::RIGHT, 0}] = {out.air(ZorBoundaryCond::EXCHANGE, pb, h)};
		m.build();
		AirFlowLibrary air;
		attach(air, m, AirFlowLibrary::LINEAR, false);
		air.updatePressureField(0, m.pressures, m.fluxes);
		// The inflowing orifice uses outdoor density at pa and Ta. Gb = h * A with A = dy * dz = 1
		// m². The element's own Kg does not enter the expectation.
		const double k = C * std::sqrt(2 * density(pa, Ta)), Gb = h;
		// The positive root of Gb s² + k s - Gb (pa - pb) = 0, which is the balance stated above.
		const double s = (-k + std::sqrt(k * k + 4 * Gb * Gb * (pa - pb))) / (2 * Gb);
		EXPECT_NEAR(pa - s * s, m.pressures[0], 1e-8);
		EXPECT_NEAR(k * s, m.fluxes[0], 1e-10 * k * s);
		EXPECT_NEAR(k * s, m.fluxes[1], 1e-10 * k * s);
	}
	// Orifices on both ends of a row, the right one an outlet with the
	// density of the element's air; every element balances.
	Outdoors out;
	// The overall drop is 29 Pa, shared between two orifices and the inner sides.
	const double pa = P_REF + 25, pb = P_REF - 4;
	Model m;
	m.dx = {0.1, 0.05, 0.1};
	m.dy = {1};
	m.cells = {&mat, &mat, &mat};
	m.faces[{airflow_test::LEFT, 0}] = {out.air(ZorBoundaryCond::FLOWCOEFF, pa, C, Ta)};
	m.faces[{airflow_test::RIGHT, 0}] = {out.air(ZorBoundaryCond::FLOWCOEFF, pb, 2 * C, Ta)};
	m.build();
	AirFlowLibrary air;
	attach(air, m, AirFlowLibrary::LINEAR, false);
	air.updatePressureField(0, m.pressures, m.fluxes);
	const double F = m.fluxes[0];
	EXPECT_GT(F, 0);
	EXPECT_NEAR(C * std::sqrt(2 * density(pa, Ta)) * std::sqrt(pa - m.pressures[0]), F, 1e-12 * F);
	// Side 3 is the right face. The outlet uses the element's pressure and the model's default
	// 293.15 K.
	EXPECT_NEAR(2 * C * std::sqrt(2 * density(m.pressures[2], 293.15)) * std::sqrt(m.pressures[2] - pb),
				m.fluxes[3], 1e-12 * F);
	for (unsigned int i = 0; i < 3; ++i)
		EXPECT_NEAR(0, m.netInflow(i), 1e-9 * F) << "element " << i;
}

TEST(AirFlowLibrary, MissingClimateAndInputs) {
	const MM::Material mat = material(1e-5);
	struct Row {
		bool pressure, temperature;
		const char* text;
		const char* location;
	};
	// Locations are compared exactly, so the two trailing spaces in the second one are part of the
	// expectation.
	const Row rows[] = {
		{false, true, "Missing climatic condition CC_GASPRESS for BC 'Outdoor air'.", "[AirFlowLibrary::buildAirMatrix]"},
		{true, false, "Missing climatic condition CC_TEMPER for BC 'Outdoor air'.", "[AirFlowLibrary::buildAirMatrix]  "},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.text);
		Outdoors out;
		Model m;
		m.dx = {0.1};
		m.dy = {1};
		m.cells = {&mat};
		m.faces[{airflow_test::LEFT, 0}] = {
			out.air(ZorBoundaryCond::EXCHANGE, row.pressure ? P_REF : -1, 1e-3, row.temperature ? 283.15 : -1)};
		m.build();
		// A marker value that must survive the exception unchanged.
		m.pressures = {P_REF + 7};
		AirFlowLibrary air;
		attach(air, m, AirFlowLibrary::LINEAR, false);
		const ARX::Exception ex = thrown([&] { air.updatePressureField(0, m.pressures, m.fluxes); });
		EXPECT_STREQ(row.text, ex.what());
		EXPECT_EQ(row.location, ex.location());
		EXPECT_EQ(P_REF + 7, m.pressures[0]);
	}

	Model m;
	m.dx = {0.1};
	m.dy = {1};
	m.cells = {&mat};
	m.build();
	AirFlowLibrary air;
	// init alone leaves the field pointers unset. The model has no faces, so the failure comes
	// from the pointer check.
	air.init(AirFlowLibrary::LINEAR, m.elements, m.sides, 0, false);
	const ARX::Exception ex = thrown([&] { air.updatePressureField(0, m.pressures, m.fluxes); });
	EXPECT_STREQ("Missing input data. Temperature and moisture content field pointers need to be set before "
				 "calling the calculation function!",
				 ex.what());
	EXPECT_EQ("[AirFlowLibrary::calculateLinearPressureGradient]", ex.location());
}

// Pressures that no air-pressure boundary determines are refused, not
// returned as numbers: a model without boundary, and a region behind an
// air-tight column.
TEST(AirFlowLibrary, UndeterminedPressuresAreRefused) {
	const MM::Material open = material(1e-5), tight = material(1e-5, true);
	const char* const text = "Error while decomposition of pressure field update matrix! Zero element found in "
							 "diagonal!";
	{
		// With no boundary at all, the pressure matrix has a zero diagonal. The start pressures
		// are left in place.
		Model m;
		m.dx = {0.1, 0.1};
		m.dy = {1};
		m.cells = {&open, &open};
		m.build();
		m.pressures = {P_REF + 1, P_REF + 2};
		AirFlowLibrary air;
		attach(air, m, AirFlowLibrary::LINEAR, false);
		const ARX::Exception ex = thrown([&] { air.updatePressureField(0, m.pressures, m.fluxes); });
		EXPECT_STREQ(text, ex.what());
		EXPECT_EQ("[AirFlowLibrary::calculateLinearPressureGradient]", ex.location());
		EXPECT_EQ(P_REF + 2, m.pressures[1]);
	}
	// Two rows of three columns, the middle column air-tight; outdoor air on
	// the left only, then on both sides.
	for (bool rightOpen : {false, true}) {
		SCOPED_TRACE(rightOpen);
		Outdoors out;
		Model m;
		m.dx = {0.1, 0.02, 0.1};
		m.dy = {0.5, 0.5};
		// Elements 0 to 5 row by row; column 1 (elements 1 and 4) is air-tight and splits the grid
		// into two regions.
		m.cells = {&open, &tight, &open, &open, &tight, &open};
		for (int r = 0; r < 2; ++r) {
			m.faces[{airflow_test::LEFT, r}] = {out.air(ZorBoundaryCond::EXCHANGE, P_REF + 20, 1e-3)};
			if (rightOpen)
				m.faces[{airflow_test::RIGHT, r}] = {out.air(ZorBoundaryCond::EXCHANGE, P_REF - 5, 1e-3)};
		}
		m.build();
		AirFlowLibrary air;
		attach(air, m, AirFlowLibrary::LINEAR, false); // band width 3 found by the model itself
		// With only the left face open, the right column has no pressure reference, so
		// decomposition fails.
		if (!rightOpen) {
			EXPECT_STREQ(text, thrown([&] { air.updatePressureField(0, m.pressures, m.fluxes); }).what());
			continue;
		}
		// With both faces open, the tight column blocks all flow. Each open column takes the
		// pressure of its own outdoor side.
		air.updatePressureField(0, m.pressures, m.fluxes);
		for (double F : m.fluxes)
			EXPECT_NEAR(0, F, 1e-30);
		EXPECT_NEAR(P_REF + 20, m.pressures[0], 1e-9);
		EXPECT_NEAR(P_REF - 5, m.pressures[5], 1e-9);
	}
}

// The same models are refused before any update, naming a grid cell of the
// region whose pressure nothing fixes.
TEST(AirFlowLibrary, RegionsWithoutPressureBoundaryAreNamed) {
	const MM::Material open = material(1e-5), tight = material(1e-5, true);
	struct Row {
		const char* what;
		std::vector<double> dx;
		std::vector<double> dy;
		std::vector<const MM::Material*> cells;
		std::vector<std::pair<Face, int>> exchangeFaces; // faces with an AIRPRESS EXCHANGE condition
		bool otherConditionsLeft;                         // conditions that do not exchange air, on the left
		const char* cell;                                 // the cell named, none when accepted
	};
	// The named cell is the gridPos (column, row) of a cell in the unbounded region; [2,0] lies in
	// the right-hand column. One open face per region is enough, because each column connects
	// vertically. A grid with only air-tight cells has no permeable region to check.
	const Row rows[] = {
	    {"no boundary at all", {0.1, 0.1}, {1}, {&open, &open}, {}, false, "[0,0]"},
	    {"only conditions of other kinds or types", {0.1, 0.1}, {1}, {&open, &open}, {}, true, "[0,0]"},
	    {"open on the left, behind an air-tight column",
	     {0.1, 0.02, 0.1},
	     {0.5, 0.5},
	     {&open, &tight, &open, &open, &tight, &open},
	     {{airflow_test::LEFT, 0}, {airflow_test::LEFT, 1}},
	     false,
	     "[2,0]"},
	    {"one face of each region open",
	     {0.1, 0.02, 0.1},
	     {0.5, 0.5},
	     {&open, &tight, &open, &open, &tight, &open},
	     {{airflow_test::LEFT, 1}, {airflow_test::RIGHT, 0}},
	     false,
	     nullptr},
	    {"nothing but air-tight cells", {0.1}, {1}, {&tight}, {}, false, nullptr},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.what);
		Outdoors out;
		Model m;
		m.dx = row.dx;
		m.dy = row.dy;
		m.cells = row.cells;
		for (const auto& face : row.exchangeFaces)
			m.faces[face] = {out.air(ZorBoundaryCond::EXCHANGE, P_REF, 1e-3)};
		// DEFAULT kind and HEATCOND type do not count as pressure boundaries.
		if (row.otherConditionsLeft)
			m.faces[{airflow_test::LEFT, 0}] = {
			    &out.condition(ZorBoundaryCond::AIRPRESS, ZorBoundaryCond::DEFAULT, "Ignored kind"),
			    &out.condition(ZorBoundaryCond::HEATCOND, ZorBoundaryCond::EXCHANGE, "Ignored type")};
		m.build();
		AirFlowLibrary air;
		attach(air, m, AirFlowLibrary::LINEAR, false);
		if (row.cell == nullptr) {
			// The check works on the attached model alone, without running updatePressureField.
			EXPECT_NO_THROW(air.checkPressureBoundaries());
			continue;
		}
		const ARX::Exception ex = thrown([&] { air.checkPressureBoundaries(); });
		EXPECT_EQ(std::string("An air-pressure boundary condition is missing: the air-permeable region that "
		                      "contains grid cell ") +
		              row.cell +
		              " has no boundary side with an AIRPRESS condition of kind EXCHANGE or FLOWCOEFF, so its "
		              "air pressure is undetermined!",
		          ex.what());
		EXPECT_EQ("[AirFlowLibrary::checkPressureBoundaries]", ex.location());
	}
}

// The non-linear method: an orifice law across inner sides,
// F = -A C sqrt(2 rho) sign(d) |d|^0.5 with d = p2 - p1 - rho g (y1 - y2),
// on a grid whose sides are not numbered in row order.
TEST(AirFlowLibrary, NonLinearMethodBalancesEveryElement) {
	const MM::Material open = material(1e-5);
	Outdoors out;
	Model m;
	// The grid has 3 x 2 elements. Its 11 sides are 4 faces with conditions, 4 inner vertical
	// sides and 3 inner horizontal sides.
	m.dx = {0.1, 0.3, 0.2};
	m.dy = {0.4, 0.7};
	m.dz = 0.5;
	m.cells = {&open, &open, &open, &open, &open, &open};
	m.faces[{airflow_test::LEFT, 0}] = {out.air(ZorBoundaryCond::EXCHANGE, P_REF + 30, 0.02)};
	m.faces[{airflow_test::LEFT, 1}] = {out.air(ZorBoundaryCond::EXCHANGE, P_REF + 10, 0.01)};
	m.faces[{airflow_test::RIGHT, 0}] = {out.air(ZorBoundaryCond::EXCHANGE, P_REF, 0.03)};
	m.faces[{airflow_test::RIGHT, 1}] = {out.air(ZorBoundaryCond::FLOWCOEFF, P_REF - 5, 0.6)};
	// Final side k takes natural draft order[k]; for example, side 0 is the natural side 10.
	m.build(293.15, {10, 3, 7, 0, 5, 9, 1, 8, 2, 6, 4});
	// Unequal temperatures give each element its own density, so the hydrostatic terms differ per
	// horizontal side.
	m.T = {283.15, 288.15, 293.15, 283.15, 293.15, 298.15};
	ASSERT_EQ(11u, m.sides.size());

	TempDir dir;
	// m.pressures is not reset, so the run at t = 10 starts from the pressures solved at t = 5.
	for (double t : {5.0, 10.0}) {
		SCOPED_TRACE(t);
		AirFlowLibrary air;
		attach(air, m, AirFlowLibrary::NON_LINEAR, true);
		air.setOutputFolder(dir.path());
		CaptureMessages messages;
		air.updatePressureField(t, m.pressures, m.fluxes);
		// The non-linear method iterates, so it counts more than one update. Its start and end
		// messages use verbosity -1.
		EXPECT_GT(air.m_updateCount, 1);
		EXPECT_EQ("Solving steady-state pressure field and air fluxes...\n", messages.messages().front().text);
		EXPECT_EQ(-1, messages.messages().front().verbosityLevel);
		EXPECT_EQ("Pressure field solved.\n", messages.messages().back().text);
		EXPECT_EQ(-1, messages.messages().back().verbosityLevel);

		double largest = 0;
		for (double F : m.fluxes)
			largest = std::max(largest, std::fabs(F));
		EXPECT_GT(largest, 1e-3);
		for (unsigned int i = 0; i < m.elements.size(); ++i)
			EXPECT_NEAR(0, m.netInflow(i), 1e-9 * largest) << "element " << i;
		// Each inner side must obey the orifice law with the fixed coefficient 0.83 and density
		// weighted like the side's weights.
		for (const ZORIVAN::ZorSide& s : m.sides) {
			if (!s.firstElement || !s.secondElement)
				continue;
			const int i = s.firstElement->number, j = s.secondElement->number;
			const double rho = s.firstWeight * density(m.pressures[i], m.T[i]) +
							   s.secondWeight * density(m.pressures[j], m.T[j]);
			double d = m.pressures[j] - m.pressures[i];
			// Only horizontal sides carry the hydrostatic term: y1 - y2 is the height of the first
			// (upper) centre above the second.
			if (s.horizontal)
				d -= rho * G * (s.firstElement->yCenter - s.secondElement->yCenter);
			const double F = -s.area * 0.83 * std::sqrt(2 * rho) * (d < 0 ? -1 : 1) * std::sqrt(std::fabs(d));
			EXPECT_NEAR(F, m.fluxes[s.number], 1e-12 * largest) << "side " << s.number;
		}

		// The field file appears in the output folder only for t = 10, not for t = 5.
		const std::string file = dir.path("Pressure Field.txt");
		std::ifstream in(file);
		if (t != 10.0) {
			EXPECT_FALSE(in.good());
			continue;
		}
		ASSERT_TRUE(in.good());
		std::string line;
		unsigned int k = 0;
		// Each line holds x, y and flux separated by exactly two tabs. Lines match sides 0 to 9 in
		// order.
		while (std::getline(in, line)) {
			ASSERT_LT(k, 10u);
			std::istringstream fields(line);
			double x, y, F;
			fields >> x >> y >> F;
			EXPECT_NEAR(m.sides[k].xCenter, x, 1e-5);
			EXPECT_NEAR(m.sides[k].yCenter, y, 1e-5);
			EXPECT_NEAR(m.fluxes[k], F, 1e-5 * std::fabs(m.fluxes[k]) + 1e-15);
			EXPECT_EQ(2, std::count(line.begin(), line.end(), '\t'));
			++k;
		}
		EXPECT_EQ(10u, k);
		// A relative path checks the working directory, which must not receive the file.
		EXPECT_FALSE(ARX::Path("Pressure Field.txt").exists()); // never the working directory
	}
}

TEST(AirFlowLibrary, NonLinearFailureKeepsThePressures) {
	const MM::Material open = material(1e-5);
	Outdoors out;
	Model m;
	m.dx = {0.1, 0.1};
	m.dy = {1};
	m.cells = {&open, &open};
	// Outdoor gas pressure is left out, so the non-linear solver fails on this face.
	m.faces[{airflow_test::LEFT, 0}] = {out.air(ZorBoundaryCond::EXCHANGE, -1, 0.01)};
	m.build();
	m.pressures = {P_REF + 1, P_REF + 2};
	AirFlowLibrary air;
	attach(air, m, AirFlowLibrary::NON_LINEAR, false);
	const ARX::Exception ex = thrown([&] { air.updatePressureField(10, m.pressures, m.fluxes); });
	EXPECT_STREQ("Missing climatic condition CC_GASPRESS for BC 'Outdoor air'.", ex.what());
	EXPECT_EQ("[AirFlowLibrary::calculateNonLinearPressureGradient]  ", ex.location());
	// Neither element's start pressure may be overwritten by the failed solve.
	EXPECT_EQ(P_REF + 1, m.pressures[0]);
	EXPECT_EQ(P_REF + 2, m.pressures[1]);
}

/*
 * Tests for MM::MoistureStorage as prepared for a material: how prepareCalculation picks and
 * builds the curve from a pC table, a relative table, a GAUSS model or an RH isotherm, and how
 * Thetal_pl and pl_Thetal then evaluate it. load reads THETA_EFF and the MOISTURE_STORAGE section
 * from a fixture file, and prepare also runs the preparation with its messages captured.
 * Evaluating before preparation throws. The tests also cover the shared iteration counter and its
 * warning, how dry and relative tables are changed, and how failures are reported and reset the
 * storage type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "mm/MM_Material.h"
#include "mm/MM_MoistureStorage.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using testing_support::CaptureMessages;
using testing_support::thrown;
using MS = MM::MoistureStorage;
using testing_support::stack;

namespace {

// 20 °C in kelvin.
const double T20 = 293.15;

/// Reads THETA_EFF and the MOISTURE_STORAGE section of a material fixture.
void load(MM::Material& m, const std::string& fixture) {
	// ASSERT_TRUE in a void helper only returns from the helper; the calling test goes on with
	// whatever was loaded.
	const std::string path = std::string(ZORIVAN_TEST_DATA_DIR) + "/materials/" + fixture;
	std::ifstream in(path);
	ASSERT_TRUE(in.good()) << path;
	std::stringstream text;
	text << in.rdbuf();
	std::vector<std::string> bodies;
	// bodies holds the section texts in the order of the names given, so bodies[0] is the base
	// parameters and bodies[1] the storage section.
	ARX::explode_sections(text.str(), {"STORAGE_BASE_PARAMETERS", "MOISTURE_STORAGE"}, bodies);
	std::istringstream params(bodies[0]);
	std::string line, keyword, value;
	while (std::getline(params, line))
		if (ARX::extract_keyword(line, keyword, value) && keyword == "THETA_EFF") {
			ASSERT_TRUE(m.m_paraStorage[MM::Material::MP_THETA_EFF].set(keyword, value));
		}
	m.m_moistureStorage.read(bodies[1]);
	// The path is stored so that failure messages can name a material that has no name of its own.
	m.m_filename = ARX::Path(path);
}

/// Loads and prepares a fixture, messages captured.
void prepare(MM::Material& m, const std::string& fixture) {
	load(m, fixture);
	// The capture lives only for the preparation, so its messages are dropped and cannot leak into
	// a later capture.
	CaptureMessages capture;
	m.m_moistureStorage.prepareCalculation(&m);
}

void setThetaEff(MM::Material& m, double value) {
	m.m_paraStorage[MM::Material::MP_THETA_EFF].set("THETA_EFF", value, ARX::Unit("m3/m3"));
}

/// Exception stack of a failing preparation.
std::vector<std::string> preparationFailure(MM::Material& m) {
	try {
		m.m_moistureStorage.prepareCalculation(&m);
	}
	catch (const ARX::Exception& ex) {
		return stack(ex);
	}
	return {};
}

} // namespace

// The two messages differ in spelling, initialisation and initialization, and both are matched
// exactly.
TEST(MoistureStorage, UnpreparedStorageThrowsFromBothEvaluations) {
	MM::Material m;
	load(m, "retention_table_ending_dry_at_pC_1e10.m6");
	const MS& s = m.m_moistureStorage;
	const ARX::Exception forward = thrown([&] { s.Thetal_pl(-1000, T20); });
	EXPECT_STREQ(forward.what(), "Unsupported type of moisture storage function or missing initialisation.");
	EXPECT_EQ(forward.location(), "[MoistureStorage::Thetal_pl]");
	const ARX::Exception inverse = thrown([&] { s.pl_Thetal(0.1, T20, -100); });
	EXPECT_STREQ(inverse.what(), "Unsupported type of moisture storage function or missing initialization.");
	EXPECT_EQ(inverse.location(), "[MoistureStorage::pl_Thetal]");
}

TEST(MoistureStorage, RetentionCurveFromTable) {
	MM::Material m;
	prepare(m, "retention_table_ending_dry_at_pC_1e10.m6");
	const MS& s = m.m_moistureStorage;
	ASSERT_EQ(s.m_storageType, MS::MST_PC_SPLINE);
	// The reference point is saturation: THETA_EFF 0.3 at pl 0. The cubic bridge covers the range
	// from -100 Pa up to 0.
	EXPECT_EQ(s.m_thetaRef, 0.3);
	EXPECT_EQ(s.m_plRef, 0);
	EXPECT_TRUE(s.m_transferFunction.m_useCubic);

	struct Case {
		double pl, theta, tolerance;
	};
	const Case cases[] = {
	    {0, 0.3, 0},               // saturation: exactly THETA_EFF
	    {1000, 0.3 + 1e-4, 1e-15}, // above saturation, slope 1e-7 1/Pa
	    {-100, 0.28, 1e-12},       // bridge meets the table at pC = 100 Pa
	    {-100.0001, 0.28, 1e-7},   // table just below the bridge
	    {-1e3, 0.24, 1e-12},       // halfway between the points at pC 1e2 and 1e4
	    {-1e4, 0.2, 1e-12},
	    {-1e10, 0.005, 1e-12}, // halfway between the points 8 and 12 after extension
	    {-1e12, 0, 0},
	    {-1e15, 0, 0}, // beyond the table: its last value
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.pl);
		EXPECT_NEAR(s.Thetal_pl(c.pl, T20), c.theta, c.tolerance);
	}
	// the bridge and the table are different functions either side of -100 Pa
	EXPECT_EQ(s.Thetal_pl(-100, T20), s.m_transferFunction.Thetal_pl(-100));
	EXPECT_EQ(s.Thetal_pl(-100.0001, T20), s.m_functions[MS::F_Theta_l_pC_de].value(std::log10(100.0001)));
	// just below saturation the bridge is close to, but not at, THETA_EFF
	EXPECT_NEAR(s.Thetal_pl(-1e-9, T20), 0.3, 1e-3);
	EXPECT_NE(s.Thetal_pl(-1e-9, T20), 0.3);
}

TEST(MoistureStorage, InverseAboveAndAtSaturation) {
	MM::Material m;
	prepare(m, "brick_gauss_model.m6");
	const MS& s = m.m_moistureStorage;
	// At THETA_EFF the inverse gives exactly 0. Above it the slope of 1e-7 per Pa applies, so an
	// extra 1e-7 m3/m3 gives 1 Pa and an extra 0.01 gives 1e5 Pa.
	EXPECT_EQ(s.pl_Thetal(0.22, T20, -100), 0);
	EXPECT_NEAR(s.pl_Thetal(0.22 + 1e-7, T20, -100), 1, 1e-9);
	EXPECT_NEAR(s.pl_Thetal(0.23, T20, -100), 1e5, 1e-6);

	const std::uint64_t before = MS::GLOBAL_MRC_ITERATIONS;
	// A dry water content returns -1e14 directly, without touching GLOBAL_MRC_ITERATIONS.
	EXPECT_EQ(s.pl_Thetal(0, T20, -1e5), -1e14); // dry, no iteration
	EXPECT_EQ(MS::GLOBAL_MRC_ITERATIONS, before);
}

TEST(MoistureStorage, InverseRoundTripsOnRealisticMaterials) {
	// brick from a GAUSS model and a tabulated sandstone: both without inverse
	// table (secant iteration); the plaster's mirrored inverse table is exact
	for (const char* fixture : {"brick_gauss_model.m6", "sandstone_retention_table.m6",
	                            "retention_table_ending_dry_at_pC_1e10.m6"}) {
		SCOPED_TRACE(fixture);
		MM::Material m;
		prepare(m, fixture);
		const MS& s = m.m_moistureStorage;
		ASSERT_EQ(s.m_storageType, MS::MST_PC_SPLINE);
		CaptureMessages capture; // no "not converged" warning anywhere
		const double thetaAt100Pa = s.Thetal_pl(-100.0001, T20);
		unsigned int checked = 0;
		// Steps of 0.0217 in log10 pC give about 300 points. Points where the curve is flat are
		// skipped, and more than 150 must remain checked.
		for (double x = 2.01; x <= 8.5; x += 0.0217) {
			const double pl = -std::pow(10.0, x);
			const double theta = s.Thetal_pl(pl, T20);
			// where the curve is flat (nearly saturated, nearly dry) pC is not
			// determined by the water content
			const double change =
			    s.Thetal_pl(-std::pow(10.0, x - 0.01), T20) - s.Thetal_pl(-std::pow(10.0, x + 0.01), T20);
			if (theta < 1e-6 || change < 1e-6)
				continue;
			++checked;
			// the solver starts next to the answer (the previous pressure); a
			// cold start at -100 Pa must converge too, also on the brick's
			// curve, almost flat up to pC 1e4 Pa, where plain secant steps
			// cycle between its flat and steep parts
			for (double plStart : {-100.0, 1.1 * pl}) {
				const double back = s.pl_Thetal(theta, T20, plStart);
				ASSERT_LT(back, 0);
				EXPECT_NEAR(std::log10(-back), x, 1e-9 * x) << "pl = " << pl << ", start " << plStart;
			}
		}
		EXPECT_GT(checked, 150u);
		// and from the water content side
		for (double theta = 1e-5; theta < thetaAt100Pa; theta += thetaAt100Pa / 157) {
			const double pl = s.pl_Thetal(theta, T20, -1e6);
			EXPECT_NEAR(s.Thetal_pl(pl, T20), theta, 1e-9 * theta) << theta;
		}
		EXPECT_TRUE(capture.ofType(ARX::MSG_WARNING).empty()) << capture.joined(ARX::MSG_WARNING);
	}
}

TEST(MoistureStorage, IterationThatDoesNotConvergeIsCountedAndWarnedOnce) {
	MM::Material m;
	prepare(m, "retention_table_not_dry.m6"); // never below 0.001 m3/m3
	const MS& s = m.m_moistureStorage;
	CaptureMessages capture;
	const std::uint64_t before = MS::GLOBAL_MRC_ITERATIONS;
	const double pl = s.pl_Thetal(0.0005, T20, -1e5);
	// This run takes 49 counted iterations; the result is below -1e10, and only one warning, at
	// verbosity 1, is given.
	EXPECT_EQ(MS::GLOBAL_MRC_ITERATIONS - before, 49u);
	EXPECT_LT(pl, -1e10);
	ASSERT_EQ(capture.messages().size(), 1u);
	const auto& w = capture.messages()[0];
	EXPECT_EQ(w.text,
	          "Error converging on rMRC calculation with given number of iteration. Returning best bet so "
	          "far (may lead to Newton convergence errors).");
	EXPECT_EQ(w.type, ARX::MSG_WARNING);
	EXPECT_EQ(w.location, "[MoistureStorage::pC_Thetal_iterative]");
	EXPECT_EQ(w.verbosityLevel, 1);
}

TEST(MoistureStorage, IterationCounterDoesNotWrapAt32Bits) {
	// Starting from 2^32 - 1, a single iterated inverse must push the counter past it, which works
	// only with a counter wider than 32 bits.
	MS::GLOBAL_MRC_ITERATIONS = 0xFFFFFFFFull;
	MM::Material m;
	prepare(m, "sandstone_retention_table.m6");
	m.m_moistureStorage.pl_Thetal(0.1, T20, -100);
	EXPECT_GT(MS::GLOBAL_MRC_ITERATIONS, 0xFFFFFFFFull);
}

TEST(MoistureStorage, TableEndingDryIsExtendedToPC1e12) {
	MM::Material m;
	prepare(m, "retention_table_ending_dry_at_pC_1e10.m6");
	const MS& s = m.m_moistureStorage;
	// After preparation the table ends at x = 12 with 0. The inverse table holds the same x
	// values, mirrored.
	EXPECT_EQ(s.m_functions[MS::F_Theta_l_pC_de].m_x, (std::vector<double>{0, 2, 4, 6, 8, 12}));
	EXPECT_EQ(s.m_functions[MS::F_Theta_l_pC_de].m_y, (std::vector<double>{0.3, 0.28, 0.2, 0.05, 0.01, 0}));
	EXPECT_EQ(s.m_functions[MS::F_pC_Theta_l_de].m_y, (std::vector<double>{12, 8, 6, 4, 2, 0}));
	EXPECT_TRUE(s.m_functions[MS::F_Theta_l_pC_de].m_valid);

	// a table that is not dry at its end stays as it is, with a warning
	MM::Material wet;
	load(wet, "retention_table_not_dry.m6");
	CaptureMessages capture;
	wet.m_moistureStorage.prepareCalculation(&wet);
	// This table stays ending at x = 10, and the warning quotes its lowest value.
	EXPECT_EQ(wet.m_moistureStorage.m_functions[MS::F_Theta_l_pC_de].m_x.back(), 10);
	EXPECT_EQ(capture.joined(ARX::MSG_WARNING),
	          "Material has an invalid Theta_l(pC) spline: the minimum Thetal value "
	          "(0.001 m3/m3) must be zero!\n");
}

TEST(MoistureStorage, RelativeTableIsScaledByThetaEff) {
	MM::Material m;
	load(m, "relative_retention_table.m6");
	CaptureMessages capture;
	m.m_moistureStorage.prepareCalculation(&m);
	const MS& s = m.m_moistureStorage;
	ASSERT_EQ(s.m_storageType, MS::MST_PC_SPLINE);
	// The relative values are multiplied by THETA_EFF 0.3, so the first value, 1, becomes 0.3. The
	// x values stay as read, with 12 at the end.
	EXPECT_EQ(s.m_functions[MS::F_Theta_l_pC_de].m_x, (std::vector<double>{0, 3, 5, 6.5, 12}));
	const std::vector<double> expected = {0.3, 0.27, 0.15, 0.03, 0};
	for (std::size_t i = 0; i < expected.size(); ++i)
		EXPECT_NEAR(s.m_functions[MS::F_Theta_l_pC_de].m_y[i], expected[i], 1e-15) << i;
	ASSERT_GE(capture.messages().size(), 2u);
	EXPECT_EQ(capture.messages()[0].text, "Initializing moisture storage functions.\n");
	EXPECT_EQ(capture.messages()[1].text, "Denormalizing Theta_l(pC) spline.\n");
	EXPECT_EQ(capture.messages()[1].location, "[MoistureStorage::denormalize]");
	EXPECT_EQ(capture.joined(ARX::MSG_WARNING), "");

	// prepared again, the absolute table is not scaled a second time
	capture.clear();
	// The second preparation does not scale the already absolute table again, and no
	// "Denormalizing" message appears.
	m.m_moistureStorage.prepareCalculation(&m);
	EXPECT_NEAR(s.m_functions[MS::F_Theta_l_pC_de].m_y[0], 0.3, 1e-15);
	EXPECT_FALSE(capture.contains("Denormalizing", ARX::MSG_PROGRESS));
}

TEST(MoistureStorage, RelativeTableWithoutThetaEffStaysAsRead) {
	MM::Material m;
	load(m, "relative_retention_table.m6");
	m.m_paraStorage[MM::Material::MP_THETA_EFF].clear();
	CaptureMessages capture;
	// Without THETA_EFF the preparation warns and leaves the type at MST_NONE instead of throwing,
	// and the relative table keeps its 1.
	m.m_moistureStorage.prepareCalculation(&m);
	EXPECT_EQ(m.m_moistureStorage.m_storageType, MS::MST_NONE);
	EXPECT_EQ(m.m_moistureStorage.m_functions[MS::F_Theta_l_pC_de].m_y.front(), 1);
	EXPECT_EQ(capture.joined(ARX::MSG_WARNING), "Parameter THETA_EFF missing for moisture storage models.\n");
}

TEST(MoistureStorage, CurveGeneratedFromGaussModel) {
	MM::Material m;
	load(m, "brick_gauss_model.m6");
	CaptureMessages capture;
	m.m_moistureStorage.prepareCalculation(&m);
	const MS& s = m.m_moistureStorage;
	ASSERT_EQ(s.m_storageType, MS::MST_PC_SPLINE);
	const ARX::LinearSpline& curve = s.m_functions[MS::F_Theta_l_pC_de];
	ASSERT_GT(curve.size(), 20u);
	EXPECT_EQ(curve.m_x.front(), 0);
	EXPECT_DOUBLE_EQ(curve.m_y.front(), 0.22);
	EXPECT_EQ(curve.m_x[curve.size() - 2], 10);
	EXPECT_EQ(curve.m_x.back(), 12);
	EXPECT_EQ(curve.m_y.back(), 0);
	// A table generated from a GAUSS model gets no inverse table, so pl_Thetal has to iterate.
	EXPECT_EQ(s.m_functions[MS::F_pC_Theta_l_de].size(), 0u);
	EXPECT_TRUE(capture.contains("Generating MRC spline data from GAUSS model.\n", ARX::MSG_PROGRESS));
	EXPECT_TRUE(capture.contains("MRC spline generated with " + std::to_string(curve.size()) + " points.\n",
	                             ARX::MSG_PROGRESS));
	EXPECT_EQ(capture.joined(ARX::MSG_WARNING), "");

	// half of the main mode is drained at its own capillary pressure 0.152 / 1.2e-6 Pa:
	// 0.22 (1 - 0.85 / 2 - 0.15 Phi((5.10266 - 6.48287) / 0.6)) = 0.126146 m3/m3
	// (the table reproduces the model within 1e-5 + 1e-4 Theta_l)
	EXPECT_NEAR(s.Thetal_pl(-0.152 / 1.2e-6, T20), 0.126146, 2.3e-5);
	EXPECT_NEAR(s.m_thetaRef, 0.22, 0);
}

TEST(MoistureStorage, GaussWeightsNotSummingToOneFailThePreparation) {
	MM::Material m;
	load(m, "gauss_weights_not_summing_to_one.m6");
	CaptureMessages capture;
	EXPECT_EQ(
	    preparationFailure(m),
	    (std::vector<std::string>{"Weight factors for MRC Gauss model sum up to 0.9, but sum should be 1.",
	                              "Error initializing moisture storage functionality for calculation."}));
	// The failed preparation resets the type to MST_NONE and leaves the message indentation back
	// at 0, with nothing left indented.
	EXPECT_EQ(m.m_moistureStorage.m_storageType, MS::MST_NONE);
	EXPECT_EQ(ARX::MessageHandlerRegistry::instance().msgHandler()->m_indentation, 0);
}

TEST(MoistureStorage, FallingIsothermFailsThePreparationNamingTheMaterial) {
	MM::Material m;
	load(m, "falling_sorption_isotherm.m6");
	CaptureMessages capture;
	const std::vector<std::string> failure = preparationFailure(m);
	ASSERT_EQ(failure.size(), 2u);
	// Without a name, the message uses the fixture path; after an encoded name is set, the "EN"
	// entry, Plaster, is used.
	EXPECT_EQ(failure[0], "The sorption isotherm Theta_l(RH) of material '" + m.m_filename.str() +
	                          "' does not rise strictly, so it has no inverse RH(Theta_l).");
	m.m_identification.m_name.setEncodedString("DE:Putz|EN:Plaster|");
	EXPECT_EQ(preparationFailure(m).front(),
	          "The sorption isotherm Theta_l(RH) of material 'Plaster' does not "
	          "rise strictly, so it has no inverse RH(Theta_l).");
	EXPECT_EQ(failure[1], "Error initializing moisture storage functionality for calculation.");
	EXPECT_EQ(m.m_moistureStorage.m_storageType, MS::MST_NONE);
	EXPECT_THROW(m.m_moistureStorage.pl_Thetal(0.01, T20, -100), ARX::Exception);
}

TEST(MoistureStorage, SorptionIsothermWithKelvinRelation) {
	MM::Material m;
	setThetaEff(m, 0.2);
	MS& s = m.m_moistureStorage;
	s.read(std::string("FUNCTION = Theta_l(RH)\n0 0.5 0.8 0.95 1\n0 0.01 0.03 0.06 0.2\n"));
	{
		CaptureMessages capture;
		s.prepareCalculation(&m);
	}
	ASSERT_EQ(s.m_storageType, MS::MST_RH_SPLINE);
	EXPECT_EQ(s.m_thetaRef, 0.2);
	EXPECT_EQ(s.m_plRef, 0);

	for (double T : {263.15, 293.15, 313.15}) {
		SCOPED_TRACE(T);
		// The Kelvin relation is pl = ln(RH) × 1000 × 461.89 × T, so the expected values change
		// with temperature.
		const double rhoRT = 1000 * 461.89 * T;
		// RH 0.5 and 0.8 are table points; RH 0.875 lies halfway between 0.8 and 0.95
		EXPECT_NEAR(s.Thetal_pl(std::log(0.5) * rhoRT, T), 0.01, 1e-12);
		// RH 0.875 lies halfway between the table's 0.8 and 0.95, so Theta_l is the mean of 0.03
		// and 0.06: 0.045.
		EXPECT_NEAR(s.Thetal_pl(std::log(0.875) * rhoRT, T), 0.045, 1e-12);
		EXPECT_NEAR(s.pl_Thetal(0.045, T, -100), std::log(0.875) * rhoRT, 1e-6);
		EXPECT_NEAR(s.pl_Thetal(0.01, T, -100), std::log(0.5) * rhoRT, 1e-6);
		// The constant is ln(1e-10) × 1000 × 461.89 ≈ -23.026 × 461890. At 293.15 K this gives
		// about -3.118e9 Pa.
		EXPECT_EQ(s.pl_Thetal(0, T, -100), T * -10635410.2860577); // RH 0 is below 1e-10
		// Theta_l just below THETA_EFF maps to RH so close to 1 that the result is clamped to -1
		// Pa.
		EXPECT_EQ(s.pl_Thetal(0.19999999, T, -100), -1);           // RH above exp(-1 / rhoRT)
	}
	EXPECT_NEAR(s.pl_Thetal(0, T20, -100), -3.11777e9, 1e4);
	EXPECT_EQ(s.Thetal_pl(0, T20), 0.2);
	EXPECT_NEAR(s.Thetal_pl(1000, T20), 0.2001, 1e-15);
	EXPECT_EQ(s.pl_Thetal(0.2, T20, -100), 0);
}

TEST(MoistureStorage, ChoiceOfCurve) {
	const char* const TABLE = "FUNCTION = Theta_l(pC)_de\n0 4 12\n0.2 0.1 0\n";
	const char* const ISOTHERM = "FUNCTION = Theta_l(RH)\n0 1\n0 0.2\n";
	const char* const GAUSS = "[MODEL]\nTYPE = GAUSS\nGAUSS_Wi = 1\nGAUSS_Ri = 1e-6\nGAUSS_Si = 0.4\n";
	const char* const VG = "[MODEL]\nTYPE = VAN_GENUCHTEN\nVG_Li = 1\nVG_Ci = 1e-4\nVG_Ni = 2\n";
	struct Case {
		std::string section;
		unsigned int flags;
		int type;
		std::vector<std::string> failure;
		const char* message; // expected warning or error text, "" for none
	};
	const std::string initError = "Error initializing moisture storage functionality for calculation.";
	// A pC table wins over an isotherm and over models. An isotherm alone gives an RH spline, and
	// a GAUSS block alone gives a pC spline. The AIR flag leaves the storage unset even when there
	// is a table. Two model sections and a van Genuchten block both fail the preparation, while an
	// unknown model type only warns.
	const Case cases[] = {
	    {std::string(TABLE) + ISOTHERM, 0, MS::MST_PC_SPLINE, {}, ""},
	    {std::string(TABLE) + GAUSS + VG, 0, MS::MST_PC_SPLINE, {}, ""}, // models unused next to a table
	    {ISOTHERM, 0, MS::MST_RH_SPLINE, {}, ""},
	    {GAUSS, 0, MS::MST_PC_SPLINE, {}, ""},
	    {"", 0, MS::MST_NONE, {}, ""},
	    {TABLE, MM::MaterialIdentification::AIR, MS::MST_NONE, {}, ""},
	    {std::string(GAUSS) + VG,
	     0,
	     MS::MST_NONE,
	     {"There must not be more than one moisture storage model parameter section.", initError},
	     ""},
	    {"[MODEL]\nTYPE = BROOKS_COREY\nBC_A = 1\n",
	     0,
	     MS::MST_NONE,
	     {},
	     "Unknown MRC model type 'BROOKS_COREY'."},
	    {VG,
	     0,
	     MS::MST_NONE,
	     {"Unsupported type of moisture storage function or missing initialisation.", initError},
	     "VAN GENUCHTEN Model is recognized, but not supported yet."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.section);
		MM::Material m;
		setThetaEff(m, 0.2);
		m.m_identification.m_flags = c.flags;
		m.m_moistureStorage.read(c.section);
		CaptureMessages capture;
		EXPECT_EQ(preparationFailure(m), c.failure);
		EXPECT_EQ(m.m_moistureStorage.m_storageType, c.type);
		EXPECT_EQ(capture.joined(ARX::MSG_WARNING) + capture.joined(ARX::MSG_ERROR),
		          *c.message ? std::string(c.message) + "\n" : "");
		EXPECT_EQ(ARX::MessageHandlerRegistry::instance().msgHandler()->m_indentation, 0);
	}
}

TEST(MoistureStorage, BridgeWithoutTurningPointPassesThetaEffAtMinus1Pa) {
	// steep at -100 Pa (slope 2e-3 1/Pa): a cubic would turn back before saturation
	MM::Material m;
	setThetaEff(m, 0.3);
	MS& s = m.m_moistureStorage;
	std::ostringstream section;
	// Seventeen digits keep the two log10 positions exact enough that the curve is steep, as
	// intended, at -100 Pa.
	section.precision(17);
	section << "FUNCTION = Theta_l(pC)_de\n0 " << std::log10(94.406) << " 2 " << std::log10(105.9) << " 6\n"
	        << "0.3 0.261188 0.25 0.2382 0\n";
	s.read(section.str());
	CaptureMessages capture;
	s.prepareCalculation(&m);
	EXPECT_FALSE(s.m_transferFunction.m_useCubic);
	EXPECT_NEAR(s.Thetal_pl(-1, T20), 0.3, 1e-12);
	EXPECT_NEAR(s.Thetal_pl(-100, T20), 0.25, 1e-12);
}

TEST(MoistureStorage, ReverseCheckReportsDisagreeingTables) {
	MM::Material m;
	setThetaEff(m, 0.3);
	MS& s = m.m_moistureStorage;
	// the inverse is off at Theta_l 0.2 (pC 1e5 instead of 1e4)
	s.read(std::string("FUNCTION = Theta_l(pC)_de\n0 2 4 6 12\n0.3 0.28 0.2 0.05 0\n"
	                   "FUNCTION = pC(Theta_l)_de\n0 0.05 0.2 0.28 0.3\n12 6 5 2 0\n"));
	CaptureMessages capture;
	s.prepareCalculation(&m);
	// From pC 4 the table gives 0.2, and the given inverse maps 0.2 to pC 5. Back through the
	// curve, pC 5 lies halfway between 0.2 at 4 and 0.05 at 6, giving 0.125. Each check counts one
	// error.
	EXPECT_TRUE(capture.contains("pC = 4 -> Theta_l = 0.2 m3/m3 --(rMRC)-> pC = 5.\n", ARX::MSG_PROGRESS));
	EXPECT_TRUE(capture.contains("Theta_l = 0.2 m3/m3 -> pC = 5 --(MRC)-> Theta_l = 0.125 m3/m3\n",
	                             ARX::MSG_PROGRESS));
	EXPECT_EQ(
	    capture.joined(ARX::MSG_WARNING),
	    "Material may have inconsistant Theta_l(pC) and pC(Theta_l) functions (1 errors in rMRC check).\n"
	    "Material may have inconsistant Theta_l(pC) and pC(Theta_l) functions (1 errors in MRC check).\n");
	// the evaluations use the table as given
	EXPECT_NEAR(s.pl_Thetal(0.2, T20, -100), -1e5, 1e-6);
}

TEST(MoistureStorage, StorageReadAgainFitsItsBridgeAfresh) {
	// a record is cleared and filled with another material, whose bridge
	// must meet its own curve at -100 Pa whichever form the earlier fit took
	const char* const STEEP = "FUNCTION = Theta_l(pC)_de\n0 1.97 2 2.03 6\n0.3 0.27 0.25 0.23 0\n";
	const char* const GENTLE = "FUNCTION = Theta_l(pC)_de\n0 2 4 12\n0.2 0.19 0.1 0\n";
	struct Case {
		const char* first;
		const char* second;
		double thetaAt100Pa; // of the second curve
	};
	const Case cases[] = {{STEEP, GENTLE, 0.19}, {GENTLE, STEEP, 0.25}, {STEEP, STEEP, 0.25}};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.first) + "then " + c.second);
		MM::Material m;
		MS& s = m.m_moistureStorage;
		CaptureMessages capture;
		for (const char* section : {c.first, c.second}) {
			s.clear();
			s.read(std::string(section));
			// THETA_EFF is set to each curve's first value, so the curve starts at saturation.
			setThetaEff(m, s.m_functions[MS::F_Theta_l_pC_de].m_y.front());
			// The bridge is fitted again on each preparation after clear(), so the second curve's
			// value at -100 Pa is met whichever form the first fit took.
			s.prepareCalculation(&m);
		}
		EXPECT_NEAR(s.Thetal_pl(-100, T20), c.thetaAt100Pa, 1e-12);
	}
}

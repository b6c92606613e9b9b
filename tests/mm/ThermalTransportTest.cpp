/*
 * Tests how thermal conductivity is chosen and evaluated per material direction.
 * prepareCalculation takes the dry value from the material's LAMBDA or LAMBDA_V parameter, picks a
 * model from which of lambda(Theta_l) and lambda(T) are filled, rescales normalised tables and
 * checks them, warning about inconsistencies. It throws on an invalid direction, and checkLimits
 * throws on a non-positive dry value. lambda(theta_l, T, theta_ice) then combines the dry value,
 * the tables and the water and ice contents as the chosen model says. Reading, writing per
 * direction and equality are checked at the end.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "arx/Exception.h"
#include "arx/MessageHandler.h"
#include "arx/MultiLanguageString.h"
#include "arx/Unit.h"
#include "mm/MM_Material.h"
#include "mm/MM_ThermalTransport.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using MM::Material;
using MM::ThermalTransport;
using testing_support::CaptureMessages;
using testing_support::stack;
using testing_support::thrown;

namespace {

// Each setter asserts the parameter was accepted, so a rejected name or unit fails the test
// instead of passing silently.
void setLambda(Material& m, Material::ParaTransport id, const char* name, double value) {
	ASSERT_TRUE(m.m_paraTransport[id].set(name, value, ARX::Unit("W/mK")));
}

void setStorage(Material& m, Material::ParaStorage id, const char* name, double value) {
	ASSERT_TRUE(m.m_paraStorage[id].set(name, value, ARX::Unit("m3/m3")));
}

// Fills a table directly from its x and y texts, bypassing the section reader and its aliases.
void setSpline(ThermalTransport& t, ThermalTransport::Functions f, const std::string& x,
               const std::string& y) {
	t.m_functions[f].read(x, y);
}

} // namespace

TEST(ThermalTransport, StandardModelAddsWaterAndIce) {
	Material m;
	setLambda(m, Material::MP_LAMBDA, "LAMBDA", 0.5);
	// Only LAMBDA is set and no table is filled, so preparation picks the standard model, which
	// adds 0.56 per unit of liquid water and 2.33 per unit of ice to the dry value.
	ThermalTransport& t = m.m_thermalTransport[MM::MD_U];
	t.prepareCalculation(&m, MM::MD_U);
	ASSERT_EQ(t.m_lambdaModel, ThermalTransport::TM_STANDARD);
	// 0.5 + 0.56 * 0.1 + 2.33 * 0.05
	EXPECT_NEAR(t.lambda(0.1, 293.15, 0.05), 0.6725, 1e-12);
	EXPECT_NEAR(t.lambda(0, 250, 0), 0.5, 1e-15); // temperature plays no part
}

TEST(ThermalTransport, ProductModelScalesTheDryValue) {
	Material m;
	setLambda(m, Material::MP_LAMBDA, "LAMBDA", 0.8);
	ThermalTransport& t = m.m_thermalTransport[MM::MD_U];
	// With both tables filled the product model is chosen; the tables act as factors equal to 1 at
	// theta 0 and at 23 C, so no consistency warning arises.
	setSpline(t, ThermalTransport::F_lambda_Theta_l, "0 0.1 0.3", "1 1.2 1.6");
	setSpline(t, ThermalTransport::F_lambda_T, "-10 23 30", "0.95 1 1.05");
	CaptureMessages capture;
	t.prepareCalculation(&m, MM::MD_U);
	ASSERT_EQ(t.m_lambdaModel, ThermalTransport::TM_PRODUCT);
	EXPECT_TRUE(capture.ofType(ARX::MSG_WARNING).empty()) << capture.joined(ARX::MSG_WARNING);
	// f(0.1) * g(30 C) * lambda_dry = 1.2 * 1.05 * 0.8
	EXPECT_NEAR(t.lambda(0.1, 303.15, 0), 1.008, 1e-12);
	// Ice still adds 2.33 per unit in this model: 0.1 of ice adds 0.233 to 1.008.
	EXPECT_NEAR(t.lambda(0.1, 303.15, 0.1), 1.008 + 0.233, 1e-12);
	// beyond the tables the end values hold
	EXPECT_NEAR(t.lambda(0.5, 400, 0), 1.6 * 1.05 * 0.8, 1e-12);
}

TEST(ThermalTransport, SingleFunctionModels) {
	Material m;
	setLambda(m, Material::MP_LAMBDA, "LAMBDA", 0.5);
	setStorage(m, Material::MP_THETA_POR, "THETA_POR", 0.4);
	setStorage(m, Material::MP_THETA_EFF, "THETA_EFF", 0.3);

	ThermalTransport& t = m.m_thermalTransport[MM::MD_U];
	// These values already equal LAMBDA 0.5 at 23 C, so they stay as given; 296.15 K is 23 C and
	// 273.15 K is 0 C.
	setSpline(t, ThermalTransport::F_lambda_T, "0 23 50", "0.45 0.5 0.6"); // absolute: no rescaling
	t.prepareCalculation(&m, MM::MD_U);
	ASSERT_EQ(t.m_lambdaModel, ThermalTransport::TM_LAMBDA_T);
	EXPECT_DOUBLE_EQ(t.lambda(0.3, 296.15, 0.2), 0.5); // water and ice are ignored
	EXPECT_DOUBLE_EQ(t.lambda(0, 273.15, 0), 0.45);

	// clear drops the lambda(T) table, so only lambda(Theta_l) is left for the next preparation.
	t.clear();
	setSpline(t, ThermalTransport::F_lambda_Theta_l, "0 0.3", "0.5 1.1"); // absolute
	t.prepareCalculation(&m, MM::MD_U);
	ASSERT_EQ(t.m_lambdaModel, ThermalTransport::TM_LAMBDA_THETA_L);
	// Theta 0.15 lies halfway between 0.5 and 1.1, giving 0.8, and ice adds 0.1 * 2.33; the
	// temperature 250 K plays no part.
	EXPECT_NEAR(t.lambda(0.15, 250, 0.1), 0.8 + 0.233, 1e-12);
}

TEST(ThermalTransport, WithoutLambdaOfTheDirectionConductsNothing) {
	Material m;
	setLambda(m, Material::MP_LAMBDA, "LAMBDA", 0.5);
	ThermalTransport& v = m.m_thermalTransport[MM::MD_V];
	CaptureMessages capture;
	// Direction V needs LAMBDA_V; LAMBDA alone leaves it without a model, gives a warning naming
	// LAMBDA_V and makes lambda return 0.
	v.prepareCalculation(&m, MM::MD_V);
	EXPECT_EQ(v.m_lambdaModel, ThermalTransport::TM_NONE);
	EXPECT_TRUE(capture.contains("LAMBDA_V", ARX::MSG_WARNING)) << capture.joined(ARX::MSG_WARNING);
	EXPECT_EQ(v.lambda(0.1, 293.15, 0.05), 0);

	setLambda(m, Material::MP_LAMBDA_V, "LAMBDA_V", 0.7);
	// Once LAMBDA_V is set, the same object becomes standard with LAMBDA_V, not LAMBDA, as its dry
	// value.
	v.prepareCalculation(&m, MM::MD_V);
	EXPECT_EQ(v.m_lambdaModel, ThermalTransport::TM_STANDARD);
	EXPECT_DOUBLE_EQ(v.m_lambdaDry, 0.7);

	{
		// MD_NONE throws, wrapping the direction error in the preparation error, and resets the
		// model set by the earlier call to TM_NONE.
		const ARX::Exception ex = thrown([&] { v.prepareCalculation(&m, MM::MD_NONE); });
		EXPECT_EQ(stack(ex), (std::vector<std::string>{"Invalid value for material direction.",
		                                               "Error initializing thermal transport functionality "
		                                               "for calculation."}));
		EXPECT_EQ(ex.location(), "[ThermalTransport::prepareCalculation]");
	}
	EXPECT_EQ(v.m_lambdaModel, ThermalTransport::TM_NONE);
}

TEST(ThermalTransport, NormalisedLambdaThetalIsDenormalisedAndChecked) {
	Material m;
	setLambda(m, Material::MP_LAMBDA, "LAMBDA", 0.2);
	setStorage(m, Material::MP_THETA_POR, "THETA_POR", 0.4);
	setStorage(m, Material::MP_THETA_EFF, "THETA_EFF", 0.35);
	ThermalTransport& t = m.m_thermalTransport[MM::MD_U];
	// This table is denormalised: x is scaled by THETA_POR 0.4 and y by LAMBDA 0.2, so 0..1
	// becomes 0..0.4 and 1..3 becomes 0.2..0.6.
	setSpline(t, ThermalTransport::F_lambda_Theta_l, "0 1", "1 3");
	CaptureMessages capture;
	t.prepareCalculation(&m, MM::MD_U);
	ASSERT_EQ(t.m_lambdaModel, ThermalTransport::TM_LAMBDA_THETA_L);
	const ARX::LinearSpline& f = t.m_functions[ThermalTransport::F_lambda_Theta_l];
	EXPECT_EQ(f.m_x, (std::vector<double>{0, 0.4}));
	ASSERT_EQ(f.m_y.size(), 2u);
	EXPECT_DOUBLE_EQ(f.m_y[0], 0.2);
	EXPECT_DOUBLE_EQ(f.m_y[1], 0.6);
	EXPECT_TRUE(capture.contains("Denormalizing lambda(Theta_l) spline.\n", ARX::MSG_PROGRESS));
	const auto warnings = capture.ofType(ARX::MSG_WARNING);
	// The rescaled maximum 0.4 differs from THETA_EFF 0.35, which gives the one warning, at
	// verbosity 2 from checkLimits, while preparation still finishes.
	ASSERT_EQ(warnings.size(), 1u) << capture.joined(ARX::MSG_WARNING);
	EXPECT_EQ(warnings[0].text,
	          "Material '' has an invalid lambda(Theta_l) spline:\nThe maximum Thetal value "
	          "(0.4 m3/m3) should be equal to 'THETA_EFF' (0.35 m3/m3)!");
	EXPECT_EQ(warnings[0].location, "[ThermalTransport::checkLimits]");
	EXPECT_EQ(warnings[0].verbosityLevel, 2);
	// prepared again: the spline now stands in absolute form and stays as it is
	t.prepareCalculation(&m, MM::MD_U);
	EXPECT_DOUBLE_EQ(f.m_y[1], 0.6);
}

TEST(ThermalTransport, NormalisedLambdaTIsScaledByLambda) {
	Material m;
	setLambda(m, Material::MP_LAMBDA, "LAMBDA", 0.5);
	ThermalTransport& t = m.m_thermalTransport[MM::MD_U];
	// The y values 1 and 1.1 are multiplied by LAMBDA 0.5, giving 0.5 at 23 C (296.15 K) and 0.55
	// at 50 C (323.15 K); the value at 23 C then matches LAMBDA, so no warning follows.
	setSpline(t, ThermalTransport::F_lambda_T, "23 50", "1 1.1");
	CaptureMessages capture;
	t.prepareCalculation(&m, MM::MD_U);
	ASSERT_EQ(t.m_lambdaModel, ThermalTransport::TM_LAMBDA_T);
	EXPECT_TRUE(capture.contains("Denormalizing lambda(T) spline.\n", ARX::MSG_PROGRESS));
	EXPECT_TRUE(capture.ofType(ARX::MSG_WARNING).empty()) << capture.joined(ARX::MSG_WARNING);
	EXPECT_DOUBLE_EQ(t.lambda(0, 296.15, 0), 0.5);
	EXPECT_DOUBLE_EQ(t.lambda(0, 323.15, 0), 0.55);
}

TEST(ThermalTransport, InconsistentFunctionsOnlyWarn) {
	struct Case {
		const char* what;
		const char* thetaX;
		const char* thetaY;
		const char* tX;
		const char* tY;
		std::vector<std::string> warnings;
	};
	// Each case fills the tables it names, an empty x text leaving that table out, and lists the
	// expected warnings in order; none of them makes preparation throw.
	const std::vector<Case> cases = {
	    {"product with unit scaling", "0 0.3", "1 2", "0 23", "0.9 1", {}},
	    {"product with 0.9 scaling",
	     "0 0.3",
	     "0.9 2",
	     "0 23",
	     "0.8 0.9",
	     {"Material '' has an invalid lambda(T) spline:\nThe lambda(T) scaling value (0.9) at 23 C must be "
	      "1!",
	      "Material '' has an invalid lambda(Theta_l) spline:\nThe lambda(Theta_l) scaling value (0.9) at 0 "
	      "m3/m3 must be 1!"}},
	    {"lambda(Theta_l) off in every respect",
	     "0.01 0.2",
	     "0.6 1",
	     "",
	     "",
	     {"Material '' has an invalid lambda(Theta_l) spline:\nThe minimum Theta_l value (0.01 m3/m3) should "
	      "be "
	      "zero!",
	      "Material '' has an invalid lambda(Theta_l) spline:\nThe maximum Thetal value (0.2 m3/m3) should "
	      "be "
	      "equal to 'THETA_EFF' (0.3 m3/m3)!",
	      "Material '' has an invalid lambda(Theta_l) spline:\nThe lambda-value (0.6 W/mK) at zero must "
	      "match "
	      "LAMBDA (0.5 W/mK)!"}},
	    {"lambda(T) off at 23 C",
	     "",
	     "",
	     "0 23",
	     "0.5 0.7",
	     {"Material '' has an invalid lambda(T) spline:\nThe lambda-value (0.7 W/mK) at 23 C must match "
	      "LAMBDA "
	      "(0.5 W/mK)!"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Material m;
		setLambda(m, Material::MP_LAMBDA, "LAMBDA", 0.5);
		setStorage(m, Material::MP_THETA_EFF, "THETA_EFF", 0.3);
		ThermalTransport& t = m.m_thermalTransport[MM::MD_U];
		if (*c.thetaX)
			setSpline(t, ThermalTransport::F_lambda_Theta_l, c.thetaX, c.thetaY);
		if (*c.tX)
			setSpline(t, ThermalTransport::F_lambda_T, c.tX, c.tY);
		CaptureMessages capture;
		t.prepareCalculation(&m, MM::MD_U);
		std::vector<std::string> texts;
		for (const auto& w : capture.ofType(ARX::MSG_WARNING))
			texts.push_back(w.text);
		// Comparing whole vectors checks count and order, lambda(T) coming before lambda(Theta_l)
		// in the product case.
		EXPECT_EQ(texts, c.warnings);
	}
}

TEST(ThermalTransport, WarningsNameTheMaterialInEnglishOnly) {
	// The warning names the material by the English text of its multilingual name, or by nothing
	// when there is none.
	const std::pair<const char*, const char*> rows[] = {{"en:Brick|de:Ziegel", "Brick"}, {"de:Ziegel", ""}};
	for (const auto& r : rows) {
		SCOPED_TRACE(r.first);
		Material m;
		m.m_identification.m_name = ARX::MultiLanguageString(r.first);
		setLambda(m, Material::MP_LAMBDA, "LAMBDA", 0.5);
		ThermalTransport& t = m.m_thermalTransport[MM::MD_U];
		// 0.7 at 23 C differs from LAMBDA 0.5, so each material gets a lambda(T) warning carrying
		// its name.
		setSpline(t, ThermalTransport::F_lambda_T, "0 23", "0.5 0.7");
		CaptureMessages capture;
		t.prepareCalculation(&m, MM::MD_U);
		EXPECT_TRUE(capture.contains(
		    "Material '" + std::string(r.second) + "' has an invalid lambda(T) spline", ARX::MSG_WARNING))
		    << capture.joined(ARX::MSG_WARNING);
	}
}

TEST(ThermalTransport, DryValueNotPositiveIsAnErrorWhereItIsScaled) {
	Material m;
	// checkLimits is called directly for each model that scales the dry value; the unit tables
	// satisfy the product checks, so the zero dry value is what raises the error.
	for (int model : {ThermalTransport::TM_STANDARD, ThermalTransport::TM_PRODUCT}) {
		SCOPED_TRACE(model);
		ThermalTransport t;
		t.m_functions[ThermalTransport::F_lambda_Theta_l].read("0 1", "1 1");
		t.m_functions[ThermalTransport::F_lambda_T].read("0 23", "1 1");
		t.m_lambdaModel = model;
		t.m_lambdaDry = 0;
		{
			const ARX::Exception ex = thrown([&] { t.checkLimits(&m); });
			EXPECT_STREQ(ex.what(), "Material '' has an invalid lambda dry-value (negativ or zero).\n");
			EXPECT_EQ(ex.location(), "[ThermalTransport::checkLimits]");
		}
	}
}

TEST(ThermalTransport, PreparationRestoresTheIndentationOnEveryWayOut) {
	Material m;
	CaptureMessages capture;
	// The message handler's indentation must come back unchanged after the throwing call and after
	// the normal one.
	const int before = capture.m_indentation;
	ThermalTransport t;
	EXPECT_THROW(t.prepareCalculation(&m, MM::MD_NONE), ARX::Exception);
	EXPECT_EQ(capture.m_indentation, before);
	t.prepareCalculation(&m, MM::MD_U);
	EXPECT_EQ(capture.m_indentation, before);
	ASSERT_FALSE(capture.messages().empty());
	// The first captured message is the progress line that opens preparation, at verbosity 3.
	EXPECT_EQ(capture.messages()[0].text, "Initializing thermal transport functions.\n");
	EXPECT_EQ(capture.messages()[0].verbosityLevel, 3);
}

TEST(ThermalTransport, ReadingTakesAliasesAndWarnsAboutOtherKeywords) {
	// Leading spaces are accepted; lambda(Ol) is read as lambda(Theta_l), while lambda(p) is
	// unknown and skipped with its two data lines.
	const std::vector<std::string> lines = {"  FUNCTION = lambda(Ol)",
	                                        "  0 0.3",
	                                        "  0.5 1.1",
	                                        "  FUNCTION = lambda(p)",
	                                        "  1 2",
	                                        "  3 4",
	                                        "  DUMMY = 1"};
	ThermalTransport t;
	CaptureMessages capture;
	t.read(lines);
	EXPECT_EQ(t.m_functions[ThermalTransport::F_lambda_Theta_l].m_y, (std::vector<double>{0.5, 1.1}));
	EXPECT_TRUE(capture.contains("Unknown function type 'lambda(p)'.", ARX::MSG_WARNING));
	EXPECT_TRUE(capture.contains("Invalid or deprecated keyword 'DUMMY' in this section!", ARX::MSG_WARNING));

	// a MODEL line is no keyword here: the data line after it is then read as a keyword line
	{
		const ARX::Exception ex = thrown([&] {
			ThermalTransport u;
			u.read(std::string("MODEL = OLD\n1 2 3\n"));
		});
		EXPECT_EQ(stack(ex), (std::vector<std::string>{"Expected keyword, got '1 2 3'!",
		                                               "Error reading thermal transport data!"}));
		EXPECT_EQ(ex.location(), "[ThermalTransport::read]");
	}
	{
		const ARX::Exception ex = thrown([&] {
			ThermalTransport u;
			// An x line without a y line fails with the function error inside the section error.
			u.read(std::vector<std::string>{"FUNCTION = lambda(T)", "0 23"});
		});
		EXPECT_EQ(stack(ex), (std::vector<std::string>{"Error reading data for function 'lambda(T)'.",
		                                               "Error reading thermal transport data!"}));
	}
}

TEST(ThermalTransport, WriteAndReadBackPerDirection) {
	ThermalTransport t;
	// One lambda(T) table and one model block, written for direction V and read back.
	t.read(std::string("FUNCTION = lambda(T)\n0 23\n0.5 0.6\n[MODEL]\nTYPE = EXTRA\nA = 1\n"));
	ASSERT_EQ(t.m_modelData.size(), 1u);

	std::ostringstream v;
	t.write(v, 0, MM::MD_V, false);
	// The output opens with a blank line and the direction title, 20 characters in all, which the
	// body below cuts off.
	EXPECT_EQ(v.str().substr(0, 20), "\n[HEAT_TRANSPORT_V]\n");
	// The empty lambda(Theta_l) table is left out.
	EXPECT_EQ(v.str().find("lambda(Theta_l)"), std::string::npos);

	const std::string body = v.str().substr(20);
	ThermalTransport back;
	back.read(body);
	// Reading back gives an equal object; changing one y value then breaks the equality.
	EXPECT_TRUE(back == t);
	back.m_functions[ThermalTransport::F_lambda_T].m_y[1] = 0.61;
	EXPECT_FALSE(back == t);

	std::ostringstream all;
	ThermalTransport().write(all, 2, MM::MD_U, true);
	EXPECT_EQ(all.str(), "\n  [HEAT_TRANSPORT]\n"
	                     "    FUNCTION                 = lambda(Theta_l)\n    0\n    0\n"
	                     "    FUNCTION                 = lambda(T)\n    0\n    0\n"
	                     "\n");
	std::ostringstream none;
	ThermalTransport().write(none, 0, MM::MD_U, false);
	EXPECT_EQ(none.str(), "");

	CaptureMessages capture;
	std::ostringstream bad;
	// MD_NONE writes only the start of the title, then reports an error at verbosity -1 and stops.
	t.write(bad, 0, MM::MD_NONE, false);
	EXPECT_EQ(bad.str(), "\n[HEAT_TRANSPORT");
	const auto errors = capture.ofType(ARX::MSG_ERROR);
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0].text, "Invalid material transport direction type!");
	EXPECT_EQ(errors[0].location, "[ThermalTransport::write]");
	EXPECT_EQ(errors[0].verbosityLevel, -1);
}

TEST(ThermalTransport, EqualityLooksAtModelPointsAndBlocksButNotTheDryValue) {
	ThermalTransport a, b;
	a.m_functions[0].read("0 1", "1 2");
	b.m_functions[0].read("0 1", "1 2");
	// A different dry value alone keeps the two equal; a different model does not.
	b.m_lambdaDry = 3;
	EXPECT_TRUE(a == b);
	b.m_lambdaModel = ThermalTransport::TM_STANDARD;
	EXPECT_FALSE(a == b);
	b.m_lambdaModel = a.m_lambdaModel;
	b.m_functions[0].m_y[0] = std::numeric_limits<double>::quiet_NaN();
	a.m_functions[0].m_y[0] = std::numeric_limits<double>::quiet_NaN();
	EXPECT_FALSE(a == b); // a NaN never compares equal
}

/*
 * Tests MM::AirTransport, which gives a material's gas permeability Kg as a function of the liquid
 * water content Theta_l for one material direction. prepareCalculation must run before Kg_Thetal
 * gives anything but zero. It reads the material's flags, the KG parameter of the direction and
 * THETA_POR or THETA_EFF, then chooses no model, a closed-form standard curve, or a tabulated
 * spline that it first checks. A missing KG makes the material air tight with a warning; a missing
 * pore volume, a bad table or an invalid direction throws an ARX::Exception ending in a general
 * initialisation message. Denormalising a relative table and the text read and write are covered
 * too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "arx/Exception.h"
#include "arx/MultiLanguageString.h"
#include "arx/Unit.h"
#include "mm/MM_AirTransport.h"
#include "mm/MM_Material.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using MM::AirTransport;
using MM::Material;
using MM::MaterialIdentification;
using testing_support::CaptureMessages;
using testing_support::stack;
using testing_support::thrown;

namespace {

// ASSERT_TRUE inside a void helper returns only from the helper, so a failed set does not stop the
// calling test.
void setKg(Material& m, Material::ParaTransport id, const char* name, double value) {
	ASSERT_TRUE(m.m_paraTransport[id].set(name, value, ARX::Unit("s")));
}

// Storage parameters here are pore volumes, given in m3/m3.
void setStorage(Material& m, Material::ParaStorage id, const char* name, double value) {
	ASSERT_TRUE(m.m_paraStorage[id].set(name, value, ARX::Unit("m3/m3")));
}

/// A material with KG and THETA_POR for the standard model.
Material standardMaterial(double kg, double thetaPor) {
	// KG and THETA_POR are the two inputs the standard model needs.
	Material m;
	setKg(m, Material::MP_KG, "KG", kg);
	setStorage(m, Material::MP_THETA_POR, "THETA_POR", thetaPor);
	return m;
}

} // namespace

TEST(AirTransport, StandardModelClosesThePoresSmoothly) {
	Material m = standardMaterial(2e-6, 0.4);
	AirTransport& a = m.m_airTransport[MM::MD_U];
	a.prepareCalculation(&m, MM::MD_U);
	ASSERT_EQ(a.m_modelKind, AirTransport::AM_STANDARD);
	// Kg0 (P - Theta_l) / P, and below P the step 3s^2 - 2s^3 with s = (P - Theta_l) / 0.001
	const struct {
		double thetal, kg;
	} table[] = {{0, 2e-6}, {0.2, 1e-6}, {0.399, 5e-9}, {0.3995, 2.5e-9}, {0.39975, 7.8125e-10},
	             {0.4, 0},  {0.5, 0},    {-0.1, 2.5e-6}};
	// Worked numbers with Kg0 = 2e-6 and P = 0.4: Theta_l 0.2 gives 2e-6 * 0.2 / 0.4 = 1e-6; at
	// 0.399 the linear value is 5e-9. Closer to P that value is scaled by the step, so s = 0.5
	// gives 0.5 * 5e-9 = 2.5e-9 and s = 0.25 gives 0.15625 * 5e-9 = 7.8125e-10. At or beyond P the
	// result is 0, and Theta_l = -0.1 extrapolates to 2.5e-6.
	for (const auto& row : table) {
		SCOPED_TRACE(row.thetal);
		// The relative tolerance is padded with a tiny absolute one so that rows expecting zero
		// can still pass.
		EXPECT_NEAR(a.Kg_Thetal(row.thetal), row.kg, 1e-12 * row.kg + 1e-22);
	}
	// no jump where the step takes over
	const double join = 0.4 - AirTransport::SMOOTHING_RANGE;
	// nextafter gives the next double above the join, so the two pieces of the curve must meet
	// there without a jump.
	EXPECT_NEAR(a.Kg_Thetal(std::nextafter(join, 1.0)), a.Kg_Thetal(join), 1e-20);
}

TEST(AirTransport, NothingBeforePreparation) {
	AirTransport a;
	// A table alone does nothing: without prepareCalculation, Kg_Thetal answers 0.
	a.m_functions[AirTransport::F_Kg_Theta_l].read("0 0.4", "1e-6 0");
	EXPECT_EQ(a.Kg_Thetal(0.1), 0);
}

TEST(AirTransport, AirTightMaterialStopsAfterTheProgressMessage) {
	Material m = standardMaterial(2e-6, 0.4);
	// With the air-tight flag set beforehand, preparation gives up right after its progress
	// message, and the table read below is ignored.
	m.m_identification.m_flags = MaterialIdentification::AIR_TIGHT;
	AirTransport& a = m.m_airTransport[MM::MD_U];
	a.m_functions[AirTransport::F_Kg_Theta_l].read("0 0.4", "2e-6 0");
	CaptureMessages capture;
	const int indentation = capture.m_indentation;
	a.prepareCalculation(&m, MM::MD_U);
	ASSERT_EQ(capture.messages().size(), 1u);
	EXPECT_EQ(capture.messages()[0].text, "Initializing air transport functions.\n");
	EXPECT_EQ(capture.messages()[0].verbosityLevel, 3);
	// An equal indentation shows the early return leaves the message indentation as it found it.
	EXPECT_EQ(capture.m_indentation, indentation);
	EXPECT_EQ(a.m_modelKind, AirTransport::AM_NONE);
	EXPECT_EQ(a.Kg_Thetal(0), 0);
	EXPECT_EQ(a.Kg_Thetal(0.2), 0);
}

TEST(AirTransport, WithoutUsableKgTheMaterialBecomesAirTight) {
	// NaN stands for KG never set and 0.0 for KG set to zero; the two cases must behave alike.
	for (double kg : {std::numeric_limits<double>::quiet_NaN(), 0.0}) {
		SCOPED_TRACE(kg);
		Material m;
		setStorage(m, Material::MP_THETA_POR, "THETA_POR", 0.4);
		if (!std::isnan(kg))
			setKg(m, Material::MP_KG, "KG", kg);
		AirTransport& a = m.m_airTransport[MM::MD_U];
		a.m_functions[AirTransport::F_Kg_Theta_l].read("0 0.4", "2e-6 0"); // does not help
		CaptureMessages capture;
		a.prepareCalculation(&m, MM::MD_U);
		const auto warnings = capture.ofType(ARX::MSG_WARNING);
		ASSERT_EQ(warnings.size(), 2u) << capture.joined(ARX::MSG_WARNING);
		// The first warning comes from checking the KG parameter itself; only its mention of KG is
		// checked.
		EXPECT_NE(warnings[0].text.find("KG"), std::string::npos); // the parameter check's own warning
		EXPECT_EQ(warnings[1].text, "No KG in base parameter section given. Material is set to air tight.");
		EXPECT_EQ(warnings[1].location, "[AirTransport::prepareCalculation]");
		EXPECT_EQ(warnings[1].verbosityLevel, 1);
		// The flag is set on the material itself, not only on this direction's model.
		EXPECT_EQ(m.m_identification.m_flags, static_cast<std::uint32_t>(MaterialIdentification::AIR_TIGHT));
		EXPECT_EQ(a.Kg_Thetal(0), 0);
	}
}

TEST(AirTransport, PoreVolumeFallsBackToEffectiveSaturation) {
	Material m;
	setKg(m, Material::MP_KG, "KG", 3e-6);
	setStorage(m, Material::MP_THETA_EFF, "THETA_EFF", 0.3);
	AirTransport& a = m.m_airTransport[MM::MD_U];
	CaptureMessages capture;
	a.prepareCalculation(&m, MM::MD_U);
	EXPECT_TRUE(capture.contains("THETA_POR", ARX::MSG_WARNING)) << capture.joined(ARX::MSG_WARNING);
	EXPECT_DOUBLE_EQ(a.m_thetaPor, 0.3);
	// With THETA_EFF = 0.3 taken as the pore volume, Kg(0.15) = 3e-6 * (0.3 - 0.15) / 0.3 =
	// 1.5e-6.
	EXPECT_NEAR(a.Kg_Thetal(0.15), 1.5e-6, 1e-18);
	EXPECT_EQ(a.Kg_Thetal(0.3), 0);
}

TEST(AirTransport, AirWithoutPoreVolumeIsAllPores) {
	Material air;
	air.m_identification.m_flags = MaterialIdentification::AIR;
	setKg(air, Material::MP_KG, "KG", 1e-3);
	AirTransport& a = air.m_airTransport[MM::MD_U];
	CaptureMessages capture;
	a.prepareCalculation(&air, MM::MD_U);
	// An AIR material without pore volumes gets both of them filled in with name, value 1 and unit
	// m3/m3.
	for (Material::ParaStorage id : {Material::MP_THETA_POR, Material::MP_THETA_EFF}) {
		EXPECT_FALSE(air.m_paraStorage[id].name.empty());
		EXPECT_EQ(air.m_paraStorage[id].value, 1);
		EXPECT_EQ(air.m_paraStorage[id].IO_unit, ARX::Unit("m3/m3"));
	}
	EXPECT_EQ(air.m_paraStorage[Material::MP_THETA_POR].name, "THETA_POR");
	EXPECT_EQ(air.m_paraStorage[Material::MP_THETA_EFF].name, "THETA_EFF");
	// With a pore volume of 1, Kg(0.25) = 1e-3 * (1 - 0.25) / 1 = 0.75e-3.
	EXPECT_NEAR(a.Kg_Thetal(0.25), 0.75e-3, 1e-15);

	// A material not flagged as AIR gets no such default, so preparation throws.
	Material solid;
	setKg(solid, Material::MP_KG, "KG", 1e-3);
	{
		const ARX::Exception ex =
		    thrown([&] { solid.m_airTransport[MM::MD_U].prepareCalculation(&solid, MM::MD_U); });
		EXPECT_EQ(stack(ex), (std::vector<std::string>{"THETA_POR or THETA_EFF necessary for air flow model.",
		                                               "Error initializing air transport functionality for "
		                                               "calculation."}));
		EXPECT_EQ(ex.location(), "[AirTransport::prepareCalculation]");
	}
	// The capture has lived through both calls, so the indentation is back at zero even after the
	// exception.
	EXPECT_EQ(capture.m_indentation, 0);
}

TEST(AirTransport, EachDirectionUsesItsOwnKg) {
	Material m = standardMaterial(2e-6, 0.4);
	setKg(m, Material::MP_KG_V, "KG_V", 5e-6);
	// Direction U reads KG and direction V reads KG_V, so each direction needs its own keyword.
	m.m_airTransport[MM::MD_U].prepareCalculation(&m, MM::MD_U);
	m.m_airTransport[MM::MD_V].prepareCalculation(&m, MM::MD_V);
	EXPECT_DOUBLE_EQ(m.m_airTransport[MM::MD_U].Kg_Thetal(0), 2e-6);
	EXPECT_DOUBLE_EQ(m.m_airTransport[MM::MD_V].Kg_Thetal(0), 5e-6);

	// W has no KG_W: the whole material becomes air-tight
	CaptureMessages capture;
	m.m_airTransport[MM::MD_W].prepareCalculation(&m, MM::MD_W);
	EXPECT_TRUE(m.m_identification.m_flags & MaterialIdentification::AIR_TIGHT);

	{
		const ARX::Exception ex = thrown([&] {
			Material n = standardMaterial(2e-6, 0.4);
			// MD_NONE is refused before the model is built.
			n.m_airTransport[0].prepareCalculation(&n, MM::MD_NONE);
		});
		EXPECT_EQ(stack(ex).front(), "Invalid value for material direction.");
	}
}

TEST(AirTransport, TabulatedFunctionIsCheckedAgainstTheBaseParameters) {
	struct Case {
		const char* what;
		const char* x;
		const char* y;
		const char* error; // empty: accepted
	};
	// The table lists cases where an empty error string means accepted; a last x beyond THETA_POR
	// is accepted, while one short of it is refused, and the material name in the messages is
	// empty because none is set.
	const Case cases[] = {
	    {"consistent, closing at Theta_por", "0 0.2 0.4", "1e-6 0.5e-6 0", ""},
	    {"last x beyond Theta_por", "0 0.2 0.5", "1e-6 0.5e-6 0", ""},
	    {"first x 0.002", "0.002 0.4", "1e-6 0",
	     "Material '' has an invalid Kg(Theta_l) spline:\nthe minimum Theta_l value (0.002 m3/m3) should be "
	     "zero!"},
	    {"ends before Theta_por", "0 0.3", "1e-6 0",
	     "Material '' has an invalid Kg(Theta_l) spline:\nthe maximum Thetal value (0.3 m3/m3) should be "
	     "equal to "
	     "'THETA_POR' (0.4 m3/m3)!"},
	    {"first y 2 with KG 1e-6", "0 0.4", "2 0",
	     "Material '' has an invalid Kg(Theta_l) spline:\nthe Kg-value (2 s) at zero must match KG_DRY "
	     "(1e-06 s)!"},
	    {"negative permeability", "0 0.2 0.4", "1e-6 -1e-7 0",
	     "Material '' has an invalid Kg(Theta_l) spline:\nthe Kg spline must be higher than 0!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Material m = standardMaterial(1e-6, 0.4);
		AirTransport& a = m.m_airTransport[MM::MD_U];
		a.m_functions[AirTransport::F_Kg_Theta_l].read(c.x, c.y);
		// Accepted tables become the spline model: Kg(0.1) interpolates between 1e-6 at 0 and
		// 0.5e-6 at 0.2, giving 0.75e-6, and Kg(1) lies past the table and gives 0.
		if (!*c.error) {
			a.prepareCalculation(&m, MM::MD_U);
			EXPECT_EQ(a.m_modelKind, AirTransport::AM_SPLINE);
			EXPECT_DOUBLE_EQ(a.Kg_Thetal(0.1), 0.75e-6);
			EXPECT_DOUBLE_EQ(a.Kg_Thetal(1), 0);
			continue;
		}
		{
			const ARX::Exception ex = thrown([&] { a.prepareCalculation(&m, MM::MD_U); });
			EXPECT_EQ(stack(ex),
			          (std::vector<std::string>{
			              c.error, "Error initializing air transport functionality for calculation."}));
			// The innermost entry comes from the limit check, and the outer entry comes from
			// prepareCalculation.
			EXPECT_EQ(ex.entries().front().location, "[AirTransport::checkLimits]");
		}
	}
}

TEST(AirTransport, ErrorsNameTheMaterialInEnglishOrElseAsWritten) {
	const std::pair<const char*, const char*> rows[] = {{"en:Lime mortar|de:Kalkmortel", "Lime mortar"},
	                                                    {"Lime mortar", "Lime mortar"}};
	for (const auto& r : rows) {
		SCOPED_TRACE(r.first);
		Material m = standardMaterial(1e-6, 0.4);
		// A multi-language name yields its English text in the message; a plain string is used as
		// written.
		m.m_identification.m_name = ARX::MultiLanguageString(r.first);
		AirTransport& a = m.m_airTransport[MM::MD_U];
		// A first x of 0.1 breaks the minimum-Theta_l rule, just to get a message that names the
		// material.
		a.m_functions[AirTransport::F_Kg_Theta_l].read("0.1 0.4", "1e-6 0");
		const ARX::Exception ex = thrown([&] { a.prepareCalculation(&m, MM::MD_U); });
		// rfind with position 0 is a prefix test: it returns 0 only when the text starts with the
		// expected words.
		EXPECT_EQ(ex.entries().front().what.rfind("Material '" + std::string(r.second) + "' has", 0), 0u)
		    << ex.msgStack();
	}
}

TEST(AirTransport, DenormalisationOfARelativeFunction) {
	Material m = standardMaterial(4e-6, 0.5);
	AirTransport a;
	// A relative table runs from 0 to 1 on both axes.
	a.m_functions[AirTransport::F_Kg_Theta_l].read("0 0.5 1", "1 0.25 0");
	CaptureMessages capture;
	a.denormalize(&m);
	EXPECT_TRUE(capture.contains("Denormalizing Kg(Theta_l) spline.", ARX::MSG_PROGRESS));
	// x is scaled by THETA_POR 0.5 and y by KG 4e-6, so (0.5, 0.25) becomes (0.25, 1e-6).
	EXPECT_EQ(a.m_functions[0].m_x, (std::vector<double>{0, 0.25, 0.5}));
	EXPECT_EQ(a.m_functions[0].m_y, (std::vector<double>{4e-6, 1e-6, 0}));

	// absolute values are left alone
	a.denormalize(&m);
	EXPECT_EQ(a.m_functions[0].m_x, (std::vector<double>{0, 0.25, 0.5}));

	Material noPor;
	setKg(noPor, Material::MP_KG, "KG", 1e-6);
	Material noKg;
	setStorage(noKg, Material::MP_THETA_POR, "THETA_POR", 0.4);
	const std::pair<Material*, const char*> failures[] = {
	    {&noPor, "Required parameter MP_THETA_POR for denormalization of Kg(Theta_l) spline."},
	    {&noKg, "Required parameter MP_KG for denormalization of Kg(Theta_l) spline."}};
	// Each material lacks one of the two parameters, and the message names the missing one by its
	// enum name.
	for (const auto& f : failures) {
		SCOPED_TRACE(f.second);
		AirTransport b;
		b.m_functions[0].read("0 1", "1 0");
		{
			const ARX::Exception ex = thrown([&] { b.denormalize(f.first); });
			EXPECT_STREQ(ex.what(), f.second);
			EXPECT_EQ(ex.location(), "[AirTransport::denormalize]");
		}
	}
}

TEST(AirTransport, ReadingAndWriting) {
	AirTransport a;
	// read takes the section's lines: the FUNCTION line with a function name, the x line, the y
	// line, then a [MODEL] block that adds one entry to m_modelData.
	a.read(std::vector<std::string>{"  FUNCTION = Kg(Ol)", "    0 0.4", "    1e-06 0", "  [MODEL]",
	                                "    TYPE = EXTRA", "    A = 1"});
	EXPECT_EQ(a.m_functions[0].m_x, (std::vector<double>{0, 0.4}));
	EXPECT_EQ(a.m_modelData.size(), 1u);

	std::ostringstream out;
	a.write(out, 0, MM::MD_W, false);
	const std::string text = out.str();
	// The header carries the direction letter, and the function is written under its name
	// Kg(Theta_l), whatever name it was read under.
	EXPECT_EQ(text.rfind("\n[AIR_TRANSPORT_W]\n  FUNCTION =              Kg(Theta_l)\n", 0), 0u) << text;
	EXPECT_NE(text.find("TYPE"), std::string::npos);

	std::ostringstream all;
	AirTransport().write(all, 0, MM::MD_V, true);
	// With writeAll an empty object still writes its header and function, and the keyword is
	// padded instead of the value.
	EXPECT_EQ(all.str(), "\n[AIR_TRANSPORT_V]\n  FUNCTION                 = Kg(Theta_l)\n  0\n  0\n\n");
	std::ostringstream none;
	AirTransport().write(none, 0, MM::MD_U, false);
	// Without writeAll an empty object writes nothing at all.
	EXPECT_EQ(none.str(), "");

	CaptureMessages capture;
	std::ostringstream bad;
	a.write(bad, 0, MM::MD_NONE, false);
	// With an invalid direction, output stops after the partial header and one error message is
	// sent.
	EXPECT_EQ(bad.str(), "\n[AIR_TRANSPORT");
	const auto errors = capture.ofType(ARX::MSG_ERROR);
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0].text, "Invalid material transport direction type!");
	EXPECT_EQ(errors[0].location, "[AirTransport::write]");

	{
		const ARX::Exception ex = thrown([&] {
			AirTransport b;
			// Text holding only the x line fails while the function is read; the outer entries
			// name the function and then the section.
			b.read(std::string("FUNCTION = Kg(Theta_l)\n0 0.4\n"));
		});
		EXPECT_EQ(stack(ex).back(), "Error reading air transport data!");
		EXPECT_EQ(stack(ex)[stack(ex).size() - 2], "Error reading data for function 'Kg(Theta_l)'.");
	}
}

// Evaluations and section input/output of the moisture transport functions.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "mm/MM_MoistureTransport.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using MM::MoistureTransport;
using testing_support::CaptureMessages;
using testing_support::stack;

namespace {

/// Dry-material vapour permeability [s] of still air through pores with the
/// given resistance factor, at 23 C: Dv_air / (mew R_v T).
double stillAirKv(double mew) { return 2.662e-05 / (mew * 461.89 * 296.15); }

// Builds an object with the constant resistance-factor vapour model, so Kv_Thetal depends only on
// the water content relative to m_thetaPor; the liquid tables stay empty.
MoistureTransport constantMew(double mew, double thetaPor) {
	MoistureTransport t;
	t.m_vaporModel = MoistureTransport::VM_MEW_CONST;
	t.m_mew = mew;
	t.m_thetaPor = thetaPor;
	return t;
}

} // namespace

// ---- evaluations ----

TEST(MoistureTransport, VaporPermeabilityWithConstantMewFallsLinearlyWithTheWaterContent) {
	// With pore fraction 0.4 the permeability falls by a quarter for each 0.1 of water: at 0.1 the
	// factor is 1 - 0.1/0.4 = 0.75, at 0.2 it is 0.5, and at 0.4 the pores are full.
	const MoistureTransport t = constantMew(5, 0.4);
	// Pins the helper itself, so a wrong constant in stillAirKv cannot hide behind the relative
	// comparisons below: 2.662e-05 / (5 * 461.89 * 296.15) is about 3.892e-11.
	EXPECT_NEAR(stillAirKv(5), 3.892e-11, 5e-15);
	struct Row {
		double theta, expected;
	} rows[] = {
	    {0.0, stillAirKv(5)}, {0.1, 0.75 * stillAirKv(5)}, {0.2, 0.5 * stillAirKv(5)},
	    {0.4, 1e-20}, // pores full: the floor, not 0
	    {0.5, 1e-20},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.theta);
		const double kv = t.Kv_Thetal(r.theta, 0.3);
		// Floor rows must return exactly the floor value; the other rows allow a relative error of
		// 1e-12.
		if (r.expected == 1e-20) {
			EXPECT_EQ(kv, 1e-20);
		}
		else {
			EXPECT_NEAR(kv, r.expected, 1e-12 * r.expected);
		}
	}
	// the humidity plays no part in this model
	EXPECT_EQ(t.Kv_Thetal(0.1, 0.0), t.Kv_Thetal(0.1, 1.0));
}

TEST(MoistureTransport, VaporPermeabilityByModel) {
	// mew over RH: 10 when dry, 5 at saturation
	MoistureTransport rh;
	// With mew tabulated over RH, RH 0.5 gives a resistance factor halfway between 10 and 5, i.e.
	// 7.5, and the water-content factor is 1 - 0.1/0.5 = 0.8, so the result is stillAirKv(7.5) *
	// 0.8.
	rh.m_functions[MoistureTransport::F_mew_RH].read("0 1", "10 5");
	rh.m_vaporModel = MoistureTransport::VM_MEW_RH;
	rh.m_thetaPor = 0.5;
	EXPECT_NEAR(rh.Kv_Thetal(0.1, 0.5), stillAirKv(7.5) * 0.8, 1e-12 * stillAirKv(7.5));
	// Theta 0 keeps the water-content factor at 1, so only the table's end value mew 5 counts.
	EXPECT_NEAR(rh.Kv_Thetal(0.0, 1.5), stillAirKv(5), 1e-12 * stillAirKv(5)); // constant beyond the table

	// a tabulated permeability is returned as it is, without the floor
	MoistureTransport kv;
	// lgKv holds the base-10 logarithm: theta 0.2 is halfway between 0 and 0.4, so the exponent is
	// -31 and Kv is 1e-31; both values lie far below 1e-20 and still come back unchanged.
	kv.m_functions[MoistureTransport::F_lgKv].read("0 0.4", "-30 -32");
	kv.m_vaporModel = MoistureTransport::VM_KV_SPLINE;
	EXPECT_NEAR(kv.Kv_Thetal(0, 0.5), 1e-30, 1e-42);
	EXPECT_NEAR(kv.Kv_Thetal(0.2, 0.5), 1e-31, 1e-43);

	MoistureTransport none = constantMew(5, 0.4);
	none.m_vaporModel = MoistureTransport::VM_NONE;
	// VM_NONE gives 0 even though m_mew and m_thetaPor are still set by constantMew.
	EXPECT_EQ(none.Kv_Thetal(0.1, 0.5), 0.0);
}

TEST(MoistureTransport, LiquidFunctionsInterpolateTheLogarithmAndHoldTheEndValuesOutside) {
	MoistureTransport t;
	// Kl and Dl tables hold base-10 logarithms, so interpolation is linear in the exponent: 0.155
	// is the midpoint of 0.01 and 0.3, giving exponents -10 and -8. The Kirchhoff potential is
	// interpolated in its own value: 0.155 / 0.3 * 2 = 155/150.
	t.m_functions[MoistureTransport::F_lgKl].read("0.01 0.3", "-12 -8");
	t.m_functions[MoistureTransport::F_lgDl].read("0.01 0.3", "-10 -6");
	t.m_kirchhoffPotential.read("0 0.3", "0 2");
	struct Row {
		double theta, kl, dl, psi;
	} rows[] = {
	    {0.0, 1e-12, 1e-10, 0},           // below the first point
	    {0.155, 1e-10, 1e-8, 155 / 150.}, // half way: log-linear
	    {0.3, 1e-8, 1e-6, 2},
	    {0.5, 1e-8, 1e-6, 2}, // beyond the last point
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.theta);
		// Relative tolerances because the expected values range from 1e-12 to 1e-6; the potential
		// is of order 1 and gets an absolute one.
		EXPECT_NEAR(t.Kl_Thetal(r.theta), r.kl, 1e-12 * r.kl);
		EXPECT_NEAR(t.Dl_Thetal(r.theta), r.dl, 1e-12 * r.dl);
		EXPECT_NEAR(t.Psi_Thetal(r.theta), r.psi, 1e-12);
	}
}

TEST(MoistureTransport, EmptyTablesEvaluateToZero) {
	// models set, tables missing: nothing is read outside the (absent) points
	MoistureTransport t;
	// Both table-based vapour models are tried with every table empty; one object is reused, so
	// the models are set again on each pass.
	for (std::int32_t model : {MoistureTransport::VM_KV_SPLINE, MoistureTransport::VM_MEW_RH}) {
		SCOPED_TRACE(model);
		t.m_liquidModel = MoistureTransport::LM_KL;
		t.m_vaporModel = model;
		t.m_thetaPor = 0.4;
		EXPECT_EQ(t.Kl_Thetal(0.1), 0.0);
		EXPECT_EQ(t.Dl_Thetal(0.1), 0.0);
		EXPECT_EQ(t.Psi_Thetal(0.1), 0.0);
		EXPECT_EQ(t.Kv_Thetal(0.1, 0.5), 0.0);
		// The state overload takes a pressure, a potential and a material pointer; with LM_KL and
		// an empty table it returns 0 with a null material.
		EXPECT_EQ(t.Kl_Thetal(0.1, -1e5, 3.0, nullptr), 0.0);
	}
}

TEST(MoistureTransport, HugeConductivityExponentThrowsFromThePower) {
	MoistureTransport t;
	// The exponent rises from 0 to 51 across the table: at theta 0 it gives 10^0 = 1, at theta 1
	// ARX::f_pow10 rejects 51 and its exception reaches the caller with f_pow10 still as location.
	t.m_functions[MoistureTransport::F_lgKl].read("0 1", "0 51");
	EXPECT_NEAR(t.Kl_Thetal(0), 1, 1e-15);
	const ARX::Exception ex = testing_support::thrown([&] { t.Kl_Thetal(1); });
	EXPECT_EQ(std::string(ex.what()), "Exponent too large in power function, exponent = 51");
	EXPECT_EQ(ex.location(), "[ARX::f_pow10]");
}

TEST(MoistureTransport, ConductivityOfAStateUsesTheTableOrNothing) {
	MoistureTransport t;
	t.m_functions[MoistureTransport::F_lgKl].read("0 0.3", "-12 -9");
	t.m_liquidModel = MoistureTransport::LM_KL;
	// pressure and potential are ignored; no material needed
	EXPECT_NEAR(t.Kl_Thetal(0.1, -123.0, 99.0, nullptr), 1e-11, 1e-23);
	EXPECT_NEAR(t.Kl_Thetal(0.1, -1e7, -5.0, nullptr), 1e-11, 1e-23);
	// without liquid transport the conductivity is 0
	t.m_liquidModel = MoistureTransport::LM_NONE;
	EXPECT_EQ(t.Kl_Thetal(0.1, -123.0, 99.0, nullptr), 0.0);
}

TEST(MoistureTransport, ClearResetsModelsAndTablesButKeepsTheScalars) {
	MoistureTransport t = constantMew(5, 0.4);
	t.m_liquidModel = MoistureTransport::LM_DL;
	t.m_functions[MoistureTransport::F_lgDl].read("0 1", "-9 -7");
	t.m_kirchhoffPotential.read("0 1", "0 1");
	t.m_modelData["SERIAL_PARALLEL"].m_type = "SERIAL_PARALLEL";
	// clear empties the function tables, the Kirchhoff potential and the model blocks and sets
	// both models to NONE; m_mew and m_thetaPor are checked afterwards to show they keep their
	// values.
	t.clear();
	EXPECT_EQ(t.m_liquidModel, MoistureTransport::LM_NONE);
	EXPECT_EQ(t.m_vaporModel, MoistureTransport::VM_NONE);
	EXPECT_EQ(t.m_functions[MoistureTransport::F_lgDl].size(), 0u);
	EXPECT_EQ(t.m_kirchhoffPotential.size(), 0u);
	EXPECT_TRUE(t.m_modelData.empty());
	EXPECT_EQ(t.m_mew, 5.0);
	EXPECT_EQ(t.m_thetaPor, 0.4);
}

// ---- reading and writing ----

TEST(MoistureTransport, ReadsAliasesAndWritesTheCanonicalNames) {
	// Section body using the alias names lgKl(Ol) and My(Phi) plus one model block; both read
	// overloads must give the same result.
	const std::string body = "FUNCTION = lgKl(Ol)\n"
	                         "0 0.2 0.3\n"
	                         "-12 -10 -8\n"
	                         "FUNCTION = My(Phi)\n"
	                         "0 1\n"
	                         "8 4\n"
	                         "[MODEL]\n"
	                         "TYPE = SERIAL_PARALLEL\n"
	                         "SP_SP = 0.5\n";
	// Form 0 reads the whole body as one string, form 1 splits it into getline lines first.
	for (int form = 0; form < 2; ++form) {
		SCOPED_TRACE(form == 0 ? "text" : "lines");
		MoistureTransport t;
		if (form == 0)
			t.read(body);
		else {
			std::vector<std::string> lines;
			std::istringstream in(body);
			for (std::string l; std::getline(in, l);)
				lines.push_back(l);
			t.read(lines);
		}
		// The aliases land in the canonical slots: lgKl(Ol) in F_lgKl and My(Phi) in F_mew_RH.
		EXPECT_EQ(t.m_functions[MoistureTransport::F_lgKl].m_y, (std::vector<double>{-12, -10, -8}));
		EXPECT_EQ(t.m_functions[MoistureTransport::F_mew_RH].m_x, (std::vector<double>{0, 1}));
		EXPECT_EQ(t.m_modelData.count("SERIAL_PARALLEL"), 1u);

		std::ostringstream out;
		// Indentation 0 and direction MD_W; the final false means only filled content is written.
		t.write(out, 0, MM::MD_W, false);
		const std::string written = out.str();
		// rfind with start position 0 can only match at position 0, so this checks that the output
		// begins with a blank line and the direction-specific title.
		EXPECT_EQ(written.rfind("\n[MOISTURE_TRANSPORT_W]\n", 0), 0u) << written;
		EXPECT_NE(written.find("  FUNCTION =              lgKl(Theta_l)\n"), std::string::npos) << written;
		EXPECT_NE(written.find("FUNCTION =              mew(RH)\n"), std::string::npos) << written;
		EXPECT_EQ(written.find("(Ol)"), std::string::npos);
		EXPECT_EQ(written.find("lgDl"), std::string::npos);       // empty tables are left out
		// The first empty line follows the last function, so all functions precede it and the
		// model block comes after it.
		EXPECT_LT(written.find("mew(RH)"), written.find("\n\n")); // functions, empty line, models
		EXPECT_NE(written.find("[MODEL]", written.find("\n\n")), std::string::npos);

		// written and read again: the same tables
		MoistureTransport back;
		// Skipping past the first "]\n" drops the title line; every table, the empty ones
		// included, must then match the original.
		back.read(written.substr(written.find("]\n") + 2));
		for (int f = 0; f < MoistureTransport::NUM_F; ++f) {
			EXPECT_EQ(back.m_functions[f].m_x, t.m_functions[f].m_x);
			EXPECT_EQ(back.m_functions[f].m_y, t.m_functions[f].m_y);
		}
	}
}

TEST(MoistureTransport, WriteAllOnAnEmptyObjectGivesPlaceholders) {
	MoistureTransport t;
	std::ostringstream none;
	// Without the write-all flag an object with nothing filled writes not even its title.
	t.write(none, 0, MM::MD_U, false);
	EXPECT_EQ(none.str(), "");

	std::ostringstream all;
	// With write-all each of the four functions is written as a placeholder with a single 0 for x
	// and for y, indented two beyond the title; MD_U gives a title without suffix.
	t.write(all, 2, MM::MD_U, true);
	EXPECT_EQ(all.str(), "\n  [MOISTURE_TRANSPORT]\n"
	                     "    FUNCTION                 = lgKl(Theta_l)\n    0\n    0\n"
	                     "    FUNCTION                 = lgDl(Theta_l)\n    0\n    0\n"
	                     "    FUNCTION                 = lgKv(Theta_l)\n    0\n    0\n"
	                     "    FUNCTION                 = mew(RH)\n    0\n    0\n"
	                     "\n");
}

TEST(MoistureTransport, PreparedStateIsNotWritten) {
	// Resistance factor, pore fraction, liquid model and Kirchhoff potential are all set, yet none
	// of them makes the section appear.
	MoistureTransport t = constantMew(5, 0.4);
	t.m_liquidModel = MoistureTransport::LM_KL;
	t.m_kirchhoffPotential.read("0 1", "0 1");
	std::ostringstream out;
	t.write(out, 0, MM::MD_U, false);
	EXPECT_EQ(out.str(), "");
}

TEST(MoistureTransport, ReadFailuresAreChained) {
	// Each case lists the expected message stack innermost first, ending with the section reader's
	// own message.
	const char* const OUTER = "Error reading moisture transport material data!";
	struct Case {
		const char* name;
		std::vector<std::string> lines;
		std::vector<std::string> stack;
	} cases[] = {
	    {"FUNCTION second from last",
	     {"FUNCTION = lgKl(Theta_l)", "0 1", "-9 -8", "FUNCTION = lgDl(Theta_l)", "0 1"},
	     {"Error reading data for function 'lgDl(Theta_l)' because too less lines left.", OUTER}},
	    {"FUNCTION last",
	     {"FUNCTION = lgKv(Ol)"},
	     {"Error reading data for function 'lgKv(Ol)' because too less lines left.", OUTER}},
	    {"bad table",
	     {"FUNCTION = lgKl(Theta_l)", "0 0.2", "-12"},
	     {"", "Error reading data for function 'lgKl(Theta_l)'.", OUTER}},
	    {"no keyword", {"0 0.2"}, {"Expected keyword, got '0 0.2'!", OUTER}},
	    {"no value", {"FUNCTION =  \t"}, {"Missing value for keyword 'FUNCTION'!", OUTER}},
	    {"MODEL last", {"MODEL = SP_MODEL"}, {"Error reading data for function 'SP_MODEL'.", OUTER}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		MoistureTransport t;
		const ARX::Exception ex = testing_support::thrown([&] { t.read(c.lines); });
		std::vector<std::string> texts = stack(ex);
		// The sizes are asserted first so the index loop below cannot run past either vector.
		ASSERT_EQ(texts.size(), c.stack.size()) << ex.msgStack();
		for (std::size_t i = 0; i < texts.size(); ++i) {
			if (!c.stack[i].empty()) { // empty: the spline reader's own reason
				EXPECT_EQ(texts[i], c.stack[i]);
			}
		}
		// Whatever the inner cause, the outer exception is raised from MoistureTransport::read.
		EXPECT_EQ(ex.location(), "[MoistureTransport::read]");
	}
}

TEST(MoistureTransport, ReadFromTextNamesTheSplineFailure) {
	MoistureTransport t;
	// the y line is missing: the text reader does not count lines
	const ARX::Exception ex =
	    testing_support::thrown([&] { t.read(std::string("FUNCTION = lgDl(Ol)\n0 0.1\n")); });
	const std::vector<std::string> texts = stack(ex);
	ASSERT_EQ(texts.size(), 3u) << ex.msgStack();
	// The text reader passes the spline failure on by quoting it: the middle message embeds the
	// innermost text after "while".
	EXPECT_EQ(texts[1], "Error reading data for function 'lgDl(Ol)' while " + texts[0] + ".");
	EXPECT_EQ(texts[2], "Error reading moisture transport material data!");
}

TEST(MoistureTransport, UnknownFunctionsAndKeywordsAreWarnedAboutAndSkipped) {
	CaptureMessages messages;
	MoistureTransport t;
	// The unknown lgKx function is skipped together with its two data lines, so the following lgDl
	// is still read; LAMBDA is not a keyword of this section and is only warned about.
	t.read(std::vector<std::string>{"FUNCTION = lgKx(Theta_l)", "0 1", "-9 -8", "FUNCTION = lgDl(Theta_l)",
	                                "0 0.3", "-10 -7", "LAMBDA = 3"});
	EXPECT_EQ(t.m_functions[MoistureTransport::F_lgDl].size(), 2u);
	const auto warnings = messages.ofType(ARX::MSG_WARNING);
	ASSERT_EQ(warnings.size(), 2u) << messages.joined(ARX::MSG_WARNING);
	EXPECT_EQ(warnings[0].text, "Unknown function type 'lgKx(Theta_l)'.");
	// Warnings are issued at verbosity 3 with the reader named as location.
	EXPECT_EQ(warnings[0].verbosityLevel, 3);
	EXPECT_EQ(warnings[0].location, "[MoistureTransport::read]");
	EXPECT_EQ(warnings[1].text, "Invalid or deprecated keyword 'LAMBDA' in this section!");
}

TEST(MoistureTransport, BinaryFormCarriesTablesAndModelNames) {
	MoistureTransport t;
	t.m_functions[MoistureTransport::F_lgKl].read("0 0.3", "-12 -8");
	t.m_functions[MoistureTransport::F_mew_RH].read("0 1", "8 4");
	// Model block and Kirchhoff potential go through writeBinary and readBinary over one
	// stringstream, whose read position still starts at the beginning after writing.
	t.m_modelData["SERIAL_PARALLEL"].m_type = "SERIAL_PARALLEL";
	t.m_kirchhoffPotential.read("0 1", "0 1");
	std::stringstream bin;
	t.writeBinary(bin);
	MoistureTransport back;
	back.readBinary(bin);
	for (int f = 0; f < MoistureTransport::NUM_F; ++f) {
		EXPECT_EQ(back.m_functions[f].m_x, t.m_functions[f].m_x);
		EXPECT_EQ(back.m_functions[f].m_y, t.m_functions[f].m_y);
	}
	EXPECT_EQ(back.m_modelData.count("SERIAL_PARALLEL"), 1u);
	EXPECT_EQ(back.m_kirchhoffPotential.size(), 0u); // built at preparation, not stored
}

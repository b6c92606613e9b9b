/*
 * Tests how Material reads, checks and writes its base parameters. A line "KEYWORD = value unit"
 * is matched to the storage, transport or mechanical array whatever section it came from; a
 * deprecated alias is mapped to its keyword with a warning, and an unknown keyword is warned about
 * and dropped. The value is converted to the keyword's base unit and refused if the unit is of
 * another kind, and pore volumes are bounded to 0..1. Failures throw an ARX::Exception whose
 * outermost entry is a general section message. Written output holds only sections with a set
 * parameter unless all are asked for, and it reads back within its printed precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "arx/Exception.h"
#include "mm/MM_KeywordList.h"
#include "mm/MM_Material.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using MM::Material;
using testing_support::CaptureMessages;

namespace {

/// Reads a line that must fail and gives the exception's texts, oldest first.
std::vector<std::string> lineFailure(Material& m, const std::string& line) {
	// The entries are read in stored order, so front() is the first cause and back() the
	// section-level message.
	const ARX::Exception ex = testing_support::thrown([&] { m.readASCIIParameterFromLine(line); });
	std::vector<std::string> texts;
	for (const ARX::Exception::MsgInfo& e : ex.entries())
		texts.push_back(e.what);
	return texts;
}

// Group ties a KeywordList category to its parameter count and to an accessor for that Material
// array, so tests can walk all parameters by index.
struct Group {
	const char* category;
	int count;
	ARX::Parameter* (*parameters)(Material&);
};

// Lambdas without captures convert to the plain function pointer that Group stores.
const Group GROUPS[] = {
    {"Material::ParaStorage", Material::NUM_STORAGE_PARAMETERS, [](Material& m) { return m.m_paraStorage; }},
    {"Material::ParaTransport", Material::NUM_TRANSPORT_PARAMETERS,
     [](Material& m) { return m.m_paraTransport; }},
    {"Material::ParaMechanical", Material::NUM_MECHANICAL_PARAMETERS,
     [](Material& m) { return m.m_paraMechanical; }},
};

} // namespace

TEST(BaseParameters, AliasIsWarnedAndMappedToTheCanonicalKeyword) {
	CaptureMessages messages;
	Material m;
	m.readASCIIParameterFromLine("CET = 840 J/kgK");
	const ARX::Parameter& ce = m.m_paraStorage[Material::MP_CE];
	EXPECT_EQ(ce.name, "CE");
	EXPECT_DOUBLE_EQ(ce.value, 840);
	// The value is stored in the base unit, while IO_unit keeps the unit as written, for writing
	// back.
	EXPECT_EQ(ce.IO_unit.name(), "J/kgK");
	ASSERT_EQ(messages.messages().size(), 1u);
	EXPECT_EQ(messages.messages()[0].text, "Keyword 'CET' is deprecated (new -> 'CE').");
	EXPECT_EQ(messages.messages()[0].type, ARX::MSG_WARNING);
	EXPECT_EQ(messages.messages()[0].verbosityLevel, 2);

	const std::vector<std::pair<std::string, std::string>> aliases = {
	    {"OPOR", "THETA_POR"}, {"OEFF", "THETA_EFF"}, {"OCAP", "THETA_CAP"},
	    {"O80", "THETA_80"},   {"KLSAT", "KLEFF"},    {"KGDRY", "KG"}};
	for (const auto& a : aliases) {
		SCOPED_TRACE(a.first);
		messages.clear();
		Material other;
		// Each alias gets a unit of its own kind, seconds for the two permeabilities and m3/m3 for
		// the pore volumes, so only the alias warning is tested; 0.25 also stays inside the 0..1
		// limit for pore volumes.
		const std::string unit = a.first == "KLSAT" || a.first == "KGDRY" ? "s" : "m3/m3";
		other.readASCIIParameterFromLine(a.first + " = 0.25 " + unit);
		EXPECT_EQ(messages.messages().at(0).text,
		          "Keyword '" + a.first + "' is deprecated (new -> '" + a.second + "').");
	}
}

TEST(BaseParameters, TheSectionOfALineDoesNotMatter) {
	Material m;
	// the material reader joins transport, storage and mechanical lines
	m.readASCIIParameters(
	    "RHO = 1800 kg/m3\nKG = 1e-12 s\nALPHA = 0.006 mm/mK\r\nLAMBDA_DESIGN = 0.9 W/mK\n");
	EXPECT_DOUBLE_EQ(m.m_paraStorage[Material::MP_RHO].value, 1800);
	EXPECT_DOUBLE_EQ(m.m_paraTransport[Material::MP_KG].value, 1e-12);
	EXPECT_EQ(m.m_paraTransport[Material::MP_KG].name, "KG");
	EXPECT_EQ(m.m_paraMechanical[Material::MP_ALPHA].name, "ALPHA");
	EXPECT_EQ(m.m_paraMechanical[Material::MP_ALPHA].IO_unit.name(), "mm/mK");
	EXPECT_DOUBLE_EQ(m.m_paraTransport[Material::MP_LAMBDA_DESIGN].value, 0.9);

	// a later line wins
	m.readASCIIParameters(std::vector<std::string>{"RHO = 1.2 g/cm3"});
	// 1.2 g/cm3 is stored as 1200 kg/m3, and the later line replaces both the value and the
	// written unit.
	EXPECT_DOUBLE_EQ(m.m_paraStorage[Material::MP_RHO].value, 1200);
	EXPECT_EQ(m.m_paraStorage[Material::MP_RHO].IO_unit.name(), "g/cm3");
}

TEST(BaseParameters, LineErrors) {
	struct Case {
		std::string line;
		std::string cause;
	};
	const std::vector<Case> cases = {
	    {"RHO = 1800", "Invalid format of argument '1800' to keyword 'RHO'."},
	    {"RHO 1800 kg/m3", "Expected keyword, got 'RHO 1800 kg/m3'!"},
	    {"RHO =  ", "Missing value to parameter RHO."},
	    {"LAMBDA = fast W/mK", "Invalid format of argument 'fast W/mK' to keyword 'LAMBDA'."},
	    {"RHO = 1800 kg/m4", "Invalid format of argument '1800 kg/m4' to keyword 'RHO'."},
	    // a decimal comma leaves ",6" where the unit stands; text after the unit is no unit either
	    {"LAMBDA = 0,6 W/mK", "Invalid format of argument '0,6 W/mK' to keyword 'LAMBDA'."},
	    {"LAMBDA = 0,6W/mK", "Invalid format of argument '0,6W/mK' to keyword 'LAMBDA'."},
	    {"LAMBDA = 0.6 W/mK 5", "Invalid format of argument '0.6 W/mK 5' to keyword 'LAMBDA'."},
	    // a unit of another kind: the number would be taken as kg/m3
	    {"RHO = 1750 m", "Invalid unit 'm' of parameter RHO = 1750 m, expected a unit convertible to kg/m3."},
	    {"OPOR = 0.3 kg/m3", "Invalid unit 'kg/m3' of parameter THETA_POR = 0.3 kg/m3, expected a unit "
	                         "convertible to m3/m3."},
	    {"LAMBDA = 0.8 W/m2K", "Invalid unit 'W/m2K' of parameter LAMBDA = 0.8 W/m2K, expected a unit "
	                           "convertible to W/mK."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.line);
		Material m;
		const std::vector<std::string> stack = lineFailure(m, c.line);
		// Each failure stacks at least a cause and the section message.
		ASSERT_GE(stack.size(), 2u);
		EXPECT_EQ(stack.front(), c.cause);
		EXPECT_EQ(stack.back(), "Error reading material base parameter section!");
		// A failing line sets nothing, not even the name of the parameter it named.
		EXPECT_TRUE(m.m_paraStorage[Material::MP_RHO].name.empty());
	}
	// lines before the failing one keep their values
	Material m;
	// "SD = 0.1" has no unit, so reading stops there: MEW, read before it, keeps 8, and AW, after
	// it, is never read.
	EXPECT_THROW(m.readASCIIParameters("MEW = 8 -\nSD = 0.1\nAW = 0.2 kg/m2s05"), ARX::Exception);
	EXPECT_DOUBLE_EQ(m.m_paraTransport[Material::MP_MEW].value, 8);
	EXPECT_TRUE(m.m_paraTransport[Material::MP_AW].name.empty());
}

TEST(BaseParameters, UnknownKeywordIsWarnedAndIgnored) {
	CaptureMessages messages;
	Material m;
	m.readASCIIParameterFromLine("RHO_DRY = 1800 kg/m3");
	ASSERT_EQ(messages.messages().size(), 1u);
	EXPECT_EQ(messages.messages()[0].text, "Invalid or deprecated keyword 'RHO_DRY'.");
	EXPECT_EQ(messages.messages()[0].type, ARX::MSG_WARNING);
	EXPECT_EQ(messages.messages()[0].verbosityLevel, 3);
	// The unknown keyword must not land in any of the three arrays.
	for (const Group& g : GROUPS)
		for (int i = 0; i < g.count; ++i)
			EXPECT_TRUE(g.parameters(m)[i].name.empty());
}

TEST(BaseParameters, NameAndFlagsOfTheOlderForm) {
	Material m;
	m.m_identification.m_flags = MM::MaterialIdentification::FOILS;
	// NAME is stored as English text; FLAGS is read over an earlier FOILS flag and the result is
	// checked as a whole value.
	m.readASCIIParameters("NAME = Clay plaster\nFLAGS = AIRTIGHT WOOD");
	EXPECT_EQ(m.m_identification.m_name.string("en", false), "Clay plaster");
	EXPECT_EQ(m.m_identification.m_flags, 18u);
}

TEST(BaseParameters, OnlySectionsWithSetParametersAreWritten) {
	Material m;
	m.readASCIIParameterFromLine("RHO = 1800 kg/m3");
	std::ostringstream out;
	m.writeASCIIParameters(out, 0, false);
	// Only the storage section has a set parameter, so only its header is written; keywords are
	// padded to a fixed column.
	EXPECT_EQ(out.str(), "\n[STORAGE_BASE_PARAMETERS]\n  RHO                      = 1800 kg/m3\n\n");

	std::ostringstream indented;
	// The indent shifts both the header and the keyword lines by two spaces.
	m.writeASCIIParameters(indented, 2, false);
	EXPECT_EQ(indented.str(), "\n  [STORAGE_BASE_PARAMETERS]\n    RHO                      = 1800 kg/m3\n\n");

	std::ostringstream none;
	Material().writeASCIIParameters(none, 0, false);
	EXPECT_EQ(none.str(), "");
}

TEST(BaseParameters, WriteAllGivesEveryKeyword) {
	Material m;
	m.readASCIIParameterFromLine("SD = 0.05 m");
	std::ostringstream out;
	m.writeASCIIParameters(out, 0, true);
	std::istringstream in(out.str());
	std::string line;
	int keywordLines = 0;
	std::vector<std::string> headers;
	while (std::getline(in, line)) {
		if (!line.empty() && line[0] == '[')
			headers.push_back(line);
		else if (line.find(" = ") != std::string::npos) {
			++keywordLines;
			// The space after "  SD" keeps other keywords that begin with SD from matching.
			const bool isSD = line.compare(0, 4, "  SD") == 0 && line[4] == ' ';
			// An unset keyword writes nothing after "= ": two spaces, a 25-wide keyword and "= "
			// give 29 characters, as in the LAMBDA_DESIGN line below.
			EXPECT_EQ(line.size(), isSD ? std::string("  SD                       = 0.05 m").size() : 29u)
			    << line;
		}
	}
	// 38 keyword lines under three headers means every parameter of the three arrays is written.
	EXPECT_EQ(keywordLines, 38);
	EXPECT_EQ(headers, (std::vector<std::string>{"[STORAGE_BASE_PARAMETERS]", "[TRANSPORT_BASE_PARAMETERS]",
	                                             "[MECHANICAL_BASE_PARAMETERS]"}));
	EXPECT_NE(out.str().find("\n  LAMBDA_DESIGN            = \n"), std::string::npos);
}

TEST(BaseParameters, WrittenParametersReadBack) {
	// every parameter in its default unit, with more digits than are written;
	// the pore volumes as fractions, which is all they may be
	Material m;
	// v grows by 1.7 for each parameter so that every value is different; fmod keeps the two pore
	// volumes below 1.
	double v = 1.234567891;
	for (const Group& g : GROUPS)
		for (int i = 0; i < g.count; ++i) {
			const std::string keyword = MM::KeywordList::Keyword(g.category, i);
			const bool fraction = keyword == "THETA_POR" || keyword == "THETA_EFF";
			std::ostringstream line;
			// Ten significant digits exceed what is written, so the read back must allow for
			// rounding on output.
			line.precision(10);
			line << keyword << " = " << (fraction ? std::fmod(v, 1.0) : v) << ' '
			     << MM::KeywordList::Unit(g.category, i);
			m.readASCIIParameterFromLine(line.str());
			v *= 1.7;
		}
	std::ostringstream out;
	m.writeASCIIParameters(out, 0, false);
	std::vector<std::string> lines;
	std::istringstream in(out.str());
	std::string line;
	while (std::getline(in, line))
		if (line.find(" = ") != std::string::npos)
			lines.push_back(line);
	// Only lines holding " = " count, and with all parameters set there must be one for each.
	ASSERT_EQ(lines.size(), 38u);
	Material back;
	back.readASCIIParameters(lines);
	for (const Group& g : GROUPS)
		for (int i = 0; i < g.count; ++i) {
			const ARX::Parameter& a = g.parameters(m)[i];
			const ARX::Parameter& b = g.parameters(back)[i];
			SCOPED_TRACE(a.name);
			EXPECT_EQ(b.name, a.name);
			EXPECT_EQ(b.IO_unit.name(), a.IO_unit.name());
			EXPECT_EQ(b.IO_unit.name(), MM::KeywordList::Unit(g.category, i));
			// The relative tolerance of 5e-6 covers the digits lost when the values are written.
			EXPECT_NEAR(b.value, a.value, std::fabs(a.value) * 5e-6);
		}
}

TEST(BaseParameters, UnitsOfTheKeywordsKindWithTheDimensionlessKindsAsOne) {
	// -, --- (with %) and m3/m3 (with Vol%) hold the same number of a fraction
	struct Case {
		const char* line;
		double value; // base unit
	};
	// Examples: 34 % gives 0.34, 0.85 kJ/kgK gives 850, 0.006 mm/mK gives 6e-6, and 6 kg/m2h05
	// gives 6 / sqrt(3600) = 0.1.
	const Case cases[] = {
	    {"THETA_POR = 34 %", 0.34},
	    {"THETA_EFF = 30 Vol%", 0.30},
	    {"THETA_CAP = 0.25 ---", 0.25},
	    {"THETA_80 = 0.01 -", 0.01},
	    {"MEW = 8 ---", 8},
	    {"MEW = 8 m3/m3", 8},
	    {"CE = 0.85 kJ/kgK", 850},
	    {"RHO = 1.75 g/cm3", 1750},
	    {"ALPHA = 0.006 mm/mK", 6e-6},
	    {"LAMBDA = 0.7 W/mK", 0.7},
	    {"AW = 6 kg/m2h05", 0.1},
	    {"KG = 1e-12 s", 1e-12},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.line);
		Material m;
		EXPECT_NO_THROW(m.readASCIIParameterFromLine(c.line));
		double value = -1;
		// Only the one parameter the line named has a name, so the loop finds its value; -1
		// remains if none was set.
		for (const Group& g : GROUPS)
			for (int i = 0; i < g.count; ++i)
				if (!g.parameters(m)[i].name.empty())
					value = g.parameters(m)[i].value;
		EXPECT_NEAR(value, c.value, 1e-9 * c.value);
	}
}

// No more water fits into a material than its own volume: the porosity and
// the effective saturation lie from 0 (not given) to 1 m3/m3.
TEST(BaseParameters, PoreVolumesLieFrom0To1) {
	struct Case {
		const char* line;
		const char* refused; // the value and keyword named, nullptr: taken
	};
	// Both limits, 0 and 1, are taken; the message names the value in its written unit and the
	// keyword after alias mapping, so OEFF is reported as THETA_EFF.
	const Case cases[] = {
	    {"THETA_POR = 0 m3/m3", nullptr},
	    {"THETA_POR = 0.34 m3/m3", nullptr},
	    {"THETA_POR = 1 m3/m3", nullptr},
	    {"THETA_EFF = 1 m3/m3", nullptr},
	    {"THETA_POR = 1.5 m3/m3", "'1.5 m3/m3' for keyword 'THETA_POR'"},
	    {"THETA_POR = -0.1 m3/m3", "'-0.1 m3/m3' for keyword 'THETA_POR'"},
	    {"THETA_EFF = 1.01 m3/m3", "'1.01 m3/m3' for keyword 'THETA_EFF'"},
	    {"OEFF = -1e-3 m3/m3", "'-0.001 m3/m3' for keyword 'THETA_EFF'"},
	    // with the digits that tell it from the limit
	    {"THETA_POR = 1.0000001 m3/m3", "'1.0000001 m3/m3' for keyword 'THETA_POR'"},
	    {"THETA_EFF = -1e-7 m3/m3", "'-1e-07 m3/m3' for keyword 'THETA_EFF'"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.line);
		Material m;
		if (c.refused == nullptr) {
			EXPECT_NO_THROW(m.readASCIIParameters(std::string("RHO = 1800 kg/m3\n") + c.line));
			continue;
		}
		const ARX::Exception ex =
		    testing_support::thrown([&] { m.readASCIIParameters(std::string(c.line)); });
		// The value is printed with enough digits to tell it from the limit, as 1.0000001 and
		// -1e-07 show.
		EXPECT_EQ(std::string(ex.what()), std::string("Invalid parameter value ") + c.refused +
		                                      "! A volume fraction of the material lies from 0 to 1 m3/m3.");
	}
}

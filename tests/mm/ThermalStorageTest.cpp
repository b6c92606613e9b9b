/*
 * Tests the thermal storage section: prepareCalculation derives the inverse T(u) from the energy
 * content u(T), refusing falling tables and dropping repeated points with a warning. read accepts
 * whole texts and line lists alike, and write leaves the derived T(u) out. The helpers turn texts
 * and fixture files into the forms the readers take, and strip the title from written output so it
 * can be read again. Messages are caught by CaptureMessages while each test runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "arx/Exception.h"
#include "mm/MM_ThermalStorage.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using MM::ThermalStorage;
using testing_support::CaptureMessages;
using testing_support::stack;
using testing_support::thrown;

namespace {

/// The lines of a section text as the material reader hands them on: blank lines left out.
std::vector<std::string> linesOf(const std::string& text) {
	std::vector<std::string> lines;
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line))
		if (line.find_first_not_of(" \t\r") != std::string::npos)
			lines.push_back(line);
	return lines;
}

std::string fixture(const std::string& name) {
	// The fixture is read whole from the materials folder under the test data directory set at
	// build time; a missing file yields an empty string, which the caller asserts against.
	std::ifstream in(std::string(ZORIVAN_TEST_DATA_DIR) + "/materials/" + name);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

/// The section body of a written section (title line removed).
std::string body(const std::string& written) {
	const std::string title = "[THERMAL_STORAGE]\n";
	const std::size_t pos = written.find(title);
	// The body starts right after the title's newline; output without the title gives an empty
	// body.
	return pos == std::string::npos ? std::string() : written.substr(pos + title.size());
}

} // namespace

TEST(ThermalStorage, PreparationBuildsTheInverse) {
	ThermalStorage s;
	// u(T) rises from 0 to 200 over 273.15 to 313.15 K; preparation swaps the axes into T(u), so u
	// 150 falls halfway between 293.15 and 313.15, i.e. 303.15.
	s.read(std::string("FUNCTION = u(T)\n273.15 293.15 313.15\n0 100 200\n"));
	s.prepareCalculation(nullptr);
	const ARX::LinearSpline& Tu = s.m_functions[ThermalStorage::F_T_u];
	EXPECT_EQ(Tu.m_x, (std::vector<double>{0, 100, 200}));
	EXPECT_EQ(Tu.m_y, (std::vector<double>{273.15, 293.15, 313.15}));
	EXPECT_TRUE(Tu.m_valid);
	EXPECT_DOUBLE_EQ(Tu.value(150), 303.15);
	// u(T) itself is untouched
	EXPECT_EQ(s.m_functions[ThermalStorage::F_u_T].m_x, (std::vector<double>{273.15, 293.15, 313.15}));

	ThermalStorage empty;
	// A T(u) filled beforehand is discarded when u(T) is empty, so preparation leaves T(u) empty
	// instead of keeping old points.
	empty.m_functions[ThermalStorage::F_T_u].read("0 1", "2 3");
	empty.prepareCalculation(nullptr);
	EXPECT_EQ(empty.m_functions[ThermalStorage::F_T_u].size(), 0u);
}

TEST(ThermalStorage, FallingEnergyContentCannotBeInverted) {
	ThermalStorage s;
	// u falls from 100 to 50, so no inverse exists; the T(u) filled beforehand shows that the
	// failed preparation clears it while u(T) keeps its three points.
	s.m_functions[ThermalStorage::F_u_T].read("273.15 293.15 313.15", "0 100 50");
	s.m_functions[ThermalStorage::F_T_u].read("0 1", "2 3");
	CaptureMessages capture;
	{
		const ARX::Exception ex = thrown([&] { s.prepareCalculation(nullptr); });
		// The first entry opens with the fixed heading and must carry more text after it; both it
		// and the exception as a whole name prepareCalculation as location.
		ASSERT_EQ(ex.entries().size(), 2u);
		const std::string inner = ex.entries().front().what;
		EXPECT_EQ(inner.rfind("Error generating inverse thermal storage function T(u):\n", 0), 0u) << inner;
		EXPECT_GT(inner.size(),
		          std::string("Error generating inverse thermal storage function T(u):\n").size());
		EXPECT_EQ(ex.location(), "[ThermalStorage::prepareCalculation]");
		EXPECT_EQ(ex.entries().front().location, "[ThermalStorage::prepareCalculation]");
	}
	EXPECT_EQ(s.m_functions[ThermalStorage::F_T_u].size(), 0u);
	EXPECT_EQ(s.m_functions[ThermalStorage::F_u_T].size(), 3u);
}

TEST(ThermalStorage, EqualEnergyContentsDropTheSecondPoint) {
	ThermalStorage s;
	// u is 50 at both 283.15 and 293.15; the inverse keeps the first of the two, giving u 0, 50,
	// 120 over T 273.15, 283.15, 303.15, and warns.
	s.m_functions[ThermalStorage::F_u_T].read("273.15 283.15 293.15 303.15", "0 50 50 120");
	CaptureMessages capture;
	s.prepareCalculation(nullptr);
	EXPECT_FALSE(capture.ofType(ARX::MSG_WARNING).empty());
	const ARX::LinearSpline& Tu = s.m_functions[ThermalStorage::F_T_u];
	EXPECT_EQ(Tu.m_x, (std::vector<double>{0, 50, 120}));
	EXPECT_EQ(Tu.m_y, (std::vector<double>{273.15, 283.15, 303.15}));
}

TEST(ThermalStorage, WritingWithAndWithoutData) {
	std::ostringstream none;
	// A default object writes nothing without write-all, and with it only a u(T) placeholder.
	ThermalStorage().write(none, 0, MM::MD_NONE, false);
	EXPECT_EQ(none.str(), "");

	std::ostringstream all;
	ThermalStorage().write(all, 0, MM::MD_NONE, true);
	EXPECT_EQ(all.str(), "\n[THERMAL_STORAGE]\n  FUNCTION                 = u(T)\n  0\n  0\n\n");

	ThermalStorage s;
	s.m_functions[ThermalStorage::F_u_T].read("273.15 293.15", "0 40000.123456789");
	s.prepareCalculation(nullptr);
	std::ostringstream out;
	// Precision 4 on the caller's stream must neither shorten the written values nor be lost:
	// write leaves it at 4 afterwards.
	out.precision(4);
	s.write(out, 0, MM::MD_NONE, false);
	EXPECT_EQ(out.precision(), 4);
	EXPECT_NE(out.str().find("40000.1234568"), std::string::npos) << out.str(); // 12 digits inside
	// No FUNCTION line may follow u(T), so the prepared T(u) stays out of the output.
	EXPECT_EQ(out.str().find("FUNCTION", out.str().find("u(T)")), std::string::npos) << "T(u) written";
}

TEST(ThermalStorage, ModelBlocksSurviveWritingAndReadingBack) {
	const std::string section = fixture("thermal_storage_with_model_block.txt");
	ASSERT_FALSE(section.empty());
	// Both read overloads must give the same model block; the line form goes through linesOf, as
	// the material reader hands it on.
	for (bool asLines : {false, true}) {
		SCOPED_TRACE(asLines ? "lines" : "text");
		ThermalStorage s;
		if (asLines)
			s.read(linesOf(section));
		else
			s.read(section);
		ASSERT_EQ(s.m_modelData.size(), 1u);
		EXPECT_EQ(s.m_modelData["PHASE_CHANGE"].strings("LATENT_HEAT"), "120000");

		std::ostringstream out;
		s.write(out, 0, MM::MD_NONE, false);
		ThermalStorage back;
		// The written section, title cut off and blank lines dropped, is read again and must match
		// in model blocks and u(T) points.
		back.read(linesOf(body(out.str())));
		EXPECT_EQ(back.m_modelData, s.m_modelData);
		EXPECT_EQ(back.m_functions[ThermalStorage::F_u_T].m_x, s.m_functions[ThermalStorage::F_u_T].m_x);
		EXPECT_EQ(back.m_functions[ThermalStorage::F_u_T].m_y, s.m_functions[ThermalStorage::F_u_T].m_y);
	}
	// a block alone is enough for the section to be written
	ThermalStorage blockOnly;
	// A section holding nothing but a model block.
	blockOnly.read(std::string("[MODEL]\nTYPE = X\nA = 1\n"));
	std::ostringstream out;
	blockOnly.write(out, 0, MM::MD_NONE, false);
	EXPECT_NE(out.str().find("[MODEL]"), std::string::npos) << out.str();
}

TEST(ThermalStorage, ReadingMessages) {
	ThermalStorage s;
	CaptureMessages capture;
	// T(u) is derived, not read, so it is warned about as unknown and its two data lines skipped;
	// OTHER gets the general keyword warning.
	s.read(std::vector<std::string>{"FUNCTION = T(u)", "1 2", "3 4", "OTHER = 1"});
	EXPECT_EQ(s.m_functions[ThermalStorage::F_T_u].size(), 0u);
	const auto warnings = capture.ofType(ARX::MSG_WARNING);
	ASSERT_EQ(warnings.size(), 2u);
	EXPECT_EQ(warnings[0].text, "Unknown function type 'T(u)'.");
	EXPECT_EQ(warnings[1].text, "Invalid or deprecated keyword 'OTHER' in this section!");
	EXPECT_EQ(warnings[0].location, "[ThermalStorage::read]");
	EXPECT_EQ(warnings[0].verbosityLevel, 3);

	// A FUNCTION line with no data lines and one with only an x line both fail with the same two
	// messages.
	for (const auto& lines :
	     {std::vector<std::string>{"FUNCTION = u(T)"}, std::vector<std::string>{"FUNCTION = u(T)", "1 2"}}) {
		SCOPED_TRACE(lines.size());
		{
			const ARX::Exception ex = thrown([&] { s.read(lines); });
			EXPECT_EQ(stack(ex), (std::vector<std::string>{"Error reading data for function 'u(T)'.",
			                                               "Error reading thermal storage material data!"}));
			EXPECT_EQ(ex.location(), "[ThermalStorage::read]");
		}
	}
}

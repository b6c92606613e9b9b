/*
 * Checks prepare_calculation, which takes a bitset of enabled balance equations, the project's
 * materials, its climate conditions and the path placeholders. Materials are either read from the
 * test data or parsed from text, and climate conditions are parsed from condition blocks. A
 * message capture records what the call reports. The tests check the progress messages and their
 * order, what a climate condition holds after the call, and which equations make a material throw
 * with the missing parametrization and its file. They also check that the message indentation
 * comes back after a throw.
 */
#include <gtest/gtest.h>

#include "tests/model/conditions/BlockText.h"

#include <string>
#include <vector>

#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"
#include "model/basics/MaterialDescription.h"
#include "model/basics/PathPlaceholders.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/basics/ZorInit.h"
#include "model/project/zorivan_solver_setup.h"

using testing_support::CaptureMessages;
using testing_support::thrown;
using namespace ZORIVAN;

namespace {

// Set at build time. Every material and climate path below, and so every expected message that
// quotes a path, starts with this directory.
const std::string DATA_DIR = ZORIVAN_TEST_DATA_DIR;

/// A project entry that refers to a material file of the test data, read.
MaterialDescription fromFile(const std::string& name, const std::string& file) {
	MaterialDescription m;
	m.setFilename(ARX::Path(DATA_DIR + "/materials/" + file));
	// The filename is set before reading because read takes it from the description. The same path
	// reappears at the end of the failure messages that the capabilities test expects.
	m.material().read(m.filename());
	m.setName(name);
	return m;
}

/// An embedded material made of the lines of a material file.
MaterialDescription embedded(const std::string& name, const std::string& text) {
	MaterialDescription m;
	m.material().fromString(text, false);
	m.setName(name);
	// An empty path marks the material as not coming from a file, so its progress message says
	// "internal Material" instead of a path.
	m.setFilename(ARX::Path());
	return m;
}

// Sets one bit per listed equation and leaves all others off. Listing an equation twice sets the
// same bit again.
std::bitset<ZorInit::NUM_BE> balances(std::initializer_list<ZorInit::balance_equations_t> on) {
	std::bitset<ZorInit::NUM_BE> bits;
	for (auto b : on)
		bits.set(b);
	return bits;
}

// A pointer to the block reader for climate conditions: each call parses one condition from its
// text lines.
const auto climate = testing_support::readBlock<ZorClimateCond>;

} // namespace

TEST(PrepareCalculation, ReadsClimateDataAndReportsOnlyDataFiles) {
	std::vector<ZorClimateCond> conds = {
	    climate("TYPE = TEMPER\nNAME = Room\nKIND = DATLINEAR\nFILENAME = " + DATA_DIR +
	            "/climate/room_temperature_three_hours.ccd\n"),
	    climate("TYPE = RELHUM\nNAME = Constant humidity\nKIND = CONSTANT\nCONSTVALUE = 50 %\n")};
	std::vector<MaterialDescription> materials;
	CaptureMessages messages;
	// The material list is empty, yet its heading message still appears. Only the DATLINEAR
	// condition reports a read, with its row count in brackets. The CONSTANT condition reports
	// nothing.
	prepare_calculation(balances({ZorInit::BE_ENERGY}), materials, conds, PathPlaceholders());

	std::vector<std::string> texts;
	for (const auto& m : messages.messages())
		texts.push_back(m.text);
	const std::vector<std::string> expected = {"Initializing climate conditions\n",
	                                           "Read climate data for 'Room' [3]\n",
	                                           "Checking calculation capabilities of materials\n"};
	EXPECT_EQ(texts, expected);
	// Three rows, matching the "[3]" in the message above.
	EXPECT_EQ(conds[0].m_data.size(), 3u);
	// "50 %" is stored as the fraction 0.5.
	EXPECT_DOUBLE_EQ(conds[1].m_currentValue, 0.5);
}

TEST(PrepareCalculation, ReportsEveryMaterialWithItsFile) {
	CaptureMessages messages;
	std::vector<MaterialDescription> materials = {
	    embedded("Wool", "[TRANSPORT_BASE_PARAMETERS]\n  LAMBDA = 0.04 W/mK\n"),
	    fromFile("Board", "board_conduction_only_1007.m6")};
	std::vector<ZorClimateCond> conds;
	// Drops whatever reading the board file reported while the capture was already active, so only
	// the call's messages are counted.
	messages.clear();
	prepare_calculation(balances({ZorInit::BE_ENERGY}), materials, conds, PathPlaceholders());
	auto progress = messages.ofType(ARX::MSG_PROGRESS);
	// The first two progress messages are the two stage headings. The per-material messages follow
	// from index 2 on, in the order of the material list.
	ASSERT_EQ(progress.size(), 4u);
	EXPECT_EQ(progress[2].text, "Checking material 'Wool'\nfrom file: internal Material");
	EXPECT_EQ(progress[2].location, "[prepare_calculation]");
	EXPECT_EQ(progress[2].verbosityLevel, 2);
	EXPECT_EQ(progress[3].text, "Checking material 'Board'\nfrom file: " + DATA_DIR +
	                                "/materials/board_conduction_only_1007.m6");
}

TEST(PrepareCalculation, MaterialCapabilitiesPerBalanceEquation) {
	using BE = ZorInit::balance_equations_t;
	// An empty failure means the call must not throw. Otherwise failure holds the phrase that must
	// appear in the exception text.
	struct Case {
		const char* name;
		const char* file;
		std::initializer_list<BE> on;
		const char* failure; // empty: passes
	} cases[] = {
	    {"Board", "board_without_lambda_1008.m6", {ZorInit::BE_MOISTURE}, "energy balance equation"},
	    {"Board", "board_conduction_only_1007.m6", {ZorInit::BE_ENERGY}, ""},
	    {"Board",
	     "board_conduction_only_1007.m6",
	     {ZorInit::BE_ENERGY, ZorInit::BE_MOISTURE},
	     "moisture balance equation"},
	    {"Sheet", "metal_sheet_tight_1009.m6", {ZorInit::BE_ENERGY, ZorInit::BE_MOISTURE}, ""},
	    {"Air", "air_layer_1005.m6", {ZorInit::BE_ENERGY, ZorInit::BE_MOISTURE}, ""},
	    {"Brick", "solid_brick_1001.m6", {ZorInit::BE_ENERGY, ZorInit::BE_MOISTURE, ZorInit::BE_AIR}, ""},
	    {"Sheet", "metal_sheet_tight_1009.m6", {ZorInit::BE_ENERGY, ZorInit::BE_AIR}, ""},
	    // Ice, salt and pollutant add no check.
	    {"Board",
	     "board_conduction_only_1007.m6",
	     {ZorInit::BE_ENERGY, ZorInit::BE_ICE, ZorInit::BE_POLLUTANT},
	     ""},
	};
	CaptureMessages messages;
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.file) + " " + c.failure);
		std::vector<MaterialDescription> materials = {fromFile(c.name, c.file)};
		std::vector<ZorClimateCond> conds;
		const std::string path = DATA_DIR + "/materials/" + c.file;
		// The first case shows that a board without lambda fails the energy check even though only
		// the moisture equation is on.
		if (std::string(c.failure).empty()) {
			EXPECT_NO_THROW(prepare_calculation(balances(c.on), materials, conds, PathPlaceholders()));
			continue;
		}
		ARX::Exception ex =
		    thrown([&] { prepare_calculation(balances(c.on), materials, conds, PathPlaceholders()); });
		// For example: "Material 'Board' misses parametrization for moisture balance equation.\n"
		// followed by DATA_DIR + "/materials/board_conduction_only_1007.m6".
		EXPECT_EQ(std::string(ex.what()), "Material '" + std::string(c.name) +
		                                      "' misses parametrization for " + c.failure + ".\n" + path);
		EXPECT_EQ(ex.location(), "[prepare_calculation]");
	}
}

TEST(PrepareCalculation, AirFlowNeedsAirTransportUnlessAirTight) {
	// Reading a material without air permeability flags it air tight; with
	// the flag taken away it lacks what the air flow needs.
	CaptureMessages messages;
	std::vector<MaterialDescription> materials = {fromFile("Board", "board_conduction_only_1007.m6")};
	std::vector<ZorClimateCond> conds;
	EXPECT_NO_THROW(prepare_calculation(balances({ZorInit::BE_ENERGY, ZorInit::BE_AIR}), materials, conds,
	                                    PathPlaceholders()));
	// Clears only the AIR_TIGHT bit and leaves the rest of the read material as it is, so the
	// second call differs from the first only in that flag.
	materials[0].material().m_identification.m_flags &= ~std::uint32_t(MM::MaterialIdentification::AIR_TIGHT);
	ARX::Exception ex = thrown([&] {
		prepare_calculation(balances({ZorInit::BE_ENERGY, ZorInit::BE_AIR}), materials, conds,
		                    PathPlaceholders());
	});
	EXPECT_EQ(std::string(ex.what()), "Material 'Board' misses parametrization for air flow calculation.\n" +
	                                      DATA_DIR + "/materials/board_conduction_only_1007.m6");
}

TEST(PrepareCalculation, IndentationIsRestoredAfterAFailure) {
	CaptureMessages messages;
	std::vector<MaterialDescription> materials = {fromFile("Board", "board_without_lambda_1008.m6")};
	std::vector<ZorClimateCond> conds;
	// The level is taken before the failing call. thrown catches the exception, so the comparison
	// runs after the throw.
	const int before = messages.m_indentation;
	thrown(
	    [&] { prepare_calculation(balances({ZorInit::BE_ENERGY}), materials, conds, PathPlaceholders()); });
	EXPECT_EQ(messages.m_indentation, before);
}

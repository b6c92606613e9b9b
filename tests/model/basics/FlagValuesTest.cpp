#include <gtest/gtest.h>

#include "tests/support/CaptureMessages.h"

#include <functional>
#include <string>

#include "model/basics/ZorInit.h"
#include "model/basics/ZorSaltSettings.h"
#include "model/basics/ZorSolverSettings.h"
#include "model/conditions/ZorContactCond.h"
#include "model/outputs/ZorOutputFormat.h"

// Every yes/no flag of the project file: true exactly for "yes" in any letter
// case, and a value that is neither yes nor no is taken as no with a warning
// at the default verbosity that names keyword, value and section. Retired
// flags that still take effect are read the same way, after the warning
// about the keyword itself.

using testing_support::CaptureMessages;
using ZORIVAN::ZorContactCond;
using ZORIVAN::ZorInit;
using ZORIVAN::ZorOutputFormat;
using ZORIVAN::ZorSaltSettings;
using ZORIVAN::ZorSolverSettings;

namespace {

struct FlagReader {
	const char* keyword;
	/// Reads "keyword = value" in the flag's own block and returns the flag.
	std::function<bool(const std::string& line)> read;
	const char* section; // as the warning names it
	bool retired = false;
	bool negated = false; // the setting is on for "no"
};

bool initFlag(const std::string& line, bool ZorInit::*flag) {
	ZorInit init;
	init.read("[GENERAL]\n" + line + "\n");
	return init.*flag;
}

bool solverFlag(const std::string& line, bool ZorSolverSettings::*flag) {
	ZorSolverSettings s;
	s.read(line + "\n");
	return s.*flag;
}

bool saltFlag(const std::string& line, bool ZorSaltSettings::*flag) {
	ZorSaltSettings s;
	s.read(line + "\n");
	return s.*flag;
}

bool airBalance(const std::string& line) {
	ZorInit init;
	init.read("[GENERAL]\n" + line + "\n");
	return init.m_balanceEquationSet.test(ZorInit::BE_AIR);
}

const char* const GENERAL = "[GENERAL]";
const char* const SOLVER = "[CVODE_SOLVER_SETTINGS]";
const char* const SALT = "[SALT_SETTINGS]";

const FlagReader READERS[] = {
    {"USE_KIRCHHOFF", [](const std::string& l) { return initFlag(l, &ZorInit::m_useKirchhoff); }, GENERAL},
    {"USE_GRAVITY", [](const std::string& l) { return initFlag(l, &ZorInit::m_useGravity); }, GENERAL},
    {"USE_BUOYANCY", [](const std::string& l) { return initFlag(l, &ZorInit::m_useBuoyancy); }, GENERAL},
    {"USE_HYDROSTATIC", [](const std::string& l) { return initFlag(l, &ZorInit::m_useHydrostatic); }, GENERAL},
    {"GRAVITY", [](const std::string& l) { return initFlag(l, &ZorInit::m_useGravity); }, GENERAL, true},
    {"USE_AIR_FLOW", airBalance, GENERAL, true},
    {"INCLUDE_AIR_FLOW", airBalance, GENERAL, true},
    {"FORCE_KL", [](const std::string& l) { return initFlag(l, &ZorInit::m_useKirchhoff); }, GENERAL, true,
     true},
    {"USE_AUTO_RECOVER",
     [](const std::string& l) { return solverFlag(l, &ZorSolverSettings::m_useAutoRecover); }, SOLVER},
    {"USE_MONITORS_FILE",
     [](const std::string& l) { return solverFlag(l, &ZorSolverSettings::m_useMonitorsFile); }, SOLVER},
    {"USE_ONE_STEP_MONITORS",
     [](const std::string& l) { return solverFlag(l, &ZorSolverSettings::m_useOneStepMonitors); }, SOLVER},
    {"PREVENT_OVERFILLING",
     [](const std::string& l) { return solverFlag(l, &ZorSolverSettings::m_preventOverfilling); }, SOLVER},
    {"USE_STRICT_RANGE_CHECKING",
     [](const std::string& l) { return solverFlag(l, &ZorSolverSettings::m_useStrictRangeChecking); }, SOLVER},
    {"USE_EXTRA_SALT_OUTPUT",
     [](const std::string& l) { return saltFlag(l, &ZorSaltSettings::m_useExtraSaltOutput); }, SALT},
    {"USE_OVERSATURATION",
     [](const std::string& l) { return saltFlag(l, &ZorSaltSettings::m_useOversaturation); }, SALT},
    {"USE_DENSITY", [](const std::string& l) { return saltFlag(l, &ZorSaltSettings::m_useDensity); }, SALT},
    {"BINARY",
     [](const std::string& l) {
	     ZorOutputFormat f;
	     f.read("NAME = a\n" + l + "\n");
	     return f.m_binary;
     },
     "[OUTPUT_FORMAT] 'a'"},
    {"SD_POSITIVE_DIRECTION",
     [](const std::string& l) {
	     ZorContactCond c;
	     c.read("NAME = Gap\n" + l + "\n");
	     return c.m_sdPositiveDirection;
     },
     "[CONTACT_COND] 'Gap'"},
    // before the name the block is named by its header alone
    {"SD_POSITIVE_DIRECTION",
     [](const std::string& l) {
	     ZorContactCond c;
	     c.read(l + "\nNAME = Gap\n");
	     return c.m_sdPositiveDirection;
     },
     "[CONTACT_COND]"},
};

} // namespace

TEST(FlagValues, YesAndNoInAnyCaseAreTakenAndAnythingElseIsNoWithAWarning) {
	struct Value {
		const char* text;
		bool flag;
		bool warned;
	};
	const Value values[] = {{"yes", true, false},  {"YES", true, false}, {"Yes", true, false},
	                        {"no", false, false},  {"No", false, false}, {"NO", false, false},
	                        {"true", false, true}, {"1", false, true},   {"yse", false, true},
	                        {"on", false, true}};
	for (const FlagReader& r : READERS)
		for (const Value& v : values) {
			const std::string line = std::string(r.keyword) + " = " + v.text;
			SCOPED_TRACE(line);
			CaptureMessages messages;
			EXPECT_EQ(r.read(line), v.flag != r.negated);
			const auto warnings = messages.ofType(ARX::MSG_WARNING);
			// a retired keyword is named as such first
			const std::size_t retiredWarnings = r.retired ? 1 : 0;
			if (r.retired) {
				ASSERT_FALSE(warnings.empty());
				EXPECT_EQ(warnings[0].text, "Invalid or deprecated keyword '" + std::string(r.keyword) +
				                                "' in this section! (section [GENERAL])");
			}
			if (!v.warned) {
				EXPECT_EQ(warnings.size(), retiredWarnings) << messages.joined(ARX::MSG_WARNING);
				continue;
			}
			ASSERT_EQ(warnings.size(), retiredWarnings + 1) << messages.joined(ARX::MSG_WARNING);
			EXPECT_EQ(warnings.back().text, "Value '" + std::string(v.text) + "' of flag '" + r.keyword +
			                                    "' is neither yes nor no, it is taken as no! (section " +
			                                    r.section + ")");
			// shown at the default verbosity
			EXPECT_EQ(warnings.back().verbosityLevel, 1);
			EXPECT_TRUE(messages.ofType(ARX::MSG_ERROR).empty());
		}
}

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
// at the default verbosity that names keyword and value.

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

const FlagReader READERS[] = {
    {"USE_KIRCHHOFF", [](const std::string& l) { return initFlag(l, &ZorInit::m_useKirchhoff); }},
    {"USE_GRAVITY", [](const std::string& l) { return initFlag(l, &ZorInit::m_useGravity); }},
    {"USE_BUOYANCY", [](const std::string& l) { return initFlag(l, &ZorInit::m_useBuoyancy); }},
    {"USE_HYDROSTATIC", [](const std::string& l) { return initFlag(l, &ZorInit::m_useHydrostatic); }},
    {"USE_AUTO_RECOVER",
     [](const std::string& l) { return solverFlag(l, &ZorSolverSettings::m_useAutoRecover); }},
    {"USE_MONITORS_FILE",
     [](const std::string& l) { return solverFlag(l, &ZorSolverSettings::m_useMonitorsFile); }},
    {"USE_ONE_STEP_MONITORS",
     [](const std::string& l) { return solverFlag(l, &ZorSolverSettings::m_useOneStepMonitors); }},
    {"PREVENT_OVERFILLING",
     [](const std::string& l) { return solverFlag(l, &ZorSolverSettings::m_preventOverfilling); }},
    {"USE_STRICT_RANGE_CHECKING",
     [](const std::string& l) { return solverFlag(l, &ZorSolverSettings::m_useStrictRangeChecking); }},
    {"USE_EXTRA_SALT_OUTPUT",
     [](const std::string& l) { return saltFlag(l, &ZorSaltSettings::m_useExtraSaltOutput); }},
    {"USE_OVERSATURATION",
     [](const std::string& l) { return saltFlag(l, &ZorSaltSettings::m_useOversaturation); }},
    {"USE_DENSITY", [](const std::string& l) { return saltFlag(l, &ZorSaltSettings::m_useDensity); }},
    {"BINARY",
     [](const std::string& l) {
	     ZorOutputFormat f;
	     f.read("NAME = a\n" + l + "\n");
	     return f.m_binary;
     }},
    {"SD_POSITIVE_DIRECTION",
     [](const std::string& l) {
	     ZorContactCond c;
	     c.read(l + "\n");
	     return c.m_sdPositiveDirection;
     }},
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
			EXPECT_EQ(r.read(line), v.flag);
			const auto warnings = messages.ofType(ARX::MSG_WARNING);
			if (!v.warned) {
				EXPECT_TRUE(warnings.empty()) << messages.joined(ARX::MSG_WARNING);
				continue;
			}
			ASSERT_EQ(warnings.size(), 1u) << messages.joined(ARX::MSG_WARNING);
			EXPECT_EQ(warnings[0].text, "Value '" + std::string(v.text) + "' of flag '" + r.keyword +
			                                "' is neither yes nor no, it is taken as no!");
			// shown at the default verbosity
			EXPECT_EQ(warnings[0].verbosityLevel, 1);
			EXPECT_TRUE(messages.ofType(ARX::MSG_ERROR).empty());
		}
}

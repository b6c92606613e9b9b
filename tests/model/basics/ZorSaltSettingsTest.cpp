/*
 * Checks that the salt settings section reads keyword lines into its public fields, writes them
 * back at a given indent and reports bad input. An unknown keyword only warns. A bad value, a
 * keyword without "=" or an empty value logs one error and throws, and lines read before the
 * failure stay applied.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/basics/ZorSaltSettings.h"
#include "tests/model/basics/ReadFailure.h"
#include "tests/model/basics/SectionTexts.h"
#include "tests/support/CaptureMessages.h"

using testing_support::CaptureMessages;
using testing_support::SALT_SETTINGS_DEFAULTS;
using testing_support::written;
using ZORIVAN::ZorSaltSettings;

TEST(ZorSaltSettings, DefaultsAndTheirTextForm) {
	ZorSaltSettings s;
	// An empty text sets nothing, so every field below shows its default value.
	s.read("");
	EXPECT_FALSE(s.m_saltDatabase.isValid());
	EXPECT_TRUE(s.m_saltSpeciesIDs.empty());
	EXPECT_FALSE(s.m_useExtraSaltOutput);
	EXPECT_TRUE(s.m_useDensity);
	EXPECT_EQ(s.m_flowResistanceFactor, 0);
	EXPECT_FALSE(s.m_useOversaturation);
	EXPECT_EQ(written(s, 2u), SALT_SETTINGS_DEFAULTS);
}

TEST(ZorSaltSettings, ReadsAndWritesBackEveryField) {
	ZorSaltSettings s;
	// The booleans are matched regardless of case ("Yes", "NO", "yes"), and the writer prints them
	// back as lowercase yes/no.
	s.read("SALT_DATABASE = $(SALT_DIR)\\salts\\nacl.db\n"
	       "SALT_SPECIES_IDS = 1;4\n"
	       "USE_EXTRA_SALT_OUTPUT = Yes\n"
	       "USE_DENSITY = NO\n"
	       "FLOW_RESISTANCE_FACTOR = 2.5e-3\n"
	       "USE_OVERSATURATION = yes\n");
	EXPECT_EQ(s.m_saltDatabase.str(), "$(SALT_DIR)/salts/nacl.db"); // the path type's normalisation
	EXPECT_EQ(s.m_saltSpeciesIDs, "1;4");
	EXPECT_TRUE(s.m_useExtraSaltOutput);
	EXPECT_FALSE(s.m_useDensity);
	EXPECT_DOUBLE_EQ(s.m_flowResistanceFactor, 2.5e-3);
	EXPECT_TRUE(s.m_useOversaturation);
	// The written keyword order differs from the read order: USE_OVERSATURATION comes before
	// USE_DENSITY. The factor 2.5e-3 is printed as 0.0025.
	EXPECT_EQ(written(s, 2u), "\n"
	                          "  [SALT_SETTINGS]\n"
	                          "    SALT_DATABASE            = $(SALT_DIR)/salts/nacl.db\n"
	                          "    SALT_SPECIES_IDS         = 1;4\n"
	                          "    USE_EXTRA_SALT_OUTPUT    = yes\n"
	                          "    USE_OVERSATURATION       = yes\n"
	                          "    USE_DENSITY              = no\n"
	                          "    FLOW_RESISTANCE_FACTOR   = 0.0025\n"
	                          "\n");

	// values not named keep theirs
	s.read("USE_DENSITY = maybe\nFLOW_RESISTANCE_FACTOR = 7 (dimensionless)");
	EXPECT_FALSE(s.m_useDensity);
	// Only the number before the trailing "(dimensionless)" is taken, so the factor becomes 7.
	EXPECT_EQ(s.m_flowResistanceFactor, 7);
	EXPECT_TRUE(s.m_useExtraSaltOutput);

	// clear() restores every default, so the written form matches the empty-read text again.
	s.clear();
	EXPECT_EQ(written(s, 2u), SALT_SETTINGS_DEFAULTS);
}

TEST(ZorSaltSettings, UnknownKeywordOnlyWarns) {
	CaptureMessages messages;
	ZorSaltSettings s;
	s.read("SALT_MODEL = Pitzer\nUSE_DENSITY = no");
	EXPECT_FALSE(s.m_useDensity);
	ASSERT_EQ(messages.messages().size(), 1u);
	// The warning names the section in brackets, and reading goes on, so the USE_DENSITY line
	// after the unknown one is still applied.
	EXPECT_EQ(messages.messages()[0].text, "Invalid or deprecated keyword 'SALT_MODEL' in this section! (section [SALT_SETTINGS])");
	EXPECT_EQ(messages.messages()[0].type, ARX::MSG_WARNING);
	EXPECT_EQ(messages.messages()[0].location, "[ZorSaltSettings::read]");
	EXPECT_EQ(messages.messages()[0].verbosityLevel, 1);
}

TEST(ZorSaltSettings, ReadErrors) {
	struct Case {
		const char* text;
		const char* error;
	};
	const Case cases[] = {
	    {"USE_DENSITY = no\nFLOW_RESISTANCE_FACTOR = x",
	     "Invalid parameter value 'x' for keyword 'FLOW_RESISTANCE_FACTOR'!"},
	    {"USE_DENSITY = no\nUSE_DENSITY", "Expected keyword, got 'USE_DENSITY'!"},
	    {"USE_DENSITY = no\nSALT_DATABASE =", "Missing value for keyword 'SALT_DATABASE'!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		ZorSaltSettings s;
		// The helper's result holds the errors logged during the read, their locations and the
		// exception caught from it.
		const testing_support::ReadFailure f = testing_support::readFailure([&] { s.read(c.text); });
		EXPECT_EQ(f.errors, std::vector<std::string>{c.error});
		EXPECT_EQ(f.errorLocations, std::vector<std::string>{"[ZorSaltSettings::read]"});
		// Each case logs exactly one message naming the line's problem, then read throws one
		// general exception whose entry list has one item.
		EXPECT_STREQ(f.exception.what(), "Error reading salt specific solver data!");
		EXPECT_EQ(f.exception.location(), "[ZorSaltSettings::read]");
		EXPECT_EQ(f.exception.entries().size(), 1u);
		EXPECT_FALSE(s.m_useDensity); // the line before the failure took effect
	}
}

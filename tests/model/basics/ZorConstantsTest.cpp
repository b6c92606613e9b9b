/*
 * Pins the spelled-out values of keyword and model constants, checks that the month lengths add up
 * to a 365-day year, and that message templates are filled in the order their arguments are given.
 */
#include <gtest/gtest.h>

#include "arx/FormatString.h"
#include "model/basics/ZorConstants.h"

TEST(ZorConstants, KeysThatDifferFromTheirNames) {
	EXPECT_STREQ(ZORIVAN::KW_VERSION, "FILE_VERSION");
	EXPECT_STREQ(ZORIVAN::KW_LASTEDIT, "LAST_EDIT");
	EXPECT_STREQ(ZORIVAN::KW_COMMENTS, "COMMENTS:");
	EXPECT_STREQ(ZORIVAN::KW_GLOBAL_INTERVAL_ID, "Global");
	EXPECT_STREQ(ZORIVAN::KW_SALT_SPECIES_IDS, "SALT_SPECIES_IDS");
	EXPECT_STREQ(ZORIVAN::ZORIVAN_MODEL_VERSION, "5.9.6");
	EXPECT_EQ(ZORIVAN::MAX_KW_LEN, 24);
}

TEST(ZorConstants, MonthsAddUpToTheYear) {
	unsigned int sum = 0;
	for (unsigned int s : ZORIVAN::SECONDS_PER_MONTH)
		sum += s;
	EXPECT_EQ(sum, ZORIVAN::SECONDS_PER_YEAR);
	EXPECT_EQ(ZORIVAN::SECONDS_PER_YEAR, 365u * 86400u);
	// Index 1 is the second month, held as 28 days, so the twelve entries sum to 365 days.
	EXPECT_EQ(ZORIVAN::SECONDS_PER_MONTH[1], 28u * 86400u);
	EXPECT_STREQ(ZORIVAN::MONTH_NAMES[11], "Dec");
}

TEST(ZorConstants, MessageTemplatesFillInOrder) {
	EXPECT_EQ(ARX::FormatString(ZORIVAN::MSG_INVALID_PARAMETER).arg("abc").arg("EXCOEFF").str(),
			  "Invalid parameter value 'abc' for keyword 'EXCOEFF'!");
	// The data-read template takes a subject first, then the text that was read, which it shows
	// between dashed lines.
	EXPECT_EQ(ARX::FormatString(ZORIVAN::MSG_DATA_READ_ERROR).arg(ZORIVAN::MSG_OUTPUT_GRIDS).arg("a\nb").str(),
			  "Error reading output grids from string:\n-----\na\nb\n-----\n");
	EXPECT_EQ(ARX::FormatString(ZORIVAN::MSG_ASSIGN_CLIMATE_ERROR).str(),
			  "Error linking climate conditions to boundary condtions!");
}

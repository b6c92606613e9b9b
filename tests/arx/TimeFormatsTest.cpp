/*
 * Checks how ARX::Time turns a year and a count of seconds into text and reads such text back.
 * Each test walks a table of rows and compares every string or field, with SCOPED_TRACE naming the
 * failing row. The readers report rejected input as a Time with year -1000000 and seconds 0. Two
 * round trips write a Time and parse it again to show that writer and reader agree, and
 * unsupported format flags must throw ARX::Exception with a fixed message and location.
 */
#include <gtest/gtest.h>

#include <regex>

#include "arx/Exception.h"
#include "arx/Time.h"

using ARX::Time;

namespace {

// Sets both members directly, so the formatters see values that a constructor would normalise or
// reject, such as seconds beyond one year or below zero.
Time raw(int year, double seconds) {
	Time t;
	t.m_year = year;
	t.m_seconds = seconds;
	return t;
}

} // namespace

TEST(TimeFormats, DateTexts) {
	struct Row { int year; double seconds; const char* full; const char* dateTime; const char* shortForm; const char* us; };
	// Years have 365 days here: 2678400 s are 31 days and give 1 February, and 31536000 s on year
	// 2000 roll over to 1 January 2001. The date-time form pads the year to four digits and the
	// short forms to two, and fractions such as the .5 in 36000.5 are not shown.
	const Row rows[] = {
		{2000, 0, " 1 Jan 2000   0:00:00", "01.01.2000  0:00:00", "01.01.2000  0:00:00", "01/01/2000  0:00:00"},
		{2000, 2678400, " 1 Feb 2000   0:00:00", "01.02.2000  0:00:00", "01.02.2000  0:00:00", "02/01/2000  0:00:00"},
		{2001, 31535999, "31 Dec 2001  23:59:59", "31.12.2001 23:59:59", "31.12.2001 23:59:59", "12/31/2001 23:59:59"},
		{2000, 31536000, " 1 Jan 2001   0:00:00", "01.01.2001  0:00:00", "01.01.2001  0:00:00", "01/01/2001  0:00:00"},
		{5, 0, " 1 Jan 5   0:00:00", "01.01.0005  0:00:00", "01.01.05  0:00:00", "01/01/05  0:00:00"},
		{-5, 36000.5, " 1 Jan -5  10:00:00", "01.01.00-5 10:00:00", "01.01.-5 10:00:00", "01/01/-5 10:00:00"},
		{123456, 0, " 1 Jan 123456   0:00:00", "01.01.123456  0:00:00", "01.01.123456  0:00:00",
		 "01/01/123456  0:00:00"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.full);
		Time t = raw(r.year, r.seconds);
		EXPECT_EQ(t.toFullDateFormat(), r.full);
		EXPECT_EQ(t.toDateTimeFormat(), r.dateTime);
		EXPECT_EQ(t.toShortDateFormat(), r.shortForm);
		EXPECT_EQ(t.toShortDateFormatUS(), r.us);
	}
}

TEST(TimeFormats, HourFormat) {
	struct Row { int year; double seconds; const char* text; };
	// Whole days are dropped and fractions truncated: 90061.9 s are one day plus 3661.9 s, printed
	// as " 1:01:01", and 35999.99 s stay at 9:59:59. Hours below ten get a leading blank, and -1 s
	// wraps to 23:59:59.
	const Row rows[] = {
		{0, 0, " 0:00:00"},       {0, 3661, " 1:01:01"},  {0, 86399, "23:59:59"},
		{0, 90061.9, " 1:01:01"}, {2000, 36000, "10:00:00"}, {2000, 35999.99, " 9:59:59"},
		{0, -1, "23:59:59"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.seconds);
		EXPECT_EQ(raw(r.year, r.seconds).toHourFormat(), r.text);
	}
}

TEST(TimeFormats, DateTimeReader) {
	struct Row { const char* text; int year; double seconds; };
	// Days and months count from one in the text, and "32.01.2001" maps to day index 31, or 31 *
	// 86400 = 2678400 s. Text after the seconds is ignored, so "1.2.2000 10:00:00 trailing" gives
	// 2678400 + 36000 = 2714400.
	const Row rows[] = {
		{"31.12.2001 23:59:59", 2001, 31535999},
		{"01.01.2000  0:00:00", 2000, 0},
		{"01.01.05  0:00:00", 5, 0},
		{"32.01.2001 00:00:00", 2001, 2678400}, // day index 31 is accepted
		{"1.2.2000 10:00:00 trailing", 2000, 2714400},
		{"00.01.2001 00:00:00", -1000000, 0},
		{"01.13.2001 00:00:00", -1000000, 0},
		{"01.00.2001 00:00:00", -1000000, 0},
		{"33.01.2001 00:00:00", -1000000, 0},
		{"-2147483648.01.2001 00:00:00", -1000000, 0}, // no overflow when counting from 0
		{"01.01.2001 24:00:00", -1000000, 0},
		{"01.01.2001 596524:00:00", -1000000, 0}, // hours beyond 32 bits of seconds
		{"01.01.2001 -596524:00:00", 2001, -596524.0 * 3600}, // negative seconds are kept
		{"01.01.2001 99999999999:00:00", -1000000, 0}, // the number does not fit
		{"01.01.2001", -1000000, 0},
		{"01/01/2001 00:00:00", -1000000, 0},
		{"", -1000000, 0},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		Time t = Time::fromDateTimeFormat(r.text);
		// A row year of -1000000 marks input that must be rejected, so only validity and the
		// zeroed seconds are checked.
		if (r.year == -1000000) {
			EXPECT_FALSE(t.isValid());
			EXPECT_EQ(t.m_seconds, 0);
			continue;
		}
		EXPECT_EQ(t.m_year, r.year);
		EXPECT_DOUBLE_EQ(t.m_seconds, r.seconds);
	}
	// the written texts read back
	Time t(1987, 12345678.0);
	// 12345678 is a whole number of seconds, so the text, which shows no fractions, carries all of
	// it.
	Time back = Time::fromDateTimeFormat(t.toDateTimeFormat());
	EXPECT_EQ(back.m_year, 1987);
	EXPECT_EQ(back.m_seconds, 12345678);
}

TEST(TimeFormats, TimeOfYearTexts) {
	struct Row { double seconds; Time::TOYFormat format; const char* text; };
	// Counts are padded to fixed widths, plural units end in "s" and singular ones in a blank, and
	// zero parts are left out, so 0 s gives an empty string. Without years, 31708805 s show as 367
	// days and 5 s. For 5e9 s, 158 years take 4982688000 s and 200 days take 17280000 s, leaving
	// 32000 s, which is 8 h 53 min 20 s.
	const Row rows[] = {
		{90061, Time::TOY_WORDS, "   1 day ,  1 hour ,  1 minute  and  1 second "},
		{90061, Time::TOY_UNITS, "   1 d   1 h   1 min   1 s"},
		{90061, Time::TOY_DAYS_AND_CLOCK, "  1 d 01:01:01"},
		{7322, Time::TOY_WORDS, " 2 hours,  2 minutes and  2 seconds"},
		{0.25, Time::TOY_WORDS, "250 milli-seconds"},
		{0.001, Time::TOY_WORDS, "  1 milli-second "},
		{0, Time::TOY_WORDS, ""},
		{60, Time::TOY_WORDS, " 1 minute "},
		{86400, Time::TOY_UNITS, "   1 d"},
		{31708805, Time::TOY_WORDS_WITH_YEARS, "   1 year    2 days and  5 seconds"},
		{31708805, Time::TOY_WORDS, " 367 days and  5 seconds"},
		{31539600, Time::TOY_UNITS_WITH_YEARS, "   1 a   1 h"},
		{0, Time::TOY_DAYS_AND_CLOCK, "  0 d 00:00:00"},
		{0.25, Time::TOY_UNITS, ""},
		{5e9, Time::TOY_UNITS_WITH_YEARS, " 158 a 200 d   8 h  53 min  20 s"},
		{12345, Time::TOY_WORDS_WITH_YEARS, " 3 hours, 25 minutes and 45 seconds"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		EXPECT_EQ(raw(0, r.seconds).toTOYFormat(r.format), r.text);
	}
	try {
		// A flag outside the enumerated forms must throw, and reaching the next line means no
		// exception came.
		raw(0, 1).toTOYFormat(static_cast<Time::TOYFormat>(5));
		ADD_FAILURE() << "no exception";
	}
	catch (ARX::Exception& ex) {
		EXPECT_STREQ(ex.what(), "Unsupported format flag.");
		EXPECT_EQ(ex.location(), "[Time::toTOYFormat]");
	}
}

TEST(TimeFormats, CurrentDate) {
	// the date form of RFC 2822 in the POSIX locale
	std::string d = Time::dateRFC2822("");
	// Only the shape is matched, because the current time differs from run to run.
	EXPECT_TRUE(std::regex_match(d, std::regex("[A-Z][a-z]{2}, \\d{2} [A-Z][a-z]{2} \\d{4} \\d{2}:\\d{2}:\\d{2} [+-]\\d{4}")))
		<< d;
	// The argument acts as a format, so "%Y" yields the four-digit year.
	EXPECT_EQ(Time::dateRFC2822("%Y").size(), 4u);
	// A 79-character result comes back whole and an 80-character one gives an empty string, which
	// places the length limit between the two.
	EXPECT_EQ(Time::dateRFC2822(std::string(79, 'x')), std::string(79, 'x'));
	EXPECT_EQ(Time::dateRFC2822(std::string(80, 'x')), "");
}

TEST(TimeFormats, FullDateReader) {
	struct Row { const char* text; int year; double seconds; };
	const Row rows[] = {
		{" 1 feb 2000  10:00:00", 2000, 2714400},
		{"31 Dec 2001  23:59:59", 2001, 31535999},
		{"1 FEB 2000 0:0:0", 2000, 2678400},
		{"1 Febr 2000 10:00:00", -1000000, 0},
		{"1 January 2000 10:00:00", -1000000, 0},
		{"0 Jan 2000 10:00:00", -1000000, 0},
		{"1 Jan 2000 10:00", -1000000, 0},
		{"1 Jan 2000 24:00:00", -1000000, 0},
		{"", -1000000, 0},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		Time t = Time::fromFullDateFormat(r.text);
		// Rejected rows are checked through the same fields, because the reader returns year
		// -1000000 and zero seconds for them.
		EXPECT_EQ(t.m_year, r.year);
		EXPECT_DOUBLE_EQ(t.m_seconds, r.seconds);
	}
	Time t(1987, 12345678.0);
	Time back = Time::fromFullDateFormat(t.toFullDateFormat());
	EXPECT_EQ(back.m_year, 1987);
	EXPECT_EQ(back.m_seconds, 12345678);
}

TEST(TimeFormats, TimeOfYearReader) {
	struct Row { const char* text; Time::TOYFormat format; int year; double seconds; };
	// Units may follow a number without a blank and numbers may have decimals, so "2d 3h 5min"
	// gives 172800 + 10800 + 300 s, and "a" counts 31536000 s. Empty text is a valid zero
	// duration. The days-and-clock reader takes blanks or colons as separators but rejects the "d"
	// that its writer prints, and each part may reach 4294967295 but no further.
	const Row rows[] = {
		{"1 d 1 h 1 min 1 s", Time::TOY_UNITS, 0, 90061},
		{"   1 d   1 h   1 min   1 s", Time::TOY_UNITS, 0, 90061},
		{"2d 3h 5min", Time::TOY_UNITS, 0, 2 * 86400 + 3 * 3600 + 300},
		{"1.5 h", Time::TOY_UNITS_WITH_YEARS, 0, 5400},
		{"   1 a   1 h", Time::TOY_UNITS_WITH_YEARS, 0, 31539600},
		{"\t2 min\t30 s 7", Time::TOY_UNITS, 0, 150}, // a trailing number without unit is dropped
		{"", Time::TOY_UNITS, 0, 0},
		{"2 weeks", Time::TOY_UNITS, -1000000, 0},
		{"5 m", Time::TOY_UNITS, -1000000, 0}, // metres are no time
		{"1e300 a 1e300 a", Time::TOY_UNITS, -1000000, 0},
		{"1 1:01:01", Time::TOY_DAYS_AND_CLOCK, 0, 90061},
		{"  1 d 01:01:01", Time::TOY_DAYS_AND_CLOCK, -1000000, 0},
		{"0 23 59 59", Time::TOY_DAYS_AND_CLOCK, 0, 86399},
		{"1 1:01", Time::TOY_DAYS_AND_CLOCK, -1000000, 0},
		{"-1 0:00:00", Time::TOY_DAYS_AND_CLOCK, -1000000, 0},
		// no wrap-around at 2^32 s: 50000 days are 4.32e9 s
		{"50000 0:00:00", Time::TOY_DAYS_AND_CLOCK, 0, 4.32e9},
		{"4294967295 4294967295:4294967295:4294967295", Time::TOY_DAYS_AND_CLOCK, 0,
		 4294967295.0 * (86400 + 3600 + 60 + 1)},
		{"4294967296 0:00:00", Time::TOY_DAYS_AND_CLOCK, -1000000, 0},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		Time t = Time::fromTOY(r.text, r.format);
		EXPECT_EQ(t.m_year, r.year);
		EXPECT_DOUBLE_EQ(t.m_seconds, r.seconds);
	}
	// the unit forms read their own texts back to the whole second
	const Time::TOYFormat forms[] = {Time::TOY_UNITS, Time::TOY_UNITS_WITH_YEARS};
	for (Time::TOYFormat f : forms) {
		Time t(0, 40000123.75);
		// The unit texts hold whole seconds only, so 40000123.75 reads back as 40000123.
		EXPECT_EQ(Time::fromTOY(t.toTOYFormat(f), f).m_seconds, 40000123);
	}
	// Only the two unit forms and the days-and-clock form can be read, so the word forms and
	// out-of-range values throw.
	const int bad[] = {Time::TOY_WORDS, Time::TOY_WORDS_WITH_YEARS, 5, -1};
	for (int f : bad) {
		SCOPED_TRACE(f);
		try {
			Time::fromTOY("1 day", static_cast<Time::TOYFormat>(f));
			ADD_FAILURE() << "no exception";
		}
		catch (ARX::Exception& ex) {
			EXPECT_STREQ(ex.what(), "TOY format not implemented.");
			EXPECT_EQ(ex.location(), "[Time::fromTOY]");
		}
	}
}

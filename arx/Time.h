#ifndef ARX_TimeH
#define ARX_TimeH

#include <string>

// the calendar constants SECONDS_PER_DAY, SECONDS_PER_YEAR, SECONDS_PER_MONTH, MONTH_NAMES
#include "arx/Constants.h"

namespace ARX {

/// A point in time (or a span of time) on a calendar whose years all have
/// 365 days: a year and the seconds since 1 January, 00:00:00 of that year.
/// No leap years, time zones or daylight saving. Months and days are
/// 0-based indexes; only the texts count from 1.
///
/// Every setter keeps the time representable: the seconds are finite and,
/// counted as whole years on top of the year, stay within the range of the
/// year. Anything else becomes the invalid time or an exception, so the
/// decompositions never meet a value they cannot convert.
class Time {
public:
	/// Forms of the time-of-year text.
	enum TOYFormat : int {
		TOY_WORDS,            ///< '   1 day ,  1 hour , ...' (milliseconds below one second)
		TOY_WORDS_WITH_YEARS, ///< as TOY_WORDS with years first
		TOY_UNITS,            ///< '   1 d   1 h   1 min   1 s'
		TOY_UNITS_WITH_YEARS, ///< as TOY_UNITS with years ("a") first
		TOY_DAYS_AND_CLOCK    ///< '  1 d 01:01:01'
	};

	/// The year that marks an invalid time.
	static constexpr int INVALID_YEAR = -1000000;

	/// The invalid time.
	Time() = default;
	/// Negative seconds borrow whole years (-1 s in 2000 is 31535999 s in
	/// 1999); seconds of a year or more are kept. Non-finite seconds or a
	/// year out of range give the invalid time.
	Time(int year, double seconds);
	/// Time of day in year 0; the invalid time when a value is out of range.
	Time(unsigned int hour, unsigned int minute, unsigned int second);
	/// Date and seconds of the day; the invalid time when the setter rejects them.
	Time(int year, unsigned int month, unsigned int day, double seconds);

	/// Year 0 and the given seconds (>= 0).
	void set(double seconds);
	/// Year and seconds (>= 0), stored without normalisation.
	void set(int year, double seconds);
	/// Time of day in year 0; out-of-range values make the time invalid
	/// (the seconds keep their value) without throwing.
	void set(unsigned int hour, unsigned int minute, unsigned int second);
	/// Year, month index (0-11), day index (0-31, not checked against the
	/// month) and seconds of that day (< 86400). All arguments are checked
	/// before anything changes.
	void set(int year, unsigned int month, unsigned int day, double seconds);

	/// False only for the invalid year marker.
	bool isValid() const { return m_year != INVALID_YEAR; }

	/// Adds seconds; a negative sum borrows whole years. No upward carry.
	Time& operator+=(double seconds);
	/// The span from `other` to this time, in whole years and seconds; the
	/// invalid time when `other` lies later.
	Time& operator-=(const Time& other);
	/// Signed seconds from this time to `other`.
	double secondsUntil(const Time& other) const;

	/// Year, month index, day index and seconds of the day (fraction kept).
	void decomposeDate(int& year, unsigned int& month, unsigned int& day, double& seconds) const;
	/// Whole days, hours, minutes and seconds of the time of year.
	void decomposeTOY(unsigned int& day, unsigned int& hour, unsigned int& minute,
	                  unsigned int& second) const;
	/// Hour of the day.
	unsigned int hour() const;
	/// Minute of the hour.
	unsigned int minute() const;
	/// Whole second of the minute.
	unsigned int seconds() const;

	/// ' 1 Feb 2000   0:00:00'
	std::string toFullDateFormat() const;
	/// '01.02.2000  0:00:00' (year in at least 4 digits)
	std::string toDateTimeFormat() const;
	/// '01.02.05  0:00:00' (year in at least 2 digits)
	std::string toShortDateFormat() const;
	/// '02/01/2000  0:00:00'
	std::string toShortDateFormatUS() const;
	/// Reads the date-time and the short form; the invalid time on failure.
	static Time fromDateTimeFormat(const std::string& text);
	/// Reads the full form; the invalid time on failure.
	static Time fromFullDateFormat(const std::string& text);

	/// Time-of-year text of the given form.
	std::string toTOYFormat(TOYFormat format) const;
	/// Reads the forms TOY_UNITS, TOY_UNITS_WITH_YEARS and TOY_DAYS_AND_CLOCK
	/// into year 0; the invalid time when the text cannot be read.
	static Time fromTOY(const std::string& text, TOYFormat format);

	/// Current local date and time formatted by strftime (default: the date
	/// form of RFC 2822); empty when the result exceeds 79 characters.
	static std::string dateRFC2822(const std::string& format = std::string());

	/// Eight-character clock text of the time of day, ' 9:05:00'.
	std::string toHourFormat() const;

	/// Duration in the largest fitting unit: ' 1.500 min'.
	static std::string format_time_difference(double seconds);
	/// Duration converted into the named time unit: ' 1.500 min', '90.000 s   '.
	static std::string format_time_difference(double seconds, const std::string& unit, bool);
	/// "a", "d", "h", "min", "s" or "ms" for a duration in seconds.
	static const char* suitableTimeUnit(double seconds);
	/// "a/s", "d/s", "h/s", "min/s" or "s/s" for simulated seconds per second.
	static const char* suitableSpeedUnit(double seconds);

	/// The year; INVALID_YEAR marks an invalid time.
	int m_year = INVALID_YEAR;
	/// Seconds since the start of m_year [s].
	double m_seconds = 0;

private:
	/// Whole seconds of the time of year: negative seconds borrow whole
	/// years first, the fraction is dropped.
	long long wholeSeconds() const;
	void makeInvalid();
};

} // namespace ARX

#endif // ARX_TimeH

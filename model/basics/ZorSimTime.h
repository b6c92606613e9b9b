#ifndef ZORIVAN_ZorSimTimeH
#define ZORIVAN_ZorSimTimeH

#include <string>

namespace ZORIVAN {

/// A point of simulated time: a year and the seconds since its start, in the
/// model's calendar of 365-day years without leap days.
class ZorSimTime {
public:
	ZorSimTime() = default;
	/// Year and seconds since the start of that year (>= 0, may exceed a year).
	ZorSimTime(int year, double seconds) : m_year(year), m_seconds(seconds) {}

	/// Sets the time from a calendar date; month and day are counted from 0,
	/// seconds are those of the day. Only the month is checked (a day beyond
	/// the month's end lands in a later month); month > 11 throws
	/// std::out_of_range and changes nothing.
	void set(unsigned int year, unsigned int month, unsigned int day, unsigned int seconds);

	/// Splits the time into year, month and day (counted from 0) and whole
	/// seconds of the day; whole years in the seconds are carried into the year.
	void decompose(unsigned int& year, unsigned int& month, unsigned int& day, unsigned int& seconds) const;

	/// ' 3 Mar 2000  12:00:00'
	std::string fullString() const;
	/// '03.03.00 12:00:00'
	std::string shortString() const;

	/// The year.
	int m_year = 0;
	/// Seconds since the start of m_year [s].
	double m_seconds = 0;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorSimTimeH

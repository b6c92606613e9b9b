/*
 * Converts between a calendar date and the year-plus-seconds form, using the month lengths in
 * SECONDS_PER_MONTH, and formats the result through ARX::Time.
 */
#include "model/basics/ZorSimTime.h"

#include <cstdint>
#include <stdexcept>

#include "arx/Time.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

void ZorSimTime::set(unsigned int year, unsigned int month, unsigned int day, unsigned int seconds) {
	if (month > 11)
		throw std::out_of_range("[ZorSimTime::set]  Month out of range!");
	// 64 bits: a day index above 49710 would wrap a 32-bit sum.
	std::uint64_t sum = 0;
	// Adds up the seconds of all full months before the given one; for month 2, those are the
	// first two months.
	for (unsigned int m = 0; m < month; ++m)
		sum += SECONDS_PER_MONTH[m];
	sum += static_cast<std::uint64_t>(day) * SECONDS_PER_DAY + seconds;
	m_year = static_cast<int>(year);
	m_seconds = static_cast<double>(sum);
}

void ZorSimTime::decompose(unsigned int& year, unsigned int& month, unsigned int& day,
						   unsigned int& seconds) const {
	year = static_cast<unsigned int>(m_year);
	double s = m_seconds;
	// Whole years in the seconds are carried into the year first, so a set call with a day past
	// the year's end still decomposes into a valid date.
	while (s >= SECONDS_PER_YEAR) {
		s -= SECONDS_PER_YEAR;
		++year;
	}
	month = 0;
	// The loop stops at month 11, so whatever remains after the eleventh month stays in the last
	// one.
	while (month < 11 && s >= SECONDS_PER_MONTH[month]) {
		s -= SECONDS_PER_MONTH[month];
		++month;
	}
	// day is the number of whole days in the remainder; seconds keeps the rest, truncated to whole
	// seconds.
	day = static_cast<unsigned int>(s / SECONDS_PER_DAY);
	seconds = static_cast<unsigned int>(s - static_cast<double>(day) * SECONDS_PER_DAY);
}

std::string ZorSimTime::fullString() const {
	unsigned int year, month, day, seconds;
	decompose(year, month, day, seconds);
	return ARX::Time(static_cast<int>(year), month, day, seconds).toFullDateFormat();
}

std::string ZorSimTime::shortString() const {
	unsigned int year, month, day, seconds;
	decompose(year, month, day, seconds);
	return ARX::Time(static_cast<int>(year), month, day, seconds).toShortDateFormat();
}

} // namespace ZORIVAN

/*
 * Implements a time on a 365-day calendar, stored as a year plus the seconds since that year's
 * start. Constructors and setters check input with representable() and either throw Exception or
 * leave INVALID_YEAR. Arithmetic rebuilds values through the (year, seconds) constructor. The
 * decompositions normalise m_seconds back into years, months, days and a clock for the text forms:
 * wholeSeconds feeds the clock accessors and time-of-year texts, and decomposeDate feeds the date
 * texts through DateParts. Parsers read texts through a classic-locale stream and return the
 * default, invalid Time when a field cannot be read.
 */
#include "arx/Time.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/StringUtils.h"
#include "arx/Unit.h"
#include "arx/UnitList.h"

namespace ARX {

namespace {

// As a double, products with long long year counts below are computed in floating point.
const double YEAR = SECONDS_PER_YEAR;

/// True when the seconds are finite and, counted as whole years on top of
/// the year, keep the year within the range of an int. The test is done in
/// floating point so that no conversion can overflow.
bool representable(double year, double seconds) {
	if (!std::isfinite(seconds))
		return false;
	// Example: year 2000 with 2.5 years of seconds gives 2002, which is tested against the int
	// range.
	double y = year + std::floor(seconds / YEAR);
	return y >= std::numeric_limits<int>::min() && y <= std::numeric_limits<int>::max();
}

/// Number of whole years to add to negative seconds so that they are no
/// longer negative (the smallest such count).
long long yearsToBorrow(double seconds) {
	// Example: -1 s gives ceil(1 / YEAR) = 1, and -1 + YEAR is not negative, so one year is
	// borrowed; -YEAR also gives 1, since -YEAR + 0 * YEAR is still negative.
	long long n = static_cast<long long>(std::ceil(-seconds / YEAR));
	// the division may round across a year boundary
	if (seconds + n * YEAR < 0)
		++n;
	else if (n > 0 && seconds + (n - 1) * YEAR >= 0)
		--n;
	return n;
}

std::string twoDigits(long long v) { return pad_left(std::to_string(v), 2, '0'); }

} // namespace

// *** Construction and setters ***

Time::Time(int year, double seconds) {
	// The check also covers the borrowed year, because floor(seconds / YEAR) equals minus the
	// count yearsToBorrow returns.
	if (!representable(year, seconds))
		return; // invalid time
	m_year = year;
	m_seconds = seconds;
	if (seconds < 0) {
		long long n = yearsToBorrow(seconds);
		m_year = static_cast<int>(year - n);
		m_seconds = seconds + n * YEAR;
	}
}

Time::Time(unsigned int hour, unsigned int minute, unsigned int second) { set(hour, minute, second); }

Time::Time(int year, unsigned int month, unsigned int day, double seconds) {
	try {
		set(year, month, day, seconds);
	}
	catch (Exception&) {
		// The setter checks everything before it writes, so the fields are untouched here; this
		// makes the invalid state explicit.
		makeInvalid();
	}
}

void Time::set(double seconds) {
	if (seconds < 0)
		throw Exception("Seconds cannot be negative.", "[Time::set(double seconds)]");
	if (!representable(0, seconds))
		throw Exception("Invalid seconds", "[Time::set(double seconds)]");
	m_year = 0;
	m_seconds = seconds;
}

void Time::set(int year, double seconds) {
	if (seconds < 0)
		throw Exception("Seconds cannot be negative.", "[Time::set(int year, double sec)]");
	if (!representable(year, seconds))
		throw Exception("Invalid seconds", "[Time::set(int year, double sec)]");
	m_year = year;
	m_seconds = seconds;
}

void Time::set(unsigned int hour, unsigned int minute, unsigned int second) {
	if (hour > 23 || minute > 59 || second > 59) {
		m_year = INVALID_YEAR;
		return;
	}
	m_year = 0;
	// Computed in double, so the largest value, 86399, needs no unsigned arithmetic.
	m_seconds = hour * 3600.0 + minute * 60.0 + second;
}

void Time::set(int year, unsigned int month, unsigned int day, double seconds) {
	if (month > 11)
		throw Exception("Invalid month", "[Time::set]");
	if (day > 31)
		throw Exception("Invalid day", "[Time::set]");
	// negative seconds of the day are accepted; NaN and infinities are not
	if (!(seconds < SECONDS_PER_DAY) || !std::isfinite(seconds))
		throw Exception("Invalid seconds", "[Time::set]");
	double s = seconds;
	for (unsigned int i = 0; i < month; ++i)
		s += SECONDS_PER_MONTH[i];
	// A negative sum is stored as it is; wholeSeconds and decomposeDate borrow years when they
	// read it.
	s += day * static_cast<double>(SECONDS_PER_DAY);
	if (!representable(year, s))
		throw Exception("Invalid seconds", "[Time::set]");
	m_year = year;
	m_seconds = s;
}

void Time::makeInvalid() {
	m_year = INVALID_YEAR;
	m_seconds = 0;
}

// *** Arithmetic ***

Time& Time::operator+=(double seconds) {
	*this = Time(m_year, m_seconds + seconds);
	// The constructor has already replaced this value: a non-finite or out-of-range sum gives the
	// invalid time, and a negative sum borrows years.
	return *this;
}

Time& Time::operator-=(const Time& other) {
	// bring both to the other's year; the year difference cannot overflow in 64 bits
	double x = m_seconds + (static_cast<long long>(m_year) - other.m_year) * YEAR - other.m_seconds;
	// Written as !(x >= 0) so that NaN is rejected along with negative spans.
	if (!(x >= 0) || !std::isfinite(x)) {
		makeInvalid();
		return *this;
	}
	// a span of exactly one year stays 0 years and 31536000 s
	double years = 0;
	// Example: x = 2.5 years gives ceil(2.5) - 1 = 2 years and half a year of seconds; x = exactly
	// 2 years gives 1 year and a full year of seconds.
	if (x > YEAR) {
		years = std::ceil(x / YEAR) - 1;
		x -= years * YEAR;
		// These corrections undo rounding in x / YEAR, which could leave more than a year or
		// nothing at all.
		if (x > YEAR) {
			x -= YEAR;
			years += 1;
		}
		else if (x <= 0) {
			x += YEAR;
			years -= 1;
		}
	}
	// The year count is checked as a double before the cast, so no conversion can overflow.
	if (years > std::numeric_limits<int>::max()) {
		makeInvalid();
		return *this;
	}
	m_year = static_cast<int>(years);
	m_seconds = x;
	return *this;
}

double Time::secondsUntil(const Time& other) const {
	// The year difference is formed in 64 bits and then scaled in double, so distant years do not
	// overflow an int.
	return (static_cast<long long>(other.m_year) - m_year) * YEAR + (other.m_seconds - m_seconds);
}

// *** Decompositions ***

long long Time::wholeSeconds() const {
	double x = m_seconds;
	if (!std::isfinite(x))
		return 0;
	if (x < 0) {
		// Example: -1 s gives fmod(-1, YEAR) + YEAR = 31535999; exactly -YEAR gives -0 + YEAR =
		// YEAR, which the next test turns into 0.
		x = std::fmod(x, YEAR) + YEAR;
		if (x >= YEAR)
			x = 0;
	}
	// far beyond any representable time; only reachable by writing the fields directly
	const double limit = 4e18;
	if (x > limit)
		x = limit;
	return static_cast<long long>(x);
}

void Time::decomposeDate(int& year, unsigned int& month, unsigned int& day, double& seconds) const {
	long long y = m_year;
	double x = std::isfinite(m_seconds) ? m_seconds : 0;
	// Seconds of a year or more are folded into whole years; the adjustments below absorb rounding
	// in floor(x / YEAR).
	if (x >= YEAR) {
		double n = std::floor(x / YEAR);
		x -= n * YEAR;
		if (x >= YEAR) {
			x -= YEAR;
			n += 1;
		}
		else if (x < 0) {
			x += YEAR;
			n -= 1;
		}
		const double lim = 4e9; // clamps only times written directly into the fields
		y += static_cast<long long>(std::min(n, lim));
	}
	else if (x < 0) {
		long long n = yearsToBorrow(x);
		x += n * YEAR;
		y -= n;
	}
	if (y > std::numeric_limits<int>::max())
		y = std::numeric_limits<int>::max();
	if (y < std::numeric_limits<int>::min())
		y = std::numeric_limits<int>::min();
	year = static_cast<int>(y);
	month = 0;
	// Only the first 11 months are subtracted, so December takes whatever remains.
	for (unsigned int i = 0; i < 11; ++i) {
		if (x < SECONDS_PER_MONTH[i])
			break;
		x -= SECONDS_PER_MONTH[i];
		month = i + 1;
	}
	// The day comes from the whole seconds, while the fraction stays in the seconds of the day.
	day = static_cast<unsigned int>(static_cast<long long>(x) / SECONDS_PER_DAY);
	seconds = x - day * static_cast<double>(SECONDS_PER_DAY);
}

void Time::decomposeTOY(unsigned int& day, unsigned int& hour, unsigned int& minute,
                        unsigned int& second) const {
	long long t = wholeSeconds();
	long long d = t / SECONDS_PER_DAY;
	// Days are not reduced to a year, so a time of several years gives a day count above 365,
	// capped at the largest unsigned value.
	day = d > std::numeric_limits<unsigned int>::max() ? std::numeric_limits<unsigned int>::max()
	                                                   : static_cast<unsigned int>(d);
	hour = static_cast<unsigned int>((t % SECONDS_PER_DAY) / 3600);
	minute = static_cast<unsigned int>((t % 3600) / 60);
	second = static_cast<unsigned int>(t % 60);
}

unsigned int Time::hour() const {
	return static_cast<unsigned int>((wholeSeconds() % SECONDS_PER_DAY) / 3600);
}

unsigned int Time::minute() const {
	return static_cast<unsigned int>((wholeSeconds() % SECONDS_PER_DAY) / 60 % 60);
}

unsigned int Time::seconds() const { return static_cast<unsigned int>(wholeSeconds() % 60); }

// *** Date and clock texts ***

std::string Time::toHourFormat() const {
	// The modulo drops the days, leaving only the time of day.
	long long t = wholeSeconds() % SECONDS_PER_DAY;
	unsigned int h = static_cast<unsigned int>(t / 3600);
	unsigned int m = static_cast<unsigned int>(t / 60 % 60);
	unsigned int s = static_cast<unsigned int>(t % 60);
	return pad_left(std::to_string(h), 2) + ":" + twoDigits(m) + ":" + twoDigits(s);
}

namespace {

/// The calendar parts of a time and the clock text of its seconds of the day.
struct DateParts {
	// The fields are written directly so that toHourFormat formats the seconds of the day, which
	// decomposeDate leaves between 0 and 86400.
	explicit DateParts(const Time& t) {
		double secondsOfDay;
		t.decomposeDate(year, month, day, secondsOfDay);
		Time clockTime;
		clockTime.m_year = 0;
		clockTime.m_seconds = secondsOfDay;
		clock = clockTime.toHourFormat();
	}
	int year;
	unsigned int month;
	unsigned int day;
	std::string clock;
};

} // namespace

std::string Time::toFullDateFormat() const {
	DateParts p(*this);
	// Day and month are 0-based indexes, hence the + 1.
	return pad_left(std::to_string(p.day + 1), 2) + " " + MONTH_NAMES[p.month] + " " +
	       std::to_string(p.year) + "  " + p.clock;
}

std::string Time::toDateTimeFormat() const {
	DateParts p(*this);
	return twoDigits(p.day + 1) + "." + twoDigits(p.month + 1) + "." +
	       pad_left(std::to_string(p.year), 4, '0') + " " + p.clock;
}

std::string Time::toShortDateFormat() const {
	DateParts p(*this);
	// The year is only padded, never cut: year 5 gives '05' and year 2005 stays '2005'.
	return twoDigits(p.day + 1) + "." + twoDigits(p.month + 1) + "." +
	       pad_left(std::to_string(p.year), 2, '0') + " " + p.clock;
}

std::string Time::toShortDateFormatUS() const {
	DateParts p(*this);
	return twoDigits(p.month + 1) + "/" + twoDigits(p.day + 1) + "/" +
	       pad_left(std::to_string(p.year), 2, '0') + " " + p.clock;
}

namespace {

std::string replaceChars(std::string text, const std::string& chars) {
	for (char& c : text)
		if (chars.find(c) != std::string::npos)
			c = ' ';
	return text;
}

/// Date and clock fields read from text; the time they describe, or the
/// invalid time when one is out of range. All sums in 64 bits.
Time timeFromFields(long long year, long long month, long long day, long long hour, long long minute,
                    long long second) {
	// Clock fields are not checked one by one. Their sum goes to the setter, which rejects 86400
	// or more, so '24:00:00' is invalid while '23:59:59' gives 86399.
	if (month < 1 || month > 12 || day < 1 || day > 32)
		return Time();
	long long secondsOfDay = hour * 3600 + minute * 60 + second;
	return Time(static_cast<int>(year), static_cast<unsigned int>(month - 1),
	            static_cast<unsigned int>(day - 1), static_cast<double>(secondsOfDay));
}

} // namespace

Time Time::fromDateTimeFormat(const std::string& text) {
	// With ':' and '.' turned into blanks, '01.02.2000  0:00:00' reads as six integers in the
	// order day, month, year, hour, minute, second.
	std::istringstream in(replaceChars(text, ":."));
	in.imbue(std::locale::classic());
	int day, month, year, hour, minute, second;
	if (!(in >> day >> month >> year >> hour >> minute >> second))
		return Time();
	return timeFromFields(year, month, day, hour, minute, second);
}

Time Time::fromFullDateFormat(const std::string& text) {
	std::istringstream in(replaceChars(text, ":"));
	in.imbue(std::locale::classic());
	int day, year, hour, minute, second;
	std::string monthName;
	if (!(in >> day >> monthName >> year >> hour >> minute >> second))
		return Time();
	// Month names match without regard to case; i + 1 because timeFromFields expects months 1 to
	// 12.
	for (int i = 0; i < 12; ++i)
		if (string_nocase_compare(monthName, MONTH_NAMES[i]))
			return timeFromFields(year, i + 1, day, hour, minute, second);
	return Time();
}

// *** Time-of-year texts ***

std::string Time::toTOYFormat(TOYFormat format) const {
	long long t = wholeSeconds();
	std::string text;
	if (format == TOY_DAYS_AND_CLOCK) {
		// Days are not capped, so seconds of more than a year show more than 365 days.
		long long rest = t % SECONDS_PER_DAY;
		return pad_left(std::to_string(t / SECONDS_PER_DAY), 3) + " d " + twoDigits(rest / 3600) + ":" +
		       twoDigits(rest / 60 % 60) + ":" + twoDigits(rest % 60);
	}
	struct Field {
		long long length; // [s]
		int width;
		const char* unit;
		const char* separator;
	};
	// Entry 0, the years, is only used by the _WITH_YEARS forms; the others start at days.
	const Field wordFields[] = {{SECONDS_PER_YEAR, 4, " year", ""},
	                            {SECONDS_PER_DAY, 4, " day", ""},
	                            {3600, 2, " hour", ", "},
	                            {60, 2, " minute", ", "},
	                            {1, 2, " second", " and "}};
	const Field unitFields[] = {{SECONDS_PER_YEAR, 4, " a", ""},
	                            {SECONDS_PER_DAY, 4, " d", ""},
	                            {3600, 2, " h", "  "},
	                            {60, 2, " min", "  "},
	                            {1, 2, " s", "  "}};
	const Field* fields = nullptr;
	bool words = false;
	switch (format) {
	case TOY_WORDS:
	case TOY_WORDS_WITH_YEARS:
		fields = wordFields;
		words = true;
		break;
	case TOY_UNITS:
	case TOY_UNITS_WITH_YEARS:
		fields = unitFields;
		break;
	default:
		throw Exception("Unsupported format flag.", "[Time::toTOYFormat]");
	}
	const bool withYears = (format == TOY_WORDS_WITH_YEARS || format == TOY_UNITS_WITH_YEARS);
	// a duration below one second is written in milliseconds
	if (format == TOY_WORDS && t == 0 && m_seconds > 0) {
		// The milliseconds are truncated, not rounded.
		long long ms = static_cast<long long>(m_seconds * 1000);
		return pad_left(std::to_string(ms), 3) + " milli-second" + (ms == 1 ? " " : "s");
	}
	// Zero fields are skipped, and a separator is only written between written fields. Example:
	// TOY_WORDS and 7205 s give ' 2 hours and  5 seconds'; a time of 0 in a unit form gives an
	// empty text.
	for (int i = withYears ? 0 : 1; i < 5; ++i) {
		long long n = t / fields[i].length;
		t %= fields[i].length;
		if (n == 0)
			continue;
		if (!text.empty())
			text += fields[i].separator;
		text += pad_left(std::to_string(n), fields[i].width) + fields[i].unit;
		if (words)
			text += (n == 1 ? " " : "s");
	}
	return text;
}

Time Time::fromTOY(const std::string& text, TOYFormat format) {
	if (format != TOY_UNITS && format != TOY_UNITS_WITH_YEARS && format != TOY_DAYS_AND_CLOCK)
		throw Exception("TOY format not implemented.", "[Time::fromTOY]");
	std::string copy = replaceChars(text, ":");
	// separate numbers from unit letters written right behind them ('2d' -> '2 d')
	std::string spaced;
	// Only 'm' followed by 'in' counts as a unit letter, so 'min' is split off while 'm' alone is
	// not.
	for (std::size_t i = 0; i < copy.size(); ++i) {
		char c = copy[i];
		bool unitLetter = (c == 'd' || c == 'h' || c == 'a' || c == 's' ||
		                   (c == 'm' && i + 2 < copy.size() && copy[i + 1] == 'i' && copy[i + 2] == 'n'));
		if (unitLetter && !spaced.empty() && spaced.back() != ' ')
			spaced += ' ';
		spaced += (c == '\t' ? ' ' : c);
	}
	std::istringstream in(spaced);
	in.imbue(std::locale::classic());
	if (format == TOY_DAYS_AND_CLOCK) {
		// fields are unsigned 32-bit numbers; a sign or an oversized number is unreadable
		long long fields[4];
		for (long long& f : fields) {
			if (!(in >> f) || f < 0 || f > std::numeric_limits<unsigned int>::max())
				return Time();
		}
		// Each field is at most 4294967295, so the days times 86400 stay near 3.7e14, well within
		// 64 bits.
		long long sum = fields[0] * SECONDS_PER_DAY + fields[1] * 3600 + fields[3] + fields[2] * 60;
		return Time(0, static_cast<double>(sum));
	}
	double sum = 0;
	double value;
	std::string unit;
	// Each value-unit pair is converted to seconds and added up; reading stops at the first pair
	// that cannot be read, and an unknown unit makes the whole text invalid.
	while (in >> value >> unit) {
		try {
			UnitList::instance().convert(Unit(unit), Unit("s"), value);
		}
		catch (Exception&) {
			return Time();
		}
		sum += value;
	}
	return Time(0, sum);
}

std::string Time::dateRFC2822(const std::string& format) {
	std::time_t now = std::time(nullptr);
	std::tm local;
	// localtime_r fills the caller's struct instead of a shared one.
	if (localtime_r(&now, &local) == nullptr)
		throw Exception("Time is out of range, error calling std::localtime().", "[Time::dateRFC2822]");
	char buffer[80];
	// Binding the temporary default to a const reference keeps it alive for the rest of the
	// function.
	const std::string& f = format.empty() ? std::string("%a, %d %b %Y %H:%M:%S %z") : format;
	// strftime returns 0 when the result, with its terminator, does not fit the 80 bytes.
	std::size_t n = std::strftime(buffer, sizeof(buffer), f.c_str(), &local);
	if (n == 0)
		return std::string();
	return std::string(buffer, n);
}

// *** Durations ***

namespace {

std::string fixed3(double value) {
	std::ostringstream out;
	out.imbue(std::locale::classic());
	// Example: 1.5 gives ' 1.500', six characters wide.
	out << std::fixed << std::setprecision(3) << std::setw(6) << value;
	return out.str();
}

} // namespace

// Example: 90 s is not below 60 but is below 3600, so it is written as 1.5 min, ' 1.500 min';
// negative values take the seconds branch.
std::string Time::format_time_difference(double seconds) {
	if (seconds < 60)
		return fixed3(seconds) + " s";
	if (seconds < 3600)
		return fixed3(seconds / 60) + " min";
	if (seconds < SECONDS_PER_DAY)
		return fixed3(seconds / 3600) + " h";
	if (seconds < SECONDS_PER_YEAR)
		return fixed3(seconds / SECONDS_PER_DAY) + " d";
	return fixed3(seconds / SECONDS_PER_YEAR) + " a";
}

std::string Time::format_time_difference(double seconds, const std::string& unit, bool) {
	double value = seconds;
	UnitList::instance().convert(Unit("s"), Unit(unit), value);
	std::string text = fixed3(value) + " " + unit;
	// Units of one or two characters are padded to four so that columns line up; longer units are
	// left as they are.
	if (unit.size() <= 2)
		text += std::string(4 - unit.size(), ' ');
	return text;
}

const char* Time::suitableTimeUnit(double seconds) {
	// The limits are 180 days, 12 hours, 30 minutes, 3 minutes and 1 second; each comparison is
	// strict, so exactly 180 s gives 's'.
	if (seconds > 15552000)
		return "a";
	if (seconds > 43200)
		return "d";
	if (seconds > 1800)
		return "h";
	if (seconds > 180)
		return "min";
	if (seconds > 1)
		return "s";
	return "ms";
}

const char* Time::suitableSpeedUnit(double seconds) {
	if (seconds > 15552000)
		return "a/s";
	if (seconds > 43200)
		return "d/s";
	if (seconds > 1800)
		return "h/s";
	if (seconds > 180)
		return "min/s";
	// One simulated second per second or less also gives 's/s'.
	return "s/s";
}

} // namespace ARX

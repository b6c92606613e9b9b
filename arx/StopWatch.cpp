/*
 * Measures elapsed time from an exchangeable clock function. The constructor and start() record a
 * start stamp and stop() a stop stamp, all kept with the clock in a Stamps record owned by
 * m_stamps. difference() measures up to the stop stamp, or up to a fresh reading while running.
 * intervalCompleted() and the diff_str overloads build on that result.
 */
#include "arx/StopWatch.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include <sys/time.h>

namespace ARX {

struct StopWatch::Stamps {
	Clock clock;
	TimeStamp start{0, 0};
	TimeStamp stop{0, 0};
	bool running = true;
};

StopWatch::TimeStamp StopWatch::systemClock() {
	timeval tv;
	gettimeofday(&tv, nullptr);
	return TimeStamp{static_cast<std::int64_t>(tv.tv_sec), static_cast<std::int64_t>(tv.tv_usec)};
}

StopWatch::StopWatch() : StopWatch(Clock(&StopWatch::systemClock)) {}

StopWatch::StopWatch(Clock clock) : m_stamps(new Stamps) {
	m_stamps->clock = std::move(clock);
	m_stamps->start = m_stamps->clock();
}

StopWatch::~StopWatch() = default;

void StopWatch::start() {
	m_stamps->start = m_stamps->clock();
	m_stamps->running = true;
	m_lastIntervalEnd = 0;
}

double StopWatch::stop() {
	m_stamps->stop = m_stamps->clock();
	m_stamps->running = false;
	return difference();
}

double StopWatch::difference() const {
	const TimeStamp later = m_stamps->running ? m_stamps->clock() : m_stamps->stop;
	// Seconds and microseconds are combined in 64-bit integers before the single division. For
	// start {10 s, 900000 us} and later {12 s, 100000 us} this is 2000000 + 100000 - 900000 =
	// 1200000 us, returned as 1200 ms.
	const std::int64_t us = (later.seconds - m_stamps->start.seconds) * 1000000 + later.microseconds -
	                        m_stamps->start.microseconds;
	return static_cast<double>(us) / 1000;
}

bool StopWatch::intervalCompleted() {
	double t = difference() / 1000;
	// The end moves by one interval per true result only. With a 15 s interval and 40 s passed
	// without calls, two calls in a row return true (ends 15 and 30), and the third returns false.
	if (t > m_lastIntervalEnd + m_intervalLength) {
		m_lastIntervalEnd += m_intervalLength;
		return true;
	}
	return false;
}

namespace {

/// Elapsed milliseconds as text; `width` 0 pads nothing, otherwise number and
/// unit together fill at least `width` characters.
std::string elapsedText(double ms, int longPrecision, int width) {
	std::ostringstream out;
	out.imbue(std::locale::classic());
	auto field = [&](const char* unit) {
		// The pad goes to the number alone, less the unit's length: width 12 with " s" pads the
		// number to 10 characters.
		int w = width - static_cast<int>(std::char_traits<char>::length(unit));
		if (w > 0)
			out << std::setw(w);
	};
	if (ms < 1000) {
		field(" ms");
		// through 64 bits: a clock set back by years must not overflow
		out << static_cast<long long>(ms) << " ms";
	}
	else if (ms < 60000) {
		field(" s");
		out << std::fixed << std::setprecision(3) << ms / 1000 << " s";
	}
	else if (ms < 3600000) {
		field(" min");
		out << std::fixed << std::setprecision(longPrecision) << ms / 60000 << " min";
	}
	else {
		field(" h");
		out << std::fixed << std::setprecision(longPrecision) << ms / 3600000 << " h";
	}
	return out.str();
}

} // namespace

std::string StopWatch::diff_str() const { return elapsedText(difference(), 6, 0); }

std::string StopWatch::diff_str(unsigned long width) const {
	return elapsedText(difference(), 3, static_cast<int>(width));
}

} // namespace ARX

#ifndef ARX_StopWatchH
#define ARX_StopWatchH

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ARX {

/// Measures elapsed wall-clock time, for the run time of a simulation and
/// for the pacing of progress output (intervalCompleted).
///
/// The clock is read through one function, the system wall clock with
/// microsecond resolution unless another is passed to the constructor, so
/// that tests can drive the watch without waiting.
class StopWatch {
public:
	/// A wall-clock reading: seconds since the epoch and microseconds within that second.
	struct TimeStamp {
		std::int64_t seconds;
		std::int64_t microseconds;
	};
	/// Source of wall-clock readings.
	using Clock = std::function<TimeStamp()>;

	/// The system wall clock (follows adjustments of the system time).
	static TimeStamp systemClock();

	/// Interval length 15 s; started.
	StopWatch();
	/// As above, reading time from `clock`.
	explicit StopWatch(Clock clock);
	~StopWatch();
	StopWatch(const StopWatch&) = delete;
	StopWatch& operator=(const StopWatch&) = delete;

	/// Restarts the watch and the interval bookkeeping; keeps the interval length.
	void start();
	/// Stops the watch; returns the elapsed milliseconds, which difference()
	/// then keeps returning until the next start().
	double stop();
	/// Elapsed milliseconds up to the stop, or up to now while running.
	double difference() const;

	/// Length of the progress interval [s].
	void setIntervalLength(double seconds) { m_intervalLength = seconds; }
	/// True when more than one interval has passed since the end of the
	/// last completed one; each true result moves that end by one interval.
	bool intervalCompleted();

	/// Elapsed time as '250 ms', '12.345 s', '2.500000 min', '1.250000 h'.
	std::string diff_str() const;
	/// Elapsed time with 3 decimals, number and unit filling at least `width` characters.
	std::string diff_str(unsigned long width) const;

private:
	struct Stamps;

	double m_intervalLength = 15; ///< [s]
	double m_lastIntervalEnd = 0; ///< elapsed time at the end of the last completed interval [s]
	std::unique_ptr<Stamps> m_stamps;
};

} // namespace ARX

#endif // ARX_StopWatchH

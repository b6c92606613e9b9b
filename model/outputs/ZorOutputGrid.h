#ifndef ZORIVAN_ZorOutputGridH
#define ZORIVAN_ZorOutputGridH

#include <iosfwd>
#include <string>
#include <vector>

#include "arx/Parameter.h"

class TiXmlElement;

namespace ZORIVAN {

/// When results are written: time intervals laid end to end from time 0 of
/// the simulation, each with its duration and the step between outputs.
/// Output times are the interval start plus whole steps, and every interval
/// end; a last interval of zero duration lasts until the simulation ends.
/// Result files refer to a grid by its name.
class ZorOutputGrid {
public:
	/// Empties name and intervals; the next output time becomes 0.
	void clear();

	/// Reads the keyword lines of one OUTPUT_GRID block (header excluded) and
	/// appends its intervals. Throws ARX::Exception after reporting the cause.
	void read(const std::string& block);
	/// Writes the block; nothing for a grid without name.
	void write(std::ostream& out, unsigned int indent) const;
	/// Appends an empty comment and the OutputGrid element with its intervals.
	void writeXML(TiXmlElement* parent) const;

	/// Builds the interval end times for a simulation that ends at tEnd [s]
	/// and checks the intervals. Throws ARX::Exception.
	void prepareCalculation(double tEnd);
	/// The first output time after t [s] (a time reached within a small
	/// tolerance counts as passed); stored and returned. Once the last
	/// interval end is passed, that end. Throws ARX::Exception before
	/// prepareCalculation().
	double nextOutputTime(double t);
	/// Number of output times after tStart up to tEnd [s], from the
	/// intervals alone (a real number: it may exceed every integer type).
	/// Needs prepareCalculation().
	double outputCount(double tStart, double tEnd) const;

	std::string m_name;
	/// Duration of each interval (value in s, input unit kept for writing).
	std::vector<ARX::Parameter> m_intervalDurations;
	/// Step between outputs within each interval, held like the durations.
	std::vector<ARX::Parameter> m_intervalStepSizes;
	/// The output time last returned by nextOutputTime() [s].
	double m_nextOutputTime = 0;
	/// Interval boundaries [s]: 0, then the end of each interval.
	std::vector<double> m_intervalEndTimes;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorOutputGridH

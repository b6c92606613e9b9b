#ifndef ZORIVAN_ScheduleH
#define ZORIVAN_ScheduleH

#include <string>
#include <vector>

#include "model/conditions/Interval.h"

class TiXmlElement;

namespace ZORIVAN {

/// A named list of time intervals that can be switched off as a whole. The
/// project conversion makes one schedule per distinct active time window of
/// the boundary and field conditions; schedules exist only in the XML form.
class Schedule {
public:
	/// Named "Default", enabled, without intervals.
	void clear();
	/// False when disabled or without intervals; otherwise true when t lies
	/// in one of the intervals.
	bool isActive(double t) const;
	/// True when name, enabled flag, number of intervals or any interval differ.
	bool operator!=(const Schedule& other) const;

	/// No reader of the XML form exists; nothing is read.
	void readXML(const TiXmlElement* /*element*/) {}
	/// Appends an element "Schedule" (attributes name and enabled) holding its intervals.
	void writeXML(TiXmlElement* parent) const;

	std::string m_name = "Default";
	bool m_enabled = true;
	std::vector<Interval> m_intervals;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ScheduleH

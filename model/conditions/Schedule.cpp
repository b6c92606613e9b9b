/*
 * Decides whether a schedule is active at a time, compares schedules and writes them as XML,
 * passing each interval on to Interval.
 */
#include "model/conditions/Schedule.h"

#include <tinyxml.h>

#include "arx/xml/XmlWriters.h"

namespace ZORIVAN {

void Schedule::clear() {
	m_name = "Default";
	m_enabled = true;
	m_intervals.clear();
}

bool Schedule::isActive(double t) const {
	if (!m_enabled)
		return false;
	// An empty interval list leaves the loop at once, so an enabled schedule without intervals is
	// never active.
	for (const Interval& interval : m_intervals)
		if (interval.isInInterval(t))
			return true;
	return false;
}

bool Schedule::operator!=(const Schedule& other) const {
	if (m_name != other.m_name || m_enabled != other.m_enabled ||
	    m_intervals.size() != other.m_intervals.size())
		return true;
	// Intervals compare by position, so the same intervals in another order make the schedules
	// differ.
	for (std::size_t i = 0; i < m_intervals.size(); ++i)
		if (m_intervals[i] != other.m_intervals[i])
			return true;
	return false;
}

void Schedule::writeXML(TiXmlElement* parent) const {
	TiXmlElement* schedule = ARX::XML::appendSingleAttributeElement(parent, "Schedule", "name", m_name, "");
	schedule->SetAttribute("enabled", m_enabled ? "true" : "false");
	for (const Interval& interval : m_intervals)
		interval.writeXML(schedule);
}

} // namespace ZORIVAN

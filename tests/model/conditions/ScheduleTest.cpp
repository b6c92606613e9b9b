/*
 * Tests Schedule. clear() resets the schedule to the name "Default", enabled and without
 * intervals. isActive(t) is true only while the schedule is enabled and some interval contains t.
 * != looks at the name, the enabled flag and the intervals in order, and writeXML writes the name
 * and flag as attributes and one Interval child each.
 */
#include <gtest/gtest.h>

#include <string>

#include <tinyxml.h>

#include "arx/xml/XmlPrinter.h"
#include "model/conditions/Schedule.h"

using ZORIVAN::Interval;
using ZORIVAN::Schedule;

namespace {

// Start and end are stored as raw day values, the same numbers isActive is called with.
Interval interval(double start, double end) {
	Interval i;
	i.m_para[Interval::START].name = "Start";
	i.m_para[Interval::START].value = start;
	i.m_para[Interval::START].IO_unit = ARX::Unit("d");
	i.m_para[Interval::END].name = "End";
	i.m_para[Interval::END].value = end;
	i.m_para[Interval::END].IO_unit = ARX::Unit("d");
	return i;
}

} // namespace

TEST(Schedule, ClearedScheduleIsNeverActive) {
	Schedule s;
	s.m_name = "Night";
	s.m_enabled = false;
	s.m_intervals.push_back(interval(0, 10));
	s.clear();
	EXPECT_EQ(s.m_name, "Default");
	EXPECT_TRUE(s.m_enabled);
	EXPECT_TRUE(s.m_intervals.empty());
	// Without intervals a schedule is never active, even though clear() leaves it enabled.
	for (double t : {-1.0, 0.0, 5.0, 1e9})
		EXPECT_FALSE(s.isActive(t)) << t;
}

TEST(Schedule, ActiveInAnyIntervalUnlessDisabled) {
	Schedule s;
	s.m_intervals.push_back(interval(0, 10));
	s.m_intervals.push_back(interval(20, 30));
	struct Case {
		double t;
		bool active;
	};
	// Times between two intervals and at an interval's end are inactive.
	const Case cases[] = {{-0.5, false}, {0, true},  {9.5, true},  {10, false},
	                      {15, false},   {20, true}, {29.9, true}, {30, false}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.t);
		EXPECT_EQ(s.isActive(c.t), c.active);
	}
	// Disabling overrides every interval.
	s.m_enabled = false;
	EXPECT_FALSE(s.isActive(5));
	EXPECT_FALSE(s.isActive(25));
}

TEST(Schedule, Inequality) {
	Schedule a;
	a.m_intervals.push_back(interval(0, 10));
	EXPECT_FALSE(a != a);
	Schedule b = a;
	EXPECT_FALSE(a != b);
	b.m_name = "Other";
	EXPECT_TRUE(a != b);
	b = a;
	b.m_enabled = false;
	EXPECT_TRUE(a != b);
	b = a;
	// An equal interval added a second time still makes the schedules differ, as the count is
	// compared.
	b.m_intervals.push_back(interval(0, 10));
	EXPECT_TRUE(a != b);
	b = a;
	b.m_intervals[0] = interval(0, 11);
	EXPECT_TRUE(a != b);
}

TEST(Schedule, XmlElement) {
	Schedule s;
	s.m_name = "Schedule0";
	s.m_enabled = false;
	s.m_intervals.push_back(interval(1, 3));
	TiXmlElement root("Schedules");
	s.writeXML(&root);
	EXPECT_EQ(root.FirstChild(), root.LastChild()); // no comment before it
	EXPECT_EQ(ARX::XML::printToString(root.FirstChild(), 0),
	          "<Schedule name=\"Schedule0\" enabled=\"false\">\n"
	          "\t<Interval>\n"
	          "\t\t<ARX:Parameter name=\"Start\" unit=\"d\">1</ARX:Parameter>\n"
	          "\t\t<ARX:Parameter name=\"End\" unit=\"d\">3</ARX:Parameter>\n"
	          "\t</Interval>\n"
	          "</Schedule>");

	TiXmlElement root2("Schedules");
	Schedule cleared;
	cleared.writeXML(&root2);
	// A default schedule writes only its attributes and no children.
	EXPECT_EQ(ARX::XML::printToString(root2.FirstChild(), 0),
	          "<Schedule name=\"Default\" enabled=\"true\" />");
}

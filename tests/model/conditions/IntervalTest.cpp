/*
 * Tests Interval: its START, END, DURATION and STEPSIZE parameters in m_para start empty, and
 * isInInterval tests a time against start to end or start for a duration. != compares name, value
 * and base unit of each parameter and treats NaN as different. writeXML writes only parameters
 * that carry a name.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <tinyxml.h>

#include "arx/Parameter.h"
#include "arx/xml/XmlPrinter.h"
#include "model/conditions/Interval.h"

using ZORIVAN::Interval;

namespace {

/// An interval parameter holding the number as given, with the unit beside
/// it (the conversion of old projects stores them so).
ARX::Parameter stored(const char* name, double value, const char* unit) {
	// The value is not converted to the base unit, so 3 with unit "d" stays 3; tests comparing
	// times then work in days.
	ARX::Parameter p;
	p.name = name;
	p.value = value;
	p.IO_unit = ARX::Unit(unit);
	return p;
}

} // namespace

TEST(Interval, StartedWithEmptyParameters) {
	Interval i;
	for (const ARX::Parameter& p : i.m_para) {
		EXPECT_TRUE(p.name.empty());
		EXPECT_EQ(p.value, 0);
	}
	i.m_para[Interval::START] = stored("Start", 3, "d");
	i.clear(); // nothing to reset
	i.setStartDuration(1, 2, ARX::Unit("d"));
	// After clear and setStartDuration, START still holds 3 and DURATION is still unnamed.
	EXPECT_EQ(i.m_para[Interval::START].value, 3);
	EXPECT_TRUE(i.m_para[Interval::DURATION].name.empty());
}

TEST(Interval, StartToEndOrStartForDuration) {
	Interval endOnly;
	endOnly.m_para[Interval::START] = stored("Start", 0, "d");
	endOnly.m_para[Interval::END] = stored("End", 10, "d");
	Interval withDuration;
	withDuration.m_para[Interval::START] = stored("Start", 5, "d");
	withDuration.m_para[Interval::DURATION] = stored("Duration", 2, "d");
	withDuration.m_para[Interval::END] = stored("End", 100, "d"); // ignored beside a duration
	struct Case {
		const Interval* interval;
		double t;
		bool inside;
	};
	// The start is included and the end excluded: [0, 10) for endOnly, and [5, 5 + 2) = [5, 7) for
	// withDuration. Because END = 100 is ignored beside a duration, t = 50 lies outside.
	const Case cases[] = {
	    {&endOnly, -1e-9, false},    {&endOnly, 0, true},         {&endOnly, 9.999, true},
	    {&endOnly, 10, false},       {&withDuration, 4.9, false}, {&withDuration, 5, true},
	    {&withDuration, 6.99, true}, {&withDuration, 7, false},   {&withDuration, 50, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << (c.interval == &endOnly ? "end" : "duration") << " t=" << c.t);
		EXPECT_EQ(c.interval->isInInterval(c.t), c.inside);
	}
}

TEST(Interval, Inequality) {
	Interval a;
	a.m_para[Interval::START] = stored("Start", 1, "d");
	a.m_para[Interval::END] = stored("End", 4, "d");
	Interval same = a;
	EXPECT_FALSE(a != same);

	struct Case {
		const char* what;
		Interval::para_t index;
		ARX::Parameter changed;
		bool differs;
	};
	// Two parameters are equal when name, value and base unit match, so 1 "h" and 1 "d" compare
	// equal. A parameter set to 0 differs from an empty one through its name alone.
	const Case cases[] = {
	    {"other name", Interval::START, stored("Begin", 1, "d"), true},
	    {"other value", Interval::END, stored("End", 5, "d"), true},
	    {"unit of another base unit", Interval::START, stored("Start", 1, "m"), true},
	    {"unit of the same base unit", Interval::START, stored("Start", 1, "h"), false},
	    {"NaN", Interval::END, stored("End", std::numeric_limits<double>::quiet_NaN(), "d"), true},
	    {"a parameter set that was empty", Interval::STEPSIZE, stored("StepSize", 0, "h"), true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Interval b = a;
		b.m_para[c.index] = c.changed;
		EXPECT_EQ(a != b, c.differs);
		// The comparison must give the same answer in both directions.
		EXPECT_EQ(b != a, c.differs);
	}
	// a NaN differs even from itself
	Interval nan;
	nan.m_para[Interval::START] = stored("Start", std::numeric_limits<double>::quiet_NaN(), "d");
	EXPECT_TRUE(nan != nan);
}

TEST(Interval, XmlElementHoldsStoredValuesOfSetParameters) {
	Interval i;
	i.m_para[Interval::STEPSIZE] = stored("StepSize", 1, "h");
	i.m_para[Interval::START] = stored("Start", 2.5, "d");
	i.m_para[Interval::DURATION] = stored("Duration", 30, "d");
	TiXmlElement root("Schedule");
	i.writeXML(&root);
	EXPECT_EQ(root.FirstChild(), root.LastChild()); // no comment before it
	// Parameters are written in the fixed order Start, Duration, StepSize, although StepSize was
	// set first; the unnamed END is skipped.
	EXPECT_EQ(ARX::XML::printToString(root.FirstChild(), 0),
	          "<Interval>\n"
	          "\t<ARX:Parameter name=\"Start\" unit=\"d\">2.5</ARX:Parameter>\n"
	          "\t<ARX:Parameter name=\"Duration\" unit=\"d\">30</ARX:Parameter>\n"
	          "\t<ARX:Parameter name=\"StepSize\" unit=\"h\">1</ARX:Parameter>\n"
	          "</Interval>");

	// a value read in its unit is written in the base unit, not converted back
	Interval read;
	// set converts to the base unit, so 2 d becomes 2 * 86400 = 172800 s.
	ASSERT_TRUE(read.m_para[Interval::END].set("End", "2 d"));
	TiXmlElement root2("Schedule");
	read.writeXML(&root2);
	EXPECT_EQ(ARX::XML::printToString(root2.FirstChild(), 0),
	          "<Interval>\n"
	          "\t<ARX:Parameter name=\"End\" unit=\"d\">172800</ARX:Parameter>\n"
	          "</Interval>");
}

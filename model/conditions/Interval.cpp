/*
 * Tests whether a time lies in an interval, compares intervals and writes them as XML, all on the
 * raw stored parameter values.
 */
#include "model/conditions/Interval.h"

#include <tinyxml.h>

#include "arx/xml/XmlWriters.h"

namespace ZORIVAN {

bool Interval::isInInterval(double t) const {
	const double start = m_para[START].value;
	if (t < start)
		return false;
	// A set DURATION overrides END; the upper end is exclusive, so Start 10 with Duration 5
	// accepts 14.9 but not 15.
	if (!m_para[DURATION].name.empty())
		return t < start + m_para[DURATION].value;
	return t < m_para[END].value;
}

bool Interval::operator!=(const Interval& other) const {
	for (int i = 0; i < NUM_IP; ++i) {
		const ARX::Parameter& a = m_para[i];
		const ARX::Parameter& b = other.m_para[i];
		// written as a negation so that a NaN value makes the intervals differ
		if (a.name != b.name || a.IO_unit.base_id() != b.IO_unit.base_id() || !(a.value == b.value))
			return true;
	}
	return false;
}

void Interval::writeXML(TiXmlElement* parent) const {
	TiXmlElement* interval = ARX::XML::appendSingleAttributeElement(parent, "Interval", nullptr, "", "");
	for (const ARX::Parameter& p : m_para)
		if (!p.name.empty())
			ARX::XML::appendARXParameterElement(interval, p.name, p.IO_unit.name(), p.value);
}

} // namespace ZORIVAN

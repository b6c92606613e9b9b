#include "model/outputs/ZorOutputGrid.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "arx/Unit.h"
#include "arx/xml/XmlWriters.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

namespace {

const char* const KW_INTERVAL = "INTERVAL";

/// Relative tolerance of an output time that counts as reached.
const double RELATIVE_TIME_TOLERANCE = 1e-6;

/// A time value with its unit; any unit that is no time unit is refused, so
/// that "30 m" cannot pass for 30 s.
ARX::Parameter timeParameter(double value, const std::string& unitName, const std::string& text) {
	ARX::Unit unit;
	try {
		unit = ARX::Unit(unitName);
	}
	catch (ARX::Exception& ex) {
		// a unit the table does not hold, as the ",5" that a decimal comma leaves
		refuse_value(text, KW_INTERVAL, ex.what(), "[ZorOutputGrid::read]");
	}
	if (unit.base_id() != ARX::Unit("s").base_id())
		throw invalid_parameter(text, KW_INTERVAL, "[ZorOutputGrid::read]");
	return ARX::Parameter("", value, unit);
}

} // namespace

void ZorOutputGrid::clear() { *this = ZorOutputGrid(); }

void ZorOutputGrid::read(const std::string& block) {
	const char* const FUNC_ID = "[ZorOutputGrid::read]";
	read_keyword_block(block, FUNC_ID, "Error reading output grid data!",
	                   [&](const std::string& keyword, const std::string& value) {
		                   if (keyword == KW_NAME)
			                   m_name = value;
		                   else if (keyword == KW_INTERVAL) {
			                   // number, unit, number, unit; anything after them is ignored
			                   std::istringstream values(value);
			                   values.imbue(std::locale::classic());
			                   double duration, step;
			                   std::string durationUnit, stepUnit;
			                   values >> duration >> durationUnit >> step >> stepUnit;
			                   if (values.fail())
				                   throw invalid_parameter(value, KW_INTERVAL, FUNC_ID);
			                   const ARX::Parameter durationPara = timeParameter(duration, durationUnit, value);
			                   const ARX::Parameter stepPara = timeParameter(step, stepUnit, value);
			                   m_intervalDurations.push_back(durationPara);
			                   m_intervalStepSizes.push_back(stepPara);
		                   }
		                   else
			                   warn_unknown_keyword(keyword, FUNC_ID, "[OUTPUT_GRID]");
	                   });
}

void ZorOutputGrid::write(std::ostream& out, unsigned int indent) const {
	if (m_name.empty())
		return;
	try {
		out << std::string(indent, ' ') << "[" << KW_OUTPUT_GRID << "]\n";
		write_keyword(out, indent + 2, KW_NAME) << m_name << '\n';
		const std::size_t n = std::min(m_intervalDurations.size(), m_intervalStepSizes.size());
		for (std::size_t i = 0; i < n; ++i) {
			write_keyword(out, indent + 2, KW_INTERVAL) << std::left << std::setw(15) << m_intervalDurations[i].toString(true) << std::setw(15)
			    << m_intervalStepSizes[i].toString(true) << '\n';
		}
		out << '\n';
		out.flush();
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "[ZorOutputGrid::write]", -1);
	}
}

void ZorOutputGrid::writeXML(TiXmlElement* parent) const {
	ARX::XML::addComment(parent, "");
	TiXmlElement* grid = ARX::XML::appendSingleAttributeElement(parent, "OutputGrid", "name", m_name, "");
	const std::size_t n = std::min(m_intervalDurations.size(), m_intervalStepSizes.size());
	double start = 0; // s
	for (std::size_t i = 0; i < n; ++i) {
		TiXmlElement* interval = ARX::XML::appendSingleAttributeElement(grid, "Interval", nullptr, "", "");
		// The first interval starts at 0 d, later ones at the sum of the
		// durations before them, in seconds.
		if (i == 0)
			ARX::XML::appendARXParameterElement(interval, "Start", "d", 0.0);
		else
			ARX::XML::appendARXParameterElement(interval, "Start", "s", start);
		const ARX::Parameter& duration = m_intervalDurations[i];
		const ARX::Parameter& step = m_intervalStepSizes[i];
		ARX::XML::appendARXParameterElement(interval, "Duration", duration.IO_unit.name(),
		                                    duration.get_value(duration.IO_unit));
		ARX::XML::appendARXParameterElement(interval, "StepSize", step.IO_unit.name(),
		                                    step.get_value(step.IO_unit));
		start += duration.value;
	}
}

void ZorOutputGrid::prepareCalculation(double tEnd) {
	const char* const FUNC_ID = "[ZorOutputGrid::prepareCalculation]";
	m_intervalEndTimes.assign(1, 0.0);
	if (m_intervalDurations.size() != m_intervalStepSizes.size())
		throw ARX::Exception(
			"Output duration and time step vectors mismatch in size. Error in output grid '" + m_name + "'!", FUNC_ID);
	if (m_intervalDurations.empty())
		throw ARX::Exception("Output duration not specified. Error in output grid '" + m_name + "'!", FUNC_ID);
	const std::size_t n = m_intervalDurations.size();
	for (std::size_t k = 0; k < n; ++k) {
		const double d = m_intervalDurations[k].value;
		const double s = m_intervalStepSizes[k].value;
		const bool last = k + 1 == n;
		if (d < 0)
			throw ARX::Exception("Negative interval duration in output grid '" + m_name + "'!", FUNC_ID);
		if (d == 0 && !last)
			throw ARX::Exception("Zero interval duration only allowed for last output interval in grid. "
			                     "Error in output grid '" +
			                         m_name + "'!",
			                     FUNC_ID);
		if (s < 0)
			throw ARX::Exception("Negative output step size in output grid '" + m_name + "'!", FUNC_ID);
		if (s == 0 && last)
			throw ARX::Exception("Can't have infinity time step in last interval with infinite length. "
			                     "Error in output grid '" +
			                         m_name + "'!",
			                     FUNC_ID);
		m_intervalEndTimes.push_back(m_intervalEndTimes.back() + d);
	}
	// a last interval of zero duration lasts until the end of the simulation
	if (m_intervalDurations.back().value == 0)
		m_intervalEndTimes.back() = tEnd;
}

double ZorOutputGrid::outputCount(double tStart, double tEnd) const {
	const std::vector<double>& e = m_intervalEndTimes;
	double count = 0;
	for (std::size_t i = 0; i + 1 < e.size(); ++i) {
		const double from = std::max(e[i], tStart);
		const double to = std::min(e[i + 1], tEnd);
		if (to <= from)
			continue;
		const double s = m_intervalStepSizes[i].value;
		if (s <= 0) {
			count += to == e[i + 1] ? 1 : 0; // the interval end only
			continue;
		}
		// whole steps from the interval start, and an interval end between two
		count += std::floor((to - e[i]) / s) - std::floor((from - e[i]) / s);
		if (to == e[i + 1] && std::fmod(to - e[i], s) != 0)
			++count;
	}
	return count;
}

double ZorOutputGrid::nextOutputTime(double t) {
	const std::vector<double>& e = m_intervalEndTimes;
	if (e.size() < 2)
		throw ARX::Exception("Output grid '" + m_name + "' is not prepared for the calculation!",
		                     "[ZorOutputGrid::nextOutputTime]");
	const std::size_t last = e.size() - 1;

	// Interval holding a time: the last one whose start is not after it (the
	// first one for times before 0).
	auto intervalOf = [&e, last](double time) {
		std::size_t i = last;
		while (i > 0 && e[i] > time)
			--i;
		return i;
	};
	// Outputs closer than a tenth of their spacing are never merged, so the
	// relative tolerance is capped there; late in a long run it would
	// otherwise swallow every second output of a fine grid.
	auto tolerance = [&](double time, std::size_t i) {
		double tol = RELATIVE_TIME_TOLERANCE * time;
		if (i < last) {
			const double s = m_intervalStepSizes[i].value;
			const double spacing = s > 0 ? s : e[i + 1] - e[i];
			tol = std::min(tol, spacing / 10);
		}
		return tol;
	};

	const double x = t + tolerance(t, intervalOf(t));
	if (m_nextOutputTime > x)
		return m_nextOutputTime;

	const std::size_t i = intervalOf(x);
	double next;
	if (i == last)
		next = e[last];
	else {
		const double s = m_intervalStepSizes[i].value;
		if (s == 0)
			next = e[i + 1];
		else {
			// The smallest whole number of steps after the interval start that
			// reaches x; counted, not summed, so no rounding drift builds up.
			double k = std::max(1.0, std::ceil((x - e[i]) / s));
			if (k > 1 && e[i] + (k - 1) * s >= x)
				--k;
			else if (e[i] + k * s < x)
				++k;
			next = e[i] + k * s;
			if (next > e[i + 1] + tolerance(e[i + 1], i))
				next = e[i + 1];
		}
	}
	m_nextOutputTime = next;
	return next;
}

} // namespace ZORIVAN

// Monitor file of the integrator's statistics and the progress lines of the
// time loop.

#include "solver/ZorivanCvodeSolver.h"

#include <cerrno>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/Time.h"
#include "arx/system.h"
#include "model/basics/PathUtils.h"
#include "model/basics/ZorSimTime.h"

namespace ZORIVAN_SOLVER_LIB {

namespace {

/// Progress speed is measured over the last 28.8 minutes of wall-clock time [ms].
const double SPEED_WINDOW = 1728000;
/// Wall-clock seconds between progress lines while the integrator works.
const double FEEDBACK_INTERVAL = 15;
/// Progress lines between two column headers.
const int HEADER_EVERY = 40;

/// Column titles and widths of the monitor file.
struct MonitorColumn {
	const char* title;
	int width;
};
const MonitorColumn MONITOR_COLUMNS[] = {
    {"Steps", 7},   {"             Time", 25}, {"RhsEvals", 8}, {"JacEvals", 8}, {"NNiters", 8},  {"NNfails", 8},
    {"NErrfails", 9}, {"Order", 5},            {"StepSize", 12}, {"RelTol", 10}, {"PressFieldUpdates", 7}};
const unsigned int NUM_MONITOR_COLUMNS = sizeof(MONITOR_COLUMNS) / sizeof(MONITOR_COLUMNS[0]);

void checkMonitorStream(const std::ostream& out, const ARX::Path& monitorFile, const char* location) {
	if (!out) {
		// the failed write left the system's reason
		const int error = errno;
		throw ARX::Exception(ARX::FormatString("Cannot write monitor file '%1'%2!")
		                         .arg(monitorFile.str())
		                         .arg(ARX::errno_suffix(error)),
		                     location);
	}
}

/// Text left-aligned in a field of the width.
std::string leftAligned(const std::string& text, std::size_t width) {
	return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

} // namespace

void ZorivanCvodeSolver::writeMonitorHeader() {
	if (!m_monitorStream)
		return;
	std::ostream& out = *m_monitorStream;
	errno = 0; // a failed write below leaves its own reason
	const std::time_t now = std::time(nullptr);
	out << "CVODE monitor variables, starting solver at: " << std::ctime(&now) << '\n';
	out << "Project: " << ZORIVAN::outputPathString(m_projectFile) << "\n\n";
	const bool air = (m_balanceEquationId & ID_AIR) != 0;
	const unsigned int columns = air ? NUM_MONITOR_COLUMNS : NUM_MONITOR_COLUMNS - 1;
	for (unsigned int i = 0; i < columns; ++i) {
		out << std::left << std::setw(MONITOR_COLUMNS[i].width) << MONITOR_COLUMNS[i].title;
		if (i + 1 < columns)
			out << ' ';
	}
	out << std::endl;
	checkMonitorStream(out, monitorFilePath(m_projectFile), "[ZorivanCvodeSolver::writeMonitorHeader]");
}

void ZorivanCvodeSolver::writeMonitorVariables() {
	if (!m_monitorStream || !m_cvodeMem)
		return;
	errno = 0; // a failed write below leaves its own reason
	const IntegratorInterface::Statistics s = m_cvodeMem->statistics();
	if (s.steps == 0)
		return;
	std::ostream& out = *m_monitorStream;
	out << std::right << std::setw(7) << s.steps << ' ';
	out << std::fixed << std::setprecision(10) << std::setw(25) << s.currentTime << ' ';
	out << std::left << std::setw(8) << s.rhsEvals << ' ' << std::setw(8) << s.jacEvals << ' ' << std::setw(8)
	    << s.nonlinIters << ' ' << std::setw(8) << s.nonlinConvFails << ' ' << std::setw(9) << s.errTestFails << ' '
	    << std::setw(5) << s.currentOrder << ' ';
	out << std::right;
	if (s.currentStep < 1e-5)
		out << std::scientific << std::setprecision(8);
	else
		out << std::fixed << std::setprecision(6);
	out << std::setw(12) << s.currentStep << ' ';
	out << std::scientific << std::setprecision(4) << std::setw(10) << m_relTol;
	if (m_balanceEquationId & ID_AIR)
		out << ' ' << std::left << std::setw(7) << m_airFlow.m_updateCount << ' ';
	out << std::endl;
	checkMonitorStream(out, monitorFilePath(m_projectFile), "[ZorivanCvodeSolver::writeMonitorVariables]");
}

void ZorivanCvodeSolver::writeFeedback(double t, const std::string& mark) {
	const double d = m_stopWatch.difference();
	m_meanSpeed = d > 0 ? (t - m_tStart) / d * 1000 : 0;

	// Current speed over the last SPEED_WINDOW, measured from the most recent
	// entry at least that old (else the oldest one). Older entries are never
	// needed again: the window only moves forward.
	m_feedbackHistory.push_back(std::make_pair(d, t));
	std::size_t drop = 0;
	while (drop + 2 < m_feedbackHistory.size() && d - m_feedbackHistory[drop + 1].first >= SPEED_WINDOW)
		++drop;
	m_feedbackHistory.erase(m_feedbackHistory.begin(), m_feedbackHistory.begin() + drop);
	const std::pair<double, double>& from = m_feedbackHistory.front();
	const double dd = d - from.first;
	if (dd == 0) {
		m_currentSpeed = 0;
		m_etc = -1;
	}
	else {
		m_currentSpeed = (t - from.second) * 1000 / dd;
		m_etc = m_currentSpeed < 1e-5 ? -1 : (m_tEndFeedback - t) / m_currentSpeed;
	}

	if (m_verbosity == 0)
		ARX::ARX_Message("*", ARX::MSG_PROGRESS, nullptr, -1);
	else {
		std::stringstream text;
		const int c = --m_feedbackCounter;
		if (c % 20 == 0) {
			if (c == 0) {
				m_feedbackCounter = HEADER_EVERY;
				if (!m_flags.disableHeaders)
					text << "Simtime     Simdate           Realtime    MeanSp       CurrentSp    ETC\n";
			}
			else if (c == 20 && !m_flags.disableHeaders)
				text << ZORIVAN::outputPathString(m_projectFile) << '\n';
		}
		text << leftAligned(ARX::Time::format_time_difference(t), 11) << ' '
		     << ZORIVAN::ZorSimTime(0, t + m_climateTimeOffset).shortString() << ' '
		     << leftAligned(m_stopWatch.diff_str(4), 11) << ' '
		     << leftAligned(ARX::Time::format_time_difference(m_meanSpeed) + "/s", 12) << ' '
		     << leftAligned(ARX::Time::format_time_difference(m_currentSpeed) + "/s", 12) << ' '
		     << (m_etc == -1 ? std::string("---") : ARX::Time::format_time_difference(m_etc)) << mark << '\n';
		ARX::ARX_Message(text.str(), ARX::MSG_PROGRESS, nullptr, -1);
	}
	m_nextFeedbackWallTime = m_stopWatch.difference() / 1000 + FEEDBACK_INTERVAL;
}

} // namespace ZORIVAN_SOLVER_LIB

#ifndef ZORIVAN_SOLVER_LIB_ZorOutputHistoryH
#define ZORIVAN_SOLVER_LIB_ZorOutputHistoryH

#include <vector>

namespace ZORIVAN_SOLVER_LIB {

/// What a time-mean output file needs from its previous output: when it was
/// written and the flux integrals of that moment, one per side of the file.
/// The mean over the interval is the difference of the integrals divided by
/// the elapsed time.
struct ZorOutputHistory {
	/// Simulation time of the last time-mean output [s]; -1 before the first.
	double m_lastOutputTime = -1;
	/// Values kept from the last output, one per position of the file's list.
	std::vector<double> m_values;
};

} // namespace ZORIVAN_SOLVER_LIB

#endif // ZORIVAN_SOLVER_LIB_ZorOutputHistoryH

#ifndef ZORIVAN_ZorSolverCVODESettingsH
#define ZORIVAN_ZorSolverCVODESettingsH

#include <iosfwd>
#include <string>

#include "arx/Parameter.h"

namespace ZORIVAN {

/// Settings of the time integrator (variable-order, variable-step implicit
/// method with Newton iteration): step limits, tolerances, order and step
/// count, recovery, and the switches of the solver's behaviour. Values are
/// not range-checked here: the integrator refuses illegal ones when it starts.
class ZorSolverCVODESettings {
public:
	/// Step parameters; the order is that of the keyword category.
	enum solver_para_t {
		SP_INITIAL_DT, ///< initial step [s]
		SP_MAX_DT,     ///< largest step [s]
		SP_MIN_DT,     ///< smallest step [s]
		NUM_SP
	};

	/// Sets every field to its default (steps 0.01 s, 30 min, 1e-9 s).
	void clear();
	/// Reads the CVODE_SOLVER_SETTINGS block; what it does not name keeps its
	/// value. Failures are reported and end in "Error reading CVODE solver settings!".
	void read(const std::string& data);
	/// Writes the block, its header indented by indent blanks. Never throws.
	void write(std::ostream& out, unsigned int indent) const;

	/// Step parameters, values in s; a parameter's name is its keyword.
	ARX::Parameter m_para[NUM_SP];
	double m_relTol;
	double m_absTolEnergy;
	double m_absTolMoisture;
	/// Kept for the project file; this solver uses no air tolerance.
	double m_absTolAir;
	/// Kept for the project file; this solver does not simulate salt.
	double m_absTolSalt;
	double m_absTolPollutant;
	/// Relax the tolerances and restart the integrator after a convergence failure.
	bool m_useAutoRecover;
	int m_maxOrder;
	int m_maxSteps;
	/// Write integrator monitor values to "<project>.cvode_monitors".
	bool m_useMonitorsFile;
	/// Monitor values after every internal step instead of at output times.
	bool m_useOneStepMonitors;
	/// Limit side moisture fluxes so that no element is over- or under-filled.
	bool m_preventOverfilling;
	/// Fail on element states outside the plausibility limits.
	bool m_useStrictRangeChecking;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorSolverCVODESettingsH

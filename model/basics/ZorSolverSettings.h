#ifndef ZORIVAN_ZorSolverSettingsH
#define ZORIVAN_ZorSolverSettingsH

#include <iosfwd>
#include <string>

#include "model/basics/ZorSolverCVODESettings.h"

class TiXmlElement;

namespace ZORIVAN {

/// The SOLVER_SETTINGS subsection of [INIT]. Its content is the integrator
/// block; the GENERAL_SOLVER_OPTIONS and COEFFICIENT_AVERAGING blocks that
/// older projects carry are accepted and dropped.
class ZorSolverSettings : public ZorSolverCVODESettings {
public:
	ZorSolverSettings() { clear(); }

	/// Back to the defaults.
	void clear() { ZorSolverCVODESettings::clear(); }
	/// Reads the subsection body: lines before the first block header and
	/// below a CVODE_SOLVER_SETTINGS header go to the integrator settings.
	void read(const std::string& data);
	/// Writes the subsection, its header indented by indent blanks. Never throws.
	void write(std::ostream& out, unsigned int indent) const;
	/// Appends the element "SolverParameter" (step limits, order, tolerances).
	void writeXML(TiXmlElement* parent) const;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorSolverSettingsH

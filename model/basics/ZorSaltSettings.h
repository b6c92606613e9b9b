#ifndef ZORIVAN_ZorSaltSettingsH
#define ZORIVAN_ZorSaltSettingsH

#include <iosfwd>
#include <string>

#include "arx/Path.h"

namespace ZORIVAN {

/// The SALT_SETTINGS subsection of [INIT]: salt database, species and the
/// options of salt transport. This solver does not simulate salt; the
/// settings are kept so that a project reads and writes back unchanged.
/// There is no XML form.
class ZorSaltSettings {
public:
	ZorSaltSettings() { clear(); }

	/// Back to the defaults: no database, no species, density on, the other
	/// options off, flow resistance factor 0.
	void clear();
	/// Reads the subsection body; what it does not name keeps its value.
	/// Failures are reported and end in "Error reading salt specific solver data!".
	void read(const std::string& data);
	/// Writes the subsection, its header indented by indent blanks. Never throws.
	void write(std::ostream& out, unsigned int indent) const;

	ARX::Path m_saltDatabase;
	/// Species identifiers as given.
	std::string m_saltSpeciesIDs;
	bool m_useExtraSaltOutput;
	bool m_useDensity;
	double m_flowResistanceFactor;
	bool m_useOversaturation;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorSaltSettingsH

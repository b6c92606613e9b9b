#ifndef ZORIVAN_ZorInitH
#define ZORIVAN_ZorInitH

#include <bitset>
#include <iosfwd>
#include <string>

#include "arx/Parameter.h"
#include "arx/Path.h"
#include "model/basics/ZorSaltSettings.h"
#include "model/basics/ZorSolverSettings.h"

class TiXmlElement;

namespace ZORIVAN {

/// The [INIT] section of a project: the balance equations solved, the
/// physical switches of the moisture and air models, the simulated period,
/// update intervals, the isothermal reference temperature, the pollutant
/// database, and the salt and solver settings as subsections. The solver
/// copies the whole record at start.
class ZorInit {
public:
	/// Balance equations; the value is the bit index in m_balanceEquationSet.
	enum balance_equations_t { BE_ENERGY, BE_MOISTURE, BE_ICE, BE_AIR, BE_SALT, BE_POLLUTANT, NUM_BE };
	/// Subsections of the text form.
	enum sections_t { SEC_GENERAL, SEC_SOLVER_SETTINGS, SEC_SALT_SETTINGS, NUM_SEC };
	/// Kind of solver; only the internal integrator exists in this program.
	enum solver_type_t { INTERNAL_CVODE_SOLVER, CVODE_SOLVER, H_SOLVER, NUM_SOLVER_TYPES };

	ZorInit();

	/// Sets everything but the XML-only parameters (longitude, latitude,
	/// height, default initial conditions) to the defaults.
	void clear();
	/// Reads the body of the [INIT] section; what it does not name keeps its
	/// value. Failures are reported and end in
	/// "Error reading modeling/simulation (init) data!".
	void read(const std::string& data);
	/// Reads the body of the GENERAL subsection.
	void readGeneralParameters(const std::string& data);
	/// Writes the whole section.
	void write(std::ostream& out) const;
	/// Writes the GENERAL subsection, its header indented by indent blanks. Never throws.
	void writeGeneralParameters(std::ostream& out, unsigned int indent) const;
	/// Appends a comment, the element "Init" and a separator comment.
	void writeXML(TiXmlElement* parent) const;
	/// Appends the element "SimulationParameter".
	void writeGeneralParametersXML(TiXmlElement* parent) const;

	/// Bit i is set when balance equation i is solved; as a number
	/// (to_ulong) the sum ENERGY 1, MOISTURE 2, ICE 4, AIR 8, SALT 16, POLLUTANT 32.
	std::bitset<NUM_BE> m_balanceEquationSet;
	/// Moisture transport in the Kirchhoff potential.
	bool m_useKirchhoff;
	/// Gravity acting on liquid water.
	bool m_useGravity;
	/// Buoyancy of the air.
	bool m_useBuoyancy;
	/// Selects the solver's hydrostatic limit.
	bool m_useHydrostatic;
	/// How often the air-pressure field is recomputed [s].
	ARX::Parameter m_pressureUpdateInterval;
	/// How often external models are updated [s].
	ARX::Parameter m_externalModelUpdateInterval;
	/// Set by clear() only; no form reads or writes it.
	solver_type_t m_solverType;
	/// Simulated period [s].
	ARX::Parameter m_duration;
	unsigned int m_startYear;
	/// Start within the start year [s].
	unsigned int m_startTime;
	/// START_TIME as versions before the strict reading took it [s]: the
	/// leading integer of the value ("180 d" gave 180). Results they wrote
	/// were computed from there; a continued run compares it with
	/// m_startTime. Equal to it for a plain count of seconds.
	unsigned int m_startTimeEarlierReading;
	/// Reference temperature of isothermal calculations [K].
	ARX::Parameter m_isothermalTRef;
	/// Written in the XML form only; nothing here reads or resets them.
	ARX::Parameter m_longitude;
	ARX::Parameter m_latitude;
	ARX::Parameter m_height;
	/// Default initial conditions of the XML form (the version conversion
	/// puts a temperature and a relative humidity here); only named ones are written.
	ARX::Parameter m_defaultInitialConds[2];
	ZorSaltSettings m_saltSettings;
	ZorSolverSettings m_solverSettings;
	/// Pollutant database file; may hold path placeholders.
	ARX::Path m_vocDatabase;
	/// Pollutant identifiers, separated by ';' or white space.
	std::string m_vocIDs;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorInitH

#ifndef ZORIVAN_ZorBoundaryCondH
#define ZORIVAN_ZorBoundaryCondH

#include <bitset>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "arx/Parameter.h"
#include "model/conditions/ClimateDependency.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/basics/simple_matrix.h"

class TiXmlElement;

namespace ZORIVAN {

class ZorElement;
class ZorWallData;

/// How one part of the construction's surface exchanges heat, moisture, air,
/// pollutant or dissolved matter with its surroundings: a prescribed surface
/// value, an imposed flux, an exchange coefficient, a rain, radiation or
/// solar-collector model, a hydrostatic water contact, or a heat pipe running
/// through the wall. Time-dependent quantities come from climate conditions
/// named per quantity (the climate slots). A [BOUND_COND] block of the
/// conditions section in the project file.
///
/// The solver's flux code reads the fields directly; the record is copied
/// member-wise into the solver's own vector before a run.
class ZorBoundaryCond {
public:
	/// The physical process ("ZorBoundaryCond::condition_t"); NUM_BC means no type.
	enum condition_t : int {
		HEATCOND, ///< heat conduction
		VAPDIFF,  ///< vapour diffusion
		RAIN,     ///< wind-driven rain
		SHWRAD,   ///< short-wave radiation
		LOWRAD,   ///< long-wave radiation
		WATCONTC, ///< water contact
		AIRPRESS, ///< air pressure, air flow across the surface
		VOCDIFF,  ///< pollutant exchange
		SOLCONTC, ///< solution contact
		ROOM,     ///< coupling to a room model
		NUM_BC
	};

	/// The model ("ZorBoundaryCond::kind_t"); NUM_BK means no kind.
	enum kind_t : int {
		SURFVAL,
		IMPFLUX,
		EXCHANGE,
		EXCHANGE_VEL,
		HEATPIPE,
		STDRAIN,
		SUNRADM,
		LRADCOMP,
		SOLARCOLL,
		BOLTZMAN,
		HYDROSTATIC,
		DEFAULT,
		FLOWCOEFF,
		NUM_BK
	};

	/// Switches ("ZorBoundaryCond::flag_t").
	enum flag_t : int {
		USE_VAPOR_PRESSURE, ///< vapour exchange driven by vapour pressure instead of relative humidity
		INCLUDE_RH_CLOUD,   ///< counter radiation corrected for humidity and cloud cover
		INCLUDE_GROUND,     ///< long-wave exchange with the surrounding ground
		NUM_BF
	};

	/// Named references ("ZorBoundaryCond::id_name_t").
	enum id_name_t {
		ID_WALLDATA, ///< wall-data entry, resolved by assignWallData
		ID_SOLUTION, ///< solution definition; kept and written only
		ID_ROOM,     ///< room; kept and written only
		NUM_ID
	};

	/// The parameters ("ZorBoundaryCond::para_t"), held in base SI units.
	enum para_t : int {
		EXCOEFF,      ///< exchange coefficient for still air
		EXCH_SLOPE,   ///< slope of the exchange coefficient over wind speed
		EXCH_EXP,     ///< exponent of the wind speed
		EXPCOEFF,     ///< rain exposure coefficient [-]
		MINRTEMP,     ///< below this temperature rain counts as snow [K]
		MINRFLUX,     ///< smaller normal rain intensities are neglected [kg/m2s]
		SURABSOR,     ///< short-wave absorption of the surface [-]
		GRDREFLE,     ///< short-wave reflection of the ground [-]
		SUREMISS,     ///< long-wave emission of the surface [-]
		GRDEMISS,     ///< long-wave emission of the ground [-]
		SOLAR_ETA0,   ///< solar collector eta0 [-]
		SOLAR_K0,     ///< solar collector k0 [W/m2K]
		SOLAR_K1,     ///< solar collector k1 [W/m2K2]
		SD_VALUE,     ///< sd-value of a surface coating [m]
		HP_RADIUS,    ///< heat pipe radius [m]
		HP_LENGTH,    ///< heat pipe length [m]
		HP_CAPACITY,  ///< specific heat capacity of the fluid [J/kgK]
		HP_TRANSFER,  ///< heat-pipe transfer coefficient [W/m2K]
		HP_SUPPTEMP,  ///< initial supply temperature; kept only
		HP_QTHERM_T0, ///< heat-pump data, kept only
		HP_COP_T0,
		HP_TMIN,
		HP_COP_MIN,
		HP_TMAX,
		HP_COP_MAX,
		HP_RELAX,
		HP_TEMPER_UPPER_LIMIT, ///< fluid flow off above this mean temperature [K]
		HP_TEMPER_UPPER_HYST,  ///< hysteresis of the upper limit [K]
		HP_TEMPER_LOWER_LIMIT, ///< fluid flow off below this mean temperature [K]
		HP_TEMPER_LOWER_HYST,  ///< hysteresis of the lower limit [K]
		AP_FLOWCOEFF,          ///< flow coefficient of air inlet and outlet [-]
		NUM_BP
	};

	/// A cleared condition.
	ZorBoundaryCond();

	/// Back to the state of a new condition; m_elementIndices stays.
	void clear();
	/// Reads the lines of one [BOUND_COND] block (without its header) into the
	/// record, which is not cleared first. Throws ARX::Exception "Error reading
	/// boundary condition data!" after reporting the cause.
	void read(const std::string& data);
	/// Writes the block with its header. A condition that cannot be written
	/// whole (no type or kind, say) throws ARX::Exception after reporting the
	/// cause, instead of leaving a block that cannot be read back.
	void write(std::ostream& out, unsigned int indent) const;
	/// Appends an empty comment and the element "BoundaryCondition" to parent.
	/// Throws ARX::Exception for a type, kind, flag or parameter without XML name.
	void writeXML(TiXmlElement* parent) const;
	/// True when the parameters that type and kind require are given and in
	/// range; otherwise reports why and returns false.
	bool checkParameters() const;
	/// A heat pipe: a heat flux whose limit flags carry their hysteresis
	/// from one evaluation to the next.
	bool isHeatPipe() const { return m_type == HEATCOND && m_kind == HEATPIPE; }

	/// XML names; throw ARX::Exception for a value outside the table.
	static std::string condition2Z6String(condition_t type);
	static std::string kind2Z6String(kind_t kind);
	static std::string flag2Z6String(flag_t flag);
	static std::string para2Z6String(para_t para);

	// --- climate dependencies ---------------------------------------------

	/// The kinds, in ascending order, whose models are defined for a type (0 to 9).
	static std::vector<kind_t> getKinds(condition_t type);
	/// Throws std::runtime_error: the condition needs a climate condition of
	/// that quantity and has none.
	[[noreturn]] void missing_cc(ZorClimateCond::condition_t quantity) const;
	/// Points m_wallData at the wall-data entry named by the WALLDATA id name
	/// (nothing without one); throws ARX::Exception when there is none.
	void assignWallData(const std::vector<ZorWallData>& wallData);
	/// Points every named climate slot at the first climate condition of that
	/// name; throws ARX::Exception when it is missing or of another quantity.
	void assignClimateCond(const std::vector<ZorClimateCond>& climateConds);

	// --- preparation and run ----------------------------------------------

	/// Active time window: START_TIME (or 0) to END_TIME (or endTime + 10000 s).
	void prepareCalculation(double endTime);
	/// Heat pipe: takes the pipe parameters and switch limits.
	void setParameters();
	/// Heat pipe: the share of the pipe circumference that each element
	/// around the pipe faces. Throws ARX::Exception for a heat pipe without
	/// elements or without volume.
	void setGeometryParameters(const std::vector<ZorElement>& elements);
	/// Called at every right-hand-side evaluation after the climate values
	/// and element states are current; advances the heat pipe.
	void prepareFluxes(const std::vector<ZorElement>& elements, const math_vector<double>& moistureContents,
	                   const math_vector<double>& temperatures);
	/// One heat-pipe step: mean wall temperature, switching, heat flow and
	/// fluid temperatures from an exponential temperature profile along the pipe.
	void prepareHPFlux_exp2(const std::vector<ZorElement>& elements, const math_vector<double>& temperatures);

	condition_t m_type;
	kind_t m_kind;
	/// Unique name by which assignments refer to the condition.
	std::string m_name;
	/// Begin and end of the active time window (START_TIME, END_TIME).
	ARX::Parameter m_startTime;
	ARX::Parameter m_endTime;
	/// A parameter is set when its name is not empty.
	ARX::Parameter m_para[NUM_BP];
	/// WALLDATA, SOLUTION and ROOM names.
	std::string m_idNames[NUM_ID];
	std::bitset<NUM_BF> m_flags;
	/// Climate slots: name of the climate condition that supplies each quantity.
	std::string m_ccNames[ZorClimateCond::NUM_CC];
	/// Resolved climate slots (null where no name is given).
	const ZorClimateCond* m_ccPtr[ZorClimateCond::NUM_CC];
	/// Resolved WALLDATA reference.
	const ZorWallData* m_wallData;
	/// The room model a ROOM condition couples to; set by the calculation
	/// set-up and only tested for null here.
	void* m_roomInterface;
	/// Active time window [s].
	double m_calcStart;
	double m_calcEnd;
	/// Elements in the cell ranges of the condition's assignments (the
	/// elements around the pipe for a heat pipe); kept by clear().
	std::vector<unsigned int> m_elementIndices;
	/// Sum of the volumes of those elements [m3].
	double m_totalVolume;
	/// Heat pipe: share of the pipe circumference facing each element (by number).
	std::map<unsigned int, double> m_hpAngleRatio;
	/// Heat pipe: the element and its share r_e for every boundary side the
	/// condition acts on (one entry per side).
	std::vector<std::pair<unsigned int, double>> m_hpSides;
	/// Heat pipe: sum R of the shares of those sides; each side takes
	/// r_e / R of the pipe's heat flow, so the flow enters the wall once.
	double m_hpShareSum;
	/// Heat pipe: share-weighted mean temperature of those sides' elements
	/// [K]; the exchange around the ring against it nets to zero.
	double m_hpSideMeanTemp;
	double m_hpRadius;     ///< [m]
	double m_hpLength;     ///< [m]
	double m_hpCapacity;   ///< [J/kgK]
	double m_hpTransfer;   ///< [W/m2K]
	double m_hpArea;       ///< pipe cross-section [m2]
	double m_hpMeanTemp;   ///< volume-weighted mean temperature of the elements [K]
	double m_hpHeatFlow;   ///< from the fluid into the wall [W]
	double m_hpSupplyTemp; ///< fluid inlet [K]
	double m_hpReturnTemp; ///< fluid outlet [K]
	bool m_hpUpperLimitSet;
	bool m_hpLowerLimitSet;
	double m_hpUpperLimit; ///< [K]
	double m_hpUpperHyst;  ///< [K]
	double m_hpLowerLimit; ///< [K]
	double m_hpLowerHyst;  ///< [K]
	/// The mean temperature crossed the upper (lower) limit at the last
	/// evaluation, so that limit keeps the flow off.
	bool m_hpUpperOff;
	bool m_hpLowerOff;
	/// Schedule name; written to the XML form when set.
	std::string m_schedule;
	/// Set by the calculation set-up when an assignment uses the condition.
	bool m_used;

	/// Climate quantities used per type and kind; built by the first getKinds.
	static std::vector<std::vector<std::set<ClimateDependency>>> m_ccDependency;

	/// Fills m_ccDependency; getKinds calls it when the table is still empty.
	static void initCCDependencies();

private:
	/// One keyword line of a block.
	void readKeyword(const std::string& keyword, const std::string& value, const char* location);
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorBoundaryCondH

#ifndef ZORIVAN_ZorFieldCondH
#define ZORIVAN_ZorFieldCondH

#include <bitset>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "arx/Parameter.h"
#include "model/conditions/FieldModelAmbientRadiation.h"
#include "model/conditions/GasConvectionModel.h"
#include "model/conditions/WTAConvectionModel.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/basics/simple_matrix.h"

class TiXmlElement;

namespace ZORIVAN {

class ZorElement;

/// A volume process inside the construction, acting on the elements of its
/// assigned ranges: a source or sink of water, energy or pollutant, a
/// coupling between two ranges (remote water or energy transfer, a
/// phase-change material), an air or fluid flow, long-wave radiation across
/// an air layer, convection in a gas-filled cavity or the moisture source of
/// air leaking through the construction. Time-dependent quantities come from
/// climate conditions named per quantity (the climate slots); three types
/// delegate their physics to an embedded model. A [FIELD_COND] block of the
/// conditions section in the project file.
///
/// The solver reads the fields directly. The record is copied member-wise
/// into the solver's own vector before a run; only those copies are linked
/// and prepared.
class ZorFieldCond {
public:
	/// The process ("ZorFieldCond::condition_t"); NUM_FC means no type.
	enum condition_t : int {
		WATSOURCE,         ///< water source given by a climate quantity
		VOCSOURCE,         ///< pollutant source into the gas phase
		ENESOURCE,         ///< energy source
		LW_RADIATION,      ///< long-wave radiation across an air gap
		REMWATSOUR,        ///< remote water source
		REMWATSINK,        ///< remote water sink
		REMENESOUR,        ///< remote energy source
		REMENESINK,        ///< remote energy sink
		PCMENESOUR,        ///< phase-change-material energy source
		PCMENESINK,        ///< phase-change-material energy sink
		AIRCHANGE,         ///< air change of an air layer
		WATERFLOW,         ///< thermal effect of a water-flow layer
		VOCADSORPTION,     ///< pollutant adsorption exchange
		VOCCHEMISORPTION,  ///< pollutant sink in the solid phase
		GAS_CONVECTION,    ///< convection in a gas-filled cavity (GasConvectionModel)
		CONVECTIVE_SOURCE, ///< moisture source of leaking air (WTAConvectionModel)
		AMBIENTRADIATION,  ///< long-wave exchange with the surroundings (FieldModelAmbientRadiation)
		AIRFLOW,           ///< air flow in one direction through the material
		MEDIAFLOW,         ///< fluid flow in one direction through the construction
		NUM_FC
	};

	/// The parameters ("ZorFieldCond::para_t"), held in base SI units.
	enum para_t : int {
		WATTRANSFCOEFF,           ///< water mass transfer coefficient of a remote transfer [kg/s]
		ENETRANSFCOEFF,           ///< energy transfer coefficient of a remote or PCM transfer [J/s]
		PCM_MELT_TEMP,            ///< mean phase transition temperature [K]
		PCM_DEL_TEMP,             ///< width of the phase transition range [K]
		FLUID_CAPACITY,           ///< volumetric heat capacity of the carrier fluid [J/m3K]
		LIM_SATDEGREE,            ///< limiting degree of saturation of a remote water transfer [-]
		LIM_SNK_TEMPERATURE,      ///< limiting sink temperature [K]
		WATTRANS_EXPONENT,        ///< exponent of the remote water transfer weighting [-]
		LEFT_EMISS_COEFF,         ///< long-wave emission coefficients [-]
		RIGHT_EMISS_COEFF,
		TOP_EMISS_COEFF,
		BOTTOM_EMISS_COEFF,
		GAS2SOLID_TRANSFER_COEFF, ///< adsorption mass transfer coefficient [m3/s]
		CHEMISORPTION_CONST,      ///< chemisorption reaction constant [1/s]
		GC_GASTYPE,               ///< filling gas of a cavity, GasConvectionModel::gasType_t
		GC_GASPROPORTION,         ///< share of the filling gas in its mixture with air [-]
		GC_INCLINATION,           ///< inclination of the cavity [Rad]
		MAX_WATCONT,              ///< maximum water content of a water source [m3/m3]
		MIN_WATCONT,              ///< minimum water content of a water source [m3/m3]
		FLOW_DIRECTION,           ///< direction of a flow: 0 left, 1 right, 2 top, 3 bottom
		NUM_FP
	};

	/// Switches ("ZorFieldCond::flag_t").
	enum flag_t : int {
		USE_FLOWRATE,   ///< air change given by the air flow rate
		LW_RADIATION_X, ///< radiation across the gap in x direction
		LW_RADIATION_Y, ///< radiation across the gap in y direction
		CONVECTION_X,   ///< cavity bridged, or leakage flow crossing the layer, in x direction
		NUM_FF
	};

	/// A cleared condition.
	ZorFieldCond();
	/// A condition of that name and type, everything else empty.
	ZorFieldCond(const std::string& name, condition_t type);

	/// Back to the state of a new condition; m_elementIndices stays.
	void clear();
	/// Reads the lines of one [FIELD_COND] block (without its header) into
	/// the record, which is not cleared first. The TYPE line may stand
	/// anywhere; the other lines are read in order. Throws ARX::Exception
	/// "Error reading field condition data!" after reporting the cause; lines
	/// before the failing one keep their effect.
	void read(const std::string& data);
	/// Writes the block with its header. A condition that cannot be written
	/// whole (no type, say) throws ARX::Exception and writes nothing.
	void write(std::ostream& out, unsigned int indent) const;
	/// Appends an empty comment and the element "FieldCondition" to parent.
	/// Throws std::runtime_error for a type without XML name.
	void writeXML(TiXmlElement* parent) const;
	/// Checks the parameters the type requires. On failure reports the cause
	/// and "Error in field condition '<name>' with type '<type>'", and throws
	/// std::runtime_error with the latter text.
	void checkParameters() const;

	/// True when the flag is set; std::out_of_range for an index above 3.
	bool hasFlag(flag_t flag) const { return m_flags.test(flag); }
	/// Sets the flag; std::out_of_range for an index above 3. The leakage
	/// model's flow direction follows CONVECTION_X.
	void setFlag(flag_t flag, bool value);
	/// Clears all flags.
	void clearFlags();
	/// Reads a block line that every type shares: NAME, START_TIME, END_TIME
	/// or FLAGS (flag keywords separated by blanks, replacing all flags).
	/// False for any other keyword. A bad value throws ARX::Exception
	/// "Invalid parameter value '<value>' for keyword '<keyword>'!" at
	/// location (an unknown flag reports the keyword list's text first; the
	/// flags before it stay set).
	bool readCommonKeyword(const std::string& keyword, const std::string& value, const char* location);
	/// With a name: true when a climate slot or a climate reference of the
	/// leakage model names exactly it. With an empty name: true when any of
	/// them names a climate condition.
	bool hasClimate(const std::string& name) const;

	/// XML names; throw std::runtime_error for a value outside the table.
	static std::string condition2Z6String(condition_t type);
	static std::string para2Z6String(para_t para);
	static std::string flag2Z6String(flag_t flag);

	// --- preparation and run (on the solver's copies) ---------------------

	/// Fills m_ccDependency: the climate quantities each type uses.
	static void initCCDependencies();
	/// Points every named climate slot at the first climate condition of
	/// that name, then links the leakage model's references. Reports and
	/// throws std::runtime_error when one is missing or of another quantity.
	void assignClimateCond(const std::vector<ZorClimateCond>& climateConds);
	/// Points m_remoteCond at the first condition named by REMOTE_COND (which
	/// may be this one); the vector must not be resized afterwards. Reports
	/// and throws std::runtime_error when there is none.
	void assignRemoteFieldCond(std::vector<ZorFieldCond>& fieldConds);
	/// Sets m_remoteValid: a remote energy source or PCM source and its
	/// remote condition cover the same number of elements of pairwise equal
	/// volume. Throws ARX::Exception for a remote or PCM condition without
	/// elements, a remote water condition over a material without effective
	/// saturation, and a remote energy or PCM source without remote condition.
	void checkRemoteFieldCond(std::vector<ZorElement>& elements);
	/// Active time window: START_TIME (or 0) to END_TIME (or endTime + 10000 s).
	void prepareCalculation(double endTime);
	/// Called at every right-hand-side evaluation: the saturation weight of a
	/// remote water source or sink, the volume-mean temperature of a remote
	/// or PCM energy condition, or the leakage model's source. Moisture
	/// contents [m3/m3] and temperatures [K] indexed by element number.
	void prepareSources(std::vector<ZorElement>& elements, const math_vector<double>& moistureContents,
	                    const math_vector<double>& temperatures);
	/// Saturation weight of one element of a remote water source (its
	/// saturation deficit) or sink (its degree of saturation), raised to
	/// WATTRANS_EXPONENT; 0 for a saturated source or dry sink element.
	/// m_waterWeight is the volume mean of it. theta [m3/m3].
	double elementWaterWeight(const ZorElement& element, double theta) const;
	/// True for the conditions that couple their group of elements with the
	/// remote condition's group (remote water and energy, PCM).
	bool couplesRemoteGroup() const {
		return m_type == REMWATSOUR || m_type == REMWATSINK || m_type == REMENESOUR || m_type == REMENESINK ||
		       m_type == PCMENESOUR || m_type == PCMENESINK;
	}

	condition_t m_type;
	/// Unique name by which assignments and remote references refer to it.
	std::string m_name;
	/// Begin and end of the active time window (START_TIME, END_TIME).
	ARX::Parameter m_startTime;
	ARX::Parameter m_endTime;
	/// A parameter is set when its name is not empty.
	ARX::Parameter m_para[NUM_FP];
	/// Climate slots: name of the climate condition that supplies each quantity.
	std::string m_ccNames[ZorClimateCond::NUM_CC];
	/// Resolved climate slots (null where no name is given).
	const ZorClimateCond* m_ccPtr[ZorClimateCond::NUM_CC];
	/// REMOTE_COND: the field condition this one is coupled to.
	std::string m_remoteCondName;
	ZorFieldCond* m_remoteCond;
	/// Active time window [s].
	double m_calcStart;
	double m_calcEnd;
	/// Sum of the volumes of the condition's elements [m3].
	double m_totalVolume;
	/// Volume-weighted saturation weight of a remote water source or sink [-].
	double m_waterWeight;
	/// Water a remote water group holds, sum of theta x volume [m3]: a
	/// giving group spreads its loss by it.
	double m_waterContent;
	/// Volume-mean temperature of a remote water, remote energy or PCM
	/// condition [K].
	double m_meanTemperature;
	/// Result of checkRemoteFieldCond.
	bool m_remoteValid;
	/// Numbers of the elements of the condition's ranges, filled by the
	/// calculation set-up.
	std::vector<unsigned int> m_elementIndices;
	WTAConvectionModel m_convectionModel;
	GasConvectionModel m_gasConvectionModel;
	FieldModelAmbientRadiation m_ambientRadiationModel;
	/// Name of a schedule; written to the XML form only.
	std::string m_schedule;
	std::bitset<NUM_FF> m_flags;
	/// Set by the calculation set-up when an assignment uses the condition.
	bool m_used;

	/// Per type the climate quantities its process uses; informative, filled
	/// by initCCDependencies only.
	static std::vector<std::set<ZorClimateCond::condition_t>> m_ccDependency;

private:
	/// Handles one line of a block of a type without model.
	void readKeyword(const std::string& keyword, const std::string& value);
};

/// True when the condition is called name.
inline bool operator==(const ZorFieldCond& condition, const std::string& name) { return condition.m_name == name; }


} // namespace ZORIVAN

#endif // ZORIVAN_ZorFieldCondH

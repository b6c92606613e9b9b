#ifndef ZORIVAN_ZorClimateCondH
#define ZORIVAN_ZorClimateCondH

#include <iosfwd>
#include <string>

#include "arx/LinearSpline.h"
#include "arx/Parameter.h"
#include "arx/Path.h"
#include "arx/Unit.h"
#include "model/basics/PathPlaceholders.h"

class TiXmlElement;

namespace ZORIVAN {

/// One climate quantity (air temperature, relative humidity, rain, radiation,
/// a source rate, ...) as a function of simulated time: a constant, one or
/// two superposed sine waves, or tabulated data of a climate data file.
/// Boundary and field conditions name a climate condition for each quantity
/// they need and read its cached current value, which the solver brings up
/// to date at the start of every right-hand-side evaluation. A [CLIMATE_COND]
/// block of the conditions section in the project file.
class ZorClimateCond {
public:
	/// The climate quantity, in the order of the keyword category
	/// "ZorClimateCond::condition_t"; NUM_CC means no type.
	enum condition_t : int {
		CC_TEMPER,        ///< air temperature
		CC_RELHUM,        ///< relative humidity
		CC_VAPPRESS,      ///< water vapour pressure
		CC_NORRAIN,       ///< rain flux density normal to the wall surface
		CC_HORRAIN,       ///< rain flux density on a horizontal plane
		CC_WINDDIR,       ///< wind direction, north 0 Deg, east 90 Deg
		CC_WINDVEL,       ///< wind velocity
		CC_SHWRAD,        ///< short-wave radiation, global
		CC_DIRRAD,        ///< direct sun radiation, short-wave component
		CC_DIFRAD,        ///< diffuse sun radiation, short-wave component
		CC_LOWRAD,        ///< long-wave radiation balance
		CC_SKYEMISS,      ///< atmospheric counter radiation
		CC_SKYTEMP,       ///< sky temperature
		CC_CLOUDCOV,      ///< cloud covering
		CC_GRNDEMISS,     ///< heat emission from the surrounding ground
		CC_GRNDTEMP,      ///< surrounding ground temperature
		CC_PREHEAD,       ///< pressure head
		CC_WATFLUXDENS,   ///< imposed moisture flux density
		CC_HEATFLUXDENS,  ///< imposed heat flux density
		CC_MASSFLUXDENS,  ///< mass flux density
		CC_HEATFLOW,      ///< heat flow
		CC_GASPRESS,      ///< gas (air) pressure
		CC_VOCDENSG,      ///< pollutant density in the gas phase
		CC_WATSOURCE,     ///< liquid water production rate
		CC_ENESOURCE,     ///< energy production rate
		CC_VOCSOURCE,     ///< pollutant production rate
		CC_AIRFLOWRATE,   ///< air or gas flow rate
		CC_AIRCHANGERATE, ///< air or gas change rate
		CC_VOLFLUIDFLUX,  ///< volumetric fluid flux rate
		CC_FLUIDVELOCITY, ///< fluid flux velocity
		CC_PERCENTAGE,    ///< a percentage that scales parameters
		NUM_CC
	};

	/// How the value varies in time ("ZorClimateCond::kind_t"); NUM_CK means no kind.
	enum kind_t : int {
		CK_CONSTANT,  ///< CONSTVALUE
		CK_SINUS,     ///< one sine wave
		CK_2SINUS,    ///< sum of two sine waves
		CK_DATLINEAR, ///< data points of a climate data file
		NUM_CK
	};

	/// The parameters ("ZorClimateCond::para_t"), held in base SI units.
	enum para_t : int {
		CP_CONSTVALUE,  ///< value of a CONSTANT condition
		CP_MEANVALUE,   ///< mean value of a sine condition
		CP_AMPLITUDE1,  ///< amplitude of the first wave
		CP_OSCPERIOD1,  ///< period of the first wave [s]
		CP_PHASESHIFT1, ///< time added to the simulation time in the first wave [s]
		CP_AMPLITUDE2,  ///< amplitude of the second wave
		CP_OSCPERIOD2,  ///< period of the second wave [s]
		CP_PHASESHIFT2, ///< time added to the simulation time in the second wave [s]
		CP_SHIFTVALUE,  ///< value added to every data point of a DATLINEAR condition
		NUM_CP
	};

	/// Customary unit of each quantity (empty for PERCENTAGE); informative
	/// only, since data and parameters carry their own units.
	static const char* const DEFAULT_CC_UNITS[NUM_CC];

	/// A cleared condition.
	ZorClimateCond();

	/// No type, kind, name, parameters, file or species; all three flags on,
	/// not used, no data, placeholders emptied. The evaluation state stays.
	void clear();
	/// Reads the lines of one [CLIMATE_COND] block (without its header) into
	/// the record, which is not cleared first. Throws ARX::Exception "Error
	/// reading climate condition data!" after reporting the cause; lines read
	/// before the failing one keep their values.
	void read(const std::string& data);
	/// Writes the block with its header. Throws ARX::Exception (and writes
	/// nothing) when the record cannot be written, e.g. without type or kind.
	void write(std::ostream& out, unsigned int indent) const;
	/// Appends an empty comment and the element "ClimateCondition" to parent.
	void writeXML(TiXmlElement* parent) const;

	/// XML names of the quantities, kinds and parameters; throw ARX::Exception
	/// for a value outside the table.
	static std::string condition2Z6String(condition_t type);
	static std::string kind2Z6String(kind_t kind);
	static std::string para2Z6String(para_t para);

	/// Readies the condition for a run: checks the parameters its kind needs,
	/// sets the constant value or the angular frequencies, or reads, converts,
	/// shifts and checks the data file. Throws ARX::Exception on any failure.
	void prepareCalculation(const PathPlaceholders& placeholders);
	/// Refuses a CONSTVALUE or MEANVALUE of a relative humidity outside 0 to
	/// 100 % with ARX::Exception at location, naming condition, keyword and value.
	void checkRelativeHumidity(const char* location) const;
	/// Reads the climate data file (placeholders resolved with the copy taken
	/// by prepareCalculation) into m_data in base SI units; returns the file's
	/// quantity keyword and its own unit.
	void readClimateData(const ARX::Path& filename, std::string& quantity, ARX::Unit& unit);
	/// Sets m_currentValue to the value at time t [s] on the climate time
	/// axis. Throws ARX::Exception for DATLINEAR without data or, when the
	/// data may not be extended, for t outside them.
	void calcCurrentValue(double t);
	/// The time on the axis of the data [s] at which calcCurrentValue
	/// evaluates climate time t [s]: t, or with CYCLIC_DATA a time after the
	/// first year folded back by whole years into (0, 1 a].
	double dataTime(double t) const;
	/// The stretch [first, last] of the data's time axis [s] that evaluations
	/// at every climate time from `from` to `to` [s] reach, both ends
	/// included: a span that CYCLIC_DATA folds over the turn of a year
	/// reaches the whole year.
	void dataTimes(double from, double to, double& first, double& last) const;
	/// True when the data hold the times first to last [s] of their axis
	/// (within the tolerance of calcCurrentValue): where the data may not be
	/// extended, the evaluations there succeed.
	bool holdsDataTimes(double first, double last) const;

	condition_t m_type;
	/// Name by which boundary and field conditions refer to this condition.
	std::string m_name;
	kind_t m_kind;
	/// A parameter is set when its name is not empty.
	ARX::Parameter m_para[NUM_CP];
	/// Climate data file; may begin with a placeholder such as $(CLIMATE_DIR).
	ARX::Path m_filename;
	/// Free text, kept and written back.
	std::string m_species;
	/// Data interpolated linearly (true) or held stepwise (false).
	bool m_useInterpolation;
	/// Evaluation outside the data's time range allowed.
	bool m_extendData;
	/// Times after one year are folded back by whole years.
	bool m_cyclicData;
	/// The data after reading: time [s] -> value in the base SI unit, shifted.
	ARX::LinearSpline m_data;
	/// Value at the last evaluated time, in the base SI unit.
	double m_currentValue = 0;
	/// Copy of the project's placeholders for reading the data file.
	PathPlaceholders m_pathPlaceholders;
	/// Set by the calculation set-up when a condition in use names this one.
	bool m_used;
	/// Angular frequencies of the two waves [1/s].
	double m_omega1 = 0;
	double m_omega2 = 0;
};

/// True when a climate data file of quantity a may drive a condition of
/// quantity b: equal quantities, any two of air, sky and ground temperature,
/// and rain normal to the wall and on the horizontal.
bool equivalentClimates(ZorClimateCond::condition_t a, ZorClimateCond::condition_t b);

} // namespace ZORIVAN

#endif // ZORIVAN_ZorClimateCondH

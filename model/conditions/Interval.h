#ifndef ZORIVAN_IntervalH
#define ZORIVAN_IntervalH

#include "arx/Parameter.h"
#include "arx/Unit.h"

class TiXmlElement;

namespace ZORIVAN {

/// One time interval of a schedule: from Start to End, or from Start for a
/// Duration, with a step size. Exists only in the XML form of a project; the
/// values are kept as they were stored, no unit conversion is applied.
class Interval {
public:
	/// The parameters ("Interval::para_t"); a parameter is set when its name is not empty.
	enum para_t : int {
		START,    ///< start time point
		END,      ///< end time point
		DURATION, ///< duration, takes the place of END when set
		STEPSIZE, ///< step size
		NUM_IP
	};

	/// Intervals are only filled by the project conversion; nothing to reset.
	void clear() {}
	/// Kept for the record's interface; the conversion sets the parameters itself.
	void setStartDuration(double /*start*/, double /*duration*/, ARX::Unit /*unit*/) {}

	/// True for Start <= t < Start + Duration when Duration is set, else for
	/// Start <= t < End; values as stored in the parameters.
	bool isInInterval(double t) const;
	/// True when any parameter differs in name, base unit or stored value
	/// (a NaN value always differs).
	bool operator!=(const Interval& other) const;

	/// No reader of the XML form exists; nothing is read.
	void readXML(const TiXmlElement* /*element*/) {}
	/// Appends an element "Interval" with an "ARX:Parameter" child per set
	/// parameter, holding the stored value with the name of its IO unit.
	void writeXML(TiXmlElement* parent) const;

	ARX::Parameter m_para[NUM_IP];
};

} // namespace ZORIVAN

#endif // ZORIVAN_IntervalH

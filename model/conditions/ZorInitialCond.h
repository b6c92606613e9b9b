#ifndef ZORIVAN_ZorInitialCondH
#define ZORIVAN_ZorInitialCondH

#include <iosfwd>
#include <string>

#include "arx/Parameter.h"

class TiXmlElement;

namespace ZORIVAN {

/// The starting value of one state quantity (temperature, a moisture
/// quantity, gas pressure, pollutant or salt) for the grid cells that an
/// initial-condition assignment covers. Where an element has no temperature
/// or moisture condition, the project's default conditions apply. An
/// [INIT_COND] block of the conditions section in the project file.
class ZorInitialCond {
public:
	/// The quantity ("ZorInitialCond::condition_t"); NUM_IC means no type.
	enum condition_t : int {
		TEMPER,   ///< temperature
		MSTCONT,  ///< volumetric liquid moisture content
		MSTMASS,  ///< total moisture mass density
		RELHUM,   ///< relative humidity
		CAPPRESS, ///< capillary pressure
		GASPRESS, ///< air (gas) pressure
		VOCMASS,  ///< pollutant mass density in the material (solid phase)
		SOLMASS,  ///< solution mass density
		SOLCONT,  ///< volumetric solution content
		SALTMASS, ///< salt mass density
		NUM_IC
	};

	/// The unit in which each quantity is usually given; the value may come in
	/// any unit of the same kind (C or K, % or ---).
	static const char* const defaultUnits[NUM_IC];

	ZorInitialCond() { clear(); }

	/// No type, no names, value cleared, not used.
	void clear();
	/// Reads the lines of one [INIT_COND] block (without its header) into the
	/// record, which is not cleared first. Throws ARX::Exception "Error reading
	/// initial condition data!" after reporting the cause; lines read before
	/// the failing one keep their values.
	void read(const std::string& data);
	/// Writes the block with its header. Throws ARX::Exception (and writes
	/// nothing) when the record cannot be written, e.g. without type.
	void write(std::ostream& out, unsigned int indent) const;
	/// Appends an empty comment and the element "InitialCondition" to parent.
	void writeXML(TiXmlElement* parent) const;
	/// Refuses a value (text as read) whose unit is of another kind than the
	/// type's usual unit, and a temperature below 0 K or above 1000 C; throws
	/// ARX::Exception at location. Nothing is checked without a type.
	void checkValue(const std::string& text, const char* location) const;

	condition_t type;
	/// Name by which assignments refer to the condition.
	std::string name;
	/// Name of another project item the value refers to; kept and written only.
	std::string referencedName;
	/// The initial value in the base SI unit of the unit read (K, m3/m3,
	/// kg/m3, ---, Pa, ...); named VALUE when given.
	ARX::Parameter value;
	/// Set by the calculation set-up when an assignment names the condition.
	bool used;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorInitialCondH

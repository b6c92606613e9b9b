#ifndef ZORIVAN_ZorContactCondH
#define ZORIVAN_ZorContactCondH

#include <iosfwd>
#include <map>
#include <set>
#include <string>

#include "arx/LinearSpline.h"
#include "arx/Parameter.h"

class TiXmlElement;

namespace ZORIVAN {

class ZorSide;

/// What happens where two layers meet at an inner side of the grid, beyond
/// the materials' own transport: heat or vapour exchange at an air-to-material
/// interface, a vapour retarder foil with a constant sd-value, an adaptive
/// foil whose sd-value follows the relative humidity (and possibly the
/// direction of the vapour flow), or extra resistances for heat, vapour,
/// liquid water, air and salt transport. A [CONTACT_COND] block of the
/// conditions section in the project file.
class ZorContactCond {
public:
	/// "ZorContactCond::condition_t". There is no "no type" value: a cleared
	/// condition has ADDITIONAL_RESISTANCE.
	enum condition_t : int {
		AIR_MAT_HEATCOND,      ///< heat exchange at an air-to-material interface
		AIR_MAT_VAPDIFF,       ///< vapour exchange at an air-to-material interface
		FOIL,                  ///< vapour retarder with constant sd-value
		FOIL_ADAPTIVE,         ///< vapour retarder with humidity-dependent sd-value
		ADDITIONAL_RESISTANCE, ///< extra resistances between layers
		NUM_CT
	};

	/// "ZorContactCond::kind_t"; NUM_CK means no kind.
	enum kind_t : int {
		EXCHANGE,              ///< constant exchange coefficient
		EXCHANGE_VEL,          ///< boundary layer with variable air velocity
		DIRECTION_DEPENDENT,   ///< sd-value depends on the flow direction
		DIRECTION_INDEPENDENT, ///< sd-value independent of the flow direction
		NUM_CK
	};

	/// "ZorContactCond::para_t", held in base SI units.
	enum para_t : int {
		HEATCONDRES,       ///< heat conduction resistance [m2K/W]
		VAPDIFFRES,        ///< sd-value [m], after prepareCalculation the resistance [m/s]
		WATCONDRES,        ///< liquid water conduction resistance [m/s]
		AIRCONVRES,        ///< air convection resistance [m/s]
		SALDIFFRES,        ///< salt diffusion resistance [m2s/kg]
		EXCOEFF,           ///< exchange coefficient for still air
		EXCH_SLOPE,        ///< slope coefficient for moving air
		EXCH_EXP,          ///< exponent for moving air
		WEIGHT_FACTOR_POS, ///< weight of the higher relative humidity, positive direction
		WEIGHT_FACTOR_NEG, ///< the same, negative direction
		SCALING_A_POS,     ///< quadratic scaling a + b d + c d^2 of the sd-value, positive direction
		SCALING_B_POS,
		SCALING_C_POS,
		SCALING_A_NEG, ///< the same, negative direction
		SCALING_B_NEG,
		SCALING_C_NEG,
		NUM_CP
	};

	/// "ZorContactCond::function_t": sd-value [m] over relative humidity [-].
	enum function_t : int {
		SD_POS, ///< "sd+(rh)": both directions, or the positive one
		SD_NEG, ///< "sd-(rh)": negative direction
		NUM_CF
	};

	/// Kinds each type takes; filled by the first construction of a condition.
	static std::map<condition_t, std::set<kind_t>> KCDependencies;

	/// A cleared condition.
	ZorContactCond();

	void clear();
	/// Reads the lines of one [CONTACT_COND] block (without its header); not
	/// cleared first. Throws std::runtime_error after reporting the cause.
	void read(const std::string& data);
	/// Writes the block with its header. Throws ARX::Exception (writing
	/// nothing) when the condition cannot be written whole.
	void write(std::ostream& out, unsigned int indent) const;
	/// Appends an empty comment and the element "ContactCondition" to parent.
	void writeXML(TiXmlElement* parent) const;
	/// Checks type, kind and parameters; throws std::runtime_error after
	/// reporting the cause.
	void checkParameters() const;
	/// Readies the record for the solver: foils get a vapour diffusion
	/// resistance in m/s and block liquid, air and salt transport.
	void prepareCalculation();
	/// Vapour diffusion resistance [m/s] of an adaptive foil between the
	/// relative humidities [-] of the side's first and second element.
	double vapDifResistance(double rh1, double rh2, const ZorSide& side) const;

	/// XML names; throw ARX::Exception for a value outside the table.
	static std::string condition2Z6String(condition_t type);
	static std::string kind2Z6String(kind_t kind);
	static std::string function2Z6String(function_t function);
	/// The exchange parameters are named for heat or vapour by the type.
	static std::string para2Z6String(condition_t type, para_t para);

	std::string m_name;
	condition_t m_type;
	kind_t m_kind;
	/// A parameter is set when its name is not empty.
	ARX::Parameter m_para[NUM_CP];
	/// Name of the foil product.
	std::string m_foilName;
	/// sd-value [m] over relative humidity [-], per function_t.
	ARX::LinearSpline m_functions[NUM_CF];
	/// Which flow direction sd+(rh) belongs to (see vapDifResistance).
	bool m_sdPositiveDirection;
	/// Set by the calculation set-up when an assignment uses the condition.
	bool m_used;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorContactCondH

#ifndef ZORIVAN_InterfaceH
#define ZORIVAN_InterfaceH

#include <string>
#include <vector>

#include "arx/Parameter.h"

class TiXmlElement;

namespace ZORIVAN {

/// A room interface of the construction: its kind, the climate behind it, a
/// few surface parameters and the boundary conditions it consists of. The
/// project conversion builds the interfaces; they exist only in the XML form
/// and take no part in a simulation.
class Interface {
public:
	/// Kind of interface ("Interface::type_t").
	enum type_t : int {
		STANDARD, ///< to a specified climate
		DETAILED, ///< defined by several boundary conditions
		EXTERNAL, ///< quantity exchange with an external model such as a room
		NUM_TYPES
	};
	/// The climate behind the interface ("Interface::climateType_t"); NUM_CLIMATE_TYPES: none.
	enum climateType_t {
		INDOOR_CONSTANT,
		INDOOR_DIN4108, ///< indoor climate of DIN 4108-3 (temperature and relative humidity)
		OUTDOOR_DIN4108,
		OUTDOOR_STATION,      ///< measured data of a climate station
		OUTDOOR_TRY,          ///< test reference year
		OUTDOOR_USER_DEFINED, ///< a data set of the user
		NUM_CLIMATE_TYPES
	};
	/// Which test reference year ("Interface::trySpecification_t"); NUM_TRY: none.
	enum trySpecification_t : int { NORMAL, EXTREME_SUMMER, EXTREME_WINTER, EXTREME_YEAR, NUM_TRY };
	/// Surface parameters ("Interface::para_t"); set when the name is not empty.
	enum para_t : int {
		P_ORIENTATION,
		P_INCLINATION,
		P_AREA,
		P_ALPHA,                 ///< heat exchange coefficient of the standard model
		P_BETA,                  ///< vapour exchange coefficient of the standard model
		P_ADSORPTIONCOEFFICIENT, ///< short-wave absorption
		P_EMISSIONCOEFFICIENT,   ///< long-wave emission
		NUM_P
	};

	Interface() { clear(); }

	/// Empties name, parameters and climate identifier, type DETAILED, no
	/// climate type and no test reference year; the references stay.
	void clear();
	/// Interfaces carry no checked values.
	void checkParameters() const {}

	/// No reader of the XML form exists; nothing is read.
	void readXML(const TiXmlElement* /*element*/) {}
	/// Appends an element "Interface" with its references, climate and set parameters.
	void writeXML(TiXmlElement* parent) const;

	/// XML name of a parameter; throws std::runtime_error for any other value.
	static std::string para2Z6String(para_t p);

	std::string m_name;
	type_t m_type = DETAILED;
	ARX::Parameter m_para[NUM_P];
	climateType_t m_climateType = NUM_CLIMATE_TYPES;
	/// Identifier of the climate data set.
	std::string m_climateId;
	trySpecification_t m_trySpecification = NUM_TRY;
	/// Names of the boundary conditions that make up the interface.
	std::vector<std::string> m_bcReferences;
};

} // namespace ZORIVAN

#endif // ZORIVAN_InterfaceH

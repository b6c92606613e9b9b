#ifndef ZORIVAN_ZorOutputFormatH
#define ZORIVAN_ZorOutputFormatH

#include <cstddef>
#include <ios>
#include <iosfwd>
#include <string>
#include <vector>

#include "arx/Unit.h"

class TiXmlElement;

namespace ZORIVAN {

/// What one result file holds and how its numbers look: a field quantity per
/// element or a flux per side, its reduction in space and time, the units of
/// time and value, and the text form of the numbers. Result files refer to a
/// format by its name.
class ZorOutputFormat {
public:
	/// Keyword category "ZorOutputFormat::type_t".
	enum type_t : int {
		FIELD,    ///< state variable or related quantity per element
		FLUX,     ///< flux across an element side
		NUM_TYPES ///< not set
	};

	/// Keyword category "ZorOutputFormat::field_t": quantities of field outputs.
	enum field_t {
		TEMPER,
		ENERGY,
		MOISTURE,
		WATERMASS,
		VAPORMASS,
		THETAL,
		ULIQU,
		OVHWATCONT,
		OVHWATMASS,
		RELHUM,
		GASPRESS,
		GASPRESS_DIFF,
		LIQUIDPRESS,
		CAPILLARYPRESS,
		VAPPRESS,
		SALT,
		SALTMOLAL,
		SALTMOLNUM,
		SOLUTION,
		VOCG,
		VOCS,
		VOCPRESS,
		VOCDENSG,
		THERMAL_EXPANSION,
		HYGRIC_EXPANSION,
		TOTAL_EXPANSION,
		HEATSOURCE,
		MOISTSOURCE,
		VOCSOURCE,
		LOCALERROR_U,
		LOCALERROR_MWV,
		FREEZE_THAW,
		RHO_ICE,
		ICE_VOLUME_RATIO,
		HP_FLOW_TEMPERATURE,
		HP_RETURN_FLOW_TEMPERATURE,
		SATDEGREE,
		CONVECTIVE_MOISTURE_SOURCE,
		CONVECTIVE_AIR_FLOW,
		HEATFLUXMEAN,
		AIRFLUXMEAN,
		AIRFLUXMAX_X,
		AIRFLUXMAX_Y,
		AIRENTHALPYFLUX,
		AIRFLOWENTHALPY_IN,
		AIRFLOWENTHALPY_OUT,
		HP_HEAT_FLUX,
		DEW_POINT,
		NUM_FIELD_QUANTITIES
	};

	/// Keyword category "ZorOutputFormat::flux_t": quantities of flux outputs.
	enum flux_t {
		HEATFLUX,
		MOISTFLUX,
		WATFLUX,
		VAPDIFF,
		VAPCONV,
		AIRFLUX,
		VOCFLUX,
		VOCDIFF,
		VOCCONV,
		NORMRAIN,
		SHWRAD,
		LWRAD,
		AIRENTH,
		RAINRUNOFF,
		RAINRUNOFFENTH,
		WATENTH,
		NUM_FLUX_QUANTITIES
	};

	/// Keyword category "ZorOutputFormat::space_type_t": reduction over the
	/// file's elements or sides.
	enum space_type_t : int {
		SPACE_SINGLE,   ///< one value per element or side
		SPACE_MEAN,     ///< their mean
		SPACE_INTEGRAL, ///< their integral
		NUM_SPACE_TYPES ///< not set
	};

	/// Keyword category "ZorOutputFormat::time_type_t": reduction over the output step.
	enum time_type_t : int {
		TIME_NONE,     ///< the value at the output time
		TIME_MEAN,     ///< the mean over the output step
		TIME_INTEGRAL, ///< the integral over the output step
		NUM_TIME_TYPES ///< not set
	};

	/// Notation of the numbers in a text result file.
	enum numberFormat_t {
		FORMAT_FIXED,
		FORMAT_SCIENTIFIC,
		FORMAT_DEFAULT ///< the stream's general notation
	};

	/// Quantity of a format whose FIELD_TYPE names the ice probability, which
	/// is no longer computed: such a format is kept but never valid.
	static constexpr int DEPRECATED_QUANTITY = 48;

	ZorOutputFormat() = default;
	/// A format with time unit "d", no value unit and default number settings.
	ZorOutputFormat(const std::string& name, type_t type, int quantity, space_type_t spaceType,
	                time_type_t timeType);

	/// Back to a default-constructed format (the name included).
	void clear() { *this = ZorOutputFormat(); }
	/// Type set, quantity within the type's range, space and time type set.
	bool isValid() const;

	/// True for a FIELD_TYPE line whose value names the retired ice probability.
	static bool deprecatedOutput(const std::string& keyword, const std::string& value);

	/// Reads the keyword lines of one OUTPUT_FORMAT block (header excluded)
	/// into this format; omitted keywords keep their values. Throws
	/// ARX::Exception after reporting the cause.
	void read(const std::string& block);
	/// Base units of the unit groups into which a value of the quantity can
	/// be converted and still give the right numbers (the solver holds it in
	/// such a base unit); empty when the type or the quantity is not set.
	/// Time means go by the rate that the format names.
	static std::vector<std::string> valueUnitKinds(type_t type, int quantity);
	/// Throws ARX::Exception naming the format, the keyword and the value
	/// when TIME_UNIT is not a unit of time, or when a VALUE_UNIT is given
	/// that is not of one of valueUnitKinds (only for a valid format). A
	/// format that integrates (ZorOutputs::integrates) takes a unit of the
	/// integral as well, and a rate only when its integral has a unit
	/// (ZorOutputs::fileValueUnit); its refusal lists the units it takes.
	void checkUnits() const;

	/// Writes the block; nothing for a format that is not valid.
	void write(std::ostream& out, unsigned int indent) const;
	/// Appends the Quantity, TimeType and SpaceType elements as far as they
	/// apply to the format (inside an OutputFile element).
	void writeXML(TiXmlElement* outputFile) const;

	/// The stream flags (within std::ios_base::floatfield) of the number
	/// format: fixed, scientific or none for the general notation.
	std::ios_base::fmtflags floatFlags() const;

	std::string m_name;
	type_t m_type = NUM_TYPES;
	/// Index into field_t or flux_t by m_type; -1 while not set.
	int m_quantity = -1;
	space_type_t m_spaceType = NUM_SPACE_TYPES;
	time_type_t m_timeType = NUM_TIME_TYPES;
	/// Unit of the output times.
	ARX::Unit m_timeUnit;
	/// Unit into which the values are converted before writing.
	ARX::Unit m_valueUnit;
	/// Precision given to the result stream.
	unsigned int m_precision = 9;
	/// Field width; kept and written back only.
	unsigned int m_width = 12;
	numberFormat_t m_numberFormat = FORMAT_DEFAULT;
	bool m_binary = false;

	/// Records of `entries` single values are binary in a binary file; a
	/// single value and the spatial mean or integral stay text.
	bool binaryRecords(std::size_t entries) const {
		return m_binary && m_spaceType == SPACE_SINGLE && entries >= 2;
	}

private:
	/// Reads a keyword whose value is looked up or converted.
	void readValue(const std::string& keyword, const std::string& value);
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorOutputFormatH

#ifndef ZORIVAN_WTAConvectionModelH
#define ZORIVAN_WTAConvectionModelH

#include <string>
#include <vector>

#include "arx/Parameter.h"
#include "model/conditions/FieldConditionModelBase.h"

class TiXmlElement;

namespace ZORIVAN {

/// Moisture source in a construction layer caused by indoor air leaking
/// outwards through the envelope (model of CONVECTIVE_SOURCE field conditions).
///
/// The leakage is driven by the stack effect of the indoor-outdoor
/// temperature difference over the height h of the indoor air space plus a
/// mechanical overpressure:
///     dp = g h 0.5 rho_ref (Ti - Te) / Ti + dp_mech,   rho_ref = 1.3 kg/m3,
/// and passes the envelope with the air flow density  q = C dp,  with the
/// flow coefficient C = q50 / 750 (q50: the envelope's air flow per envelope
/// area at 50 Pa). Where the
/// leaking air meets the coldest element of the layer it deposits the vapour
/// above saturation there:
///     drho = psat(Ti) phi / (Rv Ti) - psat(Tmin) / (Rv Tmin),
/// spread over the layer thickness d:  source = q drho / d  [kg/m3s], zero
/// when no air leaks outwards or the coldest element stays above the indoor
/// dew point.
class WTAConvectionModel : public FieldConditionModelBase {
public:
	/// Climate references ("WTAConvectionModel::convectionModelClimate_t").
	enum convectionModelClimate_t : int {
		CMC_INDOOR_TEMPER,  ///< indoor air temperature (TEMPER)
		CMC_OUTDOOR_TEMPER, ///< outdoor air temperature (TEMPER)
		CMC_INDOOR_RELHUM,  ///< indoor relative humidity (RELHUM)
		NUM_CMC
	};
	/// Parameters ("WTAConvectionModel::convectionModelParam_t").
	enum convectionModelParam_t {
		CMP_Q50,               ///< air flow through the envelope per envelope area at 50 Pa [m3/m2s]
		CMP_HEIGHT,            ///< height of the contiguous indoor air space [m]
		CMP_DIFFPRESSURE_MECH, ///< overpressure of a mechanical ventilation [Pa]
		NUM_CMP
	};

	WTAConvectionModel();

	/// Writes the parameter and climate-reference lines.
	void write(std::ostream& out, unsigned int indent) const override;
	/// Reads the lines of a CONVECTIVE_SOURCE block other than TYPE: NAME,
	/// START_TIME, END_TIME and FLAGS into the condition, parameters and
	/// climate references into the model. Reports the cause (with the
	/// condition's name) and throws ARX::Exception "Error reading field
	/// condition data!" on the first bad line.
	void read(ZorFieldCond& condition, std::istream& in) override;
	/// Appends the model's children to the field condition's XML element.
	void writeXML(TiXmlElement* element) const;
	/// Resolves the three climate references; reports and throws
	/// std::runtime_error when one is missing or of the wrong quantity.
	void assignClimateCond(const std::vector<ZorClimateCond>& climateConds) override;
	/// Collects the elements of the assigned range and the layer thickness in
	/// the flow direction. Throws ARX::Exception for a cell without element
	/// or material.
	void prepare(ZorFieldCond& condition, const ZorSelection& selection, const matrix<int>& cellToElement,
	             std::vector<ZorElement>& elements) override;
	/// Computes air flow and moisture source from the current temperatures
	/// [K]; throws ARX::Exception for a climate reference without name.
	void calculate(const ZorFieldCond& condition, const std::vector<ZorElement>& elements,
	               const math_vector<double>& temperatures, const math_vector<double>& moistureContents) override;
	void clear() override;

	/// Throws ARX::Exception at location: the model needs the climate
	/// reference and has none.
	[[noreturn]] void missing_cc(convectionModelClimate_t reference, const char* location) const;

	/// Climate references: names of the climate conditions.
	std::string m_outdoorTempName;
	std::string m_indoorTempName;
	std::string m_indoorRelHumName;
	/// Resolved references; null where no name is given.
	const ZorClimateCond* m_outdoorTemp;
	const ZorClimateCond* m_indoorTemp;
	const ZorClimateCond* m_indoorRelHum;
	/// A parameter is set when its name is not empty.
	ARX::Parameter m_para[NUM_CMP];
	/// Extent of the condition's range in the flow direction [m].
	double m_thickness;
	/// q50 / 750 [m3/(m2 s Pa)].
	double m_flowCoefficient;
	/// Lowest temperature among the condition's elements [K].
	double m_minTemp;
	/// Saturation vapour density at m_minTemp [kg/m3].
	double m_satVapourDensity;
	/// Moisture source density [kg/m3s].
	double m_moistureSource;
	/// Leakage air flow density [m3/m2s].
	double m_airFlow;
	/// The flow crosses the layer along x (flag CONVECTION_X), else along y.
	bool m_flowInX;
	/// Name of the owning field condition, for messages.
	std::string m_fcName;
	/// Element numbers of the condition's range.
	std::vector<unsigned int> m_elements;

private:
	/// The name slot of a climate reference.
	std::string& referenceName(convectionModelClimate_t reference);
	const std::string& referenceName(convectionModelClimate_t reference) const;
	/// Handles one line of a block.
	void readKeyword(ZorFieldCond& condition, const std::string& keyword, const std::string& value);
};

} // namespace ZORIVAN

#endif // ZORIVAN_WTAConvectionModelH

/*
 * Climate conditions provide one time-dependent quantity each, as a constant, one or two sines, or
 * data tabulated in a file, read from and written to a [CLIMATE_COND] keyword block and written as
 * XML. prepareCalculation must run before any evaluation: it stores the path placeholders, checks
 * the units and ranges of the parameters, sets the constant value or the sine frequencies, and for
 * file data loads, unit-converts and shifts the table. calcCurrentValue then evaluates the
 * quantity at a time, folding cyclic data into the first year, and leaves the result in
 * m_currentValue. Boundary conditions read that value, so it has to be current before their fluxes
 * are computed.
 */
#include "model/conditions/ZorClimateCond.h"

#include <cmath>
#include <exception>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <tinyxml.h>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "arx/UnitVector.h"
#include "arx/xml/XmlWriters.h"
#include "climate/cc_lib.h"
#include "model/conditions/ConditionXml.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/conditions/ZorConditions.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

namespace {

// Keyword-list categories that map the block's text values to the enums and back.
const char* const TYPE_CATEGORY = "ZorClimateCond::condition_t";
const char* const KIND_CATEGORY = "ZorClimateCond::kind_t";
const char* const PARA_CATEGORY = "ZorClimateCond::para_t";

const char* const KW_EXTEND_DATA = "EXTEND_DATA";
const char* const KW_CYCLIC_DATA = "CYCLIC_DATA";
const char* const KW_SPECIES = "SPECIES";

/// Data of quantities that cannot be negative may undershoot zero by this
/// much (rounding of unit conversion and shift) before they are refused.
const double NEGATIVE_TOLERANCE = 1e-10;
/// Relative humidity may exceed 1 by rounding up to this bound.
const double MAX_RELHUM = 1.0000001;
/// Slack of the range test of data that may not be extended [s].
const double TIME_TOLERANCE = 1e-5;

// Indexed by condition_t, so the order must follow that enum; condition2Z6String checks the bounds
// before indexing.
const char* const CONDITION_XML_NAMES[ZorClimateCond::NUM_CC] = {
    "Temperature",        "RelativeHumidity",   "VaporPressure",
    "RainFluxNormal",     "RainFluxHorizontal", "WindDirection",
    "WindVelocity",       "SWRadiationImposed", "SWRadiationDirect",
    "SWRadiationDiffuse", "LWRadiationBalance", "LWRadiationSkyEmission",
    "SkyTemperature",     "CloudCoverage",      "LWRadiationGroundEmission",
    "GroundTemperature",  "PressureHead",       "WaterFlux",
    "HeatFlux",           "MassFluxDensity",    "HeatFlow",
    "GasPressure",        "VOCDensity",         "WaterSource",
    "EnergySource",       "VOCSource",          "FluidFlowRate",
    "FluidChangeRate",    "VolumeFluidFlux",    "FluidVelocity",
    "Percentage"};

/// The kinds of unit (unit names, each standing for its group) in which a
/// quantity may come, two for rain (litres or kilograms of water); empty for
/// the quantities whose unit is not checked.
std::vector<const char*> unitKinds(int type) {
	switch (type) {
	case ZorClimateCond::CC_TEMPER:
	case ZorClimateCond::CC_SKYTEMP:
	case ZorClimateCond::CC_GRNDTEMP: return {"K"};
	case ZorClimateCond::CC_RELHUM:
	case ZorClimateCond::CC_CLOUDCOV: return {"---"};
	case ZorClimateCond::CC_VAPPRESS:
	case ZorClimateCond::CC_GASPRESS: return {"Pa"};
	case ZorClimateCond::CC_NORRAIN:
	// Rain may come as volume or as mass per area and time; either kind passes.
	case ZorClimateCond::CC_HORRAIN: return {"l/m2s", "kg/m2s"};
	case ZorClimateCond::CC_WINDDIR: return {"Deg"};
	case ZorClimateCond::CC_WINDVEL: return {"m/s"};
	case ZorClimateCond::CC_SHWRAD:
	case ZorClimateCond::CC_DIRRAD:
	case ZorClimateCond::CC_DIFRAD:
	case ZorClimateCond::CC_LOWRAD:
	case ZorClimateCond::CC_SKYEMISS:
	case ZorClimateCond::CC_GRNDEMISS:
	case ZorClimateCond::CC_HEATFLUXDENS: return {"W/m2"};
	// Quantities not listed here get no unit check: fitsQuantity accepts any unit for them.
	default: return {};
	}
}

/// True when unit is of one of the kinds of the quantity (or none is checked).
bool fitsQuantity(const ARX::Unit& unit, int type) {
	const std::vector<const char*> kinds = unitKinds(type);
	for (const char* kind : kinds)
		if (same_unit_kind(unit, kind))
			return true;
	// A unit fails only when kinds are listed and none of them matches. CC_NORRAIN with kg/m2s
	// fails the first kind and passes the second.
	return kinds.empty();
}

/// "K", or "l/m2s or kg/m2s": the kinds of unit of a quantity, for messages.
std::string kindsText(int type) {
	std::string text;
	for (const char* kind : unitKinds(type))
		text += (text.empty() ? "" : " or ") + std::string(kind);
	return text;
}

// Indexed by kind_t and para_t respectively, in enum order.
const char* const KIND_XML_NAMES[ZorClimateCond::NUM_CK] = {"Constant", "Sinus", "DoubleSinus",
                                                            "TabulatedData"};

const char* const PARA_XML_NAMES[ZorClimateCond::NUM_CP] = {"ConstantValue", "MeanValue",   "Amplitude1",
                                                            "OscPeriod1",    "PhaseShift1", "Amplitude2",
                                                            "OscPeriod2",    "PhaseShift2", "ShiftValue"};

/// Flags of the block: "yes"/"no" in any letter case, or exactly "1"/"0".
bool readFlag(const std::string& kw, const std::string& value, const char* location) {
	// "Yes" and "NO" are accepted; "true", "01" or an empty value throw.
	if (ARX::string_nocase_compare(value, "yes") || value == "1")
		return true;
	if (ARX::string_nocase_compare(value, "no") || value == "0")
		return false;
	throw invalid_parameter(value, kw, location);
}

/// Quantities whose values cannot be negative.
bool isNonNegativeQuantity(ZorClimateCond::condition_t type) {
	// Temperatures are not listed here; they are checked separately against absolute zero, with no
	// tolerance.
	switch (type) {
	case ZorClimateCond::CC_RELHUM:
	case ZorClimateCond::CC_VAPPRESS:
	case ZorClimateCond::CC_NORRAIN:
	case ZorClimateCond::CC_HORRAIN:
	case ZorClimateCond::CC_WINDVEL:
	case ZorClimateCond::CC_CLOUDCOV:
	case ZorClimateCond::CC_GASPRESS:
	case ZorClimateCond::CC_VOCDENSG:
		return true;
	default:
		return false;
	}
}

bool isTemperature(ZorClimateCond::condition_t type) {
	return type == ZorClimateCond::CC_TEMPER || type == ZorClimateCond::CC_SKYTEMP ||
	       type == ZorClimateCond::CC_GRNDTEMP;
}

bool isRain(ZorClimateCond::condition_t type) {
	return type == ZorClimateCond::CC_NORRAIN || type == ZorClimateCond::CC_HORRAIN;
}

} // namespace

// Indexed by condition_t, in the same order as CONDITION_XML_NAMES.
const char* const ZorClimateCond::DEFAULT_CC_UNITS[NUM_CC] = {
    "C",     "%",      "Pa",   "l/m2s",  "l/m2s", "Deg", "m/s",    "W/m2", "W/m2",   "W/m2", "W/m2",
    "W/m2",  "C",      "-",    "W/m2",   "C",     "m",   "kg/m2s", "W/m2", "kg/m2s", "W",    "Pa",
    "mg/m3", "kg/m3s", "W/m3", "mg/m3s", "m3/s",  "1/s", "m3/s",   "m/s",  ""};

ZorClimateCond::ZorClimateCond() { clear(); }

void ZorClimateCond::clear() {
	m_type = NUM_CC;
	m_name.clear();
	m_kind = NUM_CK;
	for (ARX::Parameter& p : m_para)
		p.clear();
	m_filename.clear();
	m_species.clear();
	// By default file data are interpolated, extended beyond their range and treated as cyclic,
	// unless the block says otherwise.
	m_useInterpolation = true;
	m_extendData = true;
	m_cyclicData = true;
	m_data.clear();
	m_pathPlaceholders.clear();
	m_used = false;
}

void ZorClimateCond::read(const std::string& data) {
	const char* const LOCATION = "[ZorClimateCond::read]";
	read_keyword_block(
	    data, LOCATION, "Error reading climate condition data!",
	    [&](const std::string& kw, const std::string& value) {
		    // The fixed keywords are tried first and anything else is offered as a parameter. A
		    // negative result from read_keyword_parameter only raises a warning, so an unknown
		    // keyword does not stop the read.
		    if (kw == KW_TYPE)
			    m_type = static_cast<condition_t>(enumeration_or_throw(
			        TYPE_CATEGORY, value, LOCATION, ARX::Exception(MSG_CONDITION_TYPE_ERROR, LOCATION)));
		    else if (kw == KW_NAME)
			    m_name = value;
		    else if (kw == KW_KIND)
			    m_kind = static_cast<kind_t>(enumeration_or_throw(
			        KIND_CATEGORY, value, LOCATION, ARX::Exception(MSG_CLIMATE_KIND_ERROR, LOCATION)));
		    else if (kw == KW_FILENAME)
			    m_filename = value;
		    else if (kw == KW_SPECIES)
			    m_species = value;
		    else if (kw == KW_USE_INTERPOLATION)
			    m_useInterpolation = readFlag(kw, value, LOCATION);
		    else if (kw == KW_EXTEND_DATA)
			    m_extendData = readFlag(kw, value, LOCATION);
		    else if (kw == KW_CYCLIC_DATA)
			    m_cyclicData = readFlag(kw, value, LOCATION);
		    else if (read_keyword_parameter(PARA_CATEGORY, kw, value, m_para, LOCATION) < 0)
			    warn_unknown_keyword(kw, LOCATION, "[CLIMATE_COND]");
	    }, false, "[CLIMATE_COND]");
}

void ZorClimateCond::write(std::ostream& out, unsigned int indent) const {
	write_condition_block(
	    out, indent, ZorConditions::CT_CLIMATE_COND, "[ZorClimateCond::write]",
	    ARX::FormatString("Error writing climate condition '%1'!").arg(m_name),
	    [this](std::ostream& block, unsigned int J) {
		    write_keyword(block, J, KW_TYPE) << KeywordList::Keyword(TYPE_CATEGORY, m_type) << "\n";
		    write_keyword(block, J, KW_NAME) << m_name << "\n";
		    write_keyword(block, J, KW_KIND) << KeywordList::Keyword(KIND_CATEGORY, m_kind) << "\n";
		    // The three data flags are written only with a valid file name, since only file data
		    // use them.
		    if (m_filename.isValid()) {
			    write_keyword(block, J, KW_FILENAME) << m_filename.str() << "\n";
			    write_keyword(block, J, KW_USE_INTERPOLATION) << yes_no(m_useInterpolation) << "\n";
			    write_keyword(block, J, KW_EXTEND_DATA) << yes_no(m_extendData) << "\n";
			    write_keyword(block, J, KW_CYCLIC_DATA) << yes_no(m_cyclicData) << "\n";
		    }
		    if (!m_species.empty())
			    write_keyword(block, J, KW_SPECIES) << m_species << "\n";
		    // Only parameters that were set (a non-empty name) are written.
		    for (const ARX::Parameter& p : m_para)
			    if (!p.name.empty())
				    p.write(block, J, MAX_KW_LEN);
	    });
}

void ZorClimateCond::writeXML(TiXmlElement* parent) const {
	// The names are resolved before anything is appended, so an unset type or kind throws with
	// parent unchanged.
	const std::string type = condition2Z6String(m_type);
	const std::string kind = kind2Z6String(m_kind);
	TiXmlElement* e = append_condition_element(parent, "ClimateCondition", m_name, type);
	e->SetAttribute("kind", kind);
	if (m_filename.isValid())
		ARX::XML::appendSingleAttributeElement(e, "Filename", nullptr, std::string(), m_filename.str());
	if (!m_species.empty())
		ARX::XML::appendSingleAttributeElement(e, "Species", nullptr, std::string(), m_species);
	for (int i = 0; i < NUM_CP; ++i) {
		const ARX::Parameter& p = m_para[i];
		if (p.name.empty())
			continue;
		// The value is written in the parameter's input unit, not in the base unit.
		ARX::XML::appendARXParameterElement(e, para2Z6String(static_cast<para_t>(i)), p.IO_unit.name(),
		                                    p.get_value(p.IO_unit));
	}
}

std::string ZorClimateCond::condition2Z6String(condition_t type) {
	if (type < 0 || type >= NUM_CC)
		throw ARX::Exception(
		    ARX::FormatString("Unsupported climate condition ID: %1").arg(static_cast<int>(type)),
		    "[ZorClimateCond::condition2Z6String]");
	return CONDITION_XML_NAMES[type];
}

std::string ZorClimateCond::kind2Z6String(kind_t kind) {
	if (kind < 0 || kind >= NUM_CK)
		throw ARX::Exception(
		    ARX::FormatString("Unsupported climate condition kind ID: %1").arg(static_cast<int>(kind)),
		    "[ZorClimateCond::kind2Z6String]");
	return KIND_XML_NAMES[kind];
}

std::string ZorClimateCond::para2Z6String(para_t para) {
	if (para < 0 || para >= NUM_CP)
		throw ARX::Exception(
		    ARX::FormatString("Unsupported climate condition parameter ID: %1").arg(static_cast<int>(para)),
		    "[ZorClimateCond::para2Z6String]");
	return PARA_XML_NAMES[para];
}

void ZorClimateCond::prepareCalculation(const PathPlaceholders& placeholders) {
	const char* const LOCATION = "[ZorClimateCond::prepareCalculation]  ";
	// Kept for readClimateData, which resolves the file path with these placeholders.
	m_pathPlaceholders = placeholders;

	auto requireParameters = [&](std::initializer_list<para_t> required) {
		for (para_t p : required)
			if (m_para[p].name.empty())
				throw ARX::Exception(
				    ARX::FormatString(MSG_MISSING_PARAMETER).arg(MSG_CLIMATE_COND).arg(m_name), LOCATION);
	};
	auto requirePositive = [&](para_t p, const char* text) {
		if (m_para[p].value <= 0)
			throw ARX::Exception(
			    ARX::FormatString("Parameter %1 in climate condition %2 must not be negative or zero!")
			        .arg(text)
			        .arg(m_name),
			    LOCATION);
	};

	// A value of another kind would be taken in that kind's base unit: a
	// temperature "20 kg" as 20 K, a period "1 m" as 1 s.
	for (int p = 0; p < NUM_CP; ++p) {
		const ARX::Parameter& para = m_para[p];
		if (para.name.empty())
			continue;
		// Oscillation periods and phase shifts must be times. Every other parameter must fit the
		// quantity, so a temperature mean in "Pa" is refused here.
		const bool isTime = p == CP_OSCPERIOD1 || p == CP_OSCPERIOD2 || p == CP_PHASESHIFT1 || p == CP_PHASESHIFT2;
		if (isTime ? !same_unit_kind(para.IO_unit, "s") : !fitsQuantity(para.IO_unit, m_type))
			throw ARX::Exception(ARX::FormatString(MSG_INVALID_PARAMETER).arg(para.toString(true)).arg(para.name).str() +
			                         " " +
			                         ARX::FormatString("Expected a unit of the kind of '%1' in climate condition '%2'.")
			                             .arg(isTime ? std::string("s") : kindsText(m_type))
			                             .arg(m_name)
			                             .str(),
			                     LOCATION);
	}
	// Parameters are held in the base unit K, so a constant of -300 C arrives as about -26.85 K
	// and is refused.
	if (m_kind == CK_CONSTANT && isTemperature(m_type) && !m_para[CP_CONSTVALUE].name.empty() &&
	    m_para[CP_CONSTVALUE].value < 0)
		throw ARX::Exception(ARX::FormatString(MSG_INVALID_PARAMETER)
		                             .arg(m_para[CP_CONSTVALUE].toString(true))
		                             .arg(m_para[CP_CONSTVALUE].name)
		                             .str() +
		                         " A temperature cannot lie below absolute zero.",
		                     LOCATION);

	// Runs before the kind switch, so constant and mean humidity are checked for every kind.
	checkRelativeHumidity(LOCATION);

	switch (m_kind) {
	case CK_CONSTANT:
		requireParameters({CP_CONSTVALUE});
		// Stored once here; calcCurrentValue's default branch leaves it untouched for every later
		// time.
		m_currentValue = m_para[CP_CONSTVALUE].value;
		return;
	case CK_SINUS:
		requireParameters({CP_MEANVALUE, CP_AMPLITUDE1, CP_OSCPERIOD1, CP_PHASESHIFT1});
		requirePositive(CP_OSCPERIOD1, "OSCPERIOD1");
		requirePositive(CP_AMPLITUDE1, "CP_AMPLITUDE1");
		// A zero period would divide by zero here, which is why period and amplitude must be above
		// zero. A 86400 s period gives about 7.27e-5 rad/s.
		m_omega1 = 2 * ARX::PI / m_para[CP_OSCPERIOD1].value;
		return;
	case CK_2SINUS:
		requireParameters({CP_MEANVALUE, CP_AMPLITUDE1, CP_OSCPERIOD1, CP_PHASESHIFT1, CP_AMPLITUDE2,
		                   CP_OSCPERIOD2, CP_PHASESHIFT2});
		requirePositive(CP_OSCPERIOD1, "OSCPERIOD1");
		requirePositive(CP_OSCPERIOD2, "OSCPERIOD2");
		requirePositive(CP_AMPLITUDE1, "CP_AMPLITUDE1");
		requirePositive(CP_AMPLITUDE2, "CP_AMPLITUDE2");
		m_omega1 = 2 * ARX::PI / m_para[CP_OSCPERIOD1].value;
		m_omega2 = 2 * ARX::PI / m_para[CP_OSCPERIOD2].value;
		return;
	case CK_DATLINEAR:
		// Tabulated data leave the switch and go on to read the file below.
		break;
	default:
		// An unset kind (NUM_CK) or any other value ends here.
		throw ARX::Exception(ARX::FormatString(MSG_MISSING_KIND_TYPE).arg(MSG_CLIMATE_COND).arg(m_name),
		                     LOCATION);
	}

	// tabulated data: read them and check that the file holds this quantity
	try {
		std::string quantity;
		ARX::Unit unit;
		readClimateData(m_filename, quantity, unit);
		const std::string fileText = m_filename.absolutePath().str();
		int fileType = NUM_CC;
		try {
			// The quantity named in the file header must be a known type keyword; otherwise the
			// enumeration error is replaced by a message naming the file.
			fileType = KeywordList::Enumeration(TYPE_CATEGORY, quantity);
		}
		catch (...) {
			throw ARX::Exception("Invalid or unknown condition type '" + quantity + "' in CC file '" +
			                         fileText + "! Assuming condition type set in CC '" + m_name + "'!",
			                     LOCATION);
		}
		// A file for any temperature quantity serves any other, and normal and horizontal rain
		// serve each other; every other quantity must match exactly.
		if (!equivalentClimates(static_cast<condition_t>(fileType), m_type))
			throw ARX::Exception("Mismatch of condition type '" + quantity + "' in CC file '" + fileText +
			                         " and condition type set in CC '" + m_name + "'!",
			                     LOCATION);
		// the data were converted to the base unit of the file's unit: a
		// temperature file in kg would give temperatures in K of its numbers
		if (!fitsQuantity(unit, fileType))
			throw ARX::Exception(ARX::FormatString("Unit '%1' of quantity '%2' in climate data file '%3' is not a "
			                                       "unit of the kind of '%4'!")
			                         .arg(unit.name())
			                         .arg(quantity)
			                         .arg(fileText)
			                         .arg(kindsText(fileType)),
			                     LOCATION);
	}
	catch (ARX::Exception& ex) {
		// An ARX exception has its message stack written out and is wrapped, keeping it as cause.
		// Any other std::exception is only logged and replaced.
		ex.writeMsgStackToError();
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, LOCATION, -1);
		throw ARX::Exception(ex, MSG_CLIMATE_READ_FAILED, LOCATION);
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, LOCATION, -1);
		throw ARX::Exception(MSG_CLIMATE_READ_FAILED, LOCATION);
	}

	// the shift is added in the base unit, once, so that evaluation stays a lookup
	if (!m_para[CP_SHIFTVALUE].name.empty()) {
		// The times are copied because setValues takes both vectors. The spline is rebuilt so that
		// interpolation sees the shifted values; its error text is ignored.
		const std::vector<double> x = m_data.m_x;
		std::vector<double> y = m_data.m_y;
		for (double& v : y)
			v += m_para[CP_SHIFTVALUE].value;
		m_data.setValues(x, y);
		std::string ignored;
		m_data.makeSpline(ignored);
	}
	// The small tolerance absorbs rounding: -5e-11 passes, -1e-9 is refused.
	if (isNonNegativeQuantity(m_type))
		for (double v : m_data.m_y)
			if (v < -NEGATIVE_TOLERANCE)
				throw ARX::Exception(
				    "Climate data for condition '" + m_name +
				        "' has negative values, most likely due to a value shift. Please check "
				        "the shifting value you have entered! ",
				    LOCATION);
	// Values are in K after conversion, so a negative value lies below absolute zero; no tolerance
	// is allowed here.
	if (isTemperature(m_type))
		for (double v : m_data.m_y)
			if (v < 0)
				throw ARX::Exception("Climate data for condition '" + m_name +
				                         "' fall below absolute zero. Please check the unit and the shifting "
				                         "value of the data!",
				                     LOCATION);
	// Relative humidity is a fraction in the base unit: 1.0000001 passes, 1.01 is refused.
	if (m_type == CC_RELHUM)
		for (double v : m_data.m_y)
			if (v > MAX_RELHUM)
				throw ARX::Exception(
				    "Climate data for condition '" + m_name +
				        "' exceeds 100% relative humidity, likely due to a value shift. Please "
				        "check the shifting value you have entered! ",
				    LOCATION);
}

void ZorClimateCond::checkRelativeHumidity(const char* location) const {
	if (m_type != CC_RELHUM)
		return;
	// air holds no more vapour than at saturation, and never less than none;
	// compared in the base unit, with the slack that the data files get
	for (para_t p : {CP_CONSTVALUE, CP_MEANVALUE}) {
		const ARX::Parameter& para = m_para[p];
		// The range is 0 to MAX_RELHUM in the base unit, so 100 % (stored as 1) passes and 100.001
		// % is refused.
		if (para.name.empty() || (para.value >= 0 && para.value <= MAX_RELHUM))
			continue;
		// with the digits that tell 100.0001 % from 100 %
		throw ARX::Exception(
		    ARX::FormatString(MSG_INVALID_PARAMETER).arg(para.valueText(10)).arg(para.name).str() + " " +
		        ARX::FormatString("A relative humidity lies from 0 to 100 % (climate condition '%1').")
		            .arg(m_name)
		            .str(),
		    location);
	}
}

void ZorClimateCond::readClimateData(const ARX::Path& filename, std::string& quantity, ARX::Unit& unit) {
	const char* const LOCATION = "[ZorClimateCond::readClimateData]  ";
	// a placeholder without entry throws here and reaches the caller's guard
	const ARX::Path path = filename.withReplacedPlaceholders(m_pathPlaceholders.placeholderMap());
	const std::string pathText = path.absolutePath().str();
	try {
		std::vector<double> times, values;
		std::string unitText, error;
		// A failed read throws with the reader's own error text, which the catch below logs.
		if (!CC_LIB::read_climate_file(pathText, times, values, quantity, unitText, error))
			throw ARX::Exception(error, LOCATION);
		try {
			unit.set(unitText);
		}
		catch (...) {
			throw ARX::Exception("Unrecognized unit '" + unitText + "' in climate file!", LOCATION);
		}
		ARX::UnitVector data;
		data.m_unit = unit;
		data.m_data.swap(values);
		// Values are converted to the base unit so they compare with the base-unit parameters and
		// checks; a file in C yields values in K.
		if (unit.id() != unit.base_id())
			data.convert(ARX::Unit(unit.base_id()));
		m_data.setValues(times, data.m_data);
		// Thrown as std::runtime_error, which the ARX catch here does not take, so it reaches the
		// std::exception guard in prepareCalculation.
		if (!m_data.makeSpline(error))
			throw std::runtime_error(error);
	}
	catch (ARX::Exception& ex) {
		// A read failure is logged and replaced by a file error that names the resolved path.
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, LOCATION, -1);
		throw ARX::Exception(ARX::FormatString(MSG_CLIMATE_FILE_ERROR).arg(pathText), LOCATION);
	}
}

// Y = SECONDS_PER_YEAR. Y + 3600 folds to 3600 and 2Y folds to Y; times up to Y, negative ones
// included, and all times of non-cyclic data pass unchanged.
double ZorClimateCond::dataTime(double t) const {
	// Fold later years back onto the first one: into (0, Y], so that the end
	// of a year is evaluated as such and not as its start.
	if (m_cyclicData && t > SECONDS_PER_YEAR) {
		t = std::fmod(t, static_cast<double>(SECONDS_PER_YEAR));
		if (t == 0)
			t = SECONDS_PER_YEAR;
	}
	return t;
}

void ZorClimateCond::dataTimes(double from, double to, double& first, double& last) const {
	first = dataTime(from);
	last = dataTime(to);
	// Cyclic data: times within one year (0, Y], (Y, 2Y], ... fold onto one
	// stretch; a span reaching into the next year folds onto the whole year,
	// from just after its start to its end.
	const double year = SECONDS_PER_YEAR;
	// A year index: 1 up to and including Y, then ceil(t / Y), so Y + 1 and 2Y are both year 2.
	auto yearOf = [year](double t) { return t <= year ? 1.0 : std::ceil(t / year); };
	// From Y - 10 to Y + 10 spans years 1 and 2, so it becomes 0 to Y. From Y + 10 to Y + 20 stays
	// within year 2 and folds to 10 to 20.
	if (m_cyclicData && to > year && yearOf(from) != yearOf(to)) {
		first = 0;
		last = year;
	}
}

bool ZorClimateCond::holdsDataTimes(double first, double last) const {
	// Empty data never hold a time. Either end may overrun the table by TIME_TOLERANCE seconds.
	return m_data.size() > 0 && m_data.m_x.front() <= first + TIME_TOLERANCE &&
	       last - TIME_TOLERANCE <= m_data.m_x.back();
}

void ZorClimateCond::calcCurrentValue(double t) {
	const char* const LOCATION = "[ZorClimateCond::calcCurrentValue]";
	// Folding happens before the switch, so with cyclic data the sine kinds also restart each
	// year.
	t = dataTime(t);
	double v = 0;
	switch (m_kind) {
	case CK_SINUS:
		v = m_para[CP_AMPLITUDE1].value * std::sin((t + m_para[CP_PHASESHIFT1].value) * m_omega1) +
		    m_para[CP_MEANVALUE].value;
		break;
	case CK_2SINUS:
		v = (m_para[CP_AMPLITUDE1].value * std::sin((t + m_para[CP_PHASESHIFT1].value) * m_omega1) +
		     m_para[CP_MEANVALUE].value) +
		    m_para[CP_AMPLITUDE2].value * std::sin((t + m_para[CP_PHASESHIFT2].value) * m_omega2);
		break;
	case CK_DATLINEAR: {
		if (m_data.size() == 0)
			throw ARX::Exception(
			    "Missing climatic data in linear spline for climatic condition '" + m_name + "'.", LOCATION);
		const double first = m_data.m_x.front();
		const double last = m_data.m_x.back();
		// Without extension, a time outside the table after folding throws. With extension the
		// value comes from m_data unchecked.
		if (!m_extendData && !holdsDataTimes(t, t))
			throw ARX::Exception(
			    ARX::FormatString("Time point %1 out of range %2..%3 of climatic data for climate "
			                      "condition condition '%4': ")
			        .arg(t)
			        .arg(first)
			        .arg(last)
			        .arg(m_name),
			    LOCATION);
		v = m_useInterpolation ? m_data.value(t) : m_data.nonInterpolatedValue(t);
		// Shifted humidity is clamped to the range 0.01 to 1 at each evaluation, on top of the
		// checks made at preparation.
		if (m_type == CC_RELHUM && !m_para[CP_SHIFTVALUE].name.empty()) {
			if (v < 0.01)
				v = 0.01;
			else if (v > 1)
				v = 1;
		}
		break;
	}
	default:
		// CONSTANT got its value in prepareCalculation
		return;
	}
	m_currentValue = v;
}

// All three temperature quantities are interchangeable, and so are both rain quantities. Any other
// quantity matches only itself, so a sky-temperature file may feed CC_TEMPER.
bool equivalentClimates(ZorClimateCond::condition_t a, ZorClimateCond::condition_t b) {
	if (isTemperature(a) && isTemperature(b))
		return true;
	if (isRain(a))
		return isRain(b);
	return a == b;
}

} // namespace ZORIVAN

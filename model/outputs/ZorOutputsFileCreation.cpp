// Creation of the result files of a run: one stream per output file, the
// header of each file and the construction outline "constr.txt".
#include "model/outputs/ZorOutputs.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/UnitList.h"
#include "arx/system.h"
#include "model/basics/KeywordList.h"
#include "model/basics/MaterialDescription.h"
#include "model/basics/PathUtils.h"
#include "model/basics/ZorDisc.h"
#include "model/basics/ZorElement.h"
#include "model/project/ZorProject.h"
#include "model/basics/ZorSide.h"
#include "outputfilters/Zorivan5OutputData.h"
#include "outputfilters/zorivan_output_lib_utils.h"

namespace ZORIVAN {

namespace OUT = ZORIVAN5_OUTPUT_FILE_FILTERS;

namespace {

// The header library has its own enumerations of the same values.
static_assert(int(OUT::spaceType_t::SINGLE) == ZorOutputFormat::SPACE_SINGLE &&
                  int(OUT::spaceType_t::MEAN) == ZorOutputFormat::SPACE_MEAN &&
                  int(OUT::spaceType_t::INTEGRAL) == ZorOutputFormat::SPACE_INTEGRAL &&
                  int(OUT::spaceType_t::UNDEFINED) == ZorOutputFormat::NUM_SPACE_TYPES,
              "space types of format and header differ");
static_assert(int(OUT::timeType_t::NONE) == ZorOutputFormat::TIME_NONE &&
                  int(OUT::timeType_t::MEAN) == ZorOutputFormat::TIME_MEAN &&
                  int(OUT::timeType_t::INTEGRAL) == ZorOutputFormat::TIME_INTEGRAL &&
                  int(OUT::timeType_t::UNDEFINED) == ZorOutputFormat::NUM_TIME_TYPES,
              "time types of format and header differ");

/// Largest material number an element may refer to in a header.
const unsigned int MAX_MATERIAL_NUMBER = 1000;

/// Decimals of the longest exact decimal expansion of a double (that of
/// 2^-1074). A larger precision only pads zeros, and the stream formats a
/// number in a buffer of that size on the stack: a PRECISION of 10^8 would
/// end the run at the first data line.
const std::streamsize MAX_MEANINGFUL_PRECISION = 1074;

/// What a run must compute so that an output quantity has values.
enum Requirement {
	REQ_NOTHING, ///< always available (or failing later for an unset type)
	REQ_NEVER,   ///< this solver does not compute the quantity
	REQ_ENERGY,
	REQ_MOISTURE,
	REQ_ICE, ///< moisture and ice
	REQ_AIR,
	REQ_SALT,
	REQ_POLLUTANT
};

Requirement fieldRequirement(int quantity) {
	switch (quantity) {
	case ZorOutputFormat::TEMPER:
	case ZorOutputFormat::ENERGY:
	case ZorOutputFormat::THERMAL_EXPANSION:
	case ZorOutputFormat::HEATSOURCE:
	case ZorOutputFormat::HP_FLOW_TEMPERATURE:
	case ZorOutputFormat::HP_RETURN_FLOW_TEMPERATURE:
	case ZorOutputFormat::HEATFLUXMEAN:
	case ZorOutputFormat::AIRFLOWENTHALPY_IN:
	case ZorOutputFormat::AIRFLOWENTHALPY_OUT:
	case ZorOutputFormat::HP_HEAT_FLUX:
		return REQ_ENERGY;
	case ZorOutputFormat::MOISTURE:
	case ZorOutputFormat::WATERMASS:
	case ZorOutputFormat::VAPORMASS:
	case ZorOutputFormat::THETAL:
	case ZorOutputFormat::ULIQU:
	case ZorOutputFormat::OVHWATCONT:
	case ZorOutputFormat::OVHWATMASS:
	case ZorOutputFormat::RELHUM:
	case ZorOutputFormat::LIQUIDPRESS:
	case ZorOutputFormat::CAPILLARYPRESS:
	case ZorOutputFormat::VAPPRESS:
	case ZorOutputFormat::HYGRIC_EXPANSION:
	case ZorOutputFormat::MOISTSOURCE:
	case ZorOutputFormat::SATDEGREE:
	case ZorOutputFormat::CONVECTIVE_MOISTURE_SOURCE:
	case ZorOutputFormat::CONVECTIVE_AIR_FLOW:
	case ZorOutputFormat::DEW_POINT:
		return REQ_MOISTURE;
	case ZorOutputFormat::FREEZE_THAW:
	case ZorOutputFormat::RHO_ICE:
	case ZorOutputFormat::ICE_VOLUME_RATIO:
		return REQ_ICE;
	case ZorOutputFormat::GASPRESS:
	case ZorOutputFormat::GASPRESS_DIFF:
	case ZorOutputFormat::AIRFLUXMEAN:
	case ZorOutputFormat::AIRFLUXMAX_X:
	case ZorOutputFormat::AIRFLUXMAX_Y:
	case ZorOutputFormat::AIRENTHALPYFLUX:
		return REQ_AIR;
	case ZorOutputFormat::SALT:
	case ZorOutputFormat::SALTMOLAL:
	case ZorOutputFormat::SALTMOLNUM:
	case ZorOutputFormat::SOLUTION:
		return REQ_SALT;
	case ZorOutputFormat::VOCG:
	case ZorOutputFormat::VOCS:
	case ZorOutputFormat::VOCPRESS:
	case ZorOutputFormat::VOCDENSG:
	case ZorOutputFormat::VOCSOURCE:
		return REQ_POLLUTANT;
	default:
		return REQ_NEVER; // the expansion sum, local errors, retired quantities
	}
}

Requirement fluxRequirement(int quantity) {
	switch (quantity) {
	case ZorOutputFormat::HEATFLUX:
	case ZorOutputFormat::SHWRAD:
	case ZorOutputFormat::LWRAD:
		return REQ_ENERGY;
	case ZorOutputFormat::MOISTFLUX:
	case ZorOutputFormat::WATFLUX:
	case ZorOutputFormat::VAPDIFF:
	case ZorOutputFormat::VAPCONV:
	case ZorOutputFormat::NORMRAIN:
	case ZorOutputFormat::RAINRUNOFF:
	case ZorOutputFormat::RAINRUNOFFENTH:
	case ZorOutputFormat::WATENTH:
		return REQ_MOISTURE;
	case ZorOutputFormat::AIRFLUX:
	case ZorOutputFormat::AIRENTH:
		return REQ_AIR;
	case ZorOutputFormat::VOCFLUX:
	case ZorOutputFormat::VOCDIFF:
	case ZorOutputFormat::VOCCONV:
		return REQ_POLLUTANT;
	default:
		return REQ_NEVER;
	}
}

Requirement requirement(const ZorOutputFormat& format) {
	switch (format.m_type) {
	case ZorOutputFormat::FIELD:
		return fieldRequirement(format.m_quantity);
	case ZorOutputFormat::FLUX:
		return fluxRequirement(format.m_quantity);
	default:
		return REQ_NOTHING;
	}
}

/// The end of the skip warning when the run lacks what the requirement
/// names; null when the run can fill the file.
const char* missingBalance(Requirement req, const ZorOutputs::BalanceEquations& be) {
	switch (req) {
	case REQ_ENERGY:
		return be[ZorInit::BE_ENERGY] ? nullptr
		                              : "' because required ENERGY balance equation is not enabled.";
	case REQ_MOISTURE:
		return be[ZorInit::BE_MOISTURE] ? nullptr
		                                : "' because required MOISTURE balance equation is not enabled.";
	case REQ_ICE:
		return be[ZorInit::BE_MOISTURE] && be[ZorInit::BE_ICE]
		           ? nullptr
		           : "' because required ICE calculation is not enabled.";
	case REQ_AIR:
		return be[ZorInit::BE_AIR] ? nullptr : "' because required AIR balance equation is not enabled.";
	case REQ_SALT:
		return be[ZorInit::BE_SALT] ? nullptr : "' because required SALT balance equation is not enabled.";
	case REQ_POLLUTANT:
		return be[ZorInit::BE_POLLUTANT] ? nullptr
		                                 : "' because required POLLUTANT balance equation is not enabled.";
	default:
		return nullptr;
	}
}

/// Quantity text of the header: the description, else the keyword, and
/// "UNKNOWN" when the quantity is not in the keyword list.
std::string quantityText(const ZorOutputFormat& format) {
	const char* category =
	    format.m_type == ZorOutputFormat::FIELD ? "ZorOutputFormat::field_t" : "ZorOutputFormat::flux_t";
	try {
		const char* description = KeywordList::Description(category, format.m_quantity);
		if (description != nullptr && *description != '\0')
			return description;
		return KeywordList::Keyword(category, format.m_quantity);
	}
	catch (ARX::Exception&) {
		return "UNKNOWN";
	}
}

/// One row of the header unit table: integrating a density over space (or a
/// rate over time) removes the volume or area (or the second) from its unit.
struct UnitAdaptation {
	const char* from;
	const char* to;
};

const UnitAdaptation FIELD_SPACE_INTEGRAL[] = {
    {"kg/m3", "kg"},   {"m3/m3", "m3"},    {"J/m3", "J"},
    {"mol/m3", "mol"}, {"kg/m3s", "kg/s"}, {"m3/m2s", "m3/s"},
};
const UnitAdaptation FIELD_TIME_INTEGRAL[] = {
    {"kg/s", "kg"},
    {"m3/s", "m3"},
};
const UnitAdaptation FLUX_SPACE_INTEGRAL[] = {
    {"kg/m2s", "kg/s"}, {"J/m2s", "J/s"}, {"W/m2", "W"}, {"mol/m2s", "mol/s"}, {"m3/m2s", "m3/s"},
};
const UnitAdaptation FLUX_TIME_INTEGRAL[] = {
    {"kg/m2s", "kg/m2"}, {"J/m2s", "J/m2"},   {"W/m2", "J/m2"}, {"mol/m2s", "mol/m2"},
    {"l/m2s", "l/m2"},   {"m3/m2s", "m3/m2"}, {"kg/s", "kg"},   {"J/s", "J"},
    {"W", "J"},          {"mol/s", "mol"},    {"m3/s", "m3"},
};

/// False when the table holds no row for the unit (it stays as it is).
template <std::size_t N> bool adaptUnit(std::string& unit, const UnitAdaptation (&table)[N]) {
	for (const UnitAdaptation& row : table)
		if (unit == row.from) {
			unit = row.to;
			return true;
		}
	return false;
}

bool endsWith(const std::string& text, const std::string& end) {
	return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// The unit group (its base unit) of the integral of a rate or density of
/// the group `base` over space or over time; 0 when the table has none. A
/// field is integrated over the elements' volumes, a flux over the sides'
/// areas, so only densities per m3 or per m2 have a space integral.
unsigned int integralGroup(unsigned int base, bool field, bool space) {
	const std::string& name = ARX::Unit(base).name();
	const std::string per = field ? "/m3" : "/m2";
	if (space && !endsWith(name, per) && !endsWith(name, per + "s"))
		return 0;
	try {
		return ARX::UnitList::integralQuantity(ARX::Unit(base), space, !space).base_id();
	}
	catch (ARX::Exception&) {
		// the integral's name is no unit of the table (l/m2s gives l/m2)
		return 0;
	}
}

/// The groups of the integrals of each of `groups` (those that have one).
std::vector<unsigned int> integralGroups(const std::vector<unsigned int>& groups, bool field, bool space) {
	std::vector<unsigned int> integrals;
	for (unsigned int group : groups)
		if (const unsigned int integral = integralGroup(group, field, space))
			integrals.push_back(integral);
	return integrals;
}

bool contains(const std::vector<unsigned int>& groups, unsigned int group) {
	return std::find(groups.begin(), groups.end(), group) != groups.end();
}

/// One integral step of the unit of the numbers: a unit of one of the rate
/// (or density) groups `rates` becomes the unit of its integral, by the
/// table's row, else by the first unit of the integral's group that has
/// the same operation and factor (kW/m2 to kJ/m2, g/m3 to g), else, for a
/// unit with the factor 1 to its base unit, as that base unit (g/dm3 as
/// kg/m3 to kg). Any other unit stays: it is one of the integral already.
/// False when a rate has no such unit: its integral would be written under
/// a wrong name.
template <std::size_t N>
bool integrateUnit(std::string& unit, const std::vector<unsigned int>& rates, bool field, bool space,
                   const UnitAdaptation (&table)[N]) {
	if (adaptUnit(unit, table))
		return true;
	const ARX::UnitList& units = ARX::UnitList::instance();
	const ARX::UnitData* rate = units.retrieve(unit);
	if (rate == nullptr || !contains(rates, rate->m_baseUnit))
		return true;
	const unsigned int group = integralGroup(rate->m_baseUnit, field, space);
	if (group == 0 || rate->m_operation == ARX::UnitData::OP_SPECIAL)
		return false;
	for (const ARX::UnitData* integral : units)
		if (integral->m_baseUnit == group && integral->m_operation == rate->m_operation &&
		    integral->m_factor == rate->m_factor) {
			unit = integral->m_name;
			return true;
		}
	// a unit equal to its base unit (g/dm3 is kg/m3, Ws/m3 is J/m3) has the
	// integral of the base unit
	if (rate->m_operation == ARX::UnitData::OP_MULTIPLY && rate->m_factor == 1) {
		unit = ARX::Unit(rate->m_baseUnit).name();
		return integrateUnit(unit, rates, field, space, table);
	}
	return false;
}

/// The base units of the groups of the format's quantity.
std::vector<unsigned int> quantityGroups(const ZorOutputFormat& format) {
	std::vector<unsigned int> groups;
	for (const std::string& kind : ZorOutputFormat::valueUnitKinds(format.m_type, format.m_quantity))
		groups.push_back(ARX::Unit(kind).base_id());
	return groups;
}

/// Which integrals the numbers of a format are: over space, and for a flux
/// over time (the solver computes no time integrals of fields).
struct Integrals {
	explicit Integrals(const ZorOutputFormat& format)
	    : field(format.m_type == ZorOutputFormat::FIELD),
	      space(format.m_spaceType == ZorOutputFormat::SPACE_INTEGRAL),
	      time(!field && format.m_timeType == ZorOutputFormat::TIME_INTEGRAL) {}
	bool field;
	bool space;
	bool time;
};

/// The groups of the quantity of a format (the rates or densities) and of
/// its integrals: after the space integral, after the time integral and
/// after both. `ofNumbers` gives the groups of the numbers of a rate
/// integrated as the format says.
struct IntegralGroups {
	IntegralGroups(const ZorOutputFormat& format, const Integrals& in) : rates(quantityGroups(format)) {
		if (in.space)
			space = integralGroups(rates, in.field, true);
		if (in.time)
			time = integralGroups(rates, in.field, false);
		if (in.space && in.time)
			both = integralGroups(space, in.field, false);
	}
	const std::vector<unsigned int>& ofNumbers(const Integrals& in) const {
		return in.space && in.time ? both : in.space ? space : time;
	}
	std::vector<unsigned int> rates;
	std::vector<unsigned int> space;
	std::vector<unsigned int> time;
	std::vector<unsigned int> both;
};

/// The unit of the numbers of a format whose quantity is given in `unit`:
/// first the space integral, then the time integral.
bool integratedUnit(const ZorOutputFormat& format, const Integrals& in, const IntegralGroups& groups,
                    std::string& unit) {
	bool named = true;
	if (in.space) {
		// a time integral (J/m2) integrated over space (to J)
		std::vector<unsigned int> densities = groups.rates;
		densities.insert(densities.end(), groups.time.begin(), groups.time.end());
		named = in.field ? integrateUnit(unit, densities, true, true, FIELD_SPACE_INTEGRAL)
		                 : integrateUnit(unit, densities, false, true, FLUX_SPACE_INTEGRAL);
	}
	if (in.time)
		named =
		    integrateUnit(unit, in.space ? groups.space : groups.rates, false, false, FLUX_TIME_INTEGRAL) &&
		    named;
	else if (in.field && format.m_timeType == ZorOutputFormat::TIME_INTEGRAL)
		adaptUnit(unit, FIELD_TIME_INTEGRAL);
	return named;
}

} // namespace

void ZorOutputs::fillGeometry(OUT::Zorivan5OutputData& data, const ZorDisc& disc,
                              const std::vector<MaterialDescription>& materials,
                              const std::vector<ZorElement>& elements, const std::vector<ZorSide>& sides,
                              const char* location) {
	for (unsigned int i = 0; i < materials.size(); ++i) {
		const MM::Material& m = materials[i].material();
		OUT::MaterialDef def;
		def.m_id = i + 1;
		def.m_color = m.m_identification.m_color;
		// a name without language tags is the name in every language
		def.m_name = m.m_identification.m_name.string("en", true);
		data.m_materials.push_back(def);
	}

	data.m_grid.m_dx = disc.xSteps.m_data;
	data.m_grid.m_dy = disc.ySteps.m_data;
	// thickness 0 tells the readers that the construction is rotation-symmetric;
	// a plane construction without Z step is 1 m thick
	double thickness = 1;
	if (disc.geometry == ZorDisc::RSYM)
		thickness = 0;
	else if (!disc.zSteps.m_data.empty())
		thickness = disc.zSteps.m_data.front();
	data.m_grid.m_dz.assign(1, thickness);

	data.m_elementGeometry.reserve(elements.size());
	for (unsigned int i = 0; i < elements.size(); ++i) {
		const ZorElement& e = elements[i];
		const unsigned int matNum = materialIndex(e.material, materials) + 1;
		if (matNum > MAX_MATERIAL_NUMBER)
			throw ARX::Exception("Error while writing element definitions, maybe wrong or uninitialised "
			                     "materials vector?",
			                     location);
		OUT::ElementGeometry g;
		g.m_n = i;
		g.m_x = e.xCenter;
		g.m_y = e.yCenter;
		g.m_i = static_cast<std::uint32_t>(e.gridPos.x);
		g.m_j = static_cast<std::uint32_t>(e.gridPos.y);
		g.m_matNum = matNum;
		data.m_elementGeometry.push_back(g);
	}

	data.m_sidesGeometry.reserve(sides.size());
	for (unsigned int i = 0; i < sides.size(); ++i) {
		const ZorSide& s = sides[i];
		OUT::SidesGeometry g;
		g.m_n = i;
		g.m_x = s.xCenter;
		g.m_y = s.yCenter;
		g.m_i = static_cast<std::uint32_t>(s.gridPos.x);
		g.m_j = static_cast<std::uint32_t>(s.gridPos.y);
		g.m_direction = !s.horizontal;
		data.m_sidesGeometry.push_back(g);
	}
}

void ZorOutputs::initOutputFiles(const std::vector<ZorOutputFile>& outputFiles, const ZorProject& project,
                                 const std::vector<MaterialDescription>& materials,
                                 const std::vector<ZorElement>& elements, const std::vector<ZorSide>& sides,
                                 ARX::ptr_list<std::ofstream>& streams, bool restart, double restartTime,
                                 const std::vector<RowTimes>& rows, std::vector<double>* fromTimes) {
	const ARX::Path outputFolder =
	    project.m_outputs.m_outputFolder.withReplacedPlaceholders(project.m_placeholders.placeholderMap());
	initOutputFiles(outputFiles, project.m_projectFile, project.m_init.m_balanceEquationSet, project.m_disc,
	                outputFolder, materials, elements, sides, streams, restart, restartTime, rows, fromTimes);
}

void ZorOutputs::initOutputFiles(const std::vector<ZorOutputFile>& outputFiles, const ARX::Path& projectFile,
                                 const BalanceEquations& balanceEquations, const ZorDisc& disc,
                                 const ARX::Path& outputFolder,
                                 const std::vector<MaterialDescription>& materials,
                                 const std::vector<ZorElement>& elements, const std::vector<ZorSide>& sides,
                                 ARX::ptr_list<std::ofstream>& streams, bool restart, double restartTime,
                                 const std::vector<RowTimes>& rows, std::vector<double>* fromTimes) {
	const char* const FUNC_ID = "[ZorOutputs::initOutputFiles]";
	ARX::ARX_Message("Creating output files\n", ARX::MSG_PROGRESS, FUNC_ID, 1);
	ARX::IndentationGuard indentation;

	// A continued run keeps of each file what the interrupted run wrote up
	// to the restart time. Every file is read back first: one that cannot
	// be continued stops the run before any file has been cut.
	std::vector<ContinuedFile> continued(outputFiles.size());
	if (restart)
		continued = continuedFiles(outputFiles, rows, projectFile, balanceEquations, disc, materials, elements,
		                           sides, restartTime,
		                           fromTimes != nullptr ? *fromTimes : std::vector<double>());
	if (fromTimes != nullptr)
		fromTimes->resize(outputFiles.size(), 0.0);

	streams.clear();
	for (std::size_t k = 0; k < outputFiles.size(); ++k) {
		const ZorOutputFile& outputFile = outputFiles[k];
		// the solver finds the stream of the k-th file at position k
		streams.push_back(nullptr);
		const ZorOutputFormat& format = outputFile.fmt();
		const ARX::Path path = outputFile.m_filePath.absolutePath();

		const Requirement req = requirement(format);
		if (req == REQ_NEVER)
			continue;
		if (const char* reason = missingBalance(req, balanceEquations)) {
			ARX::ARX_Message("      .Skipped output file '" + path.str() + reason, ARX::MSG_WARNING, FUNC_ID,
			                 -1);
			continue;
		}

		const bool binary = format.m_binary && format.m_spaceType == ZorOutputFormat::SPACE_SINGLE;
		// a restart continues the existing files; a missing one starts anew,
		// header included, so that it can be read
		const bool append = restart && continued[k].exists;
		// a file made anew holds the rows after the restart time
		if (restart && !append && fromTimes != nullptr)
			(*fromTimes)[k] = restartTime;
		if (!restart)
			ARX::ARX_Message(ARX::FormatString("Creating file: %1 (%2 mode)\n")
			                     .arg(UTF8ToAnsi(outputFile.m_name))
			                     .arg(binary ? "binary" : "ASCII"),
			                 ARX::MSG_PROGRESS, FUNC_ID, 2);
		if (append && ::truncate(path.str().c_str(), static_cast<off_t>(continued[k].keep)) != 0)
			throw ARX::Exception(ARX::FormatString("Cannot cut back output file '%1' to the restart time%2!")
			                         .arg(path)
			                         .arg(ARX::errno_suffix(errno)),
			                     FUNC_ID);

		std::ios_base::openmode mode =
		    std::ios_base::out | (append ? std::ios_base::app : std::ios_base::trunc);
		if (binary)
			mode |= std::ios_base::binary;
		errno = 0;
		std::ofstream* out = new std::ofstream(path.str(), mode);
		streams.back() = out; // owned by the list from here on
		int error = out->good() ? 0 : errno;
		if (!append && out->good()) {
			try {
				writeHeader(*out, outputFile, projectFile, disc, materials, elements, sides);
			}
			catch (ARX::Exception& ex) {
				// a write that failed names its reason
				const int failure = errno;
				throw ARX::Exception(ex,
				                     "Error creating output file '" + path.str() + "'" +
				                         ARX::errno_suffix(failure) +
				                         "!",
				                     FUNC_ID);
			}
		}

		// numbers of text records follow the format; the header keeps the
		// stream's defaults
		if (!binary) {
			out->precision(std::min<std::streamsize>(format.m_precision, MAX_MEANINGFUL_PRECISION));
			out->setf(format.floatFlags(), std::ios_base::floatfield);
		}
		if (out->good())
			out->flush();
		if (!out->good() || !path.isFile()) {
			if (error == 0)
				error = errno;
			throw ARX::Exception(ARX::FormatString("Error creating output file '%1': %2!")
			                         .arg(path)
			                         .arg(error != 0 ? std::strerror(error) : "not a regular file"),
			                     FUNC_ID);
		}
		ARX::ARX_Message("      .Created output file '" + path.str() + "'.\n", ARX::MSG_PROGRESS, FUNC_ID, 2);
	}

	writeConstructionOutline(outputFolder, disc, sides);
}

bool ZorOutputs::integrates(const ZorOutputFormat& format) {
	const Integrals in(format);
	return in.space || in.time;
}

bool ZorOutputs::fileValueUnit(const ZorOutputFormat& format, std::string& unit) {
	unit = format.m_valueUnit.name();
	const Integrals in(format);
	return integratedUnit(format, in, IntegralGroups(format, in), unit);
}

bool ZorOutputs::isIntegralUnit(const ZorOutputFormat& format) {
	const Integrals in(format);
	const IntegralGroups groups(format, in);
	const unsigned int group = format.m_valueUnit.base_id();
	return contains(groups.space, group) || contains(groups.time, group) || contains(groups.both, group);
}

void ZorOutputs::integralValueUnits(const ZorOutputFormat& format, std::vector<std::string>& rates,
                                    std::vector<std::string>& integrals) {
	rates.clear();
	integrals.clear();
	const Integrals in(format);
	const IntegralGroups groups(format, in);
	const std::vector<unsigned int>& numbers = groups.ofNumbers(in);
	for (const ARX::UnitData* data : ARX::UnitList::instance()) {
		if (data->m_operation == ARX::UnitData::OP_SPECIAL)
			continue;
		if (contains(groups.rates, data->m_baseUnit)) {
			std::string unit = data->m_name;
			if (integratedUnit(format, in, groups, unit))
				rates.push_back(data->m_name);
		}
		else if (contains(numbers, data->m_baseUnit))
			integrals.push_back(data->m_name);
	}
}

bool ZorOutputs::createsFile(const ZorOutputFormat& format, const BalanceEquations& balanceEquations) {
	const Requirement req = requirement(format);
	return req != REQ_NEVER && missingBalance(req, balanceEquations) == nullptr;
}

void ZorOutputs::writeHeader(std::ostream& out, const ZorOutputFile& outputFile, const ZorProject& project,
                             const std::vector<MaterialDescription>& materials,
                             const std::vector<ZorElement>& elements, const std::vector<ZorSide>& sides) {
	writeHeader(out, outputFile, project.m_projectFile, project.m_disc, materials, elements, sides);
}

void ZorOutputs::writeHeader(std::ostream& out, const ZorOutputFile& outputFile, const ARX::Path& projectFile,
                             const ZorDisc& disc, const std::vector<MaterialDescription>& materials,
                             const std::vector<ZorElement>& elements, const std::vector<ZorSide>& sides) {
	const char* const FUNC_ID = "[ZorOutputs::writeHeader]";
	OUT::Zorivan5OutputData data;
	const bool withGeometry = headerData(data, outputFile, projectFile);
	if (withGeometry)
		fillGeometry(data, disc, materials, elements, sides, FUNC_ID);

	std::string errmsg;
	if (!data.writeHeader(out, withGeometry, errmsg))
		throw ARX::Exception(errmsg, FUNC_ID);
}

std::uint64_t ZorOutputs::headerBytes(const ZorOutputFile& outputFile, const ARX::Path& projectFile,
                                      const ZorDisc& disc, const std::vector<MaterialDescription>& materials,
                                      const std::vector<ZorElement>& elements,
                                      const std::vector<ZorSide>& sides) {
	// the header written as the file will get it: its creation time has a
	// length of its own (the text form's date, the binary form's seconds)
	std::ostringstream header;
	writeHeader(header, outputFile, projectFile, disc, materials, elements, sides);
	return static_cast<std::uint64_t>(header.str().size());
}

bool ZorOutputs::headerData(OUT::Zorivan5OutputData& data, const ZorOutputFile& outputFile,
                            const ARX::Path& projectFile) {
	const ZorOutputFormat& format = outputFile.fmt();
	data.clear();
	if (format.m_type == ZorOutputFormat::FIELD)
		data.m_type = OUT::type_t::FIELD;
	else if (format.m_type == ZorOutputFormat::FLUX)
		data.m_type = OUT::type_t::FLUX;
	data.m_projectFile = projectFile;
	if (data.m_type != OUT::type_t::UNDEFINED)
		data.m_quantity = quantityText(format);
	data.m_spaceType = static_cast<OUT::spaceType_t>(format.m_spaceType);
	data.m_timeType = static_cast<OUT::timeType_t>(format.m_timeType);
	fileValueUnit(format, data.m_valueUnit);
	data.m_timeUnit = format.m_timeUnit.name();

	if (data.m_type == OUT::type_t::FIELD || data.m_type == OUT::type_t::FLUX) {
		const std::vector<int> numbers = outputFile.entryNumbers();
		data.m_nums.assign(numbers.begin(), numbers.end());
	}

	data.m_binary = format.binaryRecords(data.m_nums.size());
	return format.m_spaceType == ZorOutputFormat::SPACE_SINGLE && data.m_nums.size() != 1;
}

void ZorOutputs::writeConstructionOutline(const ARX::Path& outputFolder, const ZorDisc& disc,
                                          const std::vector<ZorSide>& sides) {
	const char* const FUNC_ID = "[ZorOutputs::writeConstructionOutline]";
	if (!outputFolder.isDirectory())
		return;

	std::vector<double> xLines;
	std::vector<double> yLines;
	OUT::grid_lines(disc.xSteps.m_data, false, xLines, nullptr);
	OUT::grid_lines(disc.ySteps.m_data, true, yLines, nullptr);

	const ARX::Path path = outputFolder / "constr.txt";
	errno = 0;
	std::ofstream out(path.str(), std::ios_base::out | std::ios_base::trunc);
	for (const ZorSide& s : sides) {
		// faces inside one material are no part of the outline
		const ZorElement* first = s.firstElement;
		const ZorElement* second = s.secondElement;
		if (first != nullptr && second != nullptr && first->material == second->material)
			continue;
		const std::size_t col = static_cast<std::size_t>(s.gridPos.x);
		const std::size_t row = static_cast<std::size_t>(s.gridPos.y);
		if (s.horizontal)
			out << xLines.at(col) << ' ' << xLines.at(col + 1) << ' ' << s.yCenter << ' ' << 0 << '\n';
		else
			out << yLines.at(row) << ' ' << yLines.at(row + 1) << ' ' << s.xCenter << ' ' << 1 << '\n';
	}
	out << '\n';
	out.flush();
	if (!out) {
		const int error = errno;
		throw ARX::Exception("Error writing construction outline file '" + path.str() + "'" +
		                         ARX::errno_suffix(error) + "!",
		                     FUNC_ID);
	}
}

} // namespace ZORIVAN

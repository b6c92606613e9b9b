// Climate slots and wall data of boundary conditions: which climate
// quantities each model reads, and the linking of slots and wall-data names
// to the solver's climate conditions and wall data before a run.

#include <stdexcept>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "model/conditions/ClimateLinks.h"
#include "model/basics/KeywordList.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/basics/ZorConstants.h"
#include "model/conditions/ZorWallData.h"

namespace ZORIVAN {

// Indexed [type][kind]. A pair whose set stays empty has no model, and getKinds depends on exactly
// that emptiness to decide which kinds a type offers.
std::vector<std::vector<std::set<ClimateDependency>>> ZorBoundaryCond::m_ccDependency;

void ZorBoundaryCond::initCCDependencies() {
	typedef ZorClimateCond CC;
	typedef ClimateDependency D;
	const D::climate_handling_t direct = D::CH_DIRECT;

	// assign drops any earlier content and leaves all NUM_BC × NUM_BK sets empty, so only the
	// pairs filled below count as defined.
	m_ccDependency.assign(NUM_BC, std::vector<std::set<ClimateDependency>>(NUM_BK));
	// Returns a reference into the table, so both insert and brace assignment below write the
	// table in place.
	auto deps = [](condition_t type, kind_t kind) -> std::set<ClimateDependency>& {
		return m_ccDependency[type][kind];
	};

	deps(HEATCOND, SURFVAL).insert(D(CC::CC_TEMPER, "Temperature", direct));
	deps(HEATCOND, IMPFLUX).insert(D(CC::CC_HEATFLUXDENS, "Heat Flux Density", direct));
	deps(HEATCOND, EXCHANGE).insert(D(CC::CC_TEMPER, "Temperature", direct));
	// Brace assignment replaces the whole set for the pair; insert, used for single entries, adds
	// to the set that assign left empty.
	deps(HEATCOND, EXCHANGE_VEL) = {D(CC::CC_TEMPER, "Temperature", direct),
	                                D(CC::CC_WINDVEL, "Wind Speed", direct)};
	deps(HEATCOND, HEATPIPE) = {D(CC::CC_TEMPER, "Supply Temperature", direct),
	                            D(CC::CC_MASSFLUXDENS, "Mass Flux Density", direct),
	                            D(CC::CC_HEATFLOW, "Heat Flow", direct)};

	// Vapour exchange reads either the relative humidity or, with
	// USE_VAPOR_PRESSURE, the vapour pressure.
	deps(VAPDIFF,
	     EXCHANGE) = {D(CC::CC_TEMPER, "Temperature", direct),
	                  D(CC::CC_RELHUM, "Relative Humidity", direct, 1, D::MAX_FLAG, D::MAX_FLAG),
	                  D(CC::CC_VAPPRESS, "Vapor Pressure", direct, 1, USE_VAPOR_PRESSURE, D::MAX_FLAG)};
	// Copies the EXCHANGE set first, so EXCHANGE_VEL reads the same temperature and humidity or
	// vapour-pressure alternatives, plus wind speed.
	deps(VAPDIFF, EXCHANGE_VEL) = deps(VAPDIFF, EXCHANGE);
	deps(VAPDIFF, EXCHANGE_VEL).insert(D(CC::CC_WINDVEL, "Wind Speed", direct));

	deps(RAIN, IMPFLUX) = {D(CC::CC_TEMPER, "Temperature", direct),
	                       D(CC::CC_RELHUM, "Relative Humidity", direct),
	                       D(CC::CC_NORRAIN, "Normal Rain", direct)};
	deps(RAIN, STDRAIN) = {
	    D(CC::CC_TEMPER, "Air Temperature", direct), D(CC::CC_RELHUM, "Relative Humidity", direct),
	    D(CC::CC_HORRAIN, "Horizontal Rain", direct), D(CC::CC_WINDDIR, "Wind Direction", direct),
	    D(CC::CC_WINDVEL, "Wind Speed", direct)};

	deps(SHWRAD, IMPFLUX).insert(D(CC::CC_SHWRAD, "Short Wave Rad", direct));
	deps(SHWRAD, SUNRADM) = {D(CC::CC_DIRRAD, "Direct Sun Rad", direct),
	                         D(CC::CC_DIFRAD, "Diffuse Sun Rad", direct)};
	deps(SHWRAD, SOLARCOLL) = {D(CC::CC_TEMPER, "Temperature", direct),
	                           D(CC::CC_DIRRAD, "Direct Sun Rad", direct),
	                           D(CC::CC_DIFRAD, "Diffuse Sun Rad", direct)};

	deps(LOWRAD, IMPFLUX).insert(D(CC::CC_LOWRAD, "Long Wave Rad", direct));
	// The ground entry is tied to INCLUDE_GROUND through the flag arguments rather than read
	// directly like the sky emission.
	deps(LOWRAD, LRADCOMP) = {
	    D(CC::CC_SKYEMISS, "Sky Emission", direct),
	    D(CC::CC_GRNDEMISS, "Ground Emission", D::CH_FIRST_FLAG, 0, D::MAX_FLAG, INCLUDE_GROUND)};
	// Air temperature, humidity and cloud cover hang on INCLUDE_RH_CLOUD, ground temperature on
	// INCLUDE_GROUND; only the sky temperature is direct.
	deps(LOWRAD, BOLTZMAN) = {
	    D(CC::CC_TEMPER, "Air Temperature", D::CH_FIRST_FLAG, 0, D::MAX_FLAG, INCLUDE_RH_CLOUD),
	    D(CC::CC_RELHUM, "Relative Humidity", D::CH_FIRST_FLAG, 0, D::MAX_FLAG, INCLUDE_RH_CLOUD),
	    D(CC::CC_SKYTEMP, "Sky Temperature", direct),
	    D(CC::CC_CLOUDCOV, "Cloud Covering", D::CH_FIRST_FLAG, 0, D::MAX_FLAG, INCLUDE_RH_CLOUD),
	    D(CC::CC_GRNDTEMP, "Ground Temperature", D::CH_SECOND_FLAG, 0, D::MAX_FLAG, INCLUDE_GROUND)};

	deps(WATCONTC, SURFVAL) = {D(CC::CC_TEMPER, "Water Temperature", direct),
	                           D(CC::CC_PREHEAD, "Pressure Head", direct)};
	deps(WATCONTC, IMPFLUX) = {D(CC::CC_TEMPER, "Water Temperature", direct),
	                           D(CC::CC_WATFLUXDENS, "Water Flux Density", direct)};
	// The hydrostatic model reads the same water temperature and pressure head as a prescribed
	// surface value.
	deps(WATCONTC, HYDROSTATIC) = deps(WATCONTC, SURFVAL);

	deps(AIRPRESS, EXCHANGE) = {D(CC::CC_TEMPER, "Air Temperature", direct),
	                            D(CC::CC_RELHUM, "Relative Humidity", direct),
	                            D(CC::CC_GASPRESS, "Gas Pressure", direct),
	                            D(CC::CC_VOCDENSG, "VOC Density in Air", D::CH_POLLUTANT)};
	// The flow-coefficient model reads the same four quantities as air exchange, pollutant density
	// included.
	deps(AIRPRESS, FLOWCOEFF) = deps(AIRPRESS, EXCHANGE);

	deps(VOCDIFF, EXCHANGE).insert(D(CC::CC_VOCDENSG, "VOC Density", D::CH_POLLUTANT));

	deps(SOLCONTC, SURFVAL) = {D(CC::CC_TEMPER, "Solution Temperature", direct),
	                           D(CC::CC_PREHEAD, "Pressure Head", direct)};
	deps(SOLCONTC, IMPFLUX) = {D(CC::CC_TEMPER, "Solution Temperature", direct),
	                           D(CC::CC_WATFLUXDENS, "Solution Flux Density", direct)};
}

// type must lie below NUM_BC, since it indexes the table unchecked. The table is built on first
// use. For HEATCOND this returns SURFVAL, IMPFLUX, EXCHANGE, EXCHANGE_VEL, HEATPIPE, in that
// order, because k counts upward.
std::vector<ZorBoundaryCond::kind_t> ZorBoundaryCond::getKinds(condition_t type) {
	if (m_ccDependency.empty())
		initCCDependencies();
	std::vector<kind_t> kinds;
	for (int k = 0; k < NUM_BK; ++k)
		if (!m_ccDependency[type][k].empty())
			kinds.push_back(static_cast<kind_t>(k));
	return kinds;
}

void ZorBoundaryCond::missing_cc(ZorClimateCond::condition_t quantity) const {
	// The message names the condition, its type and the missing quantity by their keyword-list
	// descriptions.
	throw std::runtime_error(missing_climate_text("boundary condition", m_name,
	                                              KeywordList::Description("ZorBoundaryCond::condition_t", m_type),
	                                              KeywordList::Description("ZorClimateCond::condition_t", quantity)));
}

void ZorBoundaryCond::assignWallData(const std::vector<ZorWallData>& wallData) {
	const char* const LOCATION = "[ZorBoundaryCond::assignWallData]";
	const std::string& name = m_idNames[ID_WALLDATA];
	// Without a WALLDATA name, m_wallData is left as it is and nothing is thrown.
	if (name.empty())
		return;
	try {
		// The first entry with a matching name wins. The stored pointer refers into wallData, so
		// it stays valid only while that vector is neither destroyed nor reallocated.
		for (const ZorWallData& w : wallData) {
			if (w.name == name) {
				m_wallData = &w;
				return;
			}
		}
		// Thrown inside the try block so the catch below reports the specific name before
		// replacing the exception.
		throw ARX::Exception(ARX::FormatString(MSG_WALLDATA_NOT_FOUND).arg(name), LOCATION);
	}
	catch (std::exception& ex) {
		// The cause goes out as an error message; callers then see only the general
		// MSG_ASSIGN_WALLDATA_ERROR.
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, LOCATION, -1);
		throw ARX::Exception(MSG_ASSIGN_WALLDATA_ERROR, LOCATION);
	}
}

void ZorBoundaryCond::assignClimateCond(const std::vector<ZorClimateCond>& climateConds) {
	const char* const LOCATION = "[ZorBoundaryCond::assignClimateCond]";
	try {
		// Any exception from linking the slots is reported as an error and turned into
		// MSG_ASSIGN_CLIMATE_ERROR.
		link_climate_slots(climateConds, m_ccNames, m_ccPtr, LOCATION);
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, LOCATION, -1);
		throw ARX::Exception(MSG_ASSIGN_CLIMATE_ERROR, LOCATION);
	}
}

} // namespace ZORIVAN

// Preparation of a material for calculation and the capability bits that
// say which balance equations it carries data for.

#include <cmath>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "mm/MM_KeywordList.h"
#include "mm/MM_Material.h"

namespace MM {

namespace {

/// Directions the material holds transport data for; none before reading.
int directionCount(MaterialDirection anisotropy) {
	switch (anisotropy) {
	case MD_U:
		return 1;
	case MD_V:
		return 2;
	case MD_W:
		return 3;
	default:
		return 0;
	}
}

} // namespace

void Material::prepareCalculation() {
	const char* const LOCATION = "[Material::prepareCalculation]";
	ARX::ARX_Message(ARX::FormatString("Preparing material '%1' ID: %2 for calculation.\n")
	                     .arg(m_identification.m_name.string("en", true)) // a name without languages still shows
	                     .arg(static_cast<unsigned int>(m_id)),
	                 ARX::MSG_PROGRESS, LOCATION, 2);
	ARX::IndentationGuard indent;
	try {
		m_thermalStorage.prepareCalculation(this);
		m_moistureStorage.prepareCalculation(this);

		// The hygroscopic sorption value is a base parameter that many checks
		// and tools expect; a material with a retention curve gets it from
		// the curve: equilibrium with 80 % RH at 20 C.
		ARX::Parameter& theta80 = m_paraStorage[MP_THETA_80];
		if (theta80.name.empty() && m_moistureStorage.m_storageType != MoistureStorage::MST_NONE) {
			const double pl80 = std::log(0.8) * ARX::RHO_W * ARX::R_VAPOR * ARX::T_DEFAULT;
			const double theta = m_moistureStorage.Thetal_pl(pl80, ARX::T_DEFAULT);
			theta80.set(KeywordList::Keyword("Material::ParaStorage", MP_THETA_80), theta,
			            ARX::Unit("m3/m3"));
		}

		// Air first: it may make the material air-tight, which the
		// capabilities look at.
		const int directions = directionCount(m_anisotropy);
		for (int d = 0; d < directions; ++d) {
			const MaterialDirection direction = static_cast<MaterialDirection>(d);
			m_airTransport[d].prepareCalculation(this, direction);
			m_thermalTransport[d].prepareCalculation(this, direction);
			m_moistureTransport[d].prepareCalculation(this, direction);
		}
		m_capabilities = getCapabilities();
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(
		    ex, ARX::FormatString("Error initializing material '%1'.").arg(m_identification.m_name),
		    LOCATION);
	}
}

unsigned int Material::getCapabilities() const {
	const std::uint32_t flags = m_identification.m_flags;
	const bool air = (flags & MaterialIdentification::AIR) != 0;
	const int directions = directionCount(m_anisotropy);

	// A record that was never read has no direction in question, so every
	// per-direction condition holds.
	bool heat = true;
	bool airPermeable = true;
	bool liquid = true;
	bool vapor = true;
	for (int d = 0; d < directions; ++d) {
		heat = heat && m_thermalTransport[d].m_lambdaModel != ThermalTransport::TM_NONE;
		airPermeable = airPermeable && m_airTransport[d].m_modelKind != AirTransport::AM_NONE;
		liquid = liquid && m_moistureTransport[d].m_liquidModel != MoistureTransport::LM_NONE;
		vapor = vapor && m_moistureTransport[d].m_vaporModel != MoistureTransport::VM_NONE;
	}

	unsigned int caps = 0;
	if (heat)
		caps |= CAP_HEAT_TRANSPORT;
	if (airPermeable && (flags & MaterialIdentification::AIR_TIGHT) == 0)
		caps |= CAP_AIR_TRANSPORT;
	// Without moisture storage there is no moisture balance to transport
	// in, except in air, which stores no liquid water at all.
	if (m_moistureStorage.m_storageType == MoistureStorage::MST_NONE && !air)
		return caps;
	if (liquid && !air && (flags & MaterialIdentification::WATER_TIGHT) == 0)
		caps |= CAP_LIQUID_TRANSPORT;
	if (vapor && (flags & MaterialIdentification::VAPOR_TIGHT) == 0)
		caps |= CAP_VAPOR_TRANSPORT;
	return caps;
}

} // namespace MM

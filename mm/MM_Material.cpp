/*
 * Constructs and resets a Material. The constructor sets the scalar members and then calls clear,
 * so a new record equals a cleared one and a single list decides what is reset.
 */
#include "mm/MM_Material.h"

namespace MM {

bool Material::m_useStrictConsistencyChecking = false;

Material::Material()
    : m_anisotropy(MD_NONE), m_id(0), m_versionMajor(0), m_versionMinor(0), m_capabilities(0) {
	clear();
}

Material::~Material() = default;

void Material::clear() {
	m_filename.clear();
	m_anisotropy = MD_NONE;
	m_id = 0;
	m_identification.clear();
	// Each parameter is cleared in place, and the arrays keep their fixed sizes.
	for (ARX::Parameter& p : m_paraStorage)
		p.clear();
	for (ARX::Parameter& p : m_paraTransport)
		p.clear();
	for (ARX::Parameter& p : m_paraMechanical)
		p.clear();
	m_thermalStorage.clear();
	m_moistureStorage.clear();
	for (int d = 0; d < 3; ++d) {
		m_moistureTransport[d].clear();
		m_thermalTransport[d].clear();
		m_airTransport[d].clear();
	}
	m_measuredData.clear();
	m_vaporContactResistanceModel.clear();
	m_versionMajor = 0;
	m_versionMinor = 0;
	m_capabilities = 0;
}

} // namespace MM

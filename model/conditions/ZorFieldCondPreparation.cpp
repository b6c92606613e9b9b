// Field conditions between reading and the end of a run: links to climate
// conditions and to a remote field condition, the check of a remote
// coupling, the active time window and the per-step source values.

#include <algorithm>
#include <exception>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/math.h"
#include "mm/MM_Material.h"
#include "model/conditions/ClimateLinks.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/basics/ZorConstants.h"
#include "model/basics/ZorElement.h"
#include "model/conditions/ZorFieldCond.h"

namespace ZORIVAN {

namespace {

/// Volumes that differ by no more than this count as equal [m3].
const double VOLUME_TOLERANCE = 1e-8;
/// Smaller saturation deficits or moisture contents are treated as none.
const double MOISTURE_EPS = 1e-10;

/// Effective saturation THETA_EFF [m3/m3] of the element's material.
inline double thetaEff(const ZorElement& e) {
	return e.material->m_paraStorage[MM::Material::MP_THETA_EFF].value;
}

/// Weight factor of one element: r, or r^n when n is not 1.
inline double weighted(double r, double n) { return n == 1 ? r : ARX::f_pow(r, n); }

} // namespace

void ZorFieldCond::initCCDependencies() {
	typedef ZorClimateCond CC;
	m_ccDependency.assign(NUM_FC, std::set<ZorClimateCond::condition_t>());
	m_ccDependency[WATSOURCE] = {CC::CC_WATSOURCE};
	m_ccDependency[VOCSOURCE] = {CC::CC_VOCSOURCE};
	m_ccDependency[ENESOURCE] = {CC::CC_ENESOURCE};
	m_ccDependency[REMENESOUR] = {CC::CC_VOLFLUIDFLUX};
	m_ccDependency[AIRCHANGE] = {CC::CC_AIRCHANGERATE, CC::CC_AIRFLOWRATE, CC::CC_TEMPER, CC::CC_RELHUM,
								 CC::CC_VOCDENSG};
	m_ccDependency[WATERFLOW] = {CC::CC_FLUIDVELOCITY, CC::CC_TEMPER};
	m_ccDependency[AIRFLOW] = {CC::CC_FLUIDVELOCITY, CC::CC_TEMPER, CC::CC_RELHUM};
	m_ccDependency[MEDIAFLOW] = {CC::CC_VOLFLUIDFLUX, CC::CC_TEMPER};
}

void ZorFieldCond::assignClimateCond(const std::vector<ZorClimateCond>& climateConds) {
	const char* const LOCATION = "[ZorFieldCond::assignClimateCond]";
	try {
		link_climate_slots(climateConds, m_ccNames, m_ccPtr, LOCATION);
	}
	catch (std::exception& ex) {
		fail_climate_link(ex, LOCATION);
	}
	m_convectionModel.assignClimateCond(climateConds);
}

void ZorFieldCond::assignRemoteFieldCond(std::vector<ZorFieldCond>& fieldConds) {
	const char* const LOCATION = "[ZorFieldCond::assignRemoteFieldCond]";
	if (m_remoteCondName.empty())
		return;
	for (ZorFieldCond& fc : fieldConds) {
		if (fc.m_name == m_remoteCondName) {
			m_remoteCond = &fc;
			return;
		}
	}
	report_and_fail(ARX::Exception(ARX::FormatString(MSG_REMOTECOND_NOT_FOUND).arg(m_remoteCondName), LOCATION),
					LOCATION, MSG_ASSIGN_REMOTECOND_ERROR, LOCATION);
}

void ZorFieldCond::checkRemoteFieldCond(std::vector<ZorElement>& elements) {
	const char* const LOCATION = "[ZorFieldCond::checkRemoteFieldCond]";
	m_remoteValid = false;
	switch (m_type) {
	case REMWATSOUR:
	case REMWATSINK:
	case REMENESOUR:
	case REMENESINK:
	case PCMENESOUR:
	case PCMENESINK: break;
	default: return;
	}

	// The sources of these types are means over the condition's volume.
	if (m_elementIndices.empty() || !(m_totalVolume > 0))
		throw ARX::Exception(ARX::FormatString("Field condition '%1' with type '%2' has no elements (zero volume)!")
								 .arg(m_name)
								 .arg(KeywordList::Description("ZorFieldCond::condition_t", m_type)),
							 LOCATION);
	// Remote water transfer weights the moisture content by the effective
	// saturation of each element's material.
	if (m_type == REMWATSOUR || m_type == REMWATSINK) {
		for (unsigned int idx : m_elementIndices) {
			const ZorElement& e = elements.at(idx);
			if (e.material == nullptr || !(thetaEff(e) > 0))
				throw ARX::Exception(ARX::FormatString("Field condition '%1': the material of element %2 "
													   "(x=%3, y=%4) has no positive effective saturation "
													   "THETA_EFF!")
										 .arg(m_name)
										 .arg(idx)
										 .arg(e.gridPos.x)
										 .arg(e.gridPos.y),
									 LOCATION);
		}
	}
	if (m_type != REMENESOUR && m_type != PCMENESOUR)
		return;

	if (m_remoteCond == nullptr)
		throw ARX::Exception(
			ARX::FormatString("Field condition '%1' with type '%2' needs a remote field condition (REMOTE_COND)!")
				.arg(m_name)
				.arg(KeywordList::Description("ZorFieldCond::condition_t", m_type)),
			LOCATION);
	// Both sides exchange element by element, so they must match in count
	// and volume.
	const std::vector<unsigned int>& remote = m_remoteCond->m_elementIndices;
	if (remote.size() != m_elementIndices.size())
		return;
	for (std::size_t i = 0; i < remote.size(); ++i) {
		const double vRemote = elements.at(remote[i]).volume;
		const double vOwn = elements.at(m_elementIndices[i]).volume;
		if (vRemote != vOwn && (vRemote > vOwn + VOLUME_TOLERANCE || vOwn > vRemote + VOLUME_TOLERANCE))
			return;
	}
	m_remoteValid = true;
}

void ZorFieldCond::prepareCalculation(double endTime) {
	m_calcStart = m_startTime.name.empty() ? 0 : m_startTime.value;
	m_calcEnd = m_endTime.name.empty() ? endTime + 10000 : m_endTime.value;
}

void ZorFieldCond::prepareSources(std::vector<ZorElement>& elements, const math_vector<double>& moistureContents,
								  const math_vector<double>& temperatures) {
	// A condition without volume has no mean; its sources stay zero.
	const double volume = m_totalVolume;
	switch (m_type) {
	case REMWATSOUR:
	case REMWATSINK: {
		// The moved water carries the enthalpy of the group it leaves.
		double w = 0;
		double sum = 0;
		double content = 0;
		for (unsigned int idx : m_elementIndices) {
			const ZorElement& e = elements[idx];
			w += elementWaterWeight(e, moistureContents[idx]) * e.volume;
			sum += temperatures[idx] * e.volume;
			content += std::max(moistureContents[idx], 0.0) * e.volume;
		}
		m_waterWeight = volume > 0 ? w / volume : 0;
		m_waterContent = content;
		m_meanTemperature = volume > 0 ? sum / volume : 0;
		break;
	}
	case REMENESOUR:
	case REMENESINK:
	case PCMENESOUR:
	case PCMENESINK: {
		double sum = 0;
		for (unsigned int idx : m_elementIndices)
			sum += temperatures[idx] * elements[idx].volume;
		m_meanTemperature = volume > 0 ? sum / volume : 0;
		break;
	}
	case CONVECTIVE_SOURCE: m_convectionModel.calculate(*this, elements, temperatures, moistureContents); break;
	default: break;
	}
}

double ZorFieldCond::elementWaterWeight(const ZorElement& element, double theta) const {
	// The source side weights the saturation deficit (theta_eff - theta) /
	// theta_eff, the sink side the degree of saturation theta / theta_eff;
	// saturated source elements and dry sink elements weigh nothing.
	const double thEff = thetaEff(element);
	const double moisture = m_type == REMWATSOUR ? thEff - theta : theta;
	if (!(moisture > MOISTURE_EPS && thEff > 0))
		return 0;
	return weighted(moisture / thEff, m_para[WATTRANS_EXPONENT].value);
}

} // namespace ZORIVAN

/*
 * Holds all records of a pollutant database and a selection of VOCs and materials made by init,
 * which must follow readDatabase or setRecords. The selection stores raw pointers into the record
 * vectors: m_vocs per VOC index and m_vocMatTable per pair. Because of these pointers, copies
 * rebind them to their own records, and replacing or clearing the records empties the selection.
 * Every query checks its indices and throws std::runtime_error when an index is out of range or a
 * pair has no record.
 */
#include "pollutant/PollutantLibrary.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/MessageHandler.h"
#include "arx/Parameter.h"
#include "arx/StringUtils.h"

namespace POLLUTANT_LIB {

// The pointer members are copied still pointing into other's records; rebindSelection then moves
// them over.
PollutantLibrary::PollutantLibrary(const PollutantLibrary& other)
    : m_vocData(other.m_vocData), m_vocMaterialData(other.m_vocMaterialData),
      m_dbMaterialNames(other.m_dbMaterialNames), m_vocIds(other.m_vocIds),
      m_materialNames(other.m_materialNames), m_mu(other.m_mu), m_Opor(other.m_Opor), m_vocs(other.m_vocs),
      m_vocMatTable(other.m_vocMatTable) {
	rebindSelection(other);
}

PollutantLibrary& PollutantLibrary::operator=(const PollutantLibrary& other) {
	if (this == &other)
		return *this;
	m_vocData = other.m_vocData;
	m_vocMaterialData = other.m_vocMaterialData;
	m_dbMaterialNames = other.m_dbMaterialNames;
	m_vocIds = other.m_vocIds;
	m_materialNames = other.m_materialNames;
	m_mu = other.m_mu;
	m_Opor = other.m_Opor;
	m_vocs = other.m_vocs;
	m_vocMatTable = other.m_vocMatTable;
	// Runs after the records are assigned, since it needs this library's record vectors in place.
	rebindSelection(other);
	return *this;
}

// Delegates to the default constructor so that the move assignment starts from an empty library.
PollutantLibrary::PollutantLibrary(PollutantLibrary&& other) : PollutantLibrary() {
	*this = std::move(other);
}

PollutantLibrary& PollutantLibrary::operator=(PollutantLibrary&& other) {
	if (this == &other)
		return *this;
	// moved vectors keep their elements in place, so the selection stays valid
	m_vocData = std::move(other.m_vocData);
	m_vocMaterialData = std::move(other.m_vocMaterialData);
	m_dbMaterialNames = std::move(other.m_dbMaterialNames);
	m_vocIds = std::move(other.m_vocIds);
	m_materialNames = std::move(other.m_materialNames);
	m_mu = std::move(other.m_mu);
	m_Opor = std::move(other.m_Opor);
	m_vocs = std::move(other.m_vocs);
	m_vocMatTable = std::move(other.m_vocMatTable);
	// Puts the source into the empty state whatever the moves left in it, including a zero-size
	// pair table.
	other.clear();
	return *this;
}

void PollutantLibrary::rebindSelection(const PollutantLibrary& other) {
	for (const VocData*& voc : m_vocs)
		voc = m_vocData.data() + (voc - other.m_vocData.data());
	for (unsigned int row = 0; row < m_vocMatTable.rows(); ++row)
		for (unsigned int col = 0; col < m_vocMatTable.cols(); ++col) {
			const VocMaterialData*& cell = m_vocMatTable.at(col, row);
			// Null cells stand for pairs without a record and stay null.
			if (cell != nullptr)
				cell = m_vocMaterialData.data() + (cell - other.m_vocMaterialData.data());
		}
}

void PollutantLibrary::setRecords(const std::vector<VocData>& vocData,
                                  const std::vector<VocMaterialData>& vocMaterialData) {
	// Clearing first drops the selection, whose pointers would dangle once the record vectors are
	// replaced.
	clear();
	m_vocData = vocData;
	m_vocMaterialData = vocMaterialData;
	for (const VocMaterialData& record : m_vocMaterialData)
		m_dbMaterialNames.insert(ARX::tolower_string(record.m_materialName));
}

void PollutantLibrary::clear() {
	m_vocData.clear();
	m_vocMaterialData.clear();
	m_dbMaterialNames.clear();
	m_vocIds.clear();
	m_materialNames.clear();
	m_mu.clear();
	m_Opor.clear();
	m_vocs.clear();
	m_vocMatTable.resize(0, 0);
}

bool PollutantLibrary::init(const std::vector<std::string>& vocIds,
                            const std::vector<std::string>& materialNames, const std::vector<double>& mu,
                            const std::vector<double>& Theta_por, std::string& errmsg) {
	// Both vectors are stored before the size check, so a mismatch leaves them set. Each needs one
	// value per material name.
	m_mu = mu;
	m_Opor = Theta_por;
	if (m_mu.size() != materialNames.size() || m_Opor.size() != materialNames.size()) {
		errmsg = "[PollutantLibrary::init]  Invalid input, different sizes of material related vectors!";
		return false;
	}
	return init(vocIds, materialNames, true, errmsg);
}

bool PollutantLibrary::init(const std::vector<std::string>& vocIds,
                            const std::vector<std::string>& materialNames, bool requireAll,
                            std::string& errmsg) {
	const std::string loc = "[PollutantLibrary::init]  ";
	if (materialNames.empty() || vocIds.empty()) {
		errmsg = loc + "Invalid input (vector is empty)!";
		return false;
	}
	// The names are stored before any lookup, so a failed init leaves a partial selection behind.
	m_vocIds = vocIds;
	m_materialNames = materialNames;
	m_vocs.clear();
	for (const std::string& id : m_vocIds) {
		// The first record equal to the id is taken; a repeated id gets two indices onto the same
		// record.
		auto voc = std::find(m_vocData.begin(), m_vocData.end(), id);
		if (voc == m_vocData.end()) {
			errmsg = loc + "VOCData '" + id + "' not in database!";
			return false;
		}
		voc->init();
		// RVOC, KVOC and relRho divide by these
		if (!(voc->m_M > 0)) {
			errmsg = loc + "Molar mass of VOC '" + id + "' must be > 0!";
			return false;
		}
		for (double rho : voc->m_rhosat.m_y)
			if (!(rho > 0)) {
				errmsg = loc + "Saturation density of VOC '" + id + "' must be > 0!";
				return false;
			}
		m_vocs.push_back(&*voc);
	}
	for (const std::string& name : m_materialNames)
		if (m_dbMaterialNames.count(ARX::tolower_string(name)) == 0) {
			errmsg = loc + "Material '" + name + "' unknown/not referenced in database!";
			return false;
		}
	const unsigned int vocCount = static_cast<unsigned int>(m_vocIds.size());
	const unsigned int materialCount = static_cast<unsigned int>(m_materialNames.size());
	m_vocMatTable.resize(vocCount, materialCount);
	for (unsigned int v = 0; v < vocCount; ++v)
		for (unsigned int m = 0; m < materialCount; ++m) {
			// The first record matching the pair of names is taken.
			auto record = std::find(m_vocMaterialData.begin(), m_vocMaterialData.end(),
			                        std::make_pair(m_vocIds[v], m_materialNames[m]));
			const bool found = record != m_vocMaterialData.end();
			if (requireAll && !found) {
				errmsg = loc + "Data missing in DB for combination of VOC '" + m_vocIds[v] +
				         "' and material '" + m_materialNames[m] + "'!";
				return false;
			}
			// Without requireAll, a missing pair leaves a null cell, and partCoeff, muFactor and
			// KVOC then throw for it through pairData.
			m_vocMatTable.at(v, m) = found ? &*record : nullptr;
			if (requireAll)
				checkParameters(v, m);
		}
	return true;
}

void PollutantLibrary::checkParameters(unsigned int vocIdx, unsigned int matIdx) const {
	// Both values come through the bounds-checked accessors, which throw for a pair without a
	// record.
	const ARX::Parameter partitionCoefficient("partCoeff", partCoeff(vocIdx, matIdx), "---");
	const ARX::Parameter correctionFactor("muFactor", muFactor(vocIdx, matIdx), "---");
	try {
		// a material holds at least as much VOC as the pore air around it
		partitionCoefficient.checkIfValueIsUpperBound(ARX::Parameter("partCoeff", 1, "---"), true);
		correctionFactor.checkIfValueIsUpperBound(ARX::Parameter("muFactor", 0, "---"), false);
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "PollutantLibrary::checkParameters", -1);
		throw ARX::Exception("Error in TABLE VOC_MATERIAL_DATA of PollutantLibrary, ENTITY = " +
		                         m_vocIds[vocIdx] + ", " + m_materialNames[matIdx],
		                     "[PollutantLibrary::checkParameters]");
	}
}

const VocMaterialData& PollutantLibrary::pairData(unsigned int vocIdx, unsigned int matIdx,
                                                  const char* location) const {
	const VocMaterialData* data = m_vocMatTable.at(vocIdx, matIdx);
	if (data == nullptr)
		throw std::runtime_error(std::string(location) + "  No data in database for combination of VOC '" +
		                         m_vocIds.at(vocIdx) + "' and material '" + m_materialNames.at(matIdx) + "'");
	return *data;
}

double PollutantLibrary::M(unsigned int vocIdx) const {
	if (vocIdx >= m_vocs.size())
		throw std::runtime_error("[PollutantLibrary::M]  Index out of bounds");
	return m_vocs[vocIdx]->m_M;
}

double PollutantLibrary::RVOC(unsigned int vocIdx) const {
	if (vocIdx >= m_vocs.size())
		throw std::runtime_error("[PollutantLibrary::Rv]  Index out of bounds");
	// Example: a molar mass of 0.1 kg/mol gives ten times R_IDEAL_GAS.
	return ARX::R_IDEAL_GAS / m_vocs[vocIdx]->m_M;
}

double PollutantLibrary::rhoSat(unsigned int vocIdx, double T) const {
	if (vocIdx >= m_vocs.size())
		throw std::runtime_error("[PollutantLibrary::rhoSat]  Index out of bounds");
	return m_vocs[vocIdx]->rhosat(T);
}

double PollutantLibrary::relRho(unsigned int vocIdx, double rho, double T) const {
	if (vocIdx >= m_vocs.size())
		throw std::runtime_error("[PollutantLibrary::relRho]  Index out of bounds");
	return m_vocs[vocIdx]->relrho(rho, T);
}

double PollutantLibrary::partCoeff(unsigned int vocIdx, unsigned int matIdx) const {
	if (vocIdx >= m_vocs.size())
		throw std::runtime_error("[PollutantLibrary::partC]  VOC index out of bounds");
	// Material indices are checked against the pair table, whose rows are the selected materials.
	if (matIdx >= m_vocMatTable.rows())
		throw std::runtime_error("[PollutantLibrary::partC]  Material index out of bounds");
	return pairData(vocIdx, matIdx, "[PollutantLibrary::partC]").m_partCoeff;
}

double PollutantLibrary::muFactor(unsigned int vocIdx, unsigned int matIdx) const {
	if (vocIdx >= m_vocs.size())
		throw std::runtime_error("[PollutantLibrary::muFactor]  VOC index out of bounds");
	if (matIdx >= m_vocMatTable.rows())
		throw std::runtime_error("[PollutantLibrary::muFactor]  Material index out of bounds");
	return pairData(vocIdx, matIdx, "[PollutantLibrary::muFactor]").m_muFactor;
}

double PollutantLibrary::KVOC(unsigned int vocIdx, unsigned int matIdx, double T, double Theta_l) const {
	if (vocIdx >= m_vocs.size())
		throw std::runtime_error("[PollutantLibrary::logKVOC]  VOC index out of bounds");
	if (matIdx >= m_vocMatTable.rows())
		throw std::runtime_error("[PollutantLibrary::logKVOC]  Material index out of bounds");
	// a selection without material vectors (or with shorter ones) cannot answer
	if (matIdx >= m_Opor.size())
		throw std::runtime_error("[PollutantLibrary::logKVOC]  Opor-vector not initialized");
	if (matIdx >= m_mu.size())
		throw std::runtime_error("[PollutantLibrary::logKVOC]  mu-vector not initialized");
	const VocData& voc = *m_vocs[vocIdx];
	const double muFactor = pairData(vocIdx, matIdx, "[PollutantLibrary::logKVOC]").m_muFactor;
	// The same value RVOC(vocIdx) returns, computed here without repeating its index check.
	const double RVOC = ARX::R_IDEAL_GAS / voc.m_M;
	const double Opor = m_Opor[matIdx];
	// Example: Opor = 0.4 and Theta_l = 0.1 make the last factor (0.4 - 0.1) / 0.4 = 0.75. At
	// Theta_l = Opor the pores are full of water and KVOC is 0.
	return voc.Dair(T) / (m_mu[matIdx] * muFactor * RVOC * T) * (Opor - Theta_l) / Opor;
}

} // namespace POLLUTANT_LIB

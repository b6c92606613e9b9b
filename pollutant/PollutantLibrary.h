#ifndef POLLUTANT_PollutantLibraryH
#define POLLUTANT_PollutantLibraryH

#include <set>
#include <string>
#include <vector>

#include "model/basics/simple_matrix.h"
#include "pollutant/VocData.h"
#include "pollutant/VocMaterialData.h"

namespace ARX {
class Path;
}

namespace POLLUTANT_LIB {

/// The pollutant property data of a calculation: every record of a pollutant
/// database, plus the selection of VOCs and materials that the calculation
/// uses. After init() the solver refers to a VOC by its position in the list
/// of VOC identifiers and to a material by its position in the list of
/// material names; the property functions then index directly, without any
/// search by name.
///
/// Gas-phase transport of a VOC through a porous material follows the
/// diffusion law g = -KVOC * grad(p_VOC), with
///
///   KVOC = Dair(T) / (mu * muFactor * RVOC * T) * (Opor - Theta_l) / Opor
///
/// where Dair / (mu * muFactor) is the VOC's diffusion coefficient in the
/// material's pore air, 1 / (RVOC * T) turns a partial pressure gradient into
/// a density gradient, and the last factor is the share of the open pore
/// space not filled with liquid water.
class PollutantLibrary {
public:
	PollutantLibrary() = default;
	/// Copies answer from their own records.
	PollutantLibrary(const PollutantLibrary& other);
	PollutantLibrary& operator=(const PollutantLibrary& other);
	/// The source is left empty.
	PollutantLibrary(PollutantLibrary&& other);
	PollutantLibrary& operator=(PollutantLibrary&& other);

	/// Reads a database file, replacing all records and the selection; false
	/// with the reason in errmsg. An unopenable file leaves the library as it
	/// was.
	bool readDatabase(const ARX::Path& fileName, std::string& errmsg);
	/// Writes all records as a database file that reads back to the same
	/// records; false (reported) when a record would not read back or the
	/// file cannot be written.
	bool writeDatabase(const ARX::Path& fileName) const;
	/// Replaces all records and empties the selection.
	void setRecords(const std::vector<VocData>& vocData, const std::vector<VocMaterialData>& vocMaterialData);

	/// Selects the VOCs and materials of a calculation together with each
	/// material's vapour diffusion resistance factor mu [-] and open porosity
	/// Theta_por [m3/m3]; every VOC-material pair must be in the database and
	/// in range (throws ARX::Exception otherwise). False with errmsg on
	/// failure.
	bool init(const std::vector<std::string>& vocIds, const std::vector<std::string>& materialNames,
	          const std::vector<double>& mu, const std::vector<double>& Theta_por, std::string& errmsg);
	/// Selects VOCs and materials; without requireAll, pairs missing in the
	/// database are allowed and their values are not checked.
	bool init(const std::vector<std::string>& vocIds, const std::vector<std::string>& materialNames,
	          bool requireAll, std::string& errmsg);
	/// Checks the partition coefficient (at least 1) and the correction
	/// factor (above 0) of one pair; reports and throws ARX::Exception.
	void checkParameters(unsigned int vocIdx, unsigned int matIdx) const;
	/// Empties records and selection.
	void clear();

	/// Molar mass [kg/mol].
	double M(unsigned int vocIdx) const;
	/// Specific gas constant [J/kgK].
	double RVOC(unsigned int vocIdx) const;
	/// Saturation vapour density [kg/m3] at T [K].
	double rhoSat(unsigned int vocIdx, double T) const;
	/// Vapour density rho [kg/m3] relative to the saturation density at T [K].
	double relRho(unsigned int vocIdx, double rho, double T) const;
	/// Partition coefficient of the VOC in the material [-].
	double partCoeff(unsigned int vocIdx, unsigned int matIdx) const;
	/// Correction factor on the material's vapour diffusion resistance [-].
	double muFactor(unsigned int vocIdx, unsigned int matIdx) const;
	/// Gas-phase transport coefficient [s] of the VOC in the material at T [K]
	/// and liquid water content Theta_l [m3/m3].
	double KVOC(unsigned int vocIdx, unsigned int matIdx, double T, double Theta_l) const;

	/// All VOC records of the database, in file order.
	const std::vector<VocData>& vocData() const { return m_vocData; }
	/// All VOC-material records of the database, in file order.
	const std::vector<VocMaterialData>& vocMaterialData() const { return m_vocMaterialData; }
	/// Lower-case material names of the VOC-material records.
	const std::set<std::string>& dbMaterialNames() const { return m_dbMaterialNames; }
	/// Selected VOC identifiers; position = VOC index.
	const std::vector<std::string>& vocIds() const { return m_vocIds; }
	/// Selected material names; position = material index.
	const std::vector<std::string>& materialNames() const { return m_materialNames; }

private:
	/// Points the selection at this library's own records, at the positions
	/// that other's selection has in other's records.
	void rebindSelection(const PollutantLibrary& other);
	/// The record of a pair; throws the runtime error of `location` when the
	/// pair has none.
	const VocMaterialData& pairData(unsigned int vocIdx, unsigned int matIdx, const char* location) const;

	std::vector<VocData> m_vocData;
	std::vector<VocMaterialData> m_vocMaterialData;
	std::set<std::string> m_dbMaterialNames;
	std::vector<std::string> m_vocIds;
	std::vector<std::string> m_materialNames;
	/// Vapour diffusion resistance factor per material index [-].
	std::vector<double> m_mu;
	/// Open porosity per material index [m3/m3].
	std::vector<double> m_Opor;
	/// Selected record per VOC index, pointing into m_vocData.
	std::vector<const VocData*> m_vocs;
	/// One row per material index, one column per VOC index; cells point into
	/// m_vocMaterialData, null for a pair without record.
	ZORIVAN::simple_matrix<const VocMaterialData*> m_vocMatTable{0, 0, nullptr};
};

} // namespace POLLUTANT_LIB

#endif // POLLUTANT_PollutantLibraryH

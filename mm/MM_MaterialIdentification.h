#ifndef MM_MaterialIdentificationH
#define MM_MaterialIdentificationH

#include <cstdint>
#include <string>
#include <vector>

namespace MM {

/// The descriptive part of a material: names, origin, flags, categories and
/// database editions. A plain value, copied member by member.
class MaterialIdentification {
public:
	/// Material flags (FLAGS); the solver tests the lowest four bits.
	enum Flags {
		AIR = 1,         ///< the material is air
		AIR_TIGHT = 2,   ///< no gas transport
		VAPOR_TIGHT = 4, ///< no vapour transport
		WATER_TIGHT = 8, ///< no liquid transport
		WOOD = 16,       ///< timber
		WOOD_BASED = 32, ///< wood-based product
		FOILS = 64       ///< foil or vapour retarder
	};

	/// Hatch pattern "None".
	static constexpr std::int32_t HATCHING_NONE = 13;

	MaterialIdentification() { clear(); }

	/// Every field to its empty value.
	void clear() {
		m_investigator.clear();
		m_date.clear();
		m_samplingDate.clear();
		m_productionDate.clear();
		m_sampleID.clear();
		m_samplingMethod = 0;
		m_country.clear();
		m_flags = 0;
		m_useInstead = 0;
		m_copyright.clear();
		m_dbTypes.clear();
		m_uDirection.clear();
		m_vDirection.clear();
		m_wDirection.clear();
		m_signatureSource.clear();
		m_qualityFlags = 0;
		m_dataSheetSource.clear();
		m_hatching = HATCHING_NONE;
		m_aquisitionID = -1;
	}

	std::string m_investigator;
	std::string m_date;
	std::string m_samplingDate;
	std::string m_productionDate;
	std::string m_sampleID;
	/// Sampling method, 0 for none.
	std::int32_t m_samplingMethod;
	std::string m_country;
	/// Bit set of Flags.
	std::uint32_t m_flags;
	/// Material to use instead, 0 for none.
	std::int32_t m_useInstead;
	std::string m_copyright;
	/// Database editions the material belongs to.
	std::vector<std::int32_t> m_dbTypes;
	std::string m_uDirection;
	std::string m_vDirection;
	std::string m_wDirection;
	std::string m_signatureSource;
	std::uint32_t m_qualityFlags;
	std::string m_dataSheetSource;
	/// Hatch pattern for drawings.
	std::int32_t m_hatching;
	/// Acquisition number, -1 for none.
	std::int32_t m_aquisitionID;
};

} // namespace MM

#endif // MM_MaterialIdentificationH

#ifndef MM_MaterialIdentificationH
#define MM_MaterialIdentificationH

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "arx/Color.h"
#include "arx/MultiLanguageString.h"
#include "mm/MM_MaterialCategory.h"

namespace MM {

/// Database edition a material belongs to, 1 to 22; 0 is no edition.
typedef std::int32_t MaterialDBType;

/// Display colours handed out to new identifications in turn, as 0x00BBGGRR.
extern const int materialColors[5];

/// The descriptive part of a material: names, origin, dates, colour, flags,
/// categories, database editions and drawing hatch. It heads every material
/// file as the IDENTIFICATION section. A plain value, copied member by member.
class MaterialIdentification {
public:
	/// Keywords of the identification section.
	enum Ident {
		ID_NAME,
		ID_PRODUCER,
		ID_PRODUCT_ID,
		ID_INVESTIGATOR,
		ID_LABORATORY,
		ID_DATE,
		ID_SAMPLING_DATE,
		ID_PRODUCTION_DATE,
		ID_SAMPLE_ID,
		ID_SAMPLING_METHOD,
		ID_COUNTRY,
		ID_COLOUR,
		ID_FLAGS,
		ID_USE_INSTEAD,
		ID_COPYRIGHT,
		ID_CATEGORY,
		ID_COMMENTS,
		ID_U_DIRECTION,
		ID_V_DIRECTION,
		ID_W_DIRECTION,
		ID_DBTYPE,
		ID_SIGNATURE_SOURCE,
		ID_QUALITY_FLAGS,
		ID_DATA_SHEET_SOURCE,
		ID_HATCHING,
		ID_AQUISITION_ID,
		NUM_IDENT
	};

	/// Material flags (FLAGS). The solver tests the lowest four bits, so the
	/// values are fixed.
	enum Flags {
		AIR = 1,         ///< the material is air
		AIR_TIGHT = 2,   ///< no gas transport
		VAPOR_TIGHT = 4, ///< no vapour transport
		WATER_TIGHT = 8, ///< no liquid transport
		WOOD = 16,       ///< timber
		WOOD_BASED = 32, ///< wood-based product
		FOILS = 64       ///< foil or vapour retarder
	};

	/// How the sample was made (SAMPLING_METHOD); 0 is none.
	enum SamplingMethods { S_CAST_CUT_PRODUCER = 1, S_CAST_PRODUCER, S_CAST_CUT_ARX, S_CAST_ARX };

	/// Hatch patterns for drawings (HATCHING); the file holds the number.
	enum HatchingType {
		Ground,
		Gravel,
		Sand,
		ConcreteNotReinforced,
		ConcreteReinforced,
		Masonry,
		WoodTransverseToFibre,
		WoodLongitudinal,
		Metal,
		MortarPlaster,
		Insulation,
		SealingFoil,
		Sealant,
		None
	};

	/// Hatch pattern "None".
	static constexpr std::int32_t HATCHING_NONE = None;

	/// Number of database editions of the older format.
	static constexpr int NUM_DB_EDITIONS = 22;
	/// Names of the database editions in the older format, for the numbers 1 to 22.
	static const char* const DB_EDITION_NAMES_PRE_V6[NUM_DB_EDITIONS];

	/// Gives the current local date and time formatted by strftime (an
	/// empty format means the long RFC 2822 form).
	typedef std::string (*DateFunction)(const std::string& format);

	/// Empty fields and the next colour of the palette.
	MaterialIdentification();

	/// Every field but the colour to its empty value.
	void clear();

	/// Reads a section text of the current format, line by line.
	void read(const std::string& data);
	/// Reads section lines of the current format.
	void read(const std::vector<std::string>& lines);
	/// Sets the field of one line "KEYWORD = value".
	void readLine(const std::string& line);
	/// Adds the bits of the flag keywords (blank separated) to FLAGS; throws
	/// for an unknown keyword, keeping the words before it.
	void setFlags(const std::string& flags);

	/// Reads the identification section of the older format, then derives
	/// the hatch from the category.
	void readPreV6(const std::string& data);
	void readPreV6(const std::vector<std::string>& lines);
	/// Sets the field that an older keyword names; keywords are matched by containment.
	void readLinePreV6(const std::string& line);
	/// Replaces FLAGS by the bits of the older flag words; unknown words are
	/// reported and skipped.
	void setFlagsPreV6(const std::string& flags);

	/// Writes the section; fills an empty DATE with today's date and keeps it.
	/// Never throws: a failure is reported and ends the section early.
	void write(std::ostream& out, unsigned int indent, bool writeAll) const;

	void writeBinary(std::ostream& out) const;
	/// Reads the form of writeBinary (AQUISITION_ID is not part of it).
	void readBinary(std::istream& in);

	/// Fills ids with the languages of the multi-language texts; returns their number.
	unsigned int languages(std::set<std::string>& ids) const;

	/// True for keywords no longer written: PRODUCTION_DATE and everything past HATCHING.
	static bool obsoleteKeys(int key);

	ARX::MultiLanguageString m_name;
	ARX::MultiLanguageString m_producer;
	ARX::MultiLanguageString m_productID;
	std::string m_investigator;
	ARX::MultiLanguageString m_laboratory;
	/// Date of the data set; filled with today's date when written empty.
	mutable std::string m_date;
	std::string m_samplingDate;
	std::string m_productionDate;
	std::string m_sampleID;
	/// Sampling method (SamplingMethods), 0 for none.
	std::int32_t m_samplingMethod;
	std::string m_country;
	ARX::Color m_color;
	/// Bit set of Flags.
	std::uint32_t m_flags;
	/// Material to use instead, 0 for none.
	std::int32_t m_useInstead;
	std::string m_copyright;
	MaterialCategory m_category;
	ARX::MultiLanguageString m_comments;
	/// Database editions the material belongs to.
	std::vector<MaterialDBType> m_dbTypes;
	std::string m_uDirection;
	std::string m_vDirection;
	std::string m_wDirection;
	std::string m_signatureSource;
	/// Quality bit set; no named bits.
	std::uint32_t m_qualityFlags;
	std::string m_dataSheetSource;
	/// Hatch pattern for drawings (HatchingType).
	std::int32_t m_hatching;
	/// Acquisition number, -1 for none.
	std::int32_t m_aquisitionID;

	/// Counter of constructed identifications; picks the next palette colour.
	static std::uint32_t m_newColorIndex;
	/// Source of the current date for DATE; tests replace it to fix the clock.
	static DateFunction m_currentDate;
};

bool operator==(const MaterialIdentification& a, const MaterialIdentification& b);
inline bool operator!=(const MaterialIdentification& a, const MaterialIdentification& b) { return !(a == b); }

/// Hatch pattern for the first category of the set.
MaterialIdentification::HatchingType hatchingFromCategory(const MaterialCategory& category);

} // namespace MM

#endif // MM_MaterialIdentificationH

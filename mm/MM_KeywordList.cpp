#include "mm/MM_KeywordList.h"

#include <cstring>
#include <limits>

#include "arx/Exception.h"
#include "arx/FormatString.h"

namespace MM {

namespace {

/// One value of a category. `keywordText` is the canonical keyword followed
/// by its aliases; `description` is null where the value has none.
struct KeywordEntry {
	int value;
	const char* keyword;
	const char* keywordText;
	const char* description;
	const char* unit;
};

// A value without aliases, and a value with aliases (the alias text brings
// its own leading separator); each keyword is written once.
#define KW(k) k, k
#define KWA(k, aliases) k, k aliases

const KeywordEntry AIR_TRANSPORT_FUNCTIONS[] = {
	{0, KWA("Kg(Theta_l)", " Kg(Ol)"), nullptr, ""},
};

const KeywordEntry FOILS_IDENT[] = {
	{0, KW("NAME"), "Foil name", ""},
	{1, KW("ID_PLUS"), "Material ID for sd-value and/or sd+(rh)", ""},
	{2, KW("ID_MINUS"), "Material ID for sd-(rh)", ""},
	{3, KW("COMMENT"), "Some comments and explanations.", ""},
};

const KeywordEntry FOILS_PARAM[] = {
	{0, KW("SD_VALUE"), "sd-value", "m"},
	{1, KW("WEIGHT_FACTOR_POS"), "Weighting factor for adaptive foil model positive direction", "-"},
	{2, KW("WEIGHT_FACTOR_NEG"), "Weighting factor for adaptive foil model negative direction", "-"},
	{3, KW("SCALING_A_POS"), "Parameter a for square scaling function for adaptive foil model positive direction", "-"},
	{4, KW("SCALING_B_POS"), "Parameter b for square scaling function for adaptive foil model positive direction", "-"},
	{5, KW("SCALING_C_POS"), "Parameter c for square scaling function for adaptive foil model positive direction", "-"},
	{6, KW("SCALING_A_NEG"), "Parameter a for square scaling function for adaptive foil model negative direction", "-"},
	{7, KW("SCALING_B_NEG"), "Parameter b for square scaling function for adaptive foil model negative direction", "-"},
	{8, KW("SCALING_C_NEG"), "Parameter c for square scaling function for adaptive foil model negative direction", "-"},
};

const KeywordEntry FOILS_FUNCTIONS[] = {
	{0, KW("sd+(rh)"), nullptr, ""},
	{1, KW("sd-(rh)"), nullptr, ""},
};

const KeywordEntry MATERIALIDENTIFICATION_IDENT[] = {
	{0, KW("NAME"), nullptr, ""},
	{1, KW("PRODUCER"), nullptr, ""},
	{2, KW("PRODUCT_ID"), nullptr, ""},
	{3, KW("INVESTIGATOR"), nullptr, ""},
	{4, KWA("LABORATORY", " SOURCE"), nullptr, ""},
	{5, KW("DATE"), nullptr, ""},
	{6, KW("SAMPLING_DATE"), nullptr, ""},
	{7, KW("PRODUCTION_DATE"), nullptr, ""},
	{8, KW("SAMPLE_ID"), nullptr, ""},
	{9, KW("SAMPLING_METHOD"), nullptr, ""},
	{10, KW("COUNTRY"), nullptr, ""},
	{11, KWA("COLOUR", " COLOR"), nullptr, ""},
	{12, KW("FLAGS"), nullptr, ""},
	{13, KW("USE_INSTEAD"), nullptr, ""},
	{14, KW("COPYRIGHT"), nullptr, ""},
	{15, KW("CATEGORY"), nullptr, ""},
	{16, KW("COMMENTS"), nullptr, ""},
	{17, KW("U_DIRECTION"), nullptr, ""},
	{18, KW("V_DIRECTION"), nullptr, ""},
	{19, KW("W_DIRECTION"), nullptr, ""},
	{20, KW("DBTYPE"), nullptr, ""},
	{21, KW("SIGNATURE_SOURCE"), nullptr, ""},
	{22, KW("QUALITY_FLAGS"), nullptr, ""},
	{23, KW("DATA_SHEET_SOURCE"), nullptr, ""},
	{24, KW("HATCHING"), nullptr, ""},
	{25, KW("AQUISITION_ID"), nullptr, ""},
};

// Bit values: they are combined into flag sets.
const KeywordEntry MATERIALIDENTIFICATION_FLAGS[] = {
	{1, KW("AIR"), "Material is air.", ""},
	{2, KW("AIR_TIGHT"), "No gas transport through the material possible.", ""},
	{4, KW("VAPOR_TIGHT"), "No water vapor transport through the material.", ""},
	{8, KW("WATER_TIGHT"), "No liquid water transport through the materials.", ""},
	{16, KW("WOOD"), "Material is wood (timber)", ""},
	{32, KW("WOOD_BASED"), "Material is based on wood (e.g. wood fiber board)", ""},
	{64, KW("FOILS"), "Material is a foil or vapor retarder. See in comments for additional informations.", ""},
};

const KeywordEntry MATERIALIDENTIFICATION_SAMPLINGMETHODS[] = {
	{1, KW("S_CAST_CUT_PRODUCER"), "casted and cutted by producer", ""},
	{2, KW("S_CAST_PRODUCER"), "casted by producer", ""},
	{3, KW("S_CAST_CUT_ARX"), "casted and cutted by ARX", ""},
	{4, KW("S_CAST_ARX"), "casted by ARX", ""},
};

const KeywordEntry MATERIALIDENTIFICATION_FLAGSPREV6[] = {
	{0, KW("AIR"), nullptr, ""},
	{1, KW("AIRTIGHT"), nullptr, ""},
	{2, KW("VAPORTIGHT"), nullptr, ""},
	{3, KW("WATERTIGHT"), nullptr, ""},
	{4, KW("WOOD"), nullptr, ""},
	{5, KW("WOODBASED"), nullptr, ""},
	{6, KW("ONLY_HYGROSCOPIC"), nullptr, ""},
};

const KeywordEntry MATERIALIDENTIFICATION_HATCHINGTYPE[] = {
	{0, KW("Ground"), "code according DIN ISO 128-50 no, DIN 1356-1 8.1", ""},
	{1, KW("Gravel"), "code according DIN ISO 128-50 SN4", ""},
	{2, KW("Sand"), "code according DIN ISO 128-50 SN5", ""},
	{3, KW("ConcreteNotReinforced"), "code according DIN ISO 128-50 SN47", ""},
	{4, KW("ConcreteReinforced"), "code according DIN ISO 128-50 SN46", ""},
	{5, KW("Masonry"), "code according DIN ISO 128-50 SN41", ""},
	{6, KW("WoodTransverseToFibre"), "code according DIN ISO 128-50 SN21", ""},
	{7, KW("WoodLongitudinal"), "code according DIN ISO 128-50 SN22", ""},
	{8, KW("Metal"), "code according DIN ISO 128-50 SM", ""},
	{9, KW("MortarPlaster"), "code according DIN ISO 128-50 no, DIN 1356-1 8.10", ""},
	{10, KW("Insulation"), "code according DIN ISO 128-50 SN55", ""},
	{11, KW("SealingFoil"), "code according DIN ISO 128-50 SN59", ""},
	{12, KW("Sealant"), "code according DIN ISO 128-50 SN24", ""},
	{13, KW("None"), nullptr, ""},
};

const KeywordEntry MATERIAL_SECTIONS[] = {
	{0, KW("IDENTIFICATION"), nullptr, ""},
	{1, KW("STORAGE_BASE_PARAMETERS"), nullptr, ""},
	{2, KW("TRANSPORT_BASE_PARAMETERS"), nullptr, ""},
	{3, KW("MECHANICAL_BASE_PARAMETERS"), nullptr, ""},
	{4, KW("THERMAL_STORAGE"), nullptr, ""},
	{5, KW("MOISTURE_STORAGE"), nullptr, ""},
	{6, KW("MOISTURE_TRANSPORT"), nullptr, ""},
	{7, KW("HEAT_TRANSPORT"), nullptr, ""},
	{8, KW("AIR_TRANSPORT"), nullptr, ""},
	{9, KW("MOISTURE_TRANSPORT_V"), nullptr, ""},
	{10, KW("HEAT_TRANSPORT_V"), nullptr, ""},
	{11, KW("AIR_TRANSPORT_V"), nullptr, ""},
	{12, KW("MOISTURE_TRANSPORT_W"), nullptr, ""},
	{13, KW("HEAT_TRANSPORT_W"), nullptr, ""},
	{14, KW("AIR_TRANSPORT_W"), nullptr, ""},
	{15, KW("MEASURED_DATA"), nullptr, ""},
	{16, KW("VAPOR_CONTACT_RESISTANCE"), nullptr, ""},
};

const KeywordEntry MATERIAL_SECTIONSPREV6[] = {
	{0, KW("MATERIAL"), nullptr, ""},
	{1, KW("IDENTIFICATION"), nullptr, ""},
	{2, KW("GENERAL"), nullptr, ""},
	{3, KW("MRC"), nullptr, ""},
	{4, KW("MOISTTRANS"), nullptr, ""},
	{5, KW("HEATTRANS"), nullptr, ""},
	{6, KW("AIRTRANS"), nullptr, ""},
	{7, KW("PARAMETER"), nullptr, ""},
	{8, KW("PCMMATERIAL"), nullptr, ""},
};

const KeywordEntry MATERIAL_PARASTORAGE[] = {
	{0, KW("RHO"), "Bulk density of dry material", "kg/m3"},
	{1, KWA("CE", "\t\t\tCET"), "Specific heat capacity of dry material", "J/kgK"},
	{2, KWA("THETA_POR", " OPOR"), "Open porosity", "m3/m3"},
	{3, KWA("THETA_EFF", " OEFF"), "Effective saturation (long term process)", "m3/m3"},
	{4, KWA("THETA_CAP", " OCAP"), "Capillary saturation content (short term process)", "m3/m3"},
	{5, KW("THETA_LIM_HYG"), "Maxiumum moisture content allowed (material must not get wet)", "m3/m3"},
	{6, KWA("THETA_80", " O80"), "Hygroscopic sorption value at RH=80%", "m3/m3"},
};

const KeywordEntry MATERIAL_PARATRANSPORT[] = {
	{0, KW("LAMBDA"), "Thermal conductivity (dry)", "W/mK"},
	{1, KW("AW"), "Water uptake coefficient", "kg/m2s05"},
	{2, KW("MEW"), "Water vapor diffusion resistance factor", "-"},
	{3, KW("SD"), "Diffusiun equivalent air layer thickness", "m"},
	{4, KWA("KLEFF", " KLSAT"), "Liquid water conductivity at effective saturation", "s"},
	{5, KW("DLEFF"), "Liquid water diffusivity at effective saturation", "m2/s"},
	{6, KWA("KG", " KGDRY"), "Air permeability", "s"},
	{7, KW("LAMBDA_V"), "Thermal conductivity (dry) in material direction v", "W/mK"},
	{8, KW("AW_V"), "Water uptake coefficient in material direction v", "kg/m2s05"},
	{9, KW("MEW_V"), "Water vapor diffusion resistance factor in material direction v", "-"},
	{10, KW("SD_V"), "Diffusiun equivalent air layer thickness in material direction v", "m"},
	{11, KW("KLEFF_V"), "Liquid water conductivity at effective saturation in material direction v", "s"},
	{12, KW("DLEFF_V"), "Liquid water diffusivity at effective saturation in material direction v", "m2/s"},
	{13, KW("KG_V"), "Air permeability in material direction v", "s"},
	{14, KW("LAMBDA_W"), "Thermal conductivity (dry) in material direction w", "W/mK"},
	{15, KW("AW_W"), "Water uptake coefficient in material direction w", "kg/m2s05"},
	{16, KW("MEW_W"), "Water vapor diffusion resistance factor in material direction w", "-"},
	{17, KW("SD_W"), "Diffusiun equivalent air layer thickness in material direction w", "m"},
	{18, KW("KLEFF_W"), "Liquid water conductivity at effective saturation in material direction w", "s"},
	{19, KW("DLEFF_W"), "Liquid water diffusivity at effective saturation in material direction w", "m2/s"},
	{20, KW("KG_W"), "Air permeability in material direction w", "s"},
	{21, KW("LAMBDA_DESIGN"), "Design value of thermal conductivity", "W/mK"},
};

const KeywordEntry MATERIAL_PARAMECHANICAL[] = {
	{0, KW("ALPHA"), "Thermal expansion coefficient", "mm/mK"},
	{1, KW("BETA_THETA_L"), "Hygric expansion coefficient (volumetric moisture content)", "m3m/m3m"},
	{2, KW("BETA_THETA_L2"), "Fiber saturation point (wood)", "m3/m3"},
	{3, KW("ALPHA_V"), "Thermal expansion coefficient in material direction v", "mm/mK"},
	{4, KW("BETA_THETA_L_V"), "Hygric expansion coefficient (volumetric moisture content) in material direction v", "m3m/m3m"},
	{5, KW("BETA_THETA_L2_V"), "Fiber saturation point (wood) in material direction v", "m3/m3"},
	{6, KW("ALPHA_W"), "Thermal expansion coefficient in material direction w", "mm/mK"},
	{7, KW("BETA_THETA_L_W"), "Hygric expansion coefficient (volumetric moisture content) in material direction w", "m3m/m3m"},
	{8, KW("BETA_THETA_L2_W"), "Fiber saturation point (wood) in material direction w", "m3/m3"},
};

const KeywordEntry MATERIALCATEGORY_CATEGORYID[] = {
	{0, KW("INVALID"), "Invalid Category", ""},
	{1, KW("COATING"), "Coating", ""},
	{2, KW("PLASTER"), "Plaster and mortar", ""},
	{3, KW("BRICK"), "Building brick", ""},
	{4, KW("NATURAL_STONES"), "Natural stones", ""},
	{5, KW("CONCRETE"), "Concrete containing building materials", ""},
	{6, KW("INSULATION"), "Insulation materials", ""},
	{7, KW("BUILDING_BOARDS"), "Building boards", ""},
	{8, KW("TIMBER"), "Timber", ""},
	{9, KW("NATURAL_MATERIALS"), "Natural materials", ""},
	{10, KW("SOIL"), "Soil", ""},
	{11, KW("CLADDING"), "Cladding panels and ceramic tiles", ""},
	{12, KW("FOILS"), "Foils and waterproofing products", ""},
	{13, KW("MISC"), "Miscellaneous", ""},
};

const KeywordEntry MEASUREDDATA_SECTIONS[] = {
	{0, KW("GEOMETRY"), nullptr, ""},
	{1, KW("EXPERIMENTS"), nullptr, ""},
};

const KeywordEntry MEASUREDDATA_WATERRETENTIONVALUES[] = {
	{0, KW("NON_LOG_PC"), nullptr, "Pa"},
	{1, KW("TEMPERATURE"), nullptr, "K"},
	{2, KW("THETA_L"), nullptr, "m3/m3"},
	{3, KW("STD_DEVIATION"), nullptr, "-"},
	{4, KW("MINIMUM"), nullptr, "m3/m3"},
	{5, KW("MAXIMUM"), nullptr, "m3/m3"},
};

const KeywordEntry MEASUREDDATA_WATERVAPOURPERMEABILITYVALUES[] = {
	{0, KW("PHI_INSIDE"), nullptr, "%"},
	{1, KW("PHI_OUTSIDE"), nullptr, "%"},
	{2, KW("MEW"), nullptr, "-"},
	{3, KW("STD_DEVIATION"), nullptr, "-"},
	{4, KW("MINIMUM"), nullptr, "-"},
	{5, KW("MAXIMUM"), nullptr, "-"},
};

const KeywordEntry MEASUREDDATA_LIQUIDWATERCONDUCTIVITYVALUES[] = {
	{0, KW("STD_DEVIATION"), nullptr, "-"},
	{1, KW("MINIMUM"), nullptr, "s"},
	{2, KW("MAXIMUM"), nullptr, "s"},
};

const KeywordEntry MEASUREDDATA_WATERUPTAKEVALUES[] = {
	{0, KW("MASS"), "Mass", "Kg"},
};

const KeywordEntry MEASUREDDATA_DRYINGVALUES0[] = {
	{0, KW("WEIGHT"), nullptr, "kg"},
	{1, KW("WIDTH_0"), nullptr, "m"},
	{2, KW("LENGTH_0"), nullptr, "m"},
	{3, KW("HEIGHT_0"), nullptr, "m"},
	{4, KW("WIDTH_1"), nullptr, "m"},
	{5, KW("LENGTH_1"), nullptr, "m"},
	{6, KW("HEIGHT_1"), nullptr, "m"},
};

const KeywordEntry MEASUREDDATA_DRYINGVALUES1[] = {
	{0, KW("BC_TEMPERATURE_0"), "Boundary Temperature", "K"},
	{1, KW("BC_RH_0"), "Boundary Relative Humidity", "%"},
	{2, KW("BC_TEMPERATURE_1"), "Boundary Temperature", "K"},
	{3, KW("BC_RH_1"), "Boundary  Relative Humidity", "%"},
	{4, KW("SAMPLE_TEMPERATURE_0"), "Sample Temperature", "K"},
	{5, KW("SAMPLE_TEMPERATURE_1"), "Sample Temperature", "K"},
	{6, KW("SAMPLE_TEMPERATURE_2"), "Sample Temperature", "K"},
	{7, KW("SAMPLE_TEMPERATURE_3"), "Sample Temperature", "K"},
	{8, KW("SAMPLE_TEMPERATURE_4"), "Sample Temperature", "K"},
	{9, KW("SAMPLE_TEMPERATURE_5"), "Sample Temperature", "K"},
};

const KeywordEntry MEASUREDDATA_GEOMETRYKEYS[] = {
	{0, KW("SPECIMEN"), nullptr, ""},
	{1, KW("CYLINDRIC"), nullptr, ""},
	{2, KW("WIDTH_0"), nullptr, ""},
	{3, KW("WIDTH_1"), nullptr, ""},
	{4, KW("WIDTH_2"), nullptr, ""},
	{5, KW("WIDTH_3"), nullptr, ""},
	{6, KW("LENGTH_0"), nullptr, ""},
	{7, KW("LENGTH_1"), nullptr, ""},
	{8, KW("LENGTH_2"), nullptr, ""},
	{9, KW("LENGTH_3"), nullptr, ""},
	{10, KW("HEIGHT_0"), nullptr, ""},
	{11, KW("HEIGHT_1"), nullptr, ""},
	{12, KW("HEIGHT_2"), nullptr, ""},
	{13, KW("HEIGHT_3"), nullptr, ""},
};

const KeywordEntry MEASUREDDATA_EXPERIMENTKEYS[] = {
	{0, KW("SPECIMEN"), nullptr, ""},
	{1, KW("EXPERIMENT"), nullptr, ""},
	{2, KW("X_VALUES"), nullptr, ""},
	{3, KW("NON_LOG_PC"), nullptr, "Pa"},
	{4, KW("TEMPERATURE"), nullptr, "K"},
	{5, KW("THETA_L"), nullptr, "m3/m3"},
	{6, KW("PHI_INSIDE"), nullptr, "%"},
	{7, KW("PHI_OUTSIDE"), nullptr, "%"},
	{8, KW("MEW"), nullptr, "-"},
	{9, KW("MINIMUM"), nullptr, "-"},
	{10, KW("MAXIMUM"), nullptr, "-"},
	{11, KW("STD_DEVIATION"), nullptr, "-"},
	{12, KW("WEIGHT"), nullptr, "kg"},
	{13, KW("WIDTH_0"), nullptr, "m"},
	{14, KW("LENGTH_0"), nullptr, "m"},
	{15, KW("HEIGHT_0"), nullptr, "m"},
	{16, KW("WIDTH_1"), nullptr, "m"},
	{17, KW("LENGTH_1"), nullptr, "m"},
	{18, KW("HEIGHT_1"), nullptr, "m"},
	{19, KW("DATE_BC"), nullptr, "s"},
	{20, KW("BC_TEMPERATURE_0"), nullptr, "K"},
	{21, KW("BC_RH_0"), nullptr, "%"},
	{22, KW("BC_TEMPERATURE_1"), nullptr, "K"},
	{23, KW("BC_RH_1"), nullptr, "%"},
	{24, KW("SAMPLE_TEMPERATURE_0"), nullptr, "K"},
	{25, KW("SAMPLE_TEMPERATURE_1"), nullptr, "K"},
	{26, KW("SAMPLE_TEMPERATURE_2"), nullptr, "K"},
	{27, KW("SAMPLE_TEMPERATURE_3"), nullptr, "K"},
	{28, KW("SAMPLE_TEMPERATURE_4"), nullptr, "K"},
	{29, KW("SAMPLE_TEMPERATURE_5"), nullptr, "K"},
};

// Bit values: they are combined into sets of experiments.
const KeywordEntry MEASUREDDATA_EXPERIMENTS[] = {
	{1, KW("WET_CUP"), "Wet cup test", ""},
	{2, KW("MED_CUP"), "Medium cup test", ""},
	{4, KW("DRY_CUP"), "Dry cup test", ""},
	{8, KW("WATER_RETENTION"), nullptr, ""},
	{16, KW("SORPTION_ISOTHERM"), nullptr, ""},
	{32, KW("WATER_UPTAKE"), nullptr, ""},
	{64, KW("DRYING_0"), nullptr, ""},
	{128, KW("DRYING_1"), nullptr, ""},
};

const KeywordEntry MODELHANDLER_MODELIDENTIFIER[] = {
	{0, KW("GAUSS"), nullptr, ""},
	{1, KW("SERIAL_PARALLEL"), nullptr, ""},
};

// The two blanks after the canonical keyword are part of the text that the
// description lookup returns for these values.
const KeywordEntry MOISTURESTORAGE_FUNCTIONS[] = {
	{0, KWA("Theta_l(pC)_de", "  Ol(pC)"), nullptr, ""},
	{1, KWA("pC(Theta_l)_de", "  pC(Ol)"), nullptr, ""},
	{2, KWA("Theta_l(RH)", "  Theta_l(RH)_de Ol(RH)"), nullptr, ""},
	{3, KW("Theta_l(pC)_ad"), nullptr, ""},
	{4, KW("pC(Theta_l)_ad"), nullptr, ""},
	{5, KW("mwu(T)"), nullptr, ""},
};

const KeywordEntry MOISTURESTORAGE_MODELTYPES[] = {
	{0, KW("GAUSS"), "Gauss MRC-Model", ""},
	{1, KW("VAN_GENUCHTEN"), "van Genuchten MRC-Model", ""},
};

const KeywordEntry MOISTURETRANSPORT_FUNCTIONS[] = {
	{0, KWA("lgKl(Theta_l)", " lgKl(Ol)"), nullptr, ""},
	{1, KWA("lgDl(Theta_l)", " lgDl(Ol)"), nullptr, ""},
	{2, KWA("lgKv(Theta_l)", " lgKv(Ol)"), nullptr, ""},
	{3, KWA("mew(RH)", " My(Phi)"), nullptr, ""},
};

const KeywordEntry MOISTURETRANSPORT_MODELTYPES[] = {
	{0, KWA("SERIAL_PARALLEL", " SP_MODEL"), "Serial Parallel vapor transport model", ""},
};

const KeywordEntry THERMALSTORAGE_FUNCTIONS[] = {
	{0, KW("u(T)"), nullptr, ""},
};

const KeywordEntry THERMALTRANSPORT_FUNCTIONS[] = {
	{0, KWA("lambda(Theta_l)", " lambda(Ol)"), nullptr, ""},
	{1, KW("lambda(T)"), nullptr, ""},
};

const KeywordEntry VAPORCONTACTRESISTANCEMODEL_PARAM[] = {
	{0, KW("WEIGHT_FACTOR_POS"), "Weighting factor for adaptive foil model positive direction", "-"},
	{1, KW("WEIGHT_FACTOR_NEG"), "Weighting factor for adaptive foil model negative direction", "-"},
	{2, KW("SCALING_A_POS"), "Parameter a for square scaling function for adaptive foil model positive direction", "-"},
	{3, KW("SCALING_B_POS"), "Parameter b for square scaling function for adaptive foil model positive direction", "-"},
	{4, KW("SCALING_C_POS"), "Parameter c for square scaling function for adaptive foil model positive direction", "-"},
	{5, KW("SCALING_A_NEG"), "Parameter a for square scaling function for adaptive foil model negative direction", "-"},
	{6, KW("SCALING_B_NEG"), "Parameter b for square scaling function for adaptive foil model negative direction", "-"},
	{7, KW("SCALING_C_NEG"), "Parameter c for square scaling function for adaptive foil model negative direction", "-"},
};

const KeywordEntry VAPORCONTACTRESISTANCEMODEL_FUNCTIONS[] = {
	{0, KW("sd+(rh)"), nullptr, ""},
	{1, KW("sd-(rh)"), nullptr, ""},
};

#undef KW
#undef KWA

/// The values of one category; MaxIndex differs from Count - 1 only in the
/// bit-value categories and in the sampling methods (values 1 to 4).
struct Category {
	const KeywordEntry* entries;
	int count;
	int maxIndex;
};

template <int N>
constexpr Category category(const KeywordEntry (&entries)[N], int maxIndex) {
	return Category{entries, N, maxIndex};
}

/// In the order of ENUM_TYPES.
const Category CATEGORIES[NUM_ENUM_TYPES] = {
	category(AIR_TRANSPORT_FUNCTIONS, 0),
	category(FOILS_IDENT, 3),
	category(FOILS_PARAM, 8),
	category(FOILS_FUNCTIONS, 1),
	category(MATERIALIDENTIFICATION_IDENT, 25),
	category(MATERIALIDENTIFICATION_FLAGS, 64),
	category(MATERIALIDENTIFICATION_SAMPLINGMETHODS, 4),
	category(MATERIALIDENTIFICATION_FLAGSPREV6, 6),
	category(MATERIALIDENTIFICATION_HATCHINGTYPE, 13),
	category(MATERIAL_SECTIONS, 16),
	category(MATERIAL_SECTIONSPREV6, 8),
	category(MATERIAL_PARASTORAGE, 6),
	category(MATERIAL_PARATRANSPORT, 21),
	category(MATERIAL_PARAMECHANICAL, 8),
	category(MATERIALCATEGORY_CATEGORYID, 13),
	category(MEASUREDDATA_SECTIONS, 1),
	category(MEASUREDDATA_WATERRETENTIONVALUES, 5),
	category(MEASUREDDATA_WATERVAPOURPERMEABILITYVALUES, 5),
	category(MEASUREDDATA_LIQUIDWATERCONDUCTIVITYVALUES, 2),
	category(MEASUREDDATA_WATERUPTAKEVALUES, 0),
	category(MEASUREDDATA_DRYINGVALUES0, 6),
	category(MEASUREDDATA_DRYINGVALUES1, 9),
	category(MEASUREDDATA_GEOMETRYKEYS, 13),
	category(MEASUREDDATA_EXPERIMENTKEYS, 29),
	category(MEASUREDDATA_EXPERIMENTS, 128),
	category(MODELHANDLER_MODELIDENTIFIER, 1),
	category(MOISTURESTORAGE_FUNCTIONS, 5),
	category(MOISTURESTORAGE_MODELTYPES, 1),
	category(MOISTURETRANSPORT_FUNCTIONS, 3),
	category(MOISTURETRANSPORT_MODELTYPES, 0),
	category(THERMALSTORAGE_FUNCTIONS, 0),
	category(THERMALTRANSPORT_FUNCTIONS, 1),
	category(VAPORCONTACTRESISTANCEMODEL_PARAM, 7),
	category(VAPORCONTACTRESISTANCEMODEL_FUNCTIONS, 1),
};

/// The entry of value t in category typenum, or null. Position and value are
/// compared as unsigned numbers, so negative ones are never found.
const KeywordEntry* findEntry(int typenum, int t) {
	if (static_cast<unsigned int>(typenum) >= static_cast<unsigned int>(NUM_ENUM_TYPES))
		return nullptr;
	const Category& cat = CATEGORIES[typenum];
	if (static_cast<unsigned int>(t) > static_cast<unsigned int>(cat.maxIndex))
		return nullptr;
	for (int i = 0; i < cat.count; ++i)
		if (cat.entries[i].value == t)
			return &cat.entries[i];
	return nullptr;
}

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// Position (0 = canonical) of the token of `text` that equals kw, or -1.
/// Works on the static text directly: no allocation per comparison.
int matchingToken(const char* text, const std::string& kw) {
	int tokenIndex = 0;
	const char* p = text;
	while (*p != '\0') {
		while (*p != '\0' && isSeparator(*p))
			++p;
		if (*p == '\0')
			break;
		const char* start = p;
		while (*p != '\0' && !isSeparator(*p))
			++p;
		std::size_t len = static_cast<std::size_t>(p - start);
		if (len == kw.size() && std::memcmp(start, kw.data(), len) == 0)
			return tokenIndex;
		++tokenIndex;
	}
	return -1;
}

/// Value of the first keyword or alias of the category that equals kw, or
/// -1 with tokenIndex untouched. Throws for an unknown category.
int scanCategory(const char* enumtype, const std::string& kw, int& tokenIndex) {
	int typenum = enum2index(enumtype);
	int maxIndex = KeywordList::MaxIndex(enumtype);
	for (int v = 0; v <= maxIndex; ++v) {
		const char* text = allKeywords(typenum, v);
		if (text == KEYWORD_ERROR_STRING)
			continue;
		int tok = matchingToken(text, kw);
		if (tok >= 0) {
			tokenIndex = tok;
			return v;
		}
	}
	return -1;
}

/// The entry of value t, or an exception with the operation's own message.
const KeywordEntry& entryOrThrow(const char* enumtype, int t, const char* message, const char* location) {
	const KeywordEntry* e = findEntry(enum2index(enumtype), t);
	if (e == nullptr)
		throw ARX::Exception(ARX::FormatString(message).arg(enumtype).arg(t), location);
	return *e;
}

} // namespace

const char* const ENUM_TYPES[NUM_ENUM_TYPES] = {
	"AirTransport::Functions",
	"Foils::Ident",
	"Foils::Param",
	"Foils::Functions",
	"MaterialIdentification::Ident",
	"MaterialIdentification::Flags",
	"MaterialIdentification::SamplingMethods",
	"MaterialIdentification::FlagsPreV6",
	"MaterialIdentification::HatchingType",
	"Material::Sections",
	"Material::SectionsPreV6",
	"Material::ParaStorage",
	"Material::ParaTransport",
	"Material::ParaMechanical",
	"MaterialCategory::CategoryID",
	"MeasuredData::Sections",
	"MeasuredData::WaterRetentionValues",
	"MeasuredData::WaterVapourPermeabilityValues",
	"MeasuredData::LiquidWaterConductivityValues",
	"MeasuredData::WaterUptakeValues",
	"MeasuredData::DryingValues0",
	"MeasuredData::DryingValues1",
	"MeasuredData::GeometryKeys",
	"MeasuredData::ExperimentKeys",
	"MeasuredData::Experiments",
	"ModelHandler::ModelIdentifier",
	"MoistureStorage::Functions",
	"MoistureStorage::ModelTypes",
	"MoistureTransport::Functions",
	"MoistureTransport::ModelTypes",
	"ThermalStorage::Functions",
	"ThermalTransport::Functions",
	"VaporContactResistanceModel::Param",
	"VaporContactResistanceModel::Functions",
};

const char* const KEYWORD_ERROR_STRING = "KEYWORD_ERROR_STRING: Invalid type index";

int enum2index(const std::string& enumtype) {
	for (int i = 0; i < NUM_ENUM_TYPES; ++i)
		if (enumtype == ENUM_TYPES[i])
			return i;
	return -1;
}

const char* theKeyword(int typenum, int t) {
	const KeywordEntry* e = findEntry(typenum, t);
	return e != nullptr ? e->keyword : KEYWORD_ERROR_STRING;
}

const char* allKeywords(int typenum, int t) {
	const KeywordEntry* e = findEntry(typenum, t);
	return e != nullptr ? e->keywordText : KEYWORD_ERROR_STRING;
}

const char* KeywordList::Keyword(const char* enumtype, int t) {
	const char* kw = theKeyword(enum2index(enumtype), t);
	if (kw == KEYWORD_ERROR_STRING)
		throw ARX::Exception(ARX::FormatString("Cannot determine keyword for enumeration type '%1' and index '%2'.")
								 .arg(enumtype)
								 .arg(t),
							 "[KeywordList::Keyword]");
	return kw;
}

int KeywordList::Enumeration(const char* enumtype, const std::string& kw, bool* deprecated) {
	int tokenIndex = 0;
	int v = scanCategory(enumtype, kw, tokenIndex);
	if (v < 0)
		throw ARX::Exception(
			ARX::FormatString("Cannot determine enumeration value for enumeration type '%1' and keyword '%2'.")
				.arg(enumtype)
				.arg(kw),
			"[KeywordList::Enumeration]");
	if (deprecated != nullptr)
		*deprecated = tokenIndex > 0;
	return v;
}

bool KeywordList::KeywordExists(const char* enumtype, const std::string& kw) {
	int tokenIndex = 0;
	return scanCategory(enumtype, kw, tokenIndex) >= 0;
}

const char* KeywordList::Description(const char* enumtype, int t, bool* no_description) {
	if (no_description != nullptr)
		*no_description = false;
	const KeywordEntry& e =
		entryOrThrow(enumtype, t, "Cannot determine description for enumeration type '%1' and index '%2'.",
					 "[KeywordList::Description]");
	if (e.description != nullptr)
		return e.description;
	if (no_description != nullptr)
		*no_description = true;
	return e.keywordText;
}

const char* KeywordList::Unit(const char* enumtype, int t) {
	return entryOrThrow(enumtype, t, "Cannot determine default unit for enumeration type '%1' and index '%2'.",
						"[KeywordList::Unit]")
		.unit;
}

const char* KeywordList::Color(const char* enumtype, int t) {
	entryOrThrow(enumtype, t, "Cannot determine color for enumeration type '%1' and index '%2'.",
				 "[KeywordList::Color]");
	return "#FFFFFF";
}

double KeywordList::DefaultValue(const char* enumtype, int t) {
	entryOrThrow(enumtype, t, "Cannot determine default value for enumeration type '%1' and index '%2'.",
				 "[KeywordList::DefaultValue]");
	return std::numeric_limits<double>::quiet_NaN();
}

int KeywordList::Count(const char* enumtype) {
	int typenum = enum2index(enumtype);
	if (typenum < 0)
		throw ARX::Exception(ARX::FormatString("Invalid enumeration type '%1'.").arg(enumtype),
							 "[KeywordList::Count]");
	return CATEGORIES[typenum].count;
}

int KeywordList::MaxIndex(const char* enumtype) {
	int typenum = enum2index(enumtype);
	if (typenum < 0)
		throw ARX::Exception(ARX::FormatString("Invalid enumeration type '%1'.").arg(enumtype),
							 "[KeywordList::MaxIndex]");
	return CATEGORIES[typenum].maxIndex;
}

bool KeywordList::CategoryExists(const char* enumtype) { return enum2index(enumtype) >= 0; }

} // namespace MM

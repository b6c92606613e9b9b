/*
 * Holds the keyword tables of the material files and answers every keyword lookup made through
 * KeywordList. Each table lists, in index order, the canonical keyword, that keyword with its
 * aliases, a description and a unit. CATEGORIES binds the tables in the order of the names in
 * ENUM_TYPES. One constexpr KeywordTable serves all KeywordList functions by category name. The
 * free functions theKeyword and allKeywords look up by category number instead and return
 * KEYWORD_ERROR_STRING when no entry is found.
 */
#include "mm/MM_KeywordList.h"

#include "arx/KeywordTable.h"

namespace MM {

namespace {

using ARX::KeywordEntry;

// A value without aliases, and a value with aliases (the alias text brings
// its own leading separator); each keyword is written once.
#define KW(k) k, k
// String literal concatenation joins keyword and aliases: KWA("KG", " KGDRY") gives the fields
// "KG" and "KG KGDRY", so theKeyword returns "KG" and allKeywords returns "KG KGDRY".
#define KWA(k, aliases) k, k aliases

// The only entry sits at index 0, which is F_Kg_Theta_l of AirTransport, the index used when
// AirTransport reads and writes its section.
const KeywordEntry AIR_TRANSPORT_FUNCTIONS[] = {
	{KWA("Kg(Theta_l)", " Kg(Ol)"), nullptr, ""},
};

// Plain text fields, so the unit column stays empty.
const KeywordEntry FOILS_IDENT[] = {
	{KW("NAME"), "Foil name", ""},
	{KW("ID_PLUS"), "Material ID for sd-value and/or sd+(rh)", ""},
	{KW("ID_MINUS"), "Material ID for sd-(rh)", ""},
	{KW("COMMENT"), "Some comments and explanations.", ""},
};

// SD_VALUE is in m and the eight factors are dimensionless. The factor keywords, descriptions and
// units recur in VAPORCONTACTRESISTANCEMODEL_PARAM, but one index higher here, because SD_VALUE
// comes first: WEIGHT_FACTOR_POS is 1 here and 0 there.
const KeywordEntry FOILS_PARAM[] = {
	{KW("SD_VALUE"), "sd-value", "m"},
	{KW("WEIGHT_FACTOR_POS"), "Weighting factor for adaptive foil model positive direction", "-"},
	{KW("WEIGHT_FACTOR_NEG"), "Weighting factor for adaptive foil model negative direction", "-"},
	{KW("SCALING_A_POS"), "Parameter a for square scaling function for adaptive foil model positive direction", "-"},
	{KW("SCALING_B_POS"), "Parameter b for square scaling function for adaptive foil model positive direction", "-"},
	{KW("SCALING_C_POS"), "Parameter c for square scaling function for adaptive foil model positive direction", "-"},
	{KW("SCALING_A_NEG"), "Parameter a for square scaling function for adaptive foil model negative direction", "-"},
	{KW("SCALING_B_NEG"), "Parameter b for square scaling function for adaptive foil model negative direction", "-"},
	{KW("SCALING_C_NEG"), "Parameter c for square scaling function for adaptive foil model negative direction", "-"},
};

// Same keywords at the same indexes as VAPORCONTACTRESISTANCEMODEL_FUNCTIONS.
const KeywordEntry FOILS_FUNCTIONS[] = {
	{KW("sd+(rh)"), nullptr, ""},
	{KW("sd-(rh)"), nullptr, ""},
};

// LABORATORY also answers to SOURCE and COLOUR to COLOR through the alias text. These entries have
// no description, so the description of COLOUR reads "COLOUR COLOR".
const KeywordEntry MATERIALIDENTIFICATION_IDENT[] = {
	{KW("NAME"), nullptr, ""},
	{KW("PRODUCER"), nullptr, ""},
	{KW("PRODUCT_ID"), nullptr, ""},
	{KW("INVESTIGATOR"), nullptr, ""},
	{KWA("LABORATORY", " SOURCE"), nullptr, ""},
	{KW("DATE"), nullptr, ""},
	{KW("SAMPLING_DATE"), nullptr, ""},
	{KW("PRODUCTION_DATE"), nullptr, ""},
	{KW("SAMPLE_ID"), nullptr, ""},
	{KW("SAMPLING_METHOD"), nullptr, ""},
	{KW("COUNTRY"), nullptr, ""},
	{KWA("COLOUR", " COLOR"), nullptr, ""},
	{KW("FLAGS"), nullptr, ""},
	{KW("USE_INSTEAD"), nullptr, ""},
	{KW("COPYRIGHT"), nullptr, ""},
	{KW("CATEGORY"), nullptr, ""},
	{KW("COMMENTS"), nullptr, ""},
	{KW("U_DIRECTION"), nullptr, ""},
	{KW("V_DIRECTION"), nullptr, ""},
	{KW("W_DIRECTION"), nullptr, ""},
	{KW("DBTYPE"), nullptr, ""},
	{KW("SIGNATURE_SOURCE"), nullptr, ""},
	{KW("QUALITY_FLAGS"), nullptr, ""},
	{KW("DATA_SHEET_SOURCE"), nullptr, ""},
	{KW("HATCHING"), nullptr, ""},
	{KW("AQUISITION_ID"), nullptr, ""},
};

// Bit values: they are combined into flag sets.
constexpr int MATERIALIDENTIFICATION_FLAGS_VALUES[] = {1, 2, 4, 8, 16, 32, 64};
// Each flag owns one bit of the values array, so a set holding AIR and WOOD has the value 1 + 16 =
// 17, and every combination has its own sum.
const KeywordEntry MATERIALIDENTIFICATION_FLAGS[] = {
	{KW("AIR"), "Material is air.", ""},
	{KW("AIR_TIGHT"), "No gas transport through the material possible.", ""},
	{KW("VAPOR_TIGHT"), "No water vapor transport through the material.", ""},
	{KW("WATER_TIGHT"), "No liquid water transport through the materials.", ""},
	{KW("WOOD"), "Material is wood (timber)", ""},
	{KW("WOOD_BASED"), "Material is based on wood (e.g. wood fiber board)", ""},
	{KW("FOILS"), "Material is a foil or vapor retarder. See in comments for additional informations.", ""},
};

// Numbered from 1.
constexpr int MATERIALIDENTIFICATION_SAMPLINGMETHODS_VALUES[] = {1, 2, 3, 4};
// Entry i has the value i + 1, so S_CAST_ARX maps to 4 and no method maps to 0.
const KeywordEntry MATERIALIDENTIFICATION_SAMPLINGMETHODS[] = {
	{KW("S_CAST_CUT_PRODUCER"), "casted and cutted by producer", ""},
	{KW("S_CAST_PRODUCER"), "casted by producer", ""},
	{KW("S_CAST_CUT_ARX"), "casted and cutted by ARX", ""},
	{KW("S_CAST_ARX"), "casted by ARX", ""},
};

// Flag names of the older file form, written without the underscore of the current names (AIRTIGHT
// against AIR_TIGHT), plus ONLY_HYGROSCOPIC, which the current list lacks. No values array is
// given here, unlike the current flags.
const KeywordEntry MATERIALIDENTIFICATION_FLAGSPREV6[] = {
	{KW("AIR"), nullptr, ""},
	{KW("AIRTIGHT"), nullptr, ""},
	{KW("VAPORTIGHT"), nullptr, ""},
	{KW("WATERTIGHT"), nullptr, ""},
	{KW("WOOD"), nullptr, ""},
	{KW("WOODBASED"), nullptr, ""},
	{KW("ONLY_HYGROSCOPIC"), nullptr, ""},
};

// None closes the list and has no description.
const KeywordEntry MATERIALIDENTIFICATION_HATCHINGTYPE[] = {
	{KW("Ground"), "code according DIN ISO 128-50 no, DIN 1356-1 8.1", ""},
	{KW("Gravel"), "code according DIN ISO 128-50 SN4", ""},
	{KW("Sand"), "code according DIN ISO 128-50 SN5", ""},
	{KW("ConcreteNotReinforced"), "code according DIN ISO 128-50 SN47", ""},
	{KW("ConcreteReinforced"), "code according DIN ISO 128-50 SN46", ""},
	{KW("Masonry"), "code according DIN ISO 128-50 SN41", ""},
	{KW("WoodTransverseToFibre"), "code according DIN ISO 128-50 SN21", ""},
	{KW("WoodLongitudinal"), "code according DIN ISO 128-50 SN22", ""},
	{KW("Metal"), "code according DIN ISO 128-50 SM", ""},
	{KW("MortarPlaster"), "code according DIN ISO 128-50 no, DIN 1356-1 8.10", ""},
	{KW("Insulation"), "code according DIN ISO 128-50 SN55", ""},
	{KW("SealingFoil"), "code according DIN ISO 128-50 SN59", ""},
	{KW("Sealant"), "code according DIN ISO 128-50 SN24", ""},
	{KW("None"), nullptr, ""},
};

// writeASCIIParameters writes a section header as "[" + Keyword("Material::Sections", section) +
// "]", so the order here must stay the order of Material's section values. STORAGE_BASE_PARAMETERS
// is written as "[STORAGE_BASE_PARAMETERS]".
const KeywordEntry MATERIAL_SECTIONS[] = {
	{KW("IDENTIFICATION"), nullptr, ""},
	{KW("STORAGE_BASE_PARAMETERS"), nullptr, ""},
	{KW("TRANSPORT_BASE_PARAMETERS"), nullptr, ""},
	{KW("MECHANICAL_BASE_PARAMETERS"), nullptr, ""},
	{KW("THERMAL_STORAGE"), nullptr, ""},
	{KW("MOISTURE_STORAGE"), nullptr, ""},
	{KW("MOISTURE_TRANSPORT"), nullptr, ""},
	{KW("HEAT_TRANSPORT"), nullptr, ""},
	{KW("AIR_TRANSPORT"), nullptr, ""},
	{KW("MOISTURE_TRANSPORT_V"), nullptr, ""},
	{KW("HEAT_TRANSPORT_V"), nullptr, ""},
	{KW("AIR_TRANSPORT_V"), nullptr, ""},
	{KW("MOISTURE_TRANSPORT_W"), nullptr, ""},
	{KW("HEAT_TRANSPORT_W"), nullptr, ""},
	{KW("AIR_TRANSPORT_W"), nullptr, ""},
	{KW("MEASURED_DATA"), nullptr, ""},
	{KW("VAPOR_CONTACT_RESISTANCE"), nullptr, ""},
};

// Section names of the older file form, in their own category so that they do not collide with the
// current names above.
const KeywordEntry MATERIAL_SECTIONSPREV6[] = {
	{KW("MATERIAL"), nullptr, ""},
	{KW("IDENTIFICATION"), nullptr, ""},
	{KW("GENERAL"), nullptr, ""},
	{KW("MRC"), nullptr, ""},
	{KW("MOISTTRANS"), nullptr, ""},
	{KW("HEATTRANS"), nullptr, ""},
	{KW("AIRTRANS"), nullptr, ""},
	{KW("PARAMETER"), nullptr, ""},
	{KW("PCMMATERIAL"), nullptr, ""},
};

// The index is the Material::MP_... value that callers pass, as in
// Keyword("Material::ParaStorage", Material::MP_THETA_POR). The m3/m3 units count as dimensionless
// in readASCIIParameterFromLine, so THETA_POR = 0.35 - passes the unit check just as 0.35 m3/m3
// does. The CE alias text begins with tabs, not a blank.
const KeywordEntry MATERIAL_PARASTORAGE[] = {
	{KW("RHO"), "Bulk density of dry material", "kg/m3"},
	{KWA("CE", "\t\t\tCET"), "Specific heat capacity of dry material", "J/kgK"},
	{KWA("THETA_POR", " OPOR"), "Open porosity", "m3/m3"},
	{KWA("THETA_EFF", " OEFF"), "Effective saturation (long term process)", "m3/m3"},
	{KWA("THETA_CAP", " OCAP"), "Capillary saturation content (short term process)", "m3/m3"},
	{KW("THETA_LIM_HYG"), "Maxiumum moisture content allowed (material must not get wet)", "m3/m3"},
	{KWA("THETA_80", " O80"), "Hygroscopic sorption value at RH=80%", "m3/m3"},
};

// The V and W blocks repeat the seven U keywords in the same order, so KG, KG_V and KG_W, which
// AirTransport::prepareCalculation picks per direction, sit at indexes 6, 13 and 20. LAMBDA_DESIGN
// comes last, at 21.
const KeywordEntry MATERIAL_PARATRANSPORT[] = {
	{KW("LAMBDA"), "Thermal conductivity (dry)", "W/mK"},
	{KW("AW"), "Water uptake coefficient", "kg/m2s05"},
	{KW("MEW"), "Water vapor diffusion resistance factor", "-"},
	{KW("SD"), "Diffusiun equivalent air layer thickness", "m"},
	{KWA("KLEFF", " KLSAT"), "Liquid water conductivity at effective saturation", "s"},
	{KW("DLEFF"), "Liquid water diffusivity at effective saturation", "m2/s"},
	{KWA("KG", " KGDRY"), "Air permeability", "s"},
	{KW("LAMBDA_V"), "Thermal conductivity (dry) in material direction v", "W/mK"},
	{KW("AW_V"), "Water uptake coefficient in material direction v", "kg/m2s05"},
	{KW("MEW_V"), "Water vapor diffusion resistance factor in material direction v", "-"},
	{KW("SD_V"), "Diffusiun equivalent air layer thickness in material direction v", "m"},
	{KW("KLEFF_V"), "Liquid water conductivity at effective saturation in material direction v", "s"},
	{KW("DLEFF_V"), "Liquid water diffusivity at effective saturation in material direction v", "m2/s"},
	{KW("KG_V"), "Air permeability in material direction v", "s"},
	{KW("LAMBDA_W"), "Thermal conductivity (dry) in material direction w", "W/mK"},
	{KW("AW_W"), "Water uptake coefficient in material direction w", "kg/m2s05"},
	{KW("MEW_W"), "Water vapor diffusion resistance factor in material direction w", "-"},
	{KW("SD_W"), "Diffusiun equivalent air layer thickness in material direction w", "m"},
	{KW("KLEFF_W"), "Liquid water conductivity at effective saturation in material direction w", "s"},
	{KW("DLEFF_W"), "Liquid water diffusivity at effective saturation in material direction w", "m2/s"},
	{KW("KG_W"), "Air permeability in material direction w", "s"},
	{KW("LAMBDA_DESIGN"), "Design value of thermal conductivity", "W/mK"},
};

// Three keywords per direction, in the same order for U, V and W, so the V entry of a keyword lies
// 3 indexes after its U entry.
const KeywordEntry MATERIAL_PARAMECHANICAL[] = {
	{KW("ALPHA"), "Thermal expansion coefficient", "mm/mK"},
	{KW("BETA_THETA_L"), "Hygric expansion coefficient (volumetric moisture content)", "m3m/m3m"},
	{KW("BETA_THETA_L2"), "Fiber saturation point (wood)", "m3/m3"},
	{KW("ALPHA_V"), "Thermal expansion coefficient in material direction v", "mm/mK"},
	{KW("BETA_THETA_L_V"), "Hygric expansion coefficient (volumetric moisture content) in material direction v", "m3m/m3m"},
	{KW("BETA_THETA_L2_V"), "Fiber saturation point (wood) in material direction v", "m3/m3"},
	{KW("ALPHA_W"), "Thermal expansion coefficient in material direction w", "mm/mK"},
	{KW("BETA_THETA_L_W"), "Hygric expansion coefficient (volumetric moisture content) in material direction w", "m3m/m3m"},
	{KW("BETA_THETA_L2_W"), "Fiber saturation point (wood) in material direction w", "m3/m3"},
};

// INVALID takes index 0, so the real categories start at 1.
const KeywordEntry MATERIALCATEGORY_CATEGORYID[] = {
	{KW("INVALID"), "Invalid Category", ""},
	{KW("COATING"), "Coating", ""},
	{KW("PLASTER"), "Plaster and mortar", ""},
	{KW("BRICK"), "Building brick", ""},
	{KW("NATURAL_STONES"), "Natural stones", ""},
	{KW("CONCRETE"), "Concrete containing building materials", ""},
	{KW("INSULATION"), "Insulation materials", ""},
	{KW("BUILDING_BOARDS"), "Building boards", ""},
	{KW("TIMBER"), "Timber", ""},
	{KW("NATURAL_MATERIALS"), "Natural materials", ""},
	{KW("SOIL"), "Soil", ""},
	{KW("CLADDING"), "Cladding panels and ceramic tiles", ""},
	{KW("FOILS"), "Foils and waterproofing products", ""},
	{KW("MISC"), "Miscellaneous", ""},
};

// Section names inside measured data, looked up under "MeasuredData::Sections".
const KeywordEntry MEASUREDDATA_SECTIONS[] = {
	{KW("GEOMETRY"), nullptr, ""},
	{KW("EXPERIMENTS"), nullptr, ""},
};

// Water retention values: the pressure is in Pa, not logarithmic, and the bounds are in the unit
// of THETA_L.
const KeywordEntry MEASUREDDATA_WATERRETENTIONVALUES[] = {
	{KW("NON_LOG_PC"), nullptr, "Pa"},
	{KW("TEMPERATURE"), nullptr, "K"},
	{KW("THETA_L"), nullptr, "m3/m3"},
	{KW("STD_DEVIATION"), nullptr, "-"},
	{KW("MINIMUM"), nullptr, "m3/m3"},
	{KW("MAXIMUM"), nullptr, "m3/m3"},
};

// Vapour permeability values: the humidities are in % and MEW and its bounds are dimensionless.
const KeywordEntry MEASUREDDATA_WATERVAPOURPERMEABILITYVALUES[] = {
	{KW("PHI_INSIDE"), nullptr, "%"},
	{KW("PHI_OUTSIDE"), nullptr, "%"},
	{KW("MEW"), nullptr, "-"},
	{KW("STD_DEVIATION"), nullptr, "-"},
	{KW("MINIMUM"), nullptr, "-"},
	{KW("MAXIMUM"), nullptr, "-"},
};

// Only the spread and the bounds of the liquid conductivity are listed, the bounds in s.
const KeywordEntry MEASUREDDATA_LIQUIDWATERCONDUCTIVITYVALUES[] = {
	{KW("STD_DEVIATION"), nullptr, "-"},
	{KW("MINIMUM"), nullptr, "s"},
	{KW("MAXIMUM"), nullptr, "s"},
};

// The unit is given as "Kg", with a capital letter, exactly as it stands.
const KeywordEntry MEASUREDDATA_WATERUPTAKEVALUES[] = {
	{KW("MASS"), "Mass", "Kg"},
};

// Sample weight in kg and two sets of sample dimensions in m.
const KeywordEntry MEASUREDDATA_DRYINGVALUES0[] = {
	{KW("WEIGHT"), nullptr, "kg"},
	{KW("WIDTH_0"), nullptr, "m"},
	{KW("LENGTH_0"), nullptr, "m"},
	{KW("HEIGHT_0"), nullptr, "m"},
	{KW("WIDTH_1"), nullptr, "m"},
	{KW("LENGTH_1"), nullptr, "m"},
	{KW("HEIGHT_1"), nullptr, "m"},
};

// Boundary climate on two sides and six sample temperatures; the two humidity descriptions differ
// only in blanks.
const KeywordEntry MEASUREDDATA_DRYINGVALUES1[] = {
	{KW("BC_TEMPERATURE_0"), "Boundary Temperature", "K"},
	{KW("BC_RH_0"), "Boundary Relative Humidity", "%"},
	{KW("BC_TEMPERATURE_1"), "Boundary Temperature", "K"},
	{KW("BC_RH_1"), "Boundary  Relative Humidity", "%"},
	{KW("SAMPLE_TEMPERATURE_0"), "Sample Temperature", "K"},
	{KW("SAMPLE_TEMPERATURE_1"), "Sample Temperature", "K"},
	{KW("SAMPLE_TEMPERATURE_2"), "Sample Temperature", "K"},
	{KW("SAMPLE_TEMPERATURE_3"), "Sample Temperature", "K"},
	{KW("SAMPLE_TEMPERATURE_4"), "Sample Temperature", "K"},
	{KW("SAMPLE_TEMPERATURE_5"), "Sample Temperature", "K"},
};

// Specimen geometry keys without units.
const KeywordEntry MEASUREDDATA_GEOMETRYKEYS[] = {
	{KW("SPECIMEN"), nullptr, ""},
	{KW("CYLINDRIC"), nullptr, ""},
	{KW("WIDTH_0"), nullptr, ""},
	{KW("WIDTH_1"), nullptr, ""},
	{KW("WIDTH_2"), nullptr, ""},
	{KW("WIDTH_3"), nullptr, ""},
	{KW("LENGTH_0"), nullptr, ""},
	{KW("LENGTH_1"), nullptr, ""},
	{KW("LENGTH_2"), nullptr, ""},
	{KW("LENGTH_3"), nullptr, ""},
	{KW("HEIGHT_0"), nullptr, ""},
	{KW("HEIGHT_1"), nullptr, ""},
	{KW("HEIGHT_2"), nullptr, ""},
	{KW("HEIGHT_3"), nullptr, ""},
};

// Joins the keys of the geometry and value categories into one list with their units. DATE_BC is
// in s. MINIMUM and MAXIMUM use "-" here, unlike the m3/m3 of the retention values.
const KeywordEntry MEASUREDDATA_EXPERIMENTKEYS[] = {
	{KW("SPECIMEN"), nullptr, ""},
	{KW("EXPERIMENT"), nullptr, ""},
	{KW("X_VALUES"), nullptr, ""},
	{KW("NON_LOG_PC"), nullptr, "Pa"},
	{KW("TEMPERATURE"), nullptr, "K"},
	{KW("THETA_L"), nullptr, "m3/m3"},
	{KW("PHI_INSIDE"), nullptr, "%"},
	{KW("PHI_OUTSIDE"), nullptr, "%"},
	{KW("MEW"), nullptr, "-"},
	{KW("MINIMUM"), nullptr, "-"},
	{KW("MAXIMUM"), nullptr, "-"},
	{KW("STD_DEVIATION"), nullptr, "-"},
	{KW("WEIGHT"), nullptr, "kg"},
	{KW("WIDTH_0"), nullptr, "m"},
	{KW("LENGTH_0"), nullptr, "m"},
	{KW("HEIGHT_0"), nullptr, "m"},
	{KW("WIDTH_1"), nullptr, "m"},
	{KW("LENGTH_1"), nullptr, "m"},
	{KW("HEIGHT_1"), nullptr, "m"},
	{KW("DATE_BC"), nullptr, "s"},
	{KW("BC_TEMPERATURE_0"), nullptr, "K"},
	{KW("BC_RH_0"), nullptr, "%"},
	{KW("BC_TEMPERATURE_1"), nullptr, "K"},
	{KW("BC_RH_1"), nullptr, "%"},
	{KW("SAMPLE_TEMPERATURE_0"), nullptr, "K"},
	{KW("SAMPLE_TEMPERATURE_1"), nullptr, "K"},
	{KW("SAMPLE_TEMPERATURE_2"), nullptr, "K"},
	{KW("SAMPLE_TEMPERATURE_3"), nullptr, "K"},
	{KW("SAMPLE_TEMPERATURE_4"), nullptr, "K"},
	{KW("SAMPLE_TEMPERATURE_5"), nullptr, "K"},
};

// Bit values: they are combined into sets of experiments.
constexpr int MEASUREDDATA_EXPERIMENTS_VALUES[] = {1, 2, 4, 8, 16, 32, 64, 128};
// One bit per experiment, so a set holding WET_CUP and DRY_CUP has the value 1 + 4 = 5, and
// DRYING_1 is the highest bit, at 128.
const KeywordEntry MEASUREDDATA_EXPERIMENTS[] = {
	{KW("WET_CUP"), "Wet cup test", ""},
	{KW("MED_CUP"), "Medium cup test", ""},
	{KW("DRY_CUP"), "Dry cup test", ""},
	{KW("WATER_RETENTION"), nullptr, ""},
	{KW("SORPTION_ISOTHERM"), nullptr, ""},
	{KW("WATER_UPTAKE"), nullptr, ""},
	{KW("DRYING_0"), nullptr, ""},
	{KW("DRYING_1"), nullptr, ""},
};

// Model identifiers, looked up under "ModelHandler::ModelIdentifier".
const KeywordEntry MODELHANDLER_MODELIDENTIFIER[] = {
	{KW("GAUSS"), nullptr, ""},
	{KW("SERIAL_PARALLEL"), nullptr, ""},
};

// The two blanks after the canonical keyword are part of the text that the
// description lookup returns for these values.
const KeywordEntry MOISTURESTORAGE_FUNCTIONS[] = {
	{KWA("Theta_l(pC)_de", "  Ol(pC)"), nullptr, ""},
	{KWA("pC(Theta_l)_de", "  pC(Ol)"), nullptr, ""},
	{KWA("Theta_l(RH)", "  Theta_l(RH)_de Ol(RH)"), nullptr, ""},
	{KW("Theta_l(pC)_ad"), nullptr, ""},
	{KW("pC(Theta_l)_ad"), nullptr, ""},
	{KW("mwu(T)"), nullptr, ""},
};

// GAUSS appears here as well as in ModelHandler::ModelIdentifier; each category resolves it to its
// own index.
const KeywordEntry MOISTURESTORAGE_MODELTYPES[] = {
	{KW("GAUSS"), "Gauss MRC-Model", ""},
	{KW("VAN_GENUCHTEN"), "van Genuchten MRC-Model", ""},
};

// Each function has an alias in the older Ol or My(Phi) spelling.
const KeywordEntry MOISTURETRANSPORT_FUNCTIONS[] = {
	{KWA("lgKl(Theta_l)", " lgKl(Ol)"), nullptr, ""},
	{KWA("lgDl(Theta_l)", " lgDl(Ol)"), nullptr, ""},
	{KWA("lgKv(Theta_l)", " lgKv(Ol)"), nullptr, ""},
	{KWA("mew(RH)", " My(Phi)"), nullptr, ""},
};

// SP_MODEL is accepted as an alias of SERIAL_PARALLEL.
const KeywordEntry MOISTURETRANSPORT_MODELTYPES[] = {
	{KWA("SERIAL_PARALLEL", " SP_MODEL"), "Serial Parallel vapor transport model", ""},
};

// A single function, u(T), at index 0.
const KeywordEntry THERMALSTORAGE_FUNCTIONS[] = {
	{KW("u(T)"), nullptr, ""},
};

// lambda(Ol) is accepted as an alias of lambda(Theta_l); lambda(T) has no alias.
const KeywordEntry THERMALTRANSPORT_FUNCTIONS[] = {
	{KWA("lambda(Theta_l)", " lambda(Ol)"), nullptr, ""},
	{KW("lambda(T)"), nullptr, ""},
};

// Same eight factors as FOILS_PARAM, starting at index 0 here.
const KeywordEntry VAPORCONTACTRESISTANCEMODEL_PARAM[] = {
	{KW("WEIGHT_FACTOR_POS"), "Weighting factor for adaptive foil model positive direction", "-"},
	{KW("WEIGHT_FACTOR_NEG"), "Weighting factor for adaptive foil model negative direction", "-"},
	{KW("SCALING_A_POS"), "Parameter a for square scaling function for adaptive foil model positive direction", "-"},
	{KW("SCALING_B_POS"), "Parameter b for square scaling function for adaptive foil model positive direction", "-"},
	{KW("SCALING_C_POS"), "Parameter c for square scaling function for adaptive foil model positive direction", "-"},
	{KW("SCALING_A_NEG"), "Parameter a for square scaling function for adaptive foil model negative direction", "-"},
	{KW("SCALING_B_NEG"), "Parameter b for square scaling function for adaptive foil model negative direction", "-"},
	{KW("SCALING_C_NEG"), "Parameter c for square scaling function for adaptive foil model negative direction", "-"},
};

// Same two functions as FOILS_FUNCTIONS.
const KeywordEntry VAPORCONTACTRESISTANCEMODEL_FUNCTIONS[] = {
	{KW("sd+(rh)"), nullptr, ""},
	{KW("sd-(rh)"), nullptr, ""},
};

#undef KW
#undef KWA

/// In the order of ENUM_TYPES.
constexpr ARX::KeywordCategory CATEGORIES[NUM_ENUM_TYPES] = {
	ARX::keywordCategory(AIR_TRANSPORT_FUNCTIONS),
	ARX::keywordCategory(FOILS_IDENT),
	ARX::keywordCategory(FOILS_PARAM),
	ARX::keywordCategory(FOILS_FUNCTIONS),
	ARX::keywordCategory(MATERIALIDENTIFICATION_IDENT),
	ARX::keywordCategory(MATERIALIDENTIFICATION_FLAGS, MATERIALIDENTIFICATION_FLAGS_VALUES),
	ARX::keywordCategory(MATERIALIDENTIFICATION_SAMPLINGMETHODS, MATERIALIDENTIFICATION_SAMPLINGMETHODS_VALUES),
	ARX::keywordCategory(MATERIALIDENTIFICATION_FLAGSPREV6),
	ARX::keywordCategory(MATERIALIDENTIFICATION_HATCHINGTYPE),
	ARX::keywordCategory(MATERIAL_SECTIONS),
	ARX::keywordCategory(MATERIAL_SECTIONSPREV6),
	ARX::keywordCategory(MATERIAL_PARASTORAGE),
	ARX::keywordCategory(MATERIAL_PARATRANSPORT),
	ARX::keywordCategory(MATERIAL_PARAMECHANICAL),
	ARX::keywordCategory(MATERIALCATEGORY_CATEGORYID),
	ARX::keywordCategory(MEASUREDDATA_SECTIONS),
	ARX::keywordCategory(MEASUREDDATA_WATERRETENTIONVALUES),
	ARX::keywordCategory(MEASUREDDATA_WATERVAPOURPERMEABILITYVALUES),
	ARX::keywordCategory(MEASUREDDATA_LIQUIDWATERCONDUCTIVITYVALUES),
	ARX::keywordCategory(MEASUREDDATA_WATERUPTAKEVALUES),
	ARX::keywordCategory(MEASUREDDATA_DRYINGVALUES0),
	ARX::keywordCategory(MEASUREDDATA_DRYINGVALUES1),
	ARX::keywordCategory(MEASUREDDATA_GEOMETRYKEYS),
	ARX::keywordCategory(MEASUREDDATA_EXPERIMENTKEYS),
	ARX::keywordCategory(MEASUREDDATA_EXPERIMENTS, MEASUREDDATA_EXPERIMENTS_VALUES),
	ARX::keywordCategory(MODELHANDLER_MODELIDENTIFIER),
	ARX::keywordCategory(MOISTURESTORAGE_FUNCTIONS),
	ARX::keywordCategory(MOISTURESTORAGE_MODELTYPES),
	ARX::keywordCategory(MOISTURETRANSPORT_FUNCTIONS),
	ARX::keywordCategory(MOISTURETRANSPORT_MODELTYPES),
	ARX::keywordCategory(THERMALSTORAGE_FUNCTIONS),
	ARX::keywordCategory(THERMALTRANSPORT_FUNCTIONS),
	ARX::keywordCategory(VAPORCONTACTRESISTANCEMODEL_PARAM),
	ARX::keywordCategory(VAPORCONTACTRESISTANCEMODEL_FUNCTIONS),
};

} // namespace

// categoryIndex finds a name here, and the same position in CATEGORIES holds its table:
// "Material::ParaStorage" stands at position 11, where CATEGORIES holds MATERIAL_PARASTORAGE.
// Inserting a name means inserting its table at the same position.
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

// Returned by theKeyword and allKeywords when the table yields no entry for the given category
// number and index.
const char* const KEYWORD_ERROR_STRING = "KEYWORD_ERROR_STRING: Invalid type index";

namespace {

// Without a description a value reads as its whole keyword text, aliases
// included.
constexpr ARX::KeywordTable TABLE("KeywordList", ENUM_TYPES, CATEGORIES, NUM_ENUM_TYPES,
								  ARX::KeywordTable::MD_KEYWORD_TEXT);

} // namespace

// CategoryExists treats a negative result as an unknown name.
int enum2index(const std::string& enumtype) { return TABLE.categoryIndex(enumtype); }

// Looks up by category number rather than name and returns only the canonical keyword, without
// aliases.
const char* theKeyword(int typenum, int t) {
	const KeywordEntry* e = TABLE.entry(typenum, t);
	return e != nullptr ? e->keyword : KEYWORD_ERROR_STRING;
}

// Returns the text with aliases, such as "Kg(Theta_l) Kg(Ol)".
const char* allKeywords(int typenum, int t) {
	const KeywordEntry* e = TABLE.entry(typenum, t);
	return e != nullptr ? e->keywordText : KEYWORD_ERROR_STRING;
}

const char* KeywordList::Keyword(const char* enumtype, int t) { return TABLE.keyword(enumtype, t); }

// readASCIIParameterFromLine passes deprecated and, when it is set, names Keyword() of the
// returned index as the new keyword.
int KeywordList::Enumeration(const char* enumtype, const std::string& kw, bool* deprecated) {
	return TABLE.enumeration(enumtype, kw, deprecated);
}

// readASCIIParameterFromLine calls this before Enumeration, trying the storage, transport and
// mechanical categories in turn.
bool KeywordList::KeywordExists(const char* enumtype, const std::string& kw) {
	return TABLE.keywordExists(enumtype, kw);
}

const char* KeywordList::Description(const char* enumtype, int t, bool* no_description) {
	return TABLE.description(enumtype, t, no_description);
}

// readASCIIParameterFromLine skips its unit check when this returns null or an empty text, as for
// the identification and geometry keys.
const char* KeywordList::Unit(const char* enumtype, int t) { return TABLE.unit(enumtype, t); }

const char* KeywordList::Color(const char* enumtype, int t) { return TABLE.color(enumtype, t); }

double KeywordList::DefaultValue(const char* enumtype, int t) { return TABLE.defaultValue(enumtype, t); }

int KeywordList::Count(const char* enumtype) { return TABLE.count(enumtype); }

int KeywordList::MaxIndex(const char* enumtype) { return TABLE.maxIndex(enumtype); }

// Goes through categoryIndex, so it knows exactly the names listed in ENUM_TYPES.
bool KeywordList::CategoryExists(const char* enumtype) { return TABLE.categoryIndex(enumtype) >= 0; }

} // namespace MM

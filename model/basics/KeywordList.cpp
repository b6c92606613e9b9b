/*
 * Maps the enum types of the simulation model to their keyword strings, descriptions and units,
 * and answers lookups in both directions, from value to text and from text to value. Each enum
 * type has a constant array of ARX::KeywordEntry rows. CATEGORIES wraps those arrays in the same
 * order as the type names in ENUM_TYPES, and TABLE joins names and categories into one constexpr
 * ARX::KeywordTable. The free functions address a category by its numeric position, which
 * enum2index supplies, while the KeywordList members address it by type name and pass it straight
 * to TABLE. All data here is constant, so every lookup reads the same shared tables and none of
 * them needs to be called in any particular order.
 */
#include "model/basics/KeywordList.h"

#include "arx/KeywordTable.h"

namespace ZORIVAN {

// Names each category in the form "Class::enum". The position of a name here is its category
// number, so it must match the position of the matching keywordCategory call in CATEGORIES. To add
// an enum type, add a name here and an entry there at the same place, and raise NUM_ENUM_TYPES. If
// there are fewer initializers than NUM_ENUM_TYPES, the trailing names are null pointers; if there
// are more, the file does not compile. PathPlaceholders::data_directories_t and
// ZorProject::data_directories_t share their first six keywords, but they stay separate categories
// with their own numbers.
const char* const ENUM_TYPES[NUM_ENUM_TYPES] = {
	"Interface::type_t",
	"Interface::climateType_t",
	"Interface::trySpecification_t",
	"Interface::para_t",
	"Interval::para_t",
	"GasConvectionModel::gasType_t",
	"PathPlaceholders::data_directories_t",
	"WTAConvectionModel::convectionModelClimate_t",
	"WTAConvectionModel::convectionModelParam_t",
	"ZorBoundaryCond::condition_t",
	"ZorBoundaryCond::kind_t",
	"ZorBoundaryCond::para_t",
	"ZorBoundaryCond::id_name_t",
	"ZorBoundaryCond::flag_t",
	"ZorClimateCond::condition_t",
	"ZorClimateCond::kind_t",
	"ZorClimateCond::para_t",
	"ZorConditions::conditionList_t",
	"ZorConditions::conditionType_t",
	"ZorConditions::defaultInitialCond_t",
	"ZorConditions::newConditionList_t",
	"ZorContactCond::condition_t",
	"ZorContactCond::kind_t",
	"ZorContactCond::para_t",
	"ZorContactCond::function_t",
	"ZorDisc::geometry_t",
	"ZorFieldCond::condition_t",
	"ZorFieldCond::para_t",
	"ZorFieldCond::flag_t",
	"ZorInit::sections_t",
	"ZorInit::balance_equations_t",
	"ZorInit::solver_type_t",
	"ZorInitialCond::condition_t",
	"ZorOutputFormat::type_t",
	"ZorOutputFormat::field_t",
	"ZorOutputFormat::flux_t",
	"ZorOutputFormat::space_type_t",
	"ZorOutputFormat::time_type_t",
	"ZorOutputs::outputSections_t",
	"ZorOutputs::ThawBeginKind",
	"ZorProject::projectParts_t",
	"ZorProject::data_directories_t",
	"ZorSelection::assignment_t",
	"ZorSelection::location_t",
	"ZorSolutionDefinition::concentration_t",
	"ZorSolverCVODESettings::solver_para_t",
	"ZorWallData::para_t",
};

// theKeyword and allKeywords return this instead of a null pointer when no entry exists for the
// requested category number and index, so callers of those two always receive a printable string.
// The lookups by category name do not use it.
const char* const KEYWORD_ERROR_STRING = "KEYWORD_ERROR_STRING: Invalid type index";

namespace {

using ARX::KeywordEntry;

// A value without aliases, and a value with aliases (the alias text brings
// its own leading separator), so each keyword is written once.
#define KW(k) k, k
// This relies on adjacent string literal concatenation. KWA("WATFLUXDENS", " WATFLUX") expands to
// "WATFLUXDENS", "WATFLUXDENS" " WATFLUX", which gives the keyword and then the text "WATFLUXDENS
// WATFLUX" as the first two initializers of the entry. The alias argument must therefore be a
// string literal and must begin with whitespace; otherwise it would fuse with the keyword into
// "WATFLUXDENSWATFLUX". Several aliases list more than one leading character, such as a space
// followed by two tabs, and these become part of the text unchanged.
#define KWA(k, aliases) k, k aliases

// Interface::type_t
const KeywordEntry INTERFACE_TYPE_T[] = {
	{KW("Standard"), "Standard interface to specified climate.", ""},
	{KW("Detailed"), "Detailed interface defined by several boundary conditions.", ""},
	{KW("External"), "Interface for quantity exchange to external simulation models, for example rooms.", ""},
};

// Interface::climateType_t
const KeywordEntry INTERFACE_CLIMATETYPE_T[] = {
	{KW("INDOOR_CONSTANT"), "The interface is at the inside and constant climate is used (T and RH)", ""},
	{KW("INDOOR_DIN4108"), "The interface is at the inside and DIN 4108-3 climate is used (T and RH)", ""},
	{KW("OUTDOOR_DIN4108"), "The interface is at the outside and DIN 4108-3 climate is used (T and RH)", ""},
	{KW("OUTDOOR_STATION"), "A specific measured dataset of a climate station.", ""},
	{KW("OUTDOOR_TRY"), "Test reference year (currently only German TRY)", ""},
	{KW("OUTDOOR_USER_DEFINED"), "A user defined data set", ""},
};

// Interface::trySpecification_t
const KeywordEntry INTERFACE_TRYSPECIFICATION_T[] = {
	{KW("NORMAL"), "Normal test reference year", ""},
	{KW("EXTREME_SUMMER"), "A year with extremely warm summer", ""},
	{KW("EXTREME_WINTER"), "A year with extremely cold winter", ""},
	{KW("EXTREME_YEAR"), "A year with extremely cold winter and warm summer", ""},
};

// Interface::para_t
const KeywordEntry INTERFACE_PARA_T[] = {
	{KW("Orientation"), "Orientation of the building element", ""},
	{KW("Inclination"), "Inclination of the building element", ""},
	{KW("Area"), "Area of the building element", ""},
	{KW("Alpha"), "Heat conduction exchange coefficient (for STANDARD model)", ""},
	{KW("Beta"), "Vapor diffusion exchange coefficient (for STANDARD model)", ""},
	{KW("AdsorptionCoefficient"), "Adsorption coefficient for short wave radiation (for STANDARD model)", ""},
	{KW("EmissionCoefficient"), "Emission coefficient for long-wave radiation (for STANDARD model)", ""},
};

// Interval::para_t
const KeywordEntry INTERVAL_PARA_T[] = {
	{KW("Start"), "Start time point.", "d"},
	{KW("End"), "End time point.", "d"},
	{KW("Duration"), "Duration (alternative to End).", "d"},
	{KW("StepSize"), "StepSize.", "h"},
};

// GasConvectionModel::gasType_t
const KeywordEntry GASCONVECTIONMODEL_GASTYPE_T[] = {
	{KW("AIR_FILLING"), "Filling gas is Air", ""},
	{KW("ARGON_FILLING"), "Filling gas is Argon", ""},
	{KW("KRYPTON_FILLING"), "Filling gas is Krypton", ""},
	{KW("XENON_FILLING"), "Filling gas is Xenon", ""},
};

// PathPlaceholders::data_directories_t
const KeywordEntry PATHPLACEHOLDERS_DATA_DIRECTORIES_T[] = {
	{KW("MATERIALS"), "Material database directory", ""},
	{KW("USER_MATERIALS"), "User material database directory", ""},
	{KW("CLIMATE"), "Climate data directory", ""},
	{KW("SALT"), "Salt data directory", ""},
	{KW("VOC"), "VOC data directory", ""},
	{KW("USER_CLIMATE"), "User climate data directory", ""},
	{KW("PROJECT"), "Directory of current project", ""},
	{KW("INSTALL"), "Installation directory of ZORIVAN", ""},
	{KW("PROJECT_FILE"), "Path of current project (directory and name)", ""},
	{KW("EXAMPLES"), "Path of ZORIVAN examples", ""},
};

// WTAConvectionModel::convectionModelClimate_t
const KeywordEntry WTACONVECTIONMODEL_CONVECTIONMODELCLIMATE_T[] = {
	{KW("CMC_INDOOR_TEMPER"), "Indoor temperature", ""},
	{KW("CMC_OUTDOOR_TEMPER"), "Outdoor temperature", ""},
	{KW("CMC_INDOOR_RELHUM"), "Indoor relative humidity", ""},
};

// WTAConvectionModel::convectionModelParam_t
const KeywordEntry WTACONVECTIONMODEL_CONVECTIONMODELPARAM_T[] = {
	{KW("CMP_Q50"), "Volume air flow through building envelope (q_50)", "m3/m2s"},
	{KW("CMP_HEIGHT"), "Height of contiguos air space in building (room height)", "m"},
	{KW("CMP_DIFFPRESSURE_MECH"), "Pressure difference due to mechanical ventilation.", "Pa"},
};

// ZorBoundaryCond::condition_t
const KeywordEntry ZORBOUNDARYCOND_CONDITION_T[] = {
	{KW("HEATCOND"), "Heat conduction", ""},
	{KW("VAPDIFF"), "Vapor diffusion", ""},
	{KW("RAIN"), "Rain", ""},
	{KW("SHWRAD"), "Short wave radiation", ""},
	{KW("LOWRAD"), "Long wave radiation", ""},
	{KW("WATCONTC"), "Water contact", ""},
	{KW("AIRPRESS"), "Air pressure", ""},
	{KW("VOCDIFF"), "VOC diffusion", ""},
	{KW("SOLCONTC"), "Solution contact", ""},
	{KW("ROOM"), "Room climate connection (internal only)", ""},
};

// ZorBoundaryCond::kind_t
const KeywordEntry ZORBOUNDARYCOND_KIND_T[] = {
	{KW("SURFVAL"), "Surface value", ""},
	{KW("IMPFLUX"), "Imposed flux", ""},
	{KW("EXCHANGE"), "Exchange coefficient", ""},
	{KW("EXCHANGE_VEL"), "Boundary layer (variable air velocity)", ""},
	{KW("HEATPIPE"), "Heat pipe in wall", ""},
	{KW("STDRAIN"), "Standard rain model", ""},
	{KW("SUNRADM"), "Direct sun radiation model", ""},
	{KW("LRADCOMP"), "Long wave components", ""},
	{KW("SOLARCOLL"), "Solar collector", ""},
	{KW("BOLTZMAN"), "Boltzmann calculation", ""},
	{KW("HYDROSTATIC"), "Hydrostatic pressure profile", ""},
	{KW("DEFAULT"), "Default model", ""},
	{KW("FLOWCOEFF"), "Flow coefficient model", ""},
};

// ZorBoundaryCond::para_t
const KeywordEntry ZORBOUNDARYCOND_PARA_T[] = {
	{KW("EXCOEFF"), "Exchange coefficient for still air", ""},
	{KW("EXCH_SLOPE"), "Slope coefficient for moving air", ""},
	{KW("EXCH_EXP"), "Exponent for moving air", ""},
	{KW("EXPCOEFF"), "Rain exposure coefficient (accounts for sheltering)", ""},
	{KW("MINRTEMP"), "Minimum rain temperature (below rain falls as snow)", ""},
	{KW("MINRFLUX"), "Minimum rain intensity normal to the wall (lower values are neglected)", ""},
	{KW("SURABSOR"), "Absorption coefficient of the building surface for short wave radiation", ""},
	{KW("GRDREFLE"), "Reflection coefficient of the surrounding ground for short wave radiation (albedo)", ""},
	{KW("SUREMISS"), "Emission coefficient of the building surface for long wave radiation", ""},
	{KW("GRDEMISS"), "Emission coefficient of the surrounding ground for long wave radiation", ""},
	{KW("SOLAR_ETA0"), "Collector coefficient eta0 for solar transmission and absorption gains", ""},
	{KW("SOLAR_K0"), "Collector coefficient k0 for heat transmission losses", ""},
	{KW("SOLAR_K1"), "Collector coefficient k1 for heat transmission losses", ""},
	{KW("SD_VALUE"), "sd-value of painting / surface coating", ""},
	{KW("HP_RADIUS"), "Heat pipe: Radius", ""},
	{KW("HP_LENGTH"), "Heat pipe: Length", ""},
	{KW("HP_CAPACITY"), "Heat pipe: Fluid heat capacity", ""},
	{KW("HP_TRANSFER"), "Heat pipe: Thermal transfer coefficient", ""},
	{KW("HP_SUPPTEMP"), "Heat pipe: Initial supply temperature", ""},
	{KW("HP_QTHERM_T0"), "Heat pump: Thermal performance at T0", ""},
	{KW("HP_COP_T0"), "Heat pump: Coefficient of performance at T0", ""},
	{KW("HP_TMIN"), "Heat pump: Minimum temperature of operation", ""},
	{KW("HP_COP_MIN"), "Heat pump: Coefficient of performance at TMIN", ""},
	{KW("HP_TMAX"), "Heat pump: Maximum temperature of operation", ""},
	{KW("HP_COP_MAX"), "Heat pump: Coefficient of performance at TMAX", ""},
	{KW("HP_RELAX"), "Heat pump: Relaxation factor for heat flux calculation (0 means no relaxation)", ""},
	{KW("HP_TEMPER_UPPER_LIMIT"), "Heat pipe: Upper temperature limit. Switch mass flow off if ambient temperature is higher.", ""},
	{KW("HP_TEMPER_UPPER_HYST"), "Heat pipe: Hysteresis for upper limit. Mass flow will switch on at upper temperatur limit - hysteresis value.", ""},
	{KW("HP_TEMPER_LOWER_LIMIT"), "Heat pipe: Lower temperature limit. Switch mass flow off if ambient temperature is lower.", ""},
	{KW("HP_TEMPER_LOWER_HYST"), "Heat pipe: Hysteresis for lower limit. Mass flow will switch on at lower temperatur limit + hysteresis value.", ""},
	{KW("AP_FLOWCOEFF"), "Flow coefficient for air inlet and outlet", ""},
};

// ZorBoundaryCond::id_name_t
const KeywordEntry ZORBOUNDARYCOND_ID_NAME_T[] = {
	{KW("WALLDATA"), nullptr, ""},
	{KW("SOLUTION"), nullptr, ""},
	{KW("ROOM"), nullptr, ""},
};

// ZorBoundaryCond::flag_t
const KeywordEntry ZORBOUNDARYCOND_FLAG_T[] = {
	{KW("USE_VAPOR_PRESSURE"), "Use vapor pressure", ""},
	{KWA("INCLUDE_RH_CLOUD", " INCL_RH_CL"), "Account for influence of humidity and cloudiness on atmospheric counter radiation", ""},
	{KWA("INCLUDE_GROUND", " INCL_GROUND"), "Include long wave radiation interchange with surrounding ground", ""},
};

// ZorClimateCond::condition_t
const KeywordEntry ZORCLIMATECOND_CONDITION_T[] = {
	{KWA("TEMPER", " \t\tTemper"), "Temperature", ""},
	{KWA("RELHUM", " \t\tRelHum"), "Relative humidity", ""},
	{KW("VAPPRESS"), "Water vapor pressure", ""},
	{KW("NORRAIN"), "Rain flux density normal to the wall surface", ""},
	{KWA("HORRAIN", " \t\tVertRain"), "Rain flux density on a horizontal plane", ""},
	{KWA("WINDDIR", " \t\tWindDir"), "Wind direction, North=0 Deg, East=90 Deg, ...", ""},
	{KWA("WINDVEL", " \t\tWindVel"), "Wind velocity", ""},
	{KW("SHWRAD"), "Short wave radiation (global)", ""},
	{KWA("DIRRAD", " \t\tDirRad"), "Direct sun radiation (short wave component)", ""},
	{KWA("DIFRAD", " \t\tDifRad"), "Diffuse sun radiation (short wave component)", ""},
	{KW("LOWRAD"), "Long wave radiation (balance)", ""},
	{KWA("SKYEMISS", " \t\tSkyRad"), "Atmospheric counter radiation", ""},
	{KW("SKYTEMP"), "Sky temperature", ""},
	{KWA("CLOUDCOV", " \t\tCloudCover"), "Cloud covering", ""},
	{KW("GRNDEMISS"), "Heat emission from surrounding ground", ""},
	{KW("GRNDTEMP"), "Surrounding ground temperature", ""},
	{KW("PREHEAD"), "Pressure head", ""},
	{KWA("WATFLUXDENS", " WATFLUX"), "Imposed moisture flux density", ""},
	{KWA("HEATFLUXDENS", " HEATFLUX"), "Imposed heat flux density", ""},
	{KWA("MASSFLUXDENS", " MASSFLUX"), "Mass flux density", ""},
	{KW("HEATFLOW"), "Heat flow", ""},
	{KW("GASPRESS"), "Gas (air) pressure", ""},
	{KW("VOCDENSG"), "VOC density (concentration) in gas phase", ""},
	{KW("WATSOURCE"), "Liquid water production rate", ""},
	{KW("ENESOURCE"), "Energy production rate", ""},
	{KW("VOCSOURCE"), "Pollutant production rate", ""},
	{KWA("AIRFLOWRATE", " FLOWRATE"), "Air/gas flow rate", ""},
	{KWA("AIRCHANGERATE", " AIRCHANGE"), "Air/gas change rate", ""},
	{KW("VOLFLUIDFLUX"), "Volumetric fluid flux rate", ""},
	{KW("FLUIDVELOCITY"), "Fluid flux velocity", ""},
	{KW("PERCENTAGE"), "A percentage, that can be used to scale parameters.", ""},
};

// ZorClimateCond::kind_t
const KeywordEntry ZORCLIMATECOND_KIND_T[] = {
	{KW("CONSTANT"), "Constant value", ""},
	{KW("SINUS"), "Sinus wave", ""},
	{KW("2SINUS"), "Double sinus wave", ""},
	{KW("DATLINEAR"), "Data points", ""},
};

// ZorClimateCond::para_t
const KeywordEntry ZORCLIMATECOND_PARA_T[] = {
	{KW("CONSTVALUE"), "Constant value", ""},
	{KW("MEANVALUE"), "Mean value", ""},
	{KW("AMPLITUDE1"), "Amplitude", ""},
	{KW("OSCPERIOD1"), "Period", ""},
	{KW("PHASESHIFT1"), "Phase shift", ""},
	{KW("AMPLITUDE2"), "Amplitude 2", ""},
	{KW("OSCPERIOD2"), "Period 2", ""},
	{KW("PHASESHIFT2"), "Phase shift 2", ""},
	{KW("SHIFTVALUE"), "Shifting value", ""},
};

// ZorConditions::conditionList_t
const KeywordEntry ZORCONDITIONS_CONDITIONLIST_T[] = {
	{KW("WALLS"), nullptr, ""},
	{KW("CLIMATE_CONDITIONS"), nullptr, ""},
	{KW("BOUNDARY_CONDITIONS"), nullptr, ""},
	{KW("INITIAL_CONDITIONS"), nullptr, ""},
	{KW("FIELD_CONDITIONS"), nullptr, ""},
	{KW("CONTACT_CONDITIONS"), nullptr, ""},
	{KW("SOLUTION_DEFINITIONS"), nullptr, ""},
	{KW("DEFAULT_CONDITIONS"), nullptr, ""},
};

// ZorConditions::conditionType_t
const KeywordEntry ZORCONDITIONS_CONDITIONTYPE_T[] = {
	{KW("WALL_DATA"), nullptr, ""},
	{KW("CLIMATE_COND"), nullptr, ""},
	{KW("BOUND_COND"), nullptr, ""},
	{KW("INIT_COND"), nullptr, ""},
	{KW("FIELD_COND"), nullptr, ""},
	{KW("CONTACT_COND"), nullptr, ""},
	{KW("SOLUTION_DEFINITION"), nullptr, ""},
};

// ZorConditions::defaultInitialCond_t
const KeywordEntry ZORCONDITIONS_DEFAULTINITIALCOND_T[] = {
	{KW("DEFAULT_TEMPERATURE"), nullptr, ""},
	{KW("DEFAULT_RELHUM"), nullptr, ""},
};

// ZorConditions::newConditionList_t
const KeywordEntry ZORCONDITIONS_NEWCONDITIONLIST_T[] = {
	{KW("WALLS"), nullptr, ""},
	{KW("ClimateConditions"), nullptr, ""},
	{KW("BoundaryConditions"), nullptr, ""},
	{KW("InitialConditions"), nullptr, ""},
	{KW("FieldConditions"), nullptr, ""},
	{KW("ContactConditions"), nullptr, ""},
	{KW("SolutionDefinitions"), nullptr, ""},
	{KW("DefaultConditions"), nullptr, ""},
	{KW("Schedules"), nullptr, ""},
	{KW("Interfaces"), nullptr, ""},
};

// ZorContactCond::condition_t
const KeywordEntry ZORCONTACTCOND_CONDITION_T[] = {
	{KW("AIR_MAT_HEATCOND"), "Heat conduction at air-material interface", ""},
	{KW("AIR_MAT_VAPDIFF"), "Vapor diffusion at air-material interface", ""},
	{KW("FOIL"), "Vapor retarder (no liquid flux, no air flow, constant vapor diffusion barrier)", ""},
	{KW("FOIL_ADAPTIVE"), "Vapor retarder (no liquid flux, no air flow, moisture-dependent vapor diffusion barrier)", ""},
	{KW("ADDITIONAL_RESISTANCE"), "Additional resistances between material layers", ""},
};

// ZorContactCond::kind_t
const KeywordEntry ZORCONTACTCOND_KIND_T[] = {
	{KW("EXCHANGE"), "Exchange coefficient", ""},
	{KW("EXCHANGE_VEL"), "Boundary layer (variable air velocity)", ""},
	{KW("DIRECTION_DEPENDENT"), "Resistance depending on flow direction.", ""},
	{KW("DIRECTION_INDEPENDENT"), "Resistance independent on flow direction.", ""},
};

// ZorContactCond::para_t
const KeywordEntry ZORCONTACTCOND_PARA_T[] = {
	{KW("HEATCONDRES"), "Heat conduction resistance", ""},
	{KW("VAPDIFFRES"), "Vapor diffusion resistance", ""},
	{KW("WATCONDRES"), "Water conduction resistance", ""},
	{KW("AIRCONVRES"), "Air convection resistance", ""},
	{KW("SALDIFFRES"), "Salt diffusion resistance", ""},
	{KW("EXCOEFF"), "Exchange coefficient for still air", ""},
	{KW("EXCH_SLOPE"), "Slope coefficient for moving air", ""},
	{KW("EXCH_EXP"), "Exponent for moving air", ""},
	{KW("WEIGHT_FACTOR_POS"), "Weighting factor for adaptive vapor retarder model positive direction", ""},
	{KW("WEIGHT_FACTOR_NEG"), "Weighting factor for adaptive vapor retarder model negative direction", ""},
	{KW("SCALING_A_POS"), "Parameter a for square scaling function for adaptive vapor retarder model positive direction", "-"},
	{KW("SCALING_B_POS"), "Parameter b for square scaling function for adaptive vapor retarder model positive direction", "-"},
	{KW("SCALING_C_POS"), "Parameter c for square scaling function for adaptive vapor retarder model positive direction", "-"},
	{KW("SCALING_A_NEG"), "Parameter a for square scaling function for adaptive vapor retarder model negative direction", "-"},
	{KW("SCALING_B_NEG"), "Parameter b for square scaling function for adaptive vapor retarder model negative direction", "-"},
	{KW("SCALING_C_NEG"), "Parameter c for square scaling function for adaptive vapor retarder model negative direction", "-"},
};

// ZorContactCond::function_t
const KeywordEntry ZORCONTACTCOND_FUNCTION_T[] = {
	{KW("sd+(rh)"), "Relative humidity dependent sd-value (bidirectional/positive flow direction)", ""},
	{KW("sd-(rh)"), "Relative humidity dependent sd-value (negative flow direction)", ""},
};

// ZorDisc::geometry_t
const KeywordEntry ZORDISC_GEOMETRY_T[] = {
	{KW("PLANE2D"), "2D construction", ""},
	{KW("RSYM"), "3D construction (rotation symmetric)", ""},
};

// ZorFieldCond::condition_t
const KeywordEntry ZORFIELDCOND_CONDITION_T[] = {
	{KW("WATSOURCE"), "Simple water source", ""},
	{KW("VOCSOURCE"), "Simple pollutant source to the gas phase", ""},
	{KW("ENESOURCE"), "Simple energy source", ""},
	{KW("LW_RADIATION"), "Long wave radiation exchange in a gap", ""},
	{KW("REMWATSOUR"), "Remote water source", ""},
	{KW("REMWATSINK"), "Remote water sink", ""},
	{KW("REMENESOUR"), "Remote energy source", ""},
	{KW("REMENESINK"), "Remote energy sink", ""},
	{KW("PCMENESOUR"), "PCM energy source", ""},
	{KW("PCMENESINK"), "PCM energy sink", ""},
	{KW("AIRCHANGE"), "Air change rate", ""},
	{KW("WATERFLOW"), "Thermal effecs of water flow layer", ""},
	{KW("VOCADSORPTION"), "Adsorption exchange (overide)", ""},
	{KW("VOCCHEMISORPTION"), "Sink term (if negative) for VOC component in solid phase", ""},
	{KW("GAS_CONVECTION"), "Changed thermal conductivity due to gas convection in a gap", ""},
	{KW("CONVECTIVE_SOURCE"), "Moisture source due to air flow through leakages WTA 6.2", ""},
	{KW("AMBIENTRADIATION"), "Longwave radiation exchange with the surrounding (e.g. interior radiation exchange)", ""},
	{KW("AIRFLOW"), "Air flow in one direction through the material.", ""},
	{KW("MEDIAFLOW"), "Flow of a fluid given by material selection in one direction through the construction.", ""},
};

// ZorFieldCond::para_t
const KeywordEntry ZORFIELDCOND_PARA_T[] = {
	{KW("WATTRANSFCOEFF"), "Remote water mass transfer coefficient", "kg/s"},
	{KW("ENETRANSFCOEFF"), "Remote energy transfer coefficient", "J/s"},
	{KW("PCM_MELT_TEMP"), "Mean phase transition temperature of PCM", "C"},
	{KW("PCM_DEL_TEMP"), "Temperature range of phase transition of PCM", "K"},
	{KW("FLUID_CAPACITY"), "Volumetric heat capacity of fluid to transfer heat", "J/m3K"},
	{KW("LIM_SATDEGREE"), "Limitation parameter for remote water mass transfer", "-"},
	{KW("LIM_SNK_TEMPERATURE"), "Limitation sink temperature", "C"},
	{KW("WATTRANS_EXPONENT"), "Remote water mass transfer exponent", "-"},
	{KW("LEFT_EMISS_COEFF"), "Left emission coefficient", "-"},
	{KW("RIGHT_EMISS_COEFF"), "Right emission coefficient", "-"},
	{KW("TOP_EMISS_COEFF"), "Top emission coefficient", "-"},
	{KW("BOTTOM_EMISS_COEFF"), "Bottom emission coefficient", "-"},
	{KW("GAS2SOLID_TRANSFER_COEFF"), "Mass transfer coefficient for adsorption flux from gas to solid phase", "m3/s"},
	{KW("CHEMISORPTION_CONST"), "Chemi-sorption reaction constant", "1/s"},
	{KW("GC_GASTYPE"), "Gas type for gap convection", "-"},
	{KW("GC_GASPROPORTION"), "Proportion of filling gas for gap convection", "%"},
	{KW("GC_INCLINATION"), "Inclination of gap for gap convection", "Deg"},
	{KW("MAX_WATCONT"), "Maximum water content for water source", "m3/m3"},
	{KW("MIN_WATCONT"), "Minimum water content for water source", "m3/m3"},
	{KW("FLOW_DIRECTION"), "Direction of flow (0-left, 1-right, 2-top, 3-bottom)", "-"},
};

// ZorFieldCond::flag_t
const KeywordEntry ZORFIELDCOND_FLAG_T[] = {
	{KW("USE_FLOWRATE"), "Use air flow rate", ""},
	{KW("LW_RADIATION_X"), "Radiation in x-direction", ""},
	{KW("LW_RADIATION_Y"), "Radiation in y-direction", ""},
	{KW("CONVECTION_X"), "Convection in x-direction", ""},
};

// ZorInit::sections_t
const KeywordEntry ZORINIT_SECTIONS_T[] = {
	{KW("GENERAL"), nullptr, ""},
	{KW("SOLVER_SETTINGS"), nullptr, ""},
	{KW("SALT_SETTINGS"), nullptr, ""},
};

// ZorInit::balance_equations_t
const KeywordEntry ZORINIT_BALANCE_EQUATIONS_T[] = {
	{KW("ENERGY"), nullptr, ""},
	{KW("MOISTURE"), nullptr, ""},
	{KW("ICE"), nullptr, ""},
	{KW("AIR"), nullptr, ""},
	{KW("SALT"), nullptr, ""},
	{KW("POLLUTANT"), nullptr, ""},
};

// ZorInit::solver_type_t
const KeywordEntry ZORINIT_SOLVER_TYPE_T[] = {
	{KW("INTERNAL_CVODE_SOLVER"), "CVODE based solver (internal)", ""},
	{KW("CVODE_SOLVER"), "CVODE based solver (external)", ""},
	{KW("H_SOLVER"), "Fast heat transfer solver (external)", ""},
};

// ZorInitialCond::condition_t
const KeywordEntry ZORINITIALCOND_CONDITION_T[] = {
	{KW("TEMPER"), "Temperature", ""},
	{KW("MSTCONT"), "Volumetric liquid moisture content", ""},
	{KW("MSTMASS"), "Total moisture mass density", ""},
	{KW("RELHUM"), "Relative humidity", ""},
	{KW("CAPPRESS"), "Capillary pressure", ""},
	{KW("GASPRESS"), "Air (gas) pressure", ""},
	{KW("VOCMASS"), "VOC mass density in the material (assumed to be in the solid phase)", ""},
	{KW("SOLMASS"), "Solution mass density", ""},
	{KW("SOLCONT"), "Volumetric solution content", ""},
	{KW("SALTMASS"), "Salt mass density", ""},
};

// ZorOutputFormat::type_t
const KeywordEntry ZOROUTPUTFORMAT_TYPE_T[] = {
	{KW("FIELD"), "State variable or related quantity", ""},
	{KW("FLUX"), "Flux between elements or boundary flux", ""},
};

// ZorOutputFormat::field_t
const KeywordEntry ZOROUTPUTFORMAT_FIELD_T[] = {
	{KW("TEMPER"), "Temperature", ""},
	{KW("ENERGY"), "Internal energy density", ""},
	{KW("MOISTURE"), "Moisture mass density (liquid + vapor + ice)", ""},
	{KW("WATERMASS"), "Water mass density (liquid)", ""},
	{KW("VAPORMASS"), "Water vapor mass density (vapor)", ""},
	{KW("THETAL"), "Liquid water content (Volume fraction)", ""},
	{KW("ULIQU"), "Liquid water content (Mass fraction)", ""},
	{KW("OVHWATCONT"), "Overhygroscopic water content (Volume fraction)", ""},
	{KW("OVHWATMASS"), "Overhygroscopic water mass density", ""},
	{KW("RELHUM"), "Relative humidity", ""},
	{KW("GASPRESS"), "Gas pressure", ""},
	{KW("GASPRESS_DIFF"), "Gas pressure difference to normal air pressure", ""},
	{KW("LIQUIDPRESS"), "Liquid pressure", ""},
	{KW("CAPILLARYPRESS"), "Capillary pressure", ""},
	{KW("VAPPRESS"), "Water vapor pressure", ""},
	{KW("SALT"), "Salt mass density", ""},
	{KW("SALTMOLAL"), "Molality", ""},
	{KW("SALTMOLNUM"), "Mol number (with respect to REV)", ""},
	{KW("SOLUTION"), "Solution mass density (with respect to REV)", ""},
	{KW("VOCG"), "Gas phase VOC mass density", ""},
	{KW("VOCS"), "Solid phase VOC mass density", ""},
	{KW("VOCPRESS"), "VOC partial pressure in gas phase", ""},
	{KW("VOCDENSG"), "Intrinsic VOC density in gas phase", ""},
	{KW("THERMAL_EXPANSION"), "Thermal expansion", ""},
	{KW("HYGRIC_EXPANSION"), "Hygric expansion", ""},
	{KW("TOTAL_EXPANSION"), "Total expansion", ""},
	{KW("HEATSOURCE"), "Heat source", ""},
	{KW("MOISTSOURCE"), "Moisture source", ""},
	{KW("VOCSOURCE"), "VOC source", ""},
	{KW("LOCALERROR_U"), "Estimated local error in energy balance equation", ""},
	{KW("LOCALERROR_MWV"), "Estimated local error in moisture balance equation", ""},
	{KW("FREEZE_THAW"), "Freeze-Thaw-Cycles", ""},
	{KW("RHO_ICE"), "Ice mass density", ""},
	{KW("ICE_VOLUME_RATIO"), "Ice volume to pore volume ratio", ""},
	{KW("HP_FLOW_TEMPERATURE"), "Heat pipe model: flow temperature (supply)", ""},
	{KW("HP_RETURN_FLOW_TEMPERATURE"), "Heat pipe model: return flow temperature", ""},
	{KW("SATDEGREE"), "Moisture saturation degree (Moisture volume divided by pore volume)", ""},
	{KW("CONVECTIVE_MOISTURE_SOURCE"), "Moisture source due to leakages calculated according WTA 6.2", ""},
	{KW("CONVECTIVE_AIR_FLOW"), "Air volume flow due to leakages calculated according WTA 6.2", ""},
	{KW("HEATFLUXMEAN"), "Mean value of heat flux for element", ""},
	{KW("AIRFLUXMEAN"), "Mean value of air flux for element", ""},
	{KW("AIRFLUXMAX_X"), "Max value of air flux in x direction for element", ""},
	{KW("AIRFLUXMAX_Y"), "Max value of air flux in y directionfor element", ""},
	{KW("AIRENTHALPYFLUX"), "Mean value of enthalpy of air flux for element.", ""},
	{KW("AIRFLOWENTHALPY_IN"), "Enthalpy of inflow of air flow source model.", ""},
	{KW("AIRFLOWENTHALPY_OUT"), "Enthalpy of outflow of air flow source model.", ""},
	{KW("HP_HEAT_FLUX"), "Heat pipe model: heat flux from pipe to surrounding in W", ""},
	{KW("DEW_POINT"), "Dew point temerature of the element", ""},
};

// ZorOutputFormat::flux_t
const KeywordEntry ZOROUTPUTFORMAT_FLUX_T[] = {
	{KW("HEATFLUX"), "Heat flux (conduction)", ""},
	{KW("MOISTFLUX"), "Total moisture flux", ""},
	{KW("WATFLUX"), "Water flux (liquid phase only)", ""},
	{KW("VAPDIFF"), "Vapour flux (vapour diffusion)", ""},
	{KW("VAPCONV"), "Vapour flux (vapour convection)", ""},
	{KW("AIRFLUX"), "Total dry air mass flux", ""},
	{KW("VOCFLUX"), "Total VOC mass flux for a single VOC", ""},
	{KW("VOCDIFF"), "Diffusive VOC mass flux for a single VOC", ""},
	{KW("VOCCONV"), "Convective VOC mass flux for a single VOC", ""},
	{KW("NORMRAIN"), "Rain flow density normal to the surface", ""},
	{KW("SHWRAD"), "Shortwave radiation flux absorbed from the surface", ""},
	{KW("LWRAD"), "Longwave radiation balance absorbed from the surface", ""},
	{KW("AIRENTH"), "Total dry air enthalpy flux", ""},
	{KW("RAINRUNOFF"), "Rain runoff flow density on the surface", ""},
	{KW("RAINRUNOFFENTH"), "Enthalpy flow due to rain runoff on the surface", ""},
	{KW("WATENTH"), "Enthalpy flow due to liquid water flow", ""},
};

// ZorOutputFormat::space_type_t
const KeywordEntry ZOROUTPUTFORMAT_SPACE_TYPE_T[] = {
	{KW("SINGLE"), "Single values for each element or side", ""},
	{KW("MEAN"), "Averaged values of elements or sides", ""},
	{KW("INTEGRAL"), "Integrated values in space", ""},
};

// ZorOutputFormat::time_type_t
const KeywordEntry ZOROUTPUTFORMAT_TIME_TYPE_T[] = {
	{KW("NONE"), "Write values as calculated at output times", ""},
	{KW("MEAN"), "Average values in time (mean value in output step)", ""},
	{KW("INTEGRAL"), "Integrate values in time", ""},
};

// ZorOutputs::outputSections_t
const KeywordEntry ZOROUTPUTS_OUTPUTSECTIONS_T[] = {
	{KW("GENERAL"), nullptr, ""},
	{KW("GRIDS"), nullptr, ""},
	{KW("FORMATS"), nullptr, ""},
	{KW("FILES"), nullptr, ""},
};

// ZorOutputs::ThawBeginKind
const KeywordEntry ZOROUTPUTS_THAWBEGINKIND[] = {
	{KW("THAWZEROTEMPERATURE"), nullptr, ""},
	{KW("THAWICEVOLUMERATE"), nullptr, ""},
};

// ZorProject::projectParts_t
const KeywordEntry ZORPROJECT_PROJECTPARTS_T[] = {
	{KW("PROJECT_INFO"), nullptr, ""},
	{KW("DIRECTORIES"), nullptr, ""},
	{KW("INIT"), nullptr, ""},
	{KW("MATERIALS"), nullptr, ""},
	{KW("CONDITIONS"), nullptr, ""},
	{KW("DISCRETISATION"), nullptr, ""},
	{KW("OUTPUTS"), nullptr, ""},
	{KW("ASSIGNMENTS"), nullptr, ""},
};

// ZorProject::data_directories_t
const KeywordEntry ZORPROJECT_DATA_DIRECTORIES_T[] = {
	{KW("MATERIALS"), "Material database directory", ""},
	{KW("USER_MATERIALS"), "User material database directory", ""},
	{KW("CLIMATE"), "Climate data directory", ""},
	{KW("SALT"), "Salt data directory", ""},
	{KW("VOC"), "VOC data directory", ""},
	{KW("USER_CLIMATE"), "User climate data directory", ""},
};

// ZorSelection::assignment_t
const KeywordEntry ZORSELECTION_ASSIGNMENT_T[] = {
	{KW("MATERIAL"), "Material", ""},
	{KW("BOUNDARYCOND"), "Boundary condition", ""},
	{KW("INITIALCOND"), "Initial condition", ""},
	{KW("FIELDCOND"), "Field condition", ""},
	{KW("CONTACTCOND"), "Contact condition", ""},
	{KWA("FIELDOUTPUT", " OUTPUT"), "Field output", ""},
	{KWA("FLUXOUTPUT", " OUTPUT"), "Flux output", ""},
	{KW("Interface"), "Construction Interface/Surface", ""},
};

// ZorSelection::location_t
const KeywordEntry ZORSELECTION_LOCATION_T[] = {
	{KW("ELEMENT"), nullptr, ""},
	{KW("LEFT"), nullptr, ""},
	{KW("RIGHT"), nullptr, ""},
	{KW("TOP"), nullptr, ""},
	{KW("BOTTOM"), nullptr, ""},
};

// ZorSolutionDefinition::concentration_t
const KeywordEntry ZORSOLUTIONDEFINITION_CONCENTRATION_T[] = {
	{KW("MASSFRAC"), "Mass fraction of salt species mass over water mass", ""},
	{KW("MOLALITY"), "Molality of the salt species", ""},
};

// ZorSolverCVODESettings::solver_para_t
const KeywordEntry ZORSOLVERCVODESETTINGS_SOLVER_PARA_T[] = {
	{KW("INITIAL_DT"), "Initial time step", ""},
	{KW("MAX_DT"), "Maximum time step", ""},
	{KW("MIN_DT"), "Lower time step limit", ""},
};

// ZorWallData::para_t
const KeywordEntry ZORWALLDATA_PARA_T[] = {
	{KW("ORIENTATION"), "Orientation of the building element", ""},
	{KW("INCLINATION"), "Inclination of the building element", ""},
	{KW("LATITUDE"), "Latitude of the location", ""},
	{KW("WALLAREA"), "Area of the building element", ""},
	{KW("LONGITUDE"), "Longitude of location", ""},
	{KW("TIMEZONE"), "time zone of location", ""},
};

#undef KW
#undef KWA

/// In the order of ENUM_TYPES.
constexpr ARX::KeywordCategory CATEGORIES[NUM_ENUM_TYPES] = {
	ARX::keywordCategory(INTERFACE_TYPE_T),
	ARX::keywordCategory(INTERFACE_CLIMATETYPE_T),
	ARX::keywordCategory(INTERFACE_TRYSPECIFICATION_T),
	ARX::keywordCategory(INTERFACE_PARA_T),
	ARX::keywordCategory(INTERVAL_PARA_T),
	ARX::keywordCategory(GASCONVECTIONMODEL_GASTYPE_T),
	ARX::keywordCategory(PATHPLACEHOLDERS_DATA_DIRECTORIES_T),
	ARX::keywordCategory(WTACONVECTIONMODEL_CONVECTIONMODELCLIMATE_T),
	ARX::keywordCategory(WTACONVECTIONMODEL_CONVECTIONMODELPARAM_T),
	ARX::keywordCategory(ZORBOUNDARYCOND_CONDITION_T),
	ARX::keywordCategory(ZORBOUNDARYCOND_KIND_T),
	ARX::keywordCategory(ZORBOUNDARYCOND_PARA_T),
	ARX::keywordCategory(ZORBOUNDARYCOND_ID_NAME_T),
	ARX::keywordCategory(ZORBOUNDARYCOND_FLAG_T),
	ARX::keywordCategory(ZORCLIMATECOND_CONDITION_T),
	ARX::keywordCategory(ZORCLIMATECOND_KIND_T),
	ARX::keywordCategory(ZORCLIMATECOND_PARA_T),
	ARX::keywordCategory(ZORCONDITIONS_CONDITIONLIST_T),
	ARX::keywordCategory(ZORCONDITIONS_CONDITIONTYPE_T),
	ARX::keywordCategory(ZORCONDITIONS_DEFAULTINITIALCOND_T),
	ARX::keywordCategory(ZORCONDITIONS_NEWCONDITIONLIST_T),
	ARX::keywordCategory(ZORCONTACTCOND_CONDITION_T),
	ARX::keywordCategory(ZORCONTACTCOND_KIND_T),
	ARX::keywordCategory(ZORCONTACTCOND_PARA_T),
	ARX::keywordCategory(ZORCONTACTCOND_FUNCTION_T),
	ARX::keywordCategory(ZORDISC_GEOMETRY_T),
	ARX::keywordCategory(ZORFIELDCOND_CONDITION_T),
	ARX::keywordCategory(ZORFIELDCOND_PARA_T),
	ARX::keywordCategory(ZORFIELDCOND_FLAG_T),
	ARX::keywordCategory(ZORINIT_SECTIONS_T),
	ARX::keywordCategory(ZORINIT_BALANCE_EQUATIONS_T),
	ARX::keywordCategory(ZORINIT_SOLVER_TYPE_T),
	ARX::keywordCategory(ZORINITIALCOND_CONDITION_T),
	ARX::keywordCategory(ZOROUTPUTFORMAT_TYPE_T),
	ARX::keywordCategory(ZOROUTPUTFORMAT_FIELD_T),
	ARX::keywordCategory(ZOROUTPUTFORMAT_FLUX_T),
	ARX::keywordCategory(ZOROUTPUTFORMAT_SPACE_TYPE_T),
	ARX::keywordCategory(ZOROUTPUTFORMAT_TIME_TYPE_T),
	ARX::keywordCategory(ZOROUTPUTS_OUTPUTSECTIONS_T),
	ARX::keywordCategory(ZOROUTPUTS_THAWBEGINKIND),
	ARX::keywordCategory(ZORPROJECT_PROJECTPARTS_T),
	ARX::keywordCategory(ZORPROJECT_DATA_DIRECTORIES_T),
	ARX::keywordCategory(ZORSELECTION_ASSIGNMENT_T),
	ARX::keywordCategory(ZORSELECTION_LOCATION_T),
	ARX::keywordCategory(ZORSOLUTIONDEFINITION_CONCENTRATION_T),
	ARX::keywordCategory(ZORSOLVERCVODESETTINGS_SOLVER_PARA_T),
	ARX::keywordCategory(ZORWALLDATA_PARA_T),
};

// Without a description a value reads as its canonical keyword.
constexpr ARX::KeywordTable TABLE("KeywordList", ENUM_TYPES, CATEGORIES, NUM_ENUM_TYPES,
								  ARX::KeywordTable::MD_KEYWORD);

} // namespace

// Converts a type name such as "ZorDisc::geometry_t" into the category number that theKeyword and
// allKeywords take as typenum. As CategoryExists shows, a negative result marks a name that the
// table does not know. Such a result gives no valid typenum.
int enum2index(const std::string& enumtype) { return TABLE.categoryIndex(enumtype); }

// Looks up a value by category number instead of by name and returns only the canonical keyword,
// without aliases. For the INCLUDE_GROUND entry of ZorBoundaryCond::flag_t this is
// "INCLUDE_GROUND", whereas allKeywords returns "INCLUDE_GROUND INCL_GROUND". For entries written
// with KW, both functions return the same text.
const char* theKeyword(int typenum, int t) {
	// A null result means TABLE found no entry for this pair of category number and index. The
	// check below turns that case into KEYWORD_ERROR_STRING before the member is read, so no null
	// pointer is dereferenced and none reaches the caller.
	const KeywordEntry* e = TABLE.entry(typenum, t);
	// The pointer refers to a string literal held in the constant arrays of this file. It has
	// static storage, stays valid for the whole run and must not be freed or modified.
	return e != nullptr ? e->keyword : KEYWORD_ERROR_STRING;
}

// Returns the keyword together with any aliases, separated by whatever whitespace the KWA alias
// text starts with. In ZorClimateCond::condition_t that whitespace includes tabs: the TEMPER entry
// yields "TEMPER", then a space and two tabs, then "Temper". Code that splits this text must treat
// tabs as separators as well as spaces.
const char* allKeywords(int typenum, int t) {
	// Same lookup and the same null handling as in theKeyword. Only the member that is read
	// differs.
	const KeywordEntry* e = TABLE.entry(typenum, t);
	// keywordText is the literal concatenated at compile time, so no buffer is built at runtime.
	// The pointer has the same static lifetime as the one from theKeyword and needs no release.
	return e != nullptr ? e->keywordText : KEYWORD_ERROR_STRING;
}

// Name-based counterpart of theKeyword. TABLE resolves the category name itself, so what comes
// back for an unknown name or an index out of range is decided by TABLE, not by
// KEYWORD_ERROR_STRING.
const char* KeywordList::Keyword(const char* enumtype, int t) { return TABLE.keyword(enumtype, t); }

// Reverse lookup from keyword text to enum value within the named category. The same keyword can
// belong to several types: TEMPER appears in ZorClimateCond::condition_t,
// ZorInitialCond::condition_t and ZorOutputFormat::field_t. Only the category name tells these
// apart, so the same kw can give different values for different types. The deprecated pointer goes
// to TABLE unchanged, and TABLE alone decides whether to write to it and what to write.
int KeywordList::Enumeration(const char* enumtype, const std::string& kw, bool* deprecated) {
	return TABLE.enumeration(enumtype, kw, deprecated);
}

// Runs the same category-scoped matching as Enumeration but returns only yes or no. This lets a
// caller test a keyword from input before asking for its value, without needing the deprecated
// out-parameter.
bool KeywordList::KeywordExists(const char* enumtype, const std::string& kw) {
	return TABLE.keywordExists(enumtype, kw);
}

// Many entries have a nullptr description, for example every value of
// ZorConditions::conditionList_t, ZorInit::sections_t and ZorSelection::location_t. TABLE, created
// with the MD_KEYWORD mode, decides both the returned text and the no_description flag for those
// rows.
const char* KeywordList::Description(const char* enumtype, int t, bool* no_description) {
	return TABLE.description(enumtype, t, no_description);
}

// The unit is the last string in each entry. It is "d" for the Start, End and Duration entries of
// Interval::para_t, "h" for StepSize, "m" for CMP_HEIGHT, "-" or "%" for several field condition
// parameters, and an empty string for most other values.
const char* KeywordList::Unit(const char* enumtype, int t) { return TABLE.unit(enumtype, t); }

// No entry in this file gives a color. Whatever this returns comes from TABLE and from what the
// KeywordEntry type provides for members that the initializers above leave out.
const char* KeywordList::Color(const char* enumtype, int t) { return TABLE.color(enumtype, t); }

// As with Color, no entry here gives a default value. The returned number comes from TABLE and
// from what the KeywordEntry type provides for members that the initializers above leave out.
double KeywordList::DefaultValue(const char* enumtype, int t) { return TABLE.defaultValue(enumtype, t); }

// TABLE works out the count from the array wrapped by keywordCategory for that name. For scale,
// the ZorDisc::geometry_t array has two entries and the ZorOutputFormat::field_t array has
// forty-eight.
int KeywordList::Count(const char* enumtype) { return TABLE.count(enumtype); }

// Delegated to TABLE in the same way as Count. How the two results relate for a given category is
// settled inside TABLE, not in this file.
int KeywordList::MaxIndex(const char* enumtype) { return TABLE.maxIndex(enumtype); }

// Uses the same sign convention as enum2index: a negative category index means the name is not
// among ENUM_TYPES. Checking this first lets a caller avoid passing an unknown name to the other
// name-based lookups.
bool KeywordList::CategoryExists(const char* enumtype) { return TABLE.categoryIndex(enumtype) >= 0; }

} // namespace ZORIVAN

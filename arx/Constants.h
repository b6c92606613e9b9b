#ifndef ARX_ConstantsH
#define ARX_ConstantsH

namespace ARX {

// Physical constants (SI units).

constexpr double PI = 3.141592653589793;
/// Degrees to radians [rad/deg].
const double DEG2RAD = 0.01745329252;
/// Radiation constant of the Stefan-Boltzmann law [W/m2K4].
const double BOLTZMANN = 5.67e-08;
/// Faraday constant [C/mol].
const double FARADAY = 96485.3415;
/// Universal gas constant [J/molK].
const double R_IDEAL_GAS = 8.314472;
/// Gas constant of water vapour [J/kgK].
const double R_VAPOR = 461.89;
/// Gas constant of dry air [J/kgK].
const double R_AIR = 287.1;
/// Density of liquid water [kg/m3].
const double RHO_W = 1000;
/// Density of air [kg/m3].
const double RHO_AIR = 1.205;
/// Density of ice [kg/m3].
const double RHO_ICE = 916.7;
/// Default temperature, 20 C [K].
const double T_DEFAULT = 293.15;
/// Reference temperature 23 C [K].
const double T_REF_23 = 296.15;
/// Specific heat capacity of liquid water [J/kgK].
const double C_WATER = 4180;
/// Specific heat capacity of ice [J/kgK].
const double C_ICE = 2108;
/// Specific heat capacity of water vapour [J/kgK].
const double C_VAPOR = 2050;
/// Specific heat capacity of air [J/kgK].
const double C_AIR = 1006;
/// Thermal conductivity of liquid water [W/mK].
const double LAMBDA_WATER = 0.556;
/// Thermal conductivity of ice [W/mK].
const double LAMBDA_ICE = 2.33;
/// Thermal conductivity of air [W/mK].
const double LAMBDA_AIR = 0.0262;
/// Constant term of the vapour enthalpy C_VAPOR*T + H_EVAP [J/kg].
const double H_EVAP = 3080000;
/// Constant term of the latent heat of freezing H_FREEZE + (C_WATER - C_ICE)*T
/// [J/kg]; 333549.8 J/kg at 273.15 K.
const double H_FREEZE = -232417;
/// Latent heat of freezing at 0 C [J/kg].
const double H_FREEZE_0C = 333500;
/// Factor of the Kelvin relation, 1/(1000 * 462 * 293.15) [1/Pa].
const double KELVIN_FACTOR = 7.38359940133776e-09;
/// Reference gas (air) pressure [Pa].
const double GASPRESS_REF = 101325;
/// Gravitational acceleration [m/s2].
const double GRAVITY = 9.807;
/// Smallest relative humidity used [-].
const double MIN_RH = 1e-10;
/// Capillary pressure per kelvin at MIN_RH [Pa/K]; times T the smallest
/// capillary pressure.
const double MIN_PC_T = -10635410.2860577;
/// Diffusion coefficient of water vapour in air [m2/s].
const double DV_AIR = 2.662e-05;
/// Surface tension of water [N/m].
const double SIGMA_W = 0.076;

// Numeric constants and identifiers.

/// Relative tolerance for comparing reals.
const double FUZZY_REL_TOLERANCE = 1e-12;
/// Threshold below which a value counts as zero.
const double NEAR_ZERO = 1e-10;
/// Stands for positive infinity.
const double POS_INF = 1e+30;
/// Marks the absence of an identifier.
const unsigned int VOID_ID = 4294967295u;
/// Marks the absence of an element.
const unsigned int INVALID_ELEMENT = 4294967295u;
/// First identifier of user-defined entries.
const unsigned int USER_ID_START = 2048;

// Calendar of a 365-day year.

const unsigned int SECONDS_PER_DAY = 86400;
const unsigned int SECONDS_PER_YEAR = 31536000;
extern const unsigned int SECONDS_PER_MONTH[12];
/// "Jan" to "Dec".
extern const char* const MONTH_NAMES[12];

/// Version of the foundation library.
extern const char* const VERSION;

/// The built-in unit table (groups separated by ';', tokens by blanks).
extern const char* const DEFAULT_UNITS;

// Display names of the directory placeholders.
extern const char* const PLACEHOLDER_CLIMATE_DIR;
extern const char* const PLACEHOLDER_MATERIALS_DIR;
extern const char* const PLACEHOLDER_INSTALL_DIR;
extern const char* const PLACEHOLDER_PROJECT_DIR;

} // namespace ARX

#endif // ARX_ConstantsH

/*
 * Collects the fixed strings and numbers that the project readers and writers share: the model
 * version written into project files, the width of the keyword column, the calendar constants
 * taken from the foundation library, the keys of the text form and the message templates. Every
 * value is an inline constexpr variable, so each translation unit that includes the header sees
 * the same single definition. Since keys are compared exactly, changing a key's text here changes
 * what the readers accept and what the writers produce.
 */
#ifndef ZORIVAN_ZorConstantsH
#define ZORIVAN_ZorConstantsH

#include "arx/Constants.h"

namespace ZORIVAN {

/// Version of the project model and solver; also the version written into
/// project files.
inline constexpr const char* ZORIVAN_MODEL_VERSION = "5.9.6";

/// Width of the keyword column of the project writers: keywords are
/// left-aligned in this many characters before " = ".
inline constexpr int MAX_KW_LEN = 24;

// Calendar of the 365-day year (no leap days); the foundation library holds
// the one definition.
using ARX::MONTH_NAMES;
using ARX::SECONDS_PER_DAY;
using ARX::SECONDS_PER_MONTH;
using ARX::SECONDS_PER_YEAR;

// Keys of the project file's text form that are not values of a keyword
// category. Readers compare them exactly (case-sensitive).

inline constexpr const char* KW_ABS_TOL = "ABS_TOL";
inline constexpr const char* KW_AVERAGING = "AVERAGING";
inline constexpr const char* KW_BALANCE_EQUATIONS = "BALANCE_EQUATIONS";
inline constexpr const char* KW_CATEGORY = "CATEGORY";
inline constexpr const char* KW_COLOR = "COLOR";
// The colon belongs to the key: only a line that carries "COMMENTS:" matches, and "COMMENTS" alone
// is a different key.
inline constexpr const char* KW_COMMENTS = "COMMENTS:";
inline constexpr const char* KW_CONDITION_TYPE = "CONDITION_TYPE";
inline constexpr const char* KW_CREATED = "CREATED";
inline constexpr const char* KW_DURATION = "DURATION";
inline constexpr const char* KW_END_TIME = "END_TIME";
inline constexpr const char* KW_EXP_REF_RELHUM = "EXP_REF_RELHUM";
inline constexpr const char* KW_EXP_REF_TEMPER = "EXP_REF_TEMPER";
inline constexpr const char* KW_FIELD_TYPE = "FIELD_TYPE";
inline constexpr const char* KW_FILENAME = "FILENAME";
inline constexpr const char* KW_FLAGS = "FLAGS";
inline constexpr const char* KW_FLUX_TYPE = "FLUX_TYPE";
inline constexpr const char* KW_FREEZE_BEGIN = "FREEZE_BEGIN";
inline constexpr const char* KW_FUNCTION = "FUNCTION";
inline constexpr const char* KW_GAUSS_N = "GAUSS_N";
inline constexpr const char* KW_GAUSS_P = "GAUSS_P";
// ZorDisc::read takes this key's value as an entry of the keyword category "ZorDisc::geometry_t"
// and hands enumeration_or_throw an exception built from MSG_GEOMETRY_TYPE_ERROR for an unknown
// entry.
inline constexpr const char* KW_GEOMETRY = "GEOMETRY";
// The only mixed-case text among the keys; with the exact comparison, "GLOBAL" or "global" does
// not match it.
inline constexpr const char* KW_GLOBAL_INTERVAL_ID = "Global";
inline constexpr const char* KW_ITERATION = "ITERATION";
inline constexpr const char* KW_KIND = "KIND";
// The constant's name drops the underscore that the key text keeps ("LAST_EDIT").
inline constexpr const char* KW_LASTEDIT = "LAST_EDIT";
inline constexpr const char* KW_LINEAR_FACTOR = "LINEAR_FACTOR";
inline constexpr const char* KW_LOCATION = "LOCATION";
inline constexpr const char* KW_MATERIAL = "MATERIAL";
inline constexpr const char* KW_MAX_HYG_RELHUM = "MAX_HYG_RELHUM";
inline constexpr const char* KW_MAX_ITERATIONS = "MAX_ITERATIONS";
inline constexpr const char* KW_MAX_STEPS = "MAX_STEPS";
inline constexpr const char* KW_NAME = "NAME";
inline constexpr const char* KW_OUTPUT_FILE = "OUTPUT_FILE";
inline constexpr const char* KW_OUTPUT_FOLDER = "OUTPUT_FOLDER";
inline constexpr const char* KW_OUTPUT_FORMAT = "OUTPUT_FORMAT";
inline constexpr const char* KW_OUTPUT_GRID = "OUTPUT_GRID";
inline constexpr const char* KW_RANGE = "RANGE";
inline constexpr const char* KW_REL_TOL = "REL_TOL";
inline constexpr const char* KW_REMOTE_COND = "REMOTE_COND";
inline constexpr const char* KW_SALT_DATABASE = "SALT_DATABASE";
inline constexpr const char* KW_SALT_SPECIES_IDS = "SALT_SPECIES_IDS";
inline constexpr const char* KW_SELECTION = "SELECTION";
inline constexpr const char* KW_SOLVER = "SOLVER";
inline constexpr const char* KW_SPACE_TYPE = "SPACE_TYPE";
inline constexpr const char* KW_START_TIME = "START_TIME";
inline constexpr const char* KW_START_YEAR = "START_YEAR";
inline constexpr const char* KW_THAW_BEGIN = "THAW_BEGIN";
inline constexpr const char* KW_TIME_STEP = "TIME_STEP";
inline constexpr const char* KW_TIME_TYPE = "TIME_TYPE";
inline constexpr const char* KW_TIME_UNIT = "TIME_UNIT";
inline constexpr const char* KW_TYPE = "TYPE";
inline constexpr const char* KW_USE_GRAVITY = "USE_GRAVITY";
inline constexpr const char* KW_USE_INTERPOLATION = "USE_INTERPOLATION";
inline constexpr const char* KW_VALUE = "VALUE";
inline constexpr const char* KW_VALUE_UNIT = "VALUE_UNIT";
inline constexpr const char* KW_VERBOSE_LEVEL = "VERBOSE_LEVEL";
// The key text is FILE_VERSION, not VERSION, so a search for the constant's name in project files
// finds nothing.
inline constexpr const char* KW_VERSION = "FILE_VERSION";
inline constexpr const char* KW_VG_N = "VG_N";
inline constexpr const char* KW_VG_P = "VG_P";
inline constexpr const char* KW_VOC_DATABASE = "VOC_DATABASE";
inline constexpr const char* KW_VOC_IDS = "VOC_IDS";
inline constexpr const char* KW_WALLDATA = "WALLDATA";
// In ZorDisc::read each of the three step keys takes a list of widths with an optional unit of
// length; the sums of the X and Y lists become totalWidth and totalHeight, and the Z list gets no
// total.
inline constexpr const char* KW_X_STEPS = "X_STEPS";
inline constexpr const char* KW_Y_STEPS = "Y_STEPS";
inline constexpr const char* KW_Z_STEPS = "Z_STEPS";

// Message templates of the project readers; placeholders are filled by
// ARX::FormatString::arg in order.

inline constexpr const char* MSG_KEYWORD_EXPECTED = "Expected keyword, got '%1'!";
inline constexpr const char* MSG_MISSING_VALUE = "Missing value for keyword '%1'!";
// The value comes first: arg("0.5x").arg("REL_TOL") gives "Invalid parameter value '0.5x' for
// keyword 'REL_TOL'!".
inline constexpr const char* MSG_INVALID_PARAMETER = "Invalid parameter value '%1' for keyword '%2'!";
// The two texts differ only in "or deprecated"; both name the keyword as %1 and speak of "this
// section", which MSG_IN_SECTION can name when appended.
inline constexpr const char* MSG_DEPRECATED_KEYWORD = "Invalid or deprecated keyword '%1' in this section!";
inline constexpr const char* MSG_INVALID_KEYWORD = "Invalid keyword '%1' in this section!";
/// Appended to a keyword warning: the section the keyword stands in.
inline constexpr const char* MSG_IN_SECTION = " (section %1)";
inline constexpr const char* MSG_REPEATED_KEYWORD = "Keyword '%1' given twice in this section, the last value is used!";
// %2 stands before %1 in the text, yet the flag name is still the first argument:
// arg("USE_GRAVITY").arg("maybe") gives "Value 'maybe' of flag 'USE_GRAVITY' is neither yes nor
// no, it is taken as no!".
inline constexpr const char* MSG_NOT_A_FLAG = "Value '%2' of flag '%1' is neither yes nor no, it is taken as no!";
inline constexpr const char* MSG_REPEATED_SECTION = "Section '%1' given twice, its parts are read as one section!";
inline constexpr const char* MSG_UNEXPECTED_DATA = "Unexpected data in this section: '%1'!";
// %1 names what was read and %2 is the whole text, set between two lines of five dashes and
// followed by a newline, so a block of several lines shows as it was given.
inline constexpr const char* MSG_DATA_READ_ERROR = "Error reading %1 from string:\n-----\n%2\n-----\n";
inline constexpr const char* MSG_MISSING_SUBSECTION_HEADER = "Expected subsection header, got: '%1'!";
// These error texts have no placeholder and are used as they stand; ZorDisc::read builds its
// ARX::Exception from MSG_GEOMETRY_TYPE_ERROR in this way.
inline constexpr const char* MSG_CONDITION_TYPE_ERROR = "Error reading condition type!";
inline constexpr const char* MSG_BOUNDARY_KIND_ERROR = "Error reading kind of boundary condition!";
inline constexpr const char* MSG_CLIMATE_KIND_ERROR = "Error reading kind of climate condition function!";
inline constexpr const char* MSG_GEOMETRY_TYPE_ERROR = "Error reading geometry type!";
inline constexpr const char* MSG_OUTPUT_TYPE_ERROR = "Error reading output format type!";
inline constexpr const char* MSG_ASSIGNMENT_TYPE_ERROR = "Error reading assignment type!";
// %1 is the whole text that failed to read as a range.
inline constexpr const char* MSG_SELECTION_RANGE_ERROR = "Error reading selection range from string '%1'!";
// %1 is the condition that was expected, %2 the text found in its place.
inline constexpr const char* MSG_MISSING_CONDITION = "Expected condition '%1' but got '%2'!";
inline constexpr const char* MSG_MISSING_CONDITIONLIST_KEYWORD = "Expected keyword indicating a new condition list, got '%1'!";
inline constexpr const char* MSG_PROJECT_FILE_READ_ERROR = "Error reading project file '%1'!";
inline constexpr const char* MSG_PROJECT_FILE_WRITE_ERROR = "Error writing project data to file '%1'!";
// Here and in the next template, %1 is the kind of object and %2 its name, in that order.
inline constexpr const char* MSG_MISSING_KIND_TYPE = "Missing kind type in '%1' with name '%2'!";
inline constexpr const char* MSG_MISSING_PARAMETER = "Missing parameter in '%1' with name '%2'!";
inline constexpr const char* MSG_CLIMATE_READ_FAILED = "Reading of climate data file failed!";
inline constexpr const char* MSG_CLIMATE_FILE_ERROR = "Error reading climate data file '%1'!";
inline constexpr const char* MSG_ASSIGN_CLIMATE_ERROR = "Error linking climate conditions to boundary condtions!";
// The condition type is the first argument and the name the second.
inline constexpr const char* MSG_CLIMATE_COND_NOT_FOUND = "Could not find climate condition with type '%1' and name '%2'!";
inline constexpr const char* MSG_ASSIGN_REMOTECOND_ERROR = "Error linking remote field condition to field condtions!";
inline constexpr const char* MSG_REMOTECOND_NOT_FOUND = "Could not find remote field condition with name '%1'!";
inline constexpr const char* MSG_ASSIGN_WALLDATA_ERROR = "Error linking wall data to boundary condtions!";
inline constexpr const char* MSG_WALLDATA_NOT_FOUND = "Could not find wall data with name '%1'!";
// The texts down to MSG_INIT_DATA are lowercase noun phrases without placeholders, the form that
// completes "Error reading %1 from string" in MSG_DATA_READ_ERROR and "Error writing %1!" in
// MSG_DATA_WRITE_ERROR.
inline constexpr const char* MSG_SIMULATION_SETTINGS = "simulation settings";
inline constexpr const char* MSG_OUTPUT_FORMATS = "output formats";
inline constexpr const char* MSG_OUTPUT_GRIDS = "output grids";
inline constexpr const char* MSG_OUTPUT_FILES = "output files";
inline constexpr const char* MSG_CLIMATE_COND = "climate condition";
inline constexpr const char* MSG_SELECTION = "selection";
inline constexpr const char* MSG_OUTPUT_GRID = "output grid";
inline constexpr const char* MSG_OUTPUT_FORMAT = "output format";
inline constexpr const char* MSG_OUTPUT_FILE = "output file";
inline constexpr const char* MSG_OUTPUT_PARAMETERS = "output parameters";
inline constexpr const char* MSG_OUTPUTS = "output data";
inline constexpr const char* MSG_MATERIAL_LIST = "material list";
inline constexpr const char* MSG_MATERIAL_PARAMETERS = "basic material parameters";
inline constexpr const char* MSG_MATERIAL = "material";
inline constexpr const char* MSG_POLLUTTRANS_DATA = "VOC transport data";
inline constexpr const char* MSG_AIRTRANS_DATA = "air transport data";
inline constexpr const char* MSG_MRC_DATA = "MRC data";
inline constexpr const char* MSG_MOISTTRANS_DATA = "moisture transport data";
inline constexpr const char* MSG_CONTACT_COND = "contact condition";
inline constexpr const char* MSG_FIELD_COND = "field condition";
inline constexpr const char* MSG_INITIAL_COND = "initial condition";
inline constexpr const char* MSG_BOUNDARY_COND = "boundary condition";
inline constexpr const char* MSG_CONDITIONS = "conditions";
inline constexpr const char* MSG_ASSIGNMENTS = "assignments";
inline constexpr const char* MSG_SOLVER_DATA = "solver data";
inline constexpr const char* MSG_INIT_DATA = "initialisation data";
// From here on the texts are full messages again.
inline constexpr const char* MSG_VRC_TYPE_ERROR = "Error reading VRC type!";
inline constexpr const char* MSG_MRC_TYPE_ERROR = "Error reading MRC type!";
inline constexpr const char* MSG_MOISTTRANS_TYPE_ERROR = "Error reading type of moisture transport model!";
inline constexpr const char* MSG_FIELD_KIND_ERROR = "Error reading kind of field condition!";
inline constexpr const char* MSG_INVALID_KIND_TYPE = "Invalid or undefined kind type!";
inline constexpr const char* MSG_CLIMATE_INIT_FAILED = "Initialisation of climate data failed!";
// In this template and the next, %1 is the file that the message names.
inline constexpr const char* MSG_MATERIAL_FILE_WRITE_ERROR = "Error writing material data to file '%1'!";
inline constexpr const char* MSG_MATERIAL_FILE_READ_ERROR = "Error reading material file '%1'!";
// %1 is the parameter and %2 the object that holds it: arg("VG_N").arg("MRC data") gives
// "Parameter 'VG_N' in 'MRC data' must not be zero!".
inline constexpr const char* MSG_PARAMETER_IS_ZERO = "Parameter '%1' in '%2' must not be zero!";
inline constexpr const char* MSG_PROJECT_FILE_OPEN_ERROR = "Cannot open project file '%1'!";
// %1 is the executable text as it was given, so an empty one shows as ''.
inline constexpr const char* MSG_INSTALL_PATH_ERROR = "Error extracting installation path. Got executable '%1'!";
// %1 is the whole date string, not just the month name.
inline constexpr const char* MSG_INVALID_MONTH_NAME = "Invalid month name in date string '%1'!";
// The counterpart of MSG_DATA_READ_ERROR without the dumped text; only %1, the thing being
// written, is filled.
inline constexpr const char* MSG_DATA_WRITE_ERROR = "Error writing %1!";
inline constexpr const char* MSG_KEYWORDLIST_NOT_INITIALISED = "Keyword list not initialised!";

} // namespace ZORIVAN

#endif // ZORIVAN_ZorConstantsH

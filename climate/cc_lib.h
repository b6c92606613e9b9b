#ifndef CC_LIB_cc_libH
#define CC_LIB_cc_libH

#include <string>
#include <vector>

/// Climate data files: the one entry through which climate conditions read a
/// file, whatever its format.
namespace CC_LIB {

/// Reads a CCD or CLI climate data file, chosen by the extension (any letter
/// case), into time points in seconds and values in the unit named by the
/// file, with the names of the climate quantity and the unit. Returns false
/// with `errmsg` set on failure; throws nothing.
bool read_climate_file(const std::string& fname, std::vector<double>& timepoints,
					   std::vector<double>& values, std::string& type, std::string& unit, std::string& errmsg);

} // namespace CC_LIB

#endif // CC_LIB_cc_libH

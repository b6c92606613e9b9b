#ifndef CC_LIB_cc_ccdH
#define CC_LIB_cc_ccdH

#include <string>
#include <vector>

/// CCD climate data files: a header of "#" comment lines and a line naming the
/// climate quantity and its unit, then one line per time point holding day,
/// hours, minutes, seconds and the value ("12  6:30:00  21.5").
namespace CC_LIB {

/// Reads a CCD file into time points in seconds and values in the file's unit.
/// The header's quantity and unit names are written, its comment lines are
/// appended to `comment` (joined by line feeds). Returns false with `errmsg`
/// set on failure; throws nothing.
bool read_CCD(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
			  std::string& type, std::string& unit, std::string& comment, std::string& errmsg);

/// Reads only the header of a CCD file (quantity, unit, comment), as read_CCD.
bool read_CCD_header(const std::string& fname, std::string& type, std::string& unit, std::string& comment,
					 std::string& errmsg);

/// Writes a time series (seconds, values) as a CCD file that read_CCD reads
/// back; the comment is wrapped into "# " lines. Of several points within one
/// whole second only the first is written. Time points must lie in
/// [0, 2^53] s. Throws std::runtime_error on invalid data or a file error.
void write_CCD(const std::string& fname, const std::vector<double>& timepoints,
			   const std::vector<double>& values, const std::string& type, const std::string& unit,
			   const std::string& comment);

} // namespace CC_LIB

#endif // CC_LIB_cc_ccdH

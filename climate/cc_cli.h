#ifndef CC_LIB_cc_cliH
#define CC_LIB_cc_cliH

#include <string>
#include <vector>

/// CLI climate data files: header lines found by the keywords "ClimaCond",
/// "IO_Unit", "TimeFormat", "Usage" and optionally "Comment", then after the
/// line holding "Data=" one line per point: the time in the file's time format
/// ("SEC", "MIN", "HOURS", "DAYS" or "FULL": year day hour minute second, with
/// 365-day years) and the value.
namespace CC_LIB {

/// Reads a CLI file into time points in seconds and values in the file's unit,
/// with quantity, unit, usage and comment (the comment is replaced only when
/// the file has one). Returns false, with `errmsg` set, on failure; throws
/// nothing. A data line with a time but no value ends the read with false and
/// a message naming the line; the points before it stay in the lists.
bool read_CLI(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
			  std::string& type, std::string& unit, std::string& usage, std::string& comment,
			  std::string& errmsg);

/// Reads only the header of a CLI file, as read_CLI (the time format must be
/// present but is not examined).
bool read_CLI_header(const std::string& fname, std::string& type, std::string& unit, std::string& usage,
					 std::string& comment, std::string& errmsg);

/// Data readers, one per time format: append the points after the "Data="
/// line to the lists. False when the file cannot be opened, when a time is
/// negative or too large or when a line has a time but no value (each with a
/// message when `errmsg` is given).
bool read_CLI_SEC(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
				  std::string* errmsg = nullptr);
bool read_CLI_MIN(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
				  std::string* errmsg = nullptr);
bool read_CLI_HOURS(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
					std::string* errmsg = nullptr);
bool read_CLI_DAYS(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
				   std::string* errmsg = nullptr);
bool read_CLI_FULL(const std::string& fname, std::vector<double>& timepoints, std::vector<double>& values,
				   std::string* errmsg = nullptr);

} // namespace CC_LIB

#endif // CC_LIB_cc_cliH

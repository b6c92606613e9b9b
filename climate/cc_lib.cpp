/*
 * Picks the reader from the file extension, lowercased letter by letter, so "wall.CLI" and
 * "wall.cli" both reach read_CLI. Both lists are emptied before either reader runs. Usage and
 * comment are read into locals and dropped, and a name without a dot fails at once.
 */
#include "climate/cc_lib.h"

#include "climate/cc_ccd.h"
#include "climate/cc_cli.h"

namespace CC_LIB {

bool read_climate_file(const std::string& fname, std::vector<double>& timepoints,
					   std::vector<double>& values, std::string& type, std::string& unit, std::string& errmsg) {
	std::size_t dot = fname.rfind('.');
	if (dot == std::string::npos) {
		errmsg = "[read_climate_file]  File extension required to determine type of climate data file!";
		return false;
	}
	std::string ext = fname.substr(dot + 1);
	for (char& c : ext)
		if (c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');

	timepoints.clear();
	values.clear();
	if (ext == "ccd") {
		std::string comment;
		return read_CCD(fname, timepoints, values, type, unit, comment, errmsg);
	}
	if (ext == "cli") {
		std::string usage, comment;
		return read_CLI(fname, timepoints, values, type, unit, usage, comment, errmsg);
	}
	errmsg = "[read_climate_file]  File extension '" + ext + "' not recognized (only CCD and CLI supported)";
	return false;
}

} // namespace CC_LIB

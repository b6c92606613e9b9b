/*
 * Reads and writes the binary text and vector fields through ARX, capping counts at
 * MAX_BINARY_COUNT. ARX::Exception becomes std::runtime_error with a fixed message, while other
 * exceptions pass through. Also formats the creation time and derives grid coordinates from cell
 * widths.
 */
#include "outputfilters/zorivan_output_lib_utils.h"

#include <numeric>
#include <stdexcept>

#include "arx/Exception.h"
#include "arx/InputOutput.h"
#include "arx/Path.h"

namespace ZORIVAN5_OUTPUT_FILE_FILTERS {

void write_string(std::ostream& out, const std::string& text) {
	ARX::write_string_binary_with_termination_character(out, text);
}

template <> void read_vector<double>(std::istream& in, std::vector<double>& vec) {
	try {
		ARX::read_vector_binary(in, vec, MAX_BINARY_COUNT);
	}
	catch (ARX::Exception&) {
		throw std::runtime_error("[read_vector]  Currupt binary data!");
	}
}

void read_string(std::istream& in, std::string& text) {
	try {
		ARX::read_string_binary_with_termination_character(in, text, MAX_BINARY_COUNT);
	}
	catch (ARX::Exception&) {
		throw std::runtime_error("[read_string]  Currupt string data!");
	}
}

void read_path(std::istream& in, ARX::Path& path) {
	std::string text;
	read_string(in, text);
	// Assigned only after a successful read, so a failed read leaves path as it was.
	path = text;
}

std::string created_time_text(std::time_t t) {
	// ctime_r needs at least 26 bytes; it fails when the year does not fit
	char buffer[64];
	const char* text = ctime_r(&t, buffer);
	if (text == nullptr)
		return "unknown\n";
	return text;
}

void grid_lines(const std::vector<double>& widths, bool downwards, std::vector<double>& lines,
                std::vector<double>* centres) {
	const double sign = downwards ? -1 : 1;
	double line = downwards ? std::accumulate(widths.begin(), widths.end(), 0.0) : 0.0;
	lines.assign(1, line);
	if (centres != nullptr)
		centres->clear();
	for (double w : widths) {
		if (centres != nullptr)
			centres->push_back(line + sign * w / 2);
		line += sign * w;
		lines.push_back(line);
	}
	// the running difference leaves rounding residue at the bottom edge
	if (downwards)
		lines.back() = 0;
}

} // namespace ZORIVAN5_OUTPUT_FILE_FILTERS

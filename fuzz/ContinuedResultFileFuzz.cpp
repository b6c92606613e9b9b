// The check of a continued run on result files: what it keeps of a file
// with the header of a temperature field over n elements of a row of n
// cells (text or binary, with or without the geometry tables, chosen by the
// first byte with n) and rows expected on a grid of 1 h, 15 min or 10 min
// up to the k-th output time (k and the grid from the second byte).
//
// First byte below 128, arbitrary files: whatever the file, the kept length
// lies within it, ends a text file at a line end and a binary one at a
// record boundary, and the rows kept read back at the expected times, none
// after the last. Failures are ARX::Exception only.
//
// From 128, a round trip: the writer's own file, with values made from the
// bytes and rows at the output times up to the k-th and some after it, is
// accepted, and kept whole up to that time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/FileUtils.h"
#include "arx/Path.h"
#include "fuzz/FuzzSupport.h"
#include "model/outputs/ZorOutputs.h"
#include "outputfilters/Zorivan5OutputData.h"

namespace OUT = ZORIVAN5_OUTPUT_FILE_FILTERS;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	fuzz_support::silenceMessages();
	return 0;
}

namespace {

/// The header of the temperature field over elements 0 .. values-1, each in
/// a cell of its own in one row, with the geometry tables.
OUT::Zorivan5OutputData expectedHeader(std::size_t values, bool binary) {
	OUT::Zorivan5OutputData expected;
	expected.m_type = OUT::type_t::FIELD;
	expected.m_projectFile = ARX::Path("/projects/wall.prj");
	expected.m_quantity = "Temperature";
	expected.m_spaceType = OUT::spaceType_t::SINGLE;
	expected.m_timeType = OUT::timeType_t::NONE;
	expected.m_valueUnit = "C";
	expected.m_timeUnit = "h";
	expected.m_binary = binary;
	OUT::MaterialDef brick;
	brick.m_id = 1;
	brick.m_name = "Clay brick";
	expected.m_materials.push_back(brick);
	expected.m_grid.m_dy = {1};
	expected.m_grid.m_dz = {1};
	double x = 0;
	for (std::size_t k = 0; k < values; ++k) {
		const double dx = 0.01 * static_cast<double>(k + 1);
		expected.m_nums.push_back(static_cast<std::int32_t>(k));
		expected.m_grid.m_dx.push_back(dx);
		OUT::ElementGeometry element;
		element.m_n = static_cast<std::uint32_t>(k);
		element.m_x = x + dx / 2;
		element.m_y = 0.5;
		element.m_i = static_cast<std::uint32_t>(k);
		element.m_matNum = 1;
		expected.m_elementGeometry.push_back(element);
		x += dx;
	}
	for (std::size_t k = 0; k <= values; ++k) {
		OUT::SidesGeometry side;
		side.m_n = static_cast<std::uint32_t>(k);
		side.m_x = k == 0 ? 0 : expected.m_elementGeometry[k - 1].m_x + expected.m_grid.m_dx[k - 1] / 2;
		side.m_y = 0.5;
		side.m_i = static_cast<std::uint32_t>(k);
		side.m_direction = true;
		expected.m_sidesGeometry.push_back(side);
	}
	return expected;
}

/// A value made of two bytes: finite, of either sign, from 1e-20 to 1e20.
double valueOf(std::uint8_t a, std::uint8_t b) {
	return (static_cast<double>(a) - 127.5) * std::pow(10.0, static_cast<double>(b % 41) - 20);
}

/// The writer's own file, with rows at the output times and some beyond
/// them, must be kept whole up to the last output time.
void roundTrip(OUT::Zorivan5OutputData expected, const std::vector<double>& hours, double step,
               const std::uint8_t* data, std::size_t size) {
	const std::size_t values = expected.m_nums.size();
	const bool withGeometry = values > 1;
	std::size_t byte = 0;
	auto next = [&]() -> std::uint8_t { return size == 0 ? 0 : data[byte++ % size]; };
	// a few rows after the restart time, as a stopped run leaves them
	const std::size_t after = size == 0 ? 0 : data[0] % 4;
	for (std::size_t k = 0; k < hours.size() + after; ++k) {
		expected.m_timePoints.push_back(static_cast<double>(k) * step);
		std::vector<double> row;
		for (std::size_t v = 0; v < values; ++v) {
			const std::uint8_t a = next();
			row.push_back(valueOf(a, next()));
		}
		expected.m_values.push_back(row);
	}
	const std::string path = fuzz_support::workDir() + "/written.out";
	std::string errmsg;
	{
		std::ofstream out(path, std::ios_base::binary | std::ios_base::trunc);
		if (!expected.write(out, errmsg))
			std::abort();
	}
	// the written file up to the end of the row at the last output time
	const std::string bytes = ARX::file2String(ARX::Path(path));
	std::size_t whole = bytes.size();
	if (expected.m_binary)
		whole -= after * 8 * (values + 1);
	else
		for (std::size_t k = 0; k < after; ++k)
			whole = bytes.rfind('\n', whole - 2) + 1;
	expected.m_timePoints.clear();
	expected.m_values.clear();
	std::uint64_t kept = 0;
	try {
		kept = ZORIVAN::ZorOutputs::continuedLength(ARX::Path(path), expected, withGeometry, hours);
	}
	catch (ARX::Exception&) {
		std::abort();
	}
	if (kept != whole)
		std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
	if (size < 2)
		return 0;
	const bool binary = (data[0] & 1) != 0;
	const bool geometry = (data[0] & 2) != 0;
	const std::size_t values = 1 + (data[0] >> 2) % 3;
	static const double STEPS[] = {1, 0.25, 1.0 / 6};
	const double step = STEPS[(data[1] >> 3) % 3];
	std::vector<double> hours;
	for (unsigned int k = 0; k <= data[1] % 8; ++k)
		hours.push_back(k * step);
	OUT::Zorivan5OutputData expected = expectedHeader(values, binary);
	if (data[0] >= 128) {
		roundTrip(expected, hours, step, data + 2, size - 2);
		return 0;
	}
	const std::string path = fuzz_support::writeInput("fuzz.out", data + 2, size - 2);

	std::uint64_t kept = 0;
	try {
		kept = ZORIVAN::ZorOutputs::continuedLength(ARX::Path(path), expected, geometry, hours);
	}
	catch (ARX::Exception&) {
		return 0;
	}
	const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
	if (kept > bytes.size())
		std::abort();
	const std::string prefix = bytes.substr(0, static_cast<std::size_t>(kept));
	if (!binary && (prefix.empty() || prefix.back() != '\n'))
		std::abort();

	// the kept part read back: the expected rows, at their hours
	const std::string keptPath = fuzz_support::writeInput(
	    "kept.out", reinterpret_cast<const std::uint8_t*>(prefix.data()), prefix.size());
	OUT::Zorivan5OutputData back;
	std::string errmsg;
	if (binary) {
		std::ifstream in(keptPath, std::ios_base::binary);
		if (!back.readBinaryHeader(in, ARX::Path(keptPath), errmsg, false, nullptr))
			std::abort();
		const std::uint64_t header = static_cast<std::uint64_t>(std::streamoff(in.tellg()));
		if (header > kept || (kept - header) != hours.size() * 8 * (values + 1))
			std::abort();
		for (std::size_t k = 0; k < hours.size(); ++k) {
			double t = 0;
			in.seekg(static_cast<std::streamoff>(header + k * 8 * (values + 1)));
			in.read(reinterpret_cast<char*>(&t), sizeof(t));
			if (!(std::fabs(t - hours[k]) <= 1e-12 * hours[k]))
				std::abort();
		}
		return 0;
	}
	// text: the last hours.size() lines are the rows, each a time that
	// stands for its hour (within half a unit of its last digit, never more
	// than half a unit of a sixth significant digit)
	std::vector<std::string> lines;
	std::istringstream in(prefix);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	if (lines.size() < hours.size())
		std::abort();
	for (std::size_t k = 0; k < hours.size(); ++k) {
		std::istringstream row(lines[lines.size() - hours.size() + k]);
		std::string word;
		row >> word;
		const double t = std::strtod(word.c_str(), nullptr);
		if (!(std::fabs(t - hours[k]) <= 5e-6 * std::fabs(t)) || !(t <= hours.back() * (1 + 5e-6)))
			std::abort();
	}
	return 0;
}

// The check of a continued run on arbitrary result files: what it keeps of a
// file with the header of a temperature field over n elements (text or
// binary, chosen by the first byte with n) and rows expected at the hours
// 0 .. k (k from the second byte). Whatever the file, the kept length lies
// within it, ends a text file at a line end and a binary one at a record
// boundary, and the rows kept read back at the expected hours, none after
// the last. Failures are ARX::Exception only.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/Path.h"
#include "fuzz/FuzzSupport.h"
#include "model/outputs/ZorOutputs.h"
#include "outputfilters/Zorivan5OutputData.h"

namespace OUT = ZORIVAN5_OUTPUT_FILE_FILTERS;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	fuzz_support::silenceMessages();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
	if (size < 2)
		return 0;
	const bool binary = (data[0] & 1) != 0;
	const std::size_t values = 1 + (data[0] >> 1) % 3;
	std::vector<double> hours;
	for (unsigned int h = 0; h <= data[1] % 8; ++h)
		hours.push_back(h);
	const std::string path = fuzz_support::writeInput("fuzz.out", data + 2, size - 2);

	OUT::Zorivan5OutputData expected;
	expected.m_type = OUT::type_t::FIELD;
	expected.m_projectFile = ARX::Path("/projects/wall.prj");
	expected.m_quantity = "Temperature";
	expected.m_spaceType = OUT::spaceType_t::SINGLE;
	expected.m_timeType = OUT::timeType_t::NONE;
	expected.m_valueUnit = "C";
	expected.m_timeUnit = "h";
	for (std::size_t k = 0; k < values; ++k)
		expected.m_nums.push_back(static_cast<std::int32_t>(k));
	expected.m_binary = binary;

	std::uint64_t kept = 0;
	try {
		kept = ZORIVAN::ZorOutputs::continuedLength(ARX::Path(path), expected, false, hours);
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

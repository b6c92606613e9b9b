#ifndef TESTS_OUTPUTFILTERS_OutputTestSupportH
#define TESTS_OUTPUTFILTERS_OutputTestSupportH

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "outputfilters/Zorivan5OutputData.h"

namespace output_test {

using namespace ZORIVAN5_OUTPUT_FILE_FILTERS;

/// A wall of two columns (brick 0.1 m, mineral wool 0.2 m) and two rows
/// (0.05 m, 0.15 m), 1 m thick. Elements 0 1 in the top row, 2 3 below;
/// side 0 between elements 0 and 1 (vertical), side 1 between 0 and 2
/// (horizontal). The file holds temperatures of elements 0 and 1.
inline Zorivan5OutputData sampleField() {
	Zorivan5OutputData d;
	d.m_type = type_t::FIELD;
	d.m_projectFile = "project/wall.zor";
	d.m_quantity = "Temperature";
	d.m_spaceType = spaceType_t::SINGLE;
	d.m_timeType = timeType_t::NONE;
	d.m_valueUnit = "C";
	d.m_timeUnit = "h";
	d.m_materials = {{1, ARX::Color(255, 0, 0), "Brick"}, {2, ARX::Color(0, 0, 255), "Mineral wool"}};
	d.m_grid.m_dx = {0.1, 0.2};
	d.m_grid.m_dy = {0.05, 0.15};
	d.m_grid.m_dz = {1};
	d.m_elementGeometry = {{0, 0.05, 0.175, 0, 0, 1},
	                       {1, 0.2, 0.175, 1, 0, 2},
	                       {2, 0.05, 0.075, 0, 1, 1},
	                       {3, 0.2, 0.075, 1, 1, 2}};
	d.m_sidesGeometry = {{0, 0.1, 0.175, 1, 0, true}, {1, 0.05, 0.15, 0, 1, false}};
	d.m_nums = {0, 1};
	d.m_timePoints = {0, 1.5};
	d.m_values = {{20, 5}, {19.5, 4.25}};
	return d;
}

/// The bytes of a file.
inline std::string fileBytes(const std::string& path) {
	std::ifstream in(path, std::ios::binary);
	std::ostringstream s;
	s << in.rdbuf();
	return s.str();
}

/// The lines of a text (line feeds removed; a last line feed gives no empty line).
inline std::vector<std::string> lines(const std::string& text) {
	std::vector<std::string> result;
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line))
		result.push_back(line);
	return result;
}

/// Reads a plain value at a byte offset of a binary image.
template <typename T> T at(const std::string& bytes, std::size_t offset) {
	T value{};
	if (offset + sizeof(T) <= bytes.size())
		std::memcpy(&value, bytes.data() + offset, sizeof(T));
	return value;
}

/// Overwrites the bytes of a plain value at an offset.
template <typename T> void put(std::string& bytes, std::size_t offset, T value) {
	std::memcpy(&bytes[offset], &value, sizeof(T));
}

/// Path of a hand-written file under tests/data/outputs.
inline std::string dataFile(const std::string& name) {
	return std::string(ZORIVAN_TEST_DATA_DIR) + "/outputs/" + name;
}

} // namespace output_test

#endif // TESTS_OUTPUTFILTERS_OutputTestSupportH

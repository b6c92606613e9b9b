/*
 * Converts the three record-kind enums to and from text, and resets a Grid. The stream operators
 * print each named member and fall back to "UNKNOWN". The string2 functions go the other way by
 * case-sensitive substring search, testing the names in a fixed order so the first one found wins.
 * Grid::clear drops both the widths and the coordinates derived from them.
 */
#include "outputfilters/zorivan_output_lib_types.h"

#include <ostream>

namespace ZORIVAN5_OUTPUT_FILE_FILTERS {

std::ostream& operator<<(std::ostream& out, type_t type) {
	switch (type) {
	case type_t::FIELD:
		return out << "FIELD";
	case type_t::FLUX:
		return out << "FLUX";
	// Reached by UNDEFINED and by any integer cast into the enum outside its named members.
	default:
		return out << "UNKNOWN";
	}
}

std::ostream& operator<<(std::ostream& out, spaceType_t type) {
	switch (type) {
	case spaceType_t::SINGLE:
		return out << "SINGLE";
	case spaceType_t::MEAN:
		return out << "MEAN";
	case spaceType_t::INTEGRAL:
		return out << "INTEGRAL";
	default:
		return out << "UNKNOWN";
	}
}

std::ostream& operator<<(std::ostream& out, timeType_t type) {
	switch (type) {
	case timeType_t::NONE:
		return out << "NONE";
	case timeType_t::MEAN:
		return out << "MEAN";
	case timeType_t::INTEGRAL:
		return out << "INTEGRAL";
	default:
		return out << "UNKNOWN";
	}
}

namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace

type_t string2type(const std::string& text) {
	if (contains(text, "FIELD"))
		return type_t::FIELD;
	if (contains(text, "FLUX"))
		return type_t::FLUX;
	return type_t::UNDEFINED;
}

spaceType_t string2spaceType(const std::string& text) {
	if (contains(text, "SINGLE"))
		return spaceType_t::SINGLE;
	// Tested after SINGLE, so "SINGLE MEAN" gives SINGLE; tested before INTEGRAL, so "MEAN
	// INTEGRAL" gives MEAN.
	if (contains(text, "MEAN"))
		return spaceType_t::MEAN;
	if (contains(text, "INTEGRAL"))
		return spaceType_t::INTEGRAL;
	return spaceType_t::UNDEFINED;
}

timeType_t string2timeType(const std::string& text) {
	if (contains(text, "NONE"))
		return timeType_t::NONE;
	if (contains(text, "MEAN"))
		return timeType_t::MEAN;
	if (contains(text, "INTEGRAL"))
		return timeType_t::INTEGRAL;
	return timeType_t::UNDEFINED;
}

void Grid::clear() {
	m_dx.clear();
	m_dy.clear();
	m_dz.clear();
	m_xCoords.clear();
	m_yCoords.clear();
	m_xLines.clear();
	m_yLines.clear();
	// -1 marks the geometry type as not derived, the same state as a freshly built Grid.
	m_geometryType = -1;
}

} // namespace ZORIVAN5_OUTPUT_FILE_FILTERS

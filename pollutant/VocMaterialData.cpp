/*
 * Reads, writes and matches the record of one VOC in one material. The record is a text entry of
 * lines: keyword, VOC identifier, material name, correction factor and partition coefficient.
 * read() takes them in that order and stops at the first line that is missing or unreadable.
 * write() emits the same layout, and isWritable() tells beforehand whether that output would read
 * back.
 */
#include "pollutant/VocMaterialData.h"

#include <cmath>
#include <ostream>
#include <vector>

#include "arx/StringUtils.h"
#include "pollutant/PollutantDatabase.h"

namespace POLLUTANT_LIB {

void VocMaterialData::clear() {
	m_vocName.clear();
	m_materialName.clear();
	m_muFactor = -1e-100;
	m_partCoeff = -1e-100;
}

bool VocMaterialData::read(const std::string& entry, std::string& errmsg) {
	const std::vector<std::string> lines = entryLines(entry);
	auto fail = [&](const char* description) {
		errmsg += std::string("[VocMatData::read]  ") + description + " \n  " + entry + "\n";
		return false;
	};
	// line 1 holds the keyword only
	if (lines.size() < 3)
		return fail("Missing data in VOC-Material-Data entry:");
	// The names are stored before the later checks, so a failed read can leave them set while the
	// numbers keep their former values.
	m_vocName = ARX::trim_copy(lines[1]);
	m_materialName = ARX::trim_copy(lines[2]);
	if (lines.size() < 4)
		return fail("Missing data in VOC-Material-Data entry:");
	if (!readNumber(lines[3], m_muFactor))
		return fail("Error reading diffusion resistance correction factor in VOC-Material-Data entry:");
	if (lines.size() < 5)
		return fail("Missing data in VOC-Material-Data entry:");
	if (!readNumber(lines[4], m_partCoeff))
		return fail("Error reading partition coefficient in VOC-Material-Data entry:");
	return true;
}

void VocMaterialData::write(std::ostream& out) const {
	const std::string indent(3, ' ');
	out << ID_ENTITY << '\n';
	out << indent << m_vocName << '\n';
	out << indent << m_materialName << '\n';
	out << indent << m_muFactor << '\n';
	out << indent << m_partCoeff << '\n';
	// The empty line closes the entry.
	out << '\n';
}

bool VocMaterialData::isWritable(std::string& reason) const {
	// The checks run in order, and only the first failing one sets the reason.
	if (!isWritableText(m_vocName, false, reason))
		reason = "VOC identifier: " + reason;
	else if (!isWritableText(m_materialName, false, reason))
		reason = "material name: " + reason;
	else if (!std::isfinite(m_muFactor) || !std::isfinite(m_partCoeff))
		reason = "correction factor or partition coefficient is not a finite number";
	else
		return true;
	return false;
}

bool operator==(const VocMaterialData& data, const std::pair<std::string, std::string>& vocAndMaterial) {
	// Only the material name is compared case-insensitively: ("Toluene", "Gypsum") matches a
	// record of "Toluene" and "GYPSUM" but not one of "toluene".
	return data.m_vocName == vocAndMaterial.first &&
	       ARX::tolower_string(data.m_materialName) == ARX::tolower_string(vocAndMaterial.second);
}

} // namespace POLLUTANT_LIB

#ifndef POLLUTANT_VocMaterialDataH
#define POLLUTANT_VocMaterialDataH

#include <iosfwd>
#include <string>
#include <utility>

namespace POLLUTANT_LIB {

/// Properties of one VOC in one material: how much the material's vapour
/// diffusion resistance changes for this VOC, and how the VOC divides between
/// the material and the pore air (partition coefficient).
class VocMaterialData {
public:
	/// Empty names, numbers marked as not read (-1e-100).
	void clear();

	/// Reads one VOC_MATERIAL_DATA entry; false with the reason appended to errmsg.
	bool read(const std::string& entry, std::string& errmsg);
	/// Writes one VOC_MATERIAL_DATA entry in the stream's number precision.
	void write(std::ostream& out) const;
	/// Whether the entry written by write() reads back to this record; the
	/// reason when it does not.
	bool isWritable(std::string& reason) const;

	/// VOC identifier, matched exactly.
	std::string m_vocName;
	/// Material name, matched in any letter case.
	std::string m_materialName;
	/// Factor on the material's vapour diffusion resistance factor [-].
	double m_muFactor = -1e-100;
	/// Partition coefficient of the VOC in the material [-].
	double m_partCoeff = -1e-100;
};

/// A record matches (VOC identifier, material name) when the identifier is
/// the same and the material name equal in any letter case.
bool operator==(const VocMaterialData& data, const std::pair<std::string, std::string>& vocAndMaterial);

} // namespace POLLUTANT_LIB

#endif // POLLUTANT_VocMaterialDataH

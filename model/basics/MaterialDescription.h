#ifndef ZORIVAN_MaterialDescriptionH
#define ZORIVAN_MaterialDescriptionH

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "arx/Color.h"
#include "arx/Path.h"
#include "mm/MM_Material.h"

class TiXmlElement;

namespace ZORIVAN {

class PathPlaceholders;

/// One entry of the project's material list: the material record together
/// with the name by which the project's assignments refer to it and its
/// display colour. The material is either embedded in the project file or
/// read from an external material file named by a path that may begin with
/// a data-directory placeholder. A value type: copies hold the whole material.
class MaterialDescription {
public:
	/// How the material is held.
	enum ReferenceState {
		REF_EMBEDDED, ///< the material text is part of the project
		REF_EXTERNAL, ///< the material comes from the file filename()
		REF_UNSET     ///< not yet read or set
	};

	/// Empty material, name and path; a colour with all four channels 0.
	MaterialDescription();
	MaterialDescription(const MM::Material& material, const std::string& name, const ARX::Color& color);

	MM::Material& material() { return m_material; }
	const MM::Material& material() const { return m_material; }
	const std::string& name() const { return m_name; }
	void setName(const std::string& name) { m_name = name; }
	const ARX::Color& color() const { return m_color; }
	void setColor(const ARX::Color& color) { m_color = color; }
	/// Path of the external file as written in the project; empty when embedded.
	const ARX::Path& filename() const { return m_filename; }
	bool isUsed() const { return m_used; }
	void setUsed(bool used) { m_used = used; }
	int referenceState() const { return m_referenceState; }

	/// Makes the material embedded; a material without a name of its own
	/// takes the entry's name, and it takes the entry's colour.
	void setInternalReference();
	/// Refers to an external file; an empty path makes the material embedded.
	void setFilename(const ARX::Path& path);
	void setMaterial(const MM::Material& material) { m_material = material; }
	/// Empties path, name, material and colour; used flag and state stay.
	void clear();

	/// Reads one [MATERIAL] block (header line included): an external
	/// reference (EXTERNAL, NAME, COLOUR) or an embedded material. Returns
	/// false for an external reference without name; throws ARX::Exception
	/// for a bad colour or an embedded material that does not parse.
	bool readFromSection(const std::string& block);
	/// Writes the [MATERIAL] block.
	void write(std::ostream& out) const;

	/// Rewrites an external path without placeholder into placeholder form
	/// where one fits: a file directly in the materials or user materials
	/// directory, or up to three levels from the project directory.
	void checkPlaceholderAvailability(const PathPlaceholders& placeholders);
	/// Reads the external file; its name (for language) and colour become
	/// the entry's. Returns false, changing nothing, when the file does not
	/// exist; throws ARX::Exception when it cannot be read.
	bool readMaterialFromFile(const std::map<std::string, ARX::Path>& placeholders, const std::string& language);
	/// Writes the material to a material file and refers to it from now on.
	void writeMaterialAsExternalReference(const ARX::Path& file, const std::map<std::string, ARX::Path>& placeholders,
	                                      const std::string& language);

	/// Appends the MaterialReference element of an external entry; false
	/// (nothing appended) for an embedded one.
	bool writeXML(TiXmlElement* parent) const;
	/// Reads the material file when it exists and refers to it.
	bool readXML(const ARX::Path& path, const std::map<std::string, ARX::Path>& placeholders);
	/// Writes the material file when the path exists already.
	bool writeXML(const ARX::Path& path) const;
	bool writeXML(const ARX::Path& path, const std::map<std::string, ARX::Path>& placeholders) const;

private:
	MM::Material m_material;
	/// Name by which the project refers to the entry.
	std::string m_name;
	ARX::Color m_color;
	ARX::Path m_filename;
	/// Some assignment uses the entry.
	bool m_used;
	int m_referenceState;
};

/// Position of the entry whose material record is `material` itself (the
/// same object, not an equal one); materials.size() when no entry holds it.
unsigned int materialIndex(const MM::Material* material, const std::vector<MaterialDescription>& materials);

/// True when the text looks like an encoded multi-language text: it holds
/// "DE:" or "EN:" or a "|".
bool checkMultiLanguageString(const std::string& text);
/// The English text of an encoded multi-language text (else its whole text);
/// any other text unchanged.
std::string getLanguageString(const std::string& text);

} // namespace ZORIVAN

#endif // ZORIVAN_MaterialDescriptionH

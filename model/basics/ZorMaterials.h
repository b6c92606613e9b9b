#ifndef ZORIVAN_ZorMaterialsH
#define ZORIVAN_ZorMaterialsH

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "arx/MultiLanguageString.h"
#include "model/basics/MaterialDescription.h"

class TiXmlElement;

namespace ZORIVAN {

class PathPlaceholders;

/// The [MATERIALS] section of a project: its material entries in file order
/// (that order numbers the materials) and the language in which names are
/// taken from material files. Reading the section parses the blocks;
/// readExternalMaterials then reads the referenced material files, mapping
/// file names of older material databases to their current names.
class ZorMaterials {
public:
	/// Replaces the list by the entries of the section text. Throws
	/// ARX::Exception; the entries before a failing block stay.
	void read(const std::string& sectionText);
	/// Reads the file of every external entry, resolving its path with the
	/// placeholders. A missing file without replacement is warned about and
	/// leaves the entry's material empty; an unreadable one throws. The map
	/// argument is not used.
	void readExternalMaterials(std::map<std::string, std::string>& unused, const PathPlaceholders& placeholders);
	/// Writes the [MATERIALS] section (nothing for an empty list); external
	/// paths are put into placeholder form where one fits.
	void write(std::ostream& out, const PathPlaceholders& placeholders);
	/// Appends the Materials element with the references of the external entries.
	void writeXML(TiXmlElement* parent) const;

	/// Removes all entries; the language stays.
	void clear() { m_materials.clear(); }
	std::vector<MaterialDescription>::iterator insert(std::vector<MaterialDescription>::iterator position,
	                                                  MaterialDescription& entry) {
		return m_materials.insert(position, entry);
	}
	void setLanguage(const std::string& language) { m_language = language; }

	/// The entries in file order.
	std::vector<MaterialDescription> m_materials;
	/// Language id for names taken from material files.
	std::string m_language = "en";
};

/// Predicate that finds a material entry by its name (exact, case-sensitive).
class FindMaterialByName {
public:
	explicit FindMaterialByName(const std::string& name) : m_name(name) {}
	/// The name's text for the language, else its whole text.
	FindMaterialByName(const ARX::MultiLanguageString& name, const std::string& language)
	    : m_name(name.string(language, true)) {}
	bool operator()(const MaterialDescription& entry) const { return entry.name() == m_name; }

	std::string m_name;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorMaterialsH

/*
 * Reads and writes one entry of the project's material list, which either embeds a material text
 * or refers to an external material file by path. readFromSection fills the entry from a
 * [MATERIAL] block and sets m_referenceState to REF_EXTERNAL or REF_EMBEDDED, and write picks the
 * block form from that state. Before the file is touched, the external path is resolved against a
 * placeholder map, and checkPlaceholderAvailability may first turn it into placeholder form. The
 * entry's name and colour are kept apart from the material's own identification and are copied
 * between them by setInternalReference, readMaterialFromFile and writeMaterialAsExternalReference.
 */
#include "model/basics/MaterialDescription.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MultiLanguageString.h"
#include "arx/StringUtils.h"
#include "arx/xml/XmlWriters.h"
#include "mm/MM_KeywordList.h"
#include "model/basics/PathPlaceholders.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

namespace {

/// The colour of an entry that has none: all four channels 0 (ARX::Color()
/// is opaque black).
ARX::Color noColor() {
	ARX::Color c;
	// Default construction gives opaque black. Zeroing alpha makes all four channels 0, which is
	// the state writeMaterialAsExternalReference treats as an unset colour.
	c.m_alpha = 0;
	return c;
}

/// Colour of an external reference whose block names none: opaque green.
ARX::Color defaultReferenceColor() { return ARX::Color(0, 255, 0, 255); }

// Returns true at the first line that holds text as a substring and leaves that line's zero-based
// index in lineNumber. On false, lineNumber holds the number of lines read. E.g.
// "[MATERIAL]\n[GENERAL]\n" searched for "[GENERAL]" gives true with lineNumber 1.
bool containsLine(const std::string& block, const char* text, std::string::size_type& lineNumber) {
	std::istringstream in(block);
	std::string line;
	for (lineNumber = 0; std::getline(in, line); ++lineNumber)
		if (line.find(text) != std::string::npos)
			return true;
	return false;
}

} // namespace

MaterialDescription::MaterialDescription() : m_color(noColor()), m_used(false), m_referenceState(REF_UNSET) {}

MaterialDescription::MaterialDescription(const MM::Material& material, const std::string& name,
                                         const ARX::Color& color)
    : m_material(material), m_name(name), m_color(color), m_used(false), m_referenceState(REF_UNSET) {}

void MaterialDescription::setInternalReference() {
	m_referenceState = REF_EMBEDDED;
	m_filename.clear();
	ARX::MultiLanguageString& ownName = m_material.m_identification.m_name;
	// The material counts as having its own name only when its "all" language text is non-empty;
	// texts in other languages are not looked at.
	const auto all = ownName.langStrings().find("all");
	if (all == ownName.langStrings().end() || all->second.empty())
		ownName.setEncodedString(m_name);
	m_material.m_identification.m_color = m_color;
}

void MaterialDescription::setFilename(const ARX::Path& path) {
	// An invalid path switches the entry to embedded through setInternalReference, which also
	// clears m_filename.
	if (!path.isValid()) {
		setInternalReference();
		return;
	}
	m_filename = path;
	m_referenceState = REF_EXTERNAL;
}

void MaterialDescription::clear() {
	m_filename.clear();
	m_name.clear();
	m_material.clear();
	m_color = noColor();
}

bool MaterialDescription::readFromSection(const std::string& block) {
	const char* const loc = "[MaterialDescription::readFromSection]";
	// clear() runs first so that a path or name from an earlier read cannot carry over. clear()
	// does not reset m_referenceState; it is set only on the successful returns below.
	clear();

	// The keyword lines of an external reference; an embedded material's own
	// NAME and COLOUR lines pass here too and name the entry.
	bool colorFound = false;
	std::istringstream in(block);
	std::string line;
	while (std::getline(in, line)) {
		std::string keyword, value;
		// Lines without a keyword, lines with an empty value, section headers and any keyword
		// other than the three below are skipped.
		if (!ARX::extract_keyword(line, keyword, value) || value.empty())
			continue;
		if (keyword == "EXTERNAL")
			m_filename = value;
		else if (keyword == "NAME")
			m_name = getLanguageString(value);
		else if (keyword == "COLOR" || keyword == "COLOUR") {
			try {
				// The whole line, not just the value, is handed to the colour parser. Its error is
				// rethrown naming the offending line.
				m_color.read(line);
			}
			catch (ARX::Exception& ex) {
				throw ARX::Exception(ex, ARX::FormatString(MSG_INVALID_PARAMETER).arg(line).arg("COLOR"), loc);
			}
			colorFound = true;
		}
		else
			continue;
		// Reading stops as soon as path, name and colour have all been seen, so the later lines of
		// the block are not read.
		if (m_filename.isValid() && !m_name.empty() && colorFound) {
			m_referenceState = REF_EXTERNAL;
			return true;
		}
	}

	// An EXTERNAL line without NAME makes the block fail. An EXTERNAL line without a colour falls
	// back to opaque green.
	if (m_filename.isValid()) {
		if (m_name.empty())
			return false;
		m_color = defaultReferenceColor();
		m_referenceState = REF_EXTERNAL;
		return true;
	}

	// Embedded material: a version-5 text has a [GENERAL] section, the
	// current one begins its data with [STORAGE_BASE_PARAMETERS].
	std::string::size_type generalLine = 0;
	std::string::size_type storageLine = 0;
	const bool hasGeneral = containsLine(block, "[GENERAL]", generalLine);
	const bool hasStorage = containsLine(block, "[STORAGE_BASE_PARAMETERS]", storageLine);
	const bool version5 = !hasStorage || (hasGeneral && generalLine <= storageLine);
	try {
		if (version5)
			m_material.fromString(block, true);
		else {
			std::string rest = block;
			const std::string header = "[MATERIAL]";
			const std::string::size_type pos = block.find(header);
			// the header with the line break behind it
			if (pos != std::string::npos)
				rest = block.substr(std::min(block.size(), pos + header.size() + 1));
			m_material.fromString(rest, false);
		}
	}
	catch (ARX::Exception& ex) {
		// The parse error is wrapped twice, adding this method and [read_range] as locations.
		const ARX::Exception first(ex, "Error reading material description!", loc);
		throw ARX::Exception(first, "Error reading material description!", "[read_range]");
	}
	m_referenceState = REF_EMBEDDED;
	return true;
}

void MaterialDescription::write(std::ostream& out) const {
	out << "  [MATERIAL]\n";
	// The external form repeats the name, the colour and the unique id inside an IDENTIFICATION
	// subsection, which holds the lines readFromSection looks for. An embedded entry writes the
	// material's own text instead.
	if (m_referenceState == REF_EXTERNAL) {
		out << "    " << std::left << std::setw(MAX_KW_LEN) << "EXTERNAL"
		    << " = " << m_filename.str() << "\n";
		out << "\n    [" << MM::KeywordList::Keyword("Material::Sections", MM::Material::IDENTIFICATION) << "]\n";
		out << "      " << std::left << std::setw(MAX_KW_LEN) << "NAME"
		    << " = " << m_name << "\n";
		m_color.write(out, 6);
		out << "      " << std::left << std::setw(MAX_KW_LEN) << "UNIQUE_ID"
		    << " = " << m_material.m_id << "\n";
		out << "\n";
		out.flush();
	}
	else
		out << m_material.toString(4, false);
	out << "\n";
	out.flush();
}

void MaterialDescription::checkPlaceholderAvailability(const PathPlaceholders& placeholders) {
	// Embedded entries and paths already in placeholder form are left alone.
	if (m_referenceState != REF_EXTERNAL || m_filename.hasPlaceholder())
		return;
	// The rank is the number of path parts below the directory, or -1 when the file is not below
	// it. Rank 1 therefore means a file directly in the directory. MATERIALS is tried before
	// USER_MATERIALS.
	if (placeholders.placeholderRelativePathRank(m_filename, PathPlaceholders::MATERIALS) == 1)
		m_filename = placeholders.createPlaceholderRelativePath(m_filename, PathPlaceholders::MATERIALS);
	else if (placeholders.placeholderRelativePathRank(m_filename, PathPlaceholders::USER_MATERIALS) == 1)
		m_filename = placeholders.createPlaceholderRelativePath(m_filename, PathPlaceholders::USER_MATERIALS);
	else {
		const int rank = placeholders.placeholderRelativePathRank(m_filename, PathPlaceholders::PROJECT);
		// Below the project directory up to three parts are accepted: e.g. "a/b/file" has rank 3
		// and is rewritten, while deeper files keep their path.
		if (rank >= 1 && rank <= 3)
			m_filename = placeholders.createPlaceholderRelativePath(m_filename, PathPlaceholders::PROJECT);
	}
}

bool MaterialDescription::readMaterialFromFile(const std::map<std::string, ARX::Path>& placeholders,
                                               const std::string& language) {
	// m_filename keeps its placeholder form; only the resolved copy is used to reach the file.
	const ARX::Path file = m_filename.withReplacedPlaceholders(placeholders);
	if (!file.exists())
		return false;
	m_material.read(file.absolutePath());
	m_name = m_material.m_identification.m_name.string(language, false);
	if (m_name.empty())
		m_name = m_material.m_identification.m_name.string(language, true);
	m_color = m_material.m_identification.m_color;
	return true;
}

void MaterialDescription::writeMaterialAsExternalReference(const ARX::Path& file,
                                                           const std::map<std::string, ARX::Path>& placeholders,
                                                           const std::string& language) {
	// The file is written first, so if the write throws, the path and the state stay unchanged.
	m_material.write(file.withReplacedPlaceholders(placeholders).absolutePath(), false, false);
	m_filename = file;
	m_referenceState = REF_EXTERNAL;
	if (m_name.empty())
		m_name = m_material.m_identification.m_name.string(language, true);
	// An all-zero colour, as left by the default constructor and by clear, counts as unset and is
	// taken from the material.
	if (m_color.m_red == 0 && m_color.m_green == 0 && m_color.m_blue == 0 && m_color.m_alpha == 0)
		m_color = m_material.m_identification.m_color;
}

bool MaterialDescription::writeXML(TiXmlElement* parent) const {
	if (!m_filename.isValid())
		return false;
	// The element holds the entry name as its attribute and the path in its unresolved,
	// placeholder form.
	ARX::XML::appendSingleAttributeElement(parent, "MaterialReference", "name", m_name, m_filename.str());
	return true;
}

bool MaterialDescription::readXML(const ARX::Path& path, const std::map<std::string, ARX::Path>& placeholders) {
	const ARX::Path file = path.withReplacedPlaceholders(placeholders);
	if (!file.exists())
		return false;
	// The unresolved path is stored so that it can be written back in placeholder form. Name,
	// colour and reference state are not changed here.
	m_filename = path;
	m_material.readXML(file.absolutePath());
	return true;
}

bool MaterialDescription::writeXML(const ARX::Path& path) const {
	// No placeholders are replaced here; the overload below does that before calling this one.
	const ARX::Path file = path.absolutePath();
	if (!file.exists())
		return false;
	m_material.writeXML(file);
	return true;
}

bool MaterialDescription::writeXML(const ARX::Path& path, const std::map<std::string, ARX::Path>& placeholders) const {
	return writeXML(path.withReplacedPlaceholders(placeholders));
}

unsigned int materialIndex(const MM::Material* material, const std::vector<MaterialDescription>& materials) {
	unsigned int i = 0;
	// An empty list gives 0, which equals its size.
	for (; i < materials.size(); ++i)
		if (&materials[i].material() == material)
			break;
	return i;
}

bool checkMultiLanguageString(const std::string& text) {
	// A plain text that happens to contain "|" or "EN:" is treated as encoded too.
	return text.find("DE:") != std::string::npos || text.find("EN:") != std::string::npos ||
	       text.find('|') != std::string::npos;
}

std::string getLanguageString(const std::string& text) {
	if (!checkMultiLanguageString(text))
		return text;
	return ARX::MultiLanguageString(text).string("en", true);
}

} // namespace ZORIVAN

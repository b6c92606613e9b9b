/*
 * Reads, resolves and writes a project's list of material entries. read splits the section text
 * into one block per [MATERIAL] header and rebuilds m_materials from them; readExternalMaterials
 * then walks those entries, resolves each file reference through the path placeholders, finds a
 * renamed or differently extended file where the named one is missing, and loads the material
 * while keeping the project's name and colour. The file loading needs read to have run first.
 * write and writeXML emit nothing for an empty list.
 */
#include "model/basics/ZorMaterials.h"

#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "arx/xml/XmlWriters.h"
#include "mm/MM_LegacyMaterialNames.h"
#include "model/basics/PathPlaceholders.h"

namespace ZORIVAN {

// A failure while splitting leaves the previous list untouched; a failing entry leaves the entries
// before it in m_materials. Every error is rethrown with the whole section text attached.
void ZorMaterials::read(const std::string& sectionText) {
	const char* const loc = "[ZorMaterials::read]";
	ARX::ARX_Message("Reading embedded materials and material references\n", ARX::MSG_PROGRESS, loc, 2);
	ARX::IndentationGuard indent;
	try {
		// one text block per [MATERIAL] header, comments cut off
		std::vector<std::string> blocks;
		std::istringstream in(sectionText);
		std::string line;
		while (std::getline(in, line)) {
			ARX::remove_comment(line);
			std::string title = ARX::trim_copy(line);
			ARX::trim_keyword(title);
			// Blank and comment-only lines are skipped anywhere, even before the first header.
			if (title.empty())
				continue;
			if (title == "MATERIAL") {
				// The header line opens its own block, so each block handed to readFromSection
				// starts with its header.
				blocks.push_back(line + "\n");
				continue;
			}
			if (blocks.empty())
				throw ARX::Exception(ARX::FormatString("Expected [MATERIAL] section header while reading material "
				                                       "data block from string:\n%1\n")
				                         .arg(sectionText),
				                     loc);
			blocks.back() += line + "\n";
		}

		m_materials.clear();
		for (std::size_t i = 0; i < blocks.size(); ++i) {
			MaterialDescription entry;
			// Entries count from 1: a failure in the third block reports "Error reading entry 3!".
			if (!entry.readFromSection(blocks[i]))
				throw ARX::Exception(ARX::FormatString("Error reading entry %1!").arg(static_cast<unsigned long>(i + 1)),
				                     "[read_range]");
			m_materials.push_back(entry);
		}
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, ARX::FormatString("Error reading material data section:\n%1").arg(sectionText), loc);
	}
}

void ZorMaterials::readExternalMaterials(std::map<std::string, std::string>& /*unused*/,
                                         const PathPlaceholders& placeholders) {
	const char* const loc = "[ZorMaterials::readExternalMaterials]";
	ARX::ARX_Message("Reading referenced material files\n", ARX::MSG_PROGRESS, loc, 2);
	ARX::IndentationGuard indent;
	const std::map<std::string, ARX::Path>& map = placeholders.placeholderMap();

	for (MaterialDescription& entry : m_materials) {
		// Entries without a valid file reference are embedded and need no loading.
		if (!entry.filename().isValid())
			continue;
		// the project's name and colour win over those of the file
		const ARX::Path reference = entry.filename();
		// Saved here and put back after the file has been read, which may overwrite them.
		const ARX::Color color = entry.color();
		const std::string name = entry.name();

		const ARX::Path resolved = reference.withReplacedPlaceholders(map);
		ARX::ARX_Message(ARX::FormatString("Reading material file '%1'\n").arg(resolved), ARX::MSG_PROGRESS, loc, 2);
		const std::string absolute = resolved.absolutePath().str();
		// older material databases named their files differently
		std::string newName = MM::currentNameFromZ5_6Name(absolute);
		if (newName.empty())
			newName = MM::currentNameFromZ5_7Name(absolute);

		bool substituted = false;
		// An existing file is used even when a newer name is known; this only warns.
		if (resolved.isFile()) {
			if (!newName.empty())
				ARX::ARX_Message(ARX::FormatString("A newer material file '%1' that replaces '%2' is available. "
				                                   "Since the old file still exists, the solver will use the old "
				                                   "file.\n")
				                     .arg(newName)
				                     .arg(absolute),
				                 ARX::MSG_WARNING, loc, 2);
		}
		else if (!newName.empty()) {
			// The new name is placed under the materials placeholder in round brackets, and the
			// flag lets a failed read below be reported as such.
			entry.setFilename(ARX::Path(PathPlaceholders::placeholder(PathPlaceholders::MATERIALS,
			                                                          PathPlaceholders::ROUND_BRACKETS)) /
			                  newName);
			substituted = true;
		}
		else {
			// a project may still name the file with its older extension
			ARX::Path twin;
			// The fallback is the same name with extension m6 in the same directory; if it cannot
			// be built or does not exist, the entry is warned about and skipped unread.
			try {
				ARX::Path file = resolved.filename().withoutExtension();
				file.addExtension("m6");
				twin = resolved.parentPath() / file;
			}
			catch (ARX::Exception& ex) {
				ARX::ARX_Message(
				    ARX::FormatString("Cannot find material file '%1' and cannot find name substition.\n%2")
				        .arg(absolute)
				        .arg(ex.what()),
				    ARX::MSG_WARNING, loc, 1);
				continue;
			}
			if (!twin.exists()) {
				ARX::ARX_Message(ARX::FormatString("Cannot find material file '%1' and cannot find name substition.")
				                     .arg(twin.absolutePath()),
				                 ARX::MSG_WARNING, loc, 1);
				continue;
			}
			entry.setFilename(twin);
		}

		try {
			// When the read returns false for an unsubstituted file, the loop goes on and still
			// restores name and colour; after a substitution it warns and skips them.
			if (!entry.readMaterialFromFile(map, m_language) && substituted) {
				// neither the old file nor its replacement: the entry stays
				// empty, as for a missing file without twin
				ARX::ARX_Message(ARX::FormatString("Cannot find material file '%1', nor the newer file '%2' that "
				                                   "replaces it.")
				                     .arg(absolute)
				                     .arg(entry.filename().withReplacedPlaceholders(map).absolutePath()),
				                 ARX::MSG_WARNING, loc, 1);
				continue;
			}
		}
		catch (ARX::Exception& ex) {
			ARX::Path used = entry.filename();
			try {
				// The replacement can itself throw; the message then names the path with its
				// placeholders unresolved.
				used = used.withReplacedPlaceholders(map);
			}
			catch (ARX::Exception&) {
				// name the path as written
			}
			throw ARX::Exception(ex,
			                     ARX::FormatString("Error reading material file '%1' (-> '%2')")
			                         .arg(reference.absolutePath())
			                         .arg(used.absolutePath()),
			                     loc);
		}
		entry.setName(name);
		entry.setColor(color);
	}
}

void ZorMaterials::write(std::ostream& out, const PathPlaceholders& placeholders) {
	if (m_materials.empty())
		return;
	out << "[MATERIALS]\n\n";
	for (MaterialDescription& entry : m_materials) {
		entry.checkPlaceholderAvailability(placeholders);
		entry.write(out);
	}
	// The section ends with a comment line of 78 asterisks, as the init section does.
	out << "\n; " << std::string(78, '*') << "\n\n"
	    << "\n";
	out.flush();
}

void ZorMaterials::writeXML(TiXmlElement* parent) const {
	if (m_materials.empty())
		return;
	ARX::XML::addComment(parent, "List of all materials used in this construction");
	TiXmlElement* materials = new TiXmlElement("Materials");
	parent->LinkEndChild(materials);
	for (const MaterialDescription& entry : m_materials)
		entry.writeXML(materials);
	ARX::XML::addSeparatorComment(parent);
}

} // namespace ZORIVAN

#include "model/project/ZorProject.h"

#include <exception>
#include <fstream>
#include <map>
#include <sstream>

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "arx/xml/Document.h"
#include "arx/xml/XmlWriters.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/basics/PathUtils.h"
#include "model/project/ProjectDirPaths.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

ZorProject* Project = nullptr;

namespace {

const char* const PARTS_CATEGORY = "ZorProject::projectParts_t";

const char* const MSG_PROJECT_READ_ERROR = "Error reading project file '%1'!";
const char* const MSG_PROJECT_WRITE_ERROR = "Error writing project data to file '%1'!";

/// Namespaces of the XML form: the project's own, the XML Schema instance
/// and that of the foundation library's elements (ARX:Parameter ...).
const char* const XML_PROJECT_NAMESPACE = "http://www.zorivan.org/ZorivanProject";
const char* const XML_SCHEMA_INSTANCE_NAMESPACE = "http://www.w3.org/2001/XMLSchema-instance";
const char* const XML_SCHEMA_FILE = "ZorivanProject.xsd";
const char* const XML_FILE_VERSION = "6.2";

/// The line of a project file that ends every section.
std::string sectionSeparator() { return "; " + std::string(78, '*'); }

/// Cuts the project file into the texts of its sections. A line that holds
/// only a section keyword (brackets optional, comment allowed) starts that
/// section; a section met again continues its text. Comments go, lines are
/// trimmed at both ends before the comment is cut. Empty lines are kept in
/// PROJECT_INFO only, where they belong to the comment.
void explodeProjectFile(std::istream& in, std::string (&sections)[ZorProject::NUM_PROJECT_PARTS]) {
	const char* const FUNC_ID = "[ZorProject::read]";
	int current = -1;
	bool seen[ZorProject::NUM_PROJECT_PARTS] = {};
	std::string line;
	// editors that save UTF-8 may put an invisible mark before the first section
	ARX::skip_utf8_bom(in);
	while (std::getline(in, line)) {
		ARX::trim(line);
		ARX::remove_comment(line);
		std::string candidate = ARX::trim_copy(line);
		ARX::trim_keyword(candidate);
		if (!line.empty() && KeywordList::KeywordExists(PARTS_CATEGORY, candidate)) {
			current = KeywordList::Enumeration(PARTS_CATEGORY, candidate);
			// both parts are read as one, so a later keyword silently wins
			if (seen[current])
				ARX::ARX_Message(ARX::FormatString(MSG_REPEATED_SECTION).arg(candidate), ARX::MSG_WARNING, FUNC_ID, 1);
			seen[current] = true;
			continue;
		}
		if (!line.empty()) {
			if (current == -1)
				throw ARX::Exception(ARX::FormatString(MSG_KEYWORD_EXPECTED).arg(ARX::printable_excerpt(candidate)),
				                     FUNC_ID);
			sections[current] += line + "\n";
		}
		else if (current == ZorProject::PROJECT_INFO)
			sections[current] += "\n";
	}
}

} // namespace

void ZorProject::clear() {
	m_init.clear();
	m_materials.clear();
	m_conditions.clear();
	m_disc.clear();
	m_outputs.clear();
	m_assignments.m_selections.clear();
	m_created.clear();
	m_lastEdited.clear();
	m_comment.clear();
	m_roomInterfaceLeft = nullptr;
	m_roomInterfaceRight = nullptr;
	m_placeholders.clear();
	setModified(true);
}

int ZorProject::read(const ARX::Path& projectFile, std::string& errorMessage) {
	const char* const FUNC_ID = "[ZorProject::read]";
	ARX::ARX_Message("Begin reading project '" + projectFile.str() + "'\n", ARX::MSG_PROGRESS, FUNC_ID, 1);
	ARX::IndentationGuard indent;
	try {
		const ARX::Path installDir = installDirectory(m_solverFlags.executable);
		m_placeholders.setPlaceholder(PathPlaceholders::INSTALL, installDir);

		const ARX::Path resolved = projectFile.withReplacedPlaceholders(m_placeholders.placeholderMap());
		if (!resolved.isFile()) {
			errorMessage = std::string(FUNC_ID) + ARX::FormatString(MSG_PROJECT_READ_ERROR).arg(resolved);
			return 2;
		}
		m_projectFile = resolved.absolutePath();
		ARX::Path projectDir;
		try {
			projectDir = m_projectFile.parentPath().absolutePath();
			m_placeholders.setPlaceholder(PathPlaceholders::PROJECT, projectDir);
		}
		catch (ARX::Exception&) {
			ARX::ARX_Message("Cannot set placeholder from project dir = '" + m_projectFile.str() + "'\n",
			                 ARX::MSG_WARNING, FUNC_ID, 2);
		}
		ARX::ARX_Message("Installation directory = '" + installDir.str() + "'\n", ARX::MSG_PROGRESS, FUNC_ID, 2);
		ARX::ARX_Message("Project directory      = '" + projectDir.str() + "'\n", ARX::MSG_PROGRESS, FUNC_ID, 2);
		ARX::ARX_Message("Full project filename  = '" + m_projectFile.str() + "'\n", ARX::MSG_PROGRESS, FUNC_ID,
		                 2);

		std::string sections[NUM_PROJECT_PARTS];
		std::ifstream in;
		open_ifstream(in, m_projectFile);
		// an existing file that cannot be opened must not pass for an empty project
		if (!in)
			throw ARX::Exception("Cannot open project: '" + m_projectFile.str() + "'", FUNC_ID);
		explodeProjectFile(in, sections);

		// each section goes to its owner; the order matters: directories
		// before the materials and conditions that use them
		m_placeholders.readFromString(sections[DIRECTORIES], installDir, projectDir);
		readProjectInfo(sections[PROJECT_INFO]);
		m_init.read(sections[INIT]);
		m_materials.read(sections[MATERIALS]);
		std::map<std::string, std::string> unusedNames;
		m_materials.readExternalMaterials(unusedNames, m_placeholders);
		m_conditions.read(sections[CONDITIONS]);
		m_disc.read(sections[DISCRETISATION]);
		m_outputs.read(sections[OUTPUTS]);
		m_outputs.setDefaultOutputDir(m_projectFile);
		m_assignments.read(sections[ASSIGNMENTS]);
	}
	catch (ARX::Exception& ex) {
		ex.writeMsgStackToError();
		errorMessage = ARX::FormatString(MSG_PROJECT_READ_ERROR).arg(projectFile).str();
		return 1;
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, FUNC_ID, -1);
		errorMessage = ARX::FormatString(MSG_PROJECT_READ_ERROR).arg(projectFile).str();
		return 1;
	}
	setModified(false);
	return 0;
}

void ZorProject::readProjectInfo(const std::string& sectionText) {
	const char* const FUNC_ID = "[ZorProject::readProjectInfo]";
	std::istringstream in(sectionText);
	std::string line;
	bool inComment = false;
	while (std::getline(in, line)) {
		if (inComment) {
			m_comment += line + "\n";
			continue;
		}
		std::string keyword, value;
		if (ARX::extract_keyword(line, keyword, value)) {
			ARX::trim_keyword(keyword);
			if (keyword == KW_VERSION)
				m_fileVersion = value;
			else if (keyword.find(KW_CREATED) != std::string::npos)
				m_created = value;
			else if (keyword.find(KW_LASTEDIT) != std::string::npos)
				m_lastEdited = value;
			else
				ARX::ARX_Message(ARX::FormatString(MSG_INVALID_KEYWORD).arg(keyword), ARX::MSG_PROGRESS, FUNC_ID,
				                 -1);
		}
		else if (line.find(KW_COMMENTS) != std::string::npos)
			inComment = true;
		else if (!line.empty())
			throw ARX::Exception(ARX::FormatString(MSG_UNEXPECTED_DATA).arg(ARX::printable_excerpt(UTF8ToAnsi(line))), FUNC_ID);
	}
	// the empty lines before the next section (and the separator line, whose
	// text went as a comment) are no part of the comment
	if (m_comment.find_first_not_of('\n') != std::string::npos)
		m_comment.erase(m_comment.find_last_not_of('\n') + 1);
}

void ZorProject::writeProjectInfo(std::ostream& out) const {
	try {
		out << '[' << KeywordList::Keyword(PARTS_CATEGORY, PROJECT_INFO) << "]\n\n";
		write_keyword(out, 2, KW_VERSION) << ZORIVAN_MODEL_VERSION << '\n';
		write_keyword(out, 2, KW_CREATED) << (m_created.empty() ? "unknown" : m_created) << '\n';
		write_keyword(out, 2, KW_LASTEDIT) << (m_lastEdited.empty() ? "unknown" : m_lastEdited) << '\n';
		if (!m_comment.empty())
			out << '\n' << KW_COMMENTS << '\n' << m_comment;
		out << "\n\n" << sectionSeparator() << "\n\n" << std::endl;
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "[ZorProject::writeProjectInfo]", -1);
	}
}

bool ZorProject::write(const ARX::Path& fileName) {
	const char* const FUNC_ID = "[ZorProject::write]";
	std::ofstream out(fileName.absolutePath().str(), std::ios_base::out | std::ios_base::trunc);
	if (!out)
		throw ARX::Exception(ARX::FormatString(MSG_PROJECT_WRITE_ERROR).arg(fileName), FUNC_ID);

	// paths below the project directory must name the same files from the
	// directory the project is written to; they are relative to the folder
	// the PROJECT placeholder names, which a write elsewhere moves along
	try {
		const ARX::Path& current = m_placeholders.projectDir();
		const ARX::Path oldDir = (current.isValid() ? current : m_projectFile.parentPath()).absolutePath();
		const ARX::Path newDir = fileName.parentPath().absolutePath();
		updateProjectPaths(oldDir, newDir);
		m_placeholders.setPlaceholder(PathPlaceholders::PROJECT, newDir);
	}
	catch (ARX::Exception& ex) {
		ARX::ARX_Message(ARX::FormatString("Error while update internal project directories to new location "
		                                   "'%1' !\n While: %2")
		                     .arg(fileName)
		                     .arg(ex.what()),
		                 ARX::MSG_WARNING, FUNC_ID, -1);
	}

	writeProjectInfo(out);
	m_placeholders.writeDataDirectories(out);
	m_init.write(out);
	m_materials.write(out, m_placeholders);
	m_conditions.write(out);
	m_disc.write(out);
	m_outputs.setDefaultOutputDir(fileName);
	m_outputs.write(out);
	m_assignments.write(out);

	// a full disk shows only in the stream's state, at the latest on closing
	out.flush();
	const bool written = static_cast<bool>(out);
	out.close();
	if (!written || out.fail())
		throw ARX::Exception(ARX::FormatString(MSG_PROJECT_WRITE_ERROR).arg(fileName), FUNC_ID);
	setModified(false);
	return true;
}

void ZorProject::setModified(bool modified) {
	m_modified = modified;
	if (m_observer != nullptr)
		m_observer->projectModified(modified);
}

bool ZorProject::updateProjectPaths(const ARX::Path& oldDir, const ARX::Path& newDir) {
	const char* const FUNC_ID = "[ZorProject::updateProjectPaths]";
	if (oldDir.str() == newDir.str())
		return true;

	for (ZorClimateCond& climate : m_conditions.m_climateConds) {
		if (climate.m_kind != ZorClimateCond::CK_DATLINEAR)
			continue;
		if (!updateProjectDirRelativePath(climate.m_filename, oldDir, newDir))
			ARX::ARX_Message(ARX::FormatString("Cannot update realative path for climate directory:\n%1\n"
			                                   "Absolut path used")
			                     .arg(climate.m_filename),
			                 ARX::MSG_WARNING, FUNC_ID, 2);
	}

	for (MaterialDescription& material : m_materials.m_materials) {
		// an embedded material has no file; storing its empty path would make
		// it take the entry's name and colour
		if (!material.filename().isValid())
			continue;
		ARX::Path file = material.filename();
		const bool relative = updateProjectDirRelativePath(file, oldDir, newDir);
		material.setFilename(file);
		if (!relative)
			ARX::ARX_Message(ARX::FormatString("Cannot update realtive path for material directory:\n%1").arg(file),
			                 ARX::MSG_WARNING, FUNC_ID, 2);
	}
	return true;
}

void ZorProject::writeXML(const std::string& fileName) {
	ARX::XML::Document document;
	document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
	TiXmlElement* root = new TiXmlElement("ZorivanProject");
	document.LinkEndChild(root);
	writeXMLRoot(root);
	if (!document.SaveFile(fileName))
		throw ARX::Exception(ARX::FormatString("Could not save file: %1.").arg(UTF8ToAnsi(fileName)),
		                     "[ZorProject::writeXML]");
}

void ZorProject::writeXMLRoot(TiXmlElement* root) {
	const char* const FUNC_ID = "[ZorProject::writeXMLRoot]";
	const std::string projectNamespace = XML_PROJECT_NAMESPACE;
	root->SetAttribute("xmlns", projectNamespace);
	root->SetAttribute("xmlns:xsi", XML_SCHEMA_INSTANCE_NAMESPACE);
	root->SetAttribute("xmlns:ARX", projectNamespace + "/ARX");
	root->SetAttribute("xsi:schemaLocation", projectNamespace + " " + XML_SCHEMA_FILE);
	root->SetAttribute("fileVersion", XML_FILE_VERSION);
	try {
		writeProjectInfoXML(root);
		m_init.writeXML(root);
		m_materials.writeXML(root);
		// the grid comes before the conditions here, unlike in the text form
		m_disc.writeXML(root);
		m_conditions.writeXML(root);
		m_outputs.writeXML(root);
		m_assignments.writeXML(root);
	}
	catch (ARX::Exception& ex) {
		// a document without the failing section must not pass for the project
		const ARX::FormatString message =
		    ARX::FormatString("Error while writing project file. Reason : %1").arg(ex.what());
		ARX::ARX_Message(message, ARX::MSG_ERROR, FUNC_ID, -1);
		throw ARX::Exception(ex, message, FUNC_ID);
	}
}

void ZorProject::writeProjectInfoXML(TiXmlElement* parent) const {
	if (m_comment.empty())
		return;
	TiXmlElement* info = new TiXmlElement("ProjectInfo");
	parent->LinkEndChild(info);
	if (!m_created.empty())
		info->SetAttribute("created", m_created);
	if (!m_lastEdited.empty())
		info->SetAttribute("lastEdited", m_lastEdited);
	ARX::XML::appendSingleAttributeElement(info, "Comment", nullptr, "", m_comment);
	ARX::XML::addSeparatorComment(parent);
}

} // namespace ZORIVAN

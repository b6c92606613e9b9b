/*
 * Reads the ASSIGNMENTS section into a list of selections and writes it back as text or XML. read
 * cuts the section into blocks at each SELECTION header and turns each block into one selection.
 * write groups the selections by kind, and writeXML keeps list order.
 */
#include "model/outputs/ZorAssignments.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "arx/xml/XmlWriters.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

void ZorAssignments::read(const std::string& sectionText) {
	const char* const FUNC_ID = "[ZorAssignments::read]";
	try {
		const std::vector<std::string> blocks =
			cut_blocks(sectionText, FUNC_ID, [](const std::string& line) {
				std::string candidate = ARX::trim_copy(line);
				ARX::trim_keyword(candidate);
				// Blank lines and lines holding only whitespace are skipped and do not belong to
				// any block.
				if (candidate.empty())
					return BlockLine::SKIP;
				return candidate == KW_SELECTION ? BlockLine::HEADER : BlockLine::CONTENT;
			});
		// Selections are appended to those held, so reading the same text twice doubles the list.
		ARX::read_range(blocks.begin(), blocks.end(), m_selections);
	}
	catch (std::exception& ex) {
		report_and_replace(ex, FUNC_ID, "Error reading assigment data!");
	}
}

void ZorAssignments::write(std::ostream& out) const {
	if (m_selections.empty())
		return;
	try {
		out << "[" << KeywordList::Keyword("ZorProject::projectParts_t", 7) << "]\n\n";
		// materials first, then the conditions, outputs and interfaces; the
		// list itself keeps its order
		std::vector<ZorSelection> sorted(m_selections.begin(), m_selections.end());
		std::stable_sort(sorted.begin(), sorted.end(), lesser_type());
		// Left adjustment stays set on the stream after this call returns.
		out.setf(std::ios_base::left, std::ios_base::adjustfield);
		for (const ZorSelection& selection : sorted)
			selection.write(out, 2);
		out << "\n; " << std::string(78, '*') << "\n\n" << std::endl;
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "ZorAssignments::write", -1);
		ARX::ARX_Message("Error writing assignments.", ARX::MSG_ERROR, "ZorAssignments::write", -1);
	}
}

void ZorAssignments::writeXML(TiXmlElement* parent) const {
	if (m_selections.empty())
		return;
	ARX::XML::addComment(parent, "List of all assignments of materials and conditions");
	TiXmlElement* assignments = ARX::XML::appendSingleAttributeElement(parent, "Assignments", nullptr, "", "");
	for (const ZorSelection& selection : m_selections)
		selection.writeXML(assignments);
	// The separator goes to parent, after the Assignments element, not inside it.
	ARX::XML::addSeparatorComment(parent);
}

} // namespace ZORIVAN

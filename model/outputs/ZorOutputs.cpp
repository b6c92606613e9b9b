/*
 * Reads, writes and exports the OUTPUTS section of a project. read() sorts the section's lines
 * into one text per sub-section by their header keyword, then hands each text to its reader. The
 * general parameters are parsed keyword by keyword, while grids, formats and files are cut into
 * blocks by readList and read as one list entry per block. write() follows the same order but
 * drops empty parts, and writeXML() emits a different layout with fixed element names. Readers
 * report a failure and rethrow it as ARX::Exception; writers report it and return.
 */
#include "model/outputs/ZorOutputs.h"

#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "arx/xml/XmlWriters.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/basics/PathPlaceholders.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

namespace {

// Keyword category used both to recognise sub-section headers when reading and to write them back,
// so it must match outputSections_t.
const char* const SECTIONS_CATEGORY = "ZorOutputs::outputSections_t";

/// The line trimmed and without a leading "[" and a trailing "]".
std::string headerCandidate(const std::string& line) {
	// The brackets are optional, so a header is recognised with or without them; only one of each
	// is removed, so "[[X]]" gives "[X]", which matches no keyword.
	std::string candidate = ARX::trim_copy(line);
	if (!candidate.empty() && candidate.front() == '[')
		candidate.erase(0, 1);
	if (!candidate.empty() && candidate.back() == ']')
		candidate.pop_back();
	return candidate;
}

/// THAW_BEGIN: a number of ThawBeginKind.
int readThawBegin(const std::string& value, const char* location) {
	int kind = -1;
	try {
		// string2val throws for text that is no integer; that failure is turned into the
		// invalid-parameter message.
		kind = ARX::string2val<int>(value);
	}
	catch (ARX::Exception&) {
		throw invalid_parameter(value, KW_THAW_BEGIN, location);
	}
	// Only the two named kinds pass: "1" is kept, "2" (NUM_THAW_BEGIN_KINDS) and "-1" are refused.
	if (kind != ZorOutputs::THAWZEROTEMPERATURE && kind != ZorOutputs::THAWICEVOLUMERATE)
		throw invalid_parameter(value, KW_THAW_BEGIN, location);
	return kind;
}

/// Reports every message of a caught failure, oldest first.
void reportFailure(const std::exception& ex, const char* location) {
	// A foreign exception, or an ARX::Exception without entries, gives a single message from
	// what(); otherwise each stored entry becomes its own message.
	const ARX::Exception* arxEx = dynamic_cast<const ARX::Exception*>(&ex);
	if (arxEx == nullptr || arxEx->entries().empty()) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, location, -1);
		return;
	}
	for (const ARX::Exception::MsgInfo& entry : arxEx->entries())
		ARX::ARX_Message(entry.what, ARX::MSG_ERROR, location, -1);
}

/// Cuts a sub-section into the blocks headed by blockKeyword and reads one
/// entry per block into the list. A failure is reported with all its
/// messages and ends in the data-read message naming `what` and the text.
template <typename T>
void readList(const std::string& text, const char* blockKeyword, const char* what, std::list<T>& entries,
              const char* location) {
	try {
		// a line of blanks is content: the entry's reader refuses it
		const std::vector<std::string> blocks = cut_blocks(text, location, [blockKeyword](const std::string& line) {
			// Lines arrive here already stripped of comments by read(), so only truly empty lines
			// are skipped.
			if (line.empty())
				return BlockLine::SKIP;
			return headerCandidate(line) == blockKeyword ? BlockLine::HEADER : BlockLine::CONTENT;
		});
		// Entries are appended, so grids, formats or files read before stay in the list.
		ARX::read_range(blocks.begin(), blocks.end(), entries);
	}
	catch (std::exception& ex) {
		// The detailed messages are reported first, so they come before the summary message that
		// names the sub-section and repeats its text.
		reportFailure(ex, location);
		throw ARX::Exception(ARX::FormatString(MSG_DATA_READ_ERROR).arg(what).arg(text), location);
	}
}

/// Writes a list sub-section, when it has entries: its bracketed keyword,
/// then every entry. Failures are reported at location.
template <typename T>
void writeList(std::ostream& out, unsigned long indent, ZorOutputs::outputSections_t section,
               const std::list<T>& entries, const char* lead, const char* location) {
	// An empty list writes nothing, not even its header.
	if (entries.empty())
		return;
	try {
		out << lead << std::string(indent, ' ') << "[" << KeywordList::Keyword(SECTIONS_CATEGORY, section)
		    << "]\n\n";
		for (const T& entry : entries)
			entry.write(out, static_cast<unsigned int>(indent + 2));
		out << '\n';
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, location, -1);
	}
}

} // namespace

// The constructor also calls clear(), so these defaults (95 %, 0 C, 60 %, zero-temperature thaw,
// freeze begin 0.01) are what a section without those keywords keeps; read() itself never resets
// them.
void ZorOutputs::clear() {
	m_outputGrids.clear();
	m_outputFormats.clear();
	m_outputFiles.clear();
	m_outputFolder.clear();
	m_maxHygRelHum = ARX::Parameter(KW_MAX_HYG_RELHUM, 95, "%");
	m_expRefTemper = ARX::Parameter(KW_EXP_REF_TEMPER, 0, "C");
	m_expRefRelHum = ARX::Parameter(KW_EXP_REF_RELHUM, 60, "%");
	m_thawBegin = THAWZEROTEMPERATURE;
	m_freezeBegin = ARX::Parameter(KW_FREEZE_BEGIN, 0.01, "---");
}

void ZorOutputs::read(const std::string& text) {
	const char* const FUNC_ID = "[ZorOutputs::read]";
	try {
		std::string subSections[NUM_OUTPUT_SECTIONS];
		// Stays -1 until the first header; any content line before it aborts reading.
		int current = -1;
		std::istringstream in(text);
		std::string line;
		while (std::getline(in, line)) {
			ARX::remove_comment(line);
			if (line.empty())
				continue;
			const std::string candidate = headerCandidate(line);
			// A repeated header switches back to the same sub-section, so its lines are appended
			// to the text already collected.
			if (KeywordList::KeywordExists(SECTIONS_CATEGORY, candidate))
				current = KeywordList::Enumeration(SECTIONS_CATEGORY, candidate);
			else if (current == -1)
				throw ARX::Exception(ARX::FormatString(MSG_KEYWORD_EXPECTED).arg(line), FUNC_ID);
			else
				subSections[current] += line + "\n";
		}
		// A sub-section that never appeared is passed on as an empty text.
		readOutputParameters(subSections[GENERAL]);
		readOutputGrids(subSections[GRIDS]);
		readOutputFormats(subSections[FORMATS]);
		readOutputFiles(subSections[FILES]);
	}
	catch (std::exception& ex) {
		report_and_replace(ex, FUNC_ID, "Error reading output definition data!");
	}
}

void ZorOutputs::readOutputParameters(const std::string& text) {
	const char* const FUNC_ID = "[ZorOutputs::readOutputParameters]";
	read_keyword_block(text, FUNC_ID, "Error reading general output data section!",
	                   [&](const std::string& keyword, const std::string& value) {
		                   // Only parameter-typed keywords set para; the folder and the thaw kind
		                   // are stored directly, and an unknown keyword only warns, so reading
		                   // goes on.
		                   ARX::Parameter* para = nullptr;
		                   if (keyword == KW_OUTPUT_FOLDER)
			                   m_outputFolder = ARX::Path(value);
		                   else if (keyword == KW_MAX_HYG_RELHUM)
			                   para = &m_maxHygRelHum;
		                   else if (keyword == KW_EXP_REF_TEMPER)
			                   para = &m_expRefTemper;
		                   else if (keyword == KW_EXP_REF_RELHUM)
			                   para = &m_expRefRelHum;
		                   else if (keyword == KW_FREEZE_BEGIN)
			                   para = &m_freezeBegin;
		                   else if (keyword == KW_THAW_BEGIN)
			                   m_thawBegin = readThawBegin(value, FUNC_ID);
		                   else
			                   warn_unknown_keyword(keyword, FUNC_ID, "[GENERAL]");
		                   // read_parameter stores the value into the chosen member, leaving
		                   // para's target as the single place that changes.
		                   if (para != nullptr)
			                   read_parameter(*para, keyword, value, nullptr, FUNC_ID);
	                   });
}

void ZorOutputs::readOutputGrids(const std::string& text) {
	readList(text, KW_OUTPUT_GRID, MSG_OUTPUT_GRIDS, m_outputGrids, "[ZorOutputs::readOutputGrids]");
}

void ZorOutputs::readOutputFormats(const std::string& text) {
	readList(text, KW_OUTPUT_FORMAT, MSG_OUTPUT_FORMATS, m_outputFormats, "[ZorOutputs::readOutputFormats]");
}

void ZorOutputs::readOutputFiles(const std::string& text) {
	readList(text, KW_OUTPUT_FILE, MSG_OUTPUT_FILES, m_outputFiles, "[ZorOutputs::readOutputFiles]");
}

void ZorOutputs::write(std::ostream& out) const {
	// General settings alone do not count: without folder and entries nothing at all is written.
	if (m_outputGrids.empty() && m_outputFormats.empty() && m_outputFiles.empty() && !m_outputFolder.isValid())
		return;
	try {
		out << "[" << KeywordList::Keyword("ZorProject::projectParts_t", 6) << "]\n";
		writeOutputParameters(out, 2);
		writeOutputGrids(out, 2);
		writeOutputFormats(out, 2);
		writeOutputFiles(out, 2);
		// The section ends with an empty line, a comment line of 78 asterisks and three newlines.
		out << "\n; " << std::string(78, '*') << "\n\n\n";
		out.flush();
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "[ZorOutputs::write]", -1);
	}
}

void ZorOutputs::writeOutputParameters(std::ostream& out, unsigned long indent) const {
	// Without a valid folder the whole GENERAL sub-section, its parameters included, is left out.
	if (!m_outputFolder.isValid())
		return;
	try {
		const unsigned int paraIndent = static_cast<unsigned int>(indent + 2);
		out << '\n' << std::string(indent, ' ') << "[" << KeywordList::Keyword(SECTIONS_CATEGORY, GENERAL) << "]\n";
		write_keyword(out, paraIndent, KW_OUTPUT_FOLDER) << m_outputFolder.str() << '\n';
		m_maxHygRelHum.write(out, paraIndent, MAX_KW_LEN);
		m_expRefTemper.write(out, paraIndent, MAX_KW_LEN);
		m_expRefRelHum.write(out, paraIndent, MAX_KW_LEN);
		// The thaw kind is written as its number, the form readThawBegin accepts.
		write_keyword(out, paraIndent, KW_THAW_BEGIN) << m_thawBegin << '\n';
		m_freezeBegin.write(out, paraIndent, MAX_KW_LEN);
		out << '\n';
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "[ZorOutputs::writeOutputParameters]", -1);
	}
}

void ZorOutputs::writeOutputGrids(std::ostream& out, unsigned long indent) const {
	// Only the grids sub-section gets a leading newline; formats and files follow without one.
	writeList(out, indent, GRIDS, m_outputGrids, "\n", "[ZorOutputs::writeOutputGrids]");
}

void ZorOutputs::writeOutputFormats(std::ostream& out, unsigned long indent) const {
	writeList(out, indent, FORMATS, m_outputFormats, "", "[ZorOutputs::writeOutputFormats]");
}

void ZorOutputs::writeOutputFiles(std::ostream& out, unsigned long indent) const {
	writeList(out, indent, FILES, m_outputFiles, "", "[ZorOutputs::writeOutputFiles]");
}

void ZorOutputs::writeXML(TiXmlElement* parent) const {
	TiXmlElement* outputs = ARX::XML::appendSingleAttributeElement(parent, "Outputs", nullptr, "", "");
	ARX::XML::addComment(outputs, "general parameters");
	ARX::XML::appendARXParameterElement(outputs, "MaximumHygricRH", m_maxHygRelHum.IO_unit.name(),
	                                    m_maxHygRelHum.get_value(m_maxHygRelHum.IO_unit));
	// The time unit of all files is the one of the first file's format; a
	// file whose format is missing has none to give.
	if (!m_outputFiles.empty()) {
		// format() yields null for a file whose format is missing, and then no TimeUnit element is
		// written.
		if (const ZorOutputFormat* format = m_outputFiles.front().format(m_outputFormats))
			ARX::XML::appendSingleAttributeElement(outputs, "ARX:Unit", "name", "TimeUnit",
			                                       format->m_timeUnit.name());
	}
	// BinaryFormat is always written as false, whatever the formats hold.
	ARX::XML::appendSingleAttributeElement(outputs, "ARX:Flag", "name", "BinaryFormat", "false");

	ARX::XML::addComment(outputs, "");
	TiXmlElement* grids = ARX::XML::appendSingleAttributeElement(outputs, "OutputGrids", nullptr, "", "");
	for (const ZorOutputGrid& grid : m_outputGrids)
		grid.writeXML(grids);

	ARX::XML::addComment(outputs, "");
	TiXmlElement* files = ARX::XML::appendSingleAttributeElement(outputs, "OutputFiles", nullptr, "", "");
	for (const ZorOutputFile& file : m_outputFiles) {
		ARX::XML::addComment(files, "");
		// The name is cut at the last ".out" found anywhere: "temp.out" gives "temp", and
		// "a.out.csv" gives "a".
		const std::string::size_type pos = file.m_name.rfind(".out");
		const std::string name = pos == std::string::npos ? file.m_name : file.m_name.substr(0, pos);
		TiXmlElement* fileElement = ARX::XML::appendSingleAttributeElement(files, "OutputFile", "name", name, "");
		// A file whose format is missing still gets its element and its grid name, but no format
		// data.
		if (const ZorOutputFormat* format = file.format(m_outputFormats))
			format->writeXML(fileElement);
		ARX::XML::appendSingleAttributeElement(fileElement, "OutputGrid", nullptr, "", file.m_outputGridName);
	}
	ARX::XML::addSeparatorComment(parent);
}

void ZorOutputs::setDefaultOutputDir(const ARX::Path& projectFile) {
	// A folder already set, from input or an earlier call, is kept.
	if (m_outputFolder.isValid())
		return;
	const std::string placeholder =
		PathPlaceholders::placeholder(PathPlaceholders::PROJECT, PathPlaceholders::ROUND_BRACKETS);
	// A project file "house.prj" gives the project placeholder joined with "house.results".
	m_outputFolder = ARX::Path(placeholder) / (projectFile.filename().withoutExtension().str() + ".results");
}

ZorOutputFile& ZorOutputs::OF(unsigned long index) {
	// The check comes first because std::list has no random access: advancing past the end would
	// be undefined, and reaching an index takes index steps.
	if (index >= m_outputFiles.size())
		throw std::runtime_error("[ZorOutputs::OF]  Index out of range!");
	auto it = m_outputFiles.begin();
	std::advance(it, static_cast<long>(index));
	return *it;
}

} // namespace ZORIVAN

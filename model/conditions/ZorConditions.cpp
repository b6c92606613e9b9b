/*
 * Reads the conditions section of a project text into seven entry lists (wall data, climate,
 * boundary, initial, field and contact conditions, solution definitions) and two default
 * conditions, and writes them back as text or XML. read first sorts the section's lines into lists
 * by their list keywords. It then cuts each list into blocks at its block keyword and appends one
 * entry per block, so entries already held are kept. write and writeXML assemble their whole
 * output apart before touching the target, and both use forEachCondition to reach a list by its
 * number. WD, CC and the other accessors give iterators by position, and getNew...Name give unused
 * names.
 */
#include "model/conditions/ZorConditions.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <type_traits>

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/StringUtils.h"
#include "arx/xml/XmlWriters.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

namespace {

// List keywords open a list in the section; block keywords head each entry inside a list; default
// keywords name the default conditions. The block category is looked up by list number, so its
// order follows conditionList_t.
const char* const LIST_CATEGORY = "ZorConditions::conditionList_t";
const char* const BLOCK_CATEGORY = "ZorConditions::conditionType_t";
const char* const DEFAULT_CATEGORY = "ZorConditions::defaultInitialCond_t";

/// Index of CONDITIONS in "ZorProject::projectParts_t".
const int CONDITIONS_SECTION = 4;

/// Initial values of the default conditions, as the text form gives them.
const char* const INITIAL_DEFAULTS[ZorConditions::NUM_DEFAULT_CONDS] = {"20 C", "80 %"};

/// The form of a line (already cut at its comment) against which list and
/// block keywords are compared: trimmed, without enclosing brackets. Empty
/// for a line that holds nothing.
std::string testCopy(const std::string& cut) {
	std::string test = ARX::trim_copy(cut);
	ARX::trim_keyword(test);
	return test;
}

// Default i, named by its keyword and set from its text form. clear uses it to reset, and
// defaultsChanged uses it as the reference.
ARX::Parameter initialDefault(int i) {
	ARX::Parameter p;
	p.set(KeywordList::Keyword(DEFAULT_CATEGORY, i), INITIAL_DEFAULTS[i]);
	return p;
}

// An index equal to the size is refused as well, since advancing a list iterator past end() is
// undefined. Reaching the entry takes time linear in the index.
template <typename T>
typename std::list<T>::iterator entryAt(std::list<T>& entries, unsigned long index, const char* location) {
	if (index >= entries.size())
		throw ARX::Exception("Index out of range!", location);
	return std::next(entries.begin(), static_cast<long>(index));
}

// Each entry appends its own element to parent, in list order.
template <typename Entries> void writeEntriesXML(const Entries& entries, TiXmlElement* parent) {
	for (const auto& entry : entries)
		entry.writeXML(parent);
}

/// base_1, base_2, ...: the first that no entry carries as its name.
template <typename T, typename NameOf>
std::string newName(const std::list<T>& entries, const std::string& base, NameOf nameOf) {
	// This always ends: with n entries at most n candidates are taken, so k never passes n + 1.
	// For example, entries "BC_1" and "BC_3" with base "BC" give "BC_2".
	for (unsigned long k = 1;; ++k) {
		const std::string candidate = base + "_" + ARX::val2string(k);
		if (std::none_of(entries.begin(), entries.end(), [&](const T& e) { return nameOf(e) == candidate; }))
			return candidate;
	}
}

} // namespace

// Runs in four passes, so a line outside any list or a list without its block header throws before
// any entry is read. The default conditions are read last and only overwrite the defaults the text
// names.
void ZorConditions::read(const std::string& data) {
	const char* const LOCATION = "[ZorConditions::read]";
	try {
		// 1. the text of each list; a list keyword given again continues its list
		std::vector<std::string> listTexts(NUM_CL);
		// Stays -1 until the first list keyword, so a content line before it is an error. The
		// keyword line itself is never stored; the stored text is the line as cut, not its trimmed
		// test form.
		int current = -1;
		std::istringstream in(data);
		std::string cut;
		while (std::getline(in, cut)) {
			ARX::remove_comment(cut);
			const std::string test = testCopy(cut);
			if (test.empty())
				continue;
			if (KeywordList::KeywordExists(LIST_CATEGORY, test))
				current = KeywordList::Enumeration(LIST_CATEGORY, test);
			else if (current < 0)
				throw ARX::Exception(ARX::FormatString(MSG_MISSING_CONDITIONLIST_KEYWORD).arg(cut), LOCATION);
			else
				listTexts[current] += cut + "\n";
		}

		// 2. all lists are cut into blocks before any block is read
		std::vector<std::vector<std::string>> blocks(CL_DEFAULT_CONDITIONS);
		// Only lists numbered below CL_DEFAULT_CONDITIONS hold blocks, which relies on the default
		// list coming after all entry lists. The default list is read line by line in step 4.
		for (int l = 0; l < CL_DEFAULT_CONDITIONS; ++l)
			explodeList(static_cast<conditionList_t>(l), listTexts[l], blocks[l]);

		// 3. the entries, appended to those already held
		ARX::read_range(blocks[CL_WALLS].begin(), blocks[CL_WALLS].end(), m_wallData);
		ARX::read_range(blocks[CL_CLIMATE_CONDITIONS].begin(), blocks[CL_CLIMATE_CONDITIONS].end(),
		                m_climateConds);
		ARX::read_range(blocks[CL_BOUNDARY_CONDITIONS].begin(), blocks[CL_BOUNDARY_CONDITIONS].end(),
		                m_boundaryConds);
		ARX::read_range(blocks[CL_INITIAL_CONDITIONS].begin(), blocks[CL_INITIAL_CONDITIONS].end(),
		                m_initialConds);
		ARX::read_range(blocks[CL_FIELD_CONDITIONS].begin(), blocks[CL_FIELD_CONDITIONS].end(), m_fieldConds);
		ARX::read_range(blocks[CL_CONTACT_CONDITIONS].begin(), blocks[CL_CONTACT_CONDITIONS].end(),
		                m_contactConds);
		ARX::read_range(blocks[CL_SOLUTION_DEFINITIONS].begin(), blocks[CL_SOLUTION_DEFINITIONS].end(),
		                m_solutionDefs);

		// 4. the default conditions; what the section does not name keeps its value
		std::vector<std::string> defaultLines;
		// Each stored line ended in "\n", so splitting at '\n' gives back the lines as stored.
		ARX::explode(listTexts[CL_DEFAULT_CONDITIONS], defaultLines, '\n');
		for (const std::string& line : defaultLines) {
			std::string keyword, value;
			split_keyword_line(line, keyword, value, LOCATION, true);
			if (KeywordList::KeywordExists(DEFAULT_CATEGORY, keyword)) {
				const int i = KeywordList::Enumeration(DEFAULT_CATEGORY, keyword);
				// a temperature and a relative humidity
				read_parameter(m_defaultConds[i], keyword, value, i == DEFAULT_TEMPERATURE ? "K" : "---", LOCATION);
				if (i == DEFAULT_TEMPERATURE && m_defaultConds[i].value < 0)
					refuse_value(value, keyword, "A temperature cannot lie below absolute zero.", LOCATION);
			}
			else {
				// An unknown default keyword is only warned about, so the remaining lines are
				// still read.
				warn_unknown_keyword(keyword, LOCATION, "[DEFAULT_CONDITIONS]");
			}
		}
	}
	catch (std::exception& ex) {
		// the project reader gets a reason it can show, not an empty text
		report_and_fail(ex, LOCATION, "Error reading conditions!", LOCATION);
	}
}

// Only the first header matters: afterHeader is never reset, so every later line, header or not,
// is accepted. A non-blank line before the first header throws, naming the expected header.
void ZorConditions::explodeList(conditionList_t list, const std::string& text,
                                std::vector<std::string>& blocks) {
	const std::string header = KeywordList::Keyword(BLOCK_CATEGORY, list);
	blocks.clear();
	bool afterHeader = false;
	// afterHeader lives outside the lambda, so its state carries over from one line to the next.
	blocks = cut_blocks(text, "[ZorConditions::explodeList]  ", [&](const std::string& cut) {
		const std::string test = testCopy(cut);
		if (test.empty())
			return BlockLine::SKIP;
		if (test == header) {
			afterHeader = true;
			return BlockLine::HEADER;
		}
		if (!afterHeader)
			throw ARX::Exception(ARX::FormatString(MSG_MISSING_CONDITION).arg(header).arg(cut),
			                     "[ZorConditions::explodeList]  ");
		return BlockLine::CONTENT;
	});
}

void ZorConditions::write(std::ostream& out) const {
	// Interfaces and schedules have no text form, so only the seven text lists and the defaults
	// decide whether a section is written.
	const bool listsEmpty = m_wallData.empty() && m_climateConds.empty() && m_boundaryConds.empty() &&
	                        m_initialConds.empty() && m_fieldConds.empty() && m_contactConds.empty() &&
	                        m_solutionDefs.empty();
	if (listsEmpty && !defaultsChanged())
		return;
	// assembled first: an entry that cannot be written leaves no half section
	std::ostringstream section;
	// Copies the precision and flags of out, so numbers appear in the section as out would format
	// them.
	section.copyfmt(out);
	section << "[" << KeywordList::Keyword("ZorProject::projectParts_t", CONDITIONS_SECTION) << "]\n\n";
	// The initializers must follow conditionList_t from CL_WALLS onward, because index l is also
	// the list number. An empty list gets no heading.
	const bool listFilled[CL_DEFAULT_CONDITIONS] = {
	    !m_wallData.empty(),   !m_climateConds.empty(), !m_boundaryConds.empty(), !m_initialConds.empty(),
	    !m_fieldConds.empty(), !m_contactConds.empty(), !m_solutionDefs.empty()};
	for (int l = 0; l < CL_DEFAULT_CONDITIONS; ++l)
		if (listFilled[l])
			writeList(section, static_cast<conditionList_t>(l));
	// The default list heading is written even when neither default has a name.
	section << "\n  [" << KeywordList::Keyword(LIST_CATEGORY, CL_DEFAULT_CONDITIONS) << "]\n\n";
	// A default with an empty name is skipped; MAX_KW_LEN sets the keyword column width.
	for (const ARX::Parameter& p : m_defaultConds)
		if (!p.name.empty())
			p.write(section, 4, MAX_KW_LEN);
	section << "\n; " << std::string(78, '*') << "\n\n\n";
	// Only here is out written to, all at once.
	out << section.str() << std::flush;
}

// Takes an int so that both conditionList_t and newConditionList_t values can be passed. A number
// naming no list calls f on nothing.
template <typename F> void ZorConditions::forEachCondition(int list, F f) const {
	switch (list) {
	case CL_WALLS:
		std::for_each(m_wallData.begin(), m_wallData.end(), f);
		break;
	case CL_CLIMATE_CONDITIONS:
		std::for_each(m_climateConds.begin(), m_climateConds.end(), f);
		break;
	case CL_BOUNDARY_CONDITIONS:
		std::for_each(m_boundaryConds.begin(), m_boundaryConds.end(), f);
		break;
	case CL_INITIAL_CONDITIONS:
		std::for_each(m_initialConds.begin(), m_initialConds.end(), f);
		break;
	case CL_FIELD_CONDITIONS:
		std::for_each(m_fieldConds.begin(), m_fieldConds.end(), f);
		break;
	case CL_CONTACT_CONDITIONS:
		std::for_each(m_contactConds.begin(), m_contactConds.end(), f);
		break;
	case CL_SOLUTION_DEFINITIONS:
		std::for_each(m_solutionDefs.begin(), m_solutionDefs.end(), f);
		break;
	default: // no condition list
		break;
	}
}

void ZorConditions::writeList(std::ostream& out, conditionList_t list) const {
	out << "  [" << KeywordList::Keyword(LIST_CATEGORY, list) << "]\n\n";
	// the default conditions have no entries here: write() writes them itself
	forEachCondition(list, [&out](const auto& entry) { entry.write(out, 4); });
	out << "\n\n";
}

void ZorConditions::writeXML(TiXmlElement* parent) const {
	// Unlike write, this covers interfaces and schedules and leaves out wall data.
	if (m_interfaces.empty() && m_schedules.empty() && m_climateConds.empty() && m_boundaryConds.empty() &&
	    m_initialConds.empty() && m_fieldConds.empty() && m_contactConds.empty() && m_solutionDefs.empty())
		return;
	// built apart and linked when complete: an entry that cannot be written
	// leaves the parent as it was
	std::unique_ptr<TiXmlElement> conditions(new TiXmlElement("Conditions"));
	// The order of this table is the order of the child elements in the XML.
	const std::pair<bool, newConditionList_t> lists[] = {{!m_interfaces.empty(), NCL_INTERFACES},
	                                                     {!m_schedules.empty(), NCL_SCHEDULES},
	                                                     {!m_climateConds.empty(), NCL_CLIMATE_CONDITIONS},
	                                                     {!m_boundaryConds.empty(), NCL_BOUNDARY_CONDITIONS},
	                                                     {!m_initialConds.empty(), NCL_INITIAL_CONDITIONS},
	                                                     {!m_fieldConds.empty(), NCL_FIELD_CONDITIONS},
	                                                     {!m_contactConds.empty(), NCL_CONTACT_CONDITIONS},
	                                                     {!m_solutionDefs.empty(), NCL_SOLUTION_DEFINITIONS}};
	for (const auto& list : lists)
		if (list.first)
			writeListXML(conditions.get(), list.second);
	// The comment, the element and the separator reach parent only after every list has been
	// written; when writing throws, unique_ptr deletes the unfinished element.
	ARX::XML::addComment(parent, "Conditions data, specifies how construction interacts with environment");
	// LinkEndChild gives ownership of the node to parent, hence release().
	parent->LinkEndChild(conditions.release());
	ARX::XML::addSeparatorComment(parent);
}

void ZorConditions::writeListXML(TiXmlElement* parent, newConditionList_t list) const {
	const std::string name = conditionList2Z6String(list);
	// An empty comment precedes each list element.
	ARX::XML::addComment(parent, "");
	TiXmlElement* e = ARX::XML::appendSingleAttributeElement(parent, name.c_str(), nullptr, "", "");
	if (list == NCL_SCHEDULES)
		writeEntriesXML(m_schedules, e);
	else if (list == NCL_INTERFACES)
		writeEntriesXML(m_interfaces, e);
	else // the condition lists share their values with conditionList_t
		forEachCondition(list, [e](const auto& entry) {
			// wall data have no XML form; conditionList2Z6String refused them
			if constexpr (!std::is_same_v<std::decay_t<decltype(entry)>, ZorWallData>)
				entry.writeXML(e);
		});
}

// The wall list and any other value have no case here and throw.
std::string ZorConditions::conditionList2Z6String(newConditionList_t list) {
	switch (list) {
	case NCL_CLIMATE_CONDITIONS:
		return "ClimateConditions";
	case NCL_BOUNDARY_CONDITIONS:
		return "BoundaryConditions";
	case NCL_INITIAL_CONDITIONS:
		return "InitialConditions";
	case NCL_FIELD_CONDITIONS:
		return "FieldConditions";
	case NCL_CONTACT_CONDITIONS:
		return "ContactConditions";
	case NCL_SOLUTION_DEFINITIONS:
		return "SolutionDefinitions";
	case NCL_SCHEDULES:
		return "Schedules";
	case NCL_INTERFACES:
		return "Interfaces";
	default:
		throw ARX::Exception("Implement condition list!!!", "[ZorConditions::conditionList2Z6String]");
	}
}

// std::list iterators stay valid when other entries are added or removed, so the result may be
// held across such changes.
std::list<ZorWallData>::iterator ZorConditions::WD(unsigned long index) {
	return entryAt(m_wallData, index, "[ZorConditions::WD]");
}

std::list<ZorClimateCond>::iterator ZorConditions::CC(unsigned long index) {
	return entryAt(m_climateConds, index, "[ZorConditions::CC]");
}

std::list<ZorBoundaryCond>::iterator ZorConditions::BC(unsigned long index) {
	return entryAt(m_boundaryConds, index, "[ZorConditions::BC]");
}

std::list<ZorInitialCond>::iterator ZorConditions::IC(unsigned long index) {
	return entryAt(m_initialConds, index, "[ZorConditions::IC]");
}

std::list<ZorFieldCond>::iterator ZorConditions::FC(unsigned long index) {
	return entryAt(m_fieldConds, index, "[ZorConditions::FC]");
}

std::list<ZorContactCond>::iterator ZorConditions::KC(unsigned long index) {
	return entryAt(m_contactConds, index, "[ZorConditions::KC]");
}

std::list<ZorSolutionDefinition>::iterator ZorConditions::SolDef(unsigned long index) {
	return entryAt(m_solutionDefs, index, "[ZorConditions::SolDef]");
}

// Scans the boundary conditions by name; the result depends on the names held at the call.
std::string ZorConditions::getNewBoundaryName(const std::string& base) const {
	return newName(m_boundaryConds, base,
	               [](const ZorBoundaryCond& c) -> const std::string& { return c.m_name; });
}

std::string ZorConditions::getNewClimateName(const std::string& base) const {
	return newName(m_climateConds, base,
	               [](const ZorClimateCond& c) -> const std::string& { return c.m_name; });
}

// Empties the seven text lists and restores both defaults to their initial values; interfaces and
// schedules are left as they are.
void ZorConditions::clear() {
	m_wallData.clear();
	m_climateConds.clear();
	m_boundaryConds.clear();
	m_initialConds.clear();
	m_fieldConds.clear();
	m_contactConds.clear();
	m_solutionDefs.clear();
	for (int i = 0; i < NUM_DEFAULT_CONDS; ++i)
		m_defaultConds[i] = initialDefault(i);
}

// Compares value and unit exactly against a freshly built initial default. A default without a
// name counts as unchanged.
bool ZorConditions::defaultsChanged() const {
	for (int i = 0; i < NUM_DEFAULT_CONDS; ++i) {
		const ARX::Parameter& p = m_defaultConds[i];
		if (p.name.empty())
			continue; // never written
		const ARX::Parameter initial = initialDefault(i);
		if (p.value != initial.value || p.unit() != initial.unit())
			return true;
	}
	return false;
}

} // namespace ZORIVAN

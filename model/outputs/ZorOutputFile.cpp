/*
 * Holds one output file definition: the names of its grid and format, the format and grid it is
 * bound to, and the elements or sides whose values it writes. After read, the format must be bound
 * before fmt, entryCount, entryNumbers, initLastOutputValues or assignRanges is called; each of
 * them throws when it is unset. assignRanges walks the assignments that name this file and
 * collects element pointers for a field format or side pointers for a flux format. It then sorts
 * each list by address and drops repeats. entryCount and entryNumbers report whichever list the
 * format uses.
 */
#include "model/outputs/ZorOutputFile.h"

#include <algorithm>
#include <ostream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "model/basics/KeywordLines.h"
#include "model/outputs/ZorAssignments.h"
#include "model/basics/ZorConstants.h"
#include "model/basics/ZorElement.h"
#include "model/outputs/ZorOutputFormat.h"
#include "model/outputs/ZorOutputGrid.h"
#include "model/basics/ZorSelection.h"
#include "model/basics/ZorSide.h"

namespace ZORIVAN {

namespace {

const char* const KW_SPECIES = "SPECIES";

/// Sorts pointers into one vector by position and drops repetitions.
template <typename T>
void sortUnique(std::vector<const T*>& items) {
	// Orders by address. For element pointers taken from one vector this is index order, and a
	// pointer added twice by overlapping selections is kept only once.
	std::sort(items.begin(), items.end(), std::less<const T*>());
	items.erase(std::unique(items.begin(), items.end()), items.end());
}

} // namespace

// Assigning a default object resets every field, including the bound format and grid and both
// collected lists.
void ZorOutputFile::clear() { *this = ZorOutputFile(); }

void ZorOutputFile::read(const std::string& block) {
	const char* const FUNC_ID = "[ZorOutputFile::read]";
	read_keyword_block(block, FUNC_ID, "Error reading output file definition data!",
	                   [&](const std::string& keyword, const std::string& value) {
		                   if (keyword == KW_NAME)
			                   m_name = value;
		                   else if (keyword == KW_OUTPUT_GRID)
			                   m_outputGridName = value;
		                   else if (keyword == KW_OUTPUT_FORMAT)
			                   m_outputFormatName = value;
		                   else if (keyword == KW_SPECIES)
			                   m_species = value;
		                   else
			                   warn_unknown_keyword(keyword, FUNC_ID, "[OUTPUT_FILE]");
	                   }, false, "[OUTPUT_FILE]");
}

void ZorOutputFile::write(std::ostream& out, unsigned int indent) const {
	try {
		const unsigned int kwInd = indent + 2;
		// The grid and format names are written even when empty; only SPECIES is left out when
		// empty.
		out << std::string(indent, ' ') << "[" << KW_OUTPUT_FILE << "]\n";
		write_keyword(out, kwInd, KW_NAME) << m_name << '\n';
		write_keyword(out, kwInd, KW_OUTPUT_GRID) << m_outputGridName << '\n';
		write_keyword(out, kwInd, KW_OUTPUT_FORMAT) << m_outputFormatName << '\n';
		if (!m_species.empty())
			write_keyword(out, kwInd, KW_SPECIES) << m_species << '\n';
		out << '\n';
		out.flush();
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "[ZorOutputFile::write]", -1);
	}
}

// Returns the first format whose name matches, or nullptr when none does, which the caller has to
// handle.
const ZorOutputFormat* ZorOutputFile::format(const std::list<ZorOutputFormat>& formats) const {
	for (const ZorOutputFormat& f : formats)
		if (f.m_name == m_outputFormatName)
			return &f;
	return nullptr;
}

const ZorOutputFormat& ZorOutputFile::fmt() const {
	if (m_format == nullptr)
		throw ARX::Exception("Output format not assigned yet!", "[ZorOutputFormat::fmt]");
	return *m_format;
}

std::size_t ZorOutputFile::entryCount() const {
	// For a FLUX format with 12 collected sides and no elements the result is 12; any other format
	// type counts elements.
	return fmt().m_type == ZorOutputFormat::FLUX ? m_sides.size() : m_elements.size();
}

std::vector<int> ZorOutputFile::entryNumbers() const {
	std::vector<int> numbers;
	if (fmt().m_type == ZorOutputFormat::FLUX)
		for (const ZorSide* s : m_sides)
			numbers.push_back(s->number);
	else
		for (const ZorElement* e : m_elements)
			numbers.push_back(e->number);
	return numbers;
}

const ZorOutputGrid& ZorOutputFile::grid() const {
	if (m_grid == nullptr)
		throw ARX::Exception("Output grid not assigned yet!", "[ZorOutputFormat::grid]");
	return *m_grid;
}

void ZorOutputFile::initLastOutputValues(unsigned int nElements, unsigned int nSides) {
	if (m_format == nullptr)
		throw ARX::Exception("Format pointer not initialized!", "[ZorOutputFile::initLastValueVector]");
	// For other format types the size stays as it was; only the values are reset to zero.
	if (m_format->m_type == ZorOutputFormat::FIELD)
		m_lastOutputValues.resize(nElements);
	else if (m_format->m_type == ZorOutputFormat::FLUX)
		m_lastOutputValues.resize(nSides);
	std::fill(m_lastOutputValues.begin(), m_lastOutputValues.end(), 0.0);
	m_lastOutputTime = 0;
}

void ZorOutputFile::assignRanges(const std::vector<ZorElement>& elements, const matrix<int>& cellToElement,
                                 const ZorAssignments& assignments) {
	const char* const FUNC_ID = "[ZorOutputFile::assignRanges]";
	try {
		for (const ZorSelection& selection : assignments.m_selections) {
			// Only output selections naming this file count. What is collected follows the bound
			// format's type, not the selection's type, so a FIELDOUTPUT selection still collects
			// sides under a FLUX format.
			if (selection.name != m_name ||
			    (selection.type != ZorSelection::FIELDOUTPUT && selection.type != ZorSelection::FLUXOUTPUT))
				continue;
			const std::size_t before = m_elements.size() + m_sides.size();
			const ARX::rectangle<int>& range = selection.range;
			// Bounds are inclusive, with columns outer and rows inner: left=2, right=3, top=0,
			// bottom=1 visits (2,0), (2,1), (3,0) and (3,1).
			for (int col = range.left; col <= range.right; ++col) {
				for (int row = range.top; row <= range.bottom; ++row) {
					// negative indices wrap and fail the matrix's range check
					const int index = cellToElement.at(static_cast<unsigned int>(col), static_cast<unsigned int>(row));
					// -1 marks a cell that has no element.
					if (index == -1)
						continue;
					const ZorElement& element = elements.at(static_cast<std::size_t>(index));
					if (fmt().m_type == ZorOutputFormat::FIELD) {
						m_elements.push_back(&element);
						continue;
					}
					const ZorSide* sides[4] = {element.sideLeft, element.sideRight, element.sideTop,
					                           element.sideBottom};
					const ZorSelection::location_t locations[4] = {ZorSelection::LEFT, ZorSelection::RIGHT,
					                                               ZorSelection::TOP, ZorSelection::BOTTOM};
					// A side is added when its bit is set in the selection's location and the
					// element has that side; a missing side is skipped without a warning.
					for (int i = 0; i < 4; ++i)
						if (selection.location.test(locations[i]) && sides[i] != nullptr)
							m_sides.push_back(sides[i]);
				}
			}
			// The comparison is against the counts from before this selection, so the warning
			// belongs to this selection even when earlier ones reached entries.
			if (m_elements.size() + m_sides.size() == before)
				selection.warnNothingReached("Output file", FUNC_ID);
		}
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, FUNC_ID, -1);
		// The detailed cause is reported first and then replaced by a general error. The lists
		// keep what was collected before the failure, and they stay unsorted because the sorting
		// below is skipped.
		throw ARX::Exception("Error while assigning outputs!", FUNC_ID);
	}
	sortUnique(m_elements);
	sortUnique(m_sides);
}

} // namespace ZORIVAN

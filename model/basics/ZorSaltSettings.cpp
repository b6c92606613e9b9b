/*
 * Reads and writes the SALT_SETTINGS subsection of [INIT]. clear sets the defaults, and read
 * parses keyword lines through read_keyword_block into the fields. write emits the fields back in
 * a fixed order. The database line is written only for a valid path and the species line only when
 * it is non-empty; the three flags and the resistance factor are written every time.
 */
#include "model/basics/ZorSaltSettings.h"

#include <cmath>
#include <locale>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/basics/ZorConstants.h"
#include "model/basics/ZorInit.h"

namespace ZORIVAN {

void ZorSaltSettings::clear() {
	m_saltDatabase.clear();
	m_saltSpeciesIDs.clear();
	m_useExtraSaltOutput = false;
	m_useDensity = true;
	m_flowResistanceFactor = 0;
	m_useOversaturation = false;
}

void ZorSaltSettings::read(const std::string& data) {
	const char* const FUNC_ID = "[ZorSaltSettings::read]";
	// A keyword absent from the block keeps its current value, so calling read after clear leaves
	// the defaults for anything missing; an unknown keyword is warned about and does not fail the
	// block.
	read_keyword_block(data, FUNC_ID, "Error reading salt specific solver data!",
	                   [&](const std::string& keyword, const std::string& value) {
		                   if (keyword == KW_SALT_DATABASE)
			                   m_saltDatabase = value;
		                   else if (keyword == KW_SALT_SPECIES_IDS)
			                   m_saltSpeciesIDs = value;
		                   else if (keyword == "USE_EXTRA_SALT_OUTPUT")
			                   m_useExtraSaltOutput = read_flag(keyword, value, FUNC_ID, "[SALT_SETTINGS]");
		                   else if (keyword == "USE_OVERSATURATION")
			                   m_useOversaturation = read_flag(keyword, value, FUNC_ID, "[SALT_SETTINGS]");
		                   else if (keyword == "USE_DENSITY")
			                   m_useDensity = read_flag(keyword, value, FUNC_ID, "[SALT_SETTINGS]");
		                   else if (keyword == "FLOW_RESISTANCE_FACTOR")
			                   // the leading number counts, whatever follows it
			                   m_flowResistanceFactor = read_leading_finite(keyword, value, FUNC_ID);
		                   else
			                   warn_unknown_keyword(keyword, FUNC_ID, "[SALT_SETTINGS]");
	                   }, false, "[SALT_SETTINGS]");
}

void ZorSaltSettings::write(std::ostream& out, unsigned int indent) const {
	try {
		const unsigned int keyIndent = indent + 2;
		// The header starts with a blank line, and key lines are indented two blanks deeper than
		// the header.
		out << '\n'
		    << std::string(indent, ' ') << '['
		    << KeywordList::Keyword("ZorInit::sections_t", ZorInit::SEC_SALT_SETTINGS) << "]\n";
		if (m_saltDatabase.isValid())
			write_keyword(out, keyIndent, KW_SALT_DATABASE) << m_saltDatabase.str() << '\n';
		if (!m_saltSpeciesIDs.empty())
			write_keyword(out, keyIndent, KW_SALT_SPECIES_IDS) << m_saltSpeciesIDs << '\n';
		write_keyword(out, keyIndent, "USE_EXTRA_SALT_OUTPUT") << yes_no(m_useExtraSaltOutput) << '\n';
		write_keyword(out, keyIndent, "USE_OVERSATURATION") << yes_no(m_useOversaturation) << '\n';
		write_keyword(out, keyIndent, "USE_DENSITY") << yes_no(m_useDensity) << '\n';
		write_keyword(out, keyIndent, "FLOW_RESISTANCE_FACTOR") << m_flowResistanceFactor << '\n';
		// std::endl closes the subsection with an empty line and flushes the stream.
		out << std::endl;
	}
	catch (std::exception& ex) {
		// Any std::exception while writing is reported as an error instead of propagating, so the
		// output stops at the line that failed.
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "[ZorSaltSettings::write]", -1);
	}
}

} // namespace ZORIVAN

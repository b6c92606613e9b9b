// Reading the identification of material files older than version 6. These
// used other keywords (matched by containment), other flag words and named
// database editions. They are only read; writing always gives the current form.

#include "mm/MM_MaterialIdentification.h"

#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "mm/MM_KeywordList.h"

namespace MM {

namespace {

// Location tag used both for the warnings below and for the exception readLinePreV6 throws on a
// line without a keyword.
const char* const LINE_LOCATION = "[MaterialIdentification::readLine]";

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Reports a recoverable problem under LINE_LOCATION and lets reading go on, whereas an exception
// from readLinePreV6 stops the whole block.
void warn(const std::string& text) { ARX::ARX_Message(text, ARX::MSG_WARNING, LINE_LOCATION, 2); }

} // namespace

// Splits the text at line breaks and reads the lines in order, so a keyword repeated later
// overwrites the earlier value. The hatching is derived only after the last line, because a
// CATEGORY or CLASSIFICATION line may come anywhere in the block.
void MaterialIdentification::readPreV6(const std::string& data) {
	std::vector<std::string> lines;
	std::istringstream in(data);
	std::string line;
	while (std::getline(in, line))
		lines.push_back(line);
	try {
		for (const std::string& l : lines)
			readLinePreV6(l);
	}
	catch (const ARX::Exception& ex) {
		// Any failure is rethrown with the complete input text attached, so the message shows the
		// whole block and not only the failing line.
		throw ARX::Exception(
		    ex,
		    ARX::FormatString("Error reading basic parameters from string:\n-----\n%1\n-----\n").arg(data),
		    "[Material::readASCIIPreV6Parameters]");
	}
	m_hatching = hatchingFromCategory(m_category);
}

// Same reading as the string overload, for lines already split; the text for the error message is
// built only when reading fails.
void MaterialIdentification::readPreV6(const std::vector<std::string>& lines) {
	try {
		for (const std::string& l : lines)
			readLinePreV6(l);
	}
	catch (const ARX::Exception& ex) {
		std::string data;
		for (const std::string& l : lines)
			data += l;
		throw ARX::Exception(
		    ex,
		    ARX::FormatString("Error reading basic parameters from string:\n-----\n%1\n-----\n").arg(data),
		    "[Material::readASCIIPreV6Parameters]");
	}
	m_hatching = hatchingFromCategory(m_category);
}

// Splits the line into keyword and value, then takes the first branch whose word is contained in
// the keyword. A keyword that matches no branch is ignored without a message.
void MaterialIdentification::readLinePreV6(const std::string& line) {
	std::string keyword, value;
	if (!ARX::extract_keyword(line, keyword, value))
		throw ARX::Exception(ARX::FormatString("Expected keyword, got '%1'!").arg(line), LINE_LOCATION);
	// Blanks, tabs and carriage returns are trimmed, so a value made only of whitespace counts as
	// empty and the line is skipped.
	ARX::trim(value, " \t\r");
	// an empty FLAGS line still means: no flags
	if (value.empty() && !contains(keyword, "FLAGS"))
		return;

	// The order matters: SAMPLINGDATE before DATE, any *NAME* is the name.
	if (contains(keyword, "UNIQUE_ID"))
		return;
	// Checked before every later branch, so a keyword such as PRODUCER_NAME also ends up as the
	// name, not as the producer.
	if (contains(keyword, "NAME"))
		m_name.setEncodedString(value);
	else if (contains(keyword, "COLOR") || contains(keyword, "COLOUR")) {
		try {
			// The color reader gets the whole line, not the trimmed value; if it rejects the
			// value, this only warns and reading continues.
			m_color.read(line);
		}
		catch (const ARX::Exception&) {
			warn(ARX::FormatString("Invalid parameter value '%1' for keyword '%2'!")
			         .arg(value)
			         .arg("COLOR")
			         .str());
		}
	}
	else if (contains(keyword, "PRODUCER"))
		m_producer.setEncodedString(value);
	else if (contains(keyword, "PRODUCT_ID"))
		m_productID.setEncodedString(value);
	else if (contains(keyword, "FLAGS"))
		setFlagsPreV6(value);
	else if (contains(keyword, "SAMPLINGDATE"))
		m_samplingDate = value;
	else if (contains(keyword, "SAMPLINGMETHOD"))
		warn("An unsigned int must be selected for sampling method! Please check the Zorivan 6 material "
		     "file format!");
	else if (contains(keyword, "SOURCE"))
		m_laboratory.setEncodedString(value);
	else if (contains(keyword, "INVESTIGATOR"))
		m_investigator = value;
	else if (contains(keyword, "MM_ID"))
		return;
	else if (contains(keyword, "CLASSIFICATION")) {
		// The number is used directly as a category ID; a value that is not an integer leaves the
		// category unchanged after the warning.
		warn("CLASSIFICATION is obsolete!");
		int n = 0;
		try {
			n = ARX::string2val<int>(value);
		}
		catch (const ARX::Exception&) {
			return;
		}
		m_category = MaterialCategory(static_cast<MaterialCategory::CategoryID>(n));
	}
	else if (contains(keyword, "CATEGORY"))
		m_category.set(value);
	else if (contains(keyword, "MASTERFORMAT1"))
		warn("MASTERFORMAT1 is obsolete!");
	else if (contains(keyword, "MASTERFORMAT2"))
		warn("MASTERFORMAT2N is obsolete!");
	else if (contains(keyword, "MASTERFORMAT3"))
		warn("MASTERFORMAT3 is obsolete!");
	else if (contains(keyword, "COMMENTS"))
		m_comments.setEncodedString(value);
	else if (contains(keyword, "DBTYPE")) {
		// edition names must match exactly; unknown names are dropped silently
		m_dbTypes.clear();
		std::vector<std::string> pieces;
		// Comma-separated edition names; each match adds its position in DB_EDITION_NAMES_PRE_V6
		// plus one, so the first edition becomes 1.
		ARX::explode(value, pieces, ',', false);
		for (const std::string& p : pieces)
			for (int i = 0; i < NUM_DB_EDITIONS; ++i)
				if (p == DB_EDITION_NAMES_PRE_V6[i]) {
					m_dbTypes.push_back(i + 1);
					break;
				}
	}
	else if (contains(keyword, "DATE"))
		// the old date field is not trusted: the data set is dated on import
		m_date = m_currentDate(std::string());
	else if (contains(keyword, "COUNTRY"))
		m_country = value;
	else if (contains(keyword, "DEPRICATED_STATE"))
		m_useInstead = ARX::string2val<int>(value);
}

// Rebuilds m_flags from scratch, so a later FLAGS line replaces an earlier one and an empty value
// clears every flag. Each whitespace-separated word is looked up in the older keyword list; an
// unknown word is reported as an error and skipped.
void MaterialIdentification::setFlagsPreV6(const std::string& flags) {
	const char* const loc = "[MaterialIdentification::setFlagsPreV6] ";
	// value of a word in the older list -> bit in FLAGS
	const std::uint32_t bits[] = {AIR, AIR_TIGHT, VAPOR_TIGHT, WATER_TIGHT, WOOD, WOOD_BASED};
	// Values 0 to 5 index bits, so a word with value 4 sets bits[4], WOOD; this value only warns,
	// and negative values or values above it are ignored.
	const int ONLY_HYGROSCOPIC = 6;
	m_flags = 0;
	std::vector<std::string> words;
	ARX::explode(flags, words, " \t\r\n");
	for (const std::string& w : words) {
		int v = 0;
		try {
			v = KeywordList::Enumeration("MaterialIdentification::FlagsPreV6", w);
		}
		catch (const ARX::Exception& ex) {
			ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, loc, 1);
			continue;
		}
		if (v == ONLY_HYGROSCOPIC)
			ARX::ARX_Message("Flag ONLY_HYGROSCOPIC is no longer supported! Skipping it now.",
			                 ARX::MSG_WARNING, loc, -1);
		else if (v >= 0 && v < ONLY_HYGROSCOPIC)
			m_flags |= bits[v];
	}
}

} // namespace MM

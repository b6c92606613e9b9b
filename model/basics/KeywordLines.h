#ifndef ZORIVAN_KeywordLinesH
#define ZORIVAN_KeywordLinesH

#include <bitset>
#include <cstddef>
#include <exception>
#include <iosfwd>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/StringUtils.h"
#include "model/basics/ZorConstants.h"

namespace ARX {
class Parameter;
class Unit;
}

namespace ZORIVAN {

// The conventions shared by the keyword blocks of the project file:
// "KEYWORD = value" lines, keywords padded to MAX_KW_LEN when written, and
// readers that report what went wrong and throw one summary of their own.

/// Splits a block line at its first '=' into keyword and value, both trimmed.
/// A line without '=' throws "Expected keyword, got '<line>'!", an empty value
/// "Missing value for keyword '<keyword>'!" (unless allowEmptyValue), both as
/// ARX::Exception at location.
void split_keyword_line(const std::string& line, std::string& keyword, std::string& value,
                        const char* location, bool allowEmptyValue = false);

/// Sends the exception's text as an error message at location and throws
/// ARX::Exception(summary, location), which does not keep the earlier entries.
[[noreturn]] void report_and_replace(const std::exception& ex, const char* location,
                                     const std::string& summary);

/// Warns (verbosity level 1) that keyword appears a second time in the block
/// named section: the later line wins, which a user rarely means.
void warn_repeated_keyword(const std::string& keyword, const char* location, const char* section);

/// Reads a block of keyword lines: each line is split (split_keyword_line)
/// and keyword and value are handed to readLine. Any std::exception raised
/// ends the block through report_and_replace; earlier lines keep their effect.
/// With a section name, a keyword given twice is warned about; blocks whose
/// keywords may repeat pass none.
template <typename F>
void read_keyword_block(const std::string& data, const char* location, const std::string& summary, F readLine,
                        bool allowEmptyValues = false, const char* section = nullptr) {
	try {
		std::vector<std::string> lines;
		ARX::explode(data, lines, '\n');
		std::vector<std::string> seen;
		for (const std::string& line : lines) {
			std::string keyword, value;
			split_keyword_line(line, keyword, value, location, allowEmptyValues);
			if (section != nullptr) {
				bool repeated = false;
				for (const std::string& s : seen)
					repeated = repeated || s == keyword;
				if (repeated)
					warn_repeated_keyword(keyword, location, section);
				else
					seen.push_back(keyword);
			}
			readLine(keyword, value);
		}
	}
	catch (std::exception& ex) {
		report_and_replace(ex, location, summary);
	}
}

/// Sends the cause's text as an error message at causeLocation and the
/// summary as one at location, then throws std::runtime_error(summary): for
/// the checks whose failures are runtime errors, so that the exception still
/// says what was reported last.
[[noreturn]] void report_and_fail(const std::exception& cause, const char* causeLocation,
                                  const std::string& summary, const char* location);

/// How cut_blocks() takes a line of a section.
enum class BlockLine { SKIP, HEADER, CONTENT };

/// Cuts a section text into blocks. Every line is cut at its first ';' and
/// handed to classify: a HEADER line starts a new, empty block, a CONTENT line
/// is appended to the current block with a '\n', a SKIP line is dropped. A
/// content line before the first header throws "Expected keyword, got
/// '<line>'!" as ARX::Exception at location.
template <typename F>
std::vector<std::string> cut_blocks(const std::string& text, const char* location, F classify) {
	std::vector<std::string> blocks;
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line)) {
		ARX::remove_comment(line);
		switch (classify(line)) {
			case BlockLine::SKIP: break;
			case BlockLine::HEADER: blocks.emplace_back(); break;
			case BlockLine::CONTENT:
				if (blocks.empty())
					throw ARX::Exception(ARX::FormatString(MSG_KEYWORD_EXPECTED).arg(ARX::printable_excerpt(line)),
					                     location);
				blocks.back() += line + "\n";
				break;
		}
	}
	return blocks;
}

/// "Invalid parameter value '<value>' for keyword '<keyword>'!" at location.
ARX::Exception invalid_parameter(const std::string& value, const std::string& keyword, const char* location);

/// The value of a keyword in a keyword category. An unknown keyword reports
/// the keyword list's text as an error at location and throws failure instead.
int enumeration_or_throw(const char* category, const std::string& keyword, const char* location,
                         const ARX::Exception& failure);

/// Reports reason as an error message at location and throws
/// invalid_parameter(value, keyword): for a value that reads but that physics
/// does not allow.
[[noreturn]] void refuse_value(const std::string& value, const std::string& keyword, const std::string& reason,
                               const char* location);

/// True when unit belongs to the group (the kind of quantity) of the unit
/// named unitOfKind; a unit of the same kind converts (h and d, C and K).
bool same_unit_kind(const ARX::Unit& unit, const char* unitOfKind);

/// The comment character of the project file: the reader cuts every line at
/// it, and a value of one number may end with a comment (NumberValue).
inline constexpr const char* PROJECT_COMMENT = ";";

/// Sets para from a value of a number and its unit (ARX::NumberValue: a
/// blank before the unit optional, a comment after it allowed) with the
/// keyword as its name. Throws invalid_parameter at location for a text that
/// does not read, has more than one unit after its number (a decimal comma
/// leaves ",7" before the unit), is not finite, or whose unit the table does
/// not hold or is of another kind than the unit named unitOfKind (null or
/// empty: any kind); for the last two the reason is reported first.
void read_parameter(ARX::Parameter& para, const std::string& keyword, const std::string& value,
                    const char* unitOfKind, const char* location);

/// A setting read as a plain number (ARX::NumberValue) that is finite, with
/// no unit or one of `units`, the units it is defined in separated by blanks
/// ("Deg", "- ---"), or a unit of their kind with the factor 1 to one of
/// them (g/dm3 for kg/m3); null: the setting takes no unit. Any other unit is
/// refused naming the units to write, NaN, infinity and text that does not
/// read with invalid_parameter at location.
double read_finite(const std::string& keyword, const std::string& value, const char* units,
                   const char* location);

/// The leading number of the value (ARX::string2val), the rest ignored, as
/// the blocks that read so take it; NaN and infinity are refused.
double read_leading_finite(const std::string& keyword, const std::string& value, const char* location);

/// A whole number read as read_finite reads it, written in digits with a
/// decimal point at most ("5", "5.0"; "1e6" is refused), from lowest to
/// highest: a fraction ("5.5") and a number beyond the range are refused
/// naming it.
double read_whole(const std::string& keyword, const std::string& value, const char* units, double lowest,
                  double highest, const char* location);

/// read_whole in the range of int.
int read_integer(const std::string& keyword, const std::string& value, const char* units,
                 const char* location);

/// Reads a parameter line: -1 when keyword is no keyword of the parameter
/// category, else its value p, with params[p] set from the line (see
/// read_parameter). The unit must be of the kind of unitOfKind when given,
/// else of the kind of the category's unit column where that names a unit
/// of the table (the dimensionless "-" accepts any).
int read_keyword_parameter(const char* category, const std::string& keyword, const std::string& value,
                           ARX::Parameter* params, const char* location, const char* unitOfKind = nullptr);

/// Reads a START_TIME or END_TIME line into start or end (a value that does
/// not read throws invalid_parameter at location); false for other keywords.
bool read_time_window(const std::string& keyword, const std::string& value, ARX::Parameter& start,
                      ARX::Parameter& end, const char* location);

/// Writes the lines of start and end, each only when it is set.
void write_time_window(std::ostream& out, unsigned int indent, const ARX::Parameter& start,
                       const ARX::Parameter& end);

/// Reads the value of a FLAGS line: hands the value of each blank-separated
/// flag keyword of the category to setFlag, in the line's order. An unknown
/// word throws invalid_parameter(value, KW_FLAGS) at location.
template <typename F>
void read_flag_words(const char* category, const std::string& value, const char* location, F setFlag) {
	std::istringstream words(value);
	std::string word;
	while (words >> word)
		setFlag(enumeration_or_throw(category, word, location, invalid_parameter(value, KW_FLAGS, location)));
}

/// Warns about a keyword the block does not know, naming the block's section
/// ("[GENERAL]"). Shown at the default verbosity (level 1): a misspelt
/// keyword otherwise leaves its default in place without a word.
void warn_unknown_keyword(const std::string& keyword, const char* location, const char* section);

/// Writes indent blanks, the keyword left-aligned in MAX_KW_LEN characters
/// (a longer keyword in full) and " = ". Leaves the stream's flags alone.
std::ostream& write_keyword(std::ostream& out, unsigned int indent, const std::string& keyword);

/// One keyword line: write_keyword, the value and a line break.
void write_keyword_line(std::ostream& out, unsigned int indent, const std::string& keyword,
                        const std::string& value);

/// The value of a FLAGS line: the keyword of every set flag of the category,
/// in index order, each followed by a blank.
std::string flag_keywords(const char* category, const bool* flags, std::size_t count);
template <std::size_t N>
std::string flag_keywords(const char* category, const std::bitset<N>& flags) {
	bool set[N];
	for (std::size_t i = 0; i < N; ++i)
		set[i] = flags.test(i);
	return flag_keywords(category, set, N);
}

/// Entry `value` of a table of XML names with `size` entries; a value outside
/// the table, or an entry without name (null), throws ARX::Exception with
/// message (%1 = value) at location.
std::string xml_table_name(const char* const* table, int size, int value, const char* message,
                           const char* location);

/// Writes indent blanks and the bracketed header of a block of the conditions
/// section: value headerType of "ZorConditions::conditionType_t".
void write_block_header(std::ostream& out, unsigned int indent, int headerType);

/// Writes one block of the conditions section: its header (write_block_header),
/// the lines that writeLines(block, indent + 2) puts on the block, and an
/// empty line. The block is assembled first, in the number format of out, so
/// that a record that cannot be written leaves nothing behind: a
/// std::exception becomes ARX::Exception(cause, failure, location).
template <typename F>
void write_condition_block(std::ostream& out, unsigned int indent, int headerType, const char* location,
                           const ARX::FormatString& failure, F writeLines) {
	std::ostringstream block;
	block.copyfmt(out);
	try {
		write_block_header(block, indent, headerType);
		writeLines(block, indent + 2);
		block << '\n';
	}
	catch (std::exception& ex) {
		throw ARX::Exception(ex, failure, location);
	}
	out << block.str() << std::flush;
}

/// A flag is set exactly by "yes" in any letter case; anything else clears it.
bool is_yes(const std::string& value);
/// A flag line's value (is_yes). A value that is neither "yes" nor "no" (any
/// letter case) is warned about at the default verbosity, naming keyword,
/// value and section: "true", "1" or a typo would otherwise switch the flag
/// off unseen.
bool read_flag(const std::string& keyword, const std::string& value, const char* location,
               const std::string& section);
/// The section a keyword line of a named block is in, for messages:
/// "[OUTPUT_FORMAT] 'name'", or the header alone while the name is unknown.
std::string named_block(const char* header, const std::string& name);
/// The text form of a flag.
const char* yes_no(bool flag);

} // namespace ZORIVAN

#endif // ZORIVAN_KeywordLinesH

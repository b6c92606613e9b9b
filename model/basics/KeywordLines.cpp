/*
 * Holds the helpers shared by the readers and writers of the project file's keyword blocks. A line
 * is split by split_keyword_line and its value then goes to a typed reader: read_parameter for
 * numbers with units checked against a unit kind, read_finite and read_whole for plain numbers
 * checked by check_plain_number, or read_leading_finite for the lenient leading-number form.
 * read_keyword_parameter first maps a keyword to its parameter slot. On failure the detailed
 * reason goes to ARX_Message as an error and a short exception is thrown, so the log keeps the
 * cause while the caller's summary travels on.
 */
#include "model/basics/KeywordLines.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/NumberValue.h"
#include "arx/Parameter.h"
#include "arx/Unit.h"
#include "arx/UnitList.h"
#include "model/basics/KeywordList.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

// The offending line is quoted through printable_excerpt; in the missing-value message the keyword
// is quoted as extracted.
void split_keyword_line(const std::string& line, std::string& keyword, std::string& value,
                        const char* location, bool allowEmptyValue) {
	if (!ARX::extract_keyword(line, keyword, value))
		throw ARX::Exception(ARX::FormatString(MSG_KEYWORD_EXPECTED).arg(ARX::printable_excerpt(line)), location);
	if (value.empty() && !allowEmptyValue)
		throw ARX::Exception(ARX::FormatString(MSG_MISSING_VALUE).arg(keyword), location);
}

void report_and_replace(const std::exception& ex, const char* location, const std::string& summary) {
	ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, location, -1);
	throw ARX::Exception(summary, location);
}

// The cause is logged before the summary, so the log reads from detail to summary.
void report_and_fail(const std::exception& cause, const char* causeLocation, const std::string& summary,
                     const char* location) {
	ARX::ARX_Message(cause.what(), ARX::MSG_ERROR, causeLocation, -1);
	ARX::ARX_Message(summary, ARX::MSG_ERROR, location, -1);
	throw std::runtime_error(summary);
}

ARX::Exception invalid_parameter(const std::string& value, const std::string& keyword, const char* location) {
	return ARX::Exception(
	    ARX::FormatString(MSG_INVALID_PARAMETER).arg(ARX::printable_excerpt(value)).arg(ARX::printable_excerpt(keyword)),
	    location);
}

void refuse_value(const std::string& value, const std::string& keyword, const std::string& reason,
                  const char* location) {
	ARX::ARX_Message(reason, ARX::MSG_ERROR, location, -1);
	throw invalid_parameter(value, keyword, location);
}

// Only the base ids are compared: "h" against "s" passes, "m" against "s" fails.
bool same_unit_kind(const ARX::Unit& unit, const char* unitOfKind) {
	return unit.base_id() == ARX::Unit(unitOfKind).base_id();
}

void read_parameter(ARX::Parameter& para, const std::string& keyword, const std::string& value,
                    const char* unitOfKind, const char* location) {
	// The text is parsed with ';' as its comment character, so "20 C ; note" reads as 20 with the
	// unit C.
	const ARX::NumberValue v = ARX::NumberValue::read(value, PROJECT_COMMENT);
	// The value is read into a local Parameter, so para stays unchanged unless every check below
	// passes.
	ARX::Parameter read;
	std::string reason;
	// setParameter fills reason only for a cause it can name; with an empty reason nothing is
	// logged and the plain invalid_parameter is thrown.
	if (!v.setParameter(read, keyword, reason)) {
		// a unit the table does not hold, as the ",7" that a decimal comma leaves
		if (!reason.empty())
			refuse_value(value, keyword, reason, location);
		throw invalid_parameter(value, keyword, location);
	}
	// a value of another kind would be taken in that kind's base unit: "1 m" as 1 s
	if (unitOfKind != nullptr && *unitOfKind != '\0' && !same_unit_kind(read.IO_unit, unitOfKind))
		refuse_value(value, keyword,
		             ARX::FormatString("Unit '%1' is not a unit of the kind of '%2'.")
		                 .arg(read.IO_unit.name())
		                 .arg(unitOfKind)
		                 .str(),
		             location);
	para = read;
}

namespace {

/// The units a plain setting takes, for messages: "Deg", "- or ---".
std::string unitList(const char* units) {
	// Extraction with >> splits at blanks: "kg/m3 g/dm3" becomes "kg/m3 or g/dm3", and an empty
	// list of units gives an empty string.
	std::istringstream in(units);
	std::string list;
	for (std::string unit; in >> unit;)
		list += (list.empty() ? "" : " or ") + unit;
	return list;
}

/// Checks a setting read as a plain number, in the unit it is defined in: a
/// value that reads (NumberValue) and is finite, with no unit or a unit of
/// `units` (see NumberValue::sameScale). A unit of the kind with another
/// factor is refused rather than converted: earlier versions took "0.5 rad"
/// as 0.5 degrees, and a project written so would change its results unseen.
/// `units` null: the setting takes no unit.
void check_plain_number(const ARX::NumberValue& v, const std::string& keyword, const std::string& value,
                        const char* units, const char* location) {
	// A unit is refused in two cases: a recognised unit where the setting takes none or whose
	// scale matches no allowed unit, such as "0.5 rad" for "Deg"; or an unknown unit starting with
	// a letter. An unknown unit such as ",7" is not refused here and fails below as
	// invalid_parameter instead.
	const bool unitRefused =
	    (v.status == ARX::NumberValue::READ && !v.unitName.empty() &&
	     (units == nullptr || !ARX::NumberValue::sameScale(v.unit, units))) ||
	    // a word that may be meant as a unit ("rad"), not the rest of a decimal comma
	    (v.status == ARX::NumberValue::UNKNOWN_UNIT && std::isalpha(static_cast<unsigned char>(v.unitName[0])));
	if (unitRefused)
		refuse_value(value, keyword,
		             units == nullptr
		                 ? ARX::FormatString("%1 is a plain number without unit, not one in '%2'.")
		                       .arg(keyword)
		                       .arg(v.unitName)
		                       .str()
		                 : ARX::FormatString("%1 is given in %2 or as a plain number, not in '%3'.")
		                       .arg(keyword)
		                       .arg(unitList(units))
		                       .arg(v.unitName)
		                       .str(),
		             location);
	// Reached only when no unit was refused: any other read status, NaN or infinity gets the
	// generic message.
	if (v.status != ARX::NumberValue::READ || !std::isfinite(v.number))
		throw invalid_parameter(value, keyword, location);
}

} // namespace

double read_finite(const std::string& keyword, const std::string& value, const char* units,
                   const char* location) {
	const ARX::NumberValue v = ARX::NumberValue::read(value, PROJECT_COMMENT);
	check_plain_number(v, keyword, value, units, location);
	return v.number;
}

double read_leading_finite(const std::string& keyword, const std::string& value, const char* location) {
	// string2val takes the leading number, so "20 C" gives 20; a text without a leading number
	// throws and is reported as invalid_parameter for this keyword.
	double number = 0;
	try {
		number = ARX::string2val<double>(value);
	}
	catch (ARX::Exception&) {
		throw invalid_parameter(value, keyword, location);
	}
	// A non-finite result is refused here rather than being stored.
	if (!std::isfinite(number))
		throw invalid_parameter(value, keyword, location);
	return number;
}

double read_whole(const std::string& keyword, const std::string& value, const char* units, double lowest,
                  double highest, const char* location) {
	const ARX::NumberValue v = ARX::NumberValue::read(value, PROJECT_COMMENT);
	check_plain_number(v, keyword, value, units, location);
	// a count is written in digits, with a decimal point at most ("5.0"):
	// "1e6" would have read as 1 before
	if (v.numberText.find_first_of("eE") != std::string::npos)
		throw invalid_parameter(value, keyword, location);
	// floor leaves only whole values unchanged: 5.0 passes, while 5.5 gives 5 and is refused.
	if (v.number != std::floor(v.number))
		refuse_value(value, keyword,
		             ARX::FormatString("%1 is a whole number, not %2.").arg(keyword).arg(v.numberText).str(),
		             location);
	// Both bounds are inclusive, and the message prints them without decimals.
	if (v.number < lowest || v.number > highest)
		refuse_value(value, keyword,
		             ARX::FormatString("%1 is a whole number from %2 to %3, not %4.")
		                 .arg(keyword)
		                 .arg(ARX::format_double(lowest, 0, std::ios_base::fixed, 0))
		                 .arg(ARX::format_double(highest, 0, std::ios_base::fixed, 0))
		                 .arg(v.numberText)
		                 .str(),
		             location);
	return v.number;
}

int read_integer(const std::string& keyword, const std::string& value, const char* units,
                 const char* location) {
	// The range check runs in double before the cast, so the cast only ever sees whole values
	// inside the range of int.
	return static_cast<int>(read_whole(keyword, value, units, std::numeric_limits<int>::min(),
	                                   std::numeric_limits<int>::max(), location));
}

int read_keyword_parameter(const char* category, const std::string& keyword, const std::string& value,
                           ARX::Parameter* params, const char* location, const char* unitOfKind) {
	// -1 tells the caller that the keyword belongs elsewhere; no message is sent.
	if (!KeywordList::KeywordExists(category, keyword))
		return -1;
	const int p = KeywordList::Enumeration(category, keyword);
	// An explicit unitOfKind takes precedence over the category's unit column.
	if (unitOfKind == nullptr) {
		// The unit column, where it names a unit of the table; "-" stands for
		// any dimensionless unit and checks nothing.
		const char* column = KeywordList::Unit(category, p);
		// The column counts only when the unit table knows it; "-" or an unknown name leaves
		// unitOfKind null, so read_parameter accepts any unit.
		if (column != nullptr && *column != '\0' && std::string(column) != "-" &&
		    ARX::UnitList::instance().retrieve(column) != nullptr)
			unitOfKind = column;
	}
	// params is indexed by p directly, so it must hold an entry for every value of the category.
	read_parameter(params[p], keyword, value, unitOfKind, location);
	return p;
}

bool read_time_window(const std::string& keyword, const std::string& value, ARX::Parameter& start,
                      ARX::Parameter& end, const char* location) {
	if (keyword != KW_START_TIME && keyword != KW_END_TIME)
		return false;
	// Both times must be of the kind of seconds: "2 h" converts, while "2 m" is refused.
	read_parameter(keyword == KW_START_TIME ? start : end, keyword, value, "s", location);
	return true;
}

void write_time_window(std::ostream& out, unsigned int indent, const ARX::Parameter& start,
                       const ARX::Parameter& end) {
	// An unset parameter has an empty name and writes no line, so a time that was never given
	// stays absent when the file is read again.
	if (!start.name.empty())
		start.write(out, indent, MAX_KW_LEN);
	if (!end.name.empty())
		end.write(out, indent, MAX_KW_LEN);
}

int enumeration_or_throw(const char* category, const std::string& keyword, const char* location,
                         const ARX::Exception& failure) {
	try {
		// The keyword list's own exception is logged and failure is thrown in its place, so the
		// caller decides what message propagates.
		return KeywordList::Enumeration(category, keyword);
	}
	catch (ARX::Exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, location, -1);
		throw failure;
	}
}

void warn_unknown_keyword(const std::string& keyword, const char* location, const char* section) {
	// The last argument, 1, is the verbosity level, which makes the warning show at the default
	// level.
	ARX::ARX_Message(ARX::FormatString(MSG_DEPRECATED_KEYWORD).arg(ARX::printable_excerpt(keyword)).str() +
	                     ARX::FormatString(MSG_IN_SECTION).arg(section).str(),
	                 ARX::MSG_WARNING, location, 1);
}

void warn_repeated_keyword(const std::string& keyword, const char* location, const char* section) {
	ARX::ARX_Message(ARX::FormatString(MSG_REPEATED_KEYWORD).arg(keyword).str() +
	                     ARX::FormatString(MSG_IN_SECTION).arg(section).str(),
	                 ARX::MSG_WARNING, location, 1);
}

std::ostream& write_keyword(std::ostream& out, unsigned int indent, const std::string& keyword) {
	out << std::string(indent, ' ') << keyword;
	if (keyword.size() < static_cast<std::size_t>(MAX_KW_LEN))
		out << std::string(MAX_KW_LEN - keyword.size(), ' ');
	return out << " = ";
}

void write_keyword_line(std::ostream& out, unsigned int indent, const std::string& keyword,
                        const std::string& value) {
	write_keyword(out, indent, keyword) << value << '\n';
}

// Each keyword is followed by a blank, the last one included; with no flag set the result is an
// empty string.
std::string flag_keywords(const char* category, const bool* flags, std::size_t count) {
	std::string words;
	for (std::size_t i = 0; i < count; ++i)
		if (flags[i])
			words += std::string(KeywordList::Keyword(category, static_cast<int>(i))) + " ";
	return words;
}

std::string xml_table_name(const char* const* table, int size, int value, const char* message,
                           const char* location) {
	// Negative values, values at or past size, and null entries are all refused with the caller's
	// message.
	if (value < 0 || value >= size || table[value] == nullptr)
		throw ARX::Exception(ARX::FormatString(message).arg(value), location);
	return table[value];
}

void write_block_header(std::ostream& out, unsigned int indent, int headerType) {
	// The header is always taken from the condition-type category, so headerType must be one of
	// its values.
	out << std::string(indent, ' ') << '['
	    << KeywordList::Keyword("ZorConditions::conditionType_t", headerType) << "]\n";
}

bool is_yes(const std::string& value) { return ARX::string_nocase_compare(value, "yes"); }

bool read_flag(const std::string& keyword, const std::string& value, const char* location,
               const std::string& section) {
	const bool yes = is_yes(value);
	// The result is already fixed by is_yes and this check only warns, so "true" still gives
	// false.
	if (!yes && !ARX::string_nocase_compare(value, "no"))
		ARX::ARX_Message(ARX::FormatString(MSG_NOT_A_FLAG).arg(keyword).arg(ARX::printable_excerpt(value)).str() +
		                     ARX::FormatString(MSG_IN_SECTION).arg(section).str(),
		                 ARX::MSG_WARNING, location, 1);
	return yes;
}

std::string named_block(const char* header, const std::string& name) {
	// An empty name gives the header alone; otherwise the name follows in single quotes, as in
	// "[X] 'a'".
	return name.empty() ? std::string(header) : std::string(header) + " '" + name + "'";
}

const char* yes_no(bool flag) { return flag ? "yes" : "no"; }

} // namespace ZORIVAN

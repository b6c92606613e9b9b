/*
 * Reads a keyword's one-number value and turns it into a Parameter. read takes the missing-number
 * text literally or lets a classic-locale stream read the number, then judges the words before the
 * comment to set status, unit and word count; setParameter converts only a READ result with a
 * unit.
 */
#include "arx/NumberValue.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <vector>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/Parameter.h"
#include "arx/StringUtils.h"
#include "arx/UnitData.h"
#include "arx/UnitList.h"

namespace ARX {

namespace {

const char* const BLANKS = " \t\r\n";

/// The whitespace-separated words of text.
std::vector<std::string> wordsOf(const std::string& text) {
	std::istringstream in(text);
	std::vector<std::string> words;
	for (std::string word; in >> word;)
		words.push_back(word);
	return words;
}

/// text up to its first comment character.
std::string beforeComment(const std::string& text, const std::string& commentChars) {
	return commentChars.empty() ? text : text.substr(0, text.find_first_of(commentChars));
}

} // namespace

NumberValue NumberValue::read(const std::string& text, const std::string& commentChars) {
	NumberValue v;
	const std::size_t start = text.find_first_not_of(BLANKS);
	std::size_t end = std::string::npos; // first character after the number
	if (start != std::string::npos && text.compare(start, std::string(NAN_STRING).size(), NAN_STRING) == 0) {
		// the missing number holds a '#', which would otherwise start a comment
		v.number = std::numeric_limits<double>::quiet_NaN();
		end = start + std::string(NAN_STRING).size();
	}
	else if (start != std::string::npos) {
		std::istringstream in(text.substr(start));
		in.imbue(std::locale::classic());
		double number = 0;
		if (in >> number) {
			v.number = number;
			// Once eof is set tellg gives -1, hence the branch; otherwise it is an offset into the
			// substring: "  180d" has start 2 and tellg 3, so end is 5.
			end = in.eof() ? text.size() : start + static_cast<std::size_t>(in.tellg());
		}
	}
	if (end == std::string::npos) {
		// Without a number the status stays NO_NUMBER and words counts every word before the
		// comment.
		v.words = static_cast<unsigned int>(wordsOf(beforeComment(text, commentChars)).size());
		return v;
	}
	v.numberText = text.substr(start, end - start);
	const std::vector<std::string> after = wordsOf(beforeComment(text.substr(end), commentChars));
	// "180d" is glued and counts as one word, "180 d" as two; a comment character right after the
	// number leaves after empty and glued false.
	v.glued = end < text.size() && std::string(BLANKS).find(text[end]) == std::string::npos && !after.empty();
	v.words = static_cast<unsigned int>(after.size()) + (v.glued ? 0u : 1u);
	v.status = READ;
	if (after.empty())
		return v;
	v.unitName = after.front();
	try {
		v.unit = Unit(v.unitName);
	}
	catch (Exception& ex) {
		v.status = UNKNOWN_UNIT;
		v.unitError = ex.what();
		return v;
	}
	if (after.size() > 1) {
		v.status = MORE_WORDS;
		// With further words the unit is reset, so unit holds a table unit only for READ, while
		// unitName keeps the first word.
		v.unit = Unit();
	}
	return v;
}

bool NumberValue::setParameter(Parameter& para, const std::string& name, std::string& reason) const {
	reason.clear();
	if (status == UNKNOWN_UNIT)
		reason = unitError;
	// UNKNOWN_UNIT still returns false, but with the table's message; a number without a unit
	// fails with reason empty.
	if (status != READ || unitName.empty())
		return false;
	Parameter read;
	if (!read.set(name, number, unit, &reason))
		return false;
	// a value beyond the range of numbers (1e308 a in seconds) is no value
	if (!std::isfinite(read.value))
		return false;
	para = read;
	return true;
}

bool NumberValue::sameScale(const Unit& unit, const std::string& units) {
	for (const std::string& name : wordsOf(units)) {
		const Unit defined(name);
		if (unit.base_id() != defined.base_id())
			continue;
		double factor = 0;
		unsigned int kind = 0;
		unit.relate_to(defined, factor, kind);
		// Units of another base are skipped; kind OP_NONE or a multiplication by exactly 1 counts
		// as the same scale.
		if (kind == UnitData::OP_NONE || (kind == UnitData::OP_MULTIPLY && factor == 1))
			return true;
	}
	return false;
}

} // namespace ARX

#ifndef ARX_NumberValueH
#define ARX_NumberValueH

#include <string>

#include "arx/Unit.h"

namespace ARX {

class Parameter;

/// The value of a keyword that gives one number, read as users write it:
/// the number (as stream input reads it: "5", "5.0", "1e-05"), then a unit
/// name of the unit table with or without a blank ("180 d", "180d"), then
/// nothing or a comment begun by one of the comment characters of the file
/// ("0.6 W/mK ; measured"). Anything else after the number (a decimal comma,
/// words that are no unit) does not read: the stream would drop it unseen.
/// Every reader of such a value reads it here and decides for itself which
/// units its keyword takes; texts, names and lists are not read here, so a
/// comment character inside them stays text.
struct NumberValue {
	/// How the text read.
	enum status_t {
		READ,         ///< a number, a unit of the table or none, nothing else
		NO_NUMBER,    ///< the text does not start with a number
		UNKNOWN_UNIT, ///< the word after the number is no unit of the table
		MORE_WORDS    ///< more than a unit follows the number
	};

	/// Reads text; commentChars may be empty (a format without comments).
	static NumberValue read(const std::string& text, const std::string& commentChars);

	/// Sets para to name, number and unit (the number converted into the
	/// base unit). False, with the reason in reason where there is one, when
	/// the value did not read, gave no unit or is not finite in the base unit;
	/// para then stays as it was.
	bool setParameter(Parameter& para, const std::string& name, std::string& reason) const;

	/// True when the unit is one of `units` (names separated by blanks) or
	/// of the kind of one of them with the factor 1 to it (g/dm3 for kg/m3,
	/// "1" for ---), so that the number means what it would mean in that unit.
	static bool sameScale(const Unit& unit, const std::string& units);

	status_t status = NO_NUMBER;
	/// The number as written: "180" of "180d", "1.#QNAN" for the missing number.
	std::string numberText;
	/// Its value; NaN for "1.#QNAN".
	double number = 0;
	/// The word after the number, empty when there is none.
	std::string unitName;
	/// True when unitName follows the number without a blank ("180d").
	bool glued = false;
	/// The unit named by unitName (READ with a unitName only; else "undefined").
	Unit unit;
	/// For UNKNOWN_UNIT: the unit table's own text ("Unit 'x' not found.").
	std::string unitError;
	/// The whitespace-separated words of the value before its comment.
	unsigned int words = 0;
};

} // namespace ARX

#endif // ARX_NumberValueH

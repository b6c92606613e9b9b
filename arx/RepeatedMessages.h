#ifndef ARX_RepeatedMessagesH
#define ARX_RepeatedMessagesH

#include <cstdint>
#include <string>

#include "arx/FormatString.h"
#include "arx/MessageHandler.h"

namespace ARX {

/// Messages that a run can raise at every integrator step or right-hand-side
/// evaluation (an inverse retention curve that does not converge, a clipped
/// moisture content, the integrator's warnings). Each text is given the first
/// SHOWN times in a run and only counted after that; the counts are reported
/// once when the run ends. A run that grinds on a bad state would otherwise
/// write its log full of one line at the pace of the evaluations.
///
/// Texts are told apart by their template, before its placeholders are
/// filled. Only the first occurrence of a text allocates (its entry); later
/// ones compare, count and return, so a suppressed message costs the hot path
/// no heap and no string building. Process-wide, single-threaded.
class RepeatedMessages {
public:
	/// Occurrences of one text given in a run; the later ones are counted.
	static const unsigned int SHOWN = 10;
	/// Distinct texts counted in a run; further texts are always given.
	static const unsigned int MAX_TEXTS = 256;

	/// Counts one occurrence of the message with this template text (its
	/// placeholders unfilled); true for the first SHOWN in the run, when the
	/// caller is to give it. Type, location and level of the text's first
	/// occurrence are those of its count report.
	static bool admit(const char* templateText, msg_type_t type, const char* location, int verbosityLevel);

	/// As admit, for a text filled already (the integrator's, an exception's):
	/// each number in it stands for a placeholder, so texts that differ in
	/// their numbers only are one text.
	static bool admitFilled(const char* text, msg_type_t type, const char* location, int verbosityLevel);

	/// Gives a filled text (see admitFilled), followed by `suffix`, unless
	/// its template has been given SHOWN times.
	static void giveFilled(const char* text, msg_type_t type, const char* location, int verbosityLevel,
	                       const char* suffix = "") {
		if (admitFilled(text, type, location, verbosityLevel))
			ARX_Message(std::string(text) + suffix, type, location, verbosityLevel);
	}

	/// Gives a message of fixed text unless it has been given SHOWN times.
	static void give(const char* text, msg_type_t type, const char* location, int verbosityLevel) {
		if (admit(text, type, location, verbosityLevel))
			ARX_Message(text, type, location, verbosityLevel);
	}

	/// Gives the message of a template unless it has been given SHOWN times;
	/// `fill` adds the arguments to the FormatString it is handed and is
	/// called only when the message is given.
	template <typename Fill>
	static void give(const char* templateText, msg_type_t type, const char* location, int verbosityLevel,
	                 Fill fill) {
		if (admit(templateText, type, location, verbosityLevel)) {
			FormatString text(templateText);
			fill(text);
			ARX_Message(text, type, location, verbosityLevel);
		}
	}

	/// Occurrences of a template text (or of the template of a filled text)
	/// in this run; 0 for one never raised.
	static std::uint64_t count(const char* templateText);

	/// Forgets every text and count: a run starts.
	static void reset();

	/// Reports each text raised more than SHOWN times with the number of its
	/// occurrences not shown, as a warning at the text's own level and
	/// location, then forgets them all: the counts are reported once.
	static void report();

	/// The template of a filled text: its numbers replaced by "%1", "%2", ...
	/// in order, at most `size` - 1 characters, into `out`.
	static void templateOf(const char* text, char* out, unsigned int size);
};

} // namespace ARX

#endif // ARX_RepeatedMessagesH

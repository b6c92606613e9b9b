#ifndef ARX_TextAlgorithmsH
#define ARX_TextAlgorithmsH

#include <string>
#include <vector>

namespace ARX {

/// The text, or, when it is longer than maximum + 3 characters, its start and
/// end joined by "..." so that exactly `maximum` characters remain
/// ('abcd...xyz' for the alphabet and 10). A maximum below 3 cuts the text
/// to the maximum.
std::string shorten_string(const std::string& str, unsigned int maximum);

/// Edit distance (insertions, deletions, substitutions, and swaps of two
/// adjacent characters that do not start either text), by bytes, with case.
unsigned int levenshtein_distance(const std::string& a, const std::string& b);

/// Smallest edit distance between the shorter text and any equally long
/// window of the longer one: how well one text occurs inside the other.
unsigned int levenshtein_distance_min(const std::string& a, const std::string& b);

/// A text of `length` random characters from the character classes of
/// isInCharType (1 to 15); NUL characters for other classes. Uses the C
/// library's generator, seeded once from the clock; not for concurrent use.
std::string random_string(unsigned long length, unsigned int classes);

/// Splits a message that starts with a bracketed location, '[Solver::run]  text',
/// into the location prefix (with the blanks behind it) and the body wrapped
/// at `width`; with `repeatPrefix` every line but an empty last one starts
/// with the prefix and two blanks.
void parse_msg_string(const std::string& msg, std::string& prefix, std::vector<std::string>& lines, int width,
                      bool repeatPrefix);

} // namespace ARX

#endif // ARX_TextAlgorithmsH

#ifndef TESTS_WordsH
#define TESTS_WordsH

#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

/// The whitespace-separated words of text, in order.
inline std::vector<std::string> words(const std::string& text) {
	std::istringstream in(text);
	std::vector<std::string> result;
	std::string w;
	while (in >> w)
		result.push_back(w);
	return result;
}

} // namespace testing_support

#endif // TESTS_WordsH

/*
 * Text helpers: shortening a string around an ellipsis, an edit distance that also counts adjacent
 * swaps, the best match of a short text over windows of a longer one, random strings from
 * character classes, and splitting a bracketed prefix from a wrapped message body. The functions
 * stand alone except that levenshtein_distance_min calls levenshtein_distance once per window, and
 * random_string uses a file-level flag to seed the C generator on its first call with a non-zero
 * length and class.
 */
#include "arx/TextAlgorithms.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "arx/StringUtils.h"

namespace ARX {

std::string shorten_string(const std::string& str, unsigned int maximum) {
	// in 64 bits, so that a maximum near the top of the range does not wrap
	if (str.size() <= static_cast<std::uint64_t>(maximum) + 3)
		return str;
	if (maximum < 3)
		return str.substr(0, maximum);
	// Example: the 12-character 'abcdefghijkl' with maximum 6 keeps 3 characters, 2 in front and 1
	// behind, giving 'ab...l'.
	const std::size_t kept = maximum - 3;
	const std::size_t head = (kept + 1) / 2; // the odd character goes to the front
	const std::size_t tail = kept / 2;
	return str.substr(0, head) + "..." + str.substr(str.size() - tail);
}

unsigned int levenshtein_distance(const std::string& a, const std::string& b) {
	const std::size_t m = a.size();
	const std::size_t n = b.size();
	if (m == 0)
		return static_cast<unsigned int>(n);
	if (n == 0)
		return static_cast<unsigned int>(m);
	// The whole table is kept, not just two rows, because the swap step reads row i - 2.
	std::vector<unsigned int> d((m + 1) * (n + 1));
	auto at = [&](std::size_t i, std::size_t j) -> unsigned int& { return d[i * (n + 1) + j]; };
	for (std::size_t i = 0; i <= m; ++i)
		at(i, 0) = static_cast<unsigned int>(i);
	for (std::size_t j = 0; j <= n; ++j)
		at(0, j) = static_cast<unsigned int>(j);
	for (std::size_t i = 1; i <= m; ++i) {
		for (std::size_t j = 1; j <= n; ++j) {
			unsigned int cost = (a[i - 1] == b[j - 1]) ? 0 : 1;
			unsigned int v = std::min({at(i, j - 1) + 1, at(i - 1, j - 1) + cost, at(i - 1, j) + 1});
			// a swap is only recognised from the third character of both texts on
			if (i > 2 && j > 2) {
				// Example: for 'xab' and 'xba' at i = j = 3 this is d[1][1] = 0 plus one, with no
				// penalty for either crossed pair, so 1 instead of two substitutions.
				unsigned int swap =
				    at(i - 2, j - 2) + 1 + (a[i - 2] != b[j - 1] ? 1 : 0) + (b[j - 2] != a[i - 1] ? 1 : 0);
				v = std::min(v, swap);
			}
			at(i, j) = v;
		}
	}
	return at(m, n);
}

unsigned int levenshtein_distance_min(const std::string& a, const std::string& b) {
	// On equal lengths a counts as the shorter text, and the loop stops early once a window
	// matches exactly.
	const std::string& shorter = (b.size() < a.size()) ? b : a;
	const std::string& longer = (b.size() < a.size()) ? a : b;
	unsigned int best = levenshtein_distance(shorter, longer.substr(0, shorter.size()));
	for (std::size_t pos = 1; pos + shorter.size() <= longer.size() && best > 0; ++pos)
		best = std::min(best, levenshtein_distance(shorter, longer.substr(pos, shorter.size())));
	return best;
}

namespace {
/// Cleared by the first call of random_string that needs the generator.
bool randomNotSeeded = true;
} // namespace

std::string random_string(unsigned long length, unsigned int classes) {
	std::string str;
	if (length == 0 || classes == 0)
		return str;
	if (randomNotSeeded) {
		std::srand(static_cast<unsigned int>(std::time(nullptr)));
		randomNotSeeded = false;
	}
	for (unsigned long i = 0; i < length; ++i) {
		char c = '\0';
		if (classes >= 1 && classes <= 15) {
			// characters 33 ('!') to 122 ('z'); drawn until one is of the wanted classes
			do
				c = static_cast<char>(std::rand() % 90 + 33);
			while (!isInCharType(c, classes));
		}
		str += c;
	}
	return str;
}

void parse_msg_string(const std::string& msg, std::string& prefix, std::vector<std::string>& lines, int width,
                      bool repeatPrefix) {
	prefix.clear();
	std::string body;
	// A prefix is only split off when the message starts with '[' and has a ']' followed by some
	// non-blank text; otherwise the whole message is the body.
	if (!msg.empty() && msg[0] == '[') {
		std::size_t close = msg.find(']');
		if (close != std::string::npos) {
			std::size_t text = msg.find_first_not_of(" \t", close + 1);
			if (text != std::string::npos) {
				prefix = msg.substr(0, text);
				body = msg.substr(text);
			}
		}
	}
	int wrapWidth = width;
	if (prefix.empty())
		body = msg;
	else {
		const int len = static_cast<int>(prefix.size());
		// Example: width 80 and a 15-character prefix wrap at max(63, 35) = 63; the second term
		// keeps a minimum width for long prefixes or narrow widths.
		wrapWidth = std::max(width - len - 2, len + 20);
	}
	break_string(body, lines, wrapWidth);
	if (repeatPrefix && !prefix.empty()) {
		for (std::size_t i = 0; i < lines.size(); ++i) {
			if (i + 1 == lines.size() && lines[i].empty())
				break;
			lines[i] = prefix + "  " + lines[i];
		}
	}
}

} // namespace ARX

#include "arx/RepeatedMessages.h"

#include <cctype>
#include <string>
#include <vector>

namespace ARX {

namespace {

struct Entry {
	std::string text; ///< the template, the key
	msg_type_t type;
	std::string location;
	int verbosityLevel;
	std::uint64_t count;
};

std::vector<Entry>& entries() {
	static std::vector<Entry> list;
	return list;
}

Entry* find(const char* templateText) {
	for (Entry& e : entries())
		if (e.text == templateText)
			return &e;
	return nullptr;
}

/// Longest template of a filled text taken as its key; longer texts are told
/// apart by their beginning.
const unsigned int FILLED_KEY_SIZE = 512;

bool isDigit(char c) {
	return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

/// True when a number starts at p: a digit, or a sign or point before one.
/// A digit inside a word ("log10", "x2") is part of the word.
bool numberStarts(const char* p, char previous) {
	if (std::isalnum(static_cast<unsigned char>(previous)) || previous == '_' || previous == '.')
		return false;
	const char* q = p;
	if (*q == '-' || *q == '+')
		++q;
	if (*q == '.')
		++q;
	return isDigit(*q);
}

/// The end of the number that starts at p.
const char* numberEnd(const char* p) {
	if (*p == '-' || *p == '+')
		++p;
	while (isDigit(*p))
		++p;
	if (*p == '.') {
		++p;
		while (isDigit(*p))
			++p;
	}
	if (*p == 'e' || *p == 'E') {
		const char* q = p + 1;
		if (*q == '-' || *q == '+')
			++q;
		if (isDigit(*q)) {
			p = q;
			while (isDigit(*p))
				++p;
		}
	}
	return p;
}

} // namespace

bool RepeatedMessages::admit(const char* templateText, msg_type_t type, const char* location,
                             int verbosityLevel) {
	if (Entry* e = find(templateText))
		return ++e->count <= SHOWN;
	std::vector<Entry>& list = entries();
	if (list.size() < MAX_TEXTS)
		list.push_back(Entry{templateText, type, location != nullptr ? location : "", verbosityLevel, 1});
	return true;
}

bool RepeatedMessages::admitFilled(const char* text, msg_type_t type, const char* location,
                                   int verbosityLevel) {
	char key[FILLED_KEY_SIZE];
	templateOf(text, key, FILLED_KEY_SIZE);
	return admit(key, type, location, verbosityLevel);
}

std::uint64_t RepeatedMessages::count(const char* templateText) {
	const Entry* e = find(templateText);
	return e != nullptr ? e->count : 0;
}

void RepeatedMessages::reset() {
	entries().clear();
}

void RepeatedMessages::report() {
	// taken out first: a report line is no repeated message
	std::vector<Entry> list;
	list.swap(entries());
	for (const Entry& e : list) {
		if (e.count <= SHOWN)
			continue;
		std::string text = e.text;
		while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
			text.pop_back();
		const char* kind = e.type == MSG_WARNING ? "Warning" : e.type == MSG_ERROR ? "Error" : "Message";
		ARX_Message(FormatString("%1 '%2' repeated %3 more times (not shown).")
		                .arg(kind)
		                .arg(text)
		                .arg(std::to_string(e.count - SHOWN)),
		            MSG_WARNING, e.location.empty() ? nullptr : e.location.c_str(), e.verbosityLevel);
	}
}

void RepeatedMessages::templateOf(const char* text, char* out, unsigned int size) {
	if (size == 0)
		return;
	unsigned int n = 0;
	unsigned int placeholder = 0;
	char previous = ' ';
	const char* p = text;
	while (*p != '\0' && n + 1 < size) {
		if (numberStarts(p, previous)) {
			// "%" and the placeholder's number, written without a string
			char digits[12];
			unsigned int d = 0;
			for (unsigned int k = ++placeholder; k > 0; k /= 10)
				digits[d++] = static_cast<char>('0' + k % 10);
			if (n + 1 + d + 1 > size)
				break;
			out[n++] = '%';
			while (d > 0)
				out[n++] = digits[--d];
			p = numberEnd(p);
			previous = '0';
		}
		else {
			previous = *p;
			out[n++] = *p++;
		}
	}
	out[n] = '\0';
}

} // namespace ARX

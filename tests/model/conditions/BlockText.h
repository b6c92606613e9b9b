#ifndef TESTS_MODEL_BlockTextH
#define TESTS_MODEL_BlockTextH

#include <sstream>
#include <string>

namespace testing_support {

// Round trips of the keyword blocks of a project file (conditions, initial
// conditions): read an object from its block text, write it back.

/// A T read from the block text.
template <typename T> T readBlock(const std::string& block) {
	T c;
	c.read(block);
	return c;
}

/// The block text that c writes at the given indent.
template <typename T> std::string written(const T& c, unsigned int indent = 0) {
	std::ostringstream out;
	c.write(out, indent);
	return out.str();
}

/// The block text without its header line and closing empty line.
inline std::string body(const std::string& block) {
	std::string b = block.substr(block.find('\n') + 1);
	return b.substr(0, b.size() - 2);
}

} // namespace testing_support

#endif // TESTS_MODEL_BlockTextH

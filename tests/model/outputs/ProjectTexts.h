#ifndef TESTS_MODEL_ProjectTextsH
#define TESTS_MODEL_ProjectTextsH

#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

/// The content of a hand-written project section text under tests/data/projects.
inline std::string projectText(const std::string& name) {
	std::ifstream in(std::string(ZORIVAN_TEST_DATA_DIR) + "/projects/" + name);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

} // namespace testing_support

#endif // TESTS_MODEL_ProjectTextsH

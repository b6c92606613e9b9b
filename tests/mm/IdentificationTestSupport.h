#ifndef TESTS_MM_IdentificationTestSupportH
#define TESTS_MM_IdentificationTestSupportH

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mm/MM_MaterialIdentification.h"

namespace identification_test {

/// The short date the fixed clock gives for DATE.
const char* const SHORT_DATE = "13.12.26";
/// The long date the fixed clock gives for the older format's DATE line.
const char* const LONG_DATE = "Sun, 13 Dec 2026 10:30:00 +0100";

inline std::string fixedDate(const std::string& format) {
	if (format.empty())
		return LONG_DATE;
	return format == "%d.%m.%y" ? SHORT_DATE : "unexpected format " + format;
}

/// Makes the identification's clock give fixed dates while it lives.
class FixedClock {
public:
	FixedClock() : m_previous(MM::MaterialIdentification::m_currentDate) {
		MM::MaterialIdentification::m_currentDate = &fixedDate;
	}
	~FixedClock() { MM::MaterialIdentification::m_currentDate = m_previous; }
	FixedClock(const FixedClock&) = delete;
	FixedClock& operator=(const FixedClock&) = delete;

private:
	MM::MaterialIdentification::DateFunction m_previous;
};

/// Lines of a file under tests/data/materials.
inline std::vector<std::string> fixtureLines(const std::string& name) {
	std::ifstream in(std::string(ZORIVAN_TEST_DATA_DIR) + "/materials/" + name);
	std::vector<std::string> lines;
	std::string line;
	while (std::getline(in, line))
		lines.push_back(line);
	return lines;
}

/// Whole text of a file under tests/data/materials.
inline std::string fixtureText(const std::string& name) {
	std::ifstream in(std::string(ZORIVAN_TEST_DATA_DIR) + "/materials/" + name);
	std::ostringstream s;
	s << in.rdbuf();
	return s.str();
}

} // namespace identification_test

#endif // TESTS_MM_IdentificationTestSupportH

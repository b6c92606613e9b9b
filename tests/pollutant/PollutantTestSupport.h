#ifndef TESTS_POLLUTANT_PollutantTestSupportH
#define TESTS_POLLUTANT_PollutantTestSupportH

#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "arx/Path.h"

namespace pollutant_test {

/// A database file under tests/data/pollutant.
inline ARX::Path fixture(const std::string& name) {
	return ARX::Path(std::string(ZORIVAN_TEST_DATA_DIR) + "/pollutant/" + name);
}

/// The bytes of a file.
inline std::string fileBytes(const ARX::Path& path) {
	std::ifstream in(path.str(), std::ios::binary);
	std::ostringstream s;
	s << in.rdbuf();
	return s.str();
}

/// The text of the standard runtime error that f throws; a test failure
/// when it throws none.
inline std::string runtimeError(const std::function<void()>& f) {
	try {
		f();
	}
	catch (std::runtime_error& ex) {
		return ex.what();
	}
	ADD_FAILURE() << "no std::runtime_error thrown";
	return std::string();
}

/// Collects what is written to the standard error stream while it lives.
class CaptureStderr {
public:
	CaptureStderr() : m_previous(std::cerr.rdbuf(m_text.rdbuf())) {}
	~CaptureStderr() { std::cerr.rdbuf(m_previous); }
	CaptureStderr(const CaptureStderr&) = delete;
	CaptureStderr& operator=(const CaptureStderr&) = delete;

	std::string text() const { return m_text.str(); }

private:
	std::ostringstream m_text;
	std::streambuf* m_previous;
};

} // namespace pollutant_test

#endif // TESTS_POLLUTANT_PollutantTestSupportH

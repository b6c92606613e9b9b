#ifndef TESTS_ThrownH
#define TESTS_ThrownH

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arx/Exception.h"

namespace testing_support {

/// Runs f and returns the ARX::Exception it throws; records a test failure
/// (and returns an empty exception) when it throws none.
template <typename F>
ARX::Exception thrown(F f) {
	try {
		f();
	}
	catch (ARX::Exception& ex) {
		return ex;
	}
	ADD_FAILURE() << "no ARX::Exception thrown";
	return ARX::Exception();
}

/// The messages of an exception's entries, oldest first.
inline std::vector<std::string> stack(const ARX::Exception& ex) {
	std::vector<std::string> texts;
	for (const auto& e : ex.entries())
		texts.push_back(e.what);
	return texts;
}

} // namespace testing_support

#endif // TESTS_ThrownH

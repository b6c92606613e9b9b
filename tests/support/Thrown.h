#ifndef TESTS_ThrownH
#define TESTS_ThrownH

#include <gtest/gtest.h>

#include <cstddef>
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

/// Runs f and checks that it throws an ARX::Exception whose newest entry has
/// exactly this text and location; with entries > 0, also that the exception
/// has that many entries.
template <typename F>
void expectThrow(F f, const std::string& what, const std::string& location, std::size_t entries = 0) {
	try {
		f();
		ADD_FAILURE() << "no exception, expected: " << what;
	}
	catch (const ARX::Exception& ex) {
		EXPECT_EQ(std::string(ex.what()), what);
		EXPECT_EQ(ex.location(), location);
		if (entries > 0) {
			EXPECT_EQ(ex.entries().size(), entries);
		}
	}
}

/// expectThrow for an exception that has this one entry only.
template <typename F>
void expectSingleThrow(F f, const std::string& what, const std::string& location) {
	expectThrow(f, what, location, 1);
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

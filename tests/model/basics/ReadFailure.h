#ifndef TESTS_MODEL_ReadFailureH
#define TESTS_MODEL_ReadFailureH

#include <string>
#include <vector>

#include "arx/Exception.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

namespace testing_support {

/// What a failing read leaves behind: the error messages it reported, in
/// order, and the exception it threw.
struct ReadFailure {
	std::vector<std::string> errors;
	std::vector<std::string> errorLocations;
	ARX::Exception exception;
};

template <typename F> ReadFailure readFailure(F f) {
	CaptureMessages messages;
	ReadFailure failure;
	failure.exception = thrown(f);
	for (const CapturedMessage& m : messages.ofType(ARX::MSG_ERROR)) {
		failure.errors.push_back(m.text);
		failure.errorLocations.push_back(m.location);
	}
	return failure;
}

} // namespace testing_support

#endif // TESTS_MODEL_ReadFailureH

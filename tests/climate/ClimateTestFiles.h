/*
 * Helpers for the climate tests that read a whole file into a string and build paths to the
 * climate folder of the test data directory, with TempDir aliased for scratch files.
 */
#ifndef TESTS_ClimateTestFilesH
#define TESTS_ClimateTestFilesH

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempDir.h"

namespace climate_test {

using TempDir = testing_support::TempDir;

/// The whole content of a file.
inline std::string readFile(const std::string& path) {
	// Binary mode keeps the bytes, line endings included, exactly as stored.
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string dataFile(const std::string& name) {
	return std::string(ZORIVAN_TEST_DATA_DIR) + "/climate/" + name;
}

} // namespace climate_test

#endif // TESTS_ClimateTestFilesH

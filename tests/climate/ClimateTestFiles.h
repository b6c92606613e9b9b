#ifndef TESTS_ClimateTestFilesH
#define TESTS_ClimateTestFilesH

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace climate_test {

/// A directory of its own for the running test (tests run in parallel
/// processes); removed with everything in it when the object goes.
class TempDir {
public:
	TempDir() {
		const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
		std::string name = std::string("zorivan_climate_") + info->test_suite_name() + "_" + info->name() +
						   "_" + std::to_string(::getpid());
		for (char& c : name)
			if (c == '/')
				c = '_';
		m_dir = std::filesystem::temp_directory_path() / name;
		std::filesystem::remove_all(m_dir);
		std::filesystem::create_directories(m_dir);
	}
	~TempDir() {
		std::error_code ec;
		std::filesystem::remove_all(m_dir, ec);
	}
	TempDir(const TempDir&) = delete;
	TempDir& operator=(const TempDir&) = delete;

	/// Path of a file in the directory.
	std::string path(const std::string& name) const { return (m_dir / name).string(); }

	/// Writes the text byte for byte into a file of the directory; returns its path.
	std::string write(const std::string& name, const std::string& text) const {
		std::string p = path(name);
		std::ofstream out(p, std::ios::binary);
		out << text;
		return p;
	}

private:
	std::filesystem::path m_dir;
};

/// The whole content of a file.
inline std::string readFile(const std::string& path) {
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string dataFile(const std::string& name) {
	return std::string(ZORIVAN_TEST_DATA_DIR) + "/climate/" + name;
}

} // namespace climate_test

#endif // TESTS_ClimateTestFilesH

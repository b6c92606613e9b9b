#ifndef TESTS_TempDirH
#define TESTS_TempDirH

#include <cstdlib>
#include <fstream>
#include <string>

#include "arx/Path.h"

namespace testing_support {

/// A fresh directory of its own under /tmp (tests run in parallel
/// processes), removed with everything in it when the object goes.
class TempDir {
public:
	TempDir() {
		char pattern[] = "/tmp/zorivan_test_XXXXXX";
		const char* made = mkdtemp(pattern);
		m_path = ARX::Path(made ? made : "");
	}
	~TempDir() {
		if (m_path.isValid())
			ARX::Path::remove(m_path);
	}
	TempDir(const TempDir&) = delete;
	TempDir& operator=(const TempDir&) = delete;

	const ARX::Path& path() const { return m_path; }
	ARX::Path operator/(const std::string& name) const { return m_path / name; }
	/// Path of a file in the directory, as text.
	std::string path(const std::string& name) const { return (m_path / name).str(); }

	/// Writes the bytes into a file of the directory; returns its path.
	std::string write(const std::string& name, const std::string& bytes) const {
		std::string p = path(name);
		std::ofstream out(p, std::ios::binary);
		out << bytes;
		return p;
	}

private:
	ARX::Path m_path;
};

} // namespace testing_support

#endif // TESTS_TempDirH

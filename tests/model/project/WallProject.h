#ifndef TESTS_MODEL_WallProjectH
#define TESTS_MODEL_WallProjectH

#include <fstream>
#include <sstream>
#include <string>

#include "arx/Path.h"
#include "tests/support/TempDir.h"

namespace testing_support {

/// The hand-written project folder: wall.prj with materials/ and climate/.
inline ARX::Path projectFixtureDir() { return ARX::Path(std::string(ZORIVAN_TEST_DATA_DIR) + "/projects"); }

/// A copy of the project folder in a temporary directory, so that tests may
/// write projects beside wall.prj.
class WallProjectCopy {
public:
	WallProjectCopy() { ARX::Path::copy(projectFixtureDir(), m_dir.path()); }

	const ARX::Path& dir() const { return m_dir.path(); }
	/// Path of a file of the copy.
	ARX::Path operator/(const std::string& name) const { return m_dir.path() / name; }
	ARX::Path wall() const { return m_dir.path() / "wall.prj"; }
	const TempDir& tempDir() const { return m_dir; }

private:
	TempDir m_dir;
};

/// The bytes of a file.
inline std::string fileBytes(const ARX::Path& path) {
	std::ifstream in(path.str(), std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

} // namespace testing_support

#endif // TESTS_MODEL_WallProjectH

#ifndef TESTS_MM_MaterialTestSupportH
#define TESTS_MM_MaterialTestSupportH

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Path.h"
#include "tests/support/TempDir.h"

namespace material_test {

/// The hand-written material files under tests/data/materials.
/// Identification and base parameters of a plaster, in the current form
/// without header; tests append the function sections they need.
const char* const PLASTER = R"([IDENTIFICATION]
  NAME                     = en:Test plaster
  DATE                     = 01.02.24
  COLOUR                   = #ff808080
[STORAGE_BASE_PARAMETERS]
  RHO                      = 1500 kg/m3
  CE                       = 900 J/kgK
  THETA_POR                = 0.3 m3/m3
  THETA_EFF                = 0.25 m3/m3
[TRANSPORT_BASE_PARAMETERS]
  LAMBDA                   = 0.5 W/mK
  MEW                      = 10 -
  KG                       = 1e-08 s
)";

const char* const FIXTURES[] = {
    "solid_brick_1001.m6",     "mineral_wool_1002.m6", "concrete_1003.m6",
    "vapour_retarder_1004.m6", "air_layer_1005.m6",    "lime_plaster_1006.mat",
};

inline ARX::Path fixture(const std::string& name) {
	return ARX::Path(std::string(ZORIVAN_TEST_DATA_DIR) + "/materials/" + name);
}

using TempDir = testing_support::TempDir;

/// The bytes of a file.
inline std::string fileBytes(const ARX::Path& path) {
	std::ifstream in(path.str(), std::ios::binary);
	std::ostringstream s;
	s << in.rdbuf();
	return s.str();
}

inline void writeBytes(const ARX::Path& path, const std::string& bytes) {
	std::ofstream out(path.str(), std::ios::binary);
	out << bytes;
}

} // namespace material_test

#endif // TESTS_MM_MaterialTestSupportH

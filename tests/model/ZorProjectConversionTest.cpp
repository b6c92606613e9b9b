/*
 * Tests converting a version-5 corner project. The fixture copies the version-5 folder into a
 * temporary directory, reads `corner_v5.prj` from there, prints the read warnings and placeholder
 * values, and clears the captured messages. `convert` runs `Z5toZ6Conversion` in that folder, with
 * `materials` and `climate_data` as relative paths. The accessors let tests look up materials,
 * selections, boundary names and progress texts. The `Read` test asserts nothing beyond a
 * successful `SetUp` and prints each material's name, file, reference state and id.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "WallProject.h"
#include "mm/MM_Material.h"
#include "model/ZorProject.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using testing_support::CaptureMessages;
using testing_support::TempDir;
using testing_support::thrown;
using namespace ZORIVAN;

namespace {

const char* const LOCATION = "[Project::Z5toZ6Conversion]";

/// The version-5 corner project, copied into a temporary folder (the
/// converted project's folder) and read.
class CornerConversion : public ::testing::Test {
protected:
	void SetUp() override {
		ARX::Path::copy(testing_support::projectFixtureDir() / "version5", dir.path());
		std::string error;
		// Reading must return 0. On failure, the captured error texts are shown.
		ASSERT_EQ(project.read(dir.path() / "corner_v5.prj", error), 0) << capture.joined(ARX::MSG_ERROR);
		std::cout << capture.joined(ARX::MSG_WARNING) << "\n";
		for (auto& kv : project.m_placeholders.placeholderMap()) std::cout << kv.first << " = " << kv.second.str() << "\n";
		// Cleared so that a test sees only the messages of its own steps.
		capture.clear();
	}

	void convert(bool copyLocalFiles, bool ignoreMissingMaterials = false) {
		project.Z5toZ6Conversion(dir.path(), copyLocalFiles, ARX::Path("materials"), ARX::Path("climate_data"),
		                         ignoreMissingMaterials);
	}

	const MaterialDescription& material(unsigned int i) const { return project.m_materials.m_materials.at(i); }
	const ZorSelection& selection(unsigned int i) const {
		// Selections are reached by walking `i` steps from the start, so index `i` means the
		// `i`-th element in the container's iteration order.
		return *std::next(project.m_assignments.m_selections.begin(), i);
	}
	std::vector<std::string> boundaryNames() const {
		std::vector<std::string> names;
		for (const ZorBoundaryCond& bc : project.m_conditions.m_boundaryConds)
			names.push_back(bc.m_name);
		return names;
	}
	/// Progress texts of the conversion's own location.
	std::vector<std::string> progressTexts(const std::string& location) const {
		std::vector<std::string> texts;
		// Keeps only progress messages whose location equals the given one.
		for (const auto& m : capture.ofType(ARX::MSG_PROGRESS))
			if (m.location == location)
				texts.push_back(m.text);
		return texts;
	}

	TempDir dir;
	CaptureMessages capture;
	ZorProject project;
};

} // namespace

TEST_F(CornerConversion, Read) {
	for (const auto& m : project.m_materials.m_materials)
		std::cout << m.name() << " | " << m.filename().str() << " | " << m.referenceState() << " | " << m.material().m_id << "\n";
}

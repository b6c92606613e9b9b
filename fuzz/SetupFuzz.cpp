// The calculation set-up on arbitrary project files: what reads is turned
// into the solver's element and side model and prepared for the start
// (climate data read, material functions checked). The materials and
// climate files of the test projects lie beside the input, so a project that
// names them reaches the set-up. Both steps document ARX::Exception only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/Path.h"
#include "fuzz/FuzzSupport.h"
#include "model/basics/MaterialDescription.h"
#include "model/basics/ZorElement.h"
#include "model/basics/ZorSide.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/conditions/ZorContactCond.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/conditions/ZorInitialCond.h"
#include "model/conditions/ZorWallData.h"
#include "model/outputs/ZorOutputFile.h"
#include "model/outputs/ZorOutputFormat.h"
#include "model/outputs/ZorOutputGrid.h"
#include "model/project/ZorProject.h"
#include "model/project/zorivan_solver_setup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	fuzz_support::silenceMessages();
	ARX::Path::copy(ARX::Path(std::string(ZORIVAN_TEST_DATA_DIR) + "/projects"), ARX::Path(fuzz_support::workDir()));
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
	const std::string path = fuzz_support::writeInput("fuzz.prj", data, size);
	ZORIVAN::ZorProject project;
	std::string error;
	if (project.read(ARX::Path(path), error) != 0)
		return 0;
	// The set-up creates the output folder: never where the input says.
	project.m_outputs.m_outputFolder = ARX::Path(fuzz_support::workDir() + "/results");

	std::vector<ZORIVAN::MaterialDescription> materials;
	std::vector<ZORIVAN::ZorWallData> wallData;
	std::vector<ZORIVAN::ZorClimateCond> climateConds;
	std::vector<ZORIVAN::ZorBoundaryCond> boundaryConds;
	std::vector<ZORIVAN::ZorInitialCond> initialConds;
	std::vector<ZORIVAN::ZorFieldCond> fieldConds;
	std::vector<ZORIVAN::ZorContactCond> contactConds;
	std::vector<ZORIVAN::ZorOutputFormat> outputFormats;
	std::vector<ZORIVAN::ZorOutputFile> outputFiles;
	std::vector<ZORIVAN::ZorOutputGrid> outputGrids;
	std::vector<ZORIVAN::ZorElement> elements;
	std::vector<ZORIVAN::ZorSide> sides;
	std::vector<std::vector<double>> contactTable;
	unsigned int bandWidth = 0;
	ARX::Path outputFolder;
	try {
		project.setup_calculation(materials, wallData, climateConds, boundaryConds, initialConds, fieldConds,
								  contactConds, outputFormats, outputFiles, outputGrids, elements, sides,
								  contactTable, bandWidth, outputFolder);
		ZORIVAN::prepare_calculation(project.m_init.m_balanceEquationSet, materials, climateConds,
									 project.m_placeholders);
	}
	catch (ARX::Exception&) {
	}
	return 0;
}

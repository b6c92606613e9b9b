// Writes the seed corpus of the restart file harness into the folder given
// as its argument (scripts/make-fuzz-corpus.sh). It links the harness
// itself: its initialisation runs the harness's wall for 15 h and leaves the
// run's files in the harness's folder, so every seed fits the harness's own
// setting. Seeds of the wall (first byte from 128):
//   - the run's own restart file, continued as it is and lengthened;
//   - the restart file of the same wall run for 10 h beside the 15 h rows,
//     as a run killed after 10 h leaves it, so that the continuation cuts
//     the rows after an earlier output time;
//   - edits that the time-mean checks refuse (a time mean after the restart
//     time, between output times, repeated, with a negative count).
// Seeds of the row of three elements with a heat pipe (first byte below
// 128): files that the solver's own writer wrote for each balance
// combination, with the freeze-thaw state, the heat pipe's limit flags, the
// air model's state, and time means that the reader refuses.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "arx/FileUtils.h"
#include "arx/Parameter.h"
#include "fuzz/FuzzSupport.h"
#include "model/project/ZorProject.h"
#include "tests/solver/SolverTestModel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***);

namespace {

std::string outputFolder;
unsigned int seedCount = 0;

void writeSeed(const std::string& name, std::uint8_t first, const std::string& bytes) {
	std::ofstream out(outputFolder + "/" + name, std::ios_base::binary | std::ios_base::trunc);
	out << static_cast<char>(first) << bytes;
	if (!out) {
		std::cerr << "cannot write the seed " << name << "\n";
		std::exit(1);
	}
	++seedCount;
}

std::vector<std::string> linesOf(const std::string& text) {
	std::vector<std::string> lines;
	std::istringstream in(text);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line + "\n");
	return lines;
}

/// The index (from 0) of the first line that begins with `start`.
std::size_t lineIndex(const std::vector<std::string>& lines, const std::string& start) {
	for (std::size_t k = 0; k < lines.size(); ++k)
		if (lines[k].compare(0, start.size(), start) == 0)
			return k;
	std::cerr << "no line begins with '" << start << "'\n";
	std::exit(1);
}

/// The restart file without the lines naming the model and project: those
/// hold the paths of this process's folder, which the harness's differ from;
/// without them the file continues after a warning.
std::string withoutModelLines(const std::string& text) {
	static const char* const MODEL[] = {"MODEL_GEOMETRY", "CELL_WIDTHS_", "MATERIAL",       "ELEMENT_MATERIALS",
	                                    "BALANCE_EQUATIONS", "START_TIME", "PROJECT_FILE", "RESULT_FOLDER"};
	std::string kept;
	for (const std::string& line : linesOf(text)) {
		bool model = false;
		for (const char* keyword : MODEL)
			model = model || line.compare(0, std::string(keyword).size(), keyword) == 0;
		if (!model)
			kept += line;
	}
	return kept;
}

/// An edit of the run's file in the harness's form: the second byte the line,
/// then the bytes put in before it (or in its place).
std::string edit(std::size_t line, const std::string& bytes) { return static_cast<char>(line) + bytes; }

void wallSeeds() {
	const std::string dir = fuzz_support::workDir();
	const std::string results = dir + "/wall.results";
	const std::string fifteen = ARX::file2String(ARX::Path(results + "/restart.txt"));

	// the same wall run for 10 h, in the same folder (after the harness's
	// initialisation nothing there is needed any more)
	const std::string project = dir + "/wall.prj";
	std::string text = ARX::file2String(ARX::Path(project));
	const std::string duration = "    DURATION = 2 d\n";
	const std::size_t at = text.find(duration);
	if (at == std::string::npos) {
		std::cerr << "the harness's wall has no DURATION of 2 d\n";
		std::exit(1);
	}
	text.replace(at, duration.size(), "    DURATION = 10 h\n");
	std::ofstream(project, std::ios_base::trunc) << text;
	{
		ZORIVAN::ZorProject p;
		std::string error;
		if (p.read(ARX::Path(project), error) != 0) {
			std::cerr << "cannot read the 10 h wall: " << error << "\n";
			std::exit(1);
		}
		ZORIVAN::Project = &p;
		ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver s;
		if (!s.init(p)) {
			std::cerr << "the 10 h wall does not start\n";
			std::exit(1);
		}
		s.run();
		ZORIVAN::Project = nullptr;
	}
	const std::string ten = withoutModelLines(ARX::file2String(ARX::Path(results + "/restart.txt")));

	const unsigned char WALL = 128, LENGTHENED = 1, WHOLE = 2, REPLACE = 4;
	writeSeed("wall-end-lengthened", WALL | WHOLE | LENGTHENED, fifteen);
	writeSeed("wall-end-same-duration", WALL | WHOLE, fifteen);
	writeSeed("wall-end-without-model-lines", WALL | WHOLE | LENGTHENED, withoutModelLines(fifteen));
	writeSeed("wall-killed-after-10h-lengthened", WALL | WHOLE | LENGTHENED, ten);
	writeSeed("wall-killed-after-10h", WALL | WHOLE, ten);

	const std::vector<std::string> lines = linesOf(fifteen);
	const std::size_t mean = lineIndex(lines, "TIME_MEAN ");
	const std::size_t result = lineIndex(lines, "RESULT_FILE ");
	std::string meanLine = lines[mean];
	const std::size_t count = meanLine.find(' ', 10); // after "TIME_MEAN t"
	writeSeed("wall-mean-after-restart-time", WALL | LENGTHENED | REPLACE, edit(0, "36000.000\n"));
	writeSeed("wall-mean-between-output-times", WALL | LENGTHENED | REPLACE,
	          edit(mean, "TIME_MEAN 52200" + meanLine.substr(count)));
	writeSeed("wall-mean-repeated", WALL | LENGTHENED, edit(mean, meanLine));
	writeSeed("wall-mean-negative-count", WALL | LENGTHENED | REPLACE,
	          edit(mean, meanLine.substr(0, count) + " -1" + meanLine.substr(meanLine.find(' ', count + 1))));
	writeSeed("wall-result-file-repeated", WALL | LENGTHENED, edit(result, lines[result]));
	writeSeed("wall-time-between-output-times", WALL | LENGTHENED | REPLACE, edit(0, "55800.500\n"));
}

/// The row of the harness's first setting, written by the solver's writer
/// at 3600 s with the first three elements' densities of the 15 h wall.
std::string rowFile(unsigned long balanceEquations, bool upperOff, const std::vector<double>& energy,
                    const std::vector<double>& moisture) {
	ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver s;
	solver_test::buildRow(s, {solver_test::BRICK}, {0, 0, 0}, balanceEquations);
	s.m_defaultTemperature = ARX::Parameter("DEFAULT_TEMPERATURE", 288.15, "K");
	s.m_defaultRelHum = ARX::Parameter("DEFAULT_RELHUM", 60, "%");
	const std::string folder = fuzz_support::workDir() + "/row";
	::mkdir(folder.c_str(), 0755);
	s.m_outputDir = ARX::Path(folder);
	s.m_tEnd = 1e7;
	ZORIVAN::ZorBoundaryCond pipe;
	pipe.m_type = ZORIVAN::ZorBoundaryCond::HEATCOND;
	pipe.m_kind = ZORIVAN::ZorBoundaryCond::HEATPIPE;
	pipe.m_name = "Pipe in wall";
	pipe.m_hpUpperOff = upperOff;
	pipe.m_hpLowerOff = false;
	s.m_boundaryConditions.push_back(pipe);
	s.m_energyDensity = energy;
	s.m_moistureDensity = moisture;
	if (balanceEquations & 4) {
		// one element frozen, one thawed twice
		s.m_freezeThaw[0].cycles = 2;
		s.m_freezeThaw[1].frozen = true;
		s.m_freezeThaw[1].cycles = 1;
		s.m_freezeThaw[1].iceVolumeRatio = 0.05;
		ZORIVAN::FreezeThaw::m_tLastUpdate = 3540;
	}
	if (balanceEquations & 8) {
		s.m_pGas = {101335, 101330, 101325};
		s.m_nextAirModelUpdate = 4500;
		s.m_nextExternalModelUpdate = -1;
	}
	::unlink((folder + "/restart.txt").c_str());
	s.writeRestartFile(3600);
	return ARX::file2String(ARX::Path(folder + "/restart.txt"));
}

void rowSeeds(const std::string& wallRestart) {
	// the densities of the wall's first three elements
	const std::vector<std::string> lines = linesOf(wallRestart);
	std::vector<double> energy, moisture;
	std::istringstream u(lines.at(1)), m(lines.at(2));
	for (double v = 0; energy.size() < 3 && u >> v;)
		energy.push_back(v);
	for (double v = 0; moisture.size() < 3 && m >> v;)
		moisture.push_back(v);
	if (energy.size() != 3 || moisture.size() != 3) {
		std::cerr << "the wall's restart file holds fewer than three elements\n";
		std::exit(1);
	}
	// first byte modulo 6: heat, moisture, both, both with ice, both with
	// air flow, heat with pollutant
	const unsigned long BALANCE[] = {1, 2, 3, 7, 11, 33};
	const char* const NAMES[] = {"heat", "moisture", "heat-moisture", "ice", "air", "pollutant"};
	for (unsigned char k = 0; k < 6; ++k)
		writeSeed(std::string("row-") + NAMES[k], k, rowFile(BALANCE[k], k == 2, energy, moisture));
	const std::string both = rowFile(3, true, energy, moisture);
	const std::string mean = "TIME_MEAN 1800 2 0.5 1e-20 sun daily.out\n";
	writeSeed("row-mean-kept", 2, both + mean);
	writeSeed("row-mean-after-restart-time", 2, both + "TIME_MEAN 7200 2 0.5 1e-20 sun daily.out\n");
	writeSeed("row-mean-three-times", 2,
	          both + mean + "TIME_MEAN 3600 2 0.5 1e-20 sun daily.out\nTIME_MEAN 0 2 0 0 sun daily.out\n");
	writeSeed("row-mean-count-beyond", 2, both + "TIME_MEAN 1800 99999999999999999999 0.5 sun daily.out\n");
	writeSeed("row-heat-pipe-unknown", 2, both + "HEAT_PIPE_OFF 1 1 Pipe elsewhere\n");
}

} // namespace

int main(int argc, char** argv) {
	if (argc != 2) {
		std::cerr << "usage: " << argv[0] << " <seed folder>\n";
		return 1;
	}
	outputFolder = argv[1];
	LLVMFuzzerInitialize(&argc, &argv);
	const std::string fifteen =
	    ARX::file2String(ARX::Path(fuzz_support::workDir() + "/wall.results/restart.txt"));
	wallSeeds();
	rowSeeds(fifteen);
	std::cout << seedCount << " seeds written to " << outputFolder << "\n";
	return 0;
}

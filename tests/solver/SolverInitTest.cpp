/*
 * Tests ZorivanCvodeSolver::init on small invented wall projects: ProjectText builds the project
 * text from a few settings, Project writes it into a temporary folder and reads it, and each test
 * hands the read project to a fresh solver and checks its sizes, integrator, output histories or
 * error messages. Messages are gathered with CaptureMessages so that progress steps and error
 * texts can be compared. expectInitFailure checks that a failed init reports its cause as the
 * error just before the closing INIT_FAILED line.
 */
#include "solver/ZorivanCvodeSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "arx/FileUtils.h"
#include "arx/Path.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/project/ZorProject.h"
#include "solver/CvodeIntegrator.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"

using ZORIVAN_SOLVER_LIB::CvodeIntegrator;
using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;
using testing_support::CaptureMessages;
using testing_support::TempDir;

namespace {

// Each generated project takes its materials from below this folder, so every test needs the build
// to define ZORIVAN_TEST_DATA_DIR.
const std::string DATA_DIR = ZORIVAN_TEST_DATA_DIR;
// The last error of every failed init; expectInitFailure and the failure tests compare against it.
const char* const INIT_FAILED = "Error during initialization of solver!";

/// An invented brick construction of cols x rows cells of 5 cm, outdoor air
/// on the left, with a temperature field file and a heat flux file.
struct ProjectText {
	// Cells in x and y, each 0.05 m wide; every cell gets the material, so the element count is
	// cols × rows (4 × 1 = 4 by default).
	unsigned int cols = 4;
	unsigned int rows = 1;
	// Two balance equations give two states per element (m_nEq 2).
	std::string balanceEquations = "ENERGY MOISTURE";
	std::string relTol = "1e-05";
	std::string generalExtra;
	std::string solverExtra;
	std::string fieldTimeType = "NONE";
	// The TYPE value followed by its own key line, so that a FLUX type can bring its FLUX_TYPE
	// line in the same string.
	std::string fieldType = "FIELD\n      FIELD_TYPE = TEMPER";
	// Written both in [MATERIALS] and in the material assignment, so the two always match.
	std::string materialName = "Clay brick";

	// Assignment ranges are inclusive cell indices derived from cols and rows: cols 4, rows 1
	// gives RANGE = 0 0 3 0 for the whole grid and 0 0 0 0 for the left column.
	std::string text() const {
		std::ostringstream t;
		t << "[DIRECTORIES]\n  MATERIALS = " << DATA_DIR << "/projects/materials\n\n"
		  << "[PROJECT_INFO]\n  FILE_VERSION = 5.9.6\n\n"
		  << "[INIT]\n  [GENERAL]\n    BALANCE_EQUATIONS = " << balanceEquations << "\n    DURATION = 1 d\n"
		  << generalExtra << "  [SOLVER_SETTINGS]\n    [CVODE_SOLVER_SETTINGS]\n      INITIAL_DT = 0.1 s\n"
		  << "      MAX_DT = 30 min\n      REL_TOL = " << relTol << "\n      ABS_TOL_ENERGY = 1\n"
		  << "      ABS_TOL_MOISTURE = 1e-06\n      ABS_TOL_POLLUTANT = 1e-10\n" << solverExtra << "\n"
		  << "[MATERIALS]\n  [MATERIAL]\n    EXTERNAL = $(MATERIALS_DIR)/brick_12.m6\n    NAME = " << materialName
		  << "\n\n"
		  << "[CONDITIONS]\n  [CLIMATE_CONDITIONS]\n"
		  << "    [CLIMATE_COND]\n      TYPE = TEMPER\n      NAME = Outdoor air\n      KIND = CONSTANT\n"
		  << "      CONSTVALUE = 5 C\n"
		  << "  [BOUNDARY_CONDITIONS]\n"
		  << "    [BOUND_COND]\n      TYPE = HEATCOND\n      NAME = Outside\n      KIND = EXCHANGE\n"
		  << "      EXCOEFF = 25 W/m2K\n      TEMPER = Outdoor air\n"
		  << "  [INITIAL_CONDITIONS]\n"
		  << "    [INIT_COND]\n      NAME = Warm\n      TYPE = TEMPER\n      VALUE = 15 C\n"
		  << "    [INIT_COND]\n      NAME = Damp\n      TYPE = RELHUM\n      VALUE = 70 %\n\n"
		  << "[DISCRETISATION]\n  GEOMETRY = PLANE2D\n  X_STEPS =";
		// One 0.05 m step per column: cols 3 writes "X_STEPS = 0.05 0.05 0.05 m".
		for (unsigned int i = 0; i < cols; ++i)
			t << " 0.05";
		t << " m\n  Y_STEPS =";
		for (unsigned int i = 0; i < rows; ++i)
			t << " 0.05";
		// The boundary condition and the heat flux output both sit on the LEFT sides of column 0,
		// over every row.
		t << " m\n  Z_STEPS = 1 m\n\n"
		  << "[OUTPUTS]\n  [GENERAL]\n    OUTPUT_FOLDER = $(PROJECT_DIR)/results\n  [GRIDS]\n"
		  << "    [OUTPUT_GRID]\n      NAME = hourly\n      INTERVAL = 0 d 1 h\n"
		  << "  [FORMATS]\n"
		  << "    [OUTPUT_FORMAT]\n      NAME = temperature field\n      TYPE = " << fieldType
		  << "\n      SPACE_TYPE = SINGLE\n      TIME_TYPE = " << fieldTimeType << "\n      TIME_UNIT = h\n"
		  << "    [OUTPUT_FORMAT]\n      NAME = heat flux\n      TYPE = FLUX\n      FLUX_TYPE = HEATFLUX\n"
		  << "      SPACE_TYPE = INTEGRAL\n      TIME_TYPE = NONE\n      TIME_UNIT = h\n"
		  << "  [FILES]\n"
		  << "    [OUTPUT_FILE]\n      NAME = temperature.out\n      OUTPUT_GRID = hourly\n"
		  << "      OUTPUT_FORMAT = temperature field\n"
		  << "    [OUTPUT_FILE]\n      NAME = heat_flux.out\n      OUTPUT_GRID = hourly\n"
		  << "      OUTPUT_FORMAT = heat flux\n\n"
		  << "[ASSIGNMENTS]\n"
		  << "  [SELECTION]\n    TYPE = MATERIAL\n    RANGE = 0 0 " << cols - 1 << ' ' << rows - 1 << "\n    NAME = "
		  << materialName << "\n"
		  << "  [SELECTION]\n    TYPE = BOUNDARYCOND\n    RANGE = 0 0 0 " << rows - 1
		  << "\n    NAME = Outside\n    LOCATION = LEFT\n"
		  << "  [SELECTION]\n    TYPE = INITIALCOND\n    RANGE = 0 0 " << cols - 1 << ' ' << rows - 1
		  << "\n    NAME = Warm\n"
		  << "  [SELECTION]\n    TYPE = INITIALCOND\n    RANGE = 0 0 " << cols - 1 << ' ' << rows - 1
		  << "\n    NAME = Damp\n"
		  << "  [SELECTION]\n    TYPE = FIELDOUTPUT\n    RANGE = 0 0 " << cols - 1 << ' ' << rows - 1
		  << "\n    NAME = temperature.out\n"
		  << "  [SELECTION]\n    TYPE = FLUXOUTPUT\n    RANGE = 0 0 0 " << rows - 1
		  << "\n    NAME = heat_flux.out\n    LOCATION = LEFT\n";
		return t.str();
	}
};

/// The project text written as "wall.prj" into a temporary folder and read.
struct Project {
	// Holds wall.prj; the result files go to its "results" subfolder through
	// $(PROJECT_DIR)/results.
	TempDir dir;
	ZORIVAN::ZorProject project;

	// The restart flag is set after the read, on the project object that the tests later hand to
	// init.
	explicit Project(const ProjectText& text, bool restart = false) {
		dir.write("wall.prj", text.text());
		// Captures the reader's messages only while the constructor runs.
		CaptureMessages quiet;
		std::string error;
		// A failed read is reported with the reader's error text, and the test goes on.
		EXPECT_EQ(project.read(dir / "wall.prj", error), 0) << error;
		project.m_solverFlags.restart = restart;
	}
	ARX::Path results() const { return dir / "results"; }
};

/// init fails with the cause as the last error before the summary line.
void expectInitFailure(const ZORIVAN::ZorProject& project, const std::string& cause) {
	// A fresh solver for each call, so no state from an earlier init is carried over.
	ZorivanCvodeSolver s;
	CaptureMessages messages;
	EXPECT_FALSE(s.init(project));
	EXPECT_FALSE(s.m_initialized);
	const std::vector<std::string> errors = messages.texts(ARX::MSG_ERROR);
	// Guards the index size() - 2 below: a cause and the closing line must both be there.
	ASSERT_GE(errors.size(), 2u);
	EXPECT_EQ(errors[errors.size() - 2], cause);
	EXPECT_EQ(errors.back(), INIT_FAILED);
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
	return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

// 10 × 10 cells give 100 elements, and with 2 equations each, 200 states.
TEST(SolverInit, HundredElementsGiveTheBandedSystem) {
	ProjectText text;
	text.cols = 10;
	text.rows = 10;
	Project p(text);
	ZorivanCvodeSolver s;
	// the band only when asked for
	s.m_linearSolver = ZorivanCvodeSolver::LINEAR_SOLVER_BAND;
	CaptureMessages messages;
	ASSERT_TRUE(s.init(p.project)) << messages.joined(ARX::MSG_ERROR);
	// The band is used here only because m_linearSolver was set to LINEAR_SOLVER_BAND before init.
	EXPECT_FALSE(dynamic_cast<const CvodeIntegrator&>(*s.m_cvodeMem).sparse());
	EXPECT_TRUE(s.m_initialized);
	EXPECT_EQ(s.m_nElements, 100u);
	EXPECT_EQ(s.m_nEq, 2u);
	EXPECT_EQ(s.m_yStates.size(), 200u);
	const CvodeIntegrator* integrator = dynamic_cast<const CvodeIntegrator*>(s.m_cvodeMem.get());
	ASSERT_NE(integrator, nullptr);
	EXPECT_EQ(integrator->size(), 200u);
	// band width 10: nEq (10 + 1) - 1
	EXPECT_EQ(integrator->upperBandwidth(), 21);
	// Lower and upper widths are equal: 2 equations × (10 columns + 1) − 1 = 21.
	EXPECT_EQ(integrator->lowerBandwidth(), 21);

	// DURATION = 1 d is 86400 s, and the feedback end equals it.
	EXPECT_EQ(s.m_tEnd, 86400);
	EXPECT_EQ(s.m_tEndFeedback, 86400);
	EXPECT_EQ(s.m_relTol, 1e-5);
	// The hourly grid starts at 0, so its first output time is the start time.
	EXPECT_EQ(s.m_gridNextOutputTimes, std::vector<double>(1, 0.0));
	// Both outputs of the default text have TIME_TYPE NONE, so no flux integration is switched on.
	EXPECT_FALSE(s.m_integrateFluxes);

	// The steps in order, indented by one level.
	const std::vector<std::string> steps = {"Setting up project\n", "Setting up simulation time frame\n",
	                                        "Setting initial conditions\n", "Initializing CVODE integrator\n"};
	// Keeps only init's own progress messages that are listed steps, in their order, so the
	// comparison checks order and completeness.
	std::vector<std::string> seen;
	for (const testing_support::CapturedMessage& m : messages.ofType(ARX::MSG_PROGRESS))
		if (m.location == "[ZorivanCvodeSolver::init]") {
			EXPECT_EQ(m.verbosityLevel, 1) << m.text;
			if (contains(steps, m.text))
				seen.push_back(m.text);
		}
	EXPECT_EQ(seen, steps);
	EXPECT_TRUE(messages.contains("Free disk space: ", ARX::MSG_PROGRESS));
	// Result files exist with their headers.
	EXPECT_FALSE(ARX::file2String((p.results() / "temperature.out").str()).empty());
}

// Every model is solved sparse, with one right-hand side per colour for a
// Jacobian; the band only when asked for.
TEST(SolverInit, ModelsSolveSparseUnlessTheBandIsAskedFor) {
	// Each row gives the grid size and whether the integrator is expected to be sparse.
	struct Row {
		unsigned int cols, rows;
		bool sparse;
	};
	// Only the 1 × 12 column asks for the band: 2 × (1 + 1) − 1 = 3 is its expected width, while a
	// sparse integrator reports −1.
	for (const Row& r : std::vector<Row>{{10, 10, true}, {3, 2, true}, {12, 1, true}, {1, 12, false}}) {
		SCOPED_TRACE(std::to_string(r.cols) + " x " + std::to_string(r.rows));
		ProjectText text;
		text.cols = r.cols;
		text.rows = r.rows;
		Project p(text);
		ZorivanCvodeSolver s;
		if (!r.sparse)
			s.m_linearSolver = ZorivanCvodeSolver::LINEAR_SOLVER_BAND;
		CaptureMessages messages;
		ASSERT_TRUE(s.init(p.project)) << messages.joined(ARX::MSG_ERROR);
		const CvodeIntegrator& integrator = dynamic_cast<const CvodeIntegrator&>(*s.m_cvodeMem);
		EXPECT_EQ(integrator.sparse(), r.sparse);
		EXPECT_EQ(integrator.upperBandwidth(), r.sparse ? -1 : 3);
		// the integrator runs either way
		s.run();
		EXPECT_EQ(s.m_t, 86400);
	}
}

TEST(SolverInit, NonlinearConvergenceCoefficientFollowsTheTolerance) {
	struct Case {
		const char* relTol;
		bool gravity;
		bool reported;
	};
	// The coefficient is reported at 1e-4 and at 1e-5 with gravity, but not at 1e-6, nor at 1e-5
	// without gravity.
	const std::vector<Case> cases = {{"1e-4", false, true}, {"1e-5", true, true}, {"1e-6", false, false},
	                                 {"1e-5", false, false}};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.relTol) + (c.gravity ? " with gravity" : ""));
		ProjectText text;
		text.relTol = c.relTol;
		if (c.gravity)
			text.generalExtra = "    USE_GRAVITY = yes\n";
		Project p(text);
		ZorivanCvodeSolver s;
		CaptureMessages messages;
		ASSERT_TRUE(s.init(p.project)) << messages.joined(ARX::MSG_ERROR);
		EXPECT_EQ(messages.contains("Setting Nonlinear convergence coefficient", ARX::MSG_PROGRESS), c.reported);
		if (c.reported) {
			EXPECT_TRUE(messages.contains("Setting Nonlinear convergence coefficient to 0.01\n", ARX::MSG_PROGRESS))
			    << messages.joined(ARX::MSG_PROGRESS);
		}
	}
}

// A field output with TIME_TYPE INTEGRAL must stop init with the message that names its format.
TEST(SolverInit, TimeIntegratedFieldOutputStopsInit) {
	ProjectText text;
	text.fieldTimeType = "INTEGRAL";
	Project p(text);
	expectInitFailure(p.project, "You can only integrate flux outputs in time. Output format 'temperature field' "
	                             "was defined with time integration!");
}

// A MEAN field turns integration on; its history holds one value per element (4 cells × 1 row),
// and its last output time starts at −1.
TEST(SolverInit, TimeMeansKeepOneValuePerElementAndSwitchOnIntegration) {
	ProjectText text;
	text.fieldTimeType = "MEAN";
	Project p(text);
	ZorivanCvodeSolver s;
	CaptureMessages messages;
	ASSERT_TRUE(s.init(p.project)) << messages.joined(ARX::MSG_ERROR);
	EXPECT_TRUE(s.m_integrateFluxes);
	ASSERT_EQ(s.m_outputHistory.size(), 2u);
	EXPECT_EQ(s.m_outputHistory[0].m_values, std::vector<double>(4, 0.0));
	EXPECT_EQ(s.m_outputHistory[0].m_lastOutputTime, -1);
	// The heat flux output keeps TIME_TYPE NONE, so its history holds no values.
	EXPECT_TRUE(s.m_outputHistory[1].m_values.empty());
}

// The evaluation before the first file is touched runs the model and
// every file's row at the start time; the first step starts from what it
// would have found without it, and no result file receives a byte.
TEST(SolverInit, StartEvaluationLeavesStateHistoriesAndFilesAsTheyWere) {
	ProjectText text;
	// The first output is turned into a heat flux mean, so both output files are fluxes and a mean
	// history exists.
	text.fieldType = "FLUX\n      FLUX_TYPE = HEATFLUX";
	text.fieldTimeType = "MEAN";
	Project p(text);
	ZorivanCvodeSolver s;
	CaptureMessages messages;
	ASSERT_TRUE(s.init(p.project)) << messages.joined(ARX::MSG_ERROR);
	// as a continued run has it: the mean's interval began before
	s.m_outputHistory[0].m_lastOutputTime = 1800;
	s.m_outputHistory[0].m_values.assign(s.m_outputHistory[0].m_values.size(), 3.5);
	// Zeroed flux rows make the evaluated flux checked below come from evaluateAtStart alone.
	std::fill(s.m_heatFluxes.begin(), s.m_heatFluxes.end(), std::vector<double>(s.m_heatFluxes[0].size(), 0.0));
	// Snapshots of state, grid times, mean history and file bytes, compared after the evaluation.
	const std::vector<double> y = s.m_yStates;
	const std::vector<double> gridTimes = s.m_gridNextOutputTimes;
	const double lastOutput = s.m_outputHistory[0].m_lastOutputTime;
	const std::vector<double> means = s.m_outputHistory[0].m_values;
	const std::string temperatures = ARX::file2String(p.results() / "temperature.out");
	const std::string fluxes = ARX::file2String(p.results() / "heat_flux.out");

	s.evaluateAtStart();
	EXPECT_EQ(y, s.m_yStates);
	EXPECT_EQ(gridTimes, s.m_gridNextOutputTimes);
	EXPECT_EQ(lastOutput, s.m_outputHistory[0].m_lastOutputTime);
	EXPECT_EQ(means, s.m_outputHistory[0].m_values);
	ASSERT_EQ(2u, s.m_outputStreams.size());
	// Every output file must have an open stream after init.
	for (std::ofstream* stream : s.m_outputStreams)
		ASSERT_NE(nullptr, stream);
	s.checkOutputStreams();
	// File bytes are compared after checkOutputStreams as well.
	EXPECT_EQ(temperatures, ARX::file2String(p.results() / "temperature.out"));
	EXPECT_EQ(fluxes, ARX::file2String(p.results() / "heat_flux.out"));
	// the model was evaluated: 5 C outside, 15 C in the wall, 25 W/m2K
	const ZORIVAN::ZorSide& outside = *s.m_elements[0].sideLeft;
	// 25 W/m2K × (5 − 15) K = −250 W/m2: the side's heat flow is divided by the side's area.
	EXPECT_NEAR(-250, s.m_heatFluxes[outside.number][1] / outside.area, 1e-6);
}

TEST(SolverInit, RefusedIntegratorSettingFailsInitNamingIt) {
	ProjectText text;
	text.solverExtra = "      MIN_DT = 1 h\n"; // above MAX_DT
	Project p(text);
	ZorivanCvodeSolver s;
	CaptureMessages messages;
	EXPECT_FALSE(s.init(p.project));
	// The error must name the setting it refused, and INIT_FAILED must still close the messages.
	EXPECT_TRUE(messages.contains("MIN_DT", ARX::MSG_ERROR)) << messages.joined(ARX::MSG_ERROR);
	EXPECT_EQ(messages.texts(ARX::MSG_ERROR).back(), INIT_FAILED);
}

TEST(SolverInit, UnopenableMonitorFileFailsInit) {
	ProjectText text;
	text.solverExtra = "      USE_MONITORS_FILE = yes\n";
	Project p(text);
	// a folder in the way of the monitor file
	ASSERT_TRUE(ARX::Path::makePath(p.dir / "wall.prj.cvode_monitors"));
	ZorivanCvodeSolver s;
	CaptureMessages messages;
	EXPECT_FALSE(s.init(p.project));
	EXPECT_TRUE(messages.contains("Cannot write the result file '", ARX::MSG_ERROR))
	    << messages.joined(ARX::MSG_ERROR);
	// The monitor file is the project file name with ".cvode_monitors" appended.
	EXPECT_TRUE(messages.contains("wall.prj.cvode_monitors': Is a directory!", ARX::MSG_ERROR));
	EXPECT_EQ(messages.texts(ARX::MSG_ERROR).back(), INIT_FAILED);
}

TEST(SolverInit, RestartContinuesFromTheRestartFileAndAppendsToTheMonitorFile) {
	ProjectText text;
	text.solverExtra = "      USE_MONITORS_FILE = yes\n";
	std::vector<double> restartState;
	TempDir keep; // the second run reads the first run's folder
	{
		Project p(text);
		ZorivanCvodeSolver s;
		CaptureMessages messages;
		ASSERT_TRUE(s.init(p.project)) << messages.joined(ARX::MSG_ERROR);
		const std::string monitor = ARX::file2String(p.dir.path("wall.prj.cvode_monitors"));
		EXPECT_EQ(monitor.find("CVODE monitor variables, starting solver at: "), 0u);
		// the state as the output at 7200 s would leave it
		for (unsigned int e = 0; e < s.m_nElements; ++e) {
			// States are interleaved per element (energy at 2e, moisture at 2e + 1); the offsets
			// give every element a value that differs from the initial one.
			s.m_energyDensity[e] = s.m_yStates[2 * e] + 1000 * e;
			s.m_moistureDensity[e] = s.m_yStates[2 * e + 1] + 0.5;
		}
		// Written as the restart of time 7200 s, the time the second run must continue from.
		s.writeRestartFile(7200);
		restartState.clear();
		for (unsigned int e = 0; e < s.m_nElements; ++e) {
			restartState.push_back(s.m_energyDensity[e]);
			restartState.push_back(s.m_moistureDensity[e]);
		}
		// Clears the first solver before the second init reads the same folder.
		s.clear();
		// the first run wrote no rows: a continued run makes its files anew
		for (const auto& entry : std::filesystem::directory_iterator(p.dir.path("results")))
			if (entry.path().extension() == ".out")
				std::filesystem::remove(entry.path());

		p.project.m_solverFlags.restart = true;
		ZorivanCvodeSolver r;
		ASSERT_TRUE(r.init(p.project)) << messages.joined(ARX::MSG_ERROR);
		EXPECT_EQ(r.m_t, 7200);
		EXPECT_EQ(r.m_tStart, 7200);
		ASSERT_EQ(r.m_yStates.size(), restartState.size());
		for (std::size_t j = 0; j < restartState.size(); ++j)
			EXPECT_NEAR(r.m_yStates[j], restartState[j], j % 2 == 0 ? 0.005 : 5e-9) << j;
		// the first output time of the grid follows the restart time
		EXPECT_EQ(r.m_gridNextOutputTimes, std::vector<double>(1, 7200.0));
		// appended: the first header, an empty line, the second header
		const std::string appended = ARX::file2String(p.dir.path("wall.prj.cvode_monitors"));
		EXPECT_EQ(appended.substr(0, monitor.size()), monitor);
		// 46 characters: a newline followed by the 45-character header start.
		EXPECT_EQ(appended.substr(monitor.size(), 46), "\nCVODE monitor variables, starting solver at: ");
	}
}

TEST(SolverInit, PollutantDatabaseIsFoundThroughItsPlaceholder) {
	ProjectText text;
	text.balanceEquations = "ENERGY POLLUTANT";
	text.materialName = "Gypsum Board"; // the name the database knows
	text.generalExtra = "    VOC_DATABASE = $(PROJECT_DIR)/voc.db\n    VOC_IDS = Toluene\n";
	Project p(text);
	// identifiers separated by ';' or white space
	p.project.m_init.m_vocIDs = "Toluene;Hexanal\r";
	// The database file with CRLF line ends is copied to where the project's $(PROJECT_DIR)/voc.db
	// points.
	ASSERT_TRUE(ARX::Path::copy(ARX::Path(DATA_DIR + "/pollutant/voc_database_crlf.txt"), p.dir / "voc.db"));

	ZorivanCvodeSolver s;
	CaptureMessages messages;
	ASSERT_TRUE(s.init(p.project)) << messages.joined(ARX::MSG_ERROR);
	EXPECT_EQ(s.m_pollutantLib.vocIds(), (std::vector<std::string>{"Toluene", "Hexanal"}));
	EXPECT_EQ(s.m_pollutantLib.materialNames(), std::vector<std::string>{"Gypsum Board"});
	// every element adsorbs through the automatic condition
	for (const ZORIVAN::ZorElement& el : s.m_elements) {
		ASSERT_EQ(el.fieldConds.size(), 1u);
		EXPECT_EQ(el.fieldConds[0]->m_type, ZORIVAN::ZorFieldCond::VOCADSORPTION);
	}

	// Without the file.
	ZORIVAN::ZorProject& project = p.project;
	// A path that does not exist must fail init with the missing-database message.
	project.m_init.m_vocDatabase = ARX::Path("$(PROJECT_DIR)/missing.db");
	expectInitFailure(project, "Missing pollutant/VOC database file name!");
}

TEST(SolverInit, MaterialWithoutHeatCapacityIsRefusedForTheEnergyBalance) {
	ProjectText text;
	Project p(text);
	ZorivanCvodeSolver s;
	CaptureMessages messages;
	// The unchanged project must pass, so the later failure comes only from the zeroed heat
	// capacity.
	ASSERT_TRUE(s.init(p.project));
	// The same material with no heat capacity.
	ZORIVAN::ZorProject& project = p.project;
	for (auto& md : project.m_materials.m_materials)
		md.material().m_paraStorage[MM::Material::MP_CE].value = 0;
	expectInitFailure(project, "RHO*CE <= 0 for material Clay brick!");
}

TEST(SolverInit, ExceptionOfTheRightHandSideSurfacesFromTheIntegrator) {
	ProjectText text;
	Project p(text);
	ZorivanCvodeSolver s;
	CaptureMessages messages;
	ASSERT_TRUE(s.init(p.project)) << messages.joined(ARX::MSG_ERROR);
	// A combination the decomposition does not know makes it throw.
	s.m_balanceEquationId = 99;
	double t = 0;
	try {
		// The exception thrown inside the right-hand side must reach the caller of step, with the
		// throwing function's location in its text.
		s.m_cvodeMem->step(s.m_tEnd, t);
		ADD_FAILURE() << "no exception";
	}
	catch (std::runtime_error& ex) {
		EXPECT_NE(std::string(ex.what()).find("[ZorivanCvodeSolver::extractStateVariables]"), std::string::npos)
		    << ex.what();
	}
}

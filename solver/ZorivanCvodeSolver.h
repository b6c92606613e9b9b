#ifndef ZORIVAN_SOLVER_LIB_ZorivanCvodeSolverH
#define ZORIVAN_SOLVER_LIB_ZorivanCvodeSolverH

#include <array>
#include <bitset>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "airflow/AirFlowLibrary.h"
#include "arx/Parameter.h"
#include "arx/Path.h"
#include "arx/StopWatch.h"
#include "arx/ptr_list.h"
#include "model/basics/FreezeThaw.h"
#include "model/basics/MaterialDescription.h"
#include "model/basics/SolverFlags.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/conditions/ZorContactCond.h"
#include "model/basics/ZorDisc.h"
#include "model/basics/ZorElement.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/conditions/ZorInitialCond.h"
#include "model/basics/ZorInit.h"
#include "model/outputs/ZorOutputFile.h"
#include "model/outputs/ZorOutputFormat.h"
#include "model/outputs/ZorOutputGrid.h"
#include "model/outputs/ZorOutputs.h"
#include "model/basics/ZorSide.h"
#include "model/conditions/ZorWallData.h"
#include "pollutant/PollutantLibrary.h"
#include "solver/IntegratorInterface.h"
#include "solver/JacobianPattern.h"
#include "solver/ZorOutputHistory.h"

namespace ZORIVAN {
class ZorProject;
}

namespace ZORIVAN_SOLVER_LIB {

/// Extra moisture content [m3/m3] that an element may hold above its
/// effective saturation when hydrostatic pressure is switched on: the water
/// then builds up a positive liquid pressure instead of being clipped.
const double HYDROSTATIC_DELTA_OL_LIMIT = 0.02;
/// Room left in an element [kg/m3] below which moisture inflows are scaled
/// down, so that an element approaching its limit is not overfilled.
const double MOIST_FLUX_LIMIT_MARGIN = 0.08;
/// Factor by which the relative tolerance is raised after a convergence
/// failure and lowered again later.
const double RELTOL_ADJUST_FACTOR = 1.1;
/// Successful steps after a re-initialisation beyond which a raised
/// relative tolerance is lowered by one level.
const long RELTOL_ADJUST_MIN_STEPS = 20;

/// Passes of the ice iteration over the whole run; the program prints it at
/// the end when it is not zero.
extern unsigned long GLOBAL_ITERATIONS;

/// The simulation solver: one object per run. It owns the calculation model
/// (copies of materials, conditions and output definitions, and the element
/// and side records that point into them), the state vector with its
/// tolerances, and every per-element and per-side field that the right-hand
/// side, the outputs and the time loop share.
///
/// State layout: each element holds nEq consecutive conserved quantities,
/// energy density U [J/m3], moisture mass density m [kg/m3] (liquid, vapour
/// and ice together) and the pollutant densities in the pore gas and sorbed
/// [kg/m3], as far as the balance combination solves them. Every evaluation
/// turns these back into temperature, moisture content, capillary pressure,
/// relative humidity and the transport coefficients (extractStateVariables).
///
/// The element and side records point into the solver's own vectors, so the
/// object is neither copied nor moved.
class ZorivanCvodeSolver {
public:
	/// The balance equations as the project's INIT bit set holds them
	/// (the bit of ZORIVAN::ZorInit::balance_equations_t).
	enum balance_mask_t : unsigned long {
		MASK_ENERGY = 1ul << ZORIVAN::ZorInit::BE_ENERGY,
		MASK_MOISTURE = 1ul << ZORIVAN::ZorInit::BE_MOISTURE,
		MASK_ICE = 1ul << ZORIVAN::ZorInit::BE_ICE,
		MASK_AIR = 1ul << ZORIVAN::ZorInit::BE_AIR,
		MASK_SALT = 1ul << ZORIVAN::ZorInit::BE_SALT,
		MASK_POLLUTANT = 1ul << ZORIVAN::ZorInit::BE_POLLUTANT
	};

	/// The solver's balance-equation combination id: its own bits, and the
	/// ten combinations it solves. Every per-combination dispatch keys on it.
	enum balance_id_t : int {
		ID_ENERGY = 1,
		ID_MOISTURE = 2,
		ID_AIR = 4,
		ID_SALT = 8,
		ID_POLLUTANT = 16,
		ID_ICE = 32,

		ID_H = ID_ENERGY,
		ID_M = ID_MOISTURE,
		ID_HM = ID_ENERGY | ID_MOISTURE,
		ID_HA = ID_ENERGY | ID_AIR,
		ID_HMA = ID_ENERGY | ID_MOISTURE | ID_AIR,
		ID_HP = ID_ENERGY | ID_POLLUTANT,
		ID_HMP = ID_ENERGY | ID_MOISTURE | ID_POLLUTANT,
		ID_HAP = ID_ENERGY | ID_AIR | ID_POLLUTANT,
		ID_HMAP = ID_ENERGY | ID_MOISTURE | ID_AIR | ID_POLLUTANT,
		ID_HMI = ID_ENERGY | ID_MOISTURE | ID_ICE
	};

	/// Components of the per-side flux vectors; component 0 is the total.
	static const unsigned int NUM_HEAT_FLUX_COMPONENTS = 10;
	static const unsigned int NUM_MOISTURE_FLUX_COMPONENTS = 7;
	static const unsigned int NUM_VOC_FLUX_COMPONENTS = 3;
	static const unsigned int NUM_RAIN_FLUX_COMPONENTS = 7;
	/// Components of the per-element source vectors.
	static const unsigned int NUM_ENERGY_SOURCE_COMPONENTS = 3;
	static const unsigned int NUM_MOISTURE_SOURCE_COMPONENTS = 3;
	static const unsigned int NUM_VOC_GAS_SOURCE_COMPONENTS = 4;
	static const unsigned int NUM_VOC_SORBED_SOURCE_COMPONENTS = 3;

	/// Conserved quantities per element for a set of balance equations (the
	/// project's bits): energy and moisture one each, the pollutant two.
	static unsigned int equationsPerElement(unsigned long balanceMask);

	ZorivanCvodeSolver();
	~ZorivanCvodeSolver();
	ZorivanCvodeSolver(const ZorivanCvodeSolver&) = delete;
	ZorivanCvodeSolver& operator=(const ZorivanCvodeSolver&) = delete;
	ZorivanCvodeSolver(ZorivanCvodeSolver&&) = delete;
	ZorivanCvodeSolver& operator=(ZorivanCvodeSolver&&) = delete;

	/// Back to the constructed state: streams closed, every copy and vector
	/// emptied, settings reset.
	void clear();

	// --- Initialisation (zorivan_solver_init.cpp) ---

	/// Builds the calculation model of the project, sets up the pollutant
	/// and air flow modules, creates the result files, fills the initial (or,
	/// with the restart flag, the restart) state and starts the integrator.
	/// Returns false, throwing nothing, after the reason has been reported.
	bool init(const ZORIVAN::ZorProject& project);
	/// Selects the project's pollutants and the used materials in the
	/// pollutant library (pollutant balance only). Throws ARX::Exception.
	void initPollutantModule(const ZORIVAN::ZorProject& project);
	/// Prepares the steady air-pressure field on the model (air balance
	/// only); bandWidth is the band width of the element numbering.
	void initAirflowModule(unsigned int bandWidth);

	/// Linear solver of the integrator: the sparse direct solver, or the
	/// banded one for side-by-side measurements.
	enum linear_solver_t { LINEAR_SOLVER_SPARSE, LINEAR_SOLVER_BAND };
	/// Where the Jacobian of the model is non-zero: every element with itself,
	/// its side neighbours and its long-wave radiation partners, in blocks of
	/// nEq x nEq. Couplings through the mean of an element group (remote and
	/// phase-change sources, gas-cavity and convective-source models) are
	/// left out: they are weak and would fill whole blocks of rows.
	JacobianPattern jacobianPattern() const;

	// --- Restart file (zorivan_solver_restart.cpp) ---

	/// Rewrites "restart.txt" in the result folder with the conserved
	/// quantities of the elements at the output time t [s]; the previous file
	/// becomes "restart.txt.backup". Throws ARX::Exception naming the file
	/// that cannot be written or replaced.
	void writeRestartFile(double t);
	/// Keeps the conserved quantities and flux integrals of the output time
	/// t [s] for the restart file (a copy, no file access).
	void keepRestartState(double t);
	/// Keeps each time-mean file's state at its last row on the grid that a
	/// longer run of the project has (a row at the end may lie between two
	/// of its output times).
	void keepTimeMeansOnGrid();
	/// Writes the kept state as the restart file, if one is waiting; throws
	/// like writeRestartFile().
	void writeKeptRestartState();
	/// Removes "restart.txt", its backup and a half-written temporary file
	/// from the result folder: a run that replaces the result files leaves
	/// no state behind that "-r" could continue into them. Throws
	/// ARX::Exception naming a file that exists but cannot be removed.
	void removeRestartFiles() const;
	/// Reads "restart.txt": sets m_t, the initial state y (nEq values per
	/// element) and the flux integrals. Checks the whole file before it
	/// changes anything: a time from 0 up to before the end, one finite
	/// value per element on each line, no negative moisture and no energy
	/// at or below 0 K. Throws ARX::Exception naming the cause.
	void setRestartFields(double* y);
	/// Refuses restart moisture densities [kg/m3] (one per element) above
	/// 1.01 times what the range restriction lets the element hold; without
	/// the moisture balance only where the material gives THETA_EFF or is air.
	void checkRestartMoisture(const std::vector<double>& moisture, bool moistureBalance) const;
	/// The time integrals of the side flows in the order of the restart
	/// file's lines: heat, moisture, pollutant and rain (per side, every
	/// component of the side).
	std::array<std::vector<std::vector<double>>*, 4> fluxIntegralLines() {
		return {&m_heatFluxIntegrals, &m_moistureFluxIntegrals, &m_vocFluxIntegrals, &m_rainFluxIntegrals};
	}
	/// Continues the flux integrals from the restart file's lines, each
	/// holding the values of one fluxIntegralLines() entry side after side.
	void restoreFluxIntegrals(const std::vector<std::vector<double>>& lines);
	/// Appends the keyword lines of the kept state that follow the flux
	/// integrals: "TIME_MEAN" per time-mean file (time of its last row, the
	/// number of its sides, their flux integrals at that time, its name) and,
	/// with ice, "FREEZE_THAW_UPDATE", "FREEZE_THAW_CYCLES",
	/// "FREEZE_THAW_FROZEN" and "ICE_VOLUME_RATIO".
	void appendRestartKeywordLines(std::string& text) const;
	/// Reads the keyword lines of a restart file (the line numbers from
	/// firstLine, counted from 0): the time means into m_restartTimeMeans,
	/// the freeze-thaw state into the records (after the initial fields) and
	/// m_restartFreezeThawUpdate. With apply false only checks them. Throws
	/// ARX::Exception naming the line.
	void readRestartKeywordLines(const std::vector<std::string>& lines, std::size_t firstLine,
	                             double restartTime, bool apply);
	/// The element numbers of a field file, the side numbers of a flux file.
	static std::vector<double> resultFileNumbers(const ZORIVAN::ZorOutputFile& file);
	/// A continued run: checks each result file's element or side list
	/// against the restart file's RESULT_FILE line and takes the time from
	/// which the file holds rows into m_resultFromTimes. Throws
	/// ARX::Exception naming a file whose list changed; warns of a file the
	/// restart file has no line for.
	void continueResultFiles();
	/// A continued run: the freeze-thaw counts go on from the restart file's
	/// state, or start from zero after a warning when it holds none.
	void continueFreezeThaw();
	/// Refuses a restart file that holds a keyword line twice (the same
	/// keyword, and for the lines of one result file or condition, the same
	/// file or condition; time means once per file and time, two at most per
	/// file). Throws ARX::Exception naming both lines.
	static void checkKeywordLinesOnce(const std::vector<std::string>& lines, std::size_t firstLine);
	/// A count or number in a restart file's keyword line: a whole number
	/// from 0 up, in digits only, and no more than nine of them (far beyond
	/// any model). False for anything else, which is never cast.
	static bool readRestartCount(const std::string& word, std::size_t& n);
	/// Appends the lines of the states that the run carries from one
	/// evaluation or step to the next: "HEAT_PIPE_OFF" per heat pipe (its
	/// upper and lower limit flags, its name), with air flow
	/// "AIR_MODEL_UPDATE", "GAS_PRESSURE" and "SIDE_AIR_FLOW", with heat and
	/// moisture "MAX_ERROR_ENERGY" and "MAX_ERROR_MOISTURE".
	void appendCarriedStateLines(std::string& text) const;
	/// Reads one line of a carried state (see appendCarriedStateLines) and,
	/// with apply, restores it; false for another keyword. Throws
	/// ARX::Exception naming the line.
	bool readCarriedStateLine(const std::string& keyword, const std::string& rest, unsigned int lineNumber,
	                          bool apply);
	/// Reports the carried states a restart file lacks; they start as in a
	/// fresh run.
	void reportMissingCarriedStates();
	/// The limit flags of every heat pipe (upper, lower), in the order of the
	/// boundary conditions; and puts them back.
	std::vector<std::pair<bool, bool>> heatPipeLimitFlags() const;
	void setHeatPipeLimitFlags(const std::vector<std::pair<bool, bool>>& flags);
	/// Refuses a restart time that is neither an output time of the run
	/// nor the end of the run that wrote the state (its RUN_END line; a file
	/// of an earlier version without it: the time of the last row of every
	/// result file), and a RESULT_FILE time after the first row of its file:
	/// throws ARX::Exception naming the restart file's line.
	void checkRestartTimeAgainstResults(const std::vector<unsigned int>& resultFileLines) const;
	struct KeptTimeMean;
	/// The restart file's time-mean state of output file k whose time is
	/// that of the file's last row at or before the restart time that the
	/// continued file keeps (the start of its rows when it keeps none); null
	/// when the file has none. Throws ARX::Exception naming the line of a
	/// state at another time.
	const KeptTimeMean* keptTimeMean(std::size_t k) const;

	/// The restart file, its backup and the temporary it is written to.
	std::vector<ARX::Path> restartFilePaths() const;

	// --- What a restart file's state belongs to (zorivan_solver_restart_model.cpp) ---

	/// True for the keywords of the lines that record the model and project.
	static bool isRestartModelKeyword(const std::string& keyword);
	/// Records this run's model and project in m_restartModel (the material
	/// files are read once, for their digests). After the element materials
	/// are set.
	void setRestartModel();
	/// Appends the lines of m_restartModel to a restart file's text.
	void appendRestartModelLines(std::string& text) const;
	/// Checks the model and project lines of a restart file (its lines, the
	/// file for the messages) against m_restartModel: throws ARX::Exception
	/// naming every difference of geometry type, cell widths, the elements'
	/// material files, balance equations and START_TIME, or both project
	/// files when another project that still exists wrote it into this
	/// run's result folder; warns of a project moved or copied with its
	/// results, of a material renamed in the project and of the lines a file
	/// of an earlier version lacks, after checking its START_TIME
	/// (checkContinuedStartTime). Throws naming the line for a line no run
	/// writes, and naming the lines a file with only some of them lacks.
	/// Checks nothing while no model is recorded.
	void checkRestartModel(const std::vector<std::string>& lines, const ARX::Path& file) const;

	// --- Checks before the first file is touched (zorivan_solver_start_checks.cpp) ---

	/// The monitor file of a project: beside it, ".cvode_monitors" appended.
	static ARX::Path monitorFilePath(const ARX::Path& projectFile);
	/// True when this run creates and fills the result file.
	bool fillsFile(const ZORIVAN::ZorOutputFile& file) const {
		return file.m_format != nullptr &&
		       ZORIVAN::ZorOutputs::createsFile(*file.m_format, m_init.m_balanceEquationSet);
	}
	/// Refuses a run whose result files (constr.txt, restart and monitor
	/// files included) would land on one of its inputs (project, material
	/// and climate files), on its log or on each other, and one that the run
	/// could not write, judged as its creation will open it: a link by its
	/// target (one whose target is yet to be made, by the target's folder), a
	/// folder, a device or a file of procfs or sysfs in its place, no right to
	/// write. Throws ARX::Exception naming the files, or the file and the
	/// reason.
	void checkResultPaths(const ZORIVAN::ZorProject& project) const;
	/// Refuses a run that would hold more files open at once than the
	/// process may: throws ARX::Exception with both figures.
	void checkOpenFileLimit() const;
	/// Refuses a run whose largest result file would outgrow the size the
	/// process may write (RLIMIT_FSIZE): its rows at their narrowest, under
	/// -r added to what the file keeps up to the restart time, so that a run
	/// that could finish is never refused. Throws ARX::Exception with the
	/// file and both figures. The estimate is no bound: wider numbers and
	/// the header may still meet the limit later ("File too large").
	void checkFileSizeLimit() const;
	/// Refuses a run that asks a climate condition for times its data do
	/// not hold, where they may not be extended (EXTEND_DATA = no): from the
	/// start or restart time to the end, on the climate time axis (START_TIME
	/// added, CYCLIC_DATA folding as the evaluation does). Throws
	/// ARX::Exception naming the condition, its file, the data's first and
	/// last time and the times the run needs.
	void checkClimateData() const;
	/// A continued run whose START_TIME versions before the strict reading
	/// took otherwise (its leading integer: "180 d" as 180 s) may continue
	/// results computed from that other start: refused with both values.
	/// Needless where the restart file records the start time.
	void checkContinuedStartTime() const;
	/// Evaluates the right-hand side, the carried side flows and the values
	/// of every output file's first row once at the start time, writing
	/// nothing: input errors that only an evaluation meets end the run
	/// before a file is touched. The state that the first step starts from
	/// stays as it was. Throws what the evaluation throws.
	void evaluateAtStart();

	// --- Monitor file and progress (zorivan_solver_feedback.cpp) ---

	/// Header of the monitor file; nothing without one.
	void writeMonitorHeader();
	/// One line of integrator statistics; nothing without a monitor file or
	/// before the first step. Both throw ARX::Exception when the file cannot be
	/// written.
	void writeMonitorVariables();
	/// Progress line at simulation time t [s] with the mark appended.
	void writeFeedback(double t, const std::string& mark);

	// --- Sizing (zorivan_solver.cpp) ---

	/// Sizes every per-element vector for m_nElements and every per-side
	/// vector for m_nSides, all zero except the gas pressure (101325 Pa).
	void resizeFields();
	/// Fills the per-element material data that never changes during the
	/// run: the dry volumetric heat capacity and the material index.
	void initElementMaterials();
	/// Derives the combination id and nEq from m_init's balance equations
	/// and sizes the integrator vectors. Throws ARX::Exception for no
	/// balance equation and for an unsupported combination.
	void initSolutionVector();
	/// Fills the absolute tolerances in the state layout from the project's
	/// integrator settings (energy, moisture, both pollutant entries).
	void initTolerances(const ZORIVAN::ZorProject& project);

	// --- Time loop (zorivan_solver_time_loop.cpp) ---

	/// The whole simulation from the current time to the end time. Throws
	/// ARX::Exception "Simulation stopped!" after reporting the cause.
	void run();
	/// Element states and outputs at the start time.
	void initStep();
	/// Steps the integrator one internal step at a time up to tEnd [s] (a
	/// negative tEnd: DURATION), writing the outputs whenever an output time
	/// is passed. Only repeat == false is supported.
	void runStep(double tEnd, bool repeat);
	/// After a convergence failure: raises the relative tolerance and
	/// restarts the integrator; after a success (while raised): lowers it
	/// again once more than RELTOL_ADJUST_MIN_STEPS steps have passed.
	void adjustTolerances(bool afterFailure);
	/// The next output time of every grid after t [s] and the earliest of
	/// them, at most tEnd [s].
	void setNextOutputTime(double t, double tEnd);
	/// Recomputes the air-pressure field when its update interval has passed.
	void updateAirModel(double t);
	/// Running maxima of the weighted local errors (heat and moisture only).
	void updateMaxErrorFields();
	/// After a step: freeze-thaw counting. (The time integrals of the side
	/// flows are carried by the integrator; see calculateFluxIntegrands.)
	void integrateVariables();
	/// Integrand of the side-flow integrals that the integrator carries with
	/// the state: the carried flow components at (t, y) [W, kg/s], packed
	/// into qdot as fluxIntegralCount() values. 0, or the non-zero result of
	/// the state decomposition. Only the sides of carried flows are
	/// evaluated; the flows of the others stay as they were.
	int calculateFluxIntegrands(double t, const double* y, double* qdot);
	/// Selects the flow components whose time integrals the integral and
	/// mean flux outputs write: the component of each such file's quantity
	/// on each of its sides (zorivan_solver_outputs.cpp).
	void selectIntegratedFluxes();
	/// Carries the time integral of one component of a side's flows (of
	/// m_heatFluxes, m_moistureFluxes, m_vocFluxes or m_rainFluxes) in the
	/// matching integral vectors; once, however often it is asked for.
	void carryFluxIntegral(const std::vector<std::vector<double>>& flows,
	                       std::vector<std::vector<double>>& integrals, unsigned int side,
	                       unsigned int component);
	/// Number of carried integrals.
	std::size_t fluxIntegralCount() const { return m_integratedFluxes.size(); }
	/// Packs the carried integral members (m_heatFluxIntegrals ...) into q,
	/// in the order of calculateFluxIntegrands: the integrator's start values.
	void packFluxIntegrals(double* q) const;
	/// Unpacks q (as packed) into the carried integral members.
	void unpackFluxIntegrals(const double* q);
	/// Flushes every result file; throws ARX::Exception naming the first
	/// that cannot be written, with the system's reason.
	void checkOutputStreams() const;
	/// Bytes that the result files will receive from the current time to
	/// the end: output times times the width of a row (an estimate).
	double estimatedResultBytes() const;
	/// The fewest bytes that the rows one result file receives from the
	/// current time to the end can take: a file that outgrows a limit by
	/// them surely meets it.
	double leastResultBytes(const ZORIVAN::ZorOutputFile& file) const;
	/// The rows that one result file receives from the current time to the
	/// end.
	double resultRows(const ZORIVAN::ZorOutputFile& file) const;
	/// Bytes that the existing files this run replaces occupy (the blocks of
	/// the result files a fresh run fills, on the result folder's file
	/// system): room it gains. A continued run counts nothing.
	double replacedResultBytes() const;

	// --- Outputs (zorivan_solver_outputs.cpp) ---

	/// Writes one data line to every output file whose grid is due at t [s].
	void writeOutput(double t);
	/// A continued run: the time means start from the flux integrals at the
	/// restart time, as the interrupted run had them there.
	void continueTimeMeans();
	/// Per output file, at which output times writeOutput() gives it a row:
	/// what a continued run expects to find in it.
	std::vector<ZORIVAN::ZorOutputs::RowTimes> outputRowTimes() const;
	/// The rows of one format: ZorOutputs::defaultRowTimes where this run
	/// computes its quantity (balance, integral or mean available), else
	/// none. writeOutputFile() writes by it.
	ZORIVAN::ZorOutputs::RowTimes outputRowTimes(const ZORIVAN::ZorOutputFormat& format) const;
	/// Output quantities by ZorOutputFormat::field_t.
	typedef std::bitset<ZORIVAN::ZorOutputFormat::NUM_FIELD_QUANTITIES> OutputFieldSet;
	/// The output-only element quantities of the enabled balances, as far
	/// as `needed` asks for them (all by default).
	void prepareOutputQuantities(const OutputFieldSet& needed = OutputFieldSet().set());
	/// One field line: values per element number in the base unit of the
	/// file's value unit.
	void writeSingleValueField(double t, const ZORIVAN::ZorOutputFile& file, std::ostream& out,
	                           const std::vector<double>& values);
	/// One field line of freeze-thaw cycle counts.
	void writeSingleValueField(double t, const ZORIVAN::ZorOutputFile& file, std::ostream& out,
	                           const std::vector<ZORIVAN::FreezeThaw>& values);
	/// One flux line from component col of every side's flux vector.
	void writeSingleValueFlux(double t, const ZORIVAN::ZorOutputFile& file, std::ostream& out,
	                          const std::vector<std::vector<double>>& components, unsigned int col);
	/// One flux line; values by side number, or byPosition by position in
	/// the file's side list.
	void writeSingleValueFlux(double t, const ZORIVAN::ZorOutputFile& file, std::ostream& out,
	                          const std::vector<double>& values, bool byPosition = false);

	// --- State decomposition (zorivan_solver_system.cpp, zorivan_solver_impl_*.cpp) ---

	/// Takes the conserved quantities from the state vector y (nEq values per
	/// element) and derives the element states of every element whose values
	/// changed. 0 on success, else the first non-zero result of an element:
	/// positive when a smaller step may help, negative after a reported failure.
	int extractStateVariables(const double* y);
	/// Heat alone: temperature and conductivity; always 0.
	int decomposeH(unsigned int e);
	/// Moisture alone; the temperature stays as initialised.
	int decomposeM(unsigned int e);
	/// Heat and moisture, air-filled elements and ice included.
	int decomposeHM(unsigned int e);
	/// Ice mass density and temperature of a freezing element by a
	/// safeguarded Newton iteration; 0, or 1 without convergence. Throws
	/// ARX::Exception when no valid temperature can be reached.
	int decomposeHM_ice(unsigned int e);
	/// Moisture state of an air-filled element.
	void decomposeHM_air(unsigned int e);
	/// Heat with pollutant.
	int decomposeHP(unsigned int e);
	/// Heat and moisture with pollutant.
	int decomposeHMP(unsigned int e);

	// --- Range restriction (zorivan_solver_system.cpp) ---

	/// Clips the moisture content theta [m3/m3] of element e to [0, thetaMax]
	/// and the moisture mass density m [kg/m3] with it. False (values kept)
	/// when the state is refused: far outside under strict range checking,
	/// or not a finite number.
	bool restrictMoistureRange(unsigned int e, double thetaMax, double& theta, double& m) const;
	/// The most water element e holds before the range restriction clips it
	/// [m3/m3]: THETA_EFF, for air the whole volume, plus the overfill limit.
	double maxMoistureContent(unsigned int e) const;
	/// Sets a negative pollutant mass density [kg/m3] to 0; always true.
	bool restrictVOCRange(unsigned int e, double& q) const;
	/// Lifts temperatures below -40 C [K] to -40 C; false when far below
	/// under strict range checking.
	bool restrictTemperatureRange(unsigned int e, double& T) const;
	/// As restrictMoistureRange with the density factor rho [kg/m3] and a
	/// lower limit of 1e-10 m3/m3.
	bool restrictLiquidRange(unsigned int e, double thetaMax, double& theta, double& m, double rho) const;
	/// Scales the moisture inflows of a side (with the enthalpy they carry)
	/// into a receiving element that has less than MOIST_FLUX_LIMIT_MARGIN
	/// of room left, smoothly down to none at a full element.
	void preventOverUnderfilling(const ZORIVAN::ZorSide& side);

	// --- Side fluxes (zorivan_solver_field_fluxes.cpp, zorivan_solver_boundary_fluxes.cpp) ---
	// Flows through a whole side [W, kg/s], positive from its first to its
	// second element; each writes only its own components of the side.

	/// Inner side: heat conduction (or air-contact exchange) and the enthalpy
	/// of the water and air flows; the moisture flows must be current.
	void fieldFluxEnergy(const ZORIVAN::ZorSide& side);
	/// Inner side: vapour diffusion, vapour convection, liquid water flow.
	void fieldFluxMoisture(const ZORIVAN::ZorSide& side);
	/// Inner side, heat and pollutant: all heat components, pollutant diffusion
	/// (arithmetic mean) and convection.
	void calculateFieldFluxHP(const ZORIVAN::ZorSide& side);
	/// Inner side, heat, moisture and pollutant: all heat and moisture
	/// components, pollutant diffusion (harmonic mean) and convection.
	void calculateFieldFluxHMP(const ZORIVAN::ZorSide& side);
	/// Global short-wave radiation [W/m2] on the condition's wall at the
	/// current time. Throws ARX::Exception without DIRRAD, DIFRAD or wall data.
	double calculateGlobalRad(const ZORIVAN::ZorBoundaryCond& bc);
	/// Boundary side of `element`: the exchange of one boundary condition.
	/// Throw ARX::Exception for missing climate or wall data, and
	/// std::runtime_error for a kind the type does not support.
	void boundaryFluxHeatConduction(const ZORIVAN::ZorBoundaryCond& bc, const ZORIVAN::ZorSide& side,
	                                const ZORIVAN::ZorElement& element);
	void boundaryFluxShWRad(const ZORIVAN::ZorBoundaryCond& bc, const ZORIVAN::ZorSide& side,
	                        const ZORIVAN::ZorElement& element);
	void boundaryFluxLoWRad(const ZORIVAN::ZorBoundaryCond& bc, const ZORIVAN::ZorSide& side,
	                        const ZORIVAN::ZorElement& element);
	void boundaryFluxVapourDiffusion(const ZORIVAN::ZorBoundaryCond& bc, const ZORIVAN::ZorSide& side,
	                                 const ZORIVAN::ZorElement& element);
	void boundaryFluxRain(const ZORIVAN::ZorBoundaryCond& bc, const ZORIVAN::ZorSide& side,
	                      const ZORIVAN::ZorElement& element);
	void boundaryFluxWaterContact(const ZORIVAN::ZorBoundaryCond& bc, const ZORIVAN::ZorSide& side,
	                              const ZORIVAN::ZorElement& element);
	void boundaryFluxAirInfiltration(const ZORIVAN::ZorBoundaryCond& bc, const ZORIVAN::ZorSide& side,
	                                 const ZORIVAN::ZorElement& element);
	void boundaryFluxVOCDiffusion(const ZORIVAN::ZorBoundaryCond& bc, const ZORIVAN::ZorSide& side,
	                              const ZORIVAN::ZorElement& element);
	void boundaryFluxRoomInterface(const ZORIVAN::ZorBoundaryCond& bc, const ZORIVAN::ZorSide& side,
	                               const ZORIVAN::ZorElement& element);

	// --- Right-hand side (zorivan_solver_system.cpp, zorivan_solver_impl_*.cpp) ---

	/// One right-hand-side evaluation: all states, flows and sources at (t, y),
	/// then the time derivatives ydot of every conserved quantity. 0, or the
	/// non-zero result of the state decomposition (ydot then untouched).
	int calculateDivergences(double t, const double* y, double* ydot);
	/// As calculateDivergences without forming the derivatives. With
	/// carriedSidesOnly, only the flows of the sides in m_integratedSides
	/// are computed; states, conditions and sources as always (an ambient
	/// radiation source sets the long-wave flow of its side).
	int updateVariables(const double* y, double t, bool carriedSidesOnly = false);
	/// All flows across one side [W, kg/s] at time t [s], with their totals.
	void calculateFlux(double t, const ZORIVAN::ZorSide& side);
	/// The derivatives of element e: net inflow per volume plus sources.
	void calculateDivergence(unsigned int e, double* ydot) const;
	/// One boundary condition on the boundary side of `element`, per combination.
	void calculateBoundaryFluxH(const ZORIVAN::ZorSide& side, const ZORIVAN::ZorElement& element,
	                            const ZORIVAN::ZorBoundaryCond& bc);
	void calculateBoundaryFluxM(const ZORIVAN::ZorSide& side, const ZORIVAN::ZorElement& element,
	                            const ZORIVAN::ZorBoundaryCond& bc);
	void calculateBoundaryFluxHM(const ZORIVAN::ZorSide& side, const ZORIVAN::ZorElement& element,
	                             const ZORIVAN::ZorBoundaryCond& bc);
	void calculateBoundaryFluxHP(const ZORIVAN::ZorSide& side, const ZORIVAN::ZorElement& element,
	                             const ZORIVAN::ZorBoundaryCond& bc);
	void calculateBoundaryFluxHMP(const ZORIVAN::ZorSide& side, const ZORIVAN::ZorElement& element,
	                              const ZORIVAN::ZorBoundaryCond& bc);
	/// Inner side: the flows of the combination, components reset first.
	void calculateFieldFluxH(const ZORIVAN::ZorSide& side);
	void calculateFieldFluxM(const ZORIVAN::ZorSide& side);
	void calculateFieldFluxHM(const ZORIVAN::ZorSide& side);

	// --- Field-condition sources (zorivan_solver_system.cpp, zorivan_solver_impl_*.cpp) ---

	/// Adds the sources of every field condition of the element that is
	/// active at t [s] and forms the source totals.
	void calculateSources(double t, const ZORIVAN::ZorElement& element);
	/// The sources of one field condition in element e, per combination
	/// [W/m3, kg/m3s].
	void calculateSourcesH(unsigned int e, const ZORIVAN::ZorFieldCond& fc);
	void calculateSourcesM(unsigned int e, const ZORIVAN::ZorFieldCond& fc);
	void calculateSourcesHM(unsigned int e, const ZORIVAN::ZorFieldCond& fc);
	void calculateSourcesHP(unsigned int e, const ZORIVAN::ZorFieldCond& fc);
	void calculateSourcesHMP(unsigned int e, const ZORIVAN::ZorFieldCond& fc);

	// --- Initial fields (zorivan_solver_initial_conditions.cpp) ---

	/// Fills the element states and the initial state vector y (nEq values
	/// per element) from the initial conditions. Throws std::runtime_error
	/// for an element without material and an unsupported combination.
	void setInitialFields(double* y);
	/// Temperature and moisture of element e from its last temperature and
	/// last moisture condition, or the project defaults.
	void setInitialConditionHM(unsigned int e);
	void initialConditionsH(unsigned int e);
	void initialConditionsM(unsigned int e);
	void initialConditionsHM(unsigned int e);
	/// With the ICE balance, after initialConditionsHM(e): the energy density
	/// [J/m3] whose state decomposition gives back the element's initial
	/// temperature with its initial moisture, part of it frozen. Throws
	/// std::runtime_error when the decomposition fails or no such value is found.
	void initialEnergyWithIce(unsigned int e);
	/// As initialConditionsH/HM, then the pollutant, all of it sorbed.
	void initialConditionsHP(unsigned int e);
	void initialConditionsHMP(unsigned int e);

	// --- Members ---

	/// The caller's choice of linear solver; kept by clear().
	linear_solver_t m_linearSolver = LINEAR_SOLVER_SPARSE;
	/// The sparse Jacobian pattern holds the couplings through group means
	/// (remote and PCM pairs, heat pipes); off only to measure what they cost.
	bool m_groupCouplingsInPattern = true;
	/// Largest group (elements x equations, both groups of a pair together)
	/// whose couplings enter the pattern: its dense block costs colours of
	/// the difference quotients and set-up time growing steeply with its
	/// size (0.2 s at 400 unknowns, 3 s at 784).
	static const unsigned int MAX_COUPLED_GROUP_UNKNOWNS = 400;

	/// Result folder; holds the restart file.
	ARX::Path m_outputDir;
	/// Wall-clock timer of the run.
	ARX::StopWatch m_stopWatch;
	bool m_initialized;
	/// Verbosity of the command line.
	int m_verbosity;
	/// An output integrates or averages in time, or ice is counted after
	/// each step. (The integrator carries the flux integrals selected by
	/// selectIntegratedFluxes.)
	bool m_integrateFluxes;

	/// The calculation model; its pointers point into the copies below.
	std::vector<ZORIVAN::ZorElement> m_elements;
	std::vector<ZORIVAN::ZorSide> m_sides;
	/// Contact parameters per side (16 values each).
	std::vector<std::vector<double>> m_contactParameters;

	/// Copies made by the calculation set-up; never resized afterwards.
	std::vector<ZORIVAN::MaterialDescription> m_materials;
	std::vector<ZORIVAN::ZorWallData> m_wallData;
	std::vector<ZORIVAN::ZorClimateCond> m_climateConditions;
	std::vector<ZORIVAN::ZorBoundaryCond> m_boundaryConditions;
	std::vector<ZORIVAN::ZorInitialCond> m_initialConditions;
	std::vector<ZORIVAN::ZorFieldCond> m_fieldConditions;
	std::vector<ZORIVAN::ZorContactCond> m_contactConditions;
	std::vector<ZORIVAN::ZorOutputFile> m_outputFiles;
	std::vector<ZORIVAN::ZorOutputFormat> m_outputFormats;

	/// Copies of the project's settings.
	ZORIVAN::ZorInit m_init;
	ZORIVAN::ZorDisc m_disc;
	ZORIVAN::SolverFlags m_flags;
	ARX::Parameter m_defaultTemperature;
	ARX::Parameter m_defaultRelHum;
	/// Project file (absolute, as read).
	ARX::Path m_projectFile;

	/// Output grids, which of them are due at the current output time, the
	/// history of each output file and the next output time of each grid.
	std::vector<ZORIVAN::ZorOutputGrid> m_outputGrids;
	std::vector<bool> m_gridDue;
	std::vector<ZorOutputHistory> m_outputHistory;
	std::vector<double> m_gridNextOutputTimes;
	/// One stream per output file, null for a skipped file; owned.
	ARX::ptr_list<std::ofstream> m_outputStreams;
	/// Settings of the outputs section.
	ARX::Parameter m_maxHygRelHum;
	ARX::Parameter m_expRefTemperature;
	ARX::Parameter m_expRefRelHum;
	/// Moisture content an element may hold above THETA_EFF [m3/m3].
	double m_overfillLimit;
	int m_freezeThawCountMode;
	ARX::Parameter m_freezeThawLimit;

	/// Integrator vectors, nEq * m_nElements each: state, state at an output
	/// time, absolute tolerances, error weights, local error estimates.
	std::vector<double> m_yStates;
	std::vector<double> m_yOutput;
	std::vector<double> m_absTol;
	std::vector<double> m_errWeights;
	std::vector<double> m_localErrors;
	/// A flow component whose time integral the integrator carries: into
	/// an entry of a per-side flux vector and of its integral vector.
	struct IntegratedFlux {
		const double* flow;
		double* integral;
	};
	/// The carried integrals in their packed order, and their values.
	std::vector<IntegratedFlux> m_integratedFluxes;
	/// Numbers of the sides whose flows are carried, ascending, once each.
	std::vector<unsigned int> m_integratedSides;
	std::vector<double> m_fluxIntegralValues;
	/// Current relative tolerance and the net number of its increases.
	double m_relTol;
	int m_relTolLevel;
	/// Time and count of recovery re-initialisations.
	double m_tLastReinit;
	int m_reinitCount;
	/// The time integrator over m_yStates and m_absTol; null before init.
	std::unique_ptr<IntegratorInterface> m_cvodeMem;
	/// Monitor file; null when off.
	std::unique_ptr<std::ofstream> m_monitorStream;

	/// Current simulation time [s].
	double m_t;
	/// End time [s]; the second one serves the progress estimate.
	double m_tEnd;
	double m_tEndFeedback;
	/// START_TIME [s], added to the simulation time for climate data.
	double m_climateTimeOffset;
	/// Simulation time at which this run started (0 or the restart time).
	double m_tStart;
	/// Next output time over all grids [s].
	double m_nextOutputTime;
	double m_nextAirModelUpdate;
	double m_nextExternalModelUpdate;

	/// The state of the last output time for the restart file. It reaches
	/// the disk at most once per RESTART_WRITE_INTERVAL of wall-clock time,
	/// at the end, and when the run stops on an error: replacing the file
	/// costs far more than one output step of a small model, and a continued
	/// run cuts its results back to the restart time anyway.
	struct RestartState {
		double t = 0;
		/// Kept but not yet written.
		bool pending = false;
		std::vector<double> energy, moisture, vocGas, vocSorbed;
		std::array<std::vector<std::vector<double>>, 4> fluxIntegrals;
		/// The time-mean histories of the output files.
		std::vector<ZorOutputHistory> timeMeans;
		/// Freeze-thaw records and the time of their last update [s].
		std::vector<ZORIVAN::FreezeThaw> freezeThaw;
		double freezeThawUpdate = 0;
		/// Per output file, the time-mean state of its last row on the
		/// grid that a longer run has: differs from timeMeans after a last
		/// row at an end between two output times of the grid.
		std::vector<ZorOutputHistory> timeMeansOnGrid;
		/// The limit flags of the heat pipes (upper, lower).
		std::vector<std::pair<bool, bool>> heatPipeOff;
		/// The air model's schedule and field.
		double nextAirModelUpdate = -1;
		double nextExternalModelUpdate = -1;
		std::vector<double> gasPressure, sideAirFlux;
		/// The largest local errors so far (heat and moisture runs).
		std::vector<double> maxErrorEnergy, maxErrorMoisture;
		/// The end of the run whose state it is [s].
		double runEnd = -1;
	};
	RestartState m_restartState;
	/// The model and project a restart file of this run belongs to, and its
	/// lines as written.
	struct RestartModel {
		std::string geometry;
		/// Cell widths in x, y and z [m].
		std::array<std::vector<double>, 3> widths;
		/// Per material: the digest of its file, the file, its name in the project.
		std::vector<std::string> digests, materialFiles, materialNames;
		/// Per element: its material's position in the lists above + 1, 0 for none.
		std::vector<unsigned int> elementMaterials;
		std::string balanceEquations;
		/// START_TIME [s].
		double startTime = 0;
		std::string projectFile, resultFolder;
		std::string lines;
	};
	RestartModel m_restartModel;
	/// What a restart file holds beyond the element and flux-integral lines,
	/// until the initialisation has taken it over: the time-mean histories by
	/// output file name, and the time of the last freeze-thaw update [s]
	/// (negative when the file holds no freeze-thaw state).
	struct KeptTimeMean {
		std::string name;
		/// Line in the restart file, counted from 1.
		unsigned int line = 0;
		ZorOutputHistory history;
	};
	std::vector<KeptTimeMean> m_restartTimeMeans;
	/// The restart file restored the air model's schedule and field: the
	/// first step goes on with them instead of a field of the restart time.
	bool m_airStateRestored = false;
	/// What a restart file read held of the carried states.
	std::vector<std::string> m_restartHeatPipes;
	/// Air-state lines of the restart file read: bits 1 update times, 2 gas
	/// pressures, 4 side air flows.
	int m_restartAirLines = 0;
	/// The restart file's RESULT_FILE lines: the file's name, the line (from
	/// 1), the time from which the file holds rows [s] and its element or
	/// side numbers.
	struct KeptResultFile {
		std::string name;
		unsigned int line = 0;
		double from = 0;
		std::vector<double> numbers;
	};
	std::vector<KeptResultFile> m_restartResultFiles;
	/// Per output file, the time from which it holds rows [s]: the start of
	/// the run that created it.
	std::vector<double> m_resultFromTimes;
	double m_restartFreezeThawUpdate = -1;
	/// The end [s] of the run whose state the restart file holds (its
	/// RUN_END line), -1 while none is known: a state at that time ends a
	/// run, and a longer run continues it though it is no output time.
	double m_restartRunEnd = -1;
	/// Wall-clock time [s] from which the next kept state is written.
	double m_nextRestartWallTime = 0;

	/// Progress statistics.
	double m_nextFeedbackWallTime;
	/// Pairs of wall-clock milliseconds and simulation time.
	std::vector<std::pair<double, double>> m_feedbackHistory;
	double m_meanSpeed;
	double m_currentSpeed;
	double m_etc;
	int m_feedbackCounter;

	/// Balance equations per element.
	unsigned int m_nEq;
	/// Balance combination (balance_id_t).
	int m_balanceEquationId;
	unsigned int m_nElements;
	unsigned int m_nSides;

	/// Conserved quantities per element: U [J/m3], m [kg/m3], pollutant in
	/// the pore gas and sorbed [kg/m3]. The decomposition compares with them.
	std::vector<double> m_energyDensity;
	std::vector<double> m_moistureDensity;
	std::vector<double> m_vocGasDensity;
	std::vector<double> m_vocSorbedDensity;
	/// Running maxima of the weighted local errors.
	std::vector<double> m_maxErrorEnergy;
	std::vector<double> m_maxErrorMoisture;
	/// Output-only element quantities, indexed by ZorOutputFormat::field_t
	/// (empty for the quantities read from the state); kept between outputs.
	std::vector<std::vector<double>> m_outputFields;

	/// Source components per element.
	std::vector<std::vector<double>> m_energySources;
	std::vector<std::vector<double>> m_moistureSources;
	std::vector<std::vector<double>> m_vocGasSources;
	std::vector<std::vector<double>> m_vocSorbedSources;

	/// Air mass flow per side from the air model [kg/s].
	std::vector<double> m_sideAirFlux;
	/// Flux components per side [W, kg/s], positive from the side's first to
	/// its second element. Energy: 1 conduction, 2 short-wave, 3 long-wave
	/// radiation, 4 diffusing vapour, 5 convected vapour, 7 air flow, 8
	/// liquid water, 9 rain run-off enthalpy. Moisture: 1 vapour diffusion,
	/// 2 vapour convection, 3 liquid water. Pollutant: 1 diffusion, 2
	/// convection. Rain: 5 arriving rain, 6 run-off.
	/// After an integrator step only the sides of carried integrals hold
	/// the flows of the accepted state (calculateFluxIntegrands); the others
	/// hold those of its last right-hand side. Read them after a full
	/// updateVariables() only.
	std::vector<std::vector<double>> m_heatFluxes;
	std::vector<std::vector<double>> m_moistureFluxes;
	std::vector<std::vector<double>> m_vocFluxes;
	std::vector<std::vector<double>> m_rainFluxes;
	/// Time integrals of the flux components [J, kg] from the start of the
	/// simulation: at the last output time while running; what they hold
	/// when the integrator is created are their start values.
	std::vector<std::vector<double>> m_heatFluxIntegrals;
	std::vector<std::vector<double>> m_moistureFluxIntegrals;
	std::vector<std::vector<double>> m_vocFluxIntegrals;
	std::vector<std::vector<double>> m_rainFluxIntegrals;

	/// Element states derived from the conserved quantities.
	std::vector<double> m_T;                  ///< temperature [K]
	std::vector<double> m_thetaL;             ///< moisture content m / rho_w [m3/m3]
	std::vector<double> m_thetaAir;           ///< air content [m3/m3]
	std::vector<double> m_vapourDensity;      ///< vapour per material volume [kg/m3]
	std::vector<double> m_liquidDensity;      ///< liquid water per material volume [kg/m3]
	std::vector<double> m_iceDensity;         ///< ice per material volume [kg/m3]
	std::vector<double> m_pc;                 ///< liquid pressure, gravity included [Pa]
	std::vector<double> m_pcRH;               ///< liquid pressure of the relative humidity [Pa]
	std::vector<double> m_RH;                 ///< relative humidity [-]
	std::vector<double> m_pv;                 ///< vapour pressure [Pa]
	std::vector<double> m_vocConcentration;   ///< pollutant in the pore gas [kg/m3]
	std::vector<double> m_vocPartialPressure; ///< pollutant partial pressure [Pa]
	std::vector<double> m_pGas;               ///< gas pressure [Pa]
	std::vector<ZORIVAN::FreezeThaw> m_freezeThaw;
	std::vector<double> m_iceVolumeRatio;
	/// Volumetric heat capacity of the dry material, RHO * CE [J/m3K].
	std::vector<double> m_rhoCeDry;
	/// Position of the element's material in m_materials.
	std::vector<unsigned int> m_materialIndex;
	/// Transport coefficients.
	std::vector<double> m_lambda;             ///< thermal conductivity [W/mK]
	std::vector<double> m_Kv;                 ///< vapour permeability [s]
	std::vector<double> m_kirchhoffPotential; ///< Kirchhoff potential
	std::vector<double> m_Kl;                 ///< liquid conductivity [s]
	std::vector<double> m_Dl;                 ///< liquid diffusivity [m2/s]
	std::vector<double> m_KVOC;               ///< pollutant gas-phase transport coefficient [s]
	/// Results of the field-condition sources kept for the outputs.
	std::vector<double> m_airFlowEnthalpyIn;
	std::vector<double> m_airFlowEnthalpyOut;
	std::vector<double> m_convectiveMoistureSource;
	std::vector<double> m_convectiveAirFlow;
	/// A boundary condition on an inner side was reported (once per run; the
	/// set-up names each such assignment).
	bool m_innerSideConditionReported = false;

	/// Steady air-pressure field and the air flows of the sides.
	AIRFLOW_LIB::AirFlowLibrary m_airFlow;
	/// Pollutant property library.
	POLLUTANT_LIB::PollutantLibrary m_pollutantLib;

private:
	/// Pollutant states of an element whose temperature and moisture are
	/// decomposed already; clips negative pollutant densities to 0.
	void decomposeVOC(unsigned int e);
	/// Pollutant sources of one field condition in element e; `location`
	/// names the calling operation in failures.
	void calculateSourcesVOC(unsigned int e, const ZORIVAN::ZorFieldCond& fc, const char* location);
	/// Long-wave exchange of element e with its radiation partners to the
	/// right and below across an air layer.
	void longWaveRadiationSource(unsigned int e, const ZORIVAN::ZorFieldCond& fc);
	/// Pollutant pieces of the initial fields: the last VOCMASS condition.
	void initialPollutant(unsigned int e, const char* warning, const char* location);
	/// The data line of output file k at t [s], by the time type of its format.
	void writeOutputFile(double t, std::size_t k, std::ostream& out);
	/// The element values of a field quantity and the balances it needs
	/// (gate, 0 for none); null for a quantity without values.
	const std::vector<double>* fieldValues(int quantity, int& gate) const;
	/// The per-side flux components of one kind, or their time integrals.
	std::vector<std::vector<double>>* fluxComponents(int source, bool integral);
};

} // namespace ZORIVAN_SOLVER_LIB

#endif // ZORIVAN_SOLVER_LIB_ZorivanCvodeSolverH

// The keyword lines of the restart file: one entry per kind of line, with
// everything done to it: when a run writes it, how its state is kept at an
// output time, written, read and checked, and restored, and what a continued
// run reports when the file lacks it. Writer, reader, the check that each
// line comes once and the report of missing lines all walk this table, so a
// kind of line cannot be written without being read back.
//
// A keyword line is the keyword (capitals and underscores), one blank and
// its fields separated by blanks; a name or path, which may hold blanks,
// comes last. The lines in the order a run writes them:
//
//   TIME_MEAN t n I_1 .. I_n name    per time-mean flux file: the time of its
//                    last row [s] and the flux integrals of its n sides then,
//                    so that its next mean covers its whole interval; a run
//                    that ends between two output times of the file's grid
//                    writes a second line, the state at the end
//   FREEZE_THAW_UPDATE t             with ice: the last freeze-thaw update
//   FREEZE_THAW_CYCLES c_1 ..        [s], the cycles counted, whether each
//   FREEZE_THAW_FROZEN f_1 ..        element is frozen (1) and its ice
//   ICE_VOLUME_RATIO r_1 ..          volume ratio
//   RESULT_FILE t n k_1 .. k_n name  per result file: the time from which it
//                    holds rows [s] (the start of the run that created it)
//                    and its n element or side numbers, so that a continued
//                    run finds a changed list even where the header shows none
//   RUN_END t                        the end of the run whose state it is
//                    [s]: a state at that time (a finished run's) is
//                    continued by a longer run though it is no output time;
//                    one of an earlier version, without the line, where
//                    every result file's last row lies
//   HEAT_PIPE_OFF u l name           per heat pipe: whether its upper and its
//                    lower limit hold the flow off (1), the memory of its
//                    hysteresis
//   AIR_MODEL_UPDATE t_a t_e         with air flow: the next update of the
//   GAS_PRESSURE p_1 ..              pressure field and of the external
//   SIDE_AIR_FLOW g_1 ..             models [s], the gas pressures of the
//                    elements [Pa] and the air flows of the sides [kg/m2s] of
//                    the last pressure field
//   MAX_ERROR_ENERGY, MAX_ERROR_MOISTURE  no longer written (nothing reads
//                    the largest local errors); the files of the version
//                    that wrote them continue, the lines read and ignored
//
// then the model and project lines (zorivan_solver_restart_model.cpp).

#include "solver/ZorivanCvodeSolver.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "solver/RestartText.h"

namespace ZORIVAN_SOLVER_LIB {

using namespace restart_text;

namespace {

using Solver = ZorivanCvodeSolver;
using State = ZorivanCvodeSolver::RestartState;

/// Time [s] within which two times of the restart file are one (its
/// 3 decimals).
const double SAME_TIME = 1e-3;

/// A keyword line of one result file: keyword, time, count and values, then
/// the file's name last (it may hold blanks).
void appendFileLine(std::string& text, const char* keyword, double t, const std::vector<double>& values,
                    const std::string& name) {
	text += keyword;
	text += ' ';
	text += ARX::shortestText(t);
	text += ' ';
	text += std::to_string(values.size());
	text += ' ';
	appendExact(text, values);
	text += name;
	text += '\n';
}

/// A line of one value per element.
void appendElementLine(std::string& text, const char* keyword, const std::vector<double>& values) {
	text += keyword;
	text += ' ';
	appendExact(text, values);
	text += '\n';
}

/// A time-mean or result-file line: time, count, values, name. Refuses a
/// time outside the run up to the restart time.
void readFileLine(const std::string& rest, unsigned int lineNumber, double restartTime, bool mean,
                  std::string& name, std::vector<double>& values) {
	const char* what = mean ? "time mean" : "result file";
	std::istringstream fields(rest);
	std::string timeWord, countWord;
	std::size_t count = 0;
	if (!(fields >> timeWord >> countWord) || !Solver::readRestartCount(countWord, count))
		throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (%2) holds the count '%3', "
		                                       "not a whole number from 0 to 999999999.")
		                         .arg(lineNumber)
		                         .arg(what)
		                         .arg(countWord)
		                         .str());
	std::vector<std::string> numbers;
	if (!splitNamedLine(rest, 2, true, numbers, name))
		throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (%2) holds no "
		                                       "time, %3 and file name.")
		                         .arg(lineNumber)
		                         .arg(what)
		                         .arg(mean ? "side count, integrals" : "count, element or side numbers")
		                         .str());
	numbers.erase(numbers.begin() + 1); // the count
	std::string joined;
	for (const std::string& w : numbers)
		joined += w + ' ';
	readNumbers(joined, lineNumber, numbers.size(), what, values);
	// a time mean reaches back to a row at or before the restart time; a
	// result file holds rows from the start or a restart
	if (values.front() < 0 || values.front() > restartTime + SAME_TIME)
		throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (%2) holds the time "
		                                       "%3 s, outside the run up to the restart time %4 s.")
		                         .arg(lineNumber)
		                         .arg(what)
		                         .arg(secondsText(values.front()))
		                         .arg(secondsText(restartTime))
		                         .str());
}

bool sameHistory(const ZorOutputHistory& a, const ZorOutputHistory& b) {
	return a.m_lastOutputTime == b.m_lastOutputTime && a.m_values == b.m_values;
}

// --- TIME_MEAN -----------------------------------------------------------------

void keepTimeMeans(const Solver& s, State& kept) {
	kept.timeMeans.clear();
	const std::vector<ZORIVAN::ZorOutputs::RowTimes> rows = s.outputRowTimes();
	for (std::size_t k = 0; k < s.m_outputFiles.size() && k < kept.histories.size(); ++k) {
		const ZORIVAN::ZorOutputFile& file = s.m_outputFiles[k];
		if (file.fmt().m_timeType != ZORIVAN::ZorOutputFormat::TIME_MEAN ||
		    rows[k] == ZORIVAN::ZorOutputs::ROWS_NEVER)
			continue;
		// before its first row a file's mean reaches back to the run's start,
		// where every integral is zero
		auto started = [&file](const ZorOutputHistory& history) {
			return history.m_lastOutputTime >= 0 && history.m_values.size() == file.m_sides.size();
		};
		auto append = [&](const ZorOutputHistory& history) {
			Solver::KeptTimeMean line;
			line.name = file.m_name;
			if (started(history))
				line.history = history;
			else {
				line.history.m_lastOutputTime = s.m_tStart;
				line.history.m_values.assign(file.m_sides.size(), 0.0);
			}
			kept.timeMeans.push_back(line);
		};
		// the state of the last row on the grid first; the end's, when the
		// run ended between two output times of the grid, after it
		const ZorOutputHistory& end = kept.histories[k];
		const ZorOutputHistory& onGrid = k < kept.historiesOnGrid.size() ? kept.historiesOnGrid[k] : end;
		append(onGrid);
		if (started(end) &&
		    (!started(onGrid) || std::fabs(end.m_lastOutputTime - onGrid.m_lastOutputTime) > SAME_TIME))
			append(end);
	}
}

void writeTimeMeans(const Solver&, const State& kept, std::string& text) {
	for (const Solver::KeptTimeMean& mean : kept.timeMeans)
		appendFileLine(text, "TIME_MEAN", mean.history.m_lastOutputTime, mean.history.m_values, mean.name);
}

void readTimeMean(const Solver&, const std::string& rest, unsigned int lineNumber, double restartTime, State& read) {
	Solver::KeptTimeMean kept;
	std::vector<double> values;
	readFileLine(rest, lineNumber, restartTime, true, kept.name, values);
	kept.line = lineNumber;
	kept.history.m_lastOutputTime = values.front();
	kept.history.m_values.assign(values.begin() + 1, values.end());
	read.timeMeans.push_back(kept);
}

bool sameTimeMeans(const State& a, const State& b) {
	if (a.timeMeans.size() != b.timeMeans.size())
		return false;
	for (std::size_t i = 0; i < a.timeMeans.size(); ++i)
		if (a.timeMeans[i].name != b.timeMeans[i].name || !sameHistory(a.timeMeans[i].history, b.timeMeans[i].history))
			return false;
	return true;
}

// --- Freeze-thaw -----------------------------------------------------------------

bool withIce(const Solver& s) { return (s.m_balanceEquationId & Solver::ID_ICE) != 0; }

void keepFreezeThaw(const Solver& s, State& kept) {
	kept.freezeThaw = s.m_freezeThaw;
	// the update of the step past the output time counts from the output time
	kept.freezeThawUpdate = std::min(ZORIVAN::FreezeThaw::m_tLastUpdate, kept.t);
}

bool freezeThawKept(const Solver& s, const State& kept) {
	return withIce(s) && kept.freezeThaw.size() == s.m_nElements;
}

/// The freeze-thaw records of the state read, one per element.
std::vector<ZORIVAN::FreezeThaw>& readRecords(const Solver& s, State& read) {
	if (read.freezeThaw.size() != s.m_nElements)
		read.freezeThaw.assign(s.m_nElements, ZORIVAN::FreezeThaw());
	return read.freezeThaw;
}

void restoreFreezeThawUpdate(Solver& s) {
	if (!withIce(s))
		return;
	if (!s.m_restartRead.holds("FREEZE_THAW_UPDATE")) {
		ARX::ARX_Message("Restart file holds no freeze-thaw state: the freeze-thaw cycles are counted from zero "
		                 "from the restart time on.\n",
		                 ARX::MSG_WARNING, SET_RESTART_FIELDS, 1);
		return;
	}
	// after the start of the integrator, which sets it to the restart time
	ZORIVAN::FreezeThaw::m_tLastUpdate = s.m_restartRead.freezeThawUpdate;
}

/// The records of every element: after the initial fields, which give them
/// their materials.
void restoreFreezeThawRecords(Solver& s) {
	const State& read = s.m_restartRead;
	if (!withIce(s) || !read.holds("FREEZE_THAW_CYCLES") || s.m_freezeThaw.size() != s.m_nElements ||
	    read.freezeThaw.size() != s.m_nElements)
		return;
	for (unsigned int e = 0; e < s.m_nElements; ++e) {
		s.m_freezeThaw[e].cycles = read.freezeThaw[e].cycles;
		s.m_freezeThaw[e].frozen = read.freezeThaw[e].frozen;
		s.m_freezeThaw[e].iceVolumeRatio = read.freezeThaw[e].iceVolumeRatio;
		s.m_iceVolumeRatio[e] = read.freezeThaw[e].iceVolumeRatio;
	}
}

bool sameFreezeThaw(const State& a, const State& b) {
	if (a.freezeThawUpdate != b.freezeThawUpdate || a.freezeThaw.size() != b.freezeThaw.size())
		return false;
	for (std::size_t e = 0; e < a.freezeThaw.size(); ++e)
		if (a.freezeThaw[e].cycles != b.freezeThaw[e].cycles || a.freezeThaw[e].frozen != b.freezeThaw[e].frozen ||
		    a.freezeThaw[e].iceVolumeRatio != b.freezeThaw[e].iceVolumeRatio)
			return false;
	return true;
}

// --- RESULT_FILE -------------------------------------------------------------------

void keepResultFiles(const Solver& s, State& kept) {
	const std::vector<ZORIVAN::ZorOutputs::RowTimes> rows = s.outputRowTimes();
	kept.resultFiles.clear();
	for (std::size_t k = 0; k < s.m_outputFiles.size(); ++k) {
		if (rows[k] == ZORIVAN::ZorOutputs::ROWS_NEVER)
			continue;
		Solver::KeptResultFile file;
		file.name = s.m_outputFiles[k].m_name;
		file.from = k < s.m_resultFromTimes.size() ? s.m_resultFromTimes[k] : 0.0;
		file.numbers = Solver::resultFileNumbers(s.m_outputFiles[k]);
		kept.resultFiles.push_back(file);
	}
}

void writeResultFiles(const Solver&, const State& kept, std::string& text) {
	for (const Solver::KeptResultFile& file : kept.resultFiles)
		appendFileLine(text, "RESULT_FILE", file.from, file.numbers, file.name);
}

void readResultFile(const Solver&, const std::string& rest, unsigned int lineNumber, double restartTime,
                    State& read) {
	Solver::KeptResultFile kept;
	std::vector<double> values;
	readFileLine(rest, lineNumber, restartTime, false, kept.name, values);
	kept.line = lineNumber;
	kept.from = values.front();
	kept.numbers.assign(values.begin() + 1, values.end());
	read.resultFiles.push_back(kept);
}

bool sameResultFiles(const State& a, const State& b) {
	if (a.resultFiles.size() != b.resultFiles.size())
		return false;
	for (std::size_t i = 0; i < a.resultFiles.size(); ++i)
		if (a.resultFiles[i].name != b.resultFiles[i].name || a.resultFiles[i].from != b.resultFiles[i].from ||
		    a.resultFiles[i].numbers != b.resultFiles[i].numbers)
			return false;
	return true;
}

// --- RUN_END -------------------------------------------------------------------------

void keepRunEnd(const Solver& s, State& kept) {
	// the state at the restart time, written again by a continued run,
	// stays the end of the run that computed it
	const bool restored = s.m_flags.restart && std::fabs(kept.t - s.m_tStart) < SAME_TIME && s.m_restartRunEnd >= 0;
	kept.runEnd = restored ? s.m_restartRunEnd : s.m_tEnd;
}

void writeRunEnd(const Solver&, const State& kept, std::string& text) {
	text += "RUN_END " + ARX::shortestText(kept.runEnd) + '\n';
}

void readRunEnd(const Solver&, const std::string& rest, unsigned int lineNumber, double, State& read) {
	std::vector<double> values;
	readNumbers(rest, lineNumber, 1, "run end", values);
	// another time than the restart time only says that the state is no
	// run's end
	if (values.front() < 0)
		throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (run end) holds the time %2 s, "
		                                       "before any run's end.")
		                         .arg(lineNumber)
		                         .arg(values.front())
		                         .str());
	read.runEnd = values.front();
}

void restoreRunEnd(Solver& s) {
	// without the line (an earlier version) the restart time is judged by
	// the last rows of the result files
	s.m_restartRunEnd = s.m_restartRead.holds("RUN_END") ? s.m_restartRead.runEnd : -1;
}

bool sameRunEnd(const State& a, const State& b) { return a.runEnd == b.runEnd; }

// --- HEAT_PIPE_OFF -------------------------------------------------------------------

void keepHeatPipes(const Solver& s, State& kept) {
	kept.heatPipes.clear();
	for (const ZORIVAN::ZorBoundaryCond& bc : s.m_boundaryConditions)
		if (bc.isHeatPipe()) {
			Solver::KeptHeatPipe pipe;
			pipe.name = bc.m_name;
			pipe.upperOff = bc.m_hpUpperOff;
			pipe.lowerOff = bc.m_hpLowerOff;
			kept.heatPipes.push_back(pipe);
		}
}

void writeHeatPipes(const Solver&, const State& kept, std::string& text) {
	for (const Solver::KeptHeatPipe& pipe : kept.heatPipes) {
		text += "HEAT_PIPE_OFF ";
		text += pipe.upperOff ? "1 " : "0 ";
		text += pipe.lowerOff ? "1 " : "0 ";
		text += pipe.name;
		text += '\n';
	}
}

void readHeatPipe(const Solver&, const std::string& rest, unsigned int lineNumber, double, State& read) {
	std::vector<std::string> words;
	Solver::KeptHeatPipe pipe;
	if (!splitNamedLine(rest, 2, false, words, pipe.name) || (words[0] != "0" && words[0] != "1") ||
	    (words[1] != "0" && words[1] != "1"))
		throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (heat pipe) holds no "
		                                       "upper and lower limit flag (0 or 1) and condition name.")
		                         .arg(lineNumber)
		                         .str());
	pipe.upperOff = words[0] == "1";
	pipe.lowerOff = words[1] == "1";
	read.heatPipes.push_back(pipe);
}

void restoreHeatPipes(Solver& s) {
	for (const Solver::KeptHeatPipe& pipe : s.m_restartRead.heatPipes) {
		auto bc = std::find_if(s.m_boundaryConditions.begin(), s.m_boundaryConditions.end(),
		                       [&pipe](const ZORIVAN::ZorBoundaryCond& c) { return c.isHeatPipe() && c.m_name == pipe.name; });
		if (bc == s.m_boundaryConditions.end()) {
			ARX::ARX_Message("Restart file holds the limit flags of heat pipe '" + ARX::printable_excerpt(pipe.name) +
			                     "', which the project does not have: they are not used.\n",
			                 ARX::MSG_WARNING, SET_RESTART_FIELDS, 1);
			continue;
		}
		bc->m_hpUpperOff = pipe.upperOff;
		bc->m_hpLowerOff = pipe.lowerOff;
	}
	for (const ZORIVAN::ZorBoundaryCond& bc : s.m_boundaryConditions)
		if (bc.isHeatPipe() &&
		    std::none_of(s.m_restartRead.heatPipes.begin(), s.m_restartRead.heatPipes.end(),
		                 [&bc](const Solver::KeptHeatPipe& pipe) { return pipe.name == bc.m_name; }))
			ARX::ARX_Message("Restart file holds no limit flags of heat pipe '" + bc.m_name +
			                     "': its flow starts as if no limit had switched it off.\n",
			                 ARX::MSG_WARNING, SET_RESTART_FIELDS, 1);
}

bool sameHeatPipes(const State& a, const State& b) {
	if (a.heatPipes.size() != b.heatPipes.size())
		return false;
	for (std::size_t i = 0; i < a.heatPipes.size(); ++i)
		if (a.heatPipes[i].name != b.heatPipes[i].name || a.heatPipes[i].upperOff != b.heatPipes[i].upperOff ||
		    a.heatPipes[i].lowerOff != b.heatPipes[i].lowerOff)
			return false;
	return true;
}

// --- The air model -----------------------------------------------------------------

bool withAir(const Solver& s) { return (s.m_balanceEquationId & Solver::ID_AIR) != 0; }

void keepAirModel(const Solver& s, State& kept) {
	kept.nextAirModelUpdate = s.m_nextAirModelUpdate;
	kept.nextExternalModelUpdate = s.m_nextExternalModelUpdate;
	kept.gasPressure = s.m_pGas;
	kept.sideAirFlux = s.m_sideAirFlux;
}

bool airModelKept(const Solver& s, const State& kept) {
	return withAir(s) && kept.gasPressure.size() == s.m_nElements && kept.sideAirFlux.size() == s.m_nSides;
}

void writeAirModelUpdate(const Solver& s, const State& kept, std::string& text) {
	if (airModelKept(s, kept))
		text += "AIR_MODEL_UPDATE " + ARX::shortestText(kept.nextAirModelUpdate) + ' ' +
		        ARX::shortestText(kept.nextExternalModelUpdate) + " \n";
}

void writeGasPressure(const Solver& s, const State& kept, std::string& text) {
	if (airModelKept(s, kept))
		appendElementLine(text, "GAS_PRESSURE", kept.gasPressure);
}

void writeSideAirFlow(const Solver& s, const State& kept, std::string& text) {
	if (airModelKept(s, kept))
		appendElementLine(text, "SIDE_AIR_FLOW", kept.sideAirFlux);
}

void readAirModelUpdate(const Solver& s, const std::string& rest, unsigned int lineNumber, double restartTime,
                        State& read) {
	std::vector<double> values;
	readNumbers(rest, lineNumber, 2, "air model updates", values);
	for (double t : values)
		if (t != -1 && t < 0)
			throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (air model updates) "
			                                       "holds the time %2 s, neither -1 nor from 0 s up.")
			                         .arg(lineNumber)
			                         .arg(secondsText(t))
			                         .str());
	// A run writes -1 (no interval) or the update after its last one, at
	// most one interval after the restart time. A later time would stop the
	// updates: it is taken as the latest a run with this interval reaches,
	// which no earlier interval makes wrong.
	const double interval = std::max(0.0, s.m_init.m_pressureUpdateInterval.value);
	read.nextAirModelUpdate = std::min(values[0], restartTime + interval);
	read.nextExternalModelUpdate = std::min(values[1], restartTime + interval);
}

void readGasPressure(const Solver& s, const std::string& rest, unsigned int lineNumber, double, State& read) {
	readNumbers(rest, lineNumber, s.m_nElements, "gas pressures", read.gasPressure);
	requireEach(read.gasPressure, lineNumber, "gas pressures", " Pa", "is no pressure above 0 Pa",
	            [](double p) { return p > 0; });
}

void readSideAirFlow(const Solver& s, const std::string& rest, unsigned int lineNumber, double, State& read) {
	readNumbers(rest, lineNumber, s.m_nSides, "side air flows", read.sideAirFlux);
}

void restoreAirModel(Solver& s) {
	const State& read = s.m_restartRead;
	s.m_airStateRestored = withAir(s) && read.holds("AIR_MODEL_UPDATE");
	if (s.m_airStateRestored) {
		s.m_nextAirModelUpdate = read.nextAirModelUpdate;
		s.m_nextExternalModelUpdate = read.nextExternalModelUpdate;
		s.m_pGas = read.gasPressure;
		s.m_sideAirFlux = read.sideAirFlux;
	}
	else if (withAir(s))
		ARX::ARX_Message("Restart file holds no state of the air model: its pressure field is computed anew "
		                 "at the restart time.\n",
		                 ARX::MSG_WARNING, SET_RESTART_FIELDS, 1);
}

bool sameAirModel(const State& a, const State& b) {
	return a.nextAirModelUpdate == b.nextAirModelUpdate && a.nextExternalModelUpdate == b.nextExternalModelUpdate &&
	       a.gasPressure == b.gasPressure && a.sideAirFlux == b.sideAirFlux;
}

// --- The largest local errors: no longer carried -----------------------------------

void readMaxErrors(const Solver& s, const std::string& rest, unsigned int lineNumber, double, State&) {
	std::vector<double> values;
	readNumbers(rest, lineNumber, s.m_nElements, "largest errors", values);
	requireEach(values, lineNumber, "largest errors", "", "is negative", [](double v) { return !(v < 0); });
}

bool always(const Solver&) { return true; }
bool never(const Solver&) { return false; }
bool sameNothing(const State&, const State&) { return true; }

} // namespace

const std::vector<ZorivanCvodeSolver::RestartLine>& ZorivanCvodeSolver::restartLines() {
	// Inside a member the entries reach the solver's members.
	static const std::vector<RestartLine> lines = {
	    {"TIME_MEAN", nullptr, 2, true, 2, always, keepTimeMeans, writeTimeMeans, readTimeMean,
	     RESTORE_WITH_OUTPUTS, [](Solver& s) { s.continueTimeMeans(); }, sameTimeMeans},
	    {"FREEZE_THAW_UPDATE", "freeze-thaw state", 0, false, 1, withIce, keepFreezeThaw,
	     [](const Solver& s, const State& kept, std::string& text) {
		     if (freezeThawKept(s, kept))
			     text += "FREEZE_THAW_UPDATE " + ARX::shortestText(kept.freezeThawUpdate) + '\n';
	     },
	     [](const Solver& s, const std::string& rest, unsigned int lineNumber, double restartTime, State& read) {
		     std::vector<double> update;
		     readNumbers(rest, lineNumber, 1, "freeze-thaw update", update);
		     if (update.front() < 0)
			     throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (freeze-thaw "
			                                            "update) holds the time %2 s, before the simulation's "
			                                            "start at 0 s.")
			                              .arg(lineNumber)
			                              .arg(update.front())
			                              .str());
		     // the counters are updated from the restart time on, as when
		     // the integrator starts; a later time would keep them stale
		     read.freezeThawUpdate = std::min(update.front(), restartTime);
		     readRecords(s, read);
	     },
	     RESTORE_WITH_OUTPUTS, restoreFreezeThawUpdate, sameFreezeThaw},
	    {"FREEZE_THAW_CYCLES", "freeze-thaw state", 0, false, 1, withIce, nullptr,
	     [](const Solver& s, const State& kept, std::string& text) {
		     if (!freezeThawKept(s, kept))
			     return;
		     std::vector<int> cycles;
		     for (const ZORIVAN::FreezeThaw& ft : kept.freezeThaw)
			     cycles.push_back(ft.cycles);
		     text += "FREEZE_THAW_CYCLES ";
		     appendExact(text, cycles);
		     text += '\n';
	     },
	     [](const Solver& s, const std::string& rest, unsigned int lineNumber, double restartTime, State& read) {
		     std::vector<double> cycles;
		     readNumbers(rest, lineNumber, s.m_nElements, "freeze-thaw cycles", cycles);
		     // a cycle is a freeze and a thaw, counted at two updates 10 s
		     // apart; the step past an output time may add one update
		     const double most = std::floor(restartTime / 20) + 1;
		     for (std::size_t e = 0; e < cycles.size(); ++e)
			     if (cycles[e] < 0 || cycles[e] != std::floor(cycles[e]) || cycles[e] > most)
				     throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (freeze-thaw "
				                                            "cycles): element %2 holds %3 cycles, not a whole "
				                                            "number from 0 to %4 (one cycle per 20 s of the "
				                                            "restart time %5 s).")
				                              .arg(lineNumber)
				                              .arg(static_cast<unsigned long>(e))
				                              .arg(cycles[e])
				                              .arg(most)
				                              .arg(secondsText(restartTime))
				                              .str());
		     std::vector<ZORIVAN::FreezeThaw>& records = readRecords(s, read);
		     for (std::size_t e = 0; e < cycles.size(); ++e)
			     records[e].cycles = static_cast<int>(cycles[e]);
	     },
	     RESTORE_WITH_FIELDS, restoreFreezeThawRecords, sameFreezeThaw},
	    {"FREEZE_THAW_FROZEN", "freeze-thaw state", 0, false, 1, withIce, nullptr,
	     [](const Solver& s, const State& kept, std::string& text) {
		     if (!freezeThawKept(s, kept))
			     return;
		     std::vector<int> frozen;
		     for (const ZORIVAN::FreezeThaw& ft : kept.freezeThaw)
			     frozen.push_back(ft.frozen ? 1 : 0);
		     text += "FREEZE_THAW_FROZEN ";
		     appendExact(text, frozen);
		     text += '\n';
	     },
	     [](const Solver& s, const std::string& rest, unsigned int lineNumber, double, State& read) {
		     std::vector<double> frozen;
		     readNumbers(rest, lineNumber, s.m_nElements, "frozen elements", frozen);
		     requireEach(frozen, lineNumber, "frozen elements", "", "is neither 0 nor 1",
		                 [](double f) { return f == 0 || f == 1; });
		     std::vector<ZORIVAN::FreezeThaw>& records = readRecords(s, read);
		     for (std::size_t e = 0; e < frozen.size(); ++e)
			     records[e].frozen = frozen[e] == 1;
	     },
	     RESTORE_WITH_FIELDS, nullptr, sameFreezeThaw},
	    {"ICE_VOLUME_RATIO", "freeze-thaw state", 0, false, 1, withIce, nullptr,
	     [](const Solver& s, const State& kept, std::string& text) {
		     if (!freezeThawKept(s, kept))
			     return;
		     std::vector<double> ratios;
		     for (const ZORIVAN::FreezeThaw& ft : kept.freezeThaw)
			     ratios.push_back(ft.iceVolumeRatio);
		     text += "ICE_VOLUME_RATIO ";
		     appendExact(text, ratios);
		     text += '\n';
	     },
	     [](const Solver& s, const std::string& rest, unsigned int lineNumber, double, State& read) {
		     std::vector<double> ratios;
		     readNumbers(rest, lineNumber, s.m_nElements, "ice volume ratios", ratios);
		     requireEach(ratios, lineNumber, "ice volume ratios", "", "lies outside 0 to 1",
		                 [](double r) { return !(r < 0 || r > 1); });
		     std::vector<ZORIVAN::FreezeThaw>& records = readRecords(s, read);
		     for (std::size_t e = 0; e < ratios.size(); ++e)
			     records[e].iceVolumeRatio = ratios[e];
	     },
	     RESTORE_WITH_FIELDS, nullptr, sameFreezeThaw},
	    {"RESULT_FILE", nullptr, 2, true, 1, always, keepResultFiles, writeResultFiles, readResultFile,
	     RESTORE_RESULT_FILES, [](Solver& s) { s.continueResultFiles(); }, sameResultFiles},
	    {"RUN_END", nullptr, 0, false, 1, always, keepRunEnd, writeRunEnd, readRunEnd, RESTORE_WITH_FIELDS,
	     restoreRunEnd, sameRunEnd},
	    {"HEAT_PIPE_OFF", nullptr, 2, false, 1, always, keepHeatPipes, writeHeatPipes, readHeatPipe,
	     RESTORE_WITH_FIELDS, restoreHeatPipes, sameHeatPipes},
	    {"AIR_MODEL_UPDATE", "air model's state", 0, false, 1, withAir, keepAirModel, writeAirModelUpdate, readAirModelUpdate, RESTORE_WITH_FIELDS, restoreAirModel, sameAirModel},
	    {"GAS_PRESSURE", "air model's state", 0, false, 1, withAir, nullptr, writeGasPressure, readGasPressure,
	     RESTORE_WITH_FIELDS, nullptr, sameAirModel},
	    {"SIDE_AIR_FLOW", "air model's state", 0, false, 1, withAir, nullptr, writeSideAirFlow, readSideAirFlow,
	     RESTORE_WITH_FIELDS, nullptr, sameAirModel},
	    {"MAX_ERROR_ENERGY", nullptr, 0, false, 1, never, nullptr, nullptr, readMaxErrors, RESTORE_WITH_FIELDS,
	     nullptr, sameNothing},
	    {"MAX_ERROR_MOISTURE", nullptr, 0, false, 1, never, nullptr, nullptr, readMaxErrors, RESTORE_WITH_FIELDS,
	     nullptr, sameNothing},
	};
	return lines;
}

const ZorivanCvodeSolver::RestartLine* ZorivanCvodeSolver::restartLine(const std::string& keyword) {
	for (const RestartLine& line : restartLines())
		if (keyword == line.keyword)
			return &line;
	return nullptr;
}

void ZorivanCvodeSolver::keepRestartLines() {
	RestartState& kept = m_restartState;
	// the time-mean histories, and the state of each file's last row on
	// the grid, from which its TIME_MEAN lines are kept
	kept.histories = m_outputHistory;
	keepTimeMeansOnGrid();
	kept.keywords.clear();
	for (const RestartLine& line : restartLines()) {
		if (!line.carried(*this))
			continue;
		if (line.keep != nullptr)
			line.keep(*this, kept);
		kept.keywords.push_back(line.keyword);
	}
}

void ZorivanCvodeSolver::appendRestartKeywordLines(std::string& text) const {
	for (const RestartLine& line : restartLines())
		if (line.write != nullptr && line.carried(*this))
			line.write(*this, m_restartState, text);
}

void ZorivanCvodeSolver::readRestartKeywordLines(const std::vector<std::string>& lines, std::size_t firstLine,
                                                 double restartTime, const ARX::Path& path,
                                                 RestartState& read) const {
	checkKeywordLinesOnce(lines, firstLine);
	read.keywords.clear();
	for (std::size_t i = firstLine; i < lines.size(); ++i) {
		const unsigned int lineNumber = static_cast<unsigned int>(i + 1);
		if (!isKeywordLine(lines[i]))
			throw restartFailure(
			    ARX::FormatString("Error reading restart file! Line %1 begins with no keyword.").arg(lineNumber).str());
		std::istringstream words(lines[i]);
		std::string keyword;
		words >> keyword;
		std::string rest;
		std::getline(words, rest);
		if (isRestartModelKeyword(keyword))
			continue; // checked by checkRestartModel
		const RestartLine* line = restartLine(keyword);
		if (line == nullptr)
			throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 begins with the unknown "
			                                       "keyword '%2'.")
			                         .arg(lineNumber)
			                         .arg(keyword)
			                         .str());
		line->read(*this, rest, lineNumber, restartTime, read);
		if (!read.holds(keyword))
			read.keywords.push_back(keyword);
	}
	// the lines of a group come all or none
	std::map<std::string, std::vector<std::string>> groups, held;
	for (const RestartLine& line : restartLines())
		if (line.group != nullptr) {
			groups[line.group].push_back(line.keyword);
			if (read.holds(line.keyword))
				held[line.group].push_back(line.keyword);
		}
	for (const auto& group : held) {
		if (group.second.size() == groups[group.first].size())
			continue;
		std::string list;
		for (const std::string& keyword : groups[group.first])
			list += (list.empty() ? "" : keyword == groups[group.first].back() ? " and " : ", ") + keyword;
		// the lines of a group stand together: a file that ends among them
		// was cut there
		std::istringstream last(lines.back());
		std::string keyword;
		last >> keyword;
		const RestartLine* line = restartLine(keyword);
		if (line != nullptr && line->group != nullptr && group.first == line->group)
			throw cutShort(path, lines.size(), "it holds only a part of the " + group.first + " (" + list + ")");
		throw restartFailure("Error reading restart file! It holds only a part of the " + group.first + " (" + list +
		                     ").");
	}
}

void ZorivanCvodeSolver::restoreRestartLines(restart_phase_t phase) {
	for (const RestartLine& line : restartLines())
		if (line.phase == phase && line.restore != nullptr)
			line.restore(*this);
}

void ZorivanCvodeSolver::checkKeywordLinesOnce(const std::vector<std::string>& lines, std::size_t firstLine) {
	// identity -> line (from 1); lines of one name: name -> their lines
	std::map<std::string, unsigned int> seen;
	std::map<std::string, std::vector<unsigned int>> named;
	for (std::size_t i = firstLine; i < lines.size(); ++i) {
		if (!isKeywordLine(lines[i]))
			continue;
		std::istringstream words(lines[i]);
		std::string keyword, rest, item;
		words >> keyword;
		std::getline(words, rest);
		const unsigned int lineNumber = static_cast<unsigned int>(i + 1);
		// what makes a line one of its kind: the keyword, for a line of one
		// file or condition its name as well, for lines of one name at
		// several times also the time
		std::string identity = keyword;
		const RestartLine* line = restartLine(keyword);
		std::vector<std::string> fields;
		if (line != nullptr && line->namedAfter > 0) {
			if (!splitNamedLine(rest, line->namedAfter, line->counted, fields, item))
				identity += ' ' + rest;
			else {
				identity += '\n' + item;
				if (line->perName > 1) {
					char* end = nullptr;
					const double t = std::strtod(fields.front().c_str(), &end);
					identity += '\n' + (*end == '\0' ? ARX::shortestText(t) : fields.front());
				}
			}
		}
		else if (keyword == "MATERIAL" || keyword == "MATERIAL_NAME") {
			// one line per material of the model, by its number
			std::istringstream in(rest);
			std::string number;
			in >> number;
			item = "material " + number;
			identity += '\n' + number;
		}
		const auto first = seen.emplace(identity, lineNumber);
		if (!first.second)
			throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 repeats the %2 line %3%4: a "
			                                       "run writes it once.")
			                         .arg(lineNumber)
			                         .arg(keyword)
			                         .arg(first.first->second)
			                         .arg(item.empty() ? std::string() : " of '" + item + "'")
			                         .str());
		if (line == nullptr || line->perName < 2 || item.empty())
			continue;
		// the state at the last row on the grid and the one at the end
		std::vector<unsigned int>& of = named[keyword + '\n' + item];
		of.push_back(lineNumber);
		if (of.size() > line->perName)
			throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 holds a third time-mean "
			                                       "state of output file '%2' (after lines %3 and %4): a run "
			                                       "writes two at most.")
			                         .arg(lineNumber)
			                         .arg(item)
			                         .arg(of[0])
			                         .arg(of[1])
			                         .str());
	}
}

} // namespace ZORIVAN_SOLVER_LIB

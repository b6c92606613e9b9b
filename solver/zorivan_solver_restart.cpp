// Restart file: the conserved quantities of every element at an output time
// whose rows are on disk, so that a stopped run can be continued from there
// ("-r").
//
//   line 1  time [s]                                  fixed, 3 decimals
//   line 2  energy densities U [J/m3], element order  fixed, 2 decimals
//   line 3  moisture mass densities m [kg/m3]         fixed, 8 decimals
//   line 4  pollutant in the pore gas [kg/m3]         (pollutant runs only)
//   line 5  sorbed pollutant [kg/m3]                  (pollutant runs only)
//   then    time integrals of the side flows [J, kg]: heat, moisture,
//           pollutant and rain, one line each, side by side with every
//           component of a side; 17 significant digits
//   then    lines that begin with a keyword:
//           TIME_MEAN t n I_1 .. I_n name   per time-mean flux file: the time
//                   of its last row [s] and the flux integrals of its n sides
//                   then, so that its next mean covers its whole interval
//           FREEZE_THAW_UPDATE t            with ice: the last freeze-thaw
//           FREEZE_THAW_CYCLES c_1 ..       update [s], the cycles counted,
//           FREEZE_THAW_FROZEN f_1 ..       whether each element is frozen
//           ICE_VOLUME_RATIO r_1 ..         (1) and its ice volume ratio
//           RESULT_FILE t n k_1 .. k_n name per result file: the time from
//                   which it holds rows [s] (the start of the run that
//                   created it) and its n element or side numbers, so that
//                   a continued run finds a changed list even where the
//                   file's header shows none
//           RUN_END t                       the end of the run whose state
//                   it is [s]: a state at that time (a finished run's)
//                   is continued by a longer run though it is no output
//                   time (one of an earlier version, without the line,
//                   where every result file's last row lies)
//           HEAT_PIPE_OFF u l name          per heat pipe: whether its upper
//                   and its lower limit hold the flow off (1), the memory
//                   of its hysteresis
//           AIR_MODEL_UPDATE t_a t_e        with air flow: the next update
//           GAS_PRESSURE p_1 ..             of the pressure field and of the
//           SIDE_AIR_FLOW g_1 ..            external models [s], the gas
//                   pressures of the elements [Pa] and the air flows of the
//                   sides [kg/m2s] of the last pressure field
//           MAX_ERROR_ENERGY e_1 ..         heat and moisture: the largest
//           MAX_ERROR_MOISTURE e_1 ..       weighted local errors so far
//           MODEL_GEOMETRY, CELL_WIDTHS_X/_Y/_Z, MATERIAL, MATERIAL_NAME,
//           ELEMENT_MATERIALS, BALANCE_EQUATIONS, START_TIME, PROJECT_FILE,
//           RESULT_FOLDER: the model and project the state belongs to (see
//           zorivan_solver_restart_model.cpp), so that "-r" refuses the
//           state of another model, or of another project writing into
//           the same result folder
//
// A run that ends between two output times of a time-mean file's grid
// writes two TIME_MEAN lines of that file: the state at its last row on the
// grid, then the state at the end. A longer run continued from there cuts
// the row at the end, and goes on from the state of the row it keeps.
// Each keyword line is written once (per file, condition or material where
// it names one); a reader refuses a second.
//
// Each value is followed by a blank. Everything else is derived from these
// by the first state decomposition. The flux integrals let time-integrated
// and time-mean outputs go on where they stood. A file of an earlier form
// (without flux integrals, or without keyword lines) still continues; what
// it lacks starts again at the restart time, after a warning. New lines are
// keyword lines after these, so that the lines above keep their meaning.
// A keyword line is the keyword (capitals and underscores), one blank and
// its fields separated by blanks; a name or path, which may hold blanks,
// comes last. A file without the model lines continues after a warning
// naming what goes unchecked; one with only some of them is refused.

#include "solver/ZorivanCvodeSolver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/MultiLanguageString.h"
#include "arx/NumberText.h"
#include "arx/StringUtils.h"
#include "arx/system.h"

namespace ZORIVAN_SOLVER_LIB {

namespace {

const char* const RESTART_FILE = "restart.txt";
const char* const RESTART_BACKUP = "restart.txt.backup";
/// Written first and renamed when complete, so that a failure never leaves
/// a half-written restart file.
const char* const RESTART_TEMP = "restart.txt.tmp";
const char* const SET_RESTART_FIELDS = "[ZorivanCvodeSolver::setRestartFields]";

void appendLine(std::string& text, const std::vector<double>& values, unsigned int n, int decimals) {
	for (unsigned int e = 0; e < n; ++e) {
		ARX::appendFixed(text, values[e], decimals);
		text += ' ';
	}
	text += '\n';
}

ARX::Exception restartFailure(const std::string& text) {
	return ARX::Exception(std::string(SET_RESTART_FIELDS) + "  " + text, SET_RESTART_FIELDS);
}

/// Reads the numbers of line `lineNumber`: exactly n, each finite. Throws
/// naming the line.
void readNumbers(const std::string& line, unsigned int lineNumber, std::size_t n, const char* what,
                 std::vector<double>& values) {
	std::istringstream numbers(line);
	values.clear();
	values.reserve(n);
	std::string word;
	while (numbers >> word) {
		char* end = nullptr;
		const double v = std::strtod(word.c_str(), &end);
		if (end == word.c_str() || *end != '\0')
			throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (%2): value %3 '%4' is "
			                                       "not a number.")
			                         .arg(lineNumber)
			                         .arg(what)
			                         .arg(static_cast<unsigned long>(values.size() + 1))
			                         .arg(word)
			                         .str());
		if (!std::isfinite(v))
			throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (%2): value %3 is not "
			                                       "finite.")
			                         .arg(lineNumber)
			                         .arg(what)
			                         .arg(static_cast<unsigned long>(values.size() + 1))
			                         .str());
		values.push_back(v);
	}
	if (values.size() != n)
		throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (%2) holds %3 values, the "
		                                       "model needs %4.")
		                         .arg(lineNumber)
		                         .arg(what)
		                         .arg(static_cast<unsigned long>(values.size()))
		                         .arg(static_cast<unsigned long>(n))
		                         .str());
}

/// Refuses the first value of line `lineNumber` that `valid` rejects,
/// naming its position (from 1), the value with its unit and what it fails.
template <typename Valid>
void requireEach(const std::vector<double>& values, unsigned int lineNumber, const char* what, const char* unit,
                 const char* failure, Valid valid) {
	for (std::size_t e = 0; e < values.size(); ++e)
		if (!valid(values[e]))
			throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (%2): value %3 (%4%5) %6.")
			                         .arg(lineNumber)
			                         .arg(what)
			                         .arg(static_cast<unsigned long>(e + 1))
			                         .arg(values[e])
			                         .arg(unit)
			                         .arg(failure)
			                         .str());
}

/// A line of the later form: its first word a keyword of capitals and
/// underscores.
bool isKeywordLine(const std::string& line) {
	const std::size_t begin = line.find_first_not_of(" \t");
	if (begin == std::string::npos)
		return false;
	std::size_t end = begin;
	while (end < line.size() && (std::isupper(static_cast<unsigned char>(line[end])) || line[end] == '_'))
		++end;
	return end - begin >= 2 &&
	       (end == line.size() || line[end] == ' ' || line[end] == '\t' || line[end] == '\r');
}

/// Appends the values, each in the shortest text that reads back as it and
/// followed by a blank.
template <typename Values> void appendExact(std::string& text, const Values& values) {
	for (const auto& v : values) {
		text += ARX::shortestText(static_cast<double>(v));
		text += ' ';
	}
}

/// The fields of a line that names a file or condition last: the leading
/// words, then the name (it may hold blanks). With counted, the second word
/// is the number of further words before the name. False when the line
/// holds no such fields.
bool splitNamedLine(const std::string& rest, std::size_t leading, bool counted,
                    std::vector<std::string>& words, std::string& name) {
	std::istringstream fields(rest);
	words.clear();
	std::string word;
	for (std::size_t i = 0; i < leading && fields >> word; ++i)
		words.push_back(word);
	if (words.size() != leading)
		return false;
	std::size_t count = 0;
	if (counted) {
		if (!ZorivanCvodeSolver::readRestartCount(words.back(), count))
			return false;
		for (std::size_t i = 0; i < count && fields >> word; ++i)
			words.push_back(word);
		if (words.size() != leading + count)
			return false;
	}
	std::getline(fields, name);
	ARX::trim(name, " \t\r");
	return !name.empty();
}

/// What makes a keyword line one of its kind: the keyword, for a line of one
/// file or condition its name as well, for a time mean also its time.
std::string keywordLineIdentity(const std::string& keyword, const std::string& rest, std::string& item) {
	std::vector<std::string> words;
	item.clear();
	if (keyword == "TIME_MEAN" || keyword == "RESULT_FILE") {
		if (!splitNamedLine(rest, 2, true, words, item))
			return keyword + ' ' + rest;
		if (keyword == "RESULT_FILE")
			return keyword + '\n' + item;
		char* end = nullptr;
		const double t = std::strtod(words.front().c_str(), &end);
		return keyword + '\n' + item + '\n' + (*end == '\0' ? ARX::shortestText(t) : words.front());
	}
	if (keyword == "HEAT_PIPE_OFF")
		return splitNamedLine(rest, 2, false, words, item) ? keyword + '\n' + item : keyword + ' ' + rest;
	// one line per material of the model, by its number
	if (keyword == "MATERIAL" || keyword == "MATERIAL_NAME") {
		std::istringstream in(rest);
		std::string number;
		in >> number;
		item = "material " + number;
		return keyword + '\n' + number;
	}
	return keyword;
}

/// Copies the file `from` to `to` (made anew); false with errno set when
/// either fails.
bool copyFile(const std::string& from, const std::string& to) {
	std::ifstream in(from, std::ios_base::in | std::ios_base::binary);
	if (!in)
		return false;
	std::ofstream out(to, std::ios_base::out | std::ios_base::trunc | std::ios_base::binary);
	out << in.rdbuf();
	out.close();
	return !in.bad() && static_cast<bool>(out);
}

std::size_t componentCount(const std::vector<std::vector<double>>& perSide) {
	std::size_t n = 0;
	for (const std::vector<double>& side : perSide)
		n += side.size();
	return n;
}

} // namespace

std::vector<double> ZorivanCvodeSolver::resultFileNumbers(const ZORIVAN::ZorOutputFile& file) {
	const std::vector<int> numbers = file.entryNumbers();
	return std::vector<double>(numbers.begin(), numbers.end());
}

void ZorivanCvodeSolver::continueResultFiles() {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::continueResultFiles]";
	const std::vector<ZORIVAN::ZorOutputs::RowTimes> rows = outputRowTimes();
	m_resultFromTimes.assign(m_outputFiles.size(), 0.0);
	std::vector<unsigned int> lines(m_outputFiles.size(), 0);
	for (const KeptResultFile& kept : m_restartResultFiles)
		if (std::none_of(m_outputFiles.begin(), m_outputFiles.end(),
		                 [&kept](const ZORIVAN::ZorOutputFile& file) { return file.m_name == kept.name; }))
			ARX::ARX_Message("Restart file holds a line of output file '" + kept.name +
			                     "', which the project does not have: it is left as it is.\n",
			                 ARX::MSG_WARNING, FUNC_ID, 1);
	for (std::size_t k = 0; k < m_outputFiles.size(); ++k) {
		const ZORIVAN::ZorOutputFile& file = m_outputFiles[k];
		if (rows[k] == ZORIVAN::ZorOutputs::ROWS_NEVER)
			continue;
		auto kept = std::find_if(m_restartResultFiles.begin(), m_restartResultFiles.end(),
		                         [&file](const KeptResultFile& f) { return f.name == file.m_name; });
		if (kept == m_restartResultFiles.end()) {
			ARX::ARX_Message("Restart file holds no element or side list of output file '" + file.m_name +
			                     "': a change of them since it was written goes unnoticed where its header "
			                     "lists none.\n",
			                 ARX::MSG_WARNING, FUNC_ID, 1);
			continue;
		}
		// the header of a file over one element or side, or of a spatial
		// mean or integral, lists no numbers: the restart file keeps them
		if (kept->numbers != resultFileNumbers(file))
			throw ARX::Exception(
			    ARX::FormatString("Output file '%1' cannot be continued: its elements or sides "
			                      "differ from those it was written with!")
			        .arg(file.m_filePath.absolutePath())
			        .str(),
			    FUNC_ID);
		m_resultFromTimes[k] = kept->from;
		lines[k] = kept->line;
	}
	checkRestartTimeAgainstResults(lines);
	// a state taken over is one to continue again: written anew at the
	// restart time, it ends a run whatever made it acceptable
	if (m_restartRunEnd < 0)
		m_restartRunEnd = m_t;
	m_restartResultFiles.clear();
}

void ZorivanCvodeSolver::restoreFluxIntegrals(const std::vector<std::vector<double>>& lines) {
	const std::array<std::vector<std::vector<double>>*, 4> targets = fluxIntegralLines();
	for (std::size_t k = 0; k < targets.size(); ++k) {
		std::size_t i = 0;
		for (std::vector<double>& side : *targets[k])
			for (double& v : side)
				v = lines.at(k).at(i++);
	}
}

namespace {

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

} // namespace

void ZorivanCvodeSolver::appendRestartKeywordLines(std::string& text) const {
	const RestartState& kept = m_restartState;
	const std::vector<ZORIVAN::ZorOutputs::RowTimes> rows = outputRowTimes();
	for (std::size_t k = 0; k < m_outputFiles.size() && k < kept.timeMeans.size(); ++k) {
		const ZORIVAN::ZorOutputFile& file = m_outputFiles[k];
		if (file.fmt().m_timeType != ZORIVAN::ZorOutputFormat::TIME_MEAN ||
		    rows[k] == ZORIVAN::ZorOutputs::ROWS_NEVER)
			continue;
		// before its first row a file's mean reaches back to the run's start,
		// where every integral is zero
		auto started = [&file](const ZorOutputHistory& history) {
			return history.m_lastOutputTime >= 0 && history.m_values.size() == file.m_sides.size();
		};
		auto append = [&](const ZorOutputHistory& history) {
			appendFileLine(text, "TIME_MEAN", started(history) ? history.m_lastOutputTime : m_tStart,
			               started(history) ? history.m_values : std::vector<double>(file.m_sides.size(), 0.0),
			               file.m_name);
		};
		// the state of the last row on the grid first; the end's, when the
		// run ended between two output times of the grid, after it
		const ZorOutputHistory& end = kept.timeMeans[k];
		const ZorOutputHistory& onGrid = k < kept.timeMeansOnGrid.size() ? kept.timeMeansOnGrid[k] : end;
		append(onGrid);
		if (started(end) && (!started(onGrid) || std::fabs(end.m_lastOutputTime - onGrid.m_lastOutputTime) > 1e-3))
			append(end);
	}
	if ((m_balanceEquationId & ID_ICE) && kept.freezeThaw.size() == m_nElements) {
		text += "FREEZE_THAW_UPDATE " + ARX::shortestText(kept.freezeThawUpdate) + '\n';
		std::vector<int> cycles, frozen;
		std::vector<double> ratios;
		for (const ZORIVAN::FreezeThaw& ft : kept.freezeThaw) {
			cycles.push_back(ft.cycles);
			frozen.push_back(ft.frozen ? 1 : 0);
			ratios.push_back(ft.iceVolumeRatio);
		}
		text += "FREEZE_THAW_CYCLES ";
		appendExact(text, cycles);
		text += "\nFREEZE_THAW_FROZEN ";
		appendExact(text, frozen);
		text += "\nICE_VOLUME_RATIO ";
		appendExact(text, ratios);
		text += '\n';
	}
	for (std::size_t k = 0; k < m_outputFiles.size(); ++k) {
		if (rows[k] == ZORIVAN::ZorOutputs::ROWS_NEVER)
			continue;
		appendFileLine(text, "RESULT_FILE", k < m_resultFromTimes.size() ? m_resultFromTimes[k] : 0.0,
		               resultFileNumbers(m_outputFiles[k]), m_outputFiles[k].m_name);
	}
	text += "RUN_END " + ARX::shortestText(kept.runEnd) + '\n';
	appendCarriedStateLines(text);
}

void ZorivanCvodeSolver::readRestartKeywordLines(const std::vector<std::string>& lines, std::size_t firstLine,
                                                 double restartTime, bool apply) {
	checkKeywordLinesOnce(lines, firstLine);
	if (apply) {
		m_restartTimeMeans.clear();
		m_restartResultFiles.clear();
	}
	m_restartHeatPipes.clear();
	m_restartAirLines = 0;
	std::vector<double> update, cycles, frozen, ratios, runEnd;
	for (std::size_t i = firstLine; i < lines.size(); ++i) {
		const unsigned int lineNumber = static_cast<unsigned int>(i + 1);
		if (!isKeywordLine(lines[i]))
			throw restartFailure(
			    ARX::FormatString("Error reading restart file! Line %1 begins with no keyword.")
			        .arg(lineNumber)
			        .str());
		std::istringstream words(lines[i]);
		std::string keyword;
		words >> keyword;
		std::string rest;
		std::getline(words, rest);
		if (keyword == "TIME_MEAN" || keyword == "RESULT_FILE") {
			const bool mean = keyword == "TIME_MEAN";
			const char* what = mean ? "time mean" : "result file";
			// the time, the count, the integrals or numbers, then the file's
			// name
			std::istringstream fields(rest);
			std::string timeWord, countWord;
			std::size_t count = 0;
			if (!(fields >> timeWord >> countWord) || !ZorivanCvodeSolver::readRestartCount(countWord, count))
				throw restartFailure(
				    ARX::FormatString("Error reading restart file! Line %1 (%2) holds the count '%3', "
				                      "not a whole number from 0 to 999999999.")
				        .arg(lineNumber)
				        .arg(what)
				        .arg(countWord)
				        .str());
			std::vector<std::string> numbers;
			std::string name;
			if (!splitNamedLine(rest, 2, true, numbers, name))
				throw restartFailure(
				    ARX::FormatString("Error reading restart file! Line %1 (%2) holds no "
				                      "time, %3 and file name.")
				        .arg(lineNumber)
				        .arg(what)
				        .arg(mean ? "side count, integrals" : "count, element or side numbers")
				        .str());
			numbers.erase(numbers.begin() + 1); // the count
			std::string joined;
			for (const std::string& w : numbers)
				joined += w + ' ';
			std::vector<double> values;
			readNumbers(joined, lineNumber, numbers.size(), what, values);
			// a time mean reaches back to a row at or before the restart
			// time; a result file holds rows from the start or a restart
			if (values.front() < 0 || values.front() > restartTime + 1e-3)
				throw restartFailure(
				    ARX::FormatString("Error reading restart file! Line %1 (%2) holds the time "
				                      "%3 s, outside the run up to the restart time %4 s.")
				        .arg(lineNumber)
				        .arg(what)
				        .arg(values.front())
				        .arg(restartTime)
				        .str());
			if (apply && mean) {
				KeptTimeMean kept;
				kept.name = name;
				kept.line = lineNumber;
				kept.history.m_lastOutputTime = values.front();
				kept.history.m_values.assign(values.begin() + 1, values.end());
				m_restartTimeMeans.push_back(kept);
			}
			else if (apply) {
				KeptResultFile kept;
				kept.name = name;
				kept.line = lineNumber;
				kept.from = values.front();
				kept.numbers.assign(values.begin() + 1, values.end());
				m_restartResultFiles.push_back(kept);
			}
		}
		else if (keyword == "FREEZE_THAW_UPDATE") {
			readNumbers(rest, lineNumber, 1, "freeze-thaw update", update);
			// the last update may lie past the restart time by a part of a
			// step, never outside the simulation
			if (update.front() < 0 || update.front() > m_tEnd)
				throw restartFailure(
				    ARX::FormatString("Error reading restart file! Line %1 (freeze-thaw update) "
				                      "holds the time %2 s, outside the simulation from 0 s to "
				                      "%3 s.")
				        .arg(lineNumber)
				        .arg(update.front())
				        .arg(m_tEnd)
				        .str());
		}
		else if (keyword == "RUN_END") {
			readNumbers(rest, lineNumber, 1, "run end", runEnd);
			// another time than the restart time only says that the state
			// is no run's end
			if (runEnd.front() < 0)
				throw restartFailure(
				    ARX::FormatString("Error reading restart file! Line %1 (run end) holds the time %2 s, "
				                      "before any run's end.")
				        .arg(lineNumber)
				        .arg(runEnd.front())
				        .str());
		}
		else if (keyword == "FREEZE_THAW_CYCLES")
			readNumbers(rest, lineNumber, m_nElements, "freeze-thaw cycles", cycles);
		else if (keyword == "FREEZE_THAW_FROZEN")
			readNumbers(rest, lineNumber, m_nElements, "frozen elements", frozen);
		else if (keyword == "ICE_VOLUME_RATIO") {
			readNumbers(rest, lineNumber, m_nElements, "ice volume ratios", ratios);
			requireEach(ratios, lineNumber, "ice volume ratios", "", "lies outside 0 to 1",
			            [](double r) { return !(r < 0 || r > 1); });
		}
		else if (isRestartModelKeyword(keyword))
			continue; // checked by checkRestartModel
		else if (readCarriedStateLine(keyword, rest, lineNumber, apply)) {
		}
		else
			throw restartFailure(
			    ARX::FormatString("Error reading restart file! Line %1 begins with the unknown "
			                      "keyword '%2'.")
			        .arg(lineNumber)
			        .arg(keyword)
			        .str());
	}
	const bool freezeThaw = !update.empty() || !cycles.empty() || !frozen.empty() || !ratios.empty();
	if (freezeThaw && (update.empty() || cycles.empty() || frozen.empty() || ratios.empty()))
		throw restartFailure(
		    "Error reading restart file! It holds only a part of the freeze-thaw state "
		    "(FREEZE_THAW_UPDATE, FREEZE_THAW_CYCLES, FREEZE_THAW_FROZEN and ICE_VOLUME_RATIO).");
	for (unsigned int e = 0; freezeThaw && e < m_nElements; ++e)
		if (cycles[e] < 0 || cycles[e] != std::floor(cycles[e]) || cycles[e] > 2147483647.0 ||
		    (frozen[e] != 0 && frozen[e] != 1))
			throw restartFailure(
			    ARX::FormatString("Error reading restart file! The freeze-thaw state of element "
			                      "%1 holds %2 cycles and the frozen mark %3.")
			        .arg(e + 1)
			        .arg(cycles[e])
			        .arg(frozen[e])
			        .str());
	if (m_restartAirLines != 0 && m_restartAirLines != 7)
		throw restartFailure(
		    "Error reading restart file! It holds only a part of the air model's state "
		    "(AIR_MODEL_UPDATE, GAS_PRESSURE and SIDE_AIR_FLOW).");
	if (!apply)
		return;
	m_restartRunEnd = runEnd.empty() ? -1 : runEnd.front();
	reportMissingCarriedStates();
	m_restartFreezeThawUpdate = -1;
	if (!freezeThaw || !(m_balanceEquationId & ID_ICE) || m_freezeThaw.size() != m_nElements)
		return;
	m_restartFreezeThawUpdate = update.front();
	for (unsigned int e = 0; e < m_nElements; ++e) {
		m_freezeThaw[e].cycles = static_cast<int>(cycles[e]);
		m_freezeThaw[e].frozen = frozen[e] == 1;
		m_freezeThaw[e].iceVolumeRatio = ratios[e];
		m_iceVolumeRatio[e] = ratios[e];
	}
}

void ZorivanCvodeSolver::writeRestartFile(double t) {
	keepRestartState(t);
	writeKeptRestartState();
}

void ZorivanCvodeSolver::keepRestartState(double t) {
	RestartState& kept = m_restartState;
	kept.t = t;
	// assignments reuse the storage of the previous output time
	kept.energy = m_energyDensity;
	kept.moisture = m_moistureDensity;
	if (m_balanceEquationId & ID_POLLUTANT) {
		kept.vocGas = m_vocGasDensity;
		kept.vocSorbed = m_vocSorbedDensity;
	}
	const std::array<std::vector<std::vector<double>>*, 4> integrals = fluxIntegralLines();
	for (std::size_t k = 0; k < integrals.size(); ++k)
		kept.fluxIntegrals[k] = *integrals[k];
	kept.timeMeans = m_outputHistory;
	if (m_balanceEquationId & ID_ICE) {
		kept.freezeThaw = m_freezeThaw;
		kept.freezeThawUpdate = ZORIVAN::FreezeThaw::m_tLastUpdate;
	}
	keepTimeMeansOnGrid();
	kept.heatPipeOff = heatPipeLimitFlags();
	if (m_balanceEquationId & ID_AIR) {
		kept.nextAirModelUpdate = m_nextAirModelUpdate;
		kept.nextExternalModelUpdate = m_nextExternalModelUpdate;
		kept.gasPressure = m_pGas;
		kept.sideAirFlux = m_sideAirFlux;
	}
	if (m_balanceEquationId == ID_HM) {
		kept.maxErrorEnergy = m_maxErrorEnergy;
		kept.maxErrorMoisture = m_maxErrorMoisture;
	}
	// the state at the restart time, written again by a continued run,
	// stays the end of the run that computed it
	const bool restored = m_flags.restart && std::fabs(t - m_tStart) < 1e-3 && m_restartRunEnd >= 0;
	kept.runEnd = restored ? m_restartRunEnd : m_tEnd;
	kept.pending = true;
}

void ZorivanCvodeSolver::keepTimeMeansOnGrid() {
	RestartState& kept = m_restartState;
	if (kept.timeMeansOnGrid.size() != m_outputHistory.size())
		kept.timeMeansOnGrid.assign(m_outputHistory.size(), ZorOutputHistory());
	for (std::size_t k = 0; k < m_outputHistory.size() && k < m_outputFiles.size(); ++k) {
		const ZorOutputHistory& history = m_outputHistory[k];
		ZorOutputHistory& onGrid = kept.timeMeansOnGrid[k];
		if (history.m_lastOutputTime < 0 || history.m_lastOutputTime < m_tEnd - 1e-3 ||
		    m_outputFiles[k].m_grid == nullptr) {
			onGrid = history;
			continue;
		}
		// A row at the end: on the grid when the grid of a longer run has
		// it as well, the next output time after the row before.
		ZORIVAN::ZorOutputGrid longer = *m_outputFiles[k].m_grid;
		try {
			longer.prepareCalculation(2 * m_tEnd + 1);
			longer.m_nextOutputTime = 0;
			const double next = longer.nextOutputTime(std::max(0.0, onGrid.m_lastOutputTime));
			if (std::fabs(next - history.m_lastOutputTime) < 1e-3)
				onGrid = history;
		}
		catch (std::exception&) {
			onGrid = history;
		}
	}
}

void ZorivanCvodeSolver::writeKeptRestartState() {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::writeRestartFile]";
	RestartState& kept = m_restartState;
	if (!kept.pending)
		return;
	// written or failed: a failure is reported once, not at every later try
	kept.pending = false;
	const ARX::Path dir = m_outputDir.absolutePath();
	const ARX::Path file = dir / RESTART_FILE;
	const ARX::Path backup = dir / RESTART_BACKUP;
	const ARX::Path temp = dir / RESTART_TEMP;
	const std::string fileName = file.str();
	const std::string backupName = backup.str();
	const std::string tempName = temp.str();

	{
		// The whole text first (about 20 characters a value), then one write.
		std::string text;
		text.reserve(64 + 4 * 24 * static_cast<std::size_t>(m_nElements));
		ARX::appendFixed(text, kept.t, 3);
		text += '\n';
		appendLine(text, kept.energy, m_nElements, 2);
		appendLine(text, kept.moisture, m_nElements, 8);
		if (m_balanceEquationId & ID_POLLUTANT) {
			appendLine(text, kept.vocGas, m_nElements, 8);
			appendLine(text, kept.vocSorbed, m_nElements, 8);
		}
		// the flux integrals in full precision
		char number[64];
		for (const std::vector<std::vector<double>>& line : kept.fluxIntegrals) {
			for (const std::vector<double>& side : line)
				for (double v : side) {
					const char* end =
					    ARX::formatNumber(number, number + sizeof(number), v, std::ios_base::fmtflags(), 17);
					text.append(number, static_cast<std::size_t>(end - number));
					text += ' ';
				}
			text += '\n';
		}
		appendRestartKeywordLines(text);
		appendRestartModelLines(text);
		errno = 0;
		std::ofstream out(tempName, std::ios_base::out | std::ios_base::trunc);
		out.write(text.data(), static_cast<std::streamsize>(text.size()));
		out.close();
		if (!out) {
			const int error = errno;
			std::remove(tempName.c_str());
			throw ARX::Exception(ARX::FormatString("Cannot write restart file '%1'%2!")
			                         .arg(file)
			                         .arg(ARX::errno_suffix(error)),
			                     FUNC_ID);
		}
	}

	// The previous file is kept as backup. Only a file is ever removed for
	// it: anything else of that name is left alone and reported.
	struct stat st;
	if (::lstat(fileName.c_str(), &st) == 0) {
		if (::lstat(backupName.c_str(), &st) == 0) {
			if (!S_ISREG(st.st_mode) || ::unlink(backupName.c_str()) != 0) {
				std::remove(tempName.c_str());
				throw ARX::Exception(
				    ARX::FormatString("Cannot replace restart backup '%1', it is not a removable file!").arg(backup),
				    FUNC_ID);
			}
		}
		// A hard link keeps "restart.txt" in place until the new file
		// replaces it in one step, so that a run killed at any point leaves
		// a restart file (until then the two names are one file, which -r
		// takes as the writer's own state); where links are not supported,
		// the file is copied, never renamed away.
		if (::link(fileName.c_str(), backupName.c_str()) != 0 && !copyFile(fileName, backupName)) {
			const int error = errno;
			std::remove(tempName.c_str());
			throw ARX::Exception(ARX::FormatString("Cannot keep restart file '%1' as '%2'%3!")
			                         .arg(file)
			                         .arg(backup)
			                         .arg(ARX::errno_suffix(error)),
			                     FUNC_ID);
		}
	}
	if (std::rename(tempName.c_str(), fileName.c_str()) != 0) {
		const int error = errno;
		std::remove(tempName.c_str());
		throw ARX::Exception(
		    ARX::FormatString("Cannot write restart file '%1'%2!").arg(file).arg(ARX::errno_suffix(error)),
		    FUNC_ID);
	}
}

void ZorivanCvodeSolver::removeRestartFiles() const {
	// the restart file last: a run stopped in between leaves it with the
	// results it belongs to, which are only replaced after this
	const std::vector<ARX::Path> paths = restartFilePaths();
	for (const ARX::Path& file : {paths[1], paths[2], paths[0]}) {
		if (::unlink(file.str().c_str()) == 0 || errno == ENOENT || errno == ENOTDIR)
			continue;
		const int error = errno;
		throw ARX::Exception(ARX::FormatString("Cannot remove the restart file '%1' of an earlier run%2!")
		                         .arg(file)
		                         .arg(ARX::errno_suffix(error)),
		                     "[ZorivanCvodeSolver::removeRestartFiles]");
	}
}

void ZorivanCvodeSolver::checkRestartMoisture(const std::vector<double>& moisture, bool moistureBalance) const {
	// The range restriction clips such a density only after the temperature
	// has been taken from the energy density over a heat capacity that holds
	// all that water: far colder than any climate (0 K for 1e300 kg/m3).
	// The file's rounding stays well inside the 1 % of slack.
	for (unsigned int e = 0; e < m_nElements; ++e) {
		// heat alone needs no THETA_EFF: without it the material sets no limit
		const MM::Material& mat = *m_elements[e].material;
		if (!moistureBalance && !(mat.m_identification.m_flags & MM::MaterialIdentification::AIR) &&
		    !(mat.m_paraStorage[MM::Material::MP_THETA_EFF].value > 0))
			continue;
		const double limit = ARX::RHO_W * maxMoistureContent(e);
		if (moisture[e] > 1.01 * limit)
			throw restartFailure(
			    ARX::FormatString(
			        "Error reading restart file! Line 3 (moisture densities): value %1 (%2 kg/m3) of "
			        "element %3 exceeds what its material '%4' holds, %5 kg/m3.")
			        .arg(e + 1)
			        .arg(moisture[e])
			        .arg(e)
			        .arg(m_elements[e].material->m_identification.m_name.string(
			            ARX::MultiLanguageString::m_language, true))
			        .arg(limit)
			        .str());
	}
}

void ZorivanCvodeSolver::setRestartFields(double* y) {
	const ARX::Path path = (m_outputDir / RESTART_FILE).absolutePath();
	std::ifstream in(path.str());
	if (!in)
		throw restartFailure("Restart file missing! ('" + path.str() + "')");
	std::vector<std::string> lines;
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	// trailing empty lines carry nothing
	while (!lines.empty() && lines.back().find_first_not_of(" \t\r") == std::string::npos)
		lines.pop_back();
	if (lines.empty())
		throw restartFailure("Restart file '" + path.str() + "' is empty!");
	// a state of another model or project is refused before anything else
	checkRestartModel(lines, path);

	// strtod, unlike a stream, also reads "nan" and "inf", which the range
	// check then names
	std::istringstream timeText(lines[0]);
	std::string word, rest;
	timeText >> word;
	char* end = nullptr;
	const double t = std::strtod(word.c_str(), &end);
	if (word.empty() || *end != '\0' || (timeText >> rest))
		throw restartFailure("Error reading time point from restart file!");
	// the run continues from there to its end: a time outside that span
	// would leave rows missing or append a second simulation
	if (!std::isfinite(t) || t < 0 || t >= m_tEnd)
		throw restartFailure(ARX::FormatString("Restart time %1 s lies outside the simulation, which runs from "
		                                       "0 s to its end at %2 s!")
		                         .arg(t)
		                         .arg(m_tEnd)
		                         .str());
	if (lines.size() < 3)
		throw restartFailure("Error reading restart file! It holds no moisture line (line 3).");
	const bool energyBalance = (m_balanceEquationId & ID_ENERGY) != 0;
	const bool moistureBalance = (m_balanceEquationId & ID_MOISTURE) != 0;
	std::vector<double> energy, moisture;
	readNumbers(lines[1], 2, m_nElements, "energy densities", energy);
	readNumbers(lines[2], 3, m_nElements, "moisture densities", moisture);
	if (m_balanceEquationId & ID_POLLUTANT)
		throw restartFailure("Restart not implemented for this BE combination!");
	for (unsigned int e = 0; e < m_nElements; ++e) {
		// U = (m c_w + rho c) T with positive heat capacities: T > 0 K
		// exactly when U > 0
		if (energyBalance && !(energy[e] > 0))
			throw restartFailure(ARX::FormatString("Error reading restart file! Line 2 (energy densities): value "
			                                       "%1 (%2 J/m3) gives no temperature above 0 K.")
			                         .arg(e + 1)
			                         .arg(energy[e])
			                         .str());
		// heat alone takes the moisture line for the heat capacity and the
		// conductivity, so it must hold water the material can hold as well
		if ((moistureBalance || energyBalance) && moisture[e] < 0)
			throw restartFailure(ARX::FormatString("Error reading restart file! Line 3 (moisture densities): value "
			                                       "%1 (%2 kg/m3) is negative.")
			                         .arg(e + 1)
			                         .arg(moisture[e])
			                         .str());
	}
	if (moistureBalance || energyBalance)
		checkRestartMoisture(moisture, moistureBalance);

	// The flux integrals follow the element lines, then the keyword lines.
	const std::array<std::vector<std::vector<double>>*, 4> perSide = fluxIntegralLines();
	std::vector<std::vector<double>> integrals(perSide.size());
	const std::size_t firstIntegralLine = 3;
	std::size_t firstKeywordLine = firstIntegralLine;
	while (firstKeywordLine < lines.size() && !isKeywordLine(lines[firstKeywordLine]))
		++firstKeywordLine;
	bool withIntegrals = false;
	if (firstKeywordLine > firstIntegralLine) {
		if (firstKeywordLine != firstIntegralLine + integrals.size())
			throw restartFailure(
			    ARX::FormatString("Error reading restart file! It holds %1 lines, a file of this "
			                      "model holds %2.")
			        .arg(static_cast<unsigned long>(firstKeywordLine))
			        .arg(static_cast<unsigned long>(firstIntegralLine + integrals.size()))
			        .str());
		const char* const names[] = {"heat flux integrals", "moisture flux integrals", "pollutant flux integrals",
		                             "rain flux integrals"};
		for (std::size_t k = 0; k < integrals.size(); ++k)
			readNumbers(lines[firstIntegralLine + k], static_cast<unsigned int>(firstIntegralLine + k + 1),
			            componentCount(*perSide[k]), names[k], integrals[k]);
		withIntegrals = true;
	}
	else
		ARX::ARX_Message("Restart file holds no flux integrals; time-integrated and time-mean flux outputs "
		                 "continue from zero.\n",
		                 ARX::MSG_WARNING, SET_RESTART_FIELDS, -1);
	readRestartKeywordLines(lines, firstKeywordLine, t, false);

	// Everything is read and checked: now the solver takes it over.
	m_t = t;
	// The states the file does not hold (the temperature of a moisture-only
	// run, the start values of the retention inversion, the materials of the
	// freeze-thaw counters) come from the initial conditions, as in a fresh
	// run; then the stored quantities replace the initial ones.
	setInitialFields(y);
	if (withIntegrals)
		restoreFluxIntegrals(integrals);
	readRestartKeywordLines(lines, firstKeywordLine, t, true);
	for (unsigned int e = 0; e < m_nElements; ++e) {
		double* ye = y + static_cast<std::size_t>(e) * m_nEq;
		// A stored value of 0 makes the first decomposition see a change.
		if (energyBalance) {
			ye[0] = energy[e];
			m_energyDensity[e] = 0;
		}
		else
			m_energyDensity[e] = energy[e];
		if (moistureBalance) {
			ye[energyBalance ? 1 : 0] = moisture[e];
			m_moistureDensity[e] = 0;
		}
		else {
			// heat alone: the conductivity depends on the moisture content
			m_moistureDensity[e] = moisture[e];
			m_thetaL[e] = moisture[e] / ARX::RHO_W;
		}
	}
}

// --- Keyword lines: each once -------------------------------------------------

bool ZorivanCvodeSolver::readRestartCount(const std::string& word, std::size_t& n) {
	if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
		return false;
	n = static_cast<std::size_t>(std::stoul(word));
	return true;
}

void ZorivanCvodeSolver::checkKeywordLinesOnce(const std::vector<std::string>& lines, std::size_t firstLine) {
	// identity -> line (from 1); time means: file -> their lines
	std::map<std::string, unsigned int> seen;
	std::map<std::string, std::vector<unsigned int>> means;
	for (std::size_t i = firstLine; i < lines.size(); ++i) {
		if (!isKeywordLine(lines[i]))
			continue;
		std::istringstream words(lines[i]);
		std::string keyword, rest, item;
		words >> keyword;
		std::getline(words, rest);
		const unsigned int lineNumber = static_cast<unsigned int>(i + 1);
		const std::string identity = keywordLineIdentity(keyword, rest, item);
		const auto first = seen.emplace(identity, lineNumber);
		if (!first.second)
			throw restartFailure(
			    ARX::FormatString("Error reading restart file! Line %1 repeats the %2 line %3%4: a run "
			                      "writes it once.")
			        .arg(lineNumber)
			        .arg(keyword)
			        .arg(first.first->second)
			        .arg(item.empty() ? std::string() : " of '" + item + "'")
			        .str());
		if (keyword != "TIME_MEAN" || item.empty())
			continue;
		// the state at the last row on the grid and the one at the end
		std::vector<unsigned int>& of = means[item];
		of.push_back(lineNumber);
		if (of.size() > 2)
			throw restartFailure(
			    ARX::FormatString("Error reading restart file! Line %1 holds a third time-mean state of "
			                      "output file '%2' (after lines %3 and %4): a run writes two at most.")
			        .arg(lineNumber)
			        .arg(item)
			        .arg(of[0])
			        .arg(of[1])
			        .str());
	}
}

// --- Carried states ------------------------------------------------------------
//
// What an evaluation or a step leaves for the next one and the state vector
// does not hold: the heat pipes' limit flags (their hysteresis), the air
// model's update times and last pressure field, the largest local errors.
// The freeze-thaw records, the flux integrals and the time-mean states have
// lines of their own above.

namespace {

bool isHeatPipe(const ZORIVAN::ZorBoundaryCond& bc) {
	return bc.m_type == ZORIVAN::ZorBoundaryCond::HEATCOND && bc.m_kind == ZORIVAN::ZorBoundaryCond::HEATPIPE;
}

} // namespace

std::vector<std::pair<bool, bool>> ZorivanCvodeSolver::heatPipeLimitFlags() const {
	std::vector<std::pair<bool, bool>> flags;
	for (const ZORIVAN::ZorBoundaryCond& bc : m_boundaryConditions)
		if (isHeatPipe(bc))
			flags.emplace_back(bc.m_hpUpperOff, bc.m_hpLowerOff);
	return flags;
}

void ZorivanCvodeSolver::setHeatPipeLimitFlags(const std::vector<std::pair<bool, bool>>& flags) {
	std::size_t i = 0;
	for (ZORIVAN::ZorBoundaryCond& bc : m_boundaryConditions)
		if (isHeatPipe(bc) && i < flags.size()) {
			bc.m_hpUpperOff = flags[i].first;
			bc.m_hpLowerOff = flags[i].second;
			++i;
		}
}

void ZorivanCvodeSolver::appendCarriedStateLines(std::string& text) const {
	const RestartState& kept = m_restartState;
	std::size_t i = 0;
	for (const ZORIVAN::ZorBoundaryCond& bc : m_boundaryConditions) {
		if (!isHeatPipe(bc))
			continue;
		const std::pair<bool, bool> off =
		    i < kept.heatPipeOff.size() ? kept.heatPipeOff[i] : std::make_pair(false, false);
		++i;
		text += "HEAT_PIPE_OFF ";
		text += off.first ? "1 " : "0 ";
		text += off.second ? "1 " : "0 ";
		text += bc.m_name;
		text += '\n';
	}
	if ((m_balanceEquationId & ID_AIR) && kept.gasPressure.size() == m_nElements &&
	    kept.sideAirFlux.size() == m_nSides) {
		text += "AIR_MODEL_UPDATE " + ARX::shortestText(kept.nextAirModelUpdate) + ' ' +
		        ARX::shortestText(kept.nextExternalModelUpdate) + " \nGAS_PRESSURE ";
		appendExact(text, kept.gasPressure);
		text += "\nSIDE_AIR_FLOW ";
		appendExact(text, kept.sideAirFlux);
		text += '\n';
	}
	if (m_balanceEquationId == ID_HM && kept.maxErrorEnergy.size() == m_nElements &&
	    kept.maxErrorMoisture.size() == m_nElements) {
		text += "MAX_ERROR_ENERGY ";
		appendExact(text, kept.maxErrorEnergy);
		text += "\nMAX_ERROR_MOISTURE ";
		appendExact(text, kept.maxErrorMoisture);
		text += '\n';
	}
}

bool ZorivanCvodeSolver::readCarriedStateLine(const std::string& keyword, const std::string& rest,
                                              unsigned int lineNumber, bool apply) {
	std::vector<double> values;
	if (keyword == "HEAT_PIPE_OFF") {
		std::vector<std::string> words;
		std::string name;
		if (!splitNamedLine(rest, 2, false, words, name) || (words[0] != "0" && words[0] != "1") ||
		    (words[1] != "0" && words[1] != "1"))
			throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (heat pipe) holds no "
			                                       "upper and lower limit flag (0 or 1) and condition name.")
			                         .arg(lineNumber)
			                         .str());
		m_restartHeatPipes.push_back(name);
		if (!apply)
			return true;
		for (ZORIVAN::ZorBoundaryCond& bc : m_boundaryConditions)
			if (isHeatPipe(bc) && bc.m_name == name) {
				bc.m_hpUpperOff = words[0] == "1";
				bc.m_hpLowerOff = words[1] == "1";
				return true;
			}
		ARX::ARX_Message("Restart file holds the limit flags of heat pipe '" + name +
		                     "', which the project does not have: they are not used.\n",
		                 ARX::MSG_WARNING, SET_RESTART_FIELDS, 1);
		return true;
	}
	if (keyword == "AIR_MODEL_UPDATE") {
		readNumbers(rest, lineNumber, 2, "air model updates", values);
		for (double t : values)
			if (t != -1 && t < 0)
				throw restartFailure(ARX::FormatString("Error reading restart file! Line %1 (air model updates) "
				                                       "holds the time %2 s, neither -1 nor from 0 s up.")
				                         .arg(lineNumber)
				                         .arg(t)
				                         .str());
		m_restartAirLines |= 1;
		if (apply && (m_balanceEquationId & ID_AIR)) {
			m_nextAirModelUpdate = values[0];
			m_nextExternalModelUpdate = values[1];
		}
		return true;
	}
	if (keyword == "GAS_PRESSURE") {
		readNumbers(rest, lineNumber, m_nElements, "gas pressures", values);
		requireEach(values, lineNumber, "gas pressures", " Pa", "is no pressure above 0 Pa",
		            [](double p) { return p > 0; });
		m_restartAirLines |= 2;
		if (apply && (m_balanceEquationId & ID_AIR))
			m_pGas = values;
		return true;
	}
	if (keyword == "SIDE_AIR_FLOW") {
		readNumbers(rest, lineNumber, m_nSides, "side air flows", values);
		m_restartAirLines |= 4;
		if (apply && (m_balanceEquationId & ID_AIR))
			m_sideAirFlux = values;
		return true;
	}
	if (keyword == "MAX_ERROR_ENERGY" || keyword == "MAX_ERROR_MOISTURE") {
		const bool energy = keyword == "MAX_ERROR_ENERGY";
		readNumbers(rest, lineNumber, m_nElements, energy ? "largest energy errors" : "largest moisture errors",
		            values);
		requireEach(values, lineNumber, "largest errors", "", "is negative", [](double v) { return !(v < 0); });
		if (apply && m_balanceEquationId == ID_HM)
			(energy ? m_maxErrorEnergy : m_maxErrorMoisture) = values;
		return true;
	}
	return false;
}

void ZorivanCvodeSolver::reportMissingCarriedStates() {
	for (const ZORIVAN::ZorBoundaryCond& bc : m_boundaryConditions)
		if (isHeatPipe(bc) &&
		    std::find(m_restartHeatPipes.begin(), m_restartHeatPipes.end(), bc.m_name) == m_restartHeatPipes.end())
			ARX::ARX_Message("Restart file holds no limit flags of heat pipe '" + bc.m_name +
			                     "': its flow starts as if no limit had switched it off.\n",
			                 ARX::MSG_WARNING, SET_RESTART_FIELDS, 1);
	m_airStateRestored = (m_balanceEquationId & ID_AIR) && m_restartAirLines == 7;
	if ((m_balanceEquationId & ID_AIR) && !m_airStateRestored)
		ARX::ARX_Message("Restart file holds no state of the air model: its pressure field is computed anew "
		                 "at the restart time.\n",
		                 ARX::MSG_WARNING, SET_RESTART_FIELDS, 1);
}

// --- The restart time and the result files ---------------------------------

void ZorivanCvodeSolver::checkRestartTimeAgainstResults(const std::vector<unsigned int>& resultFileLines) const {
	const double TOLERANCE = 1e-3; // [s], the restart file's 3 decimals
	const std::vector<ZORIVAN::ZorOutputs::RowTimes> rows = outputRowTimes();
	// the time loop keeps a state at every output time of a grid and at
	// the run's end, whether or not a file gets a row there
	bool outputTime = false;
	for (const ZORIVAN::ZorOutputGrid& outputGrid : m_outputGrids) {
		ZORIVAN::ZorOutputGrid grid = outputGrid;
		grid.m_nextOutputTime = 0;
		for (double t = 0, previous = -1; !outputTime && t <= m_t + TOLERANCE && t > previous;
		     previous = t, t = grid.nextOutputTime(t))
			outputTime = std::fabs(t - m_t) < TOLERANCE;
	}
	const bool runEnd = m_restartRunEnd >= 0 && std::fabs(m_restartRunEnd - m_t) < TOLERANCE;
	bool anyRows = false, lastRowsHere = true;
	for (std::size_t k = 0; k < m_outputFiles.size(); ++k) {
		const ZORIVAN::ZorOutputFile& file = m_outputFiles[k];
		if (!fillsFile(file) || file.m_grid == nullptr || rows[k] == ZORIVAN::ZorOutputs::ROWS_NEVER)
			continue;
		ZORIVAN::ZorOutputs::RowSpan span;
		if (!ZORIVAN::ZorOutputs::rowTimeSpan(file.m_filePath.absolutePath(), span))
			continue;
		anyRows = true;
		// a stamp stands for every time that rounds to it
		if (std::fabs(span.last - m_t) > span.lastTolerance)
			lastRowsHere = false;
		// a file made anew by a continued run holds the rows after its time
		const double from = k < m_resultFromTimes.size() ? m_resultFromTimes[k] : 0;
		const unsigned int line = k < resultFileLines.size() ? resultFileLines[k] : 0;
		if (line > 0 && from > span.first + TOLERANCE)
			throw restartFailure(
			    ARX::FormatString("Error reading restart file! Line %1 (result file) holds the time %2 s "
			                      "from which output file '%3' holds rows, but its first row is at %4 s.")
			        .arg(line)
			        .arg(from)
			        .arg(file.m_name)
			        .arg(span.first)
			        .str());
	}
	if (outputTime || runEnd)
		return;
	// A file of an earlier version does not say where its run ended: the
	// last rows of every file there, or no rows at all, stood for that.
	if (m_restartRunEnd < 0 && (!anyRows || lastRowsHere))
		return;
	throw restartFailure(
	    ARX::FormatString("Error reading restart file! Line 1 holds the restart time %1 s, which is no "
	                      "output time of a result file, nor the end of the run that wrote the state%2.")
	        .arg(m_t)
	        .arg(m_restartRunEnd >= 0 ? ARX::FormatString(" (%1 s)").arg(m_restartRunEnd).str()
	                                  : std::string(" (the time of the last row of every result file)"))
	        .str());
}

const ZorivanCvodeSolver::KeptTimeMean* ZorivanCvodeSolver::keptTimeMean(std::size_t k) const {
	const ZORIVAN::ZorOutputFile& file = m_outputFiles[k];
	std::vector<const KeptTimeMean*> states;
	for (const KeptTimeMean& kept : m_restartTimeMeans)
		if (kept.name == file.m_name)
			states.push_back(&kept);
	if (states.empty())
		return nullptr;
	// the last row the continued file keeps, or the start of its rows
	const std::vector<ZORIVAN::ZorOutputs::RowTimes> rows = outputRowTimes();
	const double from = k < m_resultFromTimes.size() ? m_resultFromTimes[k] : 0;
	const std::vector<double> times = ZORIVAN::ZorOutputs::rowSeconds(file, rows[k], m_t, from);
	if (times.empty()) {
		// no row yet: the mean reaches back to the earliest state
		const KeptTimeMean* earliest = states.front();
		for (const KeptTimeMean* kept : states)
			if (kept->history.m_lastOutputTime < earliest->history.m_lastOutputTime)
				earliest = kept;
		return earliest;
	}
	for (const KeptTimeMean* kept : states)
		if (std::fabs(kept->history.m_lastOutputTime - times.back()) < 1e-3)
			return kept;
	throw restartFailure(
	    ARX::FormatString("Error reading restart file! Line %1 (time mean) holds the time %2 s, but output "
	                      "file '%3' keeps its rows up to %4 s, where its next mean must begin.")
	        .arg(states.front()->line)
	        .arg(states.front()->history.m_lastOutputTime)
	        .arg(file.m_name)
	        .arg(times.back())
	        .str());
}

std::vector<ARX::Path> ZorivanCvodeSolver::restartFilePaths() const {
	const ARX::Path dir = m_outputDir.absolutePath();
	return {dir / RESTART_FILE, dir / RESTART_BACKUP, dir / RESTART_TEMP};
}

} // namespace ZORIVAN_SOLVER_LIB

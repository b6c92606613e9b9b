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
//   then    lines that begin with a keyword, declared in the table of
//           zorivan_solver_restart_lines.cpp (time means, the freeze-thaw
//           state, result files, heat pipes, the air model), then the model
//           and project the state belongs to (see
//           zorivan_solver_restart_model.cpp), so that "-r" refuses the
//           state of another model, or of another project writing into
//           the same result folder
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
#include "arx/RegularFileStream.h"
#include "arx/StringUtils.h"
#include "arx/system.h"
#include "model/basics/PathUtils.h"
#include "solver/RestartText.h"

namespace ZORIVAN_SOLVER_LIB {

namespace restart_text {

const char* const SET_RESTART_FIELDS = "[ZorivanCvodeSolver::setRestartFields]";

/// What the text quotes of the file is shown with its control bytes
/// escaped, so that it cannot steer the terminal.
ARX::Exception restartFailure(const std::string& text) {
	return ARX::Exception(std::string(SET_RESTART_FIELDS) + "  " + ARX::printable_excerpt(text, std::string::npos),
	                      SET_RESTART_FIELDS);
}

std::string secondsText(double t) {
	return std::isnan(t) ? ARX::FormatString("%1").arg(t).str() : ARX::shortestText(t);
}

} // namespace restart_text

using namespace restart_text;

namespace {

const char* const RESTART_FILE = "restart.txt";
const char* const RESTART_BACKUP = "restart.txt.backup";
/// Written first and renamed when complete, so that a failure never leaves
/// a half-written restart file.
const char* const RESTART_TEMP = "restart.txt.tmp";
void appendLine(std::string& text, const std::vector<double>& values, unsigned int n, int decimals) {
	for (unsigned int e = 0; e < n; ++e) {
		ARX::appendFixed(text, values[e], decimals);
		text += ' ';
	}
	text += '\n';
}

} // namespace

namespace restart_text {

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

} // namespace restart_text

namespace {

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
	for (const KeptResultFile& kept : m_restartRead.resultFiles)
		if (std::none_of(m_outputFiles.begin(), m_outputFiles.end(),
		                 [&kept](const ZORIVAN::ZorOutputFile& file) { return file.m_name == kept.name; }))
			ARX::ARX_Message("Restart file holds a line of output file '" + ARX::printable_excerpt(kept.name) +
			                     "', which the project does not have: it is left as it is.\n",
			                 ARX::MSG_WARNING, FUNC_ID, 1);
	for (std::size_t k = 0; k < m_outputFiles.size(); ++k) {
		const ZORIVAN::ZorOutputFile& file = m_outputFiles[k];
		if (rows[k] == ZORIVAN::ZorOutputs::ROWS_NEVER)
			continue;
		auto kept = std::find_if(m_restartRead.resultFiles.begin(), m_restartRead.resultFiles.end(),
		                         [&file](const KeptResultFile& f) { return f.name == file.m_name; });
		if (kept == m_restartRead.resultFiles.end()) {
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
}

void ZorivanCvodeSolver::restoreFluxIntegrals(const std::array<std::vector<std::vector<double>>, 4>& lines) {
	const std::array<std::vector<std::vector<double>>*, 4> targets = fluxIntegralLines();
	for (std::size_t k = 0; k < targets.size(); ++k)
		*targets[k] = lines[k];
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
	keepRestartLines();
	kept.pending = true;
}

void ZorivanCvodeSolver::keepTimeMeansOnGrid() {
	RestartState& kept = m_restartState;
	if (kept.historiesOnGrid.size() != m_outputHistory.size())
		kept.historiesOnGrid.assign(m_outputHistory.size(), ZorOutputHistory());
	for (std::size_t k = 0; k < m_outputHistory.size() && k < m_outputFiles.size(); ++k) {
		const ZorOutputHistory& history = m_outputHistory[k];
		ZorOutputHistory& onGrid = kept.historiesOnGrid[k];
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

std::string ZorivanCvodeSolver::restartText() const {
	const RestartState& kept = m_restartState;
	// about 20 characters a value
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
	return text;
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
		// The whole text first, then one write.
		const std::string text = restartText();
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
	ARX::RegularFileStream in(path.str());
	if (!in.is_open() && in.error() == 0)
		throw restartFailure("Cannot read restart file '" + path.str() + "': " + in.refusal() + "!");
	if (!in.is_open())
		throw restartFailure("Restart file missing! ('" + path.str() + "')");
	std::ostringstream bytes;
	bytes << in.rdbuf();
	RestartState& read = m_restartRead;
	read = RestartState();
	const bool earlierVersion = readRestartText(bytes.str(), path, read);
	if (earlierVersion)
		reportEarlierRestartVersion(path);

	// Everything is read and checked: now the solver takes it over.
	m_t = read.t;
	// The states the file does not hold (the temperature of a moisture-only
	// run, the start values of the retention inversion, the materials of the
	// freeze-thaw counters) come from the initial conditions, as in a fresh
	// run; then the stored quantities replace the initial ones.
	setInitialFields(y);
	if (read.withIntegrals)
		restoreFluxIntegrals(read.fluxIntegrals);
	restoreRestartLines(RESTORE_WITH_FIELDS);
	const bool energyBalance = (m_balanceEquationId & ID_ENERGY) != 0;
	const bool moistureBalance = (m_balanceEquationId & ID_MOISTURE) != 0;
	for (unsigned int e = 0; e < m_nElements; ++e) {
		double* ye = y + static_cast<std::size_t>(e) * m_nEq;
		// A stored value of 0 makes the first decomposition see a change.
		if (energyBalance) {
			ye[0] = read.energy[e];
			m_energyDensity[e] = 0;
		}
		else
			m_energyDensity[e] = read.energy[e];
		if (moistureBalance) {
			ye[energyBalance ? 1 : 0] = read.moisture[e];
			m_moistureDensity[e] = 0;
		}
		else {
			// heat alone: the conductivity depends on the moisture content
			m_moistureDensity[e] = read.moisture[e];
			m_thetaL[e] = read.moisture[e] / ARX::RHO_W;
		}
	}
}

namespace restart_text {

ARX::Exception cutShort(const ARX::Path& path, std::size_t lineNumber, const std::string& what) {
	return restartFailure(ARX::FormatString("Restart file '%1' is cut short after line %2: %3. Continue from "
	                                        "the backup 'restart.txt.backup', or start the run anew (without -r).")
	                          .arg(ZORIVAN::outputPathString(path))
	                          .arg(static_cast<unsigned long>(lineNumber))
	                          .arg(what)
	                          .str());
}

} // namespace restart_text

bool ZorivanCvodeSolver::readRestartText(const std::string& text, const ARX::Path& path, RestartState& read) const {
	std::vector<std::string> lines;
	for (std::size_t at = 0; at < text.size();) {
		const std::size_t end = text.find('\n', at);
		lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
		at = end == std::string::npos ? text.size() : end + 1;
	}
	const bool lastLineEnded = !text.empty() && text.back() == '\n';
	// trailing empty lines carry nothing
	bool blankAtEnd = false;
	while (!lines.empty() && lines.back().find_first_not_of(" \t\r") == std::string::npos) {
		lines.pop_back();
		blankAtEnd = true;
	}
	if (lines.empty())
		throw restartFailure("Restart file '" + path.str() + "' is empty!");
	// a run ends every line with a line end: a file that ends inside its
	// last line was cut there (a full disk, a copy broken off)
	if (!lastLineEnded && !blankAtEnd)
		throw cutShort(path, lines.size() - 1, "its line " + std::to_string(lines.size()) + " has no line end");
	// a state of another model or project is refused before anything else
	const bool earlierVersion = checkRestartModel(lines, path);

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
		                         .arg(secondsText(t))
		                         .arg(secondsText(m_tEnd))
		                         .str());
	read.t = t;
	// every version writes the energy and the moisture line
	if (lines.size() < 3)
		throw cutShort(path, lines.size(), "it holds no moisture line (line 3)");
	const bool energyBalance = (m_balanceEquationId & ID_ENERGY) != 0;
	const bool moistureBalance = (m_balanceEquationId & ID_MOISTURE) != 0;
	std::vector<double>& energy = read.energy;
	std::vector<double>& moisture = read.moisture;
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
	if (energyBalance)
		checkRestartTemperatures(energy, moisture);

	// The flux integrals follow the element lines, then the keyword lines.
	const std::array<const std::vector<std::vector<double>>*, 4> perSide = {
	    &m_heatFluxIntegrals, &m_moistureFluxIntegrals, &m_vocFluxIntegrals, &m_rainFluxIntegrals};
	const std::size_t firstIntegralLine = 3;
	std::size_t firstKeywordLine = firstIntegralLine;
	while (firstKeywordLine < lines.size() && !isKeywordLine(lines[firstKeywordLine]))
		++firstKeywordLine;
	read.withIntegrals = false;
	if (firstKeywordLine > firstIntegralLine) {
		if (firstKeywordLine != firstIntegralLine + perSide.size()) {
			// a run writes all four lines or, in an earlier version, none
			if (firstKeywordLine < firstIntegralLine + perSide.size() && firstKeywordLine == lines.size())
				throw cutShort(path, lines.size(), "it holds only a part of the flux integrals (lines 4 to 7)");
			throw restartFailure(ARX::FormatString("Error reading restart file! It holds %1 lines, a file of this "
			                                       "model holds %2.")
			                         .arg(static_cast<unsigned long>(firstKeywordLine))
			                         .arg(static_cast<unsigned long>(firstIntegralLine + perSide.size()))
			                         .str());
		}
		const char* const names[] = {"heat flux integrals", "moisture flux integrals", "pollutant flux integrals",
		                             "rain flux integrals"};
		for (std::size_t k = 0; k < perSide.size(); ++k) {
			std::vector<double> values;
			readNumbers(lines[firstIntegralLine + k], static_cast<unsigned int>(firstIntegralLine + k + 1),
			            componentCount(*perSide[k]), names[k], values);
			// laid out side by side as the solver holds them
			read.fluxIntegrals[k] = *perSide[k];
			std::size_t i = 0;
			for (std::vector<double>& side : read.fluxIntegrals[k])
				for (double& v : side)
					v = values[i++];
		}
		read.withIntegrals = true;
	}
	else
		ARX::ARX_Message("Restart file holds no flux integrals; time-integrated and time-mean flux outputs "
		                 "continue from zero.\n",
		                 ARX::MSG_WARNING, SET_RESTART_FIELDS, -1);
	readRestartKeywordLines(lines, firstKeywordLine, t, path, read);
	return earlierVersion;
}

void ZorivanCvodeSolver::checkRestartTemperatures(const std::vector<double>& energy,
                                                  const std::vector<double>& moisture) const {
	// U = (m c_w + rho c) T: a state above the highest initial temperature
	// is none a run reaches, and its decomposition would only crawl
	for (unsigned int e = 0; e < m_nElements; ++e) {
		const MM::Material& mat = *m_elements[e].material;
		const double capacity = moisture[e] * ARX::C_WATER + mat.m_paraStorage[MM::Material::MP_RHO].value *
		                                                         mat.m_paraStorage[MM::Material::MP_CE].value;
		if (!(capacity > 0) || energy[e] <= capacity * MAX_RESTART_TEMPERATURE)
			continue;
		throw restartFailure(ARX::FormatString("Error reading restart file! Line 2 (energy densities): value %1 "
		                                       "(%2 J/m3) of element %3 gives a temperature of %4 C, above the "
		                                       "1000 C an initial temperature may have.")
		                         .arg(e + 1)
		                         .arg(energy[e])
		                         .arg(e)
		                         .arg(energy[e] / capacity - 273.15)
		                         .str());
	}
}

// --- Counts of keyword lines ---------------------------------------------------

bool ZorivanCvodeSolver::readRestartCount(const std::string& word, std::size_t& n) {
	if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
		return false;
	n = static_cast<std::size_t>(std::stoul(word));
	return true;
}

// --- Carried states ------------------------------------------------------------
//
// What an evaluation or a step leaves for the next one and the state vector
// does not hold: here the heat pipes' limit flags (their hysteresis), which
// the checks at the start put back after their trial evaluation.

std::vector<std::pair<bool, bool>> ZorivanCvodeSolver::heatPipeLimitFlags() const {
	std::vector<std::pair<bool, bool>> flags;
	for (const ZORIVAN::ZorBoundaryCond& bc : m_boundaryConditions)
		if (bc.isHeatPipe())
			flags.emplace_back(bc.m_hpUpperOff, bc.m_hpLowerOff);
	return flags;
}

void ZorivanCvodeSolver::setHeatPipeLimitFlags(const std::vector<std::pair<bool, bool>>& flags) {
	std::size_t i = 0;
	for (ZORIVAN::ZorBoundaryCond& bc : m_boundaryConditions)
		if (bc.isHeatPipe() && i < flags.size()) {
			bc.m_hpUpperOff = flags[i].first;
			bc.m_hpLowerOff = flags[i].second;
			++i;
		}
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
			        .arg(secondsText(from))
			        .arg(file.m_name)
			        .arg(secondsText(span.first))
			        .str());
	}
	// without any row on disk no file can disagree with the state
	if (outputTime || runEnd || !anyRows)
		return;
	// A file of an earlier version does not say where its run ended: the
	// last rows of every file there stood for that.
	if (m_restartRunEnd < 0 && lastRowsHere)
		return;
	throw restartFailure(
	    ARX::FormatString("Error reading restart file! Line 1 holds the restart time %1 s, which is no "
	                      "output time of a result file, nor the end of the run that wrote the state%2.")
	        .arg(secondsText(m_t))
	        .arg(m_restartRunEnd >= 0 ? ARX::FormatString(" (%1 s)").arg(m_restartRunEnd).str()
	                                  : std::string(" (the time of the last row of every result file)"))
	        .str());
}

const ZorivanCvodeSolver::KeptTimeMean* ZorivanCvodeSolver::keptTimeMean(std::size_t k) const {
	const ZORIVAN::ZorOutputFile& file = m_outputFiles[k];
	std::vector<const KeptTimeMean*> states;
	for (const KeptTimeMean& kept : m_restartRead.timeMeans)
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
	        .arg(secondsText(states.front()->history.m_lastOutputTime))
	        .arg(file.m_name)
	        .arg(secondsText(times.back()))
	        .str());
}

std::vector<ARX::Path> ZorivanCvodeSolver::restartFilePaths() const {
	const ARX::Path dir = m_outputDir.absolutePath();
	return {dir / RESTART_FILE, dir / RESTART_BACKUP, dir / RESTART_TEMP};
}

} // namespace ZORIVAN_SOLVER_LIB

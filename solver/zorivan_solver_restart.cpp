// Restart file: the conserved quantities of every element at the last output
// time, so that a stopped run can be continued from there ("-r").
//
//   line 1  time [s]                                  fixed, 3 decimals
//   line 2  energy densities U [J/m3], element order  fixed, 2 decimals
//   line 3  moisture mass densities m [kg/m3]         fixed, 8 decimals
//   line 4  pollutant in the pore gas [kg/m3]         (pollutant runs only)
//   line 5  sorbed pollutant [kg/m3]                  (pollutant runs only)
//
// Each value is followed by a blank. Everything else is derived from these
// by the first state decomposition.

#include "solver/ZorivanCvodeSolver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/NumberText.h"

namespace ZORIVAN_SOLVER_LIB {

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

/// Reads n numbers of one line into values; false when any is missing or
/// not a number. Further numbers are ignored.
bool readLine(std::istream& in, std::vector<double>& values, unsigned int n) {
	std::string line;
	if (!std::getline(in, line))
		return false;
	std::istringstream numbers(line);
	values.resize(n);
	for (unsigned int e = 0; e < n; ++e)
		if (!(numbers >> values[e]))
			return false;
	return true;
}

} // namespace

void ZorivanCvodeSolver::writeRestartFile(double t) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::writeRestartFile]";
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
		ARX::appendFixed(text, t, 3);
		text += '\n';
		appendLine(text, m_energyDensity, m_nElements, 2);
		appendLine(text, m_moistureDensity, m_nElements, 8);
		if (m_balanceEquationId & ID_POLLUTANT) {
			appendLine(text, m_vocGasDensity, m_nElements, 8);
			appendLine(text, m_vocSorbedDensity, m_nElements, 8);
		}
		std::ofstream out(tempName, std::ios_base::out | std::ios_base::trunc);
		out.write(text.data(), static_cast<std::streamsize>(text.size()));
		out.close();
		if (!out) {
			std::remove(tempName.c_str());
			throw ARX::Exception(ARX::FormatString("Cannot write restart file '%1'!").arg(file), FUNC_ID);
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
		if (std::rename(fileName.c_str(), backupName.c_str()) != 0) {
			std::remove(tempName.c_str());
			throw ARX::Exception(ARX::FormatString("Cannot rename restart file '%1' to '%2'!").arg(file).arg(backup),
			                     FUNC_ID);
		}
	}
	if (std::rename(tempName.c_str(), fileName.c_str()) != 0) {
		std::remove(tempName.c_str());
		throw ARX::Exception(ARX::FormatString("Cannot write restart file '%1'!").arg(file), FUNC_ID);
	}
}

void ZorivanCvodeSolver::setRestartFields(double* y) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::setRestartFields]";
	auto fail = [FUNC_ID](const char* text) { return ARX::Exception(std::string(FUNC_ID) + "  " + text, FUNC_ID); };

	const ARX::Path path = (m_outputDir / RESTART_FILE).absolutePath();
	std::ifstream in(path.str());
	std::string line;
	if (!in || !std::getline(in, line))
		throw fail("Restart file missing!");
	std::istringstream timeText(line);
	double t = 0;
	if (!(timeText >> t))
		throw fail("Error reading time point from restart file!");
	m_t = t;
	std::vector<double> energy, moisture;
	if (!readLine(in, energy, m_nElements) || !readLine(in, moisture, m_nElements))
		throw fail("Error reading restart file!");
	if (m_balanceEquationId & ID_POLLUTANT)
		throw fail("Restart not implemented for this BE combination!");

	// The states the file does not hold (the temperature of a moisture-only
	// run, the start values of the retention inversion, the materials of the
	// freeze-thaw counters) come from the initial conditions, as in a fresh
	// run; then the stored quantities replace the initial ones.
	setInitialFields(y);
	const bool energyBalance = (m_balanceEquationId & ID_ENERGY) != 0;
	const bool moistureBalance = (m_balanceEquationId & ID_MOISTURE) != 0;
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

} // namespace ZORIVAN_SOLVER_LIB

/*
 * Tests how the solver saves its state to restart.txt and reads it back. writeRestartFile writes
 * the time, the per-element densities, flux integrals and keyword lines into the output folder,
 * keeping the previous file as restart.txt.backup. setRestartFields reads that file, checks its
 * lines against the model, and on any refusal leaves the time at 0 and the state vector as it was.
 * Fixtures build three brick elements with a temporary output folder and captured messages.
 * Further tests take the model lines from setRestartModel and the kept state from
 * keepRestartState, and compare them with the output of restartText and readRestartText, line by
 * line through the table restartLines.
 */
#include "solver/ZorivanCvodeSolver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "arx/FileUtils.h"
#include "arx/FormatString.h"
#include "arx/Parameter.h"
#include "tests/solver/SolverTestModel.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;
using testing_support::CaptureMessages;
using testing_support::TempDir;

namespace {

// The project's balance-equation bits (ZorInit order).
const unsigned long E = 1, M = 2, P = 32;

// 288.15 K; after a restart every element's temperature field is expected to hold this default.
const double T_DEFAULT = 288.15;

/// A solver with three brick elements sized for the balance equations,
/// its result folder a temporary one.
struct ThreeElements {
	// Members are built in declaration order and destroyed in reverse, so the capture and the
	// temporary folder exist before the solver and outlive it.
	CaptureMessages messages;
	TempDir dir;
	ZorivanCvodeSolver s;

	// The output folder is the temporary one, so restart.txt is written and read there. tEnd of
	// 1e7 s bounds the restart times that are accepted.
	explicit ThreeElements(unsigned long balanceEquations) {
		solver_test::buildRow(s, {solver_test::BRICK}, {0, 0, 0}, balanceEquations);
		s.m_defaultTemperature = ARX::Parameter("DEFAULT_TEMPERATURE", T_DEFAULT, "K");
		s.m_defaultRelHum = ARX::Parameter("DEFAULT_RELHUM", 60, "%");
		s.m_outputDir = dir.path();
		s.m_tEnd = 1e7;
	}
};

/// The first n lines of a text, line ends included.
std::string firstLines(const std::string& text, unsigned int n) {
	// For "a\nb\nc" and n = 2, end moves to 2 and then to 4, giving "a\nb\n". With fewer line ends
	// than n, find returns npos, the loop stops and substr returns the whole text. n = 0 gives an
	// empty string.
	std::size_t end = 0;
	for (unsigned int k = 0; k < n && end != std::string::npos; ++k) {
		end = text.find('\n', end);
		if (end != std::string::npos)
			++end;
	}
	return text.substr(0, end);
}

} // namespace

TEST(RestartFile, TimeAndDensitiesWithFixedDecimals) {
	ThreeElements row(E | M);
	ZorivanCvodeSolver& s = row.s;
	const TempDir& dir = row.dir;
	s.m_energyDensity = {1234567.891, 0.5, 3e7};
	s.m_moistureDensity = {1.2e-8, 150.5, 12345.123456789};
	s.writeRestartFile(3600);
	// The decimals are fixed: three for the time, two for energies and eight for moistures, each
	// value followed by a blank. So 1.2e-8 rounds to 0.00000001 and 12345.123456789 to
	// 12345.12345679.
	EXPECT_EQ(firstLines(ARX::file2String(dir.path("restart.txt")), 3),
	          "3600.000\n1234567.89 0.50 30000000.00 \n0.00000001 150.50000000 12345.12345679 \n");
	// A first write leaves no backup, and no temporary file remains.
	EXPECT_FALSE((dir / "restart.txt.backup").exists());
	EXPECT_FALSE((dir / "restart.txt.tmp").exists());
}

TEST(RestartFile, SecondWriteKeepsTheFirstAsBackup) {
	ThreeElements row(E | M);
	ZorivanCvodeSolver& s = row.s;
	const TempDir& dir = row.dir;
	s.m_energyDensity = {1, 2, 3};
	s.m_moistureDensity = {4, 5, 6};
	s.writeRestartFile(3600);
	const std::string first = ARX::file2String(dir.path("restart.txt"));
	s.m_energyDensity = {7, 8, 9};
	s.writeRestartFile(7200);
	// The backup holds the previous file byte for byte.
	EXPECT_EQ(ARX::file2String(dir.path("restart.txt.backup")), first);
	EXPECT_EQ(firstLines(ARX::file2String(dir.path("restart.txt")), 3),
	          "7200.000\n7.00 8.00 9.00 \n4.00000000 5.00000000 6.00000000 \n");
	// and once more: the old backup gives way
	s.writeRestartFile(10800);
	// After a third write the backup is the 7200 s file, not the first one.
	EXPECT_EQ(ARX::file2String(dir.path("restart.txt.backup")).substr(0, 9), "7200.000\n");
}

TEST(RestartFile, PollutantRunWritesFiveLines) {
	ThreeElements row(E | P);
	ZorivanCvodeSolver& s = row.s;
	const TempDir& dir = row.dir;
	s.m_energyDensity = {1, 2, 3};
	s.m_vocGasDensity = {1e-6, 2e-6, 3e-6};
	s.m_vocSorbedDensity = {0.25, 0.5, 0.75};
	s.writeRestartFile(60);
	EXPECT_EQ(firstLines(ARX::file2String(dir.path("restart.txt")), 5),
	          "60.000\n1.00 2.00 3.00 \n0.00000000 0.00000000 0.00000000 \n0.00000100 0.00000200 0.00000300 \n"
	          "0.25000000 0.50000000 0.75000000 \n");
}

TEST(RestartFile, BackupThatIsNoFileSurvivesAndIsReported) {
	ThreeElements row(E | M);
	ZorivanCvodeSolver& s = row.s;
	const TempDir& dir = row.dir;
	// A folder stands where the backup file would go; its content must survive the failed write.
	ASSERT_TRUE(ARX::Path::makePath(dir / "restart.txt.backup"));
	dir.write("restart.txt.backup/keep.txt", "precious");
	s.writeRestartFile(3600); // nothing to back up yet
	const std::string first = ARX::file2String(dir.path("restart.txt"));
	// thrown runs the call and returns the ARX::Exception it throws; the message must name the
	// backup path.
	const ARX::Exception ex = testing_support::thrown([&] { s.writeRestartFile(7200); });
	EXPECT_NE(std::string(ex.what()).find(dir.path("restart.txt.backup")), std::string::npos) << ex.what();
	EXPECT_EQ(ARX::file2String(dir.path("restart.txt.backup/keep.txt")), "precious");
	// The failed write leaves restart.txt as the first write made it, and removes its temporary
	// file.
	EXPECT_EQ(ARX::file2String(dir.path("restart.txt")), first);
	EXPECT_FALSE((dir / "restart.txt.tmp").exists());
}

TEST(RestartFile, MissingOutputFolderIsReported) {
	ThreeElements row(E | M);
	ZorivanCvodeSolver& s = row.s;
	const TempDir& dir = row.dir;
	s.m_outputDir = dir / "gone";
	const ARX::Exception ex = testing_support::thrown([&] { s.writeRestartFile(3600); });
	EXPECT_EQ(std::string(ex.what()),
	          "Cannot write restart file '" + dir.path("gone/restart.txt") + "': No such file or directory!");
	EXPECT_EQ(ex.location(), "[ZorivanCvodeSolver::writeRestartFile]");
}

TEST(RestartFields, FailuresNameTheirCause) {
	// Each expected what() is this location, two blanks and the case's message, whose %1
	// FormatString replaces with the restart file's path.
	const std::string LOC = "[ZorivanCvodeSolver::setRestartFields]";
	struct Case {
		const char* name;
		const char* content; // null: no file
		unsigned long balanceEquations;
		std::string message;
	};
	// Times count from 0 up to but not including tEnd: 1e7 s is refused like 1e12 and -3600. For
	// the 1000 C check, element 1 holds m = 5 kg/m3. That gives 5 * 4180 + 1750 * 850 = 1508400
	// J/m3K, so 1e10 J/m3 means 6629.54 K, 6356.39 C. At the restart time 3600 s, 181 freeze-thaw
	// cycles pass and 182 are refused.
	const std::vector<Case> cases = {
	    {"no file", nullptr, E | M, "Restart file missing! ('%1')"},
	    {"empty file", "", E | M, "Restart file '%1' is empty!"},
	    {"blank lines only", "\n \n", E | M, "Restart file '%1' is empty!"},
	    {"no time", "an hour\n1 2 3\n4 5 6\n", E | M, "Error reading time point from restart file!"},
	    {"time past the end", "1e12\n1 2 3\n4 5 6\n", E | M,
	     "Restart time 1e+12 s lies outside the simulation, which runs from 0 s to its end at 1e+07 s!"},
	    {"time at the end", "10000000.000\n1 2 3\n4 5 6\n", E | M,
	     "Restart time 1e+07 s lies outside the simulation, which runs from 0 s to its end at 1e+07 s!"},
	    {"negative time", "-3600.000\n1 2 3\n4 5 6\n", E | M,
	     "Restart time -3600 s lies outside the simulation, which runs from 0 s to its end at 1e+07 s!"},
	    {"time not a number", "nan\n1 2 3\n4 5 6\n", E | M,
	     "Restart time 1.#QNAN s lies outside the simulation, which runs from 0 s to its end at 1e+07 s!"},
	    {"short second line", "3600.000\n1 2 \n4 5 6\n", E | M,
	     "Error reading restart file! Line 2 (energy densities) holds 2 values, the model needs 3."},
	    {"one element too many", "3600.000\n1 2 3 4\n4 5 6\n", E | M,
	     "Error reading restart file! Line 2 (energy densities) holds 4 values, the model needs 3."},
	    // a file cut short is no file of an earlier version
	    {"no third line", "3600.000\n1 2 3\n", E | M,
	     "Restart file '%1' is cut short after line 2: it holds no moisture line (line 3). Continue from the backup 'restart.txt.backup', or start the run anew (without -r)."},
	    {"cut inside a line", "3600.000\n1 2 3\n4 5", E | M,
	     "Restart file '%1' is cut short after line 2: its line 3 has no line end. Continue from the backup 'restart.txt.backup', or start the run anew (without -r)."},
	    {"cut inside the freeze-thaw state", "3600.000\n1 2 3\n4 5 6\nFREEZE_THAW_UPDATE 3600\n", E | M,
	     "Restart file '%1' is cut short after line 4: it holds only a part of the freeze-thaw state "
	     "(FREEZE_THAW_UPDATE, FREEZE_THAW_CYCLES, FREEZE_THAW_FROZEN and ICE_VOLUME_RATIO). Continue from the backup 'restart.txt.backup', or start the run anew (without -r)."},
	    {"bad third line", "3600.000\n1 2 3\n4 x 6\n", E | M,
	     "Error reading restart file! Line 3 (moisture densities): value 2 'x' is not a number."},
	    {"infinite energy", "3600.000\n1 inf 3\n4 5 6\n", E | M,
	     "Error reading restart file! Line 2 (energy densities): value 2 is not finite."},
	    {"energy below 0 K", "3600.000\n1 -2 3\n4 5 6\n", E | M,
	     "Error reading restart file! Line 2 (energy densities): value 2 (-2 J/m3) gives no temperature "
	     "above 0 K."},
	    // no temperature above that of an initial condition, 1000 C:
	    // U = (m c_w + rho c) T with the brick's 1750 kg/m3 and 850 J/kgK and
	    // c_w = 4180 J/kgK
	    {"energy above 1000 C", "3600.000\n1 1e10 3\n4 5 6\n", E | M,
	     "Error reading restart file! Line 2 (energy densities): value 2 (1e+10 J/m3) of element 1 gives a "
	     "temperature of 6356.39 C, above the 1000 C an initial temperature may have."},
	    {"negative moisture", "3600.000\n1 2 3\n4 5 -6\n", E | M,
	     "Error reading restart file! Line 3 (moisture densities): value 3 (-6 kg/m3) is negative."},
	    {"extra line", "3600.000\n1 2 3\n4 5 6\n\n\n\n\n7\n", E | M,
	     "Error reading restart file! It holds 8 lines, a file of this model holds 7."},
	    {"unknown keyword", "3600.000\n1 2 3\n4 5 6\nSNOW 1\n", E | M,
	     "Error reading restart file! Line 4 begins with the unknown keyword 'SNOW'."},
	    {"a line after the keyword lines", "3600.000\n1 2 3\n4 5 6\nTIME_MEAN 0 0 a.out\n7\n", E | M,
	     "Error reading restart file! Line 5 begins with no keyword."},
	    {"time mean without its file", "3600.000\n1 2 3\n4 5 6\nTIME_MEAN 0 2 1 2\n", E | M,
	     "Error reading restart file! Line 4 (time mean) holds no time, side count, integrals and file "
	     "name."},
	    {"time mean not a number", "3600.000\n1 2 3\n4 5 6\nTIME_MEAN 0 1 x a.out\n", E | M,
	     "Error reading restart file! Line 4 (time mean): value 2 'x' is not a number."},
	    // times and ratios outside what the run can have written
	    {"time mean after the restart time", "3600.000\n1 2 3\n4 5 6\nTIME_MEAN 7200 1 0 a.out\n", E | M,
	     "Error reading restart file! Line 4 (time mean) holds the time 7200 s, outside the run up to the "
	     "restart time 3600 s."},
	    {"negative time mean", "3600.000\n1 2 3\n4 5 6\nTIME_MEAN -1 1 0 a.out\n", E | M,
	     "Error reading restart file! Line 4 (time mean) holds the time -1 s, outside the run up to the "
	     "restart time 3600 s."},
	    {"result file begun after the restart time", "3600.000\n1 2 3\n4 5 6\nRESULT_FILE 7200 1 0 a.out\n",
	     E | M,
	     "Error reading restart file! Line 4 (result file) holds the time 7200 s, outside the run up to the "
	     "restart time 3600 s."},
	    {"result file without its name", "3600.000\n1 2 3\n4 5 6\nRESULT_FILE 0 2 0 1\n", E | M,
	     "Error reading restart file! Line 4 (result file) holds no time, count, element or side numbers and "
	     "file name."},
	    {"freeze-thaw update before the start", "3600.000\n1 2 3\n4 5 6\nFREEZE_THAW_UPDATE -5\n", E | M,
	     "Error reading restart file! Line 4 (freeze-thaw update) holds the time -5 s, before the "
	     "simulation's start at 0 s."},
	    {"ice volume ratio above 1",
	     "3600.000\n1 2 3\n4 5 6\nFREEZE_THAW_UPDATE 3600\nFREEZE_THAW_CYCLES 0 1 0\nFREEZE_THAW_FROZEN 0 0 "
	     "1\nICE_VOLUME_RATIO 0 1.5 0.5\n",
	     E | M, "Error reading restart file! Line 7 (ice volume ratios): value 2 (1.5) lies outside 0 to 1."},
	    {"a part of the freeze-thaw state",
	     "3600.000\n1 2 3\n4 5 6\nFREEZE_THAW_UPDATE 3600\nRESULT_FILE 0 1 0 a.out\n", E | M,
	     "Error reading restart file! It holds only a part of the freeze-thaw state (FREEZE_THAW_UPDATE, "
	     "FREEZE_THAW_CYCLES, FREEZE_THAW_FROZEN and ICE_VOLUME_RATIO)."},
	    {"negative cycles",
	     "3600.000\n1 2 3\n4 5 6\nFREEZE_THAW_UPDATE 3600\nFREEZE_THAW_CYCLES 0 -1 0\nFREEZE_THAW_FROZEN 0 0 "
	     "1\n"
	     "ICE_VOLUME_RATIO 0 0 0.5\n",
	     E | M,
	     "Error reading restart file! Line 5 (freeze-thaw cycles): element 1 holds -1 cycles, not a whole "
	     "number from 0 to 181 (one cycle per 20 s of the restart time 3600 s)."},
	    // a cycle is a freeze and a thaw at two updates 10 s apart
	    {"more cycles than one per 20 s",
	     "3600.000\n1 2 3\n4 5 6\nFREEZE_THAW_UPDATE 3600\nFREEZE_THAW_CYCLES 0 181 182\nFREEZE_THAW_FROZEN 0 0 "
	     "1\nICE_VOLUME_RATIO 0 0 0.5\n",
	     E | M,
	     "Error reading restart file! Line 5 (freeze-thaw cycles): element 2 holds 182 cycles, not a whole "
	     "number from 0 to 181 (one cycle per 20 s of the restart time 3600 s)."},
	    {"half a cycle",
	     "3600.000\n1 2 3\n4 5 6\nFREEZE_THAW_UPDATE 3600\nFREEZE_THAW_CYCLES 0.5 0 0\nFREEZE_THAW_FROZEN 0 0 "
	     "1\nICE_VOLUME_RATIO 0 0 0.5\n",
	     E | M,
	     "Error reading restart file! Line 5 (freeze-thaw cycles): element 0 holds 0.5 cycles, not a whole "
	     "number from 0 to 181 (one cycle per 20 s of the restart time 3600 s)."},
	    {"frozen mark neither 0 nor 1",
	     "3600.000\n1 2 3\n4 5 6\nFREEZE_THAW_UPDATE 3600\nFREEZE_THAW_CYCLES 0 0 0\nFREEZE_THAW_FROZEN 0 2 "
	     "1\nICE_VOLUME_RATIO 0 0 0.5\n",
	     E | M, "Error reading restart file! Line 6 (frozen elements): value 2 (2) is neither 0 nor 1."},
	    {"pollutant run", "60.000\n1 2 3\n0 0 0\n1e-6 1e-6 1e-6\n0.2 0.2 0.2\n", E | P,
	     "Restart not implemented for this BE combination!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// A fresh fixture per case, so no file or state carries over to the next case.
		ThreeElements row(c.balanceEquations);
		ZorivanCvodeSolver& s = row.s;
		const TempDir& dir = row.dir;
		// Without content no file is written, which gives the missing-file case.
		if (c.content != nullptr)
			dir.write("restart.txt", c.content);
		// Copy of the state vector before the call, to show afterwards that a refused file changed
		// none of it.
		const std::vector<double> y = s.m_yStates;
		const ARX::Exception ex = testing_support::thrown([&] { s.setRestartFields(s.m_yStates.data()); });
		EXPECT_EQ(std::string(ex.what()),
		          LOC + "  " + ARX::FormatString(c.message).arg(dir.path("restart.txt")).str());
		EXPECT_EQ(ex.location(), LOC);
		// nothing was taken over
		EXPECT_EQ(s.m_t, 0);
		EXPECT_EQ(s.m_yStates, y);
	}
}

TEST(RestartFields, StateOfEachCombination) {
	// A file of the earlier form, without flux integrals.
	const char* const content = "7200.000\n1.5e8 2.5e8 3.5e8 \n10.5 20.5 30.5 \n";
	struct Case {
		unsigned long balanceEquations;
		std::vector<double> y;
		std::vector<double> energyDensity;
		std::vector<double> moistureDensity;
	};
	// With both equations y interleaves per element, energy before moisture. With one equation y
	// holds that quantity, its density field stays 0, and the other one's density field takes the
	// file's values.
	const std::vector<Case> cases = {
	    // the solved quantities go into y, their stored values to 0
	    {E | M, {1.5e8, 10.5, 2.5e8, 20.5, 3.5e8, 30.5}, {0, 0, 0}, {0, 0, 0}},
	    {E, {1.5e8, 2.5e8, 3.5e8}, {0, 0, 0}, {10.5, 20.5, 30.5}},
	    {M, {10.5, 20.5, 30.5}, {1.5e8, 2.5e8, 3.5e8}, {0, 0, 0}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.balanceEquations);
		ThreeElements row(c.balanceEquations);
		ZorivanCvodeSolver& s = row.s;
		const TempDir& dir = row.dir;
		dir.write("restart.txt", content);
		s.setRestartFields(s.m_yStates.data());
		// which continues the flux integrals from zero, and says so
		EXPECT_TRUE(row.messages.contains("Restart file holds no flux integrals", ARX::MSG_WARNING))
		    << row.messages.joined(ARX::MSG_WARNING);
		// "7200.000" reads as 7200.
		EXPECT_EQ(s.m_t, 7200);
		EXPECT_EQ(s.m_yStates, c.y);
		EXPECT_EQ(s.m_energyDensity, c.energyDensity);
		EXPECT_EQ(s.m_moistureDensity, c.moistureDensity);
		for (unsigned int e = 0; e < 3; ++e) {
			// the initial fields' temperature (used by moisture alone)
			EXPECT_EQ(s.m_T[e], T_DEFAULT) << e;
			// freeze-thaw counting knows the pore volume of the brick
			EXPECT_NE(s.m_freezeThaw[e].material, nullptr) << e;
			EXPECT_DOUBLE_EQ(s.m_freezeThaw[e].poreVolume, 0.35) << e;
		}
		// With heat alone the liquid content is the moisture density over 1000: 10.5 / 1000 =
		// 0.0105.
		if (c.balanceEquations == E) {
			// heat alone: the conductivity's moisture content m / rho_w
			EXPECT_EQ(s.m_thetaL, (std::vector<double>{0.0105, 0.0205, 0.0305}));
		}
	}
}

TEST(RestartFields, ReadsWhatWasWritten) {
	ThreeElements writer(E | M);
	ZorivanCvodeSolver& w = writer.s;
	w.m_energyDensity = {523456789.126, 1e8, 2.25e8};
	w.m_moistureDensity = {1.123456789, 0.5, 250.12345678};
	// The time 86400.0004 is written with three decimals and so reads back as 86400. Energies keep
	// two decimals (523456789.126 becomes 523456789.13) and moistures eight (1.123456789 becomes
	// 1.12345679).
	w.writeRestartFile(86400.0004);

	ThreeElements reader(E | M);
	ZorivanCvodeSolver& r = reader.s;
	// The reader reads from the writer's folder; its own temporary folder stays unused.
	r.m_outputDir = writer.dir.path();
	r.setRestartFields(r.m_yStates.data());
	EXPECT_EQ(r.m_t, 86400);
	// y interleaves energy and moisture per element.
	EXPECT_EQ(r.m_yStates, (std::vector<double>{523456789.13, 1.12345679, 1e8, 0.5, 2.25e8, 250.12345678}));
}

TEST(RestartFields, FluxIntegralsContinueWhereTheyStood) {
	ThreeElements writer(E | M);
	ZorivanCvodeSolver& w = writer.s;
	// two sides with every component of each kind
	w.m_nSides = 2;
	w.resizeFields();
	w.m_energyDensity = {1e8, 1e8, 1e8};
	w.m_moistureDensity = {1, 2, 3};
	// v alternates in sign and grows by 1.7 each step (-0.17, 0.289, -0.4913, ...), so every
	// integral differs from the others and a swapped or shortened value shows.
	double v = 0.1;
	for (auto* integrals : {&w.m_heatFluxIntegrals, &w.m_moistureFluxIntegrals, &w.m_vocFluxIntegrals,
	                        &w.m_rainFluxIntegrals})
		for (auto& side : *integrals)
			for (double& x : side)
				x = (v *= -1.7);
	w.writeRestartFile(3600);

	ThreeElements reader(E | M);
	ZorivanCvodeSolver& r = reader.s;
	r.m_nSides = 2;
	r.resizeFields();
	r.m_outputDir = writer.dir.path();
	r.setRestartFields(r.m_yStates.data());
	// every digit survives the text
	EXPECT_EQ(r.m_heatFluxIntegrals, w.m_heatFluxIntegrals);
	EXPECT_EQ(r.m_moistureFluxIntegrals, w.m_moistureFluxIntegrals);
	EXPECT_EQ(r.m_vocFluxIntegrals, w.m_vocFluxIntegrals);
	EXPECT_EQ(r.m_rainFluxIntegrals, w.m_rainFluxIntegrals);
	// A file with flux integrals gives no warning about missing ones.
	EXPECT_FALSE(reader.messages.contains("Restart file holds no flux integrals", ARX::MSG_WARNING));

	// a file of another model (one side fewer) is refused
	ThreeElements other(E | M);
	// With one side the model needs 10 heat flux integrals, but the file holds two sides of 10, so
	// 20 values.
	other.s.m_nSides = 1;
	other.s.resizeFields();
	other.s.m_outputDir = writer.dir.path();
	const ARX::Exception ex = testing_support::thrown([&] { other.s.setRestartFields(other.s.m_yStates.data()); });
	EXPECT_NE(std::string(ex.what()).find("Line 4 (heat flux integrals) holds 20 values, the model needs 10."),
	          std::string::npos)
	    << ex.what();
}

TEST(RestartFile, FreezeThawStateAndTimeMeansGoOnFromTheKeywordLines) {
	// The bit 4 adds the freeze-thaw lines to the file.
	const unsigned long ICE = 4;
	ThreeElements row(E | M | ICE);
	ZorivanCvodeSolver& s = row.s;
	s.m_energyDensity = {1e8, 1e8, 1e8};
	s.m_moistureDensity = {10, 20, 30};
	// One element per field differs from its default, so each value's place in its line is
	// checked.
	s.m_freezeThaw[0].cycles = 3;
	s.m_freezeThaw[1].frozen = true;
	s.m_freezeThaw[1].cycles = 7;
	s.m_freezeThaw[2].iceVolumeRatio = 0.1;
	// the update of the step past the output time counts from the output time
	ZORIVAN::FreezeThaw::m_tLastUpdate = 3605;
	s.writeRestartFile(3600);
	const std::string text = ARX::file2String(row.dir.path("restart.txt"));
	// One value per element, each followed by a blank; the update time written is 3600, not 3605.
	EXPECT_NE(std::string::npos, text.find("\nFREEZE_THAW_UPDATE 3600\nFREEZE_THAW_CYCLES 3 7 0 \n"
	                                       "FREEZE_THAW_FROZEN 0 1 0 \nICE_VOLUME_RATIO 0 0 0.1 \n"))
	    << text;

	ThreeElements continued(E | M | ICE);
	// An appended TIME_MEAN line: time 1800, count 2, the integrals 0.5 and 1e-20, and the rest of
	// the line, blank included, as the file name.
	continued.dir.write("restart.txt", text + "TIME_MEAN 1800 2 0.5 1e-20 sun daily.out\n");
	continued.s.setRestartFields(continued.s.m_yStates.data());
	const ZorivanCvodeSolver& r = continued.s;
	EXPECT_EQ(r.m_t, 3600);
	// The update time read back lands in m_restartRead, not in the static.
	EXPECT_EQ(r.m_restartRead.freezeThawUpdate, 3600);
	EXPECT_EQ(r.m_freezeThaw[0].cycles, 3);
	EXPECT_EQ(r.m_freezeThaw[1].cycles, 7);
	EXPECT_TRUE(r.m_freezeThaw[1].frozen);
	EXPECT_FALSE(r.m_freezeThaw[2].frozen);
	EXPECT_EQ(r.m_iceVolumeRatio[2], 0.1);
	// the integrals of a time mean by the file's name, which may hold blanks
	ASSERT_EQ(1u, r.m_restartRead.timeMeans.size());
	EXPECT_EQ("sun daily.out", r.m_restartRead.timeMeans[0].name);
	EXPECT_EQ(1800, r.m_restartRead.timeMeans[0].history.m_lastOutputTime);
	EXPECT_EQ((std::vector<double>{0.5, 1e-20}), r.m_restartRead.timeMeans[0].history.m_values);
}

// A restart moisture density is taken up to 1 % above the most the range
// restriction lets its element hold: rho_w (THETA_EFF + overfill limit), for
// air rho_w (1 + overfill limit); beyond, it is refused naming element,
// material, value and limit. Heat alone takes the moisture for the heat
// capacity: there the same limit holds where the material gives one, and
// negative values are refused as well.
TEST(RestartFields, MoistureBeyondWhatTheMaterialHoldsIsRefused) {
	const std::string LOC = "[ZorivanCvodeSolver::setRestartFields]";
	struct Case {
		unsigned long balanceEquations;
		double overfillLimit;
		unsigned int element; // 0 brick (THETA_EFF 0.32), 1 air, 2 steel (no THETA_EFF)
		double moisture;      // kg/m3
		const char* refusal;  // null: taken
	};
	// Brick: 0.32 * 1000 = 320 kg/m3, with 1 % tolerance up to 323.2, so 322.88 is taken and
	// 323.52 refused. With overfill 0.02 the brick's limit is 1000 * 0.34 = 340 and the air's
	// 1020. Values count from 1, so element 0 is value 1.
	const Case cases[] = {
	    {E | M, 0, 0, 320 * 1.009, nullptr},
	    {E | M, 0, 0, 320 * 1.011,
	     "value 1 (323.52 kg/m3) of element 0 exceeds what its material 'Solid clay brick' holds, 320 "
	     "kg/m3."},
	    {E | M, 0, 0, 5000,
	     "value 1 (5000 kg/m3) of element 0 exceeds what its material 'Solid clay brick' holds, 320 kg/m3."},
	    {E | M, 0, 1, 1000 * 1.009, nullptr},
	    {E | M, 0, 1, 1000 * 1.011,
	     "value 2 (1011 kg/m3) of element 1 exceeds what its material 'Air layer 20 mm' holds, 1000 kg/m3."},
	    // under hydrostatic pressure the elements may overfill by 0.02 m3/m3
	    {E | M, 0.02, 0, 340 * 1.009, nullptr},
	    {E | M, 0.02, 0, 340 * 1.011,
	     "value 1 (343.74 kg/m3) of element 0 exceeds what its material 'Solid clay brick' holds, 340 "
	     "kg/m3."},
	    {E | M, 0.02, 1, 1020 * 1.009, nullptr},
	    {E | M, 0.02, 1, 1e300,
	     "value 2 (1e+300 kg/m3) of element 1 exceeds what its material 'Air layer 20 mm' holds, 1020 "
	     "kg/m3."},
	    {E, 0, 0, 320 * 1.009, nullptr},
	    {E, 0, 0, 5000,
	     "value 1 (5000 kg/m3) of element 0 exceeds what its material 'Solid clay brick' holds, 320 kg/m3."},
	    {E, 0, 1, 1e300,
	     "value 2 (1e+300 kg/m3) of element 1 exceeds what its material 'Air layer 20 mm' holds, 1000 "
	     "kg/m3."},
	    {E, 0, 0, -5000, "value 1 (-5000 kg/m3) is negative."},
	    {E, 0, 2, -1, "value 3 (-1 kg/m3) is negative."},
	    // a material without THETA_EFF sets no limit
	    {E, 0, 2, 5000, nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.balanceEquations << " " << c.overfillLimit << " " << c.element << " "
		                                << c.moisture);
		CaptureMessages messages;
		TempDir dir;
		ZorivanCvodeSolver s;
		solver_test::buildRow(s, {solver_test::BRICK, solver_test::AIR_LAYER, solver_test::STEEL_SHEET}, {0, 1, 2},
		                      c.balanceEquations);
		s.m_defaultTemperature = ARX::Parameter("DEFAULT_TEMPERATURE", T_DEFAULT, "K");
		s.m_defaultRelHum = ARX::Parameter("DEFAULT_RELHUM", 60, "%");
		s.m_outputDir = dir.path();
		s.m_tEnd = 1e7;
		s.m_overfillLimit = c.overfillLimit;
		// Defaults inside every limit; only the case's element gets the tested value.
		std::vector<double> moisture = {10, 1, 0};
		moisture[c.element] = c.moisture;
		// energies of a temperature above 0 K and below 1000 C in every
		// element, whatever it holds
		dir.write("restart.txt", ARX::FormatString("3600.000\n3e5 3e5 3e5 \n%1 %2 %3 \n")
		                             .arg(moisture[0], 0, 'g', 17)
		                             .arg(moisture[1], 0, 'g', 17)
		                             .arg(moisture[2], 0, 'g', 17)
		                             .str());
		if (c.refusal == nullptr) {
			s.setRestartFields(s.m_yStates.data());
			EXPECT_EQ(s.m_t, 3600);
			continue;
		}
		const ARX::Exception ex = testing_support::thrown([&] { s.setRestartFields(s.m_yStates.data()); });
		EXPECT_EQ(std::string(ex.what()),
		          LOC + "  Error reading restart file! Line 3 (moisture densities): " + c.refusal);
		// A refusal leaves the time at 0.
		EXPECT_EQ(s.m_t, 0);
	}
}

// The restart file records the model and project its state belongs to; a
// continued run refuses another one, and a line that no run writes.
TEST(RestartFields, ModelLinesTellWhatTheStateBelongsTo) {
	struct Case {
		const char* name;
		std::function<void(std::string& text)> edit;
		std::function<void(ZorivanCvodeSolver& reader)> change;
		const char* failure; // a part of the message, null when read
		bool embedded = false; // the materials held in the project, not in files
	};
	// Returns an edit that swaps the first occurrence of from for to. The assert fails the case
	// when from is missing, so a mistyped edit cannot pass unnoticed.
	auto replace = [](const std::string& from, const std::string& to) {
		return [from, to](std::string& text) {
			const std::size_t at = text.find(from);
			ASSERT_NE(std::string::npos, at) << from;
			text.replace(at, from.size(), to);
		};
	};
	auto none = [](std::string&) {};
	auto same = [](ZorivanCvodeSolver&) {};
	// the line of a keyword without its value
	auto emptied = [](const std::string& keyword) {
		return [keyword](std::string& text) {
			// For a line "MODEL_GEOMETRY v", at is the line end before it. The erase starts at the
			// blank after the keyword and runs up to the next line end, leaving the keyword alone
			// on its line.
			const std::size_t at = text.find("\n" + keyword + " ");
			ASSERT_NE(std::string::npos, at) << keyword;
			text.erase(at + 1 + keyword.size(), text.find('\n', at + 1) - at - 1 - keyword.size());
		};
	};
	// the writer's clock on another day
	static const auto otherDay = [](const std::string&) { return std::string("29.02.96"); };
	// tEnd may differ between writer and reader, and cell widths may differ within a relative
	// 1e-12. The start time, the balance equations and wider cells are refused.
	const std::vector<Case> cases = {
	    {"as written", none, same, nullptr},
	    {"a duration of its own", none, [](ZorivanCvodeSolver& r) { r.m_tEnd = 2e7; }, nullptr},
	    {"start time changed", none, [](ZorivanCvodeSolver& r) { r.m_init.m_startTime = 3600; },
	     "START_TIME was 0 s, it is 3600 s"},
	    {"balance equations changed", none,
	     [](ZorivanCvodeSolver& r) { r.m_init.m_balanceEquationSet.reset(ZORIVAN::ZorInit::BE_MOISTURE); },
	     "the balance equations were ENERGY MOISTURE, they are ENERGY"},
	    {"a cell wider", none, [](ZorivanCvodeSolver& r) { r.m_disc.xSteps.m_data = {0.1, 0.2, 0.6}; },
	     "the cell widths in x were 0.1 0.2 0.3 m, they are 0.1 0.2 0.6 m"},
	    {"a cell wider within the tolerance", none,
	     [](ZorivanCvodeSolver& r) { r.m_disc.xSteps.m_data = {0.1, 0.2, 0.3 * (1 + 1e-12)}; }, nullptr},
	    // the digest of another content of the same material file
	    {"a material edited",
	     [](std::string& text) {
		     // "\nMATERIAL 1 " is 12 characters, so at is the start of that line's value, whose
		     // first 16 characters are replaced.
		     const std::size_t at = text.find("\nMATERIAL 1 ") + 12;
		     text.replace(at, 16, "0123456789abcdef");
	     },
	     same, "has changed since"},
	    {"repeated line", replace("START_TIME 0\n", "START_TIME 0\nSTART_TIME 0\n"), same,
	     "(START_TIME) repeats a line that a restart file holds once."},
	    {"count of -1", replace("CELL_WIDTHS_X 3", "CELL_WIDTHS_X -1"), same,
	     "(CELL_WIDTHS_X) holds '-1', no count of cells from 0 up."},
	    {"fractional count", replace("CELL_WIDTHS_X 3", "CELL_WIDTHS_X 2.5"), same,
	     "(CELL_WIDTHS_X) holds '2.5', no count of cells from 0 up."},
	    {"count and widths differ", replace("CELL_WIDTHS_X 3", "CELL_WIDTHS_X 4"), same,
	     "(CELL_WIDTHS_X) holds 3 widths where its count says 4."},
	    {"material number 0", replace("MATERIAL 1 ", "MATERIAL 0 "), same,
	     "(MATERIAL) holds '0', no material number from 1 up."},
	    {"geometry type without value", emptied("MODEL_GEOMETRY"), same, "(MODEL_GEOMETRY) holds no value."},
	    {"project file without value", emptied("PROJECT_FILE"), same, "(PROJECT_FILE) holds no value."},
	    // an earlier version wrote none of the model lines, a run all of them
	    {"earlier version", [](std::string& text) { text.erase(text.find("\nMODEL_GEOMETRY ") + 1); },
	     [](ZorivanCvodeSolver& r) {
		     // a start time that earlier versions read alike ("3600")
		     r.m_init.m_startTime = 3600;
		     r.m_init.m_startTimeEarlierReading = 3600;
	     },
	     nullptr},
	    {"a model line deleted", replace("START_TIME 0\n", ""), same,
	     "It lacks the line START_TIME, which a run writes beside its other model lines."},
	    {"a material's name line deleted", [](std::string& text) {
		     // at is the start of the MATERIAL_NAME 1 line; the erase runs through its line end
		     // and removes the whole line.
		     const std::size_t at = text.find("\nMATERIAL_NAME 1 ") + 1;
		     text.erase(at, text.find('\n', at) + 1 - at);
	     },
	     same, "It lacks the line MATERIAL_NAME 1,"},
	    // a material held in the project: its name and colour may change,
	    // and the date its text gets when it has none is no part of it
	    {"embedded material", none, same, nullptr, true},
	    {"embedded material renamed and recoloured", none,
	     [](ZorivanCvodeSolver& r) {
		     ZORIVAN::MaterialDescription& md = r.m_materials[0];
		     md.setName("Renamed");
		     md.setColor(ARX::Color(1, 2, 3));
		     md.material().m_identification.m_name = ARX::MultiLanguageString("Renamed");
		     md.material().m_identification.m_color = ARX::Color(1, 2, 3);
	     },
	     nullptr, true},
	    {"embedded material without date on another day", none,
	     [](ZorivanCvodeSolver&) { MM::MaterialIdentification::m_currentDate = otherDay; }, nullptr, true},
	    {"embedded material edited", none,
	     [](ZorivanCvodeSolver& r) {
		     // A 1 % higher density changes the material's content, which the restart refuses for
		     // a material held in the project.
		     r.m_materials[0].material().m_paraStorage[MM::Material::MP_RHO].value *= 1.01;
	     },
	     "held in the project file", true},
	    {"element of a material not listed", replace("ELEMENT_MATERIALS 1", "ELEMENT_MATERIALS 7"), same,
	     "ELEMENT_MATERIALS names material 7, its MATERIAL lines 1."},
	    {"fewer elements", replace("ELEMENT_MATERIALS 1 1 1", "ELEMENT_MATERIALS 1 1"), same,
	     "the state lies on 2 elements, this run has 3"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// m_currentDate is static, so the real clock is saved here and put back once the reader's
		// model is set, before the next case.
		const MM::MaterialIdentification::DateFunction clock = MM::MaterialIdentification::m_currentDate;
		// For embedded cases both solvers' materials lose their file name and date, so they are
		// taken as held in the project.
		const auto embed = [&c](ZorivanCvodeSolver& s) {
			if (!c.embedded)
				return;
			for (ZORIVAN::MaterialDescription& md : s.m_materials) {
				md.material().m_filename = ARX::Path();
				md.material().m_identification.m_date.clear();
			}
		};
		ThreeElements writer(E | M);
		ZorivanCvodeSolver& w = writer.s;
		embed(w);
		w.m_disc.xSteps.m_data = {0.1, 0.2, 0.3};
		w.m_projectFile = ARX::Path(writer.dir.path("wall.prj"));
		// setRestartModel records the model lines before the write; the assert below fails the
		// case if the file lacks them.
		w.setRestartModel();
		w.m_energyDensity = {5e8, 5e8, 5e8};
		w.m_moistureDensity = {1, 1, 1};
		w.writeRestartFile(3600);
		const std::string path = writer.dir.path("restart.txt");
		std::string text = ARX::file2String(path);
		ASSERT_NE(std::string::npos, text.find("\nMODEL_GEOMETRY ")) << text;
		c.edit(text);
		// The edited text overwrites the file the reader will read.
		std::ofstream(path, std::ios::trunc) << text;

		ThreeElements reader(E | M);
		ZorivanCvodeSolver& r = reader.s;
		r.m_outputDir = writer.dir.path();
		r.m_disc.xSteps.m_data = {0.1, 0.2, 0.3};
		r.m_projectFile = w.m_projectFile;
		embed(r);
		// The reader's change comes before setRestartModel, so its model lines carry the change.
		c.change(r);
		r.setRestartModel();
		// Restored only now, so a clock set to another day acts on the reader's model alone.
		MM::MaterialIdentification::m_currentDate = clock;
		if (c.failure == nullptr) {
			r.setRestartFields(r.m_yStates.data());
			EXPECT_EQ(r.m_t, 3600);
			continue;
		}
		const ARX::Exception ex = testing_support::thrown([&] { r.setRestartFields(r.m_yStates.data()); });
		EXPECT_NE(std::string(ex.what()).find(c.failure), std::string::npos) << ex.what();
		EXPECT_EQ(r.m_t, 0);
	}
}

// What the writer writes the reader reads and restores: the kept state of a
// run with every keyword line (heat pipes, result files, two time-mean
// states of one file, and ice or air flow, which no run has together) is
// written, read back and compared with the kept one line by line, for every
// line of the table; then a second solver restores it and keeps it again.
// A line only one side knows fails: the reader refuses a keyword it does not
// know, and a line the table carries must appear and read back equal.
TEST(RestartFields, EveryKeywordLineReadsBackAsItWasKept) {
	// Bits 4 and 8 add the freeze-thaw and the air-flow lines; each model runs on its own.
	const unsigned long ICE = 4, AIR = 8;
	for (const unsigned long balanceEquations : {E | M | ICE, E | M | AIR}) {
		SCOPED_TRACE(balanceEquations);
		// Writer and reader get the same two sides, pressure update interval and two heat-pipe
		// conditions, so their keyword lines match.
		auto setUp = [](ZorivanCvodeSolver& s) {
			s.m_nSides = 2;
			s.resizeFields();
			s.m_init.m_pressureUpdateInterval = ARX::Parameter("PRESSURE_UPDATE_INTERVAL", 1800, "s");
			for (const char* name : {"Pipe in wall", "Pipe in floor"}) {
				ZORIVAN::ZorBoundaryCond pipe;
				pipe.m_type = ZORIVAN::ZorBoundaryCond::HEATCOND;
				pipe.m_kind = ZORIVAN::ZorBoundaryCond::HEATPIPE;
				pipe.m_name = name;
				s.m_boundaryConditions.push_back(pipe);
			}
		};
		ThreeElements writer(balanceEquations);
		ZorivanCvodeSolver& w = writer.s;
		setUp(w);
		const double t = 25200; // 7 h
		w.m_energyDensity = {4.1e8, 4.2e8, 4.3e8};
		w.m_moistureDensity = {10.25, 20.5, 30.75};
		double v = 0.1;
		for (auto* integrals : {&w.m_heatFluxIntegrals, &w.m_moistureFluxIntegrals, &w.m_vocFluxIntegrals,
		                        &w.m_rainFluxIntegrals})
			for (auto& side : *integrals)
				for (double& x : side)
					x = (v *= -1.3);
		// One pipe has its upper flag set and the other its lower one, so both flags appear with
		// differing values.
		w.m_boundaryConditions[1].m_hpUpperOff = true;
		w.m_boundaryConditions[0].m_hpLowerOff = true;
		if (balanceEquations & ICE) {
			w.m_freezeThaw[0].cycles = 12;
			w.m_freezeThaw[1].frozen = true;
			w.m_freezeThaw[2].iceVolumeRatio = 0.21337;
			ZORIVAN::FreezeThaw::m_tLastUpdate = 2050;
		}
		else {
			w.m_nextAirModelUpdate = t + 600;
			w.m_nextExternalModelUpdate = -1;
			w.m_pGas = {101325.5, 101320.25, 101300.125};
			w.m_sideAirFlux = {1.5e-6, -2.25e-7};
		}
		// Takes the state at t; the time means and result files are then set by hand on the kept
		// copy.
		w.keepRestartState(t);
		// what a run keeps of its result files: a time mean whose last row
		// lies off its grid at the end has two states
		ZorivanCvodeSolver::RestartState& kept = w.m_restartState;
		// Two time-mean states share one file name, one at 21600 s and one at t; the second result
		// file starts at 3600 s.
		kept.timeMeans.resize(2);
		kept.timeMeans[0].name = kept.timeMeans[1].name = "sun mean 7 h.out";
		kept.timeMeans[0].history.m_lastOutputTime = 21600;
		kept.timeMeans[0].history.m_values = {123.456789012345, -7e-9};
		kept.timeMeans[1].history.m_lastOutputTime = t;
		kept.timeMeans[1].history.m_values = {130.5, 1.0 / 3};
		kept.resultFiles.resize(2);
		kept.resultFiles[0].name = "temperature profile.out";
		kept.resultFiles[0].numbers = {0, 1, 2};
		kept.resultFiles[1].name = "sun mean 7 h.out";
		kept.resultFiles[1].from = 3600;
		kept.resultFiles[1].numbers = {1};
		// restartText builds the file text from the kept state; readRestartText parses a text into
		// a RestartState.
		const std::string text = w.restartText();

		ZorivanCvodeSolver::RestartState read;
		w.readRestartText(text, writer.dir.path("restart.txt"), read);
		std::size_t carried = 0;
		for (const ZorivanCvodeSolver::RestartLine& line : ZorivanCvodeSolver::restartLines()) {
			SCOPED_TRACE(line.keyword);
			// A keyword counts as written when it begins a line and a blank follows it.
			const bool written = text.find(std::string("\n") + line.keyword + ' ') != std::string::npos;
			// A line is written exactly when it has a writer and this model carries it.
			EXPECT_EQ(line.write != nullptr && line.carried(w), written) << text;
			if (!line.carried(w))
				continue;
			++carried;
			EXPECT_TRUE(read.holds(line.keyword));
			EXPECT_TRUE(line.same(kept, read)) << text;
		}
		// Eight carried lines with ice, seven with air flow.
		EXPECT_EQ(carried, balanceEquations & ICE ? 8u : 7u);
		EXPECT_EQ(read.t, t);
		for (unsigned int e = 0; e < 3; ++e) {
			// The tolerances are half of the last written decimal: 0.005 for two-decimal energies,
			// 5e-9 for eight-decimal moistures.
			EXPECT_NEAR(read.energy[e], kept.energy[e], 0.005);
			EXPECT_NEAR(read.moisture[e], kept.moisture[e], 5e-9);
		}
		EXPECT_EQ(read.fluxIntegrals, kept.fluxIntegrals);

		// restored into a solver of the same model and kept again: the same
		// lines, but for those the result files take over (checked with
		// whole runs)
		writer.dir.write("restart.txt", text);
		ThreeElements reader(balanceEquations);
		ZorivanCvodeSolver& r = reader.s;
		setUp(r);
		r.m_outputDir = writer.dir.path();
		r.setRestartFields(r.m_yStates.data());
		// Restores the lines in two phases, result files first and then those tied to the outputs,
		// before the state is kept again at t.
		r.restoreRestartLines(ZorivanCvodeSolver::RESTORE_RESULT_FILES);
		r.restoreRestartLines(ZorivanCvodeSolver::RESTORE_WITH_OUTPUTS);
		r.keepRestartState(t);
		for (const ZorivanCvodeSolver::RestartLine& line : ZorivanCvodeSolver::restartLines()) {
			SCOPED_TRACE(line.keyword);
			const std::string keyword = line.keyword;
			if (line.carried(w) && keyword != "TIME_MEAN" && keyword != "RESULT_FILE") {
				EXPECT_TRUE(line.same(kept, r.m_restartState));
			}
		}
		EXPECT_EQ(r.m_heatFluxIntegrals, w.m_heatFluxIntegrals);
		// No "holds no" warning, since the file carried every line the model reads.
		EXPECT_FALSE(reader.messages.contains("holds no", ARX::MSG_WARNING));

		// a line the reader does not know is refused
		const ARX::Exception ex = testing_support::thrown(
		    [&] { w.readRestartText(text + "SNOW_DEPTH 0.2\n", writer.dir.path("restart.txt"), read); });
		EXPECT_NE(std::string(ex.what()).find("begins with the unknown keyword 'SNOW_DEPTH'"), std::string::npos);
	}
}

// A restart file cut short (a full disk, a copy broken off) is refused as
// such, naming the file and the line it ends after, not taken for a file of
// an earlier version.
TEST(RestartFields, FileCutShortIsRefusedAsSuch) {
	ThreeElements writer(E | M);
	ZorivanCvodeSolver& w = writer.s;
	w.m_nSides = 2;
	w.resizeFields();
	w.m_energyDensity = {4.1e8, 4.2e8, 4.3e8};
	w.m_moistureDensity = {10.25, 20.5, 30.75};
	w.keepRestartState(3600);
	const std::string text = w.restartText();
	const std::size_t line5 = firstLines(text, 5).size();
	struct Row {
		const char* name;
		std::size_t size; ///< bytes kept
		std::string what;
	};
	const std::vector<Row> rows = {
	    {"inside its second line", 20, "cut short after line 1: its line 2 has no line end"},
	    {"inside the heat flux integrals", firstLines(text, 3).size() + 5,
	     "cut short after line 3: its line 4 has no line end"},
	    {"after two flux-integral lines", line5, "cut short after line 5: it holds only a part of the flux "
	                                             "integrals (lines 4 to 7)"},
	    {"before its last line end", text.size() - 1, "has no line end"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		ThreeElements reader(E | M);
		reader.s.m_nSides = 2;
		reader.s.resizeFields();
		reader.dir.write("restart.txt", text.substr(0, row.size));
		const ARX::Exception ex = testing_support::thrown([&] { reader.s.setRestartFields(reader.s.m_yStates.data()); });
		// A row whose text begins with "has" must follow "is cut short"; the others must follow
		// "is " directly.
		EXPECT_NE(std::string(ex.what()).find("Restart file '" + reader.dir.path("restart.txt") + "' is " +
		                                      (row.what.compare(0, 3, "has") == 0 ? "cut short" : row.what)),
		          std::string::npos)
		    << ex.what();
		EXPECT_NE(std::string(ex.what()).find(row.what), std::string::npos) << ex.what();
		// No warning about an earlier version is given, and the time stays 0.
		EXPECT_FALSE(reader.messages.contains("earlier version", ARX::MSG_WARNING));
		EXPECT_EQ(reader.s.m_t, 0);
	}
}

#include "solver/ZorivanCvodeSolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arx/FileUtils.h"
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

const double T_DEFAULT = 288.15;

/// A solver with three brick elements sized for the balance equations,
/// its result folder a temporary one.
struct ThreeElements {
	CaptureMessages messages;
	TempDir dir;
	ZorivanCvodeSolver s;

	explicit ThreeElements(unsigned long balanceEquations) {
		solver_test::buildRow(s, {solver_test::BRICK}, {0, 0, 0}, balanceEquations);
		s.m_defaultTemperature = ARX::Parameter("DEFAULT_TEMPERATURE", T_DEFAULT, "K");
		s.m_defaultRelHum = ARX::Parameter("DEFAULT_RELHUM", 60, "%");
		s.m_outputDir = dir.path();
	}
};

} // namespace

TEST(RestartFile, TimeAndDensitiesWithFixedDecimals) {
	ThreeElements row(E | M);
	ZorivanCvodeSolver& s = row.s;
	const TempDir& dir = row.dir;
	s.m_energyDensity = {1234567.891, 0.5, 3e7};
	s.m_moistureDensity = {1.2e-8, 150.5, 12345.123456789};
	s.writeRestartFile(3600);
	EXPECT_EQ(ARX::file2String(dir.path("restart.txt")),
	          "3600.000\n1234567.89 0.50 30000000.00 \n0.00000001 150.50000000 12345.12345679 \n");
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
	EXPECT_EQ(ARX::file2String(dir.path("restart.txt.backup")), first);
	EXPECT_EQ(ARX::file2String(dir.path("restart.txt")), "7200.000\n7.00 8.00 9.00 \n4.00000000 5.00000000 6.00000000 \n");
	// and once more: the old backup gives way
	s.writeRestartFile(10800);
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
	EXPECT_EQ(ARX::file2String(dir.path("restart.txt")),
	          "60.000\n1.00 2.00 3.00 \n0.00000000 0.00000000 0.00000000 \n0.00000100 0.00000200 0.00000300 \n"
	          "0.25000000 0.50000000 0.75000000 \n");
}

TEST(RestartFile, BackupThatIsNoFileSurvivesAndIsReported) {
	ThreeElements row(E | M);
	ZorivanCvodeSolver& s = row.s;
	const TempDir& dir = row.dir;
	ASSERT_TRUE(ARX::Path::makePath(dir / "restart.txt.backup"));
	dir.write("restart.txt.backup/keep.txt", "precious");
	s.writeRestartFile(3600); // nothing to back up yet
	const std::string first = ARX::file2String(dir.path("restart.txt"));
	const ARX::Exception ex = testing_support::thrown([&] { s.writeRestartFile(7200); });
	EXPECT_NE(std::string(ex.what()).find(dir.path("restart.txt.backup")), std::string::npos) << ex.what();
	EXPECT_EQ(ARX::file2String(dir.path("restart.txt.backup/keep.txt")), "precious");
	EXPECT_EQ(ARX::file2String(dir.path("restart.txt")), first);
	EXPECT_FALSE((dir / "restart.txt.tmp").exists());
}

TEST(RestartFile, MissingOutputFolderIsReported) {
	ThreeElements row(E | M);
	ZorivanCvodeSolver& s = row.s;
	const TempDir& dir = row.dir;
	s.m_outputDir = dir / "gone";
	const ARX::Exception ex = testing_support::thrown([&] { s.writeRestartFile(3600); });
	EXPECT_EQ(std::string(ex.what()), "Cannot write restart file '" + dir.path("gone/restart.txt") + "'!");
	EXPECT_EQ(ex.location(), "[ZorivanCvodeSolver::writeRestartFile]");
}

TEST(RestartFields, FailuresNameTheirCause) {
	const std::string LOC = "[ZorivanCvodeSolver::setRestartFields]";
	struct Case {
		const char* name;
		const char* content; // null: no file
		unsigned long balanceEquations;
		std::string message;
	};
	const std::vector<Case> cases = {
	    {"no file", nullptr, E | M, "Restart file missing!"},
	    {"empty file", "", E | M, "Restart file missing!"},
	    {"no time", "an hour\n1 2 3\n4 5 6\n", E | M, "Error reading time point from restart file!"},
	    {"short second line", "3600.000\n1 2 \n4 5 6\n", E | M, "Error reading restart file!"},
	    {"no third line", "3600.000\n1 2 3\n", E | M, "Error reading restart file!"},
	    {"bad third line", "3600.000\n1 2 3\n4 x 6\n", E | M, "Error reading restart file!"},
	    {"pollutant run", "60.000\n1 2 3\n0 0 0\n1e-6 1e-6 1e-6\n0.2 0.2 0.2\n", E | P,
	     "Restart not implemented for this BE combination!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ThreeElements row(c.balanceEquations);
		ZorivanCvodeSolver& s = row.s;
		const TempDir& dir = row.dir;
		if (c.content != nullptr)
			dir.write("restart.txt", c.content);
		const ARX::Exception ex = testing_support::thrown([&] { s.setRestartFields(s.m_yStates.data()); });
		EXPECT_EQ(std::string(ex.what()), LOC + "  " + c.message);
		EXPECT_EQ(ex.location(), LOC);
	}
}

TEST(RestartFields, StateOfEachCombination) {
	// Further numbers on a line are ignored.
	const char* const content = "7200.000\n1.5e8 2.5e8 3.5e8 9 \n10.5 20.5 30.5 99 \n";
	struct Case {
		unsigned long balanceEquations;
		std::vector<double> y;
		std::vector<double> energyDensity;
		std::vector<double> moistureDensity;
	};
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
	w.writeRestartFile(86400.0004);

	ThreeElements reader(E | M);
	ZorivanCvodeSolver& r = reader.s;
	r.m_outputDir = writer.dir.path();
	r.setRestartFields(r.m_yStates.data());
	EXPECT_EQ(r.m_t, 86400);
	EXPECT_EQ(r.m_yStates, (std::vector<double>{523456789.13, 1.12345679, 1e8, 0.5, 2.25e8, 250.12345678}));
}

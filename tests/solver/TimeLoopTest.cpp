#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/Unit.h"
#include "model/basics/FreezeThaw.h"
#include "solver/IntegratorInterface.h"
#include "tests/solver/FluxTestModel.h"
#include "tests/solver/ProjectModel.h"
#include "tests/solver/SolverTestModel.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using testing_support::CaptureMessages;
using testing_support::TempDir;
using testing_support::thrown;
using ZORIVAN::ZorOutputFormat;
using ZORIVAN_SOLVER_LIB::IntegratorInterface;
using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;

namespace {

/// A stand-in for the integrator that plays a script of return codes. A
/// successful step advances the time by a fixed step (never past the stop
/// time) and sets the state to a straight line in time; a failed step leaves
/// time and state alone. It records what the loop asked of it. Integrals, when
/// it carries them, take the solver's flux integrands at the end of each step
/// times the step (the BDF rule of first order) and are interpolated linearly.
class ScriptedIntegrator : public IntegratorInterface {
public:
	ScriptedIntegrator(double* y, double t0, double step) : m_y(y), m_t(t0), m_h(step) {}

	/// Carries the side-flow integrals of the solver from the values q0.
	void carryIntegrals(ZorivanCvodeSolver* solver, const std::vector<double>& q0) {
		m_solver = solver;
		m_q = m_qBefore = q0;
	}

	int step(double tOut, double& t) override {
		int flag = SUCCESS;
		if (!script.empty()) {
			flag = script.front();
			script.pop_front();
		}
		if (flag == THROW)
			throw std::runtime_error("climate data end before the step");
		if (flag == OUT_OF_MEMORY)
			throw std::bad_alloc(); // as the integrator does for its factorisation
		if (flag >= 0) {
			const double t0 = m_t;
			m_t = std::min(std::min(m_t + m_h, tOut), m_tStop);
			m_lastStep = m_t - t0;
			if (m_t == m_tStop)
				flag = TSTOP_RETURN;
			++m_steps;
			if (moveState)
				m_y[0] = state(m_t);
			if (m_solver != nullptr) {
				std::vector<double> qdot(m_q.size());
				if (m_solver->calculateFluxIntegrands(m_t, m_y, qdot.data()) != 0)
					return QRHSFUNC_FAIL;
				m_qBefore = m_q;
				for (std::size_t i = 0; i < m_q.size(); ++i)
					m_q[i] += m_lastStep * qdot[i];
			}
		}
		t = m_t;
		return flag;
	}
	int integrals(double t, double* q) override {
		if (m_solver == nullptr)
			return NO_QUAD;
		if (t < m_t - m_lastStep - 1e-9 || t > m_t + 1e-9)
			return BAD_T;
		const double w = m_lastStep > 0 ? (t - (m_t - m_lastStep)) / m_lastStep : 1;
		for (std::size_t i = 0; i < m_q.size(); ++i)
			q[i] = m_qBefore[i] + w * (m_q[i] - m_qBefore[i]);
		return SUCCESS;
	}
	int interpolate(double t, double* y) override {
		interpolations.push_back(t);
		// only within the last step, as the integrator: after a
		// re-initialisation that is the current time alone
		if (t < m_t - m_lastStep - 1e-9 || t > m_t + 1e-9)
			return BAD_T;
		y[0] = state(t);
		return SUCCESS;
	}
	void errorWeights(double* w) override { w[0] = 1; }
	void localErrors(double* e) override { e[0] = 0; }
	Statistics statistics() override {
		Statistics s;
		s.steps = m_steps;
		s.lastStep = m_lastStep;
		s.currentTime = m_t;
		return s;
	}
	int reinit(double t, const double*, const double* q, double relTol) override {
		if ((q != nullptr) != (m_solver != nullptr))
			return ILL_INPUT;
		if (q != nullptr) {
			m_q.assign(q, q + m_q.size());
			m_qBefore = m_q;
		}
		reinits.push_back({t, relTol, m_steps});
		m_steps = 0;
		m_lastStep = 0; // as the integrator does: a fresh start has no last step
		return SUCCESS;
	}
	void setStopTime(double tStop) override { m_tStop = tStop; }

	/// Energy density of the heat-only element [J/m3]: warming by 1 K per 100 s.
	static double state(double t) { return 1.5e6 * (283.15 + t / 100); }

	/// A script entry that makes step() throw, as a failing right-hand side does.
	static constexpr int THROW = -1000;
	/// A script entry whose step finds no memory.
	static constexpr int OUT_OF_MEMORY = -1001;

	struct Reinit {
		double t;
		double relTol;
		long stepsBefore;
	};
	std::deque<int> script;
	/// Steps set the state to state(t); when false they leave it alone.
	bool moveState = true;
	std::vector<double> interpolations;
	std::vector<Reinit> reinits;

private:
	double* m_y;
	double m_t;
	double m_h;
	double m_lastStep = m_h;
	double m_tStop = 1e30;
	long m_steps = 0;
	ZorivanCvodeSolver* m_solver = nullptr;
	std::vector<double> m_q;
	std::vector<double> m_qBefore;
};

/// One heat-only element of brick, ready to run on the scripted integrator
/// with one result file of its temperature written every `outputStep` s.
class LoopModel {
public:
	LoopModel(double duration, double step, double outputStep) {
		solver_test::buildRow(s, {solver_test::BRICK}, {0}, 1);
		s.m_rhoCeDry[0] = 1.5e6;
		s.m_outputDir = dir.path(); // restart files stay in the test's own folder
		s.m_init.m_duration.set("DURATION", duration, ARX::Unit("s"));
		s.m_init.m_solverSettings.m_useAutoRecover = true;
		s.m_tEnd = duration;
		s.m_relTol = 1e-5;
		s.m_yStates[0] = ScriptedIntegrator::state(0);

		s.m_outputGrids.resize(1);
		ZORIVAN::ZorOutputGrid& grid = s.m_outputGrids[0];
		grid.m_name = "grid";
		grid.m_intervalDurations = {ARX::Parameter("DURATION", 0, "s")};
		grid.m_intervalStepSizes = {ARX::Parameter("STEPSIZE", outputStep, "s")};
		grid.prepareCalculation(duration);
		s.m_gridNextOutputTimes = {grid.nextOutputTime(-1)};
		s.m_gridDue = {false};

		s.m_outputFormats.emplace_back("T", ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
		                               ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE);
		s.m_outputFormats[0].m_timeUnit = ARX::Unit("s");
		s.m_outputFormats[0].m_valueUnit = ARX::Unit("K");
		s.m_outputFiles.resize(1);
		ZORIVAN::ZorOutputFile& file = s.m_outputFiles[0];
		file.m_filePath = dir / "T.out";
		file.m_format = &s.m_outputFormats[0];
		file.m_grid = &grid;
		file.m_elements = {&s.m_elements[0]};
		std::ofstream* out = new std::ofstream(file.m_filePath.str());
		out->precision(12);
		s.m_outputStreams.add(out);
		s.m_outputHistory.resize(1);

		integrator = new ScriptedIntegrator(s.m_yStates.data(), 0, step);
		s.m_cvodeMem.reset(integrator);
		s.m_initialized = true;
	}

	/// The result file's lines as (time, temperature).
	std::vector<std::pair<double, double>> lines() {
		s.m_outputStreams.front()->flush();
		std::ifstream in(s.m_outputFiles[0].m_filePath.str());
		std::vector<std::pair<double, double>> result;
		double t, T;
		while (in >> t >> T)
			result.emplace_back(t, T);
		return result;
	}

	TempDir dir;
	ZorivanCvodeSolver s;
	ScriptedIntegrator* integrator;
};

const std::string HINT = "Maybe the tolerances are set too low or the minimum time step limit is too large?";

} // namespace

TEST(TimeLoop, AStepAcrossSeveralOutputTimesWritesEachInOrder) {
	LoopModel m(100, 35, 10);
	m.s.run();
	const auto lines = m.lines();
	ASSERT_EQ(lines.size(), 11u);
	for (std::size_t i = 0; i < lines.size(); ++i) {
		SCOPED_TRACE(i);
		// the interpolated state at each output time, not the state at the step's end
		EXPECT_DOUBLE_EQ(lines[i].first, 10.0 * i);
		EXPECT_NEAR(lines[i].second, 283.15 + lines[i].first / 100, 1e-9);
	}
	// one interpolation per output time; the last step ends at the end time
	EXPECT_EQ(m.integrator->interpolations, (std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
	EXPECT_EQ(m.s.m_t, 100);
}

TEST(TimeLoop, TheLastLineIsAtTheEndTime) {
	// an end time that is no multiple of the output step
	LoopModel m(95, 40, 30);
	m.s.run();
	const auto lines = m.lines();
	ASSERT_EQ(lines.size(), 5u);
	EXPECT_EQ(lines.back().first, 95);
	EXPECT_EQ(lines[3].first, 90);
}

TEST(TimeLoop, EachConvergenceFailureRaisesTheRelativeToleranceUntilItExceedsOnePercent) {
	LoopModel m(100, 10, 10);
	m.integrator->script.assign(1000, IntegratorInterface::CONV_FAILURE);
	CaptureMessages messages;
	const ARX::Exception ex = thrown([&] { m.s.run(); });
	EXPECT_STREQ(ex.what(), "Simulation stopped!");
	EXPECT_EQ(ex.location(), "[ZorivanCvodeSolver::run]  ");

	// 72 raises, 1e-5 * 1.1^72 = 9.6e-3; the 73rd would exceed 1e-2
	const auto& reinits = m.integrator->reinits;
	ASSERT_EQ(reinits.size(), 72u);
	EXPECT_NEAR(reinits[0].relTol, 1.1e-5, 1e-18);
	EXPECT_NEAR(reinits[1].relTol, 1.21e-5, 1e-18);
	EXPECT_NEAR(reinits.back().relTol, 1e-5 * std::pow(1.1, 72), 1e-15);
	EXPECT_EQ(m.s.m_relTolLevel, 73);
	const auto warnings = messages.texts(ARX::MSG_WARNING);
	ASSERT_EQ(warnings.size(), 72u);
	EXPECT_EQ(warnings[0],
	          "Adjusting relative tolerance to 1.1e-05 (level 1) and attempting re-initialization of "
	          "solver!\n");
	EXPECT_EQ(messages.texts(ARX::MSG_ERROR),
	          (std::vector<std::string>{"Giving up after relative tolerance reached 1.0e-2! " + HINT,
	                                    "Simulation aborted before reaching next output time : 10 s",
	                                    "Solver aborted!"}));
	// the start was written, nothing after it
	EXPECT_EQ(m.lines().size(), 1u);
}

TEST(TimeLoop, TwentyOneSuccessfulStepsBringTheToleranceBack) {
	LoopModel m(30, 1, 100);
	m.integrator->script = {IntegratorInterface::ERR_FAILURE};
	CaptureMessages messages;
	m.s.run();
	const auto& reinits = m.integrator->reinits;
	ASSERT_EQ(reinits.size(), 2u);
	EXPECT_NEAR(reinits[0].relTol, 1.1e-5, 1e-18);
	EXPECT_EQ(reinits[0].t, 0);
	// lowered after the 21st step since the raise, and only once
	EXPECT_NEAR(reinits[1].relTol, 1e-5, 1e-18);
	EXPECT_EQ(reinits[1].stepsBefore, 21);
	EXPECT_EQ(reinits[1].t, 21);
	EXPECT_EQ(m.s.m_relTolLevel, 0);
	const auto warnings = messages.texts(ARX::MSG_WARNING);
	ASSERT_EQ(warnings.size(), 2u);
	EXPECT_NE(warnings[1].find("21 steps"), std::string::npos) << warnings[1];
	EXPECT_NE(warnings[1].find("(level 0)"), std::string::npos) << warnings[1];
}

TEST(TimeLoop, LoweringTheToleranceOnAStepAcrossAnOutputTimeStillWritesIt) {
	// Raised at the start, lowered after the 21st step, which ends at 21 s
	// and passes the output time 20.5 s.
	LoopModel m(30, 1, 4.1);
	m.integrator->script = {IntegratorInterface::ERR_FAILURE};
	CaptureMessages messages;
	m.s.run();
	ASSERT_EQ(m.integrator->reinits.size(), 2u);
	EXPECT_EQ(m.integrator->reinits[1].t, 21);
	const auto lines = m.lines();
	ASSERT_EQ(lines.size(), 9u);
	EXPECT_NEAR(lines[5].first, 20.5, 1e-9);
	EXPECT_NEAR(lines[5].second, 283.15 + 20.5 / 100, 1e-9);
	EXPECT_EQ(lines.back().first, 30);
}

TEST(TimeLoop, FailuresThatEndTheRunAtOnce) {
	struct Row {
		int flag;
		bool autoRecover;
		std::string error;
	};
	const std::vector<Row> rows = {
	    {IntegratorInterface::CONV_FAILURE, false,
	     "Convergence error, giving up (auto-recover is disabled)! " + HINT},
	    {IntegratorInterface::ILL_INPUT, true, "CVODE Error: Wrong input..."},
	    {IntegratorInterface::RHSFUNC_FAIL, true,
	     "Evaluation of the balance equations failed (CV_RHSFUNC_FAIL)!"},
	    {IntegratorInterface::FIRST_RHSFUNC_ERR, true,
	     "Evaluation of the balance equations failed (CV_FIRST_RHSFUNC_ERR)!"},
	    {IntegratorInterface::UNREC_RHSFUNC_ERR, true,
	     "Evaluation of the balance equations failed (CV_UNREC_RHSFUNC_ERR)!"},
	    {ScriptedIntegrator::THROW, true, "climate data end before the step"},
	    // neither a retry at looser tolerances nor a bare "std::bad_alloc"
	    {ScriptedIntegrator::OUT_OF_MEMORY, true, ARX::OUT_OF_MEMORY_TEXT},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.error);
		LoopModel m(100, 10, 10);
		m.s.m_init.m_solverSettings.m_useAutoRecover = row.autoRecover;
		m.integrator->script = {IntegratorInterface::SUCCESS, row.flag};
		CaptureMessages messages;
		const ARX::Exception ex = thrown([&] { m.s.run(); });
		EXPECT_STREQ(ex.what(), "Simulation stopped!");
		EXPECT_TRUE(m.integrator->reinits.empty());
		EXPECT_TRUE(messages.texts(ARX::MSG_WARNING).empty());
		EXPECT_EQ(
		    messages.texts(ARX::MSG_ERROR),
		    (std::vector<std::string>{row.error, "Simulation aborted before reaching next output time : 20 s",
		                              "Solver aborted!"}));
		EXPECT_EQ(m.lines().size(), 2u);
	}
}

TEST(TimeLoop, RunRefusesAnUninitialisedSolver) {
	ZorivanCvodeSolver s;
	ARX::Exception ex = thrown([&] { s.run(); });
	EXPECT_STREQ(ex.what(), "Solver not initialized!");
	EXPECT_EQ(ex.location(), "[ZorivanCvodeSolver::run]  ");
	ex = thrown([&] { s.runStep(-1, false); });
	EXPECT_EQ(ex.location(), "[ZorivanCvodeSolver::runStep]");
}

TEST(TimeLoop, NextOutputTimeOverAllGrids) {
	LoopModel m(100, 10, 30);
	ZorivanCvodeSolver& s = m.s;
	s.m_outputGrids.resize(2);
	ZORIVAN::ZorOutputGrid& g = s.m_outputGrids[1];
	// outputs every 20 s up to 40 s, then none
	g.m_intervalDurations = {ARX::Parameter("DURATION", 40, "s")};
	g.m_intervalStepSizes = {ARX::Parameter("STEPSIZE", 20, "s")};
	g.prepareCalculation(100);
	s.setNextOutputTime(0, 100);
	EXPECT_EQ(s.m_nextOutputTime, 20);
	s.setNextOutputTime(20, 100);
	EXPECT_EQ(s.m_gridNextOutputTimes, (std::vector<double>{30, 40}));
	EXPECT_EQ(s.m_nextOutputTime, 30);
	// the second grid is done: it no longer holds anything back
	s.setNextOutputTime(60, 100);
	EXPECT_EQ(s.m_gridNextOutputTimes, (std::vector<double>{90, 40}));
	EXPECT_EQ(s.m_nextOutputTime, 90);
	s.setNextOutputTime(90, 100);
	EXPECT_EQ(s.m_nextOutputTime, 100);
}

TEST(TimeLoop, TheIntegratorCarriesTheFlowIntegralsThatTheOutputsWrite) {
	flux_test::GridModel g({0.1, 0.1}, {1}, ZorivanCvodeSolver::ID_HM,
	                       &solver_test::material(solver_test::BRICK));
	ZorivanCvodeSolver& s = g.s;
	// sides: 0 left face, 1 inner, 2 right face, then the horizontal ones
	struct File {
		ZorOutputFormat::flux_t quantity;
		ZorOutputFormat::time_type_t timeType;
		std::vector<unsigned int> sides;
	};
	const std::vector<File> files = {
	    {ZorOutputFormat::MOISTFLUX, ZorOutputFormat::TIME_INTEGRAL, {1, 2}},
	    {ZorOutputFormat::WATFLUX, ZorOutputFormat::TIME_MEAN, {2}},
	    {ZorOutputFormat::MOISTFLUX, ZorOutputFormat::TIME_MEAN, {1}},     // no mean of it is written
	    {ZorOutputFormat::HEATFLUX, ZorOutputFormat::TIME_NONE, {0}},      // instantaneous
	    {ZorOutputFormat::VOCFLUX, ZorOutputFormat::TIME_INTEGRAL, {0}},   // not of these balances
	    {ZorOutputFormat::MOISTFLUX, ZorOutputFormat::TIME_INTEGRAL, {2}}, // carried once
	};
	s.m_outputFormats.reserve(files.size());
	for (const File& f : files) {
		s.m_outputFormats.emplace_back("f", ZorOutputFormat::FLUX, f.quantity, ZorOutputFormat::SPACE_SINGLE,
		                               f.timeType);
		s.m_outputFiles.emplace_back();
		s.m_outputFiles.back().m_format = &s.m_outputFormats.back();
		for (unsigned int k : f.sides)
			s.m_outputFiles.back().m_sides.push_back(&s.m_sides[k]);
	}
	s.selectIntegratedFluxes();
	ASSERT_EQ(s.fluxIntegralCount(), 3u);

	// the integrands are those flows of the state, in the packed order
	std::vector<double> y(4);
	solver_test::setStateHM(s, y, 0, 283.15, 0.02);
	solver_test::setStateHM(s, y, 1, 293.15, 0.05);
	std::vector<double> qdot(3, 0.0);
	ASSERT_EQ(s.calculateFluxIntegrands(0, y.data(), qdot.data()), 0);
	EXPECT_NE(s.m_moistureFluxes[1][0], 0);
	EXPECT_EQ(qdot, (std::vector<double>{s.m_moistureFluxes[1][0], s.m_moistureFluxes[2][0],
	                                     s.m_moistureFluxes[2][3]}));
	// The integrand evaluates the carried sides alone; a full evaluation of
	// the state gives the same flows to the last digit, also after a change
	// of the state.
	EXPECT_EQ(s.m_integratedSides, (std::vector<unsigned int>{1, 2}));
	solver_test::setStateHM(s, y, 1, 288.15, 0.08);
	ASSERT_EQ(s.calculateFluxIntegrands(3600, y.data(), qdot.data()), 0);
	ASSERT_EQ(s.updateVariables(y.data(), 3600), 0);
	EXPECT_EQ(qdot, (std::vector<double>{s.m_moistureFluxes[1][0], s.m_moistureFluxes[2][0],
	                                     s.m_moistureFluxes[2][3]}));

	// packing and unpacking are each other's inverse, and touch nothing else
	s.m_moistureFluxIntegrals[1][0] = 1;
	s.m_moistureFluxIntegrals[2][0] = 2;
	s.m_moistureFluxIntegrals[2][3] = 3;
	std::vector<double> q(3);
	s.packFluxIntegrals(q.data());
	EXPECT_EQ(q, (std::vector<double>{1, 2, 3}));
	const std::vector<double> values = {4, 5, 6};
	s.unpackFluxIntegrals(values.data());
	EXPECT_EQ(s.m_moistureFluxIntegrals[1][0], 4);
	EXPECT_EQ(s.m_moistureFluxIntegrals[2][0], 5);
	EXPECT_EQ(s.m_moistureFluxIntegrals[2][3], 6);
	EXPECT_EQ(s.m_moistureFluxIntegrals[1][3], 0);
}

TEST(TimeLoop, FreezeThawUpdatesCatchUpTenSecondsPerStep) {
	LoopModel m(100, 35, 100);
	ZorivanCvodeSolver& s = m.s;
	s.m_init.m_balanceEquationSet.set(ZORIVAN::ZorInit::BE_ICE);
	s.m_freezeThawLimit = ARX::Parameter("FREEZE_BEGIN", 0.1, "---");
	ZORIVAN::FreezeThaw::m_tLastUpdate = 0;
	s.m_t = 35;
	std::vector<double> updates;
	for (int k = 0; k < 4; ++k) {
		s.integrateVariables();
		updates.push_back(ZORIVAN::FreezeThaw::m_tLastUpdate);
	}
	EXPECT_EQ(updates, (std::vector<double>{10, 20, 30, 30}));
}

TEST(TimeLoop, TheStepThatLowersTheToleranceStillCountsInTheFluxIntegrals) {
	// A grid of two materials at different temperatures and moisture
	// contents, without boundary flows. The stand-in keeps the state, so
	// every step integrates the same flows F and each side's integral at the
	// end must be F times the duration, also across the re-initialisations
	// of a raised and lowered tolerance.
	CaptureMessages messages;
	solver_test::ProjectModel m("two_materials_grid.prj");
	ZorivanCvodeSolver& s = m.s;
	for (ZORIVAN::ZorSide& side : s.m_sides)
		side.boundaryConds.clear();
	s.m_outputFiles.clear();
	s.m_outputGrids.clear();
	std::vector<double> y = m.initialState();
	for (unsigned int e = 0; e < s.m_nElements; ++e)
		solver_test::setStateHM(s, y, e, 278.15 + 4 * s.m_elements[e].gridPos.x, 0.01 + 0.02 * (e % 3));
	s.m_yStates = y;
	s.m_yOutput = y;
	const double duration = 30;
	s.m_init.m_duration.set("DURATION", duration, ARX::Unit("s"));
	s.m_init.m_solverSettings.m_useAutoRecover = true;
	s.m_tEnd = duration;
	s.m_relTol = 1e-5;
	s.m_integrateFluxes = true;
	for (unsigned int i = 0; i < s.m_nSides; ++i) {
		s.carryFluxIntegral(s.m_heatFluxes, s.m_heatFluxIntegrals, i, 1);
		s.carryFluxIntegral(s.m_moistureFluxes, s.m_moistureFluxIntegrals, i, 0);
	}
	s.m_fluxIntegralValues.assign(s.fluxIntegralCount(), 0.0);
	ScriptedIntegrator* integrator = new ScriptedIntegrator(s.m_yStates.data(), 0, 1);
	integrator->script = {IntegratorInterface::ERR_FAILURE};
	integrator->moveState = false;
	integrator->carryIntegrals(&s, s.m_fluxIntegralValues);
	s.m_cvodeMem.reset(integrator);
	s.m_initialized = true;

	ASSERT_EQ(s.updateVariables(s.m_yStates.data(), 0), 0);
	const std::vector<std::vector<double>> heat = s.m_heatFluxes;
	const std::vector<std::vector<double>> moisture = s.m_moistureFluxes;

	s.run();
	// raised after the failure, lowered again after 21 steps
	ASSERT_EQ(integrator->reinits.size(), 2u);
	EXPECT_EQ(s.m_relTolLevel, 0);
	bool flows = false;
	for (unsigned int i = 0; i < s.m_nSides; ++i) {
		SCOPED_TRACE(i);
		flows = flows || heat[i][1] != 0;
		EXPECT_NEAR(s.m_heatFluxIntegrals[i][1], heat[i][1] * duration, 1e-12 * std::fabs(heat[i][1]) * duration);
		EXPECT_NEAR(s.m_moistureFluxIntegrals[i][0], moisture[i][0] * duration,
		            1e-12 * std::fabs(moisture[i][0]) * duration);
	}
	EXPECT_TRUE(flows);
}

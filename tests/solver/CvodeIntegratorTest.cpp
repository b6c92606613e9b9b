#include "solver/CvodeIntegrator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <SuiteSparse_config.h>

#include "arx/Exception.h"

#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using ZORIVAN_SOLVER_LIB::CvodeIntegrator;
using ZORIVAN_SOLVER_LIB::IntegratorInterface;
using testing_support::CaptureMessages;

namespace {

/// Independent decays y_i' = -k_i y_i; exact solution y_i(0) exp(-k_i t).
struct Decay {
	std::vector<double> k;
	int calls = 0;
	/// Throws on this call (0: never).
	int throwOnCall = 0;

	static int rhs(double, const double* y, double* ydot, void* data) {
		Decay* d = static_cast<Decay*>(data);
		if (++d->calls == d->throwOnCall)
			throw std::runtime_error("material function out of range");
		for (std::size_t i = 0; i < d->k.size(); ++i)
			ydot[i] = -d->k[i] * y[i];
		return 0;
	}
};

/// A decay chain y0' = -k y0, y1' = k y0 - k y1: y1 = k t exp(-k t) for
/// y0(0) = 1, y1(0) = 0. Its Jacobian has a lower half-bandwidth of 1.
int chain(double, const double* y, double* ydot, void* data) {
	const double k = *static_cast<double*>(data);
	ydot[0] = -k * y[0];
	ydot[1] = k * y[0] - k * y[1];
	return 0;
}

/// Diffusion on a grid of N x N cells with zero values outside:
/// y' = k (sum of the four neighbours - 4 y). Its slowest mode
/// sin(pi i/(N+1)) sin(pi j/(N+1)) decays exactly with
/// exp(-k (4 - 4 cos(pi/(N+1))) t).
struct GridDiffusion {
	static const unsigned int N = 4;
	double k = 3.0;

	static int rhs(double, const double* y, double* ydot, void* data) {
		const double k = static_cast<GridDiffusion*>(data)->k;
		auto at = [&](int i, int j) { return i < 0 || j < 0 || i >= int(N) || j >= int(N) ? 0.0 : y[j * N + i]; };
		for (int j = 0; j < int(N); ++j)
			for (int i = 0; i < int(N); ++i)
				ydot[j * N + i] = k * (at(i - 1, j) + at(i + 1, j) + at(i, j - 1) + at(i, j + 1) - 4 * at(i, j));
		return 0;
	}

	/// Neighbour pairs of the grid.
	static std::vector<std::pair<unsigned int, unsigned int>> couplings() {
		std::vector<std::pair<unsigned int, unsigned int>> c;
		for (unsigned int j = 0; j < N; ++j)
			for (unsigned int i = 0; i < N; ++i) {
				if (i + 1 < N)
					c.emplace_back(j * N + i, j * N + i + 1);
				if (j + 1 < N)
					c.emplace_back(j * N + i, (j + 1) * N + i);
			}
		return c;
	}
};

CvodeIntegrator::Settings settings() {
	CvodeIntegrator::Settings s;
	s.maxOrder = 5;
	s.maxSteps = 10000;
	s.initialStep = 1e-4;
	s.maxStep = 0.5;
	s.minStep = 1e-12;
	return s;
}

const double REL_TOL = 1e-8;
const double ABS_TOL = 1e-12;

} // namespace

TEST(CvodeIntegrator, DecayFollowsTheExponentialAndStopsAtTheStopTime) {
	CaptureMessages messages;
	Decay decay;
	decay.k = {0.5, 1.0, 3.0};
	std::vector<double> y = {1.0, 2.0, 0.5};
	const std::vector<double> y0 = y;
	std::vector<double> absTol(3, ABS_TOL);

	CvodeIntegrator integrator(3);
	ASSERT_EQ(integrator.init(&Decay::rhs, &decay, 0.0, y.data(), REL_TOL, absTol.data()),
	          IntegratorInterface::SUCCESS);
	ASSERT_EQ(integrator.attachBandSolver(0, 0), IntegratorInterface::SUCCESS);
	integrator.configure(settings());
	const double tEnd = 2.0;
	integrator.setStopTime(tEnd);

	// Dense output at t = 1 from the step that passes it.
	const double tOut = 1.0;
	bool interpolated = false;
	double t = 0;
	int steps = 0;
	std::vector<double> yBefore;
	while (t < tEnd) {
		const double tBefore = t;
		yBefore = y;
		const int flag = integrator.step(tEnd, t);
		ASSERT_GE(flag, 0) << CvodeIntegrator::flagName(flag);
		ASSERT_LE(t, tEnd);
		++steps;
		if (!interpolated && tBefore < tOut && t >= tOut) {
			std::vector<double> yOut(3);
			ASSERT_EQ(integrator.interpolate(tOut, yOut.data()), IntegratorInterface::SUCCESS);
			for (unsigned int i = 0; i < 3; ++i)
				EXPECT_NEAR(yOut[i], y0[i] * std::exp(-decay.k[i] * tOut), 1e-6 * y0[i]) << i;
			interpolated = true;
		}
	}
	EXPECT_TRUE(interpolated);
	// The last step ends exactly at the stop time.
	EXPECT_EQ(t, tEnd);
	for (unsigned int i = 0; i < 3; ++i)
		EXPECT_NEAR(y[i], y0[i] * std::exp(-decay.k[i] * tEnd), 1e-6 * y0[i]) << i;

	const IntegratorInterface::Statistics s = integrator.statistics();
	EXPECT_EQ(s.steps, steps);
	EXPECT_GE(s.rhsEvals, s.steps);
	EXPECT_GT(s.jacEvals, 0);
	EXPECT_GT(s.nonlinIters, 0);
	EXPECT_GE(s.currentOrder, 1);
	EXPECT_LE(s.currentOrder, 5);
	EXPECT_GT(s.lastStep, 0);
	EXPECT_LE(s.lastStep, 0.5);
	EXPECT_EQ(s.currentTime, tEnd);

	// Error weights of the last step are 1 / (relTol |y| + absTol) of the
	// state it started from.
	std::vector<double> w(3), e(3, -1.0);
	integrator.errorWeights(w.data());
	integrator.localErrors(e.data());
	for (unsigned int i = 0; i < 3; ++i) {
		EXPECT_NEAR(w[i], 1.0 / (REL_TOL * std::fabs(yBefore[i]) + ABS_TOL), 1e-9 * w[i]) << i;
		// the weighted local error of an accepted step passes the test
		EXPECT_LE(std::fabs(e[i]) * w[i], 1.0) << i;
	}
	EXPECT_TRUE(messages.texts(ARX::MSG_ERROR).empty()) << messages.joined(ARX::MSG_ERROR);
}

TEST(CvodeIntegrator, BandedChainMatchesItsClosedForm) {
	CaptureMessages messages;
	double k = 2.0;
	std::vector<double> y = {1.0, 0.0};
	std::vector<double> absTol(2, ABS_TOL);
	CvodeIntegrator integrator(2);
	ASSERT_EQ(integrator.init(chain, &k, 0.0, y.data(), REL_TOL, absTol.data()), IntegratorInterface::SUCCESS);
	ASSERT_EQ(integrator.attachBandSolver(0, 1), IntegratorInterface::SUCCESS);
	integrator.configure(settings());
	integrator.setStopTime(1.5);
	double t = 0;
	while (t < 1.5)
		ASSERT_GE(integrator.step(1.5, t), 0);
	EXPECT_NEAR(y[0], std::exp(-k * 1.5), 1e-7);
	EXPECT_NEAR(y[1], k * 1.5 * std::exp(-k * 1.5), 1e-7);
}

TEST(CvodeIntegrator, SparseSolverFollowsTheSlowestGridModeExactly) {
	CaptureMessages messages;
	GridDiffusion grid;
	const unsigned int N = GridDiffusion::N;
	const double pi = std::acos(-1.0);
	std::vector<double> y(N * N), y0(N * N);
	for (unsigned int j = 0; j < N; ++j)
		for (unsigned int i = 0; i < N; ++i)
			y[j * N + i] = y0[j * N + i] = std::sin(pi * (i + 1) / (N + 1)) * std::sin(pi * (j + 1) / (N + 1));
	std::vector<double> absTol(N * N, ABS_TOL);
	const ZORIVAN_SOLVER_LIB::JacobianPattern pattern(N * N, 1, GridDiffusion::couplings());

	CvodeIntegrator integrator(N * N);
	ASSERT_EQ(integrator.init(&GridDiffusion::rhs, &grid, 0.0, y.data(), REL_TOL, absTol.data()),
	          IntegratorInterface::SUCCESS);
	ASSERT_EQ(integrator.attachSparseSolver(pattern), IntegratorInterface::SUCCESS);
	EXPECT_TRUE(integrator.sparse());
	integrator.configure(settings());
	const double tEnd = 1.0;
	integrator.setStopTime(tEnd);
	double t = 0;
	while (t < tEnd)
		ASSERT_GE(integrator.step(tEnd, t), 0);
	const double decay = std::exp(-grid.k * (4 - 4 * std::cos(pi / (N + 1))) * tEnd);
	for (unsigned int i = 0; i < N * N; ++i)
		EXPECT_NEAR(y[i], y0[i] * decay, 1e-6 * y0[i]) << i;
	// Newton needed Jacobians, each of 6 right-hand sides (the colours).
	EXPECT_GT(integrator.statistics().jacEvals, 0);
	EXPECT_EQ(pattern.colours(), 6u);
	EXPECT_TRUE(messages.texts(ARX::MSG_ERROR).empty()) << messages.joined(ARX::MSG_ERROR);
}

TEST(CvodeIntegrator, SparseFactorisationOutOfMemoryIsAFailedAllocation) {
	// Every allocation of the sparse factorisation fails while this is in
	// force: the step ends with std::bad_alloc, not with the integrator's
	// "setup routine failed" and a retry at looser tolerances.
	struct NoMemoryForTheFactorisation {
		void* (*previous)(std::size_t) = SuiteSparse_config.malloc_func;
		NoMemoryForTheFactorisation() {
			SuiteSparse_config.malloc_func = [](std::size_t) -> void* { return nullptr; };
		}
		~NoMemoryForTheFactorisation() { SuiteSparse_config.malloc_func = previous; }
	};
	CaptureMessages messages;
	GridDiffusion grid;
	const unsigned int n = GridDiffusion::N * GridDiffusion::N;
	std::vector<double> y(n, 1.0), absTol(n, ABS_TOL);
	CvodeIntegrator integrator(n);
	ASSERT_EQ(integrator.init(&GridDiffusion::rhs, &grid, 0.0, y.data(), REL_TOL, absTol.data()),
	          IntegratorInterface::SUCCESS);
	ASSERT_EQ(
	    integrator.attachSparseSolver(ZORIVAN_SOLVER_LIB::JacobianPattern(n, 1, GridDiffusion::couplings())),
	    IntegratorInterface::SUCCESS);
	integrator.configure(settings());
	double t = 0;
	{
		NoMemoryForTheFactorisation noMemory;
		EXPECT_THROW(integrator.step(1.0, t), std::bad_alloc);
	}
	EXPECT_TRUE(messages.texts(ARX::MSG_ERROR).empty()) << messages.joined(ARX::MSG_ERROR);
	EXPECT_EQ(ARX::failure_text(std::bad_alloc()), ARX::OUT_OF_MEMORY_TEXT);
	EXPECT_NE(std::string(ARX::OUT_OF_MEMORY_TEXT).find("ran out of memory"), std::string::npos);
}

TEST(CvodeIntegrator, SparseSolverRefusesAPatternOfAnotherSize) {
	CaptureMessages messages;
	GridDiffusion grid;
	std::vector<double> y(16, 1.0), absTol(16, ABS_TOL);
	CvodeIntegrator integrator(16);
	ASSERT_EQ(integrator.init(&GridDiffusion::rhs, &grid, 0.0, y.data(), REL_TOL, absTol.data()),
	          IntegratorInterface::SUCCESS);
	EXPECT_EQ(integrator.attachSparseSolver(ZORIVAN_SOLVER_LIB::JacobianPattern(15, 1, {})),
	          IntegratorInterface::LS_ILL_INPUT);
	EXPECT_FALSE(integrator.sparse());
}

TEST(CvodeIntegrator, ReinitRestartsCountersKeepsStopTimeAndContinues) {
	CaptureMessages messages;
	Decay decay;
	decay.k = {1.0};
	std::vector<double> y = {1.0};
	std::vector<double> absTol(1, ABS_TOL);
	CvodeIntegrator integrator(1);
	ASSERT_EQ(integrator.init(&Decay::rhs, &decay, 0.0, y.data(), 1e-4, absTol.data()),
	          IntegratorInterface::SUCCESS);
	// A half-bandwidth beyond the system (one element of a 1D grid) works.
	ASSERT_EQ(integrator.attachBandSolver(1, 1), IntegratorInterface::SUCCESS);
	integrator.configure(settings());
	integrator.setStopTime(2.0);

	double t = 0;
	while (t < 0.5)
		ASSERT_GE(integrator.step(2.0, t), 0);
	ASSERT_GT(integrator.statistics().steps, 0);

	// Start afresh from the exact state at t with a tighter tolerance.
	const double tRe = t;
	y[0] = std::exp(-tRe);
	ASSERT_GT(integrator.statistics().lastStep, 0);
	ASSERT_EQ(integrator.reinit(tRe, y.data(), nullptr, REL_TOL), IntegratorInterface::SUCCESS);
	EXPECT_EQ(integrator.statistics().steps, 0);
	// a fresh start has no last step: whoever needs its size reads it before
	EXPECT_EQ(integrator.statistics().lastStep, 0);
	double yBefore = 0;
	while (t < 2.0) {
		yBefore = y[0];
		ASSERT_GE(integrator.step(10.0, t), 0);
		ASSERT_LE(t, 2.0);
	}
	EXPECT_EQ(t, 2.0);
	EXPECT_NEAR(y[0], std::exp(-2.0), 1e-7);
	// the new relative tolerance is in force
	std::vector<double> w(1);
	integrator.errorWeights(w.data());
	EXPECT_NEAR(w[0], 1.0 / (REL_TOL * yBefore + ABS_TOL), 1e-9 * w[0]);
	// Dense output is available within the last step only.
	std::vector<double> yOut(1);
	EXPECT_EQ(integrator.interpolate(0.1, yOut.data()), IntegratorInterface::BAD_T);
}

namespace {

/// Integrals of the decays' outflows: q_i' = k_i y_i, so that y_i + q_i
/// stays y_i(0) (all that leaves is counted).
int outflows(double, const double* y, double* qdot, void* data) {
	const Decay* d = static_cast<const Decay*>(data);
	for (std::size_t i = 0; i < d->k.size(); ++i)
		qdot[i] = d->k[i] * y[i];
	return 0;
}

} // namespace

TEST(CvodeIntegrator, CarriedIntegralsBalanceTheStateAndSurviveReinit) {
	CaptureMessages messages;
	Decay decay;
	decay.k = {0.5, 4.0};
	std::vector<double> y = {1.0, 2.0};
	const std::vector<double> y0 = y;
	// integrals may start from values of their own, as in a continued run
	const std::vector<double> q0 = {10.0, -3.0};
	std::vector<double> absTol(2, ABS_TOL);
	CvodeIntegrator integrator(2);
	ASSERT_EQ(integrator.init(&Decay::rhs, &decay, 0.0, y.data(), 1e-5, absTol.data()), IntegratorInterface::SUCCESS);
	ASSERT_EQ(integrator.attachBandSolver(0, 0), IntegratorInterface::SUCCESS);
	integrator.configure(settings());
	integrator.setStopTime(3.0);
	std::vector<double> q(2);
	EXPECT_EQ(integrator.integrals(0, q.data()), IntegratorInterface::NO_QUAD);
	ASSERT_EQ(integrator.initIntegrals(&outflows, 2, q0.data()), IntegratorInterface::SUCCESS);
	EXPECT_EQ(integrator.integralCount(), 2u);

	// The balance y + q = y(0) + q(0) holds at every step end and at every
	// time within a step, to far below the relative tolerance 1e-5 of either
	// alone: only the Newton iteration's remainder separates them.
	auto expectBalance = [&](const std::vector<double>& state, const std::vector<double>& integral) {
		for (std::size_t i = 0; i < 2; ++i)
			EXPECT_NEAR(state[i] + integral[i], y0[i] + q0[i], 1e-7 * (y0[i] + std::fabs(q0[i])));
	};
	double t = 0;
	bool reinitialised = false;
	std::vector<double> yIn(2), qIn(2);
	while (t < 3.0) {
		const double tBefore = t;
		ASSERT_GE(integrator.step(3.0, t), 0);
		ASSERT_EQ(integrator.integrals(t, q.data()), IntegratorInterface::SUCCESS);
		expectBalance(y, q);
		const double tMid = 0.5 * (tBefore + t);
		ASSERT_EQ(integrator.interpolate(tMid, yIn.data()), IntegratorInterface::SUCCESS);
		ASSERT_EQ(integrator.integrals(tMid, qIn.data()), IntegratorInterface::SUCCESS);
		expectBalance(yIn, qIn);
		if (!reinitialised && t > 1.0) {
			// a tolerance change: the integrals go on from their values at t
			ASSERT_EQ(integrator.reinit(t, y.data(), q.data(), 1e-6), IntegratorInterface::SUCCESS);
			reinitialised = true;
		}
	}
	EXPECT_TRUE(reinitialised);
	ASSERT_EQ(integrator.integrals(3.0, q.data()), IntegratorInterface::SUCCESS);
	for (std::size_t i = 0; i < 2; ++i)
		EXPECT_NEAR(q[i], q0[i] + y0[i] * (1 - std::exp(-decay.k[i] * 3.0)), 1e-4 * y0[i]);
	EXPECT_TRUE(messages.texts(ARX::MSG_ERROR).empty()) << messages.joined(ARX::MSG_ERROR);
	// only within the last step, as the state
	EXPECT_EQ(integrator.integrals(1.0, q.data()), IntegratorInterface::BAD_T);
	// carried integrals need their values on a restart
	EXPECT_EQ(integrator.reinit(t, y.data(), nullptr, 1e-6), IntegratorInterface::ILL_INPUT);
}

TEST(CvodeIntegrator, ReinitWithIntegralsThatAreNotCarriedIsRefused) {
	Decay decay;
	decay.k = {1.0};
	std::vector<double> y = {1.0};
	std::vector<double> absTol(1, ABS_TOL);
	CvodeIntegrator integrator(1);
	ASSERT_EQ(integrator.init(&Decay::rhs, &decay, 0.0, y.data(), 1e-4, absTol.data()), IntegratorInterface::SUCCESS);
	const double q = 0;
	EXPECT_EQ(integrator.reinit(0, y.data(), &q, 1e-4), IntegratorInterface::NO_QUAD);
	EXPECT_EQ(integrator.initIntegrals(&outflows, 0, &q), IntegratorInterface::ILL_INPUT);
}

TEST(CvodeIntegrator, ExceptionOfTheRightHandSideSurfacesFromStep) {
	for (int call : {1, 6}) {
		SCOPED_TRACE(call);
		CaptureMessages messages;
		Decay decay;
		decay.k = {1.0, 1.0};
		decay.throwOnCall = call;
		std::vector<double> y = {1.0, 1.0};
		std::vector<double> absTol(2, ABS_TOL);
		CvodeIntegrator integrator(2);
		ASSERT_EQ(integrator.init(&Decay::rhs, &decay, 0.0, y.data(), REL_TOL, absTol.data()),
		          IntegratorInterface::SUCCESS);
		ASSERT_EQ(integrator.attachBandSolver(0, 0), IntegratorInterface::SUCCESS);
		integrator.configure(settings());
		double t = 0;
		try {
			for (int i = 0; i < 100; ++i)
				integrator.step(1.0, t);
			ADD_FAILURE() << "no exception";
		}
		catch (std::runtime_error& ex) {
			EXPECT_EQ(std::string(ex.what()), "material function out of range");
		}
		// The integrator's own account of the failure is an error from "[CVODE]".
		const std::vector<testing_support::CapturedMessage> errors = messages.ofType(ARX::MSG_ERROR);
		ASSERT_FALSE(errors.empty());
		EXPECT_EQ(errors.back().location, "[CVODE]");
		EXPECT_EQ(errors.back().verbosityLevel, -1);
	}
}

TEST(CvodeIntegrator, RefusedSettingIsNamed) {
	struct Case {
		const char* name;
		void (*change)(CvodeIntegrator::Settings&);
	};
	const std::vector<Case> cases = {
	    {"MIN_DT", [](CvodeIntegrator::Settings& s) { s.minStep = 2 * s.maxStep; }},
	    {"MAX_DT", [](CvodeIntegrator::Settings& s) { s.maxStep = -1; }},
	    {"MAX_ORDER", [](CvodeIntegrator::Settings& s) { s.maxOrder = 0; }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		CaptureMessages messages;
		Decay decay;
		decay.k = {1.0};
		std::vector<double> y = {1.0};
		std::vector<double> absTol(1, ABS_TOL);
		CvodeIntegrator integrator(1);
		ASSERT_EQ(integrator.init(&Decay::rhs, &decay, 0.0, y.data(), REL_TOL, absTol.data()),
		          IntegratorInterface::SUCCESS);
		CvodeIntegrator::Settings s = settings();
		c.change(s);
		const ARX::Exception ex = testing_support::thrown([&] { integrator.configure(s); });
		EXPECT_NE(std::string(ex.what()).find(std::string("setting ") + c.name + " = "), std::string::npos)
		    << ex.what();
		EXPECT_EQ(ex.location(), "[CvodeIntegrator::configure]");
	}
}

TEST(CvodeIntegrator, BadInputIsReportedByCode) {
	CaptureMessages messages;
	Decay decay;
	decay.k = {1.0};
	std::vector<double> y = {1.0};
	std::vector<double> absTol(1, -1.0); // negative absolute tolerance
	CvodeIntegrator integrator(1);
	EXPECT_EQ(integrator.init(&Decay::rhs, &decay, 0.0, y.data(), REL_TOL, absTol.data()),
	          IntegratorInterface::ILL_INPUT);
	EXPECT_TRUE(messages.contains("abstol", ARX::MSG_ERROR)) << messages.joined(ARX::MSG_ERROR);
	EXPECT_EQ(integrator.attachBandSolver(-1, 0), IntegratorInterface::LS_ILL_INPUT);
}

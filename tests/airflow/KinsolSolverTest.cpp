/*
 * Checks that the solver finds the root of a small banded nonlinear system and how it fails. The
 * residual is a callback that fills `f` from `u`; `solve` starts from the values in `u`, writes
 * the root back on success and returns a value of at least zero. On failure, the test expects `u`
 * to keep its start values, whether the residual throws or no root exists.
 */
#include "airflow/KinsolSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/Thrown.h"

using AIRFLOW_LIB::KinsolSolver;
using testing_support::thrown;

// A tridiagonal cubic system u_i^3 + 2 u_i - u_{i-1} - u_{i+1} = b_i whose
// solution is u_i = i + 1.
TEST(KinsolSolver, SolvesABandedSystem) {
	const unsigned int n = 6;
	std::vector<double> exact(n), b(n);
	for (unsigned int i = 0; i < n; ++i)
		exact[i] = i + 1.0;
	auto F = [&](const double* u, double* f) {
		for (unsigned int i = 0; i < n; ++i) {
			const double left = i > 0 ? u[i - 1] : 0, right = i + 1 < n ? u[i + 1] : 0;
			f[i] = u[i] * u[i] * u[i] + 2 * u[i] - left - right;
		}
	};
	// Setting `b` to F(exact) makes F(u) - b vanish exactly at u_i = i + 1; for i = 0 this is 1 +
	// 2 - 0 - 2 = 1.
	F(exact.data(), b.data());
	KinsolSolver solver(n, 1, 1, [&](const double* u, double* f) {
		F(u, f);
		for (unsigned int i = 0; i < n; ++i)
			f[i] -= b[i];
	});
	std::vector<double> u(n, 1.0);
	EXPECT_GE(solver.solve(u), 0);
	for (unsigned int i = 0; i < n; ++i)
		EXPECT_NEAR(exact[i], u[i], 1e-8);
	EXPECT_GT(solver.iterations(), 0);
}

TEST(KinsolSolver, FailuresLeaveTheStartValues) {
	// The residual's own exception comes back unchanged.
	int calls = 0;
	KinsolSolver throwing(2, 1, 1, [&](const double* u, double* f) {
		// The third residual call throws, after two calls have already succeeded.
		if (++calls == 3)
			throw std::runtime_error("residual failed");
		f[0] = u[0] * u[0] - 4;
		f[1] = u[1] - 1;
	});
	std::vector<double> u = {1, 0};
	try {
		throwing.solve(u);
		ADD_FAILURE() << "no exception";
	}
	catch (const std::runtime_error& ex) {
		EXPECT_STREQ("residual failed", ex.what());
	}
	// The start values are expected back untouched after the exception.
	EXPECT_EQ(std::vector<double>({1, 0}), u);

	// No root: a negative flag, named.
	KinsolSolver rootless(1, 0, 0, [](const double* u, double* f) { f[0] = u[0] * u[0] + 1; });
	// u^2 + 1 is never zero for a real u, so no start value can converge.
	std::vector<double> v = {0.5};
	const ARX::Exception ex = thrown([&] { rootless.solve(v); });
	EXPECT_EQ(0u, std::string(ex.what()).find("KINSol failed with flag KIN_")) << ex.what();
	EXPECT_EQ("[KinsolSolver::solve]", ex.location());
	// A failure with a flag also leaves the start value in place.
	EXPECT_EQ(0.5, v[0]);
}

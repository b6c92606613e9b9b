#ifndef AIRFLOW_LIB_KinsolSolverH
#define AIRFLOW_LIB_KinsolSolverH

#include <functional>
#include <memory>
#include <vector>

namespace AIRFLOW_LIB {

/// Newton solver for a system F(u) = 0 of n equations whose Jacobian is
/// banded (half-bandwidths mu and ml): KINSOL without line search, with the
/// Jacobian from difference quotients at every iteration and a banded direct
/// linear solver.
/// Owns the SUNDIALS context, vectors, matrix, linear solver and solver
/// memory; every SUNDIALS call is checked and a failure becomes an
/// ARX::Exception naming the call. Not copyable.
class KinsolSolver {
public:
	/// Computes f = F(u); both arrays hold n values. It may throw: the solve
	/// then stops and solve() rethrows the exception.
	using Residual = std::function<void(const double* u, double* f)>;

	KinsolSolver(unsigned int n, unsigned int mu, unsigned int ml, Residual residual);
	~KinsolSolver();
	KinsolSolver(const KinsolSolver&) = delete;
	KinsolSolver& operator=(const KinsolSolver&) = delete;

	/// Largest residual (max norm) accepted as a solution; the default is
	/// KINSOL's, the cube root of the machine precision.
	void setResidualTolerance(double tolerance);

	/// Largest Newton step (scaled two-norm); the default is 1000 times the
	/// norm of the start vector.
	void setMaxNewtonStep(double step);

	/// Solves from the start values in u (n values, all scales 1). On success
	/// u holds the solution and the non-negative KINSol flag is returned. A
	/// negative flag throws ARX::Exception naming it, and an exception of the
	/// residual is rethrown; u is then unchanged.
	int solve(std::vector<double>& u);

	/// Newton iterations and residual evaluations of the last solve.
	long iterations() const;
	long residualEvaluations() const;

private:
	struct Impl;
	std::unique_ptr<Impl> m_impl;
};

} // namespace AIRFLOW_LIB

#endif // AIRFLOW_LIB_KinsolSolverH

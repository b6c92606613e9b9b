#ifndef ZORIVAN_SOLVER_LIB_CvodeIntegratorH
#define ZORIVAN_SOLVER_LIB_CvodeIntegratorH

#include <memory>
#include <string>

#include "solver/IntegratorInterface.h"

namespace ZORIVAN_SOLVER_LIB {

/// The implicit time integrator of the solver: CVODES with the variable-order
/// BDF method, Newton iteration and a banded direct linear solver, for a
/// system y' = f(t, y) of fixed size, optionally with integrals q' = g(t, y)
/// carried along as quadratures.
///
/// The object owns the integrator's context, vectors, band matrix, linear
/// solver and integrator memory and frees them in reverse order of creation.
/// The state and absolute-tolerance arrays stay the caller's: they are wrapped
/// without copying and must outlive the object. The right-hand side is a plain
/// callback with a data pointer; an exception it throws is kept while the
/// integrator unwinds and is rethrown by step(). Diagnostics of the integrator
/// go to the message handler (location "[CVODE]"): errors as errors,
/// warnings as warnings.
///
/// Set-up order: constructor, init(), attachBandSolver(), configure(), then
/// setStopTime() and optionally setNonlinearConvergenceCoefficient() and
/// initIntegrals().
class CvodeIntegrator : public IntegratorInterface {
public:
	/// Right-hand side: ydot = f(t, y); 0 on success, positive when a smaller
	/// step may help, negative to stop the integration.
	typedef int (*RhsFunction)(double t, const double* y, double* ydot, void* data);
	/// Integrand of the carried integrals: qdot = g(t, y); results as for
	/// the right-hand side. It receives the data pointer of init().
	typedef int (*IntegrandFunction)(double t, const double* y, double* qdot, void* data);

	/// Step settings, checked by the integrator when they are applied.
	struct Settings {
		int maxOrder = 5;         ///< highest order of the BDF method (1..5)
		long maxSteps = 500;      ///< internal steps allowed per call of step()
		double initialStep = 0;   ///< first step [s]; 0 lets the integrator choose
		double maxStep = 0;       ///< largest step [s]; 0 means unlimited
		double minStep = 0;       ///< smallest step [s]
	};

	/// Creates the context and the integrator memory for n equations.
	/// Throws ARX::Exception when that fails.
	explicit CvodeIntegrator(unsigned long n);
	~CvodeIntegrator() override;
	CvodeIntegrator(const CvodeIntegrator&) = delete;
	CvodeIntegrator& operator=(const CvodeIntegrator&) = delete;

	/// Number of equations.
	unsigned long size() const;
	/// Half-bandwidths of the attached band solver (-1 before).
	long upperBandwidth() const;
	long lowerBandwidth() const;

	/// Starts the integration at t0 from y (n values, advanced in place by
	/// step()) with the scalar relative tolerance and the absolute tolerances
	/// per equation (n values). Returns the code, SUCCESS when it worked.
	int init(RhsFunction f, void* data, double t0, double* y, double relTol, const double* absTol);
	/// Attaches the banded direct linear solver with the upper and lower
	/// half-bandwidths of the Jacobian. Returns SUCCESS, LS_MEM_FAIL when
	/// memory was short, LS_ILL_INPUT for illegal input, or another code.
	int attachBandSolver(long upperBandwidth, long lowerBandwidth);
	/// Applies the step settings and switches on the stability limit
	/// detection. Throws ARX::Exception naming the first setting refused.
	void configure(const Settings& settings);
	/// Convergence coefficient of the Newton iteration (safety factor on the
	/// iteration error). Throws ARX::Exception when it is refused.
	void setNonlinearConvergenceCoefficient(double c);
	/// Carries n integrals q' = g(t, y) from the values q0 (n values, copied)
	/// with the state. The integrand is evaluated at the accepted state of
	/// every step, and the integrals are advanced by the step's own BDF
	/// formula, so they match the change of the state that the same flows
	/// cause; they take no part in the error test. Returns the code.
	int initIntegrals(IntegrandFunction g, unsigned long n, const double* q0);
	/// Number of carried integrals (0 before initIntegrals()).
	unsigned long integralCount() const;

	int step(double tOut, double& t) override;
	int interpolate(double t, double* y) override;
	int integrals(double t, double* q) override;
	void errorWeights(double* w) override;
	void localErrors(double* e) override;
	Statistics statistics() override;
	int reinit(double t, const double* y, const double* q, double relTol) override;
	void setStopTime(double tStop) override;

	/// The integrator's own name of a return code ("CV_CONV_FAILURE").
	static std::string flagName(int flag);

private:
	struct Impl;
	std::unique_ptr<Impl> m_impl;
};

} // namespace ZORIVAN_SOLVER_LIB

#endif // ZORIVAN_SOLVER_LIB_CvodeIntegratorH

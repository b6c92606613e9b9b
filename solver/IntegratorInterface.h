#ifndef ZORIVAN_SOLVER_LIB_IntegratorInterfaceH
#define ZORIVAN_SOLVER_LIB_IntegratorInterfaceH

namespace ZORIVAN_SOLVER_LIB {

/// What the time loop needs of the implicit time integrator: single internal
/// steps, dense output between steps, the error estimates of the last step,
/// the step statistics, re-initialisation with a new relative tolerance and a
/// stop time that no step passes. Besides the state it may carry integrals
/// q' = g(t, y) of quantities of the state (the side flows through a run),
/// advanced by the same method and interpolated like the state.
///
/// The integrator works on a state array of fixed length that its owner hands
/// over when it creates it; step() advances that array in place. The return
/// codes are those of the integrator library (0 and positive: success).
/// Behind this interface the loop can be driven by a scripted stand-in.
class IntegratorInterface {
public:
	/// Return codes the time loop distinguishes.
	static constexpr int SUCCESS = 0;
	static constexpr int TSTOP_RETURN = 1;          ///< step ended exactly at the stop time
	static constexpr int TOO_MUCH_WORK = -1;        ///< too many steps before the output time
	static constexpr int ERR_FAILURE = -3;          ///< repeated error-test failures
	static constexpr int CONV_FAILURE = -4;         ///< repeated Newton convergence failures
	static constexpr int RHSFUNC_FAIL = -8;         ///< the right-hand side failed unrecoverably
	static constexpr int FIRST_RHSFUNC_ERR = -9;    ///< the first right-hand side call failed
	static constexpr int REPTD_RHSFUNC_ERR = -10;   ///< recoverable right-hand side failures repeated
	static constexpr int UNREC_RHSFUNC_ERR = -11;   ///< recoverable failure that could not be recovered
	static constexpr int MEM_FAIL = -20;            ///< an allocation failed
	static constexpr int ILL_INPUT = -22;           ///< illegal input
	static constexpr int BAD_T = -25;               ///< interpolation time outside the last step
	static constexpr int NO_QUAD = -30;             ///< no integrals are carried
	static constexpr int QRHSFUNC_FAIL = -31;       ///< the integrand failed unrecoverably
	static constexpr int FIRST_QRHSFUNC_ERR = -32;  ///< the first integrand call failed
	static constexpr int REPTD_QRHSFUNC_ERR = -33;  ///< recoverable integrand failures repeated
	static constexpr int UNREC_QRHSFUNC_ERR = -34;  ///< recoverable integrand failure not recovered
	/// Codes of the banded linear solver set-up.
	static constexpr int LS_ILL_INPUT = -3;
	static constexpr int LS_MEM_FAIL = -4;

	/// Counters since the last (re-)initialisation and the step data.
	struct Statistics {
		long steps = 0;                  ///< internal steps
		long rhsEvals = 0;               ///< right-hand side evaluations
		long jacEvals = 0;               ///< Jacobian evaluations of the linear solver
		long linSolvSetups = 0;          ///< factorisations of the Newton matrix
		long nonlinIters = 0;            ///< Newton iterations
		long nonlinConvFails = 0;        ///< Newton convergence failures
		long errTestFails = 0;           ///< error-test failures
		int lastOrder = 0;               ///< method order of the last step
		int currentOrder = 0;            ///< method order of the next step
		double lastStep = 0;             ///< size of the last internal step [s]
		double currentStep = 0;          ///< size of the next internal step [s]
		double currentTime = 0;          ///< time the integrator has reached [s]
	};

	virtual ~IntegratorInterface() = default;

	/// One internal step towards tOut (never beyond the stop time); the state
	/// array receives the new state and t the time reached. Returns the code.
	/// An exception thrown by the right-hand side leaves this call unchanged.
	virtual int step(double tOut, double& t) = 0;
	/// State at time t, which must lie within the last step, into y (as long
	/// as the state). Returns the code (BAD_T outside the step).
	virtual int interpolate(double t, double* y) = 0;
	/// The carried integrals at time t, which must lie within the last step,
	/// into q (as many as are carried). Returns the code (BAD_T outside the
	/// step, NO_QUAD when none are carried).
	virtual int integrals(double t, double* q) = 0;
	/// Error weights of the last step into w (as long as the state).
	virtual void errorWeights(double* w) = 0;
	/// Estimated local errors of the last step into e (as long as the state).
	virtual void localErrors(double* e) = 0;
	/// Counters and step data.
	virtual Statistics statistics() = 0;
	/// Starts afresh at time t from the state y and, when integrals are
	/// carried, their values q at t (null when none are), with the relative
	/// tolerance relTol (absolute tolerances kept); the counters restart and
	/// the stop time stays in force. Returns the code.
	virtual int reinit(double t, const double* y, const double* q, double relTol) = 0;
	/// No step passes tStop [s].
	virtual void setStopTime(double tStop) = 0;
};

} // namespace ZORIVAN_SOLVER_LIB

#endif // ZORIVAN_SOLVER_LIB_IntegratorInterfaceH

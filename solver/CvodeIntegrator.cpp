#include "solver/CvodeIntegrator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

#include <cvodes/cvodes.h>
#include <nvector/nvector_serial.h>
#include <sundials/sundials_context.h>
#include <sunlinsol/sunlinsol_band.h>
#include <sunlinsol/sunlinsol_klu.h>
#include <sunmatrix/sunmatrix_band.h>
#include <sunmatrix/sunmatrix_sparse.h>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/RepeatedMessages.h"

namespace ZORIVAN_SOLVER_LIB {

// The interface repeats the integrator's codes so that its users need no
// integrator header.
static_assert(IntegratorInterface::SUCCESS == CV_SUCCESS, "return code");
static_assert(IntegratorInterface::TSTOP_RETURN == CV_TSTOP_RETURN, "return code");
static_assert(IntegratorInterface::TOO_MUCH_WORK == CV_TOO_MUCH_WORK, "return code");
static_assert(IntegratorInterface::ERR_FAILURE == CV_ERR_FAILURE, "return code");
static_assert(IntegratorInterface::CONV_FAILURE == CV_CONV_FAILURE, "return code");
static_assert(IntegratorInterface::RHSFUNC_FAIL == CV_RHSFUNC_FAIL, "return code");
static_assert(IntegratorInterface::FIRST_RHSFUNC_ERR == CV_FIRST_RHSFUNC_ERR, "return code");
static_assert(IntegratorInterface::REPTD_RHSFUNC_ERR == CV_REPTD_RHSFUNC_ERR, "return code");
static_assert(IntegratorInterface::UNREC_RHSFUNC_ERR == CV_UNREC_RHSFUNC_ERR, "return code");
static_assert(IntegratorInterface::ILL_INPUT == CV_ILL_INPUT, "return code");
static_assert(IntegratorInterface::BAD_T == CV_BAD_T, "return code");
static_assert(IntegratorInterface::NO_QUAD == CV_NO_QUAD, "return code");
static_assert(IntegratorInterface::QRHSFUNC_FAIL == CV_QRHSFUNC_FAIL, "return code");
static_assert(IntegratorInterface::FIRST_QRHSFUNC_ERR == CV_FIRST_QRHSFUNC_ERR, "return code");
static_assert(IntegratorInterface::REPTD_QRHSFUNC_ERR == CV_REPTD_QRHSFUNC_ERR, "return code");
static_assert(IntegratorInterface::UNREC_QRHSFUNC_ERR == CV_UNREC_QRHSFUNC_ERR, "return code");
static_assert(IntegratorInterface::LS_ILL_INPUT == CVLS_ILL_INPUT, "return code");
static_assert(IntegratorInterface::LS_MEM_FAIL == CVLS_MEM_FAIL, "return code");

struct CvodeIntegrator::Impl {
	explicit Impl(unsigned long n) : n(n) {}

	// Freed in reverse order of creation; each part may be missing when the
	// set-up stopped early.
	~Impl() {
		if (mem != nullptr)
			CVodeFree(&mem);
		if (linearSolver != nullptr)
			SUNLinSolFree(linearSolver);
		if (matrix != nullptr)
			SUNMatDestroy(matrix);
		for (N_Vector* v : {&quadView, &view, &absTol, &y})
			if (*v != nullptr)
				N_VDestroy(*v);
		if (ctx != nullptr)
			SUNContext_Free(&ctx);
	}

	const unsigned long n;
	SUNContext ctx = nullptr;
	/// Wrap the caller's arrays.
	N_Vector y = nullptr;
	N_Vector absTol = nullptr;
	/// Data-less vector pointed at the caller's array of a single call.
	N_Vector view = nullptr;
	SUNMatrix matrix = nullptr;
	SUNLinearSolver linearSolver = nullptr;
	void* mem = nullptr;
	/// Data-less vector of the integrals' length, pointed at caller arrays.
	N_Vector quadView = nullptr;
	unsigned long nQuad = 0;

	RhsFunction rhs = nullptr;
	IntegrandFunction integrand = nullptr;
	void* rhsData = nullptr;
	/// Exception of the right-hand side or the integrand, kept while the
	/// integrator unwinds.
	std::exception_ptr rhsException;
	long upperBandwidth = -1;
	long lowerBandwidth = -1;
	/// Sparse solver only: where the Jacobian is non-zero, its colouring and
	/// the increment of each column.
	JacobianPattern pattern;
	std::vector<double> increments;
	bool sparse = false;
	bool stopTimeSet = false;
	double tStop = 0;

	/// Right-hand side as the integrator calls it. Nothing may unwind through
	/// the integrator's C frames: an exception is kept and the integration
	/// stopped with a negative return.
	static int rhsCallback(realtype t, N_Vector y, N_Vector ydot, void* userData) {
		return rhsArrays(t, N_VGetArrayPointer(y), N_VGetArrayPointer(ydot), userData);
	}

	static int rhsArrays(double t, const double* y, double* ydot, void* userData) {
		Impl* impl = static_cast<Impl*>(userData);
		try {
			return impl->rhs(t, y, ydot, impl->rhsData);
		}
		catch (...) {
			if (!impl->rhsException)
				impl->rhsException = std::current_exception();
			return -1;
		}
	}

	static int integrandCallback(realtype t, N_Vector y, N_Vector qdot, void* userData) {
		Impl* impl = static_cast<Impl*>(userData);
		try {
			return impl->integrand(t, N_VGetArrayPointer(y), N_VGetArrayPointer(qdot), impl->rhsData);
		}
		catch (...) {
			if (!impl->rhsException)
				impl->rhsException = std::current_exception();
			return -1;
		}
	}

	N_Vector quadViewOf(const double* data) {
		N_VSetArrayPointer(const_cast<double*>(data), quadView);
		return quadView;
	}

	/// Jacobian of the sparse solver by difference quotients over the
	/// colouring. Increments as the integrator's own difference-quotient
	/// Jacobians choose them: sqrt(unit roundoff) relative to the state,
	/// at least a small multiple of the tolerance scale 1/ewt.
	static int sparseJacobian(realtype t, N_Vector y, N_Vector fy, SUNMatrix J, void* userData, N_Vector tmp1,
	                          N_Vector tmp2, N_Vector tmp3) {
		Impl& d = *static_cast<Impl*>(userData);
		const long n = d.pattern.size();
		if (CVodeGetErrWeights(d.mem, tmp3) != CV_SUCCESS)
			return -1;
		realtype h = 0;
		CVodeGetCurrentStep(d.mem, &h);
		const double fnorm = N_VWrmsNorm(fy, tmp3);
		const double uround = DBL_EPSILON;
		const double minInc = fnorm != 0 ? 1000 * std::fabs(h) * uround * static_cast<double>(n) * fnorm : 1;
		const double srur = std::sqrt(uround);
		const double* yData = N_VGetArrayPointer(y);
		const double* ewt = N_VGetArrayPointer(tmp3);
		for (long j = 0; j < n; ++j)
			d.increments[j] = std::max(srur * std::fabs(yData[j]), minInc / ewt[j]);

		// The integrator clears the whole matrix, structure included, before
		// each evaluation.
		sunindextype* starts = SM_INDEXPTRS_S(J);
		sunindextype* rows = SM_INDEXVALS_S(J);
		const std::vector<long>& patternStarts = d.pattern.columnStarts();
		const std::vector<long>& patternRows = d.pattern.rowIndices();
		for (long j = 0; j <= n; ++j)
			starts[j] = static_cast<sunindextype>(patternStarts[j]);
		for (std::size_t k = 0; k < patternRows.size(); ++k)
			rows[k] = static_cast<sunindextype>(patternRows[k]);
		return d.pattern.differenceQuotients(rhsArrays, &d, t, yData, N_VGetArrayPointer(fy),
		                                     d.increments.data(), N_VGetArrayPointer(tmp1),
		                                     N_VGetArrayPointer(tmp2), SM_DATA_S(J));
	}

	N_Vector viewOf(const double* data) {
		// the integrator reads it only where the caller passes a const array
		N_VSetArrayPointer(const_cast<double*>(data), view);
		return view;
	}

	/// True when the sparse factorisation gave up for want of memory: the
	/// integrator reports that as a failed (or, for a refactorisation,
	/// recoverable) set-up, after which smaller steps or looser tolerances
	/// would only fail again.
	bool factorisationOutOfMemory() const {
		if (!sparse || linearSolver == nullptr)
			return false;
		const sun_klu_common* common = SUNLinSol_KLUGetCommon(linearSolver);
		return common != nullptr && common->status == KLU_OUT_OF_MEMORY;
	}

	/// The integrator's diagnostics with the integrator as data: a
	/// factorisation out of memory is reported by step() as such, not as the
	/// integrator's failed set-up.
	static void errorHandler(int code, const char* module, const char* function, char* text, void* data);
};

namespace {

/// Diagnostics of the integrator: negative codes are errors, positive ones
/// warnings; the module and function names are not shown. A warning (a step
/// too small for the time, say) may come at every step of a run: each text
/// is given the first times of a run and counted after that.
void cvode_error_handler(int code, const char* /*module*/, const char* /*function*/, char* text,
                         void* /*data*/) {
	try {
		if (code < 0)
			ARX::ARX_Message(text, ARX::MSG_ERROR, "[CVODE]", -1);
		else if (code > 0)
			ARX::RepeatedMessages::giveFilled(text, ARX::MSG_WARNING, "[CVODE]", -1, "\n");
	}
	catch (...) {
		// a failing message handler must not unwind through the integrator
	}
}

} // namespace

void CvodeIntegrator::Impl::errorHandler(int code, const char* module, const char* function, char* text,
                                         void* data) {
	if (code < 0 && static_cast<const Impl*>(data)->factorisationOutOfMemory())
		return;
	cvode_error_handler(code, module, function, text, nullptr);
}

namespace {

/// Throws ARX::Exception naming the refused setting unless flag is success.
void checkSetting(int flag, const char* setting, double value, const char* location) {
	if (flag == CV_SUCCESS)
		return;
	throw ARX::Exception(ARX::FormatString("The integrator refused the setting %1 = %2 (%3)!")
	                         .arg(setting)
	                         .arg(value)
	                         .arg(CvodeIntegrator::flagName(flag)),
	                     location);
}

} // namespace

CvodeIntegrator::CvodeIntegrator(unsigned long n) : m_impl(new Impl(n)) {
	const char* const FUNC_ID = "[CvodeIntegrator::CvodeIntegrator]";
	if (n == 0)
		throw ARX::Exception("The integrator needs at least one equation!", FUNC_ID);
	if (SUNContext_Create(nullptr, &m_impl->ctx) != 0)
		throw ARX::Exception("Cannot create the integrator context!", FUNC_ID);
	m_impl->view = N_VNewEmpty_Serial(static_cast<sunindextype>(n), m_impl->ctx);
	if (m_impl->view == nullptr)
		throw ARX::Exception("Cannot create the integrator vectors!", FUNC_ID);
	m_impl->mem = CVodeCreate(CV_BDF, m_impl->ctx);
	if (m_impl->mem == nullptr)
		throw ARX::Exception("Cannot create the integrator memory!", FUNC_ID);
	// From here on every diagnostic goes through the message handler.
	if (CVodeSetErrHandlerFn(m_impl->mem, Impl::errorHandler, m_impl.get()) != CV_SUCCESS)
		throw ARX::Exception("Cannot install the integrator's error handler!", FUNC_ID);
}

CvodeIntegrator::~CvodeIntegrator() = default;

unsigned long CvodeIntegrator::size() const {
	return m_impl->n;
}

long CvodeIntegrator::upperBandwidth() const {
	return m_impl->upperBandwidth;
}

long CvodeIntegrator::lowerBandwidth() const {
	return m_impl->lowerBandwidth;
}

int CvodeIntegrator::init(RhsFunction f, void* data, double t0, double* y, double relTol, const double* absTol) {
	Impl& d = *m_impl;
	if (d.y != nullptr)
		return CV_ILL_INPUT; // started already; reinit() starts afresh
	const sunindextype n = static_cast<sunindextype>(d.n);
	d.y = N_VMake_Serial(n, y, d.ctx);
	d.absTol = N_VMake_Serial(n, const_cast<double*>(absTol), d.ctx);
	if (d.y == nullptr || d.absTol == nullptr)
		return CV_MEM_FAIL;
	d.rhs = f;
	d.rhsData = data;
	int flag = CVodeInit(d.mem, Impl::rhsCallback, t0, d.y);
	if (flag != CV_SUCCESS)
		return flag;
	flag = CVodeSVtolerances(d.mem, relTol, d.absTol);
	if (flag != CV_SUCCESS)
		return flag;
	return CVodeSetUserData(d.mem, &d);
}

int CvodeIntegrator::attachBandSolver(long upperBandwidth, long lowerBandwidth) {
	Impl& d = *m_impl;
	if (d.y == nullptr || upperBandwidth < 0 || lowerBandwidth < 0)
		return CVLS_ILL_INPUT;
	if (d.linearSolver != nullptr)
		return CVLS_ILL_INPUT;
	d.matrix = SUNBandMatrix(static_cast<sunindextype>(d.n), upperBandwidth, lowerBandwidth, d.ctx);
	if (d.matrix == nullptr)
		return CVLS_MEM_FAIL;
	d.linearSolver = SUNLinSol_Band(d.y, d.matrix, d.ctx);
	if (d.linearSolver == nullptr)
		return CVLS_MEM_FAIL;
	const int flag = CVodeSetLinearSolver(d.mem, d.linearSolver, d.matrix);
	if (flag == CVLS_SUCCESS) {
		d.upperBandwidth = upperBandwidth;
		d.lowerBandwidth = lowerBandwidth;
	}
	return flag;
}

int CvodeIntegrator::attachSparseSolver(const JacobianPattern& pattern) {
	Impl& d = *m_impl;
	if (d.y == nullptr || d.linearSolver != nullptr || pattern.size() != static_cast<long>(d.n))
		return CVLS_ILL_INPUT;
	d.pattern = pattern;
	d.increments.assign(d.n, 0.0);
	d.matrix = SUNSparseMatrix(static_cast<sunindextype>(d.n), static_cast<sunindextype>(d.n),
	                           static_cast<sunindextype>(pattern.nonZeros()), CSC_MAT, d.ctx);
	if (d.matrix == nullptr)
		return CVLS_MEM_FAIL;
	d.linearSolver = SUNLinSol_KLU(d.y, d.matrix, d.ctx);
	if (d.linearSolver == nullptr)
		return CVLS_MEM_FAIL;
	// Approximate minimum degree keeps the fill-in of the factors of
	// grid-shaped matrices low.
	if (SUNLinSol_KLUSetOrdering(d.linearSolver, 0) != SUNLS_SUCCESS)
		return CVLS_ILL_INPUT;
	int flag = CVodeSetLinearSolver(d.mem, d.linearSolver, d.matrix);
	if (flag != CVLS_SUCCESS)
		return flag;
	flag = CVodeSetJacFn(d.mem, Impl::sparseJacobian);
	if (flag == CVLS_SUCCESS)
		d.sparse = true;
	return flag;
}

bool CvodeIntegrator::sparse() const {
	return m_impl->sparse;
}

void CvodeIntegrator::configure(const Settings& s) {
	const char* const FUNC_ID = "[CvodeIntegrator::configure]";
	void* mem = m_impl->mem;
	checkSetting(CVodeSetMaxOrd(mem, s.maxOrder), "MAX_ORDER", s.maxOrder, FUNC_ID);
	checkSetting(CVodeSetMaxNumSteps(mem, s.maxSteps), "MAX_STEPS", s.maxSteps, FUNC_ID);
	checkSetting(CVodeSetInitStep(mem, s.initialStep), "INITIAL_DT", s.initialStep, FUNC_ID);
	checkSetting(CVodeSetMaxStep(mem, s.maxStep), "MAX_DT", s.maxStep, FUNC_ID);
	checkSetting(CVodeSetMinStep(mem, s.minStep), "MIN_DT", s.minStep, FUNC_ID);
	// Detects order reductions needed for stability (strongly damped modes
	// of fine grids).
	checkSetting(CVodeSetStabLimDet(mem, SUNTRUE), "stability limit detection", 1, FUNC_ID);
}

void CvodeIntegrator::setNonlinearConvergenceCoefficient(double c) {
	checkSetting(CVodeSetNonlinConvCoef(m_impl->mem, c), "nonlinear convergence coefficient", c,
	             "[CvodeIntegrator::setNonlinearConvergenceCoefficient]");
}

int CvodeIntegrator::initIntegrals(IntegrandFunction g, unsigned long n, const double* q0) {
	Impl& d = *m_impl;
	if (d.y == nullptr || d.quadView != nullptr || n == 0 || g == nullptr)
		return CV_ILL_INPUT;
	d.quadView = N_VNewEmpty_Serial(static_cast<sunindextype>(n), d.ctx);
	if (d.quadView == nullptr)
		return CV_MEM_FAIL;
	d.integrand = g;
	// the integrator copies the start values into its own history
	const int flag = CVodeQuadInit(d.mem, Impl::integrandCallback, d.quadViewOf(q0));
	if (flag == CV_SUCCESS)
		d.nQuad = n;
	return flag;
}

unsigned long CvodeIntegrator::integralCount() const {
	return m_impl->nQuad;
}

int CvodeIntegrator::step(double tOut, double& t) {
	Impl& d = *m_impl;
	if (d.y == nullptr)
		return CV_NO_MALLOC;
	d.rhsException = nullptr;
	realtype tReached = t;
	const int flag = CVode(d.mem, tOut, d.y, &tReached, CV_ONE_STEP);
	t = tReached;
	if (d.rhsException) {
		std::exception_ptr ex = d.rhsException;
		d.rhsException = nullptr;
		std::rethrow_exception(ex);
	}
	if (flag == CV_MEM_FAIL || (flag < 0 && d.factorisationOutOfMemory()))
		throw std::bad_alloc();
	return flag;
}

int CvodeIntegrator::interpolate(double t, double* y) {
	return CVodeGetDky(m_impl->mem, t, 0, m_impl->viewOf(y));
}

int CvodeIntegrator::integrals(double t, double* q) {
	if (m_impl->nQuad == 0)
		return CV_NO_QUAD;
	return CVodeGetQuadDky(m_impl->mem, t, 0, m_impl->quadViewOf(q));
}

void CvodeIntegrator::errorWeights(double* w) {
	const int flag = CVodeGetErrWeights(m_impl->mem, m_impl->viewOf(w));
	if (flag != CV_SUCCESS)
		throw ARX::Exception(ARX::FormatString("Cannot read the error weights (%1)!").arg(flagName(flag)),
		                     "[CvodeIntegrator::errorWeights]");
}

void CvodeIntegrator::localErrors(double* e) {
	const int flag = CVodeGetEstLocalErrors(m_impl->mem, m_impl->viewOf(e));
	if (flag != CV_SUCCESS)
		throw ARX::Exception(ARX::FormatString("Cannot read the local error estimates (%1)!").arg(flagName(flag)),
		                     "[CvodeIntegrator::localErrors]");
}

IntegratorInterface::Statistics CvodeIntegrator::statistics() {
	void* mem = m_impl->mem;
	Statistics s;
	// The getters fail only without integrator memory, which this object
	// always has; a failing one leaves its value at 0.
	CVodeGetNumSteps(mem, &s.steps);
	CVodeGetNumRhsEvals(mem, &s.rhsEvals);
	CVodeGetNumJacEvals(mem, &s.jacEvals);
	CVodeGetNumLinSolvSetups(mem, &s.linSolvSetups);
	CVodeGetNumNonlinSolvIters(mem, &s.nonlinIters);
	CVodeGetNumNonlinSolvConvFails(mem, &s.nonlinConvFails);
	CVodeGetNumErrTestFails(mem, &s.errTestFails);
	CVodeGetLastOrder(mem, &s.lastOrder);
	CVodeGetCurrentOrder(mem, &s.currentOrder);
	realtype value = 0;
	if (CVodeGetLastStep(mem, &value) == CV_SUCCESS)
		s.lastStep = value;
	if (CVodeGetCurrentStep(mem, &value) == CV_SUCCESS)
		s.currentStep = value;
	if (CVodeGetCurrentTime(mem, &value) == CV_SUCCESS)
		s.currentTime = value;
	return s;
}

int CvodeIntegrator::reinit(double t, const double* y, const double* q, double relTol) {
	Impl& d = *m_impl;
	if (d.y == nullptr)
		return CV_NO_MALLOC;
	// carried integrals need their values at t, and none can be given without
	if ((q != nullptr) != (d.nQuad > 0))
		return d.nQuad > 0 ? CV_ILL_INPUT : CV_NO_QUAD;
	int flag = CVodeReInit(d.mem, t, d.viewOf(y));
	if (flag != CV_SUCCESS)
		return flag;
	if (q != nullptr) {
		flag = CVodeQuadReInit(d.mem, d.quadViewOf(q));
		if (flag != CV_SUCCESS)
			return flag;
	}
	flag = CVodeSVtolerances(d.mem, relTol, d.absTol);
	if (flag != CV_SUCCESS)
		return flag;
	// Set again after every re-initialisation, so that no step passes it.
	if (d.stopTimeSet)
		flag = CVodeSetStopTime(d.mem, d.tStop);
	return flag;
}

void CvodeIntegrator::setStopTime(double tStop) {
	const int flag = CVodeSetStopTime(m_impl->mem, tStop);
	if (flag != CV_SUCCESS)
		throw ARX::Exception(ARX::FormatString("The integrator refused the stop time %1 s (%2)!")
		                         .arg(tStop)
		                         .arg(flagName(flag)),
		                     "[CvodeIntegrator::setStopTime]");
	m_impl->stopTimeSet = true;
	m_impl->tStop = tStop;
}

std::string CvodeIntegrator::flagName(int flag) {
	char* name = CVodeGetReturnFlagName(flag);
	if (name == nullptr)
		return std::to_string(flag);
	std::string s(name);
	free(name);
	return s;
}

} // namespace ZORIVAN_SOLVER_LIB

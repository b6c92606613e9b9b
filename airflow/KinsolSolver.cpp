/*
 * Runs a banded Newton solve through KINSOL and turns every SUNDIALS failure into an
 * ARX::Exception. The constructor builds, in order, the context, the start and scale vectors, the
 * solver memory, the band Jacobian and the band linear solver, and checks each step; Impl's
 * destructor frees whichever of them exist. solve() copies the start values into the KINSOL
 * vector, runs KINSol and copies the result back only on success. The residual reaches Impl
 * through the user-data pointer, and an exception it throws is parked in Impl and rethrown once
 * KINSol has returned.
 */
#include "airflow/KinsolSolver.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>

#include <kinsol/kinsol.h>
#include <nvector/nvector_serial.h>
#include <sundials/sundials_context.h>
#include <sunlinsol/sunlinsol_band.h>
#include <sunmatrix/sunmatrix_band.h>

#include "arx/Exception.h"
#include "arx/FormatString.h"

namespace AIRFLOW_LIB {

namespace {

const char* const FUNC_CREATE = "[KinsolSolver::KinsolSolver]";
const char* const FUNC_SOLVE = "[KinsolSolver::solve]";

// Only negative flags are errors; zero and positive flags from SUNDIALS calls pass unchanged.
void checkFlag(int flag, const char* call, const char* location) {
	if (flag < 0)
		throw ARX::Exception(ARX::FormatString("%1 failed with flag %2.").arg(call).arg(flag), location);
}

template <typename T>
T* checkCreated(T* p, const char* call) {
	// Objects are created only in the constructor, so the location is always the constructor's.
	if (p == nullptr)
		throw ARX::Exception(ARX::FormatString("%1 failed to create its object.").arg(call), FUNC_CREATE);
	return p;
}

/// KINSOL's name of a return flag ("KIN_MAXITER_REACHED"); the library
/// allocates the text.
std::string flagName(int flag) {
	char* name = KINGetReturnFlagName(flag);
	// A null name becomes an empty string, and freeing null does nothing.
	std::string s = name ? name : "";
	std::free(name);
	return s;
}

} // namespace

struct KinsolSolver::Impl {
	unsigned int n = 0;
	Residual residual;
	SUNContext context = nullptr;
	N_Vector u = nullptr;
	N_Vector scale = nullptr;
	SUNMatrix jacobian = nullptr;
	SUNLinearSolver linearSolver = nullptr;
	void* memory = nullptr;
	/// An exception of the residual, kept while KINSOL unwinds.
	std::exception_ptr failure;
	/// KINSOL's last error text (it would print it otherwise).
	std::string lastError;

	~Impl() {
		if (memory)
			KINFree(&memory);
		if (linearSolver)
			SUNLinSolFree(linearSolver);
		if (jacobian)
			SUNMatDestroy(jacobian);
		if (scale)
			N_VDestroy(scale);
		if (u)
			N_VDestroy(u);
		if (context)
			SUNContext_Free(&context);
	}

	// An exception must not unwind through KINSOL's C frames, so it is caught here and stored
	// until solve() rethrows it.
	static int evaluate(N_Vector uu, N_Vector fval, void* userData) {
		Impl* self = static_cast<Impl*>(userData);
		try {
			self->residual(N_VGetArrayPointer(uu), N_VGetArrayPointer(fval));
			return 0;
		}
		catch (...) {
			self->failure = std::current_exception();
			return -1; // unrecoverable: KINSol stops
		}
	}

	// Keeping the text lets solve() add it to its exception message.
	static void errorHandler(int, const char*, const char*, char* msg, void* userData) {
		static_cast<Impl*>(userData)->lastError = msg ? msg : "";
	}
};

KinsolSolver::KinsolSolver(unsigned int n, unsigned int mu, unsigned int ml, Residual residual)
	: m_impl(new Impl)
{
	// A throw from here on still runs Impl's destructor, because m_impl is already built, so every
	// object created so far is freed.
	if (n == 0)
		throw ARX::Exception("Empty system of equations.", FUNC_CREATE);
	Impl& d = *m_impl;
	d.n = n;
	d.residual = std::move(residual);
	// A band cannot be wider than the matrix: with n = 3 and mu = 5, mu becomes 2; with n = 1 both
	// become 0.
	mu = std::min(mu, n - 1);
	ml = std::min(ml, n - 1);
	checkFlag(SUNContext_Create(nullptr, &d.context), "SUNContext_Create", FUNC_CREATE);
	d.u = checkCreated(N_VNew_Serial(static_cast<sunindextype>(n), d.context), "N_VNew_Serial");
	d.scale = checkCreated(N_VNew_Serial(static_cast<sunindextype>(n), d.context), "N_VNew_Serial");
	// Unit scales for both u and F make KINSOL's norms unscaled.
	N_VConst(1.0, d.scale);
	// This zero vector is only the template KINInit needs; solve() overwrites it.
	N_VConst(0.0, d.u);
	d.memory = checkCreated(KINCreate(d.context), "KINCreate");
	checkFlag(KINSetErrHandlerFn(d.memory, &Impl::errorHandler, &d), "KINSetErrHandlerFn", FUNC_CREATE);
	checkFlag(KINInit(d.memory, &Impl::evaluate, d.u), "KINInit", FUNC_CREATE);
	// Impl lives on the heap, so this pointer stays valid for the solver's whole lifetime.
	checkFlag(KINSetUserData(d.memory, &d), "KINSetUserData", FUNC_CREATE);
	d.jacobian = checkCreated(
		SUNBandMatrix(static_cast<sunindextype>(n), static_cast<sunindextype>(mu), static_cast<sunindextype>(ml),
					  d.context),
		"SUNBandMatrix");
	d.linearSolver = checkCreated(SUNLinSol_Band(d.u, d.jacobian, d.context), "SUNLinSol_Band");
	checkFlag(KINSetLinearSolver(d.memory, d.linearSolver, d.jacobian), "KINSetLinearSolver", FUNC_CREATE);
	// A fresh Jacobian at every iteration: KINSOL would otherwise keep one for
	// ten iterations, and on strongly non-linear laws (the square root of an
	// orifice flow, steep near zero) such stale steps diverge.
	checkFlag(KINSetMaxSetupCalls(d.memory, 1), "KINSetMaxSetupCalls", FUNC_CREATE);
}

KinsolSolver::~KinsolSolver() = default;

void KinsolSolver::setResidualTolerance(double tolerance) {
	checkFlag(KINSetFuncNormTol(m_impl->memory, tolerance), "KINSetFuncNormTol", "[KinsolSolver::setResidualTolerance]");
}

void KinsolSolver::setMaxNewtonStep(double step) {
	checkFlag(KINSetMaxNewtonStep(m_impl->memory, step), "KINSetMaxNewtonStep", "[KinsolSolver::setMaxNewtonStep]");
}

int KinsolSolver::solve(std::vector<double>& u) {
	Impl& d = *m_impl;
	// The size is checked before anything is copied, so u is left untouched on a mismatch.
	if (u.size() != d.n)
		throw ARX::Exception(ARX::FormatString("Start vector holds %1 values, the system has %2 equations.")
								 .arg(static_cast<unsigned int>(u.size()))
								 .arg(d.n),
							 FUNC_SOLVE);
	double* data = N_VGetArrayPointer(d.u);
	std::copy(u.begin(), u.end(), data);
	// Clears what a previous solve left behind, so stale failures are not reported again.
	d.failure = nullptr;
	d.lastError.clear();
	// KIN_NONE is a plain Newton step with no line search, and the same unit vector scales u and
	// F.
	const int flag = KINSol(d.memory, d.u, KIN_NONE, d.scale, d.scale);
	// A residual exception takes precedence over the flag, which is then just KINSOL's reaction to
	// the -1.
	if (d.failure) {
		std::exception_ptr failure = d.failure;
		d.failure = nullptr;
		std::rethrow_exception(failure);
	}
	if (flag < 0) {
		std::string text = ARX::FormatString("KINSol failed with flag %1 (%2).").arg(flagName(flag)).arg(flag).str();
		if (!d.lastError.empty())
			text += " " + d.lastError;
		throw ARX::Exception(text, FUNC_SOLVE);
	}
	// Copying back only here keeps u unchanged whenever a throw happens above.
	std::copy(data, data + d.n, u.begin());
	return flag;
}

long KinsolSolver::iterations() const {
	long int count = 0;
	// The status of the getter is ignored, so the count stays 0 if KINSOL reports an error.
	KINGetNumNonlinSolvIters(m_impl->memory, &count);
	return count;
}

long KinsolSolver::residualEvaluations() const {
	long int count = 0;
	KINGetNumFuncEvals(m_impl->memory, &count);
	return count;
}

} // namespace AIRFLOW_LIB

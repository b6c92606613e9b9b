// The time loop: the integrator advances one internal step at a time from the
// start to the end time; after every step the freeze-thaw counters are
// updated; whenever a step passes an output time the state is interpolated to
// that time and written.
//
// Flux integrals: the time integrals of the side flows, which the integral
// and mean flux outputs write, are carried by the integrator as quadratures,
//
//   dQ/dt = F(t, y),
//
// with F evaluated at the accepted state of every step and Q advanced by the
// same BDF formula as the state. The integrated boundary flows then match
// the stored change of energy and moisture as closely as the state conserves
// it; a flow of one evaluation times the step size would be a first-order
// rule on a state that need not be the accepted one. Q is interpolated to
// each output time like the state.
//
// Tolerance recovery: a step that fails to converge is retried from the last
// accepted state with the relative tolerance raised by RELTOL_ADJUST_FACTOR.
// Once more than RELTOL_ADJUST_MIN_STEPS steps have succeeded after a
// re-initialisation, the tolerance is lowered again by the same factor, one
// level at a time, until it is back at the project's value.
#include "solver/ZorivanCvodeSolver.h"

#include <algorithm>
#include <cmath>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "solver/CvodeIntegrator.h"

namespace ZORIVAN_SOLVER_LIB {

namespace {

/// A relative tolerance raised above this ends the run.
const double RELTOL_LIMIT = 1e-2;
/// Re-initialisations at one simulation time beyond this end the run.
const int REINIT_LIMIT = 1000;
/// Wall-clock seconds between progress lines while the integrator works.
const double FEEDBACK_INTERVAL = 15;
/// Wall-clock seconds from one write of the restart file to the next: a
/// run killed outright repeats at most this much work when continued.
const double RESTART_WRITE_INTERVAL = 1;
/// Simulated seconds between freeze-thaw updates.
const double FREEZE_THAW_INTERVAL = 10;
/// An air-model update this close to its time [s] is not postponed.
const double AIR_UPDATE_TOLERANCE = 1e-5;

const char* const RUN = "[ZorivanCvodeSolver::run]  ";
const char* const RUN_STEP = "[ZorivanCvodeSolver::runStep]";
const char* const ADJUST_TOLERANCES = "[ZorivanCvodeSolver::adjustTolerances]";
const char* const GIVING_UP_HINT =
    "Maybe the tolerances are set too low or the minimum time step limit is too large?";

/// True for the return codes of a right-hand side or flux integrand that
/// failed for good: a smaller step or a looser tolerance cannot help.
bool fatalRhsFailure(int flag) {
	return flag == IntegratorInterface::RHSFUNC_FAIL || flag == IntegratorInterface::FIRST_RHSFUNC_ERR ||
	       flag == IntegratorInterface::UNREC_RHSFUNC_ERR || flag == IntegratorInterface::QRHSFUNC_FAIL ||
	       flag == IntegratorInterface::FIRST_QRHSFUNC_ERR || flag == IntegratorInterface::UNREC_QRHSFUNC_ERR;
}

/// Throws ARX::Exception unless the interpolation to an output time worked.
void checkInterpolation(int res) {
	if (res == IntegratorInterface::BAD_T)
		throw ARX::Exception("m_nextOutputTime out of range while interpolating outputs", RUN_STEP);
	if (res < 0)
		throw ARX::Exception("Couldn't interpolate output values.", RUN_STEP);
}

/// Reports every entry of the exception's message stack, oldest first, as an
/// error that is always shown.
void reportError(const std::exception& ex, const char* location) {
	if (const ARX::Exception* arx = dynamic_cast<const ARX::Exception*>(&ex)) {
		if (!arx->entries().empty()) {
			for (const ARX::Exception::MsgInfo& entry : arx->entries())
				ARX::ARX_Message(entry.what, ARX::MSG_ERROR, entry.location.c_str(), -1);
			return;
		}
	}
	ARX::ARX_Message(ARX::failure_text(ex), ARX::MSG_ERROR, location, -1);
}

} // namespace

void ZorivanCvodeSolver::run() {
	if (!m_initialized)
		throw ARX::Exception("Solver not initialized!", RUN);
	try {
		initStep();
		runStep(m_tEnd, false);
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ARX::failure_text(ex), ARX::MSG_ERROR, RUN, -1);
		throw ARX::Exception("Simulation stopped!", RUN);
	}
}

void ZorivanCvodeSolver::initStep() {
	if (!m_initialized)
		throw ARX::Exception("Solver not initialized!", "[ZorivanCvodeSolver::initStep]");
	m_feedbackHistory.clear();
	m_meanSpeed = 0;
	m_currentSpeed = 0;
	m_etc = -1;
	m_feedbackHistory.emplace_back(0.0, m_tStart);

	// the first pressure field follows from the initial temperatures and
	// moisture contents, without air flow; a continued run goes on with the
	// field and update times of the run it continues
	if ((m_balanceEquationId & ID_AIR) && !m_airStateRestored) {
		std::fill(m_sideAirFlux.begin(), m_sideAirFlux.end(), 0.0);
		updateVariables(m_yStates.data(), m_t);
		updateAirModel(m_t);
	}
	updateVariables(m_yStates.data(), m_t);
	// a restarted run wrote this time already
	if (!m_flags.restart)
		writeOutput(m_t);
	m_stopWatch.start();
}

void ZorivanCvodeSolver::runStep(double tEnd, bool /*repeat*/) {
	if (!m_initialized)
		throw ARX::Exception("Solver not initialized!", RUN_STEP);
	m_tEnd = tEnd < 0 ? m_init.m_duration.value : tEnd;
	m_tLastReinit = m_t;
	m_reinitCount = 0;
	setNextOutputTime(m_t, m_tEnd);
	m_nextFeedbackWallTime = m_stopWatch.difference() / 1000 + FEEDBACK_INTERVAL;
	m_nextRestartWallTime = m_stopWatch.difference() / 1000 + RESTART_WRITE_INTERVAL;

	const ZORIVAN::ZorSolverCVODESettings& settings = m_init.m_solverSettings;
	const bool monitors = settings.m_useMonitorsFile;
	const bool oneStepMonitors = settings.m_useOneStepMonitors;
	try {
		// no step goes past the end, so no climate value beyond it is needed
		m_cvodeMem->setStopTime(m_tEnd);
		while (m_tEnd > m_t) {
			updateAirModel(m_t);
			const int flag = m_cvodeMem->step(m_tEnd, m_t);

			if (m_stopWatch.difference() / 1000 > m_nextFeedbackWallTime) {
				m_nextFeedbackWallTime += FEEDBACK_INTERVAL;
				if (m_verbosity != 0)
					writeFeedback(m_t, " *");
			}

			if (flag >= 0) {
				if (monitors && oneStepMonitors)
					writeMonitorVariables();
				// Everything that reads the step (its error estimates and
				// dense output of state and integrals) comes before a
				// lowering of the tolerance: the re-initialisation forgets
				// the step, so an output time inside it could no longer be
				// interpolated.
				updateMaxErrorFields();
				integrateVariables();

				while (m_t >= m_nextOutputTime) {
					checkInterpolation(m_cvodeMem->interpolate(m_nextOutputTime, m_yOutput.data()));
					if (fluxIntegralCount() > 0) {
						// the integrals up to the output time, not to the step's end
						checkInterpolation(m_cvodeMem->integrals(m_nextOutputTime, m_fluxIntegralValues.data()));
						unpackFluxIntegrals(m_fluxIntegralValues.data());
					}
					updateVariables(m_yOutput.data(), m_nextOutputTime);
					writeOutput(m_nextOutputTime);
					if (monitors && !oneStepMonitors)
						writeMonitorVariables();
					// a full disk or a file-size limit must end the run, not
					// leave result files silently cut short; and the restart
					// file names this time only once its rows are on disk
					checkOutputStreams();
					keepRestartState(m_nextOutputTime);
					const double wallTime = m_stopWatch.difference() / 1000;
					if (m_nextOutputTime >= m_tEnd || wallTime >= m_nextRestartWallTime) {
						writeKeptRestartState();
						m_nextRestartWallTime = wallTime + RESTART_WRITE_INTERVAL;
					}
					writeFeedback(m_nextOutputTime, "");
					if (m_nextOutputTime >= m_tEnd)
						break;
					setNextOutputTime(m_nextOutputTime, m_tEnd);
				}
				if (m_relTolLevel > 0)
					adjustTolerances(false);
			}
			else if (flag == IntegratorInterface::ILL_INPUT)
				throw ARX::Exception("CVODE Error: Wrong input...", RUN_STEP);
			else if (fatalRhsFailure(flag))
				// the right-hand side reported its failure already
				throw ARX::Exception(ARX::FormatString("Evaluation of the balance equations failed (%1)!")
				                         .arg(CvodeIntegrator::flagName(flag)),
				                     RUN_STEP);
			else if (!settings.m_useAutoRecover)
				throw ARX::Exception(
				    std::string("Convergence error, giving up (auto-recover is disabled)! ") + GIVING_UP_HINT,
				    RUN_STEP);
			else
				adjustTolerances(true);
		}
	}
	catch (std::exception& ex) {
		reportError(ex, RUN_STEP);
		// the last output time's state, whose rows are in the result files,
		// is where a continued run picks up
		try {
			writeKeptRestartState();
		}
		catch (std::exception& restartError) {
			reportError(restartError, RUN_STEP);
		}
		ARX::ARX_Message(ARX::FormatString("Simulation aborted before reaching next output time : %1 s")
		                     .arg(m_nextOutputTime),
		                 ARX::MSG_ERROR, RUN_STEP, -1);
		throw ARX::Exception("Solver aborted!", RUN_STEP);
	}
}

void ZorivanCvodeSolver::adjustTolerances(bool afterFailure) {
	if (afterFailure) {
		if (m_t != m_tLastReinit) {
			m_tLastReinit = m_t;
			m_reinitCount = 0;
		}
		else if (++m_reinitCount > REINIT_LIMIT)
			throw ARX::Exception(std::string("Giving up after 1000 solver re-inits! ") + GIVING_UP_HINT,
			                     ADJUST_TOLERANCES);
		++m_relTolLevel;
		m_relTol *= RELTOL_ADJUST_FACTOR;
		if (m_relTol > RELTOL_LIMIT)
			throw ARX::Exception(std::string("Giving up after relative tolerance reached 1.0e-2! ") +
			                         GIVING_UP_HINT,
			                     ADJUST_TOLERANCES);
		ARX::ARX_Message(
		    ARX::FormatString(
		        "Adjusting relative tolerance to %1 (level %2) and attempting re-initialization of "
		        "solver!\n")
		        .arg(m_relTol)
		        .arg(m_relTolLevel),
		    ARX::MSG_WARNING, ADJUST_TOLERANCES, -1);
	}
	else {
		const long steps = m_cvodeMem->statistics().steps;
		if (steps <= RELTOL_ADJUST_MIN_STEPS)
			return;
		--m_relTolLevel;
		m_relTol /= RELTOL_ADJUST_FACTOR;
		ARX::ARX_Message(ARX::FormatString("%1 steps taken since tolerances were adjusted, reducing relative "
		                                   "tolerance to %2 (level %3).\n")
		                     .arg(static_cast<unsigned long>(steps))
		                     .arg(m_relTol)
		                     .arg(m_relTolLevel),
		                 ARX::MSG_WARNING, ADJUST_TOLERANCES, -1);
	}
	// The integrals go on from their values at the restart time.
	const double* integrals = nullptr;
	if (fluxIntegralCount() > 0) {
		if (m_cvodeMem->integrals(m_t, m_fluxIntegralValues.data()) != IntegratorInterface::SUCCESS)
			throw ARX::Exception("Re-initialization failed!", ADJUST_TOLERANCES);
		integrals = m_fluxIntegralValues.data();
	}
	if (m_cvodeMem->reinit(m_t, m_yStates.data(), integrals, m_relTol) != IntegratorInterface::SUCCESS)
		throw ARX::Exception("Re-initialization failed!", ADJUST_TOLERANCES);
}

void ZorivanCvodeSolver::setNextOutputTime(double t, double tEnd) {
	m_nextOutputTime = tEnd;
	m_gridNextOutputTimes.resize(m_outputGrids.size());
	for (std::size_t i = 0; i < m_outputGrids.size(); ++i) {
		m_gridNextOutputTimes[i] = m_outputGrids[i].nextOutputTime(t);
		if (m_gridNextOutputTimes[i] > t)
			m_nextOutputTime = std::min(m_nextOutputTime, m_gridNextOutputTimes[i]);
	}
}

void ZorivanCvodeSolver::updateAirModel(double t) {
	if (!(m_balanceEquationId & ID_AIR))
		return;
	if (t > m_nextAirModelUpdate || std::fabs(t - m_nextAirModelUpdate) < AIR_UPDATE_TOLERANCE) {
		m_airFlow.updatePressureField(t, m_pGas, m_sideAirFlux);
		const double interval = m_init.m_pressureUpdateInterval.value;
		m_nextAirModelUpdate = interval > 0 ? t + interval : -1;
	}
}

void ZorivanCvodeSolver::updateMaxErrorFields() {
	// only the heat-and-moisture combination keeps the error fields
	if (m_balanceEquationId != ID_HM)
		return;
	m_cvodeMem->errorWeights(m_errWeights.data());
	m_cvodeMem->localErrors(m_localErrors.data());
	for (unsigned int e = 0; e < m_nElements; ++e) {
		const std::size_t u = 2 * static_cast<std::size_t>(e);
		const std::size_t m = u + 1;
		// an error estimate may have either sign: its size counts
		m_maxErrorEnergy[e] =
		    std::max(m_maxErrorEnergy[e], std::max(1e-20, std::fabs(m_localErrors[u]) * m_errWeights[u]));
		m_maxErrorMoisture[e] =
		    std::max(m_maxErrorMoisture[e], std::max(1e-20, std::fabs(m_localErrors[m]) * m_errWeights[m]));
	}
}

void ZorivanCvodeSolver::integrateVariables() {
	if (m_init.m_balanceEquationSet.test(ZORIVAN::ZorInit::BE_ICE) &&
	    m_t >= ZORIVAN::FreezeThaw::m_tLastUpdate + FREEZE_THAW_INTERVAL) {
		const double limit = m_freezeThawLimit.get_value(m_freezeThawLimit.IO_unit);
		for (unsigned int e = 0; e < m_nElements; ++e) {
			m_freezeThaw[e].set(m_iceDensity[e], m_T[e], limit, m_freezeThawCountMode);
			m_iceVolumeRatio[e] = m_freezeThaw[e].iceVolumeRatio;
		}
		// one update per interval: after a long step the next steps catch up
		ZORIVAN::FreezeThaw::m_tLastUpdate += FREEZE_THAW_INTERVAL;
	}
}

void ZorivanCvodeSolver::carryFluxIntegral(const std::vector<std::vector<double>>& flows,
                                           std::vector<std::vector<double>>& integrals, unsigned int side,
                                           unsigned int component) {
	double* integral = &integrals.at(side).at(component);
	for (const IntegratedFlux& carried : m_integratedFluxes)
		if (carried.integral == integral)
			return;
	m_integratedFluxes.push_back({&flows.at(side).at(component), integral});
	// its integrand needs the flows of this side only
	const auto at = std::lower_bound(m_integratedSides.begin(), m_integratedSides.end(), side);
	if (at == m_integratedSides.end() || *at != side)
		m_integratedSides.insert(at, side);
}

int ZorivanCvodeSolver::calculateFluxIntegrands(double t, const double* y, double* qdot) {
	// Every element's state is decomposed as for the balance equations, but
	// the flows of the other sides, most of the cost, are not needed here.
	// Air flow updates couple the sides, so they keep the whole evaluation.
	const bool carriedSidesOnly = (m_balanceEquationId & ID_AIR) == 0;
	const int res = updateVariables(y, t, carriedSidesOnly);
	if (res != 0)
		return res;
	for (const IntegratedFlux& carried : m_integratedFluxes)
		*qdot++ = *carried.flow;
	return 0;
}

void ZorivanCvodeSolver::packFluxIntegrals(double* q) const {
	for (const IntegratedFlux& carried : m_integratedFluxes)
		*q++ = *carried.integral;
}

void ZorivanCvodeSolver::unpackFluxIntegrals(const double* q) {
	for (const IntegratedFlux& carried : m_integratedFluxes)
		*carried.integral = *q++;
}

} // namespace ZORIVAN_SOLVER_LIB

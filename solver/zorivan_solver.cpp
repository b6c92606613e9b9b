/*
 * Sets up the solver's per-run state and its equation layout. clear() puts every member back to
 * its empty default, and both the constructor and the destructor call it. resizeFields() sizes the
 * per-element fields from m_nElements and the per-side fields from m_nSides, so both counts must
 * be set before it runs. initElementMaterials() writes into those fields by element index, so it
 * needs resizeFields() first. initSolutionVector() turns the project's balance bits into m_nEq and
 * m_balanceEquationId, and initTolerances() reads both, so it must follow.
 */
#include "solver/ZorivanCvodeSolver.h"

#include <new>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "model/outputs/ZorOutputs.h"
#include "model/project/ZorProject.h"

namespace ZORIVAN_SOLVER_LIB {

// Run-wide counter shared with the program's main, which prints it after the run only when it is
// non-zero.
unsigned long GLOBAL_ITERATIONS = 0;

namespace {

/// Gas pressure of an element without air flow model [Pa].
const double DEFAULT_GAS_PRESSURE = ARX::GASPRESS_REF;

// assign() replaces all contents, so values left from a previous grid are gone even when n is
// unchanged; n == 0 leaves the vector empty.
template <typename T>
void resetVector(std::vector<T>& v, unsigned int n, const T& value) {
	v.assign(n, value);
}

// Each of the n rows gets its own zeroed vector; for example n = 3 and components = 2 give three
// rows of {0, 0}.
void resetComponents(std::vector<std::vector<double>>& v, unsigned int n, unsigned int components) {
	v.assign(n, std::vector<double>(components, 0.0));
}

} // namespace

// Starting from clear() gives a new solver exactly the defaults it has after a reset.
ZorivanCvodeSolver::ZorivanCvodeSolver() {
	clear();
}

ZorivanCvodeSolver::~ZorivanCvodeSolver() {
	clear();
}

void ZorivanCvodeSolver::clear() {
	// The integrator wraps the state and tolerance vectors: it goes first.
	m_cvodeMem.reset();
	m_monitorStream.reset();
	m_outputStreams.clear();

	m_outputDir.clear();
	m_initialized = false;
	m_verbosity = 1;
	m_integrateFluxes = false;

	// The air model points at the model and the model into the copies:
	// drop them in that order.
	m_airFlow.clear();
	m_elements.clear();
	m_sides.clear();
	m_contactParameters.clear();
	m_materials.clear();
	m_wallData.clear();
	m_climateConditions.clear();
	m_boundaryConditions.clear();
	m_initialConditions.clear();
	m_fieldConditions.clear();
	m_contactConditions.clear();
	m_outputFiles.clear();
	m_outputFormats.clear();

	m_init.clear();
	m_disc.clear();
	m_flags = ZORIVAN::SolverFlags();
	m_defaultTemperature = ARX::Parameter();
	m_defaultRelHum = ARX::Parameter();
	m_projectFile.clear();

	m_outputGrids.clear();
	m_gridDue.clear();
	m_outputHistory.clear();
	m_gridNextOutputTimes.clear();
	m_maxHygRelHum = ARX::Parameter();
	m_expRefTemperature = ARX::Parameter();
	m_expRefRelHum = ARX::Parameter();
	m_overfillLimit = 0;
	m_freezeThawCountMode = ZORIVAN::ZorOutputs::THAWZEROTEMPERATURE;
	m_freezeThawLimit = ARX::Parameter();

	m_yStates.clear();
	m_yOutput.clear();
	m_absTol.clear();
	m_errWeights.clear();
	m_localErrors.clear();
	m_integratedFluxes.clear();
	m_integratedSides.clear();
	m_fluxIntegralValues.clear();
	m_relTol = 0;
	m_relTolLevel = 0;
	m_tLastReinit = 0;
	m_reinitCount = 0;

	m_t = 0;
	m_tEnd = 0;
	m_tEndFeedback = 0;
	m_climateTimeOffset = 0;
	m_tStart = 0;
	m_nextOutputTime = 0;
	m_nextAirModelUpdate = -1;
	m_nextExternalModelUpdate = -1;

	m_restartState = RestartState();
	m_restartTimeMeans.clear();
	m_restartResultFiles.clear();
	m_restartModel = RestartModel();
	m_airStateRestored = false;
	m_restartHeatPipes.clear();
	m_restartAirLines = 0;
	m_resultFromTimes.clear();
	m_restartFreezeThawUpdate = -1;
	m_restartRunEnd = -1;
	m_nextRestartWallTime = 0;
	m_nextFeedbackWallTime = 0;
	m_feedbackHistory.clear();
	m_meanSpeed = 0;
	m_currentSpeed = 0;
	m_etc = -1;
	m_feedbackCounter = 1;

	m_nEq = 0;
	m_balanceEquationId = 0;
	m_nElements = 0;
	m_nSides = 0;

	// These are the same per-element fields that resizeFields() sizes, plus m_sideAirFlux and
	// m_pGas, which it refills separately with their own start values.
	for (std::vector<double>* v :
	     {&m_energyDensity, &m_moistureDensity, &m_vocGasDensity, &m_vocSorbedDensity, &m_maxErrorEnergy,
	      &m_maxErrorMoisture, &m_sideAirFlux, &m_T, &m_thetaL, &m_thetaAir, &m_vapourDensity, &m_liquidDensity,
	      &m_iceDensity, &m_pc, &m_pcRH, &m_RH, &m_pv, &m_vocConcentration, &m_vocPartialPressure, &m_pGas,
	      &m_iceVolumeRatio, &m_rhoCeDry, &m_lambda, &m_Kv, &m_kirchhoffPotential, &m_Kl, &m_Dl, &m_KVOC,
	      &m_airFlowEnthalpyIn, &m_airFlowEnthalpyOut, &m_convectiveMoistureSource, &m_convectiveAirFlow})
		v->clear();
	for (std::vector<std::vector<double>>* v :
	     {&m_energySources, &m_moistureSources, &m_vocGasSources, &m_vocSorbedSources, &m_heatFluxes,
	      &m_moistureFluxes, &m_vocFluxes, &m_rainFluxes, &m_heatFluxIntegrals, &m_moistureFluxIntegrals,
	      &m_vocFluxIntegrals, &m_rainFluxIntegrals})
		v->clear();
	m_freezeThaw.clear();
	m_materialIndex.clear();
	m_innerSideConditionReported = false;

	m_pollutantLib.clear();
}

// Every vector is reassigned, not just resized, so all entries return to their start values even
// when the grid keeps its size.
void ZorivanCvodeSolver::resizeFields() {
	const unsigned int n = m_nElements;
	for (std::vector<double>* v :
	     {&m_energyDensity, &m_moistureDensity, &m_vocGasDensity, &m_vocSorbedDensity, &m_maxErrorEnergy,
	      &m_maxErrorMoisture, &m_T, &m_thetaL, &m_thetaAir, &m_vapourDensity, &m_liquidDensity, &m_iceDensity,
	      &m_pc, &m_pcRH, &m_RH, &m_pv, &m_vocConcentration, &m_vocPartialPressure, &m_iceVolumeRatio,
	      &m_rhoCeDry, &m_lambda, &m_Kv, &m_kirchhoffPotential, &m_Kl, &m_Dl, &m_KVOC, &m_airFlowEnthalpyIn,
	      &m_airFlowEnthalpyOut, &m_convectiveMoistureSource, &m_convectiveAirFlow})
		resetVector(*v, n, 0.0);
	// Elements keep this reference pressure unless an air flow model overwrites it.
	resetVector(m_pGas, n, DEFAULT_GAS_PRESSURE);
	resetVector(m_freezeThaw, n, ZORIVAN::FreezeThaw());
	resetVector(m_materialIndex, n, 0u);
	resetComponents(m_energySources, n, NUM_ENERGY_SOURCE_COMPONENTS);
	resetComponents(m_moistureSources, n, NUM_MOISTURE_SOURCE_COMPONENTS);
	resetComponents(m_vocGasSources, n, NUM_VOC_GAS_SOURCE_COMPONENTS);
	resetComponents(m_vocSorbedSources, n, NUM_VOC_SORBED_SOURCE_COMPONENTS);

	// Side fields are indexed by side.number, which the boundary flux code uses as the row, such
	// as m_heatFluxes[side.number][1].
	const unsigned int s = m_nSides;
	resetVector(m_sideAirFlux, s, 0.0);
	// Cleared together with the fields, so the once-only report can be given again for the new
	// grid.
	m_innerSideConditionReported = false;
	resetComponents(m_heatFluxes, s, NUM_HEAT_FLUX_COMPONENTS);
	resetComponents(m_moistureFluxes, s, NUM_MOISTURE_FLUX_COMPONENTS);
	resetComponents(m_vocFluxes, s, NUM_VOC_FLUX_COMPONENTS);
	resetComponents(m_rainFluxes, s, NUM_RAIN_FLUX_COMPONENTS);
	resetComponents(m_heatFluxIntegrals, s, NUM_HEAT_FLUX_COMPONENTS);
	resetComponents(m_moistureFluxIntegrals, s, NUM_MOISTURE_FLUX_COMPONENTS);
	resetComponents(m_vocFluxIntegrals, s, NUM_VOC_FLUX_COMPONENTS);
	resetComponents(m_rainFluxIntegrals, s, NUM_RAIN_FLUX_COMPONENTS);

	// One due flag per output grid, all false until a grid's output time comes.
	m_gridDue.assign(m_outputGrids.size(), false);
}

// Needs resizeFields() first, since it writes m_rhoCeDry[e] and m_materialIndex[e].
void ZorivanCvodeSolver::initElementMaterials() {
	for (unsigned int e = 0; e < m_nElements; ++e) {
		const MM::Material* mat = m_elements[e].material;
		if (mat == nullptr)
			continue; // the initial fields refuse an element without material
		// Volumetric heat capacity of the dry material: for example, 2000 kg/m3 times 850 J/kgK
		// gives 1.7e6 J/m3K.
		m_rhoCeDry[e] = mat->m_paraStorage[MM::Material::MP_RHO].value * mat->m_paraStorage[MM::Material::MP_CE].value;
		m_materialIndex[e] = ZORIVAN::materialIndex(mat, m_materials);
	}
}

// Only energy, moisture and pollutant add equations. For example, energy plus moisture gives 2,
// and energy, moisture and pollutant give 4. Ice, air and salt bits add none.
unsigned int ZorivanCvodeSolver::equationsPerElement(unsigned long balanceMask) {
	unsigned int nEq = 0;
	if (balanceMask & MASK_ENERGY)
		++nEq;
	if (balanceMask & MASK_MOISTURE)
		++nEq;
	if (balanceMask & MASK_POLLUTANT)
		nEq += 2; // pollutant in the pore gas and sorbed
	return nEq;
}

void ZorivanCvodeSolver::initSolutionVector() {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::initSolutionVector]";
	const unsigned long mask = m_init.m_balanceEquationSet.to_ulong();
	const unsigned int nEq = equationsPerElement(mask);
	int id = 0;
	// A non-zero mask can still fail below, when its id is not one of the combinations the switch
	// accepts.
	if (mask == 0)
		throw ARX::Exception("At least one balance equation has to be specified!", FUNC_ID);

	// The only place where the project's bit order meets the solver's.
	if (mask & MASK_ENERGY)
		id |= ID_ENERGY;
	if (mask & MASK_MOISTURE) {
		id |= ID_MOISTURE;
		// ice forms in the moisture of the element; without it the flag
		// only switches on the freeze-thaw counting
		if (mask & MASK_ICE)
			id |= ID_ICE;
	}
	if (mask & MASK_AIR)
		id |= ID_AIR; // the pressure field is steady: no equation of its own
	if (mask & MASK_SALT)
		id |= ID_SALT;
	if (mask & MASK_POLLUTANT)
		id |= ID_POLLUTANT;
	m_nEq = nEq;
	m_balanceEquationId = id;

	ARX::ARX_Message(ARX::FormatString("Number of balance equations per element: %1\n").arg(nEq),
	                 ARX::MSG_PROGRESS, FUNC_ID, 2);

	// The product is formed in size_t so that a large grid cannot overflow unsigned int; for
	// example, 4 equations times 10000 elements give 40000 entries.
	const std::size_t size = static_cast<std::size_t>(nEq) * m_nElements;
	// An allocation failure is turned into an ARX::Exception carrying this function's id, which
	// the caller can report like any other failure.
	try {
		m_yStates.assign(size, 0.0);
		m_yOutput.assign(size, 0.0);
	}
	catch (std::bad_alloc&) {
		throw ARX::Exception("Y memory allocation error!", FUNC_ID);
	}
	m_errWeights.assign(size, 0.0);
	m_localErrors.assign(size, 0.0);

	// The check runs after the vectors are sized; any id outside the listed cases throws.
	switch (id) {
	case ID_H:
	case ID_M:
	case ID_HM:
	case ID_HA:
	case ID_HMA:
	case ID_HP:
	case ID_HMP:
	case ID_HAP:
	case ID_HMAP:
	case ID_HMI:
		break;
	default:
		throw ARX::Exception("This combination of balance equations is invalid or not supported in this solver!",
		                     FUNC_ID);
	}
}

// Needs initSolutionVector() first for m_nEq and m_balanceEquationId. Entries are interleaved per
// element in the fixed order energy, moisture, then two pollutant entries, the same count as
// equationsPerElement(), so j ends at size. For example, energy and moisture on 3 elements give E,
// M, E, M, E, M.
void ZorivanCvodeSolver::initTolerances(const ZORIVAN::ZorProject& project) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::initTolerances]";
	const std::size_t size = static_cast<std::size_t>(m_nEq) * m_nElements;
	try {
		m_absTol.assign(size, 0.0);
	}
	catch (std::bad_alloc&) {
		throw ARX::Exception("Absolute tolerances vector allocation error!", FUNC_ID);
	}
	const ZORIVAN::ZorSolverCVODESettings& settings = project.m_init.m_solverSettings;
	std::size_t j = 0;
	for (unsigned int e = 0; e < m_nElements; ++e) {
		if (m_balanceEquationId & ID_ENERGY)
			m_absTol[j++] = settings.m_absTolEnergy;
		if (m_balanceEquationId & ID_MOISTURE)
			m_absTol[j++] = settings.m_absTolMoisture;
		if (m_balanceEquationId & ID_POLLUTANT) {
			m_absTol[j++] = settings.m_absTolPollutant;
			m_absTol[j++] = settings.m_absTolPollutant;
		}
	}
}

} // namespace ZORIVAN_SOLVER_LIB

// Solver initialisation: from the read project to a started integrator.
//
// The calculation set-up copies what the assignments use into the solver and
// builds the element and side model; then the climate data are read, the
// modules set up, the state vector filled (initial conditions, or the
// restart file of an earlier run) and the integrator configured. The result
// files are created (or, continuing a run, cut back to the restart time)
// last, when every input has passed its checks. The integrator solves
// dy/dt = f(t, y) for the conserved quantities of all elements. An element
// exchanges only with its neighbours (and radiation partners, and the
// members of the groups of its pair conditions or heat pipe), so the
// Jacobian is sparse. The numbering keeps neighbours within `bandWidth`
// element numbers, but a two-dimensional band is mostly zeros and grows
// with the number of elements times the band width: the sparse direct
// solver with a coloured Jacobian is faster for every model (by a few per
// cent even on a one-dimensional wall) and keeps large details in memory.

#include "solver/ZorivanCvodeSolver.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/RepeatedMessages.h"
#include "arx/StringUtils.h"
#include "arx/system.h"
#include "model/conditions/ConditionRequirements.h"
#include "model/project/ZorProject.h"
#include "model/project/zorivan_solver_setup.h"
#include "solver/CvodeIntegrator.h"
#include "solver/MemoryEstimate.h"

namespace ZORIVAN_SOLVER_LIB {

namespace {

const char* const INIT_ID = "[ZorivanCvodeSolver::init]";

/// Right-hand side of the integrator: the divergences of the solver passed
/// as data.
int constructions_divergence_function(double t, const double* y, double* ydot, void* data) {
	return static_cast<ZorivanCvodeSolver*>(data)->calculateDivergences(t, y, ydot);
}

/// Integrand of the integrator's quadratures: the side flows of the solver
/// passed as data.
int side_flux_integrands(double t, const double* y, double* qdot, void* data) {
	return static_cast<ZorivanCvodeSolver*>(data)->calculateFluxIntegrands(t, y, qdot);
}

void progress(const std::string& text) {
	ARX::ARX_Message(text, ARX::MSG_PROGRESS, INIT_ID, 1);
}

/// Bytes in a MB of the messages.
const double MIB = 1024.0 * 1024.0;

void error(const std::string& text) {
	ARX::ARX_Message(text, ARX::MSG_ERROR, INIT_ID, -1);
}

} // namespace

bool ZorivanCvodeSolver::init(const ZORIVAN::ZorProject& project) {
	ARX::IndentationGuard indent;
	try {
		clear();
		// a run starts: the messages repeated at every step count from here
		ARX::RepeatedMessages::reset();
		m_projectFile = project.m_projectFile;
		m_init = project.m_init;
		m_disc = project.m_disc;
		m_flags = project.m_solverFlags;
		m_verbosity = m_flags.verbosityLevel;
		m_defaultTemperature = project.m_conditions.m_defaultConds[ZORIVAN::ZorConditions::DEFAULT_TEMPERATURE];
		m_defaultRelHum = project.m_conditions.m_defaultConds[ZORIVAN::ZorConditions::DEFAULT_RELHUM];
		const ZORIVAN::ZorSolverCVODESettings& settings = m_init.m_solverSettings;
		const unsigned long balances = m_init.m_balanceEquationSet.to_ulong();

		progress("Setting up project\n");

		// before anything of the model is allocated
		check_memory(project, equationsPerElement(balances),
		             m_linearSolver == LINEAR_SOLVER_SPARSE ? JacobianKind::SPARSE : JacobianKind::BAND);

		unsigned int bandWidth = 0;
		project.setup_calculation(m_materials, m_wallData, m_climateConditions, m_boundaryConditions,
		                          m_initialConditions, m_fieldConditions, m_contactConditions, m_outputFormats,
		                          m_outputFiles, m_outputGrids, m_elements, m_sides, m_contactParameters, bandWidth,
		                          m_outputDir);
		// the disk the results go to
		progress(ARX::FormatString("Free disk space: %1 MB\n")
		             .arg(ARX::getFreeDiskSpace(m_outputDir) / 1024)
		             .str());
		m_nElements = static_cast<unsigned int>(m_elements.size());
		m_nSides = static_cast<unsigned int>(m_sides.size());
		// every condition in use, also one whose window opens late
		ZORIVAN::check_condition_requirements(m_boundaryConditions, m_fieldConditions, m_init.m_balanceEquationSet);

		ZORIVAN::prepare_calculation(m_init.m_balanceEquationSet, m_materials, m_climateConditions,
		                             project.m_placeholders);
		initPollutantModule(project);
		initAirflowModule(bandWidth);
		m_overfillLimit = m_init.m_useHydrostatic ? HYDROSTATIC_DELTA_OL_LIMIT : 0;

		// Time means keep one value per element or side of their file.
		m_outputHistory.assign(m_outputFiles.size(), ZorOutputHistory());
		for (std::size_t k = 0; k < m_outputFiles.size(); ++k) {
			const ZORIVAN::ZorOutputFormat& format = m_outputFiles[k].fmt();
			if (format.m_timeType != ZORIVAN::ZorOutputFormat::TIME_MEAN)
				continue;
			if (format.m_type == ZORIVAN::ZorOutputFormat::FIELD)
				m_outputHistory[k].m_values.assign(m_outputFiles[k].m_elements.size(), 0.0);
			else if (format.m_type == ZORIVAN::ZorOutputFormat::FLUX)
				m_outputHistory[k].m_values.assign(m_outputFiles[k].m_sides.size(), 0.0);
			else {
				error("Invalid/undefined output format type in output format '" + format.m_name + "'!");
				return false;
			}
		}

		const ZORIVAN::ZorOutputs& outputs = project.m_outputs;
		m_maxHygRelHum = outputs.m_maxHygRelHum;
		m_expRefTemperature = outputs.m_expRefTemper;
		m_expRefRelHum = outputs.m_expRefRelHum;
		m_freezeThawCountMode = outputs.m_thawBegin;
		m_freezeThawLimit = outputs.m_freezeBegin;

		progress("Setting up simulation time frame\n");
		m_t = 0;
		m_tEnd = m_tEndFeedback = m_init.m_duration.value;
		m_tStart = 0;
		m_climateTimeOffset = m_init.m_startTime;

		resizeFields();
		initElementMaterials();
		if (balances & MASK_ENERGY) {
			// U = (m c_w + rho c) T: the temperature is U divided by it.
			for (const ZORIVAN::MaterialDescription& md : m_materials) {
				const MM::Material& mat = md.material();
				if (mat.m_paraStorage[MM::Material::MP_RHO].value * mat.m_paraStorage[MM::Material::MP_CE].value <= 0)
					throw ARX::Exception("RHO*CE <= 0 for material " + md.name() + "!", INIT_ID);
			}
		}
		initSolutionVector();
		initTolerances(project);

		setRestartModel();
		// Every path is judged before a file of an earlier run is opened: a
		// continued run reads its result and restart files, and a pipe or
		// device in their place would block or feed that read without end.
		checkResultPaths(project);
		progress("Setting initial conditions\n");
		if (m_flags.restart) {
			setRestartFields(m_yStates.data());
			m_tStart = m_t;
		}
		else
			setInitialFields(m_yStates.data());

		progress("Initializing CVODE integrator\n");
		CvodeIntegrator* integrator = new CvodeIntegrator(m_yStates.size());
		m_cvodeMem.reset(integrator);
		m_relTol = settings.m_relTol;
		m_relTolLevel = 0;
		const int started = integrator->init(constructions_divergence_function, this, m_t, m_yStates.data(),
		                                     m_relTol, m_absTol.data());
		if (started != IntegratorInterface::SUCCESS) {
			error(started == IntegratorInterface::MEM_FAIL ? ARX::OUT_OF_MEMORY_TEXT
			                                               : "CVodeMalloc init error!");
			return false;
		}
		const bool sparse = m_linearSolver == LINEAR_SOLVER_SPARSE;
		int flag;
		if (sparse)
			flag = integrator->attachSparseSolver(jacobianPattern());
		else {
			// Element e couples to the elements up to bandWidth numbers away,
			// each with nEq unknowns.
			const long halfBandwidth = static_cast<long>(m_nEq) * (bandWidth + 1) - 1;
			flag = integrator->attachBandSolver(halfBandwidth, halfBandwidth);
		}
		if (flag != IntegratorInterface::SUCCESS) {
			const std::string name = sparse ? "KLU" : "CVBand";
			if (flag == IntegratorInterface::LS_MEM_FAIL)
				error(ARX::OUT_OF_MEMORY_TEXT);
			else if (flag == IntegratorInterface::LS_ILL_INPUT)
				error(name + " init error (wrong input?)");
			else
				error(name + " init error");
			return false;
		}

		CvodeIntegrator::Settings steps;
		steps.maxOrder = settings.m_maxOrder;
		steps.maxSteps = settings.m_maxSteps;
		steps.initialStep = settings.m_para[ZORIVAN::ZorSolverCVODESettings::SP_INITIAL_DT].value;
		steps.maxStep = settings.m_para[ZORIVAN::ZorSolverCVODESettings::SP_MAX_DT].value;
		steps.minStep = settings.m_para[ZORIVAN::ZorSolverCVODESettings::SP_MIN_DT].value;
		integrator->configure(steps);
		// No step may pass the end: climate data end there.
		integrator->setStopTime(m_tEnd);

		// Looser tolerances tighten the Newton iteration's convergence test,
		// gravity-driven liquid flow (stiffer) even more.
		double r = m_relTol / 1e-5;
		if (m_init.m_useGravity)
			r *= 10;
		if (r > 1) {
			const double c = 0.1 / r;
			progress(ARX::FormatString("Setting Nonlinear convergence coefficient to %1\n").arg(c).str());
			integrator->setNonlinearConvergenceCoefficient(c);
		}

		m_integrateFluxes = false;
		for (ZORIVAN::ZorOutputFile& file : m_outputFiles) {
			const ZORIVAN::ZorOutputFormat& format = file.fmt();
			switch (format.m_timeType) {
			case ZORIVAN::ZorOutputFormat::TIME_MEAN:
				file.initLastOutputValues(m_nElements, m_nSides);
				m_integrateFluxes = true;
				break;
			case ZORIVAN::ZorOutputFormat::TIME_INTEGRAL:
				if (format.m_type != ZORIVAN::ZorOutputFormat::FLUX)
					throw ARX::Exception("You can only integrate flux outputs in time. Output format '" + format.m_name +
					                         "' was defined with time integration!",
					                     INIT_ID);
				m_integrateFluxes = true;
				break;
			default: break;
			}
		}
		if (balances & MASK_ICE) {
			m_integrateFluxes = true;
			ZORIVAN::FreezeThaw::m_tLastUpdate = m_t;
		}
		// Of the flux integrals only those that the outputs write are carried.
		selectIntegratedFluxes();
		if (fluxIntegralCount() > 0) {
			// The integrals start from what the members hold: zero, or the
			// values of a continued run.
			m_fluxIntegralValues.assign(fluxIntegralCount(), 0.0);
			packFluxIntegrals(m_fluxIntegralValues.data());
			const int res = integrator->initIntegrals(side_flux_integrands, m_fluxIntegralValues.size(),
			                                          m_fluxIntegralValues.data());
			if (res != IntegratorInterface::SUCCESS)
				throw ARX::Exception(ARX::FormatString("Cannot set up the time integrals of the side flows (%1)!")
				                         .arg(CvodeIntegrator::flagName(res)),
				                     INIT_ID);
		}

		m_gridNextOutputTimes.assign(m_outputGrids.size(), 0.0);
		for (std::size_t i = 0; i < m_outputGrids.size(); ++i) {
			m_outputGrids[i].prepareCalculation(m_init.m_duration.value);
			m_gridNextOutputTimes[i] = m_outputGrids[i].nextOutputTime(m_t - 1);
		}
		for (ZORIVAN::ZorBoundaryCond& bc : m_boundaryConditions)
			bc.prepareCalculation(m_tEnd);
		for (ZORIVAN::ZorFieldCond& fc : m_fieldConditions)
			fc.prepareCalculation(m_tEnd);
		if (m_flags.restart) {
			restoreRestartLines(RESTORE_RESULT_FILES);
			restoreRestartLines(RESTORE_WITH_OUTPUTS);
		}
		checkOpenFileLimit();
		checkFileSizeLimit();
		checkClimateData();
		evaluateAtStart();

		// Only now, with every input checked, are files of earlier runs
		// touched: a run that fails on its input leaves them as they were.
		// The files it replaces give their room to the run.
		const double needed = estimatedResultBytes();
		const double replaced = replacedResultBytes();
		const double available =
		    1024.0 * static_cast<double>(ARX::getFreeDiskSpace64(m_outputDir)) + replaced;
		if (needed > available)
			throw ARX::Exception(
			    ARX::FormatString("The result files of this run need about %1 MB, but only %2 MB "
			                      "are free in '%3'%4!")
			        .arg(std::ceil(needed / MIB))
			        .arg(std::floor(available / MIB))
			        .arg(m_outputDir.absolutePath())
			        .arg(replaced > 0 ? ARX::FormatString(" (with the %1 MB of the files it replaces)")
			                                .arg(std::floor(replaced / MIB))
			                                .str()
			                          : std::string()),
			    INIT_ID);
		// a fresh run (or a test of one) replaces the results: the state of
		// an earlier run must not be continued into them
		if (!m_flags.restart)
			removeRestartFiles();
		const std::vector<double> fromTimes = m_resultFromTimes;
		try {
			ZORIVAN::ZorOutputs::initOutputFiles(m_outputFiles, project, m_materials, m_elements, m_sides,
			                                     m_outputStreams, m_flags.restart, m_tStart, outputRowTimes(),
			                                     &m_resultFromTimes);
		}
		catch (ARX::Exception& ex) {
			ex.writeMsgStackToError();
			error("Error creating output files!");
			return false;
		}
		catch (std::exception& ex) {
			error(ARX::failure_text(ex));
			error("Error creating output files!");
			return false;
		}
		// a result file made anew holds the rows after the restart time: the
		// restart file says so before a stop could leave it with fewer rows
		if (m_flags.restart && m_resultFromTimes != fromTimes)
			writeRestartFile(m_t);
		if (settings.m_useMonitorsFile) {
			const ARX::Path path = monitorFilePath(m_projectFile);
			m_monitorStream.reset(new std::ofstream(
			    path.str(), m_flags.restart ? std::ios_base::app : std::ios_base::out | std::ios_base::trunc));
			if (!*m_monitorStream)
				throw ARX::Exception(ARX::FormatString("Cannot open monitor file '%1'%2!")
				                         .arg(path)
				                         .arg(ARX::errno_suffix(errno)),
				                     INIT_ID);
			if (m_flags.restart)
				*m_monitorStream << std::endl;
			writeMonitorHeader();
		}


		m_initialized = true;
		return true;
	}
	catch (ARX::Exception& ex) {
		ex.writeMsgStackToError();
	}
	catch (std::exception& ex) {
		error(ARX::failure_text(ex));
	}
	error("Error during initialization of solver!");
	return false;
}

JacobianPattern ZorivanCvodeSolver::jacobianPattern() const {
	std::vector<std::pair<unsigned int, unsigned int>> couplings;
	couplings.reserve(m_sides.size());
	for (const ZORIVAN::ZorSide& side : m_sides)
		if (side.firstElement != nullptr && side.secondElement != nullptr)
			couplings.emplace_back(static_cast<unsigned int>(side.firstElement->number),
			                       static_cast<unsigned int>(side.secondElement->number));
	// Long-wave exchange across air layers reaches past the side neighbours.
	for (const ZORIVAN::ZorElement& e : m_elements)
		for (int partner : {e.lwPartnerLeft, e.lwPartnerRight, e.lwPartnerTop, e.lwPartnerBottom})
			if (partner >= 0)
				couplings.emplace_back(static_cast<unsigned int>(e.number), static_cast<unsigned int>(partner));
	if (m_groupCouplingsInPattern) {
		// Conditions that act through group means couple every member of
		// their groups with every other: the two groups of a remote or PCM
		// pair, the elements around a heat pipe. Without these entries the
		// Newton iteration would not keep what a switching pair moves.
		// Such a group is a dense block of the pattern: past
		// MAX_COUPLED_GROUP_UNKNOWNS it is left out (its switch then rests on
		// the narrow fade of the pair's flow).
		std::vector<unsigned int> group;
		const unsigned int nEq = m_nEq;
		auto addGroup = [&couplings, &group, nEq]() {
			std::sort(group.begin(), group.end());
			group.erase(std::unique(group.begin(), group.end()), group.end());
			if (group.size() * nEq > MAX_COUPLED_GROUP_UNKNOWNS)
				return;
			for (std::size_t i = 0; i < group.size(); ++i)
				for (std::size_t j = i + 1; j < group.size(); ++j)
					couplings.emplace_back(group[i], group[j]);
		};
		for (const ZORIVAN::ZorFieldCond& fc : m_fieldConditions) {
			// each pair once, from the member that comes first in the vector
			if (!fc.couplesRemoteGroup() || fc.m_remoteCond == nullptr ||
			    (fc.m_remoteCond->m_remoteCond == &fc && fc.m_remoteCond < &fc))
				continue;
			group = fc.m_elementIndices;
			if (fc.m_remoteCond != &fc)
				group.insert(group.end(), fc.m_remoteCond->m_elementIndices.begin(),
				             fc.m_remoteCond->m_elementIndices.end());
			addGroup();
		}
		for (const ZORIVAN::ZorBoundaryCond& bc : m_boundaryConditions) {
			if (bc.m_type != ZORIVAN::ZorBoundaryCond::HEATCOND ||
			    bc.m_kind != ZORIVAN::ZorBoundaryCond::HEATPIPE)
				continue;
			group = bc.m_elementIndices;
			addGroup();
		}
	}
	return JacobianPattern(m_nElements, m_nEq, couplings);
}

void ZorivanCvodeSolver::initPollutantModule(const ZORIVAN::ZorProject& project) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::initPollutantModule]";
	if (!(m_init.m_balanceEquationSet.to_ulong() & MASK_POLLUTANT))
		return;

	// Placeholders first: "$(PROJECT_DIR)/voc.db" names an existing file.
	const ARX::Path database = project.m_init.m_vocDatabase.withReplacedPlaceholders(
	    project.m_placeholders.placeholderMap());
	if (!database.isValid() || !database.exists())
		throw ARX::Exception("Missing pollutant/VOC database file name!", FUNC_ID);
	std::string errorText;
	if (!m_pollutantLib.readDatabase(database, errorText)) {
		ARX::ARX_Message(errorText, ARX::MSG_ERROR, FUNC_ID, -1);
		throw ARX::Exception("Error initializing pollutant/VOC lib!", FUNC_ID);
	}

	std::string idText = project.m_init.m_vocIDs;
	for (char& c : idText)
		if (c == ';')
			c = '\n';
	std::vector<std::string> ids;
	std::istringstream words(idText);
	std::string word;
	while (words >> word) {
		ARX::trim(word);
		ids.push_back(word);
	}

	std::vector<std::string> names;
	std::vector<double> mew, porosity;
	for (const ZORIVAN::MaterialDescription& md : m_materials) {
		const MM::Material& mat = md.material();
		names.push_back(md.name());
		mew.push_back(mat.m_paraTransport[MM::Material::MP_MEW].value);
		if (mew.back() <= 0)
			throw ARX::Exception("MEW <= 0 for material " + md.name() + "!", FUNC_ID);
		porosity.push_back(mat.m_paraStorage[MM::Material::MP_THETA_POR].value);
		if (porosity.back() <= 0)
			throw ARX::Exception("OPOR <= 0 for material " + md.name() + "!", FUNC_ID);
	}
	if (!m_pollutantLib.init(ids, names, mew, porosity, errorText)) {
		ARX::ARX_Message(errorText, ARX::MSG_ERROR, FUNC_ID, -1);
		throw ARX::Exception("Error initializing pollutant/VOC lib!", FUNC_ID);
	}

	// Every element exchanges pollutant between pore gas and material: the
	// automatic adsorption condition of the set-up (the last of its type)
	// applies wherever none was assigned.
	const ZORIVAN::ZorFieldCond* adsorption = nullptr;
	for (const ZORIVAN::ZorFieldCond& fc : m_fieldConditions)
		if (fc.m_type == ZORIVAN::ZorFieldCond::VOCADSORPTION)
			adsorption = &fc;
	if (adsorption == nullptr)
		throw ARX::Exception("Missing pollutant adsorption field condition!", FUNC_ID);
	for (ZORIVAN::ZorElement& element : m_elements) {
		bool hasAdsorption = false;
		for (const ZORIVAN::ZorFieldCond* fc : element.fieldConds)
			hasAdsorption = hasAdsorption || fc->m_type == ZORIVAN::ZorFieldCond::VOCADSORPTION;
		if (!hasAdsorption)
			element.fieldConds.push_back(adsorption);
	}
}

void ZorivanCvodeSolver::initAirflowModule(unsigned int bandWidth) {
	if (!(m_init.m_balanceEquationSet.to_ulong() & MASK_AIR))
		return;
	m_airFlow.init(AIRFLOW_LIB::AirFlowLibrary::LINEAR, m_elements, m_sides, bandWidth, m_init.m_useBuoyancy);
	// refused here rather than as a singular matrix at the first step
	m_airFlow.checkPressureBoundaries();
	m_airFlow.m_temperatures = &m_T;
	m_airFlow.m_relHumidities = &m_RH;
	m_airFlow.m_moistureContents = &m_thetaL;
	// Joints and contact layers resist the air flow across their side.
	for (unsigned int s = 0; s < m_nSides; ++s)
		m_airFlow.m_sideResistances[s] = m_contactParameters[s][ZORIVAN::ZorContactCond::AIRCONVRES];
}

} // namespace ZORIVAN_SOLVER_LIB

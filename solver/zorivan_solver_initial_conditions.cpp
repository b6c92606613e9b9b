// Initial fields: the element states at the start of a run from the initial
// conditions assigned to the elements, or the project's defaults.
//
// Each element takes its last assigned temperature condition and its last
// assigned moisture condition (moisture content, moisture mass, relative
// humidity or capillary pressure). The moisture condition is turned into the
// moisture content theta through the moisture retention curve, then
//
//   m = rho_w theta,   U = (m c_w + rho c) T,
//
// which are the conserved quantities of the state vector. Values outside the
// physical range are corrected with a warning so that a run can start.
//
// With ice, part of the water of an element below 0 C is frozen, and frozen
// water holds less energy than liquid water by its latent heat. The energy
// density above would put all the water in the liquid state, and the first
// decomposition would then freeze part of it and warm the element by the
// latent heat released. The initial energy density is instead the one whose
// decomposition gives back the initial temperature with the initial moisture,
// liquid and ice in the equilibrium that the decomposition itself computes.

#include "solver/ZorivanCvodeSolver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "arx/Constants.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/MultiLanguageString.h"
#include "arx/math.h"
#include "arx/physics.h"
#include "solver/KelvinRelation.h"

namespace ZORIVAN_SOLVER_LIB {

using ZORIVAN::ZorInitialCond;

namespace {

const char* const SET_IC_LOCATION = "[ZorivanCvodeSolver::setInitialConditions]";

/// Corrections of initial values are shown at every verbosity.
void warn(const std::string& text, const char* location = SET_IC_LOCATION) {
	ARX::ARX_Message(text, ARX::MSG_WARNING, location, -1);
}

/// Temperature below which material data are rarely valid [K].
const double T_LOW_WARNING = 223.15;
/// Driest liquid pressure accepted as an initial value [Pa].
const double PL_MIN = -1e10;

} // namespace

void ZorivanCvodeSolver::setInitialFields(double* y) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::setInitialFields]";
	const int id = m_balanceEquationId;
	std::size_t j = 0;
	for (unsigned int e = 0; e < m_nElements; ++e) {
		const ZORIVAN::ZorElement& element = m_elements[e];
		if (element.material == nullptr)
			throw std::runtime_error(std::string(FUNC_ID) + ARX::FormatString("  No material assigned to element [%1,%2]!")
			                                                    .arg(element.gridPos.x)
			                                                    .arg(element.gridPos.y)
			                                                    .str());
		switch (id) {
		case ID_H:
		case ID_HA:
			initialConditionsH(e);
			y[j++] = m_energyDensity[e];
			break;
		case ID_M:
			initialConditionsM(e);
			y[j++] = m_moistureDensity[e];
			break;
		case ID_HM:
		case ID_HMA:
		case ID_HMI:
			initialConditionsHM(e);
			if (id == ID_HMI)
				initialEnergyWithIce(e);
			y[j++] = m_energyDensity[e];
			y[j++] = m_moistureDensity[e];
			break;
		case ID_HP:
		case ID_HAP:
			initialConditionsHP(e);
			y[j++] = m_energyDensity[e];
			y[j++] = m_vocGasDensity[e];
			y[j++] = m_vocSorbedDensity[e];
			break;
		case ID_HMP:
		case ID_HMAP:
			initialConditionsHMP(e);
			y[j++] = m_energyDensity[e];
			y[j++] = m_moistureDensity[e];
			y[j++] = m_vocGasDensity[e];
			y[j++] = m_vocSorbedDensity[e];
			break;
		default: throw std::runtime_error(std::string(FUNC_ID) + "  Implementation of initial condition setup missing!");
		}
		// The decomposition decomposes only elements whose values changed:
		// a stored value that cannot match makes the first one see them all.
		if (id != ID_H && id != ID_M && id != ID_HA)
			m_energyDensity[e] = 0;
	}
}

void ZorivanCvodeSolver::setInitialConditionHM(unsigned int e) {
	const ZORIVAN::ZorElement& element = m_elements[e];
	const MM::Material& mat = *element.material;
	const std::uint32_t flags = mat.m_identification.m_flags;
	// messages name the material in the language of the run
	const std::string materialName = mat.m_identification.m_name.string(ARX::MultiLanguageString::m_language, true);

	// The last assigned condition of each kind wins.
	const ZorInitialCond* temperatureCond = nullptr;
	const ZorInitialCond* moistureCond = nullptr;
	for (auto it = element.initialConds.rbegin(); it != element.initialConds.rend(); ++it) {
		const ZorInitialCond* ic = *it;
		switch (ic->type) {
		case ZorInitialCond::TEMPER:
			if (temperatureCond == nullptr)
				temperatureCond = ic;
			break;
		case ZorInitialCond::MSTCONT:
		case ZorInitialCond::MSTMASS:
		case ZorInitialCond::RELHUM:
		case ZorInitialCond::CAPPRESS:
			if (moistureCond == nullptr)
				moistureCond = ic;
			break;
		default: break;
		}
		if (temperatureCond != nullptr && moistureCond != nullptr)
			break;
	}

	const double T = temperatureCond != nullptr ? temperatureCond->value.value : m_defaultTemperature.value;
	m_T[e] = T;
	if (T < T_LOW_WARNING)
		warn("Initial temperature below -50 degree C. Simulation results will probably be invalid!");

	const ZorInitialCond::condition_t moistureType =
	    moistureCond != nullptr ? moistureCond->type : ZorInitialCond::RELHUM;
	double value = moistureCond != nullptr ? moistureCond->value.value : m_defaultRelHum.value;

	double m = 0;
	double theta = 0;
	// the start value of the later retention-curve inversions
	m_pc[e] = -100;

	const bool air = (flags & MM::MaterialIdentification::AIR) != 0;
	const bool hasStorage = mat.m_moistureStorage.m_storageType != MM::MoistureStorage::MST_NONE;
	const ARX::Parameter& thetaEff = mat.m_paraStorage[MM::Material::MP_THETA_EFF];
	const std::uint32_t INERT = MM::MaterialIdentification::VAPOR_TIGHT | MM::MaterialIdentification::WATER_TIGHT;
	const std::string missingStorage =
	    "Missing moisture storage function for material '" + materialName + "', using 0 kg/m3 as moisture content.\n";

	if ((flags & INERT) != INERT) {
		switch (moistureType) {
		case ZorInitialCond::RELHUM:
			if (air) {
				// humid air: vapour only
				m = value * ARX::f_psat(T) / (ARX::R_VAPOR * T);
				theta = m / ARX::RHO_W;
			}
			else if (!hasStorage)
				warn(missingStorage);
			else {
				if (value < 0.01) {
					value = 0.01;
					warn("Initial relative humidity below 1%. It was automatically corrected to 1% RH!");
				}
				else if (value > 1) {
					value = 1;
					warn("Initial relative humidity above 100%. It was automatically corrected to 100% RH!");
				}
				const double pl = liquidPressureOfRH(value, T);
				m_pc[e] = pl;
				theta = mat.m_moistureStorage.Thetal_pl(pl, T);
				m = theta * ARX::RHO_W;
			}
			break;

		case ZorInitialCond::MSTMASS:
			m = value;
			if (m < 0) {
				m = 0;
				warn("Initial moisture mass density negative. It was automatically corrected to 0 kg/m3!");
			}
			if (!thetaEff.name.empty() && m > ARX::RHO_W * thetaEff.value) {
				m = ARX::RHO_W * thetaEff.value;
				warn("Initial moisture mass density too large. It was automatically corrected to effective "
				     "saturation!");
			}
			theta = m / ARX::RHO_W;
			break;

		case ZorInitialCond::MSTCONT:
			theta = value;
			if (theta < 0) {
				theta = 0;
				warn("Initial moisture content is negative. It was automatically corrected to 0 m3/m3!");
			}
			if (!thetaEff.name.empty() && theta > thetaEff.value) {
				theta = thetaEff.value;
				warn("Initial moisture content too big. It was automatically corrected to effective saturation!");
			}
			m = theta * ARX::RHO_W;
			break;

		case ZorInitialCond::CAPPRESS:
			if (air)
				warn("Capillary pressure IC not applicable to AIR materials '" + materialName +
				     "', using 0 kg/m3 as moisture content.\n");
			else if (!hasStorage)
				warn(missingStorage);
			else {
				if (value < PL_MIN) {
					value = PL_MIN;
					warn("Initial capillary pressure too small. It was automatically corrected to -1e10 Pa!");
				}
				else if (value >= 0) {
					value = 0;
					warn("Initial capillary pressure too large (must be negative!). It was automatically corrected "
					     "to 0 Pa!");
				}
				m_pc[e] = value;
				theta = std::max(mat.m_moistureStorage.Thetal_pl(value, T), 1e-10);
				m = theta * ARX::RHO_W;
			}
			break;

		default: break;
		}
	}

	m_moistureDensity[e] = m;
	m_thetaL[e] = theta;
	m_energyDensity[e] = (m * ARX::C_WATER + m_rhoCeDry[e]) * T;
	m_freezeThaw[e].setMaterial(&mat);
}

void ZorivanCvodeSolver::initialEnergyWithIce(unsigned int e) {
	const char* const FUNC_ID = "[ZorivanCvodeSolver::setInitialFields]";
	const double T0 = m_T[e];
	const double m = m_moistureDensity[e];
	// Temperature that the decomposition gives for the energy density U at
	// the initial moisture; it rises with U.
	auto excess = [&](double U) {
		m_energyDensity[e] = U;
		m_moistureDensity[e] = m;
		if (decomposeHM(e) != 0) {
			const ZORIVAN::ZorElement& element = m_elements[e];
			throw std::runtime_error(std::string(FUNC_ID) +
			                         ARX::FormatString("  Cannot decompose the initial state of element [%1,%2] "
			                                           "with ice!")
			                             .arg(element.gridPos.x)
			                             .arg(element.gridPos.y)
			                             .str());
		}
		return m_T[e] - T0;
	};

	// All water liquid: the decomposition gives T0 unless some of it freezes,
	// and then the element keeps its initial fields as they are.
	const double pc = m_pc[e];
	double uHigh = m_energyDensity[e];
	double fHigh = excess(uHigh);
	const double T_TOLERANCE = 1e-7; // [K]
	if (fHigh <= T_TOLERANCE) {
		m_energyDensity[e] = uHigh;
		m_T[e] = T0;
		m_pc[e] = pc;
		m_iceDensity[e] = 0;
		return;
	}
	// Less energy until the element is colder than T0: steps of the sensible
	// heat capacity, doubled each time, for the latent heat can be much larger.
	const double capacity = m * ARX::C_WATER + m_rhoCeDry[e];
	double step = capacity * fHigh;
	double uLow = uHigh - step;
	double fLow = excess(uLow);
	while (fLow > 0) {
		uHigh = uLow;
		fHigh = fLow;
		step *= 2;
		uLow -= step;
		fLow = excess(uLow);
	}
	// Regula falsi with the Illinois modification on the bracket.
	const int MAX_ITERATIONS = 200;
	ARX::IllinoisBracket bracket{uHigh, fHigh, uLow, fLow};
	double U = uLow;
	double f = fLow;
	for (int k = 0; k < MAX_ITERATIONS && std::fabs(f) > T_TOLERANCE; ++k) {
		U = bracket.next();
		f = excess(U);
		bracket.take(U, f);
	}
	if (std::fabs(f) > T_TOLERANCE) {
		const ZORIVAN::ZorElement& element = m_elements[e];
		throw std::runtime_error(std::string(FUNC_ID) +
		                         ARX::FormatString("  No initial energy density found that gives element [%1,%2] its "
		                                           "initial temperature with ice!")
		                             .arg(element.gridPos.x)
		                             .arg(element.gridPos.y)
		                             .str());
	}
	m_energyDensity[e] = U;
}

void ZorivanCvodeSolver::initialConditionsH(unsigned int e) { setInitialConditionHM(e); }

void ZorivanCvodeSolver::initialConditionsM(unsigned int e) { setInitialConditionHM(e); }

void ZorivanCvodeSolver::initialConditionsHM(unsigned int e) { setInitialConditionHM(e); }

void ZorivanCvodeSolver::initialConditionsHP(unsigned int e) {
	initialConditionsH(e);
	initialPollutant(e, "Initial VOC mass density below 0 kg/m3. It was automatically corrected to 0 kg/m3!\n",
	                 "[ZorivanCvodeSolver::initialConditionsHP]");
}

void ZorivanCvodeSolver::initialConditionsHMP(unsigned int e) {
	initialConditionsHM(e);
	initialPollutant(e,
	                 "WARNING: Initial VOC mass density below 0 kg/m3. It was automatically corrected to 0 kg/m3!\n",
	                 "[ZorivanCvodeSolver::initialConditionsHMP]");
}

void ZorivanCvodeSolver::initialPollutant(unsigned int e, const char* warning, const char* location) {
	const std::vector<const ZorInitialCond*>& conds = m_elements[e].initialConds;
	double q = 0;
	for (auto it = conds.rbegin(); it != conds.rend(); ++it)
		if ((*it)->type == ZorInitialCond::VOCMASS) {
			q = (*it)->value.value;
			break;
		}
	if (q < 0) {
		q = 0;
		warn(warning, location);
	}
	// a pollutant stored in the material has sorbed completely
	m_vocSorbedDensity[e] = q;
	m_vocGasDensity[e] = 0;
}

} // namespace ZORIVAN_SOLVER_LIB

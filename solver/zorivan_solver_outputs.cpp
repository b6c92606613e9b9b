// Output quantities: at every output time the solver derives the quantities
// that exist only for the result files (overhygroscopic water, expansions,
// dew point, mean flux densities of an element ...), then writes one data
// line to every result file whose grid is due, as the instantaneous value,
// the running time integral or the mean over the last output interval.
//
// Time means of a flux file: with I(t) the time integral of the flow through
// a side since the run's start, the mean over (t0, t] is (I(t) - I(t0)) /
// (t - t0). The history of each file holds t0 and I(t0); before the first
// line of a run t0 is the run's start, where every integral is zero.
#include "solver/ZorivanCvodeSolver.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iterator>

#include <sys/stat.h>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/UnitVector.h"
#include "arx/system.h"
#include "model/basics/KeywordList.h"
#include "model/outputs/ZorOutputs.h"
#include "solver/KelvinRelation.h"

using ZORIVAN::ZorOutputFormat;

namespace ZORIVAN_SOLVER_LIB {

namespace {

const char* const WRITE_OUTPUT = "[ZorivanCvodeSolver::writeOutput]";

/// A grid whose next output time lies this close to t [s] is due.
const double GRID_DUE_TOLERANCE = 0.001;

/// Dew point [K] of air at T [K] and relative humidity phi: the Magnus
/// relation over ice below 0 C and over water above, in the form
/// (T - d) phi^k + d.
double dewPoint(double T, double phi) {
	const bool ice = T < 273.15;
	const double d = ice ? 124.55 : 163.35;
	const double k = ice ? 1 / 12.3 : 1 / 8.02;
	return (T - d) * std::pow(phi, k) + d;
}

/// Flow through a side over its area; a side without area (on the axis of
/// a rotation-symmetric construction) carries no flux.
double density(double flow, const ZORIVAN::ZorSide& side) { return side.area == 0 ? 0 : flow / side.area; }

/// Of two flux densities the one of larger magnitude, the first on a tie;
/// 0 where neither side exists.
double largerFlux(const ZORIVAN::ZorSide* first, const ZORIVAN::ZorSide* second,
                  const std::vector<double>& flows) {
	double v = 0;
	if (first != nullptr)
		v = density(flows[static_cast<std::size_t>(first->number)], *first);
	if (second != nullptr) {
		const double w = density(flows[static_cast<std::size_t>(second->number)], *second);
		if (first == nullptr || std::fabs(w) > std::fabs(v))
			v = w;
	}
	return v;
}

/// Mean of |value(side)| / area over the element's existing sides; 0 without side.
template <typename Value> double meanOverSides(const ZORIVAN::ZorElement& el, Value value) {
	double sum = 0;
	int n = 0;
	for (const ZORIVAN::ZorSide* s : {el.sideLeft, el.sideRight, el.sideTop, el.sideBottom}) {
		if (s == nullptr)
			continue;
		sum += std::fabs(density(value(*s), *s));
		++n;
	}
	return n == 0 ? 0 : sum / n;
}

typedef ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver::OutputFieldSet FieldSet;

/// The quantities that the output preparation computes, in groups that are
/// computed together: the hygroscopic limits need two inversions of the
/// moisture retention curve per element.
const std::vector<int> HYGROSCOPIC_FIELDS = {ZorOutputFormat::OVHWATCONT, ZorOutputFormat::ULIQU,
                                             ZorOutputFormat::OVHWATMASS, ZorOutputFormat::HYGRIC_EXPANSION,
                                             ZorOutputFormat::TOTAL_EXPANSION};
const std::vector<int> MOISTURE_FIELDS = {ZorOutputFormat::SATDEGREE, ZorOutputFormat::DEW_POINT,
                                          ZorOutputFormat::WATERMASS, ZorOutputFormat::MOISTSOURCE};
const std::vector<int> ENERGY_FIELDS = {ZorOutputFormat::THERMAL_EXPANSION,
                                        ZorOutputFormat::TOTAL_EXPANSION,
                                        ZorOutputFormat::HEATSOURCE,
                                        ZorOutputFormat::HP_FLOW_TEMPERATURE,
                                        ZorOutputFormat::HP_RETURN_FLOW_TEMPERATURE,
                                        ZorOutputFormat::HP_HEAT_FLUX,
                                        ZorOutputFormat::HEATFLUXMEAN};
const std::vector<int> AIR_FIELDS = {ZorOutputFormat::GASPRESS_DIFF, ZorOutputFormat::AIRFLUXMEAN,
                                     ZorOutputFormat::AIRFLUXMAX_X, ZorOutputFormat::AIRFLUXMAX_Y,
                                     ZorOutputFormat::AIRENTHALPYFLUX};
const std::vector<int> VOC_FIELDS = {ZorOutputFormat::VOCSOURCE};

/// True when the set holds one of the group's quantities.
bool anyOf(const FieldSet& needed, const std::vector<int>& group) {
	for (int q : group)
		if (needed.test(static_cast<std::size_t>(q)))
			return true;
	return false;
}

/// Which per-side vector a flux quantity reads.
enum flux_source_t { FROM_HEAT, FROM_MOISTURE, FROM_VOC, FROM_RAIN, FROM_AIR };

/// A flux quantity: the balances it needs, the component it reads, and
/// whether its time integral and time mean are written.
struct FluxQuantity {
	int gate;
	flux_source_t source;
	unsigned int component;
	bool integral;
	bool mean;
};

const int E = ZorivanCvodeSolver::ID_ENERGY;
const int M = ZorivanCvodeSolver::ID_MOISTURE;

/// Indexed by ZorOutputFormat::flux_t.
const FluxQuantity FLUX_QUANTITIES[ZorOutputFormat::NUM_FLUX_QUANTITIES] = {
    {E, FROM_HEAT, 1, true, false},                                // HEATFLUX (mean: no line)
    {M, FROM_MOISTURE, 0, true, false},                            // MOISTFLUX
    {M, FROM_MOISTURE, 3, true, true},                             // WATFLUX
    {M, FROM_MOISTURE, 1, true, false},                            // VAPDIFF
    {M, FROM_MOISTURE, 2, true, false},                            // VAPCONV
    {ZorivanCvodeSolver::ID_AIR, FROM_AIR, 0, false, false},       // AIRFLUX
    {ZorivanCvodeSolver::ID_POLLUTANT, FROM_VOC, 0, true, false},  // VOCFLUX
    {ZorivanCvodeSolver::ID_POLLUTANT, FROM_VOC, 1, false, false}, // VOCDIFF
    {ZorivanCvodeSolver::ID_POLLUTANT, FROM_VOC, 2, false, false}, // VOCCONV
    {M, FROM_RAIN, 5, true, true},                                 // NORMRAIN
    {E, FROM_HEAT, 2, true, true},                                 // SHWRAD
    {E, FROM_HEAT, 3, true, true},                                 // LWRAD
    {E | ZorivanCvodeSolver::ID_AIR, FROM_HEAT, 7, false, false},  // AIRENTH
    {M, FROM_RAIN, 6, true, true},                                 // RAINRUNOFF
    {M, FROM_HEAT, 9, true, true},                                 // RAINRUNOFFENTH
    {M, FROM_HEAT, 8, true, true},                                 // WATENTH
};

void warn(const std::string& text) { ARX::ARX_Message(text, ARX::MSG_WARNING, WRITE_OUTPUT, -1); }

/// Description of a quantity; its number when the keyword list has none.
std::string description(const char* category, int quantity) {
	try {
		return ZORIVAN::KeywordList::Description(category, quantity);
	}
	catch (std::exception&) {
		return std::to_string(quantity);
	}
}

/// The flux quantity whose time integral a flux file of this format writes
/// (as a running integral or as a mean over the output interval), when the
/// balances hold it; null for every other file.
const FluxQuantity* timeIntegratedQuantity(const ZorOutputFormat& format, int balanceEquationId) {
	const int q = format.m_quantity;
	if (format.m_type != ZorOutputFormat::FLUX || q < 0 || q >= ZorOutputFormat::NUM_FLUX_QUANTITIES)
		return nullptr;
	const FluxQuantity& fq = FLUX_QUANTITIES[q];
	const bool integral = format.m_timeType == ZorOutputFormat::TIME_INTEGRAL && fq.integral;
	const bool mean = format.m_timeType == ZorOutputFormat::TIME_MEAN && fq.mean;
	if (!(integral || mean) || (balanceEquationId & fq.gate) != fq.gate)
		return nullptr;
	return &fq;
}

/// The values in the base unit of the format's value unit, converted into it.
void convertToValueUnit(const ZorOutputFormat& format, ARX::UnitVector& values) {
	values.m_unit = ARX::Unit(format.m_valueUnit.base_id());
	values.convert(format.m_valueUnit);
}

} // namespace

void ZorivanCvodeSolver::prepareOutputQuantities(const OutputFieldSet& needed) {
	const std::size_t n = m_nElements;
	m_outputFields.resize(ZorOutputFormat::NUM_FIELD_QUANTITIES);
	for (const std::vector<int>* group :
	     {&HYGROSCOPIC_FIELDS, &MOISTURE_FIELDS, &ENERGY_FIELDS, &AIR_FIELDS, &VOC_FIELDS})
		for (int q : *group)
			m_outputFields[q].resize(n, 0.0);
	std::vector<std::vector<double>>& f = m_outputFields;
	// the total expansion adds the hygric to the thermal part
	const bool hygroscopic = anyOf(needed, HYGROSCOPIC_FIELDS);

	if ((m_balanceEquationId & ID_MOISTURE) && (hygroscopic || anyOf(needed, MOISTURE_FIELDS))) {
		const double phiHyg = m_maxHygRelHum.value;
		const double phiRef = m_expRefRelHum.value;
		for (std::size_t e = 0; e < n; ++e) {
			const MM::Material& mat = *m_elements[e].material;
			const std::uint32_t flags = mat.m_identification.m_flags;
			const double theta = m_thetaL[e];
			const double T = m_T[e];
			if (hygroscopic) {
				if (flags & MM::MaterialIdentification::AIR) {
					// air holds no hygroscopic water: all of it counts as free water
					f[ZorOutputFormat::OVHWATCONT][e] = theta;
					f[ZorOutputFormat::OVHWATMASS][e] = ARX::RHO_W * theta;
					f[ZorOutputFormat::HYGRIC_EXPANSION][e] = 0;
					f[ZorOutputFormat::TOTAL_EXPANSION][e] = 0;
				}
				else if ((flags & MM::MaterialIdentification::VAPOR_TIGHT) &&
				         (flags & MM::MaterialIdentification::WATER_TIGHT)) {
					for (int q : HYGROSCOPIC_FIELDS)
						f[q][e] = 0;
				}
				else {
					const MM::MoistureStorage& storage = mat.m_moistureStorage;
					const double thetaHyg = storage.Thetal_pl(liquidPressureOfRH(phiHyg, T), T);
					const double overHyg = std::max(0.0, theta - thetaHyg);
					f[ZorOutputFormat::OVHWATCONT][e] = overHyg;
					f[ZorOutputFormat::ULIQU][e] =
					    theta * ARX::RHO_W / mat.m_paraStorage[MM::Material::MP_RHO].value;
					f[ZorOutputFormat::OVHWATMASS][e] = ARX::RHO_W * overHyg;
					const double thetaRef = storage.Thetal_pl(liquidPressureOfRH(phiRef, T), T);
					const double hygric =
					    mat.m_paraMechanical[MM::Material::MP_BETA_THETA_L].value * (theta - thetaRef);
					f[ZorOutputFormat::HYGRIC_EXPANSION][e] = hygric;
					f[ZorOutputFormat::TOTAL_EXPANSION][e] = hygric;
				}
			}
			// a material without open pores is never saturated
			const double porosity = mat.m_paraStorage[MM::Material::MP_THETA_POR].value;
			f[ZorOutputFormat::SATDEGREE][e] = porosity > 0 ? theta / porosity : 0;
			f[ZorOutputFormat::DEW_POINT][e] = dewPoint(T, m_RH[e]);
			f[ZorOutputFormat::WATERMASS][e] = m_moistureDensity[e] - m_iceDensity[e] - m_vapourDensity[e];
			f[ZorOutputFormat::MOISTSOURCE][e] = m_moistureSources[e][0];
		}
	}

	if ((m_balanceEquationId & ID_ENERGY) && anyOf(needed, ENERGY_FIELDS)) {
		const double TRef = m_expRefTemperature.value;
		const bool hygric = (m_balanceEquationId & ID_MOISTURE) != 0;
		for (std::size_t e = 0; e < n; ++e) {
			const ZORIVAN::ZorElement& el = m_elements[e];
			const double thermal =
			    (m_T[e] - TRef) * el.material->m_paraMechanical[MM::Material::MP_ALPHA].value;
			f[ZorOutputFormat::THERMAL_EXPANSION][e] = thermal;
			f[ZorOutputFormat::TOTAL_EXPANSION][e] =
			    (hygric ? f[ZorOutputFormat::HYGRIC_EXPANSION][e] : 0) + thermal;
			f[ZorOutputFormat::HEATSOURCE][e] = m_energySources[e][0];

			double supply = 0;
			double ret = 0;
			double heatFlow = 0;
			for (const ZORIVAN::ZorBoundaryCond* bc : el.boundaryConds) {
				if (bc->m_type != ZORIVAN::ZorBoundaryCond::HEATCOND ||
				    bc->m_kind != ZORIVAN::ZorBoundaryCond::HEATPIPE)
					continue;
				supply = bc->m_hpSupplyTemp;
				ret = bc->m_hpReturnTemp;
				heatFlow = bc->m_hpHeatFlow;
			}
			f[ZorOutputFormat::HP_FLOW_TEMPERATURE][e] = supply;
			f[ZorOutputFormat::HP_RETURN_FLOW_TEMPERATURE][e] = ret;
			f[ZorOutputFormat::HP_HEAT_FLUX][e] = heatFlow;

			f[ZorOutputFormat::HEATFLUXMEAN][e] =
			    meanOverSides(el, [this](const ZORIVAN::ZorSide& s) { return m_heatFluxes[s.number][1]; });
		}
	}

	if ((m_balanceEquationId & ID_AIR) && anyOf(needed, AIR_FIELDS)) {
		for (std::size_t e = 0; e < n; ++e) {
			const ZORIVAN::ZorElement& el = m_elements[e];
			f[ZorOutputFormat::GASPRESS_DIFF][e] = m_pGas[e] - ARX::GASPRESS_REF;
			f[ZorOutputFormat::AIRFLUXMEAN][e] =
			    meanOverSides(el, [this](const ZORIVAN::ZorSide& s) { return m_sideAirFlux[s.number]; });
			f[ZorOutputFormat::AIRENTHALPYFLUX][e] =
			    meanOverSides(el, [this](const ZORIVAN::ZorSide& s) { return m_heatFluxes[s.number][7]; });
			f[ZorOutputFormat::AIRFLUXMAX_Y][e] = largerFlux(el.sideTop, el.sideBottom, m_sideAirFlux);
			f[ZorOutputFormat::AIRFLUXMAX_X][e] = largerFlux(el.sideLeft, el.sideRight, m_sideAirFlux);
		}
	}

	if ((m_balanceEquationId & ID_POLLUTANT) && anyOf(needed, VOC_FIELDS)) {
		// the source of the VOCSOURCE field conditions
		for (std::size_t e = 0; e < n; ++e)
			f[ZorOutputFormat::VOCSOURCE][e] = m_vocGasSources[e][1];
	}
}

void ZorivanCvodeSolver::writeOutput(double t) {
	m_gridDue.assign(m_outputGrids.size(), false);
	for (std::size_t i = 0; i < m_gridDue.size() && i < m_gridNextOutputTimes.size(); ++i)
		m_gridDue[i] = std::fabs(m_gridNextOutputTimes[i] - t) < GRID_DUE_TOLERANCE;

	// Only the quantities of the files written now are prepared: at hourly
	// outputs of a large model the preparation of all would cost more than
	// the writing.
	OutputFieldSet needed;
	for (const ZORIVAN::ZorOutputFile& file : m_outputFiles) {
		if (file.m_format == nullptr || file.m_grid == nullptr ||
		    file.m_format->m_type != ZorOutputFormat::FIELD)
			continue;
		const std::size_t grid = static_cast<std::size_t>(file.m_grid - m_outputGrids.data());
		const int q = file.m_format->m_quantity;
		if (grid < m_gridDue.size() && m_gridDue[grid] && q >= 0 && q < ZorOutputFormat::NUM_FIELD_QUANTITIES)
			needed.set(static_cast<std::size_t>(q));
	}
	prepareOutputQuantities(needed);

	if (m_outputFiles.size() != m_outputStreams.size())
		throw ARX::Exception("Size mismatch between output file vector and output stream list!",
		                     WRITE_OUTPUT);
	if (m_outputHistory.size() != m_outputFiles.size())
		m_outputHistory.resize(m_outputFiles.size());

	auto stream = m_outputStreams.begin();
	for (std::size_t k = 0; k < m_outputFiles.size(); ++k, ++stream) {
		const ZORIVAN::ZorOutputFile& file = m_outputFiles[k];
		if (*stream == nullptr || file.m_grid == nullptr)
			continue;
		const std::size_t grid = static_cast<std::size_t>(file.m_grid - m_outputGrids.data());
		if (grid >= m_gridDue.size() || !m_gridDue[grid])
			continue;
		errno = 0;
		try {
			writeOutputFile(t, k, **stream);
		}
		catch (std::exception& ex) {
			const int error = (*stream)->good() ? 0 : errno;
			throw ARX::Exception(ex,
			                     ARX::FormatString("Error writing output file '%1'%2!")
			                         .arg(file.m_filePath)
			                         .arg(ARX::errno_suffix(error)),
			                     WRITE_OUTPUT);
		}
	}
}

void ZorivanCvodeSolver::writeOutputFile(double t, std::size_t k, std::ostream& out) {
	const ZORIVAN::ZorOutputFile& file = m_outputFiles[k];
	const ZorOutputFormat& format = file.fmt();
	const int q = format.m_quantity;
	const bool field = format.m_type == ZorOutputFormat::FIELD;
	const char* const FIELD_CATEGORY = "ZorOutputFormat::field_t";
	const char* const FLUX_CATEGORY = "ZorOutputFormat::flux_t";
	// the one rule of which output times get a row, as -r expects them:
	// fluxes need a step, time means an interval
	const ZORIVAN::ZorOutputs::RowTimes rows = outputRowTimes(format);
	const bool written = rows == ZORIVAN::ZorOutputs::ROWS_FROM_START ||
	                     (rows == ZORIVAN::ZorOutputs::ROWS_AFTER_START && t > 0);

	switch (format.m_timeType) {
	case ZorOutputFormat::TIME_NONE:
		if (field) {
			int gate = 0;
			const std::vector<double>* values = fieldValues(q, gate);
			if (q == ZorOutputFormat::FREEZE_THAW) {
				if (written)
					writeSingleValueField(t, file, out, m_freezeThaw);
			}
			else if (values == nullptr)
				warn("Field output format '" + description(FIELD_CATEGORY, q) + "' not yet implemented.\n");
			else if (written)
				writeSingleValueField(t, file, out, *values);
		}
		else {
			if (q < 0 || q >= ZorOutputFormat::NUM_FLUX_QUANTITIES) {
				warn("Flux output format '" + description(FLUX_CATEGORY, q) + "' not yet implemented.\n");
				return;
			}
			const FluxQuantity& fq = FLUX_QUANTITIES[q];
			if (!written)
				return;
			if (fq.source == FROM_AIR)
				writeSingleValueFlux(t, file, out, m_sideAirFlux);
			else
				writeSingleValueFlux(t, file, out, *fluxComponents(fq.source, false), fq.component);
		}
		return;

	case ZorOutputFormat::TIME_INTEGRAL:
		if (field) {
			warn("Time integrated field outputs not yet implemented.\n");
			return;
		}
		if (q < 0 || q >= ZorOutputFormat::NUM_FLUX_QUANTITIES || !FLUX_QUANTITIES[q].integral) {
			warn("Flux output format '" + description(FLUX_CATEGORY, q) +
			     "' not yet implemented for integrated flux outputs.\n");
			return;
		}
		if (written)
			writeSingleValueFlux(t, file, out, *fluxComponents(FLUX_QUANTITIES[q].source, true),
			                     FLUX_QUANTITIES[q].component);
		return;

	case ZorOutputFormat::TIME_MEAN: {
		if (field) {
			warn("Time averaged field outputs temporarily disabled. Use post-processing to obtain time "
			     "averaged "
			     "field variables!\n");
			return;
		}
		ZorOutputHistory& history = m_outputHistory[k];
		const bool started = history.m_lastOutputTime >= 0;
		// the first interval begins with the run, where no mean exists yet
		if (!started && t == m_tStart)
			return;
		const double dt = t - (started ? history.m_lastOutputTime : m_tStart);
		if (dt <= 0) {
			warn("Negative or zero time step encountered when calculating average outputs.\n");
			return;
		}
		if (q == ZorOutputFormat::HEATFLUX)
			return;
		if (q < 0 || q >= ZorOutputFormat::NUM_FLUX_QUANTITIES || !FLUX_QUANTITIES[q].mean) {
			warn("Flux output format '" + description(FLUX_CATEGORY, q) +
			     "' not yet implemented for averaged flux outputs.\n");
			return;
		}
		const FluxQuantity& fq = FLUX_QUANTITIES[q];
		if (!written)
			return;
		const std::vector<std::vector<double>>& integrals = *fluxComponents(fq.source, true);
		const std::size_t nSides = file.m_sides.size();
		// a history that the initialisation did not size starts at zero
		if (!started || history.m_values.size() != nSides)
			history.m_values.assign(nSides, 0.0);
		std::vector<double> means(nSides);
		for (std::size_t i = 0; i < nSides; ++i) {
			const double I = integrals[static_cast<std::size_t>(file.m_sides[i]->number)][fq.component];
			means[i] = (I - history.m_values[i]) / dt;
			history.m_values[i] = I;
		}
		history.m_lastOutputTime = t;
		writeSingleValueFlux(t, file, out, means, true);
		return;
	}

	default:
		return;
	}
}

const std::vector<double>* ZorivanCvodeSolver::fieldValues(int quantity, int& gate) const {
	typedef ZorOutputFormat F;
	auto prepared = [this](int q) -> const std::vector<double>* {
		return static_cast<std::size_t>(q) < m_outputFields.size() ? &m_outputFields[q] : nullptr;
	};
	switch (quantity) {
	case F::TEMPER:
		gate = ID_ENERGY;
		return &m_T;
	case F::ENERGY:
		gate = ID_ENERGY;
		return &m_energyDensity;
	case F::MOISTURE:
		gate = ID_MOISTURE;
		return &m_moistureDensity;
	case F::VAPORMASS:
		gate = ID_MOISTURE;
		return &m_vapourDensity;
	case F::THETAL:
		gate = ID_MOISTURE;
		return &m_thetaL;
	case F::RELHUM:
		gate = ID_MOISTURE;
		return &m_RH;
	case F::GASPRESS:
		gate = ID_AIR;
		return &m_pGas;
	case F::LIQUIDPRESS:
		gate = ID_MOISTURE;
		return &m_pc;
	case F::CAPILLARYPRESS:
		gate = ID_MOISTURE;
		return &m_pcRH;
	case F::VAPPRESS:
		gate = ID_MOISTURE;
		return &m_pv;
	case F::VOCG:
		gate = ID_POLLUTANT;
		return &m_vocGasDensity;
	case F::VOCS:
		gate = ID_POLLUTANT;
		return &m_vocSorbedDensity;
	case F::VOCPRESS:
		gate = ID_POLLUTANT;
		return &m_vocPartialPressure;
	case F::VOCDENSG:
		gate = ID_POLLUTANT;
		return &m_vocConcentration;
	case F::LOCALERROR_U:
		gate = ID_ENERGY;
		return &m_maxErrorEnergy;
	case F::LOCALERROR_MWV:
		gate = ID_MOISTURE;
		return &m_maxErrorMoisture;
	case F::RHO_ICE:
		gate = ID_ICE;
		return &m_iceDensity;
	case F::ICE_VOLUME_RATIO:
		gate = ID_ICE;
		return &m_iceVolumeRatio;
	case F::CONVECTIVE_MOISTURE_SOURCE:
		gate = ID_MOISTURE;
		return &m_convectiveMoistureSource;
	case F::CONVECTIVE_AIR_FLOW:
		gate = ID_MOISTURE;
		return &m_convectiveAirFlow;
	case F::AIRFLOWENTHALPY_IN:
		gate = ID_ENERGY;
		return &m_airFlowEnthalpyIn;
	case F::AIRFLOWENTHALPY_OUT:
		gate = ID_ENERGY;
		return &m_airFlowEnthalpyOut;
	case F::WATERMASS:
	case F::ULIQU:
	case F::OVHWATCONT:
	case F::OVHWATMASS:
	case F::HYGRIC_EXPANSION:
	case F::MOISTSOURCE:
	case F::SATDEGREE:
	case F::DEW_POINT:
		gate = ID_MOISTURE;
		return prepared(quantity);
	case F::GASPRESS_DIFF:
	case F::AIRFLUXMEAN:
	case F::AIRFLUXMAX_X:
	case F::AIRFLUXMAX_Y:
	case F::AIRENTHALPYFLUX:
		gate = ID_AIR;
		return prepared(quantity);
	case F::THERMAL_EXPANSION:
	case F::HEATSOURCE:
	case F::HP_FLOW_TEMPERATURE:
	case F::HP_RETURN_FLOW_TEMPERATURE:
	case F::HEATFLUXMEAN:
	case F::HP_HEAT_FLUX:
		gate = ID_ENERGY;
		return prepared(quantity);
	case F::VOCSOURCE:
		gate = ID_POLLUTANT;
		return prepared(quantity);
	case F::TOTAL_EXPANSION:
		gate = 0;
		return prepared(quantity);
	default:
		gate = 0;
		return nullptr;
	}
}

void ZorivanCvodeSolver::selectIntegratedFluxes() {
	m_integratedFluxes.clear();
	m_integratedSides.clear();
	for (const ZORIVAN::ZorOutputFile& file : m_outputFiles) {
		// as writeOutputFile reads them
		const FluxQuantity* fq = timeIntegratedQuantity(file.fmt(), m_balanceEquationId);
		if (fq == nullptr)
			continue;
		const std::vector<std::vector<double>>& flows = *fluxComponents(fq->source, false);
		std::vector<std::vector<double>>& integrals = *fluxComponents(fq->source, true);
		for (const ZORIVAN::ZorSide* side : file.m_sides)
			carryFluxIntegral(flows, integrals, static_cast<unsigned int>(side->number), fq->component);
	}
}

std::vector<std::vector<double>>* ZorivanCvodeSolver::fluxComponents(int source, bool integral) {
	switch (source) {
	case FROM_HEAT:
		return integral ? &m_heatFluxIntegrals : &m_heatFluxes;
	case FROM_MOISTURE:
		return integral ? &m_moistureFluxIntegrals : &m_moistureFluxes;
	case FROM_VOC:
		return integral ? &m_vocFluxIntegrals : &m_vocFluxes;
	default:
		return integral ? &m_rainFluxIntegrals : &m_rainFluxes;
	}
}

void ZorivanCvodeSolver::writeSingleValueField(double t, const ZORIVAN::ZorOutputFile& file,
                                               std::ostream& out, const std::vector<double>& values) {
	const ZorOutputFormat& format = file.fmt();
	ARX::UnitVector converted;
	converted.m_data = values;
	convertToValueUnit(format, converted);
	ZORIVAN::ZorOutputs::writeFieldOuput(out, format, t, converted.m_data, file.m_elements.begin(),
	                                     file.m_elements.end());
}

void ZorivanCvodeSolver::writeSingleValueField(double t, const ZORIVAN::ZorOutputFile& file,
                                               std::ostream& out,
                                               const std::vector<ZORIVAN::FreezeThaw>& values) {
	ZORIVAN::ZorOutputs::writeFieldOuput(out, file.fmt(), t, values, file.m_elements.begin(),
	                                     file.m_elements.end());
}

void ZorivanCvodeSolver::writeSingleValueFlux(double t, const ZORIVAN::ZorOutputFile& file, std::ostream& out,
                                              const std::vector<std::vector<double>>& components,
                                              unsigned int col) {
	if (components.empty() || col >= components.front().size())
		throw ARX::Exception("Invalid input (empty data vector or index out of range)!",
		                     "[ZorivanCvodeSolver::writeSingleValueFlux]");
	const ZorOutputFormat& format = file.fmt();
	ARX::UnitVector converted;
	converted.m_data.resize(components.size());
	std::transform(components.begin(), components.end(), converted.m_data.begin(),
	               [col](const std::vector<double>& c) { return c[col]; });
	convertToValueUnit(format, converted);
	ZORIVAN::ZorOutputs::writeFluxOutput(out, format, t, converted.m_data, file.m_sides.begin(),
	                                     file.m_sides.end(), false);
}

void ZorivanCvodeSolver::writeSingleValueFlux(double t, const ZORIVAN::ZorOutputFile& file, std::ostream& out,
                                              const std::vector<double>& values, bool byPosition) {
	if (values.empty())
		throw ARX::Exception("Invalid input (empty data vector)!",
		                     "[ZorivanCvodeSolver::writeSingleValueFlux]");
	const ZorOutputFormat& format = file.fmt();
	ARX::UnitVector converted;
	converted.m_data = values;
	convertToValueUnit(format, converted);
	ZORIVAN::ZorOutputs::writeFluxOutput(out, format, t, converted.m_data, file.m_sides.begin(),
	                                     file.m_sides.end(), byPosition);
}

void ZorivanCvodeSolver::checkOutputStreams() const {
	auto stream = m_outputStreams.begin();
	for (std::size_t k = 0; k < m_outputFiles.size() && stream != m_outputStreams.end(); ++k, ++stream) {
		if (*stream == nullptr)
			continue;
		errno = 0;
		(*stream)->flush();
		if (!(*stream)->good()) {
			// the failed write or flush left its reason behind
			const int error = errno;
			throw ARX::Exception(ARX::FormatString("Error writing output file '%1'%2!")
			                         .arg(m_outputFiles[k].m_filePath.absolutePath())
			                         .arg(ARX::errno_suffix(error)),
			                     "[ZorivanCvodeSolver::checkOutputStreams]");
		}
	}
}

std::vector<ZORIVAN::ZorOutputs::RowTimes> ZorivanCvodeSolver::outputRowTimes() const {
	std::vector<ZORIVAN::ZorOutputs::RowTimes> rows;
	rows.reserve(m_outputFiles.size());
	for (const ZORIVAN::ZorOutputFile& file : m_outputFiles)
		rows.push_back(outputRowTimes(file.fmt()));
	return rows;
}

ZORIVAN::ZorOutputs::RowTimes ZorivanCvodeSolver::outputRowTimes(const ZorOutputFormat& format) const {
	typedef ZORIVAN::ZorOutputs Z;
	// where the rows of such a format fall, if this run computes its quantity
	const Z::RowTimes rows = Z::defaultRowTimes(format);
	auto enabled = [this](int gate) { return (m_balanceEquationId & gate) == gate; };
	const int q = format.m_quantity;
	if (rows == Z::ROWS_NEVER)
		return rows;
	if (format.m_type == ZorOutputFormat::FIELD) {
		int gate = 0;
		const bool values = q == ZorOutputFormat::FREEZE_THAW
		                        ? enabled(ID_ICE)
		                        : fieldValues(q, gate) != nullptr && enabled(gate);
		return values ? rows : Z::ROWS_NEVER;
	}
	if (format.m_type != ZorOutputFormat::FLUX)
		return Z::ROWS_NEVER;
	// integrals and means of the quantities that have them
	if (format.m_timeType == ZorOutputFormat::TIME_INTEGRAL || format.m_timeType == ZorOutputFormat::TIME_MEAN)
		return timeIntegratedQuantity(format, m_balanceEquationId) != nullptr ? rows : Z::ROWS_NEVER;
	const bool values = q >= 0 && q < ZorOutputFormat::NUM_FLUX_QUANTITIES && enabled(FLUX_QUANTITIES[q].gate);
	return values ? rows : Z::ROWS_NEVER;
}

void ZorivanCvodeSolver::continueTimeMeans() {
	m_outputHistory.resize(m_outputFiles.size());
	for (std::size_t k = 0; k < m_outputFiles.size(); ++k) {
		const ZORIVAN::ZorOutputFile& file = m_outputFiles[k];
		const FluxQuantity* fq = timeIntegratedQuantity(file.fmt(), m_balanceEquationId);
		if (fq == nullptr || file.fmt().m_timeType != ZorOutputFormat::TIME_MEAN)
			continue;
		ZorOutputHistory& history = m_outputHistory[k];
		// the restart file's state: the time of the file's last row and the
		// integrals then, so that the next mean covers its whole interval
		if (const KeptTimeMean* kept = keptTimeMean(k)) {
			if (kept->history.m_values.size() != file.m_sides.size())
				throw ARX::Exception(
				    ARX::FormatString("The restart file holds the time mean of output file '%1' "
				                      "over %2 sides, the project defines it over %3!")
				        .arg(file.m_name)
				        .arg(static_cast<unsigned long>(kept->history.m_values.size()))
				        .arg(static_cast<unsigned long>(file.m_sides.size())),
				    "[ZorivanCvodeSolver::continueTimeMeans]");
			history = kept->history;
			continue;
		}
		ARX::ARX_Message("Restart file holds no time-mean state of output file '" + file.m_name +
		                     "': its first mean after the restart time covers the time from there on.\n",
		                 ARX::MSG_WARNING, "[ZorivanCvodeSolver::continueTimeMeans]", 1);
		const std::vector<std::vector<double>>& integrals = *fluxComponents(fq->source, true);
		history.m_lastOutputTime = m_tStart;
		history.m_values.resize(file.m_sides.size());
		for (std::size_t i = 0; i < file.m_sides.size(); ++i)
			history.m_values[i] = integrals[static_cast<std::size_t>(file.m_sides[i]->number)][fq->component];
	}
	m_restartTimeMeans.clear();
	// Until this run writes a row on a file's grid, the state of its last
	// row on the grid is the one just restored: a run that ends before its
	// first such row must hand that on, not the zeros of a run's start.
	m_restartState.timeMeansOnGrid = m_outputHistory;
}

void ZorivanCvodeSolver::continueFreezeThaw() {
	if (!(m_balanceEquationId & ID_ICE))
		return;
	if (m_restartFreezeThawUpdate >= 0) {
		// the counters were updated up to this time, which may lie past the
		// output time of the restart file by a part of a step
		ZORIVAN::FreezeThaw::m_tLastUpdate = m_restartFreezeThawUpdate;
		return;
	}
	ARX::ARX_Message("Restart file holds no freeze-thaw state: the freeze-thaw cycles are counted from zero "
	                 "from the restart time on.\n",
	                 ARX::MSG_WARNING, "[ZorivanCvodeSolver::continueFreezeThaw]", 1);
}

double ZorivanCvodeSolver::replacedResultBytes() const {
	// a continued run cuts its files back only to the restart time: what it
	// frees is not known beforehand, so it counts nothing
	if (m_flags.restart)
		return 0;
	struct stat folder;
	if (::stat(m_outputDir.absolutePath().str().c_str(), &folder) != 0)
		return 0;
	double bytes = 0;
	for (const ZORIVAN::ZorOutputFile& file : m_outputFiles) {
		// a file of a format this run does not fill stays; a sparse file
		// frees only the blocks it occupies, not its length
		struct stat existing;
		if (fillsFile(file) && ::stat(file.m_filePath.absolutePath().str().c_str(), &existing) == 0 &&
		    S_ISREG(existing.st_mode) && existing.st_dev == folder.st_dev)
			bytes += 512.0 * static_cast<double>(existing.st_blocks);
	}
	return bytes;
}

double ZorivanCvodeSolver::estimatedResultBytes() const {
	double bytes = 0;
	for (const ZORIVAN::ZorOutputFile& file : m_outputFiles)
		bytes += resultRows(file) * ZORIVAN::ZorOutputs::estimatedRecordBytes(file);
	return bytes;
}

double ZorivanCvodeSolver::leastResultBytes(const ZORIVAN::ZorOutputFile& file) const {
	return resultRows(file) * ZORIVAN::ZorOutputs::leastRecordBytes(file);
}

double ZorivanCvodeSolver::resultRows(const ZORIVAN::ZorOutputFile& file) const {
	if (file.m_format == nullptr || file.m_grid == nullptr)
		return 0;
	// a fresh run writes its fields at the start time as well
	return file.m_grid->outputCount(m_tStart, m_tEnd) + (m_flags.restart ? 0 : 1);
}

} // namespace ZORIVAN_SOLVER_LIB

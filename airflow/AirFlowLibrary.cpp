#include "airflow/AirFlowLibrary.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "airflow/KinsolSolver.h"
#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "mm/MM_Material.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/basics/ZorElement.h"
#include "model/basics/ZorSide.h"

using ZORIVAN::ZorBoundaryCond;
using ZORIVAN::ZorClimateCond;
using ZORIVAN::ZorElement;
using ZORIVAN::ZorSide;

namespace AIRFLOW_LIB {

namespace {

/// Permeability of a side that air cannot cross [s]; it keeps the rows of
/// air-tight elements non-zero without letting air through.
const double MIN_SIDE_PERMEABILITY = 1e-100;

/// A pivot below this share of the largest entry of the (row-scaled) matrix
/// counts as zero: the pressures of some region are then not determined,
/// because no air-pressure boundary reaches it.
const double PIVOT_TOLERANCE = 1e-12;

/// Smallest pressure drop [Pa] across an orifice boundary used for its
/// secant conductance; below the resolution of pressures near 101325 Pa.
const double ORIFICE_DROP_FLOOR = 1e-12;

/// The pressures have settled when no element changes by more than
/// SETTLE_ABS + SETTLE_REL |p - 101325| from one iteration to the next.
const double SETTLE_ABS = 1e-10;
const double SETTLE_REL = 1e-13;
const unsigned int MAX_ITERATIONS = 100;

/// Residual [kg/s] at which the non-linear method stops. Far below any flow
/// of interest: Newton's iteration converges quadratically and ends on
/// KINSOL's step tolerance once the pressures change only by rounding.
const double NON_LINEAR_RESIDUAL_TOLERANCE = 1e-15;

bool isAirTight(const MM::Material* material) {
	assert(material != nullptr);
	return (material->m_identification.m_flags & MM::MaterialIdentification::AIR_TIGHT) != 0;
}

/// True for the boundary conditions through which the model exchanges air
/// with the outside, whenever they are active.
bool isPressureBoundary(const ZorBoundaryCond& bc) {
	return bc.m_type == ZorBoundaryCond::AIRPRESS &&
	       (bc.m_kind == ZorBoundaryCond::EXCHANGE || bc.m_kind == ZorBoundaryCond::FLOWCOEFF);
}

/// Air can pass the element's material (an element without one counts as tight).
bool isAirPermeable(const ZorElement& element) {
	return element.material != nullptr && !isAirTight(element.material);
}

} // namespace

double signedSqrt(double x) {
	return x < 0 ? -std::sqrt(-x) : std::sqrt(x);
}

AirFlowLibrary::AirFlowLibrary() = default;

AirFlowLibrary::~AirFlowLibrary() = default;

void AirFlowLibrary::init(calculation_method_t method, const std::vector<ZorElement>& elements,
						  const std::vector<ZorSide>& sides, unsigned int halfBandwidth, bool useBuoyancy)
{
	clear();
	m_elementVector = &elements;
	m_sideVector = &sides;
	m_method = method;
	m_useBuoyancy = useBuoyancy;
	m_updateCount = 0;
	m_elementCount = static_cast<unsigned int>(elements.size());
	m_sideCount = static_cast<unsigned int>(sides.size());
	m_sideResistances.assign(m_sideCount, 0.0);
	m_temperatures = nullptr;
	m_relHumidities = nullptr;
	m_moistureContents = nullptr;

	// Every side's coupling must lie inside the band, or the assembly would
	// write outside the matrix.
	unsigned int bandwidth = halfBandwidth;
	for (const ZorSide& side : sides) {
		if (side.firstElement && side.secondElement) {
			const int d = std::abs(side.firstElement->number - side.secondElement->number);
			bandwidth = std::max(bandwidth, static_cast<unsigned int>(d));
		}
	}
	m_halfBandwidth = m_elementCount > 0 ? std::min(bandwidth, m_elementCount - 1) : 0;

	for (unsigned int i = 0; i < m_elementCount; ++i)
		assert(elements[i].number == static_cast<int>(i));
	for (unsigned int k = 0; k < m_sideCount; ++k)
		assert(sides[k].number == static_cast<int>(k));

	m_iterate.assign(m_elementCount, ARX::GASPRESS_REF);
	m_density.assign(m_elementCount, 0.0);
	m_sideFlows.assign(m_sideCount, 0.0);
	m_solution.assign(m_elementCount, 0.0);
	if (m_method == LINEAR) {
		m_elementKg.assign(m_elementCount, 0.0);
		m_sideKg.assign(m_sideCount, 0.0);
		m_matrix.resize(m_elementCount, m_halfBandwidth, m_halfBandwidth,
						std::min(m_elementCount, 2 * m_halfBandwidth));
	}
}

void AirFlowLibrary::setOutputFolder(const ARX::Path& folder) {
	m_outputFolder = folder;
}

void AirFlowLibrary::clear() {
	m_kinsol.reset();
	m_updateCount = 0;
	m_sideResistances.clear();
	m_temperatures = nullptr;
	m_relHumidities = nullptr;
	m_moistureContents = nullptr;
	m_elementVector = nullptr;
	m_sideVector = nullptr;
	m_method = LINEAR;
	m_elementCount = 0;
	m_sideCount = 0;
	m_halfBandwidth = 0;
	m_time = 0;
	m_pressures = nullptr;
	m_airFluxes = nullptr;
	m_useBuoyancy = false;
	m_iterate.clear();
	m_density.clear();
	m_sideFlows.clear();
	m_elementKg.clear();
	m_sideKg.clear();
	m_solution.clear();
	m_matrix.resize(0, 0, 0, 0);
	m_pressureDependent = false;
}

void AirFlowLibrary::updatePressureField(double t, std::vector<double>& pressures, std::vector<double>& airFluxes) {
	const char* const FUNC_ID = "[AirFlowLibrary::updatePressureField]";
	if (m_elementVector == nullptr)
		throw ARX::Exception("Air flow model not initialised.", FUNC_ID);
	if (pressures.size() != m_elementCount)
		throw ARX::Exception(ARX::FormatString("Pressure vector holds %1 values, the model has %2 elements.")
								 .arg(static_cast<unsigned int>(pressures.size()))
								 .arg(m_elementCount),
							 FUNC_ID);
	airFluxes.resize(m_sideCount);
	m_time = t;
	m_pressures = &pressures;
	m_airFluxes = &airFluxes;
	if (m_method == LINEAR) {
		calculateLinearPressureGradient();
	}
	else {
		ARX::ARX_Message("Solving steady-state pressure field and air fluxes...\n", ARX::MSG_PROGRESS, FUNC_ID, -1);
		solveNonLinear();
		ARX::ARX_Message("Pressure field solved.\n", ARX::MSG_PROGRESS, FUNC_ID, -1);
	}
}

void AirFlowLibrary::startCalculation(const char* location) {
	ARX::ARX_Message("Updating steady-state pressure field and air fluxes...\n", ARX::MSG_PROGRESS, location, 2);
	++m_updateCount;
	if (m_temperatures == nullptr || m_moistureContents == nullptr)
		throw ARX::Exception("Missing input data. Temperature and moisture content field pointers need to be set "
							 "before calling the calculation function!",
							 location);
	assert(m_temperatures->size() >= m_elementCount && m_moistureContents->size() >= m_elementCount);
}

void AirFlowLibrary::calculatePermeabilities() {
	const std::vector<ZorElement>& elements = *m_elementVector;
	const std::vector<double>& thetaL = *m_moistureContents;
	for (unsigned int i = 0; i < m_elementCount; ++i) {
		const MM::Material* material = elements[i].material;
		m_elementKg[i] = isAirTight(material) ? 0.0 : material->m_airTransport[0].Kg_Thetal(thetaL[i]);
	}
	const std::vector<ZorSide>& sides = *m_sideVector;
	for (unsigned int k = 0; k < m_sideCount; ++k) {
		const ZorSide& side = sides[k];
		double Ks = MIN_SIDE_PERMEABILITY;
		if (side.firstElement && side.secondElement && !isAirTight(side.firstElement->material) &&
			!isAirTight(side.secondElement->material))
		{
			const double Kg1 = m_elementKg[side.firstElement->number];
			const double Kg2 = m_elementKg[side.secondElement->number];
			// Two layers in series, each over its share of the centre distance.
			if (Kg1 != 0 && Kg2 != 0)
				Ks = Kg1 * Kg2 / (Kg1 * side.secondWeight + Kg2 * side.firstWeight);
			const double R = m_sideResistances[k];
			if (R > 0)
				Ks = Ks / (R * Ks * side.invDistance + 1);
		}
		m_sideKg[k] = Ks;
	}
}

void AirFlowLibrary::checkPressureBoundaries() const {
	const std::vector<ZorElement>& elements = *m_elementVector;
	// Regions in element order; each is walked from its first element.
	std::vector<bool> reached(m_elementCount, false);
	std::vector<const ZorElement*> pending;
	for (const ZorElement& start : elements) {
		if (reached[start.number] || !isAirPermeable(start))
			continue;
		bool open = false;
		reached[start.number] = true;
		pending.assign(1, &start);
		while (!pending.empty()) {
			const ZorElement& element = *pending.back();
			pending.pop_back();
			for (const ZorSide* side : {element.sideLeft, element.sideRight, element.sideTop, element.sideBottom}) {
				if (side == nullptr)
					continue;
				const ZorElement* neighbour =
				    side->firstElement == &element ? side->secondElement : side->firstElement;
				if (neighbour == nullptr) {
					for (const ZorBoundaryCond* bc : side->boundaryConds)
						open = open || isPressureBoundary(*bc);
				}
				else if (!reached[neighbour->number] && isAirPermeable(*neighbour)) {
					reached[neighbour->number] = true;
					pending.push_back(neighbour);
				}
			}
		}
		if (!open)
			throw ARX::Exception(ARX::FormatString("An air-pressure boundary condition is missing: the air-permeable "
			                                       "region that contains grid cell [%1,%2] has no boundary side with "
			                                       "an AIRPRESS condition of kind EXCHANGE or FLOWCOEFF, so its air "
			                                       "pressure is undetermined!")
			                         .arg(start.gridPos.x)
			                         .arg(start.gridPos.y),
			                     "[AirFlowLibrary::checkPressureBoundaries]");
	}
}

void AirFlowLibrary::calculateDensities() {
	const std::vector<double>& T = *m_temperatures;
	for (unsigned int i = 0; i < m_elementCount; ++i)
		m_density[i] = m_iterate[i] / (ARX::R_AIR * T[i]);
}

bool AirFlowLibrary::actsOnAir(const ZorBoundaryCond& bc) const {
	if (!isPressureBoundary(bc))
		return false;
	return m_time >= bc.m_calcStart - ARX::NEAR_ZERO && m_time <= bc.m_calcEnd + ARX::NEAR_ZERO;
}

void AirFlowLibrary::climate(const ZorBoundaryCond& bc, const char* location, const char* temperLocation, double& pa,
							 double& Ta) const
{
	const ZorClimateCond* pressure = bc.m_ccPtr[ZorClimateCond::CC_GASPRESS];
	if (pressure == nullptr)
		throw ARX::Exception("Missing climatic condition CC_GASPRESS for BC '" + bc.m_name + "'.", location);
	const ZorClimateCond* temperature = bc.m_ccPtr[ZorClimateCond::CC_TEMPER];
	if (temperature == nullptr)
		throw ARX::Exception("Missing climatic condition CC_TEMPER for BC '" + bc.m_name + "'.", temperLocation);
	pa = pressure->m_currentValue;
	Ta = temperature->m_currentValue;
}

void AirFlowLibrary::buildAirMatrix(const ZorElement* element, const ZorElement* neighbour, const ZorSide* side,
									unsigned int row, bool neighbourIsFirst)
{
	const char* const FUNC_ID = "[AirFlowLibrary::buildAirMatrix]";
	const double A = side->area;
	if (neighbour != nullptr) {
		const unsigned int j = static_cast<unsigned int>(neighbour->number);
		const double k = A * m_sideKg[side->number];
		const double fk = side->invDistance * k;
		m_matrix(j, row) += fk;
		m_matrix(row, row) -= fk;
		if (side->horizontal && m_useBuoyancy) {
			// The weight of the air column drives a downward flow from the
			// upper (first) to the lower (second) element.
			const double rho = side->firstWeight * m_density[side->firstElement->number] +
							   side->secondWeight * m_density[side->secondElement->number];
			const double b = rho * k * ARX::GRAVITY;
			if (neighbourIsFirst)
				m_solution[row] -= b;
			else
				m_solution[row] += b;
			m_pressureDependent = true;
		}
		return;
	}

	if (isAirTight(element->material))
		return;
	const bool elementIsSecond = side->secondElement == element;
	for (const ZorBoundaryCond* bc : side->boundaryConds) {
		if (!actsOnAir(*bc))
			continue;
		double pa, Ta;
		climate(*bc, FUNC_ID, "[AirFlowLibrary::buildAirMatrix]  ", pa, Ta);
		if (bc->m_kind == ZorBoundaryCond::EXCHANGE) {
			const double k = A * bc->m_para[ZorBoundaryCond::EXCOEFF].value;
			m_matrix(row, row) -= k;
			m_solution[row] -= (pa - ARX::GASPRESS_REF) * k;
		}
		else {
			// Orifice law F = k sqrt(|dp|), the density of the air that
			// enters as the flow reports it. It enters the linear system by
			// its secant conductance k / sqrt(|dp|) at the current pressures;
			// the caller iterates until these settle.
			const double rho = elementIsSecond ? pa / (ARX::R_AIR * Ta) : m_density[row];
			const double k = bc->m_para[ZorBoundaryCond::AP_FLOWCOEFF].value * std::sqrt(2 * rho) * A;
			const double drop = std::max(std::fabs(pa - m_iterate[row]), ORIFICE_DROP_FLOOR);
			const double g = k / std::sqrt(drop);
			m_matrix(row, row) -= g;
			m_solution[row] -= g * (pa - ARX::GASPRESS_REF);
			m_pressureDependent = true;
		}
	}
}

double AirFlowLibrary::boundaryFlow(const ZorSide& side, const char* location) const {
	const ZorElement* e = side.firstElement ? side.firstElement : side.secondElement;
	if (e == nullptr)
		return 0;
	const bool elementIsSecond = side.secondElement == e;
	const double A = side.area;
	const double pe = m_iterate[e->number];
	double F = 0;
	// Several air-pressure conditions of one side act together, as in the
	// assembly, so that every element's flows balance.
	for (const ZorBoundaryCond* bc : side.boundaryConds) {
		if (!actsOnAir(*bc))
			continue;
		double pa, Ta;
		climate(*bc, location, location, pa, Ta);
		if (isAirTight(e->material))
			continue;
		if (bc->m_kind == ZorBoundaryCond::EXCHANGE) {
			const double k = A * bc->m_para[ZorBoundaryCond::EXCOEFF].value;
			F += elementIsSecond ? (pa - pe) * k : (pe - pa) * k;
		}
		else {
			const double coeff = bc->m_para[ZorBoundaryCond::AP_FLOWCOEFF].value;
			if (elementIsSecond)
				F += signedSqrt(pa - pe) * coeff * std::sqrt(2 * pa / (ARX::R_AIR * Ta)) * A;
			else
				F += signedSqrt(pe - pa) * coeff * std::sqrt(2 * m_density[e->number]) * A;
		}
	}
	return F;
}

void AirFlowLibrary::calculateLinearPressureGradient() {
	const char* const FUNC_ID = "[AirFlowLibrary::calculateLinearPressureGradient]";
	startCalculation(FUNC_ID);
	calculatePermeabilities();

	const std::vector<ZorElement>& elements = *m_elementVector;
	const unsigned int n = m_elementCount;
	const unsigned int mu = m_matrix.mu();
	const unsigned int ml = m_matrix.ml();
	std::vector<double> rowScale(n);
	m_iterate = *m_pressures;
	bool settled = false;
	for (unsigned int iteration = 0; iteration < MAX_ITERATIONS && !settled; ++iteration) {
		calculateDensities();
		std::fill(m_matrix.m_data.begin(), m_matrix.m_data.end(), 0.0);
		std::fill(m_solution.begin(), m_solution.end(), 0.0);
		m_pressureDependent = false;
		for (unsigned int i = 0; i < n; ++i) {
			const ZorElement& e = elements[i];
			if (e.sideLeft)
				buildAirMatrix(&e, e.sideLeft->firstElement, e.sideLeft, i, true);
			if (e.sideRight)
				buildAirMatrix(&e, e.sideRight->secondElement, e.sideRight, i, false);
			if (e.sideTop)
				buildAirMatrix(&e, e.sideTop->firstElement, e.sideTop, i, true);
			if (e.sideBottom)
				buildAirMatrix(&e, e.sideBottom->secondElement, e.sideBottom, i, false);
		}

		// Each row is divided by its diagonal: permeabilities of neighbouring
		// materials and boundary coefficients may differ by many decades (an
		// air-tight element's row is of order 1e-100), and only relative to
		// its own row does a vanishing pivot mean an undetermined pressure.
		for (unsigned int i = 0; i < n; ++i) {
			const double d = std::fabs(m_matrix(i, i));
			rowScale[i] = d > 0 ? 1 / d : 1;
			m_solution[i] *= rowScale[i];
		}
		double largest = 0;
		for (unsigned int j = 0; j < n; ++j) {
			const unsigned int first = j > mu ? j - mu : 0;
			const unsigned int last = std::min(n - 1, j + ml);
			for (unsigned int i = first; i <= last; ++i) {
				double& a = m_matrix(i, j);
				a *= rowScale[i];
				largest = std::max(largest, std::fabs(a));
			}
		}
		if (m_matrix.lu(PIVOT_TOLERANCE * largest) != 0)
			throw ARX::Exception("Error while decomposition of pressure field update matrix! Zero element found in "
								 "diagonal!",
								 FUNC_ID);
		m_matrix.backsolve(m_solution.data());

		settled = true;
		for (unsigned int i = 0; i < n; ++i) {
			const double p = m_solution[i] + ARX::GASPRESS_REF;
			if (m_pressureDependent &&
				std::fabs(p - m_iterate[i]) > SETTLE_ABS + SETTLE_REL * std::fabs(m_solution[i]))
				settled = false;
			m_iterate[i] = p;
		}
	}
	if (!settled)
		throw ARX::Exception(ARX::FormatString("Pressure field did not settle within %1 iterations.")
								 .arg(MAX_ITERATIONS),
							 FUNC_ID);
	*m_pressures = m_iterate;

	// Side flows with the new pressures and densities.
	calculateDensities();
	const double g = m_useBuoyancy ? ARX::GRAVITY : 0.0;
	const std::vector<ZorSide>& sides = *m_sideVector;
	std::vector<double>& flux = *m_airFluxes;
	for (unsigned int k = 0; k < m_sideCount; ++k) {
		const ZorSide& side = sides[k];
		const ZorElement* e1 = side.firstElement;
		const ZorElement* e2 = side.secondElement;
		if (e1 && e2) {
			double F = 0;
			const double Ks = m_sideKg[k];
			if (!isAirTight(e1->material) && !isAirTight(e2->material) && Ks > MIN_SIDE_PERMEABILITY) {
				const double A = side.area;
				F = Ks * A * (m_iterate[e1->number] - m_iterate[e2->number]) * side.invDistance;
				if (side.horizontal)
					F += Ks * A *
						 (side.firstWeight * m_density[e1->number] + side.secondWeight * m_density[e2->number]) * g;
			}
			flux[k] = F;
		}
		else {
			flux[k] = boundaryFlow(side, FUNC_ID);
		}
	}
}

void AirFlowLibrary::solveNonLinear() {
	m_kinsol.reset();
	// The unknowns are the deviations x = p - 101325 Pa, all 0 at the start:
	// KINSOL's step test is relative to the unknowns, and on absolute
	// pressures it would stop while they still move by micropascals.
	m_kinsol.reset(new KinsolSolver(m_elementCount, m_halfBandwidth, m_halfBandwidth,
									[this](const double* x, double* f) { calculateAirflow(x, f); }));
	m_kinsol->setResidualTolerance(NON_LINEAR_RESIDUAL_TOLERANCE);
	// The step limit KINSOL would take from absolute pressures of 101325 Pa.
	m_kinsol->setMaxNewtonStep(1000 * ARX::GASPRESS_REF * std::sqrt(static_cast<double>(m_elementCount)));
	std::vector<double> x(m_elementCount, 0.0);
	m_kinsol->solve(x); // throws on failure; the caller's pressures stay
	std::vector<double> p(m_elementCount);
	for (unsigned int i = 0; i < m_elementCount; ++i)
		p[i] = x[i] + ARX::GASPRESS_REF;
	if (p != m_iterate) {
		m_iterate = p;
		calculateNonLinearPressureGradient();
	}
	*m_pressures = p;
	*m_airFluxes = m_sideFlows;
	if (m_time == 10.0)
		writePressureField();
}

void AirFlowLibrary::calculateAirflow(const double* x, double* f) {
	for (unsigned int i = 0; i < m_elementCount; ++i)
		m_iterate[i] = x[i] + ARX::GASPRESS_REF;
	calculateNonLinearPressureGradient();
	// Net outflow of every element: a side's flow leaves its first element
	// and enters its second.
	std::fill(f, f + m_elementCount, 0.0);
	const std::vector<ZorSide>& sides = *m_sideVector;
	for (unsigned int k = 0; k < m_sideCount; ++k) {
		const ZorSide& side = sides[k];
		if (side.firstElement)
			f[side.firstElement->number] += m_sideFlows[k];
		if (side.secondElement)
			f[side.secondElement->number] -= m_sideFlows[k];
	}
}

void AirFlowLibrary::calculateNonLinearPressureGradient() {
	const char* const FUNC_ID = "[AirFlowLibrary::calculateNonLinearPressureGradient]  ";
	startCalculation(FUNC_ID);
	calculateDensities();
	const double g = m_useBuoyancy ? ARX::GRAVITY : 0.0;
	const std::vector<ZorSide>& sides = *m_sideVector;
	for (unsigned int k = 0; k < m_sideCount; ++k) {
		const ZorSide& side = sides[k];
		const ZorElement* e1 = side.firstElement;
		const ZorElement* e2 = side.secondElement;
		if (!(e1 && e2)) {
			m_sideFlows[k] = boundaryFlow(side, FUNC_ID);
			continue;
		}
		if (isAirTight(e1->material) || isAirTight(e2->material)) {
			m_sideFlows[k] = 0;
			continue;
		}
		// Orifice flow F = C A sqrt(2 rho) |dp|^e from the first to the
		// second element, dp the drop left after the hydrostatic pressure
		// difference of the air between the two centres.
		const double rho = side.firstWeight * m_density[e1->number] + side.secondWeight * m_density[e2->number];
		double delta = m_iterate[e2->number] - m_iterate[e1->number];
		if (side.horizontal)
			delta -= rho * g * (e1->yCenter - e2->yCenter);
		const double magnitude = std::pow(std::fabs(delta), FLOW_EXPONENT);
		m_sideFlows[k] = -side.area * FLOW_COEFFICIENT * std::sqrt(2 * rho) * (delta < 0 ? -magnitude : magnitude);
	}
}

void AirFlowLibrary::writePressureField() const {
	if (!m_outputFolder.isValid())
		return;
	const ARX::Path file = m_outputFolder / "Pressure Field.txt";
	std::ofstream out(file.str());
	if (!out) {
		ARX::ARX_Message(ARX::FormatString("Cannot write pressure field file '%1'.").arg(file), ARX::MSG_WARNING,
						 "[AirFlowLibrary::writePressureField]", 1);
		return;
	}
	const std::vector<ZorSide>& sides = *m_sideVector;
	const unsigned int count = std::min(10u, m_sideCount);
	for (unsigned int k = 0; k < count; ++k)
		out << sides[k].xCenter << '\t' << sides[k].yCenter << '\t' << m_sideFlows[k] << '\n';
}

} // namespace AIRFLOW_LIB

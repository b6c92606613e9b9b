#ifndef AIRFLOW_LIB_AirFlowLibraryH
#define AIRFLOW_LIB_AirFlowLibraryH

#include <memory>
#include <vector>

#include "airflow/BandMatrix.h"
#include "arx/Path.h"

namespace ZORIVAN {
class ZorElement;
class ZorSide;
class ZorBoundaryCond;
} // namespace ZORIVAN

namespace AIRFLOW_LIB {

class KinsolSolver;

/// sign(x) sqrt(|x|): -sqrt(-x) for negative x.
double signedSqrt(double x);

/// The steady air-pressure field of a construction and the air mass flows
/// through its element sides.
///
/// Air is taken as incompressible within one update: every element balances
/// the mass flows over its sides. Through the materials the flow follows
/// Darcy's law, across an inner side between elements 1 (left or upper) and
/// 2 (right or lower)
///
///     F = Ks A f (p1 - p2) + Ks A rho g        (g only across horizontal sides),
///
/// Ks the distance-weighted harmonic mean of the elements' permeabilities
/// Kg [s], A the side area, f the inverse centre distance and rho the
/// weighted air density p / (R_air T). Air-pressure boundary conditions
/// exchange air with the outside: EXCHANGE linearly, F = A EXCOEFF (pa - p),
/// FLOWCOEFF as an orifice, F = C A sqrt(2 rho) sign(pa - p) sqrt(|pa - p|).
/// A face without such a condition is closed.
///
/// The linear method assembles the balances into a band matrix for the
/// pressure deviation x = p - 101325 Pa and solves it; orifice boundaries and
/// buoyancy densities are iterated until the pressures settle. The
/// non-linear method solves the balances with an orifice law also across
/// inner sides (Newton iteration, KINSOL); the program's solver uses the
/// linear method.
class AirFlowLibrary {
public:
	enum calculation_method_t {
		LINEAR = 0,    ///< Darcy flow, band matrix
		NON_LINEAR = 1 ///< power law across inner sides, Newton iteration
	};

	AirFlowLibrary();
	~AirFlowLibrary();
	AirFlowLibrary(const AirFlowLibrary&) = delete;
	AirFlowLibrary& operator=(const AirFlowLibrary&) = delete;

	/// Prepares the calculation on the model's elements and sides (kept by
	/// pointer: they must outlive this object's use). halfBandwidth is the
	/// largest difference of the element numbers across a side; a smaller
	/// value is corrected. The input field pointers are reset.
	void init(calculation_method_t method, const std::vector<ZORIVAN::ZorElement>& elements,
			  const std::vector<ZORIVAN::ZorSide>& sides, unsigned int halfBandwidth, bool useBuoyancy);
	/// Throws ARX::Exception when a connected region of air-permeable
	/// elements (material not AIR_TIGHT, linked across inner sides) has no
	/// boundary side with an air-pressure condition (AIRPRESS of kind
	/// EXCHANGE or FLOWCOEFF): nothing fixes the pressure level of such a
	/// region, so its balances have no unique solution. The message names
	/// the grid cell of the region's first element. Call after init.
	void checkPressureBoundaries() const;
	/// Folder that receives the non-linear method's pressure field file; none
	/// (the default) writes no file.
	void setOutputFolder(const ARX::Path& folder);

	/// Computes the field at simulation time t [s]: pressures (one per
	/// element, Pa) are read for the densities and overwritten on success;
	/// airFluxes (one per side, kg/s, positive from the first to the second
	/// element) are overwritten. Throws ARX::Exception.
	void updatePressureField(double t, std::vector<double>& pressures, std::vector<double>& airFluxes);
	/// Back to the state of a new object; the output folder stays.
	void clear();

	/// Adds the contribution of one side of `element` (row `row`) to the
	/// linear system; neighbour is the element across the side (null on a
	/// boundary side), neighbourIsFirst whether it is the side's first element.
	void buildAirMatrix(const ZORIVAN::ZorElement* element, const ZORIVAN::ZorElement* neighbour,
						const ZORIVAN::ZorSide* side, unsigned int row, bool neighbourIsFirst);

	calculation_method_t method() const { return m_method; }
	const ARXMK::BandMatrix& matrix() const { return m_matrix; }

	/// Pressure field calculations since init (for the linear method one per
	/// update; the non-linear method counts every residual evaluation).
	int m_updateCount = 0;
	/// Additional air-flow resistance R [m/s] of each side (a joint or
	/// contact layer): Ks becomes Ks / (R Ks f + 1). Set to 0 by init, then
	/// filled by the caller.
	std::vector<double> m_sideResistances;
	/// Per-element input fields of the caller, set after init: temperature
	/// [K], relative humidity [-] and liquid water content [m3/m3].
	const std::vector<double>* m_temperatures = nullptr;
	const std::vector<double>* m_relHumidities = nullptr;
	const std::vector<double>* m_moistureContents = nullptr;

	/// Flow coefficient and exponent of the non-linear method's inner sides.
	static constexpr double FLOW_COEFFICIENT = 0.83;
	static constexpr double FLOW_EXPONENT = 0.5;

private:
	/// Linear method: one update.
	void calculateLinearPressureGradient();
	/// Non-linear method: one update.
	void solveNonLinear();
	/// Non-linear method: side flows at the pressures 101325 Pa + x and the
	/// residual f (net outflow of every element).
	void calculateAirflow(const double* x, double* f);
	/// Non-linear method: side flows of the pressures in m_iterate into m_sideFlows.
	void calculateNonLinearPressureGradient();
	/// Writes the first ten side flows to the pressure field file.
	void writePressureField() const;

	/// Element permeabilities, then side permeabilities.
	void calculatePermeabilities();
	/// Densities of m_iterate with the caller's temperatures.
	void calculateDensities();
	/// Air flow across a boundary side from its active AIRPRESS conditions,
	/// with the element pressures and densities of m_iterate / m_density.
	double boundaryFlow(const ZORIVAN::ZorSide& side, const char* location) const;
	/// True when the condition is an AIRPRESS EXCHANGE or FLOWCOEFF condition
	/// active at m_time.
	bool actsOnAir(const ZORIVAN::ZorBoundaryCond& bc) const;
	/// Outdoor pressure and temperature of an AIRPRESS condition; throws when
	/// its climate conditions are missing.
	void climate(const ZORIVAN::ZorBoundaryCond& bc, const char* location, const char* temperLocation, double& pa,
				 double& Ta) const;
	/// Reports and counts a calculation, and checks that the input field
	/// pointers are set.
	void startCalculation(const char* location);

	const std::vector<ZORIVAN::ZorElement>* m_elementVector = nullptr;
	const std::vector<ZORIVAN::ZorSide>* m_sideVector = nullptr;
	calculation_method_t m_method = LINEAR;
	unsigned int m_elementCount = 0;
	unsigned int m_sideCount = 0;
	unsigned int m_halfBandwidth = 0;
	/// Simulation time of the current update [s].
	double m_time = 0;
	std::vector<double>* m_pressures = nullptr;
	std::vector<double>* m_airFluxes = nullptr;
	bool m_useBuoyancy = false;
	ARX::Path m_outputFolder;

	/// Element pressures [Pa] of the current iterate; the caller's vector is
	/// written only when an update succeeds.
	std::vector<double> m_iterate;
	/// Air density [kg/m3] of each element at m_iterate.
	std::vector<double> m_density;
	/// Side flows [kg/s] of the current iterate.
	std::vector<double> m_sideFlows;

	/// Air permeability Kg [s] of each element and Ks of each side.
	std::vector<double> m_elementKg;
	std::vector<double> m_sideKg;
	/// Right-hand side, then solution (x = p - 101325 Pa) of the linear system.
	std::vector<double> m_solution;
	ARXMK::BandMatrix m_matrix;
	/// Set while assembling when the system depends on the pressures
	/// (orifice boundaries, buoyancy) and must be iterated.
	bool m_pressureDependent = false;

	/// The non-linear method's Newton solver, made anew at every update.
	std::unique_ptr<KinsolSolver> m_kinsol;
};

} // namespace AIRFLOW_LIB

#endif // AIRFLOW_LIB_AirFlowLibraryH

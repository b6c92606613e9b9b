#ifndef ZORIVAN_SOLVER_LIB_RoomRecordH
#define ZORIVAN_SOLVER_LIB_RoomRecordH

namespace ZORIVAN_SOLVER_LIB {

/// The state of the room that a ROOM boundary condition faces, kept up to
/// date by a room model; the condition's m_roomInterface points to one. The
/// boundary flux exchanges heat, vapour and pollutant between the room air
/// and the surface element through the three transfer coefficients.
struct RoomRecord {
	/// Fluxes are formed only in mode 0 (the room is coupled through the
	/// surface); other modes leave the surface to other conditions.
	int mode = 0;
	/// Room air temperature [K].
	double temperature = 293.15;
	/// Room relative humidity [-].
	double relHum = 0.5;
	/// Pollutant concentration of the room air [kg/m3].
	double vocConcentration = 0;
	/// Heat transfer coefficient [W/m2K].
	double alpha = 0;
	/// Vapour transfer coefficient [s/m].
	double beta = 0;
	/// Pollutant transfer coefficient [m/s].
	double betaVOC = 0;
};

} // namespace ZORIVAN_SOLVER_LIB

#endif // ZORIVAN_SOLVER_LIB_RoomRecordH

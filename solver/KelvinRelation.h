#ifndef ZORIVAN_SOLVER_LIB_KelvinRelationH
#define ZORIVAN_SOLVER_LIB_KelvinRelationH

#include "mm/MM_MoistureStorage.h"

namespace ZORIVAN_SOLVER_LIB {

/// The Kelvin relation of the material model: liquid pressure [Pa] of pore
/// water in equilibrium with a relative humidity, limited for dry and for
/// saturated air, and the relative humidity of a liquid pressure.
using MM::liquidPressureOfRH;
using MM::relativeHumidityOfPl;

} // namespace ZORIVAN_SOLVER_LIB

#endif // ZORIVAN_SOLVER_LIB_KelvinRelationH

#include "solver/ZorivanCvodeSolver.h"

namespace ZORIVAN_SOLVER_LIB {

int ZorivanCvodeSolver::decomposeM(unsigned int e) {
	// Without the energy balance the temperature is that of the initial
	// conditions for the whole run; the heat-and-moisture routine leaves it.
	return decomposeHM(e);
}

} // namespace ZORIVAN_SOLVER_LIB

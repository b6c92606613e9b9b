#include "solver/ZorivanCvodeSolver.h"

namespace ZORIVAN_SOLVER_LIB {

int ZorivanCvodeSolver::decomposeHMP(unsigned int e) {
	const int res = decomposeHM(e);
	if (res != 0)
		return res;
	decomposeVOC(e);
	return 0;
}

} // namespace ZORIVAN_SOLVER_LIB

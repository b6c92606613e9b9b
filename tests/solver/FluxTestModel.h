#ifndef TESTS_SOLVER_FluxTestModelH
#define TESTS_SOLVER_FluxTestModelH

#include <deque>
#include <string>
#include <vector>

#include "mm/MM_Material.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/basics/ZorElement.h"
#include "model/basics/ZorSide.h"
#include "solver/ZorivanCvodeSolver.h"

namespace flux_test {

/// A solver holding a rectangular grid of elements of one material, with an
/// inner side between every two neighbours and a boundary side on every
/// outer face, sized as the calculation set-up would leave it. Columns are
/// counted from the left, rows from the top; elements are numbered row by row.
class GridModel {
public:
	GridModel(const std::vector<double>& dx, const std::vector<double>& dy, int balanceEquationId,
	          const MM::Material* material, double dz = 1);
	GridModel(const GridModel&) = delete;
	GridModel& operator=(const GridModel&) = delete;

	ZORIVAN::ZorElement& element(unsigned int col, unsigned int row) {
		return s.m_elements[row * m_nx + col];
	}

	/// Sets one state quantity of every element.
	void fill(std::vector<double>& field, double value) { field.assign(field.size(), value); }

	ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver s;

private:
	unsigned int m_nx;
};

/// Climate conditions for boundary conditions built in code, with constant
/// current values.
class Climate {
public:
	Climate();
	/// Gives bc a climate condition of quantity q whose current value is `value`.
	void set(ZORIVAN::ZorBoundaryCond& bc, ZORIVAN::ZorClimateCond::condition_t q, double value);

private:
	std::deque<ZORIVAN::ZorClimateCond> m_conds;
};

/// A boundary condition of the type and kind, named "bc".
ZORIVAN::ZorBoundaryCond boundaryCondition(ZORIVAN::ZorBoundaryCond::condition_t type,
                                           ZORIVAN::ZorBoundaryCond::kind_t kind);

/// Sets a parameter of a boundary condition (value in base units).
void setPara(ZORIVAN::ZorBoundaryCond& bc, ZORIVAN::ZorBoundaryCond::para_t para, double value);

} // namespace flux_test

#endif // TESTS_SOLVER_FluxTestModelH

#ifndef ZORIVAN_SOLVER_LIB_MemoryEstimateH
#define ZORIVAN_SOLVER_LIB_MemoryEstimateH

#include <cstdint>

namespace ZORIVAN {
class ZorProject;
}

namespace ZORIVAN_SOLVER_LIB {

// The memory a run will take, estimated from the project before anything of
// the model is allocated: a grid of 10000 x 10000 cells is described in a few
// kilobytes, but its element model and the integrator's Jacobian need
// terabytes, and allocating them would only end in the system's memory
// killer. The estimate errs on the high side (every cell under a material
// counts as an element) and is cheap: a pass over the assignments.

/// How the integrator stores its Jacobian and factorises it.
enum class JacobianKind {
	BAND,  ///< band matrix with LU factorisation in place
	SPARSE ///< compressed columns of the grid's coupling pattern
};

/// Sizes of the calculation model that the set-up would build.
struct ModelSize {
	/// Grid columns and rows.
	std::uint64_t columns = 0;
	std::uint64_t rows = 0;
	/// Elements: the cells under materials other than "VOID" (an upper bound
	/// where material ranges overlap), at most columns x rows.
	std::uint64_t elements = 0;
	/// Extent of those cells across the numbering direction: neighbours are at
	/// most this many element numbers apart.
	std::uint64_t bandWidth = 0;
	/// Conserved quantities per element.
	unsigned int equations = 0;
	/// Sum over the groups coupled in the sparse pattern (the two groups of
	/// a pair together, the elements around a heat pipe) of their element
	/// count squared: each is a dense block of the Jacobian.
	std::uint64_t coupledGroupSquares = 0;
};

/// The sizes of the model of a read project with `equations` unknowns per
/// element.
ModelSize model_size(const ZORIVAN::ZorProject& project, unsigned int equations);

/// Bytes of the integrator's Jacobian storage with its factorisation for
/// `unknowns` unknowns; halfBandwidth couples unknown i to i +/- halfBandwidth
/// (BAND), nonZerosPerColumn is the number of entries of a column of the
/// coupling pattern (SPARSE, without the fill-in of the factorisation).
std::uint64_t jacobian_bytes(JacobianKind kind, std::uint64_t unknowns, std::uint64_t halfBandwidth,
                             std::uint64_t nonZerosPerColumn);

/// Bytes that the set-up and the run of a model of this size need at their
/// peak: element and side records, the set-up's grid index and face tables,
/// the solver's per-element and per-side fields, the integrator's vectors
/// and its Jacobian of the given kind.
std::uint64_t model_bytes(const ModelSize& size, JacobianKind kind);

/// Refuses, with ARX::Exception naming the needed and the available memory,
/// a project whose model (with `equations` unknowns per element and a
/// Jacobian of the given kind) needs more memory than the process can still
/// take (ARX::getAvailableMemory).
void check_memory(const ZORIVAN::ZorProject& project, unsigned int equations, JacobianKind kind);

} // namespace ZORIVAN_SOLVER_LIB

#endif // ZORIVAN_SOLVER_LIB_MemoryEstimateH

#ifndef ZORIVAN_SOLVER_LIB_JacobianPatternH
#define ZORIVAN_SOLVER_LIB_JacobianPatternH

#include <utility>
#include <vector>

namespace ZORIVAN_SOLVER_LIB {

/// Where the Jacobian df/dy of the balance equations can be non-zero, and a
/// colouring of its columns for difference quotients.
///
/// The finite-volume equations of an element depend on its own state and on
/// the states of the elements it exchanges with directly: its side
/// neighbours, the partners of long-wave radiation pairs and the members of
/// the groups whose means drive a condition (remote and phase-change pairs,
/// the ring around a heat pipe). Each coupling
/// fills a full block of nEq x nEq entries (every balance may depend on every
/// conserved quantity of both elements). Columns whose rows never meet get
/// the same colour: one right-hand side evaluated with all their states
/// perturbed at once yields all their columns, so a Jacobian costs as many
/// evaluations as there are colours instead of one per column.
///
/// Storage is compressed by columns (CSC) with ascending row indices, the
/// layout of the sparse direct solver.
class JacobianPattern {
public:
	/// Right-hand side ydot = f(t, y); 0 on success.
	typedef int (*RhsFunction)(double t, const double* y, double* ydot, void* data);

	JacobianPattern() = default;
	/// nElements elements with nEq equations each; `couplings` are pairs of
	/// element numbers that depend on each other (both directions, repeats
	/// and self pairs allowed). Every element depends on itself.
	JacobianPattern(unsigned int nElements, unsigned int nEq,
	                const std::vector<std::pair<unsigned int, unsigned int>>& couplings);

	/// Number of equations (rows and columns).
	long size() const { return static_cast<long>(m_columnStarts.size()) - 1; }
	/// Number of stored entries.
	long nonZeros() const { return static_cast<long>(m_rowIndices.size()); }
	/// Start of each column in rowIndices(), size() + 1 values.
	const std::vector<long>& columnStarts() const { return m_columnStarts; }
	/// Row of each stored entry, ascending within a column.
	const std::vector<long>& rowIndices() const { return m_rowIndices; }
	/// True when entry (row, column) is part of the pattern.
	bool contains(long row, long column) const;
	/// Largest distance |row - column| of a stored entry.
	long halfBandwidth() const { return m_halfBandwidth; }

	/// Number of colours: right-hand sides per Jacobian.
	unsigned int colours() const { return static_cast<unsigned int>(m_colourStarts.size()) - 1; }
	/// Colour of each column.
	const std::vector<unsigned int>& colourOf() const { return m_colourOf; }

	/// Jacobian by forward differences over the colouring: values[k] =
	/// (f(y + dy)[row k] - fy[row k]) / increments[column k], in the order of
	/// rowIndices(). fy is f(t, y); yWork and fWork are size() scratch values.
	/// Returns the first non-zero result of f (values then incomplete).
	int differenceQuotients(RhsFunction f, void* data, double t, const double* y, const double* fy,
	                        const double* increments, double* yWork, double* fWork, double* values) const;

private:
	std::vector<long> m_columnStarts{0};
	std::vector<long> m_rowIndices;
	long m_halfBandwidth = 0;
	std::vector<unsigned int> m_colourOf;
	/// Columns grouped by colour: those of colour c are
	/// m_colourColumns[m_colourStarts[c] .. m_colourStarts[c+1]).
	std::vector<long> m_colourStarts{0};
	std::vector<long> m_colourColumns;
};

} // namespace ZORIVAN_SOLVER_LIB

#endif // ZORIVAN_SOLVER_LIB_JacobianPatternH

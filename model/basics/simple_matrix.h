#ifndef ZORIVAN_simple_matrixH
#define ZORIVAN_simple_matrixH

#include <cassert>
#include <vector>

#include "arx/Exception.h"
#include "arx/FormatString.h"

namespace ZORIVAN {

/// Growable array with the copy behaviour of a standard vector; the per-element
/// state vectors of the model (indexed by element or side number) use it.
template <typename T>
using math_vector = std::vector<T>;

/// Two-dimensional table addressed by (column, row). Code that only reads or
/// writes cells takes the table through this interface.
template <typename T>
class matrix {
public:
	virtual ~matrix() = default;
	/// The cell in column col and row row.
	virtual T& at(unsigned int col, unsigned int row) = 0;
	virtual const T& at(unsigned int col, unsigned int row) const = 0;
	/// Number of rows.
	virtual unsigned int rows() const = 0;
	/// Number of columns.
	virtual unsigned int cols() const = 0;
};

/// A matrix held as a vector of rows, with range-checked cell access. Used as
/// the map from grid cells to element numbers and for property tables.
template <typename T>
class simple_matrix : public matrix<T> {
public:
	/// A table of `rows` rows of `cols` cells, each a copy of `value`.
	/// Note the order: columns first.
	simple_matrix(unsigned int cols, unsigned int rows, const T& value)
		: m_cells(rows, std::vector<T>(cols, value)), m_rowCount(rows), m_colCount(cols) {}

	/// New size; cells inside both the old and the new bounds keep their
	/// values, new cells are value-initialised (0, or a null pointer).
	void resize(unsigned int cols, unsigned int rows) {
		m_rowCount = rows;
		m_colCount = cols;
		m_cells.resize(rows);
		for (std::vector<T>& r : m_cells)
			r.resize(cols, T());
	}

	/// The cell (col, row); throws ARX::Exception for an index outside the table.
	T& at(unsigned int col, unsigned int row) override {
		if (col >= m_colCount || row >= m_rowCount)
			throw ARX::Exception(outOfRange(col, row), "[ARX::simple_matrix::at() ]");
		return m_cells[row][col];
	}
	const T& at(unsigned int col, unsigned int row) const override {
		if (col >= m_colCount || row >= m_rowCount)
			throw ARX::Exception(outOfRange(col, row), "[ARX::simple_matrix::at() const]");
		return m_cells[row][col];
	}

	/// Unchecked access to one row for hot loops; the caller has checked
	/// the row against rows() (and the column against cols()).
	std::vector<T>& operator[](unsigned int row) {
		assert(row < m_rowCount);
		return m_cells[row];
	}
	const std::vector<T>& operator[](unsigned int row) const {
		assert(row < m_rowCount);
		return m_cells[row];
	}

	unsigned int rows() const override { return m_rowCount; }
	unsigned int cols() const override { return m_colCount; }

private:
	ARX::FormatString outOfRange(unsigned int col, unsigned int row) const {
		return ARX::FormatString("Matrix index [%1,%2] out of range! Matrix dimensions are [%3,%4].")
			.arg(col)
			.arg(row)
			.arg(m_colCount)
			.arg(m_rowCount);
	}

	/// Cell (col, row) is m_cells[row][col].
	std::vector<std::vector<T>> m_cells;
	unsigned int m_rowCount;
	unsigned int m_colCount;
};

} // namespace ZORIVAN

#endif // ZORIVAN_simple_matrixH

#ifndef ARX_matrix_viewH
#define ARX_matrix_viewH

#include <cassert>
#include <cstddef>

namespace ARX {

/// A non-owning two-dimensional view of a row-major array: cell (column, row)
/// is element row * cols + column. No range check in release builds; the
/// owner of the array keeps it alive and unmoved while the view is used.
template <typename T> class matrix_view {
public:
	matrix_view() = default;
	matrix_view(unsigned int cols, unsigned int rows, T* first) : m_cols(cols), m_rows(rows), m_data(first) {}

	T& operator()(unsigned int col, unsigned int row) const {
		assert(col < m_cols && row < m_rows);
		return m_data[static_cast<std::size_t>(row) * m_cols + col];
	}

	unsigned int cols() const { return m_cols; }
	unsigned int rows() const { return m_rows; }
	T* data() const { return m_data; }

private:
	unsigned int m_cols = 0;
	unsigned int m_rows = 0;
	T* m_data = nullptr;
};

} // namespace ARX

#endif // ARX_matrix_viewH

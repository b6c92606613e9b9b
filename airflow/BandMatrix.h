#ifndef ARXMK_BandMatrixH
#define ARXMK_BandMatrixH

#include <cstddef>
#include <iomanip>
#include <ostream>
#include <vector>

namespace ARXMK {

/// A square matrix of order n that stores only a band around the diagonal,
/// column after column (the LINPACK/LAPACK band layout): entry A(i, j) lies
/// in column j at position i - j + smu. The smu - mu extra rows above the
/// band take the fill-in of row interchanges, so the matrix factorises itself
/// in place (LU with partial pivoting) and then solves any number of systems.
class BandMatrix {
public:
	BandMatrix() = default;
	BandMatrix(const BandMatrix& other);
	BandMatrix& operator=(const BandMatrix& other);

	/// Sets the sizes; existing values are kept, new ones are 0.
	void resize(unsigned int n, unsigned int mu, unsigned int ml, unsigned int smu);

	/// Factorises in place. Returns 0 on success, k + 1 for a zero pivot in
	/// column k < n - 1 and 2n for a zero last diagonal entry. A pivot whose
	/// magnitude does not exceed `pivotTolerance` counts as zero.
	int lu(double pivotTolerance = 0);
	/// Solves A x = b with the factors of lu(); b is overwritten with x.
	void backsolve(double* b) const;
	/// y = A x (on the unfactorised matrix).
	void multiply(const double* x, double* y) const;

	/// Entry A(i, j); valid inside the stored band only.
	double& operator()(unsigned int i, unsigned int j) { return m_columns[j][i + m_smu - j]; }
	double operator()(unsigned int i, unsigned int j) const { return m_columns[j][i + m_smu - j]; }
	/// Entry A(i, j) of the full matrix: 0 outside the band (also in the
	/// fill-in rows between mu and smu).
	double value(unsigned int i, unsigned int j) const;

	/// Bytes of the binary form.
	std::size_t serializationSize() const;
	/// Writes the binary form at the cursor (serializationSize() bytes) and advances it.
	void serialize(void*& cursor) const;
	/// Reads a binary form of the same sizes from the `size` bytes at the
	/// cursor and advances it. Throws ARX::Exception, leaving matrix and cursor
	/// unchanged, for other sizes and for a form that is truncated or invalid.
	void deserialize(void*& cursor, std::size_t size);
	/// Reads a binary form of any sizes from the `size` bytes at the cursor,
	/// adopting them, and advances it. Throws ARX::Exception, leaving matrix
	/// and cursor unchanged, for a form that is truncated or invalid.
	void recreate(void*& cursor, std::size_t size);

	/// Writes the full matrix as text (see ARX::write_matrix).
	void write(std::ostream& out, double* b = nullptr, bool matlabFormat = false, unsigned int width = 0,
			   const char* matrixName = "A", const char* vectorName = "b") const;

	unsigned int n() const { return m_n; }
	unsigned int mu() const { return m_mu; }
	unsigned int ml() const { return m_ml; }
	unsigned int smu() const { return m_smu; }
	unsigned int stride() const { return m_stride; }

	unsigned int m_n = 0;
	unsigned int m_mu = 0;
	unsigned int m_ml = 0;
	unsigned int m_smu = 0;
	unsigned int m_stride = 1;
	/// Column j starts at m_data[j * stride].
	std::vector<double*> m_columns;
	std::vector<double> m_data;
	std::vector<unsigned int> m_pivots;

private:
	void updateColumnPointers();
	/// Copies the values and pivots of a checked binary form at p.
	void readData(const unsigned char*& p);
};

} // namespace ARXMK

namespace ARX {

/// Writes every entry of the full n x n matrix (0 outside the band), each in
/// a field of width - 1 characters (10 for width 0), optionally in Matlab
/// syntax and with the right-hand side b beside it.
template <typename M>
void write_matrix(std::ostream& out, const M& mat, double* b, bool matlabFormat, unsigned int width,
				  const char* matrixName, const char* vectorName)
{
	const unsigned int n = mat.n();
	const int w = width == 0 ? 10 : static_cast<int>(width) - 1;
	if (matlabFormat) {
		out << ">format(" << w << ",0);" << '\n';
		out << matrixName << ":=[ ";
		for (unsigned int i = 0; i < n; ++i) {
			if (i > 0)
				out << ";";
			for (unsigned int j = 0; j < n; ++j) {
				if (j > 0)
					out << ",";
				out << std::setw(w) << mat.value(i, j);
			}
		}
		out << "];" << '\n';
		if (b) {
			out << vectorName << ":=[";
			for (unsigned int i = 0; i < n; ++i) {
				if (i > 0)
					out << "; ";
				out << std::setw(w) << b[i];
			}
			out << "];" << '\n';
		}
		return;
	}
	for (unsigned int i = 0; i < n; ++i) {
		out << "[ ";
		for (unsigned int j = 0; j < n; ++j)
			out << std::setw(w) << mat.value(i, j) << " ";
		out << " ]";
		if (b)
			out << "  [ " << std::setw(w) << b[i] << " ]";
		out << '\n';
	}
}

} // namespace ARX

#endif // ARXMK_BandMatrixH

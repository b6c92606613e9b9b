#include "airflow/BandMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "arx/Exception.h"
#include "arx/FormatString.h"

namespace ARXMK {

namespace {

const unsigned char BAND_MATRIX_TYPE = 2;

// The binary form is little-endian whatever the host: written byte by byte.
void putInt32(unsigned char*& p, std::int32_t v) {
	const std::uint32_t u = static_cast<std::uint32_t>(v);
	for (int b = 0; b < 4; ++b)
		*p++ = static_cast<unsigned char>((u >> (8 * b)) & 0xFF);
}

std::int32_t getInt32(const unsigned char*& p) {
	std::uint32_t u = 0;
	for (int b = 0; b < 4; ++b)
		u |= static_cast<std::uint32_t>(*p++) << (8 * b);
	return static_cast<std::int32_t>(u);
}

void putDouble(unsigned char*& p, double v) {
	std::uint64_t u;
	std::memcpy(&u, &v, 8);
	for (int b = 0; b < 8; ++b)
		*p++ = static_cast<unsigned char>((u >> (8 * b)) & 0xFF);
}

double getDouble(const unsigned char*& p) {
	std::uint64_t u = 0;
	for (int b = 0; b < 8; ++b)
		u |= static_cast<std::uint64_t>(*p++) << (8 * b);
	double v;
	std::memcpy(&v, &u, 8);
	return v;
}

/// Type byte and the four int32 sizes.
const std::size_t HEADER_BYTES = 17;

/// The dimensions written ahead of a matrix's data.
struct Dimensions {
	std::int32_t n, mu, ml, smu;
};

/// Bytes of the binary form of a matrix of order n with `stride` values per
/// column. Sizes read from a damaged form can exceed any buffer, so the count
/// saturates instead of wrapping.
std::uint64_t formBytes(std::uint64_t n, std::uint64_t stride) {
	const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
	if (n > (most - HEADER_BYTES) / (8 * stride + 4))
		return most;
	return HEADER_BYTES + 8 * n * stride + 4 * n;
}

ARX::Exception truncated(std::uint64_t needed, std::size_t size, const char* location) {
	return ARX::Exception(ARX::FormatString("Binary data storage too short for the matrix (%1 bytes needed, %2 given).")
							  .arg(static_cast<unsigned long>(needed))
							  .arg(static_cast<unsigned long>(size)),
						  location);
}

/// Reads the type byte and the dimensions from the `size` bytes at p, which
/// advances past them; another type or a truncated header throws at location.
Dimensions readHeader(const unsigned char*& p, std::size_t size, const char* location) {
	if (size == 0)
		throw truncated(HEADER_BYTES, size, location);
	if (*p != BAND_MATRIX_TYPE)
		throw ARX::Exception("Invalid matrix type in binary data storage.", location);
	if (size < HEADER_BYTES)
		throw truncated(HEADER_BYTES, size, location);
	++p;
	Dimensions d;
	d.n = getInt32(p);
	d.mu = getInt32(p);
	d.ml = getInt32(p);
	d.smu = getInt32(p);
	return d;
}

/// Checks a form of `size` bytes whose values start at `data`, right after
/// the header, before anything is copied: sizes that a factorisation can use
/// (the fill-in rows lie above the band, so smu >= mu), data and pivots
/// within the buffer, and pivots that interchange column k with a row of
/// k .. n - 1, as the factorisation chooses them.
void checkForm(const Dimensions& d, const unsigned char* data, std::size_t size, const char* location) {
	if (d.n < 0 || d.mu < 0 || d.ml < 0 || d.smu < d.mu)
		throw ARX::Exception(ARX::FormatString("Invalid matrix dimensions in binary data storage "
											   "(n = %1, mu = %2, ml = %3, smu = %4).")
								 .arg(d.n)
								 .arg(d.mu)
								 .arg(d.ml)
								 .arg(d.smu),
							 location);
	const std::uint64_t n = static_cast<std::uint64_t>(d.n);
	const std::uint64_t stride = static_cast<std::uint64_t>(d.ml) + static_cast<std::uint64_t>(d.smu) + 1;
	const std::uint64_t needed = formBytes(n, stride);
	if (needed > size)
		throw truncated(needed, size, location);
	const unsigned char* p = data + 8 * n * stride;
	for (std::int32_t k = 0; k < d.n; ++k) {
		const std::int32_t piv = getInt32(p);
		if (piv < k || piv >= d.n)
			throw ARX::Exception(ARX::FormatString("Invalid pivot %1 of column %2 in binary data storage "
												   "(must lie in %3 .. %4).")
									 .arg(piv)
									 .arg(k)
									 .arg(k)
									 .arg(d.n - 1),
								 location);
	}
}

} // namespace

BandMatrix::BandMatrix(const BandMatrix& other)
	: m_n(other.m_n), m_mu(other.m_mu), m_ml(other.m_ml), m_smu(other.m_smu), m_stride(other.m_stride),
	  m_data(other.m_data), m_pivots(other.m_pivots)
{
	updateColumnPointers();
}

BandMatrix& BandMatrix::operator=(const BandMatrix& other) {
	if (this != &other) {
		m_n = other.m_n;
		m_mu = other.m_mu;
		m_ml = other.m_ml;
		m_smu = other.m_smu;
		m_stride = other.m_stride;
		m_data = other.m_data;
		m_pivots = other.m_pivots;
		updateColumnPointers();
	}
	return *this;
}

void BandMatrix::updateColumnPointers() {
	m_columns.resize(m_n);
	for (unsigned int j = 0; j < m_n; ++j)
		m_columns[j] = m_data.data() + static_cast<std::size_t>(j) * m_stride;
}

void BandMatrix::resize(unsigned int n, unsigned int mu, unsigned int ml, unsigned int smu) {
	m_n = n;
	m_mu = mu;
	m_ml = ml;
	m_smu = smu;
	m_stride = ml + smu + 1;
	m_data.resize(static_cast<std::size_t>(n) * m_stride, 0.0);
	// No interchanges until lu() chooses them: pivots of another order would
	// name rows this matrix does not have.
	m_pivots.resize(n);
	for (unsigned int k = 0; k < n; ++k)
		m_pivots[k] = k;
	updateColumnPointers();
}

double BandMatrix::value(unsigned int i, unsigned int j) const {
	if (i >= m_n || j >= m_n)
		return 0;
	// The fill-in rows above the band belong to the factorisation only.
	if (j > i + m_mu || i > j + m_ml)
		return 0;
	return (*this)(i, j);
}

int BandMatrix::lu(double pivotTolerance) {
	const char* const FUNC_ID = "[BandMatrix::lu]";
	if (m_n == 0)
		throw ARX::Exception("Matrix is empty.", FUNC_ID);
	if (m_pivots.size() != m_n)
		throw ARX::Exception(ARX::FormatString("Mismatching sizes of matrix (n = %1) and pivots vector (size = %2).")
								 .arg(m_n)
								 .arg(static_cast<unsigned int>(m_pivots.size())),
							 FUNC_ID);
	// Row interchanges move entries up to mu + ml columns right of the
	// diagonal; with less storage the fill-in would be lost silently.
	const unsigned int needed = std::min(m_mu + m_ml, m_n - 1);
	if (m_smu < needed)
		throw ARX::Exception(ARX::FormatString("Storage upper half-bandwidth %1 too small, the factorisation "
											   "needs at least %2 (mu + ml).")
								 .arg(m_smu)
								 .arg(needed),
							 FUNC_ID);

	// Clear the fill-in rows of every column.
	if (m_smu != m_mu) {
		const unsigned int fill = m_smu - m_mu;
		for (unsigned int j = 0; j < m_n; ++j)
			std::fill(m_columns[j], m_columns[j] + fill, 0.0);
	}

	const unsigned int n = m_n;
	for (unsigned int k = 0; k + 1 < n; ++k) {
		double* colk = m_columns[k];
		const unsigned int lk = std::min(n - 1, k + m_ml);
		// A(i, k) = colk[i - k + smu]
		unsigned int p = k;
		double maxAbs = std::fabs(colk[m_smu]);
		for (unsigned int i = k + 1; i <= lk; ++i) {
			const double a = std::fabs(colk[i - k + m_smu]);
			if (a > maxAbs) {
				maxAbs = a;
				p = i;
			}
		}
		m_pivots[k] = p;
		if (maxAbs <= pivotTolerance)
			return static_cast<int>(k) + 1;

		if (p != k)
			std::swap(colk[p - k + m_smu], colk[m_smu]);
		const double diag = colk[m_smu];
		for (unsigned int i = k + 1; i <= lk; ++i) {
			double& a = colk[i - k + m_smu];
			if (a != 0.0)
				a = -a / diag;
		}
		const unsigned int lastCol = std::min(k + m_smu, n - 1);
		for (unsigned int j = k + 1; j <= lastCol; ++j) {
			double* colj = m_columns[j];
			// A(i, j) = colj[i - j + smu]; here i >= k >= j - smu.
			double& akj = colj[k + m_smu - j];
			if (p != k)
				std::swap(colj[p + m_smu - j], akj);
			const double f = akj;
			if (f != 0.0) {
				for (unsigned int i = k + 1; i <= lk; ++i)
					colj[i + m_smu - j] += colk[i - k + m_smu] * f;
			}
		}
	}
	m_pivots[n - 1] = n - 1;
	if (std::fabs(m_columns[n - 1][m_smu]) <= pivotTolerance)
		return static_cast<int>(2 * n);
	return 0;
}

void BandMatrix::backsolve(double* b) const {
	const unsigned int n = m_n;
	if (n == 0)
		return;
	for (unsigned int k = 0; k + 1 < n; ++k) {
		const unsigned int p = m_pivots[k];
		if (p != k)
			std::swap(b[p], b[k]);
		const double bk = b[k];
		const double* colk = m_columns[k];
		const unsigned int lk = std::min(n - 1, k + m_ml);
		for (unsigned int i = k + 1; i <= lk; ++i)
			b[i] += colk[i - k + m_smu] * bk;
	}
	for (unsigned int kk = n; kk-- > 0;) {
		const double* colk = m_columns[kk];
		b[kk] /= colk[m_smu];
		const double bk = b[kk];
		const unsigned int first = kk > m_smu ? kk - m_smu : 0;
		for (unsigned int i = first; i < kk; ++i)
			b[i] -= colk[i + m_smu - kk] * bk;
	}
}

void BandMatrix::multiply(const double* x, double* y) const {
	std::fill(y, y + m_n, 0.0);
	for (unsigned int j = 0; j < m_n; ++j) {
		const double* colj = m_columns[j];
		const unsigned int first = j > m_mu ? j - m_mu : 0;
		const unsigned int last = std::min(m_n - 1, j + m_ml);
		for (unsigned int i = first; i <= last; ++i)
			y[i] += colj[i + m_smu - j] * x[j];
	}
}

std::size_t BandMatrix::serializationSize() const {
	return static_cast<std::size_t>(formBytes(m_n, m_stride));
}

void BandMatrix::serialize(void*& cursor) const {
	unsigned char* p = static_cast<unsigned char*>(cursor);
	*p++ = BAND_MATRIX_TYPE;
	putInt32(p, static_cast<std::int32_t>(m_n));
	putInt32(p, static_cast<std::int32_t>(m_mu));
	putInt32(p, static_cast<std::int32_t>(m_ml));
	putInt32(p, static_cast<std::int32_t>(m_smu));
	for (double v : m_data)
		putDouble(p, v);
	for (unsigned int piv : m_pivots)
		putInt32(p, static_cast<std::int32_t>(piv));
	cursor = p;
}

void BandMatrix::readData(const unsigned char*& p) {
	for (double& v : m_data)
		v = getDouble(p);
	for (unsigned int& piv : m_pivots)
		piv = static_cast<unsigned int>(getInt32(p));
}

void BandMatrix::deserialize(void*& cursor, std::size_t size) {
	const char* const FUNC_ID = "[BandMatrix::deserialize]";
	const unsigned char* p = static_cast<const unsigned char*>(cursor);
	const Dimensions d = readHeader(p, size, FUNC_ID);
	if (d.n != static_cast<std::int32_t>(m_n) || d.mu != static_cast<std::int32_t>(m_mu) ||
		d.ml != static_cast<std::int32_t>(m_ml) || d.smu != static_cast<std::int32_t>(m_smu))
		throw ARX::Exception("Invalid matrix dimensions in binary data storage (target matrix not properly resized?).",
							 FUNC_ID);
	checkForm(d, p, size, FUNC_ID);
	readData(p);
	cursor = const_cast<unsigned char*>(p);
}

void BandMatrix::recreate(void*& cursor, std::size_t size) {
	const char* const FUNC_ID = "[BandMatrix::recreate]";
	const unsigned char* p = static_cast<const unsigned char*>(cursor);
	const Dimensions d = readHeader(p, size, FUNC_ID);
	checkForm(d, p, size, FUNC_ID);
	resize(static_cast<unsigned int>(d.n), static_cast<unsigned int>(d.mu), static_cast<unsigned int>(d.ml),
		   static_cast<unsigned int>(d.smu));
	readData(p);
	cursor = const_cast<unsigned char*>(p);
}

void BandMatrix::write(std::ostream& out, double* b, bool matlabFormat, unsigned int width, const char* matrixName,
					   const char* vectorName) const
{
	ARX::write_matrix<BandMatrix>(out, *this, b, matlabFormat, width, matrixName, vectorName);
}

} // namespace ARXMK

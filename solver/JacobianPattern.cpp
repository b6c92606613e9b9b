#include "solver/JacobianPattern.h"

#include <algorithm>
#include <cstdlib>

namespace ZORIVAN_SOLVER_LIB {

JacobianPattern::JacobianPattern(unsigned int nElements, unsigned int nEq,
                                 const std::vector<std::pair<unsigned int, unsigned int>>& couplings) {
	// Element graph: each element with itself and its partners, sorted.
	std::vector<std::vector<unsigned int>> partners(nElements);
	for (unsigned int e = 0; e < nElements; ++e)
		partners[e].push_back(e);
	for (const std::pair<unsigned int, unsigned int>& c : couplings) {
		if (c.first >= nElements || c.second >= nElements || c.first == c.second)
			continue;
		partners[c.first].push_back(c.second);
		partners[c.second].push_back(c.first);
	}
	for (std::vector<unsigned int>& p : partners) {
		std::sort(p.begin(), p.end());
		p.erase(std::unique(p.begin(), p.end()), p.end());
	}

	// Column k of element b holds the rows of every equation of every
	// element that depends on b.
	const long n = static_cast<long>(nElements) * nEq;
	m_columnStarts.assign(1, 0);
	m_columnStarts.reserve(n + 1);
	for (unsigned int b = 0; b < nElements; ++b)
		for (unsigned int k = 0; k < nEq; ++k) {
			const long column = static_cast<long>(b) * nEq + k;
			for (unsigned int a : partners[b])
				for (unsigned int i = 0; i < nEq; ++i) {
					const long row = static_cast<long>(a) * nEq + i;
					m_rowIndices.push_back(row);
					m_halfBandwidth = std::max(m_halfBandwidth, std::labs(row - column));
				}
			m_columnStarts.push_back(static_cast<long>(m_rowIndices.size()));
		}

	// Greedy distance-2 colouring of the element graph: two elements share a
	// colour only when no element depends on both. The nEq columns of an
	// element share its rows, so each gets a colour of its own.
	const unsigned int NONE = static_cast<unsigned int>(-1);
	std::vector<unsigned int> elementColour(nElements, NONE);
	std::vector<unsigned int> usedBy; // element that last ruled out a colour
	unsigned int nElementColours = 0;
	for (unsigned int e = 0; e < nElements; ++e) {
		for (unsigned int a : partners[e])
			for (unsigned int b : partners[a])
				if (elementColour[b] != NONE)
					usedBy[elementColour[b]] = e;
		unsigned int c = 0;
		while (c < nElementColours && usedBy[c] == e)
			++c;
		if (c == nElementColours) {
			++nElementColours;
			usedBy.push_back(NONE);
		}
		elementColour[e] = c;
	}
	m_colourOf.resize(n);
	std::vector<long> count(static_cast<std::size_t>(nElementColours) * nEq + 1, 0);
	for (unsigned int e = 0; e < nElements; ++e)
		for (unsigned int k = 0; k < nEq; ++k) {
			const unsigned int c = elementColour[e] * nEq + k;
			m_colourOf[static_cast<long>(e) * nEq + k] = c;
			++count[c + 1];
		}
	m_colourStarts.assign(count.size(), 0);
	for (std::size_t c = 1; c < count.size(); ++c)
		m_colourStarts[c] = m_colourStarts[c - 1] + count[c];
	m_colourColumns.resize(n);
	std::vector<long> next(m_colourStarts.begin(), m_colourStarts.end() - 1);
	for (long j = 0; j < n; ++j)
		m_colourColumns[next[m_colourOf[j]]++] = j;
}

bool JacobianPattern::contains(long row, long column) const {
	if (column < 0 || column >= size())
		return false;
	const auto first = m_rowIndices.begin() + m_columnStarts[column];
	const auto last = m_rowIndices.begin() + m_columnStarts[column + 1];
	return std::binary_search(first, last, row);
}

int JacobianPattern::differenceQuotients(RhsFunction f, void* data, double t, const double* y,
                                         const double* fy, const double* increments, double* yWork,
                                         double* fWork, double* values) const {
	const long n = size();
	std::copy(y, y + n, yWork);
	for (unsigned int c = 0; c < colours(); ++c) {
		const long* first = m_colourColumns.data() + m_colourStarts[c];
		const long* last = m_colourColumns.data() + m_colourStarts[c + 1];
		for (const long* j = first; j != last; ++j)
			yWork[*j] = y[*j] + increments[*j];
		const int result = f(t, yWork, fWork, data);
		if (result != 0)
			return result;
		for (const long* j = first; j != last; ++j) {
			yWork[*j] = y[*j];
			// the increment actually applied, after rounding
			const double inverse = 1 / ((y[*j] + increments[*j]) - y[*j]);
			for (long k = m_columnStarts[*j]; k < m_columnStarts[*j + 1]; ++k) {
				const long row = m_rowIndices[k];
				values[k] = (fWork[row] - fy[row]) * inverse;
			}
		}
	}
	return 0;
}

} // namespace ZORIVAN_SOLVER_LIB

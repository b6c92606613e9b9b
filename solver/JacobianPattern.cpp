#include "solver/JacobianPattern.h"

#include <algorithm>
#include <cstdlib>

namespace ZORIVAN_SOLVER_LIB {

namespace {

const unsigned int NONE = static_cast<unsigned int>(-1);

/// Greedy colouring of the elements in the given order: each takes the
/// lowest colour that no element within distance two holds.
std::vector<unsigned int> greedyColouring(const std::vector<std::vector<unsigned int>>& partners,
                                          const std::vector<unsigned int>& order, unsigned int& nColours) {
	std::vector<unsigned int> colour(partners.size(), NONE);
	std::vector<unsigned int> usedBy; // element that last ruled out a colour
	nColours = 0;
	for (unsigned int e : order) {
		for (unsigned int a : partners[e])
			for (unsigned int b : partners[a])
				if (colour[b] != NONE)
					usedBy[colour[b]] = e;
		unsigned int c = 0;
		while (c < nColours && usedBy[c] == e)
			++c;
		if (c == nColours) {
			++nColours;
			usedBy.push_back(NONE);
		}
		colour[e] = c;
	}
	return colour;
}

/// Smallest-last order of the distance-two graph: the element of fewest
/// remaining neighbours goes last, repeatedly. Greedy colouring in this
/// order needs fewer colours on grids than the element order (five instead
/// of seven per equation on a five-point grid).
std::vector<unsigned int> smallestLastOrder(const std::vector<std::vector<unsigned int>>& partners) {
	const unsigned int n = static_cast<unsigned int>(partners.size());
	std::vector<std::vector<unsigned int>> near(n);
	std::vector<unsigned int> mark(n, NONE);
	for (unsigned int e = 0; e < n; ++e) {
		mark[e] = e;
		for (unsigned int a : partners[e])
			for (unsigned int b : partners[a])
				if (mark[b] != e) {
					mark[b] = e;
					near[e].push_back(b);
				}
	}
	// buckets of elements by remaining degree, as doubly linked lists
	std::vector<unsigned int> degree(n), next(n, NONE), previous(n, NONE);
	std::vector<unsigned int> head;
	auto insert = [&](unsigned int e) {
		if (degree[e] >= head.size())
			head.resize(degree[e] + 1, NONE);
		previous[e] = NONE;
		next[e] = head[degree[e]];
		if (next[e] != NONE)
			previous[next[e]] = e;
		head[degree[e]] = e;
	};
	auto remove = [&](unsigned int e) {
		if (previous[e] != NONE)
			next[previous[e]] = next[e];
		else
			head[degree[e]] = next[e];
		if (next[e] != NONE)
			previous[next[e]] = previous[e];
	};
	for (unsigned int e = 0; e < n; ++e) {
		degree[e] = static_cast<unsigned int>(near[e].size());
		insert(e);
	}
	std::vector<char> removed(n, 0);
	std::vector<unsigned int> order(n);
	unsigned int lowest = 0;
	for (unsigned int k = n; k-- > 0;) {
		while (head[lowest] == NONE)
			++lowest;
		const unsigned int e = head[lowest];
		remove(e);
		removed[e] = 1;
		order[k] = e;
		for (unsigned int b : near[e])
			if (!removed[b]) {
				remove(b);
				--degree[b];
				insert(b);
				lowest = std::min(lowest, degree[b]);
			}
	}
	return order;
}

/// The better of two greedy colourings: in element order and in
/// smallest-last order. Fewer colours, fewer right-hand sides per Jacobian.
std::vector<unsigned int> distanceTwoColouring(const std::vector<std::vector<unsigned int>>& partners,
                                               unsigned int& nColours) {
	std::vector<unsigned int> natural(partners.size());
	for (unsigned int e = 0; e < natural.size(); ++e)
		natural[e] = e;
	std::vector<unsigned int> colour = greedyColouring(partners, natural, nColours);
	unsigned int nSmallestLast = 0;
	std::vector<unsigned int> smallestLast =
	    greedyColouring(partners, smallestLastOrder(partners), nSmallestLast);
	if (nSmallestLast < nColours) {
		nColours = nSmallestLast;
		colour.swap(smallestLast);
	}
	return colour;
}

} // namespace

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

	// Distance-2 colouring of the element graph: two elements share a
	// colour only when no element depends on both. The nEq columns of an
	// element share its rows, so each gets a colour of its own.
	unsigned int nElementColours = 0;
	const std::vector<unsigned int> elementColour = distanceTwoColouring(partners, nElementColours);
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

#ifndef ARX_LinearSplineH
#define ARX_LinearSplineH

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <iosfwd>
#include <limits>
#include <string>
#include <vector>

namespace ARX {

class ScalarFunction;

/// A tabulated function: points (x, y) with strictly increasing x, evaluated
/// by linear interpolation between the points and constant or linear
/// extrapolation outside them. Climate series and every tabulated material
/// function are evaluated through this class at every solver step, so the
/// evaluation is a lookup without allocation or checks; building a spline
/// checks the data and precomputes the slopes instead.
class LinearSpline {
public:
	/// How values outside the points are formed.
	enum ExtrapolationMethod {
		EM_CONSTANT = 0, ///< the nearest point's y value
		EM_LINEAR = 1    ///< the outermost interval's line continued
	};

	LinearSpline() = default;
	LinearSpline(const LinearSpline&) = default;
	LinearSpline(LinearSpline&&) = default;
	LinearSpline& operator=(const LinearSpline&) = default;
	LinearSpline& operator=(LinearSpline&&) = default;
	virtual ~LinearSpline() = default;

	/// Number of points.
	unsigned int size() const { return static_cast<unsigned int>(m_y.size()); }
	/// Back to the state of a new spline: no points, constant extrapolation, not valid.
	void clear();
	void swap(LinearSpline& other);

	/// Builds the spline from the points; repeated x values are dropped with
	/// warnings. Throws on a size mismatch or empty input; points that are
	/// not increasing leave the spline invalid with a warning.
	void setValues(const std::vector<double>& x, const std::vector<double>& y);
	/// Checks the points and computes the slopes; false with errmsg when the
	/// x values are not strictly increasing (a NaN fails too).
	bool makeSpline(std::string& errmsg);
	/// Copies the points, leaving out every point whose x equals the x of the
	/// point kept last; warns about what was dropped.
	static void eliminateConsecutive(const std::vector<double>& x, const std::vector<double>& y,
	                                 std::vector<double>& xOut, std::vector<double>& yOut);

	/// Interpolated or extrapolated value at x. Needs at least one point.
	inline double value(double x) const;
	/// Slope at x (that of the outermost interval outside the points); throws
	/// when the spline is not valid.
	double slope(double x) const;
	/// Step function: the y value of the point at or left of x.
	double nonInterpolatedValue(double x) const;

	/// Reads the numbers of the two texts as x and y values.
	bool read(const std::string& xText, const std::string& yText, std::string* errmsg);
	void read(const std::string& xText, const std::string& yText);
	/// Reads one line of x values and one line of y values.
	bool read(std::istream& in, std::string* errmsg);
	/// Two lines, x values then y values, each value in a field of 15 characters.
	void write(std::ostream& out, unsigned int indent) const;

	/// x and y values as binary vectors.
	void writeBinary(std::ostream& out) const;
	/// Reads the form of writeBinary and rebuilds the slopes; the spline is
	/// valid when the points pass makeSpline.
	void readBinary(std::istream& in);

	/// Samples f adaptively on [xMin, xMax] until linear interpolation
	/// reproduces it within absTol + relTol*|f|; replaces x and y only (the
	/// caller builds the spline afterwards). True when stopped by maxPoints.
	bool generate(const ScalarFunction& f, double xMin, double xMax, double absTol, double relTol,
	              unsigned int maxPoints, bool useExistingPoints);

	ExtrapolationMethod m_extrapolationMethod = EM_CONSTANT;
	std::vector<double> m_x;
	std::vector<double> m_y;
	/// Slope of each interval; filled by makeSpline.
	std::vector<double> m_slope;
	bool m_valid = false;

private:
	/// Index of the first point whose x is not less than x (n when none).
	inline std::size_t lowerIndex(double x) const;
	/// Slope of the interval between points i and i+1, also when the slopes
	/// were not built for the current points.
	inline double intervalSlope(std::size_t i) const;

	/// Interval of the last lookup. Solver time steps and Newton iterations
	/// move x slowly, so the next argument usually lies in the same or the
	/// next interval and the binary search is skipped. Relaxed atomic so that
	/// concurrent evaluations of a shared spline stay well defined; copies
	/// start with the copied hint.
	struct IntervalHint {
		IntervalHint() = default;
		IntervalHint(const IntervalHint& other) : i(other.i.load(std::memory_order_relaxed)) {}
		IntervalHint& operator=(const IntervalHint& other) {
			i.store(other.i.load(std::memory_order_relaxed), std::memory_order_relaxed);
			return *this;
		}
		std::atomic<std::size_t> i{1};
	};
	mutable IntervalHint m_hint;
};

inline std::size_t LinearSpline::lowerIndex(double x) const {
	const std::size_t n = m_x.size();
	const double* X = m_x.data();
	const std::size_t h = m_hint.i.load(std::memory_order_relaxed);
	// A hint h stands for the interval (X[h-1], X[h]], whose lower index is h.
	if (h >= 1 && h < n && X[h - 1] < x) {
		if (x <= X[h])
			return h;
		if (h + 1 < n && x <= X[h + 1]) {
			m_hint.i.store(h + 1, std::memory_order_relaxed);
			return h + 1;
		}
	}
	const std::size_t i = static_cast<std::size_t>(std::lower_bound(X, X + n, x) - X);
	if (i >= 1 && i < n)
		m_hint.i.store(i, std::memory_order_relaxed);
	return i;
}

inline double LinearSpline::intervalSlope(std::size_t i) const {
	if (i < m_slope.size())
		return m_slope[i];
	// slopes missing (points changed without makeSpline): compute from the points
	return (m_y[i + 1] - m_y[i]) / (m_x[i + 1] - m_x[i]);
}

inline double LinearSpline::value(double x) const {
	const std::size_t n = m_x.size();
	assert(n > 0 && "LinearSpline::value called on a spline without points");
	assert(m_y.size() == n);
	if (n == 0)
		return std::numeric_limits<double>::quiet_NaN();
	// a NaN argument (a broken solver state) must not turn into a valid value
	if (x != x)
		return x;
	if (n == 1)
		return m_y[0];
	if (x > m_x[n - 1]) {
		if (m_extrapolationMethod == EM_CONSTANT)
			return m_y[n - 1];
		return (x - m_x[n - 1]) * intervalSlope(n - 2) + m_y[n - 1];
	}
	const std::size_t i = lowerIndex(x);
	if (i == 0) {
		if (m_extrapolationMethod == EM_CONSTANT)
			return m_y[0];
		return (x - m_x[0]) * intervalSlope(0) + m_y[0];
	}
	// this form gives y[i] exactly at x[i]
	const double t = (x - m_x[i - 1]) / (m_x[i] - m_x[i - 1]);
	return t * m_y[i] + (1 - t) * m_y[i - 1];
}

} // namespace ARX

#endif // ARX_LinearSplineH

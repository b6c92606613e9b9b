/*
 * Holds a piecewise-linear table of strictly increasing x values with their y values and the slope
 * of each segment. setValues, both text reads and readBinary fill m_x and m_y and then run
 * makeSpline, which checks the order, rebuilds m_slope and sets m_valid; slope() throws until that
 * has succeeded. Repeated neighbouring x values are removed and reported before that check.
 * generate samples a ScalarFunction adaptively, alternately splitting intervals and dropping
 * points, and stores its points only when it finishes.
 */
#include "arx/LinearSpline.h"

#include <cmath>
#include <iomanip>
#include <istream>
#include <ostream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/InputOutput.h"
#include "arx/MessageHandler.h"
#include "arx/ScalarFunction.h"
#include "arx/StringUtils.h"

namespace ARX {

void LinearSpline::clear() {
	// The extrapolation method is reset too, so setValues, which calls clear(), resets it as well.
	m_extrapolationMethod = EM_CONSTANT;
	m_x.clear();
	m_y.clear();
	m_slope.clear();
	m_valid = false;
}

void LinearSpline::swap(LinearSpline& other) {
	std::swap(m_extrapolationMethod, other.m_extrapolationMethod);
	m_x.swap(other.m_x);
	m_y.swap(other.m_y);
	m_slope.swap(other.m_slope);
	std::swap(m_valid, other.m_valid);
}

void LinearSpline::setValues(const std::vector<double>& x, const std::vector<double>& y) {
	const char* const loc = "[LinearSpline::setValues]";
	if (x.size() != y.size())
		throw Exception("X and Y vector size mismatch.", loc);
	if (x.empty())
		throw Exception("Input vectors are empty.", loc);
	std::vector<double> xs, ys;
	// Only neighbouring duplicates go; x = {1, 2, 1} keeps all three points and then fails the
	// order check.
	eliminateConsecutive(x, y, xs, ys);
	clear();
	m_x.swap(xs);
	m_y.swap(ys);
	std::string errmsg;
	// A rejected order is only a warning: the points stay stored and m_valid stays false, so
	// slope() will throw.
	if (!makeSpline(errmsg))
		ARX_Message(FormatString("Error while makeSpline in setValues. %1").arg(errmsg), MSG_WARNING, loc, 3);
}

bool LinearSpline::makeSpline(std::string& errmsg) {
	m_valid = false;
	m_slope.clear();
	const std::size_t n = m_x.size();
	if (n == 0 || n != m_y.size()) {
		errmsg = "Invalid vector dimensions.";
		return false;
	}
	// Written as !(a < b) so that a NaN x value fails as well: the lookup
	// cannot place an argument relative to it.
	for (std::size_t i = 0; i < n; ++i) {
		// For the last point only a single-point table is checked, for NaN; with more points it
		// was already compared with its left neighbour. Example: x = {0, 2, 1} fails at index 1.
		const bool bad = (i + 1 < n) ? !(m_x[i] < m_x[i + 1]) : (n == 1 && std::isnan(m_x[i]));
		if (bad) {
			errmsg = FormatString("X values are not strictly monotonic increasing (at position/index %1).")
			             .arg(static_cast<unsigned long>(i))
			             .str();
			return false;
		}
	}
	if (n >= 2) {
		m_slope.reserve(n - 1);
		// Segment i joins points i and i + 1: x = {0, 1, 3}, y = {0, 2, 3} gives slopes {2, 0.5}.
		for (std::size_t i = 0; i + 1 < n; ++i)
			m_slope.push_back((m_y[i + 1] - m_y[i]) / (m_x[i + 1] - m_x[i]));
	}
	m_valid = true;
	return true;
}

void LinearSpline::eliminateConsecutive(const std::vector<double>& x, const std::vector<double>& y,
                                        std::vector<double>& xOut, std::vector<double>& yOut) {
	assert(!x.empty() && x.size() == y.size());
	const char* const loc = "[LinearSpline::eliminateConsecutive]";
	xOut.clear();
	yOut.clear();
	xOut.push_back(x[0]);
	yOut.push_back(y[0]);
	double lastReported = std::numeric_limits<double>::infinity();
	unsigned int skipped = 0;
	bool lastSkipped = false;
	for (std::size_t m = 1; m < x.size(); ++m) {
		// A run keeps its first y: x = {0, 1, 1, 2}, y = {5, 6, 7, 8} gives x {0, 1, 2}, y {5, 6,
		// 8}, with one value skipped and one warning.
		if (x[m] != xOut.back()) {
			xOut.push_back(x[m]);
			yOut.push_back(y[m]);
			lastSkipped = false;
			continue;
		}
		++skipped;
		lastSkipped = true;
		if (xOut.back() != lastReported) {
			ARX_Message(FormatString("Duplicate x-value %1 found (and skipped).").arg(xOut.back()),
			            MSG_WARNING, loc, 3);
			lastReported = xOut.back();
		}
	}
	// A run of equal x at the end keeps the last y, so the end value of the
	// table stays what the data ends with.
	if (lastSkipped && y.back() != yOut.back()) {
		// Example: x = {0, 1, 1}, y = {5, 6, 7}; the run keeps 6, which is replaced by 7 here.
		const double old = yOut.back();
		yOut.back() = y.back();
		ARX_Message(FormatString("Duplicate x-value found at the end. End y value %1 copied to the new "
		                         "spline (old y value: %2.")
		                .arg(y.back())
		                .arg(old),
		            MSG_WARNING, loc, 3);
	}
	if (skipped != 0)
		ARX_Message(FormatString("Skipped a total of %1 values because of duplicate x-values.").arg(skipped),
		            MSG_WARNING, loc, 3);
}

double LinearSpline::slope(double x) const {
	if (!m_valid)
		throw Exception("Linear spline not properly initialized!", "[LinearSpline::value]");
	const std::size_t n = m_x.size();
	if (n == 1)
		return 0;
	const std::size_t i = lowerIndex(x);
	// Indices 0 and 1 both use the first segment, indices from n - 1 on the last one, and any
	// index between them segment i - 1.
	if (i <= 1)
		return m_slope[0];
	if (i < n - 1)
		return m_slope[i - 1];
	return m_slope.back();
}

double LinearSpline::nonInterpolatedValue(double x) const {
	const std::size_t n = m_x.size();
	assert(n > 0 && "LinearSpline::nonInterpolatedValue called on a spline without points");
	if (n == 0)
		return std::numeric_limits<double>::quiet_NaN();
	if (n == 1)
		return m_y[0];
	// Between points the result is a step: the y of an exact match at i, otherwise that of point i
	// - 1, never interpolated.
	if (x > m_x[n - 1])
		return m_y[n - 1];
	const std::size_t i = lowerIndex(x);
	if (i == 0)
		return m_y[0];
	if (x == m_x[i])
		return m_y[i];
	return m_y[i - 1];
}

bool LinearSpline::read(const std::string& xText, const std::string& yText, std::string* errmsg) {
	std::vector<double> x, y;
	string2valueVector(xText, x);
	string2valueVector(yText, y);
	if (x.empty()) {
		if (errmsg)
			*errmsg = "Missing data to read!";
		return false;
	}
	// An empty y text with x values lands here as a count mismatch; the members are still
	// untouched at this point.
	if (x.size() != y.size()) {
		if (errmsg)
			*errmsg = FormatString("Number of x [%1] and y [%2] values differs!")
			              .arg(static_cast<unsigned long>(x.size()))
			              .arg(static_cast<unsigned long>(y.size()))
			              .str();
		return false;
	}
	// Unlike setValues this writes straight into m_x and m_y and keeps the extrapolation method; a
	// failed order check leaves the new points stored with m_valid false.
	eliminateConsecutive(x, y, m_x, m_y);
	std::string err;
	m_valid = makeSpline(err);
	if (!m_valid && errmsg)
		*errmsg = err;
	return m_valid;
}

void LinearSpline::read(const std::string& xText, const std::string& yText) {
	std::string errmsg;
	if (!read(xText, yText, &errmsg))
		throw Exception(errmsg, "[LinearSpline::read]");
}

// The x values come from the first line and the y values from the second, the order write()
// produces.
bool LinearSpline::read(std::istream& in, std::string* errmsg) {
	std::string xText, yText;
	std::getline(in, xText);
	std::getline(in, yText);
	return read(xText, yText, errmsg);
}

void LinearSpline::write(std::ostream& out, unsigned int indent) const {
	const std::string blanks(indent, ' ');
	out << blanks;
	for (double v : m_x)
		out << std::setw(15) << std::left << v << "  ";
	out << std::endl;
	out << blanks;
	for (double v : m_y)
		out << std::setw(15) << std::left << v << "  ";
	out << std::endl;
}

void LinearSpline::writeBinary(std::ostream& out) const {
	write_vector_binary(out, m_x);
	write_vector_binary(out, m_y);
}

void LinearSpline::readBinary(std::istream& in) {
	std::vector<double> x, y;
	read_vector_binary(in, x, BINARY_READ_LIMIT);
	// Both vectors go into temporaries first, so a throw in either read leaves the spline
	// unchanged.
	read_vector_binary(in, y, BINARY_READ_LIMIT);
	m_x.swap(x);
	m_y.swap(y);
	// Slopes of the old points would be read past their end (or simply be
	// wrong) by linear extrapolation, so they are rebuilt here. An empty or
	// broken table leaves the spline invalid, as read() does.
	std::string errmsg;
	makeSpline(errmsg);
}

bool LinearSpline::generate(const ScalarFunction& f, double xMin, double xMax, double absTol, double relTol,
                            unsigned int maxPoints, bool useExistingPoints) {
	const char* const loc = "[LinearSplineGenerator::generate]";
	// The widened interval is only checked for xMin < xMax; with useExistingPoints and two or more
	// points the existing points are refined as they stand, otherwise sampling restarts from the
	// two ends.
	if (!m_x.empty()) {
		xMin = std::min(xMin, m_x.front());
		xMax = std::max(xMax, m_x.back());
		ARX_Message(FormatString("Spline data already existing in generator, using min/max values: %1/%2")
		                .arg(xMin)
		                .arg(xMax),
		            MSG_PROGRESS, loc, 3);
	}
	if (xMin >= xMax)
		throw Exception("Invalid interval (xMin must be < than xMax)!", loc);

	// Work on copies so that a failure (also one of f) leaves the spline as it was.
	std::vector<double> X(m_x), Y(m_y);
	std::vector<unsigned int> marks;
	X.reserve(maxPoints);
	Y.reserve(maxPoints);
	marks.reserve(maxPoints);
	unsigned int fEvals = 0;
	if (useExistingPoints && X.size() >= 2) {
		assert(X.size() == Y.size());
		// marks[i] belongs to the interval from X[i] to X[i + 1]; 1 means it is still to be
		// checked.
		marks.assign(X.size() - 1, 1);
	}
	else {
		X.assign({xMin, xMax});
		Y.assign({f(xMin), f(xMax)});
		marks.assign(1, 1);
		fEvals = 2;
	}
	ARX_Message(FormatString("Starting spline generation with %1 points, reltol = %2, abstol = %3.\n")
	                .arg(static_cast<unsigned long>(X.size()))
	                .arg(relTol)
	                .arg(absTol),
	            MSG_PROGRESS, loc, 3);

	for (;;) {
		// Refinement: halve every marked interval whose midpoint the line
		// through its ends misses by more than the tolerance.
		unsigned int checked = 0;
		double maxError = absTol;
		for (std::size_t i = 0; i < marks.size();) {
			if (marks[i] == 0) {
				++i;
				continue;
			}
			++checked;
			const double xm = (X[i + 1] + X[i]) * 0.5;
			// The midpoint equals the left end only when no double lies between the two x values,
			// so the interval cannot be halved.
			if (xm == X[i])
				throw Exception("Division by zero while adding spline points!", loc);
			const double ym = f(xm);
			++fEvals;
			const double e = ym - (Y[i] + Y[i + 1]) * 0.5;
			// Example: f(x) = x² on [0, 2], absTol 0.01, relTol 0 gives xm = 1, ym = 1 and a chord
			// midpoint of 2; e = -1 and |e| / 0.01 = 100 > 1, so the interval is split.
			if (std::fabs(e / (ym * relTol + absTol)) > 1) {
				maxError = std::max(maxError, std::fabs(e));
				// stop splitting once the interval is narrow relative to its position
				if (std::min(std::fabs(xm - X[i + 1]), std::fabs(xm - X[i])) / std::max(X[i + 1], X[i]) >
				    1e-11) {
					X.insert(X.begin() + static_cast<std::ptrdiff_t>(i) + 1, xm);
					Y.insert(Y.begin() + static_cast<std::ptrdiff_t>(i) + 1, ym);
					marks.insert(marks.begin() + static_cast<std::ptrdiff_t>(i) + 1, 1u);
					// Both halves stay marked, and skipping the new right half halves each
					// interval at most once per pass.
					i += 2;
				}
				else {
					// With X near 1e6 and a half-width of 5e-6 the ratio is 5e-12, below 1e-11, so
					// the interval is unmarked instead of split.
					marks[i] = 0;
					++i;
				}
			}
			else {
				marks[i] = 0;
				++i;
			}
		}
		ARX_Message(
		    FormatString(
		        "  Intervals refined = %1, max abs. error = %2, fEvals = %4, current spline size of %3")
		        .arg(checked)
		        .arg(maxError)
		        .arg(static_cast<unsigned long>(X.size()))
		        .arg(fEvals),
		    MSG_PROGRESS, loc, 3);

		// Thinning: drop points that lie on the line through their neighbours.
		// The band is taken by magnitude, so that points of a negative
		// function (where C*relTol + absTol turns negative) are only dropped
		// when they really lie on the line.
		std::size_t k = 1;
		std::size_t j = k + 1;
		while (j < X.size() - 1) {
			// C is the chord from point k - 1 to point j evaluated at X[k]; after a drop the next
			// point slides into position k and is tested against the same left neighbour.
			const double C = (X[k] - X[k - 1]) / (X[j] - X[k - 1]) * (Y[j] - Y[k - 1]) + Y[k - 1];
			if (std::fabs(C - Y[k]) / std::fabs(C * relTol + absTol) < 1) {
				X.erase(X.begin() + static_cast<std::ptrdiff_t>(k));
				Y.erase(Y.begin() + static_cast<std::ptrdiff_t>(k));
				marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(k));
			}
			else {
				k = j;
				++j;
			}
		}
		ARX_Message(FormatString(" [%1]\n").arg(static_cast<unsigned long>(X.size())), MSG_PROGRESS, loc, 3);

		bool result;
		// False means a pass found no marked interval, so the refinement has converged; true means
		// the point count exceeds maxPoints after a pass. Either way the points replace the
		// spline's.
		if (checked == 0)
			result = false;
		else if (X.size() <= maxPoints)
			continue;
		else
			result = true;
		m_x.swap(X);
		m_y.swap(Y);
		return result;
	}
}

} // namespace ARX

/*
 * Tests LinearSpline. setValues or read store the points, drop repeated x values and build the
 * per-interval slopes, and value then interpolates with constant or linear extrapolation. The
 * tests also cover the step-wise and slope queries, text and binary I/O, and copy, swap and clear.
 * A linear-search reference checks that the spline's remembered lookup interval never changes a
 * result. CaptureMessages collects the warnings that setValues emits. The tests read and set the
 * members m_x, m_y, m_slope and m_valid directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>

#include "arx/Exception.h"
#include "arx/InputOutput.h"
#include "arx/LinearSpline.h"
#include "tests/support/CaptureMessages.h"

using ARX::LinearSpline;
using testing_support::CaptureMessages;

namespace {

// The mode is set after setValues because setValues resets it to constant (see ReadTexts).
LinearSpline makeSpline(const std::vector<double>& x, const std::vector<double>& y,
                        LinearSpline::ExtrapolationMethod em = LinearSpline::EM_CONSTANT) {
	LinearSpline s;
	s.setValues(x, y);
	s.m_extrapolationMethod = em;
	return s;
}

/// Straightforward evaluation by linear search, independent of the class's lookup.
double referenceValue(const std::vector<double>& x, const std::vector<double>& y, double v, bool linear) {
	const std::size_t n = x.size();
	if (v <= x[0])
		return linear ? y[0] + (v - x[0]) * (y[1] - y[0]) / (x[1] - x[0]) : y[0];
	if (v >= x[n - 1])
		return linear ? y[n - 1] + (v - x[n - 1]) * (y[n - 1] - y[n - 2]) / (x[n - 1] - x[n - 2]) : y[n - 1];
	// The walk stops at the first k with x[k+1] >= v. A v exactly on x[k+1] therefore yields
	// y[k+1].
	std::size_t k = 0;
	while (x[k + 1] < v)
		++k;
	return y[k] + (v - x[k]) * (y[k + 1] - y[k]) / (x[k + 1] - x[k]);
}

void expectPoints(const LinearSpline& s, const std::vector<double>& x, const std::vector<double>& y) {
	EXPECT_EQ(s.m_x, x);
	EXPECT_EQ(s.m_y, y);
}

} // namespace

TEST(LinearSpline, NewSplineIsEmptyConstantAndInvalid) {
	LinearSpline s;
	EXPECT_EQ(s.size(), 0u);
	EXPECT_EQ(s.m_extrapolationMethod, LinearSpline::EM_CONSTANT);
	EXPECT_FALSE(s.m_valid);
	EXPECT_TRUE(s.m_slope.empty());
}

TEST(LinearSpline, ValueInsideAndOutsideTwoPoints) {
	struct Row {
		double x;
		double constant;
		double linear;
	};
	// The columns are the argument, the constant-mode result and the linear-mode result. For
	// example, -1 gives end value 0, or 0+(-1)*10=-10 with the end slope of 10.
	const Row rows[] = {
	    {-1, 0, -10}, {0, 0, 0}, {2.5, 25, 25}, {5, 50, 50}, {10, 100, 100}, {11, 100, 110}, {-1e6, 0, -1e7},
	};
	const LinearSpline c = makeSpline({0, 10}, {0, 100});
	const LinearSpline l = makeSpline({0, 10}, {0, 100}, LinearSpline::EM_LINEAR);
	for (const Row& r : rows) {
		SCOPED_TRACE(r.x);
		EXPECT_DOUBLE_EQ(c.value(r.x), r.constant);
		EXPECT_DOUBLE_EQ(l.value(r.x), r.linear);
	}
}

TEST(LinearSpline, ValueIsExactAtPointsAndLinearBetween) {
	const std::vector<double> x = {-3.5, -1, 0.2, 0.25, 7, 40};
	const std::vector<double> y = {1e-3, 5, -2, 0.7, 0.7, 1e4};
	const LinearSpline s = makeSpline(x, y);
	for (std::size_t i = 0; i < x.size(); ++i) {
		SCOPED_TRACE(i);
		// The nodes must come back exactly, not just nearly.
		EXPECT_EQ(s.value(x[i]), y[i]);
	}
	// quarter points of every interval against the line through its ends
	for (std::size_t i = 0; i + 1 < x.size(); ++i) {
		for (double t : {0.25, 0.5, 0.75}) {
			const double v = x[i] + t * (x[i + 1] - x[i]);
			SCOPED_TRACE(v);
			// The tolerance grows with the interval's end values, so the large y of 1e4 does not
			// fail on rounding.
			EXPECT_NEAR(s.value(v), y[i] + t * (y[i + 1] - y[i]),
			            1e-12 * (1 + std::fabs(y[i]) + std::fabs(y[i + 1])));
		}
	}
}

TEST(LinearSpline, LookupAgreesWithLinearSearchInAnyOrder) {
	// Uneven spacing and all sorts of argument sequences: the remembered
	// interval must never change a result.
	std::vector<double> x, y;
	// A fixed seed keeps the random table and arguments the same on every run.
	std::mt19937 gen(7);
	std::uniform_real_distribution<double> step(1e-3, 2.0), val(-50, 50);
	double xv = -20;
	for (int i = 0; i < 200; ++i) {
		xv += step(gen);
		x.push_back(xv);
		y.push_back(val(gen));
	}
	for (auto em : {LinearSpline::EM_CONSTANT, LinearSpline::EM_LINEAR}) {
		const LinearSpline s = makeSpline(x, y, em);
		const bool linear = em == LinearSpline::EM_LINEAR;
		std::vector<double> args;
		// The sweeps start and end 3 beyond the points, so both extrapolation regions and every
		// interval are visited in each direction.
		for (double v = x.front() - 3; v < x.back() + 3; v += 0.0137)
			args.push_back(v); // slowly increasing
		for (double v = x.back() + 3; v > x.front() - 3; v -= 0.0291)
			args.push_back(v); // slowly decreasing
		std::uniform_real_distribution<double> anywhere(x.front() - 5, x.back() + 5);
		for (int i = 0; i < 2000; ++i)
			args.push_back(anywhere(gen));
		args.insert(args.end(), x.begin(), x.end()); // exactly on the points
		for (double v : args) {
			const double expected = referenceValue(x, y, v, linear);
			const double got = s.value(v);
			// Stops at the first mismatch so thousands of arguments do not flood the output.
			if (std::fabs(got - expected) > 1e-9 * (1 + std::fabs(expected))) {
				ADD_FAILURE() << "x = " << v << " linear = " << linear << ": " << got << " != " << expected;
				break;
			}
		}
	}
}

// value(998.5) leaves the remembered interval near 998. After setValues to three points and a copy
// assignment, that interval must not be used against the shorter arrays.
TEST(LinearSpline, RemembersNoIntervalBeyondNewTable) {
	std::vector<double> x, y;
	for (int i = 0; i < 1000; ++i) {
		x.push_back(i);
		y.push_back(2.0 * i);
	}
	LinearSpline s = makeSpline(x, y);
	EXPECT_DOUBLE_EQ(s.value(998.5), 1997);
	LinearSpline copy(s);
	s.setValues({0, 1, 2}, {0, 10, 20});
	copy = s;
	EXPECT_DOUBLE_EQ(s.value(1.5), 15);
	EXPECT_DOUBLE_EQ(copy.value(0.5), 5);
}

TEST(LinearSpline, NanArgumentGivesNan) {
	const double nan = std::numeric_limits<double>::quiet_NaN();
	for (auto em : {LinearSpline::EM_CONSTANT, LinearSpline::EM_LINEAR}) {
		SCOPED_TRACE(em);
		EXPECT_TRUE(std::isnan(makeSpline({0, 10}, {0, 100}, em).value(nan)));
		// A single-point spline also passes NaN through.
		EXPECT_TRUE(std::isnan(makeSpline({3}, {7}, em).value(nan)));
	}
}

TEST(LinearSpline, SinglePoint) {
	for (auto em : {LinearSpline::EM_CONSTANT, LinearSpline::EM_LINEAR}) {
		SCOPED_TRACE(em);
		// With one point the spline is valid but has no slopes. Every query returns that point's
		// y, and the slope is 0 in both modes.
		const LinearSpline s = makeSpline({3}, {7}, em);
		EXPECT_TRUE(s.m_valid);
		EXPECT_TRUE(s.m_slope.empty());
		for (double v : {-100.0, 3.0, 4.0}) {
			EXPECT_EQ(s.value(v), 7);
			EXPECT_EQ(s.nonInterpolatedValue(v), 7);
			EXPECT_EQ(s.slope(v), 0);
		}
	}
}

TEST(LinearSpline, NonInterpolatedValueIsStepFunction) {
	const LinearSpline s = makeSpline({0, 10, 20}, {1, 2, 3});
	// Between nodes the result is the left node's y, and on a node it is that node's own y.
	const std::pair<double, double> rows[] = {{-5, 1}, {0, 1}, {5, 1}, {10, 2}, {15, 2}, {20, 3}, {25, 3}};
	for (const auto& r : rows) {
		SCOPED_TRACE(r.first);
		EXPECT_EQ(s.nonInterpolatedValue(r.first), r.second);
	}
}

TEST(LinearSpline, SlopeOfIntervalContainingX) {
	const LinearSpline s = makeSpline({0, 10, 20, 30}, {0, 10, 30, 60});
	// Slopes are (10-0)/10=1, (30-10)/10=2 and (60-30)/10=3. A node belongs to the interval on its
	// left (at 10 the slope is 1), and beyond the ends the end slopes apply.
	EXPECT_EQ(s.m_slope, (std::vector<double>{1, 2, 3}));
	const std::pair<double, double> rows[] = {{-5, 1}, {0, 1},  {10, 1}, {15, 2},
	                                          {20, 2}, {25, 3}, {30, 3}, {40, 3}};
	for (const auto& r : rows) {
		SCOPED_TRACE(r.first);
		EXPECT_EQ(s.slope(r.first), r.second);
	}
}

TEST(LinearSpline, SlopeOfInvalidSplineThrows) {
	LinearSpline s;
	try {
		s.slope(1);
		FAIL() << "no exception";
	}
	catch (const ARX::Exception& ex) {
		EXPECT_STREQ(ex.what(), "Linear spline not properly initialized!");
		// The reported location is value even though slope was called.
		EXPECT_EQ(ex.location(), "[LinearSpline::value]");
	}
}

TEST(LinearSpline, SetValuesDropsRepeatedXWithWarnings) {
	struct Row {
		std::vector<double> x, y, keptX, keptY;
		std::vector<std::string> warnings;
	};
	// Inside the data a repeat keeps the first y. At the end the last y replaces the kept one, as
	// in the second row where x=1 keeps y=5. The third row drops two repeats of 0.5 and one of 2,
	// a total of 3.
	const Row rows[] = {
	    {{0, 1, 1, 2},
	     {0, 1, 5, 2},
	     {0, 1, 2},
	     {0, 1, 2},
	     {"Duplicate x-value 1 found (and skipped).",
	      "Skipped a total of 1 values because of duplicate x-values."}},
	    {{0, 1, 1},
	     {0, 1, 5},
	     {0, 1},
	     {0, 5},
	     {"Duplicate x-value 1 found (and skipped).",
	      "Duplicate x-value found at the end. End y value 5 copied to the new spline (old y value: 1.",
	      "Skipped a total of 1 values because of duplicate x-values."}},
	    // a run is reported once and counted fully; equal end y: no copy warning
	    {{0.5, 0.5, 0.5, 2, 2},
	     {1, 2, 3, 4, 4},
	     {0.5, 2},
	     {1, 4},
	     {"Duplicate x-value 0.5 found (and skipped).", "Duplicate x-value 2 found (and skipped).",
	      "Skipped a total of 3 values because of duplicate x-values."}},
	    {{4}, {1}, {4}, {1}, {}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.x.size());
		CaptureMessages cap;
		LinearSpline s;
		s.setValues(r.x, r.y);
		expectPoints(s, r.keptX, r.keptY);
		EXPECT_TRUE(s.m_valid);
		// On a count mismatch the joined warnings are printed.
		ASSERT_EQ(cap.messages().size(), r.warnings.size()) << cap.joined(ARX::MSG_WARNING);
		for (std::size_t i = 0; i < r.warnings.size(); ++i) {
			const testing_support::CapturedMessage& m = cap.messages()[i];
			EXPECT_EQ(m.text, r.warnings[i]);
			EXPECT_EQ(m.type, ARX::MSG_WARNING);
			EXPECT_EQ(m.verbosityLevel, 3);
			EXPECT_EQ(m.location, "[LinearSpline::eliminateConsecutive]");
		}
	}
}

TEST(LinearSpline, SetValuesWithDecreasingOrNanXLeavesSplineInvalid) {
	const double nan = std::numeric_limits<double>::quiet_NaN();
	struct Row {
		std::vector<double> x;
		const char* warning;
	};
	// NaN fails every comparison. {0,nan,2} is caught at index 0 and {0,1,nan} at index 1, and a
	// lone NaN point is rejected too, at index 0.
	const Row rows[] = {
	    {{0, 2, 1},
	     "Error while makeSpline in setValues. X values are not strictly monotonic increasing (at "
	     "position/index 1)."},
	    {{0, nan, 2},
	     "Error while makeSpline in setValues. X values are not strictly monotonic increasing (at "
	     "position/index 0)."},
	    {{0, 1, nan},
	     "Error while makeSpline in setValues. X values are not strictly monotonic increasing (at "
	     "position/index 1)."},
	    {{nan},
	     "Error while makeSpline in setValues. X values are not strictly monotonic increasing (at "
	     "position/index 0)."},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.warning);
		CaptureMessages cap;
		LinearSpline s;
		s.setValues(r.x, std::vector<double>(r.x.size(), 0.0));
		// Bad x values only warn. The spline is left invalid with no slopes, and nothing is
		// thrown.
		EXPECT_FALSE(s.m_valid);
		EXPECT_TRUE(s.m_slope.empty());
		ASSERT_EQ(cap.messages().size(), 1u);
		EXPECT_EQ(cap.messages()[0].text, r.warning);
		EXPECT_EQ(cap.messages()[0].type, ARX::MSG_WARNING);
		EXPECT_EQ(cap.messages()[0].verbosityLevel, 3);
		EXPECT_EQ(cap.messages()[0].location, "[LinearSpline::setValues]");
	}
}

TEST(LinearSpline, SetValuesRejectsBadInputAndKeepsSpline) {
	struct Row {
		std::vector<double> x, y;
		const char* text;
	};
	const Row rows[] = {
	    {{0, 1}, {0}, "X and Y vector size mismatch."},
	    {{}, {}, "Input vectors are empty."},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		// The spline starts valid and in linear mode, to show that a throwing setValues keeps the
		// points, the validity and the mode.
		LinearSpline s = makeSpline({0, 1}, {5, 6}, LinearSpline::EM_LINEAR);
		try {
			s.setValues(r.x, r.y);
			ADD_FAILURE() << "no exception";
		}
		catch (const ARX::Exception& ex) {
			EXPECT_STREQ(ex.what(), r.text);
			EXPECT_EQ(ex.location(), "[LinearSpline::setValues]");
		}
		expectPoints(s, {0, 1}, {5, 6});
		EXPECT_TRUE(s.m_valid);
		EXPECT_EQ(s.m_extrapolationMethod, LinearSpline::EM_LINEAR);
	}
}

TEST(LinearSpline, MakeSplineRejectsMismatchedVectors) {
	LinearSpline s;
	std::string err;
	// A new spline with empty vectors is also reported as having invalid dimensions.
	EXPECT_FALSE(s.makeSpline(err));
	EXPECT_EQ(err, "Invalid vector dimensions.");
	s.m_x = {0, 1};
	s.m_y = {0};
	err.clear();
	EXPECT_FALSE(s.makeSpline(err));
	EXPECT_EQ(err, "Invalid vector dimensions.");
}

TEST(LinearSpline, ReadTexts) {
	LinearSpline s;
	s.m_extrapolationMethod = LinearSpline::EM_LINEAR;
	std::string err;
	// read parses whitespace-separated numbers from both texts.
	EXPECT_TRUE(s.read("0 1 2", "5 6 8", &err));
	expectPoints(s, {0, 1, 2}, {5, 6, 8});
	EXPECT_TRUE(s.m_valid);
	EXPECT_EQ(s.m_extrapolationMethod, LinearSpline::EM_LINEAR); // kept by read
	// The last interval has slope (8-6)/1=2, so value(3) is 8+2*1=10.
	EXPECT_DOUBLE_EQ(s.value(3), 10);

	s.setValues({0, 1}, {0, 1});
	EXPECT_EQ(s.m_extrapolationMethod, LinearSpline::EM_CONSTANT); // lost by setValues

	struct Row {
		const char* x;
		const char* y;
		const char* err;
	};
	const Row rows[] = {
	    {"0 1 2", "5 6", "Number of x [3] and y [2] values differs!"},
	    {"", "5", "Missing data to read!"},
	    {"0 2 1", "1 2 3", "X values are not strictly monotonic increasing (at position/index 1)."},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.err);
		err.clear();
		// With an error pointer or with null, read returns false. The std::string overload instead
		// throws the same text with the read location.
		EXPECT_FALSE(s.read(r.x, r.y, &err));
		EXPECT_EQ(err, r.err);
		EXPECT_FALSE(s.read(r.x, r.y, nullptr));
		try {
			s.read(std::string(r.x), std::string(r.y));
			ADD_FAILURE() << "no exception";
		}
		catch (const ARX::Exception& ex) {
			EXPECT_STREQ(ex.what(), r.err);
			EXPECT_EQ(ex.location(), "[LinearSpline::read]");
		}
	}
}

TEST(LinearSpline, ReadFromStreamTakesTwoLines) {
	// Only the first two lines are consumed, and the trailing "rest" is not parsed.
	std::istringstream in("1 2 3\n10 20 30\nrest");
	LinearSpline s;
	std::string err;
	ASSERT_TRUE(s.read(in, &err)) << err;
	expectPoints(s, {1, 2, 3}, {10, 20, 30});
}

TEST(LinearSpline, WriteTwoAlignedLines) {
	const LinearSpline s = makeSpline({0, 1}, {5, 6.5});
	std::ostringstream out;
	// Each value is written left-aligned in a fixed-width column after an indentation of 2 spaces,
	// and the padding after the last column is kept.
	s.write(out, 2);
	EXPECT_EQ(out.str(), "  0                1                \n"
	                     "  5                6.5              \n");
}

TEST(LinearSpline, BinaryRoundTripRebuildsSlopes) {
	const LinearSpline original = makeSpline({0, 10, 20}, {0, 100, 150});
	std::stringstream buf;
	original.writeBinary(buf);
	// Each vector is a 4-byte length followed by 8-byte doubles: 2*(4+3*8)=56 bytes.
	EXPECT_EQ(buf.str().size(), 2 * (4 + 3 * 8u));

	// A spline whose slopes belong to other points (or to none) must
	// extrapolate with the slopes of what it read.
	LinearSpline s;
	s.m_extrapolationMethod = LinearSpline::EM_LINEAR;
	s.readBinary(buf);
	expectPoints(s, {0, 10, 20}, {0, 100, 150});
	EXPECT_TRUE(s.m_valid);
	// The slopes are rebuilt from the points read: 100/10=10 and 50/10=5. Then
	// value(30)=150+5*10=200 and value(-1)=0-1*10=-10.
	EXPECT_EQ(s.m_slope, (std::vector<double>{10, 5}));
	EXPECT_DOUBLE_EQ(s.value(30), 200);
	EXPECT_DOUBLE_EQ(s.value(-1), -10);
	EXPECT_EQ(s.slope(25), 5);
	EXPECT_EQ(s.m_extrapolationMethod, LinearSpline::EM_LINEAR);

	// an empty spline round-trips to an empty, invalid one
	std::stringstream empty;
	LinearSpline().writeBinary(empty);
	s.readBinary(empty);
	EXPECT_EQ(s.size(), 0u);
	EXPECT_FALSE(s.m_valid);
}

TEST(LinearSpline, ReadBinaryFailuresKeepSpline) {
	struct Row {
		std::string bytes;
		const char* text;
	};
	std::ostringstream tooLong, truncated, missingY;
	// 10001 exceeds the maximum vector length the reader accepts.
	ARX::write_binary(tooLong, std::uint32_t(10001));
	ARX::write_vector_binary(truncated, {1, 2, 3});
	ARX::write_vector_binary(missingY, {1, 2, 3});
	const Row rows[] = {
	    {tooLong.str(), "Vector length exceeds given maximum!"},
	    {truncated.str().substr(0, 20), "Error reading from input stream!"},
	    {missingY.str(), "Error reading from input stream!"},
	    {"", "Error reading from input stream!"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		LinearSpline s = makeSpline({0, 1}, {2, 3});
		std::istringstream in(r.bytes);
		try {
			s.readBinary(in);
			ADD_FAILURE() << "no exception";
		}
		catch (const ARX::Exception& ex) {
			EXPECT_STREQ(ex.what(), r.text);
			// Errors come from the read_vector_binary helper, not from the class.
			EXPECT_EQ(ex.location(), "[read_vector_binary]");
		}
		expectPoints(s, {0, 1}, {2, 3});
		EXPECT_TRUE(s.m_valid);
	}
}

// Setting m_x directly leaves m_slope empty, so the end slopes must come from the points. Below:
// (2-0)/1=2 gives -2. Above: (3-2)/2=0.5 gives 3+0.5*2=4.
TEST(LinearSpline, LinearExtrapolationWithoutBuiltSlopes) {
	// points changed directly (as generate does) before makeSpline was called
	LinearSpline s;
	s.m_extrapolationMethod = LinearSpline::EM_LINEAR;
	s.m_x = {0, 1, 3};
	s.m_y = {0, 2, 3};
	EXPECT_DOUBLE_EQ(s.value(-1), -2);
	EXPECT_DOUBLE_EQ(s.value(5), 4);
}

TEST(LinearSpline, ClearSwapAndCopy) {
	LinearSpline a = makeSpline({0, 1}, {0, 1}, LinearSpline::EM_LINEAR);
	LinearSpline b = makeSpline({5}, {9});
	// swap exchanges the points, the mode and the slopes.
	a.swap(b);
	expectPoints(a, {5}, {9});
	EXPECT_EQ(a.m_extrapolationMethod, LinearSpline::EM_CONSTANT);
	expectPoints(b, {0, 1}, {0, 1});
	EXPECT_EQ(b.m_extrapolationMethod, LinearSpline::EM_LINEAR);
	EXPECT_EQ(b.m_slope, std::vector<double>{1});

	LinearSpline c(b);
	EXPECT_EQ(c.m_slope, b.m_slope);
	EXPECT_TRUE(c.m_valid);
	EXPECT_DOUBLE_EQ(c.value(2), 2);

	// clear also resets the mode to constant and marks the spline invalid.
	b.clear();
	EXPECT_EQ(b.size(), 0u);
	EXPECT_TRUE(b.m_slope.empty());
	EXPECT_FALSE(b.m_valid);
	EXPECT_EQ(b.m_extrapolationMethod, LinearSpline::EM_CONSTANT);
}

TEST(LinearSplineDeathTest, ValueOfEmptySplineFailsClearly) {
	LinearSpline s;
#ifdef NDEBUG
	EXPECT_TRUE(std::isnan(s.value(1)));
	EXPECT_TRUE(std::isnan(s.nonInterpolatedValue(1)));
#else
	EXPECT_DEATH(s.value(1), "without points");
	EXPECT_DEATH(s.nonInterpolatedValue(1), "without points");
#endif
}

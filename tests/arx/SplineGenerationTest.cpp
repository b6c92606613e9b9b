/*
 * Tests LinearSpline::generate, which evaluates a ScalarFunction over [xMin, xMax] and splits
 * intervals while the straight line misses the function by more than |f|·relTol + absTol. It then
 * thins the points, and the whole run is bounded by a limit on the point count. Results land in
 * m_x and m_y while m_valid stays false, so the tests call makeSpline before reading value(). The
 * final flag decides whether points set beforehand serve as the start grid or only widen the
 * range. Counted wraps each formula to count its evaluations, and CaptureMessages collects the
 * progress texts, which some tests compare exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "arx/Exception.h"
#include "arx/LinearSpline.h"
#include "arx/ScalarFunction.h"
#include "tests/support/CaptureMessages.h"

using ARX::LinearSpline;
using testing_support::CaptureMessages;

namespace {

/// A formula with a count of its evaluations.
class Counted : public ARX::ScalarFunction {
public:
	explicit Counted(std::function<double(double)> f) : m_f(std::move(f)) {}
	// The count is mutable so that it grows through the const call operator that ScalarFunction
	// declares.
	double operator()(double x) const override {
		++evaluations;
		return m_f(x);
	}
	mutable unsigned int evaluations = 0;

private:
	std::function<double(double)> m_f;
};

const char* const GEN_LOC = "[LinearSplineGenerator::generate]";

/// Largest error of the spline against f on a fine grid, relative to the tolerance band.
double worstToleranceRatio(const LinearSpline& s, const std::function<double(double)>& f, double xMin,
                           double xMax, double absTol, double relTol) {
	double worst = 0;
	// 100001 evenly spaced samples, both ends included.
	for (int i = 0; i <= 100000; ++i) {
		const double x = xMin + (xMax - xMin) * i / 100000.0;
		const double exact = f(x);
		// A ratio below 1 lies within the band; for exact = 2 with relTol 1e-4 and absTol 1e-5 the
		// band is 2.1e-4, so an error of 1e-4 scores about 0.48.
		worst = std::max(worst, std::fabs(s.value(x) - exact) / (std::fabs(exact) * relTol + absTol));
	}
	return worst;
}

void expectIncreasing(const std::vector<double>& x) {
	// A failing ASSERT here returns only from this helper, not from the calling test.
	for (std::size_t i = 0; i + 1 < x.size(); ++i)
		ASSERT_LT(x[i], x[i + 1]) << "at " << i;
}

} // namespace

TEST(SplineGeneration, StraightLineNeedsTwoPointsAndThreeEvaluations) {
	CaptureMessages cap;
	Counted f([](double x) { return 2 * x + 1; });
	LinearSpline s;
	// Three evaluations: both ends and one midpoint, which lies on the line, so no point is added
	// and the call returns false.
	EXPECT_FALSE(s.generate(f, 0, 1, 1e-5, 1e-4, 10000, false));
	EXPECT_EQ(f.evaluations, 3u);
	EXPECT_EQ(s.m_x, (std::vector<double>{0, 1}));
	EXPECT_EQ(s.m_y, (std::vector<double>{1, 3}));
	EXPECT_FALSE(s.m_valid); // the caller builds the spline
	EXPECT_TRUE(s.m_slope.empty());

	// One start line, then for each pass a summary and the spline size in brackets; the first pass
	// refines one interval, the second none.
	const std::vector<std::string> reports = {
	    "Starting spline generation with 2 points, reltol = 0.0001, abstol = 1e-05.\n",
	    "  Intervals refined = 1, max abs. error = 1e-05, fEvals = 3, current spline size of 2",
	    " [2]\n",
	    "  Intervals refined = 0, max abs. error = 1e-05, fEvals = 3, current spline size of 2",
	    " [2]\n",
	};
	ASSERT_EQ(cap.messages().size(), reports.size());
	for (std::size_t i = 0; i < reports.size(); ++i) {
		SCOPED_TRACE(i);
		EXPECT_EQ(cap.messages()[i].text, reports[i]);
		EXPECT_EQ(cap.messages()[i].type, ARX::MSG_PROGRESS);
		EXPECT_EQ(cap.messages()[i].verbosityLevel, 3);
		EXPECT_EQ(cap.messages()[i].location, GEN_LOC);
	}
}

TEST(SplineGeneration, ConstantFunctionGivesTheEndPoints) {
	CaptureMessages cap;
	Counted f([](double) { return -4.5; });
	LinearSpline s;
	EXPECT_FALSE(s.generate(f, -2, 3, 1e-5, 1e-4, 10000, false));
	EXPECT_EQ(s.m_x, (std::vector<double>{-2, 3}));
	EXPECT_EQ(s.m_y, (std::vector<double>{-4.5, -4.5}));
}

TEST(SplineGeneration, EmptyOrReversedIntervalThrows) {
	Counted f([](double x) { return x; });
	// An empty range and a reversed range both throw before any evaluation and leave the spline
	// empty.
	for (auto range : {std::make_pair(1.0, 1.0), std::make_pair(2.0, 1.0)}) {
		SCOPED_TRACE(range.first);
		LinearSpline s;
		try {
			s.generate(f, range.first, range.second, 1e-5, 1e-4, 100, false);
			ADD_FAILURE() << "no exception";
		}
		catch (const ARX::Exception& ex) {
			EXPECT_STREQ(ex.what(), "Invalid interval (xMin must be < than xMax)!");
			EXPECT_EQ(ex.location(), GEN_LOC);
		}
		EXPECT_EQ(s.size(), 0u);
	}
	EXPECT_EQ(f.evaluations, 0u);
}

TEST(SplineGeneration, ReproducesCurvedFunctionsWithinTolerance) {
	// Analytic functions with the tolerances the material model uses.
	struct Row {
		const char* name;
		std::function<double(double)> f;
		double xMin, xMax;
	};
	const Row rows[] = {
	    {"x^2", [](double x) { return x * x; }, 0, 10},
	    {"exp(-x)", [](double x) { return std::exp(-x); }, 0, 10},
	    {"retention-like", [](double x) { return 0.3 / std::pow(1 + std::pow(0.8 * x, 1.6), 0.375); }, 0, 10},
	};
	const double absTol = 1e-5, relTol = 1e-4;
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		CaptureMessages cap;
		Counted f(r.f);
		LinearSpline s;
		EXPECT_FALSE(s.generate(f, r.xMin, r.xMax, absTol, relTol, 10000, false));
		expectIncreasing(s.m_x);
		EXPECT_EQ(s.m_x.front(), r.xMin);
		EXPECT_EQ(s.m_x.back(), r.xMax);
		// Every stored value is f evaluated exactly at its point, never an interpolated one.
		for (std::size_t i = 0; i < s.m_x.size(); ++i)
			EXPECT_EQ(s.m_y[i], r.f(s.m_x[i]));
		std::string err;
		ASSERT_TRUE(s.makeSpline(err)) << err;
		// The band is checked over the whole range on a fine grid, not only at the stored points.
		EXPECT_LT(worstToleranceRatio(s, r.f, r.xMin, r.xMax, absTol, relTol), 1.5);
		EXPECT_LT(s.size(), 3000u);
	}
}

TEST(SplineGeneration, NegativeFunctionKeepsItsPoints) {
	// Large negative values make C*relTol + absTol negative; thinning must
	// still compare with the width of the band and keep the curvature.
	const auto g = [](double x) { return -1e5 * (1 + x * x); };
	const double absTol = 1e-5, relTol = 1e-4;
	Counted f(g);
	CaptureMessages cap;
	LinearSpline s;
	EXPECT_FALSE(s.generate(f, 0, 10, absTol, relTol, 10000, false));
	std::string err;
	ASSERT_TRUE(s.makeSpline(err)) << err;
	EXPECT_GT(s.size(), 10u);
	EXPECT_LT(worstToleranceRatio(s, g, 0, 10, absTol, relTol), 1.5);

	// the mirrored positive function needs about as many points
	Counted pos([&](double x) { return -g(x); });
	LinearSpline p;
	p.generate(pos, 0, 10, absTol, relTol, 10000, false);
	// The negative and the mirrored positive function must end up alike; up to 10% of the point
	// count may differ.
	EXPECT_NEAR(double(s.size()), double(p.size()), 0.1 * p.size());
}

TEST(SplineGeneration, NegatedFunctionThinsToMirroredPoints) {
	// Without an absolute tolerance the band is symmetric in the sign of f,
	// so -f must keep exactly the points that f keeps. A fine start grid
	// settles every interval in the first pass, so this is a test of thinning.
	std::vector<double> x, yPos, yNeg;
	const auto g = [](double v) { return 1e5 * (1 + v * v); };
	// 2001 points between 1 and 10, used as the start grid because the last argument to generate
	// is true.
	for (int i = 0; i <= 2000; ++i) {
		x.push_back(1 + 9 * i / 2000.0);
		yPos.push_back(g(x.back()));
		yNeg.push_back(-g(x.back()));
	}
	CaptureMessages cap;
	Counted pos(g), neg([&](double v) { return -g(v); });
	LinearSpline p, n;
	p.setValues(x, yPos);
	n.setValues(x, yNeg);
	// With absTol 0 the band is exactly |f|·relTol, the same for f and -f.
	p.generate(pos, 1, 10, 0, 1e-4, 10000, true);
	n.generate(neg, 1, 10, 0, 1e-4, 10000, true);
	EXPECT_GT(p.size(), 10u);
	EXPECT_LT(p.size(), 2001u);
	EXPECT_EQ(n.m_x, p.m_x);
	ASSERT_EQ(n.m_y.size(), p.m_y.size());
	for (std::size_t i = 0; i < n.m_y.size(); ++i)
		EXPECT_EQ(n.m_y[i], -p.m_y[i]);
}

TEST(SplineGeneration, ExistingPointsWidenTheRange) {
	CaptureMessages cap;
	Counted f([](double x) { return x; });
	LinearSpline s;
	// The existing points reach 2 and 20, beyond 5..10, so that wider range is used; with the flag
	// false only the two ends remain, and their values come from f, replacing the zeros.
	s.setValues({2, 8, 20}, {0, 0, 0});
	EXPECT_FALSE(s.generate(f, 5, 10, 1e-5, 1e-4, 100, false));
	EXPECT_EQ(s.m_x, (std::vector<double>{2, 20}));
	EXPECT_EQ(s.m_y, (std::vector<double>{2, 20}));
	ASSERT_FALSE(cap.messages().empty());
	EXPECT_EQ(cap.messages()[0].text,
	          "Spline data already existing in generator, using min/max values: 2/20");
	EXPECT_EQ(cap.messages()[0].type, ARX::MSG_PROGRESS);
	EXPECT_EQ(cap.messages()[1].text,
	          "Starting spline generation with 2 points, reltol = 0.0001, abstol = 1e-05.\n");
}

TEST(SplineGeneration, ExistingPointsAsStartGrid) {
	CaptureMessages cap;
	Counted f([](double x) { return x * x; });
	LinearSpline s;
	s.setValues({0, 1, 2}, {0, 1, 4});
	// The first pass checks the midpoints 0.5 and 1.5, one evaluation each: at 0.5 the chord gives
	// 0.5 and x² gives 0.25, an error of 0.25. The given end values are not evaluated again.
	EXPECT_FALSE(s.generate(f, 0, 2, 1e-5, 1e-4, 10000, true));
	ASSERT_GE(cap.messages().size(), 3u);
	EXPECT_EQ(cap.messages()[1].text,
	          "Starting spline generation with 3 points, reltol = 0.0001, abstol = 1e-05.\n");
	// both start intervals checked, one evaluation each, none before
	EXPECT_EQ(cap.messages()[2].text.substr(0, 58),
	          "  Intervals refined = 2, max abs. error = 0.25, fEvals = 2");
	expectIncreasing(s.m_x);
	EXPECT_GT(s.size(), 3u);
}

TEST(SplineGeneration, MaxPointsStopsAfterThePass) {
	CaptureMessages cap;
	Counted f([](double x) { return x * x; });
	LinearSpline s;
	// Returns true when stopped by maxPoints: the first pass adds 0.5, giving 3 points against a
	// limit of 2, and no further pass runs.
	EXPECT_TRUE(s.generate(f, 0, 1, 1e-5, 1e-4, 2, false));
	EXPECT_EQ(s.m_x, (std::vector<double>{0, 0.5, 1}));
	EXPECT_EQ(s.m_y, (std::vector<double>{0, 0.25, 1}));
}

TEST(SplineGeneration, IntervalsBelowZeroAreNotSplit) {
	// A relative width is measured against the larger end: at 0 the quotient
	// is infinite (split), below 0 negative (settled).
	CaptureMessages cap;
	Counted f([](double x) { return x * x; });
	LinearSpline neg;
	// On -2..-1 the ends of x² are 4 and 1; no midpoint is added and only the two ends remain.
	EXPECT_FALSE(neg.generate(f, -2, -1, 1e-5, 1e-4, 100, false));
	EXPECT_EQ(neg.m_x, (std::vector<double>{-2, -1}));
	LinearSpline zero;
	zero.generate(f, -1, 0, 1e-5, 1e-4, 100, false);
	EXPECT_EQ(zero.m_x.front(), -1);
	// An interval reaching 0 is split, here at -0.5.
	EXPECT_EQ(zero.m_x[1], -0.5);
}

TEST(SplineGeneration, IntervalThatCannotBeHalvedThrows) {
	CaptureMessages cap;
	Counted step([](double x) { return x > 1 ? 1.0 : 0.0; });
	LinearSpline s;
	// No double lies between 1 and its next value, so that interval cannot be halved; generate
	// throws and leaves the points as they were set.
	const double next = std::nextafter(1.0, 2.0);
	s.setValues({0, 1, next}, {0, 0, 1});
	try {
		s.generate(step, 0, 2, 1e-5, 1e-4, 100, true);
		FAIL() << "no exception";
	}
	catch (const ARX::Exception& ex) {
		EXPECT_STREQ(ex.what(), "Division by zero while adding spline points!");
		EXPECT_EQ(ex.location(), GEN_LOC);
	}
	EXPECT_EQ(s.m_x, (std::vector<double>{0, 1, next}));
}

TEST(SplineGeneration, FailingFunctionLeavesSplineUnchanged) {
	CaptureMessages cap;
	Counted f([](double x) -> double {
		// Splitting 0..1 reaches 0.375 inside this range, so the formula throws during refinement.
		if (x > 0.3 && x < 0.4)
			throw ARX::Exception("out of range", "[test]");
		return x * x;
	});
	LinearSpline s;
	s.setValues({0, 1}, {7, 8});
	EXPECT_THROW(s.generate(f, 0, 1, 1e-5, 1e-4, 100, false), ARX::Exception);
	// The exception passes through, and the points, values and m_valid set before the call all
	// stay.
	EXPECT_EQ(s.m_x, (std::vector<double>{0, 1}));
	EXPECT_EQ(s.m_y, (std::vector<double>{7, 8}));
	EXPECT_TRUE(s.m_valid);
}

// df is a backward difference that takes two evaluations per call, six for the three calls on
// square; at 1 it gives about 2.
TEST(ScalarFunction, BackwardDifference) {
	const Counted square([](double x) { return x * x; });
	EXPECT_NEAR(square.df(1), 2, 1e-6);
	EXPECT_NEAR(square.df(-3), -6, 1e-6);
	// at 0 the step is 1e-8: (1e-16 - 0) / -1e-8
	EXPECT_DOUBLE_EQ(square.df(0), -1e-8);
	EXPECT_EQ(square.evaluations, 6u);
	const Counted sine([](double x) { return std::sin(x); });
	EXPECT_NEAR(sine.df(2), std::cos(2.0), 1e-6);
}

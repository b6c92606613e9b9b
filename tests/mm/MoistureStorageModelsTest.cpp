/*
 * Tests for the numerical parts of the moisture storage models: the Romberg integral, the GAUSS
 * retention model and its density, the conversion of GAUSS modes to and from a capillary pressure
 * form, the van Genuchten model, and the cubic bridge between a retention curve at -100 Pa and
 * saturation. Lambda counts function evaluations so the work of the integrator can be bounded. Phi
 * and exactNormW give closed-form values to compare the GAUSS model against.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/LinearSpline.h"
#include "arx/ScalarFunction.h"
#include "mm/MM_CubicMRCTransferFunction.h"
#include "mm/MM_ModelDataContainer.h"
#include "mm/MM_MrcGAUSS.h"
#include "mm/MM_MrcVG.h"
#include "mm/MM_RombergIntegral.h"
#include "tests/support/Thrown.h"

using testing_support::thrown;

namespace {

// operator() is const, so the call counter is mutable. A Lambda must outlive any use of its count.
class Lambda : public ARX::ScalarFunction {
public:
	explicit Lambda(std::function<double(double)> f) : m_f(std::move(f)) {}
	double operator()(double x) const override {
		++m_calls;
		return m_f(x);
	}
	std::function<double(double)> m_f;
	mutable unsigned int m_calls = 0;
};

/// Standard normal distribution function.
double Phi(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

/// Exact normalised water content of GAUSS modes (w, r, s): 1 minus the
/// integral of the normal densities from 0 to x. The model writes sqrt(2 pi)
/// as 2.506628; the factor makes the comparison exact in that respect.
double exactNormW(const std::vector<double>& modes, double x) {
	const double factor = std::sqrt(2 * M_PI) / 2.506628;
	double drained = 0;
	for (std::size_t i = 0; i + 2 < modes.size(); i += 3) {
		// c is the log10 capillary pressure of the mode's pore radius: r = 1.52e-6 gives
		// log10(0.152 / 1.52e-6) = 5, that is pC 1e5 Pa. Each mode adds its weighted normal mass
		// between 0 and x. A trailing partial triple is skipped by the loop bound.
		const double c = std::log10(0.152 / modes[i + 1]);
		const double s = modes[i + 2];
		drained += modes[i] * factor * (Phi((x - c) / s) - Phi(-c / s));
	}
	return std::max(0.0, 1 - drained);
}

} // namespace

// The integrator's relative tolerance of 1e-10 has to yield a result within 1e-9 relative of the
// exact value, in fewer than 4096 calls. Reversed limits must give the negated integral.
TEST(MoistureStorageModels, RombergIntegralMatchesExactIntegrals) {
	struct Case {
		const char* name;
		std::function<double(double)> f;
		double a, b, exact;
	};
	const Case cases[] = {
	    {"x^2 on [0,1]", [](double x) { return x * x; }, 0, 1, 1.0 / 3},
	    {"x^2 on [1,0]", [](double x) { return x * x; }, 1, 0, -1.0 / 3},
	    {"sin on [0,pi]", [](double x) { return std::sin(x); }, 0, M_PI, 2},
	    {"exp on [-1,2]", [](double x) { return std::exp(x); }, -1, 2, std::exp(2.0) - std::exp(-1.0)},
	    {"1/(1+x^2) on [0,10]", [](double x) { return 1 / (1 + x * x); }, 0, 10, std::atan(10.0)},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Lambda f(c.f);
		EXPECT_NEAR(MM::romberg_integral(f, c.a, c.b, 1e-10), c.exact, 1e-9 * std::fabs(c.exact));
		EXPECT_LT(f.m_calls, 1u << 12);
	}
}

// The zero integrand runs every level, and the count shows that means 2^20 - 1 evaluations before
// the result is returned.
TEST(MoistureStorageModels, RombergStopsAfterTwentyLevels) {
	// a zero integral never meets the relative test
	Lambda f([](double) { return 0.0; });
	EXPECT_EQ(MM::romberg_integral(f, 0, 1, 1e-10), 0);
	EXPECT_EQ(f.m_calls, (1u << 20) - 1);
}

// With one mode centred at x = 5, half the water is drained at x = 5, so norm_w(5) is 0.5.
// operator() scales norm_w by the first setData argument: 0.3 at x = 0.
TEST(MoistureStorageModels, GaussWaterContentMatchesNormalDistribution) {
	MM::MrcGAUSS one;
	one.setData(0.3, "1", "1.52e-6", "0.4"); // centred at pC = 1e5 Pa
	EXPECT_DOUBLE_EQ(one.norm_w(0), 1);
	EXPECT_DOUBLE_EQ(one(0), 0.3);
	EXPECT_NEAR(one.norm_w(5), 0.5, 1e-6);
	EXPECT_EQ(one.norm_w(10), 0); // never negative, although the integral slightly exceeds 1

	MM::MrcGAUSS two;
	// The sample points surround both mode centres, log10(0.152 / 1.2e-6) ≈ 5.10 and log10(0.152 /
	// 5e-8) ≈ 6.48.
	two.setData(0.22, "0.85 0.15", "1.2e-6 5e-8", "0.3 0.6");
	const std::vector<double> modes = {0.85, 1.2e-6, 0.3, 0.15, 5e-8, 0.6};
	for (double x : {0.5, 2.0, 4.0, 4.8, 5.1, 5.5, 6.0, 6.5, 7.5, 9.0}) {
		SCOPED_TRACE(x);
		EXPECT_NEAR(two.norm_w(x), exactNormW(modes, x), 1e-9);
		EXPECT_NEAR(two(x), 0.22 * exactNormW(modes, x), 1e-9);
	}
}

// The sum is checked against 1 within a tolerance that accepts 0.99995 but rejects 0.9998. Weights
// count only for complete (w, r, s) triples, so "1" with no width sums to 0, and a third weight
// without radius and width is dropped, leaving 6 parameters.
TEST(MoistureStorageModels, GaussWeightsMustSumToOne) {
	struct Case {
		const char* w;
		const char* r;
		const char* s;
		const char* error; // nullptr: accepted
	};
	const Case cases[] = {
	    {"0.7 0.3", "1e-6 1e-7", "0.4 0.6", nullptr},
	    {"0.7 0.29995", "1e-6 1e-7", "0.4 0.6", nullptr},
	    {"0.7 0.2998", "1e-6 1e-7", "0.4 0.6",
	     "Weight factors for MRC Gauss model sum up to 0.9998, but sum should be 1."},
	    {"1", "1e-6", "", "Weight factors for MRC Gauss model sum up to 0, but sum should be 1."},
	    {"0.6 0.4 0.5", "1e-6 1e-7", "0.4 0.6", nullptr}, // the surplus weight is no mode
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.w) + " / " + c.s);
		MM::MrcGAUSS_dpC density;
		if (c.error == nullptr) {
			EXPECT_NO_THROW(density.setData(c.w, c.r, c.s));
			EXPECT_EQ(density.m_parameters.size(), 6u);
		}
		else {
			const ARX::Exception ex = thrown([&] { density.setData(c.w, c.r, c.s); });
			EXPECT_STREQ(ex.what(), c.error);
			EXPECT_EQ(ex.location(), "[MrcGAUSS_dpC::setData]");
		}
	}
}

// Mode numbers in the messages start at 1, and the message shows both values even when only one is
// wrong. The string constructor and setFrom_pC reject a zero width as well.
TEST(MoistureStorageModels, GaussRejectsRadiiAndWidthsThatAreNotPositive) {
	struct Case {
		const char* r;
		const char* s;
		const char* error;
	};
	const Case cases[] = {
	    {"1e-6 0", "0.4 0.6",
	     "Invalid mode #2 of MRC Gauss model: pore radius (0 m) and width (0.6) must be "
	     "greater than zero."},
	    {"-1e-6 1e-7", "0.4 0.6",
	     "Invalid mode #1 of MRC Gauss model: pore radius (-1e-06 m) and width (0.4) "
	     "must be greater than zero."},
	    {"1e-6 1e-7", "0 0.6",
	     "Invalid mode #1 of MRC Gauss model: pore radius (1e-06 m) and width (0) must be "
	     "greater than zero."},
	    {"1e-6 1e-7", "0.4 -0.2",
	     "Invalid mode #2 of MRC Gauss model: pore radius (1e-07 m) and width (-0.2) "
	     "must be greater than zero."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.r) + " / " + c.s);
		MM::MrcGAUSS model;
		EXPECT_STREQ(thrown([&] { model.setData(0.3, "0.7 0.3", c.r, c.s); }).what(), c.error);
	}
	EXPECT_THROW(MM::MrcGAUSS_dpC("1 1 1e-6 0"), ARX::Exception);
	MM::MrcGAUSS model;
	EXPECT_THROW(model.setFrom_pC({0.3, 5, 0}, 0.3), ARX::Exception);
}

// All three lists are required; with GAUSS_Si missing, both the model and the bare density throw
// from their own setData. Once GAUSS_Si is read into the same block, the model accepts it and
// stores the single triple.
TEST(MoistureStorageModels, GaussModelBlockNeedsAllThreeLists) {
	MM::ModelDataContainer block;
	block.read(std::string("TYPE = GAUSS\nGAUSS_Wi = 1\nGAUSS_Ri = 1e-6\n"));
	MM::MrcGAUSS model;
	const ARX::Exception ex = thrown([&] { model.setData(0.3, block); });
	EXPECT_STREQ(ex.what(), "Mismatching or missing GAUSS model parameters.");
	EXPECT_EQ(ex.location(), "[MrcGAUSS::setData]");
	MM::MrcGAUSS_dpC density;
	EXPECT_EQ(thrown([&] { density.setData(block); }).location(), "[MrcGAUSS_dpC::setData]");
	block.read(std::string("GAUSS_Si = 0.4\n"));
	model.setData(0.3, block);
	EXPECT_EQ(model.m_density.m_parameters, (std::vector<double>{1, 1e-6, 0.4}));
}

// Each input triple is (water content where the mode starts, log10 pC, width). The weight is the
// drop to the next triple's start divided by thetaMax, and the radius is 0.152 / 10^pC. Here 0.3 /
// 0.3 gives weight 1, and 0.152 / 1e5 gives 1.52e-6. convertTo_pC gives the triples back.
TEST(MoistureStorageModels, CapillaryPressureFormOfGaussModes) {
	MM::MrcGAUSS model;
	model.setFrom_pC({0.3, 5, 0.4}, 0.3);
	ASSERT_EQ(model.m_density.m_parameters.size(), 3u);
	EXPECT_EQ(model.m_density.m_parameters[0], 1);
	EXPECT_DOUBLE_EQ(model.m_density.m_parameters[1], 0.152e-5);
	EXPECT_EQ(model.m_density.m_parameters[2], 0.4);
	EXPECT_EQ(model.m_thetaMax, 0.3);
	std::vector<double> back;
	model.convertTo_pC(back, 0.3);
	ASSERT_EQ(back.size(), 3u);
	EXPECT_DOUBLE_EQ(back[0], 0.3);
	EXPECT_DOUBLE_EQ(back[1], 5);
	EXPECT_DOUBLE_EQ(back[2], 0.4);

	// two modes: 0.2 of the 0.3 m3/m3 drain near 1e5 Pa, the rest near 10^6.5 Pa
	model.setFrom_pC({0.3, 5, 0.4, 0.1, 6.5, 0.6}, 0.3);
	const std::vector<double>& p = model.m_density.m_parameters;
	// (0.3 - 0.1) / 0.3 = 2/3 and (0.1 - 0) / 0.3 = 1/3.
	EXPECT_DOUBLE_EQ(p[0], 2.0 / 3);
	EXPECT_DOUBLE_EQ(p[3], 1.0 / 3);
	EXPECT_DOUBLE_EQ(p[4], 0.152 / std::pow(10, 6.5));
	model.convertTo_pC(back, 0.3);
	const std::vector<double> expected = {0.3, 5, 0.4, 0.1, 6.5, 0.6};
	ASSERT_EQ(back.size(), expected.size());
	for (std::size_t i = 0; i < back.size(); ++i)
		EXPECT_NEAR(back[i], expected[i], 1e-14) << i;

	model.setFrom_pC({0.2, 5, 0.4, 1}, 0.2);
	EXPECT_EQ(model.m_thetaMax, 0.2);
	EXPECT_EQ(model.m_density.m_parameters.size(), 6u);
}

// norm_w and norm_cap take pl, which is negative, while operator() takes log10 pC; all three agree
// with the closed form for n = 2.
TEST(MoistureStorageModels, VanGenuchtenMatchesClosedForm) {
	MM::MrcVG vg;
	vg.setData(0.4, "1", "1e-4", "2");
	EXPECT_EQ(vg.m_modality, 1u);
	// n = 2: (1 + u^2)^(-1/2), u = c pC; derivative over pl: c u (1 + u^2)^(-3/2)
	for (double pC : {10.0, 1e3, 1e4, 1e5, 1e7}) {
		SCOPED_TRACE(pC);
		const double u = 1e-4 * pC;
		EXPECT_NEAR(vg.norm_w(-pC), 1 / std::sqrt(1 + u * u), 1e-14);
		EXPECT_NEAR(vg.norm_cap(-pC), 1e-4 * u * std::pow(1 + u * u, -1.5), 1e-18);
		EXPECT_NEAR(vg(std::log10(pC)), 0.4 / std::sqrt(1 + u * u), 1e-14);
	}

	// two modes: the derivative agrees with a central difference
	MM::MrcVG two;
	two.setData(0.3, "0.7 0.3", "2e-5 1e-6", "1.8 1.4");
	EXPECT_EQ(two.m_modality, 2u);
	for (double pl : {-50.0, -2e3, -3e5}) {
		SCOPED_TRACE(pl);
		const double h = 1e-4 * std::fabs(pl);
		const double fd = (two.norm_w(pl + h) - two.norm_w(pl - h)) / (2 * h);
		// For two modes the derivative is checked against a central difference with step 1e-4
		// |pl|. A positive pl throws.
		EXPECT_NEAR(two.norm_cap(pl), fd, 1e-6 * std::fabs(fd));
	}
	EXPECT_THROW(two.norm_w(10), ARX::Exception);
}

TEST(MoistureStorageModels, VanGenuchtenNeverSumsPastItsData) {
	// The first number is kept as m_modality, but evaluation uses only the one complete mode,
	// giving (1 + 1)^(-1/2) at pC 1e4.
	MM::MrcVG fromText("3 1 1e-4 2"); // announces three modes, holds one
	EXPECT_EQ(fromText.m_modality, 3u);
	EXPECT_NEAR(fromText.norm_w(-1e4), 1 / std::sqrt(2.0), 1e-14);

	MM::MrcVG a, b;
	a.setData(0.3, "0.7 0.3", "2e-5 1e-6", "1.8 1.4");
	b.setData(0.1, "0.7 0.3 0.5", "2e-5 1e-6", "1.8 1.4");
	EXPECT_TRUE(a == b); // thetaMax is not compared; the surplus weight is no mode
	b.setData(0.1, "0.7", "2e-5", "1.8");
	EXPECT_FALSE(a == b);

	MM::ModelDataContainer block;
	// VG_Ni is missing, so setData throws with a VG-specific message.
	block.read(std::string("TYPE = VAN_GENUCHTEN\nVG_Li = 1\nVG_Ci = 1e-4\n"));
	const ARX::Exception ex = thrown([&] { a.setData(0.3, block); });
	EXPECT_STREQ(ex.what(), "Mismatching or missing VG model parameters.");
	EXPECT_EQ(ex.location(), "[MrcVG::setData]");
}

namespace {

/// Retention curve around pC = 100 Pa with value c there and slope d over
/// pl, as the bridge estimates it from pC = 94.406 Pa and 105.9 Pa.
ARX::LinearSpline curveAround100Pa(double c, double d) {
	ARX::LinearSpline s;
	s.setValues({0, std::log10(94.406), 2, std::log10(105.9), 6},
	            {0.3, c + d * (100 - 94.406), c, c - d * (105.9 - 100), 0});
	return s;
}

} // namespace

// Each bridge is fitted with slope s = 1e-7 at saturation and target t. Gentle slopes at -100 Pa
// give a cubic that rises all the way to pl = 0. For steep slopes m_useCubic is false and the
// bridge reaches t already at -1 Pa. In both forms the bridge matches the curve's value and slope
// at -100 Pa.
TEST(MoistureStorageModels, BridgeMeetsTheCurveAndItsSlopes) {
	struct Case {
		double c, d, t;
		bool cubic;
	};
	const Case cases[] = {
	    {0.28, 1e-4, 0.3, true}, // gently rising: the cubic has no turning point
	    {0.25, 5e-4, 0.3, true},
	    {0.25, 2e-3, 0.3, false}, // steep at -100 Pa: the cubic would overshoot and turn back
	    {0.25, 5e-3, 0.3, false},
	};
	const double s = 1e-7;
	for (const Case& k : cases) {
		SCOPED_TRACE(k.d);
		MM::CubicMRCTransferFunction bridge;
		bridge.init(curveAround100Pa(k.c, k.d), s, k.t);
		EXPECT_EQ(bridge.m_useCubic, k.cubic);
		const double h = 1e-3;
		const auto slope = [&](double pl) {
			return (bridge.Thetal_pl(pl + h) - bridge.Thetal_pl(pl - h)) / (2 * h);
		};
		EXPECT_NEAR(bridge.Thetal_pl(-100), k.c, 1e-12);
		EXPECT_NEAR(slope(-100), k.d, 1e-9);
		if (k.cubic) {
			EXPECT_NEAR(slope(0), s, 1e-9);
			EXPECT_NEAR(bridge.Thetal_pl(0), k.t, 1e-3);
			for (double pl = -99.5; pl < 0; pl += 0.5)
				EXPECT_GT(slope(pl), 0) << pl;
		}
		else
			EXPECT_NEAR(bridge.Thetal_pl(-1), k.t, 1e-12);
	}
}

// With a flat curve and a zero slope the cubic reduces to a constant, and it must not produce a
// division by zero or a non-finite value.
TEST(MoistureStorageModels, FlatBridgeStaysFinite) {
	// curve flat at saturation and no slope above it: all higher coefficients vanish
	ARX::LinearSpline flat;
	flat.setValues({0, 12}, {0.3, 0.3});
	MM::CubicMRCTransferFunction bridge;
	bridge.init(flat, 0, 0.3);
	EXPECT_TRUE(bridge.m_useCubic);
	EXPECT_DOUBLE_EQ(bridge.Thetal_pl(-50), 0.3);
}

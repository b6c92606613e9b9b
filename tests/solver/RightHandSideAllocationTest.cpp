// The right-hand side runs thousands of times per simulated hour: after the
// first evaluation it must not touch the heap. This file replaces the global
// operator new of the solver tests with a counting one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arx/RepeatedMessages.h"
#include "bench/AllocationCounter.h"
#include "tests/solver/ProjectModel.h"
#include "tests/support/CaptureMessages.h"

using solver_test::ProjectModel;
using solver_test::setStateHM;

TEST(RightHandSide, LaterEvaluationsAllocateNothing) {
	for (const char* file : {"two_materials_grid.prj", "air_layer_sources.prj"}) {
		SCOPED_TRACE(file);
		testing_support::CaptureMessages messages;
		ProjectModel m(file);
		std::vector<double> y(2 * m.s.m_nElements), ydot(y.size());
		for (unsigned int e = 0; e < m.s.m_nElements; ++e)
			setStateHM(m.s, y, e, 283.15 + e, 0.02 + 0.001 * e);
		ASSERT_EQ(m.s.calculateDivergences(0, y.data(), ydot.data()), 0);
		const unsigned long before = bench::g_allocations;
		for (int k = 1; k <= 4; ++k) {
			// every element changes, as after an integrator step
			for (unsigned int e = 0; e < m.s.m_nElements; ++e)
				setStateHM(m.s, y, e, 283.15 + e + 0.01 * k, 0.02 + 0.001 * e + 1e-5 * k);
			ASSERT_EQ(m.s.calculateDivergences(60.0 * k, y.data(), ydot.data()), 0);
		}
		EXPECT_EQ(bench::g_allocations - before, 0u);
	}
}

// A state the limiters clip at every evaluation (a moisture content far above
// the effective saturation) warns the first ten times of the run;
// after that the warning is only counted, which takes no heap.
TEST(RightHandSide, RepeatedWarningAllocatesNothingOnceItIsCounted) {
	ARX::RepeatedMessages::reset();
	testing_support::CaptureMessages messages;
	ProjectModel m("two_materials_grid.prj");
	std::vector<double> y(2 * m.s.m_nElements), ydot(y.size());
	auto evaluate = [&](int k) {
		for (unsigned int e = 0; e < m.s.m_nElements; ++e)
			setStateHM(m.s, y, e, 283.15 + e + 0.01 * k, e == 3 ? 1.5 + 1e-4 * k : 0.02 + 1e-5 * k);
		return m.s.calculateDivergences(60.0 * k, y.data(), ydot.data());
	};
	for (int k = 0; k < 10; ++k)
		ASSERT_EQ(evaluate(k), 0);
	const char* const CLIPPED = "Ol = %1 > Ol_max in element %2 at t = %3, limiting Ol to %4 m3/m3";
	ASSERT_EQ(ARX::RepeatedMessages::count(CLIPPED), 10u) << messages.joined(ARX::MSG_WARNING);
	const unsigned long before = bench::g_allocations;
	for (int k = 10; k < 14; ++k)
		ASSERT_EQ(evaluate(k), 0);
	EXPECT_EQ(bench::g_allocations - before, 0u);
	EXPECT_EQ(ARX::RepeatedMessages::count(CLIPPED), 14u);
	EXPECT_EQ(messages.ofType(ARX::MSG_WARNING).size(), 10u) << messages.joined(ARX::MSG_WARNING);
	ARX::RepeatedMessages::reset();
}

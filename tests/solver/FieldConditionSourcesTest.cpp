#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <initializer_list>
#include <utility>
#include <stdexcept>
#include <vector>

#include "model/conditions/ZorFieldCond.h"
#include "tests/solver/ProjectModel.h"
#include "tests/support/CaptureMessages.h"

using solver_test::ProjectModel;
using solver_test::setStateHM;
using testing_support::CaptureMessages;
using ZORIVAN::ZorFieldCond;
using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;

namespace {

/// Brick | air 20 mm | air 20 mm | brick of air_layer_sources.prj: the outer
/// leaf at 5 C, the air at 12 C, the inner leaf at 20 C holding theta.
class AirLayer : public ::testing::Test {
protected:
	AirLayer() : m("air_layer_sources.prj") {
		outer = static_cast<unsigned int>(m.element(0, 0).number);
		inner = static_cast<unsigned int>(m.element(3, 0).number);
		y.assign(2 * m.s.m_nElements, 0.0);
		setStateHM(m.s, y, outer, 278.15, 0.01);
		setStateHM(m.s, y, static_cast<unsigned int>(m.element(1, 0).number), 285.15, 0.00001);
		setStateHM(m.s, y, static_cast<unsigned int>(m.element(2, 0).number), 285.15, 0.00001);
		setInner(0.1);
	}
	void setInner(double theta) { setStateHM(m.s, y, inner, 293.15, theta); }
	int evaluate() {
		ydot.assign(y.size(), 0.0);
		return m.s.calculateDivergences(0, y.data(), ydot.data());
	}
	ZorFieldCond& condition(ZorFieldCond::condition_t type) {
		for (ZorFieldCond& fc : m.s.m_fieldConditions)
			if (fc.m_type == type)
				return fc;
		ADD_FAILURE() << "no condition of type " << type;
		return m.s.m_fieldConditions.front();
	}

	CaptureMessages messages;
	ProjectModel m;
	unsigned int outer = 0, inner = 0;
	std::vector<double> y, ydot;
};

} // namespace

// Grey-body exchange across the layer, q = sigma (T2^4 - T1^4) / (1/eps1 +
// 1/eps2 - 1), counted once although the set-up lists the radiating leaves
// twice; what one leaf gains the other loses.
TEST_F(AirLayer, RadiatingPairExchangesOnceAndConserves) {
	ASSERT_EQ(m.element(0, 0).lwPartnerRight, static_cast<int>(inner));
	ASSERT_EQ(m.element(0, 0).fieldConds.size(), 2u);
	ASSERT_EQ(evaluate(), 0);
	const double q = 5.67e-8 * (std::pow(293.15, 4) - std::pow(278.15, 4)) / (1 / 0.8 + 1 / 0.9 - 1);
	const double gain = m.s.m_energySources[outer][1];
	const double loss = m.s.m_energySources[inner][1];
	EXPECT_NEAR(gain, q / 0.03, 1e-12 * q / 0.03);
	EXPECT_NEAR(loss, -q / 0.05, 1e-12 * q / 0.05);
	EXPECT_NEAR(gain * m.element(0, 0).volume + loss * m.element(3, 0).volume, 0, 1e-12 * q);
	// the totals carry it into the balance
	EXPECT_DOUBLE_EQ(m.s.m_energySources[outer][0], gain);
	EXPECT_DOUBLE_EQ(m.s.m_energySources[inner][0], loss + m.s.m_energySources[inner][2]);
}

TEST_F(AirLayer, EmissionCoefficientZeroIsRefusedAtTheEvaluation) {
	condition(ZorFieldCond::LW_RADIATION).m_para[ZorFieldCond::LEFT_EMISS_COEFF].value = 0;
	try {
		evaluate();
		FAIL() << "no exception";
	}
	catch (std::logic_error& ex) {
		EXPECT_STREQ(ex.what(), "Wrong emission coefficient in longwave radiatuion exchange");
	}
}

// The sink of -2e-6 kg/m3s fades out over the last 1e-6 m3/m3 above its
// minimum water content of 0.02 m3/m3, with a smooth cubic step.
TEST_F(AirLayer, WaterSinkFadesOutAboveItsMinimum) {
	const double s = -2e-6;
	const struct {
		double theta;
		double factor;
	} cases[] = {{0.1, 1}, {0.02 + 1e-6, 1}, {0.02 + 0.5e-6, 0.5}, {0.02 + 0.25e-6, 0.15625}, {0.02, 0}, {0.015, 0}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.theta);
		setInner(c.theta);
		ASSERT_EQ(evaluate(), 0);
		EXPECT_NEAR(m.s.m_moistureSources[inner][1], s * c.factor, 1e-9 * std::fabs(s));
		// the water leaves with its enthalpy c_w T
		EXPECT_NEAR(m.s.m_energySources[inner][2], 4180 * 293.15 * s * c.factor, 1e-9 * 4180 * 293.15 * 2e-6);
		EXPECT_DOUBLE_EQ(m.s.m_moistureSources[inner][0], m.s.m_moistureSources[inner][1]);
	}
}

// A condition whose window ended less than 1e-10 s before t still acts.
TEST_F(AirLayer, FieldConditionActsUntilJustAfterItsEnd) {
	const double t = 7200;
	const struct {
		double endBefore;
		bool acts;
	} cases[] = {{5e-11, true}, {1e-9, false}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.endBefore);
		condition(ZorFieldCond::WATSOURCE).m_calcEnd = t - c.endBefore;
		ydot.assign(y.size(), 0.0);
		ASSERT_EQ(m.s.calculateDivergences(t, y.data(), ydot.data()), 0);
		EXPECT_EQ(m.s.m_moistureSources[inner][1] != 0, c.acts);
	}
}

// Ambient radiation is long-wave exchange only: it needs no air-change
// climate and gives no moisture.
TEST_F(AirLayer, AmbientRadiationGivesNoMoisture) {
	ASSERT_EQ(evaluate(), 0);
	ZorFieldCond ambient("ambient", ZorFieldCond::AMBIENTRADIATION);
	ambient.m_ambientRadiationModel.m_side = 1;
	const double before = m.s.m_moistureSources[outer][1];
	const double enthalpyBefore = m.s.m_energySources[outer][2];
	m.s.calculateSourcesM(outer, ambient);
	EXPECT_EQ(m.s.m_moistureSources[outer][1], before);
	EXPECT_EQ(m.s.m_energySources[outer][2], enthalpyBefore);
}

namespace {

/// Field conditions built in code on the air layer's first air element,
/// with climate values held constant.
class SourceFormulas : public AirLayer {
protected:
	SourceFormulas() {
		EXPECT_EQ(evaluate(), 0);
		e = static_cast<unsigned int>(m.element(1, 0).number);
		T = m.s.m_T[e];
		left = m.s.m_T[m.element(0, 0).number];
		right = m.s.m_T[m.element(2, 0).number];
	}
	/// A condition of the type over 0.04 m3 whose climate quantities have the given values.
	ZorFieldCond make(ZorFieldCond::condition_t type,
	                  std::initializer_list<std::pair<ZORIVAN::ZorClimateCond::condition_t, double>> climate) {
		ZorFieldCond fc("fc", type);
		fc.m_totalVolume = 0.04;
		for (const auto& c : climate) {
			climates.emplace_back();
			climates.back().m_type = c.first;
			climates.back().m_currentValue = c.second;
			fc.m_ccPtr[c.first] = &climates.back();
		}
		return fc;
	}
	/// Heat source [W/m3] of the condition alone in element e.
	double heat(const ZorFieldCond& fc) {
		m.s.m_energySources[e][1] = 0;
		m.s.calculateSourcesH(e, fc);
		return m.s.m_energySources[e][1];
	}

	std::deque<ZORIVAN::ZorClimateCond> climates;
	unsigned int e = 0;
	double T = 0, left = 0, right = 0;
};

typedef ZORIVAN::ZorClimateCond CC;

} // namespace

TEST_F(SourceFormulas, HeatOfAirChangeAndFlows) {
	const double rhoCAir = 1.205 * 1006;
	const double n = 2.0 / 3600;
	ZorFieldCond change = make(ZorFieldCond::AIRCHANGE, {{CC::CC_TEMPER, 273.15}, {CC::CC_AIRCHANGERATE, n}});
	EXPECT_NEAR(heat(change), rhoCAir * n * (273.15 - T), 1e-12 * rhoCAir * n * 20);
	// a flow rate of 1e-4 m3/s through the condition's 0.04 m3
	ZorFieldCond rate = make(ZorFieldCond::AIRCHANGE, {{CC::CC_TEMPER, 273.15}, {CC::CC_AIRFLOWRATE, 1e-4}});
	rate.setFlag(ZorFieldCond::USE_FLOWRATE, true);
	EXPECT_NEAR(heat(rate), rhoCAir * 1e-4 / 0.04 * (273.15 - T), 1e-9);

	// water flowing rightwards brings the left neighbour's temperature
	ZorFieldCond water = make(ZorFieldCond::WATERFLOW, {{CC::CC_FLUIDVELOCITY, 1e-4}, {CC::CC_TEMPER, 300}});
	EXPECT_NEAR(heat(water), 4.18e6 * 1e-4 * (left - T) / 0.02, 1e-9);

	// air entering from the left (direction 1: rightwards)
	ZorFieldCond air = make(ZorFieldCond::AIRFLOW, {{CC::CC_FLUIDVELOCITY, 0.01}, {CC::CC_TEMPER, 300}, {CC::CC_RELHUM, 0.5}});
	air.m_para[ZorFieldCond::FLOW_DIRECTION] = ARX::Parameter("FLOW_DIRECTION", 1, "-");
	EXPECT_NEAR(heat(air), rhoCAir * 0.01 * (left - T) / 0.02, 1e-9);
	EXPECT_DOUBLE_EQ(m.s.m_airFlowEnthalpyIn[e], rhoCAir * 0.01 * left);
	EXPECT_DOUBLE_EQ(m.s.m_airFlowEnthalpyOut[e], rhoCAir * 0.01 * T);
	// no flow: nothing, and the enthalpies of the last flow stay
	climates[climates.size() - 3].m_currentValue = 0;
	EXPECT_EQ(heat(air), 0);
	EXPECT_DOUBLE_EQ(m.s.m_airFlowEnthalpyIn[e], rhoCAir * 0.01 * left);

	// a medium of the element's material (air: 1.3 kg/m3, 1000 J/kgK)
	// entering from the right through the 1 m2 cross-section
	ZorFieldCond media = make(ZorFieldCond::MEDIAFLOW, {{CC::CC_VOLFLUIDFLUX, 2e-3}, {CC::CC_TEMPER, 300}});
	const double c = 1.3 * 1000 * 2e-3 / (0.02 / 0.02);
	EXPECT_NEAR(heat(media), c * (right - T) / 0.02, 1e-9);
}

TEST_F(SourceFormulas, FlowFromOutsideTheConstructionCarriesTheClimate) {
	// the inner leaf has no right neighbour: leftward water arrives at 300 K
	e = inner;
	T = m.s.m_T[e];
	ZorFieldCond water = make(ZorFieldCond::WATERFLOW, {{CC::CC_FLUIDVELOCITY, -1e-4}, {CC::CC_TEMPER, 300}});
	EXPECT_NEAR(heat(water), 4.18e6 * -1e-4 * (300 - T) / 0.05, 1e-9);
}

TEST_F(SourceFormulas, RemoteEnergySinkRestsBelowItsLimit) {
	ZorFieldCond source = make(ZorFieldCond::REMENESOUR, {{CC::CC_VOLFLUIDFLUX, 1e-3}});
	source.m_para[ZorFieldCond::FLUID_CAPACITY] = ARX::Parameter("FLUID_CAPACITY", 4e6, "J/m3K");
	ZorFieldCond sink("sink", ZorFieldCond::REMENESINK);
	sink.m_totalVolume = 0.04;
	sink.m_para[ZorFieldCond::LIM_SNK_TEMPERATURE] = ARX::Parameter("LIM_SNK_TEMPERATURE", 290, "K");
	sink.m_remoteCond = &source;
	source.m_remoteCond = &sink;
	source.m_meanTemperature = 280;
	sink.m_meanTemperature = 289;
	EXPECT_EQ(heat(sink), 0);
	sink.m_meanTemperature = 295;
	EXPECT_NEAR(heat(sink), -4e6 * 1e-3 * (295 - 280) / 0.04, 1e-6);
	// the source side takes up what the fluid brings from the warmer sink group
	EXPECT_NEAR(heat(source), 4e6 * 1e-3 * (295 - 280) / 0.04, 1e-6);
	// just past its limit the flow is fully on; only within a millikelvin
	// below the limit does it fade out (half way at 0.5 mK), so that the
	// switch is smooth without changing the flow where it is on
	struct LimitCase {
		double sink, share;
	};
	const LimitCase limitCases[] = {{290.05, 1}, {290, 1}, {290 - 0.5e-3, 0.5}, {290 - 1e-3, 0}};
	for (const LimitCase& k : limitCases) {
		SCOPED_TRACE(k.sink);
		sink.m_meanTemperature = k.sink;
		const double full = 4e6 * 1e-3 * (k.sink - 280) / 0.04;
		EXPECT_NEAR(heat(sink), -k.share * full, 1e-9 * full);
		EXPECT_NEAR(heat(source), k.share * full, 1e-9 * full);
	}
}

TEST_F(SourceFormulas, PollutantSorptionAndSources) {
	// a trace of sorbed pollutant is consumed at once
	ZorFieldCond chemisorption("chem", ZorFieldCond::VOCCHEMISORPTION);
	chemisorption.m_para[ZorFieldCond::CHEMISORPTION_CONST] = ARX::Parameter("CHEMISORPTION_CONST", -0.5, "1/s");
	m.s.m_vocSorbedDensity[e] = 1e-13;
	m.s.calculateSourcesHP(e, chemisorption);
	EXPECT_EQ(m.s.m_vocSorbedSources[e][2], -1e-13);
	m.s.m_vocSorbedDensity[e] = 1e-6;
	m.s.calculateSourcesHMP(e, chemisorption);
	EXPECT_DOUBLE_EQ(m.s.m_vocSorbedSources[e][2], -0.5e-6);

	ZorFieldCond negative = make(ZorFieldCond::VOCSOURCE, {{CC::CC_VOCSOURCE, -1e-9}});
	try {
		m.s.calculateSourcesHP(e, negative);
		FAIL() << "no exception";
	}
	catch (ARX::Exception& ex) {
		EXPECT_STREQ(ex.what(), "Negative VOC sources are currently not supported.");
		EXPECT_EQ(ex.location(), "[ZorivanCvodeSolver::calculateSourcesHP]");
	}
}

// Closed forms of the moisture sources in the inner brick leaf and of the
// phase-change exchange, per unit volume of the condition (0.04 m3).
TEST_F(SourceFormulas, RemoteWaterAirChangeAndPhaseChange) {
	e = inner;
	T = m.s.m_T[e];
	const double theta = m.s.m_thetaL[e];
	const double thetaEff = m.element(3, 0).material->m_paraStorage[MM::Material::MP_THETA_EFF].value;
	ASSERT_GT(thetaEff, theta);
	auto moisture = [&](const ZorFieldCond& fc, double& enthalpy) {
		m.s.m_moistureSources[e][1] = 0;
		m.s.m_energySources[e][2] = 0;
		m.s.calculateSourcesM(e, fc);
		enthalpy = m.s.m_energySources[e][2];
		return m.s.m_moistureSources[e][1];
	};
	auto para = [](ZorFieldCond& fc, ZorFieldCond::para_t p, const char* name, double value) {
		fc.m_para[p] = ARX::Parameter(name, value, "-");
	};

	// water moves from the sink group, 60 % saturated by its weight, into the
	// saturation deficit of the source group, both above their limits: one
	// flow for the pair, which each group spreads by its elements' weights
	// and which carries the enthalpy of the sink group it leaves
	ZorFieldCond source = make(ZorFieldCond::REMWATSOUR, {});
	ZorFieldCond sink = make(ZorFieldCond::REMWATSINK, {});
	source.m_remoteCond = &sink;
	sink.m_remoteCond = &source;
	para(source, ZorFieldCond::WATTRANSFCOEFF, "WATTRANSFCOEFF", 2e-3);
	para(source, ZorFieldCond::WATTRANS_EXPONENT, "WATTRANS_EXPONENT", 2);
	para(source, ZorFieldCond::LIM_SATDEGREE, "LIM_SATDEGREE", 0.1);
	para(sink, ZorFieldCond::WATTRANSFCOEFF, "WATTRANSFCOEFF", 3e-3);
	para(sink, ZorFieldCond::WATTRANS_EXPONENT, "WATTRANS_EXPONENT", 1);
	para(sink, ZorFieldCond::LIM_SATDEGREE, "LIM_SATDEGREE", 0.05);
	sink.m_waterWeight = 0.6;
	source.m_waterWeight = 0.3;
	// the giving group spreads its loss by its water: here one element
	sink.m_waterContent = 0.6 * thetaEff * 0.04;
	source.m_waterContent = theta * 0.04;
	sink.m_meanTemperature = 285;
	source.m_meanTemperature = 295;
	double enthalpy = 0;
	const double deficit = (thetaEff - theta) / thetaEff;
	const double flow = 2e-3 * (0.3 - 0.1) * (0.6 - 0.05);
	const double gained = moisture(source, enthalpy);
	EXPECT_NEAR(gained, flow * deficit * deficit / (0.3 * 0.04), 1e-15);
	EXPECT_NEAR(enthalpy, 4180 * 285 * gained, 1e-9);
	const double lost = moisture(sink, enthalpy);
	EXPECT_NEAR(lost, -flow * (theta / thetaEff) / (0.6 * 0.04), 1e-15);
	EXPECT_NEAR(enthalpy, 4180 * 285 * lost, 1e-9);
	// a saturated source group (no weight) below its limit gives water back,
	// spread by volume, at its own temperature
	source.m_waterWeight = 0;
	const double back = -2e-3 * 0.1 * (0.6 - 0.05);
	EXPECT_NEAR(moisture(source, enthalpy), back / 0.04, 1e-15);
	EXPECT_NEAR(enthalpy, 4180 * 295 * back / 0.04, 1e-9);

	// outdoor air at 0 C and 80 % replaces the pore air with its vapour
	const double n = 0.5 / 3600;
	ZorFieldCond change = make(ZorFieldCond::AIRCHANGE,
	                           {{CC::CC_TEMPER, 273.15}, {CC::CC_RELHUM, 0.8}, {CC::CC_AIRCHANGERATE, n}});
	const double rhoOut = 0.8 * 611.0 / (461.89 * 273.15); // saturation pressure at 0 C about 611 Pa
	const double rhoIn = m.s.m_pv[e] / (461.89 * T);
	EXPECT_NEAR(moisture(change, enthalpy), n * (rhoOut - rhoIn), 1e-3 * n * std::fabs(rhoOut - rhoIn));
	EXPECT_NEAR(enthalpy, n * ((2050 * 273.15 + 3080000) * rhoOut - (2050 * T + 3080000) * rhoIn),
	            2e-3 * n * 2.6e6 * std::fabs(rhoOut - rhoIn));

	// a phase-change store melting between 293 K and 297 K takes up heat from
	// its warmer partner group while not yet molten, and only then
	ZorFieldCond store("store", ZorFieldCond::PCMENESOUR);
	ZorFieldCond partner("partner", ZorFieldCond::PCMENESINK);
	store.m_totalVolume = partner.m_totalVolume = 0.04;
	store.m_remoteCond = &partner;
	partner.m_remoteCond = &store;
	para(store, ZorFieldCond::PCM_MELT_TEMP, "PCM_MELT_TEMP", 295);
	para(store, ZorFieldCond::PCM_DEL_TEMP, "PCM_DEL_TEMP", 4);
	para(store, ZorFieldCond::ENETRANSFCOEFF, "ENETRANSFCOEFF", 10);
	// one decision from the two group means; the partner gives up what the
	// store takes
	struct PcmCase {
		double store, partner, flow;
		double range = 4;
	};
	const PcmCase pcmCases[] = {
	    {295, 300, 10 * 5},                // warmer partner, store melting
	    {295, 290, -10 * 5},               // colder partner: the store gives heat back
	    {297.5, 300, 0},                   // molten: takes up no more
	    {292, 290, 0},                     // solid: gives no more
	    {280, 299, 10 * 19},               // a solid store heated by a partner inside the range
	    {296.95, 300, 10 * 3.05},          // 0.05 K below the upper end: still the full flow
	    {295.005, 300, 10 * 4.995, 0.02},  // inside a narrow melting range: the full flow
	    {294.995, 290, -10 * 4.995, 0.02}, // and back out of it
	};
	for (const PcmCase& k : pcmCases) {
		SCOPED_TRACE(k.store);
		store.m_para[ZorFieldCond::PCM_DEL_TEMP].value = k.range;
		store.m_meanTemperature = k.store;
		partner.m_meanTemperature = k.partner;
		EXPECT_NEAR(heat(store), k.flow / 0.04, 1e-9);
		EXPECT_NEAR(heat(partner), -k.flow / 0.04, 1e-9);
	}
}

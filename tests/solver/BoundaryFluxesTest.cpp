/*
 * Drives the boundary flux member functions of ZorivanCvodeSolver on a single brick element from
 * GridModel. Each test fills a ZorBoundaryCond and a Climate through the flux_test helpers, calls
 * one operation through a member-function pointer on one side, and reads single components of
 * m_heatFluxes, m_moistureFluxes, m_vocFluxes and m_rainFluxes. OneElement::apply zeroes that
 * side's rows first, so every check sees only the latest call. Expected values are hand-computed
 * from the element state set in the OneElement constructor: 283.15 K, -2e6 Pa capillary pressure,
 * 2e-6 VOC concentration, a 0.5 m2 vertical face and a 0.2 m2 horizontal face.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/physics.h"
#include "model/conditions/SolarGeometry.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/conditions/ZorWallData.h"
#include "solver/FluxUtils.h"
#include "solver/RoomRecord.h"
#include "tests/solver/FluxTestModel.h"
#include "tests/solver/SolverTestModel.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using flux_test::boundaryCondition;
using flux_test::Climate;
using flux_test::GridModel;
using flux_test::setPara;
using testing_support::CaptureMessages;
using testing_support::thrown;
using ZORIVAN::ZorBoundaryCond;
using ZORIVAN::ZorClimateCond;
using ZORIVAN::ZorElement;
using ZORIVAN::ZorSide;
using ZORIVAN::ZorWallData;
using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;
using BC = ZORIVAN::ZorBoundaryCond;
using CC = ZORIVAN::ZorClimateCond;

namespace {

const double PI = ARX::PI;
/// Heat, moisture, air and pollutant: every boundary operation does its full work.
const int ID_HMAP = 23;

/// Boundary sides of the one-element model: left, right, top, bottom.
enum { LEFT, RIGHT, TOP, BOTTOM };

// Every boundary operation shares this signature, so the tables below can store any of them and
// apply can call any of them.
typedef void (ZorivanCvodeSolver::*BoundaryOp)(const ZorBoundaryCond&, const ZorSide&, const ZorElement&);

/// One element of solid brick, 0.2 m wide and 0.5 m high, with a boundary
/// side on each face and a plausible moist state.
class OneElement {
public:
	// Faces are 0.5 m (left/right) and 0.2 m (top/bottom), which is where the area factors 0.5 and
	// 0.2 in the expected fluxes come from.
	explicit OneElement(const MM::Material* material, int id = ID_HMAP) : m({0.2}, {0.5}, id, material) {
		ZorivanCvodeSolver& s = m.s;
		s.m_T[0] = 283.15;
		s.m_pc[0] = -2e6;
		s.m_thetaL[0] = material->m_moistureStorage.Thetal_pl(-2e6, 283.15);
		// Relative humidity follows from the capillary pressure through the Kelvin relation, so
		// m_RH, m_pv and m_thetaL all describe one consistent moisture state.
		s.m_RH[0] = std::exp(-2e6 / (ARX::RHO_W * ARX::R_VAPOR * 283.15));
		s.m_pv[0] = ARX::f_psat(283.15) * s.m_RH[0];
		s.m_kirchhoffPotential[0] = material->m_moistureTransport[0].Psi_Thetal(s.m_thetaL[0]);
		s.m_vocConcentration[0] = 2e-6;
		// Start time of 1e6 s lies past any START_TIME used below, so time-gated conditions are
		// active unless a test moves m_t.
		s.m_t = 1e6;
		s.m_init.m_useKirchhoff = false;
	}
	const ZorSide& side(int which) const { return m.s.m_sides[sideIndex(which)]; }
	const ZorElement& element() const { return m.s.m_elements[0]; }

	/// Applies op on one side after zeroing all its components.
	void apply(BoundaryOp op, const ZorBoundaryCond& bc, int which) {
		// Zeroing first makes a component that an operation leaves untouched read as 0 rather than
		// a leftover from an earlier call.
		zero(which);
		(m.s.*op)(bc, side(which), element());
	}
	void zero(int which) {
		const unsigned int n = sideIndex(which);
		// Rain fluxes are zeroed too, so the rain checks compare only this call's output.
		for (auto* v : {&m.s.m_heatFluxes, &m.s.m_moistureFluxes, &m.s.m_vocFluxes, &m.s.m_rainFluxes})
			std::fill((*v)[n].begin(), (*v)[n].end(), 0.0);
	}
	double heat(int which, int k) const { return m.s.m_heatFluxes[sideIndex(which)][k]; }
	double moisture(int which, int k) const { return m.s.m_moistureFluxes[sideIndex(which)][k]; }
	double voc(int which, int k) const { return m.s.m_vocFluxes[sideIndex(which)][k]; }
	double rain(int which, int k) const { return m.s.m_rainFluxes[sideIndex(which)][k]; }

	GridModel m;

private:
	// Identity mapping: the enum order LEFT, RIGHT, TOP, BOTTOM already matches the grid's side
	// numbering.
	static unsigned int sideIndex(int which) {
		// the grid model numbers the vertical sides first, then the horizontal ones
		static const unsigned int index[] = {0, 1, 2, 3};
		return index[which];
	}
};

class BoundaryFluxes : public ::testing::Test {
protected:
	/// A vertical south wall at latitude 48 deg.
	static ZorWallData southWall(double inclination = PI / 2) {
		ZorWallData w;
		w.name = "south";
		w.para[ZorWallData::ORIENTATION].set("ORIENTATION", PI);
		w.para[ZorWallData::INCLINATION].set("INCLINATION", inclination);
		w.para[ZorWallData::LATITUDE].set("LATITUDE", 48 * PI / 180);
		return w;
	}
	const MM::Material* brick = &solver_test::material(solver_test::BRICK);
	/// Water-tight.
	const MM::Material* wool = &solver_test::material("mineral_wool_1002.m6");
};

// Pairs a boundary operation with a setup that fills the condition, the climate and, where needed,
// the model's time or air fluxes.
struct OpCase {
	const char* name;
	BoundaryOp op;
	std::function<void(ZorBoundaryCond&, Climate&, OneElement&)> setup;
};

} // namespace

// Each boundary operation on the four faces: across the opposite face of the
// element the same exchange flows in the opposite direction of the side
// convention. Rain arriving and running off carries no direction.
TEST_F(BoundaryFluxes, OppositeFacesGiveOppositeFluxes) {
	// Static because the case lambdas capture nothing and can only reach objects with static
	// storage; bc.m_wallData and bc.m_roomInterface keep pointers to these.
	static ZorWallData wall = southWall();
	static ZORIVAN_SOLVER_LIB::RoomRecord room;
	room.temperature = 295.15;
	room.relHum = 0.45;
	room.vocConcentration = 5e-6;
	room.alpha = 7.7;
	room.beta = 2e-8;
	room.betaVOC = 1e-3;

	// Each case sets the parameters and climate values its kind needs, so every operation produces
	// some non-zero flux that can be compared across opposite faces.
	const std::vector<OpCase> cases = {
	    {"HEATCOND SURFVAL", &ZorivanCvodeSolver::boundaryFluxHeatConduction,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::HEATCOND, BC::SURFVAL);
		     c.set(bc, CC::CC_TEMPER, 290.15);
	     }},
	    {"HEATCOND IMPFLUX", &ZorivanCvodeSolver::boundaryFluxHeatConduction,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::HEATCOND, BC::IMPFLUX);
		     c.set(bc, CC::CC_HEATFLUXDENS, 35);
	     }},
	    {"HEATCOND EXCHANGE", &ZorivanCvodeSolver::boundaryFluxHeatConduction,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::HEATCOND, BC::EXCHANGE);
		     setPara(bc, BC::EXCOEFF, 8);
		     c.set(bc, CC::CC_TEMPER, 270.15);
	     }},
	    {"HEATCOND EXCHANGE_VEL", &ZorivanCvodeSolver::boundaryFluxHeatConduction,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::HEATCOND, BC::EXCHANGE_VEL);
		     setPara(bc, BC::EXCOEFF, 4);
		     setPara(bc, BC::EXCH_SLOPE, 4);
		     setPara(bc, BC::EXCH_EXP, 0.8);
		     c.set(bc, CC::CC_TEMPER, 270.15);
		     c.set(bc, CC::CC_WINDVEL, 3);
	     }},
	    {"HEATCOND HEATPIPE", &ZorivanCvodeSolver::boundaryFluxHeatConduction,
	     [](BC& bc, Climate&, OneElement&) {
		     bc = boundaryCondition(BC::HEATCOND, BC::HEATPIPE);
		     setPara(bc, BC::HP_TRANSFER, 50);
		     setPara(bc, BC::HP_LENGTH, 2);
		     // Only angle slot 0 is filled, so the pipe's share falls entirely on this element.
		     bc.m_hpAngleRatio[0] = 0.25;
		     bc.m_hpShareSum = 1; // one of four equal sides around the pipe
		     bc.m_hpSideMeanTemp = 300;
		     bc.m_hpHeatFlow = 12;
	     }},
	    {"SHWRAD SUNRADM", &ZorivanCvodeSolver::boundaryFluxShWRad,
	     [](BC& bc, Climate& c, OneElement& m) {
		     bc = boundaryCondition(BC::SHWRAD, BC::SUNRADM);
		     setPara(bc, BC::SURABSOR, 0.6);
		     setPara(bc, BC::GRDREFLE, 0.2);
		     c.set(bc, CC::CC_DIRRAD, 300);
		     c.set(bc, CC::CC_DIFRAD, 100);
		     bc.m_wallData = &wall;
		     // Day 180 at 12:00 puts the sun in front of the south wall, so direct radiation
		     // contributes.
		     m.m.s.m_t = 180 * 86400 + 12 * 3600; // a summer noon
	     }},
	    {"SHWRAD IMPFLUX", &ZorivanCvodeSolver::boundaryFluxShWRad,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::SHWRAD, BC::IMPFLUX);
		     setPara(bc, BC::SURABSOR, 0.6);
		     c.set(bc, CC::CC_SHWRAD, 400);
	     }},
	    {"SHWRAD SOLARCOLL", &ZorivanCvodeSolver::boundaryFluxShWRad,
	     [](BC& bc, Climate& c, OneElement& m) {
		     bc = boundaryCondition(BC::SHWRAD, BC::SOLARCOLL);
		     setPara(bc, BC::SOLAR_ETA0, 0.8);
		     setPara(bc, BC::SOLAR_K0, 3.5);
		     setPara(bc, BC::SOLAR_K1, 0.015);
		     c.set(bc, CC::CC_TEMPER, 278.15);
		     c.set(bc, CC::CC_DIRRAD, 300);
		     c.set(bc, CC::CC_DIFRAD, 100);
		     bc.m_wallData = &wall;
		     m.m.s.m_t = 180 * 86400 + 12 * 3600;
	     }},
	    {"LOWRAD IMPFLUX", &ZorivanCvodeSolver::boundaryFluxLoWRad,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::LOWRAD, BC::IMPFLUX);
		     setPara(bc, BC::SUREMISS, 0.9);
		     c.set(bc, CC::CC_LOWRAD, -80);
	     }},
	    {"LOWRAD LRADCOMP", &ZorivanCvodeSolver::boundaryFluxLoWRad,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::LOWRAD, BC::LRADCOMP);
		     setPara(bc, BC::SUREMISS, 0.9);
		     setPara(bc, BC::GRDEMISS, 0.95);
		     bc.m_flags.set(BC::INCLUDE_GROUND);
		     c.set(bc, CC::CC_SKYEMISS, 280);
		     c.set(bc, CC::CC_GRNDEMISS, 340);
		     bc.m_wallData = &wall;
	     }},
	    {"LOWRAD BOLTZMAN", &ZorivanCvodeSolver::boundaryFluxLoWRad,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::LOWRAD, BC::BOLTZMAN);
		     setPara(bc, BC::SUREMISS, 0.9);
		     setPara(bc, BC::GRDEMISS, 0.95);
		     bc.m_flags.set(BC::INCLUDE_GROUND);
		     bc.m_flags.set(BC::INCLUDE_RH_CLOUD);
		     c.set(bc, CC::CC_TEMPER, 275.15);
		     c.set(bc, CC::CC_RELHUM, 0.85);
		     c.set(bc, CC::CC_CLOUDCOV, 0.5);
		     c.set(bc, CC::CC_SKYTEMP, 255.15);
		     c.set(bc, CC::CC_GRNDTEMP, 277.15);
		     bc.m_wallData = &wall;
	     }},
	    {"VAPDIFF EXCHANGE", &ZorivanCvodeSolver::boundaryFluxVapourDiffusion,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::VAPDIFF, BC::EXCHANGE);
		     setPara(bc, BC::EXCOEFF, 3e-8);
		     setPara(bc, BC::SD_VALUE, 0.1);
		     c.set(bc, CC::CC_TEMPER, 295.15);
		     c.set(bc, CC::CC_RELHUM, 0.8);
	     }},
	    {"VAPDIFF EXCHANGE_VEL", &ZorivanCvodeSolver::boundaryFluxVapourDiffusion,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::VAPDIFF, BC::EXCHANGE_VEL);
		     setPara(bc, BC::EXCOEFF, 3e-8);
		     setPara(bc, BC::EXCH_SLOPE, 1e-8);
		     setPara(bc, BC::EXCH_EXP, 0.7);
		     c.set(bc, CC::CC_TEMPER, 270.15);
		     c.set(bc, CC::CC_VAPPRESS, 300);
		     c.set(bc, CC::CC_WINDVEL, 4);
	     }},
	    {"RAIN IMPFLUX", &ZorivanCvodeSolver::boundaryFluxRain,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::RAIN, BC::IMPFLUX);
		     setPara(bc, BC::EXPCOEFF, 1);
		     setPara(bc, BC::MINRTEMP, 272.15);
		     c.set(bc, CC::CC_TEMPER, 281.15);
		     c.set(bc, CC::CC_RELHUM, 0.9);
		     c.set(bc, CC::CC_NORRAIN, 1e-3);
	     }},
	    {"RAIN STDRAIN", &ZorivanCvodeSolver::boundaryFluxRain,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::RAIN, BC::STDRAIN);
		     setPara(bc, BC::EXPCOEFF, 0.7);
		     c.set(bc, CC::CC_TEMPER, 281.15);
		     c.set(bc, CC::CC_RELHUM, 0.9);
		     c.set(bc, CC::CC_HORRAIN, 1e-3);
		     c.set(bc, CC::CC_WINDVEL, 6);
		     c.set(bc, CC::CC_WINDDIR, 200 * PI / 180);
		     bc.m_wallData = &wall;
	     }},
	    {"WATCONTC IMPFLUX", &ZorivanCvodeSolver::boundaryFluxWaterContact,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::WATCONTC, BC::IMPFLUX);
		     c.set(bc, CC::CC_TEMPER, 285.15);
		     c.set(bc, CC::CC_WATFLUXDENS, 2e-5);
	     }},
	    {"WATCONTC SURFVAL", &ZorivanCvodeSolver::boundaryFluxWaterContact,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::WATCONTC, BC::SURFVAL);
		     c.set(bc, CC::CC_TEMPER, 285.15);
		     c.set(bc, CC::CC_PREHEAD, 0.2);
	     }},
	    {"WATCONTC HYDROSTATIC", &ZorivanCvodeSolver::boundaryFluxWaterContact,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::WATCONTC, BC::HYDROSTATIC);
		     c.set(bc, CC::CC_TEMPER, 285.15);
		     c.set(bc, CC::CC_PREHEAD, 1);
	     }},
	    {"AIRPRESS", &ZorivanCvodeSolver::boundaryFluxAirInfiltration,
	     [](BC& bc, Climate& c, OneElement& m) {
		     bc = boundaryCondition(BC::AIRPRESS, BC::DEFAULT);
		     c.set(bc, CC::CC_GASPRESS, 101300);
		     c.set(bc, CC::CC_TEMPER, 268.15);
		     c.set(bc, CC::CC_RELHUM, 0.9);
		     // With this side convention, positive on the first face of each pair and negative on
		     // the second means air enters through all four faces.
		     c.set(bc, CC::CC_VOCDENSG, 1e-7);
		     // air entering through every face
		     m.m.s.m_sideAirFlux = {1e-4, -1e-4, 1e-4, -1e-4};
	     }},
	    {"VOCDIFF EXCHANGE", &ZorivanCvodeSolver::boundaryFluxVOCDiffusion,
	     [](BC& bc, Climate& c, OneElement&) {
		     bc = boundaryCondition(BC::VOCDIFF, BC::EXCHANGE);
		     setPara(bc, BC::EXCOEFF, 2e-3);
		     c.set(bc, CC::CC_VOCDENSG, 1e-7);
	     }},
	    {"ROOM", &ZorivanCvodeSolver::boundaryFluxRoomInterface,
	     [](BC& bc, Climate&, OneElement&) {
		     bc = boundaryCondition(BC::ROOM, BC::DEFAULT);
		     bc.m_roomInterface = &room;
	     }},
	};

	// Holds solver messages for the whole loop; the cases do not inspect them.
	CaptureMessages capture;
	for (const OpCase& c : cases) {
		SCOPED_TRACE(c.name);
		OneElement model(brick);
		Climate climate;
		ZorBoundaryCond bc;
		c.setup(bc, climate, model);
		const ZorivanCvodeSolver& s = model.m.s;
		// Left/right tests the vertical faces and top/bottom the horizontal ones, so both side
		// orientations are covered.
		for (const auto& pair : {std::make_pair(LEFT, RIGHT), std::make_pair(TOP, BOTTOM)}) {
			model.apply(c.op, bc, pair.first);
			model.apply(c.op, bc, pair.second);
			const unsigned int a = model.side(pair.first).number;
			const unsigned int b = model.side(pair.second).number;
			// Guards against a vacuous pass where every component is zero and the sign check
			// trivially holds.
			bool someFlow = false;
			for (const auto* v : {&s.m_heatFluxes, &s.m_moistureFluxes, &s.m_vocFluxes})
				for (unsigned int k = 0; k < (*v)[a].size(); ++k) {
					// The second face of a pair reports the same exchange with the sign flipped,
					// component by component.
					EXPECT_DOUBLE_EQ((*v)[b][k], -(*v)[a][k]) << "component " << k;
					someFlow = someFlow || (*v)[a][k] != 0;
				}
			EXPECT_TRUE(someFlow);
			// Rain is compared without a sign flip: arriving and run-off amounts carry no
			// direction.
			for (unsigned int k = 0; k < s.m_rainFluxes[a].size(); ++k)
				EXPECT_DOUBLE_EQ(s.m_rainFluxes[b][k], s.m_rainFluxes[a][k]) << "rain component " << k;
		}
	}
}

TEST_F(BoundaryFluxes, SurfaceValueHoldsTheSurfaceAtTheAirTemperature) {
	OneElement model(brick);
	Climate climate;
	ZorBoundaryCond bc = boundaryCondition(BC::HEATCOND, BC::SURFVAL);
	climate.set(bc, CC::CC_TEMPER, 283.15 + 1);
	// Surface 1 K warmer than the element gives 10000 W/m2, so SURFVAL acts as an exchange with a
	// 10000 W/m2K coefficient; on the 0.5 m2 left face that is 5000 W.
	model.apply(&ZorivanCvodeSolver::boundaryFluxHeatConduction, bc, LEFT);
	// 10000 W/m2 into the element through a 0.5 m2 face, rightwards
	EXPECT_NEAR(model.heat(LEFT, 1), 10000 * 0.5, 1e-8);
	model.apply(&ZorivanCvodeSolver::boundaryFluxHeatConduction, bc, BOTTOM);
	// into the element through its bottom face: upward, against the side direction
	EXPECT_NEAR(model.heat(BOTTOM, 1), -10000 * 0.2, 1e-8);
}

TEST_F(BoundaryFluxes, WindDependentExchangeWithoutSlopeEqualsPlainExchange) {
	OneElement model(brick);
	Climate climate;
	ZorBoundaryCond exchange = boundaryCondition(BC::HEATCOND, BC::EXCHANGE);
	// The EXCHANGE_VEL copy below keeps this coefficient as its still-air part.
	setPara(exchange, BC::EXCOEFF, 7.5);
	climate.set(exchange, CC::CC_TEMPER, 263.15);
	ZorBoundaryCond withWind = exchange;
	withWind.m_kind = BC::EXCHANGE_VEL;
	setPara(withWind, BC::EXCH_SLOPE, 0);
	setPara(withWind, BC::EXCH_EXP, 0.8);
	climate.set(withWind, CC::CC_WINDVEL, 5);

	model.apply(&ZorivanCvodeSolver::boundaryFluxHeatConduction, exchange, LEFT);
	const double plain = model.heat(LEFT, 1);
	// (263.15 - 283.15) * 7.5 * 0.5 = -75 W, heat leaving towards the colder air.
	EXPECT_DOUBLE_EQ(plain, (263.15 - 283.15) * 7.5 * 0.5);
	model.apply(&ZorivanCvodeSolver::boundaryFluxHeatConduction, withWind, LEFT);
	EXPECT_DOUBLE_EQ(model.heat(LEFT, 1), plain);

	// linear law: alpha = 7.5 + 2 v
	setPara(withWind, BC::EXCH_SLOPE, 2);
	setPara(withWind, BC::EXCH_EXP, 1);
	model.apply(&ZorivanCvodeSolver::boundaryFluxHeatConduction, withWind, LEFT);
	// alpha = 7.5 + 2 * 5 = 17.5 W/m2K, so the flux is -20 * 17.5 * 0.5 = -175 W.
	EXPECT_DOUBLE_EQ(model.heat(LEFT, 1), (263.15 - 283.15) * (7.5 + 2 * 5) * 0.5);
}

TEST_F(BoundaryFluxes, NegativeWindIsClippedWithAWarning) {
	for (double exponent : {1.0, 0.8}) {
		SCOPED_TRACE(exponent);
		OneElement model(brick);
		Climate climate;
		ZorBoundaryCond bc = boundaryCondition(BC::HEATCOND, BC::EXCHANGE_VEL);
		setPara(bc, BC::EXCOEFF, 4);
		setPara(bc, BC::EXCH_SLOPE, 3);
		setPara(bc, BC::EXCH_EXP, exponent);
		climate.set(bc, CC::CC_TEMPER, 293.15);
		// Checked with exponent 1 and 0.8: after clipping to 0 both give alpha = EXCOEFF = 4, so
		// the flux is 10 * 4 * 0.5 = 20 W.
		climate.set(bc, CC::CC_WINDVEL, -2);
		CaptureMessages capture;
		model.apply(&ZorivanCvodeSolver::boundaryFluxHeatConduction, bc, LEFT);
		EXPECT_DOUBLE_EQ(model.heat(LEFT, 1), (293.15 - 283.15) * 4 * 0.5);
		// Exactly one warning per call, at verbosity 3, tagged with the heat-conduction method
		// that does the clipping.
		const auto warnings = capture.ofType(ARX::MSG_WARNING);
		ASSERT_EQ(warnings.size(), 1u);
		EXPECT_EQ(warnings[0].text, "Wind velocity < 0 m/s. Value is clipped to 0.");
		EXPECT_EQ(warnings[0].location, "[ZorivanCvodeSolver::boundaryFluxHeatConduction]");
		EXPECT_EQ(warnings[0].verbosityLevel, 3);
	}
}

TEST_F(BoundaryFluxes, HorizontalSurfaceReceivesDirectPlusDiffuseRadiation) {
	OneElement model(brick);
	Climate climate;
	ZorWallData roof = southWall(0);
	ZorBoundaryCond bc = boundaryCondition(BC::SHWRAD, BC::SUNRADM);
	setPara(bc, BC::SURABSOR, 0.7);
	setPara(bc, BC::GRDREFLE, 0.3); // no ground in view of a horizontal surface
	climate.set(bc, CC::CC_DIRRAD, 412.5);
	climate.set(bc, CC::CC_DIFRAD, 96.25);
	bc.m_wallData = &roof;
	for (double t : {0.0, 100 * 86400.0 + 9 * 3600}) { // midnight and a spring morning
		SCOPED_TRACE(t);
		model.m.s.m_t = t;
		// For a horizontal surface the direct value is used as given at any hour, and with no
		// ground in view the global radiation is 412.5 + 96.25 = 508.75 W/m2.
		EXPECT_EQ(model.m.s.calculateGlobalRad(bc), 412.5 + 96.25);
		model.apply(&ZorivanCvodeSolver::boundaryFluxShWRad, bc, TOP);
		// Absorbed short wave on the 0.2 m2 top face: 0.7 * 508.75 * 0.2 = 71.225 W.
		EXPECT_DOUBLE_EQ(model.heat(TOP, 2), 0.7 * (412.5 + 96.25) * 0.2);
	}
}

TEST_F(BoundaryFluxes, VerticalWallInTheDarkSeesHalfTheSkyAndHalfTheGround) {
	// no direct sun at midnight: diffuse light from the sky hemisphere half
	// and ground reflection of the global radiation from the other half
	OneElement model(brick);
	Climate climate;
	ZorWallData wall = southWall();
	ZorBoundaryCond bc = boundaryCondition(BC::SHWRAD, BC::SUNRADM);
	setPara(bc, BC::GRDREFLE, 0.2);
	climate.set(bc, CC::CC_DIRRAD, 50);
	climate.set(bc, CC::CC_DIFRAD, 100);
	bc.m_wallData = &wall;
	model.m.s.m_t = 40 * 86400;
	// Half of the diffuse sky plus half of the ground-reflected global: 0.2 * 150 * 0.5 + 100 *
	// 0.5 = 15 + 50 = 65 W/m2.
	EXPECT_NEAR(model.m.s.calculateGlobalRad(bc), 0.2 * 150 * 0.5 + 100 * 0.5, 1e-9);
	// with the site on its zone meridian only the equation of time (at most
	// about 16 min) shifts the clock; midnight stays dark
	wall.para[ZorWallData::LONGITUDE].set("LONGITUDE", 15 * PI / 180);
	wall.para[ZorWallData::TIMEZONE].set("TIMEZONE", 3600);
	EXPECT_NEAR(model.m.s.calculateGlobalRad(bc), 0.2 * 150 * 0.5 + 100 * 0.5, 1e-9);
	// a south wall at noon gets direct sun on top of it
	model.m.s.m_t = 40 * 86400 + 12 * 3600;
	// Requiring at least 10 W/m2 above the dark value shows the direct component is really added
	// at noon.
	EXPECT_GT(model.m.s.calculateGlobalRad(bc), 0.2 * 150 * 0.5 + 100 * 0.5 + 10);
}

TEST_F(BoundaryFluxes, LongWaveExchangeWithSkyAndGround) {
	OneElement model(brick);
	Climate climate;
	ZorWallData wall = southWall();
	ZorBoundaryCond bc = boundaryCondition(BC::LOWRAD, BC::BOLTZMAN);
	setPara(bc, BC::SUREMISS, 0.9);
	setPara(bc, BC::GRDEMISS, 0.95);
	climate.set(bc, CC::CC_SKYTEMP, 253.15);
	climate.set(bc, CC::CC_GRNDTEMP, 278.15);
	bc.m_wallData = &wall;
	const double sigma = 5.67e-8;
	// The surface temperature is the element's 283.15 K.
	const double Ts4 = std::pow(283.15, 4);
	// sky emissivity 1 without the humidity and cloud correction; a vertical
	// wall sees half sky and half ground
	model.apply(&ZorivanCvodeSolver::boundaryFluxLoWRad, bc, LEFT);
	// Only the sky term: surface emissivity 0.9, sky view factor 0.5 and face area 0.5; the result
	// is negative because the sky is colder.
	EXPECT_NEAR(model.heat(LEFT, 3), (std::pow(253.15, 4) - Ts4) * 0.9 * 0.5 * sigma * 0.5, 1e-9);
	bc.m_flags.set(BC::INCLUDE_GROUND);
	model.apply(&ZorivanCvodeSolver::boundaryFluxLoWRad, bc, LEFT);
	// 1 / (1/0.9 + 1/0.95 - 1) is about 0.859, the combined emissivity used for the ground term.
	const double eps12 = 1 / (1 / 0.9 + 1 / 0.95 - 1); // two parallel grey planes
	EXPECT_NEAR(model.heat(LEFT, 3),
	            ((std::pow(253.15, 4) - Ts4) * 0.9 * 0.5 + (std::pow(278.15, 4) - Ts4) * 0.5 * eps12) *
	                sigma * 0.5,
	            1e-9);
	// without a ground emissivity the ground exchange drops out
	setPara(bc, BC::GRDEMISS, 0);
	model.apply(&ZorivanCvodeSolver::boundaryFluxLoWRad, bc, LEFT);
	EXPECT_NEAR(model.heat(LEFT, 3), (std::pow(253.15, 4) - Ts4) * 0.9 * 0.5 * sigma * 0.5, 1e-9);
}

TEST_F(BoundaryFluxes, AbsentSurfacePropertiesWriteZeroWithoutClimate) {
	OneElement model(brick);
	ZorBoundaryCond shortWave = boundaryCondition(BC::SHWRAD, BC::SUNRADM);
	setPara(shortWave, BC::SURABSOR, 0);
	ZorBoundaryCond shortWaveImposed = boundaryCondition(BC::SHWRAD, BC::IMPFLUX);
	setPara(shortWaveImposed, BC::SURABSOR, 0);
	ZorBoundaryCond longWave = boundaryCondition(BC::LOWRAD, BC::BOLTZMAN);
	setPara(longWave, BC::SUREMISS, 0);
	struct Row {
		const char* name;
		BoundaryOp op;
		const ZorBoundaryCond* bc;
		int component;
	};
	for (const Row& r : {Row{"SHWRAD SUNRADM", &ZorivanCvodeSolver::boundaryFluxShWRad, &shortWave, 2},
	                     Row{"SHWRAD IMPFLUX", &ZorivanCvodeSolver::boundaryFluxShWRad, &shortWaveImposed, 2},
	                     Row{"LOWRAD BOLTZMAN", &ZorivanCvodeSolver::boundaryFluxLoWRad, &longWave, 3}}) {
		SCOPED_TRACE(r.name);
		// Row 0 of m_heatFluxes is the LEFT side's row; the value is planted after apply's zeroing
		// would have happened, so it calls the operation directly.
		model.m.s.m_heatFluxes[0][r.component] = 123; // a stale value is overwritten
		// Called directly rather than through apply so the planted stale value survives; no
		// climate is set, so the zero case must not read any.
		EXPECT_NO_THROW((model.m.s.*r.op)(*r.bc, model.side(LEFT), model.element()));
		EXPECT_EQ(model.heat(LEFT, r.component), 0);
	}
}

TEST_F(BoundaryFluxes, MissingClimateNamesTheFirstQuantityInOrder) {
	OneElement model(brick);
	ZorWallData wall = southWall();
	struct Row {
		const char* name;
		std::vector<CC::condition_t> given;
		const char* expectedQuantity;
	};
	// Direct radiation is looked up before diffuse, so it is reported whenever it is missing, even
	// if diffuse is missing too.
	const std::vector<Row> rows = {
	    {"DIFRAD missing", {CC::CC_DIRRAD}, "Diffuse sun radiation (short wave component)"},
	    {"both missing", {}, "Direct sun radiation (short wave component)"},
	    {"DIRRAD missing", {CC::CC_DIFRAD}, "Direct sun radiation (short wave component)"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.name);
		Climate climate;
		ZorBoundaryCond bc = boundaryCondition(BC::SHWRAD, BC::SUNRADM);
		bc.m_name = "South sun";
		setPara(bc, BC::SURABSOR, 0.6);
		bc.m_wallData = &wall;
		for (CC::condition_t q : r.given)
			climate.set(bc, q, 100);
		const ARX::Exception ex =
		    thrown([&] { model.apply(&ZorivanCvodeSolver::boundaryFluxShWRad, bc, LEFT); });
		EXPECT_EQ(std::string(ex.what()),
		          std::string("Error in boundary condition 'South sun' with type 'Short wave "
		                      "radiation'.\nClimate condition of type '") +
		              r.expectedQuantity + "' needs to be specified!");
		EXPECT_EQ(ex.location(), "[ZorivanCvodeSolver::calculateGlobalRad]");
	}
}

TEST_F(BoundaryFluxes, MissingWallDataIsReported) {
	OneElement model(brick);
	Climate climate;
	ZorBoundaryCond bc = boundaryCondition(BC::LOWRAD, BC::LRADCOMP);
	bc.m_name = "Sky";
	setPara(bc, BC::SUREMISS, 0.9);
	climate.set(bc, CC::CC_SKYEMISS, 280);
	const ARX::Exception ex = thrown([&] { model.apply(&ZorivanCvodeSolver::boundaryFluxLoWRad, bc, LEFT); });
	EXPECT_EQ(
	    std::string(ex.what()),
	    "Error in boundary condition 'Sky' with type 'Long wave radiation'.\nWall definition needs to be "
	    "specified!");
	EXPECT_EQ(ex.location(), "[ZorivanCvodeSolver::boundaryFluxLoWRad]");
}

TEST_F(BoundaryFluxes, UnsupportedKindsAreRuntimeErrors) {
	OneElement model(brick);
	struct Row {
		BoundaryOp op;
		BC::condition_t type;
		const char* expected;
	};
	const std::vector<Row> rows = {
	    {&ZorivanCvodeSolver::boundaryFluxHeatConduction, BC::HEATCOND,
	     "[ZorivanCvodeSolver::boundaryFluxHeatConduction]  Invalid kind type of the boundary condition "
	     "'odd'!"},
	    {&ZorivanCvodeSolver::boundaryFluxShWRad, BC::SHWRAD,
	     "[ZorivanCvodeSolver::boundaryFluxShWRad]  Invalid kind type of the boundary condition 'odd'!"},
	    {&ZorivanCvodeSolver::boundaryFluxVOCDiffusion, BC::VOCDIFF,
	     "[ZorivanCvodeSolver::boundaryFluxVOCDiffusion]  Invalid kind type for VOC diffusion boundary "
	     "condition "
	     "'odd'!"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.expected);
		// STDRAIN is a rain kind and is not valid for these condition types, so each call must
		// throw.
		ZorBoundaryCond bc = boundaryCondition(r.type, BC::STDRAIN);
		bc.m_name = "odd";
		try {
			model.apply(r.op, bc, LEFT);
			ADD_FAILURE() << "no exception";
		}
		catch (std::runtime_error& ex) {
			EXPECT_EQ(std::string(ex.what()), r.expected);
		}
	}
	// a heat pipe that does not surround the element
	ZorBoundaryCond pipe = boundaryCondition(BC::HEATCOND, BC::HEATPIPE);
	pipe.m_name = "pipe";
	// An angle share at slot 7 with nothing at slot 0 leaves this element outside the pipe, which
	// must throw.
	pipe.m_hpAngleRatio[7] = 0.5;
	EXPECT_THROW(model.apply(&ZorivanCvodeSolver::boundaryFluxHeatConduction, pipe, LEFT),
	             std::runtime_error);
}

// --- moisture -----------------------------------------------------------------

TEST_F(BoundaryFluxes, CoatingWithHugeExchangeCoefficientGivesItsOwnPermeance) {
	OneElement model(brick);
	Climate climate;
	ZorBoundaryCond bc = boundaryCondition(BC::VAPDIFF, BC::EXCHANGE);
	// An enormous coefficient makes the surface resistance negligible, so only the coating's sd
	// resistance limits the flux.
	setPara(bc, BC::EXCOEFF, 1e30);
	climate.set(bc, CC::CC_TEMPER, 293.15);
	climate.set(bc, CC::CC_VAPPRESS, 1500);
	model.m.s.m_pv[0] = 1000;
	for (double sd : {0.02, 2.0, 50.0}) {
		SCOPED_TRACE(sd);
		setPara(bc, BC::SD_VALUE, sd);
		// With 1500 Pa outside and 1000 Pa inside, sd = 2 m gives beta of about 9.83e-11 and a
		// flux of about 500 * 9.83e-11 * 0.5 = 2.46e-8 kg/s; the tolerance is relative because the
		// flux spans three decades.
		model.apply(&ZorivanCvodeSolver::boundaryFluxVapourDiffusion, bc, LEFT);
		const double beta = 1.9659822516484094e-10 / sd; // still-air permeability over sd
		EXPECT_NEAR(model.moisture(LEFT, 1), 500 * beta * 0.5, 1e-12 * 500 * beta * 0.5);
		// the entering vapour carries the enthalpy of the outside air
		EXPECT_NEAR(model.heat(LEFT, 4), (2050 * 293.15 + 3080000) * model.moisture(LEFT, 1), 1e-9);
	}
}

TEST_F(BoundaryFluxes, VapourExchangeFailures) {
	OneElement model(brick);
	Climate climate;
	ZorBoundaryCond bc = boundaryCondition(BC::VAPDIFF, BC::EXCHANGE);
	bc.m_name = "Inside";
	setPara(bc, BC::EXCOEFF, 2e-8);
	climate.set(bc, CC::CC_TEMPER, 293.15);
	climate.set(bc, CC::CC_VAPPRESS, 1200);
	climate.set(bc, CC::CC_RELHUM, 0.5);
	ARX::Exception ex =
	    thrown([&] { model.apply(&ZorivanCvodeSolver::boundaryFluxVapourDiffusion, bc, LEFT); });
	EXPECT_EQ(std::string(ex.what()),
	          "Vapor pressure and relative humidity simultaneously assigned in boundary condition 'Inside'.");
	EXPECT_EQ(ex.location(), "[ZorivanCvodeSolver::boundaryFluxVapourDiffusion]");

	// Clearing the m_ccPtr entry removes the vapour pressure from the condition, leaving only
	// relative humidity so the coefficient check can be reached.
	bc.m_ccPtr[CC::CC_VAPPRESS] = nullptr;
	setPara(bc, BC::EXCOEFF, -1e-9);
	ex = thrown([&] { model.apply(&ZorivanCvodeSolver::boundaryFluxVapourDiffusion, bc, LEFT); });
	// The message prints the coefficient in default stream format, hence -1e-09.
	EXPECT_EQ(std::string(ex.what()), "Invalid beta value (=-1e-09) for vapor diffusion boundary condition.");

	// With both humidity quantities removed, the error names relative humidity as the missing one.
	bc.m_ccPtr[CC::CC_RELHUM] = nullptr;
	setPara(bc, BC::EXCOEFF, 2e-8);
	ex = thrown([&] { model.apply(&ZorivanCvodeSolver::boundaryFluxVapourDiffusion, bc, LEFT); });
	EXPECT_NE(std::string(ex.what()).find("Climate condition of type 'Relative humidity"), std::string::npos)
	    << ex.what();
}

TEST_F(BoundaryFluxes, RainRunsOffAWaterTightSurface) {
	Climate climate;
	ZorBoundaryCond bc = boundaryCondition(BC::RAIN, BC::IMPFLUX);
	setPara(bc, BC::EXPCOEFF, 0.8);
	climate.set(bc, CC::CC_TEMPER, 281.15);
	climate.set(bc, CC::CC_RELHUM, 0.9);
	climate.set(bc, CC::CC_NORRAIN, 2e-3);
	OneElement model(wool);
	// The rain result below depends on this material flag, so the test stops if the data file
	// lacks it.
	ASSERT_TRUE(wool->m_identification.m_flags & MM::MaterialIdentification::WATER_TIGHT);
	model.apply(&ZorivanCvodeSolver::boundaryFluxRain, bc, RIGHT);
	// 2e-3 kg/m2s times the exposure coefficient 0.8 on the 0.5 m2 right face gives 8e-4 kg/s
	// arriving; none is absorbed, so all of it runs off.
	EXPECT_DOUBLE_EQ(model.rain(RIGHT, 5), 2e-3 * 0.8 * 0.5);
	EXPECT_EQ(model.moisture(RIGHT, 3), 0);
	EXPECT_EQ(model.rain(RIGHT, 6), model.rain(RIGHT, 5));
	// the run-off exchanges heat with the surface: rain temperature from the
	// air temperature and humidity, water at 4180 J/kgK
	const double Train = (281.15 - 163.35) * std::pow(0.9, 0.1247) + 163.35;
	// Rain temperature here is about 279.6 K, below the 283.15 K surface, so run-off water takes
	// heat out of the surface.
	EXPECT_NEAR(model.heat(RIGHT, 9), -4180 * 2e-3 * 0.8 * (Train - 283.15) * 0.5, 1e-9);
	EXPECT_EQ(model.heat(RIGHT, 8), 0);

	// brick takes up rain up to what its liquid transport carries away
	OneElement absorbing(brick);
	absorbing.apply(&ZorivanCvodeSolver::boundaryFluxRain, bc, RIGHT);
	EXPECT_DOUBLE_EQ(absorbing.rain(RIGHT, 5), 2e-3 * 0.8 * 0.5);
	EXPECT_GT(-absorbing.moisture(RIGHT, 3), 0);
	// Absorbed plus run-off equals arriving rain; the absorbed part is negative in the moisture
	// component by the right face's sign convention.
	EXPECT_NEAR(-absorbing.moisture(RIGHT, 3) + absorbing.rain(RIGHT, 6), absorbing.rain(RIGHT, 5), 1e-15);
}

TEST_F(BoundaryFluxes, WindFromBehindTheWallDrivesNoRain) {
	ZorWallData wall = southWall();
	struct Row {
		double windDirDeg;
		bool rain;
	};
	// The south wall faces 180 deg: winds at 180 and 250 deg drive rain onto it, while 0, 90
	// (exactly side-on) and 300 deg do not.
	for (const Row& r : {Row{180, true}, Row{250, true}, Row{0, false}, Row{90, false}, Row{300, false}}) {
		SCOPED_TRACE(r.windDirDeg);
		OneElement model(brick);
		Climate climate;
		ZorBoundaryCond bc = boundaryCondition(BC::RAIN, BC::STDRAIN);
		setPara(bc, BC::EXPCOEFF, 1);
		climate.set(bc, CC::CC_TEMPER, 283.15);
		climate.set(bc, CC::CC_RELHUM, 0.9);
		climate.set(bc, CC::CC_HORRAIN, 5e-4);
		climate.set(bc, CC::CC_WINDVEL, 5);
		climate.set(bc, CC::CC_WINDDIR, r.windDirDeg * PI / 180);
		bc.m_wallData = &wall;
		model.apply(&ZorivanCvodeSolver::boundaryFluxRain, bc, LEFT);
		if (r.rain)
			EXPECT_GT(model.rain(LEFT, 5), 0);
		else
			EXPECT_EQ(model.rain(LEFT, 5), 0);
	}
	// on a roof the rain falls as it is, whatever the wind
	ZorWallData roof = southWall(0.2);
	OneElement model(brick);
	Climate climate;
	ZorBoundaryCond bc = boundaryCondition(BC::RAIN, BC::STDRAIN);
	setPara(bc, BC::EXPCOEFF, 1);
	climate.set(bc, CC::CC_TEMPER, 283.15);
	climate.set(bc, CC::CC_RELHUM, 0.9);
	climate.set(bc, CC::CC_HORRAIN, 5e-4);
	climate.set(bc, CC::CC_WINDVEL, 5);
	climate.set(bc, CC::CC_WINDDIR, 0);
	bc.m_wallData = &roof;
	model.apply(&ZorivanCvodeSolver::boundaryFluxRain, bc, TOP);
	// 5e-4 kg/m2s on the 0.2 m2 top face with exposure 1 gives 1e-4 kg/s, regardless of the wind
	// direction of 0.
	EXPECT_DOUBLE_EQ(model.rain(TOP, 5), 5e-4 * 0.2);
}

TEST_F(BoundaryFluxes, WaterContactStartsSmoothly) {
	OneElement model(brick);
	Climate climate;
	ZorBoundaryCond bc = boundaryCondition(BC::WATCONTC, BC::SURFVAL);
	bc.m_startTime.set("START_TIME", 3600);
	climate.set(bc, CC::CC_TEMPER, 285.15);
	climate.set(bc, CC::CC_PREHEAD, 0.1);
	// 100 s after START_TIME the full contact flux applies.
	model.m.s.m_t = 3600 + 100;
	model.apply(&ZorivanCvodeSolver::boundaryFluxWaterContact, bc, LEFT);
	const double full = model.moisture(LEFT, 3);
	EXPECT_GT(full, 0);
	// Enthalpy carried in is 4180 J/kgK * 285.15 K = 1191927 J/kg times the water flux.
	EXPECT_DOUBLE_EQ(model.heat(LEFT, 8), 4180 * 285.15 * full); // entering at the water's temperature
	model.m.s.m_t = 3600 + 1;
	model.apply(&ZorivanCvodeSolver::boundaryFluxWaterContact, bc, LEFT);
	// 1 s after the start only half of the full flux applies.
	EXPECT_DOUBLE_EQ(model.moisture(LEFT, 3), 0.5 * full);
	// at the start, and on the step that crosses it (its time still before
	// the start while the condition already acts), nothing flows yet
	for (double t : {3600.0, 3600.0 - 1, 3600.0 - 600}) {
		SCOPED_TRACE(t);
		model.m.s.m_t = t;
		// At the start time itself and before it, both moisture and enthalpy fluxes must be
		// exactly zero.
		model.apply(&ZorivanCvodeSolver::boundaryFluxWaterContact, bc, LEFT);
		EXPECT_EQ(model.moisture(LEFT, 3), 0);
		EXPECT_EQ(model.heat(LEFT, 8), 0);
	}
}

TEST_F(BoundaryFluxes, HydrostaticContactAboveTheWaterTableWritesNothing) {
	OneElement model(brick); // element centre 0.25 m above the grid bottom
	Climate climate;
	ZorBoundaryCond bc = boundaryCondition(BC::WATCONTC, BC::HYDROSTATIC);
	climate.set(bc, CC::CC_TEMPER, 285.15);
	climate.set(bc, CC::CC_PREHEAD, 0.2);
	model.apply(&ZorivanCvodeSolver::boundaryFluxWaterContact, bc, LEFT);
	EXPECT_EQ(model.moisture(LEFT, 3), 0);
	// Changing the climate value after apply takes effect on the next call; a 0.3 m head is above
	// the 0.25 m element centre, so water enters.
	climate.set(bc, CC::CC_PREHEAD, 0.3);
	model.apply(&ZorivanCvodeSolver::boundaryFluxWaterContact, bc, LEFT);
	EXPECT_GT(model.moisture(LEFT, 3), 0);
}

TEST_F(BoundaryFluxes, AirTightSurfaceLetsNoAirIn) {
	MM::Material tight = *brick;
	// A copy of brick with only the AIR_TIGHT flag added, so the flag is the only difference from
	// the flowing case.
	tight.m_identification.m_flags |= MM::MaterialIdentification::AIR_TIGHT;
	OneElement model(&tight);
	Climate climate;
	ZorBoundaryCond bc = boundaryCondition(BC::AIRPRESS, BC::DEFAULT);
	climate.set(bc, CC::CC_GASPRESS, 101300);
	// Slot 0 is the left side; any non-zero air flux would produce convective heat and vapour
	// fluxes if the material let air in.
	model.m.s.m_sideAirFlux[0] = 1e-3;
	model.apply(&ZorivanCvodeSolver::boundaryFluxAirInfiltration, bc, LEFT);
	EXPECT_EQ(model.heat(LEFT, 7), 0);
	EXPECT_EQ(model.moisture(LEFT, 2), 0);
}

TEST_F(BoundaryFluxes, AirLeavingCarriesTheElementState) {
	OneElement model(brick);
	Climate climate;
	ZorBoundaryCond bc = boundaryCondition(BC::AIRPRESS, BC::DEFAULT);
	climate.set(bc, CC::CC_GASPRESS, 101300);
	const double F = 2e-4; // out through the right face
	model.m.s.m_sideAirFlux[1] = F;
	model.apply(&ZorivanCvodeSolver::boundaryFluxAirInfiltration, bc, RIGHT);
	const ZorivanCvodeSolver& s = model.m.s;
	// Outgoing air carries the element's own state: 1006 J/kgK * 283.15 K * 2e-4 kg/s is about
	// 57.0 W.
	EXPECT_DOUBLE_EQ(model.heat(RIGHT, 7), 1006 * 283.15 * F);
	// vapour mass per air mass: (pv / Rv) / (p / Ra)
	const double x = s.m_pv[0] / 461.89 / (101325 / 287.1);
	// The test expects the fixed reference pressure 101325 Pa here, not the 101300 Pa climate
	// value.
	EXPECT_NEAR(model.moisture(RIGHT, 2), x * F, 1e-15);
	EXPECT_NEAR(model.heat(RIGHT, 5), x * F * (2050 * 283.15 + 3080000), 1e-9);
	// Air density at 283.15 K is 101325 / (287.1 * 283.15), about 1.246 kg/m3, turning the
	// volumetric 2e-6 into roughly 1.6e-6 per kg of air.
	const double c = 2e-6 / (101325 / (287.1 * 283.15));
	EXPECT_NEAR(model.voc(RIGHT, 2), c * F, 1e-18);
}

TEST_F(BoundaryFluxes, RoomWithoutRecordWritesNothing) {
	OneElement model(brick);
	ZorBoundaryCond bc = boundaryCondition(BC::ROOM, BC::DEFAULT);
	model.apply(&ZorivanCvodeSolver::boundaryFluxRoomInterface, bc, LEFT);
	EXPECT_EQ(model.heat(LEFT, 1), 0);
	EXPECT_EQ(model.moisture(LEFT, 1), 0);
	ZORIVAN_SOLVER_LIB::RoomRecord room;
	room.alpha = 8;
	// Mode 1 makes the room interface write nothing even with a record attached.
	room.mode = 1;
	bc.m_roomInterface = &room;
	model.apply(&ZorivanCvodeSolver::boundaryFluxRoomInterface, bc, LEFT);
	EXPECT_EQ(model.heat(LEFT, 1), 0);
	room.mode = 0;
	model.apply(&ZorivanCvodeSolver::boundaryFluxRoomInterface, bc, LEFT);
	// The expected value uses the record's default temperature of 293.15 K: 10 K * 8 W/m2K * 0.5
	// m2 = 40 W.
	EXPECT_DOUBLE_EQ(model.heat(LEFT, 1), (293.15 - 283.15) * 8 * 0.5);
}

// --- shared helpers -----------------------------------------------------------

TEST_F(BoundaryFluxes, NeighborLooksAcrossTheElement) {
	// Three columns of width 0.1, 0.2, 0.3 and two rows of height 0.4, 0.5; element(column, row)
	// picks one cell.
	GridModel grid({0.1, 0.2, 0.3}, {0.4, 0.5}, 3, brick);
	const ZorElement& middleTop = grid.element(1, 0);
	EXPECT_EQ(ZORIVAN_SOLVER_LIB::neighbor(*middleTop.sideLeft, middleTop), &grid.element(2, 0));
	EXPECT_EQ(ZORIVAN_SOLVER_LIB::neighbor(*middleTop.sideRight, middleTop), &grid.element(0, 0));
	EXPECT_EQ(ZORIVAN_SOLVER_LIB::neighbor(*middleTop.sideTop, middleTop), &grid.element(1, 1));
	// neighbor returns nullptr on an outer side of the grid and when the element passed does not
	// own the side.
	EXPECT_EQ(ZORIVAN_SOLVER_LIB::neighbor(*middleTop.sideBottom, middleTop), nullptr); // nothing above
	const ZorElement& corner = grid.element(0, 1);
	EXPECT_EQ(ZORIVAN_SOLVER_LIB::neighbor(*corner.sideBottom, corner), &grid.element(0, 0));
	EXPECT_EQ(ZORIVAN_SOLVER_LIB::neighbor(*corner.sideLeft, middleTop), nullptr); // not its side
	EXPECT_EQ(ZORIVAN_SOLVER_LIB::extrapolateBCQuantity(*corner.sideLeft, corner, {1, 2, 3, 4, 5, 6}), 4);
}

TEST_F(BoundaryFluxes, FieldConditionFailuresNameTheCondition) {
	ZORIVAN::ZorFieldCond fc;
	fc.m_name = "Heater";
	fc.m_type = ZORIVAN::ZorFieldCond::ENESOURCE;
	// Both helpers throw ARX::Exception with the caller's location string as given.
	ARX::Exception ex = thrown([&] { ZORIVAN_SOLVER_LIB::missing_cc(CC::CC_ENESOURCE, fc, "[Here]"); });
	EXPECT_EQ(std::string(ex.what()),
	          "Error in in field condition 'Heater' with type 'Simple energy source'.\n"
	          "Climate condition of type 'Energy production rate' needs to be specified!");
	EXPECT_EQ(ex.location(), "[Here]");
	fc.m_type = ZORIVAN::ZorFieldCond::REMENESOUR;
	ex = thrown([&] { ZORIVAN_SOLVER_LIB::missing_rfc(fc, "[There]"); });
	EXPECT_EQ(std::string(ex.what()), "Error in field condition 'Heater' with type 'Remote energy source'.\n"
	                                  "Remote field condition needs to be specified!");
	EXPECT_EQ(ex.location(), "[There]");
}


// Direct sun follows solar time: a site 5 deg west of its zone meridian sees
// the sun 20 min later than one on the meridian, and the meridian's solar time
// is the clock time plus the equation of time E(B) = 9.87 sin 2B - 7.53 cos B
// - 1.5 sin B [min], B = (n - 81) 2 pi / 365 (n the day of the year).
TEST_F(BoundaryFluxes, SolarTimeFromLongitudeAndEquationOfTime) {
	OneElement model(brick);
	Climate climate;
	ZorWallData wall = southWall();
	ZorBoundaryCond bc = boundaryCondition(BC::SHWRAD, BC::SUNRADM);
	setPara(bc, BC::GRDREFLE, 0);
	climate.set(bc, CC::CC_DIRRAD, 500);
	climate.set(bc, CC::CC_DIFRAD, 0);
	bc.m_wallData = &wall;
	// Day 81 at 10:00 makes B = (10/24) * 2 PI / 365, about 0.0072 rad, and E about -7.4 min.
	const double tc = 81 * 86400.0 + 10 * 3600; // a spring morning
	const double B = (tc / 86400 - 81) * 2 * PI / 365;
	const double E = 9.87 * std::sin(2 * B) - 7.53 * std::cos(B) - 1.5 * std::sin(B);
	ZorivanCvodeSolver& s = model.m.s;

	wall.para[ZorWallData::LONGITUDE].set("LONGITUDE", 15 * PI / 180);
	wall.para[ZorWallData::TIMEZONE].set("TIMEZONE", 3600);
	s.m_t = tc;
	const double onMeridian = s.calculateGlobalRad(bc);
	// 15 deg east with a one-hour zone puts the site on its zone meridian, so solar time is clock
	// time plus E minutes.
	EXPECT_DOUBLE_EQ(onMeridian, 500 * ZORIVAN::f_DirRadfact(PI / 2, PI, 48 * PI / 180, (tc + 60 * E) / 86400));

	wall.para[ZorWallData::LONGITUDE].set("LONGITUDE", 10 * PI / 180);
	// At 4 min per degree, 5 deg west of the meridian the same sun position comes 20 min (1200 s)
	// later.
	s.m_t = tc + 1200;
	EXPECT_DOUBLE_EQ(s.calculateGlobalRad(bc), onMeridian);

	// without a longitude the climate time is taken as solar time
	wall.para[ZorWallData::LONGITUDE].clear();
	// With no longitude, the model's time is taken directly as solar time, so shifting it by E
	// reproduces the on-meridian result.
	s.m_t = tc + 60 * E;
	EXPECT_DOUBLE_EQ(s.calculateGlobalRad(bc), onMeridian);
}

// Wind against the facade, 1 mm/h of rain and 6 m/s: the driving-rain factor
// is exp(-12 / (5 v I^0.25)) / sqrt(1 + 1142 sqrt(I) / v^4) with I = 1 mm/h.
TEST_F(BoundaryFluxes, DrivingRainOnAFacadeFacingTheWind) {
	ZorWallData wall = southWall();
	OneElement model(wool); // water tight: all of it runs off
	Climate climate;
	ZorBoundaryCond bc = boundaryCondition(BC::RAIN, BC::STDRAIN);
	setPara(bc, BC::EXPCOEFF, 0.9);
	climate.set(bc, CC::CC_TEMPER, 283.15);
	climate.set(bc, CC::CC_RELHUM, 1); // saturated air: rain at the air temperature
	climate.set(bc, CC::CC_HORRAIN, 1.0 / 3600);
	climate.set(bc, CC::CC_WINDVEL, 6);
	climate.set(bc, CC::CC_WINDDIR, PI);
	bc.m_wallData = &wall;
	model.apply(&ZorivanCvodeSolver::boundaryFluxRain, bc, LEFT);
	// With I = 1 mm/h and v = 6 m/s: exp(-12 / 30) / sqrt(1 + 1142 / 1296), about 0.489.
	const double k = std::exp(-0.4) / std::sqrt(1 + 1142.0 / 1296);
	EXPECT_NEAR(model.rain(LEFT, 5), 0.9 * k / 3600 * 0.5, 1e-15);
	EXPECT_DOUBLE_EQ(model.rain(LEFT, 6), model.rain(LEFT, 5));
	// At 100 % relative humidity the rain is at the air temperature, which equals the 283.15 K
	// element, so run-off exchanges no heat.
	EXPECT_NEAR(model.heat(LEFT, 9), 0, 1e-12); // rain and surface at one temperature
}

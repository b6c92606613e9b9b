#ifndef TESTS_SOLVER_SolverTestModelH
#define TESTS_SOLVER_SolverTestModelH

#include <bitset>
#include <map>
#include <string>
#include <vector>

#include "arx/Color.h"
#include "arx/Path.h"
#include "mm/MM_Material.h"
#include "model/basics/MaterialDescription.h"
#include "model/project/ZorProject.h"
#include "solver/ZorivanCvodeSolver.h"

namespace solver_test {

using ZORIVAN_SOLVER_LIB::ZorivanCvodeSolver;

// Material files of tests/data/materials used by the solver tests.
const char* const BRICK = "solid_brick_1001.m6";
const char* const AIR_LAYER = "air_layer_1005.m6";
const char* const STEEL_SHEET = "steel_sheet_vapour_and_water_tight.m6";
const char* const RENDER_DL_ONLY = "lime_render_liquid_diffusivity_only.m6";
const char* const GYPSUM_NO_LIQUID = "gypsum_board_vapour_transport_only.m6";

/// A prepared material read from tests/data/materials; each file is read once.
inline const MM::Material& material(const std::string& file) {
	static std::map<std::string, MM::Material> cache;
	auto it = cache.find(file);
	if (it == cache.end()) {
		MM::Material m;
		m.read(ARX::Path(std::string(ZORIVAN_TEST_DATA_DIR) + "/materials/" + file));
		it = cache.emplace(file, m).first;
	}
	return it->second;
}

/// Builds a row of elements 1 cm wide and 1 m high in the solver, element i
/// of material files[materialOf[i]], without sides, and sizes everything for
/// the given balance equations (the ZorInit bit set as a number).
inline void buildRow(ZorivanCvodeSolver& s, const std::vector<std::string>& files,
                     const std::vector<unsigned int>& materialOf, unsigned long balanceEquations) {
	for (const std::string& f : files)
		s.m_materials.emplace_back(material(f), f, ARX::Color());
	const unsigned int n = static_cast<unsigned int>(materialOf.size());
	s.m_elements.resize(n);
	for (unsigned int i = 0; i < n; ++i) {
		ZORIVAN::ZorElement& el = s.m_elements[i];
		el.number = static_cast<int>(i);
		el.gridPos = ARX::point2D<int>(static_cast<int>(i), 0);
		el.material = &s.m_materials[materialOf[i]].material();
		el.dx = 0.01;
		el.dy = 1;
		el.dz = 1;
		el.xCenter = 0.01 * (i + 0.5);
		el.yCenter = 0.5;
		el.volume = 0.01;
	}
	s.m_disc.totalHeight = 1;
	s.m_nElements = n;
	s.m_nSides = 0;
	s.m_init.m_balanceEquationSet = std::bitset<ZORIVAN::ZorInit::NUM_BE>(balanceEquations);
	s.resizeFields();
	s.initElementMaterials();
	s.initSolutionVector();
	ZORIVAN::ZorProject project;
	project.m_init = s.m_init;
	s.initTolerances(project);
	// the start value of the first retention inversion, as the initial fields leave it
	for (double& pc : s.m_pc)
		pc = -100;
}

/// Conserved quantities of a heat-and-moisture element at temperature T [K]
/// holding moisture content theta [m3/m3] as liquid water: U [J/m3], m [kg/m3].
inline void heatMoistureState(const ZorivanCvodeSolver& s, unsigned int e, double T, double theta, double& U,
                              double& m) {
	m = 1000 * theta;
	U = (m * 4180 + s.m_rhoCeDry[e]) * T;
}

} // namespace solver_test

#endif // TESTS_SOLVER_SolverTestModelH

#ifndef TESTS_MODEL_ResultFileModelH
#define TESTS_MODEL_ResultFileModelH

#include <string>
#include <vector>

#include "arx/Color.h"
#include "arx/MultiLanguageString.h"
#include "arx/Unit.h"
#include "model/basics/MaterialDescription.h"
#include "model/basics/ZorDisc.h"
#include "model/basics/ZorElement.h"
#include "model/outputs/ZorOutputFile.h"
#include "model/outputs/ZorOutputFormat.h"
#include "model/basics/ZorSide.h"

namespace result_files_test {

/// A calculation model as the set-up leaves it, small enough to check by
/// hand: two columns (0.1 m and 0.2 m wide) in one row 0.5 m high, brick on
/// the left, mortar on the right. Sides: the left edge of the brick (a
/// boundary side), the inner side between the two, and the top of the
/// mortar (a boundary side). The right edge of the mortar, the bottom and
/// the top of the brick carry no flux and have no side.
///
///      x: 0    0.1         0.3
///  y 0.5  +----+-----s2----+
///         s0 e0 s1    e1   |
///  y 0    +----+-----------+
struct Model {
	explicit Model(bool oneMaterial = false) {
		MM::Material brick;
		brick.m_identification.m_name = ARX::MultiLanguageString("de:Ziegel|en:Brick");
		brick.m_identification.m_color = ARX::Color(0, 0, 255); // pure blue
		MM::Material mortar;
		mortar.m_identification.m_name = ARX::MultiLanguageString("Mortar");
		mortar.m_identification.m_color = ARX::Color(255, 0, 0); // pure red
		materials.emplace_back(brick, "brick", ARX::Color());
		materials.emplace_back(mortar, "mortar", ARX::Color());

		disc.geometry = ZORIVAN::ZorDisc::PLANE2D;
		disc.xSteps.m_data = {0.1, 0.2};
		disc.ySteps.m_data = {0.5};
		disc.zSteps.m_data = {1.0};

		elements.resize(2);
		element(0, 0, 0.1, 0.05);
		element(1, 1, 0.2, 0.2);
		elements[0].material = &materials[0].material();
		elements[1].material = &materials[oneMaterial ? 0 : 1].material();

		sides.resize(3);
		side(0, 0, 0, false, nullptr, &elements[0], 0.0, 0.25, 0.5);
		side(1, 1, 0, false, &elements[0], &elements[1], 0.1, 0.25, 0.5);
		side(2, 1, 0, true, nullptr, &elements[1], 0.2, 0.5, 0.2);
	}
	Model(const Model&) = delete;
	Model& operator=(const Model&) = delete;

	void element(int n, int column, double width, double xCenter) {
		ZORIVAN::ZorElement& e = elements[n];
		e.gridPos = ARX::point2D<int>(column, 0);
		e.number = n;
		e.dx = width;
		e.dy = 0.5;
		e.dz = 1;
		e.xCenter = xCenter;
		e.yCenter = 0.25;
		e.volume = width * 0.5;
	}
	void side(int n, int x, int y, bool horizontal, ZORIVAN::ZorElement* first, ZORIVAN::ZorElement* second,
	          double xCenter, double yCenter, double area) {
		ZORIVAN::ZorSide& s = sides[n];
		s.gridPos = ARX::point2D<int>(x, y);
		s.number = n;
		s.horizontal = horizontal;
		s.firstElement = first;
		s.secondElement = second;
		s.xCenter = xCenter;
		s.yCenter = yCenter;
		s.area = area;
	}

	std::vector<ZORIVAN::MaterialDescription> materials;
	ZORIVAN::ZorDisc disc;
	std::vector<ZORIVAN::ZorElement> elements;
	std::vector<ZORIVAN::ZorSide> sides;
};

/// A format with the given units and default number settings.
inline ZORIVAN::ZorOutputFormat format(ZORIVAN::ZorOutputFormat::type_t type, int quantity,
                                       ZORIVAN::ZorOutputFormat::space_type_t space,
                                       ZORIVAN::ZorOutputFormat::time_type_t time,
                                       const std::string& valueUnit, const std::string& timeUnit = "h") {
	ZORIVAN::ZorOutputFormat f("format", type, quantity, space, time);
	f.m_valueUnit = ARX::Unit(valueUnit);
	f.m_timeUnit = ARX::Unit(timeUnit);
	return f;
}

/// An output file over all elements (field format) or all sides (flux format).
inline ZORIVAN::ZorOutputFile outputFile(const std::string& name, const std::string& path,
                                         const ZORIVAN::ZorOutputFormat& f, const Model& model) {
	ZORIVAN::ZorOutputFile of;
	of.m_name = name;
	of.m_filePath = ARX::Path(path);
	of.m_format = &f;
	if (f.m_type == ZORIVAN::ZorOutputFormat::FIELD)
		for (const ZORIVAN::ZorElement& e : model.elements)
			of.m_elements.push_back(&e);
	else
		for (const ZORIVAN::ZorSide& s : model.sides)
			of.m_sides.push_back(&s);
	return of;
}

} // namespace result_files_test

#endif // TESTS_MODEL_ResultFileModelH

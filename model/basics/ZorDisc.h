#ifndef ZORIVAN_ZorDiscH
#define ZORIVAN_ZorDiscH

#include <iosfwd>
#include <string>

#include "arx/UnitVector.h"

class TiXmlElement;

namespace ZORIVAN {

/// The [DISCRETISATION] section: the kind of geometry and the widths of the
/// grid's columns and rows, from which the calculation set-up builds the
/// elements and sides. Column widths run left to right, row heights top to
/// bottom; the values are held in m, each vector keeping the unit it was read
/// in for writing back.
class ZorDisc {
public:
	enum geometry_t : int {
		PLANE2D, ///< plane construction of constant thickness
		RSYM,    ///< rotation-symmetric construction, x being the radius
		NUM_GEOMETRY_TYPES
	};

	ZorDisc() { clear(); }

	/// No geometry, no steps, THETA_Z 0, PIE_SLICE_ANGLE 360.
	void clear();
	/// Reads the section's lines; what they do not name keeps its value.
	/// Failures are reported and end in "Error reading discretization data!".
	void read(const std::string& data);
	/// Writes the section; nothing at all without a geometry. Never throws.
	void write(std::ostream& out) const;
	/// Appends a comment, the element "Discretization" and a separator comment.
	void writeXML(TiXmlElement* parent) const;

	/// NUM_GEOMETRY_TYPES until a GEOMETRY line is read.
	geometry_t geometry;
	/// Column widths [m], keyword X_STEPS.
	ARX::UnitVector xSteps;
	/// Row heights [m], keyword Y_STEPS.
	ARX::UnitVector ySteps;
	/// Thickness [m]: only the first value counts, none means 1 m (Z_STEPS).
	ARX::UnitVector zSteps;
	/// Angle between the grid's y axis and the vertical [Deg] (THETA_Z).
	double thetaZ;
	/// Opening angle of a rotation-symmetric grid [Deg]; kept, not used.
	double pieSliceAngle;
	/// Sum of the column widths [m], updated when X_STEPS is read.
	double totalWidth;
	/// Sum of the row heights [m], updated when Y_STEPS is read.
	double totalHeight;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorDiscH

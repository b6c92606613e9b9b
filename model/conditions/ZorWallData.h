#ifndef ZORIVAN_ZorWallDataH
#define ZORIVAN_ZorWallDataH

#include <iosfwd>
#include <string>

#include "arx/Parameter.h"

namespace ZORIVAN {

/// Placement of a building element: orientation and inclination of its
/// surface, the site's latitude and longitude, its time zone and the wall
/// area. Boundary conditions name an entry to compute the direct solar
/// radiation on their surface (model/conditions/SolarGeometry.h). A [WALL_DATA] block
/// of the conditions section in the project file.
class ZorWallData {
public:
	/// The wall parameters, in the order of the keyword category
	/// "ZorWallData::para_t"; angles are held in rad, the time zone in s.
	enum para_t : int {
		ORIENTATION, ///< azimuth of the surface, from north over east (0 to 2 pi)
		INCLINATION, ///< tilt against the horizontal (0 horizontal, pi/2 vertical)
		LATITUDE,    ///< geographical latitude (-pi/2 to pi/2)
		WALLAREA,    ///< area of the building element, optional
		LONGITUDE,   ///< geographical longitude (-pi to pi), optional
		TIMEZONE,    ///< time zone of the site (-12 h to 12 h), optional
		NUM_WP
	};

	/// Empties the name and all parameters; `used` stays.
	void clear();
	/// Reads the lines of one [WALL_DATA] block (without its header). Throws
	/// ARX::Exception "Error reading wall definition data!" after reporting
	/// the cause; what was read before the failing line is kept.
	void read(const std::string& data);
	/// Writes the block with its header; failures are reported, not thrown.
	void write(std::ostream& out, unsigned int indent) const;
	/// Checks that the required parameters are given and all given ones lie
	/// in their ranges; throws ARX::Exception "Error in wall definition
	/// '<name>'" after reporting the cause.
	void checkParameters() const;
	/// Nothing to prepare; kept so that all conditions are prepared alike.
	void prepareCalculation() {}

	/// Identifier by which boundary conditions refer to the entry.
	std::string name;
	/// A parameter is given when its name is set.
	ARX::Parameter para[NUM_WP];
	/// Set by the calculation set-up when a boundary condition names the entry.
	bool used = false;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorWallDataH

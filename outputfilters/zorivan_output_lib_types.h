#ifndef ZORIVAN5_OUTPUT_FILE_FILTERS_zorivan_output_lib_typesH
#define ZORIVAN5_OUTPUT_FILE_FILTERS_zorivan_output_lib_typesH

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "arx/Color.h"

/// The records a result file is made of: its kinds of data, the materials
/// table, the grid, the element and side geometry and the outline segments
/// that a display program draws over a field.
namespace ZORIVAN5_OUTPUT_FILE_FILTERS {

/// What a result file holds values of.
enum class type_t {
	FIELD = 0,    ///< one value per element
	FLUX = 1,     ///< one value per side
	UNDEFINED = 2 ///< not set
};

/// Reduction in space of the values of one record.
enum class spaceType_t {
	SINGLE = 0,   ///< every element or side on its own
	MEAN = 1,     ///< one weighted mean
	INTEGRAL = 2, ///< one weighted sum
	UNDEFINED = 3 ///< not set
};

/// Reduction in time of the values of one record.
enum class timeType_t {
	NONE = 0,     ///< the value at the output time
	MEAN = 1,     ///< mean over the output interval
	INTEGRAL = 2, ///< integral over the output interval
	UNDEFINED = 3 ///< not set
};

/// "FIELD", "FLUX" or "UNKNOWN".
std::ostream& operator<<(std::ostream& out, type_t type);
/// "SINGLE", "MEAN", "INTEGRAL" or "UNKNOWN".
std::ostream& operator<<(std::ostream& out, spaceType_t type);
/// "NONE", "MEAN", "INTEGRAL" or "UNKNOWN".
std::ostream& operator<<(std::ostream& out, timeType_t type);

/// FIELD when the text contains "FIELD", else FLUX when it contains "FLUX",
/// else UNDEFINED. Containment, so header values with trailing text still read.
type_t string2type(const std::string& text);
/// The first of "SINGLE", "MEAN", "INTEGRAL" the text contains; UNDEFINED for none.
spaceType_t string2spaceType(const std::string& text);
/// The first of "NONE", "MEAN", "INTEGRAL" the text contains; UNDEFINED for none.
timeType_t string2timeType(const std::string& text);

/// One row of the materials table.
struct MaterialDef {
	/// Material number that the element geometry refers to.
	std::uint32_t m_id = 0;
	ARX::Color m_color;
	std::string m_name;
};

/// Grid of the construction. The writer fills the widths; the readers
/// derive the line and centre coordinates from them.
struct Grid {
	/// Empties all vectors; geometry type -1.
	void clear();

	/// Widths of the grid columns, left to right [m].
	std::vector<double> m_dx;
	/// Heights of the grid rows, top to bottom [m].
	std::vector<double> m_dy;
	/// Thickness [m]; a last value of 0 marks a rotation-symmetric construction.
	std::vector<double> m_dz;
	/// Centre x of each column, from the left edge [m].
	std::vector<double> m_xCoords;
	/// Centre y of each row, from the bottom edge [m].
	std::vector<double> m_yCoords;
	/// x of the column boundaries, 0 first [m].
	std::vector<double> m_xLines;
	/// y of the row boundaries, the total height first and 0 last [m].
	std::vector<double> m_yLines;
	/// 0 one-dimensional (or no grid), 1 two-dimensional, 2 rotation-symmetric;
	/// -1 when not derived.
	int m_geometryType = -1;
};

/// One element of the construction.
struct ElementGeometry {
	std::uint32_t m_n = 0;
	/// Centre, x from the left edge and y from the bottom edge [m].
	double m_x = 0;
	double m_y = 0;
	/// Grid column and row; row 0 is the top row.
	std::uint32_t m_i = 0;
	std::uint32_t m_j = 0;
	/// m_id of the element's material in the materials table.
	std::uint32_t m_matNum = 0;
};

/// One side between two grid cells (or at the edge of the construction).
struct SidesGeometry {
	std::uint32_t m_n = 0;
	/// Centre of the side [m].
	double m_x = 0;
	double m_y = 0;
	/// Grid column and row of the side.
	std::uint32_t m_i = 0;
	std::uint32_t m_j = 0;
	/// True for a vertical side (flow along x), false for a horizontal one (flow along y).
	bool m_direction = false;
};

/// One straight segment of an outline [m].
struct LineData {
	double m_x1 = 0;
	double m_y1 = 0;
	double m_x2 = 0;
	double m_y2 = 0;
};

/// Progress callback of the readers; a display program derives from it to
/// show progress and to stop a long read of text data.
class ReadNotification {
public:
	virtual ~ReadNotification() = default;
	/// Progress without detail.
	virtual void notify() {}
	/// Progress with a text; by default only notify().
	virtual void notify_str(const std::string& /*text*/) { notify(); }
	/// Progress with a count; by default only notify().
	virtual void notify_progress(int /*value*/) { notify(); }

	/// Set by the caller to stop reading text data records.
	bool m_abort = false;
};

} // namespace ZORIVAN5_OUTPUT_FILE_FILTERS

#endif // ZORIVAN5_OUTPUT_FILE_FILTERS_zorivan_output_lib_typesH

#ifndef ZORIVAN_zorivan_solver_setupH
#define ZORIVAN_zorivan_solver_setupH

// The calculation set-up: the steps that turn a read project into the
// solver's model of numbered elements and sides.
//
// The model is a set of vectors owned by the solver: copies of the materials,
// conditions and output definitions that the assignments use, one element per
// used grid cell and one side per face that carries a flux. Elements point to
// their material and conditions in those copies and to their sides; sides
// point to their elements and conditions. The vectors are filled once and
// never resized afterwards, so every pointer stays valid for the run.
//
// Grid conventions: column 0 is at the left grid edge, row 0 at the top; x
// grows to the right, y upward from the bottom grid edge. Cells are addressed
// (column, row) in the element index matrix, which holds -1 for an empty cell
// and the element number otherwise.

#include <bitset>
#include <list>
#include <vector>

#include "arx/matrix_view.h"
#include "model/basics/ZorInit.h"
#include "model/basics/ZorSelection.h"
#include "model/basics/simple_matrix.h"

namespace ARX {
class Path;
}

namespace ZORIVAN {

class MaterialDescription;
class PathPlaceholders;
class ZorAssignments;
class ZorBoundaryCond;
class ZorClimateCond;
class ZorContactCond;
class ZorDisc;
class ZorElement;
class ZorFieldCond;
class ZorInitialCond;
class ZorOutputFile;
class ZorOutputFormat;
class ZorOutputGrid;
class ZorOutputs;
class ZorSide;
class ZorWallData;

// --- Marking of used entries ------------------------------------------------
// Each marker sets the used flag of the entries that something refers to and
// changes nothing else. Names match byte for byte; the first match is taken.

/// Marks the materials named by MATERIAL assignments ("VOID" names none).
/// Throws std::runtime_error for a name without material or with two.
void mark_used_mat(const ZorAssignments& assignments, std::vector<MaterialDescription>& materials);

/// Marks the entries named by the assignments of kind KIND. Throws
/// std::runtime_error for a name without entry or with two. Instantiated for
/// ZorBoundaryCond, ZorInitialCond, ZorFieldCond, ZorContactCond (each with
/// its own kind) and ZorOutputFile (FIELDOUTPUT and FLUXOUTPUT).
template <typename T, ZorSelection::assignment_t KIND>
void mark_used(const ZorAssignments& assignments, std::vector<T>& entries);
template <typename T, ZorSelection::assignment_t KIND>
void mark_used(const ZorAssignments& assignments, std::list<T>& entries);

/// Marks the wall data named by the boundary conditions; ARX::Exception for
/// a name without entry.
void mark_used_wd(const std::vector<ZorBoundaryCond>& conditions, std::vector<ZorWallData>& wallData);
void mark_used_wd(const std::list<ZorBoundaryCond>& conditions, std::list<ZorWallData>& wallData);

/// Marks the climate conditions named by the conditions' climate slots (and,
/// for field conditions, by their leakage model); ARX::Exception for a name
/// without entry.
void mark_used_cc(const std::vector<ZorBoundaryCond>& conditions, std::vector<ZorClimateCond>& climateConds);
void mark_used_cc(const std::list<ZorBoundaryCond>& conditions, std::list<ZorClimateCond>& climateConds);
void mark_used_cc(const std::vector<ZorFieldCond>& conditions, std::vector<ZorClimateCond>& climateConds);
void mark_used_cc(const std::list<ZorFieldCond>& conditions, std::list<ZorClimateCond>& climateConds);

// --- Element grid ------------------------------------------------------------

/// Throws ARX::Exception when an assignment's range leaves the grid of nx
/// columns and ny rows.
void check_ranges(unsigned int nx, unsigned int ny, const ZorAssignments& assignments);

/// Writes the MATERIAL assignments into the matrix, in list order: 1 for a
/// cell of a material, -1 for "VOID"; a later assignment overwrites.
void select_used_elements(const ZorAssignments& assignments, matrix<int>& cellToElement);

/// Numbers the used cells (value not -1) along the shorter extent of their
/// bounding box first, writes the numbers into the matrix and appends one
/// default element per cell. Returns the band width (that extent in cells).
/// Throws ARX::Exception for no or only one used cell.
unsigned int number_elements(matrix<int>& cellToElement, std::vector<ZorElement>& elements);

/// Position, size, centre and volume of every element. Throws ARX::Exception
/// for invalid grid steps.
void calculate_element_geometry(const ZorDisc& disc, const matrix<int>& cellToElement,
                                std::vector<ZorElement>& elements);

/// Fills the faces at the top of every cell: nx columns, ny + 1 grid lines
/// (line ny is the bottom grid edge). Elements are taken through the matrix.
void setup_horizontal_sides(const ZorDisc& disc, const matrix<int>& cellToElement,
                            std::vector<ZorElement>& elements, ARX::matrix_view<ZorSide> faces);

/// Fills the faces at the left of every cell: nx + 1 grid lines (line nx is
/// the right grid edge), ny rows.
void setup_vertical_sides(const ZorDisc& disc, const matrix<int>& cellToElement,
                          std::vector<ZorElement>& elements, ARX::matrix_view<ZorSide> faces);

/// Copies the faces that carry a flux (two elements, or one element and a
/// boundary condition) into the side vector, horizontal faces first, and
/// numbers them. Throws ARX::Exception for a contact condition on a face
/// that does not carry a flux.
void create_side_vector(ARX::matrix_view<ZorSide> horizontalFaces, ARX::matrix_view<ZorSide> verticalFaces,
                        std::vector<ZorSide>& sides);

/// One row of 16 contact parameters (base units) per side; zeros without a
/// contact condition, the last one assigned wins.
void fill_contact_table(const std::vector<ZorSide>& sides, std::vector<std::vector<double>>& contactTable);

/// Points every element at its sides in the side vector.
void link_elements_to_sides(std::vector<ZorSide>& sides);

// --- Assignment onto elements and sides --------------------------------------

/// Sets the material of the elements of every MATERIAL assignment's range.
void assign_materials(const ZorAssignments& assignments, const std::vector<MaterialDescription>& materials,
                      const matrix<int>& cellToElement, std::vector<ZorElement>& elements);

/// Appends the initial conditions to the elements of their ranges.
void assign_ic(const ZorAssignments& assignments, const std::vector<ZorInitialCond>& conditions,
               const matrix<int>& cellToElement, std::vector<ZorElement>& elements);

/// Appends the field conditions to the elements of their ranges, pairs the
/// elements of long-wave radiation across air layers and prepares the field
/// models from the ranges.
void assign_fc(const ZorAssignments& assignments, std::vector<ZorFieldCond>& conditions,
               const matrix<int>& cellToElement, std::vector<ZorElement>& elements);

/// Appends the boundary conditions to the faces named by the location bits
/// and to the elements of their ranges.
void assign_bc(const ZorAssignments& assignments, std::vector<ZorBoundaryCond>& conditions,
               const matrix<int>& cellToElement, std::vector<ZorElement>& elements,
               ARX::matrix_view<ZorSide> horizontalFaces, ARX::matrix_view<ZorSide> verticalFaces);

/// Appends the contact conditions to the faces named by the location bits.
void assign_kc(const ZorAssignments& assignments, const std::vector<ZorContactCond>& conditions,
               ARX::matrix_view<ZorSide> horizontalFaces, ARX::matrix_view<ZorSide> verticalFaces);

// --- Output set-up -----------------------------------------------------------

/// Resolves the output folder's placeholders and creates the folder where
/// nothing exists yet. Returns the resolved path. Throws ARX::Exception when
/// a file has that path or the folder cannot be made.
ARX::Path create_output_folder(const ARX::Path& folder, const PathPlaceholders& placeholders);

/// Copies the output formats and the output files that an assignment names,
/// and the grids those files use; links every file to its format and grid,
/// sets its path in the output folder and collects its elements or sides.
void setup_output_files(const ZorOutputs& outputs, const ZorAssignments& assignments,
                        const ARX::Path& outputFolder, const std::vector<ZorElement>& elements,
                        const matrix<int>& cellToElement, std::vector<ZorOutputFormat>& outputFormats,
                        std::vector<ZorOutputFile>& outputFiles, std::vector<ZorOutputGrid>& outputGrids);

// --- Solver start ------------------------------------------------------------

/// Reads the climate data of every climate condition and checks that every
/// material provides the functions the enabled balance equations need (bit
/// index by ZorInit::balance_equations_t). Throws ARX::Exception.
void prepare_calculation(const std::bitset<ZorInit::NUM_BE>& balanceEquations,
                         std::vector<MaterialDescription>& materials,
                         std::vector<ZorClimateCond>& climateConds, const PathPlaceholders& placeholders);

} // namespace ZORIVAN

#endif // ZORIVAN_zorivan_solver_setupH

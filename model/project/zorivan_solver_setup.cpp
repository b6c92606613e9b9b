/*
 * Turns the stored project into the flat data a solver run needs and then checks that the run can
 * start. setup_calculation copies each list of materials and conditions, marks the entries that
 * assignments or other conditions name by text, and erases the rest. It then numbers the used grid
 * cells as elements, gives them geometry, and builds every cell face. Conditions are attached to
 * elements or faces, and only faces that carry a flux are packed into the sides vector. The
 * cell-to-element matrix is shared by all these steps (-1 for an empty cell, otherwise an element
 * index), and the order of steps matters because elements and sides hold pointers into vectors
 * that must not grow afterwards. prepare_calculation later reads climate data and checks that each
 * material can serve the balance equations that are switched on.
 */
#include "model/project/zorivan_solver_setup.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "model/basics/KeywordList.h"
#include "model/basics/MaterialDescription.h"
#include "model/basics/PathPlaceholders.h"
#include "model/basics/PathUtils.h"
#include "model/outputs/ZorAssignments.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/conditions/ZorContactCond.h"
#include "model/basics/ZorDisc.h"
#include "model/basics/ZorElement.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/conditions/ZorInitialCond.h"
#include "model/outputs/ZorOutputFile.h"
#include "model/outputs/ZorOutputFormat.h"
#include "model/outputs/ZorOutputGrid.h"
#include "model/outputs/ZorOutputs.h"
#include "model/project/ZorProject.h"
#include "model/basics/ZorSide.h"
#include "model/conditions/ZorSolutionDefinition.h"
#include "model/conditions/ZorWallData.h"

namespace ZORIVAN {

namespace {

// Location tag passed with every progress message and every exception raised by the set-up steps.
const char* const SETUP_LOCATION = "[ZorProject::setup_calculation]";

/// Side areas use this value of pi while element volumes use ARX::PI; the
/// solver's results depend on both, so neither is unified with the other.
const double SIDE_PI = 3.14159265359;

// Every set-up step reports progress through this one call, so all messages carry the same tag and
// level.
void progress(const std::string& text) { ARX::ARX_Message(text, ARX::MSG_PROGRESS, SETUP_LOCATION, 2); }

/// The element of a cell, null for an empty cell.
ZorElement* elementAt(const matrix<int>& cellToElement, std::vector<ZorElement>& elements, unsigned int col,
                      unsigned int row) {
	// Before number_elements runs, a used cell holds the marker 1 rather than an index, so this
	// may only be called once the cells have been numbered.
	int n = cellToElement.at(col, row);
	return n == -1 ? nullptr : &elements[static_cast<std::size_t>(n)];
}

/// starts[i] = v[0] + ... + v[i-1]; one more entry than v, the last the total.
std::vector<double> partialSums(const std::vector<double>& v) {
	// Example: v = {0.2, 0.3} gives {0, 0.2, 0.5}, so the left edge of column 1 is at 0.2 and the
	// total width is 0.5.
	std::vector<double> starts(v.size() + 1, 0.0);
	for (std::size_t i = 0; i < v.size(); ++i)
		starts[i + 1] = starts[i] + v[i];
	return starts;
}

/// Thickness of a plane grid: the first Z step, 1 m without one.
double thickness(const ZorDisc& disc) { return disc.zSteps.m_data.empty() ? 1.0 : disc.zSteps.m_data[0]; }

/// The grid's steps [m] with their running sums, as every geometry step uses them.
struct GridSteps {
	// The initializers depend on the declaration order of the members: xStart is built from X, and
	// H from yStart. X and Y refer into the ZorDisc rather than copying it, so a GridSteps must
	// not outlive the disc it was built from.
	explicit GridSteps(const ZorDisc& disc)
	    : X(disc.xSteps.m_data), Y(disc.ySteps.m_data), xStart(partialSums(X)), yStart(partialSums(Y)),
	      H(yStart.back()), rsym(disc.geometry == ZorDisc::RSYM), dz(thickness(disc)) {}

	/// Column widths from the left, row heights from the top.
	const std::vector<double>& X;
	const std::vector<double>& Y;
	/// xStart[i]: left edge of column i; yStart[i]: depth of row i's top below the top edge.
	const std::vector<double> xStart;
	// Rows run downward from the top edge. Heights above the bottom edge are therefore found as H
	// minus these depths.
	const std::vector<double> yStart;
	/// Grid height.
	const double H;
	// When set, x is treated as a radius, and volumes and face areas are computed as rings around
	// the axis x = 0.
	const bool rsym;
	/// Thickness of a plane grid.
	const double dz;
};

/// Weights and inverse distance of a face from the extents d1, d2 of its
/// elements across it (d < 0 for a missing element).
void setWeights(ZorSide& side, double d1, double d2) {
	// With two elements the weights are each element's share of d1 + d2, and the distance between
	// the centres is (d1 + d2) / 2. Example: d1 = 0.1 and d2 = 0.3 give firstWeight 0.25,
	// secondWeight 0.75 and invDistance 5. With one element, 1/d is used. With none, the face
	// keeps whatever values it already had.
	if (side.firstElement && side.secondElement) {
		double s = d1 + d2;
		side.firstWeight = d1 / s;
		side.secondWeight = d2 / s;
		side.invDistance = 2 / s;
	}
	else if (side.firstElement)
		side.invDistance = 1 / d1;
	else if (side.secondElement)
		side.invDistance = 1 / d2;
}

// The entry kinds name their fields differently; these give the marking
// templates one way to read the name and set the used flag.
const std::string& entryName(const MaterialDescription& e) { return e.name(); }
void setUsed(MaterialDescription& e) { e.setUsed(true); }
const std::string& entryName(const ZorBoundaryCond& e) { return e.m_name; }
void setUsed(ZorBoundaryCond& e) { e.m_used = true; }
const std::string& entryName(const ZorInitialCond& e) { return e.name; }
void setUsed(ZorInitialCond& e) { e.used = true; }
const std::string& entryName(const ZorFieldCond& e) { return e.m_name; }
void setUsed(ZorFieldCond& e) { e.m_used = true; }
const std::string& entryName(const ZorContactCond& e) { return e.m_name; }
void setUsed(ZorContactCond& e) { e.m_used = true; }
const std::string& entryName(const ZorOutputFile& e) { return e.m_name; }
void setUsed(ZorOutputFile& e) { e.m_used = true; }
// Grids and formats are only looked up by name and never marked, so they have no setUsed.
const std::string& entryName(const ZorOutputGrid& e) { return e.m_name; }
const std::string& entryName(const ZorOutputFormat& e) { return e.m_name; }
const std::string& entryName(const ZorWallData& e) { return e.name; }
void setUsed(ZorWallData& e) { e.used = true; }
const std::string& entryName(const ZorClimateCond& e) { return e.m_name; }
void setUsed(ZorClimateCond& e) { e.m_used = true; }

/// The first entry of that name, or end.
template <typename Iterator> Iterator findByName(Iterator first, Iterator last, const std::string& name) {
	// A linear search that returns the first match. Starting it again just after a hit is how
	// callers detect a second entry with the same name.
	return std::find_if(first, last, [&name](const auto& e) { return entryName(e) == name; });
}

/// Marks the entries named by the assignments of one kind; a name must
/// match exactly one entry. Entries that no assignment names are not
/// checked for doubled names.
template <typename Container>
void markByAssignment(const ZorAssignments& assignments, ZorSelection::assignment_t kind,
                      Container& entries) {
	for (const ZorSelection& s : assignments.m_selections) {
		// VOID is the marker for empty cells, not the name of a material entry, so it is never
		// looked up.
		if (s.type != kind || (kind == ZorSelection::MATERIAL && s.name == "VOID"))
			continue;
		auto it = findByName(entries.begin(), entries.end(), s.name);
		// The keyword text is built before either check because both error messages need it.
		const std::string kindText = KeywordList::Keyword("ZorSelection::assignment_t", kind);
		if (it == entries.end())
			throw std::runtime_error("[mark_used]  Invalid assignment '" + s.name + "' with type '" +
			                         kindText + "'. Check the ID names of your assignments!");
		setUsed(*it);
		// Only the entries after the first match are searched, so any hit here is a duplicate
		// name.
		if (findByName(std::next(it), entries.end(), s.name) != entries.end())
			throw std::runtime_error(
			    "[mark_used]  Ambiguous assignment '" + s.name + "' with type '" + kindText +
			    "'. Check whether there are multiple definitions (materials, conditions, "
			    "etc.) of the same identification name!");
	}
}

/// Marks the entry of a reference name; conditions refer by name, and a
/// missing entry is a fault of the project.
template <typename Container>
void markReference(Container& entries, const std::string& name, const char* entryText, const char* fromText,
                   const std::string& conditionName, const char* location) {
	// An empty name means the condition refers to nothing of this kind.
	if (name.empty())
		return;
	auto it = findByName(entries.begin(), entries.end(), name);
	if (it == entries.end())
		throw ARX::Exception(std::string(entryText) + name + "' referred from " + fromText + " '" +
		                         conditionName + "' does not exist!",
		                     location);
	setUsed(*it);
}

template <typename Conditions, typename WallData>
void markWallData(const Conditions& conditions, WallData& wallData) {
	// Only the boundary conditions that are passed in count, so wall data named only by conditions
	// that were already erased stays unmarked.
	for (const ZorBoundaryCond& bc : conditions)
		markReference(wallData, bc.m_idNames[ZorBoundaryCond::ID_WALLDATA], "Wall data with id name '",
		              "boundary condition", bc.m_name, "[mark_used_wd]");
}

template <typename Conditions, typename ClimateConds>
void markClimateOfBoundaryConds(const Conditions& conditions, ClimateConds& climateConds) {
	// A boundary condition may name several climate conditions, and each one of them must exist.
	for (const ZorBoundaryCond& bc : conditions)
		for (const std::string& name : bc.m_ccNames)
			markReference(climateConds, name, "Climate condition with id name '", "boundary condition",
			              bc.m_name, "[mark_used_cc]");
}

/// What an assignment gave its condition: faces selected, those that
/// touch an element, and those between two elements.
struct FacesGiven {
	// Each selected face is counted here, once per selection that names it.
	std::size_t faces = 0;
	// Faces with at least one element on either side.
	std::size_t touching = 0;
	// Faces with an element on both sides, which is a subset of the touching faces.
	std::size_t inner = 0;
};

/// Appends a condition to the faces that the location bits select, in the
/// order TOP, BOTTOM, LEFT, RIGHT, each edge in range order. A face between
/// empty cells carries no flux, and a contact resistance acts only between
/// two layers.
template <typename Condition>
FacesGiven appendToFaces(const ZorSelection& s, const Condition* condition,
                         std::vector<const Condition*> ZorSide::*list, ARX::matrix_view<ZorSide> horizontalFaces,
                         ARX::matrix_view<ZorSide> verticalFaces) {
	// The pointer to member lets one routine fill either the boundary list or the contact list of
	// a face. The range must already have passed check_ranges, because the BOTTOM and RIGHT edges
	// index one beyond the range: rows 2..4 with BOTTOM select horizontal face row 5, and columns
	// 0..3 with RIGHT select vertical face column 4.
	FacesGiven given;
	auto append = [&](ZorSide& face) {
		(face.*list).push_back(condition);
		++given.faces;
		if (face.firstElement || face.secondElement)
			++given.touching;
		if (face.firstElement && face.secondElement)
			++given.inner;
	};
	const ARX::rectangle<int>& r = s.range;
	if (s.location.test(ZorSelection::TOP))
		for (int col = r.left; col <= r.right; ++col)
			append(horizontalFaces(col, r.top));
	if (s.location.test(ZorSelection::BOTTOM))
		for (int col = r.left; col <= r.right; ++col)
			append(horizontalFaces(col, r.bottom + 1));
	if (s.location.test(ZorSelection::LEFT))
		for (int row = r.top; row <= r.bottom; ++row)
			append(verticalFaces(r.left, row));
	if (s.location.test(ZorSelection::RIGHT))
		for (int row = r.top; row <= r.bottom; ++row)
			append(verticalFaces(r.right + 1, row));
	return given;
}

/// Calls f with the element of every used cell of the range, row by row.
template <typename F>
void forEachElement(const ZorSelection& s, const matrix<int>& cellToElement,
                    std::vector<ZorElement>& elements, F f) {
	// Empty cells are skipped, so a range that covers only VOID cells never calls f.
	for (int row = s.range.top; row <= s.range.bottom; ++row)
		for (int col = s.range.left; col <= s.range.right; ++col)
			if (ZorElement* e = elementAt(cellToElement, elements, col, row))
				f(*e);
}

/// Pairs the two end elements of every line of a long-wave radiation range
/// across the air layer between them: along x (inX) each row's left and
/// right end, else each column's top and bottom end.
void pairRadiatingElements(const ZorSelection& s, const ZorFieldCond& fc, const matrix<int>& cellToElement,
                           std::vector<ZorElement>& elements, bool inX) {
	// The text is used only in the error messages.
	const std::string dir = inX ? "X" : "Y";
	// a runs across the layer, b along it.
	const int a1 = inX ? s.range.left : s.range.top;
	const int a2 = inX ? s.range.right : s.range.bottom;
	const int b1 = inX ? s.range.top : s.range.left;
	const int b2 = inX ? s.range.bottom : s.range.right;
	auto at = [&](int a, int b) {
		return inX ? elementAt(cellToElement, elements, a, b) : elementAt(cellToElement, elements, b, a);
	};
	// An empty cell holds no air to radiate across.
	auto isAir = [](const ZorElement* e) {
		return e && e->material &&
		       (e->material->m_identification.m_flags & MM::MaterialIdentification::AIR) != 0;
	};
	// A line needs two end elements and at least one cell between them. Example: left 2 and right
	// 4 passes, while left 2 and right 3 throws.
	if (a2 - a1 < 2)
		throw std::runtime_error(
		    "Invalid field condition assignment of type LW_RADIATION: Range must have at least 3 "
		    "elements in " +
		    dir + "-direction.");
	for (int b = b1; b <= b2; ++b) {
		ZorElement* first = at(a1, b);
		ZorElement* last = at(a2, b);
		// Both end cells of every line must hold an element, including the first and last lines
		// that may be skipped below.
		if (!first || !last)
			throw std::runtime_error("Invalid field condition assignment of type LW_RADIATION, " + dir +
			                         "-direction: Selection encloses voids.");
		// The cells next to both ends must be air. Only the first and last lines of the range may
		// break this rule, and those lines then get no partners.
		if (!isAir(at(a1 + 1, b)) || !isAir(at(a2 - 1, b))) {
			// The first and last line may cut through the solid frame of the layer.
			if (b == b1 || b == b2)
				continue;
			throw std::runtime_error(
			    "Invalid field condition assignment of type LW_RADIATION, " + dir +
			    "-direction: Selection must enclose edges of materials with radiation exchange.");
		}
		// The first cell after each end was already checked above. Empty interior cells pass this
		// check, and any other element inside the line must be air.
		for (int a = a1 + 2; a <= a2 - 1; ++a) {
			const ZorElement* inner = at(a, b);
			if (inner && !isAir(inner))
				throw std::runtime_error("Invalid field condition assignment of type LW_RADIATION, different "
				                         "internal materials used.");
		}
		// The end elements already received fc from assign_fc, because they lie inside the range.
		first->fieldConds.push_back(&fc);
		last->fieldConds.push_back(&fc);
		if (inX) {
			// Partners are stored as element numbers, which are also the elements' positions in
			// the vector.
			first->lwPartnerRight = last->number;
			last->lwPartnerLeft = first->number;
		}
		else {
			first->lwPartnerBottom = last->number;
			last->lwPartnerTop = first->number;
		}
	}
}

template <typename Conditions, typename ClimateConds>
void markClimateOfFieldConds(const Conditions& conditions, ClimateConds& climateConds) {
	for (const ZorFieldCond& fc : conditions) {
		// The convection model's three climate names are checked together with the condition's own
		// list. markReference skips any of them that are empty.
		const WTAConvectionModel& leakage = fc.m_convectionModel;
		std::vector<const std::string*> names;
		for (const std::string& name : fc.m_ccNames)
			names.push_back(&name);
		for (const std::string* name :
		     {&leakage.m_outdoorTempName, &leakage.m_indoorTempName, &leakage.m_indoorRelHumName})
			names.push_back(name);
		for (const std::string* name : names)
			markReference(climateConds, *name, "Climate condition with id name '", "field condition",
			              fc.m_name, "[mark_used_cc]");
	}
}

} // namespace

// --- Marking of used entries ------------------------------------------------

void mark_used_mat(const ZorAssignments& assignments, std::vector<MaterialDescription>& materials) {
	// VOID selections are skipped inside markByAssignment, so an empty cell never needs a material
	// entry.
	markByAssignment(assignments, ZorSelection::MATERIAL, materials);
}

// Both templates are defined only in this source file. Other files can therefore use only the
// kinds that are explicitly instantiated below.
template <typename T, ZorSelection::assignment_t KIND>
void mark_used(const ZorAssignments& assignments, std::vector<T>& entries) {
	markByAssignment(assignments, KIND, entries);
}

template <typename T, ZorSelection::assignment_t KIND>
void mark_used(const ZorAssignments& assignments, std::list<T>& entries) {
	markByAssignment(assignments, KIND, entries);
}

#define ZORIVAN_MARK_USED(T, KIND)                                                                           \
	template void mark_used<T, ZorSelection::KIND>(const ZorAssignments&, std::vector<T>&);                  \
	template void mark_used<T, ZorSelection::KIND>(const ZorAssignments&, std::list<T>&);
// Output files are instantiated twice, because field outputs and flux outputs both name entries of
// the same list.
ZORIVAN_MARK_USED(ZorBoundaryCond, BOUNDARYCOND)
ZORIVAN_MARK_USED(ZorInitialCond, INITIALCOND)
ZORIVAN_MARK_USED(ZorFieldCond, FIELDCOND)
ZORIVAN_MARK_USED(ZorContactCond, CONTACTCOND)
ZORIVAN_MARK_USED(ZorOutputFile, FIELDOUTPUT)
ZORIVAN_MARK_USED(ZorOutputFile, FLUXOUTPUT)
#undef ZORIVAN_MARK_USED

void mark_used_wd(const std::vector<ZorBoundaryCond>& conditions, std::vector<ZorWallData>& wallData) {
	// The vector and list overloads share one template, so both containers behave the same way.
	markWallData(conditions, wallData);
}

void mark_used_wd(const std::list<ZorBoundaryCond>& conditions, std::list<ZorWallData>& wallData) {
	markWallData(conditions, wallData);
}

void mark_used_cc(const std::vector<ZorBoundaryCond>& conditions, std::vector<ZorClimateCond>& climateConds) {
	markClimateOfBoundaryConds(conditions, climateConds);
}

void mark_used_cc(const std::list<ZorBoundaryCond>& conditions, std::list<ZorClimateCond>& climateConds) {
	markClimateOfBoundaryConds(conditions, climateConds);
}

void mark_used_cc(const std::vector<ZorFieldCond>& conditions, std::vector<ZorClimateCond>& climateConds) {
	markClimateOfFieldConds(conditions, climateConds);
}

void mark_used_cc(const std::list<ZorFieldCond>& conditions, std::list<ZorClimateCond>& climateConds) {
	markClimateOfFieldConds(conditions, climateConds);
}

// --- Element grid ------------------------------------------------------------

void check_ranges(unsigned int nx, unsigned int ny, const ZorAssignments& assignments) {
	// Ranges are inclusive on both ends. Example: with nx = 10, right = 9 passes and right = 10
	// throws. Inverted ranges (left > right) are also rejected. Every later step indexes cells and
	// faces without bounds checks of its own, so this check must come first.
	for (const ZorSelection& s : assignments.m_selections) {
		const ARX::rectangle<int>& r = s.range;
		bool inside = 0 <= r.left && r.left <= r.right && r.right < static_cast<int>(nx) && 0 <= r.top &&
		              r.top <= r.bottom && r.bottom < static_cast<int>(ny);
		if (!inside)
			throw ARX::Exception(ARX::FormatString("Invalid range in assignment, range was: %1 %2 %3 %4!")
			                         .arg(r.left)
			                         .arg(r.top)
			                         .arg(r.right)
			                         .arg(r.bottom),
			                     "[check_ranges]");
	}
}

// Selections are applied in order, so a later VOID empties cells that an earlier material filled,
// and the other way round. The value 1 only marks a cell as used. number_elements later replaces
// it with an index.
void select_used_elements(const ZorAssignments& assignments, matrix<int>& cellToElement) {
	for (const ZorSelection& s : assignments.m_selections) {
		if (s.type != ZorSelection::MATERIAL)
			continue;
		int value = s.name == "VOID" ? -1 : 1;
		for (int row = s.range.top; row <= s.range.bottom; ++row)
			for (int col = s.range.left; col <= s.range.right; ++col)
				cellToElement.at(col, row) = value;
	}
}

// Returns the band width that belongs to the chosen numbering direction. It throws when no cell,
// or only one cell, is used.
unsigned int number_elements(matrix<int>& cellToElement, std::vector<ZorElement>& elements) {
	progress("Numbering elements and creating vector with used elements\n");
	const unsigned int nx = cellToElement.cols();
	const unsigned int ny = cellToElement.rows();
	// Bounding box of the used cells only: empty border columns or rows must
	// not widen the band of the solver's Jacobian.
	int xmin = static_cast<int>(nx), xmax = -1, ymin = static_cast<int>(ny), ymax = -1;
	for (unsigned int row = 0; row < ny; ++row)
		for (unsigned int col = 0; col < nx; ++col)
			if (cellToElement.at(col, row) != -1) {
				xmin = std::min(xmin, static_cast<int>(col));
				xmax = std::max(xmax, static_cast<int>(col));
				ymin = std::min(ymin, static_cast<int>(row));
				ymax = std::max(ymax, static_cast<int>(row));
			}

	// Consecutive numbers advance across the shorter extent, so two
	// neighbours are never more than that extent apart in numbering.
	const bool rowByRow = xmax - xmin < ymax - ymin;
	const unsigned int bandWidth = static_cast<unsigned int>(rowByRow ? xmax - xmin + 1 : ymax - ymin + 1);
	auto number = [&](unsigned int col, unsigned int row) {
		// Each used cell's marker is overwritten with the element's index, so elements[n].number
		// == n holds for every element. elementAt relies on that.
		int& cell = cellToElement.at(col, row);
		if (cell == -1)
			return;
		ZorElement e;
		e.number = static_cast<int>(elements.size());
		cell = e.number;
		elements.push_back(e);
	};
	if (rowByRow) {
		for (unsigned int row = 0; row < ny; ++row)
			for (unsigned int col = 0; col < nx; ++col)
				number(col, row);
	}
	else {
		for (unsigned int col = 0; col < nx; ++col)
			for (unsigned int row = 0; row < ny; ++row)
				number(col, row);
	}

	progress(ARX::FormatString("Elements numbered, number of elements: %1\n").arg(elements.size()).str());
	// Both checks come after numbering, because only then is the count of used cells known.
	if (elements.empty())
		throw ARX::Exception("No materials assigned to the construction grid!", SETUP_LOCATION);
	if (elements.size() == 1)
		throw ARX::Exception("Just one element specified. Discretization missing?", SETUP_LOCATION);
	return bandWidth;
}

void calculate_element_geometry(const ZorDisc& disc, const matrix<int>& cellToElement,
                                std::vector<ZorElement>& elements) {
	progress("Calculating element geometry\n");
	const GridSteps g(disc);
	const std::vector<double>& X = g.X;
	const std::vector<double>& Y = g.Y;
	const std::vector<double>& xStart = g.xStart;
	const std::vector<double>& yStart = g.yStart;
	// Width is the sum of all column widths, including those of empty columns.
	const double W = xStart.back();
	const double H = g.H;
	const bool rsym = g.rsym;
	const double dz = g.dz;

	// A negative step, even of an empty column, shifts every coordinate
	// behind it (and makes ring volumes negative); the solver divides by
	// volumes, so a plane grid needs a positive thickness.
	if (W <= 0 || std::any_of(X.begin(), X.end(), [](double v) { return v < 0; }))
		throw ARX::Exception("Invalid discretization data in x-direction!", SETUP_LOCATION);
	// Every step must be non-negative, and the total must be positive. A zero step passes here and
	// is rejected below only if a used cell lies in it.
	if (H <= 0 || std::any_of(Y.begin(), Y.end(), [](double v) { return v < 0; }))
		throw ARX::Exception("Invalid discretization data in y-direction!", SETUP_LOCATION);
	if (!rsym && dz <= 0)
		throw ARX::Exception("Invalid discretization data in z-direction!", SETUP_LOCATION);

	{
		ARX::IndentationGuard indent;
		if (rsym) {
			progress(ARX::FormatString("Grid width  (x-dim, radius) = %1 m\n").arg(W).str());
			progress(ARX::FormatString("Grid height (y-dim, height) = %1 m\n").arg(H).str());
		}
		else {
			progress(ARX::FormatString("Grid width  (x-dimension) = %1 m\n").arg(W).str());
			progress(ARX::FormatString("Grid height (y-dimension) = %1 m\n").arg(H).str());
		}
	}

	// The outer loop runs over rows (k) and the inner loop over columns (l), matching the indices
	// used by cellToElement.
	for (unsigned int k = 0; k < Y.size(); ++k) {
		for (unsigned int l = 0; l < X.size(); ++l) {
			ZorElement* e = elementAt(cellToElement, elements, l, k);
			if (!e)
				continue;
			// Zero-width columns or rows are allowed only where every cell is empty.
			if (X[l] <= 0 || Y[k] <= 0)
				throw ARX::Exception(
				    ARX::FormatString("Invalid dimensions for element %1,%2 !").arg(l).arg(k),
				    SETUP_LOCATION);
			e->gridPos = ARX::point2D<int>(static_cast<int>(l), static_cast<int>(k));
			e->dx = X[l];
			e->dy = Y[k];
			e->dz = dz;
			e->xCenter = xStart[l] + X[l] / 2;
			// The centre height is measured upward from the bottom edge. Example: Y = {0.1, 0.2}
			// gives H = 0.3, and row 1 gets yCenter = 0.3 - 0.1 - 0.1 = 0.1.
			e->yCenter = H - yStart[k] - Y[k] / 2;
			if (rsym) {
				// A ring around the axis between the radii r1 and r2, taken
				// from the centre as every reader of the element takes them.
				double r1 = e->xCenter - e->dx / 2;
				double r2 = r1 + e->dx;
				// Example: r1 = 0, r2 = 0.1 and a height of 0.2 give a volume of PI * 0.01 * 0.2,
				// about 0.00628.
				e->volume = ARX::PI * (r2 * r2 - r1 * r1) * Y[k];
			}
			else
				e->volume = X[l] * Y[k] * dz;
		}
	}
}

// Face (m, l) lies on the top edge of row l, so l runs from 0 to ny inclusive. firstElement is the
// cell above the face and secondElement the cell below it, and either may be null at the grid edge
// or at an empty cell. Every face is written, including faces between two empty cells.
void setup_horizontal_sides(const ZorDisc& disc, const matrix<int>& cellToElement,
                            std::vector<ZorElement>& elements, ARX::matrix_view<ZorSide> faces) {
	progress("Setting up horizontal sides matrix\n");
	const GridSteps g(disc);
	const std::vector<double>& X = g.X;
	const std::vector<double>& Y = g.Y;
	const unsigned int nx = static_cast<unsigned int>(X.size());
	const unsigned int ny = static_cast<unsigned int>(Y.size());

	for (unsigned int l = 0; l <= ny; ++l) {
		for (unsigned int m = 0; m < nx; ++m) {
			ZorSide& s = faces(m, l);
			s.horizontal = true;
			s.gridPos = ARX::point2D<int>(static_cast<int>(m), static_cast<int>(l));
			s.xCenter = g.xStart[m] + X[m] / 2;
			// The face height is the depth of its grid line subtracted from H. The last row of
			// faces, l = ny, lies at height 0.
			s.yCenter = g.H - g.yStart[l];
			s.firstElement = l > 0 ? elementAt(cellToElement, elements, m, l - 1) : nullptr;
			s.secondElement = l < ny ? elementAt(cellToElement, elements, m, l) : nullptr;
			// The weights come from the element heights across the face. A missing side is passed
			// as -1, which setWeights never reads.
			setWeights(s, s.firstElement ? s.firstElement->dy : -1,
			           s.secondElement ? s.secondElement->dy : -1);
			if (g.rsym) {
				// An annulus from the column's left edge over its width.
				double r1 = g.xStart[m];
				double r2 = r1 + X[m];
				s.area = SIDE_PI * (r2 * r2 - r1 * r1);
			}
			else
				s.area = X[m] * g.dz;
		}
	}
}

// Face (m, l) lies on the left edge of column m, so m runs from 0 to nx inclusive. firstElement is
// the cell to the left and secondElement the cell to the right, and either may be null.
void setup_vertical_sides(const ZorDisc& disc, const matrix<int>& cellToElement,
                          std::vector<ZorElement>& elements, ARX::matrix_view<ZorSide> faces) {
	progress("Setting up vertical sides matrix\n");
	const GridSteps g(disc);
	const std::vector<double>& X = g.X;
	const std::vector<double>& Y = g.Y;
	const unsigned int nx = static_cast<unsigned int>(X.size());
	const unsigned int ny = static_cast<unsigned int>(Y.size());

	for (unsigned int l = 0; l < ny; ++l) {
		for (unsigned int m = 0; m <= nx; ++m) {
			ZorSide& s = faces(m, l);
			s.horizontal = false;
			s.gridPos = ARX::point2D<int>(static_cast<int>(m), static_cast<int>(l));
			// The face lies on the grid line itself. In a radial grid this x is the radius used
			// for the area.
			s.xCenter = g.xStart[m];
			s.yCenter = g.H - g.yStart[l] - Y[l] / 2;
			s.firstElement = m > 0 ? elementAt(cellToElement, elements, m - 1, l) : nullptr;
			s.secondElement = m < nx ? elementAt(cellToElement, elements, m, l) : nullptr;
			// The weights come from the element widths across the face.
			setWeights(s, s.firstElement ? s.firstElement->dx : -1,
			           s.secondElement ? s.secondElement->dx : -1);
			// A cylinder surface at the radius of the grid line; 0 on the axis.
			s.area = g.rsym ? 2 * SIDE_PI * s.xCenter * Y[l] : Y[l] * g.dz;
		}
	}
}

// Horizontal faces are packed first, then vertical faces, each row by row. A side's number is its
// index in the vector. A face with a single element and no boundary condition is dropped, so
// link_elements_to_sides never sets that element's pointer for that direction.
void create_side_vector(ARX::matrix_view<ZorSide> horizontalFaces, ARX::matrix_view<ZorSide> verticalFaces,
                        std::vector<ZorSide>& sides) {
	progress("Renumbering sides and creating final sides vector\n");
	// A face carries a flux when it lies between two elements, or when it borders one element and
	// has a boundary condition.
	auto carriesFlux = [](const ZorSide& f) {
		return (f.firstElement && f.secondElement) ||
		       ((f.firstElement || f.secondElement) && !f.boundaryConds.empty());
	};
	const ARX::matrix_view<ZorSide> faceSets[2] = {horizontalFaces, verticalFaces};
	// Counted first so that the vector is allocated once: elements point
	// into it from the linking on.
	std::size_t count = 0;
	for (const ARX::matrix_view<ZorSide>& faces : faceSets)
		for (unsigned int row = 0; row < faces.rows(); ++row)
			for (unsigned int col = 0; col < faces.cols(); ++col)
				if (carriesFlux(faces(col, row)))
					++count;
	// The vector was cleared by setup_calculation, so the reserve covers exactly the faces that
	// are kept.
	sides.reserve(sides.size() + count);
	for (const ARX::matrix_view<ZorSide>& faces : faceSets)
		for (unsigned int row = 0; row < faces.rows(); ++row)
			for (unsigned int col = 0; col < faces.cols(); ++col) {
				const ZorSide& f = faces(col, row);
				if (carriesFlux(f)) {
					sides.push_back(f);
					sides.back().number = static_cast<int>(sides.size() - 1);
				}
				// a contact condition on a face between empty cells was warned
				// about when assigned
				else if (!f.contactConds.empty() && (f.firstElement || f.secondElement))
					throw ARX::Exception(
					    ARX::FormatString("Error while assigning contact condition '%1'. Reason : %2")
					        .arg(f.contactConds.front()->m_name)
					        .arg(
					            "On side is at boundary! Contact condition must be between material layers!"),
					    SETUP_LOCATION);
			}
	progress(ARX::FormatString("Side vector created, number of sides: %1\n").arg(sides.size()).str());
}

// One row per side, indexed by side number, with NUM_CP parameters that start at 0. If a side has
// several contact conditions, the last one's values overwrite the earlier ones.
void fill_contact_table(const std::vector<ZorSide>& sides, std::vector<std::vector<double>>& contactTable) {
	contactTable.assign(sides.size(), std::vector<double>(ZorContactCond::NUM_CP, 0.0));
	for (std::size_t i = 0; i < sides.size(); ++i)
		for (const ZorContactCond* kc : sides[i].contactConds)
			for (unsigned int p = 0; p < ZorContactCond::NUM_CP; ++p)
				contactTable[i][p] = kc->m_para[p].value;
}

// Elements receive pointers into sides. Any later growth of that vector that reallocates would
// leave these pointers dangling, which is why create_side_vector reserves the space first.
void link_elements_to_sides(std::vector<ZorSide>& sides) {
	progress("Linking elements to sides\n");
	for (ZorSide& s : sides) {
		if (s.horizontal) {
			// On a horizontal face the first element is the upper cell, so this face is its bottom
			// side.
			if (s.firstElement)
				s.firstElement->sideBottom = &s;
			if (s.secondElement)
				s.secondElement->sideTop = &s;
		}
		else {
			// On a vertical face the first element is the left cell, so this face is its right
			// side.
			if (s.firstElement)
				s.firstElement->sideRight = &s;
			if (s.secondElement)
				s.secondElement->sideLeft = &s;
		}
	}
}

// --- Assignment onto elements and sides --------------------------------------

void assign_materials(const ZorAssignments& assignments, const std::vector<MaterialDescription>& materials,
                      const matrix<int>& cellToElement, std::vector<ZorElement>& elements) {
	// In setup_calculation every assigned name has already been checked by mark_used_mat, so the
	// search finds its entry. Selections are applied in order, and a later one overwrites the
	// material of an earlier one. VOID cells hold no element, so forEachElement visits none of
	// them.
	progress("Assigning materials\n");
	for (const ZorSelection& s : assignments.m_selections) {
		if (s.type != ZorSelection::MATERIAL)
			continue;
		const MM::Material* material = nullptr;
		if (s.name != "VOID") {
			auto it = findByName(materials.begin(), materials.end(), s.name);
			if (it != materials.end()) {
				// A material file that was missing when the project was read
				// leaves an empty record, which would run as a material
				// without any property.
				if (it->referenceState() == MaterialDescription::REF_EXTERNAL &&
				    it->material().m_filename.str().empty())
					throw ARX::Exception(
					    ARX::FormatString("Material '%1' has no data, its file '%2' was not read!")
					        .arg(it->name())
					        .arg(outputPathString(it->filename())),
					    "[assign_materials]");
				material = &it->material();
			}
		}
		forEachElement(s, cellToElement, elements, [material](ZorElement& e) { e.material = material; });
	}
}

// Initial conditions are appended, not replaced, so overlapping selections give one element
// several of them, in selection order.
void assign_ic(const ZorAssignments& assignments, const std::vector<ZorInitialCond>& conditions,
               const matrix<int>& cellToElement, std::vector<ZorElement>& elements) {
	progress("Assigning initial conditions\n");
	for (const ZorSelection& s : assignments.m_selections) {
		if (s.type != ZorSelection::INITIALCOND)
			continue;
		auto it = findByName(conditions.begin(), conditions.end(), s.name);
		if (it == conditions.end())
			throw std::runtime_error("Initial condition '" + s.name + "' is not defined!");
		const ZorInitialCond* ic = &*it;
		// Elements keep pointers into conditions, so that vector must not change size after this
		// call.
		forEachElement(s, cellToElement, elements, [ic](ZorElement& e) { e.initialConds.push_back(ic); });
	}
}

// Elements and the condition's own lists hold pointers and indices into conditions, so the vector
// must not grow afterwards. That is why the automatic adsorption entry is appended before this
// call. Element indices and total volume add up over every selection of the same condition.
void assign_fc(const ZorAssignments& assignments, std::vector<ZorFieldCond>& conditions,
               const matrix<int>& cellToElement, std::vector<ZorElement>& elements) {
	progress("Assigning field conditions\n");
	for (const ZorSelection& s : assignments.m_selections) {
		if (s.type != ZorSelection::FIELDCOND)
			continue;
		auto it = findByName(conditions.begin(), conditions.end(), s.name);
		if (it == conditions.end())
			throw std::runtime_error("Field condition '" + s.name + "' is not defined!");
		ZorFieldCond& fc = *it;
		std::size_t reached = 0;
		forEachElement(s, cellToElement, elements, [&fc, &reached](ZorElement& e) {
			e.fieldConds.push_back(&fc);
			fc.m_elementIndices.push_back(static_cast<unsigned int>(e.number));
			fc.m_totalVolume += e.volume;
			++reached;
		});
		if (reached == 0)
			s.warnNothingReached("Field condition", "[assign_fc]");
		// Each model's prepare runs only after the range's elements have received the condition.
		switch (fc.m_type) {
		case ZorFieldCond::LW_RADIATION:
			if (fc.hasFlag(ZorFieldCond::LW_RADIATION_X))
				pairRadiatingElements(s, fc, cellToElement, elements, true);
			if (fc.hasFlag(ZorFieldCond::LW_RADIATION_Y))
				pairRadiatingElements(s, fc, cellToElement, elements, false);
			break;
		case ZorFieldCond::GAS_CONVECTION:
			fc.m_gasConvectionModel.prepare(fc, s, cellToElement, elements);
			break;
		case ZorFieldCond::CONVECTIVE_SOURCE:
			fc.m_convectionModel.prepare(fc, s, cellToElement, elements);
			break;
		case ZorFieldCond::AMBIENTRADIATION:
			fc.m_ambientRadiationModel.prepare(fc, s, cellToElement, elements);
			break;
		default:
			break;
		}
	}
}

// Runs after both face matrices are set up, because it appends to their faces. It must also run
// before create_side_vector, which keeps one-sided faces only when they hold a boundary condition.
void assign_bc(const ZorAssignments& assignments, std::vector<ZorBoundaryCond>& conditions,
               const matrix<int>& cellToElement, std::vector<ZorElement>& elements,
               ARX::matrix_view<ZorSide> horizontalFaces, ARX::matrix_view<ZorSide> verticalFaces) {
	progress("Assigning boundary conditions\n");
	for (const ZorSelection& s : assignments.m_selections) {
		if (s.type != ZorSelection::BOUNDARYCOND)
			continue;
		auto it = findByName(conditions.begin(), conditions.end(), s.name);
		if (it == conditions.end())
			throw ARX::Exception("Boundary condition '" + s.name + "' is not defined!", "[assign_bc]");
		ZorBoundaryCond& bc = *it;
		const FacesGiven faces =
		    appendToFaces<ZorBoundaryCond>(s, &bc, &ZorSide::boundaryConds, horizontalFaces, verticalFaces);
		// A side between two elements exchanges with its neighbour, not with a
		// climate: the condition stays there without effect (the solver skips
		// it), so the user learns of it here, once, with the assignment.
		std::size_t reached = faces.touching - faces.inner;
		// Whatever the faces, the condition covers the elements of its range
		// (heat pipes and room couplings act on them); it acts on the elements
		// themselves only when selected with the element location.
		const bool onElements = s.location.test(ZorSelection::ELEMENT);
		forEachElement(s, cellToElement, elements, [&bc, &reached, onElements](ZorElement& e) {
			e.boundaryConds.push_back(&bc);
			bc.m_elementIndices.push_back(static_cast<unsigned int>(e.number));
			bc.m_totalVolume += e.volume;
			if (onElements)
				++reached;
		});
		// The warning about inner faces takes precedence, so a selection that also hits inner
		// faces never gets the nothing-reached warning.
		if (faces.inner > 0)
			s.warnInnerSides("Boundary condition", faces.inner, faces.faces, "[assign_bc]");
		else if (reached == 0)
			s.warnNothingReached("Boundary condition", "[assign_bc]");
	}
}

// Contact conditions go to faces only. A face that touches just one element makes
// create_side_vector throw. A selection where no face lies between two elements gets a warning
// here.
void assign_kc(const ZorAssignments& assignments, const std::vector<ZorContactCond>& conditions,
               ARX::matrix_view<ZorSide> horizontalFaces, ARX::matrix_view<ZorSide> verticalFaces) {
	progress("Assigning contact conditions\n");
	for (const ZorSelection& s : assignments.m_selections) {
		if (s.type != ZorSelection::CONTACTCOND)
			continue;
		auto it = findByName(conditions.begin(), conditions.end(), s.name);
		if (it == conditions.end())
			throw ARX::Exception("Contact condition '" + s.name + "' is not defined!", "[assign_kc]  ");
		if (appendToFaces<ZorContactCond>(s, &*it, &ZorSide::contactConds, horizontalFaces, verticalFaces).inner ==
		    0)
			s.warnNothingReached("Contact condition", "[assign_kc]");
	}
}

// --- Output set-up -----------------------------------------------------------

ARX::Path create_output_folder(const ARX::Path& folder, const PathPlaceholders& placeholders) {
	// Placeholders are replaced before any check, so all tests and the returned path use the
	// resolved folder rather than the absolute form used in messages.
	const ARX::Path resolved = folder.withReplacedPlaceholders(placeholders.placeholderMap());
	const std::string absolute = outputPathString(resolved.absolutePath());
	if (resolved.isFile())
		throw ARX::Exception("Couldn't create output directory '" + absolute +
		                         "'. A file with this path exists already.",
		                     SETUP_LOCATION);
	if (!resolved.exists()) {
		progress("Creating output folder '" + absolute + "'\n");
		// makePath reports failure through its return value, which is turned into an exception
		// here.
		if (!ARX::Path::makePath(resolved))
			throw ARX::Exception("Couldn't create directory '" + absolute + "' (access denied?)",
			                     SETUP_LOCATION);
	}
	return resolved;
}

// Formats and files are copied from the project, and output files that no assignment names are
// dropped. Grids are copied only if a remaining file uses them. Files then get pointers to their
// grid and format and a path inside the output folder.
void setup_output_files(const ZorOutputs& outputs, const ZorAssignments& assignments,
                        const ARX::Path& outputFolder, const std::vector<ZorElement>& elements,
                        const matrix<int>& cellToElement, std::vector<ZorOutputFormat>& outputFormats,
                        std::vector<ZorOutputFile>& outputFiles, std::vector<ZorOutputGrid>& outputGrids) {
	progress("Setting up output grids\n");
	outputFiles.assign(outputs.m_outputFiles.begin(), outputs.m_outputFiles.end());
	outputFormats.assign(outputs.m_outputFormats.begin(), outputs.m_outputFormats.end());
	try {
		mark_used<ZorOutputFile, ZorSelection::FIELDOUTPUT>(assignments, outputFiles);
		mark_used<ZorOutputFile, ZorSelection::FLUXOUTPUT>(assignments, outputFiles);
	}
	catch (ARX::Exception& ex) {
		// The original exception is kept inside the new one, so its message is not lost.
		throw ARX::Exception(ex, "Error in output file assignment!", SETUP_LOCATION);
	}
	catch (std::exception& ex) {
		// Other exceptions carry only a text, so that text is logged before it is replaced by the
		// message about the output file assignment.
		ARX::ARX_Message(ARX::failure_text(ex), ARX::MSG_ERROR, SETUP_LOCATION, -1);
		throw ARX::Exception("Error in output file assignment!", SETUP_LOCATION);
	}
	outputFiles.erase(std::remove_if(outputFiles.begin(), outputFiles.end(),
	                                 [](const ZorOutputFile& f) { return !f.m_used; }),
	                  outputFiles.end());

	// One copy of each grid that a file uses, in project order.
	for (const ZorOutputGrid& grid : outputs.m_outputGrids)
		if (std::any_of(outputFiles.begin(), outputFiles.end(),
		                [&grid](const ZorOutputFile& f) { return f.m_outputGridName == grid.m_name; }))
			outputGrids.push_back(grid);

	progress("Assigning output ranges\n");
	const ARX::Path folder = outputFolder.absolutePath();
	for (ZorOutputFile& file : outputFiles) {
		// The converted name is used only in messages. The path is built from m_name itself.
		const std::string fileName = UTF8ToAnsi(file.m_name);
		// The first grid of that name is taken. Unlike formats, grids are not checked for
		// duplicates.
		auto grid = findByName(outputGrids.begin(), outputGrids.end(), file.m_outputGridName);
		if (grid == outputGrids.end())
			throw ARX::Exception("Output grid '" + file.m_outputGridName + "' used by output file '" +
			                         fileName + "' is not defined!",
			                     SETUP_LOCATION);
		file.m_grid = &*grid;
		auto format = findByName(outputFormats.begin(), outputFormats.end(), file.m_outputFormatName);
		if (format == outputFormats.end())
			throw ARX::Exception("Output format '" + file.m_outputFormatName + "' used by output file '" +
			                         fileName + "' is not defined!",
			                     SETUP_LOCATION);
		// A second format with the same name makes the choice ambiguous, so it is an error rather
		// than a silent pick of the first.
		if (findByName(std::next(format), outputFormats.end(), file.m_outputFormatName) !=
		    outputFormats.end())
			throw ARX::Exception("Ambiguous assignment of output format with name '" +
			                         file.m_outputFormatName + "'!",
			                     SETUP_LOCATION);
		file.m_format = &*format;
		// The name is joined to the output folder: a path in it would put
		// the result file somewhere else.
		if (file.m_name.find_first_of("/\\") != std::string::npos || file.m_name == "..")
			throw ARX::Exception("Invalid output file name '" + fileName +
			                         "': a result file must be written into the output folder!",
			                     SETUP_LOCATION);
		// The run writes files of its own into the output folder; a result
		// file of the same name would be overwritten by them (or overwrite them).
		static const char* const RUN_FILES[] = {"constr.txt", "restart.txt", "restart.txt.backup",
		                                        "restart.txt.tmp", "Pressure Field.txt"};
		for (const char* runFile : RUN_FILES)
			if (file.m_name == runFile)
				throw ARX::Exception("Invalid output file name '" + fileName + "': the run writes its own file '" +
				                         runFile + "' into the output folder!",
				                     SETUP_LOCATION);
		// The folder was made absolute once, before the loop, so every file path is built from the
		// same base.
		file.m_filePath = (folder / file.m_name).absolutePath();
		file.assignRanges(elements, cellToElement, assignments);
	}
}

namespace {

/// Removes the entries whose used flag is false, keeping the order of the rest.
template <typename T, typename IsUsed> void eraseUnused(std::vector<T>& entries, IsUsed isUsed) {
	// remove_if keeps the order of the remaining entries. Pointers to entries must be taken only
	// after this call, because erasing moves elements.
	entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const T& e) { return !isUsed(e); }),
	              entries.end());
}

/// Runs a marking step; its failure is reported and replaced by the step's own text.
template <typename F> void markOrFail(F mark, const char* failureText) {
	// Any std::exception is logged at error level and then replaced by failureText, so the caller
	// always receives an ARX::Exception.
	try {
		mark();
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ARX::failure_text(ex), ARX::MSG_ERROR, SETUP_LOCATION, -1);
		throw ARX::Exception(failureText, SETUP_LOCATION);
	}
}

/// The adsorption condition that the pollutant balance gives every element
/// without one of its own; it must stay the last field condition.
ZorFieldCond automaticAdsorption() {
	// Only the type and the transfer coefficient are set. It is appended after the unused field
	// conditions are erased, so its used flag is never tested.
	ZorFieldCond fc;
	fc.m_type = ZorFieldCond::VOCADSORPTION;
	fc.m_para[ZorFieldCond::GAS2SOLID_TRANSFER_COEFF] =
	    ARX::Parameter("Automatic adsorption FC", 0.1, "m3/s");
	return fc;
}

} // namespace

// The steps run in a fixed order. Lists are filtered before anything points into them, the grid is
// numbered before geometry is computed, faces get their conditions before they are packed, and
// sides are linked only after the side vector is complete. Every failure is rethrown as one
// ARX::Exception.
void ZorProject::setup_calculation(
    std::vector<MaterialDescription>& materials, std::vector<ZorWallData>& wallData,
    std::vector<ZorClimateCond>& climateConds, std::vector<ZorBoundaryCond>& boundaryConds,
    std::vector<ZorInitialCond>& initialConds, std::vector<ZorFieldCond>& fieldConds,
    std::vector<ZorContactCond>& contactConds, std::vector<ZorOutputFormat>& outputFormats,
    std::vector<ZorOutputFile>& outputFiles, std::vector<ZorOutputGrid>& outputGrids,
    std::vector<ZorElement>& elements, std::vector<ZorSide>& sides,
    std::vector<std::vector<double>>& contactTable, unsigned int& bandWidth, ARX::Path& outputFolder) const {
	ARX::IndentationGuard indent;
	// Every output is cleared first, so a repeated call starts from empty containers.
	materials.clear();
	wallData.clear();
	climateConds.clear();
	boundaryConds.clear();
	initialConds.clear();
	fieldConds.clear();
	contactConds.clear();
	outputFormats.clear();
	outputFiles.clear();
	outputGrids.clear();
	elements.clear();
	sides.clear();
	contactTable.clear();

	try {
		const ZorConditions& conds = m_conditions;
		progress("Transferring materials and conditions\n");

		materials.assign(m_materials.m_materials.begin(), m_materials.m_materials.end());
		markOrFail([&] { mark_used_mat(m_assignments, materials); }, "Error in material assignment!");
		// Only materials named by a material assignment survive, keeping the project's order.
		eraseUnused(materials, [](const MaterialDescription& m) { return m.isUsed(); });

		boundaryConds.assign(conds.m_boundaryConds.begin(), conds.m_boundaryConds.end());
		markOrFail(
		    [&] { mark_used<ZorBoundaryCond, ZorSelection::BOUNDARYCOND>(m_assignments, boundaryConds); },
		    "Error in boundary condition assignment!");
		eraseUnused(boundaryConds, [](const ZorBoundaryCond& c) { return c.m_used; });
		// All are checked before any is prepared.
		for (const ZorBoundaryCond& bc : boundaryConds)
			if (!bc.checkParameters())
				throw ARX::Exception("Error in boundary condition parameter", SETUP_LOCATION);
		for (ZorBoundaryCond& bc : boundaryConds)
			bc.setParameters();

		fieldConds.assign(conds.m_fieldConds.begin(), conds.m_fieldConds.end());
		markOrFail([&] { mark_used<ZorFieldCond, ZorSelection::FIELDCOND>(m_assignments, fieldConds); },
		           "Error in field condition assignment!");
		eraseUnused(fieldConds, [](const ZorFieldCond& c) { return c.m_used; });
		// The return value is not used here.
		for (const ZorFieldCond& fc : fieldConds)
			fc.checkParameters();
		// Appended before assignRemoteFieldCond and assign_fc. Both take pointers or indices into
		// fieldConds, and those would be invalidated by a later push_back.
		fieldConds.push_back(automaticAdsorption());
		// Each condition receives the complete list, including the automatic entry.
		for (ZorFieldCond& fc : fieldConds)
			fc.assignRemoteFieldCond(fieldConds);

		wallData.assign(conds.m_wallData.begin(), conds.m_wallData.end());
		// Only boundary conditions that survived filtering mark wall data. Wall data used only by
		// dropped conditions is therefore erased too.
		markOrFail([&] { mark_used_wd(boundaryConds, wallData); },
		           "Wrong wall data assignment in boundary condition!");
		eraseUnused(wallData, [](const ZorWallData& w) { return w.used; });
		// Wall data is attached after erasing, so each condition works with the final list.
		for (ZorBoundaryCond& bc : boundaryConds)
			bc.assignWallData(wallData);
		for (const ZorWallData& w : wallData)
			w.checkParameters();

		// Climate conditions can be marked by boundary conditions, by field conditions and by
		// solution definitions. All three marking steps must finish before the erase.
		climateConds.assign(conds.m_climateConds.begin(), conds.m_climateConds.end());
		markOrFail([&] { mark_used_cc(boundaryConds, climateConds); },
		           "Wrong climate condition assignment in boundary condition!");
		markOrFail([&] { mark_used_cc(fieldConds, climateConds); },
		           "Wrong climate condition assignment in field condition!");
		try {
			for (const ZorSolutionDefinition& sd : conds.m_solutionDefs) {
				// A solution definition without a percentage name needs no climate condition.
				if (sd.percentage.empty())
					continue;
				auto it = std::find_if(climateConds.begin(), climateConds.end(),
				                       [&sd](const ZorClimateCond& c) { return c.m_name == sd.percentage; });
				if (it == climateConds.end())
					throw ARX::Exception(
					    ARX::FormatString("Missing climate condition of type PERCENTAGE with name '%1'")
					        .arg(sd.percentage),
					    SETUP_LOCATION);
				// The referenced condition must exist and must also have the percentage type.
				if (it->m_type != ZorClimateCond::CC_PERCENTAGE)
					throw ARX::Exception(
					    ARX::FormatString("Climate condition with name '%1' should have type PERCENTAGE.")
					        .arg(sd.percentage),
					    SETUP_LOCATION);
				it->m_used = true;
			}
		}
		catch (ARX::Exception& ex) {
			throw ARX::Exception(ex, "Wrong climate condition assignment in solution definition!",
			                     SETUP_LOCATION);
		}
		eraseUnused(climateConds, [](const ZorClimateCond& c) { return c.m_used; });
		// Climate conditions are attached only after the erase, like wall data.
		for (ZorBoundaryCond& bc : boundaryConds)
			bc.assignClimateCond(climateConds);
		for (ZorFieldCond& fc : fieldConds)
			fc.assignClimateCond(climateConds);

		initialConds.assign(conds.m_initialConds.begin(), conds.m_initialConds.end());
		markOrFail([&] { mark_used<ZorInitialCond, ZorSelection::INITIALCOND>(m_assignments, initialConds); },
		           "Error in initial condition assignment!");
		eraseUnused(initialConds, [](const ZorInitialCond& c) { return c.used; });

		contactConds.assign(conds.m_contactConds.begin(), conds.m_contactConds.end());
		markOrFail([&] { mark_used<ZorContactCond, ZorSelection::CONTACTCOND>(m_assignments, contactConds); },
		           "Error in contact condition assignment!");
		eraseUnused(contactConds, [](const ZorContactCond& c) { return c.m_used; });
		// Each contact condition is checked and then prepared, one at a time.
		for (ZorContactCond& kc : contactConds) {
			kc.checkParameters();
			kc.prepareCalculation();
		}

		// The element grid.
		const unsigned int nx = static_cast<unsigned int>(m_disc.xSteps.m_data.size());
		const unsigned int ny = static_cast<unsigned int>(m_disc.ySteps.m_data.size());
		// An empty x or y discretization would give an empty grid. This must be caught before
		// check_ranges, which compares ranges against nx and ny.
		if (nx == 0 || ny == 0)
			throw ARX::Exception("Invalid or missing discretization (dx and dy vectors)!", SETUP_LOCATION);
		check_ranges(nx, ny, m_assignments);
		// Every cell starts empty (-1). select_used_elements then marks the cells that have a
		// material.
		simple_matrix<int> cellToElement(nx, ny, -1);
		progress("Creating element index matrix and selecting used elements\n");
		select_used_elements(m_assignments, cellToElement);
		// The geometry needs element indices in the matrix, so numbering must come first.
		bandWidth = number_elements(cellToElement, elements);
		calculate_element_geometry(m_disc, cellToElement, elements);

		// Materials, initial conditions and field conditions act on elements, so they need the
		// numbered elements with their volumes.
		assign_materials(m_assignments, materials, cellToElement, elements);
		assign_ic(m_assignments, initialConds, cellToElement, elements);
		assign_fc(m_assignments, fieldConds, cellToElement, elements);
		// Runs after assign_fc, because it reads the elements that the field conditions were
		// given.
		for (ZorFieldCond& fc : fieldConds)
			fc.checkRemoteFieldCond(elements);

		// Every face of the grid; only those that carry a flux become sides.
		std::vector<ZorSide> horizontalFaces(static_cast<std::size_t>(nx) * (ny + 1));
		std::vector<ZorSide> verticalFaces(static_cast<std::size_t>(nx + 1) * ny);
		ARX::matrix_view<ZorSide> horizontal(nx, ny + 1, horizontalFaces.data());
		ARX::matrix_view<ZorSide> vertical(nx + 1, ny, verticalFaces.data());
		setup_horizontal_sides(m_disc, cellToElement, elements, horizontal);
		setup_vertical_sides(m_disc, cellToElement, elements, vertical);
		// Boundary and contact conditions must be on the faces before packing, because
		// create_side_vector reads both lists.
		assign_bc(m_assignments, boundaryConds, cellToElement, elements, horizontal, vertical);
		assign_kc(m_assignments, contactConds, horizontal, vertical);
		create_side_vector(horizontal, vertical, sides);
		// The contact table is indexed by side number, so it is built only after the side vector
		// is final.
		fill_contact_table(sides, contactTable);
		link_elements_to_sides(sides);
		// Runs after the sides have been linked to the elements.
		for (ZorBoundaryCond& bc : boundaryConds)
			bc.setGeometryParameters(elements);

		// Outputs come last, because output files read the numbered elements and the cell matrix.
		outputFolder = create_output_folder(m_outputs.m_outputFolder, m_placeholders);
		setup_output_files(m_outputs, m_assignments, outputFolder, elements, cellToElement, outputFormats,
		                   outputFiles, outputGrids);
	}
	catch (ARX::Exception& ex) {
		// Any ARX::Exception is wrapped, keeping its message under the general set-up error.
		throw ARX::Exception(ex, "Error during project setup for calculation!", SETUP_LOCATION);
	}
	catch (std::exception& ex) {
		// Other exceptions are logged with their text before the general error replaces them.
		ARX::ARX_Message(ARX::failure_text(ex), ARX::MSG_ERROR, SETUP_LOCATION, -1);
		throw ARX::Exception("Error during project setup for calculation!", SETUP_LOCATION);
	}
}

// --- Solver start ------------------------------------------------------------

void prepare_calculation(const std::bitset<ZorInit::NUM_BE>& balanceEquations,
                         std::vector<MaterialDescription>& materials,
                         std::vector<ZorClimateCond>& climateConds, const PathPlaceholders& placeholders) {
	// Runs after setup_calculation on its filtered climate conditions and materials.
	const char* const FUNC_ID = "[prepare_calculation]";
	ARX::ARX_Message("Initializing climate conditions\n", ARX::MSG_PROGRESS, FUNC_ID, 1);
	{
		ARX::IndentationGuard indent;
		for (ZorClimateCond& cc : climateConds) {
			// Each climate condition is prepared with the project's placeholders. A message
			// follows only when data was actually read.
			cc.prepareCalculation(placeholders);
			if (cc.m_data.size() != 0)
				ARX::ARX_Message(ARX::FormatString("Read climate data for '%1' [%2]\n")
				                     .arg(cc.m_name)
				                     .arg(cc.m_data.size()),
				                 ARX::MSG_PROGRESS, FUNC_ID, 2);
		}
	}

	ARX::ARX_Message("Checking calculation capabilities of materials\n", ARX::MSG_PROGRESS, FUNC_ID, 1);
	// This guard lasts until the end of the function, so every material message is indented.
	ARX::IndentationGuard indent;
	for (const MaterialDescription& m : materials) {
		std::string file = m.filename().absolutePath().str();
		// An empty absolute path stands for a material without a file, and the messages use a
		// fixed text instead.
		if (file.empty())
			file = "internal Material";
		ARX::ARX_Message("Checking material '" + m.name() + "'\nfrom file: " + file, ARX::MSG_PROGRESS,
		                 FUNC_ID, 2);

		// Capabilities come from the material's parametrization, while flags come from its
		// identification. The checks below combine both.
		const unsigned int caps = m.material().getCapabilities();
		const std::uint32_t flags = m.material().m_identification.m_flags;
		auto has = [flags](unsigned int flag) { return (flags & flag) != 0; };
		// Every failure message takes the material name as %1 and the file text as %2.
		auto fail = [&](const char* text) {
			throw ARX::Exception(ARX::FormatString(text).arg(m.name()).arg(file), FUNC_ID);
		};
		// Heat conduction is needed in every run: the solver always carries temperatures.
		if (!(caps & MM::Material::CAP_HEAT_TRANSPORT))
			fail("Material '%1' misses parametrization for energy balance equation.\n%2");
		// The moisture check applies only when the moisture balance is switched on.
		if (balanceEquations.test(ZorInit::BE_MOISTURE)) {
			// Air layers and materials tight for vapour and water transport no moisture.
			bool exempt =
			    has(MM::MaterialIdentification::AIR) || (has(MM::MaterialIdentification::VAPOR_TIGHT) &&
			                                             has(MM::MaterialIdentification::WATER_TIGHT));
			// One of vapour transport or liquid transport is enough.
			if (!exempt && !(caps & (MM::Material::CAP_VAPOR_TRANSPORT | MM::Material::CAP_LIQUID_TRANSPORT)))
				fail("Material '%1' misses parametrization for moisture balance equation.\n%2");
		}
		// An air-tight material needs no air transport. Any other material does when the air
		// balance is switched on.
		if (balanceEquations.test(ZorInit::BE_AIR) && !has(MM::MaterialIdentification::AIR_TIGHT) &&
		    !(caps & MM::Material::CAP_AIR_TRANSPORT))
			fail("Material '%1' misses parametrization for air flow calculation.\n%2");
	}
}

} // namespace ZORIVAN

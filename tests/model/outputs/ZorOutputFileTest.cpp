/*
 * Checks ZorOutputFile. It reads and writes its own block. fmt, grid and initLastOutputValues
 * throw until the format and grid pointers are set. A format is looked up by name. assignRanges
 * walks the assignments that name this file and collects elements for a field format or sides for
 * a flux format. SmallModel builds a 3 by 2 grid with one empty cell whose elements and sides are
 * linked by pointer, so the expected collections can be traced by hand from the drawing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"
#include "model/outputs/ZorAssignments.h"
#include "model/basics/ZorElement.h"
#include "model/outputs/ZorOutputFile.h"
#include "model/outputs/ZorOutputFormat.h"
#include "model/outputs/ZorOutputGrid.h"
#include "model/basics/ZorSide.h"
#include "model/basics/simple_matrix.h"

using testing_support::CaptureMessages;
using testing_support::thrown;
using ZORIVAN::ZorAssignments;
using ZORIVAN::ZorElement;
using ZORIVAN::ZorOutputFile;
using ZORIVAN::ZorOutputFormat;
using ZORIVAN::ZorSide;

namespace {

/// A grid of 3 columns and 2 rows whose bottom right cell (2,1) is empty:
///
///     col 0   col 1   col 2
///   +-------+-------+-------+
///   |  e0   |  e1   |  e2   |  row 0
///   +-------+-------+-------+
///   |  e3   |  e4   |          row 1
///   +-------+-------+
///
/// Every face of an element is a side (as with boundary conditions all
/// round), numbered horizontal sides first, line by line from the top, then
/// vertical sides, row by row:
///   horizontal: line 0: 0 1 2, line 1: 3 4 5, line 2: 6 7
///   vertical:   row 0: 8 9 10 11, row 1: 12 13 14
struct SmallModel {
	static const int COLS = 3;
	static const int ROWS = 2;

	std::vector<ZorElement> elements;
	std::vector<ZorSide> sides;
	// Maps a cell, addressed as (column, row), to its element number, or to -1 for an empty cell.
	ZORIVAN::simple_matrix<int> cellToElement{COLS, ROWS, -1};

	SmallModel() {
		// Indexed [row][col]; only the bottom right cell is unused.
		const bool used[ROWS][COLS] = {{true, true, true}, {true, true, false}};
		for (int row = 0; row < ROWS; ++row)
			for (int col = 0; col < COLS; ++col)
				if (used[row][col]) {
					ZorElement e;
					e.gridPos = ARX::point2D<int>(col, row);
					// Numbers follow row order, giving e0 to e4; cell (2,1) keeps -1.
					e.number = static_cast<int>(elements.size());
					cellToElement.at(col, row) = e.number;
					elements.push_back(e);
				}
		// Returns null outside the grid or for an empty cell, so an edge face gets an element on
		// one side only.
		auto element = [&](int col, int row) -> ZorElement* {
			if (col < 0 || row < 0 || col >= COLS || row >= ROWS || cellToElement.at(col, row) == -1)
				return nullptr;
			return &elements[static_cast<std::size_t>(cellToElement.at(col, row))];
		};
		// first all sides, then the links: the vector must not move any more
		struct Face {
			bool horizontal;
			ZorElement* first;
			ZorElement* second;
		};
		std::vector<Face> faces;
		// Horizontal faces: line l lies between rows l-1 and l, with the element above first and
		// the element below second.
		for (int line = 0; line <= ROWS; ++line)
			for (int col = 0; col < COLS; ++col)
				faces.push_back({true, element(col, line - 1), element(col, line)});
		// Vertical faces: line l lies between columns l-1 and l, with the left element first and
		// the right element second.
		for (int row = 0; row < ROWS; ++row)
			for (int line = 0; line <= COLS; ++line)
				faces.push_back({false, element(line - 1, row), element(line, row)});
		for (const Face& f : faces)
			if (f.first != nullptr || f.second != nullptr) {
				ZorSide s;
				s.number = static_cast<int>(sides.size());
				s.horizontal = f.horizontal;
				s.firstElement = f.first;
				s.secondElement = f.second;
				sides.push_back(s);
			}
		// The first element is above or left of a side, so the side becomes its bottom or right.
		// The second element gets it as its top or left.
		for (ZorSide& s : sides) {
			if (s.firstElement != nullptr)
				(s.horizontal ? s.firstElement->sideBottom : s.firstElement->sideRight) = &s;
			if (s.secondElement != nullptr)
				(s.horizontal ? s.secondElement->sideTop : s.secondElement->sideLeft) = &s;
		}
	}
};

ZorAssignments assignments(const std::string& text) {
	ZorAssignments a;
	a.read(text);
	return a;
}

std::vector<int> sideNumbers(const ZorOutputFile& file) {
	std::vector<int> numbers;
	for (const ZorSide* s : file.m_sides)
		numbers.push_back(s->number);
	return numbers;
}

std::vector<int> elementNumbers(const ZorOutputFile& file) {
	std::vector<int> numbers;
	for (const ZorElement* e : file.m_elements)
		numbers.push_back(e->number);
	return numbers;
}

// Sets only the name and the format; the grid pointer stays null.
ZorOutputFile resolvedFile(const std::string& name, const ZorOutputFormat& format) {
	ZorOutputFile file;
	file.m_name = name;
	file.m_format = &format;
	return file;
}

// A field format named "T" and a flux format named "q", with single-point space and no or mean
// time handling.
const ZorOutputFormat FIELD_FORMAT("T", ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
                                   ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE);
const ZorOutputFormat FLUX_FORMAT("q", ZorOutputFormat::FLUX, ZorOutputFormat::HEATFLUX,
                                  ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_MEAN);

} // namespace

TEST(ZorOutputFile, SmallModelIsLinkedAsDrawn) {
	SmallModel m;
	ASSERT_EQ(m.elements.size(), 5u);
	ASSERT_EQ(m.sides.size(), 15u);
	EXPECT_EQ(m.elements[4].sideLeft->number, 13);
	EXPECT_EQ(m.elements[4].sideTop->number, 4);
	EXPECT_EQ(m.elements[4].sideRight->number, 14);
	EXPECT_EQ(m.elements[2].sideBottom->number, 5);
}

TEST(ZorOutputFile, ReadsAndWritesBlock) {
	CaptureMessages capture;
	ZorOutputFile file;
	// Indented keyword lines are accepted. The unknown COLOUR only warns, at verbosity 1.
	file.read("  NAME = surface.out\n  OUTPUT_FORMAT = T\n  COLOUR = blue\n  OUTPUT_GRID = hourly\n");
	EXPECT_EQ(file.m_name, "surface.out");
	EXPECT_EQ(file.m_outputFormatName, "T");
	EXPECT_EQ(file.m_outputGridName, "hourly");
	ASSERT_EQ(capture.messages().size(), 1u);
	EXPECT_EQ(capture.messages()[0].text, "Invalid or deprecated keyword 'COLOUR' in this section! (section [OUTPUT_FILE])");
	EXPECT_EQ(capture.messages()[0].verbosityLevel, 1);

	std::ostringstream out;
	file.write(out, 4);
	// Written order is NAME, OUTPUT_GRID, OUTPUT_FORMAT, not the read order.
	EXPECT_EQ(out.str(), "    [OUTPUT_FILE]\n"
	                     "      NAME                     = surface.out\n"
	                     "      OUTPUT_GRID              = hourly\n"
	                     "      OUTPUT_FORMAT            = T\n"
	                     "\n");

	// The SPECIES line shows up in the output once species is set.
	file.read("SPECIES = Formaldehyde\n");
	std::ostringstream withSpecies;
	file.write(withSpecies, 0);
	EXPECT_NE(withSpecies.str().find("  SPECIES                  = Formaldehyde\n\n"), std::string::npos);
}

TEST(ZorOutputFile, ReadErrors) {
	const char* const cases[][2] = {
		{"NAME surface.out", "Expected keyword, got 'NAME surface.out'!"},
		{"OUTPUT_GRID = ", "Missing value for keyword 'OUTPUT_GRID'!"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c[0]);
		CaptureMessages capture;
		ZorOutputFile file;
		ARX::Exception ex = thrown([&] { file.read(c[0]); });
		EXPECT_EQ(std::string(ex.what()), "Error reading output file definition data!");
		EXPECT_EQ(ex.location(), "[ZorOutputFile::read]");
		ASSERT_EQ(capture.ofType(ARX::MSG_ERROR).size(), 1u);
		EXPECT_EQ(capture.ofType(ARX::MSG_ERROR)[0].text, c[1]);
	}
}

TEST(ZorOutputFile, UnresolvedLinksThrow) {
	ZorOutputFile file;
	// Each throws while its pointer is still null. initLastOutputValues names the missing format
	// pointer.
	ARX::Exception ex = thrown([&] { file.fmt(); });
	EXPECT_EQ(std::string(ex.what()), "Output format not assigned yet!");
	ex = thrown([&] { file.grid(); });
	EXPECT_EQ(std::string(ex.what()), "Output grid not assigned yet!");
	ex = thrown([&] { file.initLastOutputValues(3, 4); });
	EXPECT_EQ(std::string(ex.what()), "Format pointer not initialized!");

	ZORIVAN::ZorOutputGrid grid;
	file.m_grid = &grid;
	file.m_format = &FIELD_FORMAT;
	EXPECT_EQ(&file.grid(), &grid);
	EXPECT_EQ(&file.fmt(), &FIELD_FORMAT);
}

TEST(ZorOutputFile, FormatByName) {
	// Two formats share the name "T".
	std::list<ZorOutputFormat> formats;
	formats.push_back(FLUX_FORMAT);
	formats.push_back(FIELD_FORMAT);
	formats.push_back(FIELD_FORMAT);
	ZorOutputFile file;
	file.m_outputFormatName = "T";
	// The first exact match is returned.
	EXPECT_EQ(file.format(formats), &*std::next(formats.begin()));
	file.m_outputFormatName = "t";
	// The match is case-sensitive, and no match gives nullptr.
	EXPECT_EQ(file.format(formats), nullptr);
}

TEST(ZorOutputFile, LastOutputValuesSizedByTheModel) {
	ZorOutputFile field = resolvedFile("f", FIELD_FORMAT);
	field.m_lastOutputValues.assign(3, 7.0);
	field.m_lastOutputTime = 99;
	// The field format sizes the list by the first count (120), the flux format by the second
	// (250). Old values are replaced by zeros and the last output time goes back to 0.
	field.initLastOutputValues(120, 250);
	EXPECT_EQ(field.m_lastOutputValues, std::vector<double>(120, 0.0));
	EXPECT_EQ(field.m_lastOutputTime, 0);

	ZorOutputFile flux = resolvedFile("q", FLUX_FORMAT);
	flux.initLastOutputValues(120, 250);
	EXPECT_EQ(flux.m_lastOutputValues, std::vector<double>(250, 0.0));
}

TEST(ZorOutputFile, FluxOutputCollectsEachSideOnce) {
	SmallModel m;
	ZorOutputFile file = resolvedFile("flux.out", FLUX_FORMAT);
	// Only selections named flux.out count. The MATERIAL selection adds nothing, but the
	// FIELDOUTPUT selection's LEFT TOP adds sides too. other.out's BOTTOM is ignored.
	file.assignRanges(m.elements, m.cellToElement,
	                  assignments("[SELECTION]\nTYPE = FLUXOUTPUT\nRANGE = 0 0 2 1\nNAME = flux.out\nLOCATION = LEFT\n"
	                              "[SELECTION]\nTYPE = MATERIAL\nRANGE = 0 0 2 1\nNAME = flux.out\n"
	                              "[SELECTION]\nTYPE = FIELDOUTPUT\nRANGE = 1 0 2 1\nNAME = flux.out\n"
	                              "LOCATION = LEFT TOP\n"
	                              "[SELECTION]\nTYPE = FLUXOUTPUT\nRANGE = 0 0 2 1\nNAME = other.out\n"
	                              "LOCATION = BOTTOM\n"));
	// left sides of all five elements, top sides of e1, e2 and e4
	EXPECT_EQ(sideNumbers(file), (std::vector<int>{1, 2, 4, 8, 9, 10, 12, 13}));
	// A flux file collects no elements.
	EXPECT_TRUE(file.m_elements.empty());
}

TEST(ZorOutputFile, ElementLocationAddsNoSide) {
	SmallModel m;
	ZorOutputFile file = resolvedFile("flux.out", FLUX_FORMAT);
	file.assignRanges(m.elements, m.cellToElement,
	                  assignments("[SELECTION]\nTYPE = FLUXOUTPUT\nRANGE = 0 0 2 1\nNAME = flux.out\n"
	                              "LOCATION = ELEMENT\n"
	                              "[SELECTION]\nTYPE = FLUXOUTPUT\nRANGE = 1 1 2 1\nNAME = flux.out\n"
	                              "LOCATION = RIGHT BOTTOM\n"));
	EXPECT_EQ(sideNumbers(file), (std::vector<int>{7, 14}));
}

// An output whose range holds only empty cells, or whose sides carry no
// flux, writes nothing; each such assignment is named with its range.
TEST(ZorOutputFile, AssignmentThatReachesNothingIsNamed) {
	struct Case {
		const ZorOutputFormat* format;
		const char* selection; // of out.f
		const char* named;     // the range in the warning, null: none
	};
	// The warning names the range as "c,r - c,r", with a flux location appended after " : ". The
	// ELEMENT case shows no such suffix.
	const Case cases[] = {
	    {&FLUX_FORMAT, "TYPE = FLUXOUTPUT\nRANGE = 2 1 2 1\nLOCATION = LEFT", "2,1 - 2,1 : Left"},
	    {&FLUX_FORMAT, "TYPE = FLUXOUTPUT\nRANGE = 0 0 2 1\nLOCATION = ELEMENT", "0,0 - 2,1"},
	    {&FIELD_FORMAT, "TYPE = FIELDOUTPUT\nRANGE = 2 1 2 1", "2,1 - 2,1"},
	    // one used cell is enough
	    {&FLUX_FORMAT, "TYPE = FLUXOUTPUT\nRANGE = 1 1 2 1\nLOCATION = RIGHT", nullptr},
	    {&FIELD_FORMAT, "TYPE = FIELDOUTPUT\nRANGE = 1 1 2 1", nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.selection);
		SmallModel m;
		CaptureMessages capture;
		ZorOutputFile file = resolvedFile("out.f", *c.format);
		file.assignRanges(m.elements, m.cellToElement,
		                  assignments(std::string("[SELECTION]\n") + c.selection + "\nNAME = out.f\n"));
		const auto warnings = capture.ofType(ARX::MSG_WARNING);
		if (c.named == nullptr) {
			EXPECT_TRUE(warnings.empty()) << capture.joined(ARX::MSG_WARNING);
			continue;
		}
		ASSERT_EQ(warnings.size(), 1u);
		EXPECT_EQ(warnings[0].text, std::string("Output file 'out.f' assigned to ") + c.named +
		                                " reaches no element or side and has no effect!");
		EXPECT_EQ(warnings[0].verbosityLevel, 1);
		EXPECT_EQ(warnings[0].location, "[ZorOutputFile::assignRanges]");
	}
}

// Field files collect elements whatever LOCATION says.
TEST(ZorOutputFile, FieldOutputCollectsEachElementOnce) {
	SmallModel m;
	ZorOutputFile file = resolvedFile("temperatures.out", FIELD_FORMAT);
	file.assignRanges(m.elements, m.cellToElement,
	                  assignments("[SELECTION]\nTYPE = FIELDOUTPUT\nRANGE = 1 0 2 1\nNAME = temperatures.out\n"
	                              "LOCATION = LEFT\n"
	                              "[SELECTION]\nTYPE = FLUXOUTPUT\nRANGE = 0 1 1 1\nNAME = temperatures.out\n"
	                              "[SELECTION]\nTYPE = FIELDOUTPUT\nRANGE = 0 0 1 1\nNAME = temperatures.out\n"));
	// Both FIELDOUTPUT ranges cover e1 and e4, yet each element appears once, in ascending order.
	EXPECT_EQ(elementNumbers(file), (std::vector<int>{0, 1, 2, 3, 4}));
	// A field file collects no sides.
	EXPECT_TRUE(file.m_sides.empty());
}

TEST(ZorOutputFile, RangeOutsideTheMatrixFails) {
	SmallModel m;
	CaptureMessages capture;
	ZorOutputFile file = resolvedFile("t.out", FIELD_FORMAT);
	// Column 3 lies outside the 3 columns. The message gives the index as [column,row] and the
	// size as [columns,rows].
	ARX::Exception ex = thrown([&] {
		file.assignRanges(m.elements, m.cellToElement,
		                  assignments("[SELECTION]\nTYPE = FIELDOUTPUT\nRANGE = 1 0 3 1\nNAME = t.out\n"));
	});
	EXPECT_EQ(std::string(ex.what()), "Error while assigning outputs!");
	EXPECT_EQ(ex.location(), "[ZorOutputFile::assignRanges]");
	const auto errors = capture.ofType(ARX::MSG_ERROR);
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0].text, "Matrix index [3,0] out of range! Matrix dimensions are [3,2].");
	EXPECT_EQ(errors[0].location, "[ZorOutputFile::assignRanges]");
	// what was collected before the failure stays
	EXPECT_EQ(elementNumbers(file), (std::vector<int>{1, 4, 2}));
}

// The format pointer is null here and is only asked for when an element of a matching selection is
// met.
TEST(ZorOutputFile, UnresolvedFormatFailsOnlyWhereAnElementIsMet) {
	SmallModel m;
	ZorOutputFile file;
	file.m_name = "t.out";
	// the empty cell alone never asks for the format
	file.assignRanges(m.elements, m.cellToElement,
	                  assignments("[SELECTION]\nTYPE = FIELDOUTPUT\nRANGE = 2 1 2 1\nNAME = t.out\n"
	                              "[SELECTION]\nTYPE = FIELDOUTPUT\nRANGE = 0 0 2 1\nNAME = other.out\n"));
	EXPECT_TRUE(file.m_elements.empty());

	CaptureMessages capture;
	ARX::Exception ex = thrown([&] {
		// Range 1 1 2 1 includes e4. The resulting fmt error is reported and then wrapped in the
		// assignment exception.
		file.assignRanges(m.elements, m.cellToElement,
		                  assignments("[SELECTION]\nTYPE = FIELDOUTPUT\nRANGE = 1 1 2 1\nNAME = t.out\n"));
	});
	EXPECT_EQ(std::string(ex.what()), "Error while assigning outputs!");
	EXPECT_TRUE(capture.contains("Output format not assigned yet!", ARX::MSG_ERROR));
}

TEST(ZorOutputFile, ClearResetsEverything) {
	ZorOutputFile file = resolvedFile("f", FIELD_FORMAT);
	file.read("OUTPUT_GRID = g\nOUTPUT_FORMAT = T\nSPECIES = VOC\n");
	file.m_filePath = ARX::Path("/tmp/f");
	file.m_lastOutputValues.assign(2, 1.0);
	// clear resets the names, species, path, both pointers and the stored last values.
	file.clear();
	EXPECT_EQ(file.m_name, "");
	EXPECT_EQ(file.m_outputGridName, "");
	EXPECT_EQ(file.m_outputFormatName, "");
	EXPECT_EQ(file.m_species, "");
	EXPECT_FALSE(file.m_filePath.isValid());
	EXPECT_EQ(file.m_format, nullptr);
	EXPECT_EQ(file.m_grid, nullptr);
	EXPECT_TRUE(file.m_lastOutputValues.empty());
}

#ifndef ZORIVAN_ZorOutputsH
#define ZORIVAN_ZorOutputsH

#include <bitset>
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <list>
#include <string>
#include <vector>

#include "arx/Parameter.h"
#include "arx/Path.h"
#include "arx/ptr_list.h"
#include "model/basics/ZorInit.h"
#include "model/outputs/ZorOutputFile.h"
#include "model/outputs/ZorOutputFormat.h"
#include "model/outputs/ZorOutputGrid.h"

class TiXmlElement;

namespace ZORIVAN5_OUTPUT_FILE_FILTERS {
class Zorivan5OutputData;
}

namespace ZORIVAN {

class FreezeThaw;
class MaterialDescription;
class ZorDisc;
class ZorElement;
class ZorProject;
class ZorSide;

/// All output definitions of a project (the OUTPUTS section): output grids,
/// formats and files in file order, the output folder and the general
/// settings that the solver takes over (hygroscopic limit, reference state
/// of the expansion outputs, freeze-thaw thresholds).
class ZorOutputs {
public:
	/// Keyword category "ZorOutputs::outputSections_t": the sub-sections.
	enum outputSections_t { GENERAL, GRIDS, FORMATS, FILES, NUM_OUTPUT_SECTIONS };
	/// Keyword category "ZorOutputs::ThawBeginKind": when a frozen element counts as thawed.
	enum ThawBeginKind { THAWZEROTEMPERATURE, THAWICEVOLUMERATE, NUM_THAW_BEGIN_KINDS };

	ZorOutputs() { clear(); }

	/// Empty lists and folder, default general settings.
	void clear();

	/// Reads the text of the OUTPUTS section (the lines after its header) and
	/// appends to the lists and settings. Throws ARX::Exception after
	/// reporting the cause; entries read before a failure stay.
	void read(const std::string& text);
	/// The sub-section readers that read() calls.
	void readOutputParameters(const std::string& text);
	void readOutputGrids(const std::string& text);
	void readOutputFormats(const std::string& text);
	void readOutputFiles(const std::string& text);

	/// Writes the section; nothing when there is no entry and no folder.
	void write(std::ostream& out) const;
	/// The sub-section writers that write() calls.
	void writeOutputParameters(std::ostream& out, unsigned long indent) const;
	void writeOutputGrids(std::ostream& out, unsigned long indent) const;
	void writeOutputFormats(std::ostream& out, unsigned long indent) const;
	void writeOutputFiles(std::ostream& out, unsigned long indent) const;

	/// Appends the Outputs element and a separator comment.
	void writeXML(TiXmlElement* parent) const;

	/// Without an output folder, sets it to "$(PROJECT_DIR)/<name>.results",
	/// name being the project file's name without extension.
	void setDefaultOutputDir(const ARX::Path& projectFile);

	/// The output file at that 0-based position; throws std::runtime_error
	/// for an index outside the list.
	ZorOutputFile& OF(unsigned long index);

	// ---- result files of a run (static: they work on the solver's copies) ----

	/// A range of a field output's element list.
	using ElementIterator = std::vector<const ZorElement*>::const_iterator;
	/// A range of a flux output's side list.
	using SideIterator = std::vector<const ZorSide*>::const_iterator;
	/// The balance equations of a run, bits indexed by ZorInit::balance_equations_t.
	using BalanceEquations = std::bitset<ZorInit::NUM_BE>;

	/// Which output times of its grid a result file gets a row at: none,
	/// every one after the start, or the start as well.
	enum RowTimes { ROWS_NEVER, ROWS_AFTER_START, ROWS_FROM_START };

	/// Opens one stream per output file, writes the headers and the
	/// construction outline, from the project's settings: its file path,
	/// balance equations, grid and output folder (placeholders replaced).
	/// The run's copies of the output files, materials, elements and sides
	/// come as arguments. See the overload below.
	static void initOutputFiles(const std::vector<ZorOutputFile>& outputFiles, const ZorProject& project,
	                            const std::vector<MaterialDescription>& materials,
	                            const std::vector<ZorElement>& elements, const std::vector<ZorSide>& sides,
	                            ARX::ptr_list<std::ofstream>& streams, bool restart, double restartTime = 0,
	                            const std::vector<RowTimes>& rows = {},
	                            std::vector<double>* fromTimes = nullptr);
	/// Opens one stream per output file (a null entry for a file that the
	/// run's balance equations cannot fill), writes the headers, then the
	/// construction outline into outputFolder (a resolved path; nothing is
	/// written when it is no directory). A restart run continuing at
	/// restartTime [s] first checks every existing file (continuedFiles),
	/// then cuts each back after its last row at or before that time and
	/// appends to it; one that is missing is created with a header, after a
	/// warning. `rows` tells per file at which output times the solver
	/// writes rows (defaultRowTimes for a file beyond it); `fromTimes`, when
	/// given, per file the time [s] from which it holds rows (0 beyond it),
	/// set to restartTime for a file created anew. Throws
	/// ARX::Exception when a file cannot be continued, created or written,
	/// naming the file and the reason; no file is cut then.
	static void initOutputFiles(const std::vector<ZorOutputFile>& outputFiles, const ARX::Path& projectFile,
	                            const BalanceEquations& balanceEquations, const ZorDisc& disc,
	                            const ARX::Path& outputFolder,
	                            const std::vector<MaterialDescription>& materials,
	                            const std::vector<ZorElement>& elements, const std::vector<ZorSide>& sides,
	                            ARX::ptr_list<std::ofstream>& streams, bool restart, double restartTime = 0,
	                            const std::vector<RowTimes>& rows = {},
	                            std::vector<double>* fromTimes = nullptr);
	/// True when a run of those balance equations creates and fills the file
	/// of that format.
	static bool createsFile(const ZorOutputFormat& format, const BalanceEquations& balanceEquations);
	/// True when the numbers of the format are integrals: over space, or
	/// of a flux over time.
	static bool integrates(const ZorOutputFormat& format);
	/// The unit of the numbers in a result file of the format, which its
	/// header names: VALUE_UNIT as written when it is a unit of the
	/// integral; a rate or density becomes the unit of its integral (by the
	/// header table, else the unit of the integral's group with the same
	/// operation and factor: kW/m2 over time gives kJ/m2, else, for a unit
	/// equal to its base unit, as that one: g/dm3 over space gives kg). False when a rate
	/// or density of the quantity has no such unit (the integral is taken
	/// over seconds, so kg/m2h has none); `unit` then is as far as adapted.
	static bool fileValueUnit(const ZorOutputFormat& format, std::string& unit);
	/// True when VALUE_UNIT is a unit of the quantity integrated as the
	/// format says (kg for a space integral of a moisture density).
	static bool isIntegralUnit(const ZorOutputFormat& format);
	/// The value units that an integrating format takes, in table order:
	/// the rates or densities of its quantity whose integral has a unit, and
	/// the units of the integral.
	static void integralValueUnits(const ZorOutputFormat& format, std::vector<std::string>& rates,
	                               std::vector<std::string>& integrals);
	/// Where the rows of a format fall when its quantity is computed: fields
	/// from the start, fluxes after it (time integrals from the start), none
	/// for time-reduced fields. The solver's writer and a continued run's
	/// checks both follow it.
	static RowTimes defaultRowTimes(const ZorOutputFormat& format);

	/// What a continued run found of one result file.
	struct ContinuedFile {
		bool exists = false;
		/// Bytes kept: the header and the rows up to the restart time.
		std::uint64_t keep = 0;
	};
	/// Checks every result file that a run continued at restartTime [s]
	/// creates (see continuedLength) before any is cut. A missing file is
	/// reported as a warning. Throws ARX::Exception naming the first file
	/// that cannot be continued.
	/// The geometry tables of a file's header are compared with those this
	/// run writes from disc, materials, elements and sides.
	static std::vector<ContinuedFile>
	continuedFiles(const std::vector<ZorOutputFile>& outputFiles, const std::vector<RowTimes>& rows,
	               const ARX::Path& projectFile, const BalanceEquations& balanceEquations, const ZorDisc& disc,
	               const std::vector<MaterialDescription>& materials, const std::vector<ZorElement>& elements,
	               const std::vector<ZorSide>& sides, double restartTime,
	               const std::vector<double>& fromTimes = {});
	/// The times of the rows that the file holds up to restartTime [s] (the
	/// output times of its grid from the start, or after fromTime [s] for a
	/// file created by a continued run at that time), in its time unit.
	static std::vector<double> rowTimes(const ZorOutputFile& outputFile, RowTimes rows, double restartTime,
	                                    double fromTime = 0);
	/// The same times in seconds.
	static std::vector<double> rowSeconds(const ZorOutputFile& outputFile, RowTimes rows, double restartTime,
	                                      double fromTime = 0);
	/// The times [s] of the first and the last complete row of a result file,
	/// and how far from the last a time may lie and still be its stamp.
	struct RowSpan {
		double first = 0;
		double last = 0;
		double lastTolerance = 0;
	};
	/// Reads the rows of an existing result file for their times; false when
	/// the file is missing, its header unreadable or it holds no row. Rows
	/// end at the first that is incomplete or whose stamp is no time.
	static bool rowTimeSpan(const ARX::Path& path, RowSpan& span);
	/// Bytes of an existing result file that a continued run keeps: its
	/// header, which must be `expected` (kind, quantity, units, space and
	/// time type, element or side list, text or binary, and the name of the
	/// project file), and one complete row at each of `times` (in the file's
	/// time unit; a text time stands for the numbers that round to it).
	/// With geometry, the header's grid, element and side tables must be
	/// those of `expected` and its materials table number the same
	/// materials, in the form the header writer gives the numbers; colours
	/// are not compared and another material name gives only a warning.
	/// A header may name `formerValueUnit` instead of the expected value
	/// unit (an integral's unit as earlier versions named it).
	/// Throws ARX::Exception naming the file and the header field or the
	/// first row that differs; never a length beyond the file.
	static std::uint64_t continuedLength(const ARX::Path& path,
	                                     const ZORIVAN5_OUTPUT_FILE_FILTERS::Zorivan5OutputData& expected,
	                                     bool withGeometry, const std::vector<double>& times,
	                                     const std::string& formerValueUnit = std::string());
	/// Fills the geometry tables of a header: materials, grid, element and
	/// side rows. Throws ARX::Exception (at location) when a material number
	/// exceeds the table.
	static void fillGeometry(ZORIVAN5_OUTPUT_FILE_FILTERS::Zorivan5OutputData& data, const ZorDisc& disc,
	                         const std::vector<MaterialDescription>& materials,
	                         const std::vector<ZorElement>& elements, const std::vector<ZorSide>& sides,
	                         const char* location);
	/// Fills the header fields of one result file, without the geometry;
	/// true when the header carries the geometry.
	static bool headerData(ZORIVAN5_OUTPUT_FILE_FILTERS::Zorivan5OutputData& data,
	                       const ZorOutputFile& outputFile, const ARX::Path& projectFile);
	/// Bytes of one record of the file, as the writers below lay it out; an
	/// estimate for text, whose numbers take as many characters as their
	/// digits need.
	static double estimatedRecordBytes(const ZorOutputFile& outputFile);
	/// The fewest bytes one record of the file takes: the time and every
	/// value in the narrowest field the writers give them (exact for
	/// binary records). A file of n records is at least n times this long.
	static double leastRecordBytes(const ZorOutputFile& outputFile);

	/// Writes the header of one result file of the project. See the overload below.
	static void writeHeader(std::ostream& out, const ZorOutputFile& outputFile, const ZorProject& project,
	                        const std::vector<MaterialDescription>& materials,
	                        const std::vector<ZorElement>& elements, const std::vector<ZorSide>& sides);
	/// Writes the header of one result file: kind, quantity, units adapted to
	/// spatial and time integrals, and for SINGLE outputs over other than
	/// exactly one element or side the construction's geometry. Throws
	/// ARX::Exception when the type is not set, a material number exceeds
	/// the table or the stream fails; std::runtime_error for missing geometry.
	static void writeHeader(std::ostream& out, const ZorOutputFile& outputFile, const ARX::Path& projectFile,
	                        const ZorDisc& disc, const std::vector<MaterialDescription>& materials,
	                        const std::vector<ZorElement>& elements, const std::vector<ZorSide>& sides);

	/// Bytes of the header that writeHeader writes for the file: known
	/// before the file is touched. Throws what writeHeader throws.
	static std::uint64_t headerBytes(const ZorOutputFile& outputFile, const ARX::Path& projectFile,
	                                 const ZorDisc& disc, const std::vector<MaterialDescription>& materials,
	                                 const std::vector<ZorElement>& elements, const std::vector<ZorSide>& sides);

	/// Writes "constr.txt" into the folder: one line per side at the edge of
	/// the construction or between two materials, "x1 x2 y 0" for a
	/// horizontal and "y1 y2 x 1" for a vertical side [m]. Nothing when the
	/// folder is no directory. Throws ARX::Exception when writing fails.
	static void writeConstructionOutline(const ARX::Path& outputFolder, const ZorDisc& disc,
	                                     const std::vector<ZorSide>& sides);

	/// The time t [s] in the named unit, in the shortest text that reads
	/// back as the same number.
	/// Throws ARX::Exception for a unit that is no time unit.
	static std::string format_time_difference(double t, const std::string& timeUnitName);

	/// Volume-weighted mean of values[number] over the elements; 0 for an
	/// empty range or zero volume.
	static double calculateElementMeanValue(const std::vector<double>& values, ElementIterator first,
	                                        ElementIterator last);
	/// The same of the elements' freeze-thaw cycle counts.
	static double calculateElementMeanValue(const std::vector<FreezeThaw>& values, ElementIterator first,
	                                        ElementIterator last);
	/// Sum of value times volume over the elements.
	static double calculateElementIntegral(const std::vector<double>& values, ElementIterator first,
	                                       ElementIterator last);
	static double calculateElementIntegral(const std::vector<FreezeThaw>& values, ElementIterator first,
	                                       ElementIterator last);
	/// Sum of the signed side values (negated on horizontal sides, as y
	/// grows upward while sides count downward) over the sum of the areas;
	/// 0 for an empty range or zero area. values holds flows through the
	/// sides [unit * m2], indexed by side number or, byPosition, by the
	/// position in the range.
	static double calculateSidesMeanValue(const std::vector<double>& values, SideIterator first, SideIterator last,
	                                      bool byPosition);
	/// Sum of the signed side values.
	static double calculateSidesIntegral(const std::vector<double>& values, SideIterator first, SideIterator last,
	                                     bool byPosition);

	/// Appends one record of a field output at time t [s]: text or, for a
	/// binary SINGLE format over at least two elements, binary. Throws
	/// ARX::Exception when the stream fails.
	static void writeFieldOuput(std::ostream& out, const ZorOutputFormat& format, double t,
	                            const std::vector<double>& values, ElementIterator first, ElementIterator last);
	/// The same with the freeze-thaw cycle counts as values.
	static void writeFieldOuput(std::ostream& out, const ZorOutputFormat& format, double t,
	                            const std::vector<FreezeThaw>& values, ElementIterator first, ElementIterator last);
	/// Appends one record of a flux output; single values are flux
	/// densities (signed value over area, 0 on a side without area).
	static void writeFluxOutput(std::ostream& out, const ZorOutputFormat& format, double t,
	                            const std::vector<double>& values, SideIterator first, SideIterator last,
	                            bool byPosition);

	std::list<ZorOutputGrid> m_outputGrids;
	std::list<ZorOutputFormat> m_outputFormats;
	std::list<ZorOutputFile> m_outputFiles;
	ARX::Path m_outputFolder;
	/// Upper limit of the hygroscopic range (relative humidity).
	ARX::Parameter m_maxHygRelHum;
	/// Reference temperature and relative humidity of the expansion outputs.
	ARX::Parameter m_expRefTemper;
	ARX::Parameter m_expRefRelHum;
	/// One of ThawBeginKind, read and written as its number.
	int m_thawBegin = THAWZEROTEMPERATURE;
	/// Ice volume ratio from which an element counts as frozen.
	ARX::Parameter m_freezeBegin;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorOutputsH

#ifndef ZORIVAN_ZorOutputFileH
#define ZORIVAN_ZorOutputFileH

#include <cstddef>
#include <iosfwd>
#include <list>
#include <string>
#include <vector>

#include "arx/Path.h"
#include "model/basics/simple_matrix.h"

namespace ZORIVAN {

class ZorAssignments;
class ZorElement;
class ZorOutputFormat;
class ZorOutputGrid;
class ZorSide;

/// One result file: its name, the format (what is written and how) and the
/// grid (when) it uses. The elements or sides it covers come from the
/// FIELDOUTPUT and FLUXOUTPUT assignments that name it. On the solver side
/// the format and grid links, the element and side lists point into the
/// solver's own copies, so a resolved definition belongs to that model.
class ZorOutputFile {
public:
	/// Empties texts, path, lists and kept values; both links become null.
	void clear();

	/// Reads the keyword lines of one OUTPUT_FILE block (header excluded).
	/// Throws ARX::Exception after reporting the cause.
	void read(const std::string& block);
	/// Writes the block (SPECIES only when given).
	void write(std::ostream& out, unsigned int indent) const;

	/// The first format of that list named like the file's format; null when none.
	const ZorOutputFormat* format(const std::list<ZorOutputFormat>& formats) const;
	/// The resolved format; throws ARX::Exception while unresolved.
	const ZorOutputFormat& fmt() const;
	/// The resolved grid; throws ARX::Exception while unresolved.
	const ZorOutputGrid& grid() const;
	/// Its sides (flux format) or elements: the values of one record.
	/// Throws ARX::Exception while the format is unresolved.
	std::size_t entryCount() const;
	/// The numbers of those sides or elements, in record order. Throws
	/// ARX::Exception while the format is unresolved.
	std::vector<int> entryNumbers() const;

	/// Sizes the kept values for time means by the model (one per element for
	/// a field format, one per side for a flux format) and zeroes them and
	/// the last output time. Throws ARX::Exception while the format is unresolved.
	void initLastOutputValues(unsigned int nElements, unsigned int nSides);

	/// Collects the elements (field format) or the sides named by the
	/// location flags (flux format) of every output assignment of this file,
	/// sorted by position in their vector and without repetitions. Throws
	/// ARX::Exception after reporting the cause (unresolved format, a cell
	/// outside the matrix).
	void assignRanges(const std::vector<ZorElement>& elements, const matrix<int>& cellToElement,
	                  const ZorAssignments& assignments);

	/// Name by which assignments refer to the file; also the result file's name.
	std::string m_name;
	std::string m_outputFormatName;
	std::string m_outputGridName;
	/// Absolute path of the result file, set by the calculation set-up.
	ARX::Path m_filePath;
	/// Species name (SPECIES); empty when not given.
	std::string m_species;
	/// Elements covered by a field output, in element vector order.
	std::vector<const ZorElement*> m_elements;
	/// Sides covered by a flux output, in side vector order.
	std::vector<const ZorSide*> m_sides;
	/// The resolved format (a solver copy); null until resolved.
	const ZorOutputFormat* m_format = nullptr;
	/// The resolved grid (a solver copy); null until resolved.
	const ZorOutputGrid* m_grid = nullptr;
	/// Values kept for time means.
	std::vector<double> m_lastOutputValues;
	/// Time of the last output [s].
	double m_lastOutputTime = 0;
	/// Set when a FIELDOUTPUT or FLUXOUTPUT assignment names the file; files
	/// that none names are left out of a run.
	bool m_used = false;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorOutputFileH

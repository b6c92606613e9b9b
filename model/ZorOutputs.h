#ifndef ZORIVAN_ZorOutputsH
#define ZORIVAN_ZorOutputsH

#include <iosfwd>
#include <list>
#include <string>

#include "arx/Parameter.h"
#include "arx/Path.h"
#include "model/ZorOutputFile.h"
#include "model/ZorOutputFormat.h"
#include "model/ZorOutputGrid.h"

class TiXmlElement;

namespace ZORIVAN {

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

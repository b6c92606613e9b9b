#ifndef MM_MaterialFunctionBaseH
#define MM_MaterialFunctionBaseH

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "mm/MM_ModelDataContainer.h"

namespace ARX {
class LinearSpline;
}

namespace MM {

/// Direction of a material function group. Transport properties may differ
/// per direction (anisotropic materials); storage has no direction.
enum MaterialDirection {
	MD_U = 0,   ///< first direction, section name without suffix
	MD_V = 1,   ///< second direction, section suffix "_V"
	MD_W = 2,   ///< third direction, section suffix "_W"
	MD_NONE = 3 ///< no direction (storage sections)
};

/// Section name suffix of a transport direction ("", "_V", "_W"); null for MD_NONE.
const char* directionSuffix(MaterialDirection direction);

/// Common base of the material function groups (storage, transport, contact
/// resistance). A group reads and writes one section of a material file: its
/// tabulated functions first, then its "[MODEL]" blocks, which are kept here
/// by model identifier.
class MaterialFunctionBase {
public:
	virtual ~MaterialFunctionBase() = default;

	/// Reads the section body given as text, one line per line break.
	virtual void read(const std::string& text) = 0;
	/// Reads the section body given as lines.
	virtual void read(const std::vector<std::string>& lines) = 0;
	virtual void readBinary(std::istream& in) = 0;
	/// Writes the section; indent in blanks.
	virtual void write(std::ostream& out, unsigned int indent, MaterialDirection direction,
	                   bool writeAll) const = 0;
	virtual void writeBinary(std::ostream& out) const = 0;
	/// Removes all model blocks; overrides reset their own data and call this.
	virtual void clear();

	/// Reads every "[MODEL]" block of the text into m_modelData and returns
	/// the text before the first block (without the line break ending it).
	std::string extractModelData(const std::string& text);
	/// Reads every "[MODEL]" block into m_modelData and returns the lines
	/// before the first block.
	std::vector<std::string> extractModelData(const std::vector<std::string>& lines);

	/// Writes all non-empty blocks in key order.
	void writeModels(std::ostream& out, unsigned int indent) const;
	/// Count (64 bit) and keys; block bodies have no binary form.
	void writeModelsBinary(std::ostream& out) const;
	/// Reads the form of writeModelsBinary; keys get empty blocks.
	void readModelsBinary(std::istream& in);

	/// Converts one inline model data line of an older file into a model
	/// block stored under modelId.
	void readModelsASCII(const std::string& data, const std::string& modelId);
	/// As above with the data line taken from the stream.
	void readModelsASCII(std::istream& in, const std::string& modelId);

	/// Model blocks by model identifier (the block's TYPE).
	std::map<std::string, ModelDataContainer> m_modelData;

protected:
	/// Called for a keyword line that is neither FUNCTION nor MODEL; returns
	/// true when the group takes the keyword (otherwise it is warned about).
	using KeywordHandler = std::function<bool(const std::string& keyword, const std::string& value)>;

	/// What differs between the groups when their section lines are read.
	struct SectionReadRules {
		SectionReadRules() = default;
		SectionReadRules(const char* category, ARX::LinearSpline* functions, unsigned int count,
		                 const char* where)
		    : functionCategory(category), splines(functions), splineCount(count), location(where) {}

		/// Keyword category of the group's functions ("MoistureStorage::Functions").
		const char* functionCategory = nullptr;
		/// Splines indexed by the category's values.
		ARX::LinearSpline* splines = nullptr;
		unsigned int splineCount = 0;
		/// Location of every message ("[MoistureStorage::read]").
		const char* location = nullptr;
		/// Whether inline "MODEL" lines of older files are accepted.
		bool acceptModelLines = false;
		/// FUNCTION among the last two lines (line list only); %1 = name.
		const char* tooFewLinesMessage = "Error reading data for function '%1'.";
		/// Wraps a failure of the spline reader, line list; %1 = name.
		const char* splineErrorLines = "Error reading data for function '%1'.";
		/// The same for text; %1 = name, an optional %2 = the failure's text.
		const char* splineErrorText = "Error reading data for function '%1'.";
		/// Further keywords of the group.
		KeywordHandler otherKeyword;
	};

	/// Reads a whole section body: its model blocks, then its function part.
	/// A failure gets the group's own entry `failure` on top, at the rules' location.
	void readSection(const std::vector<std::string>& lines, const SectionReadRules& rules,
	                 const char* failure);
	void readSection(const std::string& text, const SectionReadRules& rules, const char* failure);

	/// Reads the function part of a section body (after extractModelData).
	void readFunctionLines(const std::vector<std::string>& lines, const SectionReadRules& rules);
	/// The same for text; the lines after FUNCTION and MODEL are taken from
	/// the text without a check that they exist.
	void readFunctionText(const std::string& text, const SectionReadRules& rules);

	/// What differs between the groups when they write their section.
	struct SectionWriteRules {
		/// Value of the section name in "Material::Sections".
		int section;
		/// Transport sections carry the direction suffix and take U, V or W only.
		bool directional;
		const char* functionCategory;
		const ARX::LinearSpline* splines;
		unsigned int splineCount;
		/// Digits of the function values; 0 keeps the stream's precision.
		int precision;
		/// Location of the error message of a failed write ("[MoistureStorage::write]").
		const char* location;
		int verbosityLevel;
	};

	/// Writes a function section: header, functions, an empty line and the
	/// model blocks; nothing at all when it holds neither functions nor model
	/// blocks and writeAll is false. Never throws (see reportWriteError).
	void writeSection(std::ostream& out, unsigned int indent, MaterialDirection direction, bool writeAll,
	                  const SectionWriteRules& rules) const;

	/// Writes "\n", indent blanks, "[", section name, direction suffix, "]\n".
	/// With directional set, a direction other than U, V or W throws
	/// "Invalid material transport direction type!" after "[" and the name.
	static void writeSectionHeader(std::ostream& out, unsigned int indent, const char* sectionName,
	                               MaterialDirection direction, bool directional, const char* location);
	/// Writes every set function as a FUNCTION block under its canonical
	/// keyword; with writeAll also the unset ones, with two "0" lines.
	static void writeFunctions(std::ostream& out, unsigned int indent, const char* functionCategory,
	                           const ARX::LinearSpline* splines, unsigned int splineCount, bool writeAll);
	/// Handles a failure while a section is written: reports its text as an
	/// error message and marks the stream failed, so that a file writer
	/// sees that the section is incomplete instead of saving a file that
	/// cannot be read back.
	static void reportWriteError(std::ostream& out, const std::exception& ex, const char* location,
	                             int verbosityLevel);
};

/// Block text of an older serial-parallel transport model line, or the empty
/// text when the line cannot be read.
std::string transferPreV6SPModel(const std::string& data);
/// Block text of an older GAUSS retention model line, or the empty text when
/// the line cannot be read or the modality does not match the triples.
std::string transferPreV6GAUSSModel(const std::string& data);

} // namespace MM

#endif // MM_MaterialFunctionBaseH

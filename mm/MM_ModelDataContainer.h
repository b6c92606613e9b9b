#ifndef MM_ModelDataContainerH
#define MM_ModelDataContainerH

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "arx/LinearSpline.h"

namespace MM {

/// One "[MODEL]" block of a material function section: the model type, its
/// parameters as texts and its named functions. Nothing is interpreted here;
/// the model that uses the block reads the values it knows.
class ModelDataContainer {
public:
	/// Adds the block given as lines; lines holding "[MODEL]" are skipped.
	void read(const std::vector<std::string>& lines);
	/// Adds the block given as text, line by line.
	void read(const std::string& text);
	/// Writes the block ("[MODEL]" at indent blanks, entries 2 deeper) unless empty().
	void write(std::ostream& out, unsigned int indent) const;

	/// Value text of a parameter, or the empty text.
	std::string strings(const std::string& keyword) const;
	/// True without type, or without parameters and functions.
	bool empty() const;
	void clear();

	/// The blocks have no binary form: these read and write nothing.
	void readBinary(std::istream&) {}
	void writeBinary(std::ostream&) const {}

	/// Model identifier, e.g. "GAUSS".
	std::string m_type;
	/// Parameter keyword -> value text as read.
	std::map<std::string, std::string> m_strings;
	/// Function name -> spline.
	std::map<std::string, ARX::LinearSpline> m_functions;

private:
	/// Stores TYPE or a parameter.
	void setValue(const std::string& keyword, const std::string& value);
	/// Reads the function `name` from its x and y lines.
	void readFunction(const std::string& name, const std::string& xLine, const std::string& yLine);
};

/// Equal type, parameters and function points.
bool operator==(const ModelDataContainer& a, const ModelDataContainer& b);
inline bool operator!=(const ModelDataContainer& a, const ModelDataContainer& b) { return !(a == b); }

} // namespace MM

#endif // MM_ModelDataContainerH

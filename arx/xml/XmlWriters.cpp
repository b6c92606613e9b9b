/*
 * Builds TinyXML subtrees in the library's element forms. Each public writer creates its element
 * with appendElement, which links it at the end of the parent so the parent owns it, and sets
 * optional attributes only when their input is non-empty or non-zero. Numbers go into a single
 * text child through NumberStream, so the output does not follow the global locale. Two escape
 * functions turn outside text into a valid element name or comment body before it reaches these
 * writers.
 */
#include "arx/xml/XmlWriters.h"

#include <locale>
#include <sstream>

namespace ARX {
namespace XML {

namespace {

/// Number of '~' in the separator comment.
const std::size_t SEPARATOR_LENGTH = 100;
/// Significant digits of a real parameter value.
const int PARAMETER_PRECISION = 10;

/// A text stream with the classic locale and default (6 digit) precision.
struct NumberStream : std::ostringstream {
	// With the classic locale, 1234.5 is written as "1234.5", with '.' and no digit grouping,
	// whatever the global locale is.
	NumberStream() { imbue(std::locale::classic()); }
};

TiXmlElement* appendElement(TiXmlElement* parent, const std::string& name) {
	TiXmlElement* element = new TiXmlElement(name);
	parent->LinkEndChild(element);
	return element;
}

void addText(TiXmlElement* element, const std::string& text) {
	element->LinkEndChild(new TiXmlText(text));
}

template <typename T>
std::string valueList(const std::vector<T>& values) {
	NumberStream out;
	for (const T& v : values)
		out << v << ' ';
	return out.str();
}

template <typename T>
void appendIntegerParameter(TiXmlElement* parent, const std::string& name, const std::string& unitName,
							T value, bool nameAsTag) {
	TiXmlElement* element = appendElement(parent, nameAsTag ? name : std::string("ARX:Parameter"));
	if (!nameAsTag)
		element->SetAttribute("name", name);
	if (!unitName.empty())
		element->SetAttribute("unit", unitName);
	NumberStream out;
	out << value;
	addText(element, out.str());
}

bool isNameStartByte(unsigned char c) {
	// Any byte from 0x80 up is accepted, so UTF-8 sequences in a name are kept as they are rather
	// than checked.
	return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameByte(unsigned char c) {
	return isNameStartByte(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

} // namespace

void addComment(TiXmlElement* parent, const std::string& text) {
	parent->LinkEndChild(new TiXmlComment(text.c_str()));
}

void addSeparatorComment(TiXmlElement* parent) {
	// The separator holds only '~' and line breaks, so it needs no comment escaping.
	addComment(parent, "\n" + std::string(SEPARATOR_LENGTH, '~') + "\n");
}

TiXmlElement* appendSingleAttributeElement(TiXmlElement* parent, const char* elementName,
										   const char* attributeName, const std::string& attributeValue,
										   const std::string& text) {
	TiXmlElement* element = appendElement(parent, elementName);
	// A null attributeName leaves the element without attributes, and an empty text leaves it
	// without any child.
	if (attributeName != nullptr)
		element->SetAttribute(attributeName, attributeValue);
	if (!text.empty())
		addText(element, text);
	return element;
}

void appendARXParameterElement(TiXmlElement* parent, const std::string& name, const std::string& unitName,
							   double value, bool nameAsTag) {
	TiXmlElement* element = appendElement(parent, nameAsTag ? name : std::string("ARX:Parameter"));
	if (!nameAsTag)
		element->SetAttribute("name", name);
	element->SetAttribute("unit", unitName);
	NumberStream out;
	// Ten significant digits instead of the stream's six: 3.14159265358979 becomes "3.141592654".
	out.precision(PARAMETER_PRECISION);
	out << value;
	addText(element, out.str());
}

void appendARXParameterElement(TiXmlElement* parent, const std::string& name, const std::string& unitName,
							   unsigned int value, bool nameAsTag) {
	appendIntegerParameter(parent, name, unitName, value, nameAsTag);
}

void appendARXParameterElement(TiXmlElement* parent, const std::string& name, const std::string& unitName,
							   int value, bool nameAsTag) {
	appendIntegerParameter(parent, name, unitName, value, nameAsTag);
}

void appendARXUnitVectorElement(TiXmlElement* parent, const std::string& name, const std::string& unitName,
								const std::vector<double>& values, bool nameAsTag) {
	TiXmlElement* element = appendElement(parent, nameAsTag ? name : std::string("ARX:UnitVector"));
	if (!nameAsTag)
		element->SetAttribute("name", name);
	element->SetAttribute("unit", unitName);
	addText(element, valueList(values));
}

void appendARXLinearSplineElement(TiXmlElement* parent, const std::string& name,
								  const std::string& interpolation, const std::string& xUnitName,
								  const std::vector<double>& x, const std::string& yUnitName,
								  const std::vector<double>& y) {
	TiXmlElement* element = appendElement(parent, "ARX:LinearSpline");
	element->SetAttribute("name", name);
	if (!interpolation.empty())
		element->SetAttribute("interpolation", interpolation);
	// With nameAsTag, the children are named "X" and "Y" and carry only unit, with no name
	// attribute.
	appendARXUnitVectorElement(element, "X", xUnitName, x, true);
	appendARXUnitVectorElement(element, "Y", yUnitName, y, true);
}

void appendARXVectorElement(TiXmlElement* parent, const std::string& name, const std::vector<double>& values) {
	addText(appendElement(parent, name), valueList(values));
}

void appendARXVectorElement(TiXmlElement* parent, const std::string& name,
							const std::vector<unsigned int>& values) {
	addText(appendElement(parent, name), valueList(values));
}

void appendARXVectorElement(TiXmlElement* parent, const std::string& name, const std::vector<int>& values) {
	addText(appendElement(parent, name), valueList(values));
}

void appendARXPoint3DElement(TiXmlElement* parent, unsigned int id, const std::string& hint, double x,
							 double y, double z) {
	TiXmlElement* element = appendElement(parent, "ARX:Point3D");
	// readARXPoint3DElement reads a missing id as 0, so an id of 0 comes back unchanged without
	// the attribute.
	if (id != 0)
		element->SetAttribute("id", static_cast<int>(id)); // TinyXML's integer setter: signed decimal
	if (!hint.empty())
		element->SetAttribute("hint", hint);
	NumberStream out;
	// Six significant digits, one blank between values and none after: 1.0, 2.5, 1e-7 gives "1 2.5
	// 1e-07".
	out << x << ' ' << y << ' ' << z;
	addText(element, out.str());
}

void appendARXDateElement(TiXmlElement* parent, const std::string& name, const std::string& languageFormat,
						  const std::string& date, bool nameAsTag) {
	TiXmlElement* element = appendElement(parent, nameAsTag ? name : std::string("ARX:Date"));
	if (!nameAsTag)
		element->SetAttribute("name", name);
	// An empty languageFormat is omitted, and readARXDateElement then leaves its output unchanged,
	// so a caller reading it back presets that value.
	if (!languageFormat.empty())
		element->SetAttribute("languageFormat", languageFormat);
	addText(element, date);
}

void appendARXRotationMatrixElement(TiXmlElement* parent, const std::string& name, int elementID,
									const std::vector<std::vector<double>>& matrix) {
	// A null parent is ignored here, unlike the other writers, which link to the parent directly.
	if (parent == nullptr)
		return;
	TiXmlElement* element = appendElement(parent, name);
	if (elementID != 0)
		element->SetAttribute("elementID", elementID);
	NumberStream out;
	// Rows are flattened in order without row markers: a 3 x 3 matrix becomes nine values, each
	// followed by a blank, which readARXRotationMatrixElement regroups into three rows.
	for (const std::vector<double>& row : matrix)
		for (double v : row)
			out << v << ' ';
	addText(element, out.str());
}

std::string escapeElementName(const std::string& text) {
	std::string name;
	name.reserve(text.size() + 1);
	// A leading '_' is added when the first byte cannot start a name, and each disallowed byte
	// becomes '_': "3d pos" gives "_3d_pos", and "" gives "_".
	if (text.empty() || !isNameStartByte(static_cast<unsigned char>(text[0])))
		name += '_';
	for (char c : text)
		name += isNameByte(static_cast<unsigned char>(c)) ? c : '_';
	return name;
}

std::string escapeCommentText(const std::string& text) {
	std::string escaped;
	escaped.reserve(text.size() + 2);
	for (char c : text) {
		// A blank goes between two consecutive '-', so "a--b" becomes "a- -b" and "---" becomes "-
		// - -".
		if (c == '-' && !escaped.empty() && escaped.back() == '-')
			escaped += ' ';
		escaped += c;
	}
	// A final '-' would run into the closing "-->", so a blank is added: "x-" becomes "x- ".
	if (!escaped.empty() && escaped.back() == '-')
		escaped += ' ';
	return escaped;
}

} // namespace XML
} // namespace ARX

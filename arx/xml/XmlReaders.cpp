/*
 * Reads ARX-specific XML elements from a parsed TinyXML tree into plain values. Attributes are
 * looked up through attributeByName and texts through getText, which treats an element whose first
 * child is not a text as empty. Numbers are read by stream input in the classic locale, so the
 * decimal separator is a dot whatever the process locale. A missing or malformed required item
 * throws std::runtime_error through xmlError with the node's line. Outputs written before the
 * throw keep their new values.
 */
#include "arx/xml/XmlReaders.h"

#include <locale>
#include <sstream>
#include <stdexcept>

namespace ARX {
namespace XML {

namespace {

[[noreturn]] void xmlError(const TiXmlNode* node, const std::string& what) {
	throw std::runtime_error("Error in XML file, line " + std::to_string(node->Row()) + ": " + what);
}

/// Reads one value from the start of the text as stream input does.
template <typename T>
bool readValue(const std::string& text, T& value) {
	// Only the extraction is checked, not that the rest is consumed: "12abc" reads 12 and
	// succeeds, and " 2.5 m" reads 2.5.
	std::istringstream in(text);
	in.imbue(std::locale::classic());
	return static_cast<bool>(in >> value);
}

/// Fills values from the white-space separated tokens of the element's text;
/// a token that does not begin with a number throws "<prefix>'token'<suffix>".
template <typename T>
void readValueList(const TiXmlElement* element, std::vector<T>& values, const char* prefix,
				   const char* suffix) {
	// Cleared first, so on a throw values holds the tokens read before the bad one.
	values.clear();
	// An element without text gives "" here, so it yields an empty list rather than an error.
	std::istringstream tokens(getText(element));
	std::string token;
	while (tokens >> token) {
		T v;
		if (!readValue(token, v))
			xmlError(element, prefix + token + suffix);
		values.push_back(v);
	}
}

/// Stores the required attribute's value or throws with the given message.
void requiredAttribute(const TiXmlElement* element, const char* name, std::string& value,
					   const std::string& missingMessage) {
	const TiXmlAttribute* attr = attributeByName(element, name);
	if (attr == nullptr)
		xmlError(element, missingMessage);
	value = attr->Value();
}

} // namespace

const TiXmlAttribute* attributeByName(const TiXmlElement* element, const char* name) {
	if (element == nullptr)
		return nullptr;
	for (const TiXmlAttribute* attr = element->FirstAttribute(); attr != nullptr; attr = attr->Next())
		if (std::string(attr->Name()) == name)
			return attr;
	return nullptr;
}

const char* getText(const TiXmlElement* element) {
	const char* text = getTextUnsafe(element);
	return text != nullptr ? text : "";
}

const char* getTextUnsafe(const TiXmlElement* element) {
	// The element must not be null. Only the first child is examined, so a text after a leading
	// comment or child element is not found. The pointer is TinyXML's own storage and lives as
	// long as the node.
	const TiXmlNode* child = element->FirstChild();
	if (child == nullptr || child->ToText() == nullptr)
		return nullptr;
	return child->Value();
}

void readSingleAttributeElement(const TiXmlElement* element, const char* attributeName,
								std::string& attributeValue, std::string& text, bool optional) {
	if (attributeName != nullptr) {
		const TiXmlAttribute* attr = attributeByName(element, attributeName);
		if (attr != nullptr)
			attributeValue = attr->Value();
		else if (!optional)
			xmlError(element, std::string("Missing '") + attributeName + "' attribute in element.");
	}
	// The text is read even when an optional attribute is absent, and attributeValue then keeps
	// its earlier value.
	text = getText(element);
}

void readSingleAttributeElement(const TiXmlElement* parent, const char* childName, const char* attributeName,
								std::string& attributeValue, std::string& text) {
	// Only the first child with that name is read. A missing attribute empties attributeValue
	// instead of throwing.
	const TiXmlElement* child = parent->FirstChildElement(childName);
	if (child == nullptr)
		xmlError(parent, std::string("Missing child element '") + childName + "'.");
	if (attributeName != nullptr) {
		const TiXmlAttribute* attr = attributeByName(child, attributeName);
		attributeValue = attr != nullptr ? attr->Value() : "";
	}
	text = getText(child);
}

void readARXParameterElement(const TiXmlElement* element, std::string& name, std::string& unitName,
							 double& value) {
	requiredAttribute(element, "name", name, "Missing 'name' attribute in ARX:Parameter element.");
	requiredAttribute(element, "unit", unitName, "Missing 'unit' attribute in ARX:Parameter element.");
	if (!readValue(getText(element), value))
		xmlError(element, "Cannot read value in ARX:Parameter element.");
}

void readARXUnitVectorElement(const TiXmlElement* element, std::string& name, std::string& unitName,
							  std::vector<double>& values, bool nameAsTag) {
	// With nameAsTag the element's tag stands for the name and name is left untouched, as for the
	// X and Y children of a linear spline.
	if (!nameAsTag)
		requiredAttribute(element, "name", name, "Missing 'name' attribute in ARX:UnitVector element.");
	requiredAttribute(element, "unit", unitName, "Missing 'unit' attribute in ARX:UnitVector element.");
	readValueList(element, values, "Invalid floating point value '", "' in ARX:UnitVector.");
}

void readARXLinearSplineElement(const TiXmlElement* element, std::string& name, std::string& interpolation,
								std::string& xUnitName, std::vector<double>& x, std::string& yUnitName,
								std::vector<double>& y) {
	requiredAttribute(element, "name", name, "Missing 'name' attribute in ARX:LinearSpline element.");
	const TiXmlAttribute* interp = attributeByName(element, "interpolation");
	interpolation = interp != nullptr ? interp->Value() : "";
	std::string unusedName;
	// Children are read in document order. A repeated X or Y replaces the earlier values and unit,
	// and a missing one leaves its outputs unchanged.
	for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
		 child = child->NextSiblingElement()) {
		const std::string childName = child->Value();
		if (childName == "X")
			readARXUnitVectorElement(child, unusedName, xUnitName, x, true);
		else if (childName == "Y")
			readARXUnitVectorElement(child, unusedName, yUnitName, y, true);
		else
			xmlError(child, "Undefined child element '" + childName +
								"' in ARX:LinearSpline element, should be either X or Y.");
	}
}

void readARXVectorElement(const TiXmlElement* element, std::vector<double>& values) {
	readValueList(element, values, "Invalid floating point value '", "' in vector.");
}

// A token such as "7.9" reads 7, because readValue stops at the dot and still succeeds.
void readARXVectorElement(const TiXmlElement* element, std::vector<unsigned int>& values) {
	readValueList(element, values, "Invalid unsigned integer value '", "' in vector.");
}

void readARXVectorElement(const TiXmlElement* element, std::vector<int>& values) {
	readValueList(element, values, "Invalid unsigned integer value '", "' in vector.");
}

void readARXPoint3DElement(const TiXmlElement* element, unsigned int& id, std::string& hint, double& x,
						   double& y, double& z) {
	// id stays 0 when the attribute is absent, and hint becomes empty.
	id = 0;
	if (const TiXmlAttribute* attr = attributeByName(element, "id")) {
		if (!readValue(attr->ValueStr(), id))
			xmlError(element, std::string("Invalid integer value '") + attr->Value() +
								  "' for 'id' attribute in ARX:Point3D element.");
	}
	const TiXmlAttribute* hintAttr = attributeByName(element, "hint");
	hint = hintAttr != nullptr ? hintAttr->Value() : "";
	const std::string text = getText(element);
	std::istringstream in(text);
	in.imbue(std::locale::classic());
	// Three numbers are needed from the start of the text; any further tokens are ignored.
	if (!(in >> x >> y >> z))
		xmlError(element, "Invalid value/encoding '" + text + "' of ARX:Point3D value.");
}

void readARXDateElement(const TiXmlElement* element, std::string& name, std::string& languageFormat,
						std::string& date, bool nameAsTag) {
	if (!nameAsTag)
		requiredAttribute(element, "name", name, "Missing 'name' attribute in ARX:Date element.");
	// languageFormat is overwritten only when the attribute is present, so the caller's value
	// stays otherwise.
	if (const TiXmlAttribute* attr = attributeByName(element, "languageFormat"))
		languageFormat = attr->Value();
	date = getText(element);
}

void readARXRotationMatrixElement(const TiXmlElement* element, int& elementID,
								  std::vector<std::vector<double>>& matrix) {
	// A null element returns with both outputs unchanged.
	if (element == nullptr)
		return;
	int id = 0;
	if (const TiXmlAttribute* attr = attributeByName(element, "elementID")) {
		if (!readValue(attr->ValueStr(), id))
			xmlError(element, std::string("Invalid integer value '") + attr->Value() +
								  "' for 'elementID' attribute in ARX:RotationMatrix element.");
	}
	std::vector<double> values;
	readValueList(element, values, "Invalid floating point value '", "' in ARX:RotationMatrix.");
	// elementID and matrix are assigned only after every check, so on any throw they keep their
	// earlier contents.
	if (values.size() != 9)
		xmlError(element, "Expected 9 values in ARX:RotationMatrix element, found " +
							  std::to_string(values.size()) + ".");
	elementID = id;
	matrix.assign(3, std::vector<double>(3));
	// Row-major filling: value i goes to row i / 3, column i % 3, e.g. value 5 to matrix[1][2].
	for (std::size_t i = 0; i < 9; ++i)
		matrix[i / 3][i % 3] = values[i];
}

} // namespace XML
} // namespace ARX

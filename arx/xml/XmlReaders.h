#ifndef ARX_XML_XmlReadersH
#define ARX_XML_XmlReadersH

#include <string>
#include <vector>

#include <tinyxml.h>

namespace ARX {
namespace XML {

// Readers of the element forms written by XmlWriters.h. They hand back texts
// and numbers as written (no unit is looked up) and throw std::runtime_error
// "Error in XML file, line <n>: ..." on failure, n being the element's line
// in the parsed file (0 for an element built in memory). Outputs stored before
// a failure keep their new values. No reader checks the element's own tag.

/// The element's first attribute of that name (exact case), or null.
const TiXmlAttribute* attributeByName(const TiXmlElement* element, const char* name);
/// Text of the element's first child when that is a text node, else "".
const char* getText(const TiXmlElement* element);
/// As getText(), but null when the first child is missing or not a text.
const char* getTextUnsafe(const TiXmlElement* element);

/// Reads the attribute (when attributeName is not null) and the text of the
/// element. A missing attribute throws, or with optional leaves the value unchanged.
void readSingleAttributeElement(const TiXmlElement* element, const char* attributeName,
								std::string& attributeValue, std::string& text, bool optional = false);
/// Reads the parent's first child called childName (required); a missing
/// attribute of the child gives an empty value.
void readSingleAttributeElement(const TiXmlElement* parent, const char* childName, const char* attributeName,
								std::string& attributeValue, std::string& text);

/// Reads an "ARX:Parameter" element: name and unit (both required), value.
void readARXParameterElement(const TiXmlElement* element, std::string& name, std::string& unitName,
							 double& value);
/// Reads a unit vector; with nameAsTag the name is neither read nor changed.
void readARXUnitVectorElement(const TiXmlElement* element, std::string& name, std::string& unitName,
							  std::vector<double>& values, bool nameAsTag = false);
/// Reads an "ARX:LinearSpline" element; a missing X or Y child leaves its outputs unchanged.
void readARXLinearSplineElement(const TiXmlElement* element, std::string& name, std::string& interpolation,
								std::string& xUnitName, std::vector<double>& x, std::string& yUnitName,
								std::vector<double>& y);
/// Reads the value list of the element's text.
void readARXVectorElement(const TiXmlElement* element, std::vector<double>& values);
void readARXVectorElement(const TiXmlElement* element, std::vector<unsigned int>& values);
void readARXVectorElement(const TiXmlElement* element, std::vector<int>& values);
/// Reads an "ARX:Point3D" element: id (0 when missing), hint ("" when missing), x y z.
void readARXPoint3DElement(const TiXmlElement* element, unsigned int& id, std::string& hint, double& x,
						   double& y, double& z);
/// Reads a date element; languageFormat is left unchanged when the attribute is missing.
void readARXDateElement(const TiXmlElement* element, std::string& name, std::string& languageFormat,
						std::string& date, bool nameAsTag = false);
/// Reads the form that appendARXRotationMatrixElement() writes: "elementID"
/// (0 when missing) and exactly nine values, giving a 3 x 3 matrix. Nothing
/// happens for a null element.
void readARXRotationMatrixElement(const TiXmlElement* element, int& elementID,
								  std::vector<std::vector<double>>& matrix);

} // namespace XML
} // namespace ARX

#endif // ARX_XML_XmlReadersH

#ifndef ARX_XML_XmlWritersH
#define ARX_XML_XmlWritersH

#include <string>
#include <vector>

#include <tinyxml.h>

namespace ARX {
namespace XML {

// Writers of the library's element forms. Each appends new nodes as the last
// children of the given parent, which owns them from then on. Callers pass
// plain texts and numbers: a parameter's value already in its input/output
// unit, and that unit's name. Element names and comment texts are printed as
// given, so they must come from our own code; text from outside goes through
// escapeElementName() / escapeCommentText() first.

/// Appends a comment with the text, unchanged.
void addComment(TiXmlElement* parent, const std::string& text);
/// Appends the separator comment: a line break, 100 '~' and a line break.
void addSeparatorComment(TiXmlElement* parent);

/// Appends an element with at most one attribute (set when attributeName is
/// not null, also to an empty value) and a text child when text is not empty.
TiXmlElement* appendSingleAttributeElement(TiXmlElement* parent, const char* elementName,
										   const char* attributeName, const std::string& attributeValue,
										   const std::string& text);

/// Appends an "ARX:Parameter" element (or, with nameAsTag, an element named
/// by the name) with the attribute unit, also when unitName is empty, and the
/// value with 10 significant digits.
void appendARXParameterElement(TiXmlElement* parent, const std::string& name, const std::string& unitName,
							   double value, bool nameAsTag = false);
/// Integer forms: the unit attribute only when unitName is not empty.
void appendARXParameterElement(TiXmlElement* parent, const std::string& name, const std::string& unitName,
							   unsigned int value, bool nameAsTag = false);
void appendARXParameterElement(TiXmlElement* parent, const std::string& name, const std::string& unitName,
							   int value, bool nameAsTag = false);

/// Appends an "ARX:UnitVector" element (or one named by the name) with the
/// unit attribute and the values, each followed by a blank.
void appendARXUnitVectorElement(TiXmlElement* parent, const std::string& name, const std::string& unitName,
								const std::vector<double>& values, bool nameAsTag = false);

/// Appends an "ARX:LinearSpline" element with the children "X" and "Y"; the
/// attribute interpolation only when that text is not empty.
void appendARXLinearSplineElement(TiXmlElement* parent, const std::string& name,
								  const std::string& interpolation, const std::string& xUnitName,
								  const std::vector<double>& x, const std::string& yUnitName,
								  const std::vector<double>& y);

/// Appends an element named by the name holding the values, each followed by a blank.
void appendARXVectorElement(TiXmlElement* parent, const std::string& name, const std::vector<double>& values);
void appendARXVectorElement(TiXmlElement* parent, const std::string& name,
							const std::vector<unsigned int>& values);
void appendARXVectorElement(TiXmlElement* parent, const std::string& name, const std::vector<int>& values);

/// Appends an "ARX:Point3D" element ("id" when not 0, "hint" when not empty)
/// with the text "x y z".
void appendARXPoint3DElement(TiXmlElement* parent, unsigned int id, const std::string& hint, double x,
							 double y, double z);

/// Appends an "ARX:Date" element (or one named by the name) holding the
/// date text; "languageFormat" only when not empty.
void appendARXDateElement(TiXmlElement* parent, const std::string& name, const std::string& languageFormat,
						  const std::string& date, bool nameAsTag = false);

/// Appends an element named by the name ("elementID" when not 0) holding all
/// values row after row, each followed by a blank. Nothing without a parent.
void appendARXRotationMatrixElement(TiXmlElement* parent, const std::string& name, int elementID,
									const std::vector<std::vector<double>>& matrix);

/// An XML name made from outside text: bytes that may not stand in a name
/// become '_', and a name that cannot start so gets a leading '_'.
std::string escapeElementName(const std::string& text);
/// A comment text made from outside text: no "--" inside and no '-' at the
/// end, so the comment cannot close early or become malformed.
std::string escapeCommentText(const std::string& text);

} // namespace XML
} // namespace ARX

#endif // ARX_XML_XmlWritersH

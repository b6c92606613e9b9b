#ifndef ARX_XML_XmlPrinterH
#define ARX_XML_XmlPrinterH

#include <cstdio>
#include <string>

#include <tinyxml.h>

namespace ARX {
namespace XML {

// Our layout of an XML tree: one tab per nesting level, every child of an
// element on a line of its own, and a comment's framing line breaks moved
// outside the comment marks (so a separator comment stands between empty
// lines). Declarations, attributes and texts print as TinyXML prints them.

/// Prints any node at the given depth (0: directly below the document).
void printNode(FILE* out, const TiXmlNode* node, int depth);
/// Prints an element, its attributes and its children at the given depth.
void printElement(FILE* out, const TiXmlElement* element, int depth);
/// Prints a comment; its leading and trailing line break go outside the marks.
void printComment(FILE* out, const TiXmlComment* comment, int depth);
/// Prints every top-level node of the document, each followed by a line break.
void printDocument(FILE* out, const TiXmlDocument* doc, int depth = 0);

/// The printed form of a node (of a document: the whole file content).
std::string printToString(const TiXmlNode* node, int depth = 0);

} // namespace XML
} // namespace ARX

#endif // ARX_XML_XmlPrinterH

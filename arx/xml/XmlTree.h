#ifndef ARX_XML_XmlTreeH
#define ARX_XML_XmlTreeH

#include <cstdio>

#include <tinyxml.h>

namespace ARX {
namespace XML {

// Small utilities over a TinyXML tree: removing comments and a diagnostic
// dump of the tree's structure (written to standard output on purpose: it is
// a debugging aid, not a report of the program).

/// Removes and destroys every comment below the node, at any depth. Returns
/// true only when the node itself is a comment (which it leaves in place).
bool killAllComments(TiXmlNode* node);

/// Loads the XML file and dumps its tree, or prints why it could not.
void dump_to_stdout(const char* path);
/// Dumps the node and everything below it, starting at the given indentation.
void dump_to_stdout(const TiXmlNode* node, unsigned int indent = 0);
/// Dumps the element's attributes; returns their number.
int dump_attribs_to_stdout(const TiXmlElement* element, unsigned int indent);

/// The same dumps into any stream.
void dump_to_stream(FILE* out, const char* path);
void dump_to_stream(FILE* out, const TiXmlNode* node, unsigned int indent = 0);
int dump_attribs_to_stream(FILE* out, const TiXmlElement* element, unsigned int indent);

/// min(2n, 40) characters ending in "+ " (blanks before it).
const char* getIndent(unsigned int numIndents);
/// min(2n, 40) blanks.
const char* getIndentAlt(unsigned int numIndents);

} // namespace XML
} // namespace ARX

#endif // ARX_XML_XmlTreeH

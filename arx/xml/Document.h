#ifndef ARX_XML_DocumentH
#define ARX_XML_DocumentH

#include <cstdio>

#include <tinyxml.h>

namespace ARX {
namespace XML {

/// A TinyXML document that saves and prints itself in our layout (see
/// XmlPrinter.h). Everything else, SaveFile and LoadFile included, is
/// TinyXML's own: SaveFile opens the file in text mode, writes a UTF-8
/// byte-order mark only for a document loaded from a file that had one, and
/// returns false when the file cannot be opened or a write failed.
class Document : public TiXmlDocument {
public:
	using TiXmlDocument::TiXmlDocument;
	using TiXmlDocument::Print;

	/// Prints every top-level node in our layout, each followed by a line break.
	void Print(FILE* out, int depth = 0) const override;
};

} // namespace XML
} // namespace ARX

#endif // ARX_XML_DocumentH

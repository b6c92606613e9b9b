#ifndef ARX_XML_DocumentH
#define ARX_XML_DocumentH

#include <cstdio>
#include <string>

#include <tinyxml.h>

namespace ARX {
namespace XML {

/// A TinyXML document that saves and prints itself in our layout (see
/// XmlPrinter.h). Building and loading stay TinyXML's own.
class Document : public TiXmlDocument {
public:
	using TiXmlDocument::TiXmlDocument;
	using TiXmlDocument::Print;
	using TiXmlDocument::SaveFile;

	/// Prints every top-level node in our layout, each followed by a line break.
	void Print(FILE* out, int depth = 0) const override;

	/// Writes the document to the file (text mode; a UTF-8 byte-order mark only
	/// when the document was loaded from a file that had one). False when the
	/// file cannot be opened or any write failed, the final flush included.
	bool SaveFile(const char* path) const;
	bool SaveFile(const std::string& path) const { return SaveFile(path.c_str()); }
	/// Writes to the file the document was created or loaded with.
	bool SaveFile() const { return SaveFile(Value()); }
};

} // namespace XML
} // namespace ARX

#endif // ARX_XML_DocumentH

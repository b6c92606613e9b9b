#ifndef ARX_XML_DocumentH
#define ARX_XML_DocumentH

#include <cstddef>
#include <cstdio>
#include <string>

#include <tinyxml.h>

namespace ARX {
namespace XML {

/// A TinyXML document that saves and prints itself in our layout (see
/// XmlPrinter.h) and that every XML file or text of the program is loaded
/// through.
///
/// TinyXML steps over a whole UTF-8 sequence at once, also from a lead byte
/// directly before the terminating zero, and then reads on past the end of
/// its text. So the parser is never handed a text of ours that ends at its
/// terminator: it gets a copy followed by PADDING zero bytes, which no such
/// step can leave. TinyXML's own LoadFile reads past its buffer this way and
/// is hidden here.
class Document : public TiXmlDocument {
public:
	/// Zero bytes that follow a text given to the parser; a UTF-8 step covers
	/// at most four bytes.
	static constexpr std::size_t PADDING = 16;

	using TiXmlDocument::TiXmlDocument;
	using TiXmlDocument::Print;
	using TiXmlDocument::SaveFile;

	/// Loads the file: reads it into memory, turns CR LF and a lone CR into LF
	/// and parses it. The document takes the file's path as its name. False
	/// when the file cannot be opened (TinyXML's TIXML_ERROR_OPENING_FILE) or
	/// parsed; Error(), ErrorId() and ErrorDesc() tell which.
	bool LoadFile(const char* path, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
	bool LoadFile(const std::string& path, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING) {
		return LoadFile(path.c_str(), encoding);
	}
	/// Loads the file the document is named after.
	bool LoadFile(TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

	/// Replaces the content by the XML text of `size` bytes, which needs no
	/// terminating zero. False when it does not parse (see Error()).
	bool parse(const char* text, std::size_t size, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
	bool parse(const std::string& text, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING) {
		return parse(text.data(), text.size(), encoding);
	}
	/// Replaces the content by the XML text of `size` bytes, parsed where it
	/// stands: the PADDING bytes after it must be readable and zero.
	bool parsePadded(const char* text, std::size_t size, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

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

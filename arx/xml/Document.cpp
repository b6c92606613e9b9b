#include "arx/xml/Document.h"

#include "arx/xml/XmlPrinter.h"

namespace ARX {
namespace XML {

void Document::Print(FILE* out, int depth) const {
	printDocument(out, this, depth);
}

bool Document::SaveFile(const char* path) const {
	FILE* out = std::fopen(path, "w");
	if (out == nullptr)
		return false;
	// TinyXML writes the byte-order mark and calls our Print; a write error
	// that only shows when the buffer is flushed must fail the save too
	bool ok = TiXmlDocument::SaveFile(out);
	if (std::fclose(out) != 0)
		ok = false;
	return ok;
}

} // namespace XML
} // namespace ARX

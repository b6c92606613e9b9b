#include "arx/xml/Document.h"

#include "arx/xml/XmlPrinter.h"

namespace ARX {
namespace XML {

void Document::Print(FILE* out, int depth) const {
	printDocument(out, this, depth);
}

} // namespace XML
} // namespace ARX

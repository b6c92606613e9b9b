#include "arx/xml/Document.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <iterator>

#include "arx/xml/XmlPrinter.h"

namespace ARX {
namespace XML {

namespace {

/// Turns CR LF and a lone CR into LF, as XML wants line ends read.
void normaliseLineEnds(std::string& text) {
	std::size_t out = 0;
	for (std::size_t i = 0; i < text.size(); ++i) {
		if (text[i] == '\r') {
			text[out++] = '\n';
			if (i + 1 < text.size() && text[i + 1] == '\n')
				++i;
		}
		else
			text[out++] = text[i];
	}
	text.resize(out);
}

} // namespace

bool Document::LoadFile(const char* path, TiXmlEncoding encoding) {
	const std::string name(path); // path may point into our own name
	Clear();
	SetValue(name);
	std::ifstream in(name, std::ios_base::in | std::ios_base::binary);
	if (!in) {
		SetError(TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
		return false;
	}
	std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	normaliseLineEnds(text);
	const std::size_t size = text.size();
	text.append(PADDING, '\0');
	return parsePadded(text.data(), size, encoding);
}

bool Document::LoadFile(TiXmlEncoding encoding) {
	return LoadFile(std::string(Value()), encoding);
}

bool Document::parse(const char* text, std::size_t size, TiXmlEncoding encoding) {
	std::string padded(text, size);
	padded.append(PADDING, '\0');
	return parsePadded(padded.data(), size, encoding);
}

bool Document::parsePadded(const char* text, std::size_t size, TiXmlEncoding encoding) {
	assert(std::all_of(text + size, text + size + PADDING, [](char c) { return c == '\0'; }));
	(void)size; // only the assertion reads it
	Clear();
	TiXmlDocument::Parse(text, nullptr, encoding);
	return !Error();
}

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

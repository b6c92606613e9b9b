/*
 * Prints TinyXML trees in a tab-indented layout to a C stream. printNode dispatches by node type
 * to printElement, printComment and printDocument. These recurse through printNode with the depth
 * raised by one for children. Other node kinds print with TinyXML's own Print. printToString runs
 * the same path into a memory stream.
 */
#include "arx/xml/XmlPrinter.h"

#include <cstdlib>
#include <stdexcept>

namespace ARX {
namespace XML {

namespace {

void printIndentation(FILE* out, int depth) {
	for (int i = 0; i < depth; ++i)
		std::fputc('\t', out);
}

} // namespace

void printNode(FILE* out, const TiXmlNode* node, int depth) {
	if (node == nullptr)
		return;
	if (const TiXmlElement* element = node->ToElement())
		printElement(out, element, depth);
	else if (const TiXmlComment* comment = node->ToComment())
		printComment(out, comment, depth);
	else if (const TiXmlDocument* doc = node->ToDocument())
		printDocument(out, doc, depth);
	else
		node->Print(out, depth); // declaration, text, unknown: as TinyXML prints them
}

void printElement(FILE* out, const TiXmlElement* element, int depth) {
	printIndentation(out, depth);
	std::fputc('<', out);
	std::fputs(element->Value(), out);
	for (const TiXmlAttribute* attr = element->FirstAttribute(); attr != nullptr; attr = attr->Next()) {
		std::fputc(' ', out);
		attr->Print(out, depth);
	}

	const TiXmlNode* first = element->FirstChild();
	if (first == nullptr) {
		std::fputs(" />", out);
		return;
	}
	// An element whose only child is a text prints on one line, as <a>text</a>, without
	// indentation inside.
	if (first == element->LastChild() && first->ToText() != nullptr) {
		std::fputc('>', out);
		first->Print(out, depth + 1);
		std::fprintf(out, "</%s>", element->Value());
		return;
	}
	std::fputc('>', out);
	// Each non-text child starts a new line at depth + 1, and after the loop the closing tag gets
	// a line of its own at this depth.
	for (const TiXmlNode* child = first; child != nullptr; child = child->NextSibling()) {
		// a text among other children continues the current line
		if (child->ToText() == nullptr)
			std::fputc('\n', out);
		printNode(out, child, depth + 1);
	}
	std::fputc('\n', out);
	printIndentation(out, depth);
	std::fprintf(out, "</%s>", element->Value());
}

void printComment(FILE* out, const TiXmlComment* comment, int depth) {
	std::string text(comment->Value());
	if (text.empty())
		return;
	// A value "\nsep\n" prints a line break, then <!--sep--> at the indentation, then a line
	// break. A value of only "\n" prints one line break and no marks.
	if (text.front() == '\n') {
		std::fputc('\n', out);
		text.erase(0, 1);
		if (text.empty())
			return;
	}
	bool trailingLineBreak = false;
	if (text.back() == '\n') {
		text.pop_back();
		trailingLineBreak = true;
		if (text.empty()) {
			std::fputc('\n', out);
			return;
		}
	}
	printIndentation(out, depth);
	std::fputs("<!--", out);
	std::fwrite(text.data(), 1, text.size(), out);
	std::fputs("-->", out);
	if (trailingLineBreak)
		std::fputc('\n', out);
}

void printDocument(FILE* out, const TiXmlDocument* doc, int depth) {
	for (const TiXmlNode* node = doc->FirstChild(); node != nullptr; node = node->NextSibling()) {
		printNode(out, node, depth);
		std::fputc('\n', out);
	}
}

std::string printToString(const TiXmlNode* node, int depth) {
	char* buffer = nullptr;
	std::size_t size = 0;
	FILE* out = open_memstream(&buffer, &size);
	if (out == nullptr)
		throw std::runtime_error("Cannot open memory stream for printing XML.");
	printNode(out, node, depth);
	// The memory stream sets buffer and size only on flush or close, so they are read after
	// fclose.
	std::fclose(out);
	std::string result(buffer, size);
	std::free(buffer);
	return result;
}

} // namespace XML
} // namespace ARX

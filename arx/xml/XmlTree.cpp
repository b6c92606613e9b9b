/*
 * Strips comments from a TinyXML tree and prints an indented diagnostic view of a tree.
 * killAllComments recurses depth-first and lets each parent unlink its comment children. The dump
 * functions walk the tree the same way, one line per node plus one per attribute, with getIndent
 * and getIndentAlt supplying the leading blanks as suffixes of fixed 40-character strings.
 */
#include "arx/xml/XmlTree.h"

#include "arx/xml/Document.h"

namespace ARX {
namespace XML {

// A comment only reports itself and its parent does the removal, so a comment passed in as the
// root survives while every comment below it goes.
bool killAllComments(TiXmlNode* node) {
	if (node == nullptr)
		return false;
	if (node->ToComment() != nullptr)
		return true;
	TiXmlNode* child = node->FirstChild();
	while (child != nullptr) {
		TiXmlNode* next = child->NextSibling(); // taken before child may be destroyed
		// RemoveChild unlinks and deletes the comment, which is why the next sibling had to be
		// taken first.
		if (killAllComments(child))
			node->RemoveChild(child);
		child = next;
	}
	return false;
}

void dump_to_stdout(const char* path) {
	dump_to_stream(stdout, path);
}

void dump_to_stdout(const TiXmlNode* node, unsigned int indent) {
	dump_to_stream(stdout, node, indent);
}

int dump_attribs_to_stdout(const TiXmlElement* element, unsigned int indent) {
	return dump_attribs_to_stream(stdout, element, indent);
}

// Texts from the tree are always arguments of "%s", never the format itself.

void dump_to_stream(FILE* out, const char* path) {
	Document doc;
	if (doc.LoadFile(path)) {
		std::fprintf(out, "\n%s:\n", path);
		dump_to_stream(out, &doc, 0);
	}
	else {
		std::fprintf(out, "Failed to load file \"%s\"\n", path);
	}
}

void dump_to_stream(FILE* out, const TiXmlNode* node, unsigned int indent) {
	if (node == nullptr)
		return;
	std::fputs(getIndent(indent), out);
	switch (node->Type()) {
	case TiXmlNode::TINYXML_DOCUMENT:
		std::fputs("Document", out);
		break;
	case TiXmlNode::TINYXML_ELEMENT: {
		std::fprintf(out, "Element [%s]", node->Value());
		// The attributes go on their own lines one level deeper, and the count follows on a line
		// of its own.
		int count = dump_attribs_to_stream(out, node->ToElement(), indent + 1);
		if (count == 0)
			std::fputs(" (No attributes)", out);
		else if (count == 1)
			std::fprintf(out, "%s1 attribute", getIndentAlt(indent));
		else
			std::fprintf(out, "%s%d attributes", getIndentAlt(indent), count);
		break;
	}
	case TiXmlNode::TINYXML_COMMENT:
		std::fprintf(out, "Comment: [%s]", node->Value());
		break;
	case TiXmlNode::TINYXML_UNKNOWN:
		std::fputs("Unknown", out);
		break;
	case TiXmlNode::TINYXML_TEXT:
		std::fprintf(out, "Text: [%s]", node->Value());
		break;
	case TiXmlNode::TINYXML_DECLARATION:
		std::fputs("Declaration", out);
		break;
	default:
		break;
	}
	std::fputc('\n', out);
	// Each child is indented one level deeper, so a node at depth d starts with min(2d, 40)
	// characters.
	for (const TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
		dump_to_stream(out, child, indent + 1);
}

int dump_attribs_to_stream(FILE* out, const TiXmlElement* element, unsigned int indent) {
	if (element == nullptr)
		return 0;
	std::fputc('\n', out);
	int count = 0;
	// Both numeric probes run on every value: "5" prints int=5 and d=5.0, while a non-numeric text
	// prints only value=[...].
	for (const TiXmlAttribute* attr = element->FirstAttribute(); attr != nullptr; attr = attr->Next()) {
		std::fprintf(out, "%s%s: value=[%s]", getIndent(indent), attr->Name(), attr->Value());
		int ival;
		if (attr->QueryIntValue(&ival) == TIXML_SUCCESS)
			std::fprintf(out, " int=%d", ival);
		double dval;
		if (attr->QueryDoubleValue(&dval) == TIXML_SUCCESS)
			std::fprintf(out, " d=%1.1f", dval);
		std::fputc('\n', out);
		++count;
	}
	return count;
}

const char* getIndent(unsigned int numIndents) {
	static const char* const PATTERN = "                                      + ";
	static const unsigned int LENGTH = 40;
	// The result is the last n characters of the pattern: numIndents 3 gives n = 6, four blanks
	// and "+ "; 0 points at the terminator, giving ""; 20 or more caps at all 40.
	unsigned int n = numIndents < LENGTH / 2 ? numIndents * 2 : LENGTH;
	return &PATTERN[LENGTH - n];
}

const char* getIndentAlt(unsigned int numIndents) {
	static const char* const PATTERN = "                                        ";
	static const unsigned int LENGTH = 40;
	unsigned int n = numIndents < LENGTH / 2 ? numIndents * 2 : LENGTH;
	return &PATTERN[LENGTH - n];
}

} // namespace XML
} // namespace ARX

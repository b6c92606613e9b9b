/*
 * Checks the printer that writes TinyXML trees in a tab-indented layout: comment placement,
 * element layouts, escaping, declarations, and saving to disk. buildExample creates one small
 * document whose exact bytes are held in EXAMPLE. The example is printed from both the Document
 * wrapper and a plain TiXmlDocument, showing that the layout is the same for both. Temporary file
 * names include the process id, and the tests remove the files they create.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "arx/xml/Document.h"
#include "arx/xml/XmlPrinter.h"
#include "arx/xml/XmlWriters.h"

using namespace ARX::XML;

namespace {

std::string readFile(const std::string& path) {
	std::ifstream in(path, std::ios::binary);
	std::ostringstream content;
	content << in.rdbuf();
	return content.str();
}

std::string tempPath(const char* name) {
	// The process id in the name keeps runs that happen at the same time from sharing a file.
	return std::string(::testing::TempDir()) + name + std::to_string(::getpid());
}

std::string printComment(const std::string& text, int depth) {
	// The comment lives on the stack and is printed without a parent, at the given depth.
	TiXmlComment comment(text.c_str());
	return printToString(&comment, depth);
}

/// The example document: declaration, root with separator, parameter and empty element.
void buildExample(TiXmlDocument& doc) {
	doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
	TiXmlElement* root = new TiXmlElement("R");
	doc.LinkEndChild(root);
	// Prints as 100 tildes with a blank line on each side, as EXAMPLE shows.
	addSeparatorComment(root);
	appendARXParameterElement(root, "T", "C", 20);
	root->LinkEndChild(new TiXmlElement("E"));
}

const std::string TILDES(100, '~');
const std::string EXAMPLE = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
							"<R>\n"
							"\n"
							"\t<!--" + TILDES + "-->\n"
							"\n"
							"\t<ARX:Parameter name=\"T\" unit=\"C\">20</ARX:Parameter>\n"
							"\t<E />\n"
							"</R>\n";

} // namespace

TEST(XmlPrinterTest, ExampleDocumentPrintsByteForByte) {
	Document doc;
	buildExample(doc);
	EXPECT_EQ(printToString(&doc), EXAMPLE);

	const std::string path = tempPath("example.xml");
	// The saved file must hold the same bytes as printToString, including the final newline.
	ASSERT_TRUE(doc.SaveFile(path));
	EXPECT_EQ(readFile(path), EXAMPLE);
	std::remove(path.c_str());
}

TEST(XmlPrinterTest, PlainTinyXmlDocumentPrintsInOurLayout) {
	TiXmlDocument doc;
	buildExample(doc);
	EXPECT_EQ(printToString(&doc), EXAMPLE);
}

TEST(XmlPrinterTest, CommentLineBreaksMoveOutsideTheMarks) {
	struct Case {
		const char* text;
		const char* printed;
	};
	// One leading and one trailing line break move outside the comment marks, and any further
	// breaks stay inside. Text made only of breaks prints just the breaks, with no marks.
	// Indentation comes after a moved leading break. "--" and markup inside the text print
	// unescaped.
	const Case cases[] = {
		{"", ""},
		{"\n", "\n"},
		{"\n\n", "\n\n"},
		{"\n\nA", "\n\t\t<!--\nA-->"},
		{"A\n", "\t\t<!--A-->\n"},
		{"\nA", "\n\t\t<!--A-->"},
		{"A\n\n", "\t\t<!--A\n-->\n"},
		{"\nA\nB\n", "\n\t\t<!--A\nB-->\n"},
		{"a -- <b> & c", "\t\t<!--a -- <b> & c-->"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(printComment(c.text, 2), c.printed);
	}
	// Depth 0 and negative depths both print without indentation.
	EXPECT_EQ(printComment("A", 0), "<!--A-->");
	EXPECT_EQ(printComment("A", -2), "<!--A-->");
}

TEST(XmlPrinterTest, ElementLayouts) {
	TiXmlElement empty("e");
	empty.SetAttribute("a", "1");
	empty.SetAttribute("b", "x");
	// An element without children prints self-closed, with a space before "/>".
	empty.SetAttribute("a", "2"); // replaced in place, keeps its position
	EXPECT_EQ(printToString(&empty, 3), "\t\t\t<e a=\"2\" b=\"x\" />");

	TiXmlElement emptyText("e");
	emptyText.LinkEndChild(new TiXmlText(""));
	// Even an empty text child stops the self-closing form.
	EXPECT_EQ(printToString(&emptyText, 0), "<e></e>");

	TiXmlElement textThenChild("e");
	textThenChild.LinkEndChild(new TiXmlText("txt"));
	textThenChild.LinkEndChild(new TiXmlElement("c"));
	// Text that comes first stays on the opening line. The child gets its own indented line, and
	// the closing tag is indented to the element's depth.
	EXPECT_EQ(printToString(&textThenChild, 1), "\t<e>txt\n\t\t<c />\n\t</e>");

	TiXmlElement childThenText("e");
	childThenText.LinkEndChild(new TiXmlElement("c"));
	childThenText.LinkEndChild(new TiXmlText("txt"));
	// When the child comes first, the text follows it on the same line.
	EXPECT_EQ(printToString(&childThenText, 0), "<e>\n\t<c />txt\n</e>");

	TiXmlElement emptyComment("e");
	addComment(&emptyComment, "");
	emptyComment.LinkEndChild(new TiXmlElement("c"));
	// An empty comment prints as a blank line.
	EXPECT_EQ(printToString(&emptyComment, 0), "<e>\n\n\t<c />\n</e>");

	TiXmlElement comments("e");
	addComment(&comments, "x");
	addSeparatorComment(&comments);
	comments.LinkEndChild(new TiXmlElement("c"));
	// A separator adds a blank line on each side, unlike the plain comment x.
	EXPECT_EQ(printToString(&comments, 0), "<e>\n\t<!--x-->\n\n\t<!--" + std::string(100, '~') +
											   "-->\n\n\t<c />\n</e>");

	TiXmlElement nested("a");
	TiXmlElement* b = new TiXmlElement("b");
	nested.LinkEndChild(b);
	b->LinkEndChild(new TiXmlElement("c"));
	EXPECT_EQ(printToString(&nested, 0), "<a>\n\t<b>\n\t\t<c />\n\t</b>\n</a>");
}

TEST(XmlPrinterTest, AttributesAndTextsAreEscaped) {
	TiXmlElement quoted("e");
	quoted.SetAttribute("v", "a\"b");
	// A value that contains a double quote is wrapped in single quotes, and the quote is still
	// escaped.
	EXPECT_EQ(printToString(&quoted, 0), "<e v='a&quot;b' />");

	TiXmlElement lineFeeds("e");
	lineFeeds.SetAttribute("v", "1\n2");
	lineFeeds.LinkEndChild(new TiXmlText("a\nb<c>&d\te"));
	// Line feeds and tabs become character references in both attributes and text, so they survive
	// a reparse; <, > and & get entity escapes.
	EXPECT_EQ(printToString(&lineFeeds, 0), "<e v=\"1&#x0A;2\">a&#x0A;b&lt;c&gt;&amp;d&#x09;e</e>");
}

TEST(XmlPrinterTest, DeclarationLeavesOutEmptyTexts) {
	TiXmlDeclaration all("1.0", "UTF-8", "yes");
	// An empty version, encoding or standalone value is left out, so an all-empty declaration
	// prints as "<?xml ?>".
	EXPECT_EQ(printToString(&all), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>");
	TiXmlDeclaration none("", "", "");
	EXPECT_EQ(printToString(&none), "<?xml ?>");
}

TEST(XmlPrinterTest, SaveFileFailsWithoutCreatingAnything) {
	Document doc;
	buildExample(doc);
	// A missing directory makes SaveFile return false.
	EXPECT_FALSE(doc.SaveFile(std::string(::testing::TempDir()) + "no_such_dir/x.xml"));
}

TEST(XmlPrinterTest, SaveFileReportsAWriteErrorOfTheLastFlush) {
	// /dev/full can be opened but fails every write. The test is skipped where it is not writable.
	if (::access("/dev/full", W_OK) != 0)
		GTEST_SKIP() << "no /dev/full";
	Document doc;
	buildExample(doc); // small enough to stay in the stream buffer until closing
	// The whole document fits in the stream buffer, so the failure shows only at the final flush,
	// and SaveFile must still report it.
	EXPECT_FALSE(doc.SaveFile("/dev/full"));
}

TEST(XmlPrinterTest, ByteOrderMarkOnlyForLoadedDocumentsThatHadOne) {
	const std::string in = tempPath("bom_in.xml");
	{
		std::ofstream f(in, std::ios::binary);
		// The file starts with a UTF-8 byte order mark.
		f << "\xEF\xBB\xBF<R><E/></R>";
	}
	Document loaded;
	ASSERT_TRUE(loaded.LoadFile(in));
	const std::string out = tempPath("bom_out.xml");
	ASSERT_TRUE(loaded.SaveFile(out));
	// The loaded document keeps its byte order mark on save, and no declaration is added because
	// the file had none.
	EXPECT_EQ(readFile(out), "\xEF\xBB\xBF<R>\n\t<E />\n</R>\n");

	Document built;
	buildExample(built);
	ASSERT_TRUE(built.SaveFile(out));
	// A built document starts directly with the declaration, with no byte order mark.
	EXPECT_EQ(readFile(out).substr(0, 5), "<?xml");
	std::remove(in.c_str());
	std::remove(out.c_str());
}

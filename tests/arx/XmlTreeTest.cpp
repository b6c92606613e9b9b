/*
 * Tests the XML tree helpers: removing comment nodes, building indentation strings, and dumping a
 * node tree, a file or missing input. The dump tests send output into a memory stream through
 * dumped and compare the whole text. Any change of spacing, label or order in a dump breaks these
 * expectations.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "arx/xml/Document.h"
#include "arx/xml/XmlTree.h"
#include "arx/xml/XmlWriters.h"

using namespace ARX::XML;

namespace {

/// Collects what a dump writes into a memory stream.
template <typename F>
std::string dumped(F dump) {
	// open_memstream updates buffer and size only on flush or close, so the string is built after
	// fclose, and the buffer is released with free.
	char* buffer = nullptr;
	std::size_t size = 0;
	FILE* out = open_memstream(&buffer, &size);
	dump(out);
	std::fclose(out);
	std::string text(buffer, size);
	std::free(buffer);
	return text;
}

} // namespace

TEST(XmlTreeTest, KillAllCommentsAtAnyDepth) {
	TiXmlElement root("R");
	addComment(&root, "top");
	TiXmlElement* child = appendSingleAttributeElement(&root, "C", nullptr, "", "");
	addComment(child, "one");
	addSeparatorComment(child);
	appendSingleAttributeElement(child, "D", "a", "1", "t");

	// killAllComments returns false here even though it removed comments at two depths. The top
	// comment, the child's comment and the separator are gone, while element D keeps its text.
	EXPECT_FALSE(killAllComments(&root));
	ASSERT_EQ(root.FirstChild(), child);
	EXPECT_EQ(child->NextSibling(), nullptr);
	ASSERT_NE(child->FirstChild(), nullptr);
	EXPECT_EQ(std::string(child->FirstChild()->Value()), "D");
	EXPECT_EQ(child->FirstChild()->NextSibling(), nullptr);
	EXPECT_STREQ(child->FirstChildElement("D")->GetText(), "t");
}

TEST(XmlTreeTest, KillAllCommentsOnACommentOrNothing) {
	TiXmlElement root("R");
	addComment(&root, "c");
	TiXmlNode* comment = root.FirstChild();
	EXPECT_TRUE(killAllComments(comment));
	EXPECT_EQ(root.FirstChild(), comment);
	EXPECT_FALSE(killAllComments(nullptr));
}

TEST(XmlTreeTest, Indentation) {
	// For small n the indent is 2*(n-1) blanks and "+ ", and the alternative is 2*n blanks. For
	// example, n=3 gives four blanks then "+ ". From depth 20 on, both stop growing at 40
	// characters, even for 4000000000.
	const std::string full = std::string(38, ' ') + "+ ";
	struct Case {
		unsigned int n;
		std::string indent;
		std::string alt;
	};
	const Case cases[] = {
		{0, "", ""},
		{1, "+ ", "  "},
		{2, "  + ", "    "},
		{3, "    + ", "      "},
		{20, full, std::string(40, ' ')},
		{25, full, std::string(40, ' ')},
		{4000000000u, full, std::string(40, ' ')},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.n);
		EXPECT_EQ(getIndent(c.n), c.indent);
		EXPECT_EQ(getIndentAlt(c.n), c.alt);
	}
}

TEST(XmlTreeTest, DumpOfATree) {
	Document doc;
	doc.parse("<?xml version=\"1.0\"?>\n<R>\n<!-- %s %n -->\n<E a=\"5\" b=\"2.5\" c=\"x%d\">t%s</E>\n"
			  "<F one=\"1\"/><G/></R>");
	ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
	// children one level deeper than their element, attributes one level deeper still
	const std::string expected = "Document\n"
								 "+ Declaration\n"
								 "+ Element [R]\n"
								 " (No attributes)\n"
								 "  + Comment: [ %s %n ]\n"
								 "  + Element [E]\n"
								 "    + a: value=[5] int=5 d=5.0\n"
								 "    + b: value=[2.5] int=2 d=2.5\n"
								 "    + c: value=[x%d]\n"
								 "    3 attributes\n"
								 "    + Text: [t%s]\n"
								 "  + Element [F]\n"
								 "    + one: value=[1] int=1 d=1.0\n"
								 "    1 attribute\n"
								 "  + Element [G]\n"
								 " (No attributes)\n";
	// Only attributes that read as numbers get int and d fields, for example "2.5" gives int=2
	// d=2.5. An element without attributes prints " (No attributes)" with one blank at any depth.
	EXPECT_EQ(dumped([&](FILE* out) { dump_to_stream(out, &doc, 0); }), expected);
	EXPECT_EQ(dumped([&](FILE* out) { dump_to_stream(out, static_cast<const TiXmlNode*>(nullptr), 3); }), "");
	EXPECT_EQ(dumped([&](FILE* out) { EXPECT_EQ(dump_attribs_to_stream(out, nullptr, 1), 0); }), "");
}

TEST(XmlTreeTest, DumpOfAFile) {
	const std::string path = std::string(ZORIVAN_TEST_DATA_DIR) + "/xml/small_tree.xml";
	EXPECT_EQ(dumped([&](FILE* out) { dump_to_stream(out, path.c_str()); }),
			  "\n" + path + ":\nDocument\n+ Element [R]\n (No attributes)\n  + Element [E]\n"
							"    + name: value=[T]\n    1 attribute\n    + Text: [20]\n");

	const std::string missing = std::string(ZORIVAN_TEST_DATA_DIR) + "/xml/no_such_%s_file.xml";
	::testing::internal::CaptureStdout();
	// Flushing stdout puts the failure message into the captured text before capture ends. The %s
	// in the path is printed as it stands.
	dump_to_stdout(missing.c_str());
	std::fflush(stdout);
	EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Failed to load file \"" + missing + "\"\n");
}

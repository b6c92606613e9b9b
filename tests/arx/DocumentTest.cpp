#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "arx/xml/Document.h"
#include "arx/xml/XmlTree.h"

using ARX::XML::Document;

namespace {

/// Two pages of memory, the second one unreadable: bytes placed with
/// `atEnd` end right before it, so a parser that reads one byte too far
/// crashes instead of reading whatever memory follows.
class GuardedPage {
public:
	GuardedPage() : m_size(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))) {
		void* m = ::mmap(nullptr, 2 * m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
		m_memory = m == MAP_FAILED ? nullptr : static_cast<char*>(m);
		if (m_memory != nullptr && ::mprotect(m_memory + m_size, m_size, PROT_NONE) != 0) {
			::munmap(m_memory, 2 * m_size);
			m_memory = nullptr;
		}
	}
	~GuardedPage() {
		if (m_memory != nullptr)
			::munmap(m_memory, 2 * m_size);
	}
	GuardedPage(const GuardedPage&) = delete;
	GuardedPage& operator=(const GuardedPage&) = delete;

	bool valid() const { return m_memory != nullptr; }
	/// Copies the bytes so that their last one is the last readable byte.
	const char* atEnd(const std::string& bytes) {
		char* start = m_memory + m_size - bytes.size();
		std::memcpy(start, bytes.data(), bytes.size());
		return start;
	}

private:
	std::size_t m_size;
	char* m_memory;
};

const std::string DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
const std::string TWENTY_X(20, 'x');

std::string tempPath(const char* name) {
	return std::string(::testing::TempDir()) + name + std::to_string(::getpid());
}

void writeFile(const std::string& path, const std::string& bytes) {
	std::ofstream out(path, std::ios::binary);
	out << bytes;
}

std::string fixture(const char* name) {
	return std::string(ZORIVAN_TEST_DATA_DIR) + "/xml/" + name;
}

} // namespace

TEST(Document, TextEndingInsideAUtf8CharacterIsAParseError) {
	GuardedPage page;
	ASSERT_TRUE(page.valid());
	struct Case {
		std::string text;
		TiXmlEncoding encoding;
	};
	// the lead byte of a two-byte character as the very last byte, in a text
	// and in an attribute value, with UTF-8 given or taken from the declaration
	const Case cases[] = {
	    {"<a>" + TWENTY_X + "\xc4", TIXML_ENCODING_UTF8},
	    {DECLARATION + "<a>" + TWENTY_X + "\xc4", TIXML_DEFAULT_ENCODING},
	    {"<a b=\"" + TWENTY_X + "\xc4", TIXML_ENCODING_UTF8},
	    {DECLARATION + "<a b=\"" + TWENTY_X + "\xf0", TIXML_DEFAULT_ENCODING},
	};
	const std::string padding(Document::PADDING, '\0');
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		Document doc;
		EXPECT_FALSE(doc.parse(page.atEnd(c.text), c.text.size(), c.encoding));
		EXPECT_TRUE(doc.Error());
		// and the parser itself stays within the padding
		EXPECT_FALSE(doc.parsePadded(page.atEnd(c.text + padding), c.text.size(), c.encoding));
	}

	// the same with the character complete (and the element closed) reads
	const std::string complete = DECLARATION + "<a b=\"\xc4\x81\">" + TWENTY_X + "\xc4\x81</a>";
	Document doc;
	ASSERT_TRUE(doc.parse(page.atEnd(complete), complete.size())) << doc.ErrorDesc();
	EXPECT_STREQ(doc.RootElement()->GetText(), (TWENTY_X + "\xc4\x81").c_str());
	EXPECT_STREQ(doc.RootElement()->Attribute("b"), "\xc4\x81");
}

TEST(Document, ParserNeverLeavesThePadding) {
	GuardedPage page;
	ASSERT_TRUE(page.valid());
	// every cut of a document that uses each kind of node, followed by a lead
	// byte of each length (and bytes that lead nothing), parsed in place with
	// the padding as the last readable bytes. TinyXML takes some of the cuts
	// for whole documents; what counts is that none makes it read further.
	const std::string whole = "\xef\xbb\xbf" + DECLARATION +
	                          "\n<!DOCTYPE r>\n<r a=\"1\" b='x&amp;&#x41;&#65;y'>\n\t<!-- c -->\n"
	                          "\t<e>t&lt;x</e>\n\t<f><![CDATA[ab]]></f><g/>\n\t<?p x?>\n</r>\n";
	const unsigned char leads[] = {0xc4, 0xe2, 0xef, 0xf0, 0xf4, 0xf8, 0xfc, 0xfe, 0xff, 0xbb, 0x80};
	const std::string padding(Document::PADDING, '\0');
	for (TiXmlEncoding encoding : {TIXML_DEFAULT_ENCODING, TIXML_ENCODING_UTF8, TIXML_ENCODING_LEGACY}) {
		for (std::size_t n = 0; n <= whole.size(); ++n) {
			for (unsigned char lead : leads) {
				const std::string text = whole.substr(0, n) + char(lead);
				Document doc;
				doc.parsePadded(page.atEnd(text + padding), text.size(), encoding);
			}
		}
	}
	// the whole document parses in place as well
	Document doc;
	EXPECT_TRUE(doc.parsePadded(page.atEnd(whole + padding), whole.size())) << doc.ErrorDesc();
}

TEST(Document, LoadsFilesWithAndWithoutByteOrderMark) {
	for (const char* name : {"small_tree.xml", "small_tree_bom.xml"}) {
		SCOPED_TRACE(name);
		Document doc;
		ASSERT_TRUE(doc.LoadFile(fixture(name))) << doc.ErrorDesc();
		EXPECT_EQ(std::string(doc.Value()), fixture(name));
		const TiXmlElement* e = doc.RootElement()->FirstChildElement("E");
		ASSERT_NE(e, nullptr);
		EXPECT_STREQ(e->Attribute("name"), "T");
		EXPECT_STREQ(e->GetText(), "20");
		EXPECT_EQ(e->Row(), 2);
		// the mark is kept for writing the document back
		const std::string out = tempPath("bom_kept.xml");
		ASSERT_TRUE(doc.SaveFile(out));
		std::ifstream in(out, std::ios::binary);
		std::ostringstream written;
		written << in.rdbuf();
		EXPECT_EQ(written.str().compare(0, 3, "\xef\xbb\xbf") == 0, std::string(name) == "small_tree_bom.xml");
		std::remove(out.c_str());
	}

	// reloading the file the document is named after
	Document again(fixture("small_tree.xml").c_str());
	EXPECT_TRUE(again.LoadFile());
	ASSERT_NE(again.RootElement(), nullptr);
	EXPECT_EQ(std::string(again.Value()), fixture("small_tree.xml"));
}

TEST(Document, LoadFileReportsMissingEmptyAndBrokenFiles) {
	Document doc;
	EXPECT_FALSE(doc.LoadFile(fixture("no_such_file.xml")));
	EXPECT_EQ(doc.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
	EXPECT_EQ(std::string(doc.Value()), fixture("no_such_file.xml"));

	const std::string path = tempPath("broken.xml");
	writeFile(path, "");
	EXPECT_FALSE(doc.LoadFile(path));
	EXPECT_EQ(doc.ErrorId(), TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY);

	// a file that ends inside a UTF-8 character, read alone and through the dump
	writeFile(path, DECLARATION + "<a>" + TWENTY_X + "\xc4");
	EXPECT_FALSE(doc.LoadFile(path));
	EXPECT_TRUE(doc.Error());
	EXPECT_EQ(std::string(doc.Value()), path);
	::testing::internal::CaptureStdout();
	ARX::XML::dump_to_stdout(path.c_str());
	std::fflush(stdout);
	EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Failed to load file \"" + path + "\"\n");

	// an earlier document is gone once a file loads
	writeFile(path, "<b/>");
	ASSERT_TRUE(doc.LoadFile(path));
	EXPECT_STREQ(doc.RootElement()->Value(), "b");
	EXPECT_EQ(doc.RootElement()->NextSibling(), nullptr);
	std::remove(path.c_str());
}

TEST(Document, LoadFileReadsEveryLineEndAsLineFeed) {
	const std::string path = tempPath("line_ends.xml");
	writeFile(path, "<r>\r\n<!--a\r\nb\rc\nd-->\r<e/></r>");
	Document doc;
	ASSERT_TRUE(doc.LoadFile(path)) << doc.ErrorDesc();
	const TiXmlNode* comment = doc.RootElement()->FirstChild();
	ASSERT_NE(comment, nullptr);
	ASSERT_NE(comment->ToComment(), nullptr);
	EXPECT_STREQ(comment->Value(), "a\nb\nc\nd");
	ASSERT_NE(doc.RootElement()->FirstChildElement("e"), nullptr);
	EXPECT_EQ(doc.RootElement()->FirstChildElement("e")->Row(), 6);
	std::remove(path.c_str());
}

TEST(Document, ParseNeedsNoTerminatingZero) {
	GuardedPage page;
	ASSERT_TRUE(page.valid());
	const std::string text = "<r><e>1</e></r>";
	Document doc;
	ASSERT_TRUE(doc.parse(page.atEnd(text), text.size())) << doc.ErrorDesc();
	EXPECT_STREQ(doc.RootElement()->FirstChildElement("e")->GetText(), "1");
	// only the given bytes count
	EXPECT_FALSE(doc.parse(page.atEnd(text), text.size() - 4));
	EXPECT_TRUE(doc.parse(std::string("<s/>")));
	EXPECT_STREQ(doc.RootElement()->Value(), "s");
	EXPECT_EQ(doc.RootElement()->NextSibling(), nullptr);
}

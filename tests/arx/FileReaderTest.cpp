/*
 * Tests for ARX::FileReader and the free function readFunct, which read text in fixed-size blocks
 * and split it into lines at LF, CR, CR LF or LF CR. readFirst opens the file, checks its first
 * bytes for a byte order mark, skips a given number of leading bytes and fills m_lines up to a
 * line limit. It returns 2 at the end of the file and 0 when the limit stopped it. readNext
 * continues from where reading stopped and appends to m_lines. readAll reads a whole file into a
 * vector. readFunct hands each line from a stream to an AbstractFileReaderDataProcessor. The
 * fixture makes a fresh temporary folder for each test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <ftw.h>

#include "arx/Exception.h"
#include "arx/FileReader.h"
#include "arx/InputOutput.h"
#include "tests/support/CaptureMessages.h"

using namespace ARX;

namespace {

// With FTW_DEPTH, nftw visits a folder's contents before the folder, so std::remove deletes the
// files first and then the folder, which is empty by then.
int removeOne(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

// Counts calls to the plain notify and keeps every fraction passed to the other form, so a test
// can tell which form a reader uses.
class RecordingHandler : public NotificationHandler {
public:
	void notify() override { ++plain; }
	void notify(double fraction) override { fractions.push_back(fraction); }
	int plain = 0;
	std::vector<double> fractions;
};

/// Counts lines without telling the count.
class UncountedProcessor : public AbstractFileReaderDataProcessor {
public:
	void processLine(const std::string& line) override { lines.push_back(line); }
	// The negative count is what makes readFunct ignore its line limit, as
	// UncountedProcessorHasNoLineLimit checks.
	int lineCount() const override { return -1; }
	std::vector<std::string> lines;
};

class ThrowingProcessor : public AbstractFileReaderDataProcessor {
public:
	// Throws on the first line, so the tests can see how readFunct wraps a processor's error.
	void processLine(const std::string&) override { throw Exception("bad line", "[Test]"); }
	int lineCount() const override { return 0; }
};

// Collects each entry's text, oldest first, so a whole exception chain can be compared at once.
std::vector<std::string> entryTexts(const Exception& ex) {
	std::vector<std::string> t;
	for (const auto& e : ex.entries())
		t.push_back(e.what);
	return t;
}

} // namespace

class FileReaderTest : public testing::Test {
protected:
	void SetUp() override {
		std::string pattern = testing::TempDir() + "arx_reader_XXXXXX";
		// mkdtemp fills in the XXXXXX in place, so afterwards pattern holds the name of the folder
		// it created. &pattern[0] gives it a writable buffer.
		ASSERT_NE(::mkdtemp(&pattern[0]), nullptr);
		m_dir = pattern;
	}
	// FTW_PHYS keeps nftw from following links, and 16 caps how many folders it keeps open at a
	// time.
	void TearDown() override { ::nftw(m_dir.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS); }

	// Writes in binary mode so line ends stay exactly as given. Writing to a name again overwrites
	// the earlier file.
	Path file(const std::string& content, const std::string& name = "f.txt") {
		const std::string fname = m_dir + "/" + name;
		std::ofstream out(fname, std::ios_base::binary);
		out << content;
		return Path(fname);
	}

	std::string m_dir;
};

TEST_F(FileReaderTest, LineEndsAreTheSameForEveryBlockSize) {
	struct Case {
		std::string data;
		std::vector<std::string> lines;
	};
	// LF CR and CR LF each count as one line end. CR followed by CR LF gives an empty line, so
	// "x\r\r\ny" reads as "x", "", "y".
	const std::vector<Case> cases = {
	    {"a\r\nb\rc\nd\n\re\n", {"a", "b", "c", "d", "e"}},
	    {"a\n\nb\n", {"a", "", "b"}},
	    {"a\r\n\r\nb\n", {"a", "", "b"}},
	    {"x\r\r\ny\n\r\n", {"x", "", "y", ""}},
	    {"no line end", {"no line end"}},
	    {"tail\nlast", {"tail", "last"}},
	};
	for (const Case& c : cases) {
		// Block sizes 1, 2 and 3 split every two-character line end across a block border at some
		// point. Block size 4096 reads each case in one block.
		for (unsigned int size : {1u, 2u, 3u, 4096u}) {
			SCOPED_TRACE(c.data + " / block " + std::to_string(size));
			FileReader reader(file(c.data), size);
			// 2 means the reader reached the end of the file.
			EXPECT_EQ(reader.readFirst(0, 0, nullptr), 2);
			EXPECT_EQ(reader.m_lines, c.lines);
			std::istringstream in(c.data);
			std::vector<std::string> viaStream;
			FileReaderDataProcessorLinesVector proc(viaStream);
			// readFunct returns the number of bytes it consumed, here the whole input.
			EXPECT_EQ(readFunct(in, &proc, size, {}, 0, nullptr, 0), static_cast<long long>(c.data.size()));
			EXPECT_EQ(viaStream, c.lines);
		}
	}
}

TEST_F(FileReaderTest, ByteOrderMarks) {
	struct Case {
		std::vector<unsigned char> bytes;
		FileReader::BOMType type;
		unsigned int size;
	};
	const std::vector<Case> cases = {
	    {{0xEF, 0xBB, 0xBF, 0x41}, FileReader::BOM_UTF8, 3},
	    {{0xFE, 0xFF, 0x00, 0x41}, FileReader::BOM_UTF16BE, 2},
	    {{0xFF, 0xFE, 0x41, 0x00}, FileReader::BOM_UTF16LE, 2},
	    {{0x00, 0x00, 0xFE, 0xFF}, FileReader::BOM_UTF32BE, 4},
	    {{0xFF, 0xFE, 0x00, 0x00}, FileReader::BOM_UTF32LE, 4},
	    {{0x2B, 0x2F, 0x76, 0x38}, FileReader::BOM_UTF7, 4},
	    {{0x2B, 0x2F, 0x76, 0x41}, FileReader::BOM_NONE, 0},
	    {{0xF7, 0x64, 0x4C, 0x00}, FileReader::BOM_UTF1, 3},
	    {{0xDD, 0x73, 0x66, 0x73}, FileReader::BOM_UTF_EBCDIC, 4},
	    {{0x0E, 0xFE, 0xFF, 0x00}, FileReader::BOM_SCSU, 3},
	    {{0xFB, 0xEE, 0x28, 0x00}, FileReader::BOM_BOCU1, 3},
	    {{0xFB, 0xEE, 0x28, 0xFF}, FileReader::BOM_BOCU1_FF, 4},
	    {{0x84, 0x31, 0x95, 0x33}, FileReader::BOM_GB18030, 4},
	    {{0xEF, 0xBB, 0xBF}, FileReader::BOM_NONE, 0}, // too short to tell
	    {{'a', 'b', 'c', 'd'}, FileReader::BOM_NONE, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(static_cast<int>(c.type));
		// getBOM looks at four bytes, so three bytes alone are not recognised even when they would
		// start a mark.
		EXPECT_EQ(FileReader::getBOM(c.bytes), c.type);
		// sizeForBOM gives the length of the mark in bytes, and 0 when there is no mark.
		EXPECT_EQ(FileReader::sizeForBOM(c.type), c.size);
	}
	EXPECT_EQ(FileReader::sizeForBOM(static_cast<FileReader::BOMType>(13)), 0u);
}

TEST_F(FileReaderTest, MarkIsSkippedAndSkipBytesRaised) {
	const Path withMark = file("\xEF\xBB\xBF"
	                           "a\nb\n",
	                           "bom.txt");
	const Path without = file("a\nb\n", "plain.txt");
	// With or without the mark the lines are the same, so the mark's bytes never show up in the
	// first line.
	for (const Path& p : {withMark, without}) {
		SCOPED_TRACE(p.str());
		FileReader r(p, 4096);
		EXPECT_EQ(r.readFirst(0, 0, nullptr), 2);
		EXPECT_EQ(r.m_lines, (std::vector<std::string>{"a", "b"}));
		std::vector<std::string> lines;
		// readAll returns the bytes read, mark included, which here is the whole file size.
		EXPECT_EQ(FileReader::readAll(p, lines, {}, 0, nullptr), p.fileSize());
		EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
	}
	FileReader r(withMark, 4096);
	r.readFirst(0, 2, nullptr); // raised to the 3 bytes of the mark
	EXPECT_EQ(r.m_lines, (std::vector<std::string>{"a", "b"}));

	const Path header = file("\xEF\xBB\xBF"
	                         "HEADER-OF-16\r\nline\n",
	                         "hdr.txt");
	// The skip counts from the start of the file. Sixteen bytes cover the 3-byte mark and
	// "HEADER-OF-16\r", and the LF left behind is not reported as an empty line.
	FileReader h(header, 4096);
	h.readFirst(0, 16, nullptr); // the mark lies inside the 16 bytes
	EXPECT_EQ(h.m_lines, (std::vector<std::string>{"line"}));
}

TEST_F(FileReaderTest, ReadingInPortions) {
	FileReader r(file("l1\nl2\nl3\n"), 4);
	// With a limit of 2 lines and more text left, readFirst returns 0. readNext then adds the rest
	// to m_lines instead of replacing it.
	EXPECT_EQ(r.readFirst(2, 0, nullptr), 0);
	EXPECT_EQ(r.m_lines, (std::vector<std::string>{"l1", "l2"}));
	EXPECT_EQ(r.readNext(2, nullptr), 2);
	EXPECT_EQ(r.m_lines, (std::vector<std::string>{"l1", "l2", "l3"}));

	// a line end split across blocks, and an empty line behind a CR LF
	for (unsigned int size : {1u, 2u, 3u, 5u, 4096u}) {
		SCOPED_TRACE(size);
		FileReader p(file("ab\r\n\rcd\r\nlast", "p.txt"), size);
		std::vector<std::string> seen;
		int result = p.readFirst(1, 0, nullptr);
		// guard caps the loop at ten rounds, so a reader that never reaches the end cannot hang
		// the test. clearBuffer empties m_lines between rounds, so each line is collected only
		// once.
		for (int guard = 0; result == 0 && guard < 10; ++guard) {
			seen.insert(seen.end(), p.m_lines.begin(), p.m_lines.end());
			p.clearBuffer();
			result = p.readNext(1, nullptr);
		}
		seen.insert(seen.end(), p.m_lines.begin(), p.m_lines.end());
		// "ab\r\n\rcd" reads as "ab", "", "cd" at every block size: the CR LF ends "ab", and the
		// lone CR that follows ends an empty line.
		EXPECT_EQ(seen, (std::vector<std::string>{"ab", "", "cd", "last"}));
	}
}

TEST_F(FileReaderTest, StopTokens) {
	const Path p = file("a\n  END x\nb\n");
	std::vector<std::string> lines;
	// Reading stops after the first line that starts with a stop token, even with leading spaces,
	// and 9 is the size of "a\n  END x". In the second file the token is not at the start of a
	// line, so the whole 8 bytes are read.
	EXPECT_EQ(FileReader::readAll(p, lines, {"END"}, 0, nullptr), 9);
	EXPECT_EQ(lines, (std::vector<std::string>{"a", "  END x"}));

	const Path q = file("x END\ny\n", "q.txt");
	lines.clear();
	EXPECT_EQ(FileReader::readAll(q, lines, {"END"}, 0, nullptr), 8);
	EXPECT_EQ(lines, (std::vector<std::string>{"x END", "y"}));
}

TEST_F(FileReaderTest, UncountedProcessorHasNoLineLimit) {
	std::istringstream in("1\n2\n3\n");
	UncountedProcessor proc;
	// The 1 passed as a line limit has no effect, because lineCount reports -1.
	readFunct(in, &proc, 2, {}, 1, nullptr, 0);
	EXPECT_EQ(proc.lines.size(), 3u);
}

TEST_F(FileReaderTest, Progress) {
	std::string data;
	for (int i = 0; i < 1000; ++i)
		data += "123456789\n"; // 10000 bytes
	const Path p = file(data);
	RecordingHandler h;
	std::vector<std::string> lines;
	FileReader::readAll(p, lines, {}, 0, &h);
	ASSERT_EQ(h.fractions.size(), 1000u);
	EXPECT_DOUBLE_EQ(h.fractions.front(), 0.4096);
	EXPECT_DOUBLE_EQ(h.fractions[408], 0.4096);
	EXPECT_DOUBLE_EQ(h.fractions[409], 0.8192);
	EXPECT_DOUBLE_EQ(h.fractions.back(), 1.0);

	RecordingHandler plain;
	FileReader r(p, 4096);
	// readFirst calls the plain notify once per line and never the fraction form.
	r.readFirst(0, 0, &plain);
	EXPECT_EQ(plain.plain, 1000);
	EXPECT_TRUE(plain.fractions.empty());
}

TEST_F(FileReaderTest, FirstBytes) {
	FileReader r(file("abcdef"), 4096);
	EXPECT_EQ(r.firstBytes(3), (std::vector<unsigned char>{'a', 'b', 'c'}));
	// Each call reads from the start of the file again.
	EXPECT_EQ(r.firstBytes(2), (std::vector<unsigned char>{'a', 'b'})); // from the start again
	try {
		// Asking for more bytes than the file holds throws instead of returning fewer.
		r.firstBytes(7);
		ADD_FAILURE();
	}
	catch (const Exception& ex) {
		EXPECT_STREQ(ex.what(), "Error reading requested number of bytes from file.");
		EXPECT_EQ(ex.location(), "[FileReader::firstBytes]");
	}
	FileReader missing(Path(m_dir + "/none"), 16);
	// valid() is false both for a missing path and for a folder.
	EXPECT_FALSE(missing.valid());
	EXPECT_THROW(missing.firstBytes(1), Exception);
	FileReader dir(Path(m_dir), 16);
	EXPECT_FALSE(dir.valid());
}

TEST_F(FileReaderTest, Failures) {
	const Path tiny = file("ab\n", "tiny.txt");
	FileReader r(tiny, 16);
	try {
		// readFirst needs the first bytes for the mark check, and this 3-byte file is too short.
		// The error from firstBytes is kept as the older entry under the header message, while
		// readAll below reads the same file without complaint.
		r.readFirst(0, 0, nullptr);
		ADD_FAILURE();
	}
	catch (const Exception& ex) {
		EXPECT_EQ(entryTexts(ex),
		          (std::vector<std::string>{"Error reading requested number of bytes from file.",
		                                    "Error reading file header from file: " + tiny.str() + "."}));
		EXPECT_EQ(ex.location(), "[FileReader::readFirst]");
	}
	std::vector<std::string> lines;
	FileReader::readAll(tiny, lines, {}, 0, nullptr);
	EXPECT_EQ(lines, std::vector<std::string>{"ab"});

	FileReader missing(Path(m_dir + "/none"), 16);
	try {
		missing.readFirst(0, 0, nullptr);
		ADD_FAILURE();
	}
	catch (const Exception& ex) {
		// The missing path is named in the message.
		EXPECT_EQ(std::string(ex.what()), "Cannot open input file: " + m_dir + "/none");
	}
	try {
		missing.readNext(0, nullptr);
		ADD_FAILURE();
	}
	catch (const Exception& ex) {
		EXPECT_EQ(ex.location(), "[FileReader::readNext]");
	}
	try {
		FileReader::readAll(Path(m_dir + "/none"), lines, {}, 0, nullptr);
		ADD_FAILURE();
	}
	catch (const Exception& ex) {
		EXPECT_EQ(std::string(ex.what()), "Cannot open input file '" + m_dir + "/none' for reading");
		EXPECT_EQ(ex.location(), "[FileReader::readAll]");
	}

	std::istringstream in("a\n");
	// Without a processor, readFunct throws.
	EXPECT_THROW(readFunct(in, nullptr, 4, {}, 0, nullptr, 0), Exception);
	ThrowingProcessor bad;
	try {
		// The processor's exception stays as the older entry, and readFunct adds its own message
		// and location on top.
		readFunct(in, &bad, 4, {}, 0, nullptr, 0);
		ADD_FAILURE();
	}
	catch (const Exception& ex) {
		EXPECT_EQ(entryTexts(ex), (std::vector<std::string>{"bad line", "Error reading file."}));
		EXPECT_EQ(ex.location(), "[FileReader::readFunct]");
	}
	std::istringstream failed("a\n");
	// A stream that has already failed is refused before any line is read.
	failed.setstate(std::ios_base::failbit);
	UncountedProcessor proc;
	try {
		readFunct(failed, &proc, 4, {}, 0, nullptr, 0);
		ADD_FAILURE();
	}
	catch (const Exception& ex) {
		EXPECT_STREQ(ex.what(), "Invalid input stream state");
	}
}

TEST_F(FileReaderTest, SkippingBeyondTheEnd) {
	const Path p = file("abcdef");
	FileReader r(p, 16);
	// m_lines is set by hand to check that skipping past the end leaves it untouched.
	r.m_lines = {"kept"};
	testing_support::CaptureMessages capture;
	// Skipping 100 bytes of a 6-byte file is treated as reaching the end: it returns 2 and sends
	// one warning instead of throwing.
	EXPECT_EQ(r.readFirst(0, 100, nullptr), 2);
	EXPECT_EQ(r.m_lines, std::vector<std::string>{"kept"});
	ASSERT_EQ(capture.messages().size(), 1u);
	EXPECT_EQ(capture.messages()[0].text,
	          "No further content after reading 100 first bytes of file: " + p.str());
	EXPECT_EQ(capture.messages()[0].type, MSG_WARNING);
	EXPECT_EQ(capture.messages()[0].location, "[FileReader::readFirst]");
	try {
		// The stream is left in a failed state after that skip, so readNext throws and adds the
		// file name to the stream-state error.
		r.readNext(0, nullptr);
		ADD_FAILURE();
	}
	catch (const Exception& ex) {
		EXPECT_EQ(entryTexts(ex),
		          (std::vector<std::string>{"Invalid input stream state", "Error reading file: " + p.str()}));
	}
}

TEST_F(FileReaderTest, ClearAndNewFile) {
	FileReader r(file("a\nb\n"), 8);
	r.readFirst(0, 0, nullptr);
	// setFilename empties m_lines, so the next readFirst starts fresh on the new file.
	r.setFilename(file("c\nd\n", "g.txt"));
	EXPECT_TRUE(r.m_lines.empty());
	EXPECT_EQ(r.readFirst(0, 0, nullptr), 2);
	EXPECT_EQ(r.m_lines, (std::vector<std::string>{"c", "d"}));
	EXPECT_EQ(r.filename().filename().str(), "g.txt");
	// isTwoCharEOL is true for CR LF and LF CR, but not for two LFs, which are two separate line
	// ends.
	EXPECT_TRUE(isTwoCharEOL('\r', '\n'));
	EXPECT_TRUE(isTwoCharEOL('\n', '\r'));
	EXPECT_FALSE(isTwoCharEOL('\n', '\n'));
}

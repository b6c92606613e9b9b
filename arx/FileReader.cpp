/*
 * Cuts byte streams into lines for the buffered reader, with one scan, scanLines, under every
 * entry point. readFunct and the static readAll hand it a caller's processor and stop tokens.
 * FileReader::readFirst and readNext go through scan(), which collects into m_lines and stores in
 * m_pos where the next portion starts. readFirst must come first: it opens the file, skips a
 * byte-order mark and any extra bytes, and empties m_lines. readNext then seeks to m_pos on the
 * still open stream and appends.
 */
#include "arx/FileReader.h"

#include <algorithm>
#include <exception>
#include <istream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/InputOutput.h"
#include "arx/MessageHandler.h"

namespace ARX {

void FileReaderDataProcessorLinesVector::processLine(const std::string& line) {
	try {
		m_lines.push_back(line);
	}
	catch (const std::exception& ex) {
		throw Exception(
		    FormatString("Error in FileReaderDataProcessorLinesVector::processLine.\n %1").arg(ex.what()),
		    "[FileReaderDataProcessorLinesVector::processLine]");
	}
}

// Only two different bytes pair up, so CR CR or LF LF are two line ends, the second one closing an
// empty line.
bool isTwoCharEOL(char c, char previous) {
	return (c == '\r' && previous == '\n') || (c == '\n' && previous == '\r');
}

namespace {

const char* const SCAN_LOC = "[FileReader::readFunct]";

bool isEOL(char c) { return c == '\r' || c == '\n'; }

// A stop token counts where it first occurs at the line's first character
// that is neither blank nor tab.
bool holdsStopToken(const std::string& line, const std::vector<std::string>& tokens) {
	// A blank or empty line gives npos here, and since a found token is never at npos, such a line
	// never stops the scan.
	const std::string::size_type first = line.find_first_not_of(" \t");
	for (const std::string& t : tokens) {
		// Only a token's first occurrence is checked: with token "end", "  end" stops (both
		// positions 2) but "a end" does not (first 0, found 2).
		const std::string::size_type pos = line.find(t);
		if (pos != std::string::npos && pos == first)
			return true;
	}
	return false;
}

// The scan itself. With useByteBefore the byte in front of the start decides
// whether the first byte completes a line end begun before the start; a scan
// that continues behind a complete line end (readNext) leaves it out, so
// that the CR of "\n\r" is not taken for the rest of the previous line end.
long long scanLines(std::istream& in, AbstractFileReaderDataProcessor* processor, unsigned int bufferSize,
                    const std::vector<std::string>& tokens, unsigned int maxLines,
                    NotificationHandler* notify, long long fileSize, bool useByteBefore, bool* reachedEnd) {
	if (processor == nullptr)
		throw Exception("Data processor not valid", SCAN_LOC);
	const long long p0 = static_cast<long long>(in.tellg());
	char before = 0;
	// get() moves the stream forward by one, so after reading the byte before, it sits at p0
	// again.
	if (p0 > 0 && useByteBefore) {
		in.seekg(p0 - 1);
		in.get(before);
	}
	// tellg gives -1 on a failed stream; that case and a failed read of the byte before both
	// throw.
	if (!in || p0 == -1)
		throw Exception("Invalid input stream state", SCAN_LOC);
	if (reachedEnd)
		*reachedEnd = false;

	try {
		long long limit = -1;
		// The limit counts from the lines the processor already holds: with 100 held and maxLines
		// 50, the scan stops once it holds 150.
		if (maxLines > 0) {
			const int count = processor->lineCount();
			if (count != -1)
				limit = static_cast<long long>(count) + maxLines;
		}
		// A bufferSize of 0 still reads one byte per block.
		std::vector<char> block(std::max(1u, bufferSize));
		std::string line;
		line.reserve(20000000);
		// first byte of a line end whose partner may follow (0: none)
		char pendingEOL = isEOL(before) ? before : 0;
		long long blockStart = p0;
		for (;;) {
			in.read(block.data(), static_cast<std::streamsize>(block.size()));
			const std::size_t n = static_cast<std::size_t>(in.gcount());
			if (in.bad())
				throw Exception("Error reading from input stream!", SCAN_LOC);
			// A short read marks the last block. A file whose size is an exact multiple of the
			// block size needs one more read, which returns zero bytes.
			const bool atEnd = n < block.size();
			const long long blockEnd = blockStart + static_cast<long long>(n);
			for (std::size_t i = 0; i < n; ++i) {
				const char c = block[i];
				if (!isEOL(c)) {
					pendingEOL = 0;
					line += c;
					continue;
				}
				// Trace of "a\r\n\nb": CR closes "a", the LF pairs with it and is skipped, and the
				// next LF closes an empty line because the pending byte was cleared.
				if (pendingEOL != 0 && isTwoCharEOL(c, pendingEOL)) {
					pendingEOL = 0; // second byte of a line end already counted
					continue;
				}
				pendingEOL = c;
				const long long eolPos = blockStart + static_cast<long long>(i);
				processor->processLine(line);
				// The stop line has already been delivered. The returned position is that of its
				// first line-end byte, so a partner byte is not included.
				if (holdsStopToken(line, tokens))
					return eolPos;
				line.clear();
				if (notify) {
					// The fraction uses the end of the whole block, so it can run ahead of the
					// line just delivered.
					if (fileSize >= 1)
						notify->notify(static_cast<double>(blockEnd) / static_cast<double>(fileSize));
					else
						notify->notify();
				}
				if (limit >= 0 && processor->lineCount() >= limit) {
					// finish the line end, looking into the next block if need be
					long long next = eolPos + 1;
					if (i + 1 < n) {
						if (isTwoCharEOL(block[i + 1], c))
							++next;
					}
					else if (!atEnd) {
						const int peeked = in.peek();
						if (peeked != std::char_traits<char>::eof() &&
						    isTwoCharEOL(static_cast<char>(peeked), c))
							++next;
					}
					return next;
				}
			}
			blockStart = blockEnd;
			if (atEnd)
				break;
		}
		if (reachedEnd)
			*reachedEnd = true;
		// the last line may lack its line end; it is a line all the same
		if (!line.empty()) {
			processor->processLine(line);
			if (notify) {
				if (fileSize >= 1)
					notify->notify(static_cast<double>(blockStart) / static_cast<double>(fileSize));
				else
					notify->notify();
			}
		}
		// blockStart is now the position behind the last byte read.
		return blockStart;
	}
	catch (const Exception& ex) {
		throw Exception(ex, "Error reading file.", SCAN_LOC);
	}
	catch (const std::exception& ex) {
		// Other standard exceptions become a fresh single-entry Exception, which keeps only their
		// text.
		throw Exception(ex.what(), SCAN_LOC);
	}
}

} // namespace

long long readFunct(std::istream& in, AbstractFileReaderDataProcessor* processor, unsigned int bufferSize,
                    const std::vector<std::string>& lastLineTokens, unsigned int maxLines,
                    NotificationHandler* notify, long long fileSize) {
	// readFunct always consults the byte before its start, as a scan begun at an arbitrary
	// position needs.
	return scanLines(in, processor, bufferSize, lastLineTokens, maxLines, notify, fileSize, true, nullptr);
}

FileReader::FileReader(const Path& filename, unsigned int bufferSize)
    : m_filename(filename), m_bufferSize(bufferSize), m_buffer(bufferSize, 0), m_pos(0) {}

FileReader::~FileReader() { m_stream.close(); }

void FileReader::setFilename(const Path& filename) {
	m_filename = filename;
	clear();
}

void FileReader::open() {
	if (m_stream.is_open()) {
		// The flags are cleared first because an end-of-file flag from an earlier read makes seekg
		// fail.
		m_stream.clear();
		m_stream.seekg(0);
		return;
	}
	// The buffer is installed before opening; an already open stream returns earlier and keeps its
	// buffer.
	if (!m_buffer.empty())
		m_stream.rdbuf()->pubsetbuf(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
	m_stream.open(m_filename.str(), std::ios_base::in | std::ios_base::binary);
}

bool FileReader::valid() {
	if (!m_filename.isFile())
		return false;
	open();
	return m_stream.is_open();
}

std::vector<unsigned char> FileReader::firstBytes(unsigned int n) {
	const char* const loc = "[FileReader::firstBytes]";
	if (!valid())
		throw Exception("Invalid file path or error opening file for reading.", loc);
	std::vector<unsigned char> bytes(n, 0);
	m_stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n));
	const std::streamsize got = m_stream.gcount();
	// The stream is rewound even after a short read, before the throw, so it stays usable from the
	// start.
	m_stream.clear();
	m_stream.seekg(0);
	if (got < static_cast<std::streamsize>(n))
		throw Exception("Error reading requested number of bytes from file.", loc);
	return bytes;
}

int FileReader::scan(const char* location, unsigned int maxLines, NotificationHandler* notify,
                     bool atLineStart) {
	// The processor appends to m_lines. A file size of 0 makes notify() run without a fraction,
	// and no stop tokens apply.
	FileReaderDataProcessorLinesVector processor(m_lines);
	bool reachedEnd = false;
	long long pos = 0;
	try {
		pos = scanLines(m_stream, &processor, m_bufferSize, std::vector<std::string>(), maxLines, notify, 0,
		                !atLineStart, &reachedEnd);
	}
	catch (const Exception& ex) {
		throw Exception(ex, FormatString("Error reading file: %1").arg(m_filename), location);
	}
	if (pos == -1)
		throw Exception("Wrong position in stream after reading lines from file.", location);
	m_pos = pos;
	// 2 means the data ran out. 0 means the line limit stopped the scan first.
	return reachedEnd ? 2 : 0;
}

int FileReader::readFirst(unsigned int maxLines, unsigned int skipBytes, NotificationHandler* notify) {
	const char* const loc = "[FileReader::readFirst]";
	if (!valid())
		throw Exception(FormatString("Cannot open input file: %1").arg(m_filename), loc);
	std::vector<unsigned char> head;
	try {
		head = firstBytes(4);
	}
	catch (const Exception& ex) {
		throw Exception(ex, FormatString("Error reading file header from file: %1.").arg(m_filename), loc);
	}
	// The larger count wins: skipBytes 2 with a UTF-8 mark skips 3, while skipBytes 10 skips 10
	// whatever the mark.
	const BOMType bom = getBOM(head);
	if (bom != BOM_NONE)
		skipBytes = std::max(skipBytes, sizeForBOM(bom));
	if (skipBytes != 0) {
		// firstBytes left the stream at 0, so the skip counts from the start of the file.
		m_stream.ignore(static_cast<std::streamsize>(skipBytes));
		if (m_stream.bad()) {
			m_pos = -1;
			throw Exception(
			    FormatString("Error reading %1 first bytes of file: %2").arg(skipBytes).arg(m_filename), loc);
		}
		// End of file here means the file held fewer bytes than were skipped. A file of exactly
		// that length reaches the scan, which returns 2.
		if (m_stream.eof()) {
			ARX_Message(FormatString("No further content after reading %1 first bytes of file: %2")
			                .arg(skipBytes)
			                .arg(m_filename),
			            MSG_WARNING, loc, -1);
			m_pos = -1;
			return 2;
		}
	}
	// Lines are emptied only here; readNext keeps appending to them.
	m_lines.clear();
	if (m_lines.capacity() < 10000)
		m_lines.reserve(10000);
	// a header that ends inside a line end leaves its partner to be skipped
	return scan(loc, maxLines, notify, false);
}

int FileReader::readNext(unsigned int maxLines, NotificationHandler* notify) {
	const char* const loc = "[FileReader::readNext]";
	if (!m_stream.is_open())
		throw Exception(FormatString("Cannot open input file: %1").arg(m_filename), loc);
	// The end-of-file flag from the previous scan would otherwise make the seek fail.
	m_stream.clear();
	m_stream.seekg(m_pos);
	// the previous scan ended behind a complete line end
	return scan(loc, maxLines, notify, true);
}

void FileReader::clear() {
	m_lines.clear();
	m_pos = 0;
	m_stream.close();
	m_stream.clear();
}

FileReader::BOMType FileReader::getBOM(const std::vector<unsigned char>& b) {
	// With fewer than four bytes the result is BOM_NONE, whatever they hold.
	if (b.size() < 4)
		return BOM_NONE;
	if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
		return BOM_UTF8;
	if (b[0] == 0xFE && b[1] == 0xFF)
		return BOM_UTF16BE;
	// Both marks begin with the same two bytes, so bytes 2 and 3 decide between them; this test
	// must stay ahead of the plain two-byte ones for these bytes.
	if (b[0] == 0xFF && b[1] == 0xFE)
		return (b[2] == 0 && b[3] == 0) ? BOM_UTF32LE : BOM_UTF16LE;
	if (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
		return BOM_UTF32BE;
	if (b[0] == 0x2B && b[1] == 0x2F && b[2] == 0x76 &&
	    (b[3] == 0x38 || b[3] == 0x39 || b[3] == 0x2B || b[3] == 0x2F))
		return BOM_UTF7;
	if (b[0] == 0xF7 && b[1] == 0x64 && b[2] == 0x4C)
		return BOM_UTF1;
	if (b[0] == 0xDD && b[1] == 0x73 && b[2] == 0x66 && b[3] == 0x73)
		return BOM_UTF_EBCDIC;
	if (b[0] == 0x0E && b[1] == 0xFE && b[2] == 0xFF)
		return BOM_SCSU;
	if (b[0] == 0xFB && b[1] == 0xEE && b[2] == 0x28)
		return b[3] == 0xFF ? BOM_BOCU1_FF : BOM_BOCU1;
	if (b[0] == 0x84 && b[1] == 0x31 && b[2] == 0x95 && b[3] == 0x33)
		return BOM_GB18030;
	return BOM_NONE;
}

unsigned int FileReader::sizeForBOM(BOMType type) {
	// The table follows the enum's order, with BOM_NONE (index 12) at 0: BOM_UTF16LE, index 2,
	// gives 2.
	static const unsigned int sizes[] = {3, 2, 2, 4, 4, 4, 3, 4, 3, 3, 4, 4, 0};
	const unsigned int index = static_cast<unsigned int>(type);
	return index <= 12 ? sizes[index] : 0;
}

long long FileReader::readAll(const Path& filename, AbstractFileReaderDataProcessor* processor,
                              const std::vector<std::string>& lastLineTokens, unsigned int skipBytes,
                              NotificationHandler* notify) {
	// The size serves only the progress fraction.
	const long long size = filename.fileSize();
	std::vector<char> streamBuffer(4096);
	std::ifstream in;
	in.rdbuf()->pubsetbuf(streamBuffer.data(), static_cast<std::streamsize>(streamBuffer.size()));
	in.open(filename.str(), std::ios_base::in | std::ios_base::binary);
	if (!in)
		throw Exception(FormatString("Cannot open input file '%1' for reading").arg(filename),
		                "[FileReader::readAll]");
	// The head is zero-filled, so a file shorter than four bytes is tested with zeros in the
	// missing places. clear() then removes the flags set by that short read.
	std::vector<unsigned char> head(4, 0);
	in.read(reinterpret_cast<char*>(head.data()), 4);
	in.clear();
	in.seekg(0);
	const BOMType bom = getBOM(head);
	if (bom != BOM_NONE)
		skipBytes = std::max(skipBytes, sizeForBOM(bom));
	// The seek is absolute, counted from the start of the file.
	if (skipBytes != 0)
		in.seekg(skipBytes);
	// maxLines 0 reads to the end unless a stop token comes first.
	return readFunct(in, processor, 4096, lastLineTokens, 0, notify, size);
}

long long FileReader::readAll(const Path& filename, std::vector<std::string>& lines,
                              const std::vector<std::string>& lastLineTokens, unsigned int skipBytes,
                              NotificationHandler* notify) {
	FileReaderDataProcessorLinesVector processor(lines);
	return readAll(filename, &processor, lastLineTokens, skipBytes, notify);
}

} // namespace ARX

#ifndef ARX_FileReaderH
#define ARX_FileReaderH

#include <fstream>
#include <iosfwd>
#include <string>
#include <vector>

#include "arx/Path.h"

namespace ARX {

class NotificationHandler;

/// Receiver of the lines that the buffered file reader cuts out of a file.
class AbstractFileReaderDataProcessor {
public:
	virtual ~AbstractFileReaderDataProcessor() = default;
	/// One line without its line-end characters.
	virtual void processLine(const std::string& line) = 0;
	/// Number of lines held, or -1 when the processor does not count lines
	/// (then no line limit applies).
	virtual int lineCount() const = 0;
};

/// Appends every line to a vector that it does not own.
class FileReaderDataProcessorLinesVector : public AbstractFileReaderDataProcessor {
public:
	explicit FileReaderDataProcessorLinesVector(std::vector<std::string>& lines) : m_lines(lines) {}
	void processLine(const std::string& line) override;
	int lineCount() const override { return static_cast<int>(m_lines.size()); }

private:
	std::vector<std::string>& m_lines;
};

/// Reads a text file in blocks of a fixed size and cuts it into lines at
/// CR, LF, CR LF and LF CR, wherever the blocks begin and end. A leading
/// byte-order mark is skipped (its bytes decide only how many); the text is
/// not converted. Files can be read whole or in portions of lines.
class FileReader {
public:
	/// Kinds of byte-order mark.
	enum BOMType {
		BOM_UTF8,
		BOM_UTF16BE,
		BOM_UTF16LE,
		BOM_UTF32BE,
		BOM_UTF32LE,
		BOM_UTF7,
		BOM_UTF1,
		BOM_UTF_EBCDIC,
		BOM_SCSU,
		BOM_BOCU1,
		BOM_BOCU1_FF,
		BOM_GB18030,
		BOM_NONE
	};

	/// bufferSize: bytes per read block, at least 1.
	FileReader(const Path& filename, unsigned int bufferSize);
	~FileReader();
	FileReader(const FileReader&) = delete;
	FileReader& operator=(const FileReader&) = delete;

	const Path& filename() const { return m_filename; }
	/// New file; the reader is cleared and closed.
	void setFilename(const Path& filename);

	/// Opens the file for binary reading, or rewinds it when open already.
	void open();
	/// The path names a file and it is open.
	bool valid();
	/// The first n bytes of the file; throws when the file has fewer.
	std::vector<unsigned char> firstBytes(unsigned int n);

	/// Reads lines from the start (after a byte-order mark and at least
	/// skipBytes bytes) into m_lines, at most maxLines (0: all). Returns 2
	/// when the end of the file was reached, else 0.
	int readFirst(unsigned int maxLines, unsigned int skipBytes, NotificationHandler* notify);
	/// Continues where the last read stopped and appends to m_lines.
	int readNext(unsigned int maxLines, NotificationHandler* notify);

	/// Empties the lines, resets the position and closes the file.
	void clear();
	/// Empties the lines only.
	void clearBuffer() { m_lines.clear(); }

	static BOMType getBOM(const std::vector<unsigned char>& bytes);
	/// Number of bytes of the mark (0 for none or an unknown value).
	static unsigned int sizeForBOM(BOMType type);

	/// Reads a whole file into a processor, stopping after the first line
	/// that begins (after blanks and tabs) with one of lastLineTokens.
	/// Returns the stream position where the scan stopped.
	static long long readAll(const Path& filename, AbstractFileReaderDataProcessor* processor,
	                         const std::vector<std::string>& lastLineTokens, unsigned int skipBytes,
	                         NotificationHandler* notify);
	/// The same, appending the lines to a vector.
	static long long readAll(const Path& filename, std::vector<std::string>& lines,
	                         const std::vector<std::string>& lastLineTokens, unsigned int skipBytes,
	                         NotificationHandler* notify);

	/// The lines delivered by readFirst and readNext.
	std::vector<std::string> m_lines;

private:
	int scan(const char* location, unsigned int maxLines, NotificationHandler* notify, bool atLineStart);

	Path m_filename;
	unsigned int m_bufferSize;
	std::vector<char> m_buffer;
	std::ifstream m_stream;
	std::streampos m_pos;
};

/// True for CR after LF or LF after CR: the two bytes form one line end.
bool isTwoCharEOL(char c, char previous);

/// The scan shared by all reading operations: reads `in` from its current
/// position in blocks of bufferSize bytes and passes each line to the
/// processor. Stops after the first line holding a token of lastLineTokens
/// at its first non-blank character (returning the position of that line's
/// line end), when the processor holds maxLines more lines than at the
/// start (maxLines 0: no limit; returning the position behind the line
/// end), or at the end of the data (returning that position). A last line
/// without a line end is delivered too. fileSize >= 1 gives progress as a
/// fraction, else notify() without one.
long long readFunct(std::istream& in, AbstractFileReaderDataProcessor* processor, unsigned int bufferSize,
                    const std::vector<std::string>& lastLineTokens, unsigned int maxLines,
                    NotificationHandler* notify, long long fileSize);

} // namespace ARX

#endif // ARX_FileReaderH

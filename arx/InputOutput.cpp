/*
 * Writes double vectors as text and reads them back, stores strings and double vectors as a 32-bit
 * count followed by raw bytes, and reads a binary stream line by line in fixed-size chunks. The
 * binary readers check the count against the caller's maximum before allocating and swap a
 * temporary into the target only once everything has arrived, so a throw leaves the target
 * unchanged. The list and vector line readers share one template that carries a partial line
 * across chunk borders and can stop early at a marker line.
 */
#include "arx/InputOutput.h"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"

namespace ARX {

std::ostream& write_vector(std::ostream& out, unsigned int n, const double* values, unsigned int width) {
	// std::right stays set on the stream after the call; setw is repeated per value because it
	// only applies to the next output.
	out << std::right;
	for (unsigned int i = 0; i < n; ++i)
		out << std::setw(static_cast<int>(width)) << values[i];
	return out << std::endl;
}

std::ostream& write_vector(std::ostream& out, const char* name, unsigned int n, const double* values,
                           unsigned int width) {
	if (name == nullptr) {
		out.setstate(std::ios_base::badbit);
		return out;
	}
	out << name << '\t';
	return write_vector(out, n, values, width);
}

std::ostream& write_vector(std::ostream& out, const std::string& name, const std::vector<double>& values) {
	out << std::left << name << '\t';
	for (double v : values)
		out << v << '\t';
	return out;
}

std::ostream& dump_vector(std::ostream& out, const char* name, unsigned int n, const double* values,
                          unsigned int width) {
	if (name == nullptr) {
		out.setstate(std::ios_base::badbit);
		return out;
	}
	out << name << ":" << std::endl;
	out << std::right;
	for (unsigned int i = 0; i < n; ++i)
		out << "[ " << std::setw(static_cast<int>(width)) << values[i] << " ]" << std::endl;
	return out;
}

bool read_vector(const std::string& text, std::vector<double>& values, std::string* errmsg) {
	values.clear();
	std::istringstream in(text);
	in.imbue(std::locale::classic());
	double v;
	// Extraction stops at the first text that is not a number or at the end; only reaching the end
	// counts as success, so "1 2 x" fails with the invalid-data message, while trailing blanks
	// still reach the end.
	while (in >> v)
		values.push_back(v);
	if (!in.eof()) {
		if (errmsg)
			*errmsg = FormatString("Couldn't read a vector from string '%1': string contains invalid data.")
			              .arg(text)
			              .str();
		return false;
	}
	// "5" or an empty text are read completely but hold fewer than two values, so they get the
	// second message.
	if (values.size() < 2) {
		if (errmsg)
			*errmsg = FormatString("Couldn't read a vector from string '%1'.").arg(text).str();
		return false;
	}
	return true;
}

void write_string_binary(std::ostream& out, const std::string& s) {
	std::uint32_t n = static_cast<std::uint32_t>(s.size());
	write_binary(out, n);
	if (n > 0)
		out.write(s.data(), n);
}

void read_string_binary(std::istream& in, std::string& s, unsigned int maxLength) {
	const char* const loc = "[read_string_binary]";
	std::uint32_t n = 0;
	read_binary(in, n, loc);
	if (n > maxLength)
		throw Exception("String length exceeds given maximum!", loc);
	if (n == 0) {
		s.clear();
		return;
	}
	std::string tmp(n, '\0');
	in.read(&tmp[0], n);
	if (!in)
		throw Exception("Error reading from input stream!", loc);
	s.swap(tmp);
}

void write_string_binary_with_termination_character(std::ostream& out, const std::string& s) {
	// For "ab" this writes length 3, then 'a', 'b' and the zero byte; unlike write_string_binary
	// the length counts the terminator.
	std::uint32_t n = static_cast<std::uint32_t>(s.size() + 1);
	write_binary(out, n);
	out.write(s.c_str(), n); // includes the terminating zero
}

void read_string_binary_with_termination_character(std::istream& in, std::string& s, unsigned int maxLength) {
	const char* const loc = "[read_string_binary_with_termination_character]";
	std::uint32_t n = 0;
	in.read(reinterpret_cast<char*>(&n), sizeof(n));
	if (!in)
		n = 0; // a length that cannot be read counts as zero
	// maxLength is compared with the stored length, terminator included, so at most maxLength - 1
	// characters are accepted.
	if (n > maxLength)
		throw Exception("String length exceeds given maximum!", loc);
	if (n == 0)
		throw Exception("Invalid string length, must be > 0!", loc);
	std::string tmp(n - 1, '\0');
	if (n > 1)
		in.read(&tmp[0], n - 1);
	char term = 1;
	in.read(&term, 1);
	if (!in || term != 0)
		throw Exception("Invalid string format, missing termination character!", loc);
	s.swap(tmp);
}

void write_vector_binary(std::ostream& out, const std::vector<double>& v) {
	std::uint32_t n = static_cast<std::uint32_t>(v.size());
	write_binary(out, n);
	if (n > 0)
		out.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(n * sizeof(double)));
}

void read_vector_binary(std::istream& in, std::vector<double>& v, unsigned int maxSize) {
	const char* const loc = "[read_vector_binary]";
	std::uint32_t n = 0;
	read_binary(in, n, loc);
	if (n > maxSize)
		throw Exception("Vector length exceeds given maximum!", loc);
	std::vector<double> tmp(n);
	if (n > 0) {
		in.read(reinterpret_cast<char*>(tmp.data()), static_cast<std::streamsize>(n * sizeof(double)));
		if (!in)
			throw Exception("Error reading from input stream!", loc);
	}
	v.swap(tmp);
}

namespace {

// A line shorter than a prefix never matches it; an empty prefix matches every line, so the reader
// then stops after the first line.
bool beginsWithAny(const std::string& line, const std::vector<std::string>& prefixes) {
	for (const std::string& p : prefixes)
		if (line.compare(0, p.size(), p) == 0)
			return true;
	return false;
}

// A line ends at its first zero byte; a CR in front of the LF belongs to the
// line end. Both rules apply to the whole line, whatever chunks it spans.
void finishLine(std::string& line) {
	// The CR is removed before cutting at the zero byte, so "ab\0c\r" becomes "ab"; only a CR at
	// the very end of the line counts.
	if (!line.empty() && line.back() == '\r')
		line.pop_back();
	std::string::size_type zero = line.find('\0');
	if (zero != std::string::npos)
		line.erase(zero);
}

// Shared by the list and vector forms. Positions are 64-bit, so streams of
// 4 GiB and more are read as well.
template <typename Container>
void read_lines_binary(std::istream& in, const std::vector<std::string>& stopPrefixes, Container& lines,
                       NotificationHandler* notify) {
	const char* const loc = "[read_string_list_binary]";
	const char* const failure = "Couldn't read string something is wrong.";
	// The end is found by seeking and the start restored, so only the bytes from the current
	// position to the end are read; a stream that cannot report positions throws.
	const std::streamoff p0 = in.tellg();
	if (p0 < 0)
		throw Exception(failure, loc);
	in.seekg(0, std::ios_base::end);
	const std::streamoff end = in.tellg();
	in.seekg(p0);
	if (!in || end < 0)
		throw Exception(failure, loc);
	std::streamoff left = end - p0;
	if (left <= 0)
		return;

	const std::streamoff chunkSize = LINE_READER_CHUNK_SIZE;
	// Progress counts chunks against the whole stream length: with the end at 600000 bytes and
	// reading from 0, total is 600000 / 262144 + 1 = 3 and notify hears 1/3, 2/3 and 1.
	const std::streamoff total = end / chunkSize + 1;
	std::vector<char> buffer(LINE_READER_CHUNK_SIZE);
	std::string line;
	std::streamoff consumed = 0; // bytes of the chunks before the current one
	std::streamoff chunks = 0;
	while (left > 0) {
		const std::size_t n = static_cast<std::size_t>(std::min(chunkSize, left));
		in.read(buffer.data(), static_cast<std::streamsize>(n));
		if (!in)
			throw Exception(failure, loc);
		++chunks;
		std::size_t start = 0;
		for (std::size_t i = 0; i < n; ++i) {
			if (buffer[i] != '\n')
				continue;
			// A line that began in an earlier chunk already sits in `line`; appending its rest
			// here lets CR removal and stop matching see the whole line.
			line.append(buffer.data() + start, i - start);
			finishLine(line);
			const bool stop = beginsWithAny(line, stopPrefixes);
			lines.push_back(line);
			line.clear();
			start = i + 1;
			if (stop) {
				// consumed holds the bytes of earlier chunks, so p0 + consumed + i + 1 is the
				// offset just after this LF; the unread rest of the chunk is given back to the
				// stream this way, and the stop line itself has already been delivered.
				in.seekg(p0 + consumed + static_cast<std::streamoff>(i) + 1);
				return;
			}
		}
		line.append(buffer.data() + start, n - start);
		consumed += static_cast<std::streamoff>(n);
		left -= static_cast<std::streamoff>(n);
		if (notify)
			notify->notify(static_cast<double>(chunks) / static_cast<double>(total));
	}
	// the last line may lack its line end; it is a line all the same
	if (!line.empty()) {
		finishLine(line);
		lines.push_back(line);
	}
}

} // namespace

void read_string_list_binary(std::istream& in, const std::vector<std::string>& stopPrefixes,
                             std::list<std::string>& lines, NotificationHandler* notify) {
	read_lines_binary(in, stopPrefixes, lines, notify);
}

void read_string_vector_binary(std::istream& in, const std::vector<std::string>& stopPrefixes,
                               std::vector<std::string>& lines, NotificationHandler* notify) {
	read_lines_binary(in, stopPrefixes, lines, notify);
}

} // namespace ARX

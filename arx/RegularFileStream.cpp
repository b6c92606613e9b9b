#include "arx/RegularFileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>
#include <vector>

#include "arx/FileIdentity.h"

namespace ARX {

/// Reads a file descriptor through a buffer; seeks are those of the file.
class RegularFileStream::Buffer : public std::streambuf {
public:
	explicit Buffer(int fd) : m_fd(fd), m_data(64 * 1024) {}
	~Buffer() override { ::close(m_fd); }
	Buffer(const Buffer&) = delete;
	Buffer& operator=(const Buffer&) = delete;

protected:
	int_type underflow() override {
		if (gptr() < egptr())
			return traits_type::to_int_type(*gptr());
		ssize_t n;
		do
			n = ::read(m_fd, m_data.data(), m_data.size());
		while (n < 0 && errno == EINTR);
		if (n <= 0) {
			setg(nullptr, nullptr, nullptr);
			return traits_type::eof();
		}
		m_position += n;
		setg(m_data.data(), m_data.data(), m_data.data() + n);
		return traits_type::to_int_type(*gptr());
	}

	pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
		if (!(which & std::ios_base::in))
			return pos_type(off_type(-1));
		// the position of the next character read, not of the file
		const off_type here = m_position - (egptr() - gptr());
		off_type target = off;
		if (dir == std::ios_base::cur) {
			if (off == 0)
				return pos_type(here);
			target = here + off;
		}
		else if (dir == std::ios_base::end) {
			struct stat st;
			if (::fstat(m_fd, &st) != 0)
				return pos_type(off_type(-1));
			target = static_cast<off_type>(st.st_size) + off;
		}
		return seekpos(pos_type(target), which);
	}

	pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
		if (!(which & std::ios_base::in) || off_type(pos) < 0 ||
		    ::lseek(m_fd, static_cast<off_t>(off_type(pos)), SEEK_SET) < 0)
			return pos_type(off_type(-1));
		m_position = off_type(pos);
		setg(nullptr, nullptr, nullptr);
		return pos;
	}

private:
	int m_fd;
	std::vector<char> m_data;
	/// The file's position: behind the last byte buffered.
	off_type m_position = 0;
};

RegularFileStream::RegularFileStream() : std::istream(nullptr) { setstate(std::ios_base::badbit); }

RegularFileStream::RegularFileStream(const std::string& name) : RegularFileStream() { open(name); }

RegularFileStream::~RegularFileStream() = default;

bool RegularFileStream::open(const std::string& name) {
	rdbuf(nullptr);
	m_buffer.reset();
	m_refusal.clear();
	m_error = 0;
	// no wait for a writer of a pipe, no terminal taken over
	const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
	if (fd < 0) {
		m_error = errno;
		m_refusal = std::strerror(m_error);
		setstate(std::ios_base::badbit);
		return false;
	}
	// the opened file is judged, not the name, which may name another by now
	m_refusal = file_kind_refusal(fd);
	if (m_refusal.empty() && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
		m_error = errno;
		m_refusal = std::strerror(m_error);
	}
	if (!m_refusal.empty()) {
		::close(fd);
		setstate(std::ios_base::badbit);
		return false;
	}
	m_buffer.reset(new Buffer(fd));
	rdbuf(m_buffer.get()); // clears the state
	return true;
}

bool RegularFileStream::is_open() const { return m_buffer != nullptr; }

} // namespace ARX

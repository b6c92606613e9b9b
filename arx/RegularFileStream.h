#ifndef ARX_RegularFileStreamH
#define ARX_RegularFileStreamH

#include <istream>
#include <memory>
#include <string>

namespace ARX {

/// Input stream over a regular file of a disk, opened in the safe form for a
/// path that something else may have been put in place of: the open never
/// waits (a pipe without writer), and the opened file itself is judged
/// before a byte is read, so that a pipe, a device, a folder or a file of
/// procfs or sysfs in its place is refused rather than read.
class RegularFileStream : public std::istream {
public:
	RegularFileStream();
	/// Opens the file `name` (see open()).
	explicit RegularFileStream(const std::string& name);
	~RegularFileStream() override;
	RegularFileStream(const RegularFileStream&) = delete;
	RegularFileStream& operator=(const RegularFileStream&) = delete;

	/// Opens the file `name` for reading, a link followed; false, with the
	/// stream failed and refusal() telling why, when it cannot be opened or
	/// is no regular file of a disk.
	bool open(const std::string& name);
	bool is_open() const;
	/// Why the last open failed (the system's text of its error, or what the
	/// file is); empty after a good open.
	const std::string& refusal() const { return m_refusal; }
	/// The error of the failed open (ENOENT for a missing file), 0 when the
	/// file opened but is of a kind that is not read.
	int error() const { return m_error; }

private:
	class Buffer;
	std::unique_ptr<Buffer> m_buffer;
	std::string m_refusal;
	int m_error = 0;
};

} // namespace ARX

#endif // ARX_RegularFileStreamH

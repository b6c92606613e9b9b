#ifndef ARX_PathH
#define ARX_PathH

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ARX {

/// A file-system path held as one normalised text with "/" as separator.
/// Paths may begin with a placeholder for a data directory ("$(NAME)" or
/// "${NAME}") that is replaced from a table before the file system is used.
/// The empty text is the invalid path.
class Path {
public:
	Path() = default;
	Path(const std::string& path) { set(path); }
	/// A null pointer is refused with the standard library's error.
	Path(const char* path) { set(std::string(path)); }

	Path& operator=(const std::string& path) {
		set(path);
		return *this;
	}
	Path& operator=(const char* path) {
		set(std::string(path));
		return *this;
	}

	/// Replaces the text and normalises it: trims " \t\r", turns backslashes
	/// into "/", drops one trailing "/", resolves ".." in absolute paths
	/// without placeholders, drops a leading "./" and upper-cases a drive letter.
	void set(const std::string& path);
	void clear() { m_path.clear(); }
	void swap(Path& other) { m_path.swap(other.m_path); }

	std::string str() const { return m_path; }
	/// The text as the operating system takes it.
	std::string osStr() const { return m_path; }
	bool isValid() const { return !m_path.empty(); }
	/// Begins with "/" or has a drive ("C:").
	bool isAbsolute() const;
	/// "C:" for a path with a drive letter, else empty.
	std::string drive() const;

	/// Joins right onto this path; "." and "/" and the empty path add nothing.
	Path& operator/=(const Path& right);
	/// Joins Path(right); an empty text adds nothing.
	Path& operator/=(const std::string& right);
	Path& operator/=(const char* right) { return operator/=(std::string(right)); }
	void addPath(const Path& right) { operator/=(right); }

	/// The text followed directly by s trimmed of " \t\r" (a suffix to the name).
	Path operator+(const std::string& s) const;
	Path operator+(const char* s) const { return operator+(std::string(s)); }

	/// Appends ".ext" ("txt" and ".txt" alike); empty and "." add nothing.
	void addExtension(const std::string& ext);
	/// Last component; empty for "/", "." and a bare drive. Throws for the empty path.
	Path filename() const;
	/// Text of the file name after its last "."; empty without one.
	std::string extension() const;
	/// The path without the extension of its file name.
	Path withoutExtension() const;
	/// The path without its last component; "." for a single relative name.
	Path parentPath() const;
	/// Number of components; "/" counts as one in front of an absolute path.
	unsigned int branchCount() const;
	/// Run of count components from start (count 0: to the last one).
	Path subBranch(unsigned int start, unsigned int count) const;

	/// Resolves ".." components of an absolute path without placeholders.
	void removeRelativeParts();
	/// Removes each ".." with the component in front of it; a leading ".."
	/// empties the list.
	static void removeRelativeParts(std::vector<std::string>& components);
	/// True when the two paths lie on one line: one is the other or lies
	/// inside it, compared component by component as written.
	static bool isRootPath(const Path& a, const Path& b);
	/// isRootPath(current(), path).
	static bool isRootPath(const Path& path);

	void remove_trailing_slash(std::string& text) const;
	std::string remove_trailing_slash_copy(const std::string& text) const;
	/// Copy of text with its first (multi-byte) character in upper case.
	std::string firstCharToUpperUtf8(const std::string& text) const;
	/// Replaces ":", "&", "?" and "*" by "_".
	void makeFatCompatible();
	/// Path from a "file:" URI; percent escapes are kept.
	static Path fromURI(std::string uri);

	// ---- placeholders and relative paths ----

	/// The text holds a "{" and a "}", or a "$(" and a ")".
	bool hasPlaceholder() const;
	/// Name inside the first placeholder brackets; empty without one.
	std::string placeholderString() const;
	/// Splits "${name}/rest"; false (name empty, rest the whole path) without one.
	bool extractPlaceholder(std::string& name, Path& rest) const;
	/// Puts "${name}" in place of a leading directory base; false when the
	/// path does not lie inside base.
	bool insertPlaceholder(const std::string& name, const Path& base);
	/// The path with its placeholders replaced from the table (name without
	/// brackets -> directory). Entries may hold placeholders themselves.
	Path withReplacedPlaceholders(const std::map<std::string, Path>& placeholders) const;
	/// Absolute form, relative to the working directory; paths with a
	/// placeholder are returned unchanged.
	Path absolutePath() const;
	/// The working directory of the process (empty on failure, with a message).
	static Path current();
	/// Changes the working directory; true on success.
	static bool setCurrent(const Path& path);
	/// Whether relativePath(base) can work; otherwise the reason.
	bool canCreateRelativePath(const Path& base, std::string& reason) const;
	/// This path relative to the directory base ("../a/b").
	Path relativePath(const Path& base) const;

	// ---- file system ----

	/// Kind of the entry named by text: 0 directory, 1 other entry, 2 missing
	/// or inaccessible. Symbolic links are followed.
	int directoryExists(const std::string& text) const;
	bool exists() const { return directoryExists(m_path) != 2; }
	bool isFile() const { return directoryExists(m_path) == 1; }
	bool isDirectory() const { return directoryExists(m_path) == 0; }
	/// Size in bytes; -1 when not a file, 0 when it cannot be read.
	std::int64_t fileSize() const;
	/// Modification time in seconds since 1970 (UTC); 0 when it cannot be read.
	std::time_t lastWriteTime() const;
	std::time_t fileTime() const { return lastWriteTime(); }
	/// Sets the modification time to the given local date and time (month 1..12).
	static bool setFileTime(const Path& path, int hour, int minute, int second, int day, int month, int year);
	/// Creates a directory with all missing levels above it (mode 0755).
	static bool makePath(const Path& path);
	/// Copies a file, or the contents of a directory tree into target.
	/// Links to directories inside the tree are copied as links.
	static bool copy(const Path& source, const Path& target);
	/// Renames from to to, replacing a file or empty directory at to
	/// atomically; on failure to stays as it was.
	static bool move(const Path& from, const Path& to);
	/// Deletes a file, a link (not its target) or a whole directory tree.
	/// Never deletes the root directory. True when the path is gone.
	static bool remove(const Path& path, bool = false);

private:
	std::string m_path;
};

/// Bracket characters of the placeholders in a text: '(' ')' for "$(...)",
/// '{' '}' for "${...}", two zero characters for none.
std::pair<char, char> placeholderBrackets(const std::string& text);

Path operator/(const Path& left, const Path& right);
Path operator/(const Path& left, const std::string& right);
Path operator/(const Path& left, const char* right);
Path operator/(const std::string& left, const Path& right);
Path operator/(const char* left, const Path& right);

/// Paths compare by their texts.
inline bool operator==(const Path& a, const Path& b) { return a.str() == b.str(); }
inline bool operator!=(const Path& a, const Path& b) { return a.str() != b.str(); }
std::ostream& operator<<(std::ostream& out, const Path& path);

} // namespace ARX

#endif // ARX_PathH

/*
 * Keeps a path as trimmed text with '/' separators and offers text operations on it (joining,
 * names and extensions, ${name} and $(name) placeholders, absolute and relative forms) and POSIX
 * file-system operations (stat, mkdir, utime, rename, copy, recursive removal). set normalises a
 * text into that form, and the other methods split it at '/' or compare it as text. Copying works
 * on absolute texts and records the directories it made by device and inode; removal resolves a
 * directory to its physical path and walks it through directory descriptors, first moving the
 * working directory out when it lies inside.
 */
#include "arx/Path.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <fstream>
#include <ostream>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utime.h>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"

namespace ARX {

namespace {

bool beginsWith(const std::string& text, const std::string& start) {
	return text.compare(0, start.size(), start) == 0;
}

// A second character ':' counts as a drive, e.g. "C:/x" or "C:".
bool hasDrive(const std::string& text) { return text.size() >= 2 && text[1] == ':'; }

// Components of a path text; "/" in front for a text that begins with "/".
std::vector<std::string> componentsWithRoot(const std::string& text) {
	std::vector<std::string> parts;
	explode(text, parts, '/', false);
	// "/a/b" yields {"/", "a", "b"}: the root is the first component, as subBranch and
	// relativePath index them.
	if (!text.empty() && text[0] == '/')
		parts.insert(parts.begin(), "/");
	return parts;
}

} // namespace

FormatString& FormatString::arg(const Path& path) { return arg(path.str()); }

std::ostream& operator<<(std::ostream& out, const Path& path) { return out << path.str(); }

// ---------------------------------------------------------------------------
// Text form

void Path::set(const std::string& path) {
	m_path = path;
	trim(m_path);
	for (char& c : m_path)
		if (c == '\\')
			c = '/';
	// Traced: "c:\a\" becomes "c:/a/", loses its trailing slash to "c:/a" and ends as "C:/a" once
	// the drive letter is upper-cased.
	remove_trailing_slash(m_path);
	removeRelativeParts();
	// A leading "./" is dropped only when something follows: "./a" becomes "a".
	if (m_path.size() > 2 && m_path[0] == '.' && m_path[1] == '/')
		m_path.erase(0, 2);
	if (hasDrive(m_path))
		m_path = firstCharToUpperUtf8(m_path);
}

bool Path::isAbsolute() const { return (!m_path.empty() && m_path[0] == '/') || hasDrive(m_path); }

std::string Path::drive() const {
	if (hasDrive(m_path))
		return m_path.substr(0, 2);
	return std::string();
}

Path& Path::operator/=(const Path& right) {
	const std::string& r = right.m_path;
	// Empty, "." and "/" on the right leave the path as it is; any other right side is appended,
	// even a rooted one: "a" /= "/b" gives "a/b".
	if (r.empty() || r == "." || r == "/")
		return *this;
	// joining onto the root must not double the separator
	if (r[0] != '/' && m_path != "/")
		m_path += '/';
	m_path += r;
	// "." /= "a" first gives "./a", then "a".
	if (beginsWith(m_path, "./"))
		m_path.erase(0, 2);
	return *this;
}

Path& Path::operator/=(const std::string& right) {
	if (right.empty())
		return *this;
	return operator/=(Path(right));
}

Path operator/(const Path& left, const Path& right) {
	Path p(left);
	p /= right;
	return p;
}

Path operator/(const Path& left, const std::string& right) {
	Path p(left);
	p /= right;
	return p;
}

Path operator/(const Path& left, const char* right) { return left / std::string(right); }

Path operator/(const std::string& left, const Path& right) { return Path(left) / right; }

Path operator/(const char* left, const Path& right) { return Path(left) / right; }

// The text is appended without a separator: "a/b" + ".txt" gives "a/b.txt".
Path Path::operator+(const std::string& s) const { return Path(m_path + trim_copy(s)); }

void Path::addExtension(const std::string& ext) {
	std::string e = trim_copy(ext);
	if (e.empty() || e == ".")
		return;
	// "txt" and "x" get a leading dot; ".gz" stays as it is.
	if (e.size() == 1 || e[0] != '.')
		e.insert(0, ".");
	m_path += e;
}

Path Path::filename() const {
	if (m_path.empty())
		throw Exception(FormatString("Invalid path: '%1'").arg(m_path), "[Path::filename]");
	// Root-like paths ".", "/" and a bare drive "C:" have no file name and give an empty Path.
	if (m_path == "." || m_path == "/" || m_path == "./" || (m_path.size() == 2 && m_path[1] == ':'))
		return Path();
	std::string::size_type pos = m_path.rfind('/');
	if (pos == std::string::npos)
		return Path(m_path);
	return Path(m_path.substr(pos + 1));
}

std::string Path::extension() const {
	std::string name = filename().str();
	// The last dot of the name decides: "a.tar.gz" gives "gz", ".profile" gives "profile",
	// "archive" gives "".
	std::string::size_type pos = name.rfind('.');
	if (pos == std::string::npos)
		return std::string();
	return name.substr(pos + 1);
}

Path Path::withoutExtension() const {
	// The dot test looks at the file name only, so "d.x/file" stays whole; otherwise the last dot
	// of the whole text, which lies in the file name, is cut.
	if (filename().str().find('.') == std::string::npos)
		return *this;
	return Path(m_path.substr(0, m_path.rfind('.')));
}

Path Path::parentPath() const {
	const char* const loc = "[Path::parentPath]";
	if (m_path.empty())
		throw Exception(FormatString("Invalid path: '%1'").arg(m_path), loc);
	if (m_path.size() == 2 && m_path.find(':') != std::string::npos)
		throw Exception("No parent possible.", loc);
	std::string::size_type pos = m_path.rfind('/');
	// Without a separator the parent is the working directory: "b" gives ".", "a/b" gives "a".
	if (pos == std::string::npos)
		return Path(".");
	return Path(m_path.substr(0, pos));
}

unsigned int Path::branchCount() const {
	if (m_path.empty())
		return 0;
	unsigned int n = 1;
	// A trailing separator is not counted: "/a/b" gives 3 (root, a, b), "a/b" gives 2.
	for (std::string::size_type i = 0; i + 1 < m_path.size(); ++i)
		if (m_path[i] == '/')
			++n;
	return n;
}

Path Path::subBranch(unsigned int start, unsigned int count) const {
	const char* const loc = "[Path::subBranch]";
	if (start == 0 && count == 0)
		return *this;
	if (m_path.empty())
		throw Exception(FormatString("Invalid path: '%1'").arg(m_path), loc);
	std::vector<std::string> parts = componentsWithRoot(m_path);
	const unsigned int n = branchCount();
	if (count > n)
		throw Exception("Insufficient branches for given count.", loc);
	// doubled separators count as branches but give no component: never
	// read past the components actually there
	if (start + 1 > n || start >= parts.size())
		throw Exception("Illegal index for branch start.", loc);
	std::size_t end = parts.size();
	// count 0 means up to the end. For "/a/b/c", with components {"/", "a", "b", "c"} and n 4,
	// subBranch(1, 2) gives "a/b" and subBranch(0, 2) gives "/a".
	if (count > 0) {
		if (start + count > n || start + count > parts.size())
			throw Exception("Start index or count too large.", loc);
		end = start + count;
	}
	Path result(parts[start]);
	for (std::size_t i = start + 1; i < end; ++i)
		result /= parts[i];
	return result;
}

void Path::removeRelativeParts() {
	// Only absolute paths without placeholders are collapsed, and only when "/../" occurs inside
	// the text; relative paths keep their "..".
	if (m_path.find("/../") == std::string::npos || !isAbsolute() || hasPlaceholder())
		return;
	std::vector<std::string> parts;
	explode(m_path, parts, '/', false);
	removeRelativeParts(parts);
	// Drive paths are rebuilt without a leading '/': "C:/a/../b" becomes "C:/b".
	const bool rooted = m_path[0] == '/';
	m_path.clear();
	for (std::size_t i = 0; i < parts.size(); ++i) {
		if (rooted || i > 0)
			m_path += '/';
		m_path += parts[i];
	}
}

void Path::removeRelativeParts(std::vector<std::string>& components) {
	for (;;) {
		std::vector<std::string>::iterator it = std::find(components.begin(), components.end(), "..");
		if (it == components.end())
			return;
		// A ".." with nothing before it clears the whole list; any other one removes itself and
		// its predecessor, repeated until none is left.
		if (it == components.begin()) {
			components.clear();
			return;
		}
		components.erase(it - 1, it + 1);
	}
}

bool Path::isRootPath(const Path& a, const Path& b) {
	std::vector<std::string> pa, pb;
	explode(a.m_path, pa, '/', false);
	explode(b.m_path, pb, '/', false);
	// Only the shorter length is compared, so the test holds when either path is a leading part of
	// the other, e.g. "/a" and "/a/b" in both orders, and for equal paths.
	const std::size_t n = std::min(pa.size(), pb.size());
	for (std::size_t i = 0; i < n; ++i)
		if (pa[i] != pb[i])
			return false;
	return true;
}

bool Path::isRootPath(const Path& path) { return isRootPath(current(), path); }

void Path::remove_trailing_slash(std::string& text) const {
	// At most one separator is removed and a one-character text is kept, so "/" stays and "a//"
	// becomes "a/".
	if (text.size() >= 2 && (text.back() == '/' || text.back() == '\\'))
		text.pop_back();
}

std::string Path::remove_trailing_slash_copy(const std::string& text) const {
	std::string s(text);
	remove_trailing_slash(s);
	return s;
}

std::string Path::firstCharToUpperUtf8(const std::string& text) const {
	if (text.empty())
		return text;
	const unsigned char first = static_cast<unsigned char>(text[0]);
	// ASCII bytes go through toupper; other first characters are decoded with the current C
	// locale, upper-cased as wide characters and encoded again.
	if (first >= 1 && first <= 127) {
		std::string s(text);
		s[0] = static_cast<char>(std::toupper(first));
		return s;
	}
	std::mbstate_t state{};
	wchar_t wc = 0;
	const std::size_t len =
	    std::mbrtowc(&wc, text.data(), std::min<std::size_t>(MB_CUR_MAX, text.size()), &state);
	// a byte that begins no valid character stays as it is
	if (len == 0 || len == static_cast<std::size_t>(-1) || len == static_cast<std::size_t>(-2))
		return text;
	char buf[MB_LEN_MAX];
	std::mbstate_t outState{};
	const std::size_t outLen =
	    std::wcrtomb(buf, static_cast<wchar_t>(std::towupper(static_cast<wint_t>(wc))), &outState);
	if (outLen == static_cast<std::size_t>(-1))
		return text;
	// The first len bytes are replaced by the encoded upper-case character, whose length may
	// differ.
	return std::string(buf, outLen) + text.substr(len);
}

void Path::makeFatCompatible() {
	// Each ':', '&', '?' and '*' becomes '_', including the colon of a drive: "C:/a" gives "C_/a".
	std::string s = replace_string(m_path, ":", "_", REPLACE_ALL);
	s = replace_string(s, "&", "_", REPLACE_ALL);
	s = replace_string(s, "?", "_", REPLACE_ALL);
	m_path = replace_string(s, "*", "_", REPLACE_ALL);
}

Path Path::fromURI(std::string uri) {
	if (uri.find("file:/") != std::string::npos) {
		if (uri.find("file:///") != std::string::npos)
			uri.erase(0, std::min<std::size_t>(8, uri.size()));
		else
			uri.erase(0, std::min<std::size_t>(6, uri.size()));
		trim(uri);
		if (uri.size() > 2 && uri[1] != ':')
			uri.insert(0, "/");
	}
	return Path(uri);
}

// ---------------------------------------------------------------------------
// Placeholders and relative paths

std::pair<char, char> placeholderBrackets(const std::string& text) {
	// "$(" with ')' wins over braces; a '{' with '}' counts even without a '$'; no pair gives two
	// NUL characters.
	if (text.find("$(") != std::string::npos && text.find(')') != std::string::npos)
		return std::make_pair('(', ')');
	if (text.find('{') != std::string::npos && text.find('}') != std::string::npos)
		return std::make_pair('{', '}');
	return std::make_pair('\0', '\0');
}

bool Path::hasPlaceholder() const {
	return (m_path.find('{') != std::string::npos && m_path.find('}') != std::string::npos) ||
	       (m_path.find("$(") != std::string::npos && m_path.find(')') != std::string::npos);
}

std::string Path::placeholderString() const {
	std::pair<char, char> br = placeholderBrackets(m_path);
	if (br.first == '\0')
		return std::string();
	std::string::size_type open = m_path.find(br.first);
	if (open == std::string::npos)
		return std::string();
	std::string::size_type close = m_path.find(br.second, open + 1);
	if (close == std::string::npos)
		return std::string();
	// The text between the first opening bracket and the next closing one: "${HOME}/x" gives
	// "HOME".
	return m_path.substr(open + 1, close - open - 1);
}

bool Path::extractPlaceholder(std::string& name, Path& rest) const {
	std::string::size_type open = m_path.find('{');
	std::string::size_type close = open == std::string::npos ? open : m_path.find('}', open + 1);
	if (close == std::string::npos) {
		name.clear();
		rest = *this;
		return false;
	}
	// For "${A}/b/c" name is "A" and rest "b/c"; "${A}" leaves rest empty, and "${}" returns
	// false.
	name = m_path.substr(open + 1, close - open - 1);
	// skip the separator behind the placeholder; nothing may follow it
	rest = close + 2 <= m_path.size() ? Path(m_path.substr(close + 2)) : Path();
	return !name.empty();
}

bool Path::insertPlaceholder(const std::string& name, const Path& base) {
	const std::string& b = base.m_path;
	// base must be a whole leading directory: "/home/u" is no base of "/home/u2"
	if (b.empty() || !beginsWith(m_path, b) || (m_path.size() > b.size() && m_path[b.size()] != '/'))
		return false;
	// "/home/u/x" with base "/home/u" becomes "${name}/x"; a path equal to the base becomes
	// "${name}".
	const std::string rest = m_path.size() > b.size() + 1 ? m_path.substr(b.size() + 1) : std::string();
	m_path = "${" + name + "}";
	if (!rest.empty())
		m_path += "/" + rest;
	return true;
}

Path Path::withReplacedPlaceholders(const std::map<std::string, Path>& placeholders) const {
	const char* const loc = "[Path::withReplacedPlaceholders]";
	Path result(*this);
	const std::pair<char, char> br = placeholderBrackets(m_path);
	if (br.first == '\0')
		return result;
	// Placeholders read "${name}" or "$(name)" depending on the brackets found.
	const std::string open = std::string("$") + br.first;
	const std::string close(1, br.second);

	bool leadingRoot = false;
	// Without cycles every pass resolves one more level of entries, so more
	// replacing passes than entries mean an entry refers back to itself.
	std::size_t replacingPasses = 0;
	// Each pass splits the text into components and rebuilds it, replacing every component that is
	// exactly a placeholder; replacements may hold placeholders again, so passes repeat until one
	// replaces nothing.
	for (;;) {
		// A leading '/' seen in any pass is put back before the first rebuilt component, whether
		// relative or replaced.
		if (!result.m_path.empty() && result.m_path[0] == '/')
			leadingRoot = true;
		std::vector<std::string> parts;
		explode(result.m_path, parts, '/', false);
		result.clear();
		if (parts.empty())
			break;
		bool replaced = false;
		for (const std::string& part : parts) {
			std::map<std::string, Path>::const_iterator match = placeholders.end();
			// The whole component must match: "${A}x" is not replaced.
			for (std::map<std::string, Path>::const_iterator it = placeholders.begin();
			     it != placeholders.end(); ++it)
				if (part == open + it->first + close) {
					match = it;
					break;
				}
			if (match != placeholders.end()) {
				replaced = true;
				const Path& mapped = match->second;
				if (mapped.m_path.empty())
					throw Exception(FormatString("Path for placeholder '%1' is empty.").arg(match->first),
					                loc);
				// An absolute replacement may only stand first and then replaces the result; after
				// other components it throws.
				if (mapped.isAbsolute()) {
					if (!result.m_path.empty())
						throw Exception(
						    FormatString("Cannot add absolute path '%1' (from replacing placeholder "
						                 "'%2') to path part '%3'.")
						        .arg(mapped)
						        .arg(part)
						        .arg(result),
						    loc);
					result.m_path = mapped.m_path;
				}
				else if (!result.m_path.empty())
					result /= mapped;
				else
					result.m_path = leadingRoot ? "/" + mapped.m_path : mapped.m_path;
			}
			else if (!result.m_path.empty())
				result /= part;
			else if (!hasDrive(part) && leadingRoot)
				result.set("/" + part);
			else
				result.set(part);
		}
		if (!replaced)
			break;
		// With {A: ${B}, B: ${A}} the passes swap the two names back and forth; the third pass
		// exceeds the two entries and throws.
		if (++replacingPasses > placeholders.size()) {
			const std::string::size_type pos = result.m_path.find(open);
			const std::string::size_type end = result.m_path.find(close, pos);
			const std::string name =
			    pos == std::string::npos
			        ? result.m_path
			        : result.m_path.substr(pos, end == std::string::npos ? end : end - pos + 1);
			throw Exception(
			    FormatString("Path placeholder '%1' cannot be resolved, its replacement refers back "
			                 "to itself.")
			        .arg(name),
			    loc);
		}
	}

	// Anything still in placeholder form names no entry; the message lists every known placeholder
	// with its absolute path.
	const std::string::size_type pos = result.m_path.find(open);
	if (pos != std::string::npos) {
		const std::string::size_type end = result.m_path.find(close, pos);
		const std::string name = result.m_path.substr(pos, end == std::string::npos ? end : end - pos + 1);
		std::string known;
		for (const auto& entry : placeholders) {
			if (!known.empty())
				known += '\n';
			known += open + entry.first + close + " = " + entry.second.absolutePath().str();
		}
		throw Exception(
		    FormatString("Unknown or undefined path placeholder '%1'. Known placeholders are:\n%2")
		        .arg(name)
		        .arg(known),
		    "[Project::replacePlaceHolders]");
	}
	return result;
}

Path Path::absolutePath() const {
	// Empty and placeholder paths are returned unchanged.
	if (m_path.empty() || hasPlaceholder())
		return *this;
	Path p(*this);
	p.removeRelativeParts();
	if (p.isAbsolute())
		return p;
	if (beginsWith(p.m_path, "./"))
		p.m_path.erase(0, 2);
	// A relative path is joined onto the working directory and only then collapsed, because set
	// keeps ".." in relative text.
	Path result = current();
	result /= p;
	result.removeRelativeParts();
	return result;
}

Path Path::current() {
	char buf[4096] = {0};
	// On failure an error is reported and an empty Path returned.
	if (::getcwd(buf, sizeof(buf)) == nullptr) {
		ARX_Message("Couldn't deduce user directory. ", MSG_ERROR, "[current()]", -1);
		return Path();
	}
	return Path(std::string(buf));
}

bool Path::setCurrent(const Path& path) { return ::chdir(path.m_path.c_str()) == 0; }

bool Path::canCreateRelativePath(const Path& base, std::string& reason) const {
	if (m_path.empty()) {
		reason = "Empty/invalid path.";
		return false;
	}
	if (base.m_path.empty()) {
		reason = "Other path argument is an empty/invalid path.";
		return false;
	}
	const Path a = absolutePath();
	const Path b = base.absolutePath();
	if (a.m_path.empty() || b.m_path.empty()) {
		reason = "Cannot create absolute path.";
		return false;
	}
	// Equal paths pass; otherwise the drives must match, and two rooted paths both have an empty
	// drive.
	if (a.m_path != b.m_path && a.drive() != b.drive()) {
		reason = "Different drives.";
		return false;
	}
	return true;
}

Path Path::relativePath(const Path& base) const {
	const char* const loc = "[Path::relativePath]";
	std::string reason;
	if (!canCreateRelativePath(base, reason))
		throw Exception(reason, loc);
	try {
		const Path a = absolutePath();
		const Path b = base.absolutePath();
		const std::vector<std::string> pa = componentsWithRoot(a.m_path);
		const std::vector<std::string> pb = componentsWithRoot(b.m_path);
		std::size_t i = 0;
		// i becomes the count of leading components the two share, the root included.
		while (i < pa.size() && i < pb.size() && pa[i] == pb[i])
			++i;
		Path result;
		// "/w/x/y" against base "/w" shares 2 components; "." joined with subBranch(2, 0), which
		// is "x/y", gives "./x/y", trimmed to "x/y". Equal paths give ".".
		if (i == pb.size()) {
			if (a.m_path[0] == '/')
				result.m_path = ".";
		}
		else
			for (std::size_t j = i; j < pb.size(); ++j)
				result /= std::string("..");
		if (i < pa.size())
			result /= a.subBranch(static_cast<unsigned int>(i), 0);
		// Against base "/w/y/z", "/w/x" shares 2: joining ".." onto the empty result gives "/..",
		// then "/../../x", and this strips the leading '/' to "../../x".
		if (!result.m_path.empty() && result.m_path[0] == '/')
			result.m_path.erase(0, 1);
		return result;
	}
	catch (const Exception& ex) {
		throw Exception(ex, "Error while creating final path", loc);
	}
}

// ---------------------------------------------------------------------------
// File system

int Path::directoryExists(const std::string& text) const {
	struct stat st;
	// 0 for a directory, 1 for anything else that exists, 2 when stat fails; only EACCES is
	// reported.
	if (::stat(remove_trailing_slash_copy(text).c_str(), &st) != 0) {
		if (errno == EACCES)
			ARX_Message("Cannot access file/directory '" + text + "'!", MSG_ERROR, nullptr, -1);
		return 2;
	}
	return S_ISDIR(st.st_mode) ? 0 : 1;
}

std::int64_t Path::fileSize() const {
	// -1 for a non-file, 0 when it cannot be opened, else the offset of its end in bytes.
	if (!isFile())
		return -1;
	std::FILE* f = std::fopen(m_path.c_str(), "rb");
	if (f == nullptr)
		return 0;
	std::int64_t size = 0;
	if (::fseeko(f, 0, SEEK_END) == 0) {
		const off_t pos = ::ftello(f);
		if (pos > 0)
			size = pos;
	}
	std::fclose(f);
	return size;
}

std::time_t Path::lastWriteTime() const {
	struct stat st;
	if (::stat(m_path.c_str(), &st) != 0)
		return 0;
	return st.st_mtime;
}

bool Path::setFileTime(const Path& path, int hour, int minute, int second, int day, int month, int year) {
	std::tm t{};
	t.tm_hour = hour;
	t.tm_min = minute;
	t.tm_sec = second;
	t.tm_mday = day;
	// The month is given from 1 while tm counts from 0; tm_year counts from 1900.
	t.tm_mon = month - 1;
	t.tm_year = year - 1900;
	t.tm_isdst = -1; // let the local time rules decide
	const std::time_t mtime = std::mktime(&t);
	const std::string abs = path.absolutePath().str();
	struct stat st;
	int result = ::stat(abs.c_str(), &st);
	if (result == 0) {
		struct utimbuf times;
		// The access time is kept as stat read it; only the modification time changes.
		times.actime = st.st_atime;
		times.modtime = mtime;
		result = ::utime(abs.c_str(), &times);
	}
	if (result == 0)
		return true;
	// Only four errno values produce a message; others fail silently.
	const char* text = nullptr;
	switch (errno) {
	case EPERM:
		text = "Cannot set file time to %1, not enough permissions!";
		break;
	case ENOENT:
		text = "Cannot set file time to %1, some component of the path doesn't exist!";
		break;
	case EACCES:
		text = "Cannot set file time to %1, access denied!";
		break;
	case EROFS:
		text = "Cannot set file time to %1, read only file system!";
		break;
	default:
		break;
	}
	if (text)
		ARX_Message(FormatString(text).arg(path), MSG_ERROR, "[Path::setFileTime]", -1);
	return false;
}

bool Path::makePath(const Path& path) {
	// An existing file at the path blocks it; an existing directory is success.
	if (!path.isValid() || path.isFile())
		return false;
	if (path.isDirectory())
		return true;
	const Path parent = path.parentPath();
	// a parent equal to the path itself ("." in a vanished working directory)
	// would recurse without end
	if (parent.isValid() && parent != path && !parent.isDirectory() && !makePath(parent))
		return false;
	std::string text = path.m_path;
	// A final '/' makes the last prefix the whole path: "/a/b" creates "/a" then "/a/b", skipping
	// the root at position 0, and EEXIST counts as done.
	if (text.back() != '/')
		text += '/';
	for (std::string::size_type pos = text.find('/'); pos != std::string::npos;
	     pos = text.find('/', pos + 1)) {
		if (pos == 0)
			continue;
		if (::mkdir(text.substr(0, pos).c_str(), 0755) == 0 || errno == EEXIST)
			continue;
		const char* msg = nullptr;
		switch (errno) {
		case ENOENT:
			msg = "Cannot create directory %1, some component of the path doesn't exist!";
			break;
		case ENOMEM:
			msg = "ENOMEM";
			break;
		case EACCES:
			msg = "Cannot create directory %1, access denied!";
			break;
		case EFAULT:
			msg = "EFAULT";
			break;
		case ENOTDIR:
			msg = "Cannot create directory %1, invalid path!";
			break;
		case ENAMETOOLONG:
			msg = "ENAMETOOLONG";
			break;
		case ELOOP:
			msg = "ELOOP";
			break;
		default:
			break;
		}
		if (msg)
			ARX_Message(FormatString(msg).arg(path), MSG_ERROR, "[ARX_Path::makePath]", -1);
		return false;
	}
	// The result is what the file system shows afterwards.
	return path.isDirectory();
}

namespace {

// Names of a directory's entries without "." and ".."; false when the
// directory cannot be opened or read to its end.
bool readDirectory(DIR* dir, std::vector<std::string>& names) {
	for (;;) {
		// readdir returns null both at the end and on error; only errno, cleared before each call,
		// tells them apart.
		errno = 0;
		struct dirent* entry = ::readdir(dir);
		if (entry == nullptr)
			return errno == 0;
		if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, ".."))
			names.push_back(entry->d_name);
	}
}

bool copyFileContents(const std::string& source, const std::string& target) {
	std::ifstream in(source, std::ios_base::binary);
	if (!in)
		return false;
	std::ofstream out(target, std::ios_base::binary | std::ios_base::trunc);
	if (!out)
		return false;
	std::vector<char> buffer(65536);
	// Full 64 KiB blocks and the last partial one are written by gcount; the loop ends at eof,
	// which sets failbit too, so only bad() marks a read error.
	while (in) {
		in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
		if (in.gcount() > 0)
			out.write(buffer.data(), in.gcount());
	}
	if (in.bad())
		return false;
	out.flush();
	out.close();
	// Write errors during flush or close show in fail().
	return !out.fail();
}

// Recreates a symbolic link instead of following it.
bool copyLink(const std::string& source, const std::string& target) {
	std::vector<char> buf(PATH_MAX + 1);
	// readlink writes no terminating NUL, so n gives the length; the link text is copied
	// unchanged, so relative targets stay relative.
	const ssize_t n = ::readlink(source.c_str(), buf.data(), buf.size() - 1);
	if (n < 0)
		return false;
	return ::symlink(std::string(buf.data(), static_cast<std::size_t>(n)).c_str(), target.c_str()) == 0;
}

bool isLinkToDirectory(const std::string& path) {
	struct stat lst, st;
	// lstat tells whether it is a link; stat then follows it to see a directory.
	return ::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode) && ::stat(path.c_str(), &st) == 0 &&
	       S_ISDIR(st.st_mode);
}

// Deletes the entry `name` below the open directory dirFd, depth-first.
// Links are removed themselves; working on descriptors keeps a directory that
// is swapped for a link meanwhile from leading the removal elsewhere.
bool removeEntry(int dirFd, const char* name) {
	struct stat st;
	// An entry already gone counts as removed.
	if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
		return errno == ENOENT;
	if (!S_ISDIR(st.st_mode))
		return ::unlinkat(dirFd, name, 0) == 0 || errno == ENOENT;
	bool ok = true;
	const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	if (fd < 0)
		ok = false;
	else {
		DIR* dir = ::fdopendir(fd);
		if (dir == nullptr) {
			::close(fd);
			ok = false;
		}
		else {
			std::vector<std::string> names;
			// Names are read completely before removal starts, so the directory is not changed
			// while it is read; removing the directory itself is tried even after a failed entry.
			ok = readDirectory(dir, names);
			for (const std::string& n : names)
				if (!removeEntry(::dirfd(dir), n.c_str()))
					ok = false;
			::closedir(dir);
		}
	}
	if (::unlinkat(dirFd, name, AT_REMOVEDIR) != 0 && errno != ENOENT)
		ok = false;
	return ok;
}

// Kind of an entry as directoryExists reports it, without messages.
int entryKind(const std::string& path) {
	// Unlike directoryExists, nothing is reported here, and stat follows links.
	struct stat st;
	if (::stat(path.c_str(), &st) != 0)
		return 2;
	return S_ISDIR(st.st_mode) ? 0 : 1;
}

// Device and inode identify a directory whatever path reaches it.
typedef std::set<std::pair<dev_t, ino_t>> DirectorySet;

// Copies on plain texts, so that entry names are taken byte for byte.
// `made` holds the directories this copy created: a source directory among
// them is the copy's own output (target inside source through a link) and
// is not copied again.
bool copyEntry(const std::string& source, const std::string& target, const std::string& shownTarget,
               DirectorySet& made) {
	const int sourceKind = entryKind(source);
	const int targetKind = entryKind(target);
	if (sourceKind == 2)
		return false;
	if (sourceKind == 1) {
		if (targetKind == 1)
			ARX_Message(FormatString("We will overwrite %1").arg(shownTarget), MSG_WARNING, "[Path::copy]",
			            -1);
		// A file copied onto a directory lands inside it under its own name; onto anything else it
		// becomes target, overwriting an existing file.
		const std::string dest =
		    targetKind == 0 ? target + "/" + source.substr(source.rfind('/') + 1) : target;
		return copyFileContents(source, dest);
	}
	// A directory cannot be copied onto a file.
	if (targetKind == 1)
		return false;
	struct stat st;
	// A source directory this copy already created counts as a failure and is not entered.
	if (::stat(source.c_str(), &st) != 0 || made.count(std::make_pair(st.st_dev, st.st_ino)))
		return false;
	DIR* dir = ::opendir(source.c_str());
	if (dir == nullptr)
		return false;
	std::vector<std::string> names;
	bool ok = readDirectory(dir, names);
	::closedir(dir);
	// A missing target directory is created; an existing one is merged into.
	if (targetKind == 2 && ::mkdir(target.c_str(), 0755) != 0)
		return false;
	if (::stat(target.c_str(), &st) == 0)
		made.insert(std::make_pair(st.st_dev, st.st_ino));
	for (const std::string& name : names) {
		const std::string from = source + "/" + name;
		const std::string to = target + "/" + name;
		// links to directories are copied as links: following them could
		// lead back into the tree without end
		const bool copied = isLinkToDirectory(from) ? copyLink(from, to) : copyEntry(from, to, to, made);
		if (!copied)
			ok = false;
	}
	return ok;
}

} // namespace

bool Path::copy(const Path& source, const Path& target) {
	if (!source.exists())
		return false;
	const Path absSource = source.absolutePath();
	// isRootPath holds in both directions, so a target inside the source, a source inside the
	// target and equal paths are all refused.
	const Path absTarget = target.absolutePath();
	// compared in absolute form, so that a relative target inside the source is caught
	if (!absTarget.isValid() || isRootPath(absTarget, absSource))
		return false;
	DirectorySet made;
	// shownTarget keeps the caller's form of the target for messages.
	return copyEntry(absSource.str(), absTarget.str(), target.str(), made);
}

namespace {

// True when the working directory lies inside the tree of the directory
// `physical` (a path without links, "." or "..") or is that directory.
bool workingDirectoryInside(const std::string& physical) {
	char buf[4096] = {0};
	if (::getcwd(buf, sizeof(buf)) == nullptr)
		return false;
	std::vector<std::string> pc, pp;
	explode(buf, pc, '/', false);
	explode(physical, pp, '/', false);
	// Components, not characters, are compared: "/a/b" does not contain a working directory
	// "/a/bc".
	return pp.size() <= pc.size() && std::equal(pp.begin(), pp.end(), pc.begin());
}

// The physical form of an existing directory (not of a link to one), or
// empty for anything else.
std::string physicalDirectory(const std::string& path) {
	struct stat st;
	// lstat makes a link to a directory give empty, so only real directories are checked against
	// the working directory.
	if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
		return std::string();
	char real[PATH_MAX];
	if (::realpath(path.c_str(), real) == nullptr)
		return std::string();
	return real;
}

} // namespace

bool Path::move(const Path& from, const Path& to) {
	const std::string physical = physicalDirectory(from.m_path);
	if (!physical.empty() && workingDirectoryInside(physical)) {
		ARX_Message(FormatString("Cannot move %1, the working directory lies inside it!").arg(from), MSG_ERROR,
		            "[Path::move]", -1);
		return false;
	}
	// rename replaces a file or an empty directory at `to` atomically and
	// leaves it untouched on failure
	if (std::rename(from.m_path.c_str(), to.m_path.c_str()) == 0)
		return true;
	const char* msg = nullptr;
	// EPERM, ENOENT, EACCES and EROFS report the target; any other errno reports both paths with
	// strerror.
	switch (errno) {
	case EPERM:
		msg = "Cannot move to %1, not enough permissions!";
		break;
	case ENOENT:
		msg = "Cannot move to %1, some component of the path doesn't exist!";
		break;
	case EACCES:
		msg = "Cannot move to %1, access denied!";
		break;
	case EROFS:
		msg = "Cannot move to %1, read only file system!";
		break;
	default:
		// every failure is reported (e.g. a non-empty directory as target)
		ARX_Message(FormatString("Cannot move %1 to %2: %3.").arg(from).arg(to).arg(std::strerror(errno)),
		            MSG_ERROR, "[Path::move]", -1);
		return false;
	}
	ARX_Message(FormatString(msg).arg(to), MSG_ERROR, "[Path::move]", -1);
	return false;
}

bool Path::remove(const Path& path, bool) {
	if (!path.isValid())
		return false;
	const std::string text = path.m_path;
	struct stat st;
	// A path that does not exist, or has a non-directory in its prefix, counts as removed.
	if (::lstat(text.c_str(), &st) != 0)
		return errno == ENOENT || errno == ENOTDIR;
	// files and links (also links to directories) go by themselves
	if (!S_ISDIR(st.st_mode))
		return ::unlink(text.c_str()) == 0 || errno == ENOENT;

	// A directory is removed by its physical path, which stays valid when the
	// working directory changes and never ends in "..".
	const std::string physical = physicalDirectory(text);
	struct stat root;
	// The root is refused by its text and also by comparing device and inode with those of "/".
	if (physical.empty() || physical == "/" ||
	    (::stat("/", &root) == 0 && st.st_dev == root.st_dev && st.st_ino == root.st_ino))
		return false;
	// leave a working directory that is about to vanish
	if (workingDirectoryInside(physical)) {
		const std::string::size_type slash = physical.rfind('/');
		// "/a" has its slash at 0, so its parent is "/".
		const std::string parent = slash == 0 ? std::string("/") : physical.substr(0, slash);
		(void)::chdir(parent.c_str());
	}
	// AT_FDCWD with an absolute physical text makes removeEntry independent of the working
	// directory.
	return removeEntry(AT_FDCWD, physical.c_str());
}

} // namespace ARX

/*
 * Small file helpers: reading a few bytes, one line or a whole file, and finding the home
 * directory of the user the process runs as. Others read or replace a number written after the
 * last underscore of a file name, or split a number after '?' off an extension. Each helper
 * reports failure its own way: an error text, an exception, an empty result, a zero ID or a false
 * return.
 */
#include "arx/FileUtils.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include "arx/Exception.h"
#include "arx/StringUtils.h"

namespace ARX {

std::vector<unsigned char> read_some_bytes(const Path& path, unsigned int n, std::string& errmsg) {
	errmsg.clear();
	std::ifstream in;
	in.rdbuf()->pubsetbuf(nullptr, 0); // a few bytes need no stream buffer
	in.open(path.str(), std::ios_base::in | std::ios_base::binary);
	if (!in) {
		errmsg = "Cannot open file";
		return std::vector<unsigned char>();
	}
	std::vector<unsigned char> bytes(n, 0);
	in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n));
	// A file shorter than n yields fewer bytes without an error; errmsg is set only when opening
	// fails.
	bytes.resize(static_cast<std::size_t>(in.gcount()));
	return bytes;
}

std::string read_one_line(const Path& path) {
	std::ifstream in(path.str());
	std::string line;
	// An empty file throws because getline finds nothing, while a last line without a line end is
	// returned.
	if (!in || !std::getline(in, line))
		throw Exception("Error reading file '" + path.str() + "'", "[ARX::readFirstLine]");
	return line;
}

std::string file2String(const Path& path) {
	std::ifstream in(path.str(), std::ios_base::in | std::ios_base::binary);
	// An unopenable file gives the same empty string as an empty file.
	if (!in)
		return std::string();
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Path userDirectory() {
	// The entry is looked up for the real user ID; with no entry or no home field, the result is
	// an empty Path.
	const struct passwd* pw = ::getpwuid(::getuid());
	if (pw == nullptr || pw->pw_dir == nullptr)
		return Path();
	return Path(std::string(pw->pw_dir));
}

namespace {

// File name and the directory text in front of it ("/data/" for
// "/data/brick.m6"), kept as written.
void splitFilename(const Path& path, std::string& directory, std::string& name) {
	const std::string text = path.str();
	const std::string::size_type slash = text.rfind('/');
	directory = slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
	name = slash == std::string::npos ? text : text.substr(slash + 1);
}

} // namespace

unsigned int extract_ID_from_filename(const Path& path) {
	std::string directory, name;
	splitFilename(path, directory, name);
	// The extension goes first, so an underscore inside it is never taken: "/data/brick_12.m6"
	// gives 12, while "brick.m6" gives 0.
	const std::string::size_type dot = name.rfind('.');
	if (dot != std::string::npos)
		name.erase(dot);
	const std::string::size_type underscore = name.rfind('_');
	if (underscore == std::string::npos)
		return 0;
	// an unsigned decimal number as stream input reads one: leading white
	// space skipped, trailing characters ignored; no sign, no overflow
	std::string::size_type i = underscore + 1;
	while (i < name.size() && std::isspace(static_cast<unsigned char>(name[i])))
		++i;
	if (i < name.size() && name[i] == '+')
		++i;
	unsigned long long value = 0;
	const std::string::size_type first = i;
	for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) {
		value = value * 10 + static_cast<unsigned int>(name[i] - '0');
		// The check runs after each digit, so "_4294967296" returns 0 instead of wrapping around.
		if (value > std::numeric_limits<unsigned int>::max())
			return 0;
	}
	if (i == first)
		return 0;
	return static_cast<unsigned int>(value);
}

// "/data/brick_12.m6" with id 7 gives "/data/brick_7.m6". "/data/brick.m6" gains "_7" the same
// way, and a name without a dot gives an empty Path.
Path replace_ID_in_filename(const Path& path, unsigned int id) {
	std::string directory, name;
	splitFilename(path, directory, name);
	const std::string::size_type dot = name.rfind('.');
	if (dot == std::string::npos)
		return Path();
	const std::string extension = name.substr(dot + 1);
	std::string stem = name.substr(0, dot);
	const std::string::size_type underscore = stem.rfind('_');
	if (underscore != std::string::npos)
		stem.erase(underscore);
	return Path(directory + stem + "_" + std::to_string(id) + "." + extension);
}

bool extract_number_suffix(const Path& path, Path& pathWithoutNumber, int& number) {
	if (!path.isValid()) {
		pathWithoutNumber = path;
		return false;
	}
	const std::string extension = path.extension();
	const std::string::size_type q = extension.find('?');
	if (q == std::string::npos) {
		pathWithoutNumber = path;
		return false;
	}
	try {
		// For an extension "m6?3", number becomes 3 and the path keeps ".m6". If string2val
		// throws, the path is returned unchanged and the result is false.
		number = static_cast<int>(string2val<unsigned int>(extension.substr(q + 1)));
		pathWithoutNumber = path.withoutExtension() + ("." + extension.substr(0, q));
		return true;
	}
	catch (...) {
		pathWithoutNumber = path;
		return false;
	}
}

} // namespace ARX

#include "model/basics/PathUtils.h"

#include <sstream>

namespace ZORIVAN {

namespace {

/// Replaces the first occurrence of placeholder in line by dir: the text in
/// front of it becomes the leading part, the text after it (from `skip`
/// characters behind the placeholder) further components.
void replaceFirst(std::string& line, const std::string& placeholder, const ARX::Path& dir,
                  std::string::size_type skip) {
	const std::string::size_type pos = line.find(placeholder);
	if (pos == std::string::npos)
		return;
	const std::string before = line.substr(0, pos);
	ARX::Path result = before.empty() ? dir : ARX::Path(before) / dir;
	const std::string::size_type restPos = pos + placeholder.size() + skip;
	if (restPos < line.size())
		result /= line.substr(restPos);
	line = result.str();
}

} // namespace

void replacePlaceholders(std::string& text, const ARX::Path& installDir, const ARX::Path& projectDir) {
	const ARX::Path install = installDir.absolutePath();
	const ARX::Path project = projectDir.absolutePath();
	const ARX::Path examples = install / "examples";
	std::istringstream in(text);
	std::string line;
	std::string result;
	bool first = true;
	while (std::getline(in, line)) {
		// the character behind $(INSTALL_DIR) and $(PROJECT_DIR) is their
		// separator; behind $(EXAMPLES_DIR) the join absorbs it
		replaceFirst(line, "$(INSTALL_DIR)", install, 1);
		replaceFirst(line, "$(PROJECT_DIR)", project, 1);
		replaceFirst(line, "$(EXAMPLES_DIR)", examples, 0);
		if (!first)
			result += '\n';
		result += line;
		first = false;
	}
	text = result;
}

ARX::Path installDirectory(const std::string& executablePath) {
	ARX::Path dir(executablePath);
	if (dir.isFile())
		dir = dir.parentPath();
	if (!dir.isValid())
		dir = ARX::Path("/usr/local/bin/");
	return dir;
}

void open_ifstream(std::ifstream& in, const ARX::Path& path) {
	in.open(path.str());
	if (in)
		in.clear();
}

} // namespace ZORIVAN

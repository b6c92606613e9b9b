#include "model/project/LocalProjectFiles.h"

#include <unistd.h>

#include "arx/Exception.h"
#include "arx/FileUtils.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "mm/MM_Material.h"

namespace ZORIVAN {

namespace {

/// Makes baseDir/subDir where it does not exist yet and returns it. kind
/// names the files it is for ("material", "climate data").
ARX::Path targetDirectory(const ARX::Path& baseDir, const ARX::Path& subDir, const char* kind,
                          const char* location) {
	const ARX::Path dir = baseDir / subDir;
	if (dir.isFile())
		throw ARX::Exception(
		    ARX::FormatString("Target directory '%1' for local %2 files exists and is a file.").arg(dir).arg(kind),
		    location);
	if (!dir.exists() && !ARX::Path::makePath(dir))
		throw ARX::Exception(
		    ARX::FormatString("Cannot create target directory '%1' for local %2 files.").arg(dir).arg(kind),
		    location);
	return dir;
}

/// True when target already holds exactly the bytes of candidate.
bool sameContent(const ARX::Path& target, const ARX::Path& candidate) {
	return ARX::file2String(target) == ARX::file2String(candidate);
}

/// The material's own name for messages: its file, else its name text.
std::string materialSource(const MM::Material& material) {
	if (material.m_filename.isValid())
		return material.m_filename.str();
	return material.m_identification.m_name.string("en", true);
}

} // namespace

std::string localFileName(const std::string& name) {
	std::string result = name;
	for (char& c : result) {
		const unsigned char u = static_cast<unsigned char>(c);
		if (c == ' ' || c == '/' || c == '\\' || u < 0x20 || u == 0x7f)
			c = '_';
	}
	return result;
}

void createNewLocalMaterial(const MM::Material& material, const ARX::Path& fileName, const ARX::Path& baseDir,
                            const ARX::Path& subDir) {
	const char* const LOCATION = "[createNewLocalMaterial]";
	// a name with directory parts would put the file outside the folder
	const std::string name = fileName.str();
	if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
		throw ARX::Exception(
		    ARX::FormatString("Material file name '%1' is not a plain file name.").arg(name), LOCATION);

	const ARX::Path dir = targetDirectory(baseDir, subDir, "material", LOCATION);
	// the material writer gives every file the extension "m6"
	ARX::Path target = (dir / fileName).absolutePath().withoutExtension();
	target.addExtension("m6");
	if (target.isFile()) {
		// write a copy beside it and compare: the same material may be
		// converted twice, a different one must not overwrite it
		const ARX::Path probe = dir.absolutePath() / (".new_" + ARX::val2string(::getpid()) + "_" + target.filename().str());
		MM::Material copy = material;
		bool same = false;
		try {
			copy.write(probe, false, false);
			same = sameContent(target, probe);
		}
		catch (...) {
			ARX::Path::remove(probe);
			throw;
		}
		ARX::Path::remove(probe);
		if (!same)
			throw ARX::Exception(ARX::FormatString("Material file '%1' exists already with other content; the "
			                                       "material from '%2' does not replace it.")
			                         .arg(target)
			                         .arg(materialSource(material)),
			                     LOCATION);
	}
	else {
		material.write(target, false, false);
	}
	ARX::ARX_Message(ARX::FormatString("Writing material: %1\n").arg(target), ARX::MSG_PROGRESS, LOCATION, 1);
}

void copyClimateDataFile(const ARX::Path& source, const ARX::Path& baseDir, const ARX::Path& subDir) {
	const char* const LOCATION = "[copyClimateDataFile]";
	const ARX::Path dir = targetDirectory(baseDir, subDir, "climate data", LOCATION);
	const ARX::Path target = (dir / source.filename()).absolutePath();
	if (target.exists()) {
		if (!target.isFile() || !source.isFile() || !sameContent(target, source))
			throw ARX::Exception(ARX::FormatString("Climate data file '%1' exists already with other content than "
			                                       "'%2'; it is not replaced.")
			                         .arg(target)
			                         .arg(source),
			                     LOCATION);
	}
	else if (!ARX::Path::copy(source, target)) {
		throw ARX::Exception(
		    ARX::FormatString("Cannot copy climate data file '%1' to '%2'.").arg(source).arg(target), LOCATION);
	}
	ARX::ARX_Message(ARX::FormatString("Copying cc file: %1\n").arg(target), ARX::MSG_PROGRESS, LOCATION, 1);
}

} // namespace ZORIVAN

// Reading and writing material files and the section text embedded in
// project files. The contents of the sections belong to the identification,
// the base parameters and the function groups; this file only finds the
// sections, hands them over and puts the header in front.

#include "mm/MM_MaterialFile.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <ios>
#include <locale>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FileReader.h"
#include "arx/FileUtils.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "mm/MM_KeywordList.h"
#include "mm/MM_Material.h"

namespace MM {

namespace {

const char* const MAGIC_TEXT = "Z6MA";
const char* const MAGIC_BINARY = "Z6MB";
const char* const MAGIC_SECOND = "RLZ!";
/// Third header word of the binary kind.
const std::uint32_t BINARY_HEADER_WORD = 262;

/// Writes every double in its shortest form that reads back to the same
/// value. A material written and read again must be the material that was
/// written, also where the preparation computed values (denormalised
/// functions, generated retention curves, a default THETA_80): the six
/// digits of the default stream output would change them. Hand-written
/// values keep their written form ("0.035" stays "0.035"). Field width and
/// alignment are honoured as by the standard output, so the column layout
/// of the function lines stays the same; non-finite values are left to it.
class ShortestDoubleOutput : public std::num_put<char> {
protected:
	iter_type do_put(iter_type out, std::ios_base& str, char_type fill, double v) const override {
		if (!std::isfinite(v))
			return std::num_put<char>::do_put(out, str, fill, v);
		char buffer[64];
		const std::to_chars_result res = std::to_chars(buffer, buffer + sizeof(buffer), v);
		const std::size_t length = static_cast<std::size_t>(res.ptr - buffer);
		const std::streamsize width = str.width();
		str.width(0);
		const std::size_t padding = width > 0 && static_cast<std::size_t>(width) > length
		                                ? static_cast<std::size_t>(width) - length
		                                : 0;
		const std::ios_base::fmtflags adjust = str.flags() & std::ios_base::adjustfield;
		std::size_t start = 0;
		if (adjust == std::ios_base::internal && length > 0 && (buffer[0] == '-' || buffer[0] == '+'))
			*out++ = buffer[start++];
		if (adjust != std::ios_base::left)
			for (std::size_t i = 0; i < padding; ++i)
				*out++ = fill;
		for (std::size_t i = start; i < length; ++i)
			*out++ = buffer[i];
		if (adjust == std::ios_base::left)
			for (std::size_t i = 0; i < padding; ++i)
				*out++ = fill;
		return out;
	}
};

/// A string stream that writes numbers with ShortestDoubleOutput. The
/// material text is built in it and then handed to the caller's stream in
/// one piece, so that the caller's stream keeps its own locale (changing
/// the locale of a file stream in the middle of writing would flush it and
/// may leave it unusable).
class ExactNumberStream : public std::ostringstream {
public:
	ExactNumberStream() { imbue(std::locale(std::locale::classic(), new ShortestDoubleOutput)); }
};

/// The names of a section category, in value order.
std::vector<std::string> sectionNames(bool preV6) {
	const char* category = preV6 ? "Material::SectionsPreV6" : "Material::Sections";
	std::vector<std::string> names;
	const int count = KeywordList::Count(category);
	for (int i = 0; i < count; ++i)
		names.push_back(KeywordList::Keyword(category, i));
	return names;
}

/// Four header bytes, lowest byte first (little-endian on every host).
void putGroup(std::ostream& out, unsigned int group) {
	for (int i = 0; i < 4; ++i)
		out.put(static_cast<char>((group >> (8 * i)) & 0xFF));
}

unsigned int groupFromBytes(const unsigned char* bytes) {
	return static_cast<unsigned int>(bytes[0]) | static_cast<unsigned int>(bytes[1]) << 8 |
	       static_cast<unsigned int>(bytes[2]) << 16 | static_cast<unsigned int>(bytes[3]) << 24;
}

/// Takes the lines of an older file's sections (in SectionsPreV6 order) and
/// returns them in the order of the current sections; IDENTIFICATION stays
/// empty because its older form has its own reader.
template <typename T> std::vector<T> mapPreV6Sections(const std::vector<T>& old, bool generalHasLines) {
	std::vector<T> sections(Material::NUM_SECTIONS);
	sections[Material::STORAGE_BASE_PARAMETERS] =
	    generalHasLines ? old[Material::PRE_V6_GENERAL] : old[Material::PRE_V6_PARAMETER];
	sections[Material::MOISTURE_STORAGE] = old[Material::PRE_V6_MRC];
	sections[Material::MOISTURE_TRANSPORT] = old[Material::PRE_V6_MOISTTRANS];
	sections[Material::HEAT_TRANSPORT] = old[Material::PRE_V6_HEATTRANS];
	sections[Material::AIR_TRANSPORT] = old[Material::PRE_V6_AIRTRANS];
	sections[Material::THERMAL_STORAGE] = old[Material::PRE_V6_PCMMATERIAL];
	return sections;
}

bool hasLines(const std::vector<std::string>& lines) { return !lines.empty(); }
bool hasLines(const std::string& text) { return !text.empty(); }

/// Reads the sections (lines or texts, in the order of Material::Sections)
/// into the record: base parameters, storage, then the transport groups per
/// direction, contact resistance and measured data. Every section is handed
/// to its reader, also an empty one.
template <typename T> void readSections(Material& m, const std::vector<T>& s, T baseParameters) {
	m.readASCIIParameters(baseParameters);
	m.m_thermalStorage.read(s[Material::THERMAL_STORAGE]);
	m.m_moistureStorage.read(s[Material::MOISTURE_STORAGE]);
	m.m_anisotropy = MD_U;
	m.m_moistureTransport[MD_U].read(s[Material::MOISTURE_TRANSPORT]);
	m.m_thermalTransport[MD_U].read(s[Material::HEAT_TRANSPORT]);
	m.m_airTransport[MD_U].read(s[Material::AIR_TRANSPORT]);
	if (hasLines(s[Material::MOISTURE_TRANSPORT_V]) || hasLines(s[Material::HEAT_TRANSPORT_V]) ||
	    hasLines(s[Material::AIR_TRANSPORT_V])) {
		m.m_anisotropy = MD_V;
		m.m_moistureTransport[MD_V].read(s[Material::MOISTURE_TRANSPORT_V]);
		m.m_thermalTransport[MD_V].read(s[Material::HEAT_TRANSPORT_V]);
		m.m_airTransport[MD_V].read(s[Material::AIR_TRANSPORT_V]);
	}
	if (hasLines(s[Material::MOISTURE_TRANSPORT_W]) || hasLines(s[Material::HEAT_TRANSPORT_W]) ||
	    hasLines(s[Material::AIR_TRANSPORT_W])) {
		if (m.m_anisotropy != MD_V)
			throw ARX::Exception("Found W-direction parameters but no V-direction parameters are given. "
			                     "Invalid anisotropic material format!",
			                     "[Material::readASCII]");
		m.m_anisotropy = MD_W;
		m.m_moistureTransport[MD_W].read(s[Material::MOISTURE_TRANSPORT_W]);
		m.m_thermalTransport[MD_W].read(s[Material::HEAT_TRANSPORT_W]);
		m.m_airTransport[MD_W].read(s[Material::AIR_TRANSPORT_W]);
	}
	m.m_vaporContactResistanceModel.read(s[Material::VAPOR_CONTACT_RESISTANCE]);
	m.m_measuredData.read(s[Material::MEASURED_DATA]);
	m.prepareCalculation();
}

/// Remembers the file a material comes from and takes its ID number from
/// the file name ("brick_123.m6"); a current-form name without one is reported.
void takeFileNameAndID(Material& m, const ARX::Path& path, const char* location) {
	m.m_filename = path;
	m.m_id = ARX::extract_ID_from_filename(path);
	if (m.m_id == 0 && path.extension() != "mat")
		ARX::ARX_Message(
		    ARX::FormatString("Invalid format for material file, '<name>_xxx.m6' expected, with xxx as "
		                      "ID number. Filename was '%1'.")
		        .arg(path),
		    ARX::MSG_WARNING, location, 2);
}

} // namespace

void toASCIIEncoding(unsigned int version, unsigned int& first, unsigned int& second) {
	const unsigned int major = (version >> 8) & 0xFF;
	const unsigned int minor = version & 0xFF;
	auto group = [](char lead, unsigned int number) {
		const unsigned int digits[3] = {number / 100, (number / 10) % 10, number % 10};
		unsigned int g = static_cast<unsigned char>(lead);
		for (int i = 0; i < 3; ++i)
			g |= (static_cast<unsigned int>('0') + digits[i]) << (8 * (i + 1));
		return g;
	};
	first = group(' ', major);
	second = group('.', minor);
}

unsigned int fromASCIIEncoding(unsigned int first, unsigned int second) {
	auto number = [](unsigned int g) {
		auto digit = [g](int i) { return static_cast<int>((g >> (8 * i)) & 0xFF) - '0'; };
		return static_cast<unsigned int>(digit(1) * 100 + digit(2) * 10 + digit(3));
	};
	return number(first) * 256 + number(second);
}

void Material::read(const ARX::Path& path) {
	const char* const LOCATION = "[Material::read]";
	ARX::ARX_Message(ARX::FormatString("Reading material file '%1'.\n").arg(path.filename()),
	                 ARX::MSG_PROGRESS, LOCATION, 1);
	ARX::IndentationGuard indent;

	clear();
	ARX::FileReader reader(path, 4096);
	if (!reader.valid())
		throw ARX::Exception(ARX::FormatString("Cannot open file: '%1'").arg(path), LOCATION);

	takeFileNameAndID(*this, path, LOCATION);

	try {
		// a text editor saving UTF-8 may put a byte-order mark before the header
		const std::vector<unsigned char> first = reader.firstBytes(MATERIAL_FILE_HEADER_SIZE);
		const unsigned int bom = ARX::FileReader::getBOM(first) == ARX::FileReader::BOM_UTF8 ? 3 : 0;
		const std::vector<unsigned char> header =
		    bom == 0 ? first : reader.firstBytes(bom + MATERIAL_FILE_HEADER_SIZE);
		const unsigned char* magic = header.data() + bom;
		bool preV6 = true;
		unsigned int skipBytes = 0;
		if (std::memcmp(magic, MAGIC_BINARY, 4) == 0)
			throw ARX::Exception(ARX::FormatString("Cannot open file: '%1'").arg(path), LOCATION);
		if (std::memcmp(magic, MAGIC_TEXT, 4) == 0) {
			if (std::memcmp(magic + 4, MAGIC_SECOND, 4) != 0)
				throw ARX::Exception("Wrong second magic number in V6 - ASCII material file!", LOCATION);
			const unsigned int version = fromASCIIEncoding(groupFromBytes(magic + 8), groupFromBytes(magic + 12));
			m_versionMajor = version >> 8;
			m_versionMinor = version & 0xFF;
			preV6 = false;
			skipBytes = bom + MATERIAL_FILE_HEADER_SIZE;
		}
		else {
			m_versionMajor = 5;
			m_versionMinor = 6;
		}

		try {
			reader.readFirst(0, skipBytes, nullptr);
		}
		catch (ARX::Exception& ex) {
			throw ARX::Exception(ex, "Error opening material file (again) in ASCII mode.", LOCATION);
		}
		std::vector<std::string> lines;
		lines.swap(reader.m_lines);

		if (preV6) {
			// Older files may open with blank lines, comments and a
			// "[MATERIAL]" line in front of the first section.
			std::size_t first = 0;
			for (; first < lines.size(); ++first) {
				ARX::trim(lines[first], " \t\r");
				if (!lines[first].empty() && lines[first][0] != ';')
					break;
			}
			if (first == lines.size())
				throw ARX::Exception("Bad header in material file.", LOCATION);
			if (lines[first].find("[MATERIAL]") != std::string::npos)
				++first;
			lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
		}

		readASCII(lines, preV6);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, ARX::FormatString("Error reading material from file '%1'.").arg(m_filename),
		                     LOCATION);
	}
}

void Material::readASCII(const std::vector<std::string>& lines, bool preV6) {
	try {
		std::vector<std::vector<std::string>> sections;
		ARX::explode_sections(lines, sectionNames(preV6), sections, ";#");
		if (preV6) {
			m_identification.readPreV6(sections[PRE_V6_IDENTIFICATION]);
			sections = mapPreV6Sections(sections, !sections[PRE_V6_GENERAL].empty());
		}
		else
			m_identification.read(sections[IDENTIFICATION]);

		std::vector<std::string> baseParameters = sections[TRANSPORT_BASE_PARAMETERS];
		baseParameters.insert(baseParameters.end(), sections[STORAGE_BASE_PARAMETERS].begin(),
		                      sections[STORAGE_BASE_PARAMETERS].end());
		baseParameters.insert(baseParameters.end(), sections[MECHANICAL_BASE_PARAMETERS].begin(),
		                      sections[MECHANICAL_BASE_PARAMETERS].end());
		readSections(*this, sections, baseParameters);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, ARX::FormatString("Error reading material file '%1'.").arg(m_filename),
		                     "[Material::readASCII]");
	}
}

void Material::readASCII(std::istream& in, bool preV6) {
	try {
		std::vector<std::string> sections;
		ARX::explode_sections(in, sectionNames(preV6), sections, ";#");
		if (preV6) {
			m_identification.readPreV6(sections[PRE_V6_IDENTIFICATION]);
			sections = mapPreV6Sections(sections, !sections[PRE_V6_GENERAL].empty());
		}
		else
			m_identification.read(sections[IDENTIFICATION]);

		const std::string baseParameters = sections[TRANSPORT_BASE_PARAMETERS] +
		                                   sections[STORAGE_BASE_PARAMETERS] +
		                                   sections[MECHANICAL_BASE_PARAMETERS];
		readSections(*this, sections, baseParameters);
	}
	catch (ARX::Exception& ex) {
		if (m_filename.str().empty())
			throw ARX::Exception(ex,
			                     ARX::FormatString("Error reading material '%1'.")
			                         .arg(m_identification.m_name.string("en", true)),
			                     "[Material::readASCII]");
		throw ARX::Exception(ex, ARX::FormatString("Error reading material file '%1'.").arg(m_filename),
		                     "[Material::readASCII]");
	}
}

void Material::fromString(const std::string& text, bool preV6) {
	std::istringstream in(text);
	readASCII(in, preV6);
}

void Material::readOld(const ARX::Path& path) {
	const char* const LOCATION = "[Material::read]";
	ARX::ARX_Message(ARX::FormatString("Reading material file '%1'.\n").arg(path.filename()),
	                 ARX::MSG_PROGRESS, LOCATION, 1);
	ARX::IndentationGuard indent;

	clear();
	if (!path.isFile())
		throw ARX::Exception(ARX::FormatString("Cannot open file: '%1'").arg(path), LOCATION);
	std::ifstream bytes(path.osStr(), std::ios::binary);
	if (!bytes)
		throw ARX::Exception(ARX::FormatString("Cannot open file: '%1'").arg(path), LOCATION);

	takeFileNameAndID(*this, path, LOCATION);

	try {
		bool preV6 = true;
		// a text editor saving UTF-8 may put a byte-order mark before the header
		ARX::skip_utf8_bom(bytes);
		char magic[4] = {0, 0, 0, 0};
		bytes.read(magic, 4);
		if (bytes && std::memcmp(magic, MAGIC_TEXT, 4) == 0) {
			unsigned char rest[12];
			bytes.read(reinterpret_cast<char*>(rest), 12);
			if (!bytes || std::memcmp(rest, MAGIC_SECOND, 4) != 0)
				throw ARX::Exception("Wrong second magic number in V6 - ASCII material file!", LOCATION);
			const unsigned int version =
			    fromASCIIEncoding(groupFromBytes(rest + 4), groupFromBytes(rest + 8));
			m_versionMajor = version >> 8;
			m_versionMinor = version & 0xFF;
			preV6 = false;
		}
		else {
			// The binary kind carries nothing this reader knows; like any
			// file without the text header it is tried as the older form.
			m_versionMajor = 5;
			m_versionMinor = 6;
		}
		bytes.close();

		std::ifstream in(path.osStr());
		ARX::skip_utf8_bom(in);
		std::string line;
		if (!std::getline(in, line))
			throw ARX::Exception("Error opening material file (again) in ASCII mode.", LOCATION);
		if (preV6) {
			std::size_t skipped = 0;
			ARX::trim(line, " \t\r");
			while (line.empty() || line[0] == ';') {
				if (!std::getline(in, line))
					throw ARX::Exception("Bad header in material file.", LOCATION);
				++skipped;
				ARX::trim(line, " \t\r");
			}
			if (line.find("[MATERIAL]") == std::string::npos) {
				// The line reached is section text: read it again.
				in.close();
				in.open(path.osStr());
				ARX::skip_utf8_bom(in);
				for (std::size_t i = 0; i < skipped; ++i)
					std::getline(in, line);
			}
		}
		readASCII(in, preV6);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, ARX::FormatString("Error reading material from file '%1'.").arg(m_filename),
		                     LOCATION);
	}
}

void Material::write(const ARX::Path& path, bool binary, bool writeAll) const {
	const char* const LOCATION = "[Material::write]";
	if (path.str().empty())
		throw ARX::Exception("No filename given.", LOCATION);

	ARX::Path target = path.withoutExtension();
	target.addExtension(binary ? "m6b" : "m6");
	if (target != path)
		ARX::ARX_Message(
		    ARX::FormatString("Renaming material file name '%1' to '%2'.\n").arg(m_filename).arg(target),
		    ARX::MSG_PROGRESS, LOCATION, 2);

	m_filename = target;
	std::ofstream out(target.osStr(), std::ios::binary | std::ios::trunc);
	if (!out)
		throw ARX::Exception(ARX::FormatString("Couldn't write material file '%1'.").arg(target), LOCATION);

	unsigned int first = 0;
	unsigned int second = 0;
	toASCIIEncoding(MATERIAL_FILE_VERSION, first, second);
	if (binary) {
		out.write(MAGIC_BINARY, 4);
		out.write(MAGIC_SECOND, 4);
		putGroup(out, BINARY_HEADER_WORD);
		putGroup(out, 0);
	}
	else {
		out.write(MAGIC_TEXT, 4);
		out.write(MAGIC_SECOND, 4);
		putGroup(out, first);
		putGroup(out, second);
		out.put('\n');
		writeASCII(out, 0, writeAll);
	}
	// A full disk or a section that could not be written leaves an
	// incomplete file that would fail (or, worse, read differently) later.
	out.close();
	if (out.fail())
		throw ARX::Exception(ARX::FormatString("Couldn't write material file '%1'.").arg(target), LOCATION);
}

void Material::writeXML(const ARX::Path& path) const {
	write(path, false, false);
	m_filename = path;
}

void Material::writeASCII(std::ostream& target, unsigned int indent, bool writeAll) const {
	ExactNumberStream out;
	m_identification.write(out, indent, writeAll);
	writeASCIIParameters(out, indent, writeAll);
	m_thermalStorage.write(out, indent, MD_NONE, writeAll);
	m_moistureStorage.write(out, indent, MD_NONE, writeAll);
	m_moistureTransport[MD_U].write(out, indent, MD_U, writeAll);
	m_thermalTransport[MD_U].write(out, indent, MD_U, writeAll);
	m_airTransport[MD_U].write(out, indent, MD_U, writeAll);
	if (m_anisotropy == MD_V || m_anisotropy == MD_W) {
		m_moistureTransport[MD_V].write(out, indent, MD_V, writeAll);
		m_thermalTransport[MD_V].write(out, indent, MD_V, writeAll);
		m_airTransport[MD_V].write(out, indent, MD_V, writeAll);
	}
	if (m_anisotropy == MD_W) {
		m_moistureTransport[MD_W].write(out, indent, MD_W, writeAll);
		m_thermalTransport[MD_W].write(out, indent, MD_W, writeAll);
		m_airTransport[MD_W].write(out, indent, MD_W, writeAll);
	}
	if (m_vaporContactResistanceModel.m_functions[VaporContactResistanceModel::F_sd_pos].size() > 1 ||
	    writeAll)
		m_vaporContactResistanceModel.write(out, indent, MD_U, writeAll);
	m_measuredData.write(out, indent, MD_NONE, writeAll);
	target << out.str();
	// a section writer that failed has marked the text incomplete
	if (out.fail())
		target.setstate(std::ios::failbit);
}

std::string Material::toString(unsigned int indent, bool writeAll) const {
	std::ostringstream out;
	writeASCII(out, indent, writeAll);
	return out.str();
}

} // namespace MM

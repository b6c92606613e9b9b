/*
 * Reads and writes the IDENTIFICATION section of a material file, both as keyword text and as a
 * fixed binary sequence, and compares identifications. Text is split into lines, and each line is
 * matched against the keyword category IDENT and stored in its field. write emits the fields in a
 * fixed order and skips most empty or zero ones unless writeAll is set. writeBinary and readBinary
 * must keep the same field order, since the binary form holds no keywords. A static counter
 * spreads the palette colours over new identifications, and a replaceable date function fills an
 * empty DATE while writing.
 */
#include "mm/MM_MaterialIdentification.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/InputOutput.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "arx/Time.h"
#include "mm/MM_KeywordList.h"
#include "mm/MM_SectionWriting.h"

namespace MM {

// The constructor picks an entry with m_newColorIndex % 5, so the palette repeats after five
// identifications.
const int materialColors[5] = {0x604040, 0x209040, 0xA02050, 0xF0F010, 0x1010FF};

// Starts at 0 and is raised before use, so the first identification takes entry 1 and the fifth
// takes entry 0.
std::uint32_t MaterialIdentification::m_newColorIndex = 0;

MaterialIdentification::DateFunction MaterialIdentification::m_currentDate = &ARX::Time::dateRFC2822;

// The older files named the editions; the numbers are what counts, so the
// names only have to be distinct and stable.
const char* const MaterialIdentification::DB_EDITION_NAMES_PRE_V6[NUM_DB_EDITIONS] = {
    "Edition 1",  "Edition 2",  "Edition 3",  "Edition 4",  "Edition 5",  "Edition 6",
    "Edition 7",  "Edition 8",  "Edition 9",  "Edition 10", "Edition 11", "Edition 12",
    "Edition 13", "Edition 14", "Edition 15", "Edition 16", "Edition 17", "Edition 18",
    "Edition 19", "Edition 20", "Edition 21", "Edition 22"};

namespace {

// readLine checks and enumerates keywords in this category, and write takes the keyword names from
// it. Its enumeration values are used directly as Ident values.
const char* const IDENT = "MaterialIdentification::Ident";
const char* const INVALID_VALUE = "Invalid parameter value '%1' for keyword '%2'!";

/// Splits a section text into its lines (no empty last line for a final line feed).
std::vector<std::string> splitLines(const std::string& data) {
	std::vector<std::string> lines;
	std::istringstream in(data);
	std::string line;
	// A line feed ends each line. A carriage return from a CR LF text stays in the line, and
	// readLine trims it from the value. For example, "A = 1\nB = 2\n" gives two lines.
	while (std::getline(in, line))
		lines.push_back(line);
	return lines;
}

/// The whole encoded text of a multi-language text, as it is written.
const std::string& allText(const ARX::MultiLanguageString& s) { return s.langStrings().at("all"); }

} // namespace

// clear() resets the category as well. The colour is set after clear() because clear() leaves it
// alone.
MaterialIdentification::MaterialIdentification() : m_category(MaterialCategory::INVALID) {
	clear();
	// every new material gets the next colour, so neighbouring layers differ
	++m_newColorIndex;
	m_color = ARX::Color::fromTColor(materialColors[m_newColorIndex % 5]);
}

// Leaves m_color unchanged. The hatch becomes HATCHING_NONE and the acquisition number -1, the
// values that mean "none" for those fields.
void MaterialIdentification::clear() {
	m_name.clear();
	m_producer.clear();
	m_productID.clear();
	m_investigator.clear();
	m_laboratory.clear();
	m_date.clear();
	m_samplingDate.clear();
	m_productionDate.clear();
	m_sampleID.clear();
	m_samplingMethod = 0;
	m_country.clear();
	m_flags = 0;
	m_useInstead = 0;
	m_copyright.clear();
	m_category.clear();
	m_comments.clear();
	m_dbTypes.clear();
	m_uDirection.clear();
	m_vDirection.clear();
	m_wDirection.clear();
	m_signatureSource.clear();
	m_qualityFlags = 0;
	m_dataSheetSource.clear();
	m_hatching = HATCHING_NONE;
	m_aquisitionID = -1;
}

// *** Current format ***

void MaterialIdentification::read(const std::string& data) { read(splitLines(data)); }

// Lines are applied in order, so a later line with the same keyword overwrites the earlier value,
// except FLAGS, which adds bits. Only ARX::Exception is wrapped with the section message, and
// fields set before the failing line keep their new values.
void MaterialIdentification::read(const std::vector<std::string>& lines) {
	try {
		for (const std::string& line : lines)
			readLine(line);
	}
	catch (const ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading material identification section!",
		                     "[MaterialIdentification::read]");
	}
}

// There is no skip for blank or comment lines: whatever extract_keyword rejects throws. An empty
// value throws even for a known keyword, while an unknown keyword only gives a warning.
void MaterialIdentification::readLine(const std::string& line) {
	const char* const loc = "[MaterialIdentification::readLine]";
	std::string keyword, value;
	if (!ARX::extract_keyword(line, keyword, value))
		throw ARX::Exception(ARX::FormatString("Expected keyword, got '%1'!").arg(line), loc);
	// Trimming blanks, tabs and carriage returns before the empty check makes a value of only
	// blanks count as missing.
	ARX::trim(value, " \t\r");
	if (value.empty())
		throw ARX::Exception(ARX::FormatString("Missing value for keyword '%1'!").arg(keyword), loc);
	if (!KeywordList::KeywordExists(IDENT, keyword)) {
		ARX::ARX_Message(
		    ARX::FormatString("Invalid keyword found in identification section '%1'.").arg(keyword),
		    ARX::MSG_WARNING, loc, 2);
		return;
	}
	// The enumeration value is switched on as an Ident, so the keyword list must number its
	// keywords in the Ident order.
	switch (KeywordList::Enumeration(IDENT, keyword)) {
	case ID_NAME:
		m_name.setEncodedString(value);
		break;
	case ID_PRODUCER:
		m_producer.setEncodedString(value);
		break;
	case ID_PRODUCT_ID:
		m_productID.setEncodedString(value);
		break;
	case ID_INVESTIGATOR:
		m_investigator = value;
		break;
	case ID_LABORATORY:
		m_laboratory.setEncodedString(value);
		break;
	case ID_DATE:
		m_date = value;
		break;
	case ID_SAMPLING_DATE:
		m_samplingDate = value;
		break;
	case ID_PRODUCTION_DATE:
		m_productionDate = value;
		break;
	case ID_SAMPLE_ID:
		m_sampleID = value;
		break;
	case ID_SAMPLING_METHOD:
		// The file holds the method's keyword, and write turns the number back into that keyword.
		m_samplingMethod = KeywordList::Enumeration("MaterialIdentification::SamplingMethods", value);
		break;
	case ID_COUNTRY:
		m_country = value;
		break;
	case ID_COLOUR:
		try {
			// The colour parses the whole line rather than the trimmed value. A parse error is
			// rethrown with a message naming the value and the keyword.
			m_color.read(line);
		}
		catch (const ARX::Exception& ex) {
			throw ARX::Exception(ex, ARX::FormatString(INVALID_VALUE).arg(value).arg(keyword), loc);
		}
		break;
	case ID_FLAGS:
		// Adds bits without clearing, so two FLAGS lines combine their words.
		setFlags(value);
		break;
	case ID_USE_INSTEAD:
		m_useInstead = ARX::string2val<int>(value);
		break;
	case ID_COPYRIGHT:
		m_copyright = value;
		break;
	case ID_CATEGORY:
		m_category.set(value);
		break;
	case ID_COMMENTS:
		m_comments.setEncodedString(value);
		break;
	case ID_U_DIRECTION:
		m_uDirection = value;
		break;
	case ID_V_DIRECTION:
		m_vDirection = value;
		break;
	case ID_W_DIRECTION:
		m_wDirection = value;
		break;
	case ID_DBTYPE: {
		// "3,,8" skips the empty piece, "3, ,8" fails on it
		m_dbTypes.clear();
		std::vector<std::string> pieces;
		ARX::explode(value, pieces, ',', true);
		for (const std::string& p : pieces)
			m_dbTypes.push_back(static_cast<MaterialDBType>(ARX::string2val<unsigned int>(p)));
	} break;
	case ID_SIGNATURE_SOURCE:
		m_signatureSource = value;
		break;
	case ID_QUALITY_FLAGS:
		m_qualityFlags = ARX::string2val<unsigned int>(value);
		break;
	case ID_DATA_SHEET_SOURCE:
		m_dataSheetSource = value;
		break;
	case ID_HATCHING: {
		// Out-of-range numbers fall back to none instead of failing: "20" or "-1" both give
		// HATCHING_NONE (13), while "5" gives Masonry.
		const int h = ARX::string2val<int>(value);
		m_hatching = (h >= 0 && h < HATCHING_NONE) ? h : HATCHING_NONE;
	} break;
	case ID_AQUISITION_ID:
		m_aquisitionID = ARX::string2val<int>(value);
		break;
	default:
		break;
	}
}

// Each blank-separated word is looked up in the flag keyword category, and its value is ORed into
// m_flags.
void MaterialIdentification::setFlags(const std::string& flags) {
	const char* const loc = "[MaterialIdentification::setFlags]  ";
	std::vector<std::string> words;
	ARX::explode(flags, words, " \t\r\n");
	for (const std::string& w : words) {
		try {
			m_flags |=
			    static_cast<std::uint32_t>(KeywordList::Enumeration("MaterialIdentification::Flags", w));
		}
		catch (const ARX::Exception& ex) {
			// The lookup's own message is reported first. The replacement exception then names the
			// word and FLAGS, and bits from earlier words stay set.
			ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, loc, 1);
			throw ARX::Exception(ARX::FormatString(INVALID_VALUE).arg(w).arg("FLAGS"), loc);
		}
	}
}

// Most fields go through three helpers. text skips an empty string and number skips a zero value
// unless writeAll is set; mlText writes the whole encoded text of a multi-language string.
void MaterialIdentification::write(std::ostream& out, unsigned int indent, bool writeAll) const {
	// Field lines sit two blanks deeper than the section header, and the width 24 is handed to
	// write_keyword.
	const std::string ind(indent + 2, ' ');
	const unsigned int width = 24;
	// the keyword line of one field; the caller adds value and line feed
	auto kw = [&](int key) -> std::ostream& {
		return write_keyword(out, ind, width, KeywordList::Keyword(IDENT, key));
	};
	auto text = [&](int key, const std::string& value) {
		if (writeAll || !value.empty())
			kw(key) << value << '\n';
	};
	auto mlText = [&](int key, const ARX::MultiLanguageString& value) { text(key, allText(value)); };
	auto number = [&](int key, std::int64_t value) {
		if (writeAll || value != 0)
			kw(key) << value << '\n';
	};
	try {
		out << '\n'
		    << std::string(indent, ' ') << '[' << KeywordList::Keyword("Material::Sections", 0) << "]\n";
		mlText(ID_NAME, m_name);
		number(ID_AQUISITION_ID, m_aquisitionID);
		mlText(ID_PRODUCER, m_producer);
		mlText(ID_PRODUCT_ID, m_productID);
		text(ID_INVESTIGATOR, m_investigator);
		mlText(ID_LABORATORY, m_laboratory);
		// m_date is mutable, so this const method can keep the generated date, and a second write
		// repeats the same date. The format gives day, month and two-digit year.
		if (m_date.empty())
			m_date = m_currentDate("%d.%m.%y");
		kw(ID_DATE) << m_date << '\n';
		text(ID_SAMPLING_DATE, m_samplingDate);
		text(ID_PRODUCTION_DATE, m_productionDate);
		text(ID_SAMPLE_ID, m_sampleID);
		// written as the keyword the reader expects
		if (m_samplingMethod != 0)
			kw(ID_SAMPLING_METHOD) << KeywordList::Keyword("MaterialIdentification::SamplingMethods",
			                                               m_samplingMethod)
			                       << '\n';
		text(ID_COUNTRY, m_country);
		m_color.write(out, indent + 2);
		if (m_flags != 0) {
			kw(ID_FLAGS);
			// Walks the bits from the lowest up and stops past the highest set bit; bit != 0 ends
			// the loop once the shift runs past bit 31. For m_flags = 5, the keywords of 1 and 4
			// are written, each followed by a blank.
			for (std::uint32_t bit = 1; bit != 0 && bit <= m_flags; bit <<= 1)
				if (m_flags & bit)
					out << KeywordList::Keyword("MaterialIdentification::Flags", static_cast<int>(bit))
					    << ' ';
			out << '\n';
		}
		number(ID_USE_INSTEAD, m_useInstead);
		text(ID_COPYRIGHT, m_copyright);
		// A category whose three levels are all zero is left out unless writeAll is set.
		if (writeAll || m_category.m_first != 0 || m_category.m_second != 0 || m_category.m_third != 0) {
			// A number without keyword (read from a text such as "99") cannot
			// be written as a category; the rest of the section still is.
			std::ostringstream cat;
			// Formatting into a separate stream keeps a failed category from leaving half a
			// CATEGORY line in out.
			try {
				cat << m_category;
				kw(ID_CATEGORY) << cat.str() << '\n';
			}
			catch (const std::exception& ex) {
				ARX::ARX_Message(ARX::FormatString("Category of material '%1' not written: %2")
				                     .arg(allText(m_name))
				                     .arg(ex.what()),
				                 ARX::MSG_WARNING, "[MaterialIdentification::write]", 1);
			}
		}
		mlText(ID_COMMENTS, m_comments);
		// Editions are written comma-separated without blanks, the form readLine splits again.
		// With writeAll, an empty list gives the bare keyword.
		if (writeAll || !m_dbTypes.empty()) {
			kw(ID_DBTYPE);
			for (std::size_t i = 0; i < m_dbTypes.size(); ++i)
				out << (i == 0 ? "" : ",") << m_dbTypes[i];
			out << '\n';
		}
		text(ID_U_DIRECTION, m_uDirection);
		text(ID_V_DIRECTION, m_vDirection);
		text(ID_W_DIRECTION, m_wDirection);
		text(ID_SIGNATURE_SOURCE, m_signatureSource);
		// decimal, as the reader converts it
		if (m_qualityFlags != 0)
			kw(ID_QUALITY_FLAGS) << m_qualityFlags << '\n';
		text(ID_DATA_SHEET_SOURCE, m_dataSheetSource);
		// HATCHING is always written, even when it holds its none value.
		kw(ID_HATCHING) << m_hatching << '\n';
	}
	catch (const std::exception& ex) {
		// The message carries no location, and the lines written before the failure stay in out.
		ARX::ARX_Message(ex.what(), ARX::MSG_PROGRESS, nullptr, -1);
	}
}

// *** Binary form ***

void MaterialIdentification::writeBinary(std::ostream& out) const {
	// The binary form is a fixed sequence without keywords, so readBinary must read the fields in
	// exactly this order and width. Adding a field means changing both methods.
	m_name.writeBinary(out);
	m_producer.writeBinary(out);
	m_productID.writeBinary(out);
	ARX::write_string_binary(out, m_investigator);
	m_laboratory.writeBinary(out);
	ARX::write_string_binary(out, m_date);
	ARX::write_string_binary(out, m_samplingDate);
	ARX::write_string_binary(out, m_productionDate);
	ARX::write_string_binary(out, m_sampleID);
	ARX::write_binary(out, m_samplingMethod);
	ARX::write_string_binary(out, m_country);
	// The colour travels as one 32-bit value from toQRgb and is read back with fromQRgb.
	ARX::write_binary(out, static_cast<std::uint32_t>(m_color.toQRgb()));
	ARX::write_binary(out, m_flags);
	ARX::write_binary(out, m_useInstead);
	ARX::write_string_binary(out, m_copyright);
	// toUInt packs the three category levels into 32 bits, and readBinary unpacks them with
	// fromUInt.
	ARX::write_binary(out, static_cast<std::uint32_t>(m_category.toUInt()));
	m_comments.writeBinary(out);
	// A 64-bit count comes before the edition numbers so that readBinary can size the vector.
	ARX::write_binary(out, static_cast<std::uint64_t>(m_dbTypes.size()));
	for (MaterialDBType t : m_dbTypes)
		ARX::write_binary(out, t);
	ARX::write_string_binary(out, m_uDirection);
	ARX::write_string_binary(out, m_vDirection);
	ARX::write_string_binary(out, m_wDirection);
	ARX::write_string_binary(out, m_signatureSource);
	ARX::write_binary(out, m_qualityFlags);
	ARX::write_string_binary(out, m_dataSheetSource);
	ARX::write_binary(out, m_hatching);
}

void MaterialIdentification::readBinary(std::istream& in) {
	const char* const loc = "[MaterialIdentification::readBinary]";
	auto readText = [&](std::string& s) { ARX::read_string_binary(in, s, ARX::BINARY_READ_LIMIT); };
	// Each text is cleared before reading, so the result does not depend on what readBinary does
	// with languages already present.
	auto readML = [&](ARX::MultiLanguageString& s) {
		s.clear();
		s.readBinary(in);
	};
	readML(m_name);
	readML(m_producer);
	readML(m_productID);
	readText(m_investigator);
	readML(m_laboratory);
	readText(m_date);
	readText(m_samplingDate);
	readText(m_productionDate);
	readText(m_sampleID);
	ARX::read_binary(in, m_samplingMethod, loc);
	readText(m_country);
	std::uint32_t u = 0;
	ARX::read_binary(in, u, loc);
	m_color = ARX::Color::fromQRgb(u);
	ARX::read_binary(in, m_flags, loc);
	ARX::read_binary(in, m_useInstead, loc);
	readText(m_copyright);
	ARX::read_binary(in, u, loc);
	m_category.clear();
	m_category.fromUInt(u);
	readML(m_comments);
	std::uint64_t count = 0;
	ARX::read_binary(in, count, loc);
	// The count is checked before resize, so a damaged count throws instead of allocating a huge
	// vector.
	if (count > ARX::BINARY_READ_LIMIT)
		throw ARX::Exception("Vector length exceeds given maximum!", loc);
	m_dbTypes.resize(static_cast<std::size_t>(count));
	for (MaterialDBType& t : m_dbTypes)
		ARX::read_binary(in, t, loc);
	readText(m_uDirection);
	readText(m_vDirection);
	readText(m_wDirection);
	readText(m_signatureSource);
	ARX::read_binary(in, m_qualityFlags, loc);
	readText(m_dataSheetSource);
	ARX::read_binary(in, m_hatching, loc);
}

// *** Queries ***

unsigned int MaterialIdentification::languages(std::set<std::string>& ids) const {
	// ids is cleared first, then each of the five multi-language texts adds its languages. Because
	// ids is a set, a language used in both name and comments counts once.
	ids.clear();
	m_name.languages(ids);
	m_producer.languages(ids);
	m_productID.languages(ids);
	m_laboratory.languages(ids);
	m_comments.languages(ids);
	return static_cast<unsigned int>(ids.size());
}

// Negative keys and every key after ID_HATCHING, including the acquisition number and NUM_IDENT,
// count as obsolete.
bool MaterialIdentification::obsoleteKeys(int key) {
	return key == ID_PRODUCTION_DATE || key > ID_HATCHING || key < 0;
}

// Multi-language texts compare by their whole encoded text, the colour by its four channels and
// the category by its three levels. The edition lists must match in order.
bool operator==(const MaterialIdentification& a, const MaterialIdentification& b) {
	auto all = [](const ARX::MultiLanguageString& s) { return allText(s); };
	return a.m_color.m_red == b.m_color.m_red && a.m_color.m_green == b.m_color.m_green &&
	       a.m_color.m_blue == b.m_color.m_blue && a.m_color.m_alpha == b.m_color.m_alpha &&
	       all(a.m_name) == all(b.m_name) && all(a.m_producer) == all(b.m_producer) &&
	       all(a.m_productID) == all(b.m_productID) && all(a.m_laboratory) == all(b.m_laboratory) &&
	       all(a.m_comments) == all(b.m_comments) && a.m_investigator == b.m_investigator &&
	       a.m_date == b.m_date && a.m_samplingDate == b.m_samplingDate &&
	       a.m_productionDate == b.m_productionDate && a.m_sampleID == b.m_sampleID &&
	       a.m_country == b.m_country && a.m_copyright == b.m_copyright && a.m_uDirection == b.m_uDirection &&
	       a.m_vDirection == b.m_vDirection && a.m_wDirection == b.m_wDirection &&
	       a.m_signatureSource == b.m_signatureSource && a.m_dataSheetSource == b.m_dataSheetSource &&
	       a.m_samplingMethod == b.m_samplingMethod && a.m_flags == b.m_flags &&
	       a.m_useInstead == b.m_useInstead && a.m_qualityFlags == b.m_qualityFlags &&
	       a.m_hatching == b.m_hatching && a.m_category.m_first == b.m_category.m_first &&
	       a.m_category.m_second == b.m_category.m_second && a.m_category.m_third == b.m_category.m_third &&
	       a.m_dbTypes == b.m_dbTypes;
}

// Only the first category level decides. Natural materials and any unlisted value get None, and
// some categories share a pattern, such as natural stones and concrete.
MaterialIdentification::HatchingType hatchingFromCategory(const MaterialCategory& category) {
	typedef MaterialIdentification MI;
	switch (category.m_first) {
	case MaterialCategory::COATING:
		return MI::SealingFoil;
	case MaterialCategory::PLASTER:
		return MI::MortarPlaster;
	case MaterialCategory::BRICK:
		return MI::Masonry;
	case MaterialCategory::NATURAL_STONES:
		return MI::ConcreteNotReinforced;
	case MaterialCategory::CONCRETE:
		return MI::ConcreteNotReinforced;
	case MaterialCategory::INSULATION:
		return MI::Insulation;
	case MaterialCategory::BUILDING_BOARDS:
		return MI::MortarPlaster;
	case MaterialCategory::TIMBER:
		return MI::WoodTransverseToFibre;
	case MaterialCategory::NATURAL_MATERIALS:
		return MI::None;
	case MaterialCategory::SOIL:
		return MI::Ground;
	case MaterialCategory::CLADDING:
		return MI::Sealant;
	case MaterialCategory::FOILS:
		return MI::SealingFoil;
	case MaterialCategory::MISC:
		return MI::Metal;
	default:
		return MI::None;
	}
}

} // namespace MM

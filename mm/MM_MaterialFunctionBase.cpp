/*
 * Reads and writes the function sections of a material record. A section's text or lines are first
 * split by extractModelData: everything from the first "[MODEL]" on is parsed into
 * ModelDataContainer blocks and stored in m_modelData by TYPE, and the part before it is returned.
 * readFunctionLines or readFunctionText then parse that part under a SectionReadRules table, which
 * supplies the function keyword category, the target splines, the messages and a hook for other
 * keywords. writeSection writes the header, the functions and the stored models under a
 * SectionWriteRules table. It reports a failure by logging it and setting the stream's failbit
 * instead of throwing. Older files give models as inline number lines, which the two transferPreV6
 * functions turn into current block text.
 */
#include "mm/MM_MaterialFunctionBase.h"

#include <cassert>
#include <cstdint>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/InputOutput.h"
#include "arx/LinearSpline.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "mm/MM_KeywordList.h"
#include "mm/MM_SectionWriting.h"

namespace MM {

namespace {

// Shared by both extractModelData overloads and their helpers, so their messages name one origin.
const char* const EXTRACT_LOCATION = "[MaterialFunctionBase::extractModelData]";

/// Stores a block read from entry number `index`, or throws with the block
/// text when it has no TYPE.
void storeBlock(std::map<std::string, ModelDataContainer>& models, const ModelDataContainer& block,
                const std::string& blockText) {
	// A block without a TYPE cannot be keyed, so reading stops here; the message carries the block
	// text so the faulty block can be found.
	if (block.m_type.empty())
		throw ARX::Exception(
		    ARX::FormatString("Missing TYPE keyword in model data block:\n%1").arg(blockText),
		    EXTRACT_LOCATION);
	// A later block with the same TYPE replaces the earlier one; this is only a progress message,
	// so reading goes on.
	if (models.find(block.m_type) != models.end())
		ARX::ARX_Message(ARX::FormatString("Duplicate model parameterization block with type '%1' found. "
		                                   "Overwriting first parameter block.\n")
		                     .arg(block.m_type),
		                 ARX::MSG_PROGRESS, EXTRACT_LOCATION, 2);
	models[block.m_type] = block;
}

// Numbers blocks from one, so the third block of a section is reported as "#3".
ARX::Exception modelParameterError(const ARX::Exception& ex, std::size_t index) {
	return ARX::Exception(
	    ex, ARX::FormatString("Error reading model parameter #%1.").arg(static_cast<unsigned int>(index)),
	    EXTRACT_LOCATION);
}

} // namespace

// U sections carry no suffix, while V and W append "_V" and "_W". Any other direction yields null,
// which writeSectionHeader turns into an exception for directional sections.
const char* directionSuffix(MaterialDirection direction) {
	switch (direction) {
	case MD_U:
		return "";
	case MD_V:
		return "_V";
	case MD_W:
		return "_W";
	default:
		return nullptr;
	}
}

// Only the model blocks are emptied here.
void MaterialFunctionBase::clear() { m_modelData.clear(); }

// Everything from the first "[MODEL]" to the end is read as model blocks, and only the text before
// it is returned. For example, "A\n  [MODEL]..." has pos 4; the last non-blank character before it
// is the '\n' at index 1, and substr(0, 1) returns "A".
std::string MaterialFunctionBase::extractModelData(const std::string& text) {
	const std::size_t pos = text.find("[MODEL]");
	if (pos == std::string::npos)
		return text;
	std::vector<std::string> entries;
	ARX::explode_section(text.substr(pos), "MODEL", entries);
	for (std::size_t i = 0; i < entries.size(); ++i) {
		try {
			ModelDataContainer block;
			block.read(entries[i]);
			storeBlock(m_modelData, block, entries[i]);
		}
		catch (ARX::Exception& ex) {
			throw modelParameterError(ex, i + 1);
		}
	}
	// A section that starts with its model blocks has no function text.
	if (pos == 0)
		return std::string();
	// drop the line break (and any blanks after it) that ends the last function line
	const std::size_t last = text.find_last_not_of(" \t", pos - 1);
	// Only blanks precede "[MODEL]", so no function text remains.
	if (last == std::string::npos)
		return std::string();
	return text.substr(0, last);
}

std::vector<std::string> MaterialFunctionBase::extractModelData(const std::vector<std::string>& lines) {
	std::vector<std::size_t> starts;
	for (std::size_t i = 0; i < lines.size(); ++i)
		if (lines[i].find("[MODEL]") != std::string::npos)
			starts.push_back(i);
	if (starts.empty())
		return lines;
	for (std::size_t k = 0; k < starts.size(); ++k) {
		const std::size_t end = (k + 1 < starts.size()) ? starts[k + 1] : lines.size();
		const std::vector<std::string> blockLines(lines.begin() + static_cast<std::ptrdiff_t>(starts[k]),
		                                          lines.begin() + static_cast<std::ptrdiff_t>(end));
		try {
			ModelDataContainer block;
			block.read(blockLines);
			std::string blockText;
			// The block text is built only for the missing-TYPE message, with the lines joined
			// without separators.
			if (block.m_type.empty())
				for (const std::string& line : blockLines)
					blockText += line;
			storeBlock(m_modelData, block, blockText);
		}
		catch (ARX::Exception& ex) {
			throw modelParameterError(ex, k + 1);
		}
	}
	return std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(starts[0]));
}

// m_modelData is a std::map, so blocks are written sorted by their TYPE key, not in the order they
// were read.
void MaterialFunctionBase::writeModels(std::ostream& out, unsigned int indent) const {
	for (const auto& entry : m_modelData)
		entry.second.write(out, indent);
}

// Layout: a 64-bit block count, then for each block its key string followed by the block's own
// binary form; readModelsBinary expects exactly this order.
void MaterialFunctionBase::writeModelsBinary(std::ostream& out) const {
	const std::uint64_t count = m_modelData.size();
	ARX::write_binary(out, count);
	for (const auto& entry : m_modelData) {
		ARX::write_string_binary(out, entry.first);
		entry.second.writeBinary(out);
	}
}

void MaterialFunctionBase::readModelsBinary(std::istream& in) {
	std::uint64_t count = 0;
	ARX::read_binary(in, count, "[MaterialFunctionBase::readModelsBinary]");
	// one block at a time: a corrupt count ends at the first failed read
	for (std::uint64_t i = 0; i < count; ++i) {
		std::string key;
		ARX::read_string_binary(in, key, ARX::BINARY_READ_LIMIT);
		ModelDataContainer block;
		block.readBinary(in);
		// A repeated key replaces the earlier block, as in the text readers.
		m_modelData[key] = block;
	}
}

// Converts an older inline model line. "GAUSS" and any id containing "SP_MODEL" are rewritten as
// block text. Any other id, or data that fails conversion, leaves the text empty, and an empty
// block is still stored. A duplicate id is warned about and then replaced.
void MaterialFunctionBase::readModelsASCII(const std::string& data, const std::string& modelId) {
	if (m_modelData.find(modelId) != m_modelData.end())
		ARX::ARX_Message(ARX::FormatString("Multiple definitions of model identifier '%1'!").arg(modelId),
		                 ARX::MSG_WARNING, "[MaterialFunctionBase::readModelsASCII]", -1);
	std::string blockText;
	if (modelId == "GAUSS")
		blockText = transferPreV6GAUSSModel(data);
	else if (modelId.find("SP_MODEL") != std::string::npos)
		blockText = transferPreV6SPModel(data);
	ModelDataContainer block;
	block.read(blockText);
	m_modelData[modelId] = block;
}

// The model's data is exactly the next line of the stream.
void MaterialFunctionBase::readModelsASCII(std::istream& in, const std::string& modelId) {
	std::string data;
	std::getline(in, data);
	readModelsASCII(data, modelId);
}

// Model blocks are removed first, so the function parser never sees "[MODEL]" text; any error is
// wrapped with the caller's failure message.
void MaterialFunctionBase::readSection(const std::vector<std::string>& lines, const SectionReadRules& rules,
                                       const char* failure) {
	try {
		readFunctionLines(extractModelData(lines), rules);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, failure, rules.location);
	}
}

void MaterialFunctionBase::readSection(const std::string& text, const SectionReadRules& rules,
                                       const char* failure) {
	try {
		readFunctionText(extractModelData(text), rules);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, failure, rules.location);
	}
}

// Expects "keyword = value" lines. A FUNCTION line owns the two lines that follow it, its x and y
// values.
void MaterialFunctionBase::readFunctionLines(const std::vector<std::string>& lines,
                                             const SectionReadRules& rules) {
	for (std::size_t i = 0; i < lines.size(); ++i) {
		std::string keyword, value;
		if (!ARX::extract_keyword(lines[i], keyword, value))
			throw ARX::Exception(ARX::FormatString("Expected keyword, got '%1'!").arg(lines[i]),
			                     rules.location);
		ARX::trim(value, " \t\r");
		if (value.empty())
			throw ARX::Exception(ARX::FormatString("Missing value for keyword '%1'!").arg(keyword),
			                     rules.location);
		if (keyword == "FUNCTION") {
			// Both data lines must exist. With 10 lines, a FUNCTION at index 8 gives 8 + 2 = 10 >=
			// 10 and is rejected.
			if (i + 2 >= lines.size())
				throw ARX::Exception(ARX::FormatString(rules.tooFewLinesMessage).arg(value), rules.location);
			if (KeywordList::KeywordExists(rules.functionCategory, value)) {
				const int f = KeywordList::Enumeration(rules.functionCategory, value);
				// The enumeration value indexes rules.splines directly, so the category must not
				// hold more keywords than splineCount.
				assert(f >= 0 && static_cast<unsigned int>(f) < rules.splineCount);
				try {
					rules.splines[f].read(lines[i + 1], lines[i + 2]);
				}
				catch (ARX::Exception& ex) {
					throw ARX::Exception(ex, ARX::FormatString(rules.splineErrorLines).arg(value),
					                     rules.location);
				}
			}
			else
				ARX::ARX_Message("Unknown function type '" + value + "'.", ARX::MSG_WARNING, rules.location,
				                 3);
			// The two data lines are skipped even for an unknown function name, so they are not
			// taken as keywords.
			i += 2;
		}
		else if (keyword == "MODEL" && rules.acceptModelLines) {
			if (i + 1 >= lines.size())
				throw ARX::Exception(ARX::FormatString("Error reading data for function '%1'.").arg(value),
				                     rules.location);
			readModelsASCII(lines[i + 1], value);
			++i;
		}
		else if (!rules.otherKeyword || !rules.otherKeyword(keyword, value))
			ARX::ARX_Message(
			    ARX::FormatString("Invalid or deprecated keyword '%1' in this section!").arg(keyword),
			    ARX::MSG_WARNING, rules.location, 3);
	}
}

// Works like readFunctionLines but on text. A FUNCTION on one of the last lines is not rejected
// here: its missing data lines reach the spline reader as empty strings.
void MaterialFunctionBase::readFunctionText(const std::string& text, const SectionReadRules& rules) {
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line)) {
		std::string keyword, value;
		if (!ARX::extract_keyword(line, keyword, value))
			throw ARX::Exception(ARX::FormatString("Expected keyword, got '%1'!").arg(line), rules.location);
		ARX::trim(value, " \t\r");
		if (value.empty())
			throw ARX::Exception(ARX::FormatString("Missing value for keyword '%1'!").arg(keyword),
			                     rules.location);
		if (keyword == "FUNCTION") {
			std::string xLine, yLine;
			std::getline(in, xLine);
			std::getline(in, yLine);
			if (KeywordList::KeywordExists(rules.functionCategory, value)) {
				const int f = KeywordList::Enumeration(rules.functionCategory, value);
				assert(f >= 0 && static_cast<unsigned int>(f) < rules.splineCount);
				try {
					rules.splines[f].read(xLine, yLine);
				}
				catch (ARX::Exception& ex) {
					ARX::FormatString msg(rules.splineErrorText);
					msg.arg(value);
					// The spline's own message is filled in only when the error text has a second
					// placeholder.
					if (std::string(rules.splineErrorText).find("%2") != std::string::npos)
						msg.arg(ex.what());
					throw ARX::Exception(ex, msg, rules.location);
				}
			}
			else
				ARX::ARX_Message("Unknown function type '" + value + "'.", ARX::MSG_WARNING, rules.location,
				                 3);
		}
		else if (keyword == "MODEL" && rules.acceptModelLines)
			readModelsASCII(in, value);
		else if (!rules.otherKeyword || !rules.otherKeyword(keyword, value))
			ARX::ARX_Message(
			    ARX::FormatString("Invalid or deprecated keyword '%1' in this section!").arg(keyword),
			    ARX::MSG_WARNING, rules.location, 3);
	}
}

// A section whose splines are all empty and which has no model blocks is written only when
// writeAll is set.
void MaterialFunctionBase::writeSection(std::ostream& out, unsigned int indent, MaterialDirection direction,
                                        bool writeAll, const SectionWriteRules& rules) const {
	bool anyFunction = false;
	for (unsigned int f = 0; f < rules.splineCount; ++f)
		anyFunction = anyFunction || rules.splines[f].size() != 0;
	if (m_modelData.empty() && !anyFunction && !writeAll)
		return;
	const std::streamsize precision = out.precision();
	try {
		writeSectionHeader(out, indent, KeywordList::Keyword("Material::Sections", rules.section), direction,
		                   rules.directional, rules.location);
		// A rule precision applies to the function lines only; the stream's precision is restored
		// before the model blocks are written.
		if (rules.precision > 0)
			out.precision(rules.precision);
		writeFunctions(out, indent + 2, rules.functionCategory, rules.splines, rules.splineCount, writeAll);
		out.precision(precision);
		out << '\n';
		writeModels(out, indent + 2);
	}
	catch (std::exception& ex) {
		// Errors are not rethrown: the precision is restored and failbit is set, so the caller
		// sees the text as incomplete through fail().
		out.precision(precision);
		reportWriteError(out, ex, rules.location, rules.verbosityLevel);
	}
}

// Starts with a blank line. For example, indent 2, name "X", a directional section and MD_V give
// "\n  [X_V]\n"; for non-directional sections the direction is ignored.
void MaterialFunctionBase::writeSectionHeader(std::ostream& out, unsigned int indent, const char* sectionName,
                                              MaterialDirection direction, bool directional,
                                              const char* location) {
	out << '\n' << std::string(indent, ' ') << '[' << sectionName;
	if (directional) {
		const char* suffix = directionSuffix(direction);
		if (suffix == nullptr)
			throw ARX::Exception("Invalid material transport direction type!", location);
		out << suffix;
	}
	out << "]\n";
}

void MaterialFunctionBase::writeFunctions(std::ostream& out, unsigned int indent,
                                          const char* functionCategory, const ARX::LinearSpline* splines,
                                          unsigned int splineCount, bool writeAll) {
	// Functions are written in keyword order with a 24-column keyword field.
	const std::string inner(indent, ' ');
	for (unsigned int f = 0; f < splineCount; ++f) {
		const char* name = KeywordList::Keyword(functionCategory, static_cast<int>(f));
		if (splines[f].size() != 0)
			write_spline(out, inner, 24, splines[f], name);
		else if (writeAll) {
			write_keyword(out, inner, 24, "FUNCTION") << name << '\n';
			out << inner << "0\n" << inner << "0\n";
		}
	}
}

void MaterialFunctionBase::reportWriteError(std::ostream& out, const std::exception& ex, const char* location,
                                            int verbosityLevel) {
	ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, location, verbosityLevel);
	// Logs the error and marks the stream failed, leaving it to the caller to notice.
	out.setstate(std::ios::failbit);
}

// Older material files give a model inline, as one line of numbers after a
// "MODEL" keyword line. The two functions below rewrite such a line as the
// text of a current model block. Files hold numbers in the "C" form,
// whatever locale the program runs in.

std::string transferPreV6SPModel(const std::string& data) {
	// Expected order: kScale, sp, unsat, useAdsorption, pCmax and a count n, followed by n pairs
	// of theta and kl. Any failed read returns empty text.
	std::istringstream in(data);
	in.imbue(std::locale::classic());
	double kScale, sp, pCmax;
	int unsat, useAdsorption;
	unsigned int n;
	if (!(in >> kScale >> sp >> unsat >> useAdsorption >> pCmax >> n))
		return std::string();
	// The two flags must be 0 or 1; any other value rejects the line.
	if ((unsat != 0 && unsat != 1) || (useAdsorption != 0 && useAdsorption != 1))
		return std::string();
	// The pairs are read one at a time: the count comes from the file and is
	// not trusted for an allocation.
	std::string thetaLine, klLine;
	for (unsigned int i = 0; i < n; ++i) {
		double theta, kl;
		if (!(in >> theta >> kl))
			return std::string();
		if (i > 0) {
			thetaLine += '\t';
			klLine += '\t';
		}
		thetaLine += ARX::val2string<double>(theta);
		klLine += ARX::val2string<double>(kl);
	}
	std::string text = "TYPE = SERIAL_PARALLEL\n";
	text += "SP_KScale           = " + ARX::val2string<double>(kScale) + "\n";
	text += "SP_SP               = " + ARX::val2string<double>(sp) + "\n";
	text += "SP_UNSAT         = " + ARX::val2string<bool>(unsat == 1) + "\n";
	text += "SP_UseAdsorption    = " + ARX::val2string<bool>(useAdsorption == 1) + "\n";
	text += "SP_pCmax            = " + ARX::val2string<double>(pCmax) + "\n";
	// With n equal to 0 the two list keys are left out.
	if (n > 0) {
		text += "SP_ThetaLAdditional    = " + thetaLine + "\n";
		text += "SP_Kl                  = " + klLine + "\n";
	}
	return text;
}

// Expects the modality, then triples of w, r and s read until one fails. For example, "2 w1 r1 s1
// w2 r2 s2" yields two entries per list. Numbers that do not fill a whole triple are dropped.
std::string transferPreV6GAUSSModel(const std::string& data) {
	std::istringstream in(data);
	in.imbue(std::locale::classic());
	double modality;
	if (!(in >> modality))
		return std::string();
	std::vector<double> W, R, S;
	double w, r, s;
	while (in >> w >> r >> s) {
		W.push_back(w);
		R.push_back(r);
		S.push_back(s);
	}
	// The number of triples must equal the modality; comparing as double means a modality such as
	// 2.5 never matches.
	if (!(static_cast<double>(W.size()) == modality))
		return std::string();
	auto joined = [](const std::vector<double>& values) {
		std::string line;
		for (std::size_t i = 0; i < values.size(); ++i) {
			if (i > 0)
				line += '\t';
			line += ARX::val2string<double>(values[i]);
		}
		return line;
	};
	// The lists are written in S, W, R order, although each triple is read as w, r, s.
	std::string text = "TYPE = GAUSS\n";
	text += "GAUSS_MODALITY           = " + ARX::val2string<double>(modality) + "\n";
	text += "GAUSS_Si                 = " + joined(S) + "\n";
	text += "GAUSS_Wi                 = " + joined(W) + "\n";
	text += "GAUSS_Ri                 = " + joined(R) + "\n";
	return text;
}

} // namespace MM

/*
 * Reads and writes a section of two sd-over-humidity splines, one per flux direction, and eight
 * numeric parameters, as text through the base class's function-line readers and in binary form.
 * clear() sets both weight factors to 1 and every other parameter to 0, and write() leaves out
 * lines that still hold those values unless writeAll is set. Both text readers drop empty lines,
 * then pass the text to the base reader with the rules from readRules(), whose callback stores
 * parameter keywords into m_para. writeBinary and readBinary use one order: both splines, then all
 * NUM_P parameters.
 */
#include "mm/MM_VaporContactResistanceModel.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/InputOutput.h"
#include "arx/StringUtils.h"
#include "mm/MM_KeywordList.h"
#include "mm/MM_SectionWriting.h"

namespace MM {

namespace {

const char* const READ_LOCATION = "[VaporContactResistanceModel::read]";
const char* const PARAM_CATEGORY = "VaporContactResistanceModel::Param";
const char* const FUNCTION_CATEGORY = "VaporContactResistanceModel::Functions";

} // namespace

// The values set here are the ones write() compares against to decide which parameter lines it can
// leave out.
void VaporContactResistanceModel::clear() {
	MaterialFunctionBase::clear();
	for (ARX::LinearSpline& s : m_functions)
		s.clear();
	for (int i = 0; i < NUM_P; ++i)
		m_para[i] = (i == P_WEIGHT_FACTOR_POS || i == P_WEIGHT_FACTOR_NEG) ? 1 : 0;
}

// The rules hold a pointer to m_functions and a lambda capturing this, so they refer to this
// object and are used within the read call that builds them.
VaporContactResistanceModel::SectionReadRules VaporContactResistanceModel::readRules() {
	SectionReadRules rules;
	rules.functionCategory = FUNCTION_CATEGORY;
	rules.splines = m_functions;
	rules.splineCount = NUM_F;
	rules.location = READ_LOCATION;
	// Called for keywords the spline reading does not take: false for a word outside the parameter
	// category; otherwise the value is stored at the keyword's enumeration, so a repeated keyword
	// overwrites the earlier value.
	rules.otherKeyword = [this](const std::string& keyword, const std::string& value) {
		if (!KeywordList::KeywordExists(PARAM_CATEGORY, keyword))
			return false;
		m_para[KeywordList::Enumeration(PARAM_CATEGORY, keyword)] = ARX::string2val<double>(value);
		return true;
	};
	return rules;
}

// No model blocks in this section: a "[MODEL]" line fails as a line without keyword.

void VaporContactResistanceModel::read(const std::vector<std::string>& lines) {
	// Only lines of length zero are dropped; a line of blanks is kept and passed on.
	std::vector<std::string> nonEmpty;
	for (const std::string& line : lines)
		if (!line.empty())
			nonEmpty.push_back(line);
	try {
		readFunctionLines(nonEmpty, readRules());
	}
	catch (ARX::Exception& ex) {
		// The cause is kept inside the new exception under a section-level summary.
		throw ARX::Exception(ex, "Error reading vapor transport resistance section!", READ_LOCATION);
	}
}

void VaporContactResistanceModel::read(const std::string& text) {
	std::string nonEmpty;
	// getline strips each '\n', so every kept line gets one back and the text passed on ends with
	// a newline.
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line))
		if (!line.empty())
			nonEmpty += line + '\n';
	try {
		readFunctionText(nonEmpty, readRules());
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading vapor transport resistance section!", READ_LOCATION);
	}
}

void VaporContactResistanceModel::write(std::ostream& out, unsigned int indent,
                                        MaterialDirection /*direction*/, bool writeAll) const {
	// Any std::exception raised while writing goes to reportWriteError instead of propagating to
	// the caller.
	try {
		writeSectionHeader(out, indent, KeywordList::Keyword("Material::Sections", 16), MD_NONE, false,
		                   "[VaporContactResistanceModel::write]");
		const std::string inner(indent + 2, ' ');
		auto writePara = [&](int p) {
			write_keyword(out, inner, 24, KeywordList::Keyword(PARAM_CATEGORY, p)) << m_para[p] << '\n';
		};
		// NaN compares as different from 1 and 0 and is therefore written
		write_spline(out, inner, 24, m_functions[F_sd_pos],
		             KeywordList::Keyword(FUNCTION_CATEGORY, F_sd_pos));
		// A weight factor at its default of 1 is omitted unless writeAll is set, while a value
		// such as 0.8 is always written.
		if (!(m_para[P_WEIGHT_FACTOR_POS] == 1) || writeAll)
			writePara(P_WEIGHT_FACTOR_POS);
		// A direction's three scaling parameters are written together once any of them differs
		// from 0, so reading them back restores all three and not just the changed one.
		if (!(m_para[P_SCALING_A_POS] == 0) || !(m_para[P_SCALING_B_POS] == 0) ||
		    !(m_para[P_SCALING_C_POS] == 0))
			for (int p = P_SCALING_A_POS; p <= P_SCALING_C_POS; ++p)
				writePara(p);
		write_spline(out, inner, 24, m_functions[F_sd_neg],
		             KeywordList::Keyword(FUNCTION_CATEGORY, F_sd_neg));
		if (!(m_para[P_WEIGHT_FACTOR_NEG] == 1) || writeAll)
			writePara(P_WEIGHT_FACTOR_NEG);
		if (!(m_para[P_SCALING_A_NEG] == 0) || !(m_para[P_SCALING_B_NEG] == 0) ||
		    !(m_para[P_SCALING_C_NEG] == 0) || writeAll)
			for (int p = P_SCALING_A_NEG; p <= P_SCALING_C_NEG; ++p)
				writePara(p);
		// An empty line closes the section.
		out << '\n';
	}
	catch (std::exception& ex) {
		reportWriteError(out, ex, "[VaporContactResistanceModel::write]", -1);
	}
}

void VaporContactResistanceModel::writeBinary(std::ostream& out) const {
	for (const ARX::LinearSpline& s : m_functions)
		s.writeBinary(out);
	for (double p : m_para)
		ARX::write_binary(out, p);
}

void VaporContactResistanceModel::readBinary(std::istream& in) {
	const char* const location = "[VaporContactResistanceModel::readBinary]";
	// Everything is read into copies first: a truncated or corrupt stream
	// leaves the model as it was instead of half replaced.
	ARX::LinearSpline functions[NUM_F];
	double para[NUM_P];
	try {
		for (int f = 0; f < NUM_F; ++f) {
			// the spline reader refuses counts above the binary limit and a failed stream
			functions[f].readBinary(in);
			// A spline whose x and y vectors differ in length is refused here, before it could be
			// swapped into the model.
			if (functions[f].m_x.size() != functions[f].m_y.size())
				throw ARX::Exception(ARX::FormatString("X and Y vector size mismatch in function '%1'.")
				                         .arg(KeywordList::Keyword(FUNCTION_CATEGORY, f)),
				                     location);
		}
		for (double& p : para)
			ARX::read_binary(in, p, location);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading vapor contact resistance data from binary stream!", location);
	}
	// Reached only when every read succeeded; swap moves the new points in, and the old ones end
	// up in the local copies that are destroyed on return.
	for (int f = 0; f < NUM_F; ++f)
		m_functions[f].swap(functions[f]);
	for (int i = 0; i < NUM_P; ++i)
		m_para[i] = para[i];
}

} // namespace MM

#include "mm/MM_MoistureTransport.h"

#include <istream>
#include <ostream>

#include "arx/Exception.h"
#include "mm/MM_KeywordList.h"

namespace MM {

namespace {

const char* const READ_LOCATION = "[MoistureTransport::read]";

} // namespace

void MoistureTransport::clear() {
	MaterialFunctionBase::clear();
	m_liquidModel = LM_NONE;
	m_vaporModel = VM_NONE;
	for (ARX::LinearSpline& s : m_functions)
		s.clear();
	m_kirchhoffPotential.clear();
}

void MoistureTransport::read(const std::vector<std::string>& lines) {
	try {
		SectionReadRules rules;
		rules.functionCategory = "MoistureTransport::Functions";
		rules.splines = m_functions;
		rules.splineCount = NUM_F;
		rules.location = READ_LOCATION;
		rules.acceptModelLines = true;
		rules.tooFewLinesMessage = "Error reading data for function '%1' because too less lines left.";
		readFunctionLines(extractModelData(lines), rules);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading moisture transport material data!", READ_LOCATION);
	}
}

void MoistureTransport::read(const std::string& text) {
	try {
		SectionReadRules rules;
		rules.functionCategory = "MoistureTransport::Functions";
		rules.splines = m_functions;
		rules.splineCount = NUM_F;
		rules.location = READ_LOCATION;
		rules.acceptModelLines = true;
		rules.splineErrorText = "Error reading data for function '%1' while %2.";
		readFunctionText(extractModelData(text), rules);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading moisture transport material data!", READ_LOCATION);
	}
}

void MoistureTransport::write(std::ostream& out, unsigned int indent, MaterialDirection direction,
                              bool writeAll) const {
	bool anyFunction = false;
	for (const ARX::LinearSpline& s : m_functions)
		anyFunction = anyFunction || s.size() != 0;
	if (m_modelData.empty() && !anyFunction && !writeAll)
		return;
	try {
		writeSectionHeader(out, indent, KeywordList::Keyword("Material::Sections", 6), direction, true,
		                   "[MoistureTransport::write]");
		writeFunctions(out, indent + 2, "MoistureTransport::Functions", m_functions, NUM_F, writeAll);
		out << '\n';
		writeModels(out, indent + 2);
	}
	catch (std::exception& ex) {
		reportWriteError(out, ex, "[MoistureTransport::write]", -1);
	}
}

void MoistureTransport::writeBinary(std::ostream& out) const {
	for (const ARX::LinearSpline& s : m_functions)
		s.writeBinary(out);
	writeModelsBinary(out);
}

void MoistureTransport::readBinary(std::istream& in) {
	for (ARX::LinearSpline& s : m_functions)
		s.readBinary(in);
	readModelsBinary(in);
}

} // namespace MM

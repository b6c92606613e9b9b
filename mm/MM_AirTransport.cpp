#include "mm/MM_AirTransport.h"

#include <istream>
#include <ostream>

#include "arx/Exception.h"
#include "mm/MM_KeywordList.h"

namespace MM {

namespace {

const char* const READ_LOCATION = "[AirTransport::read]";

} // namespace

void AirTransport::clear() {
	MaterialFunctionBase::clear();
	m_modelKind = AM_NONE;
	for (ARX::LinearSpline& s : m_functions)
		s.clear();
}

void AirTransport::read(const std::vector<std::string>& lines) {
	try {
		SectionReadRules rules;
		rules.functionCategory = "AirTransport::Functions";
		rules.splines = m_functions;
		rules.splineCount = NUM_F;
		rules.location = READ_LOCATION;
		readFunctionLines(extractModelData(lines), rules);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading air transport data!", READ_LOCATION);
	}
}

void AirTransport::read(const std::string& text) {
	try {
		SectionReadRules rules;
		rules.functionCategory = "AirTransport::Functions";
		rules.splines = m_functions;
		rules.splineCount = NUM_F;
		rules.location = READ_LOCATION;
		readFunctionText(extractModelData(text), rules);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading air transport data!", READ_LOCATION);
	}
}

void AirTransport::write(std::ostream& out, unsigned int indent, MaterialDirection direction,
                         bool writeAll) const {
	bool anyFunction = false;
	for (const ARX::LinearSpline& s : m_functions)
		anyFunction = anyFunction || s.size() != 0;
	if (m_modelData.empty() && !anyFunction && !writeAll)
		return;
	try {
		writeSectionHeader(out, indent, KeywordList::Keyword("Material::Sections", 8), direction, true,
		                   "[AirTransport::write]");
		writeFunctions(out, indent + 2, "AirTransport::Functions", m_functions, NUM_F, writeAll);
		out << '\n';
		writeModels(out, indent + 2);
	}
	catch (std::exception& ex) {
		reportWriteError(out, ex, "[AirTransport::write]", 1);
	}
}

void AirTransport::writeBinary(std::ostream& out) const {
	for (const ARX::LinearSpline& s : m_functions)
		s.writeBinary(out);
	writeModelsBinary(out);
}

void AirTransport::readBinary(std::istream& in) {
	for (ARX::LinearSpline& s : m_functions)
		s.readBinary(in);
	readModelsBinary(in);
}

} // namespace MM

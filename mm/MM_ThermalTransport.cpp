#include "mm/MM_ThermalTransport.h"

#include <istream>
#include <ostream>

#include "arx/Exception.h"
#include "mm/MM_KeywordList.h"

namespace MM {

namespace {

const char* const READ_LOCATION = "[ThermalTransport::read]";

} // namespace

void ThermalTransport::clear() {
	MaterialFunctionBase::clear();
	m_lambdaModel = TM_NONE;
	for (ARX::LinearSpline& s : m_functions)
		s.clear();
}

void ThermalTransport::read(const std::vector<std::string>& lines) {
	try {
		SectionReadRules rules;
		rules.functionCategory = "ThermalTransport::Functions";
		rules.splines = m_functions;
		rules.splineCount = NUM_F;
		rules.location = READ_LOCATION;
		readFunctionLines(extractModelData(lines), rules);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading thermal transport data!", READ_LOCATION);
	}
}

void ThermalTransport::read(const std::string& text) {
	try {
		SectionReadRules rules;
		rules.functionCategory = "ThermalTransport::Functions";
		rules.splines = m_functions;
		rules.splineCount = NUM_F;
		rules.location = READ_LOCATION;
		readFunctionText(extractModelData(text), rules);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading thermal transport data!", READ_LOCATION);
	}
}

void ThermalTransport::write(std::ostream& out, unsigned int indent, MaterialDirection direction,
                             bool writeAll) const {
	bool anyFunction = false;
	for (const ARX::LinearSpline& s : m_functions)
		anyFunction = anyFunction || s.size() != 0;
	if (m_modelData.empty() && !anyFunction && !writeAll)
		return;
	try {
		writeSectionHeader(out, indent, KeywordList::Keyword("Material::Sections", 7), direction, true,
		                   "[ThermalTransport::write]");
		writeFunctions(out, indent + 2, "ThermalTransport::Functions", m_functions, NUM_F, writeAll);
		out << '\n';
		writeModels(out, indent + 2);
	}
	catch (std::exception& ex) {
		reportWriteError(out, ex, "[ThermalTransport::write]", -1);
	}
}

void ThermalTransport::writeBinary(std::ostream& out) const {
	for (const ARX::LinearSpline& s : m_functions)
		s.writeBinary(out);
	writeModelsBinary(out);
}

void ThermalTransport::readBinary(std::istream& in) {
	for (ARX::LinearSpline& s : m_functions)
		s.readBinary(in);
	readModelsBinary(in);
}

} // namespace MM

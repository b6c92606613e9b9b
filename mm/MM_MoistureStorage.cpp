#include "mm/MM_MoistureStorage.h"

#include <istream>
#include <ostream>

#include "arx/Exception.h"
#include "mm/MM_KeywordList.h"

namespace MM {

namespace {

const char* const READ_LOCATION = "[MoistureStorage::read]";

} // namespace

std::int32_t MoistureStorage::GLOBAL_MRC_ITERATIONS = 0;

void MoistureStorage::clear() {
	MaterialFunctionBase::clear();
	m_storageType = MST_NONE;
	m_slopeAboveSaturation = 1e-7;
	for (ARX::LinearSpline& s : m_functions)
		s.clear();
}

void MoistureStorage::read(const std::vector<std::string>& lines) {
	try {
		SectionReadRules rules;
		rules.functionCategory = "MoistureStorage::Functions";
		rules.splines = m_functions;
		rules.splineCount = NUM_F;
		rules.location = READ_LOCATION;
		rules.acceptModelLines = true;
		readFunctionLines(extractModelData(lines), rules);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading moisture storage material data!", READ_LOCATION);
	}
}

void MoistureStorage::read(const std::string& text) {
	try {
		SectionReadRules rules;
		rules.functionCategory = "MoistureStorage::Functions";
		rules.splines = m_functions;
		rules.splineCount = NUM_F;
		rules.location = READ_LOCATION;
		rules.acceptModelLines = true;
		readFunctionText(extractModelData(text), rules);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error reading moisture storage material data!", READ_LOCATION);
	}
}

void MoistureStorage::write(std::ostream& out, unsigned int indent, MaterialDirection /*direction*/,
                            bool writeAll) const {
	bool anyFunction = false;
	for (const ARX::LinearSpline& s : m_functions)
		anyFunction = anyFunction || s.size() != 0;
	if (m_modelData.empty() && !anyFunction && !writeAll)
		return;
	const std::streamsize precision = out.precision();
	try {
		writeSectionHeader(out, indent, KeywordList::Keyword("Material::Sections", 5), MD_NONE, false,
		                   "[MoistureStorage::write]");
		out.precision(12);
		writeFunctions(out, indent + 2, "MoistureStorage::Functions", m_functions, NUM_F, writeAll);
		out.precision(precision);
		out << '\n';
		writeModels(out, indent + 2);
	}
	catch (std::exception& ex) {
		out.precision(precision);
		reportWriteError(out, ex, "[MoistureStorage::write]", 1);
	}
}

void MoistureStorage::writeBinary(std::ostream& out) const {
	for (const ARX::LinearSpline& s : m_functions)
		s.writeBinary(out);
	writeModelsBinary(out);
}

void MoistureStorage::readBinary(std::istream& in) {
	for (ARX::LinearSpline& s : m_functions)
		s.readBinary(in);
	readModelsBinary(in);
}

} // namespace MM

#include "mm/MM_ThermalStorage.h"

#include <istream>
#include <ostream>

#include "arx/Exception.h"
#include "mm/MM_KeywordList.h"
#include "mm/MM_Material.h"

namespace MM {

namespace {

const char* const READ_LOCATION = "[ThermalStorage::read]";

} // namespace

void ThermalStorage::clear() {
	MaterialFunctionBase::clear();
	for (ARX::LinearSpline& s : m_functions)
		s.clear();
}

void ThermalStorage::read(const std::vector<std::string>& lines) {
	readSection(lines, SectionReadRules("ThermalStorage::Functions", m_functions, NUM_F, READ_LOCATION),
	            "Error reading thermal storage material data!");
}

void ThermalStorage::read(const std::string& text) {
	readSection(text, SectionReadRules("ThermalStorage::Functions", m_functions, NUM_F, READ_LOCATION),
	            "Error reading thermal storage material data!");
}

void ThermalStorage::write(std::ostream& out, unsigned int indent, MaterialDirection /*direction*/,
                           bool writeAll) const {
	if (m_modelData.empty() && m_functions[F_u_T].size() == 0 && m_functions[F_T_u].size() == 0 && !writeAll)
		return;
	const std::streamsize precision = out.precision();
	try {
		writeSectionHeader(out, indent, KeywordList::Keyword("Material::Sections", 4), MD_NONE, false,
		                   "[ThermalStorage::write]");
		out.precision(12);
		// only u(T) has a keyword; T(u) is rebuilt from it
		writeFunctions(out, indent + 2, "ThermalStorage::Functions", m_functions, 1, writeAll);
		out.precision(precision);
		out << '\n';
		// model blocks are kept like in every other function section, so
		// that a material survives being written and read again
		writeModels(out, indent + 2);
	}
	catch (std::exception& ex) {
		out.precision(precision);
		reportWriteError(out, ex, "[ThermalStorage::write]", 1);
	}
}

void ThermalStorage::prepareCalculation(const Material* /*material*/) {
	const char* const location = "[ThermalStorage::prepareCalculation]";
	const ARX::LinearSpline& uT = m_functions[F_u_T];
	ARX::LinearSpline& Tu = m_functions[F_T_u];
	Tu.clear();
	if (uT.size() == 0)
		return;
	try {
		// equal consecutive energy contents are dropped by setValues with a warning
		Tu.setValues(uT.m_y, uT.m_x);
		std::string errmsg;
		if (!Tu.makeSpline(errmsg)) {
			Tu.clear(); // no half-built inverse is left behind
			throw ARX::Exception("Error generating inverse thermal storage function T(u):\n" + errmsg,
			                     location);
		}
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error initializing thermal storage for calculation.", location);
	}
}

void ThermalStorage::writeBinary(std::ostream& out) const {
	for (const ARX::LinearSpline& s : m_functions)
		s.writeBinary(out);
}

void ThermalStorage::readBinary(std::istream& in) {
	for (ARX::LinearSpline& s : m_functions)
		s.readBinary(in);
}

} // namespace MM
